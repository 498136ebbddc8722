// The station mark of the plan and profile views: where it lands, what it
// says, and that a new mark replaces the old one.
#include "Fm1.h"
#include "ModelGlobals.h"
#include "ShellTestSupport.h"
#include "StationMarker.h"
#include "TRoad.h"
#include "ViewFrames.h"
#include "fmFrameBox.h"

#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

namespace {

constexpr double kTolM = 1e-9;  // metres: straight elements along north

class StationMarker : public ::testing::Test {
protected:
    void SetUp() override
    {
        ShowWithProject(f, dialogs, wmTunnel);
        ASSERT_NE(PlanFrame, nullptr);
        ASSERT_NE(ProfileFrame, nullptr);
    }
    void TearDown() override { ResetProgramState(); }

    static std::vector<const TTmpEntity*> Marks(TframePaintBox* frame)
    {
        std::vector<const TTmpEntity*> marks;
        for (const auto& e : frame->Overlay)
            if (e->Name == "_StaPT") marks.push_back(e.get());
        return marks;
    }
    // An alignment along north from station 100 (E 500, N 1000 at its start),
    // a line then a circle, with a grade line over 100..160 rising 1 %.
    static void MakeRoad(bool profile)
    {
        Road = CreateTRoad();
        Road->AddLine(100, 500, 1000, 150, 500, 1050, -1);
        const double turn = 50.0 / 300.0;  // a right turn of radius 300 about (E 800, N 1050)
        Road->AddCircle(150, 500, 1050, 200, 800 - 300 * std::cos(turn), 1050 + 300 * std::sin(turn), 300, -1);
        if (profile) Road->AddLineV(100, 50, 160, 50.6, 1);
        Road->CalcLength();
    }

    TF1 f;
    ScriptedDialogs dialogs;
};

TEST_F(StationMarker, MarksThePlanPointWithItsElementAndTheProfileElevation)
{
    MakeRoad(true);
    ShowStationMarker(f, 120);
    const auto plan = Marks(PlanFrame);
    ASSERT_EQ(plan.size(), 2u);
    EXPECT_EQ(plan[0]->Kind, "PT");
    EXPECT_EQ(plan[0]->Text, "9");
    EXPECT_EQ(plan[0]->Colour, clRed);
    EXPECT_EQ(plan[0]->Size, 30);
    EXPECT_EQ(plan[0]->Group, "_StaPT");
    EXPECT_NEAR(plan[0]->X[0], 500, kTolM);
    EXPECT_NEAR(plan[0]->Y[0], 1020, kTolM);
    EXPECT_EQ(plan[1]->Kind, "TEXT");
    EXPECT_EQ(plan[1]->Text, "Line");
    EXPECT_EQ(plan[1]->Colour, clBlack);
    EXPECT_NEAR(plan[1]->X[0], 500 + PlanFrame->PixelsToLength(30), kTolM) << "beside the cross";
    const auto profile = Marks(ProfileFrame);
    ASSERT_EQ(profile.size(), 1u);
    EXPECT_NEAR(profile[0]->X[0], 120, kTolM);
    EXPECT_NEAR(profile[0]->Y[0], 50.2, kTolM);

    // The next mark replaces this one; the element's kind follows the station.
    ShowStationMarker(f, 170);
    ASSERT_EQ(Marks(PlanFrame).size(), 2u);
    EXPECT_EQ(Marks(PlanFrame)[1]->Text, "Circle");
    EXPECT_TRUE(Marks(ProfileFrame).empty()) << "170 lies beyond the profile";
}

TEST_F(StationMarker, AStationOffTheAlignmentOrWithoutAProfileGetsNoMarkThere)
{
    ShowStationMarker(f, 120);
    EXPECT_TRUE(Marks(PlanFrame).empty()) << "no alignment: nothing";
    MakeRoad(false);
    ShowStationMarker(f, 120);
    ShowStationMarker(f, 90);  // before the start: the earlier mark goes, no new one
    EXPECT_TRUE(Marks(PlanFrame).empty());
    EXPECT_TRUE(Marks(ProfileFrame).empty());
    Road->AddLineV(50, 10, 160, 11.1, 1);
    ShowStationMarker(f, 90);
    EXPECT_TRUE(Marks(PlanFrame).empty());
    ASSERT_EQ(Marks(ProfileFrame).size(), 1u) << "the profile holds 90";
    EXPECT_NEAR(Marks(ProfileFrame)[0]->Y[0], 10.4, kTolM);
}

} // namespace
