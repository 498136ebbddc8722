// The fixture of the tests of points and their target on 측정 데이터: a straight level alignment due
// north with section "A" (radius 5.3) up to station 100 and "B" (radius 6.0) from there, a virtual
// tunnel 0.2 outside A, the simulated instrument connected, and the pages' controls and files.
#ifndef TESTS_SURVEY_POINTS_TARGET_FIXTURE_H
#define TESTS_SURVEY_POINTS_TARGET_FIXTURE_H

#include "../model/model_fixture.h"
#include "CalcArea.h"
#include "Format.h"
#include "MeasFiles.h"
#include "MeasuredEdit.h"
#include "MeasuredGrid.h"
#include "MeasuredOpen.h"
#include "ShellTestSupport.h"
#include "ViewFrames.h"
#include "fmFrameBox.h"
#include "survey_fixture.h"

#include <cmath>
#include <filesystem>

namespace points_target {

using namespace Instrex;

using namespace Instrex;

constexpr double kRA = 5.3;   // "A", the first section up to station 100
constexpr double kRB = 6.0;   // "B", from 100: the second section there
constexpr double kOver = 0.2; // of the virtual tunnel, built on A at 100
constexpr double kBtA = -3.0, kBtB = -2.0;  // heights of the two bottom lines
// Break distances of the simulated readings: a mesh of chords (see the manual measuring tests).
constexpr double kTolBreak = 0.001;
constexpr double kTol = 1e-4;  // metres: grid cells hold 4 decimals

class PointsTarget : public SurveyWindowTest, public ::testing::WithParamInterface<int> {
protected:
    void SetUp() override
    {
        SurveyWindowTest::SetUp();
        folder = SetProject(std::string("pt-") + std::to_string(GetParam()));
        f->WorkMode = GetParam();
        IsSlope = GetParam() == wmSlope;
        IsShaft = GetParam() == wmShaft;
        f->ed_cpt_n->SetText("1080");
        f->ed_cpt_e->SetText("2000");
        // Straight alignment due north from (E 2000, N 1000), level at 50.
        Road = CreateTRoad();
        ASSERT_TRUE(Road->AddLine(0, 2000, 1000, 200, 2000, 1200, -1));
        ASSERT_TRUE(Road->AddLineV(0, 50, 200, 50, 0));
        Register("A", kRA, kBtA);
        Register("B", kRB, kBtB);
        SelTable.Add(0, 100, "A", "");
        SelTable.Add(100, 200, "B", "");
        SimSettings.World = {kOver, 0.0, 0.0, 1, 8.0, 0.5, 128};
        SimSettings.SectionAim = true;
        SimSettings.Angle = 10.0;
        SimSettings.AngleStep = 45.0;
        TypeStation("1080", "2000", "47", "1.5");
        ASSERT_TRUE(f->btnLink->UserClick());
        ASSERT_TRUE(Connected());
        f->Pager1->SetActivePage(f->pSurvey);
        f->pSurv->SetActivePage(f->pSurvMan);
    }
    void TearDown() override
    {
        EXPECT_EQ(dialogs.Pending(), 0u) << "scripted answers left";
        SurveyWindowTest::TearDown();
        IsSlope = IsShaft = 0;
    }

    // A circle of radius r with a bottom line at height bt, excavation layer.
    static void Register(const std::string& name, double r, double bt)
    {
        TSegList l, rr, bl, br;
        CircleHalves(r, 0.0, l, rr);
        BottomHalves(bt, r + 1.0, bl, br);
        AddSection(name, 0, l, rr, bl, br);
    }
    static void RegisterAgain(const std::string& name, double r, double bt)
    {
        ASSERT_TRUE(DeleteSect(FindSectIndex(name, false)));
        Register(name, r, bt);
    }
    void SetTarget(const char* sta)
    {
        f->pSurv->SetActivePage(f->pSurvMan);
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
    // Points measured at `sta` and saved with F7 as <name>.TMF (and <name>_2nd.TMF for a double
    // section); the path of the first.
    std::string MeasureFile(const char* sta, const char* name, bool dbl, int n = 4)
    {
        if (f->cbDblSectM->Checked() != dbl) {
            EXPECT_TRUE(f->cbDblSectM->UserClick());
        }
        SetTarget(sta);
        MeasureAndRegister(n);
        const std::string file = JoinPath(folder, std::string(name) + ".TMF");
        dialogs.AnswerFile(file);
        EXPECT_TRUE(f->btnSave->UserClick());
        EXPECT_EQ(Rows(false), 0);
        return file;
    }
    std::string Second(const std::string& file) const { return file.substr(0, file.size() - 4) + "_2nd.TMF"; }
    void OpenOnDataPage(const std::string& file)
    {
        f->pSurv->SetActivePage(f->pSurvData);
        OpenTMF(*f, file, false, false);
    }
    int Rows(bool second)
    {
        std::vector<TTunPnt> p;
        if (second)
            Grid2ndToTunPnts(*f, p);
        else
            GridToTunPnts(*f, p);
        return static_cast<int>(p.size());
    }
    double Num(int c, int r) const { return LeadingFloat(f->DataGrid->Cell(c, r)); }
    double Radius(int r) const { return std::hypot(Num(24, r), Num(25, r)); }
    void ExpectBreaks(double d)
    {
        ASSERT_GT(Rows(false), 0);
        for (int r = 1; r <= Rows(false); ++r) EXPECT_NEAR(Num(1, r), d, kTolBreak) << "row " << r;
    }
    void Recalc()
    {
        dialogs.AnswerMessage(IDYES).AnswerMessage(IDOK);
        ASSERT_TRUE(f->btnRecalc->UserClick());
        EXPECT_EQ(dialogs.Calls().back().text, "[측정 좌표 기준]으로 데이터 재계산을 완료했습니다.");
    }
    // A spot marked and measured on 발파점 마킹 (측정 모드) at the station, section (1, 4).
    void MarkAndMeasureAt(const char* sta)
    {
        f->pSurv->SetActivePage(f->pSurvBalpa);
        f->rb_bl_esl->SetItemIndex(0);
        f->edBLSta->UserType(sta);
        ASSERT_TRUE(f->AdvGlassButton40->UserClick());
        f->GridBL->SetCell(1, 1, "1.0");
        f->GridBL->SetCell(2, 1, "4.0");
        f->cbMeasureBL->SetChecked(true);
        f->edtIncBL->UserType("0");
        f->edtStartNoBL->UserType("1");
        ASSERT_TRUE(f->btnMarkingBL->UserClick());
        ASSERT_EQ(CurTunPnt.err_no, 0);
    }
    // The section's text after the grid's place in the messages.
    std::string Place(const char* sta) const { return std::string(IsShaft ? "높이 " : "스테이션 ") + sta + ", 굴착"; }
    std::string Last() const { return dialogs.Calls().empty() ? "" : dialogs.Calls().back().text; }
    // Every cell of the grid, to tell that a refused command changed nothing.
    std::vector<std::string> Cells() const
    {
        std::vector<std::string> out;
        for (int r = 0; r < f->DataGrid->RowCount(); ++r)
            for (int c = 0; c < f->DataGrid->ColCount(); ++c) out.push_back(f->DataGrid->Cell(c, r));
        return out;
    }
    // The drawing-based under-break of the grid against a section's outline.
    double DrawnUnder(const std::string& name)
    {
        TSegList l, r;
        GetSectSegList(FindSectIndex(name, false), 0, 0, l, r);
        std::vector<TTunPnt> pnts;
        GridToTunPnts(*f, pnts);
        std::sort(pnts.begin(), pnts.end(), [](auto& a, auto& b) { return a.pie_dist < b.pie_dist; });
        TSCalcArea calc(l, r, pnts);
        double under = 0.0, over = 0.0;
        EXPECT_EQ(calc.Calc(under, over), 1);
        return under;
    }
    double Area()
    {
        EXPECT_TRUE(f->btnArea->UserClick());
        return LeadingFloat(f->lblCADRC->Caption());
    }

    std::string folder;
    ScriptedDialogs dialogs;
};

inline std::string ModeName(const ::testing::TestParamInfo<int>& i)
{
    return i.param == wmTunnel ? "General" : i.param == wmSlope ? "Slope" : "Shaft";
}

} // namespace points_target

#endif
