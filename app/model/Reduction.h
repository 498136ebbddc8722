// Reduction of a measured point against the alignment and the design section.
//
// Reads the program-wide state: Road, OffTable, SelTable and the current-section lists (SegL, SegR,
// SegL_BT, SegR_BT and the second section's). The work mode and the shaft centre come in as
// arguments, so the computation runs without the main window; the GUI wrapper reads the shaft
// centre from its edits at every call.
#ifndef MODEL_REDUCTION_H
#define MODEL_REDUCTION_H

#include "ModelCommon.h"
#include "Records.h"
#include "TSeg.h"

struct TReduceMode {
    bool Slope = false;    // slope tunnel: sections stand perpendicular to the profile
    bool Shaft = false;    // vertical shaft: the "station" is the height
    double CentreN = 0.0;  // shaft centre (vertical shaft only)
    double CentreE = 0.0;
};
// The mode of the program-wide flags IsSlope / IsShaft with the given shaft centre.
TReduceMode ProgramReduceMode(double centreN = 0.0, double centreE = 0.0);

// Reduces p (TargetSta, e, n, z, PR) to station, offset, section coordinates, break distance and
// height above the bottom line. 1 reduced (err_no 0); -1 failed with err_no 1 no station, 2 no
// elevation, 3 no section, 4 not on the outline. The point belongs to the section at TargetSta
// (the second one there with secondSection): it takes the offsets of its own station, but none
// across a step between it and TargetSta (TOff::GetOffForTarget); useNominalSta: those of
// TargetSta itself.
int ProcessAPoint(TTunPnt *p, bool useNominalSta, bool secondSection, const TReduceMode &mode);
// Vertical-shaft form; secondSection is not used.
int ProcessAPointOrtho(TTunPnt *p, bool secondSection, const TReduceMode &mode);

// A design section to reduce against, outline and bottom line, two halves each: the section a
// point belongs to, whatever the current lists hold.
struct TDesignListsRef {
    const TSegList &OutL, &OutR, &BtL, &BtR;
};
// ProcessAPoint (ProcessAPointOrtho in a shaft) against `design`. secondSide: the offsets after a
// step at the station, as the second section of a double-section measurement takes them.
int ReducePointAgainst(TTunPnt *p, bool useNominalSta, bool secondSide, const TDesignListsRef &design,
                       const TReduceMode &mode);

// Point (x, y) against the outline of two halves: signed break distance, foot point and position
// along the outline from the outer end of the left half. Piece index from that end; -2 when both
// lists are empty or on failure; when no piece accepts the point dist is NoValue.
int CalcPieDist(const TSegList &left, const TSegList &right, double x, double y, double &dist, double &footX,
                double &footY, double &pos);
// Order along the outline: ascending position (pie_dist). Points at one position, as those in the
// fan of a corner share the corner as their nearest outline point, in the order the outline passes
// them as it turns there: round their foot point clockwise outside the outline (a convex corner),
// counter-clockwise inside (a concave one), counted from the direction of the foot point from the
// section origin (outside) or toward it (inside), which lies within such a fan in a section that
// stands round its origin.
bool OutlineOrderLess(const TTunPnt &a, const TTunPnt &b);
// Inverse of CalcPieDist: the point at position pos and signed distance dist. Piece index or -1.
int CalcSectXY(double &x, double &y, double pos, double dist, const TSegList &left, const TSegList &right);
// Height of (x, y) above the bottom line (+ above); NoBottomLine (-10000) when there is none to
// measure from or the computation fails.
double CalcBTElev(const TSegList &left, const TSegList &right, double x, double y);

// The section position of a reading's prism centre: the centre the reduction put the surface
// point (x, y) out from, a prism radius back on the line from the nearest outline point; (x, y)
// itself without a radius. storedBreak, the point's break where known, picks the centre where two
// share one surface point (beside a concave corner). False when the outline gives the surface
// point no foot.
bool PrismCentreOfSectionPoint(const TSegList &left, const TSegList &right, double x, double y, double prismRadius,
                               double &cx, double &cy, double storedBreak = NoValue);

// The target a point belongs to: the station of its section and whether that is the second
// section there (the offsets after a step at the station).
struct TTargetSide {
    double Sta = 0.0;
    bool Second = false;
};
// World position of a section point at station `sta` of the target's section; 1, or 0 with the
// outputs not all written. The point takes the offsets of its own (plan) station unless a step in
// the offsets lies between it and the target's station (TOff::GetOffForTarget).
int CalcSectNEZ(double &E, double &N, double sta, double x, double y, double &Z, const TReduceMode &mode,
                const TTargetSide &target);
// A point of the section at `sta` itself; secondSide: the second section there.
int CalcSectNEZ(double &E, double &N, double sta, double x, double y, double &Z, const TReduceMode &mode,
                bool secondSide = false);
// The same with the section-origin offsets given instead of looked up.
int CalcSectNEZOff(double &E, double &N, double sta, double hOff, double vOff, double x, double y, double &Z,
                   const TReduceMode &mode);

#endif
