// Geomex transition points and solvers, checked against numerical integration, closed forms and
// an independent bisection. Tolerances: transition points 1e-9 m; abscissas 1e-9 m; the quoted
// four-term series values 5e-6 m (they are given to five decimals).
#include "Geomex.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>

namespace {

constexpr double Pi = 3.14159265358979323846;

// Clothoid point by Simpson's rule on x = int cos(s^2/(2RL)), y = int sin(s^2/(2RL)) over [0, L].
void simpsonClothoid(double R, double L, double &x, double &y)
{
    const int n = 200000;
    const double h = L / n;
    double sx = 0, sy = 0;
    for (int i = 0; i <= n; ++i) {
        const double s = i * h;
        const double w = (i == 0 || i == n) ? 1 : (i % 2 ? 4 : 2);
        const double t = s * s / (2 * std::fabs(R) * L);
        sx += w * std::cos(t);
        sy += w * std::sin(t);
    }
    x = sx * h / 3;
    y = sy * h / 3;
}

TEST(GeomexClothoid, LocalPointAgainstNumericalIntegration)
{
    struct Case {
        const char *name;
        double R, L;
    } cases[] = {
        {"A 100, R 300", 300, 100.0 * 100.0 / 300},
        {"A 100, R 200", 200, 50},
        {"deflection 1 rad", 50, 100},
        {"deflection 3.75 rad", 20, 150},
        {"deflection 5 rad (beyond the series)", 10, 100},
        {"left-turning radius", -300, 60},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        double x = 0, y = 0, rx = 0, ry = 0;
        CalcBCCLocal(0, 0, 0, 100, c.R, c.L, x, y);
        simpsonClothoid(c.R, c.L, rx, ry);
        EXPECT_NEAR(x, rx, 1e-9);
        EXPECT_NEAR(y, ry, 1e-9);
        EXPECT_GE(y, 0.0);
        // The frame points do not move the local result.
        double x2 = 0, y2 = 0;
        CalcBCCLocal(412000, 1987000, 411000, 1988000, c.R, c.L, x2, y2);
        EXPECT_EQ(x2, x);
        EXPECT_EQ(y2, y);
    }
}

TEST(GeomexClothoid, MatchesTheClassicalSeriesValues)
{
    // A = 100, l = 50 (R = A^2 / l = 200): x = 49.92193, y = 2.08101.
    double x = 0, y = 0;
    CalcBCCLocal(0, 0, 1, 0, 200, 50, x, y);
    EXPECT_NEAR(x, 49.92193, 5e-6);
    EXPECT_NEAR(y, 2.08101, 5e-6);
}

TEST(GeomexClothoid, DegenerateArguments)
{
    double x = 1, y = 1;
    CalcBCCLocal(0, 0, 1, 0, 300, 0, x, y);
    EXPECT_EQ(x, 0.0);
    EXPECT_EQ(y, 0.0);
    // Collinear IPs give the callers a zero radius: no value instead of a division by zero.
    CalcBCCLocal(0, 0, 1, 0, 0, 50, x, y);
    EXPECT_EQ(x, Geomex::NoValue);
    EXPECT_EQ(y, Geomex::NoValue);
    CalcBCCLocal(0, 0, 1, 0, 300, std::numeric_limits<double>::infinity(), x, y);
    EXPECT_EQ(x, Geomex::NoValue);
}

TEST(GeomexClothoid, GlobalPointTurnsToTheSideOfTheRadius)
{
    const double R = 300, L = 100.0 * 100.0 / 300;
    double lx = 0, ly = 0;
    CalcBCCLocal(0, 0, 1, 0, R, L, lx, ly);
    struct Case {
        const char *name;
        double ipE, ipN; // relative to T
        double R;
        double expE, expN; // relative to T
    } cases[] = {
        {"north, right turn", 0, 500, R, ly, lx},
        {"north, left turn", 0, 500, -R, -ly, lx},
        {"east, right turn", 500, 0, R, lx, -ly},
        {"south, left turn", 0, -500, -R, ly, -lx},
        {"west, right turn", -500, 0, R, -lx, ly},
    };
    const double te = 412345.0, tn = 1987654.0;
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        double E = 0, N = 0;
        CalcBCC(te, tn, te + c.ipE, tn + c.ipN, c.R, L, E, N);
        EXPECT_NEAR(E - te, c.expE, 1e-9);
        EXPECT_NEAR(N - tn, c.expN, 1e-9);
    }
    // An oblique tangent: projection on the tangent is x, distance from it is y, on the right
    // (clockwise turn seen from T to IP) for a positive radius.
    const double ipE = te + 300, ipN = tn + 400; // unit tangent (0.6, 0.8)
    double E = 0, N = 0;
    CalcBCC(te, tn, ipE, ipN, R, L, E, N);
    EXPECT_NEAR((E - te) * 0.6 + (N - tn) * 0.8, lx, 1e-9);
    EXPECT_NEAR(std::fabs((E - te) * 0.8 - (N - tn) * 0.6), ly, 1e-9);
    EXPECT_EQ(CCW(te, tn, ipE, ipN, E, N), -1);
    CalcBCC(te, tn, ipE, ipN, -R, L, E, N);
    EXPECT_EQ(CCW(te, tn, ipE, ipN, E, N), 1);
}

TEST(GeomexClothoid, GlobalPointEdgeCases)
{
    double E = 0, N = 0;
    CalcBCC(10, 20, 10, 120, 300, 0, E, N);
    EXPECT_EQ(E, 10);
    EXPECT_EQ(N, 20);
    CalcBCC(10, 20, 10, 20, 300, 33, E, N); // no direction when T is the IP
    EXPECT_EQ(E, Geomex::NoValue);
    EXPECT_EQ(N, Geomex::NoValue);
    CalcBCC(10, 20, 10, 120, 0, 33, E, N);
    EXPECT_EQ(E, Geomex::NoValue);
}

TEST(GeomexCubicParabola, PointAtTheFullLengthIsTheParabolaEnd)
{
    // R 300, X 60: length 60 + 60^3 / (40 * 300^2) = 60.06, end at (60, 60^2 / (6 * 300)) = (60, 2).
    const double R = 300, X = 60, L = X + X * X * X / (40 * R * R);
    const double te = 5000, tn = 7000;
    double E = 0, N = 0;
    CalcBCCCu(te, tn, te, tn + 100, R, L, X, E, N); // heading north, turning right
    EXPECT_NEAR(E - te, 2.0, 1e-9);
    EXPECT_NEAR(N - tn, 60.0, 1e-9);
    CalcBCCCu(te, tn, te + 100, tn, -R, L, X, E, N); // heading east, turning left
    EXPECT_NEAR(E - te, 60.0, 1e-9);
    EXPECT_NEAR(N - tn, 2.0, 1e-9);
    // Half way along the curve: x from the arc length, y = x^3 / (6 R X).
    const double x = getNewton3(L / 2, R, X, L / 2);
    CalcBCCCu(te, tn, te, tn + 100, R, L / 2, X, E, N);
    EXPECT_NEAR(N - tn, x, 1e-9);
    EXPECT_NEAR(E - te, x * x * x / (6 * R * X), 1e-9);
}

TEST(GeomexCubicParabola, ZeroParameterGivesTheStartOrNoValue)
{
    double E = 0, N = 0;
    CalcBCCCu(1, 2, 1, 50, 300, 0, 0, E, N);
    EXPECT_EQ(E, 1);
    EXPECT_EQ(N, 2);
    CalcBCCCu(1, 2, 1, 50, 300, 10, 0, E, N);
    EXPECT_EQ(E, Geomex::NoValue);
    EXPECT_EQ(N, Geomex::NoValue);
}

// Independent root of x + x^5 / (40 R^2 X^2) = len by bisection.
double bisectCubicAbscissa(double R, double X, double len)
{
    double lo = 0, hi = len;
    for (int i = 0; i < 200; ++i) {
        const double mid = 0.5 * (lo + hi);
        (mid + std::pow(mid, 5) / (40 * R * R * X * X) < len ? lo : hi) = mid;
    }
    return 0.5 * (lo + hi);
}

TEST(GeomexCubicParabola, EndAbscissaFromArcLength)
{
    struct Case {
        double R, X, len;
    } cases[] = {{300, 60, 60.06}, {300, 60, 30}, {-150, 80, 45.5}, {50, 40, 41.2}, {1000, 120, 120.0432}};
    for (const auto &c : cases) {
        SCOPED_TRACE(c.len);
        const double x = getNewton3(1.5 * c.X, c.R, c.X, c.len);
        EXPECT_NEAR(x, bisectCubicAbscissa(c.R, c.X, c.len), 1e-9);
    }
    // As called with X = L and the length L + L^3 / (40 R^2): the abscissa is L itself.
    for (double L : {20.0, 60.0, 150.0})
        EXPECT_NEAR(getNewton3(1.5 * L, -250, L, L + L * L * L / (40 * 250.0 * 250.0)), L, 1e-9) << L;
    EXPECT_NEAR(getNewton3(1.5 * 60, 300, 60, 0.0), 0.0, 1e-12);
}

TEST(GeomexCubicParabola, ParameterFromLengthAndRadiusAgainstCardano)
{
    // X + X^3 / (40 R^2) = L, i.e. X^3 + pX + q = 0 with p = 40 R^2, q = -40 R^2 L: one real root.
    for (double R : {50.0, 300.0, -300.0, 2000.0}) {
        for (double L : {10.0, 60.0, 200.0}) {
            const double p = 40 * R * R, q = -p * L;
            const double disc = std::sqrt(q * q / 4 + p * p * p / 27);
            const double expected = std::cbrt(-q / 2 + disc) + std::cbrt(-q / 2 - disc);
            EXPECT_NEAR(GetXFromRL(L, R, L), expected, 1e-9) << "R " << R << " L " << L;
        }
    }
}

TEST(GeomexCubicParabola, SolversRefuseAZeroRadiusOrParameter)
{
    EXPECT_EQ(getNewton3(90, 0, 60, 60), Geomex::NoValue);
    EXPECT_EQ(getNewton3(90, 300, 0, 60), Geomex::NoValue);
    EXPECT_EQ(getNewton3(std::numeric_limits<double>::quiet_NaN(), 300, 60, 60), Geomex::NoValue);
    EXPECT_EQ(GetXFromRL(60, 0, 60), Geomex::NoValue);
    EXPECT_EQ(GetXFromRL(60, 300, std::numeric_limits<double>::infinity()), Geomex::NoValue);
}

TEST(GeomexNewton, ConvergesToAKnownRoot)
{
    double root = 0;
    ASSERT_TRUE(Geomex::NewtonRoot([](double x) { return x * x - 2; }, [](double x) { return 2 * x; }, 1.0,
                                   1e-14, 50, root));
    EXPECT_NEAR(root, std::sqrt(2.0), 1e-14);
    // (x - 2)(x^2 + 1) has the one real root 2.
    ASSERT_TRUE(Geomex::NewtonRoot([](double x) { return x * x * x - 2 * x * x + x - 2; },
                                   [](double x) { return 3 * x * x - 4 * x + 1; }, 3.0, 1e-14, 50, root));
    EXPECT_NEAR(root, 2.0, 1e-14);
}

TEST(GeomexNewton, StopsAtTheIterationCapWithoutARoot)
{
    // x^2 + 1 has no real root; the iteration wanders and must stop after maxIter steps.
    int calls = 0;
    double root = 0;
    const bool ok = Geomex::NewtonRoot(
        [&](double x) {
            ++calls;
            return x * x + 1;
        },
        [](double x) { return 2 * x; }, 0.5, 1e-12, 25, root);
    EXPECT_FALSE(ok);
    EXPECT_LE(calls, 25);
    EXPECT_TRUE(std::isfinite(root));
}

TEST(GeomexNewton, ZeroDerivativeFailsWithoutDividing)
{
    double root = 123;
    EXPECT_FALSE(Geomex::NewtonRoot([](double x) { return x * x - 2; }, [](double x) { return 2 * x; }, 0.0,
                                    1e-12, 50, root));
    EXPECT_EQ(root, 0.0);
    EXPECT_FALSE(Geomex::NewtonRoot([](double x) { return x; }, [](double) { return 1.0; },
                                    std::numeric_limits<double>::quiet_NaN(), 1e-12, 50, root));
}

} // namespace
