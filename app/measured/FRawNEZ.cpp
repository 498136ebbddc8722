/*
 * Lets the user pick a station and a layer, and builds the shared measuring target Sel2Meas from
 * them. The station list is filled from the settings at construction and can be refilled with
 * other limits through a second dialog. Enter, leaving the edit, a list choice, a layer click and
 * the apply buttons all lead to SetMeasure, which reads the edit and the layer, builds the target
 * and shows its section name. The dialog is accepted only when that succeeds; cancelling closes it
 * without building.
 */
#include "FRawNEZ.h"

#include "FStaLst.h"
#include "Failures.h"
#include "Fm1.h"
#include "Format.h"
#include "MeasCheck.h"
#include "MeasTarget.h"
#include "ModelGlobals.h"
#include "PageBuild.h"
#include "Settings.h"
#include "StationBox.h"
#include "StationList.h"
#include "TRoad.h"
#include "TextCodec.h"

#include <QApplication>
#include <QEvent>
#include <QFocusEvent>
#include <QKeyEvent>
#include <QRegularExpressionValidator>
#include <QHBoxLayout>
#include <QVBoxLayout>

using namespace PageBuild;

TFRawNEZ::TFRawNEZ(TF1& owner) : TForm(&owner), owner_(owner)
{
    setObjectName("FRawNEZ");
    SetCaption("스테이션 선택");
    resize(414, 216);
    auto* layout = new QVBoxLayout(this);

    gbSta = Group(this, "gbSta", "스테이션");
    auto* staRow = new QHBoxLayout;
    edMeasSta = Edit(gbSta, "edMeasSta", "0.000");
    edMeasSta->setAlignment(Qt::AlignRight);
    // The box takes numbers only: what keys can still make of it SetMeasure checks whole.
    edMeasSta->setValidator(
        new QRegularExpressionValidator(QRegularExpression(R"(\s*[+-]?[0-9]*\.?[0-9]*\s*)"), edMeasSta));
    // Enter and loss of focus in this edit are handled in eventFilter.
    edMeasSta->installEventFilter(this);
    AdvGlassButton23 = Button(gbSta, "AdvGlassButton23", "▶");
    AdvGlassButton23->SetHint("적용");
    cbStaList = Combo(gbSta, "cbStaList");
    btnStaList = Button(gbSta, "btnStaList", "...");
    staRow->addWidget(edMeasSta, 1);
    staRow->addWidget(AdvGlassButton23);
    staRow->addWidget(cbStaList, 1);
    staRow->addWidget(btnStaList);
    gbSta->layout()->addItem(staRow);

    gbSect = Group(this, "gbSect", "단면");
    lblMeasSectName = Label(gbSect, "lblMeasSectName", "단면이름");
    NameWidth(lblMeasSectName);
    auto* layerRow = new QHBoxLayout;
    cbMES_E = Named(new TRadioButton(gbSect, "굴착"), "cbMES_E");
    cbMES_S = Named(new TRadioButton(gbSect, "쇼크리트"), "cbMES_S");
    cbMES_L = Named(new TRadioButton(gbSect, "라이닝"), "cbMES_L");
    // The preset agrees with the 1 that Layer falls back to. It is made before the signals are
    // connected, so it starts no SetMeasure.
    cbMES_S->SetChecked(true);
    for (TRadioButton* b : {cbMES_E, cbMES_S, cbMES_L}) {
        layerRow->addWidget(b);
        // `clicked` comes once, from the button pressed; `toggled` would come twice for a change
        // of layer, from the old button and the new one.
        connect(b, &QRadioButton::clicked, this, [this] { cbMES_EClick(); });
    }
    AddTo(gbSect, lblMeasSectName);
    gbSect->layout()->addItem(layerRow);

    auto* buttons = new QHBoxLayout;
    AdvGlowButton1 = Button(this, "AdvGlowButton1", "적 용");
    AdvGlowButton2 = Button(this, "AdvGlowButton2", "취 소");
    buttons->addStretch(1);
    buttons->addWidget(AdvGlowButton1);
    buttons->addWidget(AdvGlowButton2);
    layout->addWidget(gbSta);
    layout->addWidget(gbSect);
    layout->addLayout(buttons);

    // Enter belongs to the station edit: no button of the dialog takes it as its default.
    for (TButton* b : {AdvGlassButton23, btnStaList, AdvGlowButton1, AdvGlowButton2}) b->setAutoDefault(false);
    AdvGlassButton23->OnClick = [this](TObject*) { AdvGlassButton23Click(); };
    cbStaList->OnChange = [this](TObject*) { cbStaListChange(); };
    AdvGlowButton1->OnClick = [this](TObject*) { AdvGlowButton1Click(); };
    AdvGlowButton2->OnClick = [this](TObject*) { AdvGlowButton2Click(); };
    btnStaList->OnClick = [this](TObject*) { btnStaListClick(); };
    InitStaList();
}

// Without an alignment the list stays as it was, but a refused interval leaves it empty, because
// clearing comes between the two checks.
void TFRawNEZ::FillStaList(int chain, bool onlySectioned, double start, double end, double interval)
{
    if (!Road || Road->N < 1) {
        MessageBox("선형이 없습니다.", "주의", WarnFlags);
        return;
    }
    cbStaList->Clear();
    // Zero and negative intervals pass: MakeStaList then leaves out the interval steps and still
    // gives element ends, chain multiples and range ends. An interval of 0.0005 is refused.
    if (interval > 0 && interval < 0.001) {
        MessageBox("계산 간격이 너무 작습니다.\n 다시 입력해 주세요", "주의", WarnFlags);
        return;
    }
    std::vector<double> stations;
    MakeStaList(Road, chain, stations, start, end, interval);
    // With an empty SelTable the filter is dropped, since it would otherwise reject every station.
    // When it applies, a negative result from GetSectAtSta keeps the station out of the list.
    const bool filter = onlySectioned && SelTable.Count > 0;
    for (double sta : stations) {
        if (sta < start - 0.001) continue;
        // Stopping here relies on MakeStaList returning ascending stations. The margin absorbs
        // rounding: with an end of 100, a station at 100.0005 is kept and one at 100.002 ends the
        // loop.
        if (sta > end + 0.001) break;
        std::string name, dxf;
        if (filter && SelTable.GetSectAtSta(sta, name, dxf, false) < 0) continue;
        cbStaList->AddItem(FormatFloat("0.000", sta));
    }
}

void TFRawNEZ::InitStaList()
{
    // Returns silently, so that opening the dialog without an alignment does not bring up
    // FillStaList's warning.
    if (!Road || Road->N < 1) return;
    const std::string& cfg = owner_.SettingsPath;
    FillStaList(ReadSettingInt(cfg, Setting::INCCHAIN), ReadSettingInt(cfg, Setting::ISSELSECT) == 1 && SelTable.Count > 0,
                Road->Segs.front()->Sta1, Road->Segs.back()->Sta2, ReadSettingFloat(cfg, Setting::INC));
}

void TFRawNEZ::btnStaListClick()
{
    try {
        if (!Road) return;
        // Tested before the second dialog is made, because its preset limits come from the first
        // and last elements.
        if (Road->N < 1) {
            MessageBox("선형이 없습니다.", "주의", WarnFlags);
            return;
        }
        TFStaLst list(&owner_);
        list.edtSsta->SetText(FormatFloat("0.000", Road->Segs.front()->Sta1));
        list.edtEsta->SetText(FormatFloat("0.000", Road->Segs.back()->Sta2));
        if (list.ShowModal() != mrOk) return;
        double start = 0.0, end = 0.0, interval = 0.0;
        int chain = 0;
        // All four fields must be readable before any is used. One bad field empties the list, so
        // that stations of the previous range are not offered as if they answered the new input.
        if (!TryStrToFloat(Trim(list.edtSsta->Text()), start) || !TryStrToFloat(Trim(list.edtEsta->Text()), end) ||
            !TryStrToFloat(Trim(list.edtInterval->Text()), interval) ||
            !TryStrToInt(Trim(list.edtInterval2->Text()), chain)) {
            cbStaList->Clear();
            return;
        }
        FillStaList(chain, list.cbSelSect->Checked(), start, end, interval);
    } catch (...) {
        ShowMessage("Error - A001");
    }
}

// The layer number MakeSel2Meas takes: 0 for cbMES_E, 2 for cbMES_L, and 1 for cbMES_S or when no
// button is checked.
int TFRawNEZ::Layer() const
{
    if (cbMES_E->Checked()) return 0;
    if (cbMES_L->Checked()) return 2;
    return 1;
}

// Returns 1 when Sel2Meas was built for the station and layer shown, and 0 otherwise;
// AdvGlowButton1Click closes the dialog on the strength of it.
int TFRawNEZ::SetMeasure()
{
    try {
        const std::string text = edMeasSta->Text();
        // Noted before the checks, so that a refused text also counts as dealt with and
        // edMeasStaExit does not repeat its message.
        measuredText_ = text;
        if (SortsBelowOneBlank(text)) return 0;
        // A text that is no number is no station (read leniently it would be station 0).
        double station = 0.0;
        if (!StationOfBox(text, station, "", true)) return 0;
        const int code = MakeSel2Meas(Layer(), &Sel2Meas, station, false, IsShaft != 0, owner_.SettingsPath);
        if (code < 0) {
            MessageBox(FloatToStr(station) + Sel2MeasCodeText(code, " 스테이션별 단면이 없습니다.[RawNEZ::SetMeasure]"),
                       "주의", WarnFlags);
            return 0;
        }
        lblMeasSectName->SetCaption(Sel2Meas.SectName);
        return 1;
    } catch (...) {
        // No target: the dialog stays open for another station or layer.
        QuietFailure("TFRawNEZ::SetMeasure");
        return 0;
    }
}

void TFRawNEZ::edMeasStaKeyDown(int key)
{
    // Enter builds even when the text is unchanged, unlike leaving the edit.
    if (key == 13) SetMeasure();
}

void TFRawNEZ::edMeasStaExit()
{
    // Leaving the edit for "적 용" would otherwise build (and refuse) the same station twice.
    if (edMeasSta->Text() != measuredText_) SetMeasure();
}

void TFRawNEZ::AdvGlassButton23Click() { SetMeasure(); }

void TFRawNEZ::cbStaListChange()
{
    if (cbStaList->ItemIndex() < 0) return;
    // SetMeasure reads the edit, so the choice must be copied there first. List items carry three
    // decimals: a station of 12.3456 is measured as 12.346.
    edMeasSta->SetText(cbStaList->Text());
    SetMeasure();
}

// Another layer at the same station is another target, so measuredText_ is not consulted here.
void TFRawNEZ::cbMES_EClick() { SetMeasure(); }

void TFRawNEZ::AdvGlowButton1Click()
{
    // Builds once more even if leaving the edit just did, so acceptance rests on the station and
    // layer as they stand now.
    if (SetMeasure() == 1) {
        SetModalResult(mrOk);
        close();
    }
}

void TFRawNEZ::AdvGlowButton2Click()
{
    SetModalResult(mrCancel);
    close();
}

// Focus events are passed on after handling, so the edit still sees them, while Enter is consumed.
// Focus lost because another window became active is ignored: a message box or a switch to another
// program does not mean that the station is finished.
bool TFRawNEZ::eventFilter(QObject* watched, QEvent* e)
{
    // Leaving the box for 취 소, or the dialog closing (Esc), is no station given: cancelling must not
    // be answered with the refusal of whatever the box held.
    if (watched == edMeasSta && e->type() == QEvent::FocusOut && isVisible() &&
        QApplication::focusWidget() != AdvGlowButton2 &&
        static_cast<QFocusEvent*>(e)->reason() != Qt::ActiveWindowFocusReason)
        edMeasStaExit();
    if (watched == edMeasSta && e->type() == QEvent::KeyPress) {
        const int key = static_cast<QKeyEvent*>(e)->key();
        // The main Return key and the keypad's Enter are separate keys in Qt; both are passed on
        // as 13.
        if (key == Qt::Key_Return || key == Qt::Key_Enter) {
            edMeasStaKeyDown(13);
            return true;  // taken: the dialog must not press a button with it as well
        }
    }
    return TForm::eventFilter(watched, e);
}
