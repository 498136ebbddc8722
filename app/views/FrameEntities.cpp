// Drawing entities and layers of the frame: real entities on named layers,
// layer visibility, placeholder texts, captured entities and inserted drawings.
//
// Layer rules shared by every adder: a missing layer is created with the colour
// of the first entity put on it and keeps it; an entity's own colour is set only
// on layer "0", elsewhere the layer's colour applies.  Line weights are in
// hundredths of a millimetre.
#include "fmFrameBox.h"

#include "CadFile.h"
#include "FilePaths.h"
#include "TRoad.h"

#include <QFontMetrics>

#include <algorithm>
#include <cctype>
#include <cmath>

namespace {

// Turns drawing calls into CadEntity records in the document that GetCADImage returns, and reads
// or changes the entities already there. The adders follow one path: stop if there is no document,
// make the layer with AddLayer, set layer and colour with PrepareEntity, fill in the geometry, and
// hand the entity to AddEntity, which notes its index in lastEntity_. The two line-end text
// methods work out a position and leave the rest to AddText. CaptureLayerEntities copies geometry
// out into Captured records, and InsertDrawing brings a whole drawing file in as a block.
constexpr double kPi = 3.14159265358979323846;

std::string Upper(std::string s)
{
    // Each byte goes through unsigned char because std::toupper is undefined for negative values,
    // which the bytes of non-ASCII names can be where char is signed.
    for (char &c : s)
        c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
    return s;
}

CadVec3 V(double x, double y, double z = 0.0) { return {x, y, z}; }

}  // namespace

void TframePaintBox::AddLayer(const std::string &name, TColor colour)
{
    CadDocument *doc = GetCADImage();
    if (!doc)
        return;
    // The mask passes on the low 24 bits, so whatever a TColor carries in its top byte is dropped:
    // 0xFF00000F goes on as 0x00000F. PrepareEntity masks the same way, so a layer and an entity
    // given the same colour agree.
    doc->AddLayer(name, CadColor::FromBgr(static_cast<std::uint32_t>(colour) & 0xFFFFFF));
}

// Sets layer and colour and nothing else; line weight and geometry stay with the caller. It has to
// run before AddEntity, which moves the entity away.
void TframePaintBox::PrepareEntity(CadEntity &e, TColor colour, const std::string &layer)
{
    e.layer = layer;
    e.colour = layer == "0" ? CadColor::FromBgr(static_cast<std::uint32_t>(colour) & 0xFFFFFF) : CadColor::ByLayer();
}

void TframePaintBox::AddEntity(CadEntity entity)
{
    CadDocument *doc = GetCADImage();
    if (!doc)
        return;
    doc->Entities.push_back(std::move(entity));
    // An index rather than a pointer, so it stays valid when the container grows. Removing
    // entities shifts the indexes, which is why DeleteLayerEntities resets it.
    lastEntity_ = static_cast<int>(doc->Entities.size()) - 1;
}

void TframePaintBox::AddPoint(TColor colour, int, double x, double y, double z, const std::string &layer)
{
    if (!GetCADImage())
        return;
    AddLayer(layer, colour);
    CadEntity e;
    PrepareEntity(e, colour, layer);
    e.data = CadPoint{V(x, y, z)};  // points carry no line weight
    AddEntity(std::move(e));
}

void TframePaintBox::AddLine(TColor colour, int lineWeight, double x1, double y1, double z1, double x2, double y2,
                             double z2, const std::string &layer)
{
    if (!GetCADImage())
        return;
    AddLayer(layer, colour);
    CadEntity e;
    PrepareEntity(e, colour, layer);
    e.lineWeight = lineWeight;
    e.data = CadLine{V(x1, y1, z1), V(x2, y2, z2)};
    AddEntity(std::move(e));
}

void TframePaintBox::AddCircle(TColor colour, int lineWeight, double radius, double cx, double cy, double cz,
                               const std::string &layer)
{
    if (!GetCADImage())
        return;
    AddLayer(layer, colour);
    CadEntity e;
    PrepareEntity(e, colour, layer);
    e.lineWeight = lineWeight;
    e.data = CadCircle{V(cx, cy, cz), radius};
    AddEntity(std::move(e));
}

// The angles are in degrees and are stored unchanged, whereas DirectionAngle returns radians.
// CaptureLayerEntities later copies the same two values into its ARC record.
void TframePaintBox::AddArc(TColor colour, int lineWeight, double radius, double cx, double cy, double cz,
                            double startDeg, double endDeg, const std::string &layer)
{
    if (!GetCADImage())
        return;
    AddLayer(layer, colour);
    CadEntity e;
    PrepareEntity(e, colour, layer);
    e.lineWeight = lineWeight;
    e.data = CadArc{V(cx, cy, cz), radius, startDeg, endDeg};
    AddEntity(std::move(e));
}

// Looks a style up by its face name and appends one when none matches. A result of -1 means either
// that there is no document or that the style has just been added, so a caller that needs the
// index has to ask again.
int TframePaintBox::TextStyleIndex(const std::string &faceName)
{
    CadDocument *doc = GetCADImage();
    if (!doc)
        return -1;
    for (std::size_t i = 0; i < doc->Styles.size(); ++i)
        if (doc->Styles[i].faceName == faceName)
            return static_cast<int>(i);
    CadTextStyle st;
    // Named by its face so that texts can refer to it (a style without a name
    // cannot be referred to from a text).
    st.name = faceName;
    st.faceName = faceName;
    st.fontFile = faceName;
    doc->Styles.push_back(st);
    return -1;
}

void TframePaintBox::AddText(const std::string &text, int hJust, double x, double y, double z, double height,
                             double rotation, int vJust, const std::string &faceName, TColor colour, int lineWeight,
                             const std::string &layer)
{
    CadDocument *doc = GetCADImage();
    if (!doc)
        return;
    AddLayer(layer, colour);
    // For a face not seen before, the first call returns -1 but leaves a style behind, and the
    // second call finds it.
    int style = TextStyleIndex(faceName);
    if (style < 0)
        style = TextStyleIndex(faceName);
    CadText t;
    t.text = text;
    // With both justifications 0 the point is the insertion point. Any other pair makes it the
    // alignment point, and the insertion point is worked out further down.
    if (hJust != 0 || vJust != 0)
        t.align = V(x, y, z);
    else
        t.insert = V(x, y, z);
    t.height = height;
    t.rotation = static_cast<float>(rotation);  // kept in single precision, as CAD images do
    t.hAlign = hJust;
    t.vAlign = vJust;
    // The style has to be in place by now, like the height, rotation and alignment above, because
    // CadTextBox below is given the text as it stands.
    if (style >= 0 && style < static_cast<int>(doc->Styles.size()))
        t.style = doc->Styles[style].name;
    if (hJust != 0 || vJust != 0) {
        // The insertion point follows from the alignment point and the text's
        // estimated box, as a CAD program recomputes it.
        auto box = CadTextBox(t);
        t.insert = box[0];
        // For the horizontal codes 3 and 5 the alignment point itself serves as the insertion
        // point and replaces the box corner set just above.
        if (hJust == 3 || hJust == 5)
            t.insert = t.align;
    }
    CadEntity e;
    PrepareEntity(e, colour, layer);
    e.lineWeight = lineWeight;
    e.data = t;
    AddEntity(std::move(e));
}

// The pixel sizes are converted at the scale of the moment of the call. The text is then stored in
// drawing units, so it grows and shrinks with the drawing on later zooms.
void TframePaintBox::AddLineEndTextScreen(const std::string &text, TColor colour, double x1, double y1, double x2,
                                          double y2, double rotation, bool noWidth, const std::string &layer)
{
    if (!GetCADImage())
        return;
    QFontMetrics fm(canvasFont_);
    double w = PixelsToLength(fm.horizontalAdvance(QString::fromStdString(text)));
    double h = PixelsToLength(fm.height());
    double az = DirectionAngle(x1, y1, x2, y2);
    // Distance from the first point to the text. With a pixel worth 0.1 units, a text 8 units wide
    // and a line from (0, 0) to (0, 100), d is 100 + 1.5 + 8 = 109.5 and the text goes to (0,
    // 109.5). The angle is measured from the y axis, hence sine for x and cosine for y.
    double d = std::hypot(x2 - x1, y2 - y1) + PixelsToLength(15);
    if (!noWidth)
        d += w;
    AddText(text, 0, x1 + d * std::sin(az), y1 + d * std::cos(az), 0.0, h / 2, rotation, 0, "Tahoma", colour, 0,
            layer);
}

// Places the text past the line's end in drawing units, independent of the view. For a line from
// (0, 0) to (0, 10) and height 2, a set side gives (1, 12); a clear one with the text "ABC" gives
// d = 12 + 4.26 and the point (-1, 16.26).
void TframePaintBox::AddLineEndText(const std::string &text, TColor colour, double x1, double y1, double x2,
                                    double y2, double rotation, bool side, const std::string &layer, double height)
{
    if (!GetCADImage())
        return;
    double az = DirectionAngle(x1, y1, x2, y2);
    double d = std::hypot(x2 - x1, y2 - y1) + height;
    if (!side)
        d += static_cast<double>(text.size()) * height * 0.71;  // an estimate of the text's width
    double px = x1 + d * std::sin(az), py = y1 + d * std::cos(az);
    // Half the text height along a quarter turn clockwise from the line, which is to its right. It
    // is added when side is set and subtracted when it is clear.
    double sx = height / 2 * std::sin(az + kPi / 2), sy = height / 2 * std::cos(az + kPi / 2);
    if (side) {
        px += sx;
        py += sy;
    } else {
        px -= sx;
        py -= sy;
    }
    AddText(text, 0, px, py, 0.0, height, rotation, 0, "Tahoma", colour, 0, layer);
}

void TframePaintBox::AddPolyline(const std::vector<TPolyVertex> &vertices, TColor colour, int lineWeight,
                                 const std::string &layer, bool is3D)
{
    if (!GetCADImage())
        return;
    AddLayer(layer, colour);
    CadPolyline pl;
    pl.is3D = is3D;
    for (const TPolyVertex &v : vertices) {
        CadVertex cv;
        // TPolyVertex is used here as a plain vertex: Sta gives x, Z gives y, SegIdx gives the
        // elevation of a 3D polyline, and SegKind is stored as the bulge.
        cv.p = V(v.Sta, v.Z, is3D ? v.SegIdx : 0.0);
        cv.bulge = v.SegKind;
        pl.vertices.push_back(cv);
    }
    CadEntity e;
    PrepareEntity(e, colour, layer);
    e.lineWeight = lineWeight;
    e.data = pl;
    AddEntity(std::move(e));
}

void TframePaintBox::AddDonut(TColor colour, const std::string &layer, double cx, double cy, double inner,
                              double outer)
{
    if (!GetCADImage())
        return;
    AddLayer(layer, colour);
    // The two sizes are diameters. With outer 10 and inner 6 the radii are 5 and 3, so a ring of
    // width 2 runs along a circle of radius 4 and covers 3 to 5. With inner 0 the width equals the
    // outer radius and the ring becomes a full disc.
    double ro = std::fabs(outer) / 2, ri = std::fabs(inner) / 2;
    double w = ro - ri, r = ri + w / 2;
    CadPolyline pl;
    pl.closed = true;
    pl.startWidth = pl.endWidth = w;
    // Two vertices are enough: the closed flag supplies the second half circle back to the first
    // vertex.
    for (double x : {cx - r, cx + r}) {
        CadVertex v;
        v.p = V(x, cy);
        v.bulge = 1.0;  // two half circles
        v.startWidth = v.endWidth = w;
        pl.vertices.push_back(v);
    }
    CadEntity e;
    PrepareEntity(e, colour, layer);
    e.data = pl;
    AddEntity(std::move(e));
}

void TframePaintBox::AddArrow(TColor colour, int lineWeight, double x1, double y1, double x2, double y2,
                              double a, const std::string &layer)
{
    if (!GetCADImage())
        return;
    AddLayer(layer, colour);
    // AngleToAzimuth turns the direction into an angle counter-clockwise from the x axis. The
    // extra quarter turn makes positive oy point back along the shaft, so from (0, 0) to (10, 0)
    // with a = 1 the wings land on (9, 1) and (9, -1).
    double phi = AngleToAzimuth(DirectionAngle(x1, y1, x2, y2)) + kPi / 2;
    auto head = [&](double ox, double oy) {
        return V(x2 + ox * std::cos(phi) - oy * std::sin(phi), y2 + ox * std::sin(phi) + oy * std::cos(phi));
    };
    CadPolyline pl;
    // One open path draws the whole arrow: tail, tip, one wing, the other wing, and back to the
    // tip to close the head.
    for (const CadVec3 &p : {V(x1, y1), V(x2, y2), head(a, a), head(-a, a), V(x2, y2)}) {
        CadVertex v;
        v.p = p;
        pl.vertices.push_back(v);
    }
    CadEntity e;
    PrepareEntity(e, colour, layer);
    e.lineWeight = lineWeight;
    e.data = pl;
    AddEntity(std::move(e));
}

void TframePaintBox::AddSolid(TColor colour, int lineWeight, const CadVec3 &p1, const CadVec3 &p2,
                              const CadVec3 &p3, const CadVec3 &p4, const std::string &layer)
{
    if (!GetCADImage())
        return;
    AddLayer(layer, colour);
    CadEntity e;
    PrepareEntity(e, colour, layer);
    e.lineWeight = lineWeight;
    e.data = CadSolid{{p1, p2, p3, p4}};
    AddEntity(std::move(e));
}

// The name "__ALL" switches each layer in turn; any other name is compared exactly and switches
// the first match. A mode other than 0 or 1 changes nothing.
void TframePaintBox::ShowLayer(const std::string &name, int mode)
{
    CadDocument *doc = GetCADImage();
    if (!doc || (mode != 0 && mode != 1))
        return;
    for (CadLayer &l : doc->Layers) {
        if (name == "__ALL") {
            l.visible = mode == 1;
        } else if (l.name == name) {
            l.visible = mode == 1;
            break;
        }
    }
}

void TframePaintBox::DeleteLayerEntities(const std::string &layer)
{
    CadDocument *doc = GetCADImage();
    if (!doc)
        return;
    auto removed = std::erase_if(doc->Entities, [&](const CadEntity &e) { return e.layer == layer; });
    // The remaining entities may have moved down, so the stored index could now point at a
    // different one.
    if (removed > 0)
        lastEntity_ = -1;
}

void TframePaintBox::ReplaceLayerText(const std::string &layer, const std::string &match, const std::string &newText)
{
    CadDocument *doc = GetCADImage();
    if (!doc)
        return;
    // An empty match or a single blank accepts whatever text comes first on the layer.
    const bool any = match.empty() || match == " ";
    for (CadEntity &e : doc->Entities) {
        CadText *t = e.As<CadText>();
        if (!t || e.layer != layer)
            continue;
        if (any || t->text == match) {
            t->text = newText;
            // One text is replaced per call, so several placeholders with the same content need
            // several calls.
            return;
        }
    }
}

// Appends to Captured without clearing it, so repeated calls collect. The layer and the requested
// type are compared without regard to case.
void TframePaintBox::CaptureLayerEntities(const std::string &layer, const std::string &entityType)
{
    CadDocument *doc = GetCADImage();
    if (!doc)
        return;
    const std::string wantLayer = Upper(layer), wantType = Upper(entityType);
    for (const CadEntity &e : doc->Entities) {
        // Type names that contain TEXT are folded into one, so asking for TEXT lets paragraph
        // texts through this filter as well; they drop out at the end of the chain below.
        std::string type = e.DxfName();
        if (type.find("TEXT") != std::string::npos)
            type = "TEXT";
        if (Upper(e.layer) != wantLayer || type != wantType)
            continue;
        auto rec = std::make_unique<TTmpEntity>();
        rec->Group = rec->Name = "TEMP";
        if (const auto *pl = e.As<CadPolyline>()) {
            int n = static_cast<int>(pl->vertices.size());
            rec->Kind = "POLYLINE";
            // A closed polyline gets its first vertex again at the end, so 4 vertices give 5
            // points, the last one taken by i % n. With no vertices the count is 0 and the loop,
            // with its division by n, does not run.
            rec->SetCount(pl->closed && n > 0 ? n + 1 : n);
            for (int i = 0; i < rec->Count; ++i) {
                const CadVertex &v = pl->vertices[i % n];
                rec->X[i] = v.p.x;
                rec->Y[i] = v.p.y;
                rec->W[i] = v.bulge;
            }
        } else if (const auto *l = e.As<CadLine>()) {
            rec->Kind = "LINE";
            rec->SetCount(2);
            rec->X = {l->a.x, l->b.x};
            rec->Y = {l->a.y, l->b.y};
        } else if (const auto *a = e.As<CadArc>()) {
            rec->Kind = "ARC";
            rec->SetCount(5);
            CadVec3 s = CadArcPoint(*a, a->startAngle), t = CadArcPoint(*a, a->endAngle);
            // Index 0 holds the centre, X[1] the radius, X[2] and Y[2] the start and end angles,
            // and 3 and 4 the end points. The first three are laid out as sgPaintBoxPaint reads an
            // ARC mark.
            rec->X = {a->centre.x, a->radius, a->startAngle, s.x, t.x};
            rec->Y = {a->centre.y, 0.0, a->endAngle, s.y, t.y};
        } else if (const auto *t = e.As<CadText>()) {
            rec->Kind = "TEXT";
            rec->SetCount(2);
            rec->X = {t->insert.x, t->align.x};
            rec->Y = {t->insert.y, t->align.y};
            // Z holds the two alignment codes here, whereas the overlay painter reads Z[0] of a
            // TEXT mark as its angle.
            rec->Z[0] = t->hAlign;
            rec->Z[1] = t->vAlign;
        } else {
            continue;  // a kind with no record (a paragraph text among them)
        }
        Captured.push_back(std::move(rec));
    }
}

// Nothing in the document has changed yet when a failed load throws EDrawingLoad. The box corners
// have to run from low to high, since bw and bh keep their sign and go into the scale.
void TframePaintBox::InsertDrawing(const std::string &fileName, double x1, double y1, double x2, double y2,
                                   double denominator)
{
    CadDocument *doc = GetCADImage();
    if (!doc)
        return;
    double cx = (x1 + x2) / 2, cy = (y1 + y2) / 2;
    double bw = x2 - x1, bh = y2 - y1;
    CadLoadResult r = LoadCadFile(fileName);
    if (!r.Ok())
        throw EDrawingLoad(r.message);
    const CadDocument &src = *r.document;
    CadBox box = src.Extents();
    double dx = (box.minX + box.maxX) / 2, dy = (box.minY + box.maxY) / 2;
    double dw = std::fabs(box.Width()), dh = std::fabs(box.Height());
    // A given denominator sets the scale directly: 500 gives 2. Otherwise the drawing is fitted: a
    // box of 100 by 50 and a drawing of 400 by 200 give 1.2 * 50 / 400 = 0.15.
    double s = denominator != 0.0 ? 1000.0 / denominator : 1.2 * std::min(bw, bh) / std::max(dh, dw);
    // These fields record the placement as two centres and a scale, the form in which
    // TransformPoint takes a conversion.
    InsertBoxCentreX = cx;
    InsertBoxCentreY = cy;
    InsertDrawingCentreX = dx;
    InsertDrawingCentreY = dy;
    InsertScaleX = InsertScaleY = s;
    InsertScaleZ = 1.0;
    std::string name = ChangeFileExt(ExtractFileName(fileName), "");
    CadInsert ins;
    ins.block = doc->AddBlockFrom(src, name.empty() ? std::string("INSERT") : name);
    // Puts the drawing's centre on the box's centre. With s = 0.15, dx = 200 and cx = 50 the block
    // goes to x = 20, and its centre lands on 20 + 30 = 50.
    ins.position = V(cx - s * dx, cy - s * dy, 0.0);
    ins.scale = V(s, s, 1.0);
    CadEntity e;
    e.data = ins;
    AddEntity(std::move(e));
}
