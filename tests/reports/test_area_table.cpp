// The area summary worked by hand: stations, differences, average-end-area volumes and running
// totals; the layer filter; a drawing-based area that was not computed.
#include "AreaTable.h"
#include "TRoad.h"
#include "slope_profile.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <memory>
#include <string>
#include <vector>

namespace {

using Row = TAreaSummaryRow;

std::vector<std::string> Column(const std::vector<Row> &rows, int col)
{
    std::vector<std::string> out;
    for (const Row &r : rows)
        out.push_back(r[col]);
    return out;
}

using V = std::vector<std::string>;

} // namespace

TEST(AreaSummary, AverageEndAreaVolumesAndRunningTotals)
{
    // Unrolled under-break 1, 2, 4 and over-break 0.5, 0.5, 1.5 at 100, 120, 150; the drawing-based
    // areas a little larger. A lining file between them is not of the chosen layer.
    const std::vector<TAreaFileRow> rows = {
        {"100.000", "쇼크리트", "1", "0.5", "1.1", "0.6"},
        {"110.000", "라이닝", "9", "9", "9", "9"},
        {"120.000", "쇼크리트", "2", "0.5", "2.1", "0.4"},
        {"150.000", "쇼크리트", "4", "1.5", "3.9", "1.6"},
    };
    const std::vector<Row> sum = BuildAreaSummary(rows, "쇼크리트");
    ASSERT_EQ(sum.size(), 3u);
    EXPECT_EQ(Column(sum, sumSta), (V{"100.000", "120.000", "150.000"}));
    EXPECT_EQ(Column(sum, sumRunning), (V{"100.000", "120.000", "150.000"}));
    EXPECT_EQ(Column(sum, sumDiff), (V{"", "20.000", "30.000"}));
    EXPECT_EQ(Column(sum, sumLayer), (V{"쇼크리트", "쇼크리트", "쇼크리트"}));
    EXPECT_EQ(Column(sum, sumUnder), (V{"1.00", "2.00", "4.00"}));
    EXPECT_EQ(Column(sum, sumOver), (V{"0.50", "0.50", "1.50"}));
    // (1 + 2) / 2 * 20 = 30; (2 + 4) / 2 * 30 = 90.
    EXPECT_EQ(Column(sum, sumUnderVol), (V{"", "30.00", "90.00"}));
    EXPECT_EQ(Column(sum, sumUnderTotal), (V{"", "30.00", "120.00"}));
    // (0.5 + 0.5) / 2 * 20 = 10; (0.5 + 1.5) / 2 * 30 = 30.
    EXPECT_EQ(Column(sum, sumOverVol), (V{"", "10.00", "30.00"}));
    EXPECT_EQ(Column(sum, sumOverTotal), (V{"", "10.00", "40.00"}));
    EXPECT_EQ(Column(sum, sumCadUnder), (V{"1.10", "2.10", "3.90"}));
    // (1.1 + 2.1) / 2 * 20 = 32; (2.1 + 3.9) / 2 * 30 = 90.
    EXPECT_EQ(Column(sum, sumCadUnderVol), (V{"", "32.00", "90.00"}));
    EXPECT_EQ(Column(sum, sumCadUnderTotal), (V{"", "32.00", "122.00"}));
    // (0.6 + 0.4) / 2 * 20 = 10; (0.4 + 1.6) / 2 * 30 = 30.
    EXPECT_EQ(Column(sum, sumCadOverVol), (V{"", "10.00", "30.00"}));
    EXPECT_EQ(Column(sum, sumCadOverTotal), (V{"", "10.00", "40.00"}));

    EXPECT_TRUE(BuildAreaSummary(rows, "굴착").empty());
    EXPECT_TRUE(BuildAreaSummary({}, "쇼크리트").empty());
}

// A drawing-based area that was not computed is no area of 0: it shows "-", the volumes of both
// intervals it bounds show "-" and add nothing; the unrolled columns are untouched.
TEST(AreaSummary, NotComputedDrawingAreaBreaksItsIntervals)
{
    const std::vector<TAreaFileRow> rows = {
        {"100.000", "굴착", "1", "1", "1", "1"},
        {"120.000", "굴착", "1", "1", "-", "-"},
        {"140.000", "굴착", "1", "1", "1", "1"},
        {"150.000", "굴착", "3", "1", "3", "1"},
    };
    const std::vector<Row> sum = BuildAreaSummary(rows, "굴착");
    ASSERT_EQ(sum.size(), 4u);
    EXPECT_EQ(Column(sum, sumCadUnder), (V{"1.00", "-", "1.00", "3.00"}));
    EXPECT_EQ(Column(sum, sumCadOver), (V{"1.00", "-", "1.00", "1.00"}));
    EXPECT_EQ(Column(sum, sumCadUnderVol), (V{"", "-", "-", "20.00"}));
    EXPECT_EQ(Column(sum, sumCadUnderTotal), (V{"", "0.00", "0.00", "20.00"}));
    EXPECT_EQ(Column(sum, sumCadOverVol), (V{"", "-", "-", "10.00"}));
    EXPECT_EQ(Column(sum, sumCadOverTotal), (V{"", "0.00", "0.00", "10.00"}));
    EXPECT_EQ(Column(sum, sumUnderTotal), (V{"", "20.00", "40.00", "60.00"}));
}

// A distance given to the summary (a slope tunnel's along its axis) is the one the volumes are
// taken over, shown as 거리차 and added up in 누가거리 from 0 at the first row; the rows at one
// station keep 0. (누가거리 began at the first row's plan station, then added inclined distances:
// 102.525 beside station 102.500, a distance of neither kind.)
TEST(AreaSummary, VolumesOverTheGivenDistance)
{
    const std::vector<TAreaFileRow> rows = {
        {"100.000", "굴착", "2", "1", "2", "1"},
        {"102.500", "굴착", "4", "3", "4", "3"},
        {"102.500", "굴착", "4", "3", "4", "3"},
        {"110.000", "굴착", "2", "1", "-", "-"},
    };
    // One percent longer than the plan.
    const std::vector<Row> sum =
        BuildAreaSummary(rows, "굴착", [](double s1, double s2) { return (s2 - s1) * 1.01; });
    ASSERT_EQ(sum.size(), 4u);
    EXPECT_EQ(Column(sum, sumSta), (V{"100.000", "102.500", "102.500", "110.000"}));
    EXPECT_EQ(Column(sum, sumDiff), (V{"", "2.525", "0.000", "7.575"}));
    EXPECT_EQ(Column(sum, sumRunning), (V{"0.000", "2.525", "2.525", "10.100"}));
    // (2 + 4) / 2 * 2.525 = 7.575; 0; (4 + 2) / 2 * 7.575 = 22.725.
    EXPECT_EQ(Column(sum, sumUnderVol), (V{"", "7.58", "0.00", "22.73"}));
    EXPECT_EQ(Column(sum, sumUnderTotal), (V{"", "7.58", "7.58", "30.30"}));
    EXPECT_EQ(Column(sum, sumOverVol), (V{"", "5.05", "0.00", "15.15"}));
    EXPECT_EQ(Column(sum, sumCadUnderVol), (V{"", "7.58", "0.00", "-"}));
    EXPECT_EQ(Column(sum, sumCadOverTotal), (V{"", "5.05", "5.05", "5.05"}));
}

// The length of a profile between two stations against the closed form of ∫√(1 + g²) ds: grade
// lines of -12 % and -6 % joined by a vertical curve from 90 to 130; both ways, across the joints,
// inside one element, and 0 from a station to itself.
TEST(AreaSummary, ProfileLengthIsTheLengthAlongTheInclinedAxis)
{
    std::unique_ptr<TRoad, void (*)(TRoad *)> road(CreateTRoad(), DeleteTRoad);
    AddSlopeProfile(*road);
    road->CalcLength();
    for (auto [s1, s2] : {std::pair{0.0, 2.5}, {50.0, 60.0}, {97.5, 100.0}, {105.0, 107.5}, {120.0, 122.5},
                          {80.0, 140.0}, {0.0, 300.0}, {150.0, 152.5}}) {
        SCOPED_TRACE(std::to_string(s1) + " " + std::to_string(s2));
        EXPECT_NEAR(ProfileLength(*road, s1, s2), SlopeAxisLength(s1, s2), 1e-7);
        EXPECT_NEAR(ProfileLength(*road, s2, s1), -SlopeAxisLength(s1, s2), 1e-7);
    }
    // A grade line: plan 2.5 at -12 % is 2.5 √1.0144 along it.
    EXPECT_NEAR(ProfileLength(*road, 10, 12.5), 2.5 * std::sqrt(1.0144), 1e-9);
    EXPECT_EQ(ProfileLength(*road, 100, 100), 0.0);
    // Beyond the profile the plan distance counts.
    EXPECT_NEAR(ProfileLength(*road, 300, 310), 10.0, 1e-9);
}
