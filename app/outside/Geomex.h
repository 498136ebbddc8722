// Geomex: angle and plane-geometry functions shared by the whole program.
//
// Notation, fixed once here for every function below:
//   (x, y)  a plane point, first coordinate first: plan points are (E, N), section points (x, y)
//           with x to the right and y up; a caller that passes (N, E) gets the mirrored answer.
//   az      azimuth in radians, clockwise from +y (north, or "up" in a section) towards +x.
//   md      drawing angle in radians, counter-clockwise from +x.
//   DEG     decimal degrees; RAD radians.
//   DMS     packed degrees-minutes-seconds D.MMSS: 12.3015 is 12 deg 30' 15"; the seconds may carry
//           decimals (12.301525 is 12 deg 30' 15.25"); the sign of the number is the sign of the angle.
//   R       signed radius (m): positive turns clockwise (right), negative counter-clockwise.
//   L       length along a curve (m); X abscissa length of a cubic parabola (m).
//
// Every function is pure and noexcept: nothing is thrown, nothing is kept between calls. Where no
// value exists the functions say so through their result as documented; a double result that
// cannot be computed is Geomex::NoValue.
//
// The functions live in namespace Geomex and are brought into the global namespace by
// using-declarations, so callers write them unqualified while their link symbols stay apart from
// same-named helpers elsewhere (Alinex has its own CCW with different collinear rules).
#ifndef GEOMEX_H
#define GEOMEX_H

#include <functional>

namespace Geomex {

// The program-wide "no value could be computed" number.
inline constexpr double NoValue = -2.2204460492503132e16;

// ---- distances and directions ----

// Azimuth from point 1 to point 2, in [0, 2*pi). Coincident points give 0.
double getAZM(double x1, double y1, double x2, double y2) noexcept;
// Plane distance between the two points.
double getDist(double x1, double y1, double x2, double y2) noexcept;
// Angle at the middle point (x2, y2, z2) between the directions to points 1 and 3, in [0, pi].
// 0 when either direction has zero length.
double Angle3D(double x1, double y1, double z1, double x2, double y2, double z2, double x3, double y3,
               double z3) noexcept;
// Turn sense of 0 -> 1 -> 2 (x right, y up): 1 counter-clockwise, -1 clockwise, 0 collinear
// (including a repeated point). "Collinear" means the sine of the turn is below 1e-12, so points
// built by trigonometry to lie on one line count as collinear.
int CCW(double x0, double y0, double x1, double y1, double x2, double y2) noexcept;
// Same as CCW; the second name is kept because callers import both.
int CCW2(double x0, double y0, double x1, double y1, double x2, double y2) noexcept;
// Drawing angle of an azimuth: pi/2 - az, not normalised (az = pi gives -pi/2).
double AZMToMD(double az) noexcept;

// ---- lines, segments, arcs ----

// True when segment a (ax1, ay1)-(ax2, ay2) and segment b meet, end points included. Collinear
// segments that overlap or touch also meet. A segment of zero length is a point.
bool IntersectLine(double ax1, double ay1, double ax2, double ay2, double bx1, double by1, double bx2,
                   double by2) noexcept;
// Crossing of the straight lines through a1-a2 and b1-b2. 0 with (x, y) written; 1 when the lines
// are parallel or the same line; 2 when a line's two points coincide. x, y untouched on failure.
int ixy(double ax1, double ay1, double ax2, double ay2, double bx1, double by1, double bx2, double by2,
        double &x, double &y) noexcept;
// 1 when segment a meets segment b (as IntersectLine), with the meeting point in (x, y); 0 and
// x, y untouched otherwise. For overlapping collinear segments the point is the middle of the
// shared stretch (for segments that only touch end to end, the touching point).
int LineLineIntersect(double ax1, double ay1, double ax2, double ay2, double bx1, double by1, double bx2,
                      double by2, double &x, double &y) noexcept;
// The same function under the name the section code imports.
int LineCross(double ax1, double ay1, double ax2, double ay2, double bx1, double by1, double bx2,
              double by2, double &x, double &y) noexcept;
// Crossings of the infinite line through (lx1, ly1)-(lx2, ly2) with the arc of centre (cx, cy)
// that runs from its start point to its end point in the given sense (1 counter-clockwise,
// -1 clockwise, x right, y up). The radius is the distance centre-start. Returns 0, 1 or 2 and
// writes the crossings to xs[i], ys[i] in the order met going from line point 1 towards point 2
// (either array may be null). A tangent line gives one point. Start and end coincident make an
// arc of that single point. A zero-length line, a zero radius or a sense other than +-1 gives 0.
int InterLineArc(double lx1, double ly1, double lx2, double ly2, double cx, double cy, double sx, double sy,
                 double ex, double ey, int sense, double *xs, double *ys) noexcept;
// Point of the straight line through (x1, y1)-(x2, y2) whose first coordinate is v (modes 7 and 9)
// or x1 + v (mode 1): x gets that coordinate, y the value on the line (linear interpolation or
// extrapolation). 1 on success; 0 with x, y untouched for a line with x1 == x2 or another mode.
int linexy(double x1, double y1, double x2, double y2, double v, int mode, double &x, double &y) noexcept;

// ---- angle units ----

double RADToDEG(double rad) noexcept;
double DEGToRAD(double deg) noexcept;
// Decimal degrees to DMS. mode 0 keeps the seconds to the microsecond; mode 1..6 rounds them to
// that many decimals (a decimal half, such as 59.995" to hundredths, rounds up even when the
// binary degrees fall a hair short of it); other modes act as 0. Seconds or minutes that round
// up to 60 carry over (10 deg 59' 59.9999999" gives 11.0). Non-finite input is returned as it is.
double DEGToDMS(double deg, int mode) noexcept;
// Decimal degrees to the packed D.MMSS that a text with `decimals` decimals (4 to 10) holds: the
// seconds rounded to decimals - 4 places with the carries of DEGToDMS, so that the written text
// never shows 60 seconds or 60 minutes (37 deg 46' 59.996" to 6 decimals is 37.4700). Fewer
// decimals act as 4, more as 10.
double DEGToDMSFixed(double deg, int decimals) noexcept;
// DMS to decimal degrees, sign kept. A minutes or seconds field of 60 or more is taken at its
// value (10.75 is 10 deg + 75'), so every finite input has a result. Noise of the decimal-to-binary
// conversion below a microsecond of arc is ignored when the fields are split.
double DMSToDEG(double dms) noexcept;
double RADToDMS(double rad) noexcept;
double DMSToRAD(double dms) noexcept;

// x rounded to n decimals (n may be negative), halves away from zero; a decimal half that the
// binary value misses by rounding noise (2.675) still rounds away. Values too large to carry a
// fraction at that scale, |n| > 15 and non-finite x are returned unchanged.
double Round(double x, int n) noexcept;

// ---- transitions ----

// Local point at length L of a clothoid that leaves point a towards the IP with zero curvature and
// reaches radius |R| at L (A^2 = |R| * L): x along a -> IP, y >= 0 its distance from that line.
// Exact (Fresnel integrals), not a truncated series. L = 0 gives (0, 0); R = 0 or a non-finite
// argument gives (NoValue, NoValue). The two points only name the frame; they do not change x, y.
void CalcBCCLocal(double Ea, double Na, double Eip, double Nip, double R, double L, double &x,
                  double &y) noexcept;
// The same point in plan coordinates for a clothoid starting at T = (Et, Nt) heading towards the
// IP: R > 0 bends to the right (clockwise), R < 0 to the left. T equal to the IP, R = 0 or a
// non-finite argument gives (NoValue, NoValue); L = 0 gives T.
void CalcBCC(double Et, double Nt, double Eip, double Nip, double R, double L, double &E, double &N) noexcept;
// As CalcBCC for the cubic parabola |y| = x^3 / (6 |R| X) whose arc length from T is L
// (s(x) = x + x^5 / (40 R^2 X^2)). X = 0 with L != 0 gives (NoValue, NoValue).
void CalcBCCCu(double Et, double Nt, double Eip, double Nip, double R, double L, double X, double &E,
               double &N) noexcept;
// Abscissa x of the cubic parabola (radius R at x = X) whose arc length x + x^5/(40 R^2 X^2) is len,
// by Newton from x0. NoValue when R or X is 0, an argument is not finite or it does not converge.
double getNewton3(double x0, double R, double X, double len) noexcept;
// Abscissa length X of the cubic parabola with end radius R and arc length len
// (X + X^3 / (40 R^2) = len), by Newton from x0. NoValue as for getNewton3 (R = 0 included).
double GetXFromRL(double x0, double R, double len) noexcept;

// Newton iteration x <- x - f(x)/df(x) from x0, the engine of the two solvers above. Stops and
// returns true when a step is at most tol * max(1, |x|); returns false when maxIter steps did not
// settle, when df is 0 or when an iterate is not finite. root holds the last finite iterate.
bool NewtonRoot(const std::function<double(double)> &f, const std::function<double(double)> &df, double x0,
                double tol, int maxIter, double &root);

// ---- text ----

// True when the whole text is one decimal number (optional sign, digits with an optional point,
// optional exponent), allowing blanks and tabs around it; C locale, '.' only. Null, empty text
// and numbers beyond the range of a double are not numbers.
bool IsNum(const char *text) noexcept;
// The text from its first character that is neither a blank nor a tab (a pointer into the same
// buffer). Null gives null.
char *LeftTrim(char *text) noexcept;
const char *LeftTrim(const char *text) noexcept;

} // namespace Geomex

using Geomex::Angle3D;
using Geomex::AZMToMD;
using Geomex::CalcBCC;
using Geomex::CalcBCCCu;
using Geomex::CalcBCCLocal;
using Geomex::CCW;
using Geomex::CCW2;
using Geomex::DEGToDMS;
using Geomex::DEGToDMSFixed;
using Geomex::DEGToRAD;
using Geomex::DMSToDEG;
using Geomex::DMSToRAD;
using Geomex::getAZM;
using Geomex::getDist;
using Geomex::getNewton3;
using Geomex::GetXFromRL;
using Geomex::IntersectLine;
using Geomex::InterLineArc;
using Geomex::IsNum;
using Geomex::ixy;
using Geomex::LeftTrim;
using Geomex::LineCross;
using Geomex::LineLineIntersect;
using Geomex::linexy;
using Geomex::RADToDEG;
using Geomex::RADToDMS;
using Geomex::Round;

#endif
