// Design-section pieces: one straight line or circular arc of an outline, bottom line or display
// line, in section coordinates (see ModelCommon.h).
//
// Orientation rule, relied on by the piece chain and the point reduction: lines are oriented
// about the section origin and arcs about their own centre, clockwise on the right half and
// counter-clockwise on the left half, so both halves of an outline around the origin run from the
// crown downwards. A point of an arc at azimuth a is (CX + Radius sin a, CY + Radius cos a).
#ifndef MODEL_TSEG_H
#define MODEL_TSEG_H

#include <cstddef>
#include <cstdint>
#include <vector>

class BinaryWriter;
class BinaryReader;

// 104-byte record, little-endian, no padding; written whole into section database items and
// project files.
struct TSeg {
    std::int32_t Kind = 0;    // 1 line, 0 arc
    std::int32_t AzmMode = 0; // 1 arc set from azimuths or end points; 0 from its central angle, or a line
    double SX = 0.0, SY = 0.0; // start point
    double EX = 0.0, EY = 0.0; // end point
    double CX = 0.0, CY = 0.0; // arc centre (0 for a line)
    double Radius = 0.0;       // arc radius, positive (0 for a line)
    double SAzm = 0.0;         // azimuth of the start point seen from the centre
    double EAzm = 0.0;         // azimuth of the end point seen from the centre
    double Angle = 0.0;        // central angle as entered (SetArcEx only)
    double Length = 0.0;
    double SortKey = 0.0;      // written by the extent functions; 0 after every setter

    void SetArc(double R, double cx, double cy, double a1, double a2);
    void SetArcFrom3Pts(double R, double cx, double cy, double sx, double sy, double ex, double ey);
    void SetArcEx(double R, double cx, double cy, double a1, double a2, double angle);
    void SetLine(double sx, double sy, double ex, double ey);
};
static_assert(sizeof(TSeg) == 104, "TSeg is a file record of 104 bytes");

using TSegList = std::vector<TSeg>;

inline constexpr std::size_t TSegSize = 104;
void WriteTSeg(BinaryWriter &w, const TSeg &seg);
bool ReadTSeg(BinaryReader &r, TSeg &seg);

// Whether every number of the piece is finite: a piece built from finite values can still overflow
// (a drawing far from the origin), and files refuse such a record as damaged.
bool SegFinite(const TSeg &seg);

// Length of a piece as the section library computes it: chord of a line (any Kind but 0), |R x the
// angle at the centre| of an arc (never more than pi R); infinite for an arc whose radii are so long
// (about 1e77 and more) that the angle cannot be computed, as for a line whose chord overflows.
double SegLength(const TSeg &seg);

// Build a piece from two vertices typed by the user. Result -1 a left piece, 1 a right piece,
// 0 the piece crosses the axis and `seg` is left unchanged.
int MakeSectLineSeg(TSeg &seg, double x1, double y1, double x2, double y2);
int MakeSectArcSeg(TSeg &seg, double R, double cx, double cy, double x1, double y1, double x2, double y2);

#endif
