// The main window's measured-point grids: rows read and written as TTunPnt,
// the list of registered measured-section files, and the mouse editing of
// points in the section view.
#ifndef MEASURED_MEASURED_GRID_H
#define MEASURED_MEASURED_GRID_H

#include "DataGridRows.h"
#include "MeasCheck.h"
#include "Records.h"
#include "Reduction.h"

#include <string>
#include <vector>

class TF1;
class TStringGrid;

// The cells of a row (a missing grid or cell reads as "").
TGridRowTexts GridRowTexts(const TStringGrid *grid, int row);
TTunPnt ReadTunPntRow(const TStringGrid *grid, int row);
// Writes columns 1 to 29 of the row; column 0 keeps its text.
void WriteGridRowTexts(TStringGrid *grid, int row, const TGridRowTexts &texts);

// The reduction mode of the project; in a vertical shaft the centre comes from
// its edits, and false when either holds no number.
bool CurrentReduceMode(const TF1 &f1, TReduceMode &mode);

// ---- the grids as lists of points ----
// Appends the points of DataGrid (DataGrid2nd) to `pnts`: rows from 1 down to
// the first one with an empty column among 1 to 4, each record read from
// columns 5 to 29. Failure: "Error - 91".
void GridToTunPnts(TF1 &f1, std::vector<TTunPnt> &pnts);
void Grid2ndToTunPnts(TF1 &f1, std::vector<TTunPnt> &pnts);
// The row at which those points end when it is empty (columns 1 to 4; the
// blank row of "한줄 삽입") and a point follows below it: a file written from
// the points would leave the points below out. 0 when there is no such row.
int GridGapRow(TF1 &f1, bool second);
// Says so ("N 번째 줄의 데이터를 확인하시오") when DataGrid2nd (second) or
// DataGrid has such a row; true when it said so, and nothing is to be written.
bool NameGridGapRow(TF1 &f1, bool second);
// The points of DataGrid2nd (second) or DataGrid.
std::vector<TTunPnt> GridPoints(TF1 &f1, bool second);
// The same, an empty row passed over (the points below the blank row of "한줄 삽입" taken too);
// a row typed in part still ends them. Failure: "Error - 91".
std::vector<TTunPnt> AllGridPoints(TF1 &f1, bool second);
// Whether the grid holds a point that a save or a clearing of it would take: one of its points,
// or a point below such an empty row.
bool GridHoldsPoints(TF1 &f1, bool second);
// Whether the grid holds points that are in no file as they stand: points registered (or handed
// over from the scan page) since it was last saved, filled from a file or emptied, and points of a
// file added to, changed or removed since (Insert, Enter, a typed value, mouse editing, a row
// deleted or a blank row put in, reversed, sorted, re-reduced): its cells no longer those the file
// was read or written with. Empty rows below the points do not count.
bool GridHoldsPointsInNoFile(TF1 &f1, bool second);
// Registration marks the grid's points in no file (inNoFile); emptying the grid, filling it from a
// file or writing it to one takes its cells as the file's (!inNoFile). A rewrite of its points
// (TunPntsToGrid) leaves the cells to compare with as they were.
void MarkGridPointsInNoFile(TF1 &f1, bool second, bool inNoFile);
// Writes the points into DataGrid from row 1 (the grid cleared first), or with
// `append` from the first row whose column 10 is empty; an empty row always
// follows the last point. Failure: "Error - 92".
void TunPntsToGrid(TF1 &f1, const std::vector<TTunPnt> &pnts, bool append);
// Puts one point into the first row of DataGrid2nd (second) or DataGrid whose
// columns 3 and 4 are empty (a row added when none is), then numbers every
// row. Failure: "Error - 93".
void AddTunPntToGrid(TF1 &f1, bool second, const TTunPnt &p);
// Empties every cell below the header of DataGrid2nd (second) or DataGrid and
// leaves two rows. Failure: "Error - 94".
void ClearDataGrid(TF1 &f1, bool second);

// Whether the points of DataGrid belong to CurSel2Meas (with `second`, those of DataGrid2nd to
// CurSel2Meas2nd; see TargetMismatchText); when they do not, the message naming both and `refused`
// is shown and the result is false.
bool GridPointsBelongToTarget(TF1 &f1, const std::string &refused, bool second = false);

// The measuring target of a measured section of `layer` at a station (a height in a vertical shaft),
// as the measuring pages build it: the second section's with `second`; a shaft's without the
// offsets and elevations of an alignment. A MakeSel2Meas code.
int MakeMeasuringTarget(const TF1 &f1, int layer, double sta, bool second, TSel2Meas &target);

// The target the points of DataGrid (DataGrid2nd with `second`) are written with: the program's
// (CurSel2Meas, CurSel2Meas2nd) while they belong to it, or while none was ever set; once it has
// moved to another station or layer, one built again for the points' own station and layer (the
// main section's, or the second's, whichever outline the points lie on where both begin there).
// False, with a message ending in `refused`, for points of more than one station or layer, naming
// two of them, for a station whose target can no longer be built, saying why, and for points the
// target built again would misname: reduced against another section than the design now gives
// (SectionChangedText).
bool GridPointsTarget(TF1 &f1, bool second, const std::string &refused, TSel2Meas &target);

// Whether the points measured for the target's station and layer were reduced against its section:
// "" when each of them that was reduced keeps its break distance, to 0.001, against the target's
// outline (also when none was reduced or none is of that place); otherwise, the design having
// given the station another section since, the message naming their place and the target's
// section, followed by `refused`.
std::string SectionChangedText(const std::vector<TTunPnt> &pnts, const TSel2Meas &target, bool shaft,
                               const std::string &refused);

// ---- registered measured-section files (GridRegSta: station, layer text,
// section name, path) ----
// Lists `path` with the station, layer and section of CurSel2Meas2nd (second)
// or CurSel2Meas, in the first row whose station is empty (a row added when
// none is). Failure: "Error - 99".
void AddRegSta(TF1 &f1, const std::string &path, bool second);
// The same with the target the file was written with.
void AddRegSta(TF1 &f1, const std::string &path, const TSel2Meas &target);

// The first row of DataGrid whose point (section x and y columns) lies closer
// than 5 pixels to the section point (x, y) on SectionFrame, else -1. Rows are
// read down to the first one whose column 3 or 4 is empty; an empty row
// (columns 1 to 4) is passed over.
int HitTestDataGridPoint(TF1 &f1, double x, double y);
// Puts the point of the picked row (MouseEditRow) at the section point (x, y):
// N, E, Z at the row's own station, reduced against the current section,
// written back as a reduced row, and drawn. Nothing for a row that holds no
// point or a point that cannot be placed or reduced.
void MoveTunPntToMouse(TF1 &f1, double x, double y);

#endif
