// Page guards and the splitter guard of the main window.
#include "Fm1.h"
#include "FVer.h"
#include "ScriptedDialogs.h"
#include "ShellTestSupport.h"

#include <QCoreApplication>
#include <QLineEdit>
#include <QTabBar>
#include <QTest>

#include <gtest/gtest.h>

#include <functional>

namespace {

constexpr const char* NoProject = "프로젝트를 먼저 설정해 주십시요!.";
constexpr const char* MouseEdit = "[마우스 여굴량 수정] 모드입니다.";

// A main window after its first show, in general-tunnel mode.
class Guards : public ::testing::Test {
protected:
    OwnProgramFolder home;
    void SetUp() override
    {
        FreshSettingsFile();
        dialogs.AnswerModal(mrNone, [](TForm& form) { dynamic_cast<TFmVer&>(form).AdvGlowButton1->UserClick(); });
        f.FormShow();
        ASSERT_EQ(FormShown, 1);
    }
    void TearDown() override { ResetProgramState(); }
    TF1 f;
    ScriptedDialogs dialogs;
    std::string LastText() const { return dialogs.Calls().back().text; }
};

TEST_F(Guards, WithoutAProjectTheMainAndBaseDataPagersRefuse)
{
    for (const char* projectFile : {"", "\x01\x1f"}) {
        f.ProjectFile = projectFile;
        dialogs.AnswerMessage(IDOK);
        EXPECT_FALSE(f.Pager1->UserSelectPage(1));
        EXPECT_EQ(f.Pager1->ActivePageIndex(), 0);
        EXPECT_EQ(LastText(), NoProject);
        EXPECT_EQ(dialogs.Calls().back().caption, "주의");
        dialogs.AnswerMessage(IDOK);
        EXPECT_FALSE(f.pBaseDataEd->UserSelectPage(3));
        EXPECT_EQ(f.pBaseDataEd->ActivePageIndex(), 0);
        EXPECT_EQ(LastText(), NoProject);
    }
    // The survey pager has no project guard.
    EXPECT_TRUE(f.pSurv->UserSelectPage(2));
}

TEST_F(Guards, WithAProjectPagesChangeAndTheScanPageIsTracked)
{
    f.ProjectFile = "/data/a.tpf";
    const std::size_t asked = dialogs.Calls().size();
    EXPECT_TRUE(f.pBaseDataEd->UserSelectPage(4));
    EXPECT_TRUE(f.Pager1->UserSelectPage(3));
    EXPECT_EQ(ScanPageActive, 1);
    EXPECT_TRUE(f.Pager1->UserSelectPage(2));
    EXPECT_EQ(ScanPageActive, 0);
    EXPECT_EQ(dialogs.Calls().size(), asked);
}

TEST_F(Guards, NothingIsGuardedBeforeTheFirstShow)
{
    FormShown = 0;
    EXPECT_TRUE(f.Pager1->UserSelectPage(1));
    EXPECT_TRUE(f.pBaseDataEd->UserSelectPage(2));
}

TEST_F(Guards, MouseEditModePinsTheUserToTheMeasuredDataPage)
{
    f.ProjectFile = "/data/a.tpf";
    ASSERT_TRUE(f.Pager1->UserSelectPage(1));
    ASSERT_TRUE(f.pSurv->UserSelectPage(1));
    f.cbMouseRD->SetChecked(true);
    dialogs.AnswerMessage(IDOK);
    EXPECT_FALSE(f.pSurv->UserSelectPage(0));
    EXPECT_EQ(LastText(), MouseEdit);
    dialogs.AnswerMessage(IDOK);
    EXPECT_FALSE(f.Pager1->UserSelectPage(0));
    EXPECT_EQ(LastText(), MouseEdit);
    f.cbMouseRD->SetChecked(false);
    EXPECT_TRUE(f.pSurv->UserSelectPage(0));
}

TEST_F(Guards, LeavingEditedSectionsPerStationAsksOnceAndStillChanges)
{
    f.ProjectFile = "/data/a.tpf";
    ASSERT_TRUE(f.pBaseDataEd->UserSelectPage(5));
    f.GridSel->SetModified(true);
    dialogs.AnswerMessage(IDNO);
    EXPECT_TRUE(f.pBaseDataEd->UserSelectPage(0));
    EXPECT_EQ(LastText(), "자료가 수정되었습니다. 적용하시겠습니까 ?");
    EXPECT_EQ(dialogs.Pending(), 0u);
}

// Fault: "5x" in a cell of 구간별 단면 (or of 발파점 마킹's X), then a click on another page's tab:
// the message came, and after 확인 the page changed all the same, without "자료가 수정되었습니다",
// leaving the refused editor behind, where the keys went nowhere until a click and "7" made "5x7".
// Every way the user leaves a page finishes the edit first: a refused text holds the user on the
// page (as against a click on another cell) with its message once; Esc drops it and every way out
// works again. A text that passes is taken, and the page guard asks about it as before.
class LeavingAPage : public ::testing::Test {
protected:
    OwnProgramFolder home;
    TF1 f;
    ScriptedDialogs dialogs;
    void SetUp() override
    {
        ShowWithProject(f, dialogs, wmTunnel);
        f.activateWindow();
        ASSERT_TRUE(QTest::qWaitForWindowActive(&f));
        start = dialogs.Calls().size();
    }
    std::size_t start = 0;  // the calls of the set-up (the start dialog)
    void TearDown() override
    {
        EXPECT_EQ(dialogs.Pending(), 0u);
        ResetProgramState();
    }
    static void ClickTab(TPager* pager, int index)
    {
        QTest::mouseClick(pager->tabBar(), Qt::LeftButton, {}, pager->tabBar()->tabRect(index).center());
        QCoreApplication::processEvents();
    }
    // The line of a grid's open editor (closed ones wait for the event loop to go).
    static QLineEdit* OpenLine(TStringGrid& g)
    {
        for (QLineEdit* line : g.findChildren<QLineEdit*>())
            if (line->isVisible()) return line;
        return nullptr;
    }
    std::vector<std::string> Texts(std::size_t from) const
    {
        std::vector<std::string> v;
        for (std::size_t i = from; i < dialogs.Calls().size(); ++i) v.push_back(dialogs.Calls()[i].text);
        return v;
    }
};

TEST_F(LeavingAPage, ARefusedCellHoldsThePageUntilEscDropsIt)
{
    const std::string refused = "시작 스테이션 값이 숫자가 아닙니다.";
    const struct {
        const char* name;
        std::function<bool(TF1&)> leave;  // true when the way out went through
        std::vector<std::string> asked;            // what the way out asks once the page is free
    } ways[] = {
        {"a tab of the top pager",
         [](TF1& f) {
             ClickTab(f.pBaseDataEd, 0);
             return f.pBaseDataEd->ActivePageIndex() == 0;
         },
         {}},
        {"a tab of the left group pager",
         [](TF1& f) {
             ClickTab(f.Pager1, 1);
             return f.Pager1->ActivePageIndex() == 1;
         },
         {}},
        {"closing the program",
         [](TF1& f) {
             bool canClose = true;
             f.FormCloseQuery(canClose);
             return canClose;
         },
         {"프로그램을 종료 하시겠습니까 ?"}},
    };
    for (const auto& way : ways) {
        SCOPED_TRACE(way.name);
        f.Pager1->SetActivePageIndex(0);
        f.pBaseDataEd->SetActivePageIndex(0);
        ASSERT_TRUE(f.pBaseDataEd->UserSelectPage(5));
        TStringGrid* g = f.GridSel;
        ASSERT_TRUE(g->UserStartEdit(0, 1));
        OpenLine(*g)->setText("5x");
        const std::size_t from = dialogs.Calls().size();
        dialogs.AnswerMessage(IDOK);
        EXPECT_FALSE(way.leave(f));
        EXPECT_EQ(Texts(from), std::vector<std::string>{refused});
        EXPECT_EQ(f.Pager1->ActivePageIndex(), 0);
        EXPECT_EQ(f.pBaseDataEd->ActivePageIndex(), 5);
        ASSERT_TRUE(g->IsEditing());
        EXPECT_EQ(g->EditorText(), "5x");
        // Held back again without a second message.
        EXPECT_FALSE(way.leave(f));
        EXPECT_EQ(Texts(from).size(), 1u);

        QTest::keyClick(f.windowHandle(), Qt::Key_Escape);
        EXPECT_FALSE(g->IsEditing());
        EXPECT_EQ(g->Cell(0, 1), "");
        for (std::size_t i = 0; i < way.asked.size(); ++i) dialogs.AnswerMessage(IDNO);
        const std::size_t before = dialogs.Calls().size();
        if (way.asked.empty()) {
            EXPECT_TRUE(way.leave(f));
        } else {
            way.leave(f);
        }
        EXPECT_EQ(Texts(before), way.asked);
    }
}

TEST_F(LeavingAPage, ATextThatPassesIsTakenAndTheGuardAsksAboutIt)
{
    ASSERT_TRUE(f.pBaseDataEd->UserSelectPage(5));
    ASSERT_TRUE(f.GridSel->UserStartEdit(0, 1));
    OpenLine(*f.GridSel)->setText("150");
    dialogs.AnswerMessage(IDNO);
    ClickTab(f.pBaseDataEd, 0);
    EXPECT_EQ(f.pBaseDataEd->ActivePageIndex(), 0);
    EXPECT_FALSE(f.GridSel->IsEditing());
    EXPECT_EQ(Texts(start), std::vector<std::string>{"자료가 수정되었습니다. 적용하시겠습니까 ?"});
}

TEST_F(LeavingAPage, TheBlastGridHoldsItsPageToo)
{
    ASSERT_TRUE(f.Pager1->UserSelectPage(1));
    ASSERT_TRUE(f.pSurv->UserSelectPage(f.pSurvBalpa->PageIndex()));
    ASSERT_TRUE(f.GridBL->UserStartEdit(1, 1));
    OpenLine(*f.GridBL)->setText("5x");
    dialogs.AnswerMessage(IDOK);
    ClickTab(f.pSurv, 0);
    EXPECT_EQ(f.pSurv->ActivePage(), f.pSurvBalpa);
    EXPECT_TRUE(f.GridBL->IsEditing());
    EXPECT_EQ(Texts(start), std::vector<std::string>{"X 값이 숫자가 아닙니다."});
    QTest::keyClick(f.windowHandle(), Qt::Key_Escape);
    QCoreApplication::processEvents();
    ClickTab(f.pSurv, 0);
    EXPECT_EQ(f.pSurv->ActivePage(), f.pSurvMan);
    EXPECT_EQ(f.GridBL->Cell(1, 1), "");
}

TEST_F(Guards, SplittersRefuseLessThanFiftyPixels)
{
    for (TSplitter* s : {f.AdvSplitter3, f.AdvSplitter5, f.AdvSplitter12, f.AdvSplitter19, f.AdvSplitter8, f.AdvSplitter15}) {
        SCOPED_TRACE(s->Name());
        EXPECT_FALSE(s->UserMoveTo(49));
        EXPECT_TRUE(s->UserMoveTo(50));
        EXPECT_TRUE(s->UserMoveTo(300));
    }
}

} // namespace
