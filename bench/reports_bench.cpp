// Areas of one scan station handed over without thinning: 20,000 reduced points around a circular
// outline of radius 5 m, the profile a smooth over-break of 0.1 to 0.3 m (no crossing, so the
// check runs to its end) over 300 degrees of it; the 5.4 m left at the bottom, across the closed
// outline's ends, is carried. One iteration is what the area button does: the crossing check with its
// progress (repainted at most every 100 ms), the unrolled areas and the drawing-based areas.
#include "BreakArea.h"
#include "CalcArea.h"
#include "Reduction.h"
#include "TSeg.h"

#include <benchmark/benchmark.h>

#include <cmath>
#include <vector>

namespace {

constexpr double kR = 5.0;
constexpr int kPoints = 20000;

void CircleHalves(TSegList &left, TSegList &right)
{
    const double pts[3][2] = {{0.0, kR}, {kR, 0.0}, {0.0, -kR}};
    for (int k = 0; k < 2; ++k) {
        TSeg s;
        MakeSectArcSeg(s, kR, 0.0, 0.0, -pts[k][0], pts[k][1], -pts[k + 1][0], pts[k + 1][1]);
        left.push_back(s);
        MakeSectArcSeg(s, kR, 0.0, 0.0, pts[k][0], pts[k][1], pts[k + 1][0], pts[k + 1][1]);
        right.push_back(s);
    }
}

std::vector<TTunPnt> ScanStation(const TSegList &left, const TSegList &right)
{
    std::vector<TTunPnt> pnts;
    pnts.reserve(kPoints);
    for (int i = 0; i < kPoints; ++i) {
        const double a = -2.6 + 5.2 * i / (kPoints - 1);
        const double r = kR + 0.2 + 0.1 * std::sin(7.0 * a);
        TTunPnt p;
        p.sect_x = r * std::sin(a);
        p.sect_y = r * std::cos(a);
        double dist = 0.0, fx = 0.0, fy = 0.0, pos = 0.0;
        p.pie = CalcPieDist(left, right, p.sect_x, p.sect_y, dist, fx, fy, pos);
        p.pie_dist = pos;
        p.onx = fx, p.ony = fy, p.rdoff = dist;
        pnts.push_back(p);
    }
    SortByOutlinePosition(pnts);
    return pnts;
}

// Stands for the status bar: counts the repaints it is asked for.
struct CountingProgress : TProgress {
    int repaints = 0;
    void Step(int) override { ++repaints; }
};

void BM_AreasOfOneScanStation(benchmark::State &state)
{
    TSegList left, right;
    CircleHalves(left, right);
    const std::vector<TTunPnt> pnts = ScanStation(left, right);
    CountingProgress bar;
    for (auto _ : state) {
        TThrottledProgress progress(bar, 100);
        const int check = CheckProfileCross(pnts, &progress);
        double under = 0.0, over = 0.0, cadUnder = 0.0, cadOver = 0.0;
        CalcBreakArea(pnts, under, over, OutlineLoopOf(left, right));
        int calc = 0;
        if (check == ProfileFit) {
            TSCalcArea area(left, right, pnts);
            calc = area.Calc(cadUnder, cadOver);
        }
        benchmark::DoNotOptimize(check + calc + under + over + cadUnder + cadOver);
        if (check != ProfileFit || calc != 1)
            state.SkipWithError("the station's areas were not computed");
    }
    state.counters["repaints"] = benchmark::Counter(bar.repaints, benchmark::Counter::kAvgIterations);
}
BENCHMARK(BM_AreasOfOneScanStation)->Unit(benchmark::kMillisecond);

// The check alone against the plain test of every ordered pair, on a tenth of the station.
void BM_CrossCheckPlainPairs(benchmark::State &state)
{
    TSegList left, right;
    CircleHalves(left, right);
    std::vector<TTunPnt> pnts = ScanStation(left, right);
    pnts.resize(kPoints / 10);
    for (auto _ : state)
        benchmark::DoNotOptimize(CheckProfileCrossPairwise(pnts));
}
BENCHMARK(BM_CrossCheckPlainPairs)->Unit(benchmark::kMillisecond);

} // namespace

BENCHMARK_MAIN();
