/*
 * Works out the colours, outlines and extents of a drawing and keeps its named layers, styles and
 * blocks. Curves and texts are reduced to points that a CadBox collects; an insert is measured
 * through CadBoxWalk, which measures its block in the block's own coordinates and carries the
 * corners of that box through the insert's transform. One walk remembers the blocks it has
 * measured, so Extents shares a single walk among all entities. Angles are held in degrees and
 * turned into radians only for the trigonometric calls. Blocks are found without regard to ASCII
 * case, layers by their exact name.
 */
#include "CadDocument.h"

#include "TextCodec.h"

#include <algorithm>
#include <cmath>

namespace {

constexpr double kPi = 3.14159265358979323846;
// Radians in one degree: multiply to get radians, divide to get degrees.
constexpr double kDeg = kPi / 180.0;

// Names match without regard to the case of ASCII letters only, whatever the
// program's locale says of other bytes.
bool SameAsciiNoCase(const std::string &a, const std::string &b) { return SameText(a, b); }

// The hue picks which two channels carry the colour: `c` goes to the stronger, `x` to the weaker.
// Hue 30, s 1, v 255 gives hp 0.5, c 255 and x 127.5, which rounds to 0xFF8000.
std::uint32_t HsvToRgb(double hDeg, double s, double v)
{
    // v in 0..255
    double c = v * s;
    double hp = std::fmod(hDeg, 360.0) / 60.0;
    double x = c * (1.0 - std::fabs(std::fmod(hp, 2.0) - 1.0));
    double r = 0, g = 0, b = 0;
    if (hp < 1) { r = c; g = x; }
    else if (hp < 2) { r = x; g = c; }
    else if (hp < 3) { g = c; b = x; }
    else if (hp < 4) { g = x; b = c; }
    else if (hp < 5) { r = x; b = c; }
    else { r = c; b = x; }
    // Lifts all three channels alike so that the strongest reaches `v`; with full saturation it is
    // 0.
    double m = v - c;
    auto to8 = [](double t) { return static_cast<std::uint32_t>(std::clamp(std::lround(t), 0L, 255L)); };
    return (to8(r + m) << 16) | (to8(g + m) << 8) | to8(b + m);
}

// Adds the box of the arc around `c` of radius r from `startDeg` over `sweepDeg`
// (counter-clockwise, 0..360): its two ends and every axis point it passes.
void AddArcBox(CadBox &box, const CadVec3 &c, double r, double startDeg, double sweepDeg)
{
    // The sign of a radius is ignored, so a negative one still gives its full extent.
    r = std::fabs(r);
    auto at = [&](double deg) {
        return CadVec3{c.x + r * std::cos(deg * kDeg), c.y + r * std::sin(deg * kDeg), c.z};
    };
    box.Add(at(startDeg));
    box.Add(at(startDeg + sweepDeg));
    // First multiple of 90 at or after the start. From 45 over 100 degrees the ends are 45 and
    // 145, and the loop adds 90, the topmost point, which neither end shows.
    double first = std::ceil(startDeg / 90.0) * 90.0;
    for (double a = first; a < startDeg + sweepDeg; a += 90.0)
        box.Add(at(a));
}

// Centre, start angle (degrees) and signed sweep (degrees) of a bulge segment.
bool BulgeArc(const CadVec3 &p1, const CadVec3 &p2, double bulge, CadVec3 &centre, double &r,
              double &startDeg, double &sweepDeg)
{
    // The bulge is the tangent of a quarter of the swept angle, positive for counter-clockwise: 1
    // is a half circle. Only x and y count; the centre takes its height from `p1`.
    double dx = p2.x - p1.x, dy = p2.y - p1.y;
    double chord = std::hypot(dx, dy);
    // A straight or zero-length segment has no arc; the outputs are then left unset and must not
    // be read.
    if (bulge == 0.0 || chord <= 0.0 || !std::isfinite(bulge))
        return false;
    // From (0,0) to (2,0) with bulge 0.5, d is 0.75, so the centre is (1, 0.75), the radius 1.25
    // and the sweep about 106.26 degrees. A negative bulge turns the sign of d and puts the centre
    // on the other side.
    double d = chord * (1.0 - bulge * bulge) / (4.0 * bulge);  // midpoint to centre, along the left normal
    centre = {(p1.x + p2.x) / 2 - dy / chord * d, (p1.y + p2.y) / 2 + dx / chord * d, p1.z};
    r = std::hypot(p1.x - centre.x, p1.y - centre.y);
    startDeg = std::atan2(p1.y - centre.y, p1.x - centre.x) / kDeg;
    sweepDeg = 4.0 * std::atan(bulge) / kDeg;
    return true;
}

bool IsWide(char32_t cp)
{
    // Ranges of Hangul, CJK and full-width characters, which the width estimate counts as a full
    // text height each.
    return (cp >= 0x1100 && cp <= 0x11FF) || (cp >= 0x2E80 && cp <= 0xA4CF) || (cp >= 0xAC00 && cp <= 0xD7A3) ||
           (cp >= 0xF900 && cp <= 0xFAFF) || (cp >= 0xFF00 && cp <= 0xFF60) || (cp >= 0xFFE0 && cp <= 0xFFE6);
}

}  // namespace

// ---- colours --------------------------------------------------------------

CadColor CadColor::FromIndex(int aci)
{
    // In DXF numbering 256 means by layer and 0 by block; neither is a palette entry, so both are
    // taken out before the clamp.
    if (aci == 256)
        return ByLayer();
    if (aci == 0)
        return ByBlock();
    // The sign is dropped, as DXF marks a layer that is off by a negative colour: -7 gives 7, and
    // 300 gives 255.
    return {Mode::Index, std::clamp(std::abs(aci), 1, 255), 0};
}

CadColor CadColor::FromRgb(int r, int g, int b)
{
    auto c8 = [](int v) { return static_cast<std::uint32_t>(std::clamp(v, 0, 255)); };
    // The index is only a filler here; comparison and Rgb() ignore it in this mode.
    return {Mode::True, 256, (c8(r) << 16) | (c8(g) << 8) | c8(b)};
}

CadColor CadColor::FromBgr(std::uint32_t bgr)
{
    // Red sits in the low byte, so 0x0000FF becomes 0xFF0000.
    return FromRgb(bgr & 0xFF, (bgr >> 8) & 0xFF, (bgr >> 16) & 0xFF);
}

std::uint32_t CadColor::Rgb() const
{
    switch (mode) {
    case Mode::True: return rgb & 0xFFFFFF;
    case Mode::Index: return CadAciToRgb(index);
    // By layer and by block cannot be resolved without the layer or the insert, so they answer
    // colour 7, white. A caller that needs the real colour must resolve it first.
    default: return CadAciToRgb(7);
    }
}

bool CadColor::operator==(const CadColor &o) const
{
    if (mode != o.mode)
        return false;
    // Only the field that the mode uses is compared; leftovers in the others do not make two
    // colours differ.
    if (mode == Mode::Index)
        return index == o.index;
    if (mode == Mode::True)
        return (rgb & 0xFFFFFF) == (o.rgb & 0xFFFFFF);
    return true;
}

std::uint32_t CadAciToRgb(int aci)
{
    static const std::uint32_t base[10] = {0x000000, 0xFF0000, 0xFFFF00, 0x00FF00, 0x00FFFF,
                                           0x0000FF, 0xFF00FF, 0xFFFFFF, 0x808080, 0xC0C0C0};
    static const std::uint32_t greys[6] = {0x333333, 0x5B5B5B, 0x848484, 0xADADAD, 0xD6D6D6, 0xFFFFFF};
    if (aci >= 0 && aci <= 9)
        return base[aci];
    if (aci >= 250 && aci <= 255)
        return greys[aci - 250];
    // After the two tables above, only numbers outside 0..255 get here; they answer white.
    if (aci < 10 || aci > 255)
        return base[7];
    // 10..249: 24 hues 15 degrees apart; within a hue five shades, each full and half saturated.
    int hue = (aci - 10) / 10;
    // Even steps are fully saturated, odd ones half, and each pair is darker than the one before.
    // Colour 31 is hue 30, step 1, value 255, which gives 0xFFBF80.
    int step = (aci - 10) % 10;
    static const double value[5] = {255, 165, 127, 76, 38};
    return HsvToRgb(hue * 15.0, (step % 2) ? 0.5 : 1.0, value[step / 2]);
}

int CadNearestAci(std::uint32_t rgb)
{
    int best = 7;
    long bestD = -1;
    int r = (rgb >> 16) & 0xFF, g = (rgb >> 8) & 0xFF, b = rgb & 0xFF;
    // Starts at 1 because 0 stands for by block and is no colour to hand out.
    for (int i = 1; i <= 255; ++i) {
        std::uint32_t c = CadAciToRgb(i);
        long dr = r - static_cast<int>((c >> 16) & 0xFF), dg = g - static_cast<int>((c >> 8) & 0xFF),
             db = b - static_cast<int>(c & 0xFF);
        long d = dr * dr + dg * dg + db * db;
        // Strictly nearer only, so the lowest number wins a tie: pure red answers 1 although 10 is
        // the same red. A negative `bestD` means nothing has been compared yet.
        if (bestD < 0 || d < bestD) {
            bestD = d;
            best = i;
        }
    }
    return best;
}

// ---- entities and geometry -------------------------------------------------

std::string CadEntity::DxfName() const
{
    switch (Kind()) {
    case CadEntityKind::Point: return "POINT";
    case CadEntityKind::Line: return "LINE";
    case CadEntityKind::Circle: return "CIRCLE";
    case CadEntityKind::Arc: return "ARC";
    case CadEntityKind::Text: return "TEXT";
    // The one kind with two DXF names; the flag on the polyline decides which.
    case CadEntityKind::Polyline: return As<CadPolyline>()->lightweight ? "LWPOLYLINE" : "POLYLINE";
    case CadEntityKind::Solid: return "SOLID";
    case CadEntityKind::Insert: return "INSERT";
    case CadEntityKind::MText: return "MTEXT";
    }
    return "";
}

void CadBox::Add(const CadVec3 &p)
{
    // One bad coordinate drops the whole point, since a NaN or an infinity would spoil the box for
    // everything added later.
    if (!std::isfinite(p.x) || !std::isfinite(p.y) || !std::isfinite(p.z))
        return;
    // The first point replaces the limits rather than widening them, or the starting values would
    // count as a point.
    if (!valid) {
        minX = maxX = p.x;
        minY = maxY = p.y;
        minZ = maxZ = p.z;
        valid = true;
        return;
    }
    minX = std::min(minX, p.x);
    maxX = std::max(maxX, p.x);
    minY = std::min(minY, p.y);
    maxY = std::max(maxY, p.y);
    minZ = std::min(minZ, p.z);
    maxZ = std::max(maxZ, p.z);
}

void CadBox::Add(const CadBox &b)
{
    // The limits of an invalid box mean nothing, so an empty box must not widen this one.
    if (!b.valid)
        return;
    Add(CadVec3{b.minX, b.minY, b.minZ});
    Add(CadVec3{b.maxX, b.maxY, b.maxZ});
}

CadXform CadXform::Then(const CadXform &o) const
{
    // Applies this transform first and `o` second; the order matters. Moving by 1 in x and then
    // doubling gives tx 2, while doubling first would leave it 1.
    CadXform r;
    r.a = o.a * a + o.c * b;
    r.b = o.b * a + o.d * b;
    r.c = o.a * c + o.c * d;
    r.d = o.b * c + o.d * d;
    r.tx = o.a * tx + o.c * ty + o.tx;
    r.ty = o.b * tx + o.d * ty + o.ty;
    r.sz = o.sz * sz;
    r.tz = o.sz * tz + o.tz;
    return r;
}

CadXform CadXform::ForInsert(const CadInsert &ins, const CadVec3 &base)
{
    double cs = std::cos(ins.rotation * kDeg), sn = std::sin(ins.rotation * kDeg);
    CadXform x;
    // Scales first, then rotates: (a, b) is where the block's x axis ends up and (c, d) its y
    // axis.
    x.a = cs * ins.scale.x;
    x.b = sn * ins.scale.x;
    x.c = -sn * ins.scale.y;
    x.d = cs * ins.scale.y;
    // Chosen so that the block's base point lands on the insert position. Base (1,0), scale 2,
    // rotation 90 and position (10,10) give a 0, b 2, tx 10 and ty 8, and the base maps to
    // (10,10).
    x.tx = ins.position.x - (x.a * base.x + x.c * base.y);
    x.ty = ins.position.y - (x.b * base.x + x.d * base.y);
    x.sz = ins.scale.z;
    x.tz = ins.position.z - ins.scale.z * base.z;
    return x;
}

// Direction of the transformed x axis, from -180 to 180 degrees.
double CadXform::AngleDeg() const { return std::atan2(b, a) / kDeg; }
// Length of the transformed y axis; being a length, it does not tell whether the axis was
// mirrored.
double CadXform::ScaleY() const { return std::hypot(c, d); }

double CadArcSweep(double startDeg, double endDeg)
{
    // The result is above 0 and at most 360. From 350 to 10 the remainder is -340, which becomes
    // 20; equal angles give 360, a full circle.
    double s = std::fmod(endDeg - startDeg, 360.0);
    if (s <= 0.0)
        s += 360.0;
    return s;
}

CadVec3 CadArcPoint(const CadArc &arc, double angleDeg)
{
    return {arc.centre.x + arc.radius * std::cos(angleDeg * kDeg), arc.centre.y + arc.radius * std::sin(angleDeg * kDeg),
            arc.centre.z};
}

std::vector<CadVec3> CadBulgePoints(const CadVec3 &p1, const CadVec3 &p2, double bulge, double maxStepDeg)
{
    CadVec3 c;
    double r, a0, sweep;
    // A straight segment is just its two ends.
    if (!BulgeArc(p1, p2, bulge, c, r, a0, sweep))
        return {p1, p2};
    // Rounded up so that no step exceeds the wanted one: 180 degrees at 50 gives 4 steps of 45.
    // The floor of 0.01 keeps a zero or negative step out of the division, and the cap below
    // bounds the number of points.
    int n = std::max(1, static_cast<int>(std::ceil(std::fabs(sweep) / std::max(maxStepDeg, 0.01))));
    n = std::min(n, 3600);
    std::vector<CadVec3> pts;
    pts.reserve(n + 1);
    // Both ends go in as given instead of being computed from the centre, so neighbouring segments
    // meet without a rounding gap.
    pts.push_back(p1);
    for (int k = 1; k < n; ++k) {
        // Height runs evenly from one end to the other while the angle turns.
        double t = static_cast<double>(k) / n;
        double a = (a0 + sweep * t) * kDeg;
        pts.push_back({c.x + r * std::cos(a), c.y + r * std::sin(a), p1.z + (p2.z - p1.z) * t});
    }
    pts.push_back(p2);
    return pts;
}

double CadEstimateTextWidth(const std::string &s, double height, double widthFactor)
{
    double units = 0.0;
    for (std::size_t i = 0; i < s.size();) {
        // The lead byte of a UTF-8 sequence tells its length and holds the top bits; the following
        // bytes add six bits each. A sequence cut off by the end of the text is read only as far
        // as it goes.
        unsigned char c = static_cast<unsigned char>(s[i]);
        char32_t cp = c;
        int len = 1;
        if (c >= 0xF0) { len = 4; cp = c & 0x07; }
        else if (c >= 0xE0) { len = 3; cp = c & 0x0F; }
        else if (c >= 0xC0) { len = 2; cp = c & 0x1F; }
        for (int k = 1; k < len && i + k < s.size(); ++k)
            cp = (cp << 6) | (static_cast<unsigned char>(s[i + k]) & 0x3F);
        units += IsWide(cp) ? 1.0 : 0.71;
        i += len;
    }
    // An estimate without font data, in shares of the text height: "AB" at height 2 is 1.42 * 2 =
    // 2.84. A width factor of zero or less counts as 1.
    return units * std::fabs(height) * (widthFactor > 0 ? widthFactor : 1.0);
}

CadVec3 CadTextAnchor(const CadText &t)
{
    // Plain left-baseline text and the aligned and fit kinds (3 and 5) hang on the insertion
    // point; other justifications hang on the alignment point.
    return (t.hAlign == 0 && t.vAlign == 0) ? t.insert : (t.hAlign == 3 || t.hAlign == 5) ? t.insert : t.align;
}

std::array<CadVec3, 4> CadTextBox(const CadText &t)
{
    double h = std::fabs(t.height);
    double w = CadEstimateTextWidth(t.text, h, t.widthFactor);
    double rot = t.rotation * kDeg;
    CadVec3 anchor = CadTextAnchor(t);
    double x0 = 0.0, y0 = 0.0;
    // Needs two distinct points to give a direction. If they coincide, the text falls through to
    // the last branch and is boxed as left-aligned with its own rotation.
    if ((t.hAlign == 3 || t.hAlign == 5) && (t.align.x != t.insert.x || t.align.y != t.insert.y)) {
        // Aligned and fit texts stretch from the insertion to the alignment point.
        w = std::hypot(t.align.x - t.insert.x, t.align.y - t.insert.y);
        rot = std::atan2(t.align.y - t.insert.y, t.align.x - t.insert.x);
    } else if (t.hAlign == 4) {
        // Kind 4 is centred on its point both ways, whatever `vAlign` says.
        x0 = -w / 2;
        y0 = -h / 2;
    } else {
        if (t.hAlign == 1)
            x0 = -w / 2;
        else if (t.hAlign == 2)
            x0 = -w;
        // Values 0 and 1, baseline and bottom, both leave the box standing on the anchor; the
        // estimate makes no allowance for descenders.
        if (t.vAlign == 2)
            y0 = -h / 2;
        else if (t.vAlign == 3)
            y0 = -h;
    }
    double cs = std::cos(rot), sn = std::sin(rot);
    auto at = [&](double x, double y) {
        return CadVec3{anchor.x + x * cs - y * sn, anchor.y + x * sn + y * cs, anchor.z};
    };
    // Counter-clockwise from the lower left corner as the text reads, so the four form a closed
    // outline in order.
    return {at(x0, y0), at(x0 + w, y0), at(x0 + w, y0 + h), at(x0, y0 + h)};
}

std::vector<std::string> CadMTextLines(const CadMText &t)
{
    // Starts with one empty line, so the result is never empty; CadMTextBox subtracts one from the
    // count and depends on that.
    std::vector<std::string> lines(1);
    for (char c : t.text) {
        if (c == '\n')
            lines.emplace_back();
        else
            lines.back() += c;
    }
    return lines;
}

std::array<CadVec3, 4> CadMTextBox(const CadMText &t)
{
    double h = std::fabs(t.height);
    auto lines = CadMTextLines(t);
    double w = 0.0;
    for (const auto &l : lines)
        w = std::max(w, CadEstimateTextWidth(l, h));
    // Lines stand 5/3 of the height apart at factor 1. Height 3 gives 5, so three lines measure 3
    // + 2 * 5 = 13.
    double spacing = (t.lineSpacing > 0 ? t.lineSpacing : 1.0) * h * 5.0 / 3.0;
    double total = h + spacing * static_cast<double>(lines.size() - 1);
    int a = std::clamp(t.attachment, 1, 9);
    // Attachments 1 to 9 run left to right, top row first. Number 5 is column 1, row 1: the box
    // reaches half its width to the left and half its height above the insertion point.
    int col = (a - 1) % 3, row = (a - 1) / 3;
    double x0 = -col * w / 2.0;
    double yTop = row * total / 2.0;
    double rot = t.rotation * kDeg, cs = std::cos(rot), sn = std::sin(rot);
    auto at = [&](double x, double y) {
        return CadVec3{t.insert.x + x * cs - y * sn, t.insert.y + x * sn + y * cs, t.insert.z};
    };
    return {at(x0, yTop - total), at(x0 + w, yTop - total), at(x0 + w, yTop), at(x0, yTop)};
}

std::string CadMTextPlain(const std::string &f)
{
    std::string out;
    for (std::size_t i = 0; i < f.size(); ++i) {
        char c = f[i];
        // Bare braces only group formatting; escaped ones are kept further down.
        if (c == '{' || c == '}')
            continue;
        // A backslash as the very last character has no code after it and is kept as text.
        if (c != '\\' || i + 1 >= f.size()) {
            out += c;
            continue;
        }
        char code = f[++i];
        switch (code) {
        case 'P': out += '\n'; break;
        case '~': out += ' '; break;
        case '\\': case '{': case '}': out += code; break;
        case 'L': case 'l': case 'O': case 'o': case 'K': case 'k': break;  // under/overline, strike
        case 'S': {  // stacked: a^b, a/b or a#b up to ';'
            std::size_t end = f.find(';', i + 1);
            // "\S1^2;" comes out as "1/2". Without a closing semicolon the rest of the text is
            // taken as the stack.
            std::string stack = f.substr(i + 1, end == std::string::npos ? std::string::npos : end - i - 1);
            for (char &ch : stack)
                if (ch == '^' || ch == '#')
                    ch = '/';
            out += stack;
            i = end == std::string::npos ? f.size() : end;
            break;
        }
        default: {
            // Codes with a value up to ';' (font, height, colour, width, ...).
            std::size_t end = f.find(';', i + 1);
            // Skips the value together with its semicolon, so "\H2.5;AB" leaves "AB". Without a
            // semicolon the rest of the text is dropped.
            i = end == std::string::npos ? f.size() : end;
            break;
        }
        }
    }
    return out;
}

// ---- document ---------------------------------------------------------------

CadDocument CadDocument::MakeEmpty()
{
    CadDocument d;
    d.Layers.push_back(CadLayer{"0", CadColor::FromIndex(7), true, false, false, "Continuous", -3});
    CadTextStyle st;
    st.name = "Standard";
    st.fontFile = "txt";
    d.Styles.push_back(st);
    return d;
}

CadLayer *CadDocument::FindLayer(const std::string &name)
{
    // Exact comparison, unlike the block names: "Walls" and "WALLS" are two layers.
    for (auto &l : Layers)
        if (l.name == name)
            return &l;
    return nullptr;
}

const CadLayer *CadDocument::FindLayer(const std::string &name) const
{
    // Shares the one search between both versions; the cast is sound because that search changes
    // nothing.
    return const_cast<CadDocument *>(this)->FindLayer(name);
}

CadLayer &CadDocument::AddLayer(const std::string &name, const CadColor &colour)
{
    // A layer that exists is returned as it is, and the colour passed in is ignored.
    if (CadLayer *l = FindLayer(name))
        return *l;
    CadLayer l;
    l.name = name;
    // A layer has a real colour; by layer / by block make no sense on it.
    l.colour = (colour.mode == CadColor::Mode::Index || colour.mode == CadColor::Mode::True) ? colour
                                                                                             : CadColor::FromIndex(7);
    Layers.push_back(l);
    return Layers.back();
}

bool CadDocument::IsLayerShown(const std::string &name) const
{
    const CadLayer *l = FindLayer(name);
    // A name with no layer behind it counts as shown, so entities on an unlisted layer do not
    // vanish.
    return !l || (l->visible && !l->frozen);
}

CadBlock *CadDocument::FindBlock(const std::string &name)
{
    for (auto &b : Blocks)
        if (SameAsciiNoCase(b.name, name))
            return &b;
    return nullptr;
}

const CadBlock *CadDocument::FindBlock(const std::string &name) const
{
    return const_cast<CadDocument *>(this)->FindBlock(name);
}

std::string CadDocument::AddBlockFrom(const CadDocument &src, const std::string &name)
{
    // If "PLAN" is taken, "PLAN$2" is tried, then "PLAN$3"; an empty name starts from "DRAWING".
    auto unique = [&](const std::string &base) {
        std::string n = base.empty() ? std::string("DRAWING") : base;
        for (int k = 2; FindBlock(n); ++k)
            n = (base.empty() ? std::string("DRAWING") : base) + "$" + std::to_string(k);
        return n;
    };
    // A layer already here wins, so incoming entities on a layer of the same name take on its
    // colour and visibility.
    for (const auto &l : src.Layers)
        if (!FindLayer(l.name))
            Layers.push_back(l);
    for (const auto &st : src.Styles) {
        bool have = false;
        for (const auto &mine : Styles)
            have = have || (mine.name == st.name && mine.faceName == st.faceName);
        if (!have)
            Styles.push_back(st);
    }
    // Blocks of the other drawing come across under names free here; the
    // names are all chosen before any is added, so inserts can be renamed.
    std::vector<std::pair<std::string, std::string>> renamed;  // old -> new
    std::vector<CadBlock> copies;
    for (const auto &b : src.Blocks) {
        std::string n = b.name;
        // Checked against the copies as well as this drawing, since the copies are not in `Blocks`
        // yet and could clash with each other.
        for (int k = 2; FindBlock(n) || std::any_of(copies.begin(), copies.end(),
                                                      [&](const CadBlock &c) { return SameAsciiNoCase(c.name, n); });
             ++k)
            n = b.name + "$" + std::to_string(k);
        renamed.push_back({b.name, n});
        copies.push_back(b);
        copies.back().name = n;
    }
    auto rename = [&](std::vector<CadEntity> &list) {
        for (auto &e : list)
            if (auto *ins = e.As<CadInsert>())
                for (const auto &[from, to] : renamed)
                    if (SameAsciiNoCase(ins->block, from)) {
                        ins->block = to;
                        // Must stop at the first match: the new name may equal the old name of
                        // another block, and the insert would be renamed twice.
                        break;
                    }
    };
    for (auto &c : copies)
        rename(c.entities);
    CadBlock top;
    top.name = unique(name);
    // The other drawing's own entities become the content of one new block; `src` itself stays
    // unchanged.
    top.entities = src.Entities;
    rename(top.entities);
    for (auto &c : copies)
        Blocks.push_back(std::move(c));
    Blocks.push_back(std::move(top));
    // May differ from the name asked for, so inserts must use this one.
    return Blocks.back().name;
}

CadBox CadDocument::Extents() const
{
    // One walk for the whole drawing, so a block inserted many times need not be measured anew
    // each time.
    CadBoxWalk walk(*this);
    CadBox box;
    for (const auto &e : Entities)
        walk.Add(box, e);
    return box;
}

CadBox CadDocument::EntityBox(const CadEntity &e) const
{
    return CadBoxWalk(*this).Box(e);
}

std::string CadDocument::FindInsertCycle() const
{
    // Blocks are found by name without regard to ASCII case, the first of a
    // name winning, as FindBlock finds them.
    std::map<std::string, std::size_t> index;
    for (std::size_t i = 0; i < Blocks.size(); ++i)
        index.emplace(LowerCase(Blocks[i].name), i);
    std::vector<std::vector<std::size_t>> inserts(Blocks.size());
    for (std::size_t i = 0; i < Blocks.size(); ++i)
        for (const auto &e : Blocks[i].entities)
            if (const auto *ins = e.As<CadInsert>()) {
                auto it = index.find(LowerCase(ins->block));
                // Inserts of unknown blocks are left out, as they cannot lead back to anything.
                if (it != index.end())
                    inserts[i].push_back(it->second);
            }
    // Depth-first over the insert graph without recursion (a chain of blocks
    // may be as long as the file is): a block reached again while it is still
    // open closes a cycle.
    enum : unsigned char { Unseen, Open, Done };
    std::vector<unsigned char> state(Blocks.size(), Unseen);
    for (std::size_t root = 0; root < Blocks.size(); ++root) {
        if (state[root] != Unseen)
            continue;
        std::vector<std::pair<std::size_t, std::size_t>> stack{{root, 0}};  // block, next insert
        state[root] = Open;
        while (!stack.empty()) {
            // References into the top of the stack: the push below may move it, so they must not
            // be used after that.
            auto &[b, next] = stack.back();
            // Everything below this block has been followed. Marking it Done lets a block reached
            // by two separate paths pass without being taken for a cycle.
            if (next == inserts[b].size()) {
                state[b] = Done;
                stack.pop_back();
                continue;
            }
            std::size_t to = inserts[b][next++];
            // If A inserts B and B inserts A, A is still open when B's insert is followed, and "A"
            // is returned.
            if (state[to] == Open)
                return Blocks[to].name;
            if (state[to] == Unseen) {
                state[to] = Open;
                stack.push_back({to, 0});
            }
        }
    }
    // An empty name means that no cycle was found.
    return {};
}

CadBox CadBoxWalk::Box(const CadEntity &e)
{
    CadBox box;
    Add(box, e);
    return box;
}

const CadBox &CadBoxWalk::BlockBox(const CadBlock &block)
{
    static const CadBox none;
    // Keyed by the block's address, so the document's blocks must not be moved or changed while a
    // walk is in use.
    if (auto it = measured_.find(&block); it != measured_.end())
        return it->second;
    // `open_` is the chain of blocks being measured right now. A block that contains itself, or a
    // chain at the depth limit, contributes an empty box instead of recursing without end.
    if (std::find(open_.begin(), open_.end(), &block) != open_.end() ||
        static_cast<int>(open_.size()) >= CadMaxInsertDepth)
        return none;
    open_.push_back(&block);
    CadBox local;
    for (const auto &be : block.entities)
        Add(local, be);
    open_.pop_back();
    return measured_[&block] = local;
}

void CadBoxWalk::Add(CadBox &box, const CadEntity &e)
{
    struct Visitor {
        CadBoxWalk &walk;
        CadBox &box;
        void operator()(const CadPoint &p) const { box.Add(p.p); }
        void operator()(const CadLine &l) const {
            box.Add(l.a);
            box.Add(l.b);
        }
        void operator()(const CadCircle &c) const { AddArcBox(box, c.centre, c.radius, 0.0, 360.0); }
        void operator()(const CadArc &a) const {
            AddArcBox(box, a.centre, a.radius, a.startAngle, CadArcSweep(a.startAngle, a.endAngle));
        }
        void operator()(const CadText &t) const {
            for (const auto &p : CadTextBox(t))
                box.Add(p);
        }
        void operator()(const CadPolyline &pl) const {
            const auto &v = pl.vertices;
            auto pos = [&](std::size_t i) {
                CadVec3 p = v[i].p;
                // In an old-style flat polyline a vertex at height 0 takes the height of the whole
                // polyline.
                if (!pl.is3D && !pl.lightweight && p.z == 0.0)
                    p.z = pl.elevation;
                return p;
            };
            std::size_t n = v.size();
            for (std::size_t i = 0; i < n; ++i) {
                box.Add(pos(i));
                bool last = i + 1 == n;
                // The last vertex of an open polyline starts no segment, so its bulge is ignored;
                // in a closed one it leads back to vertex 0.
                if (last && !pl.closed)
                    break;
                CadVec3 c;
                double r, a0, sweep;
                if (BulgeArc(pos(i), pos(last ? 0 : i + 1), v[i].bulge, c, r, a0, sweep)) {
                    // AddArcBox runs counter-clockwise only, so a clockwise arc is measured from
                    // its other end: start 90 with sweep -60 becomes start 30 with sweep 60.
                    if (sweep < 0) {
                        a0 += sweep;
                        sweep = -sweep;
                    }
                    AddArcBox(box, c, r, a0, sweep);
                }
            }
        }
        void operator()(const CadMText &t) const {
            for (const auto &p : CadMTextBox(t))
                box.Add(p);
        }
        void operator()(const CadSolid &s) const {
            for (const auto &p : s.corners)
                box.Add(p);
        }
        void operator()(const CadInsert &ins) const {
            const CadBlock *blk = walk.doc_.FindBlock(ins.block);
            // An insert of an unknown block has no size and leaves the box alone.
            if (!blk)
                return;
            const CadBox &local = walk.BlockBox(*blk);
            if (!local.valid)
                return;
            CadXform xf = CadXform::ForInsert(ins, blk->base);
            for (int k = 0; k < 8; ++k) {
                // The three bits of `k` choose the low or high limit of each axis, giving all
                // eight corners; after a rotation any of them may be the outermost. The result
                // encloses the block but can be larger than its true outline.
                CadVec3 p{(k & 1) ? local.maxX : local.minX, (k & 2) ? local.maxY : local.minY,
                          (k & 4) ? local.maxZ : local.minZ};
                box.Add(xf.Apply(p));
            }
        }
    };
    // The visitor must accept every type the entity can hold, so adding a kind without an overload
    // here fails to compile.
    std::visit(Visitor{*this, box}, e.data);
}
