// Drawing-based area calculator.
#include "CalcArea.h"

#include "ModelCommon.h"
#include "Reduction.h"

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
// Positions this far beyond the outline's ends still lie on it (the chain's own piece search).
constexpr double PositionSlack = 0.0001;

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

// Where (x, y) lies along the chord from a to b as a share of its length; NaN for a chord of no
// length. The chain's crossings with an arc are those of the whole line through a and b; one
// beyond the chord is not where the profile meets the outline.
double AlongChord(const TTunPnt &a, const TTunPnt &b, double x, double y)
{
    const double dx = b.sect_x - a.sect_x, dy = b.sect_y - a.sect_y;
    const double length2 = dx * dx + dy * dy;
    if (!(length2 > 0.0))
        return NAN;
    return ((x - a.sect_x) * dx + (y - a.sect_y) * dy) / length2;
}

// The stretches on each side of a stretch whose lengths give its local spacing.
constexpr int SpacingNeighbours = 3;
// The local spacing is taken as no less than this (m): points sharing an outline position (round
// a convex corner of the outline) make no spacing of nothing.
constexpr double MinSpacing = 0.01;
// Stretches longer than a million walk steps are no stretch of a real outline: the stretch is
// left to its chord (and the polygon pass refuses positions off the outline).
constexpr double MaxCarriedSteps = 1e6;

// 0 up to `from`, 1 from `full` on, smooth (and with a smooth start and end) between.
double BlendWeight(double ratio, double from, double full)
{
    if (!(ratio > from))
        return 0.0;
    if (!(full > from) || ratio >= full)
        return 1.0;
    const double t = (ratio - from) / (full - from);
    return t * t * (3.0 - 2.0 * t);
}

double Median(std::vector<double> &values)
{
    const std::size_t n = values.size(), mid = n / 2;
    std::nth_element(values.begin(), values.begin() + mid, values.end());
    const double upper = values[mid];
    if (n % 2 == 1)
        return upper;
    return 0.5 * (upper + *std::max_element(values.begin(), values.begin() + mid));
}

// Room kept in the working points for the foot points and the cut of a closed profile.
constexpr std::size_t ExtraPoints = 4;

TAreaVertex VertexOf(const TTunPnt &p) { return {p.pie_dist, p.rdoff, p.sect_x, p.sect_y, p.err_no}; }

// The point on the outline beside p: its foot point, on the outline, at its position.
TTunPnt FootOf(const TTunPnt &p)
{
    TTunPnt foot = p;
    foot.sect_x = foot.onx, foot.sect_y = foot.ony, foot.rdoff = 0.0, foot.err_no = 0;
    return foot;
}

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
        Loop = OutlineLoopOf(Outline);
        // Room for the foot points and the cut of a closed profile (a scan station's points are
        // megabytes: copied as few times as may be).
        Points.reserve(pnts.size() + ExtraPoints);
        Points.assign(pnts.begin(), pnts.end());
        // The callers sort; sorted as the reduction counts, and so round a corner as the outline
        // passes there, the mirrored order runs backwards.
        if (!std::is_sorted(Points.begin(), Points.end(), OutlineOrderLess))
            SortByOutlinePosition(Points);
        for (TTunPnt &p : Points) {
            p.pie = Outline.Count - 1 - p.pie;
            p.pie_dist = Outline.TotalLength - p.pie_dist;
            p.err_no = SignClass(p.rdoff);
        }
        std::reverse(Points.begin(), Points.end());
        PointCount = static_cast<int>(Points.size());
        offOutline_ = std::any_of(Points.begin(), Points.end(),
                                  [this](const TTunPnt &p) { return !PositionOnOutline(p.pie_dist); });
    } catch (...) {
        ErrorCode = CalcAreaBuildFailed;
    }
}

double TSCalcArea::OnLoop(double pos) const
{
    if (!Loop.Closed || !std::isfinite(pos))
        return pos;
    const double s = pos - Loop.Length * std::floor(pos / Loop.Length);
    return std::clamp(s, 0.0, Loop.Length);
}

double TSCalcArea::Unrolled(double pos, double near) const
{
    if (!Loop.Closed || !std::isfinite(pos) || !std::isfinite(near))
        return pos;
    return pos + Loop.Length * std::round((near - pos) / Loop.Length);
}

bool TSCalcArea::PositionOnOutline(double pos) const
{
    return std::isfinite(pos) && pos >= -PositionSlack && pos <= Loop.Length + PositionSlack;
}

bool TSCalcArea::OutlinePoint(double pos, double &x, double &y, int &piece) const
{
    const double s = OnLoop(pos);
    if (piece < 0 || piece >= Outline.Count || !(Outline.Pieces[piece]->StaS - PositionSlack <= s) ||
        !(s <= Outline.Pieces[piece]->StaE + PositionSlack))
        piece = Outline.FindSegAtSta(s);
    if (piece < 0)
        return false;
    double dir = 0.0;
    Outline.Pieces[piece]->PointAtSta(s, x, y, dir);
    return std::isfinite(x) && std::isfinite(y);
}

int TSCalcArea::NearExistingPoint(const TTunPnt &p) const
{
    if (!std::isfinite(p.sect_x) || !std::isfinite(p.sect_y))
        return -1;
    const long long cx = CellOf(p.sect_x), cy = CellOf(p.sect_y);
    for (long long dx = -1; dx <= 1; ++dx)
        for (long long dy = -1; dy <= 1; ++dy) {
            const auto range = near_.equal_range({cx + dx, cy + dy});
            for (auto it = range.first; it != range.second; ++it) {
                const TTunPnt &q = Points[it->second];
                if (std::fabs(q.sect_x - p.sect_x) < SamePoint && std::fabs(q.sect_y - p.sect_y) < SamePoint)
                    return it->second;
            }
        }
    return -1;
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
        if (NearExistingPoint(p) >= 0)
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
    const int piece = Outline.PointAtStaOffset(OnLoop(pos), dist, footX, footY, x, y);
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

std::vector<double> TSCalcArea::StretchWeights() const
{
    const std::size_t n = Points.size();
    if (n < 2)
        return {};
    const std::size_t m = Loop.Closed ? n : n - 1;
    std::vector<double> lengths(m), weights(m, 0.0);
    for (std::size_t j = 0; j < m; ++j)
        lengths[j] = j + 1 < n ? Points[j + 1].pie_dist - Points[j].pie_dist
                               : Points[0].pie_dist + Loop.Length - Points[j].pie_dist;
    const double step = WalkStep > 0.0 ? WalkStep : 0.001;
    std::vector<double> beside;
    for (std::size_t j = 0; j < m; ++j) {
        const TTunPnt &a = Points[j], &b = Points[(j + 1) % n];
        const double length = lengths[j];
        if (!(length > 0.0) || !std::isfinite(length) || length / step > MaxCarriedSteps ||
            !PositionOnOutline(a.pie_dist) || !PositionOnOutline(b.pie_dist))
            continue;
        // The neighbouring stretches, each once (a closed profile of few points has fewer).
        beside.clear();
        const std::size_t reach = std::min<std::size_t>(SpacingNeighbours, Loop.Closed ? m / 2 : m);
        for (std::size_t k = 1; k <= reach; ++k) {
            if (Loop.Closed) {
                beside.push_back(lengths[(j + k) % m]);
                if ((j + m - k) % m != (j + k) % m)
                    beside.push_back(lengths[(j + m - k) % m]);
            } else {
                if (j + k < m)
                    beside.push_back(lengths[j + k]);
                if (j >= k)
                    beside.push_back(lengths[j - k]);
            }
        }
        for (double &l : beside)
            if (!std::isfinite(l))
                l = 0.0;
        if (beside.empty())
            continue;
        const double spacing = std::max(Median(beside), MinSpacing);
        weights[j] = BlendWeight(length / spacing, GapRatioFrom, GapRatioFull);
    }
    return weights;
}

void TSCalcArea::AppendStretch(const TTunPnt &a, const TTunPnt &b, double weight, std::vector<TTunPnt> &out) const
{
    const double step = WalkStep > 0.0 ? WalkStep : 0.001;
    const double length = b.pie_dist - a.pie_dist;
    const int n = std::max(1, static_cast<int>(std::ceil(length / step)));
    const auto carriedAt = [&](int k) { return a.rdoff + (b.rdoff - a.rdoff) * k / n; };
    TTunPnt p;
    if (weight >= 1.0) {
        // Breaks of opposite signs: the carried profile meets the outline where the carried
        // distance is zero; that point stands on the outline (distance exactly 0) and closes the
        // polygon of the one side.
        const bool crosses = (a.rdoff > 0.0 && b.rdoff < 0.0) || (a.rdoff < 0.0 && b.rdoff > 0.0);
        const double zeroAt =
            crosses ? a.pie_dist + length * std::fabs(a.rdoff) / (std::fabs(a.rdoff) + std::fabs(b.rdoff)) : b.pie_dist;
        bool zeroDone = !crosses;
        for (int k = 1; k <= n; ++k) {
            const double s = a.pie_dist + length * k / n;
            if (!zeroDone && s >= zeroAt) {
                zeroDone = true;
                if (zeroAt > a.pie_dist && zeroAt < b.pie_dist && CarriedPoint(zeroAt, 0.0, p)) {
                    p.rdoff = 0.0;
                    p.err_no = 0;
                    out.push_back(p);
                }
            }
            if (k < n && CarriedPoint(s, carriedAt(k), p))
                out.push_back(p);
        }
        return;
    }
    // Blended: the chord's point and the carried point at the same share of the stretch.
    for (int k = 1; k < n; ++k) {
        const double t = static_cast<double>(k) / n, s = a.pie_dist + length * t;
        if (!CarriedPoint(s, carriedAt(k), p))
            continue;
        const double x = (1.0 - weight) * (a.sect_x + (b.sect_x - a.sect_x) * t) + weight * p.sect_x;
        const double y = (1.0 - weight) * (a.sect_y + (b.sect_y - a.sect_y) * t) + weight * p.sect_y;
        double footX = 0.0, footY = 0.0, offset = 0.0;
        int piece = -1;
        const double pos = Outline.Project(x, y, footX, footY, offset, piece);
        if (pos == NoValue || piece < 0)
            continue;
        p.sect_x = x;
        p.sect_y = y;
        p.onx = footX;
        p.ony = footY;
        p.pie = piece;
        p.pie_dist = Unrolled(pos, s);
        p.rdoff = offset;
        p.err_no = SignClass(offset);
        out.push_back(p);
    }
}

void TSCalcArea::CarryAcrossGaps()
{
    try {
        const std::vector<double> weights = StretchWeights();
        const double step = WalkStep > 0.0 ? WalkStep : 0.001;
        const std::size_t n = Points.size();
        std::size_t carried = 0;
        for (std::size_t j = 0; j < weights.size(); ++j)
            if (weights[j] > 0.0)
                carried += static_cast<std::size_t>(
                    std::ceil(((j + 1 < n ? Points[j + 1].pie_dist : Points[0].pie_dist + Loop.Length) -
                               Points[j].pie_dist) / step)) + 1;
        if (carried == 0)
            return;
        std::vector<TTunPnt> out;
        out.reserve(n + carried + ExtraPoints);
        for (std::size_t j = 0; j < n; ++j) {
            out.push_back(Points[j]);
            if (j >= weights.size() || !(weights[j] > 0.0))
                continue;
            TTunPnt next = Points[(j + 1) % n];
            if (j + 1 == n)
                next.pie_dist += Loop.Length; // across a closed outline's ends
            AppendStretch(Points[j], next, weights[j], out);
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
        const int measured = PointCount;
        bool indexed = false;
        // Every chord between neighbours, also between points on one side: such a chord dips
        // across an arc where the points lie close outside it. On a closed outline the chord from
        // the last point back to the first too.
        const int chords = Loop.Closed ? measured : measured - 1;
        std::vector<std::pair<int, int>> added; // (chord, index of the crossing point)
        std::vector<std::pair<double, DP4>> found;
        std::vector<DP4> hits;
        for (int i = 0; i < chords; ++i) {
            const TTunPnt &ra = Points[i], &rb = Points[(i + 1) % measured];
            // Every point of a chord lies within its length of either end, and the ends lie their
            // break distances from the outline: a chord shorter than both (between points on one
            // side) cannot meet it. Most of a scan station's chords are such.
            const double chord = std::hypot(rb.sect_x - ra.sect_x, rb.sect_y - ra.sect_y);
            if ((ra.rdoff > 0.0) == (rb.rdoff > 0.0) && std::min(std::fabs(ra.rdoff), std::fabs(rb.rdoff)) > chord)
                continue;
            if (!indexed) {
                for (int k = 0; k < measured; ++k)
                    IndexPoint(k);
                indexed = true;
            }
            const TTunPnt a = ra;
            TTunPnt b = rb;
            if (i + 1 == measured)
                b.pie_dist += Loop.Length;
            const int last = Outline.Count - 1;
            const int pa = std::clamp(a.pie, 0, last), pb = std::clamp(b.pie, 0, last);
            hits.clear();
            // The pieces between the ends' pieces and one beyond on either side; round the ends of
            // a closed outline when the chord crosses them.
            if (Loop.Closed && std::floor(a.pie_dist / Loop.Length) != std::floor(b.pie_dist / Loop.Length)) {
                Outline.IntersectLineAll(1, std::max(pa - 1, 0), last, a.sect_x, a.sect_y, b.sect_x, b.sect_y, hits);
                Outline.IntersectLineAll(1, 0, std::min(pb + 1, last), a.sect_x, a.sect_y, b.sect_x, b.sect_y, hits);
            } else {
                Outline.IntersectLineAll(1, std::max(std::min(pa, pb) - 1, 0), std::min(std::max(pa, pb) + 1, last),
                                         a.sect_x, a.sect_y, b.sect_x, b.sect_y, hits);
            }
            found.clear();
            for (const DP4 &r : hits) {
                const double t = AlongChord(a, b, r.X2, r.Y2);
                if (t >= -ChordSlack && t <= 1.0 + ChordSlack && r.X1 != NoValue && std::isfinite(r.X1))
                    found.emplace_back(t, r);
            }
            std::sort(found.begin(), found.end(), [](const auto &u, const auto &v) { return u.first < v.first; });
            for (const auto &[t, r] : found) {
                TTunPnt c;
                c.pie_dist = Unrolled(r.X1, a.pie_dist + (b.pie_dist - a.pie_dist) * std::clamp(t, 0.0, 1.0));
                c.rdoff = r.Y1;
                c.sect_x = r.X2;
                c.sect_y = r.Y2;
                c.onx = r.X2;
                c.ony = r.Y2;
                c.pie = r.Tag;
                c.err_no = 0;
                // A crossing at a point is that point: an end of this chord there stands on the
                // outline and closes the polygon instead.
                const int near = NearExistingPoint(c);
                if (near >= 0) {
                    if (near == i || near == (i + 1) % measured)
                        Points[near].err_no = 0;
                    continue;
                }
                const int before = PointCount;
                AddCrossPoint(c);
                if (ErrorCode < 0)
                    throw ErrorCode;
                if (PointCount > before)
                    added.emplace_back(i, PointCount - 1);
            }
        }
        near_.clear();
        if (added.empty())
            return;
        // The crossings into the profile, each after its chord's first point, in order along it.
        std::vector<TTunPnt> out;
        out.reserve(Points.size() + ExtraPoints);
        std::size_t next = 0;
        for (int i = 0; i < measured; ++i) {
            out.push_back(Points[i]);
            for (; next < added.size() && added[next].first == i; ++next)
                out.push_back(Points[added[next].second]);
        }
        Points.swap(out);
        PointCount = static_cast<int>(Points.size());
    } catch (...) {
        near_.clear();
        if (ErrorCode >= 0)
            ErrorCode = CalcAreaCrossingFailed;
    }
}

void TSCalcArea::CutClosedProfile()
{
    // The closed profile is cut where it stands on the outline and runs round from there back to
    // that point; one never on the outline is cut at its first point's foot, the step out to the
    // point and back again adding nothing.
    const auto onOutline = std::find_if(Points.begin(), Points.end(), [](const TTunPnt &p) { return p.err_no == 0; });
    const std::size_t cut = static_cast<std::size_t>(onOutline - Points.begin());
    if (cut == Points.size()) {
        const TTunPnt first = Points.front();
        Points.insert(Points.begin(), FootOf(first));
        Points.push_back(first);
        Points.push_back(FootOf(first));
        Points[Points.size() - 2].pie_dist += Loop.Length;
        Points.back().pie_dist += Loop.Length;
        return;
    }
    // Those before the cut once round the outline further on, after the rest.
    std::rotate(Points.begin(), Points.begin() + static_cast<std::ptrdiff_t>(cut), Points.end());
    const std::size_t moved = Points.size() - cut;
    for (std::size_t i = moved; i < Points.size(); ++i)
        Points[i].pie_dist += Loop.Length;
    Points.push_back(Points.front());
    Points.back().pie_dist += Loop.Length;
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
        return sum * 0.5;
    } catch (...) {
        ErrorCode = CalcAreaShoelaceFailed;
        return 0.0;
    }
}

void TSCalcArea::BuildPolygons()
{
    try {
        std::vector<TAreaVertex> polygon;
        if (Points.empty())
            return;
        // Points reduced against another outline: their positions lie beyond this one.
        if (offOutline_) {
            ErrorCode = CalcAreaOffOutline;
            return;
        }
        if (Loop.Closed) {
            CutClosedProfile();
        } else {
            // The profile begins and ends on the outline: a first or last point off it gets its
            // foot point beside it, which also closes the last polygon.
            if (std::fabs(Points.front().rdoff) >= OnOutline)
                Points.insert(Points.begin(), FootOf(Points.front()));
            if (std::fabs(Points.back().rdoff) >= OnOutline)
                Points.push_back(FootOf(Points.back()));
        }
        PointCount = static_cast<int>(Points.size());

        const double step = WalkStep > 0.0 ? WalkStep : 0.001;
        // A profile all on one side is one polygon: its points and the whole outline walked.
        polygon.reserve(Points.size() + static_cast<std::size_t>(std::min(Loop.Length / step, MaxCarriedSteps)) + 4);
        int piece = -1;
        for (const TTunPnt &p : Points) {
            polygon.push_back(VertexOf(p));
            if (p.err_no != 0 || polygon.size() < 2)
                continue;
            const TAreaVertex kept = polygon.back();
            const double start = polygon.front().Pos, end = polygon.back().Pos;
            if (!PositionOnOutline(OnLoop(start)) || !PositionOnOutline(OnLoop(end)) ||
                std::fabs(end - start) / step > 2.0 * MaxCarriedSteps) {
                ErrorCode = CalcAreaOffOutline;
                return;
            }
            // Back along the outline from the polygon's end to its start.
            const int steps = std::max(1, static_cast<int>(std::ceil(std::fabs(end - start) / step)));
            for (int k = 0; k <= steps; ++k) {
                const double s = k == steps ? start : end + (start - end) * k / steps;
                double x = 0.0, y = 0.0;
                if (!OutlinePoint(s, x, y, piece)) {
                    ErrorCode = CalcAreaOffOutline;
                    return;
                }
                polygon.push_back({s, 0.0, x, y, -1});
            }
            if (polygon.size() > 2) {
                if (polygon.back().X != polygon.front().X || polygon.back().Y != polygon.front().Y)
                    polygon.push_back(polygon.front());
                const double area = PolygonArea(polygon);
                (area > 0.0 ? OverTotal : UnderTotal) += std::fabs(area);
            }
            polygon.assign(1, kept);
        }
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
