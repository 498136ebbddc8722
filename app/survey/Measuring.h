// Reduction of the instrument's raw reading to a world point.
//
//   SD  slope distance (m); HZ horizontal circle reading (degrees, used as the azimuth clockwise
//       from north); V vertical angle (degrees: zenith, or elevation above the horizon when the
//       library says its angles are not zenith angles).
//   HD, ZD horizontal distance and height difference from the tilting axis to the target (m).
//   Earth-curvature and refraction correction with coefficient k and R = 6378000 m.
//
// The GUI wrappers of Measure.h read the page and the settings and keep the names callers know;
// these take plain values.
#ifndef SURVEY_MEASURING_H
#define SURVEY_MEASURING_H

#include <cstdint>
#include <functional>

class SurveyInstrument;

inline constexpr double EarthRadius = 6378000.0;

struct TReadingSetup {
    bool zenith = true;     // vertical angles are zenith angles
    bool correct = false;   // earth-curvature and refraction correction on (ISCR 1)
    double k = 0.13;        // refraction coefficient (CRK)
};

// HD and ZD of a slope distance and vertical angle. With the correction, the sign of sin V is kept,
// so a second-face reading (zenith over 180) lies on the same side as without it.
void CalcHdZd(double sd, double v, const TReadingSetup& setup, double& hd, double& zd);

// One computed point of SurveyAPt.
struct TSurveyedPoint {
    double sd = 0.0, hz = 0.0, v = 0.0, hd = 0.0, zd = 0.0;
    double e = 0.0, n = 0.0, z = 0.0;
    double ph = 0.0, pr = 0.0;
};

// One reading (n < 2) or the mean of n attempts through `driver`, reduced from the driver's
// station, instrument height and target height; `ph` is taken off Z. `pump` processes the window's
// pending messages before each of the n attempts. 1 computed, -1 not: a refused reading, a distance
// too short, a reading that is not finite, or one whose reduced point is not.
int SurveyAPoint(SurveyInstrument& driver, int n, const TReadingSetup& setup, double ph, double pr,
                 const std::function<void()>& pump, TSurveyedPoint& out);

// The wait of the program: returns once the tick counter has moved on by `ms` since the first
// look (difference taken modulo 2^32, so the wait also ends across the counter's wrap); `pump` runs
// between looks. 0 or less returns after one look.
void WaitTicks(int ms, const std::function<std::uint32_t()>& tick, const std::function<void()>& pump);

#endif
