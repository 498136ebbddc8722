// Break areas of one measured profile: the check that comes before every area, and the quick
// unrolled areas.
//
// Notation (see ModelCommon.h): a point's outline position pie_dist (m along the design outline)
// and its signed break distance rdoff (m, + over-break outside the outline, - under-break inside).
// Areas are m², both non-negative. The profile is the polyline through the points' section x and
// y in list order; segment i runs from point i to point i + 1.
#ifndef REPORTS_BREAK_AREA_H
#define REPORTS_BREAK_AREA_H

#include "Records.h"
#include "TSeg.h"

#include <cstdint>
#include <functional>
#include <vector>

// The area of one pair of neighbouring samples (p0, d0) and (p1, d1), earlier sample first: a
// trapezoid when both distances lie on one side of the outline (a zero counts with the other
// sample's side, and (0, 0) is over-break), otherwise two triangles split at the linear zero
// crossing. Both outputs are set.
void CalcBreakAreaPiece(double &over, double &under, double p0, double d0, double p1, double d1);
// Sums the pieces of the neighbours in list order (the list is not sorted here).
void CalcBreakArea(const std::vector<TTunPnt> &pnts, double &under, double &over);

class TSRoad;

// The design outline as the areas need it: its length along it (m) and whether it is closed (its
// two ends meet: a shaft, a circular section, a section closed at its bottom). On a closed outline
// positions run round: the last point and the first are neighbours across the outline's ends.
struct TOutlineLoop {
    double Length = 0.0;
    bool Closed = false;
};
// Ends this close (m) meet: as near as the pieces of a section's half may lie apart and still
// join (a hair over 0.1 m).
inline constexpr double OutlineClosure = 0.1 + 1e-9;
TOutlineLoop OutlineLoopOf(const TSRoad &chain);
TOutlineLoop OutlineLoopOf(const TSegList &left, const TSegList &right);
// As above, and on a closed outline also the piece from the last point over the outline's ends
// to the first (positions taken round the loop's length); an open outline sums as above.
void CalcBreakArea(const std::vector<TTunPnt> &pnts, double &under, double &over, const TOutlineLoop &loop);

// Feedback of a long computation: Start once, Step with 0..100 as the work goes, Finish once.
class TProgress {
public:
    virtual ~TProgress() = default;
    virtual void Start() {}
    virtual void Step(int percent) { (void)percent; }
    virtual void Finish() {}
};

// Passes the steps of a progress on to `target` no more often than every `intervalMs`
// milliseconds (a step that comes sooner is dropped); Start and Finish always pass. Repainting a
// status bar for each of twenty thousand segments would cost more than the check itself. The
// clock may be replaced (tests, benchmarks).
class TThrottledProgress : public TProgress {
public:
    using Clock = std::function<std::int64_t()>;  // milliseconds, steady
    explicit TThrottledProgress(TProgress &target, std::int64_t intervalMs = 100, Clock clock = {});
    void Start() override;
    void Step(int percent) override;
    void Finish() override;
    // Steps passed on since the start.
    int StepsPassed() const { return passed_; }

private:
    TProgress &target_;
    std::int64_t interval_;
    Clock clock_;
    std::int64_t last_ = 0;
    int passed_ = 0;
};

// Results of CheckProfileCross.
enum : int {
    ProfileFit = 1,
    ProfileNoneReduced = -1,   // no point is reduced (an empty list too)
    ProfileSomeUnreduced = -2, // some points are not reduced
    ProfileCrossesItself = -3,
};

// Unreduced points (negative piece index) first, then whether two segments of the profile meet
// anywhere but at a shared end: a meeting point that lies within 0.0001 (in x and in y) of the
// start or the end of the segment being tested does not count, and every pair is tested in both
// orders. Segments are paired through a grid of their boxes, so a profile of a scan station
// (tens of thousands of points) is checked at once; the answer is that of the plain test of
// every ordered pair. The progress starts only once the points are found reduced.
int CheckProfileCross(const std::vector<TTunPnt> &pnts, TProgress *progress = nullptr);
// The plain test of every ordered pair, in order; the reference the fast check answers as.
int CheckProfileCrossPairwise(const std::vector<TTunPnt> &pnts);

// Ascending by outline position, points round a corner in the order the outline passes them
// (OutlineOrderLess); others at one position keep their order.
void SortByOutlinePosition(std::vector<TTunPnt> &pnts);

#endif
