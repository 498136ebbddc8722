// The element tab of 평면 선형: the element table GridHA with its editors and
// calculators, the concentric reference path ArcGrid2, and the apply command.
#include "AlignmentInput.h"

#include "Calcs.h"
#include "ElemRows.h"
#include "Fm1.h"
#include "Format.h"
#include "ModelGlobals.h"
#include "TRoad.h"

#include <optional>

namespace {

// Cell editors of GridHA: the main window's item lists by column.
constexpr int kTypeList = 1, kTurnList = 2, kTransitionList = 3;

// The grid, its label, the start-station field and the check box's panel go together.
// RewriteCSArcList tests whether ArcGrid2 is visible, so hiding it here also stops the list from
// being rewritten.
void ShowConcentricInput(TF1& f1, bool on)
{
    for (QWidget* w : std::initializer_list<QWidget*>{f1.ArcGrid2, f1.lblArcGrid2, f1.edIPArcSSta2, f1.bbArcGrid2})
        w->setVisible(on);
}

// The concentric arc list rebuilt from ArcGrid2, when the concentric input is
// shown and checked and the grid has a complete row.
void RewriteCSArcList(TF1& f1)
{
    const TCellTable arcs = TableOf(*f1.ArcGrid2);
    // These tests come before the clearing, so when one fails the list already held by Road stays
    // as it was.
    if (!Road || !f1.ArcGrid2->Visible() || !f1.cbArcGrid2->Checked() || ArcRowCount(arcs) < 1) return;
    Road->ClearCSArcList();
    for (const std::string& line : CSArcListLines(arcs, f1.edIPArcSSta2->Text())) Road->AddCSArcList(line.c_str());
}

// Three outcomes that CheckElemRows tells apart: nullopt when the start station is no number (the
// user has been told), an empty text when the path gives fewer than two records or has no arc,
// else the nine reference values. Reading the path may also rewrite Road's concentric list,
// through ReadCSArcGrid.
std::optional<std::string> RefArcOf(TF1& f1, double station)
{
    double start = 0.0;
    if (!TryStrToFloat(f1.edIPArcSSta2->Text(), start)) {
        MessageBox("단곡선 IP 시작 Sta 값이 틀립니다.", "확인", MB_OK | MB_ICONWARNING | MB_TOPMOST);
        return std::nullopt;
    }
    std::vector<tagIP> path;
    if (ReadCSArcGrid(f1, path) < 2) return std::string();
    return CalcCSRefArcText(path, start, station);
}

// Columns 4 to 6 of the row above become columns 1 to 3 here. The row must be 2 or more, or the
// header would be copied; both callers test that.
void CopyEndOfRowAbove(TStringGrid& grid, int row)
{
    for (int c = 1; c <= 3; ++c) grid.SetCell(c, row, grid.Cell(c + 3, row - 1));
}

}  // namespace

int ReadCSArcGrid(TF1& f1, std::vector<tagIP>& list)
{
    // A negative count means a message was shown, and Road's list is then not rewritten from here.
    const int count = ReadCSArcRows(TableOf(*f1.ArcGrid2), list, ShowNotice);
    if (count > 0) RewriteCSArcList(f1);
    return count;
}

std::string CalcCSRefArc(TF1& f1, double station)
{
    const std::optional<std::string> text = RefArcOf(f1, station);
    // A failed start station and a path without an arc both come back as an empty text, so a
    // caller that must tell them apart needs RefArcOf.
    return text ? *text : std::string();
}

bool CheckElemGrid(TF1& f1)
{
    TCellTable table = TableOf(*f1.GridHA);
    // The check works on a copy of the grid and adds the reference-arc texts to column 12 of that
    // copy.
    const bool ok = CheckElemRows(table, [&f1](double middle) { return RefArcOf(f1, middle); }, ShowNotice);
    // Written back even when the check failed, so the concentric rows accepted before the failing
    // one keep their column 12.
    WriteTable(*f1.GridHA, table);
    return ok;
}

bool ApplyElemGrid(TF1& f1)
{
    if (!Road) return false;
    // The rows are parsed again from the grid, column 12 included, so CheckElemGrid has to have
    // written that column first.
    if (!ApplyElemRows(TableOf(*f1.GridHA), *Road, ShowNotice)) return false;
    RewriteCSArcList(f1);
    return true;
}

void ShowElemGrid(TF1& f1)
{
    // An alignment without elements leaves the grid alone, so rows typed so far are not wiped.
    if (!Road || Road->N == 0) return;
    const TCellTable rows = ElemRowsFromRoad(*Road);
    TStringGrid& grid = *f1.GridHA;
    grid.ClearRows(1, grid.RowCount() - 1);
    grid.SetRowCount(rows.RowCount());
    // Starts below the header so that its captions stay. Empty texts are skipped because the rows
    // were cleared above.
    for (int r = 1; r < rows.RowCount(); ++r)
        for (int c = 0; c < rows.ColCount() && c < grid.ColCount(); ++c)
            if (!rows.Cell(c, r).empty()) grid.SetCell(c, r, rows.Cell(c, r));

    std::vector<std::string> lines;
    for (const TAddStr& line : Road->CSArcList) lines.emplace_back(line.Str);
    TCellTable arcs;
    std::string start;
    if (!ArcRowsFromCSArcList(lines, arcs, start)) return;
    ShowConcentricInput(f1, true);
    f1.cbArcGrid2->SetChecked(true);
    f1.ArcGrid2->ClearRows(1, f1.ArcGrid2->RowCount() - 1);
    f1.edIPArcSSta2->SetText(start);
    // No rows at all means the list's count was not a number: the start station is shown and the
    // path grid stays cleared.
    if (arcs.RowCount() == 0) return;
    // One empty row below the path, to type the next point into.
    f1.ArcGrid2->SetRowCount(arcs.RowCount() + 1);
    for (int r = 1; r < arcs.RowCount(); ++r)
        for (int c = 0; c < arcs.ColCount(); ++c) f1.ArcGrid2->SetCell(c, r, arcs.Cell(c, r));
}

// ---- handlers ----

void TF1::AdvGlowButton6Click(TObject*)
{
    try {
        if (!Road) Road = CreateTRoad();
        if (!Road) return;
        // The order matters: the check fills column 12, the apply reads it, lengths are computed
        // on the new elements, and only then is the grid rewritten from the alignment. A refusal
        // at either step returns before the grid is redrawn, so the user's typing stays.
        if (!CheckElemGrid(*this)) return;
        if (!ApplyElemGrid(*this)) return;
        Road->CalcLength();
        ShowElemGrid(*this);
        RedrawPlanAndSave(*this);
    } catch (...) {
        ShowMessage("Error - 4");
    }
}

void TF1::GridHAGetEditorType(TObject*, int ACol, int ARow, TEditorType& AEditor)
{
    try {
        if (ARow == 0) return;
        // Columns 0, 8 and 11 choose from a list; other columns keep the editor the grid proposed.
        const int list = ACol == 0 ? kTypeList : ACol == 8 ? kTurnList : ACol == 11 ? kTransitionList : -1;
        if (list < 0) return;
        AEditor = edComboList;
        GridHA->ClearComboString();
        // The checked access throws when EditorLists has no such entry, and the handler turns that
        // into its message.
        for (const std::string& item : EditorLists.at(static_cast<std::size_t>(list))) GridHA->AddComboString(item);
    } catch (...) {
        ShowMessage("Error - 46");
    }
}

// Row comes before column here, while GridHAGetEditorType receives the column first.
void TF1::GridHACanEditCell(TObject*, int ARow, int ACol, bool& CanEdit)
{
    try {
        // During a block copy CanEdit keeps the value it came with, and no start point is filled
        // in.
        if (GridBlockCopyMode) return;
        CanEdit = true;
        if (ARow == 0) return;
        if (ElemColumnLocked(GridHA->Cell(0, ARow), ACol)) CanEdit = false;
        // A new element starts where the one above ends.
        if (ACol == 4 && ARow > 1 && !Filled(GridHA->Cell(1, ARow)) && !Filled(GridHA->Cell(2, ARow)) &&
            !Filled(GridHA->Cell(3, ARow)))
            CopyEndOfRowAbove(*GridHA, ARow);
    } catch (...) {
        ShowMessage("Error - 68");
    }
}

void TF1::GridHADblClickCell(TObject*, int ARow, int ACol)
{
    try {
        if (ARow == 0) return;
        const std::string type = GridHA->Cell(0, ARow);
        // Only these two transition types open a calculator; on the others a double click in
        // column 9 or 10 does nothing.
        const bool transition = type == ElemText::Clothoid || type == ElemText::Cubic;
        if (transition && ACol == 9) {
            double sta1 = 0.0, sta2 = 0.0;
            if (!TryStrToFloat(GridHA->Cell(4, ARow), sta2) || !TryStrToFloat(GridHA->Cell(1, ARow), sta1)) {
                ShowMessage("Error - 69");
                return;
            }
            TFParam* calc = OpenParamCalculator(*this, type == ElemText::Clothoid ? 0 : 1);
            // The element length is the difference of its stations: 150 to 210 is handed over as
            // 60.0000.
            calc->edtCL->SetText(Decimals4(sta2 - sta1));
            calc->edtR->SetText(GridHA->Cell(7, ARow));
        } else if (transition && ACol == 10) {
            TFAzim* calc = OpenAzimCalculator(*this);
            calc->edtSN->SetText(GridHA->Cell(2, ARow));
            calc->edtSE->SetText(GridHA->Cell(3, ARow));
            calc->edtEN->SetText(GridHA->Cell(5, ARow));
            calc->edtEE->SetText(GridHA->Cell(6, ARow));
        } else if (ACol == 4 && (type == ElemText::Line || type == ElemText::LineCS || type == ElemText::Circle ||
                                 type == ElemText::CircleCS)) {
            const TCellTable table = TableOf(*GridHA);
            const bool line = type == ElemText::Line || type == ElemText::LineCS;
            // The end station follows from the start station and the points: the straight distance
            // for a line, the arc over the chord for a circle.
            const std::optional<double> end = line ? LineEndStation(table, ARow) : ArcEndStation(table, ARow);
            if (!end) {
                MessageBox("잘못된 입력입니다.", "주의", WarnFlags);
                return;
            }
            GridHA->SetCell(4, ARow, Decimals4(*end));
        }
        // Unlike the copy on editing column 4, this one overwrites a start that is already filled.
        if (ACol == 1 && ARow > 1) CopyEndOfRowAbove(*GridHA, ARow);
    } catch (...) {
        ShowMessage("Error - 69");
    }
}

void TF1::cbArcGrid2Click(TObject*)
{
    try {
        // Only the display changes; clearing the check box does not remove the list Road already
        // holds.
        ShowConcentricInput(*this, cbArcGrid2->Checked());
    } catch (...) {
        ShowMessage("Error - 161");
    }
}

// Road keeps its elements; only the cells are emptied.
void TF1::AdvGlowButton4Click(TObject*) { GridHA->ClearRows(1, GridHA->RowCount() - 1); }

void TF1::AdvGlowButton17Click(TObject*)
{
    ArcGrid2->ClearRows(1, ArcGrid2->RowCount() - 1);
    // Reset to a number, because RefArcOf refuses a start station that does not convert.
    edIPArcSSta2->SetText("0");
}
