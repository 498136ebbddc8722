// Alinex: grade lines and parabolic vertical curves.
//
//   s station (m), z elevation (m), grades in percent; in the (station, elevation) plane the
//   station stands in the easting place and the elevation in the northing place
#include "TVSegment.h"

#include "Alinex.h"
#include "AlinexMath.h"
#include "TVShape.h"

#include <cmath>
#include <cstring>

using namespace Alinex;

namespace {
// A point is beside an element when it does not lie on the same side of both end normals: the
// signs of its components along the tangents at the two ends (a point on either normal is beside).
bool Beside(const TVShape &shape, double sta1, double sta2, double sta, double z)
{
    const auto along = [&](double at) {
        const double t = (sta - at) + (z - shape.Elev(at)) * shape.Grade(at);
        return t > 0.0 ? 1 : t < 0.0 ? -1 : 0;
    };
    return along(sta1) * along(sta2) != 1;
}

// The point `dist` along the element's upward normal at `sta`: its station, and its height above
// the element at that station; false when either station is not on the element.
bool StepAlongNormal(TVSegment &v, const TVShape &shape, double sta, double dist, double &staOut, double &dz)
{
    if (v.CalcElev(sta) == ALINEX_NOVALUE)
        return false;
    double zP = 0.0;
    NormalPoint(shape, sta, dist, staOut, zP);
    const double zs = v.CalcElev(staOut);
    if (zs == ALINEX_NOVALUE)
        return false;
    dz = zP - zs;
    return true;
}

bool ProjectOnto(const TVSegment &v, const TVShape &shape, double sta, double z, double &staOut, double &d)
{
    if (!Beside(shape, v.Sta1, v.Sta2, sta, z))
        return false;
    double foot = 0.0, dd = 0.0;
    if (!FootOnShape(shape, sta, z, foot, dd))
        return false;
    staOut = foot;
    d = dd;
    return true;
}
} // namespace

// ---- the element's formula ------------------------------------------------------------------

namespace Alinex {

double TVShape::Elev(double sta) const
{
    const double x = sta - Sta1;
    const double z = Z1 + x * G1 / 100.0;
    return Curve ? z - G12 * x * x / L200 : z;
}

double TVShape::Grade(double sta) const
{
    const double g = G1 / 100.0;
    return Curve ? g - 2.0 * G12 * (sta - Sta1) / L200 : g;
}

TVShape LineShape(const TVSegment &v) { return TVShape{v.Sta1, v.Z1, v.G1, false, 0.0, 1.0}; }

TVShape CurveShape(const TVSegment &v)
{
    return TVShape{v.Sta1, v.Z1, v.G1, true, v.G1 - v.G2, 200.0 * (v.Sta2 - v.Sta1)};
}

bool ShapeOf(const TVSegment &v, TVShape &shape)
{
    if (dynamic_cast<const TVCurve *>(&v))
        shape = CurveShape(v);
    else if (dynamic_cast<const TVLine *>(&v))
        shape = LineShape(v);
    else
        return false;
    return true;
}

void NormalPoint(const TVShape &shape, double sta, double dist, double &staOut, double &zOut)
{
    const double g = shape.Grade(sta);
    const double c = 1.0 / std::sqrt(1.0 + g * g); // cos of the grade angle
    staOut = sta - dist * g * c;
    zOut = shape.Elev(sta) + dist * c;
}

double SignedDistance(const TVShape &shape, double at, double sta, double z)
{
    const double g = shape.Grade(at);
    const double up = (z - shape.Elev(at)) - (sta - at) * g; // along the normal, times its length
    const double r = std::hypot(sta - at, z - shape.Elev(at));
    return up < 0.0 ? -r : r;
}

bool FootOnShape(const TVShape &shape, double sta, double z, double &foot, double &d)
{
    // Newton on (s - sta) + (z(s) - z) z'(s) = 0 from s = sta; a grade line settles in one step,
    // a curve in a few (the foot of a point within the radius of curvature is unique).
    const double bend2 = shape.Curve ? 2.0 * shape.G12 / shape.L200 : 0.0; // -z''
    double s = sta;
    for (int it = 0; it < 60; ++it) {
        const double g = shape.Grade(s);
        const double e = shape.Elev(s) - z;
        const double f = (s - sta) + e * g;
        const double df = 1.0 + g * g - e * bend2;
        if (!(df != 0.0) || !std::isfinite(df))
            break;
        const double step = f / df;
        s -= step;
        if (std::fabs(step) <= 1e-12 * (1.0 + std::fabs(s - shape.Sta1)))
            break;
    }
    if (!std::isfinite(s))
        return false;
    foot = s;
    const double g = shape.Grade(s);
    d = ((z - shape.Elev(s)) - (sta - s) * g) / std::sqrt(1.0 + g * g);
    return std::isfinite(d);
}

} // namespace Alinex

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
    return LineShape(*this).Elev(sta);
}

// The projections work on the line as CalcElev has it, Z1 and G1: a Z2 that disagrees moves nothing.
bool TVLine::CalcVSta(double sta, double z, double &staOut, double &d)
{
    return ProjectOnto(*this, LineShape(*this), sta, z, staOut, d);
}

bool TVLine::CalcHSta(double sta, double dist, double &staOut, double &dz)
{
    return StepAlongNormal(*this, LineShape(*this), sta, dist, staOut, dz);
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

double TVCurve::CalcElev(double sta)
{
    if (sta < Sta1 || sta > Sta2 || std::isnan(sta))
        return ALINEX_NOVALUE;
    return CurveShape(*this).Elev(sta);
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

// The projections work on the parabola CalcElev computes (Z1, G1, G2), whose grade is also the
// fitted curve's when Z2 agrees with it.
bool TVCurve::CalcVSta(double sta, double z, double &staOut, double &d)
{
    return ProjectOnto(*this, CurveShape(*this), sta, z, staOut, d);
}

bool TVCurve::CalcHSta(double sta, double dist, double &staOut, double &dz)
{
    return StepAlongNormal(*this, CurveShape(*this), sta, dist, staOut, dz);
}
