/*
 * Assembles the common shell of a small dialog: DialogFrame nests a bordered panel in the form and
 * returns the panel's layout, to which the caller adds its content and then, through OkCancelRow,
 * the buttons.
 */
#include "DialogParts.h"

#include <QFont>
#include <QFrame>
#include <QHBoxLayout>
#include <QVBoxLayout>

QVBoxLayout* DialogFrame(TForm& form, const char* name, const std::string& caption, int width, int height)
{
    form.setObjectName(name);
    form.SetCaption(caption);
    form.setWindowFlags(Qt::Dialog | Qt::FramelessWindowHint);
    form.setFixedSize(width, height);
    // Borderless: the panel's frame and its caption bar mark the window on the main window behind it.
    auto* outer = new QVBoxLayout(&form);
    outer->setContentsMargins(0, 0, 0, 0);
    auto* panel = new QFrame(&form);
    panel->setObjectName("panel");
    panel->setFrameStyle(QFrame::Box | QFrame::Plain);
    panel->setLineWidth(2);
    outer->addWidget(panel);
    auto* layout = new QVBoxLayout(panel);
    layout->setContentsMargins(2, 2, 8, 8);
    auto* title = new TLabel(panel, caption);
    QFont bold = title->font();
    bold.setBold(true);
    title->setFont(bold);
    // A label does not fill its background by default, so without this the bar colour set below
    // would not show.
    title->setAutoFillBackground(true);
    QPalette bar = title->palette();
    bar.setColor(QPalette::Window, QColor(0x45, 0x41, 0x3c));
    bar.setColor(QPalette::WindowText, Qt::white);
    title->setPalette(bar);
    title->setContentsMargins(6, 4, 6, 4);
    // The fixed height leaves any spare space to the content below the title.
    title->setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Fixed);
    layout->addWidget(title);
    return layout;
}

// Only creates the buttons and hands them back through the references; the caller attaches the
// click handlers.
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
