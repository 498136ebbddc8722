// Survey markers and measured-point drawing: instrument point, station and
// superelevation lines, shaft lines, measured point and sight line; the
// measured-point grids with their over-break and under-break colours, the DXF
// copy, blast points and point chains.
#include "DrawingTestSupport.h"

#include "Controls.h"
#include "Format.h"
#include "MeasGridDraw.h"
#include "ScriptedDialogs.h"
#include "StringGrid.h"
#include "SurveyDraw.h"

#include <gtest/gtest.h>

#include <numbers>

namespace {

constexpr double kPi = std::numbers::pi;
const TColor kOver = RGBColor(0, 0, 255), kUnder = RGBColor(255, 0, 0);

// Circle of radius r about the origin as four quarter arcs, each half from the crown outwards: the
// excavation outline of the measuring target's section "O", and the current lists.
void CircleOutline(double r)
{
    SegL.clear();
    SegR.clear();
    const double pts[3][2] = {{0.0, r}, {r, 0.0}, {0.0, -r}};
    for (int k = 0; k < 2; ++k) {
        TSeg s;
        MakeSectArcSeg(s, r, 0.0, 0.0, -pts[k][0], pts[k][1], -pts[k + 1][0], pts[k + 1][1]);
        SegL.push_back(s);
        MakeSectArcSeg(s, r, 0.0, 0.0, pts[k][0], pts[k][1], pts[k + 1][0], pts[k + 1][1]);
        SegR.push_back(s);
    }
    TSect &sect = *SectList[FindSectIndex("O", true)];
    sect.ClearSegs(0, 0);
    for (const TSeg &s : SegL) sect.InsertSeg(-1, 0, s, -1);
    for (const TSeg &s : SegR) sect.InsertSeg(-1, 0, s, 1);
    MeasTarget.SectName = "O";
    MeasTarget.Layer = 0;
}

// A measured point at polar angle a (radians clockwise from +y) and radius rho
// against the circle of radius 5: break rho - 5, foot on the circle.
void SetRow(TStringGrid &g, int row, double a, double rho, double sta = 50, double N = 0, double E = 0,
            double Z = 0)
{
    const double x = rho * std::sin(a), y = rho * std::cos(a);
    g.Cells(0, row) = std::to_string(row);
    g.Cells(1, row) = FormatC("%.4f", rho - 5);
    g.Cells(3, row) = FormatC("%.4f", x);
    g.Cells(4, row) = "1";
    g.Cells(10, row) = FormatC("%.4f", N);
    g.Cells(11, row) = FormatC("%.4f", E);
    g.Cells(12, row) = FormatC("%.4f", Z);
    g.Cells(13, row) = FormatC("%.4f", sta);
    double dist = 0, fx = 0, fy = 0, pos = 0;
    CalcPieDist(SegL, SegR, x, y, dist, fx, fy, pos);
    g.Cells(20, row) = FormatC("%.6f", pos);
    g.Cells(21, row) = FormatC("%.6f", fx);
    g.Cells(22, row) = FormatC("%.6f", fy);
    g.Cells(25, row) = FormatC("%.4f", y);
}

std::vector<const TTmpEntity *> Kind(const TframePaintBox &f, const std::string &name, const std::string &kind)
{
    std::vector<const TTmpEntity *> out;
    for (const TTmpEntity *e : OverlayNamed(f, name))
        if (e->Kind == kind)
            out.push_back(e);
    return out;
}

class SurveyDrawTest : public DrawingTest {
protected:
    void SetUp() override
    {
        DrawingTest::SetUp();
        ctx.edipN = &ipN;
        ctx.edipE = &ipE;
        ctx.edipZ = &ipZ;
        ctx.edMeasSta = &measSta;
        ctx.ed_cpt_n = &cptN;
        ctx.ed_cpt_e = &cptE;
        ctx.cbDblSectM = &dblM;
        ctx.cbDblSectMView = &dblMView;
        ctx.btnYeogul = &yeogul;
        ctx.btnMigul = &migul;
        ctx.DataGrid = &grid;
        ctx.DataGrid2nd = &grid2;
        ctx.GridBL = &blast;
        ctx.edBLSta = &blSta;
        yeogul.SetColor(kOver);
        migul.SetColor(kUnder);
        ctx.DrawSectionCentreCross = [this](double a, double b, double c, double d, double x0, double y0) {
            crosses.push_back({a, b, c, d, x0, y0});
        };
    }
    TEdit ipN{nullptr, "60"}, ipE{nullptr, "-10"}, ipZ{nullptr, "11"}, measSta{nullptr, "50"};
    TEdit cptN{nullptr, "100"}, cptE{nullptr, "200"}, blSta{nullptr, "50"};
    TCheckBox dblM, dblMView;
    TPanel yeogul, migul;
    TStringGrid grid{nullptr, 30, 8}, grid2{nullptr, 30, 8}, blast{nullptr, 6, 6};
    std::vector<std::vector<double>> crosses;
};

}  // namespace

// ---- instrument point and sight line --------------------------------------------------

TEST_F(SurveyDrawTest, InstrumentPointReplacesItsEntityAndKeepsEarlierMarkersOutsideShafts)
{
    BuildSmallAlignment();
    DrawInstrumentPoint(ctx);
    DrawInstrumentPoint(ctx);
    ASSERT_EQ(LayerEntities<CadPoint>(*plan, "IPPT").size(), 1u);
    EXPECT_EQ(LayerEntities<CadPoint>(*plan, "IPPT")[0]->p.x, -10.0);
    EXPECT_EQ(LayerEntities<CadPoint>(*plan, "IPPT")[0]->p.z, 11.0);
    EXPECT_EQ(OverlayNamed(*plan, "IPPT").size(), 2u);
    const auto prof = OverlayNamed(*profile, "IPPT");
    ASSERT_EQ(prof.size(), 2u);
    EXPECT_EQ(prof[0]->X[0], 50.0);  // the measuring station
    EXPECT_EQ(prof[0]->Y[0], 11.0);
    EXPECT_EQ(prof[0]->Text, "8");
    EXPECT_EQ(prof[0]->Colour, SurveyRed);

    // A vertical shaft keeps only the latest marker; the profile x is the
    // easting offset from the shaft centre: distance x sin(azimuth).
    IsShaft = 1;
    ipE.SetText("203");
    ipN.SetText("104");
    DrawInstrumentPoint(ctx);
    EXPECT_EQ(OverlayNamed(*plan, "IPPT").size(), 1u);
    const auto shaft = OverlayNamed(*profile, "IPPT");
    ASSERT_EQ(shaft.size(), 1u);
    EXPECT_NEAR(shaft[0]->X[0], 3.0, 1e-9);
}

TEST_F(SurveyDrawTest, SightLineRunsFromTheInstrumentToThePointExceptInAShaft)
{
    CurTunPnt.e = 5;
    CurTunPnt.n = 70;
    DrawInstrumentToPointLine(ctx);
    const auto line = OverlayNamed(*plan, "IP2PT");
    ASSERT_EQ(line.size(), 1u);
    EXPECT_EQ(line[0]->X[0], -10.0);
    EXPECT_EQ(line[0]->Y[0], 60.0);
    EXPECT_EQ(line[0]->X[1], 5.0);
    EXPECT_EQ(line[0]->Y[1], 70.0);
    IsShaft = 1;
    CurTunPnt.e = 9;
    DrawInstrumentToPointLine(ctx);  // nothing drawn, the old line stays
    ASSERT_EQ(OverlayNamed(*plan, "IP2PT").size(), 1u);
    EXPECT_EQ(OverlayNamed(*plan, "IP2PT")[0]->X[1], 5.0);
}

// ---- station line ----------------------------------------------------------------------

TEST_F(SurveyDrawTest, StationLineAcrossTheTunnelWithTheSuperelevationInTheSection)
{
    BuildSmallAlignment();
    MeasTarget.Sta = 50;
    MeasTarget.MinX = -6;
    MeasTarget.MaxX = 6;
    MeasTarget.MinY = -1;
    MeasTarget.MaxY = 7;
    MeasTarget.AlignE = MeasTarget.CentE = 0;
    MeasTarget.AlignN = MeasTarget.CentN = 50;
    MeasTarget.CentElev = 11;
    SuperElevTable.Add(0, 5, 5, -2, -2);
    SuperElevTable.Add(100, 5, 5, -2, -2);
    DrawSurveyStationLine(ctx);

    // Offset 0: square to the alignment (due east on the northward line), 1.2 m past the box.
    const auto planLine = LayerEntities<CadLine>(*plan, "SurvSta");
    ASSERT_EQ(planLine.size(), 1u);
    EXPECT_NEAR(planLine[0]->a.x, -7.2, 1e-9);
    EXPECT_NEAR(planLine[0]->a.y, 50, 1e-9);
    EXPECT_NEAR(planLine[0]->b.x, 7.2, 1e-9);
    EXPECT_EQ(planLine[0]->a.z, 11.0);
    const auto profLine = LayerEntities<CadLine>(*profile, "SurvSta");
    ASSERT_EQ(profLine.size(), 1u);
    EXPECT_EQ(profLine[0]->a.x, 50.0);
    EXPECT_EQ(profLine[0]->a.y, 10.0);
    EXPECT_EQ(profLine[0]->b.y, 18.0);
    EXPECT_TRUE(LayerHasColour(*plan, "SurvSta", SurveyRed));

    const auto se = LayerEntities<CadLine>(*section, "_SELine");
    ASSERT_EQ(se.size(), 3u);
    EXPECT_NEAR(se[0]->b.x, -5, 1e-12);
    EXPECT_NEAR(se[0]->b.y, -0.1, 1e-12);
    EXPECT_NEAR(se[1]->b.x, 5, 1e-12);
    EXPECT_NEAR(se[1]->b.y, -0.1, 1e-12);
    EXPECT_NEAR(se[2]->a.y, -0.6, 1e-12);  // the tick at the alignment point
    EXPECT_NEAR(se[2]->b.y, 0.6, 1e-12);

    // Pixel probe: the red superelevation line in the section view.
    section.SetView(0, 0, 40);
    EXPECT_TRUE(Near(section.Render(), section.Px(-2.5, -0.05), Q(SurveyRed)));
}

TEST_F(SurveyDrawTest, StationLineCutsTheSuperelevationAtTheBoxAndLeavesItWithoutOne)
{
    BuildSmallAlignment();
    MeasTarget.Sta = 50;
    MeasTarget.MinX = -6;
    MeasTarget.MaxX = 6;
    MeasTarget.MaxY = 7;
    MeasTarget.AlignN = 50;
    MeasTarget.CentE = 1;  // offset 1 m to the north-east: the line runs that way
    MeasTarget.CentN = 51;
    MeasTarget.HOff = std::sqrt(2.0);
    SuperElevTable.Add(0, 10, 2, 3, -2);
    SuperElevTable.Add(100, 10, 2, 3, -2);
    DrawSurveyStationLine(ctx);
    const auto planLine = LayerEntities<CadLine>(*plan, "SurvSta");
    ASSERT_EQ(planLine.size(), 1u);
    EXPECT_NEAR(planLine[0]->b.x, 1 + 7.2 * std::sin(kPi / 4), 1e-9);
    EXPECT_NEAR(planLine[0]->b.y, 51 + 7.2 * std::cos(kPi / 4), 1e-9);
    const auto se = LayerEntities<CadLine>(*section, "_SELine");
    ASSERT_GE(se.size(), 2u);
    const double hL = -std::sqrt(2.0);
    EXPECT_NEAR(se[0]->b.x, -6, 1e-12);  // 10 m to the left is cut at the box
    EXPECT_NEAR(se[0]->b.y, std::fabs(hL + 6) * 0.03, 1e-12);
    EXPECT_NEAR(se[1]->b.x, hL + 2, 1e-12);

    // A station without superelevation: the section keeps what it had.
    SuperElevTable.Clear();
    section->AddLine(0, 0, 9, 9, 0, 8, 8, 0, "_SELine");
    const int before = LayerCount(*section, "_SELine");
    DrawSurveyStationLine(ctx);
    EXPECT_EQ(LayerCount(*section, "_SELine"), before);
    EXPECT_EQ(LayerEntities<CadLine>(*plan, "SurvSta").size(), 1u);
}

TEST_F(SurveyDrawTest, ShaftDrawsItsReferenceLinesInstead)
{
    IsShaft = 1;
    DrawSurveyStationLine(ctx);  // no section table: only emptied
    EXPECT_EQ(plan->EntityCount(), 0);
    SelTable.Add(-40, -20, "A", "");
    SelTable.Add(-20, 0, "B", "");
    MeasTarget.Sta = -30;
    MeasTarget.MinX = -4;
    MeasTarget.MaxX = 4;
    MeasTarget.MinY = -5;
    MeasTarget.MaxY = 3;
    DrawSurveyStationLine(ctx);
    const auto axis = LayerEntities<CadLine>(*profile, "OrthoLine");
    ASSERT_EQ(axis.size(), 1u);
    EXPECT_EQ(axis[0]->a.y, -40.0);
    EXPECT_EQ(axis[0]->b.y, 0.0);
    ASSERT_EQ(LayerEntities<CadLine>(*profile, "SurvStaOrtho").size(), 1u);
    const auto circle = LayerEntities<CadCircle>(*plan, "OrthoLine");
    ASSERT_EQ(circle.size(), 1u);
    EXPECT_EQ(circle[0]->radius, 5.0);
    EXPECT_EQ(circle[0]->centre.x, 200.0);
    EXPECT_EQ(circle[0]->centre.y, 100.0);
    EXPECT_EQ(OverlayNamed(*plan, "OrthoLine").size(), 1u);
}

// ---- measured point -------------------------------------------------------------------

TEST_F(SurveyDrawTest, MeasuredPointIsDrawnWhereItsStatusAllows)
{
    BuildSmallAlignment();
    CurTunPnt.e = 1;
    CurTunPnt.n = 50;
    CurTunPnt.z = 15;
    CurTunPnt.sta = 50;
    CurTunPnt.sect_x = 1;
    CurTunPnt.sect_y = 4;
    CurTunPnt.onx = 1.1;
    CurTunPnt.ony = 4.2;
    MeasTarget.MinX = -5;
    MeasTarget.MaxX = 5;
    struct Case {
        int status;
        std::size_t profileMarks, sectionMarks, footLines;
    } cases[] = {{0, 1, 1, 1}, {1, 0, 0, 0}, {2, 0, 0, 0}, {3, 1, 1, 0}, {4, 1, 1, 0}};
    for (const Case &c : cases) {
        CurTunPnt.err_no = c.status;
        DrawMeasuredPoint(ctx);
        EXPECT_EQ(OverlayNamed(*plan, "mPT").size(), 1u) << c.status;
        EXPECT_EQ(Kind(*profile, "mPT", "PT").size(), c.profileMarks) << c.status;
        EXPECT_EQ(Kind(*section, "mPT", "PT").size(), c.sectionMarks) << c.status;
        EXPECT_EQ(Kind(*section, "mPT", "LINE").size(), c.footLines) << c.status;
    }
    ASSERT_EQ(crosses.size(), 5u);
    EXPECT_EQ(crosses[0], (std::vector<double>{-5, 0, 5, 0, 0, 0}));
    const auto prof = Kind(*profile, "mPT", "PT");
    EXPECT_EQ(prof[0]->X[0], 50.0);
    EXPECT_EQ(prof[0]->Y[0], 15.0);
    // Painted in red at once over the section view.
    section.SetView(0, 0, 20);
    EXPECT_TRUE(Near(section.Render(), section.Px(1, 4), Q(SurveyRed), 3));
}

TEST_F(SurveyDrawTest, DoubleSectionViewDrawsTheSecondPointShifted)
{
    BuildSmallAlignment();
    dblM.SetChecked(true);
    dblMView.SetChecked(true);
    MeasTarget2ndValid = 1;
    MeasTarget.HOff = 0.5;
    MeasTarget2nd.HOff = 2.5;
    MeasTarget2nd.VOff = -1;
    MeasTarget2nd.MinX = -3;
    MeasTarget2nd.MaxX = 3;
    CurTunPnt2nd.err_no = 0;
    CurTunPnt2nd.sect_x = 1;
    CurTunPnt2nd.sect_y = 2;
    DrawMeasuredPoint(ctx);
    EXPECT_TRUE(OverlayNamed(*section, "mPT").empty());
    const auto pts = Kind(*section, "mPT2nd", "PT");
    ASSERT_EQ(pts.size(), 1u);
    EXPECT_EQ(pts[0]->X[0], 3.0);
    EXPECT_EQ(pts[0]->Y[0], 1.0);
    ASSERT_EQ(crosses.size(), 1u);
    EXPECT_EQ(crosses[0], (std::vector<double>{-3, 0, 3, 0, 2, -1}));

    MeasTarget2ndValid = 0;  // the second target was not built: the main point
    DrawMeasuredPoint(ctx);
    EXPECT_TRUE(OverlayNamed(*section, "mPT2nd").empty());
    EXPECT_EQ(OverlayNamed(*section, "mPT").size(), 2u);  // point and foot line
}

// ---- measured-point grid ----------------------------------------------------------------

TEST_F(SurveyDrawTest, GridPointsTakeTheirBreakColoursAndTheLineSplitsAtTheOutline)
{
    BuildSmallAlignment();
    CircleOutline(5);
    SetRow(grid, 1, -0.3, 5.2, 48, 40, -1, 15);  // over-break 0.2
    SetRow(grid, 2, 0.5, 4.8, 50, 50, 1, 14);    // under-break -0.2: the join crosses the outline
    SetRow(grid, 3, 1.0, 4.7);                   // under-break again
    DrawDataGrid(ctx);

    const auto overPts = Kind(*section, "DG_Y", "PT");
    const auto underPts = Kind(*section, "DG_M", "PT");
    ASSERT_EQ(overPts.size(), 1u);
    ASSERT_EQ(underPts.size(), 2u);
    EXPECT_EQ(overPts[0]->Colour, kOver);
    EXPECT_EQ(underPts[0]->Colour, kUnder);
    EXPECT_EQ(overPts[0]->Size, 8);
    // Plan and profile markers at (E, N) and (station, Z), size 4.
    ASSERT_EQ(Kind(*plan, "DG_Y", "PT").size(), 1u);
    EXPECT_EQ(Kind(*plan, "DG_Y", "PT")[0]->X[0], -1.0);
    EXPECT_EQ(Kind(*profile, "DG_M", "PT")[0]->X[0], 50.0);
    EXPECT_EQ(Kind(*profile, "DG_M", "PT")[0]->Y[0], 14.0);

    // Row 1 -> 2 split at the circle: over-break up to the crossing, under-break after it.
    const auto overLines = Kind(*section, "DG_Y", "LINE");
    const auto underLines = Kind(*section, "DG_M", "LINE");
    const TTmpEntity *toX = nullptr;
    for (const TTmpEntity *l : overLines)
        if (std::fabs(l->X[0] - 5.2 * std::sin(-0.3)) < 1e-3 && std::fabs(std::hypot(l->X[1], l->Y[1]) - 5) < 1e-6)
            toX = l;
    ASSERT_NE(toX, nullptr);
    bool fromX = false;
    for (const TTmpEntity *l : underLines)
        fromX |= std::fabs(l->X[0] - toX->X[1]) < 1e-12 && std::fabs(l->Y[0] - toX->Y[1]) < 1e-12;
    EXPECT_TRUE(fromX);

    // Labels: break amounts reading into the section.
    const auto labels = Kind(*section, "DG_Y", "TEXT_LINE_END");
    ASSERT_EQ(labels.size(), 1u);
    EXPECT_EQ(labels[0]->Text, "0.2000");
    EXPECT_EQ(labels[0]->Z[1], 0.0);
    EXPECT_EQ(Kind(*section, "DG_M", "TEXT_LINE_END")[0]->Text, "-0.2000");
    EXPECT_EQ(Kind(*section, "DG_M", "TEXT_LINE_END")[0]->Z[1], 2.0);

    // Pixel probes: each marker in its colour.
    section.SetView(0, 0, 30);
    const QImage img = section.Render();
    EXPECT_TRUE(Near(img, section.Px(5.2 * std::sin(-0.3), 5.2 * std::cos(-0.3)), Q(kOver), 2));
    EXPECT_TRUE(Near(img, section.Px(4.7 * std::sin(1.0), 4.7 * std::cos(1.0)), Q(kUnder), 2));

    // Row-number labels with the option on.
    yeogul.SetTag(1);
    DrawDataGrid(ctx);
    const auto texts = Kind(*section, "DG_M", "TEXT");
    ASSERT_EQ(texts.size(), 2u);
    EXPECT_EQ(texts[0]->Text, "2");
    EXPECT_EQ(texts[1]->Text, "3");
}

TEST_F(SurveyDrawTest, ZeroBreakIsOverBreakAndIsNotSplit)
{
    BuildSmallAlignment();
    CircleOutline(5);
    SetRow(grid, 1, 0.2, 5.0);  // on the outline: break 0
    SetRow(grid, 2, 0.6, 4.9);  // under-break
    DrawDataGrid(ctx);
    ASSERT_EQ(Kind(*section, "DG_Y", "PT").size(), 1u);
    const auto overLines = Kind(*section, "DG_Y", "LINE");
    // The foot line of row 1 and the whole join in the over-break colour.
    bool whole = false;
    for (const TTmpEntity *l : overLines)
        whole |= std::fabs(l->X[1] - 4.9 * std::sin(0.6)) < 1e-3 && std::fabs(l->Y[1] - 4.9 * std::cos(0.6)) < 1e-3;
    EXPECT_TRUE(whole);
    // On the outline, the label's line starts 0.1 inside it.
    const auto label = Kind(*section, "DG_Y", "TEXT_LINE_END");
    ASSERT_EQ(label.size(), 1u);
    EXPECT_NEAR(std::hypot(label[0]->X[0], label[0]->Y[0]), 4.9, 1e-6);
    EXPECT_NEAR(std::atan2(label[0]->X[0], label[0]->Y[0]), 0.2, 1e-6);
}

TEST_F(SurveyDrawTest, GridNeedsAProfileOutsideShafts)
{
    BuildSmallAlignment(false);
    CircleOutline(5);
    section->AddOverlayPoint(14, 0, 0, 0, 4, "DG_Y", "DG_Y");
    SetRow(grid, 1, 0, 5.2);
    DrawDataGrid(ctx);  // no vertical element: nothing, earlier marks stay
    EXPECT_EQ(OverlayNamed(*section, "DG_Y").size(), 1u);

    ASSERT_TRUE(Road->AddLineV(0, 10, 350, 10, 0));
    DrawDataGrid(ctx);
    EXPECT_EQ(Kind(*section, "DG_Y", "PT").size(), 1u);
    grid.Cells(3, 1) = "";
    DrawDataGrid(ctx);  // an empty grid clears the marks
    EXPECT_TRUE(OverlayNamed(*section, "DG_Y").empty());
    EXPECT_TRUE(OverlayNamed(*plan, "DG_Y").empty());
}

// Fault: the blank row of "한줄 삽입" ended the drawing, so that at the next redraw the points
// below it left the views and the section view's DXF copy while the grid still held them. It is
// passed over, the line broken there; a row typed in part (no height) still ends the rows.
TEST_F(SurveyDrawTest, AnEmptyRowIsPassedOverAndBreaksTheLine)
{
    BuildSmallAlignment();
    CircleOutline(5);
    SetRow(grid, 1, -0.5, 5.2);
    SetRow(grid, 3, 0.5, 5.2);  // row 2 empty
    SetRow(grid, 4, 1.0, 5.2);
    SetRow(grid, 6, 1.5, 5.2);  // after row 5, typed in part below
    grid.Cells(1, 5) = "0.2000";
    grid.Cells(3, 5) = "1.0";
    const auto joins = [&](double a1, double a2) {
        int n = 0;
        for (const TTmpEntity *l : Kind(*section, "DG_Y", "LINE"))
            n += std::fabs(l->X[0] - 5.2 * std::sin(a1)) < 1e-3 && std::fabs(l->X[1] - 5.2 * std::sin(a2)) < 1e-3;
        return n;
    };
    DrawDataGrid(ctx);
    EXPECT_EQ(Kind(*section, "DG_Y", "PT").size(), 3u);
    EXPECT_EQ(Kind(*plan, "DG_Y", "PT").size(), 3u);
    EXPECT_EQ(joins(-0.5, 0.5), 0) << "no line across the empty row";
    EXPECT_EQ(joins(0.5, 1.0), 1);
    yeogul.SetTag(1);
    DrawDataGrid(ctx);
    const auto texts = Kind(*section, "DG_Y", "TEXT");
    ASSERT_EQ(texts.size(), 3u);
    EXPECT_EQ(texts[1]->Text, "3") << "each point keeps its row's number";
    DrawDataGridDXF(ctx);
    EXPECT_EQ(LayerEntities<CadSolid>(*section, "DG_Y").size(), 3u);
    EXPECT_EQ(LayerEntities<CadText>(*section, "DG_Y").size(), 3u);

    IsShaft = 1;
    DrawDataGrid(ctx);
    EXPECT_EQ(Kind(*section, "DG", "PT").size(), 3u);
    EXPECT_EQ(Kind(*section, "DG", "LINE").size(), 1u);
    for (int r : {1, 3, 4}) SetRow(grid2, r, r * 0.3, 5.2);
    DrawDataGrid2nd(ctx);
    EXPECT_EQ(Kind(*section, "DG", "PT").size(), 3u);
    EXPECT_EQ(Kind(*section, "DG", "LINE").size(), 1u);
}

// A row changed after the grid was drawn (a point dragged): the changes redrawn leave in every view
// the marks a whole new drawing of the grid leaves, whatever the change did to the joins.
TEST_F(SurveyDrawTest, RedrawnChangesLeaveTheMarksOfAWholeDrawing)
{
    BuildSmallAlignment();
    CircleOutline(5);
    const auto marks = [&] {
        std::vector<std::vector<TTmpEntity>> all;
        for (const TframePaintBox *f : {section.frame, plan.frame, profile.frame}) {
            all.emplace_back();
            for (const auto &e : f->Overlay)
                all.back().push_back(*e);
        }
        return all;
    };
    struct Case {
        const char *what;
        int row;
        double a, rho;
        bool rowNumbers;
        bool otherMarkOnTop;
    } cases[] = {
        {"further out, still over-break", 3, 0.2, 5.6, false, false},
        {"inside the outline: the joins split", 3, 0.25, 4.7, false, false},
        {"the last row", 5, 0.9, 5.1, false, false},
        {"the first row, row-number labels", 1, -0.5, 4.8, true, false},
        {"a mark drawn since lies on top", 2, -0.1, 5.4, false, true},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.what);
        yeogul.SetTag(c.rowNumbers ? 1 : 0);
        for (int r = 1; r <= 5; ++r)
            SetRow(grid, r, -0.6 + 0.3 * r, 5.2, 40 + r, r, -r, 10 + r);
        DrawDataGrid(ctx);
        if (c.otherMarkOnTop)
            section->AddOverlayPoint(14, clRed, 0, 0, 8, "mPT", "mPT");
        SetRow(grid, c.row, c.a, c.rho, 40 + c.row, c.row, -c.row, 10 + c.row);
        RedrawDataGridChanges(ctx);
        const auto redrawn = marks();
        DrawDataGrid(ctx);
        EXPECT_EQ(redrawn, marks());
        section->RemoveOverlay("mPT");
    }
}

// A point not reduced yet (outline piece -1, foot cells 0) has no foot point: no foot line runs to
// the section origin, in the views or in the DXF copy; its label is still drawn.
TEST_F(SurveyDrawTest, RowsWithoutAFootPointHaveNoFootLine)
{
    BuildSmallAlignment();
    CircleOutline(5);
    MeasTarget.MaxY = 6;
    SetRow(grid, 1, -0.4, 5.3);
    SetRow(grid, 2, 0.4, 5.3);
    grid.Cells(19, 1) = "0";
    grid.Cells(19, 2) = "-1";
    grid.Cells(21, 2) = "0.0000";
    grid.Cells(22, 2) = "0.0000";
    const auto fromOrigin = [](const std::vector<const TTmpEntity *> &lines) {
        int n = 0;
        for (const TTmpEntity *l : lines)
            n += l->X[0] == 0.0 && l->Y[0] == 0.0;
        return n;
    };
    for (int tag : {0, 1}) {
        SCOPED_TRACE(tag);
        yeogul.SetTag(tag);
        DrawDataGrid(ctx);
        const auto lines = Kind(*section, "DG_Y", "LINE");
        EXPECT_EQ(fromOrigin(lines), 0);
        // Row 1's foot line and the join of the two rows.
        EXPECT_EQ(lines.size(), 2u);
        EXPECT_EQ(Kind(*section, "DG_Y", tag ? "TEXT" : "TEXT_LINE_END").size(), 2u);
    }
    yeogul.SetTag(0);
    DrawDataGridDXF(ctx);
    int dxfFromOrigin = 0;
    for (const CadLine *l : LayerEntities<CadLine>(*section, "DG_Y"))
        dxfFromOrigin += l->a.x == 0.0 && l->a.y == 0.0;
    EXPECT_EQ(dxfFromOrigin, 0);
    EXPECT_EQ(LayerEntities<CadText>(*section, "DG_Y").size(), 2u);
}

TEST_F(SurveyDrawTest, ShaftGridsShareOneNameSoTheMainGridWins)
{
    IsShaft = 1;
    CircleOutline(5);
    SetRow(grid, 1, 0, 5.2);
    SetRow(grid, 2, 1, 4.5);
    SetRow(grid2, 1, 2, 5.5);
    DrawDataGrid2nd(ctx);
    EXPECT_EQ(Kind(*section, "DG", "PT")[0]->Colour, SurveyMaroon);
    DrawDataGrid(ctx);
    const auto pts = Kind(*section, "DG", "PT");
    ASSERT_EQ(pts.size(), 2u);
    EXPECT_EQ(pts[0]->Colour, SurveyRed);
    EXPECT_EQ(pts[1]->Colour, SurveyMaroon);  // under-break in a shaft
    EXPECT_EQ(Kind(*section, "DG", "TEXT")[1]->Text, "2");
}

TEST_F(SurveyDrawTest, SecondGridIsMaroonAndShiftedByTheTargetOffsets)
{
    BuildSmallAlignment();
    CircleOutline(5);
    MeasTarget2nd.HOff = 1;
    MeasTarget2nd.VOff = 0.5;
    SetRow(grid2, 1, 0, 5.2);
    SetRow(grid2, 2, 1, 4.5);
    DrawDataGrid2nd(ctx);
    const auto pts = Kind(*section, "DG", "PT");
    ASSERT_EQ(pts.size(), 2u);
    EXPECT_NEAR(pts[0]->X[0], 1.0, 1e-9);
    EXPECT_NEAR(pts[0]->Y[0], 5.7, 1e-9);
    EXPECT_EQ(Kind(*section, "DG", "LINE").size(), 1u);
    const auto texts = Kind(*section, "DG", "TEXT");
    ASSERT_EQ(texts.size(), 2u);
    EXPECT_EQ(texts[0]->Colour, 0);
}

TEST_F(SurveyDrawTest, DxfCopyOfTheGridUsesSquaresScaledToTheSection)
{
    CircleOutline(5);
    MeasTarget.MinX = -5;
    MeasTarget.MinY = -1;
    MeasTarget.MaxX = 5;
    MeasTarget.MaxY = 6;
    SetRow(grid, 1, 0.3, 5.3);
    SetRow(grid, 2, 1.2, 4.6);
    yeogul.SetTag(1);
    DrawDataGridDXF(ctx);
    const auto solids = LayerEntities<CadSolid>(*section, "DG_Y");
    ASSERT_EQ(solids.size(), 1u);
    EXPECT_NEAR(solids[0]->corners[1].x - solids[0]->corners[0].x, 0.268, 1e-12);
    EXPECT_EQ(LayerEntities<CadSolid>(*section, "DG_M").size(), 1u);
    EXPECT_TRUE(LayerHasColour(*section, "DG_Y", kOver));
    EXPECT_TRUE(LayerHasColour(*section, "DG_M", kUnder));
    const auto texts = LayerEntities<CadText>(*section, "DG_M");
    ASSERT_EQ(texts.size(), 1u);
    EXPECT_EQ(texts[0]->text, "2");
    EXPECT_NEAR(texts[0]->height, 0.268, 1e-12);
    EXPECT_NEAR(texts[0]->insert.x, 4.6 * std::sin(1.2) + 0.067, 1e-4);
}

// ---- blast points and point chains --------------------------------------------------------

TEST_F(SurveyDrawTest, BlastRowBeingMarkedGetsASecondRedMarker)
{
    BuildSmallAlignment();
    blast.Cells(1, 1) = "1";
    blast.Cells(2, 1) = "2";
    blast.Cells(1, 2) = "-1";
    blast.Cells(2, 2) = "3";
    blast.SetRow(2);
    DrawBlastPoints(ctx);
    EXPECT_EQ(Kind(*section, "BL", "PT").size(), 2u);
    ASSERT_EQ(OverlayNamed(*section, "BL2").size(), 1u);
    EXPECT_EQ(OverlayNamed(*section, "BL2")[0]->X[0], -1.0);
    // World positions of the section points at station 50 (northward line, offset = x).
    const auto planPts = Kind(*plan, "BL", "PT");
    ASSERT_EQ(planPts.size(), 2u);
    EXPECT_NEAR(planPts[0]->X[0], 1.0, 1e-9);
    EXPECT_NEAR(planPts[0]->Y[0], 50.0, 1e-9);
    EXPECT_EQ(planPts[0]->Colour, SurveyBlue);
    blast.SetRow(1);
    DrawBlastPoints(ctx);
    EXPECT_EQ(OverlayNamed(*section, "BL2").size(), 2u);  // the earlier one stays
}

// Fault: a blasting box holding no number put the points' plan and profile markers at station 0.
TEST_F(SurveyDrawTest, BlastPointsOfABoxWithoutANumberStayOnTheSection)
{
    BuildSmallAlignment();
    blast.Cells(1, 1) = "1";
    blast.Cells(2, 1) = "2";
    blSta.SetText("abc");
    DrawBlastPoints(ctx);
    EXPECT_EQ(Kind(*section, "BL", "PT").size(), 1u);
    EXPECT_TRUE(Kind(*plan, "BL", "PT").empty());
    EXPECT_TRUE(Kind(*profile, "BL", "PT").empty());
}

// Fault: in a shaft, which has no alignment, no blast point was drawn at all.
TEST_F(SurveyDrawTest, ShaftBlastPointsAreDrawnAboutTheShaftCentre)
{
    IsShaft = 1;
    blast.Cells(1, 1) = "1";
    blast.Cells(2, 1) = "2";
    blast.Cells(1, 2) = "-1.5";
    blast.Cells(2, 2) = "0.5";
    blSta.SetText("12");
    DrawBlastPoints(ctx);
    const auto pts = Kind(*section, "BL", "PT");
    ASSERT_EQ(pts.size(), 2u);
    EXPECT_EQ(pts[1]->X[0], -1.5);
    EXPECT_EQ(Kind(*section, "BL", "TEXT").size(), 2u);
    // Plan: centre (N 100, E 200) plus the section point; profile: section x at the height.
    const auto planPts = Kind(*plan, "BL", "PT");
    ASSERT_EQ(planPts.size(), 2u);
    EXPECT_NEAR(planPts[1]->X[0], 198.5, 1e-9);
    EXPECT_NEAR(planPts[1]->Y[0], 100.5, 1e-9);
    const auto profilePts = Kind(*profile, "BL", "PT");
    ASSERT_EQ(profilePts.size(), 2u);
    EXPECT_NEAR(profilePts[1]->X[0], -1.5, 1e-9);
    EXPECT_NEAR(profilePts[1]->Y[0], 12.0, 1e-9);
}

TEST_F(SurveyDrawTest, PointChainIsNumberedFromOne)
{
    std::vector<TTunPnt> pts(3);
    for (int i = 0; i < 3; ++i) {
        pts[i].sect_x = i - 1.0;
        pts[i].sect_y = 4.0;
    }
    DrawPointChain(ctx, pts, kOver, "STD_PTLIST");
    EXPECT_EQ(Kind(*section, "STD_PTLIST", "PT").size(), 3u);
    EXPECT_EQ(Kind(*section, "STD_PTLIST", "LINE").size(), 2u);
    const auto texts = Kind(*section, "STD_PTLIST", "TEXT");
    ASSERT_EQ(texts.size(), 3u);
    EXPECT_EQ(texts[2]->Text, "3");
    EXPECT_LT(texts[0]->X[0], -1.0);  // left of a point on the left
}
