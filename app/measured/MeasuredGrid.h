// The main window's measured-point grids: rows read and written as TTunPnt,
// the list of registered measured-section files, and the mouse editing of
// points in the section view.
#ifndef MEASURED_MEASURED_GRID_H
#define MEASURED_MEASURED_GRID_H

#include "DataGridRows.h"
#include "MeasCheck.h"
#include "MeasTarget.h"
#include "Records.h"
#include "Reduction.h"
#include "SectSelect.h"

#include <cstdint>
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
// The design as it is now (the shaft's centre as its boxes give it), as one number.
std::uint64_t DesignNow(const TF1 &f1);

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
// row. A grid that held no point takes `target` as its points'. Failure: "Error - 93".
void AddTunPntToGrid(TF1 &f1, bool second, const TTunPnt &p, const TGridTarget &target = {});
// Empties every cell below the header of DataGrid2nd (second) or DataGrid and
// leaves two rows. Failure: "Error - 94".
void ClearDataGrid(TF1 &f1, bool second);

// ---- the areas of DataGrid's points (lblRF, lblRC, lblCADRF, lblCADRC) ----
// The labels now show what 단면적 made of the grid's points as they stand: from here on, any change
// of those points (an edit, a row put in or deleted, 재계산, a reading registered, the grid filled or
// emptied) puts every label back to "0". Their order alone changes no area.
void AreasShownOfGridPoints(TF1 &f1);
// The areas shown go back to "0" where the design has changed since they were computed (their
// section registered again, a table applied): they are no longer the areas of these points.
void AreasFollowDesign(TF1 &f1);

// ---- the target of a grid's points ----
// The target the points of DataGrid (DataGrid2nd with `second`) belong to: the one set when they
// came into the grid; unset while it holds no point. Points that came in without one (none of the
// program's commands leaves them so) are taken as of the first section of their station.
TGridTarget GridTarget(TF1 &f1, bool second);
// Points come into the grid for `target`, the second section of its station with `secondSide`.
void SetGridTarget(TF1 &f1, bool second, const TSel2Meas &target, bool secondSide);
// "스테이션 90.000, 굴착, 단면 A" (", 이중 단면" after a second section's; heights in a shaft).
std::string GridTargetText(const TGridTarget &t, bool shaft);
// Whether points of `incoming` may join the grid: it holds none, or points of that same target.
// Otherwise the message naming the grid's target and the incoming one (as `what`), ending in
// `refused`, is shown, and the result is false.
bool GridTakesTarget(TF1 &f1, bool second, const TGridTarget &incoming, const std::string &what,
                     const std::string &refused);
// The section of the grid's points as registered now (the zone built at their station) into
// `lists`. False, with a message naming it and ending in `refused`, when the grid holds no point or
// that section is no longer registered (or has no outline in their layer).
bool GridTargetLists(TF1 &f1, bool second, const std::string &refused, TDesignLists &lists);

// The measuring target of a measured section of `layer` at a station (a height in a vertical shaft),
// as the measuring pages build it: the second section's with `second`; a shaft's without the
// offsets and elevations of an alignment. A MakeSel2Meas code.
int MakeMeasuringTarget(const TF1 &f1, int layer, double sta, bool second, TSel2Meas &target);

// The target the points of DataGrid (DataGrid2nd with `second`) are written with: their own
// (GridTarget), whatever the program's target is now; the program's while the grid has none and no
// target was ever set. False, with a message ending in `refused`, for points of more than one
// station or layer, naming two of them, for a section no longer registered, and for points that
// no longer lie on their section as registered now (SectionChangedText).
bool GridPointsTarget(TF1 &f1, bool second, const std::string &refused, TSel2Meas &target);

// Whether the points measured for the target's station and layer were reduced against its section
// as registered now: "" when each of them that was reduced keeps its break distance, to 0.001,
// against the target's outline (also when none was reduced or none is of that place); otherwise, the
// section having changed since, the message naming their place and the section and the way out
// (재계산 on 측정 데이터), followed by `refused`.
std::string SectionChangedText(const std::vector<TTunPnt> &pnts, const TSel2Meas &target, bool shaft,
                               const std::string &settingsPath, const std::string &refused);

// ---- registered measured-section files (GridRegSta: station, layer text,
// section name, path) ----
// Lists `path` with the station, layer and section of CurSel2Meas2nd (second)
// or CurSel2Meas, in the first row whose station is empty (a row added when
// none is). Failure: "Error - 99".
void AddRegSta(TF1 &f1, const std::string &path, bool second);
// The same with the target the file was written with.
void AddRegSta(TF1 &f1, const std::string &path, const TSel2Meas &target);
// Takes the rows naming `path` out of the list while no file stands there (a write that failed
// where an earlier one had listed it).
void UnlistMissingRegSta(TF1 &f1, const std::string &path);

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
