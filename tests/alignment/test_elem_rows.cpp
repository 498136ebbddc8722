// The element table's texts: an alignment written into the table and rebuilt
// from it keeps every element and answers every query to the table's four
// decimals; the table's formats; rows that cannot be taken; the concentric
// reference path.
#include "ElemRows.h"
#include "Format.h"
#include "Geomex.h"
#include "IPGeometry.h"
#include "TRoad.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <numbers>
#include <string>
#include <vector>

namespace {

// Checks, without any window, the conversions between a TRoad and the text table of its elements.
// ElemRowsFromRoad writes the table, CheckElemRows looks for rows that cannot be taken, and
// ApplyElemRows builds an alignment from it or leaves the old one as it was. Most cases go round
// that loop and compare elements, cells or query results. Further tests read the concentric path
// with ReadCSArcRows, choose its reference arc with CalcCSRefArcText and move the stored list back
// into a grid. Refusals arrive through callbacks as TNotice values, which the tests collect.
constexpr double kPi = std::numbers::pi;
constexpr double kFour = 0.00005;  // half the last of four decimals

// Owns one alignment from CreateTRoad to DeleteTRoad, so it is released even when an ASSERT leaves
// the test early. Functions that need the alignment are given *road.
struct Road {
    TRoad* r = CreateTRoad();
    ~Road() { DeleteTRoad(r); }
    TRoad* operator->() { return r; }
    TRoad& operator*() { return *r; }
};

// Every kind once (the elements need not join for the table).
void EveryKind(TRoad& road)
{
    // The Add calls take E before N, while the table shows N before E. Stations such as 100.123456
    // have more than four decimals on purpose, so that the table has something to round. ASSERT
    // needs a function returning void and leaves only this helper, so a test notices an incomplete
    // road by its element count.
    ASSERT_TRUE(road.AddLine(0, 0, 0, 100.123456, 0, 100.123456, -1));
    ASSERT_TRUE(road.AddCircle(100.123456, 0, 100.123456, 257.0796327, 100, 200, -100, -1));
    // The parameter fits radius and length: 100 squared equals 200 times 50.
    ASSERT_TRUE(road.AddClothoid(300, 0, 300, 350, 2.081014, 349.921929, 200, 100, 0.7, 1));
    ASSERT_TRUE(road.AddCubic(400, 0, 400, 450.078125, 2.0833333, 450, 200, 50, 0, 0));
    // Two negative radii make a counter-clockwise ovoid. Its length of 25 fits the parameter: 25 /
    // (1/200 - 1/400) = 10000, which is 100 squared.
    ASSERT_TRUE(road.AddClothoidPart(500, 0, 500, 525, 1.0409634, 524.9690878, -200, -400, 100, 0.1, 1));
    ASSERT_TRUE(road.AddSine(600, 0, 600, 650.0708, 1.85849, 650, 200, 50, 0.3, 1));
    ASSERT_TRUE(road.AddSubwayClothoid(700, 0, 700, 750, 2.091, 750, 200, 100, 0, 1, 0.12345678, 0.99235, 730, 200));
    // The last nine values describe the reference arc: radius, then station, E and N of its start,
    // station, E and N of its end, and E and N of its IP. From 900 to 1057.0796 is a quarter
    // circle of radius 100.
    ASSERT_TRUE(road.AddLineCS(800, -5, 800, 850, -5, 850, 100, 900, 0, 900, 1057.0796327, 100, 1000, 0, 1000));
    ASSERT_TRUE(road.AddCircleCS(900, -5, 900, 1057.0796327, 100, 1005, 105, 100, 900, 0, 900, 1057.0796327, 100,
                                 1000, 0, 1000));
    ASSERT_TRUE(road.AddClothoidCS(1100, 0, 1100, 1150, 2.081014, 1149.921929, 200, 100, 0, 1, 100, 1200, 0, 1200,
                                   1357.0796327, 100, 1300, 0, 1300));
    ASSERT_TRUE(road.AddCubicCS(1400, 0, 1400, 1450.078125, 2.0833333, 1450, 200, 50, 0, 1, 100, 1500, 0, 1500,
                                1657.0796327, 100, 1600, 0, 1600));
}

TEST(ElemTable, EveryKindSurvivesTheTableToFourDecimals)
{
    Road road;
    EveryKind(*road);
    const TCellTable table = ElemRowsFromRoad(*road);
    // Eleven elements, the header row and one empty row at the end; ElemRowCount counts just the
    // elements.
    EXPECT_EQ(table.RowCount(), 13);
    EXPECT_EQ(ElemRowCount(table), 11);
    Road back;
    std::vector<TNotice> notices;
    // The notices are collected rather than ignored, because a successful apply must also be a
    // silent one.
    ASSERT_TRUE(ApplyElemRows(table, *back, [&](const TNotice& n) { notices.push_back(n); }));
    EXPECT_TRUE(notices.empty());
    ASSERT_EQ(back->N, 11);
    // Nothing sets this flag here; it has to follow from the concentric rows in the table.
    EXPECT_TRUE(back->IsCS);
    for (int i = 0; i < 11; ++i) {
        const THSegment *a = road->Segs[static_cast<std::size_t>(i)], *b = back->Segs[static_cast<std::size_t>(i)];
        SCOPED_TRACE(a->Name);
        EXPECT_STREQ(a->Name, b->Name);
        // Rounding to four decimals moves a value by at most kFour: 100.123456 becomes 100.1235, a
        // difference of 0.000044.
        for (double d : {a->Sta1 - b->Sta1, a->Sta2 - b->Sta2, a->E1 - b->E1, a->N1 - b->N1, a->E2 - b->E2,
                         a->N2 - b->N2, a->A - b->A, a->SubSta - b->SubSta, a->SubR - b->SubR, a->RefR - b->RefR,
                         a->BCSta - b->BCSta, a->BCE - b->BCE, a->BCN - b->BCN, a->ECSta - b->ECSta,
                         a->ECE - b->ECE, a->ECN - b->ECN, a->IPE - b->IPE, a->IPN - b->IPN})
            EXPECT_LE(std::fabs(d), kFour);
        // This value has eight decimals in the hidden column, so half of the last one is the
        // limit.
        EXPECT_LE(std::fabs(a->SubSin - b->SubSin), 5e-9);
        EXPECT_DOUBLE_EQ(a->R, b->R) << "radii keep their full value";
        EXPECT_DOUBLE_EQ(a->R2, b->R2);
        EXPECT_EQ(a->DirFlag, b->DirFlag);
        // Straights and arcs are left out because the table has no azimuth for them: those columns
        // are locked and empty.
        if (std::strcmp(a->Name, "Line") != 0 && std::strcmp(a->Name, "Circle") != 0 &&
            std::strcmp(a->Name, "LineCS") != 0 && std::strcmp(a->Name, "CircleCS") != 0) {
            EXPECT_NEAR(a->Azm, b->Azm, 1e-10) << "azimuths through D.MMSS to the microsecond";
        }
    }
    // The elements do not join, so the walk also meets stations that belong to none. Both
    // alignments must give the same result code there too.
    for (double s = 0; s <= 1650; s += 3.7) {
        double e1, n1, d1, e2, n2, d2;
        int i1 = -1, i2 = -1;
        const int r1 = road->CalcStaCoord(s, e1, n1, d1, i1);
        ASSERT_EQ(r1, back->CalcStaCoord(s, e2, n2, d2, i2)) << s;
        // Without a found element there are no coordinates to compare.
        if (r1 != 1 || i1 < 0) continue;
        EXPECT_EQ(i1, i2);
        // Twice kFour, because the rounding of the start station and that of the end points can
        // add up along an element.
        EXPECT_NEAR(e1, e2, 1e-4) << s;
        EXPECT_NEAR(n1, n2, 1e-4) << s;
    }
}

TEST(ElemTable, CellFormatsOfTheTable)
{
    Road road;
    // The call gives E 10.5 before N 20.25, but the row lists N first, as the expected texts below
    // show.
    ASSERT_TRUE(road->AddLine(0, 10.5, 20.25, 100.12346, 10.5, 120.37346, -1));
    // The sign of the radius goes into the direction column, so -250 is written as 250 and
    // counter-clockwise.
    ASSERT_TRUE(road->AddCircle(200, 0, 0, 250, 0, 50, -250, -1));
    // Radius 0 is not negative and so counts as clockwise.
    ASSERT_TRUE(road->AddCircle(300, 0, 0, 350, 0, 50, 0, -1));
    // The radius keeps its 300.5 without padding while the parameter is rounded to four decimals,
    // 122.4745. The last argument chooses the transition text: 1 is tangent to curve, 0 is curve
    // to tangent.
    ASSERT_TRUE(road->AddClothoid(400, 0, 0, 450, 1, 50, 300.5, 122.474487, kPi / 4, 1));
    ASSERT_TRUE(road->AddClothoid(500, 0, 0, 550, 1, 50, 300, 100, 0.5, 0));
    const TCellTable t = ElemRowsFromRoad(*road);
    ASSERT_EQ(t.RowCount(), 7);
    const std::vector<std::string> line{"직선", "0.0000", "20.2500", "10.5000", "100.1235", "120.3735", "10.5000"};
    for (int c = 0; c < 7; ++c) EXPECT_EQ(t.Cell(c, 1), line[static_cast<std::size_t>(c)]);
    for (int c = 7; c < 13; ++c) EXPECT_EQ(t.Cell(c, 1), "");
    EXPECT_EQ(t.Cell(7, 2), "250");
    EXPECT_EQ(t.Cell(8, 2), "반시계");
    EXPECT_EQ(t.Cell(7, 3), "0");
    EXPECT_EQ(t.Cell(8, 3), "시계");
    EXPECT_EQ(t.Cell(9, 2), "");
    EXPECT_EQ(t.Cell(7, 4), "300.5");
    EXPECT_EQ(t.Cell(9, 4), "122.4745");
    EXPECT_EQ(t.Cell(10, 4), "45");
    EXPECT_EQ(t.Cell(11, 4), "접선->곡선");
    EXPECT_EQ(t.Cell(11, 5), "곡선->접선");
    // An azimuth of 45 degrees looks the same in decimal degrees and in D.MMSS, so it cannot tell
    // the two apart. This one, about 28.648 degrees or 28 degrees 38 minutes 52 seconds, can.
    EXPECT_EQ(t.Cell(10, 5), FloatToStr(Geomex::DEGToDMS(0.5 * 180 / kPi, 0)));
    for (int c = 0; c < 13; ++c) EXPECT_EQ(t.Cell(c, 6), "") << "one empty row ends the table";
}

TEST(ElemTable, OvoidListsTheRadiusSharedWithTheElementBeforeFirst)
{
    // In every case the ovoid has R 200 and R2 300; what stands before it decides which of the two
    // the cell lists first.
    struct Case {
        const char* name;
        int before;  // 0 none, 1 straight, 2 circle of 300, 3 circle of 300 then a concentric straight
        const char* cell;
    } cases[] = {{"first element", 0, "200,300"},
                 {"after a straight", 1, "200,300"},
                 {"after a circle of the second radius", 2, "300,200"},
                 {"the nearest earlier radius counts past a concentric straight", 3, "300,200"}};
    for (const Case& k : cases) {
        SCOPED_TRACE(k.name);
        Road road;
        if (k.before == 1) {
            ASSERT_TRUE(road->AddLine(0, 0, 0, 10, 0, 10, -1));
        }
        if (k.before >= 2) {
            ASSERT_TRUE(road->AddCircle(0, 0, 0, 10, 0, 10, 300, -1));
        }
        if (k.before == 3) {
            // The concentric straight carries the radius 100 of its reference arc, which must not
            // be mistaken for a radius of the element itself.
            ASSERT_TRUE(road->AddLineCS(20, -5, 20, 30, -5, 30, 100, 900, 0, 900, 1057.0796327, 100, 1000, 0, 1000));
        }
        ASSERT_TRUE(road->AddClothoidPart(100, 0, 100, 125, 1, 125, 200, 300, 100, 0, 1));
        const TCellTable t = ElemRowsFromRoad(*road);
        // With the headers in row 0, the element count is also the row of the last element, the
        // ovoid.
        EXPECT_EQ(t.Cell(7, road->N), k.cell);
        EXPECT_EQ(t.Cell(0, road->N), "난형곡선");
    }
}

TEST(ElemTable, HiddenColumnOfSubwayAndConcentricRows)
{
    Road road;
    EveryKind(*road);
    const TCellTable t = ElemRowsFromRoad(*road);
    // Rows follow the order of the Add calls in EveryKind, so the subway element, added seventh,
    // stands in row 7.
    EXPECT_EQ(t.Cell(0, 7), "지하철");
    // The first two values have eight decimals, the station and the radius after them four.
    EXPECT_EQ(t.Cell(12, 7), "0.12345678,0.99235000,730.0000,200.0000");
    EXPECT_EQ(t.Cell(0, 8), "직선CS");
    // Points are written N before E: the arc start passed as E 0, N 900 appears here as
    // 900.0000,0.0000.
    EXPECT_EQ(t.Cell(12, 8), "100.0000,900.0000,900.0000,0.0000,1057.0796,1000.0000,100.0000,1000.0000,0.0000");
    EXPECT_EQ(t.Cell(0, 6), "사인");
    EXPECT_EQ(t.Cell(7, 8), "") << "a concentric straight has no radius";
}

// A row whose cells cannot be taken is named, by the check already where it
// can tell; the apply keeps the alignment as it was.
TEST(ElemTable, ApplyNamesTheRowAndKeepsTheAlignment)
{
    Road source;
    EveryKind(*source);
    const TCellTable good = ElemRowsFromRoad(*source);
    // Each case spoils one cell of a good table, with row and col counted as in the grid. Row 4 is
    // the cubic starting at 400, so an end station of 400 leaves it no length, and a start of 300
    // falls on the start of the clothoid in row 3.
    struct Case {
        const char* name;
        int row, col;
        std::string text;
        bool check;  // the check names the row (the others only the apply can tell)
    } cases[] = {
        {"start northing", 1, 2, "abc", true},
        {"circle radius", 2, 7, "x", true},
        {"clothoid parameter", 3, 9, "", true},
        {"clothoid azimuth", 3, 10, "1.2.3", true},
        {"ovoid with one radius", 5, 7, "300", true},
        {"ovoid pair over-long", 5, 7, "300," + std::string(120, '2'), true},
        {"subway values too few", 7, 12, "0.1,0.9,730", true},
        {"concentric text over-long", 9, 12, std::string(1100, '1'), false},
        {"concentric text too few", 10, 12, "100,1200,0", false},
        {"zero length", 4, 4, "400", false},
        {"starts where another starts", 4, 1, "300", false},
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(k.name);
        TCellTable t = good;
        t.SetCell(k.col, k.row, k.text);
        const std::string rowMessage = FormatC("%d 번째 줄의 데이터를 확인하시오", k.row);
        if (k.check) {
            // CheckElemRows gets the table by reference and may write to it, so it works on a copy
            // and the apply below still sees the spoiled text as it was set.
            TCellTable checked = t;
            std::vector<TNotice> told;
            // This callback supplies the reference arc text for a station; here it has none to
            // give. Only the first notice is compared, so further ones may follow it.
            EXPECT_FALSE(CheckElemRows(checked, [](double) { return std::optional<std::string>(); },
                                       [&](const TNotice& n) { told.push_back(n); }));
            ASSERT_FALSE(told.empty());
            EXPECT_EQ(told[0].Text, rowMessage);
        }
        Road road;
        ASSERT_TRUE(road->AddLine(0, 5, 5, 10, 5, 15, -1));
        // The pointer is kept to show that the very same element survives a refusal, and not an
        // equal one built again.
        THSegment* kept = road->Segs[0];
        std::vector<TNotice> notices;
        EXPECT_FALSE(ApplyElemRows(t, *road, [&](const TNotice& n) { notices.push_back(n); }));
        ASSERT_EQ(road->N, 1);
        EXPECT_EQ(road->Segs[0], kept);
        // The apply stops at the first row it cannot take, so exactly one notice is expected.
        ASSERT_EQ(notices.size(), 1u);
        EXPECT_EQ(notices[0].Text, rowMessage);
        EXPECT_EQ(notices[0].Caption, "확인");
    }
}

// The apply writes the table anew from the alignment, so a row after the
// taken ones that holds typed text would vanish: the check names it and
// refuses. A start alone is what the grid copies from the row above, a type
// alone what its list shows once opened.
TEST(ElemTable, APartlyFilledRowAfterTheRowsIsNamedByTheCheck)
{
    Road source;
    ASSERT_TRUE(source->AddLine(0, 0, 0, 100, 0, 100, -1));
    ASSERT_TRUE(source->AddCircle(100, 0, 100, 257.0796, 100, 200, -100, -1));
    const TCellTable good = ElemRowsFromRoad(*source);
    // Two elements fill rows 1 and 2, so row 3 is the empty row at the end, which the cases below
    // fill in part.
    ASSERT_EQ(good.RowCount(), 4);
    const struct Case {
        const char* name;
        // Cells from column 0 onwards; columns beyond the end of the list stay empty.
        std::vector<std::string> row3;
        bool named;
    } cases[] = {
        {"a type with its start", {"직선", "257.0796", "200", "100"}, true},
        {"a type without its end point", {"직선", "257.0796", "200", "100", "300"}, true},
        {"an end station without a type", {"", "", "", "", "300"}, true},
        {"a radius without a type", {"", "", "", "", "", "", "", "50"}, true},
        {"the start copied from above", {"", "257.0796", "200", "100"}, false},
        {"a type alone", {"직선"}, false},
        {"nothing after the rows", {}, false},
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(k.name);
        TCellTable t = good;
        for (std::size_t c = 0; c < k.row3.size(); ++c) t.SetCell(static_cast<int>(c), 3, k.row3[c]);
        std::vector<TNotice> told;
        // The table has no concentric row, so no callback for the reference arc is supplied.
        EXPECT_EQ(CheckElemRows(t, {}, [&](const TNotice& n) { told.push_back(n); }), !k.named);
        // Returns the number of the partly filled row, or 0 when there is none; row 0 holds the
        // headers and cannot be meant.
        EXPECT_EQ(ElemPartialRow(t), k.named ? 3 : 0);
        if (k.named) {
            ASSERT_EQ(told.size(), 1u);
            EXPECT_EQ(told[0].Text, "3 번째 줄의 데이터를 확인하시오");
            EXPECT_EQ(told[0].Caption, "확인");
        } else {
            EXPECT_TRUE(told.empty());
        }
    }
}

// The reference path BP (0, 0), IP1 (N 100, E 0, R 50), EP (N 100, E 100): a
// straight of 50, then a clockwise arc of radius 50 from station 50 to 50 + 25 pi.
TEST(ConcentricPath, ReferenceArcTextDigitForDigit)
{
    TCellTable arcs(ArcColumns, 20);
    const char* rows[][4] = {{"BP", "0", "0", ""}, {"IP1", "100", "0", "50"}, {"EP", "100", "100", ""}};
    for (int r = 0; r < 3; ++r)
        for (int c = 0; c < 4; ++c) arcs.SetCell(c, r + 1, rows[r][c]);
    std::vector<tagIP> path;
    // The count includes BP and EP, not just the IPs between them.
    ASSERT_EQ(ReadCSArcRows(arcs, path, {}), 3);
    // The path grid has no type column; the arc type is filled in while the rows are read.
    EXPECT_EQ(path[1].Type, "단곡선");
    // A station before the arc, one on it and one far past the end give the same text, since with
    // one arc there is no other to be nearer.
    for (double station : {0.0, 90.0, 1e6})
        EXPECT_EQ(CalcCSRefArcText(path, 0.0, station),
                  "50.000000,50.000000,50.000000,0.000000,128.539816,100.000000,50.000000,100.000000,0.000000");
    // The mark, the start station text as given, the number of rows, then the rows. An empty
    // radius adds no comma, so BP and EP have three parts and IP1 has four.
    EXPECT_EQ(CSArcListLines(arcs, "0.0"),
              (std::vector<std::string>{"CS", "0.0", "3", "BP,0,0", "IP1,100,0,50", "EP,100,100"}));
    // BP and EP only: no arc.
    std::vector<tagIP> straight{path[0], path[2]};
    EXPECT_EQ(CalcCSRefArcText(straight, 0.0, 10.0), "");
}

TEST(ConcentricPath, StartAndEndRowsAndTheNearestArc)
{
    struct Case {
        const char* name;
        std::vector<std::vector<std::string>> rows;
        // The value ReadCSArcRows returns: the number of path points, or -1 for a refused path, in
        // which case message holds the notice.
        int count;
        std::string message;
    } cases[] = {
        {"lower-case bp is no start", {{"bp", "0", "0"}, {"EP", "100", "0"}}, -1, "BP/EP 데이터에 이상이 있습니다."},
        {"EP above BP", {{"EP", "0", "0"}, {"BP", "100", "0"}}, -1, "BP/EP 데이터에 이상이 있습니다."},
        {"the lower of two BP rows starts", {{"BP", "0", "0"}, {"X", "1", "1"}, {"BP", "5", "5"}, {"EP", "9", "9"}}, 2, ""},
        {"a row below EP takes no part", {{"BP", "0", "0"}, {"EP", "9", "9"}, {"Z", "20", "20"}}, 2, ""},
        {"a bad number empties the list", {{"BP", "0", "0"}, {"IP", "1x", "0", "30"}, {"EP", "9", "9"}}, -1,
         "2 번째 데이터에 이상이 있습니다."},
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(k.name);
        TCellTable arcs(ArcColumns, 20);
        for (std::size_t r = 0; r < k.rows.size(); ++r)
            for (std::size_t c = 0; c < k.rows[r].size(); ++c)
                arcs.SetCell(static_cast<int>(c), static_cast<int>(r) + 1, k.rows[r][c]);
        std::vector<tagIP> path;
        std::vector<TNotice> notices;
        EXPECT_EQ(ReadCSArcRows(arcs, path, [&](const TNotice& n) { notices.push_back(n); }), k.count);
        if (k.count < 0) {
            // A refusal must not leave the points read before the bad row behind.
            EXPECT_TRUE(path.empty());
            ASSERT_EQ(notices.size(), 1u);
            EXPECT_EQ(notices[0].Text, k.message);
            EXPECT_EQ(notices[0].Caption, "주의");
        }
    }
    // Of two arcs the one whose middle station lies nearer: middles at 80 + 5 pi and 140 + 15 pi.
    std::vector<tagIP> path(4);
    // Each point is E, N, R. With right angles the tangents are 20 long: the first arc starts at
    // 80 and is 10 pi long, then a straight of 60 follows, so the second starts at 140 + 10 pi.
    // Half an arc more gives the two middles.
    const double pts[4][3] = {{0, 0, 0}, {0, 100, 20}, {100, 100, 20}, {100, 0, 0}};
    for (int i = 0; i < 4; ++i) {
        path[i].E = pts[i][0];
        path[i].N = pts[i][1];
        path[i].R = pts[i][2];
        // Set by hand because this path does not pass through ReadCSArcRows.
        path[i].Type = pts[i][2] > 0 ? "단곡선" : "직선";
    }
    // The station equally far from both middles: one metre less must choose the first arc, one
    // metre more the second.
    const double halfway = (80 + 5 * kPi + 140 + 15 * kPi) / 2;
    const std::string first = CalcCSRefArcText(path, 0, halfway - 1);
    const std::string second = CalcCSRefArcText(path, 0, halfway + 1);
    // The text ends with N and E of the IP, which tells the arcs apart: both have N 100, but E is
    // 0 for the first and 100 for the second. The substring lengths 20 and 22 match these endings
    // with their commas.
    EXPECT_EQ(first.substr(first.size() - 20), ",100.000000,0.000000") << first;
    EXPECT_EQ(second.substr(second.size() - 22), ",100.000000,100.000000") << second;
    // Radius and start station of the first arc, 100 - 20 = 80.
    EXPECT_EQ(first.substr(0, 20), "20.000000,80.000000,");
}

TEST(ConcentricPath, ListBackIntoTheGridBoundedByItsLines)
{
    TCellTable arcs;
    std::string start;
    // Two entries stop before the row count, so there is nothing to fill the grid from.
    EXPECT_FALSE(ArcRowsFromCSArcList({"CS", "12.5"}, arcs, start));
    ASSERT_TRUE(ArcRowsFromCSArcList({"CS", "12.5", "2", "BP,0,0", "IP1,100,0,50"}, arcs, start));
    EXPECT_EQ(start, "12.5");
    // The header row and the two path rows, with no spare row added.
    EXPECT_EQ(arcs.RowCount(), 3);
    EXPECT_EQ(arcs.Cell(3, 2), "50");
    EXPECT_EQ(arcs.Cell(0, 1), "BP");
    // A count beyond the lines that follow is held to them; a short line ends the filling.
    ASSERT_TRUE(ArcRowsFromCSArcList({"CS", "0", "999999999", "BP,0,0", "bad", "EP,1,1"}, arcs, start));
    // The count is cut to the three lines present, which makes four rows with the header. Filling
    // ends at the line without commas, so the EP line after it is not taken and row 3 stays empty.
    EXPECT_EQ(arcs.RowCount(), 4);
    EXPECT_EQ(arcs.Cell(0, 1), "BP");
    EXPECT_EQ(arcs.Cell(0, 3), "");
}

TEST(ElemTableEditing, EndStationsOfStraightAndArcRows)
{
    TCellTable t(ElemColumns, 3);
    const char* line[] = {"직선", "10", "100", "100", "", "103", "104"};
    for (int c = 0; c < 7; ++c) t.SetCell(c, 1, line[c]);
    ASSERT_TRUE(LineEndStation(t, 1));
    // 10 plus hypot(3, 4): the start station and the distance between the end points.
    EXPECT_EQ(Decimals4(*LineEndStation(t, 1)), "15.0000");
    const char* arc[] = {"단곡선", "0", "0", "0", "", "0", "100", "50"};
    for (int c = 0; c < 8; ++c) t.SetCell(c, 2, arc[c]);
    ASSERT_TRUE(ArcEndStation(t, 2));
    EXPECT_NEAR(*ArcEndStation(t, 2), 50 * kPi, 1e-9) << "a half circle over its diameter";
    // The diameter is now 99.998, just under the chord of 100, so no arc joins the points and the
    // result is empty.
    t.SetCell(7, 2, "49.999");
    EXPECT_FALSE(ArcEndStation(t, 2)) << "a chord longer than the diameter";
    // A zero radius gives no station either.
    t.SetCell(7, 2, "0");
    EXPECT_FALSE(ArcEndStation(t, 2));
    // A northing that is no number yields an empty result instead of a station computed from a
    // part of the row.
    t.SetCell(2, 1, "x");
    EXPECT_FALSE(LineEndStation(t, 1));
}

// An alignment computed from IPs, passed through the table and rebuilt from it,
// answers every query as before to the table's four decimals.
TEST(ElemTable, IPAlignmentThroughTheTableKeepsItsQueries)
{
    std::vector<tagIP> list(5);
    // The columns are E, N, R, R2, A1 and A2. The first and last rows, without a radius, are the
    // ends of the path; the three between give a clothoid curve with unequal parameters, a plain
    // arc and an ovoid.
    const struct {
        const char* type;
        double E, N, R, R2, A1, A2;
    } rows[] = {{"", 1000.123, 2000.456, 0, 0, 0, 0},
                {"클로소이드", 1000.123, 2600.789, 300, 0, 150, 120},
                {"단곡선", 1500.5, 3100.25, 450, 0, 0, 0},
                {"난형곡선", 2100.75, 3150.5, 600, 900, 250, 0},
                {"", 2700.9, 3700.1, 0, 0, 0, 0}};
    for (int i = 0; i < 5; ++i) {
        list[i].Name = i == 0 ? "BP" : i == 4 ? "EP" : FormatC("IP%d", i);
        list[i].Type = rows[i].type;
        list[i].E = rows[i].E;
        list[i].N = rows[i].N;
        list[i].R = rows[i].R;
        list[i].R2 = rows[i].R2;
        list[i].A1 = rows[i].A1;
        list[i].A2 = rows[i].A2;
    }
    Road road;
    int tag = 0;
    // The start station 123.4567 has just four decimals, so the table can hold it without
    // rounding.
    ASSERT_EQ(CalcRoadFromIP(*road, list, 123.4567, tag, {}), 1);
    // Run on both alignments before their end stations are read and compared.
    road->CalcLength();
    Road back;
    // The whole trip in one step: alignment to text, text to a new alignment. Without a notice
    // callback, a refusal would show in the return value.
    ASSERT_TRUE(ApplyElemRows(ElemRowsFromRoad(*road), *back, {}));
    back->CalcLength();
    ASSERT_EQ(back->N, road->N);
    EXPECT_NEAR(back->EndSta, road->EndSta, kFour);
    for (double s = road->StartSta; s <= road->EndSta; s += 1.37) {
        double e1, n1, d1, e2, n2, d2;
        int i1 = -1, i2 = -1;
        // The result codes are compared as well, so both alignments must agree on where a station
        // is found.
        ASSERT_EQ(road->CalcStaCoord(s, e1, n1, d1, i1), back->CalcStaCoord(s, e2, n2, d2, i2)) << s;
        EXPECT_NEAR(e1, e2, 1e-4) << s;
        EXPECT_NEAR(n1, n2, 1e-4) << s;
        double off1 = 0, off2 = 0;
        int j1 = -1, j2 = -1;
        // Both alignments are asked about the same point, moved 3 east and 2 south of the first
        // one's axis, so a difference in the answers comes from the alignments and not from the
        // query.
        const double q1 = road->CalcStation(e1 + 3, n1 - 2, off1, j1);
        const double q2 = back->CalcStation(e1 + 3, n1 - 2, off2, j2);
        EXPECT_NEAR(q1, q2, 1e-4) << s;
        EXPECT_NEAR(off1, off2, 1e-4) << s;
    }
}

}  // namespace
