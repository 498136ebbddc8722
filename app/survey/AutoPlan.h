// The plain arithmetic of the automatic runs: the stations (or heights) of a run, the station
// files' names, and the corrections between the readings of one standard point.
#ifndef SURVEY_AUTOPLAN_H
#define SURVEY_AUTOPLAN_H

#include <string>

// Smallest station step and point spacing a run accepts: a smaller or negative one would never
// reach the end of the run, or of the outline.
inline constexpr double MinAutoStep = 0.001;

// Station k (from 0) of the run from `start` to `end` by `step` (>= MinAutoStep, start <= end):
// start + k * step, and `end` itself for the first one within 0.001 of it or beyond, which is
// the last (`last` set). Computed, not summed, so no rounding creeps in to give a near-duplicate
// last station.
double AutoStationAt(double start, double end, double step, long k, bool& last);

// The station file of `sta` in `folder`: base + integer part + "_" + four decimals + ".TMF"
// ("ABC" at 1234.321 gives "ABC1234_3210.TMF", at -5.5 "ABC-5_5000.TMF").
std::string AutoStationFileName(const std::string& folder, const std::string& base, double sta);
// The second section's twin: the name less its last four characters plus "_2nd.TMF".
std::string SecondSectionFileName(const std::string& name);

// Whether a reading's station difference may be judged: only a reduction that computed the
// station (status 0, 3 or 4) has one.
bool StationDifferenceKnown(int status);

// The difference the next aim corrects by, after attempt `attempt` (from 0) gave `d`: in the first
// two attempts `d` itself, which becomes the reference; later, `d` when it is no larger than the
// reference (and becomes it), else half of it (the reference stays).
struct TAimCorrection {
    double reference = 0.0;
    double Next(int attempt, double d);
};

// Halfway from a measured height to the wanted one.
inline double HalfwayHeight(double measured, double wanted) { return measured + (wanted - measured) / 2.0; }

#endif
