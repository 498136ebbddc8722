// What the program writes "into the project folder" (an automatic run's station files, the
// measurement log of a connection) goes beside the project file as it was last saved or opened,
// or, imported and not yet saved, beside the files it was imported from.
#include "../model/model_fixture.h"
#include "AutoPlan.h"
#include "FmImp.h"
#include "survey_fixture.h"

#include <filesystem>

namespace {

class ProjectFolder : public SurveyWindowTest {
protected:
    void SetUp() override
    {
        SurveyWindowTest::SetUp();
        one = SetProject("one");
        // Straight north from (E 500, N 500), a circle of R 5 all along it.
        Road = CreateTRoad();
        ASSERT_TRUE(Road->AddLine(0, 500, 500, 100, 500, 600, -1));
        ASSERT_TRUE(Road->AddLineV(0, 50, 100, 50, 0));
        Road->CalcLength();
        AddCircleSection("C", 0, 5.0);
        SelTable.Add(0, 100, "C", "");
        Connect();
        Page();
    }
    // One station, 20; standard points every 20 degrees from 60 to 120; base name "S".
    void Page()
    {
        f->Pager1->SetActivePage(f->pSurvey);
        f->pSurv->SetActivePage(f->pSurvAuto);
        f->edAutoSSta->UserType("20");
        f->edAutoESta->UserType("20");
        f->edAutoISta->UserType("1");
        f->cbIsAng->SetChecked(true);
        f->edAutoStart->UserType("60");
        f->edAutoEnd->UserType("120");
        f->edAutoInc->UserType("20");
        f->edAutoOffset->UserType("0");
        f->edAutoTol->UserType("0.3");
        f->edAutoCnt->UserType("4");
        f->rbAutoE->SetChecked(true);
        f->edAutoFN->UserType("S");
    }
    // On the axis at station 10, 1.5 m below the section's origin.
    void Connect()
    {
        TypeStation("510", "500", "48.5", "1.5");
        ASSERT_TRUE(f->btnLink->UserClick());
        ASSERT_TRUE(Connected());
    }
    // The run over station 20, answering the prism note; the folder its station file went into.
    std::string Run()
    {
        ScriptedDialogs dialogs;
        dialogs.AnswerMessage(IDOK);
        EXPECT_TRUE(f->btnAuto->UserClick());
        EXPECT_EQ(dialogs.Calls().size(), 1u) << dialogs.Calls().back().text;
        // The station file the run listed last in 측점선택.
        std::string listed;
        for (int r = 1; r < f->GridRegSta->RowCount(); ++r)
            if (!f->GridRegSta->Cell(3, r).empty()) listed = f->GridRegSta->Cell(3, r);
        EXPECT_TRUE(FileExists(listed)) << listed;
        return ExtractFileDir(listed);
    }
    // The measurement logs of a folder.
    static int Logs(const std::string& folder)
    {
        int n = 0;
        for (const auto& e : std::filesystem::directory_iterator(folder)) n += e.path().extension() == ".log";
        return n;
    }
    std::string Folder(const char* name)
    {
        const std::string folder = JoinPath(ProgramFolder(), name);
        ForceDirectories(folder);
        return folder;
    }
    std::string one;
};

} // namespace

// Fault: 가져오기 named the project by the bare name its descriptor gives, in no folder, and 저 장
// under a new path kept the folder it had: a run wrote its files into the program's working
// directory (listed without a folder in 측점선택). And a run kept the folder it took from the
// first project for every later project.
TEST_F(ProjectFolder, RunsAndLogsGoBesideTheProjectFileAsLastSavedOrOpened)
{
    EXPECT_EQ(Run(), one);
    EXPECT_EQ(Logs(one), 1);

    // 저 장 under another folder and name.
    const std::string two = Folder("two");
    ScriptedDialogs save;
    save.AnswerFile(JoinPath(two, "B.tpf")).AnswerMessage(IDOK);
    ASSERT_TRUE(f->btnPrjSave->UserClick());
    EXPECT_EQ(f->LabelPrjName->Caption(), "B");
    EXPECT_EQ(Run(), two);

    // 가져오기 of offsets under a bare project name: beside the file imported.
    const std::string three = Folder("three");
    const std::string offsets = JoinPath(three, "x.OFF");
    { std::ofstream(offsets) << "Tunnel OFFSET File\r\n0.0000\r\nEND\r\n"; }
    ProjectUnsaved = 0;
    f->ProjectChanged = 0;
    ScriptedDialogs import;
    import.AnswerModal(mrNone, [&offsets](TForm& form) {
        auto& d = dynamic_cast<TFImp&>(form);
        EXPECT_TRUE(d.edtPrj->UserType("imp.cpr"));
        d.edtOff->SetText(offsets);
        EXPECT_TRUE(d.AdvGlowButton1->UserClick());
    });
    ASSERT_TRUE(f->btnImport->UserClick());
    EXPECT_EQ(f->ProjectFile, JoinPath(three, "imp"));
    EXPECT_EQ(Run(), three);
    ASSERT_TRUE(f->btnLink->UserClick());  // off, and on again: a new log
    Connect();
    EXPECT_EQ(Logs(three), 1);

    // Opened again, the project saved in two.
    ProjectUnsaved = 0;
    f->ProjectChanged = 0;
    ScriptedDialogs open;
    open.AnswerFile(JoinPath(two, "B.tpf"));
    ASSERT_TRUE(f->btnPrjOpen->UserClick());
    ASSERT_NE(Road, nullptr);
    Connect();
    EXPECT_EQ(Logs(two), 1);
    Page();
    EXPECT_EQ(Run(), two);

    EXPECT_FALSE(FileExists("S20_0000.TMF")) << "nothing in the working directory";

    // A folder chosen for the run's files stays the run's, whatever project comes.
    const std::string chosen = Folder("chosen");
    ScriptedDialogs choose;
    choose.AnswerFile(JoinPath(chosen, "S"));
    ASSERT_TRUE(f->AdvGlowButton42->UserClick());
    choose.AnswerFile(JoinPath(one, "C.tpf")).AnswerMessage(IDOK);
    ASSERT_TRUE(f->btnPrjSave->UserClick());
    EXPECT_EQ(Run(), chosen);
}
