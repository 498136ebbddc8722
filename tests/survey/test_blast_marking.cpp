// Marking the blast points with the simulated total station: the turns toward each row's world
// point at the blasting station, the reading of the marked spot reduced against the design, the
// pause on the simulated clock, the stop, hand aiming, and the refusals.
#include "Aim.h"
#include "BlastPage.h"
#include "ViewFrames.h"
#include "../model/crest_profile.h"
#include "curved_project.h"

#include <QLineEdit>

namespace {

using namespace curved;
using namespace Instrex;

constexpr double kSta = 30.0;  // blasting station

// Blast points of the grid, rows 1 to 4.
const double kPoints[4][2] = {{-2.0, 3.0}, {0.0, 4.5}, {2.0, 3.0}, {3.5, 1.0}};

class BlastMarking : public CurvedProject {
protected:
    void SetUp() override
    {
        CurvedProject::SetUp();
        // Instrument on the alignment at station 20, its axis at 48.5.
        double e, n;
        OnAlignment(20, 0, e, n);
        TypeStation(FormatFloat("0.0000", n), FormatFloat("0.0000", e), "47", "1.5");
        ASSERT_TRUE(f->btnLink->UserClick());
        ASSERT_TRUE(Connected());
        f->pSurv->SetActivePage(f->pSurvBalpa);
        f->edBLSta->UserType("30");
        ASSERT_TRUE(f->AdvGlassButton40->UserClick());
        for (int r = 0; r < 4; ++r) {
            f->GridBL->SetCell(1, r + 1, FloatToStr(kPoints[r][0]));
            f->GridBL->SetCell(2, r + 1, FloatToStr(kPoints[r][1]));
        }
        Bench().Calls.clear();
    }
    // The reading of a spot at section (x, y) of station s, as the instrument would give it.
    void ScriptSpot(double s, double x, double y)
    {
        double e, n, z;
        World(s, x, y, e, n, z);
        ScriptReadingAt(e, n, z);
    }
    // The angles a turn toward the row's design point sends.
    std::pair<double, double> AnglesToRow(int row)
    {
        double e, n, z, hz = 0, zen = 0;
        World(kSta, kPoints[row - 1][0], kPoints[row - 1][1], e, n, z);
        const SurveyInstrument& d = *CurInstrument;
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
    void ExpectIdle()
    {
        EXPECT_TRUE(f->btnMarkingBL->Enabled());
        EXPECT_EQ(f->btnMarkingBL->Caption(), "마킹");
        EXPECT_FALSE(f->btnStopBL->Down());
    }
    double Cell(int col, int row) { return LeadingFloat(f->GridBL->Cell(col, row)); }
};

TEST_F(BlastMarking, ARunTurnsToEachRowMeasuresTheSpotAndPausesOnTheClock)
{
    UseManualClock(5000, 10);
    std::vector<std::uint32_t> readAt;
    Bench().BeforeReading = [&] { readAt.push_back(TickCount()); };
    // Row 2's spot lies 0.05 right of and 0.02 below its point, 0.3 m further on; row 3's reading
    // fails; the others hit their points.
    ScriptSpot(kSta, kPoints[0][0], kPoints[0][1]);
    ScriptSpot(kSta + 0.3, kPoints[1][0] + 0.05, kPoints[1][1] - 0.02);
    Bench().Scripted.push_back({0, 0, 0, 0});
    ScriptSpot(kSta, kPoints[3][0], kPoints[3][1]);
    f->GridBL->SetCell(3, 3, "9.9999");  // from an earlier marking
    f->edtIncBL->UserType("2");
    f->edtStartNoBL->UserType("1");
    f->edtEndNoBL->UserType("10");  // the first empty row, 5, ends the run
    ASSERT_TRUE(f->btnMarkingBL->UserClick());
    ExpectIdle();

    const auto turns = Turns();
    ASSERT_EQ(turns.size(), 4u);
    for (int r = 1; r <= 4; ++r) {
        SCOPED_TRACE(r);
        const auto want = AnglesToRow(r);
        EXPECT_NEAR(turns[r - 1].first, want.first, 1e-9);
        EXPECT_NEAR(turns[r - 1].second, want.second, 1e-9);
    }
    for (const SimCall& c : Bench().Calls)
        if (c.op == SimOp::AutoMoveTo) {
            EXPECT_EQ(c.args[2], 5);
        }

    // Grid values carry 4 decimals; the readings are exact, so the tolerance is their rounding.
    EXPECT_NEAR(Cell(3, 1), 0.0, 1e-4);
    EXPECT_NEAR(Cell(4, 1), 0.0, 1e-4);
    EXPECT_NEAR(Cell(5, 1), kSta, 1e-4);
    EXPECT_EQ(f->GridBL->Cell(3, 2), "0.0500");
    EXPECT_EQ(f->GridBL->Cell(4, 2), "-0.0200");
    double e, n, z;
    World(kSta + 0.3, kPoints[1][0] + 0.05, kPoints[1][1] - 0.02, e, n, z);
    EXPECT_NEAR(Cell(5, 2), StationOf(e, n), 1e-4);
    EXPECT_EQ(f->GridBL->Cell(3, 3), "9.9999");  // passed over: nothing written
    EXPECT_NEAR(Cell(5, 4), kSta, 1e-4);

    // Each point waits 2 s after it before the next one; the failed reading goes on at once.
    ASSERT_EQ(readAt.size(), 4u);
    EXPECT_GE(readAt[1] - readAt[0], 2000u);
    EXPECT_GE(readAt[2] - readAt[1], 2000u);
    EXPECT_LT(readAt[3] - readAt[2], 2000u);

    // The last spot: its coordinates, the instrument line and the deviation in the section view.
    World(kSta, kPoints[3][0], kPoints[3][1], e, n, z);
    EXPECT_NEAR(LeadingFloat(f->lblN1->Caption()), n, 1e-4);
    EXPECT_NEAR(LeadingFloat(f->lblZ0->Caption()), z, 1e-4);
    const auto mark = Overlay(SectionFrame, "BL1", "PT");
    ASSERT_EQ(mark.size(), 1u);
    EXPECT_EQ(mark[0]->Text, "6");
    EXPECT_NEAR(mark[0]->X[0], kPoints[3][0], 1e-6);
    ASSERT_EQ(Overlay(SectionFrame, "BL1", "LINE").size(), 1u);
    EXPECT_EQ(Overlay(PlanFrame, "IP2PT").size(), 1u);
    UseSystemClock();
}

// Fault: the spot measured in 측정 모드 was reduced against whatever the section page had last put
// into the current lists (its break then registered by F9 on 측정). It is reduced against the
// blasting station's design section: a spot at row 2's point (0, 4.5) lies 0.5 inside C's circle
// of 5 (1e-6 m, the reading is exact).
TEST_F(BlastMarking, TheSpotIsReducedAgainstTheBlastingStationsDesignSection)
{
    ScriptSpot(kSta, kPoints[1][0], kPoints[1][1]);
    CircleHalves(9.0, 1.0, SegL, SegR);  // what the section page's 적 용 left in the lists
    f->edtIncBL->UserType("0");
    f->edtStartNoBL->UserType("2");
    ASSERT_TRUE(f->btnMarkingBL->UserClick());
    ASSERT_EQ(CurTunPnt.err_no, 0);
    EXPECT_NEAR(CurTunPnt.rdoff, std::hypot(kPoints[1][0], kPoints[1][1]) - kR, 1e-6);
    EXPECT_EQ(CurTunPnt.TargetSta, kSta);
}

TEST_F(BlastMarking, WithoutMeasuringModeOnlyTheTurnsAreMade)
{
    f->cbMeasureBL->SetChecked(false);
    f->edtIncBL->UserType("1");
    f->edtEndNoBL->UserType("3");
    UseManualClock(0, 50);
    ASSERT_TRUE(f->btnMarkingBL->UserClick());
    UseSystemClock();
    EXPECT_EQ(Turns().size(), 3u);
    EXPECT_EQ(Bench().Count(SimOp::MeasureSHV), 0);
    for (int r = 1; r <= 3; ++r) EXPECT_EQ(f->GridBL->Cell(3, r), "");
    EXPECT_TRUE(Overlay(SectionFrame, "BL1").empty());
}

// A run ended at an empty row inserted between points: the points below it
// were never marked, and nothing was said. The empty row is passed over at
// once, without a pause, and every point up to the last row is marked; the run
// still ends with the grid's rows, however far the last row lies.
TEST_F(BlastMarking, ARunPassesOverAnEmptyRowAndMarksThePointsBelowIt)
{
    f->cbMeasureBL->SetChecked(false);
    ASSERT_TRUE(f->GridBL->UserInsertRow(3));
    f->edtIncBL->UserType("1");
    f->edtStartNoBL->UserType("1");  // the Insert put the new row 3 there
    f->edtEndNoBL->UserType("100000");
    UseManualClock(0, 50);
    ASSERT_TRUE(f->btnMarkingBL->UserClick());
    const std::uint32_t took = TickCount();
    UseSystemClock();
    const auto turns = Turns();
    ASSERT_EQ(turns.size(), 4u);
    for (int r = 1; r <= 4; ++r) {
        SCOPED_TRACE(r);
        EXPECT_NEAR(turns[r - 1].first, AnglesToRow(r).first, 1e-9);
    }
    EXPECT_LT(took, 5000u) << "four pauses of a second, none for the empty row";
    EXPECT_EQ(f->GridBL->Cell(1, 3), "");
    ExpectIdle();
}

TEST_F(BlastMarking, AStopDuringTheRunEndsItAfterThePointBeingMarked)
{
    UseManualClock(0, 10);
    for (int r = 0; r < 4; ++r) ScriptSpot(kSta, kPoints[r][0], kPoints[r][1]);
    Bench().BeforeReading = [&] { f->btnStopBL->UserClick(); };
    f->edtIncBL->UserType("5");
    f->edtEndNoBL->UserType("4");
    ASSERT_TRUE(f->btnMarkingBL->UserClick());
    UseSystemClock();
    EXPECT_EQ(Turns().size(), 1u);
    EXPECT_EQ(Bench().Count(SimOp::MeasureSHV), 1);
    ExpectIdle();
}

TEST_F(BlastMarking, TheClickedRowIsMarkedAloneAndAFailedReadingIsTold)
{
    f->edtIncBL->UserType("0");
    ASSERT_TRUE(f->GridBL->UserClickCell(1, 3));
    ScriptSpot(kSta + 0.1, kPoints[2][0] - 0.03, kPoints[2][1] + 0.04);
    ASSERT_TRUE(f->btnMarkingBL->UserClick());
    const auto turns = Turns();
    ASSERT_EQ(turns.size(), 1u);
    EXPECT_NEAR(turns[0].first, AnglesToRow(3).first, 1e-9);
    EXPECT_EQ(f->GridBL->Cell(3, 3), "-0.0300");
    EXPECT_EQ(f->GridBL->Cell(4, 3), "0.0400");

    ScriptedDialogs dialogs;
    dialogs.AnswerMessage(IDOK);
    Bench().Fail(SimOp::MeasureSHV, 1);
    f->GridBL->SetCell(3, 3, "");
    ASSERT_TRUE(f->btnMarkingBL->UserClick());
    ASSERT_EQ(dialogs.Calls().size(), 1u);
    EXPECT_EQ(dialogs.Calls()[0].text, "측정 실패!");
    EXPECT_EQ(dialogs.Calls()[0].caption, "주의");
    EXPECT_EQ(f->GridBL->Cell(3, 3), "");
    ExpectIdle();
    // An empty start row marks nothing and says nothing.
    f->edtStartNoBL->UserType("7");
    Bench().Calls.clear();
    ASSERT_TRUE(f->btnMarkingBL->UserClick());
    EXPECT_TRUE(Turns().empty());
    EXPECT_EQ(dialogs.Calls().size(), 1u);
}

// Fault: after a click on row 2 and Ctrl+Delete, row 2 (the point that moved up) was highlighted
// and shown under 찾을 좌표, but 시작 번호 read 3: the marking turned to the point below it and the
// measured dX/dY went into row 3. After Insert the coordinates of the row pushed down stayed shown.
TEST_F(BlastMarking, TheRowHighlightedAfterDeleteOrInsertIsTheRowMarked)
{
    TStringGrid& g = *f->GridBL;
    f->edtIncBL->UserType("0");
    ASSERT_TRUE(g.UserClickCell(1, 2));
    ASSERT_TRUE(g.UserDeleteRow(g.Row()));  // row 2 now holds the third point
    ASSERT_EQ(g.Row(), 2);
    EXPECT_EQ(f->edtStartNoBL->Text(), "2");
    double e, n, z;
    World(kSta, kPoints[2][0], kPoints[2][1], e, n, z);
    EXPECT_EQ(f->lblN0->Caption(), FormatFloat("0.0000", n));
    ScriptSpot(kSta, kPoints[2][0] + 0.05, kPoints[2][1] - 0.02);
    ASSERT_TRUE(f->btnMarkingBL->UserClick());
    const auto turns = Turns();
    ASSERT_EQ(turns.size(), 1u);
    EXPECT_NEAR(turns[0].first, AnglesToRow(3).first, 1e-9);  // toward the third point of kPoints
    EXPECT_NEAR(turns[0].second, AnglesToRow(3).second, 1e-9);
    EXPECT_EQ(g.Cell(3, 2), "0.0500");
    EXPECT_EQ(g.Cell(4, 2), "-0.0200");
    EXPECT_EQ(g.Cell(3, 3), "");

    // Insert: the new empty row is highlighted; there is nothing to find and nothing to mark.
    ASSERT_TRUE(g.UserInsertRow(g.Row()));
    ASSERT_EQ(g.Row(), 2);
    EXPECT_EQ(f->edtStartNoBL->Text(), "2");
    EXPECT_EQ(f->lblN0->Caption(), "");
    Bench().Calls.clear();
    ASSERT_TRUE(f->btnMarkingBL->UserClick());
    EXPECT_TRUE(Turns().empty());
    ExpectIdle();
}

// Fault: a click on the highlighted row opened its cell's editor, and Ctrl+Delete typed there erased
// the cell's text instead of deleting the row; a click on another row then took the empty Y with
// no message, and the point lost its number: marking passed over it. Ctrl+Delete in the editor
// deletes the row as on the grid: the points below move up, each keeps its number, 시작 번호
// follows the row highlighted, and every point left is marked.
TEST_F(BlastMarking, CtrlDeleteInAnOpenEditorDeletesThePointAndEveryOtherIsMarked)
{
    TStringGrid& g = *f->GridBL;
    ScriptedDialogs dialogs;  // nothing is to be said
    f->edtIncBL->UserType("0");
    ASSERT_TRUE(g.UserClickCell(2, 2));
    ASSERT_TRUE(g.UserStartEdit(2, 2));  // what a second click on the highlighted cell does
    auto* line = qobject_cast<QLineEdit*>(g.indexWidget(g.currentIndex()));
    ASSERT_NE(line, nullptr);
    QKeyEvent ctrlDelete(QEvent::KeyPress, Qt::Key_Delete, Qt::ControlModifier);
    QApplication::sendEvent(line, &ctrlDelete);
    EXPECT_FALSE(g.IsEditing());
    EXPECT_EQ(g.Row(), 2);
    EXPECT_EQ(f->edtStartNoBL->Text(), "2");
    EXPECT_EQ(g.Cell(1, 2), FloatToStr(kPoints[2][0]));
    EXPECT_EQ(g.Cell(2, 2), FloatToStr(kPoints[2][1]));
    std::vector<std::string> numbers;
    for (int r = 1; r <= 4; ++r) numbers.push_back(g.Cell(0, r));
    EXPECT_EQ(numbers, (std::vector<std::string>{"1", "2", "3", ""}));
    EXPECT_EQ(Overlay(SectionFrame, "BL", "PT").size(), 3u);

    // A click on another row, and 마킹 of it: the point now there.
    ASSERT_TRUE(g.UserClickCell(1, 3));
    EXPECT_EQ(f->edtStartNoBL->Text(), "3");
    f->cbMeasureBL->SetChecked(false);
    ASSERT_TRUE(f->btnMarkingBL->UserClick());
    auto turns = Turns();
    ASSERT_EQ(turns.size(), 1u);
    EXPECT_NEAR(turns[0].first, AnglesToRow(4).first, 1e-9);
    // A run over the rows left turns to each of the three points.
    Bench().Calls.clear();
    f->edtIncBL->UserType("1");
    f->edtStartNoBL->UserType("1");
    f->edtEndNoBL->UserType("3");
    UseManualClock(0, 50);
    ASSERT_TRUE(f->btnMarkingBL->UserClick());
    UseSystemClock();
    turns = Turns();
    ASSERT_EQ(turns.size(), 3u);
    for (auto [i, row] : {std::pair{0, 1}, {1, 3}, {2, 4}}) {
        SCOPED_TRACE(row);
        EXPECT_NEAR(turns[i].first, AnglesToRow(row).first, 1e-9);
        EXPECT_NEAR(turns[i].second, AnglesToRow(row).second, 1e-9);
    }
    EXPECT_TRUE(dialogs.Calls().empty());
    ExpectIdle();
}

TEST_F(BlastMarking, AnInstrumentThatCannotTurnMeasuresTheSpotAimedByHand)
{
    CurInstrument->IsServo = 0;
    // The surveyor aims at a spot 0.05 right of and 0.02 below row 2's point, on a face that
    // stands square to the line of sight there.
    double e, n, z;
    World(kSta, kPoints[1][0] + 0.05, kPoints[1][1] - 0.02, e, n, z);
    const SurveyInstrument& d = *CurInstrument;
    const double de = e - d.StaE, dn = n - d.StaN, dz = z - d.StaZ - d.InstHeight;
    const double sd = std::sqrt(de * de + dn * dn + dz * dz);
    Bench().World = std::make_shared<PlaneWorld>(e, n, z, de / sd, dn / sd, dz / sd);
    double hz = std::atan2(de, dn) * 180 / kPi;
    if (hz < 0) hz += 360;
    Bench().Aim(hz, std::acos(dz / sd) * 180 / kPi);
    f->edtIncBL->UserType("0");
    f->edtStartNoBL->UserType("2");
    ASSERT_TRUE(f->btnMarkingBL->UserClick());
    EXPECT_TRUE(Turns().empty());
    double pe, pn, pz;
    World(kSta, kPoints[1][0], kPoints[1][1], pe, pn, pz);
    EXPECT_EQ(f->lblN0->Caption(), FormatFloat("0.0000", pn));  // where to aim
    EXPECT_EQ(f->GridBL->Cell(3, 2), "0.0500");
    EXPECT_EQ(f->GridBL->Cell(4, 2), "-0.0200");
    EXPECT_NEAR(Cell(5, 2), kSta, 1e-4);
}

// Fault: with the simulator pointing by section angle, the reading after the turn toward a blast
// point was aimed at the simulator's own angle again and measured the opposite wall.
TEST_F(BlastMarking, TheSimulatorReadsWhereTheMarkingTurnedIt)
{
    // The virtual tunnel is the design outline itself and the point lies on it at the crown, so the
    // marked spot is the blast point.
    SimSettings.World = {0.0, 0.0, 0.0, 1, 30.0, 0.5, 96};
    SimSettings.SectionAim = true;
    f->GridBL->SetCell(2, 2, FloatToStr(kR));
    f->edtIncBL->UserType("0");
    f->edtStartNoBL->UserType("2");
    ASSERT_TRUE(f->btnMarkingBL->UserClick());
    ASSERT_EQ(Turns().size(), 1u);
    EXPECT_EQ(Bench().Count(SimOp::MeasureSHV), 1);
    // The mesh's chords lie within 1 mm of the outline.
    EXPECT_NEAR(Cell(3, 2), 0.0, 0.002);
    EXPECT_NEAR(Cell(4, 2), 0.0, 0.002);
    EXPECT_NEAR(Cell(5, 2), kSta, 0.002);
    EXPECT_EQ(SimSettings.Angle, 10.0) << "the hand pointing did not step on";
    // A reading the program did not aim still follows the section angle.
    double sd, hz, v, hd, zd, e, n, z, ph, pr;
    ASSERT_EQ(SurveyAPt(*f, 1, sd, hz, v, hd, zd, e, n, z, ph, pr), 1);
    EXPECT_EQ(SimSettings.Angle, 30.0);
}

TEST_F(BlastMarking, ASpotWhoseStationCannotBeFoundLeavesItsCellsEmpty)
{
    // A reading behind the start of the alignment: no station, so no deviation.
    ScriptSpot(-3, 0, 4);
    f->GridBL->SetCell(3, 1, "1.0000");
    f->GridBL->SetCell(5, 1, "29.0000");
    f->edtIncBL->UserType("0");
    f->edtStartNoBL->UserType("1");
    ASSERT_TRUE(f->btnMarkingBL->UserClick());
    EXPECT_EQ(f->GridBL->Cell(3, 1), "");
    EXPECT_EQ(f->GridBL->Cell(4, 1), "");
    EXPECT_EQ(f->GridBL->Cell(5, 1), "");
    double e, n, z;
    World(-3, 0, 4, e, n, z);
    EXPECT_NEAR(LeadingFloat(f->lblE1->Caption()), e, 1e-4);  // the measured spot is still shown
    EXPECT_TRUE(Overlay(SectionFrame, "BL1").empty());
}

TEST_F(BlastMarking, WithoutADriverNothingIsMarked)
{
    ScriptedDialogs dialogs;
    dialogs.AnswerMessage(IDOK).AnswerMessage(IDOK);
    // The project reset frees the driver; a connected mark left behind must not be trusted.
    ReleaseInstrument();
    f->btnLink2->SetTag(1);
    ASSERT_TRUE(f->btnMarkingBL->UserClick());
    f->btnLink2->SetTag(0);
    ASSERT_TRUE(f->btnMarkingBL->UserClick());
    ASSERT_EQ(dialogs.Calls().size(), 2u);
    for (const DialogCall& c : dialogs.Calls()) {
        EXPECT_EQ(c.text, "측량기를 연결해 주세요");
        EXPECT_EQ(c.caption, "주의");
    }
    ExpectIdle();
}

} // namespace

// Fault: in a slope tunnel a blast point near a joint of the profile stands over the next element,
// and marking at a station at or beside a joint could not place it: no row was turned to. With the
// profile +12 % to a crest 30-90 (VIP 60, curve 60) and -12 % on, or the same sag, every row is
// turned to at the point set out square to the grade (closed form), and the spot read there
// reduces back to the row's point at the blasting station.
TEST_F(BlastMarking, AtTheJointsOfASlopeProfileEveryRowIsTurnedToAndComesBack)
{
    IsSlope = 1;
    f->WorkMode = wmSlope;
    for (const double sign : {1.0, -1.0}) {
        const CrestProfile p{30.0, 50.0, sign};
        Road->ClearVN();
        ASSERT_NO_FATAL_FAILURE(p.AddTo(*Road, 150));
        SelTable.Clear();
        SelTable.Add(0, 150, "C", "");
        // The section point (x, y) of station s, y along the profile's upward normal there.
        const auto world = [&](double s, double x, double y, double &e, double &n, double &zz) {
            const double c = 1 / std::hypot(1.0, p.G(s));
            OnAlignment(s - y * p.G(s) * c, x + kHOff, e, n);
            zz = p.Z(s) + y * c + kVOff;
        };
        for (const double sta : {30.0, 30.05, 89.99, 90.0}) {
            SCOPED_TRACE(testing::Message() << (sign > 0 ? "crest " : "sag ") << sta);
            f->edBLSta->UserType(FormatFloat("0.000", sta));
            ASSERT_TRUE(f->AdvGlassButton40->UserClick());
            for (int r = 0; r < 4; ++r) {
                f->GridBL->SetCell(1, r + 1, FloatToStr(kPoints[r][0]));
                f->GridBL->SetCell(2, r + 1, FloatToStr(kPoints[r][1]));
                for (int c = 3; c <= 5; ++c) f->GridBL->SetCell(c, r + 1, "");
                double e, n, zz;
                world(sta, kPoints[r][0], kPoints[r][1], e, n, zz);
                ScriptReadingAt(e, n, zz);
            }
            Bench().Calls.clear();
            f->edtIncBL->UserType("1");
            f->edtStartNoBL->UserType("1");
            f->edtEndNoBL->UserType("4");
            UseManualClock(0, 50);
            ASSERT_TRUE(f->btnMarkingBL->UserClick());
            UseSystemClock();
            ExpectIdle();
            const auto turns = Turns();
            ASSERT_EQ(turns.size(), 4u);
            const SurveyInstrument& d = *CurInstrument;
            for (int r = 1; r <= 4; ++r) {
                SCOPED_TRACE(r);
                double e, n, zz, hz = 0, zen = 0;
                world(sta, kPoints[r - 1][0], kPoints[r - 1][1], e, n, zz);
                ASSERT_TRUE(AimAngles(d.StaN, d.StaE, d.StaZ, d.InstHeight, n, e, zz, hz, zen));
                EXPECT_NEAR(turns[r - 1].first, hz, 1e-9);
                EXPECT_NEAR(turns[r - 1].second, zen, 1e-9);
                // Grid values carry 4 decimals; the readings are exact.
                EXPECT_NEAR(Cell(3, r), 0.0, 1e-4);
                EXPECT_NEAR(Cell(4, r), 0.0, 1e-4);
                EXPECT_NEAR(Cell(5, r), sta, 1e-4);
            }
        }
    }
}
