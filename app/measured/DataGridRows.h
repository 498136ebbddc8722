// The measured-point grids' row form of a TTunPnt: 30 text columns, the
// record read back from columns 5 to 29 alone; columns 1 to 4 are display
// copies (break distance, station difference, section x, height).
#ifndef MEASURED_DATA_GRID_ROWS_H
#define MEASURED_DATA_GRID_ROWS_H

#include "Records.h"

#include <array>
#include <string>

inline constexpr int DataGridColumns = 30;
using TGridRowTexts = std::array<std::string, DataGridColumns>;

// Empty: below a single blank (in practice ""); filled: above it. A cell of
// exactly one blank is neither.
bool CellEmpty(const std::string &text);
bool CellFilled(const std::string &text);

// Lengths, stations and coordinates in 4 decimals, instrument angles in 8.
// Values past 15 integer digits (the no-value) keep every digit, so that they
// read back as the same double.
std::string Fixed4(double value);
std::string Fixed8(double value);

// Columns 1 to 29 of a point as the grid writers write it; column 0 (the row
// number) is left empty. Columns 1 and 2 are empty for a no-value break
// distance or station.
TGridRowTexts TunPntRowTexts(const TTunPnt &p);
// The row of a point just re-reduced from its coordinates: columns 1 and 2 as
// numbers whatever they hold, column 5 the nominal station in the general
// number form, column 6 "1".
TGridRowTexts ReducedTunPntRowTexts(const TTunPnt &p, double nominalSta);
// The record of a row, from columns 5 to 29 read as leading numbers (6, 19
// and 29 as leading integers).
TTunPnt TunPntFromRowTexts(const TGridRowTexts &row);

#endif
