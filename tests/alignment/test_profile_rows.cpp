// The vertical alignment from both grids, checked against the closed forms of
// grade lines and parabolic curves, and the superelevation table's rows.
#include "ProfileRows.h"
#include "SuperElevRows.h"

#include "Alinex.h"
#include "TRoad.h"

#include <gtest/gtest.h>

#include <cmath>
#include <memory>

namespace {

using RoadPtr = std::unique_ptr<TRoad, void (*)(TRoad*)>;
RoadPtr NewRoad() { return RoadPtr(CreateTRoad(), DeleteTRoad); }

TCellTable Table(int cols, const std::vector<std::vector<std::string>>& rows)
{
    TCellTable t(cols, static_cast<int>(rows.size()) + 3);
    for (std::size_t r = 0; r < rows.size(); ++r)
        for (std::size_t c = 0; c < rows[r].size(); ++c) t.SetCell(static_cast<int>(c), static_cast<int>(r) + 1, rows[r][c]);
    return t;
}

// Elevation of a VIP polygon with symmetric parabolas of length L[i] at the
// inner VIPs, found by the closed form: on a tangent z follows its grade; in
// a curve starting at b, z = z(b) + g1 (x - b) + (g2 - g1) / (2 L) (x - b)^2.
struct Vip {
    double s, z, l;
};
double ClosedForm(const std::vector<Vip>& p, double x)
{
    for (std::size_t i = 1; i + 1 < p.size(); ++i) {
        const double g1 = (p[i].z - p[i - 1].z) / (p[i].s - p[i - 1].s);
        const double g2 = (p[i + 1].z - p[i].z) / (p[i + 1].s - p[i].s);
        const double b = p[i].s - p[i].l / 2, e = p[i].s + p[i].l / 2;
        if (x >= b && x <= e) return p[i].z - p[i].l / 2 * g1 + g1 * (x - b) + (g2 - g1) / (2 * p[i].l) * (x - b) * (x - b);
    }
    for (std::size_t i = 1; i < p.size(); ++i)
        if (x <= p[i].s) return p[i - 1].z + (p[i].z - p[i - 1].z) / (p[i].s - p[i - 1].s) * (x - p[i - 1].s);
    return ALINEX_NOVALUE;
}

// The rows typed into VGrid (vip) or LGrid, built into `road`.
TProfileResult FromRows(bool vip, const std::vector<std::vector<std::string>>& rows, TRoad& road)
{
    return vip ? ProfileFromVIPRows(Table(4, rows), road) : ProfileFromVertRows(Table(7, rows), road);
}

void ExpectProfile(TRoad& road, const std::vector<Vip>& p, double from, double to)
{
    // 1e-9 m: both sides evaluate the same polynomials.
    for (double x = from; x <= to; x += 2.5) EXPECT_NEAR(road.CalcElev(x), ClosedForm(p, x), 1e-9) << x;
}

TEST(ProfileFromVIPs, GradeLinesAndCurvesAsTheClosedForm)
{
    auto road = NewRoad();
    ASSERT_EQ(ProfileFromVIPRows(Table(4, {{"V1", "0", "100"}, {"V2", "100", "102", "40"}, {"V3", "200", "101"}}), *road).Kind,
              TProfileResult::Done);
    ASSERT_EQ(road->VN, 3);
    const double want[3][6] = {{0, 100, 80, 101.6, 2, 0}, {80, 101.6, 120, 101.8, 2, -1}, {120, 101.8, 200, 101, -1, 0}};
    for (int k = 0; k < 3; ++k) {
        const TVSegment* v = road->VSegs[static_cast<std::size_t>(k)];
        const double got[6] = {v->Sta1, v->Z1, v->Sta2, v->Z2, v->G1, v->G2};
        for (int i = 0; i < 6; ++i) EXPECT_NEAR(got[i], want[k][i], 1e-9) << k << " " << i;
    }
    ExpectProfile(*road, {{0, 100, 0}, {100, 102, 40}, {200, 101, 0}}, 0, 200);

    // Five VIPs, curves of different lengths, a length on the first and the last row.
    const std::vector<Vip> p = {{1000, 50, 20}, {1150, 53, 60}, {1300, 51.5, 100}, {1420, 52.7, 30}, {1600, 49, 80}};
    auto five = NewRoad();
    std::vector<std::vector<std::string>> rows;
    for (const Vip& v : p) rows.push_back({"", std::to_string(v.s), std::to_string(v.z), std::to_string(v.l)});
    ASSERT_EQ(ProfileFromVIPRows(Table(4, rows), *five).Kind, TProfileResult::Done);
    EXPECT_NEAR(five->VSegs.front()->Sta1, 1010, 1e-9);  // the first row's length moves the start
    EXPECT_NEAR(five->VSegs.back()->Sta2, 1600, 1e-9);   // the last row's does nothing
    ExpectProfile(*five, p, 1010, 1600);

    // The same elements typed as a table give the same profile.
    auto typed = NewRoad();
    ASSERT_EQ(ProfileFromVertRows(VertGridRows(*five), *typed).Kind, TProfileResult::Done);
    ASSERT_EQ(typed->VN, five->VN);
    for (double x = 1010; x <= 1600; x += 7.5) EXPECT_NEAR(typed->CalcElev(x), five->CalcElev(x), 1e-3) << x;
}

TEST(ProfileFromVIPs, EndsOfTheListAndTouchingCurves)
{
    auto road = NewRoad();
    // Two rows: one grade line, the lengths ignored.
    ASSERT_EQ(ProfileFromVIPRows(Table(4, {{"", "0", "10", "50"}, {"", "100", "12", "50"}}), *road).Kind, TProfileResult::Done);
    ASSERT_EQ(road->VN, 1);
    EXPECT_NEAR(road->VSegs[0]->G1, 2, 1e-12);
    // A blank station ends the list; one row gives nothing.
    auto none = NewRoad();
    ASSERT_EQ(ProfileFromVIPRows(Table(4, {{"", "0", "10"}, {"", " ", "12"}, {"", "200", "11"}}), *none).Kind,
              TProfileResult::Done);
    EXPECT_EQ(none->VN, 0);
    // Curves whose ends touch: no grade line between them.
    auto touch = NewRoad();
    ASSERT_EQ(ProfileFromVIPRows(Table(4, {{"", "0", "0"}, {"", "100", "2", "40"}, {"", "140", "1", "40"}, {"", "300", "3"}}),
                                 *touch)
                  .Kind,
              TProfileResult::Done);
    EXPECT_EQ(touch->VN, 4);  // line, curve, curve, line
}

TEST(ProfileFromVIPs, FaultsNameTheirRow)
{
    struct Case {
        std::vector<std::vector<std::string>> rows;
        TProfileResult::TKind kind;
        int row;
        const char* text;
    };
    const Case cases[] = {
        {{{"A", "0", "0"}, {"B", "100", "2", "40"}, {"C", "139.999", "1", "40"}, {"D", "300", "3"}}, TProfileResult::Overlap,
         3, "C 에서 스테이션에 이상이 있습니다.\n\n계산을 중단합니다."},
        {{{"A", "0", "0"}, {"B", "100", "2", "250"}, {"C", "200", "3"}}, TProfileResult::Overlap, 2,
         "B 에서 스테이션에 이상이 있습니다.\n\n계산을 중단합니다."},
        {{{"A", "0", "0"}, {"B", "1OO", "2"}}, TProfileResult::BadNumber, 2, ""},
        {{{"A", "0", "0"}, {"B", "100", "2", "4O"}, {"C", "200", "0"}}, TProfileResult::BadNumber, 2, ""},
        {{{"A", "0", "0"}, {"B", "100", "2"}, {"C", "100", "3"}, {"D", "200", "3"}}, TProfileResult::SameStation, 3, ""},
    };
    for (const Case& c : cases) {
        auto road = NewRoad();
        const TProfileResult got = ProfileFromVIPRows(Table(4, c.rows), *road);
        EXPECT_EQ(got.Kind, c.kind) << c.row;
        EXPECT_EQ(got.Row, c.row);
        EXPECT_EQ(got.Text, c.text);
    }
}

TEST(ProfileFromTable, GradesKindsAndTheTableShownBack)
{
    auto road = NewRoad();
    const TCellTable typed = Table(7, {{"직선", "0", "100", "80", "101.6", "99"},
                                       {"곡선", "80", "101.6", "120", "101.8", "2", "-1"},
                                       {"곡선", "120", "101.8", "130", "101.8x"},
                                       {"", "130", "0", "140", "0"},
                                       {"직선", "140", "0", "150", "0"}});
    ASSERT_EQ(ProfileFromVertRows(typed, *road).Kind, TProfileResult::Done);
    ASSERT_EQ(road->VN, 3);  // the row without a kind ends the table
    EXPECT_NEAR(road->VSegs[0]->G1, 2, 1e-12);  // computed, the typed 99 ignored
    EXPECT_EQ(road->VSegs[2]->G1, 0);          // blank grades: 0 and 0
    EXPECT_EQ(road->VSegs[2]->G2, 0);
    EXPECT_NEAR(road->VSegs[2]->Z2, 101.8, 1e-12);  // the leading number of "101.8x"

    const TCellTable shown = VertGridRows(*road);
    ASSERT_EQ(shown.RowCount(), 5);
    const std::vector<std::string> row2 = {"곡선", "80.000", "101.6000", "120.000", "101.8000", "2.0000", "-1.0000"};
    for (int c = 0; c < 7; ++c) EXPECT_EQ(shown.Cell(c, 2), row2[static_cast<std::size_t>(c)]) << c;
    EXPECT_EQ(shown.Cell(6, 1), "");  // a grade line has no end grade
    EXPECT_EQ(shown.Cell(0, 4), "");
    EXPECT_EQ(VertGridRows(*NewRoad()).RowCount(), 0);

    auto same = NewRoad();
    const TProfileResult r = ProfileFromVertRows(Table(7, {{"곡선", "0", "0", "10", "1"}, {"직선", "10", "1", "10", "2"}}), *same);
    EXPECT_EQ(r.Kind, TProfileResult::SameStation);
    EXPECT_EQ(r.Row, 2);
    EXPECT_EQ(GradeOfRow(Table(7, {{"직선", "10", "1", "10", "2"}}), 1), "");
    EXPECT_EQ(GradeOfRow(Table(7, {{"직선", "0", "100", "80", "101.6"}}), 1), "2.00");
}

// Finite cells can make a grade, a curve end or an elevation beyond the double
// range; such an element was dropped without a word (an infinite station) or
// kept (an infinite grade), and every project save failed after it. LGrid read
// a number beyond the range as 0. The row is named instead.
TEST(ProfileGrids, NumbersBeyondTheDoubleRangeNameTheirRow)
{
    const struct Case {
        const char* name;
        bool vip;
        std::vector<std::vector<std::string>> rows;
        TProfileResult::TKind kind;
        int row;
    } cases[] = {
        {"a grade between two VIPs", true, {{"A", "0", "-1e308"}, {"B", "100", "1e308"}}, TProfileResult::NotFinite, 2},
        {"a grade in percent", true, {{"A", "0", "0"}, {"B", "1", "1e308", "1"}, {"C", "2", "0"}},
         TProfileResult::NotFinite, 2},
        {"a curve's end", true, {{"A", "0", "0"}, {"B", "1e308", "1", "1.7e308"}, {"C", "1.5e308", "2"}},
         TProfileResult::NotFinite, 2},
        {"a steep grade that fits", true, {{"A", "0", "0"}, {"B", "100", "1e300"}}, TProfileResult::Done, 0},
        // Finite grades whose difference is not: the curve read -inf and NaN.
        {"a grade difference", true, {{"V1", "0", "0"}, {"V2", "1", "1.7e306", "1"}, {"V3", "2", "0"}},
         TProfileResult::NotFinite, 2},
        // Without a curve length there is no curve: two grade lines whose elevations all fit.
        {"a grade difference at a VIP without a curve", true, {{"V1", "0", "0"}, {"V2", "1", "1.7e306"}, {"V3", "2", "0"}},
         TProfileResult::Done, 0},
        {"a grade whose rise over the line does not fit", true, {{"A", "0", "0"}, {"B", "10", "1.8e306"}},
         TProfileResult::NotFinite, 2},
        {"a typed curve's grade difference", false, {{"곡선", "0", "0", "10", "0", "1.7e308", "-1.7e308"}},
         TProfileResult::NotFinite, 1},
        {"an elevation beyond the range", false, {{"직선", "0", "1e400", "10", "0"}}, TProfileResult::NotFinite, 1},
        {"a grade that is no number", false, {{"직선", "0", "0", "10", "1"}, {"곡선", "10", "1", "20", "1", "nan", "0"}},
         TProfileResult::NotFinite, 2},
        {"a grade line's grade", false, {{"직선", "0", "-1e308", "0.001", "1e308"}}, TProfileResult::NotFinite, 1},
        {"a grade line's unread grade cell", false, {{"직선", "0", "0", "10", "1", "", "1e400"}}, TProfileResult::Done, 0},
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(k.name);
        auto road = NewRoad();
        const TProfileResult r = FromRows(k.vip, k.rows, *road);
        EXPECT_EQ(r.Kind, k.kind);
        EXPECT_EQ(r.Row, k.row);
        for (const TVSegment* v : road->VSegs)
            for (double x : {v->Sta1, v->Z1, v->Sta2, v->Z2, v->G1, v->G2}) EXPECT_TRUE(std::isfinite(x));
    }
}

// Stations running back: two VIPs out of order made a grade line running back (every elevation the
// no-value) where three were refused; a negative curve length ran a curve back, and a first row's
// negative length hid two VIPs out of order from the overlap check. In LGrid an element ending before
// it starts, or starting before the row above ends, was taken as well. Each is refused, its row
// named: the VIP by its name as three were, LGrid's row by its number, with the stations at fault.
TEST(ProfileGrids, StationsRunningBackAreRefusedWithTheirRowNamed)
{
    const std::string back = " 에서 스테이션에 이상이 있습니다.\n\n계산을 중단합니다.";
    const std::string rowBack = "에서 스테이션에 이상이 있습니다: ", stop = "\n\n계산을 중단합니다.";
    const std::string inOrder = "\n요소는 스테이션 순서대로 한 줄에 하나씩 입력해 주세요.";
    const struct Case {
        const char* name;
        bool vip;
        std::vector<std::vector<std::string>> rows;
        TProfileResult::TKind kind;
        int row;
        std::string text;
    } cases[] = {
        {"two VIPs out of order", true, {{"V1", "200", "100"}, {"V2", "100", "101"}}, TProfileResult::Overlap, 2,
         "V2" + back},
        {"three VIPs out of order", true, {{"V1", "200", "100"}, {"V2", "100", "101"}, {"V3", "300", "102"}},
         TProfileResult::Overlap, 2, "V2" + back},
        {"out of order behind a first row's negative length", true,
         {{"V1", "100", "0", "-400"}, {"V2", "50", "1"}, {"V3", "300", "2"}}, TProfileResult::Overlap, 2, "V2" + back},
        {"a negative curve length", true, {{"A", "0", "0"}, {"B", "100", "1", "-20"}, {"C", "200", "0"}},
         TProfileResult::Overlap, 2, "B" + back},
        {"two VIPs at one station", true, {{"A", "100", "0"}, {"B", "100", "1"}}, TProfileResult::SameStation, 2, ""},
        {"two VIPs in order", true, {{"A", "100", "0"}, {"B", "200", "1"}}, TProfileResult::Done, 0, ""},
        // LGrid's row in the VIP tab's words, with the stations out of order: bottom-up rows were
        // named as a number typed wrong is.
        {"a grade line running back", false, {{"직선", "100", "0", "0", "1"}}, TProfileResult::Overlap, 1,
         "1 번째 줄" + rowBack + "종점 Sta 0.000 이 시점 Sta 100.000 보다 앞섭니다." + stop},
        {"a curve running back", false, {{"직선", "0", "0", "10", "0"}, {"곡선", "20", "0", "10", "0", "1", "-1"}},
         TProfileResult::Overlap, 2, "2 번째 줄" + rowBack + "종점 Sta 10.000 이 시점 Sta 20.000 보다 앞섭니다." + stop},
        {"an element starting before the one above ends", false,
         {{"직선", "0", "0", "100", "1"}, {"직선", "50", "0.5", "150", "1"}}, TProfileResult::Overlap, 2,
         "2 번째 줄" + rowBack + "시점 Sta 50.000 이 앞 요소의 종점 Sta 100.000 보다 앞섭니다." + inOrder + stop},
        {"rows listed backwards", false, {{"직선", "100", "1", "200", "2"}, {"직선", "0", "0", "100", "1"}},
         TProfileResult::Overlap, 2,
         "2 번째 줄" + rowBack + "시점 Sta 0.000 이 앞 요소의 종점 Sta 200.000 보다 앞섭니다." + inOrder + stop},
        {"an overlap and a row running back, both within the station tolerance", false,
         {{"직선", "0", "0", "100.0009", "1"}, {"직선", "100", "1", "200", "2"}, {"곡선", "200", "2", "199.9991", "2"}},
         TProfileResult::Done, 0, ""},
        {"elements that touch, and a gap", false,
         {{"직선", "0", "0", "100", "1"}, {"곡선", "100", "1", "150", "1", "1", "-1"}, {"직선", "160", "1", "200", "1"}},
         TProfileResult::Done, 0, ""},
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(k.name);
        auto road = NewRoad();
        const TProfileResult r = FromRows(k.vip, k.rows, *road);
        EXPECT_EQ(r.Kind, k.kind);
        EXPECT_EQ(r.Row, k.row);
        EXPECT_EQ(r.Text, k.text);
        if (r.Kind == TProfileResult::Done) {
            for (const TVSegment* v : road->VSegs) EXPECT_LT(v->Sta1, v->Sta2);  // none running back kept
        }
    }
}

// A row holding some text but not a VIP's station and elevation is told
// (PartialRow), as in LGrid is an empty row with rows typed below it; the
// caller refuses the grid then. VGrid passes over empty rows: an Insert there
// had dropped every VIP below it. In LGrid the start cells alone tell nothing:
// they are copied from the row above when a kind is chosen.
TEST(ProfileGrids, APartlyFilledRowEndsTheRowsAndIsNamed)
{
    const struct Case {
        const char* name;
        bool vip;
        std::vector<std::vector<std::string>> rows;
        int elements, partial;
    } cases[] = {
        {"VIP without an elevation", true, {{"V1", "0", "100"}, {"V2", "100", "102"}, {"V3", "200", ""}}, 1, 3},
        {"VIP name alone", true, {{"", "0", "100"}, {"", "100", "102"}, {"V3"}}, 1, 3},
        {"curve length alone", true, {{"", "0", "100"}, {"", "100", "102"}, {"", "", "", "40"}}, 1, 3},
        {"an empty row between VIPs", true, {{"", "0", "100"}, {"", "100", "102"}, {}, {"", "200", "101"}}, 2, 0},
        {"a VIP typed in part below an empty row", true, {{"", "0", "100"}, {"", "100", "102"}, {}, {"V4"}}, 1, 4},
        {"VIPs up to empty rows", true, {{"", "0", "100"}, {"", "100", "102"}, {}, {}}, 1, 0},
        {"element without a kind", false, {{"직선", "0", "100", "80", "101.6"}, {"", "80", "101.6", "120"}}, 1, 2},
        {"grades without a kind", false, {{"직선", "0", "100", "80", "101.6"}, {"", "", "", "", "", "2", "-1"}}, 1, 2},
        {"start copied, nothing typed", false, {{"직선", "0", "100", "80", "101.6"}, {"", "80", "101.6"}}, 1, 0},
        {"elements up to an empty row with an end below", false, {{"직선", "0", "100", "80", "101.6"}, {}, {"", "", "", "120"}}, 1, 2},
        {"elements up to an empty row with starts below", false, {{"직선", "0", "100", "80", "101.6"}, {}, {"", "80", "101.6"}}, 1, 0},
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(k.name);
        auto road = NewRoad();
        const TProfileResult r = FromRows(k.vip, k.rows, *road);
        EXPECT_EQ(r.Kind, TProfileResult::Done);
        EXPECT_EQ(r.PartialRow, k.partial);
        EXPECT_EQ(road->VN, k.elements);
    }
}

// ---- superelevation ----

TEST(SuperElevTable, RowsSidesAndTheEnd)
{
    std::vector<TCantSeg> rows;
    int bad = 0;
    ASSERT_TRUE(ReadSuperElevRows(Table(5, {{"3.5", "2", "100"},                 // left side only
                                            {"", "", "150", "3.5", "-2"},          // right side only
                                            {},                                    // passed over
                                            {"3.5", "2", "250", "3.5", "2"}}),
                                  rows, bad));
    ASSERT_EQ(rows.size(), 3u);
    EXPECT_EQ(rows[0].Sta, 100);
    EXPECT_EQ(rows[0].LeftWidth, 3.5);
    EXPECT_EQ(rows[0].LeftSlope, 2);
    EXPECT_EQ(rows[0].RightWidth, 0);
    EXPECT_EQ(rows[1].RightSlope, -2);
    EXPECT_EQ(rows[2].Sta, 250);

    // The README's word: a row with its station and one whole side is taken, and an empty cell of
    // the other side reads 0 (an empty right slope beside a right width is not refused).
    ASSERT_TRUE(ReadSuperElevRows(Table(5, {{"3.5", "2", "300", "3.5", ""}, {"3.5", "2", "350", "", "-2"}}), rows, bad));
    ASSERT_EQ(rows.size(), 2u);
    EXPECT_EQ(rows[0].RightWidth, 3.5);
    EXPECT_EQ(rows[0].RightSlope, 0);
    EXPECT_EQ(rows[1].RightWidth, 0);
    EXPECT_EQ(rows[1].RightSlope, -2);

    // A row holding some text but not a station and a whole side is named, as a
    // cell that is no number is, and the table stays as it was.
    const struct {
        const char* name;
        std::vector<std::vector<std::string>> rows;
        int named;
    } refused[] = {
        {"a cell that is no number", {{"3.5", "2", "100"}, {"3.5", "2,5", "150"}}, 2},
        {"no whole side", {{"3.5", "2", "100"}, {"3.5", "", "200", "", "-2"}}, 2},
        {"a side without a station", {{"3.5", "2", ""}, {"3.5", "2", "250"}}, 1},
        {"a station alone below an empty row", {{"3.5", "2", "100"}, {}, {"", "", "200"}}, 3},
    };
    for (const auto& k : refused) {
        SCOPED_TRACE(k.name);
        rows = {TCantSeg{1, 2, 3, 4, 5}};
        EXPECT_FALSE(ReadSuperElevRows(Table(5, k.rows), rows, bad));
        EXPECT_EQ(bad, k.named);
        ASSERT_EQ(rows.size(), 1u);
        EXPECT_EQ(rows[0].Sta, 1);
    }

    const TCellTable shown = SuperElevGridRows({TCantSeg{100, 3.5, 3.25, 2, -2}, TCantSeg{150, 1, 1, 1, 1},
                                                TCantSeg{200, 0, 0, 0, 0}});
    ASSERT_EQ(shown.RowCount(), 5);
    const std::vector<std::string> row1 = {"3.5000", "2.0000", "100.0000", "3.2500", "-2.0000"};
    for (int c = 0; c < 5; ++c) EXPECT_EQ(shown.Cell(c, 1), row1[static_cast<std::size_t>(c)]);
    // Shown and read again: the same table.
    std::vector<TCantSeg> again;
    ASSERT_TRUE(ReadSuperElevRows(shown, again, bad));
    ASSERT_EQ(again.size(), 3u);
    EXPECT_EQ(again[0].RightWidth, 3.25);
    EXPECT_EQ(again[0].RightSlope, -2);
}

}  // namespace
