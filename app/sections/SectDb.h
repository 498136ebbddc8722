// Section database items: one stock outline (a left and a right half, each
// from the axis outward) as a small binary file, little-endian, no padding:
//
//   offset          size       content
//   0               20         "V1.0", NUL, zeros
//   20              4          nL, int32
//   24              104 nL     left pieces (TSeg records)
//   24 + 104 nL     4          nR, int32
//   28 + 104 nL     104 nR     right pieces
//
// Stock items live in the folder SECTDB of the program folder; the item named
// N is the file "N.001" there.
#ifndef SECTIONS_SECT_DB_H
#define SECTIONS_SECT_DB_H

#include "TSeg.h"

#include <cstdint>
#include <string>
#include <vector>

inline constexpr std::size_t SectDbVersionSize = 20;
inline constexpr const char *SectDbVersion = "V1.0";
inline constexpr const char *SectDbFolder = "SECTDB";
inline constexpr const char *SectDbExtension = ".001";

// The 17 stock items, in the order the catalogue shows them.
extern const char *const StockSectItems[17];

// The item's bytes; none (empty) when a piece holds a number that is not finite.
std::vector<std::uint8_t> SectDbBytes(const TSegList &left, const TSegList &right);

enum class TSectDbStatus {
    Read,
    BadVersion,  // the version field is not "V1.0" (in any case)
    Damaged,     // the file ends before the pieces its counts announce, or a piece holds a
                 // number that is not finite
};
inline constexpr const char *NoSectDbMessage = "DB 파일이 없습니다.";
inline constexpr const char *BadVersionMessage = "파일 버젼이 틀립니다.";
inline constexpr const char *DamagedSectDbMessage = "DB 파일이 손상되어 읽을 수 없습니다.";

// Reads an item; the lists are written only when it is Read. A count of 0 or
// below is an empty half.
TSectDbStatus ReadSectDbBytes(const std::vector<std::uint8_t> &bytes, TSegList &left, TSegList &right);

// The path of a stock item in the program folder.
std::string SectDbItemPath(const std::string &programFolder, const std::string &itemName);

// Writes the two halves to `path`; 1 written, 0 when a piece holds a number that
// is not finite or the file could not be written whole (an existing file then
// stays as it was).
int WriteSectDB(const std::string &path, const TSegList &left, const TSegList &right);

#endif
