// The section data file: its two writers and its reader.
#include "SectFile.h"

#include "BinaryIO.h"
#include "Format.h"
#include "Geomex.h"
#include "ModelCommon.h"
#include "SectChain.h"
#include "SectTextLines.h"
#include "TextCodec.h"

#include <algorithm>
#include <cmath>
#include <initializer_list>
#include <limits>
#include <numbers>
#include <span>

namespace {

constexpr double kPi = std::numbers::pi;
constexpr double kTwoPi = 2.0 * kPi;
// Radians: an arc this little over half a turn is a half circle (the V3.0
// layout writes the top of a right one a second past it).
constexpr double kHalfTurnSlack = 1e-5;
// Radians: the longest arc a V7.5 element gives back as listed, counter-
// clockwise from its first point. Another writer's arc of up to 179 degrees
// listed start first comes 181 degrees or more that way round.
constexpr double kLongestArcAsListed = kPi * 180.8 / 180.0;
const char *const kBlockWords[] = {"Excavation", "Shotcrete", "Lining"};
// Keywords of a line and an arc by line kind (0 outline, 1 display line, 2 bottom line).
const char *const kLineWords[] = {"Line", "LA", "LB"};
const char *const kArcWords[] = {"Arc", "AA", "AB"};

// ---- V3.0 elements as the reader takes them ----

bool AllFinite(std::initializer_list<double> values)
{
    for (double v : values)
        if (!std::isfinite(v)) return false;
    return true;
}

// 0 for a magnitude below 1e-7; a written "-0.000000" keeps its sign, so that
// it is written the same again.
double SnapTiny(double v) { return std::fabs(v) < 1e-7 ? std::copysign(0.0, v) : v; }

bool CrossesAxis(double x1, double x2) { return !((x1 < 0.0001 && x2 < 0.0001) || (x1 > -0.0001 && x2 > -0.0001)); }

// The counter-clockwise turn from section angle t1 to t2 (radians), in [0, 2 pi).
double CounterClockwise(double t1, double t2)
{
    const double d = std::fmod(t2 - t1, kTwoPi);
    return d < 0 ? d + kTwoPi : d;
}

// The turn of an arc of a half its half's way (clockwise on the right), in [0, 2 pi).
double SweepOnSide(const TSeg &p, int side)
{
    const double turn = std::fmod(side > 0 ? p.EAzm - p.SAzm : p.SAzm - p.EAzm, kTwoPi);
    return turn < 0 ? turn + kTwoPi : turn;
}

// The V3.0 layout writes the top of a right arc a second past it (90.0003
// degrees, 90.000108 packed); read back it is the top again, so that a
// crown of a large radius does not reach over the axis.
double TopAngle(double dms) { return std::fabs(dms - 90.000108) < 5e-7 ? 90.0 : dms; }

// The point of an arc at a packed section angle, coordinates below 1e-7
// made 0; the top of the circle exactly, so that its azimuth from the
// centre is the top's and not a hair either side of it.
void ArcPoint(double r, double cx, double cy, double dms, double &x, double &y)
{
    const double t = DEGToRAD(DMSToDEG(dms));
    x = SnapTiny(dms == 90.0 ? cx : cx + r * std::cos(t));
    y = SnapTiny(cy + r * std::sin(t));
}

// Where the circle meets x = 0 first, going counter-clockwise from angle t1
// towards t2 (section angles in radians); false when it does not.
bool AxisCrossing(double r, double cx, double cy, double t1, double t2, double &y)
{
    if (!(r > std::fabs(cx))) return false;
    const double h = std::sqrt(r * r - cx * cx);
    const double sweep = CounterClockwise(t1, t2);
    bool found = false;
    double best = 0.0;
    for (double yc : {cy + h, cy - h}) {
        const double d = CounterClockwise(t1, std::atan2(yc - cy, -cx));
        if (d <= sweep && (!found || d < best)) {
            best = d;
            y = yc;
            found = true;
        }
    }
    return found;
}

// A V3.0 arc element as the reader takes it: its section angles (radians),
// counter-clockwise from the first written one to the second, and its ends.
struct TV30Arc {
    double R = 0, CX = 0, CY = 0, T1 = 0, T2 = 0, X1 = 0, Y1 = 0, X2 = 0, Y2 = 0;
};

// False when the element is no piece: a number that is no finite one, or no sweep.
bool V30Arc(double r, double cx, double cy, double dms1, double dms2, TV30Arc &arc)
{
    cx = SnapTiny(cx);
    cy = SnapTiny(cy);
    double a1 = TopAngle(dms1), a2 = TopAngle(dms2);
    if (!AllFinite({r, cx, cy, DMSToDEG(a1), DMSToDEG(a2)})) return false;
    if (a1 == a2) return false;
    arc.R = r;
    arc.CX = cx;
    arc.CY = cy;
    arc.T1 = DEGToRAD(DMSToDEG(a1));
    arc.T2 = DEGToRAD(DMSToDEG(a2));
    ArcPoint(r, cx, cy, a1, arc.X1, arc.Y1);
    ArcPoint(r, cx, cy, a2, arc.X2, arc.Y2);
    return true;
}

// Whether the reader, cutting at (0, yCut) an element of the half `side`
// whose ends lie either side of the axis, drops the part across the axis
// (shorter than a piece) and keeps the rest; `firstAcross` tells which end
// lies across.
bool DropsPartAcross(int side, double x1, double y1, double x2, double y2, double yCut, bool &firstAcross)
{
    firstAcross = side * x1 < 0.0;
    const double ax = firstAcross ? x1 : x2, ay = firstAcross ? y1 : y2;
    const double kx = firstAcross ? x2 : x1, ky = firstAcross ? y2 : y1;
    return getDist(ax, ay, 0.0, yCut) < ShortestPiece && getDist(kx, ky, 0.0, yCut) >= ShortestPiece;
}

// ---- writing ----

std::string F6(double v) { return FormatC("%.6f", v); }

// A number as the file gives it back: written with 6 decimals and read again.
double AsWritten(double v) { return LeadingFloat(F6(v)); }

// Metres: how far a point written to 6 decimals, or named by an angle of
// them, may lie from where it is meant on a circle of radius r.
double WrittenPointTolerance(double r) { return 2e-6 + 1e-7 * std::fabs(r); }

// How far the point a packed section angle names on the arc of radius r
// about (cx, cy) lies from (x, y); infinite for an angle that is no finite number.
double AngleMiss(double dms, double r, double cx, double cy, double x, double y)
{
    const double t = DEGToRAD(DMSToDEG(dms));
    return std::isfinite(t) ? getDist(cx + r * std::cos(t), cy + r * std::sin(t), x, y)
                            : std::numeric_limits<double>::infinity();
}

// Whether a packed section angle is a finite number naming the point (x, y)
// of the arc of radius r about (cx, cy), within the rounding of both (or
// within `tolerance` metres, when given).
bool AngleNamesPoint(double dms, double r, double cx, double cy, double x, double y, double tolerance = -1.0)
{
    return AngleMiss(dms, r, cx, cy, x, y) <= (tolerance < 0.0 ? WrittenPointTolerance(r) : tolerance);
}

// A piece azimuth as the packed D.MMSS section angle the file holds. The
// seconds are rounded to the hundredths the 6 decimals keep, carrying into
// the minutes and degrees, so that no angle is written with 60 seconds.
double SectionAngle(double azimuth, int side)
{
    // The azimuth within one turn, whatever turn a piece was typed in (a left
    // arc typed across the top of its circle by its interior angle keeps one
    // below zero), so that a left angle lies in 90-450 and a right one in 0-360.
    double a = std::fmod(RADToDEG(azimuth), 360.0);
    if (a < 0) a += 360.0;
    double deg = 0.0;
    if (side > 0) {
        if (std::fabs(a - 90.0) < 0.00001)
            deg = 0.0;
        else if (a <= 90.0)
            deg = 90.0 - a;
        else
            deg = 450.0 - a;
    } else {
        deg = std::fabs(a - 360.0) < 0.00001 || std::fabs(a) < 0.00001 ? 90.0 : 450.0 - a;
    }
    return DEGToDMS(deg, 2);
}

// The V3.0 layout writes a right start straight above the centre a second
// past the top.
double V30RightStart(double dms) { return std::fabs(DMSToDEG(dms) - 90.0) < 0.0001 ? DEGToDMS(90.0003, 2) : dms; }

// A coordinate the V3.0 reader puts onto the axis or the springing line, as
// the arc setter does (TSeg::SetArc).
double OntoLine(double v) { return std::fabs(v) < 0.0001 ? 0.0 : v; }

// The azimuth about (cx, cy) at which the circle of radius r meets x = 0
// (`acrossX`) or y = 0 nearest to the section angle t (radians); false when it
// does not meet the line within a millimetre along the circle.
bool WhereCircleMeetsLine(double r, double cx, double cy, double t, bool acrossX, double &azimuth)
{
    const double c = acrossX ? -cx / r : -cy / r;  // cos t on x = 0, sin t on y = 0
    if (!(std::fabs(c) <= 1.0)) return false;
    const double base = acrossX ? std::acos(c) : std::asin(c);
    bool found = false;
    double best = 0.0;
    for (double u : {base, acrossX ? -base : kPi - base}) {
        const double d = std::remainder(u - t, kTwoPi);
        if (!found || std::fabs(d) < std::fabs(best)) best = d, found = true;
    }
    if (std::fabs(best) * r > 1e-3) return false;
    const double a = std::fmod(kPi / 2 - (t + best), kTwoPi);
    azimuth = a < 0 ? a + kTwoPi : a;
    return true;
}

// An end (x, y) off its circle (radius r about (cx, cy)) with one coordinate
// within 0.0001 of its line, the axis or the springing line, as the V3.0
// reader leaves one it has put onto that line: made the point of the circle
// the reader puts there, the one with the other coordinate lying nearest the
// line, where that is within 0.0001 of it. Any other end is left.
void CirclePointPutAt(double r, double cx, double cy, double &x, double &y)
{
    const bool nearAxis = OntoLine(x) == 0.0, nearSpringing = OntoLine(y) == 0.0;
    if (nearAxis == nearSpringing || std::fabs(getDist(cx, cy, x, y) - r) <= WrittenPointTolerance(r)) return;
    const double c = nearAxis ? cx : cy, other = nearAxis ? y - cy : x - cx;
    const double h2 = r * r - other * other;
    if (!(h2 >= 0.0)) return;
    const double h = std::sqrt(h2);
    const double v = std::fabs(c + h) < std::fabs(c - h) ? c + h : c - h;
    if (OntoLine(v) == 0.0) (nearAxis ? x : y) = v;
}

// The angle an arc end is written with, so that it names the end as the file
// gives it back and is written the same again after a read. That is the
// angle of the piece's azimuth where it names the end's point (x, y), else the
// angle of the point itself: a setter that puts an end onto the axis keeps
// the azimuth it was computed from. V7.5 writes the point beside the angle,
// and its reader takes the angle back where it names the point as written.
// V3.0 gives back only the angle; its reader makes the point from it and puts
// one lying within 0.0001 of the axis or the springing line onto that line.
// Such an end is written with the angle of where its circle meets the line
// when that lies within a millimetre, else with the angle of its own point of
// the circle (for an end the reader put there, the one it came from): an
// angle of a point off the circle would come back as another at each read.
double EndAngle(const TSeg &p, double azimuth, double x, double y, int side, TSectLayout layout)
{
    const bool v30 = layout == TSectLayout::V30;
    const double r = AsWritten(p.Radius), cx = AsWritten(p.CX), cy = AsWritten(p.CY);
    double px = AsWritten(x), py = AsWritten(y);
    if (v30) CirclePointPutAt(r, cx, cy, px, py);
    double dms = SectionAngle(azimuth, side);
    if (!AngleNamesPoint(AsWritten(dms), r, cx, cy, px, py)) dms = SectionAngle(getAZM(cx, cy, px, py), side);
    if (!v30) return dms;
    const double t = DEGToRAD(DMSToDEG(AsWritten(dms)));
    const double qx = cx + r * std::cos(t), qy = cy + r * std::sin(t);
    const double sx = OntoLine(qx), sy = OntoLine(qy);
    if (sx == qx && sy == qy) return dms;
    if (sx == qx || sy == qy) {
        double onLine = 0.0;
        return WhereCircleMeetsLine(r, cx, cy, t, sx != qx, onLine) ? SectionAngle(onLine, side) : dms;
    }
    // Within 0.0001 of both lines: the point of the circle nearest where they meet.
    return SectionAngle(getAZM(cx, cy, sx, sy), side);
}

// The reader cuts a V3.0 element whose ends lie either side of the axis and
// drops a part across it shorter than a piece. A piece of a half that goes
// across the axis by less than that is written ending where the reader cuts
// it, which is how the file gives it back; the angles of an arc, the points of
// a line, as the writer would write them, are changed in place.
void V30ArcEndsAtTheCut(const TSeg &p, int side, double &start, double &end)
{
    const bool right = side > 0;
    const double first = right ? end : start, second = right ? V30RightStart(start) : end;
    TV30Arc a;
    double yCut = 0.0;
    bool firstAcross = false;
    if (!V30Arc(AsWritten(p.Radius), AsWritten(p.CX), AsWritten(p.CY), AsWritten(first), AsWritten(second), a) ||
        !CrossesAxis(a.X1, a.X2) || !AxisCrossing(a.R, a.CX, a.CY, a.T1, a.T2, yCut) ||
        !DropsPartAcross(side, a.X1, a.Y1, a.X2, a.Y2, yCut, firstAcross))
        return;
    // The first written angle is a right piece's end and a left piece's start.
    (firstAcross == right ? end : start) =
        EndAngle(p, getAZM(a.CX, a.CY, 0.0, yCut), 0.0, yCut, side, TSectLayout::V30);
}

void V30LineEndsAtTheCut(int side, double &x1, double &y1, double &x2, double &y2)
{
    const double wx1 = SnapTiny(AsWritten(x1)), wy1 = SnapTiny(AsWritten(y1));
    const double wx2 = SnapTiny(AsWritten(x2)), wy2 = SnapTiny(AsWritten(y2));
    double x0 = 0.0, y0 = 0.0;
    bool firstAcross = false;
    if (!CrossesAxis(wx1, wx2) || linexy(wx1, wy1, wx2, wy2, 0.0, 9, x0, y0) != 1 ||
        !DropsPartAcross(side, wx1, wy1, wx2, wy2, y0, firstAcross))
        return;
    (firstAcross ? x1 : x2) = 0.0;
    (firstAcross ? y1 : y2) = y0;
}

void AddLine(std::string &out, const std::string &line)
{
    out += line;
    out += "\r\n";
}

const char *HeaderLine(TSectLayout layout)
{
    return layout == TSectLayout::V75 ? "Tunnel V7.5 section data file" : "Tunnel V3.0 section data file";
}

// Whether the reader makes a piece of one element as written (its keyword and
// data line): one it takes back shorter than a millimetre, or turning less than
// that (a file's angle names a point within its rounding, which on a large
// circle is as much), is none to it, so it is not written. The reader takes
// each element on its own, whatever stands around it in the block.
bool ReaderTakesElement(TSectLayout layout, const char *keyword, const std::string &data)
{
    std::string file;
    for (const char *line : {HeaderLine(layout), "1", "#E", "Excavation", "1", keyword, data.c_str(), "End"})
        AddLine(file, line);
    TSectFileRead read;
    return ReadSectText(file, read) == 1 && read.Sections.size() == 1 && read.Sections[0]->Recount(-1) > 0;
}

// Whether every number of a piece is a finite one: a damaged number makes no piece.
bool FinitePiece(const TSeg &p)
{
    for (double v : {p.SX, p.SY, p.EX, p.EY, p.CX, p.CY, p.Radius, p.SAzm, p.EAzm, p.Angle, p.Length})
        if (!std::isfinite(v)) return false;
    return true;
}

// Whether a piece's numbers, and the sums a reading makes of them, are finite ones.
bool WritablePiece(const TSeg &p)
{
    if (!FinitePiece(p)) return false;
    const double dx = p.EX - p.SX, dy = p.EY - p.SY;
    if (!AllFinite({dx, dy, std::hypot(dx, dy)})) return false;
    return p.Kind != 0 || AllFinite({p.CX + p.Radius, p.CX - p.Radius, p.CY + p.Radius, p.CY - p.Radius});
}

// The element lines of one half of one line kind, in file order; gives the
// number of elements written. An arc whose two angles come out the same has
// no sweep, and an element the reader makes no piece of is none to it: neither
// is written. A piece holding a number that is no finite
// one (a damaged project can give one) cannot be written: `unwritable` counts it.
int AddElements(std::string &out, const TSect &s, int lineKind, int layer, TSectLayout layout, int &unwritable)
{
    const bool v75 = layout == TSectLayout::V75;
    int written = 0;
    for (int side : {1, -1}) {
        const int n = s.Count(lineKind, layer, side);
        for (int k = 0; k < n; ++k) {
            // The right half from its last piece, the left from its first.
            TSeg p;
            if (s.Get(lineKind, layer, p, side, side > 0 ? n - 1 - k : k) != 1) continue;
            if (!WritablePiece(p)) {
                ++unwritable;
                continue;
            }
            const bool right = side > 0;
            // Right pieces end point first, so that the block reads as one chain.
            double x1 = right ? p.EX : p.SX, y1 = right ? p.EY : p.SY;
            double x2 = right ? p.SX : p.EX, y2 = right ? p.SY : p.EY;
            if (p.Kind == 0) {
                double start = EndAngle(p, p.SAzm, p.SX, p.SY, side, layout);
                double end = EndAngle(p, p.EAzm, p.EX, p.EY, side, layout);
                if (!v75) V30ArcEndsAtTheCut(p, side, start, end);
                if (!AllFinite({start, end})) {
                    ++unwritable;
                    continue;
                }
                if (F6(start) == F6(end)) continue;
                if (!v75 && right) start = V30RightStart(start);
                const double angle1 = right ? end : start, angle2 = right ? start : end;
                std::string data =
                    F6(p.Radius) + "," + F6(p.CX) + "," + F6(p.CY) + "," + F6(angle1) + "," + F6(angle2);
                if (v75) data += std::string(right ? ",R," : ",L,") + F6(x1) + "," + F6(y1) + "," + F6(x2) + "," + F6(y2);
                if (!ReaderTakesElement(layout, kArcWords[lineKind], data)) continue;
                AddLine(out, kArcWords[lineKind]);
                AddLine(out, data);
            } else {
                if (!v75) V30LineEndsAtTheCut(side, x1, y1, x2, y2);
                std::string data = "-1," + F6(x1) + "," + F6(y1) + "," + F6(x2) + "," + F6(y2) + ",0.000000,0.000000";
                if (v75) data += right ? ",R" : ",L";
                if (!ReaderTakesElement(layout, kLineWords[lineKind], data)) continue;
                AddLine(out, kLineWords[lineKind]);
                AddLine(out, data);
            }
            ++written;
        }
    }
    return written;
}

int WriteSectFileAs(const std::string &path, TSectLayout layout, std::vector<TSectLeftOut> *leftOut)
{
    const std::string text = SectFileText(SectList, layout, leftOut);
    if (text.empty()) return 0;
    return SaveFile(path, std::span(reinterpret_cast<const std::uint8_t *>(text.data()), text.size())) ? 1 : 0;
}

// ---- reading ----

// Leading blanks and tabs removed, as the block word is compared.
std::string LeftTrimBlanks(const std::string &text)
{
    const std::size_t p = text.find_first_not_of(" \t");
    return p == std::string::npos ? std::string() : text.substr(p);
}

std::vector<std::string> SplitFields(const std::string &line)
{
    std::vector<std::string> fields;
    std::size_t start = 0;
    for (;;) {
        const std::size_t comma = line.find(',', start);
        fields.push_back(line.substr(start, comma == std::string::npos ? std::string::npos : comma - start));
        if (comma == std::string::npos) break;
        start = comma + 1;
    }
    return fields;
}

// A field's number; NaN for one that is no finite number (beyond the double range, "inf", "nan" or
// "Infinity" in any case and sign as the C library prints them, an older runtime's "1.#INF"), so
// that its piece is dropped: read as text without a number, "inf" gave 0 and made a piece.
double Field(const std::vector<std::string> &f, std::size_t i)
{
    double v = 0.0;
    return FiniteLeadingFloat(f[i], v) ? v : std::numeric_limits<double>::quiet_NaN();
}

// An arc with the azimuths of its half: turned the way arcs of its half turn
// when `orient` is set, else left the way it is. One reaching the top of a
// circle centred on the axis does so at azimuth 0 on the right and 2 pi on the
// left, as the section builders make it.
void SideAzimuths(TSeg &p, int side, bool orient)
{
    // A half circle keeps the way its element gave it: its points cannot tell.
    if (orient && !(p.Kind == 0 && ArcIsHalfTurn(p.CX, p.CY, p.SX, p.SY, p.EX, p.EY)))
        OrientArcToSide(p, side);
    else
        TopAzimuthsToSide(p, side);
    if (p.Kind != 0 || std::fabs(p.CX) > AxisTolerance) return;
    // An end on the axis, within its tolerance, at the top: a length, not an
    // angle, so that no end of a large circle is moved further than that.
    for (double *a : {&p.SAzm, &p.EAzm})
        if (std::fabs(std::remainder(*a, kTwoPi)) * p.Radius < AxisTolerance) *a = side < 0 ? kTwoPi : 0.0;
}

// The pieces of one half of a block in the order they lie. An outline is
// chained from the crown outward whatever order the file lists it in; a
// display or bottom line has no such order (a bottom line runs from its outer
// end as often as from the axis), so it keeps the file's, the right half
// turned back from the writer's last-to-first, pieces shorter than a
// millimetre left out.
TSegList HalfInOrder(TSegList pieces, int lineKind, int side, bool v75)
{
    if (lineKind == 0) return ChainHalfFromAxis(pieces);
    if (v75 && side > 0) std::reverse(pieces.begin(), pieces.end());
    TSegList half;
    for (const TSeg &p : pieces)
        if (getDist(p.SX, p.SY, p.EX, p.EY) >= ShortestPiece) half.push_back(p);
    return half;
}

// An arc the chain turned round put back as its element gave it: the element
// has decided its way round, where the written angles were at hand. An arc
// that is an element as it stands was not turned, even where another element
// is it turned round (the two halves of one circle).
void ElementWay(TSeg &p, const TSegList &elements)
{
    if (p.Kind != 0) return;
    const auto sameArc = [&p](const TSeg &q) {
        return q.Kind == 0 && q.CX == p.CX && q.CY == p.CY && q.Radius == p.Radius;
    };
    for (const TSeg &q : elements)
        if (sameArc(q) && q.SX == p.SX && q.SY == p.SY && q.EX == p.EX && q.EY == p.EY) return;
    for (const TSeg &q : elements)
        if (sameArc(q) && q.SX == p.EX && q.SY == p.EY && q.EX == p.SX && q.EY == p.SY) {
            p = q;
            return;
        }
}

// Whether an arc turns its half's way (clockwise on the right, counter-
// clockwise on the left) by less than a piece's length: an arc whose two
// points have one azimuth (one of them off its circle) has no sweep, and is
// no piece, whatever its points' distance.
bool ArcOfNoSweep(const TSeg &p, int side)
{
    return p.Kind == 0 && SweepOnSide(p, side) * p.Radius < ShortestPiece;
}

// The working lists of one block: line kind x side (0 left, 1 right); and,
// for the V7.5 layout's continuity rule, the end the last element reached.
struct TBlock {
    TSegList Lists[3][2];
    bool HasPrevious = false;
    double PreviousX = 0, PreviousY = 0;
    void Add(int lineKind, int side, const TSeg &p)
    {
        if (FinitePiece(p) && !ArcOfNoSweep(p, side)) Lists[lineKind][side < 0 ? 0 : 1].push_back(p);
    }
};

class TSectReader {
public:
    TSectReader(std::string_view text, TSectFileRead &read) : lines_(text), read_(read) {}

    int Read()
    {
        std::string line;
        if (!lines_.Next(line) || line.find("section data") == std::string::npos) {
            Say(NotSectFileMessage, "주의");
            return 0;
        }
        v75_ = line.find("V7") != std::string::npos;
        std::string countLine;
        lines_.Next(countLine);
        double counted = 0;
        if (!FiniteLeadingFloat(countLine, counted)) {
            Say(SectFileDamagedNumberText(lines_.Number(), "단면 수", countLine), "주의");
            return 0;
        }
        const double n = std::trunc(LeadingFloat(TrimLeft(countLine)));
        if (!(n >= 1) || !std::isfinite(n)) {
            Say(NoSectionsMessage, "주의");
            return 0;
        }
        const double topLines = 3.0 * n;
        for (double k = 0; k < topLines && !countRefused_ && lines_.Next(line); ++k) {
            if (SameText(line, "End")) break;
            if (!line.empty() && line[0] == '#') Block(line.substr(1));
        }
        if (countRefused_) return 0;  // named where it was found
        if (read_.Sections.empty()) {
            Say(NoSectionsMessage, "주의");
            return 0;
        }
        if (arcOver180_) Say(ArcOver180Message, "CAUTION");
        return 1;
    }

private:
    void Say(const std::string &text, const std::string &caption)
    {
        for (const TSectFileMessage &m : read_.Messages)
            if (m.Text == text) return;  // once per read
        read_.Messages.push_back({text, caption});
    }

    // The section of a block: found or made in name order; null when the name
    // cannot be a section's.
    TSect *Section(const std::string &name)
    {
        if (name == ZoneSectName) {
            Say(ZoneBlockMessage, "주의");
            return nullptr;
        }
        // A name the project file cannot give back is no section's; one too long for the
        // measured-section files is kept (the command that read the file says so).
        const std::string refusal = SectNameStoredRefusal(name);
        if (!refusal.empty()) {
            Say(QuotedName(name) + "\n" + refusal, "주의");
            return nullptr;
        }
        auto &list = read_.Sections;
        std::size_t pos = 0;
        for (; pos < list.size(); ++pos) {
            if (list[pos]->Name == name) return list[pos].get();
            if (CompareSectNames(list[pos]->Name, name) > 0) break;
        }
        auto sect = std::make_unique<TSect>();
        sect->Name = name;
        return list.insert(list.begin() + static_cast<std::ptrdiff_t>(pos), std::move(sect))->get();
    }

    void Block(const std::string &rawName)
    {
        const std::string name = Cp949ToUtf8(rawName);
        std::string word, countLine;
        // A block cut off by the end of the file before its count is no block.
        if (!lines_.Next(word) || !lines_.Next(countLine)) return;
        const std::string w = LeftTrimBlanks(word);
        int named = -1;
        for (int l = 0; l < 3; ++l)
            if (SameText(w, kBlockWords[l])) layer_ = named = l;
        // A count that is no finite number refuses the file, as the count of sections does, named
        // as written: read through its digits, "1.#INF" or "1e400" took one element and left the
        // rest of the block.
        double counted = 0;
        if (!FiniteLeadingFloat(countLine, counted)) {
            countRefused_ = true;
            const std::string block = named >= 0 ? std::string(" ") + kBlockWords[named] : std::string();
            Say(SectFileDamagedNumberText(lines_.Number(), "단면 " + QuotedName(name) + block + " 요소 수", countLine),
                "주의");
            return;
        }
        const int count = LeadingInt(countLine);
        TBlock block;
        // Each element takes at least one line: the count ends with the file.
        for (int k = 0; k < count; ++k) {
            std::string keyword;
            if (!lines_.Next(keyword)) break;
            keyword = TrimLeft(keyword);
            if (v75_ ? !ElementV75(keyword, block) : !ElementV30(keyword, block)) break;
        }
        TSect *sect = Section(name);
        if (!sect) return;
        for (int kind = 0; kind < 3; ++kind)
            for (int s = 0; s < 2; ++s) {
                const int side = s == 0 ? -1 : 1;
                for (TSeg p : HalfInOrder(block.Lists[kind][s], kind, side, v75_)) {
                    // Each element has decided its way round (V7.5 by its angles or the file's
                    // order, V3.0 by its points or, for a half circle, its angles).
                    ElementWay(p, block.Lists[kind][s]);
                    SideAzimuths(p, side, !v75_);
                    sect->Insert(kind, -1, layer_, p, side);
                }
            }
    }

    // One element of the V3.0 layout; false at the end of the file.
    bool ElementV30(const std::string &keyword, TBlock &block)
    {
        std::string dataLine;
        if (!lines_.Next(dataLine)) return false;
        const std::vector<std::string> f = SplitFields(TrimLeft(dataLine));
        TSeg p;
        if (keyword == "Arc") {
            TV30Arc a;
            if (f.size() < 5) return true;
            if (!V30Arc(Field(f, 0), Field(f, 1), Field(f, 2), Field(f, 3), Field(f, 4), a)) return true;
            const double r = a.R, cx = a.CX, cy = a.CY, t1 = a.T1, t2 = a.T2;
            const double x1 = a.X1, y1 = a.Y1, x2 = a.X2, y2 = a.Y2;
            if (std::fabs(x1) < AxisTolerance && std::fabs(x2) < AxisTolerance) {
                // Both ends on the axis: the arc lies on the side its middle does.
                const double sweep = CounterClockwise(t1, t2);
                if (sweep > kPi + kHalfTurnSlack) arcOver180_ = true;
                if (AxisToAxisArc(p, r, cx, cy, x1, y1, x2, y2, cx + r * std::cos(t1 + sweep / 2), block)) return true;
            }
            if (!CrossesAxis(x1, x2)) {
                if (CCW(x1, y1, cx, cy, x2, y2) == 1) arcOver180_ = true;
                const int side = MakeSectArcSeg(p, r, cx, cy, x1, y1, x2, y2);
                // The points of a half circle do not tell its way round; its
                // angles do: it runs counter-clockwise from the first to the
                // second, so a right one starts at the second point, a left one at the first.
                if (side != 0 && std::fabs(CounterClockwise(t1, t2) - kPi) <= kHalfTurnSlack) {
                    const double sx = side > 0 ? x2 : x1, sy = side > 0 ? y2 : y1;
                    if (getDist(p.SX, p.SY, sx, sy) > getDist(p.EX, p.EY, sx, sy)) {
                        SwapSegEnds(p);
                        TopAzimuthsToSide(p, side);
                    }
                }
                Keep(block, side, p);
                return true;
            }
            // Cut where the arc, running counter-clockwise from its first angle, meets the axis.
            double yCut = 0.0;
            if (!AxisCrossing(r, cx, cy, t1, t2, yCut)) return true;
            if (int side = 0; KeptWhole(x1, y1, x2, y2, yCut, side)) {
                // Counter-clockwise from the first point: a right arc starts at the second.
                if (side > 0)
                    p.SetArcFrom3Pts(r, cx, cy, x2, y2, x1, y1);
                else
                    p.SetArcFrom3Pts(r, cx, cy, x1, y1, x2, y2);
                TopAzimuthsToSide(p, side);
                block.Add(0, side, p);
                return true;
            }
            Keep(block, MakeSectArcSeg(p, r, cx, cy, x1, y1, 0.0, yCut), p);
            Keep(block, MakeSectArcSeg(p, r, cx, cy, x2, y2, 0.0, yCut), p);
            return true;
        }
        if (f.size() < 5 || Field(f, 0) != -1.0) return true;
        const double x1 = SnapTiny(Field(f, 1)), y1 = SnapTiny(Field(f, 2));
        const double x2 = SnapTiny(Field(f, 3)), y2 = SnapTiny(Field(f, 4));
        if (!AllFinite({x1, y1, x2, y2})) return true;
        if (!CrossesAxis(x1, x2)) {
            Keep(block, MakeSectLineSeg(p, x1, y1, x2, y2), p);
            return true;
        }
        double x0 = 0.0, y0 = 0.0;
        if (linexy(x1, y1, x2, y2, 0.0, 9, x0, y0) != 1) return true;
        if (int side = 0; KeptWhole(x1, y1, x2, y2, y0, side)) {
            // Run from the axis outward, as the line builder runs a line of that side.
            const bool fromFirst = side * x1 < side * x2;
            if (fromFirst)
                p.SetLine(x1, y1, x2, y2);
            else
                p.SetLine(x2, y2, x1, y1);
            block.Add(0, side, p);
            return true;
        }
        Keep(block, MakeSectLineSeg(p, 0.0, y0, x1, y1), p);
        Keep(block, MakeSectLineSeg(p, 0.0, y0, x2, y2), p);
        return true;
    }

    // An element whose ends lie either side of the axis is cut there, at (0,
    // yCut), and a part shorter than a piece is dropped. Where both parts are
    // shorter but the element is not, it is kept whole, on the side of its
    // longer part (of two as long, its first point's), so that no element a
    // millimetre long or more is lost.
    static bool KeptWhole(double x1, double y1, double x2, double y2, double yCut, int &side)
    {
        const double d1 = getDist(x1, y1, 0.0, yCut), d2 = getDist(x2, y2, 0.0, yCut);
        if (!(d1 < ShortestPiece && d2 < ShortestPiece && getDist(x1, y1, x2, y2) >= ShortestPiece)) return false;
        side = (d2 - d1 < 1e-9 ? x1 : x2) > 0 ? 1 : -1;
        return true;
    }

    // A piece kept on the side its builder found (0: not built).
    static void Keep(TBlock &block, int side, const TSeg &p)
    {
        if (side != 0) block.Add(0, side, p);
    }

    // An arc from the axis back to the axis, kept on the side of `midX`, the x
    // of its middle, and run from its upper end down the way its half turns;
    // false when its middle lies on the axis too (nothing to tell the side by).
    static bool AxisToAxisArc(TSeg &p, double r, double cx, double cy, double x1, double y1, double x2, double y2,
                              double midX, TBlock &block)
    {
        if (std::fabs(midX) < AxisTolerance) return false;
        const int side = midX > 0 ? 1 : -1;
        if (y1 < y2) {
            std::swap(x1, x2);
            std::swap(y1, y2);
        }
        double start = getAZM(cx, cy, x1, y1), end = getAZM(cx, cy, x2, y2);
        // Right arcs run clockwise (growing azimuth), left ones counter-clockwise.
        if (side > 0 && end <= start) end += kTwoPi;
        if (side < 0 && start <= end) start += kTwoPi;
        p.SetArc(r, cx, cy, start, end);
        block.Add(0, side, p);
        return true;
    }

    // The azimuth of an arc's point to the precision the file holds it. A
    // point written to 6 decimals gives its azimuth to about 1e-7 radians,
    // which is more than the last digit of the angles written beside it: the
    // written angle naming this point (within the rounding of both) gives the
    // azimuth that is written again unchanged; of two that do, the nearer
    // (the rounding allows for millimetres on a large circle, where both
    // angles of an arc that short name either end). `azimuth` keeps the one
    // from the point when neither angle names it.
    static void WrittenAzimuth(double &azimuth, double r, double cx, double cy, double x, double y, double angle1,
                               double angle2)
    {
        const double miss1 = AngleMiss(angle1, r, cx, cy, x, y), miss2 = AngleMiss(angle2, r, cx, cy, x, y);
        const double dms = miss2 < miss1 ? angle2 : angle1;
        if (!AngleNamesPoint(dms, r, cx, cy, x, y)) return;
        const double a = std::fmod(kPi / 2 - DEGToRAD(DMSToDEG(dms)), kTwoPi);  // section angle to azimuth
        azimuth = a < 0 ? a + kTwoPi : a;
    }

    // Whether the written angles name the written points each its own (the
    // first angle the first point, the second the second), as this program
    // writes them: the arc then runs counter-clockwise from the first to the
    // second. Earlier builds wrote the angle of an end the arc setter had put
    // onto the axis or the springing line (by up to 0.0001 in x and in y).
    static bool AnglesNameTheirPoints(double r, double cx, double cy, double x1, double y1, double x2, double y2,
                                      double angle1, double angle2)
    {
        const double tolerance = WrittenPointTolerance(r) + std::hypot(AxisTolerance, AxisTolerance);
        return AngleNamesPoint(angle1, r, cx, cy, x1, y1, tolerance) &&
               AngleNamesPoint(angle2, r, cx, cy, x2, y2, tolerance);
    }

    // The continuity of the V7.5 layout: from the block's second element on,
    // an element whose second point lies nearer than its first to where the
    // element before it ended is listed end first. Gives whether it is, and
    // keeps where this one ends.
    static bool ListedEndFirst(TBlock &block, double x1, double y1, double x2, double y2)
    {
        if (!AllFinite({x1, y1, x2, y2})) return false;
        const bool endFirst = block.HasPrevious && getDist(x1, y1, block.PreviousX, block.PreviousY) >
                                                       getDist(x2, y2, block.PreviousX, block.PreviousY);
        block.HasPrevious = true;
        block.PreviousX = endFirst ? x1 : x2;
        block.PreviousY = endFirst ? y1 : y2;
        return endFirst;
    }

    // One element of the V7.5 layout; false at the end of the file.
    bool ElementV75(const std::string &keyword, TBlock &block)
    {
        int kind = -1;
        bool arc = false;
        for (int k = 0; k < 3; ++k) {
            if (keyword == kLineWords[k]) kind = k;
            if (keyword == kArcWords[k]) kind = k, arc = true;
        }
        if (kind < 0) return true;  // an unknown keyword stands alone
        std::string dataLine;
        if (!lines_.Next(dataLine)) return false;
        const std::vector<std::string> f = SplitFields(TrimLeft(dataLine));
        if (f.size() < (arc ? 10u : 8u)) return true;
        const std::size_t pt = arc ? 6 : 1;
        const std::string &mark = f[arc ? 5 : 7];
        const int side = !mark.empty() && mark[0] == 'R' ? 1 : -1;
        const double x1 = Field(f, pt), y1 = Field(f, pt + 1), x2 = Field(f, pt + 2), y2 = Field(f, pt + 3);
        const bool endFirst = ListedEndFirst(block, x1, y1, x2, y2);
        // Right pieces are written end point first.
        double sx = side > 0 ? x2 : x1, sy = side > 0 ? y2 : y1;
        double ex = side > 0 ? x1 : x2, ey = side > 0 ? y1 : y2;
        TSeg p;
        if (arc) {
            // An arc listed the other way round is turned first, so that its
            // azimuths, taken from its points, name the arc of the half.
            const double r = Field(f, 0), cx = Field(f, 1), cy = Field(f, 2);
            const double angle1 = Field(f, 3), angle2 = Field(f, 4);
            // This program lists every arc counter-clockwise, angles naming
            // the points each its own, and holds none much over a half turn
            // (a half circle may well reach across the axis; a thickness layer
            // may hold an arc a hair over one): such an arc is taken as listed.
            // Otherwise the points of a half circle leave its way round open
            // and the file's order decides: the side mark starts a right piece
            // at its second point and a left one at its first, each turning its
            // half's way, unless the element is listed end first. Any other
            // arc (one listed start first comes counter-clockwise the long way
            // round) runs its half's way the short way round.
            const bool namesPoints = AnglesNameTheirPoints(r, cx, cy, x1, y1, x2, y2, angle1, angle2);
            bool turned = false;
            if (ArcIsHalfTurn(cx, cy, sx, sy, ex, ey))
                turned = !namesPoints && endFirst;
            else if (!namesPoints || CounterClockwise(std::atan2(y1 - cy, x1 - cx), std::atan2(y2 - cy, x2 - cx)) >
                                         kLongestArcAsListed)
                turned = ArcTurnsAgainstSide(cx, cy, sx, sy, ex, ey, side);
            if (turned) {
                std::swap(sx, ex);
                std::swap(sy, ey);
            }
            p.SetArcFrom3Pts(r, cx, cy, sx, sy, ex, ey);
            WrittenAzimuth(p.SAzm, r, cx, cy, sx, sy, angle1, angle2);
            WrittenAzimuth(p.EAzm, r, cx, cy, ex, ey, angle1, angle2);
        } else
            p.SetLine(sx, sy, ex, ey);
        block.Add(kind, side, p);
        return true;
    }

    TTextLines lines_;
    TSectFileRead &read_;
    bool v75_ = false;
    int layer_ = 0;  // a first block naming no layer counts as excavation
    bool arcOver180_ = false;
    bool countRefused_ = false;  // a block's count was no number
};

} // namespace

namespace {

// The three blocks of a section; `elements` gets the number of elements in them.
std::string SectionBlocks(const TSect &s, TSectLayout layout, int &elements, int &unwritable)
{
    std::string text;
    elements = 0;
    unwritable = 0;
    for (int layer = 0; layer < 3; ++layer) {
        AddLine(text, "#" + Utf8ToCp949(s.Name));
        AddLine(text, kBlockWords[layer]);
        std::string lines;
        int count = 0;
        for (int kind = 0; kind < (layout == TSectLayout::V75 ? 3 : 1); ++kind)
            count += AddElements(lines, s, kind, layer, layout, unwritable);
        AddLine(text, std::to_string(count));
        text += lines;
        elements += count;
    }
    return text;
}

// Whether the blocks of a section, read back, are written the same: the
// layout holds the section as it is.
bool GivenBackAsWritten(const std::string &blocks, TSectLayout layout)
{
    std::string file;
    AddLine(file, HeaderLine(layout));
    AddLine(file, "1");
    file += blocks;
    AddLine(file, "End");
    TSectFileRead read;
    int elements = 0, unwritable = 0;
    return ReadSectText(file, read) == 1 && read.Sections.size() == 1 &&
           SectionBlocks(*read.Sections[0], layout, elements, unwritable) == blocks;
}

// Whether a piece of a half reaches across the axis into the other half: an
// end, or the point of an arc furthest that way, beyond the axis' tolerance.
bool ReachesAcrossAxis(const TSeg &p, int side)
{
    double far = std::min(side * p.SX, side * p.EX);
    if (p.Kind == 0) {
        // The point furthest toward the other half lies at azimuth 270 degrees on the right, 90 on the left.
        double toIt = std::fmod(side > 0 ? 1.5 * kPi - p.SAzm : p.SAzm - 0.5 * kPi, kTwoPi);
        if (toIt < 0) toIt += kTwoPi;
        if (toIt <= SweepOnSide(p, side)) far = std::min(far, side * p.CX - p.Radius);
    }
    return far < -AxisTolerance;
}

// Which of the known reasons a section that does not read back as written
// holds: the layout's arcs over a half turn (V3.0 gives any over one back the
// short way round, V7.5 those well over one) and, in V3.0, which has no side
// marks, pieces reaching across the axis.
void WhyItChanges(const TSect &s, TSectLayout layout, TSectLeftOut &left)
{
    const bool v30 = layout == TSectLayout::V30;
    const double longest = v30 ? kPi + kHalfTurnSlack : kLongestArcAsListed;
    for (int kind = 0; kind < (v30 ? 1 : 3); ++kind)
        for (int layer = 0; layer < 3; ++layer)
            for (int side : {-1, 1}) {
                TSeg p;
                for (int k = 0; s.Get(kind, layer, p, side, k) == 1; ++k) {
                    if (p.Kind == 0 && SweepOnSide(p, side) > longest) left.ArcOverHalfTurn = true;
                    if (v30 && ReachesAcrossAxis(p, side)) left.AcrossAxis = true;
                }
            }
}

} // namespace

std::string SectFileText(const std::vector<TSect *> &sects, TSectLayout layout, std::vector<TSectLeftOut> *leftOut)
{
    const bool v75 = layout == TSectLayout::V75;
    if (leftOut) leftOut->clear();
    // The blocks of each section first: a section none of whose pieces the
    // reader would take back is left out (its empty blocks would make a
    // section that the next save loses); each section the layout cannot hold
    // as it is gets named with what it leaves out.
    std::string blocks;
    int written = 0;
    for (TSect *s : sects) {
        if (!s) continue;
        TSectLeftOut left;
        left.Name = s->Name;
        left.Pieces = s->Recount(-1) > 0;
        left.Outline = s->RecountKind(0, -1, 0) > 0;
        left.DisplayLine = !v75 && s->RecountKind(1, -1, 0) > 0;
        left.BottomLine = !v75 && s->RecountKind(2, -1, 0) > 0;
        int elements = 0;
        const std::string text = left.Pieces ? SectionBlocks(*s, layout, elements, left.Unwritable) : std::string();
        left.Whole = elements == 0;
        left.Changes = !left.Whole && leftOut && !GivenBackAsWritten(text, layout);
        if (left.Changes) WhyItChanges(*s, layout, left);
        if (leftOut && (left.Whole || left.DisplayLine || left.BottomLine || left.Changes || left.Unwritable > 0))
            leftOut->push_back(left);
        if (left.Whole) continue;
        blocks += text;
        ++written;
    }
    if (written == 0) return {};
    std::string out;
    AddLine(out, HeaderLine(layout));
    AddLine(out, std::to_string(written));
    out += blocks;
    AddLine(out, "End");
    return out;
}

std::vector<std::string> LeftOutLines(const std::vector<TSectLeftOut> &leftOut, TSectLayout layout)
{
    const std::string file = layout == TSectLayout::V75 ? "V7.5 단면파일" : "V3.0 단면파일";
    std::vector<std::string> lines;
    for (const TSectLeftOut &s : leftOut) {
        const std::string lineKinds = s.DisplayLine && s.BottomLine ? "표시선과 바닥선"
                                      : s.DisplayLine             ? "표시선"
                                                                  : "바닥선";
        std::string why;
        const auto add = [&why](const std::string &text) { why += (why.empty() ? "" : " ") + text; };
        if (s.Unwritable > 0) add("숫자가 아닌 값이 든 요소 " + std::to_string(s.Unwritable) + "개는 쓰지 않았습니다.");
        if (s.Whole && !s.Pieces)
            add("요소가 없어 쓰지 않았습니다.");
        else if (s.Whole && !s.Outline && (s.DisplayLine || s.BottomLine))
            add(file + "은 외곽선만 담으므로 " + lineKinds + "뿐인 이 단면은 쓰지 않았습니다.");
        else if (s.Whole)
            add(s.Unwritable > 0 ? "이 단면은 쓰지 않았습니다." : "길이 1mm 이상인 요소가 없어 쓰지 않았습니다.");
        else {
            if (s.DisplayLine || s.BottomLine) add(file + "은 외곽선만 담으므로 " + lineKinds + "은 쓰지 않았습니다.");
            if (s.Changes) {
                const std::string reasons = s.ArcOverHalfTurn && s.AcrossAxis ? " (180도를 넘는 호, 축을 넘는 요소)"
                                            : s.ArcOverHalfTurn              ? " (180도를 넘는 호)"
                                            : s.AcrossAxis                   ? " (축을 넘는 요소)"
                                                                             : "";
                add(file + "에 쓴 그대로 다시 읽히지 않습니다" + reasons + ".");
            }
        }
        lines.push_back("단면 " + QuotedName(s.Name) + ": " + why);
    }
    return lines;
}

int WriteSectFileV30(const std::string &path, std::vector<TSectLeftOut> *leftOut)
{
    return WriteSectFileAs(path, TSectLayout::V30, leftOut);
}
int WriteSectFileV75(const std::string &path, std::vector<TSectLeftOut> *leftOut)
{
    return WriteSectFileAs(path, TSectLayout::V75, leftOut);
}

std::string SectFileDamagedNumberText(int line, const std::string &what, std::string_view written)
{
    // The number as the line writes it: its first field, blanks and a comma ending it.
    const std::size_t from = written.find_first_not_of(" \t");
    std::string_view number = from == std::string_view::npos ? std::string_view() : written.substr(from);
    number = number.substr(0, std::min(number.find_first_of(" \t,"), number.size()));
    constexpr std::size_t kLongest = 40;  // a damaged line may be long: the message names its start
    std::string shown = Cp949ToUtf8(std::string(number.substr(0, kLongest)));
    if (number.size() > kLongest) shown += "…";
    return std::string(DamagedSectFileMessage) + "\n\n" + std::to_string(line) + " 번째 줄: " + what + " \"" + shown +
           "\" 값이 숫자가 아닙니다.";
}

int ReadSectText(std::string_view bytes, TSectFileRead &read)
{
    read.Sections.clear();
    read.Messages.clear();
    TSectReader reader(bytes, read);
    const int result = reader.Read();
    if (result != 1) read.Sections.clear();
    return result;
}

int ReadSectFile(const std::string &path, TSectFileRead &read)
{
    read.Sections.clear();
    read.Messages.clear();
    std::string text;
    if (!LoadTextFile(path, text)) return 0;
    return ReadSectText(text, read);
}

void AddSectsToList(TSectFileRead &read)
{
    for (const auto &s : read.Sections) {
        const int index = FindSectIndex(s->Name, true);
        if (index < 0 || index >= static_cast<int>(SectList.size())) continue;
        TSect &target = *SectList[index];
        for (int kind = 0; kind < 3; ++kind)
            for (int layer = 0; layer < 3; ++layer)
                for (int side : {-1, 1}) {
                    TSeg p;
                    for (int k = 0; s->Get(kind, layer, p, side, k) == 1; ++k) target.Insert(kind, -1, layer, p, side);
                }
    }
    SectCount = static_cast<int>(SectList.size());
}

int ReadSectFile(const std::string &path)
{
    TSectFileRead read;
    const int result = ReadSectFile(path, read);
    for (const TSectFileMessage &m : read.Messages) ModelShowMessage(m.Text, m.Caption);
    if (result == 1) AddSectsToList(read);
    return result;
}
