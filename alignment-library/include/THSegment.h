// Alinex: horizontal alignment elements.
//
//   s station (m), o offset (m, positive right of increasing station)
//   points cross the interface as (E, N); the objects store N before E
//   R signed radius (m, positive turning right), A clothoid parameter (m)
//   azimuths in radians, clockwise from north, in [0, 2*pi)
//
// The field layout and the order of the virtual operations are read directly by the main program.
#ifndef ALINEX_THSEGMENT_H
#define ALINEX_THSEGMENT_H

#include "AlinexExport.h"

#include <iosfwd>

class ALINEX_API THSegment {
public:
    char Name[24];    // kind keyword, NUL-terminated
    double Sta1;      // station at the start point
    double Sta2;      // station at the end point
    double N1, E1;    // start point
    double N2, E2;    // end point
    double Azm;       // line: P1->P2; arc: chord P1->P2; transitions: tangent at the zero-curvature end
    double R;         // signed radius; transitions: radius at the curved end
    int DirFlag;      // transitions: 1 when P1 is the zero-curvature end
    double CN, CE;    // arc centre (concentric kinds: reference-arc centre)
    double A;         // clothoid parameter; cubic parabola and sine: abscissa length X
    double R2;        // ovoid: radius at its flatter end
    double SubSta, SubSin, SubCos, SubR;                         // subway transition values
    double RefR, BCN, BCE, ECN, ECE, IPE, IPN, BCSta, ECSta;     // concentric reference arc
    double IOStaMult; // station span / geometric length

    THSegment();
    THSegment(double Sta1, double E1, double N1, double Sta2, double E2, double N2);
    virtual ~THSegment();
    virtual void SetIOStaMult();
    virtual double GetIOStaMult();
    // Station of the foot of (E, N) and its signed offset; ALINEX_NOVALUE beside no part of the element.
    virtual double CalcSta(double E, double N, double &offset);
    // Point and right-normal azimuth at a station; true when the element holds the station.
    virtual bool CalcStaCoord(double sta, double &E, double &N, double &dir);
    // Text record of the element (written and read by the alignment text files).
    // Writes the keyword line and the value line(s) with `precision` decimals for stations,
    // coordinates and radii, in the C locale, lines ending CR LF, no line break after the last line.
    // The base class writes the "Line" layout with its empty keyword.
    virtual void PrintIt(std::ostream &os, int precision);
    // Reads the values that follow the keyword line; `full` also takes the optional station
    // multiplier and the third line. A malformed value leaves the stream failed.
    virtual void ReadIt(std::istream &is, bool full);

protected:
    void SetName(const char *keyword);
    // Station mapped onto the geometric length (anchored at P1 or at P2).
    double MappedStation(double sta, bool anchorP1) const;
    // Sets the point exactly to an end when the station lies on it.
    void SnapToEnd(double sta, double &E, double &N) const;
    // True when the element holds the station (its ends with the snapping tolerance).
    bool InSpan(double sta) const;
};

class ALINEX_API THLine : public THSegment {
public:
    THLine();
    THLine(double Sta1, double E1, double N1, double Sta2, double E2, double N2);
    ~THLine() override;
    void SetIOStaMult() override;
    double CalcSta(double E, double N, double &offset) override;
    bool CalcStaCoord(double sta, double &E, double &N, double &dir) override;
    void PrintIt(std::ostream &os, int precision) override;
    void ReadIt(std::istream &is, bool full) override;
};

class ALINEX_API THCircle : public THSegment {
public:
    THCircle();
    THCircle(double Sta1, double E1, double N1, double Sta2, double E2, double N2, double R);
    ~THCircle() override;
    // 1 when a centre was computed into CN, CE; -1 when the radius is shorter than half the chord.
    int CalcCenter();
    void SetIOStaMult() override;
    double CalcSta(double E, double N, double &offset) override;
    bool CalcStaCoord(double sta, double &E, double &N, double &dir) override;
    void PrintIt(std::ostream &os, int precision) override;
    void ReadIt(std::istream &is, bool full) override;

protected:
    // True when the stored centre is that of the arc longer than half a circle.
    bool IsFarCentre() const;
};

// Clothoid transition between a straight (curvature 0) and an arc of radius R.
class ALINEX_API THClothoid : public THCircle {
public:
    THClothoid();
    THClothoid(double Sta1, double E1, double N1, double Sta2, double E2, double N2, double R, double A,
               double Azm, int DirFlag);
    ~THClothoid() override;
    void SetIOStaMult() override;
    double CalcSta(double E, double N, double &offset) override;
    bool CalcStaCoord(double sta, double &E, double &N, double &dir) override;
    void PrintIt(std::ostream &os, int precision) override;
    void ReadIt(std::istream &is, bool full) override;

protected:
    // Geometric length from the zero-curvature end to the curved end.
    double GeoLength() const;
    // Local frame of the transition: the point (E, N) as (x, y), y as the transition formulas use it.
    void ToLocal(double E, double N, double &xP, double &yP) const;
    // Point of the local frame back in plan coordinates.
    void FromLocal(double x, double y, double &E, double &N) const;
    // True when the point lies before P1 or beyond P2, judged by probes along the end normals.
    bool OutsideEnds(double E, double N, double endDeflection, double probe) const;
};

// Cubic parabola transition; A holds the abscissa length X.
class ALINEX_API THCubic : public THClothoid {
public:
    THCubic();
    THCubic(double Sta1, double E1, double N1, double Sta2, double E2, double N2, double R, double X,
            double Azm, int DirFlag);
    ~THCubic() override;
    void SetIOStaMult() override;
    double CalcSta(double E, double N, double &offset) override;
    bool CalcStaCoord(double sta, double &E, double &N, double &dir) override;
    void PrintIt(std::ostream &os, int precision) override;
    void ReadIt(std::istream &is, bool full) override;
};

// Ovoid: a piece of a clothoid joining two arcs turning the same way. R is the radius at the
// sharper end, R2 at the flatter end (P1 when DirFlag is 1), Azm the tangent there; A the parameter
// of the whole clothoid, whose origin lies l0 = |S R / (R2 - R)| before the flatter end.
class ALINEX_API THClothoidPart : public THClothoid {
public:
    THClothoidPart();
    THClothoidPart(double Sta1, double E1, double N1, double Sta2, double E2, double N2, double R, double R2,
                   double A, double Azm, int DirFlag);
    ~THClothoidPart() override;
    void SetIOStaMult() override;
    double CalcSta(double E, double N, double &offset) override;
    bool CalcStaCoord(double sta, double &E, double &N, double &dir) override;
    void PrintIt(std::ostream &os, int precision) override;
    void ReadIt(std::istream &is, bool full) override;

protected:
    // Origin of the clothoid (E, N), its tangent azimuth, and l0, l1 (lengths from the origin to the
    // flatter and the sharper end). False when the radii give no origin.
    bool Origin(double &oE, double &oN, double &theta0, double &l0, double &l1) const;
};

// Sine transition: curvature rising along the tangent abscissa as (1 - cos(pi x / X)) / (2 R).
// A holds the abscissa length X. Uses the cubic parabola's text record.
class ALINEX_API THSine : public THCubic {
public:
    THSine();
    THSine(double Sta1, double E1, double N1, double Sta2, double E2, double N2, double R, double X, double Azm,
           int DirFlag);
    ~THSine() override;
    void SetIOStaMult() override;
    double CalcSta(double E, double N, double &offset) override;
    bool CalcStaCoord(double sta, double &E, double &N, double &dir) override;
};

// Subway transition: a clothoid through series in its tangent angle (degrees), stationed along the
// tangent abscissa (unit vector SubSin, SubCos from the anchor), following a circular law beyond
// SubSta (DirFlag 1) or up to it (otherwise); points rounded to millimetres. IOStaMult is always 1.
class ALINEX_API THSubwayClothoid : public THClothoid {
public:
    THSubwayClothoid();
    THSubwayClothoid(double Sta1, double E1, double N1, double Sta2, double E2, double N2, double R, double A,
                     double Azm, int DirFlag);
    ~THSubwayClothoid() override;
    void SetIOStaMult() override;
    double CalcSta(double E, double N, double &offset) override;
    bool CalcStaCoord(double sta, double &E, double &N, double &dir) override;
    void PrintIt(std::ostream &os, int precision) override;
    void ReadIt(std::istream &is, bool full) override;
    // The plain clothoid projection of the element's fields (the start of CalcSta's refinement).
    double CalcClothSta(double E, double N, double &offset);
};

// Concentric elements: the shape of their base kind, stationed along a reference path of back
// tangent, reference arc (BC to EC, radius |RefR|, RefR > 0 turning right) and forward tangent.
// While UseRefSta is 1, CalcSta and CalcStaCoord work in reference stations; CalcStaCoord clears it
// only during its crossing search. Objects must not be queried from two threads at once.
//
// Every concentric class offers the same members:
//   CalcCenterArc      reference-arc centre; 1, or -1 (centre unchanged) when no circle fits
//   CalcStaLine        station/offset of a point beside a tangent of the reference path
//   CalcStaCoordLine   point and normal on a tangent at a reference station; 1 / 0
//   CalcStaArc         station/offset of a point beside the reference arc
//   CalcStaCoordArc    point and normal on the reference arc at a station; 1 / 0
//   CalcStaRef         CalcStaArc, else CalcStaLine
//   CalcStaCoordRef    the reference normal at a station as a segment from (cE, cN) to (E, N)
//   CalcStaCoord0      point of the element's own shape at an own station
//   IntersectALine     crossings of segment a-b with the element into Es, Ns (room for two points)
//   RecurseX           one level of that search over own stations [staFrom, staTo]; stops when
//                      two crossings are stored
#define ALINEX_CONCENTRIC_MEMBERS                                                                          \
    unsigned char UseRefSta;                                                                               \
    void SetIOStaMult() override;                                                                          \
    double CalcSta(double E, double N, double &offset) override;                                           \
    bool CalcStaCoord(double sta, double &E, double &N, double &dir) override;                             \
    void PrintIt(std::ostream &os, int precision) override;                                                \
    void ReadIt(std::istream &is, bool full) override;                                                     \
    int CalcCenterArc();                                                                                   \
    double CalcStaLine(double E, double N, double &offset);                                                \
    int CalcStaCoordLine(double sta, double &E, double &N, double &dir);                                   \
    double CalcStaArc(double E, double N, double &offset);                                                 \
    int CalcStaCoordArc(double sta, double &E, double &N, double &dir);                                    \
    double CalcStaRef(double E, double N, double &offset);                                                 \
    int CalcStaCoordRef(double sta, double &E, double &N, double &dir, double &cE, double &cN);            \
    int CalcStaCoord0(double sta, double &E, double &N, double &dir);                                      \
    int IntersectALine(double Ea, double Na, double Eb, double Nb, int &count, double *Es, double *Ns);    \
    void RecurseX(double Ea, double Na, double Eb, double Nb, int &count, double *Es, double *Ns,           \
                  double staFrom, double staTo)

class ALINEX_API THLineCS : public THLine {
public:
    THLineCS();
    THLineCS(double Sta1, double E1, double N1, double Sta2, double E2, double N2, double RefR, double BCSta,
             double BCE, double BCN, double ECSta, double ECE, double ECN, double IPE, double IPN);
    ~THLineCS() override;
    ALINEX_CONCENTRIC_MEMBERS;
};

class ALINEX_API THCircleCS : public THCircle {
public:
    THCircleCS();
    THCircleCS(double Sta1, double E1, double N1, double Sta2, double E2, double N2, double R, double RefR,
               double BCSta, double BCE, double BCN, double ECSta, double ECE, double ECN, double IPE, double IPN);
    ~THCircleCS() override;
    ALINEX_CONCENTRIC_MEMBERS;
    double RefCE, RefCN; // reference-arc centre (CN, CE hold the element's own circle)
    int CalcCenter();
};

class ALINEX_API THClothoidCS : public THClothoid {
public:
    THClothoidCS();
    THClothoidCS(double Sta1, double E1, double N1, double Sta2, double E2, double N2, double R, double A,
                 double Azm, int DirFlag, double RefR, double BCSta, double BCE, double BCN, double ECSta,
                 double ECE, double ECN, double IPE, double IPN);
    ~THClothoidCS() override;
    ALINEX_CONCENTRIC_MEMBERS;
};

class ALINEX_API THCubicCS : public THCubic {
public:
    THCubicCS();
    THCubicCS(double Sta1, double E1, double N1, double Sta2, double E2, double N2, double R, double X,
              double Azm, int DirFlag, double RefR, double BCSta, double BCE, double BCN, double ECSta,
              double ECE, double ECN, double IPE, double IPN);
    ~THCubicCS() override;
    ALINEX_CONCENTRIC_MEMBERS;
};

#undef ALINEX_CONCENTRIC_MEMBERS

#endif
