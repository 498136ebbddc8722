// The design section drawn into the section view: layers and colours by slot
// and kind, arcs turned into counter-clockwise DXF arcs, the shift of the
// second section, and the model's section selection drawing through the hooks.
#include "FrameTestSupport.h"

#include "DesignSection.h"
#include "Model.h"
#include "CadFile.h"
#include "FilePaths.h"
#include "ScriptedDialogs.h"

#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>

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
        ResetModelGlobals();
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
        ResetModelGlobals();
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

// ---- centre cross ----------------------------------------------------------------------

namespace {

constexpr double kDeg = kPi / 180.0;

const CadText *TextAt(const std::vector<const CadEntity *> &ents, std::size_t i)
{
    return i < ents.size() ? ents[i]->As<CadText>() : nullptr;
}

// The view of DockedFrame: 2 pixels per metre, so 10 pixels are 5 m.
constexpr double kTenPixels = 5.0;

}  // namespace

TEST(SectionCentreCross, AxesTextsAndMarksForABoxAndAShift)
{
    DockedFrame d;
    d->AddLine(RGBColor(0, 200, 0), 0, -1, -1, 0, 1, 1, 0, "T-E");
    // Box (-5, -1)-(5, 6) at (2, -1): margins 1 and 0.7, top 6.7, text height 0.335.
    const double x0 = 2, y0 = -1, mx = 1, my = 0.7, top = 6.7, h = 0.335;
    struct Case {
        bool rowNumbers;
        double k;  // axis lengthening: 10 pixels, times 2 or 6
    } cases[] = {{false, 6 * kTenPixels}, {true, 2 * kTenPixels}};
    // The second drawing replaces the first: the layer holds one cross.
    for (const Case &c : cases) {
        SCOPED_TRACE(c.rowNumbers);
        DrawSectionCentreCross(d.frame, {c.rowNumbers, false, 0}, -5, -1, 5, 6, x0, y0);
        auto ents = OnLayer(*d, "_CL");
        ASSERT_EQ(ents.size(), 9u);
        EXPECT_EQ(OnLayer(*d, "T-E").size(), 1u);
        const double left = x0 - 5 - mx - c.k, right = x0 + 5 + mx + c.k, T = y0 + 6 + my + c.k;

        const CadLine *hAxis = ents[0]->As<CadLine>();
        ASSERT_NE(hAxis, nullptr);
        EXPECT_NEAR(hAxis->a.x, left, 1e-9);
        EXPECT_NEAR(hAxis->b.x, right, 1e-9);
        EXPECT_EQ(hAxis->a.y, y0);
        EXPECT_EQ(hAxis->b.y, y0);

        // "90°" at the right end, and one that ends at the left end.
        const CadText *r90 = TextAt(ents, 1), *l90 = TextAt(ents, 2);
        ASSERT_TRUE(r90 && l90);
        EXPECT_EQ(r90->text, "90°");
        EXPECT_EQ(l90->text, "90°");
        EXPECT_NEAR(r90->insert.x, right, 1e-9);
        EXPECT_EQ(r90->insert.y, y0);
        const CadBox lbox = d->GetCADImage()->EntityBox(*ents[2]);
        EXPECT_GT(lbox.Width(), 0.3 * h);
        EXPECT_NEAR(lbox.maxX, left, 1e-9);
        EXPECT_EQ(l90->insert.y, y0);

        const CadLine *vAxis = ents[3]->As<CadLine>();
        ASSERT_NE(vAxis, nullptr);
        EXPECT_EQ(vAxis->a.x, x0);
        EXPECT_EQ(vAxis->b.x, x0);
        EXPECT_NEAR(vAxis->a.y, y0 - 1 - my, 1e-9);
        EXPECT_NEAR(vAxis->b.y, T, 1e-9);

        const CadText *zero = TextAt(ents, 4);
        ASSERT_NE(zero, nullptr);
        EXPECT_EQ(zero->text, "0°");
        EXPECT_NEAR(zero->insert.x, x0 - h / 2, 1e-9);
        EXPECT_NEAR(zero->insert.y, T, 1e-9);
        for (const CadText *t : {r90, l90, zero}) {
            EXPECT_NEAR(t->height, h, 1e-9);
            EXPECT_EQ(t->rotation, 0.0);
            EXPECT_EQ(t->hAlign, 0);
            EXPECT_EQ(t->vAlign, 0);
            const CadTextStyle *style = nullptr;
            for (const CadTextStyle &s : d->GetCADImage()->Styles)
                if (s.name == t->style)
                    style = &s;
            ASSERT_NE(style, nullptr);
            EXPECT_EQ(style->faceName, "Tahoma");
        }

        // Two arcs either side of the crown, through the top of the vertical axis.
        for (int i : {5, 6}) {
            const CadArc *a = ents[i]->As<CadArc>();
            ASSERT_NE(a, nullptr);
            EXPECT_EQ(a->centre.x, x0);
            EXPECT_NEAR(a->centre.y + a->radius, T, 1e-9);
            EXPECT_NEAR(a->radius, top, 1e-12);
            EXPECT_EQ(a->startAngle, i == 5 ? 75.0 : 95.0);
            EXPECT_EQ(a->endAngle, i == 5 ? 85.0 : 105.0);
        }
        // Barbs: from the outer end of each arc outward and toward the crown;
        // the second mirrors the first about the vertical axis.
        const CadLine *b1 = ents[7]->As<CadLine>(), *b2 = ents[8]->As<CadLine>();
        ASSERT_TRUE(b1 && b2);
        const double cy = y0 + c.k, R2 = top + 0.2 * my;
        EXPECT_NEAR(b1->a.x, x0 + top * std::cos(75 * kDeg), 1e-9);
        EXPECT_NEAR(b1->a.y, cy + top * std::sin(75 * kDeg), 1e-9);
        EXPECT_NEAR(b1->b.x, x0 + R2 * std::cos(78 * kDeg), 1e-9);
        EXPECT_NEAR(b1->b.y, cy + R2 * std::sin(78 * kDeg), 1e-9);
        EXPECT_NEAR(b2->a.x, 2 * x0 - b1->a.x, 1e-9);
        EXPECT_NEAR(b2->b.x, 2 * x0 - b1->b.x, 1e-9);
        EXPECT_NEAR(b2->a.y, b1->a.y, 1e-9);
        EXPECT_NEAR(b2->b.y, b1->b.y, 1e-9);

        for (const CadEntity *e : ents)
            EXPECT_EQ(e->lineWeight, 0);
        EXPECT_EQ(d->GetCADImage()->FindLayer("_CL")->colour.Rgb(), Rgb(SectionGrey));
        EXPECT_TRUE(OnLayer(*d, "ORTHO_DIR").empty());
    }
}

TEST(SectionCentreCross, ShaftDrawsItsReferenceDirectionInsteadOfTheSideTexts)
{
    DockedFrame d;
    // 45°30' from north; L = 6 sqrt 2 (the largest box coordinate is maxY 6).
    const double x0 = 2, y0 = -1, L = 6 * std::sqrt(2.0), a = 45.5 * kDeg;
    for (int pass = 0; pass < 2; ++pass) {
        DrawSectionCentreCross(d.frame, {false, true, 45.3}, -5, -1, 5, 6, x0, y0);
        auto cl = OnLayer(*d, "_CL");
        ASSERT_EQ(cl.size(), 7u);  // no "90°"
        for (const CadEntity *e : cl) {
            if (const CadText *t = e->As<CadText>()) {
                EXPECT_EQ(t->text, "0°");
            }
        }
        // Redrawn, not piled up.
        auto dir = OnLayer(*d, "ORTHO_DIR");
        ASSERT_EQ(dir.size(), 2u);
        const CadLine *line = dir[0]->As<CadLine>();
        const CadText *text = dir[1]->As<CadText>();
        ASSERT_TRUE(line && text);
        EXPECT_EQ(line->a.x, x0);
        EXPECT_EQ(line->a.y, y0);
        EXPECT_NEAR(line->b.x, x0 + L * std::cos(kPi / 2 - a), 1e-9);
        EXPECT_NEAR(line->b.y, y0 + L * std::sin(kPi / 2 - a), 1e-9);
        EXPECT_EQ(text->text, "45°30'00\"");
        EXPECT_NEAR(text->insert.x, line->b.x, 1e-9);
        EXPECT_NEAR(text->insert.y, line->b.y, 1e-9);
        EXPECT_NEAR(text->height, 0.335, 1e-9);
        EXPECT_EQ(d->GetCADImage()->FindLayer("ORTHO_DIR")->colour.Rgb(), 0u);
    }
    // A reference angle of 0 or below draws no direction, and takes the old one away.
    for (double none : {0.0, -10.0}) {
        DrawSectionCentreCross(d.frame, {false, true, none}, -5, -1, 5, 6, x0, y0);
        EXPECT_TRUE(OnLayer(*d, "ORTHO_DIR").empty()) << none;
        EXPECT_EQ(OnLayer(*d, "_CL").size(), 7u);
    }
    // Outside a shaft the angle is not looked at.
    DrawSectionCentreCross(d.frame, {false, false, 45.3}, -5, -1, 5, 6, x0, y0);
    EXPECT_TRUE(OnLayer(*d, "ORTHO_DIR").empty());
    EXPECT_EQ(OnLayer(*d, "_CL").size(), 9u);
}

namespace {

// A frame whose template cannot be loaded: it holds no drawing.
struct FrameWithoutDrawing {
    FrameWithoutDrawing()
    {
        const std::string path = TframePaintBox::TemplatePath();
        std::filesystem::rename(path, path + ".saved");
        // A link to nowhere: the program folder cannot be seeded again through it.
        std::filesystem::create_symlink("/nonexistent-folder/Init.dll", path);
        panel.resize(400, 300);
        frame = new TframePaintBox();
        frame->Dock(&panel);
        std::error_code ec;
        std::filesystem::remove(path, ec);
        std::filesystem::rename(path + ".saved", path, ec);
    }
    ScriptedDialogs dialogs;
    TPanel panel;
    TframePaintBox *frame = nullptr;
};

}  // namespace

TEST(SectionCentreCross, WithoutADrawingNothingIsDrawnAndNothingFails)
{
    FrameWithoutDrawing f;
    ASSERT_EQ(f.frame->GetCADImage(), nullptr);
    DrawSectionCentreCross(f.frame, {false, true, 45.3}, -5, -1, 5, 6, 0, 0);
    HighlightSectionSegment(f.frame, {}, RGBColor(255, 0, 0), 1, Line(0, 0, 3, 4));
    HighlightSectionSegment(f.frame, {}, RGBColor(255, 0, 0), -1, Arc(5, 0, 0, 0, 5, -5, 0));
    EXPECT_EQ(f.frame->EntityCount(), 0);
    EXPECT_TRUE(f.dialogs.Calls().empty());
    DrawSectionCentreCross(nullptr, {}, -5, -1, 5, 6, 0, 0);
    HighlightSectionSegment(nullptr, {}, RGBColor(255, 0, 0), 1, Line(0, 0, 3, 4));
}

// ---- highlighted piece ------------------------------------------------------------------

namespace {

const QColor kRed(255, 0, 0);

// Pixels near black (text) in the rectangle.
int DarkPixels(const QImage &img, QRect r)
{
    int n = 0;
    for (int y = r.top(); y <= r.bottom(); ++y)
        for (int x = r.left(); x <= r.right(); ++x)
            if (img.valid(x, y)) {
                QColor c(img.pixel(x, y));
                n += c.red() < 110 && c.green() < 110 && c.blue() < 110;
            }
    return n;
}

class Highlight : public ::testing::Test {
protected:
    void SetUp() override
    {
        // Something in the drawing, away from the probes, so the view is kept.
        d->AddLine(RGBColor(0, 200, 0), 0, 90, -70, 0, 95, -70, 0, "T-E");
        d.SetView(0, 0, 2);
        count = d->EntityCount();
    }
    DockedFrame d;
    int count = 0;
};

}  // namespace

TEST_F(Highlight, LineIsPaintedOverTheViewUntilTheNextRefresh)
{
    HighlightSectionSegment(d.frame, {}, RGBColor(255, 0, 0), -1, Line(-40, -20, 30, 25));
    EXPECT_EQ(d->EntityCount(), count);
    EXPECT_TRUE(d->Overlay.empty());
    QImage img = d.Render();
    for (double t : {0.1, 0.3, 0.5, 0.7, 0.9})
        EXPECT_TRUE(Near(img, d.Px(-40 + 70 * t, -20 + 45 * t), kRed, 1)) << t;
    EXPECT_FALSE(Near(img, d.Px(0, 20), kRed, 3));
    // "s" and "e" below and right of the two ends.
    const QPoint s = d.Px(-40, -20), e = d.Px(30, 25);
    EXPECT_GT(DarkPixels(img, QRect(s.x() + 1, s.y() + 1, 12, 16)), 3);
    EXPECT_GT(DarkPixels(img, QRect(e.x() + 1, e.y() + 1, 12, 16)), 3);

    d->Refresh();
    img = d.Render();
    EXPECT_FALSE(Near(img, d.Px(-5, 2.5), kRed, 2));
    EXPECT_EQ(DarkPixels(img, QRect(s.x() + 1, s.y() + 1, 12, 16)), 0);
}

TEST_F(Highlight, ArcIsPaintedOnItsOwnSideWithRadiiAndLabel)
{
    const double r = 30, m = r * std::sqrt(0.5);
    struct Case {
        int side;
        TSeg piece;
        double labelDx;  // pixels from the end point to the label's left edge
    } cases[] = {
        {-1, Arc(r, 0, 0, 0, r, -r, 0), 0},    // left: crown to left spring line
        {1, Arc(r, 0, 0, 0, r, r, 0), -160},   // right: crown to right spring line
        {1, Arc(r, 0, 0, r, 0, 0, -r), -160},  // right, ends on the axis (x exactly 0)
    };
    ASSERT_EQ(cases[2].piece.EX, 0.0);
    for (const Case &c : cases) {
        d->Refresh();
        const TSeg &p = c.piece;
        SCOPED_TRACE(p.EX);
        HighlightSectionSegment(d.frame, {}, RGBColor(255, 0, 0), c.side, p);
        QImage img = d.Render();
        // The middle of the piece is red, its mirror about the vertical axis
        // (the rest of the circle) is not.
        const double cx = (p.SX + p.EX) / 2, cy = (p.SY + p.EY) / 2, cl = std::hypot(cx, cy);
        const double mx = r * cx / cl, my = r * cy / cl;
        EXPECT_TRUE(Near(img, d.Px(mx, my), kRed, 1));
        EXPECT_FALSE(Near(img, d.Px(-mx, my), kRed, 3));
        EXPECT_FALSE(Near(img, d.Px(mx, -my), kRed, 3));
        EXPECT_NEAR(std::fabs(mx), m, 1e-9);
        // Both radii.
        EXPECT_TRUE(Near(img, d.Px(p.SX / 2, p.SY / 2), kRed, 1));
        EXPECT_TRUE(Near(img, d.Px(p.EX / 2, p.EY / 2), kRed, 1));
        // The label, its top 10 pixels above the end point, at the end point on
        // the left half and 160 pixels left of it from the axis on...
        const QPoint e = d.Px(p.EX, p.EY);
        EXPECT_GT(DarkPixels(img, QRect(e.x() + c.labelDx, e.y() - 10, 40, 14)), 10);
        // ...and starts there: nothing dark just before it.
        EXPECT_EQ(DarkPixels(img, QRect(e.x() + c.labelDx - 20, e.y() - 10, 19, 14)), 0);
        EXPECT_EQ(d->EntityCount(), count);
    }
}

TEST(HighlightEmptyView, CentreCrossIsDrawnAndFittedFirst)
{
    DockedFrame d;
    ASSERT_EQ(d->EntityCount(), 0);
    HighlightSectionSegment(d.frame, {true, false, 0}, RGBColor(255, 0, 0), 1, Line(0, -8, 20, -8));
    auto cl = OnLayer(*d, "_CL");
    ASSERT_EQ(cl.size(), 9u);
    EXPECT_EQ(d->EntityCount(), 9);
    // The fixed box (-25, -10)-(25, 35) at (0, 0): the vertical axis from -14.5.
    const CadLine *vAxis = cl[3]->As<CadLine>();
    ASSERT_NE(vAxis, nullptr);
    EXPECT_NEAR(vAxis->a.y, -14.5, 1e-9);
    // Fitted: the whole cross is in the view, and the piece painted after the fit.
    QImage img = d.Render();
    const CadBox box = d->GetCADImage()->Extents();
    EXPECT_TRUE(img.rect().contains(d.Px(box.minX, box.minY)));
    EXPECT_TRUE(img.rect().contains(d.Px(box.maxX, box.maxY)));
    EXPECT_TRUE(Near(img, d.Px(10, -8), kRed, 1));
    EXPECT_TRUE(Near(img, d.Px(0, 10), QColor(128, 128, 128), 1));
    // A second highlight leaves the drawing as it is.
    HighlightSectionSegment(d.frame, {true, false, 0}, RGBColor(255, 0, 0), 1, Line(0, -8, 20, -8));
    EXPECT_EQ(d->EntityCount(), 9);
}
