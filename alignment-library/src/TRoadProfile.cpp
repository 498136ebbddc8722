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
    if (i < 0)
        return ALINEX_NOVALUE;
    return VSegs[static_cast<size_t>(i)]->CalcElev(sta);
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
// curvature that is the foot on the one element beside the point, across the joints of a profile
// whose grade runs on. At a grade break without a curve, a point in the fan between the two end
// normals (above a crest, below a sag) is beside neither element and nearest the break itself; one
// where the elements' normals cross (below a crest, above a sag) is beside both and takes the
// nearer. Past the profile's first or last end there is no foot.
bool TRoad::CalcVStation(double sta, double z, double &staOut, double &d)
{
    if (VSegs.empty())
        return false;
    const size_t n = VSegs.size();
    struct Foot {
        bool asked = false, ok = false;
        double s = 0.0, d = 0.0;
    };
    std::vector<Foot> feet(n);
    std::vector<TVShape> shapes(n);
    const auto footOf = [&](size_t i) -> const Foot & {
        Foot &f = feet[i];
        if (!f.asked) {
            f.asked = true;
            f.ok = ShapeOf(*VSegs[i], shapes[i]) && FootOnShape(shapes[i], sta, z, f.s, f.d);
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
    const auto joined = [&](size_t i) { return i + 1 < n && std::fabs(VSegs[i + 1]->Sta1 - VSegs[i]->Sta2) < kStaTol; };
    // The fan of the joint after element i: past its end and before the next element's start.
    const auto fan = [&](size_t i) {
        const Foot &a = footOf(i), &b = footOf(i + 1);
        if (!a.ok || !b.ok || !(a.s > VSegs[i]->Sta2) || !(b.s < VSegs[i + 1]->Sta1))
            return;
        take(VSegs[i]->Sta2, SignedDistance(shapes[i], VSegs[i]->Sta2, sta, z));
        take(VSegs[i + 1]->Sta1, SignedDistance(shapes[i + 1], VSegs[i + 1]->Sta1, sta, z));
    };
    const auto consider = [&](size_t i) {
        const TVSegment *v = VSegs[i];
        // No point of an element lies nearer than its stations.
        const double apart = std::fmax(0.0, std::fmax(v->Sta1 - sta, sta - v->Sta2));
        if (found && apart > std::fabs(bestD))
            return;
        const Foot &f = footOf(i);
        if (!f.ok)
            return;
        const bool past = f.s > v->Sta2, before = f.s < v->Sta1;
        if (!past && !before)
            take(f.s, f.d);
        else if (past ? joined(i) : i > 0 && joined(i - 1))
            fan(past ? i : i - 1);
        else if (std::fabs(f.s - (past ? v->Sta2 : v->Sta1)) <= kFootTol) // an end of the profile
            take(past ? v->Sta2 : v->Sta1, f.d);
    };
    // The element of the station first: its foot bounds the search of the others.
    const int own = GetSegIndexV(sta);
    if (own >= 0)
        consider(static_cast<size_t>(own));
    for (size_t i = 0; i < n; ++i)
        if (static_cast<int>(i) != own)
            consider(i);
    if (!found)
        return false;
    d = bestD;
    staOut = CalcStaByOffset(sta, bestFoot - sta);
    return staOut != ALINEX_NOVALUE;
}

// The point is set out on the normal of the element holding sta (the earlier one at a joint), and
// its height is taken above the profile where it lands, which may be the next element.
bool TRoad::CalcHSta(double sta, double dist, double &staOut, double &dz)
{
    for (TVSegment *v : VSegs) {
        TVShape shape;
        if (!(v->Sta1 <= sta && sta <= v->Sta2) || !ShapeOf(*v, shape))
            continue;
        double sP = 0.0, zP = 0.0;
        NormalPoint(shape, sta, dist, sP, zP);
        const double zs = CalcElev(sP);
        if (zs == ALINEX_NOVALUE || !std::isfinite(zP))
            continue;
        dz = zP - zs;
        staOut = CalcStaByOffset(sta, sP - sta);
        return staOut != ALINEX_NOVALUE;
    }
    return false;
}
