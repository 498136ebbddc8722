// Piece chain: lines and arcs with running positions.
#include "SRoad.h"

#include "Geomex.h"
#include "ModelCommon.h"

#include <cmath>
#include <numbers>
#include <vector>

namespace {
constexpr double kPi = std::numbers::pi;
constexpr double kTwoPi = 2.0 * kPi;

// fmod keeps the sign of its argument, so a negative remainder is lifted by one turn: -pi/2
// becomes 3 pi/2.
double Norm2Pi(double a)
{
    a = std::fmod(a, kTwoPi);
    if (a < 0.0)
        a += kTwoPi;
    // A tiny negative angle such as -1e-20 rounds to exactly 2 pi when the turn is added; folding
    // it to 0 keeps the range half open.
    if (a >= kTwoPi)
        a = 0.0;
    return a;
}

// Mathematical angle (counter-clockwise from +x) of p seen from c, in [0, 2 pi).
double MathAngle(double cx, double cy, double px, double py) { return Norm2Pi(std::atan2(py - cy, px - cx)); }

// Crossings of the line P1-P2 with one chain piece, in the order InterLineArc / ixy give them.
int PieceCrossings(const TSSegment &s, int sense, double x1, double y1, double x2, double y2, double xs[2],
                   double ys[2])
{
    // Only an arc can yield two crossings and only an arc uses sense; a straight piece fills at
    // most xs[0] and ys[0].
    if (dynamic_cast<const TSCircle *>(&s))
        return InterLineArc(x1, y1, x2, y2, s.CX, s.CY, s.SX, s.SY, s.EX, s.EY, sense, xs, ys);
    if (IntersectLine(s.SX, s.SY, s.EX, s.EY, x1, y1, x2, y2) && ixy(s.SX, s.SY, s.EX, s.EY, x1, y1, x2, y2, xs[0], ys[0]) == 0)
        return 1;
    return 0;
}
} // namespace

// ---- TSLine

void TSLine::CalcLength() { Length = getDist(SX, SY, EX, EY); }

// Projects the point by its polar position about the start. A line from (0,0) to (0,10) has c = 0;
// the point (3,4) lies at d = 5, which gives offset 3 to the right and station StaS + 4. offset is
// left untouched when NoValue is returned.
double TSLine::StaOffset(double x, double y, double &offset)
{
    const double c = getAZM(SX, SY, EX, EY);
    const double n = c + kPi / 2.0;
    // Each test asks on which side of the normal through one end the point lies; the 10.0 only
    // sets a second point on that normal. Equal sides mean the point is outside the band between
    // the two normals, while a point exactly on a normal gives 0 and is accepted.
    const int t1 = CCW(SX + 10.0 * std::sin(n), SY + 10.0 * std::cos(n), SX, SY, x, y);
    const int t2 = CCW(EX + 10.0 * std::sin(n), EY + 10.0 * std::cos(n), EX, EY, x, y);
    if (t1 * t2 == 1)
        return NoValue; // beyond one end: the foot is not on the piece
    const double u = getAZM(SX, SY, x, y);
    const double d = getDist(SX, SY, x, y);
    offset = d * std::sin(u - c);
    return StaS + d * std::cos(u - c);
}

// x, y and dir are set even when the result is false, by running on along the line's direction.
bool TSLine::PointAtSta(double sta, double &x, double &y, double &dir)
{
    // Stations come from running sums, so a value within 0.00001 of an end is set to that end.
    // Otherwise rounding alone could make the range test below fail.
    if (std::fabs(sta - StaS) < 0.00001)
        sta = StaS;
    else if (std::fabs(sta - StaE) < 0.00001)
        sta = StaE;
    const bool inRange = StaS <= sta && sta <= StaE;
    const double c = getAZM(SX, SY, EX, EY);
    x = SX + (sta - StaS) * std::sin(c);
    y = SY + (sta - StaS) * std::cos(c);
    dir = Norm2Pi(c + kPi / 2.0);
    return inRange;
}

// ---- TSCircle

void TSCircle::CalcLength() { Length = std::fabs(Radius * Angle3D(SX, SY, 0.0, CX, CY, 0.0, EX, EY, 0.0)); }

// Measures the turn w from the arc's start to the point in the direction of travel and compares it
// with the arc's whole sweep. With Radius -5, centre (0,0) and start (5,0), a point 7 from the
// centre at 45 degrees gives w = pi/4, station StaS + 3.927 and offset +2, since the outside is on
// the right of counter-clockwise travel.
double TSCircle::StaOffset(double x, double y, double &offset)
{
    constexpr double tol = 1e-6;
    const double tp = MathAngle(CX, CY, x, y);
    const double ts = MathAngle(CX, CY, SX, SY);
    const double te = MathAngle(CX, CY, EX, EY);
    // Sweeps in the arc's own sense, taken modulo a full turn so that an arc starting or ending at
    // angle 0 accepts points a hair outside it on the far side of 0 as well.
    const double sweep = Radius < 0.0 ? Norm2Pi(te - ts) : Norm2Pi(ts - te);
    // A point a hair before the start wraps to almost a full turn. Taking 2 pi off makes w a tiny
    // negative number, which passes the sweep test, and the fabs in the result keeps the station
    // from falling below StaS.
    double w = Radius < 0.0 ? Norm2Pi(tp - ts) : Norm2Pi(ts - tp);
    if (w > kTwoPi - tol)
        w -= kTwoPi; // just before the start
    if (w > sweep + tol)
        return NoValue;
    offset = std::fabs(Radius) - getDist(x, y, CX, CY);
    if (Radius < 0.0)
        offset = -offset;
    return StaS + std::fabs(Radius) * std::fabs(w);
}

// Radius must not be 0, as the station is turned into an angle by dividing by it.
bool TSCircle::PointAtSta(double sta, double &x, double &y, double &dir)
{
    if (std::fabs(sta - StaS) < 0.00001)
        sta = StaS;
    else if (std::fabs(sta - StaE) < 0.00001)
        sta = StaE;
    const bool inRange = StaS <= sta && sta <= StaE;
    // Azimuths grow clockwise, so the signed radius turns h the right way by itself: with Radius
    // -5, a station 7.854 past the start turns h back by a quarter turn.
    const double h = getAZM(CX, CY, SX, SY) + (sta - StaS) / Radius;
    // h points from the centre outward. On a clockwise arc the centre is on the right of travel,
    // so the right normal is h turned by half a turn; on a counter-clockwise arc it is h itself.
    dir = Norm2Pi(Radius > 0.0 ? h + kPi : h);
    // Near an end the stored end point is returned instead of a computed one, so that the arc
    // meets its neighbour without a rounding gap. dir still comes from h.
    if (std::fabs(sta - StaS) < 0.0001) {
        x = SX;
        y = SY;
    } else if (std::fabs(sta - StaE) < 0.0001) {
        x = EX;
        y = EY;
    } else {
        x = CX + std::fabs(Radius) * std::sin(h);
        y = CY + std::fabs(Radius) * std::cos(h);
    }
    return inRange;
}

// ---- TSRoad

namespace {
// Takes over the piece. With three pieces in the list, index 1 moves the last two up by one, while
// -1, 3 or anything larger appends.
void Place(std::vector<std::unique_ptr<TSSegment>> &list, std::unique_ptr<TSSegment> piece, int index)
{
    if (index < 0 || index >= static_cast<int>(list.size()))
        list.push_back(std::move(piece));
    else
        list.insert(list.begin() + index, std::move(piece));
}
} // namespace

// The new piece has zero length and stations until CalcStations runs, so that must follow the last
// insertion before any query by station or position.
bool TSRoad::AddLine(double x1, double y1, double x2, double y2, int index)
{
    auto s = std::make_unique<TSLine>();
    s->SX = x1, s->SY = y1, s->EX = x2, s->EY = y2;
    s->Azm = getAZM(x1, y1, x2, y2);
    Place(Pieces, std::move(s), index);
    // The queries loop up to Count, not Pieces.size(), so each change of Pieces has to refresh it.
    Count = static_cast<int>(Pieces.size());
    return true;
}

// The arc is stored as given, without checking that centre, radius and end points agree. The sign
// of R alone decides which way round the arc runs from start to end.
bool TSRoad::AddArc(double x1, double y1, double x2, double y2, double R, double cx, double cy, int index)
{
    auto s = std::make_unique<TSCircle>();
    s->SX = x1, s->SY = y1, s->EX = x2, s->EY = y2;
    s->Radius = R;
    s->CX = cx, s->CY = cy;
    s->Azm = getAZM(x1, y1, x2, y2);
    Place(Pieces, std::move(s), index);
    Count = static_cast<int>(Pieces.size());
    return true;
}

// The length totals keep their old values until the next CalcStations.
void TSRoad::Clear()
{
    Pieces.clear();
    Count = 0;
}

// Lengths of 4 and 6 give the stations 0 to 4 and 4 to 10. Neighbours get the identical number at
// their joint, because StaE and the next StaS come from the same sum.
void TSRoad::CalcStations()
{
    StartSta = TotalLength = RunLength = 0.0;
    for (auto &p : Pieces) {
        p->CalcLength();
        p->StaS = RunLength;
        p->StaE = RunLength + p->Length;
        RunLength += p->Length;
    }
    TotalLength = RunLength;
}

// The first match wins, so a station at a joint belongs to the piece that ends there. The
// tolerance also admits stations just outside the two ends of the chain.
int TSRoad::FindSegAtSta(double sta) const
{
    for (int i = 0; i < Count; ++i) {
        const TSSegment &p = *Pieces[i];
        if (std::fabs(sta - p.StaS) < 0.0001 || std::fabs(sta - p.StaE) < 0.0001 || (p.StaS <= sta && sta <= p.StaE))
            return i;
    }
    return -1;
}

// An empty chain gives -1.0 and a point that no piece or joint accepts gives NoValue. In both
// cases offset and index stay as the caller left them.
double TSRoad::FindNearestSeg(double x, double y, double &offset, int &index) const
{
    if (Count == 0)
        return -1.0;
    TChainNearest at;
    if (!Nearest(x, y, at))
        return NoValue;
    offset = at.Offset;
    index = at.Index;
    return at.Sta;
}

int TSRoad::JointCount() const
{
    if (Count < 2)
        return 0;
    const TSSegment &last = *Pieces[Count - 1], &first = *Pieces[0];
    // Four pieces whose ends meet have four joints, the last leading from piece 3 back to piece 0;
    // left open they have three.
    const bool closed = std::hypot(last.EX - first.SX, last.EY - first.SY) < 1e-6;
    return closed ? Count : Count - 1;
}

// k must be below JointCount(). The modulo leads from the last piece to the first on a closed
// chain; the position is taken from the piece before the joint, and bx and by are discarded.
void TSRoad::JointAt(int k, double &x, double &y, double &dirBefore, double &dirAfter) const
{
    TSSegment &a = *Pieces[k];
    TSSegment &b = *Pieces[(k + 1) % Count];
    double bx, by;
    a.PointAtSta(a.StaE, x, y, dirBefore);
    b.PointAtSta(b.StaS, bx, by, dirAfter);
}

// Works in two passes: first the pieces whose band holds the point, then the joints whose fan
// holds it, which win only when strictly nearer. out is written only on success.
bool TSRoad::Nearest(double x, double y, TChainNearest &out) const
{
    // Where the point lies past the joint of two pieces, beyond the end of the one and before the
    // start of the next, it lies in neither band, and its nearest outline point is the joint itself.
    // Without this a piece on the far side whose band happens to hold the point would win with an
    // offset of the tunnel's width. The chain's two outer ends are no joints, beyond them there is
    // no outline, unless they meet (the halves of a closed outline on the axis below).
    struct Fan {
        double x, y, dirA, dirB;
        bool pastA, beforeB;
    };
    const int joints = JointCount();
    std::vector<Fan> fans(static_cast<std::size_t>(joints));
    for (int k = 0; k < joints; ++k) {
        Fan &f = fans[static_cast<std::size_t>(k)];
        JointAt(k, f.x, f.y, f.dirA, f.dirB);
        // For a piece running north the right normal dir is pi/2, so (-cos, sin) gives the tangent
        // (0, 1). A point exactly on the normal through the joint is neither past nor before it
        // and stays with the pieces.
        const double vx = x - f.x, vy = y - f.y;
        // Tangents of travel are the right normals turned back by a quarter turn.
        f.pastA = vx * -std::cos(f.dirA) + vy * std::sin(f.dirA) > 0.0;
        f.beforeB = vx * -std::cos(f.dirB) + vy * std::sin(f.dirB) < 0.0;
    }
    double best = NoValue, bestOff = 0.0, bestJX = 0.0, bestJY = 0.0;
    int bestIdx = -1;
    bool joint = false;
    for (int i = 0; i < Count; ++i) {
        // An arc takes points a hair past its ends as well (its angles wrap at 0); past a joint
        // such a point is the joint's, not the piece's.
        const int before = i > 0 ? i - 1 : joints == Count ? Count - 1 : -1;
        // Piece i ends at joint i and starts at joint before. Only a closed chain has as many
        // joints as pieces, so only there does piece 0 have a joint at its start.
        if ((i < joints && fans[static_cast<std::size_t>(i)].pastA) ||
            (before >= 0 && fans[static_cast<std::size_t>(before)].beforeB))
            continue;
        double off = 0.0;
        const double s = Pieces[i]->StaOffset(x, y, off);
        if (s == NoValue)
            continue;
        // bestOff means nothing until bestIdx is set, hence the first test. At equal distance the
        // earlier piece is kept.
        if (bestIdx < 0 || std::fabs(off) < std::fabs(bestOff)) {
            best = s;
            bestOff = off;
            bestIdx = i;
        }
    }
    for (int k = 0; k < joints; ++k) {
        const Fan &f = fans[static_cast<std::size_t>(k)];
        // Where two pieces join smoothly their tangents agree, so no point can be past one and
        // before the other; a fan exists only at a corner.
        if (!f.pastA || !f.beforeB)
            continue;
        const double vx = x - f.x, vy = y - f.y;
        const double d = std::hypot(vx, vy);
        if (bestIdx >= 0 && d >= std::fabs(bestOff))
            continue;
        // The sum of both normals points to the right of the corner, so the sign of this product
        // tells the side and gives the plain distance d its sign.
        const double side = vx * (std::sin(f.dirA) + std::sin(f.dirB)) + vy * (std::cos(f.dirA) + std::cos(f.dirB));
        // The closing joint of a closed chain therefore reports the chain's total length, not 0.
        best = Pieces[k]->StaE;
        bestOff = side < 0.0 ? -d : d;
        bestIdx = k;
        joint = true;
        bestJX = f.x;
        bestJY = f.y;
    }
    if (bestIdx < 0)
        return false;
    out.Sta = best;
    out.Offset = bestOff;
    out.Index = bestIdx;
    out.Joint = joint;
    out.JX = bestJX;
    out.JY = bestJY;
    return true;
}

// at must come from Nearest for this same point, because the direction is built from both.
void TSRoad::RightwardAt(const TChainNearest &at, double x, double y, double &ux, double &uy) const
{
    if (at.Joint) {
        // In the fan every direction between the two pieces' normals is a normal of the outline
        // at the joint; the point's own is the one through it.
        const double d = std::hypot(x - at.JX, y - at.JY);
        // d is not 0 here, since the strict fan tests leave out the joint itself. On the left the
        // line from joint to point runs leftward, so it is reversed.
        const double sense = at.Offset < 0.0 ? -1.0 : 1.0;
        ux = sense * (x - at.JX) / d;
        uy = sense * (y - at.JY) / d;
        return;
    }
    TSSegment &piece = *Pieces[at.Index];
    if (dynamic_cast<const TSCircle *>(&piece)) {
        // Along the radius through the point itself: a position near an end of the arc would be
        // taken as that end.
        const double d = std::hypot(x - piece.CX, y - piece.CY);
        // At the centre itself the radius has no direction, so that case falls through to the
        // normal at the station found.
        if (d > 0.0) {
            const double sense = piece.Radius > 0.0 ? -1.0 : 1.0;
            ux = sense * (x - piece.CX) / d;
            uy = sense * (y - piece.CY) / d;
            return;
        }
    }
    double fx, fy, dir;
    piece.PointAtSta(at.Sta, fx, fy, dir);
    ux = std::sin(dir);
    uy = std::cos(dir);
}

// Returns 1 with the offset's sign turned, so + is on the left, or 0 with the outputs untouched.
// The empty chain is recognised by Count, since its -1.0 is a different signal from NoValue.
int TSRoad::FindNearestSegNeg(double x, double y, double &sta, double &negOffset, int &index) const
{
    double off = 0.0;
    int idx = -1;
    const double s = FindNearestSeg(x, y, off, idx);
    if (Count == 0 || s == NoValue)
        return 0;
    sta = s;
    negOffset = -off;
    index = idx;
    return 1;
}

// The foot is computed back from the station. At a joint the station is the end of the piece named
// by index, so the foot is the joint. On failure footX and footY are not set.
double TSRoad::Project(double x, double y, double &footX, double &footY, double &offset, int &index) const
{
    const double s = FindNearestSeg(x, y, offset, index);
    if (s == NoValue || Count == 0)
        return s;
    double dir;
    Pieces[index]->PointAtSta(s, footX, footY, dir);
    return s;
}

// Returns the piece index, or -1 with the outputs untouched. At a corner the normal of the piece
// ending there is used, as FindSegAtSta picks that one.
int TSRoad::PointAtStaOffset(double sta, double offset, double &footX, double &footY, double &x, double &y) const
{
    if (Count == 0)
        return -1;
    const int i = FindSegAtSta(sta);
    if (i < 0)
        return -1;
    double dir;
    Pieces[i]->PointAtSta(sta, footX, footY, dir);
    x = footX + offset * std::sin(dir);
    y = footY + offset * std::cos(dir);
    return i;
}

int TSRoad::PointAtStaOffsetChk(double sta, double offset, double &footX, double &footY, double &x, double &y,
                                double &dir) const
{
    // Stricter than PointAtStaOffset: a station of -0.00005 is refused here although FindSegAtSta
    // would accept it.
    if (Count == 0 || sta < Pieces.front()->StaS || sta > Pieces.back()->StaE)
        return -1;
    const int i = FindSegAtSta(sta);
    if (i < 0)
        return -1;
    Pieces[i]->PointAtSta(sta, footX, footY, dir);
    x = footX + offset * std::sin(dir);
    y = footY + offset * std::cos(dir);
    return i;
}

// first and last are both included and are cut to the chain. When no piece in the range holds the
// station, index is -1 and the other outputs are 0.
void TSRoad::PointAtStaInRange(int first, int last, double sta, double &x, double &y, double &dir, int &index) const
{
    x = y = dir = 0.0;
    index = -1;
    for (int i = std::max(first, 0); i <= last && i < Count; ++i) {
        const TSSegment &p = *Pieces[i];
        if (std::fabs(sta - p.StaS) < 0.0001 || std::fabs(sta - p.StaE) < 0.0001 || (p.StaS <= sta && sta <= p.StaE)) {
            Pieces[i]->PointAtSta(sta, x, y, dir);
            index = i;
            return;
        }
    }
}

int TSRoad::IntersectLineNearest(int sense, double x1, double y1, double x2, double y2, double &sta, double &x,
                                 double &y, double &offset, int &index) const
{
    sta = x = y = offset = 0.0;
    index = -1;
    // Starting from the length P1-P2 with a strict comparison leaves out crossings at P2 or
    // farther. With a length of 10, distances of 12, 7 and 4 end with 4.
    double limit = getDist(x1, y1, x2, y2);
    bool have = false;
    double cx = 0.0, cy = 0.0;
    for (int i = 0; i < Count; ++i) {
        double xs[2], ys[2];
        const int k = PieceCrossings(*Pieces[i], sense, x1, y1, x2, y2, xs, ys);
        for (int j = 0; j < k; ++j) {
            const double d = getDist(x1, y1, xs[j], ys[j]);
            if (d < limit) {
                limit = d;
                cx = xs[j];
                cy = ys[j];
                have = true;
            }
        }
    }
    if (!have)
        return -1;
    x = cx;
    y = cy;
    // Station and piece come from projecting the crossing onto the chain again, so at a joint
    // index may name the neighbour of the piece that was hit. The return value tells only that
    // there is a crossing.
    sta = FindNearestSeg(x, y, offset, index);
    return 1;
}

// Each record holds the crossing in X2 and Y2, its station in X1, its offset in Y1 and its piece
// in Tag. They follow chain order, not distance from P1.
int TSRoad::IntersectLineAll(int sense, int first, int last, double x1, double y1, double x2, double y2,
                             std::vector<DP4> &out) const
{
    for (int i = std::max(first, 0); i <= last && i < Count; ++i) {
        double xs[2], ys[2];
        const int k = PieceCrossings(*Pieces[i], sense, x1, y1, x2, y2, xs, ys);
        for (int j = 0; j < k; ++j) {
            DP4 r;
            r.X2 = xs[j];
            r.Y2 = ys[j];
            r.Tag = i;
            out.push_back(r);
        }
    }
    // This runs over the whole vector, including records the caller had in it before, and the
    // returned count includes them too. Tag changes from the piece that was hit to the nearest
    // one.
    for (DP4 &r : out) {
        double off = 0.0;
        int idx = -1;
        r.X1 = FindNearestSeg(r.X2, r.Y2, off, idx);
        r.Y1 = off;
        r.Tag = idx;
    }
    return static_cast<int>(out.size());
}

// Without a crossing only sta is reset; the other outputs keep the caller's values.
int TSRoad::IntersectSegNearest(double x1, double y1, double x2, double y2, double &sta, double &negOffset, int &index,
                                double &x, double &y) const
{
    sta = 0.0;
    double limit = getDist(x1, y1, x2, y2);
    bool have = false;
    double cx = 0.0, cy = 0.0;
    for (int i = 0; i < Count; ++i) {
        const TSSegment &s = *Pieces[i];
        double xs[2], ys[2];
        int k = 0;
        if (dynamic_cast<const TSCircle *>(&s)) {
            // An end height such as 3e-9 is taken as exactly 0 before the arc is intersected.
            const double ey = std::fabs(s.EY) < 1e-7 ? 0.0 : s.EY;
            k = InterLineArc(x1, y1, x2, y2, s.CX, s.CY, s.SX, s.SY, s.EX, ey, -1, xs, ys);
        } else if (LineLineIntersect(s.SX, s.SY, s.EX, s.EY, x1, y1, x2, y2, xs[0], ys[0])) {
            k = 1;
        }
        for (int j = 0; j < k; ++j) {
            const double d = getDist(x1, y1, xs[j], ys[j]);
            if (d < limit) {
                limit = d;
                cx = xs[j];
                cy = ys[j];
                have = true;
            }
        }
    }
    if (!have)
        return 0;
    x = cx;
    y = cy;
    return FindNearestSegNeg(x, y, sta, negOffset, index);
}

void BuildOutlineChain(TSRoad &chain, const TSegList &left, const TSegList &right)
{
    // The right half is walked from its last piece to its first with the ends of each swapped:
    // P0-P1, P1-P2 becomes P2-P1, P1-P0. The pieces are appended, so chain should be empty on
    // entry.
    for (auto it = right.rbegin(); it != right.rend(); ++it) {
        if (it->Kind == 0)
            chain.AddArc(it->EX, it->EY, it->SX, it->SY, -it->Radius, it->CX, it->CY, -1);
        else
            chain.AddLine(it->EX, it->EY, it->SX, it->SY, -1);
    }
    for (const TSeg &s : left) {
        if (s.Kind == 0)
            chain.AddArc(s.SX, s.SY, s.EX, s.EY, -s.Radius, s.CX, s.CY, -1);
        else
            chain.AddLine(s.SX, s.SY, s.EX, s.EY, -1);
    }
    // Stations can be summed only once all pieces are in place.
    chain.CalcStations();
}

bool CalcSectLineIntersect(const TSegList &left, const TSegList &right, double x1, double y1, double x2, double y2,
                           double &x, double &y)
{
    x = y = 0.0;
    // Any exception ends in a message and false, so none reaches the caller. x and y are assigned
    // only after a hit and otherwise remain 0.
    try {
        if (left.empty() && right.empty())
            return false;
        TSRoad chain;
        BuildOutlineChain(chain, left, right);
        double sta, cx, cy, off;
        int idx;
        if (chain.IntersectLineNearest(1, x1, y1, x2, y2, sta, cx, cy, off, idx) != 1)
            return false;
        x = cx;
        y = cy;
        return true;
    } catch (...) {
        ModelShowMessage("CalcSectLineIntersect");
        return false;
    }
}
