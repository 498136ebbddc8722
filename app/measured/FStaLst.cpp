/*
 * Builds a frameless dialog whose own panel stands in for the title bar: four caption and edit
 * rows, a check box and two buttons, stacked top to bottom. Nothing is parsed or checked here; the
 * edits hold plain text, so the caller has to cope with entries that are no number. Both buttons
 * only set the modal result and close the form, so the caller tells them apart by that result and
 * can still read the controls.
 */
#include "FStaLst.h"

#include "PageBuild.h"

#include <QGridLayout>
#include <QHBoxLayout>
#include <QVBoxLayout>

using namespace PageBuild;

TFStaLst::TFStaLst(QWidget* owner) : TForm(owner)
{
    setObjectName("FStaLst");
    SetCaption("스테이션 목록 작성");
    setWindowFlag(Qt::FramelessWindowHint, true);
    auto* layout = new QVBoxLayout(this);
    auto* title = new TPanel(this, "스테이션 목록 작성");
    title->setFixedHeight(24);
    layout->addWidget(title);
    auto* g = new QGridLayout;
    edtSsta = Edit(this, "edtSsta", "0");
    edtEsta = Edit(this, "edtEsta", "0");
    edtInterval = Edit(this, "edtInterval", "0");
    edtInterval2 = Edit(this, "edtInterval2", "20");
    // The order here is the order on screen: each pair becomes one grid row.
    const std::pair<const char*, TEdit*> rows[] = {
        {"시점 Sta", edtSsta}, {"종점 Sta", edtEsta}, {"Sta 간격", edtInterval}, {"정체인 간격", edtInterval2}};
    int row = 0;
    for (const auto& [caption, edit] : rows) {
        edit->setAlignment(Qt::AlignRight);
        g->addWidget(new TLabel(this, caption), row, 0);
        // The row advances only here, after the label has used it, so caption and edit stay side
        // by side.
        g->addWidget(edit, row++, 1);
    }
    layout->addLayout(g);
    cbSelSect = Check(this, "cbSelSect", "구간별 단면 적용 스테이션");
    layout->addWidget(cbSelSect);
    auto* buttons = new QHBoxLayout;
    AdvGlowButton1 = Button(this, "AdvGlowButton1", "적 용");
    AdvGlowButton2 = Button(this, "AdvGlowButton2", "취 소");
    buttons->addStretch(1);
    buttons->addWidget(AdvGlowButton1);
    buttons->addWidget(AdvGlowButton2);
    layout->addLayout(buttons);
    AdvGlowButton1->OnClick = [this](TObject*) {
        SetModalResult(mrOk);
        close();
    };
    AdvGlowButton2->OnClick = [this](TObject*) {
        SetModalResult(mrCancel);
        close();
    };
}
