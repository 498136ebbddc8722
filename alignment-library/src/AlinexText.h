// Alinex (internal): numbers in the alignment text files, always in the C locale.
//
// The files are CP949 text, but alignment records hold only ASCII keywords and numbers, and the
// concentric lines are copied byte for byte: the library reads and writes bytes as they are and
// needs no code page. Numbers never go through the stream's or the process's locale.
#ifndef ALINEX_TEXT_H
#define ALINEX_TEXT_H

#include <iosfwd>

namespace Alinex {

// Fixed notation with `decimals` decimals, "-" only for a value that is negative after rounding.
void PutNumber(std::ostream &os, double v, int decimals);
void PutInteger(std::ostream &os, long long v);
// Skips white space (line breaks included) and reads one number; false (stream failed) when none,
// when it lies beyond the double range or is an older runtime's mark ("1.#INF", "1.#IND").
bool GetNumber(std::istream &is, double &v);

// Writes the values of one record: separators, decimals, line breaks inside the record.
class RecordWriter {
public:
    RecordWriter(std::ostream &os, int precision);
    void Keyword(const char *name);
    void Fix(double v);             // with the writer's decimals
    void Fix(double v, int decimals);
    void Azimuth(double radians);   // packed D.MMSS with six decimals
    void Int(int v);
    void NewLine();

private:
    void Separate();
    std::ostream &os_;
    int precision_;
    bool first_ = true;
};

// Reads the values of one record: one separator character between two values.
class RecordReader {
public:
    explicit RecordReader(std::istream &is);
    double Next();
    int NextInt();
    double NextAzimuth();           // packed D.MMSS to radians
    // The optional last value of a line: read when a "," follows, otherwise the stream is put back.
    bool Optional(double &v);
    // Skips one character (the line break ending a value line); the next value has no separator.
    void SkipLineBreak();

private:
    std::istream &is_;
    bool first_ = true;
};

} // namespace Alinex

#endif
