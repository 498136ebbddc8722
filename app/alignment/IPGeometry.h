// The horizontal alignment from intersection points: the main points of each
// curve (BTC, BC, EC, ETC), tangent and element lengths, and the elements they
// give, in station order.
//
//   points (E, N) in metres; azimuths in radians clockwise from north
//   s   turn sense of (previous point, IP, next point): 1 counter-clockwise,
//       -1 clockwise, 0 collinear (Geomex CCW2)
//   Rs  = -|R| s, the radius the transition point routines take
//   IA  intersection angle: |az(prev -> IP) - az(IP -> next)|, folded to [0, pi]
//   the alignment's radius: negative turning counter-clockwise, positive otherwise
//
// A computation works on an alignment of its own and hands its horizontal
// elements over only when every IP gave finite, usable values: on failure the
// alignment passed in keeps what it had.
#ifndef ALIGNMENT_IPGEOMETRY_H
#define ALIGNMENT_IPGEOMETRY_H

#include "CellTable.h"
#include "IPRecords.h"

#include <string>
#include <vector>

class TRoad;

struct TPt {
    double E = 0.0;
    double N = 0.0;
};

struct TSimpleCurve {
    double T = 0.0;   // tangent length
    double CL = 0.0;  // arc length
    int Sense = 0;
    TPt BC, EC;
};

// Transition curve at an IP: entering transition BTC -> BC, arc BC -> EC, exit transition EC -> ETC.
struct TTransitionCurve {
    TPt BTC, BC, EC, ETC;
    double TL1 = 0.0, TL2 = 0.0;
    double Before = 0.0, After = 0.0;  // straights before BTC and after ETC
    double CL1 = 0.0, CL2 = 0.0, RL = 0.0;
    double Az1 = 0.0, Az2 = 0.0;
    int Sense = 0;
};

struct TExitTransition {
    double CL2 = 0.0;
    TPt ETC;
    double Az2 = 0.0;
    int Sense = 0;
};

struct TOvoidPiece {
    TPt P1;  // point of radius Ra
    TPt P2;  // point of radius Rb
    double Length = 0.0;
    double Azimuth = 0.0;  // tangent at the flatter end
    int Kind = 1;          // 1 curvature grows along the station (Rb <= Ra), 0 it falls
    int Sense = 0;
};

double IntersectionAngle(double az1, double az2);
// The radius the alignment keeps for a turn sense.
double SignedRadius(double R, int sense);

TSimpleCurve CalcIPSimpleCurve(TPt prev, TPt ip, TPt next, double R);
TTransitionCurve CalcIPClothoid(TPt a, TPt ip, TPt b, double R, double A1, double A2);
TExitTransition CalcIPClothoidOut(TPt prev, TPt ip, TPt b, double R, double A2, TPt start);
TTransitionCurve CalcIPCubic(TPt a, TPt ip, TPt b, double R, double X1, double X2);
TOvoidPiece CalcIPOvoid(TPt p0, TPt ip, TPt p2, double Ra, double Rb, double A);

// Replaces the horizontal elements of `road` by those of the IP list (types 0
// and 1) from `startSta`, writing the main points into the records. `ipTag`
// gets 1, or 2 when an ovoid IP was processed. 1 when done; -1 when the list has
// fewer than two records or an IP gave no usable values (named through
// `notify`, the road left as it was). Overlapping tangents are reported and
// the computation goes on.
int CalcRoadFromIP(TRoad& road, std::vector<tagIP>& list, double startSta, int& ipTag, const TNotify& notify);

// ---- subway ----

// S(x) = 1 - x^2/112 + x^4/21120 - x^6/6451200, the shift series factor at x = L/R.
double SubwayShiftFactor(double x);
// X(t) = 1 - t^2/32828 + t^4/2328000000 - t^6/331140000000000, t in degrees.
double SubwayAbscissaFactor(double tDeg);

// Curve values derived from the typed R, L, A' and gauge D, each rounded to
// 3 decimals where it is formed.
struct TSubwayCurve {
    double Rc = 0.0, Rp = 0.0, P = 0.0, Rv = 0.0, Q = 0.0, Lc = 0.0, A = 0.0;
};
TSubwayCurve DeriveSubwayCurve(double R, double L, double AOuter, double D);

// Replaces the horizontal elements of `road` by the subway IP list's
// straights, subway transitions and arcs, stationed by the IPs' stations.
// `names` (optional, one per record) name a failing IP. 1 when done; -1 with
// fewer than two records or when an IP gave no usable values (named, the road
// left as it was).
int CalcRoadFromSubwayIP(TRoad& road, std::vector<tagIPSub>& list, double startSta, const TNotify& notify,
                         const std::vector<std::string>& names = {});

// ---- helpers shared with the element table ----

// Hands the horizontal elements of `from` to `to` (and `to`'s to `from`).
void SwapHorizontal(TRoad& to, TRoad& from);
// True when every number of every horizontal element from index `first` on is
// finite and within the range a survey can hold.
bool UsableElements(const TRoad& road, int first = 0);
bool Usable(double v);

#endif
