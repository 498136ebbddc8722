// Scan files on a realistic tunnel scan: converting a point cloud of ten million points or more to
// the station-sorted scan file (read, station, sort, write) against the plain text parse of the
// same file; the fast stationing against TRoad::CalcStation over every point; station ranges of a
// hundred-million-point scan file. Single-threaded.
//
// The scan is seeded: set-ups every 20 m along the alignment of alinex_bench, each writing the
// profiles of the 20 m ahead in scan order around a horseshoe outline with over-break and noise,
// as lines "E N Z intensity R G B"; a few points lie past the alignment's ends.
#include "ScanFile.h"
#include "TStationIndex.h"
#include "TenKmLayout.h"

#include <benchmark/benchmark.h>

#include <charconv>
#include <chrono>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <random>
#include <string>
#include <vector>

namespace {

namespace fs = std::filesystem;
constexpr double kPi = 3.14159265358979323846;

// The alignment of alinex_bench: the ten-kilometre layout drawn with its seed.
struct BenchRoad {
    benchlayout::Layout lay;
    BenchRoad()
    {
        std::mt19937 rng(7);
        benchlayout::LayTenKm(lay, rng);
    }
};
TRoad &SharedRoad()
{
    static BenchRoad r;
    return *r.lay.road;
}

// Where the bench writes its files: $GALLERIX_BENCH_DIR, else a fresh folder under the temp dir.
const std::string &BenchDir()
{
    static const std::string dir = [] {
        if (const char *d = std::getenv("GALLERIX_BENCH_DIR"))
            return std::string(d);
        std::string t = (fs::temp_directory_path() / "gallerix-scan-bench-XXXXXX").string();
        if (!mkdtemp(t.data()))
            std::abort();
        return t;
    }();
    return dir;
}

// A horseshoe: crown arc of radius 5.5 about (0, 1.5) from 0 to +-100 degrees of azimuth, walls
// down to the invert at y = -2; the point at angle t (radians from straight up, clockwise) of a
// profile about (0, 1.5).
void Horseshoe(double t, double &x, double &y)
{
    const double c = std::cos(t), s = std::sin(t);
    const double r = 5.5;
    if (std::fabs(t) <= 100.0 * kPi / 180.0) {
        x = r * s;
        y = 1.5 + r * c;
        return;
    }
    // Below the crown arc: straight down to the invert, then across it.
    const double wallX = r * std::sin(100.0 * kPi / 180.0) * (t > 0 ? 1 : -1);
    const double depth = (1.5 + r * std::cos(100.0 * kPi / 180.0)) + 2.0;
    const double k = (std::fabs(t) - 100.0 * kPi / 180.0) / (kPi - 100.0 * kPi / 180.0);  // 0..1
    if (k < 0.6) {
        x = wallX;
        y = 1.5 + r * std::cos(100.0 * kPi / 180.0) - depth * k / 0.6;
    } else {
        x = wallX * (1.0 - (k - 0.6) / 0.4);
        y = -2.0;
    }
    (void)c;
}

struct TScanSpec {
    std::size_t Points = 10'000'000;
    double OverBreak = 0.12;  // m, outward
    double Noise = 0.004;     // m, standard deviation
};

// Writes the scan as a point-cloud file; the number of points written.
std::size_t WriteScanPts(const std::string &path, TRoad &road, const TScanSpec &spec)
{
    std::FILE *f = std::fopen(path.c_str(), "wb");
    if (!f)
        return 0;
    std::mt19937_64 rng(20261216);
    std::normal_distribution<double> noise(0.0, spec.Noise);
    std::uniform_int_distribution<int> colour(0, 255);
    const int perProfile = 400;
    const double profileStep = 0.02;  // m along
    const std::size_t profiles = spec.Points / perProfile;
    std::fprintf(f, "%zu\n", profiles * perProfile);
    char line[160];
    double s0 = road.StartSta - 3.0;  // the first set-up scans a little past the start
    std::size_t written = 0;
    for (std::size_t p = 0; p < profiles; ++p) {
        // Set-ups of 20 m of profiles each, one after another along the tunnel.
        const double s = s0 + profileStep * static_cast<double>(p);
        const double sOn = std::clamp(s, road.StartSta, road.EndSta);
        double E0, N0, dummyE, dummyN;
        int idx;
        road.SetOut(sOn, 0.0, E0, N0, dummyE, dummyN, idx);
        double E1, N1;
        road.SetOut(sOn, 1.0, dummyE, dummyN, E1, N1, idx);
        const double nE = E1 - E0, nN = N1 - N0;       // right-hand normal
        const double aE = -nN, aN = nE;                // ahead (for points past the ends)
        const double past = s - sOn;
        for (int k = 0; k < perProfile; ++k) {
            const double t = -kPi + 2.0 * kPi * (k + 0.5) / perProfile;
            double x, y;
            Horseshoe(t, x, y);
            const double rr = std::hypot(x, y - 1.5);
            const double grow = (rr + spec.OverBreak + noise(rng)) / rr;
            x *= grow;
            y = 1.5 + (y - 1.5) * grow;
            const double E = E0 + nE * x + aE * past, N = N0 + nN * x + aN * past, Z = 100.0 + 0.005 * sOn + y;
            char *q = line, *end = line + sizeof line;
            q = std::to_chars(q, end, E, std::chars_format::fixed, 4).ptr;
            *q++ = ' ';
            q = std::to_chars(q, end, N, std::chars_format::fixed, 4).ptr;
            *q++ = ' ';
            q = std::to_chars(q, end, Z, std::chars_format::fixed, 4).ptr;
            q += std::snprintf(q, static_cast<std::size_t>(end - q), " %d %d %d %d\n", -colour(rng) * 8,
                               colour(rng), colour(rng), colour(rng));
            std::fwrite(line, 1, static_cast<std::size_t>(q - line), f);
            ++written;
        }
    }
    std::fclose(f);
    return written;
}


using Clock = std::chrono::steady_clock;
double Since(Clock::time_point t) { return std::chrono::duration<double>(Clock::now() - t).count(); }

// The ten-million-point cloud, written once per run.
const std::string &CloudFile()
{
    static const std::string path = [] {
        const std::string p = BenchDir() + "/tunnel.pts";
        WriteScanPts(p, SharedRoad(), TScanSpec{});
        return p;
    }();
    return path;
}

// The conversion as the scan page runs it, and the plain parse of the same file in the same run.
void BM_ConvertPts(benchmark::State &state)
{
    TRoad &road = SharedRoad();
    const std::string &pts = CloudFile();
    TPtsReport report;
    double convert = 0.0, parse = 0.0;
    std::size_t parsed = 0;
    for (auto _ : state) {
        // Each run converts as a first conversion does: replacing the last run's scan file would
        // add the file system's own work of dropping 320 MB (about 0.3 s here) to the time.
        fs::remove(PN2NameFor(pts));
        Clock::time_point t = Clock::now();
        if (ConvertPTSToPN2(pts, &road, {}, report) != PtsConverted)
            state.SkipWithError(("conversion failed: " + report.Error).c_str());
        convert = Since(t);
        state.PauseTiming();
        std::vector<DSnez> points;
        std::string error;
        t = Clock::now();
        ReadPtsFile(pts, points, {}, error);
        parse = Since(t);
        parsed = points.size();
        state.ResumeTiming();
    }
    const double n = static_cast<double>(report.Points);
    state.counters["points"] = n;
    state.counters["convert_pts_per_s"] = n / convert;
    state.counters["parse_pts_per_s"] = static_cast<double>(parsed) / parse;
    state.counters["convert_over_parse"] = parse / convert;
    state.counters["read_s"] = report.Read;
    state.counters["station_s"] = report.Station;
    state.counters["sort_s"] = report.Sort;
    state.counters["write_s"] = report.Write;
}
// Five runs: on a shared or virtual machine a single one says little.
BENCHMARK(BM_ConvertPts)->Unit(benchmark::kMillisecond)->Iterations(1)->Repetitions(5)->DisplayAggregatesOnly(true)->UseRealTime();

// The fast stationing against CalcStation over every point of the cloud: station, offset, element
// and no-value must all agree.
void BM_StationIndexAgrees(benchmark::State &state)
{
    TRoad &road = SharedRoad();
    std::vector<DSnez> points;
    std::string error;
    ReadPtsFile(CloudFile(), points, {}, error);
    long long mismatches = 0;
    double plain = 0.0, fast = 0.0;
    for (auto _ : state) {
        mismatches = 0;
        std::vector<double> sta(points.size()), off(points.size(), 7.0);
        std::vector<int> idx(points.size(), -7);
        Clock::time_point t = Clock::now();
        for (std::size_t i = 0; i < points.size(); ++i)
            sta[i] = road.CalcStation(points[i].E, points[i].N, off[i], idx[i]);
        plain = Since(t);
        TStationIndex index(road);
        t = Clock::now();
        for (std::size_t i = 0; i < points.size(); ++i) {
            double o = 7.0;
            int k = -7;
            const double s = index.CalcStation(points[i].E, points[i].N, o, k);
            mismatches += !(s == sta[i] && o == off[i] && k == idx[i]);
        }
        fast = Since(t);
    }
    const double n = static_cast<double>(points.size());
    state.counters["points"] = n;
    state.counters["mismatches"] = static_cast<double>(mismatches);
    state.counters["calcstation_ns"] = plain / n * 1e9;
    state.counters["index_ns"] = fast / n * 1e9;
}
BENCHMARK(BM_StationIndexAgrees)->Unit(benchmark::kMillisecond)->Iterations(1)->UseRealTime();

// A scan file of a hundred million records (3.2 GB), stations 0 to 10 km, 10,000 a metre.
constexpr std::int64_t kBigCount = 100'000'000;
const std::string &BigScanFile(std::string &note)
{
    static std::string path;
    static std::string why;
    if (path.empty() && why.empty()) {
        const std::string p = BenchDir() + "/big.PN2";
        const std::uintmax_t need = static_cast<std::uintmax_t>(TPN2Reader::OffsetOf(kBigCount));
        std::error_code ec;
        if (fs::space(BenchDir(), ec).available < need + (std::uintmax_t{1} << 30)) {
            why = "no room for a 3.2 GB scan file in " + BenchDir();
        } else if (std::FILE *f = std::fopen(p.c_str(), "wb")) {
            const std::int32_t n = static_cast<std::int32_t>(kBigCount);
            bool ok = std::fwrite(&n, 4, 1, f) == 1;
            std::vector<DSnez> block(1 << 16);
            for (std::int64_t k = 0; ok && k < kBigCount; k += static_cast<std::int64_t>(block.size())) {
                const std::size_t m = static_cast<std::size_t>(std::min<std::int64_t>(kBigCount - k, static_cast<std::int64_t>(block.size())));
                for (std::size_t j = 0; j < m; ++j) {
                    const double s = static_cast<double>(k + static_cast<std::int64_t>(j)) * 1e-4;
                    block[j] = DSnez{s, 4000000.0 + s, 200000.0, 50.0};
                }
                ok = std::fwrite(block.data(), DSnezBytes, m, f) == m;
            }
            ok = std::fclose(f) == 0 && ok;
            if (ok)
                path = p;
            else
                why = "the 3.2 GB scan file could not be written";
        }
    }
    note = why;
    return path;
}

void BM_ScanRangeOfABigFile(benchmark::State &state)
{
    std::string note;
    const std::string &path = BigScanFile(note);
    if (path.empty()) {
        state.SkipWithError(note.c_str());
        return;
    }
    TPN2Reader reader(path);
    const double start = static_cast<double>(state.range(0));
    std::int64_t records = 0, searched = 0;
    std::vector<DSnez> run;
    for (auto _ : state) {
        const std::int64_t before = reader.RecordsRead();
        std::int64_t k = reader.LowerBound(start - 0.001);
        searched = reader.RecordsRead() - before;
        records = 0;
        for (bool more = true; more && reader.ReadRun(k, 1 << 16, run) > 0; k += static_cast<std::int64_t>(run.size()))
            for (const DSnez &r : run) {
                if (r.Sta > start + 10.0 + 0.001) {
                    more = false;
                    break;
                }
                ++records;
            }
    }
    state.counters["records"] = static_cast<double>(records);
    state.counters["searched"] = static_cast<double>(searched);
}
BENCHMARK(BM_ScanRangeOfABigFile)->Arg(5)->Arg(2500)->Arg(6000)->Arg(9980)->Unit(benchmark::kMillisecond);

}  // namespace

int main(int argc, char **argv)
{
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    // The files are large: gone with the run unless the caller named the folder.
    if (!std::getenv("GALLERIX_BENCH_DIR")) {
        std::error_code ec;
        fs::remove_all(BenchDir(), ec);
    }
    return 0;
}
