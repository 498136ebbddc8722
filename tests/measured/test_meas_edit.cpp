// Editing a measured section in DataGrid through the grid's own user actions and the page's
// buttons, on a circular design outline whose geometry gives every expected position in closed
// form: typed break distances and station differences, rows derived by Enter and by the Insert
// key, deletion, the blank row, reverse and sort, the re-reduction, the highlight in the views,
// the CSV save, the column switch and the mouse-editing switch.
#include "FLog.h"
#include "Fm1.h"
#include "Format.h"
#include "MeasuredGrid.h"
#include "MeasuredOpen.h"
#include "ShellTestSupport.h"
#include "TRoad.h"
#include "ViewFrames.h"
#include "fmFrameBox.h"
#include "meas_fixture.h"
#include "meas_gui_support.h"
#include "model_fixture.h"

#include <QApplication>
#include <QImage>

#include <sys/resource.h>

#include <algorithm>
#include <cmath>
#include <csignal>
#include <cstdlib>
#include <filesystem>
#include <fstream>

namespace {

constexpr double kR = 5.0;       // shotcrete circle about the section origin
constexpr double kD = 0.2;       // over-break of the opened points
constexpr double kSta = 80.0;    // nominal station of the opened section
constexpr double kElev = 50.0;   // flat grade line
constexpr double kTol = 1e-4;    // metres: cells hold 4 decimals
const std::vector<double> kAngles = {-2.0, -0.8, 0.5, 1.7};  // from straight up, clockwise

class MeasEdit : public ::testing::Test {
protected:
    void SetUp() override
    {
        ShowWithProject(f, dialogs, wmTunnel);
        f.ProjectFolder = ProgramFolder();
        ASSERT_TRUE(f.Pager1->UserSelectPage(f.pSurvey->PageIndex()));
        ASSERT_TRUE(f.pSurv->UserSelectPage(f.pSurvData->PageIndex()));
        // Due north from (E 0, N 0): station s lies at N = s; the section's x is E.
        Road = CreateTRoad();
        ASSERT_TRUE(Road->AddLine(0, 0, 0, 300, 0, 300, -1));
        ASSERT_TRUE(Road->AddLineV(0, kElev, 300, kElev, 0));
        AddCircleSection("본선A", 1, kR);
        SelTable.Add(0, 300, "본선A", "");
        OpenPoints(kAngles);
    }
    void TearDown() override
    {
        EXPECT_EQ(dialogs.Pending(), 0u) << "scripted answers left";
        ResetProgramState();
        ResetMeasuredState();
    }

    // A TMF file of points on the circle kR + kD at the angles, opened onto the page.
    void OpenPoints(const std::vector<double> &angles)
    {
        TSel2Meas t;
        ASSERT_EQ(MakeSel2Meas(1, &t, kSta, false, false, ""), 1);
        TSegList l, r;
        CircleHalves(kR, 0.0, l, r);
        SegL = l, SegR = r;
        std::vector<TTunPnt> pnts;
        for (double a : angles) {
            TTunPnt p;
            p.TargetSta = kSta;
            p.Which = 1;
            const Pt q = At(a, kR + kD);
            p.SetMeasured(12.5, 45.0, 90.0, q.x, kSta, q.y, 0.0, 0.0);
            EXPECT_EQ(ProcessAPoint(&p, false, false, ProgramReduceMode()), 1);
            pnts.push_back(p);
        }
        const std::string path = JoinPath(ProgramFolder(), "open.TMF");
        ASSERT_EQ(WriteTMF(path, pnts, t, false, wmTunnel), 1);
        OpenTMF(f, path, false, false);
        ASSERT_EQ(Points().size(), angles.size());
    }
    struct Pt {
        double x, y;
    };
    // Section point at angle a from straight up, clockwise, at radius r; y as a height.
    static Pt At(double a, double r) { return {r * std::sin(a), kElev + r * std::cos(a)}; }

    std::vector<TTunPnt> Points()
    {
        std::vector<TTunPnt> pnts;
        GridToTunPnts(f, pnts);
        return pnts;
    }
    std::string Cell(int c, int r) const { return f.DataGrid->Cell(c, r); }
    double Num(int c, int r) const { return LeadingFloat(f.DataGrid->Cell(c, r)); }
    std::vector<std::string> Messages() const { return MessageTexts(dialogs); }
    // The radius and angle of a row's section point about the section origin.
    double Radius(int row) const { return std::hypot(Num(24, row), Num(25, row)); }

    OwnProgramFolder home;
    TF1 f;
    ScriptedDialogs dialogs;
};

} // namespace

// ---- typing into the grid --------------------------------------------------------------------

// A typed break distance moves the point along the outline's normal (radially on a circle): the
// new section point, height and world coordinates in closed form; the foot point stays.
TEST_F(MeasEdit, TypedBreakDistanceMovesThePointAlongTheNormal)
{
    const int row = 2;
    const std::string foot[3] = {Cell(20, row), Cell(21, row), Cell(22, row)};
    ASSERT_TRUE(f.DataGrid->UserEditCell(1, row, "0.55"));
    const Pt q = At(kAngles[1], kR + 0.55);
    EXPECT_NEAR(Num(3, row), q.x, kTol);
    EXPECT_NEAR(Num(24, row), q.x, kTol);
    EXPECT_NEAR(Num(25, row), q.y - kElev, kTol);
    EXPECT_NEAR(Num(4, row), q.y, kTol);
    EXPECT_NEAR(Num(12, row), q.y, kTol);
    EXPECT_NEAR(Num(11, row), q.x, kTol);    // E
    EXPECT_NEAR(Num(10, row), kSta, kTol);   // N: the point's own station
    EXPECT_NEAR(Num(23, row), 0.55, 1e-12);
    EXPECT_EQ(Cell(1, row), "0.55") << "the cell keeps the text as typed";
    EXPECT_EQ(Cell(6, row), "1");
    for (int i = 0; i < 3; ++i)
        EXPECT_EQ(Cell(20 + i, row), foot[i]);

    // A station difference moves it along the alignment, at the same section position.
    ASSERT_TRUE(f.DataGrid->UserEditCell(2, row, "1.0"));
    EXPECT_NEAR(Num(10, row), kSta + 1.0, kTol);
    EXPECT_NEAR(Num(13, row), kSta + 1.0, kTol);
    EXPECT_NEAR(Num(14, row), 1.0, 1e-12);
    EXPECT_NEAR(Num(3, row), q.x, kTol);
    EXPECT_NEAR(Num(4, row), q.y, kTol);
    // Read back through the grid, the point keeps its layer and new break distance.
    const TTunPnt p = Points()[1];
    EXPECT_EQ(p.Which, 1);
    EXPECT_NEAR(p.rdoff, 0.55, 1e-12);
}

// Each refusal keeps the editor open (or opens none) and the cell as it was.
TEST_F(MeasEdit, EditsThatCannotBeRecomputedAreRefused)
{
    TStringGrid &g = *f.DataGrid;
    EXPECT_FALSE(g.UserStartEdit(3, 1)) << "only the break distance and station difference";
    EXPECT_FALSE(g.UserStartEdit(1, 5)) << "the empty row after the points";

    const std::string before = Cell(1, 1);
    dialogs.AnswerMessage(IDOK);
    EXPECT_FALSE(g.UserEditCell(1, 1, "abc"));
    EXPECT_EQ(Messages().back(), "여굴량 값이 숫자가 아닙니다.");
    EXPECT_TRUE(g.IsEditing());
    g.UserCancelEdit();
    EXPECT_EQ(Cell(1, 1), before);

    // Numbers that are finite but whose point or station is not: the row went to infinity and its
    // cells to "INF" (the grid refuses them as it refuses a text that is no number).
    const std::string nominal = Cell(5, 1);
    for (const char *text : {"1e308", "-1e308"}) {
        SCOPED_TRACE(text);
        g.SetCell(5, 1, text);  // the station the difference is added to
        const std::string was = Cell(2, 1), sta = Cell(13, 1);
        dialogs.AnswerMessage(IDOK);
        EXPECT_FALSE(g.UserEditCell(2, 1, text));
        EXPECT_EQ(Messages().back(), "스테이션 차 값이 숫자가 아닙니다.");
        g.UserCancelEdit();
        EXPECT_EQ(Cell(2, 1), was);
        EXPECT_EQ(Cell(13, 1), sta);
    }
    g.SetCell(5, 1, nominal);

    // A row that was never reduced onto a piece.
    g.SetCell(19, 1, "-1");
    dialogs.AnswerMessage(IDOK);
    EXPECT_FALSE(g.UserEditCell(1, 1, "0.3"));
    EXPECT_EQ(Messages().back(), "[재계산]이 필요합니다.");
    EXPECT_TRUE(g.IsEditing());
    g.UserCancelEdit();
    EXPECT_EQ(Cell(1, 1), before);

    // Mouse editing and the block-copy mode take the grid's editing away.
    ASSERT_TRUE(f.cbMouseRD->UserClick());
    EXPECT_FALSE(g.UserStartEdit(1, 2));
    ASSERT_TRUE(f.cbMouseRD->UserClick());
    GridBlockCopyMode = 1;
    EXPECT_FALSE(g.UserStartEdit(1, 2));
    GridBlockCopyMode = 0;
    EXPECT_TRUE(g.UserStartEdit(1, 2));
    g.UserCancelEdit();
}

// ---- rows derived, inserted, deleted -------------------------------------------------------

// Enter from column 1 of the empty last row under a complete row derives a point 0.1 m further
// out than the row above, keeping its layer; the keyboard insert derives one from the row before.
TEST_F(MeasEdit, DerivedRowsLieATenthFurtherOutAndKeepTheLayer)
{
    TStringGrid &g = *f.DataGrid;
    const int last = g.RowCount() - 1;
    ASSERT_EQ(last, 5);
    ASSERT_TRUE(g.UserSelectCell(1, last));
    ASSERT_TRUE(g.UserPressEnter());
    const Pt q = At(kAngles[3], kR + kD + 0.1);
    EXPECT_NEAR(Num(24, last), q.x, kTol);
    EXPECT_NEAR(Num(4, last), q.y, kTol);
    EXPECT_NEAR(Num(1, last), kD + 0.1, kTol);
    EXPECT_EQ(Cell(29, last), "1");
    ASSERT_EQ(Points().size(), 5u);
    EXPECT_EQ(Points().back().Which, 1) << "a shotcrete point stays shotcrete";

    // Insert key at row 3: a copy of row 2, 0.1 further out, angles cleared, rows renumbered.
    ASSERT_TRUE(g.UserInsertRow(3));
    const Pt r3 = At(kAngles[1], kR + kD + 0.1);
    EXPECT_NEAR(Num(24, 3), r3.x, kTol);
    EXPECT_NEAR(Num(25, 3), r3.y - kElev, kTol);
    EXPECT_EQ(Cell(8, 3), "0.0");
    EXPECT_EQ(Cell(29, 3), "1");
    for (int r = 1; r <= 6; ++r)
        EXPECT_EQ(Cell(0, r), std::to_string(r));
    // At row 1 the old first row, now row 2, is the source.
    ASSERT_TRUE(g.UserInsertRow(1));
    EXPECT_NEAR(Radius(1), kR + kD + 0.1, kTol);
    EXPECT_NEAR(std::atan2(Num(24, 1), Num(25, 1)), kAngles[0], 1e-4);
    // Deletion renumbers.
    ASSERT_TRUE(g.UserDeleteRow(1));
    for (int r = 1; r <= 6; ++r)
        EXPECT_EQ(Cell(0, r), std::to_string(r));
    EXPECT_EQ(Points().size(), 6u);
}

TEST_F(MeasEdit, InsertWithoutAReferenceRowIsRefused)
{
    TStringGrid &g = *f.DataGrid;
    // At row 1 the reference is row 2 as it stands.
    g.SetCell(1, 2, "");
    dialogs.AnswerMessage(IDOK);
    EXPECT_FALSE(g.UserInsertRow(1));
    EXPECT_EQ(Messages().back(), "삽입을 할 참조 데이타가 없습니다.");
    // Below the empty row after the points.
    const int rows = g.RowCount();
    dialogs.AnswerMessage(IDOK);
    EXPECT_FALSE(g.UserInsertRow(6));
    EXPECT_EQ(g.RowCount(), rows);
    ASSERT_TRUE(f.cbMouseRD->UserClick());
    EXPECT_FALSE(g.UserInsertRow(3));
    EXPECT_EQ(g.RowCount(), rows);
}

// "한줄 삽입" leaves a blank row where the readers stop; refused in the two modes.
TEST_F(MeasEdit, BlankRowStopsTheReadersUntilFilled)
{
    TStringGrid &g = *f.DataGrid;
    ASSERT_TRUE(g.UserSelectCell(1, 3));
    ASSERT_TRUE(f.AdvGlowButton35->UserClick());
    EXPECT_EQ(Cell(3, 3), "");
    EXPECT_EQ(Points().size(), 2u);
    // The points below it show the numbers of the rows they now stand in; the blank row none.
    const auto labels = [this] {
        std::vector<std::string> v;
        for (int r = 1; r <= 5; ++r) v.push_back(Cell(0, r));
        return v;
    };
    EXPECT_EQ(labels(), (std::vector<std::string>{"1", "2", "", "4", "5"}));
    TTunPnt p = Points()[0];
    AddTunPntToGrid(f, false, p);
    EXPECT_EQ(Points().size(), 5u) << "the next registered point fills the blank row";
    EXPECT_EQ(labels(), (std::vector<std::string>{"1", "2", "3", "4", "5"}));

    const struct {
        bool blockCopy;
        const char *message;
    } refusals[] = {{true, "그리드 블럭 복사 모드 ON 상태입니다."}, {false, "여굴량 마우스 수정 체크 상태입니다."}};
    for (const auto &c : refusals) {
        GridBlockCopyMode = c.blockCopy ? 1 : 0;
        if (!c.blockCopy) {
            ASSERT_TRUE(f.cbMouseRD->UserClick());
        }
        const int rows = g.RowCount();
        dialogs.AnswerMessage(IDOK);
        ASSERT_TRUE(f.AdvGlowButton35->UserClick());
        EXPECT_EQ(Messages().back(), c.message);
        EXPECT_EQ(g.RowCount(), rows);
    }
    GridBlockCopyMode = 0;
}

// Fault: the marking "from" box kept a row number the grid had moved away from: after Ctrl+Delete
// it named the row below the highlighted one (a run then started a row late, passing over the
// highlighted point), after "한줄 삽입" the blank row above it.
TEST_F(MeasEdit, TheMarkingStartIsTheRowHighlighted)
{
    TStringGrid &g = *f.DataGrid;
    ASSERT_EQ(LeadingInt(f.edtInc->Text()), 0);
    const struct {
        const char *name;
        std::function<void()> act;
    } cases[] = {
        {"Ctrl+Delete", [&] { ASSERT_TRUE(g.UserDeleteRow(g.Row())); }},
        {"한줄 삽입", [&] { ASSERT_TRUE(f.AdvGlowButton35->UserClick()); }},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        ClearDataGrid(f, false);  // the last case's change, which the open would offer for saving
        OpenPoints(kAngles);
        ASSERT_TRUE(g.UserSelectCell(1, 2));
        ASSERT_EQ(f.edtStartNo->Text(), "2");
        c.act();
        EXPECT_EQ(f.edtStartNo->Text(), std::to_string(g.Row()));
    }
}

TEST_F(MeasEdit, SortAlongTheOutlineAndReverse)
{
    // Positions 3.2, 0.5, 7.1 along the outline.
    const double pos[] = {3.2, 0.5, 7.1};
    for (int r = 1; r <= 3; ++r)
        f.DataGrid->SetCell(20, r, FormatFloat("0.0000", pos[r - 1]));
    f.DataGrid->SetCell(1, 4, "");  // three points only
    ASSERT_TRUE(f.btnSort->UserClick());
    const auto order = [&] {
        std::vector<double> out;
        for (const TTunPnt &p : Points())
            out.push_back(p.pie_dist);
        return out;
    };
    EXPECT_EQ(order(), (std::vector<double>{0.5, 3.2, 7.1}));
    for (int r = 1; r <= 3; ++r)
        EXPECT_EQ(Cell(0, r), std::to_string(r));
    ASSERT_TRUE(f.btnReorder->UserClick());
    EXPECT_EQ(order(), (std::vector<double>{7.1, 3.2, 0.5}));
}

// Fault: readings outside a corner, all at the corner's position along the outline, stayed in the
// order they were measured in: measured again more densely after the rest, they zigzagged round
// the corner. They follow the outline round it: from the piece before to the piece after.
TEST_F(MeasEdit, SortRunsRoundACorner)
{
    // Round the corner (2, 3) of a roof running right and a wall running down, 0.2 out, at 90, 60,
    // 30 and 0 degrees; the roof's last point before, the wall's first after.
    struct Row {
        double pos, x, y, footX, footY;
    };
    const double c = 0.2 * std::cos(30.0 * kPi / 180.0), s = 0.1;
    const Row rows[] = {{9.0, 2.2, 3.0, 2.0, 3.0}, {9.0, 2.0 + s, 3.0 + c, 2.0, 3.0}, {9.5, 2.2, 2.5, 2.0, 2.5},
                        {8.5, 1.5, 3.2, 1.5, 3.0}, {9.0, 2.0 + c, 3.0 + s, 2.0, 3.0}, {9.0, 2.0, 3.2, 2.0, 3.0}};
    OpenPoints({-2.0, -1.2, -0.4, 0.4, 1.2, 2.0});  // six rows, written over
    TStringGrid &g = *f.DataGrid;
    for (int r = 1; r <= 6; ++r) {
        const Row &p = rows[r - 1];
        for (auto [col, v] : {std::pair{20, p.pos}, {21, p.footX}, {22, p.footY}, {23, 0.2}, {24, p.x}, {25, p.y}})
            g.SetCell(col, r, FormatFloat("0.0000", v));
        g.SetCell(1, r, "0.2000");
    }
    ASSERT_TRUE(f.btnSort->UserClick());
    const std::vector<TTunPnt> sorted = Points();
    ASSERT_EQ(sorted.size(), 6u);
    const double xs[] = {1.5, 2.0, 2.0 + s, 2.0 + c, 2.2, 2.2}, ys[] = {3.2, 3.2, 3.0 + c, 3.0 + s, 3.0, 2.5};
    for (std::size_t i = 0; i < 6; ++i) {
        EXPECT_NEAR(sorted[i].sect_x, xs[i], kTol) << i;
        EXPECT_NEAR(sorted[i].sect_y, ys[i], kTol) << i;
    }
}

// Fault: reverse, sort, the re-reduction and 단면적 read the points down to the blank row of
// "한줄 삽입": the first two wrote the grid back from those alone and the points below were gone;
// the re-reduction left the points below as they were under its message that all was done; the
// areas were of the points above alone. Each names the row and changes nothing; the row deleted,
// each takes every point, as on a grid that never had the row.
TEST_F(MeasEdit, ABlankRowBeforePointsIsNamedAndNothingIsRewrittenOrComputed)
{
    OpenPoints({-2.0, 0.5, 1.7});
    TStringGrid &g = *f.DataGrid;
    const auto areas = [&] {
        return f.lblRF->Caption() + " " + f.lblRC->Caption() + " " + f.lblCADRF->Caption() + " " +
               f.lblCADRC->Caption();
    };
    ASSERT_TRUE(f.btnArea->UserClick());
    const std::string wholeAreas = areas();
    ASSERT_NE(f.lblRF->Caption(), "0");
    const std::vector<TTunPnt> opened = Points();

    ASSERT_TRUE(g.UserSelectCell(1, 2));
    ASSERT_TRUE(f.AdvGlowButton35->UserClick());
    const auto cells = [&] {
        std::vector<std::string> all;
        for (int r = 0; r < g.RowCount(); ++r)
            for (int c = 0; c < g.ColCount(); ++c)
                all.push_back(g.Cell(c, r));
        return all;
    };
    const std::vector<std::string> before = cells();
    const std::string shownAreas = areas();
    const struct {
        const char *name;
        TButton *TF1::*button;
    } commands[] = {{"측번 뒤집기", &TF1::btnReorder},
                    {"측번 정렬", &TF1::btnSort},
                    {"재계산", &TF1::btnRecalc},
                    {"단면적", &TF1::btnArea}};
    for (const auto &c : commands) {
        SCOPED_TRACE(c.name);
        const std::size_t shown = Messages().size();
        dialogs.AnswerMessage(IDOK);
        ASSERT_TRUE((f.*c.button)->UserClick());
        const std::vector<std::string> now = Messages();
        EXPECT_EQ(now.size(), shown + 1);
        EXPECT_EQ(now.size() > shown ? now.back() : "", "2 번째 줄의 데이터를 확인하시오");
        EXPECT_EQ(dialogs.Pending(), 0u);
        EXPECT_EQ(cells(), before);
        EXPECT_EQ(areas(), shownAreas);
    }

    // The row deleted, every point is taken.
    ASSERT_TRUE(g.UserDeleteRow(2));
    ASSERT_TRUE(f.btnArea->UserClick());
    EXPECT_EQ(areas(), wholeAreas);
    ASSERT_TRUE(f.btnReorder->UserClick());
    const std::vector<TTunPnt> reversed = Points();
    ASSERT_EQ(reversed.size(), 3u);
    for (std::size_t i = 0; i < 3; ++i)
        EXPECT_EQ(reversed[i].pie_dist, opened[2 - i].pie_dist);
    ASSERT_TRUE(f.btnSort->UserClick());
    std::vector<double> along;
    for (const TTunPnt &p : opened)
        along.push_back(p.pie_dist);
    std::sort(along.begin(), along.end());
    ASSERT_EQ(Points().size(), 3u);
    for (std::size_t i = 0; i < 3; ++i)
        EXPECT_EQ(Points()[i].pie_dist, along[i]);
    dialogs.AnswerMessage(IDYES).AnswerMessage(IDOK);
    ASSERT_TRUE(f.btnRecalc->UserClick());
    EXPECT_EQ(Messages().back(), "[측정 좌표 기준]으로 데이터 재계산을 완료했습니다.");
    for (int r = 1; r <= 3; ++r)
        EXPECT_EQ(Cell(6, r), "1") << r;
}

// ---- re-reduction from the coordinates ----------------------------------------------------------

TEST_F(MeasEdit, RecalcAsksThenRewritesEveryRowAsAReducedRow)
{
    const std::string question = "[측정 좌표 기준]으로 데이타를 재계산 합니다. 계속하시겠습니까 ?";
    const std::string row1 = Cell(7, 1);
    std::string readings[5][2];
    for (int r = 1; r <= 4; ++r)
        readings[r][0] = Cell(7, r), readings[r][1] = Cell(8, r);
    dialogs.AnswerMessage(IDNO);
    ASSERT_TRUE(f.btnRecalc->UserClick());
    EXPECT_EQ(Messages().back(), question);
    EXPECT_EQ(Cell(7, 1), row1) << "No changes nothing";

    // The coordinates moved: the break distance follows them.
    const Pt q = At(kAngles[0], kR + 0.7);
    f.DataGrid->SetCell(11, 1, FormatFloat("0.0000", q.x));
    f.DataGrid->SetCell(12, 1, FormatFloat("0.0000", q.y));
    dialogs.AnswerMessage(IDYES).AnswerMessage(IDOK);
    ASSERT_TRUE(f.btnRecalc->UserClick());
    EXPECT_EQ(Messages().back(), "[측정 좌표 기준]으로 데이터 재계산을 완료했습니다.");
    EXPECT_NEAR(Num(1, 1), 0.7, kTol);
    for (int r = 1; r <= 4; ++r) {
        EXPECT_EQ(Cell(6, r), "1");
        EXPECT_EQ(Cell(5, r), "80");
        // The readings stay: the point is still what was measured.
        EXPECT_EQ(Cell(7, r), readings[r][0]);
        EXPECT_EQ(Cell(8, r), readings[r][1]);
        EXPECT_EQ(Cell(29, r), "1");
    }

    // A point that cannot be reduced (off the alignment) stops it there, without the message.
    f.DataGrid->SetCell(10, 3, "900.0");
    f.DataGrid->SetCell(11, 1, FormatFloat("0.0000", At(kAngles[0], kR + 0.9).x));
    f.DataGrid->SetCell(12, 1, FormatFloat("0.0000", At(kAngles[0], kR + 0.9).y));
    f.DataGrid->SetCell(12, 4, FormatFloat("0.0000", At(kAngles[3], kR + 0.9).y));
    const std::string row4 = Cell(1, 4);
    const std::size_t shown = Messages().size();
    dialogs.AnswerMessage(IDYES);
    ASSERT_TRUE(f.btnRecalc->UserClick());
    EXPECT_EQ(Messages().size(), shown + 1);
    EXPECT_NEAR(Num(1, 1), 0.9, kTol) << "rows before the failure are done";
    EXPECT_EQ(Cell(1, 4), row4) << "rows after it are not";
}

// Fault: a typed 여굴량 put the point at that distance outside whatever outline the section page had
// last put into the current lists, a typed 스테이션 차 moved it onto that outline, the height above the
// bottom line came from that page's bottom line, and 재계산 turned every break. Each of them is
// against the design section of the grid's station now.
TEST_F(MeasEdit, EditsAreAgainstTheDesignSectionWhateverTheListsHold)
{
    TSegList bl, br;
    BottomHalves(-3, 2 * kR, bl, br);
    AddSection("본선A", 1, {}, {}, bl, br);
    // What the section page's 적 용 of another outline left in the lists.
    const auto junk = [] {
        CircleHalves(9, 1, SegL, SegR);
        BottomHalves(-1, 9, SegL_BT, SegR_BT);
    };
    const int row = 2;
    junk();
    ASSERT_TRUE(f.DataGrid->UserEditCell(1, row, "0.3"));
    EXPECT_NEAR(Radius(row), kR + 0.3, kTol);
    EXPECT_NEAR(Num(26, row), Num(25, row) + 3, kTol);  // above the design's bottom line
    junk();
    ASSERT_TRUE(f.DataGrid->UserEditCell(2, row, "0.5"));
    EXPECT_NEAR(Radius(row), kR + 0.3, kTol);
    EXPECT_NEAR(Num(13, row), kSta + 0.5, kTol);

    junk();
    dialogs.AnswerMessage(IDYES).AnswerMessage(IDOK);
    ASSERT_TRUE(f.btnRecalc->UserClick());
    const std::vector<TTunPnt> pnts = Points();
    ASSERT_EQ(pnts.size(), kAngles.size());
    for (std::size_t k = 0; k < pnts.size(); ++k) {
        EXPECT_NEAR(pnts[k].rdoff, k == 1 ? 0.3 : kD, kTol) << k;
        EXPECT_NEAR(pnts[k].bt_elev, pnts[k].sect_y + 3, kTol) << k;
    }
}

// Fault: a target set on another page for another station or layer (blast marking here) refused
// 재계산 and the save of the shown section (an older rule), and a typed 여굴량 was placed against that
// target's station. The grid's points keep their own target: 재계산 re-reduces them against their
// own section at their own station, a typed value moves them there, and the save names them so.
TEST_F(MeasEdit, ATargetSetElsewhereLeavesTheGridsPointsTheirOwn)
{
    AddCircleSection("본선A", 0, kR + 0.5);  // an excavation outline, for the other-layer case
    const struct {
        const char *station;
        int layer;
    } cases[] = {{"120", 1}, {"80", 0}};
    const std::string tmf = JoinPath(ProgramFolder(), "saved.TMF");
    for (const auto &c : cases) {
        SCOPED_TRACE(c.station);
        ASSERT_TRUE(f.pSurv->UserSelectPage(f.pSurvBalpa->PageIndex()));
        ASSERT_TRUE(f.rb_bl_esl->UserChoose(c.layer));
        ASSERT_TRUE(f.edBLSta->UserType(c.station));
        ASSERT_TRUE(f.AdvGlassButton40->UserClick());
        ASSERT_NEAR(CurSel2Meas.Sta, LeadingFloat(c.station), 1e-9);
        ASSERT_EQ(CurSel2Meas.Layer, c.layer);
        ASSERT_TRUE(f.pSurv->UserSelectPage(f.pSurvData->PageIndex()));

        dialogs.AnswerMessage(IDYES).AnswerMessage(IDOK);
        ASSERT_TRUE(f.btnRecalc->UserClick());
        EXPECT_EQ(Messages().back(), "[측정 좌표 기준]으로 데이터 재계산을 완료했습니다.");
        for (const TTunPnt &p : Points()) {
            EXPECT_NEAR(p.rdoff, kD, kTol);
            EXPECT_EQ(p.TargetSta, kSta);
            EXPECT_NEAR(p.sta, kSta, kTol);
        }
        ASSERT_TRUE(f.DataGrid->UserEditCell(1, 2, "0.3"));
        EXPECT_NEAR(Radius(2), kR + 0.3, kTol);
        EXPECT_NEAR(Num(13, 2), kSta, kTol);
        ASSERT_TRUE(f.DataGrid->UserEditCell(1, 2, FormatFloat("0.0000", kD)));

        std::filesystem::remove(tmf);
        dialogs.AnswerFile(tmf, 1).AnswerMessage(IDOK);
        ASSERT_TRUE(f.AdvGlassButton16->UserClick());
        EXPECT_EQ(Messages().back(), "터널측점을 저장했습니다.");
        TMeasSection saved;
        ASSERT_EQ(LoadTMF(tmf, wmTunnel, saved), static_cast<int>(kAngles.size()));
        EXPECT_EQ(saved.Target.Sta, kSta);
        EXPECT_EQ(saved.Target.Layer, 1);
        EXPECT_EQ(saved.Target.SectName, "본선A");
    }
}

// ---- the highlight of the selected point ------------------------------------------------

namespace {
// Pixels of `colour` in the square of half-width r about the drawing point.
int Count(TframePaintBox *frame, double x, double y, QColor colour, int r)
{
    double px = 0.0, py = 0.0;
    if (!frame->DrawingToScreen(px, py, x, y))
        return -1;
    const QImage img = frame->sgPaintBox->RenderImage({}, true);
    int n = 0;
    for (int dy = -r; dy <= r; ++dy)
        for (int dx = -r; dx <= r; ++dx) {
            const int ix = static_cast<int>(px) + dx, iy = static_cast<int>(py) + dy;
            n += img.valid(ix, iy) && QColor(img.pixel(ix, iy)) == colour;
        }
    return n;
}
// A marker of `size` pixels filled in `colour` at the drawing point: most of its disc is there.
bool Marked(TframePaintBox *frame, double x, double y, QColor colour, int size)
{
    const int r = size / 2 - 1;
    return Count(frame, x, y, colour, r) >= (2 * r + 1) * (2 * r + 1) * 6 / 10;
}
} // namespace

TEST_F(MeasEdit, SelectingARowMarksItsPointInTheThreeViews)
{
    const QColor blue(0, 0, 255), lime(0, 255, 0);
    const int row = 3;
    const Pt q = At(kAngles[2], kR + kD);
    // Close enough in every view that a marker of a few pixels is told apart from the rest.
    for (TframePaintBox *frame : {PlanFrame, ProfileFrame, SectionFrame}) {
        auto &v = frame->sgPaintBox->View();
        v.SetViewport(frame->sgPaintBox->width(), frame->sgPaintBox->height());
    }
    PlanFrame->sgPaintBox->View().SetView({q.x, kSta}, 20.0);
    SectionFrame->sgPaintBox->View().SetView({q.x, q.y - kElev}, 20.0);
    ProfileFrame->sgPaintBox->View().SetView({kSta, q.y}, 20.0);

    EXPECT_FALSE(Marked(PlanFrame, q.x, kSta, blue, 8));
    EXPECT_FALSE(Marked(ProfileFrame, kSta, q.y, blue, 8));
    EXPECT_FALSE(Marked(SectionFrame, q.x, q.y - kElev, lime, 12));
    f.edtInc->SetText("0");
    ASSERT_TRUE(f.DataGrid->UserSelectCell(1, row));
    EXPECT_EQ(f.edtStartNo->Text(), std::to_string(row));
    EXPECT_TRUE(Marked(PlanFrame, q.x, kSta, blue, 8));
    EXPECT_TRUE(Marked(ProfileFrame, kSta, q.y, blue, 8));
    EXPECT_TRUE(Marked(SectionFrame, q.x, q.y - kElev, lime, 12));
    // The foot line runs to the outline.
    const Pt foot = At(kAngles[2], kR + kD / 2);
    EXPECT_GT(Count(SectionFrame, foot.x, foot.y - kElev, lime, 1), 0);

    // Another row: the first highlight is gone.
    ASSERT_TRUE(f.DataGrid->UserSelectCell(1, 1));
    EXPECT_FALSE(Marked(SectionFrame, q.x, q.y - kElev, lime, 12));

    // A slope project puts the profile marker across the grade line, a shaft at (x, Z).
    struct Case {
        int mode;
        double s, z;
    };
    double s = 0.0, dz = 0.0;
    ASSERT_TRUE(Road->CalcHSta(kSta, q.y - kElev, s, dz));
    for (const Case &c : {Case{wmSlope, s, Road->CalcElev(s) + dz}, Case{wmShaft, q.x, q.y}}) {
        f.WorkMode = c.mode;
        ProfileFrame->sgPaintBox->View().SetView({c.s, c.z}, 20.0);
        ASSERT_TRUE(f.DataGrid->UserSelectCell(1, row));
        EXPECT_TRUE(Marked(ProfileFrame, c.s, c.z, blue, 8)) << c.mode;
        ASSERT_TRUE(f.DataGrid->UserSelectCell(1, 1));
    }
    f.WorkMode = wmTunnel;

    // Mouse editing: nothing is highlighted, rectangle zoom is off until the box is cleared.
    f.edtInc->SetText("2");
    ASSERT_TRUE(f.cbMouseRD->UserClick());
    EXPECT_FALSE(SectionFrame->sgPaintBox->RectZoomEnabled());
    ASSERT_TRUE(f.DataGrid->UserSelectCell(1, row));
    EXPECT_FALSE(Marked(SectionFrame, q.x, q.y - kElev, lime, 12));
    EXPECT_EQ(f.edtStartNo->Text(), "1") << "the interval is set: the marking start stays";
    ASSERT_TRUE(f.cbMouseRD->UserClick());
    EXPECT_TRUE(SectionFrame->sgPaintBox->RectZoomEnabled());
}

// A point not reduced yet (outline piece -1, foot cells 0) has no foot point: its highlight is
// the square alone, with no line to the section origin.
TEST_F(MeasEdit, ARowNotReducedIsHighlightedWithoutAFootLine)
{
    const QColor lime(0, 255, 0);
    const int row = 3;
    const Pt q = At(kAngles[2], kR + kD);
    const double h = q.y - kElev;  // the section's y
    auto &v = SectionFrame->sgPaintBox->View();
    v.SetViewport(SectionFrame->sgPaintBox->width(), SectionFrame->sgPaintBox->height());
    v.SetView({q.x / 2, h / 2}, 20.0);
    f.DataGrid->SetCell(19, row, "-1");
    f.DataGrid->SetCell(21, row, "0.0000");
    f.DataGrid->SetCell(22, row, "0.0000");
    ASSERT_TRUE(f.DataGrid->UserSelectCell(1, row));
    EXPECT_TRUE(Marked(SectionFrame, q.x, h, lime, 12));
    for (const double t : {0.25, 0.5, 0.75})
        EXPECT_EQ(Count(SectionFrame, q.x * t, h * t, lime, 1), 0) << t;
}

// ---- CSV, column switch, hint ---------------------------------------------------------------

TEST_F(MeasEdit, CsvHoldsTheHeaderAndEveryRowOfTheShownColumns)
{
    f.DataGrid->SetCell(1, 5, "a,\"b\"");  // a text the CSV must quote
    const std::string path = JoinPath(ProgramFolder(), "points.csv");
    dialogs.AnswerFile(path, 1).AnswerMessage(IDOK);
    ASSERT_TRUE(f.AdvGlassButton9->UserClick());
    const DialogCall *file = nullptr;
    for (const DialogCall &c : dialogs.Calls())
        if (c.kind == DialogKind::File)
            file = &c;
    ASSERT_NE(file, nullptr);
    EXPECT_EQ(file->file.filter, "엑셀 쉼표분리 파일(*.csv)|*.csv|모든 파일(*.*)|*.*");
    EXPECT_EQ(file->file.defaultExt, "csv");
    EXPECT_EQ(Messages().back(), "자료를 저장했습니다");
    EXPECT_EQ(dialogs.Calls().back().caption, "확인");

    // Read back by an independent reader: the row count, the header, two cells, the width.
    const std::string script = "import csv,sys\n"
                               "rows=list(csv.reader(open(sys.argv[1],encoding='cp949',newline='')))\n"
                               "print(len(rows))\nprint('|'.join(rows[0]))\n"
                               "print(rows[1][1])\nprint(rows[5][1])\nprint(len(rows[1]))\n";
    const std::string py = JoinPath(ProgramFolder(), "read.py"), out = JoinPath(ProgramFolder(), "out.txt");
    std::ofstream(py) << script;
    ASSERT_EQ(std::system(("python3 " + py + " " + path + " > " + out).c_str()), 0);
    std::ifstream in(out);
    const std::string text((std::istreambuf_iterator<char>(in)), {});
    EXPECT_EQ(text, "6\nNo|  여굴량| 스테이션 차| 좌우거리|  지반고|X [N]|Y [E]\n0.2000\na,\"b\"\n7\n");
}

// A save whose write fails leaves the older file and says so.
TEST_F(MeasEdit, CsvSaveThatCannotWriteKeepsTheOlderFile)
{
    const std::string path = JoinPath(ProgramFolder(), "old.csv");
    std::ofstream(path) << "old";
    struct rlimit old {};
    getrlimit(RLIMIT_FSIZE, &old);
    struct rlimit small = old;
    small.rlim_cur = 64;
    std::signal(SIGXFSZ, SIG_IGN);
    setrlimit(RLIMIT_FSIZE, &small);
    dialogs.AnswerFile(path, 1).AnswerMessage(IDOK);
    const bool clicked = f.AdvGlassButton9->UserClick();
    setrlimit(RLIMIT_FSIZE, &old);
    ASSERT_TRUE(clicked);
    EXPECT_EQ(Messages().back(), "자료를 저장하지 못했습니다.");
    std::ifstream in(path);
    EXPECT_EQ(std::string((std::istreambuf_iterator<char>(in)), {}), "old");
    for (const auto &e : std::filesystem::directory_iterator(ProgramFolder()))
        EXPECT_EQ(e.path().string().find("old.csv."), std::string::npos) << "no partial file";
}

TEST_F(MeasEdit, ColumnSwitchTwiceGivesBackTheStartUpColumns)
{
    TStringGrid &g = *f.DataGrid;
    std::vector<bool> startUp;
    for (int c = 0; c < 30; ++c)
        startUp.push_back(g.IsHiddenColumn(c));
    ASSERT_TRUE(g.UserSelectCell(3, 1));
    // Only left with Ctrl and Shift held.
    ASSERT_TRUE(f.lblWhichDT->UserMouseDown(mbLeft, ssCtrl));
    EXPECT_TRUE(g.IsHiddenColumn(7));
    ASSERT_TRUE(f.lblWhichDT->UserMouseDown(mbLeft, ssCtrl | ssShift));
    for (int c = 5; c <= 29; ++c)
        EXPECT_EQ(g.IsHiddenColumn(c), c == 10 || c == 11 ? startUp[c] : !startUp[c]) << c;
    EXPECT_EQ(Cell(8, 1), "45.0000") << "angles rewritten to 4 decimals";
    EXPECT_EQ(Cell(19, 1), "0") << "the integer columns stay";
    ASSERT_TRUE(f.lblWhichDT->UserMouseDown(mbLeft, ssCtrl | ssShift));
    for (int c = 0; c < 30; ++c)
        EXPECT_EQ(g.IsHiddenColumn(c), startUp[c]) << c;
    EXPECT_EQ(Cell(8, 1), "45.0000");
    // Elsewhere than row 1, column 3: nothing.
    ASSERT_TRUE(g.UserSelectCell(4, 1));
    ASSERT_TRUE(f.lblWhichDT->UserMouseDown(mbLeft, ssCtrl | ssShift));
    EXPECT_TRUE(g.IsHiddenColumn(7));
}

TEST_F(MeasEdit, RegisteredRowsHintTheirSection)
{
    EXPECT_EQ(f.GridRegSta->UserHintAt(0, 1), "본선A");
    EXPECT_EQ(f.GridRegSta->Cell(3, 1), JoinPath(ProgramFolder(), "open.TMF"));
    // The path cell, which may show only the end of the path, hints the whole of it.
    EXPECT_EQ(f.GridRegSta->UserHintAt(3, 1), JoinPath(ProgramFolder(), "open.TMF"));
}

// ---- the log viewer behind lblZ ----------------------------------------------------------------

TEST_F(MeasEdit, LogViewerOpensFromTheManualPageAndShowsTableOrRaw)
{
    LeBytes log;
    for (const char *t : {"V1.0", "LastDate", "2024-01-02", "LastTime", "09:00:00", "LastIPN", "1", "LastIPE", "2",
                          "LastIPZ", "3", "SHVTime", "240102090507", "sd_hz_v_hd_zd_e_n_z", "1", "2", "3", "4", "5",
                          "6", "7", "8"})
        log.field(t, 20);
    const std::string path = JoinPath(ProgramFolder(), "m.log");
    PutFile(path, log.b);
    int tableLines = 0, rawLines = 0;
    std::string caption;
    dialogs.AnswerModal(mrCancel, [&](TForm &form) {
        auto &d = dynamic_cast<TFLog &>(form);
        caption = d.Caption();
        ASSERT_TRUE(d.AdvGlowButton3->UserMouseDown(mbLeft));
        tableLines = d.RichEdit1->Lines().Count();
        ASSERT_TRUE(d.AdvGlowButton3->UserMouseDown(mbRight));
        rawLines = d.RichEdit1->Lines().Count();
        ASSERT_TRUE(d.AdvGlowButton4->UserClick());
    });
    dialogs.AnswerFile(path, 1).AnswerFile(path, 1);
    ASSERT_TRUE(f.lblZ->UserDblClick());
    EXPECT_EQ(caption, "측정 로그");
    EXPECT_EQ(tableLines, 6);
    EXPECT_EQ(rawLines, 21);
    EXPECT_EQ(dialogs.Calls().back().file.filter, "터널로그파일 (*.log)|*.log|모든 파일 (*.*)|*.*");
}
