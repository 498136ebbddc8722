// The measured-data page through its controls and the scripted dialogs: both open buttons with
// each filter, the add mode, refused opens that change nothing, the registered files and their
// reopening, the picked file, the saves, the station dialog and the TUN to TMF conversion.
#include "CircleDesign.h"
#include "FRawNEZ.h"
#include "FStaLst.h"
#include "Fm1.h"
#include "Format.h"
#include "MeasuredGrid.h"
#include "MeasuredOpen.h"
#include "Settings.h"
#include "TRoad.h"
#include "ShellTestSupport.h"
#include "meas_fixture.h"
#include "meas_gui_support.h"
#include "model_fixture.h"

#include <QApplication>
#include <QImage>
#include <QKeyEvent>
#include <QLabel>
#include <QScrollArea>

#include <sys/resource.h>

#include <algorithm>
#include <csignal>
#include <cmath>
#include <filesystem>

namespace {

const std::vector<double> kAngles = {-2.5, -1.0, 0.4, 1.9};

class MeasuredPage : public ::testing::Test {
protected:
    void SetUp() override
    {
        FreshSettingsFile();
        ChooseMode(dialogs, wmTunnel);
        f.FormShow();
        f.ProjectFile = JoinPath(ProgramFolder(), "p.tpf");
        f.ProjectFolder = ProgramFolder();
        f.show();
        QApplication::processEvents();
        CircleDesign();
        ASSERT_TRUE(f.Pager1->UserSelectPage(f.pSurvey->PageIndex()));
        ASSERT_TRUE(f.pSurv->UserSelectPage(f.pSurvData->PageIndex()));
    }
    void TearDown() override
    {
        EXPECT_EQ(dialogs.Pending(), 0u) << "scripted answers left";
        ResetProgramState();
        ResetMeasuredState();
    }

    // Points around the design circle r in the page tests' four directions.
    static std::vector<TTunPnt> CirclePoints(double sta, int layer, double r, double d,
                                             const std::vector<double> &angles = kAngles)
    {
        return ::CirclePoints(sta, layer, r, d, angles);
    }
    // A TMF file of the design target at the station.
    static std::string TmfFile(const std::string &name, double sta, int layer = 1, double d = 0.2)
    {
        TSel2Meas t;
        EXPECT_EQ(MakeSel2Meas(layer, &t, sta, false, false, ""), 1);
        const double r = t.SectName == "본선B" ? kRB : (layer == 1 ? kR : kR + 0.5);
        const std::string path = JoinPath(ProgramFolder(), name);
        EXPECT_EQ(WriteTMF(path, CirclePoints(sta, layer, r, d), t, false, wmTunnel), 1);
        return path;
    }
    // A TUN file with elevations and N, E; with positionsOnly section positions alone.
    static std::string TunFile(const std::string &name, double sta, const std::string &tail = "", double r = kR,
                               bool positionsOnly = false)
    {
        std::string text = std::to_string(kAngles.size()) + "\n";
        for (const TTunPnt &p : CirclePoints(sta, 1, r, 0.15)) {
            text += FormatC("%.6f,%.6f,%.6f,%.6f,0", p.sect_x, p.sect_y, p.rdoff, p.z);
            text += positionsOnly ? "\n" : FormatC(",%.4f,%.6f,%.6f\n", p.elev, p.n, p.e);
        }
        text += FloatToStr(sta) + "\nShotcrete\n" + Utf8ToCp949(tail);
        const std::string path = JoinPath(ProgramFolder(), name);
        PutFile(path, text);
        return path;
    }
    static std::string RawFile(const std::string &name, const std::vector<TTunPnt> &pnts, bool nez)
    {
        std::string text = nez ? "" : std::to_string(pnts.size()) + "\n";
        int k = 0;
        for (const TTunPnt &p : pnts)
            text += (nez ? "P" + std::to_string(++k) + " " : "") +
                    FormatC(nez ? "%.6f %.6f %.6f\n" : "%.6f,%.6f,%.6f\n", p.n, p.e, p.z);
        const std::string path = JoinPath(ProgramFolder(), name);
        PutFile(path, text);
        return path;
    }

    // The file chosen with a filter, then `messages` message boxes answered OK.
    void Open(const std::string &path, int filterIndex, bool add = false, int messages = 0)
    {
        dialogs.AnswerFile(path, filterIndex);
        for (int i = 0; i < messages; ++i)
            dialogs.AnswerMessage(IDOK);
        ASSERT_TRUE((add ? f.btnOpenTMF2 : f.btnOpenTMF)->UserClick());
    }
    // A RAW or NEZ file opened at a station chosen in the station dialog.
    void OpenAt(const std::string &path, int filterIndex, const std::string &station, bool add = false)
    {
        dialogs.AnswerFile(path, filterIndex);
        AnswerStation(station);
        ASSERT_TRUE((add ? f.btnOpenTMF2 : f.btnOpenTMF)->UserClick());
    }
    // The station dialog answered: station typed, layer chosen, "적 용".
    void AnswerStation(const std::string &station, int layer = 1)
    {
        dialogs.AnswerModal(mrNone, [station, layer](TForm &form) {
            auto &d = dynamic_cast<TFRawNEZ &>(form);
            ASSERT_TRUE(d.edMeasSta->UserType(station));
            TRadioButton *b[] = {d.cbMES_E, d.cbMES_S, d.cbMES_L};
            ASSERT_TRUE(b[layer]->UserClick());
            ASSERT_TRUE(d.AdvGlowButton1->UserClick());
        });
    }
    std::vector<std::string> Messages() const { return MessageTexts(dialogs); }
    const DialogCall &LastCall() const { return dialogs.Calls().back(); }
    // Points in the grid (rows with columns 1 to 4 filled).
    int GridPoints()
    {
        std::vector<TTunPnt> pnts;
        GridToTunPnts(f, pnts);
        return static_cast<int>(pnts.size());
    }
    std::string Cell(int col, int row) const { return f.DataGrid->Cell(col, row); }
    std::string Reg(int col, int row) const { return f.GridRegSta->Cell(col, row); }

    OwnProgramFolder home;
    TF1 f;
    ScriptedDialogs dialogs;
};

} // namespace

// ---- the page on a laptop's screen -----------------------------------------------------------

// At 1366 x 768 the point grid, the page's main table, showed two and a half rows while the page
// scrolled. Now the page needs no scrolling and the grid shows its header and at least twelve
// points; and no caption of the shown section runs into its value ("도면기준 여굴4.753").
TEST_F(MeasuredPage, OnALaptopScreenTheGridShowsTwelvePointsAndCaptionsStandApart)
{
    f.resize(1366, 768);
    QApplication::processEvents();
    ASSERT_TRUE(f.pSurvData->isVisible());
    const auto *holder = qobject_cast<const QScrollArea *>(f.pSurvData->parentWidget()->parentWidget());
    ASSERT_NE(holder, nullptr);
    EXPECT_LE(f.pSurvData->height(), holder->viewport()->height()) << "the page scrolls";
    const int rowHeight = f.DataGrid->rowHeight(1);
    ASSERT_GT(rowHeight, 0);
    EXPECT_GE(f.DataGrid->viewport()->height() / rowHeight - 1, 12) << "points shown below the header";

    const struct {
        const char *caption;
        const QWidget *value;
    } pairs[] = {{"도면기준 여굴", f.lblCADRF}, {"터널 중심고", f.lblTEle2}, {"스테이션", f.edCurSta}};
    for (const auto &p : pairs) {
        const QLabel *caption = nullptr;
        for (const QLabel *label : f.pSurvData->findChildren<QLabel *>())
            if (label->text() == QString::fromUtf8(p.caption) && label->isVisible())
                caption = label;
        ASSERT_NE(caption, nullptr) << p.caption;
        ASSERT_EQ(caption->parentWidget(), p.value->parentWidget());
        EXPECT_GE(caption->width(), caption->sizeHint().width()) << p.caption << " is cut";
        EXPECT_GE(p.value->x() - (caption->x() + caption->fontMetrics().horizontalAdvance(caption->text())), 6)
            << p.caption << " runs into its value";
    }
}

// Two files of one station, one saved by hand and one by the automatic run, were listed as two
// "100.000 굴착 본선A" rows with their paths out of sight. At 1366 x 768 each row shows the end of
// its path, the file's whole name, so the two rows differ.
TEST_F(MeasuredPage, FilesOfOneStationAreToldApartByTheirNamesOnALaptopScreen)
{
    f.resize(1366, 768);
    QApplication::processEvents();
    Open(TmfFile("100.TMF", 100.0), 1);
    Open(TmfFile("STA100_0000.TMF", 100.0), 1);
    for (int c = 0; c < 3; ++c)
        ASSERT_EQ(Reg(c, 1), Reg(c, 2)) << c;
    TStringGrid &g = *f.GridRegSta;
    QApplication::processEvents();
    // A row's path cell as painted while the other row is the selected one.
    const auto shown = [&](int row) {
        g.SetRow(3 - row);
        QApplication::processEvents();
        const QRect cell = g.visualRect(g.model()->index(row, 3)) & g.viewport()->rect();
        return g.viewport()->grab(cell).toImage();
    };
    const QImage manual = shown(1), automatic = shown(2);
    EXPECT_FALSE(manual.isNull());
    EXPECT_NE(manual, automatic);
    const QRect cell = g.visualRect(g.model()->index(2, 3)) & g.viewport()->rect();
    EXPECT_GE(cell.width(), g.fontMetrics().horizontalAdvance(QString::fromUtf8("…STA100_0000.TMF")) + 6);
}

// ---- opening -------------------------------------------------------------------------------

TEST_F(MeasuredPage, OpenTmfShowsTheSectionAndRegistersIt)
{
    const std::string path = TmfFile("a.TMF", 50.0);
    Open(path, 1);
    const FileDialogRequest &req = dialogs.Calls().at(1).file;
    EXPECT_EQ(req.filter, "터널 측정 파일(*.TMF)|*.TMF|터널 측정 파일(*.TUN)|*.TUN|터널 측정 파일(*.RAW)|*.RAW|"
                          "NEZ 파일(*.NEZ)|*.NEZ|측정원시파일 (*.TIN)|*.TIN");
    EXPECT_EQ(req.filterIndex, 1);
    EXPECT_EQ(req.defaultExt, "TMF");
    EXPECT_TRUE(Messages().size() == 0);
    EXPECT_EQ(GridPoints(), 4);
    EXPECT_EQ(Cell(0, 1), "1");
    EXPECT_EQ(Cell(1, 1), "0.2000");
    EXPECT_EQ(Cell(6, 1), "0");  // the design check found nothing
    EXPECT_EQ(f.edCurSta->Text(), "50.000");
    EXPECT_EQ(f.lblWhichDT->Caption(), "쇼크리트");
    EXPECT_EQ(f.lblSectNameDT->Caption(), "본선A");
    EXPECT_EQ(f.lblAEle2->Caption(), "50.0000");
    EXPECT_EQ(f.lblCenterOff2->Caption(), "0.0000");
    EXPECT_EQ(f.lblRF->Caption(), "0");
    EXPECT_TRUE(f.cbS2->Checked());
    EXPECT_EQ(f.btnOpenTMF->Hint(), path);
    EXPECT_EQ(CurSel2Meas.SectName, "본선A");
    EXPECT_EQ(SegL.size() + SegR.size(), 4u);
    EXPECT_EQ(Reg(0, 1), "50.000");
    EXPECT_EQ(Reg(1, 1), "쇼크리트");
    EXPECT_EQ(Reg(2, 1), "본선A");
    EXPECT_EQ(Reg(3, 1), path);
    // The same file again keeps its one row; another file takes the next.
    Open(path, 1);
    EXPECT_TRUE(CellEmpty(Reg(0, 2)));
    Open(TmfFile("b.TMF", 100.0), 1);
    EXPECT_EQ(Reg(0, 2), "100.000");
    EXPECT_TRUE(CellEmpty(Reg(0, 3)));
    EXPECT_EQ(f.edCurSta->Text(), "100.000");
}

TEST_F(MeasuredPage, TheChosenFilterChoosesTheReader)
{
    // Every file is named ".dat": only the filter tells its kind.
    const std::string tmf = TmfFile("t.dat", 50.0);
    const std::string tin = JoinPath(ProgramFolder(), "n.dat");
    {
        TSel2Meas t;
        ASSERT_EQ(MakeSel2Meas(1, &t, 60.0, false, false, ""), 1);
        ASSERT_EQ(WriteTMF(JoinPath(ProgramFolder(), "n.TMF"), CirclePoints(60.0, 1, kR, 0.1), t, true, wmTunnel), 1);
        std::filesystem::rename(JoinPath(ProgramFolder(), "n.TIN"), tin);
    }
    const std::string tun = TunFile("u.dat", 70.0);
    const std::string raw = RawFile("r.dat", CirclePoints(80.0, 1, kR, 0.3), false);
    const std::string nez = RawFile("z.dat", CirclePoints(90.0, 1, kR, 0.4), true);

    Open(tmf, 1);
    EXPECT_EQ(f.edCurSta->Text(), "50.000");
    Open(tun, 2);
    EXPECT_EQ(f.edCurSta->Text(), "70.000");
    EXPECT_EQ(Cell(1, 1), "0.1500");
    OpenAt(raw, 3, "80");
    EXPECT_EQ(f.edCurSta->Text(), "80.000");
    EXPECT_EQ(Cell(1, 2), "0.3000");  // reduced against the design
    OpenAt(nez, 4, "90");
    EXPECT_EQ(f.edCurSta->Text(), "90.000");
    EXPECT_EQ(Cell(1, 3), "0.4000");
    Open(tin, 5);
    EXPECT_EQ(f.edCurSta->Text(), "60.000");
    EXPECT_EQ(Cell(1, 4), "0.1000");
    EXPECT_EQ(GridPoints(), 4);
    EXPECT_TRUE(Messages().empty());
    // Five files, five rows.
    EXPECT_EQ(Reg(3, 5), tin);
    // A TMF file read through the TIN filter is a wrong version, and changes nothing.
    Open(tmf, 5, false, 1);
    EXPECT_EQ(Messages().back(), "파일 버젼이 틀립니다.");
    EXPECT_EQ(f.edCurSta->Text(), "60.000");
    EXPECT_EQ(f.btnOpenTMF->Hint(), tmf);
}

TEST_F(MeasuredPage, AddModeChecksStationAndLayerAndSortsAlongTheOutline)
{
    Open(TmfFile("a.TMF", 50.0), 1);
    const std::string other = TmfFile("b.TMF", 51.0);
    const std::string lining = TmfFile("c.TMF", 50.0, 0);
    const struct {
        std::string path;
        const char *message;
    } refused[] = {{other, "스테이션이 일치하지 않습니다."}, {lining, "단면 종류가 일치하지 않습니다."}};
    for (const auto &c : refused) {
        SCOPED_TRACE(c.message);
        Open(c.path, 1, true, 1);
        EXPECT_EQ(Messages().back(), c.message);
        EXPECT_EQ(LastCall().caption, "주의");
        EXPECT_EQ(GridPoints(), 4);
    }
    // The add dialog offers the scan filter besides.
    EXPECT_EQ(dialogs.Calls().at(2).file.filter,
              "터널 측정 파일(*.TMF)|*.TMF|터널 측정 파일(*.TUN)|*.TUN|터널 측정 파일(*.RAW)|*.RAW|"
              "NEZ 파일(*.NEZ)|*.NEZ|측정원시파일 (*.tin)|*.tin|스캔파일 (*.pnn)|*.pnn");
    // Same station and layer: the points join, sorted by their position along the outline.
    const std::string more = JoinPath(ProgramFolder(), "d.TMF");
    ASSERT_EQ(WriteTMF(more, CirclePoints(50.0, 1, kR, 0.05, {0.0, -3.0}), CurSel2Meas, false, wmTunnel), 1);
    Open(more, 1, true);
    ASSERT_EQ(GridPoints(), 6);
    std::vector<TTunPnt> pnts;
    GridToTunPnts(f, pnts);
    for (int k = 1; k < 6; ++k)
        EXPECT_LE(pnts[k - 1].pie_dist, pnts[k].pie_dist) << k;
    for (int r = 1; r <= 6; ++r)
        EXPECT_EQ(Cell(0, r), std::to_string(r));
    // A TMF added is not registered.
    EXPECT_TRUE(CellEmpty(Reg(0, 2)));
}

// Fault: a file added while the blank row of "한줄 삽입" stood was written from that row on, over
// the points below it, and the grid sorted anew from the points down to the next gap: the points
// below the blank row were gone, and nothing was said. The add names the row and asks for no
// file; the row deleted, the points join every point of the grid.
TEST_F(MeasuredPage, AddingAFileNamesTheBlankRowBeforePointsAndChangesNothing)
{
    const std::string three = JoinPath(ProgramFolder(), "three.TMF");
    TSel2Meas t;
    ASSERT_EQ(MakeSel2Meas(1, &t, 50.0, false, false, ""), 1);
    ASSERT_EQ(WriteTMF(three, CirclePoints(50.0, 1, kR, 0.2, {-2.5, -1.0, 1.9}), t, false, wmTunnel), 1);
    Open(three, 1);
    ASSERT_TRUE(f.DataGrid->UserSelectCell(1, 2));
    ASSERT_TRUE(f.AdvGlowButton35->UserClick());
    const auto cells = [&] {
        std::vector<std::string> all;
        for (int r = 0; r < f.DataGrid->RowCount(); ++r)
            for (int c = 0; c < f.DataGrid->ColCount(); ++c)
                all.push_back(Cell(c, r));
        return all;
    };
    const std::vector<std::string> before = cells();
    const std::string more = JoinPath(ProgramFolder(), "more.TMF");
    ASSERT_EQ(WriteTMF(more, CirclePoints(50.0, 1, kR, 0.05, {0.0, -3.0}), t, false, wmTunnel), 1);
    const std::size_t calls = dialogs.Calls().size();
    dialogs.AnswerMessage(IDOK);
    ASSERT_TRUE(f.btnOpenTMF2->UserClick());
    ASSERT_EQ(dialogs.Calls().size(), calls + 1);
    ASSERT_EQ(LastCall().kind, DialogKind::Message) << "no file asked for";
    EXPECT_EQ(LastCall().text, "2 번째 줄의 데이터를 확인하시오");
    EXPECT_EQ(cells(), before);

    ASSERT_TRUE(f.DataGrid->UserDeleteRow(2));
    Open(more, 1, true);
    EXPECT_EQ(GridPoints(), 5);
}

TEST_F(MeasuredPage, RefusedOpenChangesNothingAndTheSaveKeepsTheShownSection)
{
    InstModelText = "기계A";
    Open(TmfFile("a.TMF", 50.0), 1);
    const TSel2Meas shown = CurSel2Meas;
    const TSegList shownL = SegL;
    FileIPN = 12.5;
    // A TIN file at 250 whose target names 본선A, while the design there is 본선B.
    {
        TSel2Meas t;
        ASSERT_EQ(MakeSel2Meas(1, &t, 250.0, false, false, ""), 1);
        t.SectName = "본선A";
        InstModelText = "기계B";
        ASSERT_EQ(WriteTMF(JoinPath(ProgramFolder(), "w.TMF"), CirclePoints(250.0, 1, kR, 0.1), t, true, wmTunnel), 1);
        InstModelText = "기계A";
    }
    const struct {
        std::string path;
        int filter;
        bool add;
        const char *message;
    } cases[] = {
        {JoinPath(ProgramFolder(), "w.TIN"), 5, false, "스테이션 단면이 다릅니다!"},
        {JoinPath(ProgramFolder(), "w.TMF"), 1, false, "스테이션 단면이 다릅니다!"},
        {JoinPath(ProgramFolder(), "w.TIN"), 5, true, "스테이션이 일치하지 않습니다."},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.path);
        Open(c.path, c.filter, c.add, 1);
        EXPECT_EQ(Messages().back(), c.message);
        EXPECT_EQ(CurSel2Meas.Sta, shown.Sta);
        EXPECT_EQ(CurSel2Meas.SectName, shown.SectName);
        EXPECT_EQ(InstModelText, "기계A");
        EXPECT_EQ(FileIPN, 12.5);
        ASSERT_EQ(SegL.size(), shownL.size());
        EXPECT_EQ(SegL[0].Radius, shownL[0].Radius);
        EXPECT_EQ(f.edCurSta->Text(), "50.000");
        EXPECT_EQ(GridPoints(), 4);
    }
    // The save writes the shown points under the shown target.
    const std::string saved = JoinPath(ProgramFolder(), "s.TMF");
    dialogs.AnswerFile(saved, 1).AnswerMessage(IDOK);
    ASSERT_TRUE(f.AdvGlassButton16->UserClick());
    std::vector<TTunPnt> back;
    ASSERT_EQ(ReadTMF(saved, back, wmTunnel), 4);
    EXPECT_EQ(CurSel2Meas.Sta, 50.0);
    EXPECT_EQ(back[0].TargetSta, 50.0);
}

TEST_F(MeasuredPage, DesignCheckReportDoesNotStopTheOpen)
{
    TSel2Meas t;
    ASSERT_EQ(MakeSel2Meas(1, &t, 50.0, false, false, ""), 1);
    std::vector<TTunPnt> pnts = CirclePoints(50.0, 1, kR, 0.2);
    pnts[1].rdoff += 0.01;
    pnts[3].n += 0.01;
    const std::string path = JoinPath(ProgramFolder(), "m.TMF");
    ASSERT_EQ(WriteTMF(path, pnts, t, false, wmTunnel), 1);
    Open(path, 1, false, 1);
    ASSERT_EQ(Messages().size(), 1u);
    EXPECT_EQ(Messages()[0], "2 번째 자료 계산 이상 [여굴 오류]\n4 번째 자료 계산 이상 [좌표 오류]");
    EXPECT_EQ(LastCall().caption, "절대 주의");
    EXPECT_EQ(GridPoints(), 4);
    EXPECT_EQ(Cell(6, 2), "113");
    EXPECT_EQ(Cell(6, 4), "112");
}

TEST_F(MeasuredPage, TunChecksAndDate)
{
    const struct {
        std::string tail;
        const char *message;
    } refused[] = {
        {"CenterOff: 0.002\n", "Sta 50 평면/종단 이격에 이상이 있습니다."},
        {"Section: 본선B\n", "단면 종류가 일치하지 않습니다."},
    };
    for (const auto &c : refused) {
        SCOPED_TRACE(c.message);
        Open(TunFile("x.tun", 50.0, c.tail), 2, false, 1);
        EXPECT_EQ(Messages().back(), c.message);
        EXPECT_EQ(GridPoints(), 0);
        EXPECT_EQ(CurSel2Meas.SectName, "");
    }
    // A station without a section interval.
    Open(TunFile("g.tun", 155.0), 2, false, 1);
    EXPECT_EQ(Messages().back(), "Sta: 155 스테이션별 단면이 없습니다.[OpenTUN]");
    // Points without N and E: each one's stored coordinates are off its position.
    Open(TunFile("p.tun", 50.0, "", kR, true), 2, false, 1);
    EXPECT_EQ(Messages().back(), "1 번째 자료 계산 이상 [좌표 오류]\n2 번째 자료 계산 이상 [좌표 오류]\n"
                                 "3 번째 자료 계산 이상 [좌표 오류]\n4 번째 자료 계산 이상 [좌표 오류]");
    EXPECT_EQ(GridPoints(), 4);
    // The date line dates the target.
    Open(TunFile("d.tun", 50.0, "Section: 본선A\n08/03/05(D/M/Y)\n"), 2);
    EXPECT_EQ(GridPoints(), 4);
    EXPECT_EQ(CurSel2Meas.Date[0], 2005);
    EXPECT_EQ(CurSel2Meas.Date[2], 8);
    EXPECT_EQ(TunSectName, "본선A");
}

// ---- reopening -----------------------------------------------------------------------------

TEST_F(MeasuredPage, RegisteredRowsReopenByDoubleClick)
{
    const std::string a = TmfFile("a.TMF", 50.0);
    const std::string u = TunFile("b.TUN", 70.0);
    Open(a, 1);
    Open(u, 2);
    ASSERT_EQ(Reg(3, 2), u);
    ASSERT_TRUE(f.GridRegSta->UserDblClickCell(1, 1));
    EXPECT_EQ(f.edCurSta->Text(), "50.000");
    EXPECT_EQ(f.btnOpenTMF->Hint(), a);
    ASSERT_TRUE(f.GridRegSta->UserDblClickCell(0, 2));
    EXPECT_EQ(f.edCurSta->Text(), "70.000");
    EXPECT_TRUE(CellEmpty(Reg(0, 3)));
    // A file gone from its folder.
    std::remove(a.c_str());
    dialogs.AnswerMessage(IDOK);
    ASSERT_TRUE(f.GridRegSta->UserDblClickCell(0, 1));
    EXPECT_EQ(Messages().back(), "터널 측정 파일이 없습니다.");
    EXPECT_EQ(f.edCurSta->Text(), "70.000");
    // The header row and an empty row do nothing.
    f.GridRegSta->UserDblClickCell(0, 0);
    if (f.GridRegSta->RowCount() > 3)
        f.GridRegSta->UserDblClickCell(0, 3);
    EXPECT_EQ(Messages().size(), 1u);
}

TEST_F(MeasuredPage, PickedFileOpensByItsExtension)
{
    const std::string c = TmfFile("c.tmf", 70.0);
    const std::string a = TunFile("a.TUN", 50.0);
    const std::string b = JoinPath(ProgramFolder(), "b.xyz");
    PutFile(b, "x");
    dialogs.AnswerFiles({c, a, b});
    ASSERT_TRUE(f.AdvGlowButton37->UserClick());
    EXPECT_EQ(LastCall().file.options & ofAllowMultiSelect, ofAllowMultiSelect);
    ASSERT_EQ(f.cbDataFiles->Items().Count(), 3);
    EXPECT_EQ(f.cbDataFiles->Items()[0], "c.tmf");
    EXPECT_EQ(f.GridDataFiles->Cell(1, 2), b);

    dialogs.AnswerMessage(IDOK);
    f.cbDataFiles->SetItemIndex(-1);
    ASSERT_TRUE(f.AdvGlassButton2->UserClick());
    EXPECT_EQ(Messages().back(), "파일을 선택해 주세요!");
    EXPECT_TRUE(LastCall().plain);

    ASSERT_TRUE(f.cbDataFiles->UserChoose(0));
    ASSERT_TRUE(f.AdvGlassButton2->UserClick());
    EXPECT_EQ(f.edCurSta->Text(), "70.000");  // ".tmf" as well as ".TMF"
    ASSERT_TRUE(f.cbDataFiles->UserChoose(1));
    ASSERT_TRUE(f.AdvGlassButton2->UserClick());
    EXPECT_EQ(f.edCurSta->Text(), "50.000");
    dialogs.AnswerMessage(IDOK);
    ASSERT_TRUE(f.cbDataFiles->UserChoose(2));
    ASSERT_TRUE(f.AdvGlassButton2->UserClick());
    EXPECT_EQ(Messages().back(), "지원하지 않는 파일 입니다!");
    EXPECT_TRUE(LastCall().plain);
}

// ---- saving --------------------------------------------------------------------------------

TEST_F(MeasuredPage, SaveAsTmfAndNez)
{
    Open(TmfFile("a.TMF", 50.0), 1);
    const std::string tmf = JoinPath(ProgramFolder(), "saved.TMF");
    dialogs.AnswerFile(tmf, 1).AnswerMessage(IDOK);
    ASSERT_TRUE(f.AdvGlassButton16->UserClick());
    const FileDialogRequest &req = dialogs.Calls().at(dialogs.Calls().size() - 2).file;
    EXPECT_TRUE(req.save);
    EXPECT_EQ(req.filter, "터널 측정 파일(*.TMF)|*.TMF|NEZ(쉼표 분리)(*.NEZ)|*.NEZ|모든 파일(*.*)|*.*");
    EXPECT_EQ(req.defaultExt, ".TMF");
    EXPECT_EQ(req.initialDir, ProgramFolder());
    EXPECT_EQ(Messages().back(), "터널측점을 저장했습니다.");
    EXPECT_EQ(LastCall().caption, "주의");
    std::vector<TTunPnt> back;
    ASSERT_EQ(ReadTMF(tmf, back, wmTunnel), 4);
    EXPECT_NEAR(back[2].rdoff, 0.2, 1e-4);  // through the grid's 4 decimals
    // The save neither registers the file nor empties the grid.
    EXPECT_TRUE(CellEmpty(Reg(0, 2)));
    EXPECT_EQ(GridPoints(), 4);

    const std::string nez = JoinPath(ProgramFolder(), "saved.NEZ");
    dialogs.AnswerFile(nez, 2).AnswerMessage(IDOK);
    ASSERT_TRUE(f.AdvGlassButton16->UserClick());
    EXPECT_EQ(Messages().back(), "NEZ 파일로 저장했습니다.");
    EXPECT_EQ(FileBytes(nez).substr(0, 2), "1,");
    std::vector<TTunPnt> pnts;
    EXPECT_EQ(ReadNEZ(nez, pnts), 4);
    // A name typed without an extension with the NEZ type chosen: a .NEZ file, never NEZ text
    // under the name of a measured-section file.
    const std::string typed = JoinPath(ProgramFolder(), "typed");
    dialogs.AnswerFile(typed, 2).AnswerMessage(IDOK);
    ASSERT_TRUE(f.AdvGlassButton16->UserClick());
    EXPECT_EQ(FileBytes(typed + ".NEZ"), FileBytes(nez));
    EXPECT_FALSE(FileExists(typed + ".TMF"));

    const struct {
        int filter;
        const char *message;
    } failed[] = {{1, "터널측점을 저장하지 못했습니다."}, {2, "NEZ 파일로 저장 하지 못했습니다."}};
    for (const auto &c : failed) {
        dialogs.AnswerFile(JoinPath(ProgramFolder(), "no/such/f.TMF"), c.filter).AnswerMessage(IDOK);
        ASSERT_TRUE(f.AdvGlassButton16->UserClick());
        EXPECT_EQ(Messages().back(), c.message);
        EXPECT_EQ(LastCall().caption, "주의");
    }
    dialogs.CancelFile();
    ASSERT_TRUE(f.AdvGlassButton16->UserClick());
    EXPECT_EQ(Messages().size(), 5u);
}

// The blank row of "한줄 삽입" ended the points a save wrote: a file saved
// before the missing point was measured lost every point below the row, and
// nothing was said. The save names the row and asks for no file; the row
// filled or deleted, every point is written.
TEST_F(MeasuredPage, ASaveNamesTheBlankRowBeforePointsAndWritesNothing)
{
    Open(TmfFile("a.TMF", 50.0), 1);
    ASSERT_TRUE(f.DataGrid->UserSelectCell(1, 3));
    ASSERT_TRUE(f.AdvGlowButton35->UserClick());
    const std::size_t calls = dialogs.Calls().size();
    dialogs.AnswerMessage(IDOK);
    ASSERT_TRUE(f.AdvGlassButton16->UserClick());
    ASSERT_EQ(dialogs.Calls().size(), calls + 1) << "no file asked for";
    EXPECT_EQ(Messages().back(), "3 번째 줄의 데이터를 확인하시오");
    ASSERT_TRUE(f.DataGrid->UserDeleteRow(3));
    const std::string tmf = JoinPath(ProgramFolder(), "saved.TMF");
    dialogs.AnswerFile(tmf, 1).AnswerMessage(IDOK);
    ASSERT_TRUE(f.AdvGlassButton16->UserClick());
    std::vector<TTunPnt> back;
    EXPECT_EQ(ReadTMF(tmf, back, wmTunnel), 4);
}

TEST_F(MeasuredPage, SaveFailingForFileSizeKeepsTheOlderFile)
{
    Open(TmfFile("a.TMF", 50.0), 1);
    const std::string path = JoinPath(ProgramFolder(), "old.TMF");
    PutFile(path, "older");
    dialogs.AnswerFile(path, 1).AnswerMessage(IDOK);
    rlimit old{};
    ASSERT_EQ(getrlimit(RLIMIT_FSIZE, &old), 0);
    rlimit small = old;
    small.rlim_cur = 400;  // the header fits, the four points do not
    const auto handler = std::signal(SIGXFSZ, SIG_IGN);
    ASSERT_EQ(setrlimit(RLIMIT_FSIZE, &small), 0);
    const bool clicked = f.AdvGlassButton16->UserClick();
    setrlimit(RLIMIT_FSIZE, &old);
    std::signal(SIGXFSZ, handler);
    ASSERT_TRUE(clicked);
    EXPECT_EQ(Messages().back(), "터널측점을 저장하지 못했습니다.");
    EXPECT_EQ(FileBytes(path), "older");
}

// A section read with a name longer than the measured files' target holds: its points are shown
// and reduced against it (the target was made with the name cut, which named no section), and a
// TMF save is refused with the reason instead of writing the name cut short. The points stay, and
// the NEZ save still takes them.
TEST_F(MeasuredPage, ALongNamedSectionIsMeasuredAgainstAndItsTmfSaveIsRefusedWithTheReason)
{
    const std::string longName = std::string(140, 'L') + "-긴단면";
    AddCircleSection(longName, 1, kR);
    SelTable.Add(150, 160, longName, "");
    OpenAt(RawFile("l.raw", CirclePoints(155.0, 1, kR, 0.3), false), 3, "155");
    EXPECT_EQ(f.lblSectNameDT->Caption(), longName);
    // The name is cut at the page's edge: it does not widen the page past its tools.
    f.resize(1366, 768);
    QApplication::processEvents();
    const auto *holder = qobject_cast<const QScrollArea *>(f.pSurvData->parentWidget()->parentWidget());
    ASSERT_NE(holder, nullptr);
    EXPECT_LE(f.pSurvData->width(), holder->viewport()->width()) << "the page scrolls sideways";
    std::vector<TTunPnt> shown;
    GridToTunPnts(f, shown);
    ASSERT_EQ(shown.size(), 4u);
    for (const TTunPnt &p : shown) EXPECT_NEAR(p.rdoff, 0.3, 1e-4);  // the grid's 4 decimals

    const std::string tmf = JoinPath(ProgramFolder(), "long.TMF");
    dialogs.AnswerFile(tmf, 1).AnswerMessage(IDOK).AnswerMessage(IDOK);
    ASSERT_TRUE(f.AdvGlassButton16->UserClick());
    const std::vector<std::string> said = Messages();
    ASSERT_GE(said.size(), 2u);
    EXPECT_EQ(said[said.size() - 2], MeasFileNameRefusal(longName));
    EXPECT_EQ(said.back(), "터널측점을 저장하지 못했습니다.");
    EXPECT_FALSE(FileExists(tmf));
    EXPECT_EQ(GridPoints(), 4);

    const std::string nez = JoinPath(ProgramFolder(), "long.NEZ");
    dialogs.AnswerFile(nez, 2).AnswerMessage(IDOK);
    ASSERT_TRUE(f.AdvGlassButton16->UserClick());
    EXPECT_EQ(Messages().back(), "NEZ 파일로 저장했습니다.");
    std::vector<TTunPnt> back;
    EXPECT_EQ(ReadNEZ(nez, back), 4);
}

// Fault: 아니요 to "측점이 있습니다. 저장할까요 ?" emptied the grid at once, so a RAW or NEZ open whose
// station dialog was then cancelled, or an open refused after the question, opened nothing and
// left the grid empty (예 emptied it too). The grid stays as it was, points saved at 예 as the
// file's, until an open goes through.
TEST_F(MeasuredPage, AnOpenCancelledOrRefusedAfterTheQuestionKeepsTheGrid)
{
    const std::string a = TmfFile("a.TMF", 50.0);
    const std::string raw = RawFile("r.raw", CirclePoints(70.0, 1, kR, 0.3), false);
    const std::string nez = RawFile("n.nez", CirclePoints(70.0, 1, kR, 0.3), true);
    const std::string noPoint = RawFile("e.nez", {}, true);
    // A TMF, and its TIN, naming a section the design does not give their station.
    TSel2Meas other;
    ASSERT_EQ(MakeSel2Meas(1, &other, 50.0, false, false, ""), 1);
    other.SectName = "본선B";
    const std::string tmf = JoinPath(ProgramFolder(), "o.TMF");
    ASSERT_EQ(WriteTMF(tmf, CirclePoints(50.0, 1, kR, 0.2), other, true, wmTunnel), 1);
    const std::string tun = TunFile("c.tun", 50.0, "CenterOff: 0.002\n");
    const auto cancelled = [this] { dialogs.AnswerModal(mrCancel); };
    const auto refused = [this] { dialogs.AnswerMessage(IDOK); };
    const struct {
        const char *name;
        std::string file;
        int filter;
        std::function<void()> after;  // the open's dialogs after the question
    } cases[] = {
        {"RAW, the station dialog cancelled", raw, 3, cancelled},
        {"NEZ, the station dialog cancelled", nez, 4, cancelled},
        {"NEZ without a point", noPoint, 4,
         [&] {
             AnswerStation("70");
             refused();
         }},
        {"TMF of another section", tmf, 1, refused},
        {"TIN of another section", ChangeFileExt(tmf, ".TIN"), 5, refused},
        {"TUN of other offsets", tun, 2, refused},
    };
    const auto cells = [this] {
        std::vector<std::string> all;
        for (int r = 1; r < f.DataGrid->RowCount(); ++r)
            for (int c = 0; c < f.DataGrid->ColCount(); ++c)
                all.push_back(Cell(c, r));
        return all;
    };
    const std::string saved = JoinPath(ProgramFolder(), "saved.TMF");
    for (const auto &c : cases) {
        for (const bool yes : {false, true}) {
            SCOPED_TRACE(std::string(c.name) + (yes ? ", 예" : ", 아니요"));
            std::remove(saved.c_str());
            ClearDataGrid(f, false);
            Open(a, 1);
            ASSERT_TRUE(f.DataGrid->UserInsertRow(2));
            const std::vector<std::string> before = cells();
            const std::size_t calls = dialogs.Calls().size();
            dialogs.AnswerFile(c.file, c.filter).AnswerMessage(yes ? IDYES : IDNO);
            if (yes)
                dialogs.AnswerFile(saved);
            c.after();
            ASSERT_TRUE(f.btnOpenTMF->UserClick());
            ASSERT_GT(dialogs.Calls().size(), calls + 1);
            EXPECT_EQ(dialogs.Calls()[calls + 1].text, "측점이 있습니다. 저장할까요 ?");
            EXPECT_EQ(cells(), before);
            EXPECT_EQ(FileExists(saved), yes);
            EXPECT_EQ(GridHoldsPointsInNoFile(f, false), !yes);
        }
    }
}

// ---- the station dialog --------------------------------------------------------------------

TEST_F(MeasuredPage, StationDialogMessagesKeepItOpen)
{
    const std::string raw = RawFile("r.raw", CirclePoints(80.0, 1, kR, 0.3), false);
    std::vector<std::string> shown;
    const struct {
        const char *station;
        int layer;
        const char *message;
    } cases[] = {
        {"155", 1, "155 스테이션별 단면이 없습니다.[RawNEZ::SetMeasure]"},
        {"180", 1, "180 단면이 없습니다."},
        {"250", 0, "250 단면 타입이 없습니다."},
        {"290", 1, "290 종단 선형에 선택된 스테이션이 없습니다."},
        {"500.5", 1, "500.5 평면 선형에 없습니다."},
    };
    dialogs.AnswerFile(raw, 3);
    dialogs.AnswerModal(mrNone, [&](TForm &form) {
        auto &d = dynamic_cast<TFRawNEZ &>(form);
        // Shown, so that a default button could take the Enter as well: one message per Enter.
        d.show();
        TRadioButton *b[] = {d.cbMES_E, d.cbMES_S, d.cbMES_L};
        for (const auto &c : cases) {
            dialogs.AnswerMessage(IDOK);
            b[c.layer]->SetChecked(true);
            ASSERT_TRUE(d.edMeasSta->UserType(c.station));
            QKeyEvent enter(QEvent::KeyPress, Qt::Key_Return, Qt::NoModifier);
            QApplication::sendEvent(d.edMeasSta, &enter);
            shown.push_back(dialogs.Calls().back().text);
            // "적 용" does not close it on a refused station.
            dialogs.AnswerMessage(IDOK);
            ASSERT_TRUE(d.AdvGlowButton1->UserClick());
            EXPECT_EQ(d.ModalResult(), mrNone);
        }
        // An empty station: nothing, no message.
        const std::size_t calls = dialogs.Calls().size();
        ASSERT_TRUE(d.edMeasSta->UserType(""));
        ASSERT_TRUE(d.AdvGlowButton1->UserClick());
        EXPECT_EQ(dialogs.Calls().size(), calls);
        // Choosing the lining layer builds the target at once: 본선A has no lining.
        ASSERT_TRUE(d.edMeasSta->UserType("40"));
        dialogs.AnswerMessage(IDOK);
        ASSERT_TRUE(d.cbMES_L->UserClick());
        EXPECT_EQ(dialogs.Calls().back().text, "40 단면 타입이 없습니다.");
        EXPECT_EQ(d.Sel2Meas.Layer, 2);
        ASSERT_TRUE(d.AdvGlowButton2->UserClick());
        d.hide();
    });
    ASSERT_TRUE(f.btnOpenTMF->UserClick());
    ASSERT_EQ(shown.size(), std::size(cases));
    for (std::size_t i = 0; i < shown.size(); ++i)
        EXPECT_EQ(shown[i], cases[i].message);
    EXPECT_EQ(GridPoints(), 0);
    EXPECT_TRUE(CellEmpty(Reg(0, 1)));
}

// A station that is no number was read as station 0, so points of station 50 were listed as a
// section at 0 with a station difference of 50 each. The box takes numbers only, and a text that
// is still no number is refused there: the dialog stays open until a station is given.
TEST_F(MeasuredPage, StationDialogRefusesAStationThatIsNoNumber)
{
    const std::string raw = RawFile("r50.raw", CirclePoints(50.0, 1, kR, 0.3), false);
    const char *const texts[] = {"abc", "12abc", "1,5", "-"};
    dialogs.AnswerFile(raw, 3);
    dialogs.AnswerModal(mrNone, [&](TForm &form) {
        auto &d = dynamic_cast<TFRawNEZ &>(form);
        for (const char *text : texts) {
            ASSERT_TRUE(d.edMeasSta->UserType(text));
            dialogs.AnswerMessage(IDOK);
            ASSERT_TRUE(d.AdvGlowButton1->UserClick());
            EXPECT_EQ(dialogs.Calls().back().text, "스테이션 값이 숫자가 아닙니다.") << text;
            EXPECT_EQ(d.ModalResult(), mrNone) << text;
        }
        // Keys that make no number do not reach the box.
        ASSERT_TRUE(d.edMeasSta->UserType(""));
        for (const char *key : {"a", "5", "b", "0", "x"}) {
            QKeyEvent press(QEvent::KeyPress, 0, Qt::NoModifier, QString::fromUtf8(key));
            QApplication::sendEvent(d.edMeasSta, &press);
        }
        EXPECT_EQ(d.edMeasSta->Text(), "50");
        ASSERT_TRUE(d.AdvGlowButton1->UserClick());
    });
    ASSERT_TRUE(f.btnOpenTMF->UserClick());
    EXPECT_EQ(Messages().size(), std::size(texts));
    ASSERT_EQ(GridPoints(), 4);
    EXPECT_EQ(f.edCurSta->Text(), "50.000");
    for (int r = 1; r <= 4; ++r)
        EXPECT_NEAR(LeadingFloat(Cell(14, r)), 0.0, 1e-4) << "station difference of row " << r;
}

// Fault: 취 소 or Esc with a station typed in the box (not yet applied) first built that station's
// target, and a refused one answered the cancel with its message ("0 단면 타입이 없습니다."). A cancel
// gives no station: no message, nothing opened.
TEST_F(MeasuredPage, StationDialogCancelledWithAStationTypedSaysNothing)
{
    const std::string raw = RawFile("c.raw", CirclePoints(50.0, 1, kR, 0.3), false);
    for (const bool esc : {false, true}) {
        SCOPED_TRACE(esc ? "Esc" : "취 소");
        dialogs.AnswerFile(raw, 3);
        dialogs.AnswerModal(mrCancel, [esc](TForm &form) {
            auto &d = dynamic_cast<TFRawNEZ &>(form);
            d.show();
            QApplication::setActiveWindow(&d);
            d.edMeasSta->setFocus(Qt::OtherFocusReason);
            ASSERT_TRUE(d.edMeasSta->UserType("155"));  // a station the table gives no section
            if (esc) {
                d.reject();
            } else {
                d.AdvGlowButton2->setFocus(Qt::MouseFocusReason);
                ASSERT_TRUE(d.AdvGlowButton2->UserClick());
            }
            d.hide();
        });
        const std::size_t before = Messages().size();
        ASSERT_TRUE(f.btnOpenTMF->UserClick());
        EXPECT_EQ(Messages().size(), before) << Messages().back();
        EXPECT_EQ(GridPoints(), 0);
    }
}

TEST_F(MeasuredPage, StationDialogWithoutAProfile)
{
    const std::string nez = RawFile("n.nez", CirclePoints(80.0, 1, kR, 0.3), true);
    // Horizontal alignment only.
    DeleteTRoad(Road);
    Road = CreateTRoad();
    ASSERT_TRUE(Road->AddLine(0, 0, 0, 300, 0, 300, -1));
    dialogs.AnswerFile(nez, 4);
    dialogs.AnswerModal(mrNone, [this](TForm &form) {
        auto &d = dynamic_cast<TFRawNEZ &>(form);
        dialogs.AnswerMessage(IDOK);
        ASSERT_TRUE(d.edMeasSta->UserType("80"));
        ASSERT_TRUE(d.AdvGlowButton1->UserClick());
        ASSERT_TRUE(d.AdvGlowButton2->UserClick());
    });
    ASSERT_TRUE(f.btnOpenTMF->UserClick());
    EXPECT_EQ(Messages().at(0), "80 종단 선형이 없습니다.");
}

TEST_F(MeasuredPage, RawAndNezAddModeAndEmptyNez)
{
    Open(TmfFile("a.TMF", 80.0), 1);
    const std::string raw = RawFile("r.raw", CirclePoints(80.0, 1, kR, 0.3, {0.1}), false);
    dialogs.AnswerFile(raw, 3);
    AnswerStation("81");
    dialogs.AnswerMessage(IDOK);
    ASSERT_TRUE(f.btnOpenTMF2->UserClick());
    EXPECT_EQ(Messages().back(), "스테이션이 일치하지 않습니다.");
    EXPECT_EQ(GridPoints(), 4);
    OpenAt(raw, 3, "80", true);
    EXPECT_EQ(GridPoints(), 5);
    EXPECT_EQ(Reg(3, 2), raw);  // a RAW file is registered in both modes
    // A NEZ file without a whole point line.
    const std::string empty = JoinPath(ProgramFolder(), "e.nez");
    PutFile(empty, "P1 1 2\n");
    dialogs.AnswerFile(empty, 4);
    AnswerStation("80");
    dialogs.AnswerMessage(IDOK);
    ASSERT_TRUE(f.btnOpenTMF->UserClick());
    EXPECT_EQ(Messages().back(), "데이터가 없습니다.");
    EXPECT_EQ(GridPoints(), 5);
}

// ---- TUN to TMF ----------------------------------------------------------------------------

TEST_F(MeasuredPage, BatchConvertsTheTunFilesThatAgreeWithTheDesign)
{
    Open(TmfFile("shown.TMF", 50.0), 1);
    const TSegList shownL = SegL;
    // Section positions only: the conversion puts them in the world.
    const std::string a = TunFile("a.TUN", 40.0, "", kR, true);
    const std::string b = TunFile("b.TUN", 100.0, "", kR, true);
    // At 250 the design is 본선B.
    const std::string c = TunFile("c.TUN", 250.0, "Section: 본선A\n", kR, true);
    dialogs.AnswerFiles({a, b, c}).AnswerMessage(IDOK);
    ASSERT_TRUE(f.AdvGlassButton14->UserClick());
    const FileDialogRequest &req = dialogs.Calls().at(dialogs.Calls().size() - 2).file;
    EXPECT_EQ(req.filter, "터널 측정 파일(*.TUN)|*.TUN|모든 파일(*.*)|*.*");
    EXPECT_EQ(req.defaultExt, "TUN");
    EXPECT_EQ(req.options & (ofAllowMultiSelect | ofFileMustExist), ofAllowMultiSelect | ofFileMustExist);
    EXPECT_EQ(Messages().back(), "3 개 파일 중에\n\n2 개 처리되었습니다.");
    EXPECT_EQ(LastCall().caption, "TUN ==> TMF");
    EXPECT_FALSE(FileExists(JoinPath(ProgramFolder(), "c.TMF")));
    // The page, its target and its outline are as they were.
    EXPECT_EQ(f.edCurSta->Text(), "50.000");
    EXPECT_EQ(CurSel2Meas.Sta, 50.0);
    EXPECT_EQ(SegL.size(), shownL.size());
    EXPECT_EQ(GridPoints(), 4);
    std::vector<TTunPnt> pnts;
    ASSERT_EQ(ReadTMF(JoinPath(ProgramFolder(), "a.TMF"), pnts, wmTunnel), 4);
    const double a0 = kAngles[0];
    for (const TTunPnt &p : pnts) {
        EXPECT_EQ(p.err_no, 0);
        EXPECT_EQ(p.sd, 0.0);
        EXPECT_EQ(p.hzrad, 0.0);
        EXPECT_EQ(p.vrad, 0.0);
        EXPECT_EQ(p.n, 40.0);  // world coordinates from the design
    }
    EXPECT_NEAR(pnts[0].e, (kR + 0.15) * std::sin(a0), 1e-5);
    EXPECT_NEAR(pnts[0].z, 50.0 + (kR + 0.15) * std::cos(a0), 1e-5);
}

// TUN files of a section whose name the TMF target cannot hold: none is written, the reason is
// said once for the batch, not once per file, and the others are converted.
TEST_F(MeasuredPage, BatchSaysOnceWhyTheFilesOfALongNamedSectionAreNotWritten)
{
    const std::string longName(150, 'L');
    AddCircleSection(longName, 1, kR);
    SelTable.Add(150, 160, longName, "");
    const std::string a = TunFile("a.TUN", 40.0, "", kR, true);
    const std::string l1 = TunFile("l1.TUN", 152.0, "", kR, true);
    const std::string l2 = TunFile("l2.TUN", 158.0, "", kR, true);
    dialogs.AnswerFiles({l1, a, l2}).AnswerMessage(IDOK).AnswerMessage(IDOK);
    ASSERT_TRUE(f.AdvGlassButton14->UserClick());
    EXPECT_EQ(Messages(), (std::vector<std::string>{MeasFileNameRefusal(longName),
                                                    "3 개 파일 중에\n\n1 개 처리되었습니다."}));
    EXPECT_TRUE(FileExists(JoinPath(ProgramFolder(), "a.TMF")));
    EXPECT_FALSE(FileExists(JoinPath(ProgramFolder(), "l1.TMF")));
    EXPECT_FALSE(FileExists(JoinPath(ProgramFolder(), "l2.TMF")));
    // The next command says it again.
    dialogs.AnswerFiles({l1}).AnswerMessage(IDOK).AnswerMessage(IDOK);
    ASSERT_TRUE(f.AdvGlassButton14->UserClick());
    EXPECT_EQ(Messages().size(), 4u);
}

TEST_F(MeasuredPage, BatchCountsOnlyWrittenFiles)
{
    const std::string a = TunFile("a.TUN", 40.0);
    const std::string b = TunFile("b.TUN", 100.0);
    // Break distances computed against another outline.
    const std::string c = TunFile("c.TUN", 60.0, "", kR + 0.4);
    std::filesystem::create_directory(JoinPath(ProgramFolder(), "b.TMF"));  // cannot be written
    dialogs.AnswerFiles({a, b, c}).AnswerMessage(IDOK);
    ASSERT_TRUE(f.AdvGlassButton14->UserClick());
    EXPECT_EQ(Messages().back(), "3 개 파일 중에\n\n1 개 처리되었습니다.");
    EXPECT_FALSE(FileExists(JoinPath(ProgramFolder(), "c.TMF")));
    // Cancel: no count.
    dialogs.CancelFile();
    ASSERT_TRUE(f.AdvGlassButton14->UserClick());
    EXPECT_EQ(Messages().size(), 1u);
}

// ---- the station list of the station dialog ------------------------------------------------

namespace {
std::vector<std::string> ListOf(const TFRawNEZ &d)
{
    const TStringList items = d.cbStaList->Items();
    std::vector<std::string> out;
    for (int i = 0; i < items.Count(); ++i)
        out.push_back(items[i]);
    return out;
}
} // namespace

// From the alignment's range with the settings: without SETSTALIST interval 0, chain 20 and only
// stations with a section; with them their values.
TEST_F(MeasuredPage, StationDialogListsTheAlignmentsStations)
{
    {
        TFRawNEZ d(f);
        const auto list = ListOf(d);
        ASSERT_EQ(list.size(), 16u);
        EXPECT_EQ(list.front(), "0.000");
        EXPECT_EQ(list[1], "20.000");
        EXPECT_EQ(list.back(), "300.000");
    }
    WriteSetting(f.SettingsPath, Setting::INC, "5");
    WriteSetting(f.SettingsPath, Setting::INCCHAIN, "0");
    WriteSetting(f.SettingsPath, Setting::ISSELSECT, "1");
    {
        TFRawNEZ d(f);
        const auto list = ListOf(d);
        EXPECT_EQ(list.size(), 60u) << "155 lies between two sections";
        EXPECT_EQ(std::count(list.begin(), list.end(), "155.000"), 0);
        EXPECT_EQ(std::count(list.begin(), list.end(), "150.000"), 1);
    }
    WriteSetting(f.SettingsPath, Setting::ISSELSECT, "0");
    EXPECT_EQ(ListOf(TFRawNEZ(f)).size(), 61u);
    // No alignment: an empty list and no message.
    DeleteTRoad(Road);
    Road = nullptr;
    EXPECT_TRUE(ListOf(TFRawNEZ(f)).empty());
    EXPECT_TRUE(Messages().empty());
}

// "..." asks TFStaLst for the five values, starting at the alignment's ends.
TEST_F(MeasuredPage, StationListDialogGivesItsFiveValues)
{
    TFRawNEZ d(f);
    const auto answer = [this](std::string from, std::string to, std::string interval, std::string chain,
                               bool sectioned, std::string *shownFrom = nullptr) {
        dialogs.AnswerModal(mrNone, [=](TForm &form) {
            auto &s = dynamic_cast<TFStaLst &>(form);
            if (shownFrom)
                *shownFrom = s.edtSsta->Text() + " " + s.edtEsta->Text();
            ASSERT_TRUE(s.edtSsta->UserType(from));
            ASSERT_TRUE(s.edtEsta->UserType(to));
            ASSERT_TRUE(s.edtInterval->UserType(interval));
            ASSERT_TRUE(s.edtInterval2->UserType(chain));
            if (s.cbSelSect->Checked() != sectioned) {
                ASSERT_TRUE(s.cbSelSect->UserClick());
            }
            ASSERT_TRUE(s.AdvGlowButton1->UserClick());
        });
    };
    std::string shown;
    answer("100", "120", "5", "0", false, &shown);
    ASSERT_TRUE(d.btnStaList->UserClick());
    EXPECT_EQ(shown, "0.000 300.000");
    EXPECT_EQ(ListOf(d), (std::vector<std::string>{"100.000", "105.000", "110.000", "115.000", "120.000"}));
    // Only sectioned stations (155 lies between two sections), a whole chain of 10.
    answer("140", "170", "5", "10", true);
    ASSERT_TRUE(d.btnStaList->UserClick());
    EXPECT_EQ(ListOf(d), (std::vector<std::string>{"140.000", "145.000", "150.000", "160.000", "165.000", "170.000"}));
    // Too small an interval: the message and an empty list; a non-number: an empty list, silently.
    answer("100", "120", "0.0005", "0", false);
    dialogs.AnswerMessage(IDOK);
    ASSERT_TRUE(d.btnStaList->UserClick());
    EXPECT_EQ(Messages().back(), "계산 간격이 너무 작습니다.\n 다시 입력해 주세요");
    EXPECT_TRUE(ListOf(d).empty());
    answer("100", "120", "5", "0", false);
    ASSERT_TRUE(d.btnStaList->UserClick());
    answer("100", "120", "5", "x", false);
    const std::size_t shownMessages = Messages().size();
    ASSERT_TRUE(d.btnStaList->UserClick());
    EXPECT_TRUE(ListOf(d).empty());
    EXPECT_EQ(Messages().size(), shownMessages);
    // Picking an entry builds the target there.
    answer("100", "120", "5", "0", false);
    ASSERT_TRUE(d.btnStaList->UserClick());
    ASSERT_TRUE(d.cbStaList->UserChoose(2));
    EXPECT_EQ(d.edMeasSta->Text(), "110.000");
    EXPECT_EQ(d.Sel2Meas.Sta, 110.0);
    EXPECT_EQ(d.lblMeasSectName->Caption(), "본선A");
}
