// The blasting page: the blasting station as the measuring target, the blast points of GridBL
// (typed, computed from the outline, read from and written to .bla files) and their numbering.
#include "BinaryIO.h"
#include "BlastPage.h"
#include "MeasTarget.h"
#include "StdPoints.h"
#include "TextCodec.h"
#include "ViewFrames.h"
#include "curved_project.h"

#include <QLineEdit>

#include <filesystem>
#include <functional>

namespace {

using namespace curved;

class BlastPage : public CurvedProject {
protected:
    void SetUp() override
    {
        CurvedProject::SetUp();
        f->pSurv->SetActivePage(f->pSurvBalpa);
    }
    // Types the station and applies it.
    void SetStation(const std::string& sta)
    {
        f->edBLSta->UserType(sta);
        ASSERT_TRUE(f->AdvGlassButton40->UserClick());
    }
    void PutPoint(int row, const std::string& x, const std::string& y)
    {
        f->GridBL->SetCell(1, row, x);
        f->GridBL->SetCell(2, row, y);
    }
    std::vector<std::string> Column(int col, int rows)
    {
        std::vector<std::string> out;
        for (int r = 1; r <= rows; ++r) out.push_back(f->GridBL->Cell(col, r));
        return out;
    }
};

TEST_F(BlastPage, TheBlastingStationBecomesTheMeasuringTarget)
{
    SetStation("30");
    EXPECT_EQ(f->lblBLSectName->Caption(), "C");
    EXPECT_EQ(f->lblCenterOffBL->Caption(), "0.500");
    EXPECT_EQ(f->lblEleOffBL->Caption(), "1.000");
    EXPECT_EQ(f->lblAEleBL->Caption(), "50.000");
    EXPECT_EQ(f->lblTEleBL->Caption(), "51.000");
    EXPECT_DOUBLE_EQ(CurSel2Meas.Sta, 30.0);
    EXPECT_EQ(CurSel2Meas.Layer, 1);
    double e = 0, n = 0, z = 0;
    World(30, 0, 0, e, n, z);
    EXPECT_NEAR(CurSel2Meas.CentN, n, 1e-6);
    EXPECT_NEAR(CurSel2Meas.CentE, e, 1e-6);
    // The section is current and drawn.
    EXPECT_EQ(SegL.size(), 2u);
    EXPECT_GT(SectionFrame->EntityCount(), 0);

    // The station list and Enter set it as well.
    f->cbStaList4->AddItem("20.000");
    ASSERT_TRUE(f->cbStaList4->UserChoose("20.000"));
    EXPECT_EQ(f->edBLSta->Text(), "20.000");
    EXPECT_DOUBLE_EQ(CurSel2Meas.Sta, 20.0);
    f->edBLSta->UserType("25");
    f->edBLStaKeyDown(f->edBLSta, 13);
    EXPECT_DOUBLE_EQ(CurSel2Meas.Sta, 25.0);
}

TEST_F(BlastPage, EveryRefusedTargetIsToldWithItsStation)
{
    SelTable.Add(60, 80, "X", "");  // a section that is not registered
    struct Case {
        const char* station;
        int layer;
        const char* text;
    } cases[] = {
        {"123.5", 1, "123.5 스테이션별 단면이 없습니다.[SetBL]"},  // no section interval
        {"70", 1, "70 단면이 없습니다."},                          // the section does not exist
        {"30", 2, "30 단면 타입이 없습니다."},                     // no lining outline
        {"55", 1, "55 종단 선형에 선택된 스테이션이 없습니다."},   // beyond the profile
        {"-10", 1, "-10 평면 선형에 없습니다."},                   // before the alignment
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.station);
        ScriptedDialogs dialogs;
        dialogs.AnswerMessage(IDOK);
        f->edBLSta->UserType(c.station);
        ASSERT_TRUE(f->rb_bl_esl->UserChoose(c.layer));  // choosing the layer applies the station
        ASSERT_EQ(dialogs.Calls().size(), 1u);
        EXPECT_EQ(dialogs.Calls()[0].text, c.text);
        EXPECT_EQ(dialogs.Calls()[0].caption, "주의");
        EXPECT_EQ(f->lblBLSectName->Caption(), "");
        EXPECT_EQ(f->lblTEleBL->Caption(), "0.000");
    }
    // Without a profile.
    DeleteTRoad(Road);
    Road = CreateTRoad();
    double e1, n1;
    OnAlignment(100, 0, e1, n1);
    ASSERT_TRUE(Road->AddCircle(0, 500, 500, 100, e1, n1, kRoad, -1));
    ScriptedDialogs dialogs;
    dialogs.AnswerMessage(IDOK);
    ASSERT_TRUE(f->rb_bl_esl->UserChoose(1));
    ASSERT_EQ(dialogs.Calls().size(), 1u);
    EXPECT_EQ(dialogs.Calls()[0].text, "-10 평면 선형에 없습니다.");
    f->edBLSta->UserType("30");
    dialogs.AnswerMessage(IDOK);
    ASSERT_TRUE(f->AdvGlassButton40->UserClick());
    EXPECT_EQ(dialogs.Calls().back().text, "30 종단 선형이 없습니다.");
    // The codes no setting of this project reaches.
    for (auto [code, text] : {std::pair{-4, " 평면 선형이 없습니다."}, {-7, " 평면 선형에 선택된 스테이션이 없습니다."},
                              {-9, " 단면 선택 오류"}})
        EXPECT_EQ(TargetFailureText(code, "SetBL"), text);
}

TEST_F(BlastPage, InAShaftTheTargetIsTheSectionAtTheHeight)
{
    const ShaftMode shaft;
    MakeShaftProject();
    SetStation("12");
    EXPECT_EQ(f->lblBLSectName->Caption(), "C");
    EXPECT_DOUBLE_EQ(CurSel2Meas.Sta, 12.0);
    EXPECT_EQ(CurSel2Meas.SectName, "C");
    EXPECT_DOUBLE_EQ(CurSel2Meas.MaxY, kR);
    EXPECT_EQ(f->lblCenterOffBL->Caption(), "0.000");
    ScriptedDialogs dialogs;
    dialogs.AnswerMessage(IDOK).AnswerMessage(IDOK);
    SetStation("30");
    ASSERT_TRUE(f->rb_bl_esl->UserChoose(2));
    ASSERT_EQ(dialogs.Calls().size(), 2u);
    EXPECT_EQ(dialogs.Calls()[0].text, "높이별 단면이 없습니다.");
    EXPECT_EQ(dialogs.Calls()[1].text, "높이별 단면이 없습니다.");
    dialogs.AnswerMessage(IDOK);
    SetStation("12");
    EXPECT_EQ(dialogs.Calls().back().text, "단면 타입이 없습니다.");
}

// Points typed behind an empty row (one inserted, or left out) were not drawn, while the file and
// the marking took them: every point is drawn, with its row's number, the empty rows passed over.
TEST_F(BlastPage, TypedPointsAreCheckedNumberedAndEachDrawnPastAnEmptyRow)
{
    SetStation("30");
    PutPoint(1, "-2", "3");
    PutPoint(2, "0", "4");
    PutPoint(4, "2", "3");
    f->GridBL->SetCell(0, 4, "9");
    // Letters are refused and said so, the editor staying open.
    ScriptedDialogs dialogs;
    dialogs.AnswerMessage(IDOK);
    EXPECT_FALSE(f->GridBL->UserEditCell(1, 2, "abc"));
    EXPECT_TRUE(f->GridBL->IsEditing());
    ASSERT_EQ(dialogs.Calls().size(), 1u);
    EXPECT_EQ(dialogs.Calls()[0].text, "X 값이 숫자가 아닙니다.");
    f->GridBL->UserCancelEdit();
    EXPECT_EQ(f->GridBL->Cell(1, 2), "0");
    // A number with blanks around it is taken without them and renumbers.
    ASSERT_TRUE(f->GridBL->UserEditCell(1, 1, " 1.5 "));
    EXPECT_EQ(f->GridBL->Cell(1, 1), "1.5");
    // Row 4 lies behind the empty row: drawn all the same, and numbered as it stands (the 9
    // written there by hand is put right).
    EXPECT_EQ(Column(0, 4), (std::vector<std::string>{"1", "2", "", "4"}));
    const auto marks = Overlay(SectionFrame, "BL", "PT");
    ASSERT_EQ(marks.size(), 3u);
    EXPECT_DOUBLE_EQ(marks[0]->X[0], 1.5);
    EXPECT_DOUBLE_EQ(marks[1]->Y[0], 4.0);
    EXPECT_DOUBLE_EQ(marks[2]->X[0], 2.0);
    const auto labels = Overlay(SectionFrame, "BL", "TEXT");
    ASSERT_EQ(labels.size(), 3u);
    EXPECT_EQ(labels[2]->Text, "4");
    // In the plan view each point is at its world position at the blasting station.
    const auto plan = Overlay(PlanFrame, "BL", "PT");
    ASSERT_EQ(plan.size(), 3u);
    double e = 0, n = 0, z = 0;
    World(30, 1.5, 3, e, n, z);
    EXPECT_NEAR(plan[0]->X[0], e, 1e-6);
    EXPECT_NEAR(plan[0]->Y[0], n, 1e-6);

    // A row inserted and deleted renumbers as well: each point keeps the number of its row,
    // the inserted row (no point yet) shows none.
    PutPoint(3, "1", "1");
    ASSERT_TRUE(f->GridBL->UserDeleteRow(1));
    EXPECT_EQ(Column(0, 3), (std::vector<std::string>{"1", "2", "3"}));
    ASSERT_TRUE(f->GridBL->UserInsertRow(2));
    EXPECT_EQ(Column(0, 4), (std::vector<std::string>{"1", "", "3", "4"}));
}

// Fault: a Y emptied in its editor was taken with no message: the point lost its number, was no
// longer drawn, and marking passed over it. A point keeps both its numbers: however the cell was
// emptied and however the editor is left, the empty text is refused as no number, said once, and
// stays in the editor; the cell, the numbering and the drawing keep the point, and Esc drops the
// edit. An editor opened on an empty cell and left empty changes nothing and says nothing.
TEST_F(BlastPage, AnEmptiedXOrYIsRefusedHoweverItWasEmptied)
{
    SetStation("30");
    TStringGrid& g = *f->GridBL;
    const auto key = [&](int k, Qt::KeyboardModifiers m = Qt::NoModifier, const QString& text = {}) {
        auto* line = qobject_cast<QLineEdit*>(g.indexWidget(g.currentIndex()));
        ASSERT_NE(line, nullptr);
        QKeyEvent press(QEvent::KeyPress, k, m, text);
        QApplication::sendEvent(line, &press);
    };
    const struct {
        const char* name;
        std::function<void()> empty;
    } empties[] = {
        {"Delete", [&] { key(Qt::Key_Delete); }},
        {"Backspace", [&] { key(Qt::Key_Backspace); }},
        {"a cut", [&] { key(Qt::Key_X, Qt::ControlModifier); }},
        {"blanks typed over it", [&] { key(Qt::Key_Space, Qt::NoModifier, " "), key(Qt::Key_Space, Qt::NoModifier, " "); }},
    };
    const struct {
        const char* name;
        std::function<bool()> leave;  // true when the editor was left
    } leaves[] = {
        {"Enter", [&] { return g.UserCommitEdit(); }},
        {"a click on another row", [&] { return g.UserClickCell(1, 3); }},
    };
    for (int col : {1, 2})
        for (const auto& e : empties)
            for (const auto& l : leaves) {
                SCOPED_TRACE(std::string(col == 1 ? "X, " : "Y, ") + e.name + ", " + l.name);
                for (int r = 1; r <= 3; ++r) PutPoint(r, std::to_string(r), "3");
                RenumberGridBL(*f);
                ScriptedDialogs dialogs;
                dialogs.AnswerMessage(IDOK);
                ASSERT_TRUE(g.UserStartEdit(col, 2));  // the text all selected, as a click opens it
                e.empty();
                ASSERT_EQ(Trim(g.EditorText()), "");
                EXPECT_FALSE(l.leave());
                ASSERT_EQ(dialogs.Calls().size(), 1u);
                EXPECT_EQ(dialogs.Calls()[0].text, col == 1 ? "X 값이 숫자가 아닙니다." : "Y 값이 숫자가 아닙니다.");
                EXPECT_TRUE(g.IsEditing());
                EXPECT_EQ(g.Row(), 2);
                EXPECT_EQ(g.Cell(col, 2), col == 1 ? "2" : "3");
                EXPECT_EQ(Column(0, 3), (std::vector<std::string>{"1", "2", "3"}));
                EXPECT_EQ(Overlay(SectionFrame, "BL", "PT").size(), 3u);
                // Esc drops it.
                g.UserCancelEdit();
                EXPECT_FALSE(g.IsEditing());
                EXPECT_EQ(g.Cell(col, 2), col == 1 ? "2" : "3");
            }

    // An empty cell opened and left empty: nothing was emptied.
    ScriptedDialogs dialogs;
    for (const auto& l : leaves) {
        SCOPED_TRACE(std::string("an empty cell, ") + l.name);
        ASSERT_TRUE(g.UserStartEdit(2, 4));
        EXPECT_TRUE(l.leave());
        EXPECT_FALSE(g.IsEditing());
        EXPECT_EQ(g.Cell(2, 4), "");
    }
    EXPECT_TRUE(dialogs.Calls().empty());
    EXPECT_EQ(Column(0, 4), (std::vector<std::string>{"1", "2", "3", ""}));
}

TEST_F(BlastPage, AClickSetsTheMarkingStartOnlyWithoutAPause)
{
    SetStation("30");
    PutPoint(1, "-2", "3");
    PutPoint(4, "2.5", "-1");
    f->edtIncBL->UserType("0");
    ASSERT_TRUE(f->GridBL->UserClickCell(1, 4));
    EXPECT_EQ(f->edtStartNoBL->Text(), "4");
    double e = 0, n = 0, z = 0;
    World(30, 2.5, -1, e, n, z);
    EXPECT_EQ(f->lblN0->Caption(), FormatFloat("0.0000", n));
    EXPECT_EQ(f->lblE0->Caption(), FormatFloat("0.0000", e));
    EXPECT_EQ(f->lblZ0->Caption(), FormatFloat("0.0000", z));
    EXPECT_EQ(f->lblN1->Caption(), "0.0");
    const auto red = Overlay(SectionFrame, "BL2");
    ASSERT_EQ(red.size(), 1u);
    EXPECT_EQ(red[0]->X[0], 2.5);
    EXPECT_EQ(red[0]->Colour, clRed);

    // With a pause the click is a plain click; the header row never counts.
    f->edtIncBL->UserType("2");
    ASSERT_TRUE(f->GridBL->UserClickCell(1, 1));
    EXPECT_EQ(f->edtStartNoBL->Text(), "4");
    f->edtIncBL->UserType("0");
    bool can = true;
    f->GridBLSelectCell(f->GridBL, 1, 0, can);
    EXPECT_EQ(f->edtStartNoBL->Text(), "4");
}

TEST_F(BlastPage, StandardPointsReplaceTheGridInOutlineOrder)
{
    ScriptedDialogs dialogs;
    // Before a station is set there is no section.
    dialogs.AnswerMessage(IDOK);
    ASSERT_TRUE(f->btnBlast->UserClick());
    EXPECT_EQ(dialogs.Calls().back().text, "해당 스테이션 단면이 없습니다!");

    SetStation("30");
    f->ed_bl_inc->UserType("1.0");
    ASSERT_TRUE(f->btnBlast->UserClick());
    std::vector<TTunPnt> want;
    const int n = StdPointsByHeight("C", 1, 30, 0, 1, 0, 0, want, false, ProgramReduceMode());
    ASSERT_GT(n, 20);
    EXPECT_EQ(f->GridBL->RowCount(), n + 2);  // one empty row after the last point
    double first = 0, last = 0;
    for (int k = 1; k <= n; ++k) {
        SCOPED_TRACE(k);
        EXPECT_EQ(f->GridBL->Cell(0, k), std::to_string(k));
        const double x = LeadingFloat(f->GridBL->Cell(1, k)), y = LeadingFloat(f->GridBL->Cell(2, k));
        // On the circle, from the left end over the crown to the right end: the direction from
        // the centre turns clockwise all the way.
        EXPECT_NEAR(std::hypot(x, y), kR, 1e-4);
        double a = std::atan2(y, x);
        if (k == 1) {
            first = last = a;
            continue;
        }
        while (a > last + kPi) a -= 2 * kPi;
        while (a < last - kPi) a += 2 * kPi;
        EXPECT_LT(a, last);
        last = a;
    }
    // Once round, less than a spacing (1 m) short of closing the circle.
    EXPECT_GT(last - first, -2 * kPi - 1e-9);
    EXPECT_LT(last - first, -2 * kPi + 1.0 / kR);
    EXPECT_EQ(f->GridBL->Cell(1, n + 1), "");
    EXPECT_EQ(Overlay(SectionFrame, "BL", "PT").size(), static_cast<std::size_t>(n));

    // Refused requests leave the grid as it was.
    const std::string before = f->GridBL->Cell(1, 3);
    struct Case {
        const char *start, *end, *inc;
        const char* text;
    } refused[] = {
        {"0", "0", "0.0005", "측정 간격을 확인하세요"},
        {"1.0", "2.0", "1", "입력 오류 [상단한계 < 하단한계]"},
    };
    for (const Case& c : refused) {
        f->ed_bl_start->UserType(c.start);
        f->ed_bl_end->UserType(c.end);
        f->ed_bl_inc->UserType(c.inc);
        dialogs.AnswerMessage(IDOK);
        ASSERT_TRUE(f->btnBlast->UserClick());
        EXPECT_EQ(dialogs.Calls().back().text, c.text);
        EXPECT_EQ(f->GridBL->RowCount(), n + 2);
        EXPECT_EQ(f->GridBL->Cell(1, 3), before);
    }
    // By angles: the upper half only, from 180 to 0 degrees.
    ASSERT_TRUE(f->cbIsAngB->UserClick());
    EXPECT_EQ(f->Label52->Caption(), "시작 각도 [dms]");
    EXPECT_EQ(f->Label61->Caption(), "종료 각도 [dms]");
    f->ed_bl_start->UserType("0");
    f->ed_bl_end->UserType("180");
    f->ed_bl_inc->UserType("1");
    const std::size_t calls = dialogs.Calls().size();
    ASSERT_TRUE(f->btnBlast->UserClick());
    EXPECT_EQ(dialogs.Calls().size(), calls);
    const int rows = f->GridBL->RowCount() - 2;
    ASSERT_GT(rows, 10);
    for (int k = 1; k <= rows; ++k) EXPECT_GE(LeadingFloat(f->GridBL->Cell(2, k)), -1e-4);
    EXPECT_NEAR(LeadingFloat(f->GridBL->Cell(1, 1)), -kR, 1e-3);
    EXPECT_NEAR(LeadingFloat(f->GridBL->Cell(1, rows)), kR, 1e-3);
    ASSERT_TRUE(f->cbIsAngB->UserClick());
    EXPECT_EQ(f->Label52->Caption(), "상단 한계 높이 [m]");
}

class BlastFilePage : public BlastPage {
protected:
    std::string Path(const std::string& name) { return JoinPath(folder, name); }
};

// Fault: with the first row highlighted, the standard points or a blast file put another point
// into it, yet 찾을 좌표 kept the coordinates of the point replaced.
TEST_F(BlastFilePage, AGridRefilledUnderTheHighlightedRowShowsItsNewPoint)
{
    SetStation("30");
    std::ofstream(Path("b.bla"), std::ios::binary) << "BLAST\r\n1,1.0000,4.0000\r\n2,2.0000,3.0000\r\nEND\r\n";
    ScriptedDialogs dialogs;
    const struct {
        const char* name;
        std::function<void()> refill;
    } cases[] = {
        {"standard points", [&] { ASSERT_TRUE(f->btnBlast->UserClick()); }},
        {"a blast file",
         [&] {
             dialogs.AnswerFile(Path("b.bla"));
             ASSERT_TRUE(f->AdvGlowButton45->UserClick());
         }},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        PutPoint(1, "-2", "3");
        ASSERT_TRUE(f->GridBL->UserClickCell(1, 1));
        c.refill();
        ASSERT_EQ(f->GridBL->Row(), 1);
        EXPECT_EQ(f->edtStartNoBL->Text(), "1");
        const double x = LeadingFloat(f->GridBL->Cell(1, 1)), y = LeadingFloat(f->GridBL->Cell(2, 1));
        ASSERT_GT(std::hypot(x + 2, y - 3), 0.1) << "row 1 holds another point";
        double e = 0, n = 0, z = 0;
        World(30, x, y, e, n, z);
        EXPECT_NEAR(LeadingFloat(f->lblN0->Caption()), n, 1e-3);
        EXPECT_NEAR(LeadingFloat(f->lblE0->Caption()), e, 1e-3);
        EXPECT_NEAR(LeadingFloat(f->lblZ0->Caption()), z, 1e-3);
    }
}

TEST_F(BlastFilePage, TheGridIsSavedInTheExampleFormAndReadBackIntoRowsOneToThree)
{
    PutPoint(1, "-2.5", "1.2");
    PutPoint(2, "0", "5.5");
    PutPoint(4, "3", "-0.25");
    f->GridBL->SetCell(3, 1, "0.0100");
    ScriptedDialogs dialogs;
    dialogs.AnswerFile(Path("a.bla"));
    ASSERT_TRUE(f->AdvGlowButton46->UserClick());
    ASSERT_EQ(dialogs.Calls().size(), 1u);  // no message after a save
    const FileDialogRequest& r = dialogs.Calls()[0].file;
    EXPECT_TRUE(r.save);
    EXPECT_EQ(r.filter, "발파점 파일(*.bla)|*.bla");
    EXPECT_EQ(r.defaultExt, "bla");
    EXPECT_NE(r.options & ofOverwritePrompt, 0u);
    EXPECT_EQ(FileBytes(Path("a.bla")), "BLAST\r\n1,-2.5000,1.2000\r\n2,0.0000,5.5000\r\n3,3.0000,-0.2500\r\nEND\r\n");

    dialogs.AnswerFile(Path("a.bla"));
    ASSERT_TRUE(f->AdvGlowButton45->UserClick());
    EXPECT_EQ(dialogs.Calls().size(), 2u);
    EXPECT_EQ(f->GridBL->RowCount(), 5);
    EXPECT_EQ(Column(0, 4), (std::vector<std::string>{"1", "2", "3", ""}));
    EXPECT_EQ(Column(1, 4), (std::vector<std::string>{"-2.5", "0", "3", ""}));
    EXPECT_EQ(Column(2, 4), (std::vector<std::string>{"1.2", "5.5", "-0.25", ""}));
    EXPECT_EQ(f->GridBL->Cell(3, 1), "");
}

TEST_F(BlastFilePage, AnOpenThatFindsNoBlastFileKeepsTheGrid)
{
    PutPoint(1, "1", "2");
    f->GridBL->SetCell(3, 1, "0.0500");
    ASSERT_TRUE(SaveTextFile(Path("other.bla"), "BLAST \r\n1,5,6\r\nEND\r\n"));
    ScriptedDialogs dialogs;
    dialogs.CancelFile();
    ASSERT_TRUE(f->AdvGlowButton45->UserClick());
    dialogs.AnswerFile(Path("other.bla")).AnswerMessage(IDOK);
    ASSERT_TRUE(f->AdvGlowButton45->UserClick());
    dialogs.AnswerFile(Path("missing.bla")).AnswerMessage(IDOK);
    ASSERT_TRUE(f->AdvGlowButton45->UserClick());
    ASSERT_EQ(dialogs.Calls().size(), 5u);
    EXPECT_EQ(dialogs.Calls()[2].text, "발파점 파일이 아닙니다.");
    EXPECT_EQ(dialogs.Calls()[2].caption, "확인");
    EXPECT_EQ(dialogs.Calls()[4].text, "파일을 열 수 없습니다.");
    EXPECT_EQ(dialogs.Calls()[4].caption, "확인");
    EXPECT_EQ(f->GridBL->Cell(1, 1), "1");
    EXPECT_EQ(f->GridBL->Cell(3, 1), "0.0500");
    EXPECT_EQ(f->GridBL->RowCount(), 100);
}

TEST_F(BlastFilePage, ABadLineEndsTheReadingWithTheRowsBeforeIt)
{
    // Written elsewhere: lower case, no END, the last line without its line end.
    ASSERT_TRUE(SaveTextFile(Path("b.bla"), "blast\r\n1,1,2\r\n2,3,4\r\n3,5,6"));
    ASSERT_TRUE(SaveTextFile(Path("c.bla"), "BLAST\r\n1,1,2\r\n2,3\r\n3,5,6\r\nEND\r\n"));
    ScriptedDialogs dialogs;
    dialogs.AnswerFile(Path("b.bla"));
    ASSERT_TRUE(f->AdvGlowButton45->UserClick());
    EXPECT_EQ(Column(1, 4), (std::vector<std::string>{"1", "3", "5", ""}));
    dialogs.AnswerFile(Path("c.bla")).AnswerMessage(IDOK);
    ASSERT_TRUE(f->AdvGlowButton45->UserClick());
    EXPECT_EQ(dialogs.Calls().back().text, "Error - 120");
    EXPECT_EQ(Column(1, 3), (std::vector<std::string>{"1", "", ""}));
}

TEST_F(BlastFilePage, AFileThatCannotBeWrittenIsToldAndNothingIsLeft)
{
    PutPoint(1, "1", "2");
    std::filesystem::create_directory(Path("d.bla"));  // a folder of that name cannot become the file
    ScriptedDialogs dialogs;
    dialogs.AnswerFile(Path("d.bla")).AnswerMessage(IDOK);
    ASSERT_TRUE(f->AdvGlowButton46->UserClick());
    EXPECT_EQ(dialogs.Calls().back().text, "Error - 121");
    EXPECT_TRUE(DirectoryExists(Path("d.bla")));
    std::size_t files = 0;
    for (const auto& e : std::filesystem::directory_iterator(folder)) files += e.path().filename().string().rfind("d.bla", 0) == 0;
    EXPECT_EQ(files, 1u);  // no temporary left beside it
    // Cancel writes nothing.
    dialogs.CancelFile();
    ASSERT_TRUE(f->AdvGlowButton46->UserClick());
    EXPECT_EQ(dialogs.Pending(), 0u);
}

} // namespace
