/*
 * Turns mouse, resize and paint events into changes of one view transform and repaints the drawing
 * through it. Handlers and public calls alike change `view_` and then request a repaint; painting
 * reads that transform, and PaintAll serves both the screen and RenderImage. A drag lives in flags
 * set on press, advanced on move from `lastPixel_` and cleared on release. History is pushed
 * before a view change, so that ZoomBack has the earlier view to return to.
 */
#include "CadNavigator.h"

#include <QMouseEvent>
#include <QPaintDevice>
#include <QPainter>
#include <QWheelEvent>

#include <cmath>

namespace {
// A press that moves less than this is a click, not a zoom rectangle.
constexpr double kDragPixels = 4.0;
}  // namespace

CadNavigator::CadNavigator(QWidget *parent) : QWidget(parent)
{
    // Without tracking, Qt delivers moves only while a button is held, and OnMouseMove would miss
    // plain hovering.
    setMouseTracking(true);
    // Qt then skips erasing the widget, which relies on PaintAll filling the whole background
    // first.
    setAttribute(Qt::WA_OpaquePaintEvent);
    setFocusPolicy(Qt::ClickFocus);
    view_.SetViewport(width(), height());
}

CadNavigator::~CadNavigator() = default;

void CadNavigator::SetDocument(std::unique_ptr<CadDocument> doc)
{
    doc_ = std::move(doc);
    FitToExtents();
    update();
}

CadLoadResult CadNavigator::LoadFile(const std::string &path)
{
    // A failed load returns its status and message without touching `doc_` or the view.
    CadLoadResult r = LoadCadFile(path);
    if (r.Ok())
        SetDocument(std::make_unique<CadDocument>(std::move(*r.document)));
    r.document.reset();  // the navigator holds it now; the status still says Loaded
    return r;
}

// The history entry is pushed only after the early returns, so a call with no drawing, no widget
// size or no valid extents adds none.
void CadNavigator::FitToExtents()
{
    view_.SetViewport(width(), height());
    if (!doc_)
        return;
    // A view with no size yet (a frame not laid out) fits once it has one.
    fitPending_ = width() <= 0 || height() <= 0;
    if (fitPending_)
        return;
    // The extents are measured in the current projection, so SetViewDirection must set the
    // direction before it fits.
    CadBox box = CadViewExtents(*doc_, view_.Projection());
    if (!box.valid)
        return;
    view_.PushHistory();
    view_.FitTo(box, 0.02);
    update();
}

void CadNavigator::ZoomRelative(double factor)
{
    view_.PushHistory();
    view_.ZoomBy(factor);
    update();
}

void CadNavigator::PanPixels(double dx, double dy)
{
    view_.PushHistory();
    view_.PanPixels(dx, dy);
    update();
}

bool CadNavigator::ZoomBack()
{
    bool ok = view_.Back();
    update();
    return ok;
}

void CadNavigator::SetViewDirection(int direction)
{
    view_.SetDirection(direction);
    FitToExtents();
    update();
}

void CadNavigator::SetOrbitShown(bool on)
{
    orbit_ = on;
    // Showing or hiding the ring ends a turn in progress; the drag does not resume until the next
    // left press.
    orbiting_ = false;
    update();
}

// The origin also stands in for a drawing whose extents are not valid.
CadVec3 CadNavigator::ExtentsCentre() const
{
    if (!doc_)
        return {};
    const CadBox b = doc_->Extents();
    if (!b.valid)
        return {};
    return {(b.minX + b.maxX) / 2.0, (b.minY + b.maxY) / 2.0, (b.minZ + b.maxZ) / 2.0};
}

// The pivot's pixel has to be taken before the projection changes. This method pushes no history
// itself, so the many small turns of one drag add no entries here.
void CadNavigator::Orbit(double yaw, double pitch, const CadVec3 &pivot)
{
    const CadViewPoint at = view_.DrawingToPixel(pivot);
    view_.SetProjection(view_.Projection().Turned(yaw, pitch));
    // The pivot back on its pixel: the view centre moves by what the pivot moved.
    const CadViewPoint q = view_.Projection().Project(pivot);
    // Pixel v grows downwards and view v upwards, hence the opposite signs. In an 800 x 600 view
    // at scale 2, a pivot at pixel (500, 200) lies 50 units right of and 50 above the centre, so
    // the new centre is (q.u - 50, q.v - 50).
    const double s = view_.Scale();
    view_.SetView({q.u - (at.u - view_.ViewportWidth() / 2.0) / s, q.v + (at.v - view_.ViewportHeight() / 2.0) / s},
                  s);
    update();
}

QPointF CadNavigator::DrawingToPixel(double x, double y, double z) const
{
    CadViewPoint p = view_.DrawingToPixel(x, y, z);
    return QPointF(p.u, p.v);
}

QPointF CadNavigator::PixelToDrawing(double px, double py) const
{
    CadViewPoint p = view_.PixelToView(px, py);
    return QPointF(p.u, p.v);
}

// Paints back to front: background, drawing, axes, hook, orbit ring. Sizes come from `view`, not
// the widget, because RenderImage passes a transform with another viewport.
void CadNavigator::PaintAll(QPainter &painter, const CadViewTransform &view, double pixelsPerMm, bool withHook) const
{
    painter.fillRect(QRectF(0, 0, view.ViewportWidth(), view.ViewportHeight()), Background);
    if (doc_) {
        CadPaintOptions opt;
        opt.background = Background;
        opt.pixelsPerMm = pixelsPerMm;
        PaintCadDocument(painter, *doc_, view, opt);
    }
    if (showAxes_) {
        painter.save();
        QPointF o(40, view.ViewportHeight() - 40.0);
        const CadVec3 axes[3] = {{1, 0, 0}, {0, 1, 0}, {0, 0, 1}};
        const QColor colours[3] = {Qt::red, QColor(0, 160, 0), Qt::blue};
        const char *names[3] = {"X", "Y", "Z"};
        for (int k = 0; k < 3; ++k) {
            CadViewPoint d = view.Projection().Project(axes[k]);
            QPointF tip = o + QPointF(d.u, -d.v) * 30.0;  // foreshortened as the view sees it
            painter.setPen(QPen(colours[k], 2));
            painter.drawLine(o, tip);
            // An axis pointing nearly at the viewer shrinks to a stub; below 0.2 (under 6 of its
            // 30 pixels) its letter is left out.
            if (std::hypot(d.u, d.v) > 0.2)
                painter.drawText(tip + QPointF(d.u, -d.v) * 8.0 + QPointF(-4, 4), names[k]);
        }
        painter.restore();
    }
    // The save and restore keep a pen, clip or transform set by the hook from reaching what is
    // painted afterwards.
    if (withHook && PaintHook) {
        painter.save();
        PaintHook(painter, view);
        painter.restore();
    }
    if (orbit_) {
        painter.save();
        const int w = view.ViewportWidth(), h = view.ViewportHeight();
        const QPointF c = OrbitCentre(w, h);
        // An 800 x 600 view gives a radius of 0.38 * 600 = 228 pixels.
        const double r = OrbitRadius(w, h);
        painter.setPen(QPen(OrbitColour(), 2));
        painter.setBrush(Qt::NoBrush);
        painter.drawEllipse(c, r, r);
        // Small rings on the quarters, where a drag turns about one axis.
        for (const QPointF d : {QPointF(r, 0), QPointF(-r, 0), QPointF(0, r), QPointF(0, -r)})
            painter.drawEllipse(c + d, 6.0, 6.0);
        painter.restore();
    }
}

QImage CadNavigator::RenderImage(QSize size, bool withHook) const
{
    if (size.isEmpty())
        size = this->size();
    QImage img(size, QImage::Format_RGB32);
    img.fill(Background);
    // Working on a copy leaves the widget's own viewport and history alone.
    CadViewTransform v = view_;
    v.SetViewport(size.width(), size.height());
    QPainter p(&img);
    PaintAll(p, v, 0.0, withHook);
    return img;
}

bool CadNavigator::RenderInto(QPainter &painter, const QRectF &target, bool withHook) const
{
    if (!doc_)
        return false;
    CadViewTransform v = CadFitTransform(*doc_, target, view_.Projection());
    // Dots per inch over 25.4 gives pixels per millimetre: 600 dpi is about 23.6.
    double ppmm = painter.device() ? painter.device()->logicalDpiX() / 25.4 : 0.0;
    painter.save();
    // The transform counts pixels from (0, 0), so the origin moves to the target's corner first;
    // the clip is then given in those shifted coordinates.
    painter.translate(target.topLeft());
    painter.setClipRect(QRectF(0, 0, target.width(), target.height()));
    CadPaintOptions opt;
    opt.background = Background;
    opt.pixelsPerMm = ppmm;
    PaintCadDocument(painter, *doc_, v, opt);
    if (withHook && PaintHook)
        PaintHook(painter, v);
    painter.restore();
    return true;
}

void CadNavigator::paintEvent(QPaintEvent *)
{
    QPainter p(this);
    view_.SetViewport(width(), height());
    PaintAll(p, view_, 0.0, true);
    if (rubberBand_) {
        QPen pen(Qt::DashLine);
        pen.setColor(Background.lightness() > 128 ? Qt::black : Qt::white);
        p.setPen(pen);
        p.setBrush(Qt::NoBrush);
        // Dragging up or left gives a negative width or height, which normalized() turns round.
        p.drawRect(QRectF(pressPixel_, lastPixel_).normalized());
    }
}

void CadNavigator::resizeEvent(QResizeEvent *event)
{
    // The centre stays where it is; the scale does not change.
    view_.SetViewport(width(), height());
    // Completes a fit that FitToExtents put off because the widget had no size.
    if (fitPending_ && width() > 0 && height() > 0)
        FitToExtents();
    QWidget::resizeEvent(event);
}

CadMouseEvent CadNavigator::MakeEvent(const QPointF &pixel, Qt::MouseButton button, Qt::MouseButtons buttons,
                                      Qt::KeyboardModifiers modifiers) const
{
    CadMouseEvent e;
    QPointF d = PixelToDrawing(pixel.x(), pixel.y());
    e.x = d.x();
    e.y = d.y();
    e.pixel = pixel;
    e.button = button;
    e.buttons = buttons;
    e.modifiers = modifiers;
    return e;
}

void CadNavigator::mousePressEvent(QMouseEvent *event)
{
    QPointF pos = event->position();
    pressPixel_ = lastPixel_ = pos;
    // While the ring is shown, a left drag turns the view even if rectangle zoom is on. The pivot
    // is fixed here for the whole drag.
    if (event->button() == Qt::LeftButton && orbit_ && doc_) {
        orbiting_ = true;
        pivot_ = ExtentsCentre();
    } else if (event->button() == Qt::LeftButton && rectZoom_ && doc_) {
        rubberBand_ = true;
    }
    if (event->button() == Qt::MiddleButton && doc_) {
        panning_ = true;
        // One entry per drag: the moves pan `view_` directly, so a single ZoomBack undoes the
        // whole pan.
        view_.PushHistory();
    }
    CadMouseEvent e = MakeEvent(pos, event->button(), event->buttons(), event->modifiers());
    if (event->button() == Qt::RightButton) {
        if (OnRightDown)
            OnRightDown(e);
    } else if (OnMouseDown) {
        OnMouseDown(e);
    }
}

void CadNavigator::mouseMoveEvent(QMouseEvent *event)
{
    QPointF pos = event->position();
    if (panning_) {
        view_.PanPixels(pos.x() - lastPixel_.x(), pos.y() - lastPixel_.y());
        update();
    }
    if (orbiting_ && (event->buttons() & Qt::LeftButton)) {
        // Dragging right turns the drawing to the right; dragging down tips its top towards the viewer.
        const double perPixel = 3.14159265358979323846 / std::max(1, std::min(width(), height()));
        Orbit(-(pos.x() - lastPixel_.x()) * perPixel, -(pos.y() - lastPixel_.y()) * perPixel, pivot_);
    }
    // Updated only after panning and turning, which both need the previous position.
    lastPixel_ = pos;
    if (rubberBand_)
        update();
    if (OnMouseMove)
        OnMouseMove(MakeEvent(pos, Qt::NoButton, event->buttons(), event->modifiers()));
}

void CadNavigator::mouseReleaseEvent(QMouseEvent *event)
{
    QPointF pos = event->position();
    if (event->button() == Qt::LeftButton && rubberBand_) {
        rubberBand_ = false;
        QPointF d = pos - pressPixel_;
        // Both sides must reach the limit: a drag of 200 by 3 pixels does not zoom.
        if (std::fabs(d.x()) >= kDragPixels && std::fabs(d.y()) >= kDragPixels) {
            view_.PushHistory();
            // When the zoom is refused, Back() takes off the entry just pushed.
            if (!view_.ZoomToPixelRect(pressPixel_.x(), pressPixel_.y(), pos.x(), pos.y()))
                view_.Back();
        }
        update();
    }
    if (event->button() == Qt::MiddleButton)
        panning_ = false;
    if (event->button() == Qt::LeftButton)
        orbiting_ = false;
    if (OnMouseUp)
        OnMouseUp(MakeEvent(pos, event->button(), event->buttons(), event->modifiers()));
}

// QWidget's own handler would call mousePressEvent; with this override the second press of a
// double click starts no drag and does not reach OnMouseDown.
void CadNavigator::mouseDoubleClickEvent(QMouseEvent *event)
{
    if (OnDblClick)
        OnDblClick(MakeEvent(event->position(), event->button(), event->buttons(), event->modifiers()));
}

void CadNavigator::wheelEvent(QWheelEvent *event)
{
    if (!wheelZoom_ || !doc_ || (event->modifiers() & Qt::ShiftModifier)) {
        event->ignore();
        return;
    }
    // A usual wheel notch reports 120, so one notch forward zooms by 1.25, two by 1.5625 and one
    // back by 0.8; finer devices give fractions. Purely sideways scrolling gives 0 and pushes no
    // history.
    double steps = event->angleDelta().y() / 120.0;
    if (steps == 0.0)
        return;
    view_.PushHistory();
    view_.ZoomAt(std::pow(1.25, steps), event->position().x(), event->position().y());
    update();
    event->accept();
}
