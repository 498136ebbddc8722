// The small design the area and print page tests measure in: an alignment due north with a flat
// profile, circular sections, and measured-section files of points around them written by the
// program's own writer; the shipped print templates put back.
#ifndef TESTS_REPORTS_CIRCLE_DESIGN_H
#define TESTS_REPORTS_CIRCLE_DESIGN_H

#include "CadFile.h"
#include "FilePaths.h"
#include "MeasFiles.h"
#include "MeasTarget.h"
#include "Model.h"
#include "ModelGlobals.h"
#include "Reduction.h"
#include "Settings.h"
#include "SheetTemplates.h"
#include "model_fixture.h"

#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <string>
#include <vector>

constexpr double kR = 5.0; // 본선A shotcrete; its excavation outline is kR + 0.5

// Thirteen directions from straight up, -1.2 .. 1.2 rad.
inline std::vector<double> Angles()
{
    std::vector<double> a;
    for (int i = 0; i <= 12; ++i)
        a.push_back(-1.2 + 0.2 * i);
    return a;
}

// Alignment due north, stations 0..300, flat profile at 50. 0..150 "본선A" (shotcrete circle kR,
// excavation circle kR + 0.5), 160..200 "없는단면" (not registered), 200..300 "본선B".
inline void CircleDesign()
{
    Road = CreateTRoad();
    ASSERT_TRUE(Road->AddLine(0, 0, 0, 300, 0, 300, -1));
    ASSERT_TRUE(Road->AddLineV(0, 50, 280, 50, 0));
    AddCircleSection("본선A", 1, kR);
    AddCircleSection("본선A", 0, kR + 0.5);
    AddCircleSection("본선B", 1, 6.0);
    SelTable.Add(0, 150, "본선A", "");
    SelTable.Add(160, 200, "없는단면", "");
    SelTable.Add(200, 300, "본선B", "");
}

// Points at r + d around the design circle r in the given directions, measured at the station
// and reduced.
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

// A TMF file in the program folder of the design target at the station, points at d beyond the
// layer's circle; `change` may alter points or target first.
inline std::string WriteCircleTmf(const std::string &name, double sta, int layer, double d,
                                  const std::function<void(std::vector<TTunPnt> &, TSel2Meas &)> &change = {},
                                  int mode = 0, const std::vector<double> &angles = Angles())
{
    TSel2Meas t;
    EXPECT_EQ(MakeSel2Meas(layer, &t, sta, false, false, ""), 1);
    std::vector<TTunPnt> pnts = CirclePoints(sta, layer, layer == 1 ? kR : kR + 0.5, d, angles);
    if (change)
        change(pnts, t);
    const std::string path = JoinPath(ProgramFolder(), name);
    EXPECT_EQ(WriteTMF(path, pnts, t, false, mode), 1);
    return path;
}

// The three print templates in the program folder as shipped, for tests that replace or remove one
// (the tests of one executable may share a program folder).
inline void RestoreSheetTemplates()
{
    for (TSheetKind kind : {TSheetKind::Tunnel, TSheetKind::Shield, TSheetKind::Shaft})
        EXPECT_TRUE(WriteDxfFile(MakeSheetTemplate(kind), JoinPath(ProgramFolder(), SheetTemplateName(kind))));
}

#endif
