// Algebraic least-squares circle.
#include "CircleFit.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <utility>

namespace {

// Solves the 3 x 3 system by elimination with partial pivoting; false when a pivot is negligible
// beside the largest entry (the points lie on a line or at one place).
bool Solve3(std::array<std::array<double, 4>, 3> m, std::array<double, 3> &out)
{
    double scale = 0.0;
    for (const auto &row : m)
        for (int c = 0; c < 3; ++c)
            scale = std::max(scale, std::fabs(row[c]));
    if (!(scale > 0.0) || !std::isfinite(scale))
        return false;
    for (int col = 0; col < 3; ++col) {
        int pivot = col;
        for (int r = col + 1; r < 3; ++r)
            if (std::fabs(m[r][col]) > std::fabs(m[pivot][col]))
                pivot = r;
        if (std::fabs(m[pivot][col]) <= 1e-12 * scale)
            return false;
        std::swap(m[col], m[pivot]);
        for (int r = col + 1; r < 3; ++r) {
            const double f = m[r][col] / m[col][col];
            for (int c = col; c < 4; ++c)
                m[r][c] -= f * m[col][c];
        }
    }
    for (int r = 2; r >= 0; --r) {
        double s = m[r][3];
        for (int c = r + 1; c < 3; ++c)
            s -= m[r][c] * out[c];
        out[r] = s / m[r][r];
    }
    return true;
}

} // namespace

void FitTBMCircle(int n, const double *x, const double *y, double &radius, double &centreX, double &centreY)
{
    if (n < 3)
        throw ECircleFit(CircleFitTooFewText);
    // About the mean point the normal equations are far better conditioned (section coordinates
    // may carry large offsets); the circle found is the same.
    double mx = 0.0, my = 0.0;
    for (int i = 0; i < n; ++i)
        mx += x[i], my += y[i];
    mx /= n;
    my /= n;
    double sx = 0, sy = 0, sxx = 0, syy = 0, sxy = 0, sxz = 0, syz = 0, sz = 0;
    for (int i = 0; i < n; ++i) {
        const double u = x[i] - mx, v = y[i] - my, z = u * u + v * v;
        sx += u, sy += v, sxx += u * u, syy += v * v, sxy += u * v;
        sxz += u * z, syz += v * z, sz += z;
    }
    // Unknowns a, b, c of z = 2au + 2bv + c.
    std::array<std::array<double, 4>, 3> m = {{{4 * sxx, 4 * sxy, 2 * sx, 2 * sxz},
                                               {4 * sxy, 4 * syy, 2 * sy, 2 * syz},
                                               {2 * sx, 2 * sy, static_cast<double>(n), sz}}};
    std::array<double, 3> abc{};
    if (!Solve3(m, abc))
        throw ECircleFit(CircleFitInfiniteText);
    const double a = abc[0] + mx, b = abc[1] + my;
    double sum = 0.0;
    for (int i = 0; i < n; ++i)
        sum += (x[i] - a) * (x[i] - a) + (y[i] - b) * (y[i] - b);
    const double r = std::sqrt(sum / n);
    if (!std::isfinite(r) || !std::isfinite(a) || !std::isfinite(b))
        throw ECircleFit(CircleFitInfiniteText);
    radius = r;
    centreX = a;
    centreY = b;
}
