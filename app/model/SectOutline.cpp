// Outline sampling and outlines in world coordinates.
#include "SectOutline.h"

#include "Geomex.h"
#include "ModelCommon.h"
#include "ModelGlobals.h"
#include "SRoad.h"
#include "SectSelect.h"
#include "TRoad.h"

namespace {
// Left half counter-clockwise, right half clockwise, each from the crown outwards.
void BuildHalf(TSRoad &chain, const TSegList &pieces, bool left)
{
    for (const TSeg &s : pieces) {
        if (s.Kind == 1)
            chain.AddLine(s.SX, s.SY, s.EX, s.EY, -1);
        else
            chain.AddArc(s.SX, s.SY, s.EX, s.EY, left ? -s.Radius : s.Radius, s.CX, s.CY, -1);
    }
    chain.CalcStations();
}

// Walks a half in n steps; visit(index, position, x, y) for every point found. strictEnd: the
// last step snaps to the end only when it passes it (no tolerance).
template <class Visit> void WalkHalf(const TSRoad &chain, int n, bool strictEnd, Visit visit)
{
    if (chain.Count == 0 || n < 1)
        return;
    const double step = chain.TotalLength / n;
    double p = 0.0;
    bool lastPos = false;
    for (;;) {
        // A position at a piece join may fall a rounding error outside both pieces: try beside it.
        for (double d : {0.0, -0.001, 0.001, -0.002, 0.002}) {
            double fx, fy, x, y;
            const int i = chain.PointAtStaOffset(p + d, 0.0, fx, fy, x, y);
            if (i >= 0) {
                visit(i, p + d, x, y);
                break;
            }
        }
        if (lastPos)
            break;
        p += step;
        if (strictEnd ? p > chain.TotalLength : p + 0.00001 > chain.TotalLength) {
            p = chain.TotalLength;
            lastPos = true;
        }
    }
}
} // namespace

int SampleSectOutline(int sectIndex, int layer, int n, std::vector<tag3d0> &left, std::vector<tag3d0> &right,
                      bool bottom)
{
    TSegList l, r;
    GetSectSegList(sectIndex, layer, bottom ? 2 : 0, l, r);
    if (l.size() + r.size() < 1)
        return -1;
    TSRoad cl, cr;
    BuildHalf(cl, l, true);
    BuildHalf(cr, r, false);
    WalkHalf(cl, n, false, [&](int, double pos, double x, double y) { left.push_back({x, y, pos}); });
    WalkHalf(cr, n, false, [&](int, double pos, double x, double y) { right.push_back({x, y, pos}); });
    return 1;
}

int GetSectOutlineNEZ(const std::string &name, int layer, double sta, double hOff, double vOff, int n,
                      std::vector<TTunPnt> &left, std::vector<TTunPnt> &right, bool bottom, const TReduceMode &mode)
{
    const int index = FindSectIndex(name, false);
    if (index < 0)
        return -1;
    TSegList l, r;
    GetSectSegList(index, layer, bottom ? 2 : 0, l, r);
    if (l.size() + r.size() < 1)
        return -1;
    TSRoad cl, cr;
    BuildHalf(cl, l, true);
    BuildHalf(cr, r, false);
    const std::size_t firstL = left.size(), firstR = right.size();
    auto collect = [](std::vector<TTunPnt> &out) {
        return [&out](int i, double pos, double x, double y) {
            TTunPnt p;
            p.pie = i;
            p.pie_dist = pos;
            p.sect_x = x;
            p.sect_y = y;
            out.push_back(p);
        };
    };
    WalkHalf(cl, n, true, collect(left));
    WalkHalf(cr, n, true, collect(right));

    // Until a position is computed, a point has none: left at 0, it would stand at the world's
    // origin, kilometres from the tunnel.
    auto unplaced = [](std::vector<TTunPnt> &out, std::size_t first) {
        for (std::size_t i = first; i < out.size(); ++i)
            out[i].e = out[i].n = out[i].z = NoValue;
    };
    unplaced(left, firstL);
    unplaced(right, firstR);
    double elev = 0.0;
    if (!mode.Shaft) {
        if (!Road || Road->GetSegIndex(sta) < 0)
            return 1; // off the alignment: section coordinates only
        elev = Road->VN > 0 ? Road->CalcElev(sta) : 0.0;
    }
    auto place = [&](TTunPnt &p) {
        p.TargetSta = p.sta = sta;
        p.Which = layer;
        double E, N, Z;
        if (mode.Shaft) {
            p.elev = p.eoff = p.coff = 0.0;
            p.rtoff = getDist(0.0, 0.0, p.sect_x, p.sect_y);
            if (CalcSectNEZOff(E, N, sta, 0.0, 0.0, p.sect_x, p.sect_y, Z, mode))
                p.e = E, p.n = N, p.z = Z;
        } else {
            p.elev = elev;
            p.eoff = vOff;
            p.coff = hOff;
            p.rtoff = hOff + p.sect_x;
            if (CalcSectNEZOff(E, N, sta, hOff, vOff, p.sect_x, p.sect_y, Z, mode))
                p.e = E, p.n = N, p.z = Z;
        }
    };
    for (std::size_t i = firstL; i < left.size(); ++i)
        place(left[i]);
    for (std::size_t i = firstR; i < right.size(); ++i)
        place(right[i]);
    return 1;
}

bool HasWorldPosition(const TTunPnt &p) { return p.e != NoValue && p.n != NoValue && p.z != NoValue; }
