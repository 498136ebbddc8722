// Alinex: the formula of a profile element, read also beyond the element's ends.
// The library's own: libAlinex.so does not export it.
//
//   s station (m), z elevation (m), G1 in percent as the element holds it, Grade as a ratio (dz/ds);
//   d positive above the profile
#ifndef ALINEX_TVSHAPE_H
#define ALINEX_TVSHAPE_H

class TVSegment;

namespace Alinex {

// z(s) = Z1 + x G1/100 - (G1 - G2) x^2 / (200 L), x = s - Sta1, L = Sta2 - Sta1; a grade line has no
// bend term. Inside the element this is its CalcElev; beyond its ends its tangent line or parabola.
struct TVShape {
    double Sta1 = 0.0, Z1 = 0.0, G1 = 0.0;
    bool Curve = false;
    double G12 = 0.0, L200 = 1.0; // G1 - G2 and 200 L of a curve

    double Elev(double sta) const;
    double Grade(double sta) const;
};

TVShape LineShape(const TVSegment &v);
TVShape CurveShape(const TVSegment &v);
// The shape of a grade line or a curve; false for any other element.
bool ShapeOf(const TVSegment &v, TVShape &shape);

// The point dist along the shape's upward normal at sta.
void NormalPoint(const TVShape &shape, double sta, double dist, double &staOut, double &zOut);

// Foot of the perpendicular from (sta, z) onto the shape, the one near sta: its station and the signed
// distance along the upward normal there. False when no finite foot is found.
bool FootOnShape(const TVShape &shape, double sta, double z, double &foot, double &d);

// Signed distance of (sta, z) from the shape's point at station at: its length, positive on the upper
// side of the shape's tangent there.
double SignedDistance(const TVShape &shape, double at, double sta, double z);

} // namespace Alinex

#endif
