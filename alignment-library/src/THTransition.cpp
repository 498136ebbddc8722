// Alinex: clothoid and cubic parabola transitions.
//
//   local frame anchored at the zero-curvature end: x along the anchor tangent (looking into the
//   element), y across it; a right-turning transition (R > 0) lies on the negative y side
//   A clothoid parameter (m), X cubic abscissa length (m, kept in A), R signed radius at the
//   curved end (m), l length along the curve from the anchor (m)
#include "Alinex.h"
#include "AlinexMath.h"
#include "THSegment.h"

#include <cmath>
#include <numbers>

using namespace Alinex;

namespace {
constexpr double kPi = std::numbers::pi;
constexpr double kTwoPi = 2.0 * std::numbers::pi;
// A foot found this close beyond an element end (m of station) is taken as the end itself: the
// end tests let points on an end normal through, and the iteration lands a hair either side.
constexpr double kEndSlack = 1e-6;
// Distance (m) beyond an end normal within which a point still counts as lying on it.
constexpr double kNormalSlack = 1e-7;

// Curve point p, first derivative t and second derivative k at parameter u.
struct CurvePoint {
    double px, py, tx, ty, kx, ky;
};

// Projection of the point on the tangent; zero at a foot, increasing through a nearest point.
double FootFunction(const CurvePoint &c, double xP, double yP)
{
    return (c.px - xP) * c.tx + (c.py - yP) * c.ty;
}

// Foot of (xP, yP) on a curve over [0, uMax], given a first Newton answer u. When that answer is
// no nearest point inside the range (a point near the centre of curvature, a poor start), the
// range is searched for sign changes of the foot function and the closest foot wins. The end
// tests guarantee a sign change: the point lies ahead of the start normal and behind the end one.
template <class Eval> double SafeFoot(Eval eval, double u, double uMax, double xP, double yP)
{
    const double slack = 1e-9 * (1.0 + uMax);
    if (std::isfinite(u) && u >= -slack && u <= uMax + slack) {
        const CurvePoint c = eval(u);
        const double g = FootFunction(c, xP, yP);
        const double dg = c.tx * c.tx + c.ty * c.ty + (c.px - xP) * c.kx + (c.py - yP) * c.ky;
        if (std::fabs(g) <= 1e-9 * (1.0 + std::fabs(xP) + std::fabs(yP)) && dg > 0.0)
            return u;
    }
    constexpr int kSamples = 48;
    double best = u;
    double bestDist = INFINITY;
    double ua = 0.0;
    double ga = FootFunction(eval(0.0), xP, yP);
    for (int i = 1; i <= kSamples; ++i) {
        const double ub = uMax * i / kSamples;
        const double gb = FootFunction(eval(ub), xP, yP);
        if (ga <= 0.0 && gb >= 0.0) {
            double lo = ua, hi = ub;
            for (int k = 0; k < 100 && hi - lo > 1e-13 * (1.0 + uMax); ++k) {
                const double mid = 0.5 * (lo + hi);
                if (FootFunction(eval(mid), xP, yP) <= 0.0)
                    lo = mid;
                else
                    hi = mid;
            }
            const double root = 0.5 * (lo + hi);
            const CurvePoint c = eval(root);
            const double dist = std::hypot(c.px - xP, c.py - yP);
            if (dist < bestDist) {
                bestDist = dist;
                best = root;
            }
        }
        ua = ub;
        ga = gb;
    }
    return best;
}

// Signed offset of (xP, yP) from the curve point c: positive on the clockwise side of the tangent.
double SignedOffset(const CurvePoint &c, double xP, double yP)
{
    const double d = std::hypot(xP - c.px, yP - c.py);
    const double cross = c.tx * (yP - c.py) - c.ty * (xP - c.px);
    return cross > 0.0 ? -d : d;
}
} // namespace

// ---- THClothoid -----------------------------------------------------------------------------

THClothoid::THClothoid() { SetName("Clothoid"); }

THClothoid::THClothoid(double sta1, double e1, double n1, double sta2, double e2, double n2, double r,
                       double a, double azm, int dirFlag)
    : THCircle(sta1, e1, n1, sta2, e2, n2, r)
{
    SetName("Clothoid");
    A = a;
    Azm = azm;
    DirFlag = dirFlag;
    CN = 0.0;
    CE = 0.0;
    THClothoid::SetIOStaMult();
}

THClothoid::~THClothoid() = default;

void THClothoid::SetIOStaMult()
{
    IOStaMult = 1.0;
    if (R == 0.0 || A == 0.0)
        return;
    const double L = std::fabs(A * A / R);
    const double m = (Sta2 - Sta1) / L;
    if (L != 0.0 && std::isfinite(m))
        IOStaMult = m;
}

double THClothoid::GeoLength() const { return R == 0.0 ? 0.0 : std::fabs(A * A / R); }

void THClothoid::ToLocal(double E, double N, double &xP, double &yP) const
{
    const bool p1 = DirFlag == 1;
    const double eA = p1 ? E1 : E2, nA = p1 ? N1 : N2;
    const double d = Dist2P(eA, nA, E, N);
    const double b = Azimuth2P(eA, nA, E, N);
    if (p1) {
        xP = d * std::cos(Azm - b);
        yP = d * std::sin(Azm - b);
    } else {
        double beta = Azm + kPi;
        if (beta > kTwoPi)
            beta -= kTwoPi;
        xP = d * std::cos(b - beta);
        yP = d * std::sin(b - beta);
    }
}

void THClothoid::FromLocal(double x, double y, double &E, double &N) const
{
    const double c = std::hypot(x, y);
    const double delta = x == 0.0 ? 0.0 : std::atan2(y, x);
    if (DirFlag == 1) {
        N = N1 + c * std::cos(Azm - delta);
        E = E1 + c * std::sin(Azm - delta);
    } else {
        N = N2 + c * std::cos(Azm + kPi + delta);
        E = E2 + c * std::sin(Azm + kPi + delta);
    }
}

bool THClothoid::OutsideEnds(double E, double N, double tauE, double probe) const
{
    // The end normals are the element's limits; a point on one (up to rounding) counts as beside.
    // Measured along the end tangents, which is what the side of the probe line tells.
    (void)probe;
    const double t1 = DirFlag == 1 ? Azm : Azm - tauE; // tangent azimuth at P1
    const double t2 = DirFlag == 1 ? Azm + tauE : Azm; // tangent azimuth at P2
    const double before = (E - E1) * std::sin(t1) + (N - N1) * std::cos(t1);
    const double beyond = (E - E2) * std::sin(t2) + (N - N2) * std::cos(t2);
    return before < -kNormalSlack || beyond > kNormalSlack;
}

double THClothoid::CalcSta(double E, double N, double &offset)
{
    if (A == 0.0 || R == 0.0)
        return ALINEX_NOVALUE;
    const double L = GeoLength();
    // Deflection of the tangent over the whole transition, from the geometric length (the station
    // span differs from it when the element carries a broken chainage).
    if (OutsideEnds(E, N, L / (2.0 * R), 1.0))
        return ALINEX_NOVALUE;
    double xP, yP;
    ToLocal(E, N, xP, yP);
    const double side = R > 0.0 ? -1.0 : 1.0;
    const double a2 = A * A;
    auto eval = [&](double l) {
        double x, y;
        ClothoidXY(l, A, x, y);
        const double tau = l * l / (2.0 * a2);
        const double k = l / a2;
        return CurvePoint{x, side * y, std::cos(tau), side * std::sin(tau), -k * std::sin(tau),
                          side * k * std::cos(tau)};
    };
    const double start = std::fmin(std::fmax(xP, 0.0), L);
    double l = ClothoidFootL(start, A, xP, yP, static_cast<int>(side));
    l = SafeFoot(eval, l, L, xP, yP);
    const CurvePoint c = eval(l);
    const double off = SignedOffset(c, xP, yP);
    double sta = DirFlag == 1 ? Sta1 + l * IOStaMult : Sta2 - l * IOStaMult;
    if (!(sta >= Sta1 - kEndSlack && sta <= Sta2 + kEndSlack))
        return ALINEX_NOVALUE;
    sta = std::fmin(std::fmax(sta, Sta1), Sta2);
    offset = off;
    return sta;
}

bool THClothoid::CalcStaCoord(double sta, double &E, double &N, double &dir)
{
    const bool p1 = DirFlag == 1;
    const double t = MappedStation(sta, p1);
    const double l = p1 ? t - Sta1 : Sta2 - t;
    double x, y;
    ClothoidXY(l, A, x, y);
    const double side = R > 0.0 ? -1.0 : 1.0;
    // Tangent deflection from the parameter itself: l^2 / (2 A^2), turning with the radius.
    const double tau = A == 0.0 ? 0.0 : -side * l * l / (2.0 * A * A);
    FromLocal(x, side * y, E, N);
    dir = NormAzimuth(p1 ? Azm + tau + kPi / 2.0 : Azm - tau + kPi / 2.0);
    SnapToEnd(t, E, N);
    return Sta1 <= t && t <= Sta2 && A != 0.0 && R != 0.0;
}

// ---- THCubic --------------------------------------------------------------------------------

THCubic::THCubic() { SetName("Cubic"); }

THCubic::THCubic(double sta1, double e1, double n1, double sta2, double e2, double n2, double r, double x,
                 double azm, int dirFlag)
    : THClothoid(sta1, e1, n1, sta2, e2, n2, r, x, azm, dirFlag)
{
    SetName("Cubic");
    THCubic::SetIOStaMult();
}

THCubic::~THCubic() = default;

void THCubic::SetIOStaMult()
{
    IOStaMult = 1.0;
    const double X = A;
    if (R == 0.0 || X == 0.0)
        return;
    const double L = X + X * X * X / (40.0 * R * R);
    const double m = (Sta2 - Sta1) / L;
    if (L != 0.0 && std::isfinite(m))
        IOStaMult = m;
}

double THCubic::CalcSta(double E, double N, double &offset)
{
    const double X = A;
    if (X == 0.0 || R == 0.0)
        return ALINEX_NOVALUE;
    if (OutsideEnds(E, N, std::atan(X / (2.0 * R)), 10.0))
        return ALINEX_NOVALUE;
    double xP, yP;
    ToLocal(E, N, xP, yP);
    const double k = -1.0 / (6.0 * X * R);
    auto eval = [&](double x) {
        return CurvePoint{x, k * x * x * x, 1.0, 3.0 * k * x * x, 0.0, 6.0 * k * x};
    };
    double x = CubicFootX(1.5 * X, k, xP, yP);
    x = SafeFoot(eval, x, X, xP, yP);
    const double off = SignedOffset(eval(x), xP, yP);
    const double s = x + std::pow(x, 5) / (40.0 * R * R * X * X);
    double sta = DirFlag == 1 ? Sta1 + s * IOStaMult : Sta2 - s * IOStaMult;
    if (!(sta >= Sta1 - kEndSlack && sta <= Sta2 + kEndSlack))
        return ALINEX_NOVALUE;
    sta = std::fmin(std::fmax(sta, Sta1), Sta2);
    offset = off;
    return sta;
}

bool THCubic::CalcStaCoord(double sta, double &E, double &N, double &dir)
{
    const double X = A;
    if (X == 0.0 || R == 0.0)
        return false;
    const bool p1 = DirFlag == 1;
    const double t = MappedStation(sta, p1);
    const double l = p1 ? t - Sta1 : Sta2 - t;
    const double x = CubicXOfLen(1.1 * X, R, X, l);
    if (x == ALINEX_NOVALUE)
        return false;
    const double y = -x * x * x / (6.0 * R * X);
    const double tau = std::atan(x * x / (2.0 * R * X));
    FromLocal(x, y, E, N);
    dir = NormAzimuth(p1 ? Azm + tau + kPi / 2.0 : Azm - tau + kPi / 2.0);
    SnapToEnd(t, E, N);
    return Sta1 <= t && t <= Sta2;
}
