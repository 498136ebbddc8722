// The tunnel-axis offset table as the grid GridOffSec shows it and as the
// offset file carries it.
//
//   stations, plan (horizontal) offsets and profile offsets in metres, plan
//   offsets positive to the right; a profile offset may also be given as a
//   percent of the absolute plan offset (the table's percent flag)
//
// Grid columns: 0 station, 1 profile offset (metres or percent), 2 plan offset.
// A table taken from the grid starts with zero offsets: when the first typed
// row has an offset, a zero row is placed 0.001 before it.
#ifndef ALIGNMENT_OFFSETROWS_H
#define ALIGNMENT_OFFSETROWS_H

#include "CellTable.h"
#include "StationTables.h"

#include <string>
#include <string_view>
#include <vector>

// The rows of a table with its percent flag, as plain values.
struct TOffRows {
    int PctInput = 0;
    std::vector<TOffSeg> Rows;
};

// Every row of the grid that holds text, from row 1 down; empty rows are
// passed over. False with `badRow` (the grid row) when a row is filled in part,
// a cell of it is not a number, or the profile offset in the other unit (metres
// from a percent, or a percent from metres) is beyond the double range: the
// whole grid is read before anything is used, so a refused grid changes nothing.
bool ReadOffRows(const TCellTable& grid, bool percent, TOffRows& out, int& badRow);

// The rows GridOffSec has at start, and never fewer: it is filled from many
// places and typed into at length.
inline constexpr int OffGridStartRows = 100;

// Grid rows of a table, header row included (its cells left empty), the
// automatic zero row left out and one empty row at the end; column 1 shows
// percent when `percent`, else metres. Values with three decimals.
TCellTable OffGridRows(const TOffRows& table, bool percent);

// Whether the table's first row is the zero row put before the first typed one.
bool StartsWithZeroRow(const TOffRows& table);

// The offset file of a table; empty for an empty table, and for one holding a
// value that is no finite number (no file is written).
std::string OffFileText(const TOffRows& table);

// The rows of an offset file. Returns 1 with the rows and the file's percent
// flag, or 0 (out untouched) for another header, a data line with fewer than
// three fields, a number that is not finite ("1e400", "inf", "nan", or a
// percent whose metres overflow), a file that ends without its "END" line after
// a final line end, or a line longer than MaxOffLine bytes.
inline constexpr std::size_t MaxOffLine = 65536;
int ReadOffText(std::string_view text, TOffRows& out);

#endif
