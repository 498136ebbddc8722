// What the area and print page tests add to the circle design: measured-section files of points
// around its circles written by the program's own writer, and the shipped print templates put back.
#ifndef TESTS_REPORTS_REPORT_FIXTURE_H
#define TESTS_REPORTS_REPORT_FIXTURE_H

#include "CadFile.h"
#include "CircleDesign.h"
#include "FilePaths.h"
#include "MeasFiles.h"
#include "MeasTarget.h"
#include "Settings.h"
#include "SheetTemplates.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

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
