// Plane geometry, rounding, angle and solver routines against closed forms and hand values.
#include "Alinex.h"
#include "AlinexMath.h"
#include "alinex_reference.h"

#include <gtest/gtest.h>

#include <cmath>
#include <numbers>

using namespace Alinex;

namespace {
constexpr double kPi = std::numbers::pi;

TEST(AlinexGeometry, AzimuthOfCardinalDirectionsAndCoincidentPoints)
{
    struct Case {
        double dE, dN, az;
    } cases[] = {{0, 0, 0}, {0, 5, 0}, {5, 0, kPi / 2}, {0, -5, kPi}, {-5, 0, 3 * kPi / 2},
                 {3, 3, kPi / 4}, {-3, -3, 5 * kPi / 4}, {1, -std::sqrt(3.0), 5 * kPi / 6}};
    for (const Case &c : cases)
        EXPECT_NEAR(Azimuth2P(100, 200, 100 + c.dE, 200 + c.dN), c.az, 1e-12) << c.dE << "," << c.dN;
}

TEST(AlinexGeometry, SideOrientationAndAngles)
{
    EXPECT_EQ(SideOfLine(0, 0, 0, 10, -1, 5), 1);  // left of a line running north
    EXPECT_EQ(SideOfLine(0, 0, 0, 10, 1, 5), -1);
    EXPECT_EQ(SideOfLine(0, 0, 0, 10, 0, 20), 0);
    EXPECT_EQ(CCW(0, 0, 1, 0, 2, 0), 1);            // point 2 beyond point 1
    EXPECT_EQ(CCW(0, 0, 1, 0, -1, 0), -1);          // point 0 between the others
    EXPECT_EQ(CCW(0, 0, 2, 0, 1, 0), 0);            // point 2 between 0 and 1
    EXPECT_EQ(CCW(0, 0, 2, 0, 2, 0), 0);
    EXPECT_DOUBLE_EQ(VecAngle(0, 0, 0, 0, 0, 0, 1, 0, 0), 0.0);
    EXPECT_NEAR(VecAngle(1, 0, 0, 0, 0, 0, 0, 1, 0), kPi / 2, 1e-15);
    EXPECT_NEAR(VecAngle(1, 0, 0, 0, 0, 0, -1, 1e-17, 0), kPi, 1e-12); // quotient clamped
}

TEST(AlinexGeometry, CircleCentreNearFarAndTooShortRadius)
{
    double ce = -7, cn = -7;
    EXPECT_EQ(CircleCenter(0, 0, 2, 0, 1, ce, cn, false), 1);
    EXPECT_NEAR(ce, 1, 1e-12);
    EXPECT_NEAR(cn, 0, 1e-12);
    ce = cn = -7;
    EXPECT_EQ(CircleCenter(0, 0, 2, 0, 0.9, ce, cn, false), -1);
    EXPECT_EQ(ce, -7);
    EXPECT_EQ(cn, -7);
    // Right-turning radius: near centre right of the chord, far centre left of it.
    EXPECT_EQ(CircleCenter(0, 0, 100, 100, 100, ce, cn, false), 1);
    EXPECT_NEAR(ce, 100, 1e-9);
    EXPECT_NEAR(cn, 0, 1e-9);
    EXPECT_EQ(CircleCenter(0, 0, 100, 100, 100, ce, cn, true), 1);
    EXPECT_NEAR(ce, 0, 1e-9);
    EXPECT_NEAR(cn, 100, 1e-9);
}

TEST(AlinexGeometry, SegmentCrossing)
{
    double x = 0, y = 0;
    EXPECT_EQ(SegIntersect(0, 0, 10, 10, 0, 10, 10, 0, x, y), 1);
    EXPECT_NEAR(x, 5, 1e-12);
    EXPECT_NEAR(y, 5, 1e-12);
    EXPECT_EQ(SegIntersect(5, -5, 5, 5, 0, 1, 10, 3, x, y), 1); // first segment vertical
    EXPECT_NEAR(x, 5, 1e-12);
    EXPECT_NEAR(y, 2, 1e-12);
    EXPECT_EQ(SegIntersect(0, 0, 10, 0, 10, 0, 10, 10, x, y), 0); // meeting at an end point only
    EXPECT_EQ(SegIntersect(0, 0, 10, 0, 0, 1, 10, 1, x, y), 0);   // parallel
}

// RoundN rounds halves away from zero in both directions and keeps large coordinates whole.
TEST(AlinexRounding, RoundNHalfAwayFromZeroWithoutIntegerLimit)
{
    struct Case {
        double x;
        int n;
        double want;
    } cases[] = {
        {2.25, 1, 2.3},          {-1.25, 1, -1.3},          {-1.26, 1, -1.3},
        {-1.21, 1, -1.2},        {-1.24, 1, -1.2},          {0.5, 0, 1.0},
        {-0.5, 0, -1.0},         {-2.5, 0, -3.0},           {1.23456, 3, 1.235},
        {2100000.12345, 4, 2100000.1235},                   {-2100000.12345, 4, -2100000.1235},
        {4567890.55555, 3, 4567890.556},                    {1e20, 2, 1e20},
    };
    for (const Case &c : cases)
        EXPECT_NEAR(RoundN(c.x, c.n), c.want, 1e-9 * std::fmax(1.0, std::fabs(c.want))) << c.x << " n=" << c.n;
}

TEST(AlinexAngles, PackedDegreesMinutesSeconds)
{
    EXPECT_NEAR(DegToPackedDms(12.5822555), 12.345612, 1e-9);
    EXPECT_NEAR(DegToPackedDms(12.999999), 13.0, 1e-9);
    EXPECT_NEAR(DegToPackedDms(-30.5), -30.3, 1e-9);
    EXPECT_NEAR(PackedDmsToDeg(30.3), 30.5, 1e-9);
    EXPECT_NEAR(PackedDmsToDeg(12.345612), 12.5822555, 1e-7);
    EXPECT_NEAR(RadToPackedDms(kPi / 2), 90.0, 1e-12);
    // Round trip through the packed form keeps an azimuth to the hundredth of a second.
    for (double deg : {0.0, 0.1234567, 45.5, 179.9999, 359.123456}) {
        const double back = PackedDmsToDeg(DegToPackedDms(deg));
        EXPECT_NEAR(back, deg, 0.005 / 3600.0 + 1e-12) << deg;
    }
}

// The library's clothoid series against Fresnel integrals by quadrature; the ratio l/A covers
// ordinary transitions and long ones where a four-term series would drift by centimetres.
TEST(AlinexSeries, ClothoidMatchesFresnelIntegrals)
{
    struct Case {
        double l, A;
    } cases[] = {{0, 100}, {1e-6, 100}, {50, 100}, {100, 100}, {150, 100}, {250, 100}, {400, 100},
                 {30, 30},  {90, 30},   {600, 150}};
    for (const Case &c : cases) {
        double x, y, xr, yr;
        ClothoidXY(c.l, c.A, x, y);
        ref::Fresnel(c.l, c.A, xr, yr);
        EXPECT_NEAR(x, xr, 1e-9 * (1 + c.l)) << "l=" << c.l << " A=" << c.A;
        EXPECT_NEAR(y, yr, 1e-9 * (1 + c.l)) << "l=" << c.l << " A=" << c.A;
    }
    double x, y;
    ClothoidXY(50, 100, x, y);
    EXPECT_NEAR(x, 49.92193, 5e-6);
    EXPECT_NEAR(y, 2.08101, 5e-6);
}

// clothoid_quadrature_unbounded: the spiral's points were summed by a quadrature of int(64 tau) + 64
// points, tau = l^2 / 2A^2 unbounded: an overflowing count answered a wrong point, a large one cost
// seconds. Spirals of many turns now come from the asymptotic series, checked against the
// independent quadrature where it is feasible and against the limit point beyond.
TEST(AlinexSeries, ClothoidOfManyTurnsInBoundedWork)
{
    struct Case {
        double l, A;
    } exact[] = {{51, 10}, {77.3, 10}, {77.5, 10}, {141.4, 10}, {632, 10}, {-632, 10}, {20, 1}};
    for (const Case &c : exact) {
        double x, y, xr, yr;
        ASSERT_TRUE(ClothoidXY(c.l, c.A, x, y));
        ref::Fresnel(c.l, c.A, xr, yr);
        const double tau = c.l * c.l / (2 * c.A * c.A);
        EXPECT_NEAR(x, xr, 1e-9 * (1 + std::fabs(c.l))) << "tau=" << tau;
        EXPECT_NEAR(y, yr, 1e-9 * (1 + std::fabs(c.l))) << "tau=" << tau;
    }
    // Far beyond: the spiral has wound onto its limit point (a/2, a/2), a = A sqrt(pi), from which
    // it stands off by about a / (pi z), z = l / a.
    struct Far {
        double l, A;
    } far[] = {{1e3, 1e-3}, {900, 0.1}, {-1e6, 1}, {1, 1e-200}, {1e200, 1}};
    for (const Far &c : far) {
        double x, y;
        ASSERT_TRUE(ClothoidXY(c.l, c.A, x, y)) << c.l << " " << c.A;
        const double a = std::fabs(c.A) * std::sqrt(kPi), s = c.l < 0 ? -1.0 : 1.0;
        const double off = a * a / (kPi * std::fabs(c.l)) + 1e-15 * a;
        EXPECT_NEAR(x, s * a / 2, off) << c.l << " " << c.A;
        EXPECT_NEAR(y, s * a / 2, off) << c.l << " " << c.A;
    }
    // No finite point: the outputs say so too.
    struct None {
        double l, A;
    } none[] = {{NAN, 100}, {50, NAN}, {INFINITY, 0}, {-INFINITY, INFINITY}};
    for (const None &c : none) {
        double x = 1, y = 1;
        EXPECT_FALSE(ClothoidXY(c.l, c.A, x, y)) << c.l << " " << c.A;
        EXPECT_EQ(x, ALINEX_NOVALUE);
        EXPECT_EQ(y, ALINEX_NOVALUE);
    }
}

TEST(AlinexSolvers, FeetAndLengthsRecoverTheirCurveParameter)
{
    // A point on the clothoid lies on its own normal.
    for (double l : {5.0, 25.0, 49.0}) {
        double x, y;
        ClothoidXY(l, 100, x, y);
        EXPECT_NEAR(ClothoidFootL(50, 100, x, -y, -1), l, 1e-4) << l;
        EXPECT_NEAR(ClothoidFootL(50, 100, x, y, 1), l, 1e-4) << l;
    }
    const double k = -1.0 / (6.0 * 50 * 200);
    EXPECT_NEAR(CubicFootX(75, k, 30, k * 27000), 30, 1e-4);
    const double X = 50, R = 200;
    for (double x : {0.0, 10.0, 50.0}) {
        const double len = x + std::pow(x, 5) / (40 * R * R * X * X);
        EXPECT_NEAR(CubicXOfLen(1.1 * X, R, X, len), x, 1e-4) << x;
    }
}

// An input that is not a number used to keep the arc-length iteration going for ever; it now
// stops at its step limit and answers the no-value.
TEST(AlinexSolvers, CubicXOfLenStopsAndFailsOnBadInput)
{
    EXPECT_EQ(CubicXOfLen(55, 200, 50, std::nan("")), ALINEX_NOVALUE);
    EXPECT_EQ(CubicXOfLen(55, 0, 50, 10), ALINEX_NOVALUE);
    EXPECT_EQ(CubicXOfLen(std::nan(""), 200, 50, 10), ALINEX_NOVALUE);
    EXPECT_EQ(CubicXOfLen(55, 200, 50, INFINITY), ALINEX_NOVALUE);
    EXPECT_EQ(CubicXOfLen(55, 200, 50, 0), 0.0);
}

TEST(AlinexSolvers, PolynomialRootAndLinearSystem)
{
    const double quad[3] = {1, 0, -2};
    double root = 0;
    EXPECT_TRUE(PolyRoot(3, quad, 1, 0.0001, 100, root));
    EXPECT_NEAR(root, std::sqrt(2.0), 1e-8);
    const double noReal[3] = {1, 0, 1};
    EXPECT_FALSE(PolyRoot(3, noReal, 1, 0.0001, 100, root));

    const double r0[3] = {1, 0, 0}, r1[3] = {0, 1, 0}, r2[3] = {0, 0, 1};
    const double *rows[3] = {r0, r1, r2};
    const double b0 = 3, b1 = -4, b2 = 5;
    const double *rhs[3] = {&b0, &b1, &b2};
    double o0 = 0, o1 = 0, o2 = 0;
    double *out[3] = {&o0, &o1, &o2};
    ASSERT_EQ(SolveLinear(rows, rhs, out, 3, 3), 1);
    EXPECT_DOUBLE_EQ(o0, 3);
    EXPECT_DOUBLE_EQ(o1, -4);
    EXPECT_DOUBLE_EQ(o2, 5);
    // A parabola through three stations far from the origin, as the vertical curve builds it.
    const double s[3] = {12000, 12050, 12100}, z[3] = {101, 102.5, 103.25};
    const double q0[3] = {s[0] * s[0], s[0], 1}, q1[3] = {s[1] * s[1], s[1], 1}, q2[3] = {s[2] * s[2], s[2], 1};
    const double *qrows[3] = {q0, q1, q2};
    const double *qrhs[3] = {&z[0], &z[1], &z[2]};
    ASSERT_EQ(SolveLinear(qrows, qrhs, out, 3, 3), 1);
    for (int i = 0; i < 3; ++i)
        EXPECT_NEAR(o0 * s[i] * s[i] + o1 * s[i] + o2, z[i], 1e-6);
    // A row of zeros has no solution; the outputs stay.
    const double zero[3] = {0, 0, 0};
    const double *singular[3] = {r0, zero, r2};
    o0 = o1 = o2 = 9;
    EXPECT_EQ(SolveLinear(singular, rhs, out, 3, 3), 0);
    EXPECT_EQ(o1, 9);
}

} // namespace
