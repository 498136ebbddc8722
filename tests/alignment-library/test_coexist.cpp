// The program includes Alinex and Geomex side by side. Both have a CCW with the same signature and
// different collinear rules; Alinex keeps its routines in its own namespace so that each caller
// gets the one it names and the link symbols never mix.
#include "Alinex.h"
#include "AlinexMath.h"
#include "Geomex.h"

#include <gtest/gtest.h>

namespace {

TEST(AlinexCoexistence, BothHeadersCompileAndEachCcwKeepsItsCollinearRule)
{
    // Point 2 beyond point 1 on one line: Alinex answers +1, Geomex 0 (collinear).
    EXPECT_EQ(Alinex::CCW(0, 0, 1, 0, 2, 0), 1);
    EXPECT_EQ(CCW(0, 0, 1, 0, 2, 0), 0);
    EXPECT_EQ(Geomex::CCW(0, 0, 1, 0, 2, 0), 0);
    // Turns agree where there is no collinear case.
    EXPECT_EQ(Alinex::CCW(0, 0, 1, 0, 1, 1), Geomex::CCW(0, 0, 1, 0, 1, 1));
}

TEST(AlinexCoexistence, NoValueIsTheSameNumber)
{
    EXPECT_EQ(ALINEX_NOVALUE, Geomex::NoValue);
}

} // namespace
