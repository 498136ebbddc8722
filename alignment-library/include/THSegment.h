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

#include <iosfwd>

class THSegment {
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
    virtual void PrintIt(std::ostream &os, int precision);
    virtual void ReadIt(std::istream &is, bool full);

protected:
    void SetName(const char *keyword);
    // Station mapped onto the geometric length (anchored at P1 or at P2).
    double MappedStation(double sta, bool anchorP1) const;
    // Sets the point exactly to an end when t lies on it.
    void SnapToEnd(double t, double &E, double &N) const;
};

class THLine : public THSegment {
public:
    THLine();
    THLine(double Sta1, double E1, double N1, double Sta2, double E2, double N2);
    ~THLine() override;
    void SetIOStaMult() override;
    double CalcSta(double E, double N, double &offset) override;
    bool CalcStaCoord(double sta, double &E, double &N, double &dir) override;
};

class THCircle : public THSegment {
public:
    THCircle();
    THCircle(double Sta1, double E1, double N1, double Sta2, double E2, double N2, double R);
    ~THCircle() override;
    // 1 when a centre was computed into CN, CE; -1 when the radius is shorter than half the chord.
    int CalcCenter();
    void SetIOStaMult() override;
    double CalcSta(double E, double N, double &offset) override;
    bool CalcStaCoord(double sta, double &E, double &N, double &dir) override;

protected:
    // True when the stored centre is that of the arc longer than half a circle.
    bool IsFarCentre() const;
};

// Clothoid transition between a straight (curvature 0) and an arc of radius R.
class THClothoid : public THCircle {
public:
    THClothoid();
    THClothoid(double Sta1, double E1, double N1, double Sta2, double E2, double N2, double R, double A,
               double Azm, int DirFlag);
    ~THClothoid() override;
    void SetIOStaMult() override;
    double CalcSta(double E, double N, double &offset) override;
    bool CalcStaCoord(double sta, double &E, double &N, double &dir) override;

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
class THCubic : public THClothoid {
public:
    THCubic();
    THCubic(double Sta1, double E1, double N1, double Sta2, double E2, double N2, double R, double X,
            double Azm, int DirFlag);
    ~THCubic() override;
    void SetIOStaMult() override;
    double CalcSta(double E, double N, double &offset) override;
    bool CalcStaCoord(double sta, double &E, double &N, double &dir) override;
};

#endif
