// What the area and print page tests add to the circle design: measured-section files of points
// around its circles written by the program's own writer, and the shipped print templates put back.
#ifndef TESTS_REPORTS_REPORT_FIXTURE_H
#define TESTS_REPORTS_REPORT_FIXTURE_H

#include "CadFile.h"
#include "CircleDesign.h"
#include "FilePaths.h"
#include "MeasFiles.h"
#include "MeasTarget.h"
#include "Reduction.h"
#include "SectSelect.h"
#include "Settings.h"
#include "SheetTemplates.h"

#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <string>
#include <vector>

// Areas of points at r + d around a circle of radius r at Angles() (2.4 rad over the crown): the
// circle is a closed outline, and the rest of it, round the bottom across the outline's ends, a
// stretch of 3.9 rad with no point (19 times the spacing beside it) whose ends' breaks are
// carried round it. Unrolled d r over the whole circle; drawn the chords' triangles less the
// design sector, and round the bottom ½∫((r + d)² − r²) dθ (negative for points inside).
inline double CircleUnrolledOver(double r, double d) { return d * r * 2 * M_PI; }
inline double CircleDrawnOver(double r, double d)
{
    const std::vector<double> a = Angles();
    double chords = 0.0;
    for (std::size_t i = 1; i < a.size(); ++i)
        chords += 0.5 * (r + d) * (r + d) * std::sin(a[i] - a[i - 1]);
    return chords - 0.5 * r * r * 2.4 + (2 * M_PI - 2.4) * (r * d + d * d / 2);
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

// On the circle design's alignment, sections meeting at 100 with a step of the offsets there:
// "첫단면" (shotcrete circle kFirstR) up to 100 with the section origin on the alignment, "둘째단면"
// (shotcrete circle kSecondR) from 100 with the origin 0.5 m right of it. A double-section
// measurement at 100 measures against both.
constexpr double kFirstR = 5.3, kSecondR = 6.0;
inline void SecondSectionAt100()
{
    AddCircleSection("첫단면", 1, kFirstR);
    AddCircleSection("둘째단면", 1, kSecondR);
    SelTable.Clear();
    SelTable.Add(0, 100, "첫단면", "");
    SelTable.Add(100, 200, "둘째단면", "");
    OffTable.Clear();
    OffTable.Add(0, 0, 0, 0);
    OffTable.Add(100, 0, 0, 0);
    OffTable.Add(100, 0.5, 0, 0);
    OffTable.Add(200, 0.5, 0, 0);
}

// The shotcrete points of the design target at the station (its second section with `second`),
// at r + d about the section's origin in the directions of Angles(), in the section's own plane
// as the instrument is aimed, reduced against that section on its side as measuring does.
inline std::vector<TTunPnt> SidePoints(double sta, bool second, double r, double d, TSel2Meas &t)
{
    EXPECT_EQ(MakeSel2Meas(1, &t, sta, second, false, ""), 1);
    TDesignLists lists;
    EXPECT_TRUE(TargetDesignLists(t, "", lists));
    const TReduceMode mode = ProgramReduceMode();
    std::vector<TTunPnt> pnts;
    for (double a : Angles()) {
        double E = 0, N = 0, Z = 0;
        EXPECT_TRUE(CalcSectNEZ(E, N, sta, (r + d) * std::sin(a), (r + d) * std::cos(a), Z, mode, second));
        TTunPnt p;
        p.TargetSta = sta;
        p.Which = 1;
        p.SetMeasured(12.5, 45.0, 90.0, E, N, Z, 0.0, 0.0);
        EXPECT_EQ(ReducePointAgainst(&p, false, second, lists.Ref(), mode), 1);
        pnts.push_back(p);
    }
    return pnts;
}

// Those points as the program's writer writes them in the program folder: a TMF file, and its TIN
// file beside it.
inline std::string WriteSideTmf(const std::string &name, double sta, bool second, double r, double d)
{
    TSel2Meas t;
    const std::vector<TTunPnt> pnts = SidePoints(sta, second, r, d, t);
    const std::string path = JoinPath(ProgramFolder(), name);
    EXPECT_EQ(WriteTMF(path, pnts, t, true, 0), 1);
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
