// TMF and TIN measured-section files: fixtures put together byte by byte from the layouts, every
// version and variant read field by field, the refusals, and the writer's bytes and round trips.
#include "DataGridRows.h"
#include "MeasCheck.h"
#include "meas_fixture.h"
#include "model_fixture.h"

#include <sys/resource.h>

#include <csignal>
#include <cmath>
#include <filesystem>

namespace {

constexpr double kRadius = 5.0;
const std::string kSect = "본선A";

// The target every fixture stores.
TSel2Meas KnownTarget()
{
    TSel2Meas t;
    t.Sta = 123.5;
    t.SectName = kSect;
    t.Layer = 1;
    const int date[6] = {24, 5, 6, 7, 8, 9};
    std::copy(date, date + 6, t.Date);
    t.MinX = -5.25, t.MinY = -0.5, t.MaxX = 5.5, t.MaxY = 6.25;
    t.AlignN = 4000.25, t.AlignE = 2000.5, t.CentN = 4000.75, t.CentE = 2001.0;
    t.HOff = 0.35, t.VOff = -0.2, t.Elev = 55.5, t.CentElev = 55.3;
    return t;
}

// A point record with every field set apart from the others; k varies the point.
TTunPnt KnownPoint(int k)
{
    TTunPnt p;
    p.TargetSta = 123.5, p.Which = 1, p.err_no = 3 + k;
    p.sd = 12.25 + k, p.hzrad = 45.5 + k, p.vrad = 91.25, p.e = 2001.5, p.n = 4002.5 + k, p.z = 57.75;
    p.PH = 0.1, p.PR = 0.02, p.sta = 124.0, p.diff_sta = 0.5, p.rtoff = 1.25, p.elev = 55.5;
    p.eoff = -0.2, p.coff = 0.35, p.pie = 2 + k, p.pie_dist = 7.5, p.onx = 1.1, p.ony = 5.9;
    p.rdoff = 0.125, p.sect_x = 1.2, p.sect_y = 6.0, p.bt_elev = 7.0;
    return p;
}

LeBytes TargetRecord(const TSel2Meas &t, std::string_view nameBytes)
{
    LeBytes b;
    b.f64(t.Sta).field(nameBytes, 100).i32(t.Layer);
    for (int d : t.Date)
        b.i32(d);
    for (double v : {t.MinX, t.MinY, t.MaxX, t.MaxY, t.AlignN, t.AlignE, t.CentN, t.CentE, t.HOff, t.VOff, t.Elev,
                     t.CentElev})
        b.f64(v);
    EXPECT_EQ(b.size(), 232u);
    return b;
}
LeBytes TargetRecord(const TSel2Meas &t) { return TargetRecord(t, Utf8ToCp949(t.SectName)); }

LeBytes PointRecord(const TTunPnt &p)
{
    LeBytes b;
    b.f64(p.TargetSta).i32(p.Which).i32(p.err_no);
    for (double v : {p.sd, p.hzrad, p.vrad, p.e, p.n, p.z, p.PH, p.PR, p.sta, p.diff_sta, p.rtoff, p.elev, p.eoff,
                     p.coff})
        b.f64(v);
    b.i32(p.pie).field("\xAB\xAB\xAB\xAB", 4);  // the gap: not significant
    for (double v : {p.pie_dist, p.onx, p.ony, p.rdoff, p.sect_x, p.sect_y, p.bt_elev})
        b.f64(v);
    EXPECT_EQ(b.size(), 192u);
    return b;
}

LeBytes ModelText(std::string_view cp949)
{
    LeBytes b;
    b.i32(static_cast<std::int32_t>(cp949.size()));
    for (char c : cp949)
        b.f64(static_cast<signed char>(c));
    return b;
}

const TInstStation kStation{4010.5, 2010.25, 60.125, 1.5};

// A TMF file of a version (0 .. 4 for "T_V1.0" .. "T_V1.4") holding `n` known points.
std::string TmfFixture(int version, int fileMode, std::string_view modelCp949, int n)
{
    LeBytes b;
    b.field("T_V1." + std::to_string(version), 20);
    if (version >= 2)
        b.f64(kStation.N).f64(kStation.E).f64(kStation.Z).f64(kStation.H);
    b.add(TargetRecord(KnownTarget()));
    if (version >= 3)
        b.i32(fileMode);
    if (version >= 4)
        b.add(ModelText(modelCp949));
    b.i32(n);
    for (int k = 0; k < n; ++k)
        b.add(PointRecord(KnownPoint(k)));
    return b.b;
}

void ExpectTargetEq(const TSel2Meas &a, const TSel2Meas &b)
{
    EXPECT_EQ(a.Sta, b.Sta);
    EXPECT_EQ(a.SectName, b.SectName);
    EXPECT_EQ(a.Layer, b.Layer);
    for (int i = 0; i < 6; ++i)
        EXPECT_EQ(a.Date[i], b.Date[i]) << "date field " << i;
    EXPECT_EQ(a.MinX, b.MinX);
    EXPECT_EQ(a.MinY, b.MinY);
    EXPECT_EQ(a.MaxX, b.MaxX);
    EXPECT_EQ(a.MaxY, b.MaxY);
    EXPECT_EQ(a.AlignN, b.AlignN);
    EXPECT_EQ(a.AlignE, b.AlignE);
    EXPECT_EQ(a.CentN, b.CentN);
    EXPECT_EQ(a.CentE, b.CentE);
    EXPECT_EQ(a.HOff, b.HOff);
    EXPECT_EQ(a.VOff, b.VOff);
    EXPECT_EQ(a.Elev, b.Elev);
    EXPECT_EQ(a.CentElev, b.CentElev);
}

void ExpectPointEq(const TTunPnt &a, const TTunPnt &b)
{
    EXPECT_EQ(a.TargetSta, b.TargetSta);
    EXPECT_EQ(a.Which, b.Which);
    EXPECT_EQ(a.err_no, b.err_no);
    EXPECT_EQ(a.sd, b.sd);
    EXPECT_EQ(a.hzrad, b.hzrad);
    EXPECT_EQ(a.vrad, b.vrad);
    EXPECT_EQ(a.e, b.e);
    EXPECT_EQ(a.n, b.n);
    EXPECT_EQ(a.z, b.z);
    EXPECT_EQ(a.PH, b.PH);
    EXPECT_EQ(a.PR, b.PR);
    EXPECT_EQ(a.sta, b.sta);
    EXPECT_EQ(a.diff_sta, b.diff_sta);
    EXPECT_EQ(a.rtoff, b.rtoff);
    EXPECT_EQ(a.elev, b.elev);
    EXPECT_EQ(a.eoff, b.eoff);
    EXPECT_EQ(a.coff, b.coff);
    EXPECT_EQ(a.pie, b.pie);
    EXPECT_EQ(a.pie_dist, b.pie_dist);
    EXPECT_EQ(a.onx, b.onx);
    EXPECT_EQ(a.ony, b.ony);
    EXPECT_EQ(a.rdoff, b.rdoff);
    EXPECT_EQ(a.sect_x, b.sect_x);
    EXPECT_EQ(a.sect_y, b.sect_y);
    EXPECT_EQ(a.bt_elev, b.bt_elev);
}

// What a refused read must leave alone.
struct Sentinels {
    Sentinels()
    {
        CurSel2Meas.Init();
        CurSel2Meas.Sta = 999.0;
        CurSel2Meas.SectName = "그대로";
        FileIPN = FileIPE = FileIPZ = FileIPH = 7.0;
        InstModelText = "before";
        SegL.assign(1, TSeg());
        SegR.clear();
    }
    static void ExpectUnchanged()
    {
        EXPECT_EQ(CurSel2Meas.Sta, 999.0);
        EXPECT_EQ(CurSel2Meas.SectName, "그대로");
        EXPECT_EQ(FileIPN, 7.0);
        EXPECT_EQ(FileIPE, 7.0);
        EXPECT_EQ(FileIPZ, 7.0);
        EXPECT_EQ(FileIPH, 7.0);
        EXPECT_EQ(InstModelText, "before");
        EXPECT_EQ(SegL.size(), 1u);
        EXPECT_TRUE(SegR.empty());
    }
};

using MeasFiles = MeasuredTest;

} // namespace

// ---- TMF reading ---------------------------------------------------------------------------

TEST_F(MeasFiles, ReadTmfEveryVersionFieldByField)
{
    const std::string model = Utf8ToCp949("측량기 TS-1");
    for (int version = 0; version <= 4; ++version) {
        SCOPED_TRACE("T_V1." + std::to_string(version));
        ResetMeasuredState();
        InstModelText = "kept";
        const std::string path = Path("v.tmf");
        PutFile(path, TmfFixture(version, 0, model, 2));
        std::vector<TTunPnt> list(1);  // the reader appends
        ASSERT_EQ(ReadTMF(path, list, 0), 2);
        ASSERT_EQ(list.size(), 3u);
        ExpectPointEq(list[1], KnownPoint(0));
        ExpectPointEq(list[2], KnownPoint(1));
        ExpectTargetEq(CurSel2Meas, KnownTarget());
        const bool station = version >= 2;
        EXPECT_EQ(FileIPN, station ? kStation.N : 0.0);
        EXPECT_EQ(FileIPE, station ? kStation.E : 0.0);
        EXPECT_EQ(FileIPZ, station ? kStation.Z : 0.0);
        EXPECT_EQ(FileIPH, station ? kStation.H : 0.0);
        EXPECT_EQ(InstModelText, version == 4 ? "측량기 TS-1" : "kept");
        EXPECT_TRUE(messages.empty());
    }
}

TEST_F(MeasFiles, ReadTmfRefusesUnknownVersionsAndOtherWorkModes)
{
    const struct {
        std::string version;
        int workMode, fileMode, result;
        const char *message;
    } cases[] = {
        {"T_V1.5", 0, 0, -1, "파일 버젼이 틀립니다."},
        {"t_v1.4", 0, 0, -1, "파일 버젼이 틀립니다."},
        {"T_V1.4x", 0, 0, -1, "파일 버젼이 틀립니다."},
        {"T_V1.4", 0, 1, 0, "[일반 터널] 입니다. [슬로프] 데이터를 열 수 없습니다."},
        {"T_V1.4", 0, 2, 0, "[일반 터널] 입니다. [수직구] 데이터를 열 수 없습니다."},
        {"T_V1.3", 1, 0, 0, "[슬로프] 입니다. [일반 터널] 데이터를 열 수 없습니다."},
        {"T_V1.4", 1, 2, 0, "[슬로프] 입니다. [수직구] 데이터를 열 수 없습니다."},
        {"T_V1.4", 2, 0, 0, "[수직구] 입니다. [일반 터널] 데이터를 열 수 없습니다."},
        {"T_V1.3", 2, 1, 0, "[수직구] 입니다. [슬로프] 데이터를 열 수 없습니다."},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.version + " " + c.message);
        messages.clear();
        const Sentinels keep;
        std::string bytes = TmfFixture(c.version == "T_V1.3" ? 3 : 4, c.fileMode, "-", 1);
        bytes.replace(0, 20, LeBytes().field(c.version, 20).b);
        PutFile(Path("m.tmf"), bytes);
        std::vector<TTunPnt> list;
        EXPECT_EQ(ReadTMF(Path("m.tmf"), list, c.workMode), c.result);
        EXPECT_TRUE(list.empty());
        ASSERT_EQ(messages.size(), 1u);
        EXPECT_EQ(messages[0].first, c.message);
        EXPECT_EQ(messages[0].second, "주의");
        // Nothing of the file reaches the program, not even its target.
        Sentinels::ExpectUnchanged();
    }
    // A work mode outside 0 to 2 is no mismatch.
    messages.clear();
    PutFile(Path("m.tmf"), TmfFixture(4, 7, "-", 1));
    std::vector<TTunPnt> list;
    EXPECT_EQ(ReadTMF(Path("m.tmf"), list, 0), 1);
    EXPECT_TRUE(messages.empty());
    // A file that is not there: -1 and no message.
    EXPECT_EQ(ReadTMF(Path("none.tmf"), list, 0), -1);
    EXPECT_TRUE(messages.empty());
}

TEST_F(MeasFiles, ReadTmfRefusesDamagedFilesAndChangesNothing)
{
    const auto v14 = [](std::int32_t length, int textDoubles, double textValue, std::int32_t count, int points) {
        LeBytes b;
        b.field("T_V1.4", 20).f64(1).f64(2).f64(3).f64(4).add(TargetRecord(KnownTarget())).i32(0).i32(length);
        for (int i = 0; i < textDoubles; ++i)
            b.f64(textValue);
        b.i32(count);
        for (int k = 0; k < points; ++k)
            b.add(PointRecord(KnownPoint(k)));
        return b.b;
    };
    const std::string whole = v14(1, 1, 65.0, 2, 2);
    const struct {
        const char *what;
        std::string bytes;
    } cases[] = {
        {"cut inside the version field", whole.substr(0, 10)},
        {"cut inside the target", whole.substr(0, 20 + 32 + 150)},
        {"cut before the count", whole.substr(0, 290)},
        {"cut inside the last point", whole.substr(0, whole.size() - 10)},
        {"negative count", v14(1, 1, 65.0, -1, 0)},
        {"count beyond the points", v14(1, 1, 65.0, 3, 2)},
        {"huge count", v14(1, 1, 65.0, 0x7fffffff, 2)},
        {"model text of 50 bytes", v14(50, 50, 65.0, 2, 2)},
        {"negative model text length", v14(-1, 0, 65.0, 2, 2)},
        {"model text beyond the file", v14(40, 2, 65.0, 0, 0)},
        {"model text value above a byte", v14(1, 1, 128.0, 2, 2)},
        {"model text value not whole", v14(1, 1, 1.5, 2, 2)},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.what);
        messages.clear();
        const Sentinels keep;
        PutFile(Path("d.tmf"), c.bytes);
        std::vector<TTunPnt> list(1);
        EXPECT_EQ(ReadTMF(Path("d.tmf"), list, 0), -1);
        EXPECT_EQ(list.size(), 1u);
        ASSERT_EQ(messages.size(), 1u);
        EXPECT_EQ(messages[0].first, "측정 파일을 읽을 수 없습니다.");
        EXPECT_EQ(messages[0].second, "주의");
        Sentinels::ExpectUnchanged();
    }
    // The intact file reads.
    PutFile(Path("d.tmf"), whole);
    std::vector<TTunPnt> list;
    EXPECT_EQ(ReadTMF(Path("d.tmf"), list, 0), 2);
    EXPECT_EQ(InstModelText, "A");
}

TEST_F(MeasFiles, SectionNameFillingItsWholeFieldEndsThere)
{
    TSel2Meas t = KnownTarget();
    t.Layer = 2;
    LeBytes b;
    b.field("T_V1.0", 20).add(TargetRecord(t, std::string(100, 'A'))).i32(1).add(PointRecord(KnownPoint(0)));
    PutFile(Path("n.tmf"), b.b);
    std::vector<TTunPnt> list;
    ASSERT_EQ(ReadTMF(Path("n.tmf"), list, 0), 1);
    EXPECT_EQ(CurSel2Meas.SectName, std::string(100, 'A'));
    EXPECT_EQ(CurSel2Meas.Layer, 2);
}

// ---- TMF writing ---------------------------------------------------------------------------

TEST_F(MeasFiles, WriteTmfPinsEveryFieldOffset)
{
    InstModelText = "가";  // CP949 B0 A1
    const std::vector<TTunPnt> pnts{KnownPoint(0), KnownPoint(1)};
    ASSERT_EQ(WriteTMF(Path("p.TMF"), pnts, KnownTarget(), false, 2), 1);
    const std::string b = FileBytes(Path("p.TMF"));
    ASSERT_EQ(b.size(), 312u + 2 * 192);
    EXPECT_EQ(b.substr(0, 20), std::string("T_V1.4") + std::string(14, '\0'));
    for (std::size_t at : {20, 28, 36, 44})
        EXPECT_EQ(F64At(b, at), 0.0) << "no driver: station " << at;
    // The target at 52.
    const TSel2Meas t = KnownTarget();
    EXPECT_EQ(F64At(b, 52), t.Sta);
    EXPECT_EQ(b.substr(60, 100), LeBytes().field(Utf8ToCp949(kSect), 100).b);
    EXPECT_EQ(I32At(b, 160), 1);
    for (int i = 0; i < 6; ++i)
        EXPECT_EQ(I32At(b, 164 + 4 * i), t.Date[i]);
    const double tail[] = {t.MinX, t.MinY, t.MaxX, t.MaxY, t.AlignN, t.AlignE,
                           t.CentN, t.CentE, t.HOff, t.VOff, t.Elev, t.CentElev};
    for (int i = 0; i < 12; ++i)
        EXPECT_EQ(F64At(b, 188 + 8 * i), tail[i]);
    EXPECT_EQ(I32At(b, 284), 2);  // work mode
    EXPECT_EQ(I32At(b, 288), 2);  // model text length, then a double per byte
    EXPECT_EQ(F64At(b, 292), -80.0);
    EXPECT_EQ(F64At(b, 300), -95.0);
    EXPECT_EQ(I32At(b, 308), 2);  // point count
    // The second point's record at 312 + 192, by the record table.
    const std::size_t p = 312 + 192;
    const TTunPnt q = KnownPoint(1);
    EXPECT_EQ(F64At(b, p + 0), q.TargetSta);
    EXPECT_EQ(I32At(b, p + 8), q.Which);
    EXPECT_EQ(I32At(b, p + 12), q.err_no);
    const double mid[] = {q.sd, q.hzrad, q.vrad, q.e, q.n, q.z, q.PH, q.PR, q.sta, q.diff_sta, q.rtoff, q.elev,
                          q.eoff, q.coff};
    for (int i = 0; i < 14; ++i)
        EXPECT_EQ(F64At(b, p + 16 + 8 * i), mid[i]) << "double at " << 16 + 8 * i;
    EXPECT_EQ(I32At(b, p + 128), q.pie);
    EXPECT_EQ(I32At(b, p + 132), 0);  // the gap is written as zeros
    const double end[] = {q.pie_dist, q.onx, q.ony, q.rdoff, q.sect_x, q.sect_y, q.bt_elev};
    for (int i = 0; i < 7; ++i)
        EXPECT_EQ(F64At(b, p + 136 + 8 * i), end[i]) << "double at " << 136 + 8 * i;
    // No TIN was asked for.
    EXPECT_FALSE(FileExists(Path("p.TIN")));
}

TEST_F(MeasFiles, WriteThenReadTmfGivesTheSameSection)
{
    const std::vector<TTunPnt> pnts{KnownPoint(0), KnownPoint(1), KnownPoint(2)};
    InstModelText = "측량기 TS-1";
    ASSERT_EQ(WriteTMF(Path("r.TMF"), pnts, KnownTarget(), false, 1), 1);
    InstModelText = "other";
    std::vector<TTunPnt> back;
    ASSERT_EQ(ReadTMF(Path("r.TMF"), back, 1), 3);
    ASSERT_EQ(back.size(), 3u);
    for (int k = 0; k < 3; ++k)
        ExpectPointEq(back[k], pnts[k]);
    ExpectTargetEq(CurSel2Meas, KnownTarget());
    EXPECT_EQ(FileIPN, 0.0);
    EXPECT_EQ(FileIPH, 0.0);
    EXPECT_EQ(InstModelText, "측량기 TS-1");

    // Without a model text "-" is stored, and reads back as none.
    InstModelText.clear();
    ASSERT_EQ(WriteTMF(Path("r.TMF"), pnts, KnownTarget(), false, 1), 1);
    const std::string b = FileBytes(Path("r.TMF"));
    EXPECT_EQ(I32At(b, 288), 1);
    EXPECT_EQ(F64At(b, 292), 45.0);
    InstModelText = "other";
    back.clear();
    ASSERT_EQ(ReadTMF(Path("r.TMF"), back, 1), 3);
    EXPECT_EQ(InstModelText, "");
}

TEST_F(MeasFiles, ModelTextIsCutToFortyNineBytesAtACharacterBoundary)
{
    std::string korean = "A";  // "A" and 25 two-byte letters: 51 CP949 bytes
    for (int i = 0; i < 25; ++i)
        korean += "가";
    const struct {
        std::string text, stored;
    } cases[] = {
        {std::string(49, 'x'), std::string(49, 'x')},
        {std::string(60, 'x'), std::string(49, 'x')},
        {korean, korean.substr(0, 1 + 24 * 3)},  // 49 bytes: 24 letters whole
        {std::string(48, 'x') + "가", std::string(48, 'x')},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.text);
        InstModelText = c.text;
        ASSERT_EQ(WriteTMF(Path("c.TMF"), {KnownPoint(0)}, KnownTarget(), false, 0), 1);
        const std::string b = FileBytes(Path("c.TMF"));
        EXPECT_EQ(I32At(b, 288), static_cast<int>(Utf8ToCp949(c.stored).size()));
        InstModelText.clear();
        std::vector<TTunPnt> back;
        ASSERT_EQ(ReadTMF(Path("c.TMF"), back, 0), 1);
        EXPECT_EQ(InstModelText, c.stored);
    }
}

TEST_F(MeasFiles, WriteTmfWritesNothingForNoPointsOrNoName)
{
    EXPECT_EQ(WriteTMF(Path("e.TMF"), {}, KnownTarget(), true, 0), 0);
    EXPECT_FALSE(FileExists(Path("e.TMF")));
    EXPECT_EQ(WriteTMF("", {KnownPoint(0)}, KnownTarget(), false, 0), 0);
    EXPECT_EQ(WriteTMF("\t", {KnownPoint(0)}, KnownTarget(), false, 0), 0);
    // A folder that does not exist: nothing written, 0.
    EXPECT_EQ(WriteTMF(Path("no/such/f.TMF"), {KnownPoint(0)}, KnownTarget(), false, 0), 0);
}

// A section name of more than 99 bytes went into the target's field cut short: the file then
// named no section of the project.
TEST_F(MeasFiles, WriteTmfRefusesASectionNameItsTargetCannotHoldAndSaysWhy)
{
    std::string korean49;
    for (int k = 0; k < 49; ++k) korean49 += "단";
    for (const std::string &name : {std::string(99, 'N'), korean49}) {
        TSel2Meas t = KnownTarget();
        t.SectName = name;
        ASSERT_EQ(WriteTMF(Path("fits.TMF"), {KnownPoint(0)}, t, true, 0), 1);
        EXPECT_EQ(FileBytes(Path("fits.TMF")).substr(60, 100), LeBytes().field(Utf8ToCp949(name), 100).b);
        EXPECT_EQ(FileBytes(Path("fits.TIN")).substr(4 + 32 + 4 + 8 + 8, 100),
                  LeBytes().field(Utf8ToCp949(name), 100).b);
    }
    EXPECT_TRUE(messages.empty());
    for (const std::string &name : {std::string(100, 'N'), korean49 + "단", std::string(150, 'N')}) {
        SCOPED_TRACE(name.size());
        messages.clear();
        PutFile(Path("old.TMF"), "older");
        TSel2Meas t = KnownTarget();
        t.SectName = name;
        EXPECT_EQ(WriteTMF(Path("old.TMF"), {KnownPoint(0)}, t, true, 0), 0);
        EXPECT_EQ(FileBytes(Path("old.TMF")), "older");
        EXPECT_FALSE(FileExists(Path("old.TIN")));
        ASSERT_EQ(messages.size(), 1u);
        EXPECT_EQ(messages[0], std::make_pair(MeasFileNameRefusal(name), std::string("주의")));
    }
}

TEST_F(MeasFiles, WriteFailingForFileSizeKeepsTheOlderFile)
{
    const std::string path = Path("keep.TMF");
    PutFile(path, "older");
    rlimit old{};
    ASSERT_EQ(getrlimit(RLIMIT_FSIZE, &old), 0);
    rlimit small = old;
    small.rlim_cur = 600;  // the header fits, five points do not
    const auto handler = std::signal(SIGXFSZ, SIG_IGN);
    ASSERT_EQ(setrlimit(RLIMIT_FSIZE, &small), 0);
    const int result = WriteTMF(path, std::vector<TTunPnt>(5, KnownPoint(0)), KnownTarget(), false, 0);
    setrlimit(RLIMIT_FSIZE, &old);
    std::signal(SIGXFSZ, handler);
    EXPECT_EQ(result, 0);
    EXPECT_EQ(FileBytes(path), "older");
    // No partial or temporary file is left beside it.
    for (const auto &e : std::filesystem::directory_iterator(ProgramFolder()))
        EXPECT_EQ(e.path().filename().string().find("keep.TMF."), std::string::npos) << e.path();
}

TEST_F(MeasFiles, FailedTinWriteLeavesTheTmfWritten)
{
    // A folder where the TIN file would go.
    std::filesystem::create_directory(Path("both.TIN"));
    EXPECT_EQ(WriteTMF(Path("both.TMF"), {KnownPoint(0)}, KnownTarget(), true, 0), TinNotWritten);
    std::vector<TTunPnt> back;
    EXPECT_EQ(ReadTMF(Path("both.TMF"), back, 0), 1);
}

// ---- TIN -----------------------------------------------------------------------------------

namespace {

// Straight alignment due north from (E 0, N 0), stations 0..300, flat profile at 50; the section
// kSect a circle of kRadius about its origin for layer 1.
void StraightTunnelWithSection()
{
    Road = CreateTRoad();
    ASSERT_TRUE(Road->AddLine(0, 0, 0, 300, 0, 300, -1));
    ASSERT_TRUE(Road->AddLineV(0, 50, 300, 50, 0));
    AddCircleSection(kSect, 1, kRadius);
}

// A raw record of a point on the circle at azimuth a (radians from up, clockwise) with over-break
// d, at a station difference ds.
LeBytes RawRecord(double a, double d, double ds, double sd = 10.0, double hz = 1.0, double v = 1.5)
{
    const double x = (kRadius + d) * std::sin(a), y = (kRadius + d) * std::cos(a);
    LeBytes b;
    b.f64(sd).f64(hz).f64(v).f64(x).f64(123.5 + ds).f64(50.0 + y).f64(ds).f64(d).f64(x).f64(y);
    EXPECT_EQ(b.size(), 80u);
    return b;
}

std::string TinFixture(std::int32_t magic, std::string_view nameBytes, const std::vector<LeBytes> &raws)
{
    const int base = magic % 100 + 6300;
    const TSel2Meas t = KnownTarget();
    LeBytes b;
    b.i32(magic).f64(kStation.N).f64(kStation.E).f64(kStation.Z).f64(kStation.H);
    if (base >= 6360)
        b.add(ModelText(Utf8ToCp949("TIN 기계")));
    b.f64(t.Sta).field(nameBytes, 100).i32(t.Layer);
    if (base == 6359 || base == 6361) {
        b.field("24-05-06-07-08-09", 50);
        for (double v : {t.AlignN, t.AlignE, t.CentN, t.CentE, t.HOff, t.VOff, t.Elev, t.CentElev, 77.0})
            b.f64(v);
    } else {
        for (int d : t.Date)
            b.i32(d);
        for (double v : {t.AlignN, t.AlignE, t.CentN, t.CentE, t.HOff, t.VOff, t.Elev, t.CentElev})
            b.f64(v);
        b.field("\xCD\xCD\xCD\xCD\xCD\xCD\xCD\xCD", 8);  // not used
    }
    b.i32(static_cast<std::int32_t>(raws.size()));
    for (const LeBytes &r : raws)
        b.add(r);
    return b.b;
}

} // namespace

TEST_F(MeasFiles, ReadTinEveryBaseAndWorkMode)
{
    const struct {
        std::int32_t magic;
        int workMode;
        bool modelText, fieldWise;
    } cases[] = {
        {6358, 0, false, false}, {6459, 1, false, true}, {6560, 2, true, false}, {6361, 0, true, true},
        {6458, 1, false, false}, {6561, 2, true, true},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.magic);
        ResetMeasuredState();
        StraightTunnelWithSection();
        InstModelText = "kept";
        const std::string name = Utf8ToCp949(kSect) + (c.fieldWise ? "\r\nrest" : "");
        PutFile(Path("t.tin"), TinFixture(c.magic, name, {RawRecord(0.3, 0.25, 0.5), RawRecord(-1.2, -0.1, 0.0)}));
        std::vector<TTunPnt> list;
        ASSERT_EQ(ReadTIN(Path("t.tin"), list, c.workMode, Path("GX7.cfg")), 2);
        ASSERT_EQ(list.size(), 2u);
        // The target: name, layer, date and set-out values from the file, the box from the outline.
        const TSel2Meas k = KnownTarget();
        EXPECT_EQ(CurSel2Meas.Sta, k.Sta);
        EXPECT_EQ(CurSel2Meas.SectName, kSect);
        EXPECT_EQ(CurSel2Meas.Layer, 1);
        for (int i = 0; i < 6; ++i)
            EXPECT_EQ(CurSel2Meas.Date[i], k.Date[i]);
        EXPECT_EQ(CurSel2Meas.AlignN, k.AlignN);
        EXPECT_EQ(CurSel2Meas.CentE, k.CentE);
        EXPECT_EQ(CurSel2Meas.HOff, k.HOff);
        EXPECT_EQ(CurSel2Meas.CentElev, k.CentElev);
        EXPECT_NEAR(CurSel2Meas.MinX, -kRadius, 1e-9);
        EXPECT_NEAR(CurSel2Meas.MaxY, kRadius, 1e-9);
        EXPECT_EQ(FileIPN, kStation.N);
        EXPECT_EQ(FileIPH, kStation.H);
        EXPECT_EQ(InstModelText, c.modelText ? "TIN 기계" : "kept");
        EXPECT_EQ(SegL.size() + SegR.size(), 4u);
        // The points: reading in degrees, the rest from the record.
        const TTunPnt &p = list[0];
        EXPECT_EQ(p.TargetSta, 123.5);
        EXPECT_EQ(p.Which, 1);
        EXPECT_EQ(p.err_no, 0);
        EXPECT_EQ(p.sd, 10.0);
        EXPECT_NEAR(p.hzrad, 57.29577951308232, 1e-12);
        EXPECT_NEAR(p.vrad, 85.94366926962348, 1e-12);
        EXPECT_EQ(p.diff_sta, 0.5);
        EXPECT_NEAR(p.sta, 124.0, 1e-9);
        EXPECT_EQ(p.rdoff, 0.25);
        EXPECT_NEAR(p.sect_x, 5.25 * std::sin(0.3), 1e-12);
        EXPECT_EQ(p.e, p.sect_x);
        EXPECT_EQ(p.PH, 0.0);
        // The centre distance from the coordinates: east of the alignment, or from the shaft centre.
        EXPECT_NEAR(p.rtoff, c.workMode == 2 ? 5.25 : p.e, 1e-9);
        EXPECT_GE(p.pie, 0);
    }
}

TEST_F(MeasFiles, ReadTinRebuildsTheOutlineFieldsAsTheReductionDoes)
{
    StraightTunnelWithSection();
    const double angles[] = {0.3, -1.2, 2.5, -2.9};
    std::vector<LeBytes> raws;
    for (double a : angles)
        raws.push_back(RawRecord(a, 0.2, 0.0));
    PutFile(Path("t.tin"), TinFixture(6360, Utf8ToCp949(kSect), raws));
    std::vector<TTunPnt> list;
    ASSERT_EQ(ReadTIN(Path("t.tin"), list, 0, Path("GX7.cfg")), 4);
    constexpr double kTol = 1e-9;  // m, the two routes compute the same foot point
    for (const TTunPnt &p : list) {
        TTunPnt q;
        q.TargetSta = p.TargetSta;
        q.Which = p.Which;
        q.SetMeasured(0, 0, 0, p.e, p.n, p.z, 0, 0);
        ASSERT_EQ(ProcessAPoint(&q, false, false, ProgramReduceMode()), 1);
        EXPECT_NEAR(q.rdoff, 0.2, 1e-9);
        EXPECT_EQ(p.pie, q.pie);
        EXPECT_NEAR(p.pie_dist, q.pie_dist, kTol);
        EXPECT_NEAR(p.onx, q.onx, kTol);
        EXPECT_NEAR(p.ony, q.ony, kTol);
    }
}

TEST_F(MeasFiles, ReadTinLeavesPointsOffTheirBreakOrSectionWithoutAPiece)
{
    StraightTunnelWithSection();
    // The stored break distance is 0.001 off what the outline gives.
    LeBytes off = RawRecord(0.3, 0.2, 0.0);
    off.b.replace(56, 8, LeBytes().f64(0.201).b);
    PutFile(Path("t.tin"), TinFixture(6358, Utf8ToCp949(kSect), {off, RawRecord(0.3, 0.2, 0.0)}));
    std::vector<TTunPnt> list;
    ASSERT_EQ(ReadTIN(Path("t.tin"), list, 0, Path("GX7.cfg")), 2);
    EXPECT_EQ(list[0].pie, -1);
    EXPECT_EQ(list[0].pie_dist, 0.0);
    EXPECT_EQ(list[0].onx, 0.0);
    EXPECT_EQ(list[0].ony, 0.0);
    EXPECT_GE(list[1].pie, 0);

    // A section the project does not have: still read, no piece.
    list.clear();
    PutFile(Path("u.tin"), TinFixture(6358, Utf8ToCp949("없는단면"), {RawRecord(0.3, 0.2, 0.0)}));
    ASSERT_EQ(ReadTIN(Path("u.tin"), list, 0, Path("GX7.cfg")), 1);
    EXPECT_EQ(list[0].pie, -1);
    EXPECT_TRUE(SegL.empty() && SegR.empty());
    EXPECT_TRUE(messages.empty());
}

TEST_F(MeasFiles, ReadTinRefusals)
{
    StraightTunnelWithSection();
    const std::string good = TinFixture(6360, Utf8ToCp949(kSect), {RawRecord(0.3, 0.2, 0.0)});
    const auto magic = [&](std::int32_t m) {
        std::string b = good;
        b.replace(0, 4, LeBytes().i32(m).b);
        return b;
    };
    const struct {
        const char *what;
        std::string bytes;
        int workMode, result;
        const char *message;
    } cases[] = {
        {"second digit 6 is no mode", magic(6660), 0, -1, "파일 버젼이 틀립니다."},
        {"base below the first", magic(6357), 0, -1, "파일 버젼이 틀립니다."},
        {"negative magic", magic(-6360), 0, -1, "파일 버젼이 틀립니다."},
        {"slope file in a general tunnel", magic(6460), 0, 0, "[일반 터널] 입니다. [슬로프] 데이터를 열 수 없습니다."},
        {"shaft file in a slope tunnel", magic(6560), 1, 0, "[슬로프] 입니다. [수직구] 데이터를 열 수 없습니다."},
        {"general file in a shaft", magic(6360), 2, 0, "[수직구] 입니다. [일반 터널] 데이터를 열 수 없습니다."},
        {"cut inside the magic", good.substr(0, 3), 0, -1, "측정 파일을 읽을 수 없습니다."},
        {"cut inside the target", good.substr(0, 150), 0, -1, "측정 파일을 읽을 수 없습니다."},
        {"cut inside the point", good.substr(0, good.size() - 1), 0, -1, "측정 파일을 읽을 수 없습니다."},
        {"count beyond the points", good.substr(0, good.size() - 84) + LeBytes().i32(2).b + good.substr(good.size() - 80),
         0, -1, "측정 파일을 읽을 수 없습니다."},
        {"negative count", good.substr(0, good.size() - 84) + LeBytes().i32(-3).b, 0, -1,
         "측정 파일을 읽을 수 없습니다."},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.what);
        messages.clear();
        const Sentinels keep;
        PutFile(Path("r.tin"), c.bytes);
        std::vector<TTunPnt> list;
        EXPECT_EQ(ReadTIN(Path("r.tin"), list, c.workMode, Path("GX7.cfg")), c.result);
        EXPECT_TRUE(list.empty());
        ASSERT_EQ(messages.size(), 1u);
        EXPECT_EQ(messages[0].first, c.message);
        EXPECT_EQ(messages[0].second, "주의");
        Sentinels::ExpectUnchanged();
    }
}

// No stored double of either file has a meaning as NaN or an infinity: each one, in the station,
// the target, the model text or a point, makes the file a damaged one (before, only the target's
// station and offsets did, and the points' coordinates reached the grids and the NEZ writer).
TEST_F(MeasFiles, ADoubleThatIsNotFiniteIsADamagedFile)
{
    StraightTunnelWithSection();
    LeBytes tmf;
    tmf.field("T_V1.4", 20).f64(1).f64(2).f64(3).f64(4).add(TargetRecord(KnownTarget())).i32(0).add(ModelText("A"));
    tmf.i32(2).add(PointRecord(KnownPoint(0))).add(PointRecord(KnownPoint(1)));
    // The TIN layouts as TinFixture puts them together, keeping where their doubles stand; the
    // ninth double of the field-wise target is not read.
    const auto tin = [](std::int32_t magic) {
        const TSel2Meas t = KnownTarget();
        LeBytes b;
        b.i32(magic).f64(kStation.N).f64(kStation.E).f64(kStation.Z).f64(kStation.H).add(ModelText("TIN"));
        b.f64(t.Sta).field(Utf8ToCp949(kSect), 100).i32(t.Layer);
        if (magic == 6361)
            b.field("24-05-06-07-08-09", 50);
        else
            for (int d : t.Date)
                b.i32(d);
        for (double v : {t.AlignN, t.AlignE, t.CentN, t.CentE, t.HOff, t.VOff, t.Elev, t.CentElev})
            b.f64(v);
        b.zeros(8).i32(2).add(RawRecord(0.3, 0.2, 0.0)).add(RawRecord(-0.4, 0.1, 0.25));
        return b;
    };
    const struct {
        const char *what;
        LeBytes file;
        bool isTin;
    } files[] = {{"TMF", tmf, false}, {"TIN 6360", tin(6360), true}, {"TIN 6361", tin(6361), true}};
    for (const auto &f : files) {
        ASSERT_GT(f.file.doubles.size(), 20u);
        for (const std::size_t at : f.file.doubles)
            for (const double bad : {INFINITY, -INFINITY, NAN}) {
                SCOPED_TRACE(std::string(f.what) + " double at " + std::to_string(at) + " " + std::to_string(bad));
                std::string bytes = f.file.b;
                bytes.replace(at, 8, LeBytes().f64(bad).b);
                messages.clear();
                const Sentinels keep;
                PutFile(Path("n.tmf"), bytes);
                std::vector<TTunPnt> list;
                EXPECT_EQ(f.isTin ? ReadTIN(Path("n.tmf"), list, 0, Path("GX7.cfg")) : ReadTMF(Path("n.tmf"), list, 0),
                          -1);
                EXPECT_TRUE(list.empty());
                ASSERT_EQ(messages.size(), 1u);
                EXPECT_EQ(messages[0].first, "측정 파일을 읽을 수 없습니다.");
                Sentinels::ExpectUnchanged();
            }
        // The intact file reads.
        PutFile(Path("n.tmf"), f.file.b);
        std::vector<TTunPnt> list;
        EXPECT_EQ(f.isTin ? ReadTIN(Path("n.tmf"), list, 0, Path("GX7.cfg")) : ReadTMF(Path("n.tmf"), list, 0), 2)
            << f.what;
    }
}

// A TIN point's station is the target's plus its difference, and its angles are stored in
// radians and kept in degrees: finite numbers whose sum or conversion is not. An angle taken as
// an infinity reached the grids, and a TMF save of what was opened then wrote nothing.
TEST_F(MeasFiles, ReadTinRefusesAPointWhoseStationOrAngleOverflows)
{
    const double hz = 1.125, v = 1.375;  // stored nowhere else in the file
    const struct {
        const char *what;
        std::vector<std::pair<double, double>> puts;  // stored value -> damaged value
        bool damaged;
    } cases[] = {
        {"station", {{KnownTarget().Sta, 1.7e308}, {0.75, 1.7e308}}, true},
        {"horizontal angle", {{hz, 1e307}}, true},
        {"vertical angle", {{v, -4e306}}, true},
        {"angles that still fit", {{hz, 3e306}, {v, -3e306}}, false},
    };
    StraightTunnelWithSection();
    for (const auto &c : cases)
        for (const std::int32_t magic : {6360, 6560}) {
            SCOPED_TRACE(std::string(c.what) + " " + std::to_string(magic));
            std::string bytes = TinFixture(magic, Utf8ToCp949(kSect), {RawRecord(0.3, 0.2, 0.75, 10.0, hz, v)});
            for (const auto &[from, to] : c.puts) {
                const std::size_t at = bytes.find(LeBytes().f64(from).b);
                ASSERT_NE(at, std::string::npos);
                bytes.replace(at, 8, LeBytes().f64(to).b);
            }
            const int workMode = magic / 100 % 10 - 3;
            messages.clear();
            PutFile(Path("o.tin"), bytes);
            std::vector<TTunPnt> list;
            if (c.damaged) {
                const Sentinels keep;
                EXPECT_EQ(ReadTIN(Path("o.tin"), list, workMode, Path("GX7.cfg")), -1);
                EXPECT_TRUE(list.empty());
                ASSERT_EQ(messages.size(), 1u);
                EXPECT_EQ(messages[0].first, "측정 파일을 읽을 수 없습니다.");
                Sentinels::ExpectUnchanged();
                continue;
            }
            // Every point that is read can be saved again.
            ASSERT_EQ(ReadTIN(Path("o.tin"), list, workMode, Path("GX7.cfg")), 1);
            EXPECT_TRUE(messages.empty());
            EXPECT_TRUE(std::isfinite(list[0].hzrad) && std::isfinite(list[0].vrad));
            EXPECT_EQ(WriteTMF(Path("o.TMF"), list, CurSel2Meas, false, workMode), 1);
            std::vector<TTunPnt> again;
            EXPECT_EQ(ReadTMF(Path("o.TMF"), again, workMode), 1);
        }
}

// The writers store no double that is not finite: their own readers would refuse the file.
TEST_F(MeasFiles, WriteTmfRefusesAValueThatIsNotFiniteAndKeepsTheOlderFile)
{
    PutFile(Path("k.TMF"), "older");
    PutFile(Path("k.TIN"), "older tin");
    for (const bool alsoTin : {false, true})
        for (int field = 0; field < 4; ++field) {
            SCOPED_TRACE(std::to_string(alsoTin) + " " + std::to_string(field));
            std::vector<TTunPnt> pnts{KnownPoint(0), KnownPoint(1)};
            TSel2Meas target = KnownTarget();
            double *v[] = {&pnts[1].n, &pnts[0].sd, &target.HOff, &pnts[1].diff_sta};
            *v[field] = field % 2 ? NAN : -INFINITY;
            EXPECT_EQ(WriteTMF(Path("k.TMF"), pnts, target, alsoTin, 0), 0);
            EXPECT_EQ(FileBytes(Path("k.TMF")), "older");
            EXPECT_EQ(FileBytes(Path("k.TIN")), "older tin");
        }
    EXPECT_EQ(WriteTMF(Path("k.TMF"), {KnownPoint(0)}, KnownTarget(), true, 0), 1);
}

TEST_F(MeasFiles, ReadTinOfAZoneThatCannotBeBuiltChangesNothing)
{
    StraightTunnelWithSection();
    // "변화구간" with no sections around it: the zone section cannot be built.
    PutFile(Path("z.tin"), TinFixture(6358, Utf8ToCp949(ZoneSectName), {RawRecord(0.3, 0.2, 0.0)}));
    const Sentinels keep;
    std::vector<TTunPnt> list;
    EXPECT_EQ(ReadTIN(Path("z.tin"), list, 0, Path("GX7.cfg")), 0);
    EXPECT_TRUE(list.empty());
    ASSERT_FALSE(messages.empty());
    EXPECT_EQ(messages.back().first, "해당 스테이션 단면이 없습니다!");
    Sentinels::ExpectUnchanged();
}

TEST_F(MeasFiles, WriteWithTinThenReadTinGivesTheReadingsInRadians)
{
    StraightTunnelWithSection();
    CircleHalves(kRadius, 0.0, SegL, SegR);
    // Two points on the design circle, reduced as measuring would.
    std::vector<TTunPnt> pnts;
    for (double a : {0.4, -2.0}) {
        TTunPnt p;
        p.TargetSta = 123.5;
        p.Which = 1;
        const double x = 5.3 * std::sin(a), y = 5.3 * std::cos(a);
        p.SetMeasured(15.5, 270.25, 88.5, x, 123.5, 50.0 + y, 0.0, 0.0);
        ASSERT_EQ(ProcessAPoint(&p, false, false, ProgramReduceMode()), 1);
        pnts.push_back(p);
    }
    TSel2Meas target = KnownTarget();
    ASSERT_EQ(WriteTMF(Path("w.TMF"), pnts, target, true, 1), 1);
    ASSERT_TRUE(FileExists(Path("w.TMF")));
    ASSERT_TRUE(FileExists(Path("w.TIN")));
    const std::string b = FileBytes(Path("w.TIN"));
    EXPECT_EQ(I32At(b, 0), 6460);
    EXPECT_EQ(I32At(b, 36), 1);  // "-"
    EXPECT_EQ(F64At(b, 40), 45.0);
    const std::size_t target0 = 48;
    EXPECT_EQ(F64At(b, target0), target.Sta);
    EXPECT_EQ(I32At(b, target0 + 108), target.Layer);
    EXPECT_EQ(F64At(b, target0 + 136), target.AlignN);
    EXPECT_EQ(F64At(b, target0 + 192), target.CentElev);
    EXPECT_EQ(b.substr(target0 + 200, 8), std::string(8, '\0'));
    EXPECT_EQ(I32At(b, target0 + 208), 2);
    const std::size_t raw0 = target0 + 212;
    ASSERT_EQ(b.size(), raw0 + 2 * 80);
    EXPECT_EQ(F64At(b, raw0), 15.5);
    EXPECT_NEAR(F64At(b, raw0 + 8), 270.25 * kPi / 180.0, 1e-15);
    EXPECT_NEAR(F64At(b, raw0 + 16), 88.5 * kPi / 180.0, 1e-15);
    EXPECT_EQ(F64At(b, raw0 + 24), pnts[0].e);
    EXPECT_EQ(F64At(b, raw0 + 32), pnts[0].n);
    EXPECT_EQ(F64At(b, raw0 + 56), pnts[0].rdoff);

    std::vector<TTunPnt> back;
    ASSERT_EQ(ReadTIN(Path("w.TIN"), back, 1, Path("GX7.cfg")), 2);
    for (int k = 0; k < 2; ++k) {
        EXPECT_NEAR(back[k].hzrad, 270.25, 1e-12);
        EXPECT_NEAR(back[k].vrad, 88.5, 1e-12);
        EXPECT_EQ(back[k].pie, pnts[k].pie);
        EXPECT_NEAR(back[k].pie_dist, pnts[k].pie_dist, 1e-9);
        EXPECT_NEAR(back[k].onx, pnts[k].onx, 1e-9);
        EXPECT_NEAR(back[k].ony, pnts[k].ony, 1e-9);
    }
    // The TMF keeps degrees.
    back.clear();
    ASSERT_EQ(ReadTMF(Path("w.TMF"), back, 1), 2);
    EXPECT_EQ(back[0].hzrad, 270.25);
}

// ---- what a TIN point cannot hold ------------------------------------------------------------

namespace {

// A curved alignment climbing 1 %, two sections at 100 with an offset step there: "첫단면" (circle
// 5.3 with a bottom line 2 m below its origin) up to 100, "둘째단면" (circle 6, no bottom line) from
// 100, origin 0.5 right and 0.2 up after the step. In a shaft the same sections by height.
void SteppedDesign(bool shaft)
{
    if (!shaft) {
        Road = CreateTRoad();
        ASSERT_TRUE(Road->AddLine(0, 0, 0, 100, 0, 100, -1));
        ASSERT_TRUE(Road->AddCircle(100, 0, 100, 100 + 50 * kPi, 100, 200, 100, -1));
        ASSERT_TRUE(Road->AddLineV(0, 50, 300, 53, 1));
    }
    TSegList l, r, bl, br;
    CircleHalves(5.3, 0.0, l, r);
    BottomHalves(-2.0, 6.0, bl, br);
    AddSection("첫단면", 1, l, r, bl, br);
    AddCircleSection("둘째단면", 1, 6.0);
    if (shaft) {
        SelTable.Add(0, 60, "둘째단면", "");
        SelTable.Add(60, 100, "첫단면", "");
        return;
    }
    SelTable.Add(0, 100, "첫단면", "");
    SelTable.Add(100, 200, "둘째단면", "");
    OffTable.Add(0, 0, 0, 0);
    OffTable.Add(100, 0, 0, 0);
    OffTable.Add(100, 0.5, 0.2, 0);
    OffTable.Add(200, 0.5, 0.2, 0);
}

// Points about the target's section at random directions and breaks, every other one in the
// section's own plane as the instrument is aimed and the rest at stations near it, measured and
// reduced as measuring reduces them (against the target's section, on its side).
// 25 readings of the target's section, breaks -0.3..0.6 about a circle of `radius`, every other one
// off the station by up to 0.4. With `prism`, taken with that prism radius but every fifth, moved
// by hand (a surface point of no radius); `asTheGridHoldsThem`: stored at 4 decimals, as the
// measured-data grid writes them.
std::vector<TTunPnt> MeasuredAbout(const TSel2Meas &t, bool second, const TReduceMode &mode, double radius,
                                   unsigned seed, double prism = 0.0, bool asTheGridHoldsThem = false)
{
    TDesignLists lists;
    EXPECT_TRUE(TargetDesignLists(t, "", lists));
    std::srand(seed);
    const auto uniform = [](double lo, double hi) { return lo + (hi - lo) * std::rand() / RAND_MAX; };
    std::vector<TTunPnt> pnts;
    while (pnts.size() < 25) {
        const double a = uniform(-1.4, 1.4), d = uniform(-0.3, 0.6);
        const double ds = pnts.size() % 2 ? uniform(-0.4, 0.4) : 0.0;
        double E = 0, N = 0, Z = 0;
        if (!CalcSectNEZ(E, N, t.Sta + ds, (radius + d) * std::sin(a), (radius + d) * std::cos(a), Z, mode, second))
            continue;
        TTunPnt p;
        p.TargetSta = t.Sta;
        p.Which = t.Layer;
        p.SetMeasured(uniform(3, 20), uniform(0, 360), uniform(60, 120), E, N, Z, 0.0,
                      pnts.size() % 5 == 4 ? 0.0 : prism);
        EXPECT_EQ(ReducePointAgainst(&p, false, second, lists.Ref(), mode), 1);
        if (asTheGridHoldsThem)
            p = TunPntFromRowTexts(TunPntRowTexts(p));
        pnts.push_back(p);
    }
    return pnts;
}

// The stepped design of the work mode, anew, and the shotcrete target at `sta` (its second section).
void SteppedTarget(int workMode, double sta, bool second, TSel2Meas &t)
{
    ResetMeasuredState();
    SteppedDesign(workMode == 2);
    ASSERT_EQ(MakeSel2Meas(1, &t, sta, second, workMode == 2, JoinPath(ProgramFolder(), "GX7.cfg")), Sel2MeasBuilt);
}

} // namespace

// A TIN file's points read name what the TMF file of the same points holds: its centre distance
// (from the coordinates), profile height, section-origin offsets and station, and its height
// above the bottom line (-10000 where the section has none). They were 0, and a TMF saved from
// them wrote those zeros. A second section's file takes the offsets after the step.
TEST_F(MeasFiles, ATinReadNamesWhatTheTmfOfTheSamePointsHolds)
{
    constexpr double kTolStored = 1e-12; // m and degrees: values the TIN stores (angles via radians)
    constexpr double kTolDerived = 1e-9; // m: values computed again from the stored coordinates
    const struct {
        const char *what;
        int workMode;
        double sta;
        bool second;
        double radius, coff;
    } cases[] = {
        {"general, first section", 0, 100, false, 5.3, 0.0}, {"general, second section", 0, 100, true, 6.0, 0.5},
        {"general, on the curve", 0, 130, false, 6.0, 0.5},  {"slope, first section", 1, 100, false, 5.3, NAN},
        {"slope, second section", 1, 100, true, 6.0, NAN},   {"shaft, upper section", 2, 80, false, 5.3, 0.0},
        {"shaft, lower section", 2, 40, false, 6.0, 0.0},
    }; // coff: the first point's (in the section's plane); NAN in a slope, where that plane leans
    unsigned seed = 7;
    for (const auto &c : cases) {
        SCOPED_TRACE(c.what);
        const bool shaft = c.workMode == 2;
        const TReduceMode mode{c.workMode == 1, shaft, 1000.0, 2000.0};
        TSel2Meas t;
        ASSERT_NO_FATAL_FAILURE(SteppedTarget(c.workMode, c.sta, c.second, t));
        const std::vector<TTunPnt> measured = MeasuredAbout(t, c.second, mode, c.radius, ++seed);
        ASSERT_EQ(WriteTMF(Path("x.TMF"), measured, t, true, c.workMode), 1);

        TMeasSection tmf, tin, again;
        ASSERT_EQ(LoadTMF(Path("x.TMF"), c.workMode, tmf), 25);
        ASSERT_EQ(LoadTIN(Path("x.TIN"), c.workMode, Path("GX7.cfg"), tin), 25);
        // The TIN's points saved as a TMF file and read back: what the user's save writes.
        ASSERT_EQ(WriteTMF(Path("fromtin.TMF"), tin.Points, tin.Target, false, c.workMode), 1);
        ASSERT_EQ(LoadTMF(Path("fromtin.TMF"), c.workMode, again), 25);
        for (std::size_t i = 0; i < measured.size(); ++i) {
            SCOPED_TRACE(i);
            const TTunPnt &a = tmf.Points[i], &b = again.Points[i];
            EXPECT_EQ(a.TargetSta, b.TargetSta);
            EXPECT_EQ(a.Which, b.Which);
            EXPECT_EQ(a.err_no, b.err_no);
            EXPECT_EQ(a.pie, b.pie);
            const struct {
                const char *field;
                double a, b, tol;
            } values[] = {
                {"sd", a.sd, b.sd, kTolStored},
                {"hzrad", a.hzrad, b.hzrad, kTolStored},
                {"vrad", a.vrad, b.vrad, kTolStored},
                {"e", a.e, b.e, kTolStored},
                {"n", a.n, b.n, kTolStored},
                {"z", a.z, b.z, kTolStored},
                {"diff_sta", a.diff_sta, b.diff_sta, kTolStored},
                {"rdoff", a.rdoff, b.rdoff, kTolStored},
                {"sect_x", a.sect_x, b.sect_x, kTolStored},
                {"sect_y", a.sect_y, b.sect_y, kTolStored},
                {"sta", a.sta, b.sta, kTolDerived},
                {"rtoff", a.rtoff, b.rtoff, kTolDerived},
                {"elev", a.elev, b.elev, kTolDerived},
                {"eoff", a.eoff, b.eoff, kTolDerived},
                {"coff", a.coff, b.coff, kTolDerived},
                {"pie_dist", a.pie_dist, b.pie_dist, kTolDerived},
                {"onx", a.onx, b.onx, kTolDerived},
                {"ony", a.ony, b.ony, kTolDerived},
                {"bt_elev", a.bt_elev, b.bt_elev, kTolDerived},
            };
            for (const auto &v : values)
                EXPECT_NEAR(v.a, v.b, v.tol) << v.field;
        }
        // The cases reach what they are about: centre distances and bottom heights that are no 0.
        const TTunPnt &first = tin.Points[0];
        EXPECT_GT(std::fabs(first.rtoff), 0.1);
        EXPECT_EQ(first.bt_elev == NoBottomLine, shaft || c.radius == 6.0);
        if (!std::isnan(c.coff)) {
            EXPECT_EQ(first.coff, c.coff);
        }
    }
}

// Fault: a TIN file keeps no prism radius, so its readings taken with one came back as surface
// points whose coordinates were the prism centre: every point failed the check on open ("좌표
// 오류"), and in a shaft 중심거리 read larger by the radius than the TMF's. The radius is found again,
// one prism's for the section's readings and none for a point moved by hand, from the values as
// the grid stores them (4 decimals).
TEST_F(MeasFiles, ATinReadGivesBackThePrismRadiusOfItsReadings)
{
    const struct {
        const char *what;
        int workMode;
        double sta;
        bool second;
        double radius, prism;
    } cases[] = {
        {"general, 30 mm", 0, 100, false, 5.3, 0.03},          {"general, second section", 0, 100, true, 6.0, 0.05},
        {"general, on the curve, 12.5 mm", 0, 130, false, 6.0, 0.0125}, {"slope", 1, 100, false, 5.3, 0.03},
        {"shaft, 30 mm", 2, 80, false, 5.3, 0.03},             {"shaft, 25.4 mm", 2, 40, false, 6.0, 0.0254},
    };
    unsigned seed = 17;
    for (const auto &c : cases) {
        SCOPED_TRACE(c.what);
        const bool shaft = c.workMode == 2;
        const TReduceMode mode{c.workMode == 1, shaft, 1000.0, 2000.0};
        TSel2Meas t;
        ASSERT_NO_FATAL_FAILURE(SteppedTarget(c.workMode, c.sta, c.second, t));
        const std::vector<TTunPnt> measured = MeasuredAbout(t, c.second, mode, c.radius, ++seed, c.prism, true);
        ASSERT_EQ(WriteTMF(Path("p.TMF"), measured, t, true, c.workMode), 1);
        TMeasSection tin;
        ASSERT_EQ(LoadTIN(Path("p.TIN"), c.workMode, Path("GX7.cfg"), tin, 1000.0, 2000.0), 25);
        for (std::size_t i = 0; i < measured.size(); ++i) {
            SCOPED_TRACE(i);
            EXPECT_EQ(tin.Points[i].PR, measured[i].PR);
            EXPECT_NEAR(tin.Points[i].rtoff, measured[i].rtoff, 1.5e-4);  // m: both at 4 decimals
        }
        // They pass the check on open as the TMF file's do.
        TDesignLists lists;
        ASSERT_TRUE(TargetDesignLists(t, Path("GX7.cfg"), lists));
        SegL = lists.OutL;
        SegR = lists.OutR;
        EXPECT_EQ(RecalcTunPnts(tin.Points, 0, t, mode, c.second), "");
    }
}
