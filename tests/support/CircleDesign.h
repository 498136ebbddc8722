// The small design the measured-data and report tests measure in: an alignment due north with a
// flat profile and circular sections, and points measured around those circles and reduced.
#ifndef TESTS_CIRCLE_DESIGN_H
#define TESTS_CIRCLE_DESIGN_H

#include "Model.h"
#include "../model/model_fixture.h"

#include <gtest/gtest.h>

#include <cmath>
#include <vector>

constexpr double kR = 5.0;  // 본선A shotcrete; its excavation outline is kR + 0.5
constexpr double kRB = 6.0; // 본선B shotcrete, its only layer

// Thirteen directions from straight up, -1.2 .. 1.2 rad.
inline std::vector<double> Angles()
{
    std::vector<double> a;
    for (int i = 0; i <= 12; ++i)
        a.push_back(-1.2 + 0.2 * i);
    return a;
}

// Alignment due north from (E 0, N 0), stations 0..300, flat profile at 50 up to 280. Sections:
// 0..150 "본선A" (shotcrete circle kR, excavation circle kR + 0.5), 150..160 none, 160..200
// "없는단면" (not registered), 200..300 "본선B" (shotcrete circle kRB only).
inline void CircleDesign()
{
    Road = CreateTRoad();
    ASSERT_TRUE(Road->AddLine(0, 0, 0, 300, 0, 300, -1));
    ASSERT_TRUE(Road->AddLineV(0, 50, 280, 50, 0));
    AddCircleSection("본선A", 1, kR);
    AddCircleSection("본선A", 0, kR + 0.5);
    AddCircleSection("본선B", 1, kRB);
    SelTable.Add(0, 150, "본선A", "");
    SelTable.Add(160, 200, "없는단면", "");
    SelTable.Add(200, 300, "본선B", "");
}

// Points at r + d around the design circle r in the given directions, measured at the station
// and reduced as measuring reduces them.
inline std::vector<TTunPnt> CirclePoints(double sta, int layer, double r, double d,
                                         const std::vector<double> &angles = Angles())
{
    TSegList l, rr;
    CircleHalves(r, 0.0, l, rr);
    const TSegList oldL = SegL, oldR = SegR;
    SegL = l, SegR = rr;
    std::vector<TTunPnt> pnts;
    for (double a : angles) {
        TTunPnt p;
        p.TargetSta = sta;
        p.Which = layer;
        p.SetMeasured(12.5, 45.0, 90.0, (r + d) * std::sin(a), sta, 50.0 + (r + d) * std::cos(a), 0.0, 0.0);
        EXPECT_EQ(ProcessAPoint(&p, false, false, ProgramReduceMode()), 1);
        pnts.push_back(p);
    }
    SegL = oldL, SegR = oldR;
    return pnts;
}

#endif
