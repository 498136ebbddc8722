// Plan and profile drawing: the current alignment, its station ticks and
// labels, the intersection-point polygons typed on the input pages, the
// vertical alignment and the tunnel-axis offset line, as real entities on named
// layers of the plan and profile views.
//
//   plan:    X = easting E, Y = northing N (m)
//   profile: X = station, Y = elevation (m), no vertical exaggeration
//   Dir:     azimuth of the right-hand normal, radians clockwise from north
//   texts:   face "Tahoma", insertion point at the given point, rotation in
//            degrees counter-clockwise from +X
//
// Each routine empties its own layers first and rebuilds them from the current
// alignment (Road), offset table (OffTable) or grid; every failure inside is
// swallowed and what was drawn up to it stays.  The display settings (DISPLAY
// GAP, FP_rod, TH_rod, FP_ele, TH_ele) are read at every call.
#ifndef VIEWS_PLAN_PROFILE_DRAW_H
#define VIEWS_PLAN_PROFILE_DRAW_H

#include "Colors.h"
#include "ViewContext.h"

#include <string>

// ---- layers and colours of the plan and profile drawings ----
namespace PlanLayer {
inline constexpr const char *Seg = "_Seg";              // ticks and labels
inline constexpr const char *SegLine = "_SegLine";      // line elements
inline constexpr const char *SegCircle = "_SegCircle";  // circular arcs
inline constexpr const char *SegTrans = "_SegTrans";    // every transition kind
inline constexpr const char *IP = "_IP";
inline constexpr const char *IPArc = "_IPARC";
inline constexpr const char *OffH = "_OffH";
inline constexpr const char *VLine = "_VLine";
inline constexpr const char *VCurve = "_VCurve";
inline constexpr const char *VSeg = "_VSeg";
inline constexpr const char *VIP = "_VIP";
inline constexpr const char *OffV = "_OffV";
}  // namespace PlanLayer

inline constexpr TColor LineElementColour = 16711680;    // blue
inline constexpr TColor CircleElementColour = 32768;     // green
inline constexpr TColor TransitionColour = 255;          // red
inline constexpr TColor StationGapColour = 255;          // label of a forward station gap
inline constexpr TColor IPColour = 15780518;             // red 166, green 202, blue 240
inline constexpr TColor IPArcColour = clBtnFace;
inline constexpr TColor OffsetLineColour = 65280;        // lime
inline constexpr TColor CurveMiddleLabelColour = 16711680;

// Half length of a station tick (m): ticks are 10 m long.
inline constexpr double StationTickHalf = 5.0;

// ---- display settings of these drawings, checked ----
// A settings file edited by hand (or an old dialog) may hold anything: the
// decimals are held to the ten number formats, a GAP of 0 or less (or not a
// number) is 1 m, and no drawing has more than MaxDrawPoints vertices from the
// alignment's point lists: a GAP too fine for the span is widened to fit.
inline constexpr double MaxDrawPoints = 100000.0;

struct TPlanProfileSettings {
    double Gap = 1.0;
    int DecimalsPlan = 3;      // FP_rod
    double TextHeightPlan = 5; // TH_rod
    int DecimalsProfile = 3;   // FP_ele
    double TextHeightProfile = 5;
};
TPlanProfileSettings ReadPlanProfileSettings(const std::string &settingsPath);

int ClampDecimals(int decimals);  // 0..9
// The vertex spacing to use over `span` metres: 1 for a GAP that is not a
// positive number, and at least span / MaxDrawPoints.
double DrawGap(double gap, double span);
// "0", "0.0", ... "0.000000000": the main window's number formats by decimals
// (clamped to 0..9).
std::string NumberFormat(int decimals);

// ---- the drawings ----
void DrawPlanAlignment(const TViewContext &ctx);
void DrawProfileAlignment(const TViewContext &ctx);
// Mode 0 plan and profile, 1 plan only, 2 profile only.
void DrawAxisOffsetLine(const TViewContext &ctx, int mode);
void DrawPlanIPs(const TViewContext &ctx);
void DrawProfileIPs(const TViewContext &ctx);

// An angle given as packed degrees-minutes-seconds (D.MMSS...) written as
// degrees°minutes'seconds": 12.345678 gives 12°34'56.78".  Small values are
// written out in fixed notation before they are split (1E-5 is 0°00'00.1").
std::string DMSToText(double value);

#endif
