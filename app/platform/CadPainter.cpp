/*
 * Draws a CAD document with a QPainter by walking its entities in order and turning each into
 * pixel geometry. PaintCadDocument runs a short-lived Painter, whose Entity settles layer, colour
 * and line weight, sets the pen and then draws by type. Round shapes and polylines become point
 * chains that Chain culls and clips; texts are placed from a direction and height measured in
 * pixels. Inserts recurse with a combined transform and share byBlockWeight_, open_ and visited_,
 * the first two being put back after each insert. The free functions at the end answer an entity's
 * colour and build a view fitted to a rectangle.
 */
#include "CadPainter.h"

#include <QFont>
#include <QFontMetricsF>
#include <QPainter>
#include <QPainterPath>
#include <QPolygonF>

#include <algorithm>
#include <cmath>

namespace {

constexpr double kPi = 3.14159265358979323846;
// Pixel coordinates beyond this are clipped before Qt sees them (the raster
// engine works in fixed point and misdraws far-away coordinates).
constexpr double kSafe = 1.0e6;

// Red sits in bits 16 to 23, the reverse of TColor in Colors.h: 0xFF8000 gives red 255, green 128,
// blue 0.
QColor FromRgb(std::uint32_t rgb) { return QColor((rgb >> 16) & 0xFF, (rgb >> 8) & 0xFF, rgb & 0xFF); }

QColor Aci(int index, const QColor &background)
{
    // Lightness runs from 0 to 255; exactly 128 still counts as dark and gives white.
    if (index == 7)  // white on dark, black on light
        return background.lightness() > 128 ? QColor(Qt::black) : QColor(Qt::white);
    return FromRgb(CadAciToRgb(index));
}

// byBlock arrives as a finished colour, so nested inserts need no lookup back through their
// parents.
QColor Resolve(const CadColor &c, const CadLayer *layer, const QColor &byBlock, const QColor &background)
{
    switch (c.mode) {
    case CadColor::Mode::ByLayer:
        if (!layer)
            return Aci(7, background);
        // A layer colour in any mode but True is read by its index, so a layer can't refer on to
        // another layer or block.
        return layer->colour.mode == CadColor::Mode::True ? FromRgb(layer->colour.rgb)
                                                          : Aci(layer->colour.index, background);
    case CadColor::Mode::ByBlock: return byBlock;
    case CadColor::Mode::Index: return Aci(c.index, background);
    case CadColor::Mode::True: return FromRgb(c.rgb);
    }
    return Aci(7, background);
}

// Liang-Barsky clip of the segment a-b to r; false when nothing is left.
bool ClipSegment(QPointF &a, QPointF &b, const QRectF &r)
{
    double t0 = 0, t1 = 1, dx = b.x() - a.x(), dy = b.y() - a.y();
    // Narrows the kept range t0..t1 by one edge: p < 0 means the segment enters there and raises
    // t0, p > 0 means it leaves and lowers t1. With x from -150 to 250 and edges at -50 and 150,
    // the left gives t = 100/400 = 0.25 and the right 300/400 = 0.75.
    auto edge = [&](double p, double q) {
        // Parallel to the edge there is no crossing to divide by; the segment stays if it lies on
        // the inner side. A zero-length segment takes this path at all four edges, so a single
        // point inside is kept.
        if (p == 0)
            return q >= 0;
        double t = q / p;
        if (p < 0) {
            if (t > t1) return false;
            t0 = std::max(t0, t);
        } else {
            if (t < t0) return false;
            t1 = std::min(t1, t);
        }
        return true;
    };
    if (!edge(-dx, a.x() - r.left()) || !edge(dx, r.right() - a.x()) || !edge(-dy, a.y() - r.top()) ||
        !edge(dy, r.bottom() - a.y()))
        return false;
    // b is computed from the old start point, so that has to be kept before a is overwritten.
    QPointF a0 = a;
    a = QPointF(a0.x() + t0 * dx, a0.y() + t0 * dy);
    b = QPointF(a0.x() + t1 * dx, a0.y() + t1 * dy);
    return true;
}

// Holds references to its arguments, which must outlive it.
class Painter {
public:
    Painter(QPainter &p, const CadDocument &doc, const CadViewTransform &view, const CadPaintOptions &opt)
        : p_(p), doc_(doc), view_(view), opt_(opt)
    {
        double m = 50.0;  // a margin so that clipped wide lines still reach the edge
        // An 800 by 600 viewport gives x from -50 to 850 and y from -50 to 650.
        visible_ = QRectF(-m, -m, view.ViewportWidth() + 2 * m, view.ViewportHeight() + 2 * m);
        safe_ = QRectF(-kSafe, -kSafe, 2 * kSafe, 2 * kSafe);
    }

    void Run()
    {
        // At top level there is no insert to inherit from, so ByBlock resolves to colour 7 against
        // the background.
        for (const auto &e : doc_.Entities)
            Entity(e, CadXform{}, nullptr, Aci(7, opt_.background), 0);
    }

private:
    QPointF Px(const CadXform &xf, const CadVec3 &p) const
    {
        // xf takes block coordinates to drawing coordinates, and only then does the view project
        // them.
        CadViewPoint q = view_.DrawingToPixel(xf.Apply(p));
        return QPointF(q.u, q.v);
    }

    static double XfScale(const CadXform &xf)
    {
        // An unevenly scaled insert is reduced to its larger factor, which sets both the arc steps
        // and the polyline widths.
        return std::max(std::hypot(xf.a, xf.b), std::hypot(xf.c, xf.d));
    }

    // A pixel width above 1 wins over the line weight; only wide polylines pass one. Otherwise the
    // weight counts when pixelsPerMm is set: weight 25 at 10 pixels per millimetre gives 0.25 * 10
    // = 2.5 pixels.
    QPen Pen(const QColor &c, int lineWeight, double widthPx = 0.0) const
    {
        QPen pen(c);
        pen.setCapStyle(Qt::FlatCap);
        pen.setJoinStyle(Qt::RoundJoin);
        if (widthPx > 1.0) {
            pen.setWidthF(widthPx);
        } else if (opt_.pixelsPerMm > 0 && lineWeight > 0) {
            pen.setWidthF(std::max(1.0, lineWeight / 100.0 * opt_.pixelsPerMm));
        } else {
            pen.setWidth(0);  // cosmetic: one device pixel
            // A flat cap leaves out the end point of a one-pixel line; the square cap covers it.
            pen.setCapStyle(Qt::SquareCap);
        }
        return pen;
    }

    // An open or closed chain of pixel points, clipped where it reaches far.
    void Chain(const QPolygonF &pts, bool closed)
    {
        if (pts.size() < 2)
            return;
        QRectF box = pts.boundingRect();
        // An exactly horizontal or vertical chain has a box without height or width, which QRectF
        // doesn't count as intersecting. The extra pixel on each side gives it an area.
        if (!box.adjusted(-1, -1, 1, 1).intersects(visible_))
            return;
        // Up to half a million pixels around the visible area the chain goes to Qt whole, which
        // keeps its joins. Beyond that it is cut into separate lines.
        if (visible_.adjusted(-kSafe / 2, -kSafe / 2, kSafe / 2, kSafe / 2).contains(box)) {
            if (closed)
                p_.drawPolygon(pts);
            else
                p_.drawPolyline(pts);
            return;
        }
        int n = static_cast<int>(pts.size());
        // Four points give three segments when open and four when closed; the index modulo n leads
        // the last one back to the first point.
        for (int i = 0; i + 1 < n + (closed ? 1 : 0); ++i) {
            QPointF a = pts[i], b = pts[(i + 1) % n];
            if (ClipSegment(a, b, visible_))
                p_.drawLine(a, b);
        }
    }

    QPolygonF ArcPoints(const CadXform &xf, const CadVec3 &c, double r, double startDeg, double sweepDeg) const
    {
        // The step comes from the gap between chord and arc, r * (1 - cos(step / 2)) = 0.25. At
        // 100 pixels that is 2 * acos(0.9975), about 0.1415 radians, so a full circle takes 45
        // segments.
        double rpx = std::fabs(r) * view_.Scale() * XfScale(xf);
        // Chord error under a quarter pixel.
        double step = rpx > 0.25 ? 2.0 * std::acos(std::max(-1.0, 1.0 - 0.25 / rpx)) : kPi / 2;
        // The floor of 1e-4 keeps the division finite when a huge radius makes the step round to
        // zero.
        int n = static_cast<int>(std::ceil(std::fabs(sweepDeg) * kPi / 180.0 / std::max(step, 1e-4)));
        // At least 4 segments keep a tiny arc from collapsing to one chord, and 2048 bounds the
        // work at deep zoom.
        n = std::clamp(n, 4, 2048);
        QPolygonF pts;
        pts.reserve(n + 1);
        // Points are computed in the entity's own coordinates and projected one by one, so a
        // circle comes out as an ellipse in tilted views or uneven inserts.
        for (int k = 0; k <= n; ++k) {
            double a = (startDeg + sweepDeg * k / n) * kPi / 180.0;
            pts << Px(xf, {c.x + r * std::cos(a), c.y + r * std::sin(a), c.z});
        }
        return pts;
    }

    void Entity(const CadEntity &e, const CadXform &xf, const CadLayer *inheritedLayer, const QColor &byBlock,
                int depth)
    {
        // Inside a block, layer "0" means the layer of the insert.
        const CadLayer *layer = (inheritedLayer && e.layer == "0") ? inheritedLayer : doc_.FindLayer(e.layer);
        // Hiding an insert's layer hides its whole contents, since this returns before the
        // recursion. An entity whose layer isn't found is still drawn.
        if (layer && (!layer->visible || layer->frozen))
            return;
        QColor colour = Resolve(e.colour, layer, byBlock, opt_.background);
        // Line weight in hundredths of a millimetre: by layer, by block, or the
        // default of 0.25 mm that CAD programs print with.
        int lineWeight = e.lineWeight;
        // Order matters: a layer weight of -2 obtained here still passes through the by-block step
        // below.
        if (lineWeight == -1)
            lineWeight = layer ? layer->lineWeight : -3;
        if (lineWeight == -2)
            lineWeight = byBlockWeight_;
        // Zero isn't replaced, so weight 0 gets the one-pixel pen even when pixelsPerMm is set.
        if (lineWeight < 0)
            lineWeight = 25;
        p_.setPen(Pen(colour, lineWeight));
        // Without this, closed chains drawn with drawPolygon could be filled.
        p_.setBrush(Qt::NoBrush);

        if (const auto *pt = e.As<CadPoint>()) {
            QPointF q = Px(xf, pt->p);
            if (visible_.contains(q))
                p_.drawPoint(q);
        } else if (const auto *l = e.As<CadLine>()) {
            QPointF a = Px(xf, l->a), b = Px(xf, l->b);
            if (ClipSegment(a, b, visible_))
                p_.drawLine(a, b);
        } else if (const auto *c = e.As<CadCircle>()) {
            Chain(ArcPoints(xf, c->centre, c->radius, 0.0, 360.0), true);
        } else if (const auto *a = e.As<CadArc>()) {
            Chain(ArcPoints(xf, a->centre, a->radius, a->startAngle, CadArcSweep(a->startAngle, a->endAngle)), false);
        } else if (const auto *t = e.As<CadText>()) {
            Text(*t, xf, colour);
        } else if (const auto *m = e.As<CadMText>()) {
            MText(*m, xf, colour);
        } else if (const auto *pl = e.As<CadPolyline>()) {
            Polyline(*pl, xf, colour, lineWeight);
        } else if (const auto *s = e.As<CadSolid>()) {
            QPolygonF poly;
            for (int k : {0, 1, 3, 2})  // the outline of a SOLID runs 1, 2, 4, 3
                poly << Px(xf, s->corners[k]);
            if (!poly.boundingRect().intersects(visible_))
                return;
            // The cut edges follow visible_, 50 pixels outside the viewport.
            if (!safe_.contains(poly.boundingRect()))
                poly = poly.intersected(QPolygonF(visible_));
            p_.setBrush(colour);
            p_.drawPolygon(poly);
            p_.setBrush(Qt::NoBrush);
        } else if (const auto *ins = e.As<CadInsert>()) {
            const CadBlock *blk = doc_.FindBlock(ins->block);
            // A block that inserts itself (only a document built in memory
            // can; the reader refuses such files) ends here.
            if (!blk || depth >= CadMaxInsertDepth || std::find(open_.begin(), open_.end(), blk) != open_.end())
                return;
            // Coordinates pass through this insert first and then the outer transform, so nesting
            // accumulates while xf stays unchanged for the siblings.
            CadXform inner = CadXform::ForInsert(*ins, blk->base).Then(xf);
            int outerWeight = byBlockWeight_;
            // The contents see this insert's resolved weight as their by-block weight; the saved
            // value goes back afterwards for the entities that follow.
            byBlockWeight_ = lineWeight;
            open_.push_back(blk);
            for (const auto &be : blk->entities)
                if (++visited_ <= CadMaxPaintedEntities)
                    Entity(be, inner, layer, colour, depth + 1);
            // Without the pop, a second insert of the same block further on would be taken for a
            // block inside itself.
            open_.pop_back();
            byBlockWeight_ = outerWeight;
        }
    }

    void Polyline(const CadPolyline &pl, const CadXform &xf, const QColor &colour, int lineWeight)
    {
        const auto &v = pl.vertices;
        std::size_t n = v.size();
        if (n == 0)
            return;
        // The index wraps, so the closing segment can ask for vertex n. Lightweight polylines take
        // z from the elevation, older 2D ones only where their own z is 0, and 3D ones keep each
        // vertex's z.
        auto pos = [&](std::size_t i) {
            CadVec3 p = v[i % n].p;
            if (!pl.is3D && !pl.lightweight && p.z == 0.0)
                p.z = pl.elevation;
            if (pl.lightweight)
                p.z = pl.elevation;
            return p;
        };
        bool wide = std::any_of(v.begin(), v.end(), [](const CadVertex &x) { return x.startWidth > 0 || x.endWidth > 0; });
        // An open polyline has one segment fewer than vertices; n - 1 can't wrap because n == 0
        // has returned already.
        std::size_t segs = pl.closed ? n : n - 1;
        double scale = view_.Scale() * XfScale(xf);
        if (n == 1) {
            QPointF q = Px(xf, pos(0));
            if (visible_.contains(q))
                p_.drawPoint(q);
            return;
        }
        if (!wide) {
            QPolygonF pts;
            for (std::size_t i = 0; i < segs; ++i) {
                // Bulges are ignored for 3D polylines. Each later segment starts where the
                // previous one ended, so its first point is skipped below.
                auto seg = CadBulgePoints(pos(i), pos(i + 1), pl.is3D ? 0.0 : v[i].bulge, 3.0);
                for (std::size_t k = (i == 0 ? 0 : 1); k < seg.size(); ++k)
                    pts << Px(xf, seg[k]);
            }
            // The closing segment is already among the points, so even a closed polyline goes out
            // as an open chain.
            Chain(pts, false);
            return;
        }
        // Wide segments: each with the mean of its two widths.
        for (std::size_t i = 0; i < segs; ++i) {
            // Widths 0.2 and 0.4 at 50 pixels per unit give 0.3 * 50 = 15 pixels. A segment of no
            // width falls back to the line weight in Pen.
            double w = (v[i].startWidth + v[i].endWidth) / 2.0 * scale;
            p_.setPen(Pen(colour, lineWeight, w));
            QPolygonF pts;
            for (const auto &q : CadBulgePoints(pos(i), pos(i + 1), pl.is3D ? 0.0 : v[i].bulge, 3.0))
                pts << Px(xf, q);
            Chain(pts, false);
        }
    }

    void Text(const CadText &t, const CadXform &xf, const QColor &colour)
    {
        if (t.text.empty())
            return;
        CadVec3 anchor = CadTextAnchor(t);
        QPointF a = Px(xf, anchor);
        // The text's direction and height, through the insert and the view.
        double rot = t.rotation * kPi / 180.0;
        // One unit along the text and one across it are carried to pixels and measured. In plan
        // view at 20 pixels per unit without rotation, dir is (20, 0) and up is (0, -20), so
        // height 2.5 gives 50 pixels.
        QPointF dir = Px(xf, {anchor.x + std::cos(rot), anchor.y + std::sin(rot), anchor.z}) - a;
        QPointF up = Px(xf, {anchor.x - std::sin(rot), anchor.y + std::cos(rot), anchor.z}) - a;
        double hPx = std::fabs(t.height) * std::hypot(up.x(), up.y());
        double unitPx = std::hypot(dir.x(), dir.y());
        // Written as a negated comparison so that a NaN height is rejected too.
        if (!(hPx >= 1.0) || unitPx <= 0.0 || hPx > 1e5)
            return;  // too small to read (or seen edge-on)
        // These alignments stretch the text between two points; when the points coincide there is
        // no direction to take and the ordinary placement applies.
        bool aligned = (t.hAlign == 3 || t.hAlign == 5) && (t.align.x != t.insert.x || t.align.y != t.insert.y);
        if (aligned) {
            QPointF b = Px(xf, t.align);
            dir = b - a;
            unitPx = std::hypot(dir.x(), dir.y());
            if (unitPx <= 0.0)
                return;
        }
        // Rough cull: a text far off the view is not shaped at all.
        double reach = hPx * (1.0 + 1.0 * static_cast<double>(t.text.size()));
        // The reach is one text height per byte plus one: 10 bytes at 50 pixels give 550.
        if (!visible_.adjusted(-reach, -reach, reach, reach).contains(a))
            return;

        QFont font = FontFor(t.style, hPx);
        QFontMetricsF fm(font);
        QString s = QString::fromStdString(t.text);
        double w = fm.horizontalAdvance(s);
        double wf = (t.widthFactor > 0 ? t.widthFactor : 1.0);
        double x0 = 0.0, y0 = 0.0, sx = wf;
        double cap = fm.capHeight() > 0 ? fm.capHeight() : hPx;
        if (aligned) {
            // Only the width is stretched: a text 80 pixels long between points 200 pixels apart
            // gets 2.5, and the width factor is not used.
            sx = w > 0 ? unitPx / w : 1.0;
        } else if (t.hAlign == 4) {
            // Alignment 4 centres the text both ways on the anchor, whatever vAlign says.
            x0 = -w * wf / 2;
            y0 = cap / 2;
        } else {
            if (t.hAlign == 1) x0 = -w * wf / 2;
            else if (t.hAlign == 2) x0 = -w * wf;
            // y0 moves the baseline, and positive is down: cap puts the top of the capitals on the
            // anchor, and minus the descent lifts the lowest letters onto it.
            if (t.vAlign == 1) y0 = -fm.descent();
            else if (t.vAlign == 2) y0 = cap / 2;
            else if (t.vAlign == 3) y0 = cap;
        }
        p_.save();
        p_.setFont(font);
        p_.setPen(colour);
        p_.translate(a);
        // dir is already in pixels with y downwards, the sense in which Qt rotates, so the angle
        // needs no sign change: (0, -20) gives -90 degrees and runs up the screen.
        p_.rotate(std::atan2(dir.y(), dir.x()) * 180.0 / kPi);
        // The shift comes before the scale, so x0 already includes the width factor: 80 pixels at
        // factor 0.5, right-aligned, shift by -40.
        p_.translate(x0, y0);
        p_.scale(sx, 1.0);
        p_.drawText(QPointF(0, 0), s);
        p_.restore();
    }

    // The last style with a matching name and a face wins; without one the default font stays.
    // Capitals of 36 pixels ask for a font of 36 / 0.72 = 50 pixels.
    QFont FontFor(const std::string &styleName, double capPx) const
    {
        QFont font;
        for (const auto &s : doc_.Styles)
            if (s.name == styleName && !s.faceName.empty())
                font.setFamily(QString::fromStdString(s.faceName));
        // Text height is the height of capitals, about 0.72 of the em.
        font.setPixelSize(std::max(1, static_cast<int>(std::lround(capPx / 0.72))));
        return font;
    }

    void MText(const CadMText &t, const CadXform &xf, const QColor &colour)
    {
        auto lines = CadMTextLines(t);
        QPointF a = Px(xf, t.insert);
        double rot = t.rotation * kPi / 180.0;
        QPointF dir = Px(xf, {t.insert.x + std::cos(rot), t.insert.y + std::sin(rot), t.insert.z}) - a;
        QPointF up = Px(xf, {t.insert.x - std::sin(rot), t.insert.y + std::cos(rot), t.insert.z}) - a;
        double hPx = std::fabs(t.height) * std::hypot(up.x(), up.y());
        if (!(hPx >= 1.0) || std::hypot(dir.x(), dir.y()) <= 0.0 || hPx > 1e5)
            return;
        // Baselines lie 5/3 of the text height apart: 30 pixels give 50, so three lines make a
        // total of 30 + 2 * 50 = 130.
        double spacing = (t.lineSpacing > 0 ? t.lineSpacing : 1.0) * hPx * 5.0 / 3.0;
        double total = hPx + spacing * static_cast<double>(lines.size() - 1);
        std::size_t longest = 0;
        for (const auto &l : lines)
            longest = std::max(longest, l.size());
        double reach = total + hPx * static_cast<double>(longest);
        if (!visible_.adjusted(-reach, -reach, reach, reach).contains(a))
            return;
        QFont font = FontFor(t.style, hPx);
        QFontMetricsF fm(font);
        double cap = fm.capHeight() > 0 ? fm.capHeight() : hPx;
        int att = std::clamp(t.attachment, 1, 9);
        // Attachment points count row by row from the top left: 8 gives column 1 and row 2, bottom
        // centre. The block then starts at 0, half or all of its height above the insert point.
        int col = (att - 1) % 3, row = (att - 1) / 3;
        double yTop = -row * total / 2.0;  // screen y grows downwards
        p_.save();
        p_.setFont(font);
        p_.setPen(colour);
        p_.translate(a);
        p_.rotate(std::atan2(dir.y(), dir.x()) * 180.0 / kPi);
        for (std::size_t i = 0; i < lines.size(); ++i) {
            QString s = QString::fromStdString(lines[i]);
            // Each line is measured by itself, so centred and right-aligned lines have their own
            // starting x.
            double w = fm.horizontalAdvance(s);
            double x = col == 0 ? 0.0 : col == 1 ? -w / 2 : -w;
            p_.drawText(QPointF(x, yTop + cap + spacing * static_cast<double>(i)), s);
        }
        p_.restore();
    }

    QPainter &p_;
    const CadDocument &doc_;
    const CadViewTransform &view_;
    const CadPaintOptions &opt_;
    QRectF visible_, safe_;
    // Outside any insert a by-block weight therefore ends as the default of 25.
    int byBlockWeight_ = -3;
    std::vector<const CadBlock *> open_;  // blocks being painted, outermost first
    // Not reset between inserts, so the limit holds for the whole run. Top-level entities aren't
    // counted and still draw once it is reached.
    std::size_t visited_ = 0;             // entities visited inside inserts
};

}  // namespace

void PaintCadDocument(QPainter &painter, const CadDocument &doc, const CadViewTransform &view,
                      const CadPaintOptions &options)
{
    painter.save();
    Painter(painter, doc, view, options).Run();
    painter.restore();
}

QColor CadEntityColour(const CadDocument &doc, const CadEntity &e, const QColor &background)
{
    // Treats the entity as standing at top level: ByBlock gives colour 7, and layer "0" is looked
    // up as it is.
    return Resolve(e.colour, doc.FindLayer(e.layer), Aci(7, background), background);
}

CadViewTransform CadFitTransform(const CadDocument &doc, const QRectF &target, int direction)
{
    return CadFitTransform(doc, target, CadProjection(direction));
}

CadViewTransform CadFitTransform(const CadDocument &doc, const QRectF &target, const CadProjection &projection)
{
    CadViewTransform t;
    // Only the target's size counts, rounded to whole pixels; its position is left to the caller.
    t.SetViewport(static_cast<int>(std::lround(target.width())), static_cast<int>(std::lround(target.height())));
    t.SetProjection(projection);
    // Viewport and projection must be set by now, as the fit reads the one and the extents the
    // other. An empty box leaves scale 1 and centre (0, 0).
    t.FitTo(CadViewExtents(doc, t.Projection()), 0.0);
    return t;
}
