// Automatic measuring with the simulated total station: a run over stations of a curved tunnel with
// smooth over-break, its start checks, the guarded stages, stopping, and the run by heights in a
// vertical shaft.
#include "../model/crest_profile.h"
#include "../model/model_fixture.h"
#include "Aim.h"
#include "AutoPlan.h"
#include "AutoRun.h"
#include "MeasFiles.h"
#include "MeasuredGrid.h"
#include "MeasuredOpen.h"
#include "StdPoints.h"
#include "Tastrel.h"
#include "station_file_block.h"
#include "survey_fixture.h"
#include "both_grids_answers.h"

#include <QButtonGroup>
#include <QCoreApplication>
#include <QDateTime>
#include <QFocusEvent>

#include <set>
#include <stdexcept>

namespace {

using namespace Instrex;

constexpr double kR = 5.0;          // design radius of "C" about the section origin
constexpr double kOverbreak = 0.2;  // of the virtual tunnel, with a smooth wave of 0.03 on it
constexpr double kRoad = 100.0;     // radius of the alignment, turning right about (E 600, N 500)

void OnAlignment(double s, double o, double& e, double& n)
{
    e = 600 - (kRoad - o) * std::cos(s / kRoad);
    n = 500 + (kRoad - o) * std::sin(s / kRoad);
}

class AutoRun : public SurveyWindowTest {
protected:
    void SetUp() override
    {
        SurveyWindowTest::SetUp();
        ResetAutoRun();
        folder = SetProject(std::string("auto-") + ::testing::UnitTest::GetInstance()->current_test_info()->name());
        Road = CreateTRoad();
        const double len = kRoad * kPi / 2;
        double e1, n1;
        OnAlignment(len, 0, e1, n1);
        ASSERT_TRUE(Road->AddCircle(0, 500, 500, len, e1, n1, kRoad, -1));
        ASSERT_TRUE(Road->AddLineV(0, 50, len, 50, 0));
        AddCircleSection("C", 0, kR);
        SelTable.Add(0, 60, "C", "");
        SimSettings.World = {kOverbreak, 0.03, 0.0, 1, 30.0, 0.5, 96};
        SimSettings.SectionAim = false;
        // Instrument on the axis at station 26, its axis 1.5 m below the section origin.
        double e, n;
        OnAlignment(26, 0, e, n);
        TypeStation(FormatFloat("0.0000", n), FormatFloat("0.0000", e), "47", "1.5");
        ASSERT_TRUE(f->btnLink->UserClick());
        ASSERT_TRUE(Connected());
        f->Pager1->SetActivePage(f->pSurvey);
        f->pSurv->SetActivePage(f->pSurvAuto);
        Page("30", "40", "5");
    }
    void TearDown() override
    {
        AutoStageProbe = nullptr;
        SurveyWindowTest::TearDown();
    }
    void Page(const char* s, const char* e, const char* step) { AutoPage(s, e, step); }
    // Starts the run, answering the prism note.
    void Run(ScriptedDialogs& dialogs)
    {
        dialogs.AnswerMessage(IDOK);
        ASSERT_TRUE(f->btnAuto->UserClick());
    }
    void ExpectIdle()
    {
        EXPECT_TRUE(f->btnAuto->Enabled());
        EXPECT_EQ(f->btnAuto->Caption(), "자동측정");
        EXPECT_FALSE(f->btnAutoStop->Down());
        EXPECT_EQ(AutoRunning, 0);
        EXPECT_EQ(f->lblMsgA->Caption(), "자동 측정이 완료");
    }
    int GridPoints()
    {
        std::vector<TTunPnt> p;
        GridToTunPnts(*f, p);
        return static_cast<int>(p.size());
    }
    int StdPointCount(double sta)
    {
        std::vector<TTunPnt> p;
        return StdPointsByAngle("C", 0, sta, 0, 2, 30, 150, p, true, ProgramReduceMode());
    }
    std::string File(double sta) { return AutoStationFileName(folder, "S", sta); }
    // A slope tunnel due north from (E 500, N 500), rising 12 %, the instrument on its axis at
    // station 8.
    void SlopeTunnel()
    {
        IsSlope = 1;
        f->WorkMode = wmSlope;
        DeleteTRoad(Road);
        Road = CreateTRoad();
        ASSERT_TRUE(Road->AddLine(0, 500, 500, 200, 500, 700, -1));
        ASSERT_TRUE(Road->AddLineV(0, 50, 200, 74, 12));
        InvalidateSimulatedWorld();
        ASSERT_TRUE(f->btnLink->UserClick());
        TypeStation("508", "500", "50", "1.5");
        ASSERT_TRUE(f->btnLink->UserClick());
        ASSERT_TRUE(Connected());
    }
    // A slope tunnel due north from (E 500, N 500) over a crest +12 % to -12 % over 100-160 (VIP 130,
    // curve 60), or the same sag; section "C" to 300, the instrument on the axis at station inst.
    void CrestTunnel(double sign, double inst)
    {
        IsSlope = 1;
        f->WorkMode = wmSlope;
        DeleteTRoad(Road);
        Road = CreateTRoad();
        ASSERT_TRUE(Road->AddLine(0, 500, 500, 300, 500, 800, -1));
        ASSERT_NO_FATAL_FAILURE(CrestOverHundred(sign).AddTo(*Road, 300));
        SelTable.Clear();
        SelTable.Add(0, 300, "C", "");
        InvalidateSimulatedWorld();
        ASSERT_TRUE(f->btnLink->UserClick());
        TypeStation(FormatFloat("0.0000", 500 + inst), "500", FormatFloat("0.0000", Road->CalcElev(inst) - 3), "1.5");
        ASSERT_TRUE(f->btnLink->UserClick());
        ASSERT_TRUE(Connected());
    }
    // A run of the station alone (MeasureStationAlone); the page is then set up for base "S".
    void MeasureAlone(double sta, std::string& file, std::vector<TTunPnt>& measured, TSel2Meas& target)
    {
        Page("0", "0", "1");
        MeasureStationAlone(*f, folder, sta, file, measured, target);
        f->edAutoFN->UserType("S");
    }
    // The section "C2" (R 5.5) from station 30 on: the second target of a station below it.
    void SectionC2FromThirty()
    {
        AddCircleSection("C2", 0, 5.5);
        SelTable.Clear();
        SelTable.Add(0, 30, "C", "");
        SelTable.Add(30, 60, "C2", "");
    }
    // The bay "BAY" (radius r) from station 30 to 40, the section "C" before and after it.
    void BayFromThirtyToForty(double r)
    {
        AddCircleSection("BAY", 0, r);
        SelTable.Clear();
        SelTable.Add(0, 30, "C", "");
        SelTable.Add(30, 40, "BAY", "");
        SelTable.Add(40, 60, "C", "");
    }
    std::string folder;
};

} // namespace

TEST_F(AutoRun, ARunOverStationsWritesOneFilePerStation)
{
    ScriptedDialogs dialogs;
    Page("30", "38", "3");  // 30, 33, 36 and the end, 38
    Run(dialogs);
    ExpectIdle();
    EXPECT_EQ(dialogs.Calls().size(), 1u) << dialogs.Calls().back().text;
    for (double sta : {30.0, 33.0, 36.0, 38.0}) {
        SCOPED_TRACE(sta);
        ASSERT_TRUE(FileExists(File(sta)));
        EXPECT_TRUE(FileExists(folder + "/S" + FormatFloat("0", sta) + "_0000.TIN"));
        std::vector<TTunPnt> back;
        const int n = ReadTMF(File(sta), back, f->WorkMode);
        // Every standard point is reached within the attempts on this smooth surface.
        EXPECT_EQ(n, StdPointCount(sta));
        for (const TTunPnt& p : back) {
            EXPECT_EQ(p.err_no, 0);
            EXPECT_LE(std::fabs(p.sta - sta), 0.3);
            EXPECT_NEAR(p.rdoff, kOverbreak, 0.03 + 0.005);  // over-break, its wave, chords of the mesh
            EXPECT_EQ(p.Which, 0);
        }
    }
    EXPECT_FALSE(FileExists(File(39)));
    EXPECT_EQ(f->GridRegSta->Cell(3, 4), File(38));
    EXPECT_EQ(GridPoints(), 0);
    // The instrument was turned with mode 5 at least once for each standard point.
    EXPECT_GE(Bench().Count(SimOp::AutoMoveTo), StdPointCount(30) * 4);
    EXPECT_EQ(Bench().Last(SimOp::AutoMoveTo)->args[2], 5);
    EXPECT_EQ(f->edCurSta->Hint(), "38.0000");
    EXPECT_EQ(f->lblASta->Caption(), "38.000");
    EXPECT_EQ(AutoFolder, folder);  // an empty folder became the project's
}

// Fault: once a run had written a station's file, F9 on 측정 at that station registered the run's
// last reading again, and F7 wrote it into a second file of the station.
TEST_F(AutoRun, TheLastReadingOfAWrittenStationIsNotRegisteredAgain)
{
    ScriptedDialogs dialogs;
    Page("30", "33", "3");
    Run(dialogs);
    ExpectIdle();
    ASSERT_TRUE(FileExists(File(33)));
    ASSERT_EQ(GridPoints(), 0);
    ASSERT_EQ(CurTunPnt.TargetSta, 33.0);
    f->pSurv->SetActivePage(f->pSurvMan);
    f->cbMES_E->SetChecked(true);  // the run's layer
    f->edMeasSta->UserType("33");
    ASSERT_TRUE(f->btnReg->UserClick());
    EXPECT_EQ(GridPoints(), 0);
    EXPECT_EQ(dialogs.Calls().size(), 1u) << dialogs.Calls().back().text;
}

TEST_F(AutoRun, StartChecksRefuseWithTheirMessages)
{
    struct Case {
        const char* what;
        std::function<void(TF1&)> set;
        const char* text;  // nullptr: refused without a message
    };
    const Case cases[] = {
        {"start past the end", [](TF1& w) { w.edAutoSSta->UserType("41"); }, "시작 스테이션을 확인하세요"},
        {"step 0", [](TF1& w) { w.edAutoISta->UserType("0"); }, "스테이션 간격을 확인하세요"},
        {"negative step", [](TF1& w) { w.edAutoISta->UserType("-5"); }, "스테이션 간격을 확인하세요"},
        {"spacing below a millimetre", [](TF1& w) { w.edAutoInc->UserType("0.0005"); }, "측정 간격을 확인하세요"},
        {"negative spacing", [](TF1& w) { w.edAutoInc->UserType("-2"); }, "측정 간격을 확인하세요"},
        {"negative tolerance", [](TF1& w) { w.edAutoTol->UserType("-0.1"); }, "스테이션 허용공차를 확인하세요"},
        {"no attempt", [](TF1& w) { w.edAutoCnt->UserType("0"); }, "측정 회수을 확인하세요"},
        {"cannot turn", [](TF1&) { CurInstrument->IsServo = 0; }, "자동 측정을 할 수 없는 장비입니다"},
        {"no layer",
         [](TF1& w) {
             QButtonGroup* g = w.rbAutoE->group();
             g->setExclusive(false);
             w.rbAutoE->SetChecked(false);
             g->setExclusive(true);
         },
         nullptr},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Page("30", "40", "5");
        f->rbAutoE->SetChecked(true);
        CurInstrument->IsServo = 1;
        f->edMeasSta->SetText("12");
        c.set(*f);
        ScriptedDialogs dialogs;
        if (c.text) dialogs.AnswerMessage(IDOK);
        ASSERT_TRUE(f->btnAuto->UserClick());
        ASSERT_EQ(dialogs.Calls().size(), c.text ? 1u : 0u);
        if (c.text) {
            EXPECT_EQ(dialogs.Calls()[0].text, c.text);
        }
        EXPECT_EQ(f->edMeasSta->Text(), "12") << "the page is left as it was";
        EXPECT_EQ(Bench().Count(SimOp::MeasureSHV), 0);
        EXPECT_EQ(AutoRunning, 0);
    }
    // Not connected.
    ReleaseInstrument(*f);
    ScriptedDialogs dialogs;
    dialogs.AnswerMessage(IDOK);
    ASSERT_TRUE(f->btnAuto->UserClick());
    EXPECT_EQ(dialogs.Calls().at(0).text, "측량기를 연결해 주세요");
}

TEST_F(AutoRun, TargetCodesAndStandardPointTextsReachTheProgressLabel)
{
    // What each station left in lblMsgA, seen as the next one begins.
    std::vector<std::string> seen;
    AutoStageProbe = [&](const char* tag) {
        if (std::string(tag) == "station") seen.push_back(f->lblMsgA->Caption());
    };
    Page("40", "70", "15");  // 40 (a section), 55 (a section), 70 (none: the table ends at 60)
    f->edAutoFN->UserType("T");
    {
        ScriptedDialogs dialogs;
        Run(dialogs);
    }
    ASSERT_EQ(seen.size(), 3u);
    EXPECT_EQ(seen[1].rfind("측점 측정 [ ", 0), 0u) << seen[1];
    EXPECT_TRUE(FileExists(AutoStationFileName(folder, "T", 40)));
    EXPECT_FALSE(FileExists(AutoStationFileName(folder, "T", 70)));
    ExpectIdle();
    Page("70", "72", "2");
    seen.clear();
    {
        ScriptedDialogs dialogs;
        Run(dialogs);
    }
    ASSERT_EQ(seen.size(), 2u);
    EXPECT_EQ(seen[1], "단면 없슴.");

    // By limit heights with the upper one below the lower one: the standard points' text, no file.
    f->cbIsAng->SetChecked(false);
    Page("40", "42", "2");
    f->cbIsAng->SetChecked(false);
    f->edAutoStart->UserType("-1");
    f->edAutoEnd->UserType("1");
    seen.clear();
    {
        ScriptedDialogs dialogs;
        Run(dialogs);
    }
    ASSERT_EQ(seen.size(), 2u);
    EXPECT_EQ(seen[1], "입력 오류 [상단한계 < 하단한계]");
    EXPECT_FALSE(FileExists(File(42)));
}

std::vector<std::string> Items(const TListBox* l)
{
    std::vector<std::string> out;
    for (int i = 0; i < l->Count(); ++i) out.push_back(l->Items(i));
    return out;
}

// Fault: each station that got no file put its reason into the progress label, where the next
// station and the run's end overwrote it, so nothing told which stations to measure again. The
// page lists them, with their texts, until the next run.
TEST_F(AutoRun, TheStationsThatGotNoFileAreListedWithTheirTextsWhenTheRunEnds)
{
    const std::string blocked = JoinPath(folder, "blocked");
    { std::ofstream(blocked) << "x"; }
    struct Case {
        const char* what;
        const char *from, *to, *step;
        std::function<void()> set;
        int boxes;  // messages after the prism note
        std::vector<std::string> listed;
    };
    const Case cases[] = {
        {"before the alignment, a station, past the table", "-5", "70", "37.5", [] {}, 0,
         {"-5.000   평면선형 없슴 [8]", "70.000   단면 없슴."}},
        {"limits the wrong way round", "30", "32", "2",
         [&] {
             f->cbIsAng->SetChecked(false);
             f->edAutoStart->UserType("-1");
             f->edAutoEnd->UserType("1");
         },
         0, {"30.000   입력 오류 [상단한계 < 하단한계]", "32.000   입력 오류 [상단한계 < 하단한계]"}},
        {"every reading fails", "30", "30", "1", [] { Bench().Fail(SimOp::MeasureSHV); }, 0,
         {"30.000   측정된 측점 없음 [0 - 측정 실패]"}},
        {"no reading within the tolerance", "30", "30", "1", [&] { f->edAutoTol->UserType("0"); }, 0,
         {"30.000   측정된 측점 없음 [0 - 스테이션 찾기]"}},
        {"a file that cannot be written", "30", "30", "1", [&] { AutoFolder = blocked; }, 1,
         {"30.000   파일 저장 실패"}},
        {"stopped at the third reading", "30", "35", "5",
         [&] {
             int readings = 0;
             Bench().AfterReading = [this, readings]() mutable {
                 if (++readings == 3) f->btnAutoStop->UserClick();
             };
         },
         0, {"30.000   측정 중지"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Bench().Fail(SimOp::MeasureSHV, 0);
        InstallSimulatedWorld(*f);  // its reading hooks back
        AutoFolder.clear();
        ClearDataGrid(*f, false);
        Page(c.from, c.to, c.step);
        c.set();
        ScriptedDialogs dialogs;
        dialogs.AnswerMessage(IDOK);
        for (int i = 0; i < c.boxes; ++i) dialogs.AnswerMessage(IDOK);
        ASSERT_TRUE(f->btnAuto->UserClick());
        ExpectIdle();
        EXPECT_EQ(dialogs.Calls().size(), 1u + c.boxes);
        // Only this run's stations, in their order.
        EXPECT_EQ(Items(f->lbAutoNoFile), c.listed);
        EXPECT_TRUE(f->lbAutoNoFile->isVisibleTo(f->pSurvAuto));
    }
    EXPECT_TRUE(FileExists(File(32.5))) << "a station with its file is not listed";
}

// Fault: with the instrument far behind, a deep over-break carried every reading well past the
// station, and each re-aim, nominal station less half the difference on the design outline, met
// the wall off the station again: the differences settled near two thirds of the first, beyond
// the tolerance, and stations 1 to 3 of a run 0 to 3 got no file. From the second re-aim on the
// aim lies on the wall the last reading found, so the sight meets the wall where it is aimed.
TEST_F(AutoRun, ReAimsFromAFarInstrumentLieOnTheMeasuredWallAndReachTheStation)
{
    // A straight level tunnel due north from (E 500, N 500) at elevation 50, its wall a uniform
    // 0.2 m outside the design circle; the instrument on the axis 25 m before its start, its axis
    // 1.5 m below the section origin. The page's own count of attempts: 3.
    DeleteTRoad(Road);
    Road = CreateTRoad();
    ASSERT_TRUE(Road->AddLine(0, 500, 500, 200, 500, 700, -1));
    ASSERT_TRUE(Road->AddLineV(0, 50, 200, 50, 0));
    SimSettings.World = {kOverbreak, 0.0, 0.0, 1, 30.0, 0.5, 96};
    InvalidateSimulatedWorld();
    constexpr double a = -25.0, h = 1.5, wall = kR + kOverbreak;
    ASSERT_TRUE(f->btnLink->UserClick());
    TypeStation("475", "500", "47", "1.5");
    ASSERT_TRUE(f->btnLink->UserClick());
    ASSERT_TRUE(Connected());
    Page("0", "3", "1");
    f->edAutoCnt->UserType("3");

    // The readings of station 1 that were not accepted, point by point.
    struct Reading {
        double d, rd;
    };
    std::vector<std::vector<Reading>> missed;
    AutoStageProbe = [&](const char* tag) {
        if (f->edCurSta->Hint() != "1.0000") return;
        if (std::string(tag) == "AS-4") missed.emplace_back();
        if (std::string(tag) == "AS-6") missed.back().push_back({CurTunPnt.diff_sta, CurTunPnt.rdoff});
    };
    ScriptedDialogs dialogs;
    Run(dialogs);
    ExpectIdle();
    // Station 0 alone stays without a file: its re-aims fall before the alignment's start, where
    // no aim can be placed.
    EXPECT_EQ(Items(f->lbAutoNoFile), std::vector<std::string>{"0.000   측정된 측점 없음 [0 - 스테이션 찾기]"});
    for (double sta : {1.0, 2.0, 3.0}) {
        std::vector<TTunPnt> back;
        EXPECT_EQ(ReadTMF(File(sta), back, f->WorkMode), StdPointCount(sta)) << sta;
    }

    // The sight from the instrument toward the section point (x, y) at station `at` meets the wall
    // circle where |(t x, -h + t (y + h))| = wall: the reading lies at station a + t (at - a).
    const auto landsAt = [&](double x, double y, double at) {
        const double A = x * x + (y + h) * (y + h), B = -2 * h * (y + h), C = h * h - wall * wall;
        const double t = (-B + std::sqrt(B * B - 4 * A * C)) / (2 * A);
        return a + t * (at - a);
    };
    std::vector<TTunPnt> pts, back;
    ASSERT_EQ(StdPointsByAngle("C", 0, 1, 0, 2, 30, 150, pts, true, ProgramReduceMode()), 7);
    ASSERT_EQ(ReadTMF(File(1), back, f->WorkMode), 7);
    ASSERT_EQ(missed.size(), 7u);
    constexpr double tol = 0.01;  // m along the tunnel: the wall's facets sag up to 0.7 mm inside the circle
    for (std::size_t k = 0; k < pts.size(); ++k) {
        SCOPED_TRACE(k);
        const double x = pts[k].sect_x, y = pts[k].sect_y;
        ASSERT_EQ(missed[k].size(), 2u) << "accepted at the third reading";
        // Aimed at the standard point, then (first re-aim) at the design outline half the
        // difference back.
        const double d0 = landsAt(x, y, 1) - 1;
        EXPECT_GT(d0, 0.6) << "well past the station";
        EXPECT_NEAR(missed[k][0].d, d0, tol);
        const double d1 = landsAt(x, y, 1 - d0 / 2) - 1;
        EXPECT_GT(d1, 0.3);
        EXPECT_NEAR(missed[k][1].d, d1, tol);
        // Second re-aim: the measured wall, that reading's break distance outside the outline,
        // half the latest difference back; the sight meets it there.
        const double rd = missed[k][1].rd, grow = (kR + rd) / kR;
        EXPECT_NEAR(rd, kOverbreak, 0.001);
        EXPECT_NEAR(back[k].sta - 1, landsAt(x * grow, y * grow, 1 - missed[k][1].d / 2) - 1, tol);
        EXPECT_NEAR(back[k].sta - 1, -missed[k][1].d / 2, tol);
    }
}

// Fault: in a slope tunnel a standard point that the design cannot place in the world (its section
// stands square to the grade and leans back past the alignment's start) kept E, N and Z at 0, and
// the run turned the instrument toward the grid's origin and read whatever lay that way. Such a
// point is passed over; a station with no other says so.
TEST_F(AutoRun, AStandardPointOffTheAlignmentIsNotTurnedTo)
{
    ASSERT_NO_FATAL_FAILURE(SlopeTunnel());
    // The points of 30 to 150 degrees lie above the axis: at 0 every one leans back before the
    // start, at 0.5 the highest do.
    const auto placed = [](double sta) {
        std::vector<TTunPnt> pts;
        EXPECT_GT(StdPointsByAngle("C", 0, sta, 0, 2, 30, 150, pts, true, ProgramReduceMode()), 0);
        int n = 0;
        for (const TTunPnt& p : pts) {
            double e, nn, z;
            n += CalcSectNEZ(e, nn, sta, p.sect_x, p.sect_y, z, ProgramReduceMode()) == 1;
        }
        return std::pair{n, static_cast<int>(pts.size())};
    };
    ASSERT_EQ(placed(0).first, 0);
    ASSERT_GT(placed(0.5).first, 0);
    ASSERT_LT(placed(0.5).first, placed(0.5).second);
    Page("0", "0.5", "0.5");
    ScriptedDialogs dialogs;
    Run(dialogs);
    ExpectIdle();
    const SurveyInstrument& d = *CurInstrument;
    double originHz = 0, originZen = 0;
    ASSERT_TRUE(AimAngles(d.StaN, d.StaE, d.StaZ, d.InstHeight, 0, 0, 0, originHz, originZen));
    int turns = 0;
    for (const SimCall& c : Bench().Calls) {
        if (c.op != SimOp::AutoMoveTo) continue;
        ++turns;
        EXPECT_FALSE(std::fabs(c.args[0] - originHz) < 1e-6 && std::fabs(c.args[1] - originZen) < 1e-6);
    }
    EXPECT_GE(turns, placed(0.5).first) << "the points that stand are turned to";
    ASSERT_GE(f->lbAutoNoFile->Count(), 1);
    EXPECT_EQ(f->lbAutoNoFile->Items(0), "0.000   표준 측점 없음 [선형 밖]");
}

// Fault: in a slope tunnel a standard point near a joint of the profile stands over the next
// element, and the design could place none of them at a station at or just past a joint: the run
// had nothing to turn to there, and the program's own files at the joints were flagged on opening.
// Over a crest and a sag, runs across both joints reach every standard point, and their files open
// clean.
TEST_F(AutoRun, ASlopeRunAcrossTheJointsOfTheProfileReachesEveryPoint)
{
    const struct {
        double inst;
        const char *from, *to, *step;
        std::vector<double> stations;
    } runs[] = {{92, "97.5", "102.5", "2.5", {97.5, 100, 102.5}},
                {94, "100.05", "100.05", "1", {100.05}},
                {152, "157.5", "162.5", "2.5", {157.5, 160, 162.5}},
                {152, "159.99", "159.99", "1", {159.99}}};
    for (const double sign : {1.0, -1.0}) {
        for (const auto &r : runs) {
            SCOPED_TRACE(testing::Message() << (sign > 0 ? "crest" : "sag") << " from " << r.from);
            ASSERT_NO_FATAL_FAILURE(CrestTunnel(sign, r.inst));
            Page(r.from, r.to, r.step);
            ScriptedDialogs dialogs;
            Run(dialogs);
            ExpectIdle();
            EXPECT_EQ(dialogs.Calls().size(), 1u) << dialogs.Calls().back().text;
            EXPECT_EQ(f->lbAutoNoFile->Count(), 0) << f->lbAutoNoFile->Items(0);
            for (const double sta : r.stations) {
                SCOPED_TRACE(sta);
                std::vector<TTunPnt> back;
                ASSERT_EQ(ReadTMF(File(sta), back, f->WorkMode), StdPointCount(sta));
                for (const TTunPnt &p : back) {
                    EXPECT_EQ(p.err_no, 0);
                    EXPECT_LE(std::fabs(p.sta - sta), 0.3);
                    EXPECT_NEAR(p.rdoff, kOverbreak, 0.03 + 0.005);
                }
                const std::size_t before = dialogs.Calls().size();
                OpenTMF(*f, File(sta), false, false);
                EXPECT_EQ(dialogs.Calls().size(), before) << dialogs.Calls().back().text;
                EXPECT_EQ(GridPoints(), StdPointCount(sta));
                ClearDataGrid(*f, false);
            }
        }
    }
}

// A section whose name no station file can hold (read from a project with a long name): its
// station is passed over before the instrument turns, saying why on the progress label, and the
// run goes on. Its points were measured, refused at the file with two boxes, and emptied from the
// grid by the next station.
TEST_F(AutoRun, AStationOfASectionNamedLongerThanItsFileHoldsIsPassedOverBeforeMeasuring)
{
    const std::string longName(150, 'C');
    AddCircleSection(longName, 0, kR);
    SelTable.Add(60, 75, longName, "");
    SelTable.Add(75, 150, "C", "");
    std::vector<std::string> seen;
    std::vector<int> turns;
    AutoStageProbe = [&](const char* tag) {
        if (std::string(tag) != "station") return;
        seen.push_back(f->lblMsgA->Caption());
        turns.push_back(Bench().Count(SimOp::AutoMoveTo));
    };
    Page("55", "85", "15");  // 55 "C", 70 the long name, 85 "C"
    ScriptedDialogs dialogs;
    Run(dialogs);
    ExpectIdle();
    EXPECT_EQ(dialogs.Calls().size(), 1u) << dialogs.Calls().back().text;
    ASSERT_EQ(seen.size(), 3u);
    EXPECT_EQ(seen[2], "단면 이름이 길어 건너뜀");
    EXPECT_EQ(turns[2], turns[1]) << "no turn at 70";
    EXPECT_GT(turns[1], turns[0]) << "turns at 55";
    EXPECT_TRUE(FileExists(File(55)));
    EXPECT_FALSE(FileExists(File(70)));
    EXPECT_TRUE(FileExists(File(85)));
}

TEST_F(AutoRun, AFailureInsideAStageShowsItsTagAndTheRunGoesOn)
{
    const char* tags[] = {"AS-1", "AS-2", "AS-3", "AS-4", "AS-5", "AS-6", "AS-7", "AS-8"};
    for (const char* tag : tags) {
        SCOPED_TRACE(tag);
        ClearDataGrid(*f, false);
        bool thrown = false;
        AutoStageProbe = [&](const char* t) {
            if (!thrown && std::string(t) == tag) {
                thrown = true;
                throw std::runtime_error("injected");
            }
        };
        Page("36", "36", "1");  // 10 m ahead: the first readings land off the station and are re-aimed
        ScriptedDialogs dialogs;
        dialogs.AnswerMessage(IDOK).AnswerMessage(IDOK);
        ASSERT_TRUE(f->btnAuto->UserClick());
        ASSERT_TRUE(thrown);
        ASSERT_EQ(dialogs.Calls().size(), 2u);
        EXPECT_EQ(dialogs.Calls()[1].text, tag);
        EXPECT_TRUE(dialogs.Calls()[1].plain);
        ExpectIdle();
    }
    // Outside the stages: the run's name, and the page is idle all the same.
    AutoStageProbe = [](const char* t) {
        if (std::string(t) == "station") throw std::runtime_error("injected");
    };
    ScriptedDialogs dialogs;
    dialogs.AnswerMessage(IDOK).AnswerMessage(IDOK);
    ASSERT_TRUE(f->btnAuto->UserClick());
    EXPECT_EQ(dialogs.Calls().at(1).text, "AutoScanning");
    ExpectIdle();
}

// Fault: a station file that could not be written was named in a box with 확인 alone and the run
// went on, its next station emptying the grid: the station's points were in no file and gone. The
// run ends at that station with its points in 측정 데이터, as points in no file, and says so.
TEST_F(AutoRun, AStationWhoseFileCannotBeWrittenEndsTheRunKeepingItsPoints)
{
    for (const bool slope : {false, true}) {
        SCOPED_TRACE(slope ? "slope" : "general");
        if (slope) {
            ASSERT_NO_FATAL_FAILURE(SlopeTunnel());
        }
        const double sta = slope ? 10 : 30;
        std::string alone;
        std::vector<TTunPnt> measured;
        TSel2Meas target;
        ASSERT_NO_FATAL_FAILURE(MeasureAlone(sta, alone, measured, target));
        ASSERT_EQ(measured.size(), static_cast<std::size_t>(StdPointCount(sta))) << "every point reached";
        ASSERT_EQ(target.SectName, "C");
        for (const TFileBlock how : AllFileBlocks) {
            SCOPED_TRACE(FileBlockName(how));
            std::remove(File(sta).c_str());
            ClearDataGrid(*f, false);
            const std::string to = FormatFloat("0", sta + 3);
            Page(FormatFloat("0", sta).c_str(), to.c_str(), "3");
            ExpectBlockedStationKeepsItsPoints(*f, how, File(sta), sta, sta + 3, measured, target, alone, "스테이션");
            EXPECT_FALSE(FileExists(File(sta + 3)));
        }
    }
}

// At the run's last station nothing is left to measure: the message speaks of the points alone,
// and the grid holds that station's points only, the one before being in its file.
TEST_F(AutoRun, AtTheLastStationABlockedFileKeepsItsPointsAlone)
{
    Page("30", "33", "3");
    StationFileBlock block(*f, TFileBlock::FolderInTheWay, File(33), 33);
    ScriptedDialogs dialogs;
    dialogs.AnswerMessage(IDOK).AnswerMessage(IDOK);
    Run(dialogs);
    ASSERT_EQ(dialogs.Calls().size(), 2u);
    const int n = StdPointCount(33);
    EXPECT_EQ(dialogs.Calls()[1].text,
              File(33) + " 파일을 저장하지 못했습니다.\n\n스테이션 33.000의 측점 " + std::to_string(n) +
                  "개는 저장되지 않은 채 측정 데이터에 남아 있습니다.\n측정 데이터 페이지의 [측정 파일 저장]이나 측정 "
                  "페이지의 [파일 저장 [F7]]로 다른 이름이나 다른 폴더에 저장해 주십시오.");
    ExpectIdle();
    EXPECT_EQ(Items(f->lbAutoNoFile), std::vector<std::string>{"33.000   파일 저장 실패"});
    EXPECT_TRUE(Registered(*f, File(30)));
    std::vector<TTunPnt> kept;
    GridToTunPnts(*f, kept);
    ASSERT_EQ(static_cast<int>(kept.size()), n);
    for (const TTunPnt& p : kept) EXPECT_EQ(p.TargetSta, 33.0);
    EXPECT_TRUE(GridHoldsPointsInNoFile(*f, false));
}

// Fault: when only a station's TIN companion could not be written, the message and the list of
// stations said its TMF file was not saved, though that was written whole. The TIN file is named.
// Fault: that TMF file, whole, was left off 측점선택; it is listed as every file written is, and the
// message says it was written. Its points stay in no file until a save writes both.
TEST_F(AutoRun, OnlyTheTinCompanionFailingIsNamed)
{
    Page("30", "33", "3");
    const std::string tin = ChangeFileExt(File(33), ".TIN");
    StationFileBlock block(*f, TFileBlock::FolderInTheWay, tin, 33);
    ScriptedDialogs dialogs;
    dialogs.AnswerMessage(IDOK).AnswerMessage(IDOK);
    Run(dialogs);
    ASSERT_EQ(dialogs.Calls().size(), 2u);
    EXPECT_EQ(dialogs.Calls()[1].text.rfind(tin + " 파일을 저장하지 못했습니다.\n" + File(33) +
                                                " 파일은 저장했습니다.\n\n스테이션 33.000의 측점 ",
                                            0),
              0u)
        << dialogs.Calls()[1].text;
    EXPECT_EQ(Items(f->lbAutoNoFile), std::vector<std::string>{"33.000   TIN 파일 저장 실패"});
    TMeasSection written;
    EXPECT_EQ(LoadTMF(File(33), f->WorkMode, written), StdPointCount(33)) << "the TMF file is whole";
    EXPECT_TRUE(Registered(*f, File(30)));
    EXPECT_TRUE(Registered(*f, File(33)));
    EXPECT_TRUE(GridHoldsPointsInNoFile(*f, false));
}

// Fault: after a reading of the run failed, 측정 결과 and the run's own labels still showed the
// values of the reading before. They show "-" until a reading comes.
TEST_F(AutoRun, AFailedReadingShowsNoValueOfTheReadingBefore)
{
    Page("30", "30", "1");
    Bench().Fail(SimOp::MeasureSHV, 1, 2);
    std::vector<std::string> seen;
    AutoStageProbe = [&](const char* tag) {
        if (!seen.empty() || std::string(tag) != "AS-6" || CurTunPnt.err_no >= -9999) return;
        for (const TLabel* l : {f->lblN, f->lblE, f->lblZ, f->lblRealSta, f->lblStaOff, f->lblRealEOff, f->lblRealCOff,
                                f->lblX, f->lblY, f->lblBTH, f->lblRdOff, f->lblAStaDiff, f->lblARd})
            seen.push_back(l->Caption());
    };
    ScriptedDialogs dialogs;
    Run(dialogs);
    ASSERT_EQ(seen.size(), 13u) << "no reading failed";
    EXPECT_EQ(seen, std::vector<std::string>(13, "-"));
    EXPECT_TRUE(FileExists(File(30)));
    EXPECT_NE(f->lblARd->Caption(), "-") << "the station's last reading";
}

// With double sections each grid whose file cannot be written keeps its points, the second grid
// against the second section; a file written is registered and its grid emptied as ever. F7 on
// 측정 then writes what was kept, each grid with its own section.
TEST_F(AutoRun, WithDoubleSectionsEachGridWhoseFileFailsKeepsItsPoints)
{
    SectionC2FromThirty();
    f->cbDblSectA->SetChecked(true);
    std::string alone;
    std::vector<TTunPnt> measured;
    TSel2Meas target;
    ASSERT_NO_FATAL_FAILURE(MeasureAlone(30, alone, measured, target));
    TMeasSection alone2;
    ASSERT_EQ(LoadTMF(SecondSectionFileName(alone), f->WorkMode, alone2), static_cast<int>(measured.size()));
    ASSERT_EQ(target.SectName, "C");
    ASSERT_EQ(alone2.Target.SectName, "C2");
    const std::string main = File(30), second = SecondSectionFileName(main);
    const std::string n = std::to_string(measured.size());
    struct Case {
        const char* what;
        TFileBlock how;
        std::string blocked;
        bool mainKept, secondKept;
        std::string told;  // the kept points' lines and the way to save them
    };
    const Case cases[] = {
        {"the main file", TFileBlock::FolderInTheWay, main, true, false,
         "스테이션 30.000의 측점 " + n + "개는 저장되지 않은 채 측정 데이터에 남아 있습니다.\n자동 측정은 이 스테이션에서 "
         "멈췄습니다. 스테이션 33.000부터는 측정하지 않았습니다.\n측정 데이터 페이지의 [측정 파일 저장]이나 측정 페이지의 "
         "[파일 저장 [F7]]로 다른 이름이나 다른 폴더에 저장해 주십시오."},
        {"the second section's file", TFileBlock::FolderInTheWay, second, false, true,
         "스테이션 30.000의 이중 단면 측점 " + n + "개는 저장되지 않은 채 남아 있습니다.\n자동 측정은 이 스테이션에서 "
         "멈췄습니다. 스테이션 33.000부터는 측정하지 않았습니다.\n측정 페이지의 [파일 저장 [F7]]로 다른 이름이나 다른 "
         "폴더에 저장해 주십시오."},
        {"both, on a full disk", TFileBlock::FullDisk, main, true, true,
         "스테이션 30.000의 측점 " + n + "개는 저장되지 않은 채 측정 데이터에 남아 있습니다.\n이중 단면의 측점 " + n +
             "개도 저장되지 않은 채 남아 있습니다.\n자동 측정은 이 스테이션에서 멈췄습니다. 스테이션 33.000부터는 측정하지 "
             "않았습니다.\n측정 페이지의 [파일 저장 [F7]]로 다른 이름이나 다른 폴더에 저장해 주십시오."},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        for (const std::string& file : {main, second}) std::remove(file.c_str());
        ClearDataGrid(*f, false);
        ClearDataGrid(*f, true);
        f->GridRegSta->ClearRows(1, f->GridRegSta->RowCount() - 1);  // the last case's F7 listed both
        f->pSurv->SetActivePage(f->pSurvAuto);
        Page("30", "33", "3");
        {
            StationFileBlock block(*f, c.how, c.blocked, 30);
            ScriptedDialogs dialogs;
            dialogs.AnswerMessage(IDOK).AnswerMessage(IDOK);
            ASSERT_TRUE(f->btnAuto->UserClick());
            ASSERT_EQ(dialogs.Calls().size(), 2u) << dialogs.Calls().back().text;
            std::string failed;
            if (c.mainKept) failed += main + " 파일을 저장하지 못했습니다.\n";
            if (c.secondKept) failed += second + " 파일을 저장하지 못했습니다.\n";
            EXPECT_EQ(dialogs.Calls()[1].text, failed + "\n" + c.told);
        }
        ExpectIdle();
        ASSERT_EQ(f->lbAutoNoFile->Count(), 1);
        EXPECT_EQ(f->lbAutoNoFile->Items(0), c.mainKept ? "30.000   파일 저장 실패" : "30.000   이중 단면 파일 저장 실패");
        EXPECT_FALSE(FileExists(File(33)));
        EXPECT_EQ(FileExists(main), !c.mainKept);
        EXPECT_EQ(Registered(*f, main), !c.mainKept);
        EXPECT_EQ(FileExists(second), !c.secondKept);
        EXPECT_EQ(Registered(*f, second), !c.secondKept);
        if (c.mainKept) {
            ExpectPointsKeptInGrid(*f, false, measured, target);
        } else {
            EXPECT_EQ(GridPoints(), 0);
        }
        if (c.secondKept) {
            ExpectPointsKeptInGrid(*f, true, alone2.Points, alone2.Target);
        } else {
            EXPECT_TRUE(::GridPoints(*f, true).empty());
        }

        // F7 writes each kept grid under the name chosen, the second one's with "_2nd".
        f->pSurv->SetActivePage(f->pSurvMan);
        ScriptedDialogs dialogs;
        dialogs.AnswerFile(main);
        ASSERT_TRUE(f->btnSave->UserClick());
        EXPECT_EQ(dialogs.Calls().size(), 1u) << dialogs.Calls().back().text;
        TMeasSection back, back2;
        ASSERT_EQ(LoadTMF(main, f->WorkMode, back), static_cast<int>(measured.size()));
        ASSERT_EQ(LoadTMF(second, f->WorkMode, back2), static_cast<int>(measured.size()));
        EXPECT_EQ(back.Target.SectName, "C");
        EXPECT_EQ(back2.Target.SectName, "C2");
        EXPECT_EQ(back2.Target.Sta, 30.0);
        EXPECT_EQ(back2.Points.at(0).rdoff, alone2.Points.at(0).rdoff);
        EXPECT_FALSE(GridHoldsPoints(*f, false));
        EXPECT_FALSE(GridHoldsPoints(*f, true));
    }
    f->cbDblSectA->SetChecked(false);
}

// A failure in the stage of the station's files (its tag shown) ends the run at the station as a
// file that cannot be written does: its points stay in 측정 데이터 and the message says so.
TEST_F(AutoRun, AFailureInTheFilesStageEndsTheRunKeepingTheStationsPoints)
{
    const int n = StdPointCount(30);
    AutoStageProbe = [&](const char* tag) {
        if (std::string(tag) == "AS-8" && GridPoints() == n) throw std::runtime_error("injected");
    };
    Page("30", "33", "3");
    ScriptedDialogs dialogs;
    dialogs.AnswerMessage(IDOK).AnswerMessage(IDOK).AnswerMessage(IDOK);
    ASSERT_TRUE(f->btnAuto->UserClick());
    ASSERT_EQ(dialogs.Calls().size(), 3u) << dialogs.Calls().back().text;
    EXPECT_EQ(dialogs.Calls()[1].text, "AS-8");
    EXPECT_EQ(dialogs.Calls()[2].text.rfind("스테이션 30.000의 측점 " + std::to_string(n) +
                                                "개는 저장되지 않은 채 측정 데이터에 남아 있습니다.\n",
                                            0),
              0u)
        << dialogs.Calls()[2].text;
    ExpectIdle();
    EXPECT_EQ(Items(f->lbAutoNoFile), std::vector<std::string>{"30.000   AS-8"});
    EXPECT_EQ(GridPoints(), n);
    EXPECT_TRUE(GridHoldsPointsInNoFile(*f, false));
    EXPECT_FALSE(FileExists(File(30)));
    EXPECT_FALSE(FileExists(File(33)));
}

// Fault: a blank row put in with "한줄 삽입" while the run went on (the data page stays at hand)
// ended the points a station's file was written from, and the grid was then emptied: the points
// below the row were in no file. The write passes over the row.
TEST_F(AutoRun, ABlankRowPutInDuringTheRunLeavesNoPointOutOfTheStationFile)
{
    int inserted = 0;
    AutoStageProbe = [&](const char* tag) {
        // As "한줄 삽입" on row 2 where rows 1 and 2 hold points.
        if (std::string(tag) == "AS-8" && GridPoints() >= 2) {
            f->DataGrid->InsertRows(2, 1);
            ++inserted;
        }
    };
    Page("30", "33", "3");
    ScriptedDialogs dialogs;
    Run(dialogs);
    ExpectIdle();
    EXPECT_GE(inserted, 2);
    for (double sta : {30.0, 33.0}) {
        SCOPED_TRACE(sta);
        std::vector<TTunPnt> back;
        EXPECT_EQ(ReadTMF(File(sta), back, f->WorkMode), StdPointCount(sta));
    }
    EXPECT_EQ(GridPoints(), 0);
}

TEST_F(AutoRun, StopAndEscLeaveThePageIdleAndTheStationUnsaved)
{
    for (bool esc : {false, true}) {
        SCOPED_TRACE(esc ? "Esc" : "중지");
        ClearDataGrid(*f, false);
        const int before = Bench().Count(SimOp::MeasureSHV);
        int readings = 0;
        Bench().AfterReading = [&] {
            if (++readings != 3) return;
            if (esc) {
                TMessage m{WM_KEYHOOK, VK_ESCAPE, 0x00010001};
                f->OnHookKey(m);
            } else {
                f->btnAutoStop->UserClick();
            }
        };
        Page("30", "40", "5");
        ScriptedDialogs dialogs;
        Run(dialogs);
        ExpectIdle();
        EXPECT_FALSE(FileExists(File(30)));
        EXPECT_GE(GridPoints(), 1) << "accepted points stay in the grid";
        EXPECT_EQ(Bench().Count(SimOp::MeasureSHV) - before, 3) << "nothing read after the stop";
    }
}

TEST_F(AutoRun, OnlyAReadingWhoseStationWasComputedIsJudged)
{
    // One attempt per point; the readings land behind the alignment's start (no station: status
    // 1, station difference 0), which must not pass as within the tolerance.
    f->edAutoCnt->UserType("1");
    Page("30", "30", "1");
    f->edAutoCnt->UserType("1");
    const int n = StdPointCount(30);
    for (int i = 0; i < n; ++i) Bench().Script(400.0, 180.0, 90.0);
    ScriptedDialogs dialogs;
    Run(dialogs);
    EXPECT_EQ(Bench().Count(SimOp::MeasureSHV), n);
    EXPECT_FALSE(FileExists(File(30)));
    EXPECT_EQ(GridPoints(), 0);
}

TEST_F(AutoRun, TheSimulatorsHandAimingLeavesARunAlone)
{
    // Pointing by section angle stands for the surveyor's hand; the run turns the instrument itself.
    SimSettings.SectionAim = true;
    Page("30", "30", "1");
    ScriptedDialogs dialogs;
    Run(dialogs);
    std::vector<TTunPnt> back;
    EXPECT_EQ(ReadTMF(File(30), back, f->WorkMode), StdPointCount(30));
    EXPECT_EQ(SimSettings.Angle, 10.0) << "the hand pointing did not step on";
}

TEST_F(AutoRun, DoubleSectionWritesTheSecondFileWhereTheSecondTargetStands)
{
    // From station 30 the section is "C2" (R 5.5): at 30 the second target is the section that begins
    // there; at 33 there is none and only the main file is written.
    SectionC2FromThirty();
    f->cbDblSectA->SetChecked(true);
    Page("30", "33", "3");
    ScriptedDialogs dialogs;
    Run(dialogs);
    ExpectIdle();
    const std::string second = SecondSectionFileName(File(30));
    ASSERT_TRUE(FileExists(second));
    EXPECT_TRUE(FileExists(second.substr(0, second.size() - 4) + ".TIN"));
    std::vector<TTunPnt> main, back;
    ASSERT_GT(ReadTMF(File(30), main, f->WorkMode), 0);
    ASSERT_EQ(ReadTMF(second, back, f->WorkMode), static_cast<int>(main.size()));
    for (const TTunPnt& p : back) {
        EXPECT_EQ(p.Which, 0);
        EXPECT_NEAR(p.rdoff, kR + kOverbreak - 5.5, 0.03 + 0.005);
    }
    EXPECT_TRUE(FileExists(File(33)));
    EXPECT_FALSE(FileExists(SecondSectionFileName(File(33))));
    f->cbDblSectA->SetChecked(false);
}

// Fault: an emergency bay (R 5.5) from 30 to 40 whose axis lies 0.8 to the right, measured by a
// double-section run: the bay's file at 40 held readings a few centimetres past 40 with 평면 이격 0
// each, breaking by -0.7 on the left and +0.8 on the right, where against the bay on its own axis
// they break by the tunnel's over-break. Every point of the bay's files takes the bay's offsets,
// and every point of the main section's files at 30 and 40 none. The same with the bay typed as
// its own rows alone (the offsets are 0 outside the table), where the main section's file after
// it at 40 and before it at 30 took the bay's 0.8 in its header.
TEST_F(AutoRun, ABaysFilesAtItsOffsetStepsBreakAgainstTheBayOnItsAxis)
{
    BayFromThirtyToForty(5.5);
    const struct {
        const char* base;
        std::vector<std::pair<double, double>> rows;
    } tables[] = {{"S", {{0, 0}, {30, 0}, {30, 0.8}, {40, 0.8}, {40, 0}, {60, 0}}}, {"T", {{30, 0.8}, {40, 0.8}}}};
    for (const auto& table : tables) {
        SCOPED_TRACE(table.base);
        OffTable.Clear();
        for (const auto& [sta, h] : table.rows) OffTable.Add(sta, h, 0, 0);
        InvalidateSimulatedWorld();
        f->cbDblSectA->SetChecked(true);
        Page("30", "40", "10");
        f->edAutoFN->UserType(table.base);
        ScriptedDialogs dialogs;
        Run(dialogs);
        ExpectIdle();
        f->cbDblSectA->SetChecked(false);
        const std::string at30 = AutoStationFileName(folder, table.base, 30);
        const std::string at40 = AutoStationFileName(folder, table.base, 40);
        const struct {
            const char* what;
            std::string file;
            std::string name;
            double h;
        } files[] = {{"the bay's end, first section at 40", at40, "BAY", 0.8},
                     {"the bay's start, second section at 30", SecondSectionFileName(at30), "BAY", 0.8},
                     {"before the bay, first section at 30", at30, "C", 0.0},
                     {"after the bay, second section at 40", SecondSectionFileName(at40), "C", 0.0}};
        for (const auto& b : files) {
            SCOPED_TRACE(b.what);
            TMeasSection sect;
            ASSERT_GT(LoadTMF(b.file, f->WorkMode, sect), 0);
            EXPECT_EQ(sect.Target.SectName, b.name);
            EXPECT_EQ(sect.Target.HOff, b.h);
            const double r = b.name == "BAY" ? 5.5 : kR;
            for (const TTunPnt& p : sect.Points) {
                EXPECT_EQ(p.coff, b.h) << "station " << p.sta;
                // The distance from the section's axis, b.h right of the alignment on the level
                // profile at 50, less its radius (the file holds 4 decimals). Where the virtual
                // wall slants from one section's ring to the other's beside a step it lies inside
                // the section or outside.
                EXPECT_NEAR(p.rdoff, std::hypot(p.rtoff - b.h, p.z - 50) - r, 1e-3) << "station " << p.sta;
            }
        }
    }
}

// Fault: a re-aim lies beside the target's station, half the last reading's difference back; the
// design placed it on the axis of whatever section that side of the station had, so at the bay's
// start (no offsets before 30, the bay's 0.8 after) readings of the section before it landing
// before 30, from an instrument past it, were re-aimed at the bay's axis, 0.8 m aside, and the run
// registered points along the wall away from their standard points. The re-aims stand on the
// target's own axis.
TEST_F(AutoRun, ReAimsBesideAnOffsetStepStandOnTheTargetsAxis)
{
    // A bay wide enough to hold the sight from inside it back to the section before it.
    BayFromThirtyToForty(6.5);
    OffTable.Clear();
    OffTable.Add(30, 0.8, 0, 0);
    OffTable.Add(40, 0.8, 0, 0);
    InvalidateSimulatedWorld();
    // The instrument on the alignment at station 36, looking back: the sight through a point of
    // the section at 30 meets the wall, outside the design, before 30.
    ASSERT_TRUE(f->btnLink->UserClick());
    double e, n;
    OnAlignment(36, 0, e, n);
    TypeStation(FormatFloat("0.0000", n), FormatFloat("0.0000", e), "47", "1.5");
    ASSERT_TRUE(f->btnLink->UserClick());
    ASSERT_TRUE(Connected());
    Page("30", "30", "1");
    // Readings within 2 cm of the station only: every point is re-aimed.
    f->edAutoTol->UserType("0.02");
    int reAims = 0;
    AutoStageProbe = [&](const char* tag) { reAims += std::string(tag) == "AS-8"; };
    ScriptedDialogs dialogs;
    Run(dialogs);
    ExpectIdle();
    EXPECT_GE(reAims, 7);
    std::vector<TTunPnt> std;
    ASSERT_EQ(StdPointsByAngle("C", 0, 30, 0, 2, 30, 150, std, true, ProgramReduceMode()), 7);
    TMeasSection sect;
    ASSERT_EQ(LoadTMF(File(30), f->WorkMode, sect), 7);
    EXPECT_EQ(sect.Target.SectName, "C");
    for (std::size_t k = 0; k < std.size(); ++k) {
        SCOPED_TRACE(k);
        const TTunPnt& p = sect.Points[k];
        EXPECT_EQ(p.coff, 0.0);
        // Along the wall (m of outline) the reading stands where its standard point was aimed: the
        // sight meets the 0.2 m over-break beside it.
        EXPECT_NEAR(p.pie_dist, std[k].pie_dist, 0.1);
    }
}

// Fault: a run without 이중단면 측정 reduced every reading also against the second target the 측정
// page had left (its own station's, with its 이중단면 측정 ticked) and put the points into the second
// grid: points of the run's stations against another station's section, which the run neither
// wrote nor emptied, and which F7 then wrote as a second-section file. The run measures no second
// section unless asked to, and leaves the 측정 page no second target of another station.
TEST_F(AutoRun, ARunWithoutDoubleSectionsPutsNoPointIntoTheSecondGrid)
{
    SectionC2FromThirty();
    f->cbDblSectM->SetChecked(true);
    f->pSurv->SetActivePage(f->pSurvMan);
    f->edMeasSta->UserType("30");
    ASSERT_TRUE(f->AdvGlowButton15->UserClick());
    ASSERT_EQ(Sel2Meas2ndValid, 1);
    ASSERT_EQ(CurSel2Meas2nd.Sta, 30.0);
    f->pSurv->SetActivePage(f->pSurvAuto);
    Page("33", "36", "3");
    ScriptedDialogs dialogs;
    Run(dialogs);
    ExpectIdle();
    EXPECT_EQ(dialogs.Calls().size(), 1u) << dialogs.Calls().back().text;
    std::vector<TTunPnt> second;
    Grid2ndToTunPnts(*f, second);
    EXPECT_TRUE(second.empty()) << second.size() << " points, the first of station " << second.at(0).TargetSta;
    EXPECT_TRUE(FileExists(File(36)));
    EXPECT_EQ(Sel2Meas2ndValid, 0) << "the 측정 page's second target was of station 30";
    f->cbDblSectM->SetChecked(false);
}

TEST_F(AutoRun, AnEmptyFileNameBecomesTheDateOnEnteringIt)
{
    const auto enter = [this] {
        QFocusEvent in(QEvent::FocusIn, Qt::TabFocusReason);
        QCoreApplication::sendEvent(f->edAutoFN, &in);
    };
    f->edAutoFN->SetText("");
    enter();
    const std::string name = f->edAutoFN->Text();
    ASSERT_EQ(name.size(), 9u) << name;  // yymmddhh_
    EXPECT_EQ(name.back(), '_');
    EXPECT_EQ(name.substr(0, 6), QDateTime::currentDateTime().toString("yyMMdd").toStdString());
    f->edAutoFN->SetText("KEEP");
    enter();
    EXPECT_EQ(f->edAutoFN->Text(), "KEEP");
}

// ---- points registered by hand before a run ----

namespace {

// One reading taken (F5) and registered (F9) at `sta` on the manual page, as a surveyor does
// before starting a run; the auto page is shown again.
void RegisterOneByHand(TF1& f, const char* sta)
{
    f.pSurv->SetActivePage(f.pSurvMan);
    f.edMeasSta->UserType(sta);
    ASSERT_TRUE(f.AdvGlowButton15->UserClick());
    ASSERT_TRUE(f.btnMeas->UserClick());
    ASSERT_GE(CurTunPnt.err_no, -9999) << f.lblMsg->Caption();
    ASSERT_TRUE(f.btnReg->UserClick());
    f.pSurv->SetActivePage(f.pSurvAuto);
}

struct BeforeRunCase {
    const char* answer;
    std::function<void(ScriptedDialogs&, const std::string& saveAs)> script;
    bool saved;  // the point is in the file the save dialog was given
    bool ran;
};

const BeforeRunCase beforeRunCases[] = {
    {"예", [](ScriptedDialogs& d, const std::string& to) { d.AnswerMessage(IDYES).AnswerFile(to); }, true, true},
    {"예, then the save dialog cancelled", [](ScriptedDialogs& d, const std::string&) { d.AnswerMessage(IDYES).CancelFile(); },
     false, false},
    {"아니요", [](ScriptedDialogs& d, const std::string&) { d.AnswerMessage(IDNO); }, false, true},
    {"취소", [](ScriptedDialogs& d, const std::string&) { d.AnswerMessage(IDCANCEL); }, false, false},
    {"Esc", [](ScriptedDialogs& d, const std::string&) { d.PressEscape(); }, false, false},
};

} // namespace

// Fault: a point registered by hand and not saved was emptied out of the grid by the run's first
// station without a word: the only box was the prism note. The run asks as a station change
// does; 예 saves, 아니요 lets the point go, 취소 and Esc keep it and start no run.
TEST_F(AutoRun, APointRegisteredByHandIsOfferedBeforeTheRunEmptiesTheGrid)
{
    for (const BeforeRunCase& c : beforeRunCases) {
        SCOPED_TRACE(c.answer);
        std::remove(File(33).c_str());
        ClearDataGrid(*f, false);
        RegisterOneByHand(*f, "30");
        ASSERT_EQ(GridPoints(), 1);
        const std::string saveAs = JoinPath(folder, std::string("hand-") + std::to_string(&c - beforeRunCases) + ".TMF");
        Page("33", "33", "1");
        ScriptedDialogs dialogs;
        c.script(dialogs, saveAs);
        if (c.ran) dialogs.AnswerMessage(IDOK);  // the prism note
        ASSERT_TRUE(f->btnAuto->UserClick());

        ASSERT_GE(dialogs.Calls().size(), 1u);
        EXPECT_EQ(dialogs.Calls()[0].text, "측점이 있습니다. 저장할까요 ?");
        EXPECT_EQ(dialogs.Calls()[0].flags & 0xF, unsigned(MB_YESNOCANCEL));
        EXPECT_EQ(dialogs.Pending(), 0u);
        const bool noted = std::any_of(dialogs.Calls().begin(), dialogs.Calls().end(),
                                       [](const DialogCall& d) { return d.text == "프리즘고 = 0.0, 프리즘 반경 = 0.0 입니다."; });
        EXPECT_EQ(noted, c.ran);
        EXPECT_EQ(FileExists(File(33)), c.ran);
        EXPECT_EQ(FileExists(saveAs), c.saved);
        if (c.saved) {
            std::vector<TTunPnt> back;
            ASSERT_EQ(ReadTMF(saveAs, back, f->WorkMode), 1);
            EXPECT_EQ(back[0].TargetSta, 30.0);
        }
        // Kept where no run started, and then in the grid as registered; else the run's own.
        EXPECT_EQ(GridPoints(), c.ran ? 0 : 1);
        if (!c.ran) {
            EXPECT_NEAR(LeadingFloat(f->DataGrid->Cell(13, 1)), CurTunPnt.sta, 0.001);  // as the grid shows it
            EXPECT_EQ(AutoRunning, 0);
            EXPECT_TRUE(f->btnAuto->Enabled());
        }
    }
}

// The second grid is emptied by a run that measures double sections, and is offered too; a run
// that does not measure them leaves it alone and does not ask about it.
TEST_F(AutoRun, ADoubleSectionRunOffersTheSecondGridsPointsToo)
{
    SectionC2FromThirty();
    f->cbDblSectM->SetChecked(true);
    RegisterOneByHand(*f, "30");
    ASSERT_EQ(GridPoints(), 1);
    std::vector<TTunPnt> second;
    Grid2ndToTunPnts(*f, second);
    ASSERT_EQ(second.size(), 1u);

    f->cbDblSectA->SetChecked(true);
    Page("33", "33", "1");
    const std::string saveAs = JoinPath(folder, "second.TMF");
    ScriptedDialogs dialogs;
    // 아니요 to the main grid's, 취소 to the second's: no run, both grids' points kept.
    dialogs.AnswerMessage(IDNO).AnswerMessage(IDCANCEL);
    ASSERT_TRUE(f->btnAuto->UserClick());
    ASSERT_EQ(dialogs.Calls().size(), 2u);
    EXPECT_EQ(dialogs.Calls()[1].text, "이중 측점이 있습니다. 저장할까요 ?");
    EXPECT_FALSE(FileExists(File(33)));
    second.clear();
    Grid2ndToTunPnts(*f, second);
    EXPECT_EQ(second.size(), 1u);
    EXPECT_EQ(GridPoints(), 1);
    // 예 saves it under the name given; then the run goes.
    dialogs.AnswerMessage(IDNO).AnswerMessage(IDYES).AnswerFile(saveAs).AnswerMessage(IDOK);
    ASSERT_TRUE(f->btnAuto->UserClick());
    ASSERT_EQ(dialogs.Calls().size(), 6u);
    EXPECT_EQ(dialogs.Calls()[3].text, "이중 측점이 있습니다. 저장할까요 ?");
    std::vector<TTunPnt> back;
    EXPECT_EQ(ReadTMF(saveAs, back, f->WorkMode), 1);
    EXPECT_TRUE(FileExists(File(33)));

    // Without double sections the run keeps out of the second grid.
    f->cbDblSectA->SetChecked(false);
    ClearDataGrid(*f, false);
    AddTunPntToGrid(*f, true, back.at(0));
    std::remove(File(33).c_str());
    dialogs.AnswerMessage(IDOK);
    ASSERT_TRUE(f->btnAuto->UserClick());
    ASSERT_EQ(dialogs.Calls().size(), 7u);
    EXPECT_EQ(dialogs.Calls()[6].text, "프리즘고 = 0.0, 프리즘 반경 = 0.0 입니다.");
    second.clear();
    Grid2ndToTunPnts(*f, second);
    EXPECT_EQ(second.size(), 1u);
    f->cbDblSectM->SetChecked(false);
}

// Fault: 아니요 to the main grid's question emptied it at once, so a run cancelled at the second
// grid's question (Esc, 취소, its save cancelled) had lost the main grid's point; 예 emptied it too.
// Both grids stay as they were until every question is answered, a point saved at 예 as its
// file's; 아니요 twice lets both go and the run goes.
TEST_F(AutoRun, ARunCancelledAtTheSecondQuestionKeepsBothGrids)
{
    SectionC2FromThirty();
    f->cbDblSectA->SetChecked(true);
    const std::string first = JoinPath(folder, "first.TMF");
    for (const BothGridsAnswer& a : bothGridsAnswers) {
        SCOPED_TRACE(a.name);
        std::remove(File(33).c_str());
        std::remove(first.c_str());
        ClearDataGrid(*f, false);
        ClearDataGrid(*f, true);
        f->cbDblSectM->SetChecked(true);
        RegisterOneByHand(*f, "30");
        f->cbDblSectM->SetChecked(false);
        std::vector<TTunPnt> second;
        Grid2ndToTunPnts(*f, second);
        ASSERT_EQ(GridPoints(), 1);
        ASSERT_EQ(second.size(), 1u);
        Page("33", "33", "1");
        ScriptedDialogs dialogs;
        a.script(dialogs, first);
        if (a.goesOn) dialogs.AnswerMessage(IDOK);  // the prism note
        ASSERT_TRUE(f->btnAuto->UserClick());
        EXPECT_EQ(dialogs.Pending(), 0u);
        EXPECT_EQ(FileExists(File(33)), a.goesOn);
        EXPECT_EQ(FileExists(first), a.firstSaved);
        // Gone with the run's first station, whose points went to its files.
        second.clear();
        Grid2ndToTunPnts(*f, second);
        EXPECT_EQ(GridPoints(), a.goesOn ? 0 : 1);
        EXPECT_EQ(second.size(), a.goesOn ? 0u : 1u);
        if (!a.goesOn) {
            EXPECT_EQ(GridHoldsPointsInNoFile(*f, false), !a.firstSaved);
        }
        EXPECT_EQ(AutoRunning, 0);
    }
}

// Fault: a run asked about the grid's points also when they were just saved on the measured-data
// page, as they stood. It asks about points in no file as they stand: a row inserted since the
// save is asked about, and 취소 keeps it with no run; points saved as they stand go unasked with
// the run's first station.
TEST_F(AutoRun, OnlyPointsInNoFileAsTheyStandAreOfferedBeforeARun)
{
    RegisterOneByHand(*f, "30");
    f->pSurv->SetActivePage(f->pSurvData);
    ScriptedDialogs dialogs;
    dialogs.AnswerFile(JoinPath(folder, "page.TMF"), 1).AnswerMessage(IDOK);
    ASSERT_TRUE(f->AdvGlassButton16->UserClick());
    ASSERT_EQ(dialogs.Calls().back().text, "터널측점을 저장했습니다.");
    ASSERT_TRUE(f->DataGrid->UserInsertRow(2));
    ASSERT_EQ(GridPoints(), 2);
    f->pSurv->SetActivePage(f->pSurvAuto);
    Page("33", "33", "1");

    dialogs.AnswerMessage(IDCANCEL);
    ASSERT_TRUE(f->btnAuto->UserClick());
    ASSERT_EQ(dialogs.Calls().size(), 3u);
    EXPECT_EQ(dialogs.Calls()[2].text, "측점이 있습니다. 저장할까요 ?");
    EXPECT_EQ(GridPoints(), 2);
    EXPECT_FALSE(FileExists(File(33)));

    // Saved again as they stand: the run empties them unasked.
    f->pSurv->SetActivePage(f->pSurvData);
    dialogs.AnswerFile(JoinPath(folder, "page2.TMF"), 1).AnswerMessage(IDOK);
    ASSERT_TRUE(f->AdvGlassButton16->UserClick());
    f->pSurv->SetActivePage(f->pSurvAuto);
    Run(dialogs);
    ASSERT_EQ(dialogs.Calls().size(), 6u);
    EXPECT_EQ(dialogs.Calls()[5].text, "프리즘고 = 0.0, 프리즘 반경 = 0.0 입니다.");
    EXPECT_TRUE(FileExists(File(33)));
}

// Fault: after a run 측정 데이터 named the run's last station beside the offsets and elevations last
// applied on 측정 (another station's), and a station whose file failed kept its earlier run's row
// under 측점선택 though no file was there. The four values are the design of the station they stand
// beside (blank where it has no section); only files that exist are listed.
TEST_F(AutoRun, TheDataPageShowsTheDesignOfTheRunsStationAndListsOnlyFilesThatExist)
{
    // Offsets growing along the tunnel, 0 at station 0 to 0.6 / 0.3 at 60: a station's own values
    // by linear interpolation; the design elevation is the profile's, the centre's that plus the
    // vertical offset.
    OffTable.Add(0, 0.0, 0.0, 0);
    OffTable.Add(60, 0.6, 0.3, 0);
    const auto expectDesignOf = [&](const char* sta, const char* sect, double elev) {
        const double s = LeadingFloat(sta), h = 0.6 * s / 60, v = 0.3 * s / 60;
        EXPECT_EQ(f->edCurSta->Text(), sta);
        EXPECT_EQ(f->lblSectNameDT->Caption(), sect);
        EXPECT_NEAR(LeadingFloat(f->lblCenterOff2->Caption()), h, 1e-4);
        EXPECT_NEAR(LeadingFloat(f->lblEleOff2->Caption()), v, 1e-4);
        EXPECT_NEAR(LeadingFloat(f->lblAEle2->Caption()), elev, 1e-4);
        EXPECT_NEAR(LeadingFloat(f->lblTEle2->Caption()), elev + v, 1e-4);
    };
    for (const bool slope : {false, true}) {
        SCOPED_TRACE(slope ? "slope" : "general");
        if (slope) {
            ASSERT_NO_FATAL_FAILURE(SlopeTunnel());
        }
        // The profile: level at 50, or rising 12 % from 50 at station 0.
        const auto elevation = [slope](double s) { return slope ? 50 + 0.12 * s : 50.0; };
        const double first = slope ? 10 : 30, last = first + 6;
        const std::string from = FormatFloat("0", first), to = FormatFloat("0", last);
        // 측정 sets station 20 first: the data page shows its design.
        f->pSurv->SetActivePage(f->pSurvMan);
        f->edMeasSta->UserType("20");
        ASSERT_TRUE(f->AdvGlowButton15->UserClick());
        f->pSurv->SetActivePage(f->pSurvAuto);
        Page(from.c_str(), to.c_str(), "3");
        ScriptedDialogs dialogs;
        Run(dialogs);
        ASSERT_EQ(dialogs.Calls().size(), 1u) << dialogs.Calls().back().text;
        f->pSurv->SetActivePage(f->pSurvData);
        expectDesignOf((to + ".000").c_str(), "C", elevation(last));
        // 측정, whose box the run left at its last station, shows that station's design beside it.
        f->pSurv->SetActivePage(f->pSurvMan);
        EXPECT_EQ(LeadingFloat(f->edMeasSta->Text()), last);
        EXPECT_EQ(f->lblMeasSectName->Caption(), "C");
        EXPECT_NEAR(LeadingFloat(f->lblCenterOff->Caption()), 0.6 * last / 60, 1e-3);
        EXPECT_NEAR(LeadingFloat(f->lblEleOff->Caption()), 0.3 * last / 60, 1e-3);
        EXPECT_NEAR(LeadingFloat(f->lblAEle->Caption()), elevation(last), 1e-3);
        EXPECT_NEAR(LeadingFloat(f->lblTEle->Caption()), elevation(last) + 0.3 * last / 60, 1e-3);

        // The run again, its middle station's file blocked after the first run listed it.
        const double middle = first + 3;
        for (const TFileBlock how : AllFileBlocks) {
            SCOPED_TRACE(FileBlockName(how));
            std::remove(File(middle).c_str());
            f->pSurv->SetActivePage(f->pSurvAuto);
            {
                StationFileBlock block(*f, how, File(middle), middle);
                ScriptedDialogs blocked;
                blocked.AnswerMessage(IDOK).AnswerMessage(IDOK);
                ASSERT_TRUE(f->btnAuto->UserClick());
                ASSERT_EQ(blocked.Calls().size(), 2u);
            }
            f->pSurv->SetActivePage(f->pSurvData);
            expectDesignOf((FormatFloat("0", middle) + ".000").c_str(), "C", elevation(middle));
            EXPECT_TRUE(Registered(*f, File(first)));
            EXPECT_FALSE(Registered(*f, File(middle)));
            std::set<std::string> seen;
            for (int r = 1; r < f->GridRegSta->RowCount(); ++r) {
                const std::string listed = f->GridRegSta->Cell(3, r);
                EXPECT_TRUE(listed.empty() || FileExists(listed)) << listed;
                // Each run writes the first station's file again: it is listed once.
                EXPECT_TRUE(listed.empty() || seen.insert(listed).second) << listed << " listed twice";
            }
            ClearDataGrid(*f, false);
        }
    }
    // A last station without a section (the table ends at 60): no design beside it.
    Page("57", "63", "3");
    f->pSurv->SetActivePage(f->pSurvAuto);
    ScriptedDialogs dialogs;
    Run(dialogs);
    f->pSurv->SetActivePage(f->pSurvData);
    EXPECT_EQ(f->edCurSta->Text(), "63.000");
    for (const TLabel* l : {f->lblSectNameDT, f->lblCenterOff2, f->lblEleOff2, f->lblAEle2, f->lblTEle2})
        EXPECT_EQ(l->Caption(), "") << l->objectName().toStdString();
}
