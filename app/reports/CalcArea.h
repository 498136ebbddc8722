// Drawing-based areas of one measured section: the measured profile and the design outline are
// cut into closed polygons wherever the profile meets the outline (on any chord, also one whose
// ends lie on the same side); each polygon's area is taken by the shoelace formula and counts as
// over-break where the polygon lies outside the outline and as under-break where it lies inside,
// by the sign of its area (the outline chain has the outside on its right, so the profile out and
// the outline back run counter-clockwise round an over-break polygon). So the region of the
// profile outside the design is over-break and the design's region outside the profile is
// under-break, wherever they lie. Arcs of the outline are followed (in 1 mm steps), unlike the
// unrolled areas.
//
// The profile runs from point to point in a straight chord, except across a stretch plainly left
// unmeasured: a stretch of the outline between two neighbouring points (sorted along the outline)
// much longer than the profile's own spacing beside it (a crown, a duct or failed readings left
// unmeasured; in a shaft, half the circle). There the profile follows the outline at the two ends'
// break distances carried across, linearly in outline position, as the unrolled area carries them;
// the chord across the section would take the design's inside behind it for under-break. Between
// the two the chord is blended toward the carried curve by a weight that grows smoothly with the
// stretch's length against the spacing beside it (see GapRatioFrom), so an evenly measured
// profile reads as its polygon at any spacing and a point more or less never makes the areas jump.
//
// On a closed outline (its ends meet: a shaft, a circular section, a section closed at its bottom)
// the last point and the first are neighbours across the outline's ends, a stretch like any other.
//
// One object per computation: construct with the outline halves and the station's reduced
// points (only after CheckProfileCross accepted them), optionally set DrawPolygons and Painter,
// call Calc once, read the two areas.
//
// Working copies of the points carry their sign class in err_no: +1 break distance >= 0.001,
// -1 <= -0.001, 0 on the outline within 1 mm (crossing and foot points are 0). Positions and
// piece indices are mirrored onto the outline chain, which runs from the outer end of the right
// half over the crown to the outer end of the left half (the reduction counts from the left). On a
// closed outline the working positions run on past its length across its ends.
#ifndef REPORTS_CALC_AREA_H
#define REPORTS_CALC_AREA_H

#include "BreakArea.h"
#include "Colors.h"
#include "Records.h"
#include "SRoad.h"
#include "TSeg.h"

#include <functional>
#include <unordered_map>
#include <utility>
#include <vector>

// Error codes of TSCalcArea.
enum : int {
    CalcAreaBuildFailed = -1,    // fewer than two points, no outline, or a failure while building
    CalcAreaCrossingFailed = -2,
    CalcAreaAddPointFailed = -3,
    CalcAreaPolygonFailed = -4,
    CalcAreaShoelaceFailed = -5, // that polygon counts 0
    CalcAreaGapFailed = -6,      // a failure while carrying the breaks across an unmeasured stretch
    CalcAreaOffOutline = -9,     // a polygon end or walk position that no outline piece holds
};

// The painting colours of consecutive polygons: magenta, green, magenta, ...
inline constexpr TColor AreaPolygonColours[2] = {RGBColor(255, 0, 255), RGBColor(0, 255, 0)};

// One vertex of a polygon: outline position, break distance, section x and y, sign class.
struct TAreaVertex {
    double Pos = 0.0, Dist = 0.0, X = 0.0, Y = 0.0;
    int Class = 0;
};

class TSCalcArea {
public:
    TSCalcArea(const TSegList &left, const TSegList &right, const std::vector<TTunPnt> &pnts);

    TSRoad Outline;
    std::vector<TTunPnt> Points;
    int DrawPolygons = 0;  // 1: every polygon's edges go to Painter
    int PointCount = 0;
    int ErrorCode = 0;
    double OverTotal = 0.0;
    double UnderTotal = 0.0;
    double WalkStep = 0.001;
    // The weight that blends a stretch's chord toward the carried breaks grows with the ratio of
    // its length along the outline to the local spacing, the median length of the (up to) three
    // stretches on each side of it: 0 up to GapRatioFrom, so an evenly measured profile (a ratio
    // about 1) and one with a reading missing (2) reads as its polygon, then smoothly to 1 at
    // GapRatioFull and beyond (a crown, the bottom or half a shaft unmeasured: 5 and more). The
    // blend is kept short: a chord half carried across a long stretch still cuts deep into the
    // design, and its under-break would stand for no measurement.
    // A stretch with no neighbour to compare with (two points on an open outline) keeps its chord.
    double GapRatioFrom = 2.5;
    double GapRatioFull = 4.5;
    TOutlineLoop Loop; // the outline's length and whether it is closed
    // Paints one edge in a colour (the section view's canvas); unset: nothing is painted.
    std::function<void(TColor colour, double x1, double y1, double x2, double y2)> Painter;

    // 1 with both areas; -1 a failed build, gap or crossing pass, -2 a failed polygon pass, -3 any
    // other failure. On any result but 1 both outputs are 0.
    int Calc(double &under, double &over);

    // The blending weight of each stretch between neighbouring working points as sorted after
    // the build (the last one, on a closed outline, across its ends to the first point).
    std::vector<double> StretchWeights() const;

private:
    void Build(const TSegList &left, const TSegList &right, const std::vector<TTunPnt> &pnts);
    void CarryAcrossGaps();
    void AppendStretch(const TTunPnt &a, const TTunPnt &b, double weight, std::vector<TTunPnt> &out) const;
    bool CarriedPoint(double pos, double dist, TTunPnt &p) const;
    void InsertCrossings();
    void AddCrossPoint(TTunPnt p);
    void BuildPolygons();
    void CutClosedProfile();
    // The polygon's signed area: positive when it runs counter-clockwise (over-break).
    double PolygonArea(const std::vector<TAreaVertex> &polygon);
    // The working point within the nearness of p, or -1.
    int NearExistingPoint(const TTunPnt &p) const;
    void IndexPoint(int index);
    // A position taken round a closed outline into 0 .. its length (an open one's as it is).
    double OnLoop(double pos) const;
    // An outline position (0 .. length) taken round a closed outline to lie nearest `near`.
    double Unrolled(double pos, double near) const;
    bool PositionOnOutline(double pos) const;
    bool OutlinePoint(double pos, double &x, double &y, int &piece) const;

    struct CellHash {
        std::size_t operator()(const std::pair<long long, long long> &c) const noexcept;
    };
    // Working points by a small cell of their section position, for the nearness test of new
    // crossing points (a scan station has tens of thousands of points).
    std::unordered_multimap<std::pair<long long, long long>, int, CellHash> near_;
    int colourIndex_ = 0;
    bool offOutline_ = false; // a point's position lies beyond the outline
};

#endif
