// Alinex: curve series and numeric solvers of the transition elements and the vertical curve.
//
//   local frame: x along the tangent at the zero-curvature end, y across it
//   A clothoid parameter (m), R signed radius (m), X cubic parabola abscissa length (m)
#include "Alinex.h"
#include "AlinexMath.h"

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

// Fresnel integrals by composite Simpson quadrature; used only for spirals of several turns,
// where the power series loses its digits to cancellation.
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

void ClothoidXY(double l, double A, double &x, double &y)
{
    if (l == 0.0 || A == 0.0 || !std::isfinite(A)) {
        x = l;
        y = 0.0;
        return;
    }
    const double tau = l * l / (2.0 * A * A);
    if (tau > 12.0) {
        ClothoidXYQuadrature(l, A, x, y);
        return;
    }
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
