// Opening, saving and converting measured sections on the measured-data page.
#include "MeasuredOpen.h"

#include "ChangeZone.h"
#include "Dialogs.h"
#include "FRawNEZ.h"
#include "Failures.h"
#include "FilePaths.h"
#include "Fm1.h"
#include "Format.h"
#include "MeasGridDraw.h"
#include "MeasTarget.h"
#include "Measure.h"
#include "MeasuredGrid.h"
#include "ModelBinding.h"
#include "ModelCommon.h"
#include "ModelGlobals.h"
#include "Reduction.h"
#include "Sect.h"
#include "SectExtent.h"
#include "SectSelect.h"
#include "SurveyDraw.h"
#include "TextCodec.h"
#include "ViewContext.h"
#include "ViewFrames.h"
#include "fmFrameBox.h"

#include <QApplication>

#include <algorithm>
#include <cmath>

namespace {

constexpr const char *Caution = "주의";

void Warn(const std::string &text) { MessageBox(text, Caution, WarnFlags); }

int MakeTarget(TF1 &f1, int layer, TSel2Meas &target, double station, bool second)
{
    return MakeSel2Meas(layer, &target, station, second, IsShaft != 0, f1.SettingsPath);
}

// The outline of the target's section and layer; false when it is a transition zone that
// cannot be built there.
bool TargetOutline(TF1 &f1, const TSel2Meas &t, TSegList &left, TSegList &right)
{
    const int index = FindSectIndex(t.SectName, false);
    if (index == ZoneSectIndex && !CalcChangeZoneSect(t.Layer, t.Sta, f1.SettingsPath))
        return false;
    GetSectSegList(index, t.Layer, 0, left, right);
    return true;
}

// SegL / SegR as they were, put back when this goes out of scope unless kept: a check borrows
// them for another outline, and only an open that goes through keeps what they then hold.
class SavedOutline {
public:
    SavedOutline() : left_(SegL), right_(SegR) {}
    ~SavedOutline()
    {
        if (!kept_) {
            SegL = std::move(left_);
            SegR = std::move(right_);
        }
    }
    void Keep() { kept_ = true; }

private:
    TSegList left_, right_;
    bool kept_ = false;
};

std::string StaText(double station) { return FloatToStr(station); }

// ---- the steps that show a loaded section (after the open has gone through) ----

void ShowGrid(TF1 &f1, std::vector<TTunPnt> &pnts, bool add)
{
    // Added to, the grid still holds whatever points of it are in no file.
    const bool inNoFile = add && GridHoldsPointsInNoFile(f1, false);
    TunPntsToGrid(f1, pnts, add);
    pnts.clear();
    if (add) {
        GridToTunPnts(f1, pnts);
        std::stable_sort(pnts.begin(), pnts.end(), OutlineOrderLess);
        TunPntsToGrid(f1, pnts, false);
        pnts.clear();
    }
    MarkGridPointsInNoFile(f1, false, inNoFile);
}

// The target the page shows: its grid's points', or the program's while it holds none.
TSel2Meas ShownTarget(TF1 &f1)
{
    const TGridTarget own = GridTarget(f1, false);
    return own.Set ? own.Target : CurSel2Meas;
}

void ShowLabels(TF1 &f1)
{
    const TSel2Meas t = ShownTarget(f1);
    f1.edCurSta->SetText(FormatFloat("0.000", t.Sta));
    TCheckBox *box = t.Layer == 0 ? f1.cbE2 : t.Layer == 1 ? f1.cbS2 : f1.cbL2;
    box->SetChecked(true);
    f1.lblWhichDT->SetCaption(t.Layer == 0 ? "굴착" : t.Layer == 1 ? "쇼크리트" : "라이닝");
    f1.lblSectNameDT->SetCaption(t.SectName);
}

void ShowResults(TF1 &f1)
{
    for (TLabel *l : {f1.lblRF, f1.lblRC, f1.lblCADRF, f1.lblCADRC})
        l->SetCaption("0");
    const TSel2Meas t = ShownTarget(f1);
    f1.lblCenterOff2->SetCaption(FormatFloat("0.0000", t.HOff));
    f1.lblEleOff2->SetCaption(FormatFloat("0.0000", t.VOff));
    f1.lblAEle2->SetCaption(FormatFloat("0.0000", t.Elev));
    f1.lblTEle2->SetCaption(FormatFloat("0.0000", t.CentElev));
}

// One row per file: a file listed already keeps its row.
void RegisterFile(TF1 &f1, const std::string &path)
{
    TStringGrid *g = f1.GridRegSta;
    int row = 1;
    for (; row < g->RowCount() && !CellEmpty(g->Cell(0, row)); ++row)
        if (g->Cell(3, row) == path)
            return;
    if (row >= g->RowCount())
        g->AddRow();
    g->SetCell(0, row, FormatFloat("0.000", ShownTarget(f1).Sta));
    g->SetCell(1, row, f1.lblWhichDT->Caption());
    g->SetCell(2, row, f1.lblSectNameDT->Caption());
    g->SetCell(3, row, path);
}

// The design section with the points in the section view; the centre cross over the current
// section's box, or over the target's.
void ShowSection(TF1 &f1, bool currentSectionBox)
{
    TframePaintBox *s = SectionFrame;
    if (!s)
        return;
    const TViewContext ctx = f1.ViewContext();
    s->sgPaintBox->hide();
    try {
        s->ResetDrawing();
        const TSel2Meas t = ShownTarget(f1);
        ::SelectSect(f1, t.SectName, t.Layer);
        double minX = t.MinX, minY = t.MinY, maxX = t.MaxX, maxY = t.MaxY;
        if (currentSectionBox)
            CalcCurSectExtent(minX, minY, maxX, maxY);
        if (ctx.DrawSectionCentreCross)
            ctx.DrawSectionCentreCross(minX, minY, maxX, maxY, 0.0, 0.0);
        DrawSurveyStationLine(ctx);
        DrawDataGrid(ctx);
        s->ZoomExtents();
    } catch (...) {
        s->sgPaintBox->show();
        throw;
    }
    s->sgPaintBox->show();
}

// Add mode: the file must hold the grid's station and layer.
bool SameStationAndLayer(TF1 &f1, double station, int layer)
{
    const TGridTarget own = GridTarget(f1, false);
    if (!own.Set)
        return true;
    if (std::fabs(station - own.Target.Sta) > 0.001) {
        Warn("스테이션이 일치하지 않습니다.");
        return false;
    }
    if (layer != own.Target.Layer) {
        Warn("단면 종류가 일치하지 않습니다.");
        return false;
    }
    return true;
}

// Add mode: and the section the grid's points were measured against (a second section's file does
// not join a first section's points of the same station).
bool SameSection(TF1 &f1, const TSel2Meas &target, bool second)
{
    const TGridTarget own = GridTarget(f1, false);
    const TGridTarget file{true, target, second};
    if (!own.Set || SamePointsTarget(own, file))
        return true;
    Warn("측정 단면이 일치하지 않습니다.\n\n측정 데이터: " + GridTargetText(own, IsShaft != 0) +
         "\n파일: " + GridTargetText(file, IsShaft != 0) + "\n\n추가하지 않았습니다.");
    return false;
}

// The design check against the target's outline, its report shown (the open goes on). SegL / SegR
// hold that outline afterwards, or what they held before when the check fails.
void CheckAgainstDesign(TF1 &f1, std::vector<TTunPnt> &pnts, const TSel2Meas &target, bool second,
                        const TSegList &left, const TSegList &right)
{
    SavedOutline saved;
    SegL = left;
    SegR = right;
    const std::string report = RecalcTunPnts(f1, pnts, 0, target, second);
    if (!report.empty())
        MessageBox(report, "절대 주의", WarnFlags);
    saved.Keep();
}

} // namespace

// ---- readers and writers with the main window's mode -----------------------------------------

int ReadTMF(TF1 &f1, const std::string &fileName, std::vector<TTunPnt> &pnts)
{
    return ReadTMF(fileName, pnts, f1.WorkMode);
}

int ReadTIN(TF1 &f1, const std::string &fileName, std::vector<TTunPnt> &pnts)
{
    TReduceMode mode;
    CurrentReduceMode(f1, mode);
    return ReadTIN(fileName, pnts, f1.WorkMode, f1.SettingsPath, mode.CentreN, mode.CentreE);
}

int WriteTMF(TF1 &f1, const std::string &fileName, const std::vector<TTunPnt> &pnts, const TSel2Meas &target,
             bool alsoTin)
{
    return WriteTMF(fileName, pnts, target, alsoTin, f1.WorkMode);
}

std::string RecalcTunPnts(TF1 &f1, std::vector<TTunPnt> &pnts, int level, const TSel2Meas &target, bool second)
{
    TReduceMode mode;
    if (!CurrentReduceMode(f1, mode)) {
        for (TTunPnt &p : pnts)
            p.err_no = RecalcNoPosition;
        return RecalcReport(pnts);
    }
    return RecalcTunPnts(pnts, level, target, mode, second);
}

void ReduceTunPnts(TF1 &f1, std::vector<TTunPnt> &pnts)
{
    TStatusPanel &panel = f1.AdvOfficeStatusBar1->Panels(3);
    panel.SetProgress(0);
    panel.SetText("작업 진행중....");
    f1.AdvOfficeStatusBar1->repaint();
    QApplication::setOverrideCursor(Qt::WaitCursor);
    TReduceMode mode;
    if (CurrentReduceMode(f1, mode)) {
        for (TTunPnt &p : pnts) {
            TTunPnt reduced = p;
            ProcessAPoint(&reduced, false, false, mode);
            p = reduced;
        }
    } else {
        Warn(IsShaft ? "ProcessAPointOrtho" : "ProcessAPoint");
    }
    QApplication::restoreOverrideCursor();
    panel.SetText("");
    panel.SetProgress(0);
    f1.AdvOfficeStatusBar1->repaint();
}

// ---- opening ---------------------------------------------------------------------------------

void OpenTMF(TF1 &f1, const std::string &fileName, bool add, bool isTin)
{
    try {
        TMeasSection file;
        TReduceMode mode;
        CurrentReduceMode(f1, mode);
        const int n = isTin ? LoadTIN(fileName, f1.WorkMode, f1.SettingsPath, file, mode.CentreN, mode.CentreE)
                            : LoadTMF(fileName, f1.WorkMode, file);
        // Asked before the design is looked at for the file: a save of the points works on it.
        if (n < 1 || (!add && !OfferPointsInNoFile(f1)))
            return;
        const TTunPnt first = file.Points.front();
        if (add && !SameStationAndLayer(f1, first.TargetSta, first.Which))
            return;

        // The design target of the file's station: the first section there, or the second.
        TSel2Meas design, named = file.Target;
        named.Sta = first.TargetSta;
        named.Layer = first.Which;
        bool second = false;
        const int code = DesignTargetOfFile(named, IsShaft != 0, f1.SettingsPath, design, second);
        if (code != Sel2MeasBuilt) {
            if (code != Sel2MeasOtherFailure)
                Warn("Sta: " + StaText(first.TargetSta) + Sel2MeasCodeText(code, " 단면이 없습니다.[OpenTUN]"));
            else
                Warn("스테이션 단면이 다릅니다!");
            return;
        }
        if (add && !SameSection(f1, named, second))
            return;
        TSegList designL, designR, fileL, fileR;
        if (!TargetOutline(f1, design, designL, designR)) {
            Warn("Sta: " + StaText(design.Sta) + " 해당 스테이션 단면이 없습니다!");
            return;
        }
        if (!TargetOutline(f1, file.Target, fileL, fileR)) {
            Warn("해당 스테이션 단면이 없습니다!");
            return;
        }
        CheckAgainstDesign(f1, file.Points, design, second, designL, designR);

        // The open goes through: the file becomes the shown section.
        ApplyMeasSection(file);
        ShowGrid(f1, file.Points, add);
        SetGridTarget(f1, false, named, second);
        ShowLabels(f1);
        SegL = std::move(fileL);
        SegR = std::move(fileR);
        ShowResults(f1);
        if (!add)
            RegisterFile(f1, fileName);
        ShowSection(f1, true);
        if (PlanFrame) {
            PlanFrame->ZoomExtents();
            PlanFrame->sgPaintBox->show();
        }
        if (ProfileFrame)
            ProfileFrame->ZoomExtents();
    } catch (...) {
        ShowMessage("Error - 174");
    }
}

void OpenTUN(TF1 &f1, const std::string &fileName, bool add)
{
    TTunFile tun;
    if (LoadTUN(fileName, tun) < 1 || tun.Points.empty() || (!add && !OfferPointsInNoFile(f1)))
        return;
    TunSectName = tun.SectName;
    TunIs2nd = tun.Is2nd;
    const TTunPnt first = tun.Points.front();
    if (add && !SameStationAndLayer(f1, first.TargetSta, first.Which))
        return;
    TSel2Meas target;
    const int code = MakeTarget(f1, first.Which, target, first.TargetSta, tun.Is2nd == 1);
    if (code < 0) {
        Warn("Sta: " + StaText(first.TargetSta) + Sel2MeasCodeText(code, " 스테이션별 단면이 없습니다.[OpenTUN]"));
        return;
    }
    if (!tun.SectName.empty() && tun.SectName != target.SectName) {
        Warn("단면 종류가 일치하지 않습니다.");
        return;
    }
    if (tun.HasDate)
        std::copy(tun.Date, tun.Date + 6, target.Date);
    if (std::fabs(first.coff - target.HOff) > 0.001 || std::fabs(first.eoff - target.VOff) > 0.001) {
        Warn("Sta " + StaText(first.TargetSta) + " 평면/종단 이격에 이상이 있습니다.");
        return;
    }
    if (add && !SameSection(f1, target, tun.Is2nd == 1))
        return;
    TSegList left, right;
    if (!TargetOutline(f1, target, left, right)) {
        Warn("Sta: " + StaText(target.Sta) + " 해당 스테이션 단면이 없습니다!");
        return;
    }
    CheckAgainstDesign(f1, tun.Points, target, tun.Is2nd == 1, left, right);

    CurSel2Meas = target;
    ShowGrid(f1, tun.Points, add);
    SetGridTarget(f1, false, target, tun.Is2nd == 1);
    ShowLabels(f1);
    ShowResults(f1);
    RegisterFile(f1, fileName);
    ShowSection(f1, false);
}

void OpenRAWNEZ(TF1 &f1, const std::string &fileName, int kind, bool add)
{
    if (kind != OpenKindRAW && kind != OpenKindNEZ) {
        // Scan files are loaded on the scan page.
        ShowMessage("지원하지 않는 파일 입니다!");
        return;
    }
    // Asked before the station dialog, whose target a save of the points must not meet.
    if (!add && !OfferPointsInNoFile(f1))
        return;
    TSel2Meas target;
    try {
        TFRawNEZ dialog(f1);
        if (dialog.ShowModal() != mrOk)
            return;
        const double station = dialog.Sel2Meas.Sta;
        const int code = MakeTarget(f1, dialog.Sel2Meas.Layer, target, station, false);
        if (code < 0) {
            Warn(StaText(station) + Sel2MeasCodeText(code, " 스테이션별 단면이 없습니다.[OpenRAWNEZ]"));
            return;
        }
    } catch (...) {
        QuietFailure("OpenRAWNEZ");
        return;
    }
    f1.repaint();
    if (add && (!SameStationAndLayer(f1, target.Sta, target.Layer) || !SameSection(f1, target, false)))
        return;
    target.SetDateTimeNow();

    std::vector<TTunPnt> pnts;
    const int n = kind == OpenKindRAW ? ReadRAW(fileName, pnts) : ReadNEZ(fileName, pnts);
    // A NEZ file without one whole point line reads as no points, without a message of its own.
    if (n < 1 && !(kind == OpenKindNEZ && FileExists(fileName)))
        return;
    if (pnts.empty()) {
        Warn("데이터가 없습니다.");
        return;
    }
    for (TTunPnt &p : pnts) {
        p.TargetSta = target.Sta;
        p.Which = target.Layer;
    }
    TSegList left, right;
    if (!TargetOutline(f1, target, left, right)) {
        Warn("해당 스테이션 단면이 없습니다!");
        return;
    }

    CurSel2Meas = target;
    // The points are reduced against the whole design section: its bottom line too.
    TakeTargetSect(target, f1.SettingsPath);
    ReduceTunPnts(f1, pnts);
    ShowGrid(f1, pnts, add);
    SetGridTarget(f1, false, target, false);
    ShowLabels(f1);
    ShowResults(f1);
    RegisterFile(f1, fileName);
    ShowSection(f1, false);
}

void ShowMeasuredSection(TF1 &f1) { ShowSection(f1, false); }

void OpenMeasuredByExtension(TF1 &f1, const std::string &fileName)
{
    const std::string ext = UpperCase(ExtractFileExt(fileName));
    if (ext == ".TUN")
        OpenTUN(f1, fileName, false);
    else
        OpenTMF(f1, fileName, false, ext == ".TIN");
}

// ---- page commands ---------------------------------------------------------------------------

namespace {

const char *const OpenFilter = "터널 측정 파일(*.TMF)|*.TMF|터널 측정 파일(*.TUN)|*.TUN|터널 측정 파일(*.RAW)|*.RAW|"
                               "NEZ 파일(*.NEZ)|*.NEZ|측정원시파일 (*.TIN)|*.TIN";
const char *const AddFilter = "터널 측정 파일(*.TMF)|*.TMF|터널 측정 파일(*.TUN)|*.TUN|터널 측정 파일(*.RAW)|*.RAW|"
                              "NEZ 파일(*.NEZ)|*.NEZ|측정원시파일 (*.tin)|*.tin|스캔파일 (*.pnn)|*.pnn";

// The chosen filter, not the file's extension, tells the kind of file.
void OpenChosenFile(TF1 &f1, bool add)
{
    TOpenDialog dialog;
    dialog.InitialDir = f1.ProjectFolder;
    dialog.DefaultExt = "TMF";
    dialog.FilterIndex = 1;
    dialog.Filter = add ? AddFilter : OpenFilter;
    if (!dialog.Execute())
        return;
    const std::string &name = dialog.FileName;
    f1.btnOpenTMF->SetHint(name);
    switch (dialog.FilterIndex) {
    case 1: OpenTMF(f1, name, add, false); break;
    case 2: OpenTUN(f1, name, add); break;
    case 3: OpenRAWNEZ(f1, name, OpenKindRAW, add); break;
    case 4: OpenRAWNEZ(f1, name, OpenKindNEZ, add); break;
    case 5: OpenTMF(f1, name, add, true); break;
    case 6:
        if (add)
            OpenRAWNEZ(f1, name, OpenKindScan, add);
        break;
    default: break;
    }
}

// Several existing files chosen in an open dialog that starts in the project folder (the program
// folder when no project folder is set), in the dialog's order; false on Cancel.
bool ChooseFiles(const TF1 &f1, const char *ext, const char *filter, unsigned options, std::vector<std::string> &files)
{
    TOpenDialog dialog;
    dialog.InitialDir = f1.ProjectFolder.empty() ? f1.ProgramFolder : f1.ProjectFolder;
    dialog.DefaultExt = ext;
    dialog.Filter = filter;
    dialog.FilterIndex = 1;
    dialog.Options = options | ofAllowMultiSelect | ofFileMustExist;
    if (!dialog.Execute())
        return false;
    files = dialog.Files.empty() ? std::vector{dialog.FileName} : dialog.Files;
    return true;
}

} // namespace

void TF1::btnOpenTMFClick(TObject *)
{
    try {
        OpenChosenFile(*this, false);
    } catch (...) {
        ShowMessage("Error - 56");
    }
}

void TF1::btnOpenTMF2Click(TObject *)
{
    try {
        // The file's points are written from the first row without coordinates, the blank row,
        // over the points below it, and the grid is then sorted anew from the points read.
        if (NameGridGapRow(*this, false))
            return;
        OpenChosenFile(*this, true);
    } catch (...) {
        ShowMessage("Error - 56");
    }
}

void TF1::AdvGlassButton2Click(TObject *)
{
    try {
        const int index = cbDataFiles->ItemIndex();
        if (index < 0) {
            ShowMessage("파일을 선택해 주세요!");
            return;
        }
        const std::string name = GridDataFiles->Cell(1, index);
        const std::string ext = UpperCase(ExtractFileExt(name));
        if (ext != ".TMF" && ext != ".TUN" && ext != ".RAW" && ext != ".NEZ" && ext != ".TIN") {
            ShowMessage("지원하지 않는 파일 입니다!");
            return;
        }
        btnOpenTMF->SetHint(name);
        if (ext == ".RAW")
            OpenRAWNEZ(*this, name, OpenKindRAW, false);
        else if (ext == ".NEZ")
            OpenRAWNEZ(*this, name, OpenKindNEZ, false);
        else
            OpenMeasuredByExtension(*this, name);
    } catch (const std::exception &e) {
        ShowMessage(e.what());
    } catch (...) {
        ShowMessage("Error - 56");
    }
}

bool ChooseMeasuredSaveFile(TF1 &f1, bool &nez)
{
    TSaveDialog &dialog = f1.SaveDialog1;
    dialog.InitialDir = f1.ProjectFolder;
    dialog.DefaultExt = ".TMF";
    dialog.FileName.clear();
    dialog.FilterIndex = 1;
    dialog.Filter = "터널 측정 파일(*.TMF)|*.TMF|NEZ(쉼표 분리)(*.NEZ)|*.NEZ|모든 파일(*.*)|*.*";
    if (!dialog.Execute())
        return false;
    nez = dialog.FilterIndex == 2;
    return true;
}

void TF1::AdvGlassButton16Click(TObject *)
{
    try {
        // The file would end at a blank row and leave the points below it out.
        if (NameGridGapRow(*this, false))
            return;
        // The file keeps the target with its points: theirs, whatever the program's is now. Points
        // it cannot name one target for are refused before a file name is asked for, as F7 does.
        TSel2Meas target;
        if (!GridPointsTarget(*this, false, "저장하지 않았습니다.", target))
            return;
        bool nez = false;
        if (!ChooseMeasuredSaveFile(*this, nez))
            return;
        const TSaveDialog &dialog = SaveDialog1;
        std::vector<TTunPnt> pnts;
        GridToTunPnts(*this, pnts);
        if (nez) {
            const bool ok = WriteNEZ(dialog.FileName, pnts) == 1;
            if (ok)
                MarkGridPointsInNoFile(*this, false, false);
            MessageBox(ok ? "NEZ 파일로 저장했습니다." : "NEZ 파일로 저장 하지 못했습니다.", Caution,
                       ok ? InfoFlags : WarnFlags);
        } else {
            const bool ok = WriteTMF(*this, dialog.FileName, pnts, target, false) == 1;
            if (ok)
                MarkGridPointsInNoFile(*this, false, false);
            MessageBox(ok ? "터널측점을 저장했습니다." : "터널측점을 저장하지 못했습니다.", Caution,
                       ok ? InfoFlags : WarnFlags);
        }
    } catch (...) {
        ShowMessage("Error - 57");
    }
}

void TF1::GridRegStaDblClickCell(TObject *, int ARow, int)
{
    try {
        if (ARow <= 0)
            return;
        const std::string path = GridRegSta->Cell(3, ARow);
        if (path.empty())
            return;
        if (!FileExists(path)) {
            Warn("터널 측정 파일이 없습니다.");
            return;
        }
        btnOpenTMF->SetHint(path);
        OpenMeasuredByExtension(*this, path);
    } catch (...) {
        ShowMessage("Error - 175");
    }
}

void TF1::AdvGlowButton37Click(TObject *)
{
    try {
        std::vector<std::string> files;
        if (!ChooseFiles(*this, "TMF", "터널측정파일 (*.tmf)|*.tmf|터널측정파일 (*.tun)|*.tun|측정원시파일 (*.tin)|*.tin",
                         0, files))
            return;
        cbDataFiles->ClearItems();
        GridDataFiles->ClearRows(0, GridDataFiles->RowCount());
        GridDataFiles->SetRowCount(2);
        for (std::size_t i = 0; i < files.size(); ++i) {
            const int row = static_cast<int>(i);
            if (row >= GridDataFiles->RowCount())
                GridDataFiles->AddRow();
            GridDataFiles->SetCell(0, row, ExtractFileName(files[i]));
            GridDataFiles->SetCell(1, row, files[i]);
            cbDataFiles->AddItem(ExtractFileName(files[i]));
        }
    } catch (...) {
        ShowMessage("Error - 3890002");
    }
}

// ---- TUN to TMF --------------------------------------------------------------------------------

namespace {

// Puts one TUN file against the design and writes it as a TMF file beside it; true when written.
bool ConvertTun(TF1 &f1, const std::string &fileName, const TReduceMode &mode)
{
    TTunFile tun;
    if (LoadTUN(fileName, tun) < 1 || tun.Points.empty())
        return false;
    TunSectName = tun.SectName;
    TunIs2nd = tun.Is2nd;
    std::vector<TTunPnt> &pnts = tun.Points;
    const TTunPnt &first = pnts.front();
    TSel2Meas target;
    if (MakeTarget(f1, first.Which, target, first.TargetSta, tun.Is2nd == 1) < 0)
        return false;
    if (!tun.SectName.empty() && tun.SectName != target.SectName)
        return false;
    if (tun.HasDate)
        std::copy(tun.Date, tun.Date + 6, target.Date);
    if (std::fabs(first.coff - target.HOff) > 0.001 || std::fabs(first.eoff - target.VOff) > 0.001)
        return false;
    // The file's bottom-line heights come from the target's own section, not from what the lists
    // last held.
    if (!TakeTargetSect(target, f1.SettingsPath))
        return false;
    const bool second = tun.Is2nd == 1;
    for (TTunPnt &p : pnts) {
        const double sta = target.Sta + p.diff_sta;
        // The coordinates of a reading with a prism radius are its prism centre's.
        double cx = 0.0, cy = 0.0, e = 0.0, n = 0.0, z = 0.0;
        if (!PrismCentreOfSectionPoint(SegL, SegR, p.sect_x, p.sect_y, p.PR, cx, cy, p.rdoff) ||
            !CalcSectNEZ(e, n, sta, cx, cy, z, mode, TTargetSide{target.Sta, second})) {
            p.err_no = 1;
            return false;
        }
        p.e = e;
        p.n = n;
        p.z = z;
        TTunPnt fresh;
        const int reduced = ReduceWorldPoint(fresh, target, e, n, z, mode, second, p.PR);
        p.err_no = fresh.err_no;
        const auto near = [](double a, double b) { return std::fabs(a - b) < RecalcTolerance; };
        if (reduced != 1 || !near(fresh.sect_x, p.sect_x) || !near(fresh.sect_y, p.sect_y) ||
            !near(fresh.rdoff, p.rdoff))
            return false;
        p.sd = fresh.sd;
        p.hzrad = fresh.hzrad;
        p.vrad = fresh.vrad;
        p.PH = fresh.PH;
        p.rtoff = fresh.rtoff;
        p.elev = fresh.elev;
        p.pie = fresh.pie;
        p.pie_dist = fresh.pie_dist;
        p.onx = fresh.onx;
        p.ony = fresh.ony;
        p.bt_elev = fresh.bt_elev;
    }
    return WriteTMF(f1, ChangeFileExt(fileName, ".TMF"), pnts, target, false) == 1;
}

} // namespace

void TF1::AdvGlassButton14Click(TObject *)
{
    try {
        std::vector<std::string> files;
        if (!ChooseFiles(*this, "TUN", "터널 측정 파일(*.TUN)|*.TUN|모든 파일(*.*)|*.*", ofHideReadOnly | ofEnableSizing,
                         files))
            return;
        TReduceMode mode;
        const bool modeKnown = CurrentReduceMode(*this, mode);
        // The shown section keeps its outline: the conversion borrows SegL / SegR file by file.
        const SavedOutline shown;
        const TModelMessagesOnce once;
        int written = 0;
        for (const std::string &file : files) {
            if (modeKnown && ConvertTun(*this, file, mode))
                ++written;
            SegL.clear();
            SegR.clear();
        }
        MessageBox(std::to_string(files.size()) + " 개 파일 중에\n\n" + std::to_string(written) + " 개 처리되었습니다.",
                   "TUN ==> TMF", InfoFlags);
    } catch (...) {
        ShowMessage("TUN ==> TMF");
    }
}
