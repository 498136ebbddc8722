// The alignment from intersection points against constructions of its own: the
// curve of each IP walked from BP along straights, exact clothoids, cubic
// parabolas and arcs must land on the next leg with its direction, main points
// and lengths as the closed forms give them, and the elements must meet.
#include "Geomex.h"
#include "IPGeometry.h"
#include "ip_reference.h"

#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

namespace {

using ref2::Pose;
constexpr double kPi = std::numbers::pi;
constexpr double kPos = 1e-6;   // m: main points and chain ends against the walked construction
constexpr double kLen = 1e-9;   // m: lengths against their closed forms
constexpr double kDir = 1e-9;   // rad: headings at chain ends

struct Row {
    const char* name;
    const char* type;
    double E, N, R = 0, R2 = 0, A1 = 0, A2 = 0;
};

std::vector<tagIP> IPs(std::initializer_list<Row> rows)
{
    std::vector<tagIP> list;
    for (const Row& r : rows) {
        tagIP ip;
        ip.Name = r.name;
        ip.Type = r.type;
        ip.E = r.E;
        ip.N = r.N;
        ip.R = r.R;
        ip.R2 = r.R2;
        ip.A1 = r.A1;
        ip.A2 = r.A2;
        list.push_back(ip);
    }
    return list;
}

struct Computed {
    TRoad* road = CreateTRoad();
    std::vector<TNotice> notices;
    int tag = 0;
    int result = 0;
    ~Computed() { DeleteTRoad(road); }
    TNotify Sink()
    {
        return [this](const TNotice& n) { notices.push_back(n); };
    }
    int Run(std::vector<tagIP>& list, double start = 0.0)
    {
        return result = CalcRoadFromIP(*road, list, start, tag, Sink());
    }
    std::vector<std::string> Kinds() const
    {
        std::vector<std::string> k;
        for (const THSegment* s : road->Segs) k.push_back(s->Name);
        return k;
    }
};

double Az(double e1, double n1, double e2, double n2) { return std::atan2(e2 - e1, n2 - n1); }

// ---- simple curve ----

TEST(IPSimpleCurve, TangentArcAndMainPointsAgainstTheCircleBothWays)
{
    for (double turn : {1.0, -1.0}) {
        SCOPED_TRACE(turn > 0 ? "right" : "left");
        const double R = 250.0;
        auto list = IPs({{"BP", "", 0, 0}, {"IP1", "단곡선", 0, 600, R}, {"EP", "", 500 * turn, 1100}});
        Computed c;
        ASSERT_EQ(c.Run(list, 100.0), 1);
        const double ia = kPi / 4;
        const double T = R * std::tan(ia / 2), CL = R * ia;
        const tagIP& ip = list[1];
        EXPECT_NEAR(ip.TL1, T, kLen);
        EXPECT_NEAR(ip.RL, CL, kLen);
        EXPECT_DOUBLE_EQ(ip.R, turn > 0 ? R : -R);
        EXPECT_NEAR(ip.BCN, 600 - T, kLen);
        EXPECT_NEAR(ip.BCE, 0, kLen);
        EXPECT_NEAR(ip.Sta, 100 + 600 - T, kLen);
        // Walk: straight to BC, arc of the signed radius: lands on EC with the second leg's heading.
        const Pose ec = ref2::Arc(ref2::Straight({0, 0, 0}, 600 - T), ip.R, CL);
        EXPECT_NEAR(ec.E, ip.ECE, kPos);
        EXPECT_NEAR(ec.N, ip.ECN, kPos);
        EXPECT_NEAR(ref2::Wrap(ec.az - turn * ia), 0, kDir);
        const double leg2 = std::hypot(500, 500);
        EXPECT_NEAR(list.back().Sta, 100 + (600 - T) + CL + (leg2 - T), 1e-9);
        EXPECT_EQ(c.Kinds(), (std::vector<std::string>{"Line", "Circle", "Line"}));
        EXPECT_DOUBLE_EQ(c.road->Segs[1]->R, ip.R);
        EXPECT_EQ(c.tag, 1);
        ref2::ExpectJoints(*c.road, kPos, true);
        EXPECT_TRUE(c.notices.empty());
    }
}

// ---- clothoid ----

struct ClothoidCase {
    const char* name;
    double A1, A2, R, turn;
};

// The whole curve walked from BTC: exact clothoid into the circle, the arc, the
// exit clothoid: it must reach ETC on the second leg with its heading.
TEST(IPClothoid, FullCurveWalkedAlongExactClothoidsLandsOnTheNextLeg)
{
    const ClothoidCase cases[] = {
        {"asymmetric right", 150, 120, 300, 1},  {"asymmetric left", 150, 120, 300, -1},
        {"entering side only", 100, 0, 300, 1},  {"exit side only", 0, 100, 300, -1},
        {"symmetric tight", 200, 200, 250, 1},
    };
    for (const ClothoidCase& k : cases) {
        SCOPED_TRACE(k.name);
        auto list = IPs({{"BP", "", 0, 0}, {"IP1", "클로소이드", 0, 600, k.R, 0, k.A1, k.A2},
                         {"EP", "", 400 * k.turn, 1000}});
        Computed c;
        ASSERT_EQ(c.Run(list), 1);
        const tagIP& ip = list[1];
        const double Rs = k.turn * k.R;  // the alignment's signed radius
        const double ia = kPi / 4;
        const double t1 = ip.CL1 / (2 * k.R), t2 = ip.CL2 / (2 * k.R);
        EXPECT_NEAR(ip.CL1, k.A1 * k.A1 / k.R, kLen);
        EXPECT_NEAR(ip.CL2, k.A2 * k.A2 / k.R, kLen);
        EXPECT_NEAR(ip.RL, k.R * (ia - t1 - t2), kLen);
        EXPECT_DOUBLE_EQ(ip.R, Rs);

        const Pose btc = ref2::Straight({0, 0, 0}, ip.Straight);
        EXPECT_NEAR(btc.E, ip.BTCE, kPos);
        EXPECT_NEAR(btc.N, ip.BTCN, kPos);
        EXPECT_NEAR(600 - ip.Straight, ip.TL1, kLen);
        const Pose bc = ref2::Spiral(btc, 0, 1 / Rs, ip.CL1);
        EXPECT_NEAR(bc.E, ip.BCE, kPos);
        EXPECT_NEAR(bc.N, ip.BCN, kPos);
        const Pose ec = ref2::Arc(bc, Rs, ip.RL);
        EXPECT_NEAR(ec.E, ip.ECE, kPos);
        EXPECT_NEAR(ec.N, ip.ECN, kPos);
        const Pose etc = ref2::Spiral(ec, 1 / Rs, 0, ip.CL2);
        EXPECT_NEAR(etc.E, ip.ETCE, kPos);
        EXPECT_NEAR(etc.N, ip.ETCN, kPos);
        const Pose leg2{0, 600, k.turn * ia};
        EXPECT_NEAR(ref2::OffLine(etc.E, etc.N, leg2), 0, kPos);
        EXPECT_NEAR(ref2::Wrap(etc.az - leg2.az), 0, kDir);
        EXPECT_NEAR(std::hypot(etc.E - 0, etc.N - 600), ip.TL2, kPos);

        const double after = std::hypot(400, 400) - ip.TL2;
        EXPECT_NEAR(list.back().Sta, ip.Straight + ip.CL1 + ip.RL + ip.CL2 + after, 1e-9);
        ref2::ExpectJoints(*c.road, kPos, true);
        // Transitions carry the signed radius, their parameter, the leg's azimuth and their kind.
        for (const THSegment* s : c.road->Segs) {
            if (std::string(s->Name) != "Clothoid") continue;
            EXPECT_DOUBLE_EQ(s->R, Rs);
            if (s->DirFlag == 1) {
                EXPECT_DOUBLE_EQ(s->A, k.A1);
                EXPECT_NEAR(ref2::Wrap(s->Azm - 0), 0, 1e-12);
            } else {
                EXPECT_DOUBLE_EQ(s->A, k.A2);
                EXPECT_NEAR(ref2::Wrap(s->Azm - leg2.az), 0, 1e-12);
            }
        }
    }
}

// Entering clothoid, simple curve, exit clothoid: the first IP adds only its
// entering transition, the second the circle, the third only its exit
// transition from the circle's EC, whose far end the walked clothoid reaches.
TEST(IPClothoid, EnteringOnlyThenSimpleCurveThenExitOnly)
{
    auto list = IPs({{"BP", "", 0, 0},
                     {"IP1", "클로소이드", 0, 400, 300, 0, 100, 0},
                     {"IP2", "단곡선", 150, 700, 300},
                     {"IP3", "클로소이드", 450, 900, 300, 0, 0, 100},
                     {"EP", "", 900, 1000}});
    Computed c;
    ASSERT_EQ(c.Run(list), 1);
    EXPECT_EQ(c.Kinds(), (std::vector<std::string>{"Line", "Clothoid", "Line", "Circle", "Clothoid", "Line"}));
    const tagIP &ip1 = list[1], &ip2 = list[2], &ip3 = list[3];
    EXPECT_NEAR(ip1.CL1, 100.0 * 100.0 / 300.0, kLen);
    EXPECT_EQ(ip1.CL2, 0.0);
    EXPECT_EQ(c.road->Segs[1]->DirFlag, 1);
    EXPECT_NEAR(c.road->Segs[1]->E2, ip1.BCE, 1e-12);
    // Exit only: what it does not compute stays 0; it starts at IP2's EC.
    for (double v : {ip3.CL1, ip3.RL, ip3.TL1, ip3.TL2, ip3.Straight, ip3.BTCE, ip3.BTCN, ip3.BCE, ip3.BCN})
        EXPECT_EQ(v, 0.0);
    EXPECT_NEAR(ip3.CL2, 100.0 * 100.0 / 300.0, kLen);
    EXPECT_DOUBLE_EQ(ip3.ECE, ip2.ECE);
    EXPECT_DOUBLE_EQ(ip3.ECN, ip2.ECN);
    const THSegment* exit = c.road->Segs[4];
    EXPECT_EQ(exit->DirFlag, 0);
    EXPECT_DOUBLE_EQ(exit->E1, ip2.ECE);
    EXPECT_DOUBLE_EQ(exit->A, 100.0);
    EXPECT_DOUBLE_EQ(exit->R, ip3.R);
    const double az2 = Az(450, 900, 900, 1000);
    EXPECT_NEAR(ref2::Wrap(exit->Azm - az2), 0, 1e-12);
    // Walked back from ETC against the leg's direction, the exit clothoid reaches EC.
    const Pose back = ref2::Spiral({ip3.ETCE, ip3.ETCN, az2 + kPi}, 0, -1 / ip3.R, ip3.CL2);
    EXPECT_NEAR(back.E, ip3.ECE, 1e-6);
    EXPECT_NEAR(back.N, ip3.ECN, 1e-6);
    ref2::ExpectJoints(*c.road, kPos, false);
    EXPECT_NEAR(list.back().Sta, c.road->Segs.back()->Sta2, 1e-9);
}

TEST(IPClothoid, OverlappingTangentsAreReportedOnceAndTheCurveStillBuilt)
{
    auto list = IPs({{"BP", "", 0, 0},
                     {"IP1", "클로소이드", 0, 300, 200, 0, 150, 150},
                     {"IP2", "클로소이드", 120, 420, 200, 0, 150, 150},
                     {"EP", "", 120, 900}});
    Computed c;
    ASSERT_EQ(c.Run(list), 1);
    ASSERT_EQ(c.notices.size(), 1u);
    EXPECT_EQ(c.notices[0].Text, "IP2 데이타가 틀립니다");
    EXPECT_EQ(c.notices[0].Caption, "주의");
    EXPECT_TRUE(c.notices[0].TaskModal);
    // No straight before the second BTC: its transition follows the first curve directly.
    EXPECT_EQ(std::string(c.road->Segs[4]->Name), "Clothoid");
}

// Simple curves get the same warning: the second BC lies behind the first EC.
TEST(IPSimpleCurve, OverlappingTangentsAreReportedAndTheStraightStillAdded)
{
    auto list = IPs({{"BP", "", 0, 0}, {"IP1", "단곡선", 0, 100, 80}, {"IP2", "단곡선", 100, 100, 80},
                     {"EP", "", 100, 0}});
    Computed c;
    ASSERT_EQ(c.Run(list), 1);
    ASSERT_EQ(c.notices.size(), 1u);
    EXPECT_EQ(c.notices[0].Text, "IP2 데이타가 틀립니다");
    EXPECT_EQ(c.Kinds(), (std::vector<std::string>{"Line", "Circle", "Line", "Circle", "Line"}));
    EXPECT_NEAR(c.road->Segs[2]->Sta2 - c.road->Segs[2]->Sta1, 60.0, 1e-9) << "doubling back 60 m";
}

TEST(IPSimpleCurve, BCOnTheCurrentPointAddsNoStraight)
{
    // T = 100 tan(45 deg) = 100: BC lies on BP.
    auto list = IPs({{"BP", "", 0, 0}, {"IP1", "단곡선", 0, 100, 100}, {"EP", "", 100, 100}});
    Computed c;
    ASSERT_EQ(c.Run(list), 1);
    EXPECT_EQ(c.Kinds(), (std::vector<std::string>{"Circle"}));
    EXPECT_NEAR(list.back().Sta, 50 * kPi, 1e-9);
}

// ---- cubic parabola ----

TEST(IPCubic, CurveWalkedAlongTheParabolasLandsOnTheNextLegBothWays)
{
    for (double turn : {1.0, -1.0}) {
        SCOPED_TRACE(turn > 0 ? "right" : "left");
        const double R = 300, X = 80;
        auto list = IPs({{"BP", "", 0, 0}, {"IP1", "3차포물선", 0, 600, R, 0, X}, {"EP", "", 400 * turn, 1000}});
        Computed c;
        ASSERT_EQ(c.Run(list), 1);
        const tagIP& ip = list[1];
        const double Rs = turn * R;
        EXPECT_NEAR(ip.CL1, X + X * X * X / (40 * R * R), kLen);
        EXPECT_NEAR(ip.CL2, ip.CL1, kLen);
        const double tau = std::atan(X / (2 * R));
        EXPECT_NEAR(ip.RL, R * (kPi / 4 - 2 * tau), kLen);
        const Pose btc = ref2::Straight({0, 0, 0}, ip.Straight);
        const Pose bc = ref2::CubicEnd(btc, Rs, X);
        EXPECT_NEAR(bc.E, ip.BCE, kPos);
        EXPECT_NEAR(bc.N, ip.BCN, kPos);
        const Pose ec = ref2::Arc(bc, Rs, ip.RL);
        EXPECT_NEAR(ec.E, ip.ECE, kPos);
        EXPECT_NEAR(ec.N, ip.ECN, kPos);
        // The exit parabola from ETC backwards (mirror) ends at EC.
        const double az2 = turn * kPi / 4;
        const Pose back = ref2::CubicEnd({ip.ETCE, ip.ETCN, az2 + kPi}, -Rs, X);
        EXPECT_NEAR(back.E, ip.ECE, kPos);
        EXPECT_NEAR(back.N, ip.ECN, kPos);
        EXPECT_NEAR(ref2::OffLine(ip.ETCE, ip.ETCN, {0, 600, az2}), 0, kPos);
        EXPECT_EQ(c.Kinds(), (std::vector<std::string>{"Line", "Cubic", "Circle", "Cubic", "Line"}));
        for (int i : {1, 3}) {
            EXPECT_DOUBLE_EQ(c.road->Segs[i]->A, X);
            EXPECT_DOUBLE_EQ(c.road->Segs[i]->R, Rs);
        }
        ref2::ExpectJoints(*c.road, kPos, true);
    }
}

TEST(IPCubic, BeforeASimpleCurveOnlyTheEnteringParabolaIsAdded)
{
    auto list = IPs({{"BP", "", 0, 0}, {"IP1", "3차포물선", 0, 400, 300, 0, 60},
                     {"IP2", "단곡선", 150, 700, 300}, {"EP", "", 500, 900}});
    Computed c;
    ASSERT_EQ(c.Run(list), 1);
    EXPECT_EQ(c.Kinds(), (std::vector<std::string>{"Line", "Cubic", "Line", "Circle", "Line"}));
    EXPECT_EQ(list[1].CL2, 0.0);
}

// ---- ovoid ----

struct OvoidCase {
    const char* name;
    double Ra, Rb;
    int sense;  // of the traversal: -1 clockwise, 1 counter-clockwise
};

// A clothoid of parameter A laid from its origin; the ovoid's IP is where the
// tangents at the points of radius Ra and Rb cross. The IP routine must find
// those two points again.
TEST(IPOvoid, PieceBetweenTheTwoRadiiFoundOnTheClothoidThatMadeIt)
{
    const double A = 200;
    const OvoidCase cases[] = {{"growing, clockwise", 500, 250, -1},
                               {"growing, counter-clockwise", 500, 250, 1},
                               {"falling, clockwise", 250, 500, -1},
                               {"falling, counter-clockwise", 250, 500, 1}};
    for (const OvoidCase& k : cases) {
        SCOPED_TRACE(k.name);
        const double L1 = A * A / k.Ra, L2 = A * A / k.Rb;
        const bool growing = k.Rb <= k.Ra;
        // Walked forward the clothoid turns like the traversal when the curvature grows,
        // against it when the piece is travelled backwards.
        const double kSign = growing ? -k.sense : k.sense;
        const Pose origin{1000, 2000, 0.3};
        auto at = [&](double s) { return ref2::Spiral(origin, 0, kSign * s / (A * A), s); };
        Pose p1 = at(L1), p2 = at(L2);
        if (!growing) {
            p1.az += kPi;
            p2.az += kPi;
        }
        double ve, vn;
        ASSERT_EQ(Geomex::ixy(p1.E, p1.N, p1.E + std::sin(p1.az), p1.N + std::cos(p1.az), p2.E, p2.N,
                              p2.E + std::sin(p2.az), p2.N + std::cos(p2.az), ve, vn),
                  0);
        const Pose p0 = ref2::Straight(p1, -150), p3 = ref2::Straight(p2, 150);
        const TOvoidPiece o = CalcIPOvoid({p0.E, p0.N}, {ve, vn}, {p3.E, p3.N}, k.Ra, k.Rb, A);
        EXPECT_NEAR(o.P1.E, p1.E, kPos);
        EXPECT_NEAR(o.P1.N, p1.N, kPos);
        EXPECT_NEAR(o.P2.E, p2.E, kPos);
        EXPECT_NEAR(o.P2.N, p2.N, kPos);
        EXPECT_NEAR(o.Length, std::fabs(L1 - L2), kLen);
        EXPECT_EQ(o.Kind, growing ? 1 : 0);
        EXPECT_EQ(o.Sense, k.sense);

        // As an IP between BP and EP: straight, the piece with both radii signed, straight.
        auto list = IPs({{"BP", "", p0.E, p0.N}, {"IP1", "난형곡선", ve, vn, k.Ra, k.Rb, A}, {"EP", "", p3.E, p3.N}});
        Computed c;
        ASSERT_EQ(c.Run(list, 10.0), 1);
        EXPECT_EQ(c.tag, 2);
        ASSERT_EQ(c.Kinds(), (std::vector<std::string>{"Line", "ClothoidPart", "Line"}));
        const THSegment* piece = c.road->Segs[1];
        const double sign = k.sense > 0 ? -1 : 1;
        EXPECT_DOUBLE_EQ(piece->R, sign * std::fmin(k.Ra, k.Rb));
        EXPECT_DOUBLE_EQ(piece->R2, sign * std::fmax(k.Ra, k.Rb));
        EXPECT_EQ(piece->DirFlag, o.Kind);
        EXPECT_NEAR(ref2::Wrap(piece->Azm - (growing ? p1.az : p2.az)), 0, 1e-9);
        ref2::ExpectJoints(*c.road, kPos, true);
        EXPECT_NEAR(list.back().Sta, 10 + 150 + std::fabs(L1 - L2) + 150, 1e-6);
        // No record field is written for an ovoid IP.
        EXPECT_EQ(list[1].Sta, 0.0);
        EXPECT_EQ(list[1].TL1, 0.0);
    }
}

// ---- polygons of straights, signs, stations ----

TEST(IPPolygon, StraightsAndBPEPOnly)
{
    auto two = IPs({{"BP", "", 0, 0}, {"EP", "", 30, 40}});
    Computed a;
    ASSERT_EQ(a.Run(two, 5.0), 1);
    EXPECT_EQ(a.Kinds(), (std::vector<std::string>{"Line"}));
    EXPECT_DOUBLE_EQ(two.back().Sta, 55.0);

    auto poly = IPs({{"BP", "", 0, 0}, {"IP1", "직선", 0, 100}, {"IP2", "직선", 100, 100}, {"EP", "", 100, 300}});
    Computed b;
    ASSERT_EQ(b.Run(poly, 1000.0), 1);
    EXPECT_EQ(b.Kinds(), (std::vector<std::string>{"Line", "Line", "Line"}));
    EXPECT_DOUBLE_EQ(poly.back().Sta, 1400.0);
    EXPECT_DOUBLE_EQ(poly.front().Sta, 1000.0);
}

TEST(IPPolygon, RadiusSignFollowsTheTurnTest)
{
    struct Case {
        double nextE;
        double sign;
    } cases[] = {{200, 1}, {-200, -1}};
    for (const Case& k : cases) {
        auto list = IPs({{"BP", "", 0, 0}, {"IP1", "단곡선", 0, 300, 150}, {"EP", "", k.nextE, 500}});
        const int turn = Geomex::CCW2(0, 0, 0, 300, k.nextE, 500);
        Computed c;
        ASSERT_EQ(c.Run(list), 1);
        EXPECT_EQ(turn > 0, k.sign < 0);
        EXPECT_DOUBLE_EQ(list[1].R, 150 * k.sign);
        EXPECT_DOUBLE_EQ(c.road->Segs[1]->R, 150 * k.sign);
    }
}

// ---- degenerate input: the IP is named and the alignment keeps its elements ----

TEST(IPDegenerate, NoUsableValuesNameTheIPAndLeaveTheAlignment)
{
    struct Case {
        const char* name;
        std::vector<tagIP> list;
    } cases[] = {
        {"collinear clothoid", IPs({{"BP", "", 0, 0}, {"IPA", "클로소이드", 0, 100, 300, 0, 100, 100}, {"EP", "", 0, 200}})},
        {"collinear cubic", IPs({{"BP", "", 0, 0}, {"IPA", "3차포물선", 0, 100, 300, 0, 50}, {"EP", "", 0, 200}})},
        {"ovoid without A1", IPs({{"BP", "", 0, 0}, {"IPA", "난형곡선", 0, 100, 300, 200, 0, 100}, {"EP", "", 80, 200}})},
        {"doubling back", IPs({{"BP", "", 0, 0}, {"IPA", "단곡선", 0, 100, 300}, {"EP", "", 0, 0.5}})},
    };
    for (auto& k : cases) {
        SCOPED_TRACE(k.name);
        Computed c;
        ASSERT_TRUE(c.road->AddLine(0, 5, 5, 10, 5, 15, -1));
        THSegment* kept = c.road->Segs[0];
        EXPECT_EQ(c.Run(k.list), -1);
        ASSERT_EQ(c.road->N, 1);
        EXPECT_EQ(c.road->Segs[0], kept);
        ASSERT_FALSE(c.notices.empty());
        EXPECT_EQ(c.notices.back().Text, "IPA 데이터에 이상이 있습니다.");
        EXPECT_EQ(c.notices.back().Caption, "주의");
    }
}

// ---- subway ----

// Shift of a circle of radius R by an exact clothoid of length L.
double ExactShift(double L, double R)
{
    const Pose end = ref2::Spiral({0, 0, 0}, 0, 1 / R, L);  // x = N, y = E
    const double tau = L / (2 * R);
    return end.E - R * (1 - std::cos(tau));
}

TEST(SubwayCurve, DerivedValuesMatchExactClothoidShifts)
{
    struct Case {
        double R, L, AOuter, D;
    } cases[] = {{400, 60, 0.6, 1.435}, {250, 80, 0.1, 1.435}, {1000, 40, 0.6, 1.067}};
    for (const Case& k : cases) {
        SCOPED_TRACE(k.R);
        const TSubwayCurve s = DeriveSubwayCurve(k.R, k.L, k.AOuter, k.D);
        for (double v : {s.Rc, s.Rp, s.P, s.Rv, s.Q, s.Lc})
            EXPECT_NEAR(v * 1000, std::round(v * 1000), 1e-6) << "kept to millimetres";
        EXPECT_NEAR(s.Rc, k.R + k.D / 2, 0.00051);
        // R' is the radius the typed transition shifts out to Rc.
        EXPECT_NEAR(s.Rp + ExactShift(k.L, s.Rp), s.Rc, 0.002);
        EXPECT_NEAR(s.Rv, s.Rp - k.AOuter, 0.0005);
        EXPECT_NEAR(s.Q, k.R - s.Rv, 0.0005);
        // Lc is the transition that shifts the circle Rv by q.
        EXPECT_NEAR(ExactShift(s.Lc, s.Rv), s.Q, 0.001);
        EXPECT_NEAR(s.A, std::sqrt(s.Lc * s.Rv), 1e-9);
    }
}

struct SubwayRun {
    TRoad* road = CreateTRoad();
    std::vector<tagIPSub> list;
    std::vector<TNotice> notices;
    ~SubwayRun() { DeleteTRoad(road); }
    // One record per (E, N, R, IP Sta, IA); curve values as the reader derives them.
    void Add(double E, double N, double R, double ipSta, double ia = 0, double L = 60)
    {
        tagIPSub r;
        r[tagIPSub::E] = E;
        r[tagIPSub::N] = N;
        r[tagIPSub::IPSta] = ipSta;
        r[tagIPSub::IA] = ia;
        r[tagIPSub::REntered] = R;
        r[tagIPSub::L1] = r[tagIPSub::L2] = L;
        r[tagIPSub::Gauge] = 1.435;
        r[tagIPSub::AOuter] = 0.6;
        if (R > 0) {
            const TSubwayCurve s = DeriveSubwayCurve(R, L, 0.6, 1.435);
            r[tagIPSub::Rv] = s.Rv;
            r[tagIPSub::CL1] = r[tagIPSub::CL2] = r[tagIPSub::Lc] = s.Lc;
            r[tagIPSub::A1] = r[tagIPSub::A2] = s.A;
        }
        list.push_back(r);
    }
    int Run(double start)
    {
        return CalcRoadFromSubwayIP(*road, list, start, [this](const TNotice& n) { notices.push_back(n); }, {"BP", "IP1", "EP"});
    }
};

TEST(SubwayIP, CurveFromItsIPStationWithAndWithoutAGivenAngle)
{
    for (double givenIA : {0.0, 45.3}) {
        SCOPED_TRACE(givenIA);
        SubwayRun s;
        s.Add(0, 0, 0, 0);
        s.Add(0, 600, 400, 600, givenIA);
        s.Add(400, 1000, 0, 0);
        // The reader's sign pass: a clockwise turn keeps Rv and R positive.
        ASSERT_EQ(s.Run(0.0), 1);
        const tagIPSub& r = s.list[1];
        const double ia = givenIA == 0 ? kPi / 4 : Geomex::DMSToRAD(givenIA);
        EXPECT_NEAR(r[tagIPSub::IA], givenIA == 0 ? 45.0 : givenIA, 1e-9);
        const double Ro = 400, Rv = r[tagIPSub::Rv], CL = r[tagIPSub::CL1];
        // Stations of the circle without transitions from the IP station.
        const double To = std::round(Ro * std::tan(ia / 2) * 1000) / 1000;
        EXPECT_NEAR(r[tagIPSub::BC0Sta], 600 - To, 1e-9);
        EXPECT_NEAR(r[tagIPSub::EC0Sta], 600 - To + std::round(Ro * ia * 1000) / 1000, 1e-9);
        // Tangent length from the exact clothoid's shift and abscissa offset.
        const Pose end = ref2::Spiral({0, 0, 0}, 0, 1 / Rv, CL);
        const double tau = CL / (2 * Rv);
        const double p = end.E - Rv * (1 - std::cos(tau)), M = end.N - Rv * std::sin(tau);
        EXPECT_NEAR(r[tagIPSub::TL1], (Rv + p) * std::tan(ia / 2) + M, 1e-6);
        EXPECT_NEAR(r[tagIPSub::RL], Rv * (ia - 2 * tau), 1e-9);
        // BTC and ETC stay on the polygon's legs, at the tangent lengths, to the millimetre.
        EXPECT_NEAR(r[tagIPSub::BTCE], 0, 0.0005);
        EXPECT_NEAR(r[tagIPSub::BTCN], 600 - r[tagIPSub::TL1], 0.0006);
        EXPECT_NEAR(ref2::OffLine(r[tagIPSub::ETCE], r[tagIPSub::ETCN], {0, 600, kPi / 4}), 0, 0.001);
        std::vector<std::string> kinds;
        for (const THSegment* seg : s.road->Segs) kinds.push_back(seg->Name);
        EXPECT_EQ(kinds, (std::vector<std::string>{"Line", "ClothoidSub", "Circle", "ClothoidSub", "Line"}));
        EXPECT_GT(s.road->Segs[2]->R, 0.0);
        ref2::ExpectJoints(*s.road, 0.002, false);
        EXPECT_TRUE(s.notices.empty());
    }
}

TEST(SubwayIP, StartAtTheFirstBTCStationBeginsTheTransitionAtBP)
{
    SubwayRun probe;
    probe.Add(0, 0, 0, 0);
    probe.Add(0, 600, 400, 600);
    probe.Add(400, 1000, 0, 0);
    ASSERT_EQ(probe.Run(0.0), 1);
    const double btcSta = probe.list[1][tagIPSub::BTCSta];

    SubwayRun s;
    s.Add(0, 600 - probe.list[1][tagIPSub::TL1], 0, 77.0);  // BP on the BTC, its own IP station 77
    s.Add(0, 600, 400, 600);
    s.Add(400, 1000, 0, 0);
    ASSERT_EQ(s.Run(btcSta + 0.005), 1);
    EXPECT_EQ(std::string(s.road->Segs[0]->Name), "ClothoidSub");
    EXPECT_DOUBLE_EQ(s.road->Segs[0]->Sta1, 77.0);
    EXPECT_DOUBLE_EQ(s.road->Segs[0]->E1, s.list[0][tagIPSub::E]);
}

TEST(SubwayIP, TwoRecordsMakeOneStraight)
{
    SubwayRun s;
    s.Add(0, 0, 0, 0);
    s.Add(30, 40, 0, 0);
    ASSERT_EQ(s.Run(10.0), 1);
    ASSERT_EQ(s.road->N, 1);
    EXPECT_DOUBLE_EQ(s.road->Segs[0]->Sta2, 60.0);
}

TEST(SubwayIP, WithoutARadiusOrWithoutShiftTheIPIsNamedAndTheAlignmentKept)
{
    for (bool noRadius : {true, false}) {
        SCOPED_TRACE(noRadius ? "no radius" : "no shift");
        SubwayRun s;
        s.Add(0, 0, 0, 0);
        s.Add(0, 600, noRadius ? 0 : 400, 600);
        if (!noRadius) {
            // No outer offset: Rv exceeds R, and q = R - Rv <= 0 has no transition length.
            const TSubwayCurve c = DeriveSubwayCurve(400, 60, 0.0, 1.435);
            ASSERT_LE(c.Q, 0.0);
            s.list[1][tagIPSub::Rv] = c.Rv;
            s.list[1][tagIPSub::CL1] = s.list[1][tagIPSub::CL2] = c.Lc;
            s.list[1][tagIPSub::A1] = s.list[1][tagIPSub::A2] = c.A;
        }
        s.Add(400, 1000, 0, 0);
        ASSERT_TRUE(s.road->AddLine(0, 1, 1, 5, 1, 6, -1));
        EXPECT_EQ(s.Run(0.0), -1);
        EXPECT_EQ(s.road->N, 1);
        ASSERT_FALSE(s.notices.empty());
        EXPECT_EQ(s.notices.back().Text, "IP1 데이터에 이상이 있습니다.");
    }
}

TEST(SubwayIP, OverlappingNeighboursAreNamedByPositionAndStillBuilt)
{
    SubwayRun s;
    s.Add(0, 0, 0, 0);
    s.Add(0, 100, 400, 100);
    s.Add(400, 500, 0, 0);
    ASSERT_EQ(s.Run(0.0), 1);
    ASSERT_FALSE(s.notices.empty());
    EXPECT_EQ(s.notices[0].Text, "2 번째 줄의 데이터를 확인하시오");
    EXPECT_EQ(s.notices[0].Caption, "확인");
    EXPECT_GT(s.road->N, 0);
}

}  // namespace
