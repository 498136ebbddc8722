// The intersection-point tab of 평면 선형 driven as the user drives it: the
// type box and its question, typed cells, every message of the check, the
// conversion and the computation raised through 적 용, and the apply from typed
// IPs to the plan view and the element table.
#include "AlignmentInput.h"
#include "IPGridRows.h"
#include "alignment_page_support.h"

#include <cmath>

namespace {

using IPPage = AlignmentPage;

std::vector<std::string> Headers(const TStringGrid* g)
{
    std::vector<std::string> h;
    for (int c = 0; c < g->ColCount(); ++c) h.push_back(g->Cell(c, 0));
    return h;
}

TEST_F(IPPage, LayoutPerTypeAndTheQuestionBeforeDataIsLost)
{
    EXPECT_EQ(f.cbIPType->Items(), (TStringList{"클로소이드(난형)", "3차 포물선", "지하철"}));
    EXPECT_EQ(f.cbIPType->ItemIndex(), 0);
    EXPECT_EQ(f.edIPSSta->Text(), "0.0");
    EXPECT_EQ(f.HIPGrid->RowCount(), 20);
    EXPECT_EQ(f.HIPGrid->FixedCols(), 0);
    EXPECT_EQ(Headers(f.HIPGrid), (std::vector<std::string>{"IP 명", "N", "E", "R", "A1", "A2", "R2"}));
    EXPECT_FALSE(f.ArcGrid->Visible());

    // Three filled cells: no question.
    TypeIPs({{"BP", "0", "0"}});
    f.lblIPType->SetTag(1);
    ASSERT_TRUE(f.cbIPType->UserChoose(1));
    EXPECT_EQ(Headers(f.HIPGrid), (std::vector<std::string>{"IP 명", "N", "E", "R", "X"}));
    EXPECT_EQ(f.HIPGrid->Cell(0, 1), "");
    EXPECT_EQ(f.cbIPType->Tag(), 1);
    EXPECT_EQ(f.lblIPType->Tag(), 0);

    // Four: the question; No keeps grid and box.
    TypeIPs({{"BP", "0", "0"}, {"x"}});
    dialogs.AnswerMessage(IDNO);
    ASSERT_TRUE(f.cbIPType->UserChoose(2));
    const DialogCall& q = dialogs.Calls().back();
    EXPECT_EQ(q.text, "현재 자료가 있습니다. IP유형을 바꾸면 자료가 모두 삭제 됩니다.\n\n IP 유형을 바꾸겠습니까 ?");
    EXPECT_EQ(q.caption, "주의");
    EXPECT_EQ(q.flags & MB_TYPEMASK, unsigned(MB_YESNO));
    EXPECT_EQ(f.cbIPType->ItemIndex(), 1);
    EXPECT_EQ(f.cbIPType->Tag(), 1);
    EXPECT_EQ(f.HIPGrid->Cell(0, 2), "X");
    EXPECT_EQ(f.HIPGrid->ColCount(), 5);

    dialogs.AnswerMessage(IDYES);
    ASSERT_TRUE(f.cbIPType->UserChoose(2));
    EXPECT_EQ(Headers(f.HIPGrid), (std::vector<std::string>{"IP 명", "N", "E", "R", "IP Sta", "L 완화곡선장", "A' 외측",
                                                            "B 내측", "D 궤간", "IA [dms]"}));
    EXPECT_EQ(f.HIPGrid->Cell(0, 2), "");
    EXPECT_EQ(f.cbIPType->Tag(), 2);

    // A project loader sets the type, then lays the emptied grid out: no question, the type kept.
    f.cbIPType->SetItemIndex(1);
    SetIPGridLayout(f);
    EXPECT_EQ(f.HIPGrid->ColCount(), 5);
    EXPECT_EQ(f.cbIPType->Tag(), 1);
}

TEST_F(IPPage, TypedNamesAndRadii)
{
    struct Case {
        int col, row;
        const char* typed;
        const char* kept;
    } cases[] = {
        {0, 1, "start", "BP"},   {0, 2, "ip1", "IP1"},     {0, 5, "ep", "EP"},  {3, 3, "-250", "250.0000"},
        {3, 1, "-250", "-250"},  {3, 5, "-250", "-250"},   {6, 3, "-12.5x", "12.5000"}, {4, 3, "-7", "-7"},
        {3, 4, " ", " "},
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(testing::Message() << k.col << "," << k.row << " " << k.typed);
        ASSERT_TRUE(f.HIPGrid->UserEditCell(k.col, k.row, k.typed));
        EXPECT_EQ(f.HIPGrid->Cell(k.col, k.row), k.kept);
    }
}

struct Refusal {
    const char* name;
    std::vector<std::vector<std::string>> rows;
    std::string message;
    unsigned modal;  // MB_TASKMODAL or 0
};

// Every refusal of the check and the conversion, each from the grid as typed.
TEST_F(IPPage, EveryRefusalOfTheCheckAndTheConversion)
{
    const Refusal cases[] = {
        {"two EP", {{"BP", "0", "0"}, {"EP", "0", "10"}, {"ep", "0", "20"}}, "EP 데이터가 2개 이상 있습니다.", 0},
        {"unnamed row 3", {{"BP", "0", "0"}, {"A", "0", "10"}, {"", "0", "20"}}, "3 번째 IP 이름이 없습니다", 0},
        {"named without E", {{"BP", "0", "0"}, {"A", "0", "10"}, {"B", "0"}}, "3 번째 N,E 값이 완전하지 않습니다", 0},
        // A row typed into without its name and one coordinate would end the IPs there unseen.
        {"unnamed without E", {{"BP", "0", "0"}, {"A", "0", "10"}, {"", "0"}}, "3 번째 N,E 값이 완전하지 않습니다", 0},
        {"a radius alone", {{"BP", "0", "0"}, {"A", "0", "10"}, {"", "", "", "300"}}, "3 번째 N,E 값이 완전하지 않습니다",
         0},
        {"first radius zero", {{"BP", "0", "0"}, {"A", "0", "10", "0", "", "", "5"}, {"EP", "5", "20"}},
         "A 첫 반지름은  0.0 이 될 수 없습니다.", 0},
        {"no EP", {{"BP", "0", "0"}}, "BP / EP 데이터에 이상이 있습니다.", 0},
        {"legs over 10 km", {{"BP", "0", "0"}, {"EP", "10000.001", "0"}}, "IP간의 거리가 10KM 이상입니다.", 0},
        {"N no number", {{"BP", "0", "0"}, {"A", "1O0", "10"}, {"EP", "5", "20"}}, "2 번째 데이터에 이상이 있습니다.", 0},
        {"simple curve radius 0", {{"BP", "0", "0"}, {"A", "0", "100", "0"}, {"EP", "50", "200"}},
         "A 단곡선의 반지름이 0 입니다.", kTaskModal},
        {"clothoid parameters 0", {{"BP", "0", "0"}, {"A", "0", "100", "300", "0"}, {"EP", "50", "200"}},
         "A 클로소이드 반지름/파라미터 0 입니다.", kTaskModal},
        {"parameter no number", {{"BP", "0", "0"}, {"A", "0", "100", "300", "1x"}, {"EP", "50", "200"}},
         "2 번째 데이터에 이상이 있습니다.", 0},
        {"parameter without radius", {{"BP", "0", "0"}, {"A", "0", "100", "", "100"}, {"EP", "50", "200"}},
         "A 데이터에 이상이 있습니다.", kTaskModal},
        {"collinear clothoid", {{"BP", "0", "0"}, {"A", "0", "100", "300", "100"}, {"EP", "0", "200"}},
         "A 데이터에 이상이 있습니다.", kTaskModal},
    };
    // An alignment applied first: every refusal must leave it, its table and its plan.
    TypeIPs({{"BP", "0", "0"}, {"K", "0", "500", "300", "100", "100"}, {"EP", "300", "900"}});
    ASSERT_TRUE(Press(f.AdvGlowButton5).empty());
    const std::vector<THSegment*> elements = Road->Segs;
    const TCellTable table = TableOf(*f.GridHA);
    const int lines = LayerCount("_SegLine"), transitions = LayerCount("_SegTrans");
    ASSERT_GT(transitions, 0);
    for (const Refusal& k : cases) {
        SCOPED_TRACE(k.name);
        f.AdvGlowButton2Click();
        TypeIPs(k.rows);
        f.lblIPType->SetTag(1);
        const auto calls = Press(f.AdvGlowButton5, 1);
        ASSERT_EQ(calls.size(), 1u);
        EXPECT_EQ(calls[0].text, k.message);
        EXPECT_EQ(calls[0].caption, "주의");
        EXPECT_EQ(calls[0].flags & (kTopmost | kTaskModal), kTopmost | k.modal);
        EXPECT_EQ(f.lblIPType->Tag(), 0);
        EXPECT_EQ(Road->Segs, elements);
        for (int r = 0; r < table.RowCount(); ++r)
            for (int c = 0; c < table.ColCount(); ++c) EXPECT_EQ(f.GridHA->Cell(c, r), table.Cell(c, r));
        EXPECT_EQ(LayerCount("_SegLine"), lines);
        EXPECT_EQ(LayerCount("_SegTrans"), transitions);
    }
}

TEST_F(IPPage, CheckNormalisesRowsAndPassesAtExactlyTenKilometres)
{
    // Rows 1 to 4 with coordinates and no names: row 1 becomes BP, row 4 EP.
    for (int r = 1; r <= 4; ++r) {
        f.HIPGrid->SetCell(1, r, std::to_string(r * 100));
        f.HIPGrid->SetCell(2, r, std::to_string(r * r * 10));
    }
    f.HIPGrid->SetCell(3, 2, " ");
    f.HIPGrid->SetCell(3, 3, "-300x");
    f.HIPGrid->SetCell(6, 3, "-50");
    int first = 0, last = 0;
    EXPECT_EQ(CheckIPGrid(f, first, last), 1);
    EXPECT_EQ(first, 1);
    EXPECT_EQ(last, 4);
    EXPECT_EQ(f.HIPGrid->Cell(0, 1), "BP");
    EXPECT_EQ(f.HIPGrid->Cell(0, 2), "");
    EXPECT_EQ(f.HIPGrid->Cell(0, 4), "EP");
    EXPECT_EQ(f.HIPGrid->Cell(3, 2), "");
    EXPECT_EQ(f.HIPGrid->Cell(3, 3), "300.0000");
    EXPECT_EQ(f.HIPGrid->Cell(6, 3), "50.0000");

    // Two rows: the second becomes EP; an EP in the middle ends the list.
    f.AdvGlowButton2Click();
    TypeIPs({{"BP", "0", "0"}, {"A", "10000", "0"}});
    EXPECT_EQ(CheckIPGrid(f, first, last), 1);
    EXPECT_EQ(f.HIPGrid->Cell(0, 2), "EP");
    f.AdvGlowButton2Click();
    TypeIPs({{"BP", "0", "0"}, {"ep", "0", "10"}, {"C", "0", "20"}});
    EXPECT_EQ(CheckIPGrid(f, first, last), 1);
    EXPECT_EQ(last, 2);
    // Unnamed row 1 while other rows are named BP: the check's own rule for several BPs.
    f.AdvGlowButton2Click();
    TypeIPs({{"", "", ""}, {"bp", "0", "10"}, {"bp", "0", "20"}});
    f.HIPGrid->SetCell(0, 1, "");
    f.HIPGrid->SetCell(1, 1, "0");
    f.HIPGrid->SetCell(2, 1, "0");
    dialogs.AnswerMessage(IDOK);
    EXPECT_EQ(CheckIPGrid(f, first, last), -1);
    EXPECT_EQ(dialogs.Calls().back().text, "BP 데이터에 이상이 있습니다.");
    // No type chosen.
    f.cbIPType->SetItemIndex(-1);
    dialogs.AnswerMessage(IDOK);
    EXPECT_EQ(CheckIPGrid(f, first, last), -1);
    EXPECT_EQ(dialogs.Calls().back().text, "IP 유형 선택되지 않았습니다.");
}

TEST_F(IPPage, ReaderTypesRowsByTheirFilledCells)
{
    TypeIPs({{"BP", "0", "0", "", "100"},
             {"L", "0", "100"},
             {"C", "50", "200", "300"},
             {"K", "100", "300", "300", "100", "", "0"},
             {"O", "200", "400", "500", "150", "", "200"},
             {"Z", "300", "500", "", "", "120", "400"},
             {"EP", "400", "600"}});
    int first = 0, last = 0;
    ASSERT_EQ(CheckIPGrid(f, first, last), 1);
    f.HIPGrid->SetCell(3, 6, "0.0000");  // the check refuses a zero first radius beside R2
    std::vector<tagIP> list;
    ASSERT_EQ(ReadIPGrid(f, ipClothoid, first, last, list), 7);
    EXPECT_EQ(list[0].Type, "") << "BP's own cells are not an element";
    EXPECT_EQ(list[1].Type, "직선");
    EXPECT_EQ(list[2].Type, "단곡선");
    // R 300, A1 100 and R2 0: a clothoid whose parameter moved to the exit side.
    EXPECT_EQ(list[3].Type, "클로소이드");
    EXPECT_EQ(list[3].A1, 0.0);
    EXPECT_EQ(list[3].A2, 100.0);
    EXPECT_EQ(list[4].Type, "난형곡선");
    EXPECT_EQ(list[4].R2, 200.0);
    // A zero first radius moves A2 to the entering side.
    EXPECT_EQ(list[5].Type, "클로소이드");
    EXPECT_EQ(list[5].A1, 120.0);
    EXPECT_EQ(list[5].A2, 0.0);

    // Both ovoid radii zero: only callers that skip the check meet it.
    f.HIPGrid->SetCell(3, 5, "0");
    f.HIPGrid->SetCell(6, 5, "0");
    list.clear();
    dialogs.AnswerMessage(IDOK);
    EXPECT_EQ(ReadIPGrid(f, ipClothoid, first, last, list), -1);
    EXPECT_EQ(dialogs.Calls().back().text, "O 난형의 반지름이 0 입니다.");

    // Type 1: R 0 without X is a simple curve and passes without a message; X without R is refused.
    f.AdvGlowButton2Click();
    ASSERT_TRUE(f.cbIPType->UserChoose(1));
    TypeIPs({{"BP", "0", "0"}, {"C", "0", "100", "0"}, {"K", "100", "100", "", "40"}, {"EP", "100", "0"}});
    list.clear();
    ASSERT_EQ(CheckIPGrid(f, first, last), 1);
    dialogs.AnswerMessage(IDOK);
    EXPECT_EQ(ReadIPGrid(f, ipCubic, first, last, list), -1);
    EXPECT_EQ(dialogs.Calls().back().text, "K 데이터에 이상이 있습니다.");
    f.HIPGrid->SetCell(4, 3, "");
    list.clear();
    EXPECT_EQ(ReadIPGrid(f, ipCubic, first, last, list), 4);
    EXPECT_EQ(list[1].Type, "단곡선");
    EXPECT_EQ(list[1].R, 0.0);
}

// The apply from typed IPs: the alignment, its rows in the element table, the
// plan view's layers, the automatic save, and the IP records.
TEST_F(IPPage, ApplyFromTypedIPsToThePlanAndTheElementTable)
{
    ASSERT_EQ(Road, nullptr);
    ASSERT_NE(PlanFrame, nullptr);
    ASSERT_TRUE(f.edIPSSta->UserType("1000"));
    TypeIPs({{"BP", "200000", "300000"},
             {"IP1", "200600", "300000", "300", "150", "120"},
             {"IP2", "201000", "300400", "400"},
             {"EP", "201000", "301000"}});
    f.ProjectChanged = 0;
    EXPECT_TRUE(Press(f.AdvGlowButton5).empty());
    ASSERT_NE(Road, nullptr);
    EXPECT_EQ(Kinds(), (std::vector<std::string>{"Line", "Clothoid", "Circle", "Clothoid", "Line", "Circle", "Line"}));
    EXPECT_EQ(f.lblIPType->Tag(), 1);
    EXPECT_DOUBLE_EQ(Road->StartSta, 1000.0);
    ASSERT_EQ(IPList.size(), 4u);
    EXPECT_NEAR(Road->EndSta, IPList.back().Sta, 1e-4);
    // The alignment came back from the table: its stations are those of the table's texts.
    for (int i = 0; i < Road->N; ++i) {
        SCOPED_TRACE(i);
        EXPECT_EQ(f.GridHA->Cell(0, i + 1), i == 1 || i == 3 ? "클로소이드" : i == 2 || i == 5 ? "단곡선" : "직선");
        EXPECT_EQ(f.GridHA->Cell(1, i + 1), Decimals4(Road->Segs[static_cast<std::size_t>(i)]->Sta1));
        EXPECT_EQ(std::stod(f.GridHA->Cell(1, i + 1)), Road->Segs[static_cast<std::size_t>(i)]->Sta1);
    }
    EXPECT_EQ(f.GridHA->RowCount(), Road->N + 2);
    EXPECT_EQ(LayerCount("_SegLine"), 3);
    EXPECT_EQ(LayerCount("_SegCircle"), 2);
    EXPECT_EQ(LayerCount("_SegTrans"), 2);
    EXPECT_GT(LayerCount("_IP"), 0);
    EXPECT_EQ(f.ProjectChanged, 1) << "saved to the temporary project";
    EXPECT_TRUE(FileExists(JoinPath(f.ProgramFolder, "__Temp.tpf")));

    // An ovoid IP raises the mark to 2; a refused check puts it back to 0.
    f.AdvGlowButton2Click();
    TypeIPs({{"BP", "0", "0"}, {"A", "0", "600", "500", "200", "", "250"}, {"EP", "400", "1000"}});
    Press(f.AdvGlowButton5);
    EXPECT_EQ(f.lblIPType->Tag(), 2);
    f.AdvGlowButton2Click();
    Press(f.AdvGlowButton5, 1);
    EXPECT_EQ(f.lblIPType->Tag(), 0);
}

TEST_F(IPPage, ApplyKeepsWhatItHadWhenTheStartStationIsNoNumber)
{
    TypeIPs({{"BP", "0", "0"}, {"EP", "0", "100"}});
    ASSERT_TRUE(f.edIPSSta->UserType("1,000"));
    const auto calls = Press(f.AdvGlowButton5, 1);
    ASSERT_EQ(calls.size(), 1u);
    EXPECT_EQ(calls[0].text, "IP 시작 Sta 값이 틀립니다.");
    ASSERT_NE(Road, nullptr) << "the apply creates the alignment first";
    EXPECT_EQ(Road->N, 0);
}

TEST_F(IPPage, OverlapWarningAndTheCurveStillBuilt)
{
    TypeIPs({{"BP", "0", "0"}, {"A", "100", "0", "80"}, {"B", "100", "100", "80"}, {"EP", "0", "100"}});
    const auto calls = Press(f.AdvGlowButton5, 1);
    ASSERT_EQ(calls.size(), 1u);
    EXPECT_EQ(calls[0].text, "B 데이타가 틀립니다");
    EXPECT_EQ(calls[0].flags & (kTopmost | kTaskModal), kTopmost | kTaskModal);
    EXPECT_EQ(Road->N, 5);
}

TEST_F(IPPage, SubwayIPsAndTheirMessages)
{
    dialogs.AnswerMessage(IDYES);
    f.HIPGrid->SetCell(0, 1, "x");
    f.HIPGrid->SetCell(0, 2, "x");
    f.HIPGrid->SetCell(0, 3, "x");
    f.HIPGrid->SetCell(0, 4, "x");
    ASSERT_TRUE(f.cbIPType->UserChoose(2));
    TypeIPs({{"BP", "0", "0", "", "0"},
             {"IP1", "600", "0", "400", "600", "60", "0.6", "0.05", "1.435"},
             {"EP", "1000", "400"}});
    EXPECT_TRUE(Press(f.AdvGlowButton5).empty());
    EXPECT_EQ(Kinds(), (std::vector<std::string>{"Line", "ClothoidSub", "Circle", "ClothoidSub", "Line"}));
    ASSERT_EQ(IPSubList.size(), 3u);
    EXPECT_NEAR(IPSubList[1][tagIPSub::IA], 45.0, 1e-9);
    EXPECT_EQ(f.GridHA->Cell(0, 2), "지하철");
    EXPECT_NE(f.GridHA->Cell(12, 2), "");
    EXPECT_EQ(f.lblIPType->Tag(), 1);

    // A cell that is no number: the reader's message, then the apply's.
    ASSERT_TRUE(f.HIPGrid->UserEditCell(5, 2, "6O"));
    const auto calls = Press(f.AdvGlowButton5, 2);
    ASSERT_EQ(calls.size(), 2u);
    EXPECT_EQ(calls[0].text, "2 번째 데이터에 이상이 있습니다.");
    EXPECT_EQ(calls[0].caption, "확인");
    EXPECT_EQ(calls[1].text, "IP 자료에 이상이 있습니다.!");
    EXPECT_EQ(calls[1].caption, "주의");

    // Tangents past the next IP: the position of the IP, and the curve is still built.
    ASSERT_TRUE(f.HIPGrid->UserEditCell(5, 2, "60"));
    ASSERT_TRUE(f.HIPGrid->UserEditCell(1, 3, "700"));
    ASSERT_TRUE(f.HIPGrid->UserEditCell(2, 3, "100"));
    const auto overlap = Press(f.AdvGlowButton5, 1);
    ASSERT_EQ(overlap.size(), 1u);
    EXPECT_EQ(overlap[0].text, "2 번째 줄의 데이터를 확인하시오");
    EXPECT_EQ(overlap[0].caption, "확인");

    // No radius at an interior IP: named, the alignment kept.
    const int kept = Road->N;
    ASSERT_TRUE(f.HIPGrid->UserEditCell(2, 3, "400"));
    ASSERT_TRUE(f.HIPGrid->UserEditCell(1, 3, "1000"));
    f.HIPGrid->SetCell(3, 2, "");
    const auto noRadius = Press(f.AdvGlowButton5, 1);
    ASSERT_EQ(noRadius.size(), 1u);
    EXPECT_EQ(noRadius[0].text, "IP1 데이터에 이상이 있습니다.");
    EXPECT_EQ(Road->N, kept);
    EXPECT_EQ(f.lblIPType->Tag(), 0);
}

TEST_F(IPPage, ResetsEmptyTheRowsAndKeepTheirCount)
{
    f.HIPGrid->SetRowCount(25);
    TypeIPs({{"BP", "1", "2", "3"}});
    f.HIPGrid->SetCell(4, 24, "x");
    f.edIPSSta->SetText("12.5");
    ASSERT_TRUE(f.AdvGlowButton2->UserClick());
    EXPECT_EQ(f.HIPGrid->RowCount(), 25);
    EXPECT_EQ(f.HIPGrid->Cell(0, 1), "");
    EXPECT_EQ(f.HIPGrid->Cell(4, 24), "");
    EXPECT_EQ(f.HIPGrid->Cell(0, 0), "IP 명");
    EXPECT_EQ(f.edIPSSta->Text(), "0");

    f.ArcGrid->SetCell(1, 3, "9");
    f.edIPArcSSta->SetText("7");
    f.AdvGlowButton3Click();
    EXPECT_EQ(f.ArcGrid->Cell(1, 3), "");
    EXPECT_EQ(f.ArcGrid->Cell(0, 0), "단곡선 IP");
    EXPECT_EQ(f.edIPArcSSta->Text(), "0");
}

}  // namespace
