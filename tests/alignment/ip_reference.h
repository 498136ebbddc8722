// Independent constructions for the alignment input tests: a point walked along
// straights, arcs and clothoids by integrating its heading (curvature linear in
// length, Gauss-Legendre quadrature), the cubic parabola's closed form, and
// the element joints of an alignment. Nothing here calls the code under test.
//
//   points (E, N); azimuths clockwise from north; curvature k = 1/R, positive
//   turning clockwise
#ifndef TESTS_ALIGNMENT_IP_REFERENCE_H
#define TESTS_ALIGNMENT_IP_REFERENCE_H

#include "TRoad.h"

#include <gtest/gtest.h>

#include <cmath>
#include <numbers>

namespace ref2 {

constexpr double kPi = std::numbers::pi;

struct Pose {
    double E = 0.0, N = 0.0, az = 0.0;
};

inline double Wrap(double a)
{
    a = std::fmod(a, 2.0 * kPi);
    if (a > kPi) a -= 2.0 * kPi;
    if (a < -kPi) a += 2.0 * kPi;
    return a;
}

inline Pose Straight(Pose p, double d) { return {p.E + d * std::sin(p.az), p.N + d * std::cos(p.az), p.az}; }

// Curvature from k0 to k1 linearly over L; the heading is integrated exactly
// in s, the position by 5-point Gauss-Legendre over 400 panels.
inline Pose Spiral(Pose p, double k0, double k1, double L)
{
    static const double xg[5] = {0.0, -0.5384693101056831, 0.5384693101056831, -0.9061798459386640,
                                 0.9061798459386640};
    static const double wg[5] = {0.5688888888888889, 0.4786286704993665, 0.4786286704993665, 0.2369268850561891,
                                 0.2369268850561891};
    auto heading = [&](double s) { return p.az + k0 * s + (L > 0 ? (k1 - k0) * s * s / (2.0 * L) : 0.0); };
    const int panels = 400;
    const double h = L / panels;
    double e = 0.0, n = 0.0;
    for (int i = 0; i < panels; ++i) {
        const double mid = (i + 0.5) * h;
        for (int k = 0; k < 5; ++k) {
            const double t = heading(mid + 0.5 * h * xg[k]);
            e += wg[k] * std::sin(t) * 0.5 * h;
            n += wg[k] * std::cos(t) * 0.5 * h;
        }
    }
    return {p.E + e, p.N + n, heading(L)};
}

inline Pose Arc(Pose p, double R, double L) { return Spiral(p, 1.0 / R, 1.0 / R, L); }

// End of the cubic parabola y = x^3 / (6 |R| X) at x = X, bending like R.
inline Pose CubicEnd(Pose p, double R, double X)
{
    const double side = R > 0 ? 1.0 : -1.0;
    const double y = X * X / (6.0 * std::fabs(R));
    const double e = p.E + X * std::sin(p.az) + side * y * std::cos(p.az);
    const double n = p.N + X * std::cos(p.az) - side * y * std::sin(p.az);
    return {e, n, p.az + side * std::atan(X / (2.0 * std::fabs(R)))};
}

// Distance of a point from the line through a with azimuth az (signed, right positive).
inline double OffLine(double E, double N, Pose a)
{
    return (E - a.E) * std::cos(a.az) - (N - a.N) * std::sin(a.az);
}

// Consecutive elements share their joint: stations, and each element's own
// shape reaches it (posTol) and, when `tangent`, with the same direction
// (dirTol). An element snaps a station within 1e-5 of an end to its stored
// point, so the shapes are probed further inside and carried on to the joint:
// the point along its tangent, the direction linearly from two probes.
inline void ExpectJoints(TRoad &road, double posTol, bool tangent, double dirTol = 1e-7)
{
    constexpr double eps = 1e-3;
    for (int i = 0; i + 1 < road.N; ++i) {
        THSegment *a = road.Segs[i];
        THSegment *b = road.Segs[i + 1];
        SCOPED_TRACE(testing::Message() << "joint " << i << " " << a->Name << " -> " << b->Name);
        EXPECT_NEAR(a->Sta2, b->Sta1, 1e-6);
        double ea, na, da, eb, nb, db, e2, n2, da2, db2;
        ASSERT_TRUE(a->CalcStaCoord(a->Sta2 - eps, ea, na, da));
        ASSERT_TRUE(a->CalcStaCoord(a->Sta2 - 2 * eps, e2, n2, da2));
        ASSERT_TRUE(b->CalcStaCoord(b->Sta1 + eps, eb, nb, db));
        ASSERT_TRUE(b->CalcStaCoord(b->Sta1 + 2 * eps, e2, n2, db2));
        const Pose pa = Straight({ea, na, da - kPi / 2.0}, eps);
        const Pose pb = Straight({eb, nb, db - kPi / 2.0}, -eps);
        EXPECT_NEAR(pa.E, pb.E, posTol);
        EXPECT_NEAR(pa.N, pb.N, posTol);
        EXPECT_NEAR(pa.E, a->E2, posTol);
        EXPECT_NEAR(pa.N, a->N2, posTol);
        if (tangent) {
            const double endA = da + Wrap(da - da2);
            const double startB = db - Wrap(db2 - db);
            EXPECT_NEAR(Wrap(endA - startB), 0.0, dirTol);
        }
    }
}

}  // namespace ref2

#endif
