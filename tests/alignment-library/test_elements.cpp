// Horizontal elements against closed forms (lines, arcs, cubic parabolas) and exact Fresnel
// integrals (clothoids). Tolerances: coordinates 1e-7 m, directions 1e-9 rad, stations and
// offsets from projections 1e-6 m.
#include "Alinex.h"
#include "alinex_reference.h"

#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <numbers>
#include <string>

namespace {
constexpr double kPi = std::numbers::pi;
constexpr double kCoordTol = 1e-7;
constexpr double kDirTol = 1e-9;
constexpr double kStaTol = 1e-6;

// Folds the difference into -pi to pi, so azimuths that differ by full turns compare as equal. The
// reference azimuths are never normalised: an arc starting at 6.0 and turning 1.5 rad ends at 7.5,
// which must match 1.217 from the library.
double AngleDiff(double a, double b) { return std::remainder(a - b, 2.0 * kPi); }

// The point at offset o right of the tangent azimuth az from (E, N).
void Beside(double E, double N, double az, double o, double &pe, double &pn)
{
    // Adding a quarter turn to a clockwise azimuth points to the right, so az = 0 and o = 5 gives
    // (E + 5, N). This is the sign CalcSta is expected to return in its offset.
    pe = E + o * std::sin(az + kPi / 2);
    pn = N + o * std::cos(az + kPi / 2);
}

// Makes the library element of one reference element.
std::unique_ptr<THSegment> Make(const ref::Elem &el)
{
    // Both spiral cases become a THClothoid. The last argument says which end has zero curvature
    // (1 for P1, 0 for P2), and the azimuth before it must be the tangent at that same end, hence
    // az1 in one case and az2 in the other.
    switch (el.kind) {
    case ref::Kind::Line:
        return std::make_unique<THLine>(el.sta1, el.e1, el.n1, el.sta2, el.e2, el.n2);
    case ref::Kind::Arc:
        return std::make_unique<THCircle>(el.sta1, el.e1, el.n1, el.sta2, el.e2, el.n2, el.R);
    case ref::Kind::SpiralIn:
        return std::make_unique<THClothoid>(el.sta1, el.e1, el.n1, el.sta2, el.e2, el.n2, el.R, el.A, el.az1, 1);
    case ref::Kind::SpiralOut:
        return std::make_unique<THClothoid>(el.sta1, el.e1, el.n1, el.sta2, el.e2, el.n2, el.R, el.A, el.az2, 0);
    }
    return nullptr;
}

// Every query of one element checked against its reference: points and directions along it, and
// points beside it (both sides, on the axis, towards the centre of curvature) projected back.
void CheckAgainstReference(const ref::Elem &el, const std::string &what)
{
    auto seg = Make(el);
    // Reference stations are plain lengths, so a multiplier other than 1 means the element worked
    // out another length and every later comparison would be off. A failed ASSERT leaves only this
    // helper; the caller's table goes on with its next case.
    ASSERT_NEAR(seg->IOStaMult, 1.0, 1e-9) << what;
    const double L = el.Length();
    // The fractions 1e-4 / L and 1 - 1e-4 / L land 0.0001 m inside each end, whatever the length
    // of the element.
    for (double f : {0.0, 1e-4 / L, 0.1, 0.25, 0.5, 0.75, 0.9, 1.0 - 1e-4 / L, 1.0}) {
        const double s = el.sta1 + f * L;
        double e, n, az;
        el.At(s, e, n, az);
        double E = 0, N = 0, dir = 0;
        EXPECT_TRUE(seg->CalcStaCoord(s, E, N, dir)) << what << " s=" << s;
        EXPECT_NEAR(E, e, kCoordTol) << what << " s=" << s;
        EXPECT_NEAR(N, n, kCoordTol) << what << " s=" << s;
        // The library's direction is the right-hand normal, not the tangent, so the reference
        // azimuth gets a quarter turn added.
        EXPECT_NEAR(AngleDiff(dir, az + kPi / 2), 0.0, kDirTol) << what << " s=" << s;

        // Offsets towards the centre up to half the local radius of curvature and half the end
        // radius: the foot is unique and the point stays short of where the end normals cross.
        double rho = 1e9;
        if (el.kind == ref::Kind::Arc)
            rho = std::fabs(el.R);
        // A clothoid's radius at distance d from its zero-curvature end is A * A / d: with A = 120
        // and d = 24 it is 600 m. At that end itself d is 0, so the condition skips the division
        // and the near-straight 1e9 stands.
        if (el.kind == ref::Kind::SpiralIn && s > el.sta1)
            rho = el.A * el.A / (s - el.sta1);
        if (el.kind == ref::Kind::SpiralOut && s < el.sta2)
            rho = el.A * el.A / (el.sta2 - s);
        // A line has R = 0, which makes the last offset below zero in size and merely repeats the
        // point on the axis.
        const double inward = el.R > 0 ? 1.0 : -1.0; // towards the centre of curvature
        for (double o : {0.0, 0.5, -0.5, 20.0, -20.0, inward * std::fmin(0.5 * rho, 0.5 * std::fabs(el.R))}) {
            // Drops fixed offsets too large for a tight curve. With rho = 30 the limit is 18, so
            // 20 and -20 are skipped while the inward 15 is still tested.
            if (std::fabs(o) > 0.6 * rho)
                continue;
            double pe, pn;
            Beside(e, n, az, o, pe, pn);
            // Starts from a value none of the tested offsets has, so an offset left unwritten
            // fails the comparison.
            double off = -99;
            const double got = seg->CalcSta(pe, pn, off);
            ASSERT_NE(got, ALINEX_NOVALUE) << what << " s=" << s << " o=" << o;
            EXPECT_NEAR(got, s, kStaTol) << what << " s=" << s << " o=" << o;
            EXPECT_NEAR(off, o, kStaTol) << what << " s=" << s << " o=" << o;
        }
    }
    // Before the start and past the end, along the end tangents.
    double off = 0;
    // Half a metre outside along the end tangent there is no perpendicular foot on the element, so
    // the answer must be the no-value mark and not the station of the nearest end.
    EXPECT_EQ(seg->CalcSta(el.e1 - 0.5 * std::sin(el.az1), el.n1 - 0.5 * std::cos(el.az1), off), ALINEX_NOVALUE)
        << what;
    EXPECT_EQ(seg->CalcSta(el.e2 + 0.5 * std::sin(el.az2), el.n2 + 0.5 * std::cos(el.az2), off), ALINEX_NOVALUE)
        << what;
    double E, N, dir;
    EXPECT_FALSE(seg->CalcStaCoord(el.sta2 + 0.01, E, N, dir)) << what;
    EXPECT_FALSE(seg->CalcStaCoord(el.sta1 - 0.01, E, N, dir)) << what;
}

TEST(AlinexLine, StationsOffsetsAndEnds)
{
    THLine line(1000, 0, 0, 1100, 0, 100);
    double off = 0;
    EXPECT_NEAR(line.CalcSta(5, 50, off), 1050, 1e-9);
    EXPECT_NEAR(off, 5, 1e-9);
    EXPECT_NEAR(line.CalcSta(-5, 50, off), 1050, 1e-9);
    EXPECT_NEAR(off, -5, 1e-9);
    EXPECT_EQ(line.CalcSta(0, 150, off), ALINEX_NOVALUE);
    // The end perpendicular still belongs to the element: a foot exactly on P2 gets the end
    // station.
    EXPECT_NEAR(line.CalcSta(0, 100, off), 1100, 1e-9); // on the end perpendicular
    double E, N, dir;
    EXPECT_TRUE(line.CalcStaCoord(1050, E, N, dir));
    EXPECT_NEAR(E, 0, 1e-12);
    EXPECT_NEAR(N, 50, 1e-12);
    EXPECT_NEAR(dir, kPi / 2, 1e-12);
    // A station 0.000005 past the end is accepted, whereas CheckAgainstReference expects 0.01 past
    // it to be refused.
    EXPECT_TRUE(line.CalcStaCoord(1100.000005, E, N, dir));
    EXPECT_EQ(E, 0.0); // snapped exactly onto the end point
    EXPECT_EQ(N, 100.0);
}

TEST(AlinexLine, BrokenChainageScalesStations)
{
    THLine line(0, 0, 0, 100.5, 100, 0); // 100 m long, 100.5 of stations
    // The multiplier is station span over geometric length, 100.5 / 100. A foot 50 m along
    // therefore has station 50 * 1.005 = 50.25, and a point north of this eastbound line lies to
    // its left, giving -3.
    EXPECT_NEAR(line.IOStaMult, 1.005, 1e-12);
    double off = 0;
    EXPECT_NEAR(line.CalcSta(50, 3, off), 50.25, 1e-9);
    EXPECT_NEAR(off, -3, 1e-9);
    double E, N, dir;
    EXPECT_TRUE(line.CalcStaCoord(50.25, E, N, dir));
    EXPECT_NEAR(E, 50, 1e-9);
}

TEST(AlinexArc, QuarterAndThreeQuarterArcs)
{
    // Two circles of radius 100 pass through these end points, centred at (100, 0) and (0, 100).
    // The station span decides: 157.08 is a quarter turn, so the right-turning arc takes the
    // centre to the right of the chord. The 471.24 span further down selects the other one.
    THCircle near(0, 0, 0, 157.0796, 100, 100, 100);
    EXPECT_NEAR(near.CE, 100, 1e-9);
    EXPECT_NEAR(near.CN, 0, 1e-9);
    double E, N, dir, off = 0;
    EXPECT_TRUE(near.CalcStaCoord(78.5398, E, N, dir));
    EXPECT_NEAR(E, 29.289, 1e-3);
    EXPECT_NEAR(N, 70.711, 1e-3);
    EXPECT_NEAR(dir, 3 * kPi / 4, 1e-5);
    EXPECT_NE(near.CalcSta(50, 50, off), ALINEX_NOVALUE);
    // The point is 70.711 from the centre, so it lies 100 - 70.711 = 29.289 inside the arc, on the
    // right of a right turn.
    EXPECT_NEAR(off, 29.289, 1e-3);

    THCircle far(0, 0, 0, 471.2389, 100, 100, 100); // station span of the 270 degree arc
    EXPECT_NEAR(far.CE, 0, 1e-9);
    EXPECT_NEAR(far.CN, 100, 1e-9);
    EXPECT_NEAR(far.IOStaMult, 1.0, 1e-6);
    EXPECT_TRUE(far.CalcStaCoord(235.6194, E, N, dir));
    EXPECT_NEAR(E, -70.711, 1e-3);
    EXPECT_NEAR(N, 170.711, 1e-3);
    EXPECT_NEAR(dir, 3 * kPi / 4, 1e-5);

    THCircle none(0, 0, 0, 200, 100, 100, 60); // chord 141.42 > 2 * 60
    EXPECT_EQ(none.CalcCenter(), -1);
}

TEST(AlinexArc, ClosedFormTable)
{
    struct Case {
        const char *name;
        double R, L, az;
    } cases[] = {{"right gentle", 2000, 400, 0.3},   {"left gentle", -2000, 400, 5.9},
                 {"right tight", 30, 60, 1.0},       {"left tight", -30, 60, 4.0},
                 {"right over half circle", 50, 250, 2.0}, {"left over half circle", -50, 250, 3.0},
                 {"passes north", 100, 150, 6.0},    {"left passes north", -100, 150, 0.4}};
    // The element receives only end points, stations and signed radius, so it has to recover the
    // centre itself. Lengths above pi * |R|, such as 250 m at radius 50 (5 rad), require the far
    // centre.
    for (const Case &c : cases) {
        ref::Chain ch(500000.0, 2100000.0, c.az, 1234.5);
        ch.Arc(c.R, c.L);
        CheckAgainstReference(ch.elems[0], c.name);
    }
}

// Points near the centre of curvature still get the station of their angle.
TEST(AlinexArc, PointsNearTheCentre)
{
    ref::Chain ch(1000, 1000, 0.7, 0);
    ch.Arc(80, 100);
    const ref::Elem &el = ch.elems[0];
    auto seg = Make(el);
    for (double s : {10.0, 50.0, 90.0}) {
        double e, n, az;
        el.At(s, e, n, az);
        for (double o : {79.0, 79.99}) {
            double pe, pn, off = 0;
            Beside(e, n, az, o, pe, pn);
            // An error in the angle grows as the point nears the centre, by the ratio of radius to
            // remaining distance. At o = 79 the point is 1 m from the centre and the tolerance is
            // 80 times wider; at 79.99 it is 8000 times wider.
            EXPECT_NEAR(seg->CalcSta(pe, pn, off), s, 1e-6 * 80 / (80 - o) + 1e-9) << s << " " << o;
            EXPECT_NEAR(off, o, 1e-7);
        }
    }
}

TEST(AlinexClothoid, HandValues)
{
    THClothoid in(0, 0, 0, 50, 2.08101, 49.92193, 200, 100, 0, 1);
    // The length of this clothoid is A * A / R = 10000 / 200 = 50, equal to the station span. The
    // rounded end coordinates do not disturb the ratio.
    EXPECT_NEAR(in.IOStaMult, 1.0, 1e-12);
    double E, N, dir, off = 0;
    EXPECT_TRUE(in.CalcStaCoord(25, E, N, dir));
    EXPECT_NEAR(E, 0.26040, 1e-5);
    EXPECT_NEAR(N, 24.99756, 1e-5);
    // The tangent has turned by l * l / (2 * A * A) = 625 / 20000 = 0.03125 at 25 m.
    EXPECT_NEAR(dir, kPi / 2 + 0.03125, 1e-12);
    const double az = 0.03125;
    EXPECT_NEAR(in.CalcSta(E + std::sin(az + kPi / 2), N + std::cos(az + kPi / 2), off), 25, 1e-6);
    EXPECT_NEAR(off, 1, 1e-6);
    EXPECT_NEAR(in.CalcSta(E - std::sin(az + kPi / 2), N - std::cos(az + kPi / 2), off), 25, 1e-6);
    EXPECT_NEAR(off, -1, 1e-6);
    // One metre behind the start of a curve heading north, so no foot exists.
    EXPECT_EQ(in.CalcSta(0.5, -1, off), ALINEX_NOVALUE);

    // With A = 0 the curve is undefined, and the query must report failure instead of a point.
    THClothoid noParameter(0, 0, 0, 50, 2.08101, 49.92193, 200, 0, 0, 1);
    EXPECT_FALSE(noParameter.CalcStaCoord(25, E, N, dir));
}

TEST(AlinexClothoid, ExactFresnelTable)
{
    struct Case {
        const char *name;
        double R, A, az;
        bool out;
    } cases[] = {
        {"in right", 300, 120, 0.2, false},          {"in left", -300, 120, 3.5, false},
        {"out right", 300, 120, 1.1, true},          {"out left", -300, 120, 5.0, true},
        {"in tight right", 30, 30, 2.5, false},      {"out tight left", -30, 30, 0.1, true},
        {"in long left", -150, 200, 6.1, false},     {"out long right", 150, 200, 4.4, true},
        {"in flat right", 5000, 300, 0.0, false},    {"out flat left", -5000, 300, 3.14, true},
    };
    for (const Case &c : cases) {
        // The table azimuth is the start tangent for both directions; for an outgoing spiral the
        // chain derives the end tangent that Make passes on.
        ref::Chain ch(300000.0, 550000.0, c.az, 2500.0);
        if (c.out)
            ch.SpiralOut(c.R, c.A);
        else
            ch.SpiralIn(c.R, c.A);
        CheckAgainstReference(ch.elems[0], c.name);
    }
}

// With a broken chainage inside the element, stations scale by the multiplier while the shape
// and its direction follow the parameter A.
TEST(AlinexClothoid, BrokenChainageKeepsTheShape)
{
    ref::Chain ch(0, 0, 0.5, 100);
    ch.SpiralIn(300, 120); // 48 m
    const ref::Elem &el = ch.elems[0];
    THClothoid seg(el.sta1, el.e1, el.n1, el.sta1 + 48.48, el.e2, el.n2, 300, 120, el.az1, 1);
    EXPECT_NEAR(seg.IOStaMult, 1.01, 1e-12);
    double e, n, az;
    el.At(el.sta1 + 24, e, n, az);
    double E, N, dir, off = 0;
    // Length 24 m corresponds to 24.24 of stations. The direction must still come from the length:
    // 24 * 24 / 28800 = 0.02, where 24.24 would give 0.0204 and miss the tolerance.
    EXPECT_TRUE(seg.CalcStaCoord(el.sta1 + 24 * 1.01, E, N, dir));
    EXPECT_NEAR(E, e, kCoordTol);
    EXPECT_NEAR(N, n, kCoordTol);
    EXPECT_NEAR(AngleDiff(dir, az + kPi / 2), 0.0, kDirTol);
    double pe, pn;
    Beside(e, n, az, -3, pe, pn);
    EXPECT_NEAR(seg.CalcSta(pe, pn, off), el.sta1 + 24 * 1.01, kStaTol);
    EXPECT_NEAR(off, -3, kStaTol);
}

// Cubic parabola in closed form: y = -x^3/(6 R X), arc length x + x^5/(40 R^2 X^2).
TEST(AlinexCubic, ClosedFormTable)
{
    struct Case {
        const char *name;
        double R, X, az;
        int flag;
    } cases[] = {{"in right", 200, 50, 0.0, 1}, {"in left", -200, 50, 1.0, 1}, {"out right", 300, 80, 2.0, 0},
                 {"out left", -300, 80, 5.5, 0}, {"tight", 40, 30, 3.0, 1}};
    for (const Case &c : cases) {
        const double R = c.R, X = c.X, az = c.az;
        // The exact arc length has further terms. Stations here follow these two, and the 1e-12
        // check on the multiplier holds only if the element measures its length the same way. For
        // R = 200 and X = 50 the second term is 0.078125.
        auto len = [&](double x) { return x + std::pow(x, 5) / (40 * R * R * X * X); };
        const double L = len(X);
        const double E0 = 1000, N0 = 2000, sta1 = 500;
        // Local (x, y) to plan: y positive left of the forward tangent.
        auto plan = [&](double x, double y, double anchorE, double anchorN, double &E, double &N) {
            // With flag 0 the curve is measured back from P2, so only the x part changes sign; y
            // stays on the left of the forward tangent in both branches.
            if (c.flag == 1) {
                E = anchorE + x * std::sin(az) - y * std::cos(az);
                N = anchorN + x * std::cos(az) + y * std::sin(az);
            } else {
                E = anchorE - x * std::sin(az) - y * std::cos(az);
                N = anchorN - x * std::cos(az) + y * std::sin(az);
            }
        };
        auto yOf = [&](double x) { return -x * x * x / (6 * R * X); };
        // Anchor at P1 for flag 1; for flag 0 the anchor is P2, placed so that P1 lands at (E0, N0).
        double aE = E0, aN = N0;
        if (c.flag != 1) {
            double pe, pn;
            // Finds where P1 falls with the anchor at the origin, then shifts the anchor by the
            // difference.
            plan(X, yOf(X), 0, 0, pe, pn);
            aE = E0 - pe;
            aN = N0 - pn;
        }
        double e1 = E0, n1 = N0, e2, n2;
        plan(c.flag == 1 ? X : 0, c.flag == 1 ? yOf(X) : 0, aE, aN, e2, n2);
        THCubic seg(sta1, e1, n1, sta1 + L, e2, n2, R, X, az, c.flag);
        EXPECT_NEAR(seg.IOStaMult, 1.0, 1e-12) << c.name;
        for (double x : {0.0, 1.0, 10.0, 25.0, 0.7 * X, X}) {
            // With flag 0, x grows against the stations: x = 0 is the end station and x = X is
            // sta1.
            const double s = c.flag == 1 ? sta1 + len(x) : sta1 + L - len(x);
            double pe, pn;
            plan(x, yOf(x), aE, aN, pe, pn);
            // Forward tangent: along increasing station.
            double te, tn;
            // The slope of the curve is -x * x / (2 * R * X). Passing (1, slope) with a zero
            // anchor rotates it into plan as a direction; with flag 0 that vector points back
            // along the stations and has to be reversed.
            plan(1, -x * x / (2 * R * X), 0, 0, te, tn);
            if (c.flag != 1) {
                te = -te;
                tn = -tn;
            }
            const double taz = std::atan2(te, tn);
            double E, N, dir;
            EXPECT_TRUE(seg.CalcStaCoord(s, E, N, dir)) << c.name << " x=" << x;
            EXPECT_NEAR(E, pe, kCoordTol) << c.name << " x=" << x;
            EXPECT_NEAR(N, pn, kCoordTol) << c.name << " x=" << x;
            EXPECT_NEAR(AngleDiff(dir, taz + kPi / 2), 0.0, kDirTol) << c.name << " x=" << x;
            for (double o : {0.0, 1.0, -1.0, 10.0, -10.0}) {
                double qe, qn, off = 0;
                Beside(pe, pn, taz, o, qe, qn);
                const double got = seg.CalcSta(qe, qn, off);
                ASSERT_NE(got, ALINEX_NOVALUE) << c.name << " x=" << x << " o=" << o;
                EXPECT_NEAR(got, s, kStaTol) << c.name << " x=" << x << " o=" << o;
                EXPECT_NEAR(off, o, kStaTol) << c.name << " x=" << x << " o=" << o;
            }
        }
    }
}

TEST(AlinexCubic, HandValues)
{
    THCubic seg(0, 0, 0, 50.078125, 2.08333, 50, 200, 50, 0, 1);
    EXPECT_NEAR(seg.IOStaMult, 1.0, 1e-12);
    double E, N, dir, off = 0;
    EXPECT_TRUE(seg.CalcStaCoord(25, E, N, dir));
    // Station 25 is arc length, so x is slightly shorter: 25 - 0.00244 = 24.99756, and x * x * x /
    // 60000 gives 0.26034.
    EXPECT_NEAR(E, 0.26034, 1e-5);
    EXPECT_NEAR(N, 24.99756, 1e-5);
    // dir is already the right-hand normal, so this steps 1 m to the right without another quarter
    // turn.
    EXPECT_NEAR(seg.CalcSta(E + std::sin(dir), N + std::cos(dir), off), 25, 1e-6);
    EXPECT_NEAR(off, 1, 1e-6);
    // X = 0 would be a divisor in the curve equation, so no point may be returned.
    THCubic zero(0, 0, 0, 50, 2, 50, 200, 0, 0, 1);
    EXPECT_FALSE(zero.CalcStaCoord(25, E, N, dir));
}

TEST(AlinexBase, BaseElementAnswersNothing)
{
    THSegment base;
    // The non-zero starting values show that the base class leaves the caller's variables
    // untouched. Its CalcSta returns plain 0.0.
    double off = 5, E = 1, N = 2, dir = 3;
    EXPECT_EQ(base.CalcSta(1, 1, off), 0.0);
    EXPECT_EQ(off, 5);
    EXPECT_FALSE(base.CalcStaCoord(0, E, N, dir));
    EXPECT_EQ(E, 1);
    EXPECT_EQ(base.IOStaMult, 1.0);
    EXPECT_EQ(std::string(base.Name), "");
    EXPECT_EQ(std::string(THCubic().Name), "Cubic");
}

} // namespace
