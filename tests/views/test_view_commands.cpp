// View commands of the main window: cursor texts per view, active view,
// coordinate-find fields, mouse editing hand-off, zoom and display toggles.
#include "DrawingTestSupport.h"

#include "Controls.h"
#include "FailureHooks.h"
#include "Format.h"
#include "ViewCommands.h"

#include <gtest/gtest.h>

namespace {

class ViewCommandsTest : public DrawingTest {
protected:
    void SetUp() override
    {
        DrawingTest::SetUp();
        ActiveViewIndex = -1;
        status.AddPanel(200);
        status.AddPanel(100);
        status.AddPanel(100);
        status.AddPanel(100);
        ctx.StatusBar = &status;
        for (TPage *p : {pBaseData, pSurvey})
            pager1.AddPage(p);
        baseEd.AddPage(pProject);
        baseEd.AddPage(pCoord);
        coordEd.AddPage(pCoordCalc);
        coordEd.AddPage(pCoordFind);
        surv.AddPage(pSurvMan);
        surv.AddPage(pSurvData);
        ctx.pBaseData = pBaseData;
        ctx.pCoord = pCoord;
        ctx.pCoordFind = pCoordFind;
        ctx.pSurvey = pSurvey;
        ctx.pSurvData = pSurvData;
        ctx.pSurvMan = pSurvMan;
        ctx.edT = &edT;
        ctx.edS = &edS;
        ctx.edO = &edO;
        ctx.edN = &edN;
        ctx.edE = &edE;
        ctx.edZ = &edZ;
        ctx.cbMouseRD = &mouseRD;
    }
    void TearDown() override
    {
        ActiveViewIndex = -1;
        DrawingTest::TearDown();
    }
    void ShowCoordFind()
    {
        pager1.SetActivePage(pBaseData);
        baseEd.SetActivePage(pCoord);
        coordEd.SetActivePage(pCoordFind);
    }
    std::string Panel0() { return status.Panels(0).Text(); }
    std::vector<std::string> Fields() { return {edT.Text(), edS.Text(), edO.Text(), edN.Text(), edE.Text(), edZ.Text()}; }

    TStatusBar status;
    TPager pager1, baseEd, coordEd, surv;
    TPage *pBaseData = new TPage("pBaseData"), *pSurvey = new TPage("pSurvey");
    TPage *pProject = new TPage("pProject"), *pCoord = new TPage("pCoord");
    TPage *pCoordCalc = new TPage("pCoordCalc"), *pCoordFind = new TPage("pCoordFind");
    TPage *pSurvMan = new TPage("pSurvMan"), *pSurvData = new TPage("pSurvData");
    TEdit edT, edS, edO, edN, edE, edZ;
    TCheckBox mouseRD;
};

}  // namespace

TEST(FrameMouseText, SplitsAtTheCommasLeniently)
{
    const TFrameMouse m = ParseFrameMouseText("200.500,-450.250,33");
    EXPECT_EQ(m.X, 200.5);
    EXPECT_EQ(m.Y, -450.25);
    EXPECT_EQ(m.Tag, 33);
    const TFrameMouse bad = ParseFrameMouseText("x,1.5abc,2");
    EXPECT_EQ(bad.X, 0.0);
    EXPECT_EQ(bad.Y, 1.5);
    EXPECT_EQ(bad.Tag, 2);
}

TEST_F(ViewCommandsTest, CursorTextPerView)
{
    EXPECT_EQ(FrameCursorText(200.5, 450.25, 1), "N:450.250 E:200.500");
    EXPECT_EQ(FrameCursorText(125, 35.2, 2), "");  // no alignment yet
    EXPECT_EQ(FrameCursorText(1, 2, 3), "X:1.000 Y:2.000");
    EXPECT_EQ(FrameCursorText(1, 2, 4), "X:1.000 Y:2.000");
    EXPECT_EQ(FrameCursorText(1, 2, 5), "");

    BuildSmallAlignment(false);
    // On the alignment without a profile: the elevation part is absent.
    EXPECT_EQ(FrameCursorText(0.5, 50, 1), "N:50.000 E:0.500   Sta:50.000");
    ASSERT_TRUE(Road->AddLineV(0, 10, 350, 17, 2));
    EXPECT_EQ(FrameCursorText(0.5, 50, 1), "N:50.000 E:0.500   Sta:50.000 Elev:11.000");
    EXPECT_EQ(FrameCursorText(200.5, 450.25, 1), "N:450.250 E:200.500");  // beside every element

    // Profile of a general project: the centre line's N and E at the station.
    double E = 0, N = 0, dir = 0;
    int idx = -1;
    ASSERT_EQ(Road->CalcStaCoord(125, E, N, dir, idx), 1);
    EXPECT_EQ(FrameCursorText(125, 35.2, 2), FormatC("N:%.3f E:%.3f   Sta:125.000 Elev:35.200", N, E));
    EXPECT_EQ(FrameCursorText(400, 35.2, 2), "");  // past the horizontal alignment
}

TEST_F(ViewCommandsTest, MouseMoveWritesPanelZero)
{
    FrameMouseMove(ctx, "1.000,2.000,3");
    EXPECT_EQ(Panel0(), "X:1.000 Y:2.000");
    FrameMouseMove(ctx, "1.000,2.000,5");
    EXPECT_EQ(Panel0(), "");
}

TEST_F(ViewCommandsTest, ShaftProfileBecomesActiveAndShowsItsTextWithoutAnAlignment)
{
    // Regression: the profile handler stopped at the alignment test before it
    // set the active view and before the shaft text.
    IsShaft = 1;
    int row = -7;
    FrameMouseDown(ctx, "12.000,-30.000,2", row);
    EXPECT_EQ(ActiveViewIndex, 2);
    EXPECT_EQ(Panel0(), "X:12.000 Elev:-30.000");
    FrameMouseMove(ctx, "3.000,-31.500,2");
    EXPECT_EQ(Panel0(), "X:3.000 Elev:-31.500");
    EXPECT_EQ(row, -7);
}

TEST_F(ViewCommandsTest, GeneralProfileWithoutAlignmentEmptiesThePanelButStillActivates)
{
    status.Panels(0).SetText("old");
    ShowCoordFind();
    edS.SetText("keep");
    int row = 0;
    FrameMouseDown(ctx, "125.000,35.200,2", row);
    EXPECT_EQ(Panel0(), "");
    EXPECT_EQ(ActiveViewIndex, 2);
    EXPECT_EQ(edS.Text(), "keep");  // no plan point: the fields are not touched
}

TEST_F(ViewCommandsTest, PressFillsTheCoordinateFindFieldsOnTheirPage)
{
    BuildSmallAlignment();
    int row = 0;
    FrameMouseDown(ctx, "0.500,50.000,1", row);  // the page is not shown
    EXPECT_EQ(Fields(), (std::vector<std::string>{"", "", "", "", "", ""}));
    EXPECT_EQ(ActiveViewIndex, 1);

    ShowCoordFind();
    FrameMouseDown(ctx, "0.500,50.000,1", row);
    EXPECT_EQ(Fields(), (std::vector<std::string>{"Line", "50.0000", "0.5000", "50.0000", "0.5000", "11.0000"}));
    FrameMouseDown(ctx, "-100.000,-100.000,1", row);  // beside every element
    EXPECT_EQ(Fields(), (std::vector<std::string>{"", "", "", "-100.0000", "-100.0000", ""}));

    double E = 0, N = 0, dir = 0;
    int idx = -1;
    Road->CalcStaCoord(125, E, N, dir, idx);
    FrameMouseDown(ctx, "125.000,35.200,2", row);
    EXPECT_EQ(ActiveViewIndex, 2);
    EXPECT_EQ(Fields(), (std::vector<std::string>{"Clothoid", "125.0000", "", FormatFloat("0.0000", N),
                                                  FormatFloat("0.0000", E), "35.2000"}));
    FrameMouseDown(ctx, "1.000,2.000,3", row);  // other views leave all six empty
    EXPECT_EQ(Fields(), (std::vector<std::string>{"", "", "", "", "", ""}));
}

TEST_F(ViewCommandsTest, MouseEditingIsHandedToTheMeasuredPointGrid)
{
    std::vector<std::pair<double, double>> hits, moves;
    ctx.HitTestDataGridPoint = [&](double x, double y) {
        hits.emplace_back(x, y);
        return 4;
    };
    ctx.MoveTunPntToMouse = [&](double x, double y) { moves.emplace_back(x, y); };
    int row = -1;
    FrameMouseDown(ctx, "1.500,2.500,3", row);  // not on the measured-data tab
    EXPECT_EQ(row, -1);
    pager1.SetActivePage(pSurvey);
    surv.SetActivePage(pSurvData);
    FrameMouseDown(ctx, "1.500,2.500,3", row);  // the mouse-edit box is off
    EXPECT_EQ(row, -1);
    mouseRD.SetChecked(true);
    FrameMouseDown(ctx, "1.500,2.500,3", row);
    EXPECT_EQ(row, 4);
    EXPECT_EQ(hits, (std::vector<std::pair<double, double>>{{1.5, 2.5}}));

    FrameMouseDrag(ctx, "5.000,6.000,1");  // dragging in the plan changes no point
    EXPECT_TRUE(moves.empty());
    FrameMouseDrag(ctx, "1.750,2.250,3");
    EXPECT_EQ(moves, (std::vector<std::pair<double, double>>{{1.75, 2.25}}));
}

// A mouse message must never stop the mouse, so its failures stay off the
// screen; they are still recorded (and fail any test that does not expect them).
TEST_F(ViewCommandsTest, AFailingMouseMessageIsRecordedNotShown)
{
    ctx.HitTestDataGridPoint = [](double, double) -> int { throw std::runtime_error("grid gone"); };
    ctx.MoveTunPntToMouse = [](double, double) { throw std::runtime_error("point gone"); };
    pager1.SetActivePage(pSurvey);
    surv.SetActivePage(pSurvData);
    mouseRD.SetChecked(true);
    QuietFailureLog log;
    int row = 7;
    FrameMouseDown(ctx, "1.500,2.500,3", row);
    FrameMouseDrag(ctx, "1.750,2.250,3");
    EXPECT_EQ(row, 7);
    EXPECT_EQ(ActiveViewIndex, 3);  // what came before the failure stays
    EXPECT_EQ(log.got, (std::vector<std::pair<std::string, std::string>>{{"FrameMouseDown", "grid gone"},
                                                                          {"FrameMouseDrag", "point gone"}}));
}

TEST_F(ViewCommandsTest, ZoomCommandsActOnTheViewLastPressed)
{
    section->AddLine(0, 0, -10, -10, 0, 10, 10, 0, "A");
    section->ZoomExtents();
    const double s0 = section->sgPaintBox->View().Scale();
    ZoomInActiveView(ctx);  // no view pressed yet
    EXPECT_EQ(section->sgPaintBox->View().Scale(), s0);

    int row = 0;
    FrameMouseDown(ctx, "0,0,3", row);
    ZoomInActiveView(ctx);
    EXPECT_DOUBLE_EQ(section->sgPaintBox->View().Scale(), 2 * s0);
    ZoomOutActiveView(ctx);
    ZoomOutActiveView(ctx);
    EXPECT_DOUBLE_EQ(section->sgPaintBox->View().Scale(), s0 / 2);
    PreviousViewActiveView(ctx);
    EXPECT_DOUBLE_EQ(section->sgPaintBox->View().Scale(), s0);

    // A double click in the profile makes it active and fits its drawing.
    profile->AddLine(0, 0, 0, 0, 0, 100, 10, 0, "A");
    profile.SetView(500, 500, 0.01);
    FrameDblClick(ctx, "5,5,2");
    EXPECT_EQ(ActiveViewIndex, 2);
    EXPECT_NEAR(profile->sgPaintBox->View().Centre().u, 50, 1e-6);
}

TEST_F(ViewCommandsTest, TogglesReadTheirLengthsAndStepsAtEveryToggle)
{
    int row = 0;
    FrameMouseDown(ctx, "0,0,1", row);
    WriteDisplay("INC_rod", "25");
    ToggleGrid(ctx);
    EXPECT_TRUE(plan->GetShowGrid());
    EXPECT_EQ(plan->GridStepX, 25.0);
    EXPECT_EQ(plan->GridStepY, 25.0);
    WriteDisplay("INC_rod", "40");
    ToggleGrid(ctx);
    EXPECT_FALSE(plan->GetShowGrid());
    EXPECT_EQ(plan->GridStepX, 40.0);
    ToggleScaleBar(ctx);  // SZ_rod missing: 50
    EXPECT_TRUE(plan->GetShowScaleBar());
    EXPECT_EQ(plan->GetScaleBarLength(), 50.0);
    ToggleNorthArrow(ctx);
    EXPECT_TRUE(plan->GetShowNorthArrow());

    FrameMouseDown(ctx, "0,0,3", row);
    ToggleScaleBar(ctx);  // SZ_sec missing: 1
    EXPECT_EQ(section->GetScaleBarLength(), 1.0);
    ToggleGrid(ctx);
    EXPECT_EQ(section->GridStepX, 1.0);

    // The 3D page is a zoom target but not a toggle target.
    TframePaintBox *before = ActiveViewFrame(ctx);
    EXPECT_EQ(before, section.frame);
    FrameMouseDown(ctx, "0,0,5", row);
    EXPECT_EQ(ActiveViewFrame(ctx), nullptr);  // no 3D frame in this context
    ToggleGrid(ctx);
    EXPECT_TRUE(section->GetShowGrid());
}
