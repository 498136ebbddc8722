// The main window's side of the drawing views: frame mouse messages through
// the message map, the program menu's view commands and saves, and the
// side-bar settings icon, each through the controls and the dialog responder.
#include "Calcs.h"
#include "Fm1.h"
#include "FmDrawOpt.h"
#include "ModelGlobals.h"
#include "Settings.h"
#include "ShellTestSupport.h"
#include "THSegment.h"
#include "TRoad.h"
#include "ViewCommands.h"
#include "ViewFrames.h"
#include "fmFrameBox.h"

#include <QAction>
#include <QApplication>
#include <QImage>
#include <QMenu>

#include <cmath>
#include <filesystem>

namespace {

constexpr double kTolScale = 1e-9;  // relative, pixels per drawing unit

// A shown main window after its first show in the work mode of the fixture.
class ViewWiring : public ::testing::Test {
protected:
    OwnProgramFolder home;
    void Start(int mode)
    {
        ShowWithProject(f, dialogs, mode);
        ActiveViewIndex = -1;
    }
    void TearDown() override
    {
        ActiveViewIndex = -1;
        ResetProgramState();
    }
    // A straight alignment due north from (E 0, N 0), stations 0 to 100, with
    // a grade line from 10 m to 12 m: at station 50 the elevation is 11 m.
    static void StraightAlignment()
    {
        Road = CreateTRoad();
        ASSERT_TRUE(Road->AddLine(0, 0, 0, 100, 0, 100, -1));
        ASSERT_TRUE(Road->AddLineV(0, 10, 100, 12, 2));
    }
    // A frame message as the frames send it: LParam points at the text.
    void Send(unsigned msg, const std::string& text)
    {
        TMessage m{msg, 0, reinterpret_cast<intptr_t>(text.c_str()), 0};
        f.Dispatch(m);
    }
    std::string Panel0() { return f.AdvOfficeStatusBar1->Panels(0).Text(); }
    static double Scale(TframePaintBox* frame) { return frame->sgPaintBox->View().Scale(); }
    static void SetView(TframePaintBox* frame, double scale)
    {
        auto& v = frame->sgPaintBox->View();
        v.SetViewport(std::max(frame->sgPaintBox->width(), 200), std::max(frame->sgPaintBox->height(), 150));
        v.SetView({0.0, 0.0}, scale);
    }
    std::vector<DialogCall> Messages() const
    {
        std::vector<DialogCall> shown;
        for (const DialogCall& c : dialogs.Calls())
            if (c.kind == DialogKind::Message) shown.push_back(c);
        return shown;
    }
    std::vector<DialogCall> FileCalls() const
    {
        std::vector<DialogCall> shown;
        for (const DialogCall& c : dialogs.Calls())
            if (c.kind == DialogKind::File) shown.push_back(c);
        return shown;
    }
    static std::string TempFolder()
    {
        const std::string dir = JoinPath(ProgramFolder(), "out");
        std::filesystem::create_directories(dir);
        return dir;
    }

    TF1 f;
    ScriptedDialogs dialogs;
};

// ---- frame messages ------------------------------------------------------------------

TEST_F(ViewWiring, MouseMessagesWriteTheCursorTextOfEachView)
{
    Start(wmTunnel);
    StraightAlignment();
    const struct {
        const char* text;
        const char* expected;
    } cases[] = {
        {"200.500,450.250,1", "N:450.250 E:200.500"},                    // plan, beside every element
        {"0.500,50.000,1", "N:50.000 E:0.500   Sta:50.000 Elev:11.000"},  // plan, on the alignment
        {"50.000,35.200,2", "N:50.000 E:0.000   Sta:50.000 Elev:35.200"}, // profile: centre line at the station
        {"250.000,35.200,2", ""},                                         // profile past the alignment
        {"1.000,-2.000,3", "X:1.000 Y:-2.000"},                           // section
        {"1.000,-2.000,4", "X:1.000 Y:-2.000"},                           // print sheet
        {"1.000,-2.000,5", ""},                                           // 3D page
    };
    for (unsigned msg : {WM_FRAME_MOUSEMOVE, WM_FRAME_MOUSEDOWN})
        for (const auto& c : cases) {
            SCOPED_TRACE(std::to_string(msg) + " " + c.text);
            f.AdvOfficeStatusBar1->Panels(0).SetText("old");
            Send(msg, c.text);
            EXPECT_EQ(Panel0(), c.expected);
        }
    // A move leaves the active view; a press sets it, in the profile also
    // where the station has no plan point.
    Send(WM_FRAME_MOUSEDOWN, "1.000,1.000,3");
    Send(WM_FRAME_MOUSEMOVE, "1.000,1.000,1");
    EXPECT_EQ(ActiveViewIndex, 3);
    Send(WM_FRAME_MOUSEDOWN, "250.000,35.200,2");
    EXPECT_EQ(ActiveViewIndex, 2);
}

TEST_F(ViewWiring, MessagesBeforeTheFirstShowOrWithoutTextDoNothing)
{
    Start(wmTunnel);
    f.AdvOfficeStatusBar1->Panels(0).SetText("old");
    FormShown = 0;
    Send(WM_FRAME_MOUSEMOVE, "1.000,2.000,3");
    Send(WM_FRAME_MOUSEDOWN, "1.000,2.000,3");
    Send(WM_FRAME_DBLCLICK, "1.000,2.000,3");
    FormShown = 1;
    EXPECT_EQ(Panel0(), "old");
    EXPECT_EQ(ActiveViewIndex, -1);
    // A message without its text reads as nothing at all.
    for (unsigned msg : {WM_FRAME_MOUSEMOVE, WM_FRAME_MOUSEDOWN, WM_FRAME_DBLCLICK, WM_FRAME_MOUSEDRAG}) {
        TMessage m{msg, 0, 0, 0};
        f.Dispatch(m);
    }
    EXPECT_EQ(Panel0(), "");
    EXPECT_TRUE(Messages().empty());
}

TEST_F(ViewWiring, ShaftProfilePressIsActiveAndShowsItsText)
{
    Start(wmShaft);
    ASSERT_EQ(IsShaft, 1);
    Send(WM_FRAME_MOUSEDOWN, "12.500,-30.250,2");  // no alignment at all
    EXPECT_EQ(Panel0(), "X:12.500 Elev:-30.250");
    EXPECT_EQ(ActiveViewIndex, 2);
    // The profile is now the view the zoom items act on.
    SetView(ProfileFrame, 3.0);
    f.N1Click();
    EXPECT_NEAR(Scale(ProfileFrame), 6.0, 6.0 * kTolScale);
}

TEST_F(ViewWiring, PressOnTheCoordinatePageFillsTheFindFields)
{
    Start(wmTunnel);
    StraightAlignment();
    TEdit* fields[] = {f.edT, f.edS, f.edO, f.edN, f.edE, f.edZ};
    // Another page: the fields are not touched.
    for (TEdit* e : fields) e->SetText("x");
    Send(WM_FRAME_MOUSEDOWN, "0.500,50.000,1");
    for (TEdit* e : fields) EXPECT_EQ(e->Text(), "x");

    ASSERT_TRUE(f.Pager1->UserSelectPage(f.pBaseData->PageIndex()));
    ASSERT_TRUE(f.pBaseDataEd->UserSelectPage(f.pCoord->PageIndex()));
    ASSERT_TRUE(f.pCoordEd->UserSelectPage(f.pCoordFind->PageIndex()));
    Send(WM_FRAME_MOUSEDOWN, "0.500,50.000,1");
    EXPECT_EQ(f.edT->Text(), Road->Segs[0]->Name);
    EXPECT_EQ(f.edS->Text(), "50.0000");
    EXPECT_EQ(f.edO->Text(), "0.5000");  // right of a northward line
    EXPECT_EQ(f.edN->Text(), "50.0000");
    EXPECT_EQ(f.edE->Text(), "0.5000");
    EXPECT_EQ(f.edZ->Text(), "11.0000");
    // Beside every element only N and E are filled.
    Send(WM_FRAME_MOUSEDOWN, "200.500,450.250,1");
    EXPECT_EQ(f.edT->Text(), "");
    EXPECT_EQ(f.edS->Text(), "");
    EXPECT_EQ(f.edN->Text(), "450.2500");
    EXPECT_EQ(f.edE->Text(), "200.5000");
}

TEST_F(ViewWiring, DoubleClickMakesTheViewActiveAndFitsIt)
{
    Start(wmTunnel);
    PlanFrame->AddLine(clBlack, 1, 0, 0, 0, 100, 50, 0, "0");
    SetView(PlanFrame, 40.0);
    Send(WM_FRAME_DBLCLICK, "1.000,1.000,1");
    EXPECT_EQ(ActiveViewIndex, 1);
    const double fitted = Scale(PlanFrame);
    EXPECT_LT(fitted, 40.0);
    // The extents item fits the same way.
    SetView(PlanFrame, 40.0);
    f.N4Click();
    EXPECT_NEAR(Scale(PlanFrame), fitted, fitted * kTolScale);
}

// ---- program menu --------------------------------------------------------------------

TEST_F(ViewWiring, ZoomItemsActOnTheActiveViewOnly)
{
    Start(wmTunnel);
    SetView(PlanFrame, 2.0);
    SetView(SectionFrame, 5.0);
    // Before any press there is no active view.
    f.N1Click();
    EXPECT_NEAR(Scale(PlanFrame), 2.0, 2.0 * kTolScale);
    EXPECT_NEAR(Scale(SectionFrame), 5.0, 5.0 * kTolScale);

    Send(WM_FRAME_MOUSEDOWN, "0.000,0.000,3");
    f.N1->trigger();  // the menu item itself
    EXPECT_NEAR(Scale(SectionFrame), 10.0, 10.0 * kTolScale);
    f.N2Click();
    f.N2Click();
    EXPECT_NEAR(Scale(SectionFrame), 2.5, 2.5 * kTolScale);
    f.N3Click();  // the view before the last zoom
    EXPECT_NEAR(Scale(SectionFrame), 5.0, 5.0 * kTolScale);
    EXPECT_NEAR(Scale(PlanFrame), 2.0, 2.0 * kTolScale);

    // Without the frames the items do nothing.
    FramesCreated = 0;
    f.N1Click();
    FramesCreated = 1;
    EXPECT_NEAR(Scale(SectionFrame), 5.0, 5.0 * kTolScale);
    EXPECT_TRUE(Messages().empty());
}

TEST_F(ViewWiring, TogglesReadTheirKeysForTheActiveView)
{
    Start(wmTunnel);
    ASSERT_TRUE(WriteSetting(f.SettingsPath, Setting::INC_rod, "25"));
    Send(WM_FRAME_MOUSEDOWN, "0.000,0.000,1");
    const bool grid = PlanFrame->GetShowGrid(), bar = PlanFrame->GetShowScaleBar();
    const bool arrow = PlanFrame->GetShowNorthArrow();
    f.N14Click();
    EXPECT_EQ(PlanFrame->GetShowGrid(), !grid);
    EXPECT_EQ(PlanFrame->GridStepX, 25.0);
    EXPECT_EQ(PlanFrame->GridStepY, 25.0);
    f.N14Click();
    EXPECT_EQ(PlanFrame->GetShowGrid(), grid);
    EXPECT_EQ(PlanFrame->GridStepX, 25.0);
    f.N13Click();  // SZ_rod missing: 50
    EXPECT_EQ(PlanFrame->GetShowScaleBar(), !bar);
    EXPECT_EQ(PlanFrame->GetScaleBarLength(), 50.0);
    f.N12Click();
    EXPECT_EQ(PlanFrame->GetShowNorthArrow(), !arrow);

    // The 3D page is active for zooms, not for toggles.
    Send(WM_FRAME_MOUSEDOWN, "0.000,0.000,5");
    const bool grid3d = Frame3D->GetShowGrid();
    f.N14Click();
    EXPECT_EQ(Frame3D->GetShowGrid(), grid3d);
    EXPECT_EQ(PlanFrame->GetShowGrid(), grid);
    EXPECT_TRUE(Messages().empty());
}

TEST_F(ViewWiring, ResetItemsEmptyTheirOwnViewWhateverIsActive)
{
    Start(wmTunnel);
    const auto entities = [](TframePaintBox* frame) { return frame->GetCADImage()->Entities.size(); };
    const std::size_t emptySection = entities(SectionFrame), emptyPlan = entities(PlanFrame);
    SectionFrame->AddLine(clBlack, 1, 0, 0, 0, 1, 1, 0, "0");
    PlanFrame->AddLine(clBlack, 1, 0, 0, 0, 1, 1, 0, "0");
    Send(WM_FRAME_MOUSEDOWN, "0.000,0.000,1");  // the plan is active
    f.N8->trigger();
    EXPECT_EQ(entities(SectionFrame), emptySection);
    EXPECT_EQ(entities(PlanFrame), emptyPlan + 1);
    f.N6Click();
    EXPECT_EQ(entities(PlanFrame), emptyPlan);
}

TEST_F(ViewWiring, MenuHoldsTheViewItemsWithTheirCaptionsAndKinds)
{
    Start(wmTunnel);
    const struct {
        QAction* item;
        const char* caption;
    } items[] = {{f.N1, "확대 (&I)"},       {f.N2, "축소 (&O)"},       {f.N3, "이전 (&P)"},
                 {f.N4, "전체 (&E)"},       {f.N6, "평면 초기화 (&A)"}, {f.N7, "종단 초기화 (&B)"},
                 {f.N8, "단면 초기화 (&C)"}, {f.N31, "3차원 도면 초기화 (&D)"},
                 {f.N12, "방위 표시"},      {f.N13, "축척 표시"},      {f.N14, "그리드 표시"}};
    for (const auto& i : items) EXPECT_EQ(i.item->text().toStdString(), i.caption);
    // The items in their order, separators as "-": the scan conversion stands near the end, above 정보.
    std::vector<std::string> order;
    for (QAction* a : f.AdvPopupMenu1->actions())
        order.push_back(a->isSeparator() ? "-" : a->menu() ? a->menu()->objectName().toStdString()
                                                             : a->objectName().toStdString());
    EXPECT_EQ(order, (std::vector<std::string>{"N1", "N2", "N3", "N4", "-", "N25", "A1", "X1", "-", "N6", "N7",
                                               "N8", "N31", "-", "DXF1", "JPG1", "-", "N12", "N13", "N14", "-",
                                               "PTSPN2", "-", "N11"}));
    const struct {
        QAction *dxf, *jpg;
        const char* caption;
        int kind;
    } saves[] = {{f.N16, f.N19, "평면", 1}, {f.N17, f.N20, "종단", 2}, {f.N18, f.N21, "단면", 3},
                 {f.N23, f.N22, "인쇄", 4}, {f.N3D1, f.N3D2, "3D", 5}};
    for (const auto& s : saves) {
        SCOPED_TRACE(s.caption);
        EXPECT_EQ(s.dxf->text().toStdString(), s.caption);
        EXPECT_EQ(s.jpg->text().toStdString(), s.caption);
        EXPECT_EQ(s.dxf->data().toInt(), s.kind);
        EXPECT_EQ(s.jpg->data().toInt(), s.kind);
    }
    // The tools: calculators modeless with their mode, the about box modal.
    f.N25->trigger();
    f.A1->trigger();
    f.X1->trigger();
    std::vector<int> modes;
    int angles = 0;
    for (QWidget* w : f.findChildren<QWidget*>(Qt::FindDirectChildrenOnly)) {
        if (auto* p = dynamic_cast<TFParam*>(w)) {
            EXPECT_TRUE(p->isVisible());
            modes.push_back(p->Mode);
        }
        if (auto* a = dynamic_cast<TfCalcAng*>(w)) angles += a->isVisible();
    }
    EXPECT_EQ(modes, (std::vector<int>{0, 1}));
    EXPECT_EQ(angles, 1);
    bool about = false;
    dialogs.AnswerModal(mrOk, [&](TForm& form) { about = dynamic_cast<TFAbout*>(&form) != nullptr; });
    f.N11->trigger();
    EXPECT_TRUE(about);

    // The menu picture of the caption bar opens it below the bar's left edge.
    ASSERT_TRUE(f.AdvOfficeImage2->UserClick());
    QApplication::processEvents();
    EXPECT_TRUE(f.AdvPopupMenu1->isVisible());
    f.AdvPopupMenu1->hide();
}

// ---- saves of a view -----------------------------------------------------------------

TEST_F(ViewWiring, DxfAndJpgSavesWriteTheChosenViewAndReportIt)
{
    Start(wmTunnel);
    const std::string dir = TempFolder();
    PlanFrame->AddLine(clBlack, 1, 0, 0, 0, 100, 50, 0, "0");
    PlanFrame->ZoomExtents();

    // Typed as plan.txt: written as plan.DXF.
    dialogs.AnswerFile(JoinPath(dir, "plan.txt")).AnswerMessage(IDOK);
    f.N16->trigger();
    EXPECT_TRUE(FileExists(JoinPath(dir, "plan.DXF")));
    ASSERT_EQ(FileCalls().size(), 1u);
    const FileDialogRequest asked = FileCalls()[0].file;
    EXPECT_TRUE(asked.save);
    EXPECT_EQ(asked.defaultExt, "dxf");
    EXPECT_EQ(asked.filter, "DXF 파일(*.dxf)|*.dxf|모든 파일(*.*)|*.*");
    EXPECT_EQ(asked.initialDir, ProgramFolder());  // no project folder
    ASSERT_EQ(Messages().size(), 1u);
    EXPECT_EQ(Messages()[0].text, "DXF 를 저장했습니다.");
    EXPECT_EQ(Messages()[0].caption, "확인");

    // The JPG of the plan: a picture of the frame's size, in the project folder.
    f.ProjectFolder = dir;
    dialogs.AnswerFile(JoinPath(dir, "plan")).AnswerMessage(IDOK);
    f.N19Click(f.N19);
    const QImage jpg(QString::fromStdString(JoinPath(dir, "plan.JPG")));
    ASSERT_FALSE(jpg.isNull());
    EXPECT_EQ(jpg.size(), PlanFrame->size());
    EXPECT_EQ(FileCalls().back().file.initialDir, dir);
    EXPECT_EQ(FileCalls().back().file.filter, "JPG 파일(*.jpg)|*.jpg|모든 파일(*.*)|*.*");
    EXPECT_EQ(Messages().back().text, "JPG 그림을 저장했습니다.");

    // Cancel: nothing written, nothing said.
    const std::size_t said = Messages().size();
    dialogs.CancelFile();
    f.N16Click(f.N17);
    EXPECT_EQ(Messages().size(), said);
    EXPECT_EQ(dialogs.Pending(), 0u);
}

TEST_F(ViewWiring, SaveThatWritesNothingIsNotReportedAsSaved)
{
    Start(wmTunnel);
    // A name under a "folder" that is a file: no DXF or JPG can be written there.
    const std::string blocked = JoinPath(UnwritablePath(), "x");
    const struct {
        QAction* item;
        const char* failed;
    } cases[] = {{f.N16, "DXF 저장 실패"}, {f.N21, "JPG 저장 실패"}, {f.N3D1, "DXF 저장 실패"}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.item->objectName().toStdString());
        dialogs.AnswerFile(blocked).AnswerMessage(IDOK);
        c.item->trigger();
        EXPECT_EQ(Messages().back().text, c.failed);
        EXPECT_EQ(Messages().back().caption, "주의");
    }
    // Through the operation itself: false when nothing was written.
    dialogs.AnswerFile(blocked).AnswerMessage(IDOK);
    EXPECT_FALSE(f.SaveActiveViewDxf(2));
    // No frames: no dialog at all.
    FramesCreated = 0;
    EXPECT_FALSE(f.SaveActiveViewDxf(1));
    EXPECT_FALSE(f.SaveActiveViewJpg(1));
    FramesCreated = 1;
    EXPECT_EQ(dialogs.Pending(), 0u);
}

TEST_F(ViewWiring, SectionDxfCarriesNoMeasuredLayersAfterwards)
{
    Start(wmTunnel);
    const std::string dir = TempFolder();
    SectionFrame->AddLine(clBlack, 1, -5, 0, 0, 5, 0, 0, "0");
    // One over-break and one under-break point in the measured-point grid:
    // break (1), section x (3), ground level (4), section y (25).
    f.DataGrid->SetRowCount(3);
    const struct {
        const char *brk, *x, *y;
    } rows[] = {{"0.2000", "1.0", "2.0"}, {"-0.1000", "-1.0", "2.5"}};
    for (int r = 1; r <= 2; ++r) {
        f.DataGrid->SetCell(1, r, rows[r - 1].brk);
        f.DataGrid->SetCell(3, r, rows[r - 1].x);
        f.DataGrid->SetCell(4, r, "5.0");
        f.DataGrid->SetCell(25, r, rows[r - 1].y);
        for (int c : {20, 21, 22}) f.DataGrid->SetCell(c, r, "0");
    }
    const std::size_t before = SectionFrame->GetCADImage()->Entities.size();
    dialogs.AnswerFile(JoinPath(dir, "sect.dxf")).AnswerMessage(IDOK);
    EXPECT_TRUE(f.SaveActiveViewDxf(3));
    ASSERT_TRUE(FileExists(JoinPath(dir, "sect.DXF")));
    // The file has the measured points on their layers; the view has them no more.
    const std::string dxf = ReadBytes(JoinPath(dir, "sect.DXF"));
    EXPECT_NE(dxf.find("\nDG_Y\n"), std::string::npos);
    EXPECT_NE(dxf.find("\nDG_M\n"), std::string::npos);
    EXPECT_EQ(SectionFrame->GetCADImage()->Entities.size(), before);
    EXPECT_EQ(SectionFrame->GetCADImage()->FindLayer("DG_Y"), nullptr);
    EXPECT_EQ(SectionFrame->GetCADImage()->FindLayer("DG_M"), nullptr);
    EXPECT_EQ(Messages().back().text, "DXF 를 저장했습니다.");
}

// ---- settings icon -------------------------------------------------------------------

TEST_F(ViewWiring, SettingsIconAppliesTheDialogsColoursToThePanels)
{
    Start(wmTunnel);
    const TColor te = f.btnTE->Color();
    // Cancelled: the panels keep their colours.
    bool settingsDialog = false;
    dialogs.AnswerModal(mrCancel, [&](TForm& form) { settingsDialog = dynamic_cast<TFOpt*>(&form) != nullptr; });
    ASSERT_TRUE(f.AdvOfficeImage1->UserClick());
    EXPECT_TRUE(settingsDialog);
    EXPECT_EQ(f.btnTE->Color(), te);

    // "기본 색", row-number labels, applied.
    dialogs.AnswerModal(mrNone, [path = f.SettingsPath](TForm& form) {
        auto& dlg = dynamic_cast<TFOpt&>(form);
        EXPECT_EQ(dlg.SettingsPath, path);
        dlg.AdvGlowButton1Click();
        dlg.btnTE->SetColor(RGBColor(1, 2, 3));
        ASSERT_TRUE(dlg.rb1->UserClick());
        dlg.btnApplyClick();
    });
    ASSERT_TRUE(f.AdvOfficeImage1->UserClick());
    EXPECT_EQ(f.btnYeogul->Color(), 16711680);
    EXPECT_EQ(f.btnMigul->Color(), 255);
    EXPECT_EQ(f.btnTE->Color(), RGBColor(1, 2, 3));
    EXPECT_EQ(f.btnTS->Color(), 16711680);
    EXPECT_EQ(f.btnTL->Color(), 255);
    EXPECT_EQ(f.btnYeogul->Tag(), 1);
    EXPECT_EQ(ReadSetting(f.SettingsPath, Setting::YG_NO), "1");
    EXPECT_TRUE(SectionFrame->sgPaintBox->isVisibleTo(SectionFrame));
}

}  // namespace

// ---- centre cross of the section view -------------------------------------------------

namespace {

int OnLayer(const std::string& layer)
{
    int n = 0;
    for (const CadEntity& e : SectionFrame->GetCADImage()->Entities) n += e.layer == layer;
    return n;
}

} // namespace

TEST_F(ViewWiring, CentreCrossReadsTheShaftAngleAndLabelOptionWhenDrawn)
{
    Start(wmShaft);
    f.ed_cpt_a->SetText("0");
    f.btnYeogul->SetTag(0);
    const TViewContext ctx = f.ViewContext();
    ASSERT_TRUE(ctx.DrawSectionCentreCross);
    // Changed after the context was made: the cross sees the new values.
    f.ed_cpt_a->SetText("45.3");
    f.btnYeogul->SetTag(1);
    ctx.DrawSectionCentreCross(-5, -1, 5, 6, 0, 0);
    EXPECT_EQ(OnLayer("_CL"), 7);  // a shaft's cross has no "90°"
    ASSERT_EQ(OnLayer("ORTHO_DIR"), 2);
    const CadEntity* first = nullptr;
    for (const CadEntity& e : SectionFrame->GetCADImage()->Entities) {
        if (e.layer == "_CL" && !first) first = &e;
        if (const CadText* t = e.As<CadText>(); t && e.layer == "ORTHO_DIR") {
            EXPECT_EQ(t->text, "45°30'00\"");
        }
    }
    // Row-number labels: the axes reach 2 x 10 pixels past the 10 % margin.
    const CadLine* axis = first ? first->As<CadLine>() : nullptr;
    ASSERT_NE(axis, nullptr);
    EXPECT_NEAR(axis->b.x, 5 + 1 + 2 * SectionFrame->PixelsToLength(10), 1e-9);

    f.ed_cpt_a->SetText("0");
    ctx.DrawSectionCentreCross(-5, -1, 5, 6, 0, 0);
    EXPECT_EQ(OnLayer("ORTHO_DIR"), 0);
    EXPECT_EQ(OnLayer("_CL"), 7);
}

TEST_F(ViewWiring, CentreCrossOfATunnelHasItsSideTextsAndNoDirection)
{
    Start(wmTunnel);
    f.ed_cpt_a->SetText("45.3");
    f.ViewContext().DrawSectionCentreCross(-5, -1, 5, 6, 0, 0);
    EXPECT_EQ(OnLayer("_CL"), 9);
    EXPECT_EQ(OnLayer("ORTHO_DIR"), 0);
}
