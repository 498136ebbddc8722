// Station text in the surveyors' styles, and the stations of a range along the
// alignment as the coordinate page and the measuring-station lists list them.
//
//   stations in metres; a chain of the "No." styles is 20 m
#ifndef ALIGNMENT_STATIONLIST_H
#define ALIGNMENT_STATIONLIST_H

#include <cstddef>
#include <string>
#include <vector>

class TRoad;

// Station text styles, as the items of the style box.
enum : int { staKilo = 0, staChain = 1, staChainRest = 2 };

// The station as text: 0 "3K+123.123", 1 "No.156+3.123", 2 "+3.123" (the
// chain number alone at a whole chain); any other style plain decimals.
// `decimals` 0..4; any other value takes each style's fallback (4, 2, 2, 3).
std::string FormatSta(int decimals, int style, double station);

// No list grows beyond this: an interval of a millimetre over kilometres would
// otherwise fill memory and a drop-down list no one can use.
inline constexpr std::size_t MaxStaListCount = 100000;

// Appends to the empty `list`, ascending, no two within 0.001: the element
// start and end stations inside [startSta - 0.001, endSta + 0.001], the whole
// multiples of chainInterval (> 0) between the ends that lie on the alignment,
// the two ends when on the alignment, and startSta + k * interval (interval >=
// 0.001) up to endSta + 0.001 on the alignment. Earlier kinds win a near tie.
// Walks start no earlier than the alignment, so a range reaching far before it
// costs nothing. Returns the count (at most MaxStaListCount); 0 without an
// alignment or with one that is not valid.
int MakeStaList(TRoad* road, int chainInterval, std::vector<double>& list, double startSta, double endSta,
                double interval);

#endif
