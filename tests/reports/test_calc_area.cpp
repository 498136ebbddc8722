// Drawing-based areas against areas worked another way: a uniform over-break around a circular
// outline (triangles of the profile's chords less the design sector), profiles crossing a circular
// outline once and several times (the chords cut at the circle, triangles less sectors), a flat
// roof (rectangles and triangles), a profile crossing the outline once; the unrolled areas of the
// same profiles (arc length times distance); the crossing points, the painting colours and the
// failures.
#include "BreakArea.h"
#include "CalcArea.h"
#include "area_fixture.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <limits>
#include <vector>

namespace {

constexpr double kAreaTol = 1e-4; // m²: the outline walk in 1 mm chords stays far below this

struct Areas {
    int result = 0;
    double under = -1.0, over = -1.0;
};

// The drawing-based areas; a gap tolerance given replaces the calculator's.
Areas Drawn(const TSegList &l, const TSegList &r, std::vector<TTunPnt> pnts, double gapTolerance = -1.0)
{
    SortByOutlinePosition(pnts);
    TSCalcArea calc(l, r, pnts);
    if (gapTolerance >= 0.0)
        calc.GapTolerance = gapTolerance;
    Areas a;
    a.result = calc.Calc(a.under, a.over);
    return a;
}

Areas Unrolled(std::vector<TTunPnt> pnts)
{
    SortByOutlinePosition(pnts);
    Areas a;
    a.result = CheckProfileCross(pnts);
    CalcBreakArea(pnts, a.under, a.over);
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
// steps to the foot points at the profile's ends sweep no angle and add nothing.
Areas ChordsAgainstCircle(double R, const std::vector<std::pair<double, double>> &polar)
{
    Areas a{1, 0.0, 0.0};
    for (std::size_t i = 1; i < polar.size(); ++i) {
        const double x0 = polar[i - 1].second * std::sin(polar[i - 1].first);
        const double y0 = polar[i - 1].second * std::cos(polar[i - 1].first);
        const double dx = polar[i].second * std::sin(polar[i].first) - x0;
        const double dy = polar[i].second * std::cos(polar[i].first) - y0;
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

constexpr double kDeg = M_PI / 180.0;

std::vector<TTunPnt> Polar(const TSegList &l, const TSegList &r, const std::vector<std::pair<double, double>> &polar)
{
    std::vector<TTunPnt> pnts;
    for (auto [a, rad] : polar)
        pnts.push_back(ReducedAt(l, r, rad * std::sin(a), rad * std::cos(a)));
    return pnts;
}

// A horseshoe: the crown a half circle R about the origin from (R, 0) over the top to (-R, 0),
// the walls straight down from there to y = -h.
void HorseshoeHalves(double R, double h, TSegList &left, TSegList &right)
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
}

} // namespace

// A chord from outside the circle to inside it meets the circle's line a second time beyond its
// inner end; only the crossing on the chord itself may close a polygon. The two-point profiles
// stand 3 m apart on the arc, a gap (their chord strays 0.2 m from the breaks carried along the
// outline): their chords are tested with gaps taken as chords, and by default the breaks are
// carried across, from +0.2 to -0.1 (-0.2 to +0.1), meeting the outline two thirds of the way.
TEST(CalcArea, CrossingsOnArcsStayOnTheChord)
{
    const double R = 5.0;
    TSegList l, r;
    CircleHalves(R, 0.0, l, r);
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
        std::vector<TTunPnt> pnts;
        for (auto [a, rad] : c.polar)
            pnts.push_back(ReducedAt(l, r, rad * std::sin(a), rad * std::cos(a)));
        const Areas exact = ChordsAgainstCircle(R, c.polar);
        const Areas drawn = Drawn(l, r, pnts, std::numeric_limits<double>::infinity());
        ASSERT_EQ(drawn.result, 1) << c.name;
        EXPECT_NEAR(drawn.under, exact.under, kAreaTol) << c.name;
        EXPECT_NEAR(drawn.over, exact.over, kAreaTol) << c.name;
        if (c.polar.size() > 2) {
            const Areas byDefault = Drawn(l, r, pnts);
            EXPECT_EQ(byDefault.under, drawn.under) << c.name << ": no gap";
            EXPECT_EQ(byDefault.over, drawn.over) << c.name << ": no gap";
        } else {
            const double d0 = c.polar[0].second - R, d1 = c.polar[1].second - R;
            const double sweep = c.polar[1].first - c.polar[0].first;
            const double zero = sweep * std::fabs(d0) / (std::fabs(d0) + std::fabs(d1));
            const double first = CarriedOnCircle(R, zero, d0, 0.0), second = CarriedOnCircle(R, sweep - zero, 0.0, d1);
            const Areas carried = Drawn(l, r, pnts);
            ASSERT_EQ(carried.result, 1) << c.name;
            EXPECT_NEAR(carried.over, d0 > 0 ? first : second, 1e-4) << c.name;
            EXPECT_NEAR(carried.under, d0 > 0 ? second : first, 1e-4) << c.name;
        }
    }
}

TEST(CalcArea, UniformOverBreakAroundACircle)
{
    const double R = 5.0, d = 0.2;
    TSegList l, r;
    CircleHalves(R, 0.0, l, r);
    std::vector<double> angles;
    for (int i = 0; i <= 12; ++i)
        angles.push_back(-1.2 + 0.2 * i);
    const std::vector<TTunPnt> pnts = OnCircle(l, r, R + d, angles);

    // The region between the profile's chords and the design arc: the triangles from the centre
    // to each chord, less the design sector.
    double chords = 0.0;
    for (std::size_t i = 1; i < angles.size(); ++i)
        chords += 0.5 * (R + d) * (R + d) * std::sin(angles[i] - angles[i - 1]);
    const double sweep = angles.back() - angles.front();
    const double expectedDrawn = chords - 0.5 * R * R * sweep;

    const Areas drawn = Drawn(l, r, pnts);
    ASSERT_EQ(drawn.result, 1);
    EXPECT_NEAR(drawn.over, expectedDrawn, kAreaTol);
    EXPECT_NEAR(drawn.under, 0.0, kAreaTol);

    // Unrolled: the distance times the arc length of the design outline between the feet.
    const Areas unrolled = Unrolled(pnts);
    EXPECT_EQ(unrolled.result, ProfileFit);
    EXPECT_NEAR(unrolled.over, d * R * sweep, kAreaTol);
    EXPECT_NEAR(unrolled.under, 0.0, kAreaTol);

    // Inside the outline by the same distance: under-break, the sector less the chords' triangles.
    double inner = 0.0;
    for (std::size_t i = 1; i < angles.size(); ++i)
        inner += 0.5 * (R - d) * (R - d) * std::sin(angles[i] - angles[i - 1]);
    const Areas under = Drawn(l, r, OnCircle(l, r, R - d, angles));
    ASSERT_EQ(under.result, 1);
    EXPECT_NEAR(under.under, 0.5 * R * R * sweep - inner, kAreaTol);
    EXPECT_NEAR(under.over, 0.0, kAreaTol);
    EXPECT_NEAR(Unrolled(OnCircle(l, r, R - d, angles)).under, d * R * sweep, kAreaTol);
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
        const Areas unrolled = Unrolled(pnts);
        EXPECT_NEAR(unrolled.over, c.over, kAreaTol) << c.name;
        EXPECT_NEAR(unrolled.under, c.under, kAreaTol) << c.name;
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
// straight chord between them runs across the section, and the polygon behind it took the
// design's inside for over-break. No area inside the outline may count as over-break, none
// outside as under-break, and the stretch adds no more than its ends' breaks carried across it.

// A shaft of radius 4 with nine points 0.14–0.16 outside on its south half, every 20 degrees from
// 95 to 255 degrees (clockwise from north): along the outline, which runs from the south point up
// the east side, over the north and down the west side, they stand on both ends, and between
// them lies the whole north half, unmeasured.
TEST(CalcArea, AShaftMeasuredOnOneHalfCountsNoInsideAsOverBreak)
{
    const double R = 4.0;
    TSegList l, r;
    CircleHalves(R, 0.0, l, r);
    const double breaks[9] = {0.15, 0.14, 0.16, 0.15, 0.14, 0.16, 0.15, 0.14, 0.16};
    std::vector<std::pair<double, double>> polar;
    for (int i = 0; i < 9; ++i)
        polar.emplace_back((95.0 + 20.0 * i) * kDeg, R + breaks[i]);
    const Areas drawn = Drawn(l, r, Polar(l, r, polar));
    ASSERT_EQ(drawn.result, 1);
    EXPECT_NEAR(drawn.under, 0.0, kAreaTol);

    // At most every stretch's ends' breaks carried along the outline (the stretch across the
    // south point, where the outline begins and ends, counts nothing, as before); at least the
    // measured stretches' chords and the north half's breaks carried.
    double carried = 0.0, chords = 0.0;
    for (int i = 1; i < 9; ++i) {
        if (i == 5)
            continue; // 175 to 195 degrees: across the outline's ends
        carried += CarriedOnCircle(R, 20.0 * kDeg, breaks[i - 1], breaks[i]);
        chords += ChordsAgainstCircle(R, {polar[i - 1], polar[i]}).over;
    }
    const double north = CarriedOnCircle(R, 200.0 * kDeg, breaks[0], breaks[8]);
    EXPECT_LE(drawn.over, carried + north + 1e-3);
    EXPECT_GE(drawn.over, chords + north - 1e-3);
    // Beside the unrolled area, which carries the breaks across the gap too: within the band's
    // curvature (the band outside an arc is wider than its inner edge by d / 2R).
    const Areas unrolled = Unrolled(Polar(l, r, polar));
    EXPECT_NEAR(drawn.over, unrolled.over, 0.03 * unrolled.over);
}

// The same shaft measured densely on its south half (every 5 degrees): the measured stretches
// read as today (their chords), the north half carries its ends' breaks: a closed form.
TEST(CalcArea, ADenselyMeasuredHalfReadsAsBeforeAndTheGapCarriesItsEnds)
{
    const double R = 4.0;
    TSegList l, r;
    CircleHalves(R, 0.0, l, r);
    for (const double sign : {1.0, -1.0}) {
        SCOPED_TRACE(sign > 0 ? "outside" : "inside");
        std::vector<std::pair<double, double>> east, west;
        double dEast = 0.0, dWest = 0.0; // the breaks at the gap's ends
        for (int i = 0; i <= 36; ++i) {
            const double a = (92.5 + 5.0 * i) * kDeg, d = sign * (0.14 + 0.01 * (i % 3));
            (a < M_PI ? east : west).emplace_back(a, R + d);
            if (i == 0)
                dEast = d;
            if (i == 36)
                dWest = d;
        }
        std::vector<std::pair<double, double>> all = east;
        all.insert(all.end(), west.begin(), west.end());
        const Areas drawn = Drawn(l, r, Polar(l, r, all));
        ASSERT_EQ(drawn.result, 1);
        const Areas measured[2] = {ChordsAgainstCircle(R, east), ChordsAgainstCircle(R, west)};
        // From 92.5 degrees over the north to 272.5 (-87.5) degrees.
        const double gap = CarriedOnCircle(R, (92.5 + 87.5) * kDeg, dEast, dWest);
        const double wantOver = sign > 0 ? measured[0].over + measured[1].over + gap : 0.0;
        const double wantUnder = sign > 0 ? 0.0 : measured[0].under + measured[1].under + gap;
        EXPECT_NEAR(drawn.over, wantOver, 1e-3);
        EXPECT_NEAR(drawn.under, wantUnder, 1e-3);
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

// Fully measured profiles read as they did: random profiles around circles of 4.5 to 8 m, the
// neighbours at most 1 m apart along the outline and the breaks 0.05 to 0.3 on either side
// (crossing the outline as they go), against the closed form of their chords, which is what the
// areas were before gaps were carried. (Breaks that small that a chord between two points on one
// side dips across the outline are left out: the polygons have always netted such a sliver
// against the other side, and the closed form does not.) Seeded, so every run checks the same
// profiles.
TEST(CalcArea, FullyMeasuredRandomProfilesReadAsTheirChords)
{
    std::uint32_t seed = 63;
    const auto uniform = [&seed](double lo, double hi) {
        seed = seed * 1664525u + 1013904223u;
        return lo + (hi - lo) * (seed >> 8) / double(1u << 24);
    };
    for (int run = 0; run < 40; ++run) {
        SCOPED_TRACE(run);
        const double R = uniform(4.5, 8.0);
        TSegList l, r;
        CircleHalves(R, 0.0, l, r);
        std::vector<std::pair<double, double>> polar;
        double a = uniform(-2.9, -2.0);
        const double end = uniform(2.0, 2.9);
        while (a < end) {
            polar.emplace_back(a, R + (uniform(0.0, 1.0) < 0.5 ? -1.0 : 1.0) * uniform(0.05, 0.3));
            a += uniform(0.05, 1.0) / R;
        }
        const Areas exact = ChordsAgainstCircle(R, polar);
        const Areas drawn = Drawn(l, r, Polar(l, r, polar));
        ASSERT_EQ(drawn.result, 1);
        EXPECT_NEAR(drawn.under, exact.under, kAreaTol);
        EXPECT_NEAR(drawn.over, exact.over, kAreaTol);
    }
}
