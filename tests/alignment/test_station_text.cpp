// Station text styles and the station generator of a range, the latter
// against a generator that follows the rules literally and compares every pair.
#include "StationList.h"

#include "TRoad.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <cmath>

namespace {

struct StaTextCase {
    int decimals, style;
    double station;
    const char* text;
};

TEST(FormatSta, StylesCarriesAndFallbacks)
{
    const StaTextCase cases[] = {
        {3, 0, 3123.123, "3K+123.123"},   {3, 0, 45.6, "0K+045.600"},      {3, 0, -1234.5, "-1K-234.500"},
        {3, 0, 2999.9996, "3K+000.000"},  {3, 0, 999.9996, "1K+000.000"},  {3, 0, -999.9996, "-1K-000.000"},
        {3, 0, -1999.9996, "-2K-000.000"}, {0, 0, 3123.6, "3K+124"},       {3, 1, 3123.123, "No.156+3.123"},
        {3, 1, 3120, "No.156"},           {3, 1, -25, "No.-1-5.000"},      {3, 1, 3139.9996, "No.156+20.000"},
        {0, 1, 25, "No.1+5"},             {3, 2, 3123.123, "+3.123"},      {3, 2, 3120, "No.156"},
        {3, 2, 3139.9996, "+20.000"},     {3, 2, -25, "-5.000"},           {4, 9, 1.5, "1.5000"},
        {1, -1, 2.25, "2.2"},             // plain style rounds as C does (2.25 is exact: to even)
        // decimals outside 0..4: four in style 0, two in the chain styles, three in plain text
        {7, 0, 3123.123, "3K+123.1230"},  {7, 1, 3123.123, "No.156+3.12"}, {7, 2, 3123.123, "+3.12"},
        {-1, 5, 3123.123, "3123.123"},
    };
    for (const StaTextCase& c : cases)
        EXPECT_EQ(FormatSta(c.decimals, c.style, c.station), c.text) << c.decimals << " " << c.style << " " << c.station;
}

TEST(FormatSta, StationsBeyondAnyChainCountStayText)
{
    EXPECT_EQ(FormatSta(3, 1, 1e30).substr(0, 3), "No.");
    EXPECT_FALSE(FormatSta(3, 0, -1e30).empty());
}

// No text stands for a station that is not finite: "inf" and "nan" reached the station grid and
// the CSV file written from it.
TEST(FormatSta, AStationThatIsNotFiniteHasNoText)
{
    for (const double bad : {INFINITY, -INFINITY, NAN})
        for (int style : {0, 1, 2, 3}) EXPECT_EQ(FormatSta(3, style, bad), "") << bad << " " << style;
}

// ---- the generator ----

// Lines along north; `ends` gives the stations of each element's two ends, so
// gaps in the chainage are possible.
struct TestRoad {
    TRoad* road = CreateTRoad();
    explicit TestRoad(const std::vector<std::pair<double, double>>& ends)
    {
        double n = 0;
        for (auto [a, b] : ends) {
            road->AddLine(a, 0, n, b, 0, n + (b - a), -1);
            n += b - a + 1;
        }
        road->CalcLength();
    }
    ~TestRoad() { DeleteTRoad(road); }
};

// The rules taken literally: every candidate in its order, each compared with
// every one kept so far.
std::vector<double> BruteForce(TRoad& road, int chain, double from, double to, double interval)
{
    std::vector<double> kept;
    const auto add = [&](double s) {
        for (double k : kept)
            if (std::fabs(k - s) < 0.001) return;
        kept.push_back(s);
    };
    const auto on = [&](double s) { return road.GetSegIndex(s) >= 0; };
    for (THSegment* s : road.Segs)
        for (double v : {s->Sta1, s->Sta2})
            if (v >= from - 0.001 && v <= to + 0.001) add(v);
    const double last = road.Segs.back()->Sta2;
    if (chain > 0) {
        double v = (std::trunc(from / chain) - 1) * chain, prev;
        do {
            if (v > from && v < to && on(v)) add(v);
            prev = v;
            v += chain;
        } while (prev < last);
    }
    if (on(from)) add(from);
    if (on(to)) add(to);
    if (interval >= 0.001) {
        double prev = from;
        for (double v = from + interval; prev < last && v <= to + 0.001; v += interval) {
            if (on(v)) add(v);
            prev = v;
        }
    }
    std::sort(kept.begin(), kept.end());
    return kept;
}

TEST(MakeStaList, AgreesWithTheLiteralRulesOnGapsAndNegativeStarts)
{
    const std::vector<std::vector<std::pair<double, double>>> roads = {
        {{0, 35}, {35, 100}},
        {{0, 35}, {40, 100}, {100.0005, 130}},  // a gap, and a start 0.0005 after an end
        {{-250, -100}, {-100, 50}},
    };
    struct Range {
        double from, to;
    };
    const Range ranges[] = {{0, 100}, {-30, 150}, {-400, 60}, {10, 50}, {37, 38}, {-180, -120}, {120, 10}};
    const int chains[] = {0, 20, 25};
    const double intervals[] = {0, 0.0005, 7.3, 30};
    for (const auto& ends : roads) {
        TestRoad r(ends);
        for (const Range& range : ranges)
            for (int chain : chains)
                for (double interval : intervals) {
                    std::vector<double> got;
                    const int n = MakeStaList(r.road, chain, got, range.from, range.to, interval);
                    const std::vector<double> want = BruteForce(*r.road, chain, range.from, range.to, interval);
                    SCOPED_TRACE(testing::Message() << ends.front().first << " range " << range.from << ".."
                                                    << range.to << " chain " << chain << " interval " << interval);
                    ASSERT_EQ(n, static_cast<int>(got.size()));
                    ASSERT_EQ(got.size(), want.size());
                    for (std::size_t i = 0; i < got.size(); ++i) EXPECT_NEAR(got[i], want[i], 1e-6) << i;
                }
    }
}

TEST(MakeStaList, ARangeFarBeforeTheAlignmentIsWalkedFromTheAlignment)
{
    TestRoad r({{0, 35}, {35, 100}});
    const auto started = std::chrono::steady_clock::now();
    std::vector<double> list;
    const int n = MakeStaList(r.road, 20, list, -1e12, 1e12, 0.001);
    // A walk from -1e12 in steps of 0.001 would never end.
    EXPECT_LT(std::chrono::steady_clock::now() - started, std::chrono::seconds(20));
    ASSERT_GT(n, 0);
    EXPECT_EQ(list.front(), 0.0);
    EXPECT_NEAR(list.back(), 100.0, 0.0011);
    EXPECT_TRUE(std::is_sorted(list.begin(), list.end()));
    for (std::size_t i = 1; i < list.size(); ++i) ASSERT_GE(list[i] - list[i - 1], 0.001 - 1e-9) << i;

    list.clear();
    EXPECT_EQ(MakeStaList(r.road, 20, list, -1e15, 50, 0), 5);  // 0, 20, 35, 40, 50
}

}  // namespace
