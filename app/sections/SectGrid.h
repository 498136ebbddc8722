// The section outline grids as text: one grid (an outline, display-line or
// bottom-line half) read into its piece list and written back, the checks of a
// half, and the editing rules of the grids. Plain C++; the main window's grids
// are copied into a TSectTable and back by the GUI layer.
//
// Notation (as in the model): section x to the right looking ahead, y up, metres;
// piece azimuths in radians clockwise from +y. Grid angles are measured from
// straight up toward the outside of the half: clockwise on the right half
// (azimuth = angle), counter-clockwise on the left half (azimuth = 2 pi - angle),
// so on both halves the end angle exceeds the start angle by the interior angle.
// They are decimal degrees or packed D.MMSS as the angle unit says.
//
// Grid layout (row 0 the header, pieces from row 1):
//   column  0 row number  1 kind "직선"/"호"  2 radius  3 interior angle
//           4 X1 (arc: centre x)  5 Y1 (arc: centre y)  6 X2  7 Y2
//           8 start angle  9 end angle
#ifndef SECTIONS_SECT_GRID_H
#define SECTIONS_SECT_GRID_H

#include "TSeg.h"

#include <array>
#include <string>
#include <vector>

inline constexpr int SectGridCols = 10;
// The rows a grid has when the page is made, and keeps when pieces are shown in it.
inline constexpr int SectGridStartRows = 12;
enum : int {
    scNo = 0,
    scKind = 1,
    scRadius = 2,
    scAngle = 3,
    scX1 = 4,
    scY1 = 5,
    scX2 = 6,
    scY2 = 7,
    scStart = 8,
    scEnd = 9,
};
inline constexpr const char *KindLineText = "직선";
inline constexpr const char *KindArcText = "호";

// Angle unit of the grids: the item index of the radio group rgDMS.
enum TAngleUnit : int { auDEG = 0, auDMS = 1 };

// The cells of one grid: Rows[r][c], row 0 the header. Reads outside give "".
struct TSectTable {
    std::vector<std::array<std::string, SectGridCols>> Rows;

    explicit TSectTable(int rows = 2) : Rows(rows < 0 ? 0 : rows) {}
    int RowCount() const { return static_cast<int>(Rows.size()); }
    void SetRowCount(int rows) { Rows.resize(rows < 0 ? 0 : rows); }
    void AddRow() { Rows.emplace_back(); }
    std::string Cell(int col, int row) const;
    // Grows the table to hold the row.
    void SetCell(int col, int row, const std::string &text);
};

// A cell is filled when its text sorts after one blank, empty when before it.
bool CellFilled(const TSectTable &t, int col, int row);
bool CellEmpty(const TSectTable &t, int col, int row);

// A grid angle in the unit given <-> radians (the half's mirroring is the readers' business).
// A packed D.MMSS angle comes rounded to what the grid's six decimals hold, so that a cell
// never shows 60 seconds.
double GridAngleToRad(double angle, TAngleUnit unit);
double RadToGridAngle(double rad, TAngleUnit unit);

// Empties `list` and rebuilds it from the rows, stopping at the first row whose
// kind is neither "직선" nor "호", at an arc row with neither both angles nor
// an interior angle, or at a row whose piece is not finite (numbers so far out
// that its length overflows), or at an empty number cell (a row not finished yet, or filled in
// part). A number cell that holds no number throws EConvertError; `list` then keeps the pieces of
// the rows above.
void ReadSectRows(const TSectTable &t, int side, TAngleUnit unit, TSegList &list);
// Blanks rows 1 and below (columns 1 on), cuts the table to 2 rows, then writes
// piece k into row k + 1 and adds a row after each: one empty row stays below.
void ShowSectRows(TSectTable &t, int side, TAngleUnit unit, const TSegList &list);
// The row at which ReadSectRows stops on the half and in the unit given, when
// it or a row below it holds more than a kind (a row lacking its kind or an
// arc's angles, a row whose piece is not finite, or an empty row with pieces
// typed below it): the pieces from it down would be left out unseen. 0 when
// there is no such row. A kind alone tells nothing: its list shows its first
// item once opened.
int SectRowToName(const TSectTable &t, int side, TAngleUnit unit);

// The 180-degree check of the arcs: false when an arc row of the leading run of
// arc rows spans more than 180 degrees. A number cell that holds no number
// throws EConvertError.
bool CheckArcAngles(const TSectTable &t, TAngleUnit unit);
// A negative interior angle in degrees brought into [0, 360) by whole turns (a
// remainder, so that any finite value ends); others are left as they are.
double NormalizeDegrees(double deg);

// True when each piece starts within 0.1 m of where the one before it ends.
bool CheckSegContinuity(const TSegList &list);
// Sum of the pieces' lengths; 0 for an empty list.
double SumSegLength(const TSegList &list);

// ---- editing rules of the grids ----

// May the cell be edited? Lines lock radius, interior and the two angles; arcs
// lock X2, Y2 and, while an interior angle is typed, the two angles.
bool SectCellEditable(const TSectTable &t, int col, int row);
// A new line starts where the line above ends: on column 4 of a line row below a
// line row, with X1 and Y1 empty, they take X2 and Y2 of the row above. True
// when the cells were filled.
bool PrefillLineStart(TSectTable &t, int col, int row);
// Double click on column 4 of a line row (row 2 or below) whose four coordinates
// are empty: a horizontal line from the end of `above` (the piece of the row
// above as last read) to the axis. True when the row was written.
bool JoinLineToAxis(TSectTable &t, int row, const TSeg &above);
// Double click on column 3 of an arc row with both angles and no interior angle:
// the interior angle (end - start, not brought into 0..360) replaces the two
// angles. True when the row was written; a difference beyond the double range
// writes nothing.
bool AnglesToInterior(TSectTable &t, int row, TAngleUnit unit);
// An interior angle accepted on row 2 or below empties the row's two angles.
// True when they were emptied.
bool InteriorTyped(TSectTable &t, int col, int row, const std::string &text);

// ---- default bottom lines ----

// What AddDefaultBottomRows did on each half.
struct TDefaultBottom {
    bool Crossed = false;      // the chord between the two lower ends meets the axis
    bool LeftPresent = false;  // the left line was there already
    bool RightPresent = false; // the right line was there already (only asked when crossed)
};
// One straight line on each half, from the lower end of that half's outline
// (the end of its last piece) to where the chord between the two ends crosses
// the axis, written into the first row with an empty kind (a row is added when
// there is none, before anything else is checked). A line already in the table
// (X1..Y2 within 0.0001) is not written again.
TDefaultBottom AddDefaultBottomRows(TSectTable &left, TSectTable &right, const TSeg &lastLeft,
                                    const TSeg &lastRight);

#endif
