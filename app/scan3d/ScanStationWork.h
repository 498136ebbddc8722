// A scan station as a measured section: its points read from the scan file, reduced against the
// alignment and the design section like measured points, thinned along the outline, and the
// names of the files the save of all stations writes.
#ifndef SCAN3D_SCANSTATIONWORK_H
#define SCAN3D_SCANSTATIONWORK_H

#include "Records.h"
#include "Reduction.h"
#include "ScanStations.h"

#include <string>
#include <vector>

// The filter's limits; 0.0001 or less means none (for the spacing: no thinning).
struct TScanFilter {
    double Spacing = 0.0;     // least spacing along the outline (m)
    double OverLimit = 0.0;   // largest over-break kept (m)
    double UnderLimit = 0.0;  // largest under-break kept (m)
};

// Keeps the first `count` points of `points` that are reduced and within the limits, thinned to
// the spacing along the outline from the centre line outward; a point after which the break
// changes kind (over, under, on the outline), each half's innermost and outermost point are
// always kept. The points must be sorted by outline position; the result is too.
void FilterScanPoints(int count, std::vector<TTunPnt> &points, const TScanFilter &filter);

// Outcomes of a station's preparation.
enum TScanPrep : int {
    ScanPrepared = 1,
    ScanPrepNoSection = -1,  // no section interval holds the station
    ScanPrepNoTarget = -2,   // the measuring target cannot be made
    ScanPrepNoData = -3,     // no scan point within the window
    ScanPrepNoZone = -4,     // the transition section cannot be built
};

// What a preparation needs besides the program-wide model: the scan file and its index.
struct TScanPrepInput {
    std::string ScanFile;
    const std::vector<DSPos> *Index = nullptr;
    double Station = 0.0;
    int Layer = 1;
    double Tolerance = 0.05;
    std::string SettingsPath;
    TReduceMode Mode;
};
// Makes `target` for the station, reads the station's points into `points` (emptied first), makes
// the target's section current (outline, display and bottom line), reduces every point at its own station and sorts
// them by outline position. `sectName` gets the name of the interval's section when there is one.
// A point that cannot be reduced keeps its status above 0.
int PrepareScanStationPoints(const TScanPrepInput &in, TSel2Meas &target, std::vector<TTunPnt> &points,
                             std::string &sectName);

// The file of one station in the save of all stations: folder + "\" + prefix + "_" + the
// station's integer part (with its sign) + "_" + its three decimals + ".TMF".
std::string ScanStationFileName(const std::string &folder, const std::string &prefix, double station);

#endif
