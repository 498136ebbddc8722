// Sections from drawing polylines without the page: segments cut at the axis,
// arcs by their bulge, halves chained from the axis, whichever way the
// polylines run; and what is refused.
#include "SectDxfInput.h"
#include "model_fixture.h"

#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

namespace {

constexpr double kTol = 1e-9;  // metres: points computed from exact drawing values

// What a test expects of a piece: its walked ends, and for an arc its circle.
struct TWant {
    double sx, sy, ex, ey;
    double r = 0, cx = 0, cy = 0;  // r 0: a line
};

TDxfPolyline Poly(std::initializer_list<TDxfVertex> v) { return TDxfPolyline(v); }

void ExpectHalf(const TSegList &got, const std::vector<TWant> &want, const std::string &where)
{
    ASSERT_EQ(got.size(), want.size()) << where;
    for (std::size_t k = 0; k < want.size(); ++k) {
        const TSeg &p = got[k];
        const TWant &w = want[k];
        const std::string at = where + " piece " + std::to_string(k);
        EXPECT_EQ(p.Kind, w.r > 0 ? 0 : 1) << at;
        EXPECT_NEAR(p.SX, w.sx, kTol) << at;
        EXPECT_NEAR(p.SY, w.sy, kTol) << at;
        EXPECT_NEAR(p.EX, w.ex, kTol) << at;
        EXPECT_NEAR(p.EY, w.ey, kTol) << at;
        if (w.r > 0) {
            EXPECT_NEAR(p.Radius, w.r, kTol) << at;
            EXPECT_NEAR(p.CX, w.cx, kTol) << at;
            EXPECT_NEAR(p.CY, w.cy, kTol) << at;
        }
    }
}

TEST(SectFromDxf, SegmentsCutAtTheAxisAndChainedFromIt)
{
    struct Case {
        const char *what;
        std::vector<TDxfPolyline> polylines;
        std::vector<TWant> left, right;
    };
    const TWant crownL{0, 5, -5, 0, 5, 0, 0}, crownR{0, 5, 5, 0, 5, 0, 0};
    const TWant wallL{-5, 0, -5, -2}, wallR{5, 0, 5, -2};
    const double y0 = 5 * std::sqrt(1 - 0.04);  // a circle of radius 5 about (1, 0) meets x = 0 here
    const Case cases[] = {
        {"open, left to right, the crown clockwise over the top",
         {Poly({{-5, -2, 0}, {-5, 0, -1}, {5, 0, 0}, {5, -2, 0}})},
         {crownL, wallL},
         {crownR, wallR}},
        {"the same drawn right to left",
         {Poly({{5, -2, 0}, {5, 0, 1}, {-5, 0, 0}, {-5, -2, 0}})},
         {crownL, wallL},
         {crownR, wallR}},
        {"drawn twice: every piece once",
         {Poly({{-5, -2, 0}, {-5, 0, -1}, {5, 0, 0}, {5, -2, 0}}), Poly({{-5, -2, 0}, {-5, 0, -1}, {5, 0, 0}, {5, -2, 0}})},
         {crownL, wallL},
         {crownR, wallR}},
        // An arc runs the way arcs of its half turn, as the grids show it:
        // this one from its outer end down to the axis.
        {"bulge 1 from left to right turns below the chord",
         {Poly({{-5, 0, 1}, {5, 0, 0}})},
         {{-5, 0, 0, -5, 5, 0, 0}},
         {{5, 0, 0, -5, 5, 0, 0}}},
        {"a straight invert is cut at the axis, either way",
         {Poly({{4, -1, 0}, {-4, -1, 0}})},
         {{0, -1, -4, -1}},
         {{0, -1, 4, -1}}},
        {"a closed outline: crown down to the floor, floor to the axis",
         {Poly({{5, -2, 0}, {5, 0, 1}, {-5, 0, 0}, {-5, -2, 0}, {5, -2, 0}})},
         {crownL, wallL, {-5, -2, 0, -2}},
         {crownR, wallR, {5, -2, 0, -2}}},
        {"an arc about a centre off the axis is cut where it meets the axis",
         {Poly({{1 + 5 * std::cos(5 * kPi / 6), 2.5, -std::tan(kPi / 6)}, {1 + 5 * std::cos(kPi / 6), 2.5, 0}})},
         {{0, y0, 1 + 5 * std::cos(5 * kPi / 6), 2.5, 5, 1, 0}},
         {{0, y0, 1 + 5 * std::cos(kPi / 6), 2.5, 5, 1, 0}}},
    };
    for (const Case &c : cases) {
        TSegList left, right;
        ASSERT_EQ(SectFromPolylines(c.polylines, left, right), TDxfSectStatus::Taken) << c.what;
        ExpectHalf(left, c.left, std::string(c.what) + ", left");
        ExpectHalf(right, c.right, std::string(c.what) + ", right");
    }
}

TEST(SectFromDxf, DrawingNoiseBelowATenthOfAMicrometreIsNothing)
{
    // A vertex at x = 0.00000005 lies on the axis: the segment from it is not cut.
    TSegList left, right;
    ASSERT_EQ(SectFromPolylines({Poly({{-4, 3, 0.00000001}, {0.00000005, 5, 0}, {4, 3, 0}})}, left, right),
              TDxfSectStatus::Taken);
    ASSERT_EQ(right.size(), 1u);
    EXPECT_EQ(right[0].SX, 0.0);
    EXPECT_EQ(right[0].SY, 5.0);
    ASSERT_EQ(left.size(), 1u);
    EXPECT_EQ(left[0].Kind, 1);  // the bulge below the noise is a straight line
}

// A drawing's numbers are finite, but a piece built from them far from the origin may not be (its
// length overflows): such a piece is none, as the project and database files refuse it as damaged.
TEST(SectFromDxf, APieceWhoseNumbersOverflowIsNone)
{
    const struct {
        const char *what;
        TDxfPolyline right;
    } cases[] = {
        {"line", Poly({{0, 5, 0}, {1.7e308, -1.7e308, 0}})},
        {"arc", Poly({{0, 5, 1}, {1.7e308, 5, 0}})},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.what);
        TSegList left, right;
        EXPECT_EQ(SectFromPolylines({Poly({{-1e100, 5, 0}, {0, 5, 0}}), c.right}, left, right), TDxfSectStatus::NoRight);
        ASSERT_EQ(left.size(), 1u);
        EXPECT_TRUE(SegFinite(left[0]));
        EXPECT_TRUE(right.empty());
    }
}

TEST(SectFromDxf, WhatIsRefused)
{
    TSegList left = {TSeg{}}, right;
    EXPECT_EQ(SectFromPolylines({}, left, right), TDxfSectStatus::NoPolyline);
    EXPECT_TRUE(left.empty());
    EXPECT_EQ(SectFromPolylines({Poly({{0, 5, std::tan(-kPi / 8)}, {5, 0, 0}, {5, -2, 0}})}, left, right),
              TDxfSectStatus::NoLeft);
    EXPECT_EQ(right.size(), 2u);
    EXPECT_EQ(SectFromPolylines({Poly({{0, 5, 0}, {-5, 0, 0}})}, left, right), TDxfSectStatus::NoRight);
    EXPECT_EQ(SectFromPolylines({Poly({{1, 1, 0}, {1, 1, 0}}), Poly({{2, 2, 0}})}, left, right),
              TDxfSectStatus::NoPieces);
    for (auto status : {TDxfSectStatus::NoPolyline, TDxfSectStatus::NoLeft, TDxfSectStatus::NoRight,
                        TDxfSectStatus::NoPieces})
        EXPECT_NE(DxfSectRefusal(status, "T-S").find("T-S"), std::string::npos);
    EXPECT_EQ(DxfSectRefusal(TDxfSectStatus::Taken, "T-S"), "");
    EXPECT_EQ(SectDxfLayer(0), "T-E");
    EXPECT_EQ(SectDxfLayer(1), "T-S");
    EXPECT_EQ(SectDxfLayer(2), "T-L");
}

} // namespace
