// Picking and dragging measured points in the section view: the pick by
// screen distance, the move of the picked row on a general tunnel, and the
// whole hand-off from the frame messages of the main window.
#include "DataGridRows.h"
#include "Fm1.h"
#include "Format.h"
#include "MeasGridDraw.h"
#include "MeasuredGrid.h"
#include "ModelGlobals.h"
#include "Reduction.h"
#include "ShellTestSupport.h"
#include "meas_fixture.h"
#include "TRoad.h"
#include "ViewCommands.h"
#include "ViewFrames.h"
#include "fmFrameBox.h"
#include "model_fixture.h"

#include <QApplication>

#include <cmath>
#include <string>
#include <vector>

namespace {

constexpr double kTolM = 1e-6;  // metres, for every length and coordinate read from the grid
constexpr double kRadius = 4.5; // the design circle about the section origin
constexpr double kNominal = 50.0;
constexpr double kDiff = 1.25;  // the row's station difference: it stands at 51.25

class MouseEdit : public ::testing::Test {
protected:
    void SetUp() override
    {
        ShowWithProject(f, dialogs, Mode());  // the survey pages open only with a project
        ActiveViewIndex = -1;
    }
    void TearDown() override
    {
        ActiveViewIndex = -1;
        ResetProgramState();
    }
    virtual int Mode() const { return wmTunnel; }
    // Due north from (E 0, N 0), stations 0 to 100, grade line 10 m to 12 m;
    // the section a circle of radius kRadius about its origin.
    static void GeneralTunnel()
    {
        Road = CreateTRoad();
        ASSERT_TRUE(Road->AddLine(0, 0, 0, 100, 0, 100, -1));
        ASSERT_TRUE(Road->AddLineV(0, 10, 100, 12, 2));
        DesignCircle();
        CurSel2Meas.Sta = kNominal;
        CurSel2Meas.Layer = 0;
    }
    // Section "S" from 0 to 100 (heights in a shaft): the circle in the excavation and shotcrete
    // layers, the current lists the circle too.
    static void DesignCircle()
    {
        if (FindSectIndex("S", false) < 0) {
            AddCircleSection("S", 0, kRadius);
            AddCircleSection("S", 1, kRadius);
        }
        if (SelTable.Count == 0) SelTable.Add(0, 100, "S", "");
        CircleHalves(kRadius, 0.0, SegL, SegR);
    }
    // Row 1 holds a measured point of layer 1 at section (x, y), kDiff past
    // the nominal station; row 2 is the empty row after it.
    void MeasuredRow(double x, double y, const TReduceMode& mode = ProgramReduceMode())
    {
        TTunPnt p;
        double e = 0, n = 0, z = 0;
        ASSERT_EQ(CalcSectNEZ(e, n, CurSel2Meas.Sta + kDiff, x, y, z, mode), 1);
        p.SetMeasured(10.0, 45.0, 90.0, e, n, z, 0.0, 0.0);
        p.TargetSta = CurSel2Meas.Sta;
        p.Which = 1;
        ASSERT_EQ(ProcessAPoint(&p, false, false, mode), 1);
        f.DataGrid->SetRowCount(3);
        f.DataGrid->SetCell(0, 1, "1");
        WriteGridRowTexts(f.DataGrid, 1, TunPntRowTexts(p));
    }
    // Only what the pick reads: section x (3), height (4), section y (25).
    void PointCells(int row, double x, double y)
    {
        if (f.DataGrid->RowCount() <= row + 1) f.DataGrid->SetRowCount(row + 2);
        f.DataGrid->SetCell(3, row, FloatToStr(x));
        f.DataGrid->SetCell(4, row, "100.0");
        f.DataGrid->SetCell(25, row, FloatToStr(y));
    }
    double Num(int col, int row) const { return LeadingFloat(f.DataGrid->Cell(col, row)); }
    void Send(unsigned msg, const std::string& text)
    {
        TMessage m{msg, 0, reinterpret_cast<intptr_t>(text.c_str()), 0};
        f.Dispatch(m);
    }
    // The overlay marks of the measured points in the section view.
    static std::vector<const TTmpEntity*> SectionMarks(const std::string& name)
    {
        std::vector<const TTmpEntity*> marks;
        for (const auto& e : SectionFrame->Overlay)
            if (e->Kind == "PT" && e->Name == name) marks.push_back(e.get());
        return marks;
    }

    OwnProgramFolder home;
    TF1 f;
    ScriptedDialogs dialogs;
};

// ---- the pick --------------------------------------------------------------------------

TEST_F(MouseEdit, PickTakesTheFirstRowCloserThanFivePixels)
{
    auto& view = SectionFrame->sgPaintBox->View();
    view.SetViewport(std::max(SectionFrame->sgPaintBox->width(), 200),
                     std::max(SectionFrame->sgPaintBox->height(), 150));
    view.SetView({0.0, 0.0}, 10.0);  // 10 pixels a metre
    // Points half a pixel inside their pixels, so that rounding never moves them.
    const double px = 0.05, py = 0.05;
    const auto pixels = [](double x, double y) {
        double u = 0, v = 0;
        EXPECT_TRUE(SectionFrame->DrawingToScreen(u, v, x, y));
        return std::pair{u, v};
    };
    const auto squared = [&](double x, double y) {
        const auto [u0, v0] = pixels(px, py);
        const auto [u, v] = pixels(x, y);
        return (u - u0) * (u - u0) + (v - v0) * (v - v0);
    };
    // Row 1 exactly 5 pixels off (3, 4), row 2 4 pixels off, row 3 on the press.
    PointCells(1, px + 0.3, py + 0.4);
    PointCells(2, px + 0.4, py);
    PointCells(3, px, py);
    ASSERT_EQ(squared(px + 0.3, py + 0.4), 25.0);
    ASSERT_EQ(squared(px + 0.4, py), 16.0);
    EXPECT_EQ(HitTestDataGridPoint(f, px, py), 2);  // the earlier of two in reach

    // The height column is not the y of the pick: row 2 moved away by its y only.
    f.DataGrid->SetCell(25, 2, FloatToStr(py + 2.0));
    EXPECT_EQ(HitTestDataGridPoint(f, px, py), 3);
    // Reading stops at a row without a height, though a point follows it.
    f.DataGrid->SetCell(4, 2, "");
    EXPECT_EQ(HitTestDataGridPoint(f, px, py), -1);
    f.DataGrid->SetCell(4, 2, "100.0");
    // Far from every point.
    EXPECT_EQ(HitTestDataGridPoint(f, px + 5.0, py), -1);
    // A coarser zoom brings the 5-pixel row in reach: 2 pixels a metre.
    view.SetView({0.0, 0.0}, 2.0);
    EXPECT_EQ(HitTestDataGridPoint(f, px, py), 1);

    // Fault: the blank row of "한줄 삽입" ended the reading, so that a point drawn below it could
    // not be picked. It is passed over: the point on the press, now in row 4, is picked.
    view.SetView({0.0, 0.0}, 10.0);
    f.DataGrid->InsertRows(2, 1);
    EXPECT_EQ(HitTestDataGridPoint(f, px, py), 4);
}

// ---- the move ------------------------------------------------------------------------

TEST_F(MouseEdit, MovePutsThePointAtTheMouseAndReducesIt)
{
    GeneralTunnel();
    MeasuredRow(1.0, 1.0);
    f.MouseEditRow = 1;
    const double sta = kNominal + kDiff;
    const struct {
        double x, y, hyp;  // hyp: distance from the section origin
    } cases[] = {{3.0, 4.0, 5.0}, {-1.8, 2.4, 3.0}, {0.6, -0.8, 1.0}};
    for (const auto& c : cases) {
        SCOPED_TRACE(FormatC("(%g, %g)", c.x, c.y));
        // Whatever another page (the section editor's 적 용) left in the current lists, the point
        // is reduced against its station's design circle.
        CircleHalves(9.0, 1.0, SegL, SegR);
        MoveTunPntToMouse(f, c.x, c.y);
        EXPECT_NEAR(Num(3, 1), c.x, kTolM);
        EXPECT_NEAR(Num(24, 1), c.x, kTolM);
        EXPECT_NEAR(Num(25, 1), c.y, kTolM);
        // World position: by the model, and by the closed form of a northward line.
        double e = 0, n = 0, z = 0;
        ASSERT_EQ(CalcSectNEZ(e, n, sta, c.x, c.y, z, ProgramReduceMode()), 1);
        EXPECT_NEAR(Num(10, 1), n, kTolM);
        EXPECT_NEAR(Num(11, 1), e, kTolM);
        EXPECT_NEAR(Num(12, 1), z, kTolM);
        EXPECT_NEAR(Num(4, 1), z, kTolM);
        EXPECT_NEAR(Num(10, 1), sta, kTolM);
        EXPECT_NEAR(Num(11, 1), c.x, kTolM);
        EXPECT_NEAR(Num(12, 1), 10.0 + 0.02 * sta + c.y, kTolM);
        // Break distance from the circle, signed + outside.
        EXPECT_NEAR(Num(1, 1), c.hyp - kRadius, kTolM);
        EXPECT_NEAR(Num(23, 1), c.hyp - kRadius, kTolM);
        // The point keeps its station; the row is marked as recomputed.
        EXPECT_EQ(f.DataGrid->Cell(2, 1), "1.2500");
        EXPECT_NEAR(Num(13, 1), sta, kTolM);
        EXPECT_EQ(f.DataGrid->Cell(5, 1), "50");
        EXPECT_EQ(f.DataGrid->Cell(6, 1), "1");
        EXPECT_EQ(f.DataGrid->Cell(7, 1), "0.0000");
        EXPECT_EQ(f.DataGrid->Cell(8, 1), "0.00000000");
        EXPECT_EQ(f.DataGrid->Cell(29, 1), "1");
        EXPECT_EQ(f.DataGrid->Cell(0, 1), "1");
        EXPECT_EQ(f.DataGrid->Row(), 1);
        // Drawn where it now is, in its break colour's group.
        const auto marks = SectionMarks(c.hyp > kRadius ? "DG_Y" : "DG_M");
        ASSERT_EQ(marks.size(), 1u);
        EXPECT_NEAR(marks[0]->X[0], c.x, kTolM);
        EXPECT_NEAR(marks[0]->Y[0], c.y, kTolM);
    }
}

// A drag redraws only what the moved row changes; the marks it leaves in the three views are those
// a whole drawing of the grid leaves, also when the point crosses the outline and the joins split.
TEST_F(MouseEdit, DragLeavesTheMarksOfAWholeDrawing)
{
    GeneralTunnel();
    ASSERT_TRUE(f.Pager1->UserSelectPage(f.pSurvey->PageIndex()));
    ASSERT_TRUE(f.pSurv->UserSelectPage(f.pSurvData->PageIndex()));
    f.DataGrid->SetRowCount(7);
    for (int r = 1; r <= 5; ++r) {
        const double a = -1.0 + 0.4 * r, rho = kRadius + 0.2;
        TTunPnt p;
        double e = 0, n = 0, z = 0;
        ASSERT_EQ(CalcSectNEZ(e, n, kNominal, rho * std::sin(a), rho * std::cos(a), z, ProgramReduceMode()), 1);
        p.SetMeasured(10.0, 45.0, 90.0, e, n, z, 0.0, 0.0);
        p.TargetSta = kNominal;
        p.Which = 1;
        ASSERT_EQ(ProcessAPoint(&p, false, false, ProgramReduceMode()), 1);
        f.DataGrid->SetCell(0, r, std::to_string(r));
        WriteGridRowTexts(f.DataGrid, r, TunPntRowTexts(p));
    }
    auto& view = SectionFrame->sgPaintBox->View();
    view.SetViewport(SectionFrame->sgPaintBox->width(), SectionFrame->sgPaintBox->height());
    view.SetView({0.0, 0.0}, 40.0);  // the points some 75 pixels apart
    const TViewContext ctx = f.ViewContext();
    DrawDataGrid(ctx);
    const auto marks = [] {
        std::vector<std::vector<TTmpEntity>> all;
        for (const TframePaintBox* frame : {SectionFrame, PlanFrame, ProfileFrame}) {
            all.emplace_back();
            for (const auto& e : frame->Overlay) all.back().push_back(*e);
        }
        return all;
    };
    f.cbMouseRD->SetChecked(true);
    Send(WM_FRAME_MOUSEDOWN, FormatC("%.3f,%.3f,3", Num(3, 3), Num(25, 3)));
    ASSERT_EQ(f.MouseEditRow, 3);
    // Further out, then inside the outline (under-break), then out again.
    for (const double rho : {kRadius + 0.5, kRadius - 0.3, kRadius + 0.1}) {
        SCOPED_TRACE(rho);
        Send(WM_FRAME_MOUSEDRAG, FormatC("%.3f,%.3f,3", rho * std::sin(0.2), rho * std::cos(0.2)));
        ASSERT_NEAR(Num(1, 3), rho - kRadius, 1e-3);
        const auto dragged = marks();
        DrawDataGrid(ctx);
        EXPECT_EQ(dragged, marks());
    }
}

TEST_F(MouseEdit, MoveThatCannotBeMadeLeavesTheGridAsItWas)
{
    GeneralTunnel();
    const struct {
        const char* name;
        int row;
        std::function<void(TF1&)> arrange;
    } cases[] = {
        {"no row picked", -1, nullptr},
        {"the header row", 0, nullptr},  // the row before any pick
        {"the empty row after the points", 2, nullptr},
        {"a row past the grid", 7, nullptr},
        {"station past the alignment", 1, [](TF1& w) { w.DataGrid->SetCell(2, 1, "80.0000"); }},
        {"no design outline", 1, [](TF1&) { SelTable.Clear(); }},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        DesignCircle();
        MeasuredRow(1.0, 1.0);
        if (c.arrange) c.arrange(f);
        std::vector<std::string> before;
        for (int r = 0; r < f.DataGrid->RowCount(); ++r)
            for (int col = 0; col < DataGridColumns; ++col) before.push_back(f.DataGrid->Cell(col, r));
        f.MouseEditRow = c.row;
        MoveTunPntToMouse(f, 3.0, 4.0);
        std::vector<std::string> after;
        for (int r = 0; r < f.DataGrid->RowCount(); ++r)
            for (int col = 0; col < DataGridColumns; ++col) after.push_back(f.DataGrid->Cell(col, r));
        EXPECT_EQ(after, before);
    }
    EXPECT_TRUE(SectionMarks("DG_Y").empty());
}

// In a vertical shaft the "station" is the height and the section lies about
// the shaft centre of the survey page.
class MouseEditShaft : public MouseEdit {
protected:
    int Mode() const override { return wmShaft; }
};

TEST_F(MouseEditShaft, MoveKeepsTheHeightAndReadsTheShaftCentre)
{
    ASSERT_EQ(IsShaft, 1);
    f.ed_cpt_n->SetText("1000");
    f.ed_cpt_e->SetText("2000");
    const TReduceMode mode = ProgramReduceMode(1000.0, 2000.0);
    DesignCircle();
    CurSel2Meas.Sta = 30.0;
    MeasuredRow(1.0, 1.0, mode);
    f.MouseEditRow = 1;
    MoveTunPntToMouse(f, 3.0, 4.0);
    EXPECT_NEAR(Num(10, 1), 1004.0, kTolM);
    EXPECT_NEAR(Num(11, 1), 2003.0, kTolM);
    EXPECT_NEAR(Num(12, 1), 30.0 + kDiff, kTolM);
    EXPECT_NEAR(Num(3, 1), 3.0, kTolM);
    EXPECT_NEAR(Num(25, 1), 4.0, kTolM);
    EXPECT_NEAR(Num(1, 1), 5.0 - kRadius, kTolM);
    EXPECT_EQ(f.DataGrid->Cell(2, 1), "1.2500");

    // A centre that is no number: the row stays, and no message interrupts the drag.
    f.ed_cpt_e->SetText("2000m");
    MoveTunPntToMouse(f, -1.8, 2.4);
    EXPECT_NEAR(Num(3, 1), 3.0, kTolM);
    EXPECT_NEAR(Num(11, 1), 2003.0, kTolM);
}

// ---- through the main window ---------------------------------------------------------

TEST_F(MouseEdit, PressAndDragInTheSectionViewMoveThePoint)
{
    GeneralTunnel();
    MeasuredRow(1.0, 1.0);
    ASSERT_TRUE(f.Pager1->UserSelectPage(f.pSurvey->PageIndex()));
    ASSERT_TRUE(f.pSurv->UserSelectPage(f.pSurvData->PageIndex()));
    f.cbMouseRD->SetChecked(true);

    Send(WM_FRAME_MOUSEDOWN, "1.000,1.000,3");
    EXPECT_EQ(f.MouseEditRow, 1);
    Send(WM_FRAME_MOUSEDRAG, "3.000,4.000,1");  // a drag in the plan moves nothing
    EXPECT_NEAR(Num(3, 1), 1.0, kTolM);
    Send(WM_FRAME_MOUSEDRAG, "2.000,2.000,3");
    Send(WM_FRAME_MOUSEDRAG, "3.000,4.000,3");
    EXPECT_NEAR(Num(3, 1), 3.0, kTolM);
    EXPECT_NEAR(Num(25, 1), 4.0, kTolM);
    EXPECT_NEAR(Num(1, 1), 5.0 - kRadius, kTolM);
    EXPECT_NEAR(Num(11, 1), 3.0, kTolM);

    // A press beside every point picks nothing, and the next drag does nothing.
    Send(WM_FRAME_MOUSEDOWN, "-40.000,-40.000,3");
    EXPECT_EQ(f.MouseEditRow, -1);
    Send(WM_FRAME_MOUSEDRAG, "0.600,-0.800,3");
    EXPECT_NEAR(Num(3, 1), 3.0, kTolM);

    // With the mouse-edit box cleared the view's press picks nothing either.
    f.cbMouseRD->SetChecked(false);
    Send(WM_FRAME_MOUSEDOWN, "3.000,4.000,3");
    EXPECT_EQ(f.MouseEditRow, -1);
}

} // namespace
