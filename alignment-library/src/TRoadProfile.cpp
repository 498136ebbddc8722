// Alinex: vertical alignment (profile) members of TRoad.
//
//   s station (m), z elevation (m), grades in percent; d positive above the profile
#include "TRoad.h"

#include "Alinex.h"

#include <cctype>
#include <cmath>

namespace {
constexpr double kStaTol = 0.001;
constexpr double kSegTol = 0.0001;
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

int TRoad::GetSegIndexV(double sta)
{
    for (size_t i = 0; i < VSegs.size(); ++i) {
        const TVSegment *v = VSegs[i];
        if (std::fabs(sta - v->Sta1) < kSegTol || std::fabs(sta - v->Sta2) < kSegTol ||
            (v->Sta1 <= sta && sta <= v->Sta2))
            return static_cast<int>(i);
    }
    return -1;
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

bool TRoad::CalcVStation(double sta, double z, double &staOut, double &d)
{
    if (VSegs.empty())
        return false;
    for (TVSegment *v : VSegs) {
        double so = 0.0, dd = 0.0;
        if (!v->CalcVSta(sta, z, so, dd))
            continue;
        d = dd;
        staOut = CalcStaByOffset(sta, so - sta);
        return staOut != ALINEX_NOVALUE;
    }
    return false;
}

bool TRoad::CalcHSta(double sta, double dist, double &staOut, double &dz)
{
    for (TVSegment *v : VSegs) {
        if (!(v->Sta1 <= sta && sta <= v->Sta2))
            continue;
        double so = 0.0, h = 0.0;
        if (!v->CalcHSta(sta, dist, so, h))
            continue;
        dz = h;
        staOut = CalcStaByOffset(sta, so - sta);
        return staOut != ALINEX_NOVALUE;
    }
    return false;
}
