// The 3D drawings of the 3D page in Frame3D: the axis and the section rings, the faces model of
// the design surface and the measured points with their over-break and under-break. Drawing X is
// easting, Y northing, Z height; colours are TColor values. The computations are those of
// Axis3D.h and Faces3D.h; these read the main window's settings, edits and swatches.
#ifndef SCAN3D_DRAW3D_H
#define SCAN3D_DRAW3D_H

#include "Axis3D.h"
#include "Colors.h"
#include "Records.h"

#include <string>
#include <vector>

class TF1;

// Layers of the 3D drawing.
inline constexpr const char *Layer3DFaces = "Seg3DFace";
inline constexpr const char *Layer3DAxis = "_Off3D";
inline constexpr const char *Layer3DRings = "OffSect0";      // rings of the station range
inline constexpr const char *Layer3DStation = "OffSectD";    // ring and label of the applied file's station
inline constexpr const char *Layer3DShaftDir = "ORTHO_DIR";  // vertical shaft: reference direction
inline constexpr const char *Layer3DOverBreak = "3D_YEOGUL";
inline constexpr const char *Layer3DUnderBreak = "3D_MIGUL";
inline constexpr const char *Layer3DData = "DG3D";
// The one message of a failed design drawing.
inline constexpr const char *Design3DFailedText = "3D 단면 오류 - 0001";

// The settings of the 3D drawings; values that had to be replaced by their defaults are told
// once in the run.
T3DSettings Read3DSettings(TF1 &f);
// The work mode with the shaft centre of the project page.
TReduceMode Mode3D(TF1 &f);

// Axis3D's services with the shaft centre and the arc step of the main window.
int GetAxisPoints(TF1 &f, std::vector<TStaPnt> &points, double start, double end, double interval);
int GetShaftAxisPoints(TF1 &f, std::vector<TStaPnt> &points, double start, double end, double interval);
int GetSectOutline3D(TF1 &f, int layer, std::vector<TPolyVertex> &left, double station,
                     std::vector<TPolyVertex> &right);
int GetShaftSectOutline3D(TF1 &f, int layer, std::vector<TPolyVertex> &left, double height,
                          std::vector<TPolyVertex> &right);

// One half outline drawn at an axis point: lines as 3D lines, arcs as 3D polylines every `step`
// metres. 1, also for an empty half; 0 when a piece cannot be drawn (what was drawn stays).
int DrawSectSide3D(TF1 &f, TColor colour, const std::string &layer, double E, double N, double Z, double Dir,
                   double step, const TSegList &half, int side);
// The same lying level at height Z (vertical shaft); Dir is not used.
int DrawShaftSectSide3D(TF1 &f, TColor colour, const std::string &layer, double E, double N, double Z, double Dir,
                        double step, const TSegList &half, int side);

// The axis and the design rings of the layer from start to end. Interval 0 (start = end = the
// station): the single ring of that station with its label, replacing the previous one; with
// `secondSide` the ring of the second section beginning there, with the offsets after a step there.
// A design failure is told unless `tellFailure` is false (the faces model has told it already).
void DrawSectRings3D(TF1 &f, int layer, double start, double end, double interval, bool tellFailure = true,
                     bool secondSide = false);
void DrawShaftSectRings3D(TF1 &f, int layer, double start, double end, double interval, bool tellFailure = true,
                          bool secondSide = false);

// Height of the station label of a section whose right-most x is maxX: the settings' text height,
// or where that is negative (automatic) maxX / 15; the measured points' labels are a quarter of it.
// The same in every work mode.
double StationLabelHeight(const T3DSettings &set, double maxX);

// The faces model of the layer's design surface from start to end. False when the design failed
// and the user has been told so.
bool Draw3DFaces(TF1 &f, int layer, double start, double end, double interval);
bool DrawShaft3DFaces(TF1 &f, int layer, double start, double end, double interval);

// The points of one measured-section file with their break lines, marks, labels and the
// measured profile split where it crosses the design outline: the outline of the file's target's
// section as registered now (nothing is drawn when it is not), placed with the offsets of the
// target's side of its station (`secondSide`: after a step there, a second section's file).
void DrawMeasPoints3D(TF1 &f, const std::vector<TTunPnt> &points, const TSel2Meas &target, bool secondSide,
                      double circleRadius);

#endif
