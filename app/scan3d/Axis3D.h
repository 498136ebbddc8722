// Tunnel axis and design outlines in 3D: what every 3D drawing of the design starts from.
//
//   sta    station along the alignment (m); in a vertical shaft the height (m)
//   E, N   easting, northing (m); Z elevation (m)
//   Dir    azimuth of the alignment's right-hand normal (radians, clockwise from north)
//   x, y   section coordinates: x to the right of the axis looking ahead, y up (m)
//   layer  0 excavation, 1 shotcrete, 2 lining;  side -1 left half, +1 right half
//
// Plain functions over the model's program-wide state (Road, OffTable, SelTable, the sections);
// the work mode and the shaft centre come in as a TReduceMode, the settings as values, so that
// everything here runs without the main window. Drawing vertices are TPolyVertex records read
// as X = E (field Sta), Y = N (field Z), Z (field SegIdx), bulge 0 (field SegKind).
#ifndef SCAN3D_AXIS3D_H
#define SCAN3D_AXIS3D_H

#include "Reduction.h"
#include "TRoad.h"
#include "TSeg.h"

#include <string>
#include <vector>

// ---- settings of the 3D drawings (section DISPLAY of the settings file) ----
struct T3DSettings {
    int Decimals = 3;         // FP_3d: decimals of station labels, 0..9
    double TextHeight = -1.0; // TH_3d: label height (m); negative: automatic from the section's size
    double ArcStep = 0.5;     // ML_3d: length along an arc between vertices (m), > 0
    int PiecesPerHalf = 150;  // ML_3d_CNT: pieces per half outline of the faces model, >= 1
    // Keys whose values could not be used and were replaced by their defaults ("" when none).
    std::string Replaced;
};
// Reads the four keys, with the same defaults in every work mode (a vertical shaft's labels are
// sized as a tunnel's). A value that is not finite ("1.#INF", "1e400", "inf", "nan") or would hang,
// overrun or divide by zero (ML_3d not a positive number, FP_3d outside 0..9, ML_3d_CNT below 1) is
// replaced by its default and named in Replaced.
T3DSettings Read3DSettings(const std::string &settingsPath);

// ---- placing section points in 3D ----
// Where a section stands: upright square to the alignment at an axis point, or (vertical
// shaft) lying level at its height with x running east and y north.
struct TSectPlace3D {
    double E = 0.0, N = 0.0, Z = 0.0;
    double Dir = 0.0;      // not used when Level
    bool Level = false;
};
TPolyVertex PlaceSectPoint(const TSectPlace3D &at, double x, double y);
inline TPolyVertex Vertex3D(double E, double N, double Z) { return {E, N, Z, 0.0}; }

// The vertices of an arc piece as the section rings draw it: from the piece's start (end point
// on the left half) through the arc points every `step` metres of arc to its other end. On the
// left half an arc stored from azimuth 0 to pi or beyond counts from 2 pi. Empty for a step that
// is not a positive number.
std::vector<TPolyVertex> RingArcVertices(const TSeg &arc, int side, double step, const TSectPlace3D &at);

// Appends the points of one half outline, each piece followed from its start to its end (arcs
// cut every `step` metres), placed upright at (E, N, Z, Dir). 1, also for an empty half; 0 when
// the step is not a positive number or a piece cannot be placed.
int SectSideToPoints3D(const TSegList &half, int side, double E, double N, double Z, double Dir, double step,
                       std::vector<TPolyVertex> &out);
// The same with the half lying level at height Z about (E, N).
int ShaftSectSideToPoints3D(const TSegList &half, int side, double E, double N, double Z, double step,
                            std::vector<TPolyVertex> &out);

// ---- the tunnel axis ----
// The axis points from start to end: the alignment's points every `interval` (each element's
// ends included), moved sideways by the horizontal offset and up by the vertical offset of the
// offset table, plus a point for each offset row inside the range (two at a station where the
// offset jumps, the earlier row's first). The horizontal offset applied is kept in Spare. The
// number of points; -1 without an alignment with horizontal elements, or on failure. In a
// vertical shaft: GetShaftAxisPoints about the shaft centre of `mode`.
int GetAxisPoints(std::vector<TStaPnt> &points, double start, double end, double interval, const TReduceMode &mode);
// The vertical line through the shaft centre: heights start, start + interval, ... and end; a
// start at or above the end gives the end alone. -1 for a range the interval cannot step
// through (not a positive number).
int GetShaftAxisPoints(std::vector<TStaPnt> &points, double start, double end, double interval, double centreN,
                       double centreE);

// ---- the design outline at one station ----
// Result codes of the outline operations.
enum : int {
    Outline3DBuilt = 1,
    Outline3DNoAlignment = -1, // no alignment, or no horizontal element (general tunnel only)
    Outline3DNoRow = -2,       // no row of the section-per-station table covers the station
    Outline3DNoZone = -3,      // the transition-zone section could not be built
    Outline3DNoSection = -4,   // unknown section, or no outline piece of the layer
    Outline3DNoHalf = -5,      // a half could not be converted
    Outline3DFailed = -9,
};
// Appends the left and right halves of the design outline of `layer` at the station, upright
// square to the alignment through the section centre (in a vertical shaft: level at the height
// about the shaft centre), arcs cut every `step` metres. settingsPath: read when a
// transition-zone section has to be built.
int GetSectOutline3D(int layer, std::vector<TPolyVertex> &left, double station, std::vector<TPolyVertex> &right,
                     const TReduceMode &mode, double step, const std::string &settingsPath);
int GetShaftSectOutline3D(int layer, std::vector<TPolyVertex> &left, double height, std::vector<TPolyVertex> &right,
                          double centreN, double centreE, double step, const std::string &settingsPath);

// Offsets of the section origin at an axis point's station: the first row's values, or the last
// row's at that station when those are the ones the point carries (Spare). False when neither
// matches within 0.001. Without offset rows both are 0.
bool AxisPointOffsets(const TStaPnt &p, double &hOff, double &vOff);

#endif
