// Drawing-based areas against areas worked another way: a uniform over-break around a circular
// outline (triangles of the profile's chords less the design sector), profiles crossing a circular
// outline once and several times (the chords cut at the circle, triangles less sectors), profiles
// round horseshoes against the regions integrated along horizontal lines, a flat roof (rectangles
// and triangles), a profile crossing the outline once; stretches left unmeasured against their
// ends' breaks carried along the outline; the unrolled areas of the same profiles (arc length
// times distance); the crossing points, the painting colours and the failures.
#include "BreakArea.h"
#include "CalcArea.h"
#include "area_fixture.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdint>
#include <functional>
#include <limits>
#include <vector>

namespace {

constexpr double kAreaTol = 1e-4; // m²: the outline walk in 1 mm chords stays far below this
// m²: the regions integrated along horizontal lines 0.2 mm apart, the arcs in 5 mm chords.
constexpr double kLinesTol = 2e-4;

struct Areas {
    int result = 0;
    double under = -1.0, over = -1.0;
};

Areas Drawn(const TSegList &l, const TSegList &r, std::vector<TTunPnt> pnts)
{
    SortByOutlinePosition(pnts);
    TSCalcArea calc(l, r, pnts);
    Areas a;
    a.result = calc.Calc(a.under, a.over);
    return a;
}

// The unrolled areas, against the outline of the halves (round a closed one).
Areas Unrolled(const TSegList &l, const TSegList &r, std::vector<TTunPnt> pnts)
{
    SortByOutlinePosition(pnts);
    Areas a;
    a.result = CheckProfileCross(pnts);
    CalcBreakArea(pnts, a.under, a.over, OutlineLoopOf(l, r));
    return a;
}

std::vector<TTunPnt> OnRoof(const TSegList &l, const TSegList &r, const std::vector<std::pair<double, double>> &xy)
{
    std::vector<TTunPnt> pnts;
    for (auto [x, y] : xy)
        pnts.push_back(ReducedAt(l, r, x, y));
    return pnts;
}

// Over- and under-break between a profile's chords and a design circle R about the origin: each
// chord is cut where it meets the circle (a quadratic in the chord parameter), and every piece
// counts its triangle from the centre less the design sector over the same angle. The radial
// steps to the foot points at the profile's ends sweep no angle and add nothing. `closed`: the
// profile runs on from its last point to its first (a profile all round).
Areas ChordsAgainstCircle(double R, const std::vector<std::pair<double, double>> &polar, bool closed = false)
{
    Areas a{1, 0.0, 0.0};
    const std::size_t n = polar.size(), chords = closed ? n : n - 1;
    for (std::size_t i = 0; i < chords; ++i) {
        const auto &p = polar[i], &q = polar[(i + 1) % n];
        const double x0 = p.second * std::sin(p.first), y0 = p.second * std::cos(p.first);
        const double dx = q.second * std::sin(q.first) - x0, dy = q.second * std::cos(q.first) - y0;
        const double qa = dx * dx + dy * dy, qb = 2.0 * (x0 * dx + y0 * dy), qc = x0 * x0 + y0 * y0 - R * R;
        std::vector<double> cuts{0.0};
        const double disc = qb * qb - 4.0 * qa * qc;
        if (disc > 0.0)
            for (double t : {(-qb - std::sqrt(disc)) / (2.0 * qa), (-qb + std::sqrt(disc)) / (2.0 * qa)})
                if (t > 0.0 && t < 1.0)
                    cuts.push_back(t);
        cuts.push_back(1.0);
        for (std::size_t k = 1; k < cuts.size(); ++k) {
            const double ax = x0 + cuts[k - 1] * dx, ay = y0 + cuts[k - 1] * dy;
            const double bx = x0 + cuts[k] * dx, by = y0 + cuts[k] * dy;
            const double cross = ax * by - ay * bx, dot = ax * bx + ay * by;
            const double piece = std::fabs(0.5 * cross - 0.5 * R * R * std::atan2(cross, dot));
            const double mid = 0.5 * (cuts[k - 1] + cuts[k]);
            (std::hypot(x0 + mid * dx, y0 + mid * dy) > R ? a.over : a.under) += piece;
        }
    }
    return a;
}

// The band between a circle R about the origin and the curve that carries the break from d0 to d1
// linearly over `sweep` radians of it (linear in outline position, so in angle):
// |½∫((R + d)² − R²) dθ|, for breaks of one sign.
double CarriedOnCircle(double R, double sweep, double d0, double d1)
{
    return std::fabs(sweep * (R * (d0 + d1) / 2.0 + (d0 * d0 + d0 * d1 + d1 * d1) / 6.0));
}

// The same band beside a straight piece of the given length.
double CarriedOnLine(double length, double d0, double d1) { return std::fabs(length * (d0 + d1) / 2.0); }

// The band round the circle for breaks of either sign: split where the carried break is zero.
Areas CarriedRound(double R, double sweep, double d0, double d1)
{
    Areas a{1, 0.0, 0.0};
    if ((d0 < 0.0) == (d1 < 0.0)) {
        (d0 < 0.0 ? a.under : a.over) = CarriedOnCircle(R, sweep, d0, d1);
        return a;
    }
    const double zero = sweep * std::fabs(d0) / (std::fabs(d0) + std::fabs(d1));
    (d0 < 0.0 ? a.under : a.over) = CarriedOnCircle(R, zero, d0, 0.0);
    (d1 < 0.0 ? a.under : a.over) = CarriedOnCircle(R, sweep - zero, 0.0, d1);
    return a;
}

constexpr double kDeg = M_PI / 180.0;

std::vector<TTunPnt> Polar(const TSegList &l, const TSegList &r, const std::vector<std::pair<double, double>> &polar)
{
    std::vector<TTunPnt> pnts;
    for (auto [a, rad] : polar)
        pnts.push_back(ReducedAt(l, r, rad * std::sin(a), rad * std::cos(a)));
    return pnts;
}

// A horseshoe: the crown a half circle R about the origin from (R, 0) over the top to (-R, 0),
// the walls straight down from there to y = -h; with `bottom`, closed by the lines from the walls'
// feet to (0, -h), as "좌/우 기본 하단선 추가" closes a section.
void HorseshoeHalves(double R, double h, TSegList &left, TSegList &right, bool bottom = false)
{
    left.clear();
    right.clear();
    TSeg s;
    EXPECT_EQ(MakeSectArcSeg(s, R, 0.0, 0.0, 0.0, R, -R, 0.0), -1);
    left.push_back(s);
    EXPECT_EQ(MakeSectLineSeg(s, -R, 0.0, -R, -h), -1);
    left.push_back(s);
    EXPECT_EQ(MakeSectArcSeg(s, R, 0.0, 0.0, 0.0, R, R, 0.0), 1);
    right.push_back(s);
    EXPECT_EQ(MakeSectLineSeg(s, R, 0.0, R, -h), 1);
    right.push_back(s);
    if (bottom) {
        EXPECT_EQ(MakeSectLineSeg(s, -R, -h, 0.0, -h), -1);
        left.push_back(s);
        EXPECT_EQ(MakeSectLineSeg(s, R, -h, 0.0, -h), 1);
        right.push_back(s);
    }
}

// An open arch: the circle R about the origin from `half` radians left of straight up over the
// top to `half` radians right of it (half below pi).
void ArchHalves(double R, double half, TSegList &left, TSegList &right)
{
    left.clear();
    right.clear();
    TSeg s;
    EXPECT_EQ(MakeSectArcSeg(s, R, 0.0, 0.0, 0.0, R, -R * std::sin(half), R * std::cos(half)), -1);
    left.push_back(s);
    EXPECT_EQ(MakeSectArcSeg(s, R, 0.0, 0.0, 0.0, R, R * std::sin(half), R * std::cos(half)), 1);
    right.push_back(s);
}

// Points at break distances from the outline at outline positions along the chain the calculator
// builds (from the outer end of the right half over the crown), reduced as measuring reduces them.
std::vector<TTunPnt> AlongOutline(const TSegList &l, const TSegList &r, const std::vector<std::pair<double, double>> &sd)
{
    TSRoad chain;
    BuildOutlineChain(chain, l, r);
    std::vector<TTunPnt> pnts;
    for (auto [s, d] : sd) {
        double fx = 0, fy = 0, x = 0, y = 0;
        EXPECT_GE(chain.PointAtStaOffset(s, d, fx, fy, x, y), 0) << s;
        pnts.push_back(ReducedAt(l, r, x, y));
    }
    return pnts;
}

// Over- and under-break of a closed polygon against a design region, integrated along horizontal
// lines (midpoints of slices `dy` high from y0 to y1): at each height the polygon's extent (its
// edges crossing the line, paired in x order) outside the design's interval is over-break, the
// design's interval outside the polygon's extent under-break. `design` gives the interval at a
// height, or false where the region has none.
Areas ByHorizontalLines(const std::vector<std::pair<double, double>> &polygon,
                        const std::function<bool(double, double &, double &)> &design, double y0, double y1,
                        double dy = 2e-4)
{
    Areas a{1, 0.0, 0.0};
    std::vector<double> xs;
    const std::size_t n = polygon.size();
    for (double y = y0 + dy / 2; y < y1; y += dy) {
        xs.clear();
        for (std::size_t i = 0; i < n; ++i) {
            const auto [xa, ya] = polygon[i];
            const auto [xb, yb] = polygon[(i + 1) % n];
            if ((ya <= y) != (yb <= y))
                xs.push_back(xa + (xb - xa) * (y - ya) / (yb - ya));
        }
        std::sort(xs.begin(), xs.end());
        double lo = 0, hi = 0;
        const bool inDesign = design(y, lo, hi);
        double inside = 0.0, both = 0.0;
        for (std::size_t k = 0; k + 1 < xs.size(); k += 2) {
            inside += xs[k + 1] - xs[k];
            if (inDesign)
                both += std::max(0.0, std::min(xs[k + 1], hi) - std::max(xs[k], lo));
        }
        a.over += (inside - both) * dy;
        a.under += ((inDesign ? hi - lo : 0.0) - both) * dy;
    }
    return a;
}

// The region of HorseshoeHalves at a height.
std::function<bool(double, double &, double &)> HorseshoeRegion(double R, double h)
{
    return [R, h](double y, double &lo, double &hi) {
        if (y < -h || y > R)
            return false;
        hi = y <= 0.0 ? R : std::sqrt(R * R - y * y);
        lo = -hi;
        return true;
    };
}

// A seeded uniform generator, so that every run checks the same profiles.
struct Uniform {
    std::uint32_t seed;
    double operator()(double lo, double hi)
    {
        seed = seed * 1664525u + 1013904223u;
        return lo + (hi - lo) * (seed >> 8) / double(1u << 24);
    }
};

} // namespace

// A chord from outside the circle to inside it meets the circle's line a second time beyond its
// inner end; only the crossing on the chord itself may close a polygon. On an open arch, so that
// the profiles are their chords alone; two points have no spacing beside their stretch to call it
// unmeasured, and their chord stands too.
TEST(CalcArea, CrossingsOnArcsStayOnTheChord)
{
    const double R = 5.0;
    TSegList l, r;
    ArchHalves(R, 3.0, l, r);
    std::vector<std::pair<double, double>> crown, waves; // (angle from straight up, radius)
    for (int i = 0; i <= 40; ++i)
        crown.emplace_back(-1.5 + 0.075 * i, i < 20 ? R + 0.2 : R - 0.1);
    for (int i = 0; i <= 180; ++i) {
        const double a = -2.8 + 5.6 * i / 180.0;
        waves.emplace_back(a, R + 0.3 * std::sin(3.0 * a));
    }
    struct Case {
        const char *name;
        std::vector<std::pair<double, double>> polar;
    } cases[] = {
        {"two points, out then in", {{-0.3, R + 0.2}, {0.3, R - 0.1}}},
        {"two points, in then out", {{-0.3, R - 0.2}, {0.3, R + 0.1}}},
        {"over-break left of the crown, under-break right of it", crown},
        {"a profile crossing five times", waves},
    };
    for (const Case &c : cases) {
        const Areas exact = ChordsAgainstCircle(R, c.polar);
        const Areas drawn = Drawn(l, r, Polar(l, r, c.polar));
        ASSERT_EQ(drawn.result, 1) << c.name;
        EXPECT_NEAR(drawn.under, exact.under, kAreaTol) << c.name;
        EXPECT_NEAR(drawn.over, exact.over, kAreaTol) << c.name;
    }
}

// Points every 0.2 rad over 2.4 rad of a circular section, 0.2 outside (inside): the chords; the
// rest of the circle, across the outline's ends at the bottom, is a stretch 19 times the spacing
// beside it, left unmeasured: its ends' breaks are carried round it.
TEST(CalcArea, UniformOverBreakAroundACircle)
{
    const double R = 5.0, d = 0.2;
    TSegList l, r;
    CircleHalves(R, 0.0, l, r);
    std::vector<double> angles;
    for (int i = 0; i <= 12; ++i)
        angles.push_back(-1.2 + 0.2 * i);
    const std::vector<TTunPnt> pnts = OnCircle(l, r, R + d, angles);
    const double sweep = angles.back() - angles.front(), bottom = 2 * M_PI - sweep;

    // The region between the profile's chords and the design arc: the triangles from the centre
    // to each chord, less the design sector; and the band round the bottom.
    double chords = 0.0;
    for (std::size_t i = 1; i < angles.size(); ++i)
        chords += 0.5 * (R + d) * (R + d) * std::sin(angles[i] - angles[i - 1]);
    const Areas drawn = Drawn(l, r, pnts);
    ASSERT_EQ(drawn.result, 1);
    EXPECT_NEAR(drawn.over, chords - 0.5 * R * R * sweep + CarriedOnCircle(R, bottom, d, d), kAreaTol);
    EXPECT_NEAR(drawn.under, 0.0, kAreaTol);

    // Unrolled: the distance times the design outline's length, all round.
    const Areas unrolled = Unrolled(l, r, pnts);
    EXPECT_EQ(unrolled.result, ProfileFit);
    EXPECT_NEAR(unrolled.over, d * R * 2 * M_PI, kAreaTol);
    EXPECT_NEAR(unrolled.under, 0.0, kAreaTol);

    // Inside the outline by the same distance: under-break, the sector less the chords' triangles.
    double inner = 0.0;
    for (std::size_t i = 1; i < angles.size(); ++i)
        inner += 0.5 * (R - d) * (R - d) * std::sin(angles[i] - angles[i - 1]);
    const Areas under = Drawn(l, r, OnCircle(l, r, R - d, angles));
    ASSERT_EQ(under.result, 1);
    EXPECT_NEAR(under.under, 0.5 * R * R * sweep - inner + CarriedOnCircle(R, bottom, -d, -d), kAreaTol);
    EXPECT_NEAR(under.over, 0.0, kAreaTol);
    EXPECT_NEAR(Unrolled(l, r, OnCircle(l, r, R - d, angles)).under, d * R * 2 * M_PI, kAreaTol);
}

TEST(CalcArea, FlatRoofUniformAndCrossedOnce)
{
    TSegList l, r;
    FlatRoofHalves(3.0, 2.0, l, r);
    struct Case {
        const char *name;
        std::vector<std::pair<double, double>> xy;
        double over, under; // worked as rectangles and triangles on the roof
    } cases[] = {
        {"0.2 above the roof from -1.5 to 1.5",
         {{-1.5, 3.2}, {-1.0, 3.2}, {-0.5, 3.2}, {0.0, 3.2}, {0.5, 3.2}, {1.0, 3.2}, {1.5, 3.2}},
         0.2 * 3.0, 0.0},
        // The chord from (-0.5, 3.2) to (0.5, 2.9) meets the roof at x = 1/6.
        {"above, then crossing once to below",
         {{-1.5, 3.2}, {-0.5, 3.2}, {0.5, 2.9}, {1.5, 2.9}},
         0.2 * 1.0 + 0.5 * (2.0 / 3.0) * 0.2, 0.5 * (1.0 / 3.0) * 0.1 + 0.1 * 1.0},
    };
    for (const Case &c : cases) {
        const std::vector<TTunPnt> pnts = OnRoof(l, r, c.xy);
        const Areas drawn = Drawn(l, r, pnts);
        ASSERT_EQ(drawn.result, 1) << c.name;
        EXPECT_NEAR(drawn.over, c.over, kAreaTol) << c.name;
        EXPECT_NEAR(drawn.under, c.under, kAreaTol) << c.name;
        // On a straight outline the unrolled areas are the same figures.
        const Areas unrolled = Unrolled(l, r, pnts);
        EXPECT_NEAR(unrolled.over, c.over, kAreaTol) << c.name;
        EXPECT_NEAR(unrolled.under, c.under, kAreaTol) << c.name;
    }
}

// Fault: readings in the fan of a corner all have the corner as their nearest outline point, one
// position along the outline; sorted by it they stayed in the order they were measured in, so a
// corner measured and then measured again more densely (or a scan's points) gave a profile zigzag
// round the corner that crossed itself, and the drawing-based areas failed ("도면 기준 면적계산
// 실패", "-" on the area page and the sheet). Round a corner the profile runs as the outline
// turns, whatever order the readings came in.
//
// The right half of the outline: a roof at 3 out to x = 2, a wall down to 2, a ledge out to x = 3
// and a wall down to 0; a convex corner at (2, 3), a concave one at (2, 2). Points 0.2 outside the
// first round it and 0.2 inside the second round it: the areas worked as the strips along the
// straight pieces plus the fan's three triangles of 30 degrees at the corner.
TEST(CalcArea, ReadingsRoundACornerInAnyOrderRunRoundIt)
{
    TSegList l, r;
    FlatRoofHalves(3.0, 2.0, l, r);
    r.pop_back();
    TSeg s;
    for (auto [x1, y1, x2, y2] : {std::array{2.0, 3.0, 2.0, 2.0}, {2.0, 2.0, 3.0, 2.0}, {3.0, 2.0, 3.0, 0.0}}) {
        ASSERT_EQ(MakeSectLineSeg(s, x1, y1, x2, y2), 1);
        r.push_back(s);
    }
    const double d = 0.2, fan = 3 * 0.5 * d * d * std::sin(30.0 * kDeg);
    const auto round = [d](double cx, double cy, std::initializer_list<double> degrees) {
        std::vector<std::pair<double, double>> out;
        for (double a : degrees)
            out.emplace_back(cx + d * std::cos(a * kDeg), cy + d * std::sin(a * kDeg));
        return out;
    };
    struct Case {
        const char *name;
        std::vector<std::pair<double, double>> before, fan, after; // in the order the outline runs
        double over, under;
    } cases[] = {
        {"outside a convex corner", {{1.0, 3.2}, {1.5, 3.2}}, round(2.0, 3.0, {90, 60, 30, 0}),
         {{2.2, 2.5}}, d * 1.0 + fan + d * 0.5, 0.0},
        {"inside a concave corner", {{1.8, 2.6}, {1.8, 2.3}}, round(2.0, 2.0, {180, 210, 240, 270}),
         {{2.4, 1.8}, {2.8, 1.8}}, 0.0, d * 0.6 + fan + d * 0.8},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        std::vector<std::pair<double, double>> inOrder = c.before;
        inOrder.insert(inOrder.end(), c.fan.begin(), c.fan.end());
        inOrder.insert(inOrder.end(), c.after.begin(), c.after.end());
        // Measured in order, the fan backwards, and the fan measured again after the rest.
        std::vector<std::pair<double, double>> backwards = inOrder, twoPasses = c.before;
        std::reverse(backwards.begin() + static_cast<long>(c.before.size()),
                     backwards.begin() + static_cast<long>(c.before.size() + c.fan.size()));
        twoPasses.insert(twoPasses.end(), c.after.begin(), c.after.end());
        for (std::size_t i : {2, 0, 3, 1})
            twoPasses.push_back(c.fan[i]);
        const std::vector<TTunPnt> fanPoints = OnRoof(l, r, c.fan);
        for (const TTunPnt &p : fanPoints)
            ASSERT_EQ(p.pie_dist, fanPoints[0].pie_dist) << "the fan's points share one position";
        for (const auto &[order, xy] : {std::pair{"in order", inOrder}, {"fan backwards", backwards},
                                        {"the fan again after the rest", twoPasses}}) {
            SCOPED_TRACE(order);
            std::vector<TTunPnt> pnts = OnRoof(l, r, xy);
            // The sheet and the area page build the areas from points as read, unsorted.
            TSCalcArea unsorted(l, r, pnts);
            double under = -1.0, over = -1.0;
            ASSERT_EQ(unsorted.Calc(under, over), 1);
            EXPECT_NEAR(over, c.over, kAreaTol);
            EXPECT_NEAR(under, c.under, kAreaTol);
            SortByOutlinePosition(pnts);
            for (std::size_t i = 0; i < pnts.size(); ++i) {
                EXPECT_NEAR(pnts[i].sect_x, inOrder[i].first, 1e-12) << i;
                EXPECT_NEAR(pnts[i].sect_y, inOrder[i].second, 1e-12) << i;
            }
            EXPECT_EQ(CheckProfileCross(pnts), ProfileFit);
            const Areas drawn = Drawn(l, r, pnts);
            ASSERT_EQ(drawn.result, 1);
            EXPECT_NEAR(drawn.over, c.over, kAreaTol);
            EXPECT_NEAR(drawn.under, c.under, kAreaTol);
        }
    }
}

TEST(CalcArea, PolygonsArePaintedAlternatelyMagentaAndGreen)
{
    TSegList l, r;
    FlatRoofHalves(3.0, 2.0, l, r);
    // Over, under, over: three polygons.
    std::vector<TTunPnt> pnts = OnRoof(l, r, {{-1.5, 3.2}, {-0.5, 3.2}, {0.5, 2.9}, {1.5, 3.2}});
    SortByOutlinePosition(pnts);
    TSCalcArea calc(l, r, pnts);
    std::vector<TColor> runs;
    int edges = 0;
    calc.Painter = [&](TColor colour, double, double, double, double) {
        ++edges;
        if (runs.empty() || runs.back() != colour)
            runs.push_back(colour);
    };
    double under = 0, over = 0;
    // Not asked to draw: nothing is painted.
    {
        TSCalcArea quiet(l, r, pnts);
        quiet.Painter = calc.Painter;
        ASSERT_EQ(quiet.Calc(under, over), 1);
        EXPECT_EQ(edges, 0);
    }
    calc.DrawPolygons = 1;
    ASSERT_EQ(calc.Calc(under, over), 1);
    const TColor magenta = RGBColor(255, 0, 255), green = RGBColor(0, 255, 0);
    EXPECT_EQ(runs, (std::vector<TColor>{magenta, green, magenta}));
    EXPECT_GT(edges, 3000); // the outline walked back in 1 mm steps
}

TEST(CalcArea, CrossingPointsFollowTheRawSignsAndSkipNearPoints)
{
    TSegList l, r;
    FlatRoofHalves(3.0, 2.0, l, r);
    struct Case {
        const char *name;
        std::vector<std::pair<double, double>> xy;
        double exactZeroAt; // x of a point whose distance is set to exactly 0, or NaN
        std::size_t points;  // working points after Calc: the points, two foot points, crossings
    } cases[] = {
        {"+0.5 mm against -0.5 mm still crosses", {{-1, 3.2}, {-0.2, 3.0005}, {0.2, 2.9995}, {1, 2.8}}, NAN, 7},
        {"a distance of exactly 0 does not", {{-1, 3.2}, {-0.2, 3.0}, {0.2, 2.9995}, {1, 2.8}}, -0.2, 6},
        {"a crossing within 1 mm of a point is that point", {{-1, 3.2}, {-0.2, 3.0004}, {0.2, 2.8}, {1, 2.8}},
         NAN, 6},
    };
    for (const Case &c : cases) {
        std::vector<TTunPnt> pnts = OnRoof(l, r, c.xy);
        for (TTunPnt &p : pnts)
            if (p.sect_x == c.exactZeroAt)
                p.rdoff = 0.0;
        SortByOutlinePosition(pnts);
        TSCalcArea calc(l, r, pnts);
        double under = 0, over = 0;
        ASSERT_EQ(calc.Calc(under, over), 1) << c.name;
        EXPECT_EQ(calc.Points.size(), c.points) << c.name;
        EXPECT_EQ(calc.PointCount, static_cast<int>(c.points)) << c.name;
    }
}

TEST(CalcArea, FailuresGiveNoAreas)
{
    TSegList l, r, none;
    CircleHalves(5.0, 0.0, l, r);
    const std::vector<TTunPnt> two = OnCircle(l, r, 5.2, {-0.5, 0.5});
    TSegList bigL, bigR;
    CircleHalves(10.0, 0.0, bigL, bigR);
    // Reduced against a larger outline: their positions lie beyond this chain.
    const std::vector<TTunPnt> foreign = OnCircle(bigL, bigR, 10.2, {-2.5, -2.0, 2.0, 2.5});
    struct Case {
        const char *name;
        const TSegList &left, &right;
        std::vector<TTunPnt> pnts;
        int result, error;
    } cases[] = {
        {"one point", l, r, {two[0]}, -1, CalcAreaBuildFailed},
        {"no outline", none, none, two, -1, CalcAreaBuildFailed},
        {"points of another section", l, r, foreign, -2, CalcAreaOffOutline},
    };
    for (const Case &c : cases) {
        std::vector<TTunPnt> pnts = c.pnts;
        SortByOutlinePosition(pnts);
        TSCalcArea calc(c.left, c.right, pnts);
        double under = -1.0, over = -1.0;
        EXPECT_EQ(calc.Calc(under, over), c.result) << c.name;
        EXPECT_EQ(calc.ErrorCode, c.error) << c.name;
        EXPECT_EQ(under, 0.0) << c.name;
        EXPECT_EQ(over, 0.0) << c.name;
    }
}

// ---- a stretch of the outline with no point ------------------------------------------------
//
// Sorted along the outline, the points on either side of an unmeasured stretch are neighbours; a
// straight chord between them runs across the section, and the polygon behind it takes the
// design's inside for under-break. A stretch much longer than the profile's own spacing beside it
// carries its ends' breaks along the outline instead; a profile measured evenly, at any spacing,
// is its polygon.

// A shaft of radius 4 with nine points 0.14–0.16 outside on one half, every 20 degrees: the other
// half, unmeasured, is a stretch ten times the spacing beside it and carries its ends' breaks; the
// measured stretches are their chords, the one across the outline's ends at the south point
// (where the chain begins and ends) too. Measured on the south half the unmeasured stretch lies
// over the north, measured on the north half across the outline's ends: the same areas.
TEST(CalcArea, AShaftMeasuredOnOneHalfCountsNoInsideAsOverBreak)
{
    const double R = 4.0;
    TSegList l, r;
    CircleHalves(R, 0.0, l, r);
    const double breaks[9] = {0.15, 0.14, 0.16, 0.15, 0.14, 0.16, 0.15, 0.14, 0.16};
    for (const double first : {95.0, 275.0}) {
        SCOPED_TRACE(first < 180 ? "the south half measured" : "the north half measured");
        std::vector<std::pair<double, double>> polar;
        for (int i = 0; i < 9; ++i)
            polar.emplace_back((first + 20.0 * i) * kDeg, R + breaks[i]);
        const std::vector<TTunPnt> pnts = Polar(l, r, polar);
        const Areas drawn = Drawn(l, r, pnts);
        ASSERT_EQ(drawn.result, 1);
        EXPECT_NEAR(drawn.under, 0.0, kAreaTol);
        const double gap = CarriedOnCircle(R, 200.0 * kDeg, breaks[8], breaks[0]);
        EXPECT_NEAR(drawn.over, ChordsAgainstCircle(R, polar).over + gap, kAreaTol);
        // The unrolled area: every stretch's breaks carried, all round.
        double unrolled = 0.0;
        for (int i = 1; i < 9; ++i)
            unrolled += R * 20.0 * kDeg * (breaks[i - 1] + breaks[i]) / 2.0;
        EXPECT_NEAR(Unrolled(l, r, pnts).over, unrolled + R * 200.0 * kDeg * (breaks[8] + breaks[0]) / 2.0, kAreaTol);
    }
}

// Fault: a circular section measured over its top 210 degrees every 30 (a bay's readings aimed by
// hand, 0.12 outside) and its bottom 150 degrees, five spacings, left: the chord across the bottom
// was only partly carried and cut deep into the design, some 25 m² of under-break from points all
// outside. Five spacings and more are carried whole: the measured chords (dipping inside a wide
// circle between the readings) and the band of the breaks carried round the bottom.
TEST(CalcArea, ABottomLeftUnmeasuredFiveSpacingsLongIsCarriedWhole)
{
    for (const double R : {3.0, 5.5, 12.0}) {
        SCOPED_TRACE(R);
        TSegList l, r;
        CircleHalves(R, 0.0, l, r);
        std::vector<std::pair<double, double>> polar;
        for (int i = 0; i < 8; ++i)
            polar.emplace_back((-105.0 + 30.0 * i) * kDeg, R + 0.12);
        const Areas drawn = Drawn(l, r, Polar(l, r, polar));
        ASSERT_EQ(drawn.result, 1);
        const Areas chords = ChordsAgainstCircle(R, polar);
        EXPECT_NEAR(drawn.under, chords.under, kAreaTol);
        EXPECT_NEAR(drawn.over, chords.over + CarriedOnCircle(R, 150.0 * kDeg, 0.12, 0.12), kAreaTol);
    }
}

// The same shaft measured densely on its south half (every 5 degrees): the measured stretches
// read as their chords (the one across the south point included), the north half carries its
// ends' breaks: a closed form.
TEST(CalcArea, ADenselyMeasuredHalfReadsAsBeforeAndTheGapCarriesItsEnds)
{
    const double R = 4.0;
    TSegList l, r;
    CircleHalves(R, 0.0, l, r);
    for (const double sign : {1.0, -1.0}) {
        SCOPED_TRACE(sign > 0 ? "outside" : "inside");
        std::vector<std::pair<double, double>> all; // from 92.5 degrees round the south to 272.5
        for (int i = 0; i <= 36; ++i)
            all.emplace_back((92.5 + 5.0 * i) * kDeg, R + sign * (0.14 + 0.01 * (i % 3)));
        const Areas drawn = Drawn(l, r, Polar(l, r, all));
        ASSERT_EQ(drawn.result, 1);
        const Areas measured = ChordsAgainstCircle(R, all);
        // From 272.5 (-87.5) degrees over the north to 92.5 degrees.
        const double gap = CarriedOnCircle(R, 180.0 * kDeg, all.back().second - R, all.front().second - R);
        EXPECT_NEAR(drawn.over, sign > 0 ? measured.over + gap : 0.0, kAreaTol);
        EXPECT_NEAR(drawn.under, sign > 0 ? 0.0 : measured.under + gap, kAreaTol);
    }
}

// 일반: a horseshoe of crown R 5.3, points 0.15 outside (inside) on both walls and none over the
// crown: the walls' band, and over the crown the band of the carried breaks; with the right wall
// outside and the left inside, the break carried across goes from +0.15 to -0.15 and meets the
// outline halfway, over the crown's top.
TEST(CalcArea, WallsMeasuredAndTheCrownNotCarryTheWallsBreaksOverIt)
{
    const double R = 5.3, h = 3.0;
    TSegList l, r;
    HorseshoeHalves(R, h, l, r);
    const auto wallPoints = [&](double dRight, double dLeft) {
        std::vector<TTunPnt> pnts;
        for (int i = 0; i < 6; ++i) {
            const double y = -0.3 - 0.5 * i;
            pnts.push_back(ReducedAt(l, r, R + dRight, y));
            pnts.push_back(ReducedAt(l, r, -R - dLeft, y));
        }
        return pnts;
    };
    const double walls = 2 * CarriedOnLine(2.5, 0.15, 0.15);
    const double crown = 2 * CarriedOnLine(0.3, 0.15, 0.15);
    {
        SCOPED_TRACE("outside");
        const Areas drawn = Drawn(l, r, wallPoints(0.15, 0.15));
        ASSERT_EQ(drawn.result, 1);
        EXPECT_NEAR(drawn.over, walls + crown + CarriedOnCircle(R, M_PI, 0.15, 0.15), 1e-3);
        EXPECT_NEAR(drawn.under, 0.0, kAreaTol);
    }
    {
        SCOPED_TRACE("inside");
        const Areas drawn = Drawn(l, r, wallPoints(-0.15, -0.15));
        ASSERT_EQ(drawn.result, 1);
        EXPECT_NEAR(drawn.over, 0.0, kAreaTol);
        EXPECT_NEAR(drawn.under, walls + crown + CarriedOnCircle(R, M_PI, -0.15, -0.15), 1e-3);
    }
    {
        SCOPED_TRACE("right outside, left inside");
        const Areas drawn = Drawn(l, r, wallPoints(0.15, -0.15));
        ASSERT_EQ(drawn.result, 1);
        // Along the gap (0.3 of wall, the crown, 0.3 of wall) the break falls linearly from 0.15
        // to -0.15: 0.075 at the crown's springing, 0 at its top.
        const double g = 0.6 + M_PI * R, atSpring = 0.15 - 0.3 * 0.3 / g;
        const double half = CarriedOnLine(0.3, 0.15, atSpring) + CarriedOnCircle(R, M_PI / 2, atSpring, 0.0);
        const double halfInside = CarriedOnLine(0.3, -0.15, -atSpring) + CarriedOnCircle(R, M_PI / 2, -atSpring, 0.0);
        EXPECT_NEAR(drawn.over, walls / 2 + half, 1e-3);
        EXPECT_NEAR(drawn.under, walls / 2 + halfInside, 1e-3);
    }
}

// Evenly measured profiles read as their polygon at any spacing: random profiles round circles of
// 3 to 12 m, all round (a shaft) or over an open arch, the points 0.5 to 3 m apart (each stretch
// within 20 % of the profile's spacing), 5 mm to 1 m outside, inside or either, and their
// coordinates to 2 to 4 decimals, against the closed form of their chords; small breaks included,
// where chords between points outside dip inside the outline (that region is under-break). One
// point fewer, or the spacing a few cm wider, reads as its own polygon again: no jump.
TEST(CalcArea, FullyMeasuredRandomProfilesReadAsTheirChords)
{
    Uniform uniform{63};
    double worst = 0.0;
    int withUnder = 0, withOver = 0;
    for (int run = 0; run < 120; ++run) {
        SCOPED_TRACE(run);
        const double R = uniform(3.0, 12.0);
        const bool ring = run % 2 == 0;
        const int side = run % 3; // 0 outside, 1 inside, 2 either
        const double spacing = uniform(0.5, 3.0), smallest = uniform(0.005, 0.05);
        const double half = ring ? M_PI : uniform(1.0, 3.0); // an arch's half angle
        TSegList l, r;
        if (ring)
            CircleHalves(R, 0.0, l, r);
        else
            ArchHalves(R, half, l, r);
        // Angles from -half on, each stretch the spacing +- 20 %; the breaks mostly small. All
        // round, the spacing that fits the circle.
        const auto profile = [&](double widen, int leaveOut) {
            Uniform again{uniform.seed};
            std::vector<std::pair<double, double>> polar;
            const int ringPoints = std::max(3, static_cast<int>(std::floor(2 * M_PI * R / (spacing + widen))));
            const double step = ring ? 2 * M_PI / ringPoints : (spacing + widen) / R;
            for (int i = 0;; ++i) {
                const double a = -half + step * (i + (ring ? 0.0 : 1.0) + again(-0.1, 0.1));
                if (ring ? i == ringPoints : a > half - 0.5 * step)
                    break;
                const double size = again(0.0, 1.0) < 0.5 ? again(smallest, 0.05) : again(0.005, 1.0);
                const double sign = side == 0 ? 1.0 : side == 1 ? -1.0 : (again(0.0, 1.0) < 0.5 ? -1.0 : 1.0);
                if (i != leaveOut)
                    polar.emplace_back(a, R + sign * size);
            }
            return polar;
        };
        // The section coordinates as a file holds them, to 2, 3 or 4 decimals.
        const double unit = std::pow(10.0, 2 + run % 3);
        for (auto [widen, leaveOut] : {std::pair{0.0, -1}, std::pair{0.0, 3}, std::pair{0.03, -1}}) {
            std::vector<std::pair<double, double>> polar = profile(widen, leaveOut);
            for (auto &[a, rad] : polar) {
                const double x = std::round(rad * std::sin(a) * unit) / unit;
                const double y = std::round(rad * std::cos(a) * unit) / unit;
                a = std::atan2(x, y);
                rad = std::hypot(x, y);
            }
            const Areas exact = ChordsAgainstCircle(R, polar, ring);
            const Areas drawn = Drawn(l, r, Polar(l, r, polar));
            ASSERT_EQ(drawn.result, 1);
            EXPECT_NEAR(drawn.under, exact.under, kAreaTol) << polar.size() << " points";
            EXPECT_NEAR(drawn.over, exact.over, kAreaTol) << polar.size() << " points";
            worst = std::max({worst, std::fabs(drawn.under - exact.under), std::fabs(drawn.over - exact.over)});
            withUnder += exact.under > 1e-3;
            withOver += exact.over > 1e-3;
        }
        uniform(0.0, 1.0);
    }
    // Both kinds of area came up (points outside whose chords dip inside too).
    EXPECT_GT(withUnder, 150);
    EXPECT_GT(withOver, 150);
    RecordProperty("worst difference (m2)", std::to_string(worst));
}

// The profiles of the check at 1366 × 768, 0.15 outside: rings all round a circle R 5.3 of 24 and
// 23 points (1.39 and 1.45 m apart), R 8 every 2.0 m, a shaft R 4.27 every 1.7 m, and a run of 13
// points every 2 m over an arch. Each reads as its polygon (the ring of 24: 4.004, not 3.837), so
// one point fewer changes the area by the polygon's own change; unrolled, a ring is 2πR × 0.15.
TEST(CalcArea, EvenlySpacedProfilesOfTheCheckReadAsTheirPolygons)
{
    const double d = 0.15;
    struct Case {
        const char *name;
        double R;
        int points;
        double spacing; // along the outline, for an arch; 0 all round
    } cases[] = {
        {"R 5.3, 24 points all round", 5.3, 24, 0.0},  {"R 5.3, 23 points all round", 5.3, 23, 0.0},
        {"R 8, every 2.0 m all round", 8.0, 25, 0.0},  {"shaft R 4.27, every 1.7 m", 4.27, 16, 0.0},
        {"13 points every 2 m over an arch R 5.3", 5.3, 13, 2.0},
    };
    double ring24 = 0.0, ring23 = 0.0;
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        TSegList l, r;
        const bool ring = c.spacing == 0.0;
        if (ring)
            CircleHalves(c.R, 0.0, l, r);
        else
            ArchHalves(c.R, 2.6, l, r);
        std::vector<std::pair<double, double>> polar;
        for (int i = 0; i < c.points; ++i)
            polar.emplace_back(ring ? 2 * M_PI * i / c.points - M_PI + 0.01 : (i - 6) * c.spacing / c.R, c.R + d);
        double polygon = 0.0; // the triangles from the centre less the design
        for (std::size_t i = 0; i + (ring ? 0 : 1) < polar.size(); ++i)
            polygon += 0.5 * (c.R + d) * (c.R + d) * std::sin(ring ? 2 * M_PI / c.points : c.spacing / c.R);
        polygon -= 0.5 * c.R * c.R * (ring ? 2 * M_PI : 12 * c.spacing / c.R);
        const std::vector<TTunPnt> pnts = Polar(l, r, polar);
        const Areas drawn = Drawn(l, r, pnts);
        ASSERT_EQ(drawn.result, 1);
        EXPECT_NEAR(drawn.over, polygon, kAreaTol);
        EXPECT_NEAR(drawn.under, 0.0, kAreaTol);
        EXPECT_NEAR(Unrolled(l, r, pnts).over, ring ? 2 * M_PI * c.R * d : 12 * c.spacing * d, kAreaTol);
        if (c.R == 5.3 && ring)
            (c.points == 24 ? ring24 : ring23) = drawn.over;
    }
    EXPECT_NEAR(ring24, 4.004, 5e-4);
    // 24 points to 23: the polygon's own change, some 0.05 m².
    EXPECT_NEAR(ring24 - ring23, 0.5 * 5.45 * 5.45 * (24 * std::sin(2 * M_PI / 24) - 23 * std::sin(2 * M_PI / 23)),
                2 * kAreaTol);
}

// Points a few mm to cm outside a horseshoe (crown R 5.3, walls 2.3 m) every 1.4 m: the chords
// between them dip inside the crown, and that region is under-break, the region outside the crown
// and beside the walls over-break: against the regions integrated along horizontal lines. The same
// for random profiles round horseshoes, open and closed at the bottom: R 3 to 12, walls 1 to 3 m,
// the points evenly 0.5 to 3 m apart, 5 mm to 1 m outside, inside or either.
TEST(CalcArea, ChordsDippingInsideTheOutlineAreUnderBreak)
{
    const auto check = [](double R, double h, bool bottom, const std::vector<std::pair<double, double>> &sd) {
        TSegList l, r;
        HorseshoeHalves(R, h, l, r, bottom);
        std::vector<TTunPnt> pnts = AlongOutline(l, r, sd);
        SortByOutlinePosition(pnts);
        // Large breaks inside beside a corner may fold the profile over itself (refused before any
        // area is computed) or, sorted along the outline, space it unevenly.
        const std::vector<double> weights = TSCalcArea(l, r, pnts).StretchWeights();
        if (CheckProfileCross(pnts) != ProfileFit || std::any_of(weights.begin(), weights.end(), [](double w) {
                return w > 0.0;
            }))
            return Areas{};
        // The profile in the chain's order, from the right wall: the polygon all round; open,
        // from the last point's foot along the outline (in closed form, every 1 mm) to the left
        // wall's foot, along the floor, and up the outline to the first point's foot: the
        // design's own outline, adding no area.
        std::vector<std::pair<double, double>> polygon;
        for (auto p = pnts.rbegin(); p != pnts.rend(); ++p)
            polygon.emplace_back(p->sect_x, p->sect_y);
        if (!bottom) {
            const double length = 2 * h + M_PI * R;
            const auto at = [&](double s) {
                if (s <= h)
                    return std::pair{R, -h + s};
                if (s >= h + M_PI * R)
                    return std::pair{-R, -(s - h - M_PI * R)};
                return std::pair{R * std::cos((s - h) / R), R * std::sin((s - h) / R)};
            };
            const double last = length - pnts.front().pie_dist, first = length - pnts.back().pie_dist;
            // Every 5 mm over the crown (the chords' loss stays below 1e-5 m²), the walls' ends.
            const auto follow = [&](double from, double to) {
                for (double s = from; s < to;) {
                    polygon.push_back(at(s));
                    s = s < h ? h : s < h + M_PI * R ? std::min(s + 0.005, h + M_PI * R) : to;
                }
            };
            follow(last, length);
            polygon.push_back(at(length));
            follow(0.0, first);
            polygon.push_back(at(first));
        }
        const Areas exact = ByHorizontalLines(polygon, HorseshoeRegion(R, h), -h - 1.1, R + 1.1);
        const Areas drawn = Drawn(l, r, pnts);
        EXPECT_EQ(drawn.result, 1);
        EXPECT_NEAR(drawn.under, exact.under, kLinesTol);
        EXPECT_NEAR(drawn.over, exact.over, kLinesTol);
        return drawn;
    };
    // The check's horseshoe, points every 1.4 m from the foot of the right wall.
    const double R = 5.3, h = 2.3, length = 2 * h + M_PI * R;
    for (const double d : {0.005, 0.02}) {
        SCOPED_TRACE(d);
        std::vector<std::pair<double, double>> sd;
        for (double s = 0.0; s < length; s += 1.4)
            sd.emplace_back(s, d);
        sd.emplace_back(length, d);
        const Areas drawn = check(R, h, false, sd);
        // The chords' dips over the crown, some 0.42 (0.21) m²; the walls' band less the chords'
        // dips at the springings, and a little beside each point on the crown.
        EXPECT_GT(drawn.under, d < 0.01 ? 0.4 : 0.2);
        EXPECT_GT(drawn.over, d < 0.01 ? 0.015 : 0.1);
        RecordProperty(d < 0.01 ? "5 mm outside: under, over" : "20 mm outside: under, over",
                       std::to_string(drawn.under) + ", " + std::to_string(drawn.over));
    }

    Uniform uniform{20};
    int checked = 0;
    for (int run = 0; run < 40; ++run) {
        SCOPED_TRACE(run);
        const double R = uniform(3.0, 12.0), h = uniform(1.0, 3.0), spacing = uniform(0.5, 3.0);
        const bool bottom = run % 2 == 1;
        const int side = run % 3;
        const double length = 2 * h + M_PI * R + (bottom ? 2 * R : 0.0);
        const int n = std::max(3, static_cast<int>(std::floor(length / spacing)));
        const double step = length / n;
        std::vector<std::pair<double, double>> sd;
        for (int i = 0; i < n; ++i) {
            const double size = uniform(0.0, 1.0) < 0.5 ? uniform(0.005, 0.05) : uniform(0.005, 1.0);
            const double sign = side == 0 ? 1.0 : side == 1 ? -1.0 : (uniform(0.0, 1.0) < 0.5 ? -1.0 : 1.0);
            // Open: from half a step up the right wall; closed: all round, from the bottom's middle.
            sd.emplace_back(step * (i + 0.5 + uniform(-0.1, 0.1)), sign * size);
        }
        checked += check(R, h, bottom, sd).result == 1;
    }
    EXPECT_GT(checked, 30);
}

// Whether a stretch is carried follows its length against the spacing beside it, whatever the
// spacing and the radius: random arches of R 3 to 12 measured every 0.5 to 3 m (+- 10 %) with a
// stretch left out 1.5 to 2.25 times the spacing (a reading missing: its chord, weight 0) or 5 to
// 12 times it (carried, weight 1), breaks 5 mm to 1 m on either side: against the closed
// forms. Between, the chord is blended toward the carried breaks: a stretch growing from 2.5 to 8
// spacings in 4 cm steps reads as the blended profile computed point by point and changes
// smoothly, never by a jump.
TEST(CalcArea, AStretchIsCarriedByItsLengthAgainstTheSpacingBesideIt)
{
    Uniform uniform{7};
    int chords = 0, carried = 0;
    for (int run = 0; run < 80; ++run) {
        SCOPED_TRACE(run);
        const bool plain = run % 2 == 1;
        const double R = uniform(3.0, 12.0), ratio = plain ? uniform(5.0, 12.0) : uniform(1.5, 2.25);
        const double spacing = uniform(0.5, std::min(3.0, 5.7 * R / (ratio + 8.8)));
        const int side = run % 3;
        const auto breakAt = [&] {
            const double size = uniform(0.0, 1.0) < 0.5 ? uniform(0.005, 0.05) : uniform(0.005, 1.0);
            const double sign = side == 0 ? 1.0 : side == 1 ? -1.0 : (uniform(0.0, 1.0) < 0.5 ? -1.0 : 1.0);
            return R + sign * size;
        };
        // Four stretches each side of the one left out, about the crown.
        std::vector<std::pair<double, double>> left, right;
        double a = -ratio * spacing / (2 * R);
        for (int i = 0; i < 5; ++i, a -= spacing * uniform(0.9, 1.1) / R)
            left.insert(left.begin(), {a, breakAt()});
        a = ratio * spacing / (2 * R);
        for (int i = 0; i < 5; ++i, a += spacing * uniform(0.9, 1.1) / R)
            right.emplace_back(a, breakAt());
        TSegList l, r;
        ArchHalves(R, std::max(-left.front().first, right.back().first) + 0.1, l, r);
        std::vector<std::pair<double, double>> all = left;
        all.insert(all.end(), right.begin(), right.end());
        std::vector<TTunPnt> pnts = Polar(l, r, all);
        SortByOutlinePosition(pnts);
        const std::vector<double> weights = TSCalcArea(l, r, pnts).StretchWeights();
        ASSERT_EQ(weights.size(), 9u);
        for (std::size_t j = 0; j < 9; ++j)
            EXPECT_EQ(weights[j], j == 4 && plain ? 1.0 : 0.0) << j;
        Areas want = ChordsAgainstCircle(R, all);
        if (plain) {
            const Areas measured[2] = {ChordsAgainstCircle(R, left), ChordsAgainstCircle(R, right)};
            // The chain runs from the right (positive angles) to the left.
            const Areas gap = CarriedRound(R, right.front().first - left.back().first, right.front().second - R,
                                           left.back().second - R);
            want.over = measured[0].over + measured[1].over + gap.over;
            want.under = measured[0].under + measured[1].under + gap.under;
        }
        const Areas drawn = Drawn(l, r, pnts);
        ASSERT_EQ(drawn.result, 1);
        EXPECT_NEAR(drawn.over, want.over, kAreaTol);
        EXPECT_NEAR(drawn.under, want.under, kAreaTol);
        (plain ? carried : chords)++;
    }
    EXPECT_EQ(chords, 40);
    EXPECT_EQ(carried, 40);

    // The sweep: R 6, every 1 m, +0.15 before the stretch and +0.10 (-0.10) after it.
    const double R = 6.0, spacing = 1.0;
    TSegList l, r;
    ArchHalves(R, 2.5, l, r);
    for (const double after : {0.10, -0.10}) {
        SCOPED_TRACE(after);
        std::vector<double> areas;
        for (double gap = 2.5; gap <= 8.0 + 1e-9; gap += 0.04) {
            std::vector<std::pair<double, double>> left, right;
            for (int i = 4; i >= 0; --i)
                left.emplace_back(-gap / (2 * R) - i * spacing / R, R + 0.15);
            for (int i = 0; i < 5; ++i)
                right.emplace_back(gap / (2 * R) + i * spacing / R, R + after);
            // The stretch from the right's first point to the left's last, point by point: the
            // chord's point blended toward the carried break's by the weight of its ratio.
            const double t0 = (gap / spacing - 2.5) / 2.0, t = std::clamp(t0, 0.0, 1.0), w = t * t * (3 - 2 * t);
            const auto [a0, r0] = right.front();
            const auto [a1, r1] = left.back();
            std::vector<std::pair<double, double>> all(right.rbegin(), right.rend());
            for (int k = 1; k < 4000; ++k) {
                const double u = k / 4000.0;
                const double cx = r0 * std::sin(a0) + (r1 * std::sin(a1) - r0 * std::sin(a0)) * u;
                const double cy = r0 * std::cos(a0) + (r1 * std::cos(a1) - r0 * std::cos(a0)) * u;
                const double ka = a0 + (a1 - a0) * u, kr = r0 + (r1 - r0) * u;
                const double x = (1 - w) * cx + w * kr * std::sin(ka), y = (1 - w) * cy + w * kr * std::cos(ka);
                all.emplace_back(std::atan2(x, y), std::hypot(x, y));
            }
            all.insert(all.end(), left.rbegin(), left.rend());
            const Areas want = ChordsAgainstCircle(R, all);
            std::vector<std::pair<double, double>> measured = left;
            measured.insert(measured.end(), right.begin(), right.end());
            const Areas drawn = Drawn(l, r, Polar(l, r, measured));
            ASSERT_EQ(drawn.result, 1) << gap;
            EXPECT_NEAR(drawn.over, want.over, kAreaTol) << gap;
            EXPECT_NEAR(drawn.under, want.under, kAreaTol) << gap;
            areas.push_back(drawn.over);
            areas.push_back(drawn.under);
        }
        // 4 cm more of the stretch changes either area by some 0.07 m² at most; a switch between
        // chord and carried breaks would move it by their whole difference, up to 6 m² here.
        double steepest = 0.0;
        for (std::size_t k = 2; k < areas.size(); ++k)
            steepest = std::max(steepest, std::fabs(areas[k] - areas[k - 2]));
        RecordProperty(after > 0 ? "steepest step, out" : "steepest step, in", std::to_string(steepest));
        EXPECT_LT(steepest, 0.1);
    }
}

// Closed outlines, whose ends meet: a circle, a horseshoe closed at its bottom; open ones: the
// horseshoe without its bottom, an arch, a flat roof. The length is the outline's own (a gap
// between the ends not counted, as between pieces).
TEST(CalcArea, OutlinesWhoseEndsMeetAreClosed)
{
    TSegList l, r;
    CircleHalves(5.0, 1.0, l, r);
    EXPECT_TRUE(OutlineLoopOf(l, r).Closed);
    EXPECT_NEAR(OutlineLoopOf(l, r).Length, 2 * M_PI * 5.0, 1e-9);
    HorseshoeHalves(5.3, 2.3, l, r, true);
    EXPECT_TRUE(OutlineLoopOf(l, r).Closed);
    EXPECT_NEAR(OutlineLoopOf(l, r).Length, M_PI * 5.3 + 2 * 2.3 + 2 * 5.3, 1e-9);
    HorseshoeHalves(5.3, 2.3, l, r);
    EXPECT_FALSE(OutlineLoopOf(l, r).Closed);
    EXPECT_NEAR(OutlineLoopOf(l, r).Length, M_PI * 5.3 + 2 * 2.3, 1e-9);
    ArchHalves(5.0, 3.0, l, r);
    EXPECT_FALSE(OutlineLoopOf(l, r).Closed);
    FlatRoofHalves(3.0, 2.0, l, r);
    EXPECT_FALSE(OutlineLoopOf(l, r).Closed);
    EXPECT_FALSE(OutlineLoopOf(TSegList{}, TSegList{}).Closed);
    // Bottom lines stopping short of the middle: closed while the gap is one a half's pieces may
    // leave between them (0.1 m), random gaps well either side of it.
    Uniform uniform{5};
    for (int run = 0; run < 40; ++run) {
        const bool meets = run % 2 == 0;
        const double gap = meets ? uniform(0.0, 0.095) : uniform(0.105, 1.0), side = uniform(0.0, 1.0);
        HorseshoeHalves(5.3, 2.3, l, r, true);
        TSeg s;
        ASSERT_EQ(MakeSectLineSeg(s, -5.3, -2.3, -gap * side, -2.3), -1);
        l.back() = s;
        ASSERT_EQ(MakeSectLineSeg(s, 5.3, -2.3, gap * (1 - side), -2.3), 1);
        r.back() = s;
        EXPECT_EQ(OutlineLoopOf(l, r).Closed, meets) << gap;
    }
}
