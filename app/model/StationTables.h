// Station tables: which section applies where (TSel), the offsets of the section origin from the
// alignment (TOff) and the superelevation (TSuperElev). Rows stay in input order; lookups walk them.
#ifndef MODEL_STATION_TABLES_H
#define MODEL_STATION_TABLES_H

#include <cstddef>
#include <memory>
#include <string>
#include <vector>

class BinaryWriter;
class BinaryReader;

// One interval of the section-per-station table; 528 bytes on file (two 256-byte CP949 fields).
struct TSelSeg {
    double StaFrom = 0.0;
    double StaTo = 0.0;
    std::string SectName; // "변화구간" for a transition zone
    std::string DxfName;  // DXF drawing of the section, empty when none
};

// Offset of the section origin at a station; 32 bytes on file.
struct TOffSeg {
    double Sta = 0.0;
    double HOff = 0.0;    // horizontal, + right [m]
    double VOff = 0.0;    // vertical [m]
    double VOffPct = 0.0; // vertical offset as percent of the horizontal one
};

// Superelevation at a station; 40 bytes on file.
struct TCantSeg {
    double Sta = 0.0;
    double LeftWidth = 0.0, RightWidth = 0.0;  // [m]
    double LeftSlope = 0.0, RightSlope = 0.0;  // [%]
};

inline constexpr std::size_t TSelSegSize = 528;
inline constexpr std::size_t TOffSegSize = 32;
inline constexpr std::size_t TCantSegSize = 40;

// The record readers leave the output untouched when they fail: a short record, a reader that has
// already failed, or (ReadTSelSeg) a name the files cannot give back unchanged, which is refused
// with the message naming its character (a section name also for its length, see
// SectNameStoredMaxBytes).
void WriteTSelSeg(BinaryWriter &w, const TSelSeg &row);
bool ReadTSelSeg(BinaryReader &r, TSelSeg &row);
void WriteTOffSeg(BinaryWriter &w, const TOffSeg &row);
bool ReadTOffSeg(BinaryReader &r, TOffSeg &row);
void WriteTCantSeg(BinaryWriter &w, const TCantSeg &row);
bool ReadTCantSeg(BinaryReader &r, TCantSeg &row);

// A text as a fixed CP949 field of `size` bytes would give it back (cut at a character boundary).
std::string FitFixedField(const std::string &utf8, std::size_t size);
// Reads a name field of `size` bytes: the text up to its NUL. A field that a writer filled without
// one gives what a written field holds of it (size - 1 bytes, whole characters), so that a section
// and the rows naming it, read from such fields alike, name each other and are written back whole.
// False, with `utf8` untouched, when fewer than `size` bytes are left.
bool ReadNameField(BinaryReader &r, std::string &utf8, std::size_t size);

class TSel {
public:
    int Count = 0;
    std::vector<std::unique_ptr<TSelSeg>> Rows;

    void Clear();
    // Names longer than their fields are cut as the file would cut them, so memory and file agree.
    // A name holding a character the files cannot hold is refused (the message names it): false,
    // nothing added.
    bool Add(double from, double to, const std::string &name, const std::string &dxf);
    bool AddRow(const TSelSeg &row);
    // Row index holding the station, or -1. next: at a boundary, the interval that begins there.
    int GetSectAtSta(double sta, std::string &name, std::string &dxf, bool next) const;
    int FindStartByName(double sta, const std::string &name, double &from) const;
    int FindEndByName(double sta, const std::string &name, double &to) const;
};

class TOff {
public:
    // The offset grid puts a row of 0 a millimetre before its first typed row when that row has an
    // offset; a zero row this close before the next one is taken for that row (the stored doubles
    // may come out a little either side of the millimetre).
    static constexpr double AutoZeroRowGap = 0.0015;
    int Count = 0;
    int PctInput = 0; // 1 when vertical offsets were entered as percent; lookups ignore it
    std::vector<std::unique_ptr<TOffSeg>> Rows;

    void Clear();
    void Add(double sta, double hOff, double vOff, double vOffPct);
    void AddRow(const TOffSeg &row);
    // Offsets interpolated linearly by station. last: of several rows at one station, the last.
    int GetOffAtSta(double sta, double &hOff, double &vOff, bool last) const;
    // The offsets of a point at `sta` that belongs to a target at `targetSta` (second: the target
    // is the section after a step at its own station). A point keeps the offsets of its own station,
    // but never those across a step between it and its target: past one it takes the offsets at the
    // step on its target's side. The offsets are 0 outside the table, so a first or last row that
    // is not 0 is a step too. With sta == targetSta: the target's own offsets. 1, or 0 with both
    // offsets 0 where they come from outside the table.
    int GetOffForTarget(double sta, double targetSta, bool second, double &hOff, double &vOff) const;
    // Whether the offsets step at the station: its rows leave them other than they reach it (an
    // end of the table whose row is not 0 is a step; two equal rows are none).
    bool StepAt(double sta) const;
    // Whether the table's first row stands at the station, is not 0 and begins a step there.
    bool BeginsWithStepAt(double sta) const;

private:
    // The row the table begins with: past the grid's automatic row of 0 before the first typed one.
    std::size_t FirstRow() const;
};

class TSuperElev {
public:
    int Count = 0;
    std::vector<std::unique_ptr<TCantSeg>> Rows;

    void Clear();
    void Add(double sta, double leftWidth, double rightWidth, double leftSlope, double rightSlope);
    void AddRow(const TCantSeg &row);
    // Widths step (those of the row that ends the interval), slopes interpolate. Note the output
    // order: left width, left slope, right width, right slope.
    int GetCantAtSta(double sta, double &leftWidth, double &leftSlope, double &rightWidth,
                     double &rightSlope) const;
};

#endif
