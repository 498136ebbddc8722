// Scan files: the point-cloud text read line by line, the scan file byte for byte, the
// conversion's refusals and its safe replacement of an older file, the fast stationing against
// TRoad::CalcStation, and the station searches with a counting reader.
#include "../model/model_fixture.h"

#include "FileSizeLimit.h"
#include "ScanFile.h"
#include "ScanStations.h"
#include "TStationIndex.h"

#include <gtest/gtest.h>

#include <sys/resource.h>
#include <unistd.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <random>
#include <string>
#include <vector>

namespace {

namespace fs = std::filesystem;

class ScanFiles : public ::testing::Test {
protected:
    void SetUp() override
    {
        std::string t = (fs::temp_directory_path() / "scanfiles-XXXXXX").string();
        ASSERT_NE(mkdtemp(t.data()), nullptr);
        dir = t;
    }
    void TearDown() override
    {
        std::error_code ec;
        fs::remove_all(dir, ec);
        if (road)
            DeleteTRoad(road);
    }
    std::string Write(const std::string &name, const std::string &text)
    {
        const std::string p = dir + "/" + name;
        std::ofstream(p, std::ios::binary) << text;
        return p;
    }
    static std::vector<unsigned char> Bytes(const std::string &path)
    {
        std::ifstream in(path, std::ios::binary);
        return {std::istreambuf_iterator<char>(in), {}};
    }
    // Due north from (E 0, N 0), stations 0 to 100.
    void Straight()
    {
        road = CreateTRoad();
        ASSERT_TRUE(road->AddLine(0, 0, 0, 100, 0, 100, -1));
    }

    std::string dir;
    TRoad *road = nullptr;
};

// A little-endian image of a scan file, built from the layout by hand.
std::vector<unsigned char> Pn2Image(const std::vector<DSnez> &records)
{
    std::vector<unsigned char> out;
    auto put = [&out](const void *p, std::size_t n) {
        const std::size_t at = out.size();
        out.resize(at + n);
        std::memcpy(out.data() + at, p, n);
    };
    const std::int32_t n = static_cast<std::int32_t>(records.size());
    put(&n, 4);
    for (const DSnez &r : records)
        for (double v : {r.Sta, r.N, r.E, r.Z})
            put(&v, 8);
    return out;
}

TEST(PtsText, CountLineAndDataLines)
{
    EXPECT_EQ(PtsCount("  12 points"), 12);
    EXPECT_EQ(PtsCount("+7"), 7);
    EXPECT_EQ(PtsCount("count"), 0);
    EXPECT_EQ(PtsCount(""), 0);
    // The count as the line writes it, for the messages: a count beyond any file is read only as
    // far as it matters, and quoted whole.
    EXPECT_EQ(PtsCountText("  12 points"), "12");
    EXPECT_EQ(PtsCountText("+007"), "+007");
    EXPECT_EQ(PtsCountText("99999999999999999999"), "99999999999999999999");
    EXPECT_EQ(PtsCountText("-5"), "-5");
    EXPECT_EQ(PtsCountText("count"), "");
    EXPECT_EQ(PtsCountText("- 5"), "");
    // The lines a file can be read by: a whole number of at least 1, then nothing or words.
    const struct {
        const char *line;
        bool sound;
    } counts[] = {
        {"600", true},           {"  +7 ", true},        {"12 points", true},     {"\xEF\xBB\xBF" "3", true},
        {"3\r0 1 1", true},      {"3\t", true},          {"0", false},            {"-5", false},
        {"", false},             {"x y z", false},       {"points 12", false},    {"12.5", false},
        {"12,5", false},         {"1 2 3", false},       {"12 -4", false},        {"12 .5", false},
        {"\xEF\xBB\xBF", false}, {"\xEF\xBB" "5", false}, {"000", false},          {"- 5", false},
    };
    for (const auto &c : counts)
        EXPECT_EQ(PtsCountLineSound(c.line), c.sound) << c.line;

    const struct {
        const char *line;
        bool ok;
        double E, N, Z;
    } cases[] = {
        {"1000.5 2000.25 35.0 120 255 255 255", true, 1000.5, 2000.25, 35.0},
        {"   1   2    3", true, 1, 2, 3},
        {"1e3 -2.5 +4", true, 1000, -2.5, 4},
        {"x 2 3", true, 0, 2, 3},          // a field without a number reads as 0
        {"1,5 2 3", true, 1, 2, 3},        // commas are no separators: the field reads as 1
        {"1 2", false, 0, 0, 0},           // under three fields
        {"", false, 0, 0, 0},
        {"1\t2\t3", false, 0, 0, 0},       // tabs refuse the line
        {"1 2 3\t4", false, 0, 0, 0},
        // Fields the plain-decimal path leaves to the general reading, and its own limits.
        {"- 12abc .5", true, 0, 12, 0.5},
        {"5. 1.2.3 -0", true, 5, 1.2, -0.0},
        {"123456789012345 1234567890123456.5 -0.000000000000001", true, 123456789012345.0, 1234567890123456.5, -1e-15},
        {"1e-400 2 3", true, 0, 2, 3},  // below the smallest double: 0, as ever
        // A number that is not finite refuses the line: "1e400" read as 0 and "inf" as infinity before.
        {"1e400 2 3", false, 0, 0, 0},
        {"1 -1E999 3", false, 0, 0, 0},
        {"1 2 inf", false, 0, 0, 0},
        {"-Infinity 2 3", false, 0, 0, 0},
        {"1 nan 3", false, 0, 0, 0},
        {"1.#INF 2 3", false, 0, 0, 0},  // an older runtime's marks, read as the 1 before them
        {"1 -1.#IND 3", false, 0, 0, 0},
        {"1 2 3 inf", true, 1, 2, 3},  // fields past the third are not read
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.line);
        double E = -9, N = -9, Z = -9;
        ASSERT_EQ(PtsPoint(c.line, E, N, Z), c.ok);
        if (c.ok) {
            EXPECT_EQ(E, c.E);
            EXPECT_EQ(N, c.N);
            EXPECT_EQ(Z, c.Z);
            EXPECT_EQ(std::signbit(Z), std::signbit(c.Z));
        }
    }
}

// The order of the scan file: ascending stations, equal ones (the unstationed head, -0 and +0)
// in the order of the file, checked against a stable sort of the same points.
TEST(ScanOrder, AscendingStationsEqualOnesInFileOrder)
{
    std::vector<DSnez> mixed;
    const double stations[] = {5.25, ScanNoStation, -0.0, 0.0, -3.5, 1e-300, ScanNoStation, 5.25, -1e-300, 7000.125,
                               -7000.125, 0.0, 5.25, 2.0, ScanNoStation};
    for (int k = 0; k < 40; ++k)
        for (double s : stations)
            mixed.push_back({s, static_cast<double>(mixed.size()), 0, 0});
    // Already in order (nothing moves), in order but for one point, reversed, and mixed.
    std::vector<DSnez> inOrder = mixed;
    std::stable_sort(inOrder.begin(), inOrder.end(), [](const DSnez &a, const DSnez &b) { return a.Sta < b.Sta; });
    std::vector<DSnez> oneOut = inOrder;
    oneOut.push_back({-5.0, -1, 0, 0});
    std::vector<DSnez> reversed(inOrder.rbegin(), inOrder.rend());
    // Profiles as a scanner gives them: 200 points each at its station plus noise in steps of a
    // micrometre (so ties too), a few unstationed points between, in scan order.
    std::vector<DSnez> profiles;
    std::uint32_t seed = 12345;
    for (int k = 0; k < 60; ++k)
        for (int j = 0; j < 200; ++j) {
            seed = seed * 1664525u + 1013904223u;
            const double noise = static_cast<double>(seed >> 25) * 1e-6;
            const double sta = j % 97 == 5 ? ScanNoStation : 10.0 + 0.05 * k + noise;
            profiles.push_back({sta, static_cast<double>(profiles.size()), 0, 0});
        }
    // Infinite stations, which no alignment gives, still find their ends.
    std::vector<DSnez> infinite = mixed;
    infinite.insert(infinite.begin() + 7, {INFINITY, -2, 0, 0});
    infinite.insert(infinite.begin() + 3, {-INFINITY, -3, 0, 0});
    for (std::vector<DSnez> points : {mixed, inOrder, oneOut, reversed, profiles, infinite, std::vector<DSnez>{}}) {
        std::vector<DSnez> want = points;
        std::stable_sort(want.begin(), want.end(), [](const DSnez &a, const DSnez &b) { return a.Sta < b.Sta; });
        SortScanPoints(points);
        ASSERT_EQ(points.size(), want.size());
        for (std::size_t i = 0; i < want.size(); ++i) {
            SCOPED_TRACE(i);
            EXPECT_EQ(std::memcmp(&points[i], &want[i], sizeof(DSnez)), 0);
        }
    }
}

TEST_F(ScanFiles, ConversionWritesTheScanFileByteForByte)
{
    Straight();
    // Out of order, one point beside nothing (no station), CR LF line ends, a last line without
    // its line end, and one line more than the count announces (not read).
    const std::string pts = Write("cloud.pts",
                                  "4\r\n"
                                  "3 60 11 7 1 2 3\r\n"
                                  "-2 20.5 9.5\r\n"
                                  "500 -300 1\r\n"
                                  "1000.5 2000.25 35.0");
    TPtsReport report;
    ASSERT_EQ(ConvertPTSToPN2(pts, road, {}, report), PtsConverted) << report.Error;
    EXPECT_EQ(report.Points, 4u);
    // Stations as the alignment gives them (20.5 comes back a rounding below).
    double off;
    int idx;
    const std::vector<DSnez> want = {
        {ScanNoStation, -300, 500, 1},  // before the start: no element accepts it
        {ScanNoStation, 2000.25, 1000.5, 35.0},
        {road->CalcStation(-2, 20.5, off, idx), 20.5, -2, 9.5},
        {60, 60, 3, 11},
    };
    EXPECT_NEAR(want[2].Sta, 20.5, 1e-12);
    // The two unstationed points in the order of the file.
    const std::vector<unsigned char> got = Bytes(dir + "/cloud.PN2");
    EXPECT_EQ(got, Pn2Image(want));
    EXPECT_EQ(got.size(), 4u + 32 * 4);
}

TEST_F(ScanFiles, CountEdgesAndNames)
{
    Straight();
    TPtsReport report;
    // No digits in the count line and nothing else: refused by its count line, no scan file.
    ASSERT_EQ(ConvertPTSToPN2(Write("none.pts", "points\n"), road, {}, report), PtsFailed);
    EXPECT_EQ(report.Error, "count points");
    EXPECT_FALSE(fs::exists(dir + "/none.PN2"));
    // A count above the lines there are: the lines there are.
    ASSERT_EQ(ConvertPTSToPN2(Write("short.pts", "10\n0 5 1\n0 6 1\n"), road, {}, report), PtsConverted);
    EXPECT_EQ(Bytes(dir + "/short.PN2").size(), 4u + 2 * 32);
    // The scan file's name.
    EXPECT_EQ(PN2NameFor("/a/b/c.pts"), "/a/b/c.PN2");
    EXPECT_EQ(PN2NameFor("/a/b.d/c"), "/a/b.d/c.PN2");
    EXPECT_EQ(PN2NameFor("c.x.PTS"), "c.x.PN2");
}

// Fault: a count line short of the data converted what it announced and said nothing of the
// rest. The lines holding data after the last one announced are counted (not read), blank ones
// not; a count beyond the data converts the lines there are.
TEST_F(ScanFiles, TheReportTellsTheCountLineFromTheLinesConverted)
{
    Straight();
    const auto lines = [](int n, const char* end = "\n") {
        std::string text;
        for (int i = 0; i < n; ++i) text += std::to_string(i % 7) + " " + std::to_string(5 + i % 90) + " 10" + end;
        return text;
    };
    const struct {
        const char* name;
        std::string text;
        std::size_t points;
        long long announced;
        std::uint64_t left;
    } cases[] = {
        {"count 300 over 600 lines", "300\n" + lines(600), 300, 300, 300},
        {"count 900 over 600 lines", "900\n" + lines(600), 600, 900, 0},
        {"count and lines agree", "600\n" + lines(600), 600, 600, 0},
        {"blank lines after the count's", "2\n" + lines(2) + "\n  \r\n\n", 2, 2, 0},
        {"CR LF lines and a last one without its line end", "1\r\n" + lines(3, "\r\n") + "4 5 6", 1, 1, 3},
        {"blank lines among those left", "1\n" + lines(1) + "\n" + lines(2) + "\r\n\n", 1, 1, 2},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        TPtsReport report;
        ASSERT_EQ(ConvertPTSToPN2(Write("count.pts", c.text), road, {}, report), PtsConverted) << report.Error;
        EXPECT_EQ(report.Points, c.points);
        EXPECT_EQ(report.Announced, c.announced);
        EXPECT_EQ(report.LinesLeft, c.left);
        EXPECT_EQ(Bytes(dir + "/count.PN2").size(), 4u + 32 * c.points);
    }
    // Lines left beyond one read block are all counted (a block is 4 MiB).
    std::string big = "1\n" + lines(1);
    const std::string row = "1234.567 8901.234 56.789 1 2 3 4 5 6 7 8 9\n";
    const std::size_t rows = (std::size_t{5} << 20) / row.size() + 1;
    big.reserve(big.size() + rows * row.size());
    for (std::size_t i = 0; i < rows; ++i) big += row;
    TPtsReport report;
    ASSERT_EQ(ConvertPTSToPN2(Write("big.pts", big), road, {}, report), PtsConverted) << report.Error;
    EXPECT_EQ(report.Points, 1u);
    EXPECT_EQ(report.LinesLeft, rows);
}

TEST_F(ScanFiles, BadLinesFailAndKeepTheOlderScanFile)
{
    Straight();
    const std::string old = Write("cloud.PN2", "older file");
    const struct {
        const char *name, *text;
    } bad[] = {
        {"tabs", "2\n1 2 3\n4\t5\t6\n"},
        {"two fields", "2\n1 2 3\n4 5\n"},
        {"empty line", "2\n\n1 2 3\n"},
        {"long line", "1\n"},
    };
    for (const auto &c : bad) {
        SCOPED_TRACE(c.name);
        std::string text = c.text;
        if (std::string(c.name) == "long line")
            text += "1 2 3 " + std::string(1100, '9') + "\n";
        TPtsReport report;
        EXPECT_EQ(ConvertPTSToPN2(Write("cloud.pts", text), road, {}, report), PtsFailed);
        EXPECT_FALSE(report.Error.empty());
        EXPECT_EQ(Bytes(old), std::vector<unsigned char>(std::begin("older file"), std::end("older file") - 1));
        EXPECT_FALSE(fs::exists(old + ".part"));
    }
    // A scan file that cannot be written (its name is a folder) fails and leaves nothing behind.
    fs::remove(old);
    fs::create_directory(old);
    TPtsReport report;
    EXPECT_EQ(ConvertPTSToPN2(Write("cloud.pts", "1\n0 5 1\n"), road, {}, report), PtsFailed);
    EXPECT_EQ(report.Error, "write");
    EXPECT_FALSE(fs::exists(old + ".part"));
    EXPECT_EQ(ConvertPTSToPN2(dir + "/missing.pts", road, {}, report), PtsFailed);
}

// Files that yield no point fail and leave the older scan file as it was, whatever else they hold:
// an empty scan file would pass for a conversion. A count line that is not sound fails as such,
// naming the line as written (a byte-order mark before it left out), over readable data too.
TEST_F(ScanFiles, AFileThatYieldsNoPointFailsInsteadOfWritingAnEmptyScanFile)
{
    Straight();
    std::string random(3000, '\0');
    std::mt19937 rng(7);
    for (char &c : random)
        c = static_cast<char>(rng() & 0xff);
    std::string crOnly = "100000\r";
    for (int i = 0; i < 100000; ++i)
        crOnly += "0 " + std::to_string(i % 100) + " 1\r";
    const std::string bom = "\xEF\xBB\xBF";
    const struct {
        const char *name;
        std::string text, error;  // error "" : converts
        std::size_t points;
    } cases[] = {
        {"random bytes", random, "count ", 0},  // then the first line, whatever it holds
        {"carriage returns alone", crOnly, "line 1", 0},  // one line, longer than a line may be
        {"a few lines ended by carriage returns", "3\r0 1 1\r0 2 1\r0 3 1\r", "no point", 0},
        {"count line that is no number", "points\n0 1 1\n0 2 1\n", "count points", 0},
        {"count of none before points", "0\n0 1 1\n", "count 0", 0},
        {"negative count before points", "-5\n0 1 1\n0 2 1\n", "count -5", 0},
        {"a header of words before points", "x y z\n0 1 1\n", "count x y z", 0},
        {"a count that is no whole number", "2.5\n0 1 1\n0 2 1\n", "count 2.5", 0},
        {"no count line: data from the first line", "0 1 1\n0 2 1\n0 3 1\n", "count 0 1 1", 0},
        {"whole-number data from the first line", "100 200 30\n0 2 1\n", "count 100 200 30", 0},
        {"a byte-order mark before a header", bom + "x y z\n0 1 1\n", "count x y z", 0},
        {"a byte-order mark alone", bom, "count ", 0},
        {"nothing at all", "", "no point", 0},
        {"count of none", "0\n", "count 0", 0},
        {"count of none and blank lines", "0\n\n  \r\n", "count 0", 0},
        {"a count and no line after it", "12 points\n", "no point", 0},
        {"a count and blank lines", "2\r\n\r\n", "line 2", 0},
        // A byte-order mark before a sound count line is no part of it.
        {"a byte-order mark before the count", bom + "2\r\n0 1 1\r\n0 2 1\r\n", "", 2},
        {"a count with words after it", "2 points\n0 1 1\n0 2 1\n", "", 2},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        const std::string old = Write("cloud.PN2", "older file");
        TPtsReport report;
        const int r = ConvertPTSToPN2(Write("cloud.pts", c.text), road, {}, report);
        if (c.error.empty()) {
            EXPECT_EQ(r, PtsConverted) << report.Error;
            EXPECT_EQ(report.Points, c.points);
            EXPECT_EQ(Bytes(old).size(), 4 + 32 * c.points);
        } else {
            EXPECT_EQ(r, PtsFailed);
            if (std::string(c.name) == "random bytes") {
                EXPECT_EQ(report.Error.rfind(c.error, 0), 0u) << report.Error;
            } else {
                EXPECT_EQ(report.Error, c.error);
            }
            EXPECT_EQ(Bytes(old), std::vector<unsigned char>(std::begin("older file"), std::end("older file") - 1));
        }
        EXPECT_FALSE(fs::exists(old + ".part"));
    }
}

// A scan file picked as the point cloud would be converted onto itself: refused before anything
// is written, whether the names are the same or name one file another way (a link here; a
// case-blind file system in the field).
TEST_F(ScanFiles, AScanFileChosenAsThePointCloudIsRefusedAndKeptAsItWas)
{
    Straight();
    const std::string scan = dir + "/scan.PN2";
    ASSERT_TRUE(WritePN2(scan, {{10, 10, 0, 1}, {20, 20, 0, 1}}));
    const std::vector<unsigned char> before = Bytes(scan);
    fs::create_symlink(scan, dir + "/linked.pts");
    fs::create_symlink(scan, dir + "/linked.PN2");
    for (const std::string &pts : {scan, dir + "/linked.pts"}) {
        SCOPED_TRACE(pts);
        EXPECT_TRUE(PtsIsItsOwnScanFile(pts));
        TPtsReport report;
        EXPECT_EQ(ConvertPTSToPN2(pts, road, {}, report), PtsFailed);
        EXPECT_EQ(Bytes(scan), before);
        EXPECT_FALSE(fs::exists(scan + ".part"));
    }
    EXPECT_FALSE(PtsIsItsOwnScanFile(Write("cloud.pts", "1\n0 5 1\n")));
    EXPECT_FALSE(PtsIsItsOwnScanFile(dir + "/missing.pts"));
}

// The address space of the process held to what it uses now and `more` bytes, while one lives.
class AddressSpaceLimit {
public:
    explicit AddressSpaceLimit(rlim_t more)
    {
        getrlimit(RLIMIT_AS, &old_);
        long pages = 0;
        std::ifstream("/proc/self/statm") >> pages;
        rlimit limit = old_;
        limit.rlim_cur = static_cast<rlim_t>(pages) * static_cast<rlim_t>(sysconf(_SC_PAGESIZE)) + more;
        setrlimit(RLIMIT_AS, &limit);
    }
    ~AddressSpaceLimit() { setrlimit(RLIMIT_AS, &old_); }
    AddressSpaceLimit(const AddressSpaceLimit &) = delete;
    AddressSpaceLimit &operator=(const AddressSpaceLimit &) = delete;

private:
    rlimit old_{};
};

// A file without a line feed is refused as a line too long once a line's room is passed, in the
// memory of a few blocks, not taken whole; a line just within the room is read.
TEST_F(ScanFiles, ALineFeedlessFileIsRefusedWithoutTakingItIntoMemory)
{
    Straight();
    constexpr std::uintmax_t kFile = 400u << 20;  // sparse: all NUL, no line feed
    const std::string whole = dir + "/whole.pts", data = Write("data.pts", "3\n1 2 3\n");
    std::ofstream(whole, std::ios::binary) << "100";
    fs::resize_file(whole, kFile);
    fs::resize_file(data, kFile);
    const std::string old = Write("whole.PN2", "older file");
    for (const auto &[pts, line] : {std::pair{whole, "line 1"}, std::pair{data, "line 3"}}) {
        SCOPED_TRACE(pts);
        TPtsReport report;
        std::vector<DSnez> points;
        std::string error;
        {
            const AddressSpaceLimit limit(64u << 20);
            EXPECT_EQ(ConvertPTSToPN2(pts, road, {}, report), PtsFailed);
            EXPECT_EQ(ReadPtsFile(pts, points, {}, error), PtsFailed);
        }
        EXPECT_EQ(report.Error, line);
        EXPECT_EQ(error, line);
    }
    EXPECT_EQ(Bytes(old), std::vector<unsigned char>(std::begin("older file"), std::end("older file") - 1));
    // The longest line there may be, with its carriage return, and one character more.
    const std::string longest = "1 2 3 " + std::string(PtsMaxLine - 6, '9');
    ASSERT_EQ(longest.size(), PtsMaxLine);
    TPtsReport report;
    EXPECT_EQ(ConvertPTSToPN2(Write("edge.pts", "1\r\n" + longest + "\r\n"), road, {}, report), PtsConverted);
    EXPECT_EQ(report.Points, 1u);
    EXPECT_EQ(ConvertPTSToPN2(Write("edge.pts", "1\r\n" + longest + "9\r\n"), road, {}, report), PtsFailed);
    EXPECT_EQ(report.Error, "line 2");
}

// The count line only announces: room is taken for no more points than the file's length holds.
TEST_F(ScanFiles, ReadingTakesRoomForNoMorePointsThanTheFileCanHold)
{
    const std::string pts = Write("lie.pts", "16777215\n1 2 3\n");
    std::vector<DSnez> points;
    std::string error;
    ASSERT_EQ(ReadPtsFile(pts, points, {}, error), PtsConverted) << error;
    ASSERT_EQ(points.size(), 1u);
    EXPECT_LE(points.capacity(), fs::file_size(pts) / 6);
}

// The conversion holds the points in station buckets (some spilling many blocks, the unstationed
// ones among them) whatever the count line announces: the file equals the one written from a
// stable sort of all the points in memory, and nothing of the work is left beside it.
TEST_F(ScanFiles, ConversionInBucketsEqualsTheWholeSort)
{
    road = CreateTRoad();
    ASSERT_TRUE(road->AddLine(0, 0, 0, 1000, 0, 1000, -1));
    std::string lines;
    int count = 0;
    auto add = [&](double E, double N) {
        char line[96];
        std::snprintf(line, sizeof line, "%.4f %.4f %.4f 1 2 3 4\n", E, N, 0.25 * (count % 9));
        lines += line;
        ++count;
    };
    // Profiles every 2 cm over 10..50 m, 300 points each with sub-millimetre jitter along, so
    // that stations tie and cross within a profile; an unstationed point (before the start or
    // past the end) after every tenth; the ends of the road themselves; repeated points.
    for (int k = 0; k < 2000; ++k) {
        const double sta = 10.0 + 0.02 * k;
        for (int j = 0; j < 300; ++j) {
            add(-6.0 + 0.04 * j, sta + 0.0001 * ((j * 7 + k) % 5 - 2));
            if (j % 10 == 0)
                add(1.0, (j + k) % 20 == 0 ? -5.0 - 0.01 * j : 1003.0 + 0.01 * k);
        }
        if (k % 500 == 0) {
            add(2.0, 0.0);
            add(2.0, 1000.0);
            add(-1.5, 30.0);
        }
    }
    std::vector<DSnez> points;
    std::string error;
    const std::string ref = Write("ref.pts", std::to_string(count) + "\n" + lines);
    ASSERT_EQ(ReadPtsFile(ref, points, {}, error), PtsConverted) << error;
    StationScanPoints(points, road);
    std::stable_sort(points.begin(), points.end(), [](const DSnez &a, const DSnez &b) { return a.Sta < b.Sta; });
    ASSERT_TRUE(WritePN2(dir + "/ref.PN2", points));
    const std::vector<unsigned char> want = Bytes(dir + "/ref.PN2");
    ASSERT_EQ(want.size(), 4u + 32u * static_cast<unsigned>(count));

    // The count as it is, and one far above (more buckets, the reading ends at the file's end).
    for (const std::string &head : {std::to_string(count), std::string("2000000000")}) {
        SCOPED_TRACE(head);
        const std::string pts = Write("cloud.pts", head + "\n" + lines);
        TPtsReport report;
        ASSERT_EQ(ConvertPTSToPN2(pts, road, {}, report), PtsConverted) << report.Error;
        EXPECT_EQ(report.Points, static_cast<std::size_t>(count));
        EXPECT_TRUE(Bytes(dir + "/cloud.PN2") == want);
        std::vector<std::string> left;
        for (const auto &e : fs::directory_iterator(dir))
            left.push_back(e.path().filename().string());
        std::sort(left.begin(), left.end());
        EXPECT_EQ(left, (std::vector<std::string>{"cloud.PN2", "cloud.pts", "ref.PN2", "ref.pts"}));
    }

    // No room for the scratch (files limited to 100 kB): the conversion fails as a failed write,
    // keeps the older scan file and leaves nothing behind.
    TPtsReport report;
    {
        const FileSizeLimit limit(100000);
        EXPECT_EQ(ConvertPTSToPN2(dir + "/cloud.pts", road, {}, report), PtsFailed);
    }
    EXPECT_EQ(report.Error, "write");
    EXPECT_TRUE(Bytes(dir + "/cloud.PN2") == want);
    EXPECT_EQ(std::distance(fs::directory_iterator(dir), fs::directory_iterator()), 4);
}

TEST_F(ScanFiles, AStopWhileReadingWritesNothing)
{
    Straight();
    std::string text = "200000\n";
    for (int i = 0; i < 200000; ++i)
        text += "0 " + std::to_string(i % 100) + " 1\n";
    const std::string pts = Write("big.pts", text);
    int asked = 0;
    TPtsReport report;
    // The reading asks at most every 50 ms: a stop answered at the first question ends it.
    const int r = ConvertPTSToPN2(pts, road, [&] { return ++asked >= 1; }, report);
    if (asked > 0) {
        EXPECT_EQ(r, PtsStopped);
        EXPECT_FALSE(fs::exists(dir + "/big.PN2"));
    } else {
        EXPECT_EQ(r, PtsConverted);  // read within 50 ms: nothing to ask
    }
}

// ---- the fast stationing ----

// Line, clothoid, arc and line again, with points at joins, past both ends, beside the axis and
// near the centre of the arc: the index answers as CalcStation does, to the bit.
TEST_F(ScanFiles, StationIndexAnswersAsCalcStation)
{
    road = CreateTRoad();
    ASSERT_TRUE(road->AddLine(0, 0, 0, 100, 0, 100, -1));
    ASSERT_TRUE(road->AddCircle(100, 0, 100, 100 + 50 * kPi, 100, 200, 100, -1));
    ASSERT_TRUE(road->AddLine(100 + 50 * kPi, 100, 200, 300 + 50 * kPi, 300, 200, -1));
    road->CalcLength();
    std::vector<std::pair<double, double>> pts;
    for (double s = -20; s <= 320 + 50 * kPi; s += 0.37)
        for (double o : {-30.0, -6.0, -0.001, 0.0, 0.001, 6.0, 30.0, 99.9}) {
            double E0, N0, E, N;
            int idx;
            const double on = std::clamp(s, 0.0, 300 + 50 * kPi);
            if (road->SetOut(on, o, E0, N0, E, N, idx) != 1)
                continue;
            pts.push_back({E + (s - on) * 0.3, N + (s - on)});
        }
    for (double a = 0; a < 2 * kPi; a += 0.1)
        pts.push_back({100 + 0.01 * std::cos(a), 100 + 0.01 * std::sin(a)});  // near the arc's centre
    pts.push_back({100, 100});
    pts.push_back({0, 100});    // the first join
    pts.push_back({1e12, 1e12});
    pts.push_back({NAN, 5});
    // The index asks the last answer's element first: the answers must not depend on the order of
    // the points, in scan order, reversed, or jumping between elements.
    std::vector<std::pair<double, double>> reversed(pts.rbegin(), pts.rend()), jumping;
    for (size_t k = 0; k < pts.size(); ++k)
        jumping.push_back(pts[(k * 7919) % pts.size()]);
    int mismatches = 0;
    for (const auto *order : {&pts, &reversed, &jumping}) {
        TStationIndex index(*road);
        for (const auto &[E, N] : *order) {
            double o1 = 7, o2 = 7;
            int i1 = -7, i2 = -7;
            const double s1 = road->CalcStation(E, N, o1, i1), s2 = index.CalcStation(E, N, o2, i2);
            const bool same = (s1 == s2 || (std::isnan(s1) && std::isnan(s2))) && o1 == o2 && i1 == i2;
            mismatches += !same;
            EXPECT_TRUE(same) << E << " " << N;
            if (mismatches > 5)
                break;
        }
    }
    EXPECT_EQ(mismatches, 0);
    EXPECT_GT(pts.size(), 3000u);
}

// ---- reading by station ----

class ScanStationsTest : public ScanFiles {
protected:
    // Two unstationed points, then stations 100.00 to 109.99 every 0.01 m.
    std::string Fixture()
    {
        std::vector<DSnez> r = {{ScanNoStation, 1, 2, 3}, {ScanNoStation, 4, 5, 6}};
        for (int k = 0; k < 1000; ++k)
            r.push_back({100.0 + k * 0.01, 1000.0 + k, 2000.0 + k, 50.0 + k});
        const std::vector<unsigned char> img = Pn2Image(r);
        return Write("scan.PN2", std::string(img.begin(), img.end()));
    }
};

TEST_F(ScanStationsTest, FirstAndLastLeaveOutTheUnstationedHead)
{
    const std::string path = Fixture();
    double first = -1, last = -1;
    ASSERT_EQ(StaMinMax(path, first, last), 1);
    EXPECT_DOUBLE_EQ(first, 100.0);
    EXPECT_DOUBLE_EQ(last, 100.0 + 999 * 0.01);
    // A damaged file (a record short), an empty one and one without stations answer 0, untouched.
    const std::vector<unsigned char> all = Bytes(path);
    const std::string cut = Write("cut.PN2", std::string(all.begin(), all.end() - 1));
    const std::vector<unsigned char> head = Pn2Image({{ScanNoStation, 1, 2, 3}});
    for (const std::string &p : {cut, Write("empty.PN2", std::string(4, '\0')),
                                 Write("head.PN2", std::string(head.begin(), head.end())), dir + "/none.PN2"}) {
        SCOPED_TRACE(p);
        first = last = -1;
        EXPECT_EQ(StaMinMax(p, first, last), 0);
        EXPECT_EQ(first, -1);
    }
    EXPECT_FALSE(TPN2Reader(cut).Ok());
}

// No record of a scan file holds a value that is not finite: one that does is a damaged record,
// read as a failed read (before, a NaN station broke the binary search and its points were drawn).
TEST_F(ScanStationsTest, ARecordThatIsNotFiniteIsADamagedRecord)
{
    for (int field = 0; field < 4; ++field) {
        SCOPED_TRACE(field);
        std::vector<DSnez> r;
        for (int k = 0; k < 10; ++k)
            r.push_back({100.0 + k, 1000.0 + k, 2000.0 + k, 50.0 + k});
        double *at[] = {&r[5].Sta, &r[5].N, &r[5].E, &r[5].Z};
        *at[field] = field % 2 ? -INFINITY : NAN;
        const std::vector<unsigned char> img = Pn2Image(r);
        const std::string path = Write("bad.PN2", std::string(img.begin(), img.end()));
        TPN2Reader reader(path);
        ASSERT_TRUE(reader.Ok());
        DSnez got{7, 7, 7, 7};
        EXPECT_FALSE(reader.Read(5, got));
        EXPECT_EQ(got.Sta, 7);
        EXPECT_TRUE(reader.Read(4, got));
        std::vector<DSnez> run;
        EXPECT_EQ(reader.ReadRun(2, 8, run), 3u);  // records 2, 3 and 4
        // Whatever a range load or a station's reading takes, it takes no value that is not finite.
        std::vector<DSnez> taken;
        ForEachScanRecord(reader, 99, 110, [&](const DSnez &d) { taken.push_back(d); }, {});
        EXPECT_LT(taken.size(), 10u);
        for (const DSnez &d : taken)
            EXPECT_TRUE(std::isfinite(d.Sta) && std::isfinite(d.N) && std::isfinite(d.E) && std::isfinite(d.Z));
        std::vector<TTunPnt> pts;
        ReadScanStationPoints(path, TPN2Reader::OffsetOf(5), pts, 0.5, 105.0);
        for (const TTunPnt &p : pts)
            EXPECT_TRUE(std::isfinite(p.n) && std::isfinite(p.e) && std::isfinite(p.z));
    }
}

TEST_F(ScanStationsTest, ARangeReadsALogarithmicNumberOfRecordsBesideItself)
{
    const std::string path = Fixture();
    TPN2Reader reader(path);
    ASSERT_TRUE(reader.Ok());
    std::vector<double> got;
    // 103.00 to 103.10: the record at end + 0.001 belongs, one 0.0005 past it not (none here).
    ASSERT_EQ(ForEachScanRecord(reader, 103.0, 103.099, [&](const DSnez &r) { got.push_back(r.Sta); }, {}),
              ScanRangeLoaded);
    ASSERT_EQ(got.size(), 11u);
    EXPECT_NEAR(got.front(), 103.0, 1e-9);
    EXPECT_NEAR(got.back(), 103.1, 1e-9);
    // Two binary searches over 1002 records and the eleven records of the range.
    EXPECT_LE(reader.RecordsRead(), 11 + 2 * 11);
    // A range past every station reads nothing but its searches.
    TPN2Reader again(path);
    got.clear();
    ASSERT_EQ(ForEachScanRecord(again, 500, 600, [&](const DSnez &r) { got.push_back(r.Sta); }, {}), ScanRangeLoaded);
    EXPECT_TRUE(got.empty());
    EXPECT_LE(again.RecordsRead(), 2 * 11);
}

TEST(ScanIndex, StationsOfARange)
{
    const struct {
        double start, end, step;
        std::vector<double> want;
    } cases[] = {
        {103.4, 107.0, 1.0, {103.4, 104, 105, 106, 107}},
        {100.0, 102.5, 1.0, {100, 101, 102, 102.5}},
        {-2.5, -0.5, 1.0, {-2.5, -2, -1, -0.5}},  // the first multiple floored, not truncated
        {5, 5, 1.0, {5}},
        {7, 5, 1.0, {5}},
    };
    for (const auto &c : cases) {
        std::vector<double> got;
        std::string why;
        ASSERT_TRUE(ScanIndexStations(c.start, c.end, c.step, got, why)) << why;
        ASSERT_EQ(got.size(), c.want.size()) << c.start;
        for (std::size_t i = 0; i < got.size(); ++i)
            EXPECT_NEAR(got[i], c.want[i], 1e-9);
    }
    // A step that is no step, a start of the no-value station, a range no number: refused.
    std::vector<double> got;
    std::string why;
    EXPECT_FALSE(ScanIndexStations(0, 10, 0, got, why));
    EXPECT_FALSE(ScanIndexStations(0, 10, -1, got, why));
    EXPECT_FALSE(ScanIndexStations(ScanNoStation, 10, 1, got, why));
    EXPECT_EQ(why, "count");
    EXPECT_FALSE(ScanIndexStations(NAN, 10, 1, got, why));
    EXPECT_TRUE(got.empty());
}

// Far from zero a double cannot tell neighbouring multiples of a small step apart (a count kept in
// a double stopped counting there): such a range is refused, one the step resolves is listed.
TEST(ScanIndex, StationsTheStepCannotTellApartAreRefused)
{
    constexpr double k52 = 4503599627370496.0;  // 2^52
    const struct {
        double start, end, step;
        std::vector<double> want;  // empty: refused
    } cases[] = {
        {1e16, 1e16 + 10, 1.0, {}},
        {-1e16 - 10, -1e16, 1.0, {}},
        {2 * k52, 2 * k52 + 8, 1.0, {}},
        {k52 - 8, k52, 1.0, {}},  // the end lies where the step no longer counts
        {1e16, 1e16 + 10, 10.0, {1e16, 1e16 + 10}},
        {k52 - 4, k52 - 1, 1.0, {k52 - 4, k52 - 3, k52 - 2, k52 - 1}},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.start);
        std::vector<double> got;
        std::string why;
        const bool listed = ScanIndexStations(c.start, c.end, c.step, got, why);
        if (c.want.empty()) {
            EXPECT_FALSE(listed);
            EXPECT_EQ(why, "resolution");
            EXPECT_TRUE(got.empty());
        } else {
            ASSERT_TRUE(listed) << why;
            EXPECT_EQ(got, c.want);
        }
    }
}

TEST_F(ScanStationsTest, IndexCountsAndStationPoints)
{
    const std::string path = Fixture();
    std::vector<double> stations;
    std::string why;
    ASSERT_TRUE(ScanIndexStations(99.0, 110.5, 1.0, stations, why));
    std::vector<DSPos> index;
    ASSERT_TRUE(BuildScanIndex(path, stations, 0.05, index));
    ASSERT_EQ(index.size(), stations.size());
    // 99 and 110.5 hold nothing; 100 has 100.00 .. 100.05 (the window's end included); 109 has
    // 108.95 .. 109.05; 110 has 109.95 .. 109.99.
    EXPECT_EQ(index.front().Count, 0);
    EXPECT_EQ(index[1].Count, 6);
    EXPECT_EQ(index[10].Count, 11);
    EXPECT_EQ(index[11].Count, 5);
    EXPECT_EQ(index.back().Count, 0);
    EXPECT_EQ(index[1].Pos, TPN2Reader::OffsetOf(2));
    EXPECT_EQ(FindScanStationPos(index, 109.0005), index[10].Pos);
    EXPECT_EQ(FindScanStationPos(index, 109.0015), 0);  // within 0.002 but not 0.001
    EXPECT_EQ(FindScanStationPos(index, 55), 0);

    // A station's points from its stored offset, appended; the same from the start of the file.
    std::vector<TTunPnt> points(3);
    EXPECT_EQ(ReadScanStationPoints(path, index[10].Pos, points, 0.05, 109.0), 14);
    EXPECT_EQ(points[3].err_no, 1);
    EXPECT_NEAR(points[3].e, 2000.0 + 895, 1e-9);
    EXPECT_NEAR(points[3].n, 1000.0 + 895, 1e-9);
    EXPECT_NEAR(points[3].z, 50.0 + 895, 1e-9);
    std::vector<TTunPnt> again;
    EXPECT_EQ(ReadScanStationPoints(path, 0, again, 0.05, 109.0), 11);
    // A stored offset that belongs to another station still finds the station's points.
    again.clear();
    EXPECT_EQ(ReadScanStationPoints(path, index[1].Pos, again, 0.05, 109.0), 11);
    EXPECT_EQ(ReadScanStationPoints(dir + "/none.PN2", 0, again, 0.05, 109.0), 0);
}

}  // namespace
