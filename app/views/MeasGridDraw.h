// Measured points of the measured-point grids in the plan, profile and section
// views, with over-break and under-break colours, the line joining them split
// where it crosses the design outline, foot lines and labels; a DXF copy for
// the section view's DXF save; blast points; numbered point chains.
//
// Grid rows are read from row 1 down to the first row whose column 3 or 4 is
// empty; an empty row (columns 1 to 4) is passed over, and the line joining
// the points breaks there.  Cells are read leniently (leading number, 0 when
// none).  A row with a break amount below 0 is an under-break row (colour of
// btnMigul, name or layer "DG_M"); every other row, 0 included, is an
// over-break row (btnYeogul, "DG_Y").  A row whose outline piece (column 19) is negative has no foot
// point yet: no foot line is drawn for it.  A main-grid row whose break is not its distance from
// the outline of the grid's section as registered now (the section registered again since the
// point was reduced) is drawn in black by its row number, without a foot line, its joins black and
// whole ("DG_Y").  Coordinates per view as in SurveyDraw.h.
#ifndef VIEWS_MEAS_GRID_DRAW_H
#define VIEWS_MEAS_GRID_DRAW_H

#include "Colors.h"
#include "Records.h"
#include "TSeg.h"
#include "ViewContext.h"

#include <string>
#include <vector>

// One row of a measured-point grid as the drawings read it.
struct TGridPoint {
    int Row = 0;            // grid row, from 1
    double Break = 0.0;     // column 1: signed break amount, < 0 under-break
    double X = 0.0;         // column 3: section x
    double Y = 0.0;         // column 25: section y
    double N = 0.0, E = 0.0, Z = 0.0;  // columns 10, 11, 12
    double Sta = 0.0;       // column 13
    double Pos = 0.0;       // column 20: position along the outline
    double FootX = 0.0, FootY = 0.0;  // columns 21, 22
    bool HasFoot = true;    // column 19, the outline piece of the foot, is not negative
};
std::vector<TGridPoint> ReadMeasuredGrid(const TStringGrid *grid);
// Whether the line joins `cur` to the point read before it: their rows are
// next to each other.
bool JoinedRows(const TGridPoint *prev, const TGridPoint &cur);

// How the segment from a previous row to the current one is drawn: pieces of
// (from, to, under-break colour); the crossing X with the outline is asked
// only when the breaks change sign.
struct TBreakPiece {
    double x1, y1, x2, y2;
    bool under;
};
std::vector<TBreakPiece> SplitBreakSegment(const TGridPoint &prev, const TGridPoint &cur);

// The main grid's points drawn anew, painted at once.
void DrawDataGrid(const TViewContext &ctx);
// The same marks, but only where they differ from those drawn before is
// repainted, on the next paint (a drag moves one row: its mark, foot line,
// label and the joins on either side).
void RedrawDataGridChanges(const TViewContext &ctx);
// Where the section view marks the main grid's points, they are drawn there again beside an outline
// a page draws over them (`left`, `right`: the section page's outline being edited; none when both
// are empty): a point keeps its break only where the break holds against that outline as well as
// against its own section as registered now, and is otherwise drawn as a point whose section was
// registered again. Nothing where the view marks none of them.
void RedrawDataGridBeside(const TViewContext &ctx, const TSegList &left, const TSegList &right);
void DrawDataGrid2nd(const TViewContext &ctx);
// Whether the section view marks the points of DataGrid, each where DrawDataGrid marks it, and no
// other measured point (none for an empty grid).
bool SectionViewShowsDataGrid(const TViewContext &ctx);
void DrawDataGridDXF(const TViewContext &ctx);
void DrawBlastPoints(const TViewContext &ctx);
void DrawPointChain(const TViewContext &ctx, const std::vector<TTunPnt> &points, TColor colour,
                    const std::string &name);

#endif
