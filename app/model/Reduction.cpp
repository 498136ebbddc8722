// Point reduction: world point -> station, offset, section coordinates, break distance.
#include "Reduction.h"

#include "Geomex.h"
#include "MeasTarget.h"
#include "ModelCommon.h"
#include "ModelGlobals.h"
#include "SRoad.h"
#include "TRoad.h"

#include <algorithm>
#include <cmath>
#include <vector>

TReduceMode ProgramReduceMode(double centreN, double centreE)
{
    return TReduceMode{IsSlope != 0, IsShaft != 0, centreN, centreE};
}

namespace {
// CalcPieDist on an outline chain built already; `at` gets the nearest outline point.
int PieDistOnChain(const TSRoad &chain, double x, double y, TChainNearest &at, double &dist, double &footX,
                   double &footY, double &pos)
{
    double station = NoValue;
    if (chain.Nearest(x, y, at)) {
        station = at.Sta;
        double dir;
        chain.Pieces[at.Index]->PointAtSta(station, footX, footY, dir);
    }
    dist = station == NoValue ? NoValue : at.Offset;
    // Count position and piece from the outer end of the left half.
    pos = chain.TotalLength - station;
    return chain.Count - 1 - at.Index;
}
} // namespace

int CalcPieDist(const TSegList &left, const TSegList &right, double x, double y, double &dist, double &footX,
                double &footY, double &pos)
{
    try {
        if (left.empty() && right.empty())
            return -2;
        TSRoad chain;
        BuildOutlineChain(chain, left, right);
        TChainNearest at;
        return PieDistOnChain(chain, x, y, at, dist, footX, footY, pos);
    } catch (...) {
        ModelShowMessage("CalcPieDist");
        return -2;
    }
}

namespace {
// Where a point stands round its foot point, increasing as the outline passes it (positions count
// clockwise round the section): the angle from the foot point's direction away from the section
// origin (toward it for a point inside), clockwise outside and counter-clockwise inside.
double TurnRoundFoot(const TTunPnt &p)
{
    const double side = p.rdoff < 0.0 ? -1.0 : 1.0;
    const double dx = p.sect_x - p.onx, dy = p.sect_y - p.ony;
    double ux = side * p.onx, uy = side * p.ony;
    if (ux == 0.0 && uy == 0.0)
        uy = side;
    const double turn = -side * std::atan2(ux * dy - uy * dx, ux * dx + uy * dy);
    return std::isfinite(turn) ? turn : 0.0;
}
} // namespace

bool OutlineOrderLess(const TTunPnt &a, const TTunPnt &b)
{
    if (a.pie_dist != b.pie_dist)
        return a.pie_dist < b.pie_dist;
    return TurnRoundFoot(a) < TurnRoundFoot(b);
}

int CalcSectXY(double &x, double &y, double pos, double dist, const TSegList &left, const TSegList &right)
{
    x = y = 0.0;
    try {
        if (left.empty() && right.empty())
            return -1;
        TSRoad chain;
        BuildOutlineChain(chain, left, right);
        double fx, fy, dir;
        const int i = chain.PointAtStaOffsetChk(chain.TotalLength - pos, dist, fx, fy, x, y, dir);
        if (i < 0)
            return -1;
        return chain.Count - 1 - i;
    } catch (...) {
        ModelShowMessage("CalcSectXY");
        return -1;
    }
}

namespace {
// The surface point a prism of radius r centred at (cx, cy) touches: r further out on the line from
// the centre's nearest outline point through the centre (toward the outline from a centre inside
// it), so that its break is the centre's signed distance plus r. Beside a corner that line is not
// the normal of either piece. False when no piece accepts the centre.
bool TouchedSurface(const TSRoad &chain, double cx, double cy, double r, double &sx, double &sy, double &brk)
{
    TChainNearest at;
    if (!chain.Nearest(cx, cy, at))
        return false;
    double ux, uy;
    chain.RightwardAt(at, cx, cy, ux, uy);
    sx = cx + r * ux;
    sy = cy + r * uy;
    brk = at.Offset + r;
    return true;
}

// Prism centres that put their surface point at (sx, sy): one a radius back along each outline
// piece's normal through it and both ways along the line from each joint through it, each with the
// break it would give. Those the centre's own nearest outline point does not confirm are sorted
// out by the caller.
struct TCentreCandidate {
    double X, Y, Break;
};
std::vector<TCentreCandidate> CentreCandidates(const TSRoad &chain, double sx, double sy, double r)
{
    std::vector<TCentreCandidate> out;
    for (int i = 0; i < chain.Count; ++i) {
        TChainNearest on;
        on.Index = i;
        on.Sta = chain.Pieces[i]->StaOffset(sx, sy, on.Offset);
        if (on.Sta == NoValue)
            continue;
        double ux, uy;
        chain.RightwardAt(on, sx, sy, ux, uy);
        out.push_back({sx - r * ux, sy - r * uy, on.Offset});
    }
    for (int k = 0; k < chain.JointCount(); ++k) {
        double jx, jy, dirA, dirB;
        chain.JointAt(k, jx, jy, dirA, dirB);
        const double d = std::hypot(sx - jx, sy - jy);
        if (!(d > 0.0))
            continue;
        const double wx = (sx - jx) / d, wy = (sy - jy) / d;
        out.push_back({sx - r * wx, sy - r * wy, d});  // a centre outside, or inside across the joint
        out.push_back({sx + r * wx, sy + r * wy, -d}); // a centre inside, deeper than the radius
    }
    return out;
}
} // namespace

bool PrismCentreOfSectionPoint(const TSegList &left, const TSegList &right, double x, double y, double prismRadius,
                               double &cx, double &cy, double storedBreak)
{
    cx = x;
    cy = y;
    if (!(prismRadius > 0.0))
        return true;
    try {
        if (left.empty() && right.empty())
            return false;
        TSRoad chain;
        BuildOutlineChain(chain, left, right);
        TChainNearest at;
        if (!chain.Nearest(x, y, at))
            return false;
        // A centre gives this point back when its own nearest outline point puts its surface here.
        constexpr double Same = 1e-6; // m: far above the rounding of one placement
        const auto givesBack = [&](double px, double py, double &brk) {
            double sx = 0.0, sy = 0.0;
            return TouchedSurface(chain, px, py, prismRadius, sx, sy, brk) && std::hypot(sx - x, sy - y) < Same;
        };
        // Mostly the centre lies a radius back along the line from the point's own nearest outline
        // point.
        double ux, uy;
        chain.RightwardAt(at, x, y, ux, uy);
        cx = x - prismRadius * ux;
        cy = y - prismRadius * uy;
        // Where two centres share the point, the break it carries tells which (beside a corner of a
        // slight turn their breaks lie a hair apart).
        const double wanted = storedBreak == NoValue ? at.Offset : storedBreak;
        constexpr double SameBreak = 1e-12; // m
        double brk = 0.0;
        if (givesBack(cx, cy, brk) && std::fabs(brk - wanted) <= SameBreak)
            return true;
        // Otherwise the centre whose break is nearest among those that give the point back. Few
        // outline points lie near enough to have a say; the rest need not be tried.
        std::vector<TCentreCandidate> all = CentreCandidates(chain, x, y, prismRadius);
        const std::size_t tried = std::min<std::size_t>(all.size(), 16);
        std::partial_sort(all.begin(), all.begin() + static_cast<std::ptrdiff_t>(tried), all.end(),
                          [&](const TCentreCandidate &a, const TCentreCandidate &b) {
                              return std::fabs(a.Break - wanted) < std::fabs(b.Break - wanted);
                          });
        for (std::size_t i = 0; i < tried; ++i)
            if (givesBack(all[i].X, all[i].Y, brk)) {
                cx = all[i].X;
                cy = all[i].Y;
                return true;
            }
        // No centre gives this point back (a point moved by hand, a radius it was not measured with):
        // the one along the line from its own nearest point.
        return true;
    } catch (...) {
        ModelShowMessage("PrismCentreOfSectionPoint");
        return false;
    }
}

namespace {
// First crossing of the vertical test line with a half of the bottom line; sense is the turn of
// that half's arcs (left counter-clockwise, right clockwise).
bool BottomHit(const TSegList &list, int sense, double x, double &hitY)
{
    const double x1 = x, y1 = -100.0, x2 = x, y2 = 100.0;
    for (const TSeg &s : list) {
        if (s.Kind == 0) {
            double xs[2], ys[2];
            if (InterLineArc(x1, y1, x2, y2, s.CX, s.CY, s.SX, s.SY, s.EX, s.EY, sense, xs, ys) > 0) {
                hitY = ys[0];
                return true;
            }
        } else if (IntersectLine(s.SX, s.SY, s.EX, s.EY, x1, y1, x2, y2)) {
            double cx, cy;
            if (LineCross(s.SX, s.SY, s.EX, s.EY, x1, y1, x2, y2, cx, cy)) {
                hitY = cy;
                return true;
            }
        }
    }
    return false;
}
} // namespace

double CalcBTElev(const TSegList &left, const TSegList &right, double x, double y)
{
    try {
        if (left.empty() && right.empty())
            return NoBottomLine;
        double hitY = 0.0;
        if (!BottomHit(left, 1, x, hitY) && !BottomHit(right, -1, x, hitY))
            return NoBottomLine;
        return y - hitY;
    } catch (...) {
        // A failure must not read as a height on the bottom line.
        ModelShowMessage("CalcBTElev");
        return NoBottomLine;
    }
}

namespace {
// Steps shared by both reductions from the outline on: break distance, prism correction, results.
int ReduceOnOutline(TTunPnt *p, const TSegList &outL, const TSegList &outR, double sx, double sy)
{
    if (outL.empty() && outR.empty()) {
        p->err_no = 3;
        return -1;
    }
    TSRoad chain;
    BuildOutlineChain(chain, outL, outR);
    TChainNearest at;
    double dist = 0.0, footX = 0.0, footY = 0.0, pos = 0.0;
    const int index = PieDistOnChain(chain, sx, sy, at, dist, footX, footY, pos);
    if (dist == NoValue || index < 0) {
        p->err_no = 4;
        return -1;
    }
    if (p->PR > 0.0) {
        // The measured point is the prism centre; the surface lies a prism radius further out, on
        // the line from its nearest outline point through it.
        double ux, uy;
        chain.RightwardAt(at, sx, sy, ux, uy);
        sx += p->PR * ux;
        sy += p->PR * uy;
        dist += p->PR;
    }
    p->pie = index;
    p->pie_dist = pos;
    p->onx = footX;
    p->ony = footY;
    p->rdoff = dist;
    p->sect_x = sx;
    p->sect_y = sy;
    return 1;
}
} // namespace

namespace {
int ReduceAlongAlignment(TTunPnt *p, bool useNominalSta, bool secondSide, const TSegList &outL, const TSegList &outR,
                         const TSegList &btL, const TSegList &btR, bool slope)
{
    try {
        if (!Road) {
            p->err_no = 1;
            return -1;
        }
        p->err_no = 0;
        if (Road->N <= 0) {
            p->err_no = 1;
            return -1;
        }
        double offset = 0.0;
        int idx = -1;
        double sta = Road->CalcStation(p->e, p->n, offset, idx);
        if (sta == NoValue || offset == NoValue) {
            p->err_no = 1;
            return -1;
        }
        p->rtoff = offset;
        if (Road->VN <= 0) {
            p->err_no = 2;
            return -1;
        }
        const double elev = Road->CalcElev(sta);
        if (elev == NoValue) {
            p->err_no = 2;
            return -1;
        }
        p->elev = elev;
        double hOff = 0.0, vOff = 0.0;
        if (OffTable.Count > 0 &&
            !TargetOffsets(useNominalSta ? p->TargetSta : sta, p->TargetSta, secondSide, hOff, vOff))
            hOff = vOff = 0.0;
        p->eoff = vOff;
        p->coff = hOff;
        const double sx = p->rtoff - hOff;
        double sy;
        if (slope) {
            double staV = 0.0, d = 0.0;
            if (!Road->CalcVStation(sta, p->z - vOff, staV, d)) {
                p->err_no = 2;
                return -1;
            }
            sy = d;
            sta = staV;
        } else {
            sy = p->z - elev - vOff;
        }
        p->sta = sta;
        p->diff_sta = Road->GetLength(sta) - Road->GetLength(p->TargetSta);
        p->sect_x = sx;
        p->sect_y = sy;
        if (ReduceOnOutline(p, outL, outR, sx, sy) < 0)
            return -1;
        p->bt_elev = CalcBTElev(btL, btR, p->sect_x, p->sect_y);
        return 1;
    } catch (...) {
        ModelShowMessage("ProcessAPoint");
        return -1;
    }
}

int ReduceAboutShaftCentre(TTunPnt *p, const TSegList &outL, const TSegList &outR, const TReduceMode &mode)
{
    try {
        p->err_no = 0;
        if (SelTable.Count <= 0) {
            p->err_no = 1;
            return -1;
        }
        const double d = getDist(mode.CentreE, mode.CentreN, p->e, p->n);
        const double a = getAZM(mode.CentreE, mode.CentreN, p->e, p->n);
        const double sx = d * std::sin(a), sy = d * std::cos(a);
        p->rtoff = d;
        p->elev = p->eoff = p->coff = 0.0;
        p->sta = p->z;
        p->diff_sta = p->z - p->TargetSta;
        p->sect_x = sx;
        p->sect_y = sy;
        if (ReduceOnOutline(p, outL, outR, sx, sy) < 0)
            return -1;
        p->bt_elev = NoBottomLine;
        return 1;
    } catch (...) {
        ModelShowMessage("ProcessAPointOrtho");
        return -1;
    }
}
} // namespace

int ProcessAPoint(TTunPnt *p, bool useNominalSta, bool secondSection, const TReduceMode &mode)
{
    if (!p)
        return -1;
    if (mode.Shaft)
        return ProcessAPointOrtho(p, secondSection, mode);
    return ReducePointAgainst(p, useNominalSta, secondSection,
                              secondSection ? TDesignListsRef{SegL2nd, SegR2nd, SegL_BT2nd, SegR_BT2nd}
                                            : TDesignListsRef{SegL, SegR, SegL_BT, SegR_BT},
                              mode);
}

int ProcessAPointOrtho(TTunPnt *p, bool secondSection, const TReduceMode &mode)
{
    (void)secondSection;
    if (!p)
        return -1;
    return ReduceAboutShaftCentre(p, SegL, SegR, mode);
}

int ReducePointAgainst(TTunPnt *p, bool useNominalSta, bool secondSide, const TDesignListsRef &design,
                       const TReduceMode &mode)
{
    if (!p)
        return -1;
    if (mode.Shaft)
        return ReduceAboutShaftCentre(p, design.OutL, design.OutR, mode);
    return ReduceAlongAlignment(p, useNominalSta, secondSide, design.OutL, design.OutR, design.BtL, design.BtR, mode.Slope);
}

int CalcSectNEZOff(double &E, double &N, double sta, double hOff, double vOff, double x, double y, double &Z,
                   const TReduceMode &mode)
{
    if (mode.Shaft) {
        E = mode.CentreE + x;
        N = mode.CentreN + y;
        Z = sta;
        return 1;
    }
    if (!Road)
        return 0;
    if (mode.Slope) {
        double staH = 0.0, dz = 0.0;
        if (!Road->CalcHSta(sta, y, staH, dz))
            return 0;
        sta = staH;
        y = dz;
    }
    double E0, N0, e, n;
    int idx;
    if (Road->SetOut(sta, x + hOff, E0, N0, e, n, idx) != 1)
        return 0;
    const double elev = Road->CalcElev(sta);
    if (elev == NoValue)
        return 0;
    E = e;
    N = n;
    Z = elev + y + vOff;
    return 1;
}

int CalcSectNEZ(double &E, double &N, double sta, double x, double y, double &Z, const TReduceMode &mode,
                bool secondSide)
{
    return CalcSectNEZ(E, N, sta, x, y, Z, mode, TTargetSide{sta, secondSide});
}

int CalcSectNEZ(double &E, double &N, double sta, double x, double y, double &Z, const TReduceMode &mode,
                const TTargetSide &target)
{
    if (mode.Shaft)
        return CalcSectNEZOff(E, N, sta, 0.0, 0.0, x, y, Z, mode);
    if (!Road)
        return 0;
    double s = sta, yy = y;
    if (mode.Slope) {
        double staH = 0.0, dz = 0.0;
        if (!Road->CalcHSta(sta, y, staH, dz))
            return 0;
        s = staH;
        yy = dz;
    }
    double hOff = 0.0, vOff = 0.0;
    if (!TargetOffsets(s, target.Sta, target.Second, hOff, vOff))
        hOff = vOff = 0.0;
    TReduceMode flat = mode;
    flat.Slope = false; // the slope step is done: the offsets belong to the reached station
    return CalcSectNEZOff(E, N, s, hOff, vOff, x, yy, Z, flat);
}
