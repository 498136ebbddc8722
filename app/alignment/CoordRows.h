// The coordinate page's computations: the corners of a four-cornered
// structure at a station, the station coordinate table and its CSV text.
//
//   s station (m), o offset (m, positive right of increasing station)
//   azimuths in radians clockwise from north; the point at distance d in
//   direction b from (N, E) is (N + d cos b, E + d sin b)
#ifndef ALIGNMENT_COORDROWS_H
#define ALIGNMENT_COORDROWS_H

#include "CellTable.h"

#include <string>
#include <vector>

class TRoad;
class TOff;

struct TPlanPoint {
    double N = 0.0;
    double E = 0.0;
};

// Placements of the structure: a parallelogram whose ends stay parallel to
// the alignment, or a true rectangle turned about its centre.
enum : int { rectDeflection = 0, rectCentre = 1 };

struct TRectInput {
    double Sta = 0.0;
    double Offset = 0.0;  // of the structure centre
    double Width = 0.0;   // W, across; its absolute value is used
    double Length = 0.0;  // L, along; its absolute value is used
    double Angle = 0.0;   // crossing angle, radians: 0 along increasing station
    int Mode = rectCentre;
};

struct TRectCorners {
    TPlanPoint S, M, A, B, C, D;
};

// The corners from the station point S and the normal azimuth `a` (towards
// positive offsets) at the station.
TRectCorners RectCorners(const TRectInput& in, TPlanPoint s, double a);

// The same on the alignment: false when the station lies on no element.
bool RectCornersOnRoad(TRoad& road, const TRectInput& in, TRectCorners& out);

// The profile elevation below a plan point: the station of its foot on the
// alignment and the elevation there. False when no element takes the point or
// the profile gives no elevation.
bool ElevationBelow(TRoad& road, TPlanPoint p, double& sta, double& z);

// ---- station coordinate table (GridSta) ----
// Columns: 0 station text, 1-3 centre N E Z, 4 element kind or main-point
// label, 5-6 left point, 7-8 right point, 9 element index, 10 main-point label
// (working), 11 station "0.0000", 12-13 axis offsets used, 14-16 tunnel centre.
inline constexpr int StaGridCols = 14;
inline constexpr int StaGridColsWithOffsets = 17;

struct TStaGridInput {
    double Left = 0.0;   // left distance; > 0 fills columns 5 and 6
    double Right = 0.0;  // right distance; > 0 fills columns 7 and 8
    int Style = 0;       // station text style
    bool UseOff = false; // tunnel centre shifted by the offset table
};

// The label where element kind `prev` meets `next` ("" when none); the flags
// are the two elements' transition direction flags.
std::string MainPointLabel(const std::string& prev, int prevFlag, const std::string& next, int nextFlag);

// Completes the rows whose columns 0 and 11 hold stations: near-duplicate rows
// go, every other column is computed, main points are labelled. The table
// takes StaGridCols or StaGridColsWithOffsets columns.
void FillStaRows(TCellTable& grid, TRoad& road, const TOff& off, const TStaGridInput& in);

// The CSV lines of the shown columns (blank header or hidden columns left
// out); a row with an empty column 0 gives an empty line. CR LF, CP949.
std::string StaListCsvText(const TCellTable& grid, const std::vector<bool>& hidden);

#endif
