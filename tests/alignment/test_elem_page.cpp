// The element tab of 평면 선형 driven as the user drives it: the table's
// editors, locks and calculators, the check and the apply with every message,
// typed rows that stay when they cannot be taken, and the concentric path.
#include "AlignmentInput.h"
#include "Calcs.h"
#include "ElemRows.h"
#include "alignment_page_support.h"

#include <QApplication>

#include <cmath>
#include <numbers>

namespace {

// Drives the element tab through its widgets and compares what then stands in the grid cells, the
// message boxes, the drawing layers and Road. SetUp selects page 1 before a test starts, and
// TearDown removes the calculator windows that double clicks left open. Typed rows start at grid
// row 1; AdvGlowButton6 checks and applies them, and ShowElemGrid brings an alignment back into
// the table. Road and GridBlockCopyMode are declared outside this class, so the tests that need a
// particular value set it themselves.
class ElemPage : public AlignmentPage {
protected:
    void SetUp() override
    {
        AlignmentPage::SetUp();
        // A fatal failure in SetUp makes googletest skip the test body, so no test types into a
        // page that is not showing.
        ASSERT_TRUE(f.pHAlignEd->UserSelectPage(1));
    }
    void TearDown() override
    {
        // The tests count calculators among all top-level widgets, so one left open would add to
        // the count in the next test. topLevelWidgets returns its list by value, so the deletes do
        // not change the sequence being walked.
        for (QWidget* w : QApplication::topLevelWidgets())
            if (dynamic_cast<TCalcForm*>(w)) delete w;
        AlignmentPage::TearDown();
    }
    void TypeElems(const std::vector<std::vector<std::string>>& rows)
    {
        // Grid row 0 holds the headers, so rows[0] goes to grid row 1.
        for (std::size_t r = 0; r < rows.size(); ++r) TypeRow(f.GridHA, static_cast<int>(r) + 1, rows[r]);
    }
    template <class W>
    static std::vector<W*> Windows()
    {
        // Matches by dynamic type, so a class derived from W counts too. The order is whatever Qt
        // gives; index 0 is taken only after the size was asserted to be one.
        std::vector<W*> out;
        for (QWidget* w : QApplication::topLevelWidgets())
            if (auto* x = dynamic_cast<W*>(w)) out.push_back(x);
        return out;
    }
    // The rows as the user types them: a straight north, an arc to the east.
    void TwoRows()
    {
        // The arc is a quarter circle of radius 100 about (N 100, E 100): its length is 157.0796,
        // so it runs from station 100 to 257.0796.
        TypeElems({{"직선", "0", "0", "0", "100", "100", "0"},
                   {"단곡선", "100", "100", "0", "257.0796", "200", "100", "100", "시계"}});
    }
};

TEST_F(ElemPage, LayoutOfTheTable)
{
    EXPECT_EQ(f.GridHA->ColCount(), 13);
    EXPECT_EQ(f.GridHA->RowCount(), 20);
    EXPECT_EQ(f.GridHA->FixedCols(), 0);
    // Column 12 has an empty header and stays hidden; it carries the reference arc text of
    // concentric rows, which the user does not type.
    EXPECT_TRUE(f.GridHA->IsHiddenColumn(12));
    EXPECT_TRUE(f.GridHA->EnterAdvances());
    const char* headers[] = {"종류", "시점 Sta", "시점 N", "시점 E", "종점 Sta", "종점 N", "종점 E", "반경", "방향",
                             "파라미터", "접선방위각", "접선->곡선", ""};
    for (int c = 0; c < 13; ++c) EXPECT_EQ(f.GridHA->Cell(c, 0), headers[c]);
    EXPECT_EQ(f.GridHA->ColWidths(8), 49);
    // The path grid appears once cbArcGrid2 is clicked; its four columns take name, N, E and
    // radius.
    EXPECT_FALSE(f.ArcGrid2->Visible());
    EXPECT_EQ(f.ArcGrid2->ColCount(), 4);
}

TEST_F(ElemPage, ListEditorsLocksAndTheStartTakenFromTheRowAbove)
{
    // Columns 0, 8 and 11 take only their list's items.
    EXPECT_FALSE(f.GridHA->UserEditCell(0, 1, "사인"));
    // A refused list text must not leave the editor open either, or the edits that follow would
    // start inside it.
    EXPECT_FALSE(f.GridHA->IsEditing());
    EXPECT_TRUE(f.GridHA->UserEditCell(0, 1, "직선"));
    EXPECT_FALSE(f.GridHA->UserEditCell(8, 2, "left"));
    // Ends the edit of the refused text before the next cell is tried.
    f.GridHA->UserCancelEdit();
    EXPECT_TRUE(f.GridHA->UserEditCell(8, 2, "반시계"));
    EXPECT_TRUE(f.GridHA->UserEditCell(11, 2, "곡선->접선"));
    EXPECT_TRUE(f.GridHA->UserEditCell(1, 1, "12.5")) << "other columns take text";

    // A straight locks 7 to 12, an arc 9 to 12, even over text from an earlier type.
    f.GridHA->SetCell(9, 1, "55");
    // The 55 was put in with SetCell because the editor would refuse it. The lock goes by the type
    // in column 0, not by whether the cell is empty; hidden column 12 is not tried here.
    for (int c : {7, 8, 9, 10, 11}) EXPECT_FALSE(f.GridHA->UserStartEdit(c, 1)) << c;
    EXPECT_TRUE(f.GridHA->UserEditCell(0, 3, "단곡선"));
    EXPECT_TRUE(f.GridHA->UserEditCell(7, 3, "300"));
    EXPECT_FALSE(f.GridHA->UserStartEdit(9, 3));
    EXPECT_TRUE(f.GridHA->UserEditCell(0, 4, "클로소이드"));
    EXPECT_TRUE(f.GridHA->UserEditCell(9, 4, "100"));

    // Editing an end station under empty start cells takes the end of the row above.
    TypeRow(f.GridHA, 1, {"", "", "0", "0", "100", "100", "0"});
    // Row 1 ends at station 100, N 100, E 0. Columns 4 to 6 of that row become columns 1 to 3 of
    // row 2.
    EXPECT_TRUE(f.GridHA->UserEditCell(4, 2, "150"));
    EXPECT_EQ(f.GridHA->Cell(1, 2), "100");
    EXPECT_EQ(f.GridHA->Cell(2, 2), "100");
    EXPECT_EQ(f.GridHA->Cell(3, 2), "0");
    // With a start cell already typed, nothing is copied; nor in block-copy mode.
    ASSERT_TRUE(f.GridHA->UserEditCell(2, 3, "7"));
    // One filled start cell is enough to stop the copy: N is 7, so the start station stays empty
    // although row 2 ends at 150.
    EXPECT_TRUE(f.GridHA->UserEditCell(4, 3, "200"));
    EXPECT_EQ(f.GridHA->Cell(1, 3), "");
    // Gives row 5 an end station above it to copy, so its empty start cell shows that the mode
    // stopped the copy and not a lack of data.
    f.GridHA->SetCell(4, 4, "444");
    GridBlockCopyMode = 1;
    EXPECT_TRUE(f.GridHA->UserEditCell(4, 5, "300"));
    EXPECT_EQ(f.GridHA->Cell(1, 5), "");
    // The mode outlives the grid edit, so it is put back. The checks since it was set are EXPECTs,
    // which carry on after a failure and still reach this line.
    GridBlockCopyMode = 0;
}

TEST_F(ElemPage, DoubleClicksOpenTheCalculatorsAndComputeEndStations)
{
    // One row for each kind of double click: clothoid and cubic for the parameter window, an ovoid
    // that opens none, a straight and an arc for the end station.
    TypeElems({{"클로소이드", "10", "1", "2", "60", "3", "4", "300"},
               {"3차포물선", "60", "", "", "100", "", "", "250"},
               {"난형곡선", "100", "", "", "120"},
               {"직선", "10", "100", "100", "", "103", "104"},
               {"단곡선", "0", "0", "0", "", "0", "100", "50"}});
    ASSERT_TRUE(f.GridHA->UserDblClickCell(9, 1));
    ASSERT_EQ(Windows<TFParam>().size(), 1u);
    TFParam* clothoid = Windows<TFParam>()[0];
    EXPECT_EQ(clothoid->Mode, 0);
    // The length is end station minus start station, 60 - 10, written with four decimals, while
    // the radius is passed on as typed.
    EXPECT_EQ(clothoid->edtCL->Text(), "50.0000");
    EXPECT_EQ(clothoid->edtR->Text(), "300");
    ASSERT_TRUE(f.GridHA->UserDblClickCell(9, 2));
    ASSERT_EQ(Windows<TFParam>().size(), 2u) << "each double click opens a further window";
    // The order of the windows is not fixed, so the second one is found by being different from
    // the first pointer.
    for (TFParam* w : Windows<TFParam>())
        if (w != clothoid) {
            EXPECT_EQ(w->Mode, 1);
        }
    ASSERT_TRUE(f.GridHA->UserDblClickCell(10, 1));
    ASSERT_EQ(Windows<TFAzim>().size(), 1u);
    TFAzim* azim = Windows<TFAzim>()[0];
    // Columns 2, 3, 5 and 6 of the row arrive in this order: start N, start E, end N, end E.
    EXPECT_EQ(azim->edtSN->Text(), "1");
    EXPECT_EQ(azim->edtSE->Text(), "2");
    EXPECT_EQ(azim->edtEN->Text(), "3");
    EXPECT_EQ(azim->edtEE->Text(), "4");
    // The ovoid's parameter and azimuth open nothing.
    ASSERT_TRUE(f.GridHA->UserDblClickCell(9, 3));
    ASSERT_TRUE(f.GridHA->UserDblClickCell(10, 3));
    EXPECT_EQ(Windows<TFParam>().size(), 2u);
    EXPECT_EQ(Windows<TFAzim>().size(), 1u);

    ASSERT_TRUE(f.GridHA->UserDblClickCell(4, 4));
    // Start station plus the distance between the end points: 10 + hypot(3, 4) = 15.
    EXPECT_EQ(f.GridHA->Cell(4, 4), "15.0000");
    ASSERT_TRUE(f.GridHA->UserDblClickCell(4, 5));
    // The chord of 100 equals the diameter for radius 50, so the arc is a half circle of length 50
    // pi.
    EXPECT_EQ(f.GridHA->Cell(4, 5), "157.0796");

    // A chord longer than the diameter, or a cell that is no number: told, nothing written.
    for (const char* radius : {"49.9", "5O"}) {
        // Emptied first, so that a value computed by an earlier double click cannot pass for one
        // written now. Radius 49.9 gives a diameter of 99.8, shorter than the chord of 100; the
        // other radius has a letter O in it.
        f.GridHA->SetCell(4, 5, "");
        f.GridHA->SetCell(7, 5, radius);
        // The answer has to be queued before the double click, because the box opens and must be
        // closed within that call.
        dialogs.AnswerMessage(IDOK);
        ASSERT_TRUE(f.GridHA->UserDblClickCell(4, 5));
        EXPECT_EQ(dialogs.Calls().back().text, "잘못된 입력입니다.");
        EXPECT_EQ(dialogs.Calls().back().caption, "주의");
        EXPECT_EQ(f.GridHA->Cell(4, 5), "");
    }
    // A station that is no number: the handler's own error, no window.
    f.GridHA->SetCell(4, 1, "x");
    dialogs.AnswerMessage(IDOK);
    ASSERT_TRUE(f.GridHA->UserDblClickCell(9, 1));
    EXPECT_EQ(dialogs.Calls().back().text, "Error - 69");
    EXPECT_EQ(Windows<TFParam>().size(), 2u);

    // Double click on a start station below row 1: the end of the row above, overwriting.
    ASSERT_TRUE(f.GridHA->UserDblClickCell(1, 2));
    // The cells are copied as text without being read as numbers, so even the x replaces the 60
    // typed before.
    EXPECT_EQ(f.GridHA->Cell(1, 2), "x");
    EXPECT_EQ(f.GridHA->Cell(2, 2), "3");
    EXPECT_EQ(f.GridHA->Cell(3, 2), "4");
}

TEST_F(ElemPage, ApplyBuildsTheAlignmentAndShowsItInTheTablesFormats)
{
    // The arc stops before its direction and the clothoid before its transition direction, so both
    // take the defaults checked below.
    TypeElems({{"직선", "0", "0", "0", "100", "100", "0"},
               {"단곡선", "100", "100", "0", "257.0796", "200", "100", "100"},
               {"난형곡선", "300", "0", "300", "325", "0", "325", "300,200", "시계", "100", "0", "접선->곡선"},
               {"클로소이드", "400", "0", "400", "450", "2.081014", "449.921929", "200", "시계", "100", "0"}});
    f.ProjectChanged = 0;
    EXPECT_TRUE(Press(f.AdvGlowButton6).empty());
    ASSERT_NE(Road, nullptr);
    ASSERT_EQ(Kinds(), (std::vector<std::string>{"Line", "Circle", "ClothoidPart", "Clothoid"}));
    EXPECT_DOUBLE_EQ(Road->Segs[1]->R, -100.0) << "an empty direction turns counter-clockwise";
    // The pair typed as 300,200 arrives as R 200 and R2 300: the order in the cell is not the
    // order of the fields.
    EXPECT_DOUBLE_EQ(Road->Segs[2]->R, 200.0);
    EXPECT_DOUBLE_EQ(Road->Segs[2]->R2, 300.0);
    EXPECT_EQ(Road->Segs[2]->DirFlag, 1);
    EXPECT_EQ(Road->Segs[3]->DirFlag, 0) << "an empty transition direction is curve to tangent";
    EXPECT_EQ(f.GridHA->Cell(4, 2), "257.0796");
    // The typed 0 comes back with four decimals and the empty direction is filled in, because the
    // apply rewrites the table from the alignment.
    EXPECT_EQ(f.GridHA->Cell(1, 1), "0.0000");
    EXPECT_EQ(f.GridHA->Cell(8, 2), "반시계");
    EXPECT_EQ(f.GridHA->Cell(11, 4), "곡선->접선");
    // Headers, four elements and one empty row for the next entry.
    EXPECT_EQ(f.GridHA->RowCount(), 6);
    EXPECT_EQ(LayerCount("_SegLine"), 1);
    EXPECT_EQ(LayerCount("_SegCircle"), 1);
    // The ovoid and the clothoid share one layer.
    EXPECT_EQ(LayerCount("_SegTrans"), 2);
    EXPECT_EQ(f.ProjectChanged, 1);

    // Counter-clockwise ovoid: both radii negative.
    f.GridHA->SetCell(8, 3, "반시계");
    Press(f.AdvGlowButton6);
    EXPECT_DOUBLE_EQ(Road->Segs[2]->R, -200.0);
    EXPECT_DOUBLE_EQ(Road->Segs[2]->R2, -300.0);
}

// One refused table. The name labels a failure, the rows are typed from grid row 1, and the
// messages are listed in the order they appear; their number is also how many boxes the press has
// to answer.
struct Refusal {
    const char* name;
    std::vector<std::vector<std::string>> rows;
    std::vector<std::string> messages;
};

// Every refusal of the check and the apply: the alignment, the typed table and
// the plan stay as they were.
TEST_F(ElemPage, RefusalsNameTheRowAndKeepAlignmentAndTypedTable)
{
    // Several bad numbers hold a letter in place of a digit. When the refused row is the first, no
    // row is left to apply and the message about an empty alignment follows; with a good row
    // before it, only the refused row is reported.
    const Refusal cases[] = {
        {"empty table", {}, {"입력된 선형이 없습니다."}},
        {"start station no number",
         {{"직선", "1O", "0", "0", "100", "100", "0"}},
         {"1 번째 줄의 데이터를 확인하시오", "입력된 선형이 없습니다."}},
        {"radius no number",
         {{"직선", "0", "0", "0", "100", "100", "0"}, {"단곡선", "100", "100", "0", "200", "200", "100", "r"}},
         {"2 번째 줄의 데이터를 확인하시오"}},
        {"northing no number", {{"직선", "0", "0", "0", "100", "1OO", "0"}},
         {"1 번째 줄의 데이터를 확인하시오", "입력된 선형이 없습니다."}},
        {"clothoid azimuth missing",
         {{"직선", "0", "0", "0", "100", "100", "0"},
          {"클로소이드", "100", "100", "0", "150", "150", "1", "200", "시계", "100"}},
         {"2 번째 줄의 데이터를 확인하시오"}},
        {"ovoid with one radius",
         {{"난형곡선", "0", "0", "0", "25", "25", "1", "300", "시계", "100", "0"}},
         {"1 번째 줄의 데이터를 확인하시오", "입력된 선형이 없습니다."}},
        {"typed subway row", {{"지하철", "0", "0", "0", "25", "25", "1", "300", "시계", "100", "0"}},
         {"지하철 선형은 IP로 입력하세요", "입력된 선형이 없습니다."}},
        // Typed fast, a subway row has no parameter or azimuth yet: still the IP method is what to say.
        {"typed subway row without parameter and azimuth",
         {{"직선", "0", "0", "0", "100", "100", "0"}, {"지하철", "100", "100", "0", "125", "125", "1", "300", "시계"}},
         {"지하철 선형은 IP로 입력하세요"}},
        {"typed subway row with a station no number",
         {{"지하철", "0", "0", "0", "2S", "25", "1", "300", "시계"}},
         {"1 번째 줄의 데이터를 확인하시오", "입력된 선형이 없습니다."}},
        {"refused by the alignment: no length",
         {{"직선", "0", "0", "0", "100", "100", "0"}, {"직선", "100", "100", "0", "100", "200", "0"}},
         {"2 번째 줄의 데이터를 확인하시오"}},
        {"refused by the alignment: same start",
         {{"직선", "0", "0", "0", "100", "100", "0"}, {"직선", "0", "100", "0", "100", "200", "0"}},
         {"2 번째 줄의 데이터를 확인하시오"}},
    };
    for (const Refusal& k : cases) {
        SCOPED_TRACE(k.name);
        // Empties the table, so that rows typed for the previous case do not stay below the new
        // ones.
        f.AdvGlowButton4Click();
        TypeElems(k.rows);
        const TCellTable typed = TableOf(*f.GridHA);
        // This line is in none of the typed tables, so finding it afterwards shows that the
        // alignment was not replaced.
        Road = CreateTRoad();
        ASSERT_TRUE(Road->AddLine(0, 5, 5, 10, 5, 15, -1));
        // Clears the plan without drawing the new line, so a count above zero on the layer could
        // only come from the apply.
        PlanFrame->ResetDrawing();
        const auto calls = Press(f.AdvGlowButton6, static_cast<int>(k.messages.size()));
        ASSERT_EQ(calls.size(), k.messages.size());
        for (std::size_t i = 0; i < calls.size(); ++i) {
            EXPECT_EQ(calls[i].text, k.messages[i]);
            EXPECT_EQ(calls[i].caption, "확인");
            // Masking with both flags and comparing with one also requires that the task-modal
            // flag is not set.
            EXPECT_EQ(calls[i].flags & (kTopmost | kTaskModal), kTopmost);
        }
        ASSERT_EQ(Road->N, 1);
        EXPECT_EQ(std::string(Road->Segs[0]->Name), "Line");
        // Compares the headers and the visible columns. Column 12 is left out because the check
        // itself writes there for concentric rows.
        for (int r = 0; r < typed.RowCount(); ++r)
            for (int c = 0; c < 12; ++c) EXPECT_EQ(f.GridHA->Cell(c, r), typed.Cell(c, r)) << c << "," << r;
        EXPECT_EQ(LayerCount("_SegLine"), 0);
        // Each case makes its own alignment, so it is deleted and the pointer cleared before the
        // next one.
        DeleteTRoad(Road);
        Road = nullptr;
    }
}

TEST_F(ElemPage, ConcentricRowsTakeTheirReferenceArcFromThePath)
{
    ASSERT_TRUE(f.cbArcGrid2->UserClick());
    for (QWidget* w : std::initializer_list<QWidget*>{f.ArcGrid2, f.lblArcGrid2, f.edIPArcSSta2, f.bbArcGrid2})
        EXPECT_FALSE(w->isHidden());
    TypeRow(f.ArcGrid2, 1, {"BP", "0", "0"});
    TypeRow(f.ArcGrid2, 2, {"IP1", "100", "0", "50"});
    TypeRow(f.ArcGrid2, 3, {"EP", "100", "100"});
    // Left of the path by 5 m: its back tangent, then the arc of radius 55.
    TypeElems({{"직선CS", "10", "10", "-5", "50", "50", "-5"}});
    ASSERT_TRUE(CheckElemGrid(f));
    // The check fills the hidden cell before any apply. The path turns by 90 degrees, so the
    // tangent length equals the radius of 50: the arc starts at station 100 - 50 = 50 and ends at
    // 50 + 25 pi = 128.539816.
    EXPECT_EQ(f.GridHA->Cell(12, 1),
              "50.000000,50.000000,50.000000,0.000000,128.539816,100.000000,50.000000,100.000000,0.000000");
    EXPECT_TRUE(Press(f.AdvGlowButton6).empty());
    ASSERT_EQ(Kinds(), (std::vector<std::string>{"LineCS"}));
    EXPECT_TRUE(Road->IsCS);
    // The same values with four decimals, since the table was written again from the alignment.
    EXPECT_EQ(f.GridHA->Cell(12, 1), "50.0000,50.0000,50.0000,0.0000,128.5398,100.0000,50.0000,100.0000,0.0000");
    // Six entries: the CS mark, the start station, the number of rows and the three path rows.
    ASSERT_EQ(Road->CSArcList.size(), 6u);
    EXPECT_STREQ(Road->CSArcList[1].Str, "0.0");
    EXPECT_STREQ(Road->CSArcList[4].Str, "IP1,100,0,50");

    // The list comes back into the path grid, which the concentric input shows.
    ASSERT_TRUE(f.cbArcGrid2->UserClick());
    EXPECT_TRUE(f.ArcGrid2->isHidden());
    // Empties the path inputs, so that whatever ShowElemGrid puts there afterwards must come from
    // the list kept in Road.
    f.AdvGlowButton17Click();
    EXPECT_EQ(f.edIPArcSSta2->Text(), "0");
    EXPECT_EQ(f.ArcGrid2->Cell(0, 1), "");
    f.cbArcGrid2->SetChecked(false);
    ShowElemGrid(f);
    EXPECT_TRUE(f.cbArcGrid2->Checked());
    EXPECT_FALSE(f.ArcGrid2->isHidden());
    EXPECT_EQ(f.ArcGrid2->RowCount(), 5);  // the path's three points, then an empty row for the next
    EXPECT_EQ(f.ArcGrid2->Cell(3, 2), "50");
    // The station returns as the text that was stored, not as the 0 left by the reset.
    EXPECT_EQ(f.edIPArcSSta2->Text(), "0.0");
}

TEST_F(ElemPage, ConcentricRowWithoutAPathOrStartStation)
{
    ASSERT_TRUE(f.cbArcGrid2->UserClick());
    TypeElems({{"직선CS", "10", "10", "-5", "50", "50", "-5"}});
    // Three boxes from one press: the path has neither BP nor EP, so the row gets no reference
    // arc, and without that row nothing is left to apply.
    auto calls = Press(f.AdvGlowButton6, 3);
    ASSERT_EQ(calls.size(), 3u);
    EXPECT_EQ(calls[0].text, "BP/EP 데이터에 이상이 있습니다.");
    EXPECT_EQ(calls[0].caption, "주의");
    EXPECT_EQ(calls[1].text, "동심원 선형에 필요한 원곡선 IP 입력이 없습니다");
    EXPECT_EQ(calls[2].text, "입력된 선형이 없습니다.");

    TypeRow(f.ArcGrid2, 1, {"BP", "0", "0"});
    TypeRow(f.ArcGrid2, 2, {"EP", "1x", "100"});
    calls = Press(f.AdvGlowButton6, 3);
    // The number is the row of the path grid, here the EP row with its bad northing.
    EXPECT_EQ(calls[0].text, "2 번째 데이터에 이상이 있습니다.");

    // The start station is read before the path: the EP row is still wrong, yet its message does
    // not appear.
    ASSERT_TRUE(f.edIPArcSSta2->UserType("zero"));
    calls = Press(f.AdvGlowButton6, 2);
    EXPECT_EQ(calls[0].text, "단곡선 IP 시작 Sta 값이 틀립니다.");
    EXPECT_EQ(calls[1].text, "입력된 선형이 없습니다.");
}

TEST_F(ElemPage, AnEmptyAlignmentLeavesTheTableAsTyped)
{
    TwoRows();
    Road = CreateTRoad();
    // An alignment without elements must not be written into the table; that would wipe the typed
    // rows and shrink the grid.
    ShowElemGrid(f);
    EXPECT_EQ(f.GridHA->Cell(4, 2), "257.0796");
    EXPECT_EQ(f.GridHA->RowCount(), 20);
}

TEST_F(ElemPage, ResetsEmptyTheRowsAndKeepTheirCount)
{
    TwoRows();
    // A count other than the 20 rows of a new table tells keeping the count from going back to the
    // default.
    f.GridHA->SetRowCount(30);
    // The last row and the hidden column, the cell that a reset of only the visible or filled part
    // would miss.
    f.GridHA->SetCell(12, 29, "x");
    ASSERT_TRUE(f.AdvGlowButton4->UserClick());
    EXPECT_EQ(f.GridHA->RowCount(), 30);
    EXPECT_EQ(f.GridHA->Cell(0, 1), "");
    EXPECT_EQ(f.GridHA->Cell(12, 29), "");
    EXPECT_EQ(f.GridHA->Cell(0, 0), "종류");
}

}  // namespace
