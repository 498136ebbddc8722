// What the frame paints itself over its drawing: grid, scale bar, overlay
// marks, and the painters and conversions they are made of.
//
// Painters draw on the canvas of the paint in progress (the navigator's paint
// hook, an image render, a printer page).  Called outside a paint they draw a
// transient mark: it is kept in an image over the view and shown until the next
// refresh or change of the view.
#include "fmFrameBox.h"

#include "Failures.h"
#include "Format.h"

#include <QFontMetrics>
#include <QImage>
#include <QPainter>
#include <QPolygon>
#include <QTransform>

#include <algorithm>
#include <cmath>

namespace {

// Paints the grid, the scale bar and the Overlay marks over the drawing, and converts between
// drawing units and view pixels. PaintOverlayHook points painter_ and paintView_ at the paint in
// progress, runs sgPaintBoxPaint, and clears both again. Painters reach their target through a
// Canvas and take their scale from ActiveView. The angle of texts, canvasEscapement_, carries over
// from one text to the next, so marks left out of a paint still have to set it. The extent
// functions must stay in step with the painters, or marks would be skipped wrongly.
constexpr double kPi = 3.14159265358979323846;
// Far-off pixel values are held here before they become ints.
constexpr double kPixelLimit = 1.0e7;

// The clamp comes before the cast because converting a double outside the range of int is
// undefined. Fractions are cut towards zero, so -2.7 becomes -2.
int Trunc(double v) { return static_cast<int>(std::trunc(std::clamp(v, -kPixelLimit, kPixelLimit))); }

// Drawing points as the view's pixels, truncated the way every painter places them.
QPolygon ScreenPolygon(const TframePaintBox &frame, int count, const double *x, const double *y)
{
    QPolygon poly;
    for (int i = 0; i < count; ++i) {
        double px, py;
        // The result is not looked at, and without a document px and py would stay unset. Callers
        // therefore check GetCADImage first.
        frame.DrawingToScreen(px, py, x[i], y[i]);
        poly << QPoint(Trunc(px), Trunc(py));
    }
    return poly;
}

QColor Q(TColor c) { return QColor(ColorRed(c), ColorGreen(c), ColorBlue(c)); }

bool SameView(const CadViewTransform &a, const CadViewTransform &b)
{
    // Exact comparison is intended: one side is a copy taken earlier, so the slightest pan, zoom
    // or resize counts as a different view.
    return a.Centre().u == b.Centre().u && a.Centre().v == b.Centre().v && a.Scale() == b.Scale() &&
           a.ViewportWidth() == b.ViewportWidth() && a.ViewportHeight() == b.ViewportHeight() &&
           a.Projection().Direction() == b.Projection().Direction();
}

// The index is the number of decimals, which is why PaintGrid clamps it to 0 to 9.
const char *const kGridFormats[10] = {"0",      "0.0",       "0.00",       "0.000",       "0.0000",
                                      "0.00000", "0.000000", "0.0000000", "0.00000000", "0.000000000"};

}  // namespace

// The canvas a painter draws on: the paint in progress, else the transient
// image over the view (opened here and shown once the painter is done).
class TframePaintBox::Canvas {
public:
    explicit Canvas(TframePaintBox &f) : f_(f)
    {
        // Inside a paint, or inside another Canvas, the painter already open is shared and this
        // object neither ends nor clears it.
        if (f.painter_) {
            p_ = f.painter_;
            return;
        }
        CadNavigator *nav = f.sgPaintBox;
        QSize size = nav->size();
        // p_ stays null for a view without area, so a Canvas has to be tested before it is drawn
        // on.
        if (size.isEmpty())
            return;
        nav->View().SetViewport(size.width(), size.height());
        // While size and view stay the same the image is kept, so successive transient marks add
        // up. Any change starts again from an empty image, because the old marks would sit in the
        // wrong place.
        if (f.transient_.isNull() || f.transient_.size() != size || !SameView(f.transientView_, nav->View())) {
            f.transient_ = QImage(size, QImage::Format_ARGB32_Premultiplied);
            f.transient_.fill(Qt::transparent);
            f.transientView_ = nav->View();
        }
        own_.begin(&f.transient_);
        own_.setFont(f.canvasFont_);
        // From here on a nested Canvas finds this painter and does not open a second one on the
        // same image.
        f.painter_ = &own_;
        p_ = &own_;
    }
    ~Canvas()
    {
        // Only the Canvas that opened its own painter closes it. The painter ends before the
        // update is requested, so the image is complete and free when the view draws it.
        if (own_.isActive()) {
            own_.end();
            f_.painter_ = nullptr;
            f_.sgPaintBox->update();
        }
    }
    Canvas(const Canvas &) = delete;
    Canvas &operator=(const Canvas &) = delete;

    QPainter *operator->() const { return p_; }
    explicit operator bool() const { return p_ != nullptr; }
    QPainter &operator*() const { return *p_; }

private:
    TframePaintBox &f_;
    QPainter own_;
    QPainter *p_ = nullptr;
};

namespace {

// Pen solid in the colour, brush clear; the painter's state comes back after.
class ShapeStyle {
public:
    ShapeStyle(QPainter &p, TColor colour) : p_(p)
    {
        p_.save();
        p_.setRenderHint(QPainter::Antialiasing, false);
        QPen pen(Q(colour));
        // Width 0 is Qt's cosmetic pen: one pixel wide whatever transform the painter carries.
        pen.setWidth(0);
        p_.setPen(pen);
        p_.setBrush(Qt::NoBrush);
    }
    ~ShapeStyle() { p_.restore(); }
    ShapeStyle(const ShapeStyle &) = delete;
    ShapeStyle &operator=(const ShapeStyle &) = delete;

private:
    QPainter &p_;
};

}  // namespace

const CadViewTransform &TframePaintBox::ActiveView() const
{
    // paintView_ is set only while PaintOverlayHook runs. An image or page render thus converts
    // with its own view, and calls from outside use the navigator's.
    return paintView_ ? *paintView_ : sgPaintBox->View();
}

void TframePaintBox::PaintOverlayHook(QPainter &painter, const CadViewTransform &view)
{
    painter_ = &painter;
    paintView_ = &view;
    // Only the navigator's own paint event is limited to its area; a render
    // into an image or onto a page paints everything.
    if (paintAreaPending_ && painter.device() == sgPaintBox)
        skipOutside_ = &paintArea_;
    // The limit holds for one paint, so the flag is cleared whether or not it was used.
    paintAreaPending_ = false;
    // Each paint starts with the canvas's own unrotated font.
    canvasEscapement_ = 0;
    painter.setFont(canvasFont_);
    painter.setRenderHint(QPainter::Antialiasing, false);
    sgPaintBoxPaint(nullptr);
    // The transient marks go on top of the overlay, and only while the view is the one they were
    // drawn in.
    if (!transient_.isNull() && SameView(transientView_, view))
        painter.drawImage(0, 0, transient_);
    // The painter and the view belong to the caller. Left set, these pointers would send the next
    // painter call to objects that may be gone.
    painter_ = nullptr;
    paintView_ = nullptr;
    skipOutside_ = nullptr;
}

void TframePaintBox::sgPaintBoxPaint(QObject *)
{
    Canvas c(*this);
    if (!c)
        return;
    PaintGrid();
    if (ShowScaleBar)
        PaintScaleBar();
    // The count is fixed before the loop, so marks added while painting wait for the next paint,
    // and the second test stops the loop if Overlay shrinks.
    const std::size_t n = Overlay.size();
    for (std::size_t i = 0; i < n && i < Overlay.size(); ++i) {
        const TTmpEntity &e = *Overlay[i];
        if (skipOutside_ && !MarkMayTouch(e, *skipOutside_)) {
            SkipTextMark(e);
            continue;
        }
        // Each kind needs a minimum number of points; a mark with fewer is passed over instead of
        // being read past its end.
        auto has = [&](int count) { return e.Count >= count; };
        // Slots beyond the plain points mean different things by kind. X[1] is the radius of
        // CIRCLE and ARC, X[2] and Y[2] are the angles of ARC, and for both arrows they are head
        // width and head length in pixels. PT takes its symbol number from the start of Text. The
        // texts take their angle from Z[0].
        if (e.Kind == "BMP" && has(2))
            PaintBitmap(e.Text, e.X[0], e.Y[0], e.X[1], e.Y[1]);
        else if (e.Kind == "PT" && has(1))
            PaintMarker(e.Colour, LeadingInt(e.Text), e.X[0], e.Y[0], e.Size);
        else if (e.Kind == "LINE" && has(2))
            PaintLine(e.Colour, e.X[0], e.Y[0], e.X[1], e.Y[1]);
        else if (e.Kind == "CIRCLE" && has(2))
            PaintCircle(e.Colour, e.X[0], e.Y[0], e.X[1]);
        else if (e.Kind == "ARC" && has(3))
            PaintArc(e.Colour, e.X[0], e.Y[0], e.X[1], e.X[2], e.Y[2]);
        else if (e.Kind == "ELLIPSE" && has(3))
            PaintEllipse(e.Colour, e.X[0], e.Y[0], e.X[1], e.Y[1], e.X[2], e.Y[2]);
        else if (e.Kind == "TEXT" && has(1))
            PaintText(e.Text, e.Colour, e.X[0], e.Y[0], e.Z[0]);
        else if (e.Kind == "TEXT_LINE_END" && has(2))
            PaintLineEndText(e.Text, e.Colour, e.X[0], e.Y[0], e.X[1], e.Y[1], e.Z[0], e.Z[1] > 0.1);
        else if (e.Kind == "POLYLINE" && e.Count > 0)
            PaintPolyline(e.Count, e.X.data(), e.Y.data(), e.Colour);
        else if (e.Kind == "SOLID" && has(4))
            PaintSolid(e.Colour, e.X[0], e.Y[0], e.X[1], e.Y[1], e.X[2], e.Y[2], e.X[3], e.Y[3]);
        else if (e.Kind == "ARRORW" && has(3))
            PaintArrow(e.Colour, Trunc(e.X[2]), e.X[0], e.Y[0], e.X[1], e.Y[1], Trunc(e.Y[2]));
        else if (e.Kind == "ARRORWF" && has(3))
            PaintFilledArrow(e.Colour, Trunc(e.X[2]), e.X[0], e.Y[0], e.X[1], e.Y[1], Trunc(e.Y[2]));
    }
}

// ---- conversions and angles ------------------------------------------------------

void TframePaintBox::TransformPoint(double &xo, double &yo, double x0o, double y0o, double x0, double y0,
                                    double sx, double sy, double x, double y)
{
    // Scales about (x0, y0) and moves the result to (x0o, y0o). For example, x = 12 with x0 = 10,
    // sx = 2 and x0o = 100 gives 104.
    xo = (x - x0) * sx + x0o;
    yo = (y - y0) * sy + y0o;
}

// Without a document it returns false and leaves px and py as they were. The pixel is found by
// floor, so -0.3 falls in pixel -1 and does not share pixel 0 with 0.3.
bool TframePaintBox::DrawingToScreen(double &px, double &py, double x, double y) const
{
    if (!GetCADImage())
        return false;
    CadViewPoint p = ActiveView().DrawingToPixel(x, y, 0.0);
    // The pixel the point lies in.
    px = std::floor(std::clamp(p.u, -kPixelLimit, kPixelLimit));
    py = std::floor(std::clamp(p.v, -kPixelLimit, kPixelLimit));
    return true;
}

void TframePaintBox::ScreenToDrawing(double &x, double &y, double px, double py) const
{
    // The view plane's u and v are taken as x and y, and no document is needed. The pixel is cut
    // to a whole number first.
    CadViewPoint p = ActiveView().PixelToView(std::trunc(px), std::trunc(py));
    x = p.u;
    y = p.v;
}

// Measured along x from the drawing's origin. Both ends are whole pixels, so the result is whole
// too and can differ by one as the view is panned. Without a document it is 0.
double TframePaintBox::LengthToPixels(double length) const
{
    double x0 = 0, y0 = 0, x1 = 0, y1 = 0;
    if (!DrawingToScreen(x0, y0, 0.0, 0.0) || !DrawingToScreen(x1, y1, length, 0.0))
        return 0.0;
    return std::fabs(x1 - x0);
}

// Measured down the screen, with the fraction of a pixel dropped: 7.9 pixels count as 7.
double TframePaintBox::PixelsToLength(double pixels) const
{
    double x0 = 0, y0 = 0, x1 = 0, y1 = 0;
    ScreenToDrawing(x0, y0, 0.0, 0.0);
    ScreenToDrawing(x1, y1, 0.0, std::trunc(pixels));
    return std::fabs(y1 - y0);
}

// Returns the direction in radians, clockwise from the y axis, from 0 up to 2 pi. Going from (0,
// 0), the point (1, 1) gives pi/4, (1, -1) gives 3 pi/4, (-1, -1) gives 5 pi/4 and (-1, 1) gives 7
// pi/4. Two equal points give 0.
double TframePaintBox::DirectionAngle(double x1, double y1, double x2, double y2)
{
    double dx = x2 - x1, dy = y2 - y1;
    if (dx == 0.0 && dy == 0.0)
        return 0.0;
    // The axis directions are settled first, so the division below never meets a zero dy.
    if (dy == 0.0)
        return dx > 0.0 ? kPi / 2 : 3 * kPi / 2;
    if (dx == 0.0)
        return dy > 0.0 ? 0.0 : kPi;
    double a = std::atan(std::fabs(dx) / std::fabs(dy));
    if (dx > 0 && dy > 0)
        return a;
    if (dx > 0 && dy < 0)
        return kPi - a;
    if (dx < 0 && dy < 0)
        return kPi + a;
    return 2 * kPi - a;
}

// The conversion is its own inverse, so it turns a clockwise angle from the y axis into a
// counter-clockwise one from the x axis and back. One full turn at most is added, which is enough
// for input from 0 to 2 pi.
double TframePaintBox::AngleToAzimuth(double a)
{
    double r = kPi / 2 - a;
    if (r < 0)
        r += 2 * kPi;
    return r;
}

double TframePaintBox::AngleBetween(double ax, double ay, double az, double cx, double cy, double cz, double bx,
                                    double by, double bz)
{
    double ux = ax - cx, uy = ay - cy, uz = az - cz;
    double vx = bx - cx, vy = by - cy, vz = bz - cz;
    double m = std::sqrt(ux * ux + uy * uy + uz * uz) * std::sqrt(vx * vx + vy * vy + vz * vz);
    // An arm of no length has no direction; returning 0 avoids the division by zero.
    if (m == 0.0)
        return 0.0;
    double c = (ux * vx + uy * vy + uz * vz) / m;
    // Rounding can push the cosine just past 1 or -1, where acos would return NaN.
    if (c >= 1.0)
        c = 1.0;
    if (c <= -1.0)
        c = -1.0;
    return std::acos(c);
}

// ---- grid and scale bar --------------------------------------------------------------

void TframePaintBox::PaintGrid()
{
    if (!ShowGrid || GridStepX < 1.0 || GridStepY < 1.0)
        return;
    // A grid whose lines would stand closer together than MinGridPixels in either direction is
    // left out, which also bounds the work when zoomed far out.
    double px = std::trunc(LengthToPixels(GridStepX)), py = std::trunc(LengthToPixels(GridStepY));
    if (px < MinGridPixels || py < MinGridPixels)
        return;
    Canvas c(*this);
    if (!c)
        return;
    const CadViewTransform &v = ActiveView();
    double L, T, R, B;
    // Pixel (0, 0) is the top left corner, so T is the larger y and B the smaller.
    ScreenToDrawing(L, T, 0, 0);
    ScreenToDrawing(R, B, v.ViewportWidth(), v.ViewportHeight());
    // The lines stand on multiples of the step, whatever the view's edge. With a step of 50, L =
    // 130 starts at 100, just outside the view, and R = 470 gives 450, which is raised to 500.
    double xs = std::trunc(L / GridStepX) * GridStepX;
    double xe = std::trunc(R / GridStepX) * GridStepX;
    if (xe < R)
        xe += GridStepX;
    double ys = std::trunc(B / GridStepY) * GridStepY;
    double ye = std::trunc(T / GridStepY) * GridStepY;
    if (ye < T)
        ye += GridStepY;
    const char *fx = kGridFormats[std::clamp(GridDecimalsX, 0, 9)];
    const char *fy = kGridFormats[std::clamp(GridDecimalsY, 0, 9)];
    c->save();
    QPen pen(Q(clBtnFace));
    pen.setWidth(0);
    pen.setStyle(Qt::DotLine);
    c->setPen(pen);
    // Adding the step again and again gathers rounding error. The tenth of a step keeps the last
    // line at xe without letting one more through.
    for (double x = xs; x < xe + 0.1 * GridStepX; x += GridStepX) {
        double x1, y1, x2, y2;
        DrawingToScreen(x1, y1, x, B);
        DrawingToScreen(x2, y2, x, T);
        c->setPen(pen);
        c->drawLine(Trunc(x1), Trunc(y1), Trunc(x2), Trunc(y2));
        // The label is the coordinate divided by the divisor: 1500 with a divisor of 1000 and one
        // decimal reads 1.5.
        TextOut(*c, Trunc(x1), 2, FormatFloat(fx, x / GridLabelDivisorX), clBlack, canvasEscapement_);
    }
    for (double y = ys; y < ye + 0.1 * GridStepY; y += GridStepY) {
        double x1, y1, x2, y2;
        DrawingToScreen(x1, y1, L, y);
        DrawingToScreen(x2, y2, R, y);
        c->setPen(pen);
        c->drawLine(Trunc(x1), Trunc(y1), Trunc(x2), Trunc(y2));
        TextOut(*c, 2, Trunc(y1), FormatFloat(fy, y / GridLabelDivisorY), clBlack, canvasEscapement_);
    }
    c->restore();
}

void TframePaintBox::PaintScaleBar()
{
    double L = ScaleBarLength;
    // With no length set, one is taken from about 35 pixels and rounded down by its size: 347
    // becomes 300 and 23 becomes 20. Values up to 10 keep their whole part.
    if (L <= 0.0) {
        double a = std::trunc(PixelsToLength(35));
        if (a > 100000)
            L = std::trunc(a * 0.00001) * 100000;
        else if (a > 10000)
            L = std::trunc(a * 0.0001) * 10000;
        else if (a > 1000)
            L = std::trunc(a * 0.001) * 1000;
        else if (a > 100)
            L = std::trunc(a * 0.01) * 100;
        else if (a > 10)
            L = std::trunc(a * 0.1) * 10;
        else
            L = a;
    }
    double p = LengthToPixels(L);
    const CadViewTransform &v = ActiveView();
    // p is one of the three pieces of the bar. It is not drawn when a piece is too short to read
    // or longer than half the view's width.
    if (p < MinScaleBarPixels || p > v.ViewportWidth() / 2)
        return;
    Canvas c(*this);
    if (!c)
        return;
    int h = v.ViewportHeight();
    TextOut(*c, 50, h - 62, FloatToStr(L) + "M", clBlack, canvasEscapement_);
    c->save();
    c->setRenderHint(QPainter::Antialiasing, false);
    QPen pen(Qt::black);
    pen.setWidth(0);
    c->setPen(pen);
    int top = h - 50, bottom = h - 45;
    // Each piece starts on the whole pixel where the one before ended, so truncation leaves no
    // gaps or overlaps between them.
    int l1 = 50, r1 = Trunc(p + l1);
    int l2 = r1, r2 = Trunc(p + l2);
    int l3 = r2, r3 = Trunc(p + l3);
    c->setBrush(Qt::NoBrush);
    // A one-pixel outline covers one pixel more than the rectangle's width and height, hence the 1
    // taken off. A piece of 40 pixels is outlined with width 39 and ends where the next fill
    // begins.
    c->drawRect(QRect(l2, top, r2 - l2 - 1, bottom - top - 1));  // outline as the rectangle's own pixels
    c->fillRect(QRect(l1, top, r1 - l1, bottom - top), Qt::black);
    c->fillRect(QRect(l3, top, r3 - l3, bottom - top), Qt::black);
    c->restore();
}

// ---- shapes ------------------------------------------------------------------------------

void TframePaintBox::PaintMarker(TColor colour, int kind, double x, double y, int size)
{
    double fx, fy;
    if (!DrawingToScreen(fx, fy, x, y))
        return;
    Canvas c(*this);
    if (!c)
        return;
    ShapeStyle style(*c, colour);
    const int sx = Trunc(fx), sy = Trunc(fy);
    // Whole-number half of the size, so sizes 8 and 9 both give 4 and size 1 gives 0.
    const int r = size / 2;
    // Height of an equilateral triangle with side 2r, rounded. For r = 5 it is 9: the apex A
    // stands 4 pixels above the centre, and B and C lie 5 below. Ad, Bd and Cd are the same
    // triangle upside down.
    const int h = Trunc(r * std::tan(60.0 * kPi / 180.0) + 0.5);
    const QPoint A(sx, Trunc(sy - h / 2.0 + 0.5));
    const QPoint B(sx + r, Trunc(sy + h / 2.0 + 0.5));
    const QPoint C(sx - r, B.y());
    const QPoint Ad(sx, Trunc(sy + h / 2.0 + 0.5));
    const QPoint Bd(sx + r, Trunc(sy - h / 2.0 + 0.5));
    const QPoint Cd(sx - r, Bd.y());
    QPainter &p = *c;
    // The shapes clear the brush again after filling, so an outline drawn later in the same symbol
    // stays empty.
    auto fill = [&](bool on) { p.setBrush(on ? QBrush(Q(colour)) : QBrush(Qt::NoBrush)); };
    auto tri = [&](QPoint a, QPoint b, QPoint d, bool filled) {
        fill(filled);
        QPolygon poly;
        poly << a << b << d;
        p.drawPolygon(poly);
        fill(false);
    };
    auto dot = [&] { p.drawPoint(sx, sy); };
    // A symbol of no radius shrinks to its centre.
    auto circle = [&](int q, bool filled) {
        if (q <= 0)
            return dot();
        fill(filled);
        p.drawEllipse(QRect(sx - q, sy - q, 2 * q, 2 * q));
        fill(false);
    };
    auto square = [&] {
        if (r <= 0)
            return dot();
        QPolygon poly;
        poly << QPoint(sx - r, sy - r) << QPoint(sx + r, sy - r) << QPoint(sx + r, sy + r) << QPoint(sx - r, sy + r);
        p.drawPolygon(poly);
    };
    // These come to r and h, and the cases below use whole thirds of them to find points on the
    // triangle's sides.
    const int dx = std::abs(A.x() - B.x()), dy = std::abs(A.y() - B.y());
    switch (kind) {
    case 0:
    case 13: tri(A, B, C, false); break;
    // A triangle with its lower third filled. For r = 5, dx is 5 and dy is 9, so the upper edge of
    // the fill lies 6 below the apex and 3 above the base.
    case 1: {
        tri(A, B, C, false);
        QPolygon q;
        q << QPoint(A.x() + 2 * dx / 3, A.y() + 2 * dy / 3) << B << C << QPoint(C.x() + dx / 3, C.y() - dy / 3);
        fill(true);
        p.drawPolygon(q);
        fill(false);
        break;
    }
    // The same triangle with its top third filled instead.
    case 2: {
        tri(A, B, C, false);
        QPolygon q;
        q << A << QPoint(A.x() + dx / 3 + 1, A.y() + dy / 3 + 1) << QPoint(A.x() - dx / 3 + 1, A.y() + dy / 3 + 1);
        fill(true);
        p.drawPolygon(q);
        fill(false);
        break;
    }
    case 3: {
        circle(r, false);
        const double s60 = std::sin(60.0 * kPi / 180.0), c60 = std::cos(60.0 * kPi / 180.0);
        QPolygon q;
        q << QPoint(Trunc(sx + r * s60), Trunc(sy + r * c60)) << QPoint(Trunc(sx - r * s60), Trunc(sy + r * c60))
          << QPoint(sx, sy - r);
        // A polyline does not close itself, so the first point is added again to draw the third
        // side of the inscribed triangle.
        q << q.first();
        p.drawPolyline(q);
        break;
    }
    case 4:
    case 12: tri(Ad, Bd, Cd, false); break;
    case 5:
        circle(r, false);
        // The inner ring's radius is a little over half the outer one: r = 6 gives 4.
        circle(Trunc(r - r / 2.0 + 1), false);
        dot();
        break;
    case 6:
        circle(r, false);
        dot();
        break;
    case 7: {
        QPolygon q;
        q << QPoint(sx, sy - r) << QPoint(sx + r, sy) << QPoint(sx, sy + r) << QPoint(sx - r, sy);
        p.drawPolygon(q);
        // The four strokes run from the corners of the surrounding square halfway to the centre,
        // which is where they meet the diamond's sides.
        const int u = r / 2;
        for (int ix : {-1, 1})
            for (int iy : {-1, 1})
                p.drawLine(sx + ix * r, sy + iy * r, sx + ix * u, sy + iy * u);
        dot();
        break;
    }
    case 8:
        square();
        dot();
        break;
    case 9:
        p.drawLine(sx, sy - r, sx, sy + r);
        p.drawLine(sx - r, sy, sx + r, sy);
        break;
    case 10: circle(r, false); break;
    case 11: square(); break;
    case 14: circle(r, true); break;
    case 15: p.fillRect(QRect(sx - r, sy - r, 2 * r, 2 * r), Q(colour)); break;
    case 16: tri(Ad, Bd, Cd, true); break;
    case 17: tri(A, B, C, true); break;
    // A number without a symbol still shows where the point is.
    default: dot(); break;
    }
}

void TframePaintBox::PaintLine(TColor colour, double x1, double y1, double x2, double y2)
{
    // An exception here is handed to QuietFailure with the painter's name instead of going
    // straight up into the paint loop. The shape painters down to PaintFilledArrow do the same.
    try {
        double a, b, d, e;
        if (!DrawingToScreen(a, b, x1, y1) || !DrawingToScreen(d, e, x2, y2))
            return;
        Canvas c(*this);
        if (!c)
            return;
        // Declared after the Canvas on purpose: locals are destroyed in reverse order, so the
        // painter's state is restored before the Canvas may end the painter.
        ShapeStyle style(*c, colour);
        c->drawLine(Trunc(a), Trunc(b), Trunc(d), Trunc(e));
    } catch (...) {
        QuietFailure("PaintLine");
    }
}

void TframePaintBox::PaintCircle(TColor colour, double cx, double cy, double radius)
{
    try {
        double sx, sy;
        if (!DrawingToScreen(sx, sy, cx, cy))
            return;
        // The radius is converted along x and used for both directions, so the circle stays round.
        double q = LengthToPixels(radius);
        Canvas c(*this);
        if (!c)
            return;
        ShapeStyle style(*c, colour);
        int l = Trunc(sx - q), t = Trunc(sy - q), r = Trunc(sx + q), b = Trunc(sy + q);
        c->drawEllipse(QRect(l, t, r - l, b - t));
    } catch (...) {
        QuietFailure("PaintCircle");
    }
}

void TframePaintBox::PaintArc(TColor colour, double cx, double cy, double radius, double startDeg, double endDeg)
{
    try {
        double x1, y1, x2, y2, sx, sy, ex, ey;
        if (!DrawingToScreen(x1, y1, cx - radius, cy + radius) || !DrawingToScreen(x2, y2, cx + radius, cy - radius))
            return;
        // Boxes this far out are not drawn (the sums of the corners overflow
        // what the drawing calls take).
        if (x1 + x2 > 32768 || y1 + y2 > 32768 || x1 + x2 + y1 + y2 > 32768)
            return;
        // Start and end are degrees counter-clockwise from the x axis; they serve to find the two
        // end points in pixels.
        double s = startDeg * kPi / 180.0, e = endDeg * kPi / 180.0;
        DrawingToScreen(sx, sy, cx + radius * std::cos(s), cy + radius * std::sin(s));
        DrawingToScreen(ex, ey, cx + radius * std::cos(e), cy + radius * std::sin(e));
        Canvas c(*this);
        if (!c)
            return;
        ShapeStyle style(*c, colour);
        QRect box(QPoint(Trunc(x1), Trunc(y1)), QPoint(Trunc(x2), Trunc(y2)));
        box = box.normalized();
        QPointF mid((Trunc(x1) + Trunc(x2)) / 2.0, (Trunc(y1) + Trunc(y2)) / 2.0);
        // Counter-clockwise on the screen from the start ray to the end ray.
        double a0 = std::atan2(-(Trunc(sy) - mid.y()), Trunc(sx) - mid.x()) * 180.0 / kPi;
        // The angles are taken again from the truncated pixels, so the arc fits the box it is
        // drawn in. The minus sign turns the downward screen y around.
        double a1 = std::atan2(-(Trunc(ey) - mid.y()), Trunc(ex) - mid.x()) * 180.0 / kPi;
        // Makes the sweep run counter-clockwise and stay above 0. From 170 to -170 degrees the
        // difference of -340 becomes 20, and equal angles give 360, a full circle.
        double span = std::fmod(a1 - a0, 360.0);
        if (span <= 0.0)
            span += 360.0;
        // Qt counts arc angles in sixteenths of a degree, positive counter-clockwise, so 90
        // degrees is passed as 1440.
        c->drawArc(QRect(box.left(), box.top(), box.width() - 1, box.height() - 1), Trunc(a0 * 16),
                   Trunc(span * 16));
    } catch (...) {
        QuietFailure("PaintArc");
    }
}

void TframePaintBox::PaintPolyline(int count, const double *x, const double *y, TColor colour)
{
    try {
        // ScreenPolygon relies on a document being there, so that is settled here. Both arrays
        // must hold at least count values.
        if (count <= 0 || !x || !y || !GetCADImage())
            return;
        const QPolygon poly = ScreenPolygon(*this, count, x, y);
        Canvas c(*this);
        if (!c)
            return;
        ShapeStyle style(*c, colour);
        c->drawPolyline(poly);
    } catch (...) {
        QuietFailure("PaintPolyline");
    }
}

void TframePaintBox::PaintSolid(TColor colour, double x1, double y1, double x2, double y2, double x3, double y3,
                                double x4, double y4)
{
    try {
        if (!GetCADImage())
            return;
        const double xs[4] = {x1, x2, x3, x4}, ys[4] = {y1, y2, y3, y4};
        const QPolygon poly = ScreenPolygon(*this, 4, xs, ys);
        Canvas c(*this);
        if (!c)
            return;
        // ShapeStyle leaves the brush clear, so the four corners are joined as an outline in the
        // order given, the last back to the first.
        ShapeStyle style(*c, colour);
        c->drawPolygon(poly);
    } catch (...) {
        QuietFailure("PaintSolid");
    }
}

void TframePaintBox::PaintArrow(TColor colour, int headWidth, double x1, double y1, double x2, double y2,
                                int headLength)
{
    try {
        if (!GetCADImage())
            return;
        double t = DirectionAngle(x1, y1, x2, y2);
        double ux = std::sin(t), uy = std::cos(t);
        double nx = -uy, ny = ux;  // a quarter turn counter-clockwise
        // The head is given in pixels and converted to drawing units here, so it keeps its size on
        // screen at any zoom. With a pixel worth 0.1 units, a head 10 wide and 20 long on a line
        // from (0, 0) to (10, 0) has its corners at (8, 0.5) and (8, -0.5).
        double w = PixelsToLength(headWidth) / 2.0, l = PixelsToLength(headLength);
        auto px = [&](double x, double y) {
            double a, b;
            DrawingToScreen(a, b, x, y);
            return QPoint(Trunc(a), Trunc(b));
        };
        QPoint P1 = px(x1, y1), P2 = px(x2, y2);
        QPoint H1 = px(x2 - l * ux + w * nx, y2 - l * uy + w * ny);
        QPoint H2 = px(x2 - l * ux - w * nx, y2 - l * uy - w * ny);
        Canvas c(*this);
        if (!c)
            return;
        ShapeStyle style(*c, colour);
        c->drawLine(P1, P2);
        QPolygon poly;
        // Runs along the shaft to the tip and then round the head back to the tip, in one stroke.
        poly << P1 << P2 << H1 << H2 << P2;
        c->drawPolyline(poly);
    } catch (...) {
        QuietFailure("PaintArrow");
    }
}

void TframePaintBox::PaintFilledArrow(TColor colour, int headWidth, double x1, double y1, double x2, double y2,
                                      int headLength)
{
    try {
        // Shaft and outline come first, with a Canvas of their own. Outside a paint, the second
        // Canvas below goes on in the same transient image, since the view has not changed.
        PaintArrow(colour, headWidth, x1, y1, x2, y2, headLength);
        if (!GetCADImage())
            return;
        double t = DirectionAngle(x1, y1, x2, y2);
        double ux = std::sin(t), uy = std::cos(t);
        double nx = -uy, ny = ux;
        double w = PixelsToLength(headWidth) / 2.0, l = PixelsToLength(headLength);
        auto px = [&](double x, double y) {
            double a, b;
            DrawingToScreen(a, b, x, y);
            return QPoint(Trunc(a), Trunc(b));
        };
        QPolygon head;
        head << px(x2, y2) << px(x2 - l * ux + w * nx, y2 - l * uy + w * ny)
             << px(x2 - l * ux - w * nx, y2 - l * uy - w * ny);
        Canvas c(*this);
        if (!c)
            return;
        ShapeStyle style(*c, colour);
        // Set after ShapeStyle has cleared the brush, and undone with the rest of the state when
        // ShapeStyle goes.
        c->setBrush(Q(colour));
        c->drawPolygon(head);
    } catch (...) {
        QuietFailure("PaintFilledArrow");
    }
}

void TframePaintBox::PaintEllipse(TColor colour, double x1, double y1, double x2, double y2, double x3, double y3)
{
    if (!GetCADImage())
        return;
    // The first two points are the ends of one axis, and the third counts only by its distance
    // from the centre. Points (0, 0), (10, 0) and (5, 3) give centre (5, 0) and half axes 5 and 3.
    double cx = (x1 + x2) / 2, cy = (y1 + y2) / 2;
    double a = std::hypot(x2 - cx, y2 - cy);
    double e1x = 1.0, e1y = 0.0;
    // When the first two points coincide, the x direction set above stays, which avoids dividing
    // by zero.
    if (a > 0.0) {
        e1x = (x2 - cx) / a;
        e1y = (y2 - cy) / a;
    }
    double e2x = -e1y, e2y = e1x;
    double b = std::hypot(x3 - cx, y3 - cy);
    QPolygon poly;
    // Steps of 10 degrees; step 36 comes back to the start and closes the curve.
    for (int k = 0; k <= 36; ++k) {
        double t = 10.0 * k * kPi / 180.0;
        double px, py;
        DrawingToScreen(px, py, cx + a * std::cos(t) * e1x + b * std::sin(t) * e2x,
                        cy + a * std::cos(t) * e1y + b * std::sin(t) * e2y);
        poly << QPoint(Trunc(px), Trunc(py));
    }
    poly.prepend(poly.first());  // the first segment has no length
    Canvas c(*this);
    if (!c)
        return;
    ShapeStyle style(*c, colour);
    c->drawPolyline(poly);
}

// ---- texts ---------------------------------------------------------------------------------

void TframePaintBox::TextOut(QPainter &p, int x, int y, const std::string &text, TColor colour, int escapement)
{
    p.save();
    p.setFont(canvasFont_);
    p.setPen(Q(colour));
    QFontMetrics fm(canvasFont_);
    // The top-left corner of the text at (x, y), turned about that corner.
    p.translate(x, y);
    // The escapement is in tenths of a degree counter-clockwise, while Qt turns clockwise, hence
    // the sign. A value of 900 turns the text to read upwards.
    if (escapement != 0)
        p.rotate(-escapement / 10.0);
    // Qt places a text by its baseline, so the ascent is added to bring the top edge to the given
    // point.
    p.drawText(QPoint(0, fm.ascent()), QString::fromStdString(text));
    p.restore();
}

void TframePaintBox::RebuildFont(double angle) { canvasEscapement_ = Trunc(angle * 10.0); }

void TframePaintBox::PaintTextAt(const std::string &text, TColor colour, double x, double y)
{
    double px, py;
    if (!DrawingToScreen(px, py, x, y))
        return;
    Canvas c(*this);
    if (!c)
        return;
    // Takes the angle the last text left behind, where PaintText sets its own.
    TextOut(*c, Trunc(px), Trunc(py), text, colour, canvasEscapement_);
}

void TframePaintBox::PaintText(const std::string &text, TColor colour, double x, double y, double angle)
{
    // Each text takes its own angle: a font left turned by an earlier text is
    // turned back for a text at angle 0.
    if (RecreateFont || std::fabs(angle) > 0.0001 || canvasEscapement_ != Trunc(angle * 10.0)) {
        // Happens before the returns below, so the angle is set even if the text cannot be placed.
        // SkipTextMark copies this for texts outside the painted area.
        RebuildFont(angle);
        RecreateFont = false;
    }
    double px, py;
    if (!DrawingToScreen(px, py, x, y))
        return;
    Canvas c(*this);
    if (!c)
        return;
    TextOut(*c, Trunc(px), Trunc(py), text, colour, canvasEscapement_);
}

// Finds the top left corner of a line-end text for both PaintLineEndText and MarkBounds, so the
// box that is tested is the one that is painted. On failure sx and sy keep their values.
bool TframePaintBox::LineEndTextCorner(const std::string &text, double x1, double y1, double x2, double y2,
                                       bool readsOutward, double &sx, double &sy) const
{
    if (!GetCADImage())
        return false;
    QFontMetrics fm(canvasFont_);
    double tw = PixelsToLength(fm.horizontalAdvance(QString::fromStdString(text)));
    double th = PixelsToLength(fm.height());
    double t = DirectionAngle(x1, y1, x2, y2);
    double ux = std::sin(t), uy = std::cos(t);
    // Ten pixels past the line's end. With a pixel worth 0.1 units, a line from (0, 0) to (0, 100)
    // and a text 8 wide and 2 high, a set flag gives the corner (-1, 101) and a clear one (1,
    // 109).
    double d = std::hypot(x2 - x1, y2 - y1) + PixelsToLength(10);
    if (!readsOutward)
        d += tw;
    double px = x1 + d * ux, py = y1 + d * uy;
    // Sideways by half the text height: left of the line when set, right when clear.
    double rx = std::sin(t + kPi / 2), ry = std::cos(t + kPi / 2);
    double side = readsOutward ? -th / 2 : th / 2;
    px += side * rx;
    py += side * ry;
    DrawingToScreen(sx, sy, px, py);
    return true;
}

void TframePaintBox::PaintLineEndText(const std::string &text, TColor colour, double x1, double y1, double x2,
                                      double y2, double angle, bool readsOutward)
{
    double sx, sy;
    if (!LineEndTextCorner(text, x1, y1, x2, y2, readsOutward, sx, sy))
        return;
    // Unlike PaintText, this neither looks at RecreateFont nor clears it.
    if (std::fabs(angle) > 0.0001 || canvasEscapement_ != Trunc(angle * 10.0))
        RebuildFont(angle);
    Canvas c(*this);
    if (!c)
        return;
    TextOut(*c, Trunc(sx), Trunc(sy), text, colour, canvasEscapement_);
}

// ---- extents of marks -------------------------------------------------------------------

void TframePaintBox::SkipTextMark(const TTmpEntity &e)
{
    // The text painters leave the font turned to the mark's angle.
    if (e.Kind == "TEXT" && e.Count >= 1) {
        // PaintTextAt draws at whatever angle is left, so later texts would depend on which marks
        // happened to lie in the painted area if this were left out.
        RebuildFont(e.Z[0]);
        RecreateFont = false;
    } else if (e.Kind == "TEXT_LINE_END" && e.Count >= 2 && GetCADImage()) {
        RebuildFont(e.Z[0]);
    }
}

namespace {

// Width of a text from its characters' widths, which the font engine keeps,
// where shaping the whole text costs far more; a pixel a character covers
// kerning.  Texts beyond Latin-1 are shaped.
int TextWidthBound(const QFontMetrics &fm, const std::string &text)
{
    int w = 0;
    for (unsigned char c : text) {
        // A byte from 0x80 up is part of a longer UTF-8 character and has no width of its own, so
        // the whole text is measured instead.
        if (c >= 0x80)
            return fm.horizontalAdvance(QString::fromStdString(text)) + 2;
        w += fm.horizontalAdvance(QChar(c)) + 1;
    }
    return w;
}

}  // namespace

bool TframePaintBox::MarkMayTouch(const TTmpEntity &e, const QRegion &area) const
{
    // The answer may be true for a mark that turns out to miss the area, but false must mean that
    // it paints nothing there, because the caller then skips it.
    if (e.Kind != "TEXT_LINE_END" || e.Count < 2)
        return area.intersects(MarkBounds(e));
    // A line-end text starts within ten pixels, its width and half its height
    // past the line's end: a first look without placing it.
    double px = 0, py = 0;
    if (!DrawingToScreen(px, py, e.X[1], e.Y[1]))
        return true;
    const QFontMetrics fm(canvasFont_);
    // Generous enough for any angle. A text 60 wide and 15 high gives 14 + 120 + 30 = 164, while
    // its farthest corner lies about 140 pixels from the line's end.
    const int m = 14 + 2 * TextWidthBound(fm, e.Text) + 2 * fm.height();
    if (!area.intersects(QRect(Trunc(px) - m, Trunc(py) - m, 2 * m + 1, 2 * m + 1)))
        return false;
    // The near candidates are now placed exactly, which costs measuring the shaped text.
    return area.intersects(MarkBounds(e));
}

QRect TframePaintBox::MarkBounds(const TTmpEntity &e) const
{
    const CadViewTransform &v = ActiveView();
    // The whole view stands for marks that cannot be placed and for kinds without a box of their
    // own, so they are repainted whenever part of the view is.
    const QRect all(0, 0, std::max(v.ViewportWidth(), sgPaintBox->width()),
                    std::max(v.ViewportHeight(), sgPaintBox->height()));
    // A box of radius m about a pixel.
    auto around = [](double px, double py, int m) { return QRect(Trunc(px) - m, Trunc(py) - m, 2 * m + 1, 2 * m + 1); };
    // A text is drawn from its top-left corner, turned about it as TextOut turns it.
    auto textBox = [&](double px, double py, const std::string &text, double angle) {
        const QFontMetrics fm(canvasFont_);
        QTransform t;
        t.translate(Trunc(px), Trunc(py));
        // Cut to tenths of a degree just as RebuildFont does, so 12.37 is turned by 12.3 in both
        // places.
        t.rotate(-Trunc(angle * 10.0) / 10.0);
        const QRectF unturned(-2, -2, TextWidthBound(fm, text) + 4, fm.height() + 4);
        return t.mapRect(unturned).toAlignedRect().adjusted(-2, -2, 2, 2);
    };
    double px = 0, py = 0;
    if (e.Kind == "PT" && e.Count >= 1) {
        if (!DrawingToScreen(px, py, e.X[0], e.Y[0]))
            return all;
        const int r = std::abs(e.Size / 2);
        // The same height PaintMarker uses. Radius, height and 2 spare pixels together reach past
        // the corners of each symbol; for size 10 that is 5 + 9 + 2 = 16.
        const int h = Trunc(r * std::tan(60.0 * kPi / 180.0) + 0.5);
        return around(px, py, r + h + 2);
    }
    if (e.Kind == "LINE" && e.Count >= 2) {
        double qx = 0, qy = 0;
        if (!DrawingToScreen(px, py, e.X[0], e.Y[0]) || !DrawingToScreen(qx, qy, e.X[1], e.Y[1]))
            return all;
        // The ends can come in any order, so the rectangle is normalized before the margin is
        // added. The margin also gives level and upright lines some thickness.
        return QRect(QPoint(Trunc(px), Trunc(py)), QPoint(Trunc(qx), Trunc(qy))).normalized().adjusted(-2, -2, 2, 2);
    }
    if (e.Kind == "TEXT" && e.Count >= 1) {
        if (!DrawingToScreen(px, py, e.X[0], e.Y[0]))
            return all;
        return textBox(px, py, e.Text, e.Z[0]);
    }
    if (e.Kind == "TEXT_LINE_END" && e.Count >= 2) {
        // The test on Z[1] has to match the one in sgPaintBoxPaint, or the box would lie on the
        // other side of the line.
        if (!LineEndTextCorner(e.Text, e.X[0], e.Y[0], e.X[1], e.Y[1], e.Z[1] > 0.1, px, py))
            return all;
        return textBox(px, py, e.Text, e.Z[0]);
    }
    return all;
}

std::vector<TFitMark> TframePaintBox::OverlayFitMarks() const
{
    std::vector<TFitMark> out;
    if (!GetCADImage())
        return out;
    const CadViewTransform &v = ActiveView();
    // A point of the drawing with the pixels a mark paints about it: the box is measured in
    // this view about the point's pixel; the same box stands about it at any scale.
    const auto add = [&](double x, double y, const QRect &box) {
        const CadViewPoint at = v.Projection().Project({x, y, 0.0});
        const CadViewPoint px = v.ViewToPixel(at);
        // The box is stored relative to the point's exact pixel position. QRect's right and bottom
        // name the last pixel inside, hence the 1 added: a point at 100.4 with a box from 95 to
        // 105 gives -5.4 and 5.6.
        out.push_back({at.u, at.v, box.left() - px.u, box.top() - px.v, box.right() + 1 - px.u,
                       box.bottom() + 1 - px.v});
    };
    const auto around = [&](double x, double y, int r) {
        const CadViewPoint px = v.DrawingToPixel(x, y, 0.0);
        add(x, y, QRect(Trunc(px.u) - r, Trunc(px.v) - r, 2 * r + 1, 2 * r + 1));
    };
    for (const auto &m : Overlay) {
        const TTmpEntity &e = *m;
        if (e.Kind == "PT" && e.Count >= 1) {
            around(e.X[0], e.Y[0], std::abs(e.Size) / 2 + 2);
        } else if (e.Kind == "LINE" && e.Count >= 2) {
            // The two ends are entered as separate marks, since the distance between them changes
            // with the scale and only the pixels around each stay fixed.
            around(e.X[0], e.Y[0], 1);
            around(e.X[1], e.Y[1], 1);
        } else if (e.Kind == "TEXT" && e.Count >= 1) {
            add(e.X[0], e.Y[0], MarkBounds(e));
        } else if (e.Kind == "TEXT_LINE_END" && e.Count >= 2) {
            // Placed from the line's end, whatever the scale.
            add(e.X[1], e.Y[1], MarkBounds(e));
        }
    }
    return out;
}

// ---- bitmap ---------------------------------------------------------------------------------

int TframePaintBox::StretchWithRetries(int left, int right, const std::function<bool(int right)> &copy)
{
    constexpr int kMaxTries = 64;
    int tries = 0;
    for (int k = 0;; ++k) {
        int r = right - k;
        // A box with no width cannot take a copy, however often it is tried.
        if (r - left <= 0 || tries >= kMaxTries)
            break;
        // Gives up once the right edge has come in by about a tenth of its coordinate. With left 0
        // and right 100, k = 10 is still tried (9 / 90) and k = 11 is not (10 / 89), so at most 11
        // tries are made. With a negative right edge this ratio never reaches the limit, and
        // kMaxTries ends the loop.
        if (k > 0 && !((k - 1.0) / r < 0.11))
            break;
        ++tries;
        if (copy(r))
            break;
    }
    // The number of tries, which does not tell whether the last one succeeded.
    return tries;
}

void TframePaintBox::PaintBitmap(const std::string &fileName, double x1, double y1, double x2, double y2)
{
    QImage img(QString::fromStdString(fileName));
    if (img.isNull())
        return;  // a picture that cannot be read draws nothing
    double fl, ft;
    if (!DrawingToScreen(fl, ft, x1, y1))
        return;
    int left = Trunc(fl), top = Trunc(ft), right, bottom;
    // A second corner of exactly (0, 0) stands for none: the picture keeps its own size in pixels
    // and does not scale with the view.
    if (x2 == 0.0 && y2 == 0.0) {
        right = left + img.width();
        bottom = top + img.height();
    } else {
        double fr, fb;
        DrawingToScreen(fr, fb, x2, y2);
        right = Trunc(fr);
        bottom = Trunc(fb);
    }
    Canvas c(*this);
    if (!c)
        return;
    StretchWithRetries(left, right, [&](int r) {
        int w = r - left, h = bottom - top;
        if (w <= 0 || h == 0)
            return false;
        // A bottom edge above the top means an upside-down picture. With top 200 and bottom 120, h
        // is -80, so the image is flipped and drawn from 120 with height 80.
        QImage src = h < 0 ? img.mirrored(false, true) : img;
        c->drawImage(QRect(left, std::min(top, bottom), w, std::abs(h)), src);
        return true;
    });
}
