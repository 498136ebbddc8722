// The area summary of the area page: the listed files of one layer, station by station, with the
// volumes between neighbouring stations by the average-end-area rule and their running totals,
// once for the unrolled areas and once for the drawing-based ones.
//
// The distance between two stations is their difference (plan distance; height in a shaft) unless
// the summary is given another: in a slope tunnel, whose sections stand square to the grade, the
// distance along the inclined axis (ProfileLength). 거리차 shows the distance the volume is taken
// over; 누가거리 the first station plus the distances so far, or, where another distance is given,
// that distance from the first row on (0.000 there), so that the column never adds a plan station
// to distances along the incline.
//
// Areas m², volumes m³, stations m. A drawing-based area that could not be computed is "-": it
// shows as "-", and so do the volumes of the two intervals it bounds, which add nothing to the
// running totals (a 0 there would be a real area of nothing, carried into the volumes).
#ifndef REPORTS_AREA_TABLE_H
#define REPORTS_AREA_TABLE_H

#include <array>
#include <functional>
#include <string>
#include <vector>

class TRoad;

// Texts of a listed file's row: column 0 station, 1 layer text, 4..7 unrolled under, over,
// drawing-based under, over (as the list holds them; text that is no number reads as 0, except
// the "-" of a drawing-based area that was not computed).
struct TAreaFileRow {
    std::string Sta, Layer, Under, Over, CadUnder, CadOver;
};

// Columns of a summary row (GridArea).
enum : int {
    sumSta = 0, sumRunning = 1, sumDiff = 2, sumLayer = 3,
    sumUnder = 4, sumOver = 5, sumUnderVol = 6, sumUnderTotal = 7, sumOverVol = 8, sumOverTotal = 9,
    sumCadUnder = 10, sumCadOver = 11, sumCadUnderVol = 12, sumCadUnderTotal = 13, sumCadOverVol = 14,
    sumCadOverTotal = 15, SummaryColumns = 16
};
using TAreaSummaryRow = std::array<std::string, SummaryColumns>;

// The text of a drawing-based area that was not computed.
inline constexpr const char *NotComputed = "-";

// The distance from station s1 to station s2 of the listed rows (s1 the earlier row's).
using TStationDistance = std::function<double(double s1, double s2)>;

// The rows of `layer` (compared with the row's layer text) in list order; volumes over `distance`
// (unset: the stations' difference).
std::vector<TAreaSummaryRow> BuildAreaSummary(const std::vector<TAreaFileRow> &rows, const std::string &layer,
                                              const TStationDistance &distance = {});

// The length of the profile of `road` from plan station s1 to s2 (m, negative when s2 lies
// before s1): ∫√(1 + g²) ds, the distance along the inclined axis between the sections of a slope
// tunnel at those stations. Summed over chords at most 5 cm long split at the profile's element
// joints (exact on a grade line; on a vertical curve short by far less than a micrometre); a
// stretch where the profile gives no elevation counts its plan distance.
double ProfileLength(TRoad &road, double s1, double s2);

// A grid cell read as a number: its leading number, 0 for text that is none.
double CellNumber(const std::string &text);

#endif
