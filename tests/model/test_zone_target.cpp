// Section selection, extents, outline sampling, transition zones and the measuring target.
#include "model_fixture.h"

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <tuple>

namespace {
// Every test process has a program folder of its own (GALLERIX_HOME); a file under the shared
// temporary folder would be rewritten by the tests running beside this one.
std::string TestFolder()
{
    const char *home = std::getenv("GALLERIX_HOME");
    return home ? std::string(home) : ::testing::TempDir();
}

std::string WriteSettings(const std::string &body)
{
    const std::string path = TestFolder() + "/model_settings.cfg";
    std::ofstream(path) << body;
    return path;
}

// Straight alignment north from (0, 0), stations 0..300, flat profile at 50 over [0, profileEnd].
void StraightRoad(double profileEnd = 300)
{
    Road = CreateTRoad();
    ASSERT_TRUE(Road->AddLine(0, 0, 0, 300, 0, 300, -1));
    ASSERT_TRUE(Road->AddLineV(0, 50, profileEnd, 50, 0));
}

struct Draw {
    int kind, slot;
    std::size_t left, right;
    double dx, dy;
};
} // namespace

class ModelSelection : public ModelTest {
protected:
    void SetUp() override
    {
        ModelTest::SetUp();
        SectionViewHooks.DrawDesignSection = [this](int kind, int slot, const TSegList &l, const TSegList &r,
                                                    double dx, double dy) {
            draws.push_back({kind, slot, l.size(), r.size(), dx, dy});
        };
        SectionViewHooks.SetLayerChecks = [this](int layer) { checked.push_back(layer); };
        SectionViewHooks.ZoomExtents = [this] { ++zooms; };
    }
    std::vector<Draw> draws;
    std::vector<int> checked;
    int zooms = 0;
};

TEST_F(ModelSelection, PieceListsAndCounts)
{
    TSegList l, r, bl, br;
    CircleHalves(5, 0, l, r);
    BottomHalves(-3, 4, bl, br);
    const int i = AddSection("A", 0, l, r, bl, br);
    TSeg line;
    line.SetLine(0, 5, -1, 5);
    SectList[i]->InsertDisplaySeg(-1, 2, line, -1);
    TSegList outL{line}, outR{line};
    EXPECT_EQ(GetSectSegList(-1, 0, 0, outL, outR), -1);
    EXPECT_TRUE(outL.empty() && outR.empty());
    EXPECT_EQ(GetSectSegList(i, 0, 0, outL, outR), 4);
    EXPECT_EQ(outL[1].EY, -5.0); // stored order kept
    EXPECT_EQ(GetSectSegList(i, -1, 0, outL, outR), 0);
    EXPECT_EQ(GetSectSegList(i, 0, -1, outL, outR), 0);
    EXPECT_EQ(GetSectSegCount(i, -1, 0), 4);
    EXPECT_EQ(GetSectSegCount(i, -1, -1), 7);
    EXPECT_EQ(GetSectSegCount(i, 0, 2), 2);
    EXPECT_EQ(GetSectSegCount(-1, 0, 0), -1);
    // The zone: lists whatever the layer, counts only for its own layer.
    ZoneSegL = {line};
    ZoneLayer = 1;
    EXPECT_EQ(GetSectSegList(ZoneSectIndex, 2, 0, outL, outR), 1);
    EXPECT_EQ(GetSectSegList(ZoneSectIndex, 1, 1, outL, outR), 0);
    EXPECT_EQ(GetSectSegCount(ZoneSectIndex, 2, 0), -1);
    EXPECT_EQ(GetSectSegCount(ZoneSectIndex, 1, 0), 1);
    EXPECT_EQ(GetSectSegCount(ZoneSectIndex, 1, 1), 0);
    ResetZoneState();
    EXPECT_EQ(GetSectSegCount(ZoneSectIndex, -1, 0), 0);
}

TEST_F(ModelSelection, SelectSectFillsCurrentListsAndDrawsEveryLayer)
{
    TSegList l5, r5, l6, r6;
    CircleHalves(5, 0, l5, r5);
    CircleHalves(6, 0, l6, r6);
    AddSection("E", 0, l5, r5); // excavation outline only
    const int both = AddSection("EL", 0, l5, r5);
    for (const TSeg &s : l6)
        SectList[both]->InsertSeg(-1, 2, s, -1);

    SelectSect("none", 0);
    EXPECT_TRUE(draws.empty() && checked.empty());
    EXPECT_EQ(CurSectName, "");

    SelectSect("E", 2);
    ASSERT_EQ(draws.size(), 1u);
    EXPECT_EQ(draws[0].kind, 0);
    EXPECT_EQ(draws[0].slot, 0);
    EXPECT_TRUE(SegL.empty() && SegR.empty()); // the lining was asked for and there is none
    EXPECT_EQ(checked, std::vector<int>{2});
    EXPECT_EQ(CurSectName, "E");
    EXPECT_EQ(CurSectLayer, 2);
    EXPECT_EQ(zooms, 1);

    draws.clear();
    SelectSect("EL", -1);
    EXPECT_EQ(draws.size(), 2u);
    ASSERT_EQ(SegL.size(), 2u);
    EXPECT_EQ(SegL[0].Radius, 6.0); // the highest layer with an outline
    EXPECT_TRUE(SegR.empty());

    // Second section, shifted by the difference of the targets' offsets.
    draws.clear();
    MeasTarget.HOff = 0.5;
    MeasTarget2nd.SectName = "E";
    MeasTarget2nd.HOff = 1.5;
    MeasTarget2nd.VOff = -0.25;
    SelectSect("EL", 0, TSelectSectView{false, true});
    ASSERT_GE(draws.size(), 2u);
    EXPECT_EQ(draws[0].slot, 3);
    EXPECT_EQ(draws[0].dx, 1.0);
    EXPECT_EQ(draws[0].dy, -0.25);
    EXPECT_EQ(draws[1].slot, 4);
    EXPECT_EQ(SegL2nd.size(), 2u);
    EXPECT_EQ(SegL[0].Radius, 5.0);

    // The zone built for another layer: nothing at all.
    draws.clear();
    ZoneLayer = 1;
    ZoneSegL = l5;
    SelectSect("변화구간", 0);
    EXPECT_TRUE(draws.empty());
    EXPECT_TRUE(SegL.empty() && SegL2nd.empty());
    EXPECT_EQ(CurSectName, "EL");
    SelectSect("변화구간", 1);
    EXPECT_EQ(draws.size(), 2u);
    EXPECT_EQ(SegL.size(), 2u);
    EXPECT_EQ(CurSectName, "변화구간");
}

TEST_F(ModelSelection, ExtentsOfArcsAndKeys)
{
    const double d = kPi / 180;
    auto arc = [](double a1, double a2) {
        TSeg s;
        s.SetArc(5, 0, 0, a1, a2);
        return s;
    };
    double minX, minY, maxX, maxY;
    TSegList none, right{arc(45 * d, 135 * d)};
    CalcSegListExtent(none, right, minX, minY, maxX, maxY);
    EXPECT_EQ(maxX, 5.0);
    right = {arc(135 * d, 45 * d)};
    CalcSegListExtent(none, right, minX, minY, maxX, maxY);
    EXPECT_NEAR(maxX, 5 * std::sin(45 * d), 1e-12);
    for (auto [a1, a2] : {std::pair{315.0, 225.0}, std::pair{225.0, 315.0}}) {
        TSegList left{arc(a1 * d, a2 * d)};
        CalcSegListExtent(left, none, minX, minY, maxX, maxY);
        EXPECT_EQ(minX, -5.0) << a1;
    }
    CalcSegListExtent(none, none, minX, minY, maxX, maxY);
    EXPECT_EQ(minX + minY + maxX + maxY, 0.0);
    // A section wholly above y = 0 still has minimum y 0; keys of crown pieces.
    TSeg l, r;
    l.SetLine(0, 8, -2, 7);
    r.SetLine(0, 8, 2, 7);
    TSegList left{l}, rightL{r};
    CalcSegListExtent(left, rightL, minX, minY, maxX, maxY);
    EXPECT_EQ(minY, 0.0);
    EXPECT_EQ(maxY, 8.0);
    EXPECT_EQ(left[0].SortKey, 2 * kPi);
    EXPECT_EQ(rightL[0].SortKey, 0.0);

    // Named section: box over its layers, keys and first-arc labels from the current lists.
    TSegList cl, cr;
    CircleHalves(5, 1, cl, cr);
    AddSection("C", 0, cl, cr);
    SegL = cl;
    SegR = cr;
    const TSectArcLabels labels = CalcSectExtent("C", 0, minX, minY, maxX, maxY);
    EXPECT_EQ(minX, -5.0);
    EXPECT_EQ(maxX, 5.0);
    EXPECT_EQ(maxY, 6.0);
    EXPECT_EQ(minY, -4.0);
    ASSERT_TRUE(labels.Valid);
    EXPECT_EQ(labels.R, 5.0);
    EXPECT_EQ(labels.CY, 1.0);
    EXPECT_EQ(SegL[0].SortKey, 2 * kPi); // crown straight above the box centre
    EXPECT_EQ(SegL[1].SortKey, 0.0);     // after the first arc the keys are left alone
    SegL.clear();
    SegR.clear();
    EXPECT_FALSE(CalcSectExtent("C", 0, minX, minY, maxX, maxY).Valid);
    EXPECT_EQ(maxY, 6.0);
    ZoneLayer = 0;
    ZoneSegL = cl;
    CalcSectExtent("변화구간", 1, minX, minY, maxX, maxY);
    EXPECT_EQ(maxY, 0.0);
    CalcSectExtent("변화구간", 0, minX, minY, maxX, maxY);
    EXPECT_EQ(maxY, 6.0);
}

TEST_F(ModelSelection, OutlineSamplingPositions)
{
    TSeg s;
    ASSERT_EQ(MakeSectLineSeg(s, 0, 5, 10, 5), 1);
    const int i = AddSection("R", 0, {}, {s});
    std::vector<tag3d0> l, r;
    ASSERT_EQ(SampleSectOutline(i, 0, 4, l, r, false), 1);
    EXPECT_TRUE(l.empty());
    ASSERT_EQ(r.size(), 5u);
    for (int k = 0; k < 5; ++k) {
        EXPECT_NEAR(r[k].z, 2.5 * k, 1e-12);
        EXPECT_NEAR(r[k].x, 2.5 * k, 1e-12);
        EXPECT_NEAR(r[k].y, 5.0, 1e-12);
    }
    EXPECT_EQ(SampleSectOutline(i, 0, 4, l, r, true), -1); // no bottom line
    EXPECT_EQ(SampleSectOutline(ZoneSectIndex, 0, 4, l, r, false), -1);

    StraightRoad();
    std::vector<TTunPnt> pl, pr;
    ASSERT_EQ(GetSectOutlineNEZ("R", 0, 100, 1.0, 0.5, 4, pl, pr, false, TReduceMode{}), 1);
    ASSERT_EQ(pr.size(), 6u);
    const double expected[] = {0, 2.5, 5, 7.5, 10, 10};
    for (int k = 0; k < 6; ++k)
        EXPECT_NEAR(pr[k].pie_dist, expected[k], 1e-12);
    // World position: the alignment runs north, so section x goes east.
    EXPECT_NEAR(pr[1].e, 1.0 + 2.5, 1e-9);
    EXPECT_NEAR(pr[1].n, 100, 1e-9);
    EXPECT_NEAR(pr[1].z, 50 + 5 + 0.5, 1e-9);
    EXPECT_EQ(pr[1].rtoff, 3.5);
    EXPECT_EQ(pr[1].Which, 0);
    EXPECT_EQ(pr[1].TargetSta, 100);
    EXPECT_EQ(GetSectOutlineNEZ("missing", 0, 100, 0, 0, 4, pl, pr, false, TReduceMode{}), -1);
    pr.clear();
    ASSERT_EQ(GetSectOutlineNEZ("R", 0, 400, 0, 0, 4, pl, pr, false, TReduceMode{}), 1);
    // Off the alignment: section coordinates only, the position marked as none.
    EXPECT_EQ(pr[1].sect_x, 2.5);
    EXPECT_FALSE(HasWorldPosition(pr[1]));
    EXPECT_EQ(pr[1].e, NoValue);
}

// A slope tunnel's section stands square to the grade, so at the alignment's start the points
// above the axis lean back before it, and at its end the points below lean past it: those have no
// world position and are marked so, never left at the origin; the others stand at the closed form.
TEST_F(ModelSelection, OutlinePointsLeaningOffTheAlignmentHaveNoPosition)
{
    AddCircleSection("C", 0, 5.0);
    // Due north from (E 1000, N 2000), stations 0 to 100, rising 12 % from 50 m.
    Road = CreateTRoad();
    ASSERT_TRUE(Road->AddLine(0, 1000, 2000, 100, 1000, 2100, -1));
    ASSERT_TRUE(Road->AddLineV(0, 50, 100, 62, 12));
    TReduceMode slope;
    slope.Slope = true;
    const double beta = std::atan(0.12);
    const struct {
        double sta;
        int missingSign;  // +1: the points above the axis have no position, -1 those below
    } ends[] = {{0.0, +1}, {100.0, -1}};
    for (const auto &end : ends) {
        SCOPED_TRACE(end.sta);
        std::vector<TTunPnt> pl, pr;
        ASSERT_EQ(GetSectOutlineNEZ("C", 0, end.sta, 0, 0, 8, pl, pr, false, slope), 1);
        int placed = 0, unplaced = 0;
        for (const auto *half : {&pl, &pr})
            for (const TTunPnt &p : *half) {
                // Along the normal of the grade, y metres from the axis point at the station.
                const double along = end.sta - p.sect_y * std::sin(beta);
                if (std::fabs(along - end.sta) < 1e-6)
                    continue;  // on the axis' level: the end station itself
                const bool off = (along < 0.0 || along > 100.0);
                EXPECT_EQ(off, end.missingSign * p.sect_y > 0) << p.sect_x << "," << p.sect_y;
                if (off) {
                    ++unplaced;
                    EXPECT_FALSE(HasWorldPosition(p));
                    EXPECT_EQ(p.e, NoValue);
                    EXPECT_EQ(p.n, NoValue);
                    EXPECT_EQ(p.z, NoValue);
                } else {
                    ++placed;
                    ASSERT_TRUE(HasWorldPosition(p));
                    EXPECT_NEAR(p.e, 1000 + p.sect_x, 1e-6);
                    EXPECT_NEAR(p.n, 2000 + along, 1e-6);
                    EXPECT_NEAR(p.z, 50 + 0.12 * end.sta + p.sect_y * std::cos(beta), 1e-6);
                }
            }
        EXPECT_GT(placed, 4);
        EXPECT_GT(unplaced, 4);
    }
}

class ModelZone : public ModelSelection {
protected:
    void SetUp() override
    {
        ModelSelection::SetUp();
        TSegList l5, r5, l6, r6, bl, br, bl2, br2;
        CircleHalves(5, 0, l5, r5);
        CircleHalves(6, 0, l6, r6);
        BottomHalves(-3, 4, bl, br);
        BottomHalves(-4, 4, bl2, br2);
        AddSection("A", 0, l5, r5, bl, br);
        AddSection("B", 0, l6, r6, bl2, br2);
        SelTable.Add(0, 100, "A", "");
        SelTable.Add(100, 200, "변화구간", "");
        SelTable.Add(200, 300, "B", "");
    }
};

TEST_F(ModelZone, InterpolatesByStationBetweenTheNeighbours)
{
    const std::string cfg = WriteSettings("[DISPLAY]\nML_VARCNT=40\n");
    ASSERT_EQ(CalcChangeZoneSect(0, 150, cfg), 1);
    EXPECT_TRUE(messages.empty());
    ASSERT_EQ(ZoneSegL.size(), 40u);
    ASSERT_EQ(ZoneSegR.size(), 40u);
    EXPECT_EQ(ZoneLayer, 0);
    EXPECT_EQ(ZoneSta, 150);
    EXPECT_EQ(ZoneSectBefore, "A");
    EXPECT_EQ(ZoneSectAfter, "B");
    // Halfway between radius 5 and radius 6 every sample lies at radius 5.5, at the same angle.
    for (int k = 0; k < 40; ++k) {
        const double t0 = k * kPi / 40, t1 = (k + 1) * kPi / 40;
        EXPECT_EQ(ZoneSegL[k].Kind, 1);
        EXPECT_NEAR(ZoneSegL[k].SX, -5.5 * std::sin(t0), 1e-9) << k;
        EXPECT_NEAR(ZoneSegL[k].SY, 5.5 * std::cos(t0), 1e-9) << k;
        EXPECT_NEAR(ZoneSegL[k].EX, -5.5 * std::sin(t1), 1e-9) << k;
        EXPECT_NEAR(ZoneSegR[k].EX, 5.5 * std::sin(t1), 1e-9) << k;
        EXPECT_NEAR(ZoneSegR[k].EY, 5.5 * std::cos(t1), 1e-9) << k;
    }
    ASSERT_FALSE(ZoneSegL_BT.empty());
    for (const TSeg &s : ZoneSegL_BT) {
        EXPECT_NEAR(s.SY, -3.5, 1e-9);
        EXPECT_NEAR(s.EY, -3.5, 1e-9);
    }
    // The same layer and station again: kept, not rebuilt.
    ZoneSegL.pop_back();
    ASSERT_EQ(CalcChangeZoneSect(0, 150.000005, cfg), 1);
    EXPECT_EQ(ZoneSegL.size(), 39u);
    // At the zone start the section before, a quarter of the way a quarter of the change.
    ASSERT_EQ(CalcChangeZoneSect(0, 100, cfg), 1);
    EXPECT_NEAR(ZoneSegR[0].SY, 5.0, 1e-9);
    ASSERT_EQ(CalcChangeZoneSect(0, 125, cfg), 1);
    EXPECT_NEAR(ZoneSegR[20].SX, 5.25, 1e-9); // the springing point at angle pi/2
}

// A zone section kept from an earlier build at the same station and layer is built again once the
// design it came from has changed: a reading must not be reduced against the old outline.
TEST_F(ModelZone, AKeptZoneSectionIsBuiltAgainAfterItsDesignChanged)
{
    const std::string cfg = WriteSettings("[DISPLAY]\nML_VARCNT=40\n");
    // Radius at the springing point (angle pi/2, sample 20 of the right half) at station 150.
    const auto springing = [&] {
        EXPECT_EQ(CalcChangeZoneSect(0, 150, cfg), 1);
        return ZoneSegR.size() > 20 ? ZoneSegR[20].SX : 0.0;
    };
    ASSERT_NEAR(springing(), 5.5, 1e-9);

    // The section after the zone registered again with radius 7: halfway, 6.
    TSegList l7, r7;
    CircleHalves(7, 0, l7, r7);
    SectList[FindSectIndex("B", false)]->ClearSegs(0, 0);
    AddSection("B", 0, l7, r7);
    EXPECT_NEAR(springing(), 6.0, 1e-9);

    // The table applied again with the zone from 50 to 250: station 150 is halfway still, 150 to 200
    // a quarter further on (5 + 2 x 0.5 = 6, then 5 + 2 x 0.75 = 6.5 at 200).
    SelTable.Clear();
    SelTable.Add(0, 50, "A", "");
    SelTable.Add(50, 250, "변화구간", "");
    SelTable.Add(250, 300, "B", "");
    EXPECT_NEAR(springing(), 6.0, 1e-9);
    ASSERT_EQ(CalcChangeZoneSect(0, 200, cfg), 1);
    ASSERT_EQ(CalcChangeZoneSect(0, 150, cfg), 1);
    SelTable.Clear();
    SelTable.Add(0, 150, "변화구간", "");
    EXPECT_EQ(CalcChangeZoneSect(0, 150, cfg), 0); // no section before the zone any more

    // The step setting changed in the drawing settings.
    SelTable.Clear();
    SelTable.Add(0, 100, "A", "");
    SelTable.Add(100, 200, "변화구간", "");
    SelTable.Add(200, 300, "B", "");
    ASSERT_EQ(CalcChangeZoneSect(0, 150, cfg), 1);
    ASSERT_EQ(ZoneSegL.size(), 40u);
    ASSERT_EQ(CalcChangeZoneSect(0, 150, WriteSettings("[DISPLAY]\nML_VARCNT=60\n")), 1);
    EXPECT_EQ(ZoneSegL.size(), 60u);
}

TEST_F(ModelZone, StepCountFromLengthsWithoutTheSetting)
{
    for (const char *body : {"", "[DISPLAY]\nML_VARCNT=-1\n", "[DISPLAY]\nML_VARCNT=0\n", "[DISPLAY]\nML_VARCNT=x\n"}) {
        ResetZoneState();
        ASSERT_EQ(CalcChangeZoneSect(0, 150, WriteSettings(body)), 1) << body;
        // The longer neighbour, radius 6, measures 12 pi: one step per 0.02 m.
        EXPECT_EQ(ZoneSegL.size(), static_cast<std::size_t>(12 * kPi / 0.02)) << body;
    }
}

// ml_varcnt_unbounded: a step count from a hand-edited settings file beyond any outline's need
// is taken as the default (derived from the lengths), as a count below 1 is; the largest sane
// count and one above it decide the range. A count that is not finite is none either.
TEST_F(ModelZone, StepCountOutsideTheSaneRangeIsDerived)
{
    const auto derived = static_cast<std::size_t>(12 * kPi / 0.02);
    const struct {
        const char *value;
        std::size_t pieces;
    } cases[] = {
        {"2000000", derived},
        {"10001", derived},
        {"99999999999999999999", derived},
        {"10000", 10000},
        {"1", 1},
        // Not finite: read through its digits "1.#INF" and "1e400" gave one step.
        {"1.#INF", derived},
        {"1e400", derived},
        {"-1.#IND", derived},
        {"inf", derived},
    };
    for (const auto &c : cases) {
        ResetZoneState();
        ASSERT_EQ(CalcChangeZoneSect(0, 150, WriteSettings(std::string("[DISPLAY]\nML_VARCNT=") + c.value + "\n")), 1)
            << c.value;
        EXPECT_EQ(ZoneSegL.size(), c.pieces) << c.value;
        EXPECT_EQ(ZoneSegR.size(), c.pieces) << c.value;
    }
}

TEST_F(ModelZone, FailuresAndTheirMessages)
{
    const std::string cfg = WriteSettings("");
    EXPECT_EQ(CalcChangeZoneSect(0, 350, cfg), 0); // no zone interval reaches that far
    ASSERT_EQ(messages.size(), 1u);
    EXPECT_EQ(messages[0], (std::pair<std::string, std::string>{"변화구간 단면 오류 - 0001", "주의"}));
    EXPECT_EQ(ZoneLayer, -1);
    EXPECT_EQ(ZoneSta, NoValue);

    messages.clear();
    EXPECT_EQ(CalcChangeZoneSect(1, 150, cfg), 0); // no shotcrete outline: silent
    EXPECT_TRUE(messages.empty());

    SelTable.Clear();
    SelTable.Add(100, 200, "변화구간", "");
    SelTable.Add(200, 300, "B", "");
    EXPECT_EQ(CalcChangeZoneSect(0, 150, cfg), 0);
    EXPECT_EQ(messages.back().first, "전 단면이 없습니다.");
    SelTable.Clear();
    SelTable.Add(0, 100, "A", "");
    SelTable.Add(100, 200, "변화구간", "");
    EXPECT_EQ(CalcChangeZoneSect(0, 150, cfg), 0);
    EXPECT_EQ(messages.back().first, "후 단면이 없습니다.");
    SelTable.Add(200, 300, "Z", "");
    EXPECT_EQ(CalcChangeZoneSect(0, 150, cfg), 0);
    EXPECT_EQ(messages.back().first, "단면이 없습니다.");
    EXPECT_EQ(messages.back().second, "주의");

    // Sections without bottom lines: an outline only, and success.
    ClearSectList();
    AddCircleSection("A", 0, 5);
    AddCircleSection("Z", 0, 6);
    ASSERT_EQ(CalcChangeZoneSect(0, 150, WriteSettings("[DISPLAY]\nML_VARCNT=10\n")), 1);
    EXPECT_EQ(ZoneSegL.size(), 10u);
    EXPECT_TRUE(ZoneSegL_BT.empty() && ZoneSegR_BT.empty());
}

// Fault: the file of A at 100, where a transition zone begins that cannot be built (no section
// after it), said "후 단면이 없습니다." on open though the file is of the section before the zone.
TEST_F(ModelZone, AFileIsPutOnlyAgainstItsOwnSideOfTheStation)
{
    StraightRoad();
    const std::string cfg = WriteSettings("[DISPLAY]\nML_VARCNT=40\n");
    SelTable.Clear();
    SelTable.Add(0, 100, "A", "");
    SelTable.Add(100, 200, "변화구간", "");
    TSel2Meas fileOfA;
    ASSERT_EQ(MakeSel2Meas(0, &fileOfA, 100, false, false, cfg), Sel2MeasBuilt);
    messages.clear();
    TSel2Meas design;
    bool second = true;
    EXPECT_EQ(DesignTargetOfFile(fileOfA, false, cfg, design, second), Sel2MeasBuilt);
    EXPECT_FALSE(second);
    EXPECT_EQ(design.SectName, "A");
    EXPECT_TRUE(messages.empty());

    // A file of the zone itself is of that side: the zone's failure is its own.
    TSel2Meas fileOfZone = fileOfA;
    fileOfZone.SectName = "변화구간";
    EXPECT_EQ(DesignTargetOfFile(fileOfZone, false, cfg, design, second), Sel2MeasNoSection);
    ASSERT_FALSE(messages.empty());
    EXPECT_EQ(messages.back().first, "후 단면이 없습니다.");
    // And a file naming neither side is refused as another section's.
    messages.clear();
    TSel2Meas fileOfC = fileOfA;
    fileOfC.SectName = "C";
    EXPECT_EQ(DesignTargetOfFile(fileOfC, false, cfg, design, second), Sel2MeasOtherFailure);
    EXPECT_TRUE(messages.empty());
}

TEST_F(ModelZone, MeasuringTargetInTheZone)
{
    StraightRoad();
    const std::string cfg = WriteSettings("[DISPLAY]\nML_VARCNT=40\n");
    TSel2Meas t;
    ASSERT_EQ(MakeSel2Meas(0, &t, 150, false, false, cfg), Sel2MeasBuilt);
    EXPECT_EQ(t.SectName, "변화구간");
    EXPECT_NEAR(t.MaxY, 5.5, 1e-9);
    EXPECT_NEAR(t.MinX, -5.5, 1e-9);
    EXPECT_NEAR(t.MinY, -5.5, 1e-9);
    EXPECT_EQ(t.CentN, 150);
    EXPECT_EQ(t.Elev, 50);
}

// Fault: every reduction read the current lists as the last page left them: after the section page
// put a stock section into its grids and applied it, a reading was reduced against that outline
// and its bottom line. A reduction now takes the design section of its own station and layer.
TEST_F(ModelZone, AReductionTakesTheDesignSectionOfItsStationWhateverTheListsHeld)
{
    StraightRoad();
    const std::string cfg = WriteSettings("[DISPLAY]\nML_VARCNT=40\n");
    TSegList l9, r9, b9l, b9r;
    CircleHalves(9, 1, l9, r9);
    BottomHalves(-1, 9, b9l, b9r);
    const auto junk = [&] {
        for (TSegList *l : {&SegL, &SegL2nd, &SegL_AD})
            *l = l9;
        for (TSegList *l : {&SegR, &SegR2nd, &SegR_AD})
            *l = r9;
        for (TSegList *l : {&SegL_BT, &SegL_BT2nd})
            *l = b9l;
        for (TSegList *l : {&SegR_BT, &SegR_BT2nd})
            *l = b9r;
    };
    // A point 0.3 m outside A's circle of 5, 45 degrees right of the crown, at station 50: its break
    // is 0.3 and its height above A's bottom line (y = -3) is its y + 3 (1e-9 m).
    const double a = kPi / 4, y = 5.3 * std::cos(a);
    TTunPnt p;
    p.SetMeasured(0, 0, 0, 5.3 * std::sin(a), 50, 50 + y, 0, 0);
    p.TargetSta = 50;
    p.Which = 0;
    junk();
    ASSERT_EQ(TakeStationSect(50, 0, false, cfg), FindSectIndex("A", false));
    EXPECT_EQ(SegL.size(), 2u);
    EXPECT_EQ(SegL[0].Radius, 5.0);
    EXPECT_EQ(SegL_BT.size(), 1u);
    EXPECT_EQ(SegL_BT[0].SY, -3.0);
    EXPECT_TRUE(SegL_AD.empty() && SegR_AD.empty()); // A has no display line
    ASSERT_EQ(SegL2nd.size(), 2u); // the second section's lists are not asked for
    EXPECT_EQ(SegL2nd[0].Radius, 9.0);
    ASSERT_EQ(ProcessAPoint(&p, false, false, ProgramReduceMode()), 1);
    EXPECT_NEAR(p.rdoff, 0.3, 1e-9);
    EXPECT_NEAR(p.bt_elev, y + 3, 1e-9);

    // The second section: the interval beginning at the station, into its own lists only.
    junk();
    ASSERT_EQ(TakeStationSect(200, 0, true, cfg), FindSectIndex("B", false));
    EXPECT_EQ(SegL2nd[0].Radius, 6.0);
    EXPECT_EQ(SegL_BT2nd[0].SY, -4.0);
    ASSERT_EQ(SegL.size(), 2u);
    EXPECT_EQ(SegL[0].Radius, 9.0);

    // The transition zone is built at the station.
    junk();
    ASSERT_EQ(TakeStationSect(150, 0, false, cfg), ZoneSectIndex);
    EXPECT_EQ(ZoneSta, 150);
    ASSERT_EQ(SegL.size(), ZoneSegL.size());
    ASSERT_EQ(SegR_BT.size(), ZoneSegR_BT.size());
    ASSERT_FALSE(SegL.empty() || SegR_BT.empty());
    EXPECT_EQ(SegL.back().EX, ZoneSegL.back().EX);
    EXPECT_EQ(SegR_BT.back().EY, ZoneSegR_BT.back().EY);

    // No section there, or none of the layer: nothing is left to reduce against.
    for (const auto &[sta, layer, code] : {std::tuple{400.0, 0, int{Sel2MeasNoInterval}}, {50.0, 2, 0}}) {
        junk();
        const int got = TakeStationSect(sta, layer, false, cfg);
        if (code < 0) {
            EXPECT_EQ(got, code);
        }
        for (const TSegList *l : {&SegL, &SegR, &SegL_AD, &SegR_AD, &SegL_BT, &SegR_BT})
            EXPECT_TRUE(l->empty()) << sta << " " << layer;
    }
    SelTable.Add(300, 310, "없음", "");
    EXPECT_EQ(TakeStationSect(305, 0, false, cfg), Sel2MeasNoSection);

    // By the target's own name: the same lists.
    junk();
    TSel2Meas t;
    ASSERT_EQ(MakeSel2Meas(0, &t, 50, false, false, cfg), Sel2MeasBuilt);
    ASSERT_TRUE(TakeTargetSect(t, cfg));
    EXPECT_EQ(SegL[0].Radius, 5.0);
    EXPECT_EQ(SegR_BT[0].SY, -3.0);
    t.SectName = "없음";
    EXPECT_FALSE(TakeTargetSect(t, cfg));
    EXPECT_TRUE(SegL.empty() && SegL_BT.empty());
}

// A target made again for its station and layer is the same but for its time while the design is;
// a section registered again with another radius gives another one.
TEST_F(ModelZone, ATargetMadeAgainTellsADesignChange)
{
    StraightRoad();
    const std::string cfg = WriteSettings("[DISPLAY]\nML_VARCNT=40\n");
    TSel2Meas first, again;
    ASSERT_EQ(MakeSel2Meas(0, &first, 50, false, false, cfg), Sel2MeasBuilt);
    first.Date[5] = 61; // made at another time
    ASSERT_EQ(MakeSel2Meas(0, &again, 50, false, false, cfg), Sel2MeasBuilt);
    EXPECT_TRUE(SameTargetDesign(first, again));
    TSegList l6, r6;
    CircleHalves(6, 0, l6, r6);
    SectList[FindSectIndex("A", false)]->ClearSegs(0, 0);
    AddSection("A", 0, l6, r6);
    ASSERT_EQ(MakeSel2Meas(0, &again, 50, false, false, cfg), Sel2MeasBuilt);
    EXPECT_FALSE(SameTargetDesign(first, again));
    EXPECT_EQ(again.MaxY, 6.0);
    TSel2Meas shifted = first;
    shifted.HOff = 0.1;
    EXPECT_FALSE(SameTargetDesign(first, shifted));
}

TEST_F(ModelSelection, MeasuringTargetResultCodes)
{
    const std::string cfg = WriteSettings("");
    AddCircleSection("A", 0, 5);
    AddCircleSection("B", 0, 6);
    TSegList bl, br;
    BottomHalves(-3, 4, bl, br);
    AddSection("L", 0, {}, {}, bl, br); // a bottom line only
    SelTable.Add(0, 100, "A", "a.dxf");
    SelTable.Add(100, 200, "B", "");
    SelTable.Add(200, 220, "Nope", "");
    SelTable.Add(220, 230, "L", "");
    SelTable.Add(230, 240, "변화구간", "");
    SelTable.Add(240, 250, "변화구간", "");
    OffTable.Add(0, 0, 0, 0);
    OffTable.Add(100, 1.0, 0.5, 0);
    OffTable.Add(100, 2.0, 0.5, 0);
    OffTable.Add(300, 2.0, 0.5, 0);
    TSel2Meas t;

    EXPECT_EQ(MakeSel2Meas(0, &t, 50, false, false, cfg), Sel2MeasOffAlignment); // no alignment
    EXPECT_EQ(t.Layer, 0);
    EXPECT_EQ(t.SectName, "");
    StraightRoad(260);
    EXPECT_EQ(MakeSel2Meas(0, &t, 350, false, false, cfg), Sel2MeasOffAlignment); // before "no interval"
    EXPECT_EQ(MakeSel2Meas(0, &t, 255, false, false, cfg), Sel2MeasNoInterval);
    EXPECT_EQ(MakeSel2Meas(0, &t, 210, false, false, cfg), Sel2MeasNoSection);
    EXPECT_EQ(MakeSel2Meas(0, &t, 235, false, false, cfg), Sel2MeasNoSection); // zone after a bottom-only section
    EXPECT_EQ(MakeSel2Meas(0, &t, 225, false, false, cfg), Sel2MeasNoOutline);
    EXPECT_EQ(MakeSel2Meas(1, &t, 50, false, false, cfg), Sel2MeasNoOutline);
    EXPECT_EQ(MakeSel2Meas(0, &t, 270, false, false, cfg), Sel2MeasNoInterval);

    ASSERT_EQ(MakeSel2Meas(0, &t, 100, false, false, cfg), Sel2MeasBuilt);
    EXPECT_EQ(t.SectName, "A");
    EXPECT_EQ(t.HOff, 1.0);
    EXPECT_EQ(t.AlignN, 100);
    EXPECT_EQ(t.AlignE, 0);
    EXPECT_EQ(t.CentE, 1.0);
    EXPECT_EQ(t.CentN, 100);
    EXPECT_EQ(t.Elev, 50);
    EXPECT_EQ(t.CentElev, 50.5);
    EXPECT_EQ(t.MaxX, 5.0);
    EXPECT_EQ(t.MinY, -5.0);
    ASSERT_EQ(MakeSel2Meas(0, &t, 100, true, false, cfg), Sel2MeasBuilt);
    EXPECT_EQ(t.SectName, "B");
    EXPECT_EQ(t.HOff, 2.0);
    EXPECT_EQ(t.MaxX, 6.0);
    EXPECT_EQ(MakeSel2Meas(0, &t, 50, true, false, cfg), Sel2MeasNoInterval); // nothing begins at 50

    Road->N = 0; // a road whose element count says it has none
    EXPECT_EQ(MakeSel2Meas(0, &t, 50, false, false, cfg), Sel2MeasNoHorizontal);
    Road->N = static_cast<int>(Road->Segs.size());
    EXPECT_EQ(MakeSel2Meas(0, &t, 150, false, false, cfg), Sel2MeasBuilt);
    DeleteTRoad(Road);
    StraightRoad(120);
    EXPECT_EQ(MakeSel2Meas(0, &t, 150, false, false, cfg), Sel2MeasNoElevation);
    Road->ClearVN();
    EXPECT_EQ(MakeSel2Meas(0, &t, 150, false, false, cfg), Sel2MeasNoVertical);
    EXPECT_EQ(t.SectName, ""); // a failure leaves the target initialised
    EXPECT_EQ(t.Sta, 0.0);

    // A chainage gap: the station belongs to the element before the gap, which cannot set it out.
    DeleteTRoad(Road);
    Road = CreateTRoad();
    ASSERT_TRUE(Road->AddLine(0, 0, 0, 100, 0, 100, -1));
    ASSERT_TRUE(Road->AddLine(150, 0, 100, 300, 0, 250, -1));
    ASSERT_TRUE(Road->AddLineV(0, 50, 300, 50, 0));
    EXPECT_EQ(MakeSel2Meas(0, &t, 120, false, false, cfg), Sel2MeasSetOutFailed);

    EXPECT_EQ(MakeSel2Meas(0, nullptr, 50, false, false, cfg), Sel2MeasOtherFailure);

    // Vertical shaft: heights, no alignment.
    DeleteTRoad(Road);
    Road = nullptr;
    ASSERT_EQ(MakeSel2Meas(0, &t, 100, true, true, cfg), Sel2MeasBuilt);
    EXPECT_EQ(t.SectName, "B");
    EXPECT_EQ(t.AlignN, 0.0);
    EXPECT_EQ(t.CentE, 0.0);
    EXPECT_EQ(t.Elev, 0.0);
    EXPECT_EQ(t.CentElev, 0.5);
}

TEST(ModelSectDxf, DrawingOfASectionIsFoundAndRead)
{
    CadDocument doc = CadDocument::MakeEmpty();
    doc.AddLayer("T-E", CadColor::FromIndex(1));
    CadEntity e;
    e.layer = "T-E";
    e.data = CadLine{{-5, 0, 0}, {5, 0, 0}};
    doc.Entities.push_back(e);
    const std::string path = TestFolder() + "/model_sect_a.dxf";
    ASSERT_TRUE(WriteDxfFile(doc, path));
    const std::vector<TSelSeg> rows = {{0, 0, "A", path},
                                       {0, 0, "B", TestFolder() + "/model_missing.dxf"},
                                       {0, 0, "", ""},
                                       {0, 0, "C", path}};
    TSectDxfLookup a = LoadSectDxf("A", rows, true);
    EXPECT_EQ(a.Row, 1);
    ASSERT_TRUE(a.Loaded());
    ASSERT_NE(a.Load.document->FindLayer("T-E"), nullptr);
    EXPECT_EQ(a.Load.document->EntityCount(), 1u);

    TSectDxfLookup b = LoadSectDxf("B", rows, true);
    EXPECT_EQ(b.Row, 2); // the row is named even though its file is gone
    EXPECT_FALSE(b.Loaded());
    EXPECT_EQ(LoadSectDxf("A", rows, false).Row, 0); // the DXF box is off
    EXPECT_EQ(LoadSectDxf("a", rows, true).Row, 0);  // exact names
    EXPECT_EQ(LoadSectDxf("C", rows, true).Row, 0);  // past the first empty row
}

TEST_F(ModelSelection, ShaftOutlineAndDxfSeam)
{
    TSeg s;
    ASSERT_EQ(MakeSectLineSeg(s, 0, 5, 10, 5), 1);
    AddSection("R", 0, {}, {s});
    IsShaft = 1;
    const TReduceMode mode = ProgramReduceMode(300.0, 200.0);
    EXPECT_TRUE(mode.Shaft);
    EXPECT_FALSE(mode.Slope);
    std::vector<TTunPnt> pl, pr;
    ASSERT_EQ(GetSectOutlineNEZ("R", 0, 12.5, 9, 9, 2, pl, pr, false, mode), 1);
    ASSERT_EQ(pr.size(), 4u); // 0, 5, 10 and the end once more
    EXPECT_NEAR(pr[1].e, 205.0, 1e-12); // shaft centre + section point; the offsets are not used
    EXPECT_NEAR(pr[1].n, 305.0, 1e-12);
    EXPECT_EQ(pr[1].z, 12.5);
    EXPECT_NEAR(pr[1].rtoff, std::hypot(5.0, 5.0), 1e-12);
    EXPECT_EQ(pr[1].coff, 0.0);

    std::vector<std::string> asked;
    SectionViewHooks.LoadSectDxf = [&](const std::string &name) { asked.push_back(name); };
    SelectSect("R", 0);
    SelectSect("R", 0, TSelectSectView{true, false});
    EXPECT_EQ(asked, std::vector<std::string>{"R"});
}
