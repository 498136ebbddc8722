// Halves of a section line chained from the axis outward.
#include "SectChain.h"

#include "Format.h"
#include "Geomex.h"

#include <cmath>
#include <numbers>
#include <tuple>
#include <utility>
#include <vector>

namespace {

constexpr double kPi = std::numbers::pi;
constexpr double kTwoPi = 2.0 * kPi;
// Radians: a turn this close to a half turn cannot tell its way round (points
// read from a file of 6 decimals).
constexpr double kHalfTurnTolerance = 1e-5;

constexpr double kSame = 1e-6;  // metres: two pieces this close everywhere are one

bool Near(double ax, double ay, double bx, double by, double tol)
{
    return std::fabs(ax - bx) <= tol && std::fabs(ay - by) <= tol;
}

// A piece as a walk from one of its ends would take it, as numbers to order
// pieces by: where it ends, its kind, its circle and azimuths.
using TWalked = std::tuple<double, double, int, double, double, double, double, double>;

// A number as the section file holds it, to 6 decimals. Pieces are ordered by
// what a save writes of them, so that a half read back from the file comes in
// the order it was saved in: a start a hair below another on the axis (an arc
// over the top by less than the axis' tolerance, taken whole) is written at
// the same point, and was the second before the save and the first after it.
double AsFiled(double v) { return std::isfinite(v) ? LeadingFloat(FormatC("%.6f", v)) : v; }

// The numbers of a piece that order it, as filed.
struct TFiled {
    double SX, SY, EX, EY, CX, CY, Radius;
    explicit TFiled(const TSeg &p)
        : SX(AsFiled(p.SX)), SY(AsFiled(p.SY)), EX(AsFiled(p.EX)), EY(AsFiled(p.EY)), CX(AsFiled(p.CX)),
          CY(AsFiled(p.CY)), Radius(AsFiled(p.Radius))
    {
    }
    double Length() const { return getDist(SX, SY, EX, EY); }
};

// The same piece, walked either way, as filed.
bool SamePiece(int kindA, const TFiled &a, int kindB, const TFiled &b)
{
    if (kindA != kindB) return false;
    if (kindA == 0 && (!Near(a.CX, a.CY, b.CX, b.CY, kSame) || std::fabs(a.Radius - b.Radius) > kSame)) return false;
    return (Near(a.SX, a.SY, b.SX, b.SY, kSame) && Near(a.EX, a.EY, b.EX, b.EY, kSame)) ||
           (Near(a.SX, a.SY, b.EX, b.EY, kSame) && Near(a.EX, a.EY, b.SX, b.SY, kSame));
}

} // namespace

void SwapSegEnds(TSeg &piece)
{
    std::swap(piece.SX, piece.EX);
    std::swap(piece.SY, piece.EY);
    if (piece.Kind == 0) {
        piece.SAzm = getAZM(piece.CX, piece.CY, piece.SX, piece.SY);
        piece.EAzm = getAZM(piece.CX, piece.CY, piece.EX, piece.EY);
    }
}

namespace {

// The clockwise turn from the start azimuth a1 to the end a2, in [0, 2 pi).
double ClockwiseTurn(double a1, double a2)
{
    const double turn = std::fmod(a2 - a1, kTwoPi);
    return turn < 0 ? turn + kTwoPi : turn;
}

} // namespace

bool ArcIsHalfTurn(double cx, double cy, double sx, double sy, double ex, double ey)
{
    return std::fabs(ClockwiseTurn(getAZM(cx, cy, sx, sy), getAZM(cx, cy, ex, ey)) - kPi) <= kHalfTurnTolerance;
}

bool ArcTurnsAgainstSide(double cx, double cy, double sx, double sy, double ex, double ey, int side)
{
    const double a1 = getAZM(cx, cy, sx, sy), a2 = getAZM(cx, cy, ex, ey);
    // Half a turn either way: the half's way puts the middle of the arc away
    // from the axis (x = cx + R cos a1 on the right, cx - R cos a1 on the
    // left), which it does when it starts above the centre.
    if (ArcIsHalfTurn(cx, cy, sx, sy, ex, ey)) return std::cos(a1) < 0;
    // Azimuths grow clockwise: the turn from start to end the half's way.
    return (side > 0 ? ClockwiseTurn(a1, a2) : ClockwiseTurn(a2, a1)) > kPi;
}

void OrientArcToSide(TSeg &piece, int side)
{
    if (piece.Kind != 0) return;
    if (ArcTurnsAgainstSide(piece.CX, piece.CY, piece.SX, piece.SY, piece.EX, piece.EY, side)) SwapSegEnds(piece);
    TopAzimuthsToSide(piece, side);
}

void TopAzimuthsToSide(TSeg &piece, int side)
{
    if (piece.Kind != 0) return;
    for (double *a : {&piece.SAzm, &piece.EAzm})
        if (*a == 0.0 || *a == kTwoPi) *a = side < 0 ? kTwoPi : 0.0;
}

namespace {

TWalked Walked(TSeg p, const TFiled &f, bool byEnd)
{
    if (byEnd) SwapSegEnds(p);
    return {byEnd ? f.SX : f.EX, byEnd ? f.SY : f.EY, p.Kind, f.CX, f.CY, f.Radius, p.SAzm, p.EAzm};
}

} // namespace

TSegList ChainHalfFromAxis(const TSegList &pieces, const TChainRule &rule)
{
    std::vector<TSeg> left;
    std::vector<TFiled> filed;
    for (const TSeg &p : pieces)
        if (getDist(p.SX, p.SY, p.EX, p.EY) >= ShortestPiece) left.push_back(p), filed.emplace_back(p);
    TSegList chain;
    if (left.empty()) return chain;

    // The start: on the axis and highest up; else nearest to the axis, then
    // highest. Of pieces starting at one point the shortest first, then by
    // their shape: never by the order they came in, which the file writers
    // reverse for the right half.
    std::size_t first = 0;
    bool firstByEnd = false;
    auto startKey = [&left, &filed](std::size_t i, bool byEnd) {
        const TFiled &f = filed[i];
        const double x = byEnd ? f.EX : f.SX, y = byEnd ? f.EY : f.SY;
        const bool onAxis = std::fabs(x) <= AxisTolerance;
        return std::make_tuple(onAxis ? 0.0 : std::fabs(x), -y, f.Length(), Walked(left[i], f, byEnd));
    };
    auto best = startKey(0, false);
    for (std::size_t i = 0; i < left.size(); ++i)
        for (bool byEnd : {false, true}) {
            const auto key = startKey(i, byEnd);
            if (key < best) {
                best = key;
                first = i;
                firstByEnd = byEnd;
            }
        }
    std::vector<bool> used(left.size(), false);
    TSeg piece = left[first];
    if (firstByEnd) SwapSegEnds(piece);
    used[first] = true;
    chain.push_back(piece);
    std::vector<std::size_t> taken = {first};
    // Where the chain stands, as filed.
    double fx = firstByEnd ? filed[first].SX : filed[first].EX, fy = firstByEnd ? filed[first].SY : filed[first].EY;

    for (;;) {
        const double x = chain.back().EX, y = chain.back().EY;
        // Nearest first; of two as near, the one met by its start, then by its
        // shape (as at the start, not by the order the pieces came in).
        bool found = false;
        std::tuple<double, int, TWalked, std::size_t> next{};
        for (std::size_t i = 0; i < left.size(); ++i) {
            if (used[i]) continue;
            const TSeg &p = left[i];
            for (int byEnd : {0, 1}) {
                const double px = byEnd ? p.EX : p.SX, py = byEnd ? p.EY : p.SY;
                if (!Near(px, py, x, y, rule.JoinTolerance)) continue;
                const TFiled &f = filed[i];
                const std::tuple<double, int, TWalked, std::size_t> key{
                    getDist(byEnd ? f.EX : f.SX, byEnd ? f.EY : f.SY, fx, fy), byEnd, Walked(p, f, byEnd != 0), i};
                if (!found || key < next) next = key, found = true;
            }
        }
        if (!found) break;
        const std::size_t i = std::get<3>(next);
        used[i] = true;
        piece = left[i];
        const bool byEnd = std::get<1>(next) == 1;
        if (byEnd) SwapSegEnds(piece);
        bool repeated = false;
        for (std::size_t k : taken) repeated = repeated || SamePiece(left[k].Kind, filed[k], piece.Kind, filed[i]);
        if (repeated) continue;
        chain.push_back(piece);
        taken.push_back(i);
        fx = byEnd ? filed[i].SX : filed[i].EX;
        fy = byEnd ? filed[i].SY : filed[i].EY;
    }
    return chain;
}
