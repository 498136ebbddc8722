// The superelevation table as the grid GridSE shows it.
//
//   stations and widths in metres, slopes in percent
//
// Grid columns: 0 left width, 1 left slope, 2 station, 3 right width, 4 right
// slope. A row is taken when its station and at least one whole side are
// filled; the first row that is not ends the table.
#ifndef ALIGNMENT_SUPERELEVROWS_H
#define ALIGNMENT_SUPERELEVROWS_H

#include "CellTable.h"
#include "StationTables.h"

#include <vector>

// The grid's rows; false with `badRow` (the grid row) when a filled cell of a
// taken row is not a number: the whole grid is read before anything is used.
// `partialRow` is the row that ended the table with some of its cells filled,
// or empty with a row typed below it (0 when nothing was typed from it down,
// or the grid's end did): the rows above it are taken.
bool ReadSuperElevRows(const TCellTable& grid, std::vector<TCantSeg>& out, int& badRow, int& partialRow);

// Grid rows of a table ("0.0000"), header row empty, one empty row at the end.
TCellTable SuperElevGridRows(const std::vector<TCantSeg>& rows);

#endif
