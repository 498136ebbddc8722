// The manual measuring page: the target of a station, the measure, register and save commands and
// the double-section layout.
#include "FilePaths.h"
#include "Fm1.h"
#include "Format.h"
#include "InstState.h"
#include "Measure.h"
#include "ModelBinding.h"
#include "ModelGlobals.h"
#include "SurveyDraw.h"
#include "ViewContext.h"
#include "TextCodec.h"
#include "ViewFrames.h"
#include "fmFrameBox.h"

#include "MeasFiles.h"
#include "MeasuredGrid.h"
#include "MeasGridDraw.h"
#include "MeasTarget.h"
#include "ModelCommon.h"
#include "SectionEditing.h"
#include "StationBox.h"

#include <cmath>
#include <vector>

namespace {

void Warn(const std::string& text) { MessageBox(text, "주의", WarnFlags); }

std::string F3(double v) { return FormatFloat("0.000", v); }

std::string SecondFailureText(const std::string& sta, int code)
{
    switch (code) {
    case -1: return sta + " 스테이션별 단면이 없습니다.[SetMeasure]";
    case -2: return sta + " 이중 단면 없음";
    case -3: return sta + " 이중 단면 타입 없음";
    case -4: return sta + " 평면 선형 없음";
    case -5: return sta + " 종단 선형 없음";
    case -6: return sta + " 종단 선형 없는 스테이션";
    case -7: return sta + " 평면 선형 없는 스테이션";
    case -8: return sta + " 평면 선형에 없습니다.";
    case -9: return "";
    default: return sta + "[ " + std::to_string(code) + " ]";
    }
}

int PageLayer(const TF1& f1) { return f1.cbMES_E->Checked() ? 0 : f1.cbMES_L->Checked() ? 2 : 1; }

// Cancel is offered here: the command was given away from the points, which the surveyor may
// want to look at first. Esc answers it, keeping them.
constexpr unsigned CancelFlags = MB_YESNOCANCEL | MB_ICONQUESTION | MB_TOPMOST | MB_TASKMODAL;

const char* PointsQuestion(bool second)
{
    return second ? "이중 측점이 있습니다. 저장할까요 ?" : "측점이 있습니다. 저장할까요 ?";
}

struct TWritten {
    bool Main = false, Second = false;
};

TWritten SaveGrids(TF1& f1, int tag, bool keep);

} // namespace

bool TPointsOffer::Ask(TF1& f1, bool second, const char* question, int tag, unsigned flags)
{
    // Points below a blank row count: LetGo empties the whole grid.
    if (!GridHoldsPoints(f1, second)) return true;
    const int answer = MessageBox(question, "주의", flags);
    if (answer == IDCANCEL) return false;
    if (answer == IDYES) {
        // Written, the points stay as the file's until the command goes through: a later question
        // or dialog may still cancel it.
        const TWritten w = SaveGrids(f1, tag, true);
        if (!(second ? w.Second : w.Main)) return false;
        answered_[0] = answered_[0] || w.Main;
        answered_[1] = answered_[1] || w.Second;
    }
    answered_[second ? 1 : 0] = true;
    return true;
}

bool TPointsOffer::AskInNoFile(TF1& f1, bool second)
{
    // Points as a file holds them are still in it: browsing from file to file asks nothing.
    return !GridHoldsPointsInNoFile(f1, second) ||
           Ask(f1, second, PointsQuestion(second), second ? 2 : 1, CancelFlags);
}

bool TPointsOffer::AskGrids(TF1& f1, bool second)
{
    return AskInNoFile(f1, false) && (!second || AskInNoFile(f1, true));
}

bool TPointsOffer::AskBeforeEmptying(TF1& f1, bool second, unsigned flags)
{
    for (const bool s : {false, true}) {
        if (s && !second) break;
        if (GridHoldsPointsInNoFile(f1, s)) {
            if (!Ask(f1, s, PointsQuestion(s), s ? 2 : 1, flags)) return false;
        } else if (GridHoldsPoints(f1, s)) {
            answered_[s ? 1 : 0] = true;
        }
    }
    return true;
}

void TPointsOffer::LetGo(TF1& f1) const
{
    for (const bool second : {false, true})
        if (answered_[second ? 1 : 0]) ClearDataGrid(f1, second);
}

bool OfferToSaveOrCancel(TF1& f1, bool second)
{
    return TPointsOffer().AskGrids(f1, second);
}

bool OfferPointsInNoFile(TF1& f1, bool second) { return TPointsOffer().AskInNoFile(f1, second); }

bool OfferPointsBeforeClose(TF1& f1)
{
    // 아니요 leaves the points in the grid: they go with the program, and the exit question may
    // still keep it open.
    return OfferToSaveOrCancel(f1, true);
}

void TF1::WireManualMeasuring()
{
    btnStaList->OnClick = [this](TObject* s) { btnStaListClick(s); };
    cbStaList->OnChange = [this](TObject* s) { cbStaListChange(s); };
    btnMeas->OnClick = [this](TObject*) { btnMeasClick(); };
    btnReg->OnClick = [this](TObject*) { btnRegClick(); };
    btnSave->OnClick = [this](TObject*) { btnSaveClick(); };
    AdvGlowButton15->OnClick = [this](TObject*) { AdvGlowButton15Click(); };
    for (TCheckBox* c : {cbMES_E, cbMES_S, cbMES_L})
        // The group unchecks the button left: only the one chosen sets the target, once.
        c->OnClick = [this, c](TObject* s) {
            if (c->Checked()) cbMES_EClick(s);
        };
    cbDblSectM->OnClick = [this](TObject*) { cbDblSectMClick(); };
    cbDblSectMView->OnClick = [this](TObject*) { cbDblSectMViewClick(); };
    for (TCheckBox* c : {cbSpaceBarMeas, cbCtrlReg, cbShiftSave})
        c->OnClick = [this](TObject* s) { cbSpaceBarMeasClick(s); };
    QObject::connect(edMeasSta, &QLineEdit::returnPressed, edMeasSta, [this] { edMeasStaKeyDown(edMeasSta, 13); });
    // The page is shown when its tab is chosen, and when the survey page comes back with it on top.
    const auto shown = [this] {
        if (Pager1->ActivePage() == pSurvey && pSurv->ActivePage() == pSurvMan) pSurvManShow(pSurvMan);
    };
    QObject::connect(pSurv, &QTabWidget::currentChanged, pSurvMan, shown);
    QObject::connect(Pager1, &QTabWidget::currentChanged, pSurvMan, shown);
}

namespace {

// The labels of the target back to no target.
void ResetTargetLabels(TF1& f1)
{
    f1.lblMeasSectName->SetCaption("");
    for (TLabel* l : {f1.lblMinX, f1.lblMinY, f1.lblMaxX, f1.lblMaxY}) l->SetHint("0.0");
    for (TLabel* l : {f1.lblCenterOff, f1.lblEleOff, f1.lblAEle, f1.lblTEle}) {
        l->SetCaption("0.000");
        l->SetHint("0.000");
    }
}

// The labels of the page back to nothing measured and no target.
void ResetMeasPage(TF1& f1)
{
    for (TLabel* l : {f1.lblN, f1.lblE, f1.lblZ, f1.lblRealSta, f1.lblStaOff, f1.lblRealEOff, f1.lblRealCOff, f1.lblX,
                      f1.lblY, f1.lblAStaDiff})
        l->SetCaption("0.0000");
    for (TLabel* l : {f1.lblBTH, f1.lblBTH2, f1.lblRdOff, f1.lblRdOff2}) l->SetCaption("-");
    f1.lblMsg->SetCaption(" ");
    f1.lblMsg2nd->SetCaption(" ");
    ResetTargetLabels(f1);
    ForgetShownReading();
}

// The main target's extent and design values on the page; zoneJoin joins the two section names
// of a transition zone in the hint of the section name.
void ShowMainTarget(TF1& f1, const char* zoneJoin)
{
    f1.lblMinX->SetHint(FloatToStr(CurSel2Meas.MinX));
    f1.lblMinY->SetHint(FloatToStr(CurSel2Meas.MinY));
    f1.lblMaxX->SetHint(FloatToStr(CurSel2Meas.MaxX));
    f1.lblMaxY->SetHint(FloatToStr(CurSel2Meas.MaxY));
    f1.lblCenterOff->SetCaption(F3(CurSel2Meas.HOff));
    f1.lblEleOff->SetCaption(F3(CurSel2Meas.VOff));
    f1.lblAEle->SetCaption(F3(CurSel2Meas.Elev));
    f1.lblTEle->SetCaption(F3(CurSel2Meas.CentElev));
    f1.lblMeasSectName->SetHint(CurSel2Meas.SectName == ZoneSectName ? ZoneSectBefore + zoneJoin + ZoneSectAfter
                                                                       : "");
}

// The data page shows the same target, and the section grids the pieces of the section made
// current.
void ShowTargetElsewhere(TF1& f1)
{
    // The data page's labels describe its grid's points: another target's (a file of another station
    // or section opened there) keep theirs.
    const TGridTarget held = GridTarget(f1, false);
    const bool gridIsAnothers = held.Set && (held.Second || std::fabs(held.Target.Sta - CurSel2Meas.Sta) > 0.001 ||
                                             held.Target.Layer != CurSel2Meas.Layer ||
                                             held.Target.SectName != CurSel2Meas.SectName);
    if (!gridIsAnothers) {
        f1.edCurSta->SetText(f1.edMeasSta->Text());
        f1.lblSectNameDT->SetCaption(CurSel2Meas.SectName);
        f1.lblWhichDT->SetCaption(LayerText(CurSel2Meas.Layer));
        const bool second = Sel2Meas2ndValid && f1.cbDblSectM->Checked();
        const std::pair<TLabel*, double> design[] = {{f1.lblCenterOff2, CurSel2Meas.HOff},
                                                     {f1.lblEleOff2, CurSel2Meas.VOff},
                                                     {f1.lblAEle2, CurSel2Meas.Elev},
                                                     {f1.lblTEle2, CurSel2Meas.CentElev}};
        const double design2[] = {CurSel2Meas2nd.HOff, CurSel2Meas2nd.VOff, CurSel2Meas2nd.Elev,
                                  CurSel2Meas2nd.CentElev};
        for (int i = 0; i < 4; ++i) {
            design[i].first->SetCaption(F3(design[i].second));
            if (second) design[i].first->SetHint(F3(design2[i]));
        }
    }
    const std::pair<const TSegList*, const TSegList*> current[3] = {{&SegL, &SegR}, {&SegL_AD, &SegR_AD},
                                                                     {&SegL_BT, &SegR_BT}};
    for (int kind = 0; kind < 3; ++kind) ShowSectGrids(f1, kind, *current[kind].first, *current[kind].second);
}

// The section view's reset count when this page last drew its target into it, and whether it did:
// another page that draws into the view since leaves it showing something else.
unsigned PageDrawing = 0;
bool PageDrawn = false;

// The program's target drawn in the section view as this page draws it.
void DrawPageView(TF1& f1)
{
    if (IsShaft) {
        const TViewContext ctx = f1.ViewContext();
        if (SectionFrame) SectionFrame->ResetDrawing();
        ::SelectSect(f1, CurSel2Meas.SectName, CurSel2Meas.Layer);
        if (ctx.DrawSectionCentreCross)
            ctx.DrawSectionCentreCross(CurSel2Meas.MinX, CurSel2Meas.MinY, CurSel2Meas.MaxX, CurSel2Meas.MaxY, 0, 0);
        DrawSurveyStationLine(ctx);
        if (SectionFrame) SectionFrame->ZoomExtents();
    } else {
        DrawMeasTarget(f1, f1.cbDblSectM->Checked() && f1.cbDblSectMView->Checked() && Sel2Meas2ndValid);
    }
    PageDrawn = SectionFrame != nullptr;
    if (SectionFrame) PageDrawing = SectionFrame->ResetCount();
}

// Whether the section view still shows what this page last drew.
bool ViewIsThePages()
{
    return SectionFrame && PageDrawn && SectionFrame->ResetCount() == PageDrawing;
}

// Whether the points of DataGrid (DataGrid2nd with `second`) are of the page's target at `sta`
// and `layer` (the program's, CurSel2Meas or CurSel2Meas2nd): its station, layer, section and side.
bool GridIsThePages(TF1& f1, bool second, double sta, int layer)
{
    const TGridTarget held = GridTarget(f1, second);
    const TSel2Meas& page = second ? CurSel2Meas2nd : CurSel2Meas;
    return held.Set && std::fabs(held.Target.Sta - sta) <= 0.001 && held.Target.Layer == layer &&
           held.Second == second && held.Target.SectName == page.SectName;
}

// Whether the last reading was taken at the station the box shows (to its 4 decimals, as a run
// leaves it there) and in the page's layer.
bool ReadingIsThePages(const TF1& f1)
{
    double sta = 0.0;
    return TryLeadingFloat(f1.edMeasSta->Text(), sta) && std::fabs(CurTunPnt.TargetSta - sta) < 0.00005 &&
           CurTunPnt.Which == PageLayer(f1);
}

bool SecondView(const TF1& f1) { return f1.cbDblSectM->Checked() && f1.cbDblSectMView->Checked() && Sel2Meas2ndValid; }

// The grid's points on the drawing, the second section's where the page shows that one; only
// points of the page's target: a grid handed another station (from 스캔), or a file opened on the
// data page of another section (a second section's file at this station), is not drawn over this
// station's section.
void DrawPageGridPoints(TF1& f1, double sta, int layer)
{
    const bool second = SecondView(f1);
    if (!GridIsThePages(f1, second, sta, layer)) return;
    const TViewContext ctx = f1.ViewContext();
    if (second)
        DrawDataGrid2nd(ctx);
    else
        DrawDataGrid(ctx);
}

// The page's own labels of the program's targets; `code2` is the code the second section's target
// was made with.
void ShowPageLabels(TF1& f1, int code2)
{
    f1.lblMeasSectName->SetCaption(CurSel2Meas.SectName);
    if (IsShaft) {
        ShowMainTarget(f1, "\n");
        return;
    }
    f1.lblMeasSectName2->SetCaption("");
    if (f1.cbDblSectM->Checked()) {
        if (code2 < 0) {
            f1.lblMsg2nd->SetCaption(SecondFailureText(FloatToStr(CurSel2Meas.Sta), code2));
        } else {
            f1.lblCenterOff->SetHint(F3(CurSel2Meas2nd.HOff));
            f1.lblEleOff->SetHint(F3(CurSel2Meas2nd.VOff));
            f1.lblAEle->SetHint(F3(CurSel2Meas2nd.Elev));
            f1.lblTEle->SetHint(F3(CurSel2Meas2nd.CentElev));
            f1.lblMeasSectName2->SetCaption(CurSel2Meas2nd.SectName);
        }
    }
    ShowMainTarget(f1, "\n\n");
}

// Shows the target just made the program's on the page, in the section view, on the data page and
// in the section grids.
void ShowPageTarget(TF1& f1, int code2)
{
    ShowPageLabels(f1, code2);
    DrawPageView(f1);
    ShowTargetElsewhere(f1);
}

// Whether the program's target is still the one this page measures with at `sta` and `layer`, as
// the design gives it now: another page (blasting, marking, standard points, the data page) may
// have set its own since, and the design (a section registered again, a table applied) may have
// changed under it. The readings take their section from the design themselves.
bool TargetIsThePages(TF1& f1, double sta, int layer)
{
    const TSel2Meas& t = CurSel2Meas;
    if (t.SectName.empty() || t.Sta != sta || t.Layer != layer) return false;
    TSel2Meas fresh;
    if (MakeMeasuringTarget(f1, layer, sta, false, fresh) != Sel2MeasBuilt || !SameTargetDesign(fresh, t))
        return false;
    if (IsShaft || !f1.cbDblSectM->Checked()) return true;
    TSel2Meas second;
    const bool made = MakeMeasuringTarget(f1, layer, sta, true, second) == Sel2MeasBuilt;
    // None was made for the station: still none to make.
    if (!Sel2Meas2ndValid) return !made;
    return made && SameTargetDesign(second, CurSel2Meas2nd);
}

// Why the points of DataGrid (DataGrid2nd with `second`) at the page's station and layer refuse a
// reading against `page`, the target the design gives them now, followed by `refused`; "" when they
// do not (no points there, or points of that target whose section is as they were reduced against).
std::string GridRefusesText(TF1& f1, bool second, const TSel2Meas& page, const std::string& refused)
{
    const TGridTarget held = GridTarget(f1, second);
    const TSel2Meas& t = held.Target;
    if (!held.Set || std::fabs(t.Sta - page.Sta) > 0.001 || t.Layer != page.Layer) return "";
    const bool shaft = IsShaft != 0;
    if (held.Second != second) {
        TGridTarget measuring{true, page, second};
        return std::string("측정 데이터에 ") + (held.Second ? "이중 단면의" : "다른 단면의") +
               " 측점이 있습니다.\n\n측정 데이터: " + GridTargetText(held, shaft) +
               "\n측정 대상: " + GridTargetText(measuring, shaft) +
               "\n\n측정 데이터의 측점을 저장하거나 [적 용]으로 측정 데이터를 비운 뒤 측정하십시오.\n\n" + refused;
    }
    if (t.SectName != page.SectName)
        return "측점을 측정한 단면이 지금 설계의 단면과 다릅니다.\n\n측점: " + PlaceText(t.Sta, t.Layer, shaft) +
               "\n측점을 측정한 단면: " + t.SectName + "\n지금 설계의 단면: " + page.SectName +
               "\n\n[파일 저장  F7]로 측점을 저장하거나 [적 용]으로 측정 데이터를 비운 뒤 측정하십시오.\n\n" + refused;
    return SectionChangedText(AllGridPoints(f1, second), t, shaft, f1.SettingsPath, refused);
}

// The page's targets at `sta` and `layer` as the design gives them now: 0 made (the second's code
// in code2), else the main target's code below 0; `changed` says why the grid's points refuse them.
int MakeThePagesTargets(TF1& f1, double sta, int layer, const std::string& refused, TSel2Meas& main,
                        TSel2Meas& second, int& code2, std::string& changed)
{
    const int code = MakeMeasuringTarget(f1, layer, sta, false, main);
    if (code < 0) return code;
    const bool dbl = !IsShaft && f1.cbDblSectM->Checked();
    code2 = dbl ? MakeMeasuringTarget(f1, layer, sta, true, second) : Sel2MeasOtherFailure;
    changed = GridRefusesText(f1, false, main, refused);
    if (changed.empty() && code2 == Sel2MeasBuilt) changed = GridRefusesText(f1, true, second, refused);
    return 0;
}

// The targets made the program's and shown on the page, in the section view and on the data page.
void InstallThePagesTargets(TF1& f1, double sta, int layer, const TSel2Meas& main, const TSel2Meas& second,
                            int code2)
{
    CurSel2Meas = main;
    if (IsShaft) {
        Sel2Meas2ndValid = 0;
    } else if (f1.cbDblSectM->Checked()) {
        Sel2Meas2ndValid = code2 == Sel2MeasBuilt;
        if (Sel2Meas2ndValid) CurSel2Meas2nd = second;
    }
    ResetTargetLabels(f1);
    ShowPageTarget(f1, code2);
    DrawPageGridPoints(f1, sta, layer);
}

// Before a reading or a registration at `sta` and `layer`: the program's target made this page's
// again where another page has moved it, as 적 용 makes it but without the save question, since
// the grid's points are of this station. False, said why, when the design gives the station no
// target while a section (another station's) is current, and, said why and `refused`, when it
// gives the station another section than the grid's points of the station were reduced against.
// With no section current at all (a project without sections) there is nothing to reduce against
// wrongly: the reading goes on and shows its reduction's failure.
bool BringBackThePagesTarget(TF1& f1, double sta, int layer, const std::string& refused)
{
    if (TargetIsThePages(f1, sta, layer)) {
        // Another page may have drawn into the view since: the reading is drawn over this page's
        // target, not over that page's drawing.
        if (!ViewIsThePages()) {
            DrawPageView(f1);
            DrawPageGridPoints(f1, sta, layer);
        }
        return true;
    }
    TSel2Meas main, second;
    int code2 = Sel2MeasOtherFailure;
    std::string changed;
    const int code = MakeThePagesTargets(f1, sta, layer, refused, main, second, code2, changed);
    if (code < 0) {
        if (CurSectName.empty()) return true;
        Warn(IsShaft ? HeightTargetFailureText(code, sta) : FloatToStr(sta) + TargetFailureText(code, "SetMeasure"));
        return false;
    }
    if (!changed.empty()) {
        Warn(changed);
        return false;
    }
    InstallThePagesTargets(f1, sta, layer, main, second, code2);
    return true;
}

} // namespace

void ShowProgramTargetsOnMeasPage(TF1& f1, bool made)
{
    ResetTargetLabels(f1);
    f1.lblMeasSectName2->SetCaption("");
    if (!made) return;
    ShowPageLabels(f1, Sel2Meas2ndValid ? Sel2MeasBuilt : Sel2MeasOtherFailure);
    // No second target was asked for: no failure of one to tell.
    if (!Sel2Meas2ndValid) f1.lblMsg2nd->SetCaption(" ");
}

bool ManualViewIsOfTheGrid(TF1& f1)
{
    double sta = 0.0;
    if (!TryLeadingFloat(f1.edMeasSta->Text(), sta)) return false;
    // The data page shows the main grid: the second section's drawing is not its own.
    return !SecondView(f1) && GridIsThePages(f1, false, sta, PageLayer(f1));
}

void ForgetManualMeasuringView()
{
    PageDrawn = false;
    PageDrawing = 0;
}

KeepProgramTargets::KeepProgramTargets() : main_(CurSel2Meas), second_(CurSel2Meas2nd), valid_(Sel2Meas2ndValid) {}

KeepProgramTargets::~KeepProgramTargets()
{
    CurSel2Meas = main_;
    CurSel2Meas2nd = second_;
    Sel2Meas2ndValid = valid_;
}

void RedrawManualMeasuringView(TF1& f1)
{
    double sta = 0.0;
    if (AutoRunning || !PageDrawn || !TryLeadingFloat(f1.edMeasSta->Text(), sta)) return;
    const int layer = PageLayer(f1);
    // The last reading shown on the page, reduced again where the design changed under it.
    const auto reading = [&] { ShowReadingAgainIfDesignChanged(f1, ReadingIsThePages(f1)); };
    if (TargetIsThePages(f1, sta, layer)) {
        DrawPageView(f1);
        DrawPageGridPoints(f1, sta, layer);
        reading();
        return;
    }
    TSel2Meas main, second;
    int code2 = Sel2MeasOtherFailure;
    std::string changed;
    if (MakeThePagesTargets(f1, sta, layer, "", main, second, code2, changed) < 0) {
        // The design gives the station no section any more: nothing of it is drawn.
        if (SectionFrame) SectionFrame->ResetDrawing();
        PageDrawing = SectionFrame ? SectionFrame->ResetCount() : 0;
        return;
    }
    // The program's target is of this station but of a design since changed: made again, as F5
    // would make it. Of another station (another page measures or marks there), or refused by the
    // grid's points, it stays the program's; the page only draws its own station.
    const TSel2Meas& t = CurSel2Meas;
    if (changed.empty() && !t.SectName.empty() && t.Sta == sta && t.Layer == layer) {
        InstallThePagesTargets(f1, sta, layer, main, second, code2);
        reading();
        return;
    }
    const KeepProgramTargets program;
    CurSel2Meas = main;
    Sel2Meas2ndValid = code2 == Sel2MeasBuilt;
    if (Sel2Meas2ndValid) CurSel2Meas2nd = second;
    ResetTargetLabels(f1);
    ShowPageLabels(f1, code2);
    DrawPageView(f1);
    DrawPageGridPoints(f1, sta, layer);
    reading();
}

void TF1::pSurvManShow(TObject*)
{
    try {
        // Back on the page, its target is drawn again where another page has drawn into the
        // section view since, as the design gives it now.
        if (!ViewIsThePages()) RedrawManualMeasuringView(*this);
        // 측정 결과 shows the last reading against the design as it is now, also when the page has
        // drawn nothing yet (a run's reading) or its drawing stands.
        ShowReadingAgainIfDesignChanged(*this, ReadingIsThePages(*this));
    } catch (...) {
        ShowMessage("Error - 153");
    }
}

std::string HeightTargetFailureText(int code, double h)
{
    std::string name, dxf;
    switch (code) {
    case Sel2MeasNoInterval: return "높이별 단면이 없습니다.";
    case Sel2MeasNoSection:
        SelTable.GetSectAtSta(h, name, dxf, false);
        return name == ZoneSectName ? "해당 스테이션 단면이 없습니다!" : "단면이 없습니다.";
    case Sel2MeasNoOutline: return "단면 타입이 없습니다.";
    default: return "단면이 없습니다.";
    }
}

void DrawMeasTarget(TF1& f1, bool secondView)
{
    const TViewContext ctx = f1.ViewContext();
    if (SectionFrame) {
        SectionFrame->ResetDrawing();
        const TSel2Meas& box = secondView ? CurSel2Meas2nd : CurSel2Meas;
        const double dx = secondView ? CurSel2Meas2nd.HOff - CurSel2Meas.HOff : 0.0;
        const double dy = secondView ? CurSel2Meas2nd.VOff - CurSel2Meas.VOff : 0.0;
        if (ctx.DrawSectionCentreCross) ctx.DrawSectionCentreCross(box.MinX, box.MinY, box.MaxX, box.MaxY, dx, dy);
    }
    ::SelectSect(f1, CurSel2Meas.SectName, CurSel2Meas.Layer);
    DrawSurveyStationLine(ctx);
    if (SectionFrame) SectionFrame->ZoomExtents();
}

void TF1::SetMeasure()
{
    try {
        // A station that is no number is refused before anything is offered, emptied or reset.
        double typed = 0.0;
        if (!Trim(edMeasSta->Text()).empty() && !StationOfBox(edMeasSta->Text(), typed)) return;
        if (IsShaft) {
            SetMeasureHeight(*this);
            return;
        }
        if (Trim(edMeasSta->Text()).empty()) {
            ResetMeasPage(*this);
            return;
        }

        // The second grid is asked about whether or not 이중단면 측정 is ticked now: the points
        // were registered while it was, and a grid of one station must not be written as another's.
        // Cancelled, the page keeps its target and what it shows.
        TPointsOffer offer;
        if (!offer.AskBeforeEmptying(*this, true, QuestionFlags)) return;
        ResetMeasPage(*this);
        offer.LetGo(*this);
        CurTunPnt.err_no = -10000;
        CurTunPnt2nd.err_no = -10000;

        const int layer = PageLayer(*this);
        const double sta = LenientFloat(edMeasSta->Text());
        const int code = MakeSel2Meas(layer, &CurSel2Meas, sta, false, false, SettingsPath);
        if (code < 0) {
            Warn(FloatToStr(sta) + TargetFailureText(code, "SetMeasure"));
            return;
        }
        int code2 = Sel2MeasOtherFailure;
        if (cbDblSectM->Checked()) {
            Sel2Meas2ndValid = 0;
            code2 = MakeSel2Meas(layer, &CurSel2Meas2nd, sta, true, false, SettingsPath);
            if (code2 >= 0) Sel2Meas2ndValid = 1;
        }
        ShowPageTarget(*this, code2);
    } catch (...) {
        ShowMessage("Error - 153");
    }
}

void SetMeasureHeight(TF1& f1)
{
    try {
        if (Trim(f1.edMeasSta->Text()).empty()) {
            ResetMeasPage(f1);
            return;
        }
        TPointsOffer offer;
        if (!offer.AskBeforeEmptying(f1, false, QuestionFlags)) return;
        ResetMeasPage(f1);
        offer.LetGo(f1);
        CurTunPnt.err_no = -10000;
        const int layer = PageLayer(f1);
        const double h = LenientFloat(f1.edMeasSta->Text());
        const int code = MakeMeasuringTarget(f1, layer, h, false, CurSel2Meas);
        if (code < 0) {
            Warn(HeightTargetFailureText(code, h));
            return;
        }
        Sel2Meas2ndValid = 0;
        ShowPageTarget(f1, Sel2MeasOtherFailure);
    } catch (...) {
        ShowMessage("Error - 300");
    }
}

void TF1::btnMeasClick(TObject*)
{
    btnMeas->SetEnabled(false);
    try {
        double sta = 0.0;
        if (btnLink2->Tag() == 0)
            Warn("측량기를 연결해 주세요");
        else if (AutoRunning || (StationOfBox(edMeasSta->Text(), sta) &&
                                 BringBackThePagesTarget(*this, sta, PageLayer(*this), "측정하지 않았습니다.")))
            MeasurePoint(*this, 0);
    } catch (...) {
        ShowMessage("Error - 55");
    }
    btnMeas->SetEnabled(true);
}

namespace {

// The last reading registered, as F9 registers it, or the reason it is not.
void RegisterTheReading(TF1& f1)
{
    // A reading is registered under the box's station, as F5 took it: a box that holds no
    // number is refused as F5 refuses it, whatever reading was left from before.
    double boxSta = 0.0;
    if (!AutoRunning && !StationOfBox(f1.edMeasSta->Text(), boxSta)) return;
    const bool measured = CurTunPnt.err_no >= -9999;
    // The grid holds one measured section: a point measured for another station or layer (a
    // file opened on the data page, a station typed but not set) must not be mixed into it.
    if (measured) {
        TSel2Meas measuredFor;
        measuredFor.Sta = CurTunPnt.TargetSta;
        measuredFor.Layer = CurTunPnt.Which;
        // Points below a blank row are the grid's too: the point goes into that row.
        const std::string mismatch =
            TargetMismatchText(AllGridPoints(f1, false), measuredFor, IsShaft != 0, "등록하지 않았습니다.");
        if (!mismatch.empty()) {
            Warn(mismatch);
            return;
        }
    }
    // A reading of the page's station and layer is registered under the page's target, made
    // again where another page has moved it since the reading.
    const bool ofThePage =
        !AutoRunning && measured && CurTunPnt.TargetSta == boxSta && CurTunPnt.Which == PageLayer(f1);
    if (!ofThePage || BringBackThePagesTarget(f1, boxSta, CurTunPnt.Which, "등록하지 않았습니다.")) {
        ReduceReadingAgainIfDesignChanged(f1, ofThePage);
        RegisterPoint(f1);
    }
}

} // namespace

void TF1::btnRegClick(TObject*)
{
    btnReg->SetEnabled(false);
    try {
        RegisterTheReading(*this);
    } catch (...) {
        ShowMessage("Error - 41");
    }
    btnReg->SetEnabled(true);
}

namespace {

// The grids of `tag` (0 both, as F7 writes them; 1 the first, 2 the second) written to the file
// the save dialog names. A grid written is emptied, or with `keep` stays as the file's points.
TWritten SaveGrids(TF1& f1, int tag, bool keep)
{
    TWritten written;
    f1.btnSave->SetEnabled(false);
    try {
        TSaveDialog& d = f1.SaveDialog1;
        d.InitialDir = f1.ProjectFolder;
        d.DefaultExt = ".TMF";
        d.Filter = "터널 측정 파일(*.TMF)|*.TMF|모든 파일(*.*)|*.*";
        d.FilterIndex = 1;
        d.FileName = "";
        // The file names the station its points were measured for, also when the program's target
        // has moved on since (marking or standard points elsewhere).
        const bool main = tag == 0 || tag == 1;
        bool dbl = tag == 0 || tag == 2;
        // The second grid is written beside the first as one measurement only when its points are
        // of the same station and layer (a file opened on the data page since replaces the first
        // alone): otherwise it waits for a save of its own.
        const TGridTarget first = GridTarget(f1, false), twin = GridTarget(f1, true);
        const bool twinHeldBack = tag == 0 && first.Set && twin.Set &&
                                  (std::fabs(first.Target.Sta - twin.Target.Sta) > 0.001 ||
                                   first.Target.Layer != twin.Target.Layer);
        if (twinHeldBack) dbl = false;
        TSel2Meas mainTarget, secondTarget;
        // Saved, the grid is cleared: points below a blank row would be gone. Said, nothing is saved.
        const auto gapNamed = [&] {
            return (main && NameGridGapRow(f1, false)) || (dbl && NameGridGapRow(f1, true));
        };
        // Written, the grid is the file's: emptied, or kept as the file holds it.
        const auto done = [&](bool second) {
            if (keep)
                MarkGridPointsInNoFile(f1, second, false);
            else
                ClearDataGrid(f1, second);
            ReadingSaved(second);
        };
        // A TMF file written whole without its TIN companion is listed as every file written is;
        // its points stay in no file until both are written.
        const auto listWhole = [&](const std::string& file, int result, const TSel2Meas& target) {
            if (result == TinNotWritten) AddRegSta(f1, file, target);
        };
        if ((!main || !GridHoldsPoints(f1, false)) && (!dbl || !GridHoldsPoints(f1, true)))
            Warn("저장할 측점이 없습니다.");
        else if (!gapNamed() && (!main || GridPointsTarget(f1, false, "저장하지 않았습니다.", mainTarget)) &&
                 (!dbl || GridPointsTarget(f1, true, "저장하지 않았습니다.", secondTarget)) && d.Execute() &&
                 !d.FileName.empty()) {
            const std::string name = d.FileName;
            if (main) {
                const std::vector<TTunPnt> pnts = GridPoints(f1, false);
                if (!pnts.empty()) {
                    const int result = WriteTMF(name, pnts, mainTarget, true, f1.WorkMode);
                    if (result == 1) {
                        AddRegSta(f1, name, mainTarget);
                        done(false);
                        written.Main = true;
                        if (twinHeldBack)
                            Warn("이중 측점(" + GridTargetText(twin, IsShaft != 0) +
                                 ")은 측점과 스테이션이 달라 함께 저장하지 않았습니다.\n\n[파일 저장  F7]을 다시 누르면 따로 "
                                 "저장합니다.");
                    } else {
                        listWhole(name, result, mainTarget);
                        Warn(SaveFailureText(name, result, "터널측점을 저장하지 못했습니다."));
                    }
                }
            }
            if (dbl) {
                const std::string second =
                    tag == 0 ? (name.size() >= 4 ? name.substr(0, name.size() - 4) : std::string()) + "_2nd.TMF" : name;
                const std::vector<TTunPnt> pnts = GridPoints(f1, true);
                if (!pnts.empty()) {
                    const int result = WriteTMF(second, pnts, secondTarget, true, f1.WorkMode);
                    if (result == 1) {
                        AddRegSta(f1, second, secondTarget);
                        done(true);
                        written.Second = true;
                    } else {
                        listWhole(second, result, secondTarget);
                        Warn(SaveFailureText(second, result, "이중 터널측점을 저장하지 못했습니다."));
                    }
                }
            }
        }
    } catch (...) {
        ShowMessage("Error - 54");
    }
    f1.btnSave->SetEnabled(true);
    return written;
}

} // namespace

void TF1::btnSaveClick(TObject*)
{
    SaveGrids(*this, btnSave->Tag(), false);
    btnSave->SetTag(0);
}

void TF1::cbMES_EClick(TObject*)
{
    try {
        SetMeasure();
    } catch (...) {
        ShowMessage("Error - 119");
    }
}

void TF1::AdvGlowButton15Click(TObject*)
{
    try {
        SetMeasure();
    } catch (...) {
        ShowMessage("Error - 199");
    }
}

void TF1::edMeasStaKeyDown(TObject*, int Key)
{
    try {
        if (Key == 13) SetMeasure();
    } catch (...) {
        ShowMessage("Error - 154");
    }
}

void TF1::cbDblSectMClick(TObject*)
{
    const bool on = cbDblSectM->Checked();
    for (QWidget* w : std::initializer_list<QWidget*>{lblRdOff2, lblMeasSectName2, lblBTH2, lblMsg2nd}) w->setVisible(on);
}

void TF1::cbDblSectMViewClick(TObject*)
{
    const TViewContext ctx = ViewContext();
    DrawMeasuredPoint(ctx);
    ShowMeasOffsets(*this);
    double sta = 0.0;
    if (TryLeadingFloat(edMeasSta->Text(), sta)) DrawPageGridPoints(*this, sta, PageLayer(*this));
}

void TF1::cbSpaceBarMeasClick(TObject*)
{
    try {
        btnMeas->setFocus();
    } catch (...) {
        ShowMessage("Error - 203");
    }
}
