// The station coordinate list of the coordinate page at its bound: 100 000
// stations on the 10 km alignment, each with the values of its row (centre
// point, elevation, axis offsets). One iteration is the whole list.
#include "StationList.h"
#include "StationTables.h"
#include "TenKmLayout.h"

#include <benchmark/benchmark.h>

#include <vector>

namespace {
using namespace benchlayout;

struct ListFixture {
    Layout lay;
    TOff off;
    ListFixture()
    {
        std::mt19937 rng(7);
        LayTenKm(lay, rng);
        // A profile of 1 km grade lines and an offset row every 500 m.
        const double start = lay.road->StartSta, end = lay.road->EndSta;
        double z = 100.0;
        for (double s = start; s < end; s += 1000.0) {
            const double s2 = std::min(s + 1000.0, end), g = (static_cast<int>(s / 1000.0) % 2 == 0) ? 1.5 : -1.2;
            lay.road->AddLineV(s, z, s2, z + g * (s2 - s) / 100.0, g);
            z += g * (s2 - s) / 100.0;
        }
        lay.road->CalcLength();
        for (double s = start; s <= end; s += 500.0) off.Add(s, 0.5 * std::sin(s), 0.1, 20.0);
    }
};

void BM_StaListWithRowValues(benchmark::State &state)
{
    ListFixture f;
    const double start = f.lay.road->StartSta, end = f.lay.road->EndSta;
    const double interval = (end - start) / 100000.0;
    for (auto _ : state) {
        std::vector<double> list;
        MakeStaList(f.lay.road, 20, list, start, end, interval);
        double sum = 0.0;
        for (double s : list) {
            double E0, N0, E, N, Z, dir, h, v;
            f.off.GetOffAtSta(s, h, v, false);
            f.lay.road->CalcStaCoord(s, h, E0, N0, E, N, Z, dir);
            sum += E + N + f.lay.road->CalcElev(s) + v;
        }
        benchmark::DoNotOptimize(sum);
        state.counters["stations"] = static_cast<double>(list.size());
    }
    state.counters["elements"] = f.lay.road->N;
    state.counters["length_m"] = f.lay.road->TotalLength;
}
BENCHMARK(BM_StaListWithRowValues)->Unit(benchmark::kMillisecond);

} // namespace

BENCHMARK_MAIN();
