// The section-per-station grid as text and the table it stands for. The grid
// GridSel has three columns: the start (or, in a vertical shaft, a height),
// the end (or the length, or the other height) and the section; row 0 holds
// the headers, and the headers carry the input mode:
//
//   general or slope project   "시작 스테이션"  "종료 스테이션"   end input
//                              "시작 스테이션"  "거리"            distance input
//   vertical shaft             "상단 높이"      "하단 높이"       top-down input
//                              "하단 높이"      "상단 높이"       bottom-up input
//
// The table (TSel) keeps its intervals in grid order; in a vertical shaft from
// the bottom up, the lower height as start. Stations, heights and lengths are
// written with three decimals.
#ifndef SECTIONS_SECT_STATIONS_H
#define SECTIONS_SECT_STATIONS_H

#include "StationTables.h"

#include <array>
#include <string>
#include <vector>

inline constexpr const char *StartStaHead = "시작 스테이션";
inline constexpr const char *EndStaHead = "종료 스테이션";
inline constexpr const char *LengthHead = "거리";
inline constexpr const char *TopHead = "상단 높이";
inline constexpr const char *BottomHead = "하단 높이";
inline constexpr const char *SectHead = "단면";

// The cells of GridSel, row 0 the headers. Reads outside give "".
struct TSelTable {
    std::vector<std::array<std::string, 3>> Rows;

    std::string Cell(int col, int row) const;
    // Grows the table to hold the row.
    void SetCell(int col, int row, const std::string &text);
    int RowCount() const { return static_cast<int>(Rows.size()); }
    // Rows from row 1 on up to the first with an empty cell in columns 0 to 2.
    int CompleteRows() const;
    // The row after them when it, or any row below it, holds a start or an
    // end (or length), else 0: a row typed in part, or an empty row with rows
    // typed below it, would end the table and drop them unseen. A section
    // alone tells nothing: the section list shows its first name once opened.
    int PartialRow() const;
};

// Builds the table the grid stands for into `out` (emptied first). Every cell
// of a complete row must hold a number in columns 0 and 1, and an end read
// from a start and a length must be finite (EConvertError otherwise, naming
// nothing: the caller reports it; `out` may then hold the rows read before).
// The drawing names are left empty.
void ReadSelTable(const TSelTable &grid, bool shaft, bool distanceInput, TSel &out);
// The row the apply names instead of reading the grid, 0 when there is none:
// outside a vertical shaft the first complete row whose interval has an end or
// a length beyond the double range (a start plus a length, or an end minus a
// start, that overflows: either input mode shows the other), else the
// PartialRow. Rows from one whose cells are no numbers on are left to the
// reading, which fails there.
int SelRowToName(const TSelTable &grid, bool shaft, bool distanceInput);
// Writes the table into rows 1 and below of the grid (row 0 stays), one empty
// row after the last.
void ShowSelTable(TSelTable &grid, const TSel &table, bool shaft, bool distanceInput);

// The switches rewrite the rows the apply takes, and a row the apply would
// name (SelRowToName: one typed in part, an empty row with rows typed below
// it, or an interval beyond the double range) ends what they can read or
// write: they refuse instead, naming that row, and neither the grid nor the
// input mode changes. The row a switch names, 0 when
// it may go ahead.
int DistanceSwitchRowToName(const TSelTable &grid, bool distanceInput);
int TopDownSwitchRowToName(const TSelTable &grid);
// Distance input switched on or off: column 1 of the complete rows becomes the
// length or the end station, and its header says which. Only when the header
// agrees with the switch's previous state; a row whose cells are no numbers is
// left as it is. True when anything changed; false, the grid untouched, when
// the switch names a row.
bool SwitchDistanceInput(TSelTable &grid, bool distanceInput);
// Top-down input of a vertical shaft switched on or off: the complete rows are
// written back in reverse order with the two heights exchanged and the headers
// follow, when the headers show the other order. True when anything changed;
// false, the grid untouched, when the switch names a row.
bool SwitchTopDownInput(TSelTable &grid, bool topDown);
// The start of a row taken from the row above when the user starts to edit its
// column 1 (rows 2 and below): with distance input the start plus the length
// above, else the text of column 1 above. True when the cell was written; a
// sum beyond the double range writes nothing.
bool PrefillSelStart(TSelTable &grid, int col, int row, bool shaft, bool distanceInput);

#endif
