// The area summary of the area page: the listed files of one layer, station by station, with the
// volumes between neighbouring stations by the average-end-area rule and their running totals,
// once for the unrolled areas and once for the drawing-based ones.
//
// Areas m², volumes m³, stations m. A drawing-based area that could not be computed is "-": it
// shows as "-", and so do the volumes of the two intervals it bounds, which add nothing to the
// running totals (a 0 there would be a real area of nothing, carried into the volumes).
#ifndef REPORTS_AREA_TABLE_H
#define REPORTS_AREA_TABLE_H

#include <array>
#include <string>
#include <vector>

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

// The rows of `layer` (compared with the row's layer text) in list order.
std::vector<TAreaSummaryRow> BuildAreaSummary(const std::vector<TAreaFileRow> &rows, const std::string &layer);

// A grid cell read as a number: its leading number, 0 for text that is none.
double CellNumber(const std::string &text);

#endif
