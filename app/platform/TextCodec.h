// Text codec: the program works in UTF-8, every file of the system holds
// code page 949 (CP949). Readers and writers convert here and nowhere else.
//
// Damaged or foreign input never stops a conversion:
//   UTF-8 -> CP949: a character with no CP949 form becomes "?"; a byte that is
//                   not part of a well-formed UTF-8 sequence becomes "?" (one
//                   "?" per bad byte).
//   CP949 -> UTF-8: a byte that does not start a CP949 character becomes
//                   U+FFFD and the byte after it is read afresh, so an ASCII
//                   character following a stray lead byte survives; a lead
//                   and trail byte pair that names no character (A2 E8)
//                   becomes one U+FFFD, its trail byte read again when it is
//                   an ASCII character. No byte after the text is touched.
//
// Names and other texts that a file must give back as they were are checked
// with FirstCharWithoutCp949 where they are typed or read: a text that would
// change on its way through a file is refused, never written with "?".
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

std::string Utf8ToCp949(std::string_view utf8);
std::string Cp949ToUtf8(std::string_view cp949);

// The first character of a UTF-8 text that a CP949 file cannot hold (one with
// no CP949 form, such as an en dash, or U+FFFD left by a damaged byte), as its
// UTF-8 bytes; a byte that is not well-formed UTF-8 comes back alone. Empty
// when the whole text goes through a file and back unchanged.
std::string FirstCharWithoutCp949(std::string_view utf8);
// The message refusing such a text, naming the character and its code point
// ("파일에 쓸 수 없는 문자가 있습니다: \"–\" (U+2013)"); empty when there is none.
std::string Cp949Refusal(std::string_view utf8);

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
// LowerCase of CP949 bytes: only ASCII letters that are characters of their
// own fold; the trail byte of a double-byte character (often 0x41..0x5A) stays.
std::string LowerCaseCp949(std::string_view cp949);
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
