// The print page through its controls and the scripted dialogs: measured-section files listed
// (and refused), the sheet of a station with its placeholders, table, drawings and placement
// checked against values worked out apart from the program, paged and one-page tables, the
// shield fit, printing to PDF read back with pdfinfo and pdftoppm, the page as DXF read back with
// ezdxf, the date and instrument station applied to the list, the DXF panel and the swatches.
#include "AreaTable.h"
#include "CadFile.h"
#include "Fm1.h"
#include "FmImp.h"
#include "FmPrjList.h"
#include "FmPrtData.h"
#include "Format.h"
#include "IniProfile.h"
#include "PrintCommands.h"
#include "SheetLayout.h"
#include "SheetTemplates.h"
#include "TextCodec.h"
#include "ShellTestSupport.h"
#include "fmFrameBox.h"
#include "meas_fixture.h"
#include "report_fixture.h"

#include <QApplication>
#include <QDateTimeEdit>
#include <QImage>
#include <QPrinter>

#include <cmath>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <sstream>

namespace fs = std::filesystem;

namespace {

using V = std::vector<std::string>;

std::string F3(double v) { return FormatFloat("0.000", v); }

// Rows a grid shows in its viewport, at the height of its first body row.
int RowsShown(const TStringGrid *g) { return g->viewport()->height() / std::max(1, g->rowHeight(1)); }

// The output of a command line.
std::string Shell(const std::string &command)
{
    std::string out;
    if (FILE *p = popen(command.c_str(), "r")) {
        char buf[512];
        while (fgets(buf, sizeof buf, p))
            out += buf;
        pclose(p);
    }
    return out;
}

class PrintPage : public ::testing::Test {
protected:
    void SetUp() override
    {
        ShowWithProject(f, dialogs, wmTunnel, JoinPath(ProgramFolder(), "터널.tpf"), ProgramFolder(), "터널");
        CircleDesign();
        ASSERT_TRUE(f.Pager1->UserSelectPage(f.pPrint->PageIndex()));
        ASSERT_TRUE(f.pReport->UserSelectPage(f.pPrt->PageIndex()));
    }
    void TearDown() override
    {
        EXPECT_EQ(dialogs.Pending(), 0u) << "scripted answers left";
        ResetProgramState();
        ResetMeasuredState();
        RestoreSheetTemplates();
    }

    // A TMF file at 100 dated 2005-3-5 9:7:30, points 0.2 outside the shotcrete circle.
    static std::string Station(const std::string &name, double sta = 100.0, const std::vector<double> &angles = Angles())
    {
        return WriteCircleTmf(
            name, sta, 1, 0.2,
            [](std::vector<TTunPnt> &, TSel2Meas &t) {
                const std::int32_t date[6] = {5, 3, 5, 9, 7, 30};
                std::copy(std::begin(date), std::end(date), t.Date);
            },
            wmTunnel, angles);
    }
    void List(const V &paths, int messages = 0)
    {
        dialogs.AnswerFiles(paths);
        for (int i = 0; i < messages; ++i)
            dialogs.AnswerMessage(IDOK);
        ASSERT_TRUE(f.btnTMFOpenP->UserClick());
    }
    void Show(int row)
    {
        ASSERT_TRUE(f.GridStaP->UserSelectCell(0, row));
        ASSERT_TRUE(f.btnPrtM->UserClick());
        EXPECT_FALSE(f.Panel1->isVisible()) << "the wait panel stays over the page";
    }

    const CadDocument &Doc() const { return *PrintFrame->GetCADImage(); }
    std::vector<const CadEntity *> On(const std::string &layer) const
    {
        std::vector<const CadEntity *> out;
        for (const CadEntity &e : Doc().Entities)
            if (e.layer == layer)
                out.push_back(&e);
        return out;
    }
    V Texts(const std::string &layer) const
    {
        V out;
        for (const CadEntity *e : On(layer))
            if (const auto *t = e->As<CadText>())
                out.push_back(t->text);
        return out;
    }
    std::string Text(const std::string &layer) const
    {
        const V t = Texts(layer);
        return t.empty() ? "<none>" : t.front();
    }
    bool Visible(const std::string &layer) const
    {
        const CadLayer *l = Doc().FindLayer(layer);
        return l && l->visible;
    }
    V Messages() const
    {
        V out;
        for (const DialogCall &c : dialogs.Calls())
            if (c.kind == DialogKind::Message)
                out.push_back(c.caption + ": " + c.text);
        return out;
    }

    TF1 f;
    ScriptedDialogs dialogs;
};

// The template's section area: the box of its FRAME1 lines.
TBox TemplateFrame(TSheetKind kind, const std::string &layer)
{
    const CadDocument doc = MakeSheetTemplate(kind);
    TBox b{1e9, 1e9, -1e9, -1e9};
    for (const CadEntity &e : doc.Entities)
        if (const auto *l = e.As<CadLine>(); l && e.layer == layer)
            for (const CadVec3 &p : {l->a, l->b}) {
                b.Left = std::min(b.Left, p.x), b.Right = std::max(b.Right, p.x);
                b.Bottom = std::min(b.Bottom, p.y), b.Top = std::max(b.Top, p.y);
            }
    return b;
}

} // namespace

TEST_F(PrintPage, ListsCheckedFilesWithDateAndInstrumentAndRefusesOthers)
{
    const std::string good = Station("STA100.TMF");
    const std::string other = WriteCircleTmf("OTHER.TMF", 120, 1, 0.2,
                                             [](std::vector<TTunPnt> &, TSel2Meas &t) { t.SectName = "본선B"; });
    List({good, other}, 1);
    EXPECT_EQ(Messages(), V{"절대 주의: 선택한 파일 2개 중 1개는 목록에 넣지 않았습니다.\n\n" + other +
                            " 단면 선택 오류\n\n데이터를 필히 확인하세요!!"});
    const TStringGrid *g = f.GridStaP;
    EXPECT_EQ((V{g->Cell(0, 1), g->Cell(1, 1), g->Cell(2, 1), g->Cell(3, 1), g->Cell(4, 1)}),
              (V{"100.000", "쇼크리트", "본선A", good, "2005-3-5 9:7:30"}));
    for (int c = 5; c <= 8; ++c)
        EXPECT_EQ(g->Cell(c, 1), FormatFloat("0.0000", CellNumber(g->Cell(c, 1)))) << c;
    EXPECT_EQ(g->Cell(3, 2), "") << "the refused file is not listed";
    EXPECT_EQ(g->RowCount(), 3);
    EXPECT_TRUE(f.PrintPoints.empty());
    // Hints: the path on the station, the date elsewhere; a date before 2000 is no date.
    EXPECT_EQ(f.GridStaP->UserHintAt(0, 1), good);
    EXPECT_EQ(f.GridStaP->UserHintAt(2, 1), "2005-3-5 9:7:30");
    f.GridStaP->SetCell(4, 1, "1999-12-31 10:00:00");
    EXPECT_EQ(f.GridStaP->UserHintAt(2, 1), "");
    const QDateTime before = f.pDT1->dateTime();
    ASSERT_TRUE(f.GridStaP->UserClickCell(2, 1));
    EXPECT_EQ(f.pDT1->dateTime(), before);
    f.GridStaP->SetCell(4, 1, "2005-3-5 9:7:30");
    ASSERT_TRUE(f.GridStaP->UserClickCell(2, 1));
    EXPECT_EQ(f.pDT1->dateTime().toString("yyyy-MM-dd HH:mm:ss").toStdString(), "2005-03-05 09:07:30");

    // "리스트 초기화" empties the list and the page count.
    ASSERT_TRUE(f.btnClearP->UserClick());
    EXPECT_EQ(f.GridStaP->RowCount(), 2);
    EXPECT_EQ(f.GridStaP->Cell(0, 1), "");
    EXPECT_EQ(f.gbPage->Tag(), 0);
}

TEST_F(PrintPage, StationSheetPlaceholdersTableAndPlacement)
{
    List({Station("STA100.TMF")});
    Show(1);
    EXPECT_EQ(f.PrintPoints.size(), 13u);
    EXPECT_EQ(Text("TSTA"), "100.000");
    EXPECT_EQ(Text("TSNAME"), "쇼크리트");
    EXPECT_EQ(Text("T2"), "터널");  // the project name stands in for the unset title
    EXPECT_EQ(Text("AZ"), "50.0000");
    EXPECT_EQ(Text("TZ"), "50.0000");
    // Areas: over-break only, round the closed circle (the bottom carried).
    EXPECT_EQ(Text("RD_Y"), F3(CircleUnrolledOver(kR, 0.2)));
    EXPECT_EQ(Text("RD_M"), "0.000");
    EXPECT_EQ(Text("RD_CADY"), F3(CircleDrawnOver(kR, 0.2)));
    EXPECT_EQ(Text("RD_CADM"), "0.000");
    EXPECT_EQ(Text("DRD"), "0.2000");
    EXPECT_EQ(Text("DDT"), f.pDT1->date().toString("yyyy-MM-dd").toStdString());
    // Table: rows 1..13 numbered, break distance and section x, rows 14..28 blank.
    const std::vector<double> a = Angles();
    const V d1 = Texts("D1"), d2 = Texts("D2"), d3 = Texts("D3");
    ASSERT_EQ(d1.size(), 28u);
    for (int i = 0; i < 28; ++i) {
        EXPECT_EQ(d1[i], i < 13 ? std::to_string(i + 1) : " ") << i;
        EXPECT_EQ(d2[i], i < 13 ? "0.200" : " ") << i;
        if (i < 13) {
            EXPECT_EQ(d3[i], F3((kR + 0.2) * std::sin(a[i]))) << i;
        }
    }
    EXPECT_EQ(f.lbPageList->Count(), 1);
    EXPECT_EQ(f.gbPage->Tag(), 1);
    EXPECT_FALSE(Visible("FRAME1"));
    EXPECT_TRUE(Visible("DT_1"));
    EXPECT_FALSE(Visible("DT_2"));

    // Automatic scale: the data box (the design circle widened to the points, 10 wide and 10.2
    // high) fills 65 % of the section area's width, times 0.8 as it is taller than wide, centred.
    const TBox area = TemplateFrame(TSheetKind::Tunnel, "FRAME1");
    const double scale = area.Width() / 10.2 * 0.65 * 0.8;
    const double dataY = 0.1;
    EXPECT_EQ(f.lblScl->Caption(), "단면 스케일 1 : [ " + FormatFloat("0.0000", 1000 / scale) + " ]");
    const TTunPnt &p = f.PrintPoints[0];
    bool found = false;
    for (const CadEntity *e : On("DGPTLISTY"))
        if (const auto *l = e->As<CadLine>())
            if (std::fabs(l->a.x - (p.sect_x * scale + area.CentreX())) < 1e-6 &&
                std::fabs(l->a.y - ((p.sect_y - dataY) * scale + area.CentreY())) < 1e-6 &&
                std::fabs(l->b.x - (p.onx * scale + area.CentreX())) < 1e-6)
                found = true;
    EXPECT_TRUE(found) << "the first point's break line at its place on the sheet";
    // The outline on T-S: its arcs at the sheet's radius about the placed centre.
    int arcs = 0;
    for (const CadEntity *e : On("T-S"))
        if (const auto *arc = e->As<CadArc>()) {
            ++arcs;
            EXPECT_NEAR(arc->radius, kR * scale, 1e-6);
            EXPECT_NEAR(arc->centre.x, area.CentreX(), 1e-6);
            EXPECT_NEAR(arc->centre.y, (0 - dataY) * scale + area.CentreY(), 1e-6);
        }
    EXPECT_GT(arcs, 0);
    EXPECT_FALSE(On("_CL").empty()) << "centre cross";

    // A fixed scale of 1 : 200 puts the data centre at the typed centre, 5 mm a metre.
    f.edScale->SetText("-200");
    f.edCX->SetText("150");
    f.edCY->SetText("140");
    ASSERT_TRUE(f.btnPrtM->UserClick());
    EXPECT_EQ(f.lblScl->Caption(), "단면 스케일 1 : [ 200.0000 ]");
    EXPECT_EQ(f.edCX->Text(), "150.0000");
    for (const CadEntity *e : On("T-S"))
        if (const auto *arc = e->As<CadArc>()) {
            EXPECT_NEAR(arc->radius, kR * 5, 1e-9);
            EXPECT_NEAR(arc->centre.y, (0 - dataY) * 5 + 140, 1e-9);
        }

    // The station-difference chart in the box from the section area's top down to the chart
    // frame's bottom: its axis across the middle, over the outline's length.
    f.cbStaDiff->SetChecked(true);
    ASSERT_TRUE(f.btnPrtM->UserClick());
    const TBox chart = TemplateFrame(TSheetKind::Tunnel, "FRAME2");
    const auto lines = On("STADIFF");
    ASSERT_FALSE(lines.empty());
    const CadLine *axis = lines[0]->As<CadLine>();
    ASSERT_NE(axis, nullptr);
    EXPECT_NEAR(axis->a.y, (area.Top + chart.Bottom) / 2, 1e-9);
    EXPECT_NEAR(axis->a.x, area.Left, 1e-9);
    EXPECT_NEAR(axis->b.x, chart.Right, 1e-9);
    EXPECT_EQ(On("STADIFFDATA").size(), 13u + 12u) << "13 discs and 12 lines between them";
}

TEST_F(PrintPage, ThirtyPointsMakeTwoPagesAndOnePageModePutsAllOnOne)
{
    std::vector<double> angles;
    for (int i = 0; i < 30; ++i)
        angles.push_back(-1.45 + 0.1 * i);
    List({Station("STA100.TMF", 100, angles)});
    Show(1);
    ASSERT_EQ(f.lbPageList->Count(), 2);
    EXPECT_EQ(f.lbPageList->Items(1), "2");
    ASSERT_TRUE(f.lbPageList->UserChoose(1));
    V d1 = Texts("D1");
    ASSERT_EQ(d1.size(), 28u);
    EXPECT_EQ(d1[0], "29");
    EXPECT_EQ(d1[1], "30");
    for (int i = 2; i < 28; ++i)
        EXPECT_EQ(d1[i], " ") << i;
    EXPECT_EQ(Texts("D3")[1], F3(f.PrintPoints[29].sect_x));

    // One-page mode: the two multi-page commands and the page list off, all 30 rows on layer 0.
    ASSERT_TRUE(f.chkAllData->UserClick());
    EXPECT_FALSE(f.btnPrintP->isEnabled());
    EXPECT_FALSE(f.btnPrintAll->isEnabled());
    EXPECT_FALSE(f.lbPageList->isEnabled());
    EXPECT_FALSE(Visible("FRAME_HLINE"));
    EXPECT_FALSE(Visible("D1"));
    V rows;
    int rowLines = 0;
    for (const CadEntity *e : On("0")) {
        if (const auto *t = e->As<CadText>())
            rows.push_back(t->text);
        rowLines += e->As<CadLine>() != nullptr;
    }
    ASSERT_EQ(rows.size(), 180u);
    EXPECT_EQ(rows[6 * 29], "30");
    EXPECT_EQ(rowLines, 30);
    // The table's row pitch: the box height shared by 30 rows.
    const TBox box = TemplateFrame(TSheetKind::Tunnel, "FRAME_DATA");
    const CadLine *last = nullptr;
    for (const CadEntity *e : On("0"))
        if (const auto *l = e->As<CadLine>())
            last = l;
    EXPECT_NEAR(last->a.y, box.Bottom, 1e-9);
    f.lbPageListClick(f.lbPageList);  // a page-list click in one-page mode does nothing
    EXPECT_EQ(On("0").size(), 210u);
    ASSERT_TRUE(f.chkAllData->UserClick());
    EXPECT_TRUE(f.btnPrintP->isEnabled());
    EXPECT_TRUE(Visible("D1"));
}

TEST_F(PrintPage, ATemplateWithoutItsFramesStillGivesASheet)
{
    // A template of the user's own: a border, the station placeholder and a table of 28 rows, but
    // no section frame, no chart frame, no table box.
    CadDocument t;
    const auto text = [](const std::string &s, double x, double y) {
        CadText c;
        c.text = s;
        c.insert = {x, y, 0};
        return c;
    };
    const auto add = [&t](const std::string &layer, auto data) {
        CadEntity e;
        e.layer = layer;
        e.data = data;
        t.Entities.push_back(e);
    };
    const double corners[5][2] = {{0, 0}, {420, 0}, {420, 297}, {0, 297}, {0, 0}};
    for (int i = 0; i < 4; ++i)
        add("BORDER", CadLine{{corners[i][0], corners[i][1], 0}, {corners[i + 1][0], corners[i + 1][1], 0}});
    add("TSTA", text("STA", 300, 280));
    for (int col = 1; col <= 6; ++col)
        for (int row = 1; row <= 28; ++row)
            add("D" + std::to_string(col), text(std::to_string(row), 300.0 + 15 * col, 250.0 - 8 * row));
    ASSERT_TRUE(WriteDxfFile(t, JoinPath(ProgramFolder(), "vondo.dll")));

    std::vector<double> angles;
    for (int i = 0; i < 30; ++i)
        angles.push_back(-1.45 + 0.1 * i);
    List({Station("STA100.TMF", 100, angles)});
    f.cbStaDiff->SetChecked(true);
    f.chkAllData->SetChecked(true);
    Show(1);
    EXPECT_EQ(Messages(), V{});
    EXPECT_EQ(Text("TSTA"), "100.000");
    // The section in the drawing's extents less 10 mm, by the automatic scale: the points reach
    // 5.2 sin 1.45 to either side, wider than the 10.2 from the circle's foot to the crown.
    const double width = 400, scale = width / (2 * 5.2 * std::sin(1.45)) * 0.65;
    EXPECT_EQ(f.lblScl->Caption(), "단면 스케일 1 : [ " + FormatFloat("0.0000", 1000 / scale) + " ]");
    EXPECT_TRUE(On("STADIFF").empty()) << "no chart without its frame";
    // No table box: the table stays paged even in one-page mode.
    EXPECT_EQ(Texts("D1")[0], "1");
    EXPECT_EQ(Texts("D1")[27], "28");
    EXPECT_TRUE(On("0").empty());
}

TEST_F(PrintPage, RowsPerPageBelowOneIsTheTemplatesTwentyEightWithANotice)
{
    for (const char *stored : {"0", "abc"}) {
        SCOPED_TRACE(stored);
        WritePrivateProfileString("PRINT", "PG_DATA_CNT", stored, f.SettingsPath);
        std::vector<double> angles;
        for (int i = 0; i < 30; ++i)
            angles.push_back(-1.45 + 0.1 * i);
        f.GridStaP->SetRowCount(2);
        f.GridStaP->ClearRows(1, 1);
        List({Station("STA100.TMF", 100, angles)});
        dialogs.AnswerMessage(IDOK);
        Show(1);
        EXPECT_EQ(Messages().back(), "주의: 페이지당 데이터 수(PG_DATA_CNT) \"" + std::string(stored) +
                                         "\"를 쓸 수 없어 28로 인쇄합니다.");
        EXPECT_EQ(f.RowsPerPage, 28);
        EXPECT_EQ(Texts("D1")[27], "28");
    }
}

// A stored label size that is not finite reads as the key's default (100 %): read as infinity before,
// it gave labels of no size on the sheet.
TEST_F(PrintPage, ALabelSizeThatIsNotFiniteIsTheDefault)
{
    const struct {
        const char *stored;
        double rate;
    } cases[] = {{"80", 0.8}, {"1e400", 1.0}, {"-1e309", 1.0}, {"inf", 1.0}, {"NaN", 1.0}, {"abc", 0.0},
                 {"1.#INF", 1.0}, {"-1.#IND", 1.0}};
    for (const auto &c : cases) {
        SCOPED_TRACE(c.stored);
        WritePrivateProfileString("PRINT", "PRTPTSIZERATE", c.stored, f.SettingsPath);
        EXPECT_EQ(PrintSheetContext(f).LabelRate, c.rate);
    }
}

TEST_F(PrintPage, ShieldCentreAndAFitThatFailsLeavesTheRestOfTheSheet)
{
    ASSERT_TRUE(f.cbTBM->UserClick());
    List({Station("STA100.TMF"), Station("TWO.TMF", 110, {-0.5, 0.5})});
    // Points 0.2 outside the circle about the section origin: the fitted centre is the origin,
    // on the alignment at 100, at the profile's 50.
    Show(1);
    EXPECT_EQ(Text("TBM_N"), "100.0000");
    EXPECT_EQ(Text("TBM_E"), "0.0000");
    EXPECT_EQ(Text("TBM_Z"), "50.0000");
    EXPECT_EQ(Texts("TBM_C"), V{"0.000"});
    EXPECT_EQ(Texts("TBM_M"), V{"0.000"});
    // Two points admit no circle: "-" for the centre, everything else as always.
    Show(2);
    EXPECT_EQ(Messages(), V{});
    EXPECT_EQ((V{Text("TBM_N"), Text("TBM_E"), Text("TBM_Z")}), (V{"-", "-", "-"}));
    EXPECT_TRUE(On("TBM_C").empty());
    EXPECT_EQ(Text("TSTA"), "110.000");
    EXPECT_EQ(Texts("D1")[1], "2");
    EXPECT_FALSE(On("T-S").empty());
    EXPECT_FALSE(On("DGPTLISTY").empty());
}

// A TUN file at the station with the points of Station() (with their world positions), and a
// "Section: " line when given.
std::string TunFile(const std::string &name, double sta, const std::string &section)
{
    std::string text = std::to_string(Angles().size()) + "\n";
    char line[200];
    for (const TTunPnt &p : CirclePoints(sta, 1, kR, 0.2)) {
        std::snprintf(line, sizeof line, "%.6f,%.6f,%.6f,%.6f,0,%.4f,%.6f,%.6f\n", p.sect_x, p.sect_y, p.rdoff, p.z,
                      p.elev, p.n, p.e);
        text += line;
    }
    text += FloatToStr(sta) + "\nShotcrete\n" + (section.empty() ? "" : Utf8ToCp949("Section: " + section + "\n"));
    const std::string path = JoinPath(ProgramFolder(), name);
    std::ofstream(path, std::ios::binary) << text;
    return path;
}

TEST_F(PrintPage, TunFilesAreListedWhenTheirSectionFitsAndShownWithTheirNotice)
{
    const std::string other = TunFile("OTHER.TUN", 100, "본선B"), plain = TunFile("PLAIN.TUN", 120, "");
    // A TUN file of another section is left out and named (it was left out without a word).
    List({other, plain}, 1);
    EXPECT_EQ(Messages(), V{"절대 주의: 선택한 파일 2개 중 1개는 목록에 넣지 않았습니다.\n\n" + other +
                            " 단면 선택 오류\n\n데이터를 필히 확인하세요!!"});
    EXPECT_EQ(f.GridStaP->Cell(3, 1), plain);
    EXPECT_EQ(f.GridStaP->Cell(0, 1), "120.000");
    dialogs.AnswerMessage(IDOK);
    Show(1);
    EXPECT_EQ(Messages().back(), "TUN 파일 열기: TUN 파일을 적용시 데이타의 적합성 확인을 하며\n\n필요시 데이터 값을 재계산 "
                                 "합니다.\n\n데이타 값에 주의를 바랍니다.!");
    EXPECT_EQ(Text("TSTA"), "120.000");
    // Its points take their feet from the design: areas as for the same points in a TMF file, and
    // break lines from the outline.
    EXPECT_EQ(Text("RD_Y"), F3(CircleUnrolledOver(kR, 0.2)));
    EXPECT_NEAR(f.PrintPoints[0].onx, kR * std::sin(Angles()[0]), 1e-6);
}

TEST_F(PrintPage, AStationTheDesignNoLongerHoldsOrAFileGoneShowsNoSheet)
{
    const std::string gone = Station("GONE.TMF", 110);
    List({Station("STA100.TMF"), gone});
    Show(1);
    // The design changed after listing: no section interval at the file's station.
    SelTable.Clear();
    SelTable.Add(200, 300, "본선B", "");
    dialogs.AnswerMessage(IDOK);
    Show(1);
    EXPECT_EQ(Messages(), V{"주의: Sta: 100 스테이션별 단면이 없습니다.[OpenTUN]"});
    EXPECT_EQ(Text("TSTA"), "100.000") << "the earlier sheet stays";
    // Another section at the station now: the file's section no longer fits.
    SelTable.Clear();
    SelTable.Add(0, 300, "본선B", "");
    dialogs.AnswerMessage(IDOK);
    Show(1);
    EXPECT_EQ(Messages().back(), "주의: 스테이션 단면이 다릅니다!");
    // A listed file deleted since: nothing, no message.
    fs::remove(gone);
    Show(2);
    EXPECT_EQ(Messages().size(), 2u);
    EXPECT_EQ(Text("TSTA"), "100.000");
}

TEST_F(PrintPage, APageClickWithoutDataAndADateCellThatIsNoDateAreSaid)
{
    ASSERT_TRUE(f.btnClearP->UserClick());
    f.lbPageList->AddItem("1");
    dialogs.AnswerMessage(IDOK);
    ASSERT_TRUE(f.lbPageList->UserChoose(0));
    EXPECT_EQ(Messages(), V{"인쇄: 데이터가 없습니다."});
    List({Station("STA100.TMF")});
    f.GridStaP->SetCell(4, 1, "2005-13-45 9:7:30");  // sorts as a date, is none
    dialogs.AnswerMessage(IDOK);
    ASSERT_TRUE(f.GridStaP->UserClickCell(1, 1));
    EXPECT_EQ(Messages().back(), "주의: 날짜에 이상이 있습니다.\n\n오늘 날짜로 수정합니다.");
    EXPECT_TRUE(ValidPrintDate(f.GridStaP->Cell(4, 1)));
    EXPECT_NE(f.GridStaP->Cell(4, 1), "2005-13-45 9:7:30");
}

TEST_F(PrintPage, AShaftSheetWinsOverTheShieldAndTablesDistanceAndDirectionFromTheCentre)
{
    List({Station("STA100.TMF")});
    Show(1);
    IsShaft = 1;
    f.cbTBM->SetChecked(true);
    f.ed_cpt_n->SetText("100");
    f.ed_cpt_e->SetText("3");
    f.ed_cpt_a->SetText("30.1500");  // 30°15'
    f.BuildPrintSheet(1, f.PrintPoints);
    IsShaft = 0;
    bool shaftTitle = false;
    for (const CadEntity &e : Doc().Entities)
        if (const auto *t = e.As<CadText>())
            shaftTitle = shaftTitle || t->text == "수직구 단면 측량 성과표";
    EXPECT_TRUE(shaftTitle) << "zoruza.dll";
    EXPECT_EQ(Text("OC"), "3.0000");
    EXPECT_EQ(Text("OE"), "100.0000");
    // Row 1: distance from the centre line and the direction from the shaft centre plus 30°15',
    // as degrees, minutes and seconds packed.
    const TTunPnt &p = f.PrintPoints[0];
    EXPECT_EQ(Texts("D3")[0], F3(p.rtoff));
    double a = std::atan2(p.e - 3, p.n - 100) * 180 / M_PI;
    a = std::fmod(a + 360, 360) + 30.25;
    if (a > 360)
        a -= 360;
    const double d = std::floor(a), m = std::floor((a - d) * 60), sec = ((a - d) * 60 - m) * 60;
    EXPECT_NEAR(CellNumber(Texts("D4")[0]), d + m / 100 + sec / 10000, 1e-4);
}

// On a 1366 × 768 screen the station list of the print page takes the height the page leaves it
// (it stayed at four rows while the tools column scrolled); so do both lists of the area page.
TEST_F(PrintPage, ListsTakeThePageHeightOnALaptopScreen)
{
    f.resize(1366, 768);
    QApplication::processEvents();
    EXPECT_GE(RowsShown(f.GridStaP), 10);
    ASSERT_TRUE(f.pReport->UserSelectPage(f.pArea->PageIndex()));
    QApplication::processEvents();
    EXPECT_GE(RowsShown(f.GridStaA), 15);
    EXPECT_GE(RowsShown(f.GridArea), 20);
}

TEST_F(PrintPage, UnreducedPointsLeaveBothAreasNotComputed)
{
    List({WriteCircleTmf("UNRED.TMF", 100, 1, 0.2, [](std::vector<TTunPnt> &p, TSel2Meas &) { p[4].pie = -1; })});
    Show(1);
    EXPECT_EQ((V{Text("RD_Y"), Text("RD_M"), Text("RD_CADY"), Text("RD_CADM")}), (V{"-", "-", "-", "-"}));
}

TEST_F(PrintPage, PrintsToPdfAtTrueSizeOnePageOrAllAndAbandonsAFailedDocument)
{
    std::vector<double> angles;
    for (int i = 0; i < 30; ++i)
        angles.push_back(-1.45 + 0.1 * i);
    List({Station("STA100.TMF"), Station("STA110.TMF", 110, angles)});
    // No station shown: nothing to print, no dialog.
    ASSERT_TRUE(f.btnPrint1->UserClick());
    ASSERT_TRUE(f.btnPrintP->UserClick());
    Show(1);

    const std::string one = JoinPath(ProgramFolder(), "one.pdf");
    dialogs.AnswerFile(one);
    ASSERT_TRUE(f.btnPrint1->UserClick());
    const std::string info = Shell("pdfinfo '" + one + "'");
    EXPECT_NE(info.find("Pages:           1"), std::string::npos) << info;
    EXPECT_NE(info.find("1191 x 842 pts (A3)"), std::string::npos) << info;  // landscape A3, whole points

    // The page at 254 dpi (10 pixels a millimetre): the template's outer border lies at its
    // true millimetre positions, centred on the printable area.
    const std::string png = JoinPath(ProgramFolder(), "one");
    Shell("pdftoppm -r 254 -png -singlefile '" + one + "' '" + png + "'");
    QImage img(QString::fromStdString(png + ".png"));
    ASSERT_FALSE(img.isNull());
    EXPECT_NEAR(img.width(), 4202, 1);  // 1191 pt
    const CadBox ext = Doc().Extents();
    const double w = std::trunc(ext.maxX - ext.minX);
    // The leftmost dark column of the middle row: the sheet's left edge at (420 - w) / 2 mm from
    // the paper's edge, less the printer's margin on each side cancelling out.
    int left = -1;
    for (int x = 0; x < img.width() && left < 0; ++x)
        if (qGray(img.pixel(x, img.height() / 2)) < 128)
            left = x;
    EXPECT_NEAR(left / 10.0, (1191 / 72.0 * 25.4 - w) / 2, 0.3) << ext.minX << " " << ext.maxX;

    // Every page of the second station: two; every listed station: 1 + 2.
    ASSERT_TRUE(f.GridStaP->UserSelectCell(0, 2));
    ASSERT_TRUE(f.btnPrtM->UserClick());
    const std::string two = JoinPath(ProgramFolder(), "two.pdf");
    dialogs.AnswerFile(two);
    ASSERT_TRUE(f.btnPrintP->UserClick());
    EXPECT_NE(Shell("pdfinfo '" + two + "'").find("Pages:           2"), std::string::npos);
    EXPECT_EQ(Texts("D1")[0], "1") << "the frame shows the page the list chooses again";
    const std::string all = JoinPath(ProgramFolder(), "all.pdf");
    dialogs.AnswerFile(all);
    ASSERT_TRUE(f.btnPrintAll->UserClick());
    EXPECT_NE(Shell("pdfinfo '" + all + "'").find("Pages:           3"), std::string::npos);
    EXPECT_TRUE(f.btnPrtM->isVisible());
    EXPECT_TRUE(f.btnPrintAll->isEnabled());
    EXPECT_EQ(f.PrintAllState, 0);
    EXPECT_FALSE(f.Panel1->isVisible());

    // A document that cannot be written: reported, no file, the page as it was.
    const std::string nowhere = JoinPath(ProgramFolder(), "no/such/folder/x.pdf");
    dialogs.AnswerFile(nowhere);
    dialogs.AnswerMessage(IDOK);
    ASSERT_TRUE(f.btnPrint1->UserClick());
    EXPECT_EQ(Messages().back(), ": Error - 181");
    EXPECT_FALSE(fs::exists(nowhere));
    EXPECT_TRUE(f.btnPrint1->isEnabled());
    EXPECT_TRUE(PrintFrame->isVisible());
    dialogs.AnswerFile(nowhere);
    dialogs.AnswerMessage(IDOK);
    ASSERT_TRUE(f.btnPrintP->UserClick());
    EXPECT_EQ(Messages().back(), ": Error - 182");  // "모든 페이지" no longer fails silently
    EXPECT_TRUE(f.btnPrintP->isEnabled());
    EXPECT_FALSE(f.Panel1->isVisible());

    // "인쇄 설정": the printer chosen there (here a file on A4) serves the next commands without
    // asking for a file.
    const std::string a4 = JoinPath(ProgramFolder(), "a4.pdf");
    dialogs.AnswerPrint([a4](QPrinter &p) {
        p.setOutputFormat(QPrinter::PdfFormat);
        p.setOutputFileName(QString::fromStdString(a4));
        p.setPageSize(QPageSize(QPageSize::A4));
    });
    ASSERT_TRUE(f.btnPrintSet->UserClick());
    ASSERT_TRUE(f.btnPrint1->UserClick());
    EXPECT_NE(Shell("pdfinfo '" + a4 + "'").find("842 x 595 pts (A4)"), std::string::npos);
    dialogs.CancelPrint();
    ASSERT_TRUE(f.btnPrintSet->UserClick());
    EXPECT_NE(f.Printer, nullptr) << "a cancelled set-up keeps the printer";
}

TEST_F(PrintPage, EachPageIsPlacedFromItsOwnExtentsWhenAnOverlayWidensOne)
{
    // 본선A has a drawing 200 m across, 1 m of it 5 mm on the sheet: its page is a metre wide.
    CadDocument wide;
    CadEntity circle;
    circle.layer = "ROCK";
    circle.data = CadCircle{{0, 0, 0}, 100.0};
    wide.Entities.push_back(circle);
    const std::string dxf = JoinPath(ProgramFolder(), "wide.dxf");
    ASSERT_TRUE(WriteDxfFile(wide, dxf));
    f.GridSectDXF->SetRowCount(2);
    f.GridSectDXF->SetCell(0, 1, "본선A");
    f.GridSectDXF->SetCell(1, 1, dxf);
    f.cbDXFP->SetChecked(true);
    f.edScale->SetText("200");
    f.edCX->SetText("150");
    f.edCY->SetText("140");
    // 본선B (radius 6) at 220 has none: its page is the A3 sheet.
    const std::string b = WriteCircleTmf("STA220.TMF", 220, 1, 0.2, [](std::vector<TTunPnt> &p, TSel2Meas &) {
        p = CirclePoints(220, 1, 6.0, 0.2);
    });
    List({Station("STA100.TMF"), b});
    Show(1);  // the wide page is in the frame when printing starts
    const std::string all = JoinPath(ProgramFolder(), "all.pdf");
    dialogs.AnswerFile(all);
    ASSERT_TRUE(f.btnPrintAll->UserClick());
    ASSERT_NE(Shell("pdfinfo '" + all + "'").find("Pages:           2"), std::string::npos);
    // The second page at 254 dpi: the A3 sheet's border 420 mm apart at true size, centred.
    const std::string png = JoinPath(ProgramFolder(), "p2");
    Shell("pdftoppm -f 2 -l 2 -r 254 -png -singlefile '" + all + "' '" + png + "'");
    QImage img(QString::fromStdString(png + ".png"));
    ASSERT_FALSE(img.isNull());
    int left = -1, right = -1;
    for (int x = 0; x < img.width(); ++x)
        if (qGray(img.pixel(x, img.height() / 2)) < 128) {
            if (left < 0)
                left = x;
            right = x;
        }
    // Where the template's outermost upright lines cross its middle, from its extents' centre.
    const CadDocument sheet = MakeSheetTemplate(TSheetKind::Tunnel);
    const CadBox ext = sheet.Extents();
    const double midY = (ext.minY + ext.maxY) / 2;
    double lineL = 1e9, lineR = -1e9;
    for (const CadEntity &e : sheet.Entities)
        if (const auto *l = e.As<CadLine>())
            if (std::fabs(l->a.x - l->b.x) < 1e-9 && std::min(l->a.y, l->b.y) < midY && std::max(l->a.y, l->b.y) > midY)
                lineL = std::min(lineL, l->a.x), lineR = std::max(lineR, l->a.x);
    EXPECT_NEAR((right - left) / 10.0, lineR - lineL, 0.3);
    EXPECT_NEAR((left + right) / 2 / 10.0, 1191 / 72.0 * 25.4 / 2 + (lineL + lineR) / 2 - (ext.minX + ext.maxX) / 2,
                0.3);
}

TEST_F(PrintPage, SavesThePageShownAsDxf)
{
    List({Station("STA100.TMF")});
    Show(1);
    const std::string dxf = JoinPath(ProgramFolder(), "sheet.dxf");
    dialogs.AnswerFile(dxf);
    dialogs.AnswerMessage(IDOK);
    ASSERT_TRUE(f.btnPrintDXF->UserClick());
    EXPECT_EQ(dialogs.Calls().back().text, "DXF 저장 완료");
    const std::string python = fs::exists("/usr/bin/python3") ? "/usr/bin/python3" : "python3";
    const std::string out = Shell(python + " -c \"import ezdxf,sys; d=ezdxf.readfile(sys.argv[1]); "
                                         "m=d.modelspace(); "
                                         "print('|'.join(e.dxf.text for e in m.query('TEXT[layer==\\\"TSTA\\\" | "
                                         "layer==\\\"D2\\\"]')))\" '" +
                                dxf + "'");
    EXPECT_EQ(out.substr(0, 19), "100.000|0.200|0.200") << out;
}

TEST_F(PrintPage, DateAndInstrumentStationAppliedToTheList)
{
    List({Station("A.TMF"), Station("B.TMF", 110)});
    Show(1);
    f.pDT1->setDateTime(QDateTime(QDate(2024, 5, 6), QTime(7, 8, 9)));
    ASSERT_TRUE(f.btnDateApply->UserClick());
    EXPECT_EQ(f.GridStaP->Cell(4, 1), "2024-05-06 07:08:09");
    EXPECT_EQ(f.GridStaP->Cell(4, 2), "2024-05-06 07:08:09");
    EXPECT_EQ(Text("DDT"), "2024-05-06");

    dialogs.AnswerModal(mrNone, [](TForm &form) {
        auto &d = dynamic_cast<TFPrtData &>(form);
        EXPECT_FALSE(d.AdvPanel2->Visible());
        EXPECT_TRUE(d.edtN->UserType("1000.5"));
        EXPECT_TRUE(d.edtE->UserType("2000"));
        EXPECT_TRUE(d.edtZ->UserType("51.25"));
        EXPECT_TRUE(d.edtIH->UserType("1.5"));
        EXPECT_TRUE(d.edtInstInfo->UserType("TS-9"));
        EXPECT_TRUE(d.btnIpOk->UserClick());
    });
    ASSERT_TRUE(f.btnIPPrtData->UserClick());
    for (int r = 1; r <= 2; ++r)
        EXPECT_EQ((V{f.GridStaP->Cell(5, r), f.GridStaP->Cell(6, r), f.GridStaP->Cell(7, r), f.GridStaP->Cell(8, r),
                     f.GridStaP->Cell(9, r)}),
                  (V{"1000.5000", "2000.0000", "51.2500", "1.5000", "TS-9"}));
    EXPECT_EQ((V{Text("IP_N"), Text("IP_H"), Text("TPS_MODEL")}), (V{"1000.5000", "1.5000", "TS-9"}));
}

TEST_F(PrintPage, DxfPrintModeLaysTheSectionOverTheChosenDrawing)
{
    // A drawing 16 wide and 10.4 high about the section origin.
    CadDocument drawing;
    CadEntity circle;
    circle.data = CadCircle{{0, 0, 0}, 5.2};
    drawing.Entities.push_back(circle);
    CadEntity line;
    line.data = CadLine{{-8, 0, 0}, {8, 0, 0}};
    drawing.Entities.push_back(line);
    const std::string dxf = JoinPath(ProgramFolder(), "단면도.dxf");
    ASSERT_TRUE(WriteDxfFile(drawing, dxf));
    const std::string tmf = Station("STA100.TMF");

    ASSERT_TRUE(f.btnDXFnTMF->UserClick());
    dialogs.AnswerFile(dxf);
    ASSERT_TRUE(f.btnDXFAdd->UserClick());
    EXPECT_EQ(f.edDXF->Text(), "단면도.dxf");
    EXPECT_EQ(f.edDXF->Hint(), dxf);
    dialogs.AnswerFile(tmf);
    ASSERT_TRUE(f.btnDXFTMF->UserClick());
    EXPECT_EQ(f.edDXFTMF->Text(), "STA100.TMF");
    EXPECT_EQ(f.PrintPoints.size(), 13u);
    EXPECT_EQ(Text("TSTA"), "100.000");
    // The drawing fills the section area as the frame inserts it, and the section lies on it.
    int inserts = 0;
    for (const CadEntity &e : Doc().Entities)
        inserts += e.As<CadInsert>() != nullptr;
    EXPECT_EQ(inserts, 1);
    const TBox area = TemplateFrame(TSheetKind::Tunnel, "FRAME1");
    const double scale = 1.2 * std::min(area.Width(), area.Height()) / 16.0;
    for (const CadEntity *e : On("T-S"))
        if (const auto *arc = e->As<CadArc>()) {
            EXPECT_NEAR(arc->radius, kR * scale, 1e-6);
            EXPECT_NEAR(arc->centre.x, area.CentreX(), 1e-6);
            EXPECT_NEAR(arc->centre.y, area.CentreY(), 1e-6);
        }
    EXPECT_EQ(f.lblScl->Caption(), "단면 스케일 1 : [ " + FormatFloat("0.0000", 1000 / scale) + " ]");
}

TEST_F(PrintPage, TheSectionsRegisteredDrawingIsLaidUnderTheSheetWithoutItsSectionLines)
{
    CadDocument drawing;
    for (const char *layer : {"ROCK", "T-S", "_SHA"}) {
        CadEntity e;
        e.layer = layer;
        e.data = CadCircle{{0, 0, 0}, layer[0] == 'R' ? 6.0 : 5.0};
        drawing.Entities.push_back(e);
    }
    const std::string dxf = JoinPath(ProgramFolder(), "본선A.dxf");
    ASSERT_TRUE(WriteDxfFile(drawing, dxf));
    f.GridSectDXF->SetRowCount(3);
    f.GridSectDXF->SetCell(0, 1, "본선B");
    f.GridSectDXF->SetCell(1, 1, "없는.dxf");
    f.GridSectDXF->SetCell(0, 2, "본선A");
    f.GridSectDXF->SetCell(1, 2, dxf);
    f.cbDXFP->SetChecked(true);
    List({Station("STA100.TMF")});
    Show(1);
    // Temp.DXF beside the program: the drawing less the section layers.
    const CadLoadResult temp = LoadCadFile(JoinPath(ProgramFolder(), "Temp.DXF"));
    ASSERT_TRUE(temp.Ok()) << temp.message;
    std::vector<std::string> layers;
    for (const CadEntity &e : temp.document->Entities)
        layers.push_back(e.layer);
    EXPECT_EQ(layers, V{"ROCK"});
    int inserts = 0;
    for (const CadEntity &e : Doc().Entities)
        inserts += e.As<CadInsert>() != nullptr;
    EXPECT_EQ(inserts, 1);
    // Without "DXF" no overlay, and no Temp.DXF left behind.
    f.cbDXFP->SetChecked(false);
    Show(1);
    EXPECT_FALSE(fs::exists(JoinPath(ProgramFolder(), "Temp.DXF")));
    for (const CadEntity &e : Doc().Entities)
        EXPECT_EQ(e.As<CadInsert>(), nullptr);
}

TEST_F(PrintPage, DxfPanelModeButtonsAndSwatches)
{
    ASSERT_TRUE(f.btnDXFnTMF->UserClick());
    EXPECT_TRUE(f.gbDXFPrt->isVisible());
    EXPECT_FALSE(f.gbStaPrt->isVisible());
    ASSERT_TRUE(f.AdvGlowButton25->UserClick());
    EXPECT_FALSE(f.btnDXFnTMF->isChecked());
    EXPECT_FALSE(f.gbDXFPrt->isVisible());
    EXPECT_TRUE(f.gbStaPrt->isVisible());
    // A swatch takes the colour chosen; a cancelled dialog leaves it.
    dialogs.AnswerColor(RGBColor(10, 20, 30));
    ASSERT_TRUE(f.btnSTADIFF->UserClick());
    EXPECT_EQ(f.btnSTADIFF->Color(), RGBColor(10, 20, 30));
    dialogs.CancelColor();
    ASSERT_TRUE(f.btnMigul->UserClick());
    EXPECT_EQ(f.btnMigul->Color(), clRed);
    // The print mode: point mode shows the point block and leaves out the areas.
    List({Station("STA100.TMF")});
    Show(1);
    ASSERT_TRUE(f.rgPrtMode->UserChoose(1));
    EXPECT_FALSE(Visible("DT_1"));
    EXPECT_TRUE(Visible("DT_2"));
    EXPECT_FALSE(Visible("RD_T"));
    EXPECT_EQ(Texts("D3")[0], F3(f.PrintPoints[0].sd));
    // The layer boxes: lining and excavation off hide their outlines.
    f.cbEp->SetChecked(false);
    ASSERT_TRUE(f.cbSp->UserClick());
    EXPECT_FALSE(Visible("T-S"));
    EXPECT_FALSE(Visible("_SHA"));
}

// ---- a station where a second section begins ------------------------------------------------

// A double-section measurement at 100 (first section circle 5.3 on the alignment, second section
// circle 6 with its origin 0.5 m right after the offsets' step there): the second section's TMF
// and TIN files are listed and their sheets drawn against the second section with the offsets
// after the step (they were refused: the check took the first section's side), the first
// section's file as before. The shield centre, the section drawn, the areas and the section
// positions of the table follow the file's side.
TEST_F(PrintPage, ASecondSectionsFilesAreDrawnOnTheirSideOfTheStep)
{
    SecondSectionAt100();
    ASSERT_TRUE(f.cbTBM->UserClick());
    const std::string x = WriteSideTmf("X.TMF", 100, false, kFirstR, 0.2);
    const std::string x2 = WriteSideTmf("X_2nd.TMF", 100, true, kSecondR, 0.2);
    List({x, x2, ChangeFileExt(x2, ".TIN"), ChangeFileExt(x, ".TIN")});
    EXPECT_EQ(Messages(), V{});
    EXPECT_EQ(f.GridStaP->Cell(2, 1), "첫단면");
    EXPECT_EQ(f.GridStaP->Cell(2, 2), "둘째단면");
    EXPECT_EQ(f.GridStaP->Cell(2, 3), "둘째단면");
    EXPECT_EQ(f.GridStaP->Cell(2, 4), "첫단면");

    const std::vector<double> a = Angles();
    const struct {
        int row;
        double r, hOff;
    } sheets[] = {{1, kFirstR, 0.0}, {2, kSecondR, 0.5}, {3, kSecondR, 0.5}, {4, kFirstR, 0.0}};
    for (const auto &s : sheets) {
        SCOPED_TRACE(s.row);
        Show(s.row);
        EXPECT_EQ(Messages(), V{});
        EXPECT_EQ(Text("TSTA"), "100.000");
        EXPECT_EQ(Text("OC"), FormatFloat("0.0000", s.hOff));
        // The fitted shield centre is the section origin, set out with the file's offsets.
        EXPECT_EQ(Text("TBM_E"), FormatFloat("0.0000", s.hOff));
        EXPECT_EQ(Text("TBM_N"), "100.0000");
        EXPECT_EQ(Text("TBM_Z"), "50.0000");
        EXPECT_EQ(Text("RD_Y"), F3(CircleUnrolledOver(s.r, 0.2)));
        EXPECT_EQ(Text("RD_CADY"), F3(CircleDrawnOver(s.r, 0.2)));
        // The section drawn is the file's: its arcs at the radius times the sheet's scale.
        const std::string scale = f.lblScl->Caption();
        const double denominator = CellNumber(scale.substr(scale.find('[') + 1));
        int arcs = 0;
        for (const CadEntity *e : On("T-S"))
            if (const auto *arc = e->As<CadArc>()) {
                ++arcs;
                EXPECT_NEAR(arc->radius * denominator / 1000, s.r, 1e-3);
            }
        EXPECT_GT(arcs, 0);
        // Section x about the section's own origin.
        const V d3 = Texts("D3");
        for (std::size_t i = 0; i < a.size(); ++i)
            EXPECT_EQ(d3.at(i), F3((s.r + 0.2) * std::sin(a[i]))) << i;
    }

    // The DXF panel's file: the same side after the first section's sheet.
    ASSERT_TRUE(f.btnDXFnTMF->UserClick());
    dialogs.AnswerFile(x2);
    ASSERT_TRUE(f.btnDXFTMF->UserClick());
    EXPECT_EQ(Messages(), V{});
    EXPECT_EQ(Text("TBM_E"), "0.5000");
}

// The offsets are 0 outside their table, so its first or last row at a double-section station is
// a step too: each sheet's 평면 이격, its shield centre and its areas are those of its file's side
// (the first section's sheet where the table begins, and the second's where it ends, took the
// row's 0.5 while their points carried none).
TEST_F(PrintPage, AtAnEndOfTheOffsetTableEachSheetTakesItsSidesOffsets)
{
    SecondSectionAt100();
    ASSERT_TRUE(f.cbTBM->UserClick());
    const struct {
        const char *what;
        std::vector<TOffSeg> rows;
        double first, second; // 평면 이격 of each side
    } tables[] = {{"the table begins at 100", {{100, 0.5, 0, 0}, {200, 0.5, 0, 0}}, 0.0, 0.5},
                  {"the table ends at 100", {{0, 0.5, 0, 0}, {100, 0.5, 0, 0}}, 0.5, 0.0}};
    for (const auto &t : tables) {
        SCOPED_TRACE(t.what);
        OffTable.Clear();
        for (const TOffSeg &row : t.rows)
            OffTable.AddRow(row);
        ASSERT_TRUE(f.btnClearP->UserClick());
        List({WriteSideTmf("X.TMF", 100, false, kFirstR, 0.2), WriteSideTmf("X_2nd.TMF", 100, true, kSecondR, 0.2)});
        EXPECT_EQ(Messages(), V{});
        const struct {
            int row;
            double r, hOff;
        } sheets[] = {{1, kFirstR, t.first}, {2, kSecondR, t.second}};
        for (const auto &sheet : sheets) {
            SCOPED_TRACE(sheet.row);
            Show(sheet.row);
            EXPECT_EQ(Messages(), V{});
            EXPECT_EQ(Text("OC"), FormatFloat("0.0000", sheet.hOff));
            EXPECT_EQ(Text("TBM_E"), FormatFloat("0.0000", sheet.hOff));
            EXPECT_EQ(Text("RD_Y"), F3(CircleUnrolledOver(sheet.r, 0.2)));
        }
    }
}

// The areas on a sheet are those of the file it shows: shown in point mode and turned to tunnel
// mode, and from the DXF panel's file, they were the areas of the station shown before.
TEST_F(PrintPage, TheAreasOfASheetAreItsOwnFiles)
{
    const std::string near = WriteCircleTmf("NEAR.TMF", 100, 1, 0.2), far = WriteCircleTmf("FAR.TMF", 120, 1, 0.4);
    List({near, far});
    Show(1);
    EXPECT_EQ(Text("RD_Y"), F3(CircleUnrolledOver(kR, 0.2)));
    ASSERT_TRUE(f.rgPrtMode->UserChoose(1));
    Show(2);
    ASSERT_TRUE(f.rgPrtMode->UserChoose(0));
    EXPECT_EQ(Text("TSTA"), "120.000");
    EXPECT_EQ(Text("RD_Y"), F3(CircleUnrolledOver(kR, 0.4)));

    Show(1);
    ASSERT_TRUE(f.btnDXFnTMF->UserClick());
    dialogs.AnswerFile(far);
    ASSERT_TRUE(f.btnDXFTMF->UserClick());
    EXPECT_EQ(Text("TSTA"), "120.000");
    EXPECT_EQ(Text("RD_Y"), F3(CircleUnrolledOver(kR, 0.4)));
    EXPECT_EQ(Messages(), V{});
}
// A vertical shaft's sheet tables each point's distance from the shaft centre: the TIN file of a
// measurement gives the same table as its TMF file (it gave 0.000, its points read without one).
class ShaftPrintPage : public PrintPage {
protected:
    void SetUp() override
    {
        ShowWithProject(f, dialogs, wmShaft, JoinPath(ProgramFolder(), "수직구.tpf"), ProgramFolder(), "수직구");
        CircleDesign();
        f.ed_cpt_n->SetText("1000");
        f.ed_cpt_e->SetText("2000");
        ASSERT_TRUE(f.Pager1->UserSelectPage(f.pPrint->PageIndex()));
        ASSERT_TRUE(f.pReport->UserSelectPage(f.pPrt->PageIndex()));
    }
};

TEST_F(ShaftPrintPage, ATinFileTablesTheCentreDistancesOfItsTmfFile)
{
    // Points at 5.2 about the centre at the height of 60, measured against the shotcrete circle 5.
    TSel2Meas t;
    ASSERT_EQ(MakeSel2Meas(1, &t, 60, false, true, ""), 1);
    TDesignLists lists;
    ASSERT_TRUE(TargetDesignLists(t, "", lists));
    const TReduceMode mode{false, true, 1000.0, 2000.0};
    std::vector<TTunPnt> pnts;
    for (double a : Angles()) {
        TTunPnt p;
        p.TargetSta = 60;
        p.Which = 1;
        p.SetMeasured(12.5, 45.0, 90.0, 2000 + 5.2 * std::sin(a), 1000 + 5.2 * std::cos(a), 60.0, 0.0, 0.0);
        ASSERT_EQ(ReducePointAgainst(&p, false, false, lists.Ref(), mode), 1);
        pnts.push_back(p);
    }
    const std::string tmf = JoinPath(ProgramFolder(), "H60.TMF");
    ASSERT_EQ(WriteTMF(tmf, pnts, t, true, wmShaft), 1);
    List({tmf, ChangeFileExt(tmf, ".TIN")});
    EXPECT_EQ(Messages(), V{});
    for (int row : {1, 2}) {
        SCOPED_TRACE(row);
        Show(row);
        const V d3 = Texts("D3");
        for (std::size_t i = 0; i < pnts.size(); ++i)
            EXPECT_EQ(d3.at(i), "5.200") << i;
    }
}

// ---- the title's project -------------------------------------------------------------------

// 도면 제목's 프로젝트 is the open project's: after 신 규, 열 기, the recent list and 가져오기 the page
// and the sheet show the project now open, not the one a sheet was last made in; a title typed
// for the open project stays with it while it is open.
TEST_F(PrintPage, TheTitlesProjectIsTheOpenProjects)
{
    const auto onPrintPage = [this] {
        ASSERT_TRUE(f.Pager1->UserSelectPage(f.pPrint->PageIndex()));
        ASSERT_TRUE(f.pReport->UserSelectPage(f.pPrt->PageIndex()));
    };
    const auto onProjectPage = [this] {
        ASSERT_TRUE(f.Pager1->UserSelectPage(f.pBaseData->PageIndex()));
        ASSERT_TRUE(f.pBaseDataEd->UserSelectPage(f.pProject->PageIndex()));
        ProjectUnsaved = 0;
        f.ProjectChanged = 0;
    };
    // The sheet of a station in the project now open, its design laid again (a project command
    // empties the design and the list).
    const auto sheetTitle = [this](const std::string &file) {
        DeleteTRoad(Road);
        Road = nullptr;
        ClearSectList();
        SelTable.Clear();
        CircleDesign();
        List({Station(file)});
        Show(1);
        return Text("T2");
    };

    List({Station("STA100.TMF")});
    Show(1);
    EXPECT_EQ(Text("T2"), "터널");
    // A title typed for this project is its own while it is open.
    ASSERT_TRUE(f.edT2->UserType("터널 1공구"));
    Show(1);
    EXPECT_EQ(Text("T2"), "터널 1공구");
    ASSERT_TRUE(f.pReport->UserSelectPage(f.pArea->PageIndex()));
    ASSERT_TRUE(f.pReport->UserSelectPage(f.pPrt->PageIndex()));
    EXPECT_EQ(f.edT2->Text(), "터널 1공구");

    // 신 규: two projects made, the second one open.
    const std::string a = JoinPath(ProgramFolder(), "가현장.tpf"), b = JoinPath(ProgramFolder(), "나현장.tpf");
    for (const std::string &file : {a, b}) {
        std::remove(file.c_str());
        onProjectPage();
        dialogs.AnswerFile(file).AnswerMessage(IDOK);
        ASSERT_TRUE(f.btnPrjNew->UserClick());
        ASSERT_EQ(f.ProjectFile, file);
    }
    onPrintPage();
    EXPECT_EQ(f.edT2->Text(), "나현장") << "신 규";
    EXPECT_EQ(sheetTitle("B100.TMF"), "나현장") << "신 규";

    // 열 기
    onProjectPage();
    dialogs.AnswerFile(a);
    ASSERT_TRUE(f.btnPrjOpen->UserClick());
    ASSERT_EQ(f.ProjectFile, a);
    onPrintPage();
    EXPECT_EQ(f.edT2->Text(), "가현장") << "열 기";
    EXPECT_EQ(sheetTitle("A100.TMF"), "가현장") << "열 기";

    // The recent list: its first row is the open project, the second the one before.
    onProjectPage();
    dialogs.AnswerModal(mrNone, [](TForm &form) {
        auto &list = dynamic_cast<TFPrjList &>(form);
        EXPECT_TRUE(list.Grid->UserDblClickCell(0, 2));
    });
    ASSERT_TRUE(f.SpeedButton1->UserClick());
    ASSERT_EQ(f.ProjectFile, b);
    onPrintPage();
    EXPECT_EQ(f.edT2->Text(), "나현장") << "the recent list";
    EXPECT_EQ(sheetTitle("B100.TMF"), "나현장") << "the recent list";

    // 가져오기 of a project named only
    onProjectPage();
    dialogs.AnswerModal(mrNone, [](TForm &form) {
        auto &d = dynamic_cast<TFImp &>(form);
        EXPECT_TRUE(d.edtPrj->UserType("들여온현장.cpr"));
        EXPECT_TRUE(d.AdvGlowButton1->UserClick());
    });
    ASSERT_TRUE(f.btnImport->UserClick());
    ASSERT_EQ(f.ProjectName, "들여온현장");
    onPrintPage();
    EXPECT_EQ(f.edT2->Text(), "들여온현장") << "가져오기";
    EXPECT_EQ(sheetTitle("I100.TMF"), "들여온현장") << "가져오기";

    // Back in the first project: its own name (the title typed there was another project's sheet
    // ago), and a title typed now stays through a page change.
    onProjectPage();
    dialogs.AnswerFile(a);
    ASSERT_TRUE(f.btnPrjOpen->UserClick());
    onPrintPage();
    EXPECT_EQ(f.edT2->Text(), "가현장");
    ASSERT_TRUE(f.edT2->UserType("가현장 2공구"));
    EXPECT_EQ(sheetTitle("A100.TMF"), "가현장 2공구");
    ASSERT_TRUE(f.pReport->UserSelectPage(f.pArea->PageIndex()));
    ASSERT_TRUE(f.pReport->UserSelectPage(f.pPrt->PageIndex()));
    EXPECT_EQ(f.edT2->Text(), "가현장 2공구");
}
