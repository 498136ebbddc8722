// The project file on its own: fixtures built field by field from the layout,
// the reader's refusals, the round trip of a full design, and the safe write.
#include "ProjectFile.h"

#include "FilePaths.h"
#include "ModelCommon.h"
#include "ModelGlobals.h"
#include "ShellTestSupport.h"
#include "TRoad.h"
#include "TextCodec.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <csignal>
#include <filesystem>
#include <cstring>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

namespace {

// Little-endian fields appended one by one, independently of the program's writer.
struct Fixture {
    std::vector<std::uint8_t> b;
    Fixture& i32(std::int32_t v)
    {
        for (int k = 0; k < 4; ++k) b.push_back(static_cast<std::uint8_t>(static_cast<std::uint32_t>(v) >> (8 * k)));
        return *this;
    }
    Fixture& f64(double v)
    {
        std::uint64_t u;
        std::memcpy(&u, &v, 8);
        for (int k = 0; k < 8; ++k) b.push_back(static_cast<std::uint8_t>(u >> (8 * k)));
        return *this;
    }
    Fixture& text(const std::string& ascii, std::size_t size)
    {
        for (std::size_t k = 0; k < size; ++k) b.push_back(k < ascii.size() ? static_cast<std::uint8_t>(ascii[k]) : 0);
        return *this;
    }
    std::size_t size() const { return b.size(); }
};

// An empty project: no alignment, empty tables, no sections, no used grid rows.
Fixture EmptyProject(const char* version = "V1.5", int workMode = 0)
{
    Fixture f;
    f.text(version, 20);
    if (std::string(version) != "V1.0") f.i32(workMode).f64(1.5).f64(2.5).f64(3.5);
    f.f64(0).f64(0).f64(0);         // spare values, station interval
    f.i32(0).i32(0).i32(0);         // NH, NV, reserved
    f.i32(0);                       // NS
    f.i32(0).i32(0);                // NO, percent flag
    f.i32(0).i32(0).i32(0);         // NT, ND, NC
    f.i32(0).f64(0).f64(0);         // IP type and start stations
    f.i32(0).i32(7).i32(0).i32(4);  // nHIP, its columns, nArc, its columns
    f.i32(0);                       // nV
    f.i32(0).i32(4);                // nArc2, its columns
    f.f64(0).i32(0);                // concentric start station and input flag
    return f;
}

// Offsets of the counts in the empty "V1.5" fixture.
enum : std::size_t {
    atNH = 72, atNV = 76, atNS = 84, atNO = 88, atNT = 96, atND = 100, atNC = 104,
    atHIP = 128, atHIPCols = 132, atArc = 136, atArcCols = 140, atV = 144, atArc2 = 148, atArc2Cols = 152
};

void Patch(std::vector<std::uint8_t>& b, std::size_t at, std::int32_t v)
{
    for (int k = 0; k < 4; ++k) b[at + k] = static_cast<std::uint8_t>(static_cast<std::uint32_t>(v) >> (8 * k));
}

TProjectSource EmptySource(const TProjectPages& pages)
{
    TProjectSource s;
    s.WorkMode = 0;
    s.CptN = 1.5;
    s.CptE = 2.5;
    s.CptA = 3.5;
    s.Pages = &pages;
    return s;
}

TProjectPages EmptyPages()
{
    TProjectPages p;
    p.HIP.Cols = 7;
    p.Arc.Cols = 4;
    p.V.Cols = 4;
    p.Arc2.Cols = 4;
    return p;
}

TEST(ProjectFileLayout, AnEmptyProjectIsItsFieldsAndNothingElse)
{
    const TProjectPages pages = EmptyPages();
    const std::vector<std::uint8_t> bytes = ProjectFileBytes(EmptySource(pages));
    EXPECT_EQ(bytes.size(), 168u);
    EXPECT_EQ(bytes, EmptyProject().b);
    EXPECT_EQ(EmptyProject("V1.0").size(), 140u);
}

TEST(ProjectFileLayout, ReadingAnEmptyProjectGivesAnEmptyAlignment)
{
    for (const char* version : {"V1.5", "v1.5", "V1.0"}) {
        TProjectData data;
        ASSERT_EQ(ReadProjectBytes(EmptyProject(version).b, 0, data), "") << version;
        ASSERT_TRUE(data.Road);
        EXPECT_EQ(data.Road->N, 0);
        EXPECT_EQ(data.Road->VN, 0);
        EXPECT_EQ(data.Road->StaInterval, 0.0);
        EXPECT_EQ(data.HasHeader, std::string(version) != "V1.0") << version;
        EXPECT_EQ(data.Pages, EmptyPages());
        if (data.HasHeader) {
            EXPECT_EQ(data.CptA, 3.5);
        }
    }
}

TEST(ProjectFileRefusals, AnotherWorkModeIsRefusedWithItsMessage)
{
    struct Case {
        int current, stored;
        const char* message;
    };
    const Case cases[] = {
        {0, 1, "[일반 터널] 입니다. [슬로프] 프로젝트를 열 수 없습니다."},
        {0, 2, "[일반 터널] 입니다. [수직구] 프로젝트를 열 수 없습니다."},
        {1, 0, "[슬로프] 입니다. [일반 터널] 프로젝트를 열 수 없습니다."},
        {1, 2, "[슬로프] 입니다. [수직구] 프로젝트를 열 수 없습니다."},
        {2, 0, "[수직구] 입니다. [일반 터널] 프로젝트를 열 수 없습니다."},
        {2, 1, "[수직구] 입니다. [슬로프] 프로젝트를 열 수 없습니다."},
        {1, 1, ""},
        {2, 7, ""},  // a mode outside the three is accepted
        {0, -1, ""},
    };
    for (const Case& c : cases) {
        TProjectData data;
        data.CptN = 99;
        EXPECT_EQ(ReadProjectBytes(EmptyProject("V1.5", c.stored).b, c.current, data), c.message)
            << c.current << " " << c.stored;
        if (*c.message) {
            EXPECT_EQ(data.CptN, 99) << "a refusal leaves the output alone";
        }
    }
    // A "V1.0" file holds no work mode and opens in every mode.
    TProjectData data;
    EXPECT_EQ(ReadProjectBytes(EmptyProject("V1.0").b, 2, data), "");
}

TEST(ProjectFileRefusals, AnUnknownVersionIsRefused)
{
    for (const char* version : {"V1.6", "V2.0", "", "T_V1.0"}) {
        TProjectData data;
        EXPECT_EQ(ReadProjectBytes(EmptyProject(version).b, 0, data), ProjectVersionMessage) << version;
    }
}

TEST(ProjectFileRefusals, NegativeAndImpossibleCountsAreRefused)
{
    struct Case {
        std::size_t at;
        std::int32_t value;
    };
    const Case cases[] = {
        {atNH, -1}, {atNH, 1}, {atNH, INT32_MAX}, {atNV, -1}, {atNV, 2}, {atNV, INT32_MAX},
        {atNS, -1}, {atNS, 1 << 20}, {atNO, -5}, {atNO, 3}, {atNT, -1}, {atNT, 1}, {atND, -1}, {atND, 1},
        {atNC, -1}, {atNC, 1}, {atNC, INT32_MAX}, {atHIP, -1}, {atHIP, 1}, {atHIPCols, 0}, {atHIPCols, -7},
        {atHIPCols, 100000}, {atArc, -2}, {atArc, 9}, {atArcCols, 0}, {atV, -1}, {atV, 1}, {atArc2, -1},
        {atArc2, 1}, {atArc2Cols, 0}, {atArc2Cols, INT32_MAX},
    };
    for (const Case& c : cases) {
        std::vector<std::uint8_t> b = EmptyProject().b;
        Patch(b, c.at, c.value);
        TProjectData data;
        data.WorkMode = 42;
        EXPECT_EQ(ReadProjectBytes(b, 0, data), ProjectDamagedMessage) << "at " << c.at << " value " << c.value;
        EXPECT_EQ(data.WorkMode, 42);
        EXPECT_FALSE(data.Road);
    }
}

TEST(ProjectFileRefusals, ASectionWithAnImpossiblePieceCountIsRefused)
{
    for (std::int32_t pieces : {-1, 1, INT32_MAX}) {
        Fixture f;
        f.text("V1.5", 20).i32(0).f64(0).f64(0).f64(0);
        f.f64(0).f64(0).f64(20).i32(0).i32(0).i32(0).i32(0).i32(0).i32(0).i32(0).i32(0);
        f.i32(1).text("A", 256);
        for (int k = 0; k < 18; ++k) f.i32(k == 5 ? pieces : 0);
        f.i32(0).f64(0).f64(0).i32(0).i32(7).i32(0).i32(4).i32(0).i32(0).i32(4).f64(0).i32(0);
        TProjectData data;
        EXPECT_EQ(ReadProjectBytes(f.b, 0, data), ProjectDamagedMessage) << pieces;
    }
}

// A profile element of finite numbers whose elevations are not (a curve's grade difference beyond the
// double range) read -inf and NaN at every station of it; it is damaged as an infinite number is.
TEST(ProjectFileRefusals, AProfileElementWhoseElevationsOverflowIsRefused)
{
    const struct {
        std::int32_t code;
        double g1, g2;
        const char* message;
    } cases[] = {
        {2, 2, -2, ""},
        {2, 1.7e308, -1.7e308, ProjectDamagedMessage},
        {1, 1.8e307, 0, ProjectDamagedMessage},  // its rise over 10 m
        {1, 1.7e307, 0, ""},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.g1);
        std::vector<std::uint8_t> b = EmptyProject().b;
        Fixture record;
        record.i32(c.code).f64(0).f64(0).f64(10).f64(0).f64(c.g1).f64(c.g2);
        Patch(b, atNV, 1);
        b.insert(b.begin() + atNV + 4, record.b.begin(), record.b.end());
        TProjectData data;
        ASSERT_EQ(ReadProjectBytes(b, 0, data), c.message);
        if (*c.message) {
            EXPECT_FALSE(data.Road);
            continue;
        }
        ASSERT_EQ(data.Road->VN, 1);
        // What is read is written back byte for byte.
        const TProjectPages pages = EmptyPages();
        TProjectSource source = EmptySource(pages);
        source.Road = data.Road.get();
        EXPECT_EQ(ProjectFileBytes(source), b);
    }
    // The writer refuses what the reader would, and says where.
    TRoad* road = CreateTRoad();
    road->AddCurveV(0, 0, 10, 0, 1.7e308, -1.7e308);
    const TProjectPages pages = EmptyPages();
    TProjectSource source = EmptySource(pages);
    source.Road = road;
    std::string where;
    EXPECT_TRUE(ProjectFileBytes(source, &where).empty());
    EXPECT_EQ(where, "종단 선형");
    DeleteTRoad(road);
}

// ---- a design with everything the file holds ------------------------------

TSeg Line(double x1, double y1, double x2, double y2)
{
    TSeg s;
    s.SetLine(x1, y1, x2, y2);
    return s;
}

struct Design {
    TRoad* road = CreateTRoad();
    TSuperElev superElev;
    TOff off;
    TSel sel;
    std::vector<TSelSeg> dxf;
    std::vector<std::unique_ptr<TSect>> owned;
    std::vector<TSect*> sects;
    TProjectPages pages;

    Design()
    {
        TRoad& r = *road;
        r.Spare1 = 0.25;
        r.Spare2 = -7.5;
        r.StaInterval = 25;
        r.AddLine(0, 0, 0, 100, 0, 100, -1);
        r.AddCircle(100, 0, 100, 257.0796327, 100, 200, 100, -1);
        r.AddClothoid(300, 0, 300, 350, 2.081014, 349.921929, 200, 100, 0, 1);
        r.AddCubic(400, 0, 400, 450.078125, 2.0833333, 450, 200, 50, 0, 1);
        r.AddClothoidPart(500, 0, 500, 525, 1.0409634, 524.9690878, 200, 400, 100, 0, 1);
        r.AddSine(600, 0, 600, 650.0708, 1.85849, 650, 200, 50, 0.3, 1);
        r.AddSubwayClothoid(700, 0, 700, 750, 2.091, 750, 200, 100, 0, 1, 0, 1, 730, 200);
        r.AddLineCS(800, -5, 800, 850, -5, 850, 100, 900, 0, 900, 1057.0796327, 100, 1000, 0, 1000);
        r.AddCircleCS(900, -5, 900, 1057.0796327, 100, 1005, 105, 100, 900, 0, 900, 1057.0796327, 100, 1000, 0, 1000);
        r.AddClothoidCS(1100, 0, 1100, 1150, 2.081014, 1149.921929, 200, 100, 0, 1, 100, 1200, 0, 1200, 1357.0796327,
                        100, 1300, 0, 1300);
        r.AddCubicCS(1400, 0, 1400, 1450.078125, 2.0833333, 1450, 200, 50, 0, 1, 100, 1500, 0, 1500, 1657.0796327,
                     100, 1600, 0, 1600);
        r.AddLineV(0, 50, 400, 58, 2);
        r.AddCurveV(400, 58, 600, 59, 2, -1);
        r.AddLineV(600, 59, 1450, 50.5, -1);
        r.CalcLength();
        superElev.Add(0, 3.5, 3.5, 2, -2);
        superElev.Add(300, 3.5, 4.0, -2.5, 2.5);
        off.PctInput = 1;
        off.Add(0, 0.5, 0.2, 40);
        off.Add(500, 0.25, 0.1, 40);
        sel.Add(0, 300, "표준 A", "/data/a.dxf");
        sel.Add(300, 320, "변화구간", "");
        sel.Add(320, 1450, "표준 B", "");
        dxf.push_back({0, 0, "표준 A", "/data/a.dxf"});
        for (const char* name : {"표준 B", "표준 A"}) {
            auto s = std::make_unique<TSect>();
            s->Name = name;
            for (int kind : {0, 1, 2})
                for (int side : {-1, 1})
                    for (int layer : {0, 1, 2}) {
                        const double x = side * (1 + layer + kind * 0.1);
                        s->Insert(kind, -1, layer, Line(0, 5, x, 3), side);
                        if (layer == 1) s->Insert(kind, -1, layer, Line(x, 3, x, 0), side);
                    }
            owned.push_back(std::move(s));
        }
        std::swap(owned[0], owned[1]);  // name order
        for (auto& s : owned) sects.push_back(s.get());
        pages.IPType = 1;
        pages.IPSSta = 1234.5;
        pages.IPArcSSta = 10;
        pages.HIP = {5, {{"BP", "100", "200", "", ""}, {"IP1", "150.5", "260", "300", "40"}, {"EP", "180", "330", "", ""}}};
        pages.Arc = {4, {{"단곡선", "1", "2", "30"}}};
        pages.V = {4, {{"", "0", "50", ""}, {"VIP1", "400", "58", "200"}}};
        pages.Arc2 = {4, {{"A", "1", "2", "3"}, {"B", "4", "5", ""}}};
        pages.IPArcSSta2 = 5.5;
        pages.Arc2Input = 1;
    }
    ~Design() { DeleteTRoad(road); }

    TProjectSource Source()
    {
        TProjectSource s;
        s.WorkMode = 1;
        s.CptN = 4000.125;
        s.CptE = 2000.5;
        s.CptA = 45.3015;
        s.Road = road;
        s.SuperElev = &superElev;
        s.Off = &off;
        s.Sel = &sel;
        s.SectDxf = &dxf;
        s.Sects = &sects;
        s.Pages = &pages;
        return s;
    }
};

TProjectSource SourceOf(TProjectData& d, std::vector<TSect*>& sects)
{
    sects.clear();
    for (auto& s : d.Sects) sects.push_back(s.get());
    TProjectSource s;
    s.WorkMode = d.WorkMode;
    s.CptN = d.CptN;
    s.CptE = d.CptE;
    s.CptA = d.CptA;
    s.Road = d.Road.get();
    s.SuperElev = &d.SuperElev;
    s.Off = &d.Off;
    s.Sel = &d.Sel;
    s.SectDxf = &d.SectDxf;
    s.Sects = &sects;
    s.Pages = &d.Pages;
    return s;
}

TEST(ProjectFileRoundTrip, AFullDesignIsWrittenAgainByteForByte)
{
    Design design;
    ASSERT_EQ(design.road->N, 11);
    const std::vector<std::uint8_t> first = ProjectFileBytes(design.Source());
    TProjectData data;
    ASSERT_EQ(ReadProjectBytes(first, 1, data), "");
    std::vector<TSect*> sects;
    EXPECT_EQ(ProjectFileBytes(SourceOf(data, sects)), first);

    // What the design answers, the read project answers.
    TRoad& a = *design.road;
    TRoad& b = *data.Road;
    ASSERT_EQ(b.N, 11);
    ASSERT_EQ(b.VN, 3);
    for (int i = 0; i < 11; ++i) {
        EXPECT_STREQ(a.Segs[i]->Name, b.Segs[i]->Name);
        EXPECT_EQ(a.Segs[i]->IOStaMult, b.Segs[i]->IOStaMult) << a.Segs[i]->Name;
    }
    for (double s = 0; s <= 1450; s += 13.7) {
        double e1 = 0, n1 = 0, d1 = 0, e2 = 0, n2 = 0, d2 = 0;
        int i1 = -1, i2 = -1;
        EXPECT_EQ(a.CalcStaCoord(s, e1, n1, d1, i1), b.CalcStaCoord(s, e2, n2, d2, i2)) << s;
        EXPECT_EQ(i1, i2);
        EXPECT_EQ(e1, e2);
        EXPECT_EQ(n1, n2);
        EXPECT_EQ(a.CalcElev(s), b.CalcElev(s)) << s;
    }
    EXPECT_EQ(b.Spare2, -7.5);
    EXPECT_EQ(b.StaInterval, 25);
    ASSERT_EQ(data.Sel.Count, 3);
    EXPECT_EQ(data.Sel.Rows[0]->DxfName, "/data/a.dxf");
    EXPECT_EQ(data.Sel.Rows[1]->SectName, "변화구간");
    EXPECT_EQ(data.Off.PctInput, 1);
    ASSERT_EQ(data.Sects.size(), 2u);
    for (const auto& s : data.Sects)
        for (int k = 0; k < TSect::ListCount; ++k) EXPECT_GE(s->PieceCounts[k], 1) << s->Name << " list " << k;
    EXPECT_EQ(data.Pages, design.pages);
    EXPECT_EQ(data.Pages.V.Rows[0][0], "") << "an empty cell inside the used rows stays empty";
}

TEST(ProjectFileRoundTrip, EveryCutOfAFullFileIsRefused)
{
    Design design;
    const std::vector<std::uint8_t> full = ProjectFileBytes(design.Source());
    for (std::size_t n = 0; n < full.size(); ++n) {
        TProjectData data;
        ASSERT_EQ(ReadProjectBytes(std::span(full.data(), n), 1, data), ProjectDamagedMessage) << "cut at " << n;
    }
}

// No double of the file has a meaning as NaN or an infinity: one in the shaft centre, the alignment,
// a table, a section's piece or the pages is a damaged file (read before, it reached the grids, the
// drawing and the files written from them).
TEST(ProjectFileRoundTrip, ADoubleThatIsNotFiniteIsADamagedFile)
{
    Design design;
    const std::vector<std::uint8_t> full = ProjectFileBytes(design.Source());
    for (const double value : {4000.125, 45.3015, -7.5, 25.0, 257.0796327, 58.0, 3.5, 0.2, 1.1, 1234.5, 5.5})
        for (const double bad : {INFINITY, -INFINITY, NAN}) {
            SCOPED_TRACE(std::to_string(value) + " " + std::to_string(bad));
            std::uint8_t from[8], to[8];
            std::memcpy(from, &value, 8);
            std::memcpy(to, &bad, 8);
            std::vector<std::uint8_t> bytes = full;
            const auto at = std::search(bytes.begin(), bytes.end(), from, from + 8);
            ASSERT_NE(at, bytes.end());
            std::copy(to, to + 8, at);
            TProjectData data;
            EXPECT_EQ(ReadProjectBytes(bytes, 1, data), ProjectDamagedMessage);
        }
}

// The writer stores no double that is not finite: its own reader would refuse the file.
TEST(ProjectFileWrite, ADesignHoldingANumberThatIsNotFiniteGivesNoBytes)
{
    for (int field = 0; field < 4; ++field) {
        SCOPED_TRACE(field);
        Design design;
        TProjectSource src = design.Source();
        switch (field) {
        case 0: src.CptE = NAN; break;
        case 1: design.off.Rows[1]->VOff = INFINITY; break;
        case 2: design.pages.IPArcSSta = -INFINITY; break;
        case 3: design.owned[0]->PieceLists[4][0]->Length = NAN; break;
        }
        EXPECT_TRUE(ProjectFileBytes(src).empty());
    }
    Design design;
    EXPECT_FALSE(ProjectFileBytes(design.Source()).empty());
}

TEST(ProjectFileRoundTrip, ASectionNamedTwiceIsOneSection)
{
    Fixture f;
    f.text("V1.0", 20).f64(0).f64(0).f64(20).i32(0).i32(0).i32(0).i32(0).i32(0).i32(0).i32(0).i32(0);
    f.i32(2);
    for (int rec = 0; rec < 2; ++rec) {
        f.text("A", 256);
        for (int k = 0; k < 18; ++k) f.i32(k == 0 ? 1 : 0);
        const TSeg s = Line(0, 5, -1 - rec, 3);
        f.i32(s.Kind).i32(s.AzmMode);
        for (double v : {s.SX, s.SY, s.EX, s.EY, s.CX, s.CY, s.Radius, s.SAzm, s.EAzm, s.Angle, s.Length, s.SortKey})
            f.f64(v);
    }
    f.i32(0).f64(0).f64(0).i32(0).i32(7).i32(0).i32(4).i32(0).i32(0).i32(4).f64(0).i32(0);
    TProjectData data;
    ASSERT_EQ(ReadProjectBytes(f.b, 0, data), "");
    ASSERT_EQ(data.Sects.size(), 1u);
    ASSERT_EQ(data.Sects[0]->PieceLists[0].size(), 2u);
    EXPECT_EQ(data.Sects[0]->PieceLists[0][1]->EX, -2);
}

// Section names longer than the measured-section files hold: the project file keeps 255 bytes.

std::string Korean(int characters, const std::string &tail = "")  // two CP949 bytes each
{
    std::string s;
    for (int k = 0; k < characters; ++k) s += "단";
    return s + tail;
}

const std::string kLong = Korean(74, "-1");  // 150 bytes

// Sections named `names` (in name order), each with a piece; a station row and a drawing entry
// for each.
struct NamedDesign {
    std::vector<std::unique_ptr<TSect>> owned;
    std::vector<TSect*> sects;
    TSel sel;
    std::vector<TSelSeg> dxf;
    TProjectPages pages;

    explicit NamedDesign(const std::vector<std::string>& names)
    {
        pages.HIP.Cols = 7;
        pages.Arc.Cols = 4;
        pages.V.Cols = 4;
        pages.Arc2.Cols = 4;
        double sta = 0;
        for (const std::string& name : names) {
            auto s = std::make_unique<TSect>();
            s->Name = name;
            TSeg piece;
            piece.SetLine(0, 5, 4, 3);
            s->Insert(0, -1, 1, piece, 1);
            sects.push_back(s.get());
            owned.push_back(std::move(s));
            sel.Add(sta, sta + 100, name, "/d/" + std::to_string(sta) + ".dxf");
            dxf.push_back({0, 0, name, "/d/" + std::to_string(sta) + ".dxf"});
            sta += 100;
        }
    }
    TProjectSource Source()
    {
        TProjectSource s;
        s.Sel = &sel;
        s.SectDxf = &dxf;
        s.Sects = &sects;
        s.Pages = &pages;
        return s;
    }
};

std::vector<std::string> SectNames(const TProjectData& d)
{
    std::vector<std::string> names;
    for (const auto& s : d.Sects) names.push_back(s->Name);
    return names;
}

// A project holding a section of 150 bytes was refused as damaged: none of its alignment,
// sections and tables could be opened any more.
TEST(ProjectSectionNames, ALongNameKeepsItsProjectWholeAndComesBackByteForByte)
{
    const std::string longest(SectNameStoredMaxBytes, 'Z');
    NamedDesign design({"A", longest, kLong});
    const std::vector<std::uint8_t> bytes = ProjectFileBytes(design.Source());
    TProjectData data;
    ASSERT_EQ(ReadProjectBytes(bytes, 0, data), "");
    EXPECT_EQ(SectNames(data), (std::vector<std::string>{"A", longest, kLong}));
    ASSERT_EQ(data.Sel.Count, 3);
    ASSERT_EQ(data.SectDxf.size(), 3u);
    for (int k = 0; k < 3; ++k) {
        EXPECT_EQ(data.Sel.Rows[k]->SectName, data.Sects[k]->Name);
        EXPECT_EQ(data.SectDxf[k].SectName, data.Sects[k]->Name);
        EXPECT_EQ(data.Sects[k]->PieceLists[3].size(), 1u);
    }
    std::vector<TSect*> sects;
    EXPECT_EQ(ProjectFileBytes(SourceOf(data, sects)), bytes);
}

// Every name field of the project (section record, station row, drawing entry) filled to its
// end with no NUL: the name is what a written field holds of it, the same in all three, so that
// they still name each other and the project is written back whole.
TEST(ProjectSectionNames, NameFieldsFilledToTheirEndStillNameEachOther)
{
    struct Case {
        const char* what;
        std::string written;  // the name our writer puts in the field (255 bytes or fewer)
        std::string filler;   // CP949 bytes that take the field's last bytes, its NUL included
        std::string read;
    };
    const Case cases[] = {
        {"ASCII", std::string(255, 'N'), "X", std::string(255, 'N')},
        {"a last character that would be cut in two", Korean(127), "\xB4\xDC", Korean(127)},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        NamedDesign design({c.written});
        std::vector<std::uint8_t> bytes = ProjectFileBytes(design.Source());
        const std::string fieldText = Utf8ToCp949(c.written), filledText = fieldText + c.filler;
        const std::vector<std::uint8_t> field(fieldText.begin(), fieldText.end());
        const std::vector<std::uint8_t> filled(filledText.begin(), filledText.end());
        ASSERT_EQ(filled.size(), ProjectNameSize);
        int patched = 0;
        for (std::size_t at = 0; at + ProjectNameSize <= bytes.size(); ++at)
            if (std::equal(field.begin(), field.end(), bytes.begin() + at) && bytes[at + field.size()] == 0) {
                std::copy(filled.begin(), filled.end(), bytes.begin() + at);
                ++patched;
                at += ProjectNameSize - 1;
            }
        ASSERT_EQ(patched, 3);
        TProjectData data;
        ASSERT_EQ(ReadProjectBytes(bytes, 0, data), "");
        EXPECT_EQ(SectNames(data), std::vector<std::string>{c.read});
        EXPECT_EQ(data.Sel.Rows.at(0)->SectName, c.read);
        EXPECT_EQ(data.SectDxf.at(0).SectName, c.read);
        std::vector<TSect*> sects;
        EXPECT_EQ(ProjectFileBytes(SourceOf(data, sects)), ProjectFileBytes(design.Source()));
    }
}

// The used rows ended at the first row with an empty name or coordinate, so a
// row left empty between typed ones dropped the rows below it from the file.
TEST(ProjectFileRows, UsedRowsRunToTheLastRowHoldingTextEmptyRowsIncluded)
{
    using Rows = std::vector<std::vector<std::string>>;
    const struct {
        const char* name;
        Rows rows;
        std::size_t used;
    } cases[] = {
        {"an empty row between typed ones", {{"BP", "1", "2"}, {"", "", ""}, {"EP", "6", "7"}, {"", "", ""}}, 3},
        {"rows typed in part", {{"BP", "1", "2"}, {"", "3", "4"}, {"IP", " ", "5"}, {"", "", "", ""}}, 3},
        {"text in a column past the third", {{"BP", "1", "2"}, {"", "", "", "40"}}, 2},
        {"a blank is empty, two blanks are text", {{" ", " ", " "}, {"", "", "  "}, {" "}}, 2},
        {"nothing typed", {{"", "", ""}, {}}, 0},
    };
    for (const auto& k : cases) {
        SCOPED_TRACE(k.name);
        const TProjectGrid g = UsedGridRows(4, k.rows);
        ASSERT_EQ(g.Rows.size(), k.used);
        for (std::size_t r = 0; r < k.used; ++r) {
            ASSERT_EQ(g.Rows[r].size(), 4u);
            for (std::size_t c = 0; c < 4; ++c)
                EXPECT_EQ(g.Rows[r][c], c < k.rows[r].size() ? k.rows[r][c] : "") << r << "," << c;
        }
    }
}

// ---- the safe write --------------------------------------------------------

TEST(ProjectFileWrite, SavingTwiceKeepsThePreviousContentsAsTheBackup)
{
    OwnProgramFolder home;
    const std::string path = JoinPath(ProgramFolder(), "p.tpf");
    const std::vector<std::uint8_t> one = {1, 2, 3}, two = {4, 5};
    ASSERT_TRUE(WriteProjectFileSafely(path, one));
    EXPECT_FALSE(FileExists(JoinPath(ProgramFolder(), "p.bak")));
    ASSERT_TRUE(WriteProjectFileSafely(path, two));
    EXPECT_EQ(ReadBytes(path), std::string("\x04\x05"));
    EXPECT_EQ(ReadBytes(JoinPath(ProgramFolder(), "p.bak")), std::string("\x01\x02\x03"));
}

TEST(ProjectFileWrite, AWriteThatFailsKeepsTheOldFileAndTheOldBackup)
{
    OwnProgramFolder home;
    const std::string path = JoinPath(ProgramFolder(), "q.tpf");
    const std::string bak = JoinPath(ProgramFolder(), "q.bak");
    ASSERT_TRUE(WriteProjectFileSafely(path, std::vector<std::uint8_t>(100, 1)));
    ASSERT_TRUE(WriteProjectFileSafely(path, std::vector<std::uint8_t>(100, 2)));
    // A child process with a file-size limit below the new contents.
    const pid_t pid = fork();
    ASSERT_GE(pid, 0);
    if (pid == 0) {
        std::signal(SIGXFSZ, SIG_IGN);
        rlimit limit{150, 150};
        setrlimit(RLIMIT_FSIZE, &limit);
        _exit(WriteProjectFileSafely(path, std::vector<std::uint8_t>(1000, 3)) ? 1 : 0);
    }
    int status = 0;
    waitpid(pid, &status, 0);
    ASSERT_TRUE(WIFEXITED(status));
    EXPECT_EQ(WEXITSTATUS(status), 0) << "the write reported success";
    EXPECT_EQ(ReadBytes(path), std::string(100, '\x02'));
    EXPECT_EQ(ReadBytes(bak), std::string(100, '\x01'));
    // Nothing is left behind beside them.
    int others = 0;
    for (const auto& e : std::filesystem::directory_iterator(ProgramFolder()))
        if (e.path().filename().string().rfind("q.", 0) == 0) ++others;
    EXPECT_EQ(others, 2);
}

} // namespace
