// Concentric elements against their reference path computed in closed form: the point at a
// reference station lies on the element's own shape and on the reference path's normal there, and
// a point beside the element gets back the reference station of its foot point.
#include "Alinex.h"
#include "alinex_reference.h"

#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <numbers>
#include <string>
#include <vector>

namespace {
constexpr double kPi = std::numbers::pi;

// Reference path: back tangent due north along E = 0 up to BC (0, 100) at station 100, a right-turning
// arc of radius 100 about (100, 100) to EC (100, 200), then a forward tangent due east.
constexpr double kBCSta = 100.0;
const double kECSta = 100.0 + 50.0 * kPi;

// Closed-form point and heading of the reference path at a station.
void PathAt(double sta, double &E, double &N, double &heading)
{
    if (sta <= kBCSta) {
        E = 0;
        N = sta;
        heading = 0;
    } else if (sta <= kECSta) {
        const double phi = (sta - kBCSta) / 100.0;
        E = 100 + 100 * std::sin(1.5 * kPi + phi);
        N = 100 + 100 * std::cos(1.5 * kPi + phi);
        heading = phi;
    } else {
        E = 100 + (sta - kECSta);
        N = 200;
        heading = kPi / 2;
    }
}

// Closed-form reference station of a point (foot on the path).
double PathStation(double E, double N)
{
    if (N <= 100 && E < 100)
        return N;
    if (E >= 100 && N > 100)
        return kECSta + (E - 100);
    const double phi = std::atan2(N - 100, -(E - 100)); // 0 at BC, pi/2 at EC
    return kBCSta + 100 * phi;
}

void Offset(double E, double N, double heading, double o, double &pe, double &pn)
{
    pe = E + o * std::sin(heading + kPi / 2);
    pn = N + o * std::cos(heading + kPi / 2);
}

// Distance of a point from a curve given by a closed form over [0, len]: dense samples, then refined.
template <class F> double DistanceToCurve(F at, double len, double E, double N)
{
    double best = 0, bestD = INFINITY;
    for (int i = 0; i <= 2000; ++i) {
        double e, n;
        at(len * i / 2000.0, e, n);
        const double d = std::hypot(e - E, n - N);
        if (d < bestD) {
            bestD = d;
            best = len * i / 2000.0;
        }
    }
    double lo = std::fmax(0, best - len / 2000), hi = std::fmin(len, best + len / 2000);
    for (int i = 0; i < 100; ++i) {
        const double m1 = lo + (hi - lo) / 3, m2 = hi - (hi - lo) / 3;
        double e1, n1, e2, n2;
        at(m1, e1, n1);
        at(m2, e2, n2);
        (std::hypot(e1 - E, n1 - N) < std::hypot(e2 - E, n2 - N) ? hi : lo) = (std::hypot(e1 - E, n1 - N) < std::hypot(e2 - E, n2 - N) ? m2 : m1);
    }
    double e, n;
    at(0.5 * (lo + hi), e, n);
    return std::hypot(e - E, n - N);
}

TEST(AlinexConcentric, ArcBesideTheReferenceArc)
{
    TRoad road;
    ASSERT_TRUE(road.AddCircleCS(kBCSta, -5, 100, kECSta, 100, 205, 105, 100, kBCSta, 0, 100, kECSta, 100, 200, 0, 200));
    EXPECT_TRUE(road.IsCS);
    auto *c = dynamic_cast<THCircleCS *>(road.Segs[0]);
    ASSERT_NE(c, nullptr);
    EXPECT_EQ(c->UseRefSta, 1);
    EXPECT_NEAR(c->RefCE, 100, 1e-9);
    EXPECT_NEAR(c->RefCN, 100, 1e-9);
    EXPECT_NEAR(c->CE, 100, 1e-9); // its own circle shares the centre
    EXPECT_NEAR(c->IOStaMult, 100.0 / 105.0, 1e-9);
    for (double sta : {100.0015, 120.0, 178.5398, 230.25, kECSta - 0.0015}) {
        double pe, pn, h, E, N, d;
        PathAt(sta, pe, pn, h);
        double we, wn;
        Offset(pe, pn, h, -5, we, wn); // 5 m left of the path
        ASSERT_TRUE(c->CalcStaCoord(sta, E, N, d)) << sta;
        EXPECT_EQ(c->UseRefSta, 1);
        EXPECT_NEAR(E, we, 2e-6) << sta; // point, m
        EXPECT_NEAR(N, wn, 2e-6) << sta;
        for (double o : {-2.0, 0.0, 3.0}) {
            double qe, qn, off = 99;
            Offset(we, wn, h, o, qe, qn);
            EXPECT_NEAR(c->CalcSta(qe, qn, off), sta, 2e-6) << sta << " o=" << o; // station, m
            EXPECT_NEAR(off, o, 1e-9);                                          // offset from its own arc, m
        }
    }
}

// Near its ends an element answers on its own shape without a search; just beyond that band the
// reference normal decides.
TEST(AlinexConcentric, StationsNextToTheEndsUseTheOwnShape)
{
    THCircleCS c(kBCSta, -5, 100, kECSta, 100, 205, 105, 100, kBCSta, 0, 100, kECSta, 100, 200, 0, 200);
    double E, N, d, E0, N0, d0;
    ASSERT_TRUE(c.CalcStaCoord(kBCSta + 0.001, E, N, d));
    ASSERT_EQ(c.CalcStaCoord0(kBCSta + 0.001, E0, N0, d0), 1);
    EXPECT_EQ(E, E0);
    EXPECT_EQ(N, N0);
    ASSERT_TRUE(c.CalcStaCoord(kBCSta + 0.01, E, N, d));
    double pe, pn, h, we, wn;
    PathAt(kBCSta + 0.01, pe, pn, h);
    Offset(pe, pn, h, -5, we, wn);
    EXPECT_NEAR(E, we, 2e-6);
    EXPECT_NEAR(N, wn, 2e-6);
    EXPECT_GT(std::hypot(E0 - we, N0 - wn), 1e-4); // the own station differs from the reference one
}

// Elements of each own shape along the path: every answer lies on the own shape (closed form) and
// on the reference normal at its station.
TEST(AlinexConcentric, EveryKindLiesOnItsOwnShapeAndOnTheReferenceNormal)
{
    struct Shape {
        std::string what;
        std::function<void(double, double &, double &)> at; // own shape by length from P1
        double len;
    };
    TRoad road;
    // Line beside the back tangent, skewed: from (-5, 60) to (-3, 100).
    ASSERT_TRUE(road.AddLineCS(60, -5, 60, 100, -3, 100, 100, kBCSta, 0, 100, kECSta, 100, 200, 0, 200));
    // Clothoid from (-5, 150) heading north, turning right (reference stations from its foot points).
    const double A = std::sqrt(105.0 * 80.0), L = 80;
    double cx, cy;
    ref::Fresnel(L, A, cx, cy);
    const double c2E = -5 + cy, c2N = 150 + cx;
    ASSERT_TRUE(road.AddClothoidCS(150, -5, 150, PathStation(c2E, c2N), c2E, c2N, 105, A, 0, 1, 100, kBCSta, 0, 100,
                                   kECSta, 100, 200, 0, 200));
    // Cubic parabola from (-4, 30) heading north, X = 60, R = 300.
    const double X = 60, R = 300;
    const double u2E = -4 + X * X / (6 * R), u2N = 30 + X;
    ASSERT_TRUE(road.AddCubicCS(30, -4, 30, PathStation(u2E, u2N), u2E, u2N, R, X, 0, 1, 100, kBCSta, 0, 100, kECSta,
                                100, 200, 0, 200));
    std::vector<Shape> shapes = {
        {"LineCS", [](double s, double &e, double &n) { const double f = s / std::hypot(2, 40); e = -5 + 2 * f; n = 60 + 40 * f; }, std::hypot(2, 40)},
        {"ClothoidCS", [&](double s, double &e, double &n) { double x, y; ref::Fresnel(s, A, x, y); e = -5 + y; n = 150 + x; }, L},
        {"CubicCS", [&](double x, double &e, double &n) { e = -4 + x * x * x / (6 * R * X); n = 30 + x; }, X},
    };
    for (int k = 0; k < 3; ++k) {
        THSegment *seg = road.Segs[static_cast<size_t>(k)];
        EXPECT_STREQ(seg->Name, shapes[static_cast<size_t>(k)].what.c_str());
        for (double f : {0.1, 0.35, 0.6, 0.9}) {
            const double sta = seg->Sta1 + f * (seg->Sta2 - seg->Sta1);
            double E, N, d;
            ASSERT_TRUE(seg->CalcStaCoord(sta, E, N, d)) << shapes[k].what << " " << sta;
            EXPECT_LT(DistanceToCurve(shapes[k].at, shapes[k].len * 1.05, E, N), 2e-6) << shapes[k].what; // on own shape, m
            EXPECT_NEAR(PathStation(E, N), sta, 2e-6) << shapes[k].what << " f=" << f; // on the normal at sta, m
            double off = 9;
            EXPECT_NEAR(seg->CalcSta(E, N, off), sta, 2e-6) << shapes[k].what;
            EXPECT_NEAR(off, 0.0, 1e-6);
        }
    }
    // The road answers through the same elements.
    double E, N, Dir;
    int idx = -1;
    ASSERT_EQ(road.CalcStaCoord(80, E, N, Dir, idx), 1);
    EXPECT_EQ(idx, 0);
    EXPECT_NEAR(E, -4.0, 2e-6);
    EXPECT_NEAR(N, 80.0, 2e-6);
}

// concentric_crossing_search_unbounded: near station 1e12 doubles lie 0.0001 apart, so the search's
// parts stopped narrowing above its leaf width and it recursed until the stack overflowed. Its depth
// and work are bounded now: a station either gets its point or none, and the road answers cleanly.
TEST(AlinexConcentric, CrossingSearchAtHugeStationsEnds)
{
    const double S = 1e12;
    TRoad road;
    ASSERT_TRUE(road.AddCircleCS(S + kBCSta, -5, 100, S + kECSta, 100, 205, 105, 100, S + kBCSta, 0, 100, S + kECSta,
                                 100, 200, 0, 200));
    auto *c = dynamic_cast<THCircleCS *>(road.Segs[0]);
    ASSERT_NE(c, nullptr);
    for (double sta : {120.0, 178.5398, 230.25}) {
        double pe, pn, h, we, wn, E = 0, N = 0, d = 0;
        PathAt(sta, pe, pn, h);
        Offset(pe, pn, h, -5, we, wn);
        if (c->CalcStaCoord(S + sta, E, N, d)) {
            EXPECT_NEAR(E, we, 1e-3) << sta; // stations themselves are only good to 1e-4 here
            EXPECT_NEAR(N, wn, 1e-3) << sta;
        }
        EXPECT_EQ(c->UseRefSta, 1);
        int idx = -1;
        road.CalcStaCoord(S + sta, E, N, d, idx);
    }
}

// Without a back tangent a foot point before BC has no reference station: the own station stands,
// snapped onto the start within 0.0001.
TEST(AlinexConcentric, OwnStationWhereThePathHasNoAnswer)
{
    THLineCS c(kBCSta, -5, 95, kBCSta + 5, -5, 105, 100, kBCSta, 0, 100, kECSta, 100, 200, 0, 200);
    EXPECT_NEAR(c.IOStaMult, 0.5, 1e-12);
    double off = 0;
    EXPECT_NEAR(c.CalcSta(-4, 96, off), kBCSta + 0.5, 1e-9);
    EXPECT_NEAR(off, 1.0, 1e-9);
    EXPECT_EQ(c.CalcSta(-4, 95.0001, off), kBCSta);
}

// A reference arc through polar angle 0 (east of its centre) stations continuously across it.
TEST(AlinexConcentric, ReferenceArcAcrossPolarAngleZero)
{
    const double r = 100, q = r / std::sqrt(2.0);
    const double bcSta = 1000, ecSta = 1000 + r * kPi / 2;
    // Clockwise from polar angle 45 deg to -45 deg about the origin; its own arc 5 m inside.
    THCircleCS c(bcSta, 0.95 * q, 0.95 * q, ecSta, 0.95 * q, -0.95 * q, 95, r, bcSta, q, q, ecSta, q, -q, r * std::sqrt(2.0), 0);
    for (double deg : {30.0, 1.0, 0.0, -1.0, -30.0}) {
        const double a = deg * kPi / 180;
        const double want = bcSta + r * (kPi / 4 - a);
        double off = 9;
        EXPECT_NEAR(c.CalcSta(97 * std::cos(a), 97 * std::sin(a), off), want, 1e-6) << deg;
        EXPECT_NEAR(off, -2.0, 1e-9) << deg; // 2 m outside its own right-turning arc: left
    }
}

// recurse_x_third_crossing: a spiral of several turns crosses a segment more than twice; the search
// stores two crossings and stops, writing nothing beyond its list of two.
TEST(AlinexConcentric, CrossingSearchStopsWhenItsListIsFull)
{
    const double A = 10, L = 60;
    THClothoidCS c(0, 0, 0, L, 0, 0, 1, A, 0, 1, 100, kBCSta, 0, 100, kECSta, 100, 200, 0, 200);
    c.R = A * A / L;
    c.UseRefSta = 0;
    // Crossings of the vertical line E = 8.86 below N = 8.86, counted on the closed form.
    const double lim = A * std::sqrt(kPi) / 2;
    int crossings = 0;
    double prev = -lim;
    for (int i = 1; i <= 60000; ++i) {
        double x, y;
        ref::Fresnel(L * i / 60000.0, A, x, y);
        const double cur = y - lim; // east of the line when positive
        if (x < lim && (cur > 0) != (prev > 0))
            ++crossings;
        prev = cur;
    }
    ASSERT_GE(crossings, 3);
    int count = 0;
    double Es[4] = {0, 0, 777, 777}, Ns[4] = {0, 0, 777, 777};
    c.RecurseX(lim, lim, lim, -100, count, Es, Ns, 0, L);
    EXPECT_EQ(count, 2);
    EXPECT_EQ(Es[2], 777);
    EXPECT_EQ(Ns[2], 777);
    EXPECT_NEAR(Es[0], lim, 1e-6);
    EXPECT_NEAR(Es[1], lim, 1e-6);
}

// A concentric element that cannot be computed ends the plan point list with the library's message.
std::vector<std::string> gMessages;
void Collect(const char *text, const char *caption) { gMessages.push_back(std::string(caption) + "|" + text); }

TEST(AlinexConcentric, FailedElementReportsAndInvalidatesTheRoad)
{
    gMessages.clear();
    const AlinexMessageHandler previous = SetAlinexMessageHandler(Collect);
    TRoad road;
    ASSERT_TRUE(road.AddLine(0, 0, 0, 100, 0, 100, -1));
    ASSERT_TRUE(road.AddCubicCS(100, 0, 100, 150, 0, 150, 200, 0, 0, 1, 100, 120, 0, 120, 150, 10, 150, 0, 160));
    EXPECT_EQ(road.GetVtxH(10), 0);
    EXPECT_FALSE(road.IsValid);
    EXPECT_TRUE(road.TmpStaPnt.empty());
    ASSERT_EQ(gMessages.size(), 1u);
    EXPECT_EQ(gMessages[0], "선형 오류|동심원 스테이션 계산에 이상이 있습니다.");
    double E, N, D;
    int idx;
    EXPECT_EQ(road.CalcStaCoord(50, E, N, D, idx), 0);
    EXPECT_EQ(road.GetVtxH(10, 0, 50), 0);
    road.ClearN();
    EXPECT_TRUE(road.IsValid);
    SetAlinexMessageHandler(nullptr);
    TRoad quiet;
    quiet.AddCubicCS(100, 0, 100, 150, 0, 150, 200, 0, 0, 1, 100, 120, 0, 120, 150, 10, 150, 0, 160);
    EXPECT_EQ(quiet.GetVtxH(10), 0); // no handler: nothing shown, same result
    EXPECT_EQ(gMessages.size(), 1u);
    SetAlinexMessageHandler(previous);
}

} // namespace
