// Reading a scan file by station.
#include "ScanStations.h"

#include <chrono>
#include <cmath>

namespace {
// Records read at once while a range streams.
constexpr std::size_t kRun = 1 << 16;
}  // namespace

int StaMinMax(const std::string &path, double &first, double &last)
{
    TPN2Reader reader(path);
    if (!reader.Ok() || reader.Count() < 1)
        return 0;
    // The unstationed points lead the file with the no-value station, below every real one.
    const std::int64_t k = reader.LowerBound(ScanNoStation / 2);
    DSnez a, b;
    if (k >= reader.Count() || !reader.Read(k, a) || !reader.Read(reader.Count() - 1, b))
        return 0;
    first = a.Sta;
    last = b.Sta;
    return 1;
}

int ForEachScanRecord(TPN2Reader &reader, double start, double end, const std::function<void(const DSnez &)> &take,
                      const std::function<bool()> &keepGoing)
{
    if (!reader.Ok())
        return ScanRangeFailed;
    using Clock = std::chrono::steady_clock;
    std::int64_t k = reader.LowerBound(start - ScanRangeSlack);
    const std::int64_t stop = reader.UpperBound(end + ScanRangeSlack);
    Clock::time_point lastAsk = Clock::now();
    std::vector<DSnez> run;
    while (k < stop) {
        const std::size_t want = static_cast<std::size_t>(std::min<std::int64_t>(stop - k, kRun));
        if (reader.ReadRun(k, want, run) != want)
            return ScanRangeFailed;
        for (const DSnez &r : run)
            take(r);
        k += static_cast<std::int64_t>(want);
        if (keepGoing && Clock::now() - lastAsk >= std::chrono::milliseconds(50)) {
            if (!keepGoing())
                return ScanRangeStopped;
            lastAsk = Clock::now();
        }
    }
    return ScanRangeLoaded;
}

bool ScanIndexStations(double start, double end, double step, std::vector<double> &out, std::string &why)
{
    out.clear();
    if (!(step > 0.0) || !std::isfinite(step)) {
        why = "step";
        return false;
    }
    if (!std::isfinite(start) || !std::isfinite(end)) {
        why = "range";
        return false;
    }
    if (start >= end) {
        out.push_back(end);
        return true;
    }
    // The multiples of the step above the start, from the one at or below it, counted with an
    // integer. From 2^52 steps away from zero on, neighbouring multiples are no longer apart in a
    // double (and a count in a double stops counting at 2^53): such a range is refused.
    constexpr double kResolvable = 4503599627370496.0;  // 2^52
    const double k0 = std::floor(start / step);
    const double inner = std::ceil((end - start) / step) + 1;
    if (inner + 1 > static_cast<double>(ScanStationCap)) {
        why = "count";
        return false;
    }
    if (std::fabs(k0) >= kResolvable || std::fabs(end / step) >= kResolvable) {
        why = "resolution";
        return false;
    }
    const std::int64_t first = static_cast<std::int64_t>(k0), steps = static_cast<std::int64_t>(inner);
    out.push_back(start);
    for (std::int64_t i = 1; i <= steps; ++i) {
        const double s = static_cast<double>(first + i) * step;
        if (s >= end)
            break;
        if (s <= out.back())
            continue;
        out.push_back(s);
    }
    out.push_back(end);
    return true;
}

bool BuildScanIndex(const std::string &path, const std::vector<double> &stations, double tol,
                    std::vector<DSPos> &index)
{
    index.clear();
    TPN2Reader reader(path);
    if (!reader.Ok())
        return false;
    const double t = std::fabs(tol);
    index.reserve(stations.size());
    for (const double s : stations) {
        const std::int64_t a = reader.LowerBound(s - t), b = reader.UpperBound(s + t);
        DSPos p;
        p.Sta = s;
        p.Count = static_cast<std::int32_t>(std::min<std::int64_t>(b - a, INT32_MAX));
        p.Pos = a < reader.Count() ? TPN2Reader::OffsetOf(a) : 0;
        index.push_back(p);
    }
    return true;
}

std::int64_t FindScanStationPos(const std::vector<DSPos> &index, double sta)
{
    for (const DSPos &p : index) {
        if (p.Sta < sta - 0.002)
            continue;
        if (p.Sta > sta + 0.002)
            break;
        if (std::fabs(p.Sta - sta) < 0.001)
            return p.Pos;
    }
    return 0;
}

int ReadScanStationPoints(const std::string &path, std::int64_t pos, std::vector<TTunPnt> &points, double tol,
                          double sta)
{
    TPN2Reader reader(path);
    if (!reader.Ok())
        return 0;
    const double t = std::fabs(tol);
    // A stored offset is the station's first record; without one, or with one that does not fit
    // this file, the search finds it.
    std::int64_t k = -1;
    if (pos >= PN2HeaderBytes && (pos - PN2HeaderBytes) % static_cast<std::int64_t>(DSnezBytes) == 0) {
        k = (pos - PN2HeaderBytes) / static_cast<std::int64_t>(DSnezBytes);
        DSnez r, before;
        if (k >= reader.Count() || !reader.Read(k, r) || r.Sta < sta - t ||
            (k > 0 && reader.Read(k - 1, before) && before.Sta >= sta - t))
            k = -1;
    }
    if (k < 0)
        k = reader.LowerBound(sta - t);
    const std::int64_t stop = reader.UpperBound(sta + t);
    std::vector<DSnez> run;
    while (k < stop) {
        const std::size_t want = static_cast<std::size_t>(std::min<std::int64_t>(stop - k, kRun));
        if (reader.ReadRun(k, want, run) != want)
            break;
        for (const DSnez &r : run) {
            TTunPnt p;
            p.err_no = 1;
            p.e = r.E;
            p.n = r.N;
            p.z = r.Z;
            points.push_back(p);
        }
        k += static_cast<std::int64_t>(want);
    }
    return static_cast<int>(points.size());
}
