// CAD document geometry and the view transform, checked against closed forms.
#include "CadDocument.h"
#include "CadView.h"

#include <gtest/gtest.h>

#include <cmath>

namespace {

constexpr double kTol = 1e-9;  // coordinates computed in closed form
const double kPi = std::acos(-1.0);

CadEntity Make(auto data, const std::string &layer = "0")
{
    CadEntity e;
    e.layer = layer;
    e.data = data;
    return e;
}

void ExpectBox(const CadBox &b, double minX, double minY, double maxX, double maxY, double tol = kTol)
{
    ASSERT_TRUE(b.valid);
    EXPECT_NEAR(b.minX, minX, tol);
    EXPECT_NEAR(b.minY, minY, tol);
    EXPECT_NEAR(b.maxX, maxX, tol);
    EXPECT_NEAR(b.maxY, maxY, tol);
}

}  // namespace

TEST(CadExtents, ArcsAreMeasuredByTheirSweep)
{
    struct Case {
        const char *name;
        double start, end;
        double minX, minY, maxX, maxY;
    };
    // Centre (10, 20), radius 5; ends at 5 (cos a, sin a) from the centre.
    const double c30 = 5 * std::cos(kPi / 6), s30 = 2.5;
    const Case cases[] = {
        {"passes 90 only", 30, 120, 10 - 2.5, 20 + s30, 10 + c30, 25},
        {"passes 0 (wraps past 360)", 300, 60, 10 + 2.5, 20 - c30, 15, 20 + c30},
        {"passes 90, 180, 270", 45, 315, 5, 15, 10 + 5 * std::cos(kPi / 4), 25},
        {"small sweep inside a quadrant", 10, 20, 10 + 5 * std::cos(20 * kPi / 180), 20 + 5 * std::sin(10 * kPi / 180),
         10 + 5 * std::cos(10 * kPi / 180), 20 + 5 * std::sin(20 * kPi / 180)},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        CadDocument doc = CadDocument::MakeEmpty();
        doc.Entities.push_back(Make(CadArc{{10, 20, 0}, 5, c.start, c.end}));
        ExpectBox(doc.Extents(), c.minX, c.minY, c.maxX, c.maxY);
    }
}

TEST(CadExtents, BulgeSegmentsAreMeasuredAsArcs)
{
    // Closed polyline (0,0) -b=1-> (4,0) -> (4,3) -b=-tan(22.5)-> back to (0,0).
    // A bulge of 1 is a half circle on the chord: from left to right it sags by
    // half the chord (sagitta = bulge * chord / 2 = 2).  The closing quarter
    // circle turns clockwise around (0.5, 3.5) with radius sqrt(12.5); its
    // lowest point, (0.5, 3.5 - sqrt(12.5)), stays above the half circle's.
    CadPolyline pl;
    pl.lightweight = true;
    pl.closed = true;
    pl.vertices = {{{0, 0, 0}, 1.0}, {{4, 0, 0}, 0.0}, {{4, 3, 0}, -std::tan(kPi / 8)}};
    CadDocument doc = CadDocument::MakeEmpty();
    doc.Entities.push_back(Make(pl));
    ExpectBox(doc.Extents(), 0, -2, 4, 3);

    // Only the closing arc, as an open polyline from (4,3) to (0,0): its lowest
    // point is inside the chord's span, so it sets minY.
    CadPolyline arcOnly;
    arcOnly.vertices = {{{4, 3, 0}, -std::tan(kPi / 8)}, {{0, 0, 0}, 0.0}};
    CadDocument doc2 = CadDocument::MakeEmpty();
    doc2.Entities.push_back(Make(arcOnly));
    ExpectBox(doc2.Extents(), 0, 3.5 - std::sqrt(12.5), 4, 3);

    // The sampled points lie on that circle (a second check of the centre).
    for (const auto &p : CadBulgePoints({4, 3, 0}, {0, 0, 0}, -std::tan(kPi / 8), 3.0))
        EXPECT_NEAR(std::hypot(p.x - 0.5, p.y - 3.5), std::sqrt(12.5), kTol);
}

TEST(CadExtents, TextsByEstimatedBoxAndInsertsThroughTheirBlock)
{
    CadDocument doc = CadDocument::MakeEmpty();
    CadText left;  // left / baseline: the box starts at the insertion point
    left.text = "AB";
    left.height = 1.0;
    left.insert = {2, 3, 0};
    EXPECT_TRUE(doc.EntityBox(Make(left)).valid);
    ExpectBox(doc.EntityBox(Make(left)), 2, 3, 2 + 2 * 0.71, 4);

    CadText mid = left;  // middle centre: the box is centred on the alignment point
    mid.hAlign = 1;
    mid.vAlign = 2;
    mid.align = {7, 8, 0};
    ExpectBox(doc.EntityBox(Make(mid)), 7 - 0.71, 7.5, 7 + 0.71, 8.5);

    CadText rotated = left;  // turned a quarter: width runs up +Y
    rotated.rotation = 90;
    ExpectBox(doc.EntityBox(Make(rotated)), 2 - 1, 3, 2, 3 + 1.42);

    CadText korean = left;  // Hangul counts a full height per character
    korean.text = "단면";
    ExpectBox(doc.EntityBox(Make(korean)), 2, 3, 4, 4);

    // Block "MARK" with base (1,1): a line (0,1)-(2,1) and a circle at (1,1) r 1;
    // inserted at (50,50), scale 2, turned 90 degrees: the square [48,52]^2.
    CadBlock mark;
    mark.name = "MARK";
    mark.base = {1, 1, 0};
    mark.entities.push_back(Make(CadLine{{0, 1, 0}, {2, 1, 0}}));
    mark.entities.push_back(Make(CadCircle{{1, 1, 0}, 1}));
    doc.Blocks.push_back(mark);
    CadInsert ins;
    ins.block = "mark";  // block names ignore case
    ins.position = {50, 50, 0};
    ins.scale = {2, 2, 1};
    ins.rotation = 90;
    ExpectBox(doc.EntityBox(Make(ins)), 48, 48, 52, 52);

    // Off-centre block, scaled unevenly: base (0,0), a line (1,0)-(3,1), x2 y3, no turn.
    CadBlock off;
    off.name = "OFF";
    off.entities.push_back(Make(CadLine{{1, 0, 0}, {3, 1, 0}}));
    doc.Blocks.push_back(off);
    CadInsert ins2;
    ins2.block = "OFF";
    ins2.position = {10, 10, 0};
    ins2.scale = {2, 3, 1};
    ExpectBox(doc.EntityBox(Make(ins2)), 12, 10, 16, 13);
}

TEST(CadExtents, SelfInsertingBlockAndEmptyDocument)
{
    CadDocument doc = CadDocument::MakeEmpty();
    EXPECT_FALSE(doc.Extents().valid);
    CadBlock loop;
    loop.name = "LOOP";
    CadInsert self;
    self.block = "LOOP";
    loop.entities.push_back(Make(CadLine{{0, 0, 0}, {1, 1, 0}}));
    loop.entities.push_back(Make(self));
    doc.Blocks.push_back(loop);
    doc.Entities.push_back(Make(self));
    ExpectBox(doc.Extents(), 0, 0, 1, 1);  // ends, and the line still counts
}

// dxf_insert_cycle_expands_k_pow_17: a block that inserts itself k times used to be expanded down
// to a fixed depth, k^17 visits (4^17 here); each block is now measured once and a block already
// being measured adds nothing.  A chain deeper than the old cut-off counts whole, and a wide nest
// of inserts (4^12 placements) costs no more than its blocks' entities.
TEST(CadExtents, NestedInsertsMeasureEachBlockOnce)
{
    CadDocument doc = CadDocument::MakeEmpty();
    CadBlock loop;
    loop.name = "LOOP";
    loop.entities.push_back(Make(CadLine{{0, 0, 0}, {1, 1, 0}}));
    for (int k = 0; k < 4; ++k) {
        CadInsert self;
        self.block = "loop";  // found without regard to case
        self.position = {0, 0, 0};
        loop.entities.push_back(Make(self));
    }
    doc.Blocks.push_back(loop);
    CadInsert top;
    top.block = "LOOP";
    doc.Entities.push_back(Make(top));
    ExpectBox(doc.Extents(), 0, 0, 1, 1);
    EXPECT_EQ(doc.FindInsertCycle(), "LOOP");

    // A chain of 20 blocks, each placing the next one 1 to the right; the last holds a unit line.
    CadDocument chain = CadDocument::MakeEmpty();
    for (int i = 0; i < 20; ++i) {
        CadBlock b;
        b.name = "C" + std::to_string(i);
        if (i + 1 < 20) {
            CadInsert next;
            next.block = "C" + std::to_string(i + 1);
            next.position = {1, 0, 0};
            b.entities.push_back(Make(next));
        } else {
            b.entities.push_back(Make(CadLine{{0, 0, 0}, {1, 0, 0}}));
        }
        chain.Blocks.push_back(b);
    }
    CadInsert first;
    first.block = "C0";
    chain.Entities.push_back(Make(first));
    ExpectBox(chain.Extents(), 19, 0, 20, 0);
    EXPECT_EQ(chain.FindInsertCycle(), "");

    // Twelve levels of four inserts each, at x = 0 and 1 ... so the leaves spread over 0..12+1.
    CadDocument wide = CadDocument::MakeEmpty();
    for (int i = 0; i < 12; ++i) {
        CadBlock b;
        b.name = "W" + std::to_string(i);
        for (int k = 0; k < 4; ++k) {
            CadInsert next;
            next.block = i + 1 < 12 ? "W" + std::to_string(i + 1) : "LEAF";
            next.position = {static_cast<double>(k % 2), 0, 0};
            b.entities.push_back(Make(next));
        }
        wide.Blocks.push_back(b);
    }
    CadBlock leaf;
    leaf.name = "LEAF";
    leaf.entities.push_back(Make(CadPoint{{0, 5, 0}}));
    wide.Blocks.push_back(leaf);
    CadInsert w0;
    w0.block = "W0";
    wide.Entities.push_back(Make(w0));
    ExpectBox(wide.Extents(), 0, 5, 12, 5);
    CadBoxWalk walk(wide);
    ExpectBox(walk.Box(wide.Entities[0]), 0, 5, 12, 5);
}

TEST(CadDocument, InsertCyclesThroughOtherBlocksAreFound)
{
    const struct {
        const char *name;
        std::vector<std::pair<std::string, std::vector<std::string>>> blocks;  // name, blocks it inserts
        std::string cycle;
    } cases[] = {
        {"none", {{"A", {"B", "B"}}, {"B", {"C"}}, {"C", {}}}, ""},
        {"self", {{"A", {}}, {"B", {"B"}}}, "B"},
        {"through two", {{"A", {"B"}}, {"B", {"A"}}}, "A"},
        {"through three, entered late", {{"X", {}}, {"A", {"B"}}, {"B", {"C"}}, {"C", {"a"}}}, "A"},
        {"missing block", {{"A", {"GONE"}}}, ""},
    };
    for (const auto &c : cases) {
        CadDocument doc = CadDocument::MakeEmpty();
        for (const auto &[name, inserts] : c.blocks) {
            CadBlock b;
            b.name = name;
            for (const auto &to : inserts) {
                CadInsert ins;
                ins.block = to;
                b.entities.push_back(Make(ins));
            }
            doc.Blocks.push_back(b);
        }
        EXPECT_EQ(doc.FindInsertCycle(), c.cycle) << c.name;
    }
}

TEST(CadLayers, ExactCaseNamesAndFirstColourKept)
{
    CadDocument doc = CadDocument::MakeEmpty();
    doc.AddLayer("_Seg", CadColor::FromBgr(255));
    doc.AddLayer("_Seg", CadColor::FromBgr(0));   // existing layer keeps its colour
    doc.AddLayer("_seg", CadColor::FromIndex(3));  // another layer: case counts
    ASSERT_EQ(doc.Layers.size(), 3u);
    EXPECT_EQ(doc.FindLayer("_Seg")->colour.Rgb(), 0xFF0000u);
    EXPECT_EQ(doc.FindLayer("_seg")->colour.index, 3);
    EXPECT_EQ(doc.FindLayer("_SEG"), nullptr);
    doc.FindLayer("_Seg")->visible = false;
    EXPECT_FALSE(doc.IsLayerShown("_Seg"));
    EXPECT_TRUE(doc.IsLayerShown("_seg"));
}

TEST(CadColour, IndexAndTrueColours)
{
    EXPECT_EQ(CadAciToRgb(1), 0xFF0000u);
    EXPECT_EQ(CadAciToRgb(5), 0x0000FFu);
    EXPECT_EQ(CadAciToRgb(10), 0xFF0000u);  // first of the hue ring: red
    EXPECT_EQ(CadAciToRgb(11), 0xFF8080u);  // its half-saturated shade
    for (int i : {1, 2, 3, 4, 5, 6, 7, 8, 9, 250, 255})
        EXPECT_EQ(CadAciToRgb(CadNearestAci(CadAciToRgb(i))), CadAciToRgb(i)) << i;
    // The class library's colour 0x00BBGGRR.
    CadColor c = CadColor::FromBgr(0x00804020);
    EXPECT_TRUE(c.IsTrue());
    EXPECT_EQ(c.Rgb(), 0x204080u);
    EXPECT_EQ(CadColor::FromIndex(256).mode, CadColor::Mode::ByLayer);
    EXPECT_EQ(CadColor::FromIndex(0).mode, CadColor::Mode::ByBlock);
}

// ---- view transform ----------------------------------------------------------

TEST(CadViewTransform, PixelAndDrawingRoundTrip)
{
    struct Case {
        double cu, cv, scale;
        int w, h;
    };
    const Case cases[] = {{0, 0, 1, 640, 480}, {312345.6, 4512345.7, 0.37, 800, 600}, {-5, 7, 1234.5, 101, 57}};
    for (const auto &c : cases) {
        CadViewTransform t;
        t.SetViewport(c.w, c.h);
        t.SetView({c.cu, c.cv}, c.scale);
        for (double px : {0.0, 13.5, c.w / 2.0, double(c.w)}) {
            for (double py : {0.0, 7.25, double(c.h)}) {
                CadViewPoint v = t.PixelToView(px, py);
                CadViewPoint p = t.DrawingToPixel(v.u, v.v);
                EXPECT_NEAR(p.u, px, 1e-6);
                EXPECT_NEAR(p.v, py, 1e-6);
            }
        }
        // Y grows upwards in the drawing and downwards in pixels.
        CadViewPoint a = t.DrawingToPixel(c.cu, c.cv), b = t.DrawingToPixel(c.cu + 1, c.cv + 1);
        EXPECT_NEAR(a.u, c.w / 2.0, 1e-6);
        EXPECT_NEAR(a.v, c.h / 2.0, 1e-6);
        EXPECT_NEAR(b.u - a.u, c.scale, 1e-6);
        EXPECT_NEAR(b.v - a.v, -c.scale, 1e-6);
    }
}

TEST(CadViewTransform, ZoomPanFitAndHistory)
{
    CadViewTransform t;
    t.SetViewport(640, 480);
    t.SetView({100, 200}, 2.0);

    t.ZoomBy(3.0);  // about the centre: the centre stays put
    EXPECT_DOUBLE_EQ(t.Scale(), 6.0);
    EXPECT_NEAR(t.DrawingToPixel(100, 200).u, 320, 1e-9);
    EXPECT_NEAR(t.DrawingToPixel(100, 200).v, 240, 1e-9);

    CadViewPoint under = t.PixelToView(50, 400);  // wheel zoom keeps the point under the cursor
    t.ZoomAt(0.5, 50, 400);
    EXPECT_NEAR(t.DrawingToPixel(under.u, under.v).u, 50, 1e-9);
    EXPECT_NEAR(t.DrawingToPixel(under.u, under.v).v, 400, 1e-9);

    CadViewPoint before = t.DrawingToPixel(10, 10);
    t.PanPixels(15, -7);
    EXPECT_NEAR(t.DrawingToPixel(10, 10).u, before.u + 15, 1e-9);
    EXPECT_NEAR(t.DrawingToPixel(10, 10).v, before.v - 7, 1e-9);

    // Fit: every corner inside the viewport, and one axis filled to the margin.
    CadBox box;
    box.Add(CadVec3{-30, 5, 0});
    box.Add(CadVec3{270, 55, 0});
    t.PushHistory();
    double scaleBefore = t.Scale();
    ASSERT_TRUE(t.FitTo(box, 0.05));
    for (double x : {box.minX, box.maxX})
        for (double y : {box.minY, box.maxY}) {
            CadViewPoint p = t.DrawingToPixel(x, y);
            EXPECT_GE(p.u, 0 - 1e-9);
            EXPECT_LE(p.u, 640 + 1e-9);
            EXPECT_GE(p.v, 0 - 1e-9);
            EXPECT_LE(p.v, 480 + 1e-9);
        }
    EXPECT_NEAR(t.Scale(), 640 * 0.9 / 300, 1e-12);

    // A box of no height (a horizontal line) fits by its width; a point keeps the scale.
    CadBox flat;
    flat.Add(CadVec3{0, 1, 0});
    flat.Add(CadVec3{10, 1, 0});
    ASSERT_TRUE(t.FitTo(flat, 0.0));
    EXPECT_NEAR(t.Scale(), 64.0, 1e-12);
    CadBox point;
    point.Add(CadVec3{3, 4, 0});
    ASSERT_TRUE(t.FitTo(point));
    EXPECT_NEAR(t.Scale(), 64.0, 1e-12);
    EXPECT_FALSE(t.FitTo(CadBox{}));

    // Rectangle zoom: the rectangle's drawing corners fill the view.
    CadViewPoint a = t.PixelToView(100, 100), b = t.PixelToView(260, 220);
    EXPECT_FALSE(t.ZoomToPixelRect(100, 100, 101, 220));  // too thin: nothing happens
    ASSERT_TRUE(t.ZoomToPixelRect(100, 100, 260, 220));
    EXPECT_NEAR(t.Centre().u, (a.u + b.u) / 2, 1e-9);
    EXPECT_NEAR(t.LengthToPixels(b.u - a.u), 640, 1e-6);

    ASSERT_EQ(t.HistoryDepth(), 1u);
    EXPECT_TRUE(t.Back());
    EXPECT_DOUBLE_EQ(t.Scale(), scaleBefore);
    EXPECT_FALSE(t.Back());

    // Nonsense factors change nothing.
    double s = t.Scale();
    t.ZoomBy(0.0);
    t.ZoomBy(-2);
    t.ZoomBy(std::nan(""));
    EXPECT_DOUBLE_EQ(t.Scale(), s);
}

TEST(CadProjection, ViewDirectionsAreRightHandedOrthonormalFrames)
{
    auto dot = [](const CadVec3 &a, const CadVec3 &b) { return a.x * b.x + a.y * b.y + a.z * b.z; };
    for (int d = 0; d <= 10; ++d) {
        SCOPED_TRACE(d);
        CadProjection p(d);
        const CadVec3 &r = p.RightAxis(), &u = p.UpAxis(), &t = p.Toward();
        EXPECT_NEAR(dot(r, r), 1, 1e-12);
        EXPECT_NEAR(dot(u, u), 1, 1e-12);
        EXPECT_NEAR(dot(r, u), 0, 1e-12);
        EXPECT_NEAR(dot(r, t), 0, 1e-12);
        // right x up = towards the viewer
        CadVec3 c{r.y * u.z - r.z * u.y, r.z * u.x - r.x * u.z, r.x * u.y - r.y * u.x};
        EXPECT_NEAR(dot(c, t), 1, 1e-12);
        if (d >= 3) {
            EXPECT_GT(u.z, 0);
        }  // side and isometric views keep Z up the screen
    }
    struct Case {
        int dir;
        CadVec3 p;
        double u, v;
    };
    const double r2 = std::sqrt(2.0), r6 = std::sqrt(6.0);
    const Case cases[] = {
        {0, {3, 4, 5}, 3, 4},      {1, {3, 4, 5}, 3, 4},  {2, {3, 4, 5}, -3, 4},
        {5, {3, 4, 5}, 3, 5},      {6, {3, 4, 5}, -3, 5}, {4, {3, 4, 5}, 4, 5},
        {3, {3, 4, 5}, -4, 5},     {7, {1, -1, 0}, r2, 0}, {7, {0, 0, 1}, 0, 2 / r6},
        {42, {3, 4, 5}, 3, 4},  // unknown directions are the drawing's own view
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.dir);
        CadViewPoint q = CadProjection(c.dir).Project(c.p);
        EXPECT_NEAR(q.u, c.u, 1e-12);
        EXPECT_NEAR(q.v, c.v, 1e-12);
    }
}

TEST(CadProjection, ViewExtentsOfA3DPolyline)
{
    CadDocument doc = CadDocument::MakeEmpty();
    CadPolyline pl;
    pl.is3D = true;
    pl.vertices = {{{0, 0, 1}}, {{1, 2, 3}}, {{4, 5, 6}}};
    doc.Entities.push_back(Make(pl));
    ExpectBox(CadViewExtents(doc, CadProjection(0)), 0, 0, 4, 5);
    ExpectBox(CadViewExtents(doc, CadProjection(5)), 0, 1, 4, 6);  // front: (x, z)
}

TEST(CadDocument, AnotherDrawingBecomesABlockThatAnInsertPlaces)
{
    // The other drawing: a line (0,0)-(50,25) on "T-E" and an insert of its own block "MARK".
    CadDocument src = CadDocument::MakeEmpty();
    src.AddLayer("T-E", CadColor::FromIndex(1));
    src.AddLayer("NEW", CadColor::FromIndex(4));
    src.Entities.push_back(Make(CadLine{{0, 0, 0}, {50, 25, 0}}, "T-E"));
    CadBlock mark;
    mark.name = "MARK";
    mark.entities.push_back(Make(CadCircle{{0, 0, 0}, 1}));
    src.Blocks.push_back(mark);
    CadInsert im;
    im.block = "MARK";
    im.position = {50, 25, 0};
    src.Entities.push_back(Make(im));

    // The sheet already has a layer "T-E" (green) and a different block "MARK".
    CadDocument sheet = CadDocument::MakeEmpty();
    sheet.AddLayer("T-E", CadColor::FromIndex(3));
    CadBlock other;
    other.name = "mark";
    other.entities.push_back(Make(CadLine{{0, 0, 0}, {1000, 0, 0}}));
    sheet.Blocks.push_back(other);

    std::string name = sheet.AddBlockFrom(src, "Temp");
    EXPECT_EQ(name, "Temp");
    EXPECT_EQ(sheet.AddBlockFrom(CadDocument::MakeEmpty(), "Temp"), "Temp$2");
    EXPECT_EQ(sheet.FindLayer("T-E")->colour.index, 3);  // the sheet's own layer stays
    ASSERT_NE(sheet.FindLayer("NEW"), nullptr);
    // The copied insert points at the renamed copy of its block, not the sheet's "mark".
    const CadBlock *copied = sheet.FindBlock(name);
    ASSERT_NE(copied, nullptr);
    const auto *ins = copied->entities[1].As<CadInsert>();
    ASSERT_NE(ins, nullptr);
    EXPECT_EQ(ins->block, "MARK$2");
    ASSERT_NE(sheet.FindBlock("MARK$2"), nullptr);
    EXPECT_EQ(sheet.FindBlock("MARK$2")->entities[0].Kind(), CadEntityKind::Circle);

    // Inserted at (10, 10) with scale 2: a point P lands at (10, 10) + 2 P.
    CadInsert place;
    place.block = name;
    place.position = {10, 10, 0};
    place.scale = {2, 2, 1};
    sheet.Entities.push_back(Make(place));
    ExpectBox(sheet.Extents(), 10, 10, 10 + 2 * 51, 10 + 2 * 26);
}

TEST(CadMText, PlainTextAndBox)
{
    struct Case {
        const char *formatted, *plain;
    };
    const Case cases[] = {
        {"A\\PB", "A\nB"},
        {"{\\fArial|b1;Bold} x", "Bold x"},
        {"\\H2.5x;\\C1;Big", "Big"},
        {"1\\S1^2;", "11/2"},
        {"a\\\\b \\{c\\}", "a\\b {c}"},
        {"\\Lunder\\l\\~end", "under end"},
        {"cut \\H", "cut "},  // a code without its ';' ends the text
    };
    for (const auto &c : cases)
        EXPECT_EQ(CadMTextPlain(c.formatted), c.plain) << c.formatted;

    // Two lines of height 1, centred on (10, 20): width of "AB" (2 x 0.71),
    // height 1 + 5/3 (one line spacing).
    CadMText t;
    t.text = "AB\nC";
    t.insert = {10, 20, 0};
    t.attachment = 5;
    CadDocument doc = CadDocument::MakeEmpty();
    const double total = 1 + 5.0 / 3.0;
    ExpectBox(doc.EntityBox(Make(t)), 10 - 0.71, 20 - total / 2, 10 + 0.71, 20 + total / 2);
    t.attachment = 1;  // top left: the box hangs below the point
    ExpectBox(doc.EntityBox(Make(t)), 10, 20 - total, 10 + 1.42, 20);
    EXPECT_EQ(Make(t).DxfName(), "MTEXT");
}
