// A scan station as a measured section: a generated scan of a circular tunnel with known
// over-break converted, indexed, cut at stations and reduced; the filter's rules; the names of
// the save of all stations; the files read back.
#include "scan3d_fixture.h"

#include "FilePaths.h"
#include "MeasFiles.h"
#include "ModelCommon.h"
#include "ScanFile.h"
#include "ScanStationWork.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <fstream>
#include <random>
#include <sstream>

namespace {

std::string TempFolder()
{
    const char* home = std::getenv("GALLERIX_HOME");
    return home ? std::string(home) : std::string(".");
}
std::string SettingsFile() { return JoinPath(ProgramFolder(), "GX7.cfg"); }

TTunPnt Pt(double pos, double rd, double x, int status = 0)
{
    TTunPnt p;
    p.pie_dist = pos;
    p.rdoff = rd;
    p.sect_x = x;
    p.err_no = status;
    return p;
}

std::vector<double> Positions(const std::vector<TTunPnt>& pts)
{
    std::vector<double> out;
    for (const TTunPnt& p : pts) out.push_back(p.pie_dist);
    return out;
}

TEST(ScanFilter, KeepsSpacingChangesOfKindAndTheEndsOfEachHalf)
{
    const TScanFilter spacing{0.05, 0.0, 0.0};
    struct Case {
        const char* what;
        std::vector<TTunPnt> in;
        TScanFilter filter;
        std::vector<double> kept;
    } cases[] = {
        {"all over-break: every spacing and the outermost",
         {Pt(10.00, .1, 1), Pt(10.02, .1, 1), Pt(10.04, .1, 1), Pt(10.06, .1, 1), Pt(10.08, .1, 1)},
         spacing,
         {10.00, 10.06, 10.08}},
        {"over-break turning into under-break keeps the point before the turn",
         {Pt(10.00, .1, 1), Pt(10.02, .1, 1), Pt(10.04, -.1, 1), Pt(10.06, -.1, 1), Pt(10.08, -.1, 1)},
         spacing,
         {10.00, 10.02, 10.08}},
        {"the left half is walked from the centre line outward",
         {Pt(1.00, .1, -1), Pt(1.02, .1, -1), Pt(1.04, .1, -1), Pt(1.06, .1, -1), Pt(1.08, .1, -1)},
         spacing,
         {1.00, 1.02, 1.08}},
        {"no limits: only unreduced points go",
         {Pt(1, 9, -1), Pt(2, -9, -1, 3), Pt(3, 0, 0), Pt(3.001, 0, 1, 1), Pt(3.002, -7, 1)},
         {},
         {1, 3, 3.002}},
        {"a break equal to a limit stays, one beyond goes",
         {Pt(1, 0.5, 1), Pt(2, 0.5001, 1), Pt(3, -0.5, 1), Pt(4, -0.5001, 1)},
         {0.0, 0.5, 0.5},
         {1, 3}},
        {"limits of 0.0001 or less are none",
         {Pt(1, 0.5, 1), Pt(2, -3, 1)},
         {0.0001, 0.0001, 0.00005},
         {1, 2}},
        {"section x 0 is the right half: its only point is kept",
         {Pt(5, 0.2, -1), Pt(5.001, 0.2, -1), Pt(5.002, 0.2, 0)},
         spacing,
         {5, 5.001, 5.002}},
    };
    for (Case& c : cases) {
        SCOPED_TRACE(c.what);
        std::vector<TTunPnt> pts = c.in;
        FilterScanPoints(static_cast<int>(pts.size()), pts, c.filter);
        const std::vector<double> got = Positions(pts);
        ASSERT_EQ(got.size(), c.kept.size());
        for (std::size_t k = 0; k < got.size(); ++k) EXPECT_DOUBLE_EQ(got[k], c.kept[k]);
    }
    // Only the first `count` points are taken.
    std::vector<TTunPnt> pts{Pt(1, 0, 1), Pt(2, 0, 1), Pt(3, 0, 1)};
    FilterScanPoints(2, pts, {});
    EXPECT_EQ(Positions(pts), (std::vector<double>{1, 2}));
}

TEST(ScanFilter, SaveAllNamesSplitTheStationAtItsDecimalPoint)
{
    const struct {
        double sta;
        const char* name;
    } cases[] = {
        {1234.5, "/d/T1_1234_500.TMF"}, {1235.0, "/d/T1_1235_000.TMF"}, {-0.25, "/d/T1_-0_250.TMF"},
        {-12.0004, "/d/T1_-12_000.TMF"}, {0.0, "/d/T1_0_000.TMF"},
    };
    for (const auto& c : cases) EXPECT_EQ(ScanStationFileName("/d", "T1", c.sta), c.name) << c.sta;
    EXPECT_EQ(ScanStationFileName("/d/", "", 7.25), "/d/_7_250.TMF");
}

// ---- a generated scan ----

constexpr double kRadius = 5.0, kOverBreak = 0.12, kNoise = 0.004;

class ScanStationTest : public ModelTest {
protected:
    void SetUp() override
    {
        ModelTest::SetUp();
        StraightAlignment(100);
        AddCircleSection("A", 1, kRadius);
        AddCircleSection("B", 1, kRadius + 1.0);
        SectionRows({{0, 40, "A", ""}, {40, 60, ZoneSectName, ""}, {60, 100, "B", ""}});
        pts_ = JoinPath(TempFolder(), "station_test.pts");
    }
    void TearDown() override
    {
        std::remove(pts_.c_str());
        std::remove(PN2NameFor(pts_).c_str());
        ModelTest::TearDown();
    }

    // Profiles around the circle of radius r + over-break (with noise) at the stations, each point
    // within 0.03 m of its station; section x > 0 is east of the northward alignment.
    void WriteScan(const std::vector<std::pair<double, double>>& stationRadius)
    {
        std::mt19937 rng(7);
        std::uniform_real_distribution<double> noise(-kNoise, kNoise), along(-0.03, 0.03);
        std::ofstream out(pts_);
        int n = 0;
        std::ostringstream body;
        body.precision(10);
        for (const auto& [sta, r] : stationRadius)
            for (int k = 0; k < 120; ++k) {
                const double a = (-150.0 + 300.0 * k / 119) * kPi / 180;
                const double rr = r + kOverBreak + noise(rng);
                body << rr * std::sin(a) << ' ' << sta + along(rng) << ' ' << 10.0 + rr * std::cos(a) << " 0 0 0 0\n";
                ++n;
            }
        out << n << "\n" << body.str();
    }

    std::string Convert()
    {
        TPtsReport report;
        EXPECT_EQ(ConvertPTSToPN2(pts_, Road, [] { return false; }, report), PtsConverted) << report.Error;
        return PN2NameFor(pts_);
    }

    std::string pts_;
};

TEST_F(ScanStationTest, ReducedBreakDistancesAreTheGeneratedOverBreak)
{
    WriteScan({{10, kRadius}, {11, kRadius}, {12, kRadius}, {80, kRadius + 1.0}});
    const std::string pn2 = Convert();
    std::vector<DSPos> index;
    ASSERT_TRUE(BuildScanIndex(pn2, {10, 11, 12, 13}, 0.05, index));
    for (double sta : {10.0, 12.0, 80.0}) {
        SCOPED_TRACE(sta);
        TScanPrepInput in{pn2, &index, sta, 1, 0.05, SettingsFile(), {}};
        TSel2Meas target;
        std::vector<TTunPnt> points{Pt(0, 0, 0)};  // emptied first
        std::string name;
        ASSERT_EQ(PrepareScanStationPoints(in, target, points, name), ScanPrepared);
        EXPECT_EQ(name, sta < 40 ? "A" : "B");
        EXPECT_EQ(target.SectName, name);
        EXPECT_DOUBLE_EQ(target.Sta, sta);
        ASSERT_EQ(points.size(), 120u);
        for (const TTunPnt& p : points) {
            EXPECT_EQ(p.err_no, 0);
            EXPECT_EQ(p.TargetSta, sta);
            EXPECT_EQ(p.Which, 1);
            // The noise is uniform within 4 mm; the point's own station is used.
            EXPECT_NEAR(p.rdoff, kOverBreak, kNoise + 1e-9);
            EXPECT_NEAR(p.sta, sta, 0.03 + 1e-9);
            EXPECT_EQ(p.sect_x > 0, p.e > 0);
        }
        EXPECT_TRUE(std::is_sorted(points.begin(), points.end(),
                                   [](const TTunPnt& a, const TTunPnt& b) { return a.pie_dist < b.pie_dist; }));
    }
    // Within the transition zone the points are reduced against the section built for their
    // station: a circle half-way between the two radii fits the zone's middle.
    WriteScan({{50, kRadius + 0.5}});
    const std::string zone = Convert();
    TScanPrepInput in{zone, nullptr, 50, 1, 0.05, SettingsFile(), {}};
    TSel2Meas target;
    std::vector<TTunPnt> points;
    std::string name;
    ASSERT_EQ(PrepareScanStationPoints(in, target, points, name), ScanPrepared);
    EXPECT_EQ(name, ZoneSectName);
    ASSERT_EQ(points.size(), 120u);
    // The zone's outline steps may end short of the last profile points: those stay unreduced.
    int reduced = 0;
    for (const TTunPnt& p : points) {
        if (p.err_no != 0) continue;
        ++reduced;
        EXPECT_NEAR(p.rdoff, kOverBreak, 0.03);
    }
    EXPECT_GE(reduced, 110);
}

// Fault: the hand-over reduced the station's points against the station's outline but against the
// bottom line the section page had left in the current lists. The height above the bottom line is
// the station's section's: A with a bottom line 3 m below its origin gives y + 3 (1e-9 m).
TEST_F(ScanStationTest, TheHeightAboveTheBottomLineIsOfTheStationsSection)
{
    TSegList bl, br;
    BottomHalves(-3, 2 * kRadius, bl, br);
    AddSection("A", 1, {}, {}, bl, br);
    WriteScan({{10, kRadius}});
    const std::string pn2 = Convert();
    BottomHalves(-1, 9, SegL_BT, SegR_BT);  // what the section page left
    TScanPrepInput in{pn2, nullptr, 10, 1, 0.05, SettingsFile(), {}};
    TSel2Meas target;
    std::vector<TTunPnt> points;
    std::string name;
    ASSERT_EQ(PrepareScanStationPoints(in, target, points, name), ScanPrepared);
    int measured = 0;
    for (const TTunPnt& p : points) {
        if (p.bt_elev < -9999) continue;  // beside the bottom line's ends
        ++measured;
        EXPECT_NEAR(p.bt_elev, p.sect_y + 3, 1e-9);
    }
    EXPECT_GE(measured, 100);
}

TEST_F(ScanStationTest, FailuresSayWhyAndTheFilteredStationReadsBack)
{
    WriteScan({{10, kRadius}});
    const std::string pn2 = Convert();
    TSel2Meas target;
    std::vector<TTunPnt> points;
    std::string name;
    const struct {
        double sta;
        int layer;
        int result;
    } cases[] = {
        {150, 1, ScanPrepNoSection},  // beyond every section interval
        {10, 2, ScanPrepNoTarget},    // the section has no lining outline
        {30, 1, ScanPrepNoData},      // no scan point in the window
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.sta);
        TScanPrepInput in{pn2, nullptr, c.sta, c.layer, 0.05, SettingsFile(), {}};
        points = {Pt(0, 0, 0)};
        EXPECT_EQ(PrepareScanStationPoints(in, target, points, name), c.result);
        if (c.result == ScanPrepNoData) {
            EXPECT_TRUE(points.empty());
        }
    }
    // The station filtered and written as a measured-section file reads back point for point.
    TScanPrepInput in{pn2, nullptr, 10, 1, 0.05, SettingsFile(), {}};
    ASSERT_EQ(PrepareScanStationPoints(in, target, points, name), ScanPrepared);
    std::vector<TTunPnt> kept = points;
    FilterScanPoints(static_cast<int>(kept.size()), kept, {0.3, 0.5, 0.5});
    ASSERT_GT(kept.size(), 10u);
    ASSERT_LT(kept.size(), points.size());
    const std::string tmf = ScanStationFileName(TempFolder(), "T1", 10);
    ASSERT_EQ(tmf, JoinPath(TempFolder(), "T1_10_000.TMF"));
    ASSERT_EQ(WriteTMF(tmf, kept, target, false, 0), 1);
    std::vector<TTunPnt> back;
    ASSERT_EQ(ReadTMF(tmf, back, 0), static_cast<int>(kept.size()));
    ASSERT_EQ(back.size(), kept.size());
    for (std::size_t k = 0; k < kept.size(); ++k) {
        EXPECT_DOUBLE_EQ(back[k].e, kept[k].e);
        EXPECT_DOUBLE_EQ(back[k].n, kept[k].n);
        EXPECT_DOUBLE_EQ(back[k].z, kept[k].z);
        EXPECT_NEAR(back[k].rdoff, kOverBreak, kNoise + 1e-9);
    }
    std::remove(tmf.c_str());
}

} // namespace
