// The scan page's point-cloud conversion as a user runs it: the refusals before it starts, the
// wait panel, the stop question through the keyboard hook, the phase times in the status bar.
#include "../shell/ShellTestSupport.h"
#include "../model/model_fixture.h"

#include "FilePaths.h"
#include "Fm1.h"
#include "ModelGlobals.h"
#include "ScanFile.h"
#include "TRoad.h"
#include "TextCodec.h"

#include <QApplication>
#include <QAction>
#include <QTimer>

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

namespace {

class ScanPage : public ::testing::Test {
protected:
    OwnProgramFolder home;
    void SetUp() override
    {
        ResetModelGlobals();
        settings = FreshSettingsFile();
        ChooseMode(dialogs, wmTunnel);
        f.FormShow();
        f.show();
        f.Pager1->SetActivePage(f.pScan);
        QApplication::processEvents();
    }
    void TearDown() override { ResetProgramState(); }
    std::vector<DialogCall> Messages() const
    {
        std::vector<DialogCall> shown;
        for (const DialogCall& c : dialogs.Calls())
            if (c.kind == DialogKind::Message) shown.push_back(c);
        return shown;
    }
    // A point cloud whose count line says `count` (by default, the lines there are).
    std::string Cloud(const std::string& name, int points, int count = -1)
    {
        const std::string p = JoinPath(ProgramFolder(), name);
        std::ofstream out(p, std::ios::binary);
        out << (count < 0 ? points : count) << "\n";
        for (int i = 0; i < points; ++i) out << (i % 7) - 3 << " " << (i % 90) + 5 << " 10 0 1 2 3\n";
        return p;
    }
    TButton* Convert() { return f.findChild<TButton*>("btnPTS2PN2"); }
    void Straight()
    {
        Road = CreateTRoad();
        ASSERT_TRUE(Road->AddLine(0, 0, 0, 100, 0, 100, -1));
    }

    TF1 f;
    ScriptedDialogs dialogs;
    std::string settings;
};

TEST_F(ScanPage, ConversionRefusesWithoutProjectFileOrAlignment)
{
    const std::string pts = Cloud("c.pts", 10);
    dialogs.AnswerMessage(IDOK);
    ASSERT_TRUE(Convert()->UserClick());
    ASSERT_EQ(Messages().size(), 1u);
    EXPECT_EQ(Messages()[0].text, "프로젝트를 먼저 설정해 주십시요!.");

    f.ProjectFile = JoinPath(ProgramFolder(), "a.tpf");
    dialogs.AnswerFile(JoinPath(ProgramFolder(), "missing.pts")).AnswerMessage(IDOK);
    ASSERT_TRUE(Convert()->UserClick());
    EXPECT_EQ(Messages().back().text, "파일이 없습니다.");
    const DialogCall& open = dialogs.Calls()[dialogs.Calls().size() - 2];
    EXPECT_EQ(open.file.filter, "PTS 파일(*.pts)|*.pts|모든 파일(*.*)|*.*");
    EXPECT_EQ(open.file.defaultExt, "pts");

    dialogs.AnswerFile(pts).AnswerMessage(IDOK);
    ASSERT_TRUE(Convert()->UserClick());
    EXPECT_EQ(Messages().back().text, "도로 선형이 없습니다.");
    dialogs.CancelFile();
    ASSERT_TRUE(Convert()->UserClick());
    EXPECT_EQ(Messages().size(), 3u);
    EXPECT_FALSE(FileExists(JoinPath(ProgramFolder(), "c.PN2")));
}

TEST_F(ScanPage, ConversionFromTheMenuWritesTheScanFileAndTellsItsTimes)
{
    Straight();
    f.ProjectFile = JoinPath(ProgramFolder(), "a.tpf");
    const std::string pts = Cloud("c.pts", 500);
    f.AdvOfficeStatusBar1->Panels(3).SetText("before");
    dialogs.AnswerFile(pts).AnswerMessage(IDOK);
    f.findChild<QAction*>("PTSPN2")->trigger();
    ASSERT_EQ(Messages().size(), 1u);
    EXPECT_EQ(Messages()[0].text, "스캔데이터 PNN자료 생성 완료\n\n변환한 측점: 500개");
    EXPECT_EQ(f.Panel2->Caption(), "잠시 기다려 주세요! 측점수가 많아 시간이 다소 걸립니다");
    EXPECT_FALSE(f.Panel1->isVisible());
    const std::string pn2 = JoinPath(ProgramFolder(), "c.PN2");
    ASSERT_TRUE(FileExists(pn2));
    EXPECT_EQ(std::filesystem::file_size(pn2), 4u + 32 * 500);
    // Four numbers behind the text the panel had.
    const std::string text = f.AdvOfficeStatusBar1->Panels(3).Text();
    ASSERT_EQ(text.rfind("before-", 0), 0u) << text;
    EXPECT_EQ(std::count(text.begin(), text.end(), '-'), 4);
    EXPECT_EQ(HookJobState, 0);
}

// Fault: a count line of 300 over 600 data lines converted 300 points and said "완료" alone. The
// message says how many points were converted, and what the count line left out or promised.
TEST_F(ScanPage, TheMessageSaysHowManyPointsWereConvertedAndWhatTheCountLineLeft)
{
    Straight();
    f.ProjectFile = JoinPath(ProgramFolder(), "a.tpf");
    const struct {
        int lines, count;
        const char* told;
        std::uintmax_t records;
    } cases[] = {
        {600, 300, "스캔데이터 PNN자료 생성 완료\n\n변환한 측점: 300개\n첫 줄의 측점 수(300개) 뒤에 남은 300줄은 변환하지 않았습니다.",
         300},
        {600, 900, "스캔데이터 PNN자료 생성 완료\n\n변환한 측점: 600개\n첫 줄의 측점 수(900개)보다 자료 줄이 적습니다.", 600},
        {600, 600, "스캔데이터 PNN자료 생성 완료\n\n변환한 측점: 600개", 600},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.count);
        dialogs.AnswerFile(Cloud("c.pts", c.lines, c.count)).AnswerMessage(IDOK);
        ASSERT_TRUE(Convert()->UserClick());
        EXPECT_EQ(Messages().back().text, c.told);
        EXPECT_EQ(Messages().back().caption, "주의");
        EXPECT_EQ(std::filesystem::file_size(JoinPath(ProgramFolder(), "c.PN2")), 4 + 32 * c.records);
    }
}

// Fault: a conversion that failed said "스캔데이터 생성 실패" alone, though the line that could not be
// read, or that no point could be read, was known. The message says why; the older scan file stays.
TEST_F(ScanPage, AFailedConversionSaysWhy)
{
    Straight();
    f.ProjectFile = JoinPath(ProgramFolder(), "a.tpf");
    const std::string old = JoinPath(ProgramFolder(), "c.PN2");
    ASSERT_TRUE(WritePN2(old, {{10, 10, 0, 1}}));
    const auto write = [](const std::string& text) {
        const std::string p = JoinPath(ProgramFolder(), "c.pts");
        std::ofstream(p, std::ios::binary) << text;
        return p;
    };
    const struct {
        const char* what;
        std::string text, told;
    } cases[] = {
        {"a line of two fields", "3\n1 2 3\n4 5 6\n7 8\n",
         "스캔데이터 생성 실패\n\n4 번째 줄을 읽을 수 없습니다 (공백으로 나눈 E N Z 숫자가 있어야 하며, 탭 없이 1023자를 넘지 않아야 합니다)."},
        {"a tab", "2\n1\t2\t3\n4 5 6\n",
         "스캔데이터 생성 실패\n\n2 번째 줄을 읽을 수 없습니다 (공백으로 나눈 E N Z 숫자가 있어야 하며, 탭 없이 1023자를 넘지 않아야 합니다)."},
        {"a line too long", "1\n1 2 3 " + std::string(1100, '9') + "\n",
         "스캔데이터 생성 실패\n\n2 번째 줄을 읽을 수 없습니다 (공백으로 나눈 E N Z 숫자가 있어야 하며, 탭 없이 1023자를 넘지 않아야 합니다)."},
        // A count line that is not sound is named as written, over readable data too.
        {"a count line that is no number", "points\n1 2 3\n4 5 6\n",
         "스캔데이터 생성 실패\n\n1 번째 줄: 측점 수 \"points\" 값이 1 이상의 정수가 아닙니다."},
        {"a count of none", "0\n1 2 3\n", "스캔데이터 생성 실패\n\n1 번째 줄: 측점 수 \"0\" 값이 1 이상의 정수가 아닙니다."},
        {"a negative count", " -5 \r\n1 2 3\r\n",
         "스캔데이터 생성 실패\n\n1 번째 줄: 측점 수 \"-5\" 값이 1 이상의 정수가 아닙니다."},
        {"a header after a byte-order mark", "\xEF\xBB\xBFx y z\n1 2 3\n",
         "스캔데이터 생성 실패\n\n1 번째 줄: 측점 수 \"x y z\" 값이 1 이상의 정수가 아닙니다."},
        {"a CP949 header", Utf8ToCp949("측점 자료\n1 2 3\n"),
         "스캔데이터 생성 실패\n\n1 번째 줄: 측점 수 \"측점 자료\" 값이 1 이상의 정수가 아닙니다."},
        {"a long data line for a count line", "1000.125 2000.125 35.125 120 255 255 255 9\n1 2 3\n",
         "스캔데이터 생성 실패\n\n1 번째 줄: 측점 수 \"1000.125 2000.125 35.125 120 255 255 255…\" 값이 1 이상의 "
         "정수가 아닙니다."},
        // Nothing to convert: fails, and the older scan file stays.
        {"an empty file", "", "스캔데이터 생성 실패\n\n읽을 수 있는 측점이 없습니다."},
        {"a count alone", "0", "스캔데이터 생성 실패\n\n1 번째 줄: 측점 수 \"0\" 값이 1 이상의 정수가 아닙니다."},
        {"a count and no data line", "5\n", "스캔데이터 생성 실패\n\n읽을 수 있는 측점이 없습니다."},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        dialogs.AnswerFile(write(c.text)).AnswerMessage(IDOK);
        ASSERT_TRUE(Convert()->UserClick());
        EXPECT_EQ(Messages().back().text, c.told);
        EXPECT_EQ(Messages().back().caption, "주의");
        EXPECT_EQ(std::filesystem::file_size(old), 4u + 32);
    }
    // A scan file that cannot be written (its name is a folder) is named.
    std::filesystem::remove(old);
    std::filesystem::create_directory(old);
    dialogs.AnswerFile(write("1\n1 2 3\n")).AnswerMessage(IDOK);
    ASSERT_TRUE(Convert()->UserClick());
    EXPECT_EQ(Messages().back().text, "스캔데이터 생성 실패\n\n스캔 파일을 쓸 수 없습니다: " + old);
}

// Fault: a count line of "99999999999999999999" was quoted as 9999999999999999, a number the file
// never held. The count is quoted as the file writes it.
TEST_F(ScanPage, TheCountLineIsQuotedAsWritten)
{
    Straight();
    f.ProjectFile = JoinPath(ProgramFolder(), "a.tpf");
    const std::string p = JoinPath(ProgramFolder(), "c.pts");
    const struct {
        const char* count;
        const char* told;
    } cases[] = {
        {"99999999999999999999",
         "스캔데이터 PNN자료 생성 완료\n\n변환한 측점: 2개\n첫 줄의 측점 수(99999999999999999999개)보다 자료 줄이 적습니다."},
        {"  +0001 points",
         "스캔데이터 PNN자료 생성 완료\n\n변환한 측점: 1개\n첫 줄의 측점 수(+0001개) 뒤에 남은 1줄은 변환하지 않았습니다."},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.count);
        std::ofstream(p, std::ios::binary) << c.count << "\n1 2 3\n4 5 6\n";
        dialogs.AnswerFile(p).AnswerMessage(IDOK);
        ASSERT_TRUE(Convert()->UserClick());
        EXPECT_EQ(Messages().back().text, c.told);
    }
}

TEST_F(ScanPage, AStopAsksAndYesLeavesNoScanFile)
{
    Straight();
    f.ProjectFile = JoinPath(ProgramFolder(), "a.tpf");
    const std::string pts = Cloud("big.pts", 3000000);
    // The user keeps pressing Esc: "No" goes on reading, "Yes" ends the conversion.
    QTimer keys;
    QObject::connect(&keys, &QTimer::timeout, [] {
        if (HookJobState == 1) HookJobState = 2;
    });
    keys.start(5);
    dialogs.AnswerFile(pts).AnswerMessage(IDNO).AnswerMessage(IDYES).AnswerMessage(IDOK);
    ASSERT_TRUE(Convert()->UserClick());
    keys.stop();
    const std::vector<DialogCall> m = Messages();
    ASSERT_EQ(m.size(), 3u);
    EXPECT_EQ(m[0].text, "변환 작업을 중단 할까요?");
    EXPECT_EQ(m[0].caption, "주의");
    EXPECT_EQ(m[1].text, "변환 작업을 중단 할까요?");
    EXPECT_EQ(m[2].text, "스캔데이터 생성 실패\n\n변환을 중단했습니다.");
    EXPECT_FALSE(FileExists(JoinPath(ProgramFolder(), "big.PN2")));
    EXPECT_EQ(HookJobState, 0);
}

// A scan file picked through "모든 파일" is not converted onto itself: told, and kept as it was.
TEST_F(ScanPage, AScanFileChosenAsThePointCloudIsRefusedAndKept)
{
    Straight();
    f.ProjectFile = JoinPath(ProgramFolder(), "a.tpf");
    const std::string scan = JoinPath(ProgramFolder(), "s.PN2");
    ASSERT_TRUE(WritePN2(scan, {{10, 10, 0, 1}, {20, 20, 0, 1}}));
    dialogs.AnswerFile(scan).AnswerMessage(IDOK);
    ASSERT_TRUE(Convert()->UserClick());
    ASSERT_EQ(Messages().size(), 1u);
    EXPECT_EQ(Messages()[0].text, "스캔 파일(.PN2)은 변환할 수 없습니다. PTS 파일을 선택해 주십시요.");
    EXPECT_EQ(std::filesystem::file_size(scan), 4u + 2 * 32);
    EXPECT_FALSE(f.Panel1->isVisible());
}

// The open dialog is shared: "PTS 변환" and "DB 설정" pre-select the last file only when it is of
// their kind; another kind leaves nothing chosen, in that file's folder.
TEST_F(ScanPage, TheDialogsPreselectOnlyAFileOfTheirKind)
{
    f.ProjectFile = JoinPath(ProgramFolder(), "a.tpf");
    const struct {
        TButton* button;
        const char* kept;
    } commands[] = {{Convert(), "/site/cloud.PTS"}, {f.btnDBOpen, "/site/scan.pn2"}};
    for (const auto& c : commands) {
        SCOPED_TRACE(c.kept);
        f.OpenDialog1.InitialDir.clear();
        f.OpenDialog1.FileName = "/site/other/project.tpf";
        dialogs.CancelFile();
        ASSERT_TRUE(c.button->UserClick());
        EXPECT_EQ(dialogs.Calls().back().file.fileName, "");
        EXPECT_EQ(dialogs.Calls().back().file.initialDir, "/site/other/");
        f.OpenDialog1.FileName = c.kept;
        dialogs.CancelFile();
        ASSERT_TRUE(c.button->UserClick());
        EXPECT_EQ(dialogs.Calls().back().file.fileName, c.kept);
    }
    EXPECT_TRUE(Messages().empty());
}

// The phase times go on growing in the fourth panel; the window keeps its width on the screen.
TEST_F(ScanPage, ConversionTimesNeverWidenTheWindow)
{
    Straight();
    f.ProjectFile = JoinPath(ProgramFolder(), "a.tpf");
    f.resize(1366, 768);
    QApplication::processEvents();
    const int width = f.width();
    const std::string pts = Cloud("c.pts", 50);
    f.AdvOfficeStatusBar1->Panels(3).SetText("측정 파일을 열었습니다: /site/터널/2024/측점 1234.560 굴착.TMF");
    for (int run = 0; run < 8; ++run) {
        dialogs.AnswerFile(pts).AnswerMessage(IDOK);
        ASSERT_TRUE(Convert()->UserClick());
        QApplication::processEvents();
        EXPECT_EQ(Messages().back().text, "스캔데이터 PNN자료 생성 완료\n\n변환한 측점: 50개");
    }
    EXPECT_EQ(f.width(), width);
    const std::string text = f.AdvOfficeStatusBar1->Panels(3).Text();
    EXPECT_EQ(std::count(text.begin(), text.end(), '-'), 32);
    EXPECT_EQ(f.AdvOfficeStatusBar1->Panels(3).Hint(), text);
    // In sight are the newest run's four times; the older text is cut at the start.
    std::size_t newest = text.size();
    for (int k = 0; k < 4; ++k) newest = text.rfind('-', newest - 1);
    const std::string shown = f.AdvOfficeStatusBar1->Panels(3).ShownText();
    EXPECT_EQ(shown.rfind("…", 0), 0u) << shown;
    EXPECT_TRUE(shown.ends_with(text.substr(newest))) << shown;
}

}  // namespace
