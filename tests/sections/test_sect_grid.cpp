// The section grids as text: rows read into pieces and written back, the arc
// and continuity checks, the editing rules and the default bottom lines.
#include "Format.h"
#include "Geomex.h"
#include "SectGrid.h"
#include "TSeg.h"

#include <gtest/gtest.h>

#include <cmath>
#include <numbers>
#include <string>
#include <vector>

namespace {

constexpr double kPi = std::numbers::pi;
constexpr double kTolM = 1e-9;    // metres: points computed from typed values
constexpr double kTolRad = 1e-12; // radians

using Row = std::vector<std::string>;  // columns 1 to 9: kind, R, interior, X1, Y1, X2, Y2, start, end

TSectTable Table(const std::vector<Row> &rows)
{
    TSectTable t(static_cast<int>(rows.size()) + 2);
    for (std::size_t r = 0; r < rows.size(); ++r)
        for (std::size_t c = 0; c < rows[r].size(); ++c) t.SetCell(static_cast<int>(c) + 1, static_cast<int>(r) + 1, rows[r][c]);
    return t;
}

Row Cells(const TSectTable &t, int row)
{
    Row cells;
    for (int c = 1; c < SectGridCols; ++c) cells.push_back(t.Cell(c, row));
    return cells;
}

struct Point {
    double x, y;
};
void ExpectPoint(double x, double y, Point want, const char *what)
{
    EXPECT_NEAR(x, want.x, kTolM) << what;
    EXPECT_NEAR(y, want.y, kTolM) << what;
}

// The point of a circle about (cx, cy) at an azimuth in degrees.
Point OnCircle(double cx, double cy, double r, double deg)
{
    const double a = deg * kPi / 180.0;
    return {cx + r * std::sin(a), cy + r * std::cos(a)};
}

// ---- reading and showing ------------------------------------------------------------------

// A right half of every kind of row (the left half is its mirror image):
// crown arc by its two angles, a second arc by its interior angle, a wall and
// a floor line. `a1`, `a2`, `th` are the grid texts of the angles and `deg1`,
// `deg2`, `degTh` their values in degrees.
struct Outline {
    TAngleUnit unit;
    const char *a1, *a2, *th;
    double deg1, deg2, degTh;
};

TEST(SectRows, LinesAndBothArcsRoundTripOnBothHalvesInBothUnits)
{
    const Outline cases[] = {
        {auDEG, "0", "60", "30", 0.0, 60.0, 30.0},
        {auDMS, "0", "60.3", "29.3", 0.0, 60.5, 29.5},
        {auDMS, "0", "45.153", "44.4457", 0.0, 45 + 15 / 60.0 + 30 / 3600.0, 44 + 44 / 60.0 + 57 / 3600.0},
    };
    for (const Outline &c : cases) {
        for (int side : {-1, 1}) {
            SCOPED_TRACE(std::string(c.a2) + (side < 0 ? " left" : " right"));
            const double m = side;  // x of the right half times m
            const Point wallTop = OnCircle(0, 0, 5, c.deg2 + c.degTh);
            const std::string wx = FormatFloat("0.0000", m * wallTop.x);
            const TSectTable typed = Table({
                {"호", "5", "", "0", "1", "", "", c.a1, c.a2},
                {"호", "5", c.th, "0", "1", "", "", "", ""},
                {"직선", "", "", wx, "1", wx, "-2", "", ""},
                {"직선", "", "", wx, "-2", "0", "-2", "", ""},
            });
            TSegList list;
            ReadSectRows(typed, side, c.unit, list);
            ASSERT_EQ(list.size(), 4u);
            // Closed forms: arcs about (0, 1), the left half mirrored.
            const auto mirrored = [&](Point p) { return Point{m * p.x, p.y}; };
            const Point crownEnd = OnCircle(0, 1, 5, c.deg2), secondEnd = OnCircle(0, 1, 5, c.deg2 + c.degTh);
            ExpectPoint(list[0].SX, list[0].SY, {0, 6}, "crown start");
            ExpectPoint(list[0].EX, list[0].EY, mirrored(crownEnd), "crown end");
            EXPECT_EQ(list[0].AzmMode, 1);
            EXPECT_NEAR(list[0].SAzm, side < 0 ? 2 * kPi : 0.0, kTolRad);
            EXPECT_NEAR(list[0].EAzm, side < 0 ? 2 * kPi - c.deg2 * kPi / 180 : c.deg2 * kPi / 180, kTolRad);
            ExpectPoint(list[1].SX, list[1].SY, mirrored(crownEnd), "second start");
            ExpectPoint(list[1].EX, list[1].EY, mirrored(secondEnd), "second end");
            EXPECT_EQ(list[1].AzmMode, 0);
            EXPECT_NEAR(list[1].Angle, c.degTh * kPi / 180, kTolRad);
            EXPECT_NEAR(list[1].Length, 5 * c.degTh * kPi / 180, kTolM);
            ExpectPoint(list[3].EX, list[3].EY, {0, -2}, "floor end");
            EXPECT_EQ(list[2].Kind, 1);

            // Shown: the same texts in the grid's own formats, one empty row
            // below; read again: the same pieces.
            TSectTable shown(7);
            shown.SetCell(scKind, 5, "호");
            ShowSectRows(shown, side, c.unit, list);
            ASSERT_EQ(shown.RowCount(), 6);
            const std::string a2 = FormatFloat("0.000000", StrToFloat(c.a2));
            EXPECT_EQ(Cells(shown, 1), (Row{"호", "5.0000", "", "0.0000", "1.0000", "", "", "0.000000", a2}));
            EXPECT_EQ(Cells(shown, 2),
                      (Row{"호", "5.0000", FormatFloat("0.000000", StrToFloat(c.th)), "0.0000", "1.0000", "", "", "", ""}));
            EXPECT_EQ(Cells(shown, 3), (Row{"직선", "", "", wx, "1.0000", wx, "-2.0000", "", ""}));
            EXPECT_EQ(Cells(shown, 5), Row(9));
            TSegList again;
            ReadSectRows(shown, side, c.unit, again);
            ASSERT_EQ(again.size(), 4u);
            for (std::size_t k = 0; k < 4; ++k) {
                ExpectPoint(again[k].SX, again[k].SY, {list[k].SX, list[k].SY}, "again start");
                ExpectPoint(again[k].EX, again[k].EY, {list[k].EX, list[k].EY}, "again end");
                EXPECT_EQ(again[k].AzmMode, list[k].AzmMode);
            }
        }
    }
}

TEST(SectRows, ArcOfStartAndEndAnglesOnEachHalf)
{
    // 0 to 90 degrees: azimuths 0 and pi/2 on the right, 2 pi and 1.5 pi on the left.
    const TSectTable t = Table({{"호", "2", "", "1", "1", "", "", "0", "90"}});
    TSegList right, left;
    ReadSectRows(t, 1, auDEG, right);
    ReadSectRows(t, -1, auDEG, left);
    ASSERT_EQ(right.size(), 1u);
    ASSERT_EQ(left.size(), 1u);
    EXPECT_NEAR(right[0].SAzm, 0.0, kTolRad);
    EXPECT_NEAR(right[0].EAzm, kPi / 2, kTolRad);
    ExpectPoint(right[0].SX, right[0].SY, {1, 3}, "right start above the centre");
    ExpectPoint(right[0].EX, right[0].EY, {3, 1}, "right end right of it");
    EXPECT_NEAR(left[0].SAzm, 2 * kPi, kTolRad);
    EXPECT_NEAR(left[0].EAzm, 1.5 * kPi, kTolRad);
    ExpectPoint(left[0].EX, left[0].EY, {-1, 1}, "left end left of the centre");
}

TEST(SectRows, InteriorAngleArcsStartAtTheTopOrWhereThePieceBeforeEnds)
{
    const TSectTable t = Table({
        {"호", "3", "90", "0", "0", "", "", "", ""},
        // Its own centre: it starts at the azimuth of (3, 0) seen from (1, 0),
        // which is not on this circle.
        {"호", "1", "90", "1", "0", "", "", "", ""},
    });
    TSegList list;
    ReadSectRows(t, 1, auDEG, list);
    ASSERT_EQ(list.size(), 2u);
    ExpectPoint(list[0].SX, list[0].SY, {0, 3}, "first at the top");
    EXPECT_NEAR(list[1].SAzm, kPi / 2, kTolRad);
    ExpectPoint(list[1].SX, list[1].SY, {2, 0}, "second start");
    ExpectPoint(list[1].EX, list[1].EY, {1, -1}, "second end");
}

TEST(SectRows, StartAndEndAnglesWinOverTheInteriorAngle)
{
    const TSectTable t = Table({{"호", "2", "170", "0", "0", "", "", "0", "30"}});
    TSegList list;
    ReadSectRows(t, 1, auDEG, list);
    ASSERT_EQ(list.size(), 1u);
    EXPECT_EQ(list[0].AzmMode, 1);
    EXPECT_NEAR(list[0].EAzm, kPi / 6, kTolRad);
}

TEST(SectRows, ReadingStopsAtTheFirstRowThatIsNoPiece)
{
    const Row line = {"직선", "", "", "0", "0", "1", "0", "", ""};
    struct Case {
        const char *what;
        std::vector<Row> rows;
        std::size_t pieces;
    } cases[] = {
        {"empty kind in row 1", {{""}, line}, 0},
        {"unknown kind", {line, {"곡선", "", "", "1", "0", "2", "0"}, line}, 1},
        {"arc without angles", {line, {"호", "2", "", "0", "0"}, line}, 1},
        {"kind with a blank", {line, {"직선 "}, line}, 1},
        // Finite numbers whose piece is not: its length overflowed into the section and the project
        // file, which its reader then refused as damaged.
        {"line longer than a double", {line, {"직선", "", "", "0", "0", "1.7e308", "-1.7e308"}, line}, 1},
        {"arc reaching past a double", {line, {"호", "1e308", "", "1e308", "0", "", "", "0", "90"}, line}, 1},
    };
    for (const Case &c : cases) {
        TSegList list(3);
        ReadSectRows(Table(c.rows), 1, auDEG, list);
        EXPECT_EQ(list.size(), c.pieces) << c.what;
    }
}

// An arc so large that its points overflow on one half only (the left half's
// azimuths are turned about a full circle, and the end points of a right arc
// from the top stay exact): the row named must be where that half's reading
// stops, or the rows below it are dropped unseen.
TEST(SectRows, TheRowNamedIsWhereTheReadingOfThatHalfStops)
{
    const Row line = {"직선", "", "", "0", "0", "1", "0", "", ""};
    const std::vector<Row> huge[] = {
        {{"호", "1e170", "", "0", "0", "", "", "0", "90"}, line},
        {{"호", "1e170", "90", "0", "0"}, line},
        {line, {"호", "1e200", "", "0", "0", "", "", "10", "30"}, line},
    };
    int namedOnTheLeft = 0;
    for (const auto &rows : huge)
        for (int side : {-1, 1})
            for (TAngleUnit unit : {auDEG, auDMS}) {
                SCOPED_TRACE(testing::Message() << rows[0][1] << rows[1][1] << " side " << side << " unit " << unit);
                const TSectTable t = Table(rows);
                TSegList pieces;
                ReadSectRows(t, side, unit, pieces);
                for (const TSeg &p : pieces) EXPECT_TRUE(SegFinite(p));
                const int stop = static_cast<int>(pieces.size()) + 1;
                EXPECT_EQ(SectRowToName(t, side, unit), stop <= static_cast<int>(rows.size()) ? stop : 0);
                if (side < 0 && stop == 1) ++namedOnTheLeft;
            }
    EXPECT_GT(namedOnTheLeft, 0) << "a left arc of 1e170 from the top overflows";
}

// An arc of radius 1e78 was taken with the length of a right angle, whatever its sweep: the cross
// product of its radii, squared, left the double range. An arc row is taken with its length R times
// its sweep, or, where the numbers leave the double range on the way, not taken and named as a row
// whose piece overflows, on either half, by its two angles or its interior angle.
TEST(SectRows, AnArcIsTakenWithItsLengthOrNamed)
{
    const Row line = {"직선", "", "", "0", "0", "1", "0", "", ""};
    int named = 0, taken = 0;
    for (const char *r : {"1", "1e50", "1e76", "1e77", "2e77", "1e78", "1e100", "1e154", "1e155", "1e200"})
        for (double sweep : {0.001, 0.5, 30.0, 90.0, 179.0})
            for (bool interior : {false, true})
                for (int side : {-1, 1}) {
                    SCOPED_TRACE(testing::Message() << "R " << r << " sweep " << sweep << (interior ? " interior" : "")
                                                    << " side " << side);
                    const std::string a = FormatC("%.3f", sweep);
                    const TSectTable t = Table({line, interior ? Row{"호", r, a, "0", "0"}
                                                               : Row{"호", r, "", "0", "0", "", "", "10", FormatC("%.3f", 10 + sweep)},
                                                line});
                    TSegList pieces;
                    ReadSectRows(t, side, auDEG, pieces);
                    if (pieces.size() == 3) {
                        ++taken;
                        const double want = std::stod(r) * sweep * kPi / 180.0;
                        EXPECT_NEAR(pieces[1].Length, want, 1e-9 * want);
                        EXPECT_EQ(SectRowToName(t, side, auDEG), 0);
                    } else {
                        ++named;
                        EXPECT_EQ(pieces.size(), 1u);
                        EXPECT_EQ(SectRowToName(t, side, auDEG), 2);
                    }
                }
    // The arc of R 1e78 reaching 30 degrees, whichever way typed, in degrees or D.MMSS.
    for (const Row &arc : {Row{"호", "1e78", "30", "0", "0"}, Row{"호", "1e78", "", "0", "0", "", "", "10", "40"}})
        for (int side : {-1, 1})
            for (TAngleUnit unit : {auDEG, auDMS}) {
                TSegList pieces;
                ReadSectRows(Table({line, arc, line}), side, unit, pieces);
                EXPECT_EQ(pieces.size(), 1u) << arc[2] << " side " << side << " unit " << unit;
                EXPECT_EQ(SectRowToName(Table({line, arc, line}), side, unit), 2);
            }
    EXPECT_GT(named, 0);
    EXPECT_GT(taken, 0);
}

TEST(SectRows, ANumberCellThatHoldsNoNumberStopsTheReadAfterTheRowsAbove)
{
    const Row line = {"직선", "", "", "0", "0", "1", "0", "", ""};
    for (const Row &bad : {Row{"직선", "", "", "1", "0", "abc", "0"}, Row{"호", "2", "x", "0", "0"}}) {
        TSegList list;
        EXPECT_THROW(ReadSectRows(Table({line, bad, line}), 1, auDEG, list), EConvertError);
        EXPECT_EQ(list.size(), 1u);
    }
}

// A row not finished yet, or filled in part (an empty radius, centre or coordinate: an apply names
// the row, where an empty cell once stopped it with "Error - 5"), ends the list quietly.
TEST(SectRows, ARowWithAnEmptyNumberCellEndsTheListQuietly)
{
    const Row line = {"직선", "", "", "0", "0", "1", "0", "", ""};
    for (const Row &unfinished : {Row{"호"}, Row{"호", "2", "", "", "", "", "", "0", "30"}, Row{"직선", "", "", "1", "0"},
                                  Row{"호", "", "", "0", "0", "", "", "0", "10"}, Row{"직선", "", "", "1", "", "2", "0"}}) {
        TSegList list;
        ReadSectRows(Table({line, unfinished, line}), 1, auDEG, list);
        EXPECT_EQ(list.size(), 1u);
    }
    // Text that is no number is an error all the same.
    TSegList list;
    EXPECT_THROW(ReadSectRows(Table({line, {"직선", "", "", "1", "0", "x", "0"}}), 1, auDEG, list), EConvertError);
}

TEST(SectRows, ShowingEmptyListsLeavesTwoBlankRows)
{
    TSectTable t = Table({{"직선", "", "", "0", "0", "1", "0"}, {"직선"}});
    t.SetCell(scNo, 1, "1");
    ShowSectRows(t, 1, auDEG, {});
    EXPECT_EQ(t.RowCount(), 2);
    EXPECT_EQ(Cells(t, 1), Row(9));
    EXPECT_EQ(t.Cell(scNo, 1), "1");  // the row number is no piece's
}

TEST(SectRows, FullTurnsAreShownAsNoTurn)
{
    TSeg crown;
    crown.SetArc(4, 0, 0, 2 * kPi, 1.5 * kPi);  // a left crown arc
    TSeg whole;
    whole.SetArcEx(4, 0, 0, 0, 2 * kPi, 2 * kPi);
    TSectTable t;
    ShowSectRows(t, -1, auDEG, {crown, whole});
    EXPECT_EQ(t.Cell(scStart, 1), "0.000000");
    EXPECT_EQ(t.Cell(scEnd, 1), "90.000000");
    EXPECT_EQ(t.Cell(scAngle, 2), "0.000000");
    ShowSectRows(t, -1, auDMS, {crown});
    EXPECT_EQ(t.Cell(scStart, 1), "0.000000");
    EXPECT_EQ(t.Cell(scEnd, 1), "90.000000");
}

TEST(SectRows, DmsAngleJustUnderAWholeMinuteIsShownAsTheNextMinute)
{
    // The cells keep six decimals, seconds to hundredths: 46' 59.996" shows as 47' 00", never
    // as 46' 60" (which the next registration reads back and the file then writes changed).
    const auto rad = [](double d, double m, double s) { return (d + m / 60 + s / 3600) * kPi / 180; };
    const struct Case {
        const char *name;
        double angle;
        const char *shown;
    } cases[] = {
        {"59.996 carries", rad(37, 46, 59.996), "37.470000"},
        {"59.994 does not", rad(37, 46, 59.994), "37.465999"},
        {"carries into the degree", rad(44, 59, 59.997), "45.000000"},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        TSeg byAngles, byInterior;
        byAngles.SetArc(4, 0, 0, c.angle, kPi / 2);
        byInterior.SetArcEx(4, 0, 0, 0, c.angle, c.angle);
        TSectTable t;
        ShowSectRows(t, 1, auDMS, {byAngles, byInterior});
        EXPECT_EQ(t.Cell(scStart, 1), c.shown);
        EXPECT_EQ(t.Cell(scAngle, 2), c.shown);
        ShowSectRows(t, 1, auDEG, {byAngles});
        EXPECT_EQ(t.Cell(scStart, 1), FormatFloat("0.000000", c.angle * 180 / kPi));
    }
}

// ---- checks ---------------------------------------------------------------------------------

TEST(SectChecks, ArcsOverHalfATurnFailTheCheck)
{
    struct Case {
        const char *what;
        std::vector<Row> rows;
        TAngleUnit unit;
        bool passes;
    } cases[] = {
        {"interior 270", {{"호", "1", "270", "0", "0"}}, auDEG, false},
        {"interior 180", {{"호", "1", "180", "0", "0"}}, auDEG, true},
        {"350 to 10 is 20", {{"호", "1", "", "0", "0", "", "", "350", "10"}}, auDEG, true},
        {"10 to 200", {{"호", "1", "", "0", "0", "", "", "10", "200"}}, auDEG, false},
        {"DMS 10.3 to 190.31 is 180 deg 1 min", {{"호", "1", "", "0", "0", "", "", "10.3", "190.31"}}, auDMS, false},
        {"DMS 180.0001 interior", {{"호", "1", "180.0001", "0", "0"}}, auDMS, false},
        {"a line first hides the arcs below", {{"직선"}, {"호", "1", "270", "0", "0"}}, auDEG, true},
        {"an arc without angles ends the walk", {{"호", "1", "", "0", "0"}, {"호", "1", "270", "0", "0"}}, auDEG, true},
        {"-400 is -40, then 320", {{"호", "1", "-400", "0", "0"}}, auDEG, false},
        {"-340 is 20", {{"호", "1", "-340", "0", "0"}}, auDEG, true},
        {"370 stays 370", {{"호", "1", "370", "0", "0"}}, auDEG, false},
    };
    for (const Case &c : cases) EXPECT_EQ(CheckArcAngles(Table(c.rows), c.unit), c.passes) << c.what;
    EXPECT_THROW(CheckArcAngles(Table({{"호", "1", "1O", "0", "0"}}), auDEG), EConvertError);
}

TEST(SectChecks, AHugeNegativeAngleEndsTheCheck)
{
    // Adding 360 at a time would never bring it up to 0.
    for (const char *v : {"-1e300", "-1.5e17"}) {
        const bool passes = CheckArcAngles(Table({{"호", "1", v, "0", "0"}}), auDEG);
        EXPECT_EQ(passes, NormalizeDegrees(StrToFloat(v)) <= 180.0) << v;
        EXPECT_GE(NormalizeDegrees(StrToFloat(v)), 0.0) << v;
        EXPECT_LT(NormalizeDegrees(StrToFloat(v)), 360.0) << v;
    }
    // Ordinary values as whole turns give them.
    EXPECT_DOUBLE_EQ(NormalizeDegrees(-340), 20);
    EXPECT_DOUBLE_EQ(NormalizeDegrees(-720), 0);
    EXPECT_DOUBLE_EQ(NormalizeDegrees(-0.5), 359.5);
    EXPECT_DOUBLE_EQ(NormalizeDegrees(400), 400);
}

TEST(SectChecks, PiecesJoinWithinTenCentimetres)
{
    TSeg a, b;
    a.SetLine(0, 5, 3, 5);
    for (auto [gap, joins] : {std::pair{0.1, true}, {0.11, false}, {0.0, true}}) {
        b.SetLine(3 + gap, 5, 3 + gap, 0);
        EXPECT_EQ(CheckSegContinuity({a, b}), joins) << gap;
    }
    EXPECT_TRUE(CheckSegContinuity({}));
    EXPECT_TRUE(CheckSegContinuity({b}));
    EXPECT_EQ(SumSegLength({}), 0.0);
    EXPECT_NEAR(SumSegLength({a, b}), 3 + 5, 1e-12);
}

// ---- editing rules --------------------------------------------------------------------------

TEST(SectEditing, LinesAndArcsLockTheCellsTheyDoNotUse)
{
    const TSectTable t = Table({
        {"직선"},
        {"호", "2", "30"},
        {"호", "2", "", "", "", "", "", "0", "30"},
        {""},
    });
    const auto editable = [&](int row) {
        std::string s;
        for (int c = 1; c < SectGridCols; ++c) s += SectCellEditable(t, c, row) ? '1' : '0';
        return s;
    };
    EXPECT_EQ(editable(1), "100111100");
    EXPECT_EQ(editable(2), "111110000");
    EXPECT_EQ(editable(3), "111110011");
    EXPECT_EQ(editable(4), "111111111");
}

TEST(SectEditing, ALineStartsWhereTheLineAboveEnds)
{
    TSectTable t = Table({
        {"직선", "", "", "0", "5", "3", "5"},
        {"직선"},
        {"호", "2", "30", "0", "0"},
        {"직선"},
        {"직선", "", "", "7", ""},
    });
    EXPECT_FALSE(PrefillLineStart(t, scY1, 2));  // only when column 4 is asked
    EXPECT_TRUE(PrefillLineStart(t, scX1, 2));
    EXPECT_EQ(t.Cell(scX1, 2), "3");
    EXPECT_EQ(t.Cell(scY1, 2), "5");
    EXPECT_FALSE(PrefillLineStart(t, scX1, 4));  // under an arc
    EXPECT_FALSE(PrefillLineStart(t, scX1, 5));  // X1 typed already
    EXPECT_EQ(t.Cell(scY1, 5), "");
    TSectTable first = Table({{"직선"}});
    EXPECT_FALSE(PrefillLineStart(first, scX1, 1));
}

TEST(SectEditing, DoubleClickJoinsALineToTheAxis)
{
    TSeg above;
    above.SetLine(5, 1, 5.25, -2.5);
    TSectTable t = Table({{"직선", "", "", "5", "1", "5.25", "-2.5"}, {"직선"}, {"직선", "", "", "", "", "", "1"}});
    EXPECT_FALSE(JoinLineToAxis(t, 1, above));
    EXPECT_TRUE(JoinLineToAxis(t, 2, above));
    EXPECT_EQ(Cells(t, 2), (Row{"직선", "", "", "5.2500", "-2.5000", "0.0000", "-2.5000", "", ""}));
    EXPECT_FALSE(JoinLineToAxis(t, 3, above));  // a coordinate typed already
}

TEST(SectEditing, DoubleClickTurnsTwoAnglesIntoTheInteriorAngle)
{
    struct Case {
        TAngleUnit unit;
        const char *start, *end, *interior;
    } cases[] = {
        {auDEG, "10", "40", "30"},
        {auDMS, "10.3", "40.15", "29.45"},
        {auDEG, "350", "10", "-340"},
        {auDEG, "0", "22.5", "22.5"},
    };
    for (const Case &c : cases) {
        TSectTable t = Table({{"호", "2", "", "0", "0", "", "", c.start, c.end}});
        EXPECT_TRUE(AnglesToInterior(t, 1, c.unit));
        EXPECT_EQ(Cells(t, 1), (Row{"호", "2", c.interior, "0", "0", "", "", "", ""})) << c.end;
    }
    TSectTable typed = Table({{"호", "2", "5", "0", "0", "", "", "0", "10"}, {"직선", "", "", "", "", "", "", "1", "2"}});
    EXPECT_FALSE(AnglesToInterior(typed, 1, auDEG));
    EXPECT_FALSE(AnglesToInterior(typed, 2, auDEG));
    EXPECT_EQ(typed.Cell(scStart, 1), "0");
}

TEST(SectEditing, ATypedInteriorAngleClearsTheTwoAnglesBelowTheFirstRow)
{
    TSectTable t = Table({{"호", "2", "", "0", "0", "", "", "0", "10"}, {"호", "2", "", "0", "0", "", "", "0", "10"}});
    EXPECT_FALSE(InteriorTyped(t, scAngle, 1, "20"));
    EXPECT_EQ(t.Cell(scEnd, 1), "10");
    EXPECT_FALSE(InteriorTyped(t, scAngle, 2, ""));
    EXPECT_FALSE(InteriorTyped(t, scRadius, 2, "20"));
    EXPECT_TRUE(InteriorTyped(t, scAngle, 2, "20"));
    EXPECT_EQ(t.Cell(scStart, 2), "");
    EXPECT_EQ(t.Cell(scEnd, 2), "");
}

// ---- default bottom lines -------------------------------------------------------------------

TSeg EndingAt(double x, double y)
{
    TSeg s;
    s.SetLine(x > 0 ? 1 : -1, 5, x, y);
    return s;
}

TEST(DefaultBottom, EachHalfGetsALineToWhereTheChordMeetsTheAxis)
{
    struct Case {
        double lx, ly, rx, ry;
        Row left, right;
    } cases[] = {
        {-3, -1, 3, -1, {"직선", "", "", "-3.0000", "-1.0000", "0.0000", "-1.0000", "", ""},
         {"직선", "", "", "3.0000", "-1.0000", "0.0000", "-1.0000", "", ""}},
        {-2, -1, 4, -4, {"직선", "", "", "-2.0000", "-1.0000", "0.0000", "-2.0000", "", ""},
         {"직선", "", "", "4.0000", "-4.0000", "0.0000", "-2.0000", "", ""}},
    };
    for (const Case &c : cases) {
        TSectTable left = Table({{"직선", "", "", "0", "5", "-3", "5"}});
        TSectTable right(2);
        const TDefaultBottom done = AddDefaultBottomRows(left, right, EndingAt(c.lx, c.ly), EndingAt(c.rx, c.ry));
        EXPECT_TRUE(done.Crossed);
        EXPECT_FALSE(done.LeftPresent);
        EXPECT_EQ(Cells(left, 2), c.left);
        EXPECT_EQ(Cells(right, 1), c.right);
        // Pressed again: both are there already, nothing is added.
        const int leftRows = left.RowCount(), rightRows = right.RowCount();
        const TDefaultBottom again = AddDefaultBottomRows(left, right, EndingAt(c.lx, c.ly), EndingAt(c.rx, c.ry));
        EXPECT_TRUE(again.LeftPresent);
        EXPECT_TRUE(again.RightPresent);
        EXPECT_EQ(Cells(left, 3), Row(9));
        EXPECT_EQ(right.Cell(scKind, 2), "");
        EXPECT_LE(left.RowCount(), leftRows + 1);
        EXPECT_LE(right.RowCount(), rightRows + 1);
    }
}

TEST(DefaultBottom, NothingWhenTheChordMissesTheAxisSegment)
{
    // w = 2: the chord meets x = 0 at y = -5, outside (0, -2)-(0, 2).
    for (auto [lx, rx] : {std::pair{-1.0, 1.0}, {1.0, 3.0}}) {
        TSectTable left(2), right(2);
        const TDefaultBottom done = AddDefaultBottomRows(left, right, EndingAt(lx, -5), EndingAt(rx, -5));
        EXPECT_FALSE(done.Crossed);
        EXPECT_EQ(left.RowCount(), 2);
        EXPECT_EQ(Cells(left, 1), Row(9));
        EXPECT_EQ(Cells(right, 1), Row(9));
    }
}

TEST(DefaultBottom, AFullGridGetsOneMoreRow)
{
    TSectTable left = Table({{"직선", "", "", "0", "5", "-3", "5"}});
    left.SetRowCount(2);
    TSectTable right = Table({{"직선", "", "", "0", "5", "3", "5"}});
    right.SetRowCount(2);
    AddDefaultBottomRows(left, right, EndingAt(-3, -1), EndingAt(3, -1));
    EXPECT_EQ(left.RowCount(), 3);
    EXPECT_EQ(left.Cell(scX1, 2), "-3.0000");
    EXPECT_EQ(right.Cell(scX1, 2), "3.0000");
}

} // namespace
