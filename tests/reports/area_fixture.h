// Profiles for the area tests: outlines built as section editing builds them, and points placed
// in section coordinates and reduced against an outline the way the measuring reduction does.
#ifndef TESTS_REPORTS_AREA_FIXTURE_H
#define TESTS_REPORTS_AREA_FIXTURE_H

#include "Model.h"
#include "Reduction.h"
#include "model_fixture.h"

#include <gtest/gtest.h>

#include <vector>

// A point at (x, y) reduced against the halves: piece, position, foot point and break distance.
inline TTunPnt ReducedAt(const TSegList &left, const TSegList &right, double x, double y)
{
    TTunPnt p;
    p.sect_x = x;
    p.sect_y = y;
    double dist = 0.0, fx = 0.0, fy = 0.0, pos = 0.0;
    p.pie = CalcPieDist(left, right, x, y, dist, fx, fy, pos);
    p.pie_dist = pos;
    p.onx = fx;
    p.ony = fy;
    p.rdoff = dist;
    return p;
}

// A flat-roofed outline: roof at height h from -w to w, walls down to 0.
inline void FlatRoofHalves(double h, double w, TSegList &left, TSegList &right)
{
    left.clear();
    right.clear();
    TSeg s;
    EXPECT_EQ(MakeSectLineSeg(s, 0.0, h, -w, h), -1);
    left.push_back(s);
    EXPECT_EQ(MakeSectLineSeg(s, -w, h, -w, 0.0), -1);
    left.push_back(s);
    EXPECT_EQ(MakeSectLineSeg(s, 0.0, h, w, h), 1);
    right.push_back(s);
    EXPECT_EQ(MakeSectLineSeg(s, w, h, w, 0.0), 1);
    right.push_back(s);
}

// Points at radius r about (0, 0) at the given angles from straight up (negative to the left).
inline std::vector<TTunPnt> OnCircle(const TSegList &left, const TSegList &right, double r,
                                     const std::vector<double> &angles)
{
    std::vector<TTunPnt> pnts;
    for (double a : angles)
        pnts.push_back(ReducedAt(left, right, r * std::sin(a), r * std::cos(a)));
    return pnts;
}

#endif
