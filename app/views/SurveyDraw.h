// Survey markers in the plan, profile and section views: the instrument
// station, the measured station as a line across the tunnel with the
// superelevation line in the section (in a vertical shaft the shaft's reference
// lines instead), the point just measured and the sight line to it.
//
//   plan:    x = E, y = N (m)
//   profile: x = station, y = elevation; vertical shaft: x = easting offset
//            from the shaft centre (or section x), y = elevation
//   section: section x to the right looking ahead, y up (m)
//
// Point markers are overlay marks (group and name the same text), painted at
// once; station lines are entities on named layers.  They read the program-wide
// measuring targets (MeasTarget, MeasTarget2nd, MeasTarget2ndValid), the
// current points (CurTunPnt, CurTunPnt2nd), the alignment and the station
// tables, never change them, and swallow every failure.
#ifndef VIEWS_SURVEY_DRAW_H
#define VIEWS_SURVEY_DRAW_H

#include "Colors.h"
#include "ViewContext.h"

inline constexpr TColor SurveyRed = RGBColor(255, 0, 0);
inline constexpr TColor SurveyMaroon = RGBColor(128, 0, 0);
inline constexpr TColor SurveyBlue = RGBColor(0, 0, 255);

// The second section is shown beside the main one: double-section
// measurement with its view box on (manual or automatic page) and the second
// target built.
bool DoubleSectionView(const TViewContext &ctx);
// Second-minus-main offsets of the two targets.
void DoubleSectionShift(double &dx, double &dy);

void DrawInstrumentPoint(const TViewContext &ctx);
void DrawSurveyStationLine(const TViewContext &ctx);
void DrawShaftOrthoLine(const TViewContext &ctx);
void DrawMeasuredPoint(const TViewContext &ctx);
void DrawInstrumentToPointLine(const TViewContext &ctx);

#endif
