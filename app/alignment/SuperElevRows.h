// The superelevation table as the grid GridSE shows it.
//
//   stations and widths in metres, slopes in percent
//
// Grid columns: 0 left width, 1 left slope, 2 station, 3 right width, 4 right
// slope. A row is taken when its station and at least one whole side are
// filled; empty rows are passed over.
#ifndef ALIGNMENT_SUPERELEVROWS_H
#define ALIGNMENT_SUPERELEVROWS_H

#include "CellTable.h"
#include "StationTables.h"

#include <vector>

// Every row of the grid that holds text; false with `badRow` (the grid row)
// when a row lacks its station or a whole side, or a filled cell of it is not
// a number: the whole grid is read before anything is used, so a refused grid
// changes nothing.
bool ReadSuperElevRows(const TCellTable& grid, std::vector<TCantSeg>& out, int& badRow);

// Grid rows of a table ("0.0000"), header row empty, one empty row at the end.
TCellTable SuperElevGridRows(const std::vector<TCantSeg>& rows);

#endif
