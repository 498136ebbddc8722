// Sections from the polylines of a drawing.
#include "SectDxfInput.h"

#include "Geomex.h"
#include "SectChain.h"

#include <cmath>
#include <numbers>

namespace {

constexpr double kTwoPi = 2.0 * std::numbers::pi;
constexpr double kTiny = 1e-7;  // drawing noise: coordinates and bulges below it are 0

double Snap(double v) { return std::fabs(v) < kTiny ? 0.0 : v; }

double CcwFrom(double from, double to)
{
    const double d = std::fmod(to - from, kTwoPi);
    return d < 0 ? d + kTwoPi : d;
}

// Where the arc of centre (cx, cy) and radius r, running from angle t1 to angle
// t2 (drawing angles, counter-clockwise when ccw), meets x = 0 first.
bool ArcAxisCrossing(double r, double cx, double cy, double t1, double t2, bool ccw, double &y)
{
    if (!(r > std::fabs(cx))) return false;
    const double h = std::sqrt(r * r - cx * cx);
    const double sweep = ccw ? CcwFrom(t1, t2) : CcwFrom(t2, t1);
    bool found = false;
    double best = 0.0;
    for (double yc : {cy + h, cy - h}) {
        const double t = std::atan2(yc - cy, -cx);
        const double d = ccw ? CcwFrom(t1, t) : CcwFrom(t, t1);
        if (d <= sweep + 1e-12 && (!found || d < best)) {
            best = d;
            y = yc;
            found = true;
        }
    }
    return found;
}

struct THalves {
    TSegList Left, Right;
    void Keep(int side, const TSeg &p)
    {
        // A piece whose numbers overflowed (a drawing near the limits of a double) is none.
        if (!SegFinite(p)) return;
        if (side < 0) Left.push_back(p);
        if (side > 0) Right.push_back(p);
    }
};

bool Crosses(double px, double cx) { return (px < 0 && 0 < cx) || (px > 0 && 0 > cx); }

void ArcSegment(THalves &h, double px, double py, double qx, double qy, double b)
{
    const double c = getDist(px, py, qx, qy);
    if (c <= 0) return;
    const double r = std::fabs((b + 1.0 / b) * c / 4.0);
    const double k = (1.0 / b - b) / 4.0;
    const double ox = (px + qx) / 2.0 + (py - qy) * k, oy = (py + qy) / 2.0 + (qx - px) * k;
    TSeg p;
    if (!Crosses(px, qx)) {
        h.Keep(MakeSectArcSeg(p, r, ox, oy, px, py, qx, qy), p);
        return;
    }
    double ys = 0.0;
    const double t1 = std::atan2(py - oy, px - ox), t2 = std::atan2(qy - oy, qx - ox);
    if (!ArcAxisCrossing(r, ox, oy, t1, t2, b > 0, ys))
        ys = (px > 0) == (b >= 0) ? oy + r : oy - r;  // the top or the bottom of the circle
    h.Keep(MakeSectArcSeg(p, r, ox, oy, px, py, 0.0, ys), p);
    h.Keep(MakeSectArcSeg(p, r, ox, oy, qx, qy, 0.0, ys), p);
}

void LineSegment(THalves &h, double px, double py, double qx, double qy)
{
    TSeg p;
    if (!Crosses(px, qx)) {
        h.Keep(MakeSectLineSeg(p, px, py, qx, qy), p);
        return;
    }
    double x0 = 0.0, y0 = 0.0;
    if (linexy(px, py, qx, qy, 0.0, 9, x0, y0) != 1) return;
    // Each part goes to its own half, whichever way the line runs.
    h.Keep(MakeSectLineSeg(p, 0.0, y0, px, py), p);
    h.Keep(MakeSectLineSeg(p, 0.0, y0, qx, qy), p);
}

} // namespace

std::string SectDxfLayer(int kind)
{
    switch (kind) {
    case 0: return "T-E";
    case 1: return "T-S";
    case 2: return "T-L";
    default: return {};
    }
}

TDxfSectStatus SectFromPolylines(const std::vector<TDxfPolyline> &polylines, TSegList &left, TSegList &right)
{
    left.clear();
    right.clear();
    if (polylines.empty()) return TDxfSectStatus::NoPolyline;
    THalves h;
    for (const TDxfPolyline &pl : polylines)
        for (std::size_t i = 1; i < pl.size(); ++i) {
            const double px = Snap(pl[i - 1].X), py = Snap(pl[i - 1].Y), b = Snap(pl[i - 1].Bulge);
            const double qx = Snap(pl[i].X), qy = Snap(pl[i].Y);
            if (b != 0.0)
                ArcSegment(h, px, py, qx, qy, b);
            else
                LineSegment(h, px, py, qx, qy);
        }
    TChainRule rule;
    rule.JoinTolerance = AxisTolerance;
    left = ChainHalfFromAxis(h.Left, rule);
    right = ChainHalfFromAxis(h.Right, rule);
    // The grids show an arc by its angles, which only run one way on each half.
    for (TSeg &p : left) OrientArcToSide(p, -1);
    for (TSeg &p : right) OrientArcToSide(p, 1);
    if (left.empty() && right.empty()) return TDxfSectStatus::NoPieces;
    if (left.empty()) return TDxfSectStatus::NoLeft;
    if (right.empty()) return TDxfSectStatus::NoRight;
    return TDxfSectStatus::Taken;
}

std::string DxfSectRefusal(TDxfSectStatus status, const std::string &layer)
{
    switch (status) {
    case TDxfSectStatus::Taken: return {};
    case TDxfSectStatus::NoPolyline: return "도면의 " + layer + " 레이어에 폴리라인이 없습니다.";
    case TDxfSectStatus::NoLeft: return "도면의 " + layer + " 레이어에 좌측 단면이 없어 등록하지 않았습니다.";
    case TDxfSectStatus::NoRight: return "도면의 " + layer + " 레이어에 우측 단면이 없어 등록하지 않았습니다.";
    case TDxfSectStatus::NoPieces: return "도면의 " + layer + " 레이어에서 단면을 찾지 못해 등록하지 않았습니다.";
    }
    return {};
}
