// Unrolled break areas and the self-crossing check: pieces against worked triangles and
// trapezoids, the check on small profiles made to cross, touch or share ends, and the fast check
// against the plain test of every ordered pair on seeded profiles.
#include "BreakArea.h"

#include <gtest/gtest.h>

#include <cmath>
#include <random>
#include <string>
#include <vector>

namespace {

constexpr double kAreaTol = 1e-12; // m², sums of a few products

TTunPnt Sample(double pos, double dist)
{
    TTunPnt p;
    p.pie = 0;
    p.pie_dist = pos;
    p.rdoff = dist;
    return p;
}

TTunPnt At(double x, double y, int pie = 0)
{
    TTunPnt p;
    p.pie = pie;
    p.sect_x = x;
    p.sect_y = y;
    return p;
}

std::vector<TTunPnt> Profile(const std::vector<std::pair<double, double>> &xy)
{
    std::vector<TTunPnt> pnts;
    for (auto [x, y] : xy)
        pnts.push_back(At(x, y));
    return pnts;
}

} // namespace

TEST(BreakAreaPiece, TrapezoidsAndSplitTriangles)
{
    struct Case {
        const char *name;
        double p0, d0, p1, d1, over, under;
    } cases[] = {
        {"both over: trapezoid", 10, 1, 12, 3, 4.0, 0.0},
        {"both over, counted backwards", 12, 3, 10, 1, 4.0, 0.0},
        {"both under: trapezoid", 0, -1, 2, -3, 0.0, 4.0},
        {"opposite, crossing midway", 0, 2, 1, -2, 0.5, 0.5},
        {"opposite, crossing at a third", 0, 1, 3, -2, 0.5, 2.0},
        {"opposite, under first", 0, -2, 3, 1, 0.5, 2.0},
        {"zero then under counts as under", 0, 0, 1, -1, 0.0, 0.5},
        {"zero then over counts as over", 0, 0, 1, 1, 0.5, 0.0},
        {"both on the outline", 0, 0, 1, 0, 0.0, 0.0},
        {"same position", 5, 1, 5, -3, 0.0, 0.0},
    };
    for (const Case &c : cases) {
        double over = -1.0, under = -1.0;
        CalcBreakAreaPiece(over, under, c.p0, c.d0, c.p1, c.d1);
        EXPECT_NEAR(over, c.over, kAreaTol) << c.name;
        EXPECT_NEAR(under, c.under, kAreaTol) << c.name;
    }
}

TEST(BreakArea, SumsNeighboursInListOrder)
{
    double under = -1.0, over = -1.0;
    CalcBreakArea({}, under, over);
    EXPECT_EQ(under, 0.0);
    EXPECT_EQ(over, 0.0);
    CalcBreakArea({Sample(3, 2)}, under, over);
    EXPECT_EQ(under, 0.0);
    EXPECT_EQ(over, 0.0);

    // 0..2 over 1 (2), 2..3 from +1 to -1 (0.25 each side), 3..5 under 1 (2).
    std::vector<TTunPnt> pnts = {Sample(0, 1), Sample(2, 1), Sample(3, -1), Sample(5, -1)};
    CalcBreakArea(pnts, under, over);
    EXPECT_NEAR(over, 2.25, kAreaTol);
    EXPECT_NEAR(under, 2.25, kAreaTol);
    // Counting the positions the other way round changes nothing.
    std::vector<TTunPnt> reversed(pnts.rbegin(), pnts.rend());
    double under2 = 0.0, over2 = 0.0;
    CalcBreakArea(reversed, under2, over2);
    EXPECT_NEAR(over2, over, kAreaTol);
    EXPECT_NEAR(under2, under, kAreaTol);
    // The list is integrated as it stands: out of order it is another profile.
    std::swap(pnts[1], pnts[3]);
    CalcBreakArea(pnts, under2, over2);
    EXPECT_GT(std::fabs(over2 - over) + std::fabs(under2 - under), 0.1);
}

// Round a closed outline (10 m long) the last sample and the first are neighbours across its
// ends: positions 9 and 1 + 10. An open outline of the same length leaves that stretch out, as the
// plain sum does; so does a closed one with one sample.
TEST(BreakArea, AClosedOutlineAddsTheStretchAcrossItsEnds)
{
    const std::vector<TTunPnt> pnts = {Sample(1, 1), Sample(5, 1), Sample(9, -1)};
    struct Case {
        const char *name;
        std::vector<TTunPnt> pnts;
        TOutlineLoop loop;
        double over, under;
    } cases[] = {
        // 1..5 over 1 (4), 5..9 from +1 to -1 (1 each side), 9..11 from -1 to +1 (0.5 each side).
        {"closed", pnts, {10.0, true}, 5.5, 1.5},
        {"open", pnts, {10.0, false}, 5.0, 1.0},
        {"closed, one sample", {Sample(3, 2)}, {10.0, true}, 0.0, 0.0},
        // Samples at both ends of the outline: the stretch across them has no length.
        {"closed, samples at its ends", {Sample(0, 1), Sample(4, 1), Sample(10, 1)}, {10.0, true}, 10.0, 0.0},
    };
    for (const Case &c : cases) {
        double under = -1.0, over = -1.0;
        CalcBreakArea(c.pnts, under, over, c.loop);
        EXPECT_NEAR(over, c.over, kAreaTol) << c.name;
        EXPECT_NEAR(under, c.under, kAreaTol) << c.name;
    }
}

TEST(ProfileCross, ReductionAndShapeCases)
{
    struct Case {
        const char *name;
        std::vector<TTunPnt> pnts;
        int expected;
    };
    std::vector<TTunPnt> oneUnreduced = Profile({{0, 0}, {1, 0}, {2, 0}});
    oneUnreduced[1].pie = -1;
    std::vector<TTunPnt> noneReduced = Profile({{0, 0}, {1, 0}});
    for (TTunPnt &p : noneReduced)
        p.pie = -1;
    const Case cases[] = {
        {"empty list", {}, ProfileNoneReduced},
        {"one reduced point", {At(1, 1)}, ProfileFit},
        {"one unreduced point among reduced", oneUnreduced, ProfileSomeUnreduced},
        {"no point reduced", noneReduced, ProfileNoneReduced},
        {"an arch", Profile({{-2, 0}, {-1, 1.5}, {0, 2}, {1, 1.5}, {2, 0}}), ProfileFit},
        // Segment 2 comes back across segment 0.
        {"folds back over itself", Profile({{0, 0}, {2, 0}, {2, 1}, {1, -1}}), ProfileCrossesItself},
        // Neighbours share only their common point, even at a sharp turn.
        {"sharp turn at a shared point", Profile({{0, 0}, {2, 0}, {0, 0.001}}), ProfileFit},
        // Segment 2 ends on the middle of segment 0: not seen from segment 2, seen from segment 0.
        {"ends on an earlier segment", Profile({{0, 0}, {2, 0}, {2, 1}, {1, 0}}), ProfileCrossesItself},
        // The loop closes on the first point: an end of both segments, so no crossing.
        {"returns to its first point", Profile({{0, 0}, {1, 0}, {1, 1}, {0, 0}}), ProfileFit},
        // Within 0.0001 of the shared end counts as that end.
        {"meets just beside a shared end", Profile({{0, 0}, {1, 0}, {1, 1}, {0.00005, -0.00001}}), ProfileFit},
    };
    for (const Case &c : cases) {
        EXPECT_EQ(CheckProfileCross(c.pnts), c.expected) << c.name;
        EXPECT_EQ(CheckProfileCrossPairwise(c.pnts), c.expected) << c.name;
    }
}

namespace {

// Records what a progress display would show.
struct RecordedProgress : TProgress {
    int starts = 0, finishes = 0;
    std::vector<int> steps;
    void Start() override { ++starts; }
    void Step(int percent) override { steps.push_back(percent); }
    void Finish() override { ++finishes; }
};

} // namespace

TEST(ProfileCross, ProgressRunsOnlyForReducedPointsAndEndsCleared)
{
    RecordedProgress rec;
    std::vector<TTunPnt> unreduced = Profile({{0, 0}, {1, 0}});
    unreduced[0].pie = -1;
    EXPECT_EQ(CheckProfileCross(unreduced, &rec), ProfileSomeUnreduced);
    EXPECT_EQ(rec.starts, 0);
    EXPECT_EQ(CheckProfileCross(Profile({{0, 0}, {1, 0}, {2, 1}}), &rec), ProfileFit);
    EXPECT_EQ(rec.starts, 1);
    EXPECT_EQ(rec.finishes, 1);
    ASSERT_FALSE(rec.steps.empty());
    EXPECT_EQ(rec.steps.back(), 100);
    for (std::size_t i = 1; i < rec.steps.size(); ++i)
        EXPECT_GT(rec.steps[i], rec.steps[i - 1]);
}

TEST(ThrottledProgress, PassesStepsAtMostEveryInterval)
{
    RecordedProgress rec;
    std::int64_t now = 0;
    TThrottledProgress throttled(rec, 100, [&] { return now; });
    throttled.Start();
    for (int percent = 0; percent <= 100; ++percent) {
        now += 7; // 7 ms per step: 707 ms in all
        throttled.Step(percent);
    }
    throttled.Finish();
    EXPECT_EQ(rec.starts, 1);
    EXPECT_EQ(rec.finishes, 1);
    EXPECT_EQ(throttled.StepsPassed(), 6);
    EXPECT_EQ(static_cast<int>(rec.steps.size()), 6);
    EXPECT_EQ(rec.steps.front(), 14); // the first step 100 ms or more after the start
}

// The grid-paired check answers as the plain test of every ordered pair: random walks (which
// cross themselves), smooth arches with noise (which mostly do not), and profiles with repeated
// points, collinear runs and a stray far point.
TEST(ProfileCross, FastCheckAgreesWithEveryPairOnSeededProfiles)
{
    std::mt19937 rng(20240611);
    std::uniform_real_distribution<double> unit(-1.0, 1.0);
    int crossings = 0, fits = 0;
    for (int trial = 0; trial < 300; ++trial) {
        const int n = 3 + trial % 60;
        std::vector<TTunPnt> pnts;
        const int kind = trial % 4;
        double x = 0.0, y = 0.0;
        for (int i = 0; i < n; ++i) {
            if (kind == 0) { // random walk
                x += unit(rng);
                y += unit(rng);
            } else if (kind == 1) { // arch with noise of a few mm to a few cm
                const double a = -2.0 + 4.0 * i / (n - 1);
                const double noise = (trial % 3 + 1) * 0.01;
                x = 5.0 * std::sin(a) + noise * unit(rng);
                y = 5.0 * std::cos(a) + noise * unit(rng);
            } else if (kind == 2) { // collinear run with repeats and back-steps
                x = std::round(unit(rng) * 3.0);
                y = 0.5 * x;
            } else { // arch with one stray point far away
                const double a = -2.0 + 4.0 * i / (n - 1);
                x = 5.0 * std::sin(a), y = 5.0 * std::cos(a);
                if (i == n / 2)
                    x = 400.0, y = -300.0;
            }
            pnts.push_back(At(x, y));
        }
        const int plain = CheckProfileCrossPairwise(pnts);
        ASSERT_EQ(CheckProfileCross(pnts), plain) << "trial " << trial << " kind " << kind;
        (plain == ProfileCrossesItself ? crossings : fits)++;
    }
    // Both answers were exercised.
    EXPECT_GT(crossings, 50);
    EXPECT_GT(fits, 50);
}
