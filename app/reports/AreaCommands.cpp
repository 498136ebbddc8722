// Areas of measured sections: the area button of the measured-data page (the section shown in its
// grid) and the area page (many listed files, their areas and the volumes between them).
#include "AreaCommands.h"

#include "AreaTable.h"
#include "BreakArea.h"
#include "CalcArea.h"
#include "DataGridRows.h"
#include "Dialogs.h"
#include "Failures.h"
#include "FilePaths.h"
#include "Fm1.h"
#include "FmDrawOpt.h"
#include "Format.h"
#include "InstState.h"
#include "MeasTarget.h"
#include "MeasuredGrid.h"
#include "MeasuredOpen.h"
#include "ModelCommon.h"
#include "ModelGlobals.h"
#include "SectSelect.h"
#include "ViewFrames.h"
#include "fmFrameBox.h"

#include <QApplication>

#include <algorithm>
#include <cctype>
#include <cstdio>
#include <fstream>

namespace {

// Compares measured tunnel profiles with their design outline and shows the areas under and over
// it, for the section in the measured-data grid or for a list of files. Chosen files are read and
// given a trial reduction before they are listed. The area run later reads each listed file again,
// writes its areas into the list's cells, and the summary grid is built from those cells alone.
// Reading leaves the file's target in CurSel2Meas, and the reduction works against SegL and SegR,
// so a file's target and outlines must be used before the next file is read. Handlers that read
// files hold a SavedMeasState meanwhile.
constexpr const char *Caution = "주의";

// The list's hidden column of a file's side of its station: "1" for a second section's file.
constexpr int listSide = 9;

void Warn(const std::string &text) { MessageBox(text, Caution, WarnFlags); }

std::string Area3(double v) { return FormatFloat("0.000", v); }

// The status bar's fourth panel as the progress of a long check.
class StatusBarProgress : public TProgress {
public:
    explicit StatusBarProgress(TF1 &f1) : f1_(f1) {}
    void Start() override { Show("작업 진행중....", 0); }
    void Step(int percent) override { Show("작업 진행중....", percent); }
    void Finish() override { Show("", 0); }

private:
    void Show(const std::string &text, int percent)
    {
        TStatusPanel &panel = f1_.AdvOfficeStatusBar1->Panels(3);
        panel.SetText(text);
        panel.SetProgress(percent);
        // repaint draws at once; an update would wait for the event loop, and the click handler
        // running the check has not returned to it yet.
        f1_.AdvOfficeStatusBar1->repaint();
    }
    TF1 &f1_;
};

// The checked crossing of a station's points with the status bar as its progress, repainted at
// most every 100 ms.
int CheckCross(TF1 &f1, const std::vector<TTunPnt> &pnts)
{
    StatusBarProgress bar(f1);
    TThrottledProgress progress(bar, 100);
    return CheckProfileCross(pnts, &progress);
}

// Callers treat a negative result as a failure code, which AreaTargetErrorText turns into words.
int MakeTarget(TF1 &f1, int layer, TSel2Meas &t, double station, bool second)
{
    return MakeSel2Meas(layer, &t, station, second, IsShaft != 0, f1.SettingsPath);
}

} // namespace

// The result keeps its dot, so "a.tmf" gives ".TMF", the form ReadAreaPoints compares with.
std::string UpperExtension(const std::string &path)
{
    std::string ext = ExtractFileExt(path);
    // The unsigned char parameter matters: toupper is undefined for negative values, which the
    // bytes of a non-ASCII extension would be where char is signed.
    std::transform(ext.begin(), ext.end(), ext.begin(), [](unsigned char c) { return std::toupper(c); });
    return ext;
}

// LayerChosen returns the same three words. Both reach BuildAreaSummary, one from the list's
// column 1 and one as the chosen layer, so the spellings must stay in step. An unknown layer gives
// an empty text.
std::string LayerWord(int layer)
{
    switch (layer) {
    case 0: return "굴착";
    case 1: return "쇼크리트";
    case 2: return "라이닝";
    default: return "";
    }
}

std::string StartFolder(const TF1 &f1) { return CellEmpty(f1.ProjectFolder) ? f1.ProgramFolder : f1.ProjectFolder; }

namespace {
constexpr const char *MeasuredFilter = "터널측정파일 (*.tmf)|*.tmf|터널측정파일 (*.tun)|*.tun|측정원시파일 (*.tin)|*.tin";
} // namespace

// Answers false when the dialog is cancelled and then leaves `files` as it was; otherwise the
// chosen paths replace its contents.
bool ChooseMeasuredFiles(const TF1 &f1, std::vector<std::string> &files)
{
    TOpenDialog dlg;
    dlg.Options |= ofAllowMultiSelect | ofFileMustExist;
    dlg.InitialDir = StartFolder(f1);
    dlg.DefaultExt = "TMF";
    dlg.Filter = MeasuredFilter;
    dlg.FilterIndex = 1;
    if (!dlg.Execute())
        return false;
    files = dlg.Files;
    return true;
}

namespace {

// ReadAreaFile's reading; `why` tells a skip no reader told.
int ReadAreaPoints(TF1 &f1, const std::string &path, std::vector<TTunPnt> &pnts, bool &isTun, std::string &why)
{
    // Set first so that each return of 0 has a reason to give; the two later TUN refusals replace
    // it with a more exact one.
    why = "\n읽을 수 있는 측점이 없습니다.";
    const std::string ext = UpperExtension(path);
    // The reader's result only tells success here. The answer is the number of points, so a
    // successful read that yields no points still counts as 0.
    if (ext == ".TMF")
        return ReadTMF(f1, path, pnts) > 0 ? static_cast<int>(pnts.size()) : 0;
    if (ext == ".TIN")
        return ReadTIN(f1, path, pnts) > 0 ? static_cast<int>(pnts.size()) : 0;
    isTun = true;
    TSel2Meas t;
    int date[6];
    // The buffer starts with a fresh target's date, so any part ReadTUN does not fill keeps a
    // defined value.
    std::copy(std::begin(t.Date), std::end(t.Date), date);
    // The test for an empty list protects pnts[0] below, whose layer and station stand for the
    // whole file.
    if (ReadTUN(path, pnts, date) <= 0 || pnts.empty())
        return 0;
    if (const int code = MakeTarget(f1, pnts[0].Which, t, pnts[0].TargetSta, TunIs2nd == 1); code < 0) {
        why = AreaTargetErrorText(code);
        pnts.clear();
        return 0;
    }
    // The names are compared only when TunSectName is filled in; a blank one is accepted with
    // whatever section the station gives.
    if (!CellEmpty(TunSectName) && TunSectName != t.SectName) {
        why = " 단면 선택 오류"; // as a TMF file's naming another section than its station's
        pnts.clear();
        return 0;
    }
    std::copy(std::begin(date), std::end(date), t.Date);
    // Assigned after both refusals, so a refused TUN file does not replace the current target. The
    // date goes into `t` just before, once MakeTarget has finished with it.
    CurSel2Meas = t;
    return static_cast<int>(pnts.size());
}

} // namespace

// Returns the number of points, 0 when the file is skipped. A caller that passes `refusal` gets
// the reason of a skip there, to show with others; without it, or when points were read, the kept
// messages are shown here. On success `refusal` is not touched.
int ReadAreaFile(TF1 &f1, const std::string &path, std::vector<TTunPnt> &pnts, bool &isTun, std::string *refusal)
{
    pnts.clear();
    isTun = false;
    const TFileMessages said(path);
    std::string why;
    const int n = ReadAreaPoints(f1, path, pnts, isTun, why);
    if (n > 0 || !refusal)
        said.ShowKept();
    else
        *refusal = said.Refusal(why);
    return n;
}

// Each file passes three gates: the path and type, the reading, and the trial reduction. The first
// that fails supplies the refusal. With five files chosen and two refused, `list` runs three
// times, `listed` once, and one box then gives both reasons.
void ListChosenFiles(TF1 &f1, const std::vector<std::string> &files, const TListFile &list,
                     const std::function<void()> &listed)
{
    std::vector<std::string> refused;
    for (const std::string &path : files) {
        std::string refusal = ChosenFileRefusal(path, MeasuredFilter);
        std::vector<TTunPnt> pnts;
        bool isTun = false, second = false;
        if (refusal.empty() && ReadAreaFile(f1, path, pnts, isTun, &refusal) > 0)
            refusal = CheckListedFile(f1, path, pnts, isTun, second);
        // `list` must run before the next file is read: the area page's callback takes station,
        // layer and section name from CurSel2Meas, which the next reading replaces.
        if (refusal.empty())
            list(path, second);
        else
            refused.push_back(refusal);
    }
    // Called even when every file was refused, and before the box opens, so the list is already
    // sorted and tidied behind it.
    listed();
    if (!refused.empty())
        MessageBox(RefusedFilesText(files.size(), refused) + "\n\n데이터를 필히 확인하세요!!", "절대 주의", WarnFlags);
}

// The texts begin with a blank because CheckListedFile appends them straight to the path. Codes
// without a case of their own get the general selection error.
std::string AreaTargetErrorText(int code)
{
    switch (code) {
    case Sel2MeasNoInterval:
    case Sel2MeasNoSection: return " 단면 없음";
    case Sel2MeasNoOutline: return " 단면 타입 없음";
    case Sel2MeasNoHorizontal: return " 평면 선형 없음";
    case Sel2MeasNoVertical: return " 종단 선형 없음";
    case Sel2MeasNoElevation: return " 종단 선형에 선택 스테이션 없음";
    case Sel2MeasSetOutFailed: return " 평면 선형에 선택 스테이션 없음";
    case Sel2MeasOffAlignment: return " 평면 선형 없슴.";
    default: return " 단면 선택 오류";
    }
}

// Call it right after reading the same file: a TUN file's target is built again from its first
// point, so `pnts` must not be empty, and other files start from CurSel2Meas. A negative result is
// an error code.
int AreaFileDesignTarget(TF1 &f1, const std::vector<TTunPnt> &pnts, bool isTun, TSel2Meas &design, bool &second)
{
    if (!isTun)
        return DesignTargetOfFile(CurSel2Meas, IsShaft != 0, f1.SettingsPath, design, second);
    second = TunIs2nd == 1;
    return MakeTarget(f1, pnts[0].Which, design, pnts[0].TargetSta, second);
}

// An empty answer accepts the file; otherwise it is the path with the reason. The check replaces
// SegL and SegR and hands `pnts` to the reduction, so callers should not expect either to be as
// before.
std::string CheckListedFile(TF1 &f1, const std::string &path, std::vector<TTunPnt> &pnts, bool isTun,
                            bool &second)
{
    TSel2Meas t;
    const int result = AreaFileDesignTarget(f1, pnts, isTun, t, second);
    if (result < 0)
        return path + AreaTargetErrorText(result);
    TDesignLists design;
    if (!TargetDesignLists(t, f1.SettingsPath, design))
        return path + "\n단면 없슴";
    // The check reduces against the current outline.
    SegL = design.OutL;
    SegR = design.OutR;
    if (!CellEmpty(RecalcTunPnts(f1, pnts, 0, t, second)))
        return path + "\n데이터 오류";
    return "";
}

// ---- the area button of the measured-data page ---------------------------------------------

void TF1::btnAreaClick(TObject *)
{
    try {
        std::vector<TTunPnt> pnts;
        GridToTunPnts(*this, pnts);
        // The areas of the points above a blank row alone would be shown as the section's.
        if (NameGridGapRow(*this, false))
            return;
        if (pnts.empty()) {
            Warn("측정 데이터가 없습니다.");
            return;
        }
        // Against the section the points were measured against, as registered now: not the
        // outline another page or file loaded last.
        TDesignLists lists;
        if (!GridTargetLists(*this, false, "면적을 계산하지 않았습니다.", lists))
            return;
        // Whatever is shown from here on is of the grid's points as they now stand.
        struct Shown {
            TF1 &f1;
            // The destructor covers every return below and an exception too. The returns above
            // have not changed a label, so they come before this object exists.
            ~Shown() { AreasShownOfGridPoints(f1); }
        } const shown{*this};
        const auto notComputed = [this](bool all) {
            // The CAD pair is marked in every case; `all` adds the pair computed from break
            // distances, for failures that leave neither method usable.
            for (TLabel *l : {lblCADRF, lblCADRC})
                l->SetCaption(NotComputed);
            if (all)
                for (TLabel *l : {lblRF, lblRC})
                    l->SetCaption(NotComputed);
        };
        // Their breaks are against the section as it was, its outline now another: areas of the two
        // mixed would be of neither, and every other command refuses such points.
        const std::string changed = SectionChangedText(pnts, GridTarget(*this, false).Target, IsShaft != 0,
                                                       SettingsPath, "면적을 계산하지 않았습니다.");
        if (!changed.empty()) {
            Warn(changed);
            notComputed(true);
            return;
        }
        // Points arrive in grid order, while the crossing check and both area calculations are
        // given them in order along the outline. Only the local copy is sorted; the grid's rows
        // stay where they are.
        SortByOutlinePosition(pnts);
        const int check = CheckCross(*this, pnts);
        if (check == ProfileNoneReduced || check == ProfileSomeUnreduced) {
            Warn(check == ProfileNoneReduced ? "[재계산]이 필요합니다." : "면적계산 실패");
            notComputed(true);
            return;
        }
        double under = 0.0, over = 0.0;
        // Computed before the self-crossing case is handled, because this pair is still shown for
        // such a profile; only the CAD areas are given up then.
        CalcBreakArea(pnts, under, over, OutlineLoopOf(lists.OutL, lists.OutR));
        lblRF->SetCaption(Area3(over));
        lblRC->SetCaption(Area3(under));
        if (check == ProfileCrossesItself) {
            Warn("도면 기준 면적계산 실패");
            notComputed(false);
            return;
        }
        TSCalcArea calc(lists.OutL, lists.OutR, pnts);
        calc.DrawPolygons = 1;
        calc.Painter = [](TColor colour, double x1, double y1, double x2, double y2) {
            // Without a section frame the lines are dropped and the areas are still computed.
            if (SectionFrame)
                SectionFrame->PaintLine(colour, x1, y1, x2, y2);
        };
        double cadUnder = 0.0, cadOver = 0.0;
        if (calc.Calc(cadUnder, cadOver) == 1) {
            lblCADRF->SetCaption(Area3(cadOver));
            lblCADRC->SetCaption(Area3(cadUnder));
        } else {
            notComputed(false);
        }
    } catch (...) {
        QuietFailure("btnAreaClick");
    }
}

// ---- the area page --------------------------------------------------------------------------

namespace {

// The wait panel over the page while the files are computed; hidden on every way out.
class WaitPanel {
public:
    explicit WaitPanel(TF1 &f1) : f1_(f1)
    {
        f1_.ShowWaitPanel();
        f1_.AdvProgress1->SetPosition(0);
        f1_.AdvProgress1->SetVisible(true);
        f1_.AdvProgress1->repaint();
    }
    ~WaitPanel() { Hide(); }
    void Progress(int percent)
    {
        f1_.AdvProgress1->SetPosition(percent);
        f1_.AdvProgress1->repaint();
    }
    // May be called more than once: btnArea2Click hides the panel before filling the summary, and
    // the destructor calls it again.
    void Hide()
    {
        if (!shown_)
            return;
        // Cleared before the panel is touched, so if a call below throws, the destructor does not
        // repeat it.
        shown_ = false;
        f1_.AdvProgress1->SetVisible(false);
        f1_.HideWaitPanel();
    }

private:
    TF1 &f1_;
    bool shown_ = true;
};

// The station cell alone decides whether a row is in use; the search for a free row, the area run
// and the tidying all rely on it.
bool RowListed(const TStringGrid *g, int row) { return !CellEmpty(g->Cell(0, row)); }

// The first checked box wins in this order, and shotcrete is the answer when neither of the two is
// checked.
std::string LayerChosen(const TF1 &f1)
{
    if (f1.cbEA->Checked())
        return "굴착";
    if (f1.cbLA->Checked())
        return "라이닝";
    return "쇼크리트";
}

// Only the visibility changes. The values stay in the hidden columns, so ticking a box shows them
// again without computing anything, and the widths are fitted afterwards to what is visible.
void ShowSummaryColumns(TF1 &f1)
{
    for (int c = sumUnder; c <= sumOverTotal; ++c)
        f1.GridArea->setColumnHidden(c, !f1.cbYeogul->Checked());
    for (int c = sumCadUnder; c <= sumCadOverTotal; ++c)
        f1.GridArea->setColumnHidden(c, !f1.cbCad->Checked());
    f1.GridArea->resizeColumnsToContents();
    f1.GridArea->repaint();
}

void FillAreaSummary(TF1 &f1)
{
    TStringGrid *list = f1.GridStaA, *sum = f1.GridArea;
    // Every column from sumUnder on is shown while the rows are filled; ShowSummaryColumns applies
    // the two check boxes again at the end.
    for (int c = sumUnder; c < SummaryColumns; ++c)
        sum->UnHideColumn(c);
    sum->ClearRows(1, sum->RowCount() - 1);
    std::vector<TAreaFileRow> rows;
    // Station, layer, the break-distance areas under and over, and the CAD areas under and over,
    // in that order. Blank rows are passed on too, and the cells of columns 6 and 7 may hold
    // NotComputed instead of a number.
    for (int r = 1; r < list->RowCount(); ++r)
        rows.push_back({list->Cell(0, r), list->Cell(1, r), list->Cell(4, r), list->Cell(5, r), list->Cell(6, r),
                        list->Cell(7, r)});
    // A slope tunnel's sections stand square to the grade: the volume between two of them is
    // taken over the distance along the inclined axis, not the plan distance of their stations.
    TStationDistance distance;
    // In all other cases `distance` stays empty and is passed on like that. The tests on Road also
    // protect the lambda, which dereferences it when called.
    if (IsSlope && !IsShaft && Road && Road->VN > 0)
        distance = [](double s1, double s2) { return ProfileLength(*Road, s1, s2); };
    const std::vector<TAreaSummaryRow> summary = BuildAreaSummary(rows, LayerChosen(f1), distance);
    // Two more than the summary: the header and a blank last row, so 5 summary rows need 7 grid
    // rows. The grid only grows here.
    if (sum->RowCount() < static_cast<int>(summary.size()) + 2)
        sum->SetRowCount(static_cast<int>(summary.size()) + 2);
    for (std::size_t i = 0; i < summary.size(); ++i)
        for (int c = 0; c < SummaryColumns; ++c)
            sum->SetCell(c, static_cast<int>(i) + 1, summary[i][c]);
    ShowSummaryColumns(f1);
}


} // namespace

// Adds the chosen files below those already listed, fills columns 0 to 3 and the hidden side
// column, and leaves columns 4 to 8 to btnArea2Click.
void TF1::btnTMFOpenAClick(TObject *)
{
    try {
        std::vector<std::string> files;
        if (!ChooseMeasuredFiles(*this, files))
            return;
        SavedMeasState saved;
        TStringGrid *g = GridStaA;
        int row = 1;
        // Finds the first free row. With rows 1 to 3 in use and a RowCount of 4, `row` ends at 4
        // and AddRow makes it exist.
        while (row < g->RowCount() && RowListed(g, row))
            ++row;
        if (row >= g->RowCount())
            g->AddRow();
        ListChosenFiles(*this, files, [&](const std::string &path, bool second) {
            g->SetCell(0, row, FormatFloat("0.000", CurSel2Meas.Sta));
            g->SetCell(1, row, LayerWord(CurSel2Meas.Layer));
            g->SetCell(2, row, CurSel2Meas.SectName);
            g->SetCell(3, row, path);
            g->SetCell(listSide, row, second ? "1" : "0");
            // Keeps a row ready for the next accepted file; the one left over at the end is
            // removed with the other blank rows.
            if (++row >= g->RowCount())
                g->AddRow();
        }, [g] {
            // Station order, and at a station where a second section begins its file after the
            // first section's, whatever the order they were chosen in: the volumes before the
            // station are the first section's, those after it the second's. Both sorts keep the
            // order of equals.
            g->SortByColumn(listSide);
            // The later sort is the major one. Station/side rows 100/1, 100/0, 50/0 become 100/0,
            // 50/0, 100/1 by side, then 50/0, 100/0, 100/1 by station.
            g->SortByColumn(0);
            // Runs upwards so that a removal does not shift rows still to be tested. Row 1 is kept
            // even when blank, which leaves the grid a data row.
            for (int r = g->RowCount() - 1; r >= 2; --r)
                if (!RowListed(g, r))
                    g->RemoveRows(r, 1);
            g->repaint();
        });
    } catch (...) {
        ShowMessage("Error - 108");
    }
}

// Works from the files on disk, not from points kept since they were listed, so changes to a file
// or to the registered section take effect on the next run.
void TF1::btnArea2Click(TObject *)
{
    try {
        WaitPanel wait(*this);
        {
            // The inner block ends this object's life before the panel is hidden and the summary
            // is built.
            SavedMeasState saved;
            TStringGrid *g = GridStaA;
            for (int r = 1; r < g->RowCount(); ++r) {
                // Integer percent of the rows, header included: row 3 of 5 gives 60, and the value
                // stays below 100.
                wait.Progress(r * 100 / g->RowCount());
                if (!RowListed(g, r))
                    continue;
                const double sta = CellNumber(g->Cell(0, r));
                const std::string path = g->Cell(3, r);
                if (!FileExists(path))
                    continue;
                std::vector<TTunPnt> pnts;
                bool isTun = false;
                // No refusal text is passed, so ReadAreaFile shows its messages itself, file by
                // file.
                if (ReadAreaFile(*this, path, pnts, isTun) <= 0)
                    continue;
                // The file's own section, as registered now.
                TDesignLists design;
                if (!TargetDesignLists(CurSel2Meas, SettingsPath, design))
                    continue;
                // Both sides must be in place before RecalcTunPnts, which reduces against them.
                SegL = design.OutL;
                SegR = design.OutR;
                // A TUN file carries section positions and break distances but no projection.
                if (isTun)
                    RecalcTunPnts(*this, pnts, 1, CurSel2Meas, TunIs2nd == 1);
                double sum = 0.0;
                for (const TTunPnt &p : pnts)
                    sum += p.rdoff;
                // The signed mean of the break distances: 0.10, -0.04 and 0.03 give 0.03. It is
                // taken after a TUN file's recalculation, and the reading has already ruled out an
                // empty file.
                const double mean = sum / static_cast<double>(pnts.size());
                SortByOutlinePosition(pnts);
                const int check = CheckCross(*this, pnts);
                const std::string failed = FloatToStr(sta) + " 면적계산 실패[재계산 필요]";
                if (check == ProfileNoneReduced || check == ProfileSomeUnreduced) {
                    Warn(failed);
                    // Unreduced points end the whole run, not just this row; the summary is still
                    // built from the list as it stands. A profile that crosses itself, below,
                    // costs only its CAD areas and the run goes on.
                    break;
                }
                double under = 0.0, over = 0.0;
                CalcBreakArea(pnts, under, over, OutlineLoopOf(design.OutL, design.OutR));
                // Cells hold the unrounded values because the summary is computed from them;
                // rounding to two decimals happens only in the labels of GridStaASelectCell.
                g->SetCell(4, r, FloatToStr(under));
                g->SetCell(5, r, FloatToStr(over));
                g->SetCell(8, r, FloatToStr(mean));
                if (check == ProfileCrossesItself) {
                    Warn(failed);
                    g->SetCell(6, r, NotComputed);
                    g->SetCell(7, r, NotComputed);
                    continue;
                }
                TSCalcArea calc(design.OutL, design.OutR, pnts);
                double cadUnder = 0.0, cadOver = 0.0;
                const bool computed = calc.Calc(cadUnder, cadOver) == 1;
                // Whoever reads these two columns must expect the NotComputed text and test for it
                // before converting to a number.
                g->SetCell(6, r, computed ? FloatToStr(cadUnder) : NotComputed);
                g->SetCell(7, r, computed ? FloatToStr(cadOver) : NotComputed);
            }
        }
        wait.Hide();
        FillAreaSummary(*this);
    } catch (...) {
        ShowMessage("Error - 110");
    }
}

void TF1::btnClearAClick(TObject *)
{
    try {
        for (TStringGrid *g : {GridStaA, GridArea}) {
            // Clearing comes first because row 1 survives the shrink to two rows and would keep
            // its text. The header and one blank row remain, and the next import starts filling
            // there.
            g->ClearRows(1, g->RowCount() - 1);
            g->SetRowCount(2);
            g->repaint();
        }
    } catch (...) {
        ShowMessage("Error - 107");
    }
}

void TF1::btnAreaCSVClick(TObject *)
{
    try {
        SaveDialog1.InitialDir = StartFolder(*this);
        SaveDialog1.DefaultExt = "csv";
        SaveDialog1.Filter = "엑셀 쉼표 분리 파일(*.csv)|*.csv|모든 파일(*.*)|*.*";
        SaveDialog1.FilterIndex = 1;
        // Proposes the project's name without its extension, or nothing when no project is named.
        // Execute's choice then replaces it, so FileName is read again afterwards.
        SaveDialog1.FileName = CellEmpty(ProjectName) ? std::string() : ChangeFileExt(ProjectName, "");
        if (!SaveDialog1.Execute() || CellEmpty(SaveDialog1.FileName))
            return;
        if (GridArea->SaveToCSV(SaveDialog1.FileName))
            MessageBox("파일을 저장했습니다.", "확인", InfoFlags);
        else
            Warn(SaveDialog1.FileName + " 파일을 저장하지 못했습니다.");
    } catch (...) {
        ShowMessage("Error - 113");
    }
}

void TF1::cbYeogulClick(TObject *)
{
    try {
        ShowSummaryColumns(*this);
    } catch (...) {
        ShowMessage("Error - 111");
    }
}

void TF1::cbCadClick(TObject *)
{
    try {
        ShowSummaryColumns(*this);
    } catch (...) {
        ShowMessage("Error - 112");
    }
}

void TF1::GridStaASelectCell(TObject *, int, int ARow, bool &CanSelect)
{
    // Set before anything can fail, so the selection goes through even when showing the values
    // does not.
    CanSelect = true;
    try {
        TLabel *labels[] = {lbl_AM, lbl_AY, lbl_AA, lbl_AM2, lbl_AY2};
        // Zeros go in first, so the header, a row out of range or a blank row does not leave the
        // previous file's values standing.
        for (TLabel *l : labels)
            l->SetCaption("0");
        gbStaArea->repaint();
        if (ARow < 1 || ARow >= GridStaA->RowCount() || !RowListed(GridStaA, ARow))
            return;
        // Paired by position with `labels`: areas under and over, the mean distance, then the CAD
        // areas under and over. The mean is in column 8, which is why the numbers are out of
        // order.
        const int cols[] = {4, 5, 8, 6, 7};
        for (int i = 0; i < 5; ++i) {
            const std::string cell = GridStaA->Cell(cols[i], ARow);
            // NotComputed is shown as it is; a number is rounded for display, so 1.23456 appears
            // as 1.23.
            labels[i]->SetCaption(cell == NotComputed ? cell : FormatFloat("0.00", CellNumber(cell)));
        }
        gbStaArea->repaint();
    } catch (...) {
        ShowMessage("Error - 176");
    }
}
