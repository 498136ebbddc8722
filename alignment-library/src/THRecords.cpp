// Alinex: text records of the horizontal and vertical elements (alignment text files).
//
//   line 1 the keyword, line 2 (and for some kinds line 3) the values, "," between values, CR LF
//   stations, coordinates and radii with the writer's decimals p; azimuths packed D.MMSS and
//   station multipliers with 6 decimals; the subway direction values with 8
#include "Alinex.h"
#include "AlinexMath.h"
#include "AlinexText.h"
#include "THSegment.h"
#include "TVSegment.h"

#include <cmath>
#include <istream>
#include <ostream>

using namespace Alinex;

namespace {
// A stored reference centre this close to the origin counts as never computed.
constexpr double kNoCentre = 0.0001;

// Northing goes before easting, the reverse of the order in the constructors and point functions.
// ReadEnds must keep the same order, since the values carry no labels.
void WriteEnds(RecordWriter &w, const THSegment &s)
{
    w.Fix(s.Sta1);
    w.Fix(s.N1);
    w.Fix(s.E1);
    w.Fix(s.Sta2);
    w.Fix(s.N2);
    w.Fix(s.E2);
}

void ReadEnds(RecordReader &r, THSegment &s)
{
    s.Sta1 = r.Next();
    s.N1 = r.Next();
    s.E1 = r.Next();
    s.Sta2 = r.Next();
    s.N2 = r.Next();
    s.E2 = r.Next();
}

// Clothoid, cubic and sine line 2 without the multiplier.
void WriteTransition(RecordWriter &w, const THSegment &s)
{
    // These fields are shared by the clothoid, cubic, subway and concentric transition records, so
    // a change here alters all of their layouts and must be matched in ReadTransition.
    WriteEnds(w, s);
    w.Azimuth(s.Azm);
    w.Fix(s.R);
    w.Fix(s.CN);
    w.Fix(s.CE);
    w.Fix(s.A);
    w.Int(s.DirFlag);
}

// Stops before the multiplier because its place differs: on the same line for most kinds, on the
// next line for the subway clothoid.
void ReadTransition(RecordReader &r, THSegment &s)
{
    ReadEnds(r, s);
    s.Azm = r.NextAzimuth();
    s.R = r.Next();
    s.CN = r.Next();
    s.CE = r.Next();
    s.A = r.Next();
    s.DirFlag = r.NextInt();
}

void WriteReference(RecordWriter &w, const THSegment &s)
{
    w.NewLine();
    w.Fix(s.RefR);
    w.Fix(s.BCSta);
    w.Fix(s.BCN);
    w.Fix(s.BCE);
    w.Fix(s.ECSta);
    w.Fix(s.ECN);
    w.Fix(s.ECE);
    w.Fix(s.IPN);
    w.Fix(s.IPE);
}

void ReadReference(RecordReader &r, THSegment &s)
{
    r.SkipLineBreak();
    s.RefR = r.Next();
    s.BCSta = r.Next();
    s.BCN = r.Next();
    s.BCE = r.Next();
    s.ECSta = r.Next();
    s.ECN = r.Next();
    s.ECE = r.Next();
    s.IPN = r.Next();
    s.IPE = r.Next();
}

// Both coordinates must be near zero: a centre lying on just one of the axes is a real one.
bool NoCentre(const THSegment &s) { return std::fabs(s.CN) < kNoCentre && std::fabs(s.CE) < kNoCentre; }
} // namespace

// ---- horizontal kinds -------------------------------------------------------------------------

void THSegment::PrintIt(std::ostream &os, int precision)
{
    RecordWriter w(os, precision);
    w.Keyword(Name);
    WriteEnds(w, *this);
    // Packed form: 45.5 degrees, that is 45 degrees 30 minutes, is written as 45.300000.
    w.Azimuth(Azm);
    w.Fix(IOStaMult, 6);
}

// Reading starts at the values, so the caller must already have consumed the keyword that PrintIt
// writes. With full set, a record ending after the azimuth is still accepted and IOStaMult keeps
// its present value.
void THSegment::ReadIt(std::istream &is, bool full)
{
    RecordReader r(is);
    ReadEnds(r, *this);
    Azm = r.NextAzimuth();
    if (full)
        r.Optional(IOStaMult);
}

void THLine::PrintIt(std::ostream &os, int precision) { THSegment::PrintIt(os, precision); }
void THLine::ReadIt(std::istream &is, bool full) { THSegment::ReadIt(is, full); }

// The circle's record has no azimuth; reading one back leaves Azm as it was.
void THCircle::PrintIt(std::ostream &os, int precision)
{
    RecordWriter w(os, precision);
    w.Keyword(Name);
    WriteEnds(w, *this);
    w.Fix(R);
    w.Fix(CN);
    w.Fix(CE);
    w.Fix(IOStaMult, 6);
}

void THCircle::ReadIt(std::istream &is, bool full)
{
    // The centre is taken from the file as it stands.
    RecordReader r(is);
    ReadEnds(r, *this);
    R = r.Next();
    CN = r.Next();
    CE = r.Next();
    if (full)
        r.Optional(IOStaMult);
}

void THClothoid::PrintIt(std::ostream &os, int precision)
{
    RecordWriter w(os, precision);
    w.Keyword(Name);
    WriteTransition(w, *this);
    w.Fix(IOStaMult, 6);
}

void THClothoid::ReadIt(std::istream &is, bool full)
{
    RecordReader r(is);
    ReadTransition(r, *this);
    if (full)
        r.Optional(IOStaMult);
}

// A cubic uses the clothoid's layout unchanged; only the keyword taken from Name tells the two
// apart.
void THCubic::PrintIt(std::ostream &os, int precision) { THClothoid::PrintIt(os, precision); }
void THCubic::ReadIt(std::istream &is, bool full) { THClothoid::ReadIt(is, full); }

// R2 sits between R and the centre, so the shared transition layout does not fit and the fields
// are listed here and in ReadIt.
void THClothoidPart::PrintIt(std::ostream &os, int precision)
{
    RecordWriter w(os, precision);
    w.Keyword(Name);
    WriteEnds(w, *this);
    w.Azimuth(Azm);
    w.Fix(R);
    w.Fix(R2);
    w.Fix(CN);
    w.Fix(CE);
    w.Fix(A);
    w.Int(DirFlag);
    w.Fix(IOStaMult, 6);
}

void THClothoidPart::ReadIt(std::istream &is, bool full)
{
    RecordReader r(is);
    ReadEnds(r, *this);
    Azm = r.NextAzimuth();
    R = r.Next();
    R2 = r.Next();
    CN = r.Next();
    CE = r.Next();
    A = r.Next();
    DirFlag = r.NextInt();
    if (full)
        r.Optional(IOStaMult);
}

void THSubwayClothoid::PrintIt(std::ostream &os, int precision)
{
    RecordWriter w(os, precision);
    w.Keyword(Name);
    WriteTransition(w, *this);
    w.NewLine();
    w.Fix(IOStaMult, 6);
    w.Fix(SubSin, 8);
    w.Fix(SubCos, 8);
    w.Fix(SubSta);
    w.Fix(SubR);
}

void THSubwayClothoid::ReadIt(std::istream &is, bool full)
{
    RecordReader r(is);
    ReadTransition(r, *this);
    if (!full)
        return;
    r.SkipLineBreak();
    const double m = r.Next();
    SubSin = r.Next();
    SubCos = r.Next();
    SubSta = r.Next();
    SubR = r.Next();
    // The multiplier is held in a local until the whole line has been read: if the stream failed
    // at any value, the neutral 1.0 is stored instead.
    IOStaMult = is ? m : 1.0;
}

// The concentric transitions share one record: the transition, the multiplier, then the reference arc.
template <class CS> void PrintTransitionCS(CS &s, std::ostream &os, int precision)
{
    RecordWriter w(os, precision);
    w.Keyword(s.Name);
    WriteTransition(w, s);
    w.Fix(s.IOStaMult, 6);
    WriteReference(w, s);
}

template <class CS> void ReadTransitionCS(CS &s, std::istream &is, bool full)
{
    RecordReader r(is);
    ReadTransition(r, s);
    s.IOStaMult = r.Next();
    if (!full)
        return;
    ReadReference(r, s);
    // For these kinds CN and CE hold the centre of the reference arc. A stored centre is kept;
    // otherwise it is computed, which needs the radius, BC, EC and IP read just above.
    if (NoCentre(s))
        s.CalcCenterArc();
}

void THClothoidCS::PrintIt(std::ostream &os, int precision) { PrintTransitionCS(*this, os, precision); }
void THClothoidCS::ReadIt(std::istream &is, bool full) { ReadTransitionCS(*this, is, full); }
void THCubicCS::PrintIt(std::ostream &os, int precision) { PrintTransitionCS(*this, os, precision); }
void THCubicCS::ReadIt(std::istream &is, bool full) { ReadTransitionCS(*this, is, full); }

void THLineCS::PrintIt(std::ostream &os, int precision)
{
    RecordWriter w(os, precision);
    w.Keyword(Name);
    WriteEnds(w, *this);
    w.Fix(IOStaMult, 6);
    WriteReference(w, *this);
}

// The record holds neither azimuth nor reference centre, so both are derived: the azimuth from the
// two ends, the centre from the reference arc once that has been read.
void THLineCS::ReadIt(std::istream &is, bool full)
{
    RecordReader r(is);
    ReadEnds(r, *this);
    IOStaMult = r.Next();
    Azm = Azimuth2P(E1, N1, E2, N2); // not in the record
    if (!full)
        return;
    ReadReference(r, *this);
    CalcCenterArc();
}

void THCircleCS::PrintIt(std::ostream &os, int precision)
{
    RecordWriter w(os, precision);
    w.Keyword(Name);
    WriteEnds(w, *this);
    w.Azimuth(Azm);
    w.Fix(R);
    w.Fix(CN);
    w.Fix(CE);
    w.Fix(IOStaMult, 6);
    WriteReference(w, *this);
}

// CN and CE are the circle's own centre and are taken from the file. The reference centre lives in
// RefCE and RefCN, which the record lacks, so a full read computes it each time.
void THCircleCS::ReadIt(std::istream &is, bool full)
{
    RecordReader r(is);
    ReadEnds(r, *this);
    Azm = r.NextAzimuth();
    R = r.Next();
    CN = r.Next();
    CE = r.Next();
    IOStaMult = r.Next();
    if (!full)
        return;
    ReadReference(r, *this);
    CalcCenterArc();
}

// ---- vertical kinds ---------------------------------------------------------------------------

namespace {
// A curve's record is a grade line's with the second grade after it.
void WriteGradeFields(RecordWriter &w, const TVSegment &v)
{
    w.Keyword(v.Name);
    // The order of this list is the file layout; ReadGradeFields must list the same fields in the
    // same order.
    for (double x : {v.Sta1, v.Z1, v.Sta2, v.Z2, v.G1})
        w.Fix(x);
}

void ReadGradeFields(RecordReader &r, TVSegment &v)
{
    for (double *x : {&v.Sta1, &v.Z1, &v.Sta2, &v.Z2, &v.G1})
        *x = r.Next();
}
} // namespace

void TVLine::PrintIt(std::ostream &os)
{
    // Vertical records take no precision argument: stations, heights and grades are all written
    // with 4 decimals.
    RecordWriter w(os, 4);
    WriteGradeFields(w, *this);
}

void TVLine::ReadIt(std::istream &is)
{
    RecordReader r(is);
    ReadGradeFields(r, *this);
}

void TVCurve::PrintIt(std::ostream &os)
{
    RecordWriter w(os, 4);
    WriteGradeFields(w, *this);
    // The second grade goes through the same writer, so it follows G1 on the same line with a
    // separator.
    w.Fix(G2);
}

void TVCurve::ReadIt(std::istream &is)
{
    RecordReader r(is);
    ReadGradeFields(r, *this);
    // G2 must be read by the same reader as the shared fields, which knows that a separator comes
    // first.
    G2 = r.Next();
}
