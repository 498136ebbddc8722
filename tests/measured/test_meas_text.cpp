// TUN, RAW and NEZ text files: small fixtures for each layout rule and refusal, and the NEZ lines
// written.
#include "meas_fixture.h"

#include <limits>

namespace {

using MeasText = MeasuredTest;

std::string Write(const std::string &name, const std::string &text)
{
    const std::string path = JoinPath(ProgramFolder(), name);
    PutFile(path, text);
    return path;
}

} // namespace

// ---- TUN -----------------------------------------------------------------------------------

TEST_F(MeasText, TunPointLinesStationLayerAndKeys)
{
    const std::string path = Write("a.tun", "3\n"
                                            "1.5,2.5,0.125,52.5,0.25\n"
                                            "-1.5,,2.0,,-0.1,51.0,0.5\n"  // empty values skipped: 5 values
                                            "0.5,4.75,-0.05,54.75,0.0,50.0,4001.5,2002.5\r\n"
                                            "1234.5\r\n"
                                            "sHoTcReTe\n"
                                            "CenterOff: 0.1234567891\n"
                                            "EleDiff: -0.25\n"
                                            "PrismDia: 0.03\n"
                                            "Section: " + Utf8ToCp949("본선 A") + "\r\n"
                                            "Is2nd: 1\n");
    std::vector<TTunPnt> pnts(4);  // emptied first
    int date[6] = {1, 2, 3, 4, 5, 6};
    ASSERT_EQ(ReadTUN(path, pnts, date), 3);
    ASSERT_EQ(pnts.size(), 3u);
    const TTunPnt &a = pnts[0], &b = pnts[1], &c = pnts[2];
    EXPECT_EQ(a.sect_x, 1.5);
    EXPECT_EQ(a.sect_y, 2.5);
    EXPECT_EQ(a.rdoff, 0.125);
    EXPECT_EQ(a.z, 52.5);
    EXPECT_EQ(a.diff_sta, 0.25);
    EXPECT_EQ(a.sta, 1234.75);
    EXPECT_EQ(a.TargetSta, 1234.5);
    EXPECT_EQ(a.Which, 1);
    EXPECT_EQ(a.err_no, 0);
    EXPECT_EQ(a.pie, -1);
    // Six values: only the first five count.
    EXPECT_EQ(b.sect_y, 2.0);
    EXPECT_EQ(b.rdoff, -0.1);
    EXPECT_EQ(b.z, 51.0);
    EXPECT_EQ(b.diff_sta, 0.5);
    EXPECT_EQ(b.elev, 0.0);
    EXPECT_EQ(b.n, 0.0);
    // Eight values: elevation, N and E too.
    EXPECT_EQ(c.elev, 50.0);
    EXPECT_EQ(c.n, 4001.5);
    EXPECT_EQ(c.e, 2002.5);
    for (const TTunPnt &p : pnts) {
        EXPECT_DOUBLE_EQ(p.coff, 0.12345678);  // ten characters behind the key
        EXPECT_EQ(p.eoff, -0.25);
        EXPECT_EQ(p.PR, 0.03);
    }
    EXPECT_EQ(TunSectName, "본선 A");
    EXPECT_EQ(TunIs2nd, 1);
    // No date line: the buffer is untouched.
    EXPECT_EQ(date[0], 1);
    EXPECT_EQ(date[5], 6);
    EXPECT_TRUE(messages.empty());
}

TEST_F(MeasText, TunLayerWordsAnyCaseAndKeysAbsent)
{
    const struct {
        const char *word;
        int layer;
    } cases[] = {{"excavation", 0}, {"Shotcrete", 1}, {"LINING", 2}};
    for (const auto &c : cases) {
        SCOPED_TRACE(c.word);
        TunSectName = "old";
        TunIs2nd = 1;
        const std::string path = Write("b.tun", std::string("1\n1,2,3,4,5\n10\n") + c.word);
        std::vector<TTunPnt> pnts;
        int date[6] = {};
        ASSERT_EQ(ReadTUN(path, pnts, date), 1);
        EXPECT_EQ(pnts[0].Which, c.layer);
        EXPECT_EQ(pnts[0].coff, 0.0);
        EXPECT_EQ(pnts[0].eoff, 0.0);
        EXPECT_EQ(pnts[0].PR, 0.0);
        EXPECT_EQ(TunSectName, "");
        EXPECT_EQ(TunIs2nd, 0);
    }
}

TEST_F(MeasText, TunRefusals)
{
    const struct {
        const char *what, *text;
        bool nameInMessage;
        const char *message;
    } cases[] = {
        {"unknown layer word", "1\n1,2,3,4,5\n10\nConcrete\n", true, " 파일 형태가 틀립니다."},
        {"point line of four values", "2\n1,2,3,4,5\n1,2,3,4\n10\nLining\n", false, "TUN 파일 형태가 틀립니다."},
        {"missing point line", "3\n1,2,3,4,5\n", false, "TUN 파일 형태가 틀립니다."},
        {"negative count", "-2\n10\nLining\n", false, "TUN 파일 형태가 틀립니다."},
        // Read through its digits, a count that is not finite counted one point.
        {"count 1.#INF", "1.#INF\n1,2,3,4,5\n1,2,3,4,5\n10\nLining\n", false, "TUN 파일 형태가 틀립니다."},
        {"count 1e400", "1e400\n1,2,3,4,5\n1,2,3,4,5\n10\nLining\n", false, "TUN 파일 형태가 틀립니다."},
        // A number that is not finite: read as infinity it would reach the grids and files as "inf".
        {"station beyond the double range", "1\n1,2,3,4,5\n1e400\nLining\n", false, "TUN 파일 형태가 틀립니다."},
        {"station difference inf", "1\n1,2,3,4,-inf\n10\nLining\n", false, "TUN 파일 형태가 틀립니다."},
        {"section x beyond the range", "1\n-1e400,2,3,4,5\n10\nLining\n", false, "TUN 파일 형태가 틀립니다."},
        {"optional northing nan", "1\n1,2,3,4,5,6,nan,8\n10\nLining\n", false, "TUN 파일 형태가 틀립니다."},
        {"centre-line offset", "1\n1,2,3,4,5\n10\nLining\nCenterOff: 1e400\n", false, "TUN 파일 형태가 틀립니다."},
        {"ground-height offset", "1\n1,2,3,4,5\n10\nLining\nEleDiff: INF\n", false, "TUN 파일 형태가 틀립니다."},
        {"prism size beyond the range", "1\n1,2,3,4,5\n10\nLining\nPrismDia: 1e400\n", false,
         "TUN 파일 형태가 틀립니다."},
        {"prism size nan", "1\n1,2,3,4,5\n10\nLining\nPrismDia: nan\n", false, "TUN 파일 형태가 틀립니다."},
        // An older runtime's marks for infinity and not-a-number were read as the 1 before them.
        {"station 1.#INF", "1\n1,2,3,4,5\n1.#INF\nLining\n", false, "TUN 파일 형태가 틀립니다."},
        {"section y -1.#INF", "1\n1,-1.#INF,3,4,5\n10\nLining\n", false, "TUN 파일 형태가 틀립니다."},
        {"optional easting 1.#QNAN", "1\n1,2,3,4,5,6,7,1.#QNAN\n10\nLining\n", false, "TUN 파일 형태가 틀립니다."},
        {"ground-height offset 1.#IND", "1\n1,2,3,4,5\n10\nLining\nEleDiff: 1.#IND\n", false,
         "TUN 파일 형태가 틀립니다."},
        // Each number finite, their sum not: the point's station would be infinite.
        {"station plus its difference overflows", "1\n1,2,3,4,1.7e308\n1.7e308\nLining\n", false,
         "TUN 파일 형태가 틀립니다."},
        {"negative station plus difference overflows", "2\n1,2,3,4,0\n1,2,3,4,-1e308\n-1e308\nLining\n", false,
         "TUN 파일 형태가 틀립니다."},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.what);
        messages.clear();
        TunSectName = "kept";
        const std::string path = Write("bad.tun", c.text);
        std::vector<TTunPnt> pnts(2);
        int date[6] = {};
        EXPECT_EQ(ReadTUN(path, pnts, date), 0);
        EXPECT_TRUE(pnts.empty());
        EXPECT_EQ(TunSectName, "kept");
        ASSERT_EQ(messages.size(), 1u);
        EXPECT_EQ(messages[0].first, (c.nameInMessage ? path : std::string()) + c.message);
        EXPECT_EQ(messages[0].second, "주의");
    }
    messages.clear();
    std::vector<TTunPnt> pnts;
    int date[6] = {};
    EXPECT_EQ(ReadTUN(JoinPath(ProgramFolder(), "none.tun"), pnts, date), 0);
    ASSERT_EQ(messages.size(), 1u);
    EXPECT_EQ(messages[0].first, JoinPath(ProgramFolder(), "none.tun") + " 파일을 열 수 없습니다.");
}

TEST_F(MeasText, TunDateLines)
{
    const struct {
        const char *line;
        int date[6];
    } cases[] = {
        // The seconds are the last characters of the line: not taken.
        {"2008/03/05 10:20:30", {2008, 3, 5, 10, 20, 0}},
        {"2008/03/05 10:20:30 ", {2008, 3, 5, 10, 20, 30}},
        {"05/03/08(D/M/Y)", {2008, 3, 5, 0, 0, 0}},
        {"75/03/08(Y/M/D)", {75, 3, 8, 0, 0, 0}},
        {"8-1-2 3:4:5 ", {2008, 1, 2, 3, 4, 5}},
        {"97.12.31 ", {1997, 12, 31, 0, 0, 0}},
        {"75.12.31 ", {75, 12, 31, 0, 0, 0}},
        {"2008//05 ", {2008, 0, 5, 0, 0, 0}},
        // Brackets without the three order letters keep the plain order.
        {"08/03/05(note)", {2008, 3, 5, 0, 0, 0}},
        // Numbers past the sixth and digits past the seventh are dropped.
        {"1 2 3 4 5 6 7 8 ", {2001, 2, 3, 4, 5, 6}},
        {"123456789 2 3 ", {1234567, 2, 3, 0, 0, 0}},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.line);
        int date[6] = {-1, -1, -1, -1, -1, -1};
        ASSERT_TRUE(ParseTunDateLine(c.line, date));
        for (int i = 0; i < 6; ++i)
            EXPECT_EQ(date[i], c.date[i]) << "field " << i;
    }
    int date[6] = {9, 9, 9, 9, 9, 9};
    EXPECT_FALSE(ParseTunDateLine("Date 2008/03/05", date));
    EXPECT_FALSE(ParseTunDateLine("", date));
    EXPECT_EQ(date[0], 9);
}

TEST_F(MeasText, TunDateIsTheFirstUnkeyedLineOnlyAndNotAfterIs2nd)
{
    const struct {
        const char *tail;
        bool dated;
    } cases[] = {
        {"Section: A\n2008/03/05 10:20:30 \n", true},
        {"remark\n2008/03/05 10:20:30 \n", false},  // a later line is never the date
        {"Is2nd: 0\n2008/03/05 10:20:30 \n", false},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.tail);
        const std::string path = Write("d.tun", std::string("1\n1,2,3,4,5\n10\nLining\n") + c.tail);
        std::vector<TTunPnt> pnts;
        int date[6] = {};
        ASSERT_EQ(ReadTUN(path, pnts, date), 1);
        EXPECT_EQ(date[0], c.dated ? 2008 : 0);
        EXPECT_EQ(date[5], c.dated ? 30 : 0);
    }
}

// ---- RAW -----------------------------------------------------------------------------------

TEST_F(MeasText, RawCountAndCoordinateLines)
{
    const std::string path = Write("a.raw", "2\r\n4000.5,2000.25,50.125,ignored\r\n4001,,2001,51");
    std::vector<TTunPnt> pnts(3);
    ASSERT_EQ(ReadRAW(path, pnts), 2);
    ASSERT_EQ(pnts.size(), 2u);
    EXPECT_EQ(pnts[0].n, 4000.5);
    EXPECT_EQ(pnts[0].e, 2000.25);
    EXPECT_EQ(pnts[0].z, 50.125);
    EXPECT_EQ(pnts[0].err_no, 1);
    EXPECT_EQ(pnts[0].Which, -1);
    EXPECT_EQ(pnts[1].n, 4001.0);
    EXPECT_EQ(pnts[1].e, 2001.0);
    EXPECT_EQ(pnts[1].z, 51.0);

    const char *bad[] = {"2\n1,2,3\n1,2\n", "3\n1,2,3\n", "-1\n",
                         // A coordinate that is no finite number: read as one it reached the grids and
                         // the NEZ writer as "INF".
                         "1\n1e400,2,3\n", "2\n1,2,3\n4,-1e309,6\n", "1\n1,2,inf\n", "1\nNaN,2,3\n",
                         // An older runtime's marks, read as the 1 before them.
                         "1\n1.#INF,2,3\n", "2\n1,2,3\n4,-1.#INF,6\n", "1\n1,2,1.#IND\n", "1\n1.#QNAN00,2,3\n",
                         // A count that is no finite number: read through its digits, it took the first
                         // point and left the others without a word.
                         "1.#INF\n1,2,3\n4,5,6\n", "1e400\n1,2,3\n4,5,6\n", "inf\n1,2,3\n"};
    for (const char *text : bad) {
        SCOPED_TRACE(text);
        messages.clear();
        std::vector<TTunPnt> list(1);
        EXPECT_EQ(ReadRAW(Write("b.raw", text), list), 0);
        EXPECT_TRUE(list.empty());
        ASSERT_EQ(messages.size(), 1u);
        EXPECT_EQ(messages[0].first, "RAW 파일 형태가 틀립니다.");
    }
}

// ---- NEZ -----------------------------------------------------------------------------------

TEST_F(MeasText, NezSeparatorsAndEnd)
{
    const struct {
        const char *what, *text;
        std::vector<double> n;
    } cases[] = {
        {"blanks, runs of them", "P1  10.5 20.5   30.5\nP2 11 21 31\n", {10.5, 11}},
        {"commas", "1,10.5,20.5,30.5\n2, 11, 21, 31\n", {10.5, 11}},
        {"blanks then commas, then blanks end it", "P1 10 20 30\nP2,11,21,31\nP3 12 22 32\nP4,13,23,33\n", {10, 11}},
        {"an unterminated last line is read", "P1 10 20 30\r\nP2 11 21 31", {10, 11}},
        {"an empty line ends it", "P1 10 20 30\n\nP2 11 21 31\n", {10}},
        {"a short line ends it", "P1 10 20\nP2 11 21 31\n", {}},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.what);
        std::vector<TTunPnt> pnts(5);
        EXPECT_EQ(ReadNEZ(Write("a.nez", c.text), pnts), static_cast<int>(c.n.size()));
        ASSERT_EQ(pnts.size(), c.n.size());
        for (std::size_t i = 0; i < c.n.size(); ++i) {
            EXPECT_EQ(pnts[i].n, c.n[i]);
            EXPECT_EQ(pnts[i].e, c.n[i] + 10);
            EXPECT_EQ(pnts[i].z, c.n[i] + 20);
            EXPECT_EQ(pnts[i].err_no, 1);
        }
    }
    EXPECT_TRUE(messages.empty());
}

// A coordinate that is no finite number is a damaged file, not the end of one: the points before it
// are not taken either.
TEST_F(MeasText, NezCoordinateNotFiniteRefusesTheFile)
{
    for (const char *text : {"P1 10 20 30\nP2 1e400 21 31\n", "1,10,20,30\n2,11,-1E999,31\n",
                             "P1 10 20 inf\n", "P1 nan 20 30\n", "P1 10 20 30\nP2 11 21 -INF",
                             "P1 1.#INF 20 30\n", "1,10,-1.#INF00,30\n", "P1 10 20 1.#IND\n", "P1 10 20 30\nP2 1.#SNAN 21 31\n"}) {
        SCOPED_TRACE(text);
        messages.clear();
        std::vector<TTunPnt> pnts(2);
        EXPECT_EQ(ReadNEZ(Write("bad.nez", text), pnts), 0);
        EXPECT_TRUE(pnts.empty());
        ASSERT_EQ(messages.size(), 1u);
        EXPECT_EQ(messages[0].first, "NEZ(공란 분리)파일 형태가 틀립니다.");
        EXPECT_EQ(messages[0].second, "주의");
    }
}

TEST_F(MeasText, WriteNezLines)
{
    std::vector<TTunPnt> pnts(3);
    pnts[0].n = 12.5, pnts[0].e = 7.25, pnts[0].z = 1.5;
    pnts[1].n = 4000.12345, pnts[1].e = -0.00004, pnts[1].z = -2.5;
    pnts[2].n = 1e6, pnts[2].e = 0.5, pnts[2].z = 0;
    const std::string path = JoinPath(ProgramFolder(), "w.nez");
    ASSERT_EQ(WriteNEZ(path, pnts), 1);
    EXPECT_EQ(FileBytes(path), "1,12.5000,7.2500,1.5000\r\n"
                               "2,4000.1235,0.0000,-2.5000\r\n"
                               "3,1000000.0000,0.5000,0.0000\r\n");
    // The file reads back with the NEZ reader.
    std::vector<TTunPnt> back;
    ASSERT_EQ(ReadNEZ(path, back), 3);
    EXPECT_EQ(back[1].n, 4000.1235);
    EXPECT_EQ(WriteNEZ(path, {}), 0);
    EXPECT_EQ(WriteNEZ("\t", pnts), 0);
    EXPECT_EQ(WriteNEZ(JoinPath(ProgramFolder(), "no/such.nez"), pnts), 0);
}

// No text stands for a coordinate that is not finite: the writer wrote "INF" and "NAN", which its
// own reader refuses. Such a list writes no file and leaves an older one as it was.
TEST_F(MeasText, WriteNezRefusesACoordinateNotFinite)
{
    const std::string path = JoinPath(ProgramFolder(), "kept.nez");
    PutFile(path, "1,1.0000,2.0000,3.0000\r\n");
    for (double bad : {std::numeric_limits<double>::infinity(), -std::numeric_limits<double>::infinity(),
                       std::numeric_limits<double>::quiet_NaN()}) {
        for (int field = 0; field < 3; ++field) {
            std::vector<TTunPnt> pnts(2);
            double *v[] = {&pnts[1].n, &pnts[1].e, &pnts[1].z};
            *v[field] = bad;
            EXPECT_EQ(WriteNEZ(path, pnts), 0);
            EXPECT_EQ(FileBytes(path), "1,1.0000,2.0000,3.0000\r\n");
        }
    }
}
