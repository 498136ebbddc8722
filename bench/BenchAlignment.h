// The alignment the benchmarks share: about 10 km of 60 elements (straights, clothoid transitions
// and arcs of 400 to 1500 m radius, turning both ways) laid out at national-grid coordinates, with
// 4096 query points beside it (offsets up to 12 m either side).
#ifndef BENCH_ALIGNMENT_H
#define BENCH_ALIGNMENT_H

#include "Alinex.h"

#include <cmath>
#include <numbers>
#include <random>
#include <vector>

namespace BenchAlignment {
inline constexpr double kPi = std::numbers::pi;

// The clothoid of parameter A at length l along it (x along the start tangent, y to its right),
// taken from the library's own element as a program sees it: one anchored at the origin heading
// north, twice as long, asked at length l.
inline void ClothoidXY(double l, double A, double &x, double &y)
{
    THClothoid c(0, 0, 0, 2 * l, 0, 0, A * A / (2 * l), A, 0.0, 1);
    double E = 0.0, N = 0.0, dir = 0.0;
    c.CalcStaCoord(l, E, N, dir);
    x = N;
    y = E;
}

struct Layout {
    TRoad *road = CreateTRoad();
    double e = 312456.789, n = 2104567.123, az = 0.6, sta = 0.0;

    ~Layout() { DeleteTRoad(road); }

    void Line(double L)
    {
        const double e2 = e + L * std::sin(az), n2 = n + L * std::cos(az);
        road->AddLine(sta, e, n, sta + L, e2, n2, -1);
        e = e2;
        n = n2;
        sta += L;
    }
    void Arc(double R, double L)
    {
        const double s = R > 0 ? 1.0 : -1.0;
        const double ce = e + std::fabs(R) * std::sin(az + s * kPi / 2);
        const double cn = n + std::fabs(R) * std::cos(az + s * kPi / 2);
        const double h = std::atan2(e - ce, n - cn) + L / R;
        const double e2 = ce + std::fabs(R) * std::sin(h), n2 = cn + std::fabs(R) * std::cos(h);
        road->AddCircle(sta, e, n, sta + L, e2, n2, R, -1);
        e = e2;
        n = n2;
        az += L / R;
        sta += L;
    }
    void SpiralIn(double R, double A)
    {
        const double L = A * A / std::fabs(R);
        double x, y;
        ClothoidXY(L, A, x, y);
        const double yl = R > 0 ? -y : y; // left of the tangent
        const double e2 = e + x * std::sin(az) - yl * std::cos(az), n2 = n + x * std::cos(az) + yl * std::sin(az);
        road->AddClothoid(sta, e, n, sta + L, e2, n2, R, A, az, 1);
        e = e2;
        n = n2;
        az += L / (2 * R);
        sta += L;
    }
    void SpiralOut(double R, double A)
    {
        const double L = A * A / std::fabs(R);
        const double az2 = az + L / (2 * R);
        double x, y;
        ClothoidXY(L, A, x, y);
        const double yl = R > 0 ? y : -y;
        const double e2 = e + x * std::sin(az2) - yl * std::cos(az2), n2 = n + x * std::cos(az2) + yl * std::sin(az2);
        road->AddClothoid(sta, e, n, sta + L, e2, n2, R, A, az2, 0);
        e = e2;
        n = n2;
        az = az2;
        sta += L;
    }
};

// The shared alignment with query points beside it (offsets up to 12 m either side).
struct Fixture {
    Layout lay;
    std::vector<double> stations, pe, pn;
    int mismatches = 0; // query points whose station does not come back: a broken layout

    Fixture()
    {
        std::mt19937 rng(7);
        std::uniform_real_distribution<double> radius(400, 1500), line(150, 450), arc(120, 350);
        for (int i = 0; i < 15; ++i) {
            const double R = (i % 2 == 0 ? 1 : -1) * radius(rng);
            const double A = std::sqrt(std::fabs(R) * 80.0); // 80 m transitions
            lay.Line(line(rng));
            lay.SpiralIn(R, A);
            lay.Arc(R, arc(rng));
            lay.SpiralOut(R, A);
        }
        lay.road->CalcLength();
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

inline Fixture &Shared()
{
    static Fixture f;
    return f;
}
} // namespace BenchAlignment

#endif
