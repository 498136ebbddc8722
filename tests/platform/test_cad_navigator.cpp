// The navigator widget: offscreen renders probed pixel by pixel, true-size
// pages, the paint hook, mouse forwarding and the zoom gestures.
#include "CadNavigator.h"

#include <QApplication>
#include <QMouseEvent>
#include <QPainter>
#include <QPrinter>
#include <QResizeEvent>
#include <QWheelEvent>

#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>
#include <filesystem>

namespace {

CadEntity On(const std::string &layer, auto data, CadColor colour = CadColor::ByLayer(), int lineWeight = -1)
{
    CadEntity e;
    e.layer = layer;
    e.colour = colour;
    e.lineWeight = lineWeight;
    e.data = data;
    return e;
}

// True when a pixel of `colour` lies within `r` pixels of (x, y).
bool Near(const QImage &img, QPointF p, QColor colour, int r = 1)
{
    int x0 = static_cast<int>(std::floor(p.x())), y0 = static_cast<int>(std::floor(p.y()));
    for (int y = y0 - r; y <= y0 + r; ++y)
        for (int x = x0 - r; x <= x0 + r; ++x)
            if (img.valid(x, y) && QColor(img.pixel(x, y)) == colour)
                return true;
    return false;
}

// Red line on "A" along y = 0 from x 0 to 100; a blue line on the hidden
// layer "B" across it at x = 50; a white (ACI 7) circle on "0".
std::unique_ptr<CadDocument> Sample()
{
    auto doc = std::make_unique<CadDocument>(CadDocument::MakeEmpty());
    doc->AddLayer("A", CadColor::FromIndex(1));
    doc->AddLayer("B", CadColor::FromIndex(5)).visible = false;
    doc->Entities.push_back(On("A", CadLine{{0, 0, 0}, {100, 0, 0}}));
    doc->Entities.push_back(On("B", CadLine{{50, -40, 0}, {50, 40, 0}}));
    doc->Entities.push_back(On("0", CadCircle{{80, 20, 0}, 10}, CadColor::FromIndex(7)));
    return doc;
}

// A left-button drag from a to b: press, one move, release.
void LeftDrag(CadNavigator &nav, QPointF a, QPointF b)
{
    QMouseEvent press(QEvent::MouseButtonPress, a, nav.mapToGlobal(a), Qt::LeftButton, Qt::LeftButton,
                      Qt::NoModifier);
    QApplication::sendEvent(&nav, &press);
    QMouseEvent move(QEvent::MouseMove, b, nav.mapToGlobal(b), Qt::NoButton, Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(&nav, &move);
    QMouseEvent rel(QEvent::MouseButtonRelease, b, nav.mapToGlobal(b), Qt::LeftButton, Qt::NoButton, Qt::NoModifier);
    QApplication::sendEvent(&nav, &rel);
}

}  // namespace

TEST(CadNavigator, RenderShowsDrawnLinesAndHidesHiddenLayers)
{
    CadNavigator nav;
    nav.resize(400, 200);
    nav.SetDocument(Sample());
    QImage img = nav.RenderImage();
    ASSERT_EQ(img.size(), QSize(400, 200));
    EXPECT_TRUE(Near(img, nav.DrawingToPixel(25, 0), Qt::red));
    EXPECT_TRUE(Near(img, nav.DrawingToPixel(75, 0), Qt::red));
    // The hidden line is not painted anywhere along it.
    for (double y : {-30.0, -10.0, 10.0, 30.0})
        EXPECT_FALSE(Near(img, nav.DrawingToPixel(50, y), Qt::blue)) << y;
    // ACI 7 is black on the white background; the circle passes (90, 20).
    EXPECT_TRUE(Near(img, nav.DrawingToPixel(90, 20), Qt::black));
    EXPECT_EQ(QColor(img.pixel(5, 5)), QColor(Qt::white));

    nav.Document()->FindLayer("B")->visible = true;
    img = nav.RenderImage();
    EXPECT_TRUE(Near(img, nav.DrawingToPixel(50, 30), Qt::blue));
}

TEST(CadNavigator, ArcsBulgesSolidsAndInsertsArePaintedWhereTheyAre)
{
    auto doc = std::make_unique<CadDocument>(CadDocument::MakeEmpty());
    doc->AddLayer("G", CadColor::FromRgb(0, 160, 0));
    // Arc from 0 to 90 degrees around (0,0), radius 10: its middle at 45 degrees.
    doc->Entities.push_back(On("G", CadArc{{0, 0, 0}, 10, 0, 90}));
    // Half circle bulge from (20,0) to (24,0): its lowest point is (22,-2).
    CadPolyline pl;
    pl.lightweight = true;
    pl.vertices = {{{20, 0, 0}, 1.0}, {{24, 0, 0}, 0.0}};
    doc->Entities.push_back(On("G", pl));
    CadSolid s;
    s.corners = {CadVec3{30, 0, 0}, CadVec3{40, 0, 0}, CadVec3{30, 10, 0}, CadVec3{40, 10, 0}};
    doc->Entities.push_back(On("0", s, CadColor::FromRgb(255, 0, 255)));
    CadBlock blk;
    blk.name = "DOT";
    blk.entities.push_back(On("0", CadLine{{0, 0, 0}, {4, 0, 0}}));
    doc->Blocks.push_back(blk);
    CadInsert ins;
    ins.block = "DOT";
    ins.position = {10, 20, 0};
    ins.rotation = 90;  // the block's line turns to run up from (10,20) to (10,24)
    doc->Entities.push_back(On("G", ins));

    CadNavigator nav;
    nav.resize(500, 300);
    nav.SetDocument(std::move(doc));
    QImage img = nav.RenderImage();
    QColor green(0, 160, 0);
    const double r45 = 10 / std::sqrt(2.0);
    EXPECT_TRUE(Near(img, nav.DrawingToPixel(r45, r45), green));
    EXPECT_FALSE(Near(img, nav.DrawingToPixel(-r45, -r45), green, 3));  // the other side is empty
    EXPECT_TRUE(Near(img, nav.DrawingToPixel(22, -2), green));
    EXPECT_FALSE(Near(img, nav.DrawingToPixel(22, 2), green, 2));  // the bulge sags, it does not rise
    EXPECT_TRUE(Near(img, nav.DrawingToPixel(35, 5), QColor(255, 0, 255), 0));  // filled
    // Block entities on layer "0" take the insert's layer colour.
    EXPECT_TRUE(Near(img, nav.DrawingToPixel(10, 22), green));
    EXPECT_FALSE(Near(img, nav.DrawingToPixel(12, 20), green, 1));
}

// dxf_insert_cycle_expands_k_pow_17: painting a block that inserts itself four times used to visit
// 4^17 placements, and a nest of ten levels of ten inserts visits 10^10; painting now skips a block
// it is already inside and stops after a bounded number of visits, drawing what it reached.
TEST(CadNavigator, InsertsThatMultiplyWithoutEndArePaintedInBoundedWork)
{
    auto doc = std::make_unique<CadDocument>(CadDocument::MakeEmpty());
    doc->AddLayer("G", CadColor::FromRgb(0, 160, 0));
    CadBlock loop;
    loop.name = "LOOP";
    loop.entities.push_back(On("0", CadLine{{0, 0, 0}, {40, 0, 0}}));
    CadInsert self;
    self.block = "LOOP";
    self.position = {0, 5, 0};
    for (int k = 0; k < 4; ++k)
        loop.entities.push_back(On("0", self));
    doc->Blocks.push_back(loop);
    for (int i = 0; i < 10; ++i) {
        CadBlock b;
        b.name = "W" + std::to_string(i);
        for (int k = 0; k < 10; ++k) {
            CadInsert next;
            next.block = i + 1 < 10 ? "W" + std::to_string(i + 1) : "LEAF";
            b.entities.push_back(On("0", next));
        }
        doc->Blocks.push_back(b);
    }
    CadBlock leaf;
    leaf.name = "LEAF";
    leaf.entities.push_back(On("0", CadPoint{{60, 10, 0}}));
    doc->Blocks.push_back(leaf);
    CadInsert top;
    top.block = "LOOP";
    doc->Entities.push_back(On("G", top));
    top.block = "W0";
    doc->Entities.push_back(On("G", top));

    CadNavigator nav;
    nav.resize(400, 200);
    nav.SetDocument(std::move(doc));
    QImage img = nav.RenderImage();
    QColor green(0, 160, 0);
    EXPECT_TRUE(Near(img, nav.DrawingToPixel(20, 0), green));      // the block's own line
    EXPECT_FALSE(Near(img, nav.DrawingToPixel(20, 5), green, 1));  // its inserts of itself add nothing
    EXPECT_TRUE(Near(img, nav.DrawingToPixel(60, 10), green));     // the nest's leaves, as far as reached
}

TEST(CadNavigator, PaintHookDrawsOverTheDrawingWithTheViewTransform)
{
    CadNavigator nav;
    nav.resize(300, 200);
    nav.SetDocument(Sample());
    double seenScale = 0;
    nav.PaintHook = [&](QPainter &p, const CadViewTransform &t) {
        seenScale = t.Scale();
        CadViewPoint q = t.DrawingToPixel(25, 0);
        p.fillRect(QRectF(q.u - 3, q.v - 3, 6, 6), Qt::green);
    };
    QImage img = nav.RenderImage();
    EXPECT_DOUBLE_EQ(seenScale, nav.View().Scale());
    EXPECT_TRUE(Near(img, nav.DrawingToPixel(25, 0), Qt::green, 0));  // over the red line
    img = nav.RenderImage(QSize(), false);
    EXPECT_TRUE(Near(img, nav.DrawingToPixel(25, 0), Qt::red));

    // With no drawing the image is the plain background, and there is no page.
    CadNavigator empty;
    empty.resize(64, 48);
    EXPECT_FALSE(empty.HasDrawing());
    empty.FitToExtents();
    QImage blank = empty.RenderImage(QSize(), false);
    EXPECT_EQ(blank.size(), QSize(64, 48));
    EXPECT_EQ(QColor(blank.pixel(32, 24)), QColor(Qt::white));
    QImage page(10, 10, QImage::Format_RGB32);
    QPainter p(&page);
    EXPECT_FALSE(empty.RenderInto(p, QRectF(0, 0, 10, 10)));
}

TEST(CadNavigator, PageAtTrueSizeCarriesLineWeightsInMillimetres)
{
    // A 40 x 20 mm drawing on a 600 dpi page: 1 mm = 600 / 25.4 pixels.
    auto doc = std::make_unique<CadDocument>(CadDocument::MakeEmpty());
    doc->AddLayer("A", CadColor::FromIndex(1));
    doc->Entities.push_back(On("A", CadLine{{0, 10, 0}, {40, 10, 0}}, CadColor::ByLayer(), 100));  // 1 mm
    doc->Entities.push_back(On("A", CadLine{{10, 0, 0}, {10, 20, 0}}));  // no weight: 0.25 mm on paper
    doc->Entities.push_back(On("0", CadPoint{{0, 0, 0}}));
    doc->Entities.push_back(On("0", CadPoint{{40, 20, 0}}));
    CadNavigator nav;
    nav.resize(100, 100);
    nav.SetDocument(std::move(doc));

    const double dpmm = 600 / 25.4;
    QImage page(1000, 560, QImage::Format_RGB32);
    page.setDotsPerMeterX(static_cast<int>(std::lround(dpmm * 1000)));
    page.setDotsPerMeterY(static_cast<int>(std::lround(dpmm * 1000)));
    page.fill(Qt::white);
    QRectF target(20, 30, std::ceil(40 * dpmm), std::ceil(20 * dpmm));
    {
        QPainter p(&page);
        ASSERT_TRUE(nav.RenderInto(p, target));
    }
    // The 1 mm line is about 23.6 pixels thick, centred on the page's y of 10 mm.
    int x = static_cast<int>(target.left() + 20 * dpmm);
    int thick = 0;
    double sumY = 0;
    for (int y = 0; y < page.height(); ++y)
        if (QColor(page.pixel(x, y)) == QColor(Qt::red)) {
            ++thick;
            sumY += y;
        }
    EXPECT_NEAR(thick, dpmm, 1.5);
    EXPECT_NEAR(sumY / std::max(thick, 1), target.top() + 10 * dpmm, 1.5);
    int y = static_cast<int>(target.top() + 5 * dpmm), thin = 0;
    for (int xx = 0; xx < page.width(); ++xx)
        thin += QColor(page.pixel(xx, y)) == QColor(Qt::red);
    EXPECT_NEAR(thin, 0.25 * dpmm, 1.5);
    // The drawing ends where the target does: nothing red right of it.
    EXPECT_EQ(QColor(page.pixel(static_cast<int>(target.right()) + 3, static_cast<int>(target.top() + 10 * dpmm))),
              QColor(Qt::white));

    // A PDF printer page works the same way.
    std::filesystem::path pdf = std::filesystem::temp_directory_path() / "cad-navigator-page.pdf";
    if (const char *home = std::getenv("GALLERIX_HOME"))
        pdf = std::filesystem::path(home) / "cad-navigator-page.pdf";
    QPrinter printer(QPrinter::HighResolution);
    printer.setOutputFormat(QPrinter::PdfFormat);
    printer.setOutputFileName(QString::fromStdString(pdf.string()));
    printer.setPageOrientation(QPageLayout::Landscape);
    {
        QPainter p(&printer);
        double ppmm = printer.logicalDpiX() / 25.4;
        ASSERT_TRUE(nav.RenderInto(p, QRectF(0, 0, 40 * ppmm, 20 * ppmm)));
    }
    EXPECT_GT(std::filesystem::file_size(pdf), 100u);
}

TEST(CadNavigator, MouseIsForwardedInDrawingCoordinates)
{
    CadNavigator nav;
    nav.resize(400, 200);
    nav.SetDocument(Sample());
    std::vector<std::pair<std::string, CadMouseEvent>> got;
    auto rec = [&](const char *what) { return [&got, what](const CadMouseEvent &e) { got.push_back({what, e}); }; };
    nav.OnMouseDown = rec("down");
    nav.OnRightDown = rec("right");
    nav.OnMouseMove = rec("move");
    nav.OnMouseUp = rec("up");
    nav.OnDblClick = rec("dbl");
    nav.SetRectZoomEnabled(false);
    auto send = [&](QEvent::Type type, QPointF pos, Qt::MouseButton b, Qt::MouseButtons held) {
        QMouseEvent ev(type, pos, nav.mapToGlobal(pos), b, held, Qt::NoModifier);
        QApplication::sendEvent(&nav, &ev);
    };
    send(QEvent::MouseButtonPress, {30, 40}, Qt::LeftButton, Qt::LeftButton);
    send(QEvent::MouseMove, {35, 45}, Qt::NoButton, Qt::LeftButton);
    send(QEvent::MouseButtonRelease, {35, 45}, Qt::LeftButton, Qt::NoButton);
    send(QEvent::MouseButtonDblClick, {35, 45}, Qt::LeftButton, Qt::LeftButton);
    send(QEvent::MouseButtonPress, {60, 70}, Qt::RightButton, Qt::RightButton);
    send(QEvent::MouseButtonPress, {61, 71}, Qt::MiddleButton, Qt::MiddleButton);
    ASSERT_EQ(got.size(), 6u);
    const char *order[] = {"down", "move", "up", "dbl", "right", "down"};
    for (std::size_t i = 0; i < got.size(); ++i)
        EXPECT_EQ(got[i].first, order[i]) << i;
    QPointF d = nav.PixelToDrawing(30, 40);
    EXPECT_DOUBLE_EQ(got[0].second.x, d.x());
    EXPECT_DOUBLE_EQ(got[0].second.y, d.y());
    EXPECT_EQ(got[0].second.button, Qt::LeftButton);
    EXPECT_TRUE(got[1].second.buttons & Qt::LeftButton);  // a drag
    EXPECT_EQ(got[5].second.button, Qt::MiddleButton);
    // Round trip of the conversions the events use.
    QPointF px = nav.DrawingToPixel(d.x(), d.y());
    EXPECT_NEAR(px.x(), 30, 1e-9);
    EXPECT_NEAR(px.y(), 40, 1e-9);
}

TEST(CadNavigator, RectangleAndWheelZoomCanBeSwitchedOff)
{
    CadNavigator nav;
    nav.resize(400, 200);
    nav.SetDocument(Sample());
    const double fitScale = nav.View().Scale();
    auto drag = [&nav](QPointF a, QPointF b) { LeftDrag(nav, a, b); };
    auto wheel = [&](QPointF at, int delta, Qt::KeyboardModifiers mods) {
        QWheelEvent ev(at, nav.mapToGlobal(at), QPoint(), QPoint(0, delta), Qt::NoButton, mods, Qt::NoScrollPhase,
                       false);
        QApplication::sendEvent(&nav, &ev);
    };

    nav.SetRectZoomEnabled(false);
    drag({100, 50}, {200, 100});
    EXPECT_DOUBLE_EQ(nav.View().Scale(), fitScale);
    nav.SetRectZoomEnabled(true);
    QPointF a = nav.PixelToDrawing(100, 50), b = nav.PixelToDrawing(200, 100);
    drag({100, 50}, {200, 100});
    EXPECT_NEAR(nav.View().Scale(), fitScale * 4, 1e-9);  // a quarter of the width fills the view
    QPointF c = nav.PixelToDrawing(200, 100);
    EXPECT_NEAR(c.x(), (a.x() + b.x()) / 2, 1e-9);
    EXPECT_NEAR(c.y(), (a.y() + b.y()) / 2, 1e-9);
    EXPECT_TRUE(nav.ZoomBack());
    EXPECT_DOUBLE_EQ(nav.View().Scale(), fitScale);

    nav.SetWheelZoomEnabled(false);
    wheel({50, 60}, 120, Qt::NoModifier);
    EXPECT_DOUBLE_EQ(nav.View().Scale(), fitScale);
    nav.SetWheelZoomEnabled(true);
    wheel({50, 60}, 120, Qt::ShiftModifier);  // Shift keeps the wheel for scrolling
    EXPECT_DOUBLE_EQ(nav.View().Scale(), fitScale);
    QPointF under = nav.PixelToDrawing(50, 60);
    wheel({50, 60}, 120, Qt::NoModifier);
    EXPECT_NEAR(nav.View().Scale(), fitScale * 1.25, 1e-9);
    QPointF still = nav.DrawingToPixel(under.x(), under.y());
    EXPECT_NEAR(still.x(), 50, 1e-9);
    EXPECT_NEAR(still.y(), 60, 1e-9);

    // Relative zoom and pan keep their promises too.
    QPointF centre = nav.PixelToDrawing(200, 100);
    nav.ZoomRelative(2.0);
    QPointF centre2 = nav.PixelToDrawing(200, 100);
    EXPECT_NEAR(centre2.x(), centre.x(), 1e-9);
    EXPECT_NEAR(centre2.y(), centre.y(), 1e-9);
    QPointF before = nav.DrawingToPixel(10, 10);
    nav.PanPixels(12, -8);
    EXPECT_NEAR(nav.DrawingToPixel(10, 10).x(), before.x() + 12, 1e-9);
    EXPECT_NEAR(nav.DrawingToPixel(10, 10).y(), before.y() - 8, 1e-9);
}

TEST(CadNavigator, ViewDirectionsFitThe3DDrawing)
{
    auto doc = std::make_unique<CadDocument>(CadDocument::MakeEmpty());
    CadPolyline pl;
    pl.is3D = true;
    pl.vertices = {{{0, 0, 0}}, {{10, 0, 0}}, {{10, 0, 30}}};
    doc->Entities.push_back(On("0", pl, CadColor::FromIndex(1)));
    CadNavigator nav;
    nav.resize(300, 300);
    nav.SetDocument(std::move(doc));
    nav.SetViewDirection(5);  // front: x across, z up
    EXPECT_EQ(nav.ViewDirection(), 5);
    QImage img = nav.RenderImage();
    CadViewPoint top = nav.View().DrawingToPixel(10, 0, 30);
    CadViewPoint bottom = nav.View().DrawingToPixel(10, 0, 0);
    EXPECT_LT(top.v, bottom.v);  // Z runs up the screen
    EXPECT_GT(bottom.v - top.v, 250);  // the 30 units of height fill the view
    EXPECT_TRUE(Near(img, QPointF(top.u, (top.v + bottom.v) / 2), Qt::red));
    nav.SetViewDirection(1);
    EXPECT_EQ(nav.View().Projection().Direction(), 1);

    // A drawing given to a view of no size is fitted once the view gets one.
    CadNavigator later;
    later.resize(0, 0);
    later.SetDocument(Sample());
    later.resize(400, 200);
    QApplication::sendPostedEvents();
    QResizeEvent re(QSize(400, 200), QSize(0, 0));
    QApplication::sendEvent(&later, &re);
    CadViewPoint left = later.View().DrawingToPixel(0, 0), right = later.View().DrawingToPixel(100, 0);
    EXPECT_GE(left.u, 0);
    EXPECT_LE(right.u, 400);
    EXPECT_NEAR(right.u - left.u, 100 * 192.0 / 80, 1e-9);  // the 80 units of height fill 96 %

    // Axes in the corner: in the top view Z points at the viewer and only
    // X (to the right, red) and Y (up, green) show.
    nav.SetShowAxes(true);
    img = nav.RenderImage(QSize(), false);
    EXPECT_TRUE(Near(img, QPointF(40 + 20, 300 - 40), Qt::red));
    EXPECT_TRUE(Near(img, QPointF(40, 300 - 40 - 20), QColor(0, 160, 0)));
    nav.SetViewDirection(5);  // front: Z is up
    img = nav.RenderImage(QSize(), false);
    EXPECT_TRUE(Near(img, QPointF(40, 300 - 40 - 20), Qt::blue));
}

TEST(CadNavigator, TextsSitOnTheirAlignmentPoint)
{
    // A text "MMMM" 10 high at (50, 50) on a 100 x 100 drawing (two corner points).
    struct Case {
        int h, v;
        bool left, right, above, below;  // where its ink may lie around the point
    };
    const Case cases[] = {
        {0, 0, false, true, true, false},  // left / baseline: right of and above the point
        {2, 0, true, false, true, false},  // right: ends at the point
        {1, 3, true, true, false, true},   // centre / top: hangs below, centred
        {4, 0, true, true, true, true},    // middle: centred both ways
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(testing::Message() << c.h << "/" << c.v);
        auto doc = std::make_unique<CadDocument>(CadDocument::MakeEmpty());
        doc->Entities.push_back(On("0", CadPoint{{0, 0, 0}}, CadColor::FromIndex(3)));
        doc->Entities.push_back(On("0", CadPoint{{100, 100, 0}}, CadColor::FromIndex(3)));
        CadText t;
        t.text = "MMMM";
        t.height = 10;
        t.hAlign = c.h;
        t.vAlign = c.v;
        t.insert = t.align = {50, 50, 0};
        doc->Entities.push_back(On("0", t, CadColor::FromIndex(1)));
        CadNavigator nav;
        nav.resize(300, 300);
        nav.SetDocument(std::move(doc));
        QImage img = nav.RenderImage();
        QPointF a = nav.DrawingToPixel(50, 50);
        int left = 0, right = 0, above = 0, below = 0;
        for (int y = 0; y < img.height(); ++y)
            for (int x = 0; x < img.width(); ++x)
                if (QColor(img.pixel(x, y)) == QColor(Qt::red)) {
                    // two pixels of slack for glyph side bearings and rounding
                    left += x < a.x() - 2;
                    right += x > a.x() + 2;
                    above += y < a.y() - 2;
                    below += y > a.y() + 2;
                }
        ASSERT_GT(left + right, 0) << "the text was not painted";
        EXPECT_EQ(left > 0, c.left);
        EXPECT_EQ(right > 0, c.right);
        EXPECT_EQ(above > 0, c.above);
        EXPECT_EQ(below > 0, c.below);
    }
}

TEST(CadNavigator, OrbitControlTurnsTheViewAboutTheExtentsCentre)
{
    // A red line along X and a blue one up Z, both 10 long: seen from the front, an L.
    auto doc = std::make_unique<CadDocument>(CadDocument::MakeEmpty());
    doc->Entities.push_back(On("0", CadLine{{0, 0, 0}, {10, 0, 0}}, CadColor::FromIndex(1)));
    doc->Entities.push_back(On("0", CadLine{{0, 0, 0}, {0, 0, 10}}, CadColor::FromIndex(5)));
    CadNavigator nav;
    nav.resize(300, 300);
    nav.SetDocument(std::move(doc));
    nav.SetViewDirection(5);
    const CadVec3 pivot = nav.ExtentsCentre();
    EXPECT_DOUBLE_EQ(pivot.x, 5);
    EXPECT_DOUBLE_EQ(pivot.z, 5);
    auto drag = [&nav](QPointF a, QPointF b) { LeftDrag(nav, a, b); };
    auto pixels = [&nav](double x, double y, double z) {
        CadViewPoint p = nav.View().DrawingToPixel(x, y, z);
        return QPointF(p.u, p.v);
    };
    auto length = [](QPointF a, QPointF b) { return std::hypot(a.x() - b.x(), a.y() - b.y()); };

    // Hidden at first: no ring in the picture.
    const QPointF ringRight = CadNavigator::OrbitCentre(300, 300) + QPointF(CadNavigator::OrbitRadius(300, 300), 0);
    EXPECT_FALSE(nav.OrbitShown());
    EXPECT_FALSE(Near(nav.RenderImage(), ringRight, CadNavigator::OrbitColour(), 2));
    nav.SetOrbitShown(true);
    EXPECT_TRUE(Near(nav.RenderImage(), ringRight, CadNavigator::OrbitColour(), 2));

    // A drag a quarter of the view to the right turns the drawing a quarter of a half turn (45
    // degrees) about Z: the X line is foreshortened by cos 45, the Z line keeps its length,
    // the pivot keeps its pixel and the scale stays (no zoom rectangle while the ring shows).
    const double scale = nav.View().Scale();
    const QPointF pivotBefore = pixels(5, 0, 5);
    const double xBefore = length(pixels(0, 0, 0), pixels(10, 0, 0));
    const double zBefore = length(pixels(0, 0, 0), pixels(0, 0, 10));
    drag(QPointF(150, 150), QPointF(225, 150));
    EXPECT_TRUE(nav.View().Projection().IsFree());
    EXPECT_EQ(nav.View().Scale(), scale);
    EXPECT_NEAR(length(pixels(5, 0, 5), pivotBefore), 0, 1e-9);
    EXPECT_NEAR(length(pixels(0, 0, 0), pixels(10, 0, 0)), xBefore * std::cos(M_PI / 4), 1e-9);
    EXPECT_NEAR(length(pixels(0, 0, 0), pixels(0, 0, 10)), zBefore, 1e-9);
    // The same painting shows it: the X line's far end is red where the turned view puts it.
    EXPECT_TRUE(Near(nav.RenderImage(), pixels(9, 0, 0), Qt::red));

    // Dragging down raises the viewer: the Z line shortens, the pivot still stays.
    drag(QPointF(150, 150), QPointF(150, 225));
    EXPECT_NEAR(length(pixels(0, 0, 0), pixels(0, 0, 10)), zBefore * std::cos(M_PI / 4), 1e-9);
    EXPECT_NEAR(length(pixels(5, 0, 5), pivotBefore), 0, 1e-9);

    // Many small turns keep the projection square.
    for (int k = 0; k < 2000; ++k)
        nav.Orbit(0.01, 0.013, pivot);
    const CadProjection &p = nav.View().Projection();
    auto dot = [](const CadVec3 &a, const CadVec3 &b) { return a.x * b.x + a.y * b.y + a.z * b.z; };
    EXPECT_NEAR(dot(p.RightAxis(), p.RightAxis()), 1, 1e-12);
    EXPECT_NEAR(dot(p.UpAxis(), p.UpAxis()), 1, 1e-12);
    EXPECT_NEAR(dot(p.RightAxis(), p.UpAxis()), 0, 1e-12);
    EXPECT_NEAR(dot(p.RightAxis(), p.Toward()), 0, 1e-12);

    // A preset direction puts the view back; hidden again, a left drag zooms as before.
    nav.SetViewDirection(5);
    EXPECT_FALSE(nav.View().Projection().IsFree());
    nav.SetOrbitShown(false);
    EXPECT_FALSE(Near(nav.RenderImage(), ringRight, CadNavigator::OrbitColour(), 2));
    drag(QPointF(100, 100), QPointF(200, 200));
    EXPECT_NE(nav.View().Scale(), scale);
}
