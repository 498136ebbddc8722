// The fit of a view whose marks are drawn at a fixed size in pixels beside their points: the
// scale and centre worked out for boxes of pixels, and the section view fitted with the labels
// of its measured points, after an open and as points are registered.
#include "DrawingTestSupport.h"

#include "Controls.h"
#include "DesignSection.h"
#include "Format.h"
#include "MarkFit.h"
#include "MeasGridDraw.h"
#include "StringGrid.h"

#include <gtest/gtest.h>

namespace {

// Pixel boxes of the marks at the fit, against the room the margins leave.
struct TRoom {
    double left, right, top, bottom;
};
TRoom Taken(const std::vector<TFitMark> &marks, const TMarkFit &fit, double w, double h)
{
    TRoom r{1e300, -1e300, 1e300, -1e300};
    for (const TFitMark &m : marks) {
        const double px = w / 2 + (m.u - fit.u) * fit.scale, py = h / 2 - (m.v - fit.v) * fit.scale;
        r.left = std::min(r.left, px + m.left);
        r.right = std::max(r.right, px + m.right);
        r.top = std::min(r.top, py + m.top);
        r.bottom = std::max(r.bottom, py + m.bottom);
    }
    return r;
}

}  // namespace

// Cases worked by hand: the drawing's corners are marks with empty boxes; a label hanging 20
// pixels below a point of the floor (v 0) of a drawing 10 x 10 in a view of 100 x 100 needs
// 10 s + 20 <= 100 pixels of height, so s = 8, and the view's middle sits at v = 3.75.
TEST(MarkFit, ScaleAndCentreLeaveEqualRoomOnOppositeSides)
{
    const std::vector<TFitMark> corners = {{0, 0, 0, 0, 0, 0}, {10, 10, 0, 0, 0, 0}};
    const auto with = [&](std::vector<TFitMark> extra) {
        extra.insert(extra.end(), corners.begin(), corners.end());
        return extra;
    };
    struct Case {
        const char *what;
        std::vector<TFitMark> marks;
        double w, h, mx, my, maxScale;
        double scale, u, v;
    } cases[] = {
        {"the drawing alone", corners, 100, 100, 0, 0, 10, 10, 5, 5},
        {"a label below the floor", with({{5, 0, -15, 0, 15, 20}}), 100, 100, 0, 0, 10, 8, 5, 3.75},
        {"a label out past the left wall", with({{0, 5, -40, -6, 0, 6}}), 100, 100, 0, 0, 10, 6, 5 - 20.0 / 6, 5},
        {"labels on both sides and margins", with({{0, 5, -10, -3, 0, 3}, {10, 5, 0, -3, 30, 3}}), 120, 100, 10, 5,
         10, 6, 6.6666666666666667, 5},
        {"a label that fits where the drawing's fit leaves room", with({{5, 0, -10, 0, 10, 20}}), 100, 200, 0, 0, 10,
         10, 5, 4},
        {"the largest scale caps it", with({{5, 0, -10, 0, 10, 20}}), 100, 200, 0, 0, 4, 4, 5, 2.5},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.what);
        const TMarkFit fit = FitMarks(c.marks, c.w, c.h, c.mx, c.my, c.maxScale);
        ASSERT_TRUE(fit.ok);
        EXPECT_NEAR(fit.scale, c.scale, 1e-9 * c.scale);
        EXPECT_NEAR(fit.u, c.u, 1e-9);
        EXPECT_NEAR(fit.v, c.v, 1e-9);
        // Whatever binds, every box lies within the margins, with as much room left on one side
        // as on the other (to a thousandth of a pixel).
        const TRoom r = Taken(c.marks, fit, c.w, c.h);
        EXPECT_GE(r.left, c.mx - 1e-6);
        EXPECT_LE(r.right, c.w - c.mx + 1e-6);
        EXPECT_GE(r.top, c.my - 1e-6);
        EXPECT_LE(r.bottom, c.h - c.my + 1e-6);
        EXPECT_NEAR(r.left, c.w - r.right, 1e-3);
        EXPECT_NEAR(r.top, c.h - r.bottom, 1e-3);
    }
}

TEST(MarkFit, MarksWiderThanTheRoomOrNothingToFitGiveNoFit)
{
    const std::vector<TFitMark> wide = {{0, 0, -60, 0, 60, 5}, {1, 1, 0, 0, 0, 0}};
    EXPECT_FALSE(FitMarks(wide, 100, 100, 0, 0, 10).ok);
    EXPECT_FALSE(FitMarks({}, 100, 100, 0, 0, 10).ok);
    EXPECT_FALSE(FitMarks(wide, 100, 100, 60, 0, 10).ok);  // margins leave no room
    EXPECT_FALSE(FitMarks({{0, 0, 0, 0, 0, 0}}, 100, 100, 0, 0, 0).ok);
}

// ---- the section view with its measured points -----------------------------------------

namespace {

const TColor kOver = RGBColor(0, 0, 255), kUnder = RGBColor(255, 0, 0);

// A box section 10 wide and 8 high with a flat floor at y 0, and points measured out past each
// side of it: over-break 0.1040 under the floor, like the floor rows of a blasted round.
struct TPointRow {
    double x, y, footX, footY;
};
const TPointRow kRows[] = {
    {-3.0, -0.104, -3.0, 0.0}, {2.0, -0.104, 2.0, 0.0}, {5.15, 2.0, 5.0, 2.0},
    {1.0, 8.12, 1.0, 8.0},     {-5.2, 4.0, -5.0, 4.0},
};

class SectionFit : public DrawingTest {
protected:
    void SetUp() override
    {
        DrawingTest::SetUp();
        BuildSmallAlignment();
        ctx.btnYeogul = &yeogul;
        ctx.btnMigul = &migul;
        ctx.DataGrid = &grid;
        yeogul.SetColor(kOver);
        migul.SetColor(kUnder);
        InstallSectionViewHooks(section.frame, {});
        const double box[][4] = {{-5, 0, 5, 0}, {5, 0, 5, 8}, {5, 8, -5, 8}, {-5, 8, -5, 0}};
        for (const auto &l : box)
            section->AddLine(0, 0, l[0], l[1], 0, l[2], l[3], 0, "T-E");
    }
    void TearDown() override
    {
        InstallSectionViewHooks(nullptr, {});
        DrawingTest::TearDown();
    }
    void SetRow(int row, const TPointRow &p)
    {
        grid.Cells(0, row) = std::to_string(row);
        grid.Cells(1, row) = FormatC("%.4f", std::hypot(p.x - p.footX, p.y - p.footY));
        grid.Cells(3, row) = FormatC("%.4f", p.x);
        grid.Cells(4, row) = "100";
        grid.Cells(13, row) = "50";
        grid.Cells(19, row) = "0";
        grid.Cells(21, row) = FormatC("%.4f", p.footX);
        grid.Cells(22, row) = FormatC("%.4f", p.footY);
        grid.Cells(25, row) = FormatC("%.4f", p.y);
    }
    // Pixels painted outside the view: the view rendered again into a picture `pad` pixels
    // larger on each side, around the same centre at the same scale.
    int PaintedOutside(int *inside = nullptr) const
    {
        const int pad = 150;
        const QSize view = section->sgPaintBox->size();
        const QImage img = section->sgPaintBox->RenderImage(view + QSize(2 * pad, 2 * pad));
        int out = 0, in = 0;
        const QColor white(Qt::white);
        for (int y = 0; y < img.height(); ++y)
            for (int x = 0; x < img.width(); ++x) {
                if (QColor(img.pixel(x, y)) == white)
                    continue;
                const bool within = x >= pad && x < pad + view.width() && y >= pad && y < pad + view.height();
                (within ? in : out)++;
            }
        if (inside)
            *inside = in;
        return out;
    }
    // Labels, as the frame places them in the view, against the view's rectangle.
    int LabelsOutside() const
    {
        const QRect all(QPoint(0, 0), section->sgPaintBox->size());
        int n = 0;
        for (const auto &e : section->Overlay)
            if (e->Kind == "TEXT" || e->Kind == "TEXT_LINE_END")
                n += !all.contains(section->MarkBounds(*e));
        return n;
    }
    TPanel yeogul, migul;
    TStringGrid grid{nullptr, 30, 8};
};

}  // namespace

// The floor labels (".040" was left of 0.1040) were cut by the bottom edge: the fit took in the
// drawing only. Now the labels on every side lie inside the fitted view, whether the height or
// the width binds, with break amounts or row numbers.
TEST_F(SectionFit, LabelsOfPointsOnEverySideLieInsideTheFittedView)
{
    struct Case {
        const char *what;
        int w, h;
        bool rowNumbers;
    } cases[] = {
        {"a wide view, break amounts", 800, 300, false},
        {"a tall view, break amounts", 260, 600, false},
        {"a wide view, row numbers", 800, 300, true},
        {"a tall view, row numbers", 260, 600, true},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.what);
        section.panel->resize(c.w, c.h);
        QApplication::processEvents();
        ASSERT_EQ(section->sgPaintBox->size(), QSize(c.w, c.h));
        yeogul.SetTag(c.rowNumbers ? 1 : 0);
        for (int r = 0; r < 5; ++r)
            SetRow(r + 1, kRows[r]);
        DrawDataGrid(ctx);
        section->ZoomExtents();
        int inside = 0;
        EXPECT_EQ(PaintedOutside(&inside), 0);
        EXPECT_GT(inside, 0);
        EXPECT_EQ(LabelsOutside(), 0);
        // The drawing still fills the view but for the labels' room: more than half of it.
        const double scale = section->sgPaintBox->View().Scale();
        EXPECT_GT(std::max(10 * scale / c.w, 8 * scale / c.h), 0.5);
    }
}

// On the manual measuring page the section is fitted when the station is set, before any point
// is registered: each point registered keeps its label inside the view. A view the user has
// zoomed stays as the user left it; a view with no labels out past the drawing keeps the
// drawing's own fit.
TEST_F(SectionFit, PointsRegisteredAfterTheFitKeepTheirLabelsInsideUnlessTheUserZoomed)
{
    section.panel->resize(800, 300);
    QApplication::processEvents();
    section->ZoomExtents();
    const CadViewTransform drawingFit = section->sgPaintBox->View();
    SetRow(1, {0.0, 4.0, 0.0, 3.9});  // a point well inside: nothing to make room for
    DrawDataGrid(ctx);
    EXPECT_EQ(section->sgPaintBox->View().Scale(), drawingFit.Scale());
    EXPECT_EQ(section->sgPaintBox->View().Centre().v, drawingFit.Centre().v);

    for (int r = 0; r < 2; ++r)
        SetRow(r + 2, kRows[r]);  // floor points
    DrawDataGrid(ctx);
    EXPECT_TRUE(section->ShowsFit());
    EXPECT_LT(section->sgPaintBox->View().Scale(), drawingFit.Scale());
    EXPECT_EQ(PaintedOutside(), 0);

    section->sgPaintBox->ZoomRelative(1.5);
    const CadViewTransform zoomed = section->sgPaintBox->View();
    SetRow(4, kRows[3]);
    DrawDataGrid(ctx);
    EXPECT_FALSE(section->ShowsFit());
    EXPECT_EQ(section->sgPaintBox->View().Scale(), zoomed.Scale());
    EXPECT_EQ(section->sgPaintBox->View().Centre().u, zoomed.Centre().u);
    EXPECT_EQ(section->sgPaintBox->View().Centre().v, zoomed.Centre().v);
}

// Only the section view takes its marks into its fit: a mark far off in the plan (an instrument
// station typed as 0, 0 beside a national-grid alignment) leaves the plan fitted to the drawing.
TEST_F(SectionFit, OtherViewsFitTheirDrawingAlone)
{
    plan->AddLine(0, 0, 200000, 500000, 0, 200300, 500400, 0, "A");
    plan->AddOverlayPoint(5, 0, 0, 0, 10, "IPPT", "IPPT");
    plan->ZoomExtents();
    EXPECT_GT(plan->sgPaintBox->View().Scale(), 1.0);
    EXPECT_FALSE(plan->FitTakesMarks);
    EXPECT_TRUE(section->FitTakesMarks);
}
