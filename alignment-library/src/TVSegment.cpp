// Alinex: grade lines and parabolic vertical curves.
//
//   s station (m), z elevation (m), grades in percent; in the (station, elevation) plane the
//   station stands in the easting place and the elevation in the northing place
#include "TVSegment.h"

#include "Alinex.h"
#include "AlinexMath.h"

#include <cmath>
#include <cstring>
#include <numbers>

using namespace Alinex;

namespace {
constexpr double kPi = std::numbers::pi;

// A point is beside an element when it does not lie on the same side of both end normals.
bool Beside(double s1a, double z1a, double s1b, double z1b, double s2a, double z2a, double s2b, double z2b,
            double sta, double z)
{
    return SideOfLine(s1a, z1a, s1b, z1b, sta, z) * SideOfLine(s2a, z2a, s2b, z2b, sta, z) != 1;
}

// The point `dist` along the profile's upward normal at `sta`, where the grade angle is beta:
// its station, and its height above the profile at that station.
bool StepAlongNormal(TVSegment &v, double sta, double beta, double dist, double &staOut, double &dz)
{
    const double z0 = v.CalcElev(sta);
    if (z0 == ALINEX_NOVALUE)
        return false;
    staOut = sta + dist * std::cos(beta + kPi / 2.0);
    const double zP = z0 + dist * std::sin(beta + kPi / 2.0);
    const double zs = v.CalcElev(staOut);
    if (zs == ALINEX_NOVALUE)
        return false;
    dz = zP - zs;
    return true;
}
} // namespace

// ---- TVSegment ------------------------------------------------------------------------------

TVSegment::TVSegment() : Name{}, Sta1(0), Sta2(0), Z1(0), Z2(0), G1(0), G2(0) {}

TVSegment::TVSegment(double sta1, double z1, double sta2, double z2) : TVSegment()
{
    Sta1 = sta1;
    Z1 = z1;
    Sta2 = sta2;
    Z2 = z2;
}

TVSegment::~TVSegment() = default;
double TVSegment::CalcElev(double) { return 0.0; }
void TVSegment::PrintIt(std::ostream &) {}
void TVSegment::ReadIt(std::istream &) {}
void TVSegment::PrintBin(std::ostream &) {}
void TVSegment::ReadBin(std::istream &) {}
bool TVSegment::CalcVSta(double, double, double &, double &) { return false; }
bool TVSegment::CalcHSta(double, double, double &, double &) { return false; }

bool TVSegment::ElevationsFinite() const
{
    for (double v : {Sta1, Sta2, Z1, Z2, G1, G2})
        if (!std::isfinite(v))
            return false;
    // Each step of CalcElev is largest at the far end (|sta - Sta1| <= |L|), so the steps there and
    // the sum of the terms' sizes bound it at every station.
    const double L = Sta2 - Sta1;
    const double rise = L * G1;
    double size = std::fabs(Z1) + std::fabs(rise / 100.0);
    bool finite = std::isfinite(L) && std::isfinite(rise);
    if (std::strcmp(Name, "Curve") == 0) {
        const double bend = (G1 - G2) * L * L;
        if (L != 0.0) // an element of no length holds no station to compute
            size += std::fabs(bend / (200.0 * L));
        finite = finite && std::isfinite(G1 - G2) && std::isfinite(bend) && std::isfinite(200.0 * L);
    }
    return finite && std::isfinite(size);
}

void TVSegment::SetName(const char *keyword)
{
    std::memset(Name, 0, sizeof Name);
    std::strncpy(Name, keyword, sizeof Name - 1);
}

// ---- TVLine ---------------------------------------------------------------------------------

TVLine::TVLine() { SetName("Line"); }

TVLine::TVLine(double sta1, double z1, double sta2, double z2, double g) : TVSegment(sta1, z1, sta2, z2)
{
    SetName("Line");
    G1 = g;
    G2 = 0.0;
}

TVLine::~TVLine() = default;

double TVLine::CalcElev(double sta)
{
    if (sta < Sta1 || sta > Sta2 || std::isnan(sta))
        return ALINEX_NOVALUE;
    return Z1 + (sta - Sta1) * G1 / 100.0;
}

bool TVLine::CalcVSta(double sta, double z, double &staOut, double &d)
{
    const double theta = Azimuth2P(Sta1, Z1, Sta2, Z2);
    const double nu = theta + kPi / 2.0;
    if (!Beside(Sta1 + 10.0 * std::sin(nu), Z1 + 10.0 * std::cos(nu), Sta1, Z1, Sta2 + 10.0 * std::sin(nu),
                Z2 + 10.0 * std::cos(nu), Sta2, Z2, sta, z))
        return false;
    const double phi = Azimuth2P(Sta1, Z1, sta, z);
    const double rho = Dist2P(Sta1, Z1, sta, z);
    d = -rho * std::sin(phi - theta);
    staOut = Sta1 + rho * std::cos(phi - theta) * std::sin(theta);
    return true;
}

bool TVLine::CalcHSta(double sta, double dist, double &staOut, double &dz)
{
    const double beta = std::atan(G1 / 100.0);
    return StepAlongNormal(*this, sta, beta, dist, staOut, dz);
}

// ---- TVCurve --------------------------------------------------------------------------------

TVCurve::TVCurve() { SetName("Curve"); }

TVCurve::TVCurve(double sta1, double z1, double sta2, double z2, double g1, double g2)
    : TVSegment(sta1, z1, sta2, z2)
{
    SetName("Curve");
    G1 = g1;
    G2 = g2;
}

TVCurve::~TVCurve() = default;

double TVCurve::ParabolaAt(double sta) const
{
    const double x = sta - Sta1;
    const double L = Sta2 - Sta1;
    return Z1 + x * G1 / 100.0 - (G1 - G2) * x * x / (200.0 * L);
}

double TVCurve::CalcElev(double sta)
{
    if (sta < Sta1 || sta > Sta2 || std::isnan(sta))
        return ALINEX_NOVALUE;
    return ParabolaAt(sta);
}

bool TVCurve::CalcVCurve(double &a, double &b, double &c)
{
    const double m = (Sta1 + Sta2) / 2.0;
    const double row0[3] = {Sta1 * Sta1, Sta1, 1.0};
    const double row1[3] = {m * m, m, 1.0};
    const double row2[3] = {Sta2 * Sta2, Sta2, 1.0};
    const double *rows[3] = {row0, row1, row2};
    const double zm = CalcElev(m);
    const double *rhs[3] = {&Z1, &zm, &Z2};
    double ra = 0.0, rb = 0.0, rc = 0.0;
    double *out[3] = {&ra, &rb, &rc};
    if (SolveLinear(rows, rhs, out, 3, 3) != 1)
        return false;
    a = ra;
    b = rb;
    c = rc;
    return true;
}

bool TVCurve::CalcVSta(double sta, double z, double &staOut, double &d)
{
    const double a1 = std::atan(G1 / 100.0) + kPi / 2.0;
    const double a2 = std::atan(G2 / 100.0) + kPi / 2.0;
    if (!Beside(Sta1 + 10.0 * std::cos(a1), Z1 + 10.0 * std::sin(a1), Sta1, Z1, Sta2 + 10.0 * std::cos(a2),
                Z2 + 10.0 * std::sin(a2), Sta2, Z2, sta, z))
        return false;
    double a, b, c;
    if (!CalcVCurve(a, b, c))
        return false;
    const double coef[4] = {2.0 * a * a, 3.0 * a * b, b * b + 2.0 * a * (c - z) + 1.0, b * (c - z) - sta};
    double root = sta;
    PolyRoot(4, coef, sta, 0.0001, 100, root);
    staOut = root;
    // Distance and side from the curve's own parabola, which also holds a hair beyond the ends
    // where a foot on an end normal may land.
    d = std::sqrt((sta - staOut) * (sta - staOut) + (z - ParabolaAt(staOut)) * (z - ParabolaAt(staOut)));
    if (z < ParabolaAt(sta))
        d = -d;
    return true;
}

bool TVCurve::CalcHSta(double sta, double dist, double &staOut, double &dz)
{
    double a, b, c;
    if (!CalcVCurve(a, b, c))
        return false;
    const double beta = std::atan(2.0 * a * sta + b);
    return StepAlongNormal(*this, sta, beta, dist, staOut, dz);
}
