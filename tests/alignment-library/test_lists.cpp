// Drawing point lists of the plan and the profile, and cross slope beside the axis.
#include "Alinex.h"

#include <gtest/gtest.h>

#include <cmath>
#include <numbers>
#include <vector>

namespace {

// Copies the stations in list order, repeats included, so a whole list can be compared at once.
// Take the copy after each query, because the next one replaces TmpStaPnt.
std::vector<double> Stations(const TRoad &road)
{
    std::vector<double> s;
    for (const TStaPnt &p : road.TmpStaPnt)
        s.push_back(p.Sta);
    return s;
}

// Steps fall on multiples of the interval, not on start plus interval, and the element's two ends
// are added. From 5 to 50 by 20 this gives 5, 20, 40, 50.
TEST(AlinexPointLists, PlanStationsOnMultiplesOfTheInterval)
{
    struct Case {
        const char *what;
        double sta1, sta2, interval;
        std::vector<double> leftSections;
        std::vector<double> want;
    } cases[] = {
        {"line 0-100 by 20", 0, 100, 20, {}, {0, 20, 40, 60, 80, 100}},
        {"line 5-50 by 20", 5, 50, 20, {}, {5, 20, 40, 50}},
        {"cross-slope stations inserted", 0, 100, 20, {30, 35}, {0, 20, 30, 35, 40, 60, 80, 100}},
        {"interval 0 taken as 1", 0, 3, 0, {}, {0, 1, 2, 3}},
        {"negative interval as its size", 0, 50, -20, {}, {0, 20, 40, 50}},
    };
    for (const Case &c : cases) {
        // A new road for each case keeps one case's cross slope sections out of the next case's
        // list.
        TRoad road;
        ASSERT_TRUE(road.AddLine(c.sta1, 0, c.sta1, c.sta2, 0, c.sta2, -1));
        for (double x : c.leftSections)
            road.AddXSlope(x, 1, true);
        EXPECT_EQ(road.GetVtxH(c.interval), static_cast<int>(c.want.size())) << c.what;
        // Exact comparison works here because the wanted stations are whole numbers; it also
        // checks order and catches repeated entries.
        EXPECT_EQ(Stations(road), c.want) << c.what;
        for (const TStaPnt &p : road.TmpStaPnt) {
            // The line runs due north and starts at N = sta1, so northing and station are the same
            // number.
            EXPECT_NEAR(p.N, p.Sta, 1e-9) << c.what;
            EXPECT_EQ(p.Z, 0.0); // no profile
            EXPECT_EQ(p.SegKind, 0);
        }
    }
}

// Contiguous elements both give their shared point, each under its own index.
TEST(AlinexPointLists, SharedStationBelongsToBothElements)
{
    TRoad road;
    ASSERT_TRUE(road.AddLine(0, 0, 0, 100, 0, 100, -1));
    // A quarter circle of radius 100 is 50 pi long, about 157.08, so the element ends at about
    // 257.08, which is no multiple of 50 and must come from the end point rule.
    ASSERT_TRUE(road.AddCircle(100, 0, 100, 100 + 50 * std::numbers::pi, 100, 200, 100, -1));
    road.AddLineV(0, 10, 300, 13, 1);
    road.GetVtxH(50);
    std::vector<std::pair<double, int>> got;
    for (const TStaPnt &p : road.TmpStaPnt)
        got.push_back({p.Sta, p.SegIdx});
    // Station 100 is listed twice, first as the end of element 0 and then as the start of element
    // 1. Dropping repeated stations would break this order.
    const std::vector<std::pair<double, int>> want = {{0, 0}, {50, 0}, {100, 0}, {100, 1}, {150, 1}, {200, 1},
                                                      {250, 1}, {100 + 50 * std::numbers::pi, 1}};
    EXPECT_EQ(got, want);
    // Entry 3 is the second 100, the one that belongs to the circle, so it carries the circle's
    // kind.
    EXPECT_EQ(road.TmpStaPnt[3].SegKind, 1);
    // Entry 4 is station 150. The profile rises 3 over 300, so the height is 10 + 150 * 0.01 =
    // 11.5.
    EXPECT_NEAR(road.TmpStaPnt[4].Z, 11.5, 1e-12);
}

TEST(AlinexPointLists, RangeAndElementOwnPoints)
{
    TRoad road;
    ASSERT_TRUE(road.AddLine(0, 0, 0, 200, 0, 200, -1));
    EXPECT_EQ(road.GetVtxH(10, 150, 170), 4);
    // The range end 170 is also a multiple of 10 and is listed for both reasons, which makes four
    // entries out of three different stations.
    EXPECT_EQ(Stations(road), (std::vector<double>{150, 160, 170, 170}));
    road.GetVtxH(50, -50, 500); // clamped to the alignment
    EXPECT_EQ(Stations(road), (std::vector<double>{0, 50, 100, 150, 200}));
    road.GetVtxH2(50, 15, 200); // interior points from the first point on
    // Steps are counted from 15, giving 65, 115 and 165, where GetVtxH would have gone to 50 and
    // 100. The end 200 is added although the last step is shorter.
    EXPECT_EQ(Stations(road), (std::vector<double>{15, 65, 115, 165, 200}));
    // A range wholly past the alignment gives an empty list and a count of 0.
    EXPECT_EQ(road.GetVtxH(10, 300, 400), 0);
}

// A subway transition that counts the points asked of it.
class CountingSubway : public THSubwayClothoid {
public:
    using THSubwayClothoid::THSubwayClothoid;
    int asked = 0;
    bool CalcStaCoord(double sta, double &E, double &N, double &dir) override
    {
        // Counted before the base class is called, so evaluations that fail are counted as well.
        ++asked;
        return THSubwayClothoid::CalcStaCoord(sta, E, N, dir);
    }
};

// vtxh_end_search_bounded: an element whose points fail towards its end (a subway transition turning
// through many right angles) gives its list after a bounded number of point evaluations, without an
// end point.
TEST(AlinexPointLists, EndPointSearchIsBounded)
{
    TRoad road;
    // Adding the element through the road first makes the road set up its own bookkeeping; the
    // element in the slot is then exchanged for the counting one.
    ASSERT_TRUE(road.AddSubwayClothoid(0, 0, 0, 1000, 0, 0, 10, 100, 0, 1, 0, 1, 1000, 10));
    auto *counting = new CountingSubway(0, 0, 0, 1000, 0, 0, 10, 100, 0, 1);
    // The constructor takes the first ten values only. These four fields repeat the last four
    // arguments given to AddSubwayClothoid and are filled in before SetIOStaMult is called.
    counting->SubSin = 0;
    counting->SubCos = 1;
    counting->SubSta = 1000;
    counting->SubR = 10;
    counting->SetIOStaMult();
    // The old element must be freed before its slot is overwritten, as the road holds the pointer
    // used here. The local pointer counting stays valid for reading the counter later.
    delete road.Segs[0];
    road.Segs[0] = counting;
    const int n = road.GetVtxH(100);
    // Each station is asked of the element at most twice (its own point, then through the road):
    // the start, one per 100 m step, and the end search of 1001 steps back from the end.
    EXPECT_LE(counting->asked, 2 * (1 + 1000 / 100 + 1001));
    // Must stop the test on failure, since front() and back() on an empty vector are undefined.
    ASSERT_GT(n, 0);
    EXPECT_EQ(road.TmpStaPnt.front().Sta, 0.0);
    EXPECT_LT(road.TmpStaPnt.back().Sta, 1000.0);
}

// With step 30 the middle, 200, is no multiple and is inserted between 180 and 210. With step 20
// it is already a multiple and must still appear once, marked.
TEST(AlinexPointLists, ProfileVerticesWithTheCurveMiddleMarked)
{
    struct Case {
        double step;
        std::vector<double> want;
    } cases[] = {
        {30, {100, 120, 150, 180, 200, 210, 240, 270, 300}},
        {20, {100, 120, 140, 160, 180, 200, 220, 240, 260, 280, 300}},
    };
    for (const Case &c : cases) {
        TRoad road;
        road.AddLineV(0, 10, 100, 12, 2);
        road.AddCurveV(100, 12, 300, 12, 2, -2);
        road.GetVtxV(c.step);
        std::vector<double> curve;
        int marked = 0;
        for (const TPolyVertex &v : road.TmpPolyVtx)
            if (v.SegIdx == 1) {
                curve.push_back(v.Sta);
                if (v.SegKind == 10001) {
                    ++marked;
                    EXPECT_EQ(v.Sta, 200);
                    // At the middle the parabola gives 12 + 100 * 0.02 - 4 * 100 * 100 / (200 *
                    // 200) = 12 + 2 - 1 = 13.
                    EXPECT_NEAR(v.Z, 13.0, 1e-12);
                }
            }
        EXPECT_EQ(curve, c.want) << c.step;
        EXPECT_EQ(marked, 1);
        EXPECT_EQ(road.TmpPolyVtx.front().SegKind, 0);
        EXPECT_EQ(road.TmpPolyVtx[1].Sta, 100); // a grade line gives its two ends only
    }
    TRoad road;
    road.AddCurveV(0, 0, 3, 0, 1, -1);
    EXPECT_EQ(road.GetVtxV(0), 5); // step 1.0: 0, 1, 1.5 (middle), 2, 3
}

// ---- cross slope -----------------------------------------------------------------------------------

void Section(TRoad &road, double sta, bool left)
{
    ASSERT_TRUE(road.AddXSlope(sta, 2, left));
    // Part 0 falls 2 % over a width of 3, so its outer edge lies at -0.06.
    ASSERT_TRUE(road.AddXSlopeDist(sta, 0, -2, 3, 0, left));
    // Part 1 is level over a width of 1 and has a step of -0.2 that takes effect at its outer
    // edge: offset 3.5 still reads -0.06, offset 4.0 reads -0.26.
    ASSERT_TRUE(road.AddXSlopeDist(sta, -0.2, 0, 1, 1, left));
}

TEST(AlinexCrossSlope, HeightsAtAndBetweenSections)
{
    TRoad road;
    Section(road, 100, false);
    struct Case {
        double sta, offset, want;
    } cases[] = {
        {100, 2.0, -0.04}, {100, 3.0, -0.06}, {100, 3.5, -0.06}, {100, 4.0, -0.26},
        {100, 4.5, -0.26}, {100, 5.1, ALINEX_NOVALUE}, {100, -2.0, ALINEX_NOVALUE},
    };
    for (const Case &c : cases)
        EXPECT_NEAR(road.CalcXSlopeElev(c.sta, c.offset), c.want, 1e-12) << c.sta << " " << c.offset;
    Section(road, 120, false);
    // Halfway between two equal sections the step becomes a slope across the part: at 3.5, half of
    // its width, the height is -0.06 - 0.5 * 0.2 = -0.16.
    EXPECT_NEAR(road.CalcXSlopeElev(110, 3.5), -0.16, 1e-12); // the step spread over its part
    // Heights are not carried past the last section at 120.
    EXPECT_EQ(road.CalcXSlopeElev(125, 1.0), ALINEX_NOVALUE);
    int i1, i2;
    // Half a millimetre before the section counts as being on it, so no second index is given; the
    // 10 mm tried below is too far.
    EXPECT_TRUE(road.GetXSlopeIdx(99.9995, i1, i2, false));
    EXPECT_EQ(i1, 0);
    EXPECT_EQ(i2, -1);
    EXPECT_FALSE(road.GetXSlopeIdx(99.99, i1, i2, false));
    EXPECT_TRUE(road.GetXSlopeIdx(110, i1, i2, false));
    EXPECT_EQ(i2, 1);
    // A station this close to an existing section is refused as a duplicate on the same side,
    // while the other side keeps its own sections and accepts it.
    EXPECT_FALSE(road.AddXSlope(100.000005, 2, false));
    EXPECT_TRUE(road.AddXSlope(100.000005, 2, true));
    // The section was declared with two parts, so index 2 is out of range. The next call fails
    // because no section exists at 105.
    EXPECT_FALSE(road.AddXSlopeDist(100, 0, 0, 1, 2, false));
    EXPECT_FALSE(road.AddXSlopeDist(105, 0, 0, 1, 0, false));
}

TEST(AlinexCrossSlope, ElevationBesideTheAxisAndWidths)
{
    TRoad road;
    road.AddLineV(0, 50, 200, 52, 1);
    EXPECT_EQ(road.CalcElev(100, 2.0), road.CalcElev(100)); // no sections: the profile alone
    Section(road, 100, false);
    EXPECT_EQ(road.CalcElev(100, 0.0), road.CalcElev(100));
    // The profile rises 2 over 200 and stands at 51 at station 100; the cross slope height at the
    // offset is added to it.
    EXPECT_NEAR(road.CalcElev(100, 2.0), 51.0 - 0.04, 1e-12);
    EXPECT_EQ(road.CalcElev(100, -2.0), ALINEX_NOVALUE); // nothing on the left
    EXPECT_EQ(road.CalcElev(300, 2.0), ALINEX_NOVALUE);  // no profile there

    ASSERT_TRUE(road.AddXSlope(50, 3, true));
    const double widths[] = {3, 1, 2};
    for (int k = 0; k < 3; ++k)
        road.AddXSlopeDist(50, 0, 0, widths[k], k, true);
    road.AddXSlope(50, 3, false);
    for (int k = 0; k < 3; ++k)
        road.AddXSlopeDist(50, 0, 0, widths[k], k, false);
    struct Case {
        int k;
        // Index 0 answers the whole width, 3 + 1 + 2 = 6, not the first part's 3. Index 1 gives 3
        // + 1 = 4 and index 2 again 6.
        double want;
    } cases[] = {{0, 6.0}, {1, 4.0}, {2, 6.0}, {3, ALINEX_NOVALUE}};
    for (const Case &c : cases) {
        EXPECT_EQ(road.CalcXSlopeDist(50, false, c.k), c.want) << c.k;
        // Distances on the left are negative, but the no-value keeps its sign and must not be
        // negated.
        EXPECT_EQ(road.CalcXSlopeDist(50, true, c.k), c.want == ALINEX_NOVALUE ? c.want : -c.want) << c.k;
    }
    road.ClearXSlope();
    EXPECT_EQ(road.XSlopeLN + road.XSlopeRN, 0);
    EXPECT_EQ(road.XSlopeMargin, 1.0);
}

// ---- every kind in every query -----------------------------------------------------------------------

TEST(AlinexEveryKind, StationCoordinateAndListQueriesReachEveryKind)
{
    TRoad road;
    ASSERT_TRUE(road.AddLine(0, 0, 0, 100, 0, 100, -1));
    ASSERT_TRUE(road.AddCircle(100, 0, 100, 257.0796327, 100, 200, 100, -1));
    ASSERT_TRUE(road.AddClothoid(300, 0, 300, 350, 2.081014, 349.921929, 200, 100, 0, 1));
    ASSERT_TRUE(road.AddCubic(400, 0, 400, 450.078125, 2.0833333, 450, 200, 50, 0, 1));
    ASSERT_TRUE(road.AddClothoidPart(500, 0, 500, 525, 1.0409634, 524.9690878, 200, 400, 100, 0, 1));
    ASSERT_TRUE(road.AddSine(600, 0, 600, 650.07084, 1.85849, 650, 200, 50, 0, 1));
    ASSERT_TRUE(road.AddSubwayClothoid(700, 0, 700, 750, 2.091, 750, 200, 100, 0, 1, 0, 1, 730, 200));
    ASSERT_TRUE(road.AddLineCS(800, -5, 800, 850, -5, 850, 100, 900, 0, 900, 1057.0796327, 100, 1000, 0, 1000));
    ASSERT_TRUE(road.AddCircleCS(900, -5, 900, 1057.0796327, 100, 1005, 105, 100, 900, 0, 900, 1057.0796327, 100,
                                 1000, 0, 1000));
    ASSERT_TRUE(road.AddClothoidCS(1100, -5, 1100, 1150, -2.918986, 1149.921929, 200, 100, 0, 1, 100, 1150, 0, 1150,
                                   1307.0796327, 100, 1250, 0, 1250));
    ASSERT_TRUE(road.AddCubicCS(1400, -5, 1400, 1450, -2.9166667, 1450, 200, 50, 0, 1, 100, 1450, 0, 1450,
                                1607.0796327, 100, 1550, 0, 1550));
    road.AddLineV(0, 0, 2000, 20, 1);
    road.CalcLength();
    for (int i = 0; i < road.N; ++i) {
        const THSegment *seg = road.Segs[static_cast<size_t>(i)];
        // A station 0.4 of the way along lies inside one element, so no neighbour sharing a joint,
        // as at 100, can answer in its place.
        const double sta = seg->Sta1 + 0.4 * (seg->Sta2 - seg->Sta1);
        double E, N, D, E0, N0, Z;
        int idx = -1;
        ASSERT_EQ(road.CalcStaCoord(sta, E, N, D, idx), 1) << seg->Name;
        EXPECT_EQ(idx, i) << seg->Name;
        // This overload returns the element index instead of 1. E and N now hold the point 1.5
        // beside the axis, which CalcStation has to bring back to the same station and offset.
        ASSERT_EQ(road.CalcStaCoord(sta, 1.5, E0, N0, E, N, Z, D), i) << seg->Name;
        EXPECT_NEAR(Z, sta / 100, 1e-9);
        double off = 0;
        int j = -1;
        const double back = road.CalcStation(E, N, off, j);
        EXPECT_EQ(j, i) << seg->Name;
        EXPECT_NEAR(back, sta, 0.0015) << seg->Name; // the subway rounds to millimetres
        EXPECT_NEAR(off, 1.5, 0.0015) << seg->Name;
        ASSERT_EQ(road.GetStaPnt(sta), 1);
        EXPECT_EQ(road.StaPnt.SegKind, KindCode(seg->Name)) << seg->Name;
    }
    const int n = road.GetVtxH(10);
    EXPECT_TRUE(road.IsValid);
    std::vector<int> perElement(static_cast<size_t>(road.N), 0);
    for (int k = 0; k < n; ++k)
        ++perElement[static_cast<size_t>(road.TmpStaPnt[static_cast<size_t>(k)].SegIdx)];
    // The shortest element, 500 to 525, sets the limit of 4: 500, 510, 520 and its end 525.
    for (int i = 0; i < road.N; ++i)
        EXPECT_GE(perElement[static_cast<size_t>(i)], 4) << road.Segs[static_cast<size_t>(i)]->Name;
    const int n2 = road.GetVtxH2(10, 0, 2000);
    std::vector<int> perElement2(static_cast<size_t>(road.N), 0);
    for (int k = 0; k < n2; ++k)
        ++perElement2[static_cast<size_t>(road.TmpStaPnt[static_cast<size_t>(k)].SegIdx)];
    for (int i = 0; i < road.N; ++i)
        EXPECT_GE(perElement2[static_cast<size_t>(i)], 4) << road.Segs[static_cast<size_t>(i)]->Name;
    EXPECT_EQ(road.GetIPType(), 2);
}

} // namespace
