// Alinex: curve series and numeric solvers of the transition elements and the vertical curve.
//
//   local frame: x along the tangent at the zero-curvature end, y across it
//   A clothoid parameter (m), R signed radius (m), X cubic parabola abscissa length (m)
#include "Alinex.h"
#include "AlinexMath.h"

#include <array>
#include <cmath>
#include <numbers>
#include <utility>
#include <vector>

namespace Alinex {

namespace {
// Newton steps below this change count as settled; far tighter than the 0.0001 m the queries
// need, so the answers do not depend on where the iteration happened to stop.
constexpr double kSettle = 1e-10;
constexpr int kMaxNewton = 200;

// Beyond this tangent angle the power series loses its digits to cancellation; up to the next
// one the integrals are summed by quadrature, and beyond that by their asymptotic series, so
// that the work stays bounded for any angle.
constexpr double kSeriesTauMax = 12.0;
constexpr double kQuadratureTauMax = 30.0;
// Beyond this angle sin and cos of it carry no digits (nor do the terms they scale, below
// 1e-15 of the result): the point is the spiral's limit point.
constexpr double kLimitTau = 1e30;

// Fresnel integrals by composite Simpson quadrature, for 12 < tau <= 30 (at most 2 000 points).
void ClothoidXYQuadrature(double l, double A, double &x, double &y)
{
    const double tau = l * l / (2.0 * A * A);
    int n = static_cast<int>(64.0 * tau) + 64;
    if (n % 2 != 0)
        ++n;
    const double h = l / n;
    double sx = 0.0, sy = 0.0;
    for (int i = 0; i <= n; ++i) {
        const double t = i * h;
        const double w = (i == 0 || i == n) ? 1.0 : (i % 2 != 0 ? 4.0 : 2.0);
        const double a = t * t / (2.0 * A * A);
        sx += w * std::cos(a);
        sy += w * std::sin(a);
    }
    x = sx * h / 3.0;
    y = sy * h / 3.0;
}

// The same integrals for tau > 30 by the asymptotic series of the Fresnel integrals: with
// a = |A| sqrt(pi), z = |l| / a and u = pi z^2 = 2 tau,
//   x = a (1/2 + f sin tau - g cos tau), y = a (1/2 - f cos tau - g sin tau),
//   f = (1 / (pi z)) sum (-1)^k (4k-1)!! / u^2k, g = (1 / (pi^2 z^3)) sum (-1)^k (4k+1)!! / u^2k,
// both odd in l. At tau = 30 the smallest terms are below 1e-13 of the sums.
void ClothoidXYAsymptotic(double l, double A, double tau, double &x, double &y)
{
    constexpr double kPi = std::numbers::pi;
    const double a = std::fabs(A) * std::sqrt(kPi);
    const double sign = l < 0.0 ? -1.0 : 1.0;
    if (!(tau <= kLimitTau)) {
        x = y = sign * 0.5 * a;
        return;
    }
    const double z = std::fabs(l) / a;
    const double u2 = 4.0 * tau * tau;
    // sum (-1)^k p_k / u^2k with p_k = p_(k-1) (first + 4k - 4)(first + 4k - 2), summed up to its
    // smallest term (beyond it the series diverges).
    auto series = [u2](double first) {
        double sum = 0.0, term = 1.0;
        for (int k = 1; k <= 60; ++k) {
            sum += term;
            const double next = -term * (first + 4.0 * k - 4.0) * (first + 4.0 * k - 2.0) / u2;
            if (std::fabs(next) >= std::fabs(term) || std::fabs(next) < 1e-17 * std::fabs(sum))
                break;
            term = next;
        }
        return sum;
    };
    double f = series(1.0); // 1, -1*3/u^2, +1*3*5*7/u^4, ...
    double g = series(3.0); // 1, -3*5/u^2, +3*5*7*9/u^4, ...
    f /= kPi * z;
    g /= kPi * kPi * z * z * z;
    const double s = std::sin(tau), c = std::cos(tau);
    x = sign * a * (0.5 + f * s - g * c);
    y = sign * a * (0.5 - f * c - g * s);
}

// Newton's method on g(x) = 0 from x; step(x) gives g and its derivative. A step that cannot be
// taken keeps the last good value: the callers check the foot they get against the element.
template <class Step> double NewtonFoot(double x, Step &&step)
{
    for (int it = 0; it < kMaxNewton; ++it) {
        const auto [g, dg] = step(x);
        if (dg == 0.0 || !std::isfinite(dg))
            return x;
        const double next = x - g / dg;
        if (!std::isfinite(next))
            return x;
        const bool settled = std::fabs(next - x) <= kSettle * (1.0 + std::fabs(x));
        x = next;
        if (settled)
            break;
    }
    return x;
}
} // namespace

namespace {
// Coefficients of the clothoid series in tau^2: x / l = sum (-1)^k tau^2k / ((4k+1)(2k)!),
// y / (l tau) = sum (-1)^k tau^2k / ((4k+3)(2k+1)!). The factorials and their products with
// 4k+1 and 4k+3 are whole numbers a double holds exactly, so each coefficient is rounded once.
constexpr int kSeriesTerms = 9;
constexpr double SeriesCoefficient(int k, bool forY)
{
    double f = 1.0;
    for (int j = 2; j <= 2 * k + (forY ? 1 : 0); ++j)
        f *= j;
    const double d = (4.0 * k + (forY ? 3.0 : 1.0)) * f;
    return (k % 2 != 0 ? -1.0 : 1.0) / d;
}
template <bool ForY, int... K> constexpr std::array<double, sizeof...(K)> SeriesCoefficients(std::integer_sequence<int, K...>)
{
    return {SeriesCoefficient(K, ForY)...};
}
constexpr auto kSeriesX = SeriesCoefficients<false>(std::make_integer_sequence<int, kSeriesTerms>());
constexpr auto kSeriesY = SeriesCoefficients<true>(std::make_integer_sequence<int, kSeriesTerms>());
} // namespace

bool ClothoidXY(double l, double A, double &x, double &y)
{
    if (std::isnan(l) || std::isnan(A)) {
        x = y = ALINEX_NOVALUE;
        return false;
    }
    if (l == 0.0 || A == 0.0 || std::isinf(A)) {
        // No length, or a parameter that leaves the curve straight (A = 0 stands for a
        // transition without curvature here, as the elements treat it).
        x = l;
        y = 0.0;
        if (std::isinf(l)) {
            x = y = ALINEX_NOVALUE;
            return false;
        }
        return true;
    }
    const double tau = l * l / (2.0 * A * A);
    if (tau <= 1.0) {
        // The series below to its terms in tau^16 and tau^17 (the next lie below 1e-17 of the
        // sums), by Horner's rule in tau^2: no division per call. Most curves of a road keep
        // tau < 1 (a transition turning less than a radian); station searches ask it many times.
        const double u = tau * tau;
        double px = kSeriesX[kSeriesTerms - 1], py = kSeriesY[kSeriesTerms - 1];
        for (int k = kSeriesTerms - 2; k >= 0; --k) {
            px = px * u + kSeriesX[k];
            py = py * u + kSeriesY[k];
        }
        x = l * px;
        y = l * (tau * py);
    } else if (tau > kQuadratureTauMax) {
        ClothoidXYAsymptotic(l, A, tau, x, y);
    } else if (tau > kSeriesTauMax) {
        ClothoidXYQuadrature(l, A, x, y);
    } else {
        // x = l * sum (-1)^k tau^2k / ((4k+1)(2k)!), y = l * sum (-1)^k tau^(2k+1) / ((4k+3)(2k+1)!)
        double term = 1.0; // tau^j / j!
        double sx = 0.0, sy = 0.0;
        for (int j = 0; j < 200; ++j) {
            if (j > 0)
                term *= tau / j;
            const double c = term / (2 * j + 1);
            const bool negative = (j / 2) % 2 != 0;
            if (j % 2 == 0)
                sx += negative ? -c : c;
            else
                sy += negative ? -c : c;
            if (j > tau && term < 1e-18)
                break;
        }
        x = l * sx;
        y = l * sy;
    }
    if (!std::isfinite(x) || !std::isfinite(y)) {
        x = y = ALINEX_NOVALUE;
        return false;
    }
    return true;
}

double ClothoidFootL(double l0, double A, double xP, double yP, int side)
{
    if (side == -1)
        yP = -yP;
    const double a2 = A * A;
    return NewtonFoot(l0, [&](double l) {
        double x, y;
        ClothoidXY(l, A, x, y);
        const double tau = l * l / (2.0 * a2);
        const double c = std::cos(tau), s = std::sin(tau);
        // Projection of curve-minus-point on the tangent: zero where the point is on the normal.
        const double g = (x - xP) * c + (y - yP) * s;
        const double dg = 1.0 + (l / a2) * (-(x - xP) * s + (y - yP) * c);
        return std::pair{g, dg};
    });
}

double CubicFootX(double x0, double k, double xP, double yP)
{
    return NewtonFoot(x0, [&](double x) {
        // (x - xP) + (k x^3 - yP) 3k x^2 = 0 and its derivative
        const double g = (x - xP) + (k * x * x * x - yP) * 3.0 * k * x * x;
        const double dg = 1.0 + 15.0 * k * k * x * x * x * x - 6.0 * k * yP * x;
        return std::pair{g, dg};
    });
}

double CubicXOfLen(double x0, double R, double X, double len)
{
    if (len == 0.0)
        return 0.0;
    if (!std::isfinite(x0) || !std::isfinite(len) || R == 0.0 || X == 0.0)
        return ALINEX_NOVALUE;
    const double q = 40.0 * R * R * X * X;
    double x = x0;
    // h(x) = x + x^5/(40 R^2 X^2) - len grows monotonically, so Newton settles in a handful of
    // steps; the limit only guards against inputs that are not numbers.
    for (int it = 0; it < kMaxNewton; ++it) {
        const double x4 = x * x * x * x;
        const double h = x + x4 * x / q - len;
        const double dh = 1.0 + 5.0 * x4 / q;
        const double next = x - h / dh;
        if (!std::isfinite(next))
            return ALINEX_NOVALUE;
        if (std::fabs(next - x) <= kSettle * (1.0 + std::fabs(x)))
            return next;
        x = next;
    }
    return ALINEX_NOVALUE;
}

double SineY(double x, double X, double R)
{
    constexpr double kTwoPi2 = 19.739208802178716; // 2 pi^2
    return x * x / (4.0 * R) - (X * X / (kTwoPi2 * R)) * (1.0 - std::cos(std::numbers::pi * x / X));
}

double SineDY(double x, double X, double R)
{
    return x / (2.0 * R) - (X / (2.0 * std::numbers::pi * R)) * std::sin(std::numbers::pi * x / X);
}

double SineD2Y(double x, double X, double R) { return (1.0 - std::cos(std::numbers::pi * x / X)) / (2.0 * R); }

double SineLen(double x, double X, double R)
{
    constexpr double kPi = std::numbers::pi;
    constexpr double k4Pi2 = 39.47841760435743; // 4 pi^2
    constexpr double k8Pi2 = 78.95683520871486; // 8 pi^2
    const double R2 = R * R;
    return x + x * x * x / (24.0 * R2) -
           (X * X / (k4Pi2 * R2)) * ((X / kPi) * std::sin(kPi * x / X) - x * std::cos(kPi * x / X)) +
           (X * X / (k8Pi2 * R2)) * (x / 2.0 - (X / (4.0 * kPi)) * std::sin(2.0 * kPi * x / X));
}

double SineFootX(double x0, double X, double Rs, double xP, double yP)
{
    // Perpendicularity (x - xP) + (y - yP) y' = 0: the same root as the quotient form, without its
    // division by y', which vanishes at the anchor.
    if (X == 0.0 || Rs == 0.0)
        return x0;
    return NewtonFoot(x0, [&](double x) {
        const double y = SineY(x, X, Rs), dy = SineDY(x, X, Rs), d2y = SineD2Y(x, X, Rs);
        const double g = (x - xP) + (y - yP) * dy;
        const double dg = 1.0 + dy * dy + (y - yP) * d2y;
        return std::pair{g, dg};
    });
}

double SineXOfLen(double x0, double R, double X, double len)
{
    double x = x0;
    if (X == 0.0 || R == 0.0)
        return len;
    for (int it = 0; it < kMaxNewton; ++it) {
        const double dy = SineDY(x, X, R);
        const double h = SineLen(x, X, R) - len;
        const double dh = 1.0 + dy * dy / 2.0;
        const double next = x - h / dh;
        if (!std::isfinite(next))
            return x;
        const bool settled = std::fabs(next - x) <= kSettle * (1.0 + std::fabs(x));
        x = next;
        if (settled)
            break;
    }
    return x;
}

bool PolyRoot(int count, const double *c, double x0, double tol, int maxIter, double &root)
{
    if (count < 1 || c == nullptr) {
        root = x0;
        return false;
    }
    double x = x0;
    for (int it = 0; it < maxIter; ++it) {
        double p = 0.0, dp = 0.0;
        for (int j = 0; j < count; ++j) { // Horner for p and p'
            dp = dp * x + p;
            p = p * x + c[j];
        }
        if (dp == 0.0 || !std::isfinite(dp)) {
            root = x;
            return false;
        }
        const double next = x - p / dp;
        if (std::fabs(next - x) <= tol) {
            root = next;
            return true;
        }
        x = next;
    }
    root = x;
    return false;
}

bool LUDecomp(double **a, int n, int *indx, double &parity)
{
    std::vector<double> vv(static_cast<size_t>(n));
    parity = 1.0;
    for (int i = 0; i < n; ++i) {
        double big = 0.0;
        for (int j = 0; j < n; ++j)
            big = std::fmax(big, std::fabs(a[i][j]));
        if (big == 0.0)
            return false; // a row of zeros: no solution
        vv[i] = 1.0 / big;
    }
    for (int j = 0; j < n; ++j) {
        for (int i = 0; i < j; ++i) {
            double sum = a[i][j];
            for (int k = 0; k < i; ++k)
                sum -= a[i][k] * a[k][j];
            a[i][j] = sum;
        }
        double big = 0.0;
        int imax = j;
        for (int i = j; i < n; ++i) {
            double sum = a[i][j];
            for (int k = 0; k < j; ++k)
                sum -= a[i][k] * a[k][j];
            a[i][j] = sum;
            const double dum = vv[i] * std::fabs(sum);
            if (dum >= big) {
                big = dum;
                imax = i;
            }
        }
        if (j != imax) {
            for (int k = 0; k < n; ++k)
                std::swap(a[imax][k], a[j][k]);
            parity = -parity;
            vv[imax] = vv[j];
        }
        indx[j] = imax;
        if (a[j][j] == 0.0)
            a[j][j] = 1e-20;
        if (j != n - 1) {
            const double dum = 1.0 / a[j][j];
            for (int i = j + 1; i < n; ++i)
                a[i][j] *= dum;
        }
    }
    return true;
}

void LUBackSub(double **a, int n, const int *indx, double *b)
{
    int ii = -1;
    for (int i = 0; i < n; ++i) {
        const int ip = indx[i];
        double sum = b[ip];
        b[ip] = b[i];
        if (ii >= 0) {
            for (int j = ii; j < i; ++j)
                sum -= a[i][j] * b[j];
        } else if (sum != 0.0) {
            ii = i;
        }
        b[i] = sum;
    }
    for (int i = n - 1; i >= 0; --i) {
        double sum = b[i];
        for (int j = i + 1; j < n; ++j)
            sum -= a[i][j] * b[j];
        b[i] = sum / a[i][i];
    }
}

int SolveLinear(const double *const *rows, const double *const *rhs, double *const *out, int n, int m)
{
    try {
        if (n < 1 || m < n || rows == nullptr || rhs == nullptr || out == nullptr)
            return 0;
        std::vector<std::vector<double>> work(static_cast<size_t>(n), std::vector<double>(static_cast<size_t>(n)));
        std::vector<double *> a(static_cast<size_t>(n));
        std::vector<double> b(static_cast<size_t>(n));
        std::vector<int> indx(static_cast<size_t>(n));
        for (int i = 0; i < n; ++i) {
            for (int j = 0; j < n; ++j)
                work[i][j] = rows[i][j];
            a[i] = work[i].data();
            b[i] = *rhs[i];
        }
        double parity = 1.0;
        if (!LUDecomp(a.data(), n, indx.data(), parity))
            return 0;
        LUBackSub(a.data(), n, indx.data(), b.data());
        for (int i = 0; i < n; ++i)
            if (!std::isfinite(b[i]))
                return 0;
        for (int i = 0; i < n; ++i)
            *out[i] = b[i];
        return 1;
    } catch (...) {
        return 0;
    }
}

} // namespace Alinex
