// Alinex: plane geometry, angle and rounding routines, curve series and numeric solvers.
// The library's own routines: libAlinex.so does not export them (the tests reach them through the
// static alinex_internal).
//
//   E,N   easting and northing (m); every routine takes points easting first
//   azimuths in radians, clockwise from north, in [0, 2*pi)
//   A     clothoid parameter (m), R signed radius (m, positive turning right),
//   X     abscissa length of a cubic parabola along its anchor tangent (m)
//
// The transition solvers work in a local frame anchored at the zero-curvature end: x along the
// anchor tangent, y across it; the caller decides on which side positive y lies.
#ifndef ALINEX_MATH_H
#define ALINEX_MATH_H

// Kept in their own namespace: the program also links Geomex, whose global helpers share some of
// these names (CCW with other collinear rules) and must never be confused with them.
namespace Alinex {

// Azimuth from point 1 to point 2; coincident points give 0.
double Azimuth2P(double E1, double N1, double E2, double N2);
// +1 when (E, N) lies left of the directed line 1->2, -1 right, 0 on it.
int SideOfLine(double E1, double N1, double E2, double N2, double E, double N);
// Orientation of three points: +1, -1 or 0 (collinear cases as documented in the source).
int CCW(double E0, double N0, double E1, double N1, double E2, double N2);
// Angle at vertex 0 between the directions to 1 and 2, in [0, pi]; 0 for a zero-length vector.
double VecAngle(double x1, double y1, double z1, double x0, double y0, double z0, double x2, double y2,
                double z2);
// Centre of the circle of signed radius R through points 1 and 2. far picks the centre of the arc
// longer than half a circle. 1, or -1 (outputs untouched) when R is shorter than half the chord.
int CircleCenter(double E1, double N1, double E2, double N2, double R, double &CE, double &CN, bool far);
double Dist2P(double E1, double N1, double E2, double N2);
// True when segments 1-2 and 3-4 cross properly (touching or collinear does not count).
bool SegsCross(double x1, double y1, double x2, double y2, double x3, double y3, double x4, double y4);
// 1 with the crossing point of two properly crossing, non-parallel segments; otherwise 0.
int SegIntersect(double x1, double y1, double x2, double y2, double x3, double y3, double x4, double y4,
                 double &x, double &y);
// x rounded to n decimals, halves away from zero, for any magnitude a double holds.
double RoundN(double x, int n);
// Non-negative x rounded to n decimals through its "%f" text form.
double RoundText(double x, int n);
// Decimal degrees <-> packed degrees-minutes-seconds D.MMSS (seconds kept to hundredths).
double DegToPackedDms(double v);
double PackedDmsToDeg(double v);
double RadToPackedDms(double r);
// Angle brought into [0, 2*pi).
double NormAzimuth(double a);

// Clothoid of parameter A at length l along the curve: the exact Fresnel integrals
// x = int_0^l cos(t^2/(2A^2)) dt, y = int_0^l sin(t^2/(2A^2)) dt, summed as their power series
// (the first four terms are the classical series; further terms keep long transitions exact),
// for spirals of many turns (tau = l^2/(2A^2) > 12) by quadrature and then by the asymptotic
// series, so that any tau costs bounded work. A = 0 (or infinite) is a straight line. False, with
// x and y ALINEX_NOVALUE, when there is no finite point (l or A not a number, an endless line).
bool ClothoidXY(double l, double A, double &x, double &y);

// Clothoid length l at whose normal the local point (xP, yP) lies; side -1 mirrors the point so
// that the curve bends towards positive y. Returns the last iterate when no foot is found.
double ClothoidFootL(double l0, double A, double xP, double yP, int side);
// Abscissa of the foot of the perpendicular from (xP, yP) onto y = k*x^3.
double CubicFootX(double x0, double k, double xP, double yP);
// Abscissa of the cubic parabola (radius R at x = X) whose arc length is len; ALINEX_NOVALUE
// when the iteration does not settle within its step limit (for example R = 0 or len not finite).
double CubicXOfLen(double x0, double R, double X, double len);
// Sine transition of abscissa length X and signed radius R at x = X (curvature rising along x as
// (1 - cos(pi x / X)) / (2 R)): ordinate, slope, curvature term y'' and the arc length
// s(x) = int (1 + y'^2 / 2) dx in closed form.
double SineY(double x, double X, double R);
double SineDY(double x, double X, double R);
double SineD2Y(double x, double X, double R);
double SineLen(double x, double X, double R);
// Abscissa of the foot of the perpendicular from (xP, yP) onto the sine transition of signed
// radius Rs (its y as SineY gives it); the last iterate when it does not settle.
double SineFootX(double x0, double X, double Rs, double xP, double yP);
// Abscissa of the sine transition whose arc length SineLen is len.
double SineXOfLen(double x0, double R, double X, double len);
// Newton root of the polynomial c[0]*x^(count-1) + ... + c[count-1]; true when converged, root
// holds the last iterate either way.
bool PolyRoot(int count, const double *c, double x0, double tol, int maxIter, double &root);
// Crout LU decomposition with implicit partial pivoting of the n x n rows a; false when a row is zero.
bool LUDecomp(double **a, int n, int *indx, double &parity);
void LUBackSub(double **a, int n, const int *indx, double *b);
// Solves rows * out = rhs for n unknowns (rows of m values, m == n); 1 on success, 0 on failure.
int SolveLinear(const double *const *rows, const double *const *rhs, double *const *out, int n, int m);

} // namespace Alinex

#endif
