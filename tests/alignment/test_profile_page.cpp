// 종단 선형, the 편구배 tab and the offset panel of 구간별 단면 / 이격량 driven as
// the user drives them: typed grids, the apply buttons, the messages, and the
// model objects kept whole when a grid is refused.
#include "AlignmentInput.h"
#include "alignment_page_support.h"

#include "Alinex.h"
#include "ProjectCommands.h"

namespace {

class ProfilePage : public AlignmentPage {
protected:
    void SetUp() override
    {
        AlignmentPage::SetUp();
        ASSERT_TRUE(f.pBaseDataEd->UserSelectPage(f.pVAlign->PageIndex()));
    }
    std::vector<std::string> Row(TStringGrid* g, int r)
    {
        std::vector<std::string> cells;
        for (int c = 0; c < g->ColCount(); ++c) cells.push_back(g->Cell(c, r));
        return cells;
    }
    static int Overlays(TframePaintBox* frame, const std::string& name)
    {
        int n = 0;
        for (const auto& e : frame->Overlay) n += e->Name == name;
        return n;
    }
    // A straight alignment 900-1200 and offsets typed at 1000 and 1100 and applied: the offset
    // line and its marks drawn.
    void ApplyTwoOffsetRows()
    {
        Road = CreateTRoad();
        Road->AddLine(900, 0, 900, 1200, 0, 1200, -1);
        Road->AddLineV(900, 100, 1200, 103, 1);
        Road->CalcLength();
        ASSERT_TRUE(f.pBaseDataEd->UserSelectPage(f.pSectSta->PageIndex()));
        TypeRow(f.GridOffSec, 1, {"1000", "0.5", "2.0"});
        TypeRow(f.GridOffSec, 2, {"1100", "0.5", "2.0"});
        EXPECT_TRUE(Press(f.AdvGlowButton16).empty());
    }
    // The offset line's entities and marks in the plan and the profile.
    static int OffsetMarks()
    {
        int n = 0;
        for (TframePaintBox* frame : {PlanFrame, ProfileFrame})
            for (const char* layer : {"_OffH", "_OffV"}) {
                for (const CadEntity& e : frame->GetCADImage()->Entities) n += e.layer == layer;
                n += Overlays(frame, layer);
            }
        return n;
    }
};

TEST_F(ProfilePage, VIPsApplyShowTheRoadBackAndRefusalsKeepIt)
{
    TypeRow(f.VGrid, 1, {"V1", "0", "100"});
    TypeRow(f.VGrid, 2, {"V2", "100", "102", "40"});
    TypeRow(f.VGrid, 3, {"V3", "200", "101"});
    EXPECT_TRUE(Press(f.AdvGlowButton8).empty());
    ASSERT_NE(Road, nullptr);
    ASSERT_EQ(Road->VN, 3);
    // Closed form of the curve 80-120: 101.6 + 0.02 x - 0.03 / 80 x^2 at x = 20 (1e-9 m).
    EXPECT_NEAR(Road->CalcElev(100), 101.6 + 0.4 - 0.03 / 80 * 400, 1e-9);
    EXPECT_EQ(Row(f.LGrid, 1), (std::vector<std::string>{"직선", "0.000", "100.0000", "80.000", "101.6000", "2.0000", ""}));
    EXPECT_EQ(Row(f.LGrid, 2)[6], "-1.0000");
    EXPECT_EQ(f.LGrid->RowCount(), 5);
    EXPECT_EQ(f.LGrid->Cell(0, 0), "종류");  // the headers stay
    EXPECT_GT(ProfileFrame->GetCADImage()->Entities.size(), 0u);

    // Overlapping curves: the VIP named, the profile and its table kept.
    TypeRow(f.VGrid, 3, {"V3", "110", "101", "40"});
    TypeRow(f.VGrid, 4, {"V4", "300", "103"});
    auto calls = Press(f.AdvGlowButton8, 1);
    ASSERT_EQ(calls.size(), 1u);
    EXPECT_EQ(calls[0].text, "V3 에서 스테이션에 이상이 있습니다.\n\n계산을 중단합니다.");
    EXPECT_EQ(calls[0].caption, "주의");
    EXPECT_EQ(Road->VN, 3);
    EXPECT_NEAR(Road->CalcElev(100), 101.85, 1e-9);
    EXPECT_EQ(f.LGrid->Cell(3, 3), "200.000");

    // A malformed number, or two VIPs at one station: the command's failure, nothing changed.
    for (const char* station : {"11O", "100"}) {
        TypeRow(f.VGrid, 3, {"V3", station, "101", " "});
        calls = Press(f.AdvGlowButton8, 1);
        ASSERT_EQ(calls.size(), 1u);
        EXPECT_EQ(calls[0].text, "Error - 16");
        EXPECT_EQ(Road->VN, 3);
    }

    // The reset empties the list; applying it leaves no profile and the table as it was.
    const int rows = f.VGrid->RowCount();
    ASSERT_TRUE(f.AdvGlowButton26->UserClick());
    EXPECT_EQ(f.VGrid->RowCount(), rows);
    EXPECT_EQ(f.VGrid->Cell(1, 1), "");
    EXPECT_TRUE(Press(f.AdvGlowButton8).empty());
    EXPECT_EQ(Road->VN, 0);
    EXPECT_EQ(f.LGrid->Cell(0, 1), "직선");
}

// Two VIPs out of order ran the profile back, and a grade difference beyond the double range gave
// elevations of -inf and NaN; both were applied and saved without a word. Each is now named where it
// is typed, on either tab, and the profile, its table and what a save writes stay as they were.
TEST_F(ProfilePage, StationsOutOfOrderOrOverflowingGradesChangeNothing)
{
    TypeRow(f.VGrid, 1, {"V1", "0", "100"});
    TypeRow(f.VGrid, 2, {"V2", "100", "102", "40"});
    TypeRow(f.VGrid, 3, {"V3", "200", "101"});
    ASSERT_TRUE(Press(f.AdvGlowButton8).empty());
    const auto profile = [] {
        std::vector<double> v;
        for (const TVSegment* s : Road->VSegs)
            for (double x : {s->Sta1, s->Z1, s->Sta2, s->Z2, s->G1, s->G2}) v.push_back(x);
        return v;
    };
    const std::vector<double> before = profile();
    const std::vector<std::string> table = Row(f.LGrid, 2);
    const std::string saved = JoinPath(ProgramFolder(), "before.tpf");
    ASSERT_EQ(SaveProjectFile(f, saved), 1);

    const struct {
        const char* what;
        TButton* apply;
        TStringGrid* grid;
        std::vector<std::vector<std::string>> rows;
        std::string message;
    } cases[] = {
        {"two VIPs out of order", f.AdvGlowButton8, f.VGrid, {{"V1", "200", "100"}, {"V2", "100", "101"}},
         "V2 에서 스테이션에 이상이 있습니다.\n\n계산을 중단합니다."},
        {"a VIP's grade difference", f.AdvGlowButton8, f.VGrid,
         {{"V1", "0", "0"}, {"V2", "1", "1.7e306", "1"}, {"V3", "2", "0"}}, "2 번째 줄의 데이터를 확인하시오"},
        {"a curve's grade difference", f.AdvGlowButton9, f.LGrid,
         {{"직선", "0", "0", "10", "0"}, {"곡선", "10", "0", "20", "0", "1.7e308", "-1.7e308"}},
         "2 번째 줄의 데이터를 확인하시오"},
        {"an element running back", f.AdvGlowButton9, f.LGrid, {{"직선", "100", "0", "0", "1"}},
         "1 번째 줄에서 스테이션에 이상이 있습니다: 종점 Sta 0.000 이 시점 Sta 100.000 보다 앞섭니다.\n\n"
         "계산을 중단합니다."},
        // Two sound grade lines typed bottom-up: the order is the reason, not the row's data.
        {"grade lines typed bottom-up", f.AdvGlowButton9, f.LGrid,
         {{"직선", "100", "1", "200", "2"}, {"직선", "0", "0", "100", "1"}},
         "2 번째 줄에서 스테이션에 이상이 있습니다: 시점 Sta 0.000 이 앞 요소의 종점 Sta 200.000 보다 앞섭니다.\n"
         "요소는 스테이션 순서대로 한 줄에 하나씩 입력해 주세요.\n\n계산을 중단합니다."},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        c.grid->ClearRows(1, c.grid->RowCount() - 1);
        for (std::size_t r = 0; r < c.rows.size(); ++r) TypeRow(c.grid, static_cast<int>(r) + 1, c.rows[r]);
        const auto calls = Press(c.apply, 1);
        ASSERT_EQ(calls.size(), 1u);
        EXPECT_EQ(calls[0].text, c.message);
        EXPECT_EQ(calls[0].caption, "주의");
        EXPECT_EQ(profile(), before);
        if (c.grid != f.LGrid) {
            EXPECT_EQ(Row(f.LGrid, 2), table);
        }
    }
    // A save writes the profile applied last, as the one before the refusals did.
    const std::string after = JoinPath(ProgramFolder(), "after.tpf");
    ASSERT_EQ(SaveProjectFile(f, after), 1);
    for (const std::string& file : {saved, after}) {
        TProjectData data;
        ASSERT_TRUE(ReadProjectFile(f, file, data));
        std::vector<double> read;
        for (const TVSegment* s : data.Road->VSegs)
            for (double x : {s->Sta1, s->Z1, s->Sta2, s->Z2, s->G1, s->G2}) read.push_back(x);
        EXPECT_EQ(read, before) << file;
    }
}

TEST_F(ProfilePage, ElementTableEditingAndApply)
{
    ASSERT_TRUE(f.pVAlignEd->UserSelectPage(1));
    ASSERT_TRUE(f.AdvGlowButton27->UserClick());
    TypeRow(f.LGrid, 1, {"직선", "0", "100", "80", "101.6"});
    // A grade line's grade is computed, not typed.
    EXPECT_FALSE(f.LGrid->UserEditCell(5, 1, "9"));
    EXPECT_EQ(f.LGrid->Cell(5, 1), "2.00");
    // The kind of the next row brings the end of the row above as its start.
    TypeRow(f.LGrid, 2, {"곡선"});
    EXPECT_EQ(f.LGrid->Cell(1, 2), "80");
    EXPECT_EQ(f.LGrid->Cell(2, 2), "101.6");
    TypeRow(f.LGrid, 2, {"", "", "", "120", "101.8", "2", "-1"});
    ASSERT_TRUE(f.LGrid->UserEditCell(1, 3, "x"));
    ASSERT_TRUE(f.LGrid->UserDblClickCell(1, 3));
    EXPECT_EQ(f.LGrid->Cell(1, 3), "120");
    EXPECT_EQ(f.LGrid->Cell(2, 3), "101.8");
    EXPECT_TRUE(Press(f.AdvGlowButton9).empty());
    ASSERT_EQ(Road->VN, 2);
    EXPECT_NEAR(Road->CalcElev(100), 101.85, 1e-9);

    // A grade line with equal stations has no grade: "Error - 17", the profile kept.
    TypeRow(f.LGrid, 3, {"직선", "", "", "120", "102"});
    const auto calls = Press(f.AdvGlowButton9, 1);
    ASSERT_EQ(calls.size(), 1u);
    EXPECT_EQ(calls[0].text, "Error - 17");
    EXPECT_EQ(Road->VN, 2);
}

TEST_F(ProfilePage, SuperelevationRegisteredWholeOrNotAtAll)
{
    ASSERT_TRUE(f.pBaseDataEd->UserSelectPage(f.pHAlign->PageIndex()));
    ASSERT_TRUE(f.pHAlignEd->UserSelectPage(2));
    EXPECT_EQ(f.pHAlignEd->ActivePage(), f.pHAlignBrkSe);
    TypeRow(f.GridSE, 1, {"3.5", "2", "100"});
    TypeRow(f.GridSE, 2, {"", "", "150", "3.5", "-2"});
    auto calls = Press(f.AdvGlowButton7, 1);
    ASSERT_EQ(calls.size(), 1u);
    EXPECT_EQ(calls[0].text, "편구배 등록 했습니다.");
    EXPECT_EQ(calls[0].caption, "확인");
    ASSERT_EQ(SuperElevTable.Count, 2);
    EXPECT_EQ(SuperElevTable.Rows[1]->RightSlope, -2);

    // A row with a whole left side and a right width without its slope is registered, the slope 0.
    TypeRow(f.GridSE, 3, {"3.5", "2", "175", "3.5"});
    calls = Press(f.AdvGlowButton7, 1);
    ASSERT_EQ(calls.size(), 1u);
    EXPECT_EQ(calls[0].text, "편구배 등록 했습니다.");
    ASSERT_EQ(SuperElevTable.Count, 3);
    EXPECT_EQ(SuperElevTable.Rows[2]->RightWidth, 3.5);
    EXPECT_EQ(SuperElevTable.Rows[2]->RightSlope, 0);
    for (int c = 0; c < 4; ++c) ASSERT_TRUE(f.GridSE->UserEditCell(c, 3, ""));
    calls = Press(f.AdvGlowButton7, 1);
    ASSERT_EQ(SuperElevTable.Count, 2);

    // A malformed cell names its row: nothing registered, nothing confirmed.
    TypeRow(f.GridSE, 3, {"3.5", "2,5", "200"});
    calls = Press(f.AdvGlowButton7, 1);
    ASSERT_EQ(calls.size(), 1u);
    EXPECT_EQ(calls[0].text, "3 번째 줄의 데이터를 확인하시오");
    EXPECT_EQ(SuperElevTable.Count, 2);

    // Shown back from the table: its rows, then one empty row.
    ShowSuperElevGrid(f);
    EXPECT_EQ(f.GridSE->RowCount(), 4);
    EXPECT_EQ(f.GridSE->Cell(2, 0), "스테이션");
    EXPECT_EQ(Row(f.GridSE, 2), (std::vector<std::string>{"0.0000", "0.0000", "150.0000", "3.5000", "-2.0000"}));
    ASSERT_TRUE(f.AdvGlowButton24->UserClick());
    EXPECT_EQ(f.GridSE->Cell(2, 1), "");
    Press(f.AdvGlowButton7, 1);
    EXPECT_EQ(SuperElevTable.Count, 0);
}

TEST_F(ProfilePage, OffsetsAppliedInBothUnitsAndAStationMarked)
{
    Road = CreateTRoad();
    Road->AddLine(900, 0, 900, 1200, 0, 1200, -1);
    Road->CalcLength();
    ASSERT_TRUE(f.pBaseDataEd->UserSelectPage(f.pSectSta->PageIndex()));
    ASSERT_TRUE(f.GridOffSec->Visible());
    TypeRow(f.GridOffSec, 1, {"1000", "0.5", "2.0"});
    TypeRow(f.GridOffSec, 2, {"1100", "0.5", "2.0"});
    EXPECT_TRUE(Press(f.AdvGlowButton16).empty());
    ASSERT_EQ(OffTable.Count, 3);
    EXPECT_NEAR(OffTable.Rows[0]->Sta, 999.999, 1e-9);
    EXPECT_NEAR(OffTable.Rows[2]->VOffPct, 25, 1e-9);

    // The unit box shows the applied table again in percent; an unapplied row goes.
    TypeRow(f.GridOffSec, 3, {"1150", "1", "1"});
    ASSERT_TRUE(f.cbOffSlope->UserClick());
    EXPECT_EQ(f.GridOffSec->Cell(1, 0), "종단 이격(%)");
    EXPECT_EQ(f.GridOffSec->Cell(1, 1), "25.000");
    EXPECT_EQ(f.GridOffSec->Cell(0, 3), "");
    // Filled from the table: the box and the header follow its flag.
    ShowOffGrid(f);
    EXPECT_FALSE(f.cbOffSlope->Checked());
    EXPECT_EQ(f.GridOffSec->Cell(1, 0), "종단 이격 [m]");
    EXPECT_EQ(f.GridOffSec->Cell(1, 1), "0.500");

    // A malformed cell: its row named, the table kept.
    TypeRow(f.GridOffSec, 2, {"1100", "0.5x", "2.0"});
    const auto calls = Press(f.AdvGlowButton16, 1);
    ASSERT_EQ(calls.size(), 1u);
    EXPECT_EQ(calls[0].text, "2 번째 줄의 데이터를 확인하시오");
    EXPECT_EQ(OffTable.Count, 3);

    // A click on a station marks it on the plan and profile; other columns do nothing.
    ASSERT_TRUE(f.GridOffSec->UserClickCell(1, 1));
    EXPECT_EQ(Overlays(PlanFrame, "_StaPT"), 0);
    ASSERT_TRUE(f.GridOffSec->UserClickCell(0, 1));
    EXPECT_GT(Overlays(PlanFrame, "_StaPT"), 0);
}

// Fault: after the offset grid was emptied (초기화) and applied, the plan and the profile kept the
// offset line, its row marks and labels, though the design held no offset any more. They draw what
// the design holds, on every page that applies: the offsets, the IPs of the plan, the profile.
TEST_F(ProfilePage, EmptiedOffsetsLeaveNoOffsetMarksInPlanOrProfile)
{
    ApplyTwoOffsetRows();
    ASSERT_EQ(OffTable.Count, 3);
    ASSERT_GT(OffsetMarks(), 0);

    ASSERT_TRUE(f.AdvGlowButton32->UserClick());  // 초기화
    EXPECT_EQ(f.GridOffSec->Cell(0, 1), "");
    EXPECT_TRUE(Press(f.AdvGlowButton16).empty());
    EXPECT_EQ(OffTable.Count, 0);
    EXPECT_EQ(OffsetMarks(), 0);
    // The alignment and the profile are still drawn.
    EXPECT_GT(PlanFrame->GetCADImage()->Entities.size(), 0u);
    EXPECT_GT(ProfileFrame->GetCADImage()->Entities.size(), 0u);
}

TEST_F(ProfilePage, AProjectShownOnItsPages)
{
    Road = CreateTRoad();
    Road->AddLine(0, 0, 0, 200, 0, 200, -1);
    Road->AddLineV(0, 100, 200, 102, 1);
    OffTable.PctInput = 1;
    OffTable.Add(99.999, 0, 0, 0);
    OffTable.Add(100, 2, 0.5, 25);
    SuperElevTable.Add(50, 3.5, 3.5, 2, -2);
    RefreshProject(f, -1);
    EXPECT_EQ(f.LGrid->Cell(0, 1), "직선");
    EXPECT_EQ(f.GridSE->Cell(2, 1), "50.0000");
    EXPECT_TRUE(f.cbOffSlope->Checked());
    EXPECT_EQ(f.GridOffSec->Cell(1, 0), "종단 이격 [%]");
    EXPECT_EQ(f.GridOffSec->Cell(0, 1), "100.000");
    EXPECT_EQ(f.GridOffSec->Cell(1, 1), "25.000");
    ASSERT_EQ(OffTable.Count, 2);  // applied again from the grid: the zero row first
    EXPECT_NEAR(OffTable.Rows[1]->VOff, 0.5, 1e-9);
}

// A design refreshed without offsets (a project imported over one that had them, without a reset
// of the views) leaves no offset marks of the design before.
TEST_F(ProfilePage, ADesignRefreshedWithoutOffsetsLeavesNoOffsetMarks)
{
    ApplyTwoOffsetRows();
    ASSERT_GT(OffsetMarks(), 0);
    OffTable.Clear();
    RefreshProject(f, -1);
    EXPECT_EQ(OffsetMarks(), 0);
    EXPECT_GT(PlanFrame->GetCADImage()->Entities.size(), 0u);
}

}  // namespace

