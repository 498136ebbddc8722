// The profile of the slope-tunnel area tests: falling at 12 % to station 90, a vertical curve to
// -6 % at 130, then -6 % on; its grade and, in closed form, its length along the inclined axis.
#ifndef TESTS_REPORTS_SLOPE_PROFILE_H
#define TESTS_REPORTS_SLOPE_PROFILE_H

#include "TRoad.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>

inline void AddSlopeProfile(TRoad &road)
{
    ASSERT_TRUE(road.AddLineV(0, 50, 90, 39.2, -12));
    ASSERT_TRUE(road.AddCurveV(90, 39.2, 130, 35.6, -12, -6));
    ASSERT_TRUE(road.AddLineV(130, 35.6, 300, 25.4, -6));
}

// The grade (as a ratio) at a station.
inline double SlopeGrade(double s)
{
    if (s <= 90)
        return -0.12;
    if (s >= 130)
        return -0.06;
    return -0.12 + 0.06 * (s - 90) / 40;
}

// ∫√(1 + g²) ds from s1 to s2 (s1 <= s2): the grade linear in the station on the curve, constant on
// the grade lines.
inline double SlopeAxisLength(double s1, double s2)
{
    const auto primitive = [](double g) { return 0.5 * (g * std::sqrt(1 + g * g) + std::asinh(g)); };
    double length = 0.0;
    const double cuts[] = {s1, std::clamp(90.0, s1, s2), std::clamp(130.0, s1, s2), s2};
    for (int i = 0; i < 3; ++i) {
        const double a = cuts[i], b = cuts[i + 1];
        if (b <= a)
            continue;
        if (i == 1) // on the curve: dg/ds = 0.06 / 40
            length += (primitive(SlopeGrade(b)) - primitive(SlopeGrade(a))) / (0.06 / 40);
        else
            length += (b - a) * std::sqrt(1 + SlopeGrade(a) * SlopeGrade(a));
    }
    return length;
}

#endif
