// Hot keys: the hook's message on the survey pages, and the key filter following the survey page.
#include "Tastrel.h"
#include "ShellTestSupport.h"
#include "survey_fixture.h"

#include <QApplication>
#include <QDialog>
#include <QKeyEvent>
#include <QLineEdit>
#include <QTest>
#include <QWindow>

namespace {

using namespace Instrex;

class HotKeys : public SurveyWindowTest {
protected:
    void SetUp() override
    {
        SurveyWindowTest::SetUp();
        SetProject();
        Bench().World = std::make_shared<PlaneWorld>(2010.0, 0, 0, -1, 0, 0);
        Bench().Aim(90.0, 90.0);
        TypeStation("1000", "2000", "50", "1.5");
        ASSERT_TRUE(f->btnLink->UserClick());
        ASSERT_TRUE(Connected());
        Bench().World = std::make_shared<PlaneWorld>(2010.0, 0, 0, -1, 0, 0);
        f->Pager1->SetActivePage(f->pSurvey);
        f->pSurv->SetActivePage(f->pSurvMan);
    }
    void TearDown() override
    {
        HookJobState = 0;
        FreeHook();
        SurveyWindowTest::TearDown();
    }
    void Key(int vk, std::uint32_t word)
    {
        TMessage m{WM_KEYHOOK, vk, static_cast<intptr_t>(word), 0};
        f->Dispatch(m);
    }
    int Readings() const { return Bench().Count(SimOp::MeasureSHV); }
    int Rows() const
    {
        int n = 0;
        while (!f->DataGrid->Cell(3, n + 1).empty()) ++n;
        return n;
    }
};

TEST_F(HotKeys, FunctionKeysRunTheManualPageCommandsOncePerPress)
{
    Key(116, 0x003F0001);  // F5
    EXPECT_EQ(Readings(), 1);
    EXPECT_EQ(f->lblN->Caption(), "1000.0000");
    // Holding F5: the repeated events carry the previous-state bit.
    Key(116, 0x403F0001);
    Key(116, 0x403F0001);
    EXPECT_EQ(Readings(), 1);
    Key(120, 0x00430001);  // F9
    EXPECT_EQ(Rows(), 1);
    // F7 saves: the save dialog is asked.
    ScriptedDialogs dialogs;
    dialogs.CancelFile();
    Key(118, 0x00410001);
    EXPECT_EQ(dialogs.Calls().size(), 1u);
    EXPECT_EQ(dialogs.Calls()[0].kind, DialogKind::File);
    // Space, Ctrl and Shift act only with their boxes ticked.
    Key(32, 0xC0390001);
    Key(17, 0x001D0001);
    EXPECT_EQ(Readings(), 1);
    EXPECT_EQ(Rows(), 1);
    ASSERT_TRUE(f->cbSpaceBarMeas->UserClick());
    ASSERT_TRUE(f->cbCtrlReg->UserClick());
    Key(32, 0xC0390001);
    EXPECT_EQ(Readings(), 2);
    Key(17, 0x011D0001);  // right Ctrl
    EXPECT_EQ(Rows(), 2);
    Key(32, 0x00390001);  // Space pressed is not the released word
    EXPECT_EQ(Readings(), 2);
}

TEST_F(HotKeys, ADisabledButtonEndsTheHandling)
{
    ASSERT_TRUE(f->cbSpaceBarMeas->UserClick());
    f->btnMeas->SetEnabled(false);
    Key(32, 0xC0390001);
    Key(116, 0x003F0001);
    EXPECT_EQ(Readings(), 0);
    // Another page of the survey pager: the keys do nothing there.
    f->btnMeas->SetEnabled(true);
    f->pSurv->SetActivePage(f->pSurvStd);
    Key(116, 0x003F0001);
    EXPECT_EQ(Readings(), 0);
    f->Pager1->SetActivePage(f->pBaseData);
    f->pSurv->SetActivePage(f->pSurvMan);
    Key(116, 0x003F0001);
    EXPECT_EQ(Readings(), 0);
}

TEST_F(HotKeys, EscStopsJobsAndPressesTheStopButtons)
{
    // A long job: Esc (or Space released) only asks it to stop, whatever page shows.
    HookJobState = 1;
    Key(27, 0x00010001);
    EXPECT_EQ(HookJobState, 2);
    HookJobState = 1;
    Key(32, 0xC0390001);
    EXPECT_EQ(HookJobState, 2);
    EXPECT_EQ(Readings(), 0);
    HookJobState = 0;
    f->pSurv->SetActivePage(f->pSurvAuto);
    AutoRunning = 1;
    f->btnAuto->SetCaption("자동측정 중");
    Key(27, 0x00010001);
    EXPECT_TRUE(f->btnAutoStop->Down());
    EXPECT_EQ(f->btnAuto->Caption(), "자동측정");
    EXPECT_EQ(AutoRunning, 0);
    f->pSurv->SetActivePage(f->pSurvBalpa);
    Key(27, 0x00010001);
    EXPECT_TRUE(f->btnStopBL->Down());
}

// Fault: F5 and F9 pressed while "측점이 있습니다. 저장할까요 ?" was open took a reading and
// registered it behind the question.
TEST_F(HotKeys, UnderAQuestionTheKeysDoNothingButStopAJob)
{
    Key(116, 0x003F0001);  // F5
    Key(120, 0x00430001);  // F9
    ASSERT_EQ(Rows(), 1);
    ASSERT_TRUE(f->cbSpaceBarMeas->UserClick());
    f->edMeasSta->UserType("20");
    ScriptedDialogs dialogs;
    dialogs.AnswerMessage(IDNO).WhileOpen([&] {
        EXPECT_TRUE(DialogOpen());
        Key(116, 0x003F0001);  // F5
        Key(120, 0x00430001);  // F9
        Key(32, 0xC0390001);   // Space released, ticked to measure
        Key(118, 0x00410001);  // F7 would ask for a file
        EXPECT_EQ(Readings(), 1);
        EXPECT_EQ(Rows(), 1);
        // As the hook delivers them: posted, and taken before the question counts as closed.
        PostMessage(f.get(), WM_KEYHOOK, 116, 0x003F0001);
        PostMessage(f.get(), WM_KEYHOOK, 32, static_cast<intptr_t>(0xC0390001u));
        // A long job still stops.
        HookJobState = 1;
        Key(27, 0x00010001);
        EXPECT_EQ(HookJobState, 2);
        HookJobState = 0;
    });
    dialogs.AnswerMessage(IDOK);  // no alignment: the new station is no target
    f->edMeasStaKeyDown(f->edMeasSta, 13);
    QCoreApplication::processEvents();
    ASSERT_GE(dialogs.Calls().size(), 1u);
    EXPECT_EQ(dialogs.Calls()[0].text, "측점이 있습니다. 저장할까요 ?");
    EXPECT_EQ(Readings(), 1);
    EXPECT_FALSE(DialogOpen());
    // Once it is answered the keys are the page's again.
    Key(116, 0x003F0001);
    EXPECT_EQ(Readings(), 2);
}

// Qt's own modal windows (file dialogs, the program's dialog windows) stand in front of the page too.
TEST_F(HotKeys, AModalWindowIsADialogOpen)
{
    {
        QDialog modal(f.get());
        modal.setWindowModality(Qt::ApplicationModal);
        modal.show();
        ASSERT_TRUE(DialogOpen());
        Key(116, 0x003F0001);
        EXPECT_EQ(Readings(), 0);
    }
    EXPECT_FALSE(DialogOpen());
    Key(116, 0x003F0001);
    EXPECT_EQ(Readings(), 1);
}

// Esc under a dialog presses a stop button only while its job runs (its start button is off then):
// otherwise the key that closes a message box would leave the button down behind it.
TEST_F(HotKeys, UnderADialogEscPressesTheStopOfARunningJobOnly)
{
    const struct {
        TPage* page;
        TButton* start;
        TButton* stop;
    } jobs[] = {
        {f->pSurvAuto, f->btnAuto, f->btnAutoStop},
        {f->pSurvBalpa, f->btnMarkingBL, f->btnStopBL},
        {f->pSurvData, f->btnMarking, f->btnStop},
    };
    for (const auto& j : jobs) {
        SCOPED_TRACE(j.stop->objectName().toStdString());
        f->pSurv->SetActivePage(j.page);
        ScriptedDialogs dialogs;
        dialogs.AnswerMessage(IDOK).WhileOpen([&] {
            Key(27, 0x00010001);
            EXPECT_FALSE(j.stop->Down());
            j.start->SetEnabled(false);
            Key(27, 0x00010001);
            EXPECT_TRUE(j.stop->Down());
        });
        MessageBox("측정 실패!", "주의", WarnFlags);
        j.start->SetEnabled(true);
    }
}

// Fault: on 측정 데이터 an emptied 여굴량 refused as "여굴량 값이 숫자가 아닙니다." could not be left by
// Esc; only typing a number did, so the point's value was lost unless remembered. The click that the
// refusal held back had put the keyboard on the grid itself: the key filter saw each Esc first (and
// pressed 중지), then the grid let it fall, while digits went on into the editor. An Esc reaching the
// grid is its open editor's: the cell gets its value back, and the filter still sees the key.
TEST_F(HotKeys, EscDropsARefusedEmptiedCellOfTheMeasuredData)
{
    for (int i = 0; i < 2; ++i) {
        Key(116, 0x003F0001);  // F5
        Key(120, 0x00430001);  // F9
    }
    ASSERT_EQ(Rows(), 2);
    ScriptedDialogs dialogs;
    ChooseMode(dialogs, wmTunnel);
    f->show();
    f->activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(f.get()));
    f->Pager1->SetActivePage(f->pSurvey);  // the first show put every pager on its first page
    ASSERT_TRUE(f->pSurv->UserSelectPage(f->pSurvData->PageIndex()));
    ASSERT_TRUE(HookSet());
    TStringGrid* g = f->DataGrid;
    const std::string before = g->Cell(1, 1), x = g->Cell(3, 1);
    ASSERT_FALSE(before.empty());

    ASSERT_TRUE(g->UserStartEdit(1, 1));
    g->findChild<QLineEdit*>()->setText("");
    const std::size_t asked = dialogs.Calls().size();
    dialogs.AnswerMessage(IDOK);
    QTest::mouseClick(g->viewport(), Qt::LeftButton, {}, g->visualRect(g->model()->index(2, 3)).center());
    ASSERT_EQ(dialogs.Calls().size(), asked + 1);
    EXPECT_EQ(dialogs.Calls().back().text, "여굴량 값이 숫자가 아닙니다.");
    ASSERT_TRUE(g->IsEditing()) << "a point keeps both values";
    EXPECT_EQ(g->Cell(1, 1), before);

    QTest::keyClick(f->windowHandle(), Qt::Key_Escape);
    QCoreApplication::processEvents();
    EXPECT_FALSE(g->IsEditing());
    EXPECT_EQ(g->Cell(1, 1), before);
    EXPECT_EQ(g->Cell(3, 1), x);
    EXPECT_TRUE(f->btnStop->Down()) << "the key filter saw the Esc";
    EXPECT_EQ(dialogs.Calls().size(), asked + 1);
}

// Fault: the key filter was set only during scan jobs, so the survey keys did nothing otherwise.
TEST_F(HotKeys, TheKeyFilterFollowsTheSurveyPage)
{
    f->Pager1->SetActivePage(f->pBaseData);
    EXPECT_FALSE(HookSet());
    f->Pager1->SetActivePage(f->pSurvey);
    EXPECT_TRUE(HookSet());
    EXPECT_EQ(HookJobState, 0);
    // A real key press reaches the manual page through the posted message.
    f->winId();  // the window the key reaches first
    QKeyEvent press(QEvent::KeyPress, Qt::Key_F5, Qt::NoModifier);
    QApplication::sendEvent(f->windowHandle(), &press);
    QCoreApplication::processEvents();
    EXPECT_EQ(Readings(), 1);
    f->Pager1->SetActivePage(f->pBaseData);
    EXPECT_FALSE(HookSet());
}

} // namespace
