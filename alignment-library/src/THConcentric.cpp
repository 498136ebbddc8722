// Alinex: concentric elements, stationed along a reference path.
//
//   reference path: back tangent (start S, station Sta1) -> BC (BCSta) -> arc of radius |RefR|
//   -> EC (ECSta) -> forward tangent (end T, station Sta2); RefR > 0 turns right
//   own station: the base kind's station of its own shape (span Sta1..Sta2 over its own length)
//   points as (E, N); azimuths clockwise from north; offsets positive to the right
//
// The four kinds share everything but their base kind; the shared steps are templates over the
// concrete class, and each class's members delegate to them.
#include "Alinex.h"
#include "AlinexFailure.h"
#include "AlinexMath.h"
#include "THSegment.h"

#include <cmath>
#include <numbers>

using namespace Alinex;

namespace {
constexpr double kPi = std::numbers::pi;
constexpr double kTwoPi = 2.0 * std::numbers::pi;
// A tangent of the reference path exists only when longer than this (m of station).
constexpr double kTangentMin = 0.001;
// Stations this close to a reference-path break are the break itself.
constexpr double kRefSnap = 0.00001;
// Stations this close to BC or EC give exactly BC or EC.
constexpr double kArcEndSnap = 0.0001;
// Angular slack of the reference arc's end test (radians).
constexpr double kArcSlack = 1e-6;
// Stations this close to an element end are computed on the own shape without a search.
constexpr double kNoSearchBand = 0.0010001192092895508;
// Room in the crossing list; the first crossing is the one used.
constexpr int kCrossCap = 2;
// Crossings closer than this are one.
constexpr double kSameCrossing = 0.002;
// The crossing search stops refining below this own-station width.
constexpr double kLeafWidth = 0.0001;
// Levels of the crossing search, each a tenth of the one above: twenty reach from 1e16 m to below
// the leaf width. Deeper, or where a level no longer narrows (stations near 1e12 m, where
// doubles are 0.0001 apart), the search gives up on that part.
constexpr int kMaxSearchDepth = 20;
// Points one crossing search may compute in all.
constexpr int kSearchBudget = 20000;
// A station found through the reference path must give back a point this close to the foot point.
constexpr double kBackMapTol = 0.01;
// An own station this close to an element end is snapped onto it when the path has no answer.
constexpr double kOwnSnap = 0.0001;

double PolarAngle(double E, double N, double cE, double cN)
{
    double a = std::atan2(N - cN, E - cE);
    if (a < 0.0)
        a += kTwoPi;
    return a;
}

// Reference centre: CN/CE for the kinds whose own shape has no centre, RefCN/RefCE for the arc.
template <class D> void GetRefCentre(const D &d, double &cE, double &cN)
{
    cE = d.CE;
    cN = d.CN;
}
void GetRefCentre(const THCircleCS &d, double &cE, double &cN)
{
    cE = d.RefCE;
    cN = d.RefCN;
}
template <class D> void SetRefCentre(D &d, double cE, double cN)
{
    d.CE = cE;
    d.CN = cN;
}
void SetRefCentre(THCircleCS &d, double cE, double cN)
{
    d.RefCE = cE;
    d.RefCN = cN;
}
// The concentric clothoid chooses its reference centre by the arc length, the others by the turn at IP.
template <class D> constexpr bool SideByArcLength = false;
template <> constexpr bool SideByArcLength<THClothoidCS> = true;

bool BackStart(const THSegment &d, double &sE, double &sN)
{
    const double len = d.BCSta - d.Sta1;
    if (!(len > kTangentMin))
        return false;
    const double a = Azimuth2P(d.IPE, d.IPN, d.BCE, d.BCN);
    sE = d.BCE + len * std::sin(a);
    sN = d.BCN + len * std::cos(a);
    return true;
}

bool ForwardEnd(const THSegment &d, double &tE, double &tN)
{
    const double len = d.Sta2 - d.ECSta;
    if (!(len > kTangentMin))
        return false;
    const double b = Azimuth2P(d.IPE, d.IPN, d.ECE, d.ECN);
    tE = d.ECE + len * std::sin(b);
    tN = d.ECN + len * std::cos(b);
    return true;
}

// Station and offset of P along the straight from (aE, aN) to (bE, bN) starting at staA, or no
// value when P lies beyond both of its end normals on the same side.
double StaOnStraight(double aE, double aN, double bE, double bN, double staA, double E, double N, double &offset)
{
    const double w = Azimuth2P(aE, aN, bE, bN);
    const double nE = std::sin(w + kPi / 2.0), nN = std::cos(w + kPi / 2.0);
    const int u = SideOfLine(aE, aN, aE + nE, aN + nN, E, N);
    const int v = SideOfLine(bE, bN, bE + nE, bN + nN, E, N);
    if (u * v == 1)
        return ALINEX_NOVALUE;
    const double d = Dist2P(aE, aN, E, N);
    const double delta = Azimuth2P(aE, aN, E, N) - w;
    offset = d * std::sin(delta);
    return staA + d * std::cos(delta);
}

// Whether the chord p-q and the segment a-b meet: a proper crossing, or an end of the chord lying on
// the segment (the normal may pass exactly through a subdivision point; the duplicate test then
// merges the two neighbouring parts' answers). lambda: where along p-q they meet.
bool ChordMeets(double pE, double pN, double qE, double qN, double aE, double aN, double bE, double bN,
                double &lambda)
{
    const double dE = bE - aE, dN = bN - aN;
    const double cp = dE * (pN - aN) - dN * (pE - aE);
    const double cq = dE * (qN - aN) - dN * (qE - aE);
    if ((cp > 0.0 && cq > 0.0) || (cp < 0.0 && cq < 0.0) || (cp == 0.0 && cq == 0.0))
        return false;
    const double eE = qE - pE, eN = qN - pN;
    const double ca = eE * (aN - pN) - eN * (aE - pE);
    const double cb = eE * (bN - pN) - eN * (bE - pE);
    if ((ca > 0.0 && cb > 0.0) || (ca < 0.0 && cb < 0.0))
        return false;
    lambda = cp / (cp - cq);
    return std::isfinite(lambda);
}

// Restores UseRefSta on every way out of the crossing search.
struct RefStaOff {
    unsigned char &flag;
    explicit RefStaOff(unsigned char &f) : flag(f) { flag = 0; }
    ~RefStaOff() { flag = 1; }
};

template <class D> int CenterArc(D &d)
{
    double cE = 0.0, cN = 0.0;
    if (CircleCenter(d.BCE, d.BCN, d.ECE, d.ECN, d.RefR, cE, cN, false) < 0)
        return -1;
    bool useFar;
    if constexpr (SideByArcLength<D>) {
        const double b = std::fabs(d.RefR) * VecAngle(d.BCE, d.BCN, 0.0, cE, cN, 0.0, d.ECE, d.ECN, 0.0);
        const double L = d.ECSta - d.BCSta;
        useFar = std::fabs(L - (kTwoPi * std::fabs(d.RefR) - b)) < std::fabs(L - b);
    } else {
        // The centre lies on the side to which the tangents turn at IP.
        useFar = CCW(d.BCE, d.BCN, d.IPE, d.IPN, d.ECE, d.ECN) != CCW(d.BCE, d.BCN, d.ECE, d.ECN, cE, cN);
    }
    if (useFar && CircleCenter(d.BCE, d.BCN, d.ECE, d.ECN, d.RefR, cE, cN, true) < 0)
        return -1;
    SetRefCentre(d, cE, cN);
    return 1;
}

template <class D> double StaLine(D &d, double E, double N, double &offset)
{
    double sE, sN, tE, tN;
    if (BackStart(d, sE, sN)) {
        const double s = StaOnStraight(sE, sN, d.BCE, d.BCN, d.Sta1, E, N, offset);
        if (s != ALINEX_NOVALUE)
            return s;
    }
    if (ForwardEnd(d, tE, tN))
        return StaOnStraight(d.ECE, d.ECN, tE, tN, d.ECSta, E, N, offset);
    return ALINEX_NOVALUE;
}

template <class D> int StaCoordLine(D &d, double sta, double &E, double &N, double &dir)
{
    double sE, sN, tE, tN;
    if (BackStart(d, sE, sN)) {
        double s = sta;
        if (std::fabs(s - d.Sta1) < kRefSnap)
            s = d.Sta1;
        else if (std::fabs(s - d.BCSta) < kRefSnap)
            s = d.BCSta;
        if (d.Sta1 <= s && s <= d.BCSta) {
            const double w = Azimuth2P(sE, sN, d.BCE, d.BCN);
            E = sE + (s - d.Sta1) * std::sin(w);
            N = sN + (s - d.Sta1) * std::cos(w);
            dir = NormAzimuth(w + kPi / 2.0);
            return 1;
        }
    }
    if (!ForwardEnd(d, tE, tN))
        return 0;
    double s = sta;
    if (std::fabs(s - d.ECSta) < kRefSnap)
        s = d.ECSta;
    else if (std::fabs(s - d.Sta2) < kRefSnap)
        s = d.Sta2;
    if (d.ECSta <= s && s <= d.Sta2) {
        const double w = Azimuth2P(d.ECE, d.ECN, tE, tN);
        E = d.ECE + (s - d.ECSta) * std::sin(w);
        N = d.ECN + (s - d.ECSta) * std::cos(w);
        dir = NormAzimuth(w + kPi / 2.0);
        return 1;
    }
    return 0;
}

template <class D> double StaArc(D &d, double E, double N, double &offset)
{
    double cE, cN;
    GetRefCentre(d, cE, cN);
    const double tb = PolarAngle(d.BCE, d.BCN, cE, cN);
    const double te = PolarAngle(d.ECE, d.ECN, cE, cN);
    const double tp = PolarAngle(E, N, cE, cN);
    bool onArc;
    double phi;
    if (d.RefR >= 0.0) { // clockwise: the polar angle falls from BC to EC
        onArc = te < tb ? (te - kArcSlack <= tp && tp <= tb + kArcSlack) : (tp >= te - kArcSlack || tp <= tb + kArcSlack);
        phi = (te > tb && tp > tb) ? tb + kTwoPi - tp : tb - tp;
    } else {
        onArc = tb < te ? (tb - kArcSlack <= tp && tp <= te + kArcSlack) : (tp >= tb - kArcSlack || tp <= te + kArcSlack);
        phi = (tb > te && tb > tp) ? tp + kTwoPi - tb : tp - tb;
    }
    if (!onArc)
        return ALINEX_NOVALUE;
    const double dist = Dist2P(cE, cN, E, N);
    offset = d.RefR >= 0.0 ? std::fabs(d.RefR) - dist : dist - std::fabs(d.RefR);
    return d.BCSta + std::fabs(d.RefR) * std::fabs(phi);
}

template <class D> int StaCoordArc(D &d, double sta, double &E, double &N, double &dir)
{
    double s = sta;
    if (std::fabs(s - d.BCSta) < kRefSnap)
        s = d.BCSta;
    else if (std::fabs(s - d.ECSta) < kRefSnap)
        s = d.ECSta;
    const bool inside = d.BCSta <= s && s <= d.ECSta;
    // The concentric clothoid computes the point on the continued circle even outside the arc.
    if (!inside && !SideByArcLength<D>)
        return 0;
    if (d.RefR == 0.0)
        return 0;
    double cE, cN;
    GetRefCentre(d, cE, cN);
    const double e = Azimuth2P(cE, cN, d.BCE, d.BCN) + (s - d.BCSta) / d.RefR;
    E = cE + std::fabs(d.RefR) * std::sin(e);
    N = cN + std::fabs(d.RefR) * std::cos(e);
    dir = NormAzimuth(d.RefR > 0.0 ? e + kPi : e);
    if (std::fabs(s - d.BCSta) < kArcEndSnap) {
        E = d.BCE;
        N = d.BCN;
    } else if (std::fabs(s - d.ECSta) < kArcEndSnap) {
        E = d.ECE;
        N = d.ECN;
    }
    return inside ? 1 : 0;
}

template <class D> double StaRef(D &d, double E, double N, double &offset)
{
    const double s = d.CalcStaArc(E, N, offset);
    if (s != ALINEX_NOVALUE)
        return s;
    return d.CalcStaLine(E, N, offset);
}

template <class D> int StaCoordRef(D &d, double sta, double &E, double &N, double &dir, double &cE, double &cN)
{
    double pE = E, pN = N, pd = dir;
    const double r = std::fabs(d.RefR);
    if (d.CalcStaCoordArc(sta, pE, pN, pd) == 1) {
        GetRefCentre(d, cE, cN);
    } else if (d.CalcStaCoordLine(sta, pE, pN, pd) == 1) {
        cE = pE - r * std::sin(pd);
        cN = pN - r * std::cos(pd);
    } else {
        return 0;
    }
    const double g = Azimuth2P(cE, cN, pE, pN);
    E = cE + 2.0 * r * std::sin(g);
    N = cN + 2.0 * r * std::cos(g);
    dir = pd;
    return 1;
}

template <class D> int Intersect(D &d, double Ea, double Na, double Eb, double Nb, int &count, double *Es, double *Ns)
{
    try {
        if (!(std::fabs(d.Sta2 - d.Sta1) > 1e-6) || !(Dist2P(Ea, Na, Eb, Nb) >= 1e-6))
            return 0;
        double p1E = d.E1, p1N = d.N1, p2E = d.E2, p2N = d.N2, dir = 0.0;
        d.CalcStaCoord0(d.Sta1, p1E, p1N, dir);
        d.CalcStaCoord0(d.Sta2, p2E, p2N, dir);
        double lambda;
        if (!ChordMeets(p1E, p1N, p2E, p2N, Ea, Na, Eb, Nb, lambda))
            return 0;
        d.RecurseX(Ea, Na, Eb, Nb, count, Es, Ns, d.Sta1, d.Sta2);
        return count;
    } catch (...) {
        return 0;
    }
}

template <class D>
void Recurse(D &d, double Ea, double Na, double Eb, double Nb, int &count, double *Es, double *Ns, double from,
             double to, int depth, int &budget)
{
    try {
        if (depth > kMaxSearchDepth)
            return;
        for (int k = 0; k < 10 && count < kCrossCap; ++k) {
            if ((budget -= 3) < 0)
                return;
            const double u = from + (to - from) * k / 10.0;
            const double v = k == 9 ? to : from + (to - from) * (k + 1) / 10.0;
            double uE, uN, vE, vN, dir;
            if (!d.CalcStaCoord(u, uE, uN, dir)) {
                if (!(std::fabs(u - from) < 0.0001))
                    continue;
                uE = d.E1;
                uN = d.N1;
            }
            if (!d.CalcStaCoord(v, vE, vN, dir)) {
                if (!(std::fabs(v - to) < 0.0001))
                    continue;
                vE = d.E2;
                vN = d.N2;
            }
            double lambda;
            if (!ChordMeets(uE, uN, vE, vN, Ea, Na, Eb, Nb, lambda))
                continue;
            if (v - u >= kLeafWidth) {
                if (!(v - u < to - from))
                    continue; // the part is as wide as the whole: no station between
                Recurse(d, Ea, Na, Eb, Nb, count, Es, Ns, u, v, depth + 1, budget);
                continue;
            }
            // Within the narrow part the element is straight to far below a millimetre: take the
            // station where the chord meets the segment rather than the middle of the part.
            double mE, mN;
            if (!d.CalcStaCoord(u + (v - u) * std::fmin(std::fmax(lambda, 0.0), 1.0), mE, mN, dir))
                continue;
            if (count > 0 && Dist2P(mE, mN, Es[count - 1], Ns[count - 1]) < kSameCrossing)
                continue;
            Es[count] = mE;
            Ns[count] = mN;
            ++count;
        }
    } catch (...) {
        // Ends this level only: the crossings found so far and the levels above go on.
        AlinexQuietFailure("RecurseX");
    }
}

// Point of the element at a station: in reference stations while UseRefSta is set, through the
// crossing of the reference normal with the element; otherwise on the own shape.
template <class D> bool StaCoord(D &d, double sta, double &E, double &N, double &dir)
{
    if (d.UseRefSta == 1 && std::fabs(sta - d.Sta1) > kNoSearchBand && std::fabs(sta - d.Sta2) > kNoSearchBand) {
        double fE = 0.0, fN = 0.0, fd = 0.0, cE = 0.0, cN = 0.0;
        // No part of the reference path holds the station: there is no normal to search along.
        if (d.CalcStaCoordRef(sta, fE, fN, fd, cE, cN) != 1)
            return false;
        double s;
        {
            RefStaOff off(d.UseRefSta);
            int count = 0;
            double Es[kCrossCap] = {}, Ns[kCrossCap] = {};
            d.IntersectALine(fE, fN, cE, cN, count, Es, Ns);
            if (count < 1)
                return false;
            double o = 0.0;
            s = d.CalcSta(Es[0], Ns[0], o);
        }
        if (s == ALINEX_NOVALUE)
            return false;
        sta = s;
    }
    return d.CalcStaCoord0(sta, E, N, dir) == 1;
}

template <class Base, class D> double Sta(D &d, double E, double N, double &offset)
{
    double off = 0.0;
    const double s = d.Base::CalcSta(E, N, off);
    if (s == ALINEX_NOVALUE || s < d.Sta1 || s > d.Sta2)
        return ALINEX_NOVALUE;
    if (d.UseRefSta == 0) {
        offset = off;
        return s;
    }
    double e0 = d.E1, n0 = d.N1, d0 = 0.0;
    d.CalcStaCoord0(s, e0, n0, d0);
    double unused = 0.0;
    const double r = d.CalcStaRef(e0, n0, unused);
    if (r != ALINEX_NOVALUE) {
        double e = 0.0, n = 0.0, dd = 0.0;
        if (!d.CalcStaCoord(r, e, n, dd) || Dist2P(e, n, e0, n0) > kBackMapTol)
            return ALINEX_NOVALUE;
        offset = off;
        return r;
    }
    offset = off;
    if (std::fabs(s - d.Sta1) < kOwnSnap)
        return d.Sta1;
    if (std::fabs(s - d.Sta2) < kOwnSnap)
        return d.Sta2;
    return s;
}

template <class Base, class D> void MultiplierOf(D &d)
{
    try {
        d.CalcCenterArc();
        d.Base::SetIOStaMult();
    } catch (...) {
        d.IOStaMult = 1.0;
    }
}

template <class D>
void StoreReference(D &d, double RefR, double BCSta, double BCE, double BCN, double ECSta, double ECE, double ECN,
                    double IPE, double IPN)
{
    d.RefR = RefR;
    d.BCSta = BCSta;
    d.BCE = BCE;
    d.BCN = BCN;
    d.ECSta = ECSta;
    d.ECE = ECE;
    d.ECN = ECN;
    d.IPE = IPE;
    d.IPN = IPN;
}
} // namespace

// The members every concentric class shares, delegating to the templates above.
#define ALINEX_CONCENTRIC_IMPL(Cls, Base)                                                                     \
    Cls::~Cls() = default;                                                                                    \
    void Cls::SetIOStaMult() { MultiplierOf<Base>(*this); }                                                   \
    double Cls::CalcSta(double E, double N, double &offset) { return Sta<Base>(*this, E, N, offset); }        \
    bool Cls::CalcStaCoord(double sta, double &E, double &N, double &dir) { return StaCoord(*this, sta, E, N, dir); } \
    int Cls::CalcCenterArc() { return CenterArc(*this); }                                                     \
    double Cls::CalcStaLine(double E, double N, double &offset) { return StaLine(*this, E, N, offset); }      \
    int Cls::CalcStaCoordLine(double sta, double &E, double &N, double &dir)                                  \
    {                                                                                                         \
        return StaCoordLine(*this, sta, E, N, dir);                                                           \
    }                                                                                                         \
    double Cls::CalcStaArc(double E, double N, double &offset) { return StaArc(*this, E, N, offset); }        \
    int Cls::CalcStaCoordArc(double sta, double &E, double &N, double &dir)                                   \
    {                                                                                                         \
        return StaCoordArc(*this, sta, E, N, dir);                                                            \
    }                                                                                                         \
    double Cls::CalcStaRef(double E, double N, double &offset) { return StaRef(*this, E, N, offset); }        \
    int Cls::CalcStaCoordRef(double sta, double &E, double &N, double &dir, double &cE, double &cN)           \
    {                                                                                                         \
        return StaCoordRef(*this, sta, E, N, dir, cE, cN);                                                    \
    }                                                                                                         \
    int Cls::IntersectALine(double Ea, double Na, double Eb, double Nb, int &count, double *Es, double *Ns)    \
    {                                                                                                         \
        return Intersect(*this, Ea, Na, Eb, Nb, count, Es, Ns);                                               \
    }                                                                                                         \
    void Cls::RecurseX(double Ea, double Na, double Eb, double Nb, int &count, double *Es, double *Ns,        \
                       double staFrom, double staTo)                                                          \
    {                                                                                                         \
        int budget = kSearchBudget;                                                                           \
        Recurse(*this, Ea, Na, Eb, Nb, count, Es, Ns, staFrom, staTo, 0, budget);                             \
    }

ALINEX_CONCENTRIC_IMPL(THLineCS, THLine)
ALINEX_CONCENTRIC_IMPL(THCircleCS, THCircle)
ALINEX_CONCENTRIC_IMPL(THClothoidCS, THClothoid)
ALINEX_CONCENTRIC_IMPL(THCubicCS, THCubic)

// ---- constructors and own-shape points --------------------------------------------------------

THLineCS::THLineCS() : UseRefSta(1) { SetName("LineCS"); }

THLineCS::THLineCS(double sta1, double e1, double n1, double sta2, double e2, double n2, double refR,
                   double bcSta, double bcE, double bcN, double ecSta, double ecE, double ecN, double ipE,
                   double ipN)
    : THLine(sta1, e1, n1, sta2, e2, n2), UseRefSta(1)
{
    SetName("LineCS");
    StoreReference(*this, refR, bcSta, bcE, bcN, ecSta, ecE, ecN, ipE, ipN);
    THLineCS::SetIOStaMult();
}

int THLineCS::CalcStaCoord0(double sta, double &E, double &N, double &dir)
{
    return THLine::CalcStaCoord(sta, E, N, dir) ? 1 : 0;
}

THCircleCS::THCircleCS() : UseRefSta(1), RefCE(0.0), RefCN(0.0) { SetName("CircleCS"); }

THCircleCS::THCircleCS(double sta1, double e1, double n1, double sta2, double e2, double n2, double r,
                       double refR, double bcSta, double bcE, double bcN, double ecSta, double ecE, double ecN,
                       double ipE, double ipN)
    : THCircle(sta1, e1, n1, sta2, e2, n2, r), UseRefSta(1), RefCE(0.0), RefCN(0.0)
{
    SetName("CircleCS");
    StoreReference(*this, refR, bcSta, bcE, bcN, ecSta, ecE, ecN, ipE, ipN);
    THCircleCS::SetIOStaMult();
}

int THCircleCS::CalcCenter() { return THCircle::CalcCenter(); }

int THCircleCS::CalcStaCoord0(double sta, double &E, double &N, double &dir)
{
    return THCircle::CalcStaCoord(sta, E, N, dir) ? 1 : 0;
}

THClothoidCS::THClothoidCS() : UseRefSta(1) { SetName("ClothoidCS"); }

THClothoidCS::THClothoidCS(double sta1, double e1, double n1, double sta2, double e2, double n2, double r,
                           double a, double azm, int dirFlag, double refR, double bcSta, double bcE, double bcN,
                           double ecSta, double ecE, double ecN, double ipE, double ipN)
    : THClothoid(sta1, e1, n1, sta2, e2, n2, r, a, azm, dirFlag), UseRefSta(1)
{
    SetName("ClothoidCS");
    StoreReference(*this, refR, bcSta, bcE, bcN, ecSta, ecE, ecN, ipE, ipN);
    THClothoidCS::SetIOStaMult();
}

int THClothoidCS::CalcStaCoord0(double sta, double &E, double &N, double &dir)
{
    // The own shape continues beyond the element's ends: the crossing search may look there.
    double e = NAN, n = NAN, d = NAN;
    THClothoid::CalcStaCoord(sta, e, n, d);
    if (!std::isfinite(e) || !std::isfinite(n) || !std::isfinite(d))
        return 0; // no finite point of the shape there
    E = e;
    N = n;
    dir = d;
    return 1;
}

THCubicCS::THCubicCS() : UseRefSta(1) { SetName("CubicCS"); }

THCubicCS::THCubicCS(double sta1, double e1, double n1, double sta2, double e2, double n2, double r, double x,
                     double azm, int dirFlag, double refR, double bcSta, double bcE, double bcN, double ecSta,
                     double ecE, double ecN, double ipE, double ipN)
    : THCubic(sta1, e1, n1, sta2, e2, n2, r, x, azm, dirFlag), UseRefSta(1)
{
    SetName("CubicCS");
    StoreReference(*this, refR, bcSta, bcE, bcN, ecSta, ecE, ecN, ipE, ipN);
    THCubicCS::SetIOStaMult();
}

int THCubicCS::CalcStaCoord0(double sta, double &E, double &N, double &dir)
{
    // Any station has a point, except on a parabola without radius or abscissa length.
    if (A == 0.0 || R == 0.0)
        return 0;
    double e = E, n = N, d = dir;
    THCubic::CalcStaCoord(sta, e, n, d);
    E = e;
    N = n;
    dir = d;
    return 1;
}
