// Alinex: number text of the alignment files (C locale, fixed notation, "," between values).
#include "AlinexText.h"

#include "AlinexMath.h"

#include <charconv>
#include <cmath>
#include <cstring>
#include <istream>
#include <ostream>
#include <string>

namespace Alinex {

namespace {
bool IsBlank(int c) { return c == ' ' || c == '\t' || c == '\n' || c == '\r' || c == '\v' || c == '\f'; }
bool IsDigit(int c) { return c >= '0' && c <= '9'; }
constexpr double kDegToRad = 0.017453292519943295;
} // namespace

void PutNumber(std::ostream &os, double v, int decimals)
{
    // No text of a number stands for one that is not finite: the record fails instead.
    if (!std::isfinite(v)) {
        os.setstate(std::ios::failbit);
        return;
    }
    char buf[400];
    auto r = std::to_chars(buf, buf + sizeof buf, v, std::chars_format::fixed, decimals);
    if (r.ec != std::errc()) {
        os << '0';
        return;
    }
    // A value that rounds to zero is written without its sign.
    if (buf[0] == '-' && std::strspn(buf + 1, "0.") == static_cast<size_t>(r.ptr - buf - 1))
        os.write(buf + 1, r.ptr - buf - 1);
    else
        os.write(buf, r.ptr - buf);
}

void PutInteger(std::ostream &os, long long v)
{
    char buf[32];
    auto r = std::to_chars(buf, buf + sizeof buf, v);
    os.write(buf, r.ptr - buf);
}

bool GetNumber(std::istream &is, double &v)
{
    int c = is.peek();
    while (c != EOF && IsBlank(c)) {
        is.get();
        c = is.peek();
    }
    std::string text;
    auto take = [&]() {
        text.push_back(static_cast<char>(is.get()));
        c = is.peek();
    };
    if (c == '+' || c == '-')
        take();
    bool digits = false;
    while (c != EOF && IsDigit(c)) {
        take();
        digits = true;
    }
    if (c == '.') {
        take();
        // "1.#INF", "1.#IND", "1.#QNAN": an older runtime's marks for a value that is not finite,
        // no number (read as the digits before the mark they gave 1).
        if (c == '#') {
            is.setstate(std::ios::failbit);
            return false;
        }
        while (c != EOF && IsDigit(c)) {
            take();
            digits = true;
        }
    }
    if (digits && (c == 'e' || c == 'E')) {
        take();
        if (c == '+' || c == '-')
            take();
        bool expDigits = false;
        while (c != EOF && IsDigit(c)) {
            take();
            expDigits = true;
        }
        if (!expDigits)
            digits = false;
    }
    if (!digits) {
        is.setstate(std::ios::failbit);
        return false;
    }
    const char *first = text.c_str();
    if (*first == '+')
        ++first;
    const char *last = text.c_str() + text.size();
    auto r = std::from_chars(first, last, v);
    if (r.ec != std::errc() || r.ptr != last) {
        is.setstate(std::ios::failbit);
        return false;
    }
    if (is.eof()) // peeking at the end of the file set eof; the number itself was read
        is.clear(is.rdstate() & ~std::ios::failbit);
    return true;
}

RecordWriter::RecordWriter(std::ostream &os, int precision) : os_(os), precision_(precision)
{
    os_.setf(std::ios::fixed, std::ios::floatfield);
    os_.setf(std::ios::right, std::ios::adjustfield);
    os_.precision(precision);
}

void RecordWriter::Keyword(const char *name)
{
    os_ << name;
    NewLine();
}

void RecordWriter::Separate()
{
    if (!first_)
        os_.put(',');
    first_ = false;
}

void RecordWriter::Fix(double v) { Fix(v, precision_); }

void RecordWriter::Fix(double v, int decimals)
{
    Separate();
    PutNumber(os_, v, decimals);
}

void RecordWriter::Azimuth(double radians) { Fix(RadToPackedDms(radians), 6); }

void RecordWriter::Int(int v)
{
    Separate();
    PutInteger(os_, v);
}

void RecordWriter::NewLine()
{
    os_ << "\r\n";
    first_ = true;
}

RecordReader::RecordReader(std::istream &is) : is_(is) {}

double RecordReader::Next()
{
    if (!first_) {
        int c = is_.get();
        while (c != EOF && IsBlank(c))
            c = is_.get();
        if (c == EOF) {
            is_.setstate(std::ios::failbit);
            return 0.0;
        }
    }
    first_ = false;
    double v = 0.0;
    if (!is_ || !GetNumber(is_, v))
        return 0.0;
    return v;
}

int RecordReader::NextInt()
{
    const double v = Next();
    if (!(v > -2147483648.0 && v < 2147483648.0)) {
        is_.setstate(std::ios::failbit);
        return 0;
    }
    return static_cast<int>(v);
}

double RecordReader::NextAzimuth() { return PackedDmsToDeg(Next()) * kDegToRad; }

bool RecordReader::Optional(double &v)
{
    if (is_.fail() || is_.bad())
        return false;
    is_.clear(); // a number that ended the file left eof set, which would fail tellg
    const auto pos = is_.tellg();
    int c = is_.get();
    while (c != EOF && IsBlank(c))
        c = is_.get();
    if (c == ',') {
        double x = 0.0;
        if (GetNumber(is_, x)) {
            v = x;
            return true;
        }
        return false; // a separator promises a value: a missing one is a damaged record
    }
    is_.clear();
    is_.seekg(pos);
    return false;
}

void RecordReader::SkipLineBreak()
{
    if (is_)
        is_.get();
    first_ = true;
}

} // namespace Alinex
