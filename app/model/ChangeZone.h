// Transition-zone section: the outline (and bottom line) of a "변화구간" interval, interpolated by
// station between the sections before and after the zone.
#ifndef MODEL_CHANGE_ZONE_H
#define MODEL_CHANGE_ZONE_H

#include <string>

// Builds the zone section of `layer` at `sta` into ZoneSegL/ZoneSegR (and ZoneSegL_BT/ZoneSegR_BT
// when both neighbours have bottom lines). 1 when available (built now or kept from the previous
// call at the same layer and station, while the zone's interval, its neighbours, their pieces and the
// step setting are as they were), 0 when it could not be built. The step count comes from
// key ML_VARCNT of section DISPLAY of the settings file when it is a finite number whose whole part
// is 1 to MaxZoneSteps, else from the outline lengths (one step per 0.02 m of the longer neighbour,
// at most MaxZoneSteps).
int CalcChangeZoneSect(int layer, double sta, const std::string &settingsPath);

// Most steps per half outline of a zone section. Each step is a point kept per half; a count far
// beyond what a tunnel outline needs (200 m at one step per 0.02 m) is a damaged setting or
// section, and would cost seconds and hundreds of megabytes per build.
inline constexpr long MaxZoneSteps = 10000;

#endif
