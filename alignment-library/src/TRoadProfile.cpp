// Alinex: vertical alignment (profile) members of TRoad.
//
//   s station (m), z elevation (m), grades in percent; d positive above the profile
#include "TRoad.h"

#include "Alinex.h"
#include "TVShape.h"

#include <cctype>
#include <cmath>
#include <vector>

using namespace Alinex;

namespace {
constexpr double kStaTol = 0.001;
constexpr double kSegTol = 0.0001;
// A foot this close beyond the profile's first or last end still stands on it (rounding of a point
// set out on the end normal itself).
constexpr double kFootTol = 1e-9;

// A stretch of the profile: an element, or the straight across a gap the road left between two
// elements where it dropped one shorter than its station tolerance (a grade line between curves
// that nearly meet), from the end of the one to the start of the next.
struct Piece {
    double Sta1 = 0.0, Sta2 = 0.0;
    TVShape Shape;
};

bool GapAfter(const std::vector<TVSegment *> &segs, size_t i, Piece &gap)
{
    if (i + 1 >= segs.size())
        return false;
    const double a = segs[i]->Sta2, b = segs[i + 1]->Sta1;
    TVShape before, after;
    if (!(a < b && b - a < kStaTol) || !ShapeOf(*segs[i], before) || !ShapeOf(*segs[i + 1], after))
        return false;
    const double za = before.Elev(a);
    gap = Piece{a, b, TVShape{a, za, (after.Elev(b) - za) / (b - a) * 100.0, false, 0.0, 1.0}};
    return std::isfinite(gap.Shape.G1);
}

// The profile's stretches in station order.
std::vector<Piece> Pieces(const std::vector<TVSegment *> &segs)
{
    std::vector<Piece> out;
    out.reserve(2 * segs.size());
    for (size_t i = 0; i < segs.size(); ++i) {
        Piece p{segs[i]->Sta1, segs[i]->Sta2, {}};
        if (ShapeOf(*segs[i], p.Shape))
            out.push_back(p);
        if (GapAfter(segs, i, p))
            out.push_back(p);
    }
    return out;
}
} // namespace

bool TRoad::IsExistSegV(double sta)
{
    for (const TVSegment *v : VSegs)
        if (std::fabs(sta - v->Sta1) < kStaTol)
            return true;
    return false;
}

bool TRoad::AddLineV(double sta1, double z1, double sta2, double z2, double g)
{
    try {
        if (!std::isfinite(sta1) || !std::isfinite(sta2) || std::fabs(sta2 - sta1) < kStaTol || IsExistSegV(sta1))
            return false;
        VSegs.push_back(new TVLine(sta1, z1, sta2, z2, g));
        VN = static_cast<int>(VSegs.size());
        return true;
    } catch (...) {
        return false;
    }
}

bool TRoad::AddCurveV(double sta1, double z1, double sta2, double z2, double g1, double g2)
{
    try {
        if (!std::isfinite(sta1) || !std::isfinite(sta2) || std::fabs(sta2 - sta1) < kStaTol || IsExistSegV(sta1))
            return false;
        VSegs.push_back(new TVCurve(sta1, z1, sta2, z2, g1, g2));
        VN = static_cast<int>(VSegs.size());
        return true;
    } catch (...) {
        return false;
    }
}

// An element that holds the station answers before one that only ends within the tolerance of it:
// a station a hair past a joint belongs to the element after the joint, which has its elevation.
int TRoad::GetSegIndexV(double sta)
{
    int near = -1;
    for (size_t i = 0; i < VSegs.size(); ++i) {
        const TVSegment *v = VSegs[i];
        if (v->Sta1 <= sta && sta <= v->Sta2)
            return static_cast<int>(i);
        if (near < 0 && (std::fabs(sta - v->Sta1) < kSegTol || std::fabs(sta - v->Sta2) < kSegTol))
            near = static_cast<int>(i);
    }
    return near;
}

double TRoad::CalcElev(double sta)
{
    const int i = GetSegIndexV(sta);
    const double z = i < 0 ? ALINEX_NOVALUE : VSegs[static_cast<size_t>(i)]->CalcElev(sta);
    if (z != ALINEX_NOVALUE)
        return z;
    Piece gap;
    for (size_t k = 0; k + 1 < VSegs.size(); ++k)
        if (GapAfter(VSegs, k, gap) && gap.Sta1 < sta && sta < gap.Sta2)
            return gap.Shape.Elev(sta);
    return z;
}

int TRoad::GetVSegType(double sta)
{
    const int i = GetSegIndexV(sta);
    if (i < 0)
        return -1;
    return std::toupper(static_cast<unsigned char>(VSegs[static_cast<size_t>(i)]->Name[0])) == 'L' ? 0 : 1;
}

double TRoad::GetLengthV(double sta)
{
    if (VSegs.empty())
        return 0.0;
    if (sta <= VSegs.front()->Sta1)
        return VSegs.front()->Sta1 - sta;
    if (sta >= VSegs.back()->Sta2)
        return sta - VSegs.back()->Sta2 + TotalLengthV;
    const int b = GetSegIndexV(sta);
    if (b < 0)
        return 0.0;
    double len = 0.0;
    for (int k = 0; k < b; ++k)
        len += VSegs[static_cast<size_t>(k)]->Sta2 - VSegs[static_cast<size_t>(k)]->Sta1;
    return len + (sta - VSegs[static_cast<size_t>(b)]->Sta1);
}

void TRoad::MinMaxV(double &minZ, double &maxZ)
{
    if (VSegs.empty()) {
        minZ = maxZ = 0.0;
    } else {
        minZ = maxZ = VSegs.front()->Z1;
        for (const TVSegment *v : VSegs) {
            minZ = std::fmin(minZ, std::fmin(v->Z1, v->Z2));
            maxZ = std::fmax(maxZ, std::fmax(v->Z1, v->Z2));
        }
    }
    MinElev = minZ;
    MaxElev = maxZ;
}

// The foot of the profile point (sta, z) is the profile's nearest point to it. Within the radius of
// curvature that is the foot on the one stretch beside the point, across the joints of a profile
// whose grade runs on. At a grade break without a curve, a point in the fan between the two end
// normals (above a crest, below a sag) is beside neither stretch and nearest the break itself; one
// where the normals cross (below a crest, above a sag) is beside both and takes the nearer. Past
// the profile's first or last end there is no foot.
bool TRoad::CalcVStation(double sta, double z, double &staOut, double &d)
{
    const std::vector<Piece> pieces = Pieces(VSegs);
    const size_t n = pieces.size();
    if (n == 0)
        return false;
    struct Foot {
        bool asked = false, ok = false;
        double s = 0.0, d = 0.0;
    };
    std::vector<Foot> feet(n);
    const auto footOf = [&](size_t i) -> const Foot & {
        Foot &f = feet[i];
        if (!f.asked) {
            f.asked = true;
            f.ok = FootOnShape(pieces[i].Shape, sta, z, f.s, f.d);
        }
        return f;
    };
    bool found = false;
    double bestFoot = 0.0, bestD = 0.0;
    const auto take = [&](double foot, double dd) {
        if (std::isfinite(dd) && (!found || std::fabs(dd) < std::fabs(bestD))) {
            found = true;
            bestFoot = foot;
            bestD = dd;
        }
    };
    const auto joined = [&](size_t i) { return i + 1 < n && std::fabs(pieces[i + 1].Sta1 - pieces[i].Sta2) < kStaTol; };
    // The fan of the joint after stretch i: past its end and before the next one's start.
    const auto fan = [&](size_t i) {
        const Foot &a = footOf(i), &b = footOf(i + 1);
        if (!a.ok || !b.ok || !(a.s > pieces[i].Sta2) || !(b.s < pieces[i + 1].Sta1))
            return;
        take(pieces[i].Sta2, SignedDistance(pieces[i].Shape, pieces[i].Sta2, sta, z));
        take(pieces[i + 1].Sta1, SignedDistance(pieces[i + 1].Shape, pieces[i + 1].Sta1, sta, z));
    };
    const auto consider = [&](size_t i) {
        const Piece &p = pieces[i];
        // No point of a stretch lies nearer than its stations.
        const double apart = std::fmax(0.0, std::fmax(p.Sta1 - sta, sta - p.Sta2));
        if (found && apart > std::fabs(bestD))
            return;
        const Foot &f = footOf(i);
        if (!f.ok)
            return;
        const bool past = f.s > p.Sta2, before = f.s < p.Sta1;
        if (!past && !before)
            take(f.s, f.d);
        else if (past ? joined(i) : i > 0 && joined(i - 1))
            fan(past ? i : i - 1);
        else if (std::fabs(f.s - (past ? p.Sta2 : p.Sta1)) <= kFootTol) // an end of the profile
            take(past ? p.Sta2 : p.Sta1, f.d);
    };
    // The stretch of the station first: its foot bounds the search of the others.
    size_t own = n;
    for (size_t i = 0; i < n && own == n; ++i)
        if (pieces[i].Sta1 <= sta && sta <= pieces[i].Sta2)
            own = i;
    if (own < n)
        consider(own);
    for (size_t i = 0; i < n; ++i)
        if (i != own)
            consider(i);
    if (!found)
        return false;
    d = bestD;
    staOut = CalcStaByOffset(sta, bestFoot - sta);
    return staOut != ALINEX_NOVALUE;
}

// The point is set out on the normal of the stretch holding sta (the earlier one at a joint), and
// its height is taken above the profile where it lands, which may be the next stretch.
bool TRoad::CalcHSta(double sta, double dist, double &staOut, double &dz)
{
    for (const Piece &p : Pieces(VSegs)) {
        if (!(p.Sta1 <= sta && sta <= p.Sta2))
            continue;
        double sP = 0.0, zP = 0.0;
        NormalPoint(p.Shape, sta, dist, sP, zP);
        const double zs = CalcElev(sP);
        if (zs == ALINEX_NOVALUE || !std::isfinite(zP))
            continue;
        dz = zP - zs;
        staOut = CalcStaByOffset(sta, sP - sta);
        return staOut != ALINEX_NOVALUE;
    }
    return false;
}
