// Transition-zone section: the outline (and bottom line) of a "변화구간" interval, interpolated by
// station between the sections before and after the zone.
#ifndef MODEL_CHANGE_ZONE_H
#define MODEL_CHANGE_ZONE_H

#include <string>

// Builds the zone section of `layer` at `sta` into ZoneSegL/ZoneSegR (and ZoneSegL_BT/ZoneSegR_BT
// when both neighbours have bottom lines). 1 when available (built now or kept from the previous
// call at the same layer and station), 0 when it could not be built. The step count comes from
// key ML_VARCNT of section DISPLAY of the settings file when it is at least 1, else from the
// outline lengths (one step per 0.02 m of the longer neighbour).
int CalcChangeZoneSect(int layer, double sta, const std::string &settingsPath);

#endif
