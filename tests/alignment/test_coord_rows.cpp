// The coordinate page's computations: structure corners against closed forms,
// station and point finds round trip, the station table and its CSV.
#include "CoordRows.h"

#include "Alinex.h"
#include "Format.h"
#include "StationTables.h"
#include "TRoad.h"
#include "TextCodec.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <memory>

namespace {

constexpr double kPi = 3.14159265358979323846;
constexpr double kDeg = kPi / 180;

using RoadPtr = std::unique_ptr<TRoad, void (*)(TRoad*)>;

// North along a line 0-100 from (E 0, N 0), then a right-hand arc of radius
// 200 over 45 degrees, then a line again: the arc's centre is (E 200, N 100).
RoadPtr Curved()
{
    RoadPtr road(CreateTRoad(), DeleteTRoad);
    const double arc = 200 * kPi / 4;
    const double e1 = 200 - 200 * std::cos(kPi / 4), n1 = 100 + 200 * std::sin(kPi / 4);
    road->AddLine(0, 0, 0, 100, 0, 100, -1);
    road->AddCircle(100, 0, 100, 100 + arc, e1, n1, 200, -1);
    road->AddLine(100 + arc, e1, n1, 200 + arc, e1 + 100 * std::sin(kPi / 4), n1 + 100 * std::cos(kPi / 4), -1);
    road->CalcLength();
    return road;
}

void ExpectPoint(TPlanPoint got, double n, double e, const char* what)
{
    // 1e-4 m: the cases' values are given to four decimals.
    EXPECT_NEAR(got.N, n, 1e-4) << what;
    EXPECT_NEAR(got.E, e, 1e-4) << what;
}

TEST(StructureCorners, BothPlacementsOnAStraight)
{
    // Straight heading north, S at (N 100, E 0): the normal to the right points east.
    struct Case {
        double o, w, l, angleDeg;
        int mode;
        double m[2], a[2], b[2], c[2], d[2];
    };
    const Case cases[] = {
        {10, 4, 6, 90, rectDeflection, {100, 10}, {103, 8}, {97, 8}, {97, 12}, {103, 12}},
        {10, 4, 6, 90, rectCentre, {100, 10}, {103, 8}, {97, 8}, {97, 12}, {103, 12}},
        {10, -4, -6, 90, rectCentre, {100, 10}, {103, 8}, {97, 8}, {97, 12}, {103, 12}},  // |W|, |L|
        {10, 4, 6, 60, rectDeflection, {105, 8.6603}, {107, 6.9282}, {101, 6.9282}, {103, 10.3923}, {109, 10.3923}},
        // Left of the alignment: P1 (A and B) stays the edge nearer to it.
        {-10, 4, 6, 90, rectDeflection, {100, -10}, {103, -8}, {97, -8}, {97, -12}, {103, -12}},
        // Offset 0: the figure centred on S.
        {0, 4, 6, 90, rectDeflection, {100, 0}, {103, -2}, {97, -2}, {97, 2}, {103, 2}},
        // Angle 0: P1 and P2 on the forward tangent, at o - W/2 and o + W/2.
        {10, 4, 6, 0, rectDeflection, {110, 0}, {111, 0}, {105, 0}, {109, 0}, {115, 0}},
        // Centre rotation at 60 degrees: a true rectangle turned about M.
        {10, 4, 6, 60, rectCentre, {100, 10}, {100 - 1 + 2.5980762, 10 - 1.7320508 - 1.5},
         {100 - 1 - 2.5980762, 10 - 1.7320508 + 1.5}, {100 + 1 - 2.5980762, 10 + 1.7320508 + 1.5},
         {100 + 1 + 2.5980762, 10 + 1.7320508 - 1.5}},
        // Width 0: a segment of length L across M (no longer two equal points to take a direction from).
        {10, 0, 6, 90, rectCentre, {100, 10}, {103, 10}, {97, 10}, {97, 10}, {103, 10}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "o " << c.o << " W " << c.w << " angle " << c.angleDeg << " mode " << c.mode);
        const TRectCorners r = RectCorners({100, c.o, c.w, c.l, c.angleDeg * kDeg, c.mode}, {100, 0}, kPi / 2);
        ExpectPoint(r.S, 100, 0, "S");
        ExpectPoint(r.M, c.m[0], c.m[1], "M");
        ExpectPoint(r.A, c.a[0], c.a[1], "A");
        ExpectPoint(r.B, c.b[0], c.b[1], "B");
        ExpectPoint(r.C, c.c[0], c.c[1], "C");
        ExpectPoint(r.D, c.d[0], c.d[1], "D");
    }
}

TEST(StructureCorners, OnACurveSidesAreWAndLAndAnglesRight)
{
    auto road = Curved();
    const double s = 150;
    for (int mode : {rectDeflection, rectCentre})
        for (double o : {7.5, -7.5, 0.0})
            for (double angle : {90.0, 60.0, 25.0}) {
                SCOPED_TRACE(testing::Message() << "mode " << mode << " o " << o << " angle " << angle);
                TRectCorners r;
                ASSERT_TRUE(RectCornersOnRoad(*road, {s, o, 4, 6, angle * kDeg, mode}, r));
                double e0, n0, e, n;
                int idx = -1;
                ASSERT_EQ(road->SetOut(s, o, e0, n0, e, n, idx), 1);
                ExpectPoint(r.S, n0, e0, "S");
                const auto dist = [](TPlanPoint p, TPlanPoint q) { return std::hypot(p.N - q.N, p.E - q.E); };
                const auto dot = [](TPlanPoint p, TPlanPoint q, TPlanPoint u, TPlanPoint v) {
                    return (q.N - p.N) * (v.N - u.N) + (q.E - p.E) * (v.E - u.E);
                };
                // Tangent at s: the normal turned back by 90 degrees.
                double eN, nN;
                road->SetOut(s, 1.0, e0, n0, eN, nN, idx);
                const TPlanPoint tangent{n0 + (eN - e0), e0 - (nN - n0)};
                const TPlanPoint sPoint{n0, e0};
                EXPECT_NEAR(dist(r.A, r.B), 6, 1e-9);
                EXPECT_NEAR(dist(r.C, r.D), 6, 1e-9);
                if (mode == rectCentre) {
                    ExpectPoint(r.M, n, e, "M at the offset");
                    EXPECT_NEAR(dist(r.B, r.C), 4, 1e-9);
                    EXPECT_NEAR(dot(r.A, r.B, r.B, r.C), 0, 1e-9);
                    EXPECT_NEAR(dot(r.B, r.C, r.C, r.D), 0, 1e-9);
                } else {
                    // The ends stay parallel to the tangent; the sides are W along the crossing.
                    EXPECT_NEAR(std::fabs(dot(r.A, r.B, sPoint, tangent)), 6, 1e-9);
                    EXPECT_NEAR(dist(r.B, r.C), 4, 1e-9);
                }
                ExpectPoint({(r.A.N + r.C.N) / 2, (r.A.E + r.C.E) / 2}, r.M.N, r.M.E, "M the middle");
            }
    TRectCorners r;
    EXPECT_FALSE(RectCornersOnRoad(*road, {-5, 3, 4, 6, 0, rectCentre}, r));
}

TEST(CoordFind, StationToPointToStationOnACurvedAlignment)
{
    auto road = Curved();
    const double end = road->Segs.back()->Sta2;
    for (double s = 0; s <= end; s += 12.34)
        for (double o : {-15.0, -2.5, 0.0, 3.75, 20.0}) {
            double e0, n0, e, n, z, dir;
            ASSERT_GE(road->CalcStaCoord(s, o, e0, n0, e, n, z, dir), 0) << s;
            double off = 0;
            int idx = -1;
            const double back = road->CalcStation(e, n, off, idx);
            ASSERT_GE(idx, 0) << s << " " << o;
            // 1e-6 m: a foot found by iteration on the arc.
            EXPECT_NEAR(back, s, 1e-6) << o;
            EXPECT_NEAR(off, o, 1e-6) << s;
        }
}

// ---- the station table ----

TCellTable Stations(const std::vector<double>& stations, bool withOffsets)
{
    TCellTable t(withOffsets ? StaGridColsWithOffsets : StaGridCols, static_cast<int>(stations.size()) + 2);
    const char* headers[] = {"스테이션", "중심 [N]", "중심 [E]", "중심 [Z]", "선형", "좌 [N]", "좌 [E]", "우 [N]", "우 [E]",
                             "", "", "", "평면이격", "종단이격"};
    for (int c = 0; c < StaGridCols; ++c) t.SetCell(c, 0, headers[c]);
    int r = 1;
    for (double s : stations) {
        t.SetCell(0, r, std::to_string(s));
        t.SetCell(11, r++, FormatFloat("0.0000", s));
    }
    return t;
}

TEST(StaTable, CoordinatesKindsLabelsAndDuplicates)
{
    auto road = Curved();
    std::strcpy(road->Segs[1]->Name, "Clothoid");  // labels follow the kind keywords
    const double end = road->Segs.back()->Sta2;
    TOff off;
    TCellTable grid = Stations({0, 50, 100, 100.0004, 150, end}, false);
    FillStaRows(grid, *road, off, {2, 3, 0, false});
    ASSERT_EQ(grid.ColCount(), StaGridCols);
    ASSERT_EQ(grid.RowCount(), 7);  // the near-duplicate row went
    EXPECT_EQ(grid.Cell(11, 1), "0.0000");  // computed at the start + 0.00001, shown as given
    EXPECT_EQ(grid.Cell(0, 1), "0K+000.000");
    EXPECT_EQ(grid.Cell(11, 5), FormatFloat("0.0000", end - 0.00001));
    const double at[] = {0.00001, 50, 100, 150, end - 0.00001};
    for (int r = 1; r <= 5; ++r) {
        double e0, n0, e, n, z, dir;
        ASSERT_GE(road->CalcStaCoord(at[r - 1], 0, e0, n0, e, n, z, dir), 0);
        EXPECT_EQ(grid.Cell(1, r), FormatFloat("0.0000", n0)) << r;
        EXPECT_EQ(grid.Cell(2, r), FormatFloat("0.0000", e0)) << r;
        EXPECT_EQ(grid.Cell(3, r), "0.0000") << r;  // no profile: 0
        EXPECT_EQ(grid.Cell(5, r), FormatFloat("0.0000", n0 - 2 * std::cos(dir))) << r;
        EXPECT_EQ(grid.Cell(8, r), FormatFloat("0.0000", e0 + 3 * std::sin(dir))) << r;
    }
    // The last station of an element carries the main point where the kind changes.
    const char* kinds[] = {"Line", "Line", "BTC", "ETC", "Line"};
    for (int r = 1; r <= 5; ++r) EXPECT_EQ(grid.Cell(4, r), kinds[r - 1]) << r;
    EXPECT_EQ(grid.Cell(0, 6), "");
}

TEST(StaTable, MainPointLabels)
{
    struct Case {
        const char *prev, *next;
        int prevFlag, nextFlag;
        const char* label;
    };
    const Case cases[] = {
        {"Circle", "Clothoid", 0, 0, "EC/BTC"},    {"CircleCS", "ClothoidPart", 0, 1, "EC/KA"},
        {"Circle", "ClothoidPart", 0, 0, "EC/KE"}, {"Circle", "Cubic", 0, 0, "CP/SP"},
        {"Circle", "ClothoidSub", 0, 0, "EC/BCC"}, {"Circle", "Sine", 0, 0, "EC/BTC"},
        {"Circle", "CubicCS", 0, 0, "CP/SP"},      {"Circle", "ClothoidCS", 0, 0, "EC/BTC"},
        {"Clothoid", "CircleCS", 0, 0, "ETC/BC"},  {"Clothoid", "Line", 0, 0, "ETC"},
        {"ClothoidPart", "Circle", 1, 0, "KE/BC"}, {"ClothoidPart", "Circle", 0, 0, "KA/BC"},
        {"ClothoidPart", "Line", 1, 0, "KE"},      {"Cubic", "Circle", 0, 0, "PS/PC"},
        {"Cubic", "CircleCS", 0, 0, "PS"},         {"ClothoidSub", "Circle", 0, 0, "ECC/BC"},
        {"ClothoidSub", "Line", 0, 0, "ECC"},      {"Sine", "Circle", 0, 0, "ETC/BC"},
        {"Sine", "CircleCS", 0, 0, "ETC"},         {"CubicCS", "CircleCS", 0, 0, "PS/PCC"},
        {"CubicCS", "Line", 0, 0, "PS"},           {"ClothoidCS", "Circle", 0, 0, "ETC/BC"},
        {"ClothoidCS", "LineCS", 0, 0, "ETC"},     {"Line", "Clothoid", 0, 0, "BTC"},
        {"LineCS", "ClothoidPart", 0, 1, "KA"},    {"Line", "ClothoidPart", 0, 0, "KE"},
        {"Line", "Cubic", 0, 0, "SP"},             {"Line", "ClothoidSub", 0, 0, "BCC"},
        {"Line", "Sine", 0, 0, "BTC"},             {"Line", "CubicCS", 0, 0, "SP"},
        {"LineCS", "ClothoidCS", 0, 0, "BTC"},     {"Line", "Circle", 0, 0, ""},
        {"Circle", "Line", 0, 0, ""},              {"Circle", "CircleCS", 0, 0, ""},
        {"Line", "Line", 0, 0, ""},                {"", "Clothoid", 0, 0, ""},
    };
    for (const Case& c : cases)
        EXPECT_EQ(MainPointLabel(c.prev, c.prevFlag, c.next, c.nextFlag), c.label) << c.prev << " -> " << c.next;
}

TEST(StaTable, CsvOfTheShownColumns)
{
    auto road = Curved();
    TOff off;
    TCellTable grid = Stations({10, 20}, false);
    FillStaRows(grid, *road, off, {0, 0, 0, false});
    std::vector<bool> hidden(StaGridCols, false);
    for (int c : {5, 6, 7, 8, 9, 10, 11, 12, 13}) hidden[static_cast<std::size_t>(c)] = true;
    const std::string csv = StaListCsvText(grid, hidden);
    EXPECT_EQ(csv, Utf8ToCp949("스테이션,중심 [N],중심 [E],중심 [Z],선형\r\n"
                               "0K+010.000,10.0000,0.0000,0.0000,Line\r\n"
                               "0K+020.000,20.0000,0.0000,0.0000,Line\r\n"
                               "\r\n"));
}

TEST(StaTable, TunnelCentreColumnsWithTheOffsets)
{
    auto road = Curved();
    TOff off;
    off.Add(0, 0, 0, 0);
    off.Add(100, 2, 0.5, 25);
    TCellTable grid = Stations({50}, true);
    FillStaRows(grid, *road, off, {0, 0, 0, true});
    ASSERT_EQ(grid.ColCount(), StaGridColsWithOffsets);
    EXPECT_EQ(grid.Cell(14, 0), "이격 중심 [N]");
    EXPECT_EQ(grid.Cell(14, 1), "50.0000");
    EXPECT_EQ(grid.Cell(15, 1), "1.0000");  // half of 2 m to the right of a line heading north
    EXPECT_EQ(grid.Cell(16, 1), "0.0000");  // no vertical elements: the offset is not added
    EXPECT_EQ(grid.Cell(12, 1), "");
}

}  // namespace
