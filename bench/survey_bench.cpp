// The simulated instrument's readings on the 10 km alignment with a project-sized design: 30
// sections of three layers, one per 330 m interval, an offset row every 500 m. A reading asks the
// wall cache for the wall of its target (which checks the design it was built from) and casts its
// ray; the bare ray cast, the design check alone and a wall build show what each part costs.
#include "Geomex.h"
#include "InstrexSim.h"
#include "ModelGlobals.h"
#include "Reduction.h"
#include "TenKmLayout.h"
#include "TunnelWorld.h"

#include <benchmark/benchmark.h>

#include <string>

namespace {
using namespace benchlayout;

// Quarter arcs of a circle of radius r about the section origin, each half from the crown down.
void AddCircle(TSect& s, int layer, double r)
{
    for (int side : {-1, 1}) {
        TSeg a, b;
        a.SetArc(r, 0, 0, side < 0 ? 2 * kPi : 0, side < 0 ? 1.5 * kPi : 0.5 * kPi);
        b.SetArc(r, 0, 0, side < 0 ? 1.5 * kPi : 0.5 * kPi, kPi);
        s.InsertSeg(-1, layer, a, side);
        s.InsertSeg(-1, layer, b, side);
    }
}

struct Project {
    Layout lay;
    TTunnelWorldParams params;
    TSel2Meas target;
    Instrex::SimRay ray;
    Project()
    {
        std::mt19937 rng(7);
        LayTenKm(lay, rng);
        const double start = lay.road->StartSta, end = lay.road->EndSta;
        lay.road->AddLineV(start, 100, end, 100 + 0.01 * (end - start), 1.0);
        lay.road->CalcLength();
        Road = lay.road;
        for (double s = start; s <= end; s += 500.0) OffTable.Add(s, 0.3, 0.5, 0);
        const double step = (end - start) / 30;
        for (int i = 0; i < 30; ++i) {
            const std::string name = "S" + std::to_string(i);
            TSect& sect = *SectList[FindSectIndex(name, true)];
            for (int layer = 0; layer < 3; ++layer) AddCircle(sect, layer, 5.0 + 0.01 * i - 0.2 * layer);
            SelTable.Add(start + i * step, start + (i + 1) * step, name, "");
        }
        target.Sta = start + 4321.0;
        target.Layer = 0;
        target.SectName = SelTable.Rows[13]->SectName;
        // From the axis 10 m back, 1.5 m below the section origin, at the wall's point 10 degrees
        // above the right springing of the target's station.
        const TTunnelWorld wall(params, target.Sta, 0, TReduceMode(), "");
        double e = 0, n = 0, z = 0, E0 = 0, N0 = 0, E = 0, N = 0;
        int idx = 0;
        wall.AimPointAtSectionAngle(10 * kPi / 180, e, n, z);
        Road->SetOut(target.Sta - 10, 0.3, E0, N0, E, N, idx);
        const double Z = Road->CalcElev(target.Sta - 10) + 0.5 - 1.5;
        const double dE = e - E, dN = n - N, dZ = z - Z, d = std::sqrt(dE * dE + dN * dN + dZ * dZ);
        ray = {E, N, Z, dE / d, dN / d, dZ / d};
    }
    ~Project()
    {
        Road = nullptr;  // the layout frees it
        ResetModelGlobals();
    }
};

// One reading of the program: the wall of the target from the cache, then its ray.
void BM_SimReadingAtOneStation(benchmark::State& state)
{
    Project p;
    TTunnelWorldCache cache;
    double d = 0;
    for (auto _ : state) {
        const TTunnelWorld* w = cache.Get(p.params, p.target, TReduceMode(), "");
        benchmark::DoNotOptimize(w->FirstHit(p.ray, d));
    }
    state.counters["builds"] = cache.Builds();
}
BENCHMARK(BM_SimReadingAtOneStation)->Unit(benchmark::kMicrosecond);

// The ray alone, against a wall built once.
void BM_SimRayCast(benchmark::State& state)
{
    Project p;
    const TTunnelWorld wall(p.params, p.target.Sta, 0, TReduceMode(), "");
    double d = 0;
    for (auto _ : state) benchmark::DoNotOptimize(wall.FirstHit(p.ray, d));
    state.counters["distance_m"] = wall.FirstHit(p.ray, d) ? d : -1;
    state.counters["rings"] = wall.RingCount();
}
BENCHMARK(BM_SimRayCast)->Unit(benchmark::kMicrosecond);

// The check of the design alone.
void BM_SimDesignFingerprint(benchmark::State& state)
{
    Project p;
    for (auto _ : state) benchmark::DoNotOptimize(DesignFingerprint(TReduceMode(), ""));
}
BENCHMARK(BM_SimDesignFingerprint)->Unit(benchmark::kMicrosecond);

// A wall built anew, as after a change of the target or the design.
void BM_SimWallBuild(benchmark::State& state)
{
    Project p;
    for (auto _ : state) {
        const TTunnelWorld wall(p.params, p.target.Sta, 0, TReduceMode(), "");
        benchmark::DoNotOptimize(wall.RingCount());
    }
}
BENCHMARK(BM_SimWallBuild)->Unit(benchmark::kMillisecond);

} // namespace

BENCHMARK_MAIN();
