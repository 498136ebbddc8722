// The vertical alignment as typed: the VIP list (VGrid) and the table of
// grade lines and vertical curves (LGrid), and the table shown back from the
// alignment.
//
//   s station (m), z elevation (m), grades in percent (rise per 100 m)
//
// VGrid columns: 0 VIP name, 1 station, 2 elevation, 3 length of the
// symmetric parabolic curve centred on the VIP (blank: none).
// LGrid columns: 0 kind "직선"/"곡선", 1 start station, 2 start elevation,
// 3 end station, 4 end elevation, 5 start grade (a grade line's grade), 6 end
// grade (curves only).
#ifndef ALIGNMENT_PROFILEROWS_H
#define ALIGNMENT_PROFILEROWS_H

#include "CellTable.h"

class TRoad;

namespace VertText {
inline constexpr const char* Line = "직선";
inline constexpr const char* Curve = "곡선";
}  // namespace VertText

// How building a profile from a grid ended.
struct TProfileResult {
    // NotFinite: a number of the row, or one the element derives from it (a
    // grade, a curve end and its elevation, a curve's grade difference), is
    // beyond the double range, so that its elevations would be -inf or NaN.
    // Overlap: the stations run back or overlap (VGrid: a VIP below the one
    // before, a negative curve length, curves that overlap; LGrid: an element
    // the road takes ending before it starts, or starting 0.001 or more before
    // the one it took above ends; Text then names the row and the stations).
    enum TKind { Done, Overlap, BadNumber, SameStation, NotFinite };
    TKind Kind = Done;
    int Row = 0;         // the grid row at fault
    std::string Text;    // Overlap: the warning to show
    // Done: the row that ended the reading with some of its cells filled, or
    // (LGrid) empty with a row typed below it; 0 when none did. The rows above
    // it are built, for the caller to refuse.
    int PartialRow = 0;
};

// Adds to `road` (normally a fresh one) the vertical elements of VGrid's rows
// up to the first row without a station or an elevation; rows with no text
// are passed over. Elements the road
// refuses (shorter than 0.001, or starting where another starts) stay out, as
// between two curves that touch. Anything but Done leaves `road` partly
// built: the caller keeps its previous profile then.
TProfileResult ProfileFromVIPRows(const TCellTable& grid, TRoad& road);

// The same from LGrid's rows up to the first row without a kind; numbers are
// read as their leading number (0 when none), and one beyond the double range
// ("1e400", "inf", "nan") is NotFinite. A grade line with equal stations has
// no grade: SameStation. A row without a kind is partly filled
// when its end or grade cells, or those of a row below it, hold text: start
// cells are copied in from the row above when a kind is edited, so they tell
// nothing.
TProfileResult ProfileFromVertRows(const TCellTable& grid, TRoad& road);

// LGrid's rows for the road's vertical elements (header row empty, one empty
// row at the end); no rows (RowCount 0) without vertical elements.
TCellTable VertGridRows(const TRoad& road);

// The grade of a grade-line row of LGrid from its four cells ("0.00"), or ""
// when it cannot be computed.
std::string GradeOfRow(const TCellTable& grid, int row);

#endif
