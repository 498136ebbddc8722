// Alinex: horizontal element base, straight line and circular arc.
//
//   s station (m), o offset (m, positive right of increasing station)
//   points as (E, N); R signed radius (m, positive turning right)
//   azimuths in radians clockwise from north; arc angles from the centre counter-clockwise from east
#include "THSegment.h"

#include "Alinex.h"
#include "AlinexMath.h"
#include "THStationMath.h"

#include <cmath>
#include <cstring>
#include <numbers>

using namespace Alinex;

namespace {
constexpr double kPi = std::numbers::pi;
constexpr double kTwoPi = 2.0 * std::numbers::pi;
// Stations this close to an element end are taken as the end itself.
constexpr double kEndSnap = 0.00001;
// Angular slack of the arc's end test (radians).
constexpr double kArcSlack = 0.000001;
// Distance (m) beyond an end perpendicular within which a point still counts as lying on it.
constexpr double kNormalSlack = 1e-7;

double AngleFromEast(double dE, double dN)
{
    double a = std::atan2(dN, dE);
    if (a < 0.0)
        a += kTwoPi;
    return a;
}
} // namespace

// ---- THSegment ------------------------------------------------------------------------------

THSegment::THSegment()
    : Name{}, Sta1(0), Sta2(0), N1(0), E1(0), N2(0), E2(0), Azm(0), R(0), DirFlag(0), CN(0), CE(0), A(0),
      R2(0), SubSta(0), SubSin(0), SubCos(0), SubR(0), RefR(0), BCN(0), BCE(0), ECN(0), ECE(0), IPE(0),
      IPN(0), BCSta(0), ECSta(0), IOStaMult(1.0)
{
}

THSegment::THSegment(double sta1, double e1, double n1, double sta2, double e2, double n2) : THSegment()
{
    Sta1 = sta1;
    E1 = e1;
    N1 = n1;
    Sta2 = sta2;
    E2 = e2;
    N2 = n2;
}

THSegment::~THSegment() = default;

void THSegment::SetIOStaMult() {}

double THSegment::GetIOStaMult() { return IOStaMult; }

double THSegment::CalcSta(double, double, double &) { return 0.0; }

bool THSegment::CalcStaCoord(double, double &, double &, double &) { return false; }

void THSegment::SetName(const char *keyword)
{
    std::memset(Name, 0, sizeof Name);
    std::strncpy(Name, keyword, sizeof Name - 1);
}

double THSegment::MappedStation(double sta, bool anchorP1) const
{
    const double m = IOStaMult != 0.0 && std::isfinite(IOStaMult) ? IOStaMult : 1.0;
    // The ends map onto the ends of the geometric length, which differs from the span when the
    // element carries a broken chainage.
    if (std::fabs(sta - Sta1) <= kEndSnap)
        return anchorP1 ? Sta1 : Sta2 - (Sta2 - Sta1) / m;
    if (std::fabs(sta - Sta2) <= kEndSnap)
        return anchorP1 ? Sta1 + (Sta2 - Sta1) / m : Sta2;
    return anchorP1 ? Sta1 + (sta - Sta1) / m : Sta2 - (Sta2 - sta) / m;
}

bool THSegment::InSpan(double sta) const
{
    // Judged on the station itself: the mapped value measures geometric length, which exceeds the
    // span (refusing the element's last stations) or falls short of it (accepting stations beyond
    // its end) whenever the multiplier is not 1.
    return (Sta1 <= sta && sta <= Sta2) || std::fabs(sta - Sta1) <= kEndSnap || std::fabs(sta - Sta2) <= kEndSnap;
}

void THSegment::SnapToEnd(double sta, double &E, double &N) const
{
    if (std::fabs(sta - Sta1) <= kEndSnap) {
        E = E1;
        N = N1;
    } else if (std::fabs(sta - Sta2) <= kEndSnap) {
        E = E2;
        N = N2;
    }
}

// ---- THLine ---------------------------------------------------------------------------------

THLine::THLine() { SetName("Line"); }

THLine::THLine(double sta1, double e1, double n1, double sta2, double e2, double n2)
    : THSegment(sta1, e1, n1, sta2, e2, n2)
{
    SetName("Line");
    Azm = Azimuth2P(E1, N1, E2, N2);
    THLine::SetIOStaMult();
}

THLine::~THLine() = default;

void THLine::SetIOStaMult()
{
    const double L = Dist2P(E1, N1, E2, N2);
    const double m = (Sta2 - Sta1) / L;
    IOStaMult = (L == 0.0 || !std::isfinite(m)) ? 1.0 : m;
}

TLineStaValues Alinex::LineStaValues(const THLine &s)
{
    const double a = Azimuth2P(s.E1, s.N1, s.E2, s.N2);
    return {a, std::sin(a), std::cos(a)};
}

double Alinex::LineSta(const THLine &s, const TLineStaValues &v, double E, double N, double &offset)
{
    // Before P1 or after P2 when on the same side of both end perpendiculars; a point on one of
    // them (up to rounding) counts as beside the line.
    const double along1 = (E - s.E1) * v.sinAzm + (N - s.N1) * v.cosAzm;
    const double along2 = (E - s.E2) * v.sinAzm + (N - s.N2) * v.cosAzm;
    if ((along1 < -kNormalSlack && along2 < -kNormalSlack) || (along1 > kNormalSlack && along2 > kNormalSlack))
        return ALINEX_NOVALUE;
    const double b = Azimuth2P(s.E1, s.N1, E, N);
    const double d = Dist2P(s.E1, s.N1, E, N);
    offset = d * std::sin(b - v.azm);
    return s.Sta1 + d * std::cos(b - v.azm) * s.IOStaMult;
}

double THLine::CalcSta(double E, double N, double &offset) { return LineSta(*this, LineStaValues(*this), E, N, offset); }

bool THLine::CalcStaCoord(double sta, double &E, double &N, double &dir)
{
    const double t = MappedStation(sta, true);
    const double a = Azimuth2P(E1, N1, E2, N2);
    E = E1 + std::sin(a) * (t - Sta1);
    N = N1 + std::cos(a) * (t - Sta1);
    dir = NormAzimuth(a + kPi / 2.0);
    SnapToEnd(sta, E, N);
    return InSpan(sta);
}

// ---- THCircle -------------------------------------------------------------------------------

THCircle::THCircle() { SetName("Circle"); }

THCircle::THCircle(double sta1, double e1, double n1, double sta2, double e2, double n2, double r)
    : THSegment(sta1, e1, n1, sta2, e2, n2)
{
    SetName("Circle");
    R = r;
    THCircle::SetIOStaMult();
}

THCircle::~THCircle() = default;

int THCircle::CalcCenter()
{
    double ce = 0.0, cn = 0.0;
    if (CircleCenter(E1, N1, E2, N2, R, ce, cn, false) < 0)
        return -1;
    const double b = std::fabs(R) * VecAngle(E1, N1, 0.0, ce, cn, 0.0, E2, N2, 0.0);
    const double S = Sta2 - Sta1;
    if (std::fabs(S - (kTwoPi * std::fabs(R) - b)) < std::fabs(S - b)) {
        // The station span fits the longer arc better.
        if (CircleCenter(E1, N1, E2, N2, R, ce, cn, true) < 0)
            return -1;
    }
    CE = ce;
    CN = cn;
    return 1;
}

bool THCircle::IsFarCentre() const
{
    // The near centre lies right of the chord for a right-turning arc.
    return SideOfLine(E1, N1, E2, N2, CE, CN) == (R > 0.0 ? 1 : -1);
}

void THCircle::SetIOStaMult()
{
    IOStaMult = 1.0;
    if (CalcCenter() < 0 || R == 0.0)
        return;
    double theta = VecAngle(E1, N1, 0.0, CE, CN, 0.0, E2, N2, 0.0);
    if (IsFarCentre())
        theta = kTwoPi - theta;
    const double m = (Sta2 - Sta1) / std::fabs(R) / theta;
    if (theta != 0.0 && std::isfinite(m))
        IOStaMult = m;
}

TCircleStaValues Alinex::CircleStaValues(const THCircle &s)
{
    return {AngleFromEast(s.E1 - s.CE, s.N1 - s.CN), AngleFromEast(s.E2 - s.CE, s.N2 - s.CN)};
}

double Alinex::CircleSta(const THCircle &s, const TCircleStaValues &v, double E, double N, double &offset)
{
    const double R = s.R;
    if (R == 0.0)
        return ALINEX_NOVALUE;
    const double o = AngleFromEast(E - s.CE, N - s.CN);
    const double a1 = v.a1, a2 = v.a2;
    double h;
    bool onArc;
    if (R >= 0.0) { // clockwise from a1 to a2
        h = (a1 < a2 && a1 < o) ? a1 + kTwoPi - o : a1 - o;
        onArc = a1 <= a2 ? (o >= a2 - kArcSlack || o <= a1 + kArcSlack)
                         : (a2 - kArcSlack <= o && o <= a1 + kArcSlack);
    } else { // counter-clockwise from a1 to a2
        h = (a2 < a1 && o < a1) ? o + kTwoPi - a1 : o - a1;
        onArc = a2 <= a1 ? (o >= a1 - kArcSlack || o <= a2 + kArcSlack)
                         : (a1 - kArcSlack <= o && o <= a2 + kArcSlack);
    }
    if (!onArc)
        return ALINEX_NOVALUE;
    // A point within the angular slack before P1 measures a whole turn minus a hair: take it
    // as the small negative angle it is, not as the far end of the circle.
    if (h > kTwoPi - 2.0 * kArcSlack)
        h -= kTwoPi;
    offset = std::fabs(R) - Dist2P(s.CE, s.CN, E, N);
    if (R < 0.0)
        offset = -offset;
    return s.Sta1 + std::fabs(R) * h * s.IOStaMult;
}

double THCircle::CalcSta(double E, double N, double &offset)
{
    return CircleSta(*this, CircleStaValues(*this), E, N, offset);
}

bool THCircle::CalcStaCoord(double sta, double &E, double &N, double &dir)
{
    if (R == 0.0)
        return false;
    const double t = MappedStation(sta, true);
    const double h = Azimuth2P(CE, CN, E1, N1) + (t - Sta1) / R;
    N = CN + std::fabs(R) * std::cos(h);
    E = CE + std::fabs(R) * std::sin(h);
    dir = NormAzimuth(R > 0.0 ? h + kPi : h);
    SnapToEnd(sta, E, N);
    return InSpan(sta);
}
