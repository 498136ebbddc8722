// The axis offset table: grid rows to table and back, and the offset file.
#include "OffsetRows.h"

#include "Format.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>

namespace {

TCellTable Grid(const std::vector<std::vector<std::string>>& rows)
{
    TCellTable t(3, static_cast<int>(rows.size()) + 2);
    for (std::size_t r = 0; r < rows.size(); ++r)
        for (std::size_t c = 0; c < rows[r].size(); ++c) t.SetCell(static_cast<int>(c), static_cast<int>(r) + 1, rows[r][c]);
    return t;
}

void ExpectRow(const TOffSeg& row, double sta, double plan, double metres, double pct)
{
    // Values are typed or read with at most four decimals; 1e-9 m holds them.
    EXPECT_NEAR(row.Sta, sta, 1e-9);
    EXPECT_NEAR(row.HOff, plan, 1e-9);
    EXPECT_NEAR(row.VOff, metres, 1e-9);
    EXPECT_NEAR(row.VOffPct, pct, 1e-9);
}

TEST(OffsetGrid, ZeroRowBeforeAnOffsetAndBothUnits)
{
    TOffRows t;
    int bad = 0;
    ASSERT_TRUE(ReadOffRows(Grid({{"1000", "0.5", "2.0"}, {"1100", "0.5", "2.0"}}), false, t, bad));
    ASSERT_EQ(t.Rows.size(), 3u);
    EXPECT_EQ(t.PctInput, 0);
    ExpectRow(t.Rows[0], 999.999, 0, 0, 0);
    ExpectRow(t.Rows[1], 1000, 2.0, 0.5, 25);
    ExpectRow(t.Rows[2], 1100, 2.0, 0.5, 25);
    // Shown again: only the typed rows, then one empty row.
    const TCellTable shown = OffGridRows(t, false);
    ASSERT_EQ(shown.RowCount(), 4);
    EXPECT_EQ(shown.Cell(0, 1), "1000.000");
    EXPECT_EQ(shown.Cell(1, 1), "0.500");
    EXPECT_EQ(shown.Cell(2, 1), "2.000");
    EXPECT_EQ(shown.Cell(0, 2), "1100.000");
    EXPECT_EQ(shown.Cell(0, 3), "");
    EXPECT_EQ(OffGridRows(t, true).Cell(1, 1), "25.000");

    ASSERT_TRUE(ReadOffRows(Grid({{"1000", "0", "0"}, {"1100", "0.5", "2.0"}}), false, t, bad));
    ASSERT_EQ(t.Rows.size(), 2u);
    ExpectRow(t.Rows[0], 1000, 0, 0, 0);
    EXPECT_EQ(OffGridRows(t, false).Cell(0, 1), "1000.000");

    ASSERT_TRUE(ReadOffRows(Grid({{"150", "20", "-1.5"}, {"160", "20", "0.00005"}}), true, t, bad));
    EXPECT_EQ(t.PctInput, 1);
    ASSERT_EQ(t.Rows.size(), 3u);  // zero row, then the two rows
    ExpectRow(t.Rows[1], 150, -1.5, 0.3, 20);
    ExpectRow(t.Rows[2], 160, 0.00005, 0, 0);
}

TEST(OffsetGrid, TheZeroRowIsRecognisedWhateverTheStation)
{
    for (double sta : {0.001, 0.1, 999.999, 1000.0, 12345.678, 98765.4321}) {
        TOffRows t;
        int bad = 0;
        ASSERT_TRUE(ReadOffRows(Grid({{FloatToStr(sta), "0.5", "2"}}), false, t, bad));
        ASSERT_TRUE(StartsWithZeroRow(t)) << sta;
        EXPECT_EQ(OffGridRows(t, false).RowCount(), 3) << sta;
    }
}

// Fault: a bay typed on the grid as its own rows, "200 0.8" and "240 0.8", was applied with the zero
// row a millimetre before its first row: the offsets ramped up over that millimetre instead of
// stepping at 200, so the section before the bay took the bay's 0.8 at 200 (the header, the
// automatic run's target and its re-aims on the bay's axis). Typed on the grid it is the bay typed
// between rows of 0: a step at both ends, on any station and with either offset.
TEST(OffsetGrid, ABayTypedAsItsOwnRowsStepsAtItsStart)
{
    for (const char *start : {"200", "0.5", "1234.5678"}) {
        SCOPED_TRACE(start);
        const double s = std::stod(start), e = s + 40;
        TOffRows rows;
        int bad = 0;
        ASSERT_TRUE(ReadOffRows(Grid({{start, "0.1", "0.8"}, {FloatToStr(e), "0.1", "0.8"}}), false, rows, bad));
        TOff t;
        for (const TOffSeg &row : rows.Rows)
            t.AddRow(row);
        EXPECT_TRUE(t.StepAt(s));
        EXPECT_TRUE(t.BeginsWithStepAt(s));
        const struct {
            const char *what;
            double target;
            bool second;
            double sta, h, v;
        } cases[] = {
            {"before the bay, its own offsets", s, false, s, 0, 0},
            {"before the bay, a point 0.5 mm before", s, false, s - 0.0005, 0, 0},
            {"before the bay, a point inside it", s, false, s + 0.1, 0, 0},
            {"the bay's start, its own offsets", s, true, s, 0.8, 0.1},
            {"the bay's start, a point 0.5 mm before", s, true, s - 0.0005, 0.8, 0.1},
            {"the bay's end, a point past it", e, false, e + 0.05, 0.8, 0.1},
        };
        for (const auto &c : cases) {
            double h = -9, v = -9;
            t.GetOffForTarget(c.sta, c.target, c.second, h, v);
            EXPECT_NEAR(h, c.h, 1e-9) << c.what;
            EXPECT_NEAR(v, c.v, 1e-9) << c.what;
        }
    }
}

TEST(OffsetGrid, AMalformedCellNamesItsRowAndKeepsTheTable)
{
    TOffRows t;
    t.Rows.push_back({5, 1, 1, 100});
    int bad = 0;
    EXPECT_FALSE(ReadOffRows(Grid({{"1000", "0.5", "2"}, {"1100", "0.5x", "2"}, {"1200", "1", "2"}}), false, t, bad));
    EXPECT_EQ(bad, 2);
    ASSERT_EQ(t.Rows.size(), 1u);
    EXPECT_EQ(t.Rows[0].Sta, 5);
}

// The table keeps the profile offset in both units; the one derived from a
// finite typed value can overflow, and the infinite value reached the table.
TEST(OffsetGrid, AProfileOffsetWhoseOtherUnitOverflowsNamesItsRow)
{
    const struct Case {
        const char* name;
        bool percent;
        std::vector<std::vector<std::string>> rows;
        int bad;  // 0: taken
    } cases[] = {
        {"metres of a percent", true, {{"100", "0", "0"}, {"120", "1e300", "1e300"}}, 2},
        {"a percent of metres", false, {{"120", "1e307", "0.0001"}, {"130", "0", "0"}}, 1},
        {"a percent of no plan offset", true, {{"120", "1e300", "0.00001"}}, 0},
        {"large metres that fit", true, {{"120", "1e300", "1e8"}}, 0},
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(k.name);
        TOffRows t;
        t.Rows.push_back({5, 1, 1, 100});
        int bad = 0;
        EXPECT_EQ(ReadOffRows(Grid(k.rows), k.percent, t, bad), k.bad == 0);
        EXPECT_EQ(bad, k.bad);
        if (k.bad > 0) {
            EXPECT_EQ(t.Rows.size(), 1u) << "the table as it was";
        }
        for (const TOffSeg& row : t.Rows) EXPECT_TRUE(std::isfinite(row.VOff) && std::isfinite(row.VOffPct));
    }
}

// An empty row between typed ones (an Insert, a row whose cells were cleared)
// ended the table there, and every row below it was lost once the grid was
// shown again from the table. It is passed over now, the zero row still goes
// before the first row taken; a row typed in part is named, and the table
// stays as it was.
TEST(OffsetGrid, EmptyRowsArePassedOverAndARowTypedInPartRefusesTheGrid)
{
    using Rows = std::vector<std::vector<std::string>>;
    const struct Case {
        const char* name;
        Rows rows;
        std::vector<double> stations;  // of the table taken; none when refused
        int named;
    } cases[] = {
        {"an empty row inserted between applied rows", {{"0", "0", "0"}, {}, {"50", "0.1", "1"}, {"200", "0.2", "2"}},
         {0, 50, 200}, 0},
        {"empty rows above the first", {{}, {}, {"1000", "0.5", "2"}}, {999.999, 1000}, 0},
        {"empty rows after the last", {{"1000", "0", "0"}, {}, {}}, {1000}, 0},
        {"blanks count as empty", {{"1000", "0", "0"}, {" ", " ", " "}, {"1100", "0", "1"}}, {1000, 1100}, 0},
        {"profile offset without plan offset", {{"1000", "0.5", ""}}, {}, 1},
        {"a profile offset alone below a row", {{"1000", "0.5", "2"}, {"", "0.3", ""}}, {}, 2},
        {"a station alone below a row", {{"1000", "0", "0"}, {"1100", "", ""}}, {}, 2},
        {"a row typed in part below an empty one", {{"1000", "0", "0"}, {}, {}, {"", "", "1"}}, {}, 4},
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(k.name);
        TOffRows t;
        t.Rows.push_back({5, 1, 1, 100});
        int bad = 0;
        EXPECT_EQ(ReadOffRows(Grid(k.rows), false, t, bad), k.named == 0);
        if (k.named > 0) {
            EXPECT_EQ(bad, k.named);
            ASSERT_EQ(t.Rows.size(), 1u);
            EXPECT_EQ(t.Rows[0].Sta, 5);
            continue;
        }
        ASSERT_EQ(t.Rows.size(), k.stations.size());
        for (std::size_t i = 0; i < t.Rows.size(); ++i) EXPECT_NEAR(t.Rows[i].Sta, k.stations[i], 1e-9);
    }
    EXPECT_EQ(RowToCheckText(7), "7 번째 줄의 데이터를 확인하시오");
}

const char kFile[] =
    "Tunnel OFFSET File\r\n999.9990\r\n1000.0000,0.5000,2.0000\r\n1100.0000,0.5000,2.0000\r\nEND\r\n";

TEST(OffsetFile, WrittenAsTheLayoutAndReadBack)
{
    TOffRows t;
    int bad = 0;
    ASSERT_TRUE(ReadOffRows(Grid({{"1000", "0.5", "2.0"}, {"1100", "0.5", "2.0"}}), false, t, bad));
    EXPECT_EQ(OffFileText(t), kFile);
    // The zero row lies 0.001 before the first data line: read back, it is not added again
    // (a refresh applies the grid, which puts it back).
    TOffRows back;
    ASSERT_EQ(ReadOffText(kFile, back), 1);
    ASSERT_EQ(back.Rows.size(), 2u);
    EXPECT_EQ(back.PctInput, 0);
    for (std::size_t i = 0; i < 2; ++i)
        ExpectRow(back.Rows[i], t.Rows[i + 1].Sta, t.Rows[i + 1].HOff, t.Rows[i + 1].VOff, 0);  // a metre file: no percent

    t.PctInput = 1;
    t.Rows = {{100, 0, 0, 0}, {120, -1.5, 0.3, 20}};
    EXPECT_EQ(OffFileText(t), "Tunnel OFFSET File\r\n100.0000\r\n120.0000,0.3000,-1.5000,20.0000\r\nEND\r\n");
    EXPECT_EQ(OffFileText(TOffRows{}), "");
}

TEST(OffsetFile, PercentFilesZeroRowAndFourthField)
{
    TOffRows t;
    ASSERT_EQ(ReadOffText("tunnel offset file, slope\n100\n100.001,20,-1.5\ne\n", t), 1);
    EXPECT_EQ(t.PctInput, 1);
    ASSERT_EQ(t.Rows.size(), 1u);  // 0.001 from the start: no zero row
    ExpectRow(t.Rows[0], 100.001, -1.5, 0.3, 20);

    ASSERT_EQ(ReadOffText("Tunnel OFFSET File\r\n100\r\n100.002,,0.5,,,2,,25\r\n", t), 0);  // ends after a line end
    ASSERT_EQ(ReadOffText("Tunnel OFFSET File\r\n100\r\n100.002,,0.5,,,2,,25", t), 1);      // last line without one
    ASSERT_EQ(t.Rows.size(), 2u);
    ExpectRow(t.Rows[0], 100, 0, 0, 0);
    ExpectRow(t.Rows[1], 100.002, 2, 0.5, 25);
    EXPECT_EQ(t.PctInput, 1);  // a fourth field in a metre file
}

TEST(OffsetFile, RefusedFilesLeaveTheRowsAlone)
{
    const std::string longLine(MaxOffLine + 1, '1');
    const std::string refused[] = {
        "Tunnel OFFSET Files\r\n100\r\nEND\r\n",               // another header
        "Tunnel OFFSET File\r\n100\r\n110,0.5\r\nEND\r\n",       // two fields
        "Tunnel OFFSET File\r\n100\r\n110,0.5,1\r\n\r\nEND\r\n",  // an empty line
        "Tunnel OFFSET File\r\n100\r\n110,0.5,1\r\n",            // no END after the last line end
        "Tunnel OFFSET File\r\n100\r\n" + longLine + ",0.5,1\r\nEND\r\n",
    };
    for (const std::string& text : refused) {
        TOffRows t;
        t.PctInput = 7;
        t.Rows.push_back({1, 2, 3, 4});
        EXPECT_EQ(ReadOffText(text, t), 0) << text.substr(0, 60);
        EXPECT_EQ(t.PctInput, 7);
        ASSERT_EQ(t.Rows.size(), 1u);
    }
}

TEST(OffsetFile, AStationOrOffsetThatIsNotFiniteIsRefusedAndNeverWritten)
{
    // Read as infinity, such a value was written back as "inf" and then read as 0.
    const std::string good[] = {"Tunnel OFFSET File", "100", "120", "0.3", "-1.5", "20"};
    const auto file = [](const std::string* v) {
        return v[0] + "\r\n" + v[1] + "\r\n" + v[2] + "," + v[3] + "," + v[4] + "," + v[5] + "\r\nEND\r\n";
    };
    TOffRows t;
    ASSERT_EQ(ReadOffText(file(good), t), 1);
    for (int field = 1; field <= 5; ++field)
        for (const char* bad : {"1e400", "-1e400", "inf", "-Infinity", "nan", "1.#INF", "-1.#IND00"}) {
            SCOPED_TRACE(std::to_string(field) + " " + bad);
            std::string v[6];
            std::copy(std::begin(good), std::end(good), v);
            v[field] = bad;
            t.PctInput = 7;
            t.Rows = {{1, 2, 3, 4}};
            EXPECT_EQ(ReadOffText(file(v), t), 0);
            EXPECT_EQ(t.PctInput, 7);
            ASSERT_EQ(t.Rows.size(), 1u);
        }
    // Finite numbers whose metres overflow in a percent file; a text that is no number reads 0.
    EXPECT_EQ(ReadOffText("Tunnel OFFSET File, Slope\r\n100\r\n120,1e300,1e300\r\nEND\r\n", t), 0);
    ASSERT_EQ(ReadOffText("Tunnel OFFSET File\r\n100\r\n120,abc,-1.5\r\nEND\r\n", t), 1);
    ExpectRow(t.Rows.back(), 120, -1.5, 0, 0);

    // A table holding such a value (from a damaged project file) gives no file text.
    t.PctInput = 1;
    for (const double bad : {INFINITY, -INFINITY, NAN}) {
        for (int field = 0; field < 4; ++field) {
            t.Rows = {{100, 0, 0, 0}, {120, -1.5, 0.3, 20}};
            double* row[] = {&t.Rows[1].Sta, &t.Rows[1].HOff, &t.Rows[1].VOff, &t.Rows[1].VOffPct};
            *row[field] = bad;
            EXPECT_EQ(OffFileText(t), "") << field;
        }
    }
}

}  // namespace
