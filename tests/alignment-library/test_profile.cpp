// The profile: grade lines and parabolic vertical curves against their closed forms, the
// projections in the (station, elevation) plane, and the profile members of TRoad.
// Tolerances: elevations 1e-9 m, projected stations and distances 1e-4 m (the solver's step).
#include "Alinex.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <limits>
#include <random>
#include <sstream>
#include <vector>

namespace {

struct RoadPtr {
    TRoad *r = CreateTRoad();
    ~RoadPtr() { DeleteTRoad(r); }
    TRoad *operator->() const { return r; }
};

TEST(AlinexProfile, GradeLineAndCurveElevations)
{
    TVLine line(0, 10, 100, 999, 2); // Z2 disagrees and changes nothing
    EXPECT_NEAR(line.CalcElev(50), 11.0, 1e-12);
    EXPECT_EQ(line.CalcElev(-0.00005), ALINEX_NOVALUE);
    TVCurve curve(0, 10, 100, 10, 2, -2);
    EXPECT_NEAR(curve.CalcElev(50), 10.5, 1e-12);
    // Closed form of the parabola against the fitted a s^2 + b s + c, far from station 0.
    TVCurve far(12000, 250, 12180, 251.8, 3.5, -1.5);
    double a, b, c;
    ASSERT_TRUE(far.CalcVCurve(a, b, c));
    for (double s = 12000; s <= 12180; s += 15) {
        const double x = s - 12000;
        const double want = 250 + x * 0.035 - (5.0) * x * x / (200 * 180);
        EXPECT_NEAR(far.CalcElev(s), want, 1e-9) << s;
        EXPECT_NEAR(a * s * s + b * s + c, want, 1e-6) << s;
    }
}

TEST(AlinexProfile, ProjectionsOntoAGradeLine)
{
    TVLine g(0, 0, 100, 10, 10);
    double s = 0, d = 0;
    ASSERT_TRUE(g.CalcVSta(50, 10, s, d));
    EXPECT_NEAR(s, 50.4950, 1e-4);
    EXPECT_NEAR(d, 4.9752, 1e-4);
    ASSERT_TRUE(g.CalcHSta(50, 2, s, d));
    EXPECT_NEAR(s, 49.8010, 1e-4);
    EXPECT_NEAR(d, 2.0100, 1e-4);
    // A Z2 that disagrees with Z1 and G1 (a file's rounding) moves no projection: the line is the
    // one CalcElev gives.
    TVLine rounded(0, 0, 100, 10.00004, 10);
    ASSERT_TRUE(rounded.CalcVSta(50, 10, s, d));
    EXPECT_NEAR(s, (50 + 10 * 0.1) / 1.01, 1e-12);
    EXPECT_NEAR(d, 5 / std::sqrt(1.01), 1e-12);
    TVLine level(0, 5, 100, 5, 0);
    ASSERT_TRUE(level.CalcVSta(30, 8, s, d));
    EXPECT_NEAR(s, 30, 1e-9);
    EXPECT_NEAR(d, 3, 1e-9);
    ASSERT_TRUE(level.CalcHSta(30, 2.5, s, d));
    EXPECT_NEAR(s, 30, 1e-12);
    EXPECT_NEAR(d, 2.5, 1e-12);
    EXPECT_FALSE(level.CalcVSta(101, 8, s, d));
}

// Points on the normal of a vertical curve project back to the curve station and distance.
TEST(AlinexProfile, ProjectionsOntoAVerticalCurve)
{
    struct Case {
        double g1, g2;
    } cases[] = {{3, -2}, {-4, 1}, {0.5, 0.4}, {8, -8}};
    for (const Case &c : cases) {
        const double s1 = 5000, L = 200, z1 = 120;
        TVCurve curve(s1, z1, s1 + L, z1 + L * (c.g1 + c.g2) / 200, c.g1, c.g2);
        for (double f : {0.1, 0.5, 0.9}) {
            const double st = s1 + f * L;
            const double slope = c.g1 / 100 - (c.g1 - c.g2) * (st - s1) / (100 * L);
            const double nx = -slope / std::hypot(1, slope), nz = 1 / std::hypot(1, slope);
            for (double h : {-3.0, 0.0, 2.0}) {
                const double ps = st + h * nx, pz = curve.CalcElev(st) + h * nz;
                double s = 0, d = 0;
                ASSERT_TRUE(curve.CalcVSta(ps, pz, s, d)) << c.g1 << " " << f << " " << h;
                EXPECT_NEAR(s, st, 1e-4) << c.g1 << " " << f << " " << h;
                EXPECT_NEAR(d, h, 1e-4) << c.g1 << " " << f << " " << h;
            }
        }
    }
}

TEST(AlinexProfile, RoadProfileMembers)
{
    RoadPtr road;
    double so = -1, d = -1;
    EXPECT_FALSE(road->CalcVStation(10, 10, so, d));
    EXPECT_EQ(so, -1);
    EXPECT_EQ(road->CalcElev(10), ALINEX_NOVALUE);
    ASSERT_TRUE(road->AddLineV(0, 100, 100, 102, 2));
    EXPECT_FALSE(road->AddLineV(100, 102, 100.0009, 102, 0));
    ASSERT_TRUE(road->AddCurveV(100, 102, 200, 102, 2, -2));
    EXPECT_FALSE(road->AddCurveV(100.0005, 102, 300, 100, 0, 0));
    ASSERT_TRUE(road->AddLineV(200, 102, 300, 100, -2));
    EXPECT_EQ(road->VN, 3);
    EXPECT_EQ(road->GetVSegType(100), 0); // shared station: the earlier element
    EXPECT_EQ(road->GetSegIndexV(100), 0);
    // A hair past the joint: the curve, not the line before it, which has no elevation there.
    EXPECT_EQ(road->GetSegIndexV(100.00005), 1);
    EXPECT_NEAR(road->CalcElev(100.00005), 102 + 0.00005 * 0.02, 1e-12);
    EXPECT_NEAR(road->GetLengthV(100.00005), 100.00005, 1e-9);
    EXPECT_EQ(road->GetVSegType(150), 1);
    EXPECT_EQ(road->GetVSegType(301), -1);
    EXPECT_EQ(road->CalcElev(-0.00005), ALINEX_NOVALUE);
    EXPECT_NEAR(road->CalcElev(150), 102.5, 1e-12);
    road->CalcLength();
    EXPECT_EQ(road->TotalLengthV, 300);
    EXPECT_NEAR(road->MaxElev, 102.5, 1e-12); // the curve middle counts
    EXPECT_NEAR(road->MinElev, 100, 1e-12);
    EXPECT_EQ(road->GetLengthV(-4), 4);
    EXPECT_EQ(road->GetLengthV(150), 150);
    double mn, mx;
    road->MinMaxV(mn, mx);
    EXPECT_EQ(mx, 102); // ends only

    // Projections need the horizontal alignment to carry the station across gaps.
    EXPECT_FALSE(road->CalcVStation(50, 110, so, d));
    ASSERT_TRUE(road->AddLine(0, 0, 0, 300, 0, 300, -1));
    ASSERT_TRUE(road->CalcVStation(50, 103, so, d));
    EXPECT_NEAR(so, 50 + 2 * 0.02 / std::sqrt(1 + 0.0004) / std::sqrt(1 + 0.0004), 1e-4);
    EXPECT_NEAR(d, 2 / std::sqrt(1.0004), 1e-4);
    double dz = 0;
    ASSERT_TRUE(road->CalcHSta(150, 1.5, so, dz));
    EXPECT_NEAR(so, 150, 1e-9);
    EXPECT_NEAR(dz, 1.5, 1e-9);

    // The eight-argument coordinate query carries the profile elevation, or the no-value past it.
    double E0, N0, E, N, Z, dir;
    EXPECT_EQ(road->CalcStaCoord(150, 0, E0, N0, E, N, Z, dir), 0);
    EXPECT_NEAR(Z, 102.5, 1e-12);
    road->ClearVN();
    ASSERT_TRUE(road->AddLineV(0, 50, 100, 50, 0));
    EXPECT_EQ(road->CalcStaCoord(150, 0, E0, N0, E, N, Z, dir), 0);
    EXPECT_EQ(Z, ALINEX_NOVALUE);
    ASSERT_EQ(road->GetStaPnt(150), 1);
    EXPECT_EQ(road->StaPnt.Z, 0.0);
}

// Finite numbers can still give elevations that are not: a curve whose grade difference is beyond
// the double range read -inf and NaN, a grade that fits but whose rise over the element does not read
// inf at its end. ElevationsFinite is checked against CalcElev itself along each element.
TEST(AlinexProfile, ElevationsFiniteTellsElementsWhoseElevationsOverflow)
{
    const double inf = std::numeric_limits<double>::infinity();
    const struct {
        const char *what;
        bool curve;
        double s1, z1, s2, z2, g1, g2;
        bool finite;
    } cases[] = {
        {"an ordinary curve", true, 0, 10, 100, 10, 2, -2, true},
        {"a grade difference beyond the range", true, 0.5, 8.5e305, 1.5, 8.5e305, 1.7e308, -1.7e308, false},
        {"the same grade on a line", false, 0, 0, 1, 1.7e306, 1.7e308, 0, true},
        {"a grade that fits, its rise does not", false, 0, 0, 10, 1.8e306, 1.8e307, 0, false},
        {"a bend that fits", true, 0, 0, 10, 0, 1e305, -1e305, true},
        {"a bend that does not", true, 0, 0, 10, 0, 1e306, -1e306, false},
        {"a sum beyond the range at the far end", false, 0, 1.79e308, 1, 1.79e308, 1e308, 0, false},
        {"an end grade that is no number", true, 0, 0, 10, 0, 1, std::nan(""), false},
        {"an infinite end", false, 0, 0, inf, 0, 0, 0, false},
        {"a curve of no length", true, 5, 0, 5, 0, 1, -1, true},
        {"a curve of no length whose grades overflow", true, 5, 0, 5, 0, 1.7e308, -1.7e308, false},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.what);
        TVLine line(c.s1, c.z1, c.s2, c.z2, c.g1);
        TVCurve curve(c.s1, c.z1, c.s2, c.z2, c.g1, c.g2);
        TVSegment &v = c.curve ? static_cast<TVSegment &>(curve) : line;
        EXPECT_EQ(v.ElevationsFinite(), c.finite);
        if (!(c.s2 > c.s1) || !std::isfinite(c.s2))
            continue;
        bool allFinite = true;
        for (int k = 0; k <= 16; ++k)
            allFinite = allFinite && std::isfinite(v.CalcElev(k == 16 ? c.s2 : c.s1 + (c.s2 - c.s1) * k / 16));
        EXPECT_EQ(allFinite, c.finite);
    }
}

// ---- sections of a slope tunnel at the joints of the profile --------------------------------
//
// A section point (x, y) at station s stands y along the profile's upward normal at s; near a joint
// it lands over the neighbouring element. The profile is built from vertical intersection points
// as the VIP input builds it, and checked against its closed form written around the VIPs.
// Tolerances: the set-out station and height and the reduction's station and distance 1e-8 m (the
// foot's iteration settles to 1e-12; the straight across a dropped grade line of 0.1 mm takes its
// grade from the elevations at its ends, 1e-11 m apart), against 1e-6 m that the program's round
// trip needs.

struct Vip {
    double S, Z, L; // station, elevation, length of the curve about it (0: a grade break)
};

class VipProfile {
public:
    explicit VipProfile(std::vector<Vip> v) : vip_(std::move(v)) {}

    // The elements as the VIP input adds them: grade lines between the curves; what is shorter than
    // the road's tolerance (a line between curves that meet, a curve of length 0) is left out.
    void AddTo(TRoad &road) const
    {
        const size_t n = vip_.size();
        for (size_t i = 1; i + 1 < n; ++i) {
            const double g1 = Grade(i - 1), g2 = Grade(i), L = vip_[i].L, Lp = vip_[i - 1].L;
            road.AddLineV(vip_[i - 1].S + Lp / 2, vip_[i - 1].Z + Lp / 2 * g1, vip_[i].S - L / 2,
                          vip_[i].Z - L / 2 * g1, g1 * 100);
            road.AddCurveV(vip_[i].S - L / 2, vip_[i].Z - L / 2 * g1, vip_[i].S + L / 2, vip_[i].Z + L / 2 * g2,
                           g1 * 100, g2 * 100);
        }
        road.AddLineV(vip_[n - 2].S + vip_[n - 2].L / 2, vip_[n - 2].Z + vip_[n - 2].L / 2 * Grade(n - 2),
                      vip_[n - 1].S, vip_[n - 1].Z, Grade(n - 2) * 100);
    }

    // Elevation and grade (ratio); at a grade break the grade of the element before it.
    double Z(double s) const
    {
        double z = 0, g = 0;
        At(s, z, g);
        return z;
    }
    double G(double s) const
    {
        double z = 0, g = 0;
        At(s, z, g);
        return g;
    }
    // The stations where one element meets the next.
    std::vector<double> Joints() const
    {
        std::vector<double> j;
        for (size_t i = 1; i + 1 < vip_.size(); ++i) {
            if (vip_[i].L == 0) {
                j.push_back(vip_[i].S);
                continue;
            }
            for (double s : {vip_[i].S - vip_[i].L / 2, vip_[i].S + vip_[i].L / 2})
                if (j.empty() || j.back() != s)
                    j.push_back(s);
        }
        return j;
    }
    bool HasGradeBreak() const
    {
        for (size_t i = 1; i + 1 < vip_.size(); ++i)
            if (vip_[i].L == 0 && Grade(i - 1) != Grade(i))
                return true;
        return false;
    }
    double First() const { return vip_.front().S; }
    double Last() const { return vip_.back().S; }

    // The profile's nearest point to (s, z): about every nearest sample of a dense sampling, the
    // station where the squared distance stops falling (found by halving), the nearest of them
    // taken. Its station and signed distance.
    void Nearest(double s, double z, double &foot, double &d) const
    {
        const auto dist = [&](double t) { return std::hypot(t - s, Z(t) - z); };
        const auto slope = [&](double t) { return (t - s) + (Z(t) - z) * G(t); }; // half its derivative
        const double lo = std::max(First(), s - 3), hi = std::min(Last(), s + 3), step = 0.002;
        const int n = static_cast<int>((hi - lo) / step);
        std::vector<double> at(n + 1), r(n + 1);
        for (int k = 0; k <= n; ++k) {
            at[k] = k == n ? hi : lo + k * step;
            r[k] = dist(at[k]);
        }
        double best = std::numeric_limits<double>::infinity();
        for (int k = 0; k <= n; ++k) {
            if ((k > 0 && r[k - 1] < r[k]) || (k < n && r[k + 1] < r[k]))
                continue;
            double a = at[std::max(k - 1, 0)], b = at[std::min(k + 1, n)];
            for (int it = 0; it < 200 && b - a > 0; ++it) {
                const double m = a + (b - a) / 2;
                (slope(m) < 0 ? a : b) = m;
            }
            if (dist(a) < best) {
                best = dist(a);
                foot = a;
            }
        }
        d = z < Z(foot) ? -best : best;
    }

private:
    double Grade(size_t i) const { return (vip_[i + 1].Z - vip_[i].Z) / (vip_[i + 1].S - vip_[i].S); }
    // The first stretch holding s, in the order of the elements: a grade line between VIPs k and
    // k + 1 or the curve about VIP k, each written from its VIP.
    void At(double s, double &z, double &g) const
    {
        const size_t n = vip_.size();
        for (size_t k = 0; k + 1 < n; ++k) {
            const double from = vip_[k].S + vip_[k].L / 2, to = vip_[k + 1].S - vip_[k + 1].L / 2;
            if ((from <= s && s <= to) || (k + 2 == n && s > to)) {
                z = vip_[k].Z + Grade(k) * (s - vip_[k].S);
                g = Grade(k);
                return;
            }
            const double L = vip_[k + 1].L, b = to;
            if (L > 0 && b <= s && s <= b + L) {
                const double g1 = Grade(k), g2 = Grade(k + 1);
                z = vip_[k + 1].Z + g1 * (s - vip_[k + 1].S) + (g2 - g1) * (s - b) * (s - b) / (2 * L);
                g = g1 + (g2 - g1) * (s - b) / L;
                return;
            }
        }
        z = vip_[0].Z + Grade(0) * (s - vip_[0].S);
        g = Grade(0);
    }
    std::vector<Vip> vip_;
};

struct RoundTrip {
    double worstSetOut = 0, worstBack = 0, worstNearest = 0;
    int points = 0, crossing = 0, failures = 0;

    // Sets out (s, y) on the road, checks it against the closed form, reduces it back and checks the
    // foot against the profile's nearest point; that is (s, y) itself unless, at a grade break, the
    // sections of the two sides cross there.
    void Check(TRoad &road, const VipProfile &p, double s, double y)
    {
        SCOPED_TRACE(testing::Message() << "station " << s << " height " << y);
        ++points;
        const double g = p.G(s), c = 1 / std::hypot(1.0, g);
        const double ps = s - y * g * c, pz = p.Z(s) + y * c;
        double staH = 0, dz = 0;
        if (!road.CalcHSta(s, y, staH, dz)) {
            ++failures;
            ADD_FAILURE() << "no set-out";
            return;
        }
        worstSetOut = std::max({worstSetOut, std::fabs(staH - ps), std::fabs(p.Z(staH) + dz - pz)});
        EXPECT_NEAR(staH, ps, 1e-8);
        EXPECT_NEAR(road.CalcElev(staH) + dz, pz, 1e-8);
        double so = 0, d = 0;
        if (!road.CalcVStation(staH, road.CalcElev(staH) + dz, so, d)) {
            ++failures;
            ADD_FAILURE() << "no reduction";
            return;
        }
        double nf = 0, nd = 0;
        p.Nearest(ps, pz, nf, nd);
        // Two nearest points a hair apart in distance (sections crossing) may go either way.
        if (std::fabs(std::fabs(nd) - std::fabs(d)) > 1e-9 || std::fabs(nf - so) <= 1e-6) {
            worstNearest = std::max({worstNearest, std::fabs(so - nf), std::fabs(d - nd)});
            EXPECT_NEAR(so, nf, 1e-6);
            EXPECT_NEAR(d, nd, 1e-8);
        }
        if (std::fabs(nd) < std::fabs(y) - 1e-9) {
            ++crossing;
            EXPECT_TRUE(p.HasGradeBreak()) << "a nearer point than the section's own on a smooth profile";
            return;
        }
        worstBack = std::max({worstBack, std::fabs(so - s), std::fabs(d - y)});
        EXPECT_NEAR(so, s, 1e-8);
        EXPECT_NEAR(d, y, 1e-8);
    }
};

// The profile on a straight plan running north.
void StraightRoad(TRoad &road, const VipProfile &p)
{
    EXPECT_TRUE(road.AddLine(p.First() - 50, 0, p.First() - 50, p.Last() + 50, 0, p.Last() + 50, -1));
    p.AddTo(road);
}

// The crest +12 % to -12 % and the sag -12 % to +12 % over 100-160 (VIP 130, curve 60), and the same
// with the grades breaking at 130 without a curve: points from 3 m below to 12 m above the axis at
// and a hair beside both joints set out on the closed form and come back to their section position.
TEST(AlinexProfile, SectionPointsAtTheJointsOfCrestAndSag)
{
    const struct {
        const char *what;
        std::vector<Vip> vip;
    } profiles[] = {
        {"crest", {{0, 50, 0}, {130, 65.6, 60}, {300, 45.2, 0}}},
        {"sag", {{0, 65.6, 0}, {130, 50, 60}, {300, 70.4, 0}}},
        {"crest without a curve", {{0, 50, 0}, {130, 65.6, 0}, {300, 45.2, 0}}},
        {"sag without a curve", {{0, 65.6, 0}, {130, 50, 0}, {300, 70.4, 0}}},
    };
    const double stations[] = {99.9,   99.99,  99.999, 100.0, 100.00005, 100.001, 100.002, 100.005, 100.01,
                               100.02, 100.05, 100.1,  129.9, 130.0,     130.1,   159.9,   159.99,  159.999,
                               160.0,  160.00005, 160.001, 160.01, 160.1};
    const double heights[] = {-3, -1.5, -0.2, 0, 0.2, 1.5, 2.5, 5, 7.5, 10, 12};
    for (const auto &pr : profiles) {
        SCOPED_TRACE(pr.what);
        const VipProfile p(pr.vip);
        RoadPtr road;
        StraightRoad(*road.r, p);
        RoundTrip trip;
        for (double s : stations)
            for (double y : heights)
                trip.Check(*road.r, p, s, y);
        EXPECT_EQ(trip.failures, 0);
        // The sections cross only beside a grade break, on its inner side.
        EXPECT_EQ(trip.crossing > 0, p.HasGradeBreak());
    }
}

// At a grade break the sections fan out on the outer side: a point between the two end normals
// (through which no section passes) reduces to the break at its distance from it; inside, a point
// beside both grade lines takes the nearer. Past the profile's ends there is no foot.
TEST(AlinexProfile, GradeBreakAndProfileEnds)
{
    const VipProfile crest({{0, 50, 0}, {130, 65.6, 0}, {300, 45.2, 0}});
    RoadPtr road;
    StraightRoad(*road.r, crest);
    double so = 0, d = 0;
    for (double ds : {-0.5, 0.0, 0.3}) {
        ASSERT_TRUE(road->CalcVStation(130 + ds, 65.6 + 5, so, d)) << ds;
        EXPECT_NEAR(so, 130, 1e-12) << ds;
        EXPECT_NEAR(d, std::hypot(ds, 5), 1e-12) << ds;
    }
    // 0.2 m past the break and 3 m down: beside both lines, 0.2 m nearer the second.
    const double c = 1 / std::hypot(1, 0.12), z = 65.6 - 0.2 * 0.12 - 3;
    const double d1 = (z - (65.6 + 0.2 * 0.12)) * c, d2 = (z - (65.6 - 0.2 * 0.12)) * c;
    ASSERT_TRUE(road->CalcVStation(130.2, z, so, d));
    EXPECT_NEAR(d, std::fabs(d1) < std::fabs(d2) ? d1 : d2, 1e-12);
    EXPECT_NEAR(d, d2, 1e-12);
    // The first end: on its normal the point is beside, a millimetre past it nothing is.
    const double g = 0.12;
    ASSERT_TRUE(road->CalcVStation(0 - 4 * g * c, 50 + 4 * c, so, d));
    EXPECT_NEAR(so, 0, 1e-9);
    EXPECT_NEAR(d, 4, 1e-12);
    EXPECT_FALSE(road->CalcVStation(0 - 4 * g * c - 0.001, 50 + 4 * c, so, d));
    EXPECT_FALSE(road->CalcVStation(300.001, 45.2, so, d));
    double dz = 0;
    EXPECT_FALSE(road->CalcHSta(0, 4, so, dz)); // lands before the profile
    EXPECT_FALSE(road->CalcHSta(300.001, 1, so, dz));
}

// Random profiles with crests and sags up to 16 %, curves of 4-200 m (radii from 12.5 m), grade
// breaks, curves starting at a grade break, curves that follow each other directly or across a
// grade line the road drops as too short; section
// points 3 m below to 12 m above the axis at and within 0.5 m of every joint, against the closed
// form and the nearest point found by sampling.
TEST(AlinexProfile, RandomSectionPointsBesideJointsComeBack)
{
    std::mt19937 rng(20240611);
    std::uniform_real_distribution<double> grade(-0.16, 0.16), unit(0, 1), height(-3, 12), beside(-0.5, 0.5);
    RoundTrip trip;
    for (int prof = 0; prof < 60; ++prof) {
        std::vector<Vip> vip{{1000, 200, 0}};
        const int n = 3 + prof % 4;
        double gPrev = grade(rng);
        for (int i = 1; i <= n; ++i) {
            const double spacing = std::round(20 + 120 * unit(rng));
            Vip v{vip.back().S + spacing, 0, 0};
            v.Z = vip.back().Z + gPrev * spacing;
            vip.push_back(v);
            gPrev = grade(rng);
        }
        vip.push_back({vip.back().S + 60, vip.back().Z + gPrev * 60, 0});
        // Curve lengths in the room the neighbours leave; in a third of the profiles consecutive
        // curves meet, in another third they leave a grade line of 0.1-0.9 mm between them, which
        // the road drops; a fifth of the VIPs have no curve.
        for (size_t i = 1; i + 1 < vip.size(); ++i) {
            // Every joint at least 4 m inside the profile's ends, which a section 12 m high may not pass.
            const double room =
                std::min(vip[i].S - vip[i - 1].S - (i == 1 ? 4 : vip[i - 1].L / 2), vip[i + 1].S - vip[i].S - 4) * 2;
            const double r = unit(rng);
            const double meet = 2 * std::floor(room / 2), nearly = meet - 2 * (0.0001 + 0.0008 * unit(rng));
            vip[i].L = r < 0.2                         ? 0
                       : prof % 3 == 0 && r > 0.6     ? std::min(room, meet)
                       : prof % 3 == 1 && r > 0.6     ? std::min(room, nearly)
                                                      : std::min(room, std::round(4 + 116 * unit(rng)));
            if (vip[i].L < 4)
                vip[i].L = 0;
        }
        const VipProfile p(vip);
        RoadPtr road;
        StraightRoad(*road.r, p);
        std::ostringstream vips;
        for (const Vip &v : vip)
            vips << " (" << v.S << ", " << v.Z << ", " << v.L << ")";
        SCOPED_TRACE("profile " + std::to_string(prof) + ", VIPs" + vips.str());
        for (double j : p.Joints()) {
            std::vector<double> at{j, j - 1e-4, j + 1e-4, j - 0.001, j + 0.001, j - 0.01, j + 0.01, j - 0.5, j + 0.5};
            for (int k = 0; k < 6; ++k)
                at.push_back(j + beside(rng));
            for (double s : at)
                for (double y : {-3.0, 0.0, 12.0, height(rng), height(rng), height(rng)})
                    trip.Check(*road.r, p, s, y);
        }
    }
    EXPECT_EQ(trip.failures, 0);
    EXPECT_GT(trip.crossing, 0); // grade breaks were met
    std::printf("%d section points: worst set-out %.2e m, back to the section %.2e m, from the nearest "
                "point %.2e m; %d inside crossing sections\n",
                trip.points, trip.worstSetOut, trip.worstBack, trip.worstNearest, trip.crossing);
}

} // namespace
