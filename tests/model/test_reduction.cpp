// Point reduction against a circular design outline whose break distances are known in closed
// form: a point at distance d from the centre of an outline of radius r breaks by d - r, its foot
// lies on the ray from the centre, and its position along the outline follows from its azimuth.
// World points are made from (station, offset, height) with our own formulas for a straight and
// a circular alignment, then reduced through the alignment library.
#include "model_fixture.h"

namespace {
constexpr double kR = 5.0;         // outline radius
constexpr double kBottom = -3.0;   // bottom line height (section y)
constexpr double kTolLen = 1e-6;   // metres: stations, offsets, distances
constexpr double kTolPos = 1e-6;   // metres along the outline

// Alignment: world point of (station, offset right) and the reduction's road.
struct Alignment {
    const char *name;
    bool curved;
    // straight: from (1000, 2000) at azimuth 30 degrees; curve: from (500, 500) heading north,
    // turning right about the centre (600, 500) with radius 100.
    void World(double s, double o, double &E, double &N) const
    {
        if (!curved) {
            const double az = kPi / 6;
            E = 1000 + s * std::sin(az) + o * std::sin(az + kPi / 2);
            N = 2000 + s * std::cos(az) + o * std::cos(az + kPi / 2);
        } else {
            const double phi = s / 100.0;
            E = 600 - (100 - o) * std::cos(phi);
            N = 500 + (100 - o) * std::sin(phi);
        }
    }
    void Build() const
    {
        Road = CreateTRoad();
        if (!curved) {
            double E, N;
            World(200, 0, E, N);
            ASSERT_TRUE(Road->AddLine(0, 1000, 2000, 200, E, N, -1));
        } else {
            const double len = 100 * kPi / 3;
            double E, N;
            World(len, 0, E, N);
            ASSERT_TRUE(Road->AddCircle(0, 500, 500, len, E, N, 100, -1));
        }
    }
};
const Alignment kAlignments[] = {{"straight", false}, {"curved", true}};

// Position along the circular outline, from the outer (bottom) end of the left half, of the foot
// at azimuth a (clockwise from up) seen from the centre.
double OutlinePos(double a) { return a >= kPi ? kR * (a - kPi) : kR * (kPi + a); }

void SetCurrentCircle(double r = kR)
{
    CircleHalves(r, 0, SegL, SegR);
    BottomHalves(kBottom, 4, SegL_BT, SegR_BT);
}

struct SectionPoint {
    const char *what;
    double x, y; // section coordinates
};
const SectionPoint kPoints[] = {
    {"outside, upper right", 3.0, 4.4},   {"inside, left", -2.0, 1.0},   {"near the crown", 0.05, 5.3},
    {"outside, lower left", -5.0, -1.5},  {"inside, right", 4.1, -0.2},  {"on the outline", -3.0, 4.0},
};
} // namespace

class ModelReduction : public ModelTest {};

TEST_F(ModelReduction, GeneralTunnelOnStraightAndCurvedAlignments)
{
    const double hOff = 0.5, vOff = 0.3, grade = 50.0;
    for (const Alignment &al : kAlignments) {
        ResetModelGlobals();
        al.Build();
        ASSERT_TRUE(Road->AddLineV(0, grade, 300, grade, 0));
        OffTable.Add(0, hOff, vOff, 0);
        OffTable.Add(300, hOff, vOff, 0);
        SetCurrentCircle();
        for (const SectionPoint &sp : kPoints) {
            const double s = 60.0;
            TTunPnt p;
            p.TargetSta = 58.0;
            double E, N;
            al.World(s, sp.x + hOff, E, N);
            p.SetMeasured(0, 0, 0, E, N, grade + vOff + sp.y, 0, 0);
            const std::string where = std::string(al.name) + ": " + sp.what;
            ASSERT_EQ(ProcessAPoint(&p, false, false, TReduceMode{}), 1) << where << " err " << p.err_no;
            EXPECT_EQ(p.err_no, 0) << where;
            EXPECT_NEAR(p.sta, s, kTolLen) << where;
            EXPECT_NEAR(p.diff_sta, 2.0, kTolLen) << where;
            EXPECT_NEAR(p.rtoff, sp.x + hOff, kTolLen) << where;
            EXPECT_EQ(p.elev, grade) << where;
            EXPECT_EQ(p.coff, hOff) << where;
            EXPECT_EQ(p.eoff, vOff) << where;
            EXPECT_NEAR(p.sect_x, sp.x, kTolLen) << where;
            EXPECT_NEAR(p.sect_y, sp.y, kTolLen) << where;
            const double d = std::hypot(sp.x, sp.y);
            EXPECT_NEAR(p.rdoff, d - kR, kTolLen) << where;
            EXPECT_NEAR(p.onx, kR * sp.x / d, kTolLen) << where;
            EXPECT_NEAR(p.ony, kR * sp.y / d, kTolLen) << where;
            const double a = getAZM(0, 0, sp.x, sp.y);
            EXPECT_NEAR(p.pie_dist, OutlinePos(a), kTolPos) << where;
            // Pieces from the outer end of the left half: lower left, upper left, upper right, lower right.
            const int expectedPie = a >= 1.5 * kPi ? 1 : a >= kPi ? 0 : a >= 0.5 * kPi ? 3 : 2;
            EXPECT_EQ(p.pie, expectedPie) << where;
            // The bottom line spans x in [-4, 4]; beside it there is nothing to measure from.
            if (std::fabs(sp.x) <= 4)
                EXPECT_NEAR(p.bt_elev, sp.y - kBottom, kTolLen) << where;
            else
                EXPECT_EQ(p.bt_elev, NoBottomLine) << where;
        }
    }
}

TEST_F(ModelReduction, PrismRadiusMovesTheSurfaceOutward)
{
    for (const Alignment &al : kAlignments) {
        ResetModelGlobals();
        al.Build();
        ASSERT_TRUE(Road->AddLineV(0, 10, 300, 10, 0));
        SetCurrentCircle();
        // 0.2 m outside, then 0.2 m inside, at azimuth 40 degrees from up.
        for (double d : {kR + 0.2, kR - 0.2}) {
            const double a = 40 * kPi / 180;
            const double x = d * std::sin(a), y = d * std::cos(a);
            double E, N;
            al.World(30, x, E, N);
            TTunPnt p;
            p.SetMeasured(0, 0, 0, E, N, 10 + y, 0, 0.05);
            ASSERT_EQ(ProcessAPoint(&p, false, false, TReduceMode{}), 1) << al.name;
            EXPECT_NEAR(p.rdoff, d - kR + 0.05, kTolLen) << al.name;
            EXPECT_NEAR(p.sect_x, (d + 0.05) * std::sin(a), kTolLen) << al.name;
            EXPECT_NEAR(p.sect_y, (d + 0.05) * std::cos(a), kTolLen) << al.name;
            EXPECT_NEAR(p.onx, kR * std::sin(a), kTolLen) << al.name;
        }
    }
}

TEST_F(ModelReduction, SlopeTunnelSectionsStandPerpendicularToTheProfile)
{
    // Grade 10 %: a section point (x, y) at profile station s' lies y along the profile's upward
    // normal (-g, 1)/sqrt(1 + g^2), so its horizontal station is s' - g y / sqrt(1 + g^2).
    const double g = 0.1, k = std::sqrt(1 + g * g), vOff = 0.25;
    for (const Alignment &al : kAlignments) {
        ResetModelGlobals();
        al.Build();
        ASSERT_TRUE(Road->AddLineV(0, 50, 200, 70, 10));
        OffTable.Add(0, 0, vOff, 0);
        OffTable.Add(200, 0, vOff, 0);
        SetCurrentCircle();
        for (const SectionPoint &sp : kPoints) {
            const double sSect = 80.0;
            const double s = sSect - g * sp.y / k;
            const double z = 50 + g * sSect + sp.y / k + vOff;
            double E, N;
            al.World(s, sp.x, E, N);
            TTunPnt p;
            p.TargetSta = sSect;
            p.SetMeasured(0, 0, 0, E, N, z, 0, 0);
            const std::string where = std::string(al.name) + ": " + sp.what;
            ASSERT_EQ(ProcessAPoint(&p, false, false, TReduceMode{true, false, 0, 0}), 1) << where;
            EXPECT_NEAR(p.sta, sSect, kTolLen) << where;
            EXPECT_NEAR(p.sect_x, sp.x, kTolLen) << where;
            EXPECT_NEAR(p.sect_y, sp.y, kTolLen) << where;
            EXPECT_NEAR(p.rdoff, std::hypot(sp.x, sp.y) - kR, kTolLen) << where;
            EXPECT_NEAR(p.elev, 50 + g * s, kTolLen) << where; // profile height at the plan station
            // And back: the section point at the section's station gives the world point again.
            double E2, N2, Z2;
            ASSERT_EQ(CalcSectNEZ(E2, N2, p.sta, p.sect_x, p.sect_y, Z2, TReduceMode{true, false, 0, 0}), 1);
            EXPECT_NEAR(E2, E, kTolLen) << where;
            EXPECT_NEAR(N2, N, kTolLen) << where;
            EXPECT_NEAR(Z2, z, kTolLen) << where;
        }
    }
}

TEST_F(ModelReduction, VerticalShaftReducesAboutTheShaftCentre)
{
    SelTable.Add(0, 100, "S", "");
    SetCurrentCircle();
    const TReduceMode shaft{false, true, 300.0, 200.0}; // centre N 300, E 200
    for (const SectionPoint &sp : kPoints) {
        TTunPnt p;
        p.TargetSta = 40.0;
        p.SetMeasured(0, 0, 0, 200.0 + sp.x, 300.0 + sp.y, 42.5, 0, 0);
        ASSERT_EQ(ProcessAPoint(&p, false, false, shaft), 1) << sp.what; // hands over to the shaft form
        EXPECT_NEAR(p.sect_x, sp.x, kTolLen) << sp.what;
        EXPECT_NEAR(p.sect_y, sp.y, kTolLen) << sp.what;
        EXPECT_NEAR(p.rtoff, std::hypot(sp.x, sp.y), kTolLen) << sp.what;
        EXPECT_EQ(p.sta, 42.5);
        EXPECT_EQ(p.diff_sta, 2.5);
        EXPECT_EQ(p.elev, 0.0);
        EXPECT_NEAR(p.rdoff, std::hypot(sp.x, sp.y) - kR, kTolLen) << sp.what;
        EXPECT_EQ(p.bt_elev, NoBottomLine);
    }
    // One metre east of the centre.
    TTunPnt p;
    p.SetMeasured(0, 0, 0, 201.0, 300.0, 7.0, 0, 0);
    ASSERT_EQ(ProcessAPointOrtho(&p, false, shaft), 1);
    EXPECT_NEAR(p.sect_x, 1.0, 1e-12);
    EXPECT_NEAR(p.sect_y, 0.0, 1e-12);
    EXPECT_EQ(p.rtoff, 1.0);
    double E, N, Z;
    ASSERT_EQ(CalcSectNEZ(E, N, 7.0, 1.0, 2.0, Z, shaft), 1);
    EXPECT_EQ(E, 201.0);
    EXPECT_EQ(N, 302.0);
    EXPECT_EQ(Z, 7.0);

    SelTable.Clear();
    EXPECT_EQ(ProcessAPoint(&p, false, false, shaft), -1);
    EXPECT_EQ(p.err_no, 1);
}

TEST_F(ModelReduction, StatusCodes)
{
    TTunPnt p;
    const TReduceMode general;
    p.SetMeasured(0, 0, 0, 1000, 2000, 50, 0, 0);
    EXPECT_EQ(ProcessAPoint(&p, false, false, general), -1); // no alignment
    EXPECT_EQ(p.err_no, 1);
    Road = CreateTRoad();
    p.err_no = 9;
    EXPECT_EQ(ProcessAPoint(&p, false, false, general), -1); // no horizontal element
    EXPECT_EQ(p.err_no, 1);
    DeleteTRoad(Road);
    Road = nullptr;
    kAlignments[0].Build();
    double E, N;
    kAlignments[0].World(50, 1, E, N);
    p.SetMeasured(0, 0, 0, E, N, 50, 0, 0);
    EXPECT_EQ(ProcessAPoint(&p, false, false, general), -1); // no vertical element
    EXPECT_EQ(p.err_no, 2);
    ASSERT_TRUE(Road->AddLineV(0, 50, 40, 50, 0));
    EXPECT_EQ(ProcessAPoint(&p, false, false, general), -1); // no elevation at station 50
    EXPECT_EQ(p.err_no, 2);
    ASSERT_TRUE(Road->AddLineV(40, 50, 200, 50, 0));
    EXPECT_EQ(ProcessAPoint(&p, false, false, general), -1); // no section
    EXPECT_EQ(p.err_no, 3);
    EXPECT_NEAR(p.sta, 50, kTolLen); // filled before the failing step
    EXPECT_NEAR(p.sect_x, 1, kTolLen);

    // Only the upper half of the outline: a point below the springing is on no piece.
    TSegList l, r;
    CircleHalves(kR, 0, l, r);
    SegL = {l[0]};
    SegR = {r[0]};
    kAlignments[0].World(70, 1, E, N);
    p.Init();
    p.SetMeasured(0, 0, 0, E, N, 48, 0, 0);
    EXPECT_EQ(ProcessAPoint(&p, false, false, general), -1);
    EXPECT_EQ(p.err_no, 4);
    EXPECT_NEAR(p.sta, 70, kTolLen);
    EXPECT_NEAR(p.rtoff, 1, kTolLen);
    EXPECT_EQ(p.elev, 50);
    EXPECT_NEAR(p.sect_y, -2, kTolLen);
    EXPECT_EQ(p.pie, -1); // later fields keep their old values
    EXPECT_EQ(p.rdoff, 0.0);

    // Slope project whose profile cannot take the point.
    DeleteTRoad(Road);
    Road = nullptr;
    kAlignments[0].Build();
    ASSERT_TRUE(Road->AddLineV(0, 50, 60, 56, 10));
    kAlignments[0].World(59, 1, E, N);
    p.SetMeasured(0, 0, 0, E, N, 200, 0, 0); // its foot on the profile lies past the profile's end
    SetCurrentCircle();
    EXPECT_EQ(ProcessAPoint(&p, false, false, TReduceMode{true, false, 0, 0}), -1);
    EXPECT_EQ(p.err_no, 2);
}

TEST_F(ModelReduction, SecondSectionAndNominalStationOffsets)
{
    kAlignments[0].Build();
    ASSERT_TRUE(Road->AddLineV(0, 10, 300, 10, 0));
    OffTable.Add(0, 0, 0, 0);
    OffTable.Add(100, 1.0, 0.5, 0);
    OffTable.Add(100, 2.0, 0.5, 0);
    OffTable.Add(200, 2.0, 0.5, 0);
    SetCurrentCircle();
    CircleHalves(6.0, 0, SegL2nd, SegR2nd); // the second section is larger and has no bottom line
    double E, N;
    kAlignments[0].World(100, 3.0, E, N);
    TTunPnt p;
    p.TargetSta = 100; // a double-section measurement at the step
    p.SetMeasured(0, 0, 0, E, N, 10.5 + 4.0, 0, 0);
    ASSERT_EQ(ProcessAPoint(&p, false, true, TReduceMode{}), 1);
    EXPECT_EQ(p.coff, 2.0); // the offsets after the step
    EXPECT_NEAR(p.sect_x, 1.0, kTolLen);
    EXPECT_NEAR(p.rdoff, std::hypot(1.0, 4.0) - 6.0, kTolLen);
    EXPECT_EQ(p.bt_elev, NoBottomLine);
    ASSERT_EQ(ProcessAPoint(&p, false, false, TReduceMode{}), 1);
    EXPECT_EQ(p.coff, 1.0);
    EXPECT_NEAR(p.rdoff, std::hypot(2.0, 4.0) - kR, kTolLen);

    // Nominal station: the offsets of the target station even though the point lies at 100.
    p.TargetSta = 50;
    ASSERT_EQ(ProcessAPoint(&p, true, false, TReduceMode{}), 1);
    EXPECT_EQ(p.coff, 0.5);
    EXPECT_NEAR(p.sect_x, 2.5, kTolLen);
    EXPECT_NEAR(p.diff_sta, 50, kTolLen);
}

// A bay 100-140 whose axis lies 0.8 right and 0.1 up, the main section on the alignment: points
// of a bay's file measured a few centimetres past its end break against the bay on its own axis,
// in a general and a slope tunnel, and their section position goes back to where they were. The
// offsets are 0 outside their table, so the bay typed as its own rows alone is the same design as
// the bay typed between rows of 0: its first and last rows step as two rows at one station do.
TEST_F(ModelReduction, PointsOfATargetTakeTheOffsetsOnItsSideOfAStep)
{
    const double h = 0.8, v = 0.1, z0 = 10;
    struct Case {
        const char *what;
        double target;
        bool second;
        double sSect; // the point's section station
        double x, y;  // its section position
        bool inBay;   // whose offsets it takes
    } cases[] = {
        {"bay's end, point past it", 140, false, 140.03, 3.0, 4.02, true},
        {"bay's end, point 22 cm past it", 140, false, 140.22, -4.02, 3.0, true},
        {"main after the bay, point past", 140, true, 140.05, 3.0, 4.0, false},
        {"main after the bay, point inside the bay", 140, true, 139.9, 3.0, 4.0, false},
        {"bay's start, points before it", 100, true, 99.8, -3.0, 4.05, true},
        {"bay's start, crown point before it", 100, true, 99.97, 0.3, 4.99, true},
        {"main before the bay, point before it", 100, false, 99.8, -3.0, 4.05, false},
        {"main before the bay, point inside it", 100, false, 100.1, 3.0, 4.0, false},
        {"away from a step", 120, false, 120.3, 0.5, 5.1, true},
        {"past the bay's end, point inside it", 140.1, false, 139.9, 3.0, 4.0, false},
        {"before the bay's start, point inside it", 99.9, true, 100.1, 3.0, 4.0, false},
    };
    const std::vector<TOffSeg> tables[] = {
        {{0, 0, 0, 0}, {100, 0, 0, 0}, {100, h, v, 0}, {140, h, v, 0}, {140, 0, 0, 0}, {200, 0, 0, 0}},
        {{100, h, v, 0}, {140, h, v, 0}},
    };
    for (const std::vector<TOffSeg> &table : tables) {
        for (const bool slope : {false, true}) {
            const double g = slope ? 0.1 : 0.0, k = std::sqrt(1 + g * g);
            ResetModelGlobals();
            kAlignments[0].Build();
            ASSERT_TRUE(Road->AddLineV(0, z0, 200, z0 + 200 * g, 100 * g));
            for (const TOffSeg &row : table)
                OffTable.AddRow(row);
            SetCurrentCircle();
            const TReduceMode mode{slope, false, 0, 0};
            for (const Case &c : cases) {
                const std::string where = std::string(slope ? "slope, " : "general, ") +
                                          (table.size() == 2 ? "own rows: " : "rows of 0: ") + c.what;
                const double ho = c.inBay ? h : 0.0, vo = c.inBay ? v : 0.0;
                // In a slope tunnel the section stands square to the grade: its plan station moves
                // with the height.
                const double s = c.sSect - g * c.y / k;
                double E, N;
                kAlignments[0].World(s, c.x + ho, E, N);
                const double z = z0 + g * c.sSect + c.y / k + vo;
                TTunPnt p;
                p.TargetSta = c.target;
                p.SetMeasured(0, 0, 0, E, N, z, 0, 0);
                ASSERT_EQ(ReducePointAgainst(&p, false, c.second, {SegL, SegR, SegL_BT, SegR_BT}, mode), 1)
                    << where;
                EXPECT_NEAR(p.coff, ho, 1e-9) << where;
                EXPECT_NEAR(p.eoff, vo, 1e-9) << where;
                EXPECT_NEAR(p.sect_x, c.x, kTolLen) << where;
                EXPECT_NEAR(p.sect_y, c.y, kTolLen) << where;
                EXPECT_NEAR(p.rdoff, std::hypot(c.x, c.y) - kR, kTolLen) << where;
                double E2, N2, Z2;
                ASSERT_EQ(CalcSectNEZ(E2, N2, p.sta, p.sect_x, p.sect_y, Z2, mode, TTargetSide{c.target, c.second}),
                          1)
                    << where;
                EXPECT_NEAR(E2, E, kTolLen) << where;
                EXPECT_NEAR(N2, N, kTolLen) << where;
                EXPECT_NEAR(Z2, z, kTolLen) << where;
            }
        }
    }
}

// The section of a target at a step of the offsets (the bay typed as its own rows, 100 and 140,
// and a table ending on 0.5 at 170) takes in its header, its design ring and its points the
// offsets of its side of the step: the first section of a double-section station those before
// it, the second those after; the only section of its station the side its interval lies on, or
// where that runs on across, the table's own row.
TEST_F(ModelReduction, TheHeaderAndRingOfASectionAtAStepAreThoseOfItsPoints)
{
    const double h = 0.8, v = 0.1, z0 = 10;
    struct Side {
        double h, v;
    };
    const Side bay{h, v}, none{0, 0}, end{0.5, 0};
    struct Case {
        const char *what;
        std::vector<TSelSeg> intervals;
        double sta;
        bool second;
        Side own;
    } cases[] = {
        {"before the bay", {{0, 100, "A", ""}, {100, 140, "BAY", ""}, {140, 200, "A", ""}}, 100, false, none},
        {"bay at its start", {{0, 100, "A", ""}, {100, 140, "BAY", ""}, {140, 200, "A", ""}}, 100, true, bay},
        {"bay at its end", {{0, 100, "A", ""}, {100, 140, "BAY", ""}, {140, 200, "A", ""}}, 140, false, bay},
        {"after the bay", {{0, 100, "A", ""}, {100, 140, "BAY", ""}, {140, 200, "A", ""}}, 140, true, none},
        {"only section, running on at the start", {{0, 200, "A", ""}}, 100, false, bay},
        {"only section, running on at the end", {{0, 200, "A", ""}}, 140, false, bay},
        {"only section, beginning at the bay", {{100, 200, "A", ""}}, 100, false, bay},
        {"only section, ending at the bay", {{0, 100, "A", ""}}, 100, false, none},
        {"only section, beginning after the bay", {{140, 200, "A", ""}}, 140, false, none},
        {"end of the table, before it", {{0, 170, "A", ""}, {170, 200, "B", ""}}, 170, false, end},
        {"end of the table, after it", {{0, 170, "A", ""}, {170, 200, "B", ""}}, 170, true, none},
    };
    for (const bool slope : {false, true}) {
        const double g = slope ? 0.1 : 0.0;
        for (const Case &c : cases) {
            const std::string where = std::string(slope ? "slope: " : "general: ") + c.what;
            ResetModelGlobals();
            kAlignments[0].Build();
            ASSERT_TRUE(Road->AddLineV(0, z0, 200, z0 + 200 * g, 100 * g));
            SetCurrentCircle();
            for (const char *name : {"A", "B", "BAY"})
                AddCircleSection(name, 0, kR);
            for (const TSelSeg &row : c.intervals)
                ASSERT_TRUE(SelTable.AddRow(row));
            if (c.sta == 170) {
                OffTable.Add(150, 0, 0, 0);
                OffTable.Add(160, 0.5, 0, 0);
                OffTable.Add(170, 0.5, 0, 0);
            } else {
                OffTable.Add(100, h, v, 0);
                OffTable.Add(140, h, v, 0);
            }
            TSel2Meas t;
            ASSERT_EQ(MakeSel2Meas(0, &t, c.sta, c.second, false, ""), Sel2MeasBuilt) << where;
            EXPECT_NEAR(t.HOff, c.own.h, 1e-12) << where;
            EXPECT_NEAR(t.VOff, c.own.v, 1e-12) << where;
            // The ring: the section's own points placed at the station, the crown and the walls.
            const TReduceMode mode{slope, false, 0, 0};
            for (const auto &[x, y] : {std::pair{0.0, kR}, {kR, 0.0}, {-kR, 0.0}}) {
                double E, N, Z, E2, N2, Z2;
                ASSERT_EQ(CalcSectNEZ(E, N, c.sta, x, y, Z, mode, c.second), 1) << where;
                ASSERT_EQ(CalcSectNEZOff(E2, N2, c.sta, t.HOff, t.VOff, x, y, Z2, TReduceMode{}), 1) << where;
                if (!slope) {
                    EXPECT_NEAR(E, E2, kTolLen) << where;
                    EXPECT_NEAR(N, N2, kTolLen) << where;
                    EXPECT_NEAR(Z, Z2, kTolLen) << where;
                }
                // Reduced back as a point of the target, it takes the header's offsets.
                TTunPnt p;
                p.TargetSta = c.sta;
                p.SetMeasured(0, 0, 0, E, N, Z, 0, 0);
                ASSERT_EQ(ReducePointAgainst(&p, false, c.second, {SegL, SegR, SegL_BT, SegR_BT}, mode), 1) << where;
                EXPECT_NEAR(p.coff, t.HOff, 1e-9) << where;
                EXPECT_NEAR(p.eoff, t.VOff, 1e-9) << where;
                EXPECT_NEAR(p.sect_x, x, kTolLen) << where;
                EXPECT_NEAR(p.sect_y, y, kTolLen) << where;
            }
        }
    }
}

TEST_F(ModelReduction, OutlineOperationsInverseAndBottomLine)
{
    SetCurrentCircle();
    double dist, fx, fy, pos;
    EXPECT_EQ(CalcPieDist({}, {}, 1, 1, dist, fx, fy, pos), -2);
    // Near the outer end of the left half the position is near 0, of the right half near the length.
    ASSERT_EQ(CalcPieDist(SegL, SegR, -0.1, -5.2, dist, fx, fy, pos), 0);
    EXPECT_NEAR(pos, kR * std::atan2(0.1, 5.2), kTolPos);
    ASSERT_EQ(CalcPieDist(SegL, SegR, 0.1, -5.2, dist, fx, fy, pos), 3);
    EXPECT_NEAR(pos, 2 * kPi * kR - kR * std::atan2(0.1, 5.2), kTolPos);
    for (const SectionPoint &sp : kPoints) {
        ASSERT_GE(CalcPieDist(SegL, SegR, sp.x, sp.y, dist, fx, fy, pos), 0);
        double x, y;
        ASSERT_GE(CalcSectXY(x, y, pos, dist, SegL, SegR), 0) << sp.what;
        EXPECT_NEAR(x, sp.x, kTolLen) << sp.what;
        EXPECT_NEAR(y, sp.y, kTolLen) << sp.what;
    }
    double x, y;
    EXPECT_EQ(CalcSectXY(x, y, 2 * kPi * kR + 0.1, 0, SegL, SegR), -1);
    EXPECT_EQ(CalcSectXY(x, y, 1, 0, {}, {}), -1);

    EXPECT_NEAR(CalcBTElev(SegL_BT, SegR_BT, -1.0, 2.0), 5.0, 1e-12);
    EXPECT_NEAR(CalcBTElev(SegL_BT, SegR_BT, 2.0, -3.5), -0.5, 1e-12); // below: negative
    EXPECT_EQ(CalcBTElev(SegL_BT, SegR_BT, 9.0, 0.0), NoBottomLine);  // beside the bottom line
    EXPECT_EQ(CalcBTElev({}, {}, 0.0, 0.0), NoBottomLine);
    // A curved bottom line: the arc of radius 10 about (0, 7) through (0, -3), right half clockwise.
    TSegList bl, br;
    TSeg s;
    ASSERT_EQ(MakeSectArcSeg(s, 10, 0, 7, 0, -3, -6, -1), -1);
    bl.push_back(s);
    ASSERT_EQ(MakeSectArcSeg(s, 10, 0, 7, 0, -3, 6, -1), 1);
    br.push_back(s);
    EXPECT_NEAR(CalcBTElev(bl, br, 3.0, 0.0), 0.0 - (7 - std::sqrt(91.0)), 1e-9);
    EXPECT_NEAR(CalcBTElev(bl, br, -3.0, 0.0), 0.0 - (7 - std::sqrt(91.0)), 1e-9);
}

TEST_F(ModelReduction, SectionPointToWorldOffTheAlignment)
{
    kAlignments[1].Build();
    ASSERT_TRUE(Road->AddLineV(0, 10, 300, 10, 0));
    double E, N, Z;
    EXPECT_EQ(CalcSectNEZ(E, N, 500, 0, 0, Z, TReduceMode{}), 0);
    ASSERT_EQ(CalcSectNEZ(E, N, 50, 2.0, 3.0, Z, TReduceMode{}), 1);
    double E0, N0;
    kAlignments[1].World(50, 2.0, E0, N0);
    EXPECT_NEAR(E, E0, kTolLen);
    EXPECT_NEAR(N, N0, kTolLen);
    EXPECT_NEAR(Z, 13.0, 1e-12);
    ASSERT_EQ(CalcSectNEZOff(E, N, 50, -1.0, 0.5, 2.0, 3.0, Z, TReduceMode{}), 1);
    kAlignments[1].World(50, 1.0, E0, N0);
    EXPECT_NEAR(E, E0, kTolLen);
    EXPECT_NEAR(Z, 13.5, 1e-12);
}
