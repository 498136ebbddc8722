// Reading a scan file by station: its first and last station, the records of a station range,
// the station index of the scan page and a station's points as measured-point records. Every
// search is a binary search over the sorted records, so a range or a station costs a logarithmic
// number of reads besides its own records.
#ifndef SCAN3D_SCANSTATIONS_H
#define SCAN3D_SCANSTATIONS_H

#include "Records.h"
#include "ScanFile.h"

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

// The first and last station of the file, the unstationed head left out. 1; 0 when the file
// cannot be read, is not a scan file, or holds no stationed record (first and last then untouched).
int StaMinMax(const std::string &path, double &first, double &last);

// Range loads: every record from start - 0.001 to end + 0.001 goes to `take` in file order.
// `keepGoing` is asked at most every 50 ms; false stops the load. 1 loaded; 0 the file could not
// be read (error says why); -1 stopped.
enum : int { ScanRangeLoaded = 1, ScanRangeFailed = 0, ScanRangeStopped = -1 };
inline constexpr double ScanRangeSlack = 0.001;
int ForEachScanRecord(TPN2Reader &reader, double start, double end, const std::function<void(const DSnez &)> &take,
                      const std::function<bool()> &keepGoing);

// One station of the index: its station, the byte offset of its first record (0: none found, a
// reader then searches from the start), and its records within the tolerance.
struct DSPos {
    double Sta = 0.0;
    std::int64_t Pos = 0;
    std::int32_t Count = 0;
};
// At most this many stations in an index.
inline constexpr std::int64_t ScanStationCap = 200000;

// The stations of an index from start to end by step: start, the multiples of the step above
// it, end (start alone when it is not below end). False, with the reason in `why`, for a step
// that is not a positive number ("step"), a range that is no number ("range"), more than
// ScanStationCap stations ("count"), or stations so far from zero that a double cannot tell
// neighbouring multiples of the step apart ("resolution").
bool ScanIndexStations(double start, double end, double step, std::vector<double> &out, std::string &why);

// The index: for each station the records within [s - tol, s + tol] (both ends included).
// False when the file cannot be read.
bool BuildScanIndex(const std::string &path, const std::vector<double> &stations, double tol,
                    std::vector<DSPos> &index);

// The offset stored for a station (within 0.001), 0 when the index has none.
std::int64_t FindScanStationPos(const std::vector<DSPos> &index, double sta);

// Appends one measured-point record per record within [s - tol, s + tol] (status 1, not reduced;
// E, N, Z from the record), searching from `pos` (0: the whole file). The size of `points` after;
// 0 when the file cannot be read (points untouched).
int ReadScanStationPoints(const std::string &path, std::int64_t pos, std::vector<TTunPnt> &points, double tol,
                          double sta);

#endif
