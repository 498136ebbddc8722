// Alinex: vertical alignment (profile) elements.
//
//   s station (m), z elevation (m), grades G1, G2 in percent (2.0 = 2 m rise per 100 m)
//   projections work in the plane (station, elevation); d positive above the profile
//
// The field layout and the order of the virtual operations are read directly by the main program.
#ifndef ALINEX_TVSEGMENT_H
#define ALINEX_TVSEGMENT_H

#include "AlinexExport.h"

#include <iosfwd>

class ALINEX_API TVSegment {
public:
    char Name[16]; // "Line" or "Curve"; empty in the base class
    double Sta1;
    double Sta2;
    double Z1;     // elevation at Sta1
    double Z2;     // elevation at Sta2
    double G1;     // grade of a grade line, incoming grade of a curve (%)
    double G2;     // outgoing grade of a curve (%); 0 in a grade line

    TVSegment();
    TVSegment(double sta1, double z1, double sta2, double z2);
    virtual ~TVSegment();
    // Elevation at a station; ALINEX_NOVALUE outside [Sta1, Sta2].
    virtual double CalcElev(double sta);
    virtual void PrintIt(std::ostream &os);
    virtual void ReadIt(std::istream &is);
    virtual void PrintBin(std::ostream &os);
    virtual void ReadBin(std::istream &is);
    // Foot of the profile point (sta, z) on the element: its station and the signed distance.
    virtual bool CalcVSta(double sta, double z, double &staOut, double &d);
    // Point reached by moving dist along the upward normal at sta: its station and height above the profile.
    virtual bool CalcHSta(double sta, double dist, double &staOut, double &dz);
    // Whether CalcElev gives a finite elevation at every station of the element: its numbers are
    // finite and no step of the elevation's formula goes beyond the double range (a curve whose
    // grade difference overflows gives -inf or NaN). Readers and grids refuse an element without.
    bool ElevationsFinite() const;

protected:
    void SetName(const char *keyword);
};

class ALINEX_API TVLine : public TVSegment {
public:
    TVLine();
    TVLine(double sta1, double z1, double sta2, double z2, double g);
    ~TVLine() override;
    double CalcElev(double sta) override;
    // Text record: keyword line, CR LF, the values with 4 decimals (C locale); no final line break.
    void PrintIt(std::ostream &os) override;
    void ReadIt(std::istream &is) override;
    // Binary record: the keyword in a 20-byte field, then the doubles; ReadBin reads the doubles only.
    void PrintBin(std::ostream &os) override;
    void ReadBin(std::istream &is) override;
    bool CalcVSta(double sta, double z, double &staOut, double &d) override;
    bool CalcHSta(double sta, double dist, double &staOut, double &dz) override;
};

class ALINEX_API TVCurve : public TVSegment {
public:
    TVCurve();
    TVCurve(double sta1, double z1, double sta2, double z2, double g1, double g2);
    ~TVCurve() override;
    double CalcElev(double sta) override;
    // Text record: keyword line, CR LF, the values with 4 decimals (C locale); no final line break.
    void PrintIt(std::ostream &os) override;
    void ReadIt(std::istream &is) override;
    // Binary record: the keyword in a 20-byte field, then the doubles; ReadBin reads the doubles only.
    void PrintBin(std::ostream &os) override;
    void ReadBin(std::istream &is) override;
    bool CalcVSta(double sta, double z, double &staOut, double &d) override;
    bool CalcHSta(double sta, double dist, double &staOut, double &dz) override;
    // Fits z = a s^2 + b s + c through the start, middle and end of the curve; false when unsolvable.
    bool CalcVCurve(double &a, double &b, double &c);
};

#endif
