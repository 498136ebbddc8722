// Station tables: section intervals, offset interpolation with steps, superelevation.
#include "model_fixture.h"

#include <algorithm>
#include <cstdio>
#include <random>

TEST(ModelTables, SectionAtStationAndBoundaries)
{
    TSel t;
    t.Add(0, 100, "A", "a.dxf");
    t.Add(100, 200, "B", "");
    t.Add(150, 300, "C", "");
    t.Add(300, 400, "", "");
    std::string name, dxf;
    EXPECT_EQ(t.GetSectAtSta(100, name, dxf, false), 0);
    EXPECT_EQ(name, "A");
    EXPECT_EQ(dxf, "a.dxf");
    EXPECT_EQ(t.GetSectAtSta(100, name, dxf, true), 1);
    EXPECT_EQ(name, "B");
    EXPECT_EQ(dxf, "");
    EXPECT_EQ(t.GetSectAtSta(100.0005, name, dxf, false), 1);
    EXPECT_EQ(t.GetSectAtSta(100.0005, name, dxf, true), -1);
    EXPECT_EQ(name, "B"); // a refused next keeps the first row's texts
    EXPECT_EQ(t.GetSectAtSta(160, name, dxf, false), 1); // overlap: the first row wins
    EXPECT_EQ(t.GetSectAtSta(350, name, dxf, false), -1); // empty names are never returned
    EXPECT_EQ(t.GetSectAtSta(300, name, dxf, true), -1);
    EXPECT_EQ(t.GetSectAtSta(-1, name, dxf, false), -1);
    EXPECT_EQ(name, "");

    double v = -7;
    EXPECT_EQ(t.FindStartByName(120, "B", v), 1);
    EXPECT_EQ(v, 100);
    EXPECT_EQ(t.FindEndByName(120, "B", v), 1);
    EXPECT_EQ(v, 200);
    v = -7;
    EXPECT_EQ(t.FindStartByName(250, "B", v), 0);
    EXPECT_EQ(v, -7);
    EXPECT_EQ(t.FindEndByName(0, "b", v), 0); // names compare exactly
    t.Clear();
    EXPECT_EQ(t.Count, 0);
}

TEST(ModelTables, OffsetsInterpolateAndStep)
{
    TOff t;
    t.Add(0, 0, 0, 0);
    t.Add(100, 1.0, 0.5, 0);
    t.Add(100, 2.0, 0.5, 0);
    t.Add(200, 2.0, 0.5, 0);
    struct Case {
        double sta;
        bool last;
        int result;
        double h, v;
    } cases[] = {
        {100, false, 1, 1.0, 0.5},     {100, true, 1, 2.0, 0.5},   {50, false, 1, 0.5, 0.25},
        {50, true, 1, 0.5, 0.25},      {150, true, 1, 2.0, 0.5},   {200.00005, false, 1, 2.0, 0.5},
        {-0.00005, false, 1, 0.0, 0.0}, {250, false, 0, 0.0, 0.0}, {-1, false, 0, 0.0, 0.0},
    };
    for (const Case &c : cases) {
        double h = -9, v = -9;
        EXPECT_EQ(t.GetOffAtSta(c.sta, h, v, c.last), c.result) << c.sta;
        EXPECT_NEAR(h, c.h, 1e-12) << c.sta;
        EXPECT_NEAR(v, c.v, 1e-12) << c.sta;
    }
    TOff one;
    one.Add(10, 3, 3, 0);
    double h = -9, v = -9;
    EXPECT_EQ(one.GetOffAtSta(10, h, v, false), 0);
    EXPECT_EQ(h, 0.0);
    EXPECT_EQ(v, 0.0);
    // A table that starts with a step: asking for the last row gives the state after it.
    TOff step;
    step.Add(0, 1, 0, 0);
    step.Add(0, 2, 0, 0);
    EXPECT_EQ(step.GetOffAtSta(0, h, v, false), 1);
    EXPECT_EQ(h, 1.0);
    EXPECT_EQ(step.GetOffAtSta(0, h, v, true), 1);
    EXPECT_EQ(h, 2.0);
}

// An emergency bay 1200-1240 moved 0.8 right (rising to 1.0 at its end) and 0.1 up, the main
// section on the axis elsewhere: a point takes its own station's offsets, but never across a step
// between it and its target (a step at the target itself: before it for the first section, after
// it for the second).
TEST(ModelTables, OffsetsOfAPointNeverCrossAStepToItsTarget)
{
    TOff t;
    t.Add(1000, 0, 0, 0);
    t.Add(1200, 0, 0, 0);
    t.Add(1200, 0.8, 0.1, 0);
    t.Add(1240, 1.0, 0.1, 0);
    t.Add(1240, 0, 0, 0);
    t.Add(1300, 0, 0, 0);
    t.Add(1300, 0, 0, 0); // a pair of equal rows is no step
    t.Add(1400, 0.4, 0, 0);
    const auto bay = [](double s) { return 0.8 + 0.2 * (s - 1200) / 40; };
    struct Case {
        const char *what;
        double target;
        bool second;
        double sta, h, v;
    } cases[] = {
        {"bay's end file, points past its end", 1240, false, 1240.03, 1.0, 0.1},
        {"bay's end file, far past its end", 1240, false, 1240.22, 1.0, 0.1},
        {"bay's end file, point inside the bay", 1240, false, 1239.9, bay(1239.9), 0.1},
        {"bay's end file, point on the station", 1240, false, 1240.0, 1.0, 0.1},
        {"main after the bay, point past", 1240, true, 1240.05, 0.0, 0.0},
        {"main after the bay, point inside the bay", 1240, true, 1239.95, 0.0, 0.0},
        {"main after the bay, point on the station", 1240, true, 1240.0, 0.0, 0.0},
        {"bay's start file, points before it", 1200, true, 1199.79, 0.8, 0.1},
        {"bay's start file, point inside", 1200, true, 1200.1, bay(1200.1), 0.1},
        {"main before the bay, point inside the bay", 1200, false, 1200.1, 0.0, 0.0},
        {"main before the bay, point before", 1200, false, 1199.79, 0.0, 0.0},
        {"mid-bay target, point past its end", 1220, false, 1240.05, 1.0, 0.1},
        {"mid-bay target, point before its start", 1220, true, 1199.9, 0.8, 0.1},
        {"away from a step", 1350, false, 1350.2, 0.4 * 50.2 / 100, 0.0},
        {"equal rows are no step", 1300, true, 1299.8, 0.0, 0.0},
        {"equal rows are no step, after", 1300, false, 1300.3, 0.4 * 0.3 / 100, 0.0},
    };
    for (const Case &c : cases) {
        double h = -9, v = -9;
        EXPECT_EQ(t.GetOffForTarget(c.sta, c.target, c.second, h, v), 1) << c.what;
        EXPECT_NEAR(h, c.h, 1e-9) << c.what;
        EXPECT_NEAR(v, c.v, 1e-9) << c.what;
    }
    // Before the table and after it there are no offsets: its first row of 0 is no step, its
    // last row of 0.4 is one, down to nothing past 1400.
    double h = -9, v = -9;
    EXPECT_EQ(t.GetOffForTarget(999, 1000.0005, false, h, v), 0);
    EXPECT_EQ(h, 0.0);
    EXPECT_EQ(t.GetOffForTarget(1400.2, 1400, false, h, v), 1);
    EXPECT_NEAR(h, 0.4, 1e-12);
    EXPECT_EQ(t.GetOffForTarget(1400.2, 1400.1, false, h, v), 0);
    EXPECT_EQ(h, 0.0);
}

// The offsets are 0 outside the table, so its first and last rows step like two rows at one
// station: a bay typed as its own rows 200-240 (0.8 right, 0.1 up) is the bay typed between rows
// of 0, and a table ending on 0.5 at 300 steps down there.
TEST(ModelTables, TheTablesEndsAreStepsToo)
{
    TOff bay, ending;
    bay.Add(200, 0.8, 0.1, 0);
    bay.Add(240, 0.8, 0.1, 0);
    ending.Add(250, 0, 0, 0);
    ending.Add(300, 0.5, 0, 0);
    struct Case {
        const char *what;
        const TOff &t;
        double target;
        bool second;
        double sta;
        int result;
        double h, v;
    } cases[] = {
        {"bay's end file, point past its end", bay, 240, false, 240.03, 1, 0.8, 0.1},
        {"bay's end file, point 22 cm past", bay, 240, false, 240.22, 1, 0.8, 0.1},
        {"bay's end file, its own offsets", bay, 240, false, 240, 1, 0.8, 0.1},
        {"after the bay, its own offsets", bay, 240, true, 240, 0, 0, 0},
        {"after the bay, point inside it", bay, 240, true, 239.9, 0, 0, 0},
        {"bay's start file, point before it", bay, 200, true, 199.8, 1, 0.8, 0.1},
        {"bay's start file, its own offsets", bay, 200, true, 200, 1, 0.8, 0.1},
        {"before the bay, its own offsets", bay, 200, false, 200, 0, 0, 0},
        {"before the bay, point inside it", bay, 200, false, 200.1, 0, 0, 0},
        {"mid-bay target, point past its end", bay, 220, false, 240.05, 1, 0.8, 0.1},
        {"mid-bay target, point before its start", bay, 220, true, 199.9, 1, 0.8, 0.1},
        {"target before the table, point inside", bay, 199.9, false, 200.2, 0, 0, 0},
        {"target past the end, point before it", ending, 300.1, false, 299.9, 0, 0, 0},
        {"target past the end, second side", ending, 300.1, true, 299.95, 0, 0, 0},
        {"last row's file, point past it", ending, 300, false, 300.2, 1, 0.5, 0},
        {"last row's own offsets", ending, 300, false, 300, 1, 0.5, 0},
        {"after the last row, own offsets", ending, 300, true, 300, 0, 0, 0},
        {"away from a step", ending, 280, false, 280.3, 1, 0.5 * 30.3 / 50, 0},
        {"a first row of 0 is no step", ending, 250, true, 249.8, 0, 0, 0},
    };
    for (const Case &c : cases) {
        double h = -9, v = -9;
        EXPECT_EQ(c.t.GetOffForTarget(c.sta, c.target, c.second, h, v), c.result) << c.what;
        EXPECT_NEAR(h, c.h, 1e-9) << c.what;
        EXPECT_NEAR(v, c.v, 1e-9) << c.what;
    }
    EXPECT_TRUE(bay.StepAt(200) && bay.StepAt(240.00005) && !bay.StepAt(220));
    EXPECT_TRUE(bay.BeginsWithStepAt(200) && !bay.BeginsWithStepAt(240));
    EXPECT_TRUE(!ending.StepAt(250) && ending.StepAt(300) && !ending.BeginsWithStepAt(250));
    // A table that begins with two rows, the second back at 0, leaves the offsets 0 either side.
    TOff spike;
    spike.Add(100, 0.5, 0, 0);
    spike.Add(100, 0, 0, 0);
    spike.Add(110, 0.2, 0, 0);
    EXPECT_FALSE(spike.StepAt(100));
    double h = -9, v = -9;
    EXPECT_EQ(spike.GetOffForTarget(100.5, 99.9, false, h, v), 1);
    EXPECT_NEAR(h, 0.01, 1e-12);
    // A lone row gives no offsets anywhere, as the plain lookup.
    TOff one;
    one.Add(10, 3, 3, 0);
    for (const bool second : {false, true}) {
        EXPECT_EQ(one.GetOffForTarget(10, 10, second, h, v), 0);
        EXPECT_EQ(h, 0.0);
        EXPECT_FALSE(one.StepAt(10));
    }
}

namespace {

// The offsets of a table as a function of station, worked another way than the lookups: the sorted
// rows with a row of 0 put before the first and past the last; at a row's station the value as it
// is reached (its first row) and as it is left (its last), linear between stations, 0 outside.
class OffFunction {
public:
    struct Value {
        double h = 0.0, v = 0.0;
        bool inside = false; // from the table's rows, not from the nothing around it
    };
    struct Row {
        double sta;
        Value value;
    };
    static bool RowAt(const Row &r, double s) { return r.sta == s; }
    explicit OffFunction(const std::vector<TOffSeg> &table)
    {
        rows_.push_back({table.front().Sta, {0, 0, false}});
        for (const TOffSeg &r : table)
            rows_.push_back({r.Sta, {r.HOff, r.VOff, true}});
        rows_.push_back({table.back().Sta, {0, 0, false}});
    }
    bool AtRow(double s) const
    {
        return std::any_of(rows_.begin(), rows_.end(), [s](const Row &r) { return RowAt(r, s); });
    }
    Value Reached(double s) const { return std::find_if(rows_.begin(), rows_.end(), [s](const Row &r) { return RowAt(r, s); })->value; }
    Value Left(double s) const { return std::find_if(rows_.rbegin(), rows_.rend(), [s](const Row &r) { return RowAt(r, s); })->value; }
    bool StepAt(double s) const
    {
        return AtRow(s) && (Reached(s).h != Left(s).h || Reached(s).v != Left(s).v);
    }
    // The value at a station that is no row's, or at a row where it does not step.
    Value Plain(double s) const
    {
        if (AtRow(s)) {
            Value v = Reached(s);
            v.inside = true;
            return v;
        }
        for (std::size_t i = 1; i < rows_.size(); ++i) {
            const Row &a = rows_[i - 1], &b = rows_[i];
            if (a.sta < s && s < b.sta) {
                const double k = (s - a.sta) / (b.sta - a.sta);
                return {a.value.h + k * (b.value.h - a.value.h), a.value.v + k * (b.value.v - a.value.v), true};
            }
        }
        return {};
    }
    std::vector<double> Steps() const
    {
        std::vector<double> out;
        for (const Row &r : rows_)
            if (StepAt(r.sta) && (out.empty() || out.back() != r.sta))
                out.push_back(r.sta);
        return out;
    }

private:
    std::vector<Row> rows_;
};

// The offsets of a point at p of the target at t: those of its own station unless a step lies
// between them (one at t counting on the side away from the target's section), else the value at
// the nearest such step, as the target's side reaches or leaves it.
OffFunction::Value PointOffsets(const OffFunction &f, double p, double t, bool second)
{
    const std::vector<double> steps = f.Steps();
    if (p == t)
        return f.StepAt(t) ? (second ? f.Left(t) : f.Reached(t)) : f.Plain(t);
    if (p > t) {
        for (double s : steps)
            if ((t < s && s <= p) || (s == t && !second))
                return f.Reached(s);
    } else {
        for (auto it = steps.rbegin(); it != steps.rend(); ++it)
            if ((p <= *it && *it < t) || (*it == t && second))
                return f.Left(*it);
    }
    return f.Plain(p);
}

} // namespace

// Random tables (2-12 stations 0.5-3 m apart, one-station pairs that step or repeat a row, ends of
// 0 or not, offsets 0.1 mm-1 m of either sign or 0) and points within 0.3 m of random targets of
// either side, on stations of 2-3 decimals and on the rows' own: the lookup agrees with the
// function worked above, and where no step (ends included) lies between point and target it is
// the plain lookup at the point, to the last bit.
TEST(ModelTables, RandomTablesGiveEachPointItsTargetsSideOfEveryStep)
{
    std::mt19937 rng(20261218);
    std::uniform_real_distribution<double> u(0.0, 1.0);
    const auto round = [](double x, double unit) { return std::round(x / unit) * unit; };
    const auto value = [&] { return u(rng) < 0.15 ? 0.0 : (u(rng) < 0.5 ? -1 : 1) * std::pow(10.0, -4 + 4 * u(rng)); };
    int checked = 0, pastAStep = 0, plain = 0;
    double worst = 0.0;
    for (int table = 0; table < 3000; ++table) {
        std::vector<TOffSeg> rows;
        const int stations = 2 + static_cast<int>(u(rng) * 11);
        double sta = round(2000 * u(rng), 0.01);
        for (int k = 0; k < stations; ++k, sta = round(sta + 0.5 + 2.5 * u(rng), 0.01)) {
            const bool end = k == 0 || k == stations - 1;
            TOffSeg a{sta, value(), value(), 0};
            if (end && u(rng) < 0.3)
                a.HOff = a.VOff = 0.0;
            rows.push_back(a);
            if (u(rng) < 0.3) {
                TOffSeg b = u(rng) < 0.2 ? a : TOffSeg{sta, value(), value(), 0};
                // A pair at an end whose outer row is 0 and inner one is not would be a spike of
                // no length: its value at the station is its own affair.
                if (end && (k == 0 ? (b.HOff == 0 && b.VOff == 0) : (a.HOff == 0 && a.VOff == 0)))
                    b = a;
                rows.push_back(b);
            }
        }
        TOff t;
        for (const TOffSeg &r : rows)
            t.AddRow(r);
        const OffFunction f(rows);
        for (int k = 0; k < 20; ++k) {
            const double target = u(rng) < 0.5 ? rows[static_cast<std::size_t>(u(rng) * rows.size())].Sta
                                               : round(rows.front().Sta - 1 + (rows.back().Sta - rows.front().Sta + 2) * u(rng),
                                                       u(rng) < 0.5 ? 0.01 : 0.001);
            const bool second = u(rng) < 0.5;
            double p = round(target - 0.3 + 0.6 * u(rng), 0.001);
            if (u(rng) < 0.1)
                p = target;
            for (const TOffSeg &r : rows)
                if (std::fabs(r.Sta - target) <= 0.3 && u(rng) < 0.1)
                    p = r.Sta;
            double h = -9, v = -9;
            const int result = t.GetOffForTarget(p, target, second, h, v);
            const OffFunction::Value want = PointOffsets(f, p, target, second);
            const std::string where = "table " + std::to_string(table) + " target " + std::to_string(target) +
                                      (second ? " second" : " first") + " point " + std::to_string(p);
            EXPECT_EQ(result, want.inside ? 1 : 0) << where;
            EXPECT_NEAR(h, want.h, 1e-9) << where;
            EXPECT_NEAR(v, want.v, 1e-9) << where;
            worst = std::max({worst, std::fabs(h - want.h), std::fabs(v - want.v)});
            ++checked;
            const double lo = std::min(p, target), hi = std::max(p, target);
            const std::vector<double> steps = f.Steps();
            if (std::none_of(steps.begin(), steps.end(), [&](double s) { return lo <= s && s <= hi; })) {
                double h0 = -9, v0 = -9;
                EXPECT_EQ(result, t.GetOffAtSta(p, h0, v0, second)) << where;
                EXPECT_EQ(h, h0) << where;
                EXPECT_EQ(v, v0) << where;
                ++plain;
            } else {
                ++pastAStep;
            }
        }
    }
    std::printf("offsets of points: %d checked, %d at or past a step, %d away from steps; worst %.3g m\n", checked,
                pastAStep, plain, worst);
    EXPECT_GT(pastAStep, 10000);
    EXPECT_GT(plain, 10000);
}

TEST(ModelTables, SuperelevationWidthsStepSlopesInterpolate)
{
    TSuperElev t;
    t.Add(0, 3.5, 3.5, 2, 2);
    t.Add(50, 4.0, 3.0, 4, -2);
    double lw, ls, rw, rs;
    EXPECT_EQ(t.GetCantAtSta(25, lw, ls, rw, rs), 1);
    EXPECT_EQ(lw, 4.0);
    EXPECT_NEAR(ls, 3.0, 1e-12);
    EXPECT_EQ(rw, 3.0);
    EXPECT_NEAR(rs, 0.0, 1e-12);
    EXPECT_EQ(t.GetCantAtSta(-0.00005, lw, ls, rw, rs), 1);
    EXPECT_EQ(lw, 3.5);
    EXPECT_EQ(ls, 2.0);
    EXPECT_EQ(t.GetCantAtSta(50, lw, ls, rw, rs), 1);
    EXPECT_NEAR(rs, -2.0, 1e-12);
    EXPECT_EQ(t.GetCantAtSta(60, lw, ls, rw, rs), 0);
    EXPECT_EQ(lw, 0.0);
    EXPECT_EQ(t.GetCantAtSta(-1, lw, ls, rw, rs), 0);
}
