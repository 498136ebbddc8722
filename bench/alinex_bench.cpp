// Station and coordinate queries of TRoad on a realistic alignment: about 10 km of 60 elements
// (straights, clothoid transitions and arcs of 400 to 1500 m radius, turning both ways) laid out
// at national-grid coordinates. Each benchmark iteration is one call, through the shared library
// as the program calls it.
#include "Alinex.h"
#include "TenKmLayout.h"

#include <benchmark/benchmark.h>

#include <cmath>
#include <random>
#include <vector>

namespace {
using benchlayout::Layout;

// The shared alignment with query points beside it (offsets up to 12 m either side).
struct Fixture {
    Layout lay;
    std::vector<double> stations, pe, pn;
    int mismatches = 0; // query points whose station does not come back: a broken layout

    Fixture()
    {
        std::mt19937 rng(7);
        benchlayout::LayTenKm(lay, rng);
        std::uniform_real_distribution<double> st(lay.road->StartSta, lay.road->EndSta), off(-12, 12);
        for (int i = 0; i < 4096; ++i) {
            const double s = st(rng);
            double E0, N0, E, N;
            int idx;
            lay.road->SetOut(s, off(rng), E0, N0, E, N, idx);
            stations.push_back(s);
            pe.push_back(E);
            pn.push_back(N);
            double o;
            if (std::fabs(lay.road->CalcStation(E, N, o, idx) - s) > 1e-6)
                ++mismatches;
        }
    }
};

Fixture &Shared()
{
    static Fixture f;
    return f;
}

void BM_CalcStation(benchmark::State &state)
{
    Fixture &f = Shared();
    size_t i = 0;
    for (auto _ : state) {
        double off;
        int idx;
        benchmark::DoNotOptimize(f.lay.road->CalcStation(f.pe[i], f.pn[i], off, idx));
        benchmark::DoNotOptimize(off);
        i = (i + 1) & 4095;
    }
    state.counters["elements"] = f.lay.road->N;
    state.counters["mismatches"] = f.mismatches;
    state.counters["length_m"] = f.lay.road->TotalLength;
}
BENCHMARK(BM_CalcStation);

void BM_CalcStaCoord(benchmark::State &state)
{
    Fixture &f = Shared();
    size_t i = 0;
    for (auto _ : state) {
        double E0, N0, E, N, Z, dir;
        benchmark::DoNotOptimize(f.lay.road->CalcStaCoord(f.stations[i], 2.5, E0, N0, E, N, Z, dir));
        benchmark::DoNotOptimize(E);
        i = (i + 1) & 4095;
    }
}
BENCHMARK(BM_CalcStaCoord);

void BM_CalcStaCoordPoint(benchmark::State &state)
{
    Fixture &f = Shared();
    size_t i = 0;
    for (auto _ : state) {
        double E, N, dir;
        int idx;
        benchmark::DoNotOptimize(f.lay.road->CalcStaCoord(f.stations[i], E, N, dir, idx));
        benchmark::DoNotOptimize(E);
        i = (i + 1) & 4095;
    }
}
BENCHMARK(BM_CalcStaCoordPoint);

} // namespace

BENCHMARK_MAIN();
