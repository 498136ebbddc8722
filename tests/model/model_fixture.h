// Shared fixture of the model tests: the program-wide state is reset around every test, and a few
// builders make the sections and alignments the tests reduce against.
#ifndef MODEL_TEST_FIXTURE_H
#define MODEL_TEST_FIXTURE_H

#include "Geomex.h"
#include "Model.h"
#include "TRoad.h"

#include <gtest/gtest.h>

#include <cmath>
#include <numbers>
#include <string>
#include <utility>
#include <vector>

inline constexpr double kPi = std::numbers::pi;

class ModelTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        ResetModelGlobals();
        ModelMessageHook = [this](const std::string &text, const std::string &caption) {
            messages.emplace_back(text, caption);
        };
    }
    void TearDown() override { ResetModelGlobals(); }

    std::vector<std::pair<std::string, std::string>> messages; // (text, caption) shown
};

// Circle of radius r about (0, cy) as four quarter arcs, built through the piece builders the way
// section editing builds them (each half from the crown outwards).
inline void CircleHalves(double r, double cy, TSegList &left, TSegList &right)
{
    left.clear();
    right.clear();
    const double pts[3][2] = {{0.0, cy + r}, {r, cy}, {0.0, cy - r}};
    for (int k = 0; k < 2; ++k) {
        TSeg s;
        EXPECT_EQ(MakeSectArcSeg(s, r, 0.0, cy, -pts[k][0], pts[k][1], -pts[k + 1][0], pts[k + 1][1]), -1);
        left.push_back(s);
        EXPECT_EQ(MakeSectArcSeg(s, r, 0.0, cy, pts[k][0], pts[k][1], pts[k + 1][0], pts[k + 1][1]), 1);
        right.push_back(s);
    }
}

// Horizontal bottom line at height y from -w to w.
inline void BottomHalves(double y, double w, TSegList &left, TSegList &right)
{
    left.clear();
    right.clear();
    TSeg s;
    EXPECT_EQ(MakeSectLineSeg(s, -w, y, 0.0, y), -1);
    left.push_back(s);
    EXPECT_EQ(MakeSectLineSeg(s, 0.0, y, w, y), 1);
    right.push_back(s);
}

// Registers a section whose outline of `layer` is the given halves (and bottom line when given).
inline int AddSection(const std::string &name, int layer, const TSegList &left, const TSegList &right,
                      const TSegList &btLeft = {}, const TSegList &btRight = {})
{
    const int i = FindSectIndex(name, true);
    TSect &s = *SectList[i];
    for (const TSeg &p : left)
        s.InsertSeg(-1, layer, p, -1);
    for (const TSeg &p : right)
        s.InsertSeg(-1, layer, p, 1);
    for (const TSeg &p : btLeft)
        s.InsertBottomSeg(-1, layer, p, -1);
    for (const TSeg &p : btRight)
        s.InsertBottomSeg(-1, layer, p, 1);
    return i;
}

inline int AddCircleSection(const std::string &name, int layer, double r, double cy = 0.0)
{
    TSegList l, rr;
    CircleHalves(r, cy, l, rr);
    return AddSection(name, layer, l, rr);
}

#endif
