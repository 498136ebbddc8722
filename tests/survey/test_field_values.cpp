// Field values through every path of 측정 and 측정 데이터: readings taken with a prism radius (their
// coordinates are the prism centre, the surface lies a radius further out), and an emergency bay
// whose axis steps 0.8 to the right at its ends, measured a few centimetres off its stations.
// Readings are scripted at world points worked out here, so the breaks they must give are known.
#include "AreaCommands.h"
#include "points_target_fixture.h"

namespace {

using namespace points_target;

constexpr double kTolExact = 1e-6;  // m: a break worked out here against the program's own
constexpr double kAngles[] = {-60.0, -20.0, 25.0, 65.0};  // degrees from straight up

class FieldValues : public PointsTarget {
protected:
    // The world point of section point (x, y) at station s (a height in a shaft, about the centre
    // 1080 / 2000) with the axis offsets h, v. `grade`: of a slope tunnel's profile through 50 at 0,
    // the section standing square to it.
    void World(double s, double x, double y, double h, double v, double grade, double& e, double& n,
               double& z) const
    {
        if (IsShaft) {
            e = 2000 + x, n = 1080 + y, z = s;
            return;
        }
        const double k = std::sqrt(1 + grade * grade);
        e = 2000 + h + x;
        n = 1000 + s - grade * y / k;
        z = 50 + grade * s + y / k + v;
    }
    // A reading of a circular outline of radius r breaking by `brk`, taken with prism radius pr:
    // the prism centre lies pr inside the surface point, along the radius.
    void ScriptOnCircle(double s, double angleDeg, double r, double brk, double pr, double h = 0.0, double v = 0.0,
                        double grade = 0.0)
    {
        const double a = angleDeg * kPi / 180, d = r + brk - pr;
        double e, n, z;
        World(s, d * std::sin(a), d * std::cos(a), h, v, grade, e, n, z);
        ScriptReadingAt(e, n, z);
    }
    void PrismRadius(const char* text) { f->edPrismR->SetText(text); }
    // The file's points measured at `sta` with breaks `brk` on A.
    std::string MeasureOnA(const char* sta, const char* name, double brk, double pr)
    {
        PrismRadius(FormatFloat("0.00", pr).c_str());
        for (double a : kAngles) ScriptOnCircle(LeadingFloat(sta), a, kRA, brk, pr);
        return MeasureFile(sta, name, false, 4);
    }
    std::vector<std::pair<std::string, std::string>> Messages() const
    {
        std::vector<std::pair<std::string, std::string>> out;
        for (const DialogCall& c : dialogs.Calls())
            if (c.kind == DialogKind::Message) out.emplace_back(c.text, c.caption);
        return out;
    }
    void SaveOnDataPage(const std::string& path)
    {
        dialogs.AnswerFile(path, 1).AnswerMessage(IDOK);
        ASSERT_TRUE(f->AdvGlassButton16->UserClick());
        EXPECT_EQ(Last(), "터널측점을 저장했습니다.");
    }
    // The files listed on the area page and computed: (under, over, drawn under, drawn over) a row.
    std::vector<std::array<double, 4>> AreaRows(const std::vector<std::string>& files)
    {
        EXPECT_TRUE(f->Pager1->UserSelectPage(f->pPrint->PageIndex()));
        EXPECT_TRUE(f->pReport->UserSelectPage(f->pArea->PageIndex()));
        EXPECT_TRUE(f->btnClearA->UserClick());
        dialogs.AnswerFiles(files);
        EXPECT_TRUE(f->btnTMFOpenA->UserClick());
        EXPECT_TRUE(f->btnArea2->UserClick());
        std::vector<std::array<double, 4>> rows;
        for (int r = 1; r < f->GridStaA->RowCount() && !f->GridStaA->Cell(0, r).empty(); ++r)
            rows.push_back({LeadingFloat(f->GridStaA->Cell(4, r)), LeadingFloat(f->GridStaA->Cell(5, r)),
                            LeadingFloat(f->GridStaA->Cell(6, r)), LeadingFloat(f->GridStaA->Cell(7, r))});
        return rows;
    }
    // The files listed on the print page: their paths.
    std::vector<std::string> PrintList(const std::vector<std::string>& files)
    {
        EXPECT_TRUE(f->Pager1->UserSelectPage(f->pPrint->PageIndex()));
        EXPECT_TRUE(f->pReport->UserSelectPage(f->pPrt->PageIndex()));
        EXPECT_TRUE(f->btnClearP->UserClick());
        dialogs.AnswerFiles(files);
        EXPECT_TRUE(f->btnTMFOpenP->UserClick());
        std::vector<std::string> listed;
        for (int r = 1; r < f->GridStaP->RowCount() && !f->GridStaP->Cell(3, r).empty(); ++r)
            listed.push_back(f->GridStaP->Cell(3, r));
        return listed;
    }
};

class PrismRadius : public FieldValues {};

} // namespace

INSTANTIATE_TEST_SUITE_P(Modes, PrismRadius, ::testing::Values(wmTunnel, wmSlope, wmShaft), ModeName);

// Fault: measured with 프리즘 반경 0.05 at 90 and opened on 측정 데이터, 재계산 set every point's prism
// radius and readings to 0 and took 0.05 off every break (0.2498 -> 0.1998), and the file saved
// after it could no longer give the radius back. Points whose coordinates are still their prism
// centre keep their breaks, and the save keeps their radius and readings.
TEST_P(PrismRadius, RecalcGivesTheBreaksTheMeasurementGaveAndTheSaveKeepsTheReadings)
{
    const std::string file = MeasureOnA("90", "P90", kOver, 0.05);
    TMeasSection measured;
    ASSERT_EQ(LoadTMF(file, f->WorkMode, measured), 4);
    for (const TTunPnt& p : measured.Points) {
        EXPECT_NEAR(p.rdoff, kOver, kTolExact);
        EXPECT_EQ(p.PR, 0.05);
    }
    const std::size_t shown = dialogs.Calls().size();
    OpenOnDataPage(file);
    EXPECT_EQ(dialogs.Calls().size(), shown) << "the file opens clean: " << Last();
    const std::vector<std::string> before = Cells();
    Recalc();
    for (int r = 1; r <= 4; ++r) {
        EXPECT_NEAR(Num(1, r), kOver, kTol) << r;
        EXPECT_NEAR(Radius(r), kRA + kOver, kTol) << "nothing moves: " << r;
        EXPECT_EQ(f->DataGrid->Cell(28, r), before[static_cast<std::size_t>(r * f->DataGrid->ColCount() + 28)]);
    }
    const std::string saved = JoinPath(folder, "P90b.TMF");
    SaveOnDataPage(saved);
    TMeasSection back;
    ASSERT_EQ(LoadTMF(saved, f->WorkMode, back), 4);
    for (std::size_t i = 0; i < 4; ++i) {
        SCOPED_TRACE(i);
        EXPECT_NEAR(back.Points[i].rdoff, kOver, 1e-4);
        EXPECT_EQ(back.Points[i].PR, 0.05);
        EXPECT_NEAR(back.Points[i].sd, measured.Points[i].sd, 1e-4);
        EXPECT_NEAR(back.Points[i].hzrad, measured.Points[i].hzrad, 1e-8);
        EXPECT_NEAR(back.Points[i].vrad, measured.Points[i].vrad, 1e-8);
    }
}

// Fault: a point moved by a typed 여굴량 or the mouse kept its prism radius and readings while its
// coordinates became the surface, so 재계산 put the surface out once more (a typed 0.30 became 0.33
// at radius 0.03). From the move on the point carries radius 0 and no reading.
TEST_P(PrismRadius, AMovedPointIsASurfacePointOfNoRadius)
{
    const std::string file = MeasureOnA("90", "Q90", kOver, 0.03);
    OpenOnDataPage(file);
    ASSERT_TRUE(f->DataGrid->UserEditCell(1, 2, "0.30"));
    const double a = kAngles[2] * kPi / 180;
    f->MouseEditRow = 3;
    MoveTunPntToMouse(*f, (kRA + 0.4) * std::sin(a), (kRA + 0.4) * std::cos(a));
    for (int r : {2, 3}) {
        EXPECT_EQ(LeadingFloat(f->DataGrid->Cell(28, r)), 0.0) << r;
        EXPECT_EQ(LeadingFloat(f->DataGrid->Cell(7, r)), 0.0) << r;
    }
    Recalc();
    EXPECT_NEAR(Num(1, 1), kOver, kTol);
    EXPECT_NEAR(Num(1, 2), 0.30, kTol);
    EXPECT_NEAR(Num(1, 3), 0.40, kTol);
    EXPECT_EQ(LeadingFloat(f->DataGrid->Cell(28, 1)), 0.03);
    const std::string saved = JoinPath(folder, "Q90b.TMF");
    SaveOnDataPage(saved);
    TMeasSection back;
    ASSERT_EQ(LoadTMF(saved, f->WorkMode, back), 4);
    EXPECT_EQ(back.Points[0].PR, 0.03);
    EXPECT_EQ(back.Points[1].PR, 0.0);
    EXPECT_EQ(back.Points[2].PR, 0.0);
    EXPECT_EQ(back.Points[1].sd, 0.0);
    const std::size_t shown = dialogs.Calls().size();
    OpenOnDataPage(saved);
    EXPECT_EQ(dialogs.Calls().size(), shown) << "the saved file opens clean: " << Last();
    EXPECT_NEAR(Num(1, 2), 0.30, kTol);
}

// Fault: the program's own TMF and TIN of such readings opened with "1 번째 자료 계산 이상 [좌표
// 오류]" on every point, and 면적 and 단면 출력 refused them, so a section measured by hand dropped
// out of the areas, volumes and sheets; in a shaft the TIN read 중심거리 larger by the radius than
// its TMF. They open, area and print as any other, with the TMF's 중심거리; a damaged one is still
// flagged.
TEST_P(PrismRadius, TheProgramsOwnFilesOpenAreaAndPrintAsAnyOther)
{
    const std::string tmf = MeasureOnA("90", "R90", kOver, 0.03);
    const std::string tin = ChangeFileExt(tmf, ".TIN");
    ASSERT_TRUE(FileExists(tin));
    TMeasSection measured;
    ASSERT_EQ(LoadTMF(tmf, f->WorkMode, measured), 4);

    const std::size_t shown = dialogs.Calls().size();
    f->pSurv->SetActivePage(f->pSurvData);
    OpenTMF(*f, tin, false, true);
    EXPECT_EQ(dialogs.Calls().size(), shown) << "the TIN opens clean: " << Last();
    for (int r = 1; r <= 4; ++r) {
        SCOPED_TRACE(r);
        EXPECT_NEAR(Num(1, r), kOver, kTol);
        EXPECT_EQ(LeadingFloat(f->DataGrid->Cell(28, r)), 0.03) << "the radius the TIN does not hold";
        // 중심거리: from the axis, in a shaft from the centre, of the prism centre, as the TMF has it.
        EXPECT_NEAR(Num(15, r), measured.Points[static_cast<std::size_t>(r - 1)].rtoff, kTol);
    }
    if (IsShaft) {
        EXPECT_NEAR(measured.Points[0].rtoff, kRA + kOver - 0.03, kTolExact);
    }
    const std::string fromTin = JoinPath(folder, "R90t.TMF");
    SaveOnDataPage(fromTin);
    TMeasSection back;
    ASSERT_EQ(LoadTMF(fromTin, f->WorkMode, back), 4);
    for (std::size_t i = 0; i < 4; ++i) EXPECT_NEAR(back.Points[i].rtoff, measured.Points[i].rtoff, 1e-4);

    // 면적 and the print list take both, with the areas of the measured breaks.
    const std::size_t listed = Messages().size();
    const auto rows = AreaRows({tmf, tin});
    EXPECT_EQ(Messages().size(), listed) << Messages().back().first;
    ASSERT_EQ(rows.size(), 2u);
    EXPECT_EQ(rows[0][0], 0.0);
    EXPECT_GT(rows[0][1], 0.0);
    for (int c = 0; c < 4; ++c) EXPECT_NEAR(rows[1][c], rows[0][c], 1e-3) << c;
    EXPECT_EQ(PrintList({tmf, tin}), (std::vector<std::string>{tmf, tin}));
    EXPECT_EQ(Messages().size(), listed) << Messages().back().first;

    // A file whose second point lies 1 cm off its section position is still flagged.
    measured.Points[1].e += 0.01;
    const std::string damaged = JoinPath(folder, "R90d.TMF");
    ASSERT_EQ(WriteTMF(damaged, measured.Points, measured.Target, false, f->WorkMode), 1);
    dialogs.AnswerMessage(IDOK);
    OpenOnDataPage(damaged);
    EXPECT_EQ(Last(), "2 번째 자료 계산 이상 [좌표 오류]");
}

// Fault: readings beside the corner of a wall and a flat invert, taken with a prism radius, had
// their surface point put on the invert's normal below the corner, up to 0.47 m from where the
// prism touched, and the program's own F7 file of them opened with "[좌표 오류]" while 면적 and 단면
// 출력 refused it. Each surface point lies the radius beyond its centre on the line from the
// corner, breaking by the centre's distance plus the radius; the TMF and the TIN open clean, area
// and print.
TEST_P(PrismRadius, ReadingsBesideACornerOpenAreaAndPrint)
{
    // "H": an arch of radius 5 over walls down to -2 and a flat invert, at every station.
    TSegList l, r, bl, br;
    TSeg s;
    s.SetArc(5, 0, 0, 2 * kPi, 1.5 * kPi);
    l.push_back(s);
    s.SetLine(-5, 0, -5, -2);
    l.push_back(s);
    s.SetLine(-5, -2, 0, -2);
    l.push_back(s);
    s.SetArc(5, 0, 0, 0, 0.5 * kPi);
    r.push_back(s);
    s.SetLine(5, 0, 5, -2);
    r.push_back(s);
    s.SetLine(5, -2, 0, -2);
    r.push_back(s);
    BottomHalves(-2, 6, bl, br);
    AddSection("H", 0, l, r, bl, br);
    SelTable.Clear();
    SelTable.Add(0, 200, "H", "");
    // Prism centres 0.30 from a corner, at angles from the wall's outward normal round toward the
    // invert's.
    const struct {
        int side;
        double deg;
    } readings[] = {{1, 10}, {1, 40}, {1, 70}, {-1, 40}};
    const auto outward = [](int side, double deg, double& ux, double& uy) {
        ux = side * std::cos(deg * kPi / 180), uy = -std::sin(deg * kPi / 180);
    };
    f->edPrismR->SetText("0.05");
    for (const auto& k : readings) {
        double ux, uy, e, n, z;
        outward(k.side, k.deg, ux, uy);
        World(90, k.side * 5 + 0.30 * ux, -2 + 0.30 * uy, 0, 0, 0, e, n, z);
        ScriptReadingAt(e, n, z);
    }
    const std::string tmf = MeasureFile("90", "H90", false, 4);
    TMeasSection measured;
    ASSERT_EQ(LoadTMF(tmf, f->WorkMode, measured), 4);
    for (std::size_t i = 0; i < 4; ++i) {
        SCOPED_TRACE(i);
        double ux, uy;
        outward(readings[i].side, readings[i].deg, ux, uy);
        const TTunPnt& p = measured.Points[i];
        EXPECT_NEAR(p.rdoff, 0.35, kTolExact);
        EXPECT_NEAR(p.sect_x, readings[i].side * 5 + 0.35 * ux, kTol);
        EXPECT_NEAR(p.sect_y, -2 + 0.35 * uy, kTol);
        EXPECT_EQ(p.PR, 0.05);
    }

    for (const bool tin : {false, true}) {
        SCOPED_TRACE(tin ? "TIN" : "TMF");
        const std::size_t shown = dialogs.Calls().size();
        f->pSurv->SetActivePage(f->pSurvData);
        OpenTMF(*f, tin ? ChangeFileExt(tmf, ".TIN") : tmf, false, tin);
        EXPECT_EQ(dialogs.Calls().size(), shown) << "opens clean: " << Last();
        for (int row = 1; row <= 4; ++row) {
            SCOPED_TRACE(row);
            const TTunPnt& p = measured.Points[static_cast<std::size_t>(row - 1)];
            EXPECT_NEAR(Num(1, row), 0.35, kTol);
            EXPECT_NEAR(Num(24, row), p.sect_x, kTol);
            EXPECT_NEAR(Num(25, row), p.sect_y, kTol);
            EXPECT_EQ(LeadingFloat(f->DataGrid->Cell(28, row)), 0.05);
        }
    }

    // 면적 and the print list take both, with the same areas; the sheet is drawn without a word.
    const std::size_t listed = Messages().size();
    const std::string tin = ChangeFileExt(tmf, ".TIN");
    const auto rows = AreaRows({tmf, tin});
    EXPECT_EQ(Messages().size(), listed) << Messages().back().first;
    ASSERT_EQ(rows.size(), 2u);
    EXPECT_GT(rows[0][1], 0.0);
    for (int c = 0; c < 4; ++c) EXPECT_NEAR(rows[1][c], rows[0][c], 1e-3) << c;
    EXPECT_EQ(PrintList({tmf, tin}), (std::vector<std::string>{tmf, tin}));
    for (int row : {1, 2}) {
        ASSERT_TRUE(f->GridStaP->UserSelectCell(0, row));
        ASSERT_TRUE(f->btnPrtM->UserClick());
        EXPECT_EQ(Messages().size(), listed) << Messages().back().first;
        ASSERT_EQ(f->PrintPoints.size(), 4u);
        for (std::size_t i = 0; i < 4; ++i) {
            EXPECT_NEAR(f->PrintPoints[i].sect_x, measured.Points[i].sect_x, kTol) << row << " " << i;
            EXPECT_NEAR(f->PrintPoints[i].sect_y, measured.Points[i].sect_y, kTol) << row << " " << i;
        }
    }
}

namespace {

// An emergency bay "BAY" (radius 5.8) from 100 to 140 whose axis lies 0.8 to the right, A on the
// alignment elsewhere; in a slope tunnel the profile rises 6 %.
class OffsetStep : public FieldValues {
protected:
    static constexpr double kRBay = 5.8, kBayOff = 0.8, kBreak = 0.02;
    void SetUp() override
    {
        FieldValues::SetUp();
        Register("BAY", kRBay, kBtA);
        SelTable.Clear();
        SelTable.Add(0, 100, "A", "");
        SelTable.Add(100, 140, "BAY", "");
        SelTable.Add(140, 200, "A", "");
        for (const auto& [sta, h] : std::vector<std::pair<double, double>>{
                 {0, 0}, {100, 0}, {100, kBayOff}, {140, kBayOff}, {140, 0}, {200, 0}})
            OffTable.Add(sta, h, 0, 0);
        if (IsSlope) {
            DeleteTRoad(Road);
            Road = CreateTRoad();
            ASSERT_TRUE(Road->AddLine(0, 2000, 1000, 200, 2000, 1200, -1));
            ASSERT_TRUE(Road->AddLineV(0, 50, 200, 50 + 200 * kGrade, 100 * kGrade));
        }
        ASSERT_TRUE(f->cbDblSectM->UserClick());
    }
    double Grade() const { return IsSlope ? kGrade : 0.0; }
    // Readings of the bay's wall kBreak outside it at the given section stations.
    void ScriptBay(const std::vector<double>& stations, double prism = 0.0)
    {
        for (std::size_t i = 0; i < stations.size(); ++i)
            ScriptOnCircle(stations[i], kAngles[i % 4], kRBay, kBreak, prism, kBayOff, 0.0, Grade());
    }
    static constexpr double kGrade = 0.06;
};

} // namespace

INSTANTIATE_TEST_SUITE_P(Modes, OffsetStep, ::testing::Values(wmTunnel, wmSlope), ModeName);

// Fault: the bay's file at 140 held points at 140.03-140.22 with 평면 이격 0 each (its header said
// 0.8), and read -0.74...-0.79 left and +0.71...+0.81 right where against the bay on its own axis
// they break by 0.02: the same on 측정 데이터, after 재계산, in 면적. A point takes the offsets on its
// target's side of a step between its station and the target's.
TEST_P(OffsetStep, TheBaysPointsPastItsEndBreakAgainstTheBayOnItsOwnAxis)
{
    ScriptBay({140.03, 140.08, 140.15, 140.22});
    const std::string file = MeasureFile("140", "BAY140", true, 4);
    TMeasSection bay, after;
    ASSERT_EQ(LoadTMF(file, f->WorkMode, bay), 4);
    ASSERT_EQ(LoadTMF(Second(file), f->WorkMode, after), 4);
    EXPECT_EQ(bay.Target.SectName, "BAY");
    EXPECT_EQ(bay.Target.HOff, kBayOff);
    EXPECT_EQ(after.Target.SectName, "A");
    EXPECT_EQ(after.Target.HOff, 0.0);
    for (std::size_t i = 0; i < 4; ++i) {
        SCOPED_TRACE(i);
        EXPECT_EQ(bay.Points[i].coff, kBayOff);
        EXPECT_NEAR(bay.Points[i].rdoff, kBreak, kTolExact);
        // Past the step the main section's points keep the offsets of their own station: A's wall
        // is measured from the alignment.
        const TTunPnt& p = after.Points[i];
        EXPECT_EQ(p.coff, 0.0);
        EXPECT_NEAR(p.rdoff, std::hypot(p.sect_x, p.sect_y) - kRA, kTol);
        EXPECT_NEAR(p.sect_x, bay.Points[i].sect_x + kBayOff, 1e-3);
    }

    const std::size_t shown = dialogs.Calls().size();
    OpenOnDataPage(file);
    EXPECT_EQ(dialogs.Calls().size(), shown) << "the file opens clean: " << Last();
    ExpectBreaks(kBreak);
    Recalc();
    ExpectBreaks(kBreak);
    for (int r = 1; r <= 4; ++r) EXPECT_NEAR(Num(18, r), kBayOff, kTol) << r;
    // A typed 여굴량, the mouse and Insert move points along the bay's outline on its own axis.
    ASSERT_TRUE(f->DataGrid->UserEditCell(1, 2, "0.30"));
    EXPECT_NEAR(Radius(2), kRBay + 0.30, kTol);
    EXPECT_NEAR(Num(18, 2), kBayOff, kTol);
    const double a = kAngles[3] * kPi / 180;
    f->MouseEditRow = 4;
    MoveTunPntToMouse(*f, (kRBay + 0.1) * std::sin(a), (kRBay + 0.1) * std::cos(a));
    EXPECT_NEAR(Num(1, 4), 0.1, kTol);
    ASSERT_TRUE(f->DataGrid->UserInsertRow(2));  // from the row above
    EXPECT_NEAR(Num(1, 2), kBreak + 0.1, kTol);
    EXPECT_NEAR(Num(18, 2), kBayOff, kTol);
    Recalc();
    EXPECT_NEAR(Num(1, 1), kBreak, kTol);
    EXPECT_NEAR(Num(1, 3), 0.30, kTol);
    EXPECT_NEAR(Num(1, 5), 0.1, kTol);
    // The saved file opens clean and keeps every break.
    const std::string saved = JoinPath(folder, "BAY140b.TMF");
    SaveOnDataPage(saved);
    const std::size_t again = dialogs.Calls().size();
    OpenOnDataPage(saved);
    EXPECT_EQ(dialogs.Calls().size(), again) << Last();
    EXPECT_NEAR(Num(1, 3), 0.30, kTol);

    // 면적: the bay's file has no under-break; its over-break is the 2 cm band all round its closed
    // outline, the breaks carried round the bottom.
    const auto rows = AreaRows({file});
    ASSERT_EQ(rows.size(), 1u);
    EXPECT_EQ(rows[0][0], 0.0);
    EXPECT_NEAR(rows[0][1], kBreak * kRBay * 2 * kPi, 2e-3);
}

// Fault: the bay's second-section file at 100 (points at 99.79-99.91, before the step) took the
// main section's offsets 0. It takes the bay's, as its header says.
TEST_P(OffsetStep, TheBaysFileAtItsStartTakesTheBaysOffsetsBeforeTheStep)
{
    // Taken with a prism radius of 3 cm: the second section's file, off its station and past a step.
    PrismRadius("0.03");
    ScriptBay({99.79, 99.83, 99.88, 99.91}, 0.03);
    const std::string file = MeasureFile("100", "S100", true, 4);
    TMeasSection bay;
    ASSERT_EQ(LoadTMF(Second(file), f->WorkMode, bay), 4);
    EXPECT_EQ(bay.Target.SectName, "BAY");
    EXPECT_EQ(bay.Target.HOff, kBayOff);
    for (const TTunPnt& p : bay.Points) {
        EXPECT_EQ(p.coff, kBayOff);
        EXPECT_EQ(p.PR, 0.03);
        EXPECT_NEAR(p.rdoff, kBreak, kTolExact);
    }
    for (const bool tin : {false, true}) {
        SCOPED_TRACE(tin ? "TIN" : "TMF");
        // 재계산 wrote the TMF's points anew: they are let go for the TIN's.
        if (tin) dialogs.AnswerMessage(IDNO);
        const std::size_t shown = dialogs.Calls().size() + (tin ? 1 : 0);
        f->pSurv->SetActivePage(f->pSurvData);
        OpenTMF(*f, tin ? ChangeFileExt(Second(file), ".TIN") : Second(file), false, tin);
        EXPECT_EQ(dialogs.Calls().size(), shown) << Last();
        EXPECT_EQ(f->lblSectNameDT->Caption(), "BAY");
        Recalc();
        ExpectBreaks(kBreak);
        for (int r = 1; r <= 4; ++r) EXPECT_EQ(LeadingFloat(f->DataGrid->Cell(28, r)), 0.03) << r;
    }
}
