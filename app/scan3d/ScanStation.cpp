// The scan page's work on one station: preparing and filtering its points, drawing them, handing
// them to the measured-data page, and saving one or every station as measured-section files.
#include "ScanPage.h"

#include "Fm1.h"

#include "FilePaths.h"
#include "Format.h"
#include "MeasCheck.h"
#include "MeasGridDraw.h"
#include "Measure.h"
#include "MeasuredGrid.h"
#include "MeasuredOpen.h"
#include "ModelBinding.h"
#include "ModelCommon.h"
#include "ModelGlobals.h"
#include "ProjectCommands.h"
#include "ScanStationWork.h"
#include "ScanView.h"
#include "SurveyDraw.h"
#include "TextCodec.h"
#include "ViewContext.h"
#include "ViewFrames.h"
#include "fmFrameBox.h"

#include <QCoreApplication>

#include <array>
#include <cmath>
#include <utility>

namespace {

void Warn(const char* text) { MessageBox(text, "주의", WarnFlags); }

// The cells of DataGrid's point rows: what the measured-data page holds.
std::string DataGridCells(const TF1& f)
{
    std::string all;
    for (int r = 1; r < f.DataGrid->RowCount(); ++r) {
        for (int c = 0; c < f.DataGrid->ColCount(); ++c) all += f.DataGrid->Cell(c, r) + '\t';
        all += '\n';
    }
    return all;
}

// Points below a blank row too: all of them would be replaced.
bool DataGridHoldsPoints(TF1& f) { return GridHoldsPoints(f, false); }

// The design section of the target and `points` on the section frame. The station is marked in
// the plan and profile only with `stationInPlan`: when the target is the program's, not this
// page's own.
template <class DrawPoints>
void DrawSection(TF1& f, bool stationInPlan, DrawPoints drawPoints)
{
    if (!SectionFrame) return;
    SectionFrame->sgPaintBox->hide();
    struct Shown {
        ~Shown() { SectionFrame->sgPaintBox->show(); }
    } shown;
    TViewContext ctx = f.ViewContext();
    if (!stationInPlan) ctx.PlanFrame = ctx.ProfileFrame = nullptr;
    SectionFrame->ResetDrawing();
    ::SelectSect(f, CurSel2Meas.SectName, CurSel2Meas.Layer);
    if (ctx.DrawSectionCentreCross)
        ctx.DrawSectionCentreCross(CurSel2Meas.MinX, CurSel2Meas.MinY, CurSel2Meas.MaxX, CurSel2Meas.MaxY, 0, 0);
    DrawSurveyStationLine(ctx);
    drawPoints(ctx);
    SectionFrame->ZoomExtents();
}

// The preparation with or without its messages.
int Prepare(TF1& f, bool silent)
{
    const auto say = [silent](const char* text) {
        if (!silent) Warn(text);
    };
    if (!silent) f.edMinDist->setFocus();
    f.lblMeasSectNameSD->SetCaption("단면이름");
    f.lblPtCnt->SetCaption("0");
    f.lblPtCnt->SetHint("");
    DeleteGLListsByKey(f, 100);
    if (f.cbStation->ItemIndex() < 0 && Trim(f.cbStation->Text()).empty()) {
        say("스테이션 목록이 없습니다. 먼저 '가져오기'를 해 주십시요.");
        return -1;
    }
    f.ScanStation = LenientFloat(f.cbStation->Text());
    TScanPrepInput in;
    in.ScanFile = ScanFileName;
    in.Index = &ScanStationIndex;
    in.Station = f.ScanStation;
    in.Layer = ScanLayer(f);
    in.Tolerance = LenientFloat(f.edTol->Text());
    in.SettingsPath = f.SettingsPath;
    if (!CurrentReduceMode(f, in.Mode)) in.Mode = ProgramReduceMode();
    std::string sectName;
    std::vector<TTunPnt> points;
    TSel2Meas target = CurSel2Meas;
    const int r = PrepareScanStationPoints(in, target, points, sectName);
    if (r != ScanPrepNoSection) f.lblMeasSectNameSD->SetCaption(sectName);
    if (r != ScanPrepNoSection && r != ScanPrepNoTarget) CurSel2Meas = target;
    switch (r) {
    case ScanPrepNoSection:
        say("단면이 없습니다.");
        return -1;
    case ScanPrepNoTarget:
        say("데이터에 이상이 있습니다.");
        return -1;
    case ScanPrepNoData:
        f.ScanStationPoints.clear();
        f.ScanFilteredPoints.clear();
        f.ScanPointCount = 0;
        say("데이터가 없습니다.");
        return -1;
    case ScanPrepNoZone:
        f.ScanStationPoints = std::move(points);
        f.ScanFilteredPoints.clear();
        f.ScanPointCount = static_cast<int>(f.ScanStationPoints.size());
        say("변화구간 데이터에 이상이 있습니다.");
        return -1;
    default:
        break;
    }
    f.ScanStationPoints = std::move(points);
    f.ScanFilteredPoints = f.ScanStationPoints;
    f.ScanPointCount = static_cast<int>(f.ScanStationPoints.size());
    f.lblPtCnt->SetHint(std::to_string(f.ScanPointCount));
    return 1;
}

// ScanStationPoints filtered into ScanFilteredPoints; the count shown.
void FilterStation(TF1& f)
{
    f.ScanFilteredPoints = f.ScanStationPoints;
    f.ScanPointCount = static_cast<int>(f.ScanFilteredPoints.size());
    FilterScanPoints(f.ScanPointCount, f.ScanFilteredPoints, ScanFilterSettings(f));
    f.ScanPointCount = static_cast<int>(f.ScanFilteredPoints.size());
    f.lblPtCnt->SetCaption(std::to_string(f.ScanPointCount));
}

// The measured-data page's target and the section lists as they were: a preparation and a drawing
// overwrite them, and only a hand-over may leave them changed, or the page's own points would be
// saved, re-reduced and drawn with the scan station's target and section.
class KeepSurveyTarget {
public:
    KeepSurveyTarget() : target_(CurSel2Meas), sectName_(CurSectName), sectLayer_(CurSectLayer)
    {
        for (std::size_t i = 0; i < Lists().size(); ++i) lists_[i] = *Lists()[i];
    }
    ~KeepSurveyTarget()
    {
        if (!kept_) Swap();
    }
    KeepSurveyTarget(const KeepSurveyTarget&) = delete;
    KeepSurveyTarget& operator=(const KeepSurveyTarget&) = delete;
    void HandedOver() { kept_ = true; }
    // The kept ones and the current ones change places: the survey pages' are the program's again
    // (while their points are asked about and saved), and a second call brings the station's back.
    void Swap()
    {
        std::swap(target_, CurSel2Meas);
        std::swap(sectName_, CurSectName);
        std::swap(sectLayer_, CurSectLayer);
        for (std::size_t i = 0; i < Lists().size(); ++i) std::swap(lists_[i], *Lists()[i]);
    }

private:
    static const std::array<TSegList*, 10>& Lists()
    {
        static const std::array<TSegList*, 10> lists{&SegL,    &SegR,    &SegL_AD,    &SegR_AD,    &SegL_BT,
                                                     &SegR_BT, &SegL2nd, &SegR2nd, &SegL_BT2nd, &SegR_BT2nd};
        return lists;
    }
    TSel2Meas target_;
    std::string sectName_;
    int sectLayer_;
    std::array<TSegList, 10> lists_;
    bool kept_ = false;
};

// The survey pages' target and lists current while the scope lasts.
class SurveyTargetWhileAsked {
public:
    explicit SurveyTargetWhileAsked(KeepSurveyTarget& kept) : kept_(kept) { kept_.Swap(); }
    ~SurveyTargetWhileAsked() { kept_.Swap(); }
    SurveyTargetWhileAsked(const SurveyTargetWhileAsked&) = delete;
    SurveyTargetWhileAsked& operator=(const SurveyTargetWhileAsked&) = delete;

private:
    KeepSurveyTarget& kept_;
};

// Whether the measured-data page lets its points go for the station's, as every command that
// replaces them asks: points in no file as they stand are offered to be saved (예 saves them,
// 아니요 lets them go, 취소 or Esc keeps them), a file's unchanged points are only asked about. This
// page's own hand-over, unchanged, goes unasked: the scan file holds it. The survey pages' target
// is the program's meanwhile, for a save writes their points with it. Nothing is emptied until
// every question is answered: `offer` then lets go of the grids answered.
bool SurveyLetsItsPointsGo(TF1& f, KeepSurveyTarget& survey, TPointsOffer& offer)
{
    const bool ownHandOver = DataGridCells(f) == f.ScanHandOver;
    const SurveyTargetWhileAsked asked(survey);
    if (!ownHandOver) {
        if (GridHoldsPointsInNoFile(f, false)) {
            if (!offer.AskInNoFile(f, false)) return false;
        } else if (DataGridHoldsPoints(f) &&
                   MessageBox("측정 데이터 페이지에 다른 측점이 있습니다. 스캔 측점으로 바꿀까요?", "주의",
                              QuestionFlags) != IDYES) {
            return false;
        }
    }
    // The second section's points are of the station the page held, which they would be saved
    // under no more.
    return offer.AskInNoFile(f, true);
}

// The station the page shows, in the section view against its own target: as the measured-data
// page draws it while that page still holds it as handed over, else its points alone. The
// program's target stays the survey pages', and so do their marks in the plan and profile.
void DrawShownStation(TF1& f)
{
    const bool handedOver = DataGridCells(f) == f.ScanHandOver;
    KeepSurveyTarget survey;
    CurSel2Meas = f.ScanShownTarget;
    // The layer boxes the drawing sets are the measured-data page's: they keep naming its layer.
    TCheckBox* const boxes[] = {f.cbE2, f.cbS2, f.cbL2};
    bool checked[3];
    for (int i = 0; i < 3; ++i) checked[i] = boxes[i]->Checked();
    DrawSection(f, false, [&f, handedOver](const TViewContext& ctx) {
        if (handedOver) DrawDataGrid(ctx);
        else DrawPointChain(ctx, f.ScanShownPoints, f.ColorBox4, "SCAN");
    });
    for (int i = 0; i < 3; ++i) boxes[i]->SetChecked(checked[i]);
}

// Holds the view and the page's commands still while every station is saved.
struct BusyView {
    BusyView() { ++ScanViewBusy; }
    ~BusyView() { --ScanViewBusy; }
    BusyView(const BusyView&) = delete;
    BusyView& operator=(const BusyView&) = delete;
};

} // namespace

int PrepareScanStation(TF1& f) { return Prepare(f, false); }
int PrepareScanStationSilent(TF1& f) { return Prepare(f, true); }

TScanFilter ScanFilterSettings(const TF1& f)
{
    const auto limit = [](const TCheckBox* on, const TEdit* e) {
        return on->Checked() ? std::fabs(LenientFloat(e->Text())) : 0.0;
    };
    return {limit(f.cbMinPtDist, f.edMinDist), limit(f.cbMaxRd, f.edMaxRd), limit(f.cbMinRd, f.edMinRd)};
}

void DrawScanStationPoints(TF1& f)
{
    f.lblPtCnt->SetCaption("0");
    DeleteGLListsByKey(f, 200);
    FilterStation(f);
    std::vector<TGLPoint3> points;
    points.reserve(f.ScanFilteredPoints.size());
    for (const TTunPnt& p : f.ScanFilteredPoints) points.push_back({p.e, p.n, p.z});
    CompileGLList(f, 200, {glpPoints, f.ColorBox4, 110, 5.0f}, points, 0, points.size(), CountGLLists(-1) == 0);
    DrawGLScene(f);
}

void SendScanStationToSurvey(TF1& f)
{
    const TSel2Meas& t = CurSel2Meas;
    f.edCurSta->SetText(FormatFloat("0.000", t.Sta));
    TCheckBox* box = t.Layer == 0 ? f.cbE2 : t.Layer == 1 ? f.cbS2 : f.cbL2;
    box->SetChecked(true);
    f.lblWhichDT->SetCaption(t.Layer == 0 ? "굴착" : t.Layer == 1 ? "쇼크리트" : "라이닝");
    f.lblSectNameDT->SetCaption(t.SectName);
    TunPntsToGrid(f, f.ScanFilteredPoints, false);
    SetGridTarget(f, false, t, false);
    MarkGridPointsInNoFile(f, false, true);
    for (TLabel* l : {f.lblRF, f.lblRC, f.lblCADRF, f.lblCADRC}) l->SetCaption("0");
    f.lblCenterOff2->SetCaption(FormatFloat("0.0000", t.HOff));
    f.lblEleOff2->SetCaption(FormatFloat("0.0000", t.VOff));
    f.lblAEle2->SetCaption(FormatFloat("0.0000", t.Elev));
    f.lblTEle2->SetCaption(FormatFloat("0.0000", t.CentElev));
    // The station joins the registered list unless an earlier one waits to be saved.
    TStringGrid* g = f.GridRegSta;
    int row = 1;
    bool unsavedBefore = false;
    for (; row < g->RowCount(); ++row) {
        if (SortsBelowOneBlank(g->Cell(0, row))) break;
        if (SortsBelowOneBlank(g->Cell(3, row))) unsavedBefore = true;
    }
    if (!unsavedBefore) {
        if (row >= g->RowCount()) g->SetRowCount(g->RowCount() + 1);
        g->SetCell(0, row, FormatFloat("0.000", t.Sta));
        g->SetCell(1, row, f.lblWhichDT->Caption());
        g->SetCell(2, row, f.lblSectNameDT->Caption());
        g->SetCell(3, row, "");
    }
    DrawSection(f, true, [](const TViewContext& ctx) { DrawDataGrid(ctx); });
    // Drawn here, it is the measured-data page's drawing: that page shows it when shown.
    KeepSectionViewFor(f, f.pSurvData);
    f.ScanHandOver = DataGridCells(f);
}

void TF1::cbStationChange(TObject*)
{
    try {
        std::string name, dxf;
        const double sta = LenientFloat(cbStation->Text());
        lblMeasSectNameSD->SetCaption(SelTable.GetSectAtSta(sta, name, dxf, false) < 0 ? "단면 없음" : name);
    } catch (...) {
        ShowMessage("Error - 804");
    }
}

void TF1::btnPtsFilerClick(TObject*)
{
    try {
        KeepSurveyTarget survey;
        if (PrepareScanStation(*this) != 1) return;
        if (cbView10SD->Checked()) LoadScanNeighbourhood(*this, cbStaViewNum->ItemIndex() + 1, ScanStation);
        BuildGLSectionPolygon(*this, ScanLayer(*this), ScanStation);
        DrawScanStationPoints(*this);
        ScanShownPoints = ScanFilteredPoints;
        ScanShownTarget = CurSel2Meas;
        TPointsOffer offer;
        if (!SurveyLetsItsPointsGo(*this, survey, offer)) {
            // The page shows the station all the same, as its own drawing: 측정 데이터 keeps its
            // points and its drawing, and an older hand-over is not this page's to draw any more.
            ScanHandOver.clear();
            DrawShownStation(*this);
            return;
        }
        offer.LetGo(*this);
        SendScanStationToSurvey(*this);
        survey.HandedOver();
        if (SectionFrame) SectionFrame->ZoomExtents();
    } catch (...) {
        ShowMessage("Error - 805");
    }
}

void TF1::btnScanDataSaveClick(TObject*)
{
    try {
        // The station the page shows, whatever the measured-data page holds by now (its own points
        // kept at the hand-over, or edited since): its thinned points with the target they were
        // reduced against.
        if (ScanShownPoints.empty()) {
            Warn("저장할 측점이 없습니다.");
            return;
        }
        const TSel2Meas& target = ScanShownTarget;
        bool nez = false;
        if (!ChooseMeasuredSaveFile(*this, nez)) return;
        const std::string& name = SaveDialog1.FileName;
        const bool ok = nez ? WriteNEZ(name, ScanShownPoints) == 1
                            : WriteTMF(*this, name, ScanShownPoints, target, false) == 1;
        // The measured-data page holding the same points as handed over holds them in that file now.
        if (ok && DataGridCells(*this) == ScanHandOver) MarkGridPointsInNoFile(*this, false, false);
        const std::string what = "\n\n" + PlaceText(target.Sta, target.Layer, IsShaft != 0) + ", " +
                                 target.SectName + ": 측점 " + std::to_string(ScanShownPoints.size()) + "개";
        if (nez)
            MessageBox((ok ? "NEZ 파일로 저장했습니다." : "NEZ 파일로 저장 하지 못했습니다.") + what, "주의",
                       ok ? InfoFlags : WarnFlags);
        else
            MessageBox((ok ? "터널측점을 저장했습니다." : "터널측점을 저장하지 못했습니다.") + what, "주의",
                       ok ? InfoFlags : WarnFlags);
    } catch (...) {
        ShowMessage("Error - 806");
    }
}

void TF1::btnScanDataSaveAllClick(TObject*)
{
    try {
        const int n = cbStation->Items().Count();
        if (n < 1) return;
        edScanFN->SetHint("");
        if (!FolderDialog1.Execute()) return;
        const std::string folder = FolderDialog1.Directory;
        edScanFN->SetHint(folder);
        if (HookJobState > 0) return;
        HookJobState = 1;
        LoadKeyHook(*this);
        Panel2->SetCaption("잠시 기다려 주세요... [몇분이 소요될 수 있습니다.]");
        Panel1->raise();
        Panel1->SetVisible(true);
        Panel1->repaint();
        Panel2->repaint();
        const int chosen = cbStation->ItemIndex();
        int written = 0, skipped = 0, failed = 0;
        bool stopped = false;
        {
            BusyView busy;
            KeepSurveyTarget survey;
            const TModelMessagesOnce once;  // a section's refusal is said once, not per station
            for (int i = 0; i < n; ++i) {
                if (ScanAskToStop("작업을 중단 할까요?")) {
                    stopped = true;
                    break;
                }
                QCoreApplication::processEvents();
                cbStation->SetItemIndex(i);
                if (PrepareScanStationSilent(*this) != 1) {
                    ++skipped;
                    continue;
                }
                FilterStation(*this);
                if (ScanFilteredPoints.empty()) {
                    ++skipped;
                    continue;
                }
                const std::string name = ScanStationFileName(folder, edScanFN->Text(), ScanStation);
                if (WriteTMF(*this, name, ScanFilteredPoints, CurSel2Meas, false) == 1) ++written;
                else ++failed;
            }
        }
        Panel1->SetVisible(false);
        UnloadKeyHook(*this);
        if (!stopped && skipped == 0 && failed == 0) {
            MessageBox("저장이 완료되었습니다.", "확인", InfoFlags);
        } else {
            std::string text = std::to_string(written) + "개 스테이션을 저장했습니다.";
            if (skipped > 0) text += "\n데이터가 없거나 단면이 없어 건너뜀: " + std::to_string(skipped) + "개";
            if (failed > 0) text += "\n파일을 쓰지 못함: " + std::to_string(failed) + "개";
            if (stopped) text += "\n작업을 중단했습니다. (" + std::to_string(n - written - skipped - failed) + "개 남음)";
            MessageBox(text, "확인", (failed > 0 ? WarnFlags : InfoFlags));
        }
        if (chosen >= 0) cbStation->SetItemIndex(chosen);
        btnPtsFilerClick(nullptr);
    } catch (...) {
        Panel1->SetVisible(false);
        UnloadKeyHook(*this);
        ShowMessage("Error - 807");
    }
}

void TF1::pScanShow(TObject*)
{
    try {
        if (FramesCreated == 0 || !SectionFrame) return;
        MoveFrameKeepingView(*this, SectionFrame, pnlSD);
        // Showing the page only draws: the station it shows, without touching the measured-data
        // page.
        if (!ScanShownPoints.empty()) {
            DrawShownStation(*this);
        } else {
            // No station to show: the view stays blank until one is handed over. The drawing the
            // other pages made stays under it as they left it, zoom and all: the view is theirs
            // again, the drawing shown, wherever they dock it.
            SectionFrame->sgPaintBox->hide();
        }
    } catch (...) {
        ShowMessage("Error - 808");
    }
}
