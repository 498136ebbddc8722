// Binary records of the system's files: little-endian, field by field, no
// padding between fields, texts in fixed CP949 fields (see TextCodec.h).
//
// The reader never trusts the file: every read first checks the bytes left and
// a read past the end fails without touching the output and marks the reader
// failed; later reads fail too. Counts taken from a file are to be checked
// against Remaining() before they size anything.
#pragma once

#include <cstddef>
#include <cstdint>
#include <span>
#include <string>
#include <string_view>
#include <vector>

class BinaryWriter {
public:
    void I32(std::int32_t v);
    void U32(std::uint32_t v);
    void I16(std::int16_t v);
    void U16(std::uint16_t v);
    void U8(std::uint8_t v);
    void F64(double v);
    void F32(float v);
    // A fixed text field of `size` bytes (CP949, cut at a character boundary,
    // NUL-terminated, zero-filled).
    void Text(std::string_view utf8, std::size_t size);
    void Bytes(std::span<const std::uint8_t> bytes);
    void Zeros(std::size_t count);

    const std::vector<std::uint8_t> &Data() const { return data_; }
    std::vector<std::uint8_t> &Data() { return data_; }
    std::size_t Size() const { return data_.size(); }
    // False once a double or float that is no finite number was written: the readers take such a
    // value for a damaged file, so a file holding one is not to be saved.
    bool Finite() const { return finite_; }

private:
    void Put(const void *p, std::size_t n);
    std::vector<std::uint8_t> data_;
    bool finite_ = true;
};

class BinaryReader {
public:
    explicit BinaryReader(std::span<const std::uint8_t> data) : data_(data) {}

    bool I32(std::int32_t &v);
    bool U32(std::uint32_t &v);
    bool I16(std::int16_t &v);
    bool U16(std::uint16_t &v);
    bool U8(std::uint8_t &v);
    // A double or float that is no finite number (NaN, an infinity) fails the read as a damaged
    // field does: no file of the system gives one a meaning.
    bool F64(double &v);
    bool F32(float &v);
    // Reads a fixed text field of `size` bytes as UTF-8 (up to its first NUL).
    bool Text(std::string &utf8, std::size_t size);
    bool Bytes(std::span<std::uint8_t> out);
    bool Skip(std::size_t count);
    // Moves to an absolute position; a position beyond the end fails.
    bool Seek(std::size_t pos);

    std::size_t Pos() const { return pos_; }
    std::size_t Remaining() const { return data_.size() - pos_; }
    std::size_t Size() const { return data_.size(); }
    bool AtEnd() const { return pos_ == data_.size(); }
    bool Failed() const { return failed_; }

private:
    bool Take(void *p, std::size_t n);
    std::span<const std::uint8_t> data_;
    std::size_t pos_ = 0;
    bool failed_ = false;
};

// Whole-file helpers. Each answers false when the file could not be opened,
// read or written completely. Saves write a temporary file beside the target
// and rename it over, so a failed save leaves the old file whole.
bool LoadFile(const std::string &path, std::vector<std::uint8_t> &data);
bool SaveFile(const std::string &path, std::span<const std::uint8_t> data);
bool AppendFile(const std::string &path, std::span<const std::uint8_t> data);
bool LoadTextFile(const std::string &path, std::string &text);
bool SaveTextFile(const std::string &path, std::string_view text);
