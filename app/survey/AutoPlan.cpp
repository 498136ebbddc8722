/*
 * Does the arithmetic of the automatic runs without touching page or instrument; TAimCorrection
 * alone keeps state, between one point's readings.
 */
#include "AutoPlan.h"

#include "FilePaths.h"

#include <cmath>
#include <cstdio>

double AutoStationAt(double start, double end, double step, long k, bool& last)
{
    const double sta = start + static_cast<double>(k) * step;
    last = sta >= end - 0.001;
    // From 0 to 10 by 3, k = 3 gives 9, and k = 4 gives 12, returned as 10.
    return last ? end : sta;
}

std::string AutoStationFileName(const std::string& folder, const std::string& base, double sta)
{
    char text[64];
    std::snprintf(text, sizeof text, "%.4f", sta);
    std::string s = text;
    const auto dot = s.find('.');
    if (dot != std::string::npos) s[dot] = '_';
    return JoinPath(folder, base + s + ".TMF");
}

std::string SecondSectionFileName(const std::string& name)
{
    return (name.size() >= 4 ? name.substr(0, name.size() - 4) : std::string()) + "_2nd.TMF";
}

bool StationDifferenceKnown(int status) { return status == 0 || status == 3 || status == 4; }

double TAimCorrection::Next(int attempt, double d)
{
    if (attempt < 2 || std::fabs(d) <= std::fabs(reference)) {
        reference = d;
        return d;
    }
    // With reference 0.2, a third reading of 0.5 yields 0.25.
    return d / 2.0;
}
