// The station mark of the plan and profile views: a red cross at a station of
// the current alignment, named "_StaPT", replaced by every new mark.
#ifndef SECTIONS_STATIONMARKER_H
#define SECTIONS_STATIONMARKER_H

class TF1;

// Nothing without an alignment. Removes the previous mark from both views,
// then marks the station: in the plan at its centre-line point with the kind
// of the element holding it beside the cross, in the profile at its design
// elevation; a view where the station has no point gets no mark. Both views
// are repainted. A failure only costs the mark: this runs from grid clicks
// and edits, which must go on.
void ShowStationMarker(TF1& f1, double station);

#endif
