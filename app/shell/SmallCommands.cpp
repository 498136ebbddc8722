// Small commands of the main window that serve several pages: the grid
// block-copy mode of the status bar and the project from the recent list.
#include "Fm1.h"

#include "FilePaths.h"
#include "FmPrjList.h"
#include "ProjectCommands.h"
#include "Tastrel.h"

#include <memory>

namespace {

// The captions also carry state: AdvOfficeStatusBar1PanelClick compares the panel's text with
// BlockCopyOff, so whatever fills that panel must use exactly this text, or the first click sets
// the mode to 0 instead of 1.
constexpr const char* BlockCopyOff = "그리드 블럭 복사 모드 [OFF]";
constexpr const char* BlockCopyOn = "그리드 블럭 복사 모드 [ON]";

} // namespace

bool LoadKeyHook(TF1& f1)
{
    // A hook that is already set counts as success, so a repeated call does not set a second one.
    if (HookSet()) return true;
    return SetHook(&f1);
}

void UnloadKeyHook(TF1&)
{
    HookJobState = 0;
    if (HookSet()) FreeHook();
}

// The input grids whose typing the block-copy mode switches, in their order,
// found by the names their pages give them.
std::vector<TStringGrid*> BlockCopyGrids(TF1& f1)
{
    static constexpr const char* names[] = {"HIPGrid", "ArcGrid",  "GridHA",   "ArcGrid2", "GridSE",      "VGrid",
                                            "LGrid",   "GridSta",  "GridL",    "GridR",    "GridL_AD",    "GridR_AD",
                                            "GridL_BT", "GridR_BT", "GridSectDXF", "GridSel", "GridOffSec", "DataGrid",
                                            "GridBL",  "GridArea"};
    std::vector<TStringGrid*> grids;
    // The search covers the whole widget tree below the window; a name with no grid is skipped, so
    // the result holds no null pointers but can be shorter than the list.
    for (const char* name : names)
        if (auto* g = f1.findChild<TStringGrid*>(name)) grids.push_back(g);
    return grids;
}

void SetGridBlockCopy(TF1& f1, bool on)
{
    const std::vector<TStringGrid*> grids = BlockCopyGrids(f1);
    // Only the goEditing bit changes. Switching the mode off sets the bit on every grid found,
    // also on one that could not be edited before.
    for (TStringGrid* g : grids) g->SetOptions(on ? g->Options() & ~goEditing : g->Options() | goEditing);
    try {
        for (TStringGrid* g : grids) g->viewport()->update();
    } catch (...) {
        MessageBox("Error - 163", "주의", WarnFlags);
    }
}

void TF1::AdvOfficeStatusBar1PanelClick(TObject*, int index)
{
    if (index != 2) return;
    try {
        TStatusPanel& panel = AdvOfficeStatusBar1->Panels(2);
        GridBlockCopyMode = panel.Text() == BlockCopyOff ? 1 : 0;
        SetGridBlockCopy(*this, GridBlockCopyMode == 1);
        panel.SetText(GridBlockCopyMode == 1 ? BlockCopyOn : BlockCopyOff);
        AdvOfficeStatusBar1->update();
    } catch (...) {
        MessageBox("Error - 162", "주의", WarnFlags);
    }
}

void TF1::SpeedButton1Click(TObject*)
{
    try {
        auto list = std::make_unique<TFPrjList>(this);
        TStringList recent;
        ReadRecentProjects(*this, recent);
        // Row 0 is left for the headings and at least one row stays below it: no recent project
        // gives 2 rows, five give 6.
        list->Grid->SetRowCount(std::max(2, recent.Count() + 1));
        for (int i = 0; i < recent.Count(); ++i) {
            list->Grid->SetCell(0, i + 1, ChangeFileExt(ExtractFileName(recent[i]), ""));
            list->Grid->SetCell(1, i + 1, recent[i]);
        }
        if (list->ShowModal() != mrOk) return;
        const std::string file = list->SelectedFile;
        if (!FileExists(file)) {
            MessageBox("프로젝트 파일이 없습니다.", "확인", InfoFlags);
            return;
        }
        // Unsaved work is not dropped without the question Open asks.
        if ((ProjectUnsaved != 0 || ProjectChanged != 0) &&
            MessageBox("열려진 프로젝트를 저장하지 않았습니다.\n\n새로운 프로젝트를 여시겠습니까 ? ", "주의",
                       QuestionFlags) != IDYES)
            return;
        TProjectData data;
        // The file is read into a local object first; a failed read, or a false from PointsLetGo,
        // ends the command before OpenReadProject is called.
        if (!ReadProjectFile(*this, file, data) || !PointsLetGo(*this)) return;
        OpenReadProject(*this, file, std::move(data));
    } catch (...) {
        MessageBox("Error - 210", "주의", WarnFlags);
    }
}
