// The profile: grade lines and parabolic vertical curves against their closed forms, the
// projections in the (station, elevation) plane, and the profile members of TRoad.
// Tolerances: elevations 1e-9 m, projected stations and distances 1e-4 m (the solver's step).
#include "Alinex.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>

namespace {

struct RoadPtr {
    TRoad *r = CreateTRoad();
    ~RoadPtr() { DeleteTRoad(r); }
    TRoad *operator->() const { return r; }
};

TEST(AlinexProfile, GradeLineAndCurveElevations)
{
    TVLine line(0, 10, 100, 999, 2); // Z2 disagrees and changes nothing
    EXPECT_NEAR(line.CalcElev(50), 11.0, 1e-12);
    EXPECT_EQ(line.CalcElev(-0.00005), ALINEX_NOVALUE);
    TVCurve curve(0, 10, 100, 10, 2, -2);
    EXPECT_NEAR(curve.CalcElev(50), 10.5, 1e-12);
    // Closed form of the parabola against the fitted a s^2 + b s + c, far from station 0.
    TVCurve far(12000, 250, 12180, 251.8, 3.5, -1.5);
    double a, b, c;
    ASSERT_TRUE(far.CalcVCurve(a, b, c));
    for (double s = 12000; s <= 12180; s += 15) {
        const double x = s - 12000;
        const double want = 250 + x * 0.035 - (5.0) * x * x / (200 * 180);
        EXPECT_NEAR(far.CalcElev(s), want, 1e-9) << s;
        EXPECT_NEAR(a * s * s + b * s + c, want, 1e-6) << s;
    }
}

TEST(AlinexProfile, ProjectionsOntoAGradeLine)
{
    TVLine g(0, 0, 100, 10, 10);
    double s = 0, d = 0;
    ASSERT_TRUE(g.CalcVSta(50, 10, s, d));
    EXPECT_NEAR(s, 50.4950, 1e-4);
    EXPECT_NEAR(d, 4.9752, 1e-4);
    ASSERT_TRUE(g.CalcHSta(50, 2, s, d));
    EXPECT_NEAR(s, 49.8010, 1e-4);
    EXPECT_NEAR(d, 2.0100, 1e-4);
    TVLine level(0, 5, 100, 5, 0);
    ASSERT_TRUE(level.CalcVSta(30, 8, s, d));
    EXPECT_NEAR(s, 30, 1e-9);
    EXPECT_NEAR(d, 3, 1e-9);
    ASSERT_TRUE(level.CalcHSta(30, 2.5, s, d));
    EXPECT_NEAR(s, 30, 1e-12);
    EXPECT_NEAR(d, 2.5, 1e-12);
    EXPECT_FALSE(level.CalcVSta(101, 8, s, d));
}

// Points on the normal of a vertical curve project back to the curve station and distance.
TEST(AlinexProfile, ProjectionsOntoAVerticalCurve)
{
    struct Case {
        double g1, g2;
    } cases[] = {{3, -2}, {-4, 1}, {0.5, 0.4}, {8, -8}};
    for (const Case &c : cases) {
        const double s1 = 5000, L = 200, z1 = 120;
        TVCurve curve(s1, z1, s1 + L, z1 + L * (c.g1 + c.g2) / 200, c.g1, c.g2);
        for (double f : {0.1, 0.5, 0.9}) {
            const double st = s1 + f * L;
            const double slope = c.g1 / 100 - (c.g1 - c.g2) * (st - s1) / (100 * L);
            const double nx = -slope / std::hypot(1, slope), nz = 1 / std::hypot(1, slope);
            for (double h : {-3.0, 0.0, 2.0}) {
                const double ps = st + h * nx, pz = curve.CalcElev(st) + h * nz;
                double s = 0, d = 0;
                ASSERT_TRUE(curve.CalcVSta(ps, pz, s, d)) << c.g1 << " " << f << " " << h;
                EXPECT_NEAR(s, st, 1e-4) << c.g1 << " " << f << " " << h;
                EXPECT_NEAR(d, h, 1e-4) << c.g1 << " " << f << " " << h;
            }
        }
    }
}

TEST(AlinexProfile, RoadProfileMembers)
{
    RoadPtr road;
    double so = -1, d = -1;
    EXPECT_FALSE(road->CalcVStation(10, 10, so, d));
    EXPECT_EQ(so, -1);
    EXPECT_EQ(road->CalcElev(10), ALINEX_NOVALUE);
    ASSERT_TRUE(road->AddLineV(0, 100, 100, 102, 2));
    EXPECT_FALSE(road->AddLineV(100, 102, 100.0009, 102, 0));
    ASSERT_TRUE(road->AddCurveV(100, 102, 200, 102, 2, -2));
    EXPECT_FALSE(road->AddCurveV(100.0005, 102, 300, 100, 0, 0));
    ASSERT_TRUE(road->AddLineV(200, 102, 300, 100, -2));
    EXPECT_EQ(road->VN, 3);
    EXPECT_EQ(road->GetVSegType(100), 0); // shared station: the earlier element
    EXPECT_EQ(road->GetSegIndexV(100), 0);
    EXPECT_EQ(road->GetVSegType(150), 1);
    EXPECT_EQ(road->GetVSegType(301), -1);
    EXPECT_EQ(road->CalcElev(-0.00005), ALINEX_NOVALUE);
    EXPECT_NEAR(road->CalcElev(150), 102.5, 1e-12);
    road->CalcLength();
    EXPECT_EQ(road->TotalLengthV, 300);
    EXPECT_NEAR(road->MaxElev, 102.5, 1e-12); // the curve middle counts
    EXPECT_NEAR(road->MinElev, 100, 1e-12);
    EXPECT_EQ(road->GetLengthV(-4), 4);
    EXPECT_EQ(road->GetLengthV(150), 150);
    double mn, mx;
    road->MinMaxV(mn, mx);
    EXPECT_EQ(mx, 102); // ends only

    // Projections need the horizontal alignment to carry the station across gaps.
    EXPECT_FALSE(road->CalcVStation(50, 110, so, d));
    ASSERT_TRUE(road->AddLine(0, 0, 0, 300, 0, 300, -1));
    ASSERT_TRUE(road->CalcVStation(50, 103, so, d));
    EXPECT_NEAR(so, 50 + 2 * 0.02 / std::sqrt(1 + 0.0004) / std::sqrt(1 + 0.0004), 1e-4);
    EXPECT_NEAR(d, 2 / std::sqrt(1.0004), 1e-4);
    double dz = 0;
    ASSERT_TRUE(road->CalcHSta(150, 1.5, so, dz));
    EXPECT_NEAR(so, 150, 1e-9);
    EXPECT_NEAR(dz, 1.5, 1e-9);

    // The eight-argument coordinate query carries the profile elevation, or the no-value past it.
    double E0, N0, E, N, Z, dir;
    EXPECT_EQ(road->CalcStaCoord(150, 0, E0, N0, E, N, Z, dir), 0);
    EXPECT_NEAR(Z, 102.5, 1e-12);
    road->ClearVN();
    ASSERT_TRUE(road->AddLineV(0, 50, 100, 50, 0));
    EXPECT_EQ(road->CalcStaCoord(150, 0, E0, N0, E, N, Z, dir), 0);
    EXPECT_EQ(Z, ALINEX_NOVALUE);
    ASSERT_EQ(road->GetStaPnt(150), 1);
    EXPECT_EQ(road->StaPnt.Z, 0.0);
}

// Finite numbers can still give elevations that are not: a curve whose grade difference is beyond
// the double range read -inf and NaN, a grade that fits but whose rise over the element does not read
// inf at its end. ElevationsFinite is checked against CalcElev itself along each element.
TEST(AlinexProfile, ElevationsFiniteTellsElementsWhoseElevationsOverflow)
{
    const double inf = std::numeric_limits<double>::infinity();
    const struct {
        const char *what;
        bool curve;
        double s1, z1, s2, z2, g1, g2;
        bool finite;
    } cases[] = {
        {"an ordinary curve", true, 0, 10, 100, 10, 2, -2, true},
        {"a grade difference beyond the range", true, 0.5, 8.5e305, 1.5, 8.5e305, 1.7e308, -1.7e308, false},
        {"the same grade on a line", false, 0, 0, 1, 1.7e306, 1.7e308, 0, true},
        {"a grade that fits, its rise does not", false, 0, 0, 10, 1.8e306, 1.8e307, 0, false},
        {"a bend that fits", true, 0, 0, 10, 0, 1e305, -1e305, true},
        {"a bend that does not", true, 0, 0, 10, 0, 1e306, -1e306, false},
        {"a sum beyond the range at the far end", false, 0, 1.79e308, 1, 1.79e308, 1e308, 0, false},
        {"an end grade that is no number", true, 0, 0, 10, 0, 1, std::nan(""), false},
        {"an infinite end", false, 0, 0, inf, 0, 0, 0, false},
        {"a curve of no length", true, 5, 0, 5, 0, 1, -1, true},
        {"a curve of no length whose grades overflow", true, 5, 0, 5, 0, 1.7e308, -1.7e308, false},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.what);
        TVLine line(c.s1, c.z1, c.s2, c.z2, c.g1);
        TVCurve curve(c.s1, c.z1, c.s2, c.z2, c.g1, c.g2);
        TVSegment &v = c.curve ? static_cast<TVSegment &>(curve) : line;
        EXPECT_EQ(v.ElevationsFinite(), c.finite);
        if (!(c.s2 > c.s1) || !std::isfinite(c.s2))
            continue;
        bool allFinite = true;
        for (int k = 0; k <= 16; ++k)
            allFinite = allFinite && std::isfinite(v.CalcElev(k == 16 ? c.s2 : c.s1 + (c.s2 - c.s1) * k / 16));
        EXPECT_EQ(allFinite, c.finite);
    }
}

} // namespace
