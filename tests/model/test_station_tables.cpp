// Station tables: section intervals, offset interpolation with steps, superelevation.
#include "model_fixture.h"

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
    // Before the table and after it, as the plain lookup: no offsets.
    double h = -9, v = -9;
    EXPECT_EQ(t.GetOffForTarget(999, 1000.0005, false, h, v), 0);
    EXPECT_EQ(h, 0.0);
    EXPECT_EQ(t.GetOffForTarget(1400.2, 1400, false, h, v), 0);
    EXPECT_EQ(v, 0.0);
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
