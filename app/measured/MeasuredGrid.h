// The main window's measured-point grid: rows read and written as TTunPnt,
// and the mouse editing of points in the section view.
#ifndef MEASURED_MEASURED_GRID_H
#define MEASURED_MEASURED_GRID_H

#include "DataGridRows.h"
#include "Records.h"

class TF1;
class TStringGrid;

// The cells of a row (a missing grid or cell reads as "").
TGridRowTexts GridRowTexts(const TStringGrid *grid, int row);
TTunPnt ReadTunPntRow(const TStringGrid *grid, int row);
// Writes columns 1 to 29 of the row; column 0 keeps its text.
void WriteGridRowTexts(TStringGrid *grid, int row, const TGridRowTexts &texts);

// The first row of DataGrid whose point (section x and y columns) lies closer
// than 5 pixels to the section point (x, y) on SectionFrame, else -1. Rows are
// read down to the first one whose column 3 or 4 is empty.
int HitTestDataGridPoint(TF1 &f1, double x, double y);
// Puts the point of the picked row (MouseEditRow) at the section point (x, y):
// N, E, Z at the row's own station, reduced against the current section,
// written back as a reduced row, and drawn. Nothing for a row that holds no
// point or a point that cannot be placed or reduced.
void MoveTunPntToMouse(TF1 &f1, double x, double y);

#endif
