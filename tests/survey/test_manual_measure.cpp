// Manual measuring round a virtual circular tunnel with a constant over-break: connect to SIM1, set
// the target, measure and register, save TMF, TIN and the second section's file and reopen them;
// every refusal of the page with its message.
#include "../model/model_fixture.h"
#include "MeasFiles.h"
#include "Format.h"
#include "MeasuredGrid.h"
#include "FmPrjList.h"
#include "FRawNEZ.h"
#include "MeasText.h"
#include "MeasuredEdit.h"
#include "MeasuredOpen.h"
#include "ScanPage.h"
#include "SectionEditing.h"
#include "ModelBinding.h"
#include "ShellTestSupport.h"
#include "survey_fixture.h"
#include "both_grids_answers.h"
#include "ViewFrames.h"
#include "fmFrameBox.h"

#include <QDir>
#include <QGridLayout>

#include <algorithm>
#include <filesystem>
#include <functional>

namespace {

using namespace Instrex;

constexpr double kR = 5.0;          // design radius of "C", about the section origin
constexpr double kR2 = 5.5;         // of "C2", the second section from station 100
constexpr double kOverbreak = 0.2;  // of the virtual tunnel
// Break distances: the tunnel is a mesh of chords between outline samples 5 m * pi / 128 apart
// and rings 0.5 m apart on a straight alignment, so a point lies at most the sagitta
// (5.2 * (1 - cos(pi / 256)) = 0.4 mm) inside the surface.
constexpr double kTolBreak = 0.001;

// The program's target moved to another station, as a page measuring or marking elsewhere leaves it.
void MoveTargetTo(double sta) { CurSel2Meas.Sta = sta; }

// The file holds `n` points and the target they were measured with (its time of making aside).
void ExpectFileTarget(const std::string& file, int n, const TSel2Meas& want, int workMode = wmTunnel)
{
    const TSel2Meas program = CurSel2Meas;
    std::vector<TTunPnt> back;
    ASSERT_EQ(ReadTMF(file, back, workMode), n) << file;
    const TSel2Meas got = CurSel2Meas;
    CurSel2Meas = program;
    EXPECT_EQ(got.Sta, want.Sta) << file;
    EXPECT_EQ(got.SectName, want.SectName) << file;
    EXPECT_EQ(got.Layer, want.Layer) << file;
    const double gotValues[] = {got.MinX,   got.MinY,  got.MaxX, got.MaxY, got.AlignN,  got.AlignE,
                                got.CentN, got.CentE, got.HOff, got.VOff, got.Elev, got.CentElev};
    const double wantValues[] = {want.MinX,   want.MinY,  want.MaxX, want.MaxY, want.AlignN,  want.AlignE,
                                 want.CentN, want.CentE, want.HOff, want.VOff, want.Elev, want.CentElev};
    for (int i = 0; i < 12; ++i) EXPECT_EQ(gotValues[i], wantValues[i]) << file << " value " << i;
    for (const TTunPnt& p : back) EXPECT_EQ(p.TargetSta, want.Sta) << file;
}

class ManualMeasuring : public SurveyWindowTest {
protected:
    // Section "A" from 0 to 200: the two quarters of the circle over the crown, open below y = 0.
    static void ArchOpenBelow()
    {
        TSegList left, right;
        CircleHalves(kR, 0.0, left, right);
        left.resize(1);
        right.resize(1);
        AddSection("A", 0, left, right);
        SelTable.Clear();
        SelTable.Add(0, 200, "A", "");
    }
    void SetUp() override
    {
        SurveyWindowTest::SetUp();
        folder = SetProject(std::string("mm-") + ::testing::UnitTest::GetInstance()->current_test_info()->name());
        // Straight alignment due north from (E 2000, N 1000), level at 50.
        Road = CreateTRoad();
        ASSERT_TRUE(Road->AddLine(0, 2000, 1000, 200, 2000, 1200, -1));
        ASSERT_TRUE(Road->AddLineV(0, 50, 200, 50, 0));
        AddCircleSection("C", 0, kR);
        AddCircleSection("C2", 0, kR2);
        SelTable.Add(0, 100, "C", "");
        SelTable.Add(100, 200, "C2", "");
        SimSettings.World = {kOverbreak, 0.0, 0.0, 1, 8.0, 0.5, 128};
        SimSettings.SectionAim = true;
        SimSettings.Angle = 10.0;
        SimSettings.AngleStep = 20.0;
        // Instrument 20 m behind the face, on the axis, 1.5 m below the section origin.
        TypeStation("1080", "2000", "47", "1.5");
        ASSERT_TRUE(f->btnLink->UserClick());
        ASSERT_TRUE(Connected());
        f->Pager1->SetActivePage(f->pSurvey);
        f->pSurv->SetActivePage(f->pSurvMan);
    }
    void SetTarget(const char* sta)
    {
        f->edMeasSta->UserType(sta);
        ASSERT_TRUE(f->AdvGlowButton15->UserClick());
    }
    void MeasureAndRegister(int n)
    {
        for (int i = 0; i < n; ++i) {
            ASSERT_TRUE(f->btnMeas->UserClick());
            ASSERT_TRUE(f->btnReg->UserClick());
        }
    }
    int Rows(TStringGrid* g) const
    {
        std::vector<TTunPnt> p;
        if (g == f->DataGrid)
            GridToTunPnts(*f, p);
        else
            Grid2ndToTunPnts(*f, p);
        return static_cast<int>(p.size());
    }
    // The saved project `design` open and unchanged, connected, on the manual page, both grids empty.
    void StartFromSavedProject(const std::string& design)
    {
        ASSERT_EQ(LoadProjectFile(*f, design), 1);
        ASSERT_TRUE(SetProjectFile(*f, design));
        ProjectUnsaved = 0;
        f->ProjectChanged = 0;
        if (!Connected()) {
            TypeStation("1080", "2000", "47", "1.5");
            ASSERT_TRUE(f->btnLink->UserClick());
        }
        f->Pager1->SetActivePage(f->pSurvey);
        f->pSurv->SetActivePage(f->pSurvMan);
        ClearDataGrid(*f, false);
        ClearDataGrid(*f, true);
    }
    // One point registered at station 100 into each grid, 이중단면 측정 ticked.
    void RegisterOneInEachGrid()
    {
        if (!f->cbDblSectM->Checked()) {
            ASSERT_TRUE(f->cbDblSectM->UserClick());
        }
        SetTarget("100");
        MeasureAndRegister(1);
        ASSERT_EQ(Rows(f->DataGrid2nd), 1);
    }
    // Rows of DataGrid holding a point, wherever they stand.
    int PointRows() const
    {
        int n = 0;
        for (int r = 1; r < f->DataGrid->RowCount(); ++r) n += !CellEmpty(f->DataGrid->Cell(3, r));
        return n;
    }
    std::string folder;
};

TEST_F(ManualMeasuring, RoundACircularTunnelEachBreakIsTheOverbreak)
{
    SetTarget("90");
    EXPECT_EQ(f->lblMeasSectName->Caption(), "C");
    EXPECT_EQ(CurSel2Meas.Sta, 90.0);
    // Registering before any reading appends nothing.
    ASSERT_TRUE(f->btnReg->UserClick());
    EXPECT_EQ(Rows(f->DataGrid), 0);
    for (int i = 0; i < 18; ++i) {
        const double angle = SimSettings.Angle;
        ASSERT_TRUE(f->btnMeas->UserClick());
        ASSERT_EQ(CurTunPnt.err_no, 0) << angle << " " << f->lblMsg->Caption();
        EXPECT_NEAR(CurTunPnt.rdoff, kOverbreak, kTolBreak) << angle;
        EXPECT_NEAR(LeadingFloat(f->lblRdOff->Caption()), kOverbreak, kTolBreak);
        EXPECT_NEAR(CurTunPnt.sta, 90.0, 1e-6) << angle;
        // The section angle counts clockwise from straight up.
        EXPECT_NEAR(std::atan2(CurTunPnt.sect_x, CurTunPnt.sect_y) * 180 / kPi, angle > 180 ? angle - 360 : angle,
                    1e-3);
        EXPECT_NEAR(std::hypot(CurTunPnt.sect_x, CurTunPnt.sect_y), kR + kOverbreak, kTolBreak);
        ASSERT_TRUE(f->btnReg->UserClick());
    }
    EXPECT_EQ(Rows(f->DataGrid), 18);
    // Each reading left one record in the connection's log.
    const QStringList logs = QDir(QString::fromStdString(folder)).entryList({"*.log"}, QDir::Files);
    ASSERT_EQ(logs.size(), 1);
    EXPECT_EQ(FileBytes(folder + "/" + logs[0].toStdString()).size(), 220u * 19);

    // Saved as TMF with its TIN; the grid is emptied and the file listed.
    const std::string file = JoinPath(folder, "K90.TMF");
    ScriptedDialogs dialogs;
    dialogs.AnswerFile(file);
    ASSERT_TRUE(f->btnSave->UserClick());
    EXPECT_TRUE(FileExists(file));
    EXPECT_TRUE(FileExists(JoinPath(folder, "K90.TIN")));
    EXPECT_EQ(Rows(f->DataGrid), 0);
    EXPECT_FALSE(FileExists(JoinPath(folder, "K90_2nd.TMF")));  // no second-section points
    EXPECT_EQ(f->btnSave->Tag(), 0);
    // Reopened: the same 18 points with their break distances.
    std::vector<TTunPnt> back;
    ASSERT_EQ(ReadTMF(file, back, f->WorkMode), 18);
    for (const TTunPnt& p : back) EXPECT_NEAR(p.rdoff, kOverbreak, kTolBreak);
    back.clear();
    ASSERT_GE(ReadTIN(JoinPath(folder, "K90.TIN"), back, f->WorkMode, f->SettingsPath), 18);
}

// The simulator's dialog aims at the angles typed into it: the reading is taken in that direction.
TEST_F(ManualMeasuring, TheSimulatorAimsAtTypedAngles)
{
    SimSettings.SectionAim = false;
    SetTarget("90");
    // The tunnel surface (the design circle pushed out by kOverbreak) 60 degrees right of the crown
    // at station 90, seen from the instrument axis (E 2000, N 1080, Z 47 + 1.5).
    const double x = (kR + kOverbreak) * std::sin(kPi / 3), y = (kR + kOverbreak) * std::cos(kPi / 3);
    const double dE = x, dN = 10.0, dZ = 50.0 + y - 48.5;
    const double hz = std::atan2(dE, dN) * 180 / kPi, zen = std::atan2(std::hypot(dE, dN), dZ) * 180 / kPi;
    TFSimulator* d = ShowSimulatorDialog(*f);
    d->edAimHz->UserType(FormatFloat("0.000000", hz));
    d->edAimZen->UserType(FormatFloat("0.000000", zen));
    ASSERT_TRUE(d->btnAim->UserClick());
    EXPECT_NEAR(Bench().AimHz, hz, 1e-6);
    EXPECT_NEAR(Bench().AimZenith, zen, 1e-6);
    EXPECT_EQ(d->edAimHz->Text(), FormatFloat("0.0000", hz));

    ASSERT_TRUE(f->btnMeas->UserClick());
    ASSERT_EQ(CurTunPnt.err_no, 0) << f->lblMsg->Caption();
    EXPECT_NEAR(CurTunPnt.hzrad, hz, 1e-6);
    EXPECT_NEAR(CurTunPnt.sta, 90.0, 0.01);
    EXPECT_NEAR(CurTunPnt.rdoff, kOverbreak, 0.005);
    EXPECT_NEAR(std::atan2(CurTunPnt.sect_x, CurTunPnt.sect_y), kPi / 3, 0.002);
    d->close();
}

// The aim, degrees (azimuth from north, zenith), from the instrument's axis (E 2000, N 1080, Z 48.5:
// station 80) at the point (x, y) of the section at station s.
std::pair<double, double> AimFromTheAxis(double s, double x, double y)
{
    const double dE = x, dN = s - 80.0, dZ = 50.0 + y - 48.5;
    const double hz = std::atan2(dE, dN) * 180 / kPi;
    return {hz < 0 ? hz + 360 : hz, std::acos(dZ / std::sqrt(dE * dE + dN * dN + dZ * dZ)) * 180 / kPi};
}

// Fault: after a station change the simulator's first readings were taken where it had aimed at the
// station before: where the section angle found no outline at the new station (an arch open below
// its springing), it kept its last aim; and a turn the program made for the station before
// (marking there) stood as the aim at the new one. It now aims at the new station as a surveyor
// would: at the outline, or, in the gap, as far out as the outline reaches.
TEST_F(ManualMeasuring, TheFirstReadingAfterAStationChangeAimsAtTheNewStation)
{
    ArchOpenBelow();
    const struct {
        const char* what;
        std::function<void()> aimAt90;  // the aim left at station 90
        double angle;                   // the section angle of the first reading at 100
        bool measured;
    } cases[] = {
        {"an angle without outline after a reading",
         [this] {
             SimSettings.Angle = 280.0;  // 10 degrees above the left springing
             ASSERT_TRUE(f->btnMeas->UserClick());
             ASSERT_EQ(CurTunPnt.err_no, 0);
         },
         260.0, false},  // 10 degrees below it
        {"a turn made for the station before",
         [this] {
             const double a = 30 * kPi / 180;
             ASSERT_EQ(AutoMoveToByNEZ(*f, 90, 2000 + kR * std::cos(a), 50 + kR * std::sin(a)), 1);
         },
         60.0, true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        SetTarget("90");
        c.aimAt90();
        SetTarget("100");
        SimSettings.Angle = c.angle;
        ASSERT_TRUE(f->btnMeas->UserClick());
        // Clockwise from straight up.
        const double a = c.angle * kPi / 180, reach = kR + kOverbreak;
        const auto want = AimFromTheAxis(100, reach * std::sin(a), reach * std::cos(a));
        // The outline's chords lie at most 5.2 (1 - cos(pi / 512)) = 0.1 mm inside the circle, seen
        // from 20 m: within 0.001 degrees.
        EXPECT_NEAR(Bench().AimHz, want.first, 1e-3);
        EXPECT_NEAR(Bench().AimZenith, want.second, 1e-3);
        if (c.measured) {
            ASSERT_EQ(CurTunPnt.err_no, 0) << f->lblMsg->Caption();
            EXPECT_NEAR(CurTunPnt.diff_sta, 0.0, 0.01);
            EXPECT_NEAR(CurTunPnt.rdoff, kOverbreak, kTolBreak);
        } else {
            // Aimed through the gap below the springing, the sight leaves the arch: no reading.
            EXPECT_EQ(f->lblMsg->Caption(), "측정 실패");
        }
    }
}

// Fault: the simulator's 단면 각도 counted counter-clockwise from the section's +x axis, unlike the
// program's section angles, which count from straight up: an arch measured over its whole section
// with angles as the program counts them (0 at the crown, 90 at the right springing, 270 at the
// left) read "측정 실패" all over its left half, aimed below the springing. The simulator counts as
// the program does, clockwise from straight up, and its dialog says so.
TEST_F(ManualMeasuring, TheSimulatorsSectionAngleCountsFromStraightUpAsTheProgramDoes)
{
    ArchOpenBelow();
    SetTarget("90");
    SimSettings.Angle = 280.0;
    SimSettings.AngleStep = 20.0;
    int leftHalf = 0, rightHalf = 0;
    for (int i = 0; i < 9; ++i) {  // 280, 300, ..., 360 = 0, ..., 80
        const double angle = SimSettings.Angle;
        ASSERT_TRUE(f->btnMeas->UserClick());
        ASSERT_EQ(CurTunPnt.err_no, 0) << angle << " " << f->lblMsg->Caption();
        EXPECT_NE(f->lblMsg->Caption(), "측정 실패") << angle;
        EXPECT_NEAR(CurTunPnt.rdoff, kOverbreak, kTolBreak) << angle;
        // Straight up is 0, the right +90: the point's direction from the section origin.
        double az = std::atan2(CurTunPnt.sect_x, CurTunPnt.sect_y) * 180 / kPi;
        if (az < 0) az += 360;
        EXPECT_NEAR(std::remainder(az - angle, 360.0), 0.0, 1e-3) << angle;
        (CurTunPnt.sect_x < 0 ? leftHalf : rightHalf) += 1;
    }
    EXPECT_EQ(leftHalf, 4);
    EXPECT_EQ(rightHalf, 5);
    // The dialog names the convention beside the angle.
    TFSimulator* d = ShowSimulatorDialog(*f);
    const TLabel* label = d->findChild<TLabel*>("lblSimAngle");
    ASSERT_NE(label, nullptr);
    EXPECT_EQ(label->Caption(), "단면 각도 [°] (위 0°, 오른쪽 90°, 왼쪽 270°)");
    d->close();
}

TEST_F(ManualMeasuring, DoubleSectionPointsGoToTheSecondGridAndFile)
{
    ASSERT_TRUE(f->cbDblSectM->UserClick());
    SetTarget("100");
    ASSERT_EQ(Sel2Meas2ndValid, 1);
    EXPECT_EQ(f->lblMeasSectName2->Caption(), "C2");
    SimSettings.AngleStep = 45.0;
    for (int i = 0; i < 4; ++i) {
        ASSERT_TRUE(f->btnMeas->UserClick());
        // The second point has the second target's station and the measuring layer.
        EXPECT_EQ(CurTunPnt2nd.TargetSta, CurSel2Meas2nd.Sta);
        EXPECT_EQ(CurTunPnt2nd.Which, 0);
        EXPECT_NEAR(CurTunPnt2nd.rdoff, (kR + kOverbreak) - kR2, kTolBreak);
        EXPECT_NEAR(CurTunPnt2nd.diff_sta, 0.0, 1e-6);
        ASSERT_TRUE(f->btnReg->UserClick());
    }
    EXPECT_EQ(Rows(f->DataGrid2nd), 4);
    const std::string file = JoinPath(folder, "K100.TMF");
    ScriptedDialogs dialogs;
    dialogs.AnswerFile(file);
    ASSERT_TRUE(f->btnSave->UserClick());
    const std::string second = JoinPath(folder, "K100_2nd.TMF");
    ASSERT_TRUE(FileExists(second));
    std::vector<TTunPnt> back;
    ASSERT_EQ(ReadTMF(second, back, f->WorkMode), 4);
    for (const TTunPnt& p : back) {
        EXPECT_EQ(p.Which, 0);
        EXPECT_NEAR(p.rdoff, (kR + kOverbreak) - kR2, kTolBreak);
    }
    // Saved, the last reading goes into neither grid again.
    ASSERT_TRUE(f->btnReg->UserClick());
    EXPECT_EQ(Rows(f->DataGrid), 0);
    EXPECT_EQ(Rows(f->DataGrid2nd), 0);
}

// The double section the same way: with both targets moved on, F7 writes the main points with the
// main section's target of their station and the second grid's with the second section's. A second
// section's file shown on the data page, whose points lie on the second section's outline, keeps
// naming that section when the question saves it.
TEST_F(ManualMeasuring, BothSectionsOfADoubleSectionAreSavedWithTheirOwnTargets)
{
    ASSERT_TRUE(f->cbDblSectM->UserClick());
    SetTarget("100");
    ASSERT_EQ(Sel2Meas2ndValid, 1);
    SimSettings.AngleStep = 45.0;
    MeasureAndRegister(3);
    ASSERT_EQ(Rows(f->DataGrid2nd), 3);
    const TSel2Meas own = CurSel2Meas, own2 = CurSel2Meas2nd;
    ASSERT_EQ(own2.SectName, "C2");
    MarkAt("95");
    CurSel2Meas2nd.Sta = 95.0;  // as a run at another station leaves it
    const std::string file = JoinPath(folder, "K100.TMF"), file2 = JoinPath(folder, "K100_2nd.TMF");
    ScriptedDialogs dialogs;
    dialogs.AnswerFile(file);
    ASSERT_TRUE(f->btnSave->UserClick());
    ASSERT_EQ(dialogs.Calls().size(), 1u);
    ExpectFileTarget(file, 3, own);
    ExpectFileTarget(file2, 3, own2);
    EXPECT_EQ(Rows(f->DataGrid), 0);
    EXPECT_EQ(Rows(f->DataGrid2nd), 0);
    EXPECT_EQ(f->GridRegSta->Cell(2, 1), "C");
    EXPECT_EQ(f->GridRegSta->Cell(2, 2), "C2");

    // Each file shown on the data page, its points reversed (so in no file as they stand), the
    // target moved on, then the question on this page.
    f->Pager1->SetActivePage(f->pSurvey);
    for (const auto& [shown, want] : {std::pair{file, own}, std::pair{file2, own2}}) {
        SCOPED_TRACE(shown);
        f->pSurv->SetActivePage(f->pSurvData);
        OpenTMF(*f, shown, false, false);
        ASSERT_EQ(Rows(f->DataGrid), 3);
        ASSERT_TRUE(f->btnReorder->UserClick());
        ASSERT_EQ(CurSel2Meas.SectName, want.SectName);
        MarkAt("95");
        f->pSurv->SetActivePage(f->pSurvMan);
        const std::string again = JoinPath(folder, "again.TMF");
        SaveAtTheQuestion(dialogs, "100", again);
        ExpectFileTarget(again, 3, want);
        EXPECT_EQ(Rows(f->DataGrid), 0);
    }
    EXPECT_EQ(dialogs.Pending(), 0u);
}

// Fault: Yes to the save question, then a cancelled or failed save, emptied the grid all the same.
TEST_F(ManualMeasuring, PointsAreKeptUnlessSavedOrRefused)
{
    SetTarget("90");
    for (int i = 0; i < 2; ++i) {
        ASSERT_TRUE(f->btnMeas->UserClick());
        ASSERT_TRUE(f->btnReg->UserClick());
    }
    ScriptedDialogs dialogs;
    // Yes, then the file dialog cancelled: the target stays, the points stay.
    dialogs.AnswerMessage(IDYES).CancelFile();
    SetTarget("95");
    EXPECT_EQ(Rows(f->DataGrid), 2);
    EXPECT_EQ(CurSel2Meas.Sta, 90.0);
    // Yes, then a file that cannot be written.
    dialogs.AnswerMessage(IDYES).AnswerFile(JoinPath(folder, "no-such-folder/K.TMF")).AnswerMessage(IDOK);
    SetTarget("95");
    EXPECT_EQ(dialogs.Calls().back().text, "터널측점을 저장하지 못했습니다.");
    EXPECT_EQ(Rows(f->DataGrid), 2);
    // No: the user let them go.
    dialogs.AnswerMessage(IDNO);
    SetTarget("95");
    EXPECT_EQ(Rows(f->DataGrid), 0);
    EXPECT_EQ(CurSel2Meas.Sta, 95.0);
    // Yes and a good file: saved, then emptied.
    ASSERT_TRUE(f->btnMeas->UserClick());
    ASSERT_TRUE(f->btnReg->UserClick());
    dialogs.AnswerMessage(IDYES).AnswerFile(JoinPath(folder, "K95.TMF"));
    SetTarget("96");
    EXPECT_TRUE(FileExists(JoinPath(folder, "K95.TMF")));
    EXPECT_EQ(Rows(f->DataGrid), 0);
    EXPECT_EQ(dialogs.Pending(), 0u);
}

// Fault (left open): a failed reading left a point of status 0 that registering appended.
TEST_F(ManualMeasuring, AFailedReadingCannotBeRegistered)
{
    SetTarget("90");
    ASSERT_TRUE(f->btnMeas->UserClick());
    ASSERT_TRUE(f->btnReg->UserClick());
    Bench().Fail(SimOp::MeasureSHV, 1);
    ASSERT_TRUE(f->btnMeas->UserClick());
    EXPECT_EQ(f->lblMsg->Caption(), "측정 실패");
    ASSERT_TRUE(f->btnReg->UserClick());
    EXPECT_EQ(Rows(f->DataGrid), 1);
    // A reading that is not finite fails the same way.
    Bench().Script(NAN, 0.0, 90.0);
    ASSERT_TRUE(f->btnMeas->UserClick());
    EXPECT_EQ(f->lblMsg->Caption(), "측정 실패");
    ASSERT_TRUE(f->btnReg->UserClick());
    EXPECT_EQ(Rows(f->DataGrid), 1);
}

// The grid holds one measured section: a point measured for another station (typed on the page but
// not set, so the grid still holds the points of the station before) or another layer is not mixed
// into it. The refusal names the grid's station and layer and the point's; the grid keeps what it
// held. A point of the grid's own station and layer is registered.
TEST_F(ManualMeasuring, APointOfAnotherStationIsNotMixedIntoTheGrid)
{
    AddCircleSection("C", 1, kR);  // a shotcrete outline: a reading for that layer has a target
    ScriptedDialogs dialogs;
    SetTarget("90");
    ASSERT_TRUE(f->btnMeas->UserClick());
    ASSERT_TRUE(f->btnReg->UserClick());
    ASSERT_EQ(Rows(f->DataGrid), 1);
    const struct {
        const char *station;
        int layer;
        const char *measuredFor;
    } cases[] = {
        {"95", 0, "스테이션 95.000, 굴착"},
        {"90", 1, "스테이션 90.000, 쇼크리트"},
    };
    TCheckBox *layers[] = {f->cbMES_E, f->cbMES_S, f->cbMES_L};
    for (const auto &c : cases) {
        // Typed, not set: the page measures for what it reads.
        f->edMeasSta->SetText(c.station);
        layers[c.layer]->SetChecked(true);
        Bench().Script(12.0, 10.0, 80.0);
        ASSERT_TRUE(f->btnMeas->UserClick());
        ASSERT_GE(CurTunPnt.err_no, -9999) << f->lblMsg->Caption();
        const std::size_t calls = dialogs.Calls().size();
        dialogs.AnswerMessage(IDOK);
        ASSERT_TRUE(f->btnReg->UserClick());
        ASSERT_EQ(dialogs.Calls().size(), calls + 1) << c.measuredFor;
        EXPECT_EQ(dialogs.Calls().back().text, std::string("측정 대상이 측점과 다릅니다.\n\n측점: 스테이션 90.000, 굴착\n"
                                                           "측정 대상: ") + c.measuredFor + "\n\n등록하지 않았습니다.");
        EXPECT_EQ(Rows(f->DataGrid), 1);
    }
    f->edMeasSta->SetText("90");
    f->cbMES_E->SetChecked(true);
    ASSERT_TRUE(f->btnMeas->UserClick());
    ASSERT_TRUE(f->btnReg->UserClick());
    EXPECT_EQ(Rows(f->DataGrid), 2);
    EXPECT_EQ(dialogs.Pending(), 0u);
}

// Fault: the target set at another station after the points were registered (marking or standard
// points elsewhere) was written into the file as theirs. Then the save was refused while the target
// stood elsewhere, and nothing could save the points: the file now gets a target made again for the
// points' own station and layer; the program's target stays where the other page set it.
TEST_F(ManualMeasuring, ASaveWhileTheTargetIsAnotherStationsWritesThePointsOwnStation)
{
    SetTarget("90");
    ASSERT_TRUE(f->btnMeas->UserClick());
    ASSERT_TRUE(f->btnReg->UserClick());
    ASSERT_EQ(Rows(f->DataGrid), 1);
    // As the blasting page leaves the program's target after marking at 95 (this page would ask to
    // save its points before moving the target).
    const TSel2Meas own = CurSel2Meas;
    MoveTargetTo(95.0);
    const std::string file = JoinPath(folder, "K90.TMF");
    ScriptedDialogs dialogs;
    dialogs.AnswerFile(file);
    ASSERT_TRUE(f->btnSave->UserClick());  // F7
    ASSERT_EQ(dialogs.Calls().size(), 1u);  // the file dialog, no refusal
    EXPECT_EQ(Rows(f->DataGrid), 0);
    EXPECT_EQ(CurSel2Meas.Sta, 95.0);
    EXPECT_EQ(f->GridRegSta->Cell(0, 1), "90.000");
    ExpectFileTarget(file, 1, own);
    EXPECT_EQ(dialogs.Pending(), 0u);
}

// Fault: with the target moved elsewhere, the question on a new station could not end: 예 was
// refused and kept the points, and every try ended so, until 아니요 let them go. 예 saves them
// with their own station and moves on; 아니요 lets them go, as before.
TEST_F(ManualMeasuring, TheQuestionOnANewStationEndsEitherWayAfterTheTargetMoved)
{
    SetTarget("90");
    MeasureAndRegister(3);
    const TSel2Meas own = CurSel2Meas;
    MarkAt("95");
    const std::string file = JoinPath(folder, "K90.TMF");
    ScriptedDialogs dialogs;
    SaveAtTheQuestion(dialogs, "90", file);
    ExpectFileTarget(file, 3, own);
    EXPECT_EQ(Rows(f->DataGrid), 0);
    EXPECT_EQ(CurSel2Meas.Sta, 90.0);  // the station typed is set
    EXPECT_EQ(f->GridRegSta->Cell(0, 1), "90.000");
    EXPECT_EQ(f->GridRegSta->Cell(2, 1), "C");

    MeasureAndRegister(2);
    MarkAt("95");
    dialogs.AnswerMessage(IDNO);
    EnterMeasStation("90");
    ASSERT_EQ(dialogs.Calls().size(), 3u);
    EXPECT_EQ(Rows(f->DataGrid), 0);
    EXPECT_EQ(CurSel2Meas.Sta, 90.0);
    ExpectFileTarget(file, 3, own);  // untouched
    EXPECT_EQ(dialogs.Pending(), 0u);
}

// Points the grid cannot be one measured section of, or whose station the design no longer holds,
// are refused with the reason, before the file dialog; they stay, and 아니요 still lets them go.
// Fault: 측정 파일 저장 asked for a file name first and refused them after it; it refuses first too.
TEST_F(ManualMeasuring, PointsOfMixedPlacesOrOfAStationWithoutTargetAreRefused)
{
    const struct {
        const char* name;
        TButton* button;
    } saves[] = {{"F7", f->btnSave}, {"측정 파일 저장", f->AdvGlassButton16}};
    const struct {
        const char* what;
        std::function<void(TF1&)> make;
        const char* text;
    } cases[] = {
        {"another station", [](TF1& w) { w.DataGrid->SetCell(5, 2, "95.0000"); },
         "측점의 스테이션이나 종류가 서로 다릅니다.\n\n1 번째 측점: 스테이션 90.000, 굴착\n"
         "2 번째 측점: 스테이션 95.000, 굴착\n\n저장하지 않았습니다."},
        {"another layer", [](TF1& w) { w.DataGrid->SetCell(29, 2, "1"); },
         "측점의 스테이션이나 종류가 서로 다릅니다.\n\n1 번째 측점: 스테이션 90.000, 굴착\n"
         "2 번째 측점: 스테이션 90.000, 쇼크리트\n\n저장하지 않았습니다."},
    };
    for (const auto& save : saves) {
        for (const auto& c : cases) {
            SCOPED_TRACE(std::string(save.name) + ": " + c.what);
            SetTarget("90");
            MeasureAndRegister(2);
            c.make(*f);
            ScriptedDialogs dialogs;
            dialogs.AnswerMessage(IDOK);
            ASSERT_TRUE(save.button->UserClick());
            ASSERT_EQ(dialogs.Calls().size(), 1u);
            EXPECT_EQ(dialogs.Calls()[0].text, c.text);
            EXPECT_EQ(Rows(f->DataGrid), 2);
            EXPECT_TRUE(f->btnSave->Enabled());
            EXPECT_EQ(f->btnSave->Tag(), 0);
            dialogs.AnswerMessage(IDNO);
            SetTarget("150");
            EXPECT_EQ(Rows(f->DataGrid), 0);
            EXPECT_EQ(dialogs.Pending(), 0u);
            SelTable.Clear();
            SelTable.Add(0, 100, "C", "");
            SelTable.Add(100, 200, "C2", "");
        }
    }
}

TEST_F(ManualMeasuring, MessagesOfTheTargetAndTheCommands)
{
    struct Case {
        const char* sta;
        const char* text;
    };
    ScriptedDialogs dialogs;
    for (const Case& c : {Case{"250", "250 평면 선형에 없습니다."}}) {
        dialogs.AnswerMessage(IDOK);
        SetTarget(c.sta);
        EXPECT_EQ(dialogs.Calls().back().text, c.text);
    }
    // No section for the station: the table is emptied.
    SelTable.Clear();
    dialogs.AnswerMessage(IDOK);
    SetTarget("50");
    EXPECT_EQ(dialogs.Calls().back().text, "50 스테이션별 단면이 없습니다.[SetMeasure]");
    SelTable.Add(0, 200, "C", "");
    SetTarget("50");
    // Not connected.
    ASSERT_TRUE(f->btnLink->UserClick());
    dialogs.AnswerMessage(IDOK);
    ASSERT_TRUE(f->btnMeas->UserClick());
    EXPECT_EQ(dialogs.Calls().back().text, "측량기를 연결해 주세요");
    EXPECT_TRUE(f->btnMeas->Enabled());
}

// Fault: under an automatic run MeasurePoint skipped its test of the driver.
TEST_F(ManualMeasuring, NoDriverIsCaughtUnderAnAutomaticRunToo)
{
    SetTarget("90");
    ReleaseInstrument();
    AutoRunning = 1;
    ScriptedDialogs dialogs;
    dialogs.AnswerMessage(IDOK);
    EXPECT_EQ(MeasurePoint(*f, 0), -1);
    EXPECT_EQ(dialogs.Calls().back().text, "장비를 연결해 주세요!");
    TTunPnt p;
    EXPECT_EQ(SHV(*f, p), 0);
}

TEST_F(ManualMeasuring, PrismHeightOnlyOnTheManualPage)
{
    SetTarget("90");
    f->edPrismH->UserType("0.25m");
    Bench().Script(10.0, 0.0, 90.0);
    ASSERT_TRUE(f->btnMeas->UserClick());
    EXPECT_NEAR(CurTunPnt.z, 47 + 1.5 - 0.25, 1e-9);
    EXPECT_EQ(CurTunPnt.PH, 0.25);
    f->pSurv->SetActivePage(f->pSurvData);
    Bench().Script(10.0, 0.0, 90.0);
    TTunPnt p;
    ASSERT_EQ(SHV(*f, p), 1);
    EXPECT_NEAR(p.z, 48.5, 1e-9);
}

// Fault: after a project reset (신 규, or 열 기 of another project) F9 registered a point of zeros,
// the reset point whose status says it was reduced, and the last project's second-section reading.
TEST_F(ManualMeasuring, AfterAProjectResetThereIsNoReadingToRegister)
{
    ASSERT_TRUE(f->cbDblSectM->UserClick());
    SetTarget("100");
    ASSERT_EQ(Sel2Meas2ndValid, 1);
    ASSERT_TRUE(f->btnMeas->UserClick());
    ResetProject(*f);
    f->cbDblSectM->SetChecked(true);
    for (const char* box : {"0", "100"}) {
        f->edMeasSta->UserType(box);
        ASSERT_TRUE(f->btnReg->UserClick());
        EXPECT_EQ(Rows(f->DataGrid), 0) << box;
        EXPECT_EQ(Rows(f->DataGrid2nd), 0) << box;
    }
}

// Fault: F7 with no point registered opened the save dialog, wrote nothing and said nothing.
TEST_F(ManualMeasuring, F7WithNoPointSaysThereIsNothingToSave)
{
    SetTarget("90");
    ScriptedDialogs dialogs;
    dialogs.AnswerMessage(IDOK);
    ASSERT_TRUE(f->btnSave->UserClick());
    ASSERT_EQ(dialogs.Calls().size(), 1u);
    EXPECT_EQ(dialogs.Calls()[0].kind, DialogKind::Message);
    EXPECT_EQ(dialogs.Calls()[0].text, "저장할 측점이 없습니다.");
    EXPECT_TRUE(f->btnSave->Enabled());
    EXPECT_EQ(f->btnSave->Tag(), 0);
    EXPECT_EQ(f->GridRegSta->Cell(0, 1), "");
}

// Fault: with the blank row of "한줄 삽입" on row 1 the grid read as empty: F7 said there was no
// point to save, and a new station was set without the question, the station's points left in
// the grid under the new target. F7 names the row; the question is asked, and 예 names the row and
// keeps the points and the station; 아니요 lets them go, as always.
TEST_F(ManualMeasuring, ABlankFirstRowHidesNoPointFromTheSaveOrTheStationQuestion)
{
    SetTarget("90");
    MeasureAndRegister(3);
    f->pSurv->SetActivePage(f->pSurvData);
    ASSERT_TRUE(f->DataGrid->UserSelectCell(1, 1));
    ASSERT_TRUE(f->AdvGlowButton35->UserClick());
    f->pSurv->SetActivePage(f->pSurvMan);
    ScriptedDialogs dialogs;
    dialogs.AnswerMessage(IDOK);
    ASSERT_TRUE(f->btnSave->UserClick());
    ASSERT_EQ(dialogs.Calls().size(), 1u);
    EXPECT_EQ(dialogs.Calls()[0].text, "1 번째 줄의 데이터를 확인하시오");

    dialogs.AnswerMessage(IDYES).AnswerMessage(IDOK);
    SetTarget("95");
    ASSERT_EQ(dialogs.Calls().size(), 3u);
    EXPECT_EQ(dialogs.Calls()[1].text, "측점이 있습니다. 저장할까요 ?");
    EXPECT_EQ(dialogs.Calls()[2].text, "1 번째 줄의 데이터를 확인하시오");
    EXPECT_EQ(CurSel2Meas.Sta, 90.0);
    EXPECT_EQ(PointRows(), 3);
    // Nor is a reading of another station put into the blank row among them.
    f->edMeasSta->SetText("95");
    Bench().Script(12.0, 10.0, 80.0);
    ASSERT_TRUE(f->btnMeas->UserClick());
    ASSERT_GE(CurTunPnt.err_no, -9999) << f->lblMsg->Caption();
    dialogs.AnswerMessage(IDOK);
    ASSERT_TRUE(f->btnReg->UserClick());
    EXPECT_EQ(dialogs.Calls().back().text, "측정 대상이 측점과 다릅니다.\n\n측점: 스테이션 90.000, 굴착\n"
                                           "측정 대상: 스테이션 95.000, 굴착\n\n등록하지 않았습니다.");
    EXPECT_TRUE(CellEmpty(f->DataGrid->Cell(3, 1)));

    dialogs.AnswerMessage(IDNO);
    SetTarget("95");
    EXPECT_EQ(CurSel2Meas.Sta, 95.0);
    EXPECT_EQ(PointRows(), 0);
    EXPECT_EQ(dialogs.Pending(), 0u);
}

// The manual page in each work mode: a general tunnel, a slope tunnel (level here, so the closed
// forms hold) and a vertical shaft about the instrument's axis, where the stations are heights.
class ManualMeasuringInEachMode : public ManualMeasuring, public ::testing::WithParamInterface<int> {
protected:
    void SetUp() override
    {
        ManualMeasuring::SetUp();
        f->WorkMode = GetParam();
        IsSlope = GetParam() == wmSlope;
        IsShaft = GetParam() == wmShaft;
        f->ed_cpt_n->SetText("1080");
        f->ed_cpt_e->SetText("2000");
    }
    void TearDown() override
    {
        ManualMeasuring::TearDown();
        IsSlope = IsShaft = 0;
    }
    // 적 용 on 발파점 마킹 at another station, and back on 측정.
    void ApplyOnTheBlastingPage(const char* sta)
    {
        f->pSurv->SetActivePage(f->pSurvBalpa);
        MarkAt(sta);
        f->pSurv->SetActivePage(f->pSurvMan);
    }
    std::string Place(const char* sta) const { return std::string(IsShaft ? "높이 " : "스테이션 ") + sta + ", 굴착"; }
};

INSTANTIATE_TEST_SUITE_P(Modes, ManualMeasuringInEachMode, ::testing::Values(wmTunnel, wmSlope, wmShaft),
                         [](const ::testing::TestParamInfo<int>& i) {
                             return std::string(i.param == wmTunnel ? "General" : i.param == wmSlope ? "Slope"
                                                                                                   : "Shaft");
                         });

// Fault: with the points of 90 on the grid and another page's 적 용 at 150, F5 on 측정 took the
// reading at 150 and reduced it against 150's section, tagged with the box's 90; F9 registered it
// and F7 wrote it into 90's file. The page now makes its own target again first: the simulator aims
// at 90, the reading is reduced against 90's section, and the page shows that design.
TEST_P(ManualMeasuringInEachMode, AReadingAfterAnotherPagesTargetIsTheBoxsStations)
{
    SetTarget("90");
    MeasureAndRegister(2);
    const TSel2Meas own = CurSel2Meas;
    ApplyOnTheBlastingPage("150");
    ASSERT_EQ(CurSectName, "C2");
    ASSERT_TRUE(f->btnMeas->UserClick());  // F5
    EXPECT_EQ(CurSel2Meas.Sta, 90.0);
    EXPECT_EQ(CurSel2Meas.SectName, "C");
    EXPECT_EQ(CurSectName, "C");
    EXPECT_EQ(f->lblMeasSectName->Caption(), "C");
    EXPECT_EQ(f->edCurSta->Text(), "90");
    ASSERT_EQ(CurTunPnt.err_no, 0) << f->lblMsg->Caption();
    EXPECT_EQ(CurTunPnt.TargetSta, 90.0);
    EXPECT_NEAR(CurTunPnt.diff_sta, 0.0, 0.01);
    EXPECT_NEAR(CurTunPnt.rdoff, kOverbreak, kTolBreak);

    // F9 after another page's 적 용: the reading is registered with the page's target drawn again.
    ApplyOnTheBlastingPage("150");
    ASSERT_TRUE(f->btnReg->UserClick());
    EXPECT_EQ(CurSel2Meas.Sta, 90.0);
    EXPECT_EQ(CurSectName, "C");
    EXPECT_EQ(Rows(f->DataGrid), 3);

    ApplyOnTheBlastingPage("150");
    const std::string file = JoinPath(folder, "K90.TMF");
    ScriptedDialogs dialogs;
    dialogs.AnswerFile(file);
    ASSERT_TRUE(f->btnSave->UserClick());  // F7
    ExpectFileTarget(file, 3, own, GetParam());
    std::vector<TTunPnt> back;
    ASSERT_EQ(ReadTMF(file, back, GetParam()), 3);
    for (const TTunPnt& p : back) EXPECT_NEAR(p.rdoff, kOverbreak, kTolBreak);
    EXPECT_EQ(dialogs.Pending(), 0u);
}

// Fault: the section page's commands wrote into the lists readings are reduced against, and the
// measuring page took its kept drawing as proof that nothing had changed: after a stock section was
// put into the grids and applied, F5 at the same aim reduced against that outline (and its bottom
// line), F9 and F7 wrote the wrong break into the file, and 재계산 on 측정 데이터 turned every break.
// Whatever the section page does, every reading is reduced against the design section of its
// station and layer.
TEST_P(ManualMeasuringInEachMode, ReadingsAreReducedAgainstTheDesignWhateverTheSectionPageDid)
{
    // C with a bottom line 3 m below the section origin, wider than the tunnel; the grids get another
    // outline and bottom line.
    TSegList bl, br, junkL, junkR, junkBL, junkBR;
    BottomHalves(-3, 2 * kR, bl, br);
    AddSection("C", 0, {}, {}, bl, br);
    CircleHalves(9, 1, junkL, junkR);
    BottomHalves(-1, 9, junkBL, junkBR);
    TStringGrid* const sectGrid = f->SectGrid;
    const auto putJunk = [&] {
        ShowSectGrids(*f, 0, junkL, junkR);
        ShowSectGrids(*f, 2, junkBL, junkBR);
    };
    const auto chooseRow = [&](const std::string& name) {
        ShowSectList(*f);
        for (int r = 1; r < sectGrid->RowCount(); ++r)
            if (sectGrid->Cell(0, r) == name) sectGrid->SetRow(r);
    };
    const struct {
        const char* name;
        std::function<void()> act;
    } commands[] = {
        {"적 용", [&] { ASSERT_TRUE(f->AdvGlowButton11->UserClick()); }},
        {"굴착 등록 of another section",
         [&] {
             f->edtSectName->UserType("X");
             ASSERT_TRUE(f->AdvGlowButton34->UserClick());
         }},
        {"쇼크리트 등록 of the same section",
         [&] {
             f->edtSectName->UserType("C");
             ASSERT_TRUE(f->AdvGlowButton33->UserClick());
         }},
        {"좌/우 기본 하단선 추가", [&] { ASSERT_TRUE(f->btnDefBT->UserClick()); }},
        {"보 기 of another section",
         [&] {
             chooseRow("C2");
             ASSERT_TRUE(f->btnViewSelSect->UserClick());
         }},
        {"초기화", [&] { ASSERT_TRUE(f->AdvGlowButton29->UserClick()); }},
    };
    SetTarget("40");
    int registered = 0;
    for (const auto& c : commands) {
        SCOPED_TRACE(c.name);
        ScriptedDialogs dialogs;
        // Any message a command shows is answered; none may be about the reading.
        for (int k = 0; k < 4; ++k) dialogs.AnswerMessage(IDOK);
        putJunk();
        c.act();
        const std::size_t shown = dialogs.Calls().size();
        ASSERT_TRUE(f->btnMeas->UserClick());  // F5
        ASSERT_EQ(dialogs.Calls().size(), shown) << dialogs.Calls().back().text;
        ASSERT_EQ(CurTunPnt.err_no, 0) << f->lblMsg->Caption();
        EXPECT_NEAR(CurTunPnt.rdoff, kOverbreak, kTolBreak);
        EXPECT_EQ(f->lblRdOff->Caption(), FormatFloat("0.0000", CurTunPnt.rdoff));
        if (!IsShaft) {
            // 바닥선높이: above C's bottom line (1e-9 m), not the grids'.
            EXPECT_NEAR(CurTunPnt.bt_elev, CurTunPnt.sect_y + 3, 1e-9);
            EXPECT_EQ(f->lblBTH->Caption(), FormatFloat("0.0000", CurTunPnt.bt_elev));
        }
        putJunk();
        c.act();
        ASSERT_TRUE(f->btnReg->UserClick());  // F9
        ++registered;
        ASSERT_EQ(Rows(f->DataGrid), registered);
    }
    // 재계산 on 측정 데이터 after the section page's 적 용.
    putJunk();
    ASSERT_TRUE(f->AdvGlowButton11->UserClick());
    {
        ScriptedDialogs dialogs;
        dialogs.AnswerMessage(IDYES).AnswerMessage(IDOK);
        RecalcDataGrid(*f);
    }
    std::vector<TTunPnt> pnts;
    GridToTunPnts(*f, pnts);
    ASSERT_EQ(static_cast<int>(pnts.size()), registered);
    for (const TTunPnt& p : pnts) EXPECT_NEAR(p.rdoff, kOverbreak, kTolBreak);
    // F7 writes those breaks; read back they agree with the design (no "절대 주의").
    putJunk();
    ASSERT_TRUE(f->AdvGlowButton11->UserClick());
    const std::string file = JoinPath(folder, "K40.TMF");
    ScriptedDialogs dialogs;
    dialogs.AnswerFile(file);
    ASSERT_TRUE(f->btnSave->UserClick());
    std::vector<TTunPnt> back;
    ASSERT_EQ(ReadTMF(file, back, GetParam()), registered);
    for (const TTunPnt& p : back) EXPECT_NEAR(p.rdoff, kOverbreak, kTolBreak);
    EXPECT_EQ(dialogs.Pending(), 0u);
}

// The radii of the excavation outline's arcs the section view shows.
std::vector<double> DrawnRadii()
{
    std::vector<double> radii;
    for (const CadEntity& e : SectionFrame->GetCADImage()->Entities)
        if (e.layer == "T-E")
            if (const CadArc* a = e.As<CadArc>()) radii.push_back(a->radius);
    return radii;
}

// Every excavation arc shown has radius r (1e-9 m), and there is one.
void ExpectDrawnRadius(double r)
{
    const std::vector<double> radii = DrawnRadii();
    ASSERT_FALSE(radii.empty());
    for (double got : radii) EXPECT_NEAR(got, r, 1e-9);
}

// Fault: a page brought back its kept drawing of a design since changed: with C registered again
// at radius 6, 측정 and 발파점 마킹 still showed the circle of 5, and F5's point (right against 6)
// was drawn 1 m outside it. A kept drawing is shown only while its design is unchanged; after a
// change each page shows the design as it is, and F5 draws over it.
TEST_P(ManualMeasuringInEachMode, APageShowsItsDrawingOfTheDesignAsItIsNow)
{
    SetTarget("50");
    ExpectDrawnRadius(kR);
    ASSERT_TRUE(f->btnMeas->UserClick());  // F5: a reading 5.2 from the axis
    ASSERT_NEAR(CurTunPnt.rdoff, kOverbreak, kTolBreak);
    ApplyOnTheBlastingPage("60");
    f->pSurv->SetActivePage(f->pSurvBalpa);
    ExpectDrawnRadius(kR);
    f->pSurv->SetActivePage(f->pSurvStd);
    f->rb_pd_e->SetChecked(true);
    f->ed_pd_sta->UserType("50");
    ASSERT_TRUE(f->btnStdSelSta->UserClick());
    ExpectDrawnRadius(kR);
    // On 단면, C's excavation outline registered again at radius 6 (예 to the replacement).
    f->Pager1->SetActivePage(f->pBaseData);
    f->pBaseDataEd->SetActivePage(f->pSection);
    TSegList l6, r6;
    CircleHalves(6.0, 0.0, l6, r6);
    ShowSectGrids(*f, 0, l6, r6);
    f->edtSectName->UserType("C");
    {
        ScriptedDialogs dialogs;
        dialogs.AnswerMessage(IDYES);
        ASSERT_TRUE(f->AdvGlowButton34->UserClick());
        ASSERT_EQ(dialogs.Pending(), 0u);
    }
    f->Pager1->SetActivePage(f->pSurvey);
    ExpectDrawnRadius(6.0);  // 표준단면, shown first: C as registered now
    f->pSurv->SetActivePage(f->pSurvBalpa);
    ExpectDrawnRadius(6.0);
    f->pSurv->SetActivePage(f->pSurvMan);
    ExpectDrawnRadius(6.0);
    EXPECT_EQ(f->lblMaxY->Hint(), "6");
    // The reading shown is the one taken, against the design as it is now: 0.8 inside.
    EXPECT_NEAR(LeadingFloat(f->lblRdOff->Caption()), kR + kOverbreak - 6.0, kTolBreak);
    ASSERT_TRUE(f->btnMeas->UserClick());  // F5
    ASSERT_EQ(CurTunPnt.err_no, 0) << f->lblMsg->Caption();
    EXPECT_NEAR(CurTunPnt.rdoff, kOverbreak, kTolBreak);  // the virtual tunnel follows the design
    ExpectDrawnRadius(6.0);
    // Nothing changed since: each page shows its kept drawing again.
    f->pSurv->SetActivePage(f->pSurvBalpa);
    ExpectDrawnRadius(6.0);
    f->pSurv->SetActivePage(f->pSurvMan);
    ExpectDrawnRadius(6.0);
}

// Fault: a reading taken by F5 and registered by F9 after the design had changed in between went
// into the grid with the break of the old design. F9 reduces it again against the design as it
// is: C registered again at 6, a reading 5.2 from the axis breaks by -0.8.
TEST_P(ManualMeasuringInEachMode, F9RegistersTheReadingAgainstTheDesignAsItIsNow)
{
    SetTarget("50");
    ASSERT_TRUE(f->btnMeas->UserClick());  // F5
    ASSERT_NEAR(CurTunPnt.rdoff, kOverbreak, kTolBreak);
    SectList[FindSectIndex("C", false)]->ClearSegs(0, 0);
    AddCircleSection("C", 0, 6.0);
    ASSERT_TRUE(f->btnReg->UserClick());  // F9
    std::vector<TTunPnt> pnts;
    GridToTunPnts(*f, pnts);
    ASSERT_EQ(pnts.size(), 1u);
    EXPECT_NEAR(pnts[0].rdoff, kR + kOverbreak - 6.0, kTolBreak);
    EXPECT_EQ(f->lblRdOff->Caption(), FormatFloat("0.0000", CurTunPnt.rdoff));
    EXPECT_EQ(f->lblMaxY->Hint(), "6");
    // The design unchanged since: the next reading is registered as F5 reduced it.
    ASSERT_TRUE(f->btnMeas->UserClick());
    const double f5 = CurTunPnt.rdoff;
    ASSERT_TRUE(f->btnReg->UserClick());
    pnts.clear();
    GridToTunPnts(*f, pnts);
    ASSERT_EQ(pnts.size(), 2u);
    EXPECT_EQ(FormatFloat("0.0000", pnts[1].rdoff), FormatFloat("0.0000", f5));
}

// Fault: after 스캔 handed 측정 데이터 the points of station 12, F5 on 측정 at 50 drew them, with their
// labels, over station 50's section. 측정 draws only points of its own station and layer.
TEST_P(ManualMeasuringInEachMode, F5DrawsNoPointsOfAnotherStationOverThePagesSection)
{
    SetTarget("50");
    // What a hand-over of station 12 leaves: its points in the grid and its target the program's.
    TSel2Meas twelve;
    ASSERT_EQ(MakeMeasuringTarget(*f, 0, 12, false, twelve), Sel2MeasBuilt);
    std::vector<TTunPnt> handed;
    for (double a : {-1.0, 0.0, 1.0}) {
        TTunPnt p;
        p.TargetSta = 12;
        p.Which = 0;
        const double r = kR + 0.1;
        double e = 0, n = 0, z = 0;
        ASSERT_EQ(CalcSectNEZ(e, n, 12, r * std::sin(a), r * std::cos(a), z, ProgramReduceMode(1080, 2000)), 1);
        p.SetMeasured(0, 0, 0, e, n, z, 0, 0);
        ASSERT_EQ(ProcessAPoint(*f, &p, false, false), 1);
        handed.push_back(p);
    }
    // On 스캔, as a hand-over is made there.
    f->Pager1->SetActivePage(f->pScan);
    CurSel2Meas = twelve;
    f->ScanFilteredPoints = handed;
    SendScanStationToSurvey(*f);  // drawn for 측정 데이터, which keeps it
    f->Pager1->SetActivePage(f->pSurvey);
    f->pSurv->SetActivePage(f->pSurvData);
    const auto gridMarks = [] {
        std::size_t n = 0;
        for (const auto& e : SectionFrame->Overlay)
            n += e->Name == "DG" || e->Name == "DG_Y" || e->Name == "DG_M";
        return n;
    };
    ASSERT_GT(gridMarks(), 0u);
    f->pSurv->SetActivePage(f->pSurvMan);
    ASSERT_TRUE(f->btnMeas->UserClick());  // F5
    EXPECT_EQ(CurSel2Meas.Sta, 50.0);
    EXPECT_EQ(gridMarks(), 0u);
    f->pSurv->SetActivePage(f->pSurvBalpa);
    f->pSurv->SetActivePage(f->pSurvMan);
    EXPECT_EQ(gridMarks(), 0u);
    // 측정 데이터 still shows the station handed over to it, with its points.
    f->pSurv->SetActivePage(f->pSurvData);
    EXPECT_GT(gridMarks(), 0u);
}

// Fault (older): the save that made the points' own target again from today's design wrote a file
// naming C2, the section the station table now gives 90, with break distances measured against C;
// then the save was refused, leaving the points unsaveable. They belong to C, the section they were
// measured against: F7 writes them naming C. F5 at 90 meanwhile says what is the matter and the way
// out, and once they are saved measures against C2.
TEST_P(ManualMeasuringInEachMode, ASaveNamesTheSectionThePointsWereMeasuredAgainst)
{
    SetTarget("90");
    MeasureAndRegister(2);
    const TSel2Meas own = CurSel2Meas;
    ApplyOnTheBlastingPage("150");
    SelTable.Clear();
    SelTable.Add(0, 200, "C2", "");

    ScriptedDialogs dialogs;
    const int readings = Bench().Count(SimOp::MeasureSHV);
    dialogs.AnswerMessage(IDOK);
    ASSERT_TRUE(f->btnMeas->UserClick());  // F5
    ASSERT_EQ(dialogs.Calls().size(), 1u);
    EXPECT_EQ(dialogs.Calls()[0].text, "측점을 측정한 단면이 지금 설계의 단면과 다릅니다.\n\n측점: " + Place("90.000") +
                                           "\n측점을 측정한 단면: C\n지금 설계의 단면: C2\n\n[파일 저장  F7]로 측점을 "
                                           "저장하거나 [적 용]으로 측정 데이터를 비운 뒤 측정하십시오.\n\n측정하지 "
                                           "않았습니다.");
    EXPECT_EQ(Bench().Count(SimOp::MeasureSHV), readings);

    const std::string file = JoinPath(folder, "C90.TMF");
    dialogs.AnswerFile(file);
    ASSERT_TRUE(f->btnSave->UserClick());  // F7
    ExpectFileTarget(file, 2, own, GetParam());
    EXPECT_EQ(Rows(f->DataGrid), 0);

    ASSERT_TRUE(f->btnMeas->UserClick());  // F5
    EXPECT_EQ(Bench().Count(SimOp::MeasureSHV), readings + 1);
    EXPECT_EQ(CurSel2Meas.Sta, 90.0);
    EXPECT_EQ(CurSel2Meas.SectName, "C2");
    EXPECT_EQ(dialogs.Pending(), 0u);
}

TEST_P(ManualMeasuringInEachMode, F9NeitherReadsAnEmptyBoxNorRegistersASavedReadingAgain)
{
    const std::string noNumber = IsShaft ? "높이 값이 숫자가 아닙니다." : "스테이션 값이 숫자가 아닙니다.";
    int saves = 0;
    const auto file = [&] { return JoinPath(folder, "K90_" + std::to_string(++saves) + ".TMF"); };
    const auto f7 = [&](ScriptedDialogs& dialogs) {
        dialogs.AnswerFile(file());
        ASSERT_TRUE(f->btnSave->UserClick());
    };
    const struct {
        const char* name;
        std::function<void(ScriptedDialogs&)> after;  // after a reading of 90 was registered
        const char* box;                              // the box when F9 is pressed
        bool refused;
        int rows;                                     // the grid's points after F9
    } cases[] = {
        {"F7, the box emptied", f7, "", true, 0},
        {"F7, the box kept", f7, "90", false, 0},
        {"Enter on the empty box", [&](ScriptedDialogs&) { EnterMeasStation(""); }, "", true, 1},
        {"예 to the question of 95", [&](ScriptedDialogs& d) { SaveAtTheQuestion(d, "95", file()); }, "95", false, 0},
    };
    const std::function<void()> f9s[] = {
        [&] { ASSERT_TRUE(f->btnReg->UserClick()); },
        [&] {
            TMessage key{WM_KEYHOOK, 120, 0x00430001, 0};  // F9 pressed
            f->Dispatch(key);
        },
    };
    for (const auto& c : cases)
        for (int k = 0; k < 2; ++k) {
            SCOPED_TRACE(std::string(c.name) + (k == 0 ? ", 등록" : ", F9"));
            EnterMeasStation("90");
            MeasureAndRegister(1);
            ASSERT_EQ(Rows(f->DataGrid), 1);
            ScriptedDialogs dialogs;
            c.after(dialogs);
            f->edMeasSta->UserType(c.box);
            if (c.refused) dialogs.AnswerMessage(IDOK);
            const std::size_t before = dialogs.Calls().size();
            f9s[k]();
            EXPECT_EQ(Rows(f->DataGrid), c.rows);
            ASSERT_EQ(dialogs.Calls().size(), before + (c.refused ? 1 : 0));
            if (c.refused) {
                EXPECT_EQ(dialogs.Calls().back().text, noNumber);
            }
            EXPECT_TRUE(f->btnReg->Enabled());
            EXPECT_EQ(dialogs.Pending(), 0u);
            ClearDataGrid(*f, false);
        }
}

// The second section the same way: after another page's 적 용 (which made no second target), F5
// makes both targets of the box's station again, so the reading goes into both grids.
TEST_F(ManualMeasuring, ADoubleSectionReadingAfterAnotherPagesTargetHasBothSections)
{
    ASSERT_TRUE(f->cbDblSectM->UserClick());
    SetTarget("100");
    MeasureAndRegister(1);
    f->pSurv->SetActivePage(f->pSurvBalpa);
    MarkAt("150");
    f->pSurv->SetActivePage(f->pSurvMan);
    ASSERT_EQ(Sel2Meas2ndValid, 0);
    ASSERT_TRUE(f->btnMeas->UserClick());
    ASSERT_EQ(Sel2Meas2ndValid, 1);
    EXPECT_EQ(CurSel2Meas.SectName, "C");
    EXPECT_EQ(CurSel2Meas2nd.SectName, "C2");
    EXPECT_EQ(f->lblMeasSectName2->Caption(), "C2");
    EXPECT_NEAR(CurTunPnt.rdoff, kOverbreak, kTolBreak);
    EXPECT_NEAR(CurTunPnt2nd.rdoff, (kR + kOverbreak) - kR2, kTolBreak);
    ASSERT_TRUE(f->btnReg->UserClick());
    EXPECT_EQ(Rows(f->DataGrid), 2);
    EXPECT_EQ(Rows(f->DataGrid2nd), 2);
}

// Fault: the second section's reading was reduced against whatever the second section's lists held
// since the target was drawn. It is reduced against the design's second section of the station.
TEST_F(ManualMeasuring, TheSecondSectionsReadingIsAgainstItsDesignSection)
{
    ASSERT_TRUE(f->cbDblSectM->UserClick());
    SetTarget("100");
    ASSERT_EQ(Sel2Meas2ndValid, 1);
    CircleHalves(9.0, 1.0, SegL2nd, SegR2nd);
    CircleHalves(9.0, 1.0, SegL, SegR);
    ASSERT_TRUE(f->btnMeas->UserClick());
    EXPECT_NEAR(CurTunPnt.rdoff, kOverbreak, kTolBreak);
    EXPECT_NEAR(CurTunPnt2nd.rdoff, (kR + kOverbreak) - kR2, kTolBreak);
}

// The caption to the left of a value in the grid that lays the value out; null when none.
const TLabel* CaptionOf(const QWidget* value)
{
    for (const QGridLayout* grid : value->parentWidget()->findChildren<QGridLayout*>()) {
        const int index = grid->indexOf(value);
        if (index < 0) continue;
        int row = 0, col = 0, rowSpan = 0, colSpan = 0;
        grid->getItemPosition(index, &row, &col, &rowSpan, &colSpan);
        const QLayoutItem* item = col > 0 ? grid->itemAtPosition(row, col - 1) : nullptr;
        return item ? dynamic_cast<const TLabel*>(item->widget()) : nullptr;
    }
    return nullptr;
}

// Fault: in a vertical shaft "실측 높이" and "높이 차이" stood beside N and E, and the measured height
// was shown twice, once without a caption.
TEST(MeasuredResultPanel, EveryValueShownHasItsOwnCaption)
{
    OwnProgramFolder home;
    for (const int mode : {0, 2}) {
        const bool shaft = mode == 2;
        SCOPED_TRACE(shaft ? "vertical shaft" : "general tunnel");
        FreshSettingsFile();
        {
            TF1 f;
            ScriptedDialogs dialogs;
            ChooseMode(dialogs, mode);
            f.FormShow();
            const std::pair<TLabel*, const char*> shown[] = {
                {f.lblN, "N"}, {f.lblE, "E"}, {f.lblZ, "Z"},
                {f.lblRealSta, shaft ? "실측 높이" : "실스테이션"}, {f.lblStaOff, shaft ? "높이 차이" : "스테이션차"},
                {f.lblX, "좌우거리"}, {f.lblY, "높이"}, {f.lblRdOff, " 여굴량 "},
            };
            for (auto [value, caption] : shown) {
                const TLabel* c = CaptionOf(value);
                ASSERT_NE(c, nullptr) << value->Name();
                EXPECT_EQ(c->Caption(), caption) << value->Name();
                EXPECT_FALSE(value->isHidden()) << value->Name();
                EXPECT_FALSE(c->isHidden()) << value->Name();
            }
            EXPECT_EQ(CaptionOf(f.lblRealSta), f.lblMinX);
            EXPECT_EQ(CaptionOf(f.lblStaOff), f.lblMinY);
            // What a shaft hides goes with its caption; the other mode shows both.
            for (TLabel* value : {f.lblRealEOff, f.lblRealCOff, f.lblBTH}) {
                const TLabel* c = CaptionOf(value);
                ASSERT_NE(c, nullptr) << value->Name();
                EXPECT_EQ(value->isHidden(), shaft) << value->Name();
                EXPECT_EQ(c->isHidden(), shaft) << value->Name();
            }
        }
        ResetModelGlobals();
        ResetShellGlobals();
    }
}

} // namespace

// ---- points registered and not saved when the project is replaced ----

namespace {

// A command that replaces the open project with `file`: its own dialog scripted, and its click.
struct ProjectCommandCase {
    const char* name;
    std::function<void(ScriptedDialogs&, const std::string& file)> script;
    std::function<bool(TF1&)> click;
    bool toldCreated;  // 신 규 says "신규 프로젝트를 생성 했습니다." once it is done
};

const ProjectCommandCase projectCommands[] = {
    {"신 규", [](ScriptedDialogs& d, const std::string& file) { d.AnswerFile(file); },
     [](TF1& f) { return f.btnPrjNew->UserClick(); }, true},
    {"열 기", [](ScriptedDialogs& d, const std::string& file) { d.AnswerFile(file); },
     [](TF1& f) { return f.btnPrjOpen->UserClick(); }, false},
    {"the recent list",
     [](ScriptedDialogs& d, const std::string&) {
         d.AnswerModal(mrNone, [](TForm& form) {
             auto& list = dynamic_cast<TFPrjList&>(form);
             list.Grid->SetRow(1);
             EXPECT_TRUE(list.AdvGlowButton1->UserClick());
         });
     },
     [](TF1& f) { return f.SpeedButton1->UserClick(); }, false},
};

} // namespace

// Fault: 신 규, 열 기 and the recent list emptied the measured-data grid with the project they
// replaced, and when that project was saved they asked nothing: points registered and not saved
// were in no file. They are offered first, while their design is still the program's: 예 saves
// them, 아니요 lets them go, 취소 and Esc keep them and the open project.
TEST_F(ManualMeasuring, PointsNotSavedAreOfferedBeforeTheProjectIsReplaced)
{
    // The open project's design in a file of its own: the one opened, and the one each case
    // starts from again.
    const std::string design = JoinPath(folder, "design.tpf");
    ASSERT_EQ(SaveProjectFile(*f, design), 1);
    AddRecentProject(*f);
    const std::function<void(ScriptedDialogs&)> answers[] = {
        [](ScriptedDialogs& d) { d.AnswerMessage(IDCANCEL); },
        [](ScriptedDialogs& d) { d.PressEscape(); },
        [this](ScriptedDialogs& d) { d.AnswerMessage(IDYES).AnswerFile(JoinPath(folder, "kept.TMF")); },
        [](ScriptedDialogs& d) { d.AnswerMessage(IDNO); },
    };
    const char* answerNames[] = {"취소", "Esc", "예", "아니요"};
    for (const ProjectCommandCase& c : projectCommands) {
        for (int a = 0; a < 4; ++a) {
            SCOPED_TRACE(std::string(c.name) + " / " + answerNames[a]);
            const bool saved = a == 2, replaced = a >= 2;
            std::remove(JoinPath(folder, "kept.TMF").c_str());
            ASSERT_NO_FATAL_FAILURE(StartFromSavedProject(design));
            SetTarget("90");
            MeasureAndRegister(2);
            ASSERT_EQ(Rows(f->DataGrid), 2);

            const std::string target = c.toldCreated ? JoinPath(folder, "new.tpf") : design;
            std::remove(JoinPath(folder, "new.tpf").c_str());
            ScriptedDialogs dialogs;
            // The command's own dialog comes first: the question follows the file chosen.
            c.script(dialogs, target);
            answers[a](dialogs);
            if (replaced && c.toldCreated) dialogs.AnswerMessage(IDOK);
            const std::size_t first = 1;
            ASSERT_TRUE(c.click(*f));
            ASSERT_GT(dialogs.Calls().size(), first);
            EXPECT_EQ(dialogs.Calls()[first].text, "측점이 있습니다. 저장할까요 ?");
            EXPECT_EQ(dialogs.Pending(), 0u);
            EXPECT_EQ(FileExists(JoinPath(folder, "kept.TMF")), saved);
            if (saved) {
                std::vector<TTunPnt> back;
                EXPECT_EQ(ReadTMF(JoinPath(folder, "kept.TMF"), back, wmTunnel), 2);
            }
            EXPECT_EQ(Rows(f->DataGrid), replaced ? 0 : 2);
            EXPECT_EQ(FileExists(JoinPath(folder, "new.tpf")), replaced && c.toldCreated);
            EXPECT_EQ(CurTunPnt.err_no < -9999, replaced) << "a kept project keeps its last reading";
        }
    }
}

// Fault: the project reset emptied the main grid but left the second section's points of the old
// design in the second grid, and only the main grid was asked about. Both are asked about, as a
// station change asks, and both are emptied.
TEST_F(ManualMeasuring, AProjectOpenTreatsTheSecondGridAsTheFirst)
{
    const std::string design = JoinPath(folder, "design.tpf");
    ASSERT_EQ(SaveProjectFile(*f, design), 1);
    const std::string kept = JoinPath(folder, "second.TMF");
    struct Answer {
        const char* name;
        std::function<void(ScriptedDialogs&)> second;
        bool replaced, saved;
    };
    const Answer answers[] = {
        {"취소", [](ScriptedDialogs& d) { d.AnswerMessage(IDCANCEL); }, false, false},
        {"아니요", [](ScriptedDialogs& d) { d.AnswerMessage(IDNO); }, true, false},
        {"예", [&](ScriptedDialogs& d) { d.AnswerMessage(IDYES).AnswerFile(kept); }, true, true},
    };
    for (const Answer& a : answers) {
        SCOPED_TRACE(a.name);
        std::remove(kept.c_str());
        ASSERT_NO_FATAL_FAILURE(StartFromSavedProject(design));
        ASSERT_NO_FATAL_FAILURE(RegisterOneInEachGrid());

        ScriptedDialogs dialogs;
        dialogs.AnswerFile(design).AnswerMessage(IDNO);
        a.second(dialogs);
        ASSERT_TRUE(f->btnPrjOpen->UserClick());
        EXPECT_EQ(dialogs.Pending(), 0u);
        ASSERT_GE(dialogs.Calls().size(), 3u);
        EXPECT_EQ(dialogs.Calls()[2].text, "이중 측점이 있습니다. 저장할까요 ?");
        EXPECT_EQ(FileExists(kept), a.saved);
        if (a.saved) {
            std::vector<TTunPnt> back;
            EXPECT_EQ(ReadTMF(kept, back, wmTunnel), 1);
        }
        // The first grid, answered 아니요, goes only with the project.
        EXPECT_EQ(Rows(f->DataGrid), a.replaced ? 0 : 1);
        EXPECT_EQ(Rows(f->DataGrid2nd), a.replaced ? 0 : 1);
    }
}

// ---- a command cancelled at any of its questions ----

// Fault: 아니요 to the first grid's question emptied it at once, so a command then cancelled at
// the second question (Esc, 취소, a save cancelled) had already lost the first grid's point; 예
// emptied it too. Every command asking about both grids leaves both as they were until every
// question is answered: a point saved at 예 stays, now as its file's; 아니요 twice still empties
// both and the command goes on.
TEST_F(ManualMeasuring, ACommandCancelledAtTheSecondQuestionKeepsBothGrids)
{
    const std::string design = JoinPath(folder, "design.tpf");
    ASSERT_EQ(SaveProjectFile(*f, design), 1);
    AddRecentProject(*f);
    const std::string created = JoinPath(folder, "new.tpf"), first = JoinPath(folder, "first.TMF");
    struct Command {
        std::string name;
        bool cancelOffered;
        std::function<void(ScriptedDialogs&)> before, after;  // its own dialogs
        std::function<bool()> click;
        std::function<bool()> done;
    };
    std::vector<Command> commands;
    for (const ProjectCommandCase& c : projectCommands) {
        const std::string file = c.toldCreated ? created : design;
        commands.push_back({c.name, true, [&c, file](ScriptedDialogs& d) { c.script(d, file); },
                            [&c](ScriptedDialogs& d) {
                                if (c.toldCreated) d.AnswerMessage(IDOK);
                            },
                            [this, &c] { return c.click(*f); }, [] { return ProjectUnsaved == 1; }});
    }
    commands.push_back({"적 용 at another station", false, [this](ScriptedDialogs&) { f->edMeasSta->UserType("150"); },
                        [](ScriptedDialogs&) {}, [this] { return f->AdvGlowButton15->UserClick(); },
                        [] { return CurSel2Meas.Sta == 150.0; }});
    for (const Command& c : commands) {
        for (const BothGridsAnswer& a : bothGridsAnswers) {
            if (a.escOrCancel && !c.cancelOffered) continue;
            SCOPED_TRACE(c.name + " / " + a.name);
            std::remove(created.c_str());
            std::remove(first.c_str());
            ASSERT_NO_FATAL_FAILURE(StartFromSavedProject(design));
            ASSERT_NO_FATAL_FAILURE(RegisterOneInEachGrid());
            ASSERT_TRUE(f->cbDblSectM->UserClick());  // unticked: the second grid is asked about all the same
            ASSERT_EQ(Rows(f->DataGrid), 1);

            const std::string sectionShown = f->lblMeasSectName->Caption(), offsetShown = f->lblCenterOff->Caption();
            ScriptedDialogs dialogs;
            c.before(dialogs);
            a.script(dialogs, first);
            if (a.goesOn) c.after(dialogs);
            ASSERT_TRUE(c.click());
            EXPECT_EQ(dialogs.Pending(), 0u);
            EXPECT_EQ(c.done(), a.goesOn);
            if (!a.goesOn) {
                // Nothing half-done: 측정 still shows the target it keeps.
                EXPECT_EQ(f->lblMeasSectName->Caption(), sectionShown);
                EXPECT_EQ(f->lblCenterOff->Caption(), offsetShown);
            }
            EXPECT_EQ(Rows(f->DataGrid), a.goesOn ? 0 : 1);
            EXPECT_EQ(Rows(f->DataGrid2nd), a.goesOn ? 0 : 1);
            EXPECT_EQ(FileExists(first), a.firstSaved);
            if (a.firstSaved && !a.goesOn) {
                EXPECT_FALSE(GridHoldsPointsInNoFile(*f, false)) << "kept as the file's";
                EXPECT_TRUE(GridHoldsPointsInNoFile(*f, true));
            }
        }
    }
}

// ---- a measured-section file opened over the grid ----

namespace {

constexpr const char* PointsQuestion = "측점이 있습니다. 저장할까요 ?";

int TimesAsked(const ScriptedDialogs& d)
{
    int n = 0;
    for (const DialogCall& c : d.Calls()) n += c.text == PointsQuestion;
    return n;
}

// A command of the measured-data page that replaces the grid with a file's points: its dialogs
// before the question (the file chosen) and after it (the station of a NEZ file), and its click.
struct FileOpenCase {
    const char* name;
    bool nez;  // opens "b.NEZ", else "a.TMF"
    std::function<void(ScriptedDialogs&, const std::string& file)> before;
    std::function<void(ScriptedDialogs&)> after;
    std::function<bool(TF1&, const std::string& file)> click;
};

void NoDialog(ScriptedDialogs&) {}

const FileOpenCase fileOpens[] = {
    {"측정 파일 열기", false, [](ScriptedDialogs& d, const std::string& file) { d.AnswerFile(file, 1); }, NoDialog,
     [](TF1& f, const std::string&) { return f.btnOpenTMF->UserClick(); }},
    {"측정 파일 열기 (NEZ)", true, [](ScriptedDialogs& d, const std::string& file) { d.AnswerFile(file, 4); },
     [](ScriptedDialogs& d) {
         d.AnswerModal(mrNone, [](TForm& form) {
             auto& station = dynamic_cast<TFRawNEZ&>(form);
             ASSERT_TRUE(station.edMeasSta->UserType("90"));
             ASSERT_TRUE(station.cbMES_E->UserClick());
             ASSERT_TRUE(station.AdvGlowButton1->UserClick());
         });
     },
     [](TF1& f, const std::string&) { return f.btnOpenTMF->UserClick(); }},
    {"열기 (file list)", false, [](ScriptedDialogs& d, const std::string& file) { d.AnswerFiles({file}); }, NoDialog,
     [](TF1& f, const std::string&) {
         return f.AdvGlowButton37->UserClick() && f.cbDataFiles->UserChoose(0) && f.AdvGlassButton2->UserClick();
     }},
    {"등록 스테이션 double click", false, [](ScriptedDialogs&, const std::string&) {}, NoDialog,
     [](TF1& f, const std::string& file) {
         for (int r = 1; r < f.GridRegSta->RowCount(); ++r)
             if (f.GridRegSta->Cell(3, r) == file) {
                 f.GridRegStaDblClickCell(nullptr, r, 0);
                 return true;
             }
         return false;
     }},
};

} // namespace

class MeasuredFileOverRegisteredPoints : public ManualMeasuring {
protected:
    void SetUp() override
    {
        ManualMeasuring::SetUp();
        // Two points of station 90 in a TMF file saved by F7 (listed in 등록 스테이션) and in a NEZ file.
        tmf = JoinPath(folder, "a.TMF");
        nez = JoinPath(folder, "b.NEZ");
        SetTarget("90");
        // Up the right half from 10 degrees above the springing: the file's order is not 측번 정렬's.
        SimSettings.Angle = 80.0;
        SimSettings.AngleStep = -20.0;
        MeasureAndRegister(2);
        ASSERT_EQ(WriteNEZ(nez, GridPoints(*f, false)), 1);
        ScriptedDialogs save;
        save.AnswerFile(tmf);
        ASSERT_TRUE(f->btnSave->UserClick());
        ASSERT_TRUE(FileExists(tmf));
    }
    // One point of station 50 registered by hand into an empty grid.
    void RegisterOne()
    {
        ClearDataGrid(*f, false);
        SetTarget("50");
        MeasureAndRegister(1);
        ASSERT_EQ(Rows(f->DataGrid), 1);
    }
    // Opens `c`'s file with `answer` scripted for the question, when it comes; the times it came.
    int Open(const FileOpenCase& c, const std::function<void(ScriptedDialogs&)>& answer, bool goesOn)
    {
        ScriptedDialogs dialogs;
        const std::string file = c.nez ? nez : tmf;
        c.before(dialogs, file);
        answer(dialogs);
        if (goesOn) c.after(dialogs);
        EXPECT_TRUE(c.click(*f, file));
        EXPECT_EQ(dialogs.Pending(), 0u) << "scripted answers left over";
        return TimesAsked(dialogs);
    }
    std::string tmf, nez;
};

// Fault: a file opened on the measured-data page replaced points registered and not yet saved
// without a word. They are offered as a station change offers them: 예 saves them, 아니요 lets
// them go, 취소 and Esc keep them and open nothing. A grid filled from a file opens the next file
// without a question.
TEST_F(MeasuredFileOverRegisteredPoints, RegisteredPointsAreOfferedBeforeAFileReplacesThem)
{
    const std::string kept = JoinPath(folder, "kept.TMF");
    struct Answer {
        const char* name;
        std::function<void(ScriptedDialogs&)> script;
        bool goesOn, saved;
    };
    const Answer answers[] = {
        {"예", [&](ScriptedDialogs& d) { d.AnswerMessage(IDYES).AnswerFile(kept); }, true, true},
        {"아니요", [](ScriptedDialogs& d) { d.AnswerMessage(IDNO); }, true, false},
        {"취소", [](ScriptedDialogs& d) { d.AnswerMessage(IDCANCEL); }, false, false},
        {"Esc", [](ScriptedDialogs& d) { d.PressEscape(); }, false, false},
    };
    for (const FileOpenCase& c : fileOpens) {
        for (const Answer& a : answers) {
            SCOPED_TRACE(std::string(c.name) + " / " + a.name);
            std::remove(kept.c_str());
            RegisterOne();
            EXPECT_EQ(Open(c, a.script, a.goesOn), 1);
            EXPECT_EQ(FileExists(kept), a.saved);
            if (a.saved) {
                std::vector<TTunPnt> back;
                ASSERT_EQ(ReadTMF(kept, back, wmTunnel), 1);
                EXPECT_NEAR(back[0].TargetSta, 50.0, 1e-9);
            }
            ASSERT_EQ(Rows(f->DataGrid), a.goesOn ? 2 : 1);
            EXPECT_NEAR(ReadTunPntRow(f->DataGrid, 1).TargetSta, a.goesOn ? 90.0 : 50.0, 1e-9);
            if (!a.goesOn) continue;
            // The grid now holds the file's points: the next open asks nothing.
            EXPECT_EQ(Open(c, NoDialog, true), 0);
            EXPECT_EQ(Rows(f->DataGrid), 2);
        }
    }
}

// Which grids hold points that are in no file: registered ones until they are saved or the grid
// is emptied, whatever is done with them meanwhile; a file's points while the grid holds them as
// the file does.
TEST_F(MeasuredFileOverRegisteredPoints, OnlyPointsInNoFileAreAskedAbout)
{
    const FileOpenCase& open = fileOpens[0];
    const auto openFile = [&] { ASSERT_EQ(Open(open, NoDialog, true), 0); };
    const std::function<void(ScriptedDialogs&)> cancel = [](ScriptedDialogs& d) { d.AnswerMessage(IDCANCEL); };
    struct Case {
        const char* name;
        std::function<void()> prepare;
        bool asks;
    };
    const Case cases[] = {
        {"opened from a file", [&] { openFile(); }, false},
        {"opened, then reversed twice: the file's cells again",
         [&] {
             openFile();
             ASSERT_TRUE(f->btnReorder->UserClick());
             ASSERT_TRUE(f->btnReorder->UserClick());
         },
         false},
        {"registered, then saved on the page",
         [&] {
             RegisterOne();
             ScriptedDialogs save;
             save.AnswerFile(JoinPath(folder, "page.TMF"), 1).AnswerMessage(IDOK);
             ASSERT_TRUE(f->AdvGlassButton16->UserClick());
             ASSERT_EQ(save.Calls().back().text, "터널측점을 저장했습니다.");
         },
         false},
        {"registered, then the grid emptied by a station change",
         [&] {
             RegisterOne();
             ScriptedDialogs no;
             no.AnswerMessage(IDNO);
             SetTarget("60");
         },
         false},
        {"opened, then one point registered",
         [&] {
             SetTarget("90");
             openFile();
             MeasureAndRegister(1);
             ASSERT_EQ(Rows(f->DataGrid), 3);
         },
         true},
        {"registered, then sorted",
         [&] {
             RegisterOne();
             ASSERT_TRUE(f->btnSort->UserClick());
         },
         true},
        {"registered, then a file of its station added",
         [&] {
             ClearDataGrid(*f, false);
             SetTarget("90");
             MeasureAndRegister(1);
             ScriptedDialogs add;
             add.AnswerFile(tmf, 1);
             ASSERT_TRUE(f->btnOpenTMF2->UserClick());
             ASSERT_EQ(Rows(f->DataGrid), 3);
         },
         true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        ClearDataGrid(*f, false);
        c.prepare();
        const int before = Rows(f->DataGrid);
        EXPECT_EQ(Open(open, c.asks ? cancel : NoDialog, !c.asks), c.asks ? 1 : 0);
        EXPECT_EQ(Rows(f->DataGrid), c.asks ? before : 2);
    }
}

// ---- points changed since their file was read or saved ----

namespace {

// Every cell of DataGrid below the header: a grid left as it was.
std::string GridCells(const TStringGrid* g)
{
    std::string all;
    for (int r = 1; r < g->RowCount(); ++r) {
        for (int c = 0; c < g->ColCount(); ++c) all += g->Cell(c, r) + '\t';
        all += '\n';
    }
    return all;
}

void Send(TF1& f, unsigned msg, const std::string& text)
{
    TMessage m{msg, 0, reinterpret_cast<intptr_t>(text.c_str()), 0};
    f.Dispatch(m);
}

} // namespace

class ChangedFilePoints : public MeasuredFileOverRegisteredPoints {
protected:
    // a.TMF's two points in the grid, opened on the data page with no question.
    void OpenTheFile()
    {
        ClearDataGrid(*f, false);
        ASSERT_EQ(Open(fileOpens[0], NoDialog, true), 0);
        f->pSurv->SetActivePage(f->pSurvData);
        ASSERT_EQ(Rows(f->DataGrid), 2);
    }
    // What the surveyor may do to a file's points on the measured-data page (and F9 on the manual
    // page), each a change a file open would lose.
    struct Change {
        const char* name;
        std::function<void()> make;
    };
    std::vector<Change> Changes()
    {
        TStringGrid* g = f->DataGrid;
        return {
            {"Insert", [g] { ASSERT_TRUE(g->UserInsertRow(2)); }},
            {"Enter in the empty row",
             [g] {
                 ASSERT_TRUE(g->UserSelectCell(1, 3));
                 ASSERT_TRUE(g->UserPressEnter());
                 ASSERT_TRUE(CellFilled(g->Cell(1, 3)));
             }},
            {"a typed 여굴량", [g] { ASSERT_TRUE(g->UserEditCell(1, 1, "0.3")); }},
            {"a typed 스테이션 차", [g] { ASSERT_TRUE(g->UserEditCell(2, 1, "0.5")); }},
            {"mouse editing",
             [this, g] {
                 FormShown = 1;
                 ASSERT_TRUE(f->cbMouseRD->UserClick());
                 const double x = LeadingFloat(g->Cell(3, 1)), y = LeadingFloat(g->Cell(25, 1));
                 Send(*f, WM_FRAME_MOUSEDOWN, FormatC("%.3f,%.3f,3", x, y));
                 ASSERT_EQ(f->MouseEditRow, 1);
                 Send(*f, WM_FRAME_MOUSEDRAG, FormatC("%.3f,%.3f,3", x * 1.05, y * 1.05));
                 ASSERT_TRUE(f->cbMouseRD->UserClick());
                 FormShown = 0;
             }},
            {"Ctrl+Delete", [g] { ASSERT_TRUE(g->UserDeleteRow(1)); }},
            {"한줄 삽입",
             [this, g] {
                 ASSERT_TRUE(g->UserSelectCell(1, 2));
                 ASSERT_TRUE(f->AdvGlowButton35->UserClick());
             }},
            {"측번 뒤집기", [this] { ASSERT_TRUE(f->btnReorder->UserClick()); }},
            {"측번 정렬",
             [this, g] {
                 ASSERT_GT(LeadingFloat(g->Cell(20, 1)), LeadingFloat(g->Cell(20, 2))) << "the file's order";
                 ASSERT_TRUE(f->btnSort->UserClick());
             }},
            {"재계산",
             [this] {
                 ScriptedDialogs recalc;
                 recalc.AnswerMessage(IDYES).AnswerMessage(IDOK);
                 ASSERT_TRUE(f->btnRecalc->UserClick());
                 EXPECT_EQ(recalc.Calls().back().text, "[측정 좌표 기준]으로 데이터 재계산을 완료했습니다.");
             }},
            {"F9",
             [this] {
                 f->pSurv->SetActivePage(f->pSurvMan);
                 MeasureAndRegister(1);
                 ASSERT_EQ(Rows(f->DataGrid), 3);
             }},
        };
    }
};

// Fault: points of a file changed on the measured-data page (a row inserted, a break distance
// typed, ...) were lost at the next file open with no question: only points registered and in no
// file were asked about. A grid whose cells are no longer the file's is asked about as they are.
TEST_F(ChangedFilePoints, AFileOpenAsksAboutPointsChangedSinceTheyWereRead)
{
    SetTarget("90");
    for (const Change& c : Changes()) {
        SCOPED_TRACE(c.name);
        ASSERT_NO_FATAL_FAILURE(OpenTheFile());
        ASSERT_NO_FATAL_FAILURE(c.make());
        const std::string changed = GridCells(f->DataGrid);
        // 취소 keeps them as changed, and opens nothing; asked again, 아니요 lets them go.
        EXPECT_EQ(Open(fileOpens[3], [](ScriptedDialogs& d) { d.AnswerMessage(IDCANCEL); }, false), 1);
        EXPECT_EQ(GridCells(f->DataGrid), changed);
        EXPECT_EQ(Open(fileOpens[3], [](ScriptedDialogs& d) { d.AnswerMessage(IDNO); }, true), 1);
        EXPECT_EQ(Rows(f->DataGrid), 2);
    }
}

// What changes nothing a file would hold asks nothing: a typed value refused, the order reversed
// twice, and a change saved on the page.
TEST_F(ChangedFilePoints, PointsAsTheirFileHoldsThemAreNotAskedAbout)
{
    TStringGrid* g = f->DataGrid;
    const std::function<void()> cases[] = {
        [g] {
            ScriptedDialogs refusal;
            refusal.AnswerMessage(IDOK);
            EXPECT_FALSE(g->UserEditCell(1, 1, "x"));
            g->UserCancelEdit();
            EXPECT_EQ(refusal.Pending(), 0u);
        },
        [this] {
            ASSERT_TRUE(f->btnReorder->UserClick());
            ASSERT_TRUE(f->btnReorder->UserClick());
        },
        [this, g] {
            ASSERT_TRUE(g->UserInsertRow(2));
            ScriptedDialogs save;
            save.AnswerFile(JoinPath(folder, "three.TMF"), 1).AnswerMessage(IDOK);
            ASSERT_TRUE(f->AdvGlassButton16->UserClick());
            ASSERT_EQ(save.Calls().back().text, "터널측점을 저장했습니다.");
        },
    };
    for (std::size_t i = 0; i < std::size(cases); ++i) {
        SCOPED_TRACE(i);
        ASSERT_NO_FATAL_FAILURE(OpenTheFile());
        ASSERT_NO_FATAL_FAILURE(cases[i]());
        EXPECT_EQ(Open(fileOpens[3], NoDialog, true), 0);
        EXPECT_EQ(Rows(f->DataGrid), 2);
    }
}

// Every command that replaces or empties the grid asks about its points once they are changed
// (an Insert), 취소 keeping them as they are and the command not done; points as their file holds
// them go unasked and the command is done.
TEST_F(ChangedFilePoints, EachCommandThatEmptiesTheGridAsksAboutChangedPointsOnly)
{
    const std::string design = JoinPath(folder, "design.tpf");
    ASSERT_EQ(SaveProjectFile(*f, design), 1);
    AddRecentProject(*f);
    const std::string created = JoinPath(folder, "new.tpf");
    struct Command {
        std::string name;
        std::function<void(ScriptedDialogs&)> before, after;  // the command's own dialogs
        std::function<bool()> click;
    };
    std::vector<Command> commands;
    for (const FileOpenCase& c : fileOpens) {
        const std::string file = c.nez ? nez : tmf;
        commands.push_back({c.name, [&c, file](ScriptedDialogs& d) { c.before(d, file); }, c.after,
                            [this, &c, file] { return c.click(*f, file); }});
    }
    for (const ProjectCommandCase& c : projectCommands) {
        const std::string file = c.toldCreated ? created : design;
        commands.push_back({c.name, [&c, file](ScriptedDialogs& d) { c.script(d, file); },
                            [&c](ScriptedDialogs& d) {
                                if (c.toldCreated) d.AnswerMessage(IDOK);
                            },
                            [this, &c] { return c.click(*f); }});
    }
    for (const Command& c : commands) {
        for (const bool changed : {true, false}) {
            SCOPED_TRACE(c.name + (changed ? " after an Insert" : " after a plain open"));
            std::remove(created.c_str());
            ASSERT_NO_FATAL_FAILURE(StartFromSavedProject(design));
            ASSERT_NO_FATAL_FAILURE(OpenTheFile());
            if (changed) {
                ASSERT_TRUE(f->DataGrid->UserInsertRow(2));
            }
            const std::string cells = GridCells(f->DataGrid);
            ScriptedDialogs dialogs;
            c.before(dialogs);
            if (changed)
                dialogs.AnswerMessage(IDCANCEL);
            else
                c.after(dialogs);
            ASSERT_TRUE(c.click());
            EXPECT_EQ(dialogs.Pending(), 0u);
            EXPECT_EQ(TimesAsked(dialogs), changed ? 1 : 0);
            if (changed) {
                EXPECT_EQ(GridCells(f->DataGrid), cells);
                EXPECT_FALSE(FileExists(created));
            }
        }
    }
}

namespace {

constexpr const char* ExitQuestion = "프로그램을 종료 하시겠습니까 ?";
constexpr const char* SecondQuestion = "이중 측점이 있습니다. 저장할까요 ?";

} // namespace

// Fault: closing the program asked only "프로그램을 종료 하시겠습니까 ?", and points registered and
// in no file, or a file's points changed since it was read, went with it. They are asked about
// first, each grid with its question: 예 saves them, 아니요 leaves them to go with the program
// (the exit question may still keep it open, and them with it), 취소 and Esc keep the program
// open and the points, as does a save cancelled. The project's two questions follow as before.
// Fault: points saved at 예 were emptied out of the grid though the program then stayed open:
// they stay, as the file's.
TEST_F(ChangedFilePoints, TheCloseAsksAboutPointsInNoFileBeforeItsOwnQuestions)
{
    const std::string kept = JoinPath(folder, "kept.TMF");
    const auto inserted = [this] {
        ASSERT_NO_FATAL_FAILURE(OpenTheFile());
        ASSERT_TRUE(f->DataGrid->UserInsertRow(2));
    };
    const auto bothRegistered = [this] {
        ClearDataGrid(*f, false);
        f->pSurv->SetActivePage(f->pSurvMan);
        ASSERT_NO_FATAL_FAILURE(RegisterOneInEachGrid());
        ASSERT_TRUE(f->cbDblSectM->UserClick());
    };
    struct Case {
        const char* name;
        std::function<void()> prepare;
        std::function<void(ScriptedDialogs&)> script;
        std::vector<std::string> asked;
        int pointsLeft;  // in DataGrid afterwards
        int saved;       // points written to kept.TMF (none: no file)
    };
    const Case cases[] = {
        {"a plain open", [this] { OpenTheFile(); }, [](ScriptedDialogs& d) { d.AnswerMessage(IDNO); },
         {ExitQuestion}, 2, 0},
        {"an Insert, 취소", inserted, [](ScriptedDialogs& d) { d.AnswerMessage(IDCANCEL); }, {PointsQuestion}, 3, 0},
        {"an Insert, Esc", inserted, [](ScriptedDialogs& d) { d.PressEscape(); }, {PointsQuestion}, 3, 0},
        {"an Insert, 예 and the save dialog cancelled", inserted,
         [](ScriptedDialogs& d) { d.AnswerMessage(IDYES).CancelFile(); }, {PointsQuestion, "file"}, 3, 0},
        {"an Insert, 아니요, then 아니요 to the exit", inserted,
         [](ScriptedDialogs& d) { d.AnswerMessage(IDNO).AnswerMessage(IDNO); }, {PointsQuestion, ExitQuestion}, 3,
         0},
        {"an Insert, 예, then 아니요 to the exit", inserted,
         [&](ScriptedDialogs& d) { d.AnswerMessage(IDYES).AnswerFile(kept).AnswerMessage(IDNO); },
         {PointsQuestion, "file", ExitQuestion}, 3, 3},
        {"the project changed too: the points first", [&] {
             inserted();
             f->ProjectChanged = 1;
         },
         [](ScriptedDialogs& d) { d.AnswerMessage(IDNO).AnswerMessage(IDNO).AnswerMessage(IDNO); },
         {PointsQuestion, "프로젝트가 변경 되었습니다. 저장 하시겠습니까 ?", ExitQuestion}, 3, 0},
        {"both grids registered, each asked", bothRegistered,
         [](ScriptedDialogs& d) { d.AnswerMessage(IDNO).AnswerMessage(IDCANCEL); }, {PointsQuestion, SecondQuestion},
         1, 0},
        {"both grids registered, 예, then Esc", bothRegistered,
         [&](ScriptedDialogs& d) { d.AnswerMessage(IDYES).AnswerFile(kept).PressEscape(); },
         {PointsQuestion, "file", SecondQuestion}, 1, 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        std::remove(kept.c_str());
        f->ProjectChanged = 0;
        ClearDataGrid(*f, true);
        ASSERT_NO_FATAL_FAILURE(c.prepare());
        ScriptedDialogs dialogs;
        c.script(dialogs);
        EXPECT_FALSE(TryClose(*f));
        EXPECT_EQ(dialogs.Pending(), 0u);
        EXPECT_EQ(Texts(dialogs), c.asked);
        EXPECT_EQ(Rows(f->DataGrid), c.pointsLeft);
        EXPECT_EQ(FileExists(kept), c.saved > 0);
        if (c.saved > 0) {
            std::vector<TTunPnt> back;
            EXPECT_EQ(ReadTMF(kept, back, wmTunnel), c.saved);
            EXPECT_FALSE(GridHoldsPointsInNoFile(*f, false)) << "kept as the file's";
        }
    }
    std::vector<TTunPnt> second;
    Grid2ndToTunPnts(*f, second);
    EXPECT_EQ(second.size(), 1u) << "kept by Esc";

    // The first grid's point, saved at 예, goes unasked; 아니요 to the second, 예 to the exit: the
    // program closes.
    f->ProjectChanged = 0;
    ScriptedDialogs dialogs;
    dialogs.AnswerMessage(IDNO).AnswerMessage(IDYES);
    EXPECT_TRUE(TryClose(*f));
    EXPECT_EQ(Texts(dialogs), (std::vector<std::string>{SecondQuestion, ExitQuestion}));
}

// ---- points saved at a question of a command then cancelled ----

namespace {

// The measured-section files in `folder`, by name.
std::vector<std::string> TmfFiles(const std::string& folder)
{
    std::vector<std::string> names;
    for (const auto& e : std::filesystem::directory_iterator(folder))
        if (e.path().extension() == ".TMF") names.push_back(e.path().filename().string());
    std::sort(names.begin(), names.end());
    return names;
}

int TimesListed(const TF1& f, const std::string& file)
{
    int n = 0;
    for (int r = 1; r < f.GridRegSta->RowCount(); ++r) n += f.GridRegSta->Cell(3, r) == file;
    return n;
}

} // namespace

// Fault: points saved at 예 to a command's question, the command then cancelled at a later question,
// stayed in the grid as their file's, but the next 적 용 asked about them again as points in no file,
// and a second 예 wrote them into a second file. They are that file's: the next 적 용 asks only about
// the second grid's point, still in no file, and lets both grids go; no other file is written. Both
// grids saved so, it asks nothing.
TEST_F(ManualMeasuring, PointsSavedAtAQuestionOfACancelledCommandAreThatFilesPoints)
{
    const std::string design = JoinPath(folder, "design.tpf"), created = JoinPath(folder, "new.tpf");
    ASSERT_EQ(SaveProjectFile(*f, design), 1);
    AddRecentProject(*f);
    const std::string first = JoinPath(folder, "first.TMF"), second = JoinPath(folder, "second.TMF");
    const auto firstThenEsc = [first](ScriptedDialogs& d) { d.AnswerMessage(IDYES).AnswerFile(first).PressEscape(); };
    struct Command {
        std::string name;
        std::function<void(ScriptedDialogs&)> script;  // every dialog up to the one that cancels it
        std::function<void()> run;
        bool secondSaved;
    };
    std::vector<Command> commands;
    for (const ProjectCommandCase& c : projectCommands) {
        const std::string file = c.toldCreated ? created : design;
        commands.push_back({std::string(c.name) + ": 예, Esc",
                            [&c, file, firstThenEsc](ScriptedDialogs& d) {
                                c.script(d, file);
                                firstThenEsc(d);
                            },
                            [this, &c] { EXPECT_TRUE(c.click(*f)); }, false});
    }
    commands.push_back({"the close: 예, Esc", firstThenEsc, [this] { EXPECT_FALSE(TryClose(*f)); }, false});
    commands.push_back({"the close: 예, 예, then 아니요 to the exit",
                        [&](ScriptedDialogs& d) {
                            d.AnswerMessage(IDYES).AnswerFile(first).AnswerMessage(IDYES).AnswerFile(second).AnswerMessage(
                                IDNO);
                        },
                        [this] { EXPECT_FALSE(TryClose(*f)); }, true});
    commands.push_back({"자동 측정: 예, Esc", firstThenEsc,
                        [this] {
                            AutoPage("95", "95", "1");
                            f->cbDblSectA->SetChecked(true);
                            EXPECT_TRUE(f->btnAuto->UserClick());
                            f->cbDblSectA->SetChecked(false);
                        },
                        false});
    commands.push_back({"적 용: 예, 예 and the save dialog cancelled",
                        [&](ScriptedDialogs& d) { d.AnswerMessage(IDYES).AnswerFile(first).AnswerMessage(IDYES).CancelFile(); },
                        [this] {
                            f->edMeasSta->UserType("120");
                            EXPECT_TRUE(f->AdvGlowButton15->UserClick());
                        },
                        false});
    for (const Command& c : commands) {
        SCOPED_TRACE(c.name);
        for (const std::string& file : {first, second, created}) std::remove(file.c_str());
        ASSERT_NO_FATAL_FAILURE(StartFromSavedProject(design));
        ASSERT_NO_FATAL_FAILURE(RegisterOneInEachGrid());
        ScriptedDialogs dialogs;
        c.script(dialogs);
        c.run();
        ASSERT_EQ(dialogs.Pending(), 0u);
        ASSERT_EQ(Rows(f->DataGrid), 1) << "cancelled: kept";
        ASSERT_EQ(Rows(f->DataGrid2nd), 1);
        ASSERT_EQ(CurSel2Meas.Sta, 100.0);
        const std::vector<std::string> written =
            c.secondSaved ? std::vector<std::string>{"first.TMF", "second.TMF"} : std::vector<std::string>{"first.TMF"};
        ASSERT_EQ(TmfFiles(folder), written);

        // The next 적 용, at another station.
        const std::size_t before = dialogs.Calls().size();
        if (!c.secondSaved) dialogs.AnswerMessage(IDNO);
        f->edMeasSta->UserType("150");
        ASSERT_TRUE(f->AdvGlowButton15->UserClick());
        EXPECT_EQ(dialogs.Pending(), 0u);
        const std::vector<std::string> all = Texts(dialogs);
        const std::vector<std::string> asked(all.begin() + static_cast<long>(before), all.end());
        EXPECT_EQ(asked, c.secondSaved ? std::vector<std::string>{}
                                       : std::vector<std::string>{"이중 측점이 있습니다. 저장할까요 ?"});
        EXPECT_EQ(CurSel2Meas.Sta, 150.0);
        EXPECT_EQ(Rows(f->DataGrid), 0);
        EXPECT_EQ(Rows(f->DataGrid2nd), 0);
        EXPECT_EQ(TmfFiles(folder), written);
        EXPECT_EQ(TimesListed(*f, first), 1);
        std::vector<TTunPnt> back;
        EXPECT_EQ(ReadTMF(first, back, wmTunnel), 1);
    }
}

// The same in each work mode with one grid, a vertical shaft's height change included: the point
// saved at the close's question, the program then kept open, goes unasked with the next 적 용.
TEST_P(ManualMeasuringInEachMode, APointSavedAtTheClosesQuestionIsNotOfferedAgain)
{
    SetTarget("90");
    MeasureAndRegister(1);
    const std::string kept = JoinPath(folder, "kept.TMF");
    f->ProjectChanged = 0;
    ScriptedDialogs dialogs;
    dialogs.AnswerMessage(IDYES).AnswerFile(kept).AnswerMessage(IDNO);
    ASSERT_FALSE(TryClose(*f));
    ASSERT_EQ(Texts(dialogs), (std::vector<std::string>{"측점이 있습니다. 저장할까요 ?", "file", "프로그램을 종료 하시겠습니까 ?"}));
    ASSERT_EQ(Rows(f->DataGrid), 1);
    SetTarget("95");
    EXPECT_EQ(dialogs.Calls().size(), 3u) << dialogs.Calls().back().text;
    EXPECT_EQ(Rows(f->DataGrid), 0);
    EXPECT_EQ(CurSel2Meas.Sta, 95.0);
    EXPECT_EQ(TmfFiles(folder), std::vector<std::string>{"kept.TMF"});
    std::vector<TTunPnt> back;
    EXPECT_EQ(ReadTMF(kept, back, GetParam()), 1);
}

// ---- 측정 결과 after a failed reading ----

namespace {

// 측정 결과's values of a reading (those of the second section beside them).
std::vector<std::string> ResultValues(const TF1& f)
{
    std::vector<std::string> v;
    for (const TLabel* l : {f.lblN, f.lblE, f.lblZ, f.lblRealSta, f.lblStaOff, f.lblRealEOff, f.lblRealCOff, f.lblX,
                            f.lblY, f.lblBTH, f.lblBTH2, f.lblRdOff, f.lblRdOff2})
        v.push_back(l->Caption());
    v.push_back(f.lblRealEOff->Hint());
    v.push_back(f.lblRealCOff->Hint());
    return v;
}

} // namespace

// Fault: after "측정 실패" 측정 결과 still showed the values of the reading before, as if they were
// this one's. It shows "-" in every value, as it shows a break it has none of, through F9 (which
// registers nothing), another page and back; the next reading shows its own values again. With a
// double section, the second section's values go as well.
TEST_P(ManualMeasuringInEachMode, AFailedReadingShowsNoValueOfTheReadingBefore)
{
    if (!IsShaft) {
        ASSERT_TRUE(f->cbDblSectM->UserClick());
    }
    SetTarget("90");
    ASSERT_TRUE(f->btnMeas->UserClick());
    ASSERT_EQ(CurTunPnt.err_no, 0) << f->lblMsg->Caption();
    const std::string n = FormatFloat("0.0000", CurTunPnt.n), rd = FormatFloat("0.0000", CurTunPnt.rdoff);
    ASSERT_EQ(f->lblN->Caption(), n);
    ASSERT_EQ(f->lblRdOff->Caption(), rd);
    ASSERT_TRUE(f->btnReg->UserClick());
    const std::vector<std::string> none(ResultValues(*f).size(), "-");
    const std::function<void()> steps[] = {
        [] {},
        [this] { ASSERT_TRUE(f->btnReg->UserClick()); },
        [this] {
            f->pSurv->SetActivePage(f->pSurvData);
            f->pSurv->SetActivePage(f->pSurvMan);
        },
    };
    Bench().Fail(SimOp::MeasureSHV, 1);
    ASSERT_TRUE(f->btnMeas->UserClick());
    EXPECT_EQ(f->lblMsg->Caption(), "측정 실패");
    for (const auto& step : steps) {
        step();
        EXPECT_EQ(ResultValues(*f), none);
        EXPECT_EQ(Rows(f->DataGrid), 1);
    }
    ASSERT_TRUE(f->btnMeas->UserClick());
    ASSERT_EQ(CurTunPnt.err_no, 0) << f->lblMsg->Caption();
    EXPECT_EQ(f->lblN->Caption(), FormatFloat("0.0000", CurTunPnt.n));
    EXPECT_EQ(f->lblRdOff->Caption(), FormatFloat("0.0000", CurTunPnt.rdoff));
    EXPECT_NE(f->lblZ->Caption(), "-");
}
