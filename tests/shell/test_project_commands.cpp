// The project commands as the user meets them: New, Open, Save, the recent
// list and the project-list dialog, through the buttons and the dialog responder.
#include "FileSizeLimit.h"
#include "FmImp.h"
#include "FmPrjList.h"
#include "InstSetup.h"
#include "ModelCommon.h"
#include "ProjectCommands.h"
#include "Settings.h"
#include "ShellTestSupport.h"
#include "TRoad.h"

#include <QApplication>
#include <gtest/gtest.h>

#include <csignal>
#include <cmath>
#include <functional>
#include <limits>
#include <sys/resource.h>

namespace {

// The tests compare whole message texts, so the wording here has to match to the character, down
// to the space after the question mark in this text and the next one.
constexpr const char* NewUnsaved = "열려진 프로젝트를 저장하지 않았습니다.\n\n새로운 프로젝트를 작성하시겠습니까 ? ";
constexpr const char* OpenUnsaved = "열려진 프로젝트를 저장하지 않았습니다.\n\n새로운 프로젝트를 여시겠습니까 ? ";
constexpr const char* Overwrite = "프로젝트 파일이 있습니다.\n\n적용시 기존 프로젝트는 삭제됩니다.\n\n적용하시겠습니까 ?";
constexpr const char* Created = "신규 프로젝트를 생성 했습니다.";
constexpr const char* CreateFailed = "신규 프로젝트 생성을 실패했습니다.";
constexpr const char* AsNew = "신규 프로젝트로 설정하겠습니까 ?";
constexpr const char* Saved = "파일 저장 했습니다.";
// A failed save from the button shows this text first, then a blank line and the cause, so tests
// either build the whole text from it or check only how the message begins.
constexpr const char* SaveFailed = "파일 저장을 실패했습니다.";

// Runs each test on a main window that has already been through its start dialog. The order of the
// members matters: the program folder is set up before the window is built and is destroyed after
// it, and the scripted dialogs go before the window does. Tests queue the answers first, then
// press the button, then read back what was shown.
class ProjectCommands : public ::testing::Test {
protected:
    OwnProgramFolder home;
    void SetUp() override
    {
        settings = FreshSettingsFile();
        // The answer for the start dialog must be queued before FormShow, which asks for the work
        // mode at once; the fresh settings file is likewise made before the window can read it.
        ChooseMode(dialogs, 0);
        f.FormShow();
        // Marks where the start dialog's calls end, so that Asked and Call count from the first
        // dialog of the test itself.
        calls = dialogs.Calls().size();
    }
    void TearDown() override { ResetProgramState(); }

    std::string Path(const std::string& name) const { return JoinPath(ProgramFolder(), name); }
    // Texts of the message boxes (and kinds of the other dialogs) since the start dialog.
    std::vector<std::string> Asked() const
    {
        std::vector<std::string> t;
        for (std::size_t i = calls; i < dialogs.Calls().size(); ++i) {
            const DialogCall& c = dialogs.Calls()[i];
            // One list for both kinds keeps the order checkable: a New that succeeds reads as
            // "file" followed by the text of the message.
            t.push_back(c.kind == DialogKind::Message ? c.text : DialogKindName(c.kind));
        }
        return t;
    }
    // The index counts from the same mark as Asked, so Call(1) describes the second entry of that
    // list; at() throws when fewer dialogs were shown.
    const DialogCall& Call(std::size_t i) const { return dialogs.Calls().at(calls + i); }

    // A design typed into the program: an alignment, a section, tables and IP rows.
    void MakeDesign()
    {
        // Road is a global that this helper replaces, so the former alignment is deleted before a
        // new one takes its place.
        DeleteTRoad(Road);
        Road = CreateTRoad();
        Road->AddLine(0, 0, 0, 100, 0, 100, -1);
        // The alignment ends at station 257.0796327, which is the 100 of the straight plus 50π of
        // arc. The section table below stops at 257, just inside that end.
        Road->AddCircle(100, 0, 100, 257.0796327, 100, 200, 100, -1);
        // The last value is the grade in percent belonging to the heights: (55 - 50) / 257 × 100 =
        // 1.94552529.
        Road->AddLineV(0, 50, 257, 55, 1.94552529);
        Road->CalcLength();
        TSeg s;
        s.SetLine(0, 5, -3, 3);
        ClearSectList();
        // With true the lookup adds a section of that name when there is none. The list was just
        // cleared, so it then holds exactly one section, which tests check through SectCount.
        SectList[FindSectIndex("표준", true)]->Insert(0, -1, 1, s, -1);
        // The tables are appended to and not cleared here. A test that calls this helper more than
        // once has to empty the model globals in between, or rows of the earlier design stay in.
        SelTable.Add(0, 257, "표준", "/d/표준.dxf");
        // As the offset apply makes it: the zero row just before the first typed row.
        OffTable.Add(-0.001, 0, 0, 0);
        OffTable.Add(0, 0.5, 0.1, 20);
        SuperElevTable.Add(0, 3, 3, 2, -2);
        SectDxfList.push_back({0, 0, "표준", "/d/표준.dxf"});
        // Row 0 is the header, so typed rows start at 1. Tests read "BP" in cell (0, 1) or "EP" in
        // (0, 2) as the sign that the design on the page is still there, and an empty cell as the
        // sign of a reset.
        f.HIPGrid->SetCell(0, 1, "BP");
        f.HIPGrid->SetCell(1, 1, "0");
        f.HIPGrid->SetCell(2, 1, "0");
        f.HIPGrid->SetCell(0, 2, "EP");
        f.HIPGrid->SetCell(1, 2, "100");
        f.HIPGrid->SetCell(2, 2, "5");
        f.VGrid->SetCell(1, 1, "0");
        f.VGrid->SetCell(2, 1, "50");
        f.edIPSSta->SetText("12.5");
    }

    // Makes a file the current project without opening it. The bytes are never read as a project
    // here, so a test can pass {1} and later recognise the untouched file. A failed write ends
    // only this helper, not the calling test.
    void SetProject(const std::string& file, const std::vector<std::uint8_t>& bytes)
    {
        ASSERT_TRUE(WriteProjectFileSafely(file, bytes));
        SetProjectFile(f, file);
    }

    std::string settings;
    TF1 f;
    ScriptedDialogs dialogs;
    // Number of dialog calls to skip. A test can move it forward to look only at the calls of its
    // next step.
    std::size_t calls = 0;
};

TEST_F(ProjectCommands, NewWritesAnEmptyProjectAndMakesItCurrent)
{
    const std::string file = Path("site.tpf");
    dialogs.AnswerFile(file).AnswerMessage(IDOK);
    ASSERT_TRUE(f.btnPrjNew->UserClick());
    EXPECT_EQ(Asked(), (std::vector<std::string>{"file", Created}));
    const DialogCall& dlg = Call(0);
    // New picks its file with the open kind of dialog, not the save kind, and asks about
    // overwriting in a message of its own.
    EXPECT_FALSE(dlg.file.save);
    EXPECT_EQ(dlg.file.initialDir, DefaultProjectFolder());
    EXPECT_TRUE(DirectoryExists(DefaultProjectFolder()));
    EXPECT_EQ(dlg.file.defaultExt, "tpf");
    EXPECT_EQ(dlg.file.filter, "터널 프로젝트 파일(*.tpf)|*.tpf|모든 파일(*.*)|*.*");
    EXPECT_EQ(Call(1).caption, "확인");
    EXPECT_EQ(ReadBytes(file).size(), 168u);
    EXPECT_EQ(f.ProjectFile, file);
    EXPECT_EQ(f.ProjectName, "site");
    EXPECT_EQ(f.LabelPrjName->Caption(), "site");
    EXPECT_EQ(ReadSetting(settings, Setting::FILE), file);
    EXPECT_EQ(ReadSetting(settings, Setting::LIST1), file);
    // New leaves this flag set although the file was just written, so a test that goes on to
    // another New or Open clears it first; otherwise the unsaved question comes before the file
    // dialog.
    EXPECT_EQ(ProjectUnsaved, 1);
    EXPECT_FALSE(f.Panel1->isVisible());
    EXPECT_TRUE(f.AdvPanelInst->isEnabled());
    // Saved again at once, the new project gives the same file.
    dialogs.AnswerFile(Path("again.tpf")).AnswerMessage(IDOK);
    // Saving the untouched new project must give identical bytes, which shows that New leaves the
    // pages and tables in the same empty state it wrote to the file.
    ASSERT_TRUE(f.btnPrjSave->UserClick());
    EXPECT_EQ(ReadBytes(Path("again.tpf")), ReadBytes(file));
}

TEST_F(ProjectCommands, NewOverAnExistingFileAsksFirstAndNoChangesNothing)
{
    // The design goes straight into the globals and grids, which raises neither unsaved flag. That
    // is why the first dialog below is the file dialog and not the unsaved question.
    MakeDesign();
    const std::string old = Path("old.tpf");
    SetProject(old, {1, 2, 3});
    const std::string other = Path("other.tpf");
    WriteBytes(other, "keep");
    dialogs.AnswerFile(other).AnswerMessage(IDNO);
    ASSERT_TRUE(f.btnPrjNew->UserClick());
    EXPECT_EQ(Asked(), (std::vector<std::string>{"file", Overwrite}));
    EXPECT_EQ(ReadBytes(other), "keep");
    EXPECT_EQ(f.ProjectFile, old);
    ASSERT_NE(Road, nullptr);
    EXPECT_EQ(Road->N, 2);
    EXPECT_EQ(SectCount, 1);
    EXPECT_EQ(f.HIPGrid->Cell(0, 1), "BP");

    // The same choice again, now with Yes: three answers are needed, for the file, the overwrite
    // question and the closing message. Only now is the design dropped and the other file
    // replaced.
    dialogs.AnswerFile(other).AnswerMessage(IDYES).AnswerMessage(IDOK);
    ASSERT_TRUE(f.btnPrjNew->UserClick());
    EXPECT_EQ(ReadBytes(other).size(), 168u);
    EXPECT_EQ(f.ProjectFile, other);
    EXPECT_EQ(Road, nullptr);
    EXPECT_EQ(SectCount, 0);
    EXPECT_EQ(f.HIPGrid->Cell(0, 1), "");
}

TEST_F(ProjectCommands, UnsavedWorkIsAskedAboutBeforeNewAndOpen)
{
    // Either flag: not saved by Save, or applied edits kept only in the temporary file.
    for (int flag : {0, 1}) {
        // Just one of the two flags is set in each pass, so a command that looked at only one of
        // them would miss its question in the other pass.
        ProjectUnsaved = flag == 0;
        f.ProjectChanged = flag == 1;
        // One No for each button. It ends the command before the file dialog, so the list below
        // holds four questions and no "file".
        dialogs.AnswerMessage(IDNO).AnswerMessage(IDNO);
        ASSERT_TRUE(f.btnPrjNew->UserClick());
        ASSERT_TRUE(f.btnPrjOpen->UserClick());
    }
    EXPECT_EQ(Asked(), (std::vector<std::string>{NewUnsaved, OpenUnsaved, NewUnsaved, OpenUnsaved}));
    EXPECT_EQ(Call(0).caption, "주의");
    EXPECT_EQ(Call(0).flags, QuestionFlags);
}

TEST_F(ProjectCommands, ANewProjectThatCannotBeWrittenChangesNothing)
{
    MakeDesign();
    SetProject(Path("old.tpf"), {1});
    // The folder does not exist, so the write fails after the file was chosen. The reset of the
    // design and the entry in the recent list must therefore come after a successful write.
    dialogs.AnswerFile(Path("no-such-folder/x.tpf")).AnswerMessage(IDOK);
    ASSERT_TRUE(f.btnPrjNew->UserClick());
    EXPECT_EQ(Asked(), (std::vector<std::string>{"file", CreateFailed}));
    EXPECT_EQ(f.ProjectFile, Path("old.tpf"));
    ASSERT_NE(Road, nullptr);
    EXPECT_EQ(ReadSetting(settings, Setting::LIST1), "");
}

TEST_F(ProjectCommands, OpenCancelledOrOfAMissingFile)
{
    MakeDesign();
    // The dialog starts in the last project's folder; the point-label option comes along.
    WriteSetting(settings, Setting::FILE, "/site/last.tpf");
    WriteSetting(settings, Setting::YG_NO, "1");
    dialogs.CancelFile();
    ASSERT_TRUE(f.btnPrjOpen->UserClick());
    EXPECT_EQ(Asked(), (std::vector<std::string>{"file"}));
    // The starting folder is cut from the stored path /site/last.tpf as text; neither the folder
    // nor the file exists in this test.
    EXPECT_EQ(Call(0).file.initialDir, "/site");
    // The option is read from the settings even though the file dialog was cancelled.
    EXPECT_EQ(f.btnYeogul->Tag(), 1);

    // A missing file may become a new project holding the open design.
    const std::string file = Path("fresh.tpf");
    dialogs.AnswerFile(file).AnswerMessage(IDNO);
    ASSERT_TRUE(f.btnPrjOpen->UserClick());
    // No to the question leaves the disk as it was, so the next round meets the same missing file
    // again.
    EXPECT_FALSE(FileExists(file));
    dialogs.AnswerFile(file).AnswerMessage(IDYES).AnswerMessage(IDOK);
    ASSERT_TRUE(f.btnPrjOpen->UserClick());
    EXPECT_EQ(Asked(), (std::vector<std::string>{"file", "file", AsNew, "file", AsNew, Created}));
    EXPECT_EQ(f.ProjectFile, file);
    const std::string bytes = ReadBytes(file);
    TProjectData data;
    // An empty string is the reader's answer for success, any other text being its error. Reading
    // the file back proves that the design was written into it, not an empty project.
    ASSERT_EQ(ReadProjectBytes(std::vector<std::uint8_t>(bytes.begin(), bytes.end()), 0, data), "");
    EXPECT_EQ(data.Road->N, 2);
    EXPECT_EQ(ReadSetting(settings, Setting::LIST1), "") << "the recent list is not touched";
    // Opening an existing file leaves this flag at 1, but a project created this way was written
    // from the design on the spot and leaves it at 0.
    EXPECT_EQ(ProjectUnsaved, 0);
    // One that cannot be written is told.
    dialogs.AnswerFile(Path("none/x.tpf")).AnswerMessage(IDYES).AnswerMessage(IDOK);
    ASSERT_TRUE(f.btnPrjOpen->UserClick());
    EXPECT_EQ(Asked().back(), CreateFailed);
    EXPECT_EQ(f.ProjectFile, file);
}

TEST_F(ProjectCommands, AStationIntervalBeyondTheDoubleRangeInTheSettingsIsNoIntervalAndNotWrittenBack)
{
    // Read as infinity, the interval was written back as "INF" after the measuring stations were listed.
    MakeDesign();
    const std::string a = Path("a.tpf");
    f.ProjectName = "a";
    dialogs.AnswerFile(a).AnswerMessage(IDOK);
    ASSERT_TRUE(f.btnPrjSave->UserClick());
    // The first two overflow, since a double ends near 1.8e308. The others are spellings of
    // infinity and NaN, the last two as older Windows runtimes print them. Each must count as no
    // interval.
    for (const char* bad : {"1e400", "-1e400", "inf", "1.#INF", "-1.#IND"}) {
        SCOPED_TRACE(bad);
        ASSERT_TRUE(WriteSetting(settings, Setting::INC, bad));
        // The open in the previous pass set the unsaved flag again. Left set, it would bring up
        // the unsaved question, for which no answer is queued.
        ProjectUnsaved = 0;
        f.ProjectChanged = 0;
        dialogs.AnswerFile(a);
        ASSERT_TRUE(f.btnPrjOpen->UserClick());
        EXPECT_EQ(f.cbStaList->count(), 13) << "the 20 m chain stations, as with no interval";
        // The open writes the interval back, so the bad text has to be gone from the settings file
        // afterwards and not merely ignored while reading.
        EXPECT_EQ(ReadSetting(settings, Setting::INC), "0");
    }
}

TEST_F(ProjectCommands, SaveResetOpenSaveGivesTheSameFile)
{
    MakeDesign();
    f.ed_cpt_n->SetText("1234.5");
    f.cbArcGrid2->SetChecked(true);
    f.ArcGrid2->SetCell(0, 1, "A");
    f.ArcGrid2->SetCell(1, 1, "1");
    f.ArcGrid2->SetCell(2, 1, "2");
    f.HIPGrid->SetCell(3, 1, "");  // an empty cell inside the used rows
    const std::string a = Path("a.tpf"), b = Path("b.tpf");
    f.ProjectName = "a";
    dialogs.AnswerFile(a).AnswerMessage(IDOK);
    ASSERT_TRUE(f.btnPrjSave->UserClick());
    EXPECT_EQ(Asked(), (std::vector<std::string>{"file", Saved}));
    EXPECT_TRUE(Call(0).file.save);
    // No project file is set yet, so the save dialog starts in the program folder; the proposed
    // name comes from ProjectName.
    EXPECT_EQ(Call(0).file.initialDir, f.ProgramFolder);
    EXPECT_EQ(Call(0).file.fileName, "a");
    EXPECT_EQ(f.ProjectFile, a);
    // Taken before the reset because that deletes Road. It is compared exactly after the reload,
    // so the numbers must pass through the file without any rounding.
    const double elev = Road->CalcElev(120);

    // Without the reset, the checks after the open could pass on values that were merely left over
    // in the window.
    ResetProject(f);
    EXPECT_EQ(Road, nullptr);
    EXPECT_EQ(f.HIPGrid->Cell(0, 1), "");
    ProjectUnsaved = 0;
    dialogs.AnswerFile(a);
    ASSERT_TRUE(f.btnPrjOpen->UserClick());
    ASSERT_NE(Road, nullptr);
    EXPECT_EQ(Road->CalcElev(120), elev);
    EXPECT_EQ(f.HIPGrid->Cell(0, 2), "EP");
    EXPECT_EQ(f.HIPGrid->RowCount(), 20) << "the page keeps its empty rows to type into";
    // The measuring stations every 20 m chain of the alignment (0-257.08) that have a section (0-257).
    EXPECT_EQ(f.cbStaList->count(), 13);
    // Chains 0, 20, ..., 240 make 13 stations; the next one, 260, lies past both the section range
    // and the end of the alignment.
    EXPECT_EQ(f.cbStaList4->count(), 13);
    EXPECT_EQ(f.edIPSSta->Text(), "12.5");
    EXPECT_EQ(f.ed_cpt_n->Text(), "1234.5");
    EXPECT_TRUE(f.ArcGrid2->Visible());
    EXPECT_TRUE(f.cbArcGrid2->Checked());
    EXPECT_EQ(SelTable.Rows.at(0)->DxfName, "/d/표준.dxf");
    EXPECT_EQ(f.SectGrid->Cell(0, 1), "표준") << "the registered sections are listed";
    EXPECT_EQ(f.GridSel->Cell(2, 1), "표준") << "the sections per station are shown";
    EXPECT_EQ(f.GridSelSect->Cell(0, 1), "표준");
    EXPECT_EQ(f.GridSectDXF->Cell(1, 1), "/d/표준.dxf") << "and the drawings of the sections";
    // An open sets this flag but clears ProjectChanged, which stands for applied edits kept only
    // in the temporary file.
    EXPECT_EQ(ProjectUnsaved, 1);
    EXPECT_EQ(f.ProjectChanged, 0);
    EXPECT_EQ(ReadSetting(settings, Setting::LIST1), a);

    dialogs.AnswerFile(b).AnswerMessage(IDOK);
    ASSERT_TRUE(f.btnPrjSave->UserClick());
    // Equal bytes cover the parts of the project that the checks above do not name one by one.
    EXPECT_EQ(ReadBytes(b), ReadBytes(a));
}

// Fault: 저 장 under a new name made the file ProjectFile alone: the label kept the old name, and
// the folder, the settings and the dialogs the file opened before.
TEST_F(ProjectCommands, ASaveUnderANewNameMakesThatFileTheProject)
{
    MakeDesign();
    const std::string a = Path("a.tpf");
    SetProject(a, {});
    // The file made current in the line before is empty; this puts the design into it, 1 meaning
    // success. The save button then has a project with a real file to move away from.
    ASSERT_EQ(SaveProjectFile(f, a), 1);
    const std::string folder = Path("elsewhere");
    // The folder has to exist beforehand, because a save into a missing folder fails.
    ForceDirectories(folder);
    const std::string b = JoinPath(folder, "b.tpf");
    dialogs.AnswerFile(b).AnswerMessage(IDOK);
    ASSERT_TRUE(f.btnPrjSave->UserClick());
    EXPECT_EQ(f.ProjectFile, b);
    EXPECT_EQ(f.ProjectName, "b");
    EXPECT_EQ(f.ProjectFolder, folder);
    EXPECT_EQ(f.LabelPrjName->Caption(), "b");
    EXPECT_EQ(f.LabelPrjName->Hint(), folder);
    EXPECT_EQ(ReadSetting(settings, Setting::FILE), b);
    EXPECT_EQ(ReadSetting(settings, Setting::FOLDER), folder);
    // The next save and open start at the file saved under.
    dialogs.AnswerFile("").AnswerFile("");
    ASSERT_TRUE(f.btnPrjSave->UserClick());
    ASSERT_TRUE(f.btnPrjOpen->UserClick());
    // The two dialogs must be the last two calls: an empty file name ends each command without a
    // further message, and only the folder and name offered are of interest.
    const std::size_t n = dialogs.Calls().size();
    EXPECT_EQ(dialogs.Calls()[n - 2].file.initialDir, folder);
    EXPECT_EQ(dialogs.Calls()[n - 2].file.fileName, "b");
    EXPECT_EQ(dialogs.Calls()[n - 1].file.initialDir, folder);

    // A save that fails changes none of it.
    dialogs.AnswerFile(JoinPath(UnwritablePath(), "c.tpf")).AnswerMessage(IDOK);
    ASSERT_TRUE(f.btnPrjSave->UserClick());
    // Compares only the beginning of the text, since the cause that follows depends on the path.
    EXPECT_EQ(Asked().back().rfind("파일 저장을 실패했습니다.", 0), 0u);
    EXPECT_EQ(f.ProjectFile, b);
    EXPECT_EQ(f.LabelPrjName->Caption(), "b");
}

// Every cell of a grid, header row included.
std::vector<std::vector<std::string>> AllCells(const TStringGrid& g)
{
    // The result is indexed by row and then column, while Cell takes the column first.
    std::vector<std::vector<std::string>> cells(g.RowCount());
    for (int r = 0; r < g.RowCount(); ++r)
        for (int c = 0; c < g.ColCount(); ++c) cells[r].push_back(g.Cell(c, r));
    return cells;
}

// A design made on the pages as a user makes it comes back into the pages that
// show it: the IP grid in its type's layout, the element table and the section list.
TEST_F(ProjectCommands, APageMadeProjectOpensIntoItsPages)
{
    // Setting the name is enough to count as having a project; no file start.tpf is written.
    f.ProjectFile = Path("start.tpf");
    f.resize(1366, 768);
    f.show();
    QApplication::processEvents();
    // 평면 선형: cubic-parabola IPs, applied.
    ASSERT_TRUE(f.pBaseDataEd->UserSelectPage(1));
    ASSERT_TRUE(f.cbIPType->UserChoose(1));
    ASSERT_TRUE(f.edIPSSta->UserType("100"));
    // Short rows leave their remaining cells untyped. The type chosen above gives the grid five
    // columns, so IP1 fills its whole row while BP and EP fill three cells.
    const std::vector<std::vector<std::string>> ips = {
        {"BP", "0", "0"}, {"IP1", "600", "0", "300", "60"}, {"EP", "1000", "400"}};
    for (std::size_t r = 0; r < ips.size(); ++r)
        for (std::size_t c = 0; c < ips[r].size(); ++c)
            ASSERT_TRUE(f.HIPGrid->UserEditCell(static_cast<int>(c), static_cast<int>(r) + 1, ips[r][c]));
    // Applying builds Road from the typed rows. The copies of the grids are taken after it, so
    // they hold whatever the apply itself wrote into the cells.
    ASSERT_TRUE(f.AdvGlowButton5->UserClick());
    ASSERT_NE(Road, nullptr);
    ASSERT_GE(Road->N, 3);
    const int elements = Road->N;
    const auto hip = AllCells(*f.HIPGrid);
    const auto elementRows = AllCells(*f.GridHA);
    ASSERT_EQ(f.HIPGrid->ColCount(), 5);
    // 단면: two sections registered from typed outlines.
    ASSERT_TRUE(f.pBaseDataEd->UserSelectPage(f.pSection->PageIndex()));
    ASSERT_TRUE(f.rgDMS->UserChoose(0));
    const std::vector<std::vector<std::string>> left = {{"호", "5", "", "0", "0", "", "", "0", "90"},
                                                        {"직선", "", "", "-5", "0", "-5", "-2"}};
    // The right side gets the left outline mirrored: the line from (-5, 0) to (-5, -2) becomes (5,
    // 0) to (5, -2). Only "-5" changes sign, while the height -2 stays. Typing starts at column 1
    // and row 1.
    for (TStringGrid* g : {f.GridL, f.GridR})
        for (std::size_t r = 0; r < left.size(); ++r)
            for (std::size_t c = 0; c < left[r].size(); ++c)
                if (!left[r][c].empty()) {
                    std::string cell = left[r][c];
                    if (g == f.GridR && cell == "-5") cell = "5";
                    ASSERT_TRUE(g->UserEditCell(static_cast<int>(c) + 1, static_cast<int>(r) + 1, cell));
                }
    ASSERT_TRUE(f.edtSectName->UserType("표준A"));
    ASSERT_TRUE(f.AdvGlowButton34->UserClick());
    ASSERT_TRUE(f.edtSectName->UserType("B"));
    ASSERT_TRUE(f.AdvGlowButton36->UserClick());
    ASSERT_EQ(SectCount, 2);
    const auto sectRows = AllCells(*f.SectGrid);
    // Asked().front() is evaluated only when the check fails, so streaming it is no access to an
    // empty list when nothing was asked.
    EXPECT_TRUE(Asked().empty()) << Asked().front();

    const std::string a = Path("made.tpf"), b = Path("again.tpf");
    f.ProjectName = "made";
    dialogs.AnswerFile(a).AnswerMessage(IDOK);
    ASSERT_TRUE(f.btnPrjSave->UserClick());
    ASSERT_EQ(f.ProjectFile, a);

    ResetProject(f);
    ProjectUnsaved = 0;
    f.ProjectChanged = 0;
    // Seven columns here against five for the type that was saved: the open has to switch the
    // layout before it fills the cells, or the comparison with the saved copy fails.
    EXPECT_EQ(f.HIPGrid->ColCount(), 7) << "the reset lays the grid out for the first IP type";
    EXPECT_EQ(f.HIPGrid->Cell(4, 0), "A1");
    EXPECT_EQ(f.GridHA->Cell(0, 1), "");
    EXPECT_EQ(f.SectGrid->Cell(0, 1), "");
    EXPECT_EQ(f.edtSectName->Text(), "");

    dialogs.AnswerFile(a);
    ASSERT_TRUE(f.btnPrjOpen->UserClick());
    ASSERT_NE(Road, nullptr);
    EXPECT_EQ(Road->N, elements);
    EXPECT_EQ(f.cbIPType->ItemIndex(), 1);
    EXPECT_EQ(f.cbIPType->Tag(), 1) << "the loaded type is the accepted one";
    EXPECT_EQ(AllCells(*f.HIPGrid), hip) << "the cubic-parabola layout and the typed IPs";
    EXPECT_EQ(f.edIPSSta->Text(), "100");
    EXPECT_EQ(AllCells(*f.GridHA), elementRows) << "the element table shows the alignment";
    EXPECT_EQ(AllCells(*f.SectGrid), sectRows) << "the registered sections are listed";

    dialogs.AnswerFile(b).AnswerMessage(IDOK);
    ASSERT_TRUE(f.btnPrjSave->UserClick());
    // Had the open applied the table again, Road would be rebuilt from the cell texts and could
    // differ from the stored numbers in its last digits.
    EXPECT_EQ(ReadBytes(b), ReadBytes(a)) << "the table is shown, not applied: nothing is rounded";
}

TEST_F(ProjectCommands, ARefusedFileLeavesEverythingAsItWas)
{
    MakeDesign();
    const std::string current = Path("current.tpf");
    SetProject(current, {1});
    // Puts the current file into the recent list, so that LIST1 can show below that a refused file
    // was not entered ahead of it.
    AddRecentProject(f);
    ProjectUnsaved = 0;
    // A slope project, a damaged one, one of an unknown version.
    TProjectPages pages;
    pages.HIP.Cols = pages.Arc.Cols = pages.V.Cols = pages.Arc2.Cols = 4;
    TProjectSource source;
    source.Pages = &pages;
    // One set of pages serves both files, which differ only in the work mode; the window was
    // started in the general mode and must refuse the other.
    const std::vector<std::uint8_t> general = ProjectFileBytes(source);
    source.WorkMode = 1;
    const std::vector<std::uint8_t> slope = ProjectFileBytes(source);
    // Keeps the first 160 bytes, so the reader runs out of data before the project is complete.
    const std::vector<std::uint8_t> cut(general.begin(), general.begin() + 160);
    std::vector<std::uint8_t> unknown = general;
    // Overwrites one character near the start, giving a version the reader does not know, while
    // the rest remains a complete project.
    unknown[3] = '9';
    struct Case {
        const char* name;
        std::vector<std::uint8_t> bytes;
        const char* message;
    };
    const Case cases[] = {{"slope.tpf", slope, "[일반 터널] 입니다. [슬로프] 프로젝트를 열 수 없습니다."},
                          {"cut.tpf", cut, "프로젝트 파일을 읽을 수 없습니다."},
                          {"v19.tpf", unknown, "파일 버젼이 틀립니다."}};
    for (const Case& c : cases) {
        ASSERT_TRUE(WriteProjectFileSafely(Path(c.name), c.bytes));
        dialogs.AnswerFile(Path(c.name)).AnswerMessage(IDOK);
        ASSERT_TRUE(f.btnPrjOpen->UserClick());
        EXPECT_EQ(Asked().back(), c.message);
        EXPECT_EQ(dialogs.Calls().back().caption, "주의");
        ASSERT_NE(Road, nullptr) << c.name;
        EXPECT_EQ(Road->N, 2);
        EXPECT_EQ(SectCount, 1);
        EXPECT_EQ(SelTable.Count, 1);
        EXPECT_EQ(f.HIPGrid->Cell(0, 2), "EP");
        EXPECT_EQ(f.ProjectFile, current);
        EXPECT_EQ(f.LabelPrjName->Caption(), "current");
        EXPECT_EQ(ReadSetting(settings, Setting::LIST1), current);
        EXPECT_EQ(ReadSetting(settings, Setting::LIST2), "");
        // The next pass depends on this too: a flag raised by a refused open would bring the
        // unsaved question before the file dialog.
        EXPECT_EQ(ProjectUnsaved, 0);
    }
}

// A project holding a section of 150 bytes was refused as damaged. It opens now, every section
// listed, and says once which sections the measured files cannot name; a project of short names
// opens without a word.
TEST_F(ProjectCommands, ALongSectionNameIsToldOnceAndTheProjectOpensWhole)
{
    // 74 syllables of two bytes each plus the two characters of "-1" make 150 in CP949. The same
    // name takes 224 bytes in UTF-8, so the length depends on which encoding is counted.
    std::string longName;
    for (int k = 0; k < 74; ++k) longName += "단";
    longName += "-1";  // 150 CP949 bytes
    const std::string other(120, 'L');
    ClearSectList();
    double sta = 0;
    for (const std::string& name : {std::string("A"), other, longName}) {
        TSeg s;
        s.SetLine(0, 5, -3, 3);
        SectList[FindSectIndex(name, true)]->Insert(0, -1, 1, s, -1);
        SelTable.Add(sta, sta + 100, name, "");
        // The station makes the paths differ, /d/0.dxf, /d/100.dxf and /d/200.dxf, and the ranges
        // follow one another, so the long name ends up in row 3 of each grid.
        SectDxfList.push_back({0, 0, name, "/d/" + std::to_string(static_cast<int>(sta)) + ".dxf"});
        sta += 100;
    }
    const std::string file = Path("long.tpf");
    ASSERT_EQ(SaveProjectFile(f, file), 1);
    ResetProject(f);
    ProjectUnsaved = 0;
    calls = dialogs.Calls().size();
    dialogs.AnswerFile(file).AnswerMessage(IDOK);
    ASSERT_TRUE(f.btnPrjOpen->UserClick());
    // The expected text comes from the program's own function, given the names in list order, so
    // the test need not repeat the length limit.
    EXPECT_EQ(Asked(), (std::vector<std::string>{"file", LongSectNamesMessage({"A", other, longName})}));
    EXPECT_EQ(Call(1).caption, "주의");
    EXPECT_EQ(f.ProjectFile, file);
    ASSERT_EQ(SectCount, 3);
    for (int row : {1, 2, 3}) EXPECT_EQ(f.SectGrid->Cell(0, row), SectList[row - 1]->Name);
    EXPECT_EQ(f.GridSel->Cell(2, 3), longName);
    EXPECT_EQ(f.GridSectDXF->Cell(0, 3), longName);
    // Saved again as it was read.
    const std::string again = Path("again.tpf");
    dialogs.AnswerFile(again).AnswerMessage(IDOK);
    ASSERT_TRUE(f.btnPrjSave->UserClick());
    EXPECT_EQ(ReadBytes(again), ReadBytes(file));

    // The second half saves a project with one short name over the same file. The list of dialogs
    // must then end at "file", with no message after it.
    ClearSectList();
    SelTable.Clear();
    SectDxfList.clear();
    FindSectIndex("B", true);
    ASSERT_EQ(SaveProjectFile(f, file), 1);
    ProjectUnsaved = 0;
    calls = dialogs.Calls().size();
    dialogs.AnswerFile(file);
    ASSERT_TRUE(f.btnPrjOpen->UserClick());
    EXPECT_EQ(Asked(), std::vector<std::string>{"file"});
    EXPECT_EQ(SectCount, 1);
}

TEST_F(ProjectCommands, ASaveWhoseWritesFailKeepsTheOldFileAndItsBackup)
{
    MakeDesign();
    const std::string file = Path("big.tpf"), bak = Path("big.bak");
    SetProject(file, std::vector<std::uint8_t>(10, 1));
    // The second write moves the first content to the .bak file: ones in the backup and twos in
    // the project, so the two can be told apart after the failed save.
    ASSERT_TRUE(WriteProjectFileSafely(file, std::vector<std::uint8_t>(10, 2)));
    dialogs.AnswerFile(file).AnswerMessage(IDOK);
    {
        // The limit holds only inside this block, so that the reads and checks below run without
        // it. The design needs more than 100 bytes, as an empty project alone takes 168, and the
        // write breaks off part way.
        FileSizeLimit limit(100);
        ASSERT_TRUE(f.btnPrjSave->UserClick());
    }
    EXPECT_EQ(Asked(), (std::vector<std::string>{"file", std::string(SaveFailed) + "\n\n" + file + " 파일을 쓸 수 없습니다."}));
    EXPECT_EQ(Call(1).caption, "주의");
    EXPECT_EQ(ReadBytes(file), std::string(10, '\x02'));
    // The backup must still hold the ones: a failed save may not push the good file into it
    // either.
    EXPECT_EQ(ReadBytes(bak), std::string(10, '\x01'));
    EXPECT_EQ(f.ProjectFile, file);
}

// A number that is not finite in the design fails every save: the Save
// command said so without a cause. It names the part that holds the number.
TEST_F(ProjectCommands, ASaveRefusedForANumberThatIsNotFiniteNamesWhere)
{
    const double inf = std::numeric_limits<double>::infinity();
    // Each case damages a fresh design in one place and names the part the message must give. For
    // the grade 1e308, the rise over 257 m is about 2.57e308 even when taken as percent, beyond
    // the largest double of about 1.8e308.
    const struct Case {
        const char* part;
        std::function<void()> spoil;
    } cases[] = {
        {"구간별 단면", [inf] { SelTable.Add(257, inf, "표준", ""); }},
        {"종단 선형", [inf] { Road->VSegs[0]->G1 = inf; }},
        // A finite grade whose rise over the element is not: the reader would refuse the file.
        {"종단 선형", [] { Road->VSegs[0]->G1 = 1e308; }},
        {"이격량", [] { OffTable.Add(10, 0, std::nan(""), 0); }},
        {"단면 표준", [inf] {
             TSeg s;
             s.SetLine(0, 5, -3, inf);
             SectList[FindSectIndex("표준", false)]->Insert(0, -1, 1, s, -1);
         }},
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(k.part);
        MakeDesign();
        k.spoil();
        const std::string file = Path("spoilt.tpf");
        dialogs.AnswerFile(file).AnswerMessage(IDOK);
        // Moved forward in each pass, so that Asked shows only the dialogs of this case.
        calls = dialogs.Calls().size();
        ASSERT_TRUE(f.btnPrjSave->UserClick());
        EXPECT_EQ(Asked(), (std::vector<std::string>{
                               "file", std::string(SaveFailed) + "\n\n" + k.part +
                                           "에 저장할 수 없는 수(무한대 또는 NaN)가 있습니다."}));
        EXPECT_FALSE(FileExists(file));
        // MakeDesign appends to the tables, so a spoilt row left from this case would be reported
        // in the next one under the wrong part.
        ResetModelGlobals();
    }
}

TEST_F(ProjectCommands, TheTemporaryProjectKeepsAppliedEditsWithoutMakingThemSaved)
{
    MakeDesign();
    const std::string current = Path("current.tpf");
    SetProject(current, {1});
    // The name "0" stands for the temporary project in the program folder. The second save moves
    // the first one to __Temp.bak, and equal contents show that saving did not alter the design.
    EXPECT_EQ(SaveProjectFile(f, "0"), 1);
    EXPECT_EQ(SaveProjectFile(f, "0"), 1);
    const std::string temp = JoinPath(f.ProgramFolder, "__Temp.tpf");
    EXPECT_EQ(ReadBytes(temp), ReadBytes(JoinPath(f.ProgramFolder, "__Temp.bak")));
    EXPECT_EQ(f.ProjectChanged, 1) << "the edits are not in the project file yet";
    EXPECT_EQ(f.ProjectFile, current);
    ResetProject(f);
    // Loading by the same "0" brings back the design after the reset, so the edits survive in the
    // temporary file alone.
    ASSERT_EQ(LoadProjectFile(f, "0"), 1);
    ASSERT_NE(Road, nullptr);
    EXPECT_EQ(Road->N, 2);
    EXPECT_EQ(f.HIPGrid->Cell(0, 1), "BP");
}

TEST_F(ProjectCommands, RecentProjectsNewestFirstEachOnceAtMostNine)
{
    // After ten entries the list holds 10 down to 2, as the tenth pushes out 1. Adding /P/4.TPF
    // then removes /p/4.tpf, found regardless of case, and puts the new spelling first, which
    // leaves nine.
    for (int i = 1; i <= 10; ++i) {
        f.ProjectFile = "/p/" + std::to_string(i) + ".tpf";
        AddRecentProject(f);
    }
    f.ProjectFile = "/P/4.TPF";  // already listed, in other letters
    AddRecentProject(f);
    TStringList list;
    ReadRecentProjects(f, list);
    const std::vector<std::string> expected = {"/P/4.TPF", "/p/10.tpf", "/p/9.tpf", "/p/8.tpf", "/p/7.tpf",
                                               "/p/6.tpf", "/p/5.tpf",  "/p/3.tpf", "/p/2.tpf"};
    ASSERT_EQ(list.Count(), 9);
    for (int i = 0; i < 9; ++i) EXPECT_EQ(list[i], expected[i]);
}

TEST_F(ProjectCommands, AProjectFromTheListIsOpenedLikeOpen)
{
    MakeDesign();
    const std::string a = Path("listed.tpf");
    dialogs.AnswerFile(a).AnswerMessage(IDOK);
    ASSERT_TRUE(f.btnPrjSave->UserClick());
    f.ProjectFile = a;
    AddRecentProject(f);
    // Entered after listed.tpf and therefore in row 1 of the dialog, with listed.tpf in row 2. No
    // such file is ever written.
    f.ProjectFile = Path("gone.tpf");
    AddRecentProject(f);
    ResetProject(f);
    ProjectUnsaved = 1;

    // The dialog lists both; the deleted one is told, the other one asked about and opened.
    dialogs.AnswerModal(mrNone, [](TForm& form) {
        // The cast to a reference throws if the window opened some other form, so the script
        // cannot go on with the wrong dialog.
        auto& list = dynamic_cast<TFPrjList&>(form);
        EXPECT_EQ(list.Grid->Cell(0, 1), "gone");
        EXPECT_EQ(list.Grid->Cell(1, 2), JoinPath(ProgramFolder(), "listed.tpf"));
        EXPECT_TRUE(list.Grid->UserDblClickCell(0, 1));
    });
    dialogs.AnswerMessage(IDOK);
    ASSERT_TRUE(f.SpeedButton1->UserClick());
    // The missing file is reported without the unsaved question, although the flag is set: the
    // file is looked for first.
    EXPECT_EQ(Asked().back(), "프로젝트 파일이 없습니다.");
    EXPECT_EQ(dialogs.Calls().back().caption, "확인");
    EXPECT_EQ(Road, nullptr);

    dialogs.AnswerModal(mrNone, [](TForm& form) {
        auto& list = dynamic_cast<TFPrjList&>(form);
        list.Grid->SetRow(2);
        EXPECT_TRUE(list.AdvGlowButton1->UserClick());
    });
    dialogs.AnswerMessage(IDYES);
    ASSERT_TRUE(f.SpeedButton1->UserClick());
    // For a file that exists, the unsaved question does come, with the same text as from the open
    // button.
    EXPECT_EQ(Asked().back(), OpenUnsaved);
    ASSERT_NE(Road, nullptr);
    EXPECT_EQ(Road->N, 2);
    EXPECT_EQ(f.ProjectFile, a);
    EXPECT_EQ(ReadSetting(settings, Setting::LIST1), a);

    dialogs.AnswerModal(mrNone, [](TForm& form) {
        EXPECT_TRUE(dynamic_cast<TFPrjList&>(form).AdvGlowButton2->UserClick());
    });
    ASSERT_TRUE(f.SpeedButton1->UserClick());
    // No scripted answer is left over, so closing the list by its other button asked nothing and
    // each earlier answer was used.
    EXPECT_EQ(dialogs.Pending(), 0u);
}

TEST_F(ProjectCommands, StatusPanelTwoSwitchesTheInputGridsEditing)
{
    EXPECT_EQ(f.AdvOfficeStatusBar1->Panels(2).Text(), "그리드 블럭 복사 모드 [OFF]");
    ASSERT_TRUE(f.AdvOfficeStatusBar1->UserClickPanel(2));
    EXPECT_EQ(GridBlockCopyMode, 1);
    EXPECT_EQ(f.AdvOfficeStatusBar1->Panels(2).Text(), "그리드 블럭 복사 모드 [ON]");
    EXPECT_EQ(BlockCopyGrids(f).size(), 20u);
    // Block copying and typing into cells exclude each other: editing goes off in each of these
    // grids with the mode on and comes back with it off.
    for (TStringGrid* g : BlockCopyGrids(f)) EXPECT_FALSE(g->Options() & goEditing) << g->Name();
    ASSERT_TRUE(f.AdvOfficeStatusBar1->UserClickPanel(1));  // another panel does nothing
    EXPECT_EQ(GridBlockCopyMode, 1);
    ASSERT_TRUE(f.AdvOfficeStatusBar1->UserClickPanel(2));
    EXPECT_EQ(GridBlockCopyMode, 0);
    for (TStringGrid* g : BlockCopyGrids(f)) EXPECT_TRUE(g->Options() & goEditing) << g->Name();
    // Any text but the "[OFF]" one turns the mode off.
    f.AdvOfficeStatusBar1->Panels(2).SetText("?");
    // The click decides by the text on the panel and not by GridBlockCopyMode: the mode is already
    // 0 here, yet the click takes the turn-off path and puts the "[OFF]" text back.
    ASSERT_TRUE(f.AdvOfficeStatusBar1->UserClickPanel(2));
    EXPECT_EQ(GridBlockCopyMode, 0);
    EXPECT_EQ(f.AdvOfficeStatusBar1->Panels(2).Text(), "그리드 블럭 복사 모드 [OFF]");
}

} // namespace

namespace {

// The instrument panel as the surveyor set it, and whether 연 결 goes through with it.
std::vector<std::string> Panel(TF1& f)
{
    return {f.cbMaker->Text(),  f.cbModel->Text(),        std::to_string(f.rCR->ItemIndex()),
            f.edK->Text(),      f.edMeasWaitTime->Text(), f.cbComPort->Text(),
            f.lblLastDate->Caption(), f.lblLastIPN->Caption()};
}

// Tells whether the link came up by the button's caption, which offers to disconnect once
// connected. It disconnects again before returning, so it can be called after every command and
// leaves no open link behind.
bool Connects(TF1& f)
{
    if (!f.btnLink->UserClick()) return false;
    const bool on = f.btnLink->Caption() == "연결 해제";
    if (on) f.btnLink->UserClick();
    return on;
}

} // namespace

// The panel holds the surveyor's instrument, not the project's: an open set it back to the first
// maker while the models stayed the last maker's, with the correction off and k 0, so that 연 결
// was refused ("지원하지 않는 기종이 선택되었습니다.") and the close stored that pair.
TEST_F(ProjectCommands, TheInstrumentPanelKeepsTheInstrumentThroughEveryProjectCommand)
{
    const std::string a = Path("a.tpf");
    dialogs.AnswerFile(a).AnswerMessage(IDOK);
    ASSERT_TRUE(f.btnPrjNew->UserClick());
    // The maker comes first because the list of models depends on it.
    ASSERT_TRUE(f.cbMaker->UserChoose("Topcon"));
    ASSERT_TRUE(f.cbModel->UserChoose("GTS II"));
    ASSERT_TRUE(f.rCR->UserChoose(1));
    ASSERT_TRUE(f.edK->UserType("0.14"));
    ASSERT_TRUE(f.edMeasWaitTime->UserType("2.5"));
    ASSERT_TRUE(f.cbComPort->UserChoose(SimulatedPortName));
    f.edipN->SetText("100");
    ASSERT_TRUE(Connects(f));  // the last set-up: today, at station N 100
    // Taken after connecting, since that fills in the last date and station. Entry 7 is the last
    // station N, checked next to be sure the connection recorded it.
    const std::vector<std::string> panel = Panel(f);
    ASSERT_EQ(panel[7], "100");

    const auto expectKept = [&](const char* after) {
        SCOPED_TRACE(after);
        EXPECT_EQ(Panel(f), panel);
        // The model list must be the one of the maker shown; a list left from another maker would
        // not fit the chosen pair.
        EXPECT_EQ(f.cbModel->Items().Count(), InstModels(f.cbMaker->ItemIndex()).Count());
        // Project commands set the station back to 0. Connecting with that would record 0 as the
        // last station and spoil the comparison after the next command.
        f.edipN->SetText("100");
        const std::size_t before = dialogs.Calls().size();
        EXPECT_TRUE(Connects(f));
        EXPECT_EQ(dialogs.Calls().size(), before) << "connected without a word";
    };
    // 신 규
    ProjectUnsaved = 0;
    dialogs.AnswerFile(Path("b.tpf")).AnswerMessage(IDOK);
    ASSERT_TRUE(f.btnPrjNew->UserClick());
    EXPECT_EQ(f.edipN->Text(), "0") << "the station typed for the last project goes";
    expectKept("new");
    // 열 기
    ProjectUnsaved = 0;
    dialogs.AnswerFile(a);
    ASSERT_TRUE(f.btnPrjOpen->UserClick());
    ASSERT_EQ(f.ProjectFile, a);
    expectKept("open");
    // The recent list
    ProjectUnsaved = 0;
    dialogs.AnswerModal(mrNone, [](TForm& form) {
        auto& list = dynamic_cast<TFPrjList&>(form);
        // The open before put a.tpf at the top of the recent list, so b.tpf is in row 2.
        EXPECT_TRUE(list.Grid->UserDblClickCell(0, 2));
    });
    ASSERT_TRUE(f.SpeedButton1->UserClick());
    ASSERT_EQ(f.ProjectFile, Path("b.tpf"));
    expectKept("recent list");
    // 가져오기 of a project named only
    ProjectUnsaved = 0;
    dialogs.AnswerModal(mrNone, [](TForm& form) {
        auto& d = dynamic_cast<TFImp&>(form);
        EXPECT_TRUE(d.edtPrj->UserType("imported.cpr"));
        EXPECT_TRUE(d.AdvGlowButton1->UserClick());
    });
    ASSERT_TRUE(f.btnImport->UserClick());
    expectKept("import");

    // The close stores the instrument the panel shows.
    dialogs.AnswerMessage(IDYES);
    // Confirms the close with the one answer queued above. The settings are read afterwards
    // because the instrument is stored by the close.
    ASSERT_TRUE(TryClose(f));
    EXPECT_EQ(ReadSetting(settings, Setting::MAKER), "Topcon");
    EXPECT_EQ(ReadSetting(settings, Setting::MODEL), "GTS II");
    EXPECT_EQ(ReadSetting(settings, Setting::ISCR), "1");
    EXPECT_EQ(ReadSetting(settings, Setting::CRK), "0.14");
    EXPECT_EQ(dialogs.Pending(), 0u);
}
