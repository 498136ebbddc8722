// Private profile (INI) files: the settings file and the exchange descriptor.
//
// The semantics are those the program was written against:
//   - every read has its own default; a missing file, section or key gives it
//     (trailing blanks of the default are dropped);
//   - the result is cut to size - 1 bytes (room for the terminating NUL of a
//     buffer of `size` bytes), never inside a character: at a UTF-8 boundary
//     when the value is UTF-8, else at a CP949 boundary;
//   - section and key names match without regard to ASCII case; the first
//     matching section and the first matching key in it count;
//   - surrounding blanks of the value and then one pair of matching quotes
//     ("..." or '...') are stripped on read;
//   - a write creates the file, the section (appended at the end) and the key
//     (after the last non-blank line of its section) when missing, replaces the
//     line of an existing key in place (keeping the key's spelling), keeps
//     every other line byte for byte, and rewrites the file at once;
//   - an empty value leaves the key with nothing after "=".
//
// The functions work on bytes: the settings file holds UTF-8, the exchange
// descriptor CP949; callers convert where needed.
#pragma once

#include <cstddef>
#include <string>

// Returns the value, at most size - 1 bytes long ("" when size is 0 or 1).
std::string GetPrivateProfileString(const std::string &section, const std::string &key,
                                    const std::string &def, std::size_t size, const std::string &file);

// Buffer form: copies the value and a NUL into `buffer` of `size` bytes and
// returns the number of bytes copied without the NUL.
std::size_t GetPrivateProfileString(const char *section, const char *key, const char *def,
                                    char *buffer, std::size_t size, const char *file);

// False when the file could not be read or written, or when the section, key
// or value cannot be stored in the format (empty section or key, a line
// break, "=" in a key, "]" in a section name); the file is then unchanged.
bool WritePrivateProfileString(const std::string &section, const std::string &key,
                               const std::string &value, const std::string &file);
