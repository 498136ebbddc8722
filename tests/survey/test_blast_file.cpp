// The blast-point file: the text written for the grid's rows, byte for byte, and the reader over a
// table of small files.
#include "BinaryIO.h"
#include "BlastFile.h"
#include "FilePaths.h"
#include "OwnProgramFolder.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

using Cells = std::vector<std::pair<std::string, std::string>>;

// The writer and the reader judge cells differently: here "1.5x" is no number and drops its whole
// row, while the reader takes the leading digits of such a field.
TEST(BlastFile, TheGridsPointsAreWrittenInTheExampleForm)
{
    // Points in rows 1, 2 and 4 (row 3 empty); rows whose cells are no number are left out.
    const Cells rows = {{"-2.5", "1.2"}, {"0", "5.5"}, {"", ""}, {" 1.25\t", "-0.00004 "},
                        {"abc", "1"},    {"1.5x", "2"}, {"3", ""}, {"", ""}};
    // The first field counts the points written, not the grid rows: the fourth row comes out as 3
    // because the empty third row takes no number. Blanks and tabs around a number are ignored,
    // and -0.00004 rounds to four decimals but keeps its minus sign.
    EXPECT_EQ(BlastFileText(rows), "BLAST\r\n"
                                   "1,-2.5000,1.2000\r\n"
                                   "2,0.0000,5.5000\r\n"
                                   "3,1.2500,-0.0000\r\n"
                                   "END\r\n");
    EXPECT_EQ(BlastFileText({}), "BLAST\r\nEND\r\n");
}

// One small file and what reading it must give; the points are those expected in the list even
// when the result is an error, since points read before a bad line stay.
struct ReadCase {
    const char* what;
    std::string text;
    int result;
    std::vector<TBlastPoint> points;
};

TEST(BlastFile, ReadingTakesEveryPointLineUpToEndOrTheLastLine)
{
    // "3,1,2." is 6 characters, so the zeros fill the line to exactly BlastLineMax and it still
    // reads as the point (1, 2). The case that appends one more "0" is one character over the
    // limit and must be refused.
    const std::string line255 = "3,1,2." + std::string(BlastLineMax - 6, '0');
    // Fields are what stands between runs of commas: ",,1,,-1.5,,2.25,,x" gives 1, -1.5, 2.25 and
    // x. The first is the ignored number, the next two are x and y, and anything after them is
    // dropped. Fewer than three fields make a bad line, which stops the reading there, so later
    // good lines are not taken.
    const ReadCase cases[] = {
        {"example form", "BLAST\r\n1,-2.5000,1.2000\r\n2,0.0000,5.5000\r\nEND\r\n", BlastReadDone,
         {{-2.5, 1.2}, {0, 5.5}}},
        {"numbers are not kept; lower case header and end", "blast\r\n7,1,2\r\n9,3,4\r\nend\r\n9,9,9\r\n",
         BlastReadDone, {{1, 2}, {3, 4}}},
        {"values without trailing zeros", "BLAST\r\n1,2.5,3\r\nEND\r\n", BlastReadDone, {{2.5, 3}}},
        {"without END, last line ended", "BLAST\r\n1,1,2\r\n2,3,4\r\n", BlastReadDone, {{1, 2}, {3, 4}}},
        {"without END, last line unterminated", "BLAST\r\n1,1,2\r\n2,3,4", BlastReadDone, {{1, 2}, {3, 4}}},
        {"line feeds alone", "BLAST\n1,1,2\nEND\n", BlastReadDone, {{1, 2}}},
        {"runs of commas in a point line", "BLAST\r\n,,1,,-1.5,,2.25,,x\r\nEND\r\n", BlastReadDone, {{-1.5, 2.25}}},
        {"no leading number reads as 0", "BLAST\r\n1,a,7b\r\n", BlastReadDone, {{0, 7}}},
        {"header with a trailing blank", "BLAST \r\n1,1,2\r\nEND\r\n", BlastNotBlast, {}},
        {"empty file", "", BlastNotBlast, {}},
        {"only the header", "BLAST", BlastReadDone, {}},
        {"two fields end the reading", "BLAST\r\n1,1,2\r\n2,3\r\n3,5,6\r\nEND\r\n", BlastBadLine, {{1, 2}}},
        {"an empty line ends the reading", "BLAST\r\n1,1,2\r\n\r\n3,5,6\r\n", BlastBadLine, {{1, 2}}},
        {"a line longer than 255 characters", "BLAST\r\n1,1,2\r\n" + line255 + "0\r\n", BlastBadLine, {{1, 2}}},
        {"255 characters are a line", "BLAST\r\n" + line255 + "\r\n", BlastReadDone, {{1, 2}}},
        // A position that is no finite number would be shown as INF and marked at 0.
        {"x beyond the double range", "BLAST\r\n1,1,2\r\n2,1e400,3\r\n3,5,6\r\n", BlastBadLine, {{1, 2}}},
        {"y beyond the double range", "BLAST\r\n1,1,2\r\n2,3,-1e400\r\n", BlastBadLine, {{1, 2}}},
        {"inf", "BLAST\r\n1,1,2\r\n2,-inf,3\r\n", BlastBadLine, {{1, 2}}},
        {"nan", "BLAST\r\n1,1,2\r\n2,3,NaN\r\n", BlastBadLine, {{1, 2}}},
        // An older runtime's marks were read as the 1 before them.
        {"x 1.#INF", "BLAST\r\n1,1,2\r\n2,1.#INF,3\r\n", BlastBadLine, {{1, 2}}},
        {"y -1.#IND", "BLAST\r\n1,1,2\r\n2,3,-1.#IND\r\n", BlastBadLine, {{1, 2}}},
        {"x 1.#QNAN", "BLAST\r\n1,1.#QNAN,2\r\n", BlastBadLine, {}},
    };
    for (const ReadCase& c : cases) {
        SCOPED_TRACE(c.what);
        // Fault: the points were added to what the list held before.
        std::vector<TBlastPoint> pts{{9, 9}};
        // The list starts with one point in it, so even the cases refused at the header show that
        // the old content is gone.
        EXPECT_EQ(ReadBlastText(c.text, pts), c.result);
        // The loop below indexes the expected points by the size of the list read, so a differing
        // size has to end the test here.
        ASSERT_EQ(pts.size(), c.points.size());
        for (std::size_t i = 0; i < pts.size(); ++i) {
            EXPECT_DOUBLE_EQ(pts[i].x, c.points[i].x);
            EXPECT_DOUBLE_EQ(pts[i].y, c.points[i].y);
        }
    }
}

TEST(BlastFile, AFileWrittenIsReadBackAndAMissingOneCannotBeOpened)
{
    OwnProgramFolder home;
    const std::string path = JoinPath(ProgramFolder(), "round.bla");
    ASSERT_TRUE(SaveTextFile(path, BlastFileText({{"-3.14159", "2"}, {"", "1"}, {"4", "0.00005"}})));
    std::vector<TBlastPoint> pts;
    EXPECT_EQ(ReadBlastFile(path, pts), BlastReadDone);
    // Three rows were saved but the second has no x, so two points come back.
    ASSERT_EQ(pts.size(), 2u);
    // Four decimals on file.
    EXPECT_DOUBLE_EQ(pts[0].x, -3.1416);
    EXPECT_DOUBLE_EQ(pts[0].y, 2.0);
    EXPECT_DOUBLE_EQ(pts[1].x, 4.0);
    // 0.00005 lies halfway between two values of four decimals and is written as 0.0001, not
    // 0.0000.
    EXPECT_DOUBLE_EQ(pts[1].y, 0.0001);
    // Emptied first, so that the check after the failed opening shows no point was added.
    pts.clear();
    EXPECT_EQ(ReadBlastFile(JoinPath(ProgramFolder(), "none.bla"), pts), BlastCannotOpen);
    EXPECT_TRUE(pts.empty());
}

} // namespace
