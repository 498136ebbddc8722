#include "TextCodec.h"

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <iconv.h>
#include <stdexcept>

namespace {

// One conversion descriptor per direction and thread, opened on first use;
// iconv_open is far too slow to call per comparison of section names.
class Converter {
public:
    Converter(const char *to, const char *from) : cd_(iconv_open(to, from))
    {
        if (cd_ == reinterpret_cast<iconv_t>(-1))
            throw std::runtime_error(std::string("text codec: iconv cannot convert ") + from + " to " + to);
    }
    ~Converter() { iconv_close(cd_); }
    Converter(const Converter &) = delete;
    Converter &operator=(const Converter &) = delete;

    // Converts as much as possible; returns the errno of the stop (0 when all
    // input was taken). `in`/`inLeft` are advanced past what was converted.
    int Run(const char *&in, std::size_t &inLeft, std::string &out)
    {
        char buf[1024];
        while (inLeft > 0) {
            char *dst = buf;
            std::size_t dstLeft = sizeof buf;
            char *src = const_cast<char *>(in);
            std::size_t rc = iconv(cd_, &src, &inLeft, &dst, &dstLeft);
            int err = (rc == static_cast<std::size_t>(-1)) ? errno : 0;
            in = src;
            out.append(buf, static_cast<std::size_t>(dst - buf));
            if (err == E2BIG)
                continue;
            if (err != 0)
                return err;
        }
        return 0;
    }
    void Reset() { iconv(cd_, nullptr, nullptr, nullptr, nullptr); }

private:
    iconv_t cd_;
};

Converter &ToCp949()
{
    thread_local Converter c("CP949", "UTF-8");
    return c;
}

Converter &ToUtf8()
{
    thread_local Converter c("UTF-8", "CP949");
    return c;
}

// Length of the well-formed UTF-8 sequence at the start of `s` (no overlong
// forms, no surrogates, nothing above U+10FFFF), 0 when there is none.
std::size_t Utf8SequenceLength(std::string_view s)
{
    if (s.empty())
        return 0;
    auto b = [&](std::size_t i) { return static_cast<unsigned char>(s[i]); };
    unsigned char c = b(0);
    if (c < 0x80)
        return 1;
    std::size_t len;
    unsigned char lo = 0x80, hi = 0xBF;
    if (c >= 0xC2 && c <= 0xDF) {
        len = 2;
    } else if (c >= 0xE0 && c <= 0xEF) {
        len = 3;
        if (c == 0xE0) lo = 0xA0;
        if (c == 0xED) hi = 0x9F;
    } else if (c >= 0xF0 && c <= 0xF4) {
        len = 4;
        if (c == 0xF0) lo = 0x90;
        if (c == 0xF4) hi = 0x8F;
    } else {
        return 0;
    }
    if (s.size() < len)
        return 0;
    if (b(1) < lo || b(1) > hi)
        return 0;
    for (std::size_t i = 2; i < len; ++i)
        if (b(i) < 0x80 || b(i) > 0xBF)
            return 0;
    return len;
}

} // namespace

std::string Utf8ToCp949(std::string_view utf8)
{
    Converter &cv = ToCp949();
    cv.Reset();
    std::string out;
    out.reserve(utf8.size());
    const char *in = utf8.data();
    std::size_t left = utf8.size();
    while (left > 0) {
        if (cv.Run(in, left, out) == 0)
            break;
        // Stopped at an unconvertible or malformed character: a whole
        // well-formed character without a CP949 form is one "?", a bad byte
        // is one "?".
        std::size_t n = Utf8SequenceLength(std::string_view(in, left));
        if (n == 0)
            n = 1;
        out.push_back('?');
        in += n;
        left -= n;
        cv.Reset();
    }
    return out;
}

std::string Cp949ToUtf8(std::string_view cp949)
{
    Converter &cv = ToUtf8();
    cv.Reset();
    std::string out;
    out.reserve(cp949.size() + cp949.size() / 2);
    const char *in = cp949.data();
    std::size_t left = cp949.size();
    if (cv.Run(in, left, out) == 0)
        return out;
    // Damaged text: the C library may have consumed a refused character whole
    // (it takes both bytes of A2 E8 before refusing them), so where it stopped
    // says nothing reliable. Go again character by character, where the code
    // page's own structure gives each character's length, and ask the library
    // about one character at a time.
    out.clear();
    std::size_t pos = 0;
    while (pos < cp949.size()) {
        const unsigned char c = static_cast<unsigned char>(cp949[pos]);
        if (c < 0x80) {
            out.push_back(static_cast<char>(c));
            ++pos;
            continue;
        }
        if (c >= 0x81 && c <= 0xFE && pos + 1 < cp949.size()) {
            const unsigned char t = static_cast<unsigned char>(cp949[pos + 1]);
            if (t >= 0x41 && t <= 0xFE) {
                const char *p = cp949.data() + pos;
                std::size_t n = 2;
                std::string one;
                cv.Reset();
                if (cv.Run(p, n, one) == 0 && n == 0 && !one.empty())
                    out += one;
                else
                    out.append("\xEF\xBF\xBD");
                // A pair that names no character is one replacement; a trail
                // byte that is an ASCII character is read again as itself.
                pos += (t < 0x80 && one.empty()) ? 1 : 2;
                continue;
            }
        }
        // A byte that opens no character: it alone is lost.
        out.append("\xEF\xBF\xBD");
        ++pos;
    }
    cv.Reset();
    return out;
}

std::string FirstCharWithoutCp949(std::string_view utf8)
{
    if (Cp949ToUtf8(Utf8ToCp949(utf8)) == utf8)
        return {};
    for (std::size_t pos = 0; pos < utf8.size();) {
        std::size_t n = Utf8SequenceLength(utf8.substr(pos));
        if (n == 0)
            return std::string(utf8.substr(pos, 1));
        const std::string_view ch = utf8.substr(pos, n);
        if (n > 1 && Cp949ToUtf8(Utf8ToCp949(ch)) != ch)
            return std::string(ch);
        pos += n;
    }
    return {};
}

std::string Cp949Refusal(std::string_view utf8)
{
    const std::string ch = FirstCharWithoutCp949(utf8);
    if (ch.empty())
        return {};
    char code[16];
    const unsigned char b0 = static_cast<unsigned char>(ch[0]);
    if (ch.size() == 1) {
        std::snprintf(code, sizeof code, "0x%02X", b0);
        return std::string("파일에 쓸 수 없는 바이트가 있습니다: ") + code;
    }
    unsigned cp = ch.size() == 2 ? (b0 & 0x1Fu) : ch.size() == 3 ? (b0 & 0x0Fu) : (b0 & 0x07u);
    for (std::size_t k = 1; k < ch.size(); ++k)
        cp = (cp << 6) | (static_cast<unsigned char>(ch[k]) & 0x3Fu);
    std::snprintf(code, sizeof code, "U+%04X", cp);
    return "파일에 쓸 수 없는 문자가 있습니다: \"" + ch + "\" (" + code + ")";
}

std::size_t Cp949CutLength(std::string_view cp949, std::size_t maxBytes)
{
    std::size_t pos = 0;
    while (pos < cp949.size()) {
        unsigned char c = static_cast<unsigned char>(cp949[pos]);
        // Lead bytes 0x81..0xFE open a double-byte character.
        std::size_t n = (c >= 0x81 && c <= 0xFE && pos + 1 < cp949.size()) ? 2 : 1;
        if (pos + n > maxBytes)
            break;
        pos += n;
    }
    return pos;
}

void WriteFixedField(std::string_view utf8, char *field, std::size_t size)
{
    if (size == 0)
        return;
    std::memset(field, 0, size);
    std::string text = Utf8ToCp949(utf8);
    std::size_t n = Cp949CutLength(text, size - 1);
    // A NUL inside the text would end it early anyway; copying it keeps the
    // field's tail zero as the format wants.
    std::memcpy(field, text.data(), n);
}

std::string MakeFixedField(std::string_view utf8, std::size_t size)
{
    std::string field(size, '\0');
    WriteFixedField(utf8, field.data(), size);
    return field;
}

std::string ReadFixedField(const char *field, std::size_t size)
{
    const void *nul = std::memchr(field, 0, size);
    std::size_t n = nul ? static_cast<std::size_t>(static_cast<const char *>(nul) - field) : size;
    return Cp949ToUtf8(std::string_view(field, n));
}

bool IsValidUtf8(std::string_view text)
{
    std::size_t pos = 0;
    while (pos < text.size()) {
        std::size_t n = Utf8SequenceLength(text.substr(pos));
        if (n == 0)
            return false;
        pos += n;
    }
    return true;
}

std::size_t Utf8CutLength(std::string_view utf8, std::size_t maxBytes)
{
    std::size_t pos = 0;
    while (pos < utf8.size()) {
        std::size_t n = Utf8SequenceLength(utf8.substr(pos));
        if (n == 0)
            n = 1;
        if (pos + n > maxBytes)
            break;
        pos += n;
    }
    return pos;
}

int CompareBytes(std::string_view a, std::string_view b)
{
    std::size_t n = a.size() < b.size() ? a.size() : b.size();
    for (std::size_t i = 0; i < n; ++i) {
        unsigned char x = static_cast<unsigned char>(a[i]);
        unsigned char y = static_cast<unsigned char>(b[i]);
        if (x != y)
            return x < y ? -1 : 1;
    }
    if (a.size() == b.size())
        return 0;
    return a.size() < b.size() ? -1 : 1;
}

int CompareSectNames(std::string_view a, std::string_view b)
{
    return CompareBytes(Utf8ToCp949(a), Utf8ToCp949(b));
}

bool SortsBelowOneBlank(std::string_view text) { return CompareBytes(text, " ") < 0; }
bool SortsAboveOneBlank(std::string_view text) { return CompareBytes(text, " ") > 0; }
bool SortsBelowTwoBlanks(std::string_view text) { return CompareBytes(text, "  ") < 0; }
bool SortsAboveTwoBlanks(std::string_view text) { return CompareBytes(text, "  ") > 0; }

namespace {
char FoldUpper(char c) { return (c >= 'a' && c <= 'z') ? static_cast<char>(c - 32) : c; }
char FoldLower(char c) { return (c >= 'A' && c <= 'Z') ? static_cast<char>(c + 32) : c; }
bool IsTrimmed(char c) { return static_cast<unsigned char>(c) <= 0x20; }
} // namespace

bool SameText(std::string_view a, std::string_view b)
{
    if (a.size() != b.size())
        return false;
    for (std::size_t i = 0; i < a.size(); ++i)
        if (FoldLower(a[i]) != FoldLower(b[i]))
            return false;
    return true;
}

std::string UpperCase(std::string_view text)
{
    std::string out(text);
    for (char &c : out)
        c = FoldUpper(c);
    return out;
}

std::string LowerCase(std::string_view text)
{
    std::string out(text);
    for (char &c : out)
        c = FoldLower(c);
    return out;
}

std::string LowerCaseCp949(std::string_view cp949)
{
    std::string out(cp949);
    for (std::size_t i = 0; i < out.size(); ++i) {
        const unsigned char c = static_cast<unsigned char>(out[i]);
        if (c >= 0x81 && c <= 0xFE)
            ++i; // a lead byte: its trail byte is part of the character
        else
            out[i] = FoldLower(out[i]);
    }
    return out;
}

std::string TrimLeft(std::string_view text)
{
    while (!text.empty() && IsTrimmed(text.front()))
        text.remove_prefix(1);
    return std::string(text);
}

std::string TrimRight(std::string_view text)
{
    while (!text.empty() && IsTrimmed(text.back()))
        text.remove_suffix(1);
    return std::string(text);
}

std::string Trim(std::string_view text) { return TrimLeft(TrimRight(text)); }
