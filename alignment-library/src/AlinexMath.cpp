// Alinex: plane geometry, angle and rounding routines.
//
//   E,N points easting first; azimuths in radians clockwise from north, in [0, 2*pi).
#include "AlinexMath.h"

#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <numbers>

namespace Alinex {

namespace {
constexpr double kPi = std::numbers::pi;
constexpr double kTwoPi = 2.0 * std::numbers::pi;
// Single-precision epsilon: absorbs the representation error of packed angles.
constexpr double kDmsEps = 1.1920928955078125e-7;
} // namespace

double NormAzimuth(double a)
{
    if (!std::isfinite(a))
        return a;
    a = std::fmod(a, kTwoPi);
    if (a < 0.0)
        a += kTwoPi;
    // Adding a full turn to a tiny negative remainder such as -1e-20 rounds to exactly 2*pi, which
    // this test brings back to 0.
    if (a >= kTwoPi)
        a -= kTwoPi;
    return a;
}

double Azimuth2P(double E1, double N1, double E2, double N2)
{
    const double dE = E2 - E1;
    const double dN = N2 - N1;
    if (dN == 0.0) {
        if (dE == 0.0)
            return 0.0;
        return dE > 0.0 ? 1.5707963267948966 : 4.71238898038469;
    }
    // The absolute values give the acute angle from the north-south axis, and the signs then
    // unfold it into its quadrant: dE = 1, dN = -1 gives q = pi/4 and azimuth 3*pi/4.
    const double q = std::atan(std::fabs(dE) / std::fabs(dN));
    if (dN > 0.0) {
        if (dE == 0.0)
            return 0.0;
        return dE > 0.0 ? q : kTwoPi - q;
    }
    if (dE == 0.0)
        return kPi;
    return dE > 0.0 ? kPi - q : kPi + q;
}

int SideOfLine(double E1, double N1, double E2, double N2, double E, double N)
{
    // Cross product: for the line (0, 0) to (0, 10), the point (-1, 5) gives 0*5 - 10*(-1) = 10,
    // so left.
    const double v = (E2 - E1) * (N - N1) - (N2 - N1) * (E - E1);
    if (v > 0.0)
        return 1;
    if (v < 0.0)
        return -1;
    return 0;
}

int CCW(double E0, double N0, double E1, double N1, double E2, double N2)
{
    const double dx1 = E1 - E0, dy1 = N1 - N0;
    const double dx2 = E2 - E0, dy2 = N2 - N0;
    if (dx1 * dy2 > dy1 * dx2)
        return 1;
    if (dx1 * dy2 < dy1 * dx2)
        return -1;
    // Collinear from here on: with points 0 and 1 at (0, 0) and (2, 0), a third at (-1, 0) gives
    // -1, at (3, 0) gives +1, and at (1, 0) or on either end gives 0.
    if (dx1 * dx2 < 0.0 || dy1 * dy2 < 0.0)
        return -1;
    if (dx2 * dx2 + dy2 * dy2 > dx1 * dx1 + dy1 * dy1)
        return 1;
    return 0;
}

double VecAngle(double x1, double y1, double z1, double x0, double y0, double z0, double x2, double y2,
                double z2)
{
    const double ax = x1 - x0, ay = y1 - y0, az = z1 - z0;
    const double bx = x2 - x0, by = y2 - y0, bz = z2 - z0;
    const double len = std::sqrt(ax * ax + ay * ay + az * az) * std::sqrt(bx * bx + by * by + bz * bz);
    if (len == 0.0)
        return 0.0;
    double q = (ax * bx + ay * by + az * bz) / len;
    // Rounding can push the quotient of parallel vectors just past 1, where acos returns NaN.
    if (q > 1.0)
        q = 1.0;
    if (q < -1.0)
        q = -1.0;
    return std::acos(q);
}

int CircleCenter(double E1, double N1, double E2, double N2, double R, double &CE, double &CN, bool far)
{
    const double c = Dist2P(E1, N1, E2, N2);
    // Squared distance from the chord's midpoint to the centre: R = 5 with a chord of 8 gives 25 -
    // 16 = 9, so h = 3.
    const double g = R * R - c * c / 4.0;
    if (g < 0.0 || std::isnan(g))
        return -1;
    const double h = std::sqrt(g);
    const double s = R > 0.0 ? 1.0 : -1.0;
    const double mE = (E1 + E2) / 2.0, mN = (N1 + N2) / 2.0;
    const double a = Azimuth2P(E1, N1, E2, N2);
    // The centre lies to the right of the direction 1->2 for positive R and to the left for
    // negative R; far swaps the sides.
    const double b = far ? a - s * kPi / 2.0 : a + s * kPi / 2.0;
    CE = mE + h * std::sin(b);
    CN = mN + h * std::cos(b);
    return 1;
}

double Dist2P(double E1, double N1, double E2, double N2)
{
    return std::sqrt((E2 - E1) * (E2 - E1) + (N2 - N1) * (N2 - N1));
}

bool SegsCross(double x1, double y1, double x2, double y2, double x3, double y3, double x4, double y4)
{
    // An end lying on the other segment makes CCW return 0, and with it the product, so a mere
    // touch fails the test.
    return CCW(x1, y1, x2, y2, x3, y3) * CCW(x1, y1, x2, y2, x4, y4) < 0 &&
           CCW(x3, y3, x4, y4, x1, y1) * CCW(x3, y3, x4, y4, x2, y2) < 0;
}

int SegIntersect(double x1, double y1, double x2, double y2, double x3, double y3, double x4, double y4,
                 double &x, double &y)
{
    if (!SegsCross(x1, y1, x2, y2, x3, y3, x4, y4))
        return 0;
    const bool v1 = x2 == x1, v2 = x4 == x3;
    if (v1 && v2)
        return 0;
    if (v1) {
        const double m2 = (y4 - y3) / (x4 - x3);
        x = x1;
        y = y3 + m2 * (x1 - x3);
        return 1;
    }
    const double m1 = (y2 - y1) / (x2 - x1);
    if (v2) {
        x = x3;
        y = y1 + m1 * (x3 - x1);
        return 1;
    }
    const double m2 = (y4 - y3) / (x4 - x3);
    if (m1 == m2)
        return 0;
    // Solves y1 + m1*(x - x1) = y3 + m2*(x - x3) for x; equal slopes, excluded above, would divide
    // by zero.
    x = (m1 * x1 - m2 * x3 - y1 + y3) / (m1 - m2);
    y = y1 + m1 * (x - x1);
    return 1;
}

double RoundN(double x, int n)
{
    // Halves go away from zero in both directions, and the scaled value stays a double: national-grid
    // northings near 2 100 000 m with four decimals do not fit a 32-bit integer.
    if (!std::isfinite(x))
        return x;
    const double scale = std::pow(10.0, n);
    const double scaled = x * scale;
    if (!std::isfinite(scaled) || std::fabs(scaled) >= 4503599627370496.0) // 2^52: already whole
        return x;
    return std::round(scaled) / scale;
}

double RoundText(double x, int n)
{
    if (n < 0)
        n = 0;
    if (x < 0.0) // mirrored, so that negative values round like their magnitude
        return -RoundText(-x, n);
    if (!std::isfinite(x) || x > 1e300)
        return x;
    char buf[512];
    // Adds half a unit of the last kept place, then cuts the text: 1.236 with n = 2 becomes
    // "1.241000" and then 1.24. The format holds six decimals, so a larger n cuts nothing.
    std::snprintf(buf, sizeof buf, "%f", x + 0.5 * std::pow(10.0, -n));
    char *dot = std::strchr(buf, '.');
    if (dot != nullptr) {
        if (n == 0)
            *dot = '\0';
        else if (static_cast<int>(std::strlen(dot + 1)) > n)
            dot[1 + n] = '\0';
    }
    return std::strtod(buf, nullptr);
}

double DegToPackedDms(double v)
{
    const double sign = v < 0.0 ? -1.0 : 1.0;
    const double a = std::fabs(v);
    double d = std::trunc(a + kDmsEps);
    const double u = (a - d) * 60.0;
    double m = std::trunc(u + kDmsEps);
    const double w = (u - m) * 60.0;
    double s = std::trunc(w + kDmsEps);
    double f = RoundText(w - s, 2);
    // Carries run from the smallest unit up: 10.999999 degrees splits into 10, 59, 59 and a
    // fraction that rounds to 1.00, and the three steps turn it into 11.0.
    if (f >= 1.0) {
        f -= 1.0;
        s += 1.0;
    }
    if (s >= 60.0) {
        s -= 60.0;
        m += 1.0;
    }
    if (m >= 60.0) {
        m -= 60.0;
        d += 1.0;
    }
    return sign * (d + m * 0.01 + (s + f) * 0.0001);
}

double PackedDmsToDeg(double v)
{
    // Negative packed angles are read as the negated value of their magnitude.
    if (v < 0.0)
        return -PackedDmsToDeg(-v);
    const double d = std::trunc(v + kDmsEps);
    const double t = (v - d) * 100.0;
    // Without the epsilon, a t of 29.9999999 would be cut to 29 minutes, leaving almost 100
    // seconds and a result 40 seconds too large.
    const double m = std::trunc(t + kDmsEps);
    return d + m / 60.0 + ((t - m) * 100.0) / 3600.0;
}

double RadToPackedDms(double r) { return DegToPackedDms(r * 180.0 * (1.0 / kPi)); }

} // namespace Alinex
