// The main window's life: the start dialog and the work mode, the
// vertical-shaft relabelling, the settings read at start, and the shut-down.
#include "FVer.h"
#include "Fm1.h"
#include "InstInfo.h"
#include "InstSetup.h"
#include "InstrexSim.h"
#include "Instrument.h"
#include "ModelGlobals.h"
#include "ScriptedDialogs.h"
#include "Settings.h"
#include "ShellTestSupport.h"

#include <QCloseEvent>
#include <QCoreApplication>
#include <gtest/gtest.h>

namespace {

// The main window with the project save answered by the test.
class TestF1 : public TF1 {
public:
    // What SaveProject returns: 1 counts as a successful save, and the default 0 plays a failed
    // one.
    int saveResult = 0;
    // Paths handed to SaveProject, in call order. It stays empty when a close ends before the save
    // step.
    std::vector<std::string> saved;
    // Writes no file. On success it still runs the begin and completed steps, because those update
    // the window's change flags. The path "0" marks the temporary project, so both steps get true
    // for it and false for a project file such as "/tmp/tunnel.tpf".
    int SaveProject(const std::string& path) override
    {
        saved.push_back(path);
        if (saveResult == 1) {
            ProjectSaveBegins(path == "0");
            ProjectSaveCompleted(path == "0");
        }
        return saveResult;
    }
};

constexpr const char* SaveQuestion = "프로젝트가 변경 되었습니다. 저장 하시겠습니까 ?";
constexpr const char* ExitQuestion = "프로그램을 종료 하시겠습니까 ?";

// One start-dialog choice: the button index passed to ChooseMode, then the mode, the two flags and
// the caption expected after FormShow.
struct ModeCase {
    int button;
    int workMode, isSlope, isShaft;
    const char* caption;
};

// Button indexes 0 to 2 pick a work mode; index 3 is the exit choice and has its own test below.
// Every pass uses a new window and a new settings file, so the caption suffix of one mode cannot
// carry over into the next.
TEST(StartDialog, EachChoiceSetsTheModeFlagsAndTheCaption)
{
    OwnProgramFolder home;
    const ModeCase cases[] = {
        {0, wmTunnel, 0, 0, "Gallerix V8"},
        {1, wmSlope, 1, 0, "Gallerix V8 슬로프"},
        {2, wmShaft, 0, 1, "Gallerix V8 수직구"},
    };
    for (const ModeCase& c : cases) {
        SCOPED_TRACE(c.caption);
        FreshSettingsFile();
        TF1 f;
        ScriptedDialogs dialogs;
        ChooseMode(dialogs, c.button);
        f.FormShow();
        EXPECT_EQ(f.WorkMode, c.workMode);
        EXPECT_EQ(IsSlope, c.isSlope);
        EXPECT_EQ(IsShaft, c.isShaft);
        EXPECT_EQ(ExitAtStart, 0);
        EXPECT_EQ(FormShown, 1);
        EXPECT_EQ(f.AdvToolBarPager1->Caption(), c.caption);
        // The three pictures exclude each other: each row of the table makes exactly one of these
        // conditions true.
        EXPECT_EQ(f.aImgS->Visible(), c.isSlope == 1);
        EXPECT_EQ(f.aImgV->Visible(), c.isShaft == 1);
        EXPECT_EQ(f.aImgT->Visible(), c.workMode == wmTunnel);
        // A later show adds no second suffix and asks nothing.
        f.FormShow();
        EXPECT_EQ(f.AdvToolBarPager1->Caption(), c.caption);
        // The single call is the start dialog of the first show.
        EXPECT_EQ(dialogs.Calls().size(), 1u);
    }
}

// Calls the enter handler directly instead of moving a mouse. Picture 1 is visible from the start,
// so entering button 3 has to hide it as well as show picture 3.
TEST(StartDialog, MouseOverAButtonShowsItsPicture)
{
    OwnProgramFolder home;
    TF1 f;
    TFmVer dlg(f);
    EXPECT_TRUE(dlg.AdvOfficeImage1->Visible());
    dlg.AdvGlowButton3MouseEnter();
    EXPECT_FALSE(dlg.AdvOfficeImage1->Visible());
    EXPECT_FALSE(dlg.AdvOfficeImage2->Visible());
    EXPECT_TRUE(dlg.AdvOfficeImage3->Visible());
    EXPECT_EQ(dlg.Caption(), "버젼 선택");
    EXPECT_EQ(dlg.size(), QSize(249, 309));
}

// Choosing the shaft mode hides the station and coordinate controls and puts height wording where
// the tunnel mode speaks of stations. Captions are compared exactly, including leading spaces such
// as in " 높이 구간 ".
TEST(StartDialog, VerticalShaftRelabelsThePages)
{
    OwnProgramFolder home;
    FreshSettingsFile();
    TF1 f;
    ScriptedDialogs dialogs;
    ChooseMode(dialogs, 2);
    f.FormShow();
    EXPECT_TRUE(f.gbOrtho->Visible());
    // The element type is spelled out because the controls are pointers to different classes, from
    // which a plain braced list could not deduce one type.
    for (QWidget* hidden : std::initializer_list<QWidget*>{
             f.btnImport, f.btnExport, f.cbStaList, f.btnStaList, f.gbOffNEZ, f.gbStaNEZ, f.AdvGroupBox26, f.lblMaxX,
             f.lblMaxY, f.Label158, f.lblRealEOff, f.lblRealCOff, f.lblBTH, f.lblBTH2, f.AdvGroupBox22,
             f.AdvGroupBox23, f.cbStaList4, f.AdvGlassButton32, f.AdvGroupBox81, f.AdvGroupBox83, f.Panel11,
             f.AdvPanel4PC, f.cbDblSectM, f.cbDblSectMView, f.cbDblSectA, f.cbDblSectAView, f.cbDistanceInput, f.cbTBM})
        EXPECT_TRUE(hidden->isHidden()) << hidden->objectName().toStdString();
    for (TPage* tab : {f.pHAlign, f.pVAlign, f.pCoord}) EXPECT_FALSE(tab->TabVisible()) << tab->Name();
    // A page outside the hidden group keeps its tab, which shows that the relabelling does not
    // hide every page.
    EXPECT_TRUE(f.pProject->TabVisible());
    const std::pair<TLabel*, const char*> labels[] = {
        {f.lblMeasStaSelect, "측정 높이 선택"}, {f.lblMinX, "실측 높이"}, {f.lblMinY, "높이 차이"},
        {f.Label144, "높이선택"}, {f.Label18, "하단 높이"}, {f.Label60, "상단 높이"}, {f.Label67, "높이 간격"},
        {f.lblASta1, "높이"}, {f.Label45, "높이차"}, {f.Label95, "높이 허용공차 [m]"}, {f.lblAutoNoFile, "파일 없는 높이"},
        {f.Label175, "하단 높이"}, {f.Label176, "상단 높이"}, {f.Label87, "상하거리"}};
    for (const auto& [label, text] : labels) EXPECT_EQ(label->Caption(), text) << label->Name();
    EXPECT_EQ(f.cbStaBase->Caption(), "높이선택");
    EXPECT_EQ(f.AdvGroupBox63->Caption(), "높이선택");
    EXPECT_EQ(f.AdvGroupBox61->Caption(), " 높이 구간 ");
    EXPECT_EQ(f.btnPrtM->Caption(), "선택 높이 보기");
    EXPECT_EQ(f.btnPrintAll->Caption(), "선택 높이 전체");
    // Cell takes the column first and then the row, so row 0 here is the heading line.
    EXPECT_EQ(f.DataGrid->Cell(2, 0), " 높이 차");
    EXPECT_EQ(f.GridRegSta->Cell(0, 0), "등록 높이");
    for (TStringGrid* g : {f.GridStaP, f.GridArea, f.GridStaA}) EXPECT_EQ(g->Cell(0, 0), "선택높이") << g->Name();
    EXPECT_EQ(f.GridSta3D->Cell(1, 0), "선택높이");
    // Column 0 takes the start station in tunnel mode; for a shaft it becomes the top height, with
    // the bottom height in column 1.
    EXPECT_EQ(f.GridSel->Cell(0, 0), "상단 높이");
    EXPECT_EQ(f.GridSel->Cell(1, 0), "하단 높이");
    // The caption loses its second half here; in tunnel mode it reads "구간별 단면 / 이격량".
    EXPECT_EQ(f.pSectSta->Caption(), "구간별 단면");
    // The two input choices swap: the distance input is hidden above and must also be unchecked,
    // while cbE2SInput appears already checked.
    EXPECT_FALSE(f.cbDistanceInput->Checked());
    EXPECT_TRUE(f.cbE2SInput->Visible());
    EXPECT_TRUE(f.cbE2SInput->Checked());
    EXPECT_TRUE(f.gbOrthoNEZ->Visible());
    EXPECT_TRUE(f.GridOrthoNez->IsHiddenColumn(4));
    EXPECT_TRUE(f.GridOrthoNez->IsHiddenColumn(5));
    // Column 3 marks the edge: hiding starts at column 4.
    EXPECT_FALSE(f.GridOrthoNez->IsHiddenColumn(3));
}

// The counterpart of the shaft test: the same controls must stay as they are when button 0 is
// chosen, so a relabelling that ran in every mode would fail here.
TEST(StartDialog, GeneralTunnelKeepsTheStationCaptions)
{
    OwnProgramFolder home;
    FreshSettingsFile();
    TF1 f;
    ScriptedDialogs dialogs;
    ChooseMode(dialogs, 0);
    f.FormShow();
    EXPECT_TRUE(f.pHAlign->TabVisible());
    EXPECT_FALSE(f.gbOrtho->Visible());
    EXPECT_EQ(f.pSectSta->Caption(), "구간별 단면 / 이격량");
    EXPECT_FALSE(f.cbE2SInput->Visible());
    EXPECT_TRUE(f.cbTBM->Visible());
}

TEST(StartDialog, AMissingProjectPagePictureIsNotFatal)
{
    OwnProgramFolder home;
    FreshSettingsFile();
    TF1 f;
    // The precondition of the test: if the picture existed, the checks below would say nothing
    // about a missing one.
    ASSERT_FALSE(FileExists(f.PicturePath));
    ScriptedDialogs dialogs;  // no "F1Show" message may appear
    ChooseMode(dialogs, 0);
    f.FormShow();
    EXPECT_EQ(FormShown, 1);
    EXPECT_TRUE(f.SettingsLoaded);
    EXPECT_FALSE(f.Image1->HasPicture());
    EXPECT_EQ(dialogs.Calls().size(), 1u);
}

// The exit choice closes before the settings are loaded, so the controls still hold their start
// values. Writing them out at that point would replace the user's stored settings.
TEST(StartDialog, ExitClosesAtOnceAndWritesNothingOverTheSettings)
{
    OwnProgramFolder home;
    const std::string file = FreshSettingsFile();
    // The values differ from the start values, for example Topcon against Leica and GridSelDI=1
    // against an unchecked box, so a write from the unloaded window would show up in the byte
    // comparison.
    const std::string stored =
        "[PROJECT]\nFILE=/data/a.tpf\nLASTDATE=2024-01-02\nLASTIPN=100.5\n"
        "[DISPLAY]\nNorthView_rod=0\nGridSelDI=1\nPRTINT_TBM=1\n"
        "[INSTINFO]\nMAKERNO=5\nMAKER=Topcon\nMODEL=GTS II\nBAUD=1200\n";
    WriteBytes(file, stored);
    TF1 f;
    ScriptedDialogs dialogs;  // the start dialog only: the exit asks nothing
    ChooseMode(dialogs, 3);
    f.FormShow();
    EXPECT_EQ(ExitAtStart, 1);
    EXPECT_EQ(f.WorkMode, wmExit);
    EXPECT_EQ(FormShown, 0);
    EXPECT_FALSE(f.SettingsLoaded);
    EXPECT_EQ(dialogs.Calls().size(), 1u);
    EXPECT_EQ(ReadBytes(file), stored);
    // A further close (the application closing its windows) changes nothing either.
    EXPECT_TRUE(TryClose(f));
    EXPECT_EQ(ReadBytes(file), stored);
}

// Settings arrive in two stages: the instrument lock is applied when the window is created, the
// other values checked here are read after FormShow.
TEST(StartUp, SettingsOfTheLastRunAreShown)
{
    OwnProgramFolder home;
    const std::string file = FreshSettingsFile();
    WriteBytes(file,
               "[PROJECT]\nLOCKINST=1\nLASTDATE=2024-01-02\nLASTTIME=10:20:30\nLASTIPN=1.5\nLASTIPE=2.5\nLASTIPZ=3.5\n"
               "[DISPLAY]\nGridSelDI=1\nPRTINT_TBM=1\n"
               "[INSTINFO]\nMAKERNO=5\nMODELNO=1\nMAKER=Topcon\nMODEL=GTS II\nPORT=1\nBAUD=1200\nDATABIT=8\n"
               "STOPBIT=1\nPARITY=N\nFLOW=1\nISCR=1\nCRK=0.14\nWAITTIME=2.5\n");
    TF1 f;
    // The lock is applied at creation.
    EXPECT_TRUE(f.cbLockInst->Checked());
    EXPECT_FALSE(f.AdvGroupBox1->Enabled());
    ScriptedDialogs dialogs;
    ChooseMode(dialogs, 0);
    f.FormShow();
    EXPECT_EQ(f.lblLastDate->Caption(), "2024-01-02");
    EXPECT_EQ(f.lblLastIPZ->Caption(), "3.5");
    // LastSetup holds date, time, N, E and Z in that order, so index 1 is the time.
    EXPECT_EQ(f.LastSetup[1], "10:20:30");
    EXPECT_EQ(f.cbMaker->Text(), "Topcon");
    EXPECT_EQ(f.cbModel->Text(), "GTS II");
    EXPECT_EQ(f.cbBaud->Text(), "1200");
    // Stored numbers become choices: FLOW=1 selects "Hardware", and ISCR=1 selects item 1 of rCR.
    EXPECT_EQ(f.cbFlowCtrl->Text(), "Hardware");
    EXPECT_EQ(f.rCR->ItemIndex(), 1);
    EXPECT_EQ(f.edK->Text(), "0.14");
    EXPECT_EQ(f.edMeasWaitTime->Text(), "2.5");
    for (TGroupBox* g : {f.AdvGroupBox1, f.AdvGroupBox2, f.AdvGroupBox3}) EXPECT_FALSE(g->Enabled());
    // The key names differ from the control names: GridSelDI feeds cbDistanceInput and PRTINT_TBM
    // feeds cbTBM.
    EXPECT_TRUE(f.cbDistanceInput->Checked());
    EXPECT_TRUE(f.cbTBM->Checked());
}

TEST(StartUp, WithoutSettingsTheInstrumentIsUnlockedLeicaTC)
{
    OwnProgramFolder home;
    FreshSettingsFile();
    TF1 f;
    EXPECT_FALSE(f.cbLockInst->Checked());
    ScriptedDialogs dialogs;
    ChooseMode(dialogs, 0);
    f.FormShow();
    EXPECT_TRUE(f.AdvGroupBox3->Enabled());
    EXPECT_EQ(f.cbMaker->Text(), "Leica");
    EXPECT_EQ(f.cbModel->Text(), "TC");
    EXPECT_EQ(f.lblLastDate->Caption(), "");
    EXPECT_FALSE(f.cbDistanceInput->Checked());
    // Creation: formats, editor lists, paths, hidden columns, the measured point's status.
    EXPECT_EQ(f.NumFormat[0], "0");
    // The index is the number of decimals: 0 gives "0" and 9 gives nine zeros after the point.
    EXPECT_EQ(f.NumFormat[9], "0.000000000");
    // An assertion that stops the test, because the next lines index into the lists.
    ASSERT_EQ(f.EditorLists.size(), 6u);
    EXPECT_EQ(f.EditorLists[1].Count(), 10);
    EXPECT_EQ(f.EditorLists[3][1], "곡선->접선");
    EXPECT_EQ(f.SettingsPath, JoinPath(ProgramFolder(), "GX7.cfg"));
    EXPECT_TRUE(f.GridHA->IsHiddenColumn(12));
    EXPECT_FALSE(f.DataGrid->IsHiddenColumn(10));
    EXPECT_TRUE(f.DataGrid->IsHiddenColumn(29));
    EXPECT_TRUE(f.GridStaP->IsHiddenColumn(9));
    EXPECT_EQ(CurTunPnt.err_no, -10000);
}

// The colours every view draws with: over-break blue and under-break red,
// excavation black, shotcrete blue and lining red before anything is stored;
// the stored ones at every later start; a stored text that is no colour keeps
// the start colour.
TEST(StartUp, BreakAndOutlineColoursStartRightAndComeBackFromTheSettings)
{
    OwnProgramFolder home;
    // The last row holds texts that are refused: a blank, a word, a negative number, and 16777216,
    // which is one more than the largest 24-bit colour 16777215. TLCOLOR=0 is accepted as black,
    // so a stored zero must not be treated as a missing value.
    struct Case {
        const char* settings;
        TColor yeogul, migul, te, ts, tl;
    } cases[] = {
        {"", clBlue, clRed, clBlack, clBlue, clRed},
        {"[PRINT]\nYGCOLOR=65280\nMGCOLOR=65535\nTECOLOR=8421504\nTSCOLOR=16776960\nTLCOLOR=16711935\n", 65280,
         65535, 8421504, 16776960, 16711935},
        {"[PRINT]\nYGCOLOR=\nMGCOLOR=red\nTECOLOR=16777216\nTSCOLOR=-1\nTLCOLOR=0\n", clBlue, clRed, clBlack,
         clBlue, clBlack},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.settings);
        WriteBytes(FreshSettingsFile(), c.settings);
        // Created after the file is written and never shown: the colours are read at creation.
        TF1 f;
        EXPECT_EQ(f.btnYeogul->Color(), c.yeogul);
        EXPECT_EQ(f.btnMigul->Color(), c.migul);
        EXPECT_EQ(f.btnTE->Color(), c.te);
        EXPECT_EQ(f.btnTS->Color(), c.ts);
        EXPECT_EQ(f.btnTL->Color(), c.tl);
    }
}

// ---- shut-down ----

class ShutDown : public ::testing::Test {
protected:
    OwnProgramFolder home;
    // Brings the window to a running tunnel-mode state. The start dialog is thereby the first
    // recorded call, "modal", so the dialogs of a close begin at index 1.
    void SetUp() override
    {
        file = FreshSettingsFile();
        ChooseMode(dialogs, 0);
        f.FormShow();
    }
    void TearDown() override { ResetProgramState(); }
    std::string file;
    TestF1 f;
    ScriptedDialogs dialogs;
    // Relies on the call made in SetUp: the subtraction is unsigned and would wrap with no calls
    // recorded.
    std::size_t Asked() const { return dialogs.Calls().size() - 1; }  // after the start dialog
};

TEST_F(ShutDown, NoAnswerToTheExitQuestionKeepsTheWindowOpen)
{
    dialogs.AnswerMessage(IDNO);
    EXPECT_FALSE(TryClose(f));
    EXPECT_EQ(Texts(dialogs).back(), ExitQuestion);
    EXPECT_FALSE(FileExists(file));  // nothing written
    // The shut-down empties these lists, so a full set shows that it did not run.
    EXPECT_EQ(f.EditorLists.size(), 6u);
}

TEST_F(ShutDown, YesWritesTheViewFlagsAndTheInstrumentSetUp)
{
    f.cbDistanceInput->SetChecked(true);
    f.LastSetup = {"2024-05-06", "07:08:09", "10", "20", "30"};
    dialogs.AnswerMessage(IDYES);
    EXPECT_TRUE(TryClose(f));
    EXPECT_EQ(ReadSetting(file, Setting::GridSelDI), "1");
    // An unchecked box is written as "0" rather than left out.
    EXPECT_EQ(ReadSetting(file, Setting::PRTINT_TBM), "0");
    EXPECT_EQ(ReadSetting(file, Setting::LASTDATE), "2024-05-06");
    EXPECT_EQ(ReadSetting(file, Setting::LASTIPZ), "30");
    EXPECT_EQ(ReadSetting(file, Setting::MAKER), "Leica");
    EXPECT_EQ(ReadSetting(file, Setting::BAUD), "9600");
    EXPECT_TRUE(f.EditorLists.empty());
    EXPECT_EQ(Asked(), 1u);
}

TEST_F(ShutDown, ChangedProjectSavedOnYes)
{
    f.ProjectChanged = 1;
    f.ProjectName = "tunnel";
    f.saveResult = 1;
    ProjectUnsaved = 1;
    // Answers are queued in the order the dialogs appear: save question, file dialog, result
    // message, exit question.
    dialogs.AnswerMessage(IDYES).AnswerFile("/tmp/tunnel.tpf").AnswerMessage(IDOK).AnswerMessage(IDYES);
    EXPECT_TRUE(TryClose(f));
    EXPECT_EQ(Texts(dialogs), (std::vector<std::string>{"modal", SaveQuestion, "file", "파일 저장 했습니다.", ExitQuestion}));
    const DialogCall& save = dialogs.Calls()[2];
    EXPECT_TRUE(save.file.save);
    EXPECT_EQ(save.file.initialDir, f.ProgramFolder);
    // The project name is offered without its extension; "tpf" is passed separately as the
    // default.
    EXPECT_EQ(save.file.fileName, "tunnel");
    EXPECT_EQ(save.file.defaultExt, "tpf");
    EXPECT_EQ(save.file.filter, "터널 프로젝트 파일(*.tpf)|*.tpf|모든 파일(*.*)|*.*");
    EXPECT_EQ(dialogs.Calls()[3].caption, "확인");
    EXPECT_EQ(f.saved, std::vector<std::string>{"/tmp/tunnel.tpf"});
    EXPECT_EQ(ProjectUnsaved, 0);
    EXPECT_EQ(f.ProjectChanged, 0);
}

// A failed save does not stop the close by itself. The user gets a warning and then the exit
// question, and here the No to that question keeps the window open.
TEST_F(ShutDown, AFailedSaveIsToldAndTheExitQuestionStillDecides)
{
    f.ProjectChanged = 1;
    f.saveResult = 0;
    dialogs.AnswerMessage(IDYES).AnswerFile("/tmp/x.tpf").AnswerMessage(IDOK).AnswerMessage(IDNO);
    EXPECT_FALSE(TryClose(f));
    EXPECT_EQ(Texts(dialogs),
              (std::vector<std::string>{"modal", SaveQuestion, "file", "파일 저장을 실패했습니다.", ExitQuestion}));
    EXPECT_EQ(dialogs.Calls()[3].caption, "주의");
}

// Cancelling the file dialog ends the close there, so no answer is queued for an exit question.
TEST_F(ShutDown, ACancelledSaveDialogKeepsTheWindowOpen)
{
    f.ProjectChanged = 1;
    dialogs.AnswerMessage(IDYES).CancelFile();
    EXPECT_FALSE(TryClose(f));
    EXPECT_EQ(Texts(dialogs), (std::vector<std::string>{"modal", SaveQuestion, "file"}));
    EXPECT_TRUE(f.saved.empty());
    EXPECT_EQ(f.ProjectChanged, 1);
    EXPECT_FALSE(FileExists(file));  // no shut-down step ran
    EXPECT_EQ(f.EditorLists.size(), 6u);
}

// No declines the save without cancelling the close. The project stays marked as changed, so a
// later close can ask again.
TEST_F(ShutDown, NoToTheSaveQuestionStillAsksTheExitQuestion)
{
    f.ProjectChanged = 1;
    dialogs.AnswerMessage(IDNO).AnswerMessage(IDNO);
    EXPECT_FALSE(TryClose(f));
    EXPECT_EQ(Texts(dialogs), (std::vector<std::string>{"modal", SaveQuestion, ExitQuestion}));
    EXPECT_EQ(f.ProjectChanged, 1);
}

TEST_F(ShutDown, EditsSavedOnlyToTheTemporaryFileStillAskAtExit)
{
    // An apply command writes the temporary project: the edits are still not
    // in the project file, so the exit must offer to save them.
    f.ProjectSaveBegins(true);
    f.ProjectSaveCompleted(true);
    EXPECT_EQ(f.ProjectChanged, 1);
    dialogs.AnswerMessage(IDNO).AnswerMessage(IDNO);
    EXPECT_FALSE(TryClose(f));
    EXPECT_EQ(Texts(dialogs)[1], SaveQuestion);
    // A save to the project file clears it.
    f.ProjectSaveBegins(false);
    f.ProjectSaveCompleted(false);
    EXPECT_EQ(f.ProjectChanged, 0);
}

TEST_F(ShutDown, AFailedSettingsWriteIsToldOnce)
{
    f.SettingsPath = UnwritablePath();
    dialogs.AnswerMessage(IDYES).AnswerMessage(IDOK);
    // The close succeeds even though the settings could not be written; the user is told and not
    // held back.
    EXPECT_TRUE(TryClose(f));
    const std::vector<std::string> texts = Texts(dialogs);
    // The three texts are the start dialog, the exit question and one warning, however many
    // settings the close tries to write.
    ASSERT_EQ(texts.size(), 3u);
    EXPECT_EQ(texts[2], "설정 파일에 저장하지 못했습니다.\n" + f.SettingsPath);
    EXPECT_EQ(dialogs.Calls()[2].caption, "주의");
}

// Fault: a refraction coefficient that was no number ended the close in "Error - 1" before the
// port was closed, the frames freed and the instrument settings written. What is no number is not
// stored (the value stored before stays), and the close goes on.
TEST_F(ShutDown, AnInstrumentSettingThatIsNoNumberIsNotStoredAndTheCloseGoesOn)
{
    WriteBytes(file, "[INSTINFO]\nCRK=0.14\nWAITTIME=2.5\n");
    // The file was written after the show in SetUp, so it is loaded again here to bring the stored
    // values into the window before they are overtyped.
    LoadInstSettings(f);
    f.LastSetup = {"2024-05-06", "07:08:09", "10", "20", "30"};
    f.edK->SetText("abc");
    f.edMeasWaitTime->SetText("abc");
    // Clears the simulator's record so that the ClosePort count at the end belongs to this test
    // alone.
    Instrex::Bench().Reset();
    CurInstrument = CreateDriverFor("Leica", "TC");
    ASSERT_NE(CurInstrument, nullptr);
    ASSERT_EQ(CurInstrument->OpenPort(), 1);
    // Set by hand because the test opens the port through the driver and not through a command of
    // the window.
    PortOpened = 1;
    dialogs.AnswerMessage(IDYES);
    EXPECT_TRUE(TryClose(f));
    EXPECT_EQ(Texts(dialogs).back(), ExitQuestion) << "nothing after the exit question";
    EXPECT_EQ(ReadSetting(file, Setting::CRK), "0.14");
    EXPECT_EQ(ReadSetting(file, Setting::WAITTIME), "2.5");
    EXPECT_EQ(ReadSetting(file, Setting::LASTDATE), "2024-05-06");
    EXPECT_EQ(ReadSetting(file, Setting::MAKER), "Leica");
    EXPECT_TRUE(f.EditorLists.empty());
    EXPECT_EQ(CurInstrument, nullptr);
    EXPECT_EQ(Instrex::Bench().Count(Instrex::SimOp::ClosePort), 1);
}

// One path yields three settings: "/data/site/a.tpf" is stored whole, as the folder "/data/site"
// without a closing slash, and as the name "a" without the extension.
TEST_F(ShutDown, TheCurrentProjectIsStoredInTheSettings)
{
    f.ProjectFile = "/data/site/a.tpf";
    dialogs.AnswerMessage(IDYES);
    EXPECT_TRUE(TryClose(f));
    EXPECT_EQ(ReadSetting(file, Setting::FILE), "/data/site/a.tpf");
    EXPECT_EQ(ReadSetting(file, Setting::FOLDER), "/data/site");
    EXPECT_EQ(ReadSetting(file, Setting::NAME), "a");
}

} // namespace
