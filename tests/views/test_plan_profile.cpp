// Plan and profile drawing: the alignment's element polylines, ticks and
// labels, the profile, the axis offset line and the intersection-point
// polygons, checked as entities on their layers and by pixel probes of the
// rendered views at computed drawing points.
#include "DrawingTestSupport.h"

#include "Controls.h"
#include "Format.h"
#include "PlanProfileDraw.h"
#include "StringGrid.h"

#include <gtest/gtest.h>

#include <numbers>

namespace {

const QColor kBlue(0, 0, 255), kGreen(0, 128, 0), kRed(255, 0, 0), kBlack(0, 0, 0), kLime(0, 255, 0);

struct Pt {
    double E, N, dir;
};

Pt At(double sta)
{
    Pt p{};
    int idx = -1;
    EXPECT_EQ(Road->CalcStaCoord(sta, p.E, p.N, p.dir, idx), 1) << sta;
    return p;
}

std::vector<std::string> Texts(const TframePaintBox &f, const std::string &layer)
{
    std::vector<std::string> out;
    for (const CadText *t : LayerEntities<CadText>(f, layer))
        out.push_back(t->text);
    return out;
}

std::size_t VertexCount(const TframePaintBox &f, const std::string &layer)
{
    std::size_t n = 0;
    for (const CadPolyline *p : LayerEntities<CadPolyline>(f, layer))
        n += p->vertices.size();
    return n;
}

}  // namespace

// ---- plan ---------------------------------------------------------------------------

TEST_F(DrawingTest, PlanShowsEachElementKindOnItsLayerInItsColour)
{
    BuildSmallAlignment();
    DrawPlanAlignment(ctx);

    EXPECT_EQ(LayerEntities<CadPolyline>(*plan, "_SegLine").size(), 2u);
    EXPECT_EQ(LayerEntities<CadPolyline>(*plan, "_SegTrans").size(), 1u);
    EXPECT_EQ(LayerEntities<CadPolyline>(*plan, "_SegCircle").size(), 1u);
    EXPECT_TRUE(LayerHasColour(*plan, "_SegLine", 16711680));
    EXPECT_TRUE(LayerHasColour(*plan, "_SegCircle", 32768));
    EXPECT_TRUE(LayerHasColour(*plan, "_SegTrans", 255));
    EXPECT_TRUE(LayerHasColour(*plan, "_Seg", 0));

    // Neighbouring element polylines meet at the element ends (to 1 mm).
    std::vector<const CadPolyline *> order;
    for (const CadEntity &e : plan->GetCADImage()->Entities)
        if (const CadPolyline *p = e.As<CadPolyline>())
            order.push_back(p);
    ASSERT_EQ(order.size(), 4u);
    for (std::size_t i = 1; i < order.size(); ++i) {
        EXPECT_NEAR(order[i - 1]->vertices.back().p.x, order[i]->vertices.front().p.x, 1e-3);
        EXPECT_NEAR(order[i - 1]->vertices.back().p.y, order[i]->vertices.front().p.y, 1e-3);
    }

    // Pixel probes in the middle of each element: the view was fitted by the drawing.
    const QImage img = plan.Render();
    struct Probe {
        double sta;
        QColor colour;
    };
    for (const Probe &pr : {Probe{50, kBlue}, Probe{125, kRed}, Probe{200, kGreen}, Probe{300, kBlue}}) {
        const Pt p = At(pr.sta);
        EXPECT_TRUE(Near(img, plan.Px(p.E, p.N), pr.colour)) << "station " << pr.sta;
    }
    // The tick at 100 crosses the alignment: black 3 m to its left.
    const Pt t = At(100);
    EXPECT_TRUE(Near(img, plan.Px(t.E - 3 * std::sin(t.dir), t.N - 3 * std::cos(t.dir)), kBlack));
}

TEST_F(DrawingTest, PlanTicksRunAcrossTheAlignmentWithLabelsOnTheRight)
{
    BuildSmallAlignment();
    DrawPlanAlignment(ctx);
    EXPECT_EQ(Texts(*plan, "_Seg"),
              (std::vector<std::string>{"0.000", "100.000", "150.000", "250.000", "350.000"}));
    const auto ticks = LayerEntities<CadLine>(*plan, "_Seg");
    ASSERT_EQ(ticks.size(), 5u);
    // Station 0 on a line heading north: the right-hand end lies east, at the profile's height.
    EXPECT_NEAR(ticks[0]->a.x, 5.0, 1e-9);
    EXPECT_NEAR(ticks[0]->a.y, 0.0, 1e-9);
    EXPECT_NEAR(ticks[0]->a.z, 10.0, 1e-9);
    EXPECT_NEAR(ticks[0]->b.x, -5.0, 1e-9);
    // The end tick is square to the last line, 10 m long, at z 0.
    const Pt e = At(350);
    EXPECT_NEAR(ticks[4]->a.x, e.E + 5 * std::sin(e.dir), 1e-6);
    EXPECT_NEAR(ticks[4]->a.y, e.N + 5 * std::cos(e.dir), 1e-6);
    EXPECT_EQ(ticks[4]->a.z, 0.0);
    // Labels at the right-hand end, square to the alignment, 5 m high by default.
    const auto labels = LayerEntities<CadText>(*plan, "_Seg");
    EXPECT_NEAR(labels[0]->insert.x, 5.0, 1e-9);
    EXPECT_NEAR(labels[0]->height, 5.0, 1e-12);
    EXPECT_NEAR(labels[0]->rotation, 0.0, 1e-4);
    const double azEnd = SmallAlignment::kTau + 0.5;  // direction of the last line
    EXPECT_NEAR(labels[4]->rotation, (std::numbers::pi / 2 - (azEnd + std::numbers::pi / 2)) * 180 / std::numbers::pi,
                1e-3);
}

TEST_F(DrawingTest, PlanLabelMarksAForwardStationGapOnly)
{
    Road = CreateTRoad();
    ASSERT_TRUE(Road->AddLine(0, 0, 0, 1195.432, 0, 1195.432, -1));
    ASSERT_TRUE(Road->AddLine(1200, 0, 1195.432, 1300, 0, 1295.432, -1));
    ASSERT_TRUE(Road->AddLine(1300.005, 0, 1295.432, 1400, 0, 1395.427, -1));
    DrawPlanAlignment(ctx);
    EXPECT_EQ(Texts(*plan, "_Seg"),
              (std::vector<std::string>{"0.000", "1200.000[1195.432]", "1300.005", "1400.000"}));
}

TEST_F(DrawingTest, PlanWithoutAlignmentOnlyEmptiesItsLayers)
{
    plan->AddLine(255, 0, 0, 0, 0, 1, 1, 0, "_SegLine");
    plan->AddLine(0, 0, 0, 0, 0, 1, 1, 0, "_Seg");
    plan->AddLine(0, 0, 0, 0, 0, 1, 1, 0, "Other");
    DrawPlanAlignment(ctx);
    EXPECT_EQ(LayerCount(*plan, "_SegLine"), 0);
    EXPECT_EQ(LayerCount(*plan, "_Seg"), 0);
    EXPECT_EQ(LayerCount(*plan, "Other"), 1);

    Road = CreateTRoad();  // an alignment with no horizontal element
    plan->AddLine(255, 0, 0, 0, 0, 1, 1, 0, "_SegTrans");
    DrawPlanAlignment(ctx);
    EXPECT_EQ(LayerCount(*plan, "_SegTrans"), 0);
}

// ---- profile ------------------------------------------------------------------------

TEST_F(DrawingTest, ProfileShowsGradesAndTheVerticalCurveWithTicksAndLabels)
{
    BuildSmallAlignment();
    DrawProfileAlignment(ctx);

    // Grade 0-100, the curve, grade 200-350; the last segment is a polyline of its own.
    const auto lines = LayerEntities<CadPolyline>(*profile, "_VLine");
    const auto curves = LayerEntities<CadPolyline>(*profile, "_VCurve");
    ASSERT_EQ(curves.size(), 1u);
    ASSERT_EQ(lines.size(), 3u);
    EXPECT_NEAR(lines[0]->vertices.back().p.x, 100.0, 1e-9);
    EXPECT_NEAR(curves[0]->vertices.front().p.x, 100.0, 1e-9);  // they share the vertex at 100
    EXPECT_NEAR(curves[0]->vertices.back().p.x, 200.0, 1e-9);
    EXPECT_EQ(lines[2]->vertices.size(), 2u);
    EXPECT_NEAR(lines[2]->vertices.back().p.x, 350.0, 1e-9);
    EXPECT_TRUE(LayerHasColour(*profile, "_VLine", 16711680));
    EXPECT_TRUE(LayerHasColour(*profile, "_VCurve", 255));
    // Parabola crest: 12 + 1 - 0.5 = 12.5 m at 150 (closed form).
    bool crest = false;
    for (const CadVertex &v : curves[0]->vertices)
        if (std::fabs(v.p.x - 150) < 1e-9)
            crest = std::fabs(v.p.y - 12.5) < 1e-9;
    EXPECT_TRUE(crest);

    EXPECT_EQ(Texts(*profile, "_VSeg"),
              (std::vector<std::string>{"0.000", "100.000", "150.000", "200.000", "350.000"}));
    const auto labels = LayerEntities<CadText>(*profile, "_VSeg");
    EXPECT_NEAR(labels[0]->rotation, -90.0, 1e-6);
    EXPECT_NEAR(labels[2]->insert.y, 12.5 - 5, 1e-9);  // the middle label hangs from the curve's tick
    const auto ticks = LayerEntities<CadLine>(*profile, "_VSeg");
    ASSERT_EQ(ticks.size(), 5u);
    EXPECT_NEAR(ticks[0]->a.y, 15.0, 1e-9);
    EXPECT_NEAR(ticks[0]->b.y, 5.0, 1e-9);

    // Probes on a zoomed view (10 px per metre) of each kind.
    for (double sta : {50.0, 125.0, 300.0}) {
        const double z = Road->CalcElev(sta);
        profile.SetView(sta, z, 10.0);
        const QImage img = profile.Render();
        EXPECT_TRUE(Near(img, profile.Px(sta, z), sta == 125.0 ? kRed : kBlue)) << sta;
    }
}

TEST_F(DrawingTest, ProfileWithoutVerticalElementsOnlyEmptiesItsLayers)
{
    BuildSmallAlignment(false);
    profile->AddLine(0, 0, 0, 0, 0, 1, 1, 0, "_VSeg");
    DrawProfileAlignment(ctx);
    EXPECT_EQ(LayerCount(*profile, "_VSeg"), 0);
    EXPECT_EQ(profile->EntityCount(), 0);
}

// ---- axis offset line ---------------------------------------------------------------

TEST_F(DrawingTest, OffsetLineFollowsTheTableInPlanAndProfile)
{
    BuildSmallAlignment();
    OffTable.Add(0, 0.5, 0, 0);
    OffTable.Add(100, 0.5, 0, 0);
    OffTable.Add(200, 1.0, 0.5, 0);
    DrawAxisOffsetLine(ctx, 0);

    const auto lines = LayerEntities<CadPolyline>(*plan, "_OffH");
    ASSERT_EQ(lines.size(), 1u);
    EXPECT_TRUE(LayerHasColour(*plan, "_OffH", 65280));
    // 0.5 m right of the northward line at 50; 0.75 m right of the alignment at 150.
    bool at50 = false, at150 = false;
    const Pt p150 = At(150);
    for (const CadVertex &v : lines[0]->vertices) {
        at50 |= std::fabs(v.p.x - 0.5) < 1e-9 && std::fabs(v.p.y - 50) < 1e-9;
        at150 |= std::fabs(v.p.x - (p150.E + 0.75 * std::sin(p150.dir))) < 1e-6 &&
                 std::fabs(v.p.y - (p150.N + 0.75 * std::cos(p150.dir))) < 1e-6;
    }
    EXPECT_TRUE(at50);
    EXPECT_TRUE(at150);
    // Row points: 0, 100 (end of the first pair and start of the second), 200.
    EXPECT_EQ(LayerEntities<CadCircle>(*plan, "_OffH").size(), 4u);
    EXPECT_EQ(OverlayNamed(*plan, "_OffH").size(), 4u);
    EXPECT_EQ(Texts(*plan, "_OffH"), (std::vector<std::string>{"0.500", "0.500", "1.000"}));
    for (const CadCircle *c : LayerEntities<CadCircle>(*plan, "_OffH"))
        EXPECT_NEAR(c->radius, 1.25, 1e-12);

    // Lime 0.5 m beside the blue line, told apart on a view of 40 px per metre.
    DrawPlanAlignment(ctx);
    plan.SetView(0.25, 50, 40.0);
    QImage img = plan.Render();
    EXPECT_TRUE(Near(img, plan.Px(0.5, 50), kLime));
    EXPECT_TRUE(Near(img, plan.Px(0.0, 50), kBlue));

    // Profile: elevation plus the vertical offset, 0.25 m at 150.
    const auto vlines = LayerEntities<CadPolyline>(*profile, "_OffV");
    ASSERT_EQ(vlines.size(), 1u);
    bool v150 = false;
    for (const CadVertex &v : vlines[0]->vertices)
        v150 |= std::fabs(v.p.x - 150) < 1e-9 && std::fabs(v.p.y - (12.5 + 0.25)) < 1e-9;
    EXPECT_TRUE(v150);
    EXPECT_EQ(Texts(*profile, "_OffV"), (std::vector<std::string>{"0.000", "0.000", "0.500"}));
    profile.SetView(150, 12.75, 40.0);
    img = profile.Render();
    EXPECT_TRUE(Near(img, profile.Px(150, 12.75), kLime));
}

TEST_F(DrawingTest, OffsetLineKeepsAPointAtTheOrigin)
{
    // Regression: the first offset point was compared with (0, 0) and dropped
    // when it lay there, as in projects in local coordinates.
    BuildSmallAlignment();
    OffTable.Add(0, 0, 0, 0);
    OffTable.Add(100, 0, 0, 0);
    DrawAxisOffsetLine(ctx, 1);
    const auto lines = LayerEntities<CadPolyline>(*plan, "_OffH");
    ASSERT_EQ(lines.size(), 1u);
    ASSERT_EQ(lines[0]->vertices.size(), 101u);  // 0, 1, ..., 100 at the default GAP of 1 m
    EXPECT_EQ(lines[0]->vertices.front().p.x, 0.0);
    EXPECT_EQ(lines[0]->vertices.front().p.y, 0.0);
}

TEST_F(DrawingTest, OffsetLineNeedsTwoRowsAndModeTwoNeedsAProfile)
{
    BuildSmallAlignment(false);
    plan->AddLine(0, 0, 0, 0, 0, 1, 1, 0, "_OffH");
    profile->AddLine(0, 0, 0, 0, 0, 1, 1, 0, "_OffV");
    OffTable.Add(0, 1, 0, 0);
    OffTable.Add(100, 1, 0, 0);
    DrawAxisOffsetLine(ctx, 2);  // no vertical element: only the profile layer is emptied
    EXPECT_EQ(LayerCount(*plan, "_OffH"), 1);
    EXPECT_EQ(LayerCount(*profile, "_OffV"), 0);

    OffTable.Clear();
    OffTable.Add(0, 1, 0, 0);
    DrawAxisOffsetLine(ctx, 0);  // a single row: emptied, nothing drawn
    EXPECT_EQ(LayerCount(*plan, "_OffH"), 0);
    EXPECT_TRUE(OverlayNamed(*plan, "_OffH").empty());
}

// ---- settings read by the drawings ---------------------------------------------------

TEST_F(DrawingTest, BadDisplaySettingsAreBoundedNotObeyed)
{
    // Regression: a negative GAP never advanced the point list, a tiny one made
    // it unbounded, and decimals outside 0..9 read past the number formats.
    BuildSmallAlignment();
    struct Case {
        const char *gap, *fp;
        std::size_t minVertices, maxVertices;
        const char *label100;
    } cases[] = {
        {"-1", "3", 352, 360, "100.000"},          // as GAP 1
        {"0", "3", 352, 360, "100.000"},
        {"abc", "3", 352, 360, "100.000"},         // not a number: 0, so 1
        {"1e-9", "3", 90000, 100010, "100.000"},   // capped
        {"1", "42", 352, 360, "100.000000000"},    // 9 decimals at most
        {"1", "-3", 352, 360, "100"},              // 0 at least
    };
    for (const Case &c : cases) {
        WriteDisplay("GAP", c.gap);
        WriteDisplay("FP_rod", c.fp);
        DrawPlanAlignment(ctx);
        const std::size_t n = VertexCount(*plan, "_SegLine") + VertexCount(*plan, "_SegCircle") +
                              VertexCount(*plan, "_SegTrans");
        EXPECT_GE(n, c.minVertices) << c.gap << " " << c.fp;
        EXPECT_LE(n, c.maxVertices) << c.gap << " " << c.fp;
        const auto labels = Texts(*plan, "_Seg");
        ASSERT_EQ(labels.size(), 5u);
        EXPECT_EQ(labels[1], c.label100) << c.fp;
    }
}

TEST(DrawSettings, GapAndDecimalsHelpers)
{
    EXPECT_EQ(DrawGap(-5, 100), 1.0);
    EXPECT_EQ(DrawGap(0, 100), 1.0);
    EXPECT_EQ(DrawGap(std::nan(""), 100), 1.0);
    EXPECT_EQ(DrawGap(2.5, 100), 2.5);
    EXPECT_NEAR(DrawGap(1e-9, 1000), 1000 / MaxDrawPoints, 1e-15);
    EXPECT_EQ(ClampDecimals(-1), 0);
    EXPECT_EQ(ClampDecimals(12), 9);
    EXPECT_EQ(NumberFormat(0), "0");
    EXPECT_EQ(NumberFormat(3), "0.000");
    EXPECT_EQ(NumberFormat(99), "0.000000000");
}

TEST_F(DrawingTest, TextHeightAndDecimalsComeFromTheSettingsFile)
{
    BuildSmallAlignment();
    WriteDisplay("TH_rod", "2");
    WriteDisplay("FP_ele", "1");
    WriteDisplay("TH_ele", "3");
    DrawPlanAlignment(ctx);
    DrawProfileAlignment(ctx);
    EXPECT_NEAR(LayerEntities<CadText>(*plan, "_Seg")[0]->height, 2.0, 1e-12);
    EXPECT_EQ(Texts(*plan, "_Seg")[1], "100.000");
    EXPECT_EQ(Texts(*profile, "_VSeg")[2], "150.0");
    EXPECT_NEAR(LayerEntities<CadText>(*profile, "_VSeg")[0]->height, 3.0, 1e-12);
}

// ---- intersection-point polygons ------------------------------------------------------

TEST_F(DrawingTest, IntersectionPointPolygonsComeFromTheGrids)
{
    TStringGrid hip(nullptr, 3, 6), arc(nullptr, 3, 4), vgrid(nullptr, 4, 5);
    const char *rows[][3] = {{"BP", "0", "0"}, {"IP1", "150", "20"}, {"EP", "300", "0"}};
    for (int r = 0; r < 3; ++r)
        for (int c = 0; c < 3; ++c)
            hip.Cells(c, r + 1) = rows[r][c];
    hip.Cells(0, 5) = "X";  // after the empty row 4: never read
    hip.Cells(1, 5) = "1";
    hip.Cells(2, 5) = "1";
    arc.Cells(0, 1) = "A1";
    arc.Cells(1, 1) = "10";
    arc.Cells(2, 1) = "5";
    arc.Cells(0, 2) = "A2";
    arc.Cells(1, 2) = "20";
    arc.Cells(2, 2) = "6";
    const char *vrows[][3] = {{"VBP", "0", "10"}, {"VIP1", "150", "13"}, {"VEP", "350", "9"}};
    for (int r = 0; r < 3; ++r)
        for (int c = 0; c < 3; ++c)
            vgrid.Cells(c, r + 1) = vrows[r][c];
    ctx.HIPGrid = &hip;
    ctx.ArcGrid = &arc;
    ctx.VGrid = &vgrid;

    DrawPlanIPs(ctx);
    const auto ip = LayerEntities<CadPolyline>(*plan, "_IP");
    ASSERT_EQ(ip.size(), 1u);
    ASSERT_EQ(ip[0]->vertices.size(), 3u);
    EXPECT_EQ(ip[0]->vertices[1].p.x, 20.0);  // (E, N)
    EXPECT_EQ(ip[0]->vertices[1].p.y, 150.0);
    EXPECT_EQ(Texts(*plan, "_IP"), (std::vector<std::string>{"BP", "IP1", "EP"}));
    EXPECT_TRUE(LayerHasColour(*plan, "_IP", 15780518));
    EXPECT_EQ(LayerEntities<CadPolyline>(*plan, "_IPARC").size(), 1u);
    EXPECT_EQ(Texts(*plan, "_IPARC"), (std::vector<std::string>{"A1", "A2"}));

    DrawProfileIPs(ctx);
    const auto vip = LayerEntities<CadPolyline>(*profile, "_VIP");
    ASSERT_EQ(vip.size(), 1u);
    EXPECT_EQ(vip[0]->vertices[1].p.x, 150.0);
    EXPECT_EQ(vip[0]->vertices[1].p.y, 13.0);
    EXPECT_EQ(Texts(*profile, "_VIP"), (std::vector<std::string>{"VBP", "VIP1", "VEP"}));

    // Fewer than two complete rows: nothing cleared, nothing drawn.
    hip.Cells(1, 2) = " ";
    DrawPlanIPs(ctx);
    EXPECT_EQ(LayerEntities<CadPolyline>(*plan, "_IP").size(), 1u);
    EXPECT_EQ(LayerEntities<CadPolyline>(*plan, "_IPARC").size(), 1u);
}

// ---- DMSToText -------------------------------------------------------------------------

TEST(DMSToText, SplitsPackedDegreesMinutesSeconds)
{
    struct Case {
        double value;
        const char *text;
    } cases[] = {
        {0, "0°00'00\""},
        {45, "45°00'00\""},
        {12.345678, "12°34'56.78\""},
        {12.3456, "12°34'56\""},
        {12.3405, "12°34'05\""},
        {12.3, "12°30'00\""},
        {12.345, "12°34'50\""},
        {-12.345678, "-12°34'56.78\""},
        {0.00000001, "0°00'00\""},
        // Regression: small values were split from exponent text ("1E-5").
        {0.00001, "0°00'00.1\""},
        {0.000012, "0°00'00.12\""},
        {1e-6, "0°00'00.01\""},
    };
    for (const Case &c : cases)
        EXPECT_EQ(DMSToText(c.value), c.text) << c.value;
}

namespace {

// An element that can give no point: the tick pass retries and gives up.
class RefusingLine : public THLine {
public:
    RefusingLine(double s1, double e1, double n1, double s2, double e2, double n2) : THLine(s1, e1, n1, s2, e2, n2) {}
    bool CalcStaCoord(double, double &, double &, double &) override { return false; }
};

}  // namespace

TEST_F(DrawingTest, PlanStopsWithAStatusTextWhenAnElementGivesNoPoint)
{
    TStatusBar status;
    for (int i = 0; i < 4; ++i)
        status.AddPanel(100);
    status.Panels(3).SetText("old");
    ctx.StatusBar = &status;
    Road = CreateTRoad();
    ASSERT_TRUE(Road->AddLine(0, 0, 0, 100, 0, 100, -1));
    Road->Segs.push_back(new RefusingLine(100, 0, 100, 200, 0, 200));
    Road->N = static_cast<int>(Road->Segs.size());
    plan.SetView(1000, 1000, 0.5);
    DrawPlanAlignment(ctx);
    // 101 retries of 0.00001 from the element's start, then the message; the
    // first element's tick stays and the view is not fitted.
    EXPECT_EQ(status.Panels(3).Text(), "[100.001] 선형 계산 이상!");
    EXPECT_EQ(Texts(*plan, "_Seg"), (std::vector<std::string>{"0.000"}));
    EXPECT_EQ(plan->sgPaintBox->View().Scale(), 0.5);
}
