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
#include <vector>

namespace {

constexpr double kAreaTol = 1e-4; // m²: the outline walk in 1 mm chords stays far below this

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

} // namespace

// A chord from outside the circle to inside it meets the circle's line a second time beyond its
// inner end; only the crossing on the chord itself may close a polygon.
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
        const Areas drawn = Drawn(l, r, pnts);
        ASSERT_EQ(drawn.result, 1) << c.name;
        EXPECT_NEAR(drawn.under, exact.under, kAreaTol) << c.name;
        EXPECT_NEAR(drawn.over, exact.over, kAreaTol) << c.name;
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
