/*
 * Maps drawing coordinates to the screen in two stages: a projection onto a view plane, then a
 * centre and scale that place the plane in a pixel viewport. CadProjection builds its three axes
 * from a preset or by turning another projection, and CadViewExtents measures a document along
 * them. The zoom, pan, fit and history methods all change the view through SetView, which drops
 * unusable values, so the stored scale stays finite and positive.
 */
#include "CadView.h"

#include <algorithm>
#include <cmath>

namespace {

constexpr double kMinScale = 1e-12;
constexpr double kMaxScale = 1e12;

CadVec3 Cross(const CadVec3 &a, const CadVec3 &b)
{
    return {a.y * b.z - a.z * b.y, a.z * b.x - a.x * b.z, a.x * b.y - a.y * b.x};
}

// The vector must not have zero length, as the division isn't guarded.
CadVec3 Unit(const CadVec3 &a)
{
    double n = std::sqrt(a.x * a.x + a.y * a.y + a.z * a.z);
    return {a.x / n, a.y / n, a.z / n};
}

// v turned by angle a about the unit axis k (Rodrigues).
CadVec3 Rotate(const CadVec3 &v, const CadVec3 &k, double a)
{
    const double c = std::cos(a), s = std::sin(a);
    const double d = (k.x * v.x + k.y * v.y + k.z * v.z) * (1.0 - c);
    const CadVec3 x = Cross(k, v);
    return {v.x * c + x.x * s + k.x * d, v.y * c + x.y * s + k.y * d, v.z * c + x.z * s + k.z * d};
}

bool GoodScale(double s) { return std::isfinite(s) && s >= kMinScale && s <= kMaxScale; }

}  // namespace

CadProjection::CadProjection(int direction)
{
    static const CadVec3 toward[11] = {
        {0, 0, 1},   {0, 0, 1},  {0, 0, -1}, {-1, 0, 0}, {1, 0, 0}, {0, -1, 0},
        {0, 1, 0},   {-1, -1, 1}, {1, -1, 1}, {-1, 1, 1}, {1, 1, 1},
    };
    direction_ = (direction >= 0 && direction <= 10) ? direction : 0;
    toward_ = Unit(toward[direction_]);
    if (direction_ <= 1)
        return;  // plan: u = x, v = y
    // Straight up or down, the cross product of Z with the view direction would be zero and Unit
    // would divide by zero. Of the presets only 2 gets here, with right = (-1, 0, 0).
    if (std::fabs(toward_.z) > 0.999) {
        // Looking straight up: Y stays up the screen, X turns to the left.
        up_ = {0, 1, 0};
        right_ = Unit(Cross(up_, toward_));
    } else {
        // Z stays up the screen in side and isometric views.
        right_ = Unit(Cross(CadVec3{0, 0, 1}, toward_));
        // Both factors are perpendicular unit vectors, so the result needs no Unit. For direction
        // 7, right is (1, -1, 0) and up (1, 1, 2), each scaled to length 1.
        up_ = Cross(toward_, right_);
    }
}

CadProjection CadProjection::Turned(double yaw, double pitch) const
{
    CadProjection p = *this;
    if (!std::isfinite(yaw) || !std::isfinite(pitch))
        return p;
    const CadVec3 z{0, 0, 1};
    p.right_ = Rotate(right_, z, yaw);
    p.up_ = Rotate(up_, z, yaw);
    p.toward_ = Rotate(toward_, z, yaw);
    // Pitch turns about the right axis after yaw has moved it, so the two steps can't be swapped.
    p.up_ = Rotate(p.up_, p.right_, pitch);
    // Rebuilt from two of them, so that rounding never bends the frame out of square.
    p.toward_ = Unit(Cross(p.right_, Unit(p.up_)));
    p.up_ = Unit(Cross(p.toward_, p.right_));
    p.right_ = Unit(Cross(p.up_, p.toward_));
    // Set even for zero angles, so IsPlan turns false and extents come from projected box corners.
    p.free_ = true;
    return p;
}

CadBox CadViewExtents(const CadDocument &doc, const CadProjection &projection)
{
    if (projection.IsPlan()) {
        CadBox b = doc.Extents();
        b.minZ = b.maxZ = 0.0;
        return b;
    }
    CadBox out;
    CadBoxWalk walk(doc);
    for (const auto &e : doc.Entities) {
        CadBox b = walk.Box(e);
        if (!b.valid)
            continue;
        // The bits of k pick one corner: k = 5 takes maxX, minY and maxZ.
        for (int k = 0; k < 8; ++k) {
            CadVec3 p{(k & 1) ? b.maxX : b.minX, (k & 2) ? b.maxY : b.minY, (k & 4) ? b.maxZ : b.minZ};
            CadViewPoint q = projection.Project(p);
            out.Add(CadVec3{q.u, q.v, 0.0});
        }
    }
    return out;
}

void CadViewTransform::SetViewport(int widthPx, int heightPx)
{
    width_ = std::max(widthPx, 0);
    height_ = std::max(heightPx, 0);
}

void CadViewTransform::SetView(CadViewPoint centre, double scale)
{
    if (!GoodScale(scale) || !std::isfinite(centre.u) || !std::isfinite(centre.v))
        return;
    centre_ = centre;
    scale_ = scale;
}

bool CadViewTransform::FitTo(const CadBox &box, double margin)
{
    if (!box.valid)
        return false;
    CadViewPoint c{(box.minX + box.maxX) / 2.0, (box.minY + box.maxY) / 2.0};
    double bw = box.maxX - box.minX, bh = box.maxY - box.minY;
    // At most 0.45 on each side leaves a tenth of the viewport to fit into.
    margin = std::clamp(margin, 0.0, 0.45);
    double aw = width_ * (1.0 - 2.0 * margin), ah = height_ * (1.0 - 2.0 * margin);
    double s = scale_;
    if (aw > 0 && ah > 0) {
        // The tighter axis decides: a 200 by 100 box in 800 by 600 pixels gives min(4, 6) = 4.
        if (bw > 0 && bh > 0)
            s = std::min(aw / bw, ah / bh);
        else if (bw > 0)
            s = aw / bw;
        else if (bh > 0)
            s = ah / bh;
    }
    if (!GoodScale(s))
        s = GoodScale(scale_) ? scale_ : 1.0;
    SetView(c, s);
    return true;
}

void CadViewTransform::ZoomBy(double factor)
{
    if (!std::isfinite(factor) || factor <= 0.0)
        return;
    SetView(centre_, scale_ * factor);
}

void CadViewTransform::ZoomAt(double factor, double px, double py)
{
    if (!std::isfinite(factor) || factor <= 0.0 || !GoodScale(scale_ * factor))
        return;
    // Must be read before the view changes. With width 800, centre 0 and scale 1, pixel 600 shows
    // u = 200; doubling moves the centre to 200 - 200 / 2 = 100, and pixel 600 still shows 200.
    CadViewPoint p = PixelToView(px, py);
    double s = scale_ * factor;
    // Keep p under (px, py): centre = p - (pixel offset from the viewport centre) / s.
    SetView({p.u - (px - width_ / 2.0) / s, p.v + (py - height_ / 2.0) / s}, s);
}

void CadViewTransform::PanPixels(double dx, double dy)
{
    // The centre moves against the picture: 50 pixels right at scale 2 lower u by 25. v has the
    // other sign because pixels count downwards.
    SetView({centre_.u - dx / scale_, centre_.v + dy / scale_}, scale_);
}

bool CadViewTransform::ZoomToPixelRect(double x1, double y1, double x2, double y2)
{
    if (std::fabs(x2 - x1) < 2.0 || std::fabs(y2 - y1) < 2.0)
        return false;
    CadViewPoint a = PixelToView(x1, y1), b = PixelToView(x2, y2);
    CadBox box;
    box.Add(CadVec3{a.u, a.v, 0});
    box.Add(CadVec3{b.u, b.v, 0});
    return FitTo(box, 0.0);
}

void CadViewTransform::PushHistory()
{
    history_.push_back({centre_, scale_});
    if (history_.size() > 100)
        history_.erase(history_.begin());
}

bool CadViewTransform::Back()
{
    if (history_.empty())
        return false;
    State s = history_.back();
    history_.pop_back();
    // Only centre and scale come back; projection and viewport stay as they are now.
    SetView(s.centre, s.scale);
    return true;
}
