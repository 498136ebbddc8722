// Section extents and piece order keys.
#include "SectExtent.h"

#include "Geomex.h"
#include "ModelCommon.h"
#include "ModelGlobals.h"
#include "SectSelect.h"

#include <cmath>
#include <numbers>

namespace {
// Grows bounding boxes from the section origin over pieces, and writes sort keys that let pieces
// be ordered by direction around a reference point. Box does the geometry for all four public
// functions, which differ in the lists they box and the reference they use. CalcSectExtent boxes
// the named section from local copies but takes its keys and arc labels from the global SegL and
// SegR, so those need to hold that section first.
constexpr double kTwoPi = 2.0 * std::numbers::pi;

struct Box {
    double minX = 0.0, minY = 0.0, maxX = 0.0, maxY = 0.0;
    void Widen(double x, double y)
    {
        if (x < minX) minX = x;
        if (x > maxX) maxX = x;
        if (y < minY) minY = y;
        if (y > maxY) maxY = y;
    }
    // End points alone miss the bulge of an arc. With centre (0, 0), radius 5 and azimuths 45 to
    // 135, both ends lie at x = 3.54, yet the box must reach x = 5.
    void Add(const TSeg &s)
    {
        Widen(s.SX, s.SY);
        Widen(s.EX, s.EY);
        // Lines, and arcs without a positive radius, are covered by their end points.
        if (s.Kind != 0 || !(s.Radius > 0.0))
            return;
        const double a1 = RADToDEG(s.SAzm), a2 = RADToDEG(s.EAzm);
        auto at = [](double a, double v) { return std::fabs(a - v) < 0.001; };
        // Top and bottom count only where the arc starts or ends there; left and right also when
        // the arc sweeps past them.
        if (at(a1, 0.0) || at(a1, 360.0))
            Widen(s.CX, s.CY + s.Radius);
        if (at(a2, 180.0))
            Widen(s.CX, s.CY - s.Radius);
        if (at(a1, 270.0) || at(a2, 270.0) || (a1 < 270.0 && 270.0 < a2) || (a1 > 270.0 && 270.0 > a2))
            Widen(s.CX - s.Radius, s.CY);
        if (at(a1, 90.0) || at(a2, 90.0) || (a1 < 90.0 && 90.0 < a2))
            Widen(s.CX + s.Radius, s.CY);
    }
    void Add(const TSegList &l)
    {
        for (const TSeg &s : l)
            Add(s);
    }
    void Out(double &a, double &b, double &c, double &d) const { a = minX, b = minY, c = maxX, d = maxY; }
};
} // namespace

void CalcSegListExtent(TSegList &left, TSegList &right, double &minX, double &minY, double &maxX, double &maxY)
{
    Box b;
    b.Add(left);
    b.Add(right);
    b.Out(minX, minY, maxX, maxY);
    // The reference stays on x = 0 whatever the box width, so both halves are measured from the
    // section's centre line.
    const double rx = 0.0, ry = (b.minY + b.maxY) / 2.0;
    for (TSeg &s : left) {
        s.SortKey = getAZM(rx, ry, s.SX, s.SY);
        if (std::fabs(s.SortKey) < 0.00001)
            s.SortKey = kTwoPi; // a left piece straight above the reference sorts last
    }
    for (TSeg &s : right) {
        s.SortKey = getAZM(rx, ry, s.SX, s.SY);
        // Rounding can put a right piece that starts at the crown just short of a full turn; key 0
        // keeps it first.
        if (std::fabs(s.SortKey - kTwoPi) < 0.00001)
            s.SortKey = 0.0;
    }
}

void CalcCurSectExtent(double &minX, double &minY, double &maxX, double &maxY)
{
    Box b;
    for (const TSegList *l : {&SegL, &SegR, &SegL_BT, &SegR_BT, &SegL_AD, &SegR_AD})
        b.Add(*l);
    b.Out(minX, minY, maxX, maxY);
    const double rx = (b.minX + b.maxX) / 2.0, ry = (b.minY + b.maxY) / 2.0;
    for (TSeg &s : SegL) {
        s.SortKey = getAZM(rx, ry, s.SX, s.SY);
        if (std::fabs(s.SortKey) < 0.000001)
            s.SortKey = kTwoPi;
    }
    for (TSeg &s : SegR)
        s.SortKey = getAZM(rx, ry, s.SX, s.SY);
}

void CalcChangeZoneExtent(double &minX, double &minY, double &maxX, double &maxY)
{
    Box b;
    for (const TSegList *l : {&ZoneSegL, &ZoneSegR, &ZoneSegL_BT, &ZoneSegR_BT})
        b.Add(*l);
    b.Out(minX, minY, maxX, maxY);
}

TSectArcLabels CalcSectExtent(const std::string &name, int layer, double &minX, double &minY, double &maxX,
                              double &maxY)
{
    // An unknown name, or the zone with another layer, returns with this zero box.
    minX = minY = maxX = maxY = 0.0;
    TSectArcLabels labels;
    const int index = FindSectIndex(name, false);
    if (index < 0)
        return labels;
    if (index == ZoneSectIndex) {
        if (layer == ZoneLayer)
            CalcChangeZoneExtent(minX, minY, maxX, maxY);
        return labels;
    }
    Box b;
    for (int l = 0; l < 3; ++l) {
        if (layer != -1 && layer != l)
            continue;
        TSegList lists[6];
        // Each kind fills its own pair, so kind 2 lands in lists[4] and lists[5]; a layer without
        // pieces adds nothing.
        for (int kind = 0; kind < 3; ++kind)
            if (GetSectSegCount(index, -1, kind) > 0)
                GetSectSegList(index, l, kind, lists[2 * kind], lists[2 * kind + 1]);
        for (const TSegList &list : lists)
            b.Add(list);
    }
    b.Out(minX, minY, maxX, maxY);
    if (SegL.empty() && SegR.empty())
        return labels;
    const double rx = (b.minX + b.maxX) / 2.0, ry = (b.minY + b.maxY) / 2.0;
    // Set before an arc is looked for, so a half made of lines only gives valid labels of 0.
    labels.Valid = true;
    for (TSeg &s : SegL) {
        s.SortKey = getAZM(rx, ry, s.SX, s.SY);
        if (std::fabs(s.SortKey) < 0.000001)
            s.SortKey = kTwoPi;
        if (s.Radius > 0.0) {
            labels.R = s.Radius;
            labels.CX = s.CX;
            labels.CY = s.CY;
            break;
        }
    }
    for (TSeg &s : SegR)
        s.SortKey = getAZM(rx, ry, s.SX, s.SY);
    return labels;
}
