// Design-section pieces and the builders that orient them.
#include "TSeg.h"

#include "BinaryIO.h"
#include "Geomex.h"
#include "ModelCommon.h"

#include <cmath>
#include <limits>
#include <numbers>

namespace {
constexpr double kTwoPi = 2.0 * std::numbers::pi;

double SnapZero(double v) { return std::fabs(v) < 0.0001 ? 0.0 : v; }

// R times the angle at the centre. That angle comes from the cross and dot products of the two
// radii, the first squared: for radii of about 1e77 and more the square leaves the double range and
// the angle came out a right angle, whatever it was. Such an arc's length cannot be computed: it is
// infinite, as a line's whose square overflows, so that no grid, file or drawing makes a piece of it.
double ArcLength(double R, double sx, double sy, double cx, double cy, double ex, double ey)
{
    const double ux = sx - cx, uy = sy - cy, vx = ex - cx, vy = ey - cy;
    const double cross = ux * vy - uy * vx, dot = ux * vx + uy * vy;
    if (!std::isfinite(cross * cross) || !std::isfinite(dot)) return std::numeric_limits<double>::infinity();
    return std::fabs(R * Angle3D(sx, sy, 0.0, cx, cy, 0.0, ex, ey, 0.0));
}
} // namespace

void TSeg::SetArc(double R, double cx, double cy, double a1, double a2)
{
    Kind = 0;
    AzmMode = 1;
    CX = cx;
    CY = cy;
    Radius = R;
    SAzm = a1;
    EAzm = a2;
    // End points computed from azimuths carry rounding noise; the axis and the crown must be exact.
    SX = SnapZero(cx + R * std::sin(a1));
    SY = SnapZero(cy + R * std::cos(a1));
    EX = SnapZero(cx + R * std::sin(a2));
    EY = SnapZero(cy + R * std::cos(a2));
    Length = ArcLength(R, SX, SY, CX, CY, EX, EY);
    SortKey = 0.0;
}

void TSeg::SetArcFrom3Pts(double R, double cx, double cy, double sx, double sy, double ex, double ey)
{
    Kind = 0;
    AzmMode = 1;
    CX = cx;
    CY = cy;
    Radius = R;
    SX = sx;
    SY = sy;
    EX = ex;
    EY = ey;
    SAzm = getAZM(cx, cy, sx, sy);
    EAzm = getAZM(cx, cy, ex, ey);
    Length = ArcLength(R, SX, SY, CX, CY, EX, EY);
    SortKey = 0.0;
}

void TSeg::SetArcEx(double R, double cx, double cy, double a1, double a2, double angle)
{
    Kind = 0;
    AzmMode = 0;
    CX = cx;
    CY = cy;
    Radius = R;
    SAzm = a1;
    EAzm = a2;
    Angle = angle;
    SX = cx + R * std::sin(a1);
    SY = cy + R * std::cos(a1);
    EX = cx + R * std::sin(a2);
    EY = cy + R * std::cos(a2);
    Length = ArcLength(R, SX, SY, CX, CY, EX, EY);
    SortKey = 0.0;
}

void TSeg::SetLine(double sx, double sy, double ex, double ey)
{
    Kind = 1;
    AzmMode = 0;
    SX = sx;
    SY = sy;
    EX = ex;
    EY = ey;
    CX = CY = Radius = SAzm = EAzm = Angle = 0.0;
    Length = std::sqrt((SX - EX) * (SX - EX) + (SY - EY) * (SY - EY));
    SortKey = 0.0;
}

bool SegFinite(const TSeg &s)
{
    for (double v : {s.SX, s.SY, s.EX, s.EY, s.CX, s.CY, s.Radius, s.SAzm, s.EAzm, s.Angle, s.Length, s.SortKey})
        if (!std::isfinite(v))
            return false;
    return true;
}

double SegLength(const TSeg &seg)
{
    if (seg.Kind != 0)
        return std::sqrt((seg.SX - seg.EX) * (seg.SX - seg.EX) + (seg.SY - seg.EY) * (seg.SY - seg.EY));
    return ArcLength(seg.Radius, seg.SX, seg.SY, seg.CX, seg.CY, seg.EX, seg.EY);
}

void WriteTSeg(BinaryWriter &w, const TSeg &s)
{
    w.I32(s.Kind);
    w.I32(s.AzmMode);
    for (double v : {s.SX, s.SY, s.EX, s.EY, s.CX, s.CY, s.Radius, s.SAzm, s.EAzm, s.Angle, s.Length, s.SortKey})
        w.F64(v);
}

bool ReadTSeg(BinaryReader &r, TSeg &s)
{
    if (r.Remaining() < TSegSize)
        return false;
    TSeg t;
    r.I32(t.Kind);
    r.I32(t.AzmMode);
    for (double *v : {&t.SX, &t.SY, &t.EX, &t.EY, &t.CX, &t.CY, &t.Radius, &t.SAzm, &t.EAzm, &t.Angle, &t.Length,
                      &t.SortKey})
        r.F64(*v);
    if (r.Failed())
        return false;
    s = t;
    return true;
}

int MakeSectLineSeg(TSeg &seg, double x1, double y1, double x2, double y2)
{
    try {
        if (x1 > x2) {
            std::swap(x1, x2);
            std::swap(y1, y2);
        }
        const double xa = x1, ya = y1, xb = x2, yb = y2;
        const int t = CCW2(0.0, 0.0, xa, ya, xb, yb);
        if (xa < 0.0 && xb <= 0.0001) {
            if (t == 1)
                seg.SetLine(xa, ya, xb, yb);
            else
                seg.SetLine(xb, yb, xa, ya);
            return -1;
        }
        if (xa >= -0.0001 && xb > 0.0) {
            if (t == 1)
                seg.SetLine(xb, yb, xa, ya);
            else
                seg.SetLine(xa, ya, xb, yb);
            return 1;
        }
        if (std::fabs(xa) >= 0.0001 || std::fabs(xb) >= 0.0001)
            return 0;
        // Both vertices on the axis: a left piece running down.
        if (ya > yb)
            seg.SetLine(xa, ya, xb, yb);
        else
            seg.SetLine(xb, yb, xa, ya);
        return -1;
    } catch (...) {
        ModelShowMessage("Error - 114");
        return -1;
    }
}

int MakeSectArcSeg(TSeg &seg, double R, double cx, double cy, double x1, double y1, double x2, double y2)
{
    try {
        if (x1 > x2) {
            std::swap(x1, x2);
            std::swap(y1, y2);
        }
        const double xa = x1, ya = y1, xb = x2, yb = y2;
        const int t = CCW2(cx, cy, xa, ya, xb, yb);
        if (xa < 0.0 && xb <= 0.0001) {
            double aP = getAZM(cx, cy, xa, ya), aQ = getAZM(cx, cy, xb, yb);
            // A left arc reaching the crown ends at azimuth 2*pi, so its azimuths stay ordered.
            if (aP == 0.0)
                aP = kTwoPi;
            if (aQ == 0.0)
                aQ = kTwoPi;
            if (t == 1)
                seg.SetArc(R, cx, cy, aP, aQ);
            else
                seg.SetArc(R, cx, cy, aQ, aP);
            return -1;
        }
        if (xa >= -0.0001 && xb > 0.0) {
            double aP = getAZM(cx, cy, xa, ya), aQ = getAZM(cx, cy, xb, yb);
            if (aP == kTwoPi)
                aP = 0.0;
            if (aQ == kTwoPi)
                aQ = 0.0;
            if (t == 1)
                seg.SetArc(R, cx, cy, aQ, aP);
            else
                seg.SetArc(R, cx, cy, aP, aQ);
            return 1;
        }
        if (std::fabs(xa) >= 0.0001 || std::fabs(xb) >= 0.0001)
            return 0;
        seg.SetArc(R, cx, cy, kTwoPi, std::numbers::pi);
        return -1;
    } catch (...) {
        ModelShowMessage("Error - 115");
        return -1;
    }
}
