#include "DialogParts.h"

#include <QFont>
#include <QHBoxLayout>
#include <QVBoxLayout>

QVBoxLayout* DialogFrame(TForm& form, const char* name, const std::string& caption, int width, int height)
{
    form.setObjectName(name);
    form.SetCaption(caption);
    form.setWindowFlags(Qt::Dialog | Qt::FramelessWindowHint);
    form.setFixedSize(width, height);
    auto* layout = new QVBoxLayout(&form);
    auto* title = new TLabel(&form, caption);
    QFont bold = title->font();
    bold.setBold(true);
    title->setFont(bold);
    layout->addWidget(title);
    return layout;
}

void OkCancelRow(TForm& form, QVBoxLayout* layout, TButton*& ok, TButton*& cancel)
{
    auto* buttons = new QHBoxLayout;
    buttons->addStretch(1);
    ok = new TButton(&form, "적 용");
    ok->SetName("AdvGlowButton1");
    cancel = new TButton(&form, "취 소");
    cancel->SetName("AdvGlowButton2");
    buttons->addWidget(ok);
    buttons->addWidget(cancel);
    layout->addLayout(buttons);
}
