// Print-sheet arithmetic: page counts, the rows-per-page setting, the section placed by scale or
// fitted into the section area, the table rows of each print mode.
#include "SheetLayout.h"

#include <gtest/gtest.h>

#include <string>

// The count is points divided by rows, rounded up: 57 points at 28 rows fill two pages and put one
// point on a third. No points, a negative count or zero rows all give 0 pages, so the last case
// also guards the division.
TEST(SheetLayout, PagesOfThePointTable)
{
    const struct {
        int points, rows, pages;
    } cases[] = {{0, 28, 0}, {-3, 28, 0}, {1, 28, 1}, {28, 28, 1}, {29, 28, 2}, {30, 28, 2}, {57, 28, 3}, {5, 0, 0}};
    for (auto c : cases)
        EXPECT_EQ(PrintPageCount(c.points, c.rows), c.pages) << c.points << " / " << c.rows;
}

TEST(SheetLayout, RowsPerPageBelowOneOrNoNumberIsTwentyEight)
{
    // The text has to be a whole number of at least 1. "12.5" is replaced by 28 rather than cut to
    // 12, and an empty text counts as no number.
    const struct {
        const char *text;
        int rows;
        bool replaced;
    } cases[] = {{"28", 28, false}, {"40", 40, false}, {"1", 1, false}, {"0", 28, true},
                 {"-5", 28, true},  {"", 28, true},    {"abc", 28, true}, {"12.5", 28, true}};
    for (auto c : cases) {
        // Starts as the opposite of the expected flag, so a call that leaves it unset fails in
        // both the true and the false cases.
        bool replaced = !c.replaced;
        EXPECT_EQ(RowsPerPageSetting(c.text, replaced), c.rows) << c.text;
        EXPECT_EQ(replaced, c.replaced) << c.text;
    }
}

TEST(SheetLayout, SectionPlacedByScaleOrFitted)
{
    // Sheet sizes are in millimetres and data in metres, so 1 : 200 is 1000 / 200 = 5 mm a metre.
    // An automatic placement uses the middle of this area, ((10 + 268) / 2, (10 + 215) / 2) =
    // (139, 112.5), and ignores the typed centre.
    const TBox area{10, 10, 268, 215}; // 258 wide, 205 high
    const TBox wide{-6, -1, 6, 7};     // 12 x 8
    // The fit divides the area's width by the larger side of the data, here the height: 258 / 10 *
    // 0.65 * 0.8 = 13.416 mm a metre, which makes the section about 134 mm high in the 205
    // available.
    const TBox tall{-3, -2, 3, 8};     // 6 x 10
    struct Case {
        const char *name;
        TBox data;
        double entry, cx, cy;
        TSheetPlacement expected;
        // Null leaves the label unchecked for that case.
        const char *label;
    } cases[] = {
        {"1 : 200 at the typed centre", wide, 200, 140, 100, {140, 100, 0, 3, 5, 5, 1}, "단면 스케일 1 : [ 200.0000 ]"},
        {"a negative entry by its magnitude", wide, -200, 140, 100, {140, 100, 0, 3, 5, 5, 1},
         "단면 스케일 1 : [ 200.0000 ]"},
        {"automatic: 65 % of the width", wide, 0, 0, 0, {139, 112.5, 0, 3, 258.0 / 12 * 0.65, 258.0 / 12 * 0.65, 1},
         nullptr},
        {"automatic, taller than wide: 52 %", tall, 0, 0, 0,
         {139, 112.5, 0, 3, 258.0 / 10 * 0.65 * 0.8, 258.0 / 10 * 0.65 * 0.8, 1}, nullptr},
        {"below 0.0001 counts as automatic", wide, 0.00005, 50, 50,
         {139, 112.5, 0, 3, 258.0 / 12 * 0.65, 258.0 / 12 * 0.65, 1}, nullptr},
        {"automatic with data of no size: 1 : 100, not a division by zero", TBox{2, 3, 2, 3}, 0, 0, 0,
         {139, 112.5, 2, 3, 10, 10, 1}, "단면 스케일 1 : [ 100.0000 ]"},
    };
    for (const Case &c : cases) {
        const TSheetPlacement p = PlaceSection(area, c.data, c.entry, c.cx, c.cy);
        EXPECT_DOUBLE_EQ(p.SheetX, c.expected.SheetX) << c.name;
        EXPECT_DOUBLE_EQ(p.SheetY, c.expected.SheetY) << c.name;
        EXPECT_DOUBLE_EQ(p.DataX, c.expected.DataX) << c.name;
        // The data point placed on the sheet centre is the middle of the data box, for the wide
        // box (0, (-1 + 7) / 2) = (0, 3).
        EXPECT_DOUBLE_EQ(p.DataY, c.expected.DataY) << c.name;
        EXPECT_DOUBLE_EQ(p.ScaleX, c.expected.ScaleX) << c.name;
        EXPECT_DOUBLE_EQ(p.ScaleY, c.expected.ScaleY) << c.name;
        EXPECT_EQ(p.Fifth, 1.0) << c.name;
        if (c.label) {
            EXPECT_EQ(ScaleLabel(p), c.label) << c.name;
        }
    }
}

TEST(SheetLayout, TableRowsOfEachMode)
{
    TTunPnt p;
    p.rdoff = 0.12345;
    p.sect_x = -4.5;
    p.sect_y = 2.25;
    p.diff_sta = -0.0126;
    p.z = 51.23456;
    // Held in decimal degrees despite the name; the table writes it packed, as 12.3015.
    p.hzrad = 12.504166666666667; // 12°30'15"
    p.sd = 25.5;
    p.n = 1000.1234;
    p.e = 2000.5678;
    p.rtoff = 6.0;
    using R = std::array<std::string, 6>;
    EXPECT_EQ(PointTableRow(0, p, TPrintMode::Tunnel, false, 0, 0, 0),
              (R{"1", "0.123", "-4.500", "2.250", "-0.013", "51.235"}));
    // The index counts from 0 over the whole list, so 28 is numbered 29.
    EXPECT_EQ(PointTableRow(28, p, TPrintMode::Point, false, 0, 0, 0),
              (R{"29", "12.3015", "25.500", "1000.123", "2000.568", "51.235"}));
    // Shaft: the point due east of the centre is at azimuth 90°, plus 300° reference, less 360.
    p.n = 500.0;
    // The centre is passed easting first, (100, 500), so this point lies 6 m east of it at the
    // same northing.
    p.e = 106.0;
    EXPECT_EQ(PointTableRow(2, p, TPrintMode::Tunnel, true, 100.0, 500.0, 300.0),
              (R{"3", "0.123", "6.000", "30.0000", "-0.013", "51.235"}));
}

TEST(SheetLayout, AngleJustUnderAWholeMinuteIsWrittenAsTheNextMinute)
{
    // The table keeps packed D.MMSS to 4 decimals, whole seconds: 46' 59.6" is 47' 00", and a
    // shaft direction 0.4" short of 90° is 90°, never 89° 59' 60".
    const auto deg = [](double d, double m, double s) { return d + m / 60 + s / 3600; };
    // A full circle reached by rounding stays 360.0000 and is not wrapped to 0.
    const struct Case {
        const char *name;
        double hz;
        const char *written;
    } cases[] = {
        {"59.6 carries", deg(37, 46, 59.6), "37.4700"},
        {"59.4 does not", deg(37, 46, 59.4), "37.4659"},
        {"carries into the degree", deg(89, 59, 59.6), "90.0000"},
        {"carries to the full circle", deg(359, 59, 59.7), "360.0000"},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        TTunPnt p;
        p.hzrad = c.hz;
        EXPECT_EQ(PointTableRow(0, p, TPrintMode::Point, false, 0, 0, 0)[1], c.written);
    }
    // Shaft: due north of the centre (azimuth 0) plus the reference angle.
    TTunPnt p;
    p.n = 510.0;
    p.e = 100.0;
    // Cell 3 holds the shaft direction, where the carry has to happen after the reference angle is
    // added.
    EXPECT_EQ(PointTableRow(0, p, TPrintMode::Tunnel, true, 100.0, 500.0, deg(89, 59, 59.6))[3], "90.0000");
}
