// The design section drawn into the section view: layers and colours by slot
// and kind, arcs turned into counter-clockwise DXF arcs, the shift of the
// second section, and the model's section selection drawing through the hooks.
#include "FrameTestSupport.h"

#include "DesignSection.h"
#include "Model.h"
#include "CadFile.h"
#include "FilePaths.h"

#include <gtest/gtest.h>

#include <cmath>

namespace {

constexpr double kPi = 3.14159265358979323846;

std::uint32_t Rgb(TColor c)
{
    return (static_cast<std::uint32_t>(ColorRed(c)) << 16) | (ColorGreen(c) << 8) | ColorBlue(c);
}

std::vector<const CadEntity *> OnLayer(TframePaintBox &f, const std::string &layer)
{
    std::vector<const CadEntity *> out;
    for (const auto &e : f.GetCADImage()->Entities)
        if (e.layer == layer)
            out.push_back(&e);
    return out;
}

TSeg Line(double x1, double y1, double x2, double y2)
{
    TSeg s;
    s.SetLine(x1, y1, x2, y2);
    return s;
}

TSeg Arc(double r, double cx, double cy, double x1, double y1, double x2, double y2)
{
    TSeg s;
    EXPECT_NE(MakeSectArcSeg(s, r, cx, cy, x1, y1, x2, y2), 0);
    return s;
}

double Mod360(double a) { return std::fmod(std::fmod(a, 360.0) + 360.0, 360.0); }

const TSectionColours Panels{RGBColor(10, 20, 30), RGBColor(40, 50, 60), RGBColor(70, 80, 90)};

}  // namespace

TEST(DesignSection, EachSlotAndKindDrawsOnItsLayerInItsColour)
{
    struct Case {
        int kind, slot;
        const char *layer;
        TColor colour;
    } cases[] = {
        {0, 0, "T-E", Panels.Excavation},  {1, 0, "T-S", Panels.Shotcrete},   {2, 0, "T-L", Panels.Lining},
        {0, 1, "_EXA", Panels.Excavation}, {1, 1, "_SHA", Panels.Shotcrete},  {2, 1, "_LIA", Panels.Lining},
        {0, 2, "_EXB", Panels.Excavation}, {1, 2, "_SHB", Panels.Shotcrete},  {2, 2, "_LIB", Panels.Lining},
        {0, 3, "T-E2nd", SectionGrey},     {1, 3, "T-S2nd", SectionGrey},     {2, 3, "T-L2nd", SectionGrey},
        {0, 4, "_EXB2nd", SectionGrey},    {1, 4, "_SHB2nd", SectionGrey},    {2, 4, "_LIB2nd", SectionGrey},
        {0, -1, "_DEDIT", RGBColor(0, 0, 128)}, {1, -1, "_AEDIT", RGBColor(0, 128, 0)},
        {2, -1, "_BEDIT", RGBColor(128, 0, 128)},
    };
    for (const Case &c : cases) {
        DockedFrame d;
        DrawDesignSection(d.frame, Panels, c.kind, c.slot, {Line(0, -3, -4, -3)}, {Line(0, -3, 4, -3)}, 0, 0);
        EXPECT_EQ(DesignSectionLayer(c.kind, c.slot), c.layer);
        ASSERT_EQ(OnLayer(*d, c.layer).size(), 2u) << c.layer;
        const CadLayer *layer = d->GetCADImage()->FindLayer(c.layer);
        ASSERT_NE(layer, nullptr);
        EXPECT_EQ(layer->colour.Rgb(), Rgb(c.colour)) << c.layer;
        EXPECT_EQ(OnLayer(*d, c.layer)[0]->lineWeight, 0);
    }
}

TEST(DesignSection, PiecesAreShiftedAndArcsRunCounterClockwise)
{
    DockedFrame d;
    // Each half from the crown (0, 5) outwards, about the centre (0, 0).
    TSeg left = Arc(5, 0, 0, 0, 5, -5, 0);
    TSeg right = Arc(5, 0, 0, 0, 5, 5, 0);
    ASSERT_NEAR(right.SAzm, 0, 1e-12);
    ASSERT_NEAR(right.EAzm, kPi / 2, 1e-12);
    DrawDesignSection(d.frame, Panels, 1, 3, {left, Line(-5, 0, -5, -2)}, {right}, 2.0, -1.5);
    auto ents = OnLayer(*d, "T-S2nd");
    ASSERT_EQ(ents.size(), 3u);
    // Left pieces first, then right ones.
    const CadArc *l = ents[0]->As<CadArc>();
    const CadLine *line = ents[1]->As<CadLine>();
    const CadArc *r = ents[2]->As<CadArc>();
    ASSERT_TRUE(l && line && r);
    EXPECT_NEAR(Mod360(l->startAngle), 90, 1e-9);
    EXPECT_NEAR(Mod360(l->endAngle), 180, 1e-9);
    EXPECT_NEAR(Mod360(r->startAngle), 0, 1e-9);
    EXPECT_NEAR(Mod360(r->endAngle), 90, 1e-9);
    for (const CadArc *a : {l, r}) {
        EXPECT_EQ(a->radius, 5);
        EXPECT_EQ(a->centre.x, 2.0);
        EXPECT_EQ(a->centre.y, -1.5);
        EXPECT_EQ(a->centre.z, 0.0);
    }
    EXPECT_EQ(line->a.x, -3.0);
    EXPECT_EQ(line->a.y, -1.5);
    EXPECT_EQ(line->b.y, -3.5);
    // Both arcs pass the shifted crown: the quarter on each side, not the rest.
    CadBox box = d->GetCADImage()->Extents();
    EXPECT_NEAR(box.maxY, 5 - 1.5, 1e-9);
    EXPECT_NEAR(box.minX, -5 + 2, 1e-9);
    EXPECT_NEAR(box.maxX, 5 + 2, 1e-9);
    EXPECT_NEAR(box.minY, -3.5, 1e-9);
}

TEST(DesignSection, RedrawReplacesTheLayerAndEmptyListsEmptyIt)
{
    DockedFrame d;
    DrawDesignSection(d.frame, Panels, 0, 0, {Line(0, 0, -1, 0)}, {Line(0, 0, 1, 0)}, 0, 0);
    DrawDesignSection(d.frame, Panels, 0, 2, {Line(0, -1, -1, -1)}, {}, 0, 0);
    DrawDesignSection(d.frame, Panels, 0, 0, {Line(0, 0, -2, 0)}, {Line(0, 0, 2, 0)}, 0, 0);
    EXPECT_EQ(OnLayer(*d, "T-E").size(), 2u);
    EXPECT_EQ(OnLayer(*d, "T-E")[1]->As<CadLine>()->b.x, 2.0);
    DrawDesignSection(d.frame, Panels, 0, 0, {}, {}, 0, 0);
    EXPECT_TRUE(OnLayer(*d, "T-E").empty());
    EXPECT_EQ(OnLayer(*d, "_EXB").size(), 1u);
    DrawDesignSection(nullptr, Panels, 0, 0, {}, {}, 0, 0);  // no view: nothing
}

TEST(DesignSection, SheetMapsAreInverse)
{
    double X, Y, x, y;
    SectionToSheet(X, Y, 150, 100, 1, -2, 20, 25, 3.5, 4.25);
    EXPECT_DOUBLE_EQ(X, (3.5 - 1) * 20 + 150);
    EXPECT_DOUBLE_EQ(Y, (4.25 + 2) * 25 + 100);
    SheetToSection(x, y, 150, 100, 1, -2, 20, 25, X, Y);
    EXPECT_NEAR(x, 3.5, 1e-12);
    EXPECT_NEAR(y, 4.25, 1e-12);
}

// ---- through the model's section selection ------------------------------------------

class SectionSelection : public ::testing::Test {
protected:
    void SetUp() override
    {
        ClearSectList();
        const int i = FindSectIndex("단면A", true);
        ASSERT_GE(i, 0);
        TSect &s = *SectList[i];
        // Excavation: a circle of radius 5 about (0, 1) and a bottom line at -3;
        // shotcrete: the upper half of a circle of radius 4.8.
        s.Insert(0, -1, 0, Arc(5, 0, 1, 0, 6, -5, 1), -1);
        s.Insert(0, -1, 0, Arc(5, 0, 1, -5, 1, 0, -4), -1);
        s.Insert(0, -1, 0, Arc(5, 0, 1, 0, 6, 5, 1), 1);
        s.Insert(0, -1, 0, Arc(5, 0, 1, 5, 1, 0, -4), 1);
        s.Insert(2, -1, 0, Line(0, -3, -4, -3), -1);
        s.Insert(2, -1, 0, Line(0, -3, 4, -3), 1);
        s.Insert(0, -1, 1, Arc(4.8, 0, 1, 0, 5.8, -4.8, 1), -1);
        s.Insert(0, -1, 1, Arc(4.8, 0, 1, 0, 5.8, 4.8, 1), 1);
        colours = Panels;
        InstallSectionViewHooks(d.frame, [this] { return colours; });
    }
    void TearDown() override
    {
        InstallSectionViewHooks(nullptr, {});
        ClearSectList();
        SectDxfList.clear();
    }
    DockedFrame d;
    TSectionColours colours;
};

TEST_F(SectionSelection, SelectedSectionIsDrawnOnItsLayersInThePanelColours)
{
    SelectSect("단면A", 0);
    ASSERT_EQ(OnLayer(*d, "T-E").size(), 4u);
    ASSERT_EQ(OnLayer(*d, "_EXB").size(), 2u);
    ASSERT_EQ(OnLayer(*d, "T-S").size(), 2u);
    EXPECT_EQ(d->EntityCount(), 8);
    EXPECT_EQ(d->GetCADImage()->FindLayer("T-E")->colour.Rgb(), Rgb(Panels.Excavation));
    EXPECT_EQ(d->GetCADImage()->FindLayer("_EXB")->colour.Rgb(), Rgb(Panels.Excavation));
    EXPECT_EQ(d->GetCADImage()->FindLayer("T-S")->colour.Rgb(), Rgb(Panels.Shotcrete));
    // The right bottom line, as stored.
    const CadLine *bottom = OnLayer(*d, "_EXB")[1]->As<CadLine>();
    ASSERT_NE(bottom, nullptr);
    EXPECT_EQ(bottom->a.x, 0.0);
    EXPECT_EQ(bottom->a.y, -3.0);
    EXPECT_EQ(bottom->b.x, 4.0);
    // The lower right quarter: from the spring line (0 degrees) down to the invert (270).
    const CadArc *lowerRight = OnLayer(*d, "T-E")[3]->As<CadArc>();
    ASSERT_NE(lowerRight, nullptr);
    EXPECT_NEAR(Mod360(lowerRight->startAngle), 270, 1e-9);
    EXPECT_NEAR(Mod360(lowerRight->endAngle), 0, 1e-9);
    EXPECT_EQ(lowerRight->centre.y, 1.0);
    // Zoomed to the section: its top and bottom lie inside the view.
    QImage img = d.Render();
    QPoint crown = d.Px(0, 6), invert = d.Px(0, -4);
    EXPECT_TRUE(img.rect().contains(crown) && img.rect().contains(invert));
    EXPECT_GT(invert.y() - crown.y(), 200);
    EXPECT_TRUE(Near(img, crown, QColor(10, 20, 30), 1));
}

TEST_F(SectionSelection, ColoursAreReadAtEveryDrawingAndARedrawReplaces)
{
    SelectSect("단면A", 0);
    SelectSect("단면A", 0);
    EXPECT_EQ(d->EntityCount(), 8);
    // A layer keeps the colour it was first made with, until the drawing is reset.
    colours.Excavation = RGBColor(200, 0, 0);
    d->ResetDrawing();
    SelectSect("단면A", 0);
    EXPECT_EQ(d->GetCADImage()->FindLayer("T-E")->colour.Rgb(), 0xC80000u);
}

TEST_F(SectionSelection, SectionDrawingIsShownUnderTheSectionWhenAsked)
{
    CadDocument bg = CadDocument::MakeEmpty();
    CadEntity e;
    e.layer = "BG";
    e.data = CadLine{{-8, -6, 0}, {8, -6, 0}};
    bg.Entities.push_back(e);
    std::string file = JoinPath(ProgramFolder(), "section-a.dxf");
    ASSERT_TRUE(WriteDxfFile(bg, file));
    SectDxfList = {TSelSeg{0, 0, "단면A", file}};
    d->AddOverlayPoint(0, 255, 0, 0, 5, "G", "");

    SelectSect("단면A", 0);  // not asked: the drawing stays away
    EXPECT_TRUE(OnLayer(*d, "BG").empty());
    SelectSect("단면A", 0, TSelectSectView{true, false});
    EXPECT_EQ(OnLayer(*d, "BG").size(), 1u);
    EXPECT_EQ(OnLayer(*d, "T-E").size(), 4u);
    EXPECT_TRUE(d->Overlay.empty());  // the view was reset first
}
