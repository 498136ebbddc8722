/*
 * Turns numbers and fixed text fields into little-endian bytes and back, and moves whole files
 * between disk and memory. The writer gathers its output in one growing vector; the reader walks a
 * span it does not own, and the two share the byte-order helpers. The reader's failure flag is
 * never cleared here, so a caller may read a run of fields and test once at the end. Saving goes
 * through a temporary that is renamed over the target, or straight into the target when no
 * temporary can be made.
 */
#include "BinaryIO.h"

#include "TextCodec.h"

#include <bit>
#include <cerrno>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>
#include <utility>

namespace {

// The helpers below either copy a value as it is or reverse it whole, so a mixed byte order must
// not compile.
static_assert(std::endian::native == std::endian::little || std::endian::native == std::endian::big);

// Bytes of a value in file order (little-endian).
template <typename T> void ToLittle(T v, std::uint8_t *out)
{
    // 0x01020304 must come out as 04 03 02 01 on either kind of machine; the swap below runs only
    // on a big-endian one.
    std::memcpy(out, &v, sizeof v);
    if constexpr (std::endian::native == std::endian::big)
        for (std::size_t i = 0; i < sizeof v / 2; ++i)
            std::swap(out[i], out[sizeof v - 1 - i]);
}

template <typename T> T FromLittle(const std::uint8_t *in)
{
    // Works on a copy, because the input is const and may lie at an address not aligned for T.
    std::uint8_t b[sizeof(T)];
    std::memcpy(b, in, sizeof b);
    if constexpr (std::endian::native == std::endian::big)
        for (std::size_t i = 0; i < sizeof b / 2; ++i)
            std::swap(b[i], b[sizeof b - 1 - i]);
    T v;
    std::memcpy(&v, b, sizeof v);
    return v;
}

bool WriteAll(int fd, const std::uint8_t *p, std::size_t n)
{
    while (n > 0) {
        // A write may take fewer bytes than asked, so the loop moves on by what was taken. An
        // interruption before the first byte is simply tried again.
        ssize_t w = ::write(fd, p, n);
        if (w < 0) {
            if (errno == EINTR)
                continue;
            return false;
        }
        p += w;
        n -= static_cast<std::size_t>(w);
    }
    return true;
}

template <typename Container> bool LoadInto(const std::string &path, Container &out)
{
    int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC);
    if (fd < 0)
        return false;
    struct stat st {};
    // A folder can be opened for reading too, and a device may have no end, so only regular files
    // go on.
    if (::fstat(fd, &st) != 0 || !S_ISREG(st.st_mode)) {
        ::close(fd);
        return false;
    }
    // Filled apart from `out`, which is swapped in only once the end of the file was reached: a
    // failed load leaves the caller's data as it was.
    Container data;
    char buf[65536];
    for (;;) {
        ssize_t r = ::read(fd, buf, sizeof buf);
        if (r < 0) {
            if (errno == EINTR)
                continue;
            ::close(fd);
            return false;
        }
        if (r == 0)
            break;
        data.insert(data.end(), buf, buf + r);
    }
    ::close(fd);
    out.swap(data);
    return true;
}

bool SaveBytes(const std::string &given, const std::uint8_t *p, std::size_t n)
{
    // A link is written through, not replaced by a plain file.
    std::string path = given;
    // Null for a file that does not exist yet; the given path then stands. The string belongs to
    // the caller and must be freed.
    if (char *real = ::realpath(given.c_str(), nullptr)) {
        path = real;
        std::free(real);
    }
    // A temporary beside the target, renamed over it once complete.
    std::string tmp = path + ".XXXXXX";
    // Writes the name it chose over the six X in `tmp`, so the rename and the unlink below use the
    // real name. Same folder means same file system, which rename needs.
    int fd = ::mkstemp(tmp.data());
    if (fd < 0) {
        // The folder may forbid new files while the file itself is writable.
        fd = ::open(path.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0666);
        if (fd < 0)
            return false;
        bool ok = WriteAll(fd, p, n);
        return (::close(fd) == 0) && ok;
    }
    // mkstemp makes the file private; give it the mode an ordinary new file gets.
    mode_t mask = ::umask(0);
    ::umask(mask);
    ::fchmod(fd, 0666 & ~mask);
    bool ok = WriteAll(fd, p, n);
    // Close comes first in the expression so that it runs even after a failed write; some file
    // systems report a write error only here.
    ok = (::close(fd) == 0) && ok;
    // The old content stays in place until this step; any failure before it, or of the rename
    // itself, falls through to removing the temporary.
    if (ok && ::rename(tmp.c_str(), path.c_str()) == 0)
        return true;
    ::unlink(tmp.c_str());
    return false;
}

} // namespace

void BinaryWriter::Put(const void *p, std::size_t n)
{
    const auto *b = static_cast<const std::uint8_t *>(p);
    data_.insert(data_.end(), b, b + n);
}

// Each generated method writes exactly sizeof(Type) bytes, so the type in the list below fixes the
// width in the file.
#define GX_WRITE_LE(Name, Type)                                                                          \
    void BinaryWriter::Name(Type v)                                                                      \
    {                                                                                                    \
        std::uint8_t b[sizeof(Type)];                                                                    \
        ToLittle(v, b);                                                                                  \
        Put(b, sizeof b);                                                                                \
    }
GX_WRITE_LE(I32, std::int32_t)
GX_WRITE_LE(U32, std::uint32_t)
GX_WRITE_LE(I16, std::int16_t)
GX_WRITE_LE(U16, std::uint16_t)
GX_WRITE_LE(U8, std::uint8_t)
#undef GX_WRITE_LE

void BinaryWriter::F64(double v)
{
    // Only ever goes from true to false. The value is written all the same, so the layout holds
    // and the caller decides by Finite().
    finite_ = finite_ && std::isfinite(v);
    std::uint8_t b[sizeof v];
    ToLittle(v, b);
    Put(b, sizeof b);
}

void BinaryWriter::F32(float v)
{
    finite_ = finite_ && std::isfinite(v);
    std::uint8_t b[sizeof v];
    ToLittle(v, b);
    Put(b, sizeof b);
}

void BinaryWriter::Text(std::string_view utf8, std::size_t size)
{
    // Kept as an index, since resize may move the buffer; the pointer is taken afterwards.
    std::size_t at = data_.size();
    data_.resize(at + size);
    WriteFixedField(utf8, reinterpret_cast<char *>(data_.data() + at), size);
}

void BinaryWriter::Bytes(std::span<const std::uint8_t> bytes) { Put(bytes.data(), bytes.size()); }

void BinaryWriter::Zeros(std::size_t count) { data_.resize(data_.size() + count, 0); }

bool BinaryReader::Take(void *p, std::size_t n)
{
    // Compared with what remains rather than by adding to the position, so a huge `n` cannot wrap
    // round and pass.
    if (failed_ || n > Remaining()) {
        failed_ = true;
        return false;
    }
    // An empty span may hold a null pointer, which memcpy does not accept even for zero bytes.
    if (n > 0)
        std::memcpy(p, data_.data() + pos_, n);
    pos_ += n;
    return true;
}

#define GX_READ_LE(Name, Type)                                                                           \
    bool BinaryReader::Name(Type &v)                                                                     \
    {                                                                                                    \
        std::uint8_t b[sizeof(Type)];                                                                    \
        if (!Take(b, sizeof b))                                                                          \
            return false;                                                                                \
        v = FromLittle<Type>(b);                                                                         \
        return true;                                                                                     \
    }
GX_READ_LE(I32, std::int32_t)
GX_READ_LE(U32, std::uint32_t)
GX_READ_LE(I16, std::int16_t)
GX_READ_LE(U16, std::uint16_t)
GX_READ_LE(U8, std::uint8_t)
#undef GX_READ_LE

namespace {

template <typename T> bool TakeFinite(bool &failed, const std::uint8_t *b, T &v)
{
    // The bytes are already consumed here, but `v` keeps its old value when the number is refused.
    const T x = FromLittle<T>(b);
    if (!std::isfinite(x)) {
        failed = true;
        return false;
    }
    v = x;
    return true;
}

} // namespace

bool BinaryReader::F64(double &v)
{
    std::uint8_t b[sizeof v];
    return Take(b, sizeof b) && TakeFinite(failed_, b, v);
}

bool BinaryReader::F32(float &v)
{
    std::uint8_t b[sizeof v];
    return Take(b, sizeof b) && TakeFinite(failed_, b, v);
}

bool BinaryReader::Text(std::string &utf8, std::size_t size)
{
    if (failed_ || size > Remaining()) {
        failed_ = true;
        return false;
    }
    // The position moves by the whole field, however short its text: a 20-byte field holding "AB"
    // still advances 20.
    utf8 = ReadFixedField(reinterpret_cast<const char *>(data_.data() + pos_), size);
    pos_ += size;
    return true;
}

bool BinaryReader::Bytes(std::span<std::uint8_t> out) { return Take(out.data(), out.size()); }

bool BinaryReader::Skip(std::size_t count)
{
    if (failed_ || count > Remaining()) {
        failed_ = true;
        return false;
    }
    pos_ += count;
    return true;
}

bool BinaryReader::Seek(std::size_t pos)
{
    // The end itself is a valid position and leaves nothing to read. A reader that has failed
    // cannot be revived by seeking back.
    if (failed_ || pos > data_.size()) {
        failed_ = true;
        return false;
    }
    pos_ = pos;
    return true;
}

bool LoadFile(const std::string &path, std::vector<std::uint8_t> &data) { return LoadInto(path, data); }

bool LoadTextFile(const std::string &path, std::string &text) { return LoadInto(path, text); }

bool SaveFile(const std::string &path, std::span<const std::uint8_t> data)
{
    return SaveBytes(path, data.data(), data.size());
}

bool SaveTextFile(const std::string &path, std::string_view text)
{
    return SaveBytes(path, reinterpret_cast<const std::uint8_t *>(text.data()), text.size());
}

bool AppendFile(const std::string &path, std::span<const std::uint8_t> data)
{
    // O_APPEND puts each write at the current end of the file. No temporary is involved, so bytes
    // written before a failure stay.
    int fd = ::open(path.c_str(), O_WRONLY | O_CREAT | O_APPEND | O_CLOEXEC, 0666);
    if (fd < 0)
        return false;
    bool ok = WriteAll(fd, data.data(), data.size());
    return (::close(fd) == 0) && ok;
}
