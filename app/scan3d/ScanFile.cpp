// Scan files: conversion of the point-cloud text and reading of the scan file.
#include "ScanFile.h"

#include "Format.h"

#include "TStationIndex.h"

#include <algorithm>
#include <bit>
#include <chrono>
#include <cmath>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <memory>
#ifdef __linux__
#include <sys/mman.h>
#endif
#include <stdlib.h>
#include <unistd.h>

static_assert(sizeof(DSnez) == DSnezBytes, "a scan record is four doubles without padding");
static_assert(std::endian::native == std::endian::little, "scan files are written as the records lie in memory");

namespace {

// A large buffer about to be filled: on Linux its pages are asked for in huge pages and taken all
// at once. Taken one fault at a time, fresh pages cost several times the work that fills them
// (most of all on virtual machines); small buffers are left to the allocator.
void PrepareFreshMemory([[maybe_unused]] void *data, [[maybe_unused]] std::size_t bytes)
{
#ifdef __linux__
    constexpr std::uintptr_t kPage = 4096;
    if (bytes < (std::size_t{1} << 20))
        return;
    const std::uintptr_t from = (reinterpret_cast<std::uintptr_t>(data) + kPage - 1) & ~(kPage - 1);
    const std::uintptr_t to = (reinterpret_cast<std::uintptr_t>(data) + bytes) & ~(kPage - 1);
    if (to <= from)
        return;
    // Only advice: a kernel without either leaves the pages to come as they are touched.
    madvise(reinterpret_cast<void *>(from), to - from, MADV_HUGEPAGE);
#ifdef MADV_POPULATE_WRITE
    madvise(reinterpret_cast<void *>(from), to - from, MADV_POPULATE_WRITE);
#endif
#endif
}

// Room for n elements in fresh memory taken as PrepareFreshMemory takes it.
template <class T> void ReserveFresh(std::vector<T> &v, std::size_t n)
{
    v.reserve(n);
    PrepareFreshMemory(v.data(), v.capacity() * sizeof(T));
}

using Clock = std::chrono::steady_clock;

double Seconds(Clock::time_point &since)
{
    const Clock::time_point now = Clock::now();
    const double s = std::chrono::duration<double>(now - since).count();
    since = now;
    return s;
}

bool IsBlank(char c) { return c == ' '; }

// Plain decimals ("-1234.5678") of at most 15 digits, the form scanners write: the digits as a
// whole number and one division by a power of ten, both exact in a double, give the correctly
// rounded value, as the C library does; anything else goes to the general reading.
bool PlainDecimal(const char *p, const char *last, double &v)
{
    constexpr double kPow10[] = {1e0,  1e1,  1e2,  1e3,  1e4,  1e5,  1e6,  1e7,  1e8,  1e9,  1e10, 1e11,
                                 1e12, 1e13, 1e14, 1e15, 1e16, 1e17, 1e18, 1e19, 1e20, 1e21, 1e22};
    const bool negative = p < last && *p == '-';
    if (negative)
        ++p;
    std::uint64_t m = 0;
    int digits = 0, decimals = -1;
    for (; p < last; ++p) {
        const char c = *p;
        if (c >= '0' && c <= '9') {
            m = m * 10 + static_cast<std::uint64_t>(c - '0');
            if (++digits > 15)
                return false;
            if (decimals >= 0)
                ++decimals;
        } else if (c == '.' && decimals < 0) {
            decimals = 0;
        } else {
            return false;
        }
    }
    if (digits == 0)
        return false;
    v = static_cast<double>(m) / kPow10[decimals > 0 ? decimals : 0];
    if (negative)
        v = -v;
    return true;
}

// The number a field starts with, 0 when it starts with none; false for one that is not finite
// ("1e400", "inf", "nan"), which no point can stand at.
bool FieldValue(const char *first, const char *last, double &v)
{
    v = 0.0;
    if (PlainDecimal(first < last && *first == '+' ? first + 1 : first, last, v))
        return true;
    return FiniteLeadingFloat(std::string_view(first, static_cast<std::size_t>(last - first)), v);
}

// One field from p (not a blank): its value and the end of the field, or null for a number that is
// not finite. The plain decimal is read as the field is walked; anything else is read again by
// FieldValue from the field's end.
const char *Field(const char *p, const char *end, double &v)
{
    constexpr double kPow10[] = {1e0, 1e1, 1e2, 1e3, 1e4, 1e5, 1e6, 1e7, 1e8, 1e9, 1e10, 1e11, 1e12, 1e13, 1e14, 1e15};
    const char *first = p;
    const bool negative = *p == '-';
    if (negative)
        ++p;
    std::uint64_t m = 0;
    int digits = 0, decimals = -1;
    for (; p < end; ++p) {
        const unsigned d = static_cast<unsigned char>(*p) - static_cast<unsigned>('0');
        if (d < 10) {
            m = m * 10 + d;
            ++digits;
            if (decimals >= 0)
                ++decimals;
        } else if (*p == '.' && decimals < 0) {
            decimals = 0;
        } else {
            break;
        }
    }
    if (digits > 0 && digits <= 15 && (p == end || IsBlank(*p))) {
        v = static_cast<double>(m) / kPow10[decimals > 0 ? decimals : 0];
        if (negative)
            v = -v;
        return p;
    }
    while (p < end && !IsBlank(*p))
        ++p;
    return FieldValue(first, p, v) ? p : nullptr;
}

// Ordered bits of a station: the keys compare as unsigned numbers as the stations do (-0 as +0).
std::uint64_t StationKey(double s)
{
    const std::uint64_t u = std::bit_cast<std::uint64_t>(s + 0.0);
    return (u >> 63) != 0 ? ~u : (u | (std::uint64_t{1} << 63));
}

// The points' indices by ascending station, equal stations in the order of the file. Scans come
// in set-ups, each a short stretch of stations: the indices are dealt into small buckets by
// station (in file order), whose points lie near one another in memory, and each bucket is then
// sorted. Only the indices move: fresh memory is dear.
std::vector<std::uint32_t> StationOrder(const std::vector<DSnez> &points)
{
    const std::size_t n = points.size();
    std::vector<std::uint32_t> order;
    ReserveFresh(order, n);
    order.resize(n);
    auto before = [&points](std::uint32_t a, std::uint32_t b) {
        const std::uint64_t ka = StationKey(points[a].Sta), kb = StationKey(points[b].Sta);
        return ka < kb || (ka == kb && a < b);
    };
    // The stationed range; the unstationed points (the least station) form bucket 0.
    double lo = INFINITY, hi = -INFINITY;
    bool sorted = true, plain = true;
    for (std::size_t i = 0; i < n; ++i) {
        const double s = points[i].Sta;
        if (i > 0 && s < points[i - 1].Sta)
            sorted = false;
        if (s == ScanNoStation)
            continue;
        if (!std::isfinite(s) || s < ScanNoStation)
            plain = false;
        lo = std::min(lo, s);
        hi = std::max(hi, s);
    }
    if ((sorted && plain) || !plain) {
        for (std::size_t i = 0; i < n; ++i)
            order[i] = static_cast<std::uint32_t>(i);
        if (!plain)  // stations no scan gives (not a number, infinite): one sort of all
            std::sort(order.begin(), order.end(), before);
        return order;
    }
    // Rounding keeps (s - lo) * scale from decreasing as s rises, so the buckets are in order.
    const std::size_t buckets = std::max<std::size_t>(1, n / 8);
    const double scale = hi > lo ? static_cast<double>(buckets) / (hi - lo) : 0.0;
    auto bucketOf = [&](double s) -> std::size_t {
        if (s == ScanNoStation)
            return 0;
        const double f = (s - lo) * scale;
        return 1 + (f < static_cast<double>(buckets) ? static_cast<std::size_t>(f) : buckets - 1);
    };
    std::vector<std::uint32_t> start(buckets + 2, 0);
    for (const DSnez &p : points)
        ++start[bucketOf(p.Sta) + 1];
    for (std::size_t b = 0; b <= buckets; ++b)
        start[b + 1] += start[b];
    {
        std::vector<std::uint32_t> next(start.begin(), start.end() - 1);
        for (std::size_t i = 0; i < n; ++i)
            order[next[bucketOf(points[i].Sta)]++] = static_cast<std::uint32_t>(i);
    }
    // The points of a bucket come in file order; a larger bucket (a profile, whose stations differ
    // by the noise alone) is dealt once more, by its own range, and the nearly sorted result is
    // finished by insertion. Insertion moves a point only past higher stations: ties keep the file
    // order.
    struct TPair {
        double sta;
        std::uint32_t index;
    };
    std::vector<TPair> pairs, dealt;
    std::vector<std::uint32_t> count;
    for (std::size_t b = 1; b <= buckets; ++b) {
        std::uint32_t *first = order.data() + start[b], *last = order.data() + start[b + 1];
        const std::size_t m = static_cast<std::size_t>(last - first);
        if (m < 2)
            continue;
        pairs.clear();
        double blo = INFINITY, bhi = -INFINITY;
        for (const std::uint32_t *k = first; k < last; ++k) {
            const double sta = points[*k].Sta;
            pairs.push_back({sta, *k});
            blo = std::min(blo, sta);
            bhi = std::max(bhi, sta);
        }
        if (m > 16 && bhi > blo) {
            const std::size_t sub = m / 2;
            const double subScale = static_cast<double>(sub) / (bhi - blo);
            auto subOf = [&](double sta) {
                const double f = (sta - blo) * subScale;
                return f < static_cast<double>(sub) ? static_cast<std::size_t>(f) : sub - 1;
            };
            count.assign(sub + 1, 0);
            std::uint32_t crowd = 0;
            for (const TPair &q : pairs)
                crowd = std::max(crowd, ++count[subOf(q.sta) + 1]);
            if (crowd > 64) {  // stations bunched within the bucket: no insertion over many
                std::sort(pairs.begin(), pairs.end(), [](const TPair &x, const TPair &y) {
                    return x.sta < y.sta || (x.sta == y.sta && x.index < y.index);
                });
                for (const TPair &q : pairs)
                    *first++ = q.index;
                continue;
            }
            for (std::size_t j = 0; j < sub; ++j)
                count[j + 1] += count[j];
            dealt.resize(m);
            for (const TPair &q : pairs)
                dealt[count[subOf(q.sta)]++] = q;
            pairs.swap(dealt);
        }
        for (std::size_t k = 1; k < m; ++k) {
            const TPair q = pairs[k];
            std::size_t j = k;
            for (; j > 0 && q.sta < pairs[j - 1].sta; --j)
                pairs[j] = pairs[j - 1];
            pairs[j] = q;
        }
        for (const TPair &q : pairs)
            *first++ = q.index;
    }
    return order;
}

struct FileCloser {
    void operator()(std::FILE *f) const { std::fclose(f); }
};
using FilePtr = std::unique_ptr<std::FILE, FileCloser>;

}  // namespace

// ---- the point-cloud text ----

long long PtsCount(std::string_view line)
{
    std::size_t i = 0;
    while (i < line.size() && (line[i] == ' ' || line[i] == '\t'))
        ++i;
    bool negative = false;
    if (i < line.size() && (line[i] == '+' || line[i] == '-'))
        negative = line[i++] == '-';
    long long n = 0;
    for (; i < line.size() && line[i] >= '0' && line[i] <= '9'; ++i) {
        if (n > (1LL << 50))
            break;  // far beyond any file; the reading stops at the file's end anyway
        n = n * 10 + (line[i] - '0');
    }
    return negative ? -n : n;
}

std::string PtsCountText(std::string_view line)
{
    std::size_t i = 0;
    while (i < line.size() && (line[i] == ' ' || line[i] == '\t'))
        ++i;
    std::size_t end = i;
    if (end < line.size() && (line[end] == '+' || line[end] == '-'))
        ++end;
    const std::size_t digits = end;
    while (end < line.size() && line[end] >= '0' && line[end] <= '9')
        ++end;
    return end > digits ? std::string(line.substr(i, end - i)) : std::string();
}

std::string_view PtsCountLineText(std::string_view line)
{
    if (line.substr(0, 3) == "\xEF\xBB\xBF")
        line.remove_prefix(3);
    // Carriage returns inside it end lines of their own: the count line is what stands before them.
    return line.substr(0, line.find('\r'));
}

bool PtsCountLineSound(std::string_view line)
{
    line = PtsCountLineText(line);
    const std::string written = PtsCountText(line);
    if (written.empty() || written.front() == '-' || PtsCount(line) < 1)
        return false;
    std::size_t at = line.find(written) + written.size();
    if (at == line.size())
        return true;
    if (line[at] != ' ' && line[at] != '\t')
        return false;  // "12.5", "12,3": no whole number
    while (at < line.size() && (line[at] == ' ' || line[at] == '\t'))
        ++at;
    // A number after the count makes it a data line: the file has no count line.
    return at == line.size() || std::string_view("0123456789+-.").find(line[at]) == std::string_view::npos;
}

bool PtsPoint(std::string_view line, double &E, double &N, double &Z)
{
    if (line.find('\t') != std::string_view::npos)
        return false;
    const char *p = line.data(), *end = p + line.size();
    double v[3];
    for (int k = 0; k < 3; ++k) {
        while (p < end && IsBlank(*p))
            ++p;
        if (p == end)
            return false;
        p = Field(p, end, v[k]);
        if (!p)
            return false;
    }
    E = v[0];
    N = v[1];
    Z = v[2];
    return true;
}

// ---- the conversion ----

std::string PN2NameFor(const std::string &ptsPath)
{
    const std::size_t slash = ptsPath.find_last_of("/\\");
    const std::size_t dot = ptsPath.rfind('.');
    if (dot == std::string::npos || (slash != std::string::npos && dot < slash))
        return ptsPath + ".PN2";
    return ptsPath.substr(0, dot) + ".PN2";
}

bool PtsIsItsOwnScanFile(const std::string &ptsPath)
{
    const std::string scan = PN2NameFor(ptsPath);
    if (scan == ptsPath)
        return true;
    std::error_code ec;
    return std::filesystem::equivalent(ptsPath, scan, ec) && !ec;
}

namespace {

// The points' stations by the index of the road: ScanNoStation where no element accepts a point.
void StationWith(TStationIndex &index, const TRoad &road, std::vector<DSnez> &points)
{
    for (DSnez &p : points) {
        double offset = 0.0;
        int element = -1;
        const double s = index.CalcStation(p.E, p.N, offset, element);
        // A station that is not finite (a point far beyond any survey) is none: the file keeps no such value.
        p.Sta = (s != ScanNoStation && std::isfinite(s) && element >= 0 && element < road.N) ? s : ScanNoStation;
    }
}

}  // namespace

void StationScanPoints(std::vector<DSnez> &points, TRoad *road)
{
    if (!road || road->N < 1) {
        for (DSnez &p : points)
            p.Sta = ScanNoStation;
        return;
    }
    TStationIndex index(*road);
    StationWith(index, *road, points);
}

void SortScanPoints(std::vector<DSnez> &points)
{
    if (points.size() > UINT32_MAX) {
        std::stable_sort(points.begin(), points.end(), [](const DSnez &a, const DSnez &b) { return a.Sta < b.Sta; });
        return;
    }
    const std::vector<std::uint32_t> order = StationOrder(points);
    std::vector<DSnez> sorted(points.size());
    for (std::size_t i = 0; i < order.size(); ++i)
        sorted[i] = points[order[i]];
    points.swap(sorted);
}

namespace {

// Writes a file under a temporary name, put in place only once it is written whole and closed:
// anything less removes it and keeps the older file.
template <class Body> bool WriteWhole(const std::string &path, Body &&body)
{
    const std::string part = path + ".part";
    bool ok = false;
    {
        FilePtr f(std::fopen(part.c_str(), "wb"));
        if (!f)
            return false;
        ok = body(f.get());
        ok = ok && std::fflush(f.get()) == 0;
        ok = (std::fclose(f.release()) == 0) && ok;
    }
    std::error_code ec;
    if (ok) {
        std::filesystem::rename(part, path, ec);
        ok = !ec;
    }
    if (!ok)
        std::filesystem::remove(part, ec);
    return ok;
}

bool WriteCount(std::FILE *f, std::size_t count)
{
    const std::int32_t n = static_cast<std::int32_t>(count);
    return count <= static_cast<std::size_t>(INT32_MAX) && std::fwrite(&n, sizeof n, 1, f) == 1;
}

}  // namespace

bool WritePN2(const std::string &path, const std::vector<DSnez> &points)
{
    return WriteWhole(path, [&](std::FILE *f) {
        return WriteCount(f, points.size()) &&
               (points.empty() || std::fwrite(points.data(), DSnezBytes, points.size(), f) == points.size());
    });
}

namespace {

// The shortest data line: three one-character fields, two blanks and the line feed. A file's
// length divided by it bounds the points the file can hold, whatever its count line says.
constexpr std::uint64_t kShortestPtsLine = 6;

bool HoldsData(char c) { return c != ' ' && c != '\t' && c != '\r' && c != '\n'; }

// What the count line announced, and the lines holding data after the last one announced.
struct TPtsTally {
    long long Announced = 0;
    std::string AnnouncedText;
    std::uint64_t LinesLeft = 0;
};

// The lines of a point-cloud text: the number of points the count line announces, bounded by what
// the file's length can hold, to onCount; each data point to onPoint (its station ScanNoStation).
// PtsConverted, PtsFailed (error says which line) or PtsStopped. A count line that is no whole
// number of at least 1 (PtsCountLineSound) fails as "count " and the line as written, whatever
// follows it; a file that yields no point (nothing but a count line, line ends of carriage returns
// alone, no text at all) fails as "no point": an empty scan file would pass for a conversion.
// Lines beyond the count are counted, not read: the user is told that the file holds more.
template <class OnCount, class OnPoint>
int ReadPtsLines(const std::string &ptsPath, const TPtsStopAsk &stop, std::string &error, TPtsTally &tally,
                 OnCount &&onCount, OnPoint &&onPoint)
{
    FilePtr in(std::fopen(ptsPath.c_str(), "rb"));
    if (!in) {
        error = "open";
        return PtsFailed;
    }
    std::uint64_t fileBytes = 0;
    if (fseeko(in.get(), 0, SEEK_END) == 0) {
        const off_t at = ftello(in.get());
        fileBytes = at > 0 ? static_cast<std::uint64_t>(at) : 0;
    }
    if (fseeko(in.get(), 0, SEEK_SET) != 0) {
        error = "open";
        return PtsFailed;
    }
    // Lines are cut from a large block; the unfinished line moves to the front before the next
    // read. A line longer than PtsMaxLine fails as soon as that is seen, so the block never grows:
    // a file without line feeds is not taken into memory.
    std::vector<char> buf(std::size_t{1} << 22);
    std::size_t have = 0, pos = 0;
    bool eof = false;
    auto fill = [&] {
        std::memmove(buf.data(), buf.data() + pos, have - pos);
        have -= pos;
        pos = 0;
        const std::size_t got = std::fread(buf.data() + have, 1, buf.size() - have, in.get());
        have += got;
        eof = got == 0;
    };
    long long want = -1;  // data lines still to read; -1 before the count line
    long long lineNo = 0;
    std::size_t taken = 0;
    Clock::time_point lastPoll = Clock::now();
    unsigned sincePoll = 0;
    // The clock is looked at every few thousand calls, the user asked at most every 50 ms.
    const auto stopAsked = [&](unsigned every) {
        if (!stop || ++sincePoll < every)
            return false;
        sincePoll = 0;
        if (Clock::now() - lastPoll < std::chrono::milliseconds(50))
            return false;
        if (stop())
            return true;
        lastPoll = Clock::now();
        return false;
    };
    fill();
    while (want != 0) {
        const char *start = buf.data() + pos;
        const char *nl = static_cast<const char *>(std::memchr(start, '\n', have - pos));
        if (!nl && have - pos > PtsMaxLine + 1) {
            error = "line " + std::to_string(lineNo + 1);  // longer than a line may be
            return PtsFailed;
        }
        if (!nl && !eof) {
            fill();
            continue;
        }
        if (!nl && pos == have)
            break;  // the end of the file
        const char *stopAt = nl ? nl : buf.data() + have;
        std::string_view line(start, static_cast<std::size_t>(stopAt - start));
        pos = nl ? static_cast<std::size_t>(nl - buf.data()) + 1 : have;
        if (!line.empty() && line.back() == '\r')
            line.remove_suffix(1);
        ++lineNo;
        if (line.size() > PtsMaxLine) {
            error = "line " + std::to_string(lineNo);
            return PtsFailed;
        }
        if (want < 0) {
            if (!PtsCountLineSound(line)) {
                error = "count " + std::string(PtsCountLineText(line));
                return PtsFailed;
            }
            want = PtsCount(PtsCountLineText(line));
            tally.Announced = want;
            tally.AnnouncedText = PtsCountText(PtsCountLineText(line));
            const std::uint64_t room = fileBytes / kShortestPtsLine;
            onCount(static_cast<std::uint64_t>(want) < room ? want : static_cast<long long>(room));
            continue;
        }
        DSnez p;
        if (!PtsPoint(line, p.E, p.N, p.Z)) {
            error = "line " + std::to_string(lineNo);
            return PtsFailed;
        }
        p.Sta = ScanNoStation;
        if (!onPoint(p)) {
            error = "write";
            return PtsFailed;
        }
        ++taken;
        --want;
        if (stopAsked(4096))
            return PtsStopped;
    }
    if (taken > 0) {
        if (want != 0)
            return PtsConverted;  // the file ended first
        // The count line announced fewer points than the file holds: the rest is counted.
        bool lineHoldsData = false;
        for (;;) {
            for (; pos < have; ++pos) {
                if (buf[pos] == '\n') {
                    tally.LinesLeft += lineHoldsData;
                    lineHoldsData = false;
                } else if (!lineHoldsData && HoldsData(buf[pos])) {
                    lineHoldsData = true;
                }
            }
            if (eof)
                break;
            fill();
            if (stopAsked(1))
                return PtsStopped;
        }
        tally.LinesLeft += lineHoldsData;
        return PtsConverted;
    }
    // No point: an empty scan file would pass for a conversion and replace an older one.
    error = "no point";
    return PtsFailed;
}

// Records dealt by station as they come. The stationed span of the road is cut into buckets
// (bucket 0 takes the lower stations, the unstationed ones among them; the last bucket the higher
// ones); a bucket keeps its records in the order they came, in blocks that go to a scratch file
// as they fill. Memory holds one open block per bucket and, when the buckets are taken in order,
// one bucket: a scan of any size converts in little memory, and the records are written to the
// page cache once more rather than held in fresh memory.
class TStationDeal {
public:
    static constexpr std::size_t kBlock = 512;  // records

    TStationDeal(double lo, double hi, std::size_t buckets)
        : lo_(lo), hi_(hi), span_(std::max<std::size_t>(buckets, 1)),
          scale_(hi > lo ? static_cast<double>(span_) / (hi - lo) : 0.0),
          blocks_(span_ + 2), fill_(span_ + 2, 0), open_(new std::byte[(span_ + 2) * kBlock * sizeof(DSnez)])
    {
    }
    ~TStationDeal()
    {
        if (scratch_ >= 0)
            close(scratch_);
    }
    TStationDeal(const TStationDeal &) = delete;
    TStationDeal &operator=(const TStationDeal &) = delete;

    // The scratch file, beside the scan file (which needs the same room): a fresh name, never
    // one of the user's files, taken away at once so that nothing is left behind.
    bool Open(const std::string &path)
    {
        std::string name = path + ".sort-XXXXXX";
        scratch_ = ::mkstemp(name.data());
        if (scratch_ < 0)
            return false;
        ::unlink(name.c_str());
        out_.resize(std::size_t{1} << 15);
        return true;
    }

    bool Put(const DSnez &p)
    {
        const std::size_t b = BucketOf(p.Sta);
        DSnez *block = OpenBlock(b);
        block[fill_[b]++] = p;
        if (fill_[b] < kBlock)
            return true;
        fill_[b] = 0;
        blocks_[b].push_back(end_);
        return Spill(block);
    }

    // Each bucket in station order: its records in the order they came.
    template <class Each> bool ForEachBucket(Each &&each)
    {
        if (!Drain())
            return false;
        std::vector<DSnez> records;
        for (std::size_t b = 0; b < blocks_.size(); ++b) {
            records.resize(blocks_[b].size() * kBlock + fill_[b]);
            DSnez *to = records.data();
            for (const std::uint64_t at : blocks_[b]) {
                if (!ReadAt(to, kBlock * DSnezBytes, at))
                    return false;
                to += kBlock;
            }
            std::copy(OpenBlock(b), OpenBlock(b) + fill_[b], to);
            if (!records.empty() && !each(records))
                return false;
        }
        return true;
    }

private:
    DSnez *OpenBlock(std::size_t b) { return reinterpret_cast<DSnez *>(open_.get()) + b * kBlock; }
    std::size_t BucketOf(double s) const
    {
        // Monotonic in the order of StationKey: -0 as +0, not-a-number by its sign.
        if (std::isnan(s))
            return std::signbit(s) ? 0 : span_ + 1;
        if (s < lo_)
            return 0;
        if (s > hi_)
            return span_ + 1;
        const double f = (s - lo_) * scale_;
        return 1 + (f < static_cast<double>(span_) ? static_cast<std::size_t>(f) : span_ - 1);
    }
    // Blocks are gathered into a larger buffer and written together.
    bool Spill(const DSnez *block)
    {
        std::copy(block, block + kBlock, out_.data() + outFill_);
        outFill_ += kBlock;
        end_ += kBlock * DSnezBytes;
        return outFill_ + kBlock <= out_.size() || Drain();
    }
    bool Drain()
    {
        const std::size_t bytes = outFill_ * DSnezBytes;
        const bool ok = bytes == 0 || WriteAt(out_.data(), bytes, written_);
        written_ += bytes;
        outFill_ = 0;
        return ok;
    }
    // The whole of a pread or pwrite, however many calls it takes.
    template <class Call, class Byte> static bool Whole(Call call, Byte *p, std::size_t bytes, std::uint64_t at)
    {
        while (bytes > 0) {
            const ssize_t n = call(p, bytes, static_cast<off_t>(at));
            if (n <= 0)
                return false;
            p += n;
            bytes -= static_cast<std::size_t>(n);
            at += static_cast<std::uint64_t>(n);
        }
        return true;
    }
    bool WriteAt(const void *data, std::size_t bytes, std::uint64_t at)
    {
        return Whole([this](const char *p, std::size_t n, off_t o) { return ::pwrite(scratch_, p, n, o); },
                     static_cast<const char *>(data), bytes, at);
    }
    bool ReadAt(void *data, std::size_t bytes, std::uint64_t at)
    {
        return Whole([this](char *p, std::size_t n, off_t o) { return ::pread(scratch_, p, n, o); },
                     static_cast<char *>(data), bytes, at);
    }

    double lo_, hi_;
    std::size_t span_;
    double scale_;
    std::vector<std::vector<std::uint64_t>> blocks_;  // per bucket: where its full blocks lie
    std::vector<std::uint32_t> fill_;                 // per bucket: records in its open block
    std::unique_ptr<std::byte[]> open_;               // the open blocks: raw bytes, so nothing zeroes them
                                                      // (a bucket's pages come when it first fills)
    std::vector<DSnez> out_;
    std::size_t outFill_ = 0;
    std::uint64_t end_ = 0, written_ = 0;
    int scratch_ = -1;
};

}  // namespace

int ReadPtsFile(const std::string &ptsPath, std::vector<DSnez> &points, const TPtsStopAsk &stop, std::string &error)
{
    points.clear();
    TPtsTally tally;
    return ReadPtsLines(
        ptsPath, stop, error, tally,
        [&](long long announced) {
            if (announced > 0 && static_cast<unsigned long long>(announced) < (1ULL << 24))
                ReserveFresh(points, static_cast<std::size_t>(announced));
        },
        [&](const DSnez &p) {
            points.push_back(p);
            return true;
        });
}

int ConvertPTSToPN2(const std::string &ptsPath, TRoad *road, const TPtsStopAsk &stop, TPtsReport &report)
{
    report = TPtsReport{};
    try {
        const std::string path = PN2NameFor(ptsPath);
        if (PtsIsItsOwnScanFile(ptsPath)) {
            report.Error = "same file";
            return PtsFailed;
        }
        const bool stationed = road && road->N >= 1 && !road->Segs.empty();
        std::unique_ptr<TStationIndex> index;
        double lo = 0.0, hi = 0.0;
        if (stationed) {
            index = std::make_unique<TStationIndex>(*road);
            lo = INFINITY;
            hi = -INFINITY;
            for (const THSegment *e : road->Segs) {
                lo = std::fmin(lo, std::fmin(e->Sta1, e->Sta2));
                hi = std::fmax(hi, std::fmax(e->Sta1, e->Sta2));
            }
            if (!(lo <= hi))
                lo = hi = 0.0;
        }
        // Points are parsed, stationed and dealt in batches, so that each phase can be timed.
        std::vector<DSnez> batch;
        batch.reserve(4096);
        std::unique_ptr<TStationDeal> deal;
        bool open = true;
        Clock::time_point t = Clock::now();
        auto take = [&]() {
            report.Read += Seconds(t);
            if (index)
                StationWith(*index, *road, batch);
            report.Station += Seconds(t);
            for (const DSnez &p : batch)
                open = open && deal->Put(p);
            batch.clear();
            report.Sort += Seconds(t);
            return open;
        };
        auto begin = [&](long long announced) {
            // About 8,000 records a bucket for the points the file announces (only a hint).
            const std::size_t buckets = static_cast<std::size_t>(std::clamp(announced / 8192, 64LL, 4096LL));
            deal = std::make_unique<TStationDeal>(lo, hi, stationed ? buckets : 1);
            open = deal->Open(path);
        };
        TPtsTally tally;
        const int read = ReadPtsLines(
            ptsPath, stop, report.Error, tally, begin,
            [&](const DSnez &p) {
                ++report.Points;
                batch.push_back(p);
                return (batch.size() < batch.capacity() || take()) && open;
            });
        report.Announced = tally.Announced;
        report.AnnouncedText = tally.AnnouncedText;
        report.LinesLeft = tally.LinesLeft;
        if (read == PtsConverted && deal && !batch.empty())
            take();
        if (read != PtsConverted)
            return read;
        if (!deal) {  // a point read came after the count line, which begins the deal
            report.Error = "no point";
            return PtsFailed;
        }
        if (!open || report.Points > static_cast<std::size_t>(INT32_MAX)) {
            report.Error = "write";
            return PtsFailed;
        }
        report.Sort += Seconds(t);
        // Each bucket in order, written as it is sorted.
        double writing = 0.0;
        Clock::time_point closing;
        std::vector<DSnez> sorted;
        const bool ok = WriteWhole(path, [&](std::FILE *f) {
            const bool whole = WriteCount(f, report.Points) && deal->ForEachBucket([&](const std::vector<DSnez> &records) {
                       const std::vector<std::uint32_t> order = StationOrder(records);
                       sorted.resize(records.size());
                       for (std::size_t i = 0; i < order.size(); ++i)
                           sorted[i] = records[order[i]];
                       Clock::time_point w = Clock::now();
                       const bool written = std::fwrite(sorted.data(), DSnezBytes, sorted.size(), f) == sorted.size();
                       writing += Seconds(w);
                       return written;
                   });
            closing = Clock::now();
            return whole;
        });
        writing += Seconds(closing);
        deal.reset();
        if (!ok) {
            report.Error = "write";
            return PtsFailed;
        }
        report.Write = writing;
        report.Sort += Seconds(t) - writing;
        return PtsConverted;
    } catch (const std::exception &e) {
        report.Error = e.what();
        return PtsFailed;
    }
}

// ---- reading the scan file ----

TPN2Reader::TPN2Reader(const std::string &path)
{
    FilePtr f(std::fopen(path.c_str(), "rb"));
    if (!f) {
        error_ = "파일이 없거나 읽기 권한이 없습니다.";
        return;
    }
    std::int32_t n = 0;
    if (std::fread(&n, sizeof n, 1, f.get()) != 1) {
        error_ = "자료 수를 읽을 수 없습니다. (4 바이트 미만)";
        return;
    }
    if (n < 0) {
        error_ = "자료 수가 음수입니다. (" + std::to_string(n) + ")";
        return;
    }
    const off_t size = fseeko(f.get(), 0, SEEK_END) == 0 ? ftello(f.get()) : -1;
    if (size != OffsetOf(n)) {
        error_ = "파일 크기(" + std::to_string(size) + " 바이트)가 자료 수(" + std::to_string(n) + "개)와 맞지 않습니다.";
        return;
    }
    count_ = n;
    file_ = f.release();
}

TPN2Reader::~TPN2Reader()
{
    if (file_)
        std::fclose(file_);
}

namespace {

// No record of a scan file holds a value that is not finite: the converter writes none, and one
// read is a damaged record, read as a failure.
bool FiniteRecord(const DSnez &r)
{
    return std::isfinite(r.Sta) && std::isfinite(r.E) && std::isfinite(r.N) && std::isfinite(r.Z);
}

}  // namespace

bool TPN2Reader::Read(std::int64_t k, DSnez &out)
{
    if (!file_ || k < 0 || k >= count_ || fseeko(file_, OffsetOf(k), SEEK_SET) != 0)
        return false;
    ++recordsRead_;
    DSnez r;
    if (std::fread(&r, DSnezBytes, 1, file_) != 1 || !FiniteRecord(r))
        return false;
    out = r;
    return true;
}

std::size_t TPN2Reader::ReadRun(std::int64_t k, std::size_t max, std::vector<DSnez> &out)
{
    out.clear();
    if (!file_ || k < 0 || k >= count_)
        return 0;
    const std::size_t n = static_cast<std::size_t>(std::min<std::int64_t>(static_cast<std::int64_t>(max), count_ - k));
    out.resize(n);
    if (fseeko(file_, OffsetOf(k), SEEK_SET) != 0) {
        out.clear();
        return 0;
    }
    std::size_t got = std::fread(out.data(), DSnezBytes, n, file_);
    recordsRead_ += static_cast<std::int64_t>(got);
    // The run ends before a damaged record, as it would at a failed read.
    got = static_cast<std::size_t>(std::find_if_not(out.begin(), out.begin() + static_cast<std::ptrdiff_t>(got),
                                                     FiniteRecord) -
                                   out.begin());
    out.resize(got);
    return got;
}

std::int64_t TPN2Reader::FirstAbove(double sta, bool orEqual)
{
    std::int64_t lo = 0, hi = count_;
    while (lo < hi) {
        const std::int64_t mid = lo + (hi - lo) / 2;
        DSnez r;
        if (!Read(mid, r))
            return count_;
        if (r.Sta < sta || (!orEqual && r.Sta == sta))
            lo = mid + 1;
        else
            hi = mid;
    }
    return lo;
}
