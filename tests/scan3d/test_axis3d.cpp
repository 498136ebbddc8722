// The tunnel axis and the design outline in 3D, checked against the alignment's own station,
// coordinate and elevation queries and against closed forms of the sections.
#include "scan3d_fixture.h"

#include "FilePaths.h"
#include "Meas3D.h"
#include "Settings.h"

#include <cmath>

namespace {

constexpr double kTolPos = 1e-9;  // m, positions computed two ways
constexpr double kTolSta = 1e-6;  // m, stations found back from a plan position

std::string SettingsFile() { return JoinPath(ProgramFolder(), "GX7.cfg"); }

struct Expected {
    double sta, h, v;
};

// Each axis point is the alignment point at its station moved h along the normal and v up.
void ExpectAxis(const std::vector<TStaPnt> &got, const std::vector<Expected> &want)
{
    ASSERT_EQ(got.size(), want.size());
    for (std::size_t k = 0; k < want.size(); ++k) {
        SCOPED_TRACE("point " + std::to_string(k) + " at " + std::to_string(want[k].sta));
        const TStaPnt &p = got[k];
        EXPECT_NEAR(p.Sta, want[k].sta, kTolPos);
        double E0, N0, dir;
        int idx;
        ASSERT_EQ(Road->CalcStaCoord(want[k].sta, E0, N0, dir, idx), 1);
        EXPECT_NEAR(p.E, E0 + std::sin(dir) * want[k].h, kTolPos);
        EXPECT_NEAR(p.N, N0 + std::cos(dir) * want[k].h, kTolPos);
        EXPECT_NEAR(p.Z, 10 + 0.01 * want[k].sta + want[k].v, kTolPos);
        EXPECT_NEAR(p.Dir, dir, kTolPos);
        EXPECT_NEAR(p.Spare, want[k].h, kTolPos);
    }
}

class Axis3D : public ModelTest {};

TEST_F(Axis3D, AxisPointsFollowTheOffsetRowsOnACurvedAlignment)
{
    CurvedAlignment();
    // An offset that jumps at 60 and then grows to 3 m at 130.
    Offsets({{20, 1, 0.5, 0}, {60, 1, 0.5, 0}, {60, 2, 0.8, 0}, {130, 3, 1.0, 0}, {400, 3, 1.0, 0}});
    const TReduceMode general;
    auto grow = [](double s) { return Expected{s, 2 + (s - 60) / 70, 0.8 + 0.2 * (s - 60) / 70}; };
    std::vector<TStaPnt> pts;

    // Inside the rows: a point of each row, two at the jump (the earlier row first), the joint
    // of line and circle at 100 once, nothing before the first row.
    ASSERT_EQ(GetAxisPoints(pts, 10, 200, 25, general), 13);
    ExpectAxis(pts, {{10, 0, 0}, {20, 1, 0.5}, {25, 1, 0.5}, {50, 1, 0.5}, {60, 1, 0.5}, {60, 2, 0.8}, grow(75),
                     grow(100), grow(125), {130, 3, 1.0}, {150, 3, 1.0}, {175, 3, 1.0}, {200, 3, 1.0}});

    // Rows at the range's ends: the one at the start opens a pair that adds nothing, the one at
    // the end ends the pass; both stations still stand as the alignment's own points.
    ASSERT_EQ(GetAxisPoints(pts, 20, 130, 25, general), 9);
    ExpectAxis(pts, {{20, 1, 0.5}, {25, 1, 0.5}, {50, 1, 0.5}, {60, 1, 0.5}, {60, 2, 0.8}, grow(75), grow(100),
                     grow(125), {130, 3, 1.0}});
}

TEST_F(Axis3D, ASingleOffsetRowAddsNoPointAndNoOffset)
{
    CurvedAlignment();
    Offsets({{50, 1.5, 0.2, 0}});
    std::vector<TStaPnt> pts;
    ASSERT_EQ(GetAxisPoints(pts, 0, 100, 25, TReduceMode{}), 5);
    ExpectAxis(pts, {{0, 0, 0}, {25, 0, 0}, {50, 0, 0}, {75, 0, 0}, {100, 0, 0}});
}

TEST_F(Axis3D, AnOffsetRowTheAlignmentCannotPlaceGetsNoPoint)
{
    // A gap between stations 100 and 150; the row at 120 lies in it.
    Road = CreateTRoad();
    ASSERT_TRUE(Road->AddLine(0, 0, 0, 100, 0, 100, -1));
    ASSERT_TRUE(Road->AddLine(150, 0, 150, 250, 0, 250, -1));
    ASSERT_TRUE(Road->AddLineV(0, 10, 300, 13, 1));
    Offsets({{50, 0, 0, 0}, {120, 1, 0, 0}, {200, 1, 0, 0}});
    std::vector<TStaPnt> pts;
    ASSERT_EQ(GetAxisPoints(pts, 0, 250, 50, TReduceMode{}), 6);
    ExpectAxis(pts, {{0, 0, 0}, {50, 0, 0}, {100, 5.0 / 7, 0}, {150, 1, 0}, {200, 1, 0}, {250, 0, 0}});
}

TEST_F(Axis3D, NoAlignmentGivesNoAxisAndLeavesTheList)
{
    std::vector<TStaPnt> pts(2);
    EXPECT_EQ(GetAxisPoints(pts, 0, 100, 10, TReduceMode{}), -1);
    EXPECT_EQ(pts.size(), 2u);
    Road = CreateTRoad();  // no element yet
    EXPECT_EQ(GetAxisPoints(pts, 0, 100, 10, TReduceMode{}), -1);
    EXPECT_EQ(pts.size(), 2u);
}

TEST_F(Axis3D, ShaftAxisStandsOnTheCentreAtEachHeight)
{
    const struct {
        double start, end, interval;
        std::vector<double> heights;
    } cases[] = {
        {0, 10, 3, {0, 3, 6, 9, 10}},
        {0, 1, 0.1, {0, 0.1, 0.2, 0.3, 0.4, 0.5, 0.6, 0.7, 0.8, 0.9, 1.0}},  // no near-copy of the end
        {5, 5, 0, {5}},                                                      // one height, no step needed
        {7, 3, 1, {3}},                                                      // start above the end
    };
    TReduceMode shaft;
    shaft.Shaft = true;
    shaft.CentreN = 1000;
    shaft.CentreE = 2000;
    for (const auto &c : cases) {
        SCOPED_TRACE(std::to_string(c.start) + " to " + std::to_string(c.end));
        std::vector<TStaPnt> pts;
        ASSERT_EQ(GetAxisPoints(pts, c.start, c.end, c.interval, shaft), static_cast<int>(c.heights.size()));
        for (std::size_t k = 0; k < pts.size(); ++k) {
            EXPECT_NEAR(pts[k].Sta, c.heights[k], 1e-12);
            EXPECT_EQ(pts[k].Z, pts[k].Sta);
            EXPECT_EQ(pts[k].N, 1000);
            EXPECT_EQ(pts[k].E, 2000);
            EXPECT_EQ(pts[k].Dir, 0.0);
            EXPECT_EQ(pts[k].SegIdx, -1);
        }
    }
    // A step that never reaches the end is refused instead of running for ever.
    std::vector<TStaPnt> pts;
    for (double step : {0.0, -1.0, std::nan("")})
        EXPECT_EQ(GetAxisPoints(pts, 0, 10, step, shaft), -1) << step;
}

// ---- the outline at a station ----

// Section coordinates of an outline vertex placed at `sta` with offsets h, v: found back from the
// alignment (station and offset of its plan position, height above the profile).
struct SectionPoint {
    double x, y;
};
SectionPoint Unplace(const TPolyVertex &v, double sta, double h, double vOff)
{
    const AlignmentPlace p = PlaceOf(v.Sta, v.Z, v.SegIdx);
    EXPECT_NEAR(p.sta, sta, kTolSta);
    return {p.offset - h, p.height - vOff};
}

TEST_F(Axis3D, OutlineStandsSquareToTheAlignmentThroughTheSectionCentre)
{
    CurvedAlignment();
    AddCircleSection("A", 1, 5.0);
    SectionRows({{0, 200, "A", ""}});
    Offsets({{0, 1.0, 0.5, 0}, {300, 1.0, 0.5, 0}});
    std::vector<TPolyVertex> left, right;
    ASSERT_EQ(GetSectOutline3D(1, left, 150, right, TReduceMode{}, 0.5, SettingsFile()), Outline3DBuilt);
    // Two quarter arcs of radius 5 per half, cut every 0.5 m of arc (0.1 rad): 15 inner points
    // and both ends each.
    ASSERT_EQ(left.size(), 34u);
    ASSERT_EQ(right.size(), 34u);
    for (const auto *half : {&left, &right})
        for (const TPolyVertex &v : *half) {
            const SectionPoint s = Unplace(v, 150, 1.0, 0.5);
            EXPECT_NEAR(std::hypot(s.x, s.y), 5.0, 1e-6);
            EXPECT_EQ(half == &left ? s.x <= 1e-6 : s.x >= -1e-6, true);
        }
    // The first right arc runs from the crown (azimuth 0) every 0.1 rad towards the side.
    for (int k = 0; k <= 15; ++k) {
        const SectionPoint s = Unplace(right[k], 150, 1.0, 0.5);
        EXPECT_NEAR(std::atan2(s.x, s.y), 0.1 * k, 1e-6) << k;
    }
    // Outside every row of the section table: nothing, and the lists stay empty.
    left.clear();
    right.clear();
    EXPECT_EQ(GetSectOutline3D(1, left, 220, right, TReduceMode{}, 0.5, SettingsFile()), Outline3DNoRow);
    EXPECT_TRUE(left.empty() && right.empty());
    // A layer the section has no piece of.
    EXPECT_EQ(GetSectOutline3D(2, left, 150, right, TReduceMode{}, 0.5, SettingsFile()), Outline3DNoSection);
}

TEST_F(Axis3D, OutlineAtTheEndOfATransitionZoneIsTheZoneBuiltThere)
{
    StraightAlignment(200);
    AddCircleSection("A", 0, 5.0);
    AddCircleSection("B", 0, 6.0);
    SectionRows({{0, 50, "A", ""}, {50, 100, ZoneSectName, ""}, {100, 200, "B", ""}});
    std::vector<TPolyVertex> left, right;
    auto radii = [&](double sta, double r) {
        left.clear();
        right.clear();
        ASSERT_EQ(GetSectOutline3D(0, left, sta, right, TReduceMode{}, 0.5, SettingsFile()), Outline3DBuilt);
        ASSERT_FALSE(left.empty() || right.empty());
        for (const auto *half : {&left, &right})
            for (const TPolyVertex &v : *half)
                EXPECT_NEAR(std::hypot(v.Sta, v.SegIdx - 10), r, 1e-6) << sta;
    };
    radii(75, 5.5);   // half way through the zone
    radii(100, 6.0);  // its end: the zone has grown into B, not stayed as built at 75
}

TEST_F(Axis3D, ShaftOutlineLiesLevelAtItsHeight)
{
    AddCircleSection("A", 0, 5.0);
    SectionRows({{0, 50, "A", ""}});
    std::vector<TPolyVertex> left, right;
    ASSERT_EQ(GetShaftSectOutline3D(0, left, 12.0, right, 1000, 2000, 0.5, SettingsFile()), Outline3DBuilt);
    ASSERT_EQ(left.size(), 34u);
    for (const auto *half : {&left, &right})
        for (const TPolyVertex &v : *half) {
            EXPECT_EQ(v.SegIdx, 12.0);
            EXPECT_NEAR(std::hypot(v.Sta - 2000, v.Z - 1000), 5.0, 1e-9);  // x east, y north
            EXPECT_EQ(half == &left ? v.Sta <= 2000 + 1e-9 : v.Sta >= 2000 - 1e-9, true);
        }
    left.clear();
    EXPECT_EQ(GetShaftSectOutline3D(0, left, 60.0, right, 1000, 2000, 0.5, SettingsFile()), Outline3DNoRow);
}

// ---- half outlines and arcs ----

TEST(SectSide3D, ArcVerticesFollowTheStepInTheirDrawingOrder)
{
    const double q = kPi / 2;
    TSeg right, left;
    right.SetArc(1.0, 0, 0, 0, q);          // right half, crown to side: rising azimuth
    left.SetArc(1.0, 0, 0, 0, 3 * q);       // left half stored from 0: counts from 2 pi
    const TSectPlace3D origin{0, 0, 0, 0, true};
    auto azimuths = [](const std::vector<TPolyVertex> &v) {
        std::vector<double> a;
        for (const TPolyVertex &p : v)
            a.push_back(std::fmod(std::atan2(p.Sta, p.Z) + 4 * kPi, 2 * kPi));
        return a;
    };
    const struct {
        const char *what;
        std::vector<double> got, want;
    } cases[] = {
        {"ring, right", azimuths(RingArcVertices(right, 1, 0.5, origin)), {0, 0.5, 1.0, 1.5, q}},
        {"ring, left from its end", azimuths(RingArcVertices(left, -1, 0.5, origin)),
         {3 * q, 3 * q + 0.5, 3 * q + 1.0, 3 * q + 1.5, 0}},
        {"points, left from its start",
         [&] {
             std::vector<TPolyVertex> v;
             EXPECT_EQ(SectSideToPoints3D({left}, -1, 0, 0, 0, 0, 0.5, v), 1);
             std::vector<double> a;
             for (const TPolyVertex &p : v)  // upright at Dir 0: x runs north, y up
                 a.push_back(std::fmod(std::atan2(p.Z, p.SegIdx) + 4 * kPi, 2 * kPi));
             return a;
         }(),
         {0, 4 * q - 0.5, 4 * q - 1.0, 4 * q - 1.5, 3 * q}},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.what);
        ASSERT_EQ(c.got.size(), c.want.size());
        for (std::size_t k = 0; k < c.want.size(); ++k)
            EXPECT_NEAR(c.got[k], c.want[k], 1e-12) << k;
    }
    // A step that is no step gives nothing instead of cutting for ever.
    std::vector<TPolyVertex> v;
    EXPECT_TRUE(RingArcVertices(right, 1, 0.0, origin).empty());
    EXPECT_EQ(SectSideToPoints3D({right}, 1, 0, 0, 0, 0, -0.5, v), 0);
    EXPECT_EQ(SectSideToPoints3D({}, 1, 0, 0, 0, 0, 0.0, v), 1);  // an empty half is no failure
}

TEST(SectSide3D, UprightPlacementRunsAlongTheNormal)
{
    // Heading north-east: the right-hand normal points south-east (azimuth 3 pi / 4).
    const TSectPlace3D at{100, 200, 30, 3 * kPi / 4, false};
    const TPolyVertex p = PlaceSectPoint(at, 2.0, 1.5);
    EXPECT_NEAR(p.Sta, 100 + std::sqrt(2.0), kTolPos);
    EXPECT_NEAR(p.Z, 200 - std::sqrt(2.0), kTolPos);
    EXPECT_NEAR(p.SegIdx, 31.5, kTolPos);
    const TPolyVertex level = PlaceSectPoint(TSectPlace3D{100, 200, 30, 1.0, true}, 2.0, 1.5);
    EXPECT_EQ(level.Sta, 102);
    EXPECT_EQ(level.Z, 201.5);
    EXPECT_EQ(level.SegIdx, 30);
}

// ---- settings ----

TEST(Settings3D, ValuesThatWouldHangOrOverrunAreReplacedByTheirDefaults)
{
    const std::string file = SettingsFile();
    const struct {
        const char *fp, *th, *ml, *cnt;
        int decimals;
        double height, step;
        int pieces;
        const char *replaced;
    } cases[] = {
        {"4", "2.5", "0.25", "80", 4, 2.5, 0.25, 80, ""},
        {"3", "-1", "0", "0", 3, -1, 0.5, 150, "ML_3d, ML_3d_CNT"},
        {"12", "-1", "-0.2", "150", 3, -1, 0.5, 150, "FP_3d, ML_3d"},
        {"-1", "-1", "abc", "-7", 3, -1, 0.5, 150, "FP_3d, ML_3d, ML_3d_CNT"},
        {"9", "1e999", "1e999", "1", 9, -1, 0.5, 1, "TH_3d, ML_3d"},
        // Words of the C library for numbers that are not finite: read as a height of 0 before.
        {"3", "inf", "-nan", "150", 3, -1, 0.5, 150, "TH_3d, ML_3d"},
        {"3", "-1e309", "NaN", "150", 3, -1, 0.5, 150, "TH_3d, ML_3d"},
        // Whole numbers that are not finite: read through their digits, 1 decimal and 1 piece.
        {"1.#INF", "1.#INF", "1.#INF", "1.#INF", 3, -1, 0.5, 150, "FP_3d, TH_3d, ML_3d, ML_3d_CNT"},
        {"1e400", "2", "0.5", "1e400", 3, 2, 0.5, 150, "FP_3d, ML_3d_CNT"},
        {"inf", "-1", "0.5", "nan", 3, -1, 0.5, 150, "FP_3d, ML_3d_CNT"},
        // No file: the defaults, the text height automatic (a shaft's as a tunnel's).
        {nullptr, nullptr, nullptr, nullptr, 3, -1, 0.5, 150, ""},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.fp ? c.fp : "none");
        std::remove(file.c_str());
        if (c.fp) {
            WriteSetting(file, Setting::FP_3d, c.fp);
            WriteSetting(file, Setting::TH_3d, c.th);
            WriteSetting(file, Setting::ML_3d, c.ml);
            WriteSetting(file, Setting::ML_3d_CNT, c.cnt);
        }
        const T3DSettings s = Read3DSettings(file);
        EXPECT_EQ(s.Decimals, c.decimals);
        EXPECT_EQ(s.TextHeight, c.height);
        EXPECT_EQ(s.ArcStep, c.step);
        EXPECT_EQ(s.PiecesPerHalf, c.pieces);
        EXPECT_EQ(s.Replaced, c.replaced);
    }
}

}  // namespace

namespace {

TEST(MeasuredProfile3D, CrossingStationByHeightOrByShareOfTheWay)
{
    auto point = [](double sta, double z, double x, double y) {
        TTunPnt p;
        p.sta = sta;
        p.z = z;
        p.sect_x = x;
        p.sect_y = y;
        return p;
    };
    const struct {
        const char *what;
        TTunPnt q, p;
        double wZ, cx, cy, want;
    } cases[] = {
        // Q at 100.0 and 1 m high, P at 100.4 and 3 m high: a crossing 1.5 m high lies a quarter on.
        {"by height", point(100.0, 1, 4, 1), point(100.4, 3, 4, 3), 1.5, 4, 1.5, 100.1},
        // One height: the crossing a quarter of the way from Q to P in the section.
        {"level", point(100.0, 2, 0, 2), point(100.4, 2, 4, 2), 2, 1, 2, 100.1},
        {"level within a millimetre", point(100.0, 2, 0, 2), point(100.4, 2.0009, 4, 2), 2, 3, 2, 100.3},
        {"one section point", point(100.0, 2, 1, 1), point(100.4, 2, 1, 1), 2, 1, 1, 100.0},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.what);
        const double s = CrossingStation(c.q, c.p, c.wZ, c.cx, c.cy);
        EXPECT_TRUE(std::isfinite(s));
        EXPECT_NEAR(s, c.want, 1e-12);
    }
}

}  // namespace
