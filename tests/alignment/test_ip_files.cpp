// The intersection-point files: IPT2 and the three reports against fixtures
// laid out by hand, read back into the grid, and the VIP list.
#include "IPFiles.h"

#include "Format.h"
#include "IPGridRows.h"
#include "TextCodec.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>

namespace {

// Checks the writers and readers of intersection-point text by handing them grids, records and
// strings built in memory and comparing the results with literals. The grid helper puts a type's
// headings in row 0 and the given rows from row 1, so cells are addressed column first, row
// second. The readers fill a grid and a start station and report trouble through a notice sink.
// Refusal tests seed the grid and the station beforehand and check afterwards that the seeds are
// still there. The literal reports serve twice, as expected output of the writers and as reader
// input, sometimes damaged by one text replacement.
TCellTable IPGrid(int type, const std::vector<std::vector<std::string>>& rows)
{
    const std::vector<std::string>& headers = IPGridHeaders(type);
    TCellTable t(static_cast<int>(headers.size()), IPGridRows);
    for (std::size_t c = 0; c < headers.size(); ++c) t.SetCell(static_cast<int>(c), 0, headers[c]);
    // Data row r lands in grid row r + 1, below the headings. A row may be shorter than the
    // heading list: {"BP", "1000", "2000"} sets columns 0 to 2 and leaves the rest unset, which
    // the writer tests expect to see as N.
    for (std::size_t r = 0; r < rows.size(); ++r)
        for (std::size_t c = 0; c < rows[r].size(); ++c) t.SetCell(static_cast<int>(c), static_cast<int>(r) + 1, rows[r][c]);
    return t;
}

// Collects what a reader reports. The list is not cleared between calls, so a test that reads
// twice with one object counts the notices of both reads.
struct Notices {
    std::vector<TNotice> seen;
    TNotify Sink()
    {
        // The lambda keeps a pointer to this object, so the object must outlive the sink and must
        // not be moved while the sink is in use.
        return [this](const TNotice& n) { seen.push_back(n); };
    }
};

// ---- IPT2 ----

TEST(IPT2File, EachTypeWordAsTheLayoutGivesIt)
{
    std::string out;
    ASSERT_TRUE(IPT2Text(IPGrid(ipClothoid, {{"BP", "1000", "2000"},
                                             {"IP1", "1100", "2100", "300.0000", "150", "120"},
                                             {"교점2", "1200", "2150", "400.0000"},
                                             {"EP", "1300", "2300"}}),
                         ipClothoid, "1000.5", out));
    // After the signature come the type word, the start station, the row count and one line per
    // row. Cells are copied as typed, so "300.0000" keeps its zeros, and an empty cell becomes N
    // to hold its place between the commas. Names go out in code page 949, hence the conversion in
    // the expected text.
    EXPECT_EQ(out, "IPT2\r\nClothoid\r\n1000.5\r\n4\r\nBP,1000,2000,N,N,N,N\r\nIP1,1100,2100,300.0000,N,150,120\r\n" +
                       Utf8ToCp949("교점2") + ",1200,2150,400.0000,N,N,N\r\nEP,1300,2300,N,N,N,N\r\n");

    // One R2 anywhere makes it an ovoid file; R2 stands before A1 and A2.
    ASSERT_TRUE(IPT2Text(IPGrid(ipClothoid, {{"BP", "0", "0"}, {"IP1", "1", "1", "300", "100", "", "500"}, {"EP", "2", "0"}}),
                         ipClothoid, "0", out));
    // The grid holds R2 in its last column, after A1 and A2, but the file wants it right after R.
    // The typed 300, 100, empty, 500 therefore comes out as 300,500,100,N.
    EXPECT_EQ(out, "IPT2\r\nClothoidPart\r\n0\r\n3\r\nBP,0,0,N,N,N,N\r\nIP1,1,1,300,500,100,N\r\nEP,2,0,N,N,N,N\r\n");

    ASSERT_TRUE(IPT2Text(IPGrid(ipCubic, {{"BP", "0", "0"}, {"IP1", "1", "1", "300", "40"}, {"EP", "2", "0"}}), ipCubic,
                         "5", out));
    EXPECT_EQ(out, "IPT2\r\nCubic\r\n5\r\n3\r\nBP,0,0,N,N\r\nIP1,1,1,300,40\r\nEP,2,0,N,N\r\n");

    ASSERT_TRUE(IPT2Text(IPGrid(ipSubway, {{"BP", "0", "0", "", "0"},
                                           {"IP1", "1", "1", "400", "120.5", "60", "0.6", "1", "1.435", "12.3456"},
                                           {"EP", "2", "0", "", "300"}}),
                         ipSubway, "0", out));
    // A typed 0 and an empty cell are different things: the BP row has an empty radius, written N,
    // and an IP station of 0, written 0.
    EXPECT_EQ(out, "IPT2\r\nClothoidSub\r\n0\r\n3\r\nBP,0,0,N,0,N,N,N,N,N\r\n"
                   "IP1,1,1,400,120.5,60,0.6,1,1.435,12.3456\r\nEP,2,0,N,300,N,N,N,N,N\r\n");
}

TEST(IPT2File, RowsAsTheCheckTakesThemAndCellsThatWouldShift)
{
    std::string out = "kept";
    // An unnamed row no longer ends the file: it is written under the name it is read back with.
    ASSERT_TRUE(IPT2Text(IPGrid(ipCubic, {{"", "0", "0"}, {"IP1", "1", "1", "300"}, {"", "2", "2", "300"}, {"", "3", "0"},
                                          {"", "", ""}, {"", "", ""}}),
                         ipCubic, "0", out));
    // Six rows go in and the count says 4, because the two blank rows at the end are dropped. An
    // unnamed first row becomes BP and an unnamed last one EP. One in between is named by its
    // position counted from BP as 1, so the third row is IP3 although the row before it is called
    // IP1.
    EXPECT_EQ(out, "IPT2\r\nCubic\r\n0\r\n4\r\nBP,0,0,N,N\r\nIP1,1,1,300,N\r\nIP3,2,2,300,N\r\nEP,3,0,N,N\r\n");
    // An "EP" row ends the rows taken.
    EXPECT_EQ(IPRowsTaken(IPGrid(ipCubic, {{"BP", "0", "0"}, {"EP", "1", "1"}, {"IP9", "2", "2"}})), 2);

    // A marker for the refusals below. It is compared once, after the last of them, which is
    // enough because a refused call that wrote to the string would have destroyed it for good.
    out = "kept";
    // One row is no alignment; the smallest grid accepted in this test has a BP and an EP.
    EXPECT_FALSE(IPT2Text(IPGrid(ipCubic, {{"BP", "0", "0"}}), ipCubic, "0", out));
    // The comma is the field separator, so "IP,1" would be read back as two fields and push the
    // coordinates one place to the right. The writer refuses such a cell instead of quoting it;
    // the radius "3,5" below is the same case.
    EXPECT_FALSE(IPT2Text(IPGrid(ipCubic, {{"BP", "0", "0"}, {"IP,1", "1", "1"}, {"EP", "2", "2"}}), ipCubic, "0", out));
    EXPECT_FALSE(IPT2Text(IPGrid(ipCubic, {{"BP", "0", "0"}, {"IP1", "1", "1", "3,5"}, {"EP", "2", "2"}}), ipCubic, "0", out));
    // IPs below an empty row (an Insert between IPs) were left out of the file unseen: the IP
    // apply refuses such a grid, and so does the file. After an "EP" row nothing more is taken.
    EXPECT_FALSE(IPT2Text(IPGrid(ipCubic, {{"BP", "0", "0"}, {"IP1", "1", "1"}, {"", "", ""}, {"IP2", "2", "2"},
                                           {"EP", "3", "3"}}),
                          ipCubic, "0", out));
    EXPECT_FALSE(IPT2Text(IPGrid(ipCubic, {{"BP", "0", "0"}, {"IP1", "1", "1"}, {"", "", ""}, {"X", "9", "9"}}),
                          ipCubic, "0", out));
    EXPECT_EQ(out, "kept");
    // The stray row X is the same as in the refusal above, but here an EP stands before the blank
    // row. The rows taken end at EP, so what follows cannot make a gap.
    EXPECT_TRUE(IPT2Text(IPGrid(ipCubic, {{"BP", "0", "0"}, {"EP", "1", "1"}, {"", "", ""}, {"X", "9", "9"}}), ipCubic,
                         "0", out));
}

TEST(IPT2File, ReadBackIntoTheGrid)
{
    TCellTable grid = IPGrid(ipClothoid, {});
    std::string start = "9";
    Notices n;
    // The first and last records are called A and Z to show that their names do not reach the
    // grid: those rows come out as BP and EP, while IP3 in the middle keeps its name.
    ASSERT_EQ(ReadIPT2Text("IPT2\r\nClothoid\r\n1234.5\r\n3\r\nA,1,2,N,N,N,N\r\nIP3,4100.5,2200.25,N,N,150,150\r\n"
                           "Z,5,6,N,N,N,N\r\n",
                           grid, start, n.Sink()),
              1);
    EXPECT_EQ(start, "1234.5");
    EXPECT_EQ(grid.Cell(0, 1), "BP");
    EXPECT_EQ(grid.Cell(0, 2), "IP3");
    EXPECT_EQ(grid.Cell(1, 2), "4100.5");
    EXPECT_EQ(grid.Cell(2, 2), "2200.25");
    EXPECT_EQ(grid.Cell(3, 2), "");  // R
    // The fields after the radius are reordered on the way in: the file's R2, fifth on the line,
    // belongs in column 6, and the two parameters after it go to columns 4 and 5. Reading them
    // straight across would put the first 150 into A2.
    EXPECT_EQ(grid.Cell(6, 2), "");  // R2
    EXPECT_EQ(grid.Cell(4, 2), "150");
    EXPECT_EQ(grid.Cell(5, 2), "150");
    EXPECT_EQ(grid.Cell(0, 3), "EP");
    EXPECT_TRUE(n.seen.empty());

    // Every type written and read back gives the typed cells again.
    for (int type : {ipClothoid, ipCubic, ipSubway}) {
        std::vector<std::string> inner = {"IP1", "1", "1", "300", "40", "7", "8", "9", "10", "11"};
        // The list is as long as the widest layout, and the resize cuts it to the columns of the
        // type. For the clothoid grid this leaves "8" in the R2 column, so that pass goes through
        // the ovoid form of the file, with its different field order.
        inner.resize(IPGridHeaders(type).size());
        // The third row has a name outside ASCII and no curve values, so the round trip also
        // covers the code page conversion and N turning back into an empty cell.
        const TCellTable typed = IPGrid(type, {{"BP", "0", "0"}, inner, {"교점", "2", "2"}, {"EP", "3", "0"}});
        std::string text;
        ASSERT_TRUE(IPT2Text(typed, type, "100", text));
        TCellTable back = IPGrid(type, {});
        ASSERT_EQ(ReadIPT2Text(text, back, start, n.Sink()), 1) << type;
        for (int r = 1; r <= 4; ++r)
            for (int c = 0; c < typed.ColCount(); ++c) EXPECT_EQ(back.Cell(c, r), typed.Cell(c, r)) << type << " " << c << "," << r;
    }
}

TEST(IPT2File, RefusedFilesLeaveTheGridAsItWas)
{
    struct Case {
        std::string text;
        const char* message;
    };
    // A null message marks a refusal that must stay silent. A wrong signature or an unknown type
    // word gets the notice; a bad count, a missing line, a short line or an overlong one does not.
    // In the last case the digits alone fill MaxIPFileLine, so the whole line is longer than that.
    const Case cases[] = {
        {"IPT\r\nCubic\r\n0\r\n2\r\nBP,0,0,N,N\r\nEP,1,1,N,N\r\n", "IP 파일이 아닙니다!!"},
        {"IPT2\r\nSpiral\r\n0\r\n2\r\nBP,0,0,N,N\r\nEP,1,1,N,N\r\n", "IP 파일이 아닙니다!!"},
        {"IPT2\r\nCubic\r\n0\r\n0\r\n", nullptr},
        {"IPT2\r\nCubic\r\n0\r\n3\r\nBP,0,0,N,N\r\nEP,1,1,N,N\r\n", nullptr},  // fewer lines than announced
        {"IPT2\r\nCubic\r\n0\r\n2\r\nBP,0,0,N,N\r\nEP,1,1,N\r\n", nullptr},    // a short line
        {"IPT2\r\nCubic\r\n0\r\n2\r\nBP,0,0,N,N\r\nEP,1," + std::string(MaxIPFileLine, '1') + ",N,N\r\n", nullptr},
    };
    for (const Case& c : cases) {
        TCellTable grid = IPGrid(ipCubic, {{"BP", "5", "5"}});
        std::string start = "7";
        Notices n;
        // The text is cut to 40 characters in the failure message because the overlong case would
        // otherwise flood the log.
        EXPECT_EQ(ReadIPT2Text(c.text, grid, start, n.Sink()), 0) << c.text.substr(0, 40);
        EXPECT_EQ(grid.Cell(1, 1), "5");
        // The seeded grid has one row, and several of the damaged files begin with a good BP line.
        // An empty second row together with the old "5" in the first shows that nothing was
        // written part of the way.
        EXPECT_EQ(grid.Cell(0, 2), "");
        EXPECT_EQ(start, "7");
        ASSERT_EQ(n.seen.size(), c.message ? 1u : 0u);
        if (c.message) {
            EXPECT_EQ(n.seen[0].Text, c.message);
            EXPECT_EQ(n.seen[0].Caption, "주의");
        }
    }
}

// ---- reports ----

std::vector<tagIP> ThreeIPs()
{
    tagIP bp, ip, ep;
    bp.N = 1000, bp.E = 2000, bp.Sta = 500;
    // The lengths are chosen so that the report's running stations are easy to follow from the
    // single Sta of 560: 560 + 40 = 600 at BC, 600 + 50.5 = 650.5 at EC and 650.5 + 30 = 680.5 at
    // ETC. Changing CL1, RL or CL2 moves those lines in both expected reports.
    ip.N = 1100, ip.E = 2100, ip.R = -300, ip.RL = 50.5, ip.CL1 = 40, ip.CL2 = 30, ip.A1 = 109.5445, ip.A2 = 94.8683;
    ip.TL1 = 80.1, ip.TL2 = 70.2, ip.BTCN = 1050.1, ip.BTCE = 2050.2, ip.BCN = 1060, ip.BCE = 2060;
    ip.ECN = 1070, ip.ECE = 2070, ip.ETCN = 1080, ip.ETCE = 2080, ip.Sta = 560;
    ep.N = 1200, ep.E = 2300, ep.Sta = 800;
    return {bp, ip, ep};
}

// Records are numbered by position, so BP appears as IP1 and EP as IP3. The first and last records
// get a single line with their station; those between get the full block.
const char kClothoidReport[] =
    "IP1  (1000.0000,2000.0000)   STA = 500.0000\r\n"
    "IP2  (1100.0000,2100.0000)\t R = -300.0000  RL = 50.5000\r\n"
    "\t CL1 = 40.0000 A1 = 109.5445 CL2 = 30.0000 A2 = 94.8683\r\n"
    "\t TL1 = 80.1000  TL2 = 70.2000\r\n"
    "\t BTC (1050.1000,2050.2000)   STA = 560.0000\r\n"
    "\t BC   (1060.0000,2060.0000)   STA = 600.0000\r\n"
    "\t EC   (1070.0000,2070.0000)   STA = 650.5000\r\n"
    "\t ETC  (1080.0000,2080.0000)   STA = 680.5000\r\n"
    "IP3  (1200.0000,2300.0000)   STA = 800.0000\r\n";

// The cubic layout prints A1 as both X1 and X2, so the second value is 109.5445 and the record's
// A2 of 94.8683 does not appear. It also has no line for the tangent lengths. Spacing differs from
// the clothoid report at BTC, and the comparison is exact.
const char kCubicReport[] =
    "IP1  (1000.0000,2000.0000)   STA = 500.0000\r\n"
    "IP2  (1100.0000,2100.0000)\t R = -300.0000  RL = 50.5000\r\n"
    "\t CL1 = 40.0000 X1 = 109.5445 CL2 = 30.0000 X2 = 109.5445\r\n"
    "\t BTC  (1050.1000,2050.2000)   STA = 560.0000\r\n"
    "\t BC   (1060.0000,2060.0000)   STA = 600.0000\r\n"
    "\t EC   (1070.0000,2070.0000)   STA = 650.5000\r\n"
    "\t ETC  (1080.0000,2080.0000)   STA = 680.5000\r\n"
    "IP3  (1200.0000,2300.0000)   STA = 800.0000\r\n";

TEST(IPReports, ClothoidAndCubicLayouts)
{
    EXPECT_EQ(ClothoidIPReportText(ThreeIPs()), kClothoidReport);
    EXPECT_EQ(CubicIPReportText(ThreeIPs()), kCubicReport);
    // A lone record is first and last: the clothoid report repeats its station on a line of its own.
    const std::vector<tagIP> one = {ThreeIPs().front()};
    EXPECT_EQ(ClothoidIPReportText(one), "IP1  (1000.0000,2000.0000)   STA = 500.0000\r\n   STA = 500.0000\r\n");
    EXPECT_EQ(CubicIPReportText(one), "IP1  (1000.0000,2000.0000)   STA = 500.0000\r\n");
    EXPECT_EQ(ClothoidIPReportText({}), "");
    // The subway report opens with a signature line that does not depend on the records, so an
    // empty list still gives text. The other two have no such line and give an empty string.
    EXPECT_EQ(SubwayIPReportText({}), "Subway\r\n");
}

TEST(IPReports, ReadBackAndReportsOfTheOtherKind)
{
    Notices n;
    TCellTable grid = IPGrid(ipClothoid, {});
    std::string start;
    ASSERT_EQ(ReadClothoidIPReportText(kClothoidReport, grid, start, n.Sink()), 1);
    EXPECT_EQ(start, "500");
    // Numbers reach the grid in general form, without trailing zeros: "500.0000" becomes "500".
    // Lengths, tangents and main points in the report have no column here; the radius and the two
    // parameters are what is carried back.
    const std::vector<std::vector<std::string>> want = {
        {"BP", "1000", "2000", "", "", ""}, {"IP2", "1100", "2100", "-300", "109.5445", "94.8683"}, {"EP", "1200", "2300", "", "", ""}};
    for (std::size_t r = 0; r < want.size(); ++r)
        for (std::size_t c = 0; c < want[r].size(); ++c)
            EXPECT_EQ(grid.Cell(static_cast<int>(c), static_cast<int>(r) + 1), want[r][c]) << r << "," << c;

    TCellTable cubic = IPGrid(ipCubic, {});
    ASSERT_EQ(ReadCubicIPReportText(kCubicReport, cubic, start, n.Sink()), 1);
    EXPECT_EQ(cubic.Cell(4, 2), "109.5445");
    EXPECT_EQ(cubic.Cell(0, 3), "EP");
    EXPECT_TRUE(n.seen.empty());

    // An IPT2 file given to a report reader is read as IPT2.
    ASSERT_EQ(ReadCubicIPReportText("ipt2\r\nCubic\r\n3\r\n2\r\nBP,0,0,N,N\r\nEP,1,1,N,N\r\n", cubic, start, n.Sink()), 1);
    EXPECT_EQ(start, "3");

    // The three report readers share one signature, which lets a table pair each with a report of
    // another kind and the message it must give.
    struct Cross {
        int (*reader)(std::string_view, TCellTable&, std::string&, const TNotify&);
        const char* text;
        const char* message;
    };
    const Cross cross[] = {
        {ReadClothoidIPReportText, kCubicReport, "크로소이드가 아닙니다"},
        {ReadCubicIPReportText, kClothoidReport, "3차 포물선이 아닙니다"},
        {ReadSubwayIPReportText, kClothoidReport, "지하철 선형이 아닙니다"},
    };
    for (const Cross& c : cross) {
        TCellTable g = IPGrid(ipSubway, {{"BP", "5", "5"}});
        std::string s = "7";
        Notices m;
        EXPECT_EQ(c.reader(c.text, g, s, m.Sink()), 0);
        ASSERT_EQ(m.seen.size(), 1u);
        EXPECT_EQ(m.seen[0].Text, c.message);
        EXPECT_EQ(m.seen[0].Caption, "확인");
        EXPECT_EQ(g.Cell(1, 1), "5");
        EXPECT_EQ(g.Cell(1, 2), "");
        EXPECT_EQ(s, "7");
    }
}

std::vector<tagIPSub> ThreeSubwayIPs()
{
    using S = tagIPSub;
    tagIPSub bp, ip, ep;
    bp[S::N] = 1000, bp[S::E] = 2000, bp[S::IPSta] = 1000;
    // The stations agree with the lengths: 1150 + 60.1 = 1210.1, then + 100.25 = 1310.35, then +
    // 60.2 = 1370.55. A change to one of these values needs the others adjusted to keep the record
    // consistent. The radius and lengths used for the curve differ from the entered ones (395.5
    // against 400, 60.1 against 60), so a mix-up shows in the text.
    const std::pair<int, double> fields[] = {
        {S::N, 1100},     {S::E, 2100},      {S::Rv, 395.5},     {S::RL, 100.25},     {S::CL1, 60.1},
        {S::A1, 154.1},   {S::CL2, 60.2},    {S::A2, 154.2},     {S::REntered, 400},  {S::L1, 60},
        {S::L2, 60},      {S::AOuter, 0.6},  {S::BInner, 1},     {S::Gauge, 1.435},   {S::IPSta, 1234.5},
        {S::IA, 12.345678}, {S::TL1, 110.1}, {S::TL2, 110.2},    {S::BTCN, 1050},     {S::BTCE, 2050},
        {S::StartSta, 1150}, {S::BCN, 1060}, {S::BCE, 2060},     {S::BCSta, 1210.1},  {S::ECN, 1070},
        {S::ECE, 2070},   {S::ECSta, 1310.35}, {S::ETCN, 1080},  {S::ETCE, 2080},     {S::ETCSta, 1370.55},
        {S::BTCSta, 999}, // the record's own BTC station is not what the BTC line shows
    };
    for (auto [f, v] : fields) ip[f] = v;
    ep[S::N] = 1200, ep[S::E] = 2300, ep[S::IPSta] = 1500;
    return {bp, ip, ep};
}

const char kSubwayReport[] =
    "Subway\r\n"
    "IP1  (1000.000,2000.000)   STA = 1000.000\r\n"
    "IP2  (1100.000,2100.000)\t R = 395.500  RL = 100.250\r\n"
    "\t CL1 = 60.100 A1 = 154.100 CL2 = 60.200 A2 = 154.200\r\n"
    "\t Rorg = 400.000 Cl1org = 60.000 Cl2org = 60.000\r\n"
    "\t A' = 0.600 B = 1.000 D = 1.435\r\n"
    "\t Sta = 1234.500 IA = 12.345678\r\n"
    "\t TL1 = 110.100  TL2 = 110.200\r\n"
    "\t BTC (1050.000,2050.000)   STA = 1150.000\r\n"
    "\t BC   (1060.000,2060.000)   STA = 1210.100\r\n"
    "\t EC   (1070.000,2070.000)   STA = 1310.350\r\n"
    "\t ETC  (1080.000,2080.000)   STA = 1370.550\r\n"
    "IP3  (1200.000,2300.000)   STA = 1500.000\r\n";

TEST(IPReports, SubwayLayoutAndWhatItCarriesBack)
{
    EXPECT_EQ(SubwayIPReportText(ThreeSubwayIPs()), kSubwayReport);
    // The first row already has a name, and the reader keeps it. The last row has none and is
    // given EP.
    TCellTable grid = IPGrid(ipSubway, {{"시점"}});
    std::string start;
    Notices n;
    ASSERT_EQ(ReadSubwayIPReportText(kSubwayReport, grid, start, n.Sink()), 1);
    EXPECT_EQ(start, "1000");
    // The grid takes back what was entered, not what was derived: the radius is 400 from the Rorg
    // line rather than 395.5, and the transition length 60 from Cl1org rather than 60.1.
    const std::vector<std::vector<std::string>> want = {
        {"시점", "1000", "2000", "", "1000"},
        {"IP2", "1100", "2100", "400", "1234.5", "60", "0.6", "1", "1.435", "12.345678"},
        {"EP", "1200", "2300", "", "1500"}};
    for (std::size_t r = 0; r < want.size(); ++r)
        for (std::size_t c = 0; c < want[r].size(); ++c)
            EXPECT_EQ(grid.Cell(static_cast<int>(c), static_cast<int>(r) + 1), want[r][c]) << r << "," << c;

    std::string text = kSubwayReport;
    // The signature line is left alone, so the text still passes as a subway report and fails
    // later, on the missing clothoid labels, with a message of its own.
    text.replace(text.find("A1 = "), 2, "Q1");
    text.replace(text.find("A2 = "), 2, "Q2");
    grid = IPGrid(ipSubway, {});
    EXPECT_EQ(ReadSubwayIPReportText(text, grid, start, n.Sink()), 0);
    // The same collector served the successful read above, so a count of one also shows that that
    // read was silent.
    ASSERT_EQ(n.seen.size(), 1u);
    EXPECT_EQ(n.seen[0].Text, "지하철 크로소이드가 아닙니다");
}

TEST(IPReports, SubwayAngleJustUnderAWholeMinuteIsWrittenAsTheNextMinute)
{
    // IA is kept to the microsecond of arc and written to 6 decimals, seconds to hundredths.
    const struct Case {
        // The angle is packed as degrees, then two digits of minutes, then seconds. Plain rounding
        // of 12.345999996 to six decimals would give 12.346000, which reads as 34 minutes 60
        // seconds. The carry has to go into the minutes, giving 12.350000, and in the second case
        // on into the degrees, giving 13.000000. At 59.994 seconds the hundredths round to 59.99
        // and nothing is carried.
        double ia;
        const char* written;
    } cases[] = {
        {12.3459999960, "12.350000"},  // 12 34' 59.99996"
        {12.5959999960, "13.000000"},  // 12 59' 59.99996"
        {12.3459994000, "12.345999"},  // 12 34' 59.994"
        {12.3015, "12.301500"},        // as typed
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.written);
        std::vector<tagIPSub> list = ThreeSubwayIPs();
        list[1][tagIPSub::IA] = c.ia;
        const std::string text = SubwayIPReportText(list);
        // The search includes the line end, so extra decimals after the expected six would fail
        // too.
        EXPECT_NE(text.find(std::string(" IA = ") + c.written + "\r\n"), std::string::npos) << text;
    }
}

// ---- numbers that are not finite ----

// `text` with its first `from` replaced by `to`.
std::string Swapped(std::string text, const std::string& from, const std::string& to)
{
    const std::size_t at = text.find(from);
    // If a fixture is edited and no longer holds the pattern, the test fails here with the
    // pattern's name and goes on with the text unchanged; calling replace at npos would throw
    // instead.
    EXPECT_NE(at, std::string::npos) << from;
    if (at != std::string::npos) text.replace(at, from.size(), to);
    return text;
}

const char kIPT2Subway[] = "IPT2\r\nClothoidSub\r\n1000\r\n3\r\nBP,0,0,N,0,N,N,N,N,N\r\n"
                           "IP1,100,100,400,120.5,60,0.6,1,1.435,12.3456\r\nEP,200,0,N,300,N,N,N,N,N\r\n";

// Fault: an IPT2 file whose IP count was "1.#INF" or "1e400" was read through its digits as one IP,
// without a word. Every damaged number of the file refuses it with the file's damaged-number
// message, naming the number as written, its line and what it is; the grid stays as it was.
TEST(IPFilesNonFinite, AnIPT2FileWithADamagedNumberIsRefusedNamingIt)
{
    const std::string damaged = "IP 파일 형태가 틀립니다.\n\n";
    // The patterns carry their line ends or commas so that the intended field is hit and not the
    // same digits elsewhere. In the "-inf" case the replacement has a blank in front, while the
    // message quotes the number without it.
    const struct {
        const char* what;
        std::string from, to, message;
    } cases[] = {
        {"count 1.#INF", "\r\n3\r\n", "\r\n1.#INF\r\n", damaged + "4 번째 줄: IP 수 \"1.#INF\" 값이 숫자가 아닙니다."},
        {"count 1e400", "\r\n3\r\n", "\r\n1e400\r\n", damaged + "4 번째 줄: IP 수 \"1e400\" 값이 숫자가 아닙니다."},
        {"count -inf", "\r\n3\r\n", "\r\n -inf\r\n", damaged + "4 번째 줄: IP 수 \"-inf\" 값이 숫자가 아닙니다."},
        {"start station", "\r\n1000\r\n", "\r\n1.#QNAN\r\n",
         damaged + "3 번째 줄: 시점 스테이션 \"1.#QNAN\" 값이 숫자가 아닙니다."},
        {"northing", ",100,100,", ",1e400,100,", damaged + "6 번째 줄: IP1 N \"1e400\" 값이 숫자가 아닙니다."},
        {"IP station", "120.5", "inf", damaged + "6 번째 줄: IP1 IP Sta \"inf\" 값이 숫자가 아닙니다."},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        TCellTable grid = IPGrid(ipSubway, {{"BP", "5", "5"}, {"EP", "6", "6"}});
        std::string start = "7";
        Notices n;
        EXPECT_EQ(ReadIPT2Text(Swapped(kIPT2Subway, c.from, c.to), grid, start, n.Sink()), 0);
        ASSERT_EQ(n.seen.size(), 1u);
        EXPECT_EQ(n.seen[0].Text, c.message);
        EXPECT_EQ(n.seen[0].Caption, "주의");
        EXPECT_EQ(grid.Cell(1, 1), "5");
        EXPECT_EQ(grid.Cell(0, 2), "EP");
        // The file has three records and the seeded grid two, so a third row would appear here if
        // rows were written before the damage was found.
        EXPECT_EQ(grid.Cell(0, 3), "");
        EXPECT_EQ(start, "7");
    }
    // Handed over from the clothoid report reader, as an import reads an .ipt file, it says the same.
    TCellTable grid = IPGrid(ipClothoid, {{"BP", "5", "5"}});
    std::string start = "7";
    Notices n;
    EXPECT_EQ(ReadClothoidIPReportText("IPT2\r\nClothoid\r\n0\r\n1.#INF\r\nBP,0,0,N,N,N,N\r\nEP,1,1,N,N,N,N\r\n",
                                       grid, start, n.Sink()),
              0);
    ASSERT_EQ(n.seen.size(), 1u);
    EXPECT_EQ(n.seen[0].Text, damaged + "4 번째 줄: IP 수 \"1.#INF\" 값이 숫자가 아닙니다.");
    EXPECT_EQ(grid.Cell(0, 2), "");
    // A count that is a number with more after it is read as ever.
    EXPECT_EQ(ReadIPT2Text(Swapped(kIPT2Subway, "\r\n3\r\n", "\r\n3.0\r\n"), grid, start, n.Sink()), 1);
    EXPECT_EQ(grid.Cell(0, 3), "EP");
}

TEST(IPFilesNonFinite, ReadersRefuseAStationOrValueBeyondTheDoubleRange)
{
    using Reader = int (*)(std::string_view, TCellTable&, std::string&, const TNotify&);
    const struct Case {
        const char* name;
        Reader reader;
        std::string text;
        std::string from;  // the number replaced by each non-finite text
    } cases[] = {
        {"IPT2 start station", ReadIPT2Text, kIPT2Subway, "\r\n1000\r\n"},
        {"IPT2 IP station", ReadIPT2Text, kIPT2Subway, "120.5"},
        {"IPT2 northing", ReadIPT2Text, kIPT2Subway, ",100,100,"},
        {"clothoid report station", ReadClothoidIPReportText, kClothoidReport, "500.0000"},
        {"clothoid report radius", ReadClothoidIPReportText, kClothoidReport, "-300.0000"},
        {"clothoid report parameter", ReadClothoidIPReportText, kClothoidReport, "94.8683"},
        {"cubic report X", ReadCubicIPReportText, kCubicReport, "X1 = 109.5445"},
        {"subway report IP station", ReadSubwayIPReportText, kSubwayReport, "1234.500"},
        {"subway report last station", ReadSubwayIPReportText, kSubwayReport, "1500.000"},
        {"subway report gauge", ReadSubwayIPReportText, kSubwayReport, "1.435"},
    };
    for (const Case& c : cases)
        for (const std::string bad : {"1e400", "-1e400", "inf", "-INF", "nan", "1.#INF", "-1.#IND", "1.#QNAN"}) {
            SCOPED_TRACE(std::string(c.name) + " " + bad);
            std::string to = bad;
            // Where the pattern includes separators, the replacement must put them back. Without
            // the line ends the station would run into the lines around it, and the file would be
            // refused for its shape rather than for the number.
            if (c.from == "\r\n1000\r\n") to = "\r\n" + bad + "\r\n";
            else if (c.from == ",100,100,") to = "," + bad + ",100,";
            else if (c.from == "X1 = 109.5445") to = "X1 = " + bad;
            TCellTable grid = IPGrid(ipSubway, {{"BP", "5", "5"}});
            std::string start = "7";
            Notices n;
            EXPECT_EQ(c.reader(Swapped(c.text, c.from, to), grid, start, n.Sink()), 0);
            // The IPT2 file names its damaged number; the reports refuse theirs without a word.
            if (c.reader == ReadIPT2Text) {
                ASSERT_EQ(n.seen.size(), 1u);
                // The line number and field name differ from case to case, so the part common to
                // them is compared: the number as written and the complaint about it.
                EXPECT_NE(n.seen[0].Text.find("\"" + bad + "\" 값이 숫자가 아닙니다."), std::string::npos) << n.seen[0].Text;
            } else {
                EXPECT_TRUE(n.seen.empty());
            }
            EXPECT_EQ(grid.Cell(1, 1), "5");
            EXPECT_EQ(grid.Cell(1, 2), "");
            EXPECT_EQ(start, "7");
        }
    // The VIP reader takes no notice sink, so a refusal shows in the return value and in this
    // seeded cell, which is where the first coordinate of V1 would go. The lines put the bad
    // number in the first coordinate, the second or the curve length.
    TCellTable grid(4, 20);
    grid.SetCell(1, 1, "5");
    for (const char* line : {"V1  (1e400,50.000)\r\n", "V1  (100,-inf)\r\n", "V1  (100,50)  Curve L = nan\r\n",
                             "V1  (1.#INF,50.000)\r\n", "V1  (100,50)  Curve L = 1.#IND\r\n"}) {
        SCOPED_TRACE(line);
        EXPECT_EQ(ReadVIPListText(line, grid), 0);
        EXPECT_EQ(grid.Cell(1, 1), "5");
    }
}

// A number at the top of the double range is a number: the reports and the VIP list put it into
// the grid in general form, and that text must read back as it (the apply read it strictly as
// infinity and refused the row, the 15 digits rounded past the largest double).
TEST(IPFilesNonFinite, ANumberAtTheLimitOfADoubleReadsBackFromItsGridCell)
{
    using Reader = int (*)(std::string_view, TCellTable&, std::string&, const TNotify&);
    const struct Case {
        const char* name;
        Reader reader;
        std::string text, from;
        int col, row;  // the cell the number goes to; row 0 the start station
    } cases[] = {
        {"clothoid report northing", ReadClothoidIPReportText, kClothoidReport, "1100.0000", 1, 2},
        {"clothoid report station", ReadClothoidIPReportText, kClothoidReport, "500.0000", 0, 0},
        {"clothoid report radius", ReadClothoidIPReportText, kClothoidReport, "-300.0000", 3, 2},
        {"clothoid report parameter", ReadClothoidIPReportText, kClothoidReport, "94.8683", 5, 2},
        {"cubic report X", ReadCubicIPReportText, kCubicReport, "109.5445", 4, 2},
        {"subway report IP station", ReadSubwayIPReportText, kSubwayReport, "1234.500", 4, 2},
        {"subway report gauge", ReadSubwayIPReportText, kSubwayReport, "1.435", 8, 2},
    };
    const double max = std::numeric_limits<double>::max();
    for (const Case& c : cases)
        for (const double v : {max, -max}) {
            SCOPED_TRACE(std::string(c.name) + " " + std::to_string(v));
            // The grid must match the reader because the checked column depends on the type:
            // column 4 is the X of a cubic IP but the IP station of a subway one.
            TCellTable grid = IPGrid(c.reader == ReadSubwayIPReportText ? ipSubway
                                     : c.reader == ReadCubicIPReportText  ? ipCubic
                                                                          : ipClothoid,
                                     {});
            std::string start;
            Notices n;
            // Seventeen significant digits identify a double exactly, so the reader is given the
            // true limit and any loss comes from the text it puts in the grid.
            ASSERT_EQ(c.reader(Swapped(c.text, c.from, FormatC("%.17g", v)), grid, start, n.Sink()), 1);
            const std::string cell = c.row == 0 ? start : grid.Cell(c.col, c.row);
            double back = 0.0;
            ASSERT_TRUE(TryStrToFloat(cell, back)) << cell;
            // The ratio is compared, since near 1.8e308 a difference has no useful absolute size.
            // The tolerance leaves room for a cell cut to about 15 digits, and dividing by v also
            // catches a lost sign.
            EXPECT_NEAR(back / v, 1.0, 1e-14) << cell;
        }
    TCellTable grid(4, 20);
    ASSERT_EQ(ReadVIPListText("V1  (1.7976931348623157e308,-1.7976931348623157E308)  Curve L = 1.7976931348623157e308\r\n",
                              grid),
              1);
    for (int col = 1; col <= 3; ++col) {
        double back = 0.0;
        ASSERT_TRUE(TryStrToFloat(grid.Cell(col, 1), back)) << grid.Cell(col, 1);
        EXPECT_NEAR(std::fabs(back) / max, 1.0, 1e-14);
    }
}

// No text stands for a number that is not finite: a report holding one (or a station that overflows
// as the report adds the lengths to it) is none, and no file is written from it.
TEST(IPFilesNonFinite, ReportWritersGiveNoTextForANumberThatIsNotFinite)
{
    const double inf = std::numeric_limits<double>::infinity();
    for (int field = 0; field < 4; ++field) {
        SCOPED_TRACE(field);
        std::vector<tagIP> list = ThreeIPs();
        // The pointers lead into the list's records and hold only while the list is not resized.
        // Fields 0 and 2 become NaN, field 1 minus infinity, and field 3 a finite maximum.
        double* at[] = {&list[1].R, &list[0].N, &list[2].Sta, &list[1].Sta};
        *at[field] = field == 3 ? std::numeric_limits<double>::max() : field == 1 ? -inf : std::nan("");
        // Both numbers are finite by themselves; their sum is not. This shows that the writer has
        // to check the stations it computes as well as the fields it is given.
        if (field == 3) list[1].CL1 = std::numeric_limits<double>::max();  // the BC station overflows
        EXPECT_EQ(ClothoidIPReportText(list), "");
        EXPECT_EQ(CubicIPReportText(list), "");
    }
    tagIPSub ip;
    std::vector<tagIPSub> subway(3, ip);
    // The baseline: three default records do give a report, so the empty text below is due to the
    // infinite gauge.
    EXPECT_NE(SubwayIPReportText(subway), "");
    subway[1][tagIPSub::Gauge] = inf;
    EXPECT_EQ(SubwayIPReportText(subway), "");
}

TEST(IPFilesNonFinite, TextsThatAreNoNumberStillReadAsBefore)
{
    // Only a number that is not finite is refused: a cell typed as text comes back as that text
    // from IPT2, and a report value that is no number reads 0, as it always did.
    TCellTable grid = IPGrid(ipSubway, {});
    std::string start;
    Notices n;
    ASSERT_EQ(ReadIPT2Text(Swapped(kIPT2Subway, "0.6", "abc"), grid, start, n.Sink()), 1);
    EXPECT_EQ(grid.Cell(6, 2), "abc");
    grid = IPGrid(ipClothoid, {});
    ASSERT_EQ(ReadClothoidIPReportText(Swapped(kClothoidReport, "-300.0000", "x"), grid, start, n.Sink()), 1);
    // The value becomes "0" and not an empty cell, because the report reader converts to a number
    // and writes that back, while IPT2 passes the cell text through.
    EXPECT_EQ(grid.Cell(3, 2), "0");
}

TEST(IPFilesNonFinite, IPT2WriterRefusesACellOrStartStationBeyondTheDoubleRange)
{
    const auto grid = [](const std::string& ipSta) {
        return IPGrid(ipSubway, {{"BP", "0", "0", "", "0"}, {"IP1", "1", "1", "400", ipSta}, {"EP", "2", "0", "", "300"}});
    };
    std::string out;
    // The same grid with a good station must be accepted first; otherwise the refusals below could
    // come from something else in it.
    ASSERT_TRUE(IPT2Text(grid("120.5"), ipSubway, "0", out));
    for (const char* bad : {"1e400", "-1E400", "inf", "NaN"}) {
        SCOPED_TRACE(bad);
        EXPECT_FALSE(IPT2Text(grid(bad), ipSubway, "0", out));
        EXPECT_FALSE(IPT2Text(grid("120.5"), ipSubway, bad, out));
    }
}

// ---- VIP list ----

TEST(VIPList, TagsCurveLengthsAndTheLayout)
{
    TCellTable grid(4, 30);
    grid.SetCell(0, 0, "VIP 명");
    // A leftover far below the new data. The table is expected to shrink from 30 rows to 5, so
    // this row must be gone rather than blanked.
    grid.SetCell(1, 25, "old");
    // The comment line is skipped, and the blank line ends the list, so V4 is not read. A missing
    // curve length gives 0, and "curve l=20" shows that neither case nor the blanks around the
    // equals sign matter.
    ASSERT_EQ(ReadVIPListText("# profile\r\nV1  (100.000,50.000)\r\nV2  (200.000,52.000)  Curve L = 40.000\r\n"
                              "VIP3  (300,51)  curve l=20\r\n\r\nV4  (400,50)\r\n",
                              grid),
              1);
    // The heading row, three VIPs and one empty row after them.
    ASSERT_EQ(grid.RowCount(), 5);
    const std::vector<std::vector<std::string>> want = {
        {"1", "100", "50", "0"}, {"2", "200", "52", "40"}, {"3", "300", "51", "20"}, {"", "", "", ""}};
    for (std::size_t r = 0; r < want.size(); ++r)
        for (std::size_t c = 0; c < 4; ++c)
            EXPECT_EQ(grid.Cell(static_cast<int>(c), static_cast<int>(r) + 1), want[r][c]) << r << "," << c;

    // "(" right after the tag's blank does not match the layout.
    TCellTable kept(4, 20);
    kept.SetCell(1, 1, "5");
    EXPECT_EQ(ReadVIPListText("V1 (100,50)\r\n", kept), 0);
    // A refusal must leave the size of the table alone too, not just its cells.
    EXPECT_EQ(kept.RowCount(), 20);
    EXPECT_EQ(kept.Cell(1, 1), "5");
}

}  // namespace
