// Section grids, the page's lists and registration on the main window.
#include "SectionEditing.h"

#include "CellTable.h"
#include "Fm1.h"
#include "ModelGlobals.h"
#include "Sect.h"
#include "SectOffset.h"
#include "SectSelect.h"
#include "SectRegistry.h"
#include "SectionUi.h"
#include "ShellSeams.h"
#include "TextCodec.h"
#include "ViewFrames.h"
#include "fmFrameBox.h"

#include <string>

using SectionUi::Warn;

namespace {

// Reads one grid of a line kind into `list`.
void ReadSectGrid(TF1 &f1, int lineKind, TStringGrid *grid, int side, TSegList &list, bool typing)
{
    // Emptied before the grid is looked at, so a line kind without a grid gives an empty list and
    // not the caller's old pieces. When a number cell makes the reading throw, the modified mark
    // below is not reached and stays as it was.
    list.clear();
    if (!grid) return;
    ReadSectRows(SectTableOf(*grid), side, GridAngleUnit(f1), list);
    // The grid's mark tells what the user changed since its current list was
    // read from it; a read while typing may stop at a row not finished yet,
    // so it leaves the mark as it is.
    if (!typing && &list == &EditorSectList(f1, lineKind, side)) grid->SetModified(false);
}

// A missing grid passes the check: there is no row that could fail.
bool CheckArcAnglesOf(TF1 &f1, TStringGrid *grid)
{
    return !grid || CheckArcAngles(SectTableOf(*grid), GridAngleUnit(f1));
}

void ShowSectGrid(TF1 &f1, TStringGrid *grid, int side, const TSegList &list)
{
    if (!grid) return;
    // Starts from the grid's present cells and not from an empty table, so that PutSectTable has
    // to write only the cells that differ.
    TSectTable t = SectTableOf(*grid);
    ShowSectRows(t, side, GridAngleUnit(f1), list);
    // Rows to type into, as on a page just made.
    if (t.RowCount() < SectGridStartRows) t.SetRowCount(SectGridStartRows);
    PutSectTable(*grid, t);
    // Cleared after the cells are written, so that from here on the mark speaks only of what the
    // user changes.
    grid->SetModified(false);
}

} // namespace

// ---- grids and current lists ----

TStringGrid *LeftSectGrid(TF1 &f1, int lineKind)
{
    switch (lineKind) {
    case 0: return f1.GridL;
    case 1: return f1.GridL_AD;
    case 2: return f1.GridL_BT;
    default: return nullptr;
    }
}

TStringGrid *RightSectGrid(TF1 &f1, int lineKind)
{
    switch (lineKind) {
    case 0: return f1.GridR;
    case 1: return f1.GridR_AD;
    case 2: return f1.GridR_BT;
    default: return nullptr;
    }
}

TSegList &EditorSectList(TF1 &f1, int lineKind, int side)
{
    // Another line kind falls back to the outline lists, so the index stays inside the array,
    // while the grid lookups above give null for it. Kind 2 with side 1 is [2][1]; kind 7 with
    // side -1 is [0][0].
    return f1.SectEditLists[lineKind == 1 || lineKind == 2 ? lineKind : 0][side < 0 ? 0 : 1];
}

void ShowSectInEditor(TF1 &f1, const std::string &name, int layer)
{
    const int index = FindSectIndex(name, false);
    if (index < 0) return;
    for (int kind = 0; kind < 3; ++kind) {
        // Fresh lists for each line kind, and all three kinds are shown, so pieces of the section
        // shown before do not stay in the display line or bottom line grids.
        TSegList left, right;
        GetSectSegList(index, layer, kind, left, right);
        ShowSectGrids(f1, kind, left, right);
    }
}

// Any index but 1, also that of a group with nothing chosen, counts as decimal degrees.
TAngleUnit GridAngleUnit(const TF1 &f1) { return f1.rgDMS->ItemIndex() == 1 ? auDMS : auDEG; }

TSectTable SectTableOf(const TStringGrid &grid)
{
    TSectTable t(grid.RowCount());
    // Bounded by both widths: extra grid columns are not carried, and a narrower grid leaves the
    // remaining table cells as the constructor made them.
    for (int r = 0; r < grid.RowCount(); ++r)
        for (int c = 0; c < SectGridCols && c < grid.ColCount(); ++c) t.Rows[r][c] = grid.Cell(c, r);
    return t;
}

void PutSectTable(TStringGrid &grid, const TSectTable &table)
{
    // Filling the grid must not look like the user moving between cells.
    const auto select = grid.OnSelectCell;
    grid.OnSelectCell = nullptr;
    // The row count comes first, so that every row written below exists. Column 0 is not taken
    // from the table.
    grid.SetRowCount(table.RowCount());
    for (int r = 0; r < table.RowCount(); ++r)
        for (int c = 1; c < SectGridCols && c < grid.ColCount(); ++c)
            if (grid.Cell(c, r) != table.Rows[r][c]) grid.SetCell(c, r, table.Rows[r][c]);
    grid.OnSelectCell = select;
}

void ReadSectGridL(TF1 &f1, int lineKind, TSegList &list, bool typing)
{
    ReadSectGrid(f1, lineKind, LeftSectGrid(f1, lineKind), -1, list, typing);
}

void ReadSectGridR(TF1 &f1, int lineKind, TSegList &list, bool typing)
{
    ReadSectGrid(f1, lineKind, RightSectGrid(f1, lineKind), 1, list, typing);
}

void ShowSectGrids(TF1 &f1, int lineKind, const TSegList &left, const TSegList &right)
{
    // Copies first: either list may be the page's own.
    const TSegList l = left, r = right;
    ShowSectGrid(f1, LeftSectGrid(f1, lineKind), -1, l);
    ShowSectGrid(f1, RightSectGrid(f1, lineKind), 1, r);
    // The lists follow once both grids are filled; if filling throws, the page's lists keep their
    // former pieces.
    EditorSectList(f1, lineKind, -1) = l;
    EditorSectList(f1, lineKind, 1) = r;
}

bool CheckArcAnglesL(TF1 &f1, int lineKind) { return CheckArcAnglesOf(f1, LeftSectGrid(f1, lineKind)); }
bool CheckArcAnglesR(TF1 &f1, int lineKind) { return CheckArcAnglesOf(f1, RightSectGrid(f1, lineKind)); }

const char *SectLineKindWord(int lineKind)
{
    switch (lineKind) {
    case 1: return "표시선";
    case 2: return "바닥선";
    default: return "단면";
    }
}

bool NameSectRowsLeftOut(TF1 &f1, int lineKind)
{
    bool named = false;
    // Both halves are looked at even when the first has a row to name, so the user hears of left
    // and right in one go.
    for (int side : {-1, 1}) {
        TStringGrid *grid = side < 0 ? LeftSectGrid(f1, lineKind) : RightSectGrid(f1, lineKind);
        const int row = grid ? SectRowToName(SectTableOf(*grid), side, GridAngleUnit(f1)) : 0;
        if (row == 0) continue;
        Warn(std::string(side < 0 ? "좌측" : "우측") + " " + SectLineKindWord(lineKind) + " " + RowToCheckText(row));
        named = true;
    }
    return named;
}

void ClearSectEditor(TF1 &f1)
{
    for (auto &kind : f1.SectEditLists)
        for (TSegList &l : kind) l.clear();
    if (SectionFrame) SectionFrame->ResetDrawing();
    for (TStringGrid *g : {f1.GridL, f1.GridR, f1.GridL_AD, f1.GridR_AD, f1.GridL_BT, f1.GridR_BT, f1.GridC}) {
        // Row 0 and column 0 keep their texts, and the number of rows stays.
        for (int r = 1; r < g->RowCount(); ++r)
            for (int c = 1; c < g->ColCount(); ++c) g->SetCell(c, r, "");
        g->SetModified(false);
    }
}

void AddDefaultBottomLines(TF1 &f1, int page)
{
    TStringGrid *left = LeftSectGrid(f1, page), *right = RightSectGrid(f1, page);
    // The default lines start from the last outline piece of each half, whichever page is asked
    // for; without an outline on both sides nothing is added. Only the grids of the page change
    // here: its lists get the new rows when the grids are next read into them.
    const TSegList &outL = EditorSectList(f1, 0, -1), &outR = EditorSectList(f1, 0, 1);
    if (!left || !right || outL.empty() || outR.empty()) return;
    TSectTable l = SectTableOf(*left), r = SectTableOf(*right);
    const TDefaultBottom done = AddDefaultBottomRows(l, r, outL.back(), outR.back());
    if (!done.Crossed) return;
    PutSectTable(*left, l);
    if (done.LeftPresent) Warn("좌측 단면입력에 이미 있습니다.");
    PutSectTable(*right, r);
    if (done.RightPresent) Warn("우측 단면입력에 이미 있습니다.");
}

// ---- registration ----

int RegisterSect(TF1 &f1, const std::string &name, int layer, int lineKind, TStoreResult *outcome)
{
    TStoreResult ignored = TStoreResult::Empty;
    TStoreResult &result = outcome ? *outcome : ignored;
    // Set before the first refusal, so a caller never sees a value left from an earlier call.
    result = TStoreResult::Empty;
    const std::string refusal = SectNameRefusal(name);
    if (!refusal.empty()) {
        // The register buttons say that a name is missing; here it only ends the work.
        if (refusal != NoSectNameMessage) Warn(refusal);
        return 0;
    }
    // What the grids show is what is stored, or nothing is.
    if (NameSectRowsLeftOut(f1, lineKind)) return 0;
    // This call adds a new name, so it comes after the refusals above: a bad name or an unfinished
    // row leaves no new section. The bound is the size of SectList, since SectCount is brought up
    // to date only after the storing.
    const int index = FindSectIndex(name, true);
    if (index < 0 || index >= static_cast<int>(SectList.size())) return 0;
    // Read into lists of its own, so that a gap or a declined replacement leaves the page's lists
    // and the grids' marks alone. For the same reason the marks are cleared by hand after the
    // storing: ReadSectGrid clears them only when it reads into the page's own list.
    TSegList left, right;
    ReadSectGridL(f1, lineKind, left);
    ReadSectGridR(f1, lineKind, right);
    const auto replace = [] { return MessageBox(ReplaceSectQuestion, "주의", QuestionFlags) == IDYES; };
    result = StoreSectPieces(*SectList[index], layer, lineKind, left, right, replace);
    switch (result) {
    case TStoreResult::LeftGap: Warn(LeftGapMessage); return 0;
    case TStoreResult::RightGap: Warn(RightGapMessage); return 0;
    case TStoreResult::Empty:
    case TStoreResult::Declined: return 0;
    case TStoreResult::Stored: break;
    }
    EditorSectList(f1, lineKind, -1) = left;
    EditorSectList(f1, lineKind, 1) = right;
    for (TStringGrid *g : {LeftSectGrid(f1, lineKind), RightSectGrid(f1, lineKind)})
        if (g) g->SetModified(false);
    SectCount = static_cast<int>(SectList.size());
    AddSectGridRow(f1, name, layer, lineKind);
    f1.SaveProject("0");
    return 1;
}

void AddSectGridRow(TF1 &f1, const std::string &name, int layer, int lineKind)
{
    TStringGrid &g = *f1.SectGrid;
    const std::string label = SectKindLabel(layer, lineKind);
    int free = -1;
    for (int r = 1; r < g.RowCount(); ++r) {
        // The search ends at the first empty row, so a duplicate is found only above it; the
        // filled rows have to stand together at the top.
        if (SortsBelowOneBlank(g.Cell(0, r))) {
            free = r;
            break;
        }
        if (g.Cell(0, r) == name && g.Cell(1, r) == label) {
            g.SortByColumn(0);
            return;
        }
    }
    if (free < 0) {
        g.AddRow();
        free = g.RowCount() - 1;
    }
    g.SetCell(0, free, name);
    g.SetCell(1, free, label);
    g.SortByColumn(0);
}

void ShowSectList(TF1 &f1)
{
    TStringGrid &g = *f1.SectGrid;
    for (int r = 1; r < g.RowCount(); ++r) {
        // Emptied before the cut to two rows, because row 1 survives the cut and its old text
        // would count as an entry.
        g.SetCell(0, r, "");
        g.SetCell(1, r, "");
    }
    g.SetRowCount(2);
    for (const auto &entries : SectListEntries()) {
        for (const auto &[name, label] : entries) {
            int layer = 0, lineKind = 0;
            if (ParseSectKindLabel(label, layer, lineKind)) AddSectGridRow(f1, name, layer, lineKind);
        }
        // Leaves an empty row for the next section's first entry; the last one is taken away below
        // when there are two sections or more.
        g.AddRow();
    }
    if (SectCount >= 2) {
        if (SortsBelowOneBlank(g.Cell(0, g.RowCount() - 1))) g.RemoveRows(g.RowCount() - 1, 1);
        g.SortByColumn(0);
    }
}

void DeleteSectEntry(TF1 &f1, int row)
{
    if (row <= 0 || row >= f1.SectGrid->RowCount()) return;
    DeleteSectPieces(f1.SectGrid->Cell(0, row), f1.SectGrid->Cell(1, row));
}

void RegisterExcavationByThickness(TF1 &f1, double t)
{
    // Copies, not references: ShowSectGrids and RegisterSect both overwrite the page's outline
    // lists, and these are what restore brings back.
    const TSegList savedL = EditorSectList(f1, 0, -1), savedR = EditorSectList(f1, 0, 1);
    switch (CheckThicknessOutline(savedL, savedR, t)) {
    case TThicknessCheck::Nothing: return;
    case TThicknessCheck::NoCrownArc: Warn(NoCrownArcMessage); return;
    case TThicknessCheck::Broken: Warn(BrokenOutlineMessage); return;
    case TThicknessCheck::Apply: break;
    }
    TSegList left = savedL, right = savedR;
    OffsetSectHalf(left, -1, t);
    OffsetSectHalf(right, 1, t);
    // RegisterSect reads the grids and takes no lists, so the offset outline has to be shown
    // before it can be stored as layer 0.
    ShowSectGrids(f1, 0, left, right);
    // The grids show the shotcrete outline again however the registration ends.
    const auto restore = [&] { ShowSectGrids(f1, 0, savedL, savedR); };
    try {
        RegisterSect(f1, f1.edtSectName->Text(), 0, 0);
    } catch (...) {
        // Restored before the error goes on to the calling handler, which then reports it with the
        // shotcrete outline back in place.
        restore();
        throw;
    }
    restore();
}
