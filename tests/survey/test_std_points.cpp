// Standard points of a design section, checked against the closed forms of a circular and a
// straight-walled outline, and their world positions against the closed form of a circular
// alignment and of a shaft.
#include "../model/model_fixture.h"
#include "InstrexSim.h"
#include "StdPoints.h"
#include "TunnelWorld.h"

#include <array>
#include <cmath>
#include <limits>

namespace {

constexpr double kR = 5.0;
constexpr double kTol = 1e-6;  // m, every position

// The circle of radius kR about the section origin, walked from its bottom (the outer end of the
// left half) up the left side, over the crown and down the right side: the point at outline
// position p lies at the angle -pi/2 - p/R (counter-clockwise from +x).
struct Pt {
    double x, y;
};
Pt CircleAt(double p, double r = kR) { return {r * std::cos(-kPi / 2 - p / kR), r * std::sin(-kPi / 2 - p / kR)}; }
double Dir(const Pt& q)
{
    double a = std::atan2(q.y, q.x);
    return a < 0 ? a + 2 * kPi : a;
}

// The walk points of the circle at spacing `step`: from the crown both ways, each walk ending with
// one point at `endGap` from its end of the outline. In outline order, without the repeated crown.
std::vector<double> CircleWalk(double step, double endGap)
{
    const double total = 2 * kPi * kR, crown = total / 2;
    std::vector<double> left, out;
    for (double p = crown; p >= 0; p -= step) left.push_back(p);
    left.push_back(endGap);
    out.assign(left.rbegin(), left.rend());
    for (double p = crown + step; p <= total; p += step) out.push_back(p);
    out.push_back(total - endGap);
    return out;
}

void ExpectPoints(const std::vector<TTunPnt>& got, const std::vector<Pt>& want, const char* what)
{
    ASSERT_EQ(got.size(), want.size()) << what;
    for (std::size_t i = 0; i < want.size(); ++i) {
        EXPECT_NEAR(got[i].sect_x, want[i].x, kTol) << what << " point " << i;
        EXPECT_NEAR(got[i].sect_y, want[i].y, kTol) << what << " point " << i;
    }
}

class StdPoints : public ModelTest {
protected:
    void SetUp() override
    {
        ModelTest::SetUp();
        AddCircleSection("C", 0, kR);
    }
    TReduceMode flat;
};

} // namespace

TEST_F(StdPoints, ByAngleOnACircle)
{
    const double total = 2 * kPi * kR;
    std::vector<TTunPnt> out;

    // No sector: the whole outline from 0.001 past the left end to 0.001 before the right end; on a
    // closed outline the last point repeats the first and is dropped, and the crown comes once.
    {
        ASSERT_EQ(StdPointsByAngle("C", 0, 0, 0, 1.0, 0, 0, out, false, flat), 32);
        std::vector<Pt> want;
        const std::vector<double> pos = CircleWalk(1.0, 0.001);
        for (std::size_t i = 0; i + 1 < pos.size(); ++i) want.push_back(CircleAt(pos[i]));
        ExpectPoints(out, want, "no sector");
        EXPECT_NEAR(out[16].sect_y, kR, kTol);  // the crown
        for (std::size_t i = 0; i < out.size(); ++i) {
            EXPECT_NEAR(out[i].pie_dist, pos[i], 1e-6);
            EXPECT_NEAR(out[i].onx, out[i].sect_x, kTol);
            EXPECT_EQ(out[i].Which, -1);  // no world coordinates asked
        }
    }
    // Sector 0 to 180 degrees: the boundary at 180 (left wall) first, the walk points of the upper
    // half, the boundary at 0 (right wall) last; nothing below the origin.
    {
        ASSERT_GT(StdPointsByAngle("C", 0, 0, 0, 1.0, 0, 180, out, false, flat), 0);
        std::vector<Pt> want{{-kR, 0}};
        for (double p : CircleWalk(1.0, 0.001)) {
            const Pt q = CircleAt(p);
            if (Dir(q) <= kPi && p > 0.01 && p < total - 0.01) want.push_back(q);
        }
        want.push_back({kR, 0});
        ExpectPoints(out, want, "upper half");
    }
    // A start angle past the end angle keeps no walk point: only the two boundaries.
    ASSERT_EQ(StdPointsByAngle("C", 0, 0, 0, 1.0, 120, 60, out, false, flat), 2);
    ExpectPoints(out, {CircleAt(total / 2 - kR * kPi / 6), CircleAt(total / 2 + kR * kPi / 6)}, "start past end");
    // A walk point on a boundary (within 5 mm) is returned once: the crown between 90 degrees and
    // one minute more, both boundaries within 1.5 mm of it.
    ASSERT_EQ(StdPointsByAngle("C", 0, 0, 0, 1.0, 90, 90.01, out, false, flat), 1);
    EXPECT_NEAR(out[0].sect_x, 0, 0.002);
    EXPECT_NEAR(out[0].sect_y, kR, 1e-5);
    // A spacing longer than the outline: the two ends and the crown.
    ASSERT_EQ(StdPointsByHeight("C", 0, 0, 0, 100.0, 0, 0, out, false, flat), 2);  // both ends are the bottom
    ASSERT_EQ(StdPointsByAngle("C", 0, 0, 0, 100.0, 0, 0, out, false, flat), 2);
    ExpectPoints(out, {CircleAt(0.001), {0, kR}}, "long spacing");
}

TEST_F(StdPoints, ByHeightCutsTheBandWithItsBoundaryPoints)
{
    std::vector<TTunPnt> out;
    // Band from -3 to 3: lower-left boundary, the left wall up to the band's top, the upper
    // boundaries, the right wall down, the lower-right boundary.
    ASSERT_GT(StdPointsByHeight("C", 0, 0, 0, 1.0, 3, -3, out, false, flat), 0);
    std::vector<Pt> want{{-4, -3}};
    const std::vector<double> pos = CircleWalk(1.0, 0.0);
    const double crown = kPi * kR;
    for (double p : pos)
        if (p <= crown && CircleAt(p).y > -3 && CircleAt(p).y < 3) want.push_back(CircleAt(p));
    want.push_back({-4, 3});
    want.push_back({4, 3});
    for (double p : pos)
        if (p > crown && CircleAt(p).y > -3 && CircleAt(p).y < 3) want.push_back(CircleAt(p));
    want.push_back({4, -3});
    ExpectPoints(out, want, "band");

    // Limits beyond the outline cut nothing and add no boundary: the whole walk to both ends.
    ASSERT_EQ(StdPointsByHeight("C", 0, 0, 0, 1.0, 6, -6, out, false, flat), 32);
    EXPECT_NEAR(out.front().sect_y, -kR, kTol);
}

namespace {
TSegList Lines(std::initializer_list<std::array<double, 4>> pieces)
{
    TSegList out;
    for (const auto& p : pieces) {
        TSeg s;
        MakeSectLineSeg(s, p[0], p[1], p[2], p[3]);
        out.push_back(s);
    }
    return out;
}
} // namespace

TEST_F(StdPoints, AStraightWalledOutline)
{
    // Walls at x = +-3 from -2 up to a flat roof at 4, the halves meeting at (0, 4): outline
    // positions 0 to 6 up the left wall, 6 to 12 over the roof (crown at 9), 12 to 18 down.
    AddSection("B", 0, Lines({{0, 4, -3, 4}, {-3, 4, -3, -2}}), Lines({{0, 4, 3, 4}, {3, 4, 3, -2}}));
    std::vector<TTunPnt> out;
    ASSERT_EQ(StdPointsByHeight("B", 0, 0, 0, 2.0, 0, 0, out, false, flat), 11);
    ExpectPoints(out,
                 {{-3, -2}, {-3, -1}, {-3, 1}, {-3, 3}, {-2, 4}, {0, 4}, {2, 4}, {3, 3}, {3, 1}, {3, -1}, {3, -2}},
                 "box by height");
    ASSERT_EQ(StdPointsByAngle("B", 0, 0, 0, 2.0, 0, 0, out, false, flat), 11);
    EXPECT_NEAR(out.front().sect_y, -2 + 0.001, kTol);
    EXPECT_NEAR(out.back().sect_y, -2 + 0.001, kTol);
    // Band 0 to 3 by height: boundaries where the level lines meet the walls.
    ASSERT_EQ(StdPointsByHeight("B", 0, 0, 0, 2.0, 3, 0, out, false, flat), 6);
    ExpectPoints(out, {{-3, 0}, {-3, 1}, {-3, 3}, {3, 3}, {3, 1}, {3, 0}}, "box band");
    // An offset of 0.5 moves every point outward, square to its piece; the foot stays on the wall.
    ASSERT_EQ(StdPointsByHeight("B", 0, 0, 0.5, 2.0, 3, 0, out, false, flat), 6);
    EXPECT_NEAR(out[1].sect_x, -3.5, kTol);
    EXPECT_NEAR(out[1].onx, -3, kTol);
    EXPECT_NEAR(out[4].sect_x, 3.5, kTol);
    EXPECT_NEAR(out[4].sect_y, 1, kTol);

    // Halves that start apart: the crown is looked for straight up, and a gap over the origin has none.
    AddSection("G", 0, Lines({{-0.5, 4, -3, 4}, {-3, 4, -3, -2}}), Lines({{0.5, 4, 3, 4}, {3, 4, 3, -2}}));
    EXPECT_EQ(StdPointsByHeight("G", 0, 0, 0, 2.0, 0, 0, out, false, flat), StdPntNoCrown);
}

TEST_F(StdPoints, RefusalsAndTheirCodes)
{
    TSegList l, r;
    CircleHalves(kR, 0, l, r);
    AddSection("R", 0, {}, r);  // right half only: no left side to meet a level line
    AddSection("S", 0, Lines({{0, 4, -3, 4}, {-3, 4, -3, 1}}), Lines({{0, 4, 3, 4}, {3, 4, 3, -2}}));
    const double nan = std::numeric_limits<double>::quiet_NaN();
    struct Case {
        const char* what;
        bool byHeight;
        const char* name;
        int layer;
        double interval, a, b;
        int code;
    };
    const Case cases[] = {
        {"unknown section", false, "X", 0, 1, 0, 0, StdPntNoSection},
        {"no outline in the layer", true, "C", 1, 1, 0, 0, StdPntNoSection},
        {"zone built for no layer", false, "변화구간", 0, 1, 0, 0, StdPntNoSection},
        {"upper below lower", true, "X", 0, 1, -1, 1, StdPntLimitsSwapped},
        {"upper line misses the left", true, "R", 0, 1, 3, -3, StdPntNoUpperCross},
        {"lower line misses the left", true, "S", 0, 1, 3, -1, StdPntNoLowerCross},
        {"spacing 0", false, "C", 0, 0, 0, 0, StdPntBadInterval},
        {"negative spacing", true, "C", 0, -1, 0, 0, StdPntBadInterval},
        {"spacing below a millimetre", false, "C", 0, 0.0005, 0, 0, StdPntBadInterval},
        {"spacing no number", true, "C", 0, nan, 0, 0, StdPntBadInterval},
    };
    for (const Case& c : cases) {
        std::vector<TTunPnt> out(3);
        const int got = c.byHeight ? StdPointsByHeight(c.name, c.layer, 0, 0, c.interval, c.a, c.b, out, true, flat)
                                   : StdPointsByAngle(c.name, c.layer, 0, 0, c.interval, c.a, c.b, out, true, flat);
        EXPECT_EQ(got, c.code) << c.what;
        EXPECT_EQ(out.size(), 3u) << c.what << ": a refusal leaves the list as it was";
    }
    EXPECT_EQ(StdPointsResultText(StdPntBadInterval), "측정 간격을 확인하세요");
    EXPECT_EQ(StdPointsResultText(0), "표준 측점 없음");
}

TEST_F(StdPoints, WorldPositionsOnACurvedAlignmentAndInAShaft)
{
    // Circular alignment of radius 100 about (E 600, N 500), starting at (500, 500) heading north
    // and turning right; grade 2 % from 50; section origin 0.5 right and 0.3 up of the alignment.
    Road = CreateTRoad();
    const double len = 100 * kPi / 3;
    const auto onAlignment = [](double s, double o, double& e, double& n) {
        e = 600 - (100 - o) * std::cos(s / 100);
        n = 500 + (100 - o) * std::sin(s / 100);
    };
    double e1, n1;
    onAlignment(len, 0, e1, n1);
    ASSERT_TRUE(Road->AddCircle(0, 500, 500, len, e1, n1, 100, -1));
    ASSERT_TRUE(Road->AddLineV(0, 50, len, 50 + 0.02 * len, 2));
    OffTable.Add(0, 0.5, 0.3, 0);
    OffTable.Add(len, 0.5, 0.3, 0);
    const double sta = 40;
    std::vector<TTunPnt> out;
    const int n = StdPointsByAngle("C", 0, sta, 0.2, 1.5, 10, 170, out, true, flat);
    ASSERT_GT(n, 5);
    for (const TTunPnt& p : out) {
        EXPECT_NEAR(std::hypot(p.sect_x, p.sect_y), kR + 0.2, kTol);
        EXPECT_NEAR(std::hypot(p.onx, p.ony), kR, kTol);
        double e, nn;
        onAlignment(sta, p.sect_x + 0.5, e, nn);
        EXPECT_NEAR(p.e, e, kTol);
        EXPECT_NEAR(p.n, nn, kTol);
        EXPECT_NEAR(p.z, 50 + 0.02 * sta + 0.3 + p.sect_y, kTol);
        EXPECT_EQ(p.TargetSta, sta);
        EXPECT_EQ(p.sta, sta);
        EXPECT_EQ(p.Which, 0);
        EXPECT_NEAR(p.elev, 50 + 0.02 * sta, kTol);
        EXPECT_NEAR(p.coff, 0.5, kTol);
        EXPECT_NEAR(p.eoff, 0.3, kTol);
        EXPECT_NEAR(p.rtoff, p.sect_x + 0.5, kTol);
    }
    // Off the alignment: section coordinates only, the count all the same.
    ASSERT_EQ(StdPointsByAngle("C", 0, len + 10, 0.2, 1.5, 10, 170, out, true, flat), n);
    EXPECT_EQ(out[0].e, 0.0);
    EXPECT_EQ(out[0].Which, -1);

    // A shaft: the points lie level at the height around the centre.
    TReduceMode shaft;
    shaft.Shaft = true;
    shaft.CentreN = 1000;
    shaft.CentreE = 2000;
    ASSERT_EQ(StdPointsByHeight("C", 0, 12.5, 0, 1.0, 0, 0, out, true, shaft), 32);
    for (const TTunPnt& p : out) {
        EXPECT_NEAR(p.e, 2000 + p.sect_x, kTol);
        EXPECT_NEAR(p.n, 1000 + p.sect_y, kTol);
        EXPECT_NEAR(p.z, 12.5, kTol);
        EXPECT_NEAR(p.rtoff, kR, kTol);
        EXPECT_EQ(p.elev, 0.0);
        EXPECT_EQ(p.TargetSta, 12.5);
    }
}

namespace {

// A shaft about (E e, N n).
TReduceMode ShaftAbout(double e, double n)
{
    TReduceMode shaft;
    shaft.Shaft = true;
    shaft.CentreN = n;
    shaft.CentreE = e;
    return shaft;
}

// The simulator's wall 0.2 outside the design, without its variation and roughness.
TTunnelWorldParams SmoothWall()
{
    TTunnelWorldParams p;
    p.Overbreak = 0.2;
    p.Wave = p.Roughness = 0.0;
    return p;
}

} // namespace

TEST_F(StdPoints, TheVirtualShaftWallStandsAroundItsCentre)
{
    // The simulator's shaft: level rings of the section about the centre, pushed out by 0.2.
    SelTable.Add(0, 20, "C", "");
    const TTunnelWorld wall(SmoothWall(), 10, 0, ShaftAbout(2000, 1000), "");
    for (double az : {0.0, 60.0, 135.0, 250.0}) {
        const Instrex::SimRay ray = Instrex::RayFrom(2000, 1000, 10.2, az, 90.0);
        double d = 0;
        ASSERT_TRUE(wall.FirstHit(ray, d)) << az;
        // Chords of 96 samples a half: at most 5.2 (1 - cos(pi / 192)) = 0.7 mm inside the circle.
        EXPECT_NEAR(d, kR + 0.2, 0.001) << az;
    }
}

// Fault: the simulator's wall ended at the station table's first and last station, so a reading
// aimed at an end station that the over-break carried past it met nothing, and an automatic run
// left that station without a point (a shaft's lowest height among them). Past the table the rock
// goes on with the end section; past the alignment's ends, and past the window, there is none.
TEST_F(StdPoints, TheVirtualWallGoesOnPastTheTablesEndsButNotPastTheAlignments)
{
    // A straight tunnel due north from (E 1000, N 2000) at elevation 50, stations 0 to 40; the
    // section only from 10 to 30. A shaft about (E 1000, N 2000) with the same table by height.
    Road = CreateTRoad();
    ASSERT_TRUE(Road->AddLine(0, 1000, 2000, 40, 1000, 2040, -1));
    ASSERT_TRUE(Road->AddLineV(0, 50, 40, 50, 0));
    SelTable.Add(10, 30, "C", "");
    const TTunnelWorld inTunnel(SmoothWall(), 20, 0, TReduceMode(), "");
    const TTunnelWorld inShaft(SmoothWall(), 20, 0, ShaftAbout(1000, 2000), "");
    struct Case {
        const char* what;
        bool shaft;
        double at;  // station (height) of the ray, between two rings
        bool wall;
    };
    const Case cases[] = {
        {"tunnel, inside the table", false, 20.25, true},
        {"tunnel, before the table's first station", false, 5.25, true},
        {"tunnel, past the table's last station", false, 35.25, true},
        {"tunnel, before the alignment's start", false, -2.25, false},
        {"tunnel, past the alignment's end", false, 43.25, false},
        {"shaft, below the table's lowest height", true, 5.25, true},
        {"shaft, above the table's highest height", true, 45.25, true},
        {"shaft, past the window", true, 52.25, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // Level and due east from the axis: the tunnel's at elevation 50 of station `at`, the
        // shaft's at height `at`.
        const Instrex::SimRay ray =
            c.shaft ? Instrex::RayFrom(1000, 2000, c.at, 90.0, 90.0) : Instrex::RayFrom(1000, 2000 + c.at, 50, 90.0, 90.0);
        double d = 0;
        ASSERT_EQ((c.shaft ? inShaft : inTunnel).FirstHit(ray, d), c.wall) << d;
        if (c.wall) {
            EXPECT_NEAR(d, kR + 0.2, 0.001);  // chords of 96 samples a half: 0.7 mm at most
        }
    }
}

// A slope tunnel rising 12 % from its first station: its sections stand square to the grade, so the
// upper half of the rings at the start leans back before the alignment. Those points are no part of
// the simulator's wall; the rest of each ring is, so the floor at the start can be measured.
TEST_F(StdPoints, TheVirtualSlopeWallLeavesOutOnlyThePointsOffTheAlignment)
{
    Road = CreateTRoad();
    ASSERT_TRUE(Road->AddLine(0, 1000, 2000, 40, 1000, 2040, -1));
    ASSERT_TRUE(Road->AddLineV(0, 50, 40, 54.8, 12));
    SelTable.Add(0, 40, "C", "");
    TReduceMode slope;
    slope.Slope = true;
    TTunnelWorldParams p;
    p.Overbreak = 0.2;
    p.Wave = p.Roughness = 0.0;
    p.HalfLength = 4.0;
    const TTunnelWorld wall(p, 2.0, 0, slope, "");
    EXPECT_EQ(wall.RingCount(), 13);  // stations 0 to 6; none before the start
    // Rays from the axis at station 0.25, in the plane of its section (x east, y along the normal
    // of the grade), at the angle a from the section's +x axis.
    const double beta = std::atan(0.12), s0 = 0.25;
    auto ray = [&](double a) {
        Instrex::SimRay r;
        r.e = 1000;
        r.n = 2000 + s0;
        r.z = 50 + 0.12 * s0;
        r.de = std::cos(a);
        r.dn = -std::sin(a) * std::sin(beta);
        r.dz = std::sin(a) * std::cos(beta);
        return r;
    };
    for (double deg : {-30.0, -90.0, -150.0}) {
        double d = 0;
        ASSERT_TRUE(wall.FirstHit(ray(deg * kPi / 180), d)) << deg;
        EXPECT_NEAR(d, kR + 0.2, 0.001) << deg;
    }
    // Above the axis the design only begins past the start: up there the wall has no surface.
    double d = 0;
    EXPECT_FALSE(wall.FirstHit(ray(kPi / 2), d)) << d;
}

// Fault: a standard-points file wrote 0.0000 as every point's height above the bottom line, where
// the section has a bottom line 3 below the origin (heights y + 3) and where it has none at all.
TEST_F(StdPoints, EachPointHasItsHeightAboveTheBottomLine)
{
    TSegList l, r, bl, br;
    CircleHalves(kR, 0.0, l, r);
    BottomHalves(-3.0, kR + 1.0, bl, br);
    AddSection("B", 0, l, r, bl, br);
    std::vector<TTunPnt> out;
    ASSERT_GT(StdPointsByHeight("B", 0, 0, 0, 1.0, 3, -2, out, false, flat), 0);
    for (const TTunPnt& p : out) EXPECT_NEAR(p.bt_elev, p.sect_y + 3.0, kTol) << p.sect_x;
    ASSERT_GT(StdPointsByAngle("C", 0, 0, 0.1, 1.0, 0, 0, out, false, flat), 0);
    for (const TTunPnt& p : out) EXPECT_EQ(p.bt_elev, NoBottomLine);
    TReduceMode shaft;
    shaft.Shaft = true;
    ASSERT_GT(StdPointsByHeight("B", 0, 0, 0, 1.0, 3, -2, out, false, shaft), 0);
    for (const TTunPnt& p : out) EXPECT_EQ(p.bt_elev, NoBottomLine);
}
