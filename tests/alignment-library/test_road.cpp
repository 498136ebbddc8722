// The alignment container: adding rules, lookups across chainage gaps, station list, and the
// horizontal queries on a chain of lines, arcs and clothoids checked against the reference chain
// and a brute-force nearest-point oracle.
#include "Alinex.h"
#include "AlinexMath.h"
#include "alinex_fixtures.h"
#include "alinex_reference.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <numbers>
#include <random>
#include <string>

using namespace Alinex;

namespace {
constexpr double kPi = std::numbers::pi;

struct RoadPtr {
    TRoad *r = CreateTRoad();
    ~RoadPtr() { DeleteTRoad(r); }
    TRoad *operator->() const { return r; }
};

// Straight elements along north with the given station spans (E = 0, N = station).
void AddLines(TRoad *road, std::initializer_list<std::pair<double, double>> spans)
{
    for (auto [a, b] : spans)
        ASSERT_TRUE(road->AddLine(a, 0, a, b, 0, b, -1));
}

TEST(AlinexRoad, NewRoadAndFactory)
{
    RoadPtr road;
    ASSERT_NE(road.r, nullptr);
    EXPECT_EQ(road->N, 0);
    EXPECT_EQ(road->StaInterval, 20.0);
    EXPECT_TRUE(road->IsValid);
    EXPECT_FALSE(road->IsCS);
    EXPECT_EQ(road->XSlopeMargin, 1.0);
    EXPECT_EQ(road->StaPnt.SegIdx, -1);
    DeleteTRoad(nullptr); // ignored
}

TEST(AlinexRoad, AddingRulesAndPositions)
{
    RoadPtr road;
    EXPECT_FALSE(road->AddLine(0, 0, 0, 0.0009, 0, 0.0009, -1));
    EXPECT_TRUE(road->AddLine(0, 0, 0, 0.001, 0, 0.001, -1));
    EXPECT_FALSE(road->AddLine(0.0005, 0, 0, 10, 0, 10, -1)); // starts within 0.001 of an element start
    EXPECT_TRUE(road->AddLine(0.001, 0, 0.001, 100, 0, 100, -1)); // starts at the previous end
    EXPECT_TRUE(road->AddCircle(100, 0, 100, 200, 50, 150, 100, -1));
    EXPECT_EQ(road->N, 3);
    EXPECT_TRUE(road->AddLine(-50, 0, -50, 0, 0, 0, 0));
    EXPECT_EQ(road->N, 4);
    EXPECT_EQ(road->Segs[0]->Sta1, -50);
    EXPECT_NEAR(road->Segs[3]->Azm, Azimuth2P(0, 100, 50, 150), 1e-15); // chord azimuth set by the adder
    EXPECT_FALSE(road->AddLine(std::nan(""), 0, 0, 5, 0, 5, -1));
    EXPECT_EQ(road->GetIPType(), -1);
    EXPECT_TRUE(road->AddCubic(300, 0, 0, 350, 0, 50, 200, 50, 0, 1));
    EXPECT_TRUE(road->AddClothoid(200, 0, 0, 250, 2.08101, 49.92193, 200, 100, 0, 1));
    EXPECT_EQ(road->GetIPType(), 4); // the first transition in list order
    road->AddCSArcList("ARC 1");
    road->AddSta(5);
    road->ClearN();
    EXPECT_EQ(road->N, 0);
    EXPECT_TRUE(road->Segs.empty());
    EXPECT_EQ(road->CSArcList.size(), 1u);
    EXPECT_EQ(road->StaN, 1);
}

TEST(AlinexRoad, SegmentLookupAcrossGaps)
{
    RoadPtr road;
    AddLines(road.r, {{0, 100}, {100, 200}, {220, 300}});
    struct Case {
        double sta;
        int idx;
    } cases[] = {{-0.00005, 0}, {-0.001, -1}, {50, 0},     {100, 0},       {100.00005, 0}, {150, 1},
                 {210, 1},      {219.995, -1}, {219.99995, 2}, {300.00009, 2}, {300.1, -1}};
    for (const Case &c : cases)
        EXPECT_EQ(road->GetSegIndex(c.sta), c.idx) << c.sta;
}

TEST(AlinexRoad, MovingAlongTheChainageSkipsGaps)
{
    RoadPtr road;
    AddLines(road.r, {{0, 100}, {120, 200}});
    EXPECT_NEAR(road->CalcStaByOffset(95, 10), 125, 1e-12);
    EXPECT_NEAR(road->CalcStaByOffset(125, -10), 95, 1e-12);
    EXPECT_EQ(road->CalcStaByOffset(195, 10), ALINEX_NOVALUE);
    EXPECT_EQ(road->CalcStaByOffset(-5, 1), ALINEX_NOVALUE);
    road->CalcLength();
    EXPECT_EQ(road->TotalLength, 180);
    EXPECT_EQ(road->GetLength(-5), 5.0);
    EXPECT_EQ(road->GetLength(203), 183.0);
    EXPECT_EQ(road->GetLength(130), 110.0);
    EXPECT_EQ(road->GetLength(110), 110.0); // inside the gap: still the end of the first element
    EXPECT_EQ(road->CalcStaDiff(50, 130), 60.0); // the gap is not length
    double minE, maxE, minN, maxN;
    road->MinMax(minE, maxE, minN, maxN);
    EXPECT_EQ(minN, 0);
    EXPECT_EQ(maxN, 200);
}

// A station up to 0.0001 past a join is looked up on the element that ends there, which refuses
// it; the next element, which holds it, now answers instead of the query failing.
TEST(AlinexRoad, StationJustPastAJoinIsAnswered)
{
    RoadPtr road;
    AddLines(road.r, {{0, 100}, {100, 200}});
    ASSERT_TRUE(road->AddLine(200, 0, 200, 300, 100, 200, -1));
    EXPECT_EQ(road->GetSegIndex(200.00005), 1);
    double E, N, dir, E0, N0, Z;
    int idx = -1;
    ASSERT_EQ(road->CalcStaCoord(200.00005, E, N, dir, idx), 1);
    EXPECT_EQ(idx, 2);
    EXPECT_NEAR(E, 0.00005, 1e-12);
    EXPECT_EQ(road->CalcStaCoord(200.00005, 1.0, E0, N0, E, N, Z, dir), 2);
    EXPECT_EQ(road->SetOut(200.00005, 1.0, E0, N0, E, N, idx), 1);
    EXPECT_EQ(idx, 2);
    ASSERT_EQ(road->GetStaPnt(200.00005), 1);
    EXPECT_EQ(road->StaPnt.SegIdx, 2);
}

// Equal offsets from two elements: the earlier element decides, whichever is asked first.
TEST(AlinexRoad, EqualOffsetsGoToTheEarlierElement)
{
    RoadPtr road;
    ASSERT_TRUE(road->AddLine(0, 0, 0, 100, 0, 100, -1));
    ASSERT_TRUE(road->AddLine(200, 10, 150, 400, 10, -50, -1)); // back down, 10 m east
    double off = 0;
    int idx = -1;
    EXPECT_NEAR(road->CalcStation(5, 50, off, idx), 50, 1e-12);
    EXPECT_EQ(idx, 0);
    EXPECT_NEAR(off, 5, 1e-12);
    EXPECT_NEAR(road->CalcStation(6, 50, off, idx), 300, 1e-12);
    EXPECT_EQ(idx, 1);
    EXPECT_NEAR(off, 4, 1e-12);
}

TEST(AlinexRoad, StationListAndEmptyRoadSummary)
{
    RoadPtr road;
    road->CalcLength();
    EXPECT_EQ(road->StartSta, 0);
    EXPECT_EQ(road->TotalLengthV, 0);
    AddLines(road.r, {{1000, 1090}, {1090, 1180}});
    EXPECT_EQ(road->CalcStaList(), 12);
    std::vector<double> want = {0.0};
    for (double s = 1000; s <= 1180; s += 20)
        want.push_back(s);
    want.push_back(1090);
    std::sort(want.begin(), want.end());
    EXPECT_EQ(road->StaList, want);
    EXPECT_EQ(road->AddSta(1000.0004), -1);
    EXPECT_EQ(road->DelSta(55.0), 1);
    EXPECT_EQ(road->DelSta(1090.0002), 11);
}

TEST(AlinexRoad, ReferenceArcTextList)
{
    RoadPtr road;
    road->AddCSArcList("1000.0,200.0");
    std::string longLine(300, 'x');
    road->AddCSArcList(longLine.c_str());
    char buf[260];
    std::memset(buf, 'z', sizeof buf);
    road->GetCSArcList(-1, buf);
    road->GetCSArcList(2, buf);
    EXPECT_EQ(buf[0], 'z');
    road->GetCSArcList(0, buf);
    EXPECT_STREQ(buf, "1000.0,200.0");
    road->GetCSArcList(1, buf);
    EXPECT_EQ(std::strlen(buf), 259u);
}

TEST(AlinexRoad, QueriesOnAnEmptyRoadAndOutsideTheRange)
{
    RoadPtr road;
    double off = 7, E = 1, N = 2, E0 = 3, N0 = 4, Z = 5, dir = 6;
    int idx = 9;
    EXPECT_EQ(road->CalcStation(1, 1, off, idx), -1.0);
    EXPECT_EQ(road->CalcStaCoord(0, E, N, dir, idx), 0);
    EXPECT_EQ(road->CalcStaCoord(0, 1, E0, N0, E, N, Z, dir), -1);
    EXPECT_EQ(road->SetOut(0, 1, E0, N0, E, N, idx), -1);
    EXPECT_EQ(road->Stationing(0, 0, E0, N0, off, idx), ALINEX_NOVALUE);
    EXPECT_EQ(idx, 9);
    AddLines(road.r, {{0, 100}});
    // Before the start by less than the lookup tolerance: the range test refuses at once; SetOut
    // asks the element, which refuses a station before its start.
    EXPECT_EQ(road->CalcStaCoord(-0.00005, E, N, dir, idx), 0);
    EXPECT_EQ(idx, 9);
    EXPECT_EQ(road->GetSegIndex(-0.00005), 0);
    EXPECT_EQ(road->SetOut(-0.00005, 0, E0, N0, E, N, idx), -1);
    EXPECT_EQ(road->SetOut(0.0, 2, E0, N0, E, N, idx), 1);
    EXPECT_EQ(idx, 0);
    EXPECT_NEAR(E, 2, 1e-12);
    EXPECT_EQ(road->CalcStation(50, 500, off, idx), ALINEX_NOVALUE);
    EXPECT_EQ(off, 7);
}

// A chain of lines, arcs and clothoids laid out by the reference geometry.
ref::Chain TestChain()
{
    ref::Chain ch(412345.678, 2104567.891, 0.35, 1000.0);
    ch.Line(200);
    ch.SpiralIn(300, 120);
    ch.Arc(300, 150);
    ch.SpiralOut(300, 120);
    ch.Line(150);
    ch.SpiralIn(-150, 80);
    ch.Arc(-150, 100);
    ch.SpiralOut(-150, 80);
    ch.Line(80);
    ch.SpiralIn(40, 40); // tight
    ch.Arc(40, 30);
    ch.SpiralOut(40, 40);
    ch.Line(100);
    return ch;
}

void Load(TRoad *road, const ref::Chain &ch)
{
    for (const ref::Elem &el : ch.elems) {
        bool ok = false;
        switch (el.kind) {
        case ref::Kind::Line:
            ok = road->AddLine(el.sta1, el.e1, el.n1, el.sta2, el.e2, el.n2, -1);
            break;
        case ref::Kind::Arc:
            ok = road->AddCircle(el.sta1, el.e1, el.n1, el.sta2, el.e2, el.n2, el.R, -1);
            break;
        case ref::Kind::SpiralIn:
            ok = road->AddClothoid(el.sta1, el.e1, el.n1, el.sta2, el.e2, el.n2, el.R, el.A, el.az1, 1);
            break;
        case ref::Kind::SpiralOut:
            ok = road->AddClothoid(el.sta1, el.e1, el.n1, el.sta2, el.e2, el.n2, el.R, el.A, el.az2, 0);
            break;
        }
        ASSERT_TRUE(ok);
    }
    road->CalcLength();
}

// Points, directions and set-out along the whole chain, including every element join.
TEST(AlinexRoadChain, PointsAlongTheAxisMatchTheReference)
{
    const ref::Chain ch = TestChain();
    RoadPtr road;
    Load(road.r, ch);
    std::vector<double> stations;
    for (double s = ch.elems.front().sta1; s <= ch.elems.back().sta2; s += 7.3)
        stations.push_back(s);
    for (const ref::Elem &el : ch.elems)
        for (double d : {-1e-4, 0.0, 1e-4})
            if (el.sta1 + d >= ch.elems.front().sta1 && el.sta1 + d <= ch.elems.back().sta2)
                stations.push_back(el.sta1 + d);
    stations.push_back(ch.elems.back().sta2);
    for (double s : stations) {
        double e, n, az;
        ASSERT_TRUE(ch.At(s, e, n, az));
        double E, N, dir;
        int idx = -1;
        ASSERT_EQ(road->CalcStaCoord(s, E, N, dir, idx), 1) << s;
        EXPECT_NEAR(E, e, 1e-7) << s;
        EXPECT_NEAR(N, n, 1e-7) << s;
        EXPECT_NEAR(std::remainder(dir - az - kPi / 2, 2 * kPi), 0.0, 1e-9) << s;
        double E0, N0, Z;
        EXPECT_EQ(road->CalcStaCoord(s, -3.5, E0, N0, E, N, Z, dir), idx);
        EXPECT_NEAR(E, e - 3.5 * std::sin(az + kPi / 2), 1e-7) << s;
        EXPECT_NEAR(N, n - 3.5 * std::cos(az + kPi / 2), 1e-7) << s;
        EXPECT_EQ(Z, 0.0); // no profile
        ASSERT_EQ(road->GetStaPnt(s), 1);
        EXPECT_EQ(road->StaPnt.SegIdx, idx);
        EXPECT_EQ(road->StaPnt.SegKind, KindCode(road->Segs[static_cast<size_t>(idx)]->Name));
    }
}

// Station -> point beside the axis -> station and offset again, on every element and at joins.
TEST(AlinexRoadChain, SetOutThenStationIsTheIdentity)
{
    const ref::Chain ch = TestChain();
    RoadPtr road;
    Load(road.r, ch);
    for (double s = ch.elems.front().sta1; s <= ch.elems.back().sta2; s += 3.1) {
        for (double o : {0.0, 0.25, -0.25, 6.0, -6.0, 15.0, -15.0}) {
            double E0, N0, E, N;
            int idx = -1;
            ASSERT_EQ(road->SetOut(s, o, E0, N0, E, N, idx), 1) << s;
            double off = 0;
            int got = -1;
            const double back = road->CalcStation(E, N, off, got);
            EXPECT_NEAR(back, s, 1e-6) << "s=" << s << " o=" << o;
            EXPECT_NEAR(off, o, 1e-6) << "s=" << s << " o=" << o;
            double fe, fn;
            EXPECT_NEAR(road->Stationing(E, N, fe, fn, off, got), back, 1e-12);
            EXPECT_NEAR(fe, E0, 1e-6);
            EXPECT_NEAR(fn, N0, 1e-6);
        }
    }
}

// Random points beside the axis against a brute-force nearest point of the reference chain.
TEST(AlinexRoadChain, ProjectionsAgreeWithDenseSampling)
{
    const ref::Chain ch = TestChain();
    RoadPtr road;
    Load(road.r, ch);
    std::mt19937 rng(20240611);
    std::uniform_real_distribution<double> staDist(ch.elems.front().sta1 + 0.5, ch.elems.back().sta2 - 0.5);
    std::uniform_real_distribution<double> offDist(-18.0, 18.0);
    int checked = 0;
    for (int i = 0; i < 300; ++i) {
        double e, n, az;
        ch.At(staDist(rng), e, n, az);
        const double o = offDist(rng);
        const double pe = e + o * std::sin(az + kPi / 2) + 0.3 * std::sin(az);
        const double pn = n + o * std::cos(az + kPi / 2) + 0.3 * std::cos(az);
        double wantSta, wantOff;
        ch.Nearest(pe, pn, wantSta, wantOff);
        double off = 0;
        int idx = -1;
        const double got = road->CalcStation(pe, pn, off, idx);
        ASSERT_NE(got, ALINEX_NOVALUE) << pe << "," << pn;
        EXPECT_NEAR(got, wantSta, 1e-4) << "point " << i;
        EXPECT_NEAR(off, wantOff, 1e-6) << "point " << i;
        ++checked;
    }
    EXPECT_EQ(checked, 300);
}

// ---- CalcStation's rule ---------------------------------------------------------------------------

// The rule itself: every element is asked, the smallest |offset| wins, the earlier element on ties.
double StationByEveryElement(TRoad &road, double E, double N, double &offset, int &idx)
{
    if (road.Segs.empty())
        return -1.0;
    double best = ALINEX_NOVALUE, bestOff = 0.0;
    int bestIdx = -1;
    for (size_t i = 0; i < road.Segs.size(); ++i) {
        double off = 0.0;
        const double s = road.Segs[i]->CalcSta(E, N, off);
        if (s == ALINEX_NOVALUE || !std::isfinite(s) || !std::isfinite(off))
            continue;
        if (bestIdx < 0 || std::fabs(off) < std::fabs(bestOff)) {
            best = s;
            bestOff = off;
            bestIdx = static_cast<int>(i);
        }
    }
    if (bestIdx >= 0) {
        offset = bestOff;
        idx = bestIdx;
    }
    return best;
}

// CalcStation against the rule on random points over the alignment's box, widened by `margin`:
// the same station, offset and element, to the bit. Returns how many points some element answered.
int ExpectTheRuleOnRandomPoints(TRoad &road, const char *what, int count, double margin, unsigned seed)
{
    double minE, maxE, minN, maxN;
    road.MinMax(minE, maxE, minN, maxN);
    std::mt19937 rng(seed);
    std::uniform_real_distribution<double> de(minE - margin, maxE + margin), dn(minN - margin, maxN + margin);
    int answered = 0;
    for (int i = 0; i < count; ++i) {
        const double E = de(rng), N = dn(rng);
        double off = 7.0, wantOff = 7.0;
        int idx = -9, wantIdx = -9;
        const double got = road.CalcStation(E, N, off, idx);
        const double want = StationByEveryElement(road, E, N, wantOff, wantIdx);
        EXPECT_EQ(got, want) << what << " at " << E << "," << N;
        EXPECT_EQ(off, wantOff) << what << " at " << E << "," << N;
        EXPECT_EQ(idx, wantIdx) << what << " at " << E << "," << N;
        if (want != ALINEX_NOVALUE)
            ++answered;
    }
    return answered;
}

// calcstation_skips_by_station_span: an element was skipped when the point lay farther from its start
// than its station span (over the multiplier the file gave, 1.0 when none); a quarter circle of
// 157 m whose stations span 15.7 lost its own points to a line 50 m away.
TEST(AlinexRoadStation, ElementsAreBoundedByTheirShapeNeverByTheirStations)
{
    TRoad road;
    ASSERT_EQ(road.ReadLinear((std::string(GALLERIX_TEST_DATA) + "/compressed_arc.rod").c_str()), 1);
    ASSERT_EQ(road.N, 3);
    ASSERT_EQ(road.Segs[1]->IOStaMult, 1.0);
    // 85 degrees into the arc (centre (100, 0), radius 100, from (0, 0) turning right).
    const double a = 95.0 * kPi / 180.0;
    double off = 9, wantOff = 9;
    int idx = -1, wantIdx = -1;
    const double sta = road.CalcStation(100 + 100 * std::cos(a), 100 * std::sin(a), off, idx);
    EXPECT_EQ(idx, 1);
    EXPECT_NEAR(off, 0.0, 1e-9);
    EXPECT_NEAR(sta, 100 * 85.0 * kPi / 180.0, 1e-9); // the element's own answer, past its span
    EXPECT_EQ(sta, StationByEveryElement(road, 100 + 100 * std::cos(a), 100 * std::sin(a), wantOff, wantIdx));
    EXPECT_GT(ExpectTheRuleOnRandomPoints(road, "compressed arc", 3000, 60, 11), 1000);
}

TEST(AlinexRoadStation, EqualsTheRuleOnRandomPointsOfManyAlignments)
{
    {
        TRoad road;
        AddEveryKind(road);
        EXPECT_GT(ExpectTheRuleOnRandomPoints(road, "every kind", 1500, 40, 1), 500);
        TempDir dir;
        ASSERT_EQ(road.WriteLinear(dir.File("all.rod").c_str()), 1);
        TRoad back; // multipliers rounded to 6 decimals, centres as written
        ASSERT_EQ(back.ReadLinear(dir.File("all.rod").c_str()), 1);
        EXPECT_GT(ExpectTheRuleOnRandomPoints(back, "every kind from a file", 1500, 40, 2), 500);
    }
    {
        RoadPtr road;
        Load(road.r, TestChain());
        EXPECT_GT(ExpectTheRuleOnRandomPoints(*road.r, "chain", 3000, 60, 3), 1000);
    }
    for (const char *file : {"/stretched_arc.rod", "/v20_mixed.rod", "/v21_concentric.rod"}) {
        TRoad road;
        ASSERT_EQ(road.ReadLinear((std::string(GALLERIX_TEST_DATA) + file).c_str()), 1) << file;
        EXPECT_GT(ExpectTheRuleOnRandomPoints(road, file, 1500, 60, 4), 300) << file;
    }
}

} // namespace
