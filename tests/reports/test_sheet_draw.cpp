// The sheet drawers on a bare frame with a known placement (sheet centre (200, 150), data centre
// (0, 0), 10 mm a metre): the station-difference chart's scales and numbering, the shield arrows,
// the measured profile split where it crosses the outline, the centre cross, label sizes, the
// section layers and their visibility.
#include "Model.h"
#include "SheetDraw.h"
#include "area_fixture.h"
#include "fmFrameBox.h"
#include "model_fixture.h"

#include <gtest/gtest.h>

#include <cmath>

namespace {

class SheetDraw : public ::testing::Test {
protected:
    void SetUp() override
    {
        for (const CadEntity &e : frame.GetCADImage()->Entities)
            frame.DeleteLayerEntities(e.layer);
        c.Frame = &frame;
        c.Place = {200, 150, 0, 0, 10, 10, 1};
        c.DesignHeight = 10;
        CircleHalves(5.0, 0.0, left, right);
        c.Left = &left;
        c.Right = &right;
    }
    std::vector<const CadEntity *> On(const std::string &layer) const
    {
        std::vector<const CadEntity *> out;
        for (const CadEntity &e : frame.GetCADImage()->Entities)
            if (e.layer == layer)
                out.push_back(&e);
        return out;
    }
    template <class T> std::vector<const T *> All(const std::string &layer) const
    {
        std::vector<const T *> out;
        for (const CadEntity *e : On(layer))
            if (const T *t = e->As<T>())
                out.push_back(t);
        return out;
    }
    TTunPnt At(double x, double y) const { return ReducedAt(left, right, x, y); }

    TframePaintBox frame;
    TSheetContext c;
    TSegList left, right;
};

TEST_F(SheetDraw, StationDifferenceChartScaleAndNumberingPerPage)
{
    // Largest difference -> mm a metre: at most 1 gives 5, above it 10 / largest.
    const struct {
        double largest, ky;
    } cases[] = {{0.4, 5.0}, {2.0, 5.0}, {4.0, 2.5}};
    for (const auto &k : cases) {
        SCOPED_TRACE(k.largest);
        std::vector<TTunPnt> pts(2);
        pts[0].pie_dist = 10, pts[0].diff_sta = -k.largest;
        pts[1].pie_dist = 15, pts[1].diff_sta = 0.2;
        // Chart box 100 wide over 20 m of outline: 5 mm a metre along it, centred at (150, 250).
        DrawSheetStaDiff(c, 0, pts, 20.0, 100, 260, 200, 240);
        const auto texts = All<CadText>("STADIFF");
        ASSERT_EQ(texts.size(), 2u);
        EXPECT_NEAR(texts[0]->insert.x, 150, 1e-9);
        EXPECT_NEAR(texts[0]->insert.y, 250 - k.largest * k.ky, 1e-9);
        EXPECT_NEAR(texts[1]->insert.x, 175, 1e-9);
        EXPECT_NEAR(texts[1]->insert.y, 250 + 0.2 * k.ky, 1e-9);
        EXPECT_EQ(All<CadLine>("STADIFFDATA").size(), 1u) << "one line between the two points";
    }
    // Page 2 of two rows a page: the third point alone, numbered 1, no connecting line; the
    // scale still from every point.
    c.RowsPerPage = 2;
    std::vector<TTunPnt> pts(3);
    pts[0].diff_sta = 4.0;
    pts[2].pie_dist = 10, pts[2].diff_sta = 1.0;
    DrawSheetStaDiff(c, 2, pts, 20.0, 100, 260, 200, 240);
    const auto texts = All<CadText>("STADIFF");
    ASSERT_EQ(texts.size(), 1u);
    EXPECT_EQ(texts[0]->text, "1");
    EXPECT_NEAR(texts[0]->insert.y, 252.5, 1e-9);
    EXPECT_TRUE(All<CadLine>("STADIFFDATA").empty());
    EXPECT_EQ(All<CadPolyline>("STADIFFDATA").size(), 1u) << "its disc";
}

TEST_F(SheetDraw, ShieldArrowsPointTheDeviationsWayAtFiftyOverTheScale)
{
    const struct {
        double scale, dx, dy;
        double hx, vy;  // expected tip offsets from the design centre on the sheet
        const char *tx, *ty;
    } cases[] = {
        {10, 0.0, -0.02, 5, -5, "0.000", "-0.020"},
        {5, -0.013, 0.004, -10, 10, "-0.013", "0.004"},
    };
    for (const auto &k : cases) {
        SCOPED_TRACE(k.scale);
        c.Place.ScaleX = c.Place.ScaleY = k.scale;
        DrawSheetTBM(c, 0.5, 1.0, 0.5 + k.dx, 1.0 + k.dy);
        const double Dx = 200 + 0.5 * k.scale, Dy = 150 + 1.0 * k.scale;
        const auto h = All<CadPolyline>("TBM_C"), v = All<CadPolyline>("TBM_M");
        ASSERT_EQ(h.size(), 1u);
        ASSERT_EQ(v.size(), 1u);
        EXPECT_NEAR(h[0]->vertices[0].p.x, Dx, 1e-9);
        EXPECT_NEAR(h[0]->vertices[1].p.x, Dx + k.hx, 1e-9);
        EXPECT_NEAR(h[0]->vertices[1].p.y, Dy, 1e-9);
        EXPECT_NEAR(v[0]->vertices[1].p.x, Dx, 1e-9);
        EXPECT_NEAR(v[0]->vertices[1].p.y, Dy + k.vy, 1e-9);
        EXPECT_EQ(All<CadText>("TBM_C")[0]->text, k.tx);
        EXPECT_EQ(All<CadText>("TBM_M")[0]->text, k.ty);
    }
}

TEST_F(SheetDraw, MeasuredProfileIsSplitWhereItCrossesTheOutline)
{
    c.Colours.Yeogul = 1, c.Colours.Migul = 2;
    // Over, under, over across the circle of radius 5: four pieces, each end of a crossing on the
    // outline (50 mm from the placed centre).
    const std::vector<TTunPnt> pts = {At(-5.3 * std::sin(0.3), 5.3 * std::cos(0.3)), At(0, 4.7),
                                      At(5.3 * std::sin(0.3), 5.3 * std::cos(0.3))};
    DrawSheetPoints(c, 0, pts);
    const auto over = All<CadLine>("DGPTLISTTEXTY"), under = All<CadLine>("DGPTLISTTEXTM");
    ASSERT_EQ(over.size(), 2u);
    ASSERT_EQ(under.size(), 2u);
    EXPECT_NEAR(std::hypot(over[0]->b.x - 200, over[0]->b.y - 150), 50, 1e-6);
    EXPECT_NEAR(std::hypot(over[1]->a.x - 200, over[1]->a.y - 150), 50, 1e-6);
    // A point on the outline then an under-break: one under-break piece; then an over-break: one
    // over-break piece.
    DrawSheetPoints(c, 0, {At(0, 5), At(0.5, 4.7)});
    EXPECT_EQ(All<CadLine>("DGPTLISTTEXTM").size(), 1u);
    EXPECT_TRUE(All<CadLine>("DGPTLISTTEXTY").empty());
    DrawSheetPoints(c, 0, {At(0, 5), At(0.5, 5.3)});
    EXPECT_EQ(All<CadLine>("DGPTLISTTEXTY").size(), 1u);
    EXPECT_TRUE(All<CadLine>("DGPTLISTTEXTM").empty());
    // A point on its own foot gets its label direction from the outline 0.1 inside: the text
    // runs from the point towards that foot (straight down) and stands beyond the point.
    DrawSheetPoints(c, 0, {At(0, 5)});
    const auto labels = All<CadText>("DGPTLISTTEXTY");
    ASSERT_EQ(labels.size(), 1u);
    EXPECT_EQ(labels[0]->text, "0.0000");
    EXPECT_NEAR(std::fmod(labels[0]->rotation + 360.0, 360.0), 270.0, 1e-4);
    EXPECT_GT(CadTextAnchor(*labels[0]).y, 200.0);
}

TEST_F(SheetDraw, LabelSizeFollowsTheRateAndTheCrossNeedsARealBox)
{
    const TTunPnt p = At(1, 5.5);
    DrawSheetPoints(c, 0, {p});
    const double height = All<CadText>("DGPTLISTTEXTY")[0]->height;
    const auto disc = All<CadPolyline>("DGPTLISTY")[0]->startWidth;
    EXPECT_NEAR(height, 0.0325 * 10 * 10, 1e-9);
    c.LabelRate = 2.0;
    DrawSheetPoints(c, 0, {p});
    EXPECT_NEAR(All<CadText>("DGPTLISTTEXTY")[0]->height, 2 * height, 1e-9);
    EXPECT_EQ(All<CadPolyline>("DGPTLISTY")[0]->startWidth, disc);

    DrawSheetCenterLine(c, -0.025, 0, 0.025, 0.5);  // margins 0.005 and 0.05: too small
    EXPECT_TRUE(On("_CL").empty());
    DrawSheetCenterLine(c, -5, -5, 5, 5);
    std::vector<std::string> texts;
    for (const CadText *t : All<CadText>("_CL"))
        texts.push_back(t->text);
    EXPECT_EQ(texts, (std::vector<std::string>{"90°", "90°", "0°"}));
    EXPECT_EQ(All<CadArc>("_CL").size(), 2u);
    c.Shaft = true;
    DrawSheetCenterLine(c, -5, -5, 5, 5);
    EXPECT_EQ(All<CadText>("_CL").size(), 1u) << "no 90° marks in a shaft";
}

TEST_F(SheetDraw, EveryLayerOfTheSectionDrawnLengthsOfThePrintedOneVisibilityByTheBoxes)
{
    AddCircleSection("혼합", 0, 5.5);
    AddCircleSection("혼합", 2, 4.5);
    double l = -1, r = -1;
    DrawSheetSection(c, "혼합", 2, l, r);
    EXPECT_FALSE(On("T-E").empty());
    EXPECT_FALSE(On("T-L").empty());
    EXPECT_TRUE(On("T-S").empty());
    EXPECT_NEAR(l, M_PI * 4.5, 1e-9);
    EXPECT_NEAR(r, M_PI * 4.5, 1e-9);
    double l2 = -1, r2 = -1;
    DrawSheetSection(c, "없는단면", 0, l2, r2);
    EXPECT_EQ(l2, -1);

    ShowSheetSectionLayers(frame, false, true, true, true, true);
    const CadDocument &doc = *frame.GetCADImage();
    EXPECT_FALSE(doc.FindLayer("T-E")->visible);
    EXPECT_TRUE(doc.FindLayer("T-L")->visible);
    frame.AddLine(0, 0, 0, 0, 0, 1, 1, 0, "_LIA");
    ShowSheetSectionLayers(frame, true, true, true, true, false);
    EXPECT_FALSE(doc.FindLayer("_LIA")->visible) << "display lines off whatever the layer boxes";
}

} // namespace
