// Drawing-based areas of one measured section: the measured profile and the design outline are
// cut into closed polygons wherever the profile meets the outline; each polygon's area is taken
// by the shoelace formula and counts as over-break or under-break by the side its measured
// points lie on. Arcs of the outline are followed (in 1 mm steps), unlike the unrolled areas.
//
// The profile runs from point to point in a straight chord, except across a gap: a stretch of
// the outline between two neighbouring points (sorted along the outline) that the chord does not
// represent, because the outline bends away under it (a crown, a duct or failed readings left
// unmeasured; in a shaft, half the circle). There the profile follows the outline at the two
// ends' break distances carried across, linearly in outline position, as the unrolled area
// carries them; the chord across the section would take the design's inside behind it for
// over-break (or, from points inside, the whole crown for under-break). See GapTolerance.
//
// One object per computation: construct with the outline halves and the station's reduced
// points (only after CheckProfileCross accepted them), optionally set DrawPolygons and Painter,
// call Calc once, read the two areas.
//
// Working copies of the points carry their sign class in err_no: +1 break distance >= 0.001,
// -1 <= -0.001, 0 on the outline within 1 mm (crossing and foot points are 0). Positions and
// piece indices are mirrored onto the outline chain, which runs from the outer end of the right
// half over the crown to the outer end of the left half (the reduction counts from the left).
#ifndef REPORTS_CALC_AREA_H
#define REPORTS_CALC_AREA_H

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
    CalcAreaGapFailed = -6,      // a failure while carrying the breaks across a gap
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
    // A stretch between neighbours is a gap when its straight chord strays farther than this (m)
    // from the curve that carries the two ends' breaks along the outline between them. On a
    // straight piece of outline the two coincide; on an arc of radius R the chord of neighbours L
    // apart along it strays by about L² / 8R, so neighbours closer than about √(0.4 R) (1.4 m on
    // R 5.3, 1.2 m on R 4; the automatic run's 1 m spacing on any R of 3 m or more) leave no gap,
    // and a profile measured that densely reads exactly as before gaps were carried. A stretch
    // across a section (a crown or half a shaft unmeasured) strays by metres. The 5 cm bound also
    // keeps what a kept chord adds beyond the carried breaks (the chord between points inside a
    // convex outline lies farther in than they do) to at most about 2/3 × 5 cm × L.
    double GapTolerance = 0.05;
    // Paints one edge in a colour (the section view's canvas); unset: nothing is painted.
    std::function<void(TColor colour, double x1, double y1, double x2, double y2)> Painter;

    // 1 with both areas; -1 a failed build, gap or crossing pass, -2 a failed polygon pass, -3 any
    // other failure. On any result but 1 both outputs are 0.
    int Calc(double &under, double &over);

private:
    void Build(const TSegList &left, const TSegList &right, const std::vector<TTunPnt> &pnts);
    void CarryAcrossGaps();
    bool IsGap(const TTunPnt &a, const TTunPnt &b) const;
    void AppendCarried(const TTunPnt &a, const TTunPnt &b, std::vector<TTunPnt> &out) const;
    bool CarriedPoint(double pos, double dist, TTunPnt &p) const;
    void InsertCrossings();
    void AddCrossPoint(TTunPnt p);
    void BuildPolygons();
    double PolygonArea(const std::vector<TAreaVertex> &polygon);
    bool NearExistingPoint(const TTunPnt &p) const;
    void IndexPoint(int index);

    struct CellHash {
        std::size_t operator()(const std::pair<long long, long long> &c) const noexcept;
    };
    // Working points by a small cell of their section position, for the nearness test of new
    // crossing points (a scan station has tens of thousands of points).
    std::unordered_multimap<std::pair<long long, long long>, int, CellHash> near_;
    int colourIndex_ = 0;
};

#endif
