// The six drawing frames of the main window: created on their panels at
// start, freed at shut-down, moved between the pages' panels with their view
// kept, the layer check boxes, and the view flags kept in the settings file.
#include "FVer.h"
#include "Fm1.h"
#include "ModelGlobals.h"
#include "ScriptedDialogs.h"
#include "Settings.h"
#include "ShellTestSupport.h"
#include "TRoad.h"
#include "fmFrameBox.h"

#include <QApplication>
#include <QCloseEvent>
#include <QMouseEvent>
#include <QPointer>
#include <gtest/gtest.h>

#include <cmath>
#include <map>
#include <tuple>

namespace {

// The main window that keeps the frame messages it is sent.
class RecordingF1 : public TF1 {
public:
    // Message number and text of each message, in order of arrival. The text is copied into a
    // string at once, so it does not depend on how long the sender keeps the buffer behind LParam.
    std::vector<std::pair<unsigned, std::string>> got;
    // Neither override calls the base class, so the main window's own reaction to the message is
    // left out and the test sees the bare message.
    void WMFrameMouseDown(TMessage& m) override { got.emplace_back(m.Msg, reinterpret_cast<const char*>(m.LParam)); }
    void WMFrameDblClick(TMessage& m) override { got.emplace_back(m.Msg, reinterpret_cast<const char*>(m.LParam)); }
};

// The [DISPLAY] section of a settings file as it stands in the file.
std::string DisplaySection(const std::string& file)
{
    const std::string bytes = ReadBytes(file);
    const std::size_t from = bytes.find("[DISPLAY]");
    if (from == std::string::npos) return {};
    // The next section is recognised by a bracket at the start of a line. The cut keeps the
    // newline before it: in "[DISPLAY]\\nA=1\\n[X]" the newline is at 13 and 14 characters are
    // returned. The last section runs to the end of the file.
    const std::size_t to = bytes.find("\n[", from);
    return bytes.substr(from, to == std::string::npos ? std::string::npos : to + 1 - from);
}

// A main window after its first show, on screen (offscreen), with a project
// so that the page guards let the user change pages.
class Docking : public ::testing::Test {
protected:
    // Declared before the window, so it is set up first and, as members are destroyed in reverse
    // order, still stands while the window is taken down.
    OwnProgramFolder home;
    void SetUp() override
    {
        // Uses up one scripted answer for the start dialog. That is the single call the tests
        // below count when they expect no further dialog.
        ShowWithProject(f, dialogs, 0);
    }
    // Runs while the window member still exists; the fixture's members are destroyed after it.
    void TearDown() override { ResetProgramState(); }
    // The view of a frame: the drawing point in its middle and pixels per unit.
    static void SetView(TframePaintBox* frame, double cx, double cy, double scale)
    {
        // Held by reference, so the calls change the paint box's own transform and not a copy. The
        // viewport is set to the widget's present size along with the centre and scale.
        auto& v = frame->sgPaintBox->View();
        v.SetViewport(frame->sgPaintBox->width(), frame->sgPaintBox->height());
        v.SetView({cx, cy}, scale);
    }
    static double Scale(TframePaintBox* frame) { return frame->sgPaintBox->View().Scale(); }
    static CadViewPoint Centre(TframePaintBox* frame) { return frame->sgPaintBox->View().Centre(); }
    // A double click of the left button at a point of the widget.
    static void DoubleClick(QWidget* w, QPoint at)
    {
        QMouseEvent e(QEvent::MouseButtonDblClick, QPointF(at), w->mapToGlobal(QPointF(at)), Qt::LeftButton,
                      Qt::LeftButton, Qt::NoModifier);
        // Hands the event straight to the given widget, without looking up what lies under the
        // point, and returns when it has been handled, so the result can be checked on the next
        // line.
        QApplication::sendEvent(w, &e);
    }
    TF1 f;
    ScriptedDialogs dialogs;
};

// ---- creation and release ----------------------------------------------------------

TEST(Frames, StartUpCreatesTheSixOnTheirPanelsWithTheirTags)
{
    OwnProgramFolder home;
    FreshSettingsFile();
    RecordingF1 f;
    // The frames exist as soon as the window is constructed, before its first show. The table
    // below copies their pointers and so must come after the window.
    ASSERT_EQ(FramesCreated, 1);
    const struct {
        TframePaintBox* frame;
        TPanel* panel;
        int tag;
    } table[] = {
        {PlanFrame, f.pnlRoad1, 1}, {ProfileFrame, f.pnlRoad11, 2}, {SectionFrame, f.pnlD1, 3},
        {ExportFrame, f.pnlR33, 33}, {PrintFrame, f.pnlP1, 4},      {Frame3D, f.pnl3D, 5},
    };
    ScriptedDialogs dialogs;
    ChooseMode(dialogs, 0);
    f.FormShow();
    f.show();
    // Lets the pending show and layout events run, since the geometry checked below is settled by
    // them.
    QApplication::processEvents();
    for (const auto& row : table) {
        SCOPED_TRACE(row.tag);
        ASSERT_NE(row.frame, nullptr);
        EXPECT_EQ(row.frame->Tag(), row.tag);
        EXPECT_EQ(row.frame->parentWidget(), row.panel);
        EXPECT_EQ(row.frame->OwnerWindow, &f);
        EXPECT_NE(row.frame->GetCADImage(), nullptr);  // the template is loaded
    }
    // Each fills its panel's client area, the 3D frame too.
    for (const auto& row : table)
        if (row.panel->isVisible()) {
            // Panels on pages that are not showing are left out here; the 3D panel gets its own
            // check once its page has been opened.
            EXPECT_EQ(row.frame->geometry(), row.panel->contentsRect()) << row.tag;
        }
    // The inner pager and the outer one are both set, so that the 3D page is in front when the
    // events are processed.
    f.pReport->SetActivePage(f.p3D);
    f.Pager1->SetActivePage(f.pPrint);
    QApplication::processEvents();
    EXPECT_EQ(Frame3D->geometry(), f.pnl3D->contentsRect());
    EXPECT_GT(Frame3D->width(), 300);
    // The frames' mouse messages reach the main window's message map.
    FormShown = 1;
    CadMouseEvent down;
    // The message carries x and y rounded to three decimals and then the tag of the frame:
    // 1234.5678 becomes 1234.568, and the 1 or 3 at the end tells plan from section.
    down.x = 1234.5678;
    down.y = -20.0004;
    down.button = Qt::LeftButton;
    PlanFrame->sgPaintBoxMouseDown(down);
    PlanFrame->sgPaintBoxDblClick(down);
    // The event is used again with its y unchanged, which is why the third message still ends its
    // coordinates with -20.000.
    down.x = 1.0;
    SectionFrame->sgPaintBoxMouseDown(down);
    EXPECT_EQ(f.got, (std::vector<std::pair<unsigned, std::string>>{
                         {2129, "1234.568,-20.000,1"}, {2130, "1234.568,-20.000,1"}, {2129, "1.000,-20.000,3"}}));
}

TEST(Frames, ShutDownFreesAllSixAndNothingIsSentAfterwards)
{
    OwnProgramFolder home;
    FreshSettingsFile();
    RecordingF1 f;
    ScriptedDialogs dialogs;
    ChooseMode(dialogs, 0);
    f.FormShow();
    // A QPointer turns null when its object is destroyed. This proves the frames were really
    // deleted, while the loop over the globals further down shows that those were cleared too.
    std::vector<QPointer<TframePaintBox>> frames{PlanFrame, ProfileFrame, SectionFrame, ExportFrame, PrintFrame, Frame3D};
    dialogs.AnswerMessage(IDYES);
    EXPECT_TRUE(TryClose(f));
    for (const auto& p : frames) EXPECT_TRUE(p.isNull());
    for (TframePaintBox* p : {PlanFrame, ProfileFrame, SectionFrame, ExportFrame, PrintFrame, Frame3D})
        EXPECT_EQ(p, nullptr);
    EXPECT_EQ(FramesCreated, 0);
    // The pages find no frame to move and do nothing.
    f.pSurveyShow(f.pSurvey);
    f.cbE2Click(f.cbE2);
    // The start dialog and the question at closing; the two handlers asked nothing more.
    EXPECT_EQ(dialogs.Calls().size(), 2u);
}

TEST(Frames, NoAnswerKeepsTheFrames)
{
    OwnProgramFolder home;
    FreshSettingsFile();
    TF1 f;
    ScriptedDialogs dialogs;
    ChooseMode(dialogs, 0);
    f.FormShow();
    dialogs.AnswerMessage(IDNO);
    // The answer No makes the window ignore the close event, so the shut-down must not have freed
    // anything by then.
    EXPECT_FALSE(TryClose(f));
    EXPECT_NE(PlanFrame, nullptr);
    EXPECT_EQ(PlanFrame->OwnerWindow, &f);
}

TEST(Frames, AWindowDestroyedWithoutItsShutDownTakesItsFramesAlong)
{
    OwnProgramFolder home;
    // Lives outside the block, so it can still be asked after the window has gone. No close event
    // is sent here: the destructor alone has to free the frames and clear the globals.
    QPointer<TframePaintBox> plan;
    {
        TF1 f;
        plan = PlanFrame;
        ASSERT_FALSE(plan.isNull());
    }
    EXPECT_TRUE(plan.isNull());
    EXPECT_EQ(PlanFrame, nullptr);
    EXPECT_EQ(Frame3D, nullptr);
    EXPECT_EQ(FramesCreated, 0);
}

TEST(Frames, ExitFromTheStartDialogFreesThemAndWritesNothing)
{
    OwnProgramFolder home;
    const std::string file = FreshSettingsFile();
    // Deliberately a short section: the exit test below shows that a normal close writes more
    // keys, so a rewrite of the file would change its bytes.
    const std::string stored = "[DISPLAY]\nNorthView_rod=0\nGridView_sec=1\nSZ_sec=2.5\n";
    WriteBytes(file, stored);
    TF1 f;
    ScriptedDialogs dialogs;
    // Button 3 is the exit button of the start dialog.
    ChooseMode(dialogs, 3);
    f.FormShow();
    EXPECT_EQ(PlanFrame, nullptr);
    EXPECT_EQ(FramesCreated, 0);
    EXPECT_EQ(ReadBytes(file), stored);
    // Leaving from the start dialog asks no closing question.
    EXPECT_EQ(dialogs.Calls().size(), 1u);
}

// ---- view flags ------------------------------------------------------------------------

TEST(ViewFlags, WithoutSettingsOnlyThePlanShowsNorthArrowScaleBarAndGrid)
{
    OwnProgramFolder home;
    FreshSettingsFile();
    TF1 f;
    ScriptedDialogs dialogs;
    ChooseMode(dialogs, 0);
    f.FormShow();
    const struct {
        TframePaintBox* frame;
        bool on;
    } table[] = {{PlanFrame, true}, {ProfileFrame, false}, {SectionFrame, false}};
    for (const auto& row : table) {
        SCOPED_TRACE(row.frame->Tag());
        EXPECT_EQ(row.frame->GetShowNorthArrow(), row.on);
        // isVisibleTo tells whether the arrow would show if its frame did. The window is never put
        // on screen in this test, so isVisible would be false for each of the three.
        EXPECT_EQ(row.frame->ImgN->isVisibleTo(row.frame), row.on);
        EXPECT_EQ(row.frame->GetShowScaleBar(), row.on);
        EXPECT_EQ(row.frame->GetShowGrid(), row.on);
        EXPECT_EQ(row.frame->GetScaleBarLength(), 0.0);
        EXPECT_EQ(row.frame->GridStepX, 0.0);
        EXPECT_EQ(row.frame->GridStepY, 0.0);
    }
}

TEST(ViewFlags, EachViewReadsItsOwnKeys)
{
    OwnProgramFolder home;
    const std::string file = FreshSettingsFile();
    // The file is in place before the window is constructed, so it does not matter at which point
    // of the start the keys are read.
    WriteBytes(file,
               "[DISPLAY]\nNorthView_rod=0\nScaleBarView_rod=1\nGridView_rod=0\nSZ_rod=50\nINC_rod=100\n"
               "NorthView_ele=1\nScaleBarView_ele=0\nGridView_ele=2\nSZ_ele=20.5\nINC_ele=10\n"
               "NorthView_sec=0\nScaleBarView_sec=1\nGridView_sec=1\nSZ_sec=2.5\nINC_sec=0.5\n");
    TF1 f;
    ScriptedDialogs dialogs;
    ChooseMode(dialogs, 0);
    f.FormShow();
    // Each view has its own mix of flags and numbers, so a key read for the wrong view shows up. A
    // grid flag of 2 counts as on, and the one INC value serves both grid directions. The numbers
    // have exact binary forms, hence the comparison without a tolerance.
    const struct {
        TframePaintBox* frame;
        bool north, bar, grid;
        double length, step;
    } table[] = {
        {PlanFrame, false, true, false, 50.0, 100.0},
        {ProfileFrame, true, false, true, 20.5, 10.0},
        {SectionFrame, false, true, true, 2.5, 0.5},
    };
    for (const auto& row : table) {
        SCOPED_TRACE(row.frame->Tag());
        EXPECT_EQ(row.frame->GetShowNorthArrow(), row.north);
        EXPECT_EQ(row.frame->GetShowScaleBar(), row.bar);
        EXPECT_EQ(row.frame->GetShowGrid(), row.grid);
        EXPECT_EQ(row.frame->GetScaleBarLength(), row.length);
        EXPECT_EQ(row.frame->GridStepX, row.step);
        EXPECT_EQ(row.frame->GridStepY, row.step);
    }
}

TEST(ViewFlags, WrittenAtExitAndReadBackAtTheNextStart)
{
    OwnProgramFolder home;
    const std::string file = FreshSettingsFile();
    // Kept outside the blocks, because the second run's file is compared with it after both
    // windows are gone.
    std::string first;
    {
        TF1 f;
        ScriptedDialogs dialogs;
        ChooseMode(dialogs, 0);
        f.FormShow();
        // The four calls each turn a flag away from its default, so the values found later cannot
        // come from a start without settings.
        PlanFrame->SetShowGrid(false);
        ProfileFrame->SetShowScaleBar(true);
        SectionFrame->SetShowNorthArrow(true);
        SectionFrame->SetShowGrid(true);
        dialogs.AnswerMessage(IDYES);
        ASSERT_TRUE(TryClose(f));
        // Read after the close, as the shut-down is what writes the section.
        first = DisplaySection(file);
    }
    EXPECT_EQ(first,
              "[DISPLAY]\nNorthView_rod=1\nScaleBarView_rod=1\nGridView_rod=0\n"
              "NorthView_ele=0\nScaleBarView_ele=1\nGridView_ele=0\n"
              "NorthView_sec=1\nScaleBarView_sec=0\nGridView_sec=1\nGridSelDI=0\nPRTINT_TBM=0\n");
    {
        TF1 f;
        ScriptedDialogs dialogs;
        // The start dialog is answered directly and not through ShowWithProject, which would
        // remove the settings file this second start has to read.
        ChooseMode(dialogs, 0);
        f.FormShow();
        EXPECT_FALSE(PlanFrame->GetShowGrid());
        EXPECT_TRUE(PlanFrame->GetShowNorthArrow());
        EXPECT_TRUE(ProfileFrame->GetShowScaleBar());
        EXPECT_TRUE(SectionFrame->GetShowNorthArrow());
        EXPECT_TRUE(SectionFrame->GetShowGrid());
        EXPECT_FALSE(SectionFrame->GetShowScaleBar());
        dialogs.AnswerMessage(IDYES);
        ASSERT_TRUE(TryClose(f));
    }
    // Loading and saving without a change gives the same text again, so the flags do not drift
    // from one run to the next.
    EXPECT_EQ(DisplaySection(file), first);
}

// ---- docking ---------------------------------------------------------------------------

TEST_F(Docking, EveryPageMovesItsFramesIntoItsPanels)
{
    ASSERT_TRUE(f.Pager1->UserSelectPage(0));
    // The rows are visited in this order, so the plan and profile have left their first panels
    // before the alignment page has to bring them back. The section frame stays in pnlD1
    // throughout.
    const struct {
        TPage* page;
        TPanel* plan;
        TPanel* profile;
        TPanel* section;
    } table[] = {
        {f.pVAlign, f.pnlRoad2, f.pnlRoad22, f.pnlD1},  {f.pCoord, f.pnlRoad3, f.pnlRoad33, f.pnlD1},
        {f.pSectSta, f.pnlD2, f.pnlRoad4, f.pnlD1},     {f.pHAlign, f.pnlRoad1, f.pnlRoad11, f.pnlD1},
        {f.pSection, f.pnlRoad1, f.pnlRoad11, f.pnlD1}, {f.pProject, f.pnlRoad1, f.pnlRoad11, f.pnlD1},
    };
    for (const auto& row : table) {
        SCOPED_TRACE(row.page->Name());
        // Goes through the page guard as a user's click does, and returns false if the page was
        // refused.
        ASSERT_TRUE(f.pBaseDataEd->UserSelectPage(row.page->PageIndex()));
        EXPECT_EQ(PlanFrame->parentWidget(), row.plan);
        EXPECT_EQ(ProfileFrame->parentWidget(), row.profile);
        EXPECT_EQ(SectionFrame->parentWidget(), row.section);
        // The frame fills its new panel.
        if (row.plan->isVisible()) {
            // Compared only for a panel on screen.
            EXPECT_EQ(PlanFrame->geometry(), row.plan->contentsRect());
        }
    }
    // The survey page takes all three; the base-data page takes them back for its inner page.
    ASSERT_TRUE(f.pBaseDataEd->UserSelectPage(f.pSectSta->PageIndex()));
    ASSERT_TRUE(f.Pager1->UserSelectPage(1));
    EXPECT_EQ(PlanFrame->parentWidget(), f.pnlR1);
    EXPECT_EQ(ProfileFrame->parentWidget(), f.pnlR2);
    EXPECT_EQ(SectionFrame->parentWidget(), f.pnlR3);
    ASSERT_TRUE(f.Pager1->UserSelectPage(0));
    EXPECT_EQ(PlanFrame->parentWidget(), f.pnlD2);
    EXPECT_EQ(ProfileFrame->parentWidget(), f.pnlRoad4);
    EXPECT_EQ(SectionFrame->parentWidget(), f.pnlR3);  // the sections-per-station page shows no section
    // The section frame comes home from the survey page only here, when a page that shows it is
    // opened.
    ASSERT_TRUE(f.pBaseDataEd->UserSelectPage(f.pSection->PageIndex()));
    EXPECT_EQ(SectionFrame->parentWidget(), f.pnlD1);
    // The unmoved frames stay: export, print and 3D.
    EXPECT_EQ(ExportFrame->parentWidget(), f.pnlR33);
    EXPECT_EQ(PrintFrame->parentWidget(), f.pnlP1);
    EXPECT_EQ(Frame3D->parentWidget(), f.pnl3D);
    // Just the start dialog: none of the page changes raised a message.
    EXPECT_EQ(dialogs.Calls().size(), 1u);
}

TEST_F(Docking, AMovedFrameKeepsItsCentreAndItsZoomRelativeToThePanelWidth)
{
    ASSERT_TRUE(f.Pager1->UserSelectPage(0));
    ASSERT_TRUE(f.pBaseDataEd->UserSelectPage(f.pHAlign->PageIndex()));
    SetView(PlanFrame, 201000.25, 451000.75, 2.0);
    SetView(ProfileFrame, 1500.0, 80.0, 0.5);
    // Taken before the move, since the expected scale is a ratio of the new width to this one.
    const double planWidth = PlanFrame->width(), profileWidth = ProfileFrame->width();
    // The coordinate page's panels are wider than the alignment page's.
    ASSERT_TRUE(f.pBaseDataEd->UserSelectPage(f.pCoord->PageIndex()));
    ASSERT_EQ(PlanFrame->parentWidget(), f.pnlRoad3);
    // With equal widths the factor would be 1 and the scale checks below would pass without any
    // rescaling.
    ASSERT_NE(PlanFrame->width(), planWidth);
    // scale after = scale before x new width / old width (relative 1e-12); the
    // centre is the same drawing point (1e-6 m).
    EXPECT_NEAR(Scale(PlanFrame), 2.0 * PlanFrame->width() / planWidth, 2.0e-12);
    EXPECT_NEAR(Scale(ProfileFrame), 0.5 * ProfileFrame->width() / profileWidth, 0.5e-12);
    EXPECT_NEAR(Centre(PlanFrame).u, 201000.25, 1e-6);
    EXPECT_NEAR(Centre(PlanFrame).v, 451000.75, 1e-6);
    EXPECT_NEAR(Centre(ProfileFrame).u, 1500.0, 1e-6);
    EXPECT_NEAR(Centre(ProfileFrame).v, 80.0, 1e-6);
    // The view transform agrees: a drawing point keeps its place relative to the middle.
    const CadViewTransform& v = PlanFrame->sgPaintBox->View();
    EXPECT_EQ(v.ViewportWidth(), PlanFrame->sgPaintBox->width());
    // The point lies 10 units east of the centre, so it must appear 10 times the scale to the
    // right of the middle of the viewport.
    const CadViewPoint p = v.DrawingToPixel(201010.25, 451000.75);
    EXPECT_NEAR(p.u - v.ViewportWidth() / 2.0, 10.0 * Scale(PlanFrame), 1e-6);
    // Back again: the first zoom.
    ASSERT_TRUE(f.pBaseDataEd->UserSelectPage(f.pHAlign->PageIndex()));
    EXPECT_EQ(PlanFrame->width(), planWidth);
    // The two ratios cancel, so going there and back must not leave a zoom that creeps with each
    // visit.
    EXPECT_NEAR(Scale(PlanFrame), 2.0, 1e-12);
    EXPECT_NEAR(Scale(ProfileFrame), 0.5, 1e-12);
    EXPECT_NEAR(Centre(PlanFrame).u, 201000.25, 1e-6);
    EXPECT_NEAR(Centre(PlanFrame).v, 451000.75, 1e-6);
}

TEST_F(Docking, ARefusedPageChangeMovesNothing)
{
    ASSERT_TRUE(f.Pager1->UserSelectPage(0));
    ASSERT_TRUE(f.pBaseDataEd->UserSelectPage(f.pHAlign->PageIndex()));
    SetView(PlanFrame, 10.0, 20.0, 3.0);
    f.ProjectFile.clear();  // no project: the guard refuses the change
    // The refusal shows a message, which needs its answer queued before the change is tried.
    dialogs.AnswerMessage(IDOK);
    EXPECT_FALSE(f.pBaseDataEd->UserSelectPage(f.pCoord->PageIndex()));
    EXPECT_EQ(PlanFrame->parentWidget(), f.pnlRoad1);
    EXPECT_EQ(Scale(PlanFrame), 3.0);
    // The tab bar's own change, refused the same way.
    dialogs.AnswerMessage(IDOK);
    // Drives the Qt tab bar itself and not UserSelectPage, so the bar moves first and the refusal
    // has to put the old page back. The guard asks again, hence the second answer.
    f.pBaseDataEd->tabBar()->setCurrentIndex(f.pCoord->PageIndex());
    EXPECT_EQ(f.pBaseDataEd->ActivePage(), f.pHAlign);
    EXPECT_EQ(PlanFrame->parentWidget(), f.pnlRoad1);
    EXPECT_EQ(Scale(PlanFrame), 3.0);
}

TEST_F(Docking, TheSurveyPanelsSwapOnADoubleClickOnThePanelItself)
{
    ASSERT_TRUE(f.Pager1->UserSelectPage(1));
    SetView(SectionFrame, 0.0, 5.0, 40.0);
    // The section frame starts in the large panel; this width is the base for its scale after the
    // swap.
    const double largeWidth = SectionFrame->width();
    // On the frame: the frame's own double click, no swap.
    DoubleClick(ProfileFrame->sgPaintBox, QPoint(20, 20));
    EXPECT_EQ(ProfileFrame->parentWidget(), f.pnlR2);
    // On pnlR2's border: profile into the large panel, section into pnlR2, plan stays.
    DoubleClick(f.pnlR2, QPoint(1, 1));
    EXPECT_EQ(ProfileFrame->parentWidget(), f.pnlR3);
    EXPECT_EQ(SectionFrame->parentWidget(), f.pnlR2);
    EXPECT_EQ(PlanFrame->parentWidget(), f.pnlR1);
    // These globals hold the tag of the frame in each panel: 1 plan, 2 profile, 3 section. After
    // the swap the section (3) is in the second panel and the profile (2) in the large one.
    EXPECT_EQ(std::make_tuple(pnlR1Frame, pnlR2Frame, pnlR3Frame), std::make_tuple(1, 3, 2));
    EXPECT_NEAR(Scale(SectionFrame), 40.0 * SectionFrame->width() / largeWidth, 1e-10);
    EXPECT_NEAR(Centre(SectionFrame).v, 5.0, 1e-9);
    // pnlR2 again: back to the start.
    DoubleClick(f.pnlR2, QPoint(1, 1));
    EXPECT_EQ(SectionFrame->parentWidget(), f.pnlR3);
    EXPECT_NEAR(Scale(SectionFrame), 40.0, 1e-10);
    // pnlR1 twice: plan into the large panel and back.
    f.pnlR1DblClick(f.pnlR1);
    EXPECT_EQ(PlanFrame->parentWidget(), f.pnlR3);
    EXPECT_EQ(SectionFrame->parentWidget(), f.pnlR1);
    f.pnlR1DblClick(f.pnlR1);
    EXPECT_EQ(std::make_tuple(pnlR1Frame, pnlR2Frame, pnlR3Frame), std::make_tuple(1, 2, 3));
    EXPECT_EQ(PlanFrame->parentWidget(), f.pnlR1);
    EXPECT_EQ(SectionFrame->parentWidget(), f.pnlR3);
    // The assignments last: leaving the page and coming back keeps a swap.
    f.pnlR2DblClick(f.pnlR2);
    ASSERT_TRUE(f.Pager1->UserSelectPage(0));
    ASSERT_TRUE(f.Pager1->UserSelectPage(1));
    EXPECT_EQ(ProfileFrame->parentWidget(), f.pnlR3);
    EXPECT_EQ(dialogs.Calls().size(), 1u);
}

TEST_F(Docking, AFrameLeavesItsPanelOnlyWhenTheProgramAnnouncedIt)
{
    // Passed by reference: the handler receives true and answers by setting it to false.
    bool allow = true;
    f.pnlRoad1UnDock(f.pnlRoad1, PlanFrame, f.pnlR1, allow);
    EXPECT_FALSE(allow);  // a move the program did not announce (a drag)
    // DockFrame announces the move itself and returns true when the frame has changed its panel.
    EXPECT_TRUE(DockFrame(f, PlanFrame, f.pnlR1));
    EXPECT_EQ(PlanFrame->parentWidget(), f.pnlR1);
    EXPECT_FALSE(UndockAllowed);  // used up by the one undock
    // Set to true again because the first call left it false; otherwise the next check would prove
    // nothing.
    allow = true;
    f.pnlRoad1UnDock(f.pnlR1, PlanFrame, f.pnlRoad1, allow);
    EXPECT_FALSE(allow);
    // Asking for the panel the frame is already in is no move, and the return value says so.
    EXPECT_FALSE(DockFrame(f, PlanFrame, f.pnlR1));  // there already
    EXPECT_EQ(HostPanels(f).size(), 16u);
}

TEST_F(Docking, TheStationListStartsAsTheWholeAlignment)
{
    Road = CreateTRoad();
    // Runs due north from station 0, and its length equals its end station, 1234.5678.
    ASSERT_TRUE(Road->AddLine(0.0, 1000.0, 2000.0, 1234.5678, 1000.0, 3234.5678, -1));
    ASSERT_TRUE(f.Pager1->UserSelectPage(0));
    // Another tab of the coordinate page: the fields stay.
    ASSERT_TRUE(f.pBaseDataEd->UserSelectPage(f.pCoord->PageIndex()));
    EXPECT_EQ(f.edtSsta->Text(), "0");
    EXPECT_EQ(f.edtEsta->Text(), "0");
    // The coordinate page is left before its inner tab is changed, so that it is entered anew with
    // the list in front; that entry fills the fields.
    ASSERT_TRUE(f.pBaseDataEd->UserSelectPage(f.pHAlign->PageIndex()));
    f.pCoordEd->SetActivePage(f.pCoordList);
    ASSERT_TRUE(f.pBaseDataEd->UserSelectPage(f.pCoord->PageIndex()));
    EXPECT_EQ(f.edtSsta->Text(), "0.000");
    // The end station is rounded to three decimals, so it may lie slightly beyond the true end:
    // 1234.568 against 1234.5678.
    EXPECT_EQ(f.edtEsta->Text(), "1234.568");
}

TEST_F(Docking, LeavingTheSectionsPerStationPageRemovesItsStationMarks)
{
    ASSERT_TRUE(f.Pager1->UserSelectPage(0));
    ASSERT_TRUE(f.pBaseDataEd->UserSelectPage(f.pSectSta->PageIndex()));
    for (TframePaintBox* frame : {PlanFrame, ProfileFrame}) {
        frame->AddOverlayPoint(1, clRed, 10.0, 20.0, 5, "_StaPT", "_StaPT");
        // A second overlay with another name, to show that the clean-up goes by name and does not
        // empty the whole overlay.
        frame->AddOverlayPoint(1, clRed, 10.0, 20.0, 5, "_CALC", "_CALC");
    }
    SectionFrame->AddOverlayPoint(1, clRed, 1.0, 2.0, 5, "_StaPT", "_StaPT");
    ASSERT_TRUE(f.pBaseDataEd->UserSelectPage(f.pHAlign->PageIndex()));
    for (TframePaintBox* frame : {PlanFrame, ProfileFrame}) {
        ASSERT_EQ(frame->Overlay.size(), 1u);
        EXPECT_EQ(frame->Overlay[0]->Name, "_CALC");
    }
    // The section frame keeps its point although it has the same name: the clean-up covers the
    // plan and profile frames.
    EXPECT_EQ(SectionFrame->Overlay.size(), 1u);
}

// ---- layer check boxes -----------------------------------------------------------------

struct LayerCase {
    // Printed by SCOPED_TRACE when a check of this case fails.
    const char* name;
    int page;                // 1 section, 2 survey, 3 sections per station
    bool e, s, l, ad, bt;    // boxes before the click
    int clicked;             // 0..4: excavation, shotcrete, lining, display line, bottom line
    const char* visible;     // the section layers shown afterwards, blank-separated
};

TEST_F(Docking, TheLayerBoxesShowTheSectionLayersTheyName)
{
    // A kind that is checked after the click shows its T- layer. The display line box adds the
    // layer ending in A and the bottom line box the one ending in B, both just for kinds that are
    // on. In the fourth case excavation joins shotcrete with the bottom line on, giving T-E, T-S,
    // _EXB and _SHB.
    const LayerCase cases[] = {
        {"lining_on_with_display_line", 1, true, true, false, true, false, 2, "T-E T-S T-L _EXA _SHA _LIA"},
        {"display_line_without_kind_shows_nothing", 1, false, false, false, false, false, 3, ""},
        {"shotcrete_off_hides_its_three", 1, false, true, false, true, true, 1, ""},
        {"bottom_line_on_stations_page", 3, false, true, false, false, true, 0, "T-E T-S _EXB _SHB"},
        {"survey_shotcrete_off", 2, true, true, true, false, true, 1, "T-E T-L _EXB _LIB"},
        {"survey_display_line_on", 2, false, true, true, false, false, 3, "T-S T-L _SHA _LIA"},
    };
    const char* sectionLayers[] = {"T-E", "T-S", "T-L", "_EXA", "_SHA", "_LIA", "_EXB", "_SHB", "_LIB"};
    for (const LayerCase& c : cases) {
        SCOPED_TRACE(c.name);
        for (const char* layer : sectionLayers) SectionFrame->AddLayer(layer, clRed);
        SectionFrame->AddLayer("MeasPoints", clBlue);
        // Section layers start visible and the measuring points hidden, so a layer the click ought
        // to change cannot pass by having been right beforehand. This is set again for each case.
        for (const char* layer : sectionLayers) SectionFrame->ShowLayer(layer, 1);
        SectionFrame->ShowLayer("MeasPoints", 0);
        // One row per page and one column per box; the columns must keep the order in which
        // LayerCase numbers the clicked box.
        TCheckBox* boxes[3][5] = {{f.cbE1, f.cbS1, f.cbL1, f.cbAD1, f.cbBT1},
                                  {f.cbE2, f.cbS2, f.cbL2, f.cbAD2, f.cbBT2},
                                  {f.cbE3, f.cbS3, f.cbL3, f.cbAD3, f.cbBT3}};
        TCheckBox** b = boxes[c.page - 1];
        const bool before[5] = {c.e, c.s, c.l, c.ad, c.bt};
        for (int i = 0; i < 5; ++i) b[i]->SetChecked(before[i]);
        // The click flips the box from its state in the table, so the expected layers follow from
        // the flipped value: lining is off in the first case and on after the click.
        ASSERT_TRUE(b[c.clicked]->UserClick());
        std::map<std::string, bool> shown;
        for (const CadLayer& l : SectionFrame->GetCADImage()->Layers) shown[l.name] = l.visible;
        // Blanks at both ends let each name be searched for as a whole word, the first and last
        // included. An empty list becomes two blanks, in which no layer is found.
        const std::string expected = std::string(" ") + c.visible + " ";
        for (const char* layer : sectionLayers)
            EXPECT_EQ(shown[layer], expected.find(std::string(" ") + layer + " ") != std::string::npos) << layer;
        // Only the survey page makes the other layers visible again.
        EXPECT_EQ(shown["MeasPoints"], c.page == 2);
    }
    EXPECT_EQ(dialogs.Calls().size(), 1u);
}

TEST(LayerBoxes, AtStartOnlyShotcreteIsChecked)
{
    OwnProgramFolder home;
    TF1 f;
    // Read straight after construction, before any start dialog, so these are the states the
    // window is built with.
    for (TCheckBox* b : {f.cbS1, f.cbS2, f.cbS3}) EXPECT_TRUE(b->Checked()) << b->Name();
    for (TCheckBox* b : {f.cbE1, f.cbL1, f.cbAD1, f.cbBT1, f.cbE2, f.cbL2, f.cbAD2, f.cbBT2, f.cbE3, f.cbL3, f.cbAD3,
                         f.cbBT3})
        EXPECT_FALSE(b->Checked()) << b->Name();
    // The blank at the end belongs to the caption and is compared too.
    EXPECT_EQ(f.cbL1->Caption(), "라이닝 ");
    EXPECT_EQ(f.cbAD2->Caption(), "표시선 ");
}

} // namespace
