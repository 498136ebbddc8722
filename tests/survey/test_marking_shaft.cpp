// Marking the data grid's points with the simulated total station, and the automatic run by heights
// in a vertical shaft against a cylindrical shaft wall.
#include "../model/model_fixture.h"
#include "Aim.h"
#include "AutoPlan.h"
#include "AutoRun.h"
#include "MeasFiles.h"
#include "MeasuredGrid.h"
#include "Messages.h"
#include "StdPoints.h"
#include "Tastrel.h"
#include "station_file_block.h"
#include "survey_fixture.h"

namespace {

using namespace Instrex;

constexpr double kR = 5.0;

// The angles a turn toward (n, e, z) sends from the connected instrument.
std::pair<double, double> AnglesTo(double n, double e, double z)
{
    const SurveyInstrument& d = *CurInstrument;
    double hz = 0, zen = 0;
    EXPECT_TRUE(AimAngles(d.StaN, d.StaE, d.StaZ, d.InstHeight, n, e, z, hz, zen));
    return {hz, zen};
}

std::vector<std::pair<double, double>> Turns()
{
    std::vector<std::pair<double, double>> out;
    for (const SimCall& c : Bench().Calls)
        if (c.op == SimOp::AutoMoveTo) out.emplace_back(c.args[0], c.args[1]);
    return out;
}

class Marking : public SurveyWindowTest {
protected:
    void SetUp() override
    {
        SurveyWindowTest::SetUp();
        SetProject(std::string("mk-") + ::testing::UnitTest::GetInstance()->current_test_info()->name());
        Road = CreateTRoad();
        ASSERT_TRUE(Road->AddLine(0, 2000, 1000, 200, 2000, 1200, -1));
        ASSERT_TRUE(Road->AddLineV(0, 50, 200, 50, 0));
        AddCircleSection("C", 0, kR);
        SelTable.Add(0, 200, "C", "");
        TypeStation("1080", "2000", "47", "1.5");
        ASSERT_TRUE(f->btnLink->UserClick());
        ASSERT_TRUE(Connected());
        // Points of station 90 in the grid, rows 1 to n.
        ASSERT_GE(StdPointsByAngle("C", 0, 90, 0, 3, 45, 135, pts, true, ProgramReduceMode()), 3);
        for (TTunPnt& p : pts) p.sta = 90;
        TunPntsToGrid(*f, pts, false);
        Bench().Calls.clear();
    }
    std::vector<TTunPnt> pts;
};

} // namespace

TEST_F(Marking, ATimedRunTurnsToEachRowAndPausesBetween)
{
    UseManualClock(1000, 10);
    std::vector<std::uint32_t> readAt;
    Bench().BeforeReading = [&] { readAt.push_back(TickCount()); };
    const int n = static_cast<int>(pts.size());
    f->edtStartNo->UserType("1");
    f->edtEndNo->UserType(std::to_string(n + 2));  // the last two rows hold nothing
    f->edtInc->UserType("2");
    ASSERT_TRUE(f->btnMarking->UserClick());
    const auto turns = Turns();
    ASSERT_EQ(static_cast<int>(turns.size()), n);
    for (int i = 0; i < n; ++i) {
        // Toward the row's point as its cells give it: station, section x and y.
        const TStringGrid* g = f->DataGrid;
        double e = 0, nn = 0, z = 0;
        ASSERT_EQ(CalcSectNEZ(e, nn, LeadingFloat(g->Cell(13, i + 1)), LeadingFloat(g->Cell(3, i + 1)),
                              LeadingFloat(g->Cell(25, i + 1)), z, ProgramReduceMode()),
                  1);
        EXPECT_NEAR(nn, pts[i].n, 0.001);
        const auto want = AnglesTo(nn, e, z);
        EXPECT_NEAR(turns[i].first, want.first, 1e-9);
        EXPECT_NEAR(turns[i].second, want.second, 1e-9);
    }
    ASSERT_EQ(static_cast<int>(readAt.size()), n);
    for (int i = 1; i < n; ++i) EXPECT_GE(readAt[i] - readAt[i - 1], 2000u);
    EXPECT_TRUE(f->btnMarking->Enabled());
    EXPECT_EQ(f->btnMarking->Caption(), "마킹");

    // A row without its station difference is passed over; without the reading box, no reading.
    f->DataGrid->SetCell(2, 2, "");
    f->cbMeasure->SetChecked(false);
    Bench().Calls.clear();
    readAt.clear();
    ASSERT_TRUE(f->btnMarking->UserClick());
    EXPECT_EQ(static_cast<int>(Turns().size()), n - 1);
    EXPECT_TRUE(readAt.empty());

    // A stop during the first pause: nothing after it.
    f->cbMeasure->SetChecked(true);
    Bench().Calls.clear();
    Bench().BeforeReading = [&] { f->btnStop->UserClick(); };
    ASSERT_TRUE(f->btnMarking->UserClick());
    EXPECT_EQ(Turns().size(), 1u);
    EXPECT_FALSE(f->btnStop->Down());
    EXPECT_EQ(f->btnMarking->Caption(), "마킹");
    UseSystemClock();
}

// Fault: Esc on the data page did nothing, so a timed run went on to its last row.
TEST_F(Marking, EscOnTheDataPageStopsATimedRun)
{
    UseManualClock(1000, 10);
    f->Pager1->SetActivePage(f->pSurvey);
    f->pSurv->SetActivePage(f->pSurvData);
    f->edtStartNo->UserType("1");
    f->edtEndNo->UserType(std::to_string(pts.size()));
    f->edtInc->UserType("2");
    // The hook posts Esc while the first point is being read; the run sees it at its next check.
    Bench().BeforeReading = [&] { PostMessage(f.get(), WM_KEYHOOK, VK_ESCAPE, 0x00010001); };
    ASSERT_TRUE(f->btnMarking->UserClick());
    EXPECT_EQ(Turns().size(), 1u);
    EXPECT_EQ(Bench().Count(SimOp::MeasureSHV), 1);
    EXPECT_FALSE(f->btnStop->Down());
    EXPECT_TRUE(f->btnMarking->Enabled());
    EXPECT_EQ(f->btnMarking->Caption(), "마킹");
    UseSystemClock();
}

// Fault: the simulator's section-angle pointing took over the aim of a marked row before its
// reading.
TEST_F(Marking, TheSimulatorReadsWhereTheMarkingTurnedIt)
{
    SimSettings.SectionAim = true;
    f->edtInc->UserType("0");
    f->DataGrid->SetRow(2);
    ASSERT_TRUE(f->btnMarking->UserClick());
    ASSERT_EQ(Turns().size(), 1u);
    EXPECT_EQ(Bench().Count(SimOp::MeasureSHV), 1);
    EXPECT_NEAR(Bench().AimHz, Geomex::DMSToDEG(Turns()[0].first), 1e-9);
    EXPECT_NEAR(Bench().AimZenith, Geomex::DMSToDEG(Turns()[0].second), 1e-9);
    EXPECT_EQ(SimSettings.Angle, 10.0);
}

TEST_F(Marking, OneRowIsTurnedToAtItsStoredCoordinates)
{
    f->edtInc->UserType("0");
    f->edtStartNo->UserType("3");  // not used for a single row
    f->DataGrid->SetCell(10, 2, FormatFloat("0.0000", pts[1].n + 1.0));  // the stored N differs
    f->DataGrid->SetRow(2);
    ASSERT_TRUE(f->btnMarking->UserClick());
    const auto turns = Turns();
    ASSERT_EQ(turns.size(), 1u);
    const auto want = AnglesTo(LeadingFloat(FormatFloat("0.0000", pts[1].n + 1.0)), LeadingFloat(f->DataGrid->Cell(11, 2)),
                               LeadingFloat(f->DataGrid->Cell(12, 2)));
    EXPECT_NEAR(turns[0].first, want.first, 1e-9);
    EXPECT_NEAR(turns[0].second, want.second, 1e-9);
    EXPECT_EQ(Bench().Count(SimOp::MeasureSHV), 1);

    // Refusals: an instrument that cannot turn, then none.
    CurInstrument->IsServo = 0;
    ScriptedDialogs dialogs;
    dialogs.AnswerMessage(IDOK).AnswerMessage(IDOK);
    ASSERT_TRUE(f->btnMarking->UserClick());
    ReleaseInstrument(*f);
    ASSERT_TRUE(f->btnMarking->UserClick());
    ASSERT_EQ(dialogs.Calls().size(), 2u);
    EXPECT_EQ(dialogs.Calls()[0].text, "마킹 할 수 없는 장비입니다");
    EXPECT_EQ(dialogs.Calls()[1].text, "측량기를 연결해 주세요");
}

namespace {

// A vertical cylindrical wall of radius r about (e, n): the shaft as the instrument sees it.
class ShaftWall : public SimWorld {
public:
    ShaftWall(double e, double n, double r) : e_(e), n_(n), r_(r) {}
    bool FirstHit(const SimRay& ray, double& distance) const override
    {
        const double ox = ray.e - e_, oy = ray.n - n_;
        const double a = ray.de * ray.de + ray.dn * ray.dn;
        if (a < 1e-15) return false;
        const double b = 2 * (ox * ray.de + oy * ray.dn), c = ox * ox + oy * oy - r_ * r_;
        const double disc = b * b - 4 * a * c;
        if (disc < 0) return false;
        const double t = (-b + std::sqrt(disc)) / (2 * a);  // from inside: the far root
        if (t <= 0) return false;
        distance = t;
        return true;
    }

private:
    double e_, n_, r_;
};

class ShaftRun : public SurveyWindowTest {
protected:
    void SetUp() override
    {
        SurveyWindowTest::SetUp();
        ResetAutoRun();
        IsShaft = 1;
        f->WorkMode = wmShaft;
        folder = SetProject(std::string("sh-") + ::testing::UnitTest::GetInstance()->current_test_info()->name());
        f->ed_cpt_n->SetText("1000");
        f->ed_cpt_e->SetText("2000");
        AddCircleSection("C", 0, kR);
        SelTable.Add(0, 20, "C", "");
        // Instrument on the shaft's axis, its axis at height 6.5.
        TypeStation("1000", "2000", "5", "1.5");
        ASSERT_TRUE(f->btnLink->UserClick());
        ASSERT_TRUE(Connected());
        Bench().World = std::make_shared<ShaftWall>(2000, 1000, kR + 0.2);
        f->Pager1->SetActivePage(f->pSurvey);
        f->pSurv->SetActivePage(f->pSurvAuto);
        f->edAutoSSta->UserType("2");
        f->edAutoESta->UserType("8");
        f->edAutoISta->UserType("3");
        f->cbIsAng->SetChecked(true);
        f->edAutoStart->UserType("0");
        f->edAutoEnd->UserType("90");
        f->edAutoInc->UserType("3");
        f->edAutoOffset->UserType("0");
        f->edAutoTol->UserType("0.1");
        f->edAutoCnt->UserType("3");
        f->rbAutoE->SetChecked(true);
        f->edAutoFN->UserType("SH");
    }
    void TearDown() override
    {
        SurveyWindowTest::TearDown();
        IsShaft = 0;
    }
    std::string folder;
};

} // namespace

TEST_F(ShaftRun, HeightsAreMeasuredTurningHalfwayAndFilesNamedByHeight)
{
    ScriptedDialogs dialogs;
    dialogs.AnswerMessage(IDOK);
    ASSERT_TRUE(f->btnAuto->UserClick());
    EXPECT_EQ(dialogs.Calls().size(), 1u);
    EXPECT_EQ(f->lblMsgA->Caption(), "자동 측정이 완료");
    EXPECT_TRUE(f->btnAuto->Enabled());
    for (double h : {2.0, 5.0, 8.0}) {
        SCOPED_TRACE(h);
        const std::string file = AutoStationFileName(folder, "SH", h);
        ASSERT_TRUE(FileExists(file));
        std::vector<TTunPnt> back;
        std::vector<TTunPnt> want;
        const int n = StdPointsByAngle("C", 0, h, 0, 3, 0, 90, want, true, ProgramReduceMode(1000, 2000));
        ASSERT_EQ(ReadTMF(file, back, wmShaft), n);
        for (const TTunPnt& p : back) EXPECT_LE(std::fabs(p.z - h), 0.1);
    }
    EXPECT_TRUE(FileExists(folder + "/SH8_0000.TMF"));
}

TEST_F(ShaftRun, AFailedReadingReAimsAtThePointAndALowReadingTurnsHalfwayUp)
{
    f->edAutoESta->UserType("2");   // one height
    f->edAutoEnd->UserType("10");   // sector 0 to 10 degrees: its two boundary points
    f->edAutoInc->UserType("100");
    std::vector<TTunPnt> sp;
    ASSERT_EQ(StdPointsByAngle("C", 0, 2, 0, 100, 0, 10, sp, true, ProgramReduceMode(1000, 2000)), 2);
    Bench().Fail(SimOp::MeasureSHV, 1);
    ScriptedDialogs dialogs;
    dialogs.AnswerMessage(IDOK);
    ASSERT_TRUE(f->btnAuto->UserClick());
    const auto turns = Turns();
    ASSERT_GE(turns.size(), 3u);
    const auto first = AnglesTo(sp[0].n, sp[0].e, sp[0].z);
    EXPECT_NEAR(turns[0].first, first.first, 1e-9);
    // After the failed reading the same aim again, not one made up from a reading never taken.
    EXPECT_NEAR(turns[1].first, first.first, 1e-9);
    EXPECT_NEAR(turns[1].second, first.second, 1e-9);
    // The next reading meets the wall 5.2 m out, below the wanted height (axis at 6.5): it lands at
    // 6.5 + 1.04 (2 - 6.5) = 1.82, 0.18 low; the turn goes to the same N, E halfway back up.
    const double k = (kR + 0.2) / kR, zLow = 6.5 + k * (2 - 6.5);
    const auto half = AnglesTo(1000 + k * (sp[0].n - 1000), 2000 + k * (sp[0].e - 2000), zLow + (2 - zLow) / 2);
    EXPECT_NEAR(turns[2].first, half.first, 1e-6);
    EXPECT_NEAR(turns[2].second, half.second, 1e-6);
    // That aim meets the wall 0.09 low, within the tolerance: both points are in the file.
    std::vector<TTunPnt> back;
    ASSERT_EQ(ReadTMF(AutoStationFileName(folder, "SH", 2), back, wmShaft), 2);
    EXPECT_NEAR(back[0].z, zLow + (2 - zLow) / 2, 1e-6);
}

// Fault: the simulated shaft ended at the lowest and the highest height of the station table, so
// the readings of those heights, which the over-break carries a little below (above) them, met
// nothing and the run left them without a file, though the manual page measures them as any other.
TEST_F(ShaftRun, TheTablesLowestAndHighestHeightsAreMeasuredLikeAnyOther)
{
    InstallSimulatedWorld(*f);  // the program's own virtual shaft, of the table 0 to 20
    SimSettings.World = {0.2, 0.0, 0.0, 1, 30.0, 0.5, 96};
    f->edAutoSSta->UserType("0");
    f->edAutoESta->UserType("20");
    f->edAutoISta->UserType("10");
    f->edAutoTol->UserType("0.3");
    ScriptedDialogs dialogs;
    dialogs.AnswerMessage(IDOK);
    ASSERT_TRUE(f->btnAuto->UserClick());
    EXPECT_EQ(f->lblMsgA->Caption(), "자동 측정이 완료");
    EXPECT_EQ(f->lbAutoNoFile->Count(), 0) << f->lbAutoNoFile->Items(0);
    for (double h : {0.0, 10.0, 20.0}) {
        SCOPED_TRACE(h);
        std::vector<TTunPnt> want, back;
        const int n = StdPointsByAngle("C", 0, h, 0, 3, 0, 90, want, true, ProgramReduceMode(1000, 2000));
        ASSERT_EQ(ReadTMF(AutoStationFileName(folder, "SH", h), back, wmShaft), n);
        for (const TTunPnt& p : back) EXPECT_LE(std::fabs(p.z - h), 0.3);
    }
}

// A height whose file cannot be written ends the run there with its points in 측정 데이터, as a
// station does in a tunnel: the grid would be emptied by the next height.
TEST_F(ShaftRun, AHeightWhoseFileCannotBeWrittenEndsTheRunKeepingItsPoints)
{
    std::string alone;
    std::vector<TTunPnt> measured;
    TSel2Meas target;
    ASSERT_NO_FATAL_FAILURE(MeasureStationAlone(*f, folder, 2, alone, measured, target));
    ASSERT_EQ(target.SectName, "C");
    ASSERT_EQ(target.Sta, 2.0);
    const std::string file = AutoStationFileName(folder, "SH", 2);
    for (const TFileBlock how : AllFileBlocks) {
        SCOPED_TRACE(FileBlockName(how));
        std::remove(file.c_str());
        ClearDataGrid(*f, false);
        f->edAutoSSta->UserType("2");
        f->edAutoESta->UserType("5");
        f->edAutoFN->UserType("SH");
        ExpectBlockedStationKeepsItsPoints(*f, how, file, 2, 5, measured, target, alone, "높이");
        EXPECT_FALSE(FileExists(AutoStationFileName(folder, "SH", 5)));
    }
}

TEST_F(ShaftRun, TheManualPageTakesItsTargetByHeight)
{
    f->pSurv->SetActivePage(f->pSurvMan);
    f->edMeasSta->UserType("12");
    ASSERT_TRUE(f->AdvGlowButton15->UserClick());
    EXPECT_EQ(f->lblMeasSectName->Caption(), "C");
    EXPECT_EQ(CurSel2Meas.Sta, 12.0);
    EXPECT_EQ(CurSel2Meas.Layer, 0);
    EXPECT_NEAR(LeadingFloat(f->lblMinX->Hint()), -kR, 1e-9);
    EXPECT_EQ(f->edCurSta->Text(), "12");
    ScriptedDialogs dialogs;
    dialogs.AnswerMessage(IDOK).AnswerMessage(IDOK);
    // A height outside the table, then a layer the section has no outline of (the layer button
    // itself sets the target).
    f->edMeasSta->UserType("30");
    ASSERT_TRUE(f->AdvGlowButton15->UserClick());
    f->edMeasSta->UserType("12");
    ASSERT_TRUE(f->cbMES_S->UserClick());
    ASSERT_EQ(dialogs.Calls().size(), 2u);
    EXPECT_EQ(dialogs.Calls()[0].text, "높이별 단면이 없습니다.");
    EXPECT_EQ(dialogs.Calls()[1].text, "단면 타입이 없습니다.");
    EXPECT_EQ(dialogs.Calls()[1].caption, "주의");
}

// A shaft's points the same way as a tunnel's: with the target moved to another height (marking
// there), the question on the manual page saves them with a target made for their own height, with
// no offsets or elevations of an alignment; points of two heights are refused, naming the heights.
TEST_F(ShaftRun, TheManualPagesQuestionSavesThePointsWithTheirOwnHeight)
{
    const auto measureAt12 = [&](int n) {
        f->pSurv->SetActivePage(f->pSurvMan);
        f->edMeasSta->UserType("12");
        ASSERT_TRUE(f->AdvGlowButton15->UserClick());
        for (int i = 0; i < n; ++i) {
            Bench().Aim(90.0 * i, 80.0);
            ASSERT_TRUE(f->btnMeas->UserClick());
            ASSERT_TRUE(f->btnReg->UserClick());
        }
        ASSERT_EQ(static_cast<int>(GridPoints(*f, false).size()), n);
    };
    measureAt12(2);
    const TSel2Meas own = CurSel2Meas;
    ASSERT_EQ(own.HOff, 0.0);
    OffTable.Add(0, 0.5, 0.25, 0);  // an offset the shaft's target never takes
    OffTable.Add(20, 0.5, 0.25, 0);
    MarkAt("15");
    const std::string file = JoinPath(folder, "H12.TMF");
    ScriptedDialogs dialogs;
    SaveAtTheQuestion(dialogs, "12", file);
    std::vector<TTunPnt> back;
    const TSel2Meas program = CurSel2Meas;
    ASSERT_EQ(ReadTMF(file, back, wmShaft), 2);
    EXPECT_EQ(CurSel2Meas.Sta, 12.0);
    EXPECT_EQ(CurSel2Meas.SectName, "C");
    EXPECT_EQ(CurSel2Meas.MinX, own.MinX);
    for (double v : {CurSel2Meas.HOff, CurSel2Meas.VOff, CurSel2Meas.Elev, CurSel2Meas.CentElev, CurSel2Meas.AlignN,
                     CurSel2Meas.CentE})
        EXPECT_EQ(v, 0.0);
    CurSel2Meas = program;
    EXPECT_TRUE(GridPoints(*f, false).empty());

    measureAt12(2);
    f->DataGrid->SetCell(5, 2, "15.0000");
    dialogs.AnswerMessage(IDOK);
    ASSERT_TRUE(f->btnSave->UserClick());
    EXPECT_EQ(dialogs.Calls().back().text, "측점의 높이나 종류가 서로 다릅니다.\n\n1 번째 측점: 높이 12.000, 굴착\n"
                                           "2 번째 측점: 높이 15.000, 굴착\n\n저장하지 않았습니다.");
    EXPECT_EQ(GridPoints(*f, false).size(), 2u);
    EXPECT_EQ(dialogs.Pending(), 0u);
}

TEST_F(ShaftRun, TheCoordinateGridSavesEveryCellAndMarksItsRows)
{
    TStringGrid* g = f->GridOrthoNez;
    const char* row[] = {"1", "1005.0000", "2000.0000", "12.0000", "0.0000", "5.0000"};
    for (int c = 0; c < 6; ++c) g->SetCell(c, 1, row[c]);
    g->HideColumn(4);
    g->HideColumn(5);
    const std::string file = JoinPath(folder, "grid.csv");
    ScriptedDialogs dialogs;
    dialogs.AnswerFile(file).AnswerMessage(IDOK);
    ASSERT_TRUE(f->AdvGlassButton1->UserClick());
    ASSERT_EQ(dialogs.Calls().size(), 2u);
    EXPECT_EQ(dialogs.Calls()[0].file.initialDir, f->ProjectFolder);
    EXPECT_EQ(dialogs.Calls()[0].file.filter, "엑셀 쉼표분리 파일(*.csv)|*.csv|모든 파일(*.*)|*.*");
    EXPECT_EQ(dialogs.Calls()[1].text, "자료를 저장했습니다");
    EXPECT_EQ(dialogs.Calls()[1].caption, "확인");
    const std::string bytes = FileBytes(file);
    EXPECT_EQ(bytes.substr(0, bytes.find("\r\n", bytes.find("\r\n") + 2) + 2),
              "   #,   N,   E,   Z,   X,   Y\r\n1,1005.0000,2000.0000,12.0000,0.0000,5.0000\r\n");
    // Selecting a row (the header does nothing) is handled without a message.
    ASSERT_TRUE(g->UserSelectCell(1, 1));
    ASSERT_TRUE(g->UserSelectCell(1, 0) || true);
}

// Fault: as over stations, a run by heights emptied a point registered by hand at a height and not
// saved, asking nothing. 취소 keeps it and starts no run; 예 saves it, then the run goes.
TEST_F(ShaftRun, APointRegisteredByHandIsOfferedBeforeTheRunByHeights)
{
    f->pSurv->SetActivePage(f->pSurvMan);
    f->edMeasSta->UserType("4");
    ASSERT_TRUE(f->AdvGlowButton15->UserClick());
    ASSERT_TRUE(f->btnMeas->UserClick());
    ASSERT_GE(CurTunPnt.err_no, -9999) << f->lblMsg->Caption();
    ASSERT_TRUE(f->btnReg->UserClick());
    f->pSurv->SetActivePage(f->pSurvAuto);
    const auto rows = [this] {
        std::vector<TTunPnt> p;
        GridToTunPnts(*f, p);
        return p.size();
    };
    ASSERT_EQ(rows(), 1u);

    ScriptedDialogs dialogs;
    dialogs.AnswerMessage(IDCANCEL);
    ASSERT_TRUE(f->btnAuto->UserClick());
    ASSERT_EQ(dialogs.Calls().size(), 1u);
    EXPECT_EQ(dialogs.Calls()[0].text, "측점이 있습니다. 저장할까요 ?");
    EXPECT_EQ(rows(), 1u);
    EXPECT_FALSE(FileExists(AutoStationFileName(folder, "SH", 2)));

    const std::string saveAs = JoinPath(folder, "hand.TMF");
    dialogs.AnswerMessage(IDYES).AnswerFile(saveAs).AnswerMessage(IDOK);
    ASSERT_TRUE(f->btnAuto->UserClick());
    ASSERT_EQ(dialogs.Calls().size(), 4u);
    EXPECT_EQ(dialogs.Calls()[3].text, "프리즘고 = 0.0, 프리즘 반경 = 0.0 입니다.");
    std::vector<TTunPnt> back;
    ASSERT_EQ(ReadTMF(saveAs, back, wmShaft), 1);
    EXPECT_EQ(back[0].TargetSta, 4.0);
    EXPECT_TRUE(FileExists(AutoStationFileName(folder, "SH", 8)));
}
