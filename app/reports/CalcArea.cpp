// Drawing-based area calculator.
#include "CalcArea.h"

#include "BreakArea.h"

#include <algorithm>
#include <cmath>
#include <unordered_map>

namespace {

// Break distances within this of zero lie on the outline.
constexpr double OnOutline = 0.001;
// A crossing point this close (in x and in y) to a working point is that point.
constexpr double SamePoint = 0.001;
// Cells of the nearness index: twice the nearness, so a near point is at most one cell away.
constexpr double NearCell = 2.0 * SamePoint;

int SignClass(double dist)
{
    if (dist >= OnOutline)
        return 1;
    if (dist <= -OnOutline)
        return -1;
    return 0;
}

// Slack at the ends of a chord for a crossing that rounding puts just beyond it.
constexpr double ChordSlack = 1e-6;

// Whether (x, y) lies on the chord from a to b. The chain's crossings with an arc are those of the
// whole line through a and b; one beyond the chord is not where the profile meets the outline.
bool OnChord(const TTunPnt &a, const TTunPnt &b, double x, double y)
{
    const double dx = b.sect_x - a.sect_x, dy = b.sect_y - a.sect_y;
    const double length = std::hypot(dx, dy);
    if (!(length > 0.0))
        return false;
    const double along = ((x - a.sect_x) * dx + (y - a.sect_y) * dy) / length;
    return along >= -ChordSlack && along <= length + ChordSlack;
}

// Distance from (x, y) to the segment from (x1, y1) to (x2, y2).
double DistanceToSegment(double x, double y, double x1, double y1, double x2, double y2)
{
    const double dx = x2 - x1, dy = y2 - y1, len2 = dx * dx + dy * dy;
    double t = len2 > 0.0 ? ((x - x1) * dx + (y - y1) * dy) / len2 : 0.0;
    t = std::clamp(t, 0.0, 1.0);
    return std::hypot(x - (x1 + t * dx), y - (y1 + t * dy));
}

// The break distance carried linearly in outline position from a to b, at position s.
double CarriedDistance(const TTunPnt &a, const TTunPnt &b, double s)
{
    const double length = b.pie_dist - a.pie_dist;
    return a.rdoff + (b.rdoff - a.rdoff) * (s - a.pie_dist) / length;
}

// Evenly spaced positions inside a stretch at which IsGap compares the chord with the carried
// breaks, at most this many (and about one every 10 cm), besides the outline's joints inside it.
constexpr int GapSamples = 16;
constexpr double GapSampleSpacing = 0.1;
// Carried points further apart than a million walk steps are no gap of a real outline: the
// stretch is left to its chord (and the polygon pass refuses positions off the outline).
constexpr double MaxCarriedSteps = 1e6;

TAreaVertex VertexOf(const TTunPnt &p) { return {p.pie_dist, p.rdoff, p.sect_x, p.sect_y, p.err_no}; }

// Held within the range of the key: positions that far out are not near anything real anyway.
long long CellOf(double v) { return static_cast<long long>(std::clamp(std::floor(v / NearCell), -4e18, 4e18)); }

} // namespace

std::size_t TSCalcArea::CellHash::operator()(const std::pair<long long, long long> &c) const noexcept
{
    return std::hash<long long>()(c.first * 1000003LL ^ c.second);
}

TSCalcArea::TSCalcArea(const TSegList &left, const TSegList &right, const std::vector<TTunPnt> &pnts)
{
    Build(left, right, pnts);
}

void TSCalcArea::Build(const TSegList &left, const TSegList &right, const std::vector<TTunPnt> &pnts)
{
    try {
        if (pnts.size() < 2 || (left.empty() && right.empty())) {
            ErrorCode = CalcAreaBuildFailed;
            return;
        }
        Outline.Clear();
        BuildOutlineChain(Outline, left, right);
        Points = pnts;
        for (TTunPnt &p : Points) {
            p.pie = Outline.Count - 1 - p.pie;
            p.pie_dist = Outline.TotalLength - p.pie_dist;
            p.err_no = SignClass(p.rdoff);
        }
        SortByOutlinePosition(Points);
        PointCount = static_cast<int>(Points.size());
    } catch (...) {
        ErrorCode = CalcAreaBuildFailed;
    }
}

bool TSCalcArea::NearExistingPoint(const TTunPnt &p) const
{
    if (!std::isfinite(p.sect_x) || !std::isfinite(p.sect_y))
        return false;
    const long long cx = CellOf(p.sect_x), cy = CellOf(p.sect_y);
    for (long long dx = -1; dx <= 1; ++dx)
        for (long long dy = -1; dy <= 1; ++dy) {
            const auto range = near_.equal_range({cx + dx, cy + dy});
            for (auto it = range.first; it != range.second; ++it) {
                const TTunPnt &q = Points[it->second];
                if (std::fabs(q.sect_x - p.sect_x) < SamePoint && std::fabs(q.sect_y - p.sect_y) < SamePoint)
                    return true;
            }
        }
    return false;
}

void TSCalcArea::IndexPoint(int index)
{
    const TTunPnt &p = Points[index];
    if (std::isfinite(p.sect_x) && std::isfinite(p.sect_y))
        near_.emplace(std::make_pair(CellOf(p.sect_x), CellOf(p.sect_y)), index);
}

void TSCalcArea::AddCrossPoint(TTunPnt p)
{
    try {
        if (NearExistingPoint(p))
            return;
        Points.push_back(p);
        PointCount = static_cast<int>(Points.size());
        IndexPoint(PointCount - 1);
    } catch (...) {
        ErrorCode = CalcAreaAddPointFailed;
    }
}

bool TSCalcArea::CarriedPoint(double pos, double dist, TTunPnt &p) const
{
    double footX = 0.0, footY = 0.0, x = 0.0, y = 0.0;
    // The chain has the outside on its right, where its offsets count positive: a break distance.
    const int piece = Outline.PointAtStaOffset(pos, dist, footX, footY, x, y);
    if (piece < 0 || !std::isfinite(x) || !std::isfinite(y))
        return false;
    p = TTunPnt();
    p.pie = piece;
    p.pie_dist = pos;
    p.onx = footX;
    p.ony = footY;
    p.rdoff = dist;
    p.sect_x = x;
    p.sect_y = y;
    p.err_no = SignClass(dist);
    return true;
}

bool TSCalcArea::IsGap(const TTunPnt &a, const TTunPnt &b) const
{
    const double length = b.pie_dist - a.pie_dist;
    if (!(length > 0.0) || !std::isfinite(length) || length / (WalkStep > 0.0 ? WalkStep : 0.001) > MaxCarriedSteps)
        return false;
    if (!std::isfinite(a.sect_x) || !std::isfinite(a.sect_y) || !std::isfinite(b.sect_x) || !std::isfinite(b.sect_y))
        return false;
    const auto strays = [&](double x, double y) {
        return DistanceToSegment(x, y, a.sect_x, a.sect_y, b.sect_x, b.sect_y) > GapTolerance;
    };
    const int n = std::clamp(static_cast<int>(std::ceil(length / GapSampleSpacing)), 1, GapSamples);
    for (int k = 1; k <= n; ++k) {
        const double s = a.pie_dist + length * k / (n + 1);
        double footX = 0.0, footY = 0.0, x = 0.0, y = 0.0;
        if (Outline.PointAtStaOffset(s, CarriedDistance(a, b, s), footX, footY, x, y) < 0)
            return false;
        if (strays(x, y))
            return true;
    }
    // Where the outline turns at a joint the carried curve does too: taken on both pieces.
    for (int i = 1; i < Outline.Count; ++i) {
        const double s = Outline.Pieces[i]->StaS;
        if (s <= a.pie_dist || s >= b.pie_dist)
            continue;
        const double d = CarriedDistance(a, b, s);
        for (int j : {i - 1, i}) {
            double x = 0.0, y = 0.0, dir = 0.0;
            Outline.Pieces[j]->PointAtSta(s, x, y, dir);
            if (strays(x + d * std::sin(dir), y + d * std::cos(dir)))
                return true;
        }
    }
    return false;
}

void TSCalcArea::AppendCarried(const TTunPnt &a, const TTunPnt &b, std::vector<TTunPnt> &out) const
{
    const double step = WalkStep > 0.0 ? WalkStep : 0.001;
    const double length = b.pie_dist - a.pie_dist;
    const int n = std::max(1, static_cast<int>(std::ceil(length / step)));
    // Breaks of opposite signs: the carried profile meets the outline where the carried distance
    // is zero; that point stands on the outline (distance exactly 0, so no crossing is sought
    // beside it) and closes the polygon of the one side.
    const bool crosses = (a.rdoff > 0.0 && b.rdoff < 0.0) || (a.rdoff < 0.0 && b.rdoff > 0.0);
    const double zeroAt = crosses ? a.pie_dist + length * std::fabs(a.rdoff) / (std::fabs(a.rdoff) + std::fabs(b.rdoff))
                                  : b.pie_dist;
    bool zeroDone = !crosses;
    TTunPnt p;
    const auto addZero = [&] {
        if (zeroDone)
            return;
        zeroDone = true;
        if (zeroAt > a.pie_dist && zeroAt < b.pie_dist && CarriedPoint(zeroAt, 0.0, p)) {
            p.rdoff = 0.0;
            p.err_no = 0;
            out.push_back(p);
        }
    };
    for (int k = 1; k < n; ++k) {
        const double s = a.pie_dist + length * k / n;
        if (s >= zeroAt)
            addZero();
        const double d = CarriedDistance(a, b, s);
        // Within a millimetre of the outline: the zero point (or an end) stands for it.
        if (std::fabs(d) < OnOutline)
            continue;
        if (CarriedPoint(s, d, p))
            out.push_back(p);
    }
    addZero();
}

void TSCalcArea::CarryAcrossGaps()
{
    try {
        std::vector<std::size_t> gaps; // the index of each gap's far end
        for (std::size_t i = 1; i < Points.size(); ++i)
            if (IsGap(Points[i - 1], Points[i]))
                gaps.push_back(i);
        if (gaps.empty())
            return;
        std::vector<TTunPnt> out;
        out.reserve(Points.size());
        std::size_t next = 0;
        for (std::size_t i = 0; i < Points.size(); ++i) {
            if (next < gaps.size() && gaps[next] == i) {
                AppendCarried(Points[i - 1], Points[i], out);
                ++next;
            }
            out.push_back(Points[i]);
        }
        Points.swap(out);
        PointCount = static_cast<int>(Points.size());
    } catch (...) {
        ErrorCode = CalcAreaGapFailed;
    }
}

void TSCalcArea::InsertCrossings()
{
    try {
        near_.clear();
        for (int i = 0; i < PointCount; ++i)
            IndexPoint(i);
        const std::vector<TTunPnt> snapshot(Points.begin(), Points.begin() + PointCount);
        std::vector<DP4> found;
        for (std::size_t i = 1; i < snapshot.size(); ++i) {
            const TTunPnt &a = snapshot[i - 1], &b = snapshot[i];
            // The raw signs decide, so +0.5 mm against -0.5 mm still gets its crossing.
            if (a.rdoff == 0.0 || b.rdoff == 0.0 || (a.rdoff > 0.0) == (b.rdoff > 0.0))
                continue;
            found.clear();
            Outline.IntersectLineAll(1, a.pie, b.pie, a.sect_x, a.sect_y, b.sect_x, b.sect_y, found);
            for (const DP4 &r : found) {
                if (!OnChord(a, b, r.X2, r.Y2))
                    continue;
                TTunPnt c;
                c.pie_dist = r.X1;
                c.rdoff = r.Y1;
                c.sect_x = r.X2;
                c.sect_y = r.Y2;
                c.pie = r.Tag;
                c.err_no = 0;
                AddCrossPoint(c);
            }
        }
        near_.clear();
        SortByOutlinePosition(Points);
        PointCount = static_cast<int>(Points.size());
    } catch (...) {
        near_.clear();
        ErrorCode = CalcAreaCrossingFailed;
    }
}

double TSCalcArea::PolygonArea(const std::vector<TAreaVertex> &polygon)
{
    try {
        const std::size_t n = polygon.size();
        if (n < 3)
            return 0.0;
        double sum = 0.0;
        for (std::size_t i = 0; i + 1 < n; ++i)
            sum += polygon[i].X * polygon[i + 1].Y - polygon[i + 1].X * polygon[i].Y;
        if (DrawPolygons == 1 && Painter) {
            const TColor colour = AreaPolygonColours[colourIndex_];
            for (std::size_t i = 0; i + 1 < n; ++i)
                Painter(colour, polygon[i].X, polygon[i].Y, polygon[i + 1].X, polygon[i + 1].Y);
            colourIndex_ = (colourIndex_ + 1) % 2;
        }
        return std::fabs(sum) * 0.5;
    } catch (...) {
        ErrorCode = CalcAreaShoelaceFailed;
        return 0.0;
    }
}

void TSCalcArea::BuildPolygons()
{
    try {
        std::vector<TAreaVertex> polygon;
        std::vector<double> overAreas, underAreas;
        if (Points.empty())
            return;
        // The profile begins and ends on the outline: a first or last point off it gets its foot
        // point beside it, which also closes the last polygon.
        if (std::fabs(Points.front().rdoff) >= OnOutline) {
            TTunPnt foot = Points.front();
            foot.sect_x = foot.onx, foot.sect_y = foot.ony, foot.rdoff = 0.0, foot.err_no = 0;
            Points.insert(Points.begin(), foot);
        }
        if (std::fabs(Points.back().rdoff) >= OnOutline) {
            TTunPnt foot = Points.back();
            foot.sect_x = foot.onx, foot.sect_y = foot.ony, foot.rdoff = 0.0, foot.err_no = 0;
            Points.push_back(foot);
        }
        PointCount = static_cast<int>(Points.size());

        for (const TTunPnt &p : Points) {
            polygon.push_back(VertexOf(p));
            if (p.err_no != 0 || polygon.size() < 2)
                continue;
            int kind = -1;
            for (const TAreaVertex &v : polygon)
                if (v.Class != 0) {
                    kind = v.Class;
                    break;
                }
            const TAreaVertex kept = polygon.back();
            const double start = polygon.front().Pos, end = polygon.back().Pos;
            const int first = Outline.FindSegAtSta(start), last = Outline.FindSegAtSta(end);
            if (first < 0 || last < 0) {
                ErrorCode = CalcAreaOffOutline;
                return;
            }
            // Back along the outline from the polygon's end to its start.
            const double step = WalkStep > 0.0 ? WalkStep : 0.001;
            for (double s = end;; s -= step) {
                const bool final = s <= start;
                if (final)
                    s = start;
                double x = 0.0, y = 0.0, dir = 0.0;
                int piece = -1;
                Outline.PointAtStaInRange(first, last, s, x, y, dir, piece);
                if (piece < 0) {
                    ErrorCode = CalcAreaOffOutline;
                    return;
                }
                polygon.push_back({s, 0.0, x, y, -1});
                if (final)
                    break;
            }
            if (polygon.size() > 2) {
                if (polygon.back().X != polygon.front().X || polygon.back().Y != polygon.front().Y)
                    polygon.push_back(polygon.front());
                (kind == 1 ? overAreas : underAreas).push_back(PolygonArea(polygon));
            }
            polygon.assign(1, kept);
        }
        for (double a : overAreas)
            OverTotal += a;
        for (double a : underAreas)
            UnderTotal += a;
    } catch (...) {
        ErrorCode = CalcAreaPolygonFailed;
    }
}

int TSCalcArea::Calc(double &under, double &over)
{
    under = over = 0.0;
    colourIndex_ = 0;
    try {
        if (ErrorCode >= 0)
            CarryAcrossGaps();
        if (ErrorCode >= 0)
            InsertCrossings();
        if (ErrorCode < 0)
            return -1;
        BuildPolygons();
        if (ErrorCode < 0)
            return -2;
    } catch (...) {
        return -3;
    }
    under = UnderTotal;
    over = OverTotal;
    return 1;
}
