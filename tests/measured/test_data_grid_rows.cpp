// The row form of a measured point: what the writers put in each column and
// what the reader takes back.
#include "DataGridRows.h"

#include "ModelCommon.h"

#include <gtest/gtest.h>

namespace {

// A point with a distinct value in every field, most of them with more
// decimals than the grid keeps.
TTunPnt SamplePoint()
{
    TTunPnt p;
    p.TargetSta = 1234.56789;
    p.Which = 2;
    p.err_no = 3;
    p.sd = 12.345678;
    p.hzrad = 123.456789012;
    p.vrad = 87.654321098;
    p.e = 201234.56789;
    p.n = 451234.98765;
    p.z = 45.67891;
    p.PH = 0.12345;
    p.PR = 0.02;
    p.sta = 1235.81234;
    p.diff_sta = 1.24446;
    p.rtoff = -3.21987;
    p.elev = 40.11111;
    p.eoff = 0.55555;
    p.coff = -0.44444;
    p.pie = 5;
    p.pie_dist = 17.77777;
    p.onx = -2.99991;
    p.ony = 4.00009;
    p.rdoff = 0.23456;
    // Equal to rtoff minus coff, -3.21987 + 0.44444 = -2.77543, so column 3 must read -2.7754 and
    // can't be mistaken for rtoff itself, which would give -3.2199.
    p.sect_x = -3.21987 + 0.44444;
    p.sect_y = 5.56775;
    p.bt_elev = 6.66666;
    return p;
}

// The fixed column numbers matter as much as the round trip: if writer and reader swapped the same
// two columns, every field would still come back right, and only the cell checks would notice.
TEST(DataGridRows, EveryFieldSurvivesTheRowToItsPrecision)
{
    const TTunPnt p = SamplePoint();
    const TGridRowTexts t = TunPntRowTexts(p);
    EXPECT_EQ(t[0], "");  // the row number is the writer's
    EXPECT_EQ(t[1], "0.2346");
    EXPECT_EQ(t[2], "1.2445");
    EXPECT_EQ(t[3], "-2.7754");
    EXPECT_EQ(t[4], "45.6789");
    EXPECT_EQ(t[6], "3");
    EXPECT_EQ(t[8], "123.45678901");
    EXPECT_EQ(t[10], "451234.9877");
    EXPECT_EQ(t[11], "201234.5679");
    EXPECT_EQ(t[19], "5");
    EXPECT_EQ(t[29], "2");

    const TTunPnt q = TunPntFromRowTexts(t);
    // Rounding to four decimals moves a value by at most 0.00005; rdoff 0.23456, for instance, is
    // written 0.2346 and comes back 0.00004 off. The small extra term absorbs binary rounding at
    // the limit.
    constexpr double k4 = 0.5e-4 + 1e-9, k8 = 0.5e-8 + 1e-12;  // half the last decimal written
    const struct {
        const char *name;
        double want, got, tol;
    } fields[] = {
        {"TargetSta", p.TargetSta, q.TargetSta, k4}, {"sd", p.sd, q.sd, k4},
        {"hzrad", p.hzrad, q.hzrad, k8},             {"vrad", p.vrad, q.vrad, k8},
        {"e", p.e, q.e, k4},                         {"n", p.n, q.n, k4},
        {"z", p.z, q.z, k4},                         {"PH", p.PH, q.PH, k4},
        {"PR", p.PR, q.PR, k4},                      {"sta", p.sta, q.sta, k4},
        {"diff_sta", p.diff_sta, q.diff_sta, k4},    {"rtoff", p.rtoff, q.rtoff, k4},
        {"elev", p.elev, q.elev, k4},                {"eoff", p.eoff, q.eoff, k4},
        {"coff", p.coff, q.coff, k4},                {"pie_dist", p.pie_dist, q.pie_dist, k4},
        {"onx", p.onx, q.onx, k4},                   {"ony", p.ony, q.ony, k4},
        {"rdoff", p.rdoff, q.rdoff, k4},             {"sect_x", p.sect_x, q.sect_x, k4},
        {"sect_y", p.sect_y, q.sect_y, k4},          {"bt_elev", p.bt_elev, q.bt_elev, k4},
    };
    for (const auto &f : fields)
        EXPECT_NEAR(f.got, f.want, f.tol) << f.name;
    // Whole numbers lose nothing in the text, so these three are compared without a tolerance.
    EXPECT_EQ(q.Which, 2);
    EXPECT_EQ(q.err_no, 3);
    EXPECT_EQ(q.pie, 5);
}

TEST(DataGridRows, NoValueIsWrittenInFullAndReadsBackExactly)
{
    TTunPnt p = SamplePoint();
    p.rdoff = NoValue;
    p.sta = NoValue;
    p.bt_elev = NoValue;
    const TGridRowTexts t = TunPntRowTexts(p);
    // Only the display copies show it as nothing.
    EXPECT_EQ(t[1], "");
    // diff_sta still holds 1.24446 here, so this blank comes from a NoValue in another field, not
    // from diff_sta itself.
    EXPECT_EQ(t[2], "");
    // Doubles of this size are whole numbers spaced 4 apart, so four decimals spell the value
    // exactly and the comparisons below need no tolerance.
    EXPECT_EQ(t[23], "-22204460492503132.0000");
    EXPECT_EQ(t[13], "-22204460492503132.0000");
    const TTunPnt q = TunPntFromRowTexts(t);
    // Column 1 is blank, yet rdoff returns, so the reader can't be taking it from that display
    // copy.
    EXPECT_EQ(q.rdoff, NoValue);
    EXPECT_EQ(q.sta, NoValue);
    EXPECT_EQ(q.bt_elev, NoValue);
}

// Unlike the plain row, nothing is blanked: column 1 spells NoValue out, and column 2 keeps its
// 1.2445 though sta is NoValue.
TEST(DataGridRows, ReducedRowIsMarkedAndShowsEveryNumber)
{
    TTunPnt p = SamplePoint();
    p.sta = NoValue;
    p.rdoff = NoValue;
    const TGridRowTexts t = ReducedTunPntRowTexts(p, 1250.125);
    EXPECT_EQ(t[1], "-22204460492503132.0000");
    EXPECT_EQ(t[2], "1.2445");
    // Replaces the point's own TargetSta, 1234.56789; the reader takes TargetSta from this column.
    EXPECT_EQ(t[5], "1250.125");  // the nominal station, general form
    // The mark overrides the point's err_no, which is 3 in the sample.
    EXPECT_EQ(t[6], "1");
    EXPECT_EQ(t[3], "-2.7754");   // the rest as any row
    EXPECT_EQ(t[29], "2");
}

TEST(DataGridRows, ReaderTakesLeadingNumbersAndZeroForNone)
{
    TGridRowTexts t;
    t[5] = "  12.5abc";
    t[6] = "7.9";
    t[8] = "1e2x";
    t[10] = "N";
    t[19] = "-3 pieces";
    const TTunPnt p = TunPntFromRowTexts(t);
    EXPECT_EQ(p.TargetSta, 12.5);
    // The fraction is cut off, not rounded: 7.9 gives 7.
    EXPECT_EQ(p.err_no, 7);
    EXPECT_EQ(p.hzrad, 100.0);
    EXPECT_EQ(p.n, 0.0);
    EXPECT_EQ(p.pie, -3);
    EXPECT_EQ(p.Which, 0);  // an empty layer cell reads as layer 0
}

// The two tests are not opposites. One blank fails both, so replacing either with the negation of
// the other changes the result for such a cell. A tab counts as empty, while two blanks count as
// filled.
TEST(DataGridRows, SingleBlankIsNeitherEmptyNorFilled)
{
    const struct {
        const char *text;
        bool empty, filled;
    } cases[] = {{"", true, false}, {" ", false, false}, {"  ", false, true}, {"0", false, true},
                 {"\t", true, false}};
    for (const auto &c : cases) {
        EXPECT_EQ(CellEmpty(c.text), c.empty) << '"' << c.text << '"';
        EXPECT_EQ(CellFilled(c.text), c.filled) << '"' << c.text << '"';
    }
}

} // namespace
