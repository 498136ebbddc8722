// The intersection-point files: the IPT2 file (the IP grid as typed), the
// clothoid, cubic-parabola and subway reports written from the computed IP
// lists and read back into the grid, and the VIP list read into VGrid.
//
// File texts are the files' bytes: CP949, lines ended by CR LF (readers also
// take LF), numbers in the C locale. Grids are cell texts in UTF-8. Readers
// take lines whole; a line longer than MaxIPFileLine bytes fails the reader.
// A reader that fails leaves its grid and start station as they were.
#ifndef ALIGNMENT_IPFILES_H
#define ALIGNMENT_IPFILES_H

#include "CellTable.h"
#include "IPRecords.h"

#include <string>
#include <string_view>
#include <vector>

inline constexpr std::size_t MaxIPFileLine = 65536;

// The rows of the IP grid a file carries: from row 1 while N and E are filled,
// up to an "EP" row; the rows the IP check takes. Their number.
int IPRowsTaken(const TCellTable& grid);

// The IPT2 file of the grid for IP type `type` (0 clothoid, 1 cubic parabola,
// 2 subway). False (no text) with fewer than two rows, when a row without both
// coordinates ends them before an "EP" row with IPs typed below it (they would
// be left out unseen), or when a written cell holds a "," (it would shift the
// fields read back). An unnamed row is written
// under the name it is read back with: "BP" first, "EP" last, "IP<row>" between.
bool IPT2Text(const TCellTable& grid, int type, const std::string& startSta, std::string& out);

// Fills `grid` (rows appended as needed; cells beyond its columns dropped) and
// `startSta` from an IPT2 file. 1, or 0 after a message ("IP 파일이 아닙니다!!";
// for a number that is not finite, the IP count, the start station or a cell,
// "IP 파일 형태가 틀립니다." and "<line> 번째 줄: <what> \"<number as written>\" 값이
// 숫자가 아닙니다.", what being "IP 수", "시점 스테이션" or the IP's name and the
// grid column) or without one (no IP lines, a short line or file).
int ReadIPT2Text(std::string_view text, TCellTable& grid, std::string& startSta, const TNotify& notify);

// The three reports. The subway report starts with the line "Subway". None ("") when a number to
// be written is not finite: no text stands for it.
std::string ClothoidIPReportText(const std::vector<tagIP>& list);
std::string CubicIPReportText(const std::vector<tagIP>& list);
std::string SubwayIPReportText(const std::vector<tagIPSub>& list);

// A report back into the grid laid out for its type. The clothoid and cubic
// readers hand an IPT2 file over to ReadIPT2Text. 1, or 0 (after a message
// for a report of another kind).
int ReadClothoidIPReportText(std::string_view text, TCellTable& grid, std::string& startSta, const TNotify& notify);
int ReadCubicIPReportText(std::string_view text, TCellTable& grid, std::string& startSta, const TNotify& notify);
int ReadSubwayIPReportText(std::string_view text, TCellTable& grid, std::string& startSta, const TNotify& notify);

// The VIP list into VGrid: `grid` becomes its data rows (names 1, 2, ...,
// station, elevation, curve length) with one empty row at the end, keeping its
// column count. 1, or 0 for a data line without station or elevation.
int ReadVIPListText(std::string_view text, TCellTable& grid);

#endif
