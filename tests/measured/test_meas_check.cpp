// The design check of loaded points against a circular outline whose points, world positions and
// break distances are known in closed form; its codes and report texts; the target-code texts.
#include "MeasCheck.h"
#include "meas_fixture.h"
#include "crest_profile.h"
#include "model_fixture.h"

#include <cmath>

namespace {

// Design: alignment due north from (E 0, N 0), stations 0..100, grade line 10 m to 12 m; section
// origin offset 0.5 m right and 0.25 m down; outline a circle of radius kR about (0, kCy).
constexpr double kR = 4.5, kCy = 1.0, kHOff = 0.5, kVOff = -0.25, kTarget = 40.0;
double Elev(double sta) { return 10.0 + 0.02 * sta; }

class MeasCheck : public MeasuredTest {
protected:
    void SetUp() override
    {
        MeasuredTest::SetUp();
        Road = CreateTRoad();
        ASSERT_TRUE(Road->AddLine(0, 0, 0, 100, 0, 100, -1));
        ASSERT_TRUE(Road->AddLineV(0, 10, 100, 12, 2));
        OffTable.Add(0, kHOff, kVOff, 0);
        OffTable.Add(100, kHOff, kVOff, 0);
        CircleHalves(kR, kCy, SegL, SegR);
        target.Sta = kTarget;
        target.Layer = 0;
    }
    // A point at azimuth a (radians clockwise from up) about the circle's centre with over-break
    // d, ds past the target station: section position, world position and break in closed form.
    static TTunPnt Point(double a, double d, double ds)
    {
        TTunPnt p;
        p.TargetSta = kTarget;
        p.Which = 0;
        p.diff_sta = ds;
        p.sect_x = (kR + d) * std::sin(a);
        p.sect_y = kCy + (kR + d) * std::cos(a);
        p.rdoff = d;
        p.e = p.sect_x + kHOff;
        p.n = kTarget + ds;
        p.z = Elev(kTarget + ds) + p.sect_y + kVOff;
        p.err_no = 77;  // the check rewrites it
        return p;
    }
    std::vector<TTunPnt> Points() const
    {
        return {Point(0.2, 0.3, 0.0), Point(-1.1, 0.15, 0.5), Point(2.4, -0.05, -0.3), Point(-2.8, 0.6, 1.25)};
    }
    TSel2Meas target;
    TReduceMode mode = ProgramReduceMode();
};

} // namespace

TEST_F(MeasCheck, PointsOfTheDesignReportNothing)
{
    std::vector<TTunPnt> pnts = Points();
    EXPECT_EQ(RecalcTunPnts(pnts, 0, target, mode), "");
    for (const TTunPnt &p : pnts)
        EXPECT_EQ(p.err_no, 0);
}

TEST_F(MeasCheck, MovedValuesGiveTheirCodes)
{
    const struct {
        const char *what;
        void (*move)(TTunPnt &);
        int code;
    } cases[] = {
        {"N moved 0.0016", [](TTunPnt &p) { p.n += 0.0016; }, RecalcCoordMoved},
        {"E moved -0.002", [](TTunPnt &p) { p.e -= 0.002; }, RecalcCoordMoved},
        {"Z moved 0.0014 stays", [](TTunPnt &p) { p.z += 0.0014; }, 0},
        {"section x moved: the position no longer matches", [](TTunPnt &p) { p.sect_x += 0.002; }, RecalcCoordMoved},
        {"break moved 0.0016", [](TTunPnt &p) { p.rdoff += 0.0016; }, RecalcBreakMoved},
        {"break moved 0.0014 stays", [](TTunPnt &p) { p.rdoff -= 0.0014; }, 0},
        {"coordinates and break moved: the later finding", [](TTunPnt &p) { p.n += 0.01, p.rdoff += 0.01; },
         RecalcBreakMoved},
        {"station off the profile", [](TTunPnt &p) { p.diff_sta = 70.0; }, RecalcNoPosition},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.what);
        std::vector<TTunPnt> pnts = Points();
        c.move(pnts[2]);
        const std::string report = RecalcTunPnts(pnts, 0, target, mode);
        EXPECT_EQ(pnts[2].err_no, c.code);
        for (int k : {0, 1, 3})
            EXPECT_EQ(pnts[k].err_no, 0);
        EXPECT_EQ(report, c.code ? "3 번째 자료 계산 이상 [" + RecalcCodeText(c.code) + "]" : "");
    }
}

TEST_F(MeasCheck, ReportListsEveryPointInOrder)
{
    std::vector<TTunPnt> pnts = Points();
    pnts[1].n += 0.1;
    pnts[3].rdoff -= 0.1;
    EXPECT_EQ(RecalcTunPnts(pnts, 0, target, mode), "2 번째 자료 계산 이상 [좌표 오류]\n"
                                                    "4 번째 자료 계산 이상 [여굴 오류]");
    // Without the section's outline nothing reduces.
    SegL.clear();
    SegR.clear();
    pnts = Points();
    RecalcTunPnts(pnts, 0, target, mode);
    for (const TTunPnt &p : pnts)
        EXPECT_EQ(p.err_no, RecalcSectFailed);
}

// Readings taken with a prism radius of 10 cm whose centres lie a few millimetres inside a slight
// concave kink of the wall (2 degrees): their surface points lie across the kink, where they are
// also the surface points of centres up to 3 mm away whose breaks differ by less than the 4
// decimals of a TIN file. From the file's values the check finds each reading's centre by its
// coordinates and reports nothing.
TEST_F(MeasCheck, ReadingsInsideASlightConcaveKinkAtFourDecimals)
{
    // Right half: an arch of radius kR about (0, kCy) to the springing line, a wall down 1 m, a
    // wall leaning out 3.5 cm over the next metre, a flat invert; the left half mirrors it.
    const double kink = std::atan2(0.035, 1.0);
    SegL.clear();
    SegR.clear();
    for (int side : {1, -1}) {
        TSegList &half = side > 0 ? SegR : SegL;
        TSeg s;
        s.SetArc(kR, 0, kCy, side > 0 ? 0 : 2 * kPi, side > 0 ? 0.5 * kPi : 1.5 * kPi);
        half.push_back(s);
        s.SetLine(side * kR, kCy, side * kR, kCy - 1);
        half.push_back(s);
        s.SetLine(side * kR, kCy - 1, side * (kR + 0.035), kCy - 2);
        half.push_back(s);
        s.SetLine(side * (kR + 0.035), kCy - 2, 0, kCy - 2);
        half.push_back(s);
    }
    std::vector<TTunPnt> pnts;
    const auto r4 = [](double v) { return std::round(v * 1e4) / 1e4; };
    for (double depth : {0.002, 0.005, 0.01})
        for (double share : {0.05, 0.2, 0.8, 0.95}) {
            // Inside the kink's fan: between the two walls' inward normals.
            const double a = share * kink;
            const double x = kR - depth * std::cos(a), y = kCy - 1 - depth * std::sin(a);
            TTunPnt fresh;
            ASSERT_EQ(ReduceWorldPoint(fresh, target, x + kHOff, kTarget, Elev(kTarget) + y + kVOff, mode, false, 0.1),
                      1);
            ASSERT_NEAR(fresh.rdoff, 0.1 - depth, 1e-9);
            // As a TIN file holds it.
            TTunPnt p;
            p.TargetSta = kTarget;
            p.PR = 0.1;
            p.sect_x = r4(fresh.sect_x), p.sect_y = r4(fresh.sect_y), p.rdoff = r4(fresh.rdoff);
            p.e = r4(fresh.e), p.n = r4(fresh.n), p.z = r4(fresh.z);
            pnts.push_back(p);
        }
    const std::vector<TTunPnt> file = pnts;
    EXPECT_EQ(RecalcTunPnts(pnts, 0, target, mode), "");
    // Coordinates 1 cm off are still found out.
    pnts = file;
    pnts[1].e += 0.01;
    pnts[4].z -= 0.01;
    EXPECT_EQ(RecalcTunPnts(pnts, 0, target, mode), "2 번째 자료 계산 이상 [좌표 오류]\n5 번째 자료 계산 이상 [좌표 오류]");
}

TEST_F(MeasCheck, LevelOneCompletesPoints)
{
    std::vector<TTunPnt> pnts = Points();
    const TTunPnt known = pnts[1];
    pnts[1].e = pnts[1].n = pnts[1].z = 0.0;  // no coordinates
    pnts[1].pie = -1;
    std::vector<TTunPnt> level0 = pnts;
    RecalcTunPnts(level0, 0, target, mode);
    EXPECT_EQ(level0[1].err_no, RecalcCoordMoved);
    EXPECT_EQ(level0[1].e, 0.0);
    EXPECT_EQ(level0[1].pie, -1);

    RecalcTunPnts(pnts, 1, target, mode);
    constexpr double kTol = 1e-9;  // m
    EXPECT_NEAR(pnts[1].e, known.e, kTol);
    EXPECT_NEAR(pnts[1].n, known.n, kTol);
    EXPECT_NEAR(pnts[1].z, known.z, kTol);
    EXPECT_EQ(pnts[1].err_no, RecalcCoordMoved);  // found before it was filled
    // The foot point lies on the circle where the radius through the point meets it.
    const double a = -1.1;
    EXPECT_GE(pnts[1].pie, 0);
    EXPECT_NEAR(pnts[1].onx, kR * std::sin(a), kTol);
    EXPECT_NEAR(pnts[1].ony, kCy + kR * std::cos(a), kTol);
    // Along the outline from the bottom of the left half: a quarter arc, then to azimuth a.
    EXPECT_NEAR(pnts[1].pie_dist, kR * (kPi + a), 1e-6);
}

TEST_F(MeasCheck, CodeTexts)
{
    const struct {
        int code;
        const char *text;
    } cases[] = {
        {101, "Sta. 실패"}, {102, "ELEV 실패"}, {103, "단면 실패"}, {104, "여굴 실패"}, {111, "계산 실패"},
        {112, "좌표 오류"}, {113, "여굴 오류"}, {105, "계산 실패"}, {150, "계산 실패"},
    };
    for (const auto &c : cases) {
        EXPECT_EQ(RecalcCodeText(c.code), c.text) << c.code;
        std::vector<TTunPnt> one(2);
        one[1].err_no = c.code;
        EXPECT_EQ(RecalcReport(one), std::string("2 번째 자료 계산 이상 [") + c.text + "]");
    }
    std::vector<TTunPnt> none(3);
    none[0].err_no = 100;
    none[1].err_no = 4;
    EXPECT_EQ(RecalcReport(none), "");
}

TEST_F(MeasCheck, TargetCodeTexts)
{
    const struct {
        int code;
        const char *text;
    } cases[] = {
        {-1, "(own)"},
        {-2, " 단면이 없습니다."},
        {-3, " 단면 타입이 없습니다."},
        {-4, " 평면 선형이 없습니다."},
        {-5, " 종단 선형이 없습니다."},
        {-6, " 종단 선형에 선택된 스테이션이 없습니다."},
        {-7, " 평면 선형에 선택된 스테이션이 없습니다."},
        {-8, " 평면 선형에 없습니다."},
        {-9, " 단면 선택 오류"},
        {-20, " 단면 선택 오류"},
    };
    for (const auto &c : cases)
        EXPECT_EQ(Sel2MeasCodeText(c.code, "(own)"), c.text) << c.code;
}

// The points of a measured section against the program's one measuring target: the survey pages
// set it for their own stations, so a section may be re-reduced or saved with it only while it
// is theirs. The text names the first point that differs and the target.
TEST_F(MeasCheck, PointsOfAnotherStationOrLayerThanTheTarget)
{
    const auto points = [](std::initializer_list<std::pair<double, int>> stationsAndLayers) {
        std::vector<TTunPnt> out;
        for (const auto &[sta, layer] : stationsAndLayers) {
            TTunPnt p;
            p.TargetSta = sta;
            p.Which = layer;
            out.push_back(p);
        }
        return out;
    };
    TSel2Meas t;
    t.Sta = 120.0;
    t.Layer = 1;
    const std::string head = "측정 대상이 측점과 다릅니다.\n\n측점: ";
    const struct {
        const char *what;
        std::vector<TTunPnt> pnts;
        bool shaft;
        std::string text;
    } cases[] = {
        {"no points", {}, false, ""},
        {"the target's, within 0.001", points({{120.0, 1}, {120.0008, 1}, {119.9995, 1}}), false, ""},
        {"another station", points({{50.0, 1}, {50.0, 1}}), false,
         head + "스테이션 50.000, 쇼크리트\n측정 대상: 스테이션 120.000, 쇼크리트\n\n재계산하지 않았습니다."},
        {"just past 0.001", points({{120.0, 1}, {120.0012, 1}}), false,
         head + "스테이션 120.001, 쇼크리트\n측정 대상: 스테이션 120.000, 쇼크리트\n\n재계산하지 않았습니다."},
        {"another layer", points({{120.0, 1}, {120.0, 2}}), false,
         head + "스테이션 120.000, 라이닝\n측정 대상: 스테이션 120.000, 쇼크리트\n\n재계산하지 않았습니다."},
        {"a shaft's heights", points({{7.25, 0}}), true,
         head + "높이 7.250, 굴착\n측정 대상: 높이 120.000, 쇼크리트\n\n재계산하지 않았습니다."},
    };
    for (const auto &c : cases)
        EXPECT_EQ(TargetMismatchText(c.pnts, t, c.shaft, "재계산하지 않았습니다."), c.text) << c.what;

    // No target built yet: its layer is none.
    TSel2Meas none;
    none.Init();
    EXPECT_EQ(TargetMismatchText(points({{0.0, 1}}), none, false, "등록하지 않았습니다."),
              head + "스테이션 0.000, 쇼크리트\n측정 대상: 스테이션 0.000, 종류 없음\n\n등록하지 않았습니다.");
}

// Slope tunnel, the profile +12 % to -12 % over a crest 100-160 (VIP 130 at 65.6, curve 60) or the
// same as a sag, on the plan and offsets above. A section point (x, y) at station s stands y along
// the profile's upward normal at s: the readings the program writes at and beside the joints set
// out there, reduce back to their section position, and open without a finding. The 13 points of
// the arch reach 1.25 m below to 5.5 m above the axis; the prism radius is 0.05.
TEST_F(MeasCheck, SlopeReadingsAtTheJointsOfTheProfileOpenWithoutFindings)
{
    IsSlope = 1;
    const TReduceMode slope = ProgramReduceMode();
    ASSERT_TRUE(slope.Slope);
    constexpr double kTol = 1e-6; // m: set-out against the closed form, and back
    ASSERT_TRUE(Road->AddLine(100, 0, 100, 300, 0, 300, -1));
    OffTable.Add(300, kHOff, kVOff, 0);
    for (const double sign : {1.0, -1.0}) {
        SCOPED_TRACE(sign > 0 ? "crest" : "sag");
        const CrestProfile p = CrestOverHundred(sign);
        Road->ClearVN();
        ASSERT_NO_FATAL_FAILURE(p.AddTo(*Road, 300));
        for (const double s : {100.0, 100.001, 100.002, 100.005, 100.01, 100.02, 100.05, 100.1, 159.99, 160.0}) {
            SCOPED_TRACE(s);
            target.Sta = s;
            std::vector<TTunPnt> read;
            for (int k = 0; k < 13; ++k) {
                const double a = (-120 + 20 * k) * kPi / 180;
                const double x = (kR + 0.2) * std::sin(a), y = kCy + (kR + 0.2) * std::cos(a);
                const double c = 1 / std::hypot(1.0, p.G(s));
                const double n = s - y * p.G(s) * c, zz = p.Z(s) + y * c + kVOff;
                double E = 0, N = 0, Z = 0;
                ASSERT_TRUE(CalcSectNEZ(E, N, s, x, y, Z, slope, TTargetSide{s, false})) << k;
                EXPECT_NEAR(E, x + kHOff, kTol) << k;
                EXPECT_NEAR(N, n, kTol) << k;
                EXPECT_NEAR(Z, zz, kTol) << k;
                TTunPnt p;
                ASSERT_EQ(ReduceWorldPoint(p, target, E, N, Z, slope, false, 0.05), 1) << k;
                EXPECT_NEAR(p.sta, s, kTol) << k;
                EXPECT_NEAR(std::hypot(p.sect_x, p.sect_y - kCy), kR + 0.25, kTol) << k;
                EXPECT_NEAR(std::atan2(p.sect_x, p.sect_y - kCy), a, kTol) << k;
                EXPECT_NEAR(p.rdoff, 0.25, kTol) << k;
                read.push_back(p);
            }
            EXPECT_EQ(RecalcTunPnts(read, 0, target, slope), "");
        }
    }
}
