// The section-of-station file (.sel): which section, and which section
// drawing, applies in which station interval (in a vertical shaft: height
// interval). Text, CR LF, CP949, stations with 4 decimals:
//
//   Shaftwise section of station data file
//   <start of the first row>
//   <end>,<section>            one line per row; a row starts where the one before ends
//   End
//   DXF
//   <start of the first row>
//   <end>,<section>,<drawing>  one line per row
//   End
#ifndef SECTIONS_SECT_STA_FILE_H
#define SECTIONS_SECT_STA_FILE_H

#include "StationTables.h"

#include <string>
#include <string_view>

inline constexpr const char *NotSectStaFileMessage = "단면 선택 파일이 아닙니다.";

// The file text (CP949 bytes) of the table; "" for an empty table or one with a
// station that is no finite number.
std::string SectStaFileText(const TSel &table);
// Reads file text into `table` (emptied first, then filled). 1 read; 0 when the
// text is no section-of-station file (`message` says so), a station is no finite
// number ("1e400", "inf", "nan"; no message) or a row could not be taken (its
// name has a character the table cannot hold; the table's message seam says
// which).
int ReadSectStaText(std::string_view bytes, TSel &table, std::string &message);

// The program's section-per-station table written to `path`; 1 written, 0 for
// an empty table or one with a station that is no finite number (no file is
// made) or when the file could not be written whole.
int WriteSectStaFile(const std::string &path);
// The file read into the program's table, which is replaced only when the
// whole file was read; the refusal goes through the model's message seam
// (caption "주의"). 1 read, 0 not.
int ReadSectStaFile(const std::string &path);

#endif
