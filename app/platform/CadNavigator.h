// Drawing navigator: a widget that shows a CAD document, with fit to extents,
// zoom, pan, view history, rectangle and wheel zoom, view directions for 3D
// drawings, conversions between pixels and drawing coordinates, a paint hook
// for what its owner draws on top, and its mouse forwarded in drawing
// coordinates.  It may hold no drawing at all.
//
// Mouse: the left button drags a zoom rectangle (when rectangle zoom is on),
// or turns the view while the orbit control is shown; the middle button pans, the wheel zooms about the cursor (when wheel zoom is
// on and Shift is not held).  Every press, move, release and double click is
// also forwarded to the callbacks.
#pragma once

#include "CadDocument.h"
#include "CadFile.h"
#include "CadPainter.h"
#include "CadView.h"

#include <QColor>
#include <QImage>
#include <QPointF>
#include <QWidget>

#include <algorithm>
#include <functional>
#include <memory>

class QPainter;
class QPrinter;

struct CadMouseEvent {
    double x = 0.0;  // drawing coordinates (view plane: x, y in the plan views)
    double y = 0.0;
    QPointF pixel;
    Qt::MouseButton button = Qt::NoButton;  // the button that changed (none on a move)
    Qt::MouseButtons buttons;               // buttons held
    Qt::KeyboardModifiers modifiers;
};

class CadNavigator : public QWidget {
    Q_OBJECT
public:
    explicit CadNavigator(QWidget *parent = nullptr);
    ~CadNavigator() override;

    // ---- drawing -----------------------------------------------------------
    bool HasDrawing() const { return doc_ != nullptr; }
    CadDocument *Document() { return doc_.get(); }
    const CadDocument *Document() const { return doc_.get(); }
    // Takes the document (null: no drawing) and fits it to the view.
    void SetDocument(std::unique_ptr<CadDocument> doc);
    void ClearDocument() { SetDocument(nullptr); }
    // Loads a drawing file (told by content).  On success it replaces the
    // drawing and fits it; on failure the previous drawing stays.
    CadLoadResult LoadFile(const std::string &path);

    // ---- view ----------------------------------------------------------------
    CadViewTransform &View() { return view_; }
    const CadViewTransform &View() const { return view_; }
    // Recomputes the extents and fits them to the view (history kept).
    void FitToExtents();
    // Zooms by `factor` (> 1 enlarges) about the view's centre.
    void ZoomRelative(double factor);
    // Moves the picture by (dx, dy) pixels.
    void PanPixels(double dx, double dy);
    // Returns to the view before the last fit, zoom or pan; false when none.
    bool ZoomBack();
    // View direction 0..10 (see CadViewDirection); fits afterwards.
    void SetViewDirection(int direction);
    int ViewDirection() const { return view_.Projection().Direction(); }

    void SetRectZoomEnabled(bool on) { rectZoom_ = on; }
    bool RectZoomEnabled() const { return rectZoom_; }
    void SetWheelZoomEnabled(bool on) { wheelZoom_ = on; }
    bool WheelZoomEnabled() const { return wheelZoom_; }
    // The X (red), Y (green) and Z (blue) axes as the view direction shows
    // them, drawn small in the lower left corner (for 3D drawings).
    void SetShowAxes(bool on) { showAxes_ = on; update(); }
    bool ShowAxes() const { return showAxes_; }

    // ---- orbit control (3D drawings) ------------------------------------------
    // A ring over the middle of the view, hidden at first. While it is shown a
    // left drag turns the view about the centre of the drawing's extents: a drag
    // across the view's smaller side turns it half a turn.
    void SetOrbitShown(bool on);
    bool OrbitShown() const { return orbit_; }
    // Turns the viewer by `yaw` about the drawing's Z axis, then by `pitch`
    // about the view's horizontal axis (radians; see CadProjection::Turned),
    // keeping `pivot` on the same pixel.
    void Orbit(double yaw, double pitch, const CadVec3 &pivot);
    // Centre of the drawing's extents; the origin without a drawing.
    CadVec3 ExtentsCentre() const;
    // The ring's colour and its place in a view of that size.
    static QColor OrbitColour() { return QColor(0, 150, 255); }
    static QPointF OrbitCentre(int width, int height) { return QPointF(width / 2.0, height / 2.0); }
    static double OrbitRadius(int width, int height) { return 0.38 * std::min(width, height); }

    // ---- conversions ---------------------------------------------------------
    QPointF DrawingToPixel(double x, double y, double z = 0.0) const;
    QPointF PixelToDrawing(double px, double py) const;
    double LengthToPixels(double length) const { return view_.LengthToPixels(length); }
    double PixelsToLength(double pixels) const { return view_.PixelsToLength(pixels); }
    // Pixel at the middle of the view.
    QPointF ViewCentrePixel() const { return QPointF(width() / 2.0, height() / 2.0); }

    // ---- rendering -------------------------------------------------------------
    // What the view shows, painted into an image of `size` (the widget's size
    // when empty) around the same centre at the same scale: background,
    // drawing and, with `withHook`, the paint hook.
    QImage RenderImage(QSize size = QSize(), bool withHook = true) const;
    // The whole drawing painted into `target` (device pixels of the painter),
    // its extents filling the rectangle; line weights at the device's true
    // size.  Serves printer pages (a QPainter on a QPrinter).  False without a
    // drawing.
    bool RenderInto(QPainter &painter, const QRectF &target, bool withHook = false) const;
    // The one routine behind the screen, images and pages.
    void PaintAll(QPainter &painter, const CadViewTransform &view, double pixelsPerMm, bool withHook) const;

    // ---- hooks ---------------------------------------------------------------
    QColor Background = Qt::white;
    // Called after the drawing is painted, with the painter and the transform.
    std::function<void(QPainter &, const CadViewTransform &)> PaintHook;
    std::function<void(const CadMouseEvent &)> OnMouseMove;
    std::function<void(const CadMouseEvent &)> OnMouseDown;   // left and middle button
    std::function<void(const CadMouseEvent &)> OnRightDown;   // right button
    std::function<void(const CadMouseEvent &)> OnMouseUp;
    std::function<void(const CadMouseEvent &)> OnDblClick;

protected:
    void paintEvent(QPaintEvent *event) override;
    void resizeEvent(QResizeEvent *event) override;
    void mousePressEvent(QMouseEvent *event) override;
    void mouseMoveEvent(QMouseEvent *event) override;
    void mouseReleaseEvent(QMouseEvent *event) override;
    void mouseDoubleClickEvent(QMouseEvent *event) override;
    void wheelEvent(QWheelEvent *event) override;

private:
    CadMouseEvent MakeEvent(const QPointF &pixel, Qt::MouseButton button, Qt::MouseButtons buttons,
                            Qt::KeyboardModifiers modifiers) const;

    std::unique_ptr<CadDocument> doc_;
    CadViewTransform view_;
    bool rectZoom_ = true;
    bool wheelZoom_ = true;
    bool showAxes_ = false;
    bool orbit_ = false;
    bool orbiting_ = false;  // a left drag turns the view
    CadVec3 pivot_;
    bool fitPending_ = false;
    bool rubberBand_ = false;
    bool panning_ = false;
    QPointF pressPixel_, lastPixel_;
};
