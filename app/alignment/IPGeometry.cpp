/*
 * Computes a horizontal alignment from a list of intersection points. The CalcIP functions work
 * out the geometry at one IP from its neighbours, and CalcRoadFromIP and CalcRoadFromSubwayIP walk
 * the list and lay the resulting lines, transitions and arcs end to end through a Chain. The Chain
 * holds the station and point reached, and its elements collect on a road of its own that is
 * swapped into the caller's road after the last IP has passed. The records of the list are filled
 * in place as the walk goes, so after a failure they hold partial results while the road is
 * unchanged. Angles are in radians unless a conversion says otherwise.
 */
#include "IPGeometry.h"

#include "Format.h"
#include "Geomex.h"
#include "TRoad.h"

#include <cmath>
#include <memory>
#include <numbers>
#include <utility>

namespace {

constexpr double kPi = std::numbers::pi;
// Lengths and distances below this are no element (the alignment refuses them too).
constexpr double kMinLength = 0.001;
// Subway elements and their stations are kept to millimetres; below this a piece is left out.
constexpr double kSubwayMin = 0.01;
// No coordinate, station or length of a survey comes near this; beyond it a
// computation has run into a degenerate case (the no-value of the geometry
// library is -2.2e16).
constexpr double kUsableLimit = 1e10;

const char* const kCaution = "주의";
const char* const kCheck = "확인";

// Azimuths run from north towards east: 0 moves along N, and kPi / 2 along E. A negative distance
// goes backwards, which PlaceOnLegs uses to step back from the far end of a leg.
TPt Along(TPt from, double az, double d) { return {from.E + d * std::sin(az), from.N + d * std::cos(az)}; }
double Dist(TPt a, TPt b) { return getDist(a.E, a.N, b.E, b.N); }
double Azm(TPt a, TPt b) { return getAZM(a.E, a.N, b.E, b.N); }
int Turn(TPt a, TPt b, TPt c) { return CCW2(a.E, a.N, b.E, b.N, c.E, c.N); }
TPt Pt(const tagIP& r) { return {r.E, r.N}; }
bool UsablePt(TPt p) { return Usable(p.E) && Usable(p.N); }

bool UsableRecord(const tagIP& r)
{
    // The values are listed by hand, so a newly computed field of tagIP has to be added here or a
    // degenerate result in it goes unnoticed.
    for (double v : {r.N, r.E, r.R, r.R2, r.A1, r.A2, r.Straight, r.CL1, r.CL2, r.RL, r.TL1, r.TL2, r.BCE, r.BTCE,
                     r.ECE, r.ETCE, r.BCN, r.BTCN, r.ECN, r.ETCN, r.Sta})
        if (!Usable(v)) return false;
    return true;
}

using RoadPtr = std::unique_ptr<TRoad, void (*)(TRoad*)>;
// The road comes from CreateTRoad and must go back through DeleteTRoad, hence the deleter instead
// of a plain delete.
RoadPtr NewRoad() { return RoadPtr(CreateTRoad(), DeleteTRoad); }

// The running state of a computation: the station P reached and the end of
// the last element, on an alignment of its own.
class Chain {
public:
    Chain(double startSta, TPt start) : road(NewRoad()), P(startSta), cur(start) {}

    // A straight from the current point; P advances by its length whether the
    // alignment takes it or not (a piece under a millimetre is refused).
    void LineTo(TPt to)
    {
        const double d = Dist(cur, to);
        road->AddLine(P, cur.E, cur.N, P + d, to.E, to.N, -1);
        P += d;
        cur = to;
    }
    void LineTo(TPt to, double length)
    {
        // Takes a length worked out by the caller, so that the station advances by the computed
        // tangent remainder and not by a distance measured anew.
        road->AddLine(P, cur.E, cur.N, P + length, to.E, to.N, -1);
        P += length;
        cur = to;
    }
    // R carries the turn in its sign, as SignedRadius gives it; length is the arc's, not the
    // chord's.
    void ArcTo(TPt to, double length, double R)
    {
        road->AddCircle(P, cur.E, cur.N, P + length, to.E, to.N, R, -1);
        P += length;
        cur = to;
    }

    RoadPtr road;
    double P;
    TPt cur;
};

void Notify(const TNotify& notify, std::string text, const char* caption, bool taskModal)
{
    if (notify) notify(TNotice{std::move(text), caption, taskModal});
}

}  // namespace

// The finite test turns away NaN and infinity, and the limit catches the library's no-value of
// -2.2e16.
bool Usable(double v) { return std::isfinite(v) && std::fabs(v) < kUsableLimit; }

bool UsableElements(const TRoad& road, int first)
{
    // Callers pass the element count from before an IP was laid, so one call checks just that IP's
    // elements. A negative `first` checks the whole road.
    for (std::size_t i = first < 0 ? 0 : static_cast<std::size_t>(first); i < road.Segs.size(); ++i) {
        const THSegment* s = road.Segs[i];
        for (double v : {s->Sta1, s->Sta2, s->N1, s->E1, s->N2, s->E2, s->Azm, s->R, s->A, s->R2, s->SubSta,
                         s->SubSin, s->SubCos, s->SubR, s->RefR, s->BCN, s->BCE, s->ECN, s->ECE, s->IPE, s->IPN,
                         s->BCSta, s->ECSta})
            if (!Usable(v)) return false;
    }
    return true;
}

void SwapHorizontal(TRoad& to, TRoad& from)
{
    // The elements change hands as a whole and N is set again from the lists on both sides, since
    // it has to match Segs. `from` receives the caller's former elements; other members of the two
    // roads stay where they are.
    std::swap(to.Segs, from.Segs);
    to.N = static_cast<int>(to.Segs.size());
    from.N = static_cast<int>(from.Segs.size());
    std::swap(to.IsCS, from.IsCS);
    std::swap(to.IsValid, from.IsValid);
}

double IntersectionAngle(double az1, double az2)
{
    // The difference is folded at half a turn: azimuths of 350° and 10° differ by 340°, which
    // becomes 20°.
    double ia = std::fabs(az1 - az2);
    if (ia > kPi) ia = 2.0 * kPi - ia;
    return ia;
}

// A positive sense gives a negative radius. The sign of the incoming R is ignored, so applying
// this to an already signed radius is harmless.
double SignedRadius(double R, int sense) { return sense > 0 ? -std::fabs(R) : std::fabs(R); }

TSimpleCurve CalcIPSimpleCurve(TPt prev, TPt ip, TPt next, double R)
{
    TSimpleCurve c;
    const double ia = IntersectionAngle(Azm(prev, ip), Azm(ip, next));
    // Tangent length and arc length of a plain circle: R 100 and a turn of 90° give T = 100 and CL
    // = 157.08. BC and EC then lie T away from the IP on either leg.
    c.T = std::fabs(R) * std::tan(ia / 2.0);
    c.CL = std::fabs(R) * ia;
    c.BC = Along(ip, Azm(ip, prev), c.T);
    c.EC = Along(ip, Azm(ip, next), c.T);
    c.Sense = Turn(prev, ip, next);
    return c;
}

namespace {

// What a transition curve's IP gives before the transitions are known: the
// legs' azimuths, the turn, the intersection angle and the signed radius Rs.
struct Corner {
    TTransitionCurve c;
    double ia = 0.0;
    double Rs = 0.0;
    double r = 0.0;  // |Rs|
};

Corner CornerAt(TPt a, TPt V, TPt b, double R)
{
    Corner k;
    k.c.Az1 = Azm(a, V);
    k.c.Az2 = Azm(V, b);
    k.c.Sense = Turn(a, V, b);
    k.ia = IntersectionAngle(k.c.Az1, k.c.Az2);
    // A sense of 0 makes the radius 0. The transition formulas divide by it, and the values that
    // are not finite are refused by UsableRecord in CalcRoadFromIP.
    k.Rs = -std::fabs(R) * k.c.Sense;
    k.r = std::fabs(k.Rs);
    return k;
}

// Tangent lengths, arc and the transitions' straight ends on the legs from the
// shifts p and offsets M of the two transitions and their end angles t.
void PlaceOnLegs(Corner& k, TPt a, TPt V, TPt b, double t1, double t2, double p1, double p2, double M1, double M2)
{
    TTransitionCurve& c = k.c;
    // Unequal shifts move the arc's centre off the bisector, which the last terms correct; with
    // equal shifts they vanish. For r 100, p1 1, p2 2, both M 25 and a right angle, TL1 = 25 + 101
    // + 1 = 127 and TL2 = 25 + 101 - 0 = 126.
    c.TL1 = M1 + (k.r + p1) * std::tan(k.ia / 2.0) + (p2 - p1) / std::sin(k.ia);
    c.TL2 = M2 + (k.r + p1) * std::tan(k.ia / 2.0) - (p2 - p1) / std::tan(k.ia);
    // Negative when the two transitions turn through more than the whole angle; the caller then
    // lays no arc.
    c.RL = k.r * (k.ia - (t1 + t2));
    // Before and After are the straight remainders of the legs. A negative one means the tangent
    // is longer than its leg, and the caller warns about it.
    c.Before = Dist(a, V) - c.TL1;
    c.After = Dist(V, b) - c.TL2;
    c.BTC = Along(a, c.Az1, c.Before);
    c.ETC = Along(b, c.Az2, -c.After);
}

}  // namespace

TTransitionCurve CalcIPClothoid(TPt a, TPt V, TPt b, double R, double A1, double A2)
{
    Corner k = CornerAt(a, V, b, R);
    TTransitionCurve& c = k.c;
    // The clothoid length follows from A² = R · L: A 100 and R 200 give 50, with an end angle of
    // 50 / 400 = 0.125.
    c.CL1 = A1 * A1 / k.r;
    c.CL2 = A2 * A2 / k.r;
    double x1, y1, x2, y2;
    CalcBCCLocal(a.E, a.N, V.E, V.N, k.Rs, c.CL1, x1, y1);
    // The exit transition is treated as an entry seen from b, and from there the curve bends the
    // other way, hence the minus sign.
    CalcBCCLocal(b.E, b.N, V.E, V.N, -k.Rs, c.CL2, x2, y2);
    const double t1 = c.CL1 / (2.0 * k.r);
    const double t2 = c.CL2 / (2.0 * k.r);
    PlaceOnLegs(k, a, V, b, t1, t2, y1 + k.r * std::cos(t1) - k.r, y2 + k.r * std::cos(t2) - k.r,
                x1 - k.r * std::sin(t1), x2 - k.r * std::sin(t2));
    // Needs BTC and ETC, so PlaceOnLegs has to run first.
    CalcBCC(c.BTC.E, c.BTC.N, V.E, V.N, k.Rs, c.CL1, c.BC.E, c.BC.N);
    CalcBCC(c.ETC.E, c.ETC.N, V.E, V.N, -k.Rs, c.CL2, c.EC.E, c.EC.N);
    return c;
}

TExitTransition CalcIPClothoidOut(TPt prev, TPt V, TPt b, double R, double A2, TPt S)
{
    TExitTransition c;
    c.Az2 = Azm(V, b);
    c.Sense = Turn(prev, V, b);
    const double Rs = -std::fabs(R) * c.Sense;
    c.CL2 = A2 * A2 / std::fabs(Rs);
    const double L = c.CL2;
    const double A = A2;
    // x and y are the clothoid's end point by series in L⁴/A⁴, measured along and across the
    // tangent. L 50 and A 100 give u = 0.0625, x about 49.92 and y about 2.08.
    const double u = L * L * L * L / (A * A * A * A);  // L^4 / A^4
    const double x = L * (1.0 - u / 40.0 + u * u / 3456.0 - u * u * u / 599040.0);
    const double y = L * L * L / (6.0 * A * A) * (1.0 - u / 56.0 + u * u / 7040.0 - u * u * u / 1612800.0);
    const double chord = std::sqrt(x * x + y * y);
    // The chord leaves S at this angle from the exit leg's azimuth. A zero length gives angle 0
    // and chord 0, so ETC falls on S.
    double delta = x == 0.0 ? 0.0 : std::atan2(y, x);
    if (Rs > 0.0) delta = -delta;
    c.ETC = Along(S, c.Az2 + delta, chord);
    return c;
}

TTransitionCurve CalcIPCubic(TPt a, TPt V, TPt b, double R, double X1, double X2)
{
    Corner k = CornerAt(a, V, b, R);
    TTransitionCurve& c = k.c;
    // X1 and X2 are lengths along the tangent; the curve is a little longer. X1 50 with R 200
    // gives 50.078.
    c.CL1 = X1 + X1 * X1 * X1 / (40.0 * k.Rs * k.Rs);
    c.CL2 = X2 + X2 * X2 * X2 / (40.0 * k.Rs * k.Rs);
    const double t1 = std::atan(X1 / (2.0 * k.r));
    const double t2 = std::atan(X2 / (2.0 * k.r));
    PlaceOnLegs(k, a, V, b, t1, t2, X1 * X1 / (6.0 * k.r) - (1.0 - std::cos(t1)) * k.r,
                X2 * X2 / (6.0 * k.r) - (1.0 - std::cos(t2)) * k.r, X1 - k.r * std::sin(t1), X2 - k.r * std::sin(t2));
    CalcBCCCu(c.BTC.E, c.BTC.N, V.E, V.N, k.Rs, c.CL1, X1, c.BC.E, c.BC.N);
    CalcBCCCu(c.ETC.E, c.ETC.N, V.E, V.N, -k.Rs, c.CL2, X1, c.EC.E, c.EC.N);
    return c;
}

TOvoidPiece CalcIPOvoid(TPt P0, TPt V, TPt P2, double Ra, double Rb, double A)
{
    TOvoidPiece o;
    const double az1 = Azm(P0, V);
    const double az2 = Azm(V, P2);
    const double az2r = Azm(P2, V);
    const double ia = IntersectionAngle(az1, az2);
    o.Sense = Turn(P0, V, P2);
    // Both lengths count from the point where a clothoid of parameter A would have no curvature;
    // the piece laid is the stretch between them. A 100, Ra 200 and Rb 100 give L1 50, L2 100 and
    // a piece of 50.
    const double L1 = A * A / Ra;
    const double L2 = A * A / Rb;
    const double t1 = L1 / (2.0 * Ra);
    const double t2 = L2 / (2.0 * Rb);
    double x1, y1, x2, y2;
    CalcBCCLocal(P0.E, P0.N, V.E, V.N, Ra, L1, x1, y1);
    CalcBCCLocal(P2.E, P2.N, V.E, V.N, -Rb, L2, x2, y2);
    // Distance on the clothoid's zero tangent from its origin to the point where the tangent at
    // the piece's end crosses it.
    const double T1 = x1 - y1 / std::tan(t1);
    const double T2 = x2 - y2 / std::tan(t2);
    TPt O, K;
    double n;
    // Ra belongs to the end P1 and Rb to P2. With Rb not larger, the curve tightens along the way,
    // so its origin O lies on the entry side and Kind is 1; otherwise it is built from the exit
    // side with Kind 0.
    if (Rb <= Ra) {
        o.Kind = 1;
        o.Azimuth = az1;
        // The sine rule gives how far past V, on the line of the leg, the zero tangent crosses at
        // K; equal radii give 0.
        const double Z = std::sin(t1) * (T2 - T1) / std::sin(ia);
        K = Along(V, az2r, Z);
        const double t = o.Sense == 1 ? az2r + t2 : az2r - t2;
        O = Along(K, t, T2);
        n = Azm(O, K) + (o.Sense == -1 ? kPi / 2.0 : -kPi / 2.0);
    } else {
        o.Kind = 0;
        o.Azimuth = az2;
        const double Z = std::sin(t2) * (T1 - T2) / std::sin(ia);
        K = Along(V, az1, Z);
        const double t = o.Sense == 1 ? az1 - t1 : az1 + t1;
        O = Along(K, t, T1);
        n = Azm(O, K) + (o.Sense == 1 ? kPi / 2.0 : -kPi / 2.0);
    }
    const double m = Azm(O, K);
    // Both ends are placed in the clothoid's own axes: x from O along m, y along the perpendicular
    // n.
    o.P1 = Along(Along(O, m, x1), n, y1);
    o.P2 = Along(Along(O, m, x2), n, y2);
    o.Length = std::fabs(L1 - L2);
    return o;
}

int CalcRoadFromIP(TRoad& road, std::vector<tagIP>& list, double startSta, int& ipTag, const TNotify& notify)
{
    ipTag = 1;
    if (list.size() < 2) return -1;
    // Results of an earlier run are wiped first, since some branches below fill just part of a
    // record. Fewer than two points return before this and leave the list untouched.
    for (tagIP& r : list) r.ClearComputed();
    list.front().Sta = startSta;
    Chain c(startSta, Pt(list.front()));
    const std::size_t n = list.size();
    const TPt ep = Pt(list.back());
    if (n == 2) c.LineTo(ep);

    for (std::size_t i = 1; i + 1 < n; ++i) {
        tagIP& ip = list[i];
        const tagIP& prev = list[i - 1];
        const tagIP& next = list[i + 1];
        const TPt V = Pt(ip);
        const bool nextIsLast = i + 2 == n;
        const int firstElement = c.road->N;
        // A curve whose tangents run past its neighbours' doubles the alignment back.
        auto overlapWarning = [&](double before, double after) {
            // A warning, not a refusal: the computation goes on, and an overlap of up to a
            // millimetre passes without a message.
            if (before < -kMinLength || after < -kMinLength)
                Notify(notify, ip.Name + " 데이타가 틀립니다", kCaution, true);
        };

        if (ip.Type == ElemText::Line) {
            c.LineTo(V);
            if (nextIsLast) c.LineTo(ep);
        } else if (ip.Type == ElemText::Circle) {
            const TSimpleCurve sc = CalcIPSimpleCurve(Pt(prev), V, Pt(next), ip.R);
            overlapWarning(Dist(c.cur, V) - sc.T, Dist(V, Pt(next)) - sc.T);
            if (Dist(c.cur, sc.BC) > kMinLength) c.LineTo(sc.BC);
            ip.R = SignedRadius(ip.R, sc.Sense);
            ip.TL1 = ip.TL2 = sc.T;
            ip.RL = sc.CL;
            ip.BTCE = ip.BCE = sc.BC.E;
            ip.BTCN = ip.BCN = sc.BC.N;
            ip.ETCE = ip.ECE = sc.EC.E;
            ip.ETCN = ip.ECN = sc.EC.N;
            ip.Sta = c.P;
            // Closes a gap too small for a line of its own, so the arc starts exactly on BC.
            c.cur = sc.BC;
            c.ArcTo(sc.EC, sc.CL, ip.R);
            if (nextIsLast && Dist(c.cur, ep) > kMinLength) c.LineTo(ep);
        } else if (ip.Type == ElemText::Clothoid || ip.Type == ElemText::Cubic) {
            const bool cubic = ip.Type == ElemText::Cubic;
            const double A1 = ip.A1;
            const double A2 = cubic ? ip.A1 : ip.A2;
            // A curve can be spread over neighbouring IPs. Next to a circle IP this one may supply
            // just the transition leading into that circle, or, when A1 is 0 and the circle comes
            // before it, just the one leading out. In both cases the arc belongs to the circle's
            // record.
            const bool enteringOnly = (cubic || ip.A2 == 0.0) && next.Type == ElemText::Circle;
            const bool exitOnly = !cubic && !enteringOnly && ip.A1 == 0.0 && prev.Type == ElemText::Circle;
            TTransitionCurve t;
            if (exitOnly) {
                const TExitTransition o = CalcIPClothoidOut(Pt(prev), V, Pt(next), ip.R, ip.A2, c.cur);
                t.Sense = o.Sense;
                t.CL2 = o.CL2;
                t.ETC = o.ETC;
                t.Az2 = o.Az2;
                // The exit transition starts where the preceding circle ended, so that point
                // stands for EC.
                t.EC = c.cur;
            } else if (enteringOnly) {
                t = cubic ? CalcIPCubic(Pt(prev), V, Pt(next), ip.R, A1, 0.0)
                          : CalcIPClothoid(Pt(prev), V, Pt(next), ip.R, A1, 0.0);
                if (Dist(c.cur, t.BTC) > kMinLength) c.LineTo(t.BTC);
            } else {
                // A full curve measures its first leg from the point reached, while an entering
                // one measures from the previous IP. The lengths in `t` differ accordingly, which
                // is why t.Before serves as the straight's length in the full case alone.
                t = cubic ? CalcIPCubic(c.cur, V, Pt(next), ip.R, A1, A2)
                          : CalcIPClothoid(c.cur, V, Pt(next), ip.R, A1, A2);
            }
            if (!exitOnly) overlapWarning(t.Before, t.After);
            const bool full = !exitOnly && !enteringOnly;
            if (full && t.Before > kMinLength && Dist(c.cur, t.BTC) > kMinLength) c.LineTo(t.BTC, t.Before);
            ip.R = SignedRadius(ip.R, t.Sense);
            if (!exitOnly) {
                ip.TL1 = t.TL1;
                ip.TL2 = t.TL2;
                ip.Straight = t.Before;
                ip.CL1 = t.CL1;
                ip.RL = t.RL;
                ip.BCE = t.BC.E;
                ip.BCN = t.BC.N;
                ip.BTCE = t.BTC.E;
                ip.BTCN = t.BTC.N;
            }
            ip.CL2 = t.CL2;
            ip.ECE = t.EC.E;
            ip.ECN = t.EC.N;
            ip.ETCE = t.ETC.E;
            ip.ETCN = t.ETC.N;
            // Taken after the straight and before the first transition, so Sta is the station
            // where the curve begins; the report adds its lengths onto it.
            ip.Sta = c.P;
            // `kind` is 1 for the entering transition, given with the first leg's azimuth, and 0
            // for the leaving one with the second leg's.
            auto transition = [&](TPt to, double length, double A, double az, int kind) {
                if (cubic)
                    c.road->AddCubic(c.P, c.cur.E, c.cur.N, c.P + length, to.E, to.N, ip.R, A, az, kind);
                else
                    c.road->AddClothoid(c.P, c.cur.E, c.cur.N, c.P + length, to.E, to.N, ip.R, A, az, kind);
                c.P += length;
                c.cur = to;
            };
            if (!exitOnly && t.CL1 > kMinLength) {
                c.cur = t.BTC;
                transition(t.BC, t.CL1, A1, t.Az1, 1);
            }
            if (full && t.RL > kMinLength) {
                c.cur = t.BC;
                c.ArcTo(t.EC, t.RL, ip.R);
            }
            if (!enteringOnly && t.CL2 > kMinLength && Dist(t.EC, t.ETC) > kMinLength) {
                c.cur = t.EC;
                transition(t.ETC, t.CL2, A2, t.Az2, 0);
            }
            // Accepts any remaining distance: a piece under a millimetre gives no element, but
            // LineTo still counts it in the final station.
            if (nextIsLast && Dist(c.cur, ep) > 0.0) c.LineTo(ep);
        } else if (ip.Type == ElemText::Ovoid) {
            const TOvoidPiece o = CalcIPOvoid(Pt(prev), V, Pt(next), std::fabs(ip.R), std::fabs(ip.R2), ip.A1);
            if (Dist(c.cur, o.P1) > kMinLength) c.LineTo(o.P1);
            double rMin = std::fmin(std::fabs(ip.R), std::fabs(ip.R2));
            double rMax = std::fmax(std::fabs(ip.R), std::fabs(ip.R2));
            // Both radii take the sign of the turn after being sorted by size, so rMin stays the
            // smaller in magnitude.
            if (o.Sense > 0) {
                rMin = -rMin;
                rMax = -rMax;
            }
            c.road->AddClothoidPart(c.P, o.P1.E, o.P1.N, c.P + o.Length, o.P2.E, o.P2.N, rMin, rMax, ip.A1,
                                    o.Azimuth, o.Kind);
            c.P += o.Length;
            c.cur = o.P2;
            if (nextIsLast && Dist(c.cur, ep) > kMinLength) c.LineTo(ep);
            ipTag = 2;
        }
        // Checked per IP so that the message can name the record at fault. Returning here skips
        // the swap and leaves the caller's road as it was.
        if (!UsableRecord(ip) || !Usable(c.P) || !UsablePt(c.cur) || !UsableElements(*c.road, firstElement)) {
            Notify(notify, ip.Name + " 데이터에 이상이 있습니다.", kCaution, true);
            ipTag = 1;
            return -1;
        }
    }
    list.back().Sta = c.P;
    SwapHorizontal(road, *c.road);
    return 1;
}

// ---- subway ----

double SubwayShiftFactor(double x)
{
    const double x2 = x * x;
    return 1.0 - x2 / 112.0 + x2 * x2 / 21120.0 - x2 * x2 * x2 / 6451200.0;
}

double SubwayAbscissaFactor(double t)
{
    const double t2 = t * t;
    // The series for x in degrees: 32828 is 10 · (180/π)², so t must be passed in degrees, as tDeg
    // is.
    return 1.0 - t2 / 32828.0 + t2 * t2 / 2328000000.0 - t2 * t2 * t2 / 331140000000000.0;
}

TSubwayCurve DeriveSubwayCurve(double R, double L, double AOuter, double D)
{
    TSubwayCurve s;
    s.Rc = Round(R + D / 2.0, 3);
    // Rp and the shift p depend on each other, so four rounds refine a first guess. With R 300, L
    // 60 and D 1.5, Rc is 300.75, p settles at 0.499 and Rp at 300.251.
    double Rp = s.Rc - L * L / (24.0 * s.Rc);
    double p = 0.0;
    for (int i = 0; i < 4; ++i) {
        p = L * L / (24.0 * Rp) * SubwayShiftFactor(L / Rp);
        Rp = s.Rc - p;
    }
    s.Rp = Round(Rp, 3);
    s.P = Round(p, 3);
    s.Rv = Round(s.Rp - AOuter, 3);
    s.Q = Round(R - s.Rv, 3);
    // The inverse step: the length whose shift equals Q at radius Rv, refined in the same way.
    // With the figures above and AOuter 0.8, Rv is 299.451, Q 0.549 and Lc about 62.8. Q · Rv must
    // not be negative, or the root is NaN.
    double Lc = std::sqrt(24.0 * s.Q * s.Rv);
    for (int i = 0; i < 4; ++i) Lc = std::sqrt(24.0 * s.Q * s.Rv / SubwayShiftFactor(Lc / s.Rv));
    s.Lc = Round(Lc, 3);
    s.A = std::sqrt(std::fabs(s.Lc * s.Rv));
    return s;
}

namespace {

bool UsableRecord(const tagIPSub& r)
{
    for (double v : r.F)
        if (!Usable(v)) return false;
    return true;
}

// Despite its name it goes to the nearest thousandth for positive values: 1.2346 gives 1.235.
double Trunc3(double v) { return std::trunc(v * 1000.0 + 0.5) * 0.001; }

}  // namespace

int CalcRoadFromSubwayIP(TRoad& road, std::vector<tagIPSub>& list, double startSta, const TNotify& notify,
                         const std::vector<std::string>& names)
{
    using F = tagIPSub;
    const std::size_t n = list.size();
    if (n < 2) return -1;
    auto pt = [&](std::size_t i) { return TPt{list[i][F::E], list[i][F::N]}; };
    Chain c(startSta, pt(0));
    if (n == 2) {
        c.LineTo(pt(1));
        SwapHorizontal(road, *c.road);
        return 1;
    }
    const TPt bp = pt(0);
    const TPt ep = pt(n - 1);
    for (std::size_t i = 1; i + 1 < n; ++i) {
        tagIPSub& r = list[i];
        const TPt prev = pt(i - 1), V = pt(i), next = pt(i + 1);
        const int firstElement = c.road->N;
        const double Rv = r[F::Rv], CL1 = r[F::CL1], CL2 = r[F::CL2];
        double x1, y1, x2, y2;
        CalcBCCLocal(c.cur.E, c.cur.N, V.E, V.N, Rv, CL1, x1, y1);
        CalcBCCLocal(next.E, next.N, V.E, V.N, -Rv, CL2, x2, y2);
        const double az1 = Azm(prev, V);
        const double az2 = Azm(V, next);
        const double D1 = Dist(c.cur, V);
        const double D2 = Dist(V, next);
        const double iaPolygon = IntersectionAngle(az1, az2);
        double ia;
        // A zero IA means none was entered, so the angle between the legs is used and stored. A
        // later run on the same list finds it there and takes it as entered.
        if (r[F::IA] == 0.0) {
            ia = iaPolygon;
            r[F::IA] = DEGToDMS(RADToDEG(iaPolygon), 0);
        } else {
            ia = DEGToRAD(DMSToDEG(r[F::IA]));
        }
        const double Ro = std::fabs(r[F::REntered]);
        const double Rabs = std::fabs(Rv);
        // Stations are reckoned on the curve of radius Ro without transitions, then carried over
        // to the curve with radius Rv. With IPSta 1000, Ro 300 and an angle of 0.2, To is 30.100
        // and CLo 60, so bc0 is 969.900 and ec0 1029.900.
        const double CLo = Round(Ro * ia, 3);
        const double To = Round(Ro * std::tan(ia / 2.0), 3);
        // The constant is 90/π, so this is the transition's end angle CL1 / (2 · Rabs) in degrees.
        const double tDeg = CL1 * 28.64788975654116 / Rabs;
        const double iaDeg = DMSToDEG(r[F::IA]);
        const double RLs = Trunc3(Rabs * (iaDeg - 2.0 * tDeg) * kPi / 180.0);
        const double X = Round(CL1 * SubwayAbscissaFactor(tDeg), 3);
        const double M = Round(Trunc3(X - Rabs * std::sin(tDeg * kPi / 180.0)), 3);
        const double bc0 = Round(r[F::IPSta] - To, 3);
        const double ec0 = Round(bc0 + CLo, 3);
        const double btcSta = Round(bc0 - M, 3);
        // Lengths on the Rv curve are scaled by Ro / Rabs, which keeps the stations in step with
        // the curve they were reckoned on.
        const double bcSta = Round(bc0 + (CL1 / 2.0) * Ro / Rabs, 3);
        const double ecSta = Round(bcSta + RLs * Ro / Rabs, 3);
        double etcSta = Round(ec0 + M, 3);
        const double d1 = Dist(prev, V), d2 = Dist(V, next);
        // Unit vectors of the two legs, both pointing towards V; AddSubwayClothoid gets them as
        // the directions of its tangents.
        const TPt u1{(V.E - prev.E) / d1, (V.N - prev.N) / d1};
        const TPt u2{-(next.E - V.E) / d2, -(next.N - V.N) / d2};
        const double t1 = Rv == 0.0 ? 0.0 : std::fabs(CL1 / (2.0 * Rv));
        const double t2 = Rv == 0.0 ? 0.0 : std::fabs(CL2 / (2.0 * Rv));
        const double p1 = Rabs * std::cos(t1) + y1 - Rabs;
        const double p2 = Rabs * std::cos(t2) + y2 - Rabs;
        const double M1 = x1 - Rabs * std::sin(t1);
        const double M2 = x2 - Rabs * std::sin(t2);
        const double TL1 = M1 + (Rabs + p1) * std::tan(ia / 2.0) + (p2 - p1) / std::sin(ia);
        const double TL2 = M2 + (Rabs + p1) * std::tan(ia / 2.0) - (p2 - p1) / std::tan(ia);
        const double RL = (ia - (t1 + t2)) * Rabs;
        r[F::TL1] = TL1;
        r[F::TL2] = TL2;
        r[F::RL] = RL;
        const double before = D1 - TL1;
        const double after = D2 - TL2;
        r[F::Straight] = before;
        // Warns and carries on; the number passed is the IP's place in the list counted from 1.
        if (before < 0.0 || after < 0.0)
            Notify(notify, RowToCheckText(static_cast<int>(i + 1)), kCheck, false);
        TPt btc, etc;
        // When the first curve begins within a centimetre of the start, BTC is set on the first
        // point itself and the station on its IPSta, so no sliver of a straight is left.
        if (i == 1 && std::fabs(c.P - btcSta) <= kSubwayMin) {
            btc = bp;
            c.P = list[0][F::IPSta];
        } else {
            btc = Along(c.cur, az1, before);
        }
        if (i + 2 == n && std::fabs(c.P - etcSta) <= kSubwayMin) {
            etc = ep;
            etcSta = list[n - 1][F::IPSta];
        } else {
            etc = Along(next, az2, -after);
        }
        // Rounded before CalcBCC so that BC and EC are derived from the same millimetre
        // coordinates that are stored and laid.
        btc = {Round(btc.E, 3), Round(btc.N, 3)};
        etc = {Round(etc.E, 3), Round(etc.N, 3)};
        TPt bc, ec;
        CalcBCC(btc.E, btc.N, V.E, V.N, Rv, CL1, bc.E, bc.N);
        CalcBCC(etc.E, etc.N, V.E, V.N, -Rv, CL2, ec.E, ec.N);
        bc = {Round(bc.E, 3), Round(bc.N, 3)};
        ec = {Round(ec.E, 3), Round(ec.N, 3)};
        r[F::BTCE] = btc.E;
        r[F::BTCN] = btc.N;
        r[F::BCE] = bc.E;
        r[F::BCN] = bc.N;
        r[F::ECE] = ec.E;
        r[F::ECN] = ec.N;
        r[F::ETCE] = etc.E;
        r[F::ETCN] = etc.N;
        r[F::BTCSta] = btcSta;
        r[F::BC0Sta] = bc0;
        r[F::BCSta] = bcSta;
        r[F::ECSta] = ecSta;
        r[F::EC0Sta] = ec0;
        r[F::ETCSta] = etcSta;
        if (before > kSubwayMin) {
            // The straight ends at the station derived from the IP and not at the old station plus
            // its length; the elements below set c.P from derived stations in the same way.
            c.road->AddLine(c.P, c.cur.E, c.cur.N, btcSta, btc.E, btc.N, -1);
            c.P = btcSta;
        }
        // Read after the straight has moved the station on, so it is where the first transition or
        // the arc really starts; the report prints it for BTC.
        r[F::StartSta] = c.P;
        if (CL1 > kSubwayMin) {
            c.road->AddSubwayClothoid(c.P, btc.E, btc.N, bcSta, bc.E, bc.N, Rv, r[F::A1], az1, 1, u1.E, u1.N, bc0,
                                      r[F::REntered]);
            c.P = bcSta;
        }
        if (RL > kSubwayMin) {
            c.road->AddCircle(c.P, bc.E, bc.N, ecSta, ec.E, ec.N, Rv, -1);
            c.P = ecSta;
        }
        if (CL2 > kSubwayMin) {
            c.road->AddSubwayClothoid(c.P, ec.E, ec.N, etcSta, etc.E, etc.N, Rv, r[F::A2], az2, 0, u2.E, u2.N, ec0,
                                      r[F::REntered]);
            c.P = etcSta;
        }
        // The next IP measures its first leg from here, even when the last transition was too
        // short to be laid.
        c.cur = etc;
        if (i + 2 == n && after > kSubwayMin) c.LineTo(ep, after);
        if (!UsableRecord(r) || !Usable(c.P) || !UsableElements(*c.road, firstElement)) {
            // A list of names shorter than the points is allowed; the message then gives the IP's
            // number instead.
            const std::string name = i < names.size() ? names[i] : FormatC("%d 번째 IP", static_cast<int>(i + 1));
            Notify(notify, name + " 데이터에 이상이 있습니다.", kCaution, true);
            return -1;
        }
    }
    SwapHorizontal(road, *c.road);
    return 1;
}
