// 좌표계산 driven as the user drives it: both finds with their log and marks,
// the station list with its CSV, and the structure corners.
#include "AlignmentInput.h"
#include "alignment_page_support.h"

#include "FilePaths.h"
#include "TextCodec.h"

#include <fstream>
#include <iterator>

namespace {

class CoordPage : public AlignmentPage {
protected:
    void SetUp() override
    {
        AlignmentPage::SetUp();
        ASSERT_TRUE(f.pBaseDataEd->UserSelectPage(f.pCoord->PageIndex()));
    }
    // North along E = 0 from station 0 to 200, a grade of +1 % from 100 m.
    static void StraightRoad()
    {
        Road = CreateTRoad();
        Road->AddLine(0, 0, 0, 200, 0, 200, -1);
        Road->AddLineV(0, 100, 200, 102, 1);
        Road->CalcLength();
    }
    static int Calc(TframePaintBox* frame)
    {
        int n = 0;
        for (const auto& e : frame->Overlay) n += e->Name == "_CALC" && e->Group == "_CALC";
        return n;
    }
    static std::string Read(const std::string& path)
    {
        std::ifstream in(path, std::ios::binary);
        return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
    }
    std::string Path(const std::string& name) const { return JoinPath(ProgramFolder(), name); }
};

TEST_F(CoordPage, FindsTheirLogMarksAndMessages)
{
    auto calls = Press(f.AdvGlowButton12, 1);
    ASSERT_EQ(calls.size(), 1u);
    EXPECT_EQ(calls[0].text, "도로 선형이 없습니다.");
    StraightRoad();
    ASSERT_TRUE(f.edtSta->UserType("50"));
    ASSERT_TRUE(f.edtOffset->UserType("-2.5"));
    EXPECT_TRUE(Press(f.AdvGlowButton12).empty());
    EXPECT_EQ(f.lblNN1->Caption(), "50.0000");
    EXPECT_EQ(f.lblEE1->Caption(), "-2.5000");  // left of a line heading north
    EXPECT_EQ(f.lblZZ1->Caption(), "100.5000");
    EXPECT_EQ(f.lblType->Caption(), "Line");
    EXPECT_EQ(f.edN->Text(), "50.0000");
    EXPECT_EQ(Calc(PlanFrame), 1);
    EXPECT_EQ(Calc(ProfileFrame), 1);
    ASSERT_EQ(f.Memo1->Lines().Count(), 8);
    EXPECT_EQ(f.Memo1->Lines()[1], "스테이션 : 50");
    EXPECT_EQ(f.Memo1->Lines()[7], "--------------------");

    ASSERT_TRUE(f.edtN->UserType("120"));
    ASSERT_TRUE(f.edtE->UserType("3"));
    EXPECT_TRUE(Press(f.AdvGlowButton13).empty());
    EXPECT_EQ(f.lblSta2->Caption(), "120.000");
    EXPECT_EQ(f.lblOff2->Caption(), "3.0000");
    EXPECT_EQ(f.lblZZ2->Caption(), "101.2000");
    EXPECT_EQ(f.edN->Text(), "");
    EXPECT_EQ(Calc(PlanFrame), 1);  // the previous mark replaced
    EXPECT_EQ(f.Memo1->Lines().Count(), 15);

    // Off the alignment: said in the log; not a number: the command's failure.
    ASSERT_TRUE(f.edtSta->UserType("250"));
    EXPECT_TRUE(Press(f.AdvGlowButton12).empty());
    EXPECT_EQ(f.Memo1->Lines()[15], "계산 실패 - 선형 없음");
    ASSERT_TRUE(f.edtSta->UserType("5O"));
    calls = Press(f.AdvGlowButton12, 1);
    EXPECT_EQ(calls[0].text, "Error - 27");
    EXPECT_EQ(f.lblNN1->Caption(), "");

    // The log saved as it stands, in the project folder; a file that cannot be written is said so.
    dialogs.AnswerFile(Path("log.txt"));
    EXPECT_TRUE(Press(f.AdvGlowButton14).size() == 1);
    const std::string log = Read(Path("log.txt"));
    EXPECT_EQ(log.substr(0, log.find("\r\n", 10) + 2), Utf8ToCp949("계산결과\r\n스테이션 : 50\r\n"));
    EXPECT_EQ(std::count(log.begin(), log.end(), '\n'), 16);
    dialogs.AnswerFile(Path("no/such/log.txt"));
    dialogs.AnswerMessage(IDOK);
    ASSERT_TRUE(f.AdvGlowButton14->UserClick());
    EXPECT_EQ(dialogs.Calls().back().text, "log.txt 파일을 열 수 없습니다.");
}

TEST_F(CoordPage, StationListRowsCsvAndRefusals)
{
    StraightRoad();
    ASSERT_TRUE(f.pCoordEd->UserSelectPage(1));
    EXPECT_EQ(f.edtSsta->Text(), "0.000");  // the alignment's ends, once the tab shows
    EXPECT_EQ(f.edtEsta->Text(), "200.000");
    ASSERT_TRUE(f.edtEsta->UserType("100"));
    ASSERT_TRUE(f.edtInterval->UserType("30"));
    EXPECT_TRUE(Press(f.AdvGlowButton10).empty());
    const char* stations[] = {"0K+000.000", "0K+020.000", "0K+030.000", "0K+040.000", "0K+060.000",
                              "0K+080.000", "0K+090.000", "0K+100.000"};
    for (int r = 1; r <= 8; ++r) EXPECT_EQ(f.GridSta->Cell(0, r), stations[r - 1]) << r;
    EXPECT_EQ(f.GridSta->Cell(0, 9), "");
    EXPECT_EQ(f.GridSta->Cell(3, 2), "100.2000");
    EXPECT_TRUE(f.GridSta->IsHiddenColumn(5));
    EXPECT_TRUE(f.GridSta->IsHiddenColumn(11));

    dialogs.AnswerFile(Path("list.csv"));
    ASSERT_TRUE(f.AdvGlowButton20->UserClick());
    const std::string csv = Read(Path("list.csv"));
    EXPECT_EQ(csv.substr(0, csv.find("\r\n")), Utf8ToCp949("스테이션,중심 [N],중심 [E],중심 [Z],선형"));
    EXPECT_NE(csv.find("\r\n0K+020.000,20.0000,0.0000,100.2000,Line\r\n"), std::string::npos);

    // A row selected marks its station.
    ASSERT_TRUE(f.GridSta->UserSelectCell(0, 2));
    EXPECT_EQ(Calc(PlanFrame), 1);
    EXPECT_EQ(Calc(ProfileFrame), 1);
    ASSERT_TRUE(f.pCoordEd->UserSelectPage(0));
    EXPECT_EQ(Calc(PlanFrame), 0);  // leaving the tab takes the marks away
    ASSERT_TRUE(f.pCoordEd->UserSelectPage(1));

    // Refusals: each said once, the coordinate step not run on them.
    struct Case {
        const char* interval;
        const char* message;
    };
    const Case cases[] = {{"0.0005", "계산 간격이 너무 작습니다.\n 다시 입력해 주세요"},
                          {"3O", "입력 자료에 이상이 있습니다.\n 다시 입력해 주세요"},
                          {" ", "자료를 모두 입력해 주세요"}};
    for (const Case& c : cases) {
        ASSERT_TRUE(f.edtInterval->UserType(c.interval));
        const auto calls = Press(f.AdvGlowButton10, 1);
        ASSERT_EQ(calls.size(), 1u) << c.interval;
        EXPECT_EQ(calls[0].text, c.message);
        EXPECT_EQ(f.GridSta->Cell(0, 1), "");
    }
    // Tunnel centre asked for without offsets: unticked, said, and the list made.
    ASSERT_TRUE(f.edtInterval->UserType("0"));
    ASSERT_TRUE(f.cbUseOff->UserClick());
    const auto calls = Press(f.AdvGlowButton10, 1);
    EXPECT_EQ(calls[0].text, "이격량이 없습니다.");
    EXPECT_FALSE(f.cbUseOff->Checked());
    EXPECT_EQ(f.GridSta->Cell(0, 1), "0K+000.000");
}

TEST_F(CoordPage, StructureCornersLabelsReportAndMarks)
{
    StraightRoad();
    ASSERT_TRUE(f.pCoordEd->UserSelectPage(2));
    for (auto [edit, text] : {std::pair{f.edtSta4Pt, "100"}, {f.edtOff4Pt, "10"}, {f.edtW4Pt, "4"},
                              {f.edtH4Pt, "-6"}, {f.edtA4Pt, "90"}})
        ASSERT_TRUE(edit->UserType(text));
    ASSERT_TRUE(f.rgA4Pt->UserChoose(0));
    for (int mode : {0, 1}) {
        ASSERT_TRUE(f.rb4Pt->UserChoose(mode));
        EXPECT_TRUE(Press(f.AdvGlowButton19).empty());
        EXPECT_EQ(f.lblMN->Caption(), "100.0000");
        EXPECT_EQ(f.lblME->Caption(), "10.0000");
        EXPECT_EQ(f.lblNA->Caption(), "103.0000");
        EXPECT_EQ(f.lblEA->Caption(), "8.0000");
        EXPECT_EQ(f.lblNC->Caption(), "97.0000");
        EXPECT_EQ(f.lblEC->Caption(), "12.0000");
        EXPECT_TRUE(f.lblZA->isVisibleTo(f.lblZA->parentWidget()));
        EXPECT_EQ(f.lblZA->Caption(), "101.0300");  // the foot of A lies at station 103
    }
    EXPECT_EQ(f.Memo2->Lines()[1], "편각회전 계산결과");
    EXPECT_EQ(f.Memo2->Lines()[5], "길이 : -6");
    EXPECT_EQ(f.Memo2->Lines()[9], "중심좌표[N,E] (100.0000, 10.0000)");
    EXPECT_EQ(f.Memo2->Lines()[15], "중심각회전 계산결과");
    EXPECT_EQ(Calc(PlanFrame), 6 + 5 + 5);  // points, edges, letters
    EXPECT_EQ(Calc(ProfileFrame), 12);      // each point with its letter

    ASSERT_TRUE(f.edtSta4Pt->UserType("-5"));
    auto calls = Press(f.AdvGlowButton19, 1);
    EXPECT_EQ(calls[0].text, "스테이션이 틀립니다.");
    EXPECT_EQ(f.lblMN->Caption(), "100.0000");
    ASSERT_TRUE(f.edtW4Pt->UserType(""));
    calls = Press(f.AdvGlowButton19, 1);
    EXPECT_EQ(calls[0].text, "숫자가 틀립니다");
    EXPECT_EQ(Calc(PlanFrame), 16);
}

}  // namespace
