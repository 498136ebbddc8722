// A project of the blasting and standard-section tests: an alignment that turns right on a circle
// of radius 100 about (E 600, N 500), level at 50 up to station 50, a shotcrete section "C" (circle
// of radius 5 about the section origin) from station 0 to 60, and the section origin 0.5 m right of
// and 1.0 m above the alignment everywhere. World positions follow in closed form.
#ifndef TESTS_SURVEY_CURVED_PROJECT_H
#define TESTS_SURVEY_CURVED_PROJECT_H

#include "../model/model_fixture.h"
#include "fmFrameBox.h"
#include "survey_fixture.h"

#include <cmath>
#include <string>
#include <vector>

namespace curved {

constexpr double kR = 5.0;      // section radius
constexpr double kRoad = 100.0; // alignment radius
constexpr double kHOff = 0.5, kVOff = 1.0, kElev = 50.0;

// The point at station s and offset o (right positive) of the alignment.
inline void OnAlignment(double s, double o, double& e, double& n)
{
    e = 600 - (kRoad - o) * std::cos(s / kRoad);
    n = 500 + (kRoad - o) * std::sin(s / kRoad);
}

// World position of the section point (x, y) at station s.
inline void World(double s, double x, double y, double& e, double& n, double& z)
{
    OnAlignment(s, x + kHOff, e, n);
    z = kElev + y + kVOff;
}

// The station of a world point, from the circle's geometry.
inline double StationOf(double e, double n) { return kRoad * std::atan2(n - 500, 600 - e); }

inline std::vector<const TTmpEntity*> Overlay(const TframePaintBox* f, const std::string& name,
                                              const std::string& kind = "")
{
    std::vector<const TTmpEntity*> out;
    for (const auto& e : f->Overlay)
        if (e->Name == name && (kind.empty() || e->Kind == kind)) out.push_back(e.get());
    return out;
}

// A vertical-shaft project for the life of one test.
struct ShaftMode {
    ShaftMode() { IsShaft = 1; }
    ~ShaftMode() { IsShaft = 0; }
};

} // namespace curved

class CurvedProject : public SurveyWindowTest {
protected:
    void SetUp() override
    {
        SurveyWindowTest::SetUp();
        folder = SetProject(std::string("cp-") + ::testing::UnitTest::GetInstance()->current_test_info()->name());
        Road = CreateTRoad();
        const double len = curved::kRoad * kPi / 2;
        double e1, n1;
        curved::OnAlignment(len, 0, e1, n1);
        ASSERT_TRUE(Road->AddCircle(0, 500, 500, len, e1, n1, curved::kRoad, -1));
        ASSERT_TRUE(Road->AddLineV(0, curved::kElev, 50, curved::kElev, 0));
        AddCircleSection("C", 1, curved::kR);
        SelTable.Add(0, 60, "C", "");
        OffTable.Add(0, curved::kHOff, curved::kVOff, 0);
        OffTable.Add(100, curved::kHOff, curved::kVOff, 0);
        f->Pager1->SetActivePage(f->pSurvey);
    }
    // The project as a vertical shaft about (N 1000, E 2000) with "C" from height 0 to 20; the caller
    // holds a ShaftMode.
    void MakeShaftProject()
    {
        f->WorkMode = wmShaft;
        f->ed_cpt_n->SetText("1000");
        f->ed_cpt_e->SetText("2000");
        SelTable.Clear();
        SelTable.Add(0, 20, "C", "");
    }
    std::string folder;
};

#endif
