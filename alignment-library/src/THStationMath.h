// Alinex: the station search of the line, arc and clothoid with the values each takes from its
// own fields, so that a search over many points takes them once. The elements' CalcSta run the
// same routines with values just taken: both give the same answers to the last bit.
#ifndef ALINEX_THSTATIONMATH_H
#define ALINEX_THSTATIONMATH_H

#include "THSegment.h"

namespace Alinex {

struct TLineStaValues {
    double azm, sinAzm, cosAzm;
};
TLineStaValues LineStaValues(const THLine &s);
double LineSta(const THLine &s, const TLineStaValues &v, double E, double N, double &offset);

struct TCircleStaValues {
    double a1, a2; // angles of P1 and P2 about the centre
};
TCircleStaValues CircleStaValues(const THCircle &s);
double CircleSta(const THCircle &s, const TCircleStaValues &v, double E, double N, double &offset);

struct TClothoidStaValues {
    bool none;                  // no parameter or radius: beside it everywhere
    double L;                   // geometric length
    double sin1, cos1, sin2, cos2; // end tangents
    double eA, nA, turn;        // local frame: anchor and the azimuth its x axis is measured from
};
TClothoidStaValues ClothoidStaValues(const THClothoid &s);
double ClothoidSta(const THClothoid &s, const TClothoidStaValues &v, double E, double N, double &offset);

} // namespace Alinex

#endif
