// The reset of the model's program-wide state: everything a run can change is
// back as at start, so a test (or a new run) never inherits a point, a section
// or a table of the one before.
#include "model_fixture.h"

#include <gtest/gtest.h>

namespace {

TEST(ModelGlobals, ResetPutsEveryObjectBackAsAtStart)
{
    // Everything a run changes, changed.
    Road = CreateTRoad();
    IsSlope = 1;
    IsShaft = 1;
    OffTable.Add(0, 1, 2, 0);
    OffTable.PctInput = 1;
    SelTable.Add(0, 100, "단면A", "a.dxf");
    SuperElevTable.Add(0, 1, 1, 0.02, 0.02);
    AddCircleSection("단면A", 0, 5.0);
    SectDxfList.push_back(TSelSeg{});
    ZoneLayer = 2;
    ZoneSta = 10;
    ZoneSectBefore = "단면A";
    TSegList halfL, halfR;
    CircleHalves(5.0, 0.0, halfL, halfR);
    for (TSegList *l : {&SegL, &SegR, &SegL_BT, &SegR_BT, &SegL_AD, &SegR_AD, &SegL2nd, &SegR2nd, &SegL_BT2nd,
                        &SegR_BT2nd, &ZoneSegL})
        *l = halfL;
    CurTunPnt.err_no = 3;
    CurTunPnt.sta = 12.5;
    CurTunPnt2nd.rdoff = 0.2;
    MeasTarget.Sta = 40;
    MeasTarget2nd.Sta = 41;
    MeasTarget2ndValid = 1;
    CurSectName = "단면A";
    CurSectLayer = 2;
    ModelMessageHook = [](const std::string &, const std::string &) {};
    SectionViewHooks.DrawDesignSection = [](int, int, const TSegList &, const TSegList &, double, double) {};

    ResetModelGlobals();

    EXPECT_EQ(Road, nullptr);
    EXPECT_EQ(IsSlope, 0);
    EXPECT_EQ(IsShaft, 0);
    EXPECT_EQ(OffTable.Count, 0);
    EXPECT_EQ(OffTable.PctInput, 0);
    EXPECT_EQ(SelTable.Count, 0);
    EXPECT_EQ(SuperElevTable.Count, 0);
    EXPECT_TRUE(SectList.empty());
    EXPECT_EQ(SectCount, 0);
    EXPECT_TRUE(SectDxfList.empty());
    EXPECT_EQ(ZoneLayer, -1);
    EXPECT_EQ(ZoneSta, NoValue);
    EXPECT_TRUE(ZoneSectBefore.empty());
    for (const TSegList *l : {&SegL, &SegR, &SegL_BT, &SegR_BT, &SegL_AD, &SegR_AD, &SegL2nd, &SegR2nd, &SegL_BT2nd,
                              &SegR_BT2nd, &ZoneSegL})
        EXPECT_TRUE(l->empty());
    // The current point was the one a test-only reset used to leave behind.
    EXPECT_EQ(CurTunPnt.err_no, 0);
    EXPECT_EQ(CurTunPnt.sta, 0.0);
    EXPECT_EQ(CurTunPnt.Which, -1);
    EXPECT_EQ(CurTunPnt2nd.rdoff, 0.0);
    EXPECT_EQ(MeasTarget.Sta, TSel2Meas().Sta);
    EXPECT_EQ(MeasTarget2nd.Sta, TSel2Meas().Sta);
    EXPECT_EQ(MeasTarget2ndValid, 0);
    EXPECT_TRUE(CurSectName.empty());
    EXPECT_EQ(CurSectLayer, 0);
    EXPECT_FALSE(ModelMessageHook);
    EXPECT_FALSE(SectionViewHooks.DrawDesignSection);
}

} // namespace
