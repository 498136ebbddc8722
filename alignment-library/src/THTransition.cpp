// Alinex: clothoid and cubic parabola transitions.
//
//   local frame anchored at the zero-curvature end: x along the anchor tangent (looking into the
//   element), y across it; a right-turning transition (R > 0) lies on the negative y side
//   A clothoid parameter (m), X cubic abscissa length (m, kept in A), R signed radius at the
//   curved end (m), l length along the curve from the anchor (m)
#include "Alinex.h"
#include "AlinexMath.h"
#include "THSegment.h"
#include "THStationMath.h"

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
// The subway transition takes stations this close to an end as the end itself (inclusive).
constexpr double kEndSnapSub = 0.00001;

// Curve point p, first derivative t and second derivative k at parameter u.
struct CurvePoint {
    double px, py, tx, ty, kx, ky;
};

// Projection of the point on the tangent; zero at a foot, increasing through a nearest point.
double FootFunction(const CurvePoint &c, double xP, double yP)
{
    return (c.px - xP) * c.tx + (c.py - yP) * c.ty;
}

// Foot of (xP, yP) on a curve over [uMin, uMax], given a first Newton answer u. When that answer
// is no nearest point inside the range (a point near the centre of curvature, a poor start), the
// range is searched for sign changes of the foot function and the closest foot wins. The end
// tests guarantee a sign change up to their slack: the point lies ahead of the start normal and
// behind the end one. Whatever happens, the foot returned lies in the range, so that every offset
// an element answers is the distance to a point of its own shape (the road's nearest-element
// search relies on it).
template <class Eval>
double SafeFoot(Eval eval, double u, double uMin, double uMax, double xP, double yP, CurvePoint *atFoot = nullptr,
                bool *footKnown = nullptr)
{
    const double slack = 1e-9 * (1.0 + std::fabs(uMax));
    if (std::isfinite(u) && u >= uMin - slack && u <= uMax + slack) {
        const CurvePoint c = eval(u);
        const double g = FootFunction(c, xP, yP);
        const double dg = c.tx * c.tx + c.ty * c.ty + (c.px - xP) * c.kx + (c.py - yP) * c.ky;
        if (std::fabs(g) <= 1e-9 * (1.0 + std::fabs(xP) + std::fabs(yP)) && dg > 0.0) {
            if (atFoot && footKnown) {
                *atFoot = c;
                *footKnown = true;
            }
            return u;
        }
    }
    constexpr int kSamples = 48;
    double best = u;
    double bestDist = INFINITY;
    double ua = uMin;
    double ga = FootFunction(eval(uMin), xP, yP);
    for (int i = 1; i <= kSamples; ++i) {
        const double ub = uMin + (uMax - uMin) * i / kSamples;
        const double gb = FootFunction(eval(ub), xP, yP);
        if (ga <= 0.0 && gb >= 0.0) {
            double lo = ua, hi = ub;
            for (int k = 0; k < 100 && hi - lo > 1e-13 * (1.0 + std::fabs(uMax)); ++k) {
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
    const double lo = std::fmin(uMin, uMax), hi = std::fmax(uMin, uMax);
    if (!std::isfinite(best))
        return lo;
    return std::fmin(std::fmax(best, lo), hi);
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

namespace {
// The local frame of a transition anchored at (eA, nA): x along the tangent of azimuth `turn`
// (anchored at P1) or against it (anchored at P2).
void LocalOf(double eA, double nA, double turn, bool p1, double E, double N, double &xP, double &yP)
{
    const double d = Dist2P(eA, nA, E, N);
    const double b = Azimuth2P(eA, nA, E, N);
    if (p1) {
        xP = d * std::cos(turn - b);
        yP = d * std::sin(turn - b);
    } else {
        xP = d * std::cos(b - turn);
        yP = d * std::sin(b - turn);
    }
}

double AnchorTurn(const THSegment &s)
{
    if (s.DirFlag == 1)
        return s.Azm;
    double beta = s.Azm + kPi;
    if (beta > kTwoPi)
        beta -= kTwoPi;
    return beta;
}

// Beyond the end normals, given the sines and cosines of the end tangents' azimuths.
bool OutsideNormals(const THSegment &s, double sin1, double cos1, double sin2, double cos2, double E, double N)
{
    const double before = (E - s.E1) * sin1 + (N - s.N1) * cos1;
    const double beyond = (E - s.E2) * sin2 + (N - s.N2) * cos2;
    return before < -kNormalSlack || beyond > kNormalSlack;
}
} // namespace

void THClothoid::ToLocal(double E, double N, double &xP, double &yP) const
{
    const bool p1 = DirFlag == 1;
    LocalOf(p1 ? E1 : E2, p1 ? N1 : N2, AnchorTurn(*this), p1, E, N, xP, yP);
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
    return OutsideNormals(*this, std::sin(t1), std::cos(t1), std::sin(t2), std::cos(t2), E, N);
}

TClothoidStaValues Alinex::ClothoidStaValues(const THClothoid &s)
{
    TClothoidStaValues v{};
    v.none = s.A == 0.0 || s.R == 0.0;
    if (v.none)
        return v;
    v.L = std::fabs(s.A * s.A / s.R);
    // Deflection of the tangent over the whole transition, from the geometric length (the station
    // span differs from it when the element carries a broken chainage).
    const double tauE = v.L / (2.0 * s.R);
    const bool p1 = s.DirFlag == 1;
    const double t1 = p1 ? s.Azm : s.Azm - tauE; // tangent azimuth at P1
    const double t2 = p1 ? s.Azm + tauE : s.Azm; // tangent azimuth at P2
    v.sin1 = std::sin(t1);
    v.cos1 = std::cos(t1);
    v.sin2 = std::sin(t2);
    v.cos2 = std::cos(t2);
    v.eA = p1 ? s.E1 : s.E2;
    v.nA = p1 ? s.N1 : s.N2;
    v.turn = AnchorTurn(s);
    return v;
}

double Alinex::ClothoidSta(const THClothoid &s, const TClothoidStaValues &v, double E, double N, double &offset)
{
    if (v.none || OutsideNormals(s, v.sin1, v.cos1, v.sin2, v.cos2, E, N))
        return ALINEX_NOVALUE;
    const double A = s.A, L = v.L;
    double xP, yP;
    LocalOf(v.eA, v.nA, v.turn, s.DirFlag == 1, E, N, xP, yP);
    const double side = s.R > 0.0 ? -1.0 : 1.0;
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
    CurvePoint c{};
    bool known = false;
    l = SafeFoot(eval, l, 0.0, L, xP, yP, &c, &known);
    if (!known)
        c = eval(l);
    const double off = SignedOffset(c, xP, yP);
    double sta = s.DirFlag == 1 ? s.Sta1 + l * s.IOStaMult : s.Sta2 - l * s.IOStaMult;
    if (!(sta >= s.Sta1 - kEndSlack && sta <= s.Sta2 + kEndSlack))
        return ALINEX_NOVALUE;
    sta = std::fmin(std::fmax(sta, s.Sta1), s.Sta2);
    offset = off;
    return sta;
}

double THClothoid::CalcSta(double E, double N, double &offset)
{
    return ClothoidSta(*this, ClothoidStaValues(*this), E, N, offset);
}

bool THClothoid::CalcStaCoord(double sta, double &E, double &N, double &dir)
{
    const bool p1 = DirFlag == 1;
    const double t = MappedStation(sta, p1);
    const double l = p1 ? t - Sta1 : Sta2 - t;
    double x, y;
    if (!ClothoidXY(l, A, x, y))
        return false;
    const double side = R > 0.0 ? -1.0 : 1.0;
    // Tangent deflection from the parameter itself: l^2 / (2 A^2), turning with the radius.
    const double tau = A == 0.0 ? 0.0 : -side * l * l / (2.0 * A * A);
    double e, n;
    FromLocal(x, side * y, e, n);
    const double d = NormAzimuth(p1 ? Azm + tau + kPi / 2.0 : Azm - tau + kPi / 2.0);
    if (!std::isfinite(e) || !std::isfinite(n) || !std::isfinite(d))
        return false; // no finite point (a tangent angle beyond any number)
    E = e;
    N = n;
    dir = d;
    SnapToEnd(sta, E, N);
    return InSpan(sta) && A != 0.0 && R != 0.0;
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
    x = SafeFoot(eval, x, 0.0, X, xP, yP);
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
    SnapToEnd(sta, E, N);
    return InSpan(sta);
}

// ---- THClothoidPart (ovoid) -----------------------------------------------------------------
//
// The ovoid is the piece of the clothoid of parameter A between the lengths l0 (the flatter end,
// curvature 1/R2) and l0 + L (the sharper end, curvature 1/R) from the clothoid's origin. Points come
// from the Fresnel integrals and the tangent from the parameter itself (l^2 / (2 A^2)), so that
// point and direction belong to the same curve.

THClothoidPart::THClothoidPart()
{
    SetName("ClothoidPart");
    THClothoidPart::SetIOStaMult();
}

THClothoidPart::THClothoidPart(double sta1, double e1, double n1, double sta2, double e2, double n2, double r,
                               double r2, double a, double azm, int dirFlag)
    : THClothoid(sta1, e1, n1, sta2, e2, n2, r, a, azm, dirFlag)
{
    SetName("ClothoidPart");
    R2 = r2;
    THClothoidPart::SetIOStaMult();
}

THClothoidPart::~THClothoidPart() = default;

void THClothoidPart::SetIOStaMult()
{
    IOStaMult = 1.0;
    if (R == 0.0 || A == 0.0)
        return;
    const double S = Sta2 - Sta1;
    const double l0 = std::fabs(S * R / (R2 - R));
    const double L = std::fabs(A * A / R) - l0;
    const double m = S / L;
    // Radii that do not fit the parameter leave no length: the stations then count as metres.
    if (std::isfinite(l0) && L > 0.0 && std::isfinite(m) && m > 0.0)
        IOStaMult = m;
}

bool THClothoidPart::Origin(double &oE, double &oN, double &theta0, double &l0, double &l1) const
{
    if (R == 0.0 || A == 0.0)
        return false;
    const double S = Sta2 - Sta1;
    l0 = std::fabs(S * R / (R2 - R));
    const double m = IOStaMult != 0.0 && std::isfinite(IOStaMult) ? IOStaMult : 1.0;
    l1 = l0 + S / m;
    if (!std::isfinite(l0) || !std::isfinite(l1))
        return false;
    double x0, y0;
    if (!ClothoidXY(l0, A, x0, y0))
        return false;
    const double side = R > 0.0 ? -1.0 : 1.0;
    const double c0 = std::hypot(x0, y0);
    const double d0 = x0 == 0.0 ? 0.0 : std::atan2(side * y0, x0);
    const double tau0 = -side * l0 * l0 / (2.0 * A * A); // positive for a right turn
    if (DirFlag == 1) {
        theta0 = Azm - tau0;
        oE = E1 - c0 * std::sin(theta0 - d0);
        oN = N1 - c0 * std::cos(theta0 - d0);
    } else {
        theta0 = Azm + tau0;
        oE = E2 - c0 * std::sin(theta0 + kPi + d0);
        oN = N2 - c0 * std::cos(theta0 + kPi + d0);
    }
    return true;
}

bool THClothoidPart::CalcStaCoord(double sta, double &E, double &N, double &dir)
{
    double oE, oN, theta0, l0, l1;
    if (!Origin(oE, oN, theta0, l0, l1))
        return false;
    const bool p1 = DirFlag == 1;
    const double t = MappedStation(sta, p1);
    const double l = l0 + (p1 ? t - Sta1 : Sta2 - t);
    double x, y;
    if (!ClothoidXY(l, A, x, y))
        return false;
    const double side = R > 0.0 ? -1.0 : 1.0;
    const double c = std::hypot(x, y);
    const double delta = x == 0.0 ? 0.0 : std::atan2(side * y, x);
    const double tau = -side * l * l / (2.0 * A * A);
    double e, n, d;
    if (p1) {
        e = oE + c * std::sin(theta0 - delta);
        n = oN + c * std::cos(theta0 - delta);
        d = NormAzimuth(theta0 + tau + kPi / 2.0);
    } else {
        e = oE + c * std::sin(theta0 + kPi + delta);
        n = oN + c * std::cos(theta0 + kPi + delta);
        d = NormAzimuth(theta0 - tau + kPi / 2.0);
    }
    if (!std::isfinite(e) || !std::isfinite(n) || !std::isfinite(d))
        return false;
    E = e;
    N = n;
    dir = d;
    SnapToEnd(sta, E, N);
    return InSpan(sta);
}

double THClothoidPart::CalcSta(double E, double N, double &offset)
{
    double oE, oN, theta0, l0, l1;
    if (!Origin(oE, oN, theta0, l0, l1))
        return ALINEX_NOVALUE;
    // The element's limits are the normals at its very ends.
    double e, n, d1, d2;
    if (!CalcStaCoord(Sta1, e, n, d1) || !CalcStaCoord(Sta2, e, n, d2))
        return ALINEX_NOVALUE;
    const double t1 = d1 - kPi / 2.0, t2 = d2 - kPi / 2.0;
    const double before = (E - E1) * std::sin(t1) + (N - N1) * std::cos(t1);
    const double beyond = (E - E2) * std::sin(t2) + (N - N2) * std::cos(t2);
    if (before < -kNormalSlack || beyond > kNormalSlack)
        return ALINEX_NOVALUE;
    const double d = Dist2P(oE, oN, E, N);
    const double a = Azimuth2P(oE, oN, E, N);
    double xP, yP;
    if (DirFlag == 1) {
        xP = d * std::cos(theta0 - a);
        yP = d * std::sin(theta0 - a);
    } else {
        double beta = theta0 + kPi;
        if (beta > kTwoPi)
            beta -= kTwoPi;
        xP = d * std::cos(a - beta);
        yP = d * std::sin(a - beta);
    }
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
    double l = ClothoidFootL(0.5 * (l0 + l1), A, xP, yP, static_cast<int>(side));
    l = SafeFoot(eval, l, l0, l1, xP, yP);
    const double off = SignedOffset(eval(l), xP, yP);
    // The multiplier maps the station span onto the piece's length, the inverse of CalcStaCoord.
    const double m = IOStaMult != 0.0 && std::isfinite(IOStaMult) ? IOStaMult : 1.0;
    double sta = DirFlag == 1 ? Sta1 + (l - l0) * m : Sta2 - (l - l0) * m;
    if (!(sta >= Sta1 - kEndSlack && sta <= Sta2 + kEndSlack))
        return ALINEX_NOVALUE;
    sta = std::fmin(std::fmax(sta, Sta1), Sta2);
    offset = off;
    return sta;
}

// ---- THSine ---------------------------------------------------------------------------------

THSine::THSine() { SetName("Sine"); }

THSine::THSine(double sta1, double e1, double n1, double sta2, double e2, double n2, double r, double x,
               double azm, int dirFlag)
    : THCubic(sta1, e1, n1, sta2, e2, n2, r, x, azm, dirFlag)
{
    // The multiplier stays the cubic parabola's until SetIOStaMult runs (the adders call it).
    SetName("Sine");
}

THSine::~THSine() = default;

void THSine::SetIOStaMult()
{
    IOStaMult = 1.0;
    const double X = A;
    if (R == 0.0 || X == 0.0)
        return;
    const double X3R2 = X * X * X / (R * R);
    const double L = X + X3R2 / 24.0 - X3R2 / 39.47841760435743 + X3R2 / 157.91367041742973;
    const double m = (Sta2 - Sta1) / L;
    if (L != 0.0 && std::isfinite(m))
        IOStaMult = m;
}

bool THSine::CalcStaCoord(double sta, double &E, double &N, double &dir)
{
    const double X = A;
    if (X == 0.0 || R == 0.0)
        return false;
    const bool p1 = DirFlag == 1;
    const double t = MappedStation(sta, p1);
    const double l = p1 ? t - Sta1 : Sta2 - t;
    const double x = SineXOfLen(1.1 * X, R, X, l);
    const double y = -SineY(x, X, R);
    const double tau = std::atan(SineDY(x, X, R));
    FromLocal(x, y, E, N);
    dir = NormAzimuth(p1 ? Azm + tau + kPi / 2.0 : Azm - tau + kPi / 2.0);
    SnapToEnd(sta, E, N);
    return InSpan(sta);
}

double THSine::CalcSta(double E, double N, double &offset)
{
    const double X = A;
    if (X == 0.0 || R == 0.0)
        return ALINEX_NOVALUE;
    // The sine curve ends with the cubic parabola's slope X / (2R).
    if (OutsideEnds(E, N, std::atan(X / (2.0 * R)), 10.0))
        return ALINEX_NOVALUE;
    double xP, yP;
    ToLocal(E, N, xP, yP);
    auto eval = [&](double x) {
        return CurvePoint{x, -SineY(x, X, R), 1.0, -SineDY(x, X, R), 0.0, -SineD2Y(x, X, R)};
    };
    double x = SineFootX(X, X, -R, xP, yP);
    x = SafeFoot(eval, x, 0.0, X, xP, yP);
    const double off = SignedOffset(eval(x), xP, yP);
    const double s = SineLen(x, X, R);
    double sta = DirFlag == 1 ? Sta1 + s * IOStaMult : Sta2 - s * IOStaMult;
    if (!(sta >= Sta1 - kEndSlack && sta <= Sta2 + kEndSlack))
        return ALINEX_NOVALUE;
    sta = std::fmin(std::fmax(sta, Sta1), Sta2);
    offset = off;
    return sta;
}

// ---- THSubwayClothoid -----------------------------------------------------------------------

namespace {
// Series of the subway clothoid in its tangent angle G (degrees).
double SubXf(double G)
{
    const double G2 = G * G;
    return 1.0 - G2 / 32828.0 + G2 * G2 / 2328000000.0 - G2 * G2 * G2 / 331140000000000.0;
}

double SubYf(double G)
{
    const double G2 = G * G;
    return G / 171.9 - G * G2 / 7900000.0 + G * G2 * G2 / 815100000000.0 -
           G * G2 * G2 * G2 / 153245000000000000.0;
}

// Steps of the subway CalcSta's station scan (station units) and its limit each way.
constexpr double kSubStep = 0.0001;
constexpr int kSubScanSteps = 20001;
// Cap of the fixed-point iteration for the curve length; it contracts in a few steps for any
// transition that turns less than a right angle.
constexpr int kSubFixedPointCap = 100;
} // namespace

THSubwayClothoid::THSubwayClothoid() { SetName("ClothoidSub"); }

THSubwayClothoid::THSubwayClothoid(double sta1, double e1, double n1, double sta2, double e2, double n2,
                                   double r, double a, double azm, int dirFlag)
    : THClothoid(sta1, e1, n1, sta2, e2, n2, r, a, azm, dirFlag)
{
    SetName("ClothoidSub");
}

THSubwayClothoid::~THSubwayClothoid() = default;

void THSubwayClothoid::SetIOStaMult() { IOStaMult = 1.0; }

double THSubwayClothoid::CalcClothSta(double E, double N, double &offset)
{
    return THClothoid::CalcSta(E, N, offset);
}

bool THSubwayClothoid::CalcStaCoord(double sta, double &E, double &N, double &dir)
{
    double t = sta;
    if (std::fabs(sta - Sta1) <= kEndSnapSub)
        t = Sta1;
    else if (std::fabs(sta - Sta2) <= kEndSnapSub)
        t = Sta2;
    if (t < Sta1 || t > Sta2 || A == 0.0 || R == 0.0 || SubSta < Sta1 || SubSta > Sta2 || std::isnan(t))
        return false;
    const double w = R > 0.0 ? 1.0 : -1.0;
    const double absR = std::fabs(R);
    const double L = RoundN(A * A / absR, 3);
    if (!(L > 0.0))
        return false;
    const double Gend = L * 28.64788975654116 / absR;
    const double subR = std::fabs(SubR);
    double lp, Xt;
    if (DirFlag == 1) {
        lp = t - Sta1;
        Xt = lp;
        if (t > SubSta) {
            const double F = RoundN(SubSta - Sta1, 3);
            const double q = Sta2 - t;
            Xt = RoundN((absR + q * q * q / (6.0 * absR * L)) * std::sin((lp - F) / subR) + F, 3);
        }
    } else {
        lp = Sta2 - t;
        Xt = lp;
        if (t <= SubSta) {
            const double F = RoundN(Sta2 - SubSta, 3);
            const double q = t - Sta1;
            Xt = RoundN((absR + q * q * q / (6.0 * absR * L)) * std::sin((lp - F) / subR) + F, 3);
        }
    }
    if (!std::isfinite(Xt))
        return false;
    // Curve length whose abscissa is Xt: l = Xt / xf(G(l)), capped; a length that does not settle
    // (a transition turning through far more than a right angle) has no point.
    double l = lp;
    bool settled = false;
    for (int it = 0; it < kSubFixedPointCap; ++it) {
        const double G = Gend * l * l / (L * L);
        const double next = Xt / SubXf(G);
        if (!std::isfinite(next))
            return false;
        const double change = std::fabs(next - l);
        l = next;
        if (change <= 1e-12 || change <= 1e-15 * std::fabs(l)) {
            settled = true;
            break;
        }
    }
    if (!settled)
        return false;
    const double G = Gend * l * l / (L * L);
    const double x = RoundN(l * SubXf(G), 3);
    const double y = RoundN(l * SubYf(G), 3);
    if (DirFlag == 1) {
        E = RoundN(E1 + x * SubSin + w * y * SubCos, 3);
        N = RoundN(N1 + x * SubCos - w * y * SubSin, 3);
        dir = Azm + w * G * kPi / 180.0 + kPi / 2.0;
    } else {
        E = RoundN(E2 + x * SubSin - w * y * SubCos, 3);
        N = RoundN(N2 + x * SubCos + w * y * SubSin, 3);
        dir = Azm - w * G * kPi / 180.0 + kPi / 2.0;
    }
    if (x == 0.0)
        dir = Azm + kPi / 2.0;
    dir = NormAzimuth(dir);
    SnapToEnd(t, E, N);
    return true;
}

double THSubwayClothoid::CalcSta(double E, double N, double &offset)
{
    double o = 0.0;
    const double s0 = CalcClothSta(E, N, o);
    if (s0 == ALINEX_NOVALUE)
        return ALINEX_NOVALUE;
    // The clothoid projection gives the offset; the station is refined by walking the element's own
    // points, offset by o along their normals, until one lands on the point.
    const double step = Sta2 < Sta1 ? -kSubStep : kSubStep;
    double best = 99999.0, bestSta = s0;
    bool anyPoint = false;
    for (int way = 0; way < 2; ++way) {
        const double dstep = way == 0 ? step : -step;
        double s = s0, first = 0.0;
        double e0 = 0.0, n0 = 0.0, d = 0.0;
        bool havePoint = false;
        for (int i = 0;;) {
            double e = 0.0, n = 0.0, dd = 0.0;
            if (CalcStaCoord(s, e, n, dd)) {
                e0 = e;
                n0 = n;
                d = dd;
                havePoint = true;
            } else if (!havePoint) {
                break; // no point yet to measure from: this way gives nothing
            }
            anyPoint = true;
            const double err = Dist2P(e0 + o * std::sin(d), n0 + o * std::cos(d), E, N);
            if (err < 0.0002) {
                offset = RoundN(o, 3);
                return RoundN(s, 3);
            }
            if (err < best) {
                best = err;
                bestSta = s;
            }
            if (i == 0)
                first = err;
            s += dstep;
            const bool goOn = i < 100 || err <= first;
            ++i;
            if (!goOn || i >= kSubScanSteps)
                break;
        }
    }
    if (!anyPoint)
        return ALINEX_NOVALUE;
    offset = RoundN(o, 3);
    return RoundN(bestSta, 3);
}
