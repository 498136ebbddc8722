// Alinex: cross slope beside the axis.
//
//   offset negative left of the axis (XSlopeL), zero or positive right (XSlopeR)
//   heights relative to the axis (m); slopes in percent; sections interpolated linearly by station
#include "Alinex.h"
#include "TRoad.h"

#include <cmath>

namespace {
// Sections closer than this are one (station units).
constexpr double kSectionTol = 0.00001;
// A station this close to a section uses that section alone.
constexpr double kAtSection = 0.001;
// A distance this close to a part end is the end itself.
constexpr double kPartEnd = 0.001;
// Offsets this small are on the axis (2^-23).
constexpr double kOnAxis = 1.1920928955078125e-07;

// Linear search for the first section within kSectionTol of sta, or null. AddXSlope uses it to
// refuse a second section at one station, AddXSlopeDist to find the section to fill; the list
// keeps ownership.
CXSlopeSeg *FindSection(std::vector<CXSlopeSeg *> &list, double sta)
{
    for (CXSlopeSeg *s : list)
        if (std::fabs(s->Sta - sta) < kSectionTol)
            return s;
    return nullptr;
}

// The part of a section holding distance x (the last part beyond the outer edge).
struct Part {
    // Inner end (xs, zs) and outer end (xe, ze), as distance from the axis and height relative to
    // it.
    double xs, zs, xe, ze;
};

// Walks outward from the axis, summing widths and heights. Widths 3 and 2 with slopes -2 and -4
// and no DZ give, for x = 4, the part from (3, -0.06) to (5, -0.14). False only for a section
// without parts.
bool PartAt(const CXSlopeSeg &s, double x, Part &p)
{
    if (s.Count < 1)
        return false;
    double xs = 0.0, zs = 0.0;
    for (int k = 0; k < s.Count; ++k) {
        const double xe = xs + s.Width[k];
        const double ze = zs + s.Width[k] * s.Slope[k] / 100.0 + s.DZ[k];
        // Stored before the test, so a distance beyond the outer edge leaves the last part in p. A
        // distance exactly on a joint moves on to the next part, if there is one.
        p = {xs, zs, xe, ze};
        if (x < xe)
            break;
        xs = xe;
        zs = ze;
    }
    return true;
}
} // namespace

double TRoad::CalcElev(double sta, double offset)
{
    const double z = CalcElev(sta);
    if (z == ALINEX_NOVALUE)
        return ALINEX_NOVALUE;
    // With no sections on either side the road counts as level across. Once one side has a
    // section, an offset on a side without any yields no value instead.
    if (std::fabs(offset) <= kOnAxis || XSlopeLN + XSlopeRN < 1)
        return z;
    const double c = CalcXSlopeElev(sta, offset);
    return c == ALINEX_NOVALUE ? ALINEX_NOVALUE : z + c;
}

// Sections are appended in call order and not sorted here, while GetXSlopeIdx looks between
// neighbours in the list, so stations have to be added in ascending order.
bool TRoad::AddXSlope(double sta, int n, bool left)
{
    try {
        if (!std::isfinite(sta))
            return false;
        std::vector<CXSlopeSeg *> &list = left ? XSlopeL : XSlopeR;
        if (FindSection(list, sta) != nullptr)
            return false;
        CXSlopeSeg *s = new CXSlopeSeg();
        try {
            s->Sta = sta;
            s->SetCount(n);
            // Last step that can throw: on failure the list does not hold s, so the handler can
            // delete it.
            list.push_back(s);
        } catch (...) {
            delete s;
            return false;
        }
        XSlopeLN = static_cast<int>(XSlopeL.size());
        XSlopeRN = static_cast<int>(XSlopeR.size());
        return true;
    } catch (...) {
        return false;
    }
}

// Needs the section from AddXSlope first; k counts parts from 0 and must lie below the count given
// there.
bool TRoad::AddXSlopeDist(double sta, double dz, double slope, double width, int k, bool left)
{
    CXSlopeSeg *s = FindSection(left ? XSlopeL : XSlopeR, sta);
    if (s == nullptr || k < 0 || k >= s->Count)
        return false;
    s->Width[k] = width;
    s->DZ[k] = dz;
    s->Slope[k] = slope;
    return true;
}

// i1 alone means the station is at a section, i1 and i2 that it lies between two, false that it is
// outside them. With sections at 0 and 20, station 20.0005 gives 1 and -1, station 5 gives 0 and
// 1.
bool TRoad::GetXSlopeIdx(double sta, int &i1, int &i2, bool left)
{
    const std::vector<CXSlopeSeg *> &list = left ? XSlopeL : XSlopeR;
    i1 = i2 = -1;
    const int n = static_cast<int>(list.size());
    if (n == 1) {
        if (std::fabs(sta - list[0]->Sta) < kAtSection)
            i1 = 0;
    } else {
        for (int j = 0; j + 1 < n; ++j) {
            const double a = list[static_cast<size_t>(j)]->Sta, b = list[static_cast<size_t>(j) + 1]->Sta;
            if (j == 0 && std::fabs(sta - a) < kAtSection) {
                i1 = 0;
                break;
            }
            if (std::fabs(sta - b) < kAtSection) {
                i1 = j + 1;
                break;
            }
            if (a < sta && sta < b) {
                i1 = j;
                i2 = j + 1;
                break;
            }
        }
    }
    return i1 >= 0;
}

double TRoad::CalcXSlopeElev(double sta, double offset)
{
    const bool left = offset < 0.0;
    const double x = std::fabs(offset);
    int i1, i2;
    if (!GetXSlopeIdx(sta, i1, i2, left))
        return ALINEX_NOVALUE;
    const std::vector<CXSlopeSeg *> &list = left ? XSlopeL : XSlopeR;
    CXSlopeSeg *a = list[static_cast<size_t>(i1)];
    if (i2 < 0) {
        const double w = a->GetWidth(-1);
        if (w == ALINEX_NOVALUE || x > w + XSlopeMargin)
            return ALINEX_NOVALUE;
        return a->CalcHeight(x);
    }
    CXSlopeSeg *b = list[static_cast<size_t>(i2)];
    // Each section picks its part by the same x, so the two may differ in index.
    Part pa, pb;
    // A section without parts gives nothing to interpolate from.
    if (!PartAt(*a, x, pa) || !PartAt(*b, x, pb))
        return ALINEX_NOVALUE;
    // Both ends of the part are interpolated before the height: at station 105 between sections at
    // 100 and 120, f is 0.25, and outer ends 3 and 4 give xe = 3.25.
    const double f = (sta - a->Sta) / (b->Sta - a->Sta);
    const double xs = pa.xs + (pb.xs - pa.xs) * f;
    const double zs = pa.zs + (pb.zs - pa.zs) * f;
    const double xe = pa.xe + (pb.xe - pa.xe) * f;
    const double ze = pa.ze + (pb.ze - pa.ze) * f;
    if (x > xe + XSlopeMargin)
        return ALINEX_NOVALUE;
    if (std::fabs(x - xs) < kPartEnd)
        return zs;
    if (std::fabs(x - xe) < kPartEnd)
        return ze;
    return zs + (ze - zs) * (x - xs) / (xe - xs);
}

double TRoad::CalcXSlopeDist(double sta, bool left, int k)
{
    int i1, i2;
    if (!GetXSlopeIdx(sta, i1, i2, left))
        return ALINEX_NOVALUE;
    const std::vector<CXSlopeSeg *> &list = left ? XSlopeL : XSlopeR;
    double w;
    if (i2 < 0) {
        w = list[static_cast<size_t>(i1)]->GetWidth(k);
    } else {
        CXSlopeSeg *a = list[static_cast<size_t>(i1)], *b = list[static_cast<size_t>(i2)];
        const double w1 = a->GetWidth(k), w2 = b->GetWidth(k);
        w = (w1 == ALINEX_NOVALUE || w2 == ALINEX_NOVALUE) ? ALINEX_NOVALUE
                                                           : w1 + (w2 - w1) * (sta - a->Sta) / (b->Sta - a->Sta);
    }
    // The no-value mark is returned before the sign change, since negated it would no longer
    // compare equal to ALINEX_NOVALUE.
    if (!left || w == ALINEX_NOVALUE)
        return w;
    return -w;
}
