// Geomex lines, segments and arcs, checked against hand solutions and a dense-sampling oracle.
// Tolerances: crossing points 1e-12 m for small coordinates, 1e-8 m at national-grid size;
// points on a circle 1e-12 m from it; the oracle places crossings within one sampling step.
#include "Geomex.h"

#include <gtest/gtest.h>

#include <cmath>
#include <random>
#include <vector>

namespace {

constexpr double Pi = 3.14159265358979323846;

TEST(GeomexLines, CrossingOfTwoStraightLinesAgainstHandSolutions)
{
    struct Case {
        const char *name;
        double a[4], b[4];
        double x, y;
    } cases[] = {
        // y = 2x + 1 and y = -x + 4 meet at (1, 3).
        {"oblique", {0, 1, 2, 5}, {0, 4, 4, 0}, 1, 3},
        {"vertical and horizontal", {2, -5, 2, 5}, {-1, 3, 7, 3}, 2, 3},
        // The lines, not the segments: y = x and y = 10 - x meet at (5, 5), outside both.
        {"beyond both segments", {0, 0, 1, 1}, {10, 0, 11, -1}, 5, 5},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        double x = -1, y = -1;
        ASSERT_EQ(ixy(c.a[0], c.a[1], c.a[2], c.a[3], c.b[0], c.b[1], c.b[2], c.b[3], x, y), 0);
        EXPECT_NEAR(x, c.x, 1e-12);
        EXPECT_NEAR(y, c.y, 1e-12);
        // The same crossing at national-grid size.
        const double e0 = 412345.0, n0 = 1987654.0;
        ASSERT_EQ(ixy(c.a[0] + e0, c.a[1] + n0, c.a[2] + e0, c.a[3] + n0, c.b[0] + e0, c.b[1] + n0,
                      c.b[2] + e0, c.b[3] + n0, x, y),
                  0);
        EXPECT_NEAR(x, c.x + e0, 1e-8);
        EXPECT_NEAR(y, c.y + n0, 1e-8);
    }
}

TEST(GeomexLines, ParallelAndDegenerateLinesGiveNoPoint)
{
    double x = 7, y = 8;
    EXPECT_EQ(ixy(0, 0, 1, 1, 0, 1, 1, 2, x, y), 1);   // parallel
    EXPECT_EQ(ixy(0, 0, 1, 1, 2, 2, 5, 5, x, y), 1);   // the same line
    EXPECT_EQ(ixy(0, 0, 0, 0, 0, 1, 1, 2, x, y), 2);   // first line is a point
    EXPECT_EQ(ixy(0, 0, 1, 1, 3, 3, 3, 3, x, y), 2);   // second line is a point
    EXPECT_EQ(x, 7);
    EXPECT_EQ(y, 8);
}

struct SegCase {
    const char *name;
    double a[4], b[4];
    bool meet;
    double x, y;
};

const SegCase kSegments[] = {
    {"proper crossing", {0, 0, 4, 4}, {0, 4, 4, 0}, true, 2, 2},
    {"end on the other's middle (T)", {0, 0, 4, 0}, {2, 0, 2, 5}, true, 2, 0},
    {"shared end point of a chain", {0, 0, 2, 2}, {2, 2, 5, 0}, true, 2, 2},
    {"lines cross beyond one segment", {0, 0, 1, 1}, {0, 4, 4, 0}, false, 0, 0},
    {"lines cross beyond both segments", {0, 0, 1, 1}, {10, 0, 11, -1}, false, 0, 0},
    {"parallel apart", {0, 0, 4, 0}, {0, 1, 4, 1}, false, 0, 0},
    {"collinear end to end", {0, 0, 2, 0}, {2, 0, 5, 0}, true, 2, 0},
    {"collinear overlapping", {0, 0, 4, 0}, {3, 0, 9, 0}, true, 3.5, 0},
    {"collinear, one inside the other", {0, 0, 10, 0}, {6, 0, 2, 0}, true, 4, 0},
    {"collinear apart", {0, 0, 2, 0}, {3, 0, 5, 0}, false, 0, 0},
    {"zero-length segment on the other", {1, 1, 1, 1}, {0, 0, 2, 2}, true, 1, 1},
    {"zero-length segment off the other", {1, 2, 1, 2}, {0, 0, 2, 2}, false, 0, 0},
    {"two equal points", {3, 3, 3, 3}, {3, 3, 3, 3}, true, 3, 3},
};

TEST(GeomexSegments, MeetingPointsIncludingEnds)
{
    for (const auto &c : kSegments) {
        SCOPED_TRACE(c.name);
        const double *a = c.a, *b = c.b;
        double x = -99, y = -99;
        const int hit = LineLineIntersect(a[0], a[1], a[2], a[3], b[0], b[1], b[2], b[3], x, y);
        EXPECT_EQ(hit != 0, c.meet);
        EXPECT_EQ(IntersectLine(a[0], a[1], a[2], a[3], b[0], b[1], b[2], b[3]), c.meet);
        double cx = -99, cy = -99;
        EXPECT_EQ(LineCross(a[0], a[1], a[2], a[3], b[0], b[1], b[2], b[3], cx, cy), hit);
        // Swapping the segments changes nothing.
        EXPECT_EQ(IntersectLine(b[0], b[1], b[2], b[3], a[0], a[1], a[2], a[3]), c.meet);
        if (c.meet) {
            EXPECT_NEAR(x, c.x, 1e-12);
            EXPECT_NEAR(y, c.y, 1e-12);
            EXPECT_EQ(cx, x);
            EXPECT_EQ(cy, y);
        } else {
            EXPECT_EQ(x, -99); // outputs untouched
            EXPECT_EQ(y, -99);
        }
    }
}

TEST(GeomexSegments, CrossingThroughAChainJointIsNotLostToRounding)
{
    // A chain of two pieces joined at a point computed by trigonometry, cut by a line through
    // that joint: at least one piece must report the joint.
    const double jx = 10 * std::cos(0.7), jy = 10 * std::sin(0.7);
    double x = 0, y = 0;
    const bool first = LineLineIntersect(0, 0, jx, jy, jx - 3, jy + 5, jx + 3, jy - 5, x, y) != 0;
    const bool second = LineLineIntersect(jx, jy, 20, 0, jx - 3, jy + 5, jx + 3, jy - 5, x, y) != 0;
    EXPECT_TRUE(first || second);
    EXPECT_NEAR(x, jx, 1e-9);
    EXPECT_NEAR(y, jy, 1e-9);
}

TEST(GeomexLinexy, PointOfTheLineAtAFirstCoordinate)
{
    double x = 0, y = 0;
    // Offsets 0.5 at station 100 and 1.5 at station 200: 1.0 half way.
    ASSERT_EQ(linexy(100, 0.5, 200, 1.5, 150, 7, x, y), 1);
    EXPECT_NEAR(x, 150, 1e-12);
    EXPECT_NEAR(y, 1.0, 1e-12);
    ASSERT_EQ(linexy(100, 0.5, 200, 1.5, 150, 9, x, y), 1);
    EXPECT_NEAR(y, 1.0, 1e-12);
    // Mode 1 counts from the first point: 25 past station 100.
    ASSERT_EQ(linexy(100, 0.5, 200, 1.5, 25, 1, x, y), 1);
    EXPECT_NEAR(x, 125, 1e-12);
    EXPECT_NEAR(y, 0.75, 1e-12);
    // Crossing of the section axis x = 0, from either end.
    ASSERT_EQ(linexy(-2, 1, 3, 6, 0.0, 9, x, y), 1);
    EXPECT_NEAR(y, 3, 1e-12);
    ASSERT_EQ(linexy(3, 6, -2, 1, 0.0, 7, x, y), 1);
    EXPECT_NEAR(y, 3, 1e-12);
    // Beyond the points the line goes on.
    ASSERT_EQ(linexy(0, 0, 1, 2, 5, 7, x, y), 1);
    EXPECT_NEAR(y, 10, 1e-12);
}

TEST(GeomexLinexy, VerticalLineAndUnknownModeFail)
{
    double x = 4, y = 5;
    EXPECT_EQ(linexy(2, 0, 2, 10, 2, 7, x, y), 0);   // same first coordinate: no single point
    EXPECT_EQ(linexy(100, 1, 100, 2, 0, 1, x, y), 0); // zone of zero length
    EXPECT_EQ(linexy(0, 0, 1, 1, 0.5, 5, x, y), 0);
    EXPECT_EQ(x, 4);
    EXPECT_EQ(y, 5);
}

// Circle of radius 5 about (1, 2); E, N, W, S points and the top.
constexpr double Cx = 1, Cy = 2, R = 5;

struct ArcCase {
    const char *name;
    double line[4];
    double start[2], end[2];
    int sense;
    int count;
    double pts[4]; // expected crossings in line order
};

const ArcCase kArcs[] = {
    {"diameter, upper half ccw, ends included", {-10, 2, 10, 2}, {6, 2}, {-4, 2}, 1, 2, {-4, 2, 6, 2}},
    {"same, line reversed changes the order", {10, 2, -10, 2}, {6, 2}, {-4, 2}, 1, 2, {6, 2, -4, 2}},
    {"chord y = 5 of the upper half", {0, 5, 1, 5}, {6, 2}, {-4, 2}, 1, 2, {-3, 5, 5, 5}},
    {"chord y = 5 misses the lower half", {0, 5, 1, 5}, {-4, 2}, {6, 2}, 1, 0, {}},
    {"clockwise from east to west runs below", {0, 5, 1, 5}, {6, 2}, {-4, 2}, -1, 0, {}},
    {"clockwise from west to east runs above", {0, 5, 1, 5}, {-4, 2}, {6, 2}, -1, 2, {-3, 5, 5, 5}},
    {"quarter arc takes one of two", {0, 5, 1, 5}, {6, 2}, {1, 7}, 1, 1, {5, 5}},
    {"tangent at the top", {-3, 7, 8, 7}, {6, 2}, {-4, 2}, 1, 1, {1, 7}},
    {"tangent point off the arc", {-3, 7, 8, 7}, {-4, 2}, {6, 2}, 1, 0, {}},
    {"line passing by", {-3, 8, 8, 8}, {6, 2}, {-4, 2}, 1, 0, {}},
    {"vertical line, three-quarter arc", {4, -10, 4, 10}, {1, 7}, {6, 2}, 1, 1, {4, -2}},
    {"start equal to end is one point", {-10, 7, 10, 7}, {1, 7}, {1, 7}, 1, 1, {1, 7}},
    {"zero-length line", {0, 5, 0, 5}, {6, 2}, {-4, 2}, 1, 0, {}},
    {"sense 0", {0, 5, 1, 5}, {6, 2}, {-4, 2}, 0, 0, {}},
};

TEST(GeomexInterLineArc, HandWorkedCases)
{
    for (const auto &c : kArcs) {
        SCOPED_TRACE(c.name);
        double xs[2] = {-99, -99}, ys[2] = {-99, -99};
        const int n = InterLineArc(c.line[0], c.line[1], c.line[2], c.line[3], Cx, Cy, c.start[0], c.start[1],
                                   c.end[0], c.end[1], c.sense, xs, ys);
        ASSERT_EQ(n, c.count);
        for (int i = 0; i < n; ++i) {
            EXPECT_NEAR(xs[i], c.pts[2 * i], 1e-12) << i;
            EXPECT_NEAR(ys[i], c.pts[2 * i + 1], 1e-12) << i;
        }
        // The count alone, without output arrays.
        EXPECT_EQ(InterLineArc(c.line[0], c.line[1], c.line[2], c.line[3], Cx, Cy, c.start[0], c.start[1],
                               c.end[0], c.end[1], c.sense, nullptr, nullptr),
                  c.count);
    }
    double xs[2], ys[2];
    EXPECT_EQ(InterLineArc(0, 0, 1, 1, 3, 3, 3, 3, 3, 3, 1, xs, ys), 0); // zero radius
}

TEST(GeomexInterLineArc, AgreesWithDenseSamplingOfRandomArcs)
{
    // Oracle: walk the arc in 20000 steps and count sign changes of the signed distance to the
    // line; each change brackets a crossing. Cases with a crossing too near an arc end or a nearly
    // tangent line are left out, since there the two methods may fairly disagree.
    std::mt19937 gen(20240611);
    std::uniform_real_distribution<double> u(-10.0, 10.0), ang(-Pi, Pi), rad(0.5, 8.0);
    int compared = 0, withTwo = 0, withOne = 0;
    for (int trial = 0; trial < 400; ++trial) {
        const double cx = u(gen), cy = u(gen), r = rad(gen);
        const double as = ang(gen), ae = ang(gen);
        const int sense = trial % 2 ? 1 : -1;
        const double lx1 = u(gen), ly1 = u(gen), lx2 = u(gen), ly2 = u(gen);
        const double dx = lx2 - lx1, dy = ly2 - ly1, dl = std::hypot(dx, dy);
        if (dl < 1e-3)
            continue;
        const double centreDist = std::fabs((cx - lx1) * dy - (cy - ly1) * dx) / dl;
        if (std::fabs(centreDist - r) < 1e-3 * r)
            continue;
        double sweep = sense == 1 ? ae - as : as - ae;
        while (sweep < 0)
            sweep += 2 * Pi;
        const int steps = 20000;
        auto g = [&](double a) {
            const double px = cx + r * std::cos(a), py = cy + r * std::sin(a);
            return ((px - lx1) * dy - (py - ly1) * dx) / dl;
        };
        std::vector<double> brackets;
        bool nearEnd = std::fabs(g(as)) < 1e-3 || std::fabs(g(as + sense * sweep)) < 1e-3;
        for (int i = 0; i < steps; ++i) {
            const double a0 = as + sense * sweep * i / steps, a1 = as + sense * sweep * (i + 1) / steps;
            if ((g(a0) < 0) != (g(a1) < 0))
                brackets.push_back(a0);
        }
        if (nearEnd)
            continue;
        double xs[2], ys[2];
        const int n = InterLineArc(lx1, ly1, lx2, ly2, cx, cy, cx + r * std::cos(as), cy + r * std::sin(as),
                                   cx + r * std::cos(ae), cy + r * std::sin(ae), sense, xs, ys);
        ASSERT_EQ(n, static_cast<int>(brackets.size())) << "trial " << trial;
        const double stepLen = r * sweep / steps;
        for (int i = 0; i < n; ++i) {
            EXPECT_NEAR(std::hypot(xs[i] - cx, ys[i] - cy), r, 1e-12 * std::max(1.0, r));
            EXPECT_NEAR(((xs[i] - lx1) * dy - (ys[i] - ly1) * dx) / dl, 0.0, 1e-11);
            // Each reported point lies within one sampling step of a bracket.
            double best = 1e300;
            for (double a : brackets)
                best = std::min(best, std::hypot(xs[i] - cx - r * std::cos(a), ys[i] - cy - r * std::sin(a)));
            EXPECT_LE(best, 2 * stepLen + 1e-12);
        }
        if (n == 2) {
            // Reported in the order met along the line from point 1.
            EXPECT_LE((xs[0] - lx1) * dx + (ys[0] - ly1) * dy, (xs[1] - lx1) * dx + (ys[1] - ly1) * dy);
            ++withTwo;
        }
        if (n == 1)
            ++withOne;
        ++compared;
    }
    // The sample really covers every count.
    EXPECT_GT(compared, 300);
    EXPECT_GT(withTwo, 20);
    EXPECT_GT(withOne, 20);
}

} // namespace
