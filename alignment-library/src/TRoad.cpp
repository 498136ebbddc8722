// Alinex: the alignment container: life cycle, adders, lengths, station list, reference-arc text.
//
//   s station (m); points as (E, N); R signed radius (m); A clothoid parameter (m)
#include "TRoad.h"

#include "Alinex.h"
#include "AlinexMath.h"

#include <algorithm>
#include <cctype>
#include <cmath>
#include <cstring>

using namespace Alinex;

namespace {
// Element lengths, duplicate starts and station-list entries closer than this are one.
constexpr double kStaTol = 0.001;

// Case is ignored, and both words must end together: the loop stops at the first terminator, so
// "Line" against "LineCS" compares '\0' with 'C' and fails. The casts keep negative char values
// away from tolower, which is undefined for them.
bool SameKeyword(const char *a, const char *b)
{
    for (; *a != '\0' && *b != '\0'; ++a, ++b)
        if (std::tolower(static_cast<unsigned char>(*a)) != std::tolower(static_cast<unsigned char>(*b)))
            return false;
    return *a == *b;
}
} // namespace

// The code is the keyword's index in the table, so reordering entries changes what GetIPType
// returns. These codes are not the record types of a .bvf file: there 4 is a cubic and 5 a
// clothoid part, here 3 is ClothoidPart and 4 Cubic. Null and unknown names give -1.
int KindCode(const char *name)
{
    static const char *const kKeywords[] = {"Line",        "Circle", "Clothoid", "ClothoidPart",
                                            "Cubic",       "ClothoidSub", "Sine", "CubicCS",
                                            "ClothoidCS",  "LineCS", "CircleCS"};
    if (name == nullptr)
        return -1;
    for (int i = 0; i < 11; ++i)
        if (SameKeyword(name, kKeywords[i]))
            return i;
    return -1;
}

TRoad *CreateTRoad()
{
    // No exception leaves this function; a failed construction reaches the caller as a null
    // pointer.
    try {
        return new TRoad();
    } catch (...) {
        return nullptr;
    }
}

void DeleteTRoad(TRoad *road) { delete road; }

TRoad::TRoad()
    : N(0), VN(0), StaN(0), Spare1(0.0), Spare2(0.0), StartSta(0.0), EndSta(0.0), MinElev(0.0), MaxElev(0.0),
      TotalLength(0.0), TotalLengthV(0.0), StaInterval(20.0), IsCS(false), IsValid(true), XSlopeLN(0),
      XSlopeRN(0), XSlopeMargin(1.0)
{
}

// The road owns its elements through raw pointers. ReadBVF builds on this: it swaps lists out of
// temporary roads, whose destructors then delete only what they still hold.
TRoad::~TRoad()
{
    StaList.clear();
    TmpPolyVtx.clear();
    TmpDP4.clear();
    TmpStaPnt.clear();
    CSArcList.clear();
    for (THSegment *s : Segs)
        delete s;
    Segs.clear();
    for (TVSegment *s : VSegs)
        delete s;
    VSegs.clear();
    ClearXSlope();
}

// ---- clearing -------------------------------------------------------------------------------

void TRoad::ClearN()
{
    // Only the elements and their flags are reset. Station list, totals and arc text stay until
    // CalcLength, CalcStaList or the other clear methods are called.
    for (THSegment *s : Segs)
        delete s;
    Segs.clear();
    N = 0;
    // The CS adders only ever raise this flag, so emptying the list is where it drops again.
    IsCS = false;
    IsValid = true;
}

void TRoad::ClearVN()
{
    for (TVSegment *s : VSegs)
        delete s;
    VSegs.clear();
    VN = 0;
}

void TRoad::ClearTmpPolyVtx() { TmpPolyVtx.clear(); }
void TRoad::ClearTmpDP4() { TmpDP4.clear(); }
void TRoad::ClearTmpStaPnt() { TmpStaPnt.clear(); }
void TRoad::ClearCSArcList() { CSArcList.clear(); }
// These overloads empty the vector passed in and touch no member.
void TRoad::ClearVector(std::vector<TPolyVertex> &list) { list.clear(); }
void TRoad::ClearVector(std::vector<DP4> &list) { list.clear(); }
void TRoad::ClearVector(std::vector<TStaPnt> &list) { list.clear(); }

// Frees both sides and zeroes their counts; XSlopeMargin keeps its value.
void TRoad::ClearXSlope()
{
    for (CXSlopeSeg *s : XSlopeL)
        delete s;
    for (CXSlopeSeg *s : XSlopeR)
        delete s;
    XSlopeL.clear();
    XSlopeR.clear();
    XSlopeLN = 0;
    XSlopeRN = 0;
}

// ---- horizontal adders ----------------------------------------------------------------------

bool TRoad::IsExistSeg(double sta)
{
    // Only starts are compared, so an element may begin exactly where another ends.
    for (const THSegment *s : Segs)
        if (std::fabs(sta - s->Sta1) < kStaTol)
            return true;
    return false;
}

// Length is judged by magnitude: 100 to 100.0005 is refused as too short, while 100 to 90 passes
// this test. A start within 1 mm of an existing start is refused too.
bool TRoad::Accepts(double sta1, double sta2)
{
    // Stations that are not numbers would defeat every later lookup; refuse them like a short element.
    if (!std::isfinite(sta1) || !std::isfinite(sta2))
        return false;
    return !(std::fabs(sta2 - sta1) < kStaTol) && !IsExistSeg(sta1);
}

// Takes ownership of seg: it ends up in Segs or is deleted here, so the caller must not use it
// after a false result. A pos outside the list appends. Nothing sorts the elements by station, so
// insertion order decides which one counts as first and last in CalcLength.
bool TRoad::Place(THSegment *seg, int pos)
{
    try {
        seg->SetIOStaMult();
        if (pos < 0 || pos >= static_cast<int>(Segs.size()))
            Segs.push_back(seg);
        else
            Segs.insert(Segs.begin() + pos, seg);
    } catch (...) {
        delete seg;
        return false;
    }
    // N mirrors the list size and has to be refreshed after each change to Segs, because
    // CalcStaList tests N before it reads the first and last element.
    N = static_cast<int>(Segs.size());
    return true;
}

// Shared path of the horizontal adders. The && order matters: make() allocates only once Accepts
// has passed, so a refused element costs nothing and leaves the list as it was. An exception while
// building becomes false.
bool TRoad::AddElement(double sta1, double sta2, int pos, const std::function<THSegment *()> &make)
{
    try {
        return Accepts(sta1, sta2) && Place(make(), pos);
    } catch (...) {
        return false;
    }
}

bool TRoad::AddLine(double sta1, double E1, double N1, double sta2, double E2, double N2, int pos)
{
    return AddElement(sta1, sta2, pos, [&]() -> THSegment * {
        THSegment *seg = new THLine(sta1, E1, N1, sta2, E2, N2);
        // The azimuth comes from the two end points, not from a parameter.
        seg->Azm = Azimuth2P(E1, N1, E2, N2);
        return seg;
    });
}

bool TRoad::AddCircle(double sta1, double E1, double N1, double sta2, double E2, double N2, double R, int pos)
{
    return AddElement(sta1, sta2, pos, [&]() -> THSegment * {
        THSegment *seg = new THCircle(sta1, E1, N1, sta2, E2, N2, R);
        // For an arc this is the direction of the chord between its ends, not of a tangent.
        seg->Azm = Azimuth2P(E1, N1, E2, N2);
        return seg;
    });
}

bool TRoad::AddClothoid(double sta1, double E1, double N1, double sta2, double E2, double N2, double R, double A,
                        double Azm, int DirFlag)
{
    return AddElement(sta1, sta2, -1, [&]() -> THSegment * {
        return new THClothoid(sta1, E1, N1, sta2, E2, N2, R, A, Azm, DirFlag);
    });
}

// X takes the place that A has in AddClothoid; the .bvf reader passes the record's A field here.
bool TRoad::AddCubic(double sta1, double E1, double N1, double sta2, double E2, double N2, double R, double X,
                     double Azm, int DirFlag)
{
    return AddElement(sta1, sta2, -1, [&]() -> THSegment * {
        return new THCubic(sta1, E1, N1, sta2, E2, N2, R, X, Azm, DirFlag);
    });
}

bool TRoad::AddClothoidPart(double sta1, double E1, double N1, double sta2, double E2, double N2, double R,
                            double R2, double A, double Azm, int DirFlag)
{
    return AddElement(sta1, sta2, -1, [&]() -> THSegment * {
        return new THClothoidPart(sta1, E1, N1, sta2, E2, N2, R, R2, A, Azm, DirFlag);
    });
}

bool TRoad::AddSine(double sta1, double E1, double N1, double sta2, double E2, double N2, double R, double X,
                    double Azm, int DirFlag)
{
    return AddElement(sta1, sta2, -1, [&]() -> THSegment * {
        return new THSine(sta1, E1, N1, sta2, E2, N2, R, X, Azm, DirFlag);
    });
}

bool TRoad::AddSubwayClothoid(double sta1, double E1, double N1, double sta2, double E2, double N2, double R,
                              double A, double Azm, int DirFlag, double SubSin, double SubCos, double SubSta,
                              double SubR)
{
    return AddElement(sta1, sta2, -1, [&]() -> THSegment * {
        THSegment *seg = new THSubwayClothoid(sta1, E1, N1, sta2, E2, N2, R, A, Azm, DirFlag);
        // The constructor does not take these four values, so they are set before the element goes
        // to Place, which calls SetIOStaMult on it.
        seg->SubSin = SubSin;
        seg->SubCos = SubCos;
        seg->SubSta = SubSta;
        seg->SubR = SubR;
        return seg;
    });
}

// A refused element leaves IsCS unchanged; one accepted CS element sets it for the whole road
// until ClearN.
bool TRoad::AddCubicCS(double sta1, double E1, double N1, double sta2, double E2, double N2, double R, double X,
                       double Azm, int DirFlag, double RefR, double BCSta, double BCE, double BCN, double ECSta,
                       double ECE, double ECN, double IPE, double IPN)
{
    const bool added = AddElement(sta1, sta2, -1, [&]() -> THSegment * {
        return new THCubicCS(sta1, E1, N1, sta2, E2, N2, R, X, Azm, DirFlag, RefR,
                     BCSta, BCE, BCN, ECSta, ECE, ECN, IPE, IPN);
    });
    IsCS = IsCS || added; // stations now count along reference paths
    return added;
}

bool TRoad::AddClothoidCS(double sta1, double E1, double N1, double sta2, double E2, double N2, double R, double A,
                          double Azm, int DirFlag, double RefR, double BCSta, double BCE, double BCN, double ECSta,
                          double ECE, double ECN, double IPE, double IPN)
{
    const bool added = AddElement(sta1, sta2, -1, [&]() -> THSegment * {
        return new THClothoidCS(sta1, E1, N1, sta2, E2, N2, R, A, Azm, DirFlag, RefR,
                     BCSta, BCE, BCN, ECSta, ECE, ECN, IPE, IPN);
    });
    IsCS = IsCS || added; // stations now count along reference paths
    return added;
}

bool TRoad::AddLineCS(double sta1, double E1, double N1, double sta2, double E2, double N2, double RefR,
                      double BCSta, double BCE, double BCN, double ECSta, double ECE, double ECN, double IPE,
                      double IPN)
{
    const bool added = AddElement(sta1, sta2, -1, [&]() -> THSegment * {
        return new THLineCS(sta1, E1, N1, sta2, E2, N2, RefR, BCSta, BCE, BCN, ECSta, ECE, ECN, IPE, IPN);
    });
    IsCS = IsCS || added; // stations now count along reference paths
    return added;
}

// Takes no DirFlag: the .bvf reader parses the one in a type 11 record but does not hand it on.
bool TRoad::AddCircleCS(double sta1, double E1, double N1, double sta2, double E2, double N2, double R,
                        double RefR, double BCSta, double BCE, double BCN, double ECSta, double ECE, double ECN,
                        double IPE, double IPN)
{
    const bool added = AddElement(sta1, sta2, -1, [&]() -> THSegment * {
        return new THCircleCS(sta1, E1, N1, sta2, E2, N2, R, RefR, BCSta, BCE, BCN, ECSta, ECE, ECN, IPE, IPN);
    });
    IsCS = IsCS || added; // stations now count along reference paths
    return added;
}

// ---- concentric reference-arc text ----------------------------------------------------------

// Only the list's growth can fail (no memory): that reaches the caller, whose reader or handler
// tells it, rather than a line of the list silently going missing.
void TRoad::AddCSArcList(const char *line)
{
    TAddStr rec;
    // Lines from a .bvf file hold at most 255 characters, so they are not cut here. A null line
    // still adds a record.
    if (line != nullptr)
        std::strncpy(rec.Str, line, sizeof rec.Str - 1); // longer lines are cut at 259 characters
    CSArcList.push_back(rec);
}

// No size is passed, so dst must have room for the longest stored text and its terminator, 260
// bytes. A null dst or an index out of range leaves dst untouched.
void TRoad::GetCSArcList(int i, char *dst)
{
    if (dst == nullptr || i < 0 || i >= static_cast<int>(CSArcList.size()))
        return;
    std::memcpy(dst, CSArcList[static_cast<size_t>(i)].Str, std::strlen(CSArcList[static_cast<size_t>(i)].Str) + 1);
}

// ---- summary and station list ---------------------------------------------------------------

void TRoad::CalcLength()
{
    // Everything restarts from zero, so an empty road reports zeros instead of earlier results.
    TotalLength = TotalLengthV = MinElev = MaxElev = StartSta = EndSta = 0.0;
    for (size_t i = 0; i < VSegs.size(); ++i) {
        TVSegment *v = VSegs[i];
        TotalLengthV += v->Sta2 - v->Sta1;
        // Seeding from the first element keeps the initial 0.0 from posing as the lowest or
        // highest elevation.
        if (i == 0)
            MinElev = MaxElev = v->Z1;
        MinElev = std::min({MinElev, v->Z1, v->Z2});
        MaxElev = std::max({MaxElev, v->Z1, v->Z2});
        // A straight grade has its extremes at its ends, but a curve can pass beyond both, so its
        // middle is sampled as well: 100 to 200 is evaluated at 150. Elements under 1 mm are
        // skipped.
        if (std::fabs(v->Sta2 - v->Sta1) >= kStaTol && std::toupper(static_cast<unsigned char>(v->Name[0])) != 'L') {
            const double zm = v->CalcElev(v->Sta1 + (v->Sta2 - v->Sta1) / 2.0);
            // The no-value marker must not enter the minimum or maximum.
            if (zm != ALINEX_NOVALUE) {
                MinElev = std::min(MinElev, zm);
                MaxElev = std::max(MaxElev, zm);
            }
        }
    }
    // A sum of element lengths, not the span: elements 0 to 100 and 150 to 200 give 150, although
    // EndSta - StartSta is 200.
    for (const THSegment *s : Segs)
        TotalLength += s->Sta2 - s->Sta1;
    if (!Segs.empty()) {
        StartSta = Segs.front()->Sta1;
        EndSta = Segs.back()->Sta2;
    }
}

// Returns the new count, or -1 for a station already listed or a failed insertion. With 0, 20, 40
// listed, 20.0004 gives -1 and 30 gives 4.
int TRoad::AddSta(double sta)
{
    try {
        for (int i = 0; i < StaN && i < static_cast<int>(StaList.size()); ++i)
            if (std::fabs(StaList[static_cast<size_t>(i)] - sta) < kStaTol)
                return -1;
        // The binary search needs StaList in ascending order, so other code that fills the list
        // must keep it sorted.
        StaList.insert(std::upper_bound(StaList.begin(), StaList.end(), sta), sta);
        StaN = static_cast<int>(StaList.size());
        return StaN;
    } catch (...) {
        return -1;
    }
}

int TRoad::DelSta(double sta)
{
    for (int i = 0; i < StaN && i < static_cast<int>(StaList.size()); ++i) {
        if (std::fabs(StaList[static_cast<size_t>(i)] - sta) < kStaTol) {
            StaList.erase(StaList.begin() + i);
            StaN = static_cast<int>(StaList.size());
            return StaN;
        }
    }
    return 1;
}

// Adds to the list without clearing it, so stations entered earlier through AddSta survive.
int TRoad::CalcStaList()
{
    for (const THSegment *s : Segs) {
        // Element ends go in before the regular stations: a multiple of the interval within 1 mm
        // of an end is then dropped as a duplicate and the exact end stays.
        AddSta(s->Sta1);
        AddSta(s->Sta2);
    }
    if (N > 0) {
        StartSta = Segs.front()->Sta1;
        EndSta = Segs.back()->Sta2;
    }
    TotalLength = 0.0;
    for (const THSegment *s : Segs)
        TotalLength += s->Sta2 - s->Sta1;
    // A negative interval walks the same stations as its magnitude would.
    const double step = std::fabs(StaInterval);
    // The lower bound keeps the loops below advancing; with a zero, tiny or non-finite interval
    // only the element ends are added.
    if (N > 0 && step > 0.01 && std::isfinite(step)) {
        AddSta(0.0);
        // Stations are multiples of the interval counted from 0, not from StartSta. The test
        // precedes the step, so the last one may overshoot: with EndSta 90 and step 20 the walk
        // tries 20, 40, 60, 80 and 100, and GetSegIndex decides on each.
        for (double s = 0.0; s < EndSta;) {
            s += step;
            if (GetSegIndex(s) >= 0)
                AddSta(s);
        }
        // The same walk downwards, for roads that start below station 0; it does not run when
        // StartSta is 0 or more.
        for (double s = 0.0; s > StartSta;) {
            s -= step;
            if (GetSegIndex(s) >= 0)
                AddSta(s);
        }
    }
    StaN = static_cast<int>(StaList.size());
    return StaN;
}

// The first element in list order that is neither Line, Circle nor an unknown name decides the
// result. ClothoidPart (3) is reported as Clothoid (2), so Line, Circle, ClothoidPart gives 2;
// without such an element the result is -1.
int TRoad::GetIPType()
{
    for (const THSegment *s : Segs) {
        const int code = KindCode(s->Name);
        if (code >= 2)
            return code == 3 ? 2 : code;
    }
    return -1;
}
