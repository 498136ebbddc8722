#include "ProjectCommands.h"

#include "AlignmentInput.h"
#include "AutoRun.h"
#include "BinaryIO.h"
#include "FilePaths.h"
#include "Failures.h"
#include "Fm1.h"
#include "Format.h"
#include "MeasStaList.h"
#include "Measure.h"
#include "ModelCommon.h"
#include "ModelGlobals.h"
#include "PlanProfileDraw.h"
#include "SectionEditing.h"
#include "Settings.h"
#include "ShellSeams.h"
#include "SurveyDraw.h"
#include "TRoad.h"
#include "TextCodec.h"
#include "ViewContext.h"
#include "fmFrameBox.h"

#include <strings.h>

#include <algorithm>
#include <cstdlib>

namespace {

// Why the last SaveProjectFile failed, for the Save command's message; "" when
// it gave no cause (or the save went through).
std::string saveFailure;

// Rows 1.. of a grid, `cols` cells each.
std::vector<std::vector<std::string>> DataRows(const TStringGrid& g, int cols)
{
    std::vector<std::vector<std::string>> rows;
    for (int r = 1; r < g.RowCount(); ++r) {
        std::vector<std::string> row(cols);
        for (int c = 0; c < cols; ++c) row[c] = g.Cell(c, r);
        rows.push_back(std::move(row));
    }
    return rows;
}

void FillGrid(TStringGrid& g, const TProjectGrid& cells, bool setCols)
{
    if (setCols) g.SetColCount(cells.Cols);
    // The grid keeps the rows its page lays out: a short project must not take
    // away the empty rows the user types the next entries into, and a long one
    // still ends with one.
    const int n = static_cast<int>(cells.Rows.size());
    g.SetRowCount(std::max({n + 2, g.RowCount()}));
    for (int r = 0; r < n; ++r)
        for (int c = 0; c < cells.Cols && c < static_cast<int>(cells.Rows[r].size()); ++c)
            g.SetCell(c, r + 1, cells.Rows[r][c]);
}

void BlankColumns(TStringGrid* g, int cols)
{
    for (int r = 1; r < g->RowCount(); ++r)
        for (int c = 0; c < cols && c < g->ColCount(); ++c) g->SetCell(c, r, "");
}

void ShowArcGrid2(TF1& f1)
{
    const bool on = f1.cbArcGrid2->Checked();
    for (QWidget* w : std::initializer_list<QWidget*>{f1.ArcGrid2, f1.lblArcGrid2, f1.edIPArcSSta2, f1.bbArcGrid2})
        w->setVisible(on);
}

// `sects` receives the sections the writer walks.
TProjectSource CurrentSource(TF1& f1, const TProjectPages& pages, std::vector<TSect*>& sects)
{
    TProjectSource src;
    src.WorkMode = f1.WorkMode;
    src.CptN = LenientFloat(f1.ed_cpt_n->Text());
    src.CptE = LenientFloat(f1.ed_cpt_e->Text());
    src.CptA = LenientFloat(f1.ed_cpt_a->Text());
    src.Road = Road;
    src.SuperElev = &SuperElevTable;
    src.Off = &OffTable;
    src.Sel = &SelTable;
    src.SectDxf = &SectDxfList;
    sects.assign(SectList.begin(), SectList.begin() + std::min<std::size_t>(SectList.size(), std::max(SectCount, 0)));
    src.Sects = &sects;
    src.Pages = &pages;
    return src;
}

// The project a New writes: the empty design of a reset program, with the
// shaft centre and grid widths the pages have.
std::vector<std::uint8_t> EmptyProjectBytes(TF1& f1)
{
    TProjectPages pages;
    pages.HIP.Cols = f1.HIPGrid->ColCount();
    pages.Arc.Cols = f1.ArcGrid->ColCount();
    pages.V.Cols = 4;
    pages.Arc2.Cols = f1.ArcGrid2->ColCount();
    std::vector<TSect*> sects;
    TProjectSource src = CurrentSource(f1, pages, sects);
    sects.clear();
    src.Road = nullptr;
    src.SuperElev = nullptr;
    src.Off = nullptr;
    src.Sel = nullptr;
    src.SectDxf = nullptr;
    return ProjectFileBytes(src);
}

constexpr const char* ProjectFilter = "터널 프로젝트 파일(*.tpf)|*.tpf|모든 파일(*.*)|*.*";

void PrepareProjectDialog(TFileDialog& d, const std::string& folder, const std::string& name)
{
    d.InitialDir = folder;
    d.DefaultExt = "tpf";
    d.Filter = ProjectFilter;
    d.FilterIndex = 1;
    d.FileName = name;
}

// Unsaved work of the current project: not saved by the Save command, or
// applied edits kept only in the temporary file.
bool HasUnsavedWork(const TF1& f1) { return ProjectUnsaved != 0 || f1.ProjectChanged != 0; }

bool Ask(const std::string& question) { return MessageBox(question, "주의", QuestionFlags) == IDYES; }

} // namespace

bool PointsLetGo(TF1& f1)
{
    // The reset empties both measured-data grids, and their points can be saved only against the
    // design they were measured for: offered now, while it is still the program's.
    return f1.NoProject() || OfferToSaveOrCancel(f1, true);
}

// ---- project file ---------------------------------------------------------

std::string TemporaryProjectPath(const TF1& f1) { return JoinPath(f1.ProgramFolder, "__Temp.tpf"); }

TProjectPages ReadProjectPages(TF1& f1)
{
    TProjectPages p;
    p.IPType = f1.cbIPType->ItemIndex();
    p.IPSSta = LenientFloat(f1.edIPSSta->Text());
    p.IPArcSSta = LenientFloat(f1.edIPArcSSta->Text());
    p.HIP = UsedGridRows(f1.HIPGrid->ColCount(), DataRows(*f1.HIPGrid, f1.HIPGrid->ColCount()));
    p.Arc = UsedGridRows(f1.ArcGrid->ColCount(), DataRows(*f1.ArcGrid, f1.ArcGrid->ColCount()));
    p.V = UsedGridRows(4, DataRows(*f1.VGrid, 4));
    p.Arc2 = UsedGridRows(f1.ArcGrid2->ColCount(), DataRows(*f1.ArcGrid2, f1.ArcGrid2->ColCount()));
    p.IPArcSSta2 = LenientFloat(f1.edIPArcSSta2->Text());
    p.Arc2Input = f1.cbArcGrid2->Checked() ? 1 : 0;
    return p;
}

int SaveProjectFile(TF1& f1, const std::string& path)
{
    const bool temporary = path == "0";
    const std::string target = temporary ? TemporaryProjectPath(f1) : path;
    f1.ProjectSaveBegins(temporary);
    saveFailure.clear();
    try {
        const TProjectPages pages = ReadProjectPages(f1);
        std::vector<TSect*> sects;
        std::string notFinite;
        const std::vector<std::uint8_t> bytes = ProjectFileBytes(CurrentSource(f1, pages, sects), &notFinite);
        if (bytes.empty()) {
            saveFailure = notFinite + "에 저장할 수 없는 수(무한대 또는 NaN)가 있습니다.";
            return 0;
        }
        if (!WriteProjectFileSafely(target, bytes)) {
            saveFailure = target + " 파일을 쓸 수 없습니다.";
            return 0;
        }
    } catch (...) {
        QuietFailure("SaveProjectFile");
        return 0;
    }
    // The file saved under is the project from now on, its name on the label and its folder the
    // one the program writes "into the project folder": kept as they were, they named the file
    // opened before, or no folder at all after an import.
    if (!temporary) SetProjectFile(f1, path);
    f1.ProjectSaveCompleted(temporary);
    return 1;
}

bool ReadProjectFile(TF1& f1, const std::string& path, TProjectData& data)
{
    const std::string target = path == "0" ? TemporaryProjectPath(f1) : path;
    std::vector<std::uint8_t> bytes;
    if (!LoadFile(target, bytes)) {
        MessageBox(target + " 파일을 열 수 없습니다.", "주의", WarnFlags);
        return false;
    }
    const std::string refusal = ReadProjectBytes(bytes, f1.WorkMode, data);
    if (!refusal.empty()) {
        MessageBox(refusal, "주의", WarnFlags);
        return false;
    }
    return true;
}

void InstallProject(TF1& f1, TProjectData&& data)
{
    DeleteTRoad(Road);
    Road = data.Road.release();
    SuperElevTable = std::move(data.SuperElev);
    OffTable = std::move(data.Off);
    SelTable = std::move(data.Sel);
    SectDxfList = std::move(data.SectDxf);
    ClearSectList();
    for (auto& s : data.Sects) SectList.push_back(s.release());
    SectCount = static_cast<int>(SectList.size());
    if (data.HasHeader) {
        f1.ed_cpt_n->SetText(FloatToStr(data.CptN));
        f1.ed_cpt_e->SetText(FloatToStr(data.CptE));
        f1.ed_cpt_a->SetText(FloatToStr(data.CptA));
    }

    const TProjectPages& p = data.Pages;
    BlankColumns(f1.HIPGrid, f1.HIPGrid->ColCount());
    BlankColumns(f1.ArcGrid, f1.ArcGrid->ColCount());
    BlankColumns(f1.VGrid, 4);
    f1.cbIPType->SetItemIndex(p.IPType);
    // The grid takes the columns of the loaded IP type before its rows come in.
    SetIPGridLayout(f1);
    f1.edIPSSta->SetText(FloatToStr(p.IPSSta));
    f1.edIPArcSSta->SetText(FloatToStr(p.IPArcSSta));
    FillGrid(*f1.HIPGrid, p.HIP, true);
    FillGrid(*f1.ArcGrid, p.Arc, true);
    FillGrid(*f1.VGrid, p.V, false);
    BlankColumns(f1.ArcGrid2, f1.ArcGrid2->ColCount());
    FillGrid(*f1.ArcGrid2, p.Arc2, true);
    f1.edIPArcSSta2->SetText(FloatToStr(p.IPArcSSta2));
    f1.cbArcGrid2->SetChecked(p.Arc2Input != 0);
    ShowArcGrid2(f1);
}

int LoadProjectFile(TF1& f1, const std::string& path)
{
    TProjectData data;
    if (!ReadProjectFile(f1, path, data)) return 0;
    InstallProject(f1, std::move(data));
    WarnOfLongSectNames();
    return 1;
}

bool SaveProjectTold(TF1& f1, const std::string& file)
{
    saveFailure.clear();
    if (f1.SaveProject(file) == 1) {
        MessageBox("파일 저장 했습니다.", "확인", InfoFlags);
        ProjectUnsaved = 0;
        return true;
    }
    std::string text = "파일 저장을 실패했습니다.";
    if (!saveFailure.empty()) text += "\n\n" + saveFailure;
    MessageBox(text, "주의", WarnFlags);
    return false;
}

// ---- current project and recent list --------------------------------------

bool SetProjectFile(TF1& f1, const std::string& path)
{
    std::string file = path;
    if (path == "0") {
        if (f1.ProjectFile.empty()) return true;
        file = f1.ProjectFile;
    }
    // A folder the automatic run took from the project, none being chosen for it, follows the
    // project: kept, the next project's stations went into the last one's folder.
    if (AutoFolder == f1.ProjectFolder) AutoFolder.clear();
    f1.ProjectFile = file;
    f1.ProjectName = ExtractFileName(file);
    f1.ProjectFolder = ExtractFileDir(file);
    // a.tpf gives the name a: a three-letter extension starting with t is cut.
    const std::string& n = f1.ProjectName;
    if (n.size() > 4 && n[n.size() - 4] == '.' && (n[n.size() - 3] == 't' || n[n.size() - 3] == 'T'))
        f1.ProjectName = n.substr(0, n.size() - 4);
    f1.LabelPrjName->SetCaption(f1.ProjectName);
    f1.LabelPrjName->SetHint(f1.ProjectFolder);
    SettingsWriteBatch batch;
    WriteSetting(f1.SettingsPath, Setting::FOLDER, f1.ProjectFolder);
    WriteSetting(f1.SettingsPath, Setting::NAME, f1.ProjectName);
    WriteSetting(f1.SettingsPath, Setting::FILE, f1.ProjectFile);
    return batch.Failures() == 0;
}

void ReadRecentProjects(TF1& f1, TStringList& list)
{
    for (int n = 1; n <= 9; ++n) {
        const std::string value = ReadSetting(f1.SettingsPath, RecentListKey(n));
        if (CompareBytes(value, " ") > 0) list.Add(value);
    }
}

void AddRecentProject(TF1& f1)
{
    TStringList old;
    ReadRecentProjects(f1, old);
    SettingsWriteBatch batch;
    WriteSetting(f1.SettingsPath, RecentListKey(1), f1.ProjectFile);
    int next = 2;
    for (int i = 0; i < old.Count() && next <= 9; ++i)
        if (strcasecmp(old[i].c_str(), f1.ProjectFile.c_str()) != 0) WriteSetting(f1.SettingsPath, RecentListKey(next++), old[i]);
    for (; next <= 9; ++next) WriteSetting(f1.SettingsPath, RecentListKey(next), "");
}

std::string DefaultProjectFolder()
{
    const char* home = std::getenv("GALLERIX_HOME");
    if (!home || !*home) home = std::getenv("HOME");
    return JoinPath(home && *home ? home : ".", "터널기초데이터");
}

// ---- reset and refresh ----------------------------------------------------

void RefreshProject(TF1& f1, int part)
{
    f1.LabelPrjName->SetCaption(f1.ProjectName);
    f1.LabelPrjName->SetHint(f1.ProjectFolder);
    const TViewContext ctx = f1.ViewContext();
    // The offset grid from the table, and the table again from the grid, as an apply makes it.
    if (part == -1 || part == 2) {
        ShowOffGrid(f1);
        ApplyOffGrid(f1);
    }
    if (Road) {
        Road->CalcLength();
        if ((part == -1 || part == 0) && Road->N > 0) {
            // Shown only: rebuilding the alignment from the table's rounded
            // texts would change a loaded design at every open.
            ShowElemGrid(f1);
            if (PlanFrame) {
                // Drawn whatever the table holds: a design without offsets leaves no marks of another.
                DrawAxisOffsetLine(ctx, 0);
                DrawPlanAlignment(ctx);
            }
        }
        if ((part == -1 || part == 0) && Road->VN > 0) {
            ShowVertGrid(f1);
            if (ProfileFrame) DrawProfileAlignment(ctx);
        }
    }
    if (part == -1 || part == 4) ShowSuperElevGrid(f1);
    if (IsShaft) DrawShaftOrthoLine(ctx);
    // The section lists and grids: registered sections, sections per station, drawings.
    if (part == -1 || part == 6) MakeSectNameList(f1);
    for (TframePaintBox* frame : {PlanFrame, ProfileFrame, SectionFrame, PrintFrame})
        if (frame) frame->ZoomExtents();
    f1.update();
}

// ---- the project page's commands ------------------------------------------

void TF1::ShowWaitPanel()
{
    Panel2->SetCaption("잠시 기다려 주세요...");
    Panel1->raise();
    Panel1->SetVisible(true);
    Panel1->repaint();
    AdvPanelInst->SetEnabled(false);
}

void TF1::HideWaitPanel()
{
    AdvPanelInst->SetEnabled(true);
    Panel1->SetVisible(false);
}

void TF1::btnPrjNewClick(TObject*)
{
    try {
        if (HasUnsavedWork(*this) &&
            !Ask("열려진 프로젝트를 저장하지 않았습니다.\n\n새로운 프로젝트를 작성하시겠습니까 ? "))
            return;
        const std::string folder = DefaultProjectFolder();
        if (!DirectoryExists(folder)) ForceDirectories(folder);
        PrepareProjectDialog(OpenDialog1, folder, "");
        if (!OpenDialog1.Execute() || OpenDialog1.FileName.empty()) return;
        const std::string file = OpenDialog1.FileName;
        // Asked before anything changes: No keeps the open project as it is.
        if (FileExists(file) &&
            !Ask("프로젝트 파일이 있습니다.\n\n적용시 기존 프로젝트는 삭제됩니다.\n\n적용하시겠습니까 ?"))
            return;
        if (!PointsLetGo(*this)) return;
        // The empty project is written first: a file that cannot be written
        // leaves the open project current and untouched.
        if (!WriteProjectFileSafely(file, EmptyProjectBytes(*this))) {
            MessageBox("신규 프로젝트 생성을 실패했습니다.", "주의", WarnFlags);
            return;
        }
        ShowWaitPanel();
        ResetProject(*this);
        SetProjectFile(*this, file);
        ProjectChanged = 0;
        HideWaitPanel();
        MessageBox("신규 프로젝트를 생성 했습니다.", "확인", InfoFlags);
        AddRecentProject(*this);
        ProjectUnsaved = 1;
    } catch (...) {
        MessageBox("Error - 151", "주의", WarnFlags);
    }
}

void OpenReadProject(TF1& f1, const std::string& file, TProjectData&& data)
{
    f1.ShowWaitPanel();
    if (!f1.NoProject()) ResetProject(f1);
    InstallProject(f1, std::move(data));
    SetProjectFile(f1, file);
    f1.ProjectChanged = 0;
    RefreshProject(f1, -1);
    f1.HideWaitPanel();
    AddRecentProject(f1);
    ProjectUnsaved = 1;
    // The measuring stations of the new alignment, with the last list's settings.
    if (Road && Road->N >= 1) {
        const std::string& cfg = f1.SettingsPath;
        FillMeasStaList(f1, ReadSettingInt(cfg, Setting::INCCHAIN),
                        ReadSettingInt(cfg, Setting::ISSELSECT) == 1 && SelTable.Count > 0, Road->Segs.front()->Sta1,
                        Road->Segs.back()->Sta2, ReadSettingFloat(cfg, Setting::INC));
    }
    // Said over the opened project, its sections listed behind the message.
    WarnOfLongSectNames();
}

void TF1::btnPrjOpenClick(TObject*)
{
    try {
        if (HasUnsavedWork(*this) &&
            !Ask("열려진 프로젝트를 저장하지 않았습니다.\n\n새로운 프로젝트를 여시겠습니까 ? "))
            return;
        std::string last;
        if (FileExists(SettingsPath)) {
            last = ReadSetting(SettingsPath, Setting::FILE);
            btnYeogul->SetTag(ReadSettingInt(SettingsPath, Setting::YG_NO) == 1 ? 1 : 0);
        }
        PrepareProjectDialog(OpenDialog1, ExtractFileDir(last), "");
        if (!OpenDialog1.Execute() || OpenDialog1.FileName.empty()) return;
        const std::string file = OpenDialog1.FileName;
        if (!FileExists(file)) {
            if (!Ask("신규 프로젝트로 설정하겠습니까 ?")) return;
            if (SaveProjectFile(*this, file) == 1) {
                SetProjectFile(*this, file);
                MessageBox("신규 프로젝트를 생성 했습니다.", "확인", InfoFlags);
            } else {
                MessageBox("신규 프로젝트 생성을 실패했습니다.", "주의", WarnFlags);
            }
            return;
        }
        // The whole file is read before anything changes: a refused file
        // leaves the open project, the recent list and the flags as they were.
        TProjectData data;
        if (!ReadProjectFile(*this, file, data) || !PointsLetGo(*this)) return;
        OpenReadProject(*this, file, std::move(data));
    } catch (...) {
        MessageBox("Error - 7", "주의", WarnFlags);
    }
}

void TF1::btnPrjSaveClick(TObject*)
{
    try {
        PrepareProjectDialog(SaveDialog1, ProjectFolder.empty() ? ProgramFolder : ProjectFolder, ProjectName);
        if (!SaveDialog1.Execute() || SaveDialog1.FileName.empty()) return;
        SaveProjectTold(*this, SaveDialog1.FileName);
    } catch (...) {
        MessageBox("Error - 8", "주의", WarnFlags);
    }
}
