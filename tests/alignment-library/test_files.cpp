// Alignment text files (.rod, .ele) and the binary alignment file (.bvf): hand-written fixtures of
// each accepted header, byte-exact writing, round trips, and every refusal.
#include "Alinex.h"
#include "alinex_fixtures.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <locale>
#include <numbers>
#include <sstream>
#include <string>
#include <vector>

namespace {
namespace fs = std::filesystem;
constexpr double kPi = std::numbers::pi;

std::string Data(const char *name) { return std::string(GALLERIX_TEST_DATA) + "/" + name; }

std::string Slurp(const std::string &path)
{
    std::ifstream in(path, std::ios::binary);
    std::stringstream ss;
    ss << in.rdbuf();
    return ss.str();
}


// ---- hand-written fixtures ------------------------------------------------------------------------

TEST(AlinexTextFiles, RouteV20WithCommentsSplitRecordsAndMissingMultiplier)
{
    TRoad road;
    ASSERT_EQ(road.ReadLinear(Data("v20_mixed.rod").c_str()), 1);
    // The third record starts within 0.001 of the second and is left out.
    ASSERT_EQ(road.N, 3);
    ASSERT_EQ(road.Segs.size(), 3u);
    EXPECT_STREQ(road.Segs[0]->Name, "Line");
    EXPECT_STREQ(road.Segs[1]->Name, "Clothoid");
    EXPECT_STREQ(road.Segs[2]->Name, "Circle");
    EXPECT_EQ(road.Segs[1]->IOStaMult, 1.0); // not in the record
    EXPECT_EQ(road.Segs[1]->DirFlag, 1);
    EXPECT_EQ(road.Segs[1]->A, 100.0);
    EXPECT_EQ(road.Segs[2]->CN, 200.0); // the arc's centre is taken as it stands
    EXPECT_EQ(road.Segs[2]->CE, 100.0);
    EXPECT_EQ(road.StartSta, 0.0);
    EXPECT_EQ(road.EndSta, 357.0796);
    EXPECT_NEAR(road.TotalLength, 100 + 50 + 157.0796, 1e-9);
    EXPECT_FALSE(road.IsCS);
    double E, N, D;
    int idx;
    ASSERT_EQ(road.CalcStaCoord(50, E, N, D, idx), 1);
    EXPECT_NEAR(E, 0.0, 1e-12);
    EXPECT_NEAR(N, 50.0, 1e-12);
    ASSERT_EQ(road.CalcStaCoord(125, E, N, D, idx), 1);
    EXPECT_NEAR(E, 0.26040, 1e-5); // the clothoid's point, as from its constructor
    EXPECT_NEAR(N, 124.99756, 1e-5);
}

TEST(AlinexTextFiles, RouteV21WithConcentricLines)
{
    TRoad road;
    road.AddCSArcList("old line");
    ASSERT_EQ(road.ReadLinear(Data("v21_concentric.rod").c_str()), 1);
    ASSERT_EQ(road.N, 2);
    EXPECT_TRUE(road.IsCS);
    EXPECT_TRUE(road.IsValid);
    THSegment *cs = road.Segs[1];
    EXPECT_STREQ(cs->Name, "LineCS");
    EXPECT_NEAR(cs->Azm, std::atan2(105.0, 105.0), 1e-12); // from the end points
    EXPECT_EQ(cs->IOStaMult, 0.952381);
    EXPECT_EQ(cs->RefR, 100.0);
    EXPECT_EQ(cs->BCSta, 100.0);
    EXPECT_EQ(cs->ECE, 100.0);
    EXPECT_EQ(cs->IPN, 200.0);
    EXPECT_NEAR(cs->CE, 100.0, 1e-9); // reference centre recomputed
    EXPECT_NEAR(cs->CN, 100.0, 1e-9);
    const char *want[] = {"IP,1,0.0000,100.0000", "", "/ kept as it stands", "IP,2,200.0000,0.0000"};
    ASSERT_EQ(road.CSArcList.size(), 4u);
    for (int i = 0; i < 4; ++i) {
        char buf[260] = "x";
        road.GetCSArcList(i, buf);
        EXPECT_STREQ(buf, want[i]);
    }
}

TEST(AlinexTextFiles, ProfileHeadersV20V21V22)
{
    for (const char *name : {"v20.ele", "v21.ele", "v22.ele"}) {
        TRoad road;
        ASSERT_EQ(road.ReadElevation(Data(name).c_str()), 1) << name;
        ASSERT_EQ(road.VN, 2) << name;
        EXPECT_STREQ(road.VSegs[0]->Name, "Line");
        EXPECT_STREQ(road.VSegs[1]->Name, "Curve");
        EXPECT_EQ(road.VSegs[1]->G2, -2.0) << name;
        EXPECT_EQ(road.TotalLengthV, 200.0);
        EXPECT_NEAR(road.CalcElev(50), 11.0, 1e-12) << name;
        EXPECT_NEAR(road.CalcElev(150), 12.5, 1e-12) << name; // middle of the crest curve
    }
    TRoad road;
    EXPECT_EQ(road.ReadLinear(Data("v22.ele").c_str()), 0); // "Route V2.2" is a profile header only
}

// ---- writing -------------------------------------------------------------------------------------

void BuildWritten(TRoad &road)
{
    ASSERT_TRUE(road.AddLine(0, 0, 0, 100, 0, 100, -1));
    ASSERT_TRUE(road.AddClothoid(100, 0, 100, 150, 2.08101, 149.92193, 200, 100, 0, 1));
    ASSERT_TRUE(road.AddSubwayClothoid(200, 10, 200, 250, 12.091, 250, 200, 100, 0.5, 1, 0.479425538604203,
                                       0.8775825618903728, 250, 200));
    ASSERT_TRUE(road.AddLineV(0, 10, 100, 12, 2));
    ASSERT_TRUE(road.AddCurveV(100, 12, 200, 12, 2, -2));
}

// A locale with a decimal comma and digit grouping, as a user's settings may install globally.
struct CommaPunct : std::numpunct<char> {
    char do_decimal_point() const override { return ','; }
    char do_thousands_sep() const override { return '.'; }
    std::string do_grouping() const override { return "\3"; }
};

TEST(AlinexTextFiles, WrittenByteForByteInTheCLocale)
{
    TempDir dir;
    TRoad road;
    BuildWritten(road);
    const std::locale previous = std::locale::global(std::locale(std::locale::classic(), new CommaPunct));
    const int h = road.WriteLinear(dir.File("out.rod").c_str());
    const int v = road.WriteElevation(dir.File("out.ele").c_str());
    TRoad back;
    const int rh = back.ReadLinear(dir.File("out.rod").c_str());
    std::locale::global(previous);
    ASSERT_EQ(h, 1);
    ASSERT_EQ(v, 1);
    EXPECT_EQ(Slurp(dir.File("out.rod")), Slurp(Data("written.rod")));
    EXPECT_EQ(Slurp(dir.File("out.ele")), Slurp(Data("written.ele")));
    ASSERT_EQ(rh, 1);
    EXPECT_EQ(back.N, 3);

    // The elements' own records, as the program's export calls them.
    std::ostringstream os;
    road.Segs[0]->PrintIt(os, 3);
    EXPECT_EQ(os.str(), "Line\r\n0.000,0.000,0.000,100.000,100.000,0.000,0.000000,1.000000");
    EXPECT_EQ(os.precision(), 3);
}

// No text of a number stands for one that is not finite: an element holding one was written as
// "inf", which the readers refuse. The writer writes nothing, and an older file stays.
TEST(AlinexTextFiles, AnElementHoldingANumberThatIsNotFiniteWritesNoFile)
{
    TempDir dir;
    const std::string rod = dir.File("kept.rod", "older rod"), ele = dir.File("kept.ele", "older ele");
    for (const double bad : {double(INFINITY), -double(INFINITY), std::nan("")}) {
        TRoad road;
        BuildWritten(road);
        road.Segs[1]->E2 = bad;
        road.VSegs[1]->G2 = bad;
        EXPECT_EQ(road.WriteLinear(rod.c_str()), 0) << bad;
        EXPECT_EQ(road.WriteElevation(ele.c_str()), 0) << bad;
        EXPECT_EQ(Slurp(rod), "older rod");
        EXPECT_EQ(Slurp(ele), "older ele");
        std::ostringstream os;
        road.Segs[1]->PrintIt(os, 4);
        EXPECT_TRUE(os.fail());
        EXPECT_EQ(os.str().find("inf"), std::string::npos);
        EXPECT_EQ(os.str().find("nan"), std::string::npos);
    }
}

TEST(AlinexTextFiles, NothingToWriteCreatesNoFile)
{
    TempDir dir;
    TRoad road;
    EXPECT_EQ(road.WriteLinear(dir.File("none.rod").c_str()), 0);
    EXPECT_EQ(road.WriteElevation(dir.File("none.ele").c_str()), 0);
    EXPECT_FALSE(fs::exists(dir.File("none.rod")));
    EXPECT_FALSE(fs::exists(dir.File("none.ele")));
    road.AddLine(0, 0, 0, 10, 0, 10, -1);
    EXPECT_EQ(road.WriteLinear((dir.File("") + "/missing/x.rod").c_str()), 0);
}

// Every kind written and read back answers the same queries to the written decimals.
TEST(AlinexTextFiles, RoundTripOfEveryKind)
{
    TempDir dir;
    TRoad road;
    AddEveryKind(road);
    road.AddCSArcList("IP,1,0.0000,100.0000");
    road.AddCSArcList("");
    ASSERT_EQ(road.N, 11);
    ASSERT_EQ(road.WriteLinear(dir.File("all.rod").c_str()), 1);
    TRoad back;
    ASSERT_EQ(back.ReadLinear(dir.File("all.rod").c_str()), 1);
    ASSERT_EQ(back.N, 11);
    EXPECT_TRUE(back.IsCS);
    ASSERT_EQ(back.CSArcList.size(), 2u);
    EXPECT_STREQ(back.CSArcList[0].Str, "IP,1,0.0000,100.0000");
    for (int i = 0; i < 11; ++i) {
        const THSegment *a = road.Segs[static_cast<size_t>(i)], *b = back.Segs[static_cast<size_t>(i)];
        EXPECT_STREQ(a->Name, b->Name);
        for (double d : {a->Sta1 - b->Sta1, a->E2 - b->E2, a->N2 - b->N2, a->R - b->R, a->A - b->A, a->R2 - b->R2,
                         a->SubSta - b->SubSta, a->RefR - b->RefR, a->BCE - b->BCE, a->IPN - b->IPN})
            EXPECT_LE(std::fabs(d), 0.00005) << a->Name; // 4 decimals
        EXPECT_LE(std::fabs(a->IOStaMult - b->IOStaMult), 5e-7) << a->Name; // 6 decimals
        EXPECT_EQ(a->DirFlag, b->DirFlag);
        if (std::strcmp(a->Name, "Circle") != 0) { // the arc's record has no azimuth
            EXPECT_LE(std::fabs(a->Azm - b->Azm), 0.005 / 3600 * kPi / 180) << a->Name; // hundredths of a second
        }
    }
    // Queries agree to the written decimals (a millimetre's fraction over a 150 m element).
    std::vector<int> answered(11, 0);
    for (double s = 0; s <= 1650; s += 7.3) {
        double e1, n1, d1, e2, n2, d2;
        int i1 = -1, i2 = -1;
        const int r1 = road.CalcStaCoord(s, e1, n1, d1, i1);
        const int r2 = back.CalcStaCoord(s, e2, n2, d2, i2);
        ASSERT_EQ(r1, r2) << s;
        if (r1 != 1)
            continue;
        ++answered[static_cast<size_t>(i1)];
        EXPECT_EQ(i1, i2) << s;
        EXPECT_LT(std::hypot(e1 - e2, n1 - n2), 0.001) << s << " " << road.Segs[static_cast<size_t>(i1)]->Name;
    }
    for (int i = 0; i < 11; ++i)
        EXPECT_GT(answered[static_cast<size_t>(i)], 2) << road.Segs[static_cast<size_t>(i)]->Name; // every kind answers
}

// ---- refusals --------------------------------------------------------------------------------------

const char kLine1[] = "Line\r\n0.0000,0.0000,0.0000,100.0000,100.0000,0.0000,0.000000,1.000000\r\n";
const char kLineCS[] = "LineCS\r\n100.0000,100.0000,-5.0000,157.0796,205.0000,100.0000,0.952381\r\n"
                       "100.0000,100.0000,100.0000,0.0000,257.0796,200.0000,100.0000,200.0000,0.0000\r\n";

TEST(AlinexTextFiles, HorizontalRefusalsLeaveNoElement)
{
    struct Case {
        const char *what;
        std::string content;
    } cases[] = {
        {"unknown keyword", std::string("Route V2.1\r\n3\r\n") + kLineCS + kLine1 + "Spiral\r\n1,2,3\r\n"},
        {"header with a trailing blank", std::string("Route V2.1 \r\n1\r\n") + kLine1},
        {"profile-only header", std::string("Route V2.2\r\n1\r\n") + kLine1},
        {"count of zero", std::string("Route V2.1\r\n0\r\n") + kLine1},
        {"no count", "Route V2.1\r\n"},
        {"file ends before the elements", std::string("Route V2.1\r\n3\r\n") + kLine1},
        {"value that is not a number", "Route V2.1\r\n2\r\n" + std::string(kLine1) + "Line\r\n100,0,/,200,0,0,0\r\n"},
        {"record cut short", "Route V2.1\r\n1\r\nLine\r\n0.0000,0.0000,0.0000,100.0000"},
        {"keyword line too long", "Route V2.1\r\n1\r\n" + std::string(300, 'L') + "\r\n"},
        {"every element left out", "Route V2.1\r\n1\r\nLine\r\n5,0,0,5.0005,0,1,0\r\n"},
        {"station beyond the double range", "Route V2.1\r\n1\r\nLine\r\n0,0,0,1e400,0,100,0\r\n"},
        {"station inf", "Route V2.1\r\n1\r\nLine\r\n-inf,0,0,100,0,100,0\r\n"},
        {"coordinate nan", "Route V2.1\r\n1\r\nLine\r\n0,nan,0,100,0,100,0\r\n"},
        // An older runtime's marks for infinity and not-a-number, in the middle and at the end of a record.
        {"station 1.#INF", "Route V2.1\r\n1\r\nLine\r\n0,0,0,1.#INF,0,100,0\r\n"},
        {"coordinate -1.#IND", "Route V2.1\r\n1\r\nLine\r\n-1.#IND,0,0,100,0,100,0\r\n"},
        {"last value 1.#QNAN", "Route V2.1\r\n1\r\nLine\r\n0,0,0,100,0,100,1.#QNAN\r\n"},
    };
    TempDir dir;
    for (const Case &c : cases) {
        TRoad road;
        road.AddLine(0, 0, 0, 10, 0, 10, -1);
        road.AddCSArcList("stale");
        ASSERT_EQ(road.ReadLinear(dir.File("bad.rod", c.content).c_str()), 0) << c.what;
        EXPECT_EQ(road.N, 0) << c.what;
        EXPECT_TRUE(road.Segs.empty()) << c.what;
        EXPECT_FALSE(road.IsCS) << c.what;
        EXPECT_TRUE(road.IsValid) << c.what;
        double E, N, D;
        int idx;
        EXPECT_EQ(road.CalcStaCoord(5, E, N, D, idx), 0) << c.what;
    }
    TRoad road;
    road.AddLine(0, 0, 0, 10, 0, 10, -1);
    EXPECT_EQ(road.ReadLinear(dir.File("does-not-exist.rod").c_str()), 0);
    EXPECT_EQ(road.N, 1); // a file that cannot be opened changes nothing
}

TEST(AlinexTextFiles, ProfileRefusals)
{
    TempDir dir;
    const std::string curve = "Curve\r\n100,12,200,12,2,-2\r\n";
    auto withProfile = [](TRoad &road) {
        road.AddLineV(0, 10, 100, 12, 2);
        road.AddLineV(100, 12, 200, 14, 2);
    };
    {
        TRoad road;
        withProfile(road);
        EXPECT_EQ(road.ReadElevation(dir.File("h.ele", "Route V3.0\r\n1\r\n" + curve).c_str()), 0);
        EXPECT_EQ(road.VN, 2); // a wrong header keeps the profile
    }
    // ele_count_line_not_positive: a count line that is no positive number was read as an empty
    // profile after the profile had been cleared; it refuses the file, and the profile stays.
    for (const std::string &body : {"0\r\n" + curve, "nan\r\n" + curve, "-3\r\n" + curve, std::string(""),
                                    std::string("/ only a comment\r\n\r\n"), "x2\r\n" + curve}) {
        TRoad road;
        withProfile(road);
        EXPECT_EQ(road.ReadElevation(dir.File("z.ele", "Route V2.0\r\n" + body).c_str()), 0) << body;
        EXPECT_EQ(road.VN, 2) << body;
        EXPECT_EQ(road.VSegs.size(), 2u) << body;
    }
    for (const std::string &body : {std::string("2\r\n") + curve + "Spiral\r\n1,2,3,4,5\r\n", std::string("3\r\n") + curve,
                                    std::string("1\r\nLine\r\n0,10,x,12,2\r\n"),
                                    std::string("1\r\nLine\r\n0,10,1e400,12,2\r\n"),
                                    std::string("1\r\nLine\r\n0,10,100,inf,2\r\n"),
                                    std::string("1\r\nLine\r\n0,10,1.#INF,12,2\r\n"),
                                    std::string("1\r\nLine\r\n0,10,100,12,1.#IND\r\n"),
                                    // Finite numbers whose elevations are not: a grade difference, a
                                    // rise over the element beyond the double range (read -inf, NaN).
                                    std::string("1\r\nCurve\r\n0,0,10,0,1.7e308,-1.7e308\r\n"),
                                    std::string("1\r\nLine\r\n0,0,10,0,1.8e307\r\n")}) {
        TRoad road;
        withProfile(road);
        EXPECT_EQ(road.ReadElevation(dir.File("bad.ele", "Route V2.0\r\n" + body).c_str()), 0) << body;
        EXPECT_EQ(road.VN, 0) << body;
        EXPECT_TRUE(road.VSegs.empty()) << body;
    }
}

// ---- binary alignment file ---------------------------------------------------------------------------

class Bvf {
public:
    void I32(std::int32_t v)
    {
        for (int i = 0; i < 4; ++i)
            bytes.push_back(static_cast<char>((static_cast<std::uint32_t>(v) >> (8 * i)) & 0xff));
    }
    void F64(double v)
    {
        std::uint64_t u;
        std::memcpy(&u, &v, 8);
        for (int i = 0; i < 8; ++i)
            bytes.push_back(static_cast<char>((u >> (8 * i)) & 0xff));
    }
    void Text(const char *s, size_t size)
    {
        std::string f(size, '\0');
        std::memcpy(f.data(), s, std::min(size - 1, std::strlen(s)));
        bytes += f;
    }
    std::string bytes;
};

// Version, a line and a subway transition, one arc text line, a grade line and a curve, both skipped
// tables with a row each, margin 1.5, a left section at 30 and one at 35 (two parts), a right one.
std::string SampleBvf(const char *version = "V1.0", double secondLeftSta = 35, double curveG1 = 2.0)
{
    Bvf b;
    b.Text(version, 20);
    b.I32(2);
    b.I32(1);
    for (double v : {0.0, 0.0, 0.0, 100.0, 100.0, 0.0, 0.0})
        b.F64(v);
    b.F64(0);
    b.I32(7);
    for (double v : {100.0, 100.0, 0.0, 150.0, 150.0, 2.091, 0.0})
        b.F64(v);
    b.F64(200);
    b.I32(1);
    b.F64(100);
    b.F64(1); // SubSta
    b.F64(2); // SubSin
    b.F64(3); // SubCos
    b.F64(4); // SubR
    b.F64(0);
    b.I32(1);
    b.Text("IP,1,0.0000,100.0000", 256);
    b.I32(2);
    b.I32(1);
    for (double v : {0.0, 10.0, 100.0, 12.0, 2.0, 0.0})
        b.F64(v);
    b.I32(2);
    for (double v : {100.0, 12.0, 200.0, 12.0, curveG1, -2.0})
        b.F64(v);
    b.I32(1); // first skipped table: one row, K = 3
    b.I32(0);
    b.F64(0);
    b.I32(3);
    b.Text("row", 50);
    b.F64(1);
    b.F64(2);
    b.I32(1); // second skipped table
    b.Text("row", 50);
    b.F64(1);
    b.F64(2);
    b.F64(3);
    b.F64(1.5);
    b.I32(0);
    b.I32(2);
    b.F64(30);
    b.I32(1);
    b.F64(3); // width, dz, slope
    b.F64(0);
    b.F64(-2);
    b.F64(secondLeftSta);
    b.I32(2);
    for (double v : {3.0, 0.0, -2.0, 1.0, -0.2, 0.0})
        b.F64(v);
    b.I32(1);
    b.F64(100);
    b.I32(1);
    b.F64(3);
    b.F64(0);
    b.F64(-2);
    return b.bytes;
}

void Prepared(TRoad &road)
{
    road.AddLine(0, 0, 0, 500, 0, 500, -1);
    road.AddLineV(0, 0, 500, 5, 1);
    road.AddCSArcList("before");
    road.AddXSlope(250, 1, false);
    road.XSlopeMargin = 7;
}

TEST(AlinexBinaryFile, EveryModeReplacesItsParts)
{
    TempDir dir;
    const std::string file = dir.File("a.bvf", SampleBvf("v1.0")); // the version in any case
    {
        TRoad road;
        Prepared(road);
        ASSERT_TRUE(road.ReadBVF(file.c_str(), -1));
        ASSERT_EQ(road.N, 2);
        EXPECT_STREQ(road.Segs[1]->Name, "ClothoidSub");
        EXPECT_EQ(road.Segs[1]->SubSta, 1);
        EXPECT_EQ(road.Segs[1]->SubSin, 2);
        EXPECT_EQ(road.Segs[1]->SubCos, 3);
        EXPECT_EQ(road.Segs[1]->SubR, 4);
        ASSERT_EQ(road.CSArcList.size(), 1u);
        EXPECT_STREQ(road.CSArcList[0].Str, "IP,1,0.0000,100.0000");
        EXPECT_EQ(road.VN, 2);
        EXPECT_EQ(road.EndSta, 150.0); // CalcLength ran
        EXPECT_EQ(road.XSlopeMargin, 1.5);
        EXPECT_EQ(road.XSlopeLN, 2);
        EXPECT_EQ(road.XSlopeRN, 1);
        EXPECT_NEAR(road.CalcXSlopeElev(35, -3.5), -0.16 + 0.1, 1e-12); // left section at 35, part 2
    }
    {
        TRoad road;
        Prepared(road);
        ASSERT_TRUE(road.ReadBVF(file.c_str(), 1));
        EXPECT_EQ(road.N, 1);
        EXPECT_STREQ(road.CSArcList[0].Str, "before");
        EXPECT_EQ(road.VN, 2);
        EXPECT_EQ(road.XSlopeRN, 1);
        EXPECT_EQ(road.XSlopeR[0]->Sta, 250);
        EXPECT_EQ(road.XSlopeMargin, 1.5);
    }
    {
        TRoad road;
        Prepared(road);
        ASSERT_TRUE(road.ReadXSlope(file.c_str()));
        EXPECT_EQ(road.N, 1);
        EXPECT_EQ(road.VN, 1);
        EXPECT_EQ(road.EndSta, 0.0); // CalcLength did not run
        EXPECT_EQ(road.XSlopeLN, 2);
    }
    {
        TRoad road;
        Prepared(road);
        ASSERT_TRUE(road.ReadBVF(file.c_str(), 5));
        EXPECT_EQ(road.N, 1);
        EXPECT_EQ(road.VN, 1);
        EXPECT_EQ(road.XSlopeRN, 1);
        EXPECT_EQ(road.XSlopeMargin, 1.5);
    }
    {
        TRoad road; // the text readers hand .bvf files on
        ASSERT_EQ(road.ReadLinear(file.c_str()), 1);
        ASSERT_EQ(road.ReadElevation(file.c_str()), 1);
        EXPECT_EQ(road.N, 2);
        EXPECT_EQ(road.VN, 2);
    }
}

// bvf_cross_slope_refused_after_replacing: a repeated or NaN cross-slope station was refused only
// after the horizontal and vertical parts and the margin had been replaced; the whole file is now
// checked first, so a refused file changes nothing in any mode.
TEST(AlinexBinaryFile, RefusedCrossSlopeChangesNothing)
{
    TempDir dir;
    for (double second : {30.0, 30.000001}) {
        const std::string file = dir.File("d.bvf", SampleBvf("V1.0", second));
        for (int mode : {-1, 10}) {
            TRoad road;
            Prepared(road);
            EXPECT_FALSE(road.ReadBVF(file.c_str(), mode)) << second << " mode " << mode;
            EXPECT_EQ(road.N, 1) << second;
            EXPECT_EQ(road.VN, 1) << second;
            EXPECT_STREQ(road.CSArcList[0].Str, "before") << second;
            EXPECT_EQ(road.XSlopeMargin, 7) << second;
            EXPECT_EQ(road.XSlopeLN, 0) << second;
            ASSERT_EQ(road.XSlopeRN, 1) << second;
            EXPECT_EQ(road.XSlopeR[0]->Sta, 250) << second;
        }
        TRoad road; // a mode that leaves the cross slope alone reads the rest
        Prepared(road);
        EXPECT_TRUE(road.ReadBVF(file.c_str(), 0)) << second;
        EXPECT_EQ(road.N, 2) << second;
    }
}

// A curve whose elevations overflow (its bend over 100 m at a grade of 1.7e308 %) was kept, and the
// profile read -inf: the modes that take the profile refuse the file and change nothing.
TEST(AlinexBinaryFile, ProfileWhoseElevationsOverflowChangesNothing)
{
    TempDir dir;
    const std::string file = dir.File("o.bvf", SampleBvf("V1.0", 35, 1.7e308));
    for (int mode : {-1, 1}) {
        TRoad road;
        Prepared(road);
        EXPECT_FALSE(road.ReadBVF(file.c_str(), mode)) << mode;
        EXPECT_EQ(road.N, 1) << mode;
        ASSERT_EQ(road.VN, 1) << mode;
        EXPECT_EQ(road.VSegs[0]->Z2, 5) << mode;
        EXPECT_EQ(road.XSlopeMargin, 7) << mode;
    }
    TRoad road; // the alignment alone is read
    Prepared(road);
    EXPECT_TRUE(road.ReadBVF(file.c_str(), 0));
    EXPECT_EQ(road.N, 2);
    EXPECT_EQ(road.VN, 1);
}

// bvf_short_or_damaged: any cut of the file, a wrong version or an impossible count is refused and
// the road keeps everything it had.
TEST(AlinexBinaryFile, ShortOrDamagedFileChangesNothing)
{
    TempDir dir;
    const std::string good = SampleBvf();
    std::vector<std::pair<std::string, std::string>> cases = {{"wrong version", SampleBvf("V2.0")}};
    for (size_t cut : {0, 10, 20, 23, 24, 60, 100, 200, 400, 700, 800, 900})
        if (cut < good.size())
            cases.push_back({"cut at " + std::to_string(cut), good.substr(0, cut)});
    cases.push_back({"cut before the last part", good.substr(0, good.size() - 1)});
    std::string huge = good;
    huge[20] = '\xff';
    huge[21] = '\xff';
    huge[22] = '\xff';
    huge[23] = '\x7f'; // NH = 2^31 - 1
    cases.push_back({"huge element count", huge});
    std::string negative = good;
    negative[23] = '\x80';
    cases.push_back({"negative element count", negative});
    for (const auto &c : cases) {
        TRoad road;
        Prepared(road);
        EXPECT_FALSE(road.ReadBVF(dir.File("bad.bvf", c.second).c_str(), -1))
            << c.first;
        EXPECT_EQ(road.N, 1) << c.first;
        EXPECT_EQ(road.VN, 1) << c.first;
        EXPECT_EQ(road.XSlopeRN, 1) << c.first;
        EXPECT_EQ(road.XSlopeMargin, 7) << c.first;
        EXPECT_STREQ(road.CSArcList[0].Str, "before") << c.first;
    }
    TRoad road;
    EXPECT_FALSE(road.ReadBVF(dir.File("nothing.bvf").c_str(), -1));
}

// No double of the file has a meaning as NaN or an infinity: one anywhere (an element, the profile, a
// skipped table's number, the margin, a cross-slope station or part) is a damaged file in every mode.
// A NaN station of the cross slope was read before by the modes that leave the cross slope alone.
TEST(AlinexBinaryFile, ADoubleThatIsNotFiniteIsADamagedFile)
{
    TempDir dir;
    const std::string good = SampleBvf();
    for (const double value : {100.0, 2.091, 200.0, 12.0, 1.5, 30.0, 35.0, -0.2})
        for (const double bad : {double(INFINITY), -double(INFINITY), std::nan("")}) {
            std::string from(8, '\0'), to(8, '\0');
            std::memcpy(from.data(), &value, 8);
            std::memcpy(to.data(), &bad, 8);
            std::string bytes = good;
            const size_t at = bytes.find(from);
            ASSERT_NE(at, std::string::npos) << value;
            bytes.replace(at, 8, to);
            const std::string file = dir.File("nf.bvf", bytes);
            for (int mode : {-1, 0, 1, 10}) {
                TRoad road;
                Prepared(road);
                EXPECT_FALSE(road.ReadBVF(file.c_str(), mode)) << value << " " << bad << " mode " << mode;
                EXPECT_EQ(road.N, 1);
                EXPECT_EQ(road.VN, 1);
                EXPECT_EQ(road.XSlopeMargin, 7);
            }
        }
    // The binary profile record: a double that is not finite leaves the element as it was.
    TVLine l(0, 10, 100, 12, 2);
    std::stringstream ss;
    l.PrintBin(ss);
    std::string bytes = ss.str();
    const double bad = INFINITY;
    std::memcpy(bytes.data() + 20 + 8, &bad, 8);  // Z1
    std::stringstream in(bytes.substr(20));
    TVLine back(1, 2, 3, 4, 5);
    back.ReadBin(in);
    EXPECT_TRUE(in.fail());
    EXPECT_EQ(back.Sta1, 1);
    EXPECT_EQ(back.Z1, 2);
}

TEST(AlinexBinaryFile, VerticalBinaryRecords)
{
    TVCurve c(100, 12, 200, 12, 2, -2);
    std::stringstream ss;
    c.PrintBin(ss);
    EXPECT_EQ(ss.str().size(), 68u);
    TVLine l(0, 10, 100, 12, 2);
    std::stringstream sl;
    l.PrintBin(sl);
    EXPECT_EQ(sl.str().size(), 60u);
    char name[20];
    ss.read(name, 20);
    EXPECT_STREQ(name, "Curve");
    TVCurve back;
    back.ReadBin(ss);
    EXPECT_EQ(back.Sta1, 100);
    EXPECT_EQ(back.Z1, 12);
    EXPECT_EQ(back.Sta2, 200);
    EXPECT_EQ(back.Z2, 12);
    EXPECT_EQ(back.G1, 2);
    EXPECT_EQ(back.G2, -2);
}

} // namespace
