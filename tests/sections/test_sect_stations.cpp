// The section-per-station grid as text: the table it stands for in each input
// mode, the table shown back, the two input switches and the start pre-fill.
#include "Format.h"
#include "SectStations.h"
#include "model_fixture.h"

#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <tuple>
#include <vector>

namespace {

using Rows = std::vector<std::array<std::string, 3>>;

TSelTable Grid(const std::string &head0, const std::string &head1, const Rows &rows)
{
    TSelTable t;
    t.Rows.push_back({head0, head1, SectHead});
    for (const auto &r : rows) t.Rows.push_back(r);
    t.Rows.emplace_back();
    return t;
}

std::vector<std::tuple<double, double, std::string>> Intervals(const TSel &t)
{
    std::vector<std::tuple<double, double, std::string>> out;
    for (const auto &r : t.Rows) out.emplace_back(r->StaFrom, r->StaTo, r->SectName);
    return out;
}

Rows DataRows(const TSelTable &t)
{
    return Rows(t.Rows.begin() + 1, t.Rows.end());
}

using SelGrid = ModelTest;

TEST_F(SelGrid, EndAndDistanceInput)
{
    TSel t;
    TSelTable end = Grid(StartStaHead, EndStaHead, {{"100", "120", "A"}, {"120.5", "150", "B"}});
    ReadSelTable(end, false, false, t);
    EXPECT_EQ(Intervals(t), (decltype(Intervals(t)){{100, 120, "A"}, {120.5, 150, "B"}}));
    // Switched to distance input: lengths in "0.000", and the apply adds them up.
    ASSERT_TRUE(SwitchDistanceInput(end, true));
    EXPECT_EQ(end.Cell(1, 0), LengthHead);
    EXPECT_EQ(DataRows(end), (Rows{{"100", "20.000", "A"}, {"120.5", "29.500", "B"}, {}}));
    TSelTable dist = Grid(StartStaHead, LengthHead, {{"100", "20", "A"}, {"120", "30", "B"}});
    ReadSelTable(dist, false, true, t);
    EXPECT_EQ(Intervals(t), (decltype(Intervals(t)){{100, 120, "A"}, {120, 150, "B"}}));
    ASSERT_TRUE(SwitchDistanceInput(dist, false));
    EXPECT_EQ(DataRows(dist), (Rows{{"100", "120.000", "A"}, {"120", "150.000", "B"}, {}}));
    EXPECT_EQ(dist.Cell(1, 0), EndStaHead);
    // A switch the header does not agree with changes nothing.
    EXPECT_FALSE(SwitchDistanceInput(dist, false));
    // Shown back in each input mode.
    ShowSelTable(dist, t, false, false);
    EXPECT_EQ(DataRows(dist), (Rows{{"100.000", "120.000", "A"}, {"120.000", "150.000", "B"}, {}}));
    ShowSelTable(dist, t, false, true);
    EXPECT_EQ(DataRows(dist), (Rows{{"100.000", "20.000", "A"}, {"120.000", "30.000", "B"}, {}}));
}

TEST_F(SelGrid, ShaftHeightsTopDownAndBottomUp)
{
    TSel t;
    TSelTable down = Grid(TopHead, BottomHead, {{"30", "20", "A"}, {"20", "10", "B"}});
    ReadSelTable(down, true, false, t);
    const decltype(Intervals(t)) fromBottom = {{10, 20, "B"}, {20, 30, "A"}};
    EXPECT_EQ(Intervals(t), fromBottom);
    ASSERT_TRUE(SwitchTopDownInput(down, false));
    EXPECT_EQ(down.Cell(0, 0), BottomHead);
    EXPECT_EQ(down.Cell(1, 0), TopHead);
    EXPECT_EQ(DataRows(down), (Rows{{"10", "20", "B"}, {"20", "30", "A"}, {}}));
    ReadSelTable(down, true, false, t);
    EXPECT_EQ(Intervals(t), fromBottom);
    ShowSelTable(down, t, true, false);
    EXPECT_EQ(DataRows(down), (Rows{{"10.000", "20.000", "B"}, {"20.000", "30.000", "A"}, {}}));
    ASSERT_TRUE(SwitchTopDownInput(down, true));
    ShowSelTable(down, t, true, false);
    EXPECT_EQ(DataRows(down), (Rows{{"30.000", "20.000", "A"}, {"20.000", "10.000", "B"}, {}}));
    // With the box and the headers at odds the rows stay; with no row nothing changes.
    EXPECT_TRUE(SwitchTopDownInput(down, true));
    EXPECT_EQ(down.Cell(0, 0), TopHead);
    TSelTable empty = Grid(TopHead, BottomHead, {});
    EXPECT_FALSE(SwitchTopDownInput(empty, false));
    EXPECT_EQ(empty.Cell(0, 0), TopHead);
}

TEST_F(SelGrid, ARowWithAnEmptyCellEndsTheTableAndNumbersAreStrict)
{
    TSel t;
    ReadSelTable(Grid(StartStaHead, EndStaHead, {{"0", "10", "A"}, {"10", "20", ""}, {"20", "30", "C"}}), false,
                 false, t);
    EXPECT_EQ(t.Count, 1);
    // "변화구간" is a name like any other here.
    ReadSelTable(Grid(StartStaHead, EndStaHead, {{"0", "10", "변화구간"}}), false, false, t);
    EXPECT_EQ(t.Count, 1);
    EXPECT_THROW(ReadSelTable(Grid(StartStaHead, EndStaHead, {{"0", "10", "A"}, {"10", "2O", "B"}}), false, false, t),
                 EConvertError);
}

// The row that ends the table is named when it or a row below it holds a start
// or an end (or length): a start typed and its end left empty is a row typed in
// part, and an empty row with rows below it would drop them. A section alone is
// what the list shows once opened.
TEST_F(SelGrid, APartlyFilledRowAfterTheTableIsFound)
{
    const struct Case {
        const char *name;
        Rows rows;
        int partial;
    } cases[] = {
        {"no section", {{"0", "10", "A"}, {"10", "20", ""}}, 2},
        {"a start and a section", {{"0", "10", "A"}, {"10", "", "B"}}, 2},
        {"a section alone", {{"0", "10", "A"}, {"", "", "B"}}, 0},
        {"no start in row 1", {{"", "10", "A"}}, 1},
        {"a start alone", {{"0", "10", "A"}, {"10", "", ""}}, 2},
        {"an empty row with a row below it", {{"0", "10", "A"}, {"", "", ""}, {"20", "30", "C"}}, 2},
        {"an empty row with a section alone below it", {{"0", "10", "A"}, {"", "", ""}, {"", "", "C"}}, 0},
        {"empty rows at the end", {{"0", "10", "A"}, {"", "", ""}, {"", "", ""}}, 0},
        {"every row whole", {{"0", "10", "A"}, {"10", "20", "B"}}, 0},
    };
    for (const Case &k : cases) {
        SCOPED_TRACE(k.name);
        EXPECT_EQ(Grid(StartStaHead, EndStaHead, k.rows).PartialRow(), k.partial);
    }
}

// The input switches rewrite the rows the apply takes: where the apply names a
// row (typed in part, or empty with rows typed below it) a switch read only
// the rows above it, dropping the rest (top-down) or leaving them in the other
// mode (distance). Each now names that row and leaves the grid as it is; a
// switch the headers do not agree with rewrites nothing and names nothing.
TEST_F(SelGrid, ASwitchNamesTheRowTheApplyNamesAndLeavesTheGridAsItIs)
{
    const struct Case {
        const char *name;
        std::string head0, head1;
        bool shaft, on;  // the grid's kind, and the box's state after the click
        Rows rows;
        int named;
    } cases[] = {
        {"distance on, an empty row", StartStaHead, EndStaHead, false, true,
         {{"0", "100", "A"}, {"", "", ""}, {"100", "200", "B"}}, 2},
        {"distance off, an empty row", StartStaHead, LengthHead, false, false,
         {{"0", "100", "A"}, {"", "", ""}, {"100", "100", "B"}}, 2},
        {"distance on, an end without its section", StartStaHead, EndStaHead, false, true,
         {{"0", "100", "A"}, {"100", "200", ""}}, 2},
        {"distance on, the headers at odds", StartStaHead, LengthHead, false, true,
         {{"0", "100", "A"}, {"", "", ""}, {"100", "200", "B"}}, 0},
        {"top-down off, an empty row", TopHead, BottomHead, true, false,
         {{"150", "100", "S2"}, {"", "", ""}, {"100", "60", "S1"}}, 2},
        {"top-down on, an empty first row", BottomHead, TopHead, true, true,
         {{"", "", ""}, {"30", "60", "S1"}}, 1},
        {"top-down, the headers at odds", TopHead, BottomHead, true, true,
         {{"150", "100", "S2"}, {"", "", ""}, {"100", "60", "S1"}}, 2},
        // A length or an end beyond the double range would be written as an empty cell.
        {"distance on, a length beyond the double range", StartStaHead, EndStaHead, false, true,
         {{"0", "100", "A"}, {"-1.7e308", "1.7e308", "B"}}, 2},
        {"distance off, an end beyond the double range", StartStaHead, LengthHead, false, false,
         {{"0", "100", "A"}, {"1e308", "1e308", "B"}}, 2},
    };
    for (const Case &k : cases) {
        SCOPED_TRACE(k.name);
        TSelTable g = Grid(k.head0, k.head1, k.rows);
        const TSelTable before = g;
        const int named = k.shaft ? TopDownSwitchRowToName(g) : DistanceSwitchRowToName(g, k.on);
        EXPECT_EQ(named, k.named);
        const bool changed = k.shaft ? SwitchTopDownInput(g, k.on) : SwitchDistanceInput(g, k.on);
        if (named > 0 || !changed) {
            EXPECT_FALSE(changed);
            EXPECT_EQ(g.Rows, before.Rows);
        }
    }
}

// A start and a length, each a finite number, can still make an end beyond the
// double range: the apply took it as an infinite end, and every project save
// after it failed. The apply names the row instead; the reading itself never
// hands such an end to the table. In end input the length the other mode would
// show is held to the same range.
TEST_F(SelGrid, AnIntervalBeyondTheDoubleRangeIsNamedAndNeverRead)
{
    const struct Case {
        const char *name;
        std::string head0, head1;
        bool shaft;
        Rows rows;
        int named;
    } cases[] = {
        {"a start plus a length", StartStaHead, LengthHead, false, {{"100", "20", "A"}, {"1e308", "1e308", "B"}}, 2},
        {"below the range", StartStaHead, LengthHead, false, {{"-1e308", "-1e308", "B"}, {"0", "10", "A"}}, 1},
        {"an end whose length overflows", StartStaHead, EndStaHead, false, {{"-1.7e308", "1.7e308", "B"}}, 1},
        {"before a row typed in part", StartStaHead, LengthHead, false, {{"1e308", "1e308", "B"}, {"5", "", ""}}, 1},
        {"the largest end that fits", StartStaHead, LengthHead, false, {{"1e308", "7.9e307", "B"}}, 0},
        {"a shaft's heights", TopHead, BottomHead, true, {{"1.7e308", "-1.7e308", "S"}}, 0},
    };
    for (const Case &k : cases) {
        SCOPED_TRACE(k.name);
        const TSelTable g = Grid(k.head0, k.head1, k.rows);
        const bool distance = k.head1 == LengthHead;
        EXPECT_EQ(SelRowToName(g, k.shaft, distance), k.named);
        TSel t;
        try {
            ReadSelTable(g, k.shaft, distance, t);
        } catch (const EConvertError &) {
        }
        for (const auto &row : t.Rows) EXPECT_TRUE(std::isfinite(row->StaFrom) && std::isfinite(row->StaTo));
    }
}

TEST_F(SelGrid, StartPreFillFromTheRowAbove)
{
    TSelTable g = Grid(StartStaHead, LengthHead, {{"100", "20", "A"}, {"999", "", ""}});
    EXPECT_FALSE(PrefillSelStart(g, 0, 2, false, true));
    EXPECT_FALSE(PrefillSelStart(g, 1, 1, false, true));
    ASSERT_TRUE(PrefillSelStart(g, 1, 2, false, true));
    EXPECT_EQ(g.Cell(0, 2), "120.000");  // replacing what was there
    ASSERT_TRUE(PrefillSelStart(g, 1, 2, false, false));
    EXPECT_EQ(g.Cell(0, 2), "20");
    ASSERT_TRUE(PrefillSelStart(g, 1, 2, true, true));  // heights: the other height above
    EXPECT_EQ(g.Cell(0, 2), "20");
    EXPECT_FALSE(PrefillSelStart(g, 1, 3, false, true));  // nothing above in column 1
    // A sum beyond the double range would empty the start typed.
    TSelTable far = Grid(StartStaHead, LengthHead, {{"1e308", "1e308", "A"}, {"999", "", ""}});
    EXPECT_FALSE(PrefillSelStart(far, 1, 2, false, true));
    EXPECT_EQ(far.Cell(0, 2), "999");
}

} // namespace
