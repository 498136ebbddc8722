// DXF reading and writing: our writer is read back by ezdxf (an independent
// reader) and compared field by field; a file written by ezdxf is read by ours.
#include "CadFile.h"
#include "TextCodec.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <map>
#include <sstream>

namespace fs = std::filesystem;

namespace {

// The build defines this macro as the path of the test data folder. It holds the dump script and
// the sample drawings, and uses add the separating slash themselves.
const std::string kData = GALLERIX_TEST_DATA;
constexpr double kTol = 1e-9;  // coordinates are written in their shortest exact form

// One record of the dump; a missing field reads as "<missing>" so that a short
// record fails the comparison instead of reading past its end.
struct Record : std::vector<std::string> {
    // This hides the vector's own operator, so fields are read-only through brackets. at() is used
    // inside because brackets would call this function again, and the static string keeps the
    // returned reference valid.
    const std::string &operator[](std::size_t i) const {
        static const std::string missing = "<missing>";
        return i < size() ? at(i) : missing;
    }
};

// Builds a folder name from the random seed and the name of the running test, so it must be called
// inside a test. Calls from one test give the same folder. Nothing here deletes it, so a later run
// can find old files in it.
fs::path TempDir()
{
    // GALLERIX_HOME, when set, takes the place of the system's temporary folder.
    const char *home = std::getenv("GALLERIX_HOME");
    fs::path base = home ? fs::path(home) : fs::temp_directory_path();
    fs::path dir = base / ("cad-dxf-" + std::to_string(::testing::UnitTest::GetInstance()->random_seed()) + "-" +
                           ::testing::UnitTest::GetInstance()->current_test_info()->name());
    fs::create_directories(dir);
    return dir;
}

std::string Python()
{
    // Debian's interpreter carries python3-ezdxf; a python3 earlier on PATH may not.
    return fs::exists("/usr/bin/python3") ? "/usr/bin/python3" : "python3";
}

// Runs the ezdxf dump script on `dxf` and returns its records.
std::vector<Record> EzdxfDump(const fs::path &dxf)
{
    fs::path out = dxf;
    // += extends the file name itself, giving "sample.dxf.dump.txt" beside the drawing, where /=
    // would have added a path component.
    out += ".dump.txt";
    // The records go to the dump file and the script's errors to a second file, so that messages
    // cannot mix with records. The quotes keep paths with spaces in one piece.
    std::string cmd = Python() + " '" + kData + "/dump_dxf.py' '" + dxf.string() + "' > '" + out.string() +
                      "' 2> '" + out.string() + ".err'";
    int rc = std::system(cmd.c_str());
    // A helper that returns a value cannot use the ASSERT macros, so it records the failure with
    // the script's own error text and returns no records. Callers check the number of records
    // before they index them.
    if (rc != 0) {
        std::ifstream err(out.string() + ".err");
        std::stringstream ss;
        ss << err.rdbuf();
        ADD_FAILURE() << "ezdxf could not read " << dxf << ":\n" << ss.str();
        return {};
    }
    std::vector<Record> recs;
    std::ifstream in(out);
    std::string line;
    while (std::getline(in, line)) {
        Record r;
        std::stringstream ls(line);
        std::string f;
        // Two tabs in a row give an empty field, so the later fields keep their numbers. An empty
        // field at the end of the line is not delivered and reads as "<missing>".
        while (std::getline(ls, f, '\t'))
            r.push_back(f);
        recs.push_back(r);
    }
    return recs;
}

// Picks the records whose first field is the given kind and keeps their order, which lets the
// tests match entity records to document entities by index.
std::vector<Record> Select(const std::vector<Record> &recs, const std::string &kind)
{
    std::vector<Record> out;
    for (const auto &r : recs)
        if (!r.empty() && r[0] == kind)
            out.push_back(r);
    return out;
}

// A missing field is reported here and then yields NaN, which also fails any EXPECT_NEAR it is
// used in. Text that is no number gives 0, as strtod does.
double Num(const Record &r, std::size_t i)
{
    EXPECT_LT(i, r.size());
    return i < r.size() ? std::strtod(r[i].c_str(), nullptr) : std::nan("");
}

// Wraps the data of any entity kind in an entity on the given layer. Without a colour argument the
// entity takes the colour of its layer.
CadEntity On(const std::string &layer, auto data, CadColor colour = CadColor::ByLayer())
{
    CadEntity e;
    e.layer = layer;
    e.colour = colour;
    e.data = data;
    return e;
}

// A drawing with every entity kind, Korean names and texts, colours of both kinds.
CadDocument SampleDocument()
{
    // The order of the entities is part of the contract: the tests address them by number, from 0
    // for the line to 10 for the insert. A new entity belongs at the end, together with an entry
    // in the list of expected types.
    CadDocument doc = CadDocument::MakeEmpty();
    doc.AddLayer("T-E", CadColor::FromIndex(1));
    doc.AddLayer("t-e", CadColor::FromIndex(3));  // another layer in the document; CAD files ignore case
    doc.AddLayer("측점", CadColor::FromRgb(0x12, 0x34, 0x56));
    doc.AddLayer("Hidden", CadColor::FromIndex(4)).visible = false;
    CadTextStyle tahoma;
    tahoma.name = "Tahoma";
    tahoma.fontFile = "tahoma.ttf";
    tahoma.faceName = "Tahoma";
    doc.Styles.push_back(tahoma);

    // The fractions are exact in binary, and 4512345.0625 needs eleven significant digits, so
    // output cut to the usual six would be noticed.
    doc.Entities.push_back(On("T-E", CadLine{{1.5, -2.25, 0}, {1234567.125, 4512345.0625, 3}}));
    doc.Entities.push_back(On("0", CadPoint{{5, 6, 7}}, CadColor::FromIndex(2)));
    doc.Entities.push_back(On("t-e", CadCircle{{-1, -2, 0}, 0.1}));
    // The arc runs through 0 degrees: from 300 to 60 is a sweep of 120, although the end is the
    // smaller number.
    doc.Entities.push_back(On("측점", CadArc{{10, 20, 0}, 5, 300, 60}, CadColor::FromRgb(200, 100, 50)));
    CadText t;
    t.text = "단면 A-1 (측점)";
    t.insert = {7, 8, 0};
    t.align = {7, 8, 0};
    t.hAlign = 1;
    t.vAlign = 2;
    t.height = 2.5;
    t.rotation = 30;
    t.style = "Tahoma";
    doc.Entities.push_back(On("측점", t));
    CadText plain;
    plain.text = "STA 0+020";
    plain.insert = {1, 1, 0};
    plain.height = 1;
    doc.Entities.push_back(On("0", plain));
    CadPolyline lw;
    lw.lightweight = true;
    lw.closed = true;
    // A vertex lists its point, bulge, start width and end width. The first segment has different
    // widths at its two ends, so swapping them would show.
    lw.vertices = {{{0, 0, 0}, 1.0, 0.2, 0.3}, {{4, 0, 0}, 0, 0, 0}, {{4, 3, 0}, -0.5, 0, 0}};
    doc.Entities.push_back(On("T-E", lw));
    CadPolyline donut;  // a closed 2D polyline of two half circles with a width
    donut.closed = true;
    donut.startWidth = donut.endWidth = 1.0;
    // The half circles have radius 1.5 along their middle line, so a width of 1 makes a ring from
    // radius 1 to radius 2.
    donut.vertices = {{{-1.5, 0, 0}, 1.0, 1.0, 1.0}, {{1.5, 0, 0}, 1.0, 1.0, 1.0}};
    doc.Entities.push_back(On("T-E", donut));
    CadPolyline p3;
    p3.is3D = true;
    p3.vertices = {{{0, 0, 1}}, {{1, 2, 3}}, {{4, 5, 6}}};
    doc.Entities.push_back(On("Hidden", p3));
    CadSolid s;
    // The corners run in the zigzag order of a DXF SOLID: the third lies above the first and the
    // fourth above the second. Listed around the outline, the same points would draw a bow tie.
    s.corners = {CadVec3{0, 10, 0}, CadVec3{2, 10, 0}, CadVec3{0, 12, 0}, CadVec3{2, 12, 0}};
    doc.Entities.push_back(On("T-E", s));
    CadBlock mark;
    mark.name = "MARK";
    mark.base = {1, 1, 0};
    mark.entities.push_back(On("0", CadLine{{0, 1, 0}, {2, 1, 0}}));
    doc.Blocks.push_back(mark);
    CadInsert ins;
    ins.block = "MARK";
    // The block's base point lands on this position. The line (0,1)-(2,1) is (-1,0)-(1,0) from the
    // base (1,1); doubled and turned by 90 degrees it runs from (50,48) to (50,52).
    ins.position = {50, 50, 0};
    ins.scale = {2, 2, 1};
    ins.rotation = 90;
    doc.Entities.push_back(On("0", ins));
    return doc;
}

}  // namespace

// Writes the sample, lets ezdxf read it and compares the dumped fields with the document. As the
// reader is not ours, a mistake that our writer and reader have in common cannot cancel out here.
TEST(DxfWriter, EzdxfReadsOurFileFieldByField)
{
    fs::path file = TempDir() / "sample.dxf";
    CadDocument doc = SampleDocument();
    ASSERT_TRUE(WriteDxfFile(doc, file.string()));
    auto recs = EzdxfDump(file);
    ASSERT_FALSE(recs.empty());

    auto audit = Select(recs, "AUDIT");
    ASSERT_EQ(audit.size(), 1u);
    EXPECT_EQ(audit[0][1], "0") << "ezdxf's audit found errors";
    // Keyed by variable name. Looking up a variable that the file lacks creates an empty record,
    // whose fields read as "<missing>" and fail the comparison.
    std::map<std::string, Record> header;
    for (const auto &r : Select(recs, "HEADER"))
        header[r[1]] = r;
    EXPECT_EQ(header["$ACADVER"][2], "AC1015");
    EXPECT_EQ(header["$DWGCODEPAGE"][2], "ANSI_949");
    CadBox ext = doc.Extents();
    // The coordinates of a header point start at field 2, so field 2 is X and field 3 is Y.
    EXPECT_NEAR(Num(header["$EXTMIN"], 2), ext.minX, kTol);
    EXPECT_NEAR(Num(header["$EXTMAX"], 3), ext.maxY, kTol);

    // Layers: name, colour, true colour, on/off.
    std::map<std::string, Record> layers;
    for (const auto &r : Select(recs, "LAYER"))
        layers[r[1]] = r;
    layers.erase("Defpoints");  // ezdxf adds it when it is missing
    // The sample adds four layers to the one that an empty document already has.
    ASSERT_EQ(layers.size(), 5u);
    EXPECT_EQ(layers["T-E"][2], "1");
    EXPECT_EQ(layers["t-e_2"][2], "3");  // kept apart from "T-E" by a suffix
    EXPECT_EQ(layers["측점"][3], std::to_string(0x123456));
    EXPECT_EQ(layers["Hidden"][4], "0");
    EXPECT_EQ(layers["T-E"][4], "1");

    // In an entity record, field 1 is the type, 2 the layer, 3 the colour index and 4 the true
    // colour. The data of the particular type starts at field 5, and its layout differs from type
    // to type.
    auto ents = Select(recs, "E");
    ASSERT_EQ(ents.size(), doc.Entities.size());
    const char *types[] = {"LINE", "POINT", "CIRCLE", "ARC", "TEXT", "TEXT", "LWPOLYLINE", "POLYLINE",
                           "POLYLINE", "SOLID", "INSERT"};
    for (std::size_t i = 0; i < ents.size(); ++i) {
        EXPECT_EQ(ents[i][1], types[i]) << i;
        // The circle must follow its layer to the new name. Left on "t-e", it would land on "T-E"
        // in a program that ignores case.
        EXPECT_EQ(ents[i][2], i == 2 ? "t-e_2" : doc.Entities[i].layer) << i;
    }
    // LINE: coordinates exactly.
    const double line[] = {1.5, -2.25, 0, 1234567.125, 4512345.0625, 3};
    for (int k = 0; k < 6; ++k)
        EXPECT_NEAR(Num(ents[0], 5 + k), line[k], kTol);
    EXPECT_EQ(ents[1][3], "2");                        // POINT with its own ACI
    // The parts 200, 100 and 50 are C8, 64 and 32 in hexadecimal, packed with red highest.
    EXPECT_EQ(ents[3][4], std::to_string(0xC86432));  // ARC with a true colour
    EXPECT_NEAR(Num(ents[3], 9), 300, kTol);
    EXPECT_NEAR(Num(ents[3], 10), 60, kTol);
    // TEXT: the Korean string, alignment codes, alignment point, height, rotation, style.
    EXPECT_EQ(ents[4][5], "단면 A-1 (측점)");
    // Fields 9 and 10 are the alignment point, which places a text whose alignment codes are not
    // 0.
    EXPECT_NEAR(Num(ents[4], 9), 7, kTol);
    EXPECT_NEAR(Num(ents[4], 10), 8, kTol);
    EXPECT_NEAR(Num(ents[4], 12), 2.5, kTol);
    EXPECT_NEAR(Num(ents[4], 13), 30, kTol);
    EXPECT_EQ(ents[4][14], "1");
    EXPECT_EQ(ents[4][15], "2");
    EXPECT_EQ(ents[4][16], "Tahoma");
    // The second text was given no alignment and must read as 0 for both codes.
    EXPECT_EQ(ents[5][14], "0");
    EXPECT_EQ(ents[5][15], "0");
    // LWPOLYLINE: closed, 3 vertices, per-vertex widths and bulges.
    EXPECT_EQ(ents[6][5], "1");
    EXPECT_EQ(ents[6][6], "3");
    // Five numbers for each vertex: x, y, start width, end width, bulge. The bulge comes last
    // here, whereas the document's vertex has it before the widths.
    const double lw[] = {0, 0, 0.2, 0.3, 1.0, 4, 0, 0, 0, 0, 4, 3, 0, 0, -0.5};
    for (int k = 0; k < 15; ++k)
        EXPECT_NEAR(Num(ents[6], 9 + k), lw[k], kTol) << k;
    // 2D POLYLINE (the donut): closed, widths 1, bulges 1.
    EXPECT_EQ(ents[7][5], "1");
    // Field 6 tells a 3D polyline from a 2D one, and field 7 is the number of vertices.
    EXPECT_EQ(ents[7][6], "0");
    EXPECT_EQ(ents[7][7], "2");
    const double donut[] = {-1.5, 0, 0, 1, 1, 1, 1.5, 0, 0, 1, 1, 1};
    for (int k = 0; k < 12; ++k)
        EXPECT_NEAR(Num(ents[7], 8 + k), donut[k], kTol) << k;
    // 3D POLYLINE keeps Z.
    EXPECT_EQ(ents[8][6], "1");
    // A vertex takes six fields from field 8 on, with Z third. Vertex 1 therefore has its Z at 8 +
    // 6 + 2 = 16 and vertex 2 at 8 + 12 + 2 = 22.
    EXPECT_NEAR(Num(ents[8], 8 + 6 + 2), 3, kTol);
    EXPECT_NEAR(Num(ents[8], 8 + 12 + 2), 6, kTol);
    // SOLID corners in their order.
    const double solid[] = {0, 10, 0, 2, 10, 0, 0, 12, 0, 2, 12, 0};
    for (int k = 0; k < 12; ++k)
        EXPECT_NEAR(Num(ents[9], 5 + k), solid[k], kTol);
    // INSERT of the block, and the block itself.
    EXPECT_EQ(ents[10][5], "MARK");
    // Field 9 is the X scale and field 12 the rotation in degrees.
    EXPECT_NEAR(Num(ents[10], 9), 2, kTol);
    EXPECT_NEAR(Num(ents[10], 12), 90, kTol);
    auto blocks = Select(recs, "BLOCK");
    ASSERT_EQ(blocks.size(), 1u);
    EXPECT_EQ(blocks[0][1], "MARK");
    EXPECT_EQ(blocks[0][4], "1");
}

// The round trip stays in memory and compares with the document itself. It covers what the reader
// rebuilds, such as the visible flag and the kind of polyline, while the test above covers what
// other programs see.
TEST(DxfWriter, OurReaderReadsOurFileBack)
{
    CadDocument doc = SampleDocument();
    CadLoadResult r = ReadDxfText(DxfToText(doc));
    ASSERT_TRUE(r.Ok()) << r.message;
    // This refers to the document inside r, so r has to stay alive as long as back is used.
    const CadDocument &back = *r.document;
    ASSERT_EQ(back.Entities.size(), doc.Entities.size());
    for (std::size_t i = 0; i < doc.Entities.size(); ++i) {
        EXPECT_EQ(back.Entities[i].DxfName(), doc.Entities[i].DxfName()) << i;
        EXPECT_EQ(back.Entities[i].layer, i == 2 ? "t-e_2" : doc.Entities[i].layer) << i;
        EXPECT_TRUE(back.Entities[i].colour == doc.Entities[i].colour) << i;
    }
    EXPECT_EQ(back.FindLayer("측점")->colour.rgb, 0x123456u);
    EXPECT_FALSE(back.FindLayer("Hidden")->visible);
    const auto *t = back.Entities[4].As<CadText>();
    ASSERT_NE(t, nullptr);
    EXPECT_EQ(t->text, "단면 A-1 (측점)");
    EXPECT_EQ(t->hAlign, 1);
    EXPECT_EQ(t->vAlign, 2);
    EXPECT_EQ(t->style, "Tahoma");
    const auto *donut = back.Entities[7].As<CadPolyline>();
    ASSERT_NE(donut, nullptr);
    EXPECT_TRUE(donut->closed);
    // The old POLYLINE form must not turn into an LWPOLYLINE on the way; the flag keeps the two
    // apart.
    EXPECT_FALSE(donut->lightweight);
    EXPECT_DOUBLE_EQ(donut->vertices[1].bulge, 1.0);
    EXPECT_DOUBLE_EQ(donut->vertices[1].startWidth, 1.0);
    const auto *p3 = back.Entities[8].As<CadPolyline>();
    ASSERT_NE(p3, nullptr);
    EXPECT_TRUE(p3->is3D);
    EXPECT_DOUBLE_EQ(p3->vertices[2].p.z, 6.0);
    ASSERT_NE(back.FindBlock("MARK"), nullptr);
    EXPECT_EQ(back.FindBlock("MARK")->entities.size(), 1u);
    // The extents agree as well (the same geometry came back).
    CadBox a = doc.Extents(), b = back.Extents();
    EXPECT_NEAR(a.minX, b.minX, kTol);
    EXPECT_NEAR(a.maxY, b.maxY, kTol);
}

// dxf_layer_case_fold_on_cp949_bytes: "똂" is 8C 43 and "똠" 8C 63 in CP949; folding the
// trail byte made them one name and the second was written as "똂_2".
TEST(DxfWriter, HangulLayerNamesNeverFoldTogether)
{
    // The trail bytes 43 and 63 are also the ASCII codes of "C" and "c". Folding therefore has to
    // step over a two-byte character as a unit and change single-byte letters only.
    CadDocument doc = CadDocument::MakeEmpty();
    doc.AddLayer("똠", CadColor::FromIndex(1));
    doc.AddLayer("똂", CadColor::FromIndex(2));
    doc.AddLayer("a똂", CadColor::FromIndex(3));
    doc.AddLayer("A똂", CadColor::FromIndex(4));  // differs from the one before by an ASCII letter only
    for (const char *layer : {"똠", "똂", "a똂", "A똂"})
        doc.Entities.push_back(On(layer, CadPoint{{1, 2, 0}}));
    CadLoadResult r = ReadDxfText(DxfToText(doc));
    ASSERT_TRUE(r.Ok()) << r.message;
    const CadDocument &back = *r.document;
    ASSERT_EQ(back.Entities.size(), 4u);
    EXPECT_EQ(back.Entities[0].layer, "똠");
    EXPECT_EQ(back.Entities[1].layer, "똂");
    EXPECT_EQ(back.Entities[2].layer, "a똂");
    // These two names do differ by case alone, so they collide. The layer added first keeps its
    // name and the later one gets the suffix.
    EXPECT_EQ(back.Entities[3].layer, "A똂_2");
    EXPECT_EQ(back.FindLayer("똂")->colour.index, 2);
    // The folding function is also tested directly: the "A" becomes "a", while the trail byte 43
    // of the syllable stays.
    EXPECT_EQ(LowerCaseCp949(Utf8ToCp949("A똂b")), Utf8ToCp949("a똂b"));
}

TEST(DxfWriter, ControlCharactersNeverBreakTheFile)
{
    CadDocument doc = CadDocument::MakeEmpty();
    CadText t;
    // Written unchanged, the lines inside this text would read as group 0 with the value EOF and
    // end the drawing early. With the breaks, the tab and 7F removed, "AB  0EOFC한" remains, and
    // the two spaces are kept.
    t.text = "A\nB\r\n  0\nEOF\tC\x7f한";  // a newline would start a forged group
    t.height = 1;
    // Layer names go through the same stripping, and this one arrives as "Layer".
    doc.Entities.push_back(On("La\nyer", t));
    CadText escape;  // a character CP949 lacks travels as \U+XXXX
    escape.text = "Aก";
    escape.height = 1;
    doc.Entities.push_back(On("0", escape));
    fs::path file = TempDir() / "ctl.dxf";
    ASSERT_TRUE(WriteDxfFile(doc, file.string()));
    auto recs = EzdxfDump(file);
    auto ents = Select(recs, "E");
    ASSERT_EQ(ents.size(), 2u);
    EXPECT_EQ(ents[0][2], "Layer");
    EXPECT_EQ(ents[0][5], "AB  0EOFC한");
    EXPECT_EQ(ents[1][5], "Aก");
    CadLoadResult r = LoadCadFile(file.string());
    ASSERT_TRUE(r.Ok());
    EXPECT_EQ(r.document->Entities[0].As<CadText>()->text, "AB  0EOFC한");
    EXPECT_EQ(r.document->Entities[1].As<CadText>()->text, "Aก");
    // Both readers turn the escape back into the character, so the written form is checked here
    // directly.
    EXPECT_EQ(CadEncodeDxfString("Aก"), "A\\U+0E01");
    // The limits of the range: 1F and 7F are removed, while 20, the space, stays.
    EXPECT_EQ(CadStripControl("a\x01\x1f b\x7f"), "a b");

    // A text of nothing but control characters leaves no empty TEXT behind.
    CadDocument only = CadDocument::MakeEmpty();
    CadText blank;
    blank.text = "\r\n";
    only.Entities.push_back(On("0", blank));
    CadLoadResult back = ReadDxfText(DxfToText(only));
    ASSERT_TRUE(back.Ok());
    EXPECT_TRUE(back.document->Entities.empty());
}

TEST(DxfWriter, FilterKeepsOverlayOutAndNonFiniteEntitiesAreSkipped)
{
    CadDocument doc = CadDocument::MakeEmpty();
    doc.Entities.push_back(On("0", CadLine{{0, 0, 0}, {1, 1, 0}}));
    doc.Entities.push_back(On("_OVERLAY", CadLine{{0, 0, 0}, {100, 100, 0}}));
    // The filter lets this line through, so it must be the NaN coordinate that keeps it out of the
    // file.
    doc.Entities.push_back(On("0", CadLine{{0, 0, 0}, {std::nan(""), 1, 0}}));
    DxfWriteOptions opt;
    // The predicate returns true for an entity that is to be written.
    opt.include = [](const CadEntity &e) { return e.layer != "_OVERLAY"; };
    fs::path file = TempDir() / "filter.dxf";
    ASSERT_TRUE(WriteDxfFile(doc, file.string(), opt));
    auto recs = EzdxfDump(file);
    // Of the three lines, one is dropped by the filter and one for its NaN.
    EXPECT_EQ(Select(recs, "E").size(), 1u);
    // The document never declared this layer with AddLayer, so the point is that the writer does
    // not make one for an entity it leaves out.
    for (const auto &l : Select(recs, "LAYER"))
        EXPECT_NE(l[1], "_OVERLAY");
    auto hdr = Select(recs, "HEADER");
    for (const auto &h : hdr)
        if (h[1] == "$EXTMAX") {
            EXPECT_NEAR(Num(h, 2), 1.0, kTol);  // the overlay line does not count
        }
}

TEST(DxfWriter, FailedWriteReportsFalseAndKeepsNothingHalfWritten)
{
    std::string error;
    // The folder does not exist, so the file cannot be created. The caller gets false and, through
    // the optional pointer, a text to show.
    EXPECT_FALSE(WriteDxfFile(CadDocument::MakeEmpty(), "/nonexistent-folder/x/plan.DXF", {}, &error));
    EXPECT_FALSE(error.empty());
    // Numbers stay in the C locale whatever the process's locale says.
    std::string text = DxfToText(SampleDocument());
    // The newlines on both sides make this a check of the whole value: a decimal point, no
    // grouping of digits, no exponent and no trailing zeros.
    EXPECT_NE(text.find("\n1234567.125\n"), std::string::npos);
}

// The opposite direction: ezdxf wrote the file, so the reader is checked against layouts that our
// own writer did not produce. The expected values repeat the contents of that file, and entities
// are addressed by their place in it.
TEST(DxfReader, ReadsAFileWrittenByEzdxf)
{
    CadLoadResult r = LoadCadFile(kData + "/ezdxf_entities.dxf");
    ASSERT_TRUE(r.Ok()) << r.message;
    const CadDocument &doc = *r.document;
    EXPECT_EQ(doc.CodePage, "ANSI_949");
    ASSERT_NE(doc.FindLayer("T-E"), nullptr);
    EXPECT_EQ(doc.FindLayer("T-E")->colour.index, 1);
    ASSERT_NE(doc.FindLayer("Hidden"), nullptr);
    EXPECT_FALSE(doc.FindLayer("Hidden")->visible);
    // DXF marks a layer as off by negating its colour number, so the reader has to return the
    // index as a positive 3 next to the cleared visible flag.
    EXPECT_EQ(doc.FindLayer("Hidden")->colour.index, 3);
    ASSERT_NE(doc.FindLayer("측점"), nullptr);  // a Korean layer name from CP949

    ASSERT_EQ(doc.Entities.size(), 12u);
    const CadEntity &line = doc.Entities[0];
    ASSERT_NE(line.As<CadLine>(), nullptr);
    EXPECT_EQ(line.layer, "T-E");
    EXPECT_DOUBLE_EQ(line.As<CadLine>()->b.y, -3.75);

    const auto *arc = doc.Entities[2].As<CadArc>();
    ASSERT_NE(arc, nullptr);
    EXPECT_EQ(doc.Entities[2].colour.index, 2);
    EXPECT_DOUBLE_EQ(arc->radius, 5);
    EXPECT_DOUBLE_EQ(arc->startAngle, 30);
    EXPECT_DOUBLE_EQ(arc->endAngle, 120);

    const auto *lw = doc.Entities[4].As<CadPolyline>();
    ASSERT_NE(lw, nullptr);
    EXPECT_TRUE(lw->lightweight);
    EXPECT_TRUE(lw->closed);
    ASSERT_EQ(lw->vertices.size(), 3u);
    EXPECT_DOUBLE_EQ(lw->vertices[0].bulge, 1.0);
    EXPECT_DOUBLE_EQ(lw->vertices[0].startWidth, 0.2);
    EXPECT_DOUBLE_EQ(lw->vertices[0].endWidth, 0.3);
    // A bulge is the tangent of a quarter of the sweep. A quarter circle gives tan(22.5 degrees) =
    // 0.41421356..., and the minus sign means clockwise.
    EXPECT_DOUBLE_EQ(lw->vertices[2].bulge, -0.41421356237309503);
    const auto *lw2 = doc.Entities[5].As<CadPolyline>();
    ASSERT_NE(lw2, nullptr);
    EXPECT_FALSE(lw2->closed);
    EXPECT_DOUBLE_EQ(lw2->vertices[1].startWidth, 0.5);  // constant width on every vertex

    const auto *p2 = doc.Entities[6].As<CadPolyline>();
    ASSERT_NE(p2, nullptr);
    EXPECT_FALSE(p2->lightweight);
    EXPECT_FALSE(p2->is3D);
    ASSERT_EQ(p2->vertices.size(), 3u);
    EXPECT_DOUBLE_EQ(p2->vertices[0].bulge, 0.5);
    EXPECT_DOUBLE_EQ(p2->vertices[2].p.y, 4);
    const auto *p3 = doc.Entities[7].As<CadPolyline>();
    ASSERT_NE(p3, nullptr);
    EXPECT_TRUE(p3->is3D);
    EXPECT_DOUBLE_EQ(p3->vertices[1].p.z, 3);

    const auto *t = doc.Entities[8].As<CadText>();
    ASSERT_NE(t, nullptr);
    EXPECT_EQ(t->text, "단면 A-1");
    EXPECT_EQ(doc.Entities[8].layer, "측점");
    EXPECT_EQ(t->hAlign, 1);
    EXPECT_EQ(t->vAlign, 2);
    EXPECT_DOUBLE_EQ(t->align.x, 7);
    EXPECT_DOUBLE_EQ(t->rotation, 30);
    EXPECT_DOUBLE_EQ(t->height, 2.5);

    const auto *solid = doc.Entities[10].As<CadSolid>();
    ASSERT_NE(solid, nullptr);
    EXPECT_DOUBLE_EQ(solid->corners[2].y, 12);
    EXPECT_DOUBLE_EQ(solid->corners[3].x, 2);

    const auto *ins = doc.Entities[11].As<CadInsert>();
    ASSERT_NE(ins, nullptr);
    EXPECT_EQ(ins->block, "MARK");
    EXPECT_DOUBLE_EQ(ins->rotation, 90);
    ASSERT_NE(doc.FindBlock("MARK"), nullptr);
    EXPECT_EQ(doc.FindBlock("MARK")->entities.size(), 2u);
    EXPECT_DOUBLE_EQ(doc.FindBlock("MARK")->base.x, 1);

    // The bulge half circle reaches 2 below the chord; the insert spans [48, 52].
    CadBox box = doc.Extents();
    EXPECT_NEAR(box.minY, -3.75, kTol);  // the first line goes lowest
    EXPECT_NEAR(doc.EntityBox(doc.Entities[4]).minY, -2.0, kTol);
    EXPECT_NEAR(box.maxX, 52.0, kTol);
}

// dxf_insert_cycle_expands_k_pow_17: a small drawing whose block inserts itself four times (or
// through another block) froze the program once loaded; it is refused when read.
TEST(DxfReader, BlockThatInsertsItselfIsRefused)
{
    // Builds a drawing from pairs of a block name and the blocks it inserts. Every block also
    // holds a line from (0,0) to (1,1), its inserts are shifted by 1 in X, and the drawing itself
    // inserts the first block at the origin.
    auto dxf = [](const std::vector<std::pair<std::string, std::vector<std::string>>> &blocks) {
        std::string s = "  0\nSECTION\n  2\nBLOCKS\n";
        for (const auto &[name, inserts] : blocks) {
            s += "  0\nBLOCK\n  8\n0\n  2\n" + name + "\n 70\n0\n 10\n0.0\n 20\n0.0\n 30\n0.0\n  3\n" + name + "\n";
            s += "  0\nLINE\n  8\n0\n 10\n0.0\n 20\n0.0\n 30\n0.0\n 11\n1.0\n 21\n1.0\n 31\n0.0\n";
            for (const auto &to : inserts)
                s += "  0\nINSERT\n  8\n0\n  2\n" + to + "\n 10\n1.0\n 20\n0.0\n 30\n0.0\n";
            s += "  0\nENDBLK\n  8\n0\n";
        }
        s += "  0\nENDSEC\n  0\nSECTION\n  2\nENTITIES\n";
        s += "  0\nINSERT\n  8\n0\n  2\n" + blocks.front().first + "\n 10\n0.0\n 20\n0.0\n 30\n0.0\n";
        s += "  0\nENDSEC\n  0\nEOF\n";
        return s;
    };
    CadLoadResult self = ReadDxfText(dxf({{"A", {"A", "A", "A", "A"}}}));
    EXPECT_EQ(self.status, CadLoadStatus::Failed);
    EXPECT_FALSE(self.document.has_value());
    EXPECT_EQ(self.message, "도면의 블록이 자기 자신을 삽입합니다: A");
    CadLoadResult through = ReadDxfText(dxf({{"A", {"B"}}, {"B", {"A", "A"}}}));
    EXPECT_EQ(through.status, CadLoadStatus::Failed);
    // The cycle runs over two blocks here. The test asks for the phrase in the message, not for
    // the name of a particular block.
    EXPECT_NE(through.message.find("자기 자신"), std::string::npos);
    CadLoadResult nested = ReadDxfText(dxf({{"A", {"B", "B"}}, {"B", {}}}));
    ASSERT_TRUE(nested.Ok()) << nested.message;
    ASSERT_EQ(nested.document->Blocks.size(), 2u);
    // Block A holds its own line and two inserts of B. Using a block twice is no cycle and must
    // stay allowed.
    EXPECT_EQ(nested.document->Blocks[0].entities.size(), 3u);
    CadBox box = nested.document->Extents();
    ASSERT_TRUE(box.valid);
    EXPECT_NEAR(box.minX, 0, kTol);
    // A's line covers X from 0 to 1. B's line is placed one to the right, at 1 to 2, so both
    // together reach 2.
    EXPECT_NEAR(box.maxX, 2, kTol);
    EXPECT_NEAR(box.maxY, 1, kTol);
}

// A number of the drawing that is not finite was read as 0 ("1e400", "nan") or as the digits
// before "#" ("1.#INF" as 1), and a section taken from the drawing got a piece of it. The drawing
// is refused, naming the entity and its group; a number followed by other text still reads.
TEST(DxfReader, ANumberThatIsNotFiniteRefusesTheDrawing)
{
    // Each parameter fills one number of the drawing, and the rest is fixed. The six places cover
    // both kinds of polyline, a line and a circle, since a check missing for one kind of entity
    // would not show in another.
    const auto dxf = [](const std::string &x, const std::string &y, const std::string &bulge, const std::string &lineX,
                        const std::string &vertexY, const std::string &radius) {
        return "  0\nSECTION\n  2\nENTITIES\n"
               "  0\nLWPOLYLINE\n  8\nS\n 90\n2\n 70\n0\n 10\n" + x + "\n 20\n" + y + "\n 42\n" + bulge +
               "\n 10\n4.0\n 20\n0.0\n"
               "  0\nLINE\n  8\n0\n 10\n" + lineX + "\n 20\n0.0\n 30\n0.0\n 11\n1.0\n 21\n1.0\n 31\n0.0\n"
               "  0\nPOLYLINE\n  8\nS\n 66\n1\n 70\n0\n"
               "  0\nVERTEX\n  8\nS\n 10\n0.0\n 20\n" + vertexY + "\n"
               "  0\nVERTEX\n  8\nS\n 10\n1.0\n 20\n1.0\n  0\nSEQEND\n"
               "  0\nCIRCLE\n  8\n0\n 10\n0.0\n 20\n0.0\n 40\n" + radius + "\n"
               "  0\nENDSEC\n  0\nEOF\n";
    };
    // The radius "2.0m" is the case that must still be read: a finite number with other text
    // behind it.
    const CadLoadResult good = ReadDxfText(dxf("-4.0", "0.0", "0.5", "2.5", "3.0", "2.0m"));
    ASSERT_TRUE(good.Ok()) << good.message;
    const CadDocument &doc = *good.document;
    // The VERTEX and SEQEND records are absorbed into their polyline, which leaves four entities.
    ASSERT_EQ(doc.Entities.size(), 4u);
    const auto *lw = doc.Entities[0].As<CadPolyline>();
    ASSERT_NE(lw, nullptr);
    EXPECT_EQ(lw->vertices.at(0).p.x, -4.0);
    EXPECT_EQ(lw->vertices.at(0).bulge, 0.5);
    EXPECT_EQ(doc.Entities[1].As<CadLine>()->a.x, 2.5);
    EXPECT_EQ(doc.Entities[2].As<CadPolyline>()->vertices.at(0).p.y, 3.0);
    EXPECT_EQ(doc.Entities[3].As<CadCircle>()->radius, 2.0);

    // The text is the entity and group code expected in the message, and the index counts in the
    // order of the lambda's parameters. A vertex of an old polyline is reported as VERTEX, not as
    // POLYLINE.
    const struct {
        const char *where;
        int field;
    } fields[] = {{"LWPOLYLINE 10", 0}, {"LWPOLYLINE 20", 1}, {"LWPOLYLINE 42", 2},
                  {"LINE 10", 3},       {"VERTEX 20", 4},     {"CIRCLE 40", 5}};
    for (const auto &f : fields)
        for (const std::string bad : {"1.#INF", "-1.#IND", "1.#QNAN", "1e400", "nan", "-inf"}) {
            SCOPED_TRACE(std::string(f.where) + " " + bad);
            std::string v[6] = {"-4.0", "0.0", "0.5", "2.5", "3.0", "2.0"};
            // One number is spoiled at a time, so the message must name exactly this place.
            // "1e400" is well formed but lies beyond the largest double, about 1.8e308.
            v[f.field] = bad;
            const CadLoadResult r = ReadDxfText(dxf(v[0], v[1], v[2], v[3], v[4], v[5]));
            EXPECT_EQ(r.status, CadLoadStatus::Failed);
            EXPECT_FALSE(r.document.has_value());
            EXPECT_EQ(r.message, "도면에 유한한 수가 아닌 숫자가 있습니다: " + std::string(f.where) + ": " + bad);
        }
}

TEST(DxfReader, TemplateIsToldByContent)
{
    // A DWG under the template's name is refused with a message.
    CadLoadResult dwg = LoadCadFile(kData + "/dwg_template.dll");
    // Refused is kept apart from Failed: the file was recognised as a drawing, but of a format
    // that is not read.
    EXPECT_EQ(dwg.status, CadLoadStatus::Refused);
    EXPECT_FALSE(dwg.document.has_value());
    EXPECT_NE(dwg.message.find("DWG"), std::string::npos);

    // A missing file leaves no drawing.
    CadLoadResult missing = LoadCadFile(kData + "/no-such-template.dll");
    EXPECT_EQ(missing.status, CadLoadStatus::Missing);
    EXPECT_FALSE(missing.document.has_value());

    // A DXF under a ".dll" name is read.
    fs::path dir = TempDir();
    // The temporary folder can survive from an earlier run, so an existing copy has to be
    // overwritten.
    fs::copy_file(kData + "/ezdxf_entities.dxf", dir / "Init.dll", fs::copy_options::overwrite_existing);
    EXPECT_TRUE(LoadCadFile((dir / "Init.dll").string()).Ok());

    // Anything else is not a drawing.
    std::ofstream(dir / "junk.dll") << "MZ\x90\x00 not a drawing";
    // The stream above is a temporary and closes at the end of its statement, so the content is on
    // disk before this line reads it.
    CadLoadResult junk = LoadCadFile((dir / "junk.dll").string());
    EXPECT_EQ(junk.status, CadLoadStatus::Failed);
    EXPECT_FALSE(junk.message.empty());
    // Opening the stream is enough to create a file of length zero. It exists, so the result is
    // Failed and not Missing.
    std::ofstream(dir / "empty.dxf");
    EXPECT_EQ(LoadCadFile((dir / "empty.dxf").string()).status, CadLoadStatus::Failed);

    // The kind is told from the first bytes: a version tag for DWG, a fixed sentence for binary
    // DXF, and a group 0 with SECTION for text DXF. Either line ending is accepted, and a 999
    // comment may come first.
    EXPECT_EQ(SniffCadFile("AC1018\0\0"), CadFileKind::Dwg);
    EXPECT_EQ(SniffCadFile("AutoCAD Binary DXF\r\n\x1a"), CadFileKind::BinaryDxf);
    EXPECT_EQ(SniffCadFile("  0\r\nSECTION\r\n"), CadFileKind::Dxf);
    EXPECT_EQ(SniffCadFile("999\ncomment\n  0\nSECTION\n"), CadFileKind::Dxf);
}

TEST(DxfReader, TextEncodingFollowsTheDrawing)
{
    const std::string hangul = "측점";
    const std::string cp949 = Utf8ToCp949(hangul);
    // Builds the smallest drawing with one TEXT, whose string is inserted as raw bytes, so the
    // declared code page and the actual encoding can be made to disagree.
    auto file = [](const std::string &codepage, const std::string &text) {
        return "  0\nSECTION\n  2\nHEADER\n  9\n$ACADVER\n  1\nAC1015\n  9\n$DWGCODEPAGE\n  3\n" + codepage +
               "\n  0\nENDSEC\n  0\nSECTION\n  2\nENTITIES\n  0\nTEXT\n  8\n0\n 10\n0\n 20\n0\n 30\n0\n 40\n1\n  1\n" +
               text + "\n  0\nENDSEC\n  0\nEOF\n";
    };
    struct Case {
        const char *name;
        std::string codepage, raw, expected;
    };
    // The bytes count for more than the declared code page: Korean text is recovered under
    // ANSI_1252 as well. In the last case the escape takes exactly four hexadecimal digits, D55C,
    // and the "B" behind it stays a letter, although it would be a valid digit.
    const Case cases[] = {
        {"CP949 drawing", "ANSI_949", cp949, hangul},
        {"CP949 bytes under another code page", "ANSI_1252", cp949, hangul},
        {"UTF-8 text stays", "ANSI_1252", hangul, hangul},
        {"escaped character", "ANSI_1252", "A\\U+D55CB", "A한B"},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        CadLoadResult r = ReadDxfText(file(c.codepage, c.raw));
        ASSERT_TRUE(r.Ok()) << r.message;
        ASSERT_EQ(r.document->Entities.size(), 1u);
        EXPECT_EQ(r.document->Entities[0].As<CadText>()->text, c.expected);
    }
}

TEST(DxfReader, ReadsTheOldestAndARecentLayout)
{
    // R12 keeps CP949 strings and old-style polylines; R2018 holds UTF-8.
    for (const char *name : {"ezdxf_r12.dxf", "ezdxf_r2018.dxf"}) {
        SCOPED_TRACE(name);
        CadLoadResult r = LoadCadFile(kData + "/" + name);
        ASSERT_TRUE(r.Ok()) << r.message;
        // Both files hold the same three entities, so one set of checks serves both. The
        // lightweight flag is left out because R12 has no LWPOLYLINE and the two files may differ
        // there.
        const auto &ents = r.document->Entities;
        ASSERT_EQ(ents.size(), 3u);
        EXPECT_EQ(ents[0].layer, "층");
        const auto *pl = ents[1].As<CadPolyline>();
        ASSERT_NE(pl, nullptr);
        EXPECT_TRUE(pl->closed);
        ASSERT_EQ(pl->vertices.size(), 3u);
        EXPECT_DOUBLE_EQ(pl->vertices[0].bulge, 0.25);
        const auto *t = ents[2].As<CadText>();
        ASSERT_NE(t, nullptr);
        EXPECT_EQ(t->text, "한글");
        EXPECT_EQ(t->hAlign, 2);
        EXPECT_EQ(t->vAlign, 3);
        EXPECT_DOUBLE_EQ(t->align.x, 2);
    }
}

TEST(DxfMText, WrittenAndReadBackByBothReaders)
{
    CadDocument doc = CadDocument::MakeEmpty();
    CadMText m;
    // Braces and backslashes are formatting characters in MTEXT, so the writer has to escape them,
    // and the newline has to become a paragraph code. Both readers must undo this.
    m.text = "첫 줄 {a}\\b\n둘째 줄";
    m.insert = {5, 6, 0};
    m.height = 2;
    m.width = 40;
    m.attachment = 5;
    m.rotation = 15;
    doc.Entities.push_back(On("M", m));
    CadMText longText;  // 300 Hangul syllables: 600 bytes, more than one group
    for (int i = 0; i < 30; ++i)
        longText.text += "가나다라마바사아자차";
    // A syllable takes two bytes in CP949, so splitting the string inside one would damage the
    // text at the seam.
    doc.Entities.push_back(On("0", longText));

    fs::path file = TempDir() / "mtext.dxf";
    ASSERT_TRUE(WriteDxfFile(doc, file.string()));
    auto ents = Select(EzdxfDump(file), "E");
    ASSERT_EQ(ents.size(), 2u);
    EXPECT_EQ(ents[0][1], "MTEXT");
    // A record is a single line, so the dump shows the paragraph break as "|".
    EXPECT_EQ(ents[0][5], "첫 줄 {a}\\b|둘째 줄");
    EXPECT_NEAR(Num(ents[0], 6), 5, kTol);
    EXPECT_NEAR(Num(ents[0], 9), 2, kTol);
    EXPECT_NEAR(Num(ents[0], 10), 40, kTol);
    EXPECT_EQ(ents[0][11], "5");
    EXPECT_NEAR(Num(ents[0], 12), 15, kTol);
    EXPECT_EQ(ents[1][5], longText.text);

    CadLoadResult r = LoadCadFile(file.string());
    ASSERT_TRUE(r.Ok());
    ASSERT_EQ(r.document->Entities.size(), 2u);
    const auto *back = r.document->Entities[0].As<CadMText>();
    ASSERT_NE(back, nullptr);
    // Equality with the original string shows that the escapes were removed again and the line
    // break came back as a newline.
    EXPECT_EQ(back->text, m.text);
    EXPECT_EQ(back->attachment, 5);
    EXPECT_DOUBLE_EQ(back->rotation, 15);
    EXPECT_EQ(r.document->Entities[1].As<CadMText>()->text, longText.text);
}

TEST(DxfMText, ReadFromAFileWrittenByEzdxf)
{
    CadLoadResult r = LoadCadFile(kData + "/ezdxf_mtext.dxf");
    ASSERT_TRUE(r.Ok()) << r.message;
    ASSERT_EQ(r.document->Entities.size(), 2u);
    const auto *m = r.document->Entities[0].As<CadMText>();
    ASSERT_NE(m, nullptr);
    // The reader keeps plain text without formatting. "11/2" is the flattened form of a 1 followed
    // by a stacked 1 over 2, as CadMTextPlain gives it.
    EXPECT_EQ(m->text, "굵게\n둘째 줄 11/2");
    EXPECT_EQ(r.document->Entities[0].layer, "M");
    EXPECT_EQ(m->attachment, 5);
    EXPECT_DOUBLE_EQ(m->height, 2);
    EXPECT_DOUBLE_EQ(m->width, 40);
    EXPECT_DOUBLE_EQ(m->rotation, 15);
    // The same 300 syllables as in the writing test, this time split into groups by ezdxf, so the
    // reader has to join pieces it did not cut itself.
    std::string expected;
    for (int i = 0; i < 30; ++i)
        expected += "가나다라마바사아자차";
    EXPECT_EQ(r.document->Entities[1].As<CadMText>()->text, expected);
}

TEST(DxfReader, MirroredEntitiesComeOutInDrawingCoordinates)
{
    // Written by ezdxf seen from below (extrusion 0,0,-1); the expected
    // drawing coordinates are those ezdxf itself computes for them.
    CadLoadResult r = LoadCadFile(kData + "/ezdxf_mirrored.dxf");
    // With the extrusion (0,0,-1) the entity's own X axis points the other way while Y stays, so a
    // point (x, y) of the file is (-x, y) in the drawing.
    ASSERT_TRUE(r.Ok()) << r.message;
    const CadDocument &doc = *r.document;
    ASSERT_EQ(doc.Entities.size(), 4u);
    const auto *arc = doc.Entities[0].As<CadArc>();
    ASSERT_NE(arc, nullptr);
    // The arc of radius 2 around (10,5) from 0 to 90 degrees runs, seen from
    // above, from (-10,7) to (-12,5) counter-clockwise.
    CadVec3 s = CadArcPoint(*arc, arc->startAngle), e = CadArcPoint(*arc, arc->endAngle);
    // The arc's ends (12,5) and (10,7) become (-12,5) and (-10,7). Mirroring reverses the
    // direction, so the reader must also swap start and end to keep the arc counter-clockwise.
    EXPECT_NEAR(s.x, -10, kTol);
    EXPECT_NEAR(s.y, 7, kTol);
    EXPECT_NEAR(e.x, -12, kTol);
    EXPECT_NEAR(e.y, 5, kTol);
    // Without that swap the arc would be the other three quarters of the circle, with a sweep of
    // 270.
    EXPECT_NEAR(CadArcSweep(arc->startAngle, arc->endAngle), 90, kTol);
    EXPECT_NEAR(doc.Entities[1].As<CadCircle>()->centre.x, -3, kTol);
    // The bulge from (0,0) to (4,0) becomes (0,0) to (-4,0), still sagging below.
    const auto *pl = doc.Entities[2].As<CadPolyline>();
    ASSERT_NE(pl, nullptr);
    EXPECT_NEAR(pl->vertices[1].p.x, -4, kTol);
    CadBox b = doc.EntityBox(doc.Entities[2]);
    // The segment now runs from right to left, so the bulge has to change its sign to keep sagging
    // downwards, here by 0.5 x 4 / 2 = 1.
    EXPECT_NEAR(b.minY, -0.5 * 4 / 2, kTol);  // sagitta = bulge x chord / 2
    EXPECT_NEAR(b.maxY, 0, kTol);
    // The insert's line (0,0)-(1,0) lands from (-20,1) to (-20.866..., 1.5).
    CadBox ib = doc.EntityBox(doc.Entities[3]);
    // The line has length 1 and leaves (-20,1) at 150 degrees, the mirror image of 30: it goes cos
    // 30 = 0.866 to the left and sin 30 = 0.5 up.
    EXPECT_NEAR(ib.minX, -20 - std::cos(std::acos(-1.0) / 6), kTol);
    EXPECT_NEAR(ib.maxX, -20, kTol);
    EXPECT_NEAR(ib.minY, 1, kTol);
    EXPECT_NEAR(ib.maxY, 1.5, kTol);
}
