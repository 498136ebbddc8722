// The section-per-station grid as text.
#include "SectStations.h"

#include "Format.h"
#include "TextCodec.h"

#include <cmath>
#include <utility>

namespace {

// Converts between a three-column text grid and the station table, and rewrites the grid when its
// input mode changes. Row 0 holds the heads and data starts at row 1. The heads are state: they
// tell whether column 1 holds an end or a length, and whether a shaft runs bottom-up or top-down.
// CompleteRows limits what is read or converted, and the RowToName functions give the row to
// complain about, or 0.
std::string F3(double v) { return FormatFloat("0.000", v); }

void ClearData(TSelTable &grid)
{
    for (std::size_t r = 1; r < grid.Rows.size(); ++r) grid.Rows[r] = {};
}

} // namespace

std::string TSelTable::Cell(int col, int row) const
{
    if (row < 0 || row >= RowCount() || col < 0 || col > 2) return {};
    return Rows[row][col];
}

void TSelTable::SetCell(int col, int row, const std::string &text)
{
    if (row < 0 || col < 0 || col > 2) return;
    if (row >= RowCount()) Rows.resize(row + 1);
    Rows[row][col] = text;
}

// Counts the unbroken run from row 1: with rows 1, 2 and 4 full and row 3 lacking a name, the
// result is 2.
int TSelTable::CompleteRows() const
{
    int n = 0;
    for (int r = 1; r < RowCount(); ++r) {
        for (int c = 0; c < 3; ++c)
            if (SortsBelowOneBlank(Rows[r][c])) return n;
        ++n;
    }
    return n;
}

// Returns the first incomplete row, not the one where text was found: with rows 1 and 2 full, 3
// blank and 4 begun, it gives 3. A row with only a section name does not count as begun.
int TSelTable::PartialRow() const
{
    const int end = CompleteRows() + 1;
    for (int r = end; r < RowCount(); ++r)
        if (SortsAboveOneBlank(Cell(0, r)) || SortsAboveOneBlank(Cell(1, r))) return end;
    return 0;
}

int SelRowToName(const TSelTable &grid, bool shaft, bool distanceInput)
{
    const int n = shaft ? 0 : grid.CompleteRows();
    for (int r = 1; r <= n; ++r) {
        double start = 0, second = 0;
        if (!TryStrToFloat(grid.Cell(0, r), start) || !TryStrToFloat(grid.Cell(1, r), second)) break;
        const double end = distanceInput ? start + second : second;
        // Two finite cells can still overflow when added, as 1e308 + 1e308 does. The difference is
        // tested too, since a switch to lengths would write it.
        if (!std::isfinite(end) || !std::isfinite(end - start)) return r;
    }
    return grid.PartialRow();
}

// `out` is emptied first and filled row by row, so after an exception it may hold only the rows
// before the failing one.
void ReadSelTable(const TSelTable &grid, bool shaft, bool distanceInput, TSel &out)
{
    out.Clear();
    const int n = grid.CompleteRows();
    const auto add = [&out](double from, double to, const std::string &name) {
        if (!std::isfinite(to)) throw EConvertError("interval end beyond the double range");
        if (!out.Add(from, to, name, {})) throw EConvertError("section name");
    };
    if (!shaft || grid.Cell(0, 0) == BottomHead) {
        for (int r = 1; r <= n; ++r) {
            const double start = StrToFloat(grid.Cell(0, r));
            double end = StrToFloat(grid.Cell(1, r));
            if (!shaft && distanceInput) end += start;
            add(start, end, grid.Cell(2, r));
        }
        return;
    }
    // Top-down: the table runs from the bottom up, the lower height first.
    for (int r = n; r >= 1; --r) add(StrToFloat(grid.Cell(1, r)), StrToFloat(grid.Cell(0, r)), grid.Cell(2, r));
}

void ShowSelTable(TSelTable &grid, const TSel &table, bool shaft, bool distanceInput)
{
    if (grid.Rows.empty()) grid.Rows.resize(1);
    // Keeps the heads and one data row; the loop below adds a row after each one filled, so the
    // grid ends with one blank row for input.
    grid.Rows.resize(2);
    ClearData(grid);
    std::vector<std::array<std::string, 3>> rows;
    for (const auto &row : table.Rows) {
        const std::string start = F3(row->StaFrom), end = F3(row->StaTo);
        if (!shaft) {
            // The length of the texts shown, so that start + length reads back as the end shown.
            const std::string second = distanceInput ? F3(LenientFloat(end) - LenientFloat(start)) : end;
            rows.push_back({start, second, row->SectName});
        } else if (grid.Cell(0, 0) == BottomHead) {
            rows.push_back({start, end, row->SectName});
        } else {
            // Inserting at the front puts the highest interval on top, the order ReadSelTable
            // undoes by reading from the last row up.
            rows.insert(rows.begin(), {end, start, row->SectName});
        }
    }
    for (std::size_t k = 0; k < rows.size(); ++k) {
        grid.Rows[k + 1] = rows[k];
        grid.Rows.emplace_back();
    }
}

int DistanceSwitchRowToName(const TSelTable &grid, bool distanceInput)
{
    const std::string head = grid.Cell(1, 0);
    // A switch the header does not agree with rewrites nothing.
    if (distanceInput ? head != EndStaHead : head != LengthHead) return 0;
    // The rows are in the mode the switch leaves.
    return SelRowToName(grid, false, !distanceInput);
}

// This switch moves the heights as text without converting them, so an incomplete row is the only
// obstacle.
int TopDownSwitchRowToName(const TSelTable &grid) { return grid.PartialRow(); }

bool SwitchDistanceInput(TSelTable &grid, bool distanceInput)
{
    const std::string head = grid.Cell(1, 0);
    if (distanceInput ? head != EndStaHead : head != LengthHead) return false;
    // Checked before any cell changes: rows past the complete ones are not converted and would
    // stay in the old mode under the new head.
    if (DistanceSwitchRowToName(grid, distanceInput) > 0) return false;
    const int n = grid.CompleteRows();
    for (int r = 1; r <= n; ++r) {
        double start = 0, second = 0;
        if (!TryStrToFloat(grid.Cell(0, r), start) || !TryStrToFloat(grid.Cell(1, r), second)) continue;
        // Start 100 and end 120 become length 20.000, and switching back gives 120.000.
        grid.SetCell(1, r, F3(distanceInput ? second - start : start + second));
    }
    grid.SetCell(1, 0, distanceInput ? LengthHead : EndStaHead);
    return true;
}

bool SwitchTopDownInput(TSelTable &grid, bool topDown)
{
    const int n = grid.CompleteRows();
    if (n == 0 || TopDownSwitchRowToName(grid) > 0) return false;
    // Copied before ClearData blanks the rows; n is at least 1 here, so row 1 exists.
    std::vector<std::array<std::string, 3>> kept(grid.Rows.begin() + 1, grid.Rows.begin() + 1 + n);
    ClearData(grid);
    const std::string head = grid.Cell(1, 0);
    // True when the heads show the opposite direction. Otherwise the rows go back as they were,
    // and the result is still true.
    const bool turn = topDown ? head == TopHead : head == BottomHead;
    if (turn) {
        grid.SetCell(0, 0, topDown ? TopHead : BottomHead);
        grid.SetCell(1, 0, topDown ? BottomHead : TopHead);
        // Reverses the rows and swaps their heights: (0, 30), (30, 50) becomes (50, 30), (30, 0).
        for (int k = 0; k < n; ++k) {
            const auto &row = kept[static_cast<std::size_t>(n - 1 - k)];
            grid.SetCell(0, k + 1, row[1]);
            grid.SetCell(1, k + 1, row[0]);
            grid.SetCell(2, k + 1, row[2]);
        }
    } else {
        for (int k = 0; k < n; ++k) grid.Rows[static_cast<std::size_t>(k + 1)] = kept[static_cast<std::size_t>(k)];
    }
    return true;
}

bool PrefillSelStart(TSelTable &grid, int col, int row, bool shaft, bool distanceInput)
{
    // Row 1 has no row before it to continue from.
    if (row < 2 || col != 1 || !SortsAboveOneBlank(grid.Cell(1, row - 1))) return false;
    if (!shaft && distanceInput) {
        // In length mode the previous end must be computed: start 100 and length 20 give 120.000.
        // In the other modes column 1 already holds it and is copied as typed.
        const double start = LenientFloat(grid.Cell(0, row - 1)) + LenientFloat(grid.Cell(1, row - 1));
        if (!std::isfinite(start)) return false;
        grid.SetCell(0, row, F3(start));
    } else
        grid.SetCell(0, row, grid.Cell(1, row - 1));
    return true;
}
