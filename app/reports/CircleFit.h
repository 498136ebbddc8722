// The circle through measured points by algebraic least squares: the centre (a, b) minimises
// Σ (x² + y² - 2ax - 2by - c)²; the radius is the root of the mean squared distance of the points
// from that centre. Used for the fitted shield circle of a print sheet (section metres).
#ifndef REPORTS_CIRCLE_FIT_H
#define REPORTS_CIRCLE_FIT_H

#include <stdexcept>
#include <vector>

// A fit that cannot be made: fewer than three points, or points that admit no finite circle
// (all on one line, or all at one place).
class ECircleFit : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

inline constexpr const char *CircleFitTooFewText = "CalcCircleFit: not enough data points";
inline constexpr const char *CircleFitInfiniteText = "CalcCircleFit: radius is infinite";

// The n points (x[i], y[i]). Throws ECircleFit; the outputs are then left as they were.
void FitTBMCircle(int n, const double *x, const double *y, double &radius, double &centreX, double &centreY);

#endif
