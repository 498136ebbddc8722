// Stations of a range along the alignment, as the measuring-station lists and
// the coordinate page list them.
#ifndef SURVEY_STATIONLIST_H
#define SURVEY_STATIONLIST_H

#include <cstddef>
#include <vector>

class TRoad;

// No list grows beyond this: an interval of a millimetre over kilometres would
// otherwise fill memory and a drop-down list no one can use.
inline constexpr std::size_t MaxStaListCount = 100000;

// Appends to the empty `list`, ascending, no two within 0.001: the element
// start and end stations inside [startSta - 0.001, endSta + 0.001], the whole
// multiples of chainInterval (> 0) between the ends that lie on the alignment,
// the two ends when on the alignment, and startSta + k * interval (interval >=
// 0.001) up to endSta + 0.001 on the alignment. Earlier kinds win a near tie.
// Returns the count; 0 without an alignment or with one that is not valid.
int MakeStaList(TRoad* road, int chainInterval, std::vector<double>& list, double startSta, double endSta,
                double interval);

#endif
