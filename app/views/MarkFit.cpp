// Along each axis the room a set of marks needs at scale s is
//   max(p_i s + hi_i) - min(p_i s + lo_i),
// a convex function of s (a maximum of lines less a minimum of lines): the scales at which the
// marks fit form an interval that starts at 0 when they fit at all, and its end is found by
// halving.
#include "MarkFit.h"

#include <algorithm>
#include <cmath>
#include <limits>

namespace {

struct TSpan {
    double lo = std::numeric_limits<double>::infinity();
    double hi = -std::numeric_limits<double>::infinity();
    double Size() const { return hi - lo; }
};

// Pixel extents, less the view's centre, of the marks along x (pixels grow with u) and y
// (pixels grow as v falls).
TSpan SpanX(const std::vector<TFitMark> &marks, double s)
{
    TSpan t;
    for (const TFitMark &m : marks) {
        t.lo = std::min(t.lo, m.u * s + m.left);
        t.hi = std::max(t.hi, m.u * s + m.right);
    }
    return t;
}

TSpan SpanY(const std::vector<TFitMark> &marks, double s)
{
    TSpan t;
    for (const TFitMark &m : marks) {
        t.lo = std::min(t.lo, -m.v * s + m.top);
        t.hi = std::max(t.hi, -m.v * s + m.bottom);
    }
    return t;
}

}  // namespace

TMarkFit FitMarks(const std::vector<TFitMark> &marks, double width, double height, double marginX, double marginY,
                  double maxScale)
{
    TMarkFit fit;
    const double roomX = width - 2.0 * marginX, roomY = height - 2.0 * marginY;
    if (marks.empty() || !(maxScale > 0.0) || !std::isfinite(maxScale) || roomX <= 0.0 || roomY <= 0.0)
        return fit;
    const auto fits = [&](double s) { return SpanX(marks, s).Size() <= roomX && SpanY(marks, s).Size() <= roomY; };
    double s = maxScale;
    if (!fits(s)) {
        if (!fits(0.0))
            return fit;
        double lo = 0.0, hi = maxScale;
        for (int i = 0; i < 200 && hi - lo > hi * 1e-12; ++i) {
            const double mid = 0.5 * (lo + hi);
            (fits(mid) ? lo : hi) = mid;
        }
        s = lo;
        if (!(s > 0.0))
            return fit;
    }
    // Pixel x = width / 2 + (u - centre) s: equal room on both sides puts the centre in the
    // middle of the span; likewise for y, which runs down.
    const TSpan x = SpanX(marks, s), y = SpanY(marks, s);
    fit.ok = true;
    fit.scale = s;
    fit.u = (x.lo + x.hi) / (2.0 * s);
    fit.v = -(y.lo + y.hi) / (2.0 * s);
    return fit;
}
