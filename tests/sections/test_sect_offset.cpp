// The thickness offset of a section half: exact cases, the true distance of
// every point of the result from the outline by dense sampling, the mirror of
// the two halves, and the checks before an outline is offset.
#include "SectOffset.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <numbers>
#include <string>

namespace {

constexpr double kPi = std::numbers::pi;
constexpr double kTolM = 1e-9;     // metres: closed-form points
constexpr double kTolDist = 1e-7;  // metres: sampled distance from the outline
constexpr double kTolRad = 1e-12;  // radians

TSeg Line(double x1, double y1, double x2, double y2)
{
    TSeg s;
    s.SetLine(x1, y1, x2, y2);
    return s;
}

TSeg Arc(double r, double cx, double cy, double a1, double a2)
{
    TSeg s;
    s.SetArc(r, cx, cy, a1, a2);
    return s;
}

// The same pieces as a left half: x negated, azimuths a -> 2 pi - a.
TSegList Mirror(const TSegList &half)
{
    TSegList m;
    for (const TSeg &p : half) {
        if (p.Kind == 0)
            m.push_back(Arc(p.Radius, -p.CX, p.CY, 2 * kPi - p.SAzm, 2 * kPi - p.EAzm));
        else
            m.push_back(Line(-p.SX, p.SY, -p.EX, p.EY));
    }
    return m;
}

void ExpectSame(const TSeg &a, const TSeg &b, const std::string &what)
{
    EXPECT_EQ(a.Kind, b.Kind) << what;
    for (auto [x, y] : {std::pair{a.SX, b.SX}, {a.SY, b.SY}, {a.EX, b.EX}, {a.EY, b.EY}, {a.CX, b.CX}, {a.CY, b.CY},
                        {a.Radius, b.Radius}})
        EXPECT_NEAR(x, y, kTolM) << what;
    if (a.Kind == 0) {
        EXPECT_NEAR(a.SAzm, b.SAzm, kTolRad) << what;
        EXPECT_NEAR(a.EAzm, b.EAzm, kTolRad) << what;
    }
}

// ---- distance of a point from an outline, for the sampling ----------------------------------

double SegmentDistance(double px, double py, const TSeg &s)
{
    const double dx = s.EX - s.SX, dy = s.EY - s.SY, l2 = dx * dx + dy * dy;
    double u = l2 > 0 ? ((px - s.SX) * dx + (py - s.SY) * dy) / l2 : 0.0;
    u = std::clamp(u, 0.0, 1.0);
    return std::hypot(px - (s.SX + u * dx), py - (s.SY + u * dy));
}

double ArcDistance(double px, double py, const TSeg &a)
{
    // Within the arc's sweep the nearest point is on the radius through the point.
    double az = std::atan2(px - a.CX, py - a.CY);
    const double lo = std::min(a.SAzm, a.EAzm), hi = std::max(a.SAzm, a.EAzm);
    while (az < lo) az += 2 * kPi;
    double d = std::min(std::hypot(px - a.SX, py - a.SY), std::hypot(px - a.EX, py - a.EY));
    if (az <= hi) d = std::min(d, std::fabs(std::hypot(px - a.CX, py - a.CY) - a.Radius));
    return d;
}

double OutlineDistance(double px, double py, const TSegList &outline)
{
    double d = 1e300;
    for (const TSeg &s : outline) d = std::min(d, s.Kind == 0 ? ArcDistance(px, py, s) : SegmentDistance(px, py, s));
    return d;
}

// Every sampled point of the result lies at |t| from the outline (both halves
// of the section, so that the axis is seen from either side); the result is
// one chain from the axis to the axis.
void ExpectTrueOffset(const TSegList &half, int side, double t, const char *what)
{
    SCOPED_TRACE(what);
    TSegList result = half;
    OffsetSectHalf(result, side, t);
    ASSERT_FALSE(result.empty());
    TSegList whole = half;
    for (const TSeg &p : Mirror(half)) whole.push_back(p);
    int samples = 0;
    for (const TSeg &p : result) {
        for (int i = 0; i <= 400; ++i) {
            const double u = i / 400.0;
            double x = p.SX + u * (p.EX - p.SX), y = p.SY + u * (p.EY - p.SY);
            if (p.Kind == 0) {
                const double a = p.SAzm + u * (p.EAzm - p.SAzm);
                x = p.CX + p.Radius * std::sin(a);
                y = p.CY + p.Radius * std::cos(a);
            }
            ASSERT_NEAR(OutlineDistance(x, y, whole), std::fabs(t), kTolDist) << x << ", " << y;
            ASSERT_GE(side * x, -kTolM);
            ++samples;
        }
    }
    EXPECT_GT(samples, 400);
    EXPECT_NEAR(result.front().SX, 0.0, kTolM);
    EXPECT_NEAR(result.back().EX, 0.0, kTolM);
    for (std::size_t k = 1; k < result.size(); ++k) {
        EXPECT_NEAR(result[k].SX, result[k - 1].EX, 1e-8) << k;
        EXPECT_NEAR(result[k].SY, result[k - 1].EY, 1e-8) << k;
    }
}

// Right halves, each from the crown on the axis to the axis at the floor.
TSegList Circle() { return {Arc(5, 0, 0, 0, kPi)}; }
TSegList Horseshoe() { return {Arc(5, 0, 1, 0, kPi / 2), Line(5, 1, 5, -1), Line(5, -1, 0, -1)}; }
TSegList RoundedHorseshoe()
{
    return {Arc(5, 0, 1, 0, kPi / 2), Line(5, 1, 5, -1), Arc(1, 4, -1, kPi / 2, kPi), Line(4, -2, 0, -2)};
}
// A crown arc, a flatter side arc tangent to it at (3, 4), a wall and an
// invert arc tangent to the wall.
TSegList ArchWithInvert()
{
    const double a = std::atan2(3.0, 4.0);
    return {Arc(5, 0, 0, 0, a), Arc(10, -3, -4, a, kPi / 2), Line(7, -4, 7, -5), Arc(7, 0, -5, kPi / 2, kPi)};
}

// ---- cases --------------------------------------------------------------------------------

TEST(OffsetHalf, AQuarterCircleGrowsItsRadius)
{
    TSegList half = {Arc(5, 0, 0, 0, kPi / 2)};
    OffsetSectHalf(half, 1, 0.3);
    ASSERT_EQ(half.size(), 1u);
    ExpectSame(half[0], Arc(5.3, 0, 0, 0, kPi / 2), "arc");
    EXPECT_NEAR(half[0].SY, 5.3, kTolM);
    EXPECT_NEAR(half[0].EX, 5.3, kTolM);
    EXPECT_EQ(half[0].AzmMode, 1);
}

TEST(OffsetHalf, LinesMoveAlongTheirNormalAndCornersAreRounded)
{
    // A box: roof from the axis, wall, floor back to the axis.
    TSegList half = {Line(0, 5, 3, 5), Line(3, 5, 3, -1), Line(3, -1, 0, -1)};
    OffsetSectHalf(half, 1, 0.3);
    ASSERT_EQ(half.size(), 5u);
    ExpectSame(half[0], Line(0, 5.3, 3, 5.3), "roof up by t");
    ExpectSame(half[1], Arc(0.3, 3, 5, 0, kPi / 2), "round corner");
    ExpectSame(half[2], Line(3.3, 5, 3.3, -1), "wall out by t");
    ExpectSame(half[3], Arc(0.3, 3, -1, kPi / 2, kPi), "round corner");
    ExpectSame(half[4], Line(3, -1.3, 0, -1.3), "floor down by t");
}

TEST(OffsetHalf, AWallTangentToTheArcAboveStartsAtTheGrownArcsEnd)
{
    TSegList half = {Arc(5, 0, 0, 0, kPi / 2), Line(5, 0, 5, -3)};
    OffsetSectHalf(half, 1, 0.3);
    ASSERT_EQ(half.size(), 2u);
    ExpectSame(half[0], Arc(5.3, 0, 0, 0, kPi / 2), "arc");
    ExpectSame(half[1], Line(5.3, 0, 5.3, -3), "wall");
}

TEST(OffsetHalf, ANegativeThicknessShrinksAndDropsVanishingArcs)
{
    TSegList circle = Circle();
    OffsetSectHalf(circle, 1, -0.3);
    ASSERT_EQ(circle.size(), 1u);
    ExpectSame(circle[0], Arc(4.7, 0, 0, 0, kPi), "shrunk");
    // The box shrinks with sharp inner corners.
    TSegList box = {Line(0, 5, 3, 5), Line(3, 5, 3, -1), Line(3, -1, 0, -1)};
    OffsetSectHalf(box, 1, -0.5);
    ASSERT_EQ(box.size(), 3u);
    ExpectSame(box[0], Line(0, 4.5, 2.5, 4.5), "roof");
    ExpectSame(box[1], Line(2.5, 4.5, 2.5, -0.5), "wall");
    ExpectSame(box[2], Line(2.5, -0.5, 0, -0.5), "floor");
    // A fillet of radius 0.2 cannot shrink by 0.3: it goes, the wall and the
    // floor meet at their crossing.
    TSegList rounded = {Arc(5, 0, 1, 0, kPi / 2), Line(5, 1, 5, -0.8), Arc(0.2, 4.8, -0.8, kPi / 2, kPi),
                        Line(4.8, -1, 0, -1)};
    OffsetSectHalf(rounded, 1, -0.3);
    ASSERT_EQ(rounded.size(), 3u);
    ExpectSame(rounded[1], Line(4.7, 1, 4.7, -0.7), "wall");
    ExpectSame(rounded[2], Line(4.7, -0.7, 0, -0.7), "floor");
}

TEST(OffsetHalf, AThicknessBelowAMillimetreChangesNothing)
{
    for (double t : {0.0005, -0.0009, 0.0}) {
        TSegList half = Horseshoe();
        OffsetSectHalf(half, 1, t);
        ASSERT_EQ(half.size(), 3u);
        for (std::size_t k = 0; k < 3; ++k) ExpectSame(half[k], Horseshoe()[k], "unchanged");
    }
    TSegList none;
    OffsetSectHalf(none, -1, 0.3);
    EXPECT_TRUE(none.empty());
}

TEST(OffsetHalf, EveryPointLiesAtTheThicknessFromTheOutline)
{
    for (double t : {0.3, -0.3, 0.05}) {
        for (int side : {1, -1}) {
            const auto on = [side](TSegList h) { return side > 0 ? h : Mirror(h); };
            const std::string s = std::to_string(t) + (side > 0 ? " right" : " left");
            ExpectTrueOffset(on(Circle()), side, t, ("circle " + s).c_str());
            ExpectTrueOffset(on(Horseshoe()), side, t, ("horseshoe " + s).c_str());
            ExpectTrueOffset(on(RoundedHorseshoe()), side, t, ("rounded horseshoe " + s).c_str());
            ExpectTrueOffset(on(ArchWithInvert()), side, t, ("arch with invert " + s).c_str());
        }
    }
}

TEST(OffsetHalf, ARidgeAtTheCrownIsRoundedFromTheAxis)
{
    // A roof sloping down from the axis: the offset starts straight above the ridge.
    const TSegList roof = {Line(0, 5, 4, 3), Line(4, 3, 4, 0), Line(4, 0, 0, 0)};
    TSegList half = roof;
    OffsetSectHalf(half, 1, 0.5);
    ASSERT_GE(half.size(), 2u);
    EXPECT_EQ(half[0].Kind, 0);
    EXPECT_NEAR(half[0].SX, 0.0, kTolM);
    EXPECT_NEAR(half[0].SY, 5.5, kTolM);
    ExpectTrueOffset(roof, 1, 0.5, "ridge");
}

TEST(OffsetHalf, TheLeftHalfIsTheMirrorOfTheRightHalf)
{
    for (const TSegList &right : {Circle(), Horseshoe(), RoundedHorseshoe(), ArchWithInvert()}) {
        for (double t : {0.3, -0.2}) {
            TSegList r = right, l = Mirror(right);
            OffsetSectHalf(r, 1, t);
            OffsetSectHalf(l, -1, t);
            const TSegList want = Mirror(r);
            ASSERT_EQ(l.size(), want.size());
            for (std::size_t k = 0; k < l.size(); ++k) ExpectSame(l[k], want[k], "piece " + std::to_string(k));
            // The crown arc of the left half starts at azimuth 2 pi, as the grids read it.
            EXPECT_NEAR(l[0].SAzm, 2 * kPi, kTolRad);
        }
    }
}

TEST(OffsetHalf, AzimuthsOfWholeTurnsAreBroughtBackWhateverTheirSize)
{
    // Turns added to both azimuths change nothing.
    TSegList plain = {Arc(5, 0, 0, 0.1, 1.0)}, turned = {Arc(5, 0, 0, 0.1 + 6 * kPi, 1.0 + 6 * kPi)};
    OffsetSectHalf(plain, 1, 0.3);
    OffsetSectHalf(turned, 1, 0.3);
    ASSERT_EQ(turned.size(), 1u);
    ExpectSame(turned[0], plain[0], "three turns");
    // An angle typed as 1e300 degrees ends too (subtracting a turn at a time never would).
    TSegList huge = {Arc(5, 0, 0, 1e300, 1e300)};
    OffsetSectHalf(huge, 1, 0.3);
    EXPECT_LE(huge.size(), 1u);
}

// Three arcs meant tangent (radii 5.8, 4.2 and 1 to 60, 100 and 140 degrees),
// as the grid reads them when typed by interior angles with centres of four
// decimals: each later arc starts at the azimuth of the previous end seen from
// its own centre, so the joints are a tenth of a millimetre or so apart.
TSegList FourDecimalArch()
{
    struct Row {
        double r, interior, cx, cy;
    };
    const Row rows[] = {{5.8, 60, 0, 0}, {4.2, 40, 1.3856, 0.8}, {1, 40, 4.537, 0.2443}};
    TSegList half;
    for (const Row &row : rows) {
        double a = 0.0;
        if (!half.empty()) {
            a = std::atan2(half.back().EX - row.cx, half.back().EY - row.cy);
            if (a < 0) a += 2 * kPi;
        }
        TSeg arc;
        arc.SetArcEx(row.r, row.cx, row.cy, a, a + row.interior * kPi / 180, row.interior * kPi / 180);
        half.push_back(arc);
    }
    return half;
}

// The thickness layers of such arcs got joining lines and corner arcs under a
// millimetre, which the section files drop, so that a second save differed
// from the first. No piece shorter than the files keep is made; the ends it
// would have joined stay that little apart, and the offset is still at the
// thickness from the outline.
TEST(OffsetHalf, NoPieceShorterThanTheFilesKeep)
{
    const TSegList arch = FourDecimalArch();
    for (std::size_t k = 1; k < arch.size(); ++k) {
        const double gap = std::hypot(arch[k].SX - arch[k - 1].EX, arch[k].SY - arch[k - 1].EY);
        ASSERT_GT(gap, 1e-6) << k;  // the fixture's joints are not exact
        ASSERT_LT(gap, 1e-3) << k;
    }
    for (double t : {0.3, 0.2, 0.15, -0.25}) {
        for (int side : {1, -1}) {
            SCOPED_TRACE(std::to_string(t) + (side > 0 ? " right" : " left"));
            const TSegList half = side > 0 ? arch : Mirror(arch);
            TSegList result = half;
            OffsetSectHalf(result, side, t);
            ASSERT_EQ(result.size(), 3u);
            TSegList whole = half;
            for (const TSeg &p : Mirror(half)) whole.push_back(p);
            for (std::size_t k = 0; k < result.size(); ++k) {
                const TSeg &p = result[k];
                EXPECT_GE(std::hypot(p.EX - p.SX, p.EY - p.SY), 0.001) << k;
                if (k > 0) {
                    EXPECT_LT(std::hypot(p.SX - result[k - 1].EX, p.SY - result[k - 1].EY), 0.001) << k;
                }
                // Sampled along the arc: at the thickness, to the joints' own misfit.
                for (int i = 0; i <= 100; ++i) {
                    const double a = p.SAzm + i / 100.0 * (p.EAzm - p.SAzm);
                    EXPECT_NEAR(OutlineDistance(p.CX + p.Radius * std::sin(a), p.CY + p.Radius * std::cos(a), whole),
                                std::fabs(t), 1e-3)
                        << k << " " << i;
                }
            }
        }
    }
}

// ---- the checks before an outline is offset -----------------------------------------------

TEST(ThicknessCheck, OutlinesThatCannotBeOffset)
{
    const TSeg crown = Arc(5, 0, 0, 0, kPi / 2);
    const TSegList right = {crown, Line(5, 0, 5, -2)};
    const TSegList left = Mirror(right);
    struct Case {
        const char *what;
        TSegList left, right;
        double t;
        TThicknessCheck want;
    } cases[] = {
        {"ordinary", left, right, 0.3, TThicknessCheck::Apply},
        {"thickness below a millimetre", left, right, 0.0005, TThicknessCheck::Nothing},
        {"both halves empty", {}, {}, 0.3, TThicknessCheck::Nothing},
        {"left half empty", {}, right, 0.3, TThicknessCheck::NoCrownArc},
        {"right half empty", left, {}, 0.3, TThicknessCheck::NoCrownArc},
        {"a line at the crown", left, {Line(0, 5, 3, 5), crown}, 0.3, TThicknessCheck::NoCrownArc},
        {"0.005 off in x, 0.02 in y", left, {crown, Line(5.005, 0.02, 5, -2)}, 0.3, TThicknessCheck::Apply},
        {"0.02 off in x and in y", {Mirror({crown})[0], Line(-5.02, 0.02, -5, -2)}, right, -0.3,
         TThicknessCheck::Broken},
    };
    for (const Case &c : cases) EXPECT_EQ(CheckThicknessOutline(c.left, c.right, c.t), c.want) << c.what;
}

} // namespace
