// Geomex: angle and plane-geometry functions. Notation and units are in Geomex.h.
#include "Geomex.h"

#include <algorithm>
#include <charconv>
#include <cfloat>
#include <cmath>
#include <cstring>

namespace Geomex {

namespace {

constexpr double Pi = 3.14159265358979323846;
constexpr double TwoPi = 2.0 * Pi;
constexpr double HalfPi = 0.5 * Pi;

// Sine of a turn below which three points count as collinear, and of two directions below which
// two lines count as parallel: far below any angle a surveyor sets out, far above rounding noise.
constexpr double ParallelSine = 1e-12;
// Slack on a segment parameter (a fraction of the segment's length) so that a crossing exactly
// at a shared end point is not lost to rounding.
constexpr double SegmentSlack = 1e-10;
// Angular slack (radians) when deciding whether a circle point lies on an arc.
constexpr double ArcSlack = 1e-9;

bool allFinite(std::initializer_list<double> values)
{
    for (double v : values)
        if (!std::isfinite(v))
            return false;
    return true;
}

double cross(double ax, double ay, double bx, double by) { return ax * by - ay * bx; }

// Angle brought into [0, 2*pi).
double norm2Pi(double a)
{
    a = std::fmod(a, TwoPi);
    if (a < 0.0)
        a += TwoPi;
    if (a >= TwoPi)
        a -= TwoPi;
    return a;
}

int turnSense(double x0, double y0, double x1, double y1, double x2, double y2)
{
    const double ax = x1 - x0, ay = y1 - y0;
    const double bx = x2 - x1, by = y2 - y1;
    const double c = cross(ax, ay, bx, by);
    const double scale = std::hypot(ax, ay) * std::hypot(bx, by);
    if (!(std::fabs(c) > ParallelSine * scale))
        return 0;
    return c > 0.0 ? 1 : -1;
}

// Where segment a meets segment b, end points included; see LineLineIntersect.
bool segmentsMeet(double ax1, double ay1, double ax2, double ay2, double bx1, double by1, double bx2,
                  double by2, double &x, double &y)
{
    if (!allFinite({ax1, ay1, ax2, ay2, bx1, by1, bx2, by2}))
        return false;
    const double dax = ax2 - ax1, day = ay2 - ay1;
    const double dbx = bx2 - bx1, dby = by2 - by1;
    const double la = std::hypot(dax, day), lb = std::hypot(dbx, dby);
    // Absolute slack for point-on-segment tests, in the segments' own length scale.
    const double slack = SegmentSlack * std::max(la, lb);

    if (la == 0.0 && lb == 0.0) {
        if (std::hypot(bx1 - ax1, by1 - ay1) > slack)
            return false;
        x = ax1;
        y = ay1;
        return true;
    }
    if (la == 0.0 || lb == 0.0) {
        // A point against a segment.
        const double px = la == 0.0 ? ax1 : bx1, py = la == 0.0 ? ay1 : by1;
        const double sx = la == 0.0 ? bx1 : ax1, sy = la == 0.0 ? by1 : ay1;
        const double dx = la == 0.0 ? dbx : dax, dy = la == 0.0 ? dby : day;
        const double len = la == 0.0 ? lb : la;
        const double t = ((px - sx) * dx + (py - sy) * dy) / (len * len);
        if (t < -SegmentSlack || t > 1.0 + SegmentSlack)
            return false;
        if (std::fabs(cross(dx, dy, px - sx, py - sy)) / len > slack)
            return false;
        x = px;
        y = py;
        return true;
    }

    const double den = cross(dax, day, dbx, dby);
    if (std::fabs(den) > ParallelSine * la * lb) {
        const double t = cross(bx1 - ax1, by1 - ay1, dbx, dby) / den;
        const double u = cross(bx1 - ax1, by1 - ay1, dax, day) / den;
        if (t < -SegmentSlack || t > 1.0 + SegmentSlack || u < -SegmentSlack || u > 1.0 + SegmentSlack)
            return false;
        const double tc = std::clamp(t, 0.0, 1.0);
        x = ax1 + tc * dax;
        y = ay1 + tc * day;
        return true;
    }

    // Parallel: they meet only when on one line, and then along the shared stretch.
    if (std::fabs(cross(dax, day, bx1 - ax1, by1 - ay1)) / la > slack)
        return false;
    const double t3 = ((bx1 - ax1) * dax + (by1 - ay1) * day) / (la * la);
    const double t4 = ((bx2 - ax1) * dax + (by2 - ay1) * day) / (la * la);
    const double lo = std::max(0.0, std::min(t3, t4));
    const double hi = std::min(1.0, std::max(t3, t4));
    if (lo > hi + SegmentSlack)
        return false;
    const double tm = std::clamp(0.5 * (lo + hi), 0.0, 1.0);
    x = ax1 + tm * dax;
    y = ay1 + tm * day;
    return true;
}

// Unit clothoid: x = int_0^1 cos(tau u^2) du, y = int_0^1 sin(tau u^2) du. The power series is
// exact to rounding for the deflections of real transitions; beyond |tau| = 4 its terms grow
// large enough to cost digits, so a composite Simpson rule takes over.
void unitClothoid(double tau, double &x, double &y)
{
    if (std::fabs(tau) <= 4.0) {
        double t = 1.0;  // (-1)^n tau^(2n) / (2n)!
        double u = tau;  // (-1)^n tau^(2n+1) / (2n+1)!
        x = 0.0;
        y = 0.0;
        for (int n = 0; n < 60; ++n) {
            x += t / (4 * n + 1);
            y += u / (4 * n + 3);
            if (std::fabs(t) < 1e-20 && std::fabs(u) < 1e-20)
                break;
            t = -t * tau * tau / ((2.0 * n + 1.0) * (2.0 * n + 2.0));
            u = -u * tau * tau / ((2.0 * n + 2.0) * (2.0 * n + 3.0));
        }
        return;
    }
    const int steps = 4096 * static_cast<int>(std::ceil(std::fabs(tau)));
    const double h = 1.0 / steps;
    double sx = 0.0, sy = 0.0;
    for (int i = 0; i <= steps; ++i) {
        const double v = i * h;
        const double w = (i == 0 || i == steps) ? 1.0 : (i % 2 ? 4.0 : 2.0);
        sx += w * std::cos(tau * v * v);
        sy += w * std::sin(tau * v * v);
    }
    x = sx * h / 3.0;
    y = sy * h / 3.0;
}

// Deflection (rad) beyond which a "transition" is no transition and no value is given; it also
// bounds the work of the numerical rule above.
constexpr double MaxClothoidTau = 200.0;

// Newton settles to this relative step in the transition solvers.
constexpr double SolverTol = 1e-13;
constexpr int SolverMaxIter = 100;

// A local point (x along the tangent, y >= 0 across it) placed from T along az, bending right
// for R > 0 and left for R < 0.
void placeLocal(double Et, double Nt, double az, double R, double x, double y, double &E, double &N)
{
    const double n = az + (R > 0.0 ? HalfPi : -HalfPi);
    E = Et + x * std::sin(az) + y * std::sin(n);
    N = Nt + x * std::cos(az) + y * std::cos(n);
}

} // namespace

double getAZM(double x1, double y1, double x2, double y2) noexcept
{
    const double dx = x2 - x1, dy = y2 - y1;
    if (dx == 0.0 && dy == 0.0)
        return 0.0;
    double a = std::atan2(dx, dy);
    if (a < 0.0)
        a += TwoPi;
    if (a >= TwoPi) // a tiny negative angle rounds up to 2*pi when shifted
        a -= TwoPi;
    return a + 0.0; // no negative zero
}

double getDist(double x1, double y1, double x2, double y2) noexcept { return std::hypot(x2 - x1, y2 - y1); }

double Angle3D(double x1, double y1, double z1, double x2, double y2, double z2, double x3, double y3,
               double z3) noexcept
{
    const double ux = x1 - x2, uy = y1 - y2, uz = z1 - z2;
    const double vx = x3 - x2, vy = y3 - y2, vz = z3 - z2;
    if ((ux == 0.0 && uy == 0.0 && uz == 0.0) || (vx == 0.0 && vy == 0.0 && vz == 0.0))
        return 0.0;
    // atan2 of |u x v| and u.v keeps full accuracy near 0 and pi, where acos does not.
    const double cx = uy * vz - uz * vy, cy = uz * vx - ux * vz, cz = ux * vy - uy * vx;
    const double s = std::sqrt(cx * cx + cy * cy + cz * cz);
    const double c = ux * vx + uy * vy + uz * vz;
    return std::atan2(s, c);
}

int CCW(double x0, double y0, double x1, double y1, double x2, double y2) noexcept
{
    return turnSense(x0, y0, x1, y1, x2, y2);
}

int CCW2(double x0, double y0, double x1, double y1, double x2, double y2) noexcept
{
    return turnSense(x0, y0, x1, y1, x2, y2);
}

double AZMToMD(double az) noexcept { return HalfPi - az; }

bool IntersectLine(double ax1, double ay1, double ax2, double ay2, double bx1, double by1, double bx2,
                   double by2) noexcept
{
    double x = 0.0, y = 0.0;
    return segmentsMeet(ax1, ay1, ax2, ay2, bx1, by1, bx2, by2, x, y);
}

int ixy(double ax1, double ay1, double ax2, double ay2, double bx1, double by1, double bx2, double by2,
        double &x, double &y) noexcept
{
    const double dax = ax2 - ax1, day = ay2 - ay1;
    const double dbx = bx2 - bx1, dby = by2 - by1;
    const double la = std::hypot(dax, day), lb = std::hypot(dbx, dby);
    if (!(la > 0.0) || !(lb > 0.0))
        return 2;
    const double den = cross(dax, day, dbx, dby);
    if (!(std::fabs(den) > ParallelSine * la * lb))
        return 1;
    const double t = cross(bx1 - ax1, by1 - ay1, dbx, dby) / den;
    const double px = ax1 + t * dax, py = ay1 + t * day;
    if (!std::isfinite(px) || !std::isfinite(py))
        return 1;
    x = px;
    y = py;
    return 0;
}

int LineLineIntersect(double ax1, double ay1, double ax2, double ay2, double bx1, double by1, double bx2,
                      double by2, double &x, double &y) noexcept
{
    double px = 0.0, py = 0.0;
    if (!segmentsMeet(ax1, ay1, ax2, ay2, bx1, by1, bx2, by2, px, py))
        return 0;
    x = px;
    y = py;
    return 1;
}

int LineCross(double ax1, double ay1, double ax2, double ay2, double bx1, double by1, double bx2,
              double by2, double &x, double &y) noexcept
{
    return LineLineIntersect(ax1, ay1, ax2, ay2, bx1, by1, bx2, by2, x, y);
}

int InterLineArc(double lx1, double ly1, double lx2, double ly2, double cx, double cy, double sx, double sy,
                 double ex, double ey, int sense, double *xs, double *ys) noexcept
{
    if (sense != 1 && sense != -1)
        return 0;
    if (!allFinite({lx1, ly1, lx2, ly2, cx, cy, sx, sy, ex, ey}))
        return 0;
    const double dx = lx2 - lx1, dy = ly2 - ly1;
    const double dd = dx * dx + dy * dy;
    const double r = std::hypot(sx - cx, sy - cy);
    if (!(dd > 0.0) || !(r > 0.0))
        return 0;

    // Foot of the centre on the line, then half-chord h along the line.
    const double t0 = ((cx - lx1) * dx + (cy - ly1) * dy) / dd;
    const double fx = lx1 + t0 * dx, fy = ly1 + t0 * dy;
    const double q = std::hypot(cx - fx, cy - fy);
    const double h2 = (r - q) * (r + q);
    if (h2 < -1e-14 * r * r)
        return 0;
    double px[2], py[2];
    int candidates = 0;
    if (h2 <= 1e-14 * r * r) {
        // Tangent: one point.
        px[0] = fx;
        py[0] = fy;
        candidates = 1;
    } else {
        const double k = std::sqrt(h2 / dd);
        px[0] = fx - k * dx;
        py[0] = fy - k * dy;
        px[1] = fx + k * dx;
        py[1] = fy + k * dy;
        candidates = 2;
    }

    const double as = std::atan2(sy - cy, sx - cx);
    const double ae = std::atan2(ey - cy, ex - cx);
    const double sweep = sense == 1 ? norm2Pi(ae - as) : norm2Pi(as - ae);
    int count = 0;
    for (int i = 0; i < candidates; ++i) {
        const double a = std::atan2(py[i] - cy, px[i] - cx);
        const double pos = sense == 1 ? norm2Pi(a - as) : norm2Pi(as - a);
        if (pos <= sweep + ArcSlack || pos >= TwoPi - ArcSlack) {
            if (xs)
                xs[count] = px[i];
            if (ys)
                ys[count] = py[i];
            ++count;
        }
    }
    return count;
}

int linexy(double x1, double y1, double x2, double y2, double v, int mode, double &x, double &y) noexcept
{
    double at = 0.0;
    if (mode == 7 || mode == 9)
        at = v;
    else if (mode == 1)
        at = x1 + v;
    else
        return 0;
    if (x1 == x2 || !allFinite({x1, y1, x2, y2, at}))
        return 0;
    const double t = (at - x1) / (x2 - x1);
    const double value = y1 + t * (y2 - y1);
    if (!std::isfinite(value))
        return 0;
    x = at;
    y = value;
    return 1;
}

double RADToDEG(double rad) noexcept { return rad * (180.0 / Pi); }

double DEGToRAD(double deg) noexcept { return deg * (Pi / 180.0); }

namespace {

// Degrees packed as D.MMSS with the seconds rounded to `decimals` places (0 to 6), carrying a
// rounded 60 into the minutes and a 60 of those into the degrees.
double PackDMS(double deg, int decimals) noexcept
{
    if (!std::isfinite(deg))
        return deg;
    const double scale = std::pow(10.0, decimals);
    const double a = std::fabs(deg);
    double d = std::floor(a);
    const double minutes = (a - d) * 60.0;
    double m = std::floor(minutes);
    // The seconds carry the rounding noise of the degrees (a few ulps of a, times 3600); a value
    // that lies on a decimal half within that noise (59.995" kept to hundredths) rounds away
    // from zero, as it would from its decimal text.
    const double scaled = (minutes - m) * 60.0 * scale;
    const double noise = 3600.0 * std::max(1.0, a) * 8.0 * DBL_EPSILON * scale;
    double r = std::round(scaled);
    if (std::fabs(scaled - std::floor(scaled) - 0.5) <= noise)
        r = std::floor(scaled) + 1.0;
    double s = r / scale;
    if (s >= 60.0) {
        s -= 60.0;
        m += 1.0;
    }
    if (m >= 60.0) {
        m -= 60.0;
        d += 1.0;
    }
    const double packed = d + m / 100.0 + s / 10000.0;
    return deg < 0.0 ? -packed : packed;
}

} // namespace

double DEGToDMS(double deg, int mode) noexcept { return PackDMS(deg, (mode >= 1 && mode <= 6) ? mode : 6); }

double DEGToDMSFixed(double deg, int decimals) noexcept { return PackDMS(deg, std::clamp(decimals - 4, 0, 6)); }

double DMSToDEG(double dms) noexcept
{
    if (!std::isfinite(dms))
        return dms;
    const double a = std::fabs(dms);
    // 13.0 stored as 12.99999999999999 must read as 13 deg, not 12 deg 99' 99.99": the fields are
    // split with a slack far below the microsecond of arc that the packed form resolves.
    const double d = std::floor(a + 1e-10);
    const double f = std::max(0.0, a - d);
    const double mField = f * 100.0;
    const double m = std::floor(mField + 1e-8);
    const double s = std::max(0.0, std::round((mField - m) * 100.0 * 1e6) / 1e6);
    const double deg = d + m / 60.0 + s / 3600.0;
    return dms < 0.0 ? -deg : deg;
}

double RADToDMS(double rad) noexcept { return DEGToDMS(RADToDEG(rad), 0); }

double DMSToRAD(double dms) noexcept { return DEGToRAD(DMSToDEG(dms)); }

double Round(double x, int n) noexcept
{
    if (!std::isfinite(x) || n > 15 || n < -15)
        return x;
    const double p = std::pow(10.0, std::abs(n)); // exact for |n| <= 15
    const double s = n >= 0 ? x * p : x / p;
    if (std::fabs(s) >= 4503599627370496.0) // 2^52: no fraction left to round
        return x;
    double r = std::round(s);
    // A decimal half such as 2.675 is stored a hair below the half; round it away from zero too.
    const double frac = std::fabs(s - std::trunc(s));
    if (std::fabs(frac - 0.5) <= 4.0 * DBL_EPSILON * std::max(1.0, std::fabs(s)))
        r = std::trunc(s) + (s < 0.0 ? -1.0 : 1.0);
    return n >= 0 ? r / p : r * p;
}

void CalcBCCLocal(double /*Ea*/, double /*Na*/, double /*Eip*/, double /*Nip*/, double R, double L, double &x,
                  double &y) noexcept
{
    if (!allFinite({R, L})) {
        x = y = NoValue;
        return;
    }
    if (L == 0.0) {
        x = y = 0.0;
        return;
    }
    if (R == 0.0) {
        x = y = NoValue;
        return;
    }
    // Tangent angle at L is L / (2 |R|) for a clothoid with A^2 = |R| L.
    const double tau = L / (2.0 * std::fabs(R));
    if (std::fabs(tau) > MaxClothoidTau) {
        x = y = NoValue;
        return;
    }
    double ux = 0.0, uy = 0.0;
    unitClothoid(tau, ux, uy);
    x = L * ux;
    y = std::fabs(L * uy);
}

void CalcBCC(double Et, double Nt, double Eip, double Nip, double R, double L, double &E, double &N) noexcept
{
    if (!allFinite({Et, Nt, Eip, Nip, R, L})) {
        E = N = NoValue;
        return;
    }
    if (L == 0.0) {
        E = Et;
        N = Nt;
        return;
    }
    if (R == 0.0 || (Et == Eip && Nt == Nip)) {
        E = N = NoValue;
        return;
    }
    double x = 0.0, y = 0.0;
    CalcBCCLocal(Et, Nt, Eip, Nip, R, L, x, y);
    if (x == NoValue) {
        E = N = NoValue;
        return;
    }
    placeLocal(Et, Nt, getAZM(Et, Nt, Eip, Nip), R, x, y, E, N);
}

void CalcBCCCu(double Et, double Nt, double Eip, double Nip, double R, double L, double X, double &E,
               double &N) noexcept
{
    if (!allFinite({Et, Nt, Eip, Nip, R, L, X})) {
        E = N = NoValue;
        return;
    }
    if (L == 0.0) {
        E = Et;
        N = Nt;
        return;
    }
    if (R == 0.0 || X == 0.0 || (Et == Eip && Nt == Nip)) {
        E = N = NoValue;
        return;
    }
    const double x = getNewton3(L, R, X, L);
    if (x == NoValue) {
        E = N = NoValue;
        return;
    }
    const double y = std::fabs(x * x * x / (6.0 * std::fabs(R) * X));
    placeLocal(Et, Nt, getAZM(Et, Nt, Eip, Nip), R, x, y, E, N);
}

bool NewtonRoot(const std::function<double(double)> &f, const std::function<double(double)> &df, double x0,
                double tol, int maxIter, double &root)
{
    root = x0;
    if (!std::isfinite(x0))
        return false;
    double x = x0;
    for (int i = 0; i < maxIter; ++i) {
        const double fx = f(x);
        const double d = df(x);
        if (!std::isfinite(fx) || !std::isfinite(d) || d == 0.0)
            break;
        const double next = x - fx / d;
        if (!std::isfinite(next))
            break;
        const bool settled = std::fabs(next - x) <= tol * std::max(1.0, std::fabs(next));
        x = next;
        if (settled) {
            root = x;
            return true;
        }
    }
    root = x;
    return false;
}

double getNewton3(double x0, double R, double X, double len) noexcept
{
    if (!allFinite({x0, R, X, len}) || R == 0.0 || X == 0.0)
        return NoValue;
    const double k = 1.0 / (40.0 * R * R * X * X);
    double root = 0.0;
    bool ok = NewtonRoot([&](double x) { return x + k * std::pow(x, 5) - len; },
                         [&](double x) { return 1.0 + 5.0 * k * std::pow(x, 4); }, x0, SolverTol, SolverMaxIter,
                         root);
    return ok ? root : NoValue;
}

double GetXFromRL(double x0, double R, double len) noexcept
{
    if (!allFinite({x0, R, len}) || R == 0.0)
        return NoValue;
    const double k = 1.0 / (40.0 * R * R);
    double root = 0.0;
    bool ok = NewtonRoot([&](double x) { return x + k * x * x * x - len; },
                         [&](double x) { return 1.0 + 3.0 * k * x * x; }, x0, SolverTol, SolverMaxIter, root);
    return ok ? root : NoValue;
}

bool IsNum(const char *text) noexcept
{
    if (!text)
        return false;
    const char *p = text;
    while (*p == ' ' || *p == '\t')
        ++p;
    const char *start = p;
    if (*p == '+' || *p == '-')
        ++p;
    const char *digitsFrom = p;
    int digits = 0;
    while (*p >= '0' && *p <= '9') {
        ++p;
        ++digits;
    }
    if (*p == '.') {
        ++p;
        while (*p >= '0' && *p <= '9') {
            ++p;
            ++digits;
        }
    }
    if (digits == 0)
        return false;
    if (*p == 'e' || *p == 'E') {
        ++p;
        if (*p == '+' || *p == '-')
            ++p;
        if (!(*p >= '0' && *p <= '9'))
            return false;
        while (*p >= '0' && *p <= '9')
            ++p;
    }
    const char *end = p;
    while (*p == ' ' || *p == '\t')
        ++p;
    if (*p != '\0')
        return false;
    // from_chars takes no leading '+'; it only judges the range here.
    double value = 0.0;
    const char *from = (*start == '+') ? digitsFrom : start;
    const auto result = std::from_chars(from, end, value);
    return result.ec == std::errc() && result.ptr == end && std::isfinite(value);
}

char *LeftTrim(char *text) noexcept
{
    if (!text)
        return nullptr;
    while (*text == ' ' || *text == '\t')
        ++text;
    return text;
}

const char *LeftTrim(const char *text) noexcept
{
    return LeftTrim(const_cast<char *>(text));
}

} // namespace Geomex
