// The area button of the measured-data page and the area page, through their controls and the
// scripted dialogs: measured-section files written by the program's own writer at stations of a
// small design, listed, refused, computed into areas checked against closed forms and volumes
// worked by hand, shown and hidden, saved as CSV and read back.
#include "AreaCommands.h"
#include "AreaTable.h"
#include "Fm1.h"
#include "FmDrawOpt.h"
#include "Format.h"
#include "MeasuredGrid.h"
#include "ShellTestSupport.h"
#include "TextCodec.h"
#include "area_fixture.h"
#include "crest_profile.h"
#include "meas_fixture.h"
#include "report_fixture.h"
#include "slope_profile.h"

#include <QApplication>

#include <algorithm>
#include <cmath>
#include <filesystem>

namespace {

constexpr double kAreaTol = 1e-4; // m²

double UnrolledOver(double r, double d) { return CircleUnrolledOver(r, d); }
double DrawnOver(double r, double d) { return CircleDrawnOver(r, d); }

class AreaPage : public ::testing::Test {
protected:
    void SetUp() override
    {
        ShowWithProject(f, dialogs, wmTunnel, JoinPath(ProgramFolder(), "터널.tpf"), ProgramFolder(), "터널.tpf");
        Design();
    }
    void TearDown() override
    {
        EXPECT_EQ(dialogs.Pending(), 0u) << "scripted answers left";
        ResetProgramState();
        ResetMeasuredState();
    }

    static void Design() { CircleDesign(); }
    static std::string Tmf(const std::string &name, double sta, int layer, double d,
                           const std::function<void(std::vector<TTunPnt> &, TSel2Meas &)> &change = {},
                           int mode = wmTunnel)
    {
        return WriteCircleTmf(name, sta, layer, d, change, mode);
    }

    void GoToAreaPage()
    {
        ASSERT_TRUE(f.Pager1->UserSelectPage(f.pPrint->PageIndex()));
        ASSERT_TRUE(f.pReport->UserSelectPage(f.pArea->PageIndex()));
    }
    // The files chosen in the open dialog, then `messages` message boxes answered OK.
    void List(const std::vector<std::string> &paths, int messages = 0)
    {
        dialogs.AnswerFiles(paths);
        for (int i = 0; i < messages; ++i)
            dialogs.AnswerMessage(IDOK);
        ASSERT_TRUE(f.btnTMFOpenA->UserClick());
    }
    void Compute(int messages = 0)
    {
        for (int i = 0; i < messages; ++i)
            dialogs.AnswerMessage(IDOK);
        ASSERT_TRUE(f.btnArea2->UserClick());
        EXPECT_FALSE(f.Panel1->isVisible()) << "the wait panel stays over the page";
    }
    std::vector<std::pair<std::string, std::string>> Messages() const
    {
        std::vector<std::pair<std::string, std::string>> out;
        for (const DialogCall &c : dialogs.Calls())
            if (c.kind == DialogKind::Message)
                out.emplace_back(c.text, c.caption);
        return out;
    }
    std::vector<std::string> ListColumn(int col) const
    {
        std::vector<std::string> out;
        for (int r = 1; r < f.GridStaA->RowCount(); ++r)
            out.push_back(f.GridStaA->Cell(col, r));
        return out;
    }
    double ListNumber(int col, int row) const { return CellNumber(f.GridStaA->Cell(col, row)); }
    std::string Sum(int col, int row) const { return f.GridArea->Cell(col, row); }

    TF1 f;
    ScriptedDialogs dialogs;
};

using V = std::vector<std::string>;

// A TUN file in the program folder of shotcrete points 0.1 outside a circle r at the station,
// naming `section` as its own.
std::string TunOfSection(const std::string &name, double sta, double r, const std::string &section)
{
    const std::string path = JoinPath(ProgramFolder(), name);
    const std::vector<TTunPnt> pnts = CirclePoints(sta, 1, r, 0.1);
    std::string text = std::to_string(pnts.size()) + "\n";
    for (const TTunPnt &p : pnts)
        text += FormatC("%.6f,%.6f,%.6f,%.6f,0\n", p.sect_x, p.sect_y, p.rdoff, p.z);
    text += FloatToStr(sta) + "\nShotcrete\n" + Utf8ToCp949("Section: " + section + "\n");
    WriteBytes(path, text);
    return path;
}

} // namespace

// ---- the area button of the measured-data page ---------------------------------------------

TEST_F(AreaPage, AreaButtonShowsBothAreasOfTheGrid)
{
    ASSERT_TRUE(f.Pager1->UserSelectPage(f.pSurvey->PageIndex()));
    ASSERT_TRUE(f.pSurv->UserSelectPage(f.pSurvData->PageIndex()));
    TSegList l, r;
    CircleHalves(kR, 0.0, l, r);
    const std::vector<TTunPnt> good = OnCircle(l, r, kR + 0.2, Angles());
    std::vector<TTunPnt> someUnreduced = good, noneReduced = good;
    someUnreduced[3].pie = -1;
    for (TTunPnt &p : noneReduced)
        p.pie = -1;
    // Folded back: positions of two points exchanged, so that sorted the chords cross.
    std::vector<TTunPnt> crossing = good;
    std::swap(crossing[2].pie_dist, crossing[6].pie_dist);

    struct Case {
        const char *name;
        bool section;
        std::vector<TTunPnt> pnts;
        const char *message; // nullptr: none
        V labels;            // lblRF, lblRC, lblCADRF, lblCADRC after the click
    } cases[] = {
        {"no section", false, good,
         "측점을 측정한 단면이 등록되어 있지 않습니다.\n\n측점: 스테이션 50.000, 쇼크리트, 단면 없는단면\n\n면적을 "
         "계산하지 않았습니다.",
         {"0.000", "0.000", "0.000", "0.000"}},
        {"no points", true, {}, "측정 데이터가 없습니다.", {"0.000", "0.000", "0.000", "0.000"}},
        {"no point reduced", true, noneReduced, "[재계산]이 필요합니다.", {"-", "-", "-", "-"}},
        {"some points not reduced", true, someUnreduced, "면적계산 실패", {"-", "-", "-", "-"}},
        {"profile crossing itself", true, crossing, "도면 기준 면적계산 실패", {"?", "0.000", "-", "-"}},
        {"a profile around the outline", true, good, nullptr,
         {FormatFloat("0.000", UnrolledOver(kR, 0.2)), "0.000", FormatFloat("0.000", DrawnOver(kR, 0.2)), "0.000"}},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        for (TLabel *lab : {f.lblRF, f.lblRC, f.lblCADRF, f.lblCADRC})
            lab->SetCaption("0.000");
        // The areas are of the section the grid's points were measured against, whatever the
        // current lists hold: another outline is left there.
        CircleHalves(kR + 2.0, 0.0, SegL, SegR);
        TunPntsToGrid(f, c.pnts, false);
        TSel2Meas target;
        ASSERT_EQ(MakeSel2Meas(1, &target, 50.0, false, false, ""), 1);
        if (!c.section)
            target.SectName = "없는단면";
        SetGridTarget(f, false, target, false);
        const std::size_t before = dialogs.Calls().size();
        if (c.message)
            dialogs.AnswerMessage(IDOK);
        ASSERT_TRUE(f.btnArea->UserClick());
        ASSERT_EQ(dialogs.Calls().size(), before + (c.message ? 1 : 0));
        if (c.message) {
            EXPECT_EQ(dialogs.Calls().back().text, c.message);
            EXPECT_EQ(dialogs.Calls().back().caption, "주의");
        }
        const V shown = {f.lblRF->Caption(), f.lblRC->Caption(), f.lblCADRF->Caption(), f.lblCADRC->Caption()};
        for (int i = 0; i < 4; ++i) {
            if (c.labels[i] != "?") {
                EXPECT_EQ(shown[i], c.labels[i]) << "label " << i;
            }
        }
    }
}

// ---- listing files --------------------------------------------------------------------------

TEST_F(AreaPage, ListsFilesSortedAndRefusesWhatTheDesignDoesNotHold)
{
    GoToAreaPage();
    const std::string a = Tmf("a.TMF", 120.0, 1, 0.1);
    const std::string b = Tmf("b.tmf", 50.0, 0, 0.1);
    const std::string noSection = Tmf("c.TMF", 100.0, 1, 0.1, [](auto &pnts, TSel2Meas &t) {
        // Measured at a station whose section the project does not hold.
        t.Sta = 170.0;
        for (TTunPnt &p : pnts)
            p.TargetSta = 170.0;
    });
    const std::string otherSection = Tmf("d.TMF", 100.0, 1, 0.1, [](auto &, TSel2Meas &t) { t.SectName = "본선B"; });
    const std::string moved = Tmf("e.TMF", 90.0, 1, 0.1, [](auto &pnts, TSel2Meas &) { pnts[4].n += 0.01; });
    const std::string otherMode = Tmf("f.TMF", 80.0, 1, 0.1, {}, wmShaft);
    const std::string damaged = JoinPath(ProgramFolder(), "g.TMF");
    WriteBytes(damaged, "T_V1.4 and then nothing a reader could use");
    const std::string tunOther = TunOfSection("h.TUN", 60.0, kR, "본선B");

    List({a, b, noSection, otherSection, moved, otherMode, damaged, tunOther, a}, 1);
    const FileDialogRequest &req = dialogs.Calls().at(1).file;
    EXPECT_EQ(req.filter, "터널측정파일 (*.tmf)|*.tmf|터널측정파일 (*.tun)|*.tun|측정원시파일 (*.tin)|*.tin");
    EXPECT_EQ(req.filterIndex, 1);
    EXPECT_EQ(req.defaultExt, "TMF");
    EXPECT_EQ(req.initialDir, ProgramFolder());
    EXPECT_TRUE(req.options & ofAllowMultiSelect);

    // The refused ones in one message, each with its reason: the design's, the readers' (the other
    // work mode, the damaged file) and the TUN file's other section (left out without a word before).
    const auto msgs = Messages();
    ASSERT_EQ(msgs.size(), 1u);
    EXPECT_EQ(msgs[0].second, "절대 주의");
    EXPECT_EQ(msgs[0].first, "선택한 파일 9개 중 6개는 목록에 넣지 않았습니다.\n\n" + noSection + " 단면 없음\n\n" +
                                 otherSection + " 단면 선택 오류\n\n" + moved + "\n데이터 오류\n\n" + otherMode +
                                 "\n[일반 터널] 입니다. [수직구] 데이터를 열 수 없습니다.\n\n" + damaged +
                                 "\n파일 버젼이 틀립니다.\n\n" + tunOther +
                                 " 단면 선택 오류\n\n데이터를 필히 확인하세요!!");
    // The same file twice is listed twice; the list is in station order; no empty row stays.
    EXPECT_EQ(ListColumn(0), (V{"50.000", "120.000", "120.000"}));
    EXPECT_EQ(ListColumn(1), (V{"굴착", "쇼크리트", "쇼크리트"}));
    EXPECT_EQ(ListColumn(2), (V{"본선A", "본선A", "본선A"}));
    EXPECT_EQ(ListColumn(3), (V{b, a, a}));
    // Listing leaves the measured-data page's section as it was.
    EXPECT_TRUE(SegL.empty() && SegR.empty());

    // More files go below, and the list stays in station order.
    List({Tmf("i.TMF", 100.0, 1, 0.1)});
    EXPECT_EQ(ListColumn(0), (V{"50.000", "100.000", "120.000", "120.000"}));
    // "리스트 초기화" empties both grids.
    ASSERT_TRUE(f.btnClearA->UserClick());
    EXPECT_EQ(f.GridStaA->RowCount(), 2);
    EXPECT_EQ(f.GridArea->RowCount(), 2);
    EXPECT_TRUE(CellEmpty(f.GridStaA->Cell(0, 1)));
}

// Among several chosen files, a refusal of the file's reader says which file it was: the path in
// front of the reader's text, unless the text names the file already; the refusals come in the one
// message that names every file left out.
TEST_F(AreaPage, ReadersRefusalsNameTheFile)
{
    GoToAreaPage();
    const std::string otherMode = Tmf("f.TMF", 80.0, 1, 0.1, {}, wmShaft);
    // A version field, then the file ends inside the instrument station.
    const std::string cut = std::string("T_V1.4") + std::string(14, '\0') + "abc";
    const std::string damaged = JoinPath(ProgramFolder(), "g.TMF");
    WriteBytes(damaged, cut);
    const std::string oldVersion = JoinPath(ProgramFolder(), "h.TMF");
    WriteBytes(oldVersion, std::string("T_V0.9") + std::string(14, '\0'));
    const std::string tunCut = JoinPath(ProgramFolder(), "j.TUN");
    WriteBytes(tunCut, "2\n1.0,2.0\n");
    const std::string tunLayer = JoinPath(ProgramFolder(), "k.TUN");
    WriteBytes(tunLayer, "1\n1.0,5.1,0.1,50.0,0\n60\nNothing\n");
    const std::string good = Tmf("a.TMF", 100.0, 1, 0.1);

    List({otherMode, damaged, oldVersion, tunCut, tunLayer, good}, 1);
    auto msgs = Messages();
    ASSERT_EQ(msgs.size(), 1u);
    EXPECT_EQ(msgs[0].first, "선택한 파일 6개 중 5개는 목록에 넣지 않았습니다.\n\n" + otherMode +
                                 "\n[일반 터널] 입니다. [수직구] 데이터를 열 수 없습니다.\n\n" + damaged +
                                 "\n측정 파일을 읽을 수 없습니다.\n\n" + oldVersion + "\n파일 버젼이 틀립니다.\n\n" + tunCut +
                                 "\nTUN 파일 형태가 틀립니다.\n\n" + tunLayer +
                                 " 파일 형태가 틀립니다.\n\n데이터를 필히 확인하세요!!");
    EXPECT_EQ(msgs[0].second, "절대 주의");
    EXPECT_EQ(ListColumn(3), (V{good}));

    // A listed file damaged before the computation: its refusal names it there too.
    WriteBytes(good, cut);
    Compute(1);
    msgs = Messages();
    EXPECT_EQ(msgs.back(), std::make_pair(good + "\n측정 파일을 읽을 수 없습니다.", std::string("주의")));
}

// ---- computing --------------------------------------------------------------------------------

TEST_F(AreaPage, AreasAndVolumesOfTheChosenLayer)
{
    GoToAreaPage();
    List({Tmf("a.TMF", 100.0, 1, 0.1), Tmf("b.TMF", 120.0, 1, 0.2), Tmf("x.TMF", 110.0, 0, 0.3)});
    Compute();
    // Per file: unrolled and drawn areas against the closed forms, the mean break distance.
    const struct {
        int row;
        double r, d;
    } files[] = {{1, kR, 0.1}, {2, kR + 0.5, 0.3}, {3, kR, 0.2}};
    for (auto [row, r, d] : files) {
        SCOPED_TRACE(row);
        EXPECT_NEAR(ListNumber(4, row), 0.0, kAreaTol);
        EXPECT_NEAR(ListNumber(5, row), UnrolledOver(r, d), kAreaTol);
        EXPECT_NEAR(ListNumber(6, row), 0.0, kAreaTol);
        EXPECT_NEAR(ListNumber(7, row), DrawnOver(r, d), kAreaTol);
        EXPECT_NEAR(ListNumber(8, row), d, 1e-6);
    }

    // The shotcrete files only, by the average-end-area rule over 20 m.
    const double a1 = UnrolledOver(kR, 0.1), a2 = UnrolledOver(kR, 0.2);
    const double c1 = DrawnOver(kR, 0.1), c2 = DrawnOver(kR, 0.2);
    EXPECT_EQ(Sum(0, 1), "100.000");
    EXPECT_EQ(Sum(0, 2), "120.000");
    EXPECT_TRUE(CellEmpty(Sum(0, 3)));
    EXPECT_EQ(Sum(1, 1), "100.000");
    EXPECT_EQ(Sum(1, 2), "120.000");
    EXPECT_EQ(Sum(2, 2), "20.000");
    EXPECT_EQ(Sum(3, 1), "쇼크리트");
    EXPECT_EQ(Sum(5, 1), FormatFloat("0.00", a1));
    EXPECT_EQ(Sum(8, 2), FormatFloat("0.00", (a1 + a2) / 2 * 20));
    EXPECT_EQ(Sum(9, 2), FormatFloat("0.00", (a1 + a2) / 2 * 20));
    EXPECT_EQ(Sum(6, 2), "0.00");
    EXPECT_EQ(Sum(11, 2), FormatFloat("0.00", c2));
    EXPECT_EQ(Sum(14, 2), FormatFloat("0.00", (c1 + c2) / 2 * 20));
    EXPECT_EQ(Sum(15, 2), FormatFloat("0.00", (c1 + c2) / 2 * 20));

    // The excavation layer: its one file.
    ASSERT_TRUE(f.cbEA->UserClick());
    Compute();
    EXPECT_EQ(Sum(0, 1), "110.000");
    EXPECT_EQ(Sum(3, 1), "굴착");
    EXPECT_TRUE(CellEmpty(Sum(0, 2)));

    // Columns shown and hidden by the two boxes.
    ASSERT_TRUE(f.cbYeogul->UserClick());
    for (int c = 0; c < SummaryColumns; ++c)
        EXPECT_EQ(f.GridArea->IsHiddenColumn(c), c >= 4 && c <= 9) << c;
    ASSERT_TRUE(f.cbCad->UserClick());
    ASSERT_TRUE(f.cbYeogul->UserClick());
    for (int c = 0; c < SummaryColumns; ++c)
        EXPECT_EQ(f.GridArea->IsHiddenColumn(c), c >= 10) << c;

    // The values of a chosen file.
    ASSERT_TRUE(f.GridStaA->UserSelectCell(1, 3));
    EXPECT_EQ(f.lbl_AY->Caption(), FormatFloat("0.00", a2));
    EXPECT_EQ(f.lbl_AM->Caption(), "0.00");
    EXPECT_EQ(f.lbl_AY2->Caption(), FormatFloat("0.00", c2));
    EXPECT_EQ(f.lbl_AA->Caption(), "0.20");
}

// A drawing-based area that could not be computed is "-" in the list and the summary, and the
// volumes of the intervals it bounds are "-" too and add nothing (it was once written as 0 and
// carried into the volumes as a real area).
TEST_F(AreaPage, DrawingAreaNotComputedIsNoAreaOfZero)
{
    GoToAreaPage();
    const std::string offOutline = Tmf("b.TMF", 120.0, 1, 0.2, [](auto &pnts, TSel2Meas &) {
        for (TTunPnt &p : pnts)
            p.pie_dist += 100.0; // positions beyond the outline: the polygons cannot be closed
    });
    const std::string crossing = Tmf("c.TMF", 130.0, 1, 0.2, [](auto &pnts, TSel2Meas &) {
        std::swap(pnts[2].pie_dist, pnts[6].pie_dist);
    });
    List({Tmf("a.TMF", 100.0, 1, 0.1), offOutline, crossing, Tmf("d.TMF", 140.0, 1, 0.1)});
    Compute(1);
    EXPECT_EQ(Messages().back(), std::make_pair(std::string("130 면적계산 실패[재계산 필요]"), std::string("주의")));
    EXPECT_EQ(ListColumn(6), (V{ListColumn(6)[0], "-", "-", ListColumn(6)[3]}));
    EXPECT_EQ(ListColumn(7), (V{ListColumn(7)[0], "-", "-", ListColumn(7)[3]}));
    EXPECT_NEAR(ListNumber(5, 2), UnrolledOver(kR, 0.2), kAreaTol);
    // Summary: the two areas "-", the three intervals they bound "-", totals without them.
    EXPECT_EQ(Sum(11, 2), "-");
    EXPECT_EQ(Sum(11, 3), "-");
    for (int row : {2, 3, 4}) {
        EXPECT_EQ(Sum(14, row), "-") << row;
        EXPECT_EQ(Sum(15, row), "0.00") << row;
        EXPECT_NE(Sum(8, row), "-") << row;
    }
    ASSERT_TRUE(f.GridStaA->UserSelectCell(1, 2));
    EXPECT_EQ(f.lbl_AY2->Caption(), "-");
}

TEST_F(AreaPage, UnreducedPointsStopTheComputationThere)
{
    GoToAreaPage();
    const std::string unreduced = Tmf("b.TMF", 120.0, 1, 0.2, [](auto &pnts, TSel2Meas &) { pnts[5].pie = -1; });
    List({Tmf("a.TMF", 100.0, 1, 0.1), unreduced, Tmf("c.TMF", 140.0, 1, 0.1)});
    Compute(1);
    EXPECT_EQ(Messages().back().first, "120 면적계산 실패[재계산 필요]");
    EXPECT_FALSE(CellEmpty(f.GridStaA->Cell(5, 1)));
    EXPECT_TRUE(CellEmpty(f.GridStaA->Cell(5, 2)));
    EXPECT_TRUE(CellEmpty(f.GridStaA->Cell(5, 3))); // not reached
    EXPECT_EQ(Sum(0, 3), "140.000");                 // the summary is built all the same
}

// A failure in the middle of the file pass shows its error and takes the wait panel away (it
// stayed over the page until the next computation).
TEST_F(AreaPage, FailureDuringTheFilePassHidesTheWaitPanel)
{
    GoToAreaPage();
    List({Tmf("a.TMF", 100.0, 1, 0.1)});
    f.GridStaA->SetColCount(5); // the pass cannot write the mean of column 8
    dialogs.AnswerMessage(IDOK);
    ASSERT_TRUE(f.btnArea2->UserClick());
    EXPECT_EQ(dialogs.Calls().back().text, "Error - 110");
    EXPECT_FALSE(f.Panel1->isVisible());
}

TEST_F(AreaPage, SavesTheSummaryAsCsvAndSaysSoOnlyWhenWritten)
{
    GoToAreaPage();
    List({Tmf("a.TMF", 100.0, 1, 0.1), Tmf("b.TMF", 120.0, 1, 0.2)});
    Compute();
    const std::string path = JoinPath(ProgramFolder(), "면적.csv");
    dialogs.AnswerFile(path);
    dialogs.AnswerMessage(IDOK);
    ASSERT_TRUE(f.btnAreaCSV->UserClick());
    const DialogCall &save = dialogs.Calls().at(dialogs.Calls().size() - 2);
    EXPECT_EQ(save.file.filter, "엑셀 쉼표 분리 파일(*.csv)|*.csv|모든 파일(*.*)|*.*");
    EXPECT_EQ(save.file.defaultExt, "csv");
    EXPECT_EQ(save.file.fileName, "터널");
    EXPECT_EQ(dialogs.Calls().back().text, "파일을 저장했습니다.");
    EXPECT_EQ(dialogs.Calls().back().caption, "확인");

    // Read back: every cell of every row, in CP949.
    std::string text = Cp949ToUtf8(ReadBytes(path));
    std::vector<std::vector<std::string>> rows;
    std::size_t at = 0;
    while (at < text.size()) {
        const std::size_t end = text.find("\r\n", at);
        ASSERT_NE(end, std::string::npos);
        std::vector<std::string> cells;
        std::string line = text.substr(at, end - at), cell;
        for (char ch : line) {
            if (ch == ',') {
                cells.push_back(cell);
                cell.clear();
            } else {
                cell += ch;
            }
        }
        cells.push_back(cell);
        rows.push_back(cells);
        at = end + 2;
    }
    ASSERT_EQ(static_cast<int>(rows.size()), f.GridArea->RowCount());
    for (int r = 0; r < f.GridArea->RowCount(); ++r) {
        ASSERT_EQ(static_cast<int>(rows[r].size()), SummaryColumns) << r;
        for (int c = 0; c < SummaryColumns; ++c)
            EXPECT_EQ(rows[r][c], f.GridArea->Cell(c, r)) << c << "," << r;
    }

    // A file that cannot be written is reported as such.
    const std::string blocked = JoinPath(UnwritablePath(), "x.csv");
    dialogs.AnswerFile(blocked);
    dialogs.AnswerMessage(IDOK);
    ASSERT_TRUE(f.btnAreaCSV->UserClick());
    EXPECT_NE(dialogs.Calls().back().text, "파일을 저장했습니다.");
    EXPECT_NE(dialogs.Calls().back().text.find("저장하지 못했습니다"), std::string::npos);
}

// ---- a station where a second section begins ------------------------------------------------

// A double-section measurement at 100 wrote X.TMF against the first section and X_2nd.TMF against
// the second, whose origin steps 0.5 m right there (TIN files beside them). Each is listed and
// computed against its own section with its own offsets (the second one was refused: its check
// took the offsets before the step), and whatever order they are chosen in the first section's
// file comes first at 100: the volumes of 90-100 are the first section's, those of 100-110 the
// second's (they were swapped when the second section's file was chosen first).
TEST_F(AreaPage, BothFilesOfADoubleSectionStationInEitherOrder)
{
    GoToAreaPage();
    SecondSectionAt100();
    const double d90 = 0.2, dX = 0.1, d2nd = -0.15, d110 = 0.25;
    const std::string a90 = WriteSideTmf("A90.TMF", 90, false, kFirstR, d90);
    const std::string x = WriteSideTmf("X.TMF", 100, false, kFirstR, dX);
    const std::string x2 = WriteSideTmf("X_2nd.TMF", 100, true, kSecondR, d2nd);
    const std::string b110 = WriteSideTmf("B110.TMF", 110, false, kSecondR, d110);
    const auto tin = [](const std::string &path) { return ChangeFileExt(path, ".TIN"); };
    // The same points as a TUN file naming its section and side.
    const auto tun = [](const std::string &name, bool second, double r, double d) {
        TSel2Meas t;
        std::string text = std::to_string(Angles().size()) + "\n";
        for (const TTunPnt &p : SidePoints(100, second, r, d, t))
            text += FormatC("%.9f,%.9f,%.9f,%.9f,0,%.9f,%.9f,%.9f\n", p.sect_x, p.sect_y, p.rdoff, p.z, p.elev, p.n,
                            p.e);
        text += "100\nShotcrete\n" + Utf8ToCp949("Section: " + t.SectName + "\n") + "Is2nd: " + (second ? "1" : "0") +
                "\n";
        const std::string path = JoinPath(ProgramFolder(), name);
        WriteBytes(path, text);
        return path;
    };

    // Areas of points at r + d about a circle r: unrolled |d| r 2π, drawn the chords' triangles
    // less the sector and the band round the bottom (less for points inside); over-break for
    // d > 0, under-break for d < 0.
    struct Areas {
        double under, over, cadUnder, cadOver;
    };
    const auto areas = [](double r, double d) {
        return d > 0 ? Areas{0, UnrolledOver(r, d), 0, DrawnOver(r, d)}
                     : Areas{UnrolledOver(r, -d), 0, -DrawnOver(r, d), 0};
    };
    const Areas at[] = {areas(kFirstR, d90), areas(kFirstR, dX), areas(kSecondR, d2nd), areas(kSecondR, d110)};
    // Average end areas over 90-100, 100-100 and 100-110.
    const auto volume = [&](double Areas::*a, int to) {
        const double length[] = {0, 10, 0, 10};
        return (at[to - 1].*a + at[to].*a) / 2 * length[to];
    };

    const struct {
        const char *what;
        std::vector<std::string> chosen;
    } orders[] = {
        {"second section's file chosen first", {x2, x, b110, a90}},
        {"first section's file chosen first", {a90, x, x2, b110}},
        {"the TIN files, second first", {tin(x2), b110, tin(x), a90}},
        {"TUN files, second first", {tun("X_2nd.TUN", true, kSecondR, d2nd), tun("X.TUN", false, kFirstR, dX), a90, b110}},
    };
    for (const auto &o : orders) {
        SCOPED_TRACE(o.what);
        ASSERT_TRUE(f.btnClearA->UserClick());
        const std::size_t before = Messages().size();
        List(o.chosen);
        EXPECT_EQ(Messages().size(), before) << Messages().back().first;
        EXPECT_EQ(ListColumn(0), (V{"90.000", "100.000", "100.000", "110.000"}));
        EXPECT_EQ(ListColumn(2), (V{"첫단면", "첫단면", "둘째단면", "둘째단면"}));
        Compute();
        for (int row = 1; row <= 4; ++row) {
            SCOPED_TRACE(row);
            EXPECT_NEAR(ListNumber(4, row), at[row - 1].under, kAreaTol);
            EXPECT_NEAR(ListNumber(5, row), at[row - 1].over, kAreaTol);
            EXPECT_NEAR(ListNumber(6, row), at[row - 1].cadUnder, kAreaTol);
            EXPECT_NEAR(ListNumber(7, row), at[row - 1].cadOver, kAreaTol);
        }
        // The summary: two rows at 100 with nothing between them.
        EXPECT_EQ((V{Sum(sumDiff, 2), Sum(sumDiff, 3), Sum(sumDiff, 4)}), (V{"10.000", "0.000", "10.000"}));
        for (int row = 2; row <= 4; ++row) {
            SCOPED_TRACE(row);
            const int j = row - 1;
            EXPECT_EQ(Sum(sumUnderVol, row), FormatFloat("0.00", volume(&Areas::under, j)));
            EXPECT_EQ(Sum(sumOverVol, row), FormatFloat("0.00", volume(&Areas::over, j)));
            EXPECT_EQ(Sum(sumCadUnderVol, row), FormatFloat("0.00", volume(&Areas::cadUnder, j)));
            EXPECT_EQ(Sum(sumCadOverVol, row), FormatFloat("0.00", volume(&Areas::cadOver, j)));
        }
        EXPECT_EQ(Sum(sumUnderVol, 2), "0.00") << "no under-break before the second section begins";
    }
}

// A bay typed as its own rows of the offset table, 100 and 140 (0.8 right, 0.1 up), nothing
// before or after them: its file at 140 whose points were measured 3 to 22 cm past its end breaks
// against the bay on its own axis (the offsets are 0 only past the table's end, on the side of the
// section after it), and so do its areas and the volume over 139-140; the file of the section after
// the bay at 140 takes no offsets, its points inside the bay included.
TEST_F(AreaPage, ABaysFileAtTheEndOfItsOwnRowsBreaksAgainstTheBay)
{
    GoToAreaPage();
    AddCircleSection("BAY", 1, kR);
    SelTable.Clear();
    SelTable.Add(0, 100, "본선A", "");
    SelTable.Add(100, 140, "BAY", "");
    SelTable.Add(140, 150, "본선A", "");
    OffTable.Clear();
    OffTable.Add(100, 0.8, 0.1, 0);
    OffTable.Add(140, 0.8, 0.1, 0);
    // Points at r + d about the axis (h, v) of the target's side, at stations from `from` on by
    // `by` per direction, reduced as measuring reduces them.
    const auto file = [](const std::string &name, double sta, bool second, double h, double v, double d,
                         double from, double by) {
        TSel2Meas t;
        EXPECT_EQ(MakeSel2Meas(1, &t, sta, second, false, ""), 1);
        EXPECT_NEAR(t.HOff, h, 1e-12) << name;
        EXPECT_NEAR(t.VOff, v, 1e-12) << name;
        TDesignLists lists;
        EXPECT_TRUE(TargetDesignLists(t, "", lists));
        std::vector<TTunPnt> pnts;
        double at = from;
        for (double a : Angles()) {
            TTunPnt p;
            p.TargetSta = sta;
            p.Which = 1;
            p.SetMeasured(12.5, 45.0, 90.0, h + (kR + d) * std::sin(a), at, 50 + v + (kR + d) * std::cos(a), 0, 0);
            EXPECT_EQ(ReducePointAgainst(&p, false, second, lists.Ref(), ProgramReduceMode()), 1);
            EXPECT_NEAR(p.rdoff, d, 1e-6) << name << " at " << at;
            pnts.push_back(p);
            at += by;
        }
        const std::string path = JoinPath(ProgramFolder(), name);
        EXPECT_EQ(WriteTMF(path, pnts, t, false, wmTunnel), 1);
        return path;
    };
    const double dBay = 0.2, dMain = 0.1;
    List({file("B139.TMF", 139, false, 0.8, 0.1, dBay, 138.95, 0.01),
          file("B140.TMF", 140, false, 0.8, 0.1, dBay, 140.03, 0.19 / 12),
          file("A140.TMF", 140, true, 0, 0, dMain, 139.94, 0.01)});
    EXPECT_EQ(ListColumn(0), (V{"139.000", "140.000", "140.000"}));
    EXPECT_EQ(ListColumn(2), (V{"BAY", "BAY", "본선A"}));
    Compute();
    const double over[] = {UnrolledOver(kR, dBay), UnrolledOver(kR, dBay), UnrolledOver(kR, dMain)};
    for (int row = 1; row <= 3; ++row) {
        SCOPED_TRACE(row);
        EXPECT_NEAR(ListNumber(4, row), 0.0, kAreaTol);
        EXPECT_NEAR(ListNumber(5, row), over[row - 1], kAreaTol);
        EXPECT_NEAR(ListNumber(8, row), row == 3 ? dMain : dBay, 1e-6);
    }
    EXPECT_EQ(Sum(sumDiff, 2), "1.000");
    EXPECT_EQ(Sum(sumUnderVol, 2), "0.00");
    EXPECT_EQ(Sum(sumOverVol, 2), FormatFloat("0.00", (over[0] + over[1]) / 2 * 1.0));
}

// Fault: names typed into the open dialog that it could not take were dropped without a word (13
// typed, 7 listed), and the volumes then paired the sections on either side of the gap: the file
// of the first section at a double-section station missing, 90 (첫단면) was paired with 100's
// second section. Every file chosen is now listed or named, with its reason, in one message after
// all are read, and the sound ones are all listed whatever is refused among them.
TEST_F(AreaPage, EveryChosenFileIsListedOrNamedWithItsReasonInOneMessage)
{
    GoToAreaPage();
    SecondSectionAt100();
    const std::string a90 = WriteSideTmf("A90.TMF", 90, false, kFirstR, 0.2);
    const std::string x = WriteSideTmf("X.TMF", 100, false, kFirstR, 0.1);
    const std::string x2 = WriteSideTmf("X_2nd.TMF", 100, true, kSecondR, 0.3);
    const std::string b110 = WriteSideTmf("B110.TMF", 110, false, kSecondR, 0.25);
    const std::string missing = JoinPath(ProgramFolder(), "없는파일.TMF");
    const std::string notes = JoinPath(ProgramFolder(), "notes.txt");
    WriteBytes(notes, "1 2 3\n");
    const std::string folder = JoinPath(ProgramFolder(), "site.tmf");
    std::filesystem::create_directory(folder);
    // A TUN file naming a section the design does not hold at its station (it was skipped without a word).
    const std::string tunOther = TunOfSection("h.TUN", 90.0, kFirstR, "본선B");
    const std::string otherMode = Tmf("f.TMF", 80.0, 1, 0.1, {}, wmShaft);

    List({a90, missing, notes, x2, folder, tunOther, b110, otherMode, x}, 1);
    ASSERT_EQ(Messages().size(), 1u);
    EXPECT_EQ(Messages()[0].second, "절대 주의");
    EXPECT_EQ(Messages()[0].first, "선택한 파일 9개 중 5개는 목록에 넣지 않았습니다.\n\n" + missing +
                                       "\n파일이 없습니다.\n\n" + notes +
                                       "\n열 수 있는 파일이 아닙니다 (*.tmf, *.tun, *.tin).\n\n" + folder +
                                       "\n파일이 아니라 폴더입니다.\n\n" + tunOther + " 단면 선택 오류\n\n" + otherMode +
                                       "\n[일반 터널] 입니다. [수직구] 데이터를 열 수 없습니다.\n\n데이터를 필히 확인하세요!!");
    EXPECT_EQ(ListColumn(3), (V{a90, x, x2, b110}));
    EXPECT_EQ(ListColumn(2), (V{"첫단면", "첫단면", "둘째단면", "둘째단면"}));
    // The volumes pair each section with its own: 90-100 the first section's (over-break 0.2 and
    // 0.1 on kFirstR), nothing at 100, 100-110 the second's.
    Compute();
    EXPECT_EQ((V{Sum(sumDiff, 2), Sum(sumDiff, 3), Sum(sumDiff, 4)}), (V{"10.000", "0.000", "10.000"}));
    EXPECT_EQ(Sum(sumOverVol, 2), FormatFloat("0.00", (UnrolledOver(kFirstR, 0.2) + UnrolledOver(kFirstR, 0.1)) / 2 * 10));
    EXPECT_EQ(Sum(sumOverVol, 3), "0.00");
    EXPECT_EQ(Sum(sumOverVol, 4),
              FormatFloat("0.00", (UnrolledOver(kSecondR, 0.3) + UnrolledOver(kSecondR, 0.25)) / 2 * 10));

    // Nothing refused: no message.
    ASSERT_TRUE(f.btnClearA->UserClick());
    List({b110, a90});
    EXPECT_EQ(Messages().size(), 1u);
    EXPECT_EQ(ListColumn(3), (V{a90, b110}));
}

// ---- a stretch with no point, and a slope tunnel's volumes --------------------------------

// Files whose points leave the crown unmeasured (the sides only, -2.0 .. -1.0 and 1.0 .. 2.0 rad
// from straight up, 0.1 apart): the drawing-based over-break is the sides' chords and, over the
// crown (20 spacings) and round the bottom (23), the ends' breaks carried across, not the design's
// inside behind the chord between them; the CAD volumes follow.
TEST_F(AreaPage, ACrownLeftUnmeasuredCountsItsEndsBreaksCarriedAcrossIt)
{
    GoToAreaPage();
    std::vector<double> sides;
    for (int i = 0; i <= 10; ++i) {
        sides.push_back(-2.0 + 0.1 * i);
        sides.push_back(1.0 + 0.1 * i);
    }
    std::sort(sides.begin(), sides.end());
    const auto tmf = [&](const std::string &name, double sta, double d) {
        return WriteCircleTmf(name, sta, 1, d, {}, wmTunnel, sides);
    };
    List({tmf("a.TMF", 100.0, 0.2), tmf("b.TMF", 120.0, 0.1)});
    Compute();
    const auto drawn = [](double d) {
        const double chords = 2 * 10 * (0.5 * (kR + d) * (kR + d) * std::sin(0.1) - 0.5 * kR * kR * 0.1);
        // ½∫((R + d)² − R²) dθ over the 2 rad of the crown and the 2π − 4 of the bottom.
        const double crown = (2.0 + 2 * M_PI - 4.0) * (kR * d + d * d / 2.0);
        return chords + crown;
    };
    for (auto [row, d] : {std::pair{1, 0.2}, std::pair{2, 0.1}}) {
        SCOPED_TRACE(row);
        // The unrolled area carries the breaks across the crown and the bottom too: d all round.
        EXPECT_NEAR(ListNumber(5, row), d * kR * 2 * M_PI, kAreaTol);
        EXPECT_NEAR(ListNumber(6, row), 0.0, 1e-3);
        EXPECT_NEAR(ListNumber(7, row), drawn(d), 1e-3);
    }
    EXPECT_EQ(Sum(sumCadOverVol, 2), FormatFloat("0.00", (ListNumber(7, 1) + ListNumber(7, 2)) / 2 * 20));
    EXPECT_NEAR(CellNumber(Sum(sumCadOverVol, 2)), (drawn(0.2) + drawn(0.1)) / 2 * 20, 0.03);
    EXPECT_EQ(Sum(sumCadUnderVol, 2), "0.00");
}

// A run all round the excavation circle (R 5.5) every 2.03 m, 17 of 17 points, at 100, 110 and
// 120, 0.15, 0.20 and 0.25 outside: each file's drawing-based area is its polygon (the triangles
// from the centre less the circle), not more for measuring at 2 m, and the volumes are the
// average end areas of those polygons over 10 m; unrolled 2πR d.
TEST_F(AreaPage, ARunAtTwoMetresReadsAsItsPolygonAndSoDoItsVolumes)
{
    GoToAreaPage();
    ASSERT_TRUE(f.cbEA->UserClick());
    const double R = kR + 0.5;
    const int n = 17;
    std::vector<double> angles;
    for (int i = 0; i < n; ++i)
        angles.push_back(-M_PI + M_PI / n + 2 * M_PI * i / n);
    const double stations[] = {100.0, 110.0, 120.0}, breaks[] = {0.15, 0.20, 0.25};
    std::vector<std::string> files;
    for (int i = 0; i < 3; ++i)
        files.push_back(
            WriteCircleTmf("R" + std::to_string(i) + ".TMF", stations[i], 0, breaks[i], {}, wmTunnel, angles));
    List(files);
    Compute();
    const auto polygon = [&](double d) { return 0.5 * n * (R + d) * (R + d) * std::sin(2 * M_PI / n) - M_PI * R * R; };
    double total = 0.0;
    for (int row = 1; row <= 3; ++row) {
        SCOPED_TRACE(row);
        const double d = breaks[row - 1];
        EXPECT_NEAR(ListNumber(5, row), 2 * M_PI * R * d, kAreaTol);
        EXPECT_NEAR(ListNumber(6, row), 0.0, kAreaTol);
        EXPECT_NEAR(ListNumber(7, row), polygon(d), kAreaTol);
        if (row > 1) {
            const double volume = (polygon(breaks[row - 2]) + polygon(d)) / 2 * 10;
            total += volume;
            EXPECT_NEAR(CellNumber(Sum(sumCadOverVol, row)), volume, 0.006);
            EXPECT_NEAR(CellNumber(Sum(sumCadOverTotal, row)), total, 0.006);
        }
    }
    RecordProperty("drawn areas", Sum(sumCadOver, 1) + " " + Sum(sumCadOver, 2) + " " + Sum(sumCadOver, 3));
    RecordProperty("drawn volumes", Sum(sumCadOverVol, 2) + " " + Sum(sumCadOverVol, 3));
}

namespace {

// A slope tunnel on the circle design's plan: the profile falls at 12 % to 90, then a vertical
// curve to -6 % at 130, then -6 % on. The sections stand square to the grade.
void SlopeDesign()
{
    Road = CreateTRoad();
    ASSERT_TRUE(Road->AddLine(0, 0, 0, 300, 0, 300, -1));
    AddSlopeProfile(*Road);
    Road->CalcLength();
    AddCircleSection("본선A", 1, kR);
    SelTable.Add(0, 300, "본선A", "");
}

// A TMF file of points 0.2 outside the shotcrete circle, in the section plane square to the grade
// at the station, as measuring reduces them in a slope tunnel.
std::string SlopeTmf(const std::string &name, double sta, double d)
{
    TSel2Meas t;
    EXPECT_EQ(MakeSel2Meas(1, &t, sta, false, false, ""), 1);
    TDesignLists lists;
    EXPECT_TRUE(TargetDesignLists(t, "", lists));
    const TReduceMode mode = ProgramReduceMode();
    EXPECT_TRUE(mode.Slope);
    std::vector<TTunPnt> pnts;
    for (double a : Angles()) {
        double E = 0, N = 0, Z = 0;
        EXPECT_TRUE(CalcSectNEZ(E, N, sta, (kR + d) * std::sin(a), (kR + d) * std::cos(a), Z, mode));
        TTunPnt p;
        p.TargetSta = sta;
        p.Which = 1;
        p.SetMeasured(12.5, 45.0, 90.0, E, N, Z, 0.0, 0.0);
        EXPECT_EQ(ReducePointAgainst(&p, false, false, lists.Ref(), mode), 1);
        pnts.push_back(p);
    }
    const std::string path = JoinPath(ProgramFolder(), name);
    EXPECT_EQ(WriteTMF(path, pnts, t, false, wmSlope), 1);
    return path;
}

class SlopeAreaPage : public AreaPage {
protected:
    void SetUp() override
    {
        ShowWithProject(f, dialogs, wmSlope, JoinPath(ProgramFolder(), "슬로프.tpf"), ProgramFolder(), "슬로프.tpf");
        SlopeDesign();
    }
};

} // namespace

// 슬로프: the areas are taken square to the grade, so a volume is the mean area times the
// distance between the sections along the inclined axis (2.5105..2.5153 m for stations 2.5 m apart
// on the curve from -12 % to -6 %), not the plan distance; 누가거리 is the distance along the axis
// from the first listed section (0.000 there), checked against the closed form of the whole
// stretch, not the sum of the rows (it began at the plan station 97.500 and added inclined
// distances: 30.002 beside station 30.000 in the field).
TEST_F(SlopeAreaPage, VolumesTakeTheDistanceAlongTheInclinedAxis)
{
    ASSERT_EQ(IsSlope, 1);
    GoToAreaPage();
    const double stations[] = {97.5, 100.0, 102.5, 105.0, 107.5, 120.0, 140.0};
    std::vector<std::string> files;
    for (double s : stations)
        files.push_back(SlopeTmf("S" + FormatFloat("0.0", s) + ".TMF", s, 0.2));
    List(files);
    Compute();
    ASSERT_EQ(ListColumn(0), (V{"97.500", "100.000", "102.500", "105.000", "107.500", "120.000", "140.000"}));
    double total = 0.0, cadTotal = 0.0;
    for (int row = 2; row <= 7; ++row) {
        SCOPED_TRACE(row);
        const double s1 = stations[row - 2], s2 = stations[row - 1];
        const double along = SlopeAxisLength(s1, s2);
        EXPECT_GT(along, (s2 - s1) * 1.0017);
        EXPECT_EQ(Sum(sumDiff, row), FormatFloat("0.000", along));
        EXPECT_NEAR(CellNumber(Sum(sumRunning, row)), SlopeAxisLength(stations[0], s2), 0.0005);  // m, the text's
        const double over = (ListNumber(5, row - 1) + ListNumber(5, row)) / 2 * along;
        const double cadOver = (ListNumber(7, row - 1) + ListNumber(7, row)) / 2 * along;
        total += over;
        cadTotal += cadOver;
        EXPECT_EQ(Sum(sumOverVol, row), FormatFloat("0.00", over));
        EXPECT_EQ(Sum(sumOverTotal, row), FormatFloat("0.00", total));
        EXPECT_EQ(Sum(sumCadOverVol, row), FormatFloat("0.00", cadOver));
        EXPECT_EQ(Sum(sumCadOverTotal, row), FormatFloat("0.00", cadTotal));
        // 2.5 m of plan here on the curve is 2.5105..2.5153 m along the axis.
        if (row <= 5) {
            EXPECT_GE(CellNumber(Sum(sumDiff, row)), 2.5105);
            EXPECT_LE(CellNumber(Sum(sumDiff, row)), 2.5153);
        }
    }
    EXPECT_EQ(Sum(sumRunning, 1), "0.000");
    // The areas themselves are those of any section: d r 2π unrolled.
    for (int row = 1; row <= 7; ++row)
        EXPECT_NEAR(ListNumber(5, row), UnrolledOver(kR, 0.2), 1e-3) << row;
}

// 슬로프 over the crest +12 % to -12 % over 100-160 (VIP 130, curve 60) and over the same sag: the
// program's files of a 2.5 m run from 95 to 165, two of them at the joints of the profile, are all
// listed without a finding and areaed, each volume over the distance along the inclined axis; 인쇄
// lists them and draws the sheets at the joints.
TEST_F(SlopeAreaPage, FilesAtTheJointsOfACrestAndASagAreAreaedAndPrinted)
{
    GoToAreaPage();
    for (const double sign : {1.0, -1.0}) {
        SCOPED_TRACE(sign > 0 ? "crest" : "sag");
        const CrestProfile p = CrestOverHundred(sign);
        Road->ClearVN();
        ASSERT_NO_FATAL_FAILURE(p.AddTo(*Road, 300));
        Road->CalcLength();
        // ∫√(1 + g²) ds, the same over the sag: the grade 0.12 to 100, falling linearly to -0.12 at
        // 160, then -0.12.
        const auto grade = [&](double s) { return sign * p.G(s); };
        const auto primitive = [](double g) { return 0.5 * (g * std::sqrt(1 + g * g) + std::asinh(g)); };
        const auto along = [&](double s1, double s2) {
            const double a = std::clamp(s1, 100.0, 160.0), b = std::clamp(s2, 100.0, 160.0);
            return (s2 - s1 - (b - a)) * std::sqrt(1 + 0.0144) + (primitive(grade(a)) - primitive(grade(b))) / 0.004;
        };
        std::vector<std::string> files;
        V listed;
        for (int k = 0; k <= 28; ++k) {
            const double s = 95 + 2.5 * k;
            files.push_back(SlopeTmf("J" + std::to_string(k) + ".TMF", s, 0.2));
            listed.push_back(FormatFloat("0.000", s));
        }
        const std::size_t before = dialogs.Calls().size();
        List(files);
        Compute();
        EXPECT_EQ(dialogs.Calls().size(), before + 1) << dialogs.Calls().back().text; // the file dialog alone
        EXPECT_EQ(ListColumn(0), listed);
        // 누가거리 runs along the inclined axis from the first listed section.
        double running = 0.0;
        for (int row = 1; row <= 29; ++row) {
            SCOPED_TRACE(row);
            EXPECT_NEAR(ListNumber(5, row), UnrolledOver(kR, 0.2), 1e-3);
            if (row == 1) {
                EXPECT_EQ(Sum(sumRunning, row), "0.000");
                continue;
            }
            const double s2 = 95 + 2.5 * (row - 1);
            running += along(s2 - 2.5, s2);
            EXPECT_EQ(Sum(sumDiff, row), FormatFloat("0.000", along(s2 - 2.5, s2)));
            EXPECT_EQ(Sum(sumRunning, row), FormatFloat("0.000", running));
        }
        ASSERT_TRUE(f.btnClearA->UserClick());
        // 인쇄 lists them all the same, and draws the sheets of the joints.
        ASSERT_TRUE(f.pReport->UserSelectPage(f.pPrt->PageIndex()));
        dialogs.AnswerFiles(files);
        ASSERT_TRUE(f.btnTMFOpenP->UserClick());
        EXPECT_EQ(dialogs.Calls().size(), before + 2) << dialogs.Calls().back().text;
        for (int row : {3, 27}) {
            SCOPED_TRACE(row);
            EXPECT_EQ(f.GridStaP->Cell(0, row), listed[static_cast<std::size_t>(row - 1)]);
            ASSERT_TRUE(f.GridStaP->UserSelectCell(0, row));
            ASSERT_TRUE(f.btnPrtM->UserClick());
            EXPECT_EQ(dialogs.Calls().size(), before + 2) << dialogs.Calls().back().text;
        }
        EXPECT_EQ(f.GridStaP->Cell(0, 29), "165.000");
        ASSERT_TRUE(f.btnClearP->UserClick());
        ASSERT_TRUE(f.pReport->UserSelectPage(f.pArea->PageIndex()));
    }
}

// A general tunnel keeps the plan distance between its stations, whatever the grade.
TEST_F(AreaPage, AGeneralTunnelKeepsThePlanDistanceOnAGrade)
{
    Road->ClearVN();
    ASSERT_TRUE(Road->AddLineV(0, 62, 300, 26, -12)); // 50 at 100, as the files' points
    Road->CalcLength();
    GoToAreaPage();
    List({Tmf("a.TMF", 100.0, 1, 0.1), Tmf("b.TMF", 102.5, 1, 0.2)});
    Compute();
    EXPECT_EQ(Sum(sumDiff, 2), "2.500");
    // 누가거리 is the station, as ever.
    EXPECT_EQ(Sum(sumRunning, 1), "100.000");
    EXPECT_EQ(Sum(sumRunning, 2), "102.500");
}
