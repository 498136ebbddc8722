// Alinex: the alignment container TRoad and its point records.
//
//   s station (m), o offset (m, positive right of increasing station)
//   points cross the interface as (E, N), easting first; records store N before E
//   Dir: azimuth of the right-hand normal (radians clockwise from north, [0, 2*pi))
//   z elevation (m); no value: ALINEX_NOVALUE
//
// The main program reads the data members of TRoad and of the records directly: their order and
// types are part of the interface.
#ifndef ALINEX_TROAD_H
#define ALINEX_TROAD_H

#include "AlinexExport.h"
#include "THSegment.h"
#include "TVSegment.h"

#include <functional>
#include <vector>

// One computed alignment point.
struct TStaPnt {
    double N = 0.0;
    double E = 0.0;
    double Z = 0.0;     // profile elevation, 0.0 where the profile gives none
    double Dir = 0.0;   // right-hand normal azimuth
    double Sta = 0.0;
    double Spare = 0.0; // always 0.0 from the library
    int SegIdx = -1;    // horizontal element index
    int SegKind = -1;   // element kind code (KindCode)
};

// One vertex of the profile polyline.
struct TPolyVertex {
    double Sta = 0.0;
    double Z = 0.0;
    double SegIdx = 0.0;  // vertical element index
    double SegKind = 0.0; // 0 grade line, 1 curve, 10001 the middle vertex of a curve
};

// Four doubles and a tag whose meaning each user gives.
struct DP4 {
    double X1 = 0.0;
    double Y1 = 0.0;
    double X2 = 0.0;
    double Y2 = 0.0;
    int Tag = 0;
};

// One line of the concentric reference-arc input, NUL-terminated.
struct TAddStr {
    char Str[260] = {};
};

// One cross-slope section: parts outward from the axis, each with a width (m), a slope (%) and an
// extra height step (m) at its outer end.
class ALINEX_API CXSlopeSeg {
public:
    double Sta;     // station; ALINEX_NOVALUE until set
    int Count;      // number of parts
    double *Width;  // owned, Count values
    double *DZ;     // owned, Count values
    double *Slope;  // owned, Count values

    CXSlopeSeg();
    ~CXSlopeSeg();
    CXSlopeSeg(const CXSlopeSeg &) = delete;
    CXSlopeSeg &operator=(const CXSlopeSeg &) = delete;
    // Makes n zeroed parts when n > 0; otherwise nothing happens.
    void SetCount(int n);
    // Height at distance x >= 0 from the axis; ALINEX_NOVALUE without parts.
    double CalcHeight(double x);
    // Distance from the axis to the outer end of part k (k <= 0: the whole width).
    double GetWidth(int k);
};

// Kind code of a horizontal element keyword (case-insensitive): 0 "Line", 1 "Circle", 2 "Clothoid",
// 3 "ClothoidPart", 4 "Cubic", 5 "ClothoidSub", 6 "Sine", 7 "CubicCS", 8 "ClothoidCS", 9 "LineCS",
// 10 "CircleCS"; -1 for any other keyword.
ALINEX_API int KindCode(const char *name);

class ALINEX_API TRoad {
public:
    int N;                            // number of horizontal elements (size of Segs)
    int VN;                           // number of vertical elements (size of VSegs)
    int StaN;                         // size of StaList
    std::vector<THSegment *> Segs;    // owned, in list order
    std::vector<TVSegment *> VSegs;   // owned, in list order
    std::vector<double> StaList;      // ascending, no two entries within 0.001
    std::vector<TPolyVertex> TmpPolyVtx;
    std::vector<DP4> TmpDP4;
    std::vector<TStaPnt> TmpStaPnt;
    std::vector<TAddStr> CSArcList;
    TStaPnt StaPnt;                   // current point (GetStaPnt)
    double Spare1;
    double Spare2;
    double StartSta;
    double EndSta;
    double MinElev;
    double MaxElev;
    double TotalLength;
    double TotalLengthV;
    double StaInterval;
    bool IsCS;
    bool IsValid;
    int XSlopeLN;
    int XSlopeRN;
    double XSlopeMargin;
    std::vector<CXSlopeSeg *> XSlopeL; // owned, left of the axis
    std::vector<CXSlopeSeg *> XSlopeR; // owned, right of the axis

    TRoad();
    ~TRoad();
    TRoad(const TRoad &) = delete;
    TRoad &operator=(const TRoad &) = delete;

    // ---- clearing
    void ClearN();
    void ClearVN();
    void ClearTmpPolyVtx();
    void ClearTmpDP4();
    void ClearTmpStaPnt();
    void ClearCSArcList();
    void ClearVector(std::vector<TPolyVertex> &list);
    void ClearVector(std::vector<DP4> &list);
    void ClearVector(std::vector<TStaPnt> &list);
    void ClearXSlope();

    // ---- building the horizontal alignment; false (nothing added) when shorter than 0.001 or
    // when an element already starts within 0.001 of sta1. pos < 0 appends.
    bool AddLine(double sta1, double E1, double N1, double sta2, double E2, double N2, int pos);
    bool AddCircle(double sta1, double E1, double N1, double sta2, double E2, double N2, double R, int pos);
    bool AddClothoid(double sta1, double E1, double N1, double sta2, double E2, double N2, double R, double A,
                     double Azm, int DirFlag);
    bool AddCubic(double sta1, double E1, double N1, double sta2, double E2, double N2, double R, double X,
                  double Azm, int DirFlag);
    bool AddClothoidPart(double sta1, double E1, double N1, double sta2, double E2, double N2, double R, double R2,
                         double A, double Azm, int DirFlag);
    bool AddSine(double sta1, double E1, double N1, double sta2, double E2, double N2, double R, double X,
                 double Azm, int DirFlag);
    // The last four values are stored after construction, in this argument order.
    bool AddSubwayClothoid(double sta1, double E1, double N1, double sta2, double E2, double N2, double R,
                           double A, double Azm, int DirFlag, double SubSin, double SubCos, double SubSta,
                           double SubR);
    // Concentric elements; the reference arc: RefR, BCSta, BCE, BCN, ECSta, ECE, ECN, IPE, IPN.
    bool AddCubicCS(double sta1, double E1, double N1, double sta2, double E2, double N2, double R, double X,
                    double Azm, int DirFlag, double RefR, double BCSta, double BCE, double BCN, double ECSta,
                    double ECE, double ECN, double IPE, double IPN);
    bool AddClothoidCS(double sta1, double E1, double N1, double sta2, double E2, double N2, double R, double A,
                       double Azm, int DirFlag, double RefR, double BCSta, double BCE, double BCN, double ECSta,
                       double ECE, double ECN, double IPE, double IPN);
    bool AddLineCS(double sta1, double E1, double N1, double sta2, double E2, double N2, double RefR, double BCSta,
                   double BCE, double BCN, double ECSta, double ECE, double ECN, double IPE, double IPN);
    bool AddCircleCS(double sta1, double E1, double N1, double sta2, double E2, double N2, double R, double RefR,
                     double BCSta, double BCE, double BCN, double ECSta, double ECE, double ECN, double IPE,
                     double IPN);
    bool IsExistSeg(double sta);

    // ---- building the vertical alignment (grades in percent)
    bool AddLineV(double sta1, double z1, double sta2, double z2, double g);
    bool AddCurveV(double sta1, double z1, double sta2, double z2, double g1, double g2);
    bool IsExistSegV(double sta);

    // ---- concentric reference-arc text
    void AddCSArcList(const char *line);
    void GetCSArcList(int i, char *dst);

    // ---- summary and station list
    void CalcLength();
    int AddSta(double sta);
    int DelSta(double sta);
    int CalcStaList();
    int GetIPType();

    // ---- horizontal queries
    int GetSegIndex(double sta);
    int CalcStaCoord(double sta, double &E, double &N, double &Dir, int &idx);
    int CalcStaCoord(double sta, double offset, double &E0, double &N0, double &E, double &N, double &Z,
                     double &Dir);
    int SetOut(double sta, double offset, double &E0, double &N0, double &E, double &N, int &idx);
    double CalcStation(double E, double N, double &offset, int &idx);
    double Stationing(double E, double N, double &E0, double &N0, double &offset, int &idx);
    double CalcStaByOffset(double sta, double dist);
    int GetStaPnt(double sta);
    double GetLength(double sta);
    double CalcStaDiff(double sta1, double sta2);
    void MinMax(double &minE, double &maxE, double &minN, double &maxN);

    // ---- vertical queries
    double CalcElev(double sta);
    bool CalcVStation(double sta, double z, double &staOut, double &d);
    bool CalcHSta(double sta, double dist, double &staOut, double &dz);
    int GetVSegType(double sta);
    int GetSegIndexV(double sta);
    double GetLengthV(double sta);
    void MinMaxV(double &minZ, double &maxZ);

    // ---- drawing point lists (each returns the number of records it appended)
    // Points along the whole plan into TmpStaPnt. A concentric element that cannot be computed
    // clears IsValid, reports through the message handler and gives 0.
    int GetVtxH(double interval);
    // Points from station `from` to `to`, interior points on whole multiples of interval.
    int GetVtxH(double interval, double from, double to);
    // As above, interior points at each element's first point plus multiples of interval, computed
    // by the element itself (concentric kinds on their own shape).
    int GetVtxH2(double interval, double from, double to);
    // The profile polyline into TmpPolyVtx; the middle vertex of a curve has SegKind 10001.
    int GetVtxV(double interval);

    // ---- cross slope (offsets negative left of the axis; `left` true selects the left side)
    double CalcElev(double sta, double offset);
    bool AddXSlope(double sta, int n, bool left);
    bool AddXSlopeDist(double sta, double dz, double slope, double width, int k, bool left);
    bool GetXSlopeIdx(double sta, int &i1, int &i2, bool left);
    double CalcXSlopeElev(double sta, double offset);
    double CalcXSlopeDist(double sta, bool left, int k);
    bool ReadXSlope(const char *file);

    // ---- alignment files
    // Binary alignment file; mode 0 horizontal (and the concentric text), 1 vertical, 10 cross
    // slope, negative all three. A short or damaged file is refused leaving the road as it was.
    bool ReadBVF(const char *file, int mode);
    // Text files: 1 on success, 0 on failure. A refused file leaves no element of its kind. A writer
    // whose elements hold a number that is not finite writes nothing (an older file stays) and gives 0.
    int ReadLinear(const char *file);
    int WriteLinear(const char *file);
    int ReadElevation(const char *file);
    int WriteElevation(const char *file);

private:
    // Shared steps of every horizontal adder: the length and duplicate-start tests, then placing.
    bool Accepts(double sta1, double sta2);
    bool Place(THSegment *seg, int pos);
    // Every adder: the element is made only once its stations are accepted, then placed.
    bool AddElement(double sta1, double sta2, int pos, const std::function<THSegment *()> &make);
    // Point at a station from element i, or from the next one where i refuses a station just
    // past its end; the index of the element that answered, or -1.
    int AskElement(int i, double sta, double &E, double &N, double &dir);
    // Appends the point at sta of element j (or, where it refuses, of the road) to TmpStaPnt.
    bool AppendPoint(double sta, int j, bool own);
    // The two range point lists; `own` puts the interior points on the element's own shape.
    int RangeVtx(double interval, double from, double to, bool own);
};

// The library's one message ("동심원 스테이션 계산에 이상이 있습니다.", caption "선형 오류") goes to
// this handler, which the program sets at start to show it through its dialog service; without a
// handler nothing is shown. Texts are UTF-8. Returns the previous handler.
using AlinexMessageHandler = void (*)(const char *text, const char *caption);
ALINEX_API AlinexMessageHandler SetAlinexMessageHandler(AlinexMessageHandler handler);

ALINEX_API TRoad *CreateTRoad();
ALINEX_API void DeleteTRoad(TRoad *road);

#endif
