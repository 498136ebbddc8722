// The intersection-point grid as cell texts: its layout per IP type, the
// normalisation of typed cells, the check that runs before every apply and the
// conversion of its rows into IP records.
//
// IP types (the item index of the type box): 0 clothoid/ovoid, 1 cubic
// parabola, 2 subway. Column 0 holds the IP name, 1 N and 2 E in every type.
#ifndef ALIGNMENT_IPGRIDROWS_H
#define ALIGNMENT_IPGRIDROWS_H

#include "CellTable.h"
#include "IPRecords.h"

#include <string>
#include <vector>

enum : int { ipClothoid = 0, ipCubic = 1, ipSubway = 2 };

// Rows of the IP grid, header row included: at most 19 IPs.
inline constexpr int IPGridRows = 20;

// Item texts of the type box, and the column headers of each type (an index
// outside 0..2 gets type 0's).
const std::vector<std::string>& IPTypeItems();
const std::vector<std::string>& IPGridHeaders(int type);

// The text a typed cell keeps: names in upper case (row 1 always "BP"); in a
// radius column ("R", "R2") of rows 2 and below, outside the "EP" row, the
// magnitude of the typed number with four decimals.
std::string NormaliseIPCell(const TCellTable& grid, int col, int row, const std::string& typed);

// The check before a conversion: 1 with the first (BP) and last (EP) rows, or
// -1 after a message (rows -1 unless found). Normalises in place: blank cells
// of the curve columns emptied, radii made positive with four decimals, the
// first row named "BP" and the last "EP". `typeIndex` -1: no type chosen.
// A row from row 2 on without both coordinates is refused when it holds text,
// or when it is empty and rows above the EP row are typed below it.
int CheckIPRows(TCellTable& grid, int typeIndex, int& first, int& last, const TNotify& notify);

// Rows first..last of a type 0 or 1 grid appended to `list`; the number of
// records, or -1 after a message. An interior row whose cells fit no element
// type is refused: it would cut its corner.
int ReadIPRows(const TCellTable& grid, int type, int first, int last, std::vector<tagIP>& list,
               const TNotify& notify);

// Rows first..last of a subway grid appended to `list` with their derived
// curve values and radius signs; the number of records, or -1 after a message
// (records appended before it stay).
int ReadSubwayIPRows(const TCellTable& grid, int first, int last, std::vector<tagIPSub>& list,
                     const TNotify& notify);

#endif
