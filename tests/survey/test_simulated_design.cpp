// The simulated instrument measures the design as it stands at the reading: after any change of the
// design, a reading at the station measured before lies the simulated over-break outside the design
// of that moment, worked out here in closed form from the geometry, not through the simulator or
// the measuring page.
#include "../model/model_fixture.h"
#include "ProjectCommands.h"
#include "survey_fixture.h"

#include <array>
#include <functional>

namespace {

using namespace Instrex;

constexpr double kOverbreak = 0.2;
// The wall is a mesh of chords between outline samples at most 5.5 m * pi / 128 apart and rings
// 0.5 m apart; the section-angle aim lies on the wall at the centre ring, so a reading lies at most
// the sagitta (5.7 * (1 - cos(pi / 256)) = 0.4 mm) inside the pushed-out outline, at the station.
constexpr double kTolBreak = 0.001;
constexpr double kTolSta = 0.001;
// A change that moves the wall by less than this where the readings meet it would show nothing.
constexpr double kMoved = 0.05;

// A design of the tests: a straight alignment due north from (E e0, N n0), its profile z0 at the
// start rising `grade` percent, the section origin hOff right of and vOff above it, one section "C"
// (a circle of radius r about the origin) over the whole table. In a vertical shaft the shaft
// centre is (N n0, E e0) and the table runs over the heights 0 to 20.
struct Design {
    double e0 = 2000, n0 = 1000, z0 = 50, grade = 0, hOff = 0, vOff = 0, r = 5;
};

// Station and break distance of the world point (e, n, z) against the design in work mode `mode`.
std::pair<double, double> StationAndBreak(const Design& d, int mode, double e, double n, double z)
{
    if (mode == wmShaft) return {z, std::hypot(e - d.e0, n - d.n0) - d.r};
    const double g = d.grade / 100, along = n - d.n0, up = z - d.z0;
    if (mode == wmSlope) {
        // The section stands square to the grade through the alignment's point (s, z0 + g s): its
        // plane meets the point where (along - s) + g (up - g s) = 0; y runs along the grade's
        // upward normal (0, -g, 1) / |.|.
        const double s = (along + g * up) / (1 + g * g);
        const double y = (up - g * s - g * (along - s)) / std::sqrt(1 + g * g);
        return {s, std::hypot(e - d.e0 - d.hOff, y - d.vOff) - d.r};
    }
    return {along, std::hypot(e - d.e0 - d.hOff, up - g * along - d.vOff) - d.r};
}

// The alignment of `d` as the element table's and the profile's 적 용 leave it: the program's
// alignment object kept, its elements replaced.
void ApplyAlignment(const Design& d)
{
    if (!Road) Road = CreateTRoad();
    TRoad* fresh = CreateTRoad();
    ASSERT_TRUE(fresh->AddLine(0, d.e0, d.n0, 200, d.e0, d.n0 + 200, -1));
    ASSERT_TRUE(fresh->AddLineV(0, d.z0, 200, d.z0 + 2 * d.grade, d.grade));
    std::swap(Road->Segs, fresh->Segs);
    std::swap(Road->N, fresh->N);
    std::swap(Road->VSegs, fresh->VSegs);
    std::swap(Road->VN, fresh->VN);
    DeleteTRoad(fresh);
    Road->CalcLength();
}

void ApplyOffsets(const Design& d)
{
    OffTable.Clear();
    if (d.hOff == 0 && d.vOff == 0) return;
    OffTable.Add(0, d.hOff, d.vOff, 0);
    OffTable.Add(200, d.hOff, d.vOff, 0);
}

class SimulatedDesign : public SurveyWindowTest {
protected:
    void SetUp() override
    {
        SurveyWindowTest::SetUp();
        folder = SetProject(std::string("sd-") + ::testing::UnitTest::GetInstance()->current_test_info()->name());
        SimSettings.World = {kOverbreak, 0.0, 0.0, 1, 8.0, 0.5, 128};
        SimSettings.SectionAim = true;
        SimSettings.Angle = 10.0;
        SimSettings.AngleStep = 20.0;
        f->Pager1->SetActivePage(f->pSurvey);
        f->pSurv->SetActivePage(f->pSurvMan);
    }
    void SetMode(int mode)
    {
        f->WorkMode = mode;
        IsSlope = mode == wmSlope;
        IsShaft = mode == wmShaft;
    }
    // The whole design of `d` in the program, as a project read from a file leaves it.
    void Install(const Design& d)
    {
        DeleteTRoad(Road);
        Road = nullptr;
        ClearSectList();
        SelTable.Clear();
        OffTable.Clear();
        AddCircleSection("C", 0, d.r);
        AddCircleSection("C2", 0, d.r + 0.5);
        if (IsShaft) {
            f->ed_cpt_n->SetText(FloatToStr(d.n0));
            f->ed_cpt_e->SetText(FloatToStr(d.e0));
            SelTable.Add(0, 20, "C", "");
            return;
        }
        ApplyAlignment(d);
        ApplyOffsets(d);
        SelTable.Add(0, 200, "C", "");
    }
    // Connected again with the instrument on the axis: 10 m before station 90, 1.5 m below the
    // section origin (in a shaft at the centre, its axis at 6.5).
    void Connect(const Design& d)
    {
        if (Connected()) {
            ASSERT_TRUE(f->btnLink->UserClick());
        }
        if (IsShaft)
            TypeStation(FloatToStr(d.n0), FloatToStr(d.e0), "5", "1.5");
        else
            TypeStation(FloatToStr(d.n0 + 80), FloatToStr(d.e0 + d.hOff),
                        FloatToStr(d.z0 + 0.8 * d.grade + d.vOff - 3), "1.5");
        ASSERT_TRUE(f->btnLink->UserClick());
        ASSERT_TRUE(Connected());
    }
    // 적 용 on 측정 with the station (a height in a shaft).
    void SetTarget(const char* sta)
    {
        f->edMeasSta->UserType(sta);
        ASSERT_TRUE(f->AdvGlowButton15->UserClick());
        ASSERT_EQ(CurSel2Meas.SectName, "C");
    }
    // 측정 [F5]: the point the instrument read.
    void Measure(double& e, double& n, double& z)
    {
        const int before = Bench().Count(SimOp::MeasureSHV);
        ASSERT_TRUE(f->btnMeas->UserClick());
        ASSERT_EQ(Bench().Count(SimOp::MeasureSHV), before + 1);
        ASSERT_EQ(Bench().Last(SimOp::MeasureSHV)->result, 1) << "the reading met no wall";
        e = CurTunPnt.e;
        n = CurTunPnt.n;
        z = CurTunPnt.z;
    }
    // A reading lies the over-break outside `d` at the station `sta`.
    void ExpectOnTheWallOf(const Design& d, double sta, const char* which)
    {
        double e = 0, n = 0, z = 0;
        ASSERT_NO_FATAL_FAILURE(Measure(e, n, z));
        const auto [s, brk] = StationAndBreak(d, f->WorkMode, e, n, z);
        EXPECT_NEAR(s, sta, kTolSta) << which;
        EXPECT_NEAR(brk, kOverbreak, kTolBreak) << which;
        last = {e, n, z};
    }
    // The last reading, against `d`, is off the wall of `d`: the change moved the wall there.
    void ExpectTheChangeMovedTheWall(const Design& d, double sta)
    {
        const auto [s, brk] = StationAndBreak(d, f->WorkMode, last[0], last[1], last[2]);
        EXPECT_GT(std::max(std::fabs(s - sta), std::fabs(brk - kOverbreak)), kMoved)
            << "the case does not move the wall where it is read";
    }
    std::string folder;
    std::array<double, 3> last{};
};

}  // namespace

// Fault: the wall was kept by station, layer, section name and the simulator's settings only: after
// a change of the design the readings at the same station met the wall of the design before (after
// 종단 이격 1.0 on 이격량, 0.24 m under-break against the design of the moment).
TEST_F(SimulatedDesign, AReadingAfterEachChangeOfTheDesignMeetsTheDesignOfThatMoment)
{
    const Design base;
    // The base design with one of its values changed.
    const auto with = [&base](double Design::*value, double v) {
        Design d = base;
        d.*value = v;
        return d;
    };
    const Design graded = with(&Design::grade, 10);
    const struct Case {
        const char* what;
        int mode;
        Design before, after;
        std::function<void(const Design& after)> change;
    } cases[] = {
        {"종단 이격 1.0 typed on 이격량 and 적 용", wmTunnel, base, with(&Design::vOff, 1.0),
         [this](const Design&) {
             f->Pager1->SetActivePage(f->pSectSta);
             ASSERT_TRUE(f->GridOffSec->UserEditCell(0, 1, "0"));
             ASSERT_TRUE(f->GridOffSec->UserEditCell(1, 1, "1.0"));
             ASSERT_TRUE(f->GridOffSec->UserEditCell(2, 1, "0"));
             ASSERT_TRUE(f->GridOffSec->UserEditCell(0, 2, "200"));
             ASSERT_TRUE(f->GridOffSec->UserEditCell(1, 2, "1.0"));
             ASSERT_TRUE(f->GridOffSec->UserEditCell(2, 2, "0"));
             ASSERT_TRUE(f->AdvGlowButton16->UserClick());
             double h = 0, v = 0;
             ASSERT_TRUE(OffTable.GetOffAtSta(90, h, v, false));
             ASSERT_EQ(v, 1.0);
             f->Pager1->SetActivePage(f->pSurvey);
         }},
        {"평면 이격 0.5", wmTunnel, base, with(&Design::hOff, 0.5), ApplyOffsets},
        {"the element table: the alignment 0.6 m further east", wmTunnel, base,
         with(&Design::e0, base.e0 + 0.6), ApplyAlignment},
        {"the profile 0.7 m higher", wmTunnel, base, with(&Design::z0, base.z0 + 0.7), ApplyAlignment},
        {"the section registered again under its name, radius 5.5", wmTunnel, base,
         with(&Design::r, 5.5),
         [](const Design& d) {
             TSect& c = *SectList[FindSectIndex("C", false)];
             c.ClearSegs(0, 0);
             TSegList l, r;
             CircleHalves(d.r, 0, l, r);
             for (const TSeg& p : l) c.Insert(0, -1, 0, p, -1);
             for (const TSeg& p : r) c.Insert(0, -1, 0, p, 1);
         }},
        {"the sections of a section file in place of the registered ones", wmTunnel, base,
         with(&Design::r, 4.6),
         [](const Design& d) {
             ClearSectList();
             AddCircleSection("C", 0, d.r);
         }},
        {"구간별 단면: the station in the interval of another section", wmTunnel, base,
         with(&Design::r, 5.5),
         [](const Design&) {
             TSel table;
             table.Add(0, 50, "C", "");
             table.Add(50, 200, "C2", "");
             SelTable = std::move(table);
         }},
        {"a slope tunnel's sections square to its grade", wmTunnel, graded, graded,
         [this](const Design&) { SetMode(wmSlope); }},
        {"the shaft's section registered again, radius 5.8", wmShaft, base,
         with(&Design::r, 5.8),
         [](const Design& d) {
             ClearSectList();
             AddCircleSection("C", 0, d.r);
         }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        SetMode(c.mode);
        Install(c.before);
        ASSERT_NO_FATAL_FAILURE(Connect(c.before));
        const char* sta = c.mode == wmShaft ? "12" : "90";
        ASSERT_NO_FATAL_FAILURE(SetTarget(sta));
        ExpectOnTheWallOf(c.before, LeadingFloat(sta), "before the change");
        ASSERT_NO_FATAL_FAILURE(c.change(c.after));
        ExpectTheChangeMovedTheWall(c.after, LeadingFloat(sta));
        // Again at once, and once more: every reading meets the changed design.
        ExpectOnTheWallOf(c.after, LeadingFloat(sta), "after the change");
        ExpectOnTheWallOf(c.after, LeadingFloat(sta), "the next reading");
    }
}

// Fault: after 열 기 of another project of the same work mode the simulator went on measuring the
// wall of the project before (every reading 0.8 m inside and 3.4 m short of the station) until the
// program was started again.
TEST_F(SimulatedDesign, AfterOpeningAnotherProjectOfTheSameModeTheReadingsMeetItsDesign)
{
    Design first, second;
    second.n0 -= 3.4;
    second.z0 += 0.8;
    second.r = 5.3;
    for (int mode : {wmTunnel, wmSlope, wmShaft}) {
        SCOPED_TRACE(mode);
        SetMode(mode);
        Design a = first, b = second;
        if (mode == wmSlope) a.grade = b.grade = 8;
        if (mode == wmShaft) {  // the same centre, a wider shaft
            b = first;
            b.r = 5.8;
        }
        // Both written to their files; the first opened and measured, then the second.
        const std::string fileA = JoinPath(folder, "A" + std::to_string(mode) + ".tpf");
        const std::string fileB = JoinPath(folder, "B" + std::to_string(mode) + ".tpf");
        Install(b);
        ASSERT_EQ(SaveProjectFile(*f, fileB), 1);
        Install(a);
        ASSERT_EQ(SaveProjectFile(*f, fileA), 1);
        for (const auto& [file, d] : {std::pair{fileA, a}, std::pair{fileB, b}}) {
            ProjectUnsaved = 0;
            f->ProjectChanged = 0;
            ScriptedDialogs dialogs;
            dialogs.AnswerFile(file);
            ASSERT_TRUE(f->btnPrjOpen->UserClick());
            ASSERT_EQ(f->ProjectFile, file);
            f->Pager1->SetActivePage(f->pSurvey);
            f->pSurv->SetActivePage(f->pSurvMan);
            ASSERT_NO_FATAL_FAILURE(Connect(d));
            const char* sta = mode == wmShaft ? "12" : "90";
            ASSERT_NO_FATAL_FAILURE(SetTarget(sta));
            ExpectOnTheWallOf(d, LeadingFloat(sta), file.c_str());
        }
        // The second project's wall is not the first one's where it was read.
        ExpectTheChangeMovedTheWall(a, mode == wmShaft ? 12 : 90);
    }
}
