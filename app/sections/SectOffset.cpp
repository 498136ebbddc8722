// Offset of a section half by a thickness.
#include "SectOffset.h"

#include "Geomex.h"
#include "SectChain.h"

#include <cmath>
#include <optional>
#include <vector>

namespace {

constexpr double kPi = 3.141592653589793;
constexpr double kTwoPi = 6.283185307179586;
constexpr double kSame = 1e-7;  // two points closer than this are one
constexpr double kAxis = 1e-4;  // an original end this close to x = 0 lies on the axis

struct Vec {
    double x = 0.0, y = 0.0;
};
Vec operator+(Vec a, Vec b) { return {a.x + b.x, a.y + b.y}; }
Vec operator-(Vec a, Vec b) { return {a.x - b.x, a.y - b.y}; }
Vec operator*(double k, Vec a) { return {k * a.x, k * a.y}; }
double Dot(Vec a, Vec b) { return a.x * b.x + a.y * b.y; }
double Cross(Vec a, Vec b) { return a.x * b.y - a.y * b.x; }
double Len(Vec a) { return std::hypot(a.x, a.y); }
double Dist(Vec a, Vec b) { return Len(a - b); }

Vec Start(const TSeg &p) { return {p.SX, p.SY}; }
Vec End(const TSeg &p) { return {p.EX, p.EY}; }
Vec Centre(const TSeg &p) { return {p.CX, p.CY}; }
bool IsArc(const TSeg &p) { return p.Kind == 0; }
// +1 an arc running clockwise (azimuth growing), -1 counter-clockwise.
double Turn(const TSeg &p) { return p.EAzm >= p.SAzm ? 1.0 : -1.0; }

// Angle brought into (-pi, pi].
double WrapPi(double a)
{
    a = std::remainder(a, kTwoPi);
    return a <= -kPi ? a + kTwoPi : a;
}

// Direction of travel at an azimuth of an arc, and at the ends of a piece.
Vec ArcTangent(const TSeg &p, double azm) { return Turn(p) * Vec{std::cos(azm), -std::sin(azm)}; }
Vec StartTangent(const TSeg &p)
{
    if (IsArc(p)) return ArcTangent(p, p.SAzm);
    const Vec d = End(p) - Start(p);
    return (1.0 / Len(d)) * d;
}
Vec EndTangent(const TSeg &p)
{
    if (IsArc(p)) return ArcTangent(p, p.EAzm);
    return StartTangent(p);
}
// Left of the travel: the outside of a right half.
Vec LeftNormal(Vec t) { return {-t.y, t.x}; }
double AzimuthOf(Vec v) { return getAZM(0.0, 0.0, v.x, v.y); }

void SetStartPoint(TSeg &p, Vec x)
{
    if (IsArc(p))
        p.SetArc(p.Radius, p.CX, p.CY, p.SAzm + WrapPi(AzimuthOf(x - Centre(p)) - p.SAzm), p.EAzm);
    else
        p.SetLine(x.x, x.y, p.EX, p.EY);
}

void SetEndPoint(TSeg &p, Vec x)
{
    if (IsArc(p))
        p.SetArc(p.Radius, p.CX, p.CY, p.SAzm, p.EAzm + WrapPi(AzimuthOf(x - Centre(p)) - p.EAzm));
    else
        p.SetLine(p.SX, p.SY, x.x, x.y);
}

// Crossings of the whole line or circle that carries each piece.
std::vector<Vec> LineCircle(Vec a, Vec b, Vec c, double r)
{
    const Vec d = b - a;
    const double len = Len(d);
    if (len < 1e-12) return {};
    const Vec u = (1.0 / len) * d;
    const Vec foot = a + Dot(c - a, u) * u;
    const double h = Dist(foot, c);
    if (h > r + 1e-9) return {};
    if (h >= r - 1e-9) return {foot};
    const double s = std::sqrt(r * r - h * h);
    return {foot - s * u, foot + s * u};
}

std::vector<Vec> CircleCircle(Vec c1, double r1, Vec c2, double r2)
{
    const double d = Dist(c1, c2);
    if (d < 1e-12 || d > r1 + r2 + 1e-9 || d < std::fabs(r1 - r2) - 1e-9) return {};
    const double a = (r1 * r1 - r2 * r2 + d * d) / (2 * d);
    const double h = std::sqrt(std::max(0.0, r1 * r1 - a * a));
    const Vec u = (1.0 / d) * (c2 - c1);
    const Vec m = c1 + a * u;
    if (h < 1e-9) return {m};
    return {m + h * Vec{-u.y, u.x}, m - h * Vec{-u.y, u.x}};
}

std::vector<Vec> Crossings(const TSeg &p, const TSeg &q)
{
    if (!IsArc(p) && !IsArc(q)) {
        double x = 0, y = 0;
        if (ixy(p.SX, p.SY, p.EX, p.EY, q.SX, q.SY, q.EX, q.EY, x, y) == 0) return {{x, y}};
        return {};
    }
    if (!IsArc(p)) return LineCircle(Start(p), End(p), Centre(q), q.Radius);
    if (!IsArc(q)) return LineCircle(Start(q), End(q), Centre(p), p.Radius);
    return CircleCircle(Centre(p), p.Radius, Centre(q), q.Radius);
}

std::optional<Vec> Nearest(const std::vector<Vec> &points, Vec to)
{
    std::optional<Vec> best;
    for (const Vec &v : points)
        if (!best || Dist(v, to) < Dist(*best, to)) best = v;
    return best;
}

// An arc of radius r about `centre` from azimuth a1 clockwise to a2.
TSeg CornerArc(Vec centre, double r, double a1, double a2)
{
    TSeg arc;
    arc.SetArc(r, centre.x, centre.y, a1, a2);
    return arc;
}

TSeg Bridge(Vec a, Vec b)
{
    TSeg line;
    line.SetLine(a.x, a.y, b.x, b.y);
    return line;
}

// The piece as a right-half piece: x mirrored on the left, azimuths a -> 2 pi - a;
// the start azimuth in [0, 2 pi), the end keeping the arc's sweep.
TSeg ToRightHalf(const TSeg &p, int side)
{
    TSeg q = p;
    if (side < 0) {
        q.SX = -p.SX;
        q.EX = -p.EX;
        q.CX = -p.CX;
    }
    if (IsArc(p)) {
        double s = side < 0 ? kTwoPi - p.SAzm : p.SAzm;
        double e = side < 0 ? kTwoPi - p.EAzm : p.EAzm;
        const double sweep = e - s;
        s = std::fmod(s, kTwoPi);
        if (s < 0) s += kTwoPi;
        q.SAzm = s;
        q.EAzm = s + sweep;
    }
    return q;
}

TSeg ToSide(const TSeg &p, int side)
{
    if (side > 0) return p;
    TSeg q;
    if (IsArc(p))
        q.SetArc(p.Radius, -p.CX, p.CY, kTwoPi - p.SAzm, kTwoPi - p.EAzm);
    else
        q.SetLine(-p.SX, p.SY, -p.EX, p.EY);
    return q;
}

// The piece moved to the left of its travel by t; false when nothing is left of it.
bool OffsetPiece(const TSeg &m, double t, TSeg &o)
{
    if (IsArc(m)) {
        const double r = m.Radius + Turn(m) * t;
        if (r <= 0.0) return false;
        o.SetArc(r, m.CX, m.CY, m.SAzm, m.EAzm);
        return true;
    }
    if (Dist(Start(m), End(m)) < 1e-9) return false;
    const Vec n = t * LeftNormal(StartTangent(m));
    o.SetLine(m.SX + n.x, m.SY + n.y, m.EX + n.x, m.EY + n.y);
    return true;
}

// Where the piece meets the axis, within its own extent for an arc; the point
// nearest `near` of the carrying line or circle when `extend` is set.
std::optional<Vec> AxisPoint(const TSeg &p, Vec near, bool extend)
{
    if (!IsArc(p)) {
        double x = 0, y = 0;
        if (linexy(p.SX, p.SY, p.EX, p.EY, 0.0, 7, x, y) != 1) return std::nullopt;
        return Vec{0.0, y};
    }
    std::vector<Vec> on;
    for (Vec v : LineCircle({0.0, 0.0}, {0.0, 1.0}, Centre(p), p.Radius)) {
        v.x = 0.0;
        const double along = Turn(p) * WrapPi(AzimuthOf(v - Centre(p)) - p.SAzm);
        const double sweep = std::fabs(p.EAzm - p.SAzm);
        if (extend || (along >= -1e-9 && along <= sweep + 1e-9)) on.push_back(v);
    }
    return Nearest(on, near);
}

bool Reversed(const TSeg &o, const TSeg &m)
{
    if (IsArc(o)) return (o.EAzm - o.SAzm) * Turn(m) <= 1e-12;
    return Dot(End(o) - Start(o), End(m) - Start(m)) <= 0.0;
}

struct Piece {
    TSeg o;  // offset
    TSeg m;  // as it was (right-hand form); a point for the pieces the joints add
};

// Mends the joint of the last piece of `out` with `next`; corner pieces go into `out`.
void Join(std::vector<Piece> &out, Piece next, double t)
{
    Piece &prev = out.back();
    const Vec pe = End(prev.o), qs = Start(next.o);
    if (Dist(pe, qs) <= kSame) {
        out.push_back(next);
        return;
    }
    const Vec jp = End(prev.m), jq = Start(next.m);
    const Vec tp = EndTangent(prev.m), tq = StartTangent(next.m);
    const double cross = Cross(tp, tq);
    if (t > 0 && cross < 0 && Dist(jp, jq) <= kSame) {
        // The outline turns clockwise here: the offset goes round the corner.
        const double a1 = AzimuthOf(LeftNormal(tp));
        out.push_back({CornerArc(jp, t, a1, a1 + std::atan2(-cross, Dot(tp, tq))), Bridge(jp, jp)});
        out.push_back(next);
        return;
    }
    const Vec mid = 0.5 * (pe + qs);
    const auto x = Nearest(Crossings(prev.o, next.o), mid);
    if (x && Dist(*x, 0.5 * (jp + jq)) <= 10.0 * std::fabs(t) + 0.1) {
        SetEndPoint(prev.o, *x);
        SetStartPoint(next.o, *x);
    } else {
        out.push_back({Bridge(pe, qs), Bridge(pe, qs)});
    }
    out.push_back(next);
}

} // namespace

void OffsetSectHalf(TSegList &list, int side, double t)
{
    if (list.empty() || std::fabs(t) < 0.001) return;
    std::vector<Piece> pieces;
    for (const TSeg &p : list) {
        Piece piece;
        piece.m = ToRightHalf(p, side);
        if (OffsetPiece(piece.m, t, piece.o)) pieces.push_back(piece);
    }
    std::vector<Piece> out;
    for (const Piece &p : pieces) {
        if (out.empty())
            out.push_back(p);
        else
            Join(out, p, t);
    }
    if (!out.empty()) {
        // A half that began on the axis begins on it again.
        Piece &first = out.front();
        if (std::fabs(first.m.SX) <= kAxis && first.o.SX > kSame) {
            const Vec n = LeftNormal(StartTangent(first.m));
            if (t > 0 && n.x > 0) {
                const Vec s = Start(first.m);
                out.insert(out.begin(), {CornerArc(s, t, 0.0, AzimuthOf(n)), Bridge(s, s)});
            } else if (const auto x = AxisPoint(first.o, Start(first.o), true)) {
                SetStartPoint(first.o, *x);
            }
        }
        Piece &last = out.back();
        if (std::fabs(last.m.EX) <= kAxis && last.o.EX > kSame) {
            const Vec n = LeftNormal(EndTangent(last.m));
            if (t > 0 && n.x > 0) {
                const Vec e = End(last.m);
                out.push_back({CornerArc(e, t, AzimuthOf(n), kPi), Bridge(e, e)});
            } else if (const auto x = AxisPoint(last.o, End(last.o), true)) {
                SetEndPoint(last.o, *x);
            }
        }
    }
    // Cut at the axis what crosses it; drop what lies left of it or was reversed.
    list.clear();
    for (Piece &p : out) {
        if (p.o.SX < -kSame && p.o.EX > kSame) {
            if (const auto x = AxisPoint(p.o, Start(p.o), false)) SetStartPoint(p.o, *x);
        } else if (p.o.SX > kSame && p.o.EX < -kSame) {
            if (const auto x = AxisPoint(p.o, End(p.o), false)) SetEndPoint(p.o, *x);
        }
        if (p.o.SX < -kSame && p.o.EX < -kSame) continue;
        if (Dist(Start(p.m), End(p.m)) > 0 && Reversed(p.o, p.m)) continue;
        // No piece shorter than the files keep: it would be gone after a save.
        // Its ends stay that little apart (a joining line or corner between
        // tangent arcs typed with centres of four decimals is such a piece).
        if (Dist(Start(p.o), End(p.o)) < ShortestPiece) continue;
        list.push_back(ToSide(p.o, side));
    }
}

TThicknessCheck CheckThicknessOutline(const TSegList &left, const TSegList &right, double t)
{
    if (std::fabs(t) < 0.001 || (left.empty() && right.empty())) return TThicknessCheck::Nothing;
    // Both halves must start with their crown arc; an empty half has none.
    if (left.empty() || right.empty() || !IsArc(left.front()) || !IsArc(right.front()))
        return TThicknessCheck::NoCrownArc;
    for (const TSegList *half : {&left, &right})
        for (std::size_t k = 1; k < half->size(); ++k) {
            const TSeg &p = (*half)[k - 1], &q = (*half)[k];
            if (std::fabs(q.SX - p.EX) > 0.01 && std::fabs(q.SY - p.EY) > 0.01) return TThicknessCheck::Broken;
        }
    return TThicknessCheck::Apply;
}
