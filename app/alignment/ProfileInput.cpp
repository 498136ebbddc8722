// 종단 선형 (the VIP list and the element table of the profile) and the 편구배
// tab of 평면 선형: apply commands, the profile table's editing and the resets.
#include "AlignmentInput.h"

#include "Fm1.h"
#include "Format.h"
#include "ModelGlobals.h"
#include "PlanProfileDraw.h"
#include "ProfileRows.h"
#include "SuperElevRows.h"
#include "TRoad.h"
#include "ViewContext.h"
#include "fmFrameBox.h"

#include <memory>

namespace {

using RoadPtr = std::unique_ptr<TRoad, void (*)(TRoad*)>;

void NameRow(int row) { MessageBox(RowToCheckText(row), "주의", WarnFlags); }

// The profile of the current alignment replaced by one built on a fresh
// alignment, only when the build went through; the message of a fault first.
// A partly filled row is named and nothing is taken: what the profile would
// then hold is not what the grid shows.
bool ReplaceProfile(TProfileResult (*build)(const TCellTable&, TRoad&), const TCellTable& grid)
{
    RoadPtr fresh(CreateTRoad(), DeleteTRoad);
    const TProfileResult result = build(grid, *fresh);
    if (result.Kind == TProfileResult::Overlap) {
        MessageBox(result.Text, "주의", WarnFlags);
        return false;
    }
    if (result.Kind == TProfileResult::NotFinite) {
        NameRow(result.Row);
        return false;
    }
    // A number that is none, or a grade without a run: the command's own failure.
    if (result.Kind != TProfileResult::Done) throw EConvertError("row " + std::to_string(result.Row));
    if (result.PartialRow > 0) {
        NameRow(result.PartialRow);
        return false;
    }
    std::swap(Road->VSegs, fresh->VSegs);
    std::swap(Road->VN, fresh->VN);
    return true;
}

void AfterProfileApply(TF1& f1)
{
    Road->CalcLength();
    ShowVertGrid(f1);
    f1.SaveProject("0");
    f1.update();
    if (!ProfileFrame) return;
    ProfileFrame->ResetDrawing();
    const TViewContext ctx = f1.ViewContext();
    DrawProfileIPs(ctx);
    if (OffTable.Count > 0) DrawAxisOffsetLine(ctx, 2);
    DrawProfileAlignment(ctx);
}

// The data rows of a table shown in a grid; the headers stay.
void PutRows(TStringGrid& grid, const TCellTable& rows)
{
    grid.ClearRows(1, grid.RowCount() - 1);
    grid.SetRowCount(rows.RowCount());
    for (int r = 1; r < rows.RowCount(); ++r)
        for (int c = 0; c < rows.ColCount() && c < grid.ColCount(); ++c)
            if (!rows.Cell(c, r).empty()) grid.SetCell(c, r, rows.Cell(c, r));
}

}  // namespace

bool ApplyVIPGrid(TF1& f1) { return ReplaceProfile(ProfileFromVIPRows, TableOf(*f1.VGrid)); }

bool ApplyVertGrid(TF1& f1) { return ReplaceProfile(ProfileFromVertRows, TableOf(*f1.LGrid)); }

void ShowVertGrid(TF1& f1)
{
    if (!Road || Road->VN == 0) return;
    PutRows(*f1.LGrid, VertGridRows(*Road));
}

bool ApplySuperElevGrid(TF1& f1)
{
    std::vector<TCantSeg> rows;
    int bad = 0;
    if (!ReadSuperElevRows(TableOf(*f1.GridSE), rows, bad)) {
        NameRow(bad);
        return false;
    }
    SuperElevTable.Clear();
    for (const TCantSeg& row : rows) SuperElevTable.AddRow(row);
    return true;
}

void ShowSuperElevGrid(TF1& f1)
{
    std::vector<TCantSeg> rows;
    for (const auto& row : SuperElevTable.Rows) rows.push_back(*row);
    PutRows(*f1.GridSE, SuperElevGridRows(rows));
}

// ---- handlers ----

void TF1::AdvGlowButton8Click(TObject*)
{
    try {
        if (!Road) Road = CreateTRoad();
        if (!Road || !ApplyVIPGrid(*this)) return;
        AfterProfileApply(*this);
    } catch (...) {
        ShowMessage("Error - 16");
    }
}

void TF1::AdvGlowButton9Click(TObject*)
{
    try {
        if (!Road) Road = CreateTRoad();
        if (!Road || !ApplyVertGrid(*this)) return;
        AfterProfileApply(*this);
    } catch (...) {
        ShowMessage("Error - 17");
    }
}

void TF1::AdvGlowButton7Click(TObject*)
{
    try {
        if (!ApplySuperElevGrid(*this)) return;
        SaveProject("0");
        MessageBox("편구배 등록 했습니다.", "확인", InfoFlags);
    } catch (...) {
        ShowMessage("Error - 21");
    }
}

void TF1::LGridGetEditorType(TObject*, int ACol, int ARow, TEditorType& AEditor)
{
    try {
        if (ARow == 0 || ACol != 0) return;
        AEditor = edComboList;
        LGrid->ClearComboString();
        for (const std::string& item : EditorLists.at(0)) LGrid->AddComboString(item);
    } catch (...) {
        ShowMessage("Error - 47");
    }
}

void TF1::LGridCanEditCell(TObject*, int ARow, int ACol, bool& CanEdit)
{
    try {
        if (GridBlockCopyMode || ARow == 0) return;
        TStringGrid& g = *LGrid;
        const auto filled = [&](int c) { return Filled(g.Cell(c, ARow)); };
        if (g.Cell(0, ARow) == VertText::Line && (ACol == 5 || ACol == 6) && filled(1) && filled(2) && filled(3) &&
            filled(4)) {
            CanEdit = false;
            g.SetCell(5, ARow, GradeOfRow(TableOf(g), ARow));
        }
        if (ACol == 0 && ARow >= 2 && !filled(1) && !filled(2)) {
            g.SetCell(1, ARow, g.Cell(3, ARow - 1));
            g.SetCell(2, ARow, g.Cell(4, ARow - 1));
        }
    } catch (...) {
        ShowMessage("Error - 70");
    }
}

void TF1::LGridDblClickCell(TObject*, int ARow, int ACol)
{
    try {
        if (ACol != 1 || ARow < 2) return;
        LGrid->SetCell(1, ARow, LGrid->Cell(3, ARow - 1));
        LGrid->SetCell(2, ARow, LGrid->Cell(4, ARow - 1));
    } catch (...) {
        ShowMessage("Error - 73");
    }
}

void TF1::AdvGlowButton24Click(TObject*) { GridSE->ClearRows(1, GridSE->RowCount() - 1); }
void TF1::AdvGlowButton26Click(TObject*) { VGrid->ClearRows(1, VGrid->RowCount() - 1); }
void TF1::AdvGlowButton27Click(TObject*) { LGrid->ClearRows(1, LGrid->RowCount() - 1); }
