// Text codec: the program works in UTF-8, every file of the system holds
// code page 949 (CP949). Readers and writers convert here and nowhere else.
//
// Damaged or foreign input never stops a conversion:
//   UTF-8 -> CP949: a character with no CP949 form becomes "?"; a byte that is
//                   not part of a well-formed UTF-8 sequence becomes "?" (one
//                   "?" per bad byte).
//   CP949 -> UTF-8: a byte that does not start a valid CP949 character becomes
//                   U+FFFD; the byte after it is read afresh, so an ASCII
//                   character following a stray lead byte survives.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

std::string Utf8ToCp949(std::string_view utf8);
std::string Cp949ToUtf8(std::string_view cp949);

// Writes `utf8` as CP949 into a fixed field of `size` bytes: at most size - 1
// text bytes, cut before a character that would not fit whole, then a NUL and
// zeros up to the end. A size of 0 writes nothing.
void WriteFixedField(std::string_view utf8, char *field, std::size_t size);
// The same field as `size` bytes.
std::string MakeFixedField(std::string_view utf8, std::size_t size);
// Reads a fixed CP949 field: the text up to the first NUL, never beyond `size`.
std::string ReadFixedField(const char *field, std::size_t size);

// Length of the longest prefix of the CP949 text `cp949` that ends on a
// character boundary and has at most `maxBytes` bytes.
std::size_t Cp949CutLength(std::string_view cp949, std::size_t maxBytes);

// True when `text` is well-formed UTF-8 (no overlong forms, no surrogates).
bool IsValidUtf8(std::string_view text);
// Length of the longest prefix of the UTF-8 text that ends on a character
// boundary and has at most `maxBytes` bytes; malformed bytes count as single
// characters.
std::size_t Utf8CutLength(std::string_view utf8, std::size_t maxBytes);

// Plain byte order: bytes as unsigned values, a prefix before the longer text.
// Answers < 0, 0 or > 0.
int CompareBytes(std::string_view a, std::string_view b);

// Section names (UTF-8 in memory) sort by their CP949 bytes as unsigned values,
// shorter prefix first, case-sensitive, without locale. The one comparator of
// the program.
int CompareSectNames(std::string_view a, std::string_view b);
inline bool SectNameLess(std::string_view a, std::string_view b) { return CompareSectNames(a, b) < 0; }

// ASCII-only case folding and comparison, as the class library's SameText,
// UpperCase and LowerCase: other bytes (Korean text) stay as they are.
bool SameText(std::string_view a, std::string_view b);
std::string UpperCase(std::string_view text);
std::string LowerCase(std::string_view text);
// Blanks and control characters (bytes up to 0x20) cut from both ends / one end.
std::string Trim(std::string_view text);
std::string TrimLeft(std::string_view text);
std::string TrimRight(std::string_view text);

// "Empty" tests of grid cells and names: byte comparison with one or two
// blanks. A text of exactly one blank is neither below nor above one blank.
// UTF-8 and CP949 agree here (every non-ASCII byte is above the blank).
bool SortsBelowOneBlank(std::string_view text);
bool SortsAboveOneBlank(std::string_view text);
bool SortsBelowTwoBlanks(std::string_view text);
bool SortsAboveTwoBlanks(std::string_view text);
