// Standard survey points of a design section at a station: points on the outline of one layer,
// spaced along it from the crown, kept within a sector of directions or a band of heights, moved
// off the outline by an offset and, when asked, placed in world coordinates.
//
//   Outline position: running length along the outline from the outer end of the left half, over
//   the crown, to the outer end of the right half (m).
//   Directions: at the section origin from +x (right, looking ahead) counter-clockwise; the
//   sector's angles come as packed D.MMSS numbers.
//   Offset: + moves a point outward, away from the inside of the section (m).
//   Heights: section y (m); in a vertical shaft the station is the height.
#ifndef SURVEY_STDPOINTS_H
#define SURVEY_STDPOINTS_H

#include "Records.h"
#include "Reduction.h"

#include <string>
#include <vector>

// Results below 0. The callers turn them into their own messages.
enum : int {
    StdPntNoSection = -1,     // not in the library, zone built for another layer, or no outline
    StdPntNoCrown = -2,       // nothing of the outline straight above the section origin
    StdPntLimitsSwapped = -5, // upper limit below the lower limit
    StdPntNoUpperCross = -6,  // a line at the upper limit misses one side of the outline
    StdPntNoLowerCross = -7,  // a line at the lower limit misses one side of the outline
    StdPntBadInterval = -8,   // spacing below 0.001 (or no number): the walks would never end
};

inline constexpr double MinStdPntInterval = 0.001;

// Both return the number of points placed in `out` (emptied first) or one of the codes above, with
// `out` then left as it was. With `world`, every point also gets station, layer, design elevation
// and offsets, and E, N, Z where `mode` lets them be computed.
int StdPointsByAngle(const std::string& sectName, int layer, double sta, double offset, double interval,
                     double startDms, double endDms, std::vector<TTunPnt>& out, bool world, const TReduceMode& mode);
int StdPointsByHeight(const std::string& sectName, int layer, double sta, double offset, double interval,
                      double upper, double lower, std::vector<TTunPnt>& out, bool world, const TReduceMode& mode);

// The progress label's text for a result below 1 (the automatic runs share it).
std::string StdPointsResultText(int code);

#endif
