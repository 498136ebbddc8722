// Piece chain: projection onto lines and arcs, placement by position and offset, intersections.
// Reference values are worked out by hand from the piece geometry.
#include "model_fixture.h"

#include <set>

TEST(ModelChain, LineProjectionAndBands)
{
    TSRoad c;
    c.AddLine(0, 0, 0, 10, -1); // north
    c.AddLine(0, 10, 10, 10, -1); // east
    c.CalcStations();
    EXPECT_EQ(c.TotalLength, 20.0);
    double off = 0;
    int idx = -1;
    // Right of travel is positive: east of the first piece.
    EXPECT_NEAR(c.Pieces[0]->StaOffset(2, 4, off), 4.0, 1e-12);
    EXPECT_NEAR(off, 2.0, 1e-12);
    EXPECT_EQ(c.Pieces[0]->StaOffset(2, 12, off), NoValue); // beyond the end
    // Foot inside both pieces: the smaller |offset| wins.
    EXPECT_NEAR(c.FindNearestSeg(-1, 9.5, off, idx), 9.5, 1e-12);
    EXPECT_EQ(idx, 0);
    EXPECT_NEAR(off, -1.0, 1e-12);
    EXPECT_NEAR(c.FindNearestSeg(0.5, 11, off, idx), 10.5, 1e-12);
    EXPECT_EQ(idx, 1);
    EXPECT_NEAR(off, -1.0, 1e-12);
    // Past the joint of the two lines, in neither band: the joint is the nearest point, on the left.
    EXPECT_NEAR(c.FindNearestSeg(-1, 11, off, idx), 10.0, 1e-12);
    EXPECT_EQ(idx, 0);
    EXPECT_NEAR(off, -std::sqrt(2.0), 1e-12);
    // Beyond an outer end of the chain there is no outline at all.
    off = 5;
    idx = 5;
    EXPECT_EQ(c.FindNearestSeg(-1, -1, off, idx), NoValue);
    EXPECT_EQ(off, 5); // outputs untouched
    TSRoad empty;
    EXPECT_EQ(empty.FindNearestSeg(0, 0, off, idx), -1.0);
    double s, n;
    EXPECT_EQ(empty.FindNearestSegNeg(0, 0, s, n, idx), 0);
    EXPECT_EQ(c.FindNearestSegNeg(2, 4, s, n, idx), 1);
    EXPECT_NEAR(n, -2.0, 1e-12);
    // Equal offsets: the earlier piece.
    EXPECT_NEAR(c.FindNearestSeg(1, 9, off, idx), 9.0, 1e-12);
    EXPECT_EQ(idx, 0);
}

// A section with a flat roof and a left wall leaning in: a point just outside the top right corner
// lies in the band of no piece near it, but in the band of the far left wall.
TEST(ModelChain, PointOutsideACornerIsReducedToTheCorner)
{
    TSRoad c;
    c.AddLine(5, 0, 5, 8, -1);   // right wall, north
    c.AddLine(5, 8, -5, 8, -1);  // roof, west
    c.AddLine(-5, 8, -4, 0, -1); // left wall, down and in
    c.CalcStations();
    double off = 0, fx = 0, fy = 0;
    int idx = -1;
    // 0.3 m right of and above the corner (5, 8): over-break 0.3 * sqrt(2), not the far wall's -10.26.
    EXPECT_NEAR(c.Project(5.3, 8.3, fx, fy, off, idx), 8.0, 1e-12);
    EXPECT_EQ(idx, 0);
    EXPECT_NEAR(off, 0.3 * std::sqrt(2.0), 1e-12);
    EXPECT_NEAR(fx, 5.0, 1e-12);
    EXPECT_NEAR(fy, 8.0, 1e-12);
    // Inside the same corner both neighbours hold the point: unchanged.
    EXPECT_NEAR(c.Project(4.9, 7.5, fx, fy, off, idx), 7.5, 1e-12);
    EXPECT_EQ(idx, 0);
    EXPECT_NEAR(off, -0.1, 1e-12);
    // Below the outer end of the right wall: no outline there.
    EXPECT_EQ(c.Project(5.3, -0.3, fx, fy, off, idx), NoValue);
}

// The corners a point's nearest outline point can be: where the halves of a closed outline meet at
// an angle on the axis below (the chain's two ends), and the end of an arc at a kink, for a point a
// hair past it that the arc's tolerance at its ends would take for its own.
TEST(ModelChain, ThePointsOfACornersFanReduceToTheCorner)
{
    // A right half from the crown (0, 5) over (5, 0) to (0, -2), mirrored: the chain runs from
    // (0, -2) up the right half and down the left back to (0, -2).
    TSRoad v;
    v.AddLine(0, -2, 5, 0, -1);
    v.AddLine(5, 0, 0, 5, -1);
    v.AddLine(0, 5, -5, 0, -1);
    v.AddLine(-5, 0, 0, -2, -1);
    v.CalcStations();
    EXPECT_EQ(v.JointCount(), 4);
    double off = 0, fx = 0, fy = 0;
    int idx = -1;
    // 0.5 below the bottom corner, a centimetre right of the axis: in the band of neither half.
    EXPECT_NEAR(v.Project(0.01, -2.5, fx, fy, off, idx), v.TotalLength, 1e-12);
    EXPECT_NEAR(off, std::hypot(0.01, 0.5), 1e-12);
    EXPECT_EQ(idx, 3);
    EXPECT_NEAR(fx, 0.0, 1e-12);
    EXPECT_NEAR(fy, -2.0, 1e-12);
    // An open chain has no corner at its ends.
    v.Pieces.pop_back();
    v.Count = 3;
    v.CalcStations();
    EXPECT_EQ(v.JointCount(), 2);
    TChainNearest at;
    ASSERT_TRUE(v.Nearest(0.01, -2.5, at));
    EXPECT_FALSE(at.Joint);

    // An arc of radius 5 about the origin from (5, 0) counter-clockwise to (0, 5), then a line on
    // to the south-west: a convex kink of 45 degrees at (0, 5). A point 0.01 out from the corner, a
    // few tenths of a micro-radian past the arc's end, lies in the corner's fan.
    TSRoad k;
    k.AddArc(5, 0, 0, 5, -5, 0, 0, -1);
    k.AddLine(0, 5, -1, 4, -1);
    k.CalcStations();
    const double a = kPi / 2 + 4e-7, x = 5.01 * std::cos(a), y = 5.01 * std::sin(a);
    ASSERT_TRUE(k.Nearest(x, y, at));
    EXPECT_TRUE(at.Joint);
    EXPECT_NEAR(at.Offset, std::hypot(x, y - 5), 1e-12);
    double ux = 0, uy = 0;
    k.RightwardAt(at, x, y, ux, uy);
    EXPECT_NEAR(ux, x / std::hypot(x, y - 5), 1e-12);
    EXPECT_NEAR(uy, (y - 5) / std::hypot(x, y - 5), 1e-12);
}

TEST(ModelChain, LinePointAtStationClamps)
{
    TSRoad c;
    c.AddLine(0, 0, 0, 10, -1);
    c.CalcStations();
    double x, y, dir;
    EXPECT_TRUE(c.Pieces[0]->PointAtSta(10.000005, x, y, dir));
    EXPECT_EQ(y, 10.0);
    EXPECT_NEAR(dir, kPi / 2, 1e-12);
    EXPECT_FALSE(c.Pieces[0]->PointAtSta(10.5, x, y, dir));
    EXPECT_NEAR(y, 10.5, 1e-12); // on the extended line
    double fx, fy;
    EXPECT_EQ(c.PointAtStaOffset(4, 1.5, fx, fy, x, y), 0);
    EXPECT_NEAR(x, 1.5, 1e-12);
    EXPECT_NEAR(y, 4, 1e-12);
    EXPECT_EQ(c.PointAtStaOffsetChk(10.00001, 0, fx, fy, x, y, dir), -1); // no tolerance
    EXPECT_EQ(c.PointAtStaOffset(10.00001, 0, fx, fy, x, y), 0);
    int idx;
    c.PointAtStaInRange(1, 3, 4, x, y, dir, idx);
    EXPECT_EQ(idx, -1);
    EXPECT_EQ(x, 0.0);
}

TEST(ModelChain, ArcProjectionBothSenses)
{
    // Quarter circle of radius 5 about the origin, run counter-clockwise from (5, 0) to (0, 5).
    TSRoad ccw;
    ccw.AddArc(5, 0, 0, 5, -5, 0, 0, -1);
    ccw.CalcStations();
    EXPECT_NEAR(ccw.TotalLength, 5 * kPi / 2, 1e-12);
    double off;
    const double a = kPi / 6; // 30 degrees from +x
    const double s = ccw.Pieces[0]->StaOffset(6 * std::cos(a), 6 * std::sin(a), off);
    EXPECT_NEAR(s, 5 * a, 1e-12);
    EXPECT_NEAR(off, 1.0, 1e-12); // outside is on the right of counter-clockwise travel
    EXPECT_NEAR(ccw.Pieces[0]->StaOffset(4 * std::cos(a), 4 * std::sin(a), off), 5 * a, 1e-12);
    EXPECT_NEAR(off, -1.0, 1e-12);
    // Accepted up to 1e-6 rad outside the range, refused beyond.
    EXPECT_NE(ccw.Pieces[0]->StaOffset(5 * std::cos(-5e-7), 5 * std::sin(-5e-7), off), NoValue);
    EXPECT_EQ(ccw.Pieces[0]->StaOffset(5 * std::cos(-1e-5), 5 * std::sin(-1e-5), off), NoValue);

    // The same arc clockwise from (0, 5) to (5, 0).
    TSRoad cw;
    cw.AddArc(0, 5, 5, 0, 5, 0, 0, -1);
    cw.CalcStations();
    EXPECT_NEAR(cw.Pieces[0]->StaOffset(6 * std::cos(a), 6 * std::sin(a), off), 5 * (kPi / 2 - a), 1e-12);
    EXPECT_NEAR(off, -1.0, 1e-12); // outside lies on the left of clockwise travel
    double x, y, dir;
    EXPECT_TRUE(cw.Pieces[0]->PointAtSta(5 * kPi / 4, x, y, dir));
    EXPECT_NEAR(x, 5 * std::sqrt(0.5), 1e-12);
    EXPECT_NEAR(y, 5 * std::sqrt(0.5), 1e-12);
    EXPECT_NEAR(dir, 5 * kPi / 4, 1e-12); // right of clockwise travel points to the centre
    EXPECT_TRUE(cw.Pieces[0]->PointAtSta(0.00005, x, y, dir));
    EXPECT_EQ(x, 0.0); // within 0.0001 of the start: the start point itself
    EXPECT_EQ(y, 5.0);
}

TEST(ModelChain, ArcThroughAngleZeroNearItsStart)
{
    // Counter-clockwise from -30 to +30 degrees: its range wraps through angle 0. A point a hair
    // before the start is at the start, not a whole turn further on.
    TSRoad c;
    const double a = kPi / 6;
    c.AddArc(5 * std::cos(-a), 5 * std::sin(-a), 5 * std::cos(a), 5 * std::sin(a), -5, 0, 0, -1);
    c.CalcStations();
    double off;
    const double t = -a - 5e-7;
    EXPECT_NEAR(c.Pieces[0]->StaOffset(5 * std::cos(t), 5 * std::sin(t), off), 5 * 5e-7, 1e-9);
    EXPECT_NEAR(c.Pieces[0]->StaOffset(5, 0, off), 5 * a, 1e-12);
}

TEST(ModelChain, LineIntersections)
{
    TSegList left, right;
    CircleHalves(5, 0, left, right);
    TSRoad c;
    BuildOutlineChain(c, left, right);
    EXPECT_EQ(c.Count, 4);
    EXPECT_NEAR(c.TotalLength, 10 * kPi, 1e-9);
    double sta, x, y, off;
    int idx;
    // Upwards from just above the centre: the crown (the invert, behind, is farther).
    EXPECT_EQ(c.IntersectLineNearest(1, 0, 1, 0, 10, sta, x, y, off, idx), 1);
    EXPECT_NEAR(x, 0, 1e-9);
    EXPECT_NEAR(y, 5, 1e-9);
    EXPECT_NEAR(sta, 5 * kPi, 1e-9);
    // A crossing farther from P1 than P2 is not taken.
    EXPECT_EQ(c.IntersectLineNearest(1, 0, 1, 0, 3.9, sta, x, y, off, idx), -1);
    // Arcs are cut by the whole line through P1 and P2: a crossing behind P1 counts when nearer.
    EXPECT_EQ(c.IntersectLineNearest(1, 0, -1, 0, 10, sta, x, y, off, idx), 1);
    EXPECT_NEAR(y, -5, 1e-9);
    // A line from the left: the nearer crossing of two.
    EXPECT_EQ(c.IntersectLineNearest(1, -10, 3, 10, 3, sta, x, y, off, idx), 1);
    EXPECT_NEAR(x, -4, 1e-9);
    EXPECT_TRUE(CalcSectLineIntersect(left, right, 10, 3, -10, 3, x, y));
    EXPECT_NEAR(x, 4, 1e-9);
    EXPECT_NEAR(y, 3, 1e-9);
    EXPECT_FALSE(CalcSectLineIntersect({}, {}, 0, 0, 0, 10, x, y));

    std::vector<DP4> all(1);
    all[0].X2 = 0; // a record already there is completed too
    all[0].Y2 = 6;
    EXPECT_EQ(c.IntersectLineAll(1, 0, c.Count - 1, -10, 3, 10, 3, all), 3);
    EXPECT_NEAR(all[0].X1, 5 * kPi, 1e-9);
    EXPECT_NEAR(all[0].Y1, 1.0, 1e-9);
    EXPECT_NEAR(std::fabs(all[1].X2), 4, 1e-9);
    EXPECT_NEAR(std::fabs(all[2].X2), 4, 1e-9);
    EXPECT_EQ(std::set<double>({std::round(all[1].X2), std::round(all[2].X2)}), (std::set<double>{-4, 4}));

    double neg;
    EXPECT_EQ(c.IntersectSegNearest(0, 1, 0, 10, sta, neg, idx, x, y), 1);
    EXPECT_NEAR(y, 5, 1e-9);
    EXPECT_NEAR(neg, 0, 1e-9);
}
