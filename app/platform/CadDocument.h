// CAD document: the drawing that a view shows and that DXF files carry.
//
// Notation: drawing units throughout (metres in the plan, profile and section
// views, millimetres on print sheets); angles of arcs, texts and inserts in
// degrees counter-clockwise from +X; a bulge is the tangent of a quarter of the
// included angle of a polyline segment, positive when the segment turns
// counter-clockwise.  Layer names are compared exactly (case-sensitive), block
// names without regard to ASCII case, as CAD programs do.
//
// Plain C++: no Qt, testable without a display.
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <map>
#include <optional>
#include <string>
#include <variant>
#include <vector>

struct CadVec3 {
    double x = 0.0;
    double y = 0.0;
    double z = 0.0;
};

// Colour as DXF knows it: by layer, by block, an ACI index (1..255) or a true
// colour (group 420, 0xRRGGBB).
struct CadColor {
    enum class Mode { ByLayer, ByBlock, Index, True };
    Mode mode = Mode::ByLayer;
    int index = 256;        // ACI; 256 by layer, 0 by block
    std::uint32_t rgb = 0;  // 0xRRGGBB when mode is True

    static CadColor ByLayer() { return {}; }
    static CadColor ByBlock() { return {Mode::ByBlock, 0, 0}; }
    static CadColor FromIndex(int aci);
    static CadColor FromRgb(int r, int g, int b);
    // The class library's colour value: red + 256 green + 65536 blue.
    static CadColor FromBgr(std::uint32_t bgr);

    bool IsTrue() const { return mode == Mode::True; }
    // 0xRRGGBB of an index or true colour (by layer / by block give white's 7).
    std::uint32_t Rgb() const;
    bool operator==(const CadColor &o) const;
};

// 0xRRGGBB of an ACI index 1..255 (7 is white; painters draw it black on a light
// background, as CAD programs do).
std::uint32_t CadAciToRgb(int aci);
// The ACI index 1..255 nearest to an RGB colour (for group 62 beside a 420).
int CadNearestAci(std::uint32_t rgb);

struct CadLayer {
    std::string name;
    CadColor colour = CadColor::FromIndex(7);  // never by layer / by block
    bool visible = true;                       // DXF "on": negative colour when off
    bool frozen = false;
    bool locked = false;
    std::string lineType = "Continuous";
    int lineWeight = -3;  // hundredths of a millimetre; -3 default
};

struct CadTextStyle {
    std::string name;      // may be empty for a style created by face name
    std::string fontFile;  // primary font file (group 3)
    std::string bigFont;   // group 4
    std::string faceName;  // TrueType face name, when known
    double fixedHeight = 0.0;
    double widthFactor = 1.0;
    double obliqueAngle = 0.0;
};

struct CadPoint {
    CadVec3 p;
};
struct CadLine {
    CadVec3 a, b;
};
struct CadCircle {
    CadVec3 centre;
    double radius = 0.0;
};
struct CadArc {
    CadVec3 centre;
    double radius = 0.0;
    double startAngle = 0.0;  // degrees, the arc runs counter-clockwise from start to end
    double endAngle = 0.0;
};
struct CadText {
    std::string text;  // UTF-8
    CadVec3 insert;    // group 10: insertion point
    CadVec3 align;     // group 11: alignment point, used when hAlign or vAlign is not 0
    double height = 1.0;
    double rotation = 0.0;  // degrees
    double widthFactor = 1.0;
    int hAlign = 0;  // group 72: 0 left, 1 centre, 2 right, 3 aligned, 4 middle, 5 fit
    int vAlign = 0;  // group 73: 0 baseline, 1 bottom, 2 middle, 3 top
    std::string style;
};
struct CadVertex {
    CadVec3 p;
    double bulge = 0.0;  // of the segment that starts at this vertex
    double startWidth = 0.0;
    double endWidth = 0.0;
};
// POLYLINE (with VERTEX records) or LWPOLYLINE as loaded (`lightweight`).
struct CadPolyline {
    std::vector<CadVertex> vertices;
    bool closed = false;
    bool is3D = false;
    bool lightweight = false;
    double startWidth = 0.0;  // default widths of the polyline (group 40/41, or 43 of LWPOLYLINE)
    double endWidth = 0.0;
    double elevation = 0.0;   // Z of a 2D polyline whose vertices carry none
};
// SOLID: four corners in DXF order; the outline runs 1, 2, 4, 3.
struct CadSolid {
    std::array<CadVec3, 4> corners;
};
struct CadInsert {
    std::string block;
    CadVec3 position;
    CadVec3 scale{1.0, 1.0, 1.0};
    double rotation = 0.0;  // degrees
};

// MTEXT: a paragraph of text, kept as plain lines (its formatting codes are
// dropped when it is read).  Seen by CAD programs as a kind of its own, not a TEXT.
struct CadMText {
    std::string text;  // UTF-8, lines separated by '\n'
    CadVec3 insert;
    double height = 1.0;       // of capitals
    double width = 0.0;        // reference width of the paragraph (0: none)
    int attachment = 1;        // 1 top left, 2 top centre, 3 top right, 4..6 middle, 7..9 bottom
    double rotation = 0.0;     // degrees
    double lineSpacing = 1.0;  // factor of the usual 5/3 of the height
    std::string style;
};

enum class CadEntityKind { Point, Line, Circle, Arc, Text, Polyline, Solid, Insert, MText };

struct CadEntity {
    std::string layer = "0";
    CadColor colour;       // by layer unless set
    int lineWeight = -1;   // hundredths of a millimetre; -1 by layer
    std::variant<CadPoint, CadLine, CadCircle, CadArc, CadText, CadPolyline, CadSolid, CadInsert, CadMText> data;

    CadEntityKind Kind() const { return static_cast<CadEntityKind>(data.index()); }
    // DXF entity name: "POINT", "LINE", ..., "LWPOLYLINE" for a lightweight polyline.
    std::string DxfName() const;
    template <class T> T *As() { return std::get_if<T>(&data); }
    template <class T> const T *As() const { return std::get_if<T>(&data); }
};

struct CadBlock {
    std::string name;
    CadVec3 base;
    std::vector<CadEntity> entities;
};

// Axis-aligned box; empty until a point is added.
struct CadBox {
    double minX = 0, minY = 0, minZ = 0, maxX = 0, maxY = 0, maxZ = 0;
    bool valid = false;

    void Add(const CadVec3 &p);
    void Add(const CadBox &b);
    double Width() const { return valid ? maxX - minX : 0.0; }
    double Height() const { return valid ? maxY - minY : 0.0; }
};

// 2D affine map of the XY plane plus a Z scale and shift: how an insert places
// its block's entities (p' = position + R(rotation) S (p - base)).
struct CadXform {
    double a = 1, b = 0, c = 0, d = 1, tx = 0, ty = 0;  // x' = a x + c y + tx; y' = b x + d y + ty
    double sz = 1, tz = 0;

    CadVec3 Apply(const CadVec3 &p) const {
        return {a * p.x + c * p.y + tx, b * p.x + d * p.y + ty, sz * p.z + tz};
    }
    CadXform Then(const CadXform &outer) const;  // outer after this
    static CadXform ForInsert(const CadInsert &ins, const CadVec3 &base);
    // Rotation of the X axis in degrees and the length scale along Y (for texts).
    double AngleDeg() const;
    double ScaleY() const;
};

// Geometry helpers shared by extents, painting and the frame.
// Arc sweep in degrees from start to end, counter-clockwise, in (0, 360].
double CadArcSweep(double startDeg, double endDeg);
CadVec3 CadArcPoint(const CadArc &arc, double angleDeg);
// Points along a bulge segment from p1 to p2 (both ends included), at most
// `maxStepDeg` apart in angle; a zero bulge gives the two ends.
std::vector<CadVec3> CadBulgePoints(const CadVec3 &p1, const CadVec3 &p2, double bulge,
                                    double maxStepDeg = 5.0);
// The four corners of a text's estimated box (counter-clockwise from the lower
// left) from its height, length, alignment and rotation.  Width per character:
// 0.71 height for narrow characters, 1.0 height for Hangul and other wide ones.
std::array<CadVec3, 4> CadTextBox(const CadText &t);
// Text anchor (insertion point, or alignment point when an alignment code is set).
CadVec3 CadTextAnchor(const CadText &t);
double CadEstimateTextWidth(const std::string &utf8, double height, double widthFactor = 1.0);
// The lines of a paragraph text and the estimated box around them (corners
// counter-clockwise from the lower left).
std::vector<std::string> CadMTextLines(const CadMText &t);
std::array<CadVec3, 4> CadMTextBox(const CadMText &t);
// The plain text of an MTEXT string: "\P" becomes a line break, "\~" a blank,
// braces and formatting codes go, a stacked fraction "\Sa^b;" reads "a/b".
std::string CadMTextPlain(const std::string &formatted);

class CadDocument {
public:
    std::vector<CadLayer> Layers;
    std::vector<CadTextStyle> Styles;
    std::vector<CadEntity> Entities;  // drawing order
    std::vector<CadBlock> Blocks;
    // Header values kept from a loaded file (informational).
    std::string CodePage;
    std::string AcadVersion;

    // An empty drawing with layer "0" (white, ACI 7) and the text style "Standard".
    static CadDocument MakeEmpty();

    CadLayer *FindLayer(const std::string &name);
    const CadLayer *FindLayer(const std::string &name) const;
    // A new layer of that name and colour unless one of exactly that name exists;
    // returns the layer of that name (valid until the next layer is added).
    CadLayer &AddLayer(const std::string &name, const CadColor &colour);
    // A layer that does not exist counts as visible (CAD programs create it).
    bool IsLayerShown(const std::string &name) const;

    CadBlock *FindBlock(const std::string &name);
    const CadBlock *FindBlock(const std::string &name) const;

    // True extents of every entity (arcs by their sweep, bulges by their arcs,
    // texts by their estimated box, inserts by their block's transformed extents).
    CadBox Extents() const;
    // Box of one entity in drawing coordinates (an insert through its block).
    // For the boxes of many entities, one CadBoxWalk measures each block once.
    CadBox EntityBox(const CadEntity &e) const;

    // The name of a block that inserts itself, directly or through other
    // blocks; empty when no insert closes a cycle.  Such a drawing would
    // expand without end, so the reader refuses it.
    std::string FindInsertCycle() const;

    std::size_t EntityCount() const { return Entities.size(); }

    // Copies `src` into this document as a block: its entities, and the layers,
    // text styles and blocks they use that this document lacks (a layer or
    // style of the same name here is kept as it is; a block of the same name
    // is renamed in the copy).  The block's base point is (0, 0, 0).  Returns
    // the new block's name: `name`, or `name` with a suffix when it is taken.
    // An insert of it places the other drawing (a scaled drawing in a sheet).
    std::string AddBlockFrom(const CadDocument &src, const std::string &name);
};

// Inserts nested deeper than this are not followed (no drawing nests blocks
// anywhere near this deep; it bounds the recursion of a damaged one).
inline constexpr int CadMaxInsertDepth = 64;
// Most entities one painting visits through inserts.  Blocks that insert
// many copies of blocks that insert many copies ... multiply beyond any real
// drawing; such a drawing is painted only this far, and the program stays
// responsive.
inline constexpr std::size_t CadMaxPaintedEntities = 1000000;

// Boxes of entities in one walk: each block's own box is measured once and
// transformed for every insert of it, so repeated and nested inserts cost no
// more than the entities their blocks hold.  A block met again while it is
// being measured (it inserts itself) adds nothing, nor does an insert deeper
// than CadMaxInsertDepth.  Valid while the document is unchanged.
class CadBoxWalk {
public:
    explicit CadBoxWalk(const CadDocument &doc) : doc_(doc) {}
    void Add(CadBox &box, const CadEntity &e);
    CadBox Box(const CadEntity &e);

private:
    const CadBox &BlockBox(const CadBlock &block);
    const CadDocument &doc_;
    std::map<const CadBlock *, CadBox> measured_;
    std::vector<const CadBlock *> open_;  // blocks being measured, outermost first
};
