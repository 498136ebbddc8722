// Drawing entities and layers of a frame: layer colours, texts and styles,
// composite entities, layer visibility and deletion, placeholder texts,
// captured entities and inserted drawings.
#include "FrameTestSupport.h"

#include "CadFile.h"
#include "FilePaths.h"
#include "TRoad.h"

#include <QFontMetrics>

#include <gtest/gtest.h>

#include <cmath>

namespace {

// Checks how a docked frame turns drawing calls into the entities, layers and text styles of its
// CAD document. The tests call the frame's adders, then read the result back from the document, or
// from a rendered image where colour matters. Later tests work on entities already present: they
// hide or empty layers, replace placeholder texts, and copy entities into capture records. The
// last one writes a small DXF file and inserts it, checking scale and position. A test builds its
// own frame, so counts and indices start afresh.
const QColor Red(255, 0, 0);

template <class T> const T &Last(TframePaintBox &f)
{
    // An empty frame and an entity of another kind both end in the throw below, which fails the
    // test instead of dereferencing null. The reference returned belongs to the frame's entity, so
    // the tests finish reading it before they add another one.
    const T *t = f.LastEntity() ? f.LastEntity()->As<T>() : nullptr;
    if (!t)
        throw std::runtime_error("last entity is not of the kind asked for");
    return *t;
}

// Z is not compared. The default tolerance suits plain arithmetic; positions derived from pixels
// pass 1e-9 instead.
void ExpectPoint(const CadVec3 &p, double x, double y, double tol = 1e-12)
{
    EXPECT_NEAR(p.x, x, tol);
    EXPECT_NEAR(p.y, y, tol);
}

}  // namespace

TEST(FrameEntities, ALayerKeepsTheColourOfItsFirstEntity)
{
    DockedFrame d;
    // 255 is red because a TColor keeps red in its low byte, hence 0xFF0000 as RGB below. The
    // second line asks for 0, black, on the same layer, yet it must follow the layer's red.
    d->AddLine(255, 0, -40, 10, 0, 40, 10, 0, "_Seg");
    d->AddLine(0, 0, -40, -10, 0, 40, -10, 0, "_Seg");
    const CadLayer *seg = d->GetCADImage()->FindLayer("_Seg");
    ASSERT_NE(seg, nullptr);
    EXPECT_EQ(seg->colour.Rgb(), 0xFF0000u);
    EXPECT_EQ(d->LastEntity()->colour.mode, CadColor::Mode::ByLayer);
    QImage img = d.Render();
    EXPECT_TRUE(Near(img, d.Px(0, -10), Red, 0));  // the second line is red too

    // On layer "0" the entity carries its own colour, whatever the layer's.
    d->GetCADImage()->FindLayer("0")->colour = CadColor::FromIndex(5);
    d->AddLine(255, 0, -40, 0, 0, 40, 0, 0, "0");
    EXPECT_EQ(d->LastEntity()->colour.Rgb(), 0xFF0000u);
    EXPECT_TRUE(Near(d.Render(), d.Px(0, 0), Red, 0));
    EXPECT_EQ(d->EntityCount(), 3);
}

TEST(FrameEntities, EachAdderMakesItsEntityWithWeightOnItsLayer)
{
    DockedFrame d;
    d->AddPoint(255, 50, 1, 2, 3, "P");
    EXPECT_EQ(d->LastEntity()->lineWeight, -1);  // points take no weight
    ExpectPoint(Last<CadPoint>(*d).p, 1, 2);
    d->AddCircle(255, 25, 4, 1, 2, 0, "C");
    EXPECT_EQ(d->LastEntity()->lineWeight, 25);
    EXPECT_EQ(Last<CadCircle>(*d).radius, 4);
    d->AddArc(255, 5, 3, 1, 2, 0, 30, 120, "C");
    EXPECT_EQ(Last<CadArc>(*d).startAngle, 30);
    EXPECT_EQ(Last<CadArc>(*d).endAngle, 120);
    EXPECT_EQ(d->LastEntity()->layer, "C");
    d->AddSolid(255, 0, {0, 0, 0}, {1, 0, 0}, {0, 1, 0}, {1, 1, 0}, "S");
    // The third corner stays (0, 1): corners are kept in the order given, not rearranged into an
    // outline.
    ExpectPoint(Last<CadSolid>(*d).corners[2], 0, 1);
    std::vector<TPolyVertex> v(2);
    v[0] = {1, 2, 7, 0.5};
    v[1] = {3, 4, 8, 0};
    d->AddPolyline(v, 255, 13, "PL", false);
    const auto &pl = Last<CadPolyline>(*d);
    ASSERT_EQ(pl.vertices.size(), 2u);
    EXPECT_FALSE(pl.closed);
    EXPECT_EQ(pl.vertices[0].p.z, 0.0);  // Z only for a 3D polyline
    EXPECT_EQ(pl.vertices[0].bulge, 0.5);
    d->AddPolyline(v, 255, 13, "PL", true);
    EXPECT_EQ(Last<CadPolyline>(*d).vertices[1].p.z, 8.0);
    // Point, circle, arc, solid and two polylines: each adder makes exactly one entity.
    EXPECT_EQ(d->EntityCount(), 6);
}

TEST(FrameEntities, TextsAndTheirStyle)
{
    DockedFrame d;
    const std::size_t styles = d->GetCADImage()->Styles.size();
    d->AddText("측점 1", 0, 5, 6, 0, 2.5, 30, 0, "Tahoma", 255, 0, "TX");
    // The first text in a font adds one style, and the second text in Tahoma must find that one
    // again.
    EXPECT_EQ(d->GetCADImage()->Styles.size(), styles + 1);
    const CadText &t = Last<CadText>(*d);
    ExpectPoint(t.insert, 5, 6);
    EXPECT_EQ(t.text, "측점 1");
    EXPECT_EQ(t.height, 2.5);
    EXPECT_NEAR(t.rotation, 30, 1e-6);
    EXPECT_EQ(d->GetCADImage()->Styles[d->TextStyleIndex("Tahoma")].name, t.style);
    // With a justification code the point is the alignment point.
    d->AddText("A", 1, 7, 8, 0, 1, 0, 2, "Tahoma", 255, 0, "TX");
    EXPECT_EQ(d->GetCADImage()->Styles.size(), styles + 1);  // reused
    const CadText &c = Last<CadText>(*d);
    ExpectPoint(c.align, 7, 8);
    EXPECT_EQ(c.hAlign, 1);
    EXPECT_EQ(c.vAlign, 2);
    ExpectPoint(CadTextAnchor(c), 7, 8);
    // The lookup itself has a side effect: an unknown font answers -1 but leaves a style behind,
    // so the same call on the next line finds an index. The order of these two checks matters.
    EXPECT_EQ(d->TextStyleIndex("Arial"), -1);
    EXPECT_GE(d->TextStyleIndex("Arial"), 0);
}

TEST(FrameEntities, DonutArrowAndLineEndTexts)
{
    DockedFrame d;
    d->AddDonut(255, "D", 0, 0, 2, 4);
    const CadPolyline &ring = Last<CadPolyline>(*d);
    ASSERT_EQ(ring.vertices.size(), 2u);
    EXPECT_TRUE(ring.closed);
    // Diameters 2 and 4 give a centre line of radius (2 + 4) / 4 = 1.5 and a width of (4 - 2) / 2
    // = 1. Two vertices with bulge 1 are two half circles, which close into the ring.
    ExpectPoint(ring.vertices[0].p, -1.5, 0);
    ExpectPoint(ring.vertices[1].p, 1.5, 0);
    for (const auto &v : ring.vertices) {
        EXPECT_EQ(v.bulge, 1.0);
        EXPECT_EQ(v.startWidth, 1.0);
        EXPECT_EQ(v.endWidth, 1.0);
    }

    d->AddArrow(255, 0, 0, 0, 0, 10, 1, "AR");
    const CadPolyline &arrow = Last<CadPolyline>(*d);
    // One polyline draws shaft and head: start, tip, then the two barbs 1 back and 1 to either
    // side, and the tip again to close the head.
    const double expect[5][2] = {{0, 0}, {0, 10}, {-1, 9}, {1, 9}, {0, 10}};
    ASSERT_EQ(arrow.vertices.size(), 5u);
    for (int i = 0; i < 5; ++i)
        ExpectPoint(arrow.vertices[i].p, expect[i][0], expect[i][1], 1e-12);

    d->AddLineEndText("AB", 255, 0, 0, 0, 10, 0, false, "LT", 1.0);
    ExpectPoint(Last<CadText>(*d).insert, -0.5, 12.42, 1e-12);
    EXPECT_EQ(Last<CadText>(*d).height, 1.0);
    d->AddLineEndText("AB", 255, 0, 0, 0, 10, 0, true, "LT", 1.0);
    ExpectPoint(Last<CadText>(*d).insert, 0.5, 11, 1e-12);

    // From the screen: 15 pixels past the end, plus the text's width, at half its height.
    QFontMetrics fm(d->CanvasFont());
    d->AddLineEndTextScreen("AB", 255, 0, 0, 10, 0, 0, false, "LT");
    double w = d->PixelsToLength(fm.horizontalAdvance("AB")), h = d->PixelsToLength(fm.height());
    ExpectPoint(Last<CadText>(*d).insert, 10 + d->PixelsToLength(15) + w, 0, 1e-9);
    EXPECT_NEAR(Last<CadText>(*d).height, h / 2, 1e-12);
    d->AddLineEndTextScreen("AB", 255, 0, 0, 10, 0, 0, true, "LT");
    // With the flag set the text's width drops out, leaving only the 15 pixel gap.
    ExpectPoint(Last<CadText>(*d).insert, 10 + d->PixelsToLength(15), 0, 1e-9);
}

TEST(FrameEntities, LayersShownHiddenAndEmptied)
{
    DockedFrame d;
    d->AddLine(255, 0, 0, 0, 0, 1, 0, 0, "T-E");
    d->AddLine(255, 0, 0, 1, 0, 1, 1, 0, "t-e");
    d->AddLine(255, 0, 0, 2, 0, 1, 2, 0, "T-S");
    auto shown = [&](const char *n) { return d->GetCADImage()->FindLayer(n)->visible; };
    d->ShowLayer("T-E", 0);
    EXPECT_FALSE(shown("T-E"));
    EXPECT_TRUE(shown("t-e"));  // names are exact
    d->ShowLayer("T-E", 2);     // any other mode changes nothing
    EXPECT_FALSE(shown("T-E"));
    d->ShowLayer("__ALL", 0);
    EXPECT_FALSE(shown("T-S"));
    EXPECT_FALSE(shown("0"));
    d->ShowLayer("__ALL", 1);
    EXPECT_TRUE(shown("T-E") && shown("t-e") && shown("T-S") && shown("0"));
    // An unknown layer name must be ignored, not raise an error.
    d->ShowLayer("NONE", 0);

    d->DeleteLayerEntities("T-E");
    EXPECT_EQ(d->EntityCount(), 2);
    // Only the exact name is emptied, so the entity on "t-e" moves up to index 0.
    EXPECT_EQ(d->GetCADImage()->Entities[0].layer, "t-e");
    d->DeleteLayerEntities("NONE");
    EXPECT_EQ(d->EntityCount(), 2);
}

TEST(FrameEntities, ReplaceLayerTextChangesOneMatchingText)
{
    DockedFrame d;
    d->AddText("#NAME", 0, 0, 0, 0, 1, 0, 0, "Tahoma", 255, 0, "P");
    d->AddText("#STA", 0, 0, 2, 0, 1, 0, 0, "Tahoma", 255, 0, "P");
    d->AddText("#STA", 0, 0, 4, 0, 1, 0, 0, "Tahoma", 255, 0, "P");
    d->AddText("#STA", 0, 0, 6, 0, 1, 0, 0, "Tahoma", 255, 0, "Q");
    auto text = [&](int i) { return d->GetCADImage()->Entities[i].As<CadText>()->text; };
    d->ReplaceLayerText("P", "#STA", "STA. 1+020");
    EXPECT_EQ(text(1), "STA. 1+020");
    EXPECT_EQ(text(2), "#STA");
    EXPECT_EQ(text(3), "#STA");
    d->ReplaceLayerText("P", " ", "first");  // a blank matches the first text of the layer
    EXPECT_EQ(text(0), "first");
    d->ReplaceLayerText("P", "nothing", "x");
    // Layer names are matched exactly here, so "p" finds nothing and the remaining "#STA" stays.
    d->ReplaceLayerText("p", "#STA", "x");
    EXPECT_EQ(text(2), "#STA");
}

TEST(FrameEntities, CaptureCopiesMatchingEntitiesOfALayerIgnoringCase)
{
    DockedFrame d;
    CadDocument *doc = d->GetCADImage();
    // Entities go straight into the document, which allows kinds and flags chosen freely, such as
    // a lightweight polyline or a paragraph text.
    auto put = [&](const std::string &layer, auto data) {
        CadEntity e;
        e.layer = layer;
        e.data = data;
        doc->Entities.push_back(e);
    };
    CadPolyline lw;
    lw.lightweight = true;
    lw.closed = true;
    for (auto [x, y, b] : {std::tuple{0.0, 0.0, 0.0}, {4.0, 0.0, 0.5}, {4.0, 3.0, 0.0}, {0.0, 3.0, 0.0}})
        lw.vertices.push_back(CadVertex{{x, y, 0}, b, 0, 0});
    put("T-E", lw);
    put("T-E", CadLine{{1, 2, 0}, {3, 4, 0}});
    put("T-E", CadArc{{0, 0, 0}, 2, 0, 90});
    CadText t;
    t.insert = {1, 1, 0};
    t.align = {2, 1, 0};
    t.hAlign = 1;
    t.vAlign = 3;
    put("T-E", t);
    put("T-E", CadMText{});
    put("OTHER", CadLine{{9, 9, 0}, {9, 9, 0}});

    d->CaptureLayerEntities("t-e", "polyline");
    ASSERT_EQ(d->CapturedCount(), 0);  // the lightweight one is a "LWPOLYLINE"
    d->CaptureLayerEntities("t-e", "lwpolyline");
    ASSERT_EQ(d->CapturedCount(), 1);
    const TTmpEntity &p = *d->Captured[0];
    EXPECT_EQ(p.Kind, "POLYLINE");
    EXPECT_EQ(p.Group, "TEMP");
    EXPECT_EQ(p.Name, "TEMP");
    // A closed polyline is recorded with its first vertex repeated at the end: 4 corners make 5
    // points. W carries the bulges, 0.5 at the second corner.
    ASSERT_EQ(p.Count, 5);
    EXPECT_EQ(p.X[4], p.X[0]);
    EXPECT_EQ(p.Y[4], p.Y[0]);
    EXPECT_EQ(p.W[1], 0.5);

    d->CaptureLayerEntities("T-E", "LINE");
    d->CaptureLayerEntities("T-E", "ARC");
    d->CaptureLayerEntities("T-E", "text");  // the paragraph text counts, but makes no record
    // Captures accumulate: one polyline, then a line, an arc and a text make 4 records until they
    // are cleared.
    ASSERT_EQ(d->CapturedCount(), 4);
    const TTmpEntity &l = *d->Captured[1];
    EXPECT_EQ(l.Kind, "LINE");
    EXPECT_EQ(l.X, (std::vector<double>{1, 3}));
    const TTmpEntity &a = *d->Captured[2];
    EXPECT_EQ(a.Kind, "ARC");
    // An arc packs mixed values into its coordinate lists: index 1 holds the radius, index 2 the
    // start and end angles in degrees, indices 3 and 4 the end points. Radius 2 from 0 to 90 runs
    // from (2, 0) to (0, 2).
    EXPECT_EQ(a.X[1], 2);  // radius
    EXPECT_EQ(a.X[2], 0);
    EXPECT_EQ(a.Y[2], 90);
    EXPECT_NEAR(a.X[3], 2, 1e-12);  // start point
    EXPECT_NEAR(a.Y[4], 2, 1e-12);  // end point
    const TTmpEntity &tx = *d->Captured[3];
    EXPECT_EQ(tx.Kind, "TEXT");
    EXPECT_TRUE(tx.Text.empty());
    EXPECT_EQ(tx.X, (std::vector<double>{1, 2}));
    // For a text, Z holds the horizontal and vertical justification codes, not heights; X pairs
    // the insertion and alignment points.
    EXPECT_EQ(tx.Z[0], 1);
    EXPECT_EQ(tx.Z[1], 3);
    d->ClearCaptured();
    EXPECT_EQ(d->CapturedCount(), 0);
}

TEST(FrameEntities, InsertedDrawingIsScaledIntoItsBox)
{
    // A drawing 50 wide and 25 high whose centre is (125, 62.5).
    CadDocument src = CadDocument::MakeEmpty();
    src.AddLayer("S", CadColor::FromIndex(1));
    CadEntity e;
    e.layer = "S";
    e.data = CadLine{{100, 50, 0}, {150, 75, 0}};
    src.Entities.push_back(e);
    std::string file = JoinPath(ProgramFolder(), "sheet-part.dxf");
    ASSERT_TRUE(WriteDxfFile(src, file));

    struct Case {
        double denominator, scale;
    } cases[] = {{100, 10}, {0, 2.4}};
    for (const Case &c : cases) {
        DockedFrame d;
        d->InsertDrawing(file, 0, 0, 200, 100, c.denominator);
        EXPECT_DOUBLE_EQ(d->InsertScaleX, c.scale);
        EXPECT_DOUBLE_EQ(d->InsertScaleY, c.scale);
        EXPECT_EQ(d->InsertScaleZ, 1.0);
        EXPECT_EQ(d->InsertBoxCentreX, 100);
        EXPECT_EQ(d->InsertBoxCentreY, 50);
        EXPECT_EQ(d->InsertDrawingCentreX, 125);
        EXPECT_EQ(d->InsertDrawingCentreY, 62.5);
        // A point P of the drawing lands at C + s (P - D).
        CadBox box = d->GetCADImage()->Extents();
        // Scale 10 puts the left edge at 100 - 250 = -150 and the top at 50 + 125 = 175; scale 2.4
        // gives 40 and 80.
        EXPECT_NEAR(box.minX, 100 + c.scale * (100 - 125), 1e-9);
        EXPECT_NEAR(box.maxY, 50 + c.scale * (75 - 62.5), 1e-9);
        EXPECT_NE(d->GetCADImage()->FindLayer("S"), nullptr);
    }
    DockedFrame d;
    // A file that does not exist is reported by an exception, not by an empty insertion.
    EXPECT_THROW(d->InsertDrawing(JoinPath(ProgramFolder(), "none.dxf"), 0, 0, 1, 1, 0), EDrawingLoad);
}
