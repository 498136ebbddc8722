// Ovoid, sine and subway transitions against values computed another way: the ovoid as a piece of a
// clothoid from exact Fresnel integrals, the sine transition from its curvature law integrated
// numerically, the subway transition from the clothoid it approximates.
#include "Alinex.h"
#include "alinex_reference.h"

#include <gtest/gtest.h>

#include <cmath>
#include <numbers>

namespace {
constexpr double kPi = std::numbers::pi;

double AngleDiff(double a, double b) { return std::remainder(a - b, 2.0 * kPi); }

// ---- ovoid --------------------------------------------------------------------------------------

TEST(AlinexOvoid, HandValues)
{
    THClothoidPart e(0, 0, 0, 25, 1.04096, 24.96909, 200, 400, 100, 0, 1);
    EXPECT_NEAR(e.IOStaMult, 1.0, 1e-12);
    double E, N, d;
    ASSERT_TRUE(e.CalcStaCoord(12.5, E, N, d));
    EXPECT_NEAR(E, 0.22784, 1e-5);
    EXPECT_NEAR(N, 12.49713, 1e-5);
    double off = 0;
    EXPECT_NEAR(e.CalcSta(E + std::sin(d), N + std::cos(d), off), 12.5, 1e-6);
    EXPECT_NEAR(off, 1.0, 1e-6);
    EXPECT_EQ(e.CalcSta(0.5, -1, off), ALINEX_NOVALUE);
}

// One ovoid laid on a clothoid of parameter A from origin (oE, oN) with tangent th0, between the
// lengths l0 and l1; turn +1 bends right in the direction of growing length.
struct OvoidCase {
    double A, l0, l1;
    int turn;
    int dirFlag;
};

void ClothoidPoint(double oE, double oN, double th0, double A, int turn, double l, double &E, double &N, double &az)
{
    double x, y;
    ref::Fresnel(l, A, x, y);
    E = oE + x * std::sin(th0) + turn * y * std::sin(th0 + kPi / 2);
    N = oN + x * std::cos(th0) + turn * y * std::cos(th0 + kPi / 2);
    az = th0 + turn * l * l / (2 * A * A);
}

TEST(AlinexOvoid, ClothoidPieceFromExactFresnelIntegrals)
{
    const OvoidCase cases[] = {
        {100, 25, 50, +1, 1}, {100, 25, 50, -1, 1}, {100, 25, 50, +1, 0}, {100, 25, 50, -1, 0},
        {300, 60, 150, +1, 1}, {300, 60, 150, -1, 0}, {80, 10, 70, +1, 0},
    };
    const double oE = 1000, oN = 2000, th0 = 0.7;
    for (const OvoidCase &c : cases) {
        // The flatter end (length l0) is P1 for DirFlag 1, P2 otherwise; station runs from P1.
        const double S = c.l1 - c.l0, sta1 = 500;
        auto lengthAt = [&](double sta) { return c.dirFlag == 1 ? c.l0 + (sta - sta1) : c.l1 - (sta - sta1); };
        double e1, n1, a1, e2, n2, a2;
        ClothoidPoint(oE, oN, th0, c.A, c.turn, lengthAt(sta1), e1, n1, a1);
        ClothoidPoint(oE, oN, th0, c.A, c.turn, lengthAt(sta1 + S), e2, n2, a2);
        // In station direction the curve turns with `turn` for DirFlag 1 and against it otherwise.
        const double sense = c.dirFlag == 1 ? c.turn : -c.turn;
        const double R = sense * c.A * c.A / c.l1, R2 = sense * c.A * c.A / c.l0;
        const double azm = c.dirFlag == 1 ? a1 : a2 + kPi;
        THClothoidPart e(sta1, e1, n1, sta1 + S, e2, n2, R, R2, c.A, azm, c.dirFlag);
        ASSERT_NEAR(e.IOStaMult, 1.0, 1e-9);
        const std::string what = "A=" + std::to_string(c.A) + " turn=" + std::to_string(c.turn) +
                                 " dir=" + std::to_string(c.dirFlag);
        for (double f : {0.0, 0.1, 0.37, 0.5, 0.93, 1.0}) {
            const double sta = sta1 + f * S;
            double re, rn, ra;
            ClothoidPoint(oE, oN, th0, c.A, c.turn, lengthAt(sta), re, rn, ra);
            const double tangent = c.dirFlag == 1 ? ra : ra + kPi;
            double E, N, d;
            ASSERT_TRUE(e.CalcStaCoord(sta, E, N, d)) << what;
            EXPECT_NEAR(E, re, 1e-7) << what << " f=" << f;      // point, m
            EXPECT_NEAR(N, rn, 1e-7) << what << " f=" << f;
            EXPECT_NEAR(AngleDiff(d, tangent + kPi / 2), 0.0, 1e-9) << what; // normal, rad
            if (f == 0.0 || f == 1.0)
                continue;
            for (double o : {-3.0, -0.2, 0.0, 0.5, 4.0}) {
                double off = 99;
                const double s = e.CalcSta(re + o * std::sin(tangent + kPi / 2), rn + o * std::cos(tangent + kPi / 2), off);
                EXPECT_NEAR(s, sta, 1e-6) << what << " f=" << f << " o=" << o; // station, m
                EXPECT_NEAR(off, o, 1e-6) << what << " f=" << f << " o=" << o; // offset, m
            }
        }
    }
}

TEST(AlinexOvoid, AdderAndKindCode)
{
    TRoad road;
    EXPECT_TRUE(road.AddLine(0, 0, -10, 10, 0, 0, -1));
    EXPECT_TRUE(road.AddClothoidPart(10, 0, 0, 35, 1.04096, 24.96909, 200, 400, 100, 0, 1));
    EXPECT_FALSE(road.AddClothoidPart(10.0005, 0, 0, 30, 1, 20, 200, 400, 100, 0, 1)); // start taken
    EXPECT_EQ(road.N, 2);
    EXPECT_STREQ(road.Segs[1]->Name, "ClothoidPart");
    EXPECT_EQ(road.GetIPType(), 2);
    ASSERT_EQ(road.GetStaPnt(22.5), 1);
    EXPECT_EQ(road.StaPnt.SegKind, 3);
    EXPECT_NEAR(road.StaPnt.E, 0.22784, 1e-5);
}

// ---- sine transition ------------------------------------------------------------------------------

// The sine transition's ordinate, slope and its stationing integrated from the curvature law
// y'' = (1 - cos(pi x / X)) / (2R) and ds/dx = 1 + y'^2 / 2 by fourth-order Runge-Kutta.
void SineByIntegration(double x, double X, double R, double &y, double &p, double &s)
{
    const int n = 4000;
    const double h = x / n;
    y = p = s = 0.0;
    auto k = [&](double t) { return (1.0 - std::cos(kPi * t / X)) / (2.0 * R); };
    for (int i = 0; i < n; ++i) {
        const double t = i * h;
        // state (y, p, s); y' = p, p' = k(t), s' = 1 + p^2/2
        const double k1y = p, k1p = k(t), k1s = 1 + p * p / 2;
        const double p2 = p + h / 2 * k1p;
        const double k2y = p2, k2p = k(t + h / 2), k2s = 1 + p2 * p2 / 2;
        const double p3 = p + h / 2 * k2p;
        const double k3y = p3, k3p = k(t + h / 2), k3s = 1 + p3 * p3 / 2;
        const double p4 = p + h * k3p;
        const double k4y = p4, k4p = k(t + h), k4s = 1 + p4 * p4 / 2;
        y += h / 6 * (k1y + 2 * k2y + 2 * k3y + k4y);
        p += h / 6 * (k1p + 2 * k2p + 2 * k3p + k4p);
        s += h / 6 * (k1s + 2 * k2s + 2 * k3s + k4s);
    }
}

// Abscissa whose integrated stationing is len, by bisection.
double SineAbscissa(double len, double X, double R)
{
    double lo = 0, hi = 1.5 * X;
    for (int i = 0; i < 60; ++i) {
        const double mid = 0.5 * (lo + hi);
        double y, p, s;
        SineByIntegration(mid, X, R, y, p, s);
        (s < len ? lo : hi) = mid;
    }
    return 0.5 * (lo + hi);
}

TEST(AlinexSine, HandValues)
{
    THSine e(0, 0, 0, 50.07084, 1.85849, 50, 200, 50, 0, 1);
    EXPECT_NEAR(e.IOStaMult, 50.07084 / 50.078125, 1e-9); // the cubic's until SetIOStaMult
    e.SetIOStaMult();
    EXPECT_NEAR(e.IOStaMult, 1.0, 1e-6);
    double E, N, d;
    ASSERT_TRUE(e.CalcStaCoord(25, E, N, d));
    EXPECT_NEAR(E, 0.14797, 1e-5);
    EXPECT_NEAR(N, 24.99903, 1e-5);
    double off = 0;
    EXPECT_NEAR(e.CalcSta(E + std::sin(d), N + std::cos(d), off), 25.0, 1e-6);
    EXPECT_NEAR(off, 1.0, 1e-6);
    ASSERT_TRUE(e.CalcStaCoord(50.07084 - 0.001, E, N, d));
    EXPECT_NEAR(AngleDiff(d, kPi / 2 + 0.12435), 0.0, 1e-4);
}

TEST(AlinexSine, CurvatureLawIntegratedNumerically)
{
    struct Case {
        double X, R;
        int dirFlag;
    } cases[] = {{50, 200, 1}, {50, -200, 1}, {80, 300, 0}, {80, -300, 0}, {120, 150, 1}};
    for (const Case &c : cases) {
        double yX, pX, sX;
        SineByIntegration(c.X, c.X, c.R, yX, pX, sX);
        const double sta1 = 1000, sta2 = 1000 + sX, azm = 2.5;
        const double tE = std::sin(azm), tN = std::cos(azm), rE = std::sin(azm + kPi / 2), rN = std::cos(azm + kPi / 2);
        // The far end from the anchor, which is P1 for DirFlag 1 and P2 otherwise.
        const double aE = 300, aN = 400;
        double e1 = aE, n1 = aN, e2 = aE, n2 = aN;
        if (c.dirFlag == 1) {
            e2 = aE + c.X * tE + yX * rE;
            n2 = aN + c.X * tN + yX * rN;
        } else {
            e1 = aE - c.X * tE + yX * rE;
            n1 = aN - c.X * tN + yX * rN;
        }
        TRoad road;
        ASSERT_TRUE(road.AddSine(sta1, e1, n1, sta2, e2, n2, c.R, c.X, azm, c.dirFlag));
        THSegment *e = road.Segs[0];
        EXPECT_NEAR(e->IOStaMult, 1.0, 1e-9);
        for (double f : {0.05, 0.3, 0.5, 0.77, 0.99}) {
            const double sta = sta1 + f * sX;
            const double x = SineAbscissa(c.dirFlag == 1 ? sta - sta1 : sta2 - sta, c.X, c.R);
            double y, p, s;
            SineByIntegration(x, c.X, c.R, y, p, s);
            const double sign = c.dirFlag == 1 ? 1.0 : -1.0;
            const double re = aE + sign * x * tE + y * rE, rn = aN + sign * x * tN + y * rN;
            const double tangent = azm + sign * std::atan(p);
            double E, N, d;
            ASSERT_TRUE(e->CalcStaCoord(sta, E, N, d));
            EXPECT_NEAR(E, re, 1e-7) << "R=" << c.R << " f=" << f; // point, m
            EXPECT_NEAR(N, rn, 1e-7) << "R=" << c.R << " f=" << f;
            EXPECT_NEAR(AngleDiff(d, tangent + kPi / 2), 0.0, 1e-9); // normal, rad
            for (double o : {-2.5, 0.0, 1.5}) {
                double off = 99;
                const double st = e->CalcSta(re + o * std::sin(d), rn + o * std::cos(d), off);
                EXPECT_NEAR(st, sta, 1e-6) << "R=" << c.R << " f=" << f << " o=" << o; // station, m
                EXPECT_NEAR(off, o, 1e-6);                                            // offset, m
            }
        }
    }
}

// ---- subway transition ---------------------------------------------------------------------------

TEST(AlinexSubway, HandValues)
{
    TRoad road;
    ASSERT_TRUE(road.AddSubwayClothoid(0, 0, 0, 50, 2.091, 50, 200, 100, 0, 1, 0, 1, 50, 200));
    THSegment *e = road.Segs[0];
    EXPECT_EQ(e->IOStaMult, 1.0);
    EXPECT_EQ(e->SubSta, 50);
    double E, N, d;
    ASSERT_TRUE(e->CalcStaCoord(25, E, N, d));
    EXPECT_NEAR(E, 0.260, 1e-9);
    EXPECT_NEAR(N, 25.000, 1e-9);
    EXPECT_NEAR(AngleDiff(d, kPi / 2 + 0.031256), 0.0, 1e-6);

    ASSERT_TRUE(road.AddSubwayClothoid(100, 0, 0, 150, 1.068, 50, 200, 100, 0, 1, 0, 1, 130, 200));
    ASSERT_TRUE(road.Segs[1]->CalcStaCoord(140, E, N, d));
    EXPECT_NEAR(E, 1.068, 1e-9);
    EXPECT_NEAR(N, 39.997, 1e-9);

    THSubwayClothoid bad(100, 0, 0, 150, 2, 50, 200, 100, 0, 1); // SubSta left at 0
    E = N = 7;
    EXPECT_FALSE(bad.CalcStaCoord(120, E, N, d));
    EXPECT_EQ(E, 7);
    bad.Sta2 = 400;
    bad.SetIOStaMult();
    EXPECT_EQ(bad.IOStaMult, 1.0);
}

// Without the circular law the subway series are the clothoid's series in degrees: the points agree
// with the exact clothoid of the same abscissa to the millimetre rounding.
TEST(AlinexSubway, MatchesTheClothoidItApproximates)
{
    for (int dirFlag : {1, 0}) {
        for (double R : {250.0, -250.0}) {
            const double A = 120, L = A * A / std::fabs(R);
            THSubwayClothoid e(0, 0, 0, L, 0, 0, R, A, 0, dirFlag);
            e.SubSin = 0;
            e.SubCos = dirFlag == 1 ? 1 : -1; // the abscissa runs from the anchor into the element
            e.SubSta = dirFlag == 1 ? L : 0;
            e.SubR = 300;
            e.SetIOStaMult();
            for (double f : {0.2, 0.5, 0.8}) {
                const double sta = f * L;
                const double xt = dirFlag == 1 ? sta : L - sta;
                double lo = 0, hi = 2 * L; // clothoid length with abscissa xt
                for (int i = 0; i < 80; ++i) {
                    const double mid = 0.5 * (lo + hi);
                    double x, y;
                    ref::Fresnel(mid, A, x, y);
                    (x < xt ? lo : hi) = mid;
                }
                double x, y;
                ref::Fresnel(0.5 * (lo + hi), A, x, y);
                const double w = R > 0 ? 1 : -1;
                const double wantE = dirFlag == 1 ? w * y : -w * y * e.SubCos;
                const double wantN = dirFlag == 1 ? x : -x;
                double E, N, d;
                ASSERT_TRUE(e.CalcStaCoord(sta, E, N, d));
                // anchored at P2 = (0, 0) for DirFlag 0, P1 = (0, 0) otherwise
                EXPECT_NEAR(E, wantE, 0.0015) << dirFlag << " R=" << R << " f=" << f;
                EXPECT_NEAR(N, wantN, 0.0015) << dirFlag << " R=" << R << " f=" << f;
            }
        }
    }
}

TEST(AlinexSubway, StationOfAPointRefinedToTheMillimetre)
{
    TRoad road;
    ASSERT_TRUE(road.AddSubwayClothoid(0, 0, 0, 50, 2.091, 50, 200, 100, 0, 1, 0, 1, 30, 200));
    THSegment *e = road.Segs[0];
    for (double sta : {5.123, 25.0, 38.456}) {
        double E, N, d, off = 9;
        ASSERT_TRUE(e->CalcStaCoord(sta, E, N, d));
        // Under the circular law the abscissa is rounded to millimetres too, so the scan may stop a
        // fraction of a millimetre away and round to the next station: one millimetre either way.
        const double back = e->CalcSta(E, N, off);
        EXPECT_NEAR(back, sta, 0.0015) << sta;
        double E2, N2, d2;
        ASSERT_TRUE(e->CalcStaCoord(back, E2, N2, d2));
        EXPECT_LT(std::hypot(E2 - E, N2 - N), 0.0015) << sta;
        EXPECT_NEAR(off, 0.0, 1e-12);
        if (sta < 30) { // on the clothoid part the points differ from millimetre to millimetre
            EXPECT_NEAR(back, sta, 1e-9);
        }
        const double s = e->CalcSta(E + std::sin(d), N + std::cos(d), off);
        EXPECT_NEAR(s, sta, 0.0015) << sta; // station, m (rounded to mm)
        EXPECT_NEAR(off, 1.0, 0.0015);      // offset, m (rounded to mm)
    }
    double off = 0;
    EXPECT_EQ(e->CalcSta(0.5, -1, off), ALINEX_NOVALUE);
}

// subway_fixed_point_without_end: a transition turning through many right angles has lengths whose
// fixed-point iteration never settles; the element answers false there instead of looping (an
// uncapped iteration would not return at all).
TEST(AlinexSubway, FixedPointIterationIsCapped)
{
    THSubwayClothoid e(0, 0, 0, 1000, 0, 0, 10, 100, 0, 1);
    e.SubSin = 0;
    e.SubCos = 1;
    e.SubSta = 1000;
    e.SubR = 10;
    e.SetIOStaMult();
    double E, N, d;
    EXPECT_TRUE(e.CalcStaCoord(5, E, N, d));
    EXPECT_TRUE(std::isfinite(E) && std::isfinite(N));
    for (double sta : {600.0, 900.0, 999.0})
        EXPECT_FALSE(e.CalcStaCoord(sta, E, N, d)) << sta;
}

} // namespace

namespace {
// station_range_with_broken_chainage: an element whose stations span less than its length (or more)
// holds exactly its stations: the last ones are not refused, none beyond its end is accepted.
TEST(AlinexStationRange, BrokenChainageHoldsExactlyTheSpan)
{
    struct Case {
        double span;
    } cases[] = {{95.0}, {100.5}};
    for (const Case &c : cases) {
        THLine line(1000, 0, 0, 1000 + c.span, 0, 100);
        THCircle arc(1000, 0, 0, 1000 + c.span * kPi / 2, 100, 100, 100);
        for (THSegment *e : {static_cast<THSegment *>(&line), static_cast<THSegment *>(&arc)}) {
            double E, N, d;
            const double s2 = e->Sta2;
            EXPECT_TRUE(e->CalcStaCoord(s2 - 0.5, E, N, d)) << e->Name << " span " << c.span;
            EXPECT_TRUE(e->CalcStaCoord(s2, E, N, d));
            EXPECT_NEAR(E, e->E2, 1e-12);
            EXPECT_NEAR(N, e->N2, 1e-12);
            EXPECT_FALSE(e->CalcStaCoord(s2 + 0.1, E, N, d)) << e->Name << " span " << c.span;
            EXPECT_FALSE(e->CalcStaCoord(999.9, E, N, d));
        }
        double E, N, d;
        ASSERT_TRUE(line.CalcStaCoord(1000 + c.span / 2, E, N, d));
        EXPECT_NEAR(N, 50.0, 1e-9); // half the span is half the length
    }
}
} // namespace
