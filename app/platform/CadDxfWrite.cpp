// Our own DXF writer: an R2000 (AC1015) file with the tables, blocks, entities
// and objects that CAD programs expect of that version, each object with its
// handle and its owner's handle.
#include "CadFile.h"
#include "TextCodec.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <map>
#include <set>

namespace {

// Longest string we put into one group: R2000 readers cut beyond 255 bytes.
constexpr std::size_t kMaxString = 250;

// Text buffer of DXF groups. Each group is two lines, the group code and then its value, so a
// value must not hold a line break of its own. Nothing is checked here: callers clean and encode
// strings before passing them to Str().
class Out {
public:
    std::string s;

    // The code is right-aligned in three columns, so 0 is written as two spaces and "0", while
    // 1071 simply takes four.
    void Code(int code) {
        char buf[16];
        std::snprintf(buf, sizeof buf, "%3d\n", code);
        s += buf;
    }
    void Str(int code, std::string_view v) {
        Code(code);
        s.append(v);
        s += '\n';
    }
    void Int(int code, long long v) {
        Code(code);
        char buf[24];
        auto r = std::to_chars(buf, buf + sizeof buf, v);
        s.append(buf, r.ptr);
        s += '\n';
    }
    // Written with to_chars and not printf, so a locale with a decimal comma cannot change the
    // file. A value that is not finite becomes 0.0, as "nan" or "inf" is no DXF number.
    void Real(int code, double v) {
        if (!std::isfinite(v))
            v = 0.0;
        if (v == 0.0)
            v = 0.0;  // no "-0"
        Code(code);
        char buf[40];
        auto r = std::to_chars(buf, buf + sizeof buf, v);  // shortest exact form, C locale
        std::string_view t(buf, static_cast<std::size_t>(r.ptr - buf));
        s.append(t);
        // A whole number gets ".0" so that it still reads as a real: 420 gives "420" and then
        // "420.0". A form with an exponent, such as "1e+20", is left alone, since "1e+20.0" would
        // not parse.
        if (t.find_first_of(".eEni") == std::string_view::npos)
            s += ".0";
        s += '\n';
    }
    // Handles are upper-case hexadecimal without a prefix: 0x2A is written "2A". A handle of 0
    // stands for "no object", as for the owner of a table or of the root dictionary.
    void Hex(int code, unsigned h) {
        Code(code);
        char buf[16];
        std::snprintf(buf, sizeof buf, "%X", h);
        s += buf;
        s += '\n';
    }
    // DXF keeps the three coordinates of a point 10 codes apart, so code 11 writes x to 11, y to
    // 21 and z to 31.
    void Point(int code, const CadVec3 &p) {
        Real(code, p.x);
        Real(code + 10, p.y);
        Real(code + 20, p.z);
    }
};

bool Finite(const CadVec3 &p) { return std::isfinite(p.x) && std::isfinite(p.y) && std::isfinite(p.z); }

// Tells whether every coordinate, size and angle of the entity is a finite number. The visitor
// needs an overload for each type that e.data can hold, so a new entity type does not compile
// until it is handled here, and a new real field of an existing type has to be added by hand.
bool EntityFinite(const CadEntity &e)
{
    struct V {
        bool operator()(const CadPoint &p) const { return Finite(p.p); }
        bool operator()(const CadLine &l) const { return Finite(l.a) && Finite(l.b); }
        bool operator()(const CadCircle &c) const { return Finite(c.centre) && std::isfinite(c.radius); }
        bool operator()(const CadArc &a) const {
            return Finite(a.centre) && std::isfinite(a.radius) && std::isfinite(a.startAngle) &&
                   std::isfinite(a.endAngle);
        }
        bool operator()(const CadText &t) const {
            return Finite(t.insert) && Finite(t.align) && std::isfinite(t.height) && std::isfinite(t.rotation) &&
                   std::isfinite(t.widthFactor);
        }
        bool operator()(const CadPolyline &p) const {
            if (!std::isfinite(p.elevation) || !std::isfinite(p.startWidth) || !std::isfinite(p.endWidth))
                return false;
            for (const auto &v : p.vertices)
                if (!Finite(v.p) || !std::isfinite(v.bulge) || !std::isfinite(v.startWidth) ||
                    !std::isfinite(v.endWidth))
                    return false;
            return true;
        }
        bool operator()(const CadSolid &s) const {
            return std::all_of(s.corners.begin(), s.corners.end(), Finite);
        }
        bool operator()(const CadInsert &i) const {
            return Finite(i.position) && Finite(i.scale) && std::isfinite(i.rotation);
        }
        bool operator()(const CadMText &m) const {
            return Finite(m.insert) && std::isfinite(m.height) && std::isfinite(m.width) &&
                   std::isfinite(m.rotation) && std::isfinite(m.lineSpacing);
        }
    };
    return std::visit(V{}, e.data);
}

// The DXF line weights; anything else is taken to the nearest of them.
int SnapLineWeight(int lw)
{
    static const int valid[] = {0, 5, 9, 13, 15, 18, 20, 25, 30, 35, 40, 50, 53, 60, 70, 80, 90, 100, 106, 120, 140,
                                158, 200, 211};
    // Negative values are codes and not widths: -1 is ByLayer, -2 ByBlock and -3 the default. They
    // pass unchanged, and anything below -3 becomes ByLayer.
    if (lw < 0)
        return lw < -3 ? -1 : lw;
    int best = 0;
    // The comparison is strict, so a tie stays with the thinner weight: 7 is 2 away from both 5
    // and 9 and gives 5. Anything above the table ends at 211.
    for (int v : valid)
        if (std::abs(v - lw) < std::abs(best - lw))
            best = v;
    return best;
}

// Makes a table name fit for the file: control characters and trailing spaces go, then the result
// is encoded and cut to kMaxString. The fallback is used when nothing is left, and an empty
// fallback lets the caller detect that case. Definitions and references must both pass through
// here, or an INSERT would not match its BLOCK.
std::string Name(std::string_view utf8, const char *fallback)
{
    std::string s = CadStripControl(utf8);
    while (!s.empty() && s.back() == ' ')
        s.pop_back();
    if (s.empty())
        s = fallback;
    return CadEncodeDxfString(s);
}

// UTF-8 as the bytes of a DXF string, one piece per character: CP949, or
// "\U+XXXX" for a character CP949 lacks, "?" for a malformed byte.
std::vector<std::string> EncodePieces(std::string_view utf8)
{
    std::vector<std::string> out;
    for (std::size_t i = 0; i < utf8.size();) {
        unsigned char c = static_cast<unsigned char>(utf8[i]);
        std::size_t len = 1;
        std::string piece;
        if (c < 0x80) {
            piece.assign(1, static_cast<char>(c));
        } else {
            // Length of the sequence as told by its lead byte. A stray continuation byte (0x80 to
            // 0xBF) also gets 2 here, then fails the validity check below and is passed over as a
            // single "?".
            len = c >= 0xF0 ? 4 : c >= 0xE0 ? 3 : 2;
            std::string_view ch = utf8.substr(i, len);
            if (ch.size() < len || !IsValidUtf8(ch)) {
                piece = "?";
                // Step over one byte only, so that reading picks up again at the next good
                // character instead of swallowing it with the bad byte.
                len = 1;
            } else {
                piece = Utf8ToCp949(ch);
                // A real question mark is ASCII and was handled above, so "?" here can only mean
                // that the conversion found no CP949 form.
                if (piece == "?") {
                    unsigned char b0 = static_cast<unsigned char>(ch[0]);
                    // Rebuild the code point: the lead byte gives its low 5, 4 or 3 bits and each
                    // further byte 6 more. For the bytes C3 A9 that is 3, then (3 << 6) | 0x29 =
                    // 0xE9, which is written "\U+00E9".
                    unsigned cp = len == 2 ? (b0 & 0x1F) : len == 3 ? (b0 & 0x0F) : (b0 & 0x07);
                    for (std::size_t k = 1; k < len; ++k)
                        cp = (cp << 6) | (static_cast<unsigned char>(ch[k]) & 0x3F);
                    char buf[16];
                    // The escape has room for four hex digits, so a character beyond U+FFFF
                    // becomes "?".
                    if (cp <= 0xFFFF)
                        std::snprintf(buf, sizeof buf, "\\U+%04X", cp);
                    else
                        std::snprintf(buf, sizeof buf, "?");
                    piece = buf;
                }
            }
        }
        out.push_back(std::move(piece));
        i += len;
    }
    return out;
}

// Builds the whole file in memory. Collect() settles the names, Run() gives out the handles that
// are referred to from elsewhere, and the section methods then append to the body in file order.
// The lists hold pointers into the document and into this object, so the document must stay alive
// and unchanged, and a Writer that has run must not be copied. Run() is meant for one call, as the
// lists and handles are not reset.
class Writer {
public:
    Writer(const CadDocument &doc, const DxfWriteOptions &opt) : doc_(doc), opt_(opt) {}

    // Collect() has to come first, because the number of block handles depends on blocks_. The
    // body is built before the header, since $HANDSEED must lie above every handle used and
    // handle_ reaches its final value only after Objects(). The two are then joined with the
    // header in front.
    std::string Run() {
        Collect();
        // Handles of the objects that others point at, given out first.
        hVportTab_ = Next(); hLtypeTab_ = Next(); hLayerTab_ = Next(); hStyleTab_ = Next();
        hViewTab_ = Next(); hUcsTab_ = Next(); hAppidTab_ = Next(); hDimTab_ = Next(); hBrTab_ = Next();
        hRoot_ = Next(); hGroupDict_ = Next(); hLayoutDict_ = Next(); hPlotDict_ = Next(); hPlaceholder_ = Next();
        hModelLayout_ = Next(); hPaperLayout_ = Next();
        hModelBr_ = Next(); hPaperBr_ = Next();
        // blockBr_ runs parallel to blocks_: entry i is the block record handle of block i.
        for (std::size_t i = 0; i < blocks_.size(); ++i)
            blockBr_.push_back(Next());

        Out body;
        Tables(body);
        Blocks(body);
        Entities(body);
        Objects(body);
        body.Str(0, "EOF");

        Out head;
        Header(head);
        head.Str(0, "SECTION");
        head.Str(2, "CLASSES");
        head.Str(0, "ENDSEC");
        return head.s + body.s;
    }

private:
    // Every handle in the file comes from this one counter, which keeps them unique. They start at
    // 0x20 and rise by one.
    unsigned Next() { return handle_++; }

    void Collect() {
        // Layers: the table, then any layer an entity names that the table lacks.
        // CAD programs take layer names without regard to the case of their
        // ASCII letters, so a name that differs from an earlier one only by
        // that case is written with a suffix; Hangul never folds.
        std::set<std::string> usedLower;
        // Registers a layer once under its document name and picks its name in the file. With
        // "Wall" taken, "WALL" becomes "WALL_2", and "wall" then becomes "wall_3", because
        // "wall_2" is in use as well. The pointer to l is kept, so l must outlive the writer's
        // run.
        auto addLayer = [&](const CadLayer &l) {
            if (layerOut_.count(l.name))
                return;
            std::string n = Name(l.name, "0");
            std::string w = n;
            for (int k = 2; !usedLower.insert(LowerCaseCp949(w)).second; ++k)
                w = n + "_" + std::to_string(k);
            layerOut_[l.name] = w;
            layers_.push_back({w, &l});
        };
        // Static, because layers_ keeps a pointer to it after this method returns.
        static const CadLayer zero = CadDocument::MakeEmpty().Layers.front();
        // Layer "0" goes in before the others so that it gets its plain name, which the header's
        // $CLAYER and the BLOCK entities refer to. The loop below meets it again and addLayer()
        // returns at once.
        if (const CadLayer *l0 = doc_.FindLayer("0"))
            addLayer(*l0);
        else
            addLayer(zero);
        for (const auto &l : doc_.Layers)
            addLayer(l);
        std::set<std::string> missing;
        auto scan = [&](const CadEntity &e) {
            if (!layerOut_.count(e.layer) && missing.insert(e.layer).second) {
                extraLayers_.push_back(CadLayer{});
                extraLayers_.back().name = e.layer;
            }
        };
        // An entity that the filter leaves out brings no layer into the file. The contents of
        // blocks are scanned without the filter, because Blocks() writes them without it too.
        for (const auto &e : doc_.Entities)
            if (Included(e))
                scan(e);
        for (const auto &b : doc_.Blocks)
            for (const auto &e : b.entities)
                scan(e);
        // (pointers into extraLayers_ are taken only now that it no longer grows)
        for (const auto &l : extraLayers_)
            addLayer(l);

        // Styles: "Standard" always; a style without a name is named by its face.
        std::set<std::string> styleSeen;
        bool haveStandard = false;
        for (std::size_t i = 0; i < doc_.Styles.size(); ++i) {
            const auto &st = doc_.Styles[i];
            std::string base = !st.name.empty() ? st.name : !st.faceName.empty() ? st.faceName : st.fontFile;
            std::string n = Name(base, "Style");
            std::string unique = n;
            // Clashing names get a number: two styles called "Arial" are written as "Arial" and
            // "Arial1".
            for (int k = 1; !styleSeen.insert(unique).second; ++k)
                unique = n + std::to_string(k);
            styles_.push_back({unique, &st});
            if (unique == "Standard")
                haveStandard = true;
        }
        if (!haveStandard) {
            standard_.name = "Standard";
            standard_.fontFile = "txt";
            // styles_ points at the member standard_, which lives as long as the writer. Header()
            // names "Standard" as the current text style and StyleOf() falls back to it, so the
            // table must hold it.
            styles_.insert(styles_.begin(), {"Standard", &standard_});
        }

        // Blocks with a usable name, once each.
        std::set<std::string> blockSeen;
        for (const auto &b : doc_.Blocks) {
            std::string n = Name(b.name, "");
            // Names with a leading "*" are skipped, since the model and paper space blocks are
            // written separately under such names. Of several blocks that encode to the same name
            // the first one stays. Entity() drops inserts of a block that is not in the list.
            if (n.empty() || n[0] == '*' || !blockSeen.insert(n).second)
                continue;
            blocks_.push_back({n, &b});
        }
    }

    // The filter is asked again in Collect(), in each extents pass and in Entities(), so it has to
    // give the same answer for the same entity every time. Without a filter everything is
    // included.
    bool Included(const CadEntity &e) const { return !opt_.include || opt_.include(e); }

    // Maps a style name of the document to the one written in the table. The first style with that
    // name wins. An empty or unknown name gives "Standard", so no text refers to a style that the
    // table lacks.
    std::string StyleOf(const std::string &name) const {
        for (const auto &[written, st] : styles_)
            if (!name.empty() && st->name == name)
                return written;
        return "Standard";
    }
    bool HasBlock(const std::string &name) const {
        // Compared in encoded form, as blocks_ holds the names after Name(). A name that comes out
        // empty finds nothing, because Collect() lets no empty name in.
        std::string n = Name(name, "");
        for (const auto &b : blocks_)
            if (b.first == n)
                return true;
        return false;
    }

    // The box of what will be written to model space, so entities the filter leaves out do not
    // widen the view. The box stays invalid when nothing adds to it, and callers must test
    // ext.valid before they use its numbers.
    CadBox IncludedExtents() const {
        CadBoxWalk walk(doc_);
        CadBox ext;
        for (const auto &e : doc_.Entities)
            if (Included(e))
                walk.Add(ext, e);
        return ext;
    }

    void Header(Out &o) {
        CadBox ext = IncludedExtents();
        o.Str(0, "SECTION");
        o.Str(2, "HEADER");
        o.Str(9, "$ACADVER");
        o.Str(1, "AC1015");
        o.Str(9, "$DWGCODEPAGE");
        // Must agree with the encoding that EncodePieces() produces, or readers would show Hangul
        // as other characters.
        o.Str(3, "ANSI_949");
        o.Str(9, "$INSBASE");
        o.Point(10, {});
        o.Str(9, "$EXTMIN");
        o.Point(10, ext.valid ? CadVec3{ext.minX, ext.minY, ext.minZ} : CadVec3{});
        o.Str(9, "$EXTMAX");
        o.Point(10, ext.valid ? CadVec3{ext.maxX, ext.maxY, ext.maxZ} : CadVec3{});
        o.Str(9, "$TEXTSTYLE");
        o.Str(7, "Standard");
        o.Str(9, "$CLAYER");
        o.Str(8, "0");
        o.Str(9, "$MEASUREMENT");
        o.Int(70, 1);
        o.Str(9, "$HANDSEED");
        // The next free handle. It is right only because the body, which uses up handles, has been
        // built by now.
        o.Hex(5, handle_);
        o.Str(0, "ENDSEC");
    }

    // Opens a table. The count has to match the number of records the caller writes after it, and
    // the caller also writes the closing ENDTAB.
    void TableHead(Out &o, const char *name, unsigned h, std::size_t count) {
        o.Str(0, "TABLE");
        o.Str(2, name);
        o.Hex(5, h);
        o.Hex(330, 0);
        o.Str(100, "AcDbSymbolTable");
        o.Int(70, static_cast<long long>(count));
    }
    // Start of a table record that gets a fresh handle, for records whose handle nothing else in
    // the file needs. Block records, which are pointed at, use the handles given out in Run()
    // instead.
    void Record(Out &o, const char *type, unsigned owner, const char *subclass) {
        o.Str(0, type);
        o.Hex(5, Next());
        o.Hex(330, owner);
        o.Str(100, "AcDbSymbolTableRecord");
        o.Str(100, subclass);
    }

    void Tables(Out &o) {
        o.Str(0, "SECTION");
        o.Str(2, "TABLES");

        TableHead(o, "VPORT", hVportTab_, 1);
        Record(o, "VPORT", hVportTab_, "AcDbViewportTableRecord");
        o.Str(2, "*Active");
        o.Int(70, 0);
        o.Real(10, 0); o.Real(20, 0);
        o.Real(11, 1); o.Real(21, 1);
        // The view centre and height come from the extents when there are any
        // (the header is built after the body, so compute them here as well).
        CadBox ext = IncludedExtents();
        double cx = ext.valid ? (ext.minX + ext.maxX) / 2 : 0, cy = ext.valid ? (ext.minY + ext.maxY) / 2 : 0;
        // Height of the view with a margin of 10 %, for a window 1.5 times as wide as high (group
        // 41). A drawing 300 wide and 100 high gives max(110, 220) = 220, which makes the view 330
        // wide. The 1e-6 keeps the height above zero when the drawing is a single point.
        double vh = ext.valid ? std::max({ext.Height() * 1.1, ext.Width() * 1.1 / 1.5, 1e-6}) : 10.0;
        o.Real(12, cx); o.Real(22, cy);
        o.Real(13, 0); o.Real(23, 0);
        o.Real(14, 1); o.Real(24, 1);
        o.Real(15, 1); o.Real(25, 1);
        o.Real(16, 0); o.Real(26, 0); o.Real(36, 1);
        o.Real(17, 0); o.Real(27, 0); o.Real(37, 0);
        o.Real(40, vh);
        o.Real(41, 1.5);
        o.Real(42, 50);
        o.Real(43, 0); o.Real(44, 0); o.Real(50, 0); o.Real(51, 0);
        o.Int(71, 0); o.Int(72, 1000); o.Int(73, 1); o.Int(74, 3);
        o.Int(75, 0); o.Int(76, 0); o.Int(77, 0); o.Int(78, 0);
        o.Str(0, "ENDTAB");

        TableHead(o, "LTYPE", hLtypeTab_, 3);
        // ByBlock and ByLayer are expected in the table even though they are no real line types.
        // Continuous is the one the layers below refer to.
        for (const char *lt : {"ByBlock", "ByLayer", "Continuous"}) {
            Record(o, "LTYPE", hLtypeTab_, "AcDbLinetypeTableRecord");
            o.Str(2, lt);
            o.Int(70, 0);
            o.Str(3, std::string_view(lt) == "Continuous" ? "Solid line" : "");
            o.Int(72, 65);
            o.Int(73, 0);
            o.Real(40, 0);
        }
        o.Str(0, "ENDTAB");

        TableHead(o, "LAYER", hLayerTab_, layers_.size());
        for (const auto &[name, l] : layers_) {
            Record(o, "LAYER", hLayerTab_, "AcDbLayerTableRecord");
            o.Str(2, name);
            // Bit 1 is frozen and bit 4 is locked, so a layer that is both gets 5. Being switched
            // off is no flag but the sign of the colour below.
            o.Int(70, (l->frozen ? 1 : 0) | (l->locked ? 4 : 0));
            int aci = 7;
            if (l->colour.mode == CadColor::Mode::Index)
                aci = l->colour.index;
            else if (l->colour.mode == CadColor::Mode::True)
                aci = CadNearestAci(l->colour.rgb);
            // A negative colour number means the layer is off: a hidden layer of colour 7 is
            // written as -7.
            o.Int(62, l->visible ? aci : -aci);
            // A true colour goes out in addition to the nearest indexed colour, which serves
            // programs that read only group 62.
            if (l->colour.mode == CadColor::Mode::True)
                o.Int(420, l->colour.rgb & 0xFFFFFF);
            o.Str(6, "Continuous");
            // Below -3 the value is raised to -3, the default weight, before snapping.
            // SnapLineWeight() alone would turn it into -1, ByLayer, which says nothing on a layer
            // itself.
            o.Int(370, SnapLineWeight(l->lineWeight < -3 ? -3 : l->lineWeight));
            // The plot style of the layer. It points at the placeholder object that Objects()
            // writes as the "Normal" entry.
            o.Hex(390, hPlaceholder_);
        }
        o.Str(0, "ENDTAB");

        TableHead(o, "STYLE", hStyleTab_, styles_.size());
        for (const auto &[name, st] : styles_) {
            Record(o, "STYLE", hStyleTab_, "AcDbTextStyleTableRecord");
            o.Str(2, name);
            o.Int(70, 0);
            o.Real(40, st->fixedHeight);
            // A width factor of zero or less would make the text unusable, so 1.0 takes its place.
            o.Real(41, st->widthFactor > 0 ? st->widthFactor : 1.0);
            o.Real(50, st->obliqueAngle);
            o.Int(71, 0);
            o.Real(42, 2.5);
            // The font file, or the face name when there is no file, or "txt" when there is
            // neither.
            o.Str(3, Name(st->fontFile.empty() ? st->faceName : st->fontFile, "txt"));
            o.Str(4, Name(st->bigFont, ""));
            // The TrueType face travels as extended data of the application "ACAD". Extended data
            // needs its application registered, which the APPID table below does.
            if (!st->faceName.empty()) {
                o.Str(1001, "ACAD");
                o.Str(1000, Name(st->faceName, ""));
                o.Int(1071, 0);
            }
        }
        o.Str(0, "ENDTAB");

        TableHead(o, "VIEW", hViewTab_, 0);
        o.Str(0, "ENDTAB");
        TableHead(o, "UCS", hUcsTab_, 0);
        o.Str(0, "ENDTAB");

        TableHead(o, "APPID", hAppidTab_, 1);
        Record(o, "APPID", hAppidTab_, "AcDbRegAppTableRecord");
        o.Str(2, "ACAD");
        o.Int(70, 0);
        o.Str(0, "ENDTAB");

        TableHead(o, "DIMSTYLE", hDimTab_, 1);
        o.Str(100, "AcDbDimStyleTable");
        o.Str(0, "DIMSTYLE");
        // A DIMSTYLE record has its handle in group 105 instead of 5, which is why it does not go
        // through Record().
        o.Hex(105, Next());
        o.Hex(330, hDimTab_);
        o.Str(100, "AcDbSymbolTableRecord");
        o.Str(100, "AcDbDimStyleTableRecord");
        o.Str(2, "Standard");
        o.Int(70, 0);
        o.Str(0, "ENDTAB");

        // The 2 counts the model and paper space records, which are written ahead of the
        // document's own blocks.
        TableHead(o, "BLOCK_RECORD", hBrTab_, 2 + blocks_.size());
        auto br = [&](unsigned h, std::string_view name, unsigned layout) {
            o.Str(0, "BLOCK_RECORD");
            o.Hex(5, h);
            o.Hex(330, hBrTab_);
            o.Str(100, "AcDbSymbolTableRecord");
            o.Str(100, "AcDbBlockTableRecord");
            o.Str(2, name);
            o.Hex(340, layout);
        };
        br(hModelBr_, "*Model_Space", hModelLayout_);
        br(hPaperBr_, "*Paper_Space", hPaperLayout_);
        // Ordinary blocks belong to no layout, so their layout handle is 0.
        for (std::size_t i = 0; i < blocks_.size(); ++i)
            br(blockBr_[i], blocks_[i].first, 0);
        o.Str(0, "ENDTAB");

        o.Str(0, "ENDSEC");
    }

    // Opens a block definition. br is the handle of its block record, which owns this entity, the
    // matching ENDBLK and the entities between them. The name appears twice, in groups 2 and 3.
    // Group 67 marks paper space.
    void BlockBegin(Out &o, unsigned br, std::string_view name, const CadVec3 &base, bool paper) {
        o.Str(0, "BLOCK");
        o.Hex(5, Next());
        o.Hex(330, br);
        o.Str(100, "AcDbEntity");
        if (paper)
            o.Int(67, 1);
        o.Str(8, "0");
        o.Str(100, "AcDbBlockBegin");
        o.Str(2, name);
        o.Int(70, 0);
        o.Point(10, base);
        o.Str(3, name);
        o.Str(1, "");
    }
    void BlockEnd(Out &o, unsigned br, bool paper) {
        o.Str(0, "ENDBLK");
        o.Hex(5, Next());
        o.Hex(330, br);
        o.Str(100, "AcDbEntity");
        if (paper)
            o.Int(67, 1);
        o.Str(8, "0");
        o.Str(100, "AcDbBlockEnd");
    }

    void Blocks(Out &o) {
        o.Str(0, "SECTION");
        o.Str(2, "BLOCKS");
        // The model and paper space blocks stay empty here. The model's entities follow in the
        // ENTITIES section and name hModelBr_ as their owner.
        BlockBegin(o, hModelBr_, "*Model_Space", {}, false);
        BlockEnd(o, hModelBr_, false);
        BlockBegin(o, hPaperBr_, "*Paper_Space", {}, true);
        BlockEnd(o, hPaperBr_, true);
        for (std::size_t i = 0; i < blocks_.size(); ++i) {
            BlockBegin(o, blockBr_[i], blocks_[i].first, blocks_[i].second->base, false);
            for (const auto &e : blocks_[i].second->entities)
                Entity(o, e, blockBr_[i]);
            BlockEnd(o, blockBr_[i], false);
        }
        o.Str(0, "ENDSEC");
    }

    void Entities(Out &o) {
        o.Str(0, "SECTION");
        o.Str(2, "ENTITIES");
        for (const auto &e : doc_.Entities)
            if (Included(e))
                Entity(o, e, hModelBr_);
        o.Str(0, "ENDSEC");
    }

    // Writes the part that all entities share and returns the new handle, which Polyline() needs
    // as the owner of its vertices. It writes straight into the output, so a caller has to decide
    // whether to drop an entity before calling it.
    unsigned EntityHead(Out &o, const char *type, const CadEntity &e, unsigned owner) {
        unsigned h = Next();
        o.Str(0, type);
        o.Hex(5, h);
        o.Hex(330, owner);
        o.Str(100, "AcDbEntity");
        auto it = layerOut_.find(e.layer);
        // Uses the name Collect() chose, including any suffix. For a layer that was not collected
        // the name is encoded directly.
        o.Str(8, it != layerOut_.end() ? it->second : Name(e.layer, "0"));
        switch (e.colour.mode) {
        // ByLayer is what a reader assumes when group 62 is absent, so nothing is written.
        case CadColor::Mode::ByLayer: break;
        case CadColor::Mode::ByBlock: o.Int(62, 0); break;
        case CadColor::Mode::Index: o.Int(62, e.colour.index); break;
        case CadColor::Mode::True:
            o.Int(62, CadNearestAci(e.colour.rgb));
            o.Int(420, e.colour.rgb & 0xFFFFFF);
            break;
        }
        // -1, ByLayer, is the default and is left out, as are values below -3. ByBlock and the
        // default weight are written as their negative codes.
        if (e.lineWeight >= 0 || e.lineWeight == -2 || e.lineWeight == -3)
            o.Int(370, SnapLineWeight(e.lineWeight));
        return h;
    }

    // Writes one entity by its type. An entity that cannot be written is left out whole, so the
    // tests for that stand before EntityHead().
    void Entity(Out &o, const CadEntity &e, unsigned owner) {
        if (!EntityFinite(e))  // a NaN would make the whole file unreadable
            return;
        if (const auto *p = e.As<CadPoint>()) {
            EntityHead(o, "POINT", e, owner);
            o.Str(100, "AcDbPoint");
            o.Point(10, p->p);
        } else if (const auto *l = e.As<CadLine>()) {
            EntityHead(o, "LINE", e, owner);
            o.Str(100, "AcDbLine");
            o.Point(10, l->a);
            o.Point(11, l->b);
        } else if (const auto *c = e.As<CadCircle>()) {
            EntityHead(o, "CIRCLE", e, owner);
            o.Str(100, "AcDbCircle");
            o.Point(10, c->centre);
            o.Real(40, c->radius);
        } else if (const auto *a = e.As<CadArc>()) {
            EntityHead(o, "ARC", e, owner);
            o.Str(100, "AcDbCircle");
            o.Point(10, a->centre);
            o.Real(40, a->radius);
            o.Str(100, "AcDbArc");
            o.Real(50, a->startAngle);
            o.Real(51, a->endAngle);
        } else if (const auto *t = e.As<CadText>()) {
            std::string text = CadEncodeDxfString(CadStripControl(t->text));
            if (text.empty())  // CAD programs drop (or refuse) a TEXT of no string
                return;
            EntityHead(o, "TEXT", e, owner);
            o.Str(100, "AcDbText");
            o.Point(10, t->insert);
            o.Real(40, t->height);
            o.Str(1, text);
            if (t->rotation != 0.0)
                o.Real(50, t->rotation);
            if (t->widthFactor != 1.0 && t->widthFactor > 0.0)
                o.Real(41, t->widthFactor);
            o.Str(7, StyleOf(t->style));
            // Out-of-range alignment is brought into the valid codes, 0 to 5 across and 0 to 3 up.
            // 0 and 0 is plain left and baseline, for which the insertion point alone is enough.
            // With any other alignment the second point places the text, so it has to be written.
            int h = std::clamp(t->hAlign, 0, 5), v = std::clamp(t->vAlign, 0, 3);
            if (h != 0)
                o.Int(72, h);
            if (h != 0 || v != 0)
                o.Point(11, t->align);
            // TEXT carries this subclass marker twice. The vertical alignment belongs to the
            // second part, so group 73 must come after it.
            o.Str(100, "AcDbText");
            if (v != 0)
                o.Int(73, v);
        } else if (const auto *m = e.As<CadMText>()) {
            MText(o, e, *m, owner);
        } else if (const auto *pl = e.As<CadPolyline>()) {
            Polyline(o, e, *pl, owner);
        } else if (const auto *s = e.As<CadSolid>()) {
            EntityHead(o, "SOLID", e, owner);
            o.Str(100, "AcDbTrace");
            for (int k = 0; k < 4; ++k)
                o.Point(10 + k, s->corners[k]);
        } else if (const auto *ins = e.As<CadInsert>()) {
            if (!HasBlock(ins->block))  // an insert of no block would stop CAD programs
                return;
            EntityHead(o, "INSERT", e, owner);
            o.Str(100, "AcDbBlockReference");
            // The same encoding as in Collect(), so the name is byte for byte the one in the
            // BLOCKS section.
            o.Str(2, Name(ins->block, ""));
            o.Point(10, ins->position);
            // Scales of 1 and a rotation of 0 are what a reader assumes, so they are not written.
            if (ins->scale.x != 1.0) o.Real(41, ins->scale.x);
            if (ins->scale.y != 1.0) o.Real(42, ins->scale.y);
            if (ins->scale.z != 1.0) o.Real(43, ins->scale.z);
            if (ins->rotation != 0.0) o.Real(50, ins->rotation);
        }
    }

    void MText(Out &o, const CadEntity &e, const CadMText &m, unsigned owner) {
        // Lines joined by "\P"; a backslash or brace of the text itself escaped.
        std::vector<std::string> pieces;
        // Becomes true once there is a visible character. Text made of line breaks alone is
        // dropped like an empty one.
        bool any = false;
        auto lines = CadMTextLines(m);
        for (std::size_t i = 0; i < lines.size(); ++i) {
            if (i > 0)
                pieces.push_back("\\P");
            std::string line = CadStripControl(lines[i]);
            std::size_t start = 0;
            // k runs one past the end so that the last stretch of plain text is flushed too. "a{b"
            // gives the pieces "a", "\{" and "b". The search for the special characters is safe on
            // UTF-8, where bytes of longer characters are all 0x80 or above. Encoding comes after
            // the split, so the backslash of a "\U+XXXX" that EncodePieces() makes is not escaped
            // again.
            for (std::size_t k = 0; k <= line.size(); ++k) {
                if (k < line.size() && line[k] != '\\' && line[k] != '{' && line[k] != '}')
                    continue;
                for (auto &piece : EncodePieces(std::string_view(line).substr(start, k - start))) {
                    pieces.push_back(std::move(piece));
                    any = true;
                }
                if (k < line.size()) {
                    pieces.push_back(std::string("\\") + line[k]);
                    any = true;
                }
                start = k + 1;
            }
        }
        if (!any)
            return;
        EntityHead(o, "MTEXT", e, owner);
        o.Str(100, "AcDbMText");
        o.Point(10, m.insert);
        o.Real(40, m.height);
        o.Real(41, m.width);
        o.Int(71, std::clamp(m.attachment, 1, 9));
        o.Int(72, 1);
        // Groups of at most 250 bytes, never splitting a character or an escape.
        std::vector<std::string> chunks(1);
        for (const auto &piece : pieces) {
            // The longest piece is a "\U+XXXX" of 7 bytes, so a piece always fits into a fresh
            // chunk.
            if (chunks.back().size() + piece.size() > kMaxString)
                chunks.emplace_back();
            chunks.back() += piece;
        }
        // All chunks but the last go into group 3 and the last into group 1, which ends the text.
        // 600 bytes of ASCII letters make two groups 3 of 250 and a group 1 of 100. chunks starts
        // with one entry, so back() is always valid.
        for (std::size_t i = 0; i + 1 < chunks.size(); ++i)
            o.Str(3, chunks[i]);
        o.Str(1, chunks.back());
        o.Str(7, StyleOf(m.style));
        if (m.rotation != 0.0)
            o.Real(50, m.rotation);
        if (m.lineSpacing != 1.0 && m.lineSpacing > 0.0) {
            o.Int(73, 1);
            o.Real(44, m.lineSpacing);
        }
    }

    void Polyline(Out &o, const CadEntity &e, const CadPolyline &pl, unsigned owner) {
        if (pl.vertices.empty())
            return;
        // The light form has only x and y per vertex and one elevation for all, so a 3D polyline
        // takes the long form below even when it is marked lightweight.
        if (pl.lightweight && !pl.is3D) {
            EntityHead(o, "LWPOLYLINE", e, owner);
            o.Str(100, "AcDbPolyline");
            o.Int(90, static_cast<long long>(pl.vertices.size()));
            o.Int(70, pl.closed ? 1 : 0);
            double w0 = pl.vertices.front().startWidth;
            // One width for the whole line goes out once as group 43. As soon as a single vertex
            // differs, each vertex carries its own pair, groups 40 and 41, instead.
            bool constant = std::all_of(pl.vertices.begin(), pl.vertices.end(), [&](const CadVertex &v) {
                return v.startWidth == w0 && v.endWidth == w0;
            });
            if (constant)
                o.Real(43, w0);
            if (pl.elevation != 0.0)
                o.Real(38, pl.elevation);
            for (const auto &v : pl.vertices) {
                o.Real(10, v.p.x);
                o.Real(20, v.p.y);
                if (!constant) {
                    o.Real(40, v.startWidth);
                    o.Real(41, v.endWidth);
                }
                if (v.bulge != 0.0)
                    o.Real(42, v.bulge);
            }
            return;
        }
        // The long form is a POLYLINE, one VERTEX entity per point and a closing SEQEND. The
        // vertices and the SEQEND have handles of their own and name the polyline as owner.
        unsigned h = EntityHead(o, "POLYLINE", e, owner);
        o.Str(100, pl.is3D ? "AcDb3dPolyline" : "AcDb2dPolyline");
        o.Int(66, 1);
        // This point is a carrier for the elevation: x and y are zero, and a 3D polyline has zero
        // for z too, since its heights are in the vertices.
        o.Point(10, {0, 0, pl.is3D ? 0.0 : pl.elevation});
        // Bit 1 is closed and bit 8 is 3D, so a closed 3D polyline gets 9.
        o.Int(70, (pl.closed ? 1 : 0) | (pl.is3D ? 8 : 0));
        if (!pl.is3D) {
            if (pl.startWidth != 0.0) o.Real(40, pl.startWidth);
            if (pl.endWidth != 0.0) o.Real(41, pl.endWidth);
        }
        for (const auto &v : pl.vertices) {
            // A bare entity that passes the layer and colour on to the vertex through
            // EntityHead(). Other properties, such as the line weight, keep the defaults of
            // CadEntity.
            CadEntity ve;
            ve.layer = e.layer;
            ve.colour = e.colour;
            EntityHead(o, "VERTEX", ve, h);
            o.Str(100, "AcDbVertex");
            o.Str(100, pl.is3D ? "AcDb3dPolylineVertex" : "AcDb2dVertex");
            // In a 2D polyline a vertex height of 0 counts as not set, and the elevation of the
            // polyline is used.
            o.Point(10, {v.p.x, v.p.y, pl.is3D ? v.p.z : (v.p.z != 0.0 ? v.p.z : pl.elevation)});
            if (!pl.is3D) {
                if (v.startWidth != 0.0) o.Real(40, v.startWidth);
                if (v.endWidth != 0.0) o.Real(41, v.endWidth);
                if (v.bulge != 0.0) o.Real(42, v.bulge);
            }
            o.Int(70, pl.is3D ? 32 : 0);
        }
        CadEntity se;
        se.layer = e.layer;
        EntityHead(o, "SEQEND", se, h);
    }

    // Writes a dictionary under a handle given out in Run(). Each entry is a name followed by the
    // handle of its object, which may come later in the file.
    void Dict(Out &o, unsigned h, unsigned owner, std::initializer_list<std::pair<const char *, unsigned>> items) {
        o.Str(0, "DICTIONARY");
        o.Hex(5, h);
        o.Hex(330, owner);
        o.Str(100, "AcDbDictionary");
        o.Int(281, 1);
        for (const auto &[k, v] : items) {
            o.Str(3, k);
            o.Hex(350, v);
        }
    }

    // Writes a layout object in two parts, the plot settings and the layout itself. Group codes
    // such as 1 and 70 occur in both with different meanings, so the AcDbLayout marker has to
    // stand between them. tab gives the position of the tab, 0 for the model.
    void Layout(Out &o, unsigned h, const char *name, int tab, unsigned br) {
        o.Str(0, "LAYOUT");
        o.Hex(5, h);
        o.Hex(330, hLayoutDict_);
        o.Str(100, "AcDbPlotSettings");
        o.Str(1, "");
        o.Str(2, "none_device");
        o.Str(4, "");
        o.Str(6, "");
        for (int c : {40, 41, 42, 43})
            o.Real(c, 0);
        o.Real(44, 420);
        o.Real(45, 297);
        for (int c : {46, 47, 48, 49, 140, 141})
            o.Real(c, 0);
        o.Real(142, 1);
        o.Real(143, 1);
        o.Int(70, 688);
        o.Int(72, 1);
        o.Int(73, 0);
        o.Int(74, 5);
        o.Str(7, "");
        o.Int(75, 16);
        o.Real(147, 1);
        o.Real(148, 0);
        o.Real(149, 0);
        o.Str(100, "AcDbLayout");
        o.Str(1, name);
        o.Int(70, 1);
        o.Int(71, tab);
        o.Real(10, 0); o.Real(20, 0);
        o.Real(11, 420); o.Real(21, 297);
        o.Point(12, {});
        // The minimum lies above the maximum, the usual way to mark extents as empty.
        o.Point(14, {1e20, 1e20, 1e20});
        o.Point(15, {-1e20, -1e20, -1e20});
        o.Real(146, 0);
        o.Point(13, {});
        o.Point(16, {1, 0, 0});
        o.Point(17, {0, 1, 0});
        o.Int(76, 1);
        // The second group 330 of this object. The first names the owning dictionary, this one the
        // block record, which in turn points back here through its group 340.
        o.Hex(330, br);
    }

    void Objects(Out &o) {
        o.Str(0, "SECTION");
        o.Str(2, "OBJECTS");
        // The root dictionary must be the first object of the section, as readers look for it
        // there. It has no owner, and the other dictionaries hang below it.
        Dict(o, hRoot_, 0,
             {{"ACAD_GROUP", hGroupDict_}, {"ACAD_LAYOUT", hLayoutDict_}, {"ACAD_PLOTSTYLENAME", hPlotDict_}});
        Dict(o, hGroupDict_, hRoot_, {});
        Dict(o, hLayoutDict_, hRoot_, {{"Layout1", hPaperLayout_}, {"Model", hModelLayout_}});
        o.Str(0, "ACDBDICTIONARYWDFLT");
        o.Hex(5, hPlotDict_);
        o.Hex(330, hRoot_);
        o.Str(100, "AcDbDictionary");
        o.Int(281, 1);
        o.Str(3, "Normal");
        o.Hex(350, hPlaceholder_);
        o.Str(100, "AcDbDictionaryWithDefault");
        // The entry a reader takes when a plot style name is not found. It is the same placeholder
        // that "Normal" points at.
        o.Hex(340, hPlaceholder_);
        o.Str(0, "ACDBPLACEHOLDER");
        o.Hex(5, hPlaceholder_);
        o.Hex(330, hPlotDict_);
        Layout(o, hModelLayout_, "Model", 0, hModelBr_);
        Layout(o, hPaperLayout_, "Layout1", 1, hPaperBr_);
        o.Str(0, "ENDSEC");
    }

    const CadDocument &doc_;
    const DxfWriteOptions &opt_;
    // The next handle to give out, and at the end the value of $HANDSEED.
    unsigned handle_ = 0x20;
    std::vector<std::pair<std::string, const CadLayer *>> layers_;
    std::vector<CadLayer> extraLayers_;
    std::map<std::string, std::string> layerOut_;  // layer name in the document -> in the file
    std::vector<std::pair<std::string, const CadTextStyle *>> styles_;
    CadTextStyle standard_;
    std::vector<std::pair<std::string, const CadBlock *>> blocks_;
    std::vector<unsigned> blockBr_;
    unsigned hVportTab_ = 0, hLtypeTab_ = 0, hLayerTab_ = 0, hStyleTab_ = 0, hViewTab_ = 0, hUcsTab_ = 0,
             hAppidTab_ = 0, hDimTab_ = 0, hBrTab_ = 0, hRoot_ = 0, hGroupDict_ = 0, hLayoutDict_ = 0,
             hPlotDict_ = 0, hPlaceholder_ = 0, hModelLayout_ = 0, hPaperLayout_ = 0, hModelBr_ = 0, hPaperBr_ = 0;
};

}  // namespace

// Drops control characters, line breaks and tabs included, since a line break inside a value would
// shift all following groups of the file. Bytes of multi-byte UTF-8 characters are kept.
std::string CadStripControl(std::string_view text)
{
    std::string out;
    out.reserve(text.size());
    for (char ch : text) {
        // Without the cast a char of 0x80 or above could be negative, would count as below 0x20
        // and take all Hangul with it.
        unsigned char c = static_cast<unsigned char>(ch);
        if (c < 0x20 || c == 0x7F)
            continue;
        out += ch;
    }
    return out;
}

std::string CadEncodeDxfString(std::string_view utf8)
{
    std::string out;
    for (const auto &piece : EncodePieces(utf8)) {
        // Cuts between pieces, so neither a two-byte CP949 character nor a "\U+XXXX" is split.
        // With 249 bytes written, a two-byte character ends the string, and nothing after it is
        // added even if it would fit.
        if (out.size() + piece.size() > kMaxString)
            break;
        out += piece;
    }
    return out;
}

std::string DxfToText(const CadDocument &doc, const DxfWriteOptions &options)
{
    Writer w(doc, options);
    return w.Run();
}

// Writes to a temporary file beside the target and renames it at the end, so a failure on the way
// leaves an existing file at path as it was. Returns false on failure, with a message in error
// when the caller passed one.
bool WriteDxfFile(const CadDocument &doc, const std::string &path, const DxfWriteOptions &options,
                  std::string *error)
{
    std::string text;
    try {
        // The text is complete before any file is opened, so an exception here leaves nothing on
        // disk.
        text = DxfToText(doc, options);
    } catch (const std::exception &ex) {
        if (error)
            *error = ex.what();
        return false;
    }
    std::string tmp = path + ".tmp~";
    {
        std::ofstream out(tmp, std::ios::binary | std::ios::trunc);
        if (!out) {
            if (error)
                *error = "DXF 파일을 만들 수 없습니다: " + path;
            return false;
        }
        out.write(text.data(), static_cast<std::streamsize>(text.size()));
        // Closed by hand before the check, because buffered data may reach the disk only now and a
        // full disk would otherwise go unnoticed.
        out.close();
        if (!out) {
            std::error_code ec;
            std::filesystem::remove(tmp, ec);
            if (error)
                *error = "DXF 파일을 쓸 수 없습니다: " + path;
            return false;
        }
    }
    std::error_code ec;
    // The stream is closed by this point, which Windows needs for a rename. The temporary file is
    // in the same directory, so the rename stays on one volume, and an existing file at path is
    // replaced.
    std::filesystem::rename(tmp, path, ec);
    if (ec) {
        std::filesystem::remove(tmp, ec);
        if (error)
            *error = "DXF 파일을 쓸 수 없습니다: " + path;
        return false;
    }
    return true;
}
