// The profile of the slope-tunnel tests at the joints of a profile: +12 % up to a vertical curve of
// 60 m from station B to B + 60 (its VIP at B + 30), then -12 % on; with sign -1 the same as a sag.
// Its elevation and grade in closed form, written about the curve's start.
#ifndef TESTS_MODEL_CREST_PROFILE_H
#define TESTS_MODEL_CREST_PROFILE_H

#include "TRoad.h"

#include <gtest/gtest.h>

#include <algorithm>

struct CrestProfile {
    double B = 100.0;    // the curve's start
    double ZB = 62.0;    // elevation there
    double sign = 1.0;   // -1: a sag

    double Z(double s) const
    {
        const double x = std::clamp(s - B, 0.0, 60.0);
        return ZB + sign * (0.12 * std::min(s - B, 0.0) + 0.12 * x - 0.002 * x * x - 0.12 * std::max(s - B - 60, 0.0));
    }
    double G(double s) const { return sign * std::clamp(0.12 - 0.004 * (s - B), -0.12, 0.12); }
    // The grade line from station 0, the curve and the grade line to `end`.
    void AddTo(TRoad &road, double end) const
    {
        ASSERT_TRUE(road.AddLineV(0, Z(0), B, Z(B), 12 * sign));
        ASSERT_TRUE(road.AddCurveV(B, Z(B), B + 60, Z(B + 60), 12 * sign, -12 * sign));
        ASSERT_TRUE(road.AddLineV(B + 60, Z(B + 60), end, Z(end), -12 * sign));
    }
};

// The crest (sign 1) or the sag (-1) over 100-160, from 50 m at station 0.
inline CrestProfile CrestOverHundred(double sign) { return CrestProfile{100.0, 50.0 + 12.0 * sign, sign}; }

#endif
