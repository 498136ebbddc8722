// View transform of the drawing navigator, kept apart from the widget so that
// it is tested without a display.
//
// Three coordinate systems:
//   drawing (x, y, z)  the document's units, z up;
//   view plane (u, v)  the drawing projected along the view direction; for the
//                      plan views (directions 0 and 1) u = x and v = y;
//   pixels (px, py)    the widget's client area, x to the right, y down; (0, 0)
//                      is the top-left corner of the top-left pixel.
// The viewport centre shows the view-plane point `Centre()`; `Scale()` is in
// pixels per drawing unit.
#pragma once

#include "CadDocument.h"

#include <cstddef>
#include <vector>

// View directions as the 3D page numbers them (0 to 10).
enum class CadViewDirection {
    Default = 0,  // the drawing's own view: looking down on the XY plane
    Top = 1,
    Bottom = 2,
    Left = 3,
    Right = 4,
    Front = 5,
    Back = 6,
    SWIsometric = 7,
    SEIsometric = 8,
    NWIsometric = 9,
    NEIsometric = 10,
};

struct CadViewPoint {
    double u = 0.0;
    double v = 0.0;
};

// Orthographic projection of drawing points onto the view plane.
class CadProjection {
public:
    // Directions outside 0..10 count as 0.
    explicit CadProjection(int direction = 0);

    // The projection of a viewer who has moved by `yaw` about the drawing's Z axis, then by
    // `pitch` about the view's horizontal axis (radians, right-handed: a positive pitch lowers
    // the viewer). The result is free: it keeps the direction it started from as its number.
    CadProjection Turned(double yaw, double pitch) const;

    // The preset it shows, or (free) the one it was turned from.
    int Direction() const { return direction_; }
    bool IsFree() const { return free_; }
    bool IsPlan() const { return direction_ <= 1 && !free_; }
    CadViewPoint Project(const CadVec3 &p) const {
        return {p.x * right_.x + p.y * right_.y + p.z * right_.z, p.x * up_.x + p.y * up_.y + p.z * up_.z};
    }
    // Unit vectors of the view plane in drawing space, and the direction from
    // the drawing towards the viewer.
    const CadVec3 &RightAxis() const { return right_; }
    const CadVec3 &UpAxis() const { return up_; }
    const CadVec3 &Toward() const { return toward_; }

private:
    int direction_ = 0;
    bool free_ = false;
    CadVec3 right_{1, 0, 0}, up_{0, 1, 0}, toward_{0, 0, 1};
};

// Extents of the document in the view plane (u in minX/maxX, v in minY/maxY).
// In the plan views these are the document's true extents; otherwise the
// projected corners of every entity's box.
CadBox CadViewExtents(const CadDocument &doc, const CadProjection &projection);

class CadViewTransform {
public:
    void SetViewport(int widthPx, int heightPx);
    int ViewportWidth() const { return width_; }
    int ViewportHeight() const { return height_; }

    void SetDirection(int direction) { projection_ = CadProjection(direction); }
    void SetProjection(const CadProjection &projection) { projection_ = projection; }
    const CadProjection &Projection() const { return projection_; }

    double Scale() const { return scale_; }
    CadViewPoint Centre() const { return centre_; }
    // Ignored when the scale is not a positive finite number.
    void SetView(CadViewPoint centre, double scale);

    CadViewPoint ViewToPixel(CadViewPoint p) const {
        return {width_ / 2.0 + (p.u - centre_.u) * scale_, height_ / 2.0 - (p.v - centre_.v) * scale_};
    }
    CadViewPoint PixelToView(double px, double py) const {
        return {centre_.u + (px - width_ / 2.0) / scale_, centre_.v - (py - height_ / 2.0) / scale_};
    }
    CadViewPoint DrawingToPixel(const CadVec3 &p) const { return ViewToPixel(projection_.Project(p)); }
    CadViewPoint DrawingToPixel(double x, double y, double z = 0.0) const { return DrawingToPixel(CadVec3{x, y, z}); }
    // Drawing units per pixel and back.
    double PixelsToLength(double pixels) const { return pixels / scale_; }
    double LengthToPixels(double length) const { return length * scale_; }

    // Fits the view-plane box into the viewport, leaving `margin` (a fraction
    // of the viewport) free on each side.  A box of no width or height keeps
    // the scale along that axis out of the fit; a single point keeps the scale
    // and only centres.  False when the box is empty.
    bool FitTo(const CadBox &viewBox, double margin = 0.02);
    // Scales by `factor` (> 1 enlarges) about the viewport centre.
    void ZoomBy(double factor);
    // Scales about the pixel (px, py): the point under it stays under it.
    void ZoomAt(double factor, double px, double py);
    // Moves the picture by (dx, dy) pixels.
    void PanPixels(double dx, double dy);
    // Fits the view-plane rectangle between two pixel corners; false (and no
    // change) when it spans less than 2 pixels either way.
    bool ZoomToPixelRect(double x1, double y1, double x2, double y2);

    // View history: `PushHistory` records the current centre and scale,
    // `Back` returns to the last recorded one.  At most 100 entries are kept.
    void PushHistory();
    bool Back();
    std::size_t HistoryDepth() const { return history_.size(); }

private:
    struct State {
        CadViewPoint centre;
        double scale;
    };
    int width_ = 1, height_ = 1;
    double scale_ = 1.0;
    CadViewPoint centre_;
    CadProjection projection_;
    std::vector<State> history_;
};
