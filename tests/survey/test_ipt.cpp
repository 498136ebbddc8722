// The instrument-station history dialog, alone and through the panel's "기계점" button.
#include "FmIpt.h"
#include "SurveyFiles.h"
#include "survey_fixture.h"

#include <QCoreApplication>
#include <QFontMetrics>
#include <QStyle>

namespace {

std::string Fixture(const char* name) { return std::string(GALLERIX_TEST_DATA) + "/" + name; }

class HistoryDialog : public SurveyWindowTest {
protected:
    // The history file of the program folder, a copy of a fixture.
    std::string History(const char* fixture)
    {
        const std::string path = f->HistoryPath;
        std::ofstream(path, std::ios::binary) << FileBytes(Fixture(fixture));
        return path;
    }
    // Runs the dialog as btnIPClick does and lets `act` work on it.
    void Run(std::function<void(TFIpt&)> act, int answersAfter = 0)
    {
        dialogs.AnswerModal(mrNone, [act](TForm& form) { act(dynamic_cast<TFIpt&>(form)); });
        for (int i = 0; i < answersAfter; ++i) dialogs.AnswerMessage(IDOK);
        ASSERT_TRUE(f->btnIP->UserClick());
    }
    ScriptedDialogs dialogs;
};

TEST_F(HistoryDialog, ListsTheStationsAndApplyPutsOneIntoThePanel)
{
    SetProject();
    const std::string path = History("ipp-three.ipp");
    Run([](TFIpt& d) {
        EXPECT_EQ(d.GridNEZ->RowCount(), 5);
        EXPECT_EQ(d.GridNEZ->Cells(0, 3), "3");
        EXPECT_EQ(d.GridNEZ->Cells(1, 2), "1100.5000");
        EXPECT_EQ(d.GridNEZ->Cells(2, 2), "2100.2500");
        EXPECT_EQ(d.GridNEZ->Cells(3, 1), "50.0000");
        EXPECT_EQ(d.GridNEZ->Cells(1, 4), "");
        ASSERT_TRUE(d.GridNEZ->UserSelectCell(1, 2));
        ASSERT_TRUE(d.AdvGlowButton1->UserClick());
    });
    EXPECT_EQ(f->edipN->Text(), "1100.5000");
    EXPECT_EQ(f->edipE->Text(), "2100.2500");
    EXPECT_EQ(f->edipZ->Text(), "51.0000");
    // Unchanged rows are written back as they were.
    EXPECT_EQ(FileBytes(path), FileBytes(Fixture("ipp-three.ipp")));
}

// Fault: every close rewrote the file, Cancel too.
TEST_F(HistoryDialog, CancelLeavesTheFileAsItWas)
{
    SetProject();
    const std::string path = History("ipp-three.ipp");
    Run([](TFIpt& d) {
        ASSERT_TRUE(d.GridNEZ->UserDeleteRow(1));
        ASSERT_TRUE(d.AdvGlowButton2->UserClick());
    });
    EXPECT_EQ(FileBytes(path), FileBytes(Fixture("ipp-three.ipp")));
    EXPECT_EQ(f->edipN->Text(), "0.0");
}

// Fault: an inserted empty row cut the list written back at that row.
TEST_F(HistoryDialog, AnInsertedEmptyRowIsSkippedNotACut)
{
    SetProject();
    const std::string path = History("ipp-three.ipp");
    Run([](TFIpt& d) {
        // Each station shows the number of the row it stands in, the inserted row none.
        const auto labels = [&d] {
            return std::vector<std::string>{d.GridNEZ->Cell(0, 1), d.GridNEZ->Cell(0, 2), d.GridNEZ->Cell(0, 3)};
        };
        ASSERT_TRUE(d.GridNEZ->UserDeleteRow(2));
        EXPECT_EQ(labels(), (std::vector<std::string>{"1", "2", ""}));
        ASSERT_TRUE(d.GridNEZ->UserInsertRow(2));
        EXPECT_EQ(labels(), (std::vector<std::string>{"1", "", "3"}));
        ASSERT_TRUE(d.GridNEZ->UserDblClickCell(1, 3));  // the old third station
    });
    std::vector<TIpStation> s;
    ASSERT_EQ(ReadIpHistory(path, s), IpRead::Ok);
    ASSERT_EQ(s.size(), 2u);
    EXPECT_EQ(s[0].N, 1000.0);
    EXPECT_EQ(s[1].N, 1200.0);
    EXPECT_EQ(f->edipN->Text(), "1200.0000");
}

// Fault: after a click on row 2 and Insert the new empty row was highlighted, but 적 용 took the
// station clicked before, now in row 3.
TEST_F(HistoryDialog, ApplyTakesTheRowHighlightedAfterInsertOrDelete)
{
    SetProject();
    const std::string path = History("ipp-three.ipp");
    Run([](TFIpt& d) {
        TStringGrid& g = *d.GridNEZ;
        ASSERT_TRUE(g.UserClickCell(1, 2));
        ASSERT_TRUE(g.UserInsertRow(g.Row()));
        ASSERT_TRUE(d.AdvGlowButton1->UserClick());
        EXPECT_EQ(d.ModalResult(), mrNone);  // the empty row has no station: told, the dialog stays
        // Ctrl+Delete takes the empty row away: the second station is highlighted again, and taken.
        ASSERT_TRUE(g.UserDeleteRow(g.Row()));
        ASSERT_EQ(g.Row(), 2);
        ASSERT_TRUE(d.AdvGlowButton1->UserClick());
        EXPECT_EQ(d.SelRow, 2);
    }, 1);
    ASSERT_EQ(dialogs.Calls().size(), 2u);
    EXPECT_EQ(dialogs.Calls().back().text, "선택된 기계점이 없습니다.");
    EXPECT_EQ(f->edipN->Text(), "1100.5000");
    EXPECT_EQ(f->edipE->Text(), "2100.2500");
    EXPECT_EQ(FileBytes(path), FileBytes(Fixture("ipp-three.ipp")));
}

TEST_F(HistoryDialog, DeletingAllRowsKeepsTheFileAndEmptyRowsDoNothing)
{
    SetProject();
    const std::string path = History("ipp-three.ipp");
    Run([](TFIpt& d) {
        EXPECT_FALSE(d.GridNEZ->UserDblClickCell(1, 4) && d.ModalResult() == mrOk);
        EXPECT_EQ(d.ModalResult(), mrNone);
        for (int i = 0; i < 3; ++i) ASSERT_TRUE(d.GridNEZ->UserDeleteRow(1));
        d.GridNEZ->SetRow(0);
        // Nothing to apply: told, the dialog stays.
        ASSERT_TRUE(d.AdvGlowButton1->UserClick());
        EXPECT_EQ(d.ModalResult(), mrNone);
        ASSERT_TRUE(d.AdvGlowButton2->UserClick());
    }, 1);
    EXPECT_EQ(dialogs.Calls().back().text, "선택된 기계점이 없습니다.");
    EXPECT_EQ(FileBytes(path), FileBytes(Fixture("ipp-three.ipp")));
}

TEST_F(HistoryDialog, AStationThatIsNoNumberWritesNothing)
{
    SetProject();
    const std::string path = History("ipp-three.ipp");
    Run([](TFIpt& d) {
        d.GridNEZ->Cells(2, 3) = "x12";
        ASSERT_TRUE(d.GridNEZ->UserSelectCell(1, 1));
        ASSERT_TRUE(d.AdvGlowButton1->UserClick());
        EXPECT_EQ(d.ModalResult(), mrNone);  // stays open
        ASSERT_TRUE(d.AdvGlowButton2->UserClick());
    }, 1);
    EXPECT_EQ(dialogs.Calls().back().text, "숫자가 아닌 기계점이 있어 목록을 저장하지 못했습니다.");
    EXPECT_EQ(FileBytes(path), FileBytes(Fixture("ipp-three.ipp")));
}

// Fault: the count was trusted; reading now stops at the end of the data.
TEST_F(HistoryDialog, VersionsAndCountsPastTheEnd)
{
    SetProject();
    History("ipp-count-past-end.ipp");
    Run([](TFIpt& d) {
        EXPECT_EQ(d.GridNEZ->RowCount(), 4);
        EXPECT_EQ(d.GridNEZ->Cells(1, 2), "4.0000");
        ASSERT_TRUE(d.AdvGlowButton2->UserClick());
    });
    History("ipp-lower-version.ipp");
    Run([](TFIpt& d) {
        EXPECT_EQ(d.GridNEZ->Cells(3, 1), "3.0000");
        ASSERT_TRUE(d.AdvGlowButton2->UserClick());
    });
    const std::string path = f->HistoryPath;
    std::ofstream(path, std::ios::binary) << std::string("V2.0", 4) << std::string(20, '\0');
    dialogs.AnswerMessage(IDOK);
    Run([](TFIpt& d) {
        EXPECT_EQ(d.GridNEZ->Cells(1, 1), "");
        ASSERT_TRUE(d.AdvGlowButton2->UserClick());
    });
    EXPECT_EQ(dialogs.Calls()[dialogs.Calls().size() - 2].text, "파일 버젼이 틀립니다.");
}

// Fault: the columns cut the coordinates ("1000.0…", "100.30…") in a mostly empty dialog.
TEST_F(HistoryDialog, NationalGridCoordinatesShowWhole)
{
    SetProject();
    ASSERT_TRUE(WriteIpHistory(f->HistoryPath, {{4512345.678, 312345.678, 1234.567}, {-4512345.678, 1.5, -12.25}}));
    Run([](TFIpt& d) {
        d.show();
        QCoreApplication::processEvents();
        const TStringGrid& g = *d.GridNEZ;
        const QFontMetrics fm(g.font());
        // Qt paints a cell's text inside its grid line and a focus margin each side.
        const int margin = 2 * (g.style()->pixelMetric(QStyle::PM_FocusFrameHMargin, nullptr, &g) + 1) + 1;
        for (int row = 1; row <= 2; ++row)
            for (int col = 1; col <= 3; ++col) {
                SCOPED_TRACE(g.Cell(col, row));
                const QRect cell = g.visualRect(g.model()->index(row, col));
                EXPECT_TRUE(g.viewport()->rect().contains(cell));
                EXPECT_LE(fm.horizontalAdvance(ToQ(g.Cell(col, row))), cell.width() - margin);
            }
        EXPECT_EQ(g.Cell(1, 2), "-4512345.6780");
        ASSERT_TRUE(d.AdvGlowButton2->UserClick());
    });
}

TEST_F(HistoryDialog, RefusedWithoutProjectOrWhileConnected)
{
    ScriptedDialogs d2;
    d2.AnswerMessage(IDOK);
    ASSERT_TRUE(f->btnIP->UserClick());
    EXPECT_EQ(d2.Calls().at(0).text, "프로젝트를 먼저 설정해 주십시요!.");
    SetProject();
    TypeStation("1", "2", "3", "0");
    ASSERT_TRUE(f->btnLink->UserClick());
    ASSERT_TRUE(Connected());
    d2.AnswerMessage(IDOK);
    ASSERT_TRUE(f->btnIP->UserClick());
    EXPECT_EQ(d2.Calls().at(1).text, "장비가 연결된 상태입니다.\n\n장비 해제 후 사용하십시요!");
}

} // namespace
