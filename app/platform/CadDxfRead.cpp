// DXF reading through dxflib.  dxflib tokenises the file and tells when an
// object ends; the fields of each object are taken from its own group codes
// (kept as they pass by), so that true colours, widths, alignment codes and
// angles arrive exactly as the file has them.
#include "CadFile.h"
#include "Format.h"
#include "TextCodec.h"

#include <dxflib/dl_creationadapter.h>
#include <dxflib/dl_dxf.h>

#include <algorithm>
#include <cctype>
#include <charconv>
#include <cmath>
#include <filesystem>
#include <fstream>
#include <cstdio>
#include <iterator>
#include <utility>

namespace {

// Group codes of one DXF object in file order.
struct Pairs {
    // Value of the group 0 that opened the object, such as "LINE"; empty until the first group 0
    // has been read.
    std::string type;
    // Repeated codes are all kept in their order, which the LWPOLYLINE and MTEXT readers depend
    // on.
    std::vector<std::pair<int, std::string>> v;

    // Returns the first match; the pointer leads into v and goes stale when a group is added.
    // Callers that need every occurrence of a code walk v themselves.
    const std::string *Find(int code) const {
        for (const auto &p : v)
            if (p.first == code)
                return &p.second;
        return nullptr;
    }
    bool Has(int code) const { return Find(code) != nullptr; }
    // The default stands for an absent group, not for an empty one: a group that is present but
    // blank gives "". Callers that need a name test for that separately.
    std::string Str(int code, const std::string &def = {}) const {
        const std::string *s = Find(code);
        return s ? *s : def;
    }
    // The first number the drawing gives that is not finite ("1e400", "nan", "1.#INF"): the
    // reader refuses the drawing by it, rather than taking 0 or the digits before "#" for it.
    std::string *notFinite = nullptr;

    // Reading goes on with the default after a number that is not finite. The note left in
    // notFinite is what makes ReadBytes reject the whole drawing afterwards.
    double ToReal(int code, const std::string &s, double def) const {
        double d = 0;
        if (!FiniteLeadingFloat(s, d)) {
            if (notFinite && notFinite->empty())
                *notFinite = type + " " + std::to_string(code) + ": " + s.substr(0, 40);
            return def;
        }
        return TryLeadingFloat(s, d) ? d : def;
    }
    double Real(int code, double def = 0.0) const {
        const std::string *s = Find(code);
        return s ? ToReal(code, *s, def) : def;
    }
    int Int(int code, int def = 0) const {
        const std::string *s = Find(code);
        if (!s)
            return def;
        // from_chars does not skip blanks, and DXF writers commonly pad integers on the left, so "
        // 62" would fail without this loop.
        std::size_t b = 0;
        while (b < s->size() && std::isspace(static_cast<unsigned char>((*s)[b])))
            ++b;
        long long n = def;
        // Parsing stops at the first character that is not a digit, so "7.0" gives 7. Text without
        // a leading number, or a number too large for long long, gives the default.
        auto r = std::from_chars(s->data() + b, s->data() + s->size(), n);
        if (r.ec != std::errc())
            return def;
        return static_cast<int>(n);
    }
    // DXF puts Y ten codes and Z twenty codes after X: Point(11) reads 11, 21 and 31. Missing
    // coordinates become 0.
    CadVec3 Point(int code) const { return {Real(code), Real(code + 10), Real(code + 20)}; }
};

bool StartsNoCase(const std::string &s, const char *prefix)
{
    std::size_t n = std::char_traits<char>::length(prefix);
    if (s.size() < n)
        return false;
    for (std::size_t i = 0; i < n; ++i)
        if (std::toupper(static_cast<unsigned char>(s[i])) != std::toupper(static_cast<unsigned char>(prefix[i])))
            return false;
    return true;
}

// Planar entities lie in their object coordinate system.  After a mirror CAD
// programs leave them seen from below (extrusion 0, 0, -1): there the object's
// x runs along -X and its z along -Z.  Other tilted planes are taken as flat.
bool SeenFromBelow(const Pairs &p)
{
    // 1/64 is the limit in DXF's arbitrary axis rule: with X and Y of the extrusion both below it,
    // the object's x axis is derived from world Y. For (0, 0, -1) that gives -X, the case Mirror
    // handles.
    return p.Real(230, 1.0) < 0.0 && std::fabs(p.Real(210)) < 1.0 / 64 && std::fabs(p.Real(220)) < 1.0 / 64;
}

// A half turn about the Y axis, so applying it twice gives the point back.
CadVec3 Mirror(const CadVec3 &v) { return {-v.x, v.y, -v.z}; }

// Turns dxflib's callbacks into document entities. The DL_ arguments are ignored: each callback
// reads done_, the object that has just ended. A POLYLINE spans several objects, so it waits in
// poly_ until its SEQEND, the next entity, the end of the block or Finish stores it.
class Reader : public DL_CreationAdapter {
public:
    // cur_ points at a member of this same object, so a copied or moved Reader would still report
    // into the old one.
    explicit Reader(CadDocument &doc) : doc_(doc) { cur_.notFinite = &notFinite_; }

    // A group 0 both ends one object and opens the next. The finished groups must reach done_
    // here, before dxflib calls the add function for that object.
    void processCodeValuePair(unsigned int code, const std::string &value) override {
        if (code == 0) {
            done_ = std::move(cur_);
            cur_ = Pairs{};
            // The fresh Pairs starts with a null pointer; without this line bad numbers in the
            // following object would go unnoticed.
            cur_.notFinite = &notFinite_;
            cur_.type = value;
            return;
        }
        cur_.v.emplace_back(static_cast<int>(code), value);
    }

    // These flags steer Decode from here on, so names and texts read before the header variables
    // are decoded with the defaults.
    void setVariableString(const std::string &key, const std::string &value, int) override {
        if (key == "$DWGCODEPAGE") {
            doc_.CodePage = value;
            cp949_ = StartsNoCase(value, "ANSI_949");
        } else if (key == "$ACADVER") {
            doc_.AcadVersion = value;
            // The version codes have equal length, so comparing them as text orders them: "AC1015"
            // is below "AC1021", "AC1032" above. From AC1021 on, DXF text is UTF-8 whatever the
            // code page says.
            utf8File_ = value >= "AC1021";
        }
    }

    void addLayer(const DL_LayerData &) override {
        const Pairs &p = done_;
        CadLayer l;
        l.name = Decode(p.Str(2));
        if (l.name.empty())
            return;
        int aci = p.Int(62, 7);
        // The sign of group 62 carries the on/off state and its size the colour: -5 is a hidden
        // layer of colour 5. A size outside 1..255 falls back to 7, as a layer cannot itself be by
        // layer or by block.
        l.visible = aci >= 0;
        aci = std::abs(aci);
        l.colour = (aci >= 1 && aci <= 255) ? CadColor::FromIndex(aci) : CadColor::FromIndex(7);
        // A true colour replaces the index colour, but visibility still comes from the sign of
        // group 62.
        if (p.Has(420))
            l.colour = TrueColour(p.Int(420));
        int flags = p.Int(70);
        l.frozen = (flags & 1) != 0;
        l.locked = (flags & 4) != 0;
        l.lineType = Decode(p.Str(6, "Continuous"));
        l.lineWeight = p.Int(370, -3);
        // A repeated layer name overwrites the earlier entry in place, so names stay unique and
        // the layer order does not change.
        if (CadLayer *old = doc_.FindLayer(l.name))
            *old = l;
        else
            doc_.Layers.push_back(l);
    }

    void addTextStyle(const DL_StyleData &) override {
        const Pairs &p = done_;
        if (p.Int(70) & 1)  // shape file, not a text style
            return;
        CadTextStyle s;
        s.name = Decode(p.Str(2));
        s.fixedHeight = p.Real(40);
        s.widthFactor = p.Real(41, 1.0);
        s.obliqueAngle = p.Real(50);
        s.fontFile = Decode(p.Str(3));
        s.bigFont = Decode(p.Str(4));
        // The TrueType face name travels as extended data of the application ACAD.
        for (std::size_t i = 0; i + 1 < p.v.size(); ++i)
            if (p.v[i].first == 1001 && p.v[i].second == "ACAD" && p.v[i + 1].first == 1000)
                s.faceName = Decode(p.v[i + 1].second);
        doc_.Styles.push_back(s);
    }

    void addBlock(const DL_BlockData &) override {
        const Pairs &p = done_;
        std::string name = Decode(p.Str(2));
        // Model and paper space are written by every writer; they hold nothing of ours.
        if (StartsNoCase(name, "*Model_Space") || StartsNoCase(name, "*Paper_Space")) {
            // block_ stays -1 here, so without this flag the entities of the skipped block would
            // land in the drawing itself.
            skipBlock_ = true;
            return;
        }
        CadBlock b;
        b.name = name;
        b.base = p.Point(10);
        doc_.Blocks.push_back(b);
        // An index is kept rather than a pointer, because adding blocks can move the vector's
        // elements.
        block_ = static_cast<int>(doc_.Blocks.size()) - 1;
    }
    void endBlock() override {
        // Must come before the two resets: a polyline still open belongs to this block, and
        // FlushPolyline uses block_ and skipBlock_ to decide where it goes.
        FlushPolyline();
        block_ = -1;
        skipBlock_ = false;
    }

    void addPoint(const DL_PointData &) override { Add(CadPoint{done_.Point(10)}); }
    // DXF gives points and lines in world coordinates even when they carry an extrusion, so
    // neither is mirrored.
    void addLine(const DL_LineData &) override { Add(CadLine{done_.Point(10), done_.Point(11)}); }
    void addCircle(const DL_CircleData &) override {
        CadCircle c{done_.Point(10), done_.Real(40)};
        if (SeenFromBelow(done_))
            c.centre = Mirror(c.centre);
        Add(c);
    }
    void addArc(const DL_ArcData &) override {
        CadArc a{done_.Point(10), done_.Real(40), done_.Real(50), done_.Real(51)};
        if (SeenFromBelow(done_)) {
            // Mirrored in X: an angle t becomes 180 - t and the sweep turns
            // round, so the ends swap.
            a.centre = Mirror(a.centre);
            // The old start is saved because the next line overwrites it. An arc from 10 to 40
            // degrees becomes one from 140 to 170: still 30 degrees, counter-clockwise.
            double s0 = a.startAngle;
            a.startAngle = 180.0 - a.endAngle;
            a.endAngle = 180.0 - s0;
        }
        Add(a);
    }
    void addText(const DL_TextData &) override {
        const Pairs &p = done_;
        if (p.type != "TEXT")
            return;
        CadText t;
        t.text = Decode(p.Str(1));
        t.insert = p.Point(10);
        t.hAlign = p.Int(72);
        t.vAlign = p.Int(73);
        // A file that sets an alignment code but leaves out the alignment point
        // means the insertion point.
        t.align = p.Has(11) ? p.Point(11) : t.insert;
        t.height = p.Real(40, 1.0);
        t.widthFactor = p.Real(41, 1.0);
        t.rotation = p.Real(50);
        t.style = Decode(p.Str(7, "Standard"));
        if (SeenFromBelow(p)) {
            t.insert = Mirror(t.insert);
            t.align = Mirror(t.align);
            // The baseline direction (cos t, sin t) becomes (-cos t, sin t), so a text at 30
            // degrees reads along 150.
            t.rotation = 180.0 - t.rotation;
        }
        Add(t);
    }
    void addMText(const DL_MTextData &) override {
        const Pairs &p = done_;
        if (p.type != "MTEXT")
            return;
        // The string comes in pieces of group 3, the last one in group 1.
        std::string raw;
        for (const auto &[code, val] : p.v)
            if (code == 3)
                raw += val;
        // The pieces are joined before decoding, since a multi-byte character, a "\U+XXXX" or a
        // formatting code may be split between two of them.
        raw += p.Str(1);
        CadMText t;
        t.text = CadMTextPlain(Decode(raw));
        t.insert = p.Point(10);
        t.height = p.Real(40, 1.0);
        t.width = p.Real(41, 0.0);
        // Keeps a damaged file from passing on an attachment outside the nine defined positions.
        t.attachment = std::clamp(p.Int(71, 1), 1, 9);
        t.lineSpacing = p.Real(44, 1.0);
        t.style = Decode(p.Str(7, "Standard"));
        // Group 50 takes precedence over the direction vector in groups 11 and 21. With the vector
        // alone, (0, 1) gives 90 degrees.
        if (p.Has(50))
            t.rotation = p.Real(50);
        else if (p.Has(11))
            t.rotation = std::atan2(p.Real(21), p.Real(11)) * 180.0 / 3.14159265358979323846;
        Add(t);
    }
    void addSolid(const DL_SolidData &) override {
        const Pairs &p = done_;
        CadSolid s;
        // Corner k has its X in group 10 + k, so the last corner is read from 13, 23 and 33.
        for (int k = 0; k < 4; ++k)
            s.corners[k] = p.Point(10 + k);
        if (!p.Has(13))  // a three-cornered solid repeats its third corner
            s.corners[3] = s.corners[2];
        if (SeenFromBelow(p))
            for (auto &c : s.corners)
                c = Mirror(c);
        Add(s);
    }
    void addInsert(const DL_InsertData &) override {
        const Pairs &p = done_;
        CadInsert ins;
        ins.block = Decode(p.Str(2));
        ins.position = p.Point(10);
        ins.scale = {p.Real(41, 1.0), p.Real(42, 1.0), p.Real(43, 1.0)};
        ins.rotation = p.Real(50);
        if (SeenFromBelow(p)) {
            // Mirror(R(t) S p) = R(-t) diag(-sx, sy, -sz) p
            ins.position = Mirror(ins.position);
            // For example, rotation 30 with scale (2, 1, 1) becomes rotation -30 with scale (-2,
            // 1, -1): the block's point (1, 0) goes to (-1.73, 1) from the position, the mirror
            // image of (1.73, 1).
            ins.rotation = -ins.rotation;
            ins.scale.x = -ins.scale.x;
            ins.scale.z = -ins.scale.z;
        }
        Add(ins);
    }

    // An LWPOLYLINE holds all its vertices in its own groups and is stored at once. A POLYLINE
    // just opens poly_ here; addVertex fills it and FlushPolyline stores it.
    void addPolyline(const DL_PolylineData &) override {
        const Pairs &p = done_;
        if (p.type == "LWPOLYLINE") {
            CadPolyline pl;
            pl.lightweight = true;
            pl.closed = (p.Int(70) & 1) != 0;
            pl.elevation = p.Real(38);
            // The constant width is the starting value for every vertex; groups 40 and 41 after a
            // vertex override it for that vertex.
            double cw = p.Real(43);
            pl.startWidth = pl.endWidth = cw;
            CadVertex *v = nullptr;
            for (const auto &[code, val] : p.v) {
                if (code == 10) {
                    pl.vertices.push_back(CadVertex{{p.ToReal(code, val, 0), 0, pl.elevation}, 0, cw, cw});
                    // Taken anew after each push_back, which may move the vertices. Groups 20, 40,
                    // 41 and 42 belong to the latest group 10; any that come before the first one
                    // are ignored.
                    v = &pl.vertices.back();
                } else if (v && code == 20) {
                    v->p.y = p.ToReal(code, val, 0);
                } else if (v && code == 40) {
                    v->startWidth = p.ToReal(code, val, 0);
                } else if (v && code == 41) {
                    v->endWidth = p.ToReal(code, val, 0);
                } else if (v && code == 42) {
                    v->bulge = p.ToReal(code, val, 0);
                }
            }
            if (SeenFromBelow(p)) {
                pl.elevation = -pl.elevation;
                for (auto &vx : pl.vertices) {
                    vx.p = Mirror(vx.p);
                    vx.bulge = -vx.bulge;  // a mirrored arc turns the other way
                }
            }
            Add(pl);
            inLwPolyline_ = true;  // dxflib reports its vertices next: already taken
            return;
        }
        inLwPolyline_ = false;
        int flags = p.Int(70);
        // Meshes and polyface meshes are not drawn here; paper space is not ours.
        if ((flags & (16 | 64)) || skipBlock_ || p.Int(67) == 1) {
            // With poly_ empty, addVertex ignores the vertices that follow.
            poly_.reset();
            return;
        }
        // Layer, colour and line weight must be taken now: by the time the polyline is stored,
        // done_ holds another object.
        CadEntity e = Common(p);
        CadPolyline pl;
        pl.closed = (flags & 1) != 0;
        pl.is3D = (flags & 8) != 0;
        // A 3D polyline has its vertices in world coordinates, so the extrusion matters for 2D
        // ones alone. The result is remembered because each VERTEX arrives as an object of its
        // own.
        mirrorPoly_ = !pl.is3D && SeenFromBelow(p);
        pl.elevation = p.Real(30);
        pl.startWidth = p.Real(40);
        pl.endWidth = p.Real(41);
        if (mirrorPoly_)
            pl.elevation = -pl.elevation;
        e.data = pl;
        poly_ = std::move(e);
    }
    void addVertex(const DL_VertexData &) override {
        if (inLwPolyline_ || !poly_)
            return;
        const Pairs &p = done_;
        if (p.type != "VERTEX")
            return;
        if (p.Int(70) & 16)  // spline frame control point
            return;
        auto &pl = std::get<CadPolyline>(poly_->data);
        CadVertex v;
        v.p = p.Point(10);
        v.bulge = p.Real(42);
        // A vertex without its own widths inherits those of the polyline; a width given as 0 is
        // kept as 0.
        v.startWidth = p.Has(40) ? p.Real(40) : pl.startWidth;
        v.endWidth = p.Has(41) ? p.Real(41) : pl.endWidth;
        if (mirrorPoly_) {
            v.p = Mirror(v.p);
            v.bulge = -v.bulge;
        }
        pl.vertices.push_back(v);
    }
    void endSequence() override { FlushPolyline(); }
    void endEntity() override {
        // An LWPOLYLINE ends here; a POLYLINE ends with its SEQEND.
        if (done_.type != "POLYLINE" && done_.type != "VERTEX")
            inLwPolyline_ = false;
    }

    // Stores a polyline whose SEQEND is missing at the end of the file. Call it after the last
    // group and before using the document.
    void Finish() { FlushPolyline(); }
    // Where the drawing first gave a number that is not finite, empty when it gave none.
    const std::string &NotFinite() const { return notFinite_; }

private:
    // The code page counts just for files older than AC1021. Both flags are consulted at each
    // call, so the order of the two header variables does not matter.
    std::string Decode(const std::string &raw) const { return CadDecodeDxfString(raw, cp949_ && !utf8File_); }

    static CadColor TrueColour(int v) {
        // Drops anything above the 24 colour bits. 16744448 is 0xFF8000, which gives red 255,
        // green 128, blue 0.
        std::uint32_t c = static_cast<std::uint32_t>(v) & 0xFFFFFF;
        return CadColor::FromRgb((c >> 16) & 0xFF, (c >> 8) & 0xFF, c & 0xFF);
    }

    CadEntity Common(const Pairs &p) const {
        CadEntity e;
        e.layer = Decode(p.Str(8, "0"));
        if (e.layer.empty())
            e.layer = "0";
        if (p.Has(62))
            e.colour = CadColor::FromIndex(p.Int(62, 256));
        // Comes after group 62 so that the exact colour wins when a file gives both.
        if (p.Has(420))
            e.colour = TrueColour(p.Int(420));
        e.lineWeight = p.Int(370, -1);
        return e;
    }

    template <class T> void Add(T data) {
        // Storing the pending polyline first keeps the drawing order, since it began before this
        // entity.
        FlushPolyline();
        if (skipBlock_ || done_.Int(67) == 1)  // paper space is not part of the drawing
            return;
        CadEntity e = Common(done_);
        e.data = std::move(data);
        Store(std::move(e));
    }
    void Store(CadEntity e) {
        if (block_ >= 0)
            doc_.Blocks[block_].entities.push_back(std::move(e));
        else
            doc_.Entities.push_back(std::move(e));
    }
    void FlushPolyline() {
        if (!poly_)
            return;
        CadEntity e = std::move(*poly_);
        // Moving out of an optional leaves it engaged; without the reset the next flush would
        // store an emptied entity again.
        poly_.reset();
        if (!skipBlock_)
            Store(std::move(e));
    }

    CadDocument &doc_;
    std::string notFinite_;
    // cur_ gathers the object being read, done_ is the completed one that the callbacks read.
    Pairs cur_, done_;
    bool cp949_ = false;
    bool utf8File_ = false;
    // Index into doc_.Blocks of the block being read, -1 while entities go to the drawing itself.
    int block_ = -1;
    bool skipBlock_ = false;
    bool inLwPolyline_ = false;
    bool mirrorPoly_ = false;
    // Set from an accepted POLYLINE until it is flushed; the polyline variant inside is what
    // addVertex extends.
    std::optional<CadEntity> poly_;
};

std::string ReadHead(const std::string &path, bool &opened)
{
    std::ifstream in(path, std::ios::binary);
    opened = in.good();
    if (!opened)
        return {};
    char buf[64];
    in.read(buf, sizeof buf);
    // gcount gives the bytes really read, so a file shorter than the buffer yields a shorter
    // string.
    return std::string(buf, static_cast<std::size_t>(in.gcount()));
}

// dxflib hands every group to processCodeValuePair only when it reads from a
// C stream, so text held in memory is read through fmemopen.
CadLoadResult ReadBytes(const std::string &bytes)
{
    CadLoadResult r;
    CadDocument doc;
    Reader reader(doc);
    bool ok = false;
    // The stream is opened for reading, so the const_cast leads to no write. It reads straight
    // from bytes, which must outlive it; a null stream leaves ok false.
    if (FILE *fp = fmemopen(const_cast<char *>(bytes.data()), bytes.size(), "r")) {
        // Catching everything here turns an exception from dxflib or a callback into a failed
        // result, and lets fclose run in either case.
        try {
            DL_Dxf dxf;
            while (dxf.readDxfGroups(fp, &reader)) {
            }
            reader.Finish();
            ok = true;
        } catch (...) {
            ok = false;
        }
        std::fclose(fp);
    }
    if (!ok) {
        r.status = CadLoadStatus::Failed;
        r.message = "DXF 도면을 읽을 수 없습니다.";
        return r;
    }
    // Defaults stood in for the bad numbers while reading, so the document is dropped rather than
    // returned with invented geometry.
    if (!reader.NotFinite().empty()) {
        r.status = CadLoadStatus::Failed;
        r.message = "도면에 유한한 수가 아닌 숫자가 있습니다: " + reader.NotFinite();
        return r;
    }
    // A block that inserts itself would be expanded without end by every
    // painting, extents and export: such a drawing is damaged.
    if (std::string cycle = doc.FindInsertCycle(); !cycle.empty()) {
        r.status = CadLoadStatus::Failed;
        r.message = "도면의 블록이 자기 자신을 삽입합니다: " + cycle;
        return r;
    }
    // Entities without a layer name are put on "0", so that layer has to exist even when the
    // file's table lacks it.
    if (!doc.FindLayer("0"))
        doc.Layers.insert(doc.Layers.begin(), CadDocument::MakeEmpty().Layers.front());
    r.status = CadLoadStatus::Loaded;
    r.document = std::move(doc);
    return r;
}

}  // namespace

CadFileKind SniffCadFile(std::string_view head)
{
    // DWG files begin with their version code, such as "AC1015".
    if (head.size() >= 4 && head.substr(0, 4) == "AC10")
        return CadFileKind::Dwg;
    if (head.substr(0, 18) == "AutoCAD Binary DXF")
        return CadFileKind::BinaryDxf;
    std::size_t i = 0;
    if (head.substr(0, 3) == "\xEF\xBB\xBF")
        i = 3;
    while (i < head.size() && (head[i] == ' ' || head[i] == '\t' || head[i] == '\r' || head[i] == '\n'))
        ++i;
    // An ASCII DXF opens with group 0 (SECTION) or a comment, group 999.
    if (head.substr(i, 3) == "999")
        return CadFileKind::Dxf;
    // For "  0\r\nSECTION" i stops at 2 and j at 5, where the name begins. In "00" j stays on the
    // second zero, so the name is not found. Neither index passes the end, so substr does not
    // throw on a short head.
    if (i < head.size() && head[i] == '0') {
        std::size_t j = i + 1;
        while (j < head.size() && (head[j] == ' ' || head[j] == '\t' || head[j] == '\r' || head[j] == '\n'))
            ++j;
        if (head.substr(j, 7) == "SECTION")
            return CadFileKind::Dxf;
    }
    return CadFileKind::Unknown;
}

CadLoadResult LoadCadFile(const std::string &path)
{
    CadLoadResult r;
    // The error_code overloads report trouble without throwing; a path that cannot be examined
    // therefore counts as missing.
    std::error_code ec;
    if (!std::filesystem::exists(path, ec)) {
        r.status = CadLoadStatus::Missing;
        r.message = "도면 파일이 없습니다: " + path;
        return r;
    }
    bool opened = false;
    std::string head = ReadHead(path, opened);
    // On some platforms a directory opens as a stream without error, so it is tested for
    // separately.
    if (!opened || std::filesystem::is_directory(path, ec)) {
        r.status = CadLoadStatus::Failed;
        r.message = "도면 파일을 열 수 없습니다: " + path;
        return r;
    }
    switch (SniffCadFile(head)) {
    case CadFileKind::Dwg:
        // Refused marks a format that is recognised but not read here; Failed is for content that
        // is not a usable drawing.
        r.status = CadLoadStatus::Refused;
        r.message = "DWG 도면은 읽을 수 없습니다. DXF 형식으로 저장한 도면을 사용하십시오: " + path;
        return r;
    case CadFileKind::BinaryDxf:
        r.status = CadLoadStatus::Refused;
        r.message = "이진 DXF 도면은 읽을 수 없습니다. ASCII DXF 형식으로 저장한 도면을 사용하십시오: " + path;
        return r;
    case CadFileKind::Unknown:
        r.status = CadLoadStatus::Failed;
        r.message = "DXF 도면이 아닙니다: " + path;
        return r;
    case CadFileKind::Dxf:
        break;
    }
    std::ifstream in(path, std::ios::binary);
    std::string bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    r = ReadBytes(bytes);
    // ReadBytes knows no file name, so the path is added to its message here.
    if (!r.Ok())
        r.message += " " + path;
    return r;
}

CadLoadResult ReadDxfText(const std::string &text)
{
    // Looks at the same 64 bytes that ReadHead takes from a file, so text and files are judged
    // alike.
    if (SniffCadFile(std::string_view(text).substr(0, 64)) != CadFileKind::Dxf) {
        CadLoadResult r;
        r.status = SniffCadFile(std::string_view(text).substr(0, 64)) == CadFileKind::Unknown ? CadLoadStatus::Failed
                                                                                              : CadLoadStatus::Refused;
        r.message = "DXF 도면이 아닙니다.";
        return r;
    }
    return ReadBytes(text);
}

std::string CadDecodeDxfString(std::string_view raw, bool cp949)
{
    // Without the code page flag, bytes that are not valid UTF-8 are taken as CP949. Plain ASCII
    // passes the check and is copied unchanged.
    std::string s = (cp949 || !IsValidUtf8(raw)) ? Cp949ToUtf8(raw) : std::string(raw);
    // "\U+XXXX" stands for a character the file's code page lacks.
    std::string out;
    // Enough for the whole result: an escape of seven characters shrinks to at most three bytes,
    // and everything else is copied one to one.
    out.reserve(s.size());
    for (std::size_t i = 0; i < s.size(); ++i) {
        // i + 7 covers the backslash, the U, the plus and four digits, so a sequence cut off at
        // the end of the string stays as plain text.
        if (s[i] == '\\' && i + 7 <= s.size() && (s[i + 1] == 'U' || s[i + 1] == 'u') && s[i + 2] == '+') {
            unsigned cp = 0;
            auto r = std::from_chars(s.data() + i + 3, s.data() + i + 7, cp, 16);
            // All four characters must be hex digits. Zero and the surrogates D800..DFFF are no
            // usable characters, so such a sequence is left in the text as written.
            if (r.ec == std::errc() && r.ptr == s.data() + i + 7 && cp != 0 && (cp < 0xD800 || cp > 0xDFFF)) {
                if (cp < 0x80) {
                    out += static_cast<char>(cp);
                } else if (cp < 0x800) {
                    out += static_cast<char>(0xC0 | (cp >> 6));
                    out += static_cast<char>(0x80 | (cp & 0x3F));
                } else {
                    // Four hex digits end at FFFF, so three bytes suffice. "\U+AC00" becomes EA B0
                    // 80.
                    out += static_cast<char>(0xE0 | (cp >> 12));
                    out += static_cast<char>(0x80 | ((cp >> 6) & 0x3F));
                    out += static_cast<char>(0x80 | (cp & 0x3F));
                }
                // Six here and one from the loop step over the seven characters of the sequence.
                i += 6;
                continue;
            }
        }
        out += s[i];
    }
    return out;
}
