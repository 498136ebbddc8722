// Independent reference geometry for the Alinex tests: exact Fresnel integrals by Gauss-Legendre
// quadrature, closed forms for lines and arcs, and a chain builder that lays elements end to end.
// Nothing here calls the library.
//
//   points (E, N); azimuths clockwise from north; R signed (positive turning right)
#ifndef ALINEX_REFERENCE_H
#define ALINEX_REFERENCE_H

#include <cmath>
#include <numbers>
#include <vector>

namespace ref {

constexpr double kPi = std::numbers::pi;

// x = int_0^l cos(t^2/(2A^2)) dt, y = int_0^l sin(t^2/(2A^2)) dt by 5-point Gauss-Legendre over
// panels short enough that the integrand is a low-order polynomial on each (error < 1e-13 m).
inline void Fresnel(double l, double A, double &x, double &y)
{
    static const double xg[5] = {0.0, -0.5384693101056831, 0.5384693101056831, -0.9061798459386640,
                                 0.9061798459386640};
    static const double wg[5] = {0.5688888888888889, 0.4786286704993665, 0.4786286704993665,
                                 0.2369268850561891, 0.2369268850561891};
    const int panels = 64 + static_cast<int>(std::fabs(l * l / (A * A)) * 16.0);
    const double h = l / panels;
    x = y = 0.0;
    for (int p = 0; p < panels; ++p) {
        const double mid = (p + 0.5) * h;
        for (int k = 0; k < 5; ++k) {
            const double t = mid + 0.5 * h * xg[k];
            const double a = t * t / (2.0 * A * A);
            x += wg[k] * std::cos(a) * 0.5 * h;
            y += wg[k] * std::sin(a) * 0.5 * h;
        }
    }
}

inline double Norm(double a)
{
    a = std::fmod(a, 2.0 * kPi);
    return a < 0.0 ? a + 2.0 * kPi : a;
}

enum class Kind { Line, Arc, SpiralIn, SpiralOut };

// One element of a reference chain with its own closed-form evaluation.
struct Elem {
    Kind kind;
    double sta1, sta2;      // station span = geometric length (no broken chainage)
    double e1, n1, e2, n2;  // end points
    double az1, az2;        // tangent azimuths at the ends
    double R = 0.0, A = 0.0;

    double Length() const { return sta2 - sta1; }

    // Point and tangent azimuth at station s (s inside [sta1, sta2]).
    void At(double s, double &E, double &N, double &az) const
    {
        const double d = s - sta1;
        switch (kind) {
        case Kind::Line:
            E = e1 + d * std::sin(az1);
            N = n1 + d * std::cos(az1);
            az = az1;
            return;
        case Kind::Arc: {
            const double r = std::fabs(R);
            const double side = R > 0.0 ? 1.0 : -1.0; // centre to the right for a right turn
            const double ce = e1 + r * std::sin(az1 + side * kPi / 2.0);
            const double cn = n1 + r * std::cos(az1 + side * kPi / 2.0);
            const double h1 = std::atan2(e1 - ce, n1 - cn);
            const double h = h1 + d / R;
            E = ce + r * std::sin(h);
            N = cn + r * std::cos(h);
            az = az1 + d / R;
            return;
        }
        case Kind::SpiralIn: { // zero curvature at P1
            double x, y;
            Fresnel(d, A, x, y);
            const double yf = R > 0.0 ? -y : y; // positive to the left of the tangent
            E = e1 + x * std::sin(az1) - yf * std::cos(az1);
            N = n1 + x * std::cos(az1) + yf * std::sin(az1);
            az = az1 + (R > 0.0 ? 1.0 : -1.0) * d * d / (2.0 * A * A);
            return;
        }
        case Kind::SpiralOut: { // zero curvature at P2, measured back from it
            const double b = sta2 - s;
            double x, y;
            Fresnel(b, A, x, y);
            const double yl = R > 0.0 ? y : -y; // left of the forward tangent at P2
            E = e2 - x * std::sin(az2) + yl * std::cos(az2);
            N = n2 - x * std::cos(az2) - yl * std::sin(az2);
            az = az2 - (R > 0.0 ? 1.0 : -1.0) * b * b / (2.0 * A * A);
            return;
        }
        }
    }
};

// Lays elements end to end from a start point, azimuth and station.
struct Chain {
    std::vector<Elem> elems;
    double e, n, az, sta;

    Chain(double e0, double n0, double az0, double sta0) : e(e0), n(n0), az(az0), sta(sta0) {}

    void Push(Elem el)
    {
        el.sta1 = sta;
        el.e1 = e;
        el.n1 = n;
        el.az1 = az;
        double L = 0.0;
        switch (el.kind) {
        case Kind::Line:
        case Kind::Arc:
            break;
        case Kind::SpiralIn:
        case Kind::SpiralOut:
            L = el.A * el.A / std::fabs(el.R);
            break;
        }
        if (el.kind == Kind::Line || el.kind == Kind::Arc)
            L = el.sta2; // carried in sta2 by the callers below
        el.sta2 = sta + L;
        if (el.kind == Kind::SpiralOut) {
            el.az2 = az + L / (2.0 * el.R);
            double x, y;
            Fresnel(L, el.A, x, y);
            const double yl = el.R > 0.0 ? y : -y;
            el.e2 = e + x * std::sin(el.az2) - yl * std::cos(el.az2);
            el.n2 = n + x * std::cos(el.az2) + yl * std::sin(el.az2);
        } else {
            el.At(el.sta2, el.e2, el.n2, el.az2);
        }
        e = el.e2;
        n = el.n2;
        az = el.az2;
        sta = el.sta2;
        elems.push_back(el);
    }
    void Line(double L) { Push(Elem{Kind::Line, 0, L, 0, 0, 0, 0, 0, 0}); }
    void Arc(double R, double L) { Push(Elem{Kind::Arc, 0, L, 0, 0, 0, 0, 0, 0, R}); }
    void SpiralIn(double R, double A) { Push(Elem{Kind::SpiralIn, 0, 0, 0, 0, 0, 0, 0, 0, R, A}); }
    void SpiralOut(double R, double A) { Push(Elem{Kind::SpiralOut, 0, 0, 0, 0, 0, 0, 0, 0, R, A}); }

    // Point and tangent at a station of the chain (first element holding it).
    bool At(double s, double &E, double &N, double &a) const
    {
        for (const Elem &el : elems)
            if (s >= el.sta1 - 1e-12 && s <= el.sta2 + 1e-12) {
                el.At(s, E, N, a);
                return true;
            }
        return false;
    }

    // Brute-force nearest point of the chain to (E, N): dense samples, then a ternary search around
    // the best one. Gives the station and the signed offset (positive right of the tangent).
    void Nearest(double E, double N, double &staOut, double &offOut) const
    {
        const double step = 0.5;
        double best = elems.front().sta1, bestD = INFINITY;
        for (double s = elems.front().sta1; s <= elems.back().sta2; s += step) {
            double pe = 0, pn = 0, a = 0;
            At(s, pe, pn, a);
            const double d = std::hypot(pe - E, pn - N);
            if (d < bestD) {
                bestD = d;
                best = s;
            }
        }
        double lo = std::fmax(best - step, elems.front().sta1), hi = std::fmin(best + step, elems.back().sta2);
        auto dist = [&](double s) {
            double pe = 0, pn = 0, a = 0;
            At(s, pe, pn, a);
            return std::hypot(pe - E, pn - N);
        };
        for (int i = 0; i < 200; ++i) {
            const double m1 = lo + (hi - lo) / 3.0, m2 = hi - (hi - lo) / 3.0;
            if (dist(m1) < dist(m2))
                hi = m2;
            else
                lo = m1;
        }
        staOut = 0.5 * (lo + hi);
        double pe = 0, pn = 0, a = 0;
        At(staOut, pe, pn, a);
        const double d = std::hypot(pe - E, pn - N);
        // Right of the tangent: positive cross product of tangent and point in (E, N) with N up.
        const double cross = std::sin(a) * (N - pn) - std::cos(a) * (E - pe);
        offOut = cross > 0.0 ? -d : d;
    }
};

} // namespace ref

#endif
