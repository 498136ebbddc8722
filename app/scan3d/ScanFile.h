// Scan files: the point-cloud text (.PTS) a scanner delivers and the station-sorted scan file
// (.PN2) the scan page works on.
//
//   sta   station of a point on the alignment (m); ScanNoStation when no element accepts it
//   E, N  easting, northing (m); Z height (m)
//
// PN2: a signed 32-bit count n, then n DSnez records of 32 bytes (little-endian doubles: station,
// N, E, Z), ascending by station, so the unstationed points form the head of the file. Its size is
// 4 + 32 n bytes exactly; a file of any other size is refused.
#ifndef SCAN3D_SCANFILE_H
#define SCAN3D_SCANFILE_H

#include <cstdint>
#include <cstdio>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

class TRoad;

struct DSnez {
    double Sta = 0.0;
    double N = 0.0;
    double E = 0.0;
    double Z = 0.0;
};
inline constexpr std::size_t DSnezBytes = 32;
inline constexpr std::int64_t PN2HeaderBytes = 4;
inline constexpr double ScanNoStation = -2.2204460492503132e16;

// ---- the point-cloud text ----
// The count line: leading blanks, an optional sign, digits; anything after them is ignored; no
// digits count as 0.
long long PtsCount(std::string_view line);
// The count as the line writes it: its sign and digits, without the blanks before them ("" for none).
std::string PtsCountText(std::string_view line);
// The count line as it stands: without a UTF-8 byte-order mark in front, and cut at a carriage
// return inside it (the data that follows it on a file of carriage-return line ends).
std::string_view PtsCountLineText(std::string_view line);
// A count line the file can be read by: a whole number of at least 1 ("+" allowed), then nothing,
// or blanks and words ("600 points"). Refused: no number, 0, a negative count, "12.5", and a line
// whose count is followed by another number: a data line, the file having no count line.
bool PtsCountLineSound(std::string_view line);
// A data line split at runs of blanks: x = E, y = N, z = Z from the first three fields, each read
// as the number it starts with (0 when it starts with none). False for a line with fewer than
// three fields or with a tab in it: tabs are not separators, and a file using them is refused
// rather than read as nonsense; false too for a field that is a number not finite ("1e400", "inf").
inline constexpr std::size_t PtsMaxLine = 1023;
bool PtsPoint(std::string_view line, double &E, double &N, double &Z);

// ---- the conversion ----
enum : int {
    PtsConverted = 1,
    PtsFailed = 0,     // not opened, a bad count line or data line, no point, the input is the
                       // scan file itself, or the scan file could not be written whole
    PtsStopped = -1,   // the user stopped the reading
};
// Seconds of the four phases, what was converted against what the count line announced, and what
// went wrong.
struct TPtsReport {
    double Read = 0.0, Station = 0.0, Sort = 0.0, Write = 0.0;
    std::size_t Points = 0;
    long long Announced = 0;      // the count line's number (0 for none or a negative one)
    std::string AnnouncedText;    // that number as the count line writes it (sign and digits)
    std::uint64_t LinesLeft = 0;  // lines holding data after the last one announced: not converted
    std::string Error;            // for PtsFailed: which line or which step
};
// Polled while the text is read, at most every 50 ms; true asks to stop (the caller asks the user).
using TPtsStopAsk = std::function<bool()>;

// The scan file's name: the point-cloud name with its extension replaced by ".PN2".
std::string PN2NameFor(const std::string &ptsPath);
// True when that name is the point-cloud file itself (a scan file chosen as the point cloud):
// the conversion would write over its own input.
bool PtsIsItsOwnScanFile(const std::string &ptsPath);

// Reads the point cloud, stations every point on the road (no road or no element: every point
// keeps ScanNoStation), sorts by station (equal ones in file order) and writes the scan file beside
// it. The file is written to a temporary name and put in place only once it is complete: a failure
// leaves an older scan file as it was. A last line without a line end is taken. A file whose count
// line is not sound (Error "count " and the line as written), a file that yields no point (Error
// "no point": an empty file, or a count line and nothing after it) and a point-cloud name that is
// its own scan file's all fail, and nothing is written. Points are held by station in a scratch file beside
// the scan file (gone when the conversion ends), so memory stays small for a scan of any size; the
// disk needs room for the scan file twice.
int ConvertPTSToPN2(const std::string &ptsPath, TRoad *road, const TPtsStopAsk &stop, TPtsReport &report);

// The reading alone: the points of the file with ScanNoStation; PtsConverted, PtsFailed (error
// says which line) or PtsStopped. The lines after the last one the count line announces are not
// read, only those holding data counted (ConvertPTSToPN2 reports them). Room is taken ahead for the points the count line announces, at
// most as many as the file's length can hold.
int ReadPtsFile(const std::string &ptsPath, std::vector<DSnez> &points, const TPtsStopAsk &stop, std::string &error);

// The same steps on points in memory: station, sort, write (tests and the benchmark).
void StationScanPoints(std::vector<DSnez> &points, TRoad *road);
// The sort keeps equal stations (the unstationed head among them) in the order of the file.
void SortScanPoints(std::vector<DSnez> &points);
// False when the file could not be written whole (an older file is then left as it was).
bool WritePN2(const std::string &path, const std::vector<DSnez> &points);

// ---- reading the scan file ----
// Opens a scan file for reading by records; 64-bit offsets throughout.
class TPN2Reader {
public:
    // Refused (Ok() false, Error() says why, in words for the user) when the file cannot be
    // opened or its size is not 4 + 32 * count.
    explicit TPN2Reader(const std::string &path);
    ~TPN2Reader();
    TPN2Reader(const TPN2Reader &) = delete;
    TPN2Reader &operator=(const TPN2Reader &) = delete;

    bool Ok() const { return file_ != nullptr; }
    const std::string &Error() const { return error_; }
    std::int64_t Count() const { return count_; }
    // Record k (0 <= k < Count()); false on a read failure, and for a record holding a value that
    // is not finite (a damaged record; `out` is then left alone).
    bool Read(std::int64_t k, DSnez &out);
    // Records from k on into `out` (at most `max`); the number read, which ends before the first
    // damaged record.
    std::size_t ReadRun(std::int64_t k, std::size_t max, std::vector<DSnez> &out);
    // The index of the first record whose station is at or above `sta` (Count() when none), by
    // binary search: about log2(Count()) records are read.
    std::int64_t LowerBound(double sta) { return FirstAbove(sta, true); }
    // The index of the first record whose station is above `sta` (Count() when none).
    std::int64_t UpperBound(double sta) { return FirstAbove(sta, false); }
    // Records read since the file was opened (for the tests of the search).
    std::int64_t RecordsRead() const { return recordsRead_; }

    static std::int64_t OffsetOf(std::int64_t k) { return PN2HeaderBytes + static_cast<std::int64_t>(DSnezBytes) * k; }

private:
    // Binary search: the first record whose station is above `sta` (or equal to it, with orEqual).
    std::int64_t FirstAbove(double sta, bool orEqual);

    std::FILE *file_ = nullptr;
    std::string error_;
    std::int64_t count_ = 0;
    std::int64_t recordsRead_ = 0;
};

#endif
