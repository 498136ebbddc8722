// The algebraic circle fit: exact circles and the circumcircle of three points come back; on noisy
// points the centre agrees with the same least-squares problem solved another way (Householder QR
// of the design matrix, in long double); the two failures.
#include "CircleFit.h"

#include <gtest/gtest.h>

#include <array>
#include <cmath>
#include <random>
#include <vector>

namespace {

struct Circle {
    double r, cx, cy;
};

// A failed fit throws ECircleFit, which passes straight through this helper and fails the calling
// test.
Circle Fit(const std::vector<double> &x, const std::vector<double> &y)
{
    Circle c{};
    FitTBMCircle(static_cast<int>(x.size()), x.data(), y.data(), c.r, c.cx, c.cy);
    return c;
}

// min ‖A p - z‖ with rows (2x, 2y, 1), z = x² + y², by Householder QR.
void QrCentre(const std::vector<double> &x, const std::vector<double> &y, long double &a, long double &b)
{
    // Expanding (x - a)² + (y - b)² = r² gives 2ax + 2by + (r² - a² - b²) = x² + y², linear in
    // three unknowns, so the first two of the solution are the centre. At least three points not
    // on one line are needed; otherwise a division below is by zero.
    const std::size_t n = x.size();
    std::vector<std::array<long double, 4>> m(n);
    for (std::size_t i = 0; i < n; ++i)
        m[i] = {2.0L * x[i], 2.0L * y[i], 1.0L, static_cast<long double>(x[i]) * x[i] + static_cast<long double>(y[i]) * y[i]};
    // Each pass reflects rows k and down so that column k becomes zero below its diagonal. Column
    // 3, the right-hand side, gets the same reflections, so Q itself is never formed.
    for (int k = 0; k < 3; ++k) {
        long double norm = 0;
        for (std::size_t i = k; i < n; ++i)
            norm += m[i][k] * m[i][k];
        norm = std::sqrt(norm);
        // Taking the sign opposite to the pivot makes the subtraction in v[k] add magnitudes,
        // which avoids cancellation.
        const long double alpha = m[k][k] > 0 ? -norm : norm;
        std::vector<long double> v(n, 0.0L);
        for (std::size_t i = k; i < n; ++i)
            v[i] = m[i][k];
        v[k] -= alpha;
        long double vv = 0;
        for (std::size_t i = k; i < n; ++i)
            vv += v[i] * v[i];
        // Columns left of k are already reduced and stay as they are. v is a copy, so updating
        // column k does not disturb the reflection of later columns.
        for (int c = k; c < 4; ++c) {
            long double d = 0;
            for (std::size_t i = k; i < n; ++i)
                d += v[i] * m[i][c];
            for (std::size_t i = k; i < n; ++i)
                m[i][c] -= 2.0L * d / vv * v[i];
        }
    }
    long double p[3];
    // Back substitution runs upwards because row r needs the p values after it. p[2] is solved
    // only to reach p[1] and p[0].
    for (int r = 2; r >= 0; --r) {
        long double s = m[r][3];
        for (int c = r + 1; c < 3; ++c)
            s -= m[r][c] * p[c];
        p[r] = s / m[r][r];
    }
    a = p[0];
    b = p[1];
}

} // namespace

TEST(CircleFit, ExactCirclesAndTheCircumcircleOfThreePoints)
{
    struct Case {
        const char *name;
        Circle truth;
        std::vector<double> angles;
    } cases[] = {
        {"radius 3 about (0.1, -0.2)", {3.0, 0.1, -0.2}, {0.1, 0.9, 1.7, 2.6, 3.5, 4.4, 5.3}},
        {"an arc of the crown only", {5.5, 0.0, 1.2}, {1.2, 1.4, 1.6, 1.8, 2.0}},
        {"three points: the circumcircle", {7.25, -1.5, 3.0}, {0.3, 2.0, 4.1}},
        {"far from the origin", {4.0, 2000.0, -1500.0}, {0.0, 1.0, 2.0, 3.0}},
    };
    for (const Case &c : cases) {
        std::vector<double> x, y;
        for (double a : c.angles) {
            x.push_back(c.truth.cx + c.truth.r * std::cos(a));
            y.push_back(c.truth.cy + c.truth.r * std::sin(a));
        }
        const Circle f = Fit(x, y);
        EXPECT_NEAR(f.r, c.truth.r, 1e-9) << c.name;
        EXPECT_NEAR(f.cx, c.truth.cx, 1e-9) << c.name;
        EXPECT_NEAR(f.cy, c.truth.cy, 1e-9) << c.name;
    }
}

TEST(CircleFit, NoisyPointsAgreeWithTheNormalEquationsSolvedAnotherWay)
{
    // The fixed seed repeats the same noise on every run with a given standard library.
    std::mt19937 rng(7);
    std::normal_distribution<double> noise(0.0, 0.03);
    for (int trial = 0; trial < 20; ++trial) {
        const double r = 3.0 + trial * 0.2, cx = 0.05 * trial, cy = -0.1 * trial;
        std::vector<double> x, y;
        for (int i = 0; i < 40; ++i) {
            // i = 0 gives -0.3 and i = 39 gives 3.3 radians, about 206° of arc.
            const double a = -0.3 + 3.6 * i / 39.0; // an arch, not the full circle
            x.push_back(cx + (r + noise(rng)) * std::cos(a));
            y.push_back(cy + (r + noise(rng)) * std::sin(a));
        }
        const Circle f = Fit(x, y);
        long double a = 0, b = 0;
        QrCentre(x, y, a, b);
        EXPECT_NEAR(f.cx, static_cast<double>(a), 1e-9) << trial;
        EXPECT_NEAR(f.cy, static_cast<double>(b), 1e-9) << trial;
        // The least-squares radius is the root mean square distance from the centre. Measuring
        // from the fitted centre keeps centre error out, hence the tighter tolerance.
        double sum = 0;
        for (std::size_t i = 0; i < x.size(); ++i)
            sum += (x[i] - f.cx) * (x[i] - f.cx) + (y[i] - f.cy) * (y[i] - f.cy);
        EXPECT_NEAR(f.r, std::sqrt(sum / x.size()), 1e-12) << trial;
    }
}

TEST(CircleFit, TooFewPointsAndNoFiniteCircle)
{
    struct Case {
        const char *name;
        std::vector<double> x, y;
        const char *message;
    } cases[] = {
        {"no point", {}, {}, CircleFitTooFewText},
        {"two points", {0, 1}, {0, 1}, CircleFitTooFewText},
        {"on a line", {0, 1, 2, 3}, {1, 3, 5, 7}, CircleFitInfiniteText},
        {"all at one place", {2, 2, 2}, {5, 5, 5}, CircleFitInfiniteText},
    };
    for (const Case &c : cases) {
        // No radius can be -1, so the value still being there after the throw shows r was not
        // written.
        double r = -1, cx = -1, cy = -1;
        try {
            FitTBMCircle(static_cast<int>(c.x.size()), c.x.data(), c.y.data(), r, cx, cy);
            // Reached only when nothing was thrown; it is non-fatal, so the remaining cases still
            // run.
            ADD_FAILURE() << c.name << ": no failure";
        } catch (const ECircleFit &e) {
            EXPECT_STREQ(e.what(), c.message) << c.name;
        }
        EXPECT_EQ(r, -1) << c.name; // outputs untouched
    }
}
