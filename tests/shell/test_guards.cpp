// Page guards and the splitter guard of the main window.
#include "Fm1.h"
#include "FVer.h"
#include "ScriptedDialogs.h"
#include "ShellTestSupport.h"

#include <gtest/gtest.h>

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
