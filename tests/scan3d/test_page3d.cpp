// The 3D page as a user drives it: the station range apply, the view buttons, the orbit control
// and the axes, the list commands, the single-station ring and the measured points, and the DXF
// of the 3D view read back by an independent reader.
#include "scan3d_fixture.h"

#include "../shell/ShellTestSupport.h"
#include "Draw3D.h"
#include "Fm1.h"
#include "Format.h"
#include "Geomex.h"
#include "MeasCheck.h"
#include "MeasFiles.h"
#include "MeasuredOpen.h"
#include "MeasTarget.h"
#include "Reduction.h"
#include "SectOutline.h"
#include "SectSelect.h"
#include "Settings.h"
#include "ViewFrames.h"
#include "fmFrameBox.h"

#include <QAction>
#include <QApplication>
#include <QMouseEvent>

#include <cmath>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <set>
#include <sstream>

namespace {

constexpr double kTolSta = 1e-6;  // m, stations found back from plan positions
constexpr double kTolPos = 1e-9;  // m, positions computed two ways

// A responder that also notes whether the wait panel stood in front at each message.
class WatchingDialogs : public ScriptedDialogs {
public:
    std::function<bool()> waitShown;
    std::vector<bool> shownAtMessage;
    int MessageBox(const std::string& text, const std::string& caption, unsigned flags) override
    {
        if (waitShown) shownAtMessage.push_back(waitShown());
        return ScriptedDialogs::MessageBox(text, caption, flags);
    }
};

// The measuring target of a file measured against section `name` at a station.
TSel2Meas TargetOf(double sta, const std::string& name, int layer)
{
    TSel2Meas t;
    t.Sta = sta;
    t.SectName = name;
    t.Layer = layer;
    return t;
}

class Page3D : public ::testing::Test {
protected:
    OwnProgramFolder home;
    void SetUp() override { ResetModelGlobals(); }
    void TearDown() override { ResetProgramState(); }

    void Start(int mode = wmTunnel)
    {
        settings = FreshSettingsFile();
        ChooseMode(dialogs, mode);
        f.FormShow();
        f.ProjectFile = JoinPath(ProgramFolder(), "a.tpf");
        f.ProjectFolder = ProgramFolder();
        f.resize(1280, 900);
        f.show();
        f.Pager1->SetActivePage(f.pPrint);
        f.pReport->SetActivePage(f.p3D);
        QApplication::processEvents();
        dialogs.waitShown = [this] { return f.Panel1->isVisible(); };
    }
    // The curved alignment, a circle of radius 5 as the shotcrete outline of "A" from 0 to 250,
    // the section origin 1 m right and 0.5 m up all along.
    void CurvedTunnel()
    {
        CurvedAlignment();
        AddCircleSection("A", 1, 5.0);
        SectionRows({{0, 250, "A", ""}});
        Offsets({{0, 1.0, 0.5, 0}, {300, 1.0, 0.5, 0}});
    }
    // A vertical shaft about N 1000, E 2000 with the reference angle 90 degrees, and the excavation
    // circle of radius 5 of "A" from 0 to 50 m.
    void Shaft()
    {
        Start(wmShaft);
        AddCircleSection("A", 0, 5.0);
        SectionRows({{0, 50, "A", ""}});
        f.ed_cpt_n->SetText("1000.000");
        f.ed_cpt_e->SetText("2000.000");
        f.ed_cpt_a->SetText("90.0000");
    }
    void Apply(const std::string& start, const std::string& end, const std::string& interval)
    {
        ASSERT_TRUE(f.edSSta3D->UserType(start));
        ASSERT_TRUE(f.edESta3D->UserType(end));
        ASSERT_TRUE(f.edInc3D->UserType(interval));
        ASSERT_TRUE(f.AdvGlowButton69->UserClick());
    }
    std::vector<DialogCall> Messages() const
    {
        std::vector<DialogCall> shown;
        for (const DialogCall& c : dialogs.Calls())
            if (c.kind == DialogKind::Message) shown.push_back(c);
        return shown;
    }
    CadDocument& Doc() { return *Frame3D->GetCADImage(); }
    CadNavigator& Nav() { return *Frame3D->sgPaintBox; }
    std::vector<const CadEntity*> OnLayer(const std::string& layer)
    {
        std::vector<const CadEntity*> out;
        for (const CadEntity& e : Doc().Entities)
            if (e.layer == layer) out.push_back(&e);
        return out;
    }
    std::uint32_t LayerRgb(const std::string& layer)
    {
        const CadLayer* l = Doc().FindLayer(layer);
        return l ? l->colour.Rgb() : 0xFFFFFFFF;
    }
    // Every vertex of a ring stands square to the alignment at one of the stations: its
    // position along the normal, less the offset, and its height above the centre lie on the
    // circle of radius 5.
    void ExpectRingVertex(const CadVec3& p, const std::set<double>& stations)
    {
        const AlignmentPlace at = PlaceOf(p.x, p.y, p.z);
        const double sta = std::round(at.sta * 1000) / 1000;
        EXPECT_TRUE(stations.count(sta)) << at.sta;
        EXPECT_NEAR(at.sta, sta, kTolSta);
        EXPECT_NEAR(std::hypot(at.offset - 1.0, at.height - 0.5), 5.0, 1e-6);
    }

    TF1 f;
    WatchingDialogs dialogs;
    std::string settings;
};

TEST_F(Page3D, CommandsWaitForTheFirstRangeApply)
{
    Start();
    for (TButton* b : {f.btnTMFOpen3D, f.btnDrawPT3D, f.btnClear3D}) {
        SCOPED_TRACE(b->Caption());
        dialogs.AnswerMessage(IDOK);
        ASSERT_TRUE(b->UserClick());
        ASSERT_FALSE(Messages().empty());
        EXPECT_EQ(Messages().back().text, "스테이션 구간을 먼저 적용하십시요.");
        EXPECT_EQ(Messages().back().caption, "주의");
    }
    EXPECT_EQ(Messages().size(), 3u);
    EXPECT_FALSE(f.btnRotViewT->UserClick());  // the view group cannot be reached
    EXPECT_FALSE(f.AdvGlassButton36->UserClick());
}

TEST_F(Page3D, AnIntervalBelowACentimetreIsRefused)
{
    Start();
    CurvedTunnel();
    const int before = Frame3D->EntityCount();
    dialogs.AnswerMessage(IDOK);
    Apply("100", "100.05", "0.005");
    ASSERT_EQ(Messages().size(), 1u);
    EXPECT_EQ(Messages()[0].text, "스테이션 간격이 너무 좁습니다.");
    EXPECT_EQ(Frame3D->EntityCount(), before);
    EXPECT_FALSE(f.gbView->Enabled());
    Apply("100", "100.05", "0.01");
    EXPECT_EQ(Messages().size(), 1u);
    EXPECT_TRUE(f.gbView->Enabled());
    EXPECT_FALSE(OnLayer(Layer3DFaces).empty());
}

TEST_F(Page3D, RangeApplyDrawsFacesAxisAndRingsSquareToTheAlignment)
{
    Start();
    CurvedTunnel();
    WriteSetting(settings, Setting::ML_3d, "0.25");
    WriteSetting(settings, Setting::ML_3d_CNT, "8");
    Frame3D->RotateView(1);
    // While the entities go in the wait panel stands in front and the navigator is hidden.
    std::vector<std::pair<bool, bool>> whileDrawing;
    QObject::connect(f.AdvProgress1, &QProgressBar::valueChanged, [&] {
        whileDrawing.push_back({f.Panel1->isVisible(), Nav().isVisible()});
    });
    Apply("100", "120", "10");
    EXPECT_TRUE(Messages().empty());
    ASSERT_FALSE(whileDrawing.empty());
    for (const auto& [wait, nav] : whileDrawing) {
        EXPECT_TRUE(wait);
        EXPECT_FALSE(nav);
    }
    EXPECT_EQ(f.Panel2->Caption(), "잠시 기다려 주세요...");
    EXPECT_FALSE(f.Panel1->isVisible());
    EXPECT_FALSE(f.AdvProgress1->isVisible());
    EXPECT_TRUE(Nav().isVisible());
    EXPECT_TRUE(f.gbView->Enabled());
    EXPECT_EQ(Nav().ViewDirection(), 7);  // south-west, whatever view there was

    // Layers in their colours: yellow faces, green axis, silver rings.
    EXPECT_EQ(LayerRgb(Layer3DFaces), 0xFFFF00u);
    EXPECT_EQ(LayerRgb(Layer3DAxis), 0x00FF00u);
    EXPECT_EQ(LayerRgb(Layer3DRings), 0xC0C0C0u);

    const std::set<double> stations{100, 110, 120};
    // The axis: the alignment point 1 m along the normal and 0.5 m up.
    const auto axis = OnLayer(Layer3DAxis);
    ASSERT_EQ(axis.size(), 1u);
    const auto& axisLine = axis[0]->As<CadPolyline>()->vertices;
    ASSERT_EQ(axisLine.size(), 3u);
    for (const CadVertex& v : axisLine) {
        const AlignmentPlace at = PlaceOf(v.p.x, v.p.y, v.p.z);
        EXPECT_NEAR(at.offset, 1.0, kTolSta);
        EXPECT_NEAR(at.height, 0.5, kTolSta);
    }
    // Rings: four quarter arcs per station, each cut every 0.25 m of arc (31 inner points).
    const auto rings = OnLayer(Layer3DRings);
    ASSERT_EQ(rings.size(), 3u * 4);
    for (const CadEntity* e : rings) {
        const CadPolyline* pl = e->As<CadPolyline>();
        ASSERT_NE(pl, nullptr);
        EXPECT_TRUE(pl->is3D);
        EXPECT_EQ(pl->vertices.size(), 33u);
        for (const CadVertex& v : pl->vertices) ExpectRingVertex(v.p, stations);
    }
    // Faces: four-cornered 3D polylines whose corners are ring points.
    const auto faces = OnLayer(Layer3DFaces);
    ASSERT_FALSE(faces.empty());
    for (const CadEntity* e : faces) {
        const CadPolyline* pl = e->As<CadPolyline>();
        ASSERT_EQ(pl->vertices.size(), 4u);
        EXPECT_TRUE(pl->is3D);
        EXPECT_FALSE(pl->closed);
        for (const CadVertex& v : pl->vertices) ExpectRingVertex(v.p, stations);
    }
    // The screen shows them: a yellow face where the view puts one.
    const CadVec3 c = faces[faces.size() / 2]->As<CadPolyline>()->vertices[0].p;
    const CadViewPoint px = Nav().View().DrawingToPixel(c);
    const QImage img = Nav().RenderImage();
    bool yellow = false;
    for (int dy = -2; dy <= 2; ++dy)
        for (int dx = -2; dx <= 2; ++dx)
            yellow = yellow || QColor(img.pixel(int(px.u) + dx, int(px.v) + dy)) == QColor(255, 255, 0);
    EXPECT_TRUE(yellow);

    // A second apply starts again from the template.
    const std::size_t count = Doc().Entities.size();
    Apply("100", "120", "10");
    EXPECT_EQ(Doc().Entities.size(), count);
}

TEST_F(Page3D, ViewButtonsOrbitAndAxes)
{
    Start();
    CurvedTunnel();
    Apply("100", "120", "10");
    const struct {
        TButton* button;
        int direction;
    } views[] = {{f.btnRotViewT, 1},  {f.btnRotViewB, 2},  {f.btnRotViewL, 3},  {f.btnRotViewR, 4},
                 {f.btnRotViewF, 5},  {f.btnRotViewK, 6},  {f.btnRotViewSW, 7}, {f.btnRotViewSE, 8},
                 {f.btnRotViewNE, 9}, {f.btnRotViewNW, 10}, {f.btnRotView, 0}};
    for (const auto& v : views) {
        SCOPED_TRACE(v.button->Caption());
        ASSERT_TRUE(v.button->UserClick());
        EXPECT_EQ(Nav().ViewDirection(), v.direction);
    }
    // "NE" looks from the north-west and "NW" from the north-east, as the buttons always have.
    ASSERT_TRUE(f.btnRotViewNE->UserClick());
    EXPECT_LT(Nav().View().Projection().Toward().x, 0);
    EXPECT_GT(Nav().View().Projection().Toward().y, 0);
    ASSERT_TRUE(f.btnRotViewNW->UserClick());
    EXPECT_GT(Nav().View().Projection().Toward().x, 0);
    EXPECT_GT(Nav().View().Projection().Toward().y, 0);
    EXPECT_EQ(f.btnRotViewNE->Hint(), "북동 등각투영");

    // "3D 회전": the orbit ring shows, a left drag turns the view, and it hides again.
    const int w = Nav().width(), h = Nav().height();
    const QPointF ring = CadNavigator::OrbitCentre(w, h) + QPointF(CadNavigator::OrbitRadius(w, h), 0);
    auto ringShown = [&] {
        const QImage img = Nav().RenderImage();
        for (int dx = -2; dx <= 2; ++dx)
            if (QColor(img.pixel(int(ring.x()) + dx, int(ring.y()))) == CadNavigator::OrbitColour()) return true;
        return false;
    };
    EXPECT_FALSE(ringShown());
    ASSERT_TRUE(f.AdvGlassButton36->UserClick());
    EXPECT_TRUE(Nav().OrbitShown());
    EXPECT_TRUE(ringShown());
    const QPointF a(w / 2.0, h / 2.0), b(w / 2.0 + 40, h / 2.0);
    QMouseEvent press(QEvent::MouseButtonPress, a, Nav().mapToGlobal(a), Qt::LeftButton, Qt::LeftButton,
                      Qt::NoModifier);
    QApplication::sendEvent(&Nav(), &press);
    QMouseEvent move(QEvent::MouseMove, b, Nav().mapToGlobal(b), Qt::NoButton, Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(&Nav(), &move);
    QMouseEvent rel(QEvent::MouseButtonRelease, b, Nav().mapToGlobal(b), Qt::LeftButton, Qt::NoButton,
                    Qt::NoModifier);
    QApplication::sendEvent(&Nav(), &rel);
    EXPECT_TRUE(Nav().View().Projection().IsFree());
    ASSERT_TRUE(f.AdvGlassButton36->UserClick());
    EXPECT_FALSE(Nav().OrbitShown());
    EXPECT_FALSE(ringShown());

    // "AX": the axes in the lower left corner, on and off.
    ASSERT_TRUE(f.btnRotViewF->UserClick());  // front: X to the right, Z up
    auto axisPixel = [&] { return QColor(Nav().RenderImage().pixel(40 + 20, h - 40)); };
    EXPECT_NE(axisPixel(), QColor(Qt::red));
    ASSERT_TRUE(f.AdvGlassButton38->UserClick());
    EXPECT_TRUE(Nav().ShowAxes());
    EXPECT_EQ(axisPixel(), QColor(Qt::red));
    ASSERT_TRUE(f.AdvGlassButton38->UserClick());
    EXPECT_FALSE(Nav().ShowAxes());

    // Without a drawing in the frame the view control fails with its own message.
    EXPECT_TRUE(Messages().empty());
    Nav().ClearDocument();
    dialogs.AnswerMessage(IDOK);
    ASSERT_TRUE(f.btnRotViewT->UserClick());
    ASSERT_EQ(Messages().size(), 1u);
    EXPECT_EQ(Messages()[0].text, "Error - 152");
}

TEST_F(Page3D, ADesignThatFailsIsToldOnceAndDrawsNoFace)
{
    Start();
    CurvedTunnel();
    SectionRows({{0, 105, "A", ""}});  // 110 and 120 lie in no row
    dialogs.AnswerMessage(IDOK).AnswerMessage(IDOK);
    Apply("100", "120", "10");
    // The faces meet the fault and tell it, while the wait panel stands in front; the rings meet
    // the same fault and do not tell it again.
    ASSERT_EQ(Messages().size(), 1u);
    EXPECT_EQ(Messages()[0].text, "3D 단면 오류 - 0001");
    EXPECT_EQ(Messages()[0].caption, "주의");
    EXPECT_EQ(dialogs.shownAtMessage, (std::vector<bool>{true}));
    EXPECT_TRUE(OnLayer(Layer3DFaces).empty());
    EXPECT_EQ(OnLayer(Layer3DRings).size(), 4u);  // the ring at 100 stays
    EXPECT_FALSE(f.Panel1->isVisible());
    EXPECT_TRUE(Nav().isVisible());
    // A station ring that fails on its own is still told.
    DrawSectRings3D(f, 1, 110, 110, 0);
    EXPECT_EQ(Messages().size(), 2u);
}

TEST_F(Page3D, AShaftHeightThatIsNoNumberIsToldOnce)
{
    Start(wmShaft);
    AddCircleSection("A", 0, 5.0);
    SectionRows({{10, 50, "A", ""}});
    dialogs.AnswerMessage(IDOK).AnswerMessage(IDOK);
    // "abc" reads as height 0, below every row of the table.
    Apply("abc", "30", "5");
    ASSERT_EQ(Messages().size(), 1u);
    EXPECT_EQ(Messages()[0].text, "3D 단면 오류 - 0001");
    EXPECT_TRUE(OnLayer(Layer3DFaces).empty());
    EXPECT_TRUE(OnLayer(Layer3DRings).empty());
}

// A slope tunnel rising 12 % from its first station: at the start the upper half of a section
// square to the grade leans back before the alignment, at the end the lower half leans past it.
// Nothing of the drawing (and so of its DXF) may stand anywhere but on the tunnel.
TEST_F(Page3D, SlopeSectionsLeaningOffTheAlignmentDrawNothingAtTheOrigin)
{
    Start(wmSlope);
    Road = CreateTRoad();
    ASSERT_TRUE(Road->AddLine(0, 1000, 2000, 40, 1000, 2040, -1));
    ASSERT_TRUE(Road->AddLineV(0, 50, 40, 54.8, 12));
    AddCircleSection("A", 1, 5.0);
    SectionRows({{0, 40, "A", ""}});
    WriteSetting(settings, Setting::ML_3d_CNT, "12");
    Apply("0", "40", "5");
    EXPECT_TRUE(Messages().empty());
    ASSERT_FALSE(OnLayer(Layer3DFaces).empty());
    // Around the axis: 5 m either way, and the slope's lean (5 m x 12 / 100.7) along it.
    CadBox tunnel;
    for (const char* layer : {Layer3DFaces, Layer3DRings, Layer3DAxis})
        for (const CadEntity* e : OnLayer(layer)) tunnel.Add(Doc().EntityBox(*e));
    ASSERT_TRUE(tunnel.valid);
    EXPECT_GE(tunnel.minX, 1000 - 5 - 1e-6);
    EXPECT_LE(tunnel.maxX, 1000 + 5 + 1e-6);
    EXPECT_GE(tunnel.minY, 2000 - 0.6);
    EXPECT_LE(tunnel.maxY, 2040 + 0.6);
    EXPECT_GE(tunnel.minZ, 50 - 5 - 1e-6);
    EXPECT_LE(tunnel.maxZ, 54.8 + 5 + 1e-6);
    // The view shows the tunnel, not a box reaching to the origin.
    const CadBox all = Doc().Extents();
    EXPECT_LT(all.Width(), 100);
    EXPECT_LT(all.Height(), 100);
}

TEST_F(Page3D, BadSettingsAreToldOnceAndDrawnWithTheDefaults)
{
    Start();
    CurvedTunnel();
    WriteSetting(settings, Setting::ML_3d, "0");
    WriteSetting(settings, Setting::ML_3d_CNT, "-3");
    WriteSetting(settings, Setting::FP_3d, "15");
    dialogs.AnswerMessage(IDOK);
    Apply("100", "110", "10");
    Apply("100", "110", "10");
    ASSERT_EQ(Messages().size(), 1u);
    EXPECT_NE(Messages()[0].text.find("FP_3d, ML_3d, ML_3d_CNT"), std::string::npos);
    // The rings are cut every 0.5 m of arc: 15 inner points a quarter.
    const auto rings = OnLayer(Layer3DRings);
    ASSERT_FALSE(rings.empty());
    EXPECT_EQ(rings[0]->As<CadPolyline>()->vertices.size(), 17u);
    EXPECT_FALSE(OnLayer(Layer3DFaces).empty());
}

TEST_F(Page3D, ListClearEmptiesTheListAndTheDataLayer)
{
    Start();
    CurvedTunnel();
    Apply("100", "110", "10");
    for (int r = 1; r <= 3; ++r) f.GridSta3D->SetCell(1, r, std::to_string(r));
    Frame3D->AddLine(0, 0, 0, 0, 0, 1, 1, 1, Layer3DData);
    const std::size_t before = Doc().Entities.size();
    ASSERT_TRUE(f.btnClear3D->UserClick());
    EXPECT_TRUE(Messages().empty());
    EXPECT_EQ(f.GridSta3D->RowCount(), 2);
    EXPECT_EQ(f.GridSta3D->Cell(1, 1), "");
    EXPECT_EQ(f.GridSta3D->Cell(1, 0), "스테이션");
    EXPECT_TRUE(OnLayer(Layer3DData).empty());
    EXPECT_EQ(Doc().Entities.size(), before - 1);
}

TEST_F(Page3D, StationRingReplacesTheLastAndKeepsTheLabelRecord)
{
    Start();
    CurvedTunnel();
    ASSERT_TRUE(Frame3D);
    for (double s : {110.0, 115.0}) {
        DrawSectRings3D(f, 1, s, s, 0);
        // One ring on the station layer, blue for shotcrete, and its label.
        const auto station = OnLayer(Layer3DStation);
        ASSERT_EQ(station.size(), 4u + 1);
        EXPECT_EQ(LayerRgb(Layer3DStation), 0x0000FFu);
        const CadText* label = nullptr;
        for (const CadEntity* e : station) {
            if (const auto* t = e->As<CadText>()) {
                label = t;
                continue;
            }
            for (const CadVertex& v : e->As<CadPolyline>()->vertices) ExpectRingVertex(v.p, {s});
        }
        ASSERT_NE(label, nullptr);
        EXPECT_EQ(label->text, s == 110.0 ? "110.000" : "115.000");
        double E, N, dir;
        int idx;
        ASSERT_EQ(Road->CalcStaCoord(s, E, N, dir, idx), 1);
        // Across the tunnel along the right-hand normal; automatic height: the section's
        // right-most x (5 m) over 15.
        const double rotation = RADToDEG(AZMToMD(dir));
        EXPECT_NEAR(label->rotation, rotation, 1e-4);
        EXPECT_NEAR(label->height, 5.0 / 15, 1e-12);
        EXPECT_NEAR(LeadingFloat(f.edSSta3D->Hint()), rotation, 1e-6);
        EXPECT_NEAR(LeadingFloat(f.edESta3D->Hint()), 5.0 / 15, 1e-9);
        EXPECT_NEAR(label->insert.x, E + std::sin(dir) * 1.0, kTolPos);
    }
}

TEST_F(Page3D, ShaftStationRingLiesLevelWithTheReferenceDirection)
{
    Shaft();
    f.edSSta3D->SetHint("");
    DrawSectRings3D(f, 0, 12, 12, 0);
    for (const CadEntity* e : OnLayer(Layer3DStation))
        if (const auto* pl = e->As<CadPolyline>())
            for (const CadVertex& v : pl->vertices) {
                EXPECT_EQ(v.p.z, 12.0);
                EXPECT_NEAR(std::hypot(v.p.x - 2000, v.p.y - 1000), 5.0, 1e-9);
            }
    // The reference direction: due east for 90 degrees, as long as the section's diagonal.
    const auto dir = OnLayer(Layer3DShaftDir);
    ASSERT_EQ(dir.size(), 2u);
    const CadLine* line = dir[0]->As<CadLine>();
    ASSERT_NE(line, nullptr);
    EXPECT_NEAR(line->b.x, 2000 + std::sqrt(2.0) * 5, 1e-9);
    EXPECT_NEAR(line->b.y, 1000, 1e-9);
    EXPECT_EQ(line->b.z, 12.0);
    const CadText* angle = dir[1]->As<CadText>();
    ASSERT_NE(angle, nullptr);
    EXPECT_NEAR(angle->rotation, 0.0, 1e-6);
    // The height label beside the ring, unturned, as high as a tunnel's (the section's 5 m over 15).
    const CadText* label = nullptr;
    for (const CadEntity* e : OnLayer(Layer3DStation))
        if (const auto* t = e->As<CadText>()) label = t;
    ASSERT_NE(label, nullptr);
    EXPECT_EQ(label->text, "12.000");
    EXPECT_NEAR(label->height, 5.0 / 15, 1e-12);
    EXPECT_EQ(label->rotation, 0.0);
    EXPECT_NEAR(label->insert.x, 2005, 1e-9);
    EXPECT_EQ(f.edSSta3D->Hint(), "");  // no label record in a shaft
}

// In a vertical shaft the height label, the reference direction's text and the measured points'
// labels are sized as in a tunnel: the settings' text height, or automatic from the section, the
// break labels a quarter of it. A label must not reach across the shaft.
TEST_F(Page3D, ShaftLabelsAreSizedAsInATunnel)
{
    Shaft();
    TTunPnt p;
    p.TargetSta = p.sta = 12;
    p.Which = 0;
    p.sect_x = 5.2;
    p.rdoff = 0.2;
    p.onx = 5.0;
    p.e = 2005.2;
    p.n = 1000;
    p.z = 12;
    const struct {
        const char* th;  // nullptr: the key is not set
        double height;
    } cases[] = {{nullptr, 5.0 / 15}, {"-1", 5.0 / 15}, {"0.2", 0.2}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.th ? c.th : "none");
        if (c.th) WriteSetting(settings, Setting::TH_3d, c.th);
        Frame3D->ResetDrawing();
        DrawSectRings3D(f, 0, 12, 12, 0);
        DrawMeasPoints3D(f, {p}, TargetOf(12, "A", 0), false, 0.001);
        std::vector<double> station, direction, breaks;
        for (const auto& [layer, out] : {std::pair{Layer3DStation, &station}, std::pair{Layer3DShaftDir, &direction},
                                         std::pair{Layer3DOverBreak, &breaks}})
            for (const CadEntity* e : OnLayer(layer))
                if (const auto* t = e->As<CadText>()) out->push_back(t->height);
        ASSERT_EQ(station.size(), 1u);
        ASSERT_EQ(direction.size(), 1u);
        ASSERT_EQ(breaks.size(), 1u);
        EXPECT_NEAR(station[0], c.height, 1e-12);
        EXPECT_NEAR(direction[0], c.height, 1e-12);
        EXPECT_NEAR(breaks[0], 0.25 * c.height, 1e-12);
    }
}

// ---- measured points ----

// A measured point of the station's circle of radius 5 (straight alignment due north, level at
// 10): section point (x, y), reduced at station `sta`.
TTunPnt Measured(double x, double y, double sta = 50.0)
{
    TTunPnt p;
    p.TargetSta = 50.0;
    p.Which = 0;
    p.sta = sta;
    p.sect_x = x;
    p.sect_y = y;
    const double r = std::hypot(x, y);
    p.rdoff = r - 5.0;
    p.onx = 5.0 * x / r;
    p.ony = 5.0 * y / r;
    p.e = x;
    p.n = sta;
    p.z = 10 + y;
    return p;
}

bool HasLine(const std::vector<const CadEntity*>& entities, const CadVec3& a, const CadVec3& b)
{
    for (const CadEntity* e : entities)
        if (const auto* l = e->As<CadLine>())
            if (std::hypot(l->a.x - a.x, l->a.y - a.y, l->a.z - a.z) < 1e-9 &&
                std::hypot(l->b.x - b.x, l->b.y - b.y, l->b.z - b.z) < 1e-9)
                return true;
    return false;
}

class MeasuredPoints3D : public Page3D {
protected:
    void SetUp() override
    {
        Page3D::SetUp();
        Start();
        StraightAlignment();
        AddCircleSection("A", 0, 5.0);
        SectionRows({{0, 100, "A", ""}});
    }
};

TEST_F(MeasuredPoints3D, BreakLinesMarksLabelsAndTheProfileSplitAtTheOutline)
{
    f.btnYeogul->SetColor(RGBColor(0, 200, 0));  // a colour the over-break layer is made with
    f.btnYeogul->SetTag(1);                      // numbered labels
    f.edSSta3D->SetHint("30");
    f.edESta3D->SetHint("0.4");
    const double a = 0.3;
    const std::vector<TTunPnt> pts = {Measured(-5.2 * std::sin(a), 5.2 * std::cos(a)),  // over
                                      Measured(0, 4.9),                                   // under
                                      Measured(5 * std::sin(a), 5 * std::cos(a))};         // on the outline
    DrawMeasPoints3D(f, pts, TargetOf(50, "A", 0), false, 0.001);
    const auto over = OnLayer(Layer3DOverBreak), under = OnLayer(Layer3DUnderBreak);
    EXPECT_EQ(LayerRgb(Layer3DOverBreak), 0x00C800u);
    EXPECT_EQ(LayerRgb(Layer3DUnderBreak), 0xFF0000u);
    auto at = [](const TTunPnt& p) { return CadVec3{p.e, p.n, p.z}; };
    auto foot = [](const TTunPnt& p) { return CadVec3{p.onx, 50.0, 10 + p.ony}; };
    // Break lines from the foot on the design outline to the point, in the point's style.
    EXPECT_TRUE(HasLine(over, foot(pts[0]), at(pts[0])));
    EXPECT_TRUE(HasLine(under, foot(pts[1]), at(pts[1])));
    EXPECT_TRUE(HasLine(over, foot(pts[2]), at(pts[2])));  // on the outline counts as over-break
    // Marks and labels: turned by the label record plus 90 (over) or 270 (under), a quarter high.
    int marks = 0, circles = 0;
    std::vector<std::pair<std::string, double>> labels;
    for (const auto* layer : {&over, &under})
        for (const CadEntity* e : *layer) {
            marks += e->As<CadPoint>() != nullptr;
            if (const auto* c = e->As<CadCircle>()) {
                ++circles;
                EXPECT_EQ(c->radius, 0.001);
                EXPECT_EQ(e->lineWeight, 100);
            }
            if (const auto* t = e->As<CadText>()) {
                labels.push_back({t->text, t->rotation});
                EXPECT_NEAR(t->height, 0.1, 1e-12);
            }
        }
    EXPECT_EQ(marks, 3);
    EXPECT_EQ(circles, 3);
    std::sort(labels.begin(), labels.end());
    EXPECT_EQ(labels, (std::vector<std::pair<std::string, double>>{{"1", 120}, {"2", 300}, {"3", 120}}));
    // The profile from over- to under-break is split where it crosses the outline: the part
    // outside on the over-break layer, the part inside on the under-break layer, meeting on it.
    const CadLine* outside = nullptr;
    for (const CadEntity* e : over)
        if (const auto* l = e->As<CadLine>())
            if (std::hypot(l->a.x - pts[0].e, l->a.z - pts[0].z) < 1e-9 && std::fabs(l->b.y - 50) < 1e-9 &&
                !HasLine({e}, foot(pts[0]), at(pts[0])))
                outside = l;
    ASSERT_NE(outside, nullptr);
    EXPECT_NEAR(std::hypot(outside->b.x, outside->b.z - 10), 5.0, 1e-6);  // on the outline
    EXPECT_TRUE(HasLine(under, outside->b, at(pts[1])));
    // From under-break to a point on the outline: one line, over-break style.
    EXPECT_TRUE(HasLine(over, at(pts[1]), at(pts[2])));
}

TEST_F(MeasuredPoints3D, ACrossingBetweenPointsOfOneHeightTakesItsShareOfTheWay)
{
    // Q outside at (-6, 2), station 50; P inside at (0, 2), station 50.4: one height.
    const std::vector<TTunPnt> pts = {Measured(-6, 2, 50.0), Measured(0, 2, 50.4)};
    DrawMeasPoints3D(f, pts, TargetOf(50, "A", 0), false, 0.001);
    // The outline is crossed at x = -sqrt(21): 6 - sqrt(21) of the 6 m from Q, so at that share
    // of the 0.4 m between the stations.
    const double cx = -std::sqrt(21.0);
    const double sta = 50.0 + (6 + cx) / 6 * 0.4;
    const CadVec3 w{cx, sta, 12};
    EXPECT_TRUE(HasLine(OnLayer(Layer3DOverBreak), CadVec3{-6, 50, 12}, w));
    EXPECT_TRUE(HasLine(OnLayer(Layer3DUnderBreak), w, CadVec3{0, 50.4, 12}));
    for (const CadEntity& e : Doc().Entities) {
        if (const auto* l = e.As<CadLine>()) {
            for (double v : {l->a.x, l->a.y, l->a.z, l->b.x, l->b.y, l->b.z}) EXPECT_TRUE(std::isfinite(v));
        }
    }
}

TEST_F(MeasuredPoints3D, AFootTheDesignCannotPlaceLeavesOutOnlyTheBreakLine)
{
    // Measured for station 150, past the alignment's end: the section table still names A.
    SectionRows({{0, 200, "A", ""}});
    TTunPnt p = Measured(0, 5.5, 150);
    p.TargetSta = 150;
    DrawMeasPoints3D(f, {p}, TargetOf(150, "A", 0), false, 0.001);
    int lines = 0, points = 0;
    for (const CadEntity* e : OnLayer(Layer3DOverBreak)) {
        lines += e->As<CadLine>() != nullptr;
        points += e->As<CadPoint>() != nullptr;
    }
    EXPECT_EQ(lines, 0);
    EXPECT_EQ(points, 1);
}

// ---- DXF of the 3D view ----

TEST_F(Page3D, DxfOfThe3DViewKeepsTheHeightsOfItsPolylines)
{
    Start();
    CurvedTunnel();
    WriteSetting(settings, Setting::ML_3d_CNT, "6");
    Apply("100", "110", "5");
    const std::string dir = JoinPath(ProgramFolder(), "out");
    std::filesystem::create_directories(dir);
    dialogs.AnswerFile(JoinPath(dir, "tunnel3d.dxf")).AnswerMessage(IDOK);
    f.N3D1->trigger();
    const std::string dxf = JoinPath(dir, "tunnel3d.DXF");
    ASSERT_TRUE(FileExists(dxf));
    EXPECT_EQ(Messages().back().text, "DXF 를 저장했습니다.");

    // An independent reader: the layer and heights of every 3D polyline.
    const std::string out = dxf + ".txt";
    const std::string script =
        "import sys, ezdxf\n"
        "doc = ezdxf.readfile(sys.argv[1])\n"
        "for e in doc.modelspace().query('POLYLINE'):\n"
        "    print(e.dxf.layer, int(e.is_3d_polyline), ' '.join('%.9f' % v.dxf.location[2] for v in e.vertices))\n";
    const std::string py = std::filesystem::exists("/usr/bin/python3") ? "/usr/bin/python3" : "python3";
    const std::string cmd = py + " -c \"$SCRIPT\" '" + dxf + "' > '" + out + "'";
    ASSERT_EQ(setenv("SCRIPT", script.c_str(), 1), 0);
    ASSERT_EQ(std::system(cmd.c_str()), 0);
    std::ifstream in(out);
    std::string line;
    std::vector<std::string> read;
    while (std::getline(in, line)) read.push_back(line);
    // The same polylines in the same order, each with its heights.
    std::vector<std::string> want;
    for (const CadEntity& e : Doc().Entities)
        if (const auto* pl = e.As<CadPolyline>()) {
            std::ostringstream s;
            s << e.layer << " " << int(pl->is3D);
            std::string sep = " ";
            for (const CadVertex& v : pl->vertices) {
                char z[40];
                std::snprintf(z, sizeof z, "%.9f", v.p.z);
                s << sep << z;
            }
            want.push_back(s.str());
        }
    ASSERT_FALSE(want.empty());
    EXPECT_EQ(read, want);
    int faces = 0;
    for (const std::string& r : read) faces += r.rfind(std::string(Layer3DFaces) + " 1 ", 0) == 0;
    EXPECT_EQ(faces, static_cast<int>(OnLayer(Layer3DFaces).size()));
}

// ---- measured-section files on the 3D page ----

// A straight tunnel with the shotcrete circle of radius 5 from 0 to 100, its range applied, and
// measured files written for it.
class Files3D : public Page3D {
protected:
    void SetUp() override
    {
        Page3D::SetUp();
        Start();
        StraightAlignment();
        AddCircleSection("A", 1, 5.0);
        AddCircleSection("B", 1, 6.0);
        SectionRows({{0, 100, "A", ""}});
        Apply("0", "100", "10");
        dir = JoinPath(ProgramFolder(), "meas");
        std::filesystem::create_directories(dir);
    }
    // A TMF file of the points at the section's radius + 0.2 or - 0.1 by turns about the centre of
    // station `sta`, reduced against the design (its second section there with `second`); `stored`
    // overrides the section name the file keeps.
    std::string Measured3D(const std::string& name, double sta, const std::string& stored = "", bool second = false,
                           double radius = 5.0)
    {
        TSel2Meas t;
        EXPECT_EQ(MakeSel2Meas(1, &t, sta, second, false, settings), 1);
        GetSectSegList(FindSectIndex(t.SectName, false), 1, 0, SegL, SegR);
        const TReduceMode mode = ProgramReduceMode();
        std::vector<TTunPnt> pts;
        for (int k = 0; k < 7; ++k) {
            const double a = -1.2 + 0.4 * k, r = radius + (k % 2 ? 0.2 : -0.1);
            double E, N, Z;
            EXPECT_TRUE(CalcSectNEZ(E, N, sta, r * std::sin(a), r * std::cos(a), Z, mode, second));
            TTunPnt p;
            ReduceWorldPoint(p, t, E, N, Z, mode, second);
            pts.push_back(p);
        }
        if (!stored.empty()) t.SectName = stored;
        const std::string path = JoinPath(dir, name);
        EXPECT_EQ(WriteTMF(path, pts, t, false, 0), 1);
        return path;
    }
    std::vector<std::string> Row(int r)
    {
        std::vector<std::string> cells;
        for (int c = 1; c <= 4; ++c) cells.push_back(f.GridSta3D->Cell(c, r));
        return cells;
    }
    std::string dir;
};

TEST_F(Files3D, OpenListsFilesInTheFirstFreeRows)
{
    const std::string a = Measured3D("a.TMF", 30), b = Measured3D("b.tmf", 45.5);
    dialogs.AnswerFiles({a, b});
    ASSERT_TRUE(f.btnTMFOpen3D->UserClick());
    const DialogCall& open = dialogs.Calls().back();
    EXPECT_EQ(open.file.filter, "터널측정파일 (*.tmf)|*.tmf|터널측정파일 (*.tun)|*.tun|측정원시파일 (*.tin)|*.tin");
    EXPECT_EQ(open.file.defaultExt, "TMF");
    EXPECT_EQ(open.file.initialDir, ProgramFolder());
    EXPECT_TRUE(Messages().empty());
    EXPECT_EQ(f.GridSta3D->RowCount(), 20);
    EXPECT_EQ(Row(1), (std::vector<std::string>{"30.000", "쇼크리트", "A", a}));
    EXPECT_EQ(Row(2), (std::vector<std::string>{"45.500", "쇼크리트", "A", b}));
    EXPECT_EQ(f.GridSta3D->Cell(1, 3), "");

    // After the list clear the next file goes to row 1, and a row is appended after it.
    ASSERT_TRUE(f.btnClear3D->UserClick());
    dialogs.AnswerFiles({b});
    ASSERT_TRUE(f.btnTMFOpen3D->UserClick());
    EXPECT_EQ(f.GridSta3D->RowCount(), 3);
    EXPECT_EQ(Row(1)[0], "45.500");
    // An empty row the user left above filled rows takes the next file, over the rows below.
    f.GridSta3D->SetCell(1, 1, "");
    f.GridSta3D->SetCell(1, 2, "77");
    dialogs.AnswerFiles({a, a});
    ASSERT_TRUE(f.btnTMFOpen3D->UserClick());
    EXPECT_EQ(Row(1)[0], "30.000");
    EXPECT_EQ(Row(2)[0], "30.000");
    // Cancel changes nothing.
    dialogs.CancelFile();
    ASSERT_TRUE(f.btnTMFOpen3D->UserClick());
    EXPECT_EQ(Row(1)[0], "30.000");
}

// A file that fails the design check is listed, told at once; those that cannot be listed (no
// such file, another kind, a damaged one: the first two were dropped without a word when typed)
// are named with their reasons in one message after the reading, and the sound ones after them
// are listed all the same.
TEST_F(Files3D, AFileThatFailsTheCheckIsToldAndListedAndAnUnreadableOneSkipped)
{
    // Stored for section "B", which the table does not give at 30, nor the next interval.
    const std::string wrong = Measured3D("wrong.TMF", 30, "B");
    const std::string garbage = JoinPath(dir, "garbage.TMF");
    std::ofstream(garbage, std::ios::binary) << "not a measured file";
    const std::string missing = JoinPath(dir, "없는파일.tmf"), notes = JoinPath(dir, "notes.txt");
    std::ofstream(notes) << "30\n";
    const std::string good = Measured3D("good.TMF", 60);
    dialogs.AnswerFiles({wrong, missing, garbage, notes, good}).AnswerMessage(IDOK).AnswerMessage(IDOK);
    ASSERT_TRUE(f.btnTMFOpen3D->UserClick());
    ASSERT_EQ(Messages().size(), 2u);
    EXPECT_EQ(Messages()[0].text, wrong + " 단면 선택 오류\n\n데이터를 필히 확인하세요!!\n\nNEZ 데이터를 기준으로 도면에 표시!");
    EXPECT_EQ(Messages()[0].caption, "절대 주의");
    EXPECT_EQ(Messages()[1].text, "선택한 파일 5개 중 3개는 목록에 넣지 않았습니다.\n\n" + missing + "\n파일이 없습니다.\n\n" +
                                      garbage + "\n측정 파일을 읽을 수 없습니다.\n\n" + notes +
                                      "\n열 수 있는 파일이 아닙니다 (*.tmf, *.tun, *.tin).\n\n데이터를 필히 확인하세요!!");
    EXPECT_EQ(Messages()[1].caption, "절대 주의");
    EXPECT_EQ(Row(1), (std::vector<std::string>{"30.000", "쇼크리트", "B", wrong}));
    EXPECT_EQ(Row(2)[3], good);
    EXPECT_EQ(f.GridSta3D->Cell(1, 3), "");
}

TEST_F(Files3D, DataApplyDrawsTheSelectedRowsOnly)
{
    const std::string a = Measured3D("a.TMF", 30), b = Measured3D("b.TMF", 50), c = Measured3D("c.TMF", 70);
    dialogs.AnswerFiles({a, b, c});
    ASSERT_TRUE(f.btnTMFOpen3D->UserClick());
    Frame3D->AddLine(0, 0, 0, 0, 0, 1, 1, 1, Layer3DData);
    ASSERT_TRUE(f.GridSta3D->UserSelectRows(1, 2));
    std::vector<std::pair<bool, bool>> whileDrawing;
    QObject::connect(f.AdvProgress1, &QProgressBar::valueChanged,
                     [&] { whileDrawing.push_back({f.Panel1->isVisible(), Nav().isVisible()}); });
    ASSERT_TRUE(f.btnDrawPT3D->UserClick());
    EXPECT_TRUE(Messages().empty());
    ASSERT_FALSE(whileDrawing.empty());
    for (const auto& [wait, nav] : whileDrawing) {
        EXPECT_TRUE(wait);
        EXPECT_FALSE(nav);
    }
    EXPECT_FALSE(f.Panel1->isVisible());
    EXPECT_FALSE(f.AdvProgress1->isVisible());
    EXPECT_TRUE(Nav().isVisible());
    EXPECT_TRUE(OnLayer(Layer3DData).empty());

    // The ring and label of the last applied file only; the points of both files, each at its station.
    const CadText* label = nullptr;
    for (const CadEntity* e : OnLayer(Layer3DStation))
        if (const auto* t = e->As<CadText>()) label = t;
    ASSERT_NE(label, nullptr);
    EXPECT_EQ(label->text, "50.000");
    auto pointStations = [&] {
        std::multiset<long> at;
        for (const char* layer : {Layer3DOverBreak, Layer3DUnderBreak})
            for (const CadEntity* e : OnLayer(layer))
                if (const auto* p = e->As<CadPoint>()) at.insert(std::lround(p->p.y));
        return at;
    };
    std::multiset<long> at = pointStations();
    EXPECT_EQ(at.count(30), 7u);
    EXPECT_EQ(at.count(50), 7u);
    EXPECT_EQ(at.count(70), 0u);
    // Applying again adds the points once more; with no rows chosen, the current row's file.
    ASSERT_TRUE(f.GridSta3D->UserSelectCell(1, 3));
    ASSERT_TRUE(f.btnDrawPT3D->UserClick());
    at = pointStations();
    EXPECT_EQ(at.count(70), 7u);
    EXPECT_EQ(at.count(30), 7u);
    // A listed file that has gone is passed over.
    std::filesystem::remove(c);
    const std::size_t before = Doc().Entities.size();
    ASSERT_TRUE(f.btnDrawPT3D->UserClick());
    EXPECT_EQ(Doc().Entities.size(), before);
    EXPECT_TRUE(Messages().empty());
}

// A double-section measurement at 50, where "B" (circle 6, its origin 0.5 m right after the
// offsets' step there) begins after "A" (circle 5): the second section's file is listed without a
// word and drawn on its side of the step, its ring that of B about the origin 0.5 m right and its
// break lines from feet on that ring; the first section's file as before. The second one was
// refused (its check took the offsets before the step) and its points' feet drawn 0.5 m off. The
// offsets are 0 outside their table, so a table that begins at 50 steps there the same, and one
// that ends at 50 (the sections the other way round) steps down: the second section's ring stood
// 0.5 m off its points there, as did the first section's where the table begins.
TEST_F(Files3D, ASecondSectionsFileIsCheckedAndDrawnOnItsSideOfTheStep)
{
    const struct {
        const char* what;
        std::vector<TSelSeg> sections;
        std::vector<TOffSeg> offsets;
        const char *name1, *name2;
        double r1, e1, r2, e2; // each file's ring: radius and origin right of the alignment
    } designs[] = {
        {"two rows at 50", {{0, 50, "A", ""}, {50, 100, "B", ""}}, {{0, 0, 0, 0}, {50, 0, 0, 0}, {50, 0.5, 0, 0}, {100, 0.5, 0, 0}},
         "A", "B", 5.0, 0.0, 6.0, 0.5},
        {"table beginning at 50", {{0, 50, "A", ""}, {50, 100, "B", ""}}, {{50, 0.5, 0, 0}, {100, 0.5, 0, 0}},
         "A", "B", 5.0, 0.0, 6.0, 0.5},
        {"table ending at 50", {{0, 50, "B", ""}, {50, 100, "A", ""}}, {{0, 0.5, 0, 0}, {50, 0.5, 0, 0}},
         "B", "A", 6.0, 0.5, 5.0, 0.0},
    };
    for (const auto& d : designs) {
        SCOPED_TRACE(d.what);
        SectionRows(d.sections);
        Offsets(d.offsets);
        ASSERT_TRUE(f.btnClear3D->UserClick());
        const std::string first = Measured3D("X.TMF", 50, "", false, d.r1);
        const std::string second = Measured3D("X_2nd.TMF", 50, "", true, d.r2);
        dialogs.AnswerFiles({first, second});
        ASSERT_TRUE(f.btnTMFOpen3D->UserClick());
        EXPECT_TRUE(Messages().empty());
        EXPECT_EQ(Row(1), (std::vector<std::string>{"50.000", "쇼크리트", d.name1, first}));
        EXPECT_EQ(Row(2), (std::vector<std::string>{"50.000", "쇼크리트", d.name2, second}));

        const struct {
            int row;
            double r, originE;
        } files[] = {{2, d.r2, d.e2}, {1, d.r1, d.e1}};
        for (const auto& file : files) {
            SCOPED_TRACE(file.row);
            for (const char* layer : {Layer3DOverBreak, Layer3DUnderBreak}) Frame3D->DeleteLayerEntities(layer);
            ASSERT_TRUE(f.GridSta3D->UserSelectCell(1, file.row));
            ASSERT_TRUE(f.btnDrawPT3D->UserClick());
            EXPECT_TRUE(Messages().empty());
            const auto onRing = [&](const CadVec3& v) {
                return std::fabs(v.y - 50) < 1e-9 &&
                       std::fabs(std::hypot(v.x - file.originE, v.z - 10) - file.r) < 1e-6;
            };
            int vertices = 0;
            for (const CadEntity* e : OnLayer(Layer3DStation))
                if (const auto* pl = e->As<CadPolyline>())
                    for (const CadVertex& v : pl->vertices) {
                        ++vertices;
                        EXPECT_TRUE(onRing(v.p)) << v.p.x << " " << v.p.z;
                    }
            EXPECT_GT(vertices, 0);
            // Every line from a foot or a crossing of the outline to a point: that end on the ring.
            std::set<std::pair<long, long>> points;
            for (const char* layer : {Layer3DOverBreak, Layer3DUnderBreak})
                for (const CadEntity* e : OnLayer(layer))
                    if (const auto* p = e->As<CadPoint>())
                        points.insert({std::lround(p->p.x * 1e6), std::lround(p->p.z * 1e6)});
            EXPECT_EQ(points.size(), 7u);
            int feet = 0;
            for (const char* layer : {Layer3DOverBreak, Layer3DUnderBreak})
                for (const CadEntity* e : OnLayer(layer))
                    if (const auto* l = e->As<CadLine>())
                        if (!points.count({std::lround(l->a.x * 1e6), std::lround(l->a.z * 1e6)})) {
                            ++feet;
                            EXPECT_TRUE(onRing(l->a)) << l->a.x << " " << l->a.z;
                        }
            EXPECT_GE(feet, 7);
        }
    }
}

// Listing and drawing files on the 3D page leaves the measured-data page's target, outline and
// instrument station as they were: they were the last 3D file's, and the page's save of its own
// points was then refused as points of another target.
TEST_F(Files3D, ListingAndDrawingLeaveTheMeasuredDataPageAsItWas)
{
    const std::string shown = Measured3D("a.TMF", 30), other = Measured3D("b.TMF", 60);
    OpenTMF(f, shown, false, false);
    const TSel2Meas target = CurSel2Meas;
    const TSegList left = SegL, right = SegR;
    FileIPN = 123.0;
    dialogs.AnswerFiles({other});
    ASSERT_TRUE(f.btnTMFOpen3D->UserClick());
    ASSERT_TRUE(f.GridSta3D->UserSelectCell(1, 1));
    ASSERT_TRUE(f.btnDrawPT3D->UserClick());
    EXPECT_TRUE(Messages().empty());
    EXPECT_EQ(CurSel2Meas.Sta, 30.0);
    EXPECT_TRUE(SameTargetDesign(CurSel2Meas, target));
    EXPECT_EQ(SegL.size(), left.size());
    EXPECT_EQ(SegR.size(), right.size());
    EXPECT_EQ(FileIPN, 123.0);

    // The page's save writes its points under their own target.
    const std::string saved = JoinPath(dir, "again.TMF");
    dialogs.AnswerFile(saved).AnswerMessage(IDOK);
    ASSERT_TRUE(f.AdvGlassButton16->UserClick());
    EXPECT_EQ(Messages().back().text, "터널측점을 저장했습니다.");
    TMeasSection back;
    ASSERT_EQ(LoadTMF(saved, wmTunnel, back), 7);
    EXPECT_EQ(back.Target.Sta, 30.0);
}

}  // namespace
