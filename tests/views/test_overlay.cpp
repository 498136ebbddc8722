// Overlay marks of a frame and their painting: names and removal, then pixel
// probes of offscreen renders (marks, grid, scale bar, texts, arrows, bitmaps)
// and the conversions and angle functions the painters are built on.
#include "FrameTestSupport.h"

#include "FilePaths.h"

#include <QFontMetrics>
#include <QPainter>

#include <gtest/gtest.h>

#include <cmath>

namespace {

constexpr double kPi = 3.14159265358979323846;
const QColor Red(255, 0, 0), Blue(0, 0, 255), White(255, 255, 255), Black(0, 0, 0);

int CountColour(const QImage &img, QColor c, QRect area = QRect())
{
    if (area.isNull())
        area = img.rect();
    int n = 0;
    for (int y = area.top(); y <= area.bottom(); ++y)
        for (int x = area.left(); x <= area.right(); ++x)
            if (img.valid(x, y) && QColor(img.pixel(x, y)) == c)
                ++n;
    return n;
}

int CountDark(const QImage &img, QRect area)
{
    int n = 0;
    for (int y = area.top(); y <= area.bottom(); ++y)
        for (int x = area.left(); x <= area.right(); ++x)
            if (img.valid(x, y) && QColor(img.pixel(x, y)).lightness() < 100)
                ++n;
    return n;
}

// The box around every pixel of that colour.
QRect BoxOf(const QImage &img, QColor c)
{
    QRect box;
    for (int y = 0; y < img.height(); ++y)
        for (int x = 0; x < img.width(); ++x)
            if (QColor(img.pixel(x, y)) == c)
                box = box.united(QRect(x, y, 1, 1));
    return box;
}

std::vector<std::string> Names(const TframePaintBox &f)
{
    std::vector<std::string> n;
    for (const auto &e : f.Overlay)
        n.push_back(e->Name);
    return n;
}

}  // namespace

// ---- overlay list ----------------------------------------------------------------------

TEST(Overlay, AddersStoreWhatThePaintingReads)
{
    DockedFrame d;
    d->AddOverlayPoint(7, clRed, 1.5, 2.5, 9, "DG", "");
    d->AddOverlayLine(clBlue, 3, 0, 1, 2, 3, "L", "line");
    d->AddOverlayText("가나", clBlack, 4, 5, "T", "\x01");
    d->AddOverlayLineEndText("a", clBlack, 0, 0, 1, 1, 30, "E", "e1", false);
    d->AddOverlayLineEndText("b", clBlack, 0, 0, 1, 1, 30, "E", "e2", true);
    ASSERT_EQ(d->Overlay.size(), 5u);
    const TTmpEntity &pt = *d->Overlay[0];
    EXPECT_EQ(pt.Kind, "PT");
    EXPECT_EQ(pt.Name, "DG");  // an empty name takes the group
    EXPECT_EQ(pt.Text, "7");
    EXPECT_EQ(pt.Size, 9);
    EXPECT_EQ(pt.Count, 1);
    EXPECT_EQ(d->Overlay[1]->Size, 3);  // kept, never painted with
    EXPECT_EQ(d->Overlay[1]->Name, "line");
    EXPECT_EQ(d->Overlay[2]->Name, "T");  // a control character first: below a blank
    EXPECT_EQ(d->Overlay[2]->Z[0], 0.0);
    EXPECT_EQ(d->Overlay[3]->Z[1], 0.0);
    EXPECT_EQ(d->Overlay[4]->Z[1], 2.0);
    EXPECT_EQ(d->Overlay[4]->Z[0], 30.0);
}

TEST(Overlay, RemovalByExactNameKeepsTheOrderOfTheRest)
{
    DockedFrame d;
    for (const char *n : {"A", "DG", "B", "DG", "ALL", "C"})
        d->AddOverlayPoint(0, clRed, 0, 0, 3, "G", n);
    d->RemoveOverlay("dg");
    EXPECT_EQ(Names(*d), (std::vector<std::string>{"A", "DG", "B", "DG", "ALL", "C"}));
    d->RemoveOverlay("DG");
    EXPECT_EQ(Names(*d), (std::vector<std::string>{"A", "B", "ALL", "C"}));
    d->RemoveOverlay("nothing");
    EXPECT_EQ(Names(*d).size(), 4u);
    d->RemoveOverlay("ALL");  // a mark named "ALL" goes only with every other
    EXPECT_TRUE(d->Overlay.empty());
    d->RemoveOverlay("A");  // an empty overlay: nothing happens
    d->AddOverlayPoint(0, clRed, 0, 0, 3, "G", "A");
    d->ClearOverlay();
    EXPECT_TRUE(d->Overlay.empty());
}

TEST(Overlay, MarksArePaintedOverTheDrawingInListOrderAndNeverWrittenToIt)
{
    DockedFrame d;
    d->AddLine(clBlue, 0, -50, 0, 0, 50, 0, 0, "A");
    d->AddOverlayLine(clRed, 1, -50, 0, 50, 0, "G", "");
    d->AddOverlayLine(clBlue, 1, 0, -50, 0, 50, "G", "");
    QImage img = d.Render();
    EXPECT_EQ(Pixel(img, d.Px(-25, 0).x(), d.Px(-25, 0).y()), Red);  // over the blue drawing line
    EXPECT_EQ(Pixel(img, d.Px(0, 0).x(), d.Px(0, 0).y()), Blue);    // the later mark on top
    EXPECT_EQ(d->EntityCount(), 1);
    // A kind with no painter stays in the list and draws nothing.
    auto odd = std::make_unique<TTmpEntity>();
    odd->Kind = "line";
    odd->SetCount(2);
    odd->X = {-50, 50};
    odd->Colour = clRed;
    d->Overlay.clear();
    d->Overlay.push_back(std::move(odd));
    EXPECT_EQ(CountColour(d.Render(), Red), 0);
}

// ---- shapes ------------------------------------------------------------------------------

TEST(OverlayPaint, ShapesLandOnTheirDrawingPoints)
{
    struct Case {
        const char *kind;
        std::vector<double> x, y;
        std::vector<std::pair<double, double>> on;   // drawing points the outline passes
        std::vector<std::pair<double, double>> off;  // points it must not touch
    } cases[] = {
        {"CIRCLE", {10, 20}, {10, 0}, {{30, 10}, {-10, 10}, {10, 30}}, {{10, 10}}},
        {"ARC", {0, 30, 0}, {0, 0, 90}, {{30 * std::cos(kPi / 4), 30 * std::sin(kPi / 4)}, {30, 0}}, {{-30, 0}, {0, -30}}},
        {"POLYLINE", {-40, 0, 40}, {0, 30, 0}, {{-20, 15}, {20, 15}}, {{0, 0}}},
        {"SOLID", {-20, 20, 20, -20}, {-10, -10, 10, 10}, {{0, -10}, {20, 0}, {0, 10}}, {{0, 0}}},
        {"ELLIPSE", {-40, 40, 0}, {0, 0, 20}, {{40, 0}, {-40, 0}, {0, 20}, {0, -20}}, {{0, 0}}},
        {"ARRORW", {0, 0, 0}, {-40, 40, 0}, {{0, -20}, {0, 20}}, {{5, 35}, {-5, 35}}},
    };
    for (const Case &c : cases) {
        DockedFrame d;
        auto e = std::make_unique<TTmpEntity>();
        e->Kind = c.kind;
        e->SetCount(static_cast<int>(c.x.size()));
        e->X = c.x;
        e->Y = c.y;
        e->Colour = clRed;
        d->Overlay.push_back(std::move(e));
        QImage img = d.Render();
        for (auto [x, y] : c.on)
            EXPECT_TRUE(Near(img, d.Px(x, y), Red, 2)) << c.kind << " on " << x << "," << y;
        for (auto [x, y] : c.off)
            EXPECT_FALSE(Near(img, d.Px(x, y), Red, 2)) << c.kind << " off " << x << "," << y;
    }
}

TEST(OverlayPaint, ArrowHeadsOutlinedOrFilled)
{
    DockedFrame d;
    // Shaft up the Y axis, head 20 pixels wide and 20 long at the tip (0, 40).
    auto arrow = [&](const char *kind, double x) {
        auto e = std::make_unique<TTmpEntity>();
        e->Kind = kind;
        e->SetCount(3);
        e->X = {x, x, 20};
        e->Y = {0, 40, 20};
        e->Colour = clRed;
        d->Overlay.push_back(std::move(e));
    };
    arrow("ARRORW", -50);
    arrow("ARRORWF", 50);
    QImage img = d.Render();
    // 20 pixels are 10 drawing units: the head's base runs 10 below the tip.
    EXPECT_TRUE(Near(img, d.Px(-50 + 4, 30), Red, 1));      // base of the outlined head
    EXPECT_FALSE(Near(img, d.Px(-50 + 2.5, 33), Red, 0));    // its inside stays empty
    EXPECT_EQ(Pixel(img, d.Px(50 + 2.5, 33).x(), d.Px(50 + 2.5, 33).y()), Red);  // filled
}

TEST(OverlayPaint, MarkerSymbolsByKindAndSize)
{
    struct Case {
        int kind, size;
        int minRed, maxRed;  // red pixels in all
        bool centre;         // the centre pixel is red
    } cases[] = {
        {18, 9, 1, 1, true},   // unknown kinds are a dot
        {-1, 9, 1, 1, true},
        {15, 9, 64, 64, true},  // r = 4: the box from -4 to +3
        {15, 8, 64, 64, true},  // size 8 draws as size 9
        {9, 9, 17, 17, true},   // plus: two strokes of 9 pixels
        {10, 9, 12, 40, false},  // circle outline
        {6, 9, 13, 41, true},    // circle and dot
        {14, 9, 40, 90, true},   // filled circle
        {17, 12, 30, 100, true},  // filled up-triangle
        {0, 12, 12, 50, false},  // its outline
        {11, 1, 1, 1, true},     // size 1: r = 0, the square shrinks to the centre
    };
    for (const Case &c : cases) {
        DockedFrame d;
        d->AddOverlayPoint(c.kind, clRed, 10, 10, c.size, "M", "");
        QImage img = d.Render();
        int n = CountColour(img, Red);
        QPoint p = d.Px(10, 10);
        EXPECT_GE(n, c.minRed) << "kind " << c.kind << " size " << c.size;
        EXPECT_LE(n, c.maxRed) << "kind " << c.kind << " size " << c.size;
        EXPECT_EQ(Pixel(img, p.x(), p.y()) == Red, c.centre) << "kind " << c.kind;
        EXPECT_TRUE(BoxOf(img, Red).adjusted(-1, -1, 1, 1).contains(p)) << "kind " << c.kind;
    }
}

// ---- grid and scale bar -------------------------------------------------------------

TEST(OverlayPaint, GridIsDrawnOnlyWhenItsStepsSpanTenPixels)
{
    const QColor face(240, 240, 240);
    struct Case {
        double scale, step;
        bool drawn;
    } cases[] = {{0.2, 100, true}, {0.1, 100, true}, {0.09, 100, false}, {40, 0.5, false}};
    for (const Case &c : cases) {
        DockedFrame d;
        d.SetView(0, 0, c.scale);
        d->SetShowGrid(true);
        d->GridStepX = d->GridStepY = c.step;
        QImage img = d.Render();
        // Along the vertical grid line through x = step, below the labels.
        int x = d.Px(c.step, 0).x();
        int hits = CountColour(img, face, QRect(x, 40, 1, 200));
        EXPECT_EQ(hits > 20, c.drawn) << c.scale << " " << c.step;
    }
    DockedFrame off;
    off.SetView(0, 0, 0.2);
    off->GridStepX = off->GridStepY = 100;
    EXPECT_EQ(CountColour(off.Render(), face), 0);  // ShowGrid clear
}

TEST(OverlayPaint, GridLabelsSitAtTheTopAndLeftEdges)
{
    DockedFrame d;
    d.SetView(0, 0, 0.5);
    d->SetShowGrid(true);
    QImage img = d.Render();
    // The label of x = 100 starts at its line, 2 pixels below the top edge.
    int x = d.Px(100, 0).x();
    EXPECT_GT(CountDark(img, QRect(x, 2, 30, 14)), 3);
    int y = d.Px(0, 100).y();
    EXPECT_GT(CountDark(img, QRect(2, y, 30, 14)), 3);
}

TEST(OverlayPaint, ScaleBarOfThreeSegmentsFilledHollowFilled)
{
    DockedFrame d(400, 300);
    d->SetShowScaleBar(true);
    d->SetScaleBarLength(20);  // 40 pixels at 2 pixels a unit
    QImage img = d.Render();
    const int y = 300 - 48;
    EXPECT_EQ(Pixel(img, 70, y), Black);
    EXPECT_EQ(Pixel(img, 110, y), White);  // the hollow middle
    EXPECT_EQ(Pixel(img, 90, 300 - 50), Black);  // its outline
    EXPECT_EQ(Pixel(img, 150, y), Black);
    EXPECT_EQ(Pixel(img, 171, y), White);
    EXPECT_GT(CountDark(img, QRect(50, 300 - 62, 40, 11)), 3);  // the label "20M"

    // A segment wider than half the view is not drawn at all.
    d->SetScaleBarLength(101);
    EXPECT_EQ(CountColour(d.Render(), Black), 0);
}

TEST(OverlayPaint, AutomaticScaleBarRoundsDownToAPowerOfTen)
{
    struct Case {
        double unitsIn35Pixels;  // what 35 pixels span
        double length;           // the segment chosen (0: no bar)
    } cases[] = {{37.9, 30}, {123456.7, 100000}, {8.5, 8}, {0.8, 0}, {4321.0, 4000}};
    for (const Case &c : cases) {
        DockedFrame d(400, 300);
        d.SetView(0, 0, 35.0 / c.unitsIn35Pixels);
        d->SetShowScaleBar(true);
        d->SetScaleBarLength(0);
        QImage img = d.Render();
        // The first, filled segment runs from x = 50 for the segment's pixels,
        // up to the left edge of the hollow one.
        int run = 0;
        while (run < 400 && Pixel(img, 50 + run, 300 - 48) == Black)
            ++run;
        double px = d->LengthToPixels(c.length);
        if (c.length == 0 || px < 10)
            EXPECT_EQ(run, 0) << c.unitsIn35Pixels;
        else
            EXPECT_EQ(run, static_cast<int>(px) + 1) << c.unitsIn35Pixels;
    }
}

// ---- texts --------------------------------------------------------------------------------

TEST(OverlayPaint, LineEndTextBeginsTenPixelsBeyondTheLineAndSitsOnIt)
{
    DockedFrame d;
    d->AddOverlayLineEndText("HHH", clRed, 0, 0, 10, 0, 0, "T", "", true);
    QImage img = d.Render();
    QRect box = BoxOf(img, Red);
    QFontMetrics fm(d->CanvasFont());
    QPoint end = d.Px(10, 0);
    // Its corner lies at X = 10 plus 10 pixels, half the text height above the line.
    EXPECT_NEAR(box.left(), end.x() + 10, 2);
    EXPECT_NEAR(box.top(), end.y() - fm.height() / 2 + (fm.ascent() - fm.capHeight()), 3);
    // With the flag clear the text ends there instead (it reads back along the line).
    DockedFrame e;
    e->AddOverlayLineEndText("HHH", clRed, 0, 0, 10, 0, 0, "T", "", false);
    QRect box2 = BoxOf(e.Render(), Red);
    EXPECT_NEAR(box2.left(), end.x() + 10 + fm.horizontalAdvance("HHH"), 3);
    EXPECT_GT(box2.top(), box.top());  // on the right side of the line, below it
}

TEST(OverlayPaint, TextsTakeTheirOwnAngleAndTheFontIsRebuiltOnRequest)
{
    DockedFrame d;
    d->PaintText("A", clRed, 0, 0, 90);
    EXPECT_EQ(d->CanvasFontEscapement(), 900);
    d->PaintTextAt("B", clRed, 0, 0);  // uses the canvas font as it is
    EXPECT_EQ(d->CanvasFontEscapement(), 900);
    d->PaintText("C", clRed, 0, 0, 0);  // a text at 0 degrees is not drawn turned
    EXPECT_EQ(d->CanvasFontEscapement(), 0);
    d->RecreateFont = true;
    d->PaintText("D", clRed, 0, 0, 0);
    EXPECT_FALSE(d->RecreateFont);

    // A turned text runs up the screen from its point.
    DockedFrame u;
    auto t = std::make_unique<TTmpEntity>();
    t->Kind = "TEXT";
    t->SetCount(1);
    t->Text = "HHHHHH";
    t->Z[0] = 90;
    t->Colour = clRed;
    u->Overlay.push_back(std::move(t));
    QRect box = BoxOf(u.Render(), Red);
    EXPECT_GT(box.height(), box.width());
    EXPECT_LE(box.bottom(), u.Px(0, 0).y() + 1);
}

// ---- direct painting ----------------------------------------------------------------------

TEST(OverlayPaint, DirectPaintsShowUntilTheNextRefresh)
{
    DockedFrame d;
    d->PaintLine(clRed, -30, 5, 30, 5);
    EXPECT_TRUE(Near(d.Render(), d.Px(0, 5), Red, 0));
    EXPECT_TRUE(d->Overlay.empty());  // not stored
    d->Refresh();
    EXPECT_FALSE(Near(d.Render(), d.Px(0, 5), Red, 1));

    // A direct paint of the whole overlay draws it at once.
    d->AddOverlayLine(clBlue, 1, -30, -5, 30, -5, "G", "");
    d->sgPaintBoxPaint();
    d->Refresh();  // and a real repaint still shows it, from the list
    EXPECT_TRUE(Near(d.Render(), d.Px(0, -5), Blue, 0));
}

// ---- bitmaps ----------------------------------------------------------------------------

TEST(OverlayPaint, BitmapAtNaturalSizeOrStretchedIntoItsBox)
{
    QImage pic(10, 6, QImage::Format_RGB32);
    pic.fill(QColor(0, 200, 0));
    std::string file = JoinPath(ProgramFolder(), "mark.bmp");
    ASSERT_TRUE(pic.save(QString::fromStdString(file), "BMP"));
    auto bmp = [&](double x1, double y1, double x2, double y2) {
        auto e = std::make_unique<TTmpEntity>();
        e->Kind = "BMP";
        e->Text = file;
        e->SetCount(2);
        e->X = {x1, x2};
        e->Y = {y1, y2};
        return e;
    };
    const QColor green(0, 200, 0);
    DockedFrame d;
    d->Overlay.push_back(bmp(-50, 50, 0, 0));  // top-left corner at (-50, 50)
    d->Overlay.push_back(bmp(10, 40, 30, 20));  // stretched to 40 x 40 pixels
    QImage img = d.Render();
    QPoint tl = d.Px(-50, 50);
    EXPECT_EQ(Pixel(img, tl.x() + 9, tl.y() + 5), green);
    EXPECT_EQ(Pixel(img, tl.x() + 11, tl.y() + 2), White);
    EXPECT_EQ(CountColour(img, green, QRect(d.Px(10, 40), d.Px(30, 20)).adjusted(0, 0, -1, -1)), 40 * 40);

    // A box with no width, or a picture that cannot be read, draws nothing and ends.
    DockedFrame e;
    e->Overlay.push_back(bmp(10, 40, 10, 20));
    e->Overlay.push_back(bmp(10, 40, -20, 20));
    auto missing = bmp(0, 0, 0, 0);
    missing->Text = JoinPath(ProgramFolder(), "none.bmp");
    e->Overlay.push_back(std::move(missing));
    EXPECT_EQ(CountColour(e.Render(), green), 0);
}

TEST(OverlayPaint, BitmapCopyRetriesNarrowTheBoxAndAlwaysEnd)
{
    std::vector<int> rights;
    auto failing = [&](int r) {
        rights.push_back(r);
        return false;
    };
    // (k - 1) / (right - k) below 0.11: k = 1 and 2 are tried again, k = 3 is not.
    EXPECT_EQ(TframePaintBox::StretchWithRetries(0, 20, failing), 3);
    EXPECT_EQ(rights, (std::vector<int>{20, 19, 18}));
    // A box with no width is never tried.
    EXPECT_EQ(TframePaintBox::StretchWithRetries(5, 5, failing), 0);
    EXPECT_EQ(TframePaintBox::StretchWithRetries(5, -3, failing), 0);
    // A right edge at 0 or below (a box left of the view) ends too.
    EXPECT_LE(TframePaintBox::StretchWithRetries(-1000000, 0, failing), 64);
    EXPECT_EQ(TframePaintBox::StretchWithRetries(0, 20, [](int) { return true; }), 1);
}

// ---- conversions and angles -------------------------------------------------------------

TEST(FrameConversions, DrawingAndScreenBothWays)
{
    DockedFrame d(400, 300);
    d.SetView(100, 200, 4.0);
    double px, py;
    ASSERT_TRUE(d->DrawingToScreen(px, py, 110.3, 190.1));
    EXPECT_EQ(px, std::floor(200 + 4 * 10.3));
    EXPECT_EQ(py, std::floor(150 + 4 * 9.9));
    double x, y;
    d->ScreenToDrawing(x, y, 240.7, 110.2);
    EXPECT_NEAR(x, 100 + 40 / 4.0, 1e-9);
    EXPECT_NEAR(y, 200 + 40 / 4.0, 1e-9);
    EXPECT_EQ(d->LengthToPixels(10.1), 40);  // whole pixels
    EXPECT_NEAR(d->PixelsToLength(35.9), 35 / 4.0, 1e-9);
}

TEST(FrameConversions, AngleFunctions)
{
    struct Dir {
        double x2, y2, azimuth;
    } dirs[] = {{1, 1, kPi / 4}, {1, -1, 3 * kPi / 4}, {-1, 0, 3 * kPi / 2}, {0, -5, kPi},
                {0, 0, 0},       {-1, -1, 5 * kPi / 4}, {-1, 1, 7 * kPi / 4}, {3, 0, kPi / 2}};
    for (const Dir &d : dirs)
        EXPECT_NEAR(TframePaintBox::DirectionAngle(0, 0, d.x2, d.y2), d.azimuth, 1e-12) << d.x2 << "," << d.y2;
    EXPECT_NEAR(TframePaintBox::AngleToAzimuth(kPi), 3 * kPi / 2, 1e-12);
    EXPECT_NEAR(TframePaintBox::AngleToAzimuth(kPi / 4), kPi / 4, 1e-12);
    EXPECT_EQ(TframePaintBox::AngleBetween(1, 1, 0, 1, 1, 0, 5, 0, 0), 0.0);  // A equals C
    EXPECT_NEAR(TframePaintBox::AngleBetween(1, 0, 0, 0, 0, 0, 0, 2, 0), kPi / 2, 1e-12);
    EXPECT_NEAR(TframePaintBox::AngleBetween(1, 0, 0, 0, 0, 0, -3, 0, 0), kPi, 1e-12);
    double xo, yo;
    TframePaintBox::TransformPoint(xo, yo, 100, 50, 10, 20, 2, 2, 15, 25);
    EXPECT_EQ(xo, 110);
    EXPECT_EQ(yo, 60);
}
