// The scan page as a user works it: a scan file chosen, a range loaded with the axis, the station
// list, a station applied and handed to the measured-data page, every station saved; the view's
// mouse and wheel.
#include "../shell/ShellTestSupport.h"
#include "../model/model_fixture.h"

#include "FilePaths.h"
#include "Fm1.h"
#include "InstInfo.h"
#include "InstrexSim.h"
#include "Instrument.h"
#include "MeasFiles.h"
#include "MeasuredGrid.h"
#include "ModelGlobals.h"
#include "ScanFile.h"
#include "ScanPage.h"
#include "ScanView.h"
#include "SectionEditing.h"
#include "SimDialog.h"
#include "TRoad.h"
#include "ViewFrames.h"
#include "fmFrameBox.h"
#include "CadFile.h"

#include <QApplication>
#include <QOpenGLWidget>
#include <QTimer>
#include <QTest>

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <functional>
#include <map>
#include <random>

namespace {

constexpr double kOverBreak = 0.12;

// What the section view shows: the drawing's entities, the marks over it, and the view.
struct Shown {
    std::size_t entities = 0;
    std::vector<std::string> marks;
    double scale = 0.0;
    CadViewPoint centre;
};
Shown Now()
{
    Shown s;
    s.entities = SectionFrame->GetCADImage()->Entities.size();
    for (const auto& m : SectionFrame->Overlay) s.marks.push_back(m->Name);
    s.scale = SectionFrame->sgPaintBox->View().Scale();
    s.centre = SectionFrame->sgPaintBox->View().Centre();
    return s;
}
// The same drawing, marks and view (1e-9 relative; 1e-9 m).
void ExpectShown(const Shown& now, const Shown& was)
{
    EXPECT_EQ(now.entities, was.entities);
    EXPECT_EQ(now.marks, was.marks);
    EXPECT_NEAR(now.scale, was.scale, 1e-9 * was.scale);
    EXPECT_NEAR(now.centre.u, was.centre.u, 1e-9);
    EXPECT_NEAR(now.centre.v, was.centre.v, 1e-9);
}

class ScanData : public ::testing::Test {
protected:
    OwnProgramFolder home;
    void SetUp() override
    {
        ResetModelGlobals();
        ScanFileName.clear();
        ScanStationIndex.clear();
        ShowWithProject(f, dialogs, wmTunnel);
        ASSERT_TRUE(f.Pager1->UserSelectPage(f.pScan->PageIndex()));
        QApplication::processEvents();
        // Due north, level at z 10; a circle of radius 5 (shotcrete) from station 0 to 100.
        Road = CreateTRoad();
        ASSERT_TRUE(Road->AddLine(0, 0, 0, 100, 0, 100, -1));
        ASSERT_TRUE(Road->AddLineV(0, 10, 100, 10, 0));
        AddCircleSection("A", 1, 5.0);
        SelTable.Clear();
        SelTable.AddRow({0, 100, "A", ""});
    }
    void TearDown() override
    {
        ScanFileName.clear();
        ScanStationIndex.clear();
        ResetProgramState();
    }

    std::vector<DialogCall> Messages() const
    {
        std::vector<DialogCall> shown;
        for (const DialogCall& c : dialogs.Calls())
            if (c.kind == DialogKind::Message) shown.push_back(c);
        return shown;
    }
    std::string LastMessage() const { return Messages().empty() ? "" : Messages().back().text; }

    // A scan file of 60-point profiles around the circle with the over-break, at the stations.
    std::string ScanFile(const std::string& name, const std::vector<double>& stations)
    {
        std::vector<DSnez> pts;
        std::mt19937 rng(3);
        std::uniform_real_distribution<double> noise(-0.004, 0.004);
        for (double s : stations)
            for (int k = 0; k < 60; ++k) {
                const double a = (-150.0 + 300.0 * k / 59) * kPi / 180, r = 5.0 + kOverBreak + noise(rng);
                pts.push_back({s, s, r * std::sin(a), 10 + r * std::cos(a)});
            }
        SortScanPoints(pts);
        const std::string path = JoinPath(ProgramFolder(), name);
        EXPECT_TRUE(WritePN2(path, pts));
        return path;
    }
    void Open(const std::string& path)
    {
        dialogs.AnswerFile(path);
        ASSERT_TRUE(f.btnDBOpen->UserClick());
    }
    void Load(const char* start, const char* end, const char* step = "1.000")
    {
        f.edSSta->UserType(start);
        f.edESta->UserType(end);
        f.edStaInc->UserType(step);
        ASSERT_TRUE(f.btnDBApply->UserClick());
    }
    std::vector<std::string> Stations() const
    {
        std::vector<std::string> out;
        const TStringList items = f.cbStation->Items();
        for (int i = 0; i < items.Count(); ++i) out.push_back(items[i]);
        return out;
    }
    std::int64_t Vertices(int key) const
    {
        std::int64_t n = 0;
        for (const tagScanDBInfo& e : ScanGLLists)
            if (e.Key == key) n += e.Vertices;
        return n;
    }
    std::vector<TTunPnt> GridPoints()
    {
        std::vector<TTunPnt> pts;
        GridToTunPnts(f, pts);
        return pts;
    }
    // A scan file of the stations loaded, thinned to 1 m, and `station` applied: the points
    // handed over to 측정 데이터.
    std::vector<TTunPnt> ApplyThinned(const std::vector<double>& stations, const char* station)
    {
        Open(ScanFile("a.PN2", stations));
        Load(FormatFloat("0.000", stations.front()).c_str(), FormatFloat("0.000", stations.back()).c_str());
        f.edMinDist->UserType("1.000");
        f.cbStation->UserChoose(station);
        EXPECT_TRUE(f.btnPtsFiler->UserClick());
        return GridPoints();
    }

    TF1 f;
    ScriptedDialogs dialogs;
};

TEST_F(ScanData, ChoosingAFileOffersItsStationsAndAnotherFileDropsTheOldList)
{
    const std::string a = ScanFile("a.PN2", {10, 11, 12});
    Open(a);
    const DialogCall& open = dialogs.Calls().back();
    EXPECT_EQ(open.file.filter, "PN2 파일|*.PN2|모든 파일(*.*)|*.*");
    EXPECT_EQ(ScanFileName, a);
    EXPECT_EQ(f.edSSta->Text(), "10.000");
    EXPECT_EQ(f.edESta->Text(), "12.000");
    EXPECT_EQ(f.lblDBFN->Caption(), "a.PN2");
    EXPECT_EQ(f.lblDBFN->toolTip().toStdString(), a);

    ASSERT_TRUE(f.btnDBApply->UserClick());
    EXPECT_EQ(Stations(), (std::vector<std::string>{"10.000", "11.000", "12.000"}));
    EXPECT_EQ(f.cbStation->ItemIndex(), 0);
    // The axis from 10 to 12 every metre and the 180 scan points, framed by the points' box.
    EXPECT_EQ(Vertices(10), 3);
    EXPECT_EQ(Vertices(1), 180);
    EXPECT_EQ(CountGLLists(1), 1);
    EXPECT_NEAR(ScanSceneBox.Bottom, 10, 1e-12);
    EXPECT_NEAR(ScanSceneBox.Top, 12, 1e-12);
    EXPECT_EQ(f.ScanView.GLViewBox, ScanSceneBox);
    EXPECT_FALSE(f.Panel1->isVisible());

    // Another file: the old station list and scan points are gone until the next load.
    const std::string b = ScanFile("b.PN2", {40, 41});
    Open(b);
    EXPECT_TRUE(Stations().empty());
    EXPECT_TRUE(ScanStationIndex.empty());
    EXPECT_EQ(CountGLLists(1), 0);
    EXPECT_EQ(f.edSSta->Text(), "40.000");

    // A scan file without records is taken; the range keeps its values.
    const std::string empty = JoinPath(ProgramFolder(), "empty.PN2");
    WriteBytes(empty, std::string(4, '\0'));
    Open(empty);
    EXPECT_EQ(ScanFileName, empty);
    EXPECT_EQ(f.edSSta->Text(), "40.000");
    EXPECT_EQ(f.lblDBFN->Caption(), "empty.PN2");
    Open(b);

    // A file that is no scan file is refused with a message that says why in words; the chosen
    // file stays.
    const std::string bad = JoinPath(ProgramFolder(), "bad.PN2");
    const struct {
        std::string bytes, told;
    } refused[] = {
        {std::string(4 + 32 * 2 + 5, '\0'), "스캔 파일이 아닙니다: 파일 크기(73 바이트)가 자료 수(0개)와 맞지 않습니다."},
        {std::string(3, '\0'), "스캔 파일이 아닙니다: 자료 수를 읽을 수 없습니다. (4 바이트 미만)"},
        {std::string(4, '\xff'), "스캔 파일이 아닙니다: 자료 수가 음수입니다. (-1)"},
    };
    for (const auto& c : refused) {
        WriteBytes(bad, c.bytes);
        dialogs.AnswerFile(bad).AnswerMessage(IDOK);
        ASSERT_TRUE(f.btnDBOpen->UserClick());
        EXPECT_EQ(LastMessage(), c.told);
        EXPECT_EQ(ScanFileName, b);
    }
    // A scan file gone before its range is loaded.
    std::filesystem::remove(b);
    dialogs.AnswerMessage(IDOK);
    EXPECT_EQ(LoadPN2Range(f, b, 40, 41), 0);
    EXPECT_EQ(LastMessage(), "스캔 파일을 읽을 수 없습니다: 파일이 없거나 읽기 권한이 없습니다.");
}

TEST_F(ScanData, LoadRefusalsLeaveTheViewAndTheListAsTheyWere)
{
    dialogs.AnswerMessage(IDOK);
    ASSERT_TRUE(f.btnDBApply->UserClick());
    EXPECT_EQ(LastMessage(), "DB 파일이 없습니다.[2]");

    Open(ScanFile("a.PN2", {10, 11, 12, 13}));
    Load("10", "13");
    const auto before = ScanGLLists.size();
    const struct {
        TEdit* edit;
        const char* text;
        const char* named;
    } bad[] = {{f.edSSta, "abc", "'시작'"}, {f.edESta, "", "'종료'"}, {f.edStaInc, "1x", "'Sta.간격'"},
               {f.edTol, "-", "'허용(±)'"}};
    for (const auto& c : bad) {
        const std::string kept = c.edit->Text();
        c.edit->UserType(c.text);
        dialogs.AnswerMessage(IDOK);
        ASSERT_TRUE(f.btnDBApply->UserClick());
        EXPECT_EQ(LastMessage().rfind(c.named, 0), 0u) << LastMessage();
        EXPECT_EQ(ScanGLLists.size(), before);
        EXPECT_EQ(Stations().size(), 4u);
        c.edit->UserType(kept);
    }
    // Start after end: told, the station list kept; the view shows what was loaded for the range.
    dialogs.AnswerMessage(IDOK);
    Load("12", "11");
    EXPECT_EQ(LastMessage(), "종료 스테이션 보다 시작 스테이션이 큽니다.");
    EXPECT_EQ(Stations().size(), 4u);
    EXPECT_TRUE(f.agStaList->isEnabled());
    // A range without scan points: an empty list of scan points, the view framed by the axis.
    Load("50", "60");
    EXPECT_EQ(CountGLLists(1), 1);
    EXPECT_EQ(Vertices(1), 0);
    EXPECT_EQ(Vertices(10), 11);
    EXPECT_EQ(f.ScanView.GLViewBox.Bottom, 50);
    EXPECT_EQ(f.ScanView.GLViewBox.Top, 60);
    EXPECT_TRUE(Stations().empty());
    // A step of zero is refused instead of listing stations for ever.
    dialogs.AnswerMessage(IDOK);
    Load("10", "13", "0");
    EXPECT_EQ(LastMessage(), "Sta.간격은 0보다 큰 숫자여야 합니다.");
    // Stations without points stay out of the list unless asked for.
    Load("9.5", "13", "0.5");
    EXPECT_EQ(Stations(), (std::vector<std::string>{"10.000", "11.000", "12.000", "13.000"}));
    EXPECT_EQ(ScanStationIndex.size(), 8u);
    f.cbNoSD->UserClick();
    Load("9.5", "13", "0.5");
    EXPECT_EQ(Stations().size(), 8u);
    EXPECT_EQ(Stations().front(), "9.500");
}

// Two records at stations far from zero: "가져오기" with a step the stations cannot be told apart
// by is refused with the reason (it used to count for ever); a coarser step lists them.
TEST_F(ScanData, StationsTheStepCannotTellApartAreRefusedNotCountedForEver)
{
    const std::string far = JoinPath(ProgramFolder(), "far.PN2");
    ASSERT_TRUE(WritePN2(far, {{1e16, 0, 0, 10}, {1e16 + 200, 0, 0, 10}}));
    ASSERT_EQ(std::filesystem::file_size(far), 68u);
    Open(far);
    EXPECT_EQ(f.edSSta->Text(), "10000000000000000.000");
    EXPECT_EQ(f.edESta->Text(), "10000000000000200.000");
    dialogs.AnswerMessage(IDOK);
    ASSERT_TRUE(f.btnDBApply->UserClick());
    EXPECT_EQ(LastMessage(), "스테이션 값에 비해 Sta.간격이 너무 작아 스테이션을 나눌 수 없습니다. Sta.간격을 늘려 주십시요.");
    EXPECT_TRUE(Stations().empty());
    EXPECT_TRUE(f.agStaList->isEnabled());
    f.edStaInc->UserType("100");
    ASSERT_TRUE(f.btnDBApply->UserClick());
    EXPECT_EQ(Stations(), (std::vector<std::string>{"10000000000000000.000", "10000000000000200.000"}));
    EXPECT_EQ(ScanStationIndex.size(), 3u);
}

TEST_F(ScanData, ApplyHandsTheFilteredStationOverAndAsksBeforeReplacingOtherPoints)
{
    Open(ScanFile("a.PN2", {10, 11, 12, 13, 14}));
    Load("10", "14");
    f.edMinDist->UserType("1.000");
    f.cbStation->UserChoose("12.000");
    EXPECT_EQ(f.lblMeasSectNameSD->Caption(), "A");
    ASSERT_TRUE(f.btnPtsFiler->UserClick());
    EXPECT_TRUE(Messages().empty()) << LastMessage();
    // The station's points: read, reduced, filtered; drawn as many as counted.
    EXPECT_EQ(f.lblPtCnt->toolTip().toStdString(), "60");
    const int shown = std::stoi(f.lblPtCnt->Caption());
    EXPECT_GT(shown, 5);
    EXPECT_LT(shown, 60);
    EXPECT_EQ(Vertices(200), shown);
    EXPECT_EQ(CountGLLists(100), 1);
    // The neighbourhood of 3 stations each way: all five stations' points are in the view again.
    EXPECT_EQ(Vertices(1), 300);
    // The measured-data page holds the same points, reduced against the target of the station.
    const std::vector<TTunPnt> grid = GridPoints();
    ASSERT_EQ(static_cast<int>(grid.size()), shown);
    for (const TTunPnt& p : grid) EXPECT_NEAR(p.rdoff, kOverBreak, 0.0046);
    EXPECT_EQ(f.edCurSta->Text(), "12.000");
    EXPECT_EQ(f.lblWhichDT->Caption(), "쇼크리트");
    EXPECT_EQ(f.lblSectNameDT->Caption(), "A");
    EXPECT_EQ(f.GridRegSta->Cell(0, 1), "12.000");
    EXPECT_EQ(f.GridRegSta->Cell(1, 1), "쇼크리트");
    EXPECT_EQ(f.GridRegSta->Cell(2, 1), "A");
    // The next station replaces its own hand-over without asking; the unsaved row stays alone.
    f.cbStation->UserChoose("13.000");
    ASSERT_TRUE(f.btnPtsFiler->UserClick());
    EXPECT_TRUE(Messages().empty()) << LastMessage();
    EXPECT_EQ(f.edCurSta->Text(), "13.000");
    EXPECT_EQ(f.GridRegSta->Cell(0, 2), "");

    // Showing the page again only draws: the measured points stay as they are.
    const std::vector<TTunPnt> other(grid.begin(), grid.begin() + 3);
    TunPntsToGrid(f, other, false);
    MarkGridPointsInNoFile(f, false, false);  // as a file opened on 측정 데이터 leaves them
    ASSERT_TRUE(f.Pager1->UserSelectPage(1));
    ASSERT_TRUE(f.Pager1->UserSelectPage(f.pScan->PageIndex()));
    EXPECT_EQ(GridPoints().size(), 3u);
    // A file's points the page did not put there: asked first; No keeps them with their own
    // target and outline, Yes replaces them.
    CurSel2Meas.Sta = 99.0;
    CurSel2Meas.SectName = "theirs";
    SegL.clear();
    dialogs.AnswerMessage(IDNO);
    ASSERT_TRUE(f.btnPtsFiler->UserClick());
    EXPECT_EQ(LastMessage(), "측정 데이터 페이지에 다른 측점이 있습니다. 스캔 측점으로 바꿀까요?");
    EXPECT_EQ(GridPoints().size(), 3u);
    EXPECT_EQ(CurSel2Meas.Sta, 99.0);
    EXPECT_EQ(CurSel2Meas.SectName, "theirs");
    EXPECT_TRUE(SegL.empty());
    dialogs.AnswerMessage(IDYES);
    ASSERT_TRUE(f.btnPtsFiler->UserClick());
    EXPECT_EQ(static_cast<int>(GridPoints().size()), std::stoi(f.lblPtCnt->Caption()));
    EXPECT_EQ(Messages().size(), 2u);
    EXPECT_EQ(CurSel2Meas.Sta, 13.0);
    EXPECT_FALSE(SegL.empty());


    // "저장" saves the station handed over, and says which.
    const std::string tmf = JoinPath(ProgramFolder(), "one.TMF");
    dialogs.AnswerFile(tmf).AnswerMessage(IDOK);
    ASSERT_TRUE(f.btnScanDataSave->UserClick());
    EXPECT_EQ(LastMessage(), "터널측점을 저장했습니다.\n\n스테이션 13.000, 쇼크리트, A: 측점 " + f.lblPtCnt->Caption() + "개");
    std::vector<TTunPnt> saved;
    EXPECT_EQ(ReadTMF(tmf, saved, 0), std::stoi(f.lblPtCnt->Caption()));

    // A station outside every section interval.
    f.cbStation->AddItem("150.000");
    f.cbStation->UserChoose("150.000");
    EXPECT_EQ(f.lblMeasSectNameSD->Caption(), "단면 없음");
    dialogs.AnswerMessage(IDOK);
    ASSERT_TRUE(f.btnPtsFiler->UserClick());
    EXPECT_EQ(LastMessage(), "단면이 없습니다.");
    EXPECT_EQ(CountGLLists(100), 0);
}

// Fault: with the blank row of "한줄 삽입" on row 1 the measured-data page read as holding no
// points, and 적용 replaced the points below it with the scan's without the question.
TEST_F(ScanData, ApplyAsksBeforeReplacingPointsBelowABlankFirstRow)
{
    const std::vector<TTunPnt> handed = ApplyThinned({10, 11, 12}, "11.000");
    ASSERT_GE(handed.size(), 3u);
    TunPntsToGrid(f, std::vector<TTunPnt>(handed.begin(), handed.begin() + 3), false);
    f.DataGrid->InsertRows(1, 1);
    dialogs.PressEscape();
    ASSERT_TRUE(f.btnPtsFiler->UserClick());
    ASSERT_EQ(Messages().size(), 1u);
    EXPECT_EQ(LastMessage(), "측점이 있습니다. 저장할까요 ?");
    EXPECT_TRUE(CellEmpty(f.DataGrid->Cell(3, 1)));
    for (int r = 2; r <= 4; ++r) EXPECT_FALSE(CellEmpty(f.DataGrid->Cell(3, r))) << r;
    EXPECT_TRUE(CellEmpty(f.DataGrid->Cell(3, 5)));
}

// Fault: after 아니요 to the question, the page showed its station while "저장" wrote the points of
// 측정 데이터 (another station's, with that page's target), and the section view kept the drawing
// it had before. 저장 writes the station the page shows, with the target its points were reduced
// against, and says which; the view draws it; 측정 데이터 keeps its points and its own drawing.
TEST_F(ScanData, AfterNoTheStationShownIsWhatTheViewDrawsAndSaveWrites)
{
    f.resize(1366, 768);
    QApplication::processEvents();
    const std::vector<TTunPnt> handed = ApplyThinned({10, 11, 12, 13}, "12.000");
    // 측정 데이터 then holds a file's points of station 12: three of them, drawn there.
    ASSERT_GT(handed.size(), 3u);
    TunPntsToGrid(f, std::vector<TTunPnt>(handed.begin(), handed.begin() + 3), false);
    MarkGridPointsInNoFile(f, false, false);
    const TSel2Meas theirs = CurSel2Meas;
    ASSERT_TRUE(f.Pager1->UserSelectPage(1));
    ASSERT_TRUE(f.pSurv->UserSelectPage(f.pSurvData->PageIndex()));
    ASSERT_TRUE(f.btnRedraw->UserClick());
    // The point marks of the scan page's points ("SCAN") or of 측정 데이터's grid (the rest).
    const auto marks = [](const std::string& of) {
        std::vector<CadViewPoint> at;
        for (const auto& e : SectionFrame->Overlay)
            if (e->Kind == "PT" && (of == "SCAN" ? e->Name == of : e->Name.rfind("DG", 0) == 0))
                at.push_back({e->X[0], e->Y[0]});
        return at;
    };
    const std::vector<CadViewPoint> dataPage = marks("DG");
    ASSERT_EQ(dataPage.size(), 3u);
    ASSERT_TRUE(f.Pager1->UserSelectPage(f.pScan->PageIndex()));

    f.cbStation->UserChoose("13.000");
    dialogs.AnswerMessage(IDNO);
    ASSERT_TRUE(f.btnPtsFiler->UserClick());
    ASSERT_EQ(Messages().size(), 1u);
    const int shown = std::stoi(f.lblPtCnt->Caption());
    ASSERT_GT(shown, 3);
    EXPECT_EQ(GridPoints().size(), 3u);
    EXPECT_EQ(CurSel2Meas.Sta, theirs.Sta);

    // 저장 writes station 13's points with station 13's target.
    const std::string tmf = JoinPath(ProgramFolder(), "s13.TMF");
    dialogs.AnswerFile(tmf).AnswerMessage(IDOK);
    ASSERT_TRUE(f.btnScanDataSave->UserClick());
    EXPECT_EQ(LastMessage(),
              "터널측점을 저장했습니다.\n\n스테이션 13.000, 쇼크리트, A: 측점 " + std::to_string(shown) + "개");
    std::vector<TTunPnt> saved;
    ASSERT_EQ(ReadTMF(tmf, saved, 0), shown);
    EXPECT_EQ(CurSel2Meas.Sta, 13.0);  // what the file names
    CurSel2Meas = theirs;
    for (const TTunPnt& p : saved) {
        EXPECT_EQ(p.TargetSta, 13.0);
        EXPECT_NEAR(p.rdoff, kOverBreak, 0.0046);
    }
    // The view draws those points, not 측정 데이터's.
    const std::vector<CadViewPoint> drawn = marks("SCAN");
    ASSERT_EQ(drawn.size(), saved.size());
    for (std::size_t i = 0; i < drawn.size(); ++i) {
        EXPECT_NEAR(drawn[i].u, saved[i].sect_x, 1e-9) << i;
        EXPECT_NEAR(drawn[i].v, saved[i].sect_y, 1e-9) << i;
    }
    EXPECT_TRUE(marks("DG").empty());
    EXPECT_TRUE(SectionFrame->sgPaintBox->isVisible());
    // 측정 데이터 shows its own three points again, and its points are still in no file of ours.
    ASSERT_TRUE(f.Pager1->UserSelectPage(1));
    const std::vector<CadViewPoint> back = marks("DG");
    ASSERT_EQ(back.size(), dataPage.size());
    for (std::size_t i = 0; i < back.size(); ++i) {
        EXPECT_EQ(back[i].u, dataPage[i].u);
        EXPECT_EQ(back[i].v, dataPage[i].v);
    }
    EXPECT_TRUE(marks("SCAN").empty());
    EXPECT_FALSE(GridHoldsPointsInNoFile(f, false));
    // And 스캔 shown again draws its station again.
    ASSERT_TRUE(f.Pager1->UserSelectPage(f.pScan->PageIndex()));
    EXPECT_EQ(marks("SCAN").size(), saved.size());
    EXPECT_TRUE(marks("DG").empty());
    // A new station range shows no station: nothing to save.
    Load("10", "13");
    dialogs.AnswerMessage(IDOK);
    ASSERT_TRUE(f.btnScanDataSave->UserClick());
    EXPECT_EQ(LastMessage(), "저장할 측점이 없습니다.");
    EXPECT_EQ(dialogs.Calls().back().kind, DialogKind::Message);
}

// ---- 적용 over points registered on 측정 and in no file ----

// Two points registered with F5 and F9 on 측정 at station 50 through the simulated instrument (with
// 이중단면 측정 the second section's too), then station 11 chosen on 스캔.
struct OverRegistered {
    const char* name;
    bool second;     // 이중단면 측정
    const char* answers;  // per question: y 예 (and a file), c 예 and the save dialog cancelled, n 아니요, e Esc,
                          // x 취소
    bool handedOver;
};
void PrintTo(const OverRegistered& c, std::ostream* os) { *os << c.name; }

class ScanOverRegisteredPoints : public ScanData, public ::testing::WithParamInterface<OverRegistered> {
protected:
    void SetUp() override
    {
        ScanData::SetUp();
        // Excavation for 측정: A up to station 50, B from there (the second section at 50).
        AddCircleSection("A", 0, 5.2);
        AddCircleSection("B", 0, 5.6);
        AddCircleSection("B", 1, 5.4);
        SelTable.Clear();
        SelTable.AddRow({0, 50, "A", ""});
        SelTable.AddRow({50, 100, "B", ""});
        SimSettings.SectionAim = true;
        // The measurement log the connection opens goes to the test's own folder.
        f.ProjectFolder = ProgramFolder();
        // The instrument on the axis at station 30, 1.5 m below the section origin.
        ASSERT_TRUE(f.cbComPort->UserChoose(SimulatedPortName));
        f.edipN->UserType("30");
        f.edipE->UserType("0");
        f.edipZ->UserType("8.5");
        f.edipH->UserType("1.5");
        ASSERT_TRUE(f.btnLink->UserClick());
        ASSERT_EQ(f.btnLink2->Tag(), 1);
    }
    void TearDown() override
    {
        if (CurInstrument) ReleaseInstrument(f);
        SimSettings = TSimSettings();
        Instrex::Bench().Reset();
        ScanData::TearDown();
    }
    std::vector<TTunPnt> SecondGridPoints()
    {
        std::vector<TTunPnt> pts;
        Grid2ndToTunPnts(f, pts);
        return pts;
    }
};

TEST_P(ScanOverRegisteredPoints, ApplyOffersToSaveThemAsEveryOtherCommandDoes)
{
    const OverRegistered& c = GetParam();
    ASSERT_TRUE(f.Pager1->UserSelectPage(f.pSurvey->PageIndex()));
    ASSERT_TRUE(f.pSurv->UserSelectPage(f.pSurvMan->PageIndex()));
    if (c.second) {
        ASSERT_TRUE(f.cbDblSectM->UserClick());
    }
    f.edMeasSta->UserType("50");
    ASSERT_TRUE(f.AdvGlowButton15->UserClick());
    for (int i = 0; i < 2; ++i) {
        ASSERT_TRUE(f.btnMeas->UserClick());
        ASSERT_TRUE(f.btnReg->UserClick());
    }
    const std::vector<TTunPnt> registered = GridPoints(), registered2 = SecondGridPoints();
    ASSERT_EQ(registered.size(), 2u);
    ASSERT_EQ(registered2.size(), c.second ? 2u : 0u);
    const TSel2Meas measuring = CurSel2Meas, measuring2 = CurSel2Meas2nd;
    ASSERT_EQ(measuring.SectName, "A");
    if (c.second) {
        ASSERT_EQ(measuring2.SectName, "B");
    }
    ASSERT_TRUE(Messages().empty()) << LastMessage();

    ASSERT_TRUE(f.Pager1->UserSelectPage(f.pScan->PageIndex()));
    Open(ScanFile("a.PN2", {10, 11, 12}));
    Load("10", "12");
    f.cbStation->UserChoose("11.000");
    std::vector<std::string> files;
    for (const char* a = c.answers; *a; ++a) {
        if (*a == 'e') {
            dialogs.PressEscape();
        } else if (*a == 'x') {
            dialogs.AnswerMessage(IDCANCEL);
        } else if (*a == 'c') {
            dialogs.AnswerMessage(IDYES).CancelFile();
        } else {
            dialogs.AnswerMessage(*a == 'y' ? IDYES : IDNO);
            if (*a == 'y') {
                files.push_back(JoinPath(ProgramFolder(), "saved" + std::to_string(files.size()) + ".TMF"));
                dialogs.AnswerFile(files.back());
            }
        }
    }
    const std::size_t before = dialogs.Calls().size();
    ASSERT_TRUE(f.btnPtsFiler->UserClick());
    EXPECT_EQ(dialogs.Pending(), 0u);
    // The questions the other commands ask, 예, 아니요 and 취소 offered; each 예 with its save.
    std::vector<std::string> asked;
    for (std::size_t k = before; k < dialogs.Calls().size(); ++k) {
        const DialogCall& call = dialogs.Calls()[k];
        if (call.kind != DialogKind::Message) continue;
        asked.push_back(call.text);
        EXPECT_EQ(call.flags & 0xF, static_cast<unsigned>(MB_YESNOCANCEL)) << call.text;
    }
    std::vector<std::string> want{"측점이 있습니다. 저장할까요 ?"};
    if (c.second && c.answers[0] != 'e' && c.answers[0] != 'c') want.push_back("이중 측점이 있습니다. 저장할까요 ?");
    EXPECT_EQ(asked, want);

    // What 예 saved: the registered points with their own target (and the second section's).
    for (std::size_t k = 0; k < files.size(); ++k) {
        SCOPED_TRACE(files[k]);
        const bool ofSecond = k == 1 || c.answers[0] != 'y';
        const TSel2Meas program = CurSel2Meas;
        std::vector<TTunPnt> back;
        ASSERT_EQ(ReadTMF(files[k], back, 0), 2);
        EXPECT_EQ(CurSel2Meas.SectName, ofSecond ? "B" : "A");
        CurSel2Meas = program;
        const std::vector<TTunPnt>& want = ofSecond ? registered2 : registered;
        for (std::size_t i = 0; i < back.size(); ++i) {
            EXPECT_EQ(back[i].TargetSta, 50.0);
            EXPECT_NEAR(back[i].e, want[i].e, 1e-9);
            EXPECT_NEAR(back[i].n, want[i].n, 1e-9);
            EXPECT_NEAR(back[i].z, want[i].z, 1e-9);
        }
    }
    if (c.handedOver) {
        EXPECT_EQ(static_cast<int>(GridPoints().size()), std::stoi(f.lblPtCnt->Caption()));
        EXPECT_TRUE(SecondGridPoints().empty());
        EXPECT_EQ(f.edCurSta->Text(), "11.000");
        EXPECT_EQ(CurSel2Meas.Sta, 11.0);
        return;
    }
    // Kept: 측정 데이터 and its target as they were (both grids, whatever the first question's
    // answer; points saved at 예 as the file's), the station shown on 스캔 all the same.
    EXPECT_EQ(GridPoints().size(), 2u);
    EXPECT_EQ(SecondGridPoints().size(), registered2.size());
    EXPECT_EQ(GridHoldsPointsInNoFile(f, false), c.answers[0] != 'y');
    EXPECT_EQ(CurSel2Meas.Sta, measuring.Sta);
    EXPECT_EQ(CurSel2Meas.SectName, measuring.SectName);
    EXPECT_NE(f.edCurSta->Text(), "11.000");
    // Its layer boxes still name the layer of its points, not the station's drawn on 스캔.
    EXPECT_TRUE(f.cbE2->Checked());
    EXPECT_FALSE(f.cbS2->Checked());
    EXPECT_GT(std::stoi(f.lblPtCnt->Caption()), 2);
    const std::string tmf = JoinPath(ProgramFolder(), "s11.TMF");
    dialogs.AnswerFile(tmf).AnswerMessage(IDOK);
    ASSERT_TRUE(f.btnScanDataSave->UserClick());
    std::vector<TTunPnt> saved;
    EXPECT_EQ(ReadTMF(tmf, saved, 0), std::stoi(f.lblPtCnt->Caption()));
    for (const TTunPnt& p : saved) EXPECT_EQ(p.TargetSta, 11.0);
}

INSTANTIATE_TEST_SUITE_P(
    Answers, ScanOverRegisteredPoints,
    ::testing::Values(OverRegistered{"YesSavesThenHandsOver", false, "y", true},
                      OverRegistered{"NoLetsThemGo", false, "n", true},
                      OverRegistered{"EscKeepsThem", false, "e", false},
                      OverRegistered{"BothGridsNo", true, "nn", true},
                      OverRegistered{"BothGridsSaved", true, "yy", true},
                      OverRegistered{"SecondGridKeptByEsc", true, "ne", false},
                      OverRegistered{"SecondGridKeptByCancel", true, "nx", false},
                      OverRegistered{"SecondGridsSaveCancelled", true, "nc", false},
                      OverRegistered{"FirstSavedSecondKeptByEsc", true, "ye", false},
                      OverRegistered{"FirstSavedSecondsSaveCancelled", true, "yc", false},
                      OverRegistered{"EscOnTheFirstAsksNoMore", true, "e", false}),
    [](const ::testing::TestParamInfo<OverRegistered>& i) { return std::string(i.param.name); });

// The scan page shown without a station keeps the section view blank until a hand-over; the
// blank went along to every other page, so 측정 drew its target, 측정 데이터 its points and 단면 its
// section into a view nobody could see. Each page now shows what it draws, and a DXF of the
// view holds it.
TEST_F(ScanData, TheBlankViewOfTheScanPageStaysOnTheScanPage)
{
    AddCircleSection("A", 0, 5.2);  // 측정 measures the excavation at first
    const std::string dxf = JoinPath(ProgramFolder(), "sect.dxf");
    const struct {
        const char* page;
        std::function<void()> show;
    } pages[] = {
        {"단면",
         [&] {
             ASSERT_TRUE(f.Pager1->UserSelectPage(0));
             ASSERT_TRUE(f.pBaseDataEd->UserSelectPage(f.pSection->PageIndex()));
         }},
        {"측정 데이터",
         [&] {
             ASSERT_TRUE(f.Pager1->UserSelectPage(1));
             ASSERT_TRUE(f.pSurv->UserSelectPage(f.pSurvData->PageIndex()));
         }},
        {"측정, 적 용",
         [&] {
             ASSERT_TRUE(f.Pager1->UserSelectPage(1));
             ASSERT_TRUE(f.pSurv->UserSelectPage(f.pSurvMan->PageIndex()));
             f.edMeasSta->UserType("50");
             ASSERT_TRUE(f.AdvGlowButton15->UserClick());
         }},
    };
    for (const auto& p : pages) {
        SCOPED_TRACE(p.page);
        ASSERT_TRUE(f.Pager1->UserSelectPage(f.pScan->PageIndex()));
        ASSERT_EQ(SectionFrame->parentWidget(), f.pnlSD);
        EXPECT_FALSE(SectionFrame->sgPaintBox->isVisible());
        p.show();
        EXPECT_TRUE(SectionFrame->sgPaintBox->isVisible());
    }
    // The target drawn on 측정: the DXF of the view holds its outline.
    int outline = 0;
    for (const CadEntity& e : SectionFrame->GetCADImage()->Entities) outline += e.layer == "T-E";
    EXPECT_GT(outline, 0);
    dialogs.AnswerFile(dxf).AnswerMessage(IDOK);
    ASSERT_TRUE(f.SaveActiveViewDxf(3));
    const CadLoadResult back = LoadCadFile(JoinPath(ProgramFolder(), "sect.DXF"));
    ASSERT_TRUE(back.Ok()) << back.message;
    int written = 0;
    for (const CadEntity& e : back.document->Entities) written += e.layer == "T-E";
    EXPECT_EQ(written, outline);
}

// The scan page blanks the section view when shown without a station. Back on 측정 or 측정 데이터,
// the view showed nothing of the target and points the page holds until 적 용 or 다시 그리기, and a
// reading on 측정 was drawn over an empty template. Each page shows its own again; a view no other
// page has drawn into since is left as it is, the user's zoom with it.
TEST_F(ScanData, TheSurveyPagesShowTheirSectionAgainAfterTheScanPage)
{
    AddCircleSection("A", 0, 5.2);
    const auto outline = [] {
        int n = 0;
        for (const CadEntity& e : SectionFrame->GetCADImage()->Entities) n += e.layer == "T-E";
        return n;
    };
    ASSERT_TRUE(f.Pager1->UserSelectPage(1));
    ASSERT_TRUE(f.pSurv->UserSelectPage(f.pSurvMan->PageIndex()));
    f.edMeasSta->UserType("50");
    ASSERT_TRUE(f.AdvGlowButton15->UserClick());
    const int drawn = outline();
    ASSERT_GT(drawn, 0);

    for (TPage* page : {f.pSurvMan, f.pSurvData}) {
        SCOPED_TRACE(page->Caption());
        ASSERT_TRUE(f.pSurv->UserSelectPage(page->PageIndex()));
        ASSERT_TRUE(f.Pager1->UserSelectPage(f.pScan->PageIndex()));
        ASSERT_FALSE(SectionFrame->sgPaintBox->isVisible());
        ASSERT_TRUE(f.Pager1->UserSelectPage(1));
        EXPECT_TRUE(SectionFrame->sgPaintBox->isVisible());
        EXPECT_EQ(outline(), drawn);

        const unsigned resets = SectionFrame->ResetCount();
        ASSERT_TRUE(f.pSurv->UserSelectPage(f.pSurvAuto->PageIndex()));
        ASSERT_TRUE(f.pSurv->UserSelectPage(page->PageIndex()));
        EXPECT_EQ(SectionFrame->ResetCount(), resets);
        EXPECT_EQ(outline(), drawn);
    }
}

// Every page that draws into the section view, in each work mode, around a visit of the scan page.
class ScanPageVisit : public ::testing::TestWithParam<int> {
protected:
    OwnProgramFolder home;
    void SetUp() override
    {
        ResetModelGlobals();
        ShowWithProject(f, dialogs, GetParam());
        f.resize(1366, 768);
        QApplication::processEvents();
        // Due north, level at z 10; circles of radius 5 (shotcrete) and 5.2 (excavation) up to
        // station 55, 6 and 6.2 beyond.
        Road = CreateTRoad();
        ASSERT_TRUE(Road->AddLine(0, 0, 0, 100, 0, 100, -1));
        ASSERT_TRUE(Road->AddLineV(0, 10, 100, 10, 0));
        for (const auto& [name, r] : {std::pair{"A", 5.0}, {"B", 6.0}}) {
            AddCircleSection(name, 1, r);
            AddCircleSection(name, 0, r + 0.2);
        }
        SelTable.Clear();
        SelTable.AddRow({0, 55, "A", ""});
        SelTable.AddRow({55, 100, "B", ""});
        SectionFrame->ResetDrawing();
        templateEntities = Now().entities;
    }
    void TearDown() override { ResetProgramState(); }

    void Survey(TPage* page)
    {
        ASSERT_TRUE(f.Pager1->UserSelectPage(f.pSurvey->PageIndex()));
        ASSERT_TRUE(f.pSurv->UserSelectPage(page->PageIndex()));
    }

    TF1 f;
    ScriptedDialogs dialogs;
    std::size_t templateEntities = 0;
};

// Fault: the scan page shown with no station handed over reset the section view to its empty
// template. 발파점 마킹 then showed its station and grid beside a white view where a click on a
// blast point marked nothing, 측정 showed nothing once 발파점 마킹 had set the target before, and
// 표준단면 and 단면 showed nothing either. The scan page's view stays blank while it is shown; every
// page shown after it shows the drawing it showed before, with the user's zoom, as if 스캔 had
// not been visited.
TEST_P(ScanPageVisit, EveryPageShowsItsDrawingAfterTheScanPage)
{
    TF1& w = f;
    const std::size_t calls = dialogs.Calls().size();  // the start dialog's
    const auto measureAt50 = [&] {
        Survey(w.pSurvMan);
        w.edMeasSta->UserType("50");
        ASSERT_TRUE(w.AdvGlowButton15->UserClick());
    };
    const auto blastAt = [&](const char* sta) {
        Survey(w.pSurvBalpa);
        w.edBLSta->UserType(sta);
        ASSERT_TRUE(w.AdvGlassButton40->UserClick());
    };
    const struct {
        const char* name;
        std::function<void()> draw;  // leaves the page shown
        TPage* group;                // the page of the main pager it is shown again by
    } pages[] = {
        {"측정", measureAt50, w.pSurvey},
        {"측정 데이터, 다시 그리기",
         [&] {
             measureAt50();
             Survey(w.pSurvData);
             ASSERT_TRUE(w.btnRedraw->UserClick());
         },
         w.pSurvey},
        {"발파점 마킹, 표준 단면 계산",
         [&] {
             blastAt("50");
             ASSERT_TRUE(w.btnBlast->UserClick());
             w.edtIncBL->UserType("0");
             ASSERT_TRUE(w.GridBL->UserSelectCell(1, 1));
         },
         w.pSurvey},
        {"측정 after 발파점 마킹 set the target",
         [&] {
             measureAt50();
             blastAt("60");
             Survey(w.pSurvMan);
         },
         w.pSurvey},
        {"표준단면, 계산",
         [&] {
             Survey(w.pSurvStd);
             w.ed_pd_sta->UserType("50");
             ASSERT_TRUE(w.btnStdSelSta->UserClick());
             ASSERT_TRUE(w.btnStdCalc->UserClick());
         },
         w.pSurvey},
        {"단면, 보 기",
         [&] {
             ASSERT_TRUE(w.Pager1->UserSelectPage(w.pBaseData->PageIndex()));
             ASSERT_TRUE(w.pBaseDataEd->UserSelectPage(w.pSection->PageIndex()));
             ShowSectList(w);
             for (int r = 1; r < w.SectGrid->RowCount(); ++r)
                 if (w.SectGrid->Cell(0, r) == "A") w.SectGrid->SetRow(r);
             ASSERT_TRUE(w.btnViewSelSect->UserClick());
         },
         w.pBaseData},
    };
    for (const auto& p : pages) {
        SCOPED_TRACE(p.name);
        p.draw();
        QApplication::processEvents();
        ASSERT_EQ(dialogs.Calls().size(), calls) << dialogs.Calls().back().text;
        // The user zooms in.
        SectionFrame->sgPaintBox->ZoomRelative(1.5);
        const Shown before = Now();
        ASSERT_GT(before.entities, templateEntities);
        ASSERT_TRUE(w.Pager1->UserSelectPage(w.pScan->PageIndex()));
        QApplication::processEvents();
        EXPECT_FALSE(SectionFrame->sgPaintBox->isVisible());
        ASSERT_TRUE(w.Pager1->UserSelectPage(p.group->PageIndex()));
        QApplication::processEvents();
        EXPECT_TRUE(SectionFrame->sgPaintBox->isVisible());
        ExpectShown(Now(), before);
    }
    // A click on a blast point after 스캔 marks it on the blasting section.
    blastAt("50");
    ASSERT_TRUE(w.Pager1->UserSelectPage(w.pScan->PageIndex()));
    ASSERT_TRUE(w.Pager1->UserSelectPage(w.pSurvey->PageIndex()));
    const std::size_t entities = Now().entities;
    ASSERT_TRUE(w.GridBL->UserSelectCell(1, 2));
    EXPECT_FALSE(w.lblN0->Caption().empty());
    const std::vector<std::string> marks = Now().marks;
    EXPECT_EQ(std::count(marks.begin(), marks.end(), "BL2"), 1);
    EXPECT_EQ(Now().entities, entities);
}

INSTANTIATE_TEST_SUITE_P(Modes, ScanPageVisit, ::testing::Values(wmTunnel, wmSlope, wmShaft),
                         [](const ::testing::TestParamInfo<int>& i) {
                             return std::string(i.param == wmTunnel ? "General" : i.param == wmSlope ? "Slope"
                                                                                                   : "Shaft");
                         });

// Fault: once a station was applied on 스캔, the page drew it into the shared section view at every
// visit, and every page shown after it (측정, 발파점 마킹, 표준단면, 자동 측정; 측정 데이터 once its
// points were saved) showed the scan's drawing: 발파점 마킹's points were gone and a row click marked
// over the scan. Each page shows its own drawing, zoom and marks, whichever page drew last;
// 측정 데이터 shows the station handed over to it.
TEST_F(ScanData, PagesShownAfterAScanStationShowTheirOwnDrawing)
{
    f.resize(1366, 768);
    QApplication::processEvents();
    AddCircleSection("A", 0, 5.2);  // 측정 measures the excavation at first
    TF1& w = f;
    const auto survey = [&](TPage* page) {
        ASSERT_TRUE(w.Pager1->UserSelectPage(w.pSurvey->PageIndex()));
        ASSERT_TRUE(w.pSurv->UserSelectPage(page->PageIndex()));
        QApplication::processEvents();
    };
    // Each page draws and the user zooms in: what it shows then is its drawing. 자동 측정 shows
    // the target 측정 drew, as it measures that target's points.
    std::map<TPage*, Shown> own;
    const auto zoomed = [&](TPage* page) {
        SectionFrame->sgPaintBox->ZoomRelative(1.5);
        own[page] = Now();
    };
    survey(w.pSurvMan);
    w.edMeasSta->UserType("50");
    ASSERT_TRUE(w.AdvGlowButton15->UserClick());
    zoomed(w.pSurvMan);
    own[w.pSurvAuto] = own[w.pSurvMan];
    survey(w.pSurvBalpa);
    w.edBLSta->UserType("60");
    ASSERT_TRUE(w.AdvGlassButton40->UserClick());
    ASSERT_TRUE(w.btnBlast->UserClick());
    w.edtIncBL->UserType("0");
    ASSERT_TRUE(w.GridBL->UserSelectCell(1, 1));
    zoomed(w.pSurvBalpa);
    survey(w.pSurvStd);
    w.ed_pd_sta->UserType("40");
    ASSERT_TRUE(w.btnStdSelSta->UserClick());
    ASSERT_TRUE(w.btnStdCalc->UserClick());
    zoomed(w.pSurvStd);
    ASSERT_TRUE(Messages().empty()) << LastMessage();
    for (const auto& [page, shown] : own) ASSERT_GT(shown.entities, 0u) << page->Caption();

    // A station applied on 스캔 and handed over to 측정 데이터.
    ASSERT_TRUE(w.Pager1->UserSelectPage(w.pScan->PageIndex()));
    Open(ScanFile("a.PN2", {10, 11, 12}));
    Load("10", "12");
    f.cbStation->UserChoose("11.000");
    ASSERT_TRUE(f.btnPtsFiler->UserClick());
    ASSERT_TRUE(Messages().empty()) << LastMessage();
    const Shown handedOver = Now();
    ASSERT_FALSE(GridPoints().empty());

    const auto expectOwn = [&](TPage* page) {
        SCOPED_TRACE(page->Caption());
        survey(page);
        EXPECT_TRUE(SectionFrame->sgPaintBox->isVisible());
        if (page != w.pSurvData) {
            ExpectShown(Now(), own[page]);
            return;
        }
        // The handed-over station, fitted to this page's panel.
        EXPECT_EQ(Now().entities, handedOver.entities);
        EXPECT_EQ(Now().marks, handedOver.marks);
        EXPECT_TRUE(SectionFrame->ShowsFit());
    };
    TPage* const pages[] = {w.pSurvMan, w.pSurvBalpa, w.pSurvStd, w.pSurvAuto, w.pSurvData};
    for (const bool viaScan : {true, false}) {
        SCOPED_TRACE(viaScan ? "after 스캔" : "page after page");
        for (TPage* page : pages) {
            if (viaScan) {
                ASSERT_TRUE(w.Pager1->UserSelectPage(w.pScan->PageIndex()));
            }
            expectOwn(page);
        }
    }
    // The points saved from 스캔: 측정 데이터 still shows the station, the others their own.
    ASSERT_TRUE(w.Pager1->UserSelectPage(w.pScan->PageIndex()));
    dialogs.AnswerFile(JoinPath(ProgramFolder(), "s11.TMF")).AnswerMessage(IDOK);
    ASSERT_TRUE(w.btnScanDataSave->UserClick());
    for (TPage* page : pages) {
        ASSERT_TRUE(w.Pager1->UserSelectPage(w.pScan->PageIndex()));
        expectOwn(page);
    }
    // A row click on 발파점 마킹 marks its point over the blast points.
    ASSERT_TRUE(w.Pager1->UserSelectPage(w.pScan->PageIndex()));
    survey(w.pSurvBalpa);
    ASSERT_TRUE(w.GridBL->UserSelectCell(1, 2));
    const Shown marked = Now();
    EXPECT_EQ(marked.entities, own[w.pSurvBalpa].entities);
    EXPECT_EQ(marked.marks, own[w.pSurvBalpa].marks);  // BL2 moved to the row, once
    EXPECT_EQ(std::count(marked.marks.begin(), marked.marks.end(), "BL2"), 1);
}

// A station handed over from the scan page is drawn and fitted in the scan page's tall panel;
// 측정 데이터 then scaled that fit by its wider panel's width alone, and the section stood out of
// its low view, the 0° mark and its label above it. A view nobody zoomed since it was drawn is
// fitted to the page that shows it; one the user zoomed keeps its zoom relative to the width.
TEST_F(ScanData, AHandedOverStationFitsTheMeasuredDataPage)
{
    // A 1366 x 768 laptop's screen, as the fault was seen.
    f.resize(1366, 768);
    QApplication::processEvents();
    Open(ScanFile("a.PN2", {10, 11, 12}));
    Load("10", "12");
    f.cbStation->UserChoose("11.000");
    ASSERT_TRUE(f.btnPtsFiler->UserClick());
    ASSERT_EQ(SectionFrame->parentWidget(), f.pnlSD);
    ASSERT_FALSE(GridPoints().empty());
    CadNavigator* nav = SectionFrame->sgPaintBox;
    const QSize scanView = nav->size();
    ASSERT_TRUE(f.Pager1->UserSelectPage(1));
    ASSERT_TRUE(f.pSurv->UserSelectPage(f.pSurvData->PageIndex()));
    ASSERT_EQ(SectionFrame->parentWidget(), f.pnlR3);
    // The panels differ in shape, or the test would show nothing.
    ASSERT_GT(double(nav->width()) / nav->height(), 1.5 * scanView.width() / scanView.height());
    EXPECT_TRUE(SectionFrame->ShowsFit());
    const CadViewTransform shown = nav->View();
    // Everything painted, the point labels and the 0° mark with it, lies inside the view.
    const int pad = 200;
    const QImage img = nav->RenderImage(nav->size() + QSize(2 * pad, 2 * pad));
    int inside = 0, outside = 0;
    for (int y = 0; y < img.height(); ++y)
        for (int x = 0; x < img.width(); ++x)
            if (QColor(img.pixel(x, y)) != QColor(Qt::white))
                (x >= pad && x < pad + nav->width() && y >= pad && y < pad + nav->height() ? inside : outside)++;
    EXPECT_EQ(outside, 0);
    EXPECT_GT(inside, 0);
    // The same view a fit made on this page gives (1e-9 relative; 1e-9 m).
    SectionFrame->ZoomExtents();
    EXPECT_NEAR(shown.Scale(), nav->View().Scale(), 1e-9 * shown.Scale());
    EXPECT_NEAR(shown.Centre().u, nav->View().Centre().u, 1e-9);
    EXPECT_NEAR(shown.Centre().v, nav->View().Centre().v, 1e-9);

    // Zoomed on 측정 데이터: the 단면 page shows the zoom the user chose, scaled by the panels'
    // widths (1e-12 relative), as every moved view keeps its own.
    nav->ZoomRelative(1.5);
    const double zoomed = nav->View().Scale();
    const double width = SectionFrame->width();
    ASSERT_TRUE(f.Pager1->UserSelectPage(0));
    ASSERT_TRUE(f.pBaseDataEd->UserSelectPage(f.pSection->PageIndex()));
    ASSERT_EQ(SectionFrame->parentWidget(), f.pnlD1);
    EXPECT_FALSE(SectionFrame->ShowsFit());
    EXPECT_NEAR(nav->View().Scale(), zoomed * SectionFrame->width() / width, 1e-12 * zoomed);
}

TEST_F(ScanData, ApplyTellsWhyAStationCannotBePrepared)
{
    Open(ScanFile("a.PN2", {10, 11}));
    f.cbNoSD->UserClick();
    Load("10", "11", "0.5");
    const struct {
        const char* station;
        TRadioButton* layer;
        const char* message;
    } cases[] = {
        {"10.500", f.cbGL_S, "데이터가 없습니다."},      // no point within the tolerance
        {"10.000", f.cbGL_L, "데이터에 이상이 있습니다."},  // the section has no lining
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.message);
        c.layer->UserClick();
        f.cbStation->UserChoose(c.station);
        dialogs.AnswerMessage(IDOK);
        ASSERT_TRUE(f.btnPtsFiler->UserClick());
        EXPECT_EQ(LastMessage(), c.message);
        EXPECT_EQ(CountGLLists(200), 0);
        EXPECT_TRUE(GridPoints().empty());
    }
    EXPECT_TRUE(f.ScanStationPoints.empty());
    f.cbStation->ClearItems();
    dialogs.AnswerMessage(IDOK);
    ASSERT_TRUE(f.btnPtsFiler->UserClick());
    EXPECT_EQ(LastMessage(), "스테이션 목록이 없습니다. 먼저 '가져오기'를 해 주십시요.");
}

TEST_F(ScanData, SaveAllWritesAFilePerStationAndCountsWhatItSkipped)
{
    Open(ScanFile("a.PN2", {10, 11, 12}));
    f.cbNoSD->UserClick();  // the empty station 10.5 is listed too
    Load("10", "12", "0.5");
    ASSERT_EQ(Stations().size(), 5u);
    const std::string folder = JoinPath(ProgramFolder(), "out");
    std::filesystem::create_directories(folder);
    f.edScanFN->UserType("T1");
    dialogs.AnswerFolder(folder).AnswerMessage(IDOK);
    ASSERT_TRUE(f.btnScanDataSaveAll->UserClick());
    for (const char* name : {"T1_10_000.TMF", "T1_11_000.TMF", "T1_12_000.TMF"}) {
        SCOPED_TRACE(name);
        std::vector<TTunPnt> back;
        EXPECT_GT(ReadTMF(JoinPath(folder, name), back, 0), 5);
    }
    EXPECT_FALSE(FileExists(JoinPath(folder, "T1_10_500.TMF")));
    EXPECT_EQ(LastMessage(), "3개 스테이션을 저장했습니다.\n데이터가 없거나 단면이 없어 건너뜀: 2개");
    EXPECT_EQ(HookJobState, 0);
    EXPECT_EQ(f.edScanFN->toolTip().toStdString(), folder);
    // The station chosen before is shown again.
    EXPECT_EQ(f.cbStation->ItemIndex(), 0);

    // All stations with points: the plain message.
    f.cbNoSD->UserClick();
    Load("10", "12", "1");
    dialogs.AnswerFolder(folder).AnswerMessage(IDOK);
    ASSERT_TRUE(f.btnScanDataSaveAll->UserClick());
    EXPECT_EQ(LastMessage(), "저장이 완료되었습니다.");
    // Cancelling the folder does nothing.
    const auto calls = Messages().size();
    dialogs.CancelFolder();
    ASSERT_TRUE(f.btnScanDataSaveAll->UserClick());
    EXPECT_EQ(Messages().size(), calls);
}

// A section named longer than the TMF target holds: its files were written with the name cut
// short. Now none is written, the reason is said once for the whole save, and the count says so.
TEST_F(ScanData, SaveAllOfALongNamedSectionSaysOnceWhyNothingWasWritten)
{
    const std::string longName(150, 'A');
    ClearSectList();
    AddCircleSection(longName, 1, 5.0);
    SelTable.Clear();
    SelTable.AddRow({0, 100, longName, ""});
    Open(ScanFile("a.PN2", {10, 11, 12}));
    Load("10", "12", "1");
    ASSERT_EQ(Stations().size(), 3u);
    const std::string folder = JoinPath(ProgramFolder(), "long");
    std::filesystem::create_directories(folder);
    f.edScanFN->UserType("L");
    dialogs.AnswerFolder(folder).AnswerMessage(IDOK).AnswerMessage(IDOK);
    ASSERT_TRUE(f.btnScanDataSaveAll->UserClick());
    const std::vector<DialogCall> shown = Messages();
    ASSERT_EQ(shown.size(), 2u);
    EXPECT_EQ(shown[0].text, MeasFileNameRefusal(longName));
    EXPECT_EQ(shown[1].text, "0개 스테이션을 저장했습니다.\n파일을 쓰지 못함: 3개");
    EXPECT_EQ(std::distance(std::filesystem::directory_iterator(folder), {}), 0);
}

TEST_F(ScanData, AStoppedSaveKeepsItsFilesSaysSoAndKeepsTheViewStill)
{
    Open(ScanFile("a.PN2", {10, 11, 12, 13, 14, 15}));
    Load("10", "15");
    const std::string folder = JoinPath(ProgramFolder(), "stop");
    std::filesystem::create_directories(folder);
    f.edScanFN->UserType("S");
    f.cbView10SD->UserClick();  // no reload of the view after the save
    // Esc comes after a few stations; meanwhile the user drags and turns the wheel over the view.
    int ticks = 0;
    const TScanViewState view = f.ScanView;
    QTimer keys;
    QObject::connect(&keys, &QTimer::timeout, [&] {
        if (HookJobState == 1 && ++ticks == 6) HookJobState = 2;
        if (HookJobState == 1) {
            QTest::mousePress(f.GLView, Qt::RightButton, {}, QPoint(10, 10));
            QTest::mouseMove(f.GLView, QPoint(60, 90));
            QWheelEvent wheel(QPointF(20, 20), f.GLView->mapToGlobal(QPointF(20, 20)), {}, QPoint(0, 120), Qt::NoButton,
                              {}, Qt::NoScrollPhase, false);
            QApplication::sendEvent(f.GLView, &wheel);
        }
    });
    keys.start(0);
    dialogs.AnswerFolder(folder).AnswerMessage(IDYES).AnswerMessage(IDOK);
    ASSERT_TRUE(f.btnScanDataSaveAll->UserClick());
    keys.stop();
    const auto files = std::distance(std::filesystem::directory_iterator(folder), {});
    EXPECT_GE(files, 1);
    EXPECT_LT(files, 6);
    const std::vector<DialogCall> shown = Messages();
    ASSERT_GE(shown.size(), 2u);
    EXPECT_EQ(shown[shown.size() - 2].text, "작업을 중단 할까요?");
    EXPECT_NE(LastMessage().find("작업을 중단했습니다."), std::string::npos) << LastMessage();
    EXPECT_EQ(HookJobState, 0);
    EXPECT_EQ(f.ScanView.ModelView, view.ModelView);
    EXPECT_EQ(f.ScanView.GLPan, view.GLPan);
}

TEST_F(ScanData, ALongLoadSplitsItsListsAndAStopDropsThem)
{
    // 2,500,000 records at one station: read long enough for Esc to be asked about.
    std::vector<DSnez> pts(2500000);
    for (std::size_t i = 0; i < pts.size(); ++i) pts[i] = {10.0, 10.0, double(i % 1000) * 0.001, 12.0};
    const std::string path = JoinPath(ProgramFolder(), "long.PN2");
    ASSERT_TRUE(WritePN2(path, pts));
    pts = {};
    Open(path);
    // Esc pressed once in each load.
    int presses = 1;
    QTimer keys;
    QObject::connect(&keys, &QTimer::timeout, [&presses] {
        if (HookJobState == 1 && presses > 0) {
            --presses;
            HookJobState = 2;
        }
    });
    keys.start(5);
    // "No" goes on: three lists of at most 1,000,001 points.
    dialogs.AnswerMessage(IDNO);
    Load("10", "10");
    std::vector<std::int64_t> sizes;
    for (const tagScanDBInfo& e : ScanGLLists)
        if (e.Key == 1) sizes.push_back(e.Vertices);
    EXPECT_EQ(sizes, (std::vector<std::int64_t>{1000001, 1000001, 499998}));  // every record once
    ASSERT_FALSE(Messages().empty());
    EXPECT_EQ(Messages().front().text, "작업을 중단 할까요?");
    // "Yes" stops: no scan points in the view, the axis stays.
    const auto asked = Messages().size();
    presses = 1;
    dialogs.AnswerMessage(IDYES);
    Load("10", "10");
    keys.stop();
    EXPECT_EQ(Messages().size(), asked + 1);
    EXPECT_EQ(CountGLLists(1), 0);
    EXPECT_EQ(CountGLLists(10), 1);
    EXPECT_EQ(HookJobState, 0);
    std::remove(path.c_str());
}

TEST_F(ScanData, MouseAndWheelMoveTheViewOnlyOnTheScanPage)
{
    Open(ScanFile("a.PN2", {10, 11}));
    Load("10", "11");
    QWidget* view = f.GLView;
    // A right drag pans pixel for pixel.
    QTest::mousePress(view, Qt::RightButton, {}, QPoint(20, 20));
    QMouseEvent move(QEvent::MouseMove, QPointF(120, 70), view->mapToGlobal(QPointF(120, 70)), Qt::NoButton,
                     Qt::RightButton, {});
    QApplication::sendEvent(view, &move);
    QTest::mouseRelease(view, Qt::RightButton, {}, QPoint(120, 70));
    EXPECT_EQ(f.ScanView.GLPan, (TGLPoint3{100, 50, 0}));
    // The wheel zooms about the view centre.
    const auto turn = [&](int delta) {
        QWheelEvent wheel(QPointF(20, 20), view->mapToGlobal(QPointF(20, 20)), {}, QPoint(0, delta), Qt::NoButton, {},
                          Qt::NoScrollPhase, false);
        QApplication::sendEvent(view, &wheel);
    };
    const TGLMatrix before = f.ScanView.ModelView;
    turn(120);
    EXPECT_NEAR(f.ScanView.ModelView.M[0], before.M[0] * 1.2, 1e-12);
    // On another page the wheel does nothing.
    ASSERT_TRUE(f.Pager1->UserSelectPage(1));
    const TGLMatrix away = f.ScanView.ModelView;
    turn(-120);
    EXPECT_EQ(f.ScanView.ModelView, away);
    ASSERT_TRUE(f.Pager1->UserSelectPage(f.pScan->PageIndex()));
    // A double click shows the whole scene again: no pan, no zoom.
    QTest::mouseDClick(view, Qt::LeftButton, {}, QPoint(30, 30));
    EXPECT_EQ(f.ScanView.GLPan, (TGLPoint3{}));
    EXPECT_EQ(f.ScanView.ModelView, GLDefaultView());
    EXPECT_EQ(f.ScanView.GLViewBox, ScanSceneBox);
}

// Under a display with OpenGL (run under Xvfb only): the loaded points appear where the view's
// matrices put them.
TEST_F(ScanData, ALoadedRangeIsDrawnWhereTheProjectionPutsIt)
{
    auto* gl = dynamic_cast<QOpenGLWidget*>(f.GLView);
    ASSERT_NE(gl, nullptr) << "no OpenGL on this display";
    Open(ScanFile("a.PN2", {10, 11, 12}));
    Load("10", "12");
    QApplication::processEvents();
    const QImage image = gl->grabFramebuffer();
    ASSERT_FALSE(image.isNull());
    const TGLMatrix pm = GLMultiply(f.ScanView.Projection, GLFrameModelview(f.ScanView));
    const int* vp = f.ScanView.Viewport;
    const double scale = image.height() / double(gl->height());
    const auto pixelOf = [&](const TGLPoint3& p) {
        const TGLPoint3 ndc = GLTransform(pm, p);
        const double x = vp[0] + (ndc.X + 1) / 2 * vp[2], y = vp[1] + (ndc.Y + 1) / 2 * vp[3];
        return QPoint(int(std::lround(x * scale)), image.height() - 1 - int(std::lround(y * scale)));
    };
    const auto darkNear = [&](QPoint c) {
        for (int dx = -2; dx <= 2; ++dx)
            for (int dy = -2; dy <= 2; ++dy) {
                const QPoint q = c + QPoint(dx, dy);
                if (image.rect().contains(q) && qGray(image.pixel(q)) < 250) return true;
            }
        return false;
    };
    // The crown of station 11 and the first point of its profile (150 degrees left of the crown).
    const double r = 5 + kOverBreak, a = -150 * kPi / 180;
    for (const TGLPoint3& p : {TGLPoint3{0, 11, 10 + r}, TGLPoint3{r * std::sin(a), 11, 10 + r * std::cos(a)}}) {
        const QPoint at = pixelOf(p);
        EXPECT_TRUE(image.rect().contains(at)) << at.x() << "," << at.y();
        EXPECT_TRUE(darkNear(at)) << at.x() << "," << at.y();
    }
    // Between two stations, away from the axis, nothing is drawn.
    EXPECT_FALSE(darkNear(pixelOf({2.5, 10.5, 10})));
}

} // namespace
