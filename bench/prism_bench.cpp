// The check on open of a section of 200 readings taken with a prism radius of 5 cm, as a TIN file
// holds them (4 decimals), against a transition zone's outline of 1500 lines a half (one per 2 cm
// of a 30 m outline): each reading's prism centre found from its surface point, put into the
// world and reduced again.
#include "MeasCheck.h"
#include "ModelGlobals.h"
#include "Reduction.h"
#include "TRoad.h"
#include "TSeg.h"

#include <benchmark/benchmark.h>

#include <cmath>
#include <numbers>
#include <vector>

namespace {

constexpr double kPi = std::numbers::pi;
constexpr int kLinesPerHalf = 1500, kReadings = 200;

void BM_CheckOnOpenAgainstAZoneOutline(benchmark::State &state)
{
    ResetModelGlobals();
    Road = CreateTRoad();
    Road->AddLine(0, 0, 0, 300, 0, 300, -1);
    Road->AddLineV(0, 50, 300, 50, 0);
    // A circle of radius 5.5 about the section origin as chords, each half from the crown down.
    const double r = 5.5;
    SegL.clear();
    SegR.clear();
    for (int i = 0; i < kLinesPerHalf; ++i) {
        const double a0 = kPi * i / kLinesPerHalf, a1 = kPi * (i + 1) / kLinesPerHalf;
        TSeg s;
        s.SetLine(r * std::sin(a0), r * std::cos(a0), r * std::sin(a1), r * std::cos(a1));
        SegR.push_back(s);
        s.SetLine(-r * std::sin(a0), r * std::cos(a0), -r * std::sin(a1), r * std::cos(a1));
        SegL.push_back(s);
    }
    TSel2Meas target;
    target.Sta = 100;
    const TReduceMode mode{};
    const auto r4 = [](double v) { return std::round(v * 1e4) / 1e4; };
    std::vector<TTunPnt> file;
    for (int k = 0; k < kReadings; ++k) {
        const double a = 2 * kPi * (k + 0.5) / kReadings, d = r + 0.1 + 0.05 * std::sin(7.0 * a);
        TTunPnt p;
        ReduceWorldPoint(p, target, d * std::sin(a), 100, 50 + d * std::cos(a), mode, false, 0.05);
        p.sect_x = r4(p.sect_x), p.sect_y = r4(p.sect_y), p.rdoff = r4(p.rdoff);
        p.e = r4(p.e), p.n = r4(p.n), p.z = r4(p.z);
        file.push_back(p);
    }
    for (auto _ : state) {
        std::vector<TTunPnt> pnts = file;
        benchmark::DoNotOptimize(RecalcTunPnts(pnts, 0, target, mode));
    }
    ResetModelGlobals();
}

} // namespace

BENCHMARK(BM_CheckOnOpenAgainstAZoneOutline)->Unit(benchmark::kMillisecond);
BENCHMARK_MAIN();
