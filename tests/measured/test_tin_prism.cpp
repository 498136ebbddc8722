// The prism radius a TIN file's readings show, read against a design that may have moved the
// section since the file was written: the cases met in the field, then random files over the whole
// range a surveyor meets, against what they were measured with.
#include "DataGridRows.h"
#include "MeasCheck.h"
#include "meas_fixture.h"
#include "model_fixture.h"

#include <cmath>
#include <cstdio>
#include <random>

namespace {

constexpr double kCentreN = 1000.0, kCentreE = 2000.0; // the shaft centre measured about
const std::string kName = "S";

// What a design change moved: the profile up, the plan offset right, the shaft centre (m).
struct TDesignMove {
    double Profile = 0.0, Plan = 0.0, CentreE = 0.0, CentreN = 0.0;
};

// Section kName, layer 1: a circle of `radius` about its origin; cornered, an arch of `radius`
// over 70 degrees each side of the crown on straight walls down to a flat invert 0.6 radius below
// the origin (convex corners where the walls meet the arch and the invert).
void AddTestSection(double radius, bool cornered)
{
    TSegList l, r;
    if (!cornered) {
        CircleHalves(radius, 0.0, l, r);
    } else {
        const double a = 70.0 * kPi / 180.0, x = radius * std::sin(a), y = radius * std::cos(a), h = -0.6 * radius;
        for (int side : {-1, 1}) {
            TSegList &half = side < 0 ? l : r;
            TSeg s;
            EXPECT_EQ(MakeSectArcSeg(s, radius, 0.0, 0.0, 0.0, radius, side * x, y), side);
            half.push_back(s);
            EXPECT_EQ(MakeSectLineSeg(s, side * x, y, side * x, h), side);
            half.push_back(s);
            EXPECT_EQ(MakeSectLineSeg(s, side * x, h, 0.0, h), side);
            half.push_back(s);
        }
    }
    AddSection(kName, 1, l, r);
}

// The design of the work mode with the section over it, moved by `move`: a straight alignment due
// north turning right into a curve of 100 at station 100, the profile climbing 1 % (falling 12 % in
// a slope); in a shaft the section over heights 0..200.
void Design(int workMode, double radius, bool cornered, const TDesignMove &move)
{
    ResetMeasuredState();
    AddTestSection(radius, cornered);
    if (workMode == 2) {
        SelTable.Add(0, 200, kName, "");
        return;
    }
    Road = CreateTRoad();
    ASSERT_TRUE(Road->AddLine(0, 0, 0, 100, 0, 100, -1));
    ASSERT_TRUE(Road->AddCircle(100, 0, 100, 100 + 50 * kPi, 100, 200, 100, -1));
    if (workMode == 1)
        ASSERT_TRUE(Road->AddLineV(0, 50 + move.Profile, 300, 14 + move.Profile, -12));
    else
        ASSERT_TRUE(Road->AddLineV(0, 50 + move.Profile, 300, 53 + move.Profile, 1));
    SelTable.Add(0, 300, kName, "");
    OffTable.Add(0, move.Plan, 0, 0);
    OffTable.Add(300, move.Plan, 0, 0);
}

TReduceMode ModeOf(int workMode, const TDesignMove &move = {})
{
    return TReduceMode{workMode == 1, workMode == 2, kCentreN + move.CentreN, kCentreE + move.CentreE};
}

// One reading to measure: where along the outline (from the outer end of its left half), its break,
// its prism radius (0 for a point moved by hand or measured without one) and its station difference.
struct TReading {
    double Pos, Break, Prism, Ds;
    bool ByHand = false;  // a point moved by hand: no reading
};

// The readings as measuring stores them against the design as it is (Design called): the prism
// centre `Break - Prism` out from the outline at Pos, reduced with its radius. False when a reading
// cannot be placed.
bool Measure(int workMode, const TSel2Meas &t, const std::vector<TReading> &readings, std::vector<TTunPnt> &out,
             std::vector<std::pair<double, double>> *centres = nullptr)
{
    TDesignLists lists;
    if (!TargetDesignLists(t, "", lists))
        return false;
    const TReduceMode mode = ModeOf(workMode);
    out.clear();
    for (const TReading &r : readings) {
        double cx = 0.0, cy = 0.0, E = 0.0, N = 0.0, Z = 0.0;
        if (CalcSectXY(cx, cy, r.Pos, r.Break - r.Prism, lists.OutL, lists.OutR) < 0 ||
            !CalcSectNEZ(E, N, t.Sta + r.Ds, cx, cy, Z, mode, false))
            return false;
        TTunPnt p;
        p.TargetSta = t.Sta;
        p.Which = t.Layer;
        if (r.ByHand)
            p.SetMeasured(0.0, 0.0, 0.0, E, N, Z, 0.0, 0.0);
        else
            p.SetMeasured(12.5, 33.0, 95.0, E, N, Z, 0.0, r.Prism);
        if (ReducePointAgainst(&p, false, false, lists.Ref(), mode) != 1)
            return false;
        out.push_back(p);
        if (centres)
            centres->emplace_back(cx, cy);
    }
    return true;
}

double Rounded(double v, int decimals)
{
    const double k = std::pow(10.0, decimals);
    return std::round(v * k) / k;
}

// The points as a file holds them: 4 decimals as the measured-data grid writes them, 3 or 2 as
// another writer rounds every length.
void AsWritten(std::vector<TTunPnt> &pnts, int decimals)
{
    for (TTunPnt &p : pnts) {
        if (decimals == 4) {
            p = TunPntFromRowTexts(TunPntRowTexts(p));
            continue;
        }
        for (double *v : {&p.sd, &p.e, &p.n, &p.z, &p.diff_sta, &p.rdoff, &p.sect_x, &p.sect_y, &p.rtoff, &p.PR})
            *v = Rounded(*v, decimals);
    }
}

// A point of the file damaged: its section position moved `by` out along the outline, its break
// with it, as a point moved out by a slip of the hand keeps both in step.
void Damage(TTunPnt &p, double by)
{
    double dist = 0.0, fx = 0.0, fy = 0.0, pos = 0.0;
    ASSERT_GE(CalcPieDist(SegL, SegR, p.sect_x, p.sect_y, dist, fx, fy, pos), 0);
    ASSERT_GE(CalcSectXY(p.sect_x, p.sect_y, pos, dist + by, SegL, SegR), 0);
    p.rdoff += by;
}

} // namespace

class TinPrism : public MeasuredTest {
protected:
    TSel2Meas target;

    // The design, its target at `sta` and the readings measured there, stored at `decimals`.
    void MeasureFile(int workMode, double radius, bool cornered, double sta, const std::vector<TReading> &readings,
                     int decimals, std::vector<TTunPnt> &pnts)
    {
        ASSERT_NO_FATAL_FAILURE(Design(workMode, radius, cornered, {}));
        ASSERT_EQ(MakeSel2Meas(1, &target, sta, false, workMode == 2, Path("GX7.cfg")), Sel2MeasBuilt);
        ASSERT_TRUE(Measure(workMode, target, readings, pnts));
        AsWritten(pnts, decimals);
        TDesignLists lists;
        ASSERT_TRUE(TargetDesignLists(target, "", lists));
        SegL = lists.OutL;
        SegR = lists.OutR;
    }

    // The files written, the design moved, both files read back and checked on open against it.
    void ReadMoved(int workMode, double radius, bool cornered, const TDesignMove &move, const std::vector<TTunPnt> &pnts,
                   TMeasSection &tin, TMeasSection &tmf)
    {
        ASSERT_EQ(WriteTMF(Path("m.TMF"), pnts, target, true, workMode), 1);
        ASSERT_NO_FATAL_FAILURE(Design(workMode, radius, cornered, move));
        const TReduceMode mode = ModeOf(workMode, move);
        ASSERT_EQ(LoadTIN(Path("m.TIN"), workMode, Path("GX7.cfg"), tin, mode.CentreN, mode.CentreE),
                  static_cast<int>(pnts.size()));
        ASSERT_EQ(LoadTMF(Path("m.TMF"), workMode, tmf), static_cast<int>(pnts.size()));
        SegL = tin.SegL;
        SegR = tin.SegR;
        RecalcTunPnts(tin.Points, 0, target, mode);
        RecalcTunPnts(tmf.Points, 0, target, mode);
    }
};

// Readings every `step` of the way along an outline of length `length`, from `from` to `to` of it.
std::vector<TReading> AlongOutline(double length, double from, double to, double step, double brk, double prism)
{
    std::vector<TReading> out;
    for (double pos = from * length; pos <= to * length; pos += step)
        out.push_back({pos, brk, prism, out.size() % 2 ? 0.05 : 0.0});
    return out;
}

// Fault: the reader took for a prism radius whatever a point's stored break exceeded the break of
// its coordinates by, so after a design change the points facing the change's direction read the
// change as their radius and passed the check on open while the others were flagged; 재계산 then
// kept their old break. A design change moves every point by one shift: with or without a prism it
// invents no radius, a prism it shows still reads as itself (in a shaft 중심거리 is then the TMF's),
// and every point is flagged as the TMF's are.
TEST_F(TinPrism, ADesignChangeSinceTheFileWasWrittenIsNoPrism)
{
    const double circle = 2 * kPi * 5.0;
    const struct {
        const char *what;
        int workMode;
        TDesignMove move;
        double prism, centreBreak; // every reading's: its prism centre's break
    } cases[] = {
        {"radius 0, profile raised 0.20", 0, {0.20, 0, 0, 0}, 0.0, 0.12},
        {"radius 0, plan offset +0.10", 0, {0, 0.10, 0, 0}, 0.0, 0.12},
        {"radius 0, slope, profile raised 0.20", 1, {0.20, 0, 0, 0}, 0.0, 0.12},
        {"radius 0, shaft centre 0.05 east", 2, {0, 0, 0.05, 0}, 0.0, 0.20},
        {"prism 0.03, shaft centre 0.05 east", 2, {0, 0, 0.05, 0}, 0.03, 0.20},
        {"prism 0.03, shaft centre 0.05 north-west", 2, {0, 0, -0.0354, 0.0354}, 0.03, 0.20},
        {"prism 0.03, profile raised 0.20", 0, {0.20, 0, 0, 0}, 0.03, 0.12},
        {"prism 0.05, plan offset -0.10", 0, {0, -0.10, 0, 0}, 0.05, 0.12},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.what);
        const bool shaft = c.workMode == 2;
        const std::vector<TReading> readings = AlongOutline(circle, shaft ? 0.0 : 0.15, shaft ? 0.99 : 0.85, 1.0,
                                                            c.centreBreak + c.prism, c.prism);
        std::vector<TTunPnt> pnts;
        ASSERT_NO_FATAL_FAILURE(MeasureFile(c.workMode, 5.0, false, shaft ? 80.0 : 60.0, readings, 4, pnts));
        TMeasSection tin, tmf;
        ASSERT_NO_FATAL_FAILURE(ReadMoved(c.workMode, 5.0, false, c.move, pnts, tin, tmf));
        for (std::size_t i = 0; i < pnts.size(); ++i) {
            SCOPED_TRACE(i);
            const TTunPnt &p = tin.Points[i];
            EXPECT_EQ(p.PR, c.prism);
            EXPECT_EQ(p.err_no, RecalcCoordMoved);
            EXPECT_EQ(tmf.Points[i].err_no, RecalcCoordMoved);
            if (shaft) {
                // 중심거리: the prism centre's distance from the centre measured about, 5.20.
                EXPECT_NEAR(p.rtoff, tmf.Points[i].rtoff, 1e-4);
                EXPECT_NEAR(p.rtoff, 5.20, 1e-4);
            }
            // 재계산 puts each reading against the design as it is now: the crown of a profile raised
            // 0.20 lies 0.08 inside.
            TTunPnt again;
            ASSERT_EQ(ReduceWorldPoint(again, target, p.e, p.n, p.z, ModeOf(c.workMode, c.move), false, p.PR), 1);
            if (c.workMode == 0 && c.move.Profile != 0.0 && std::fabs(p.sect_x) < 0.5) {
                EXPECT_NEAR(again.rdoff, c.centreBreak + c.prism - c.move.Profile, 2e-4) << "crown";
            }
        }
    }
}

// Fault: a point damaged along the outline's normal read a radius explaining the damage, opened
// clean where the TMF's check flagged it, and 측정 파일 저장 wrote that radius. It reads none, is
// flagged as in the TMF, and the other readings keep the prism.
TEST_F(TinPrism, ADamagedPointReadsNoRadiusAndIsFlaggedAsInTheTmf)
{
    const double circle = 2 * kPi * 5.3;
    for (double prism : {0.0, 0.05})
        for (double damage : {0.01, 0.20, -0.01}) {
            SCOPED_TRACE(testing::Message() << "prism " << prism << ", damage " << damage);
            std::vector<TTunPnt> pnts;
            ASSERT_NO_FATAL_FAILURE(
                MeasureFile(0, 5.3, false, 60.0, AlongOutline(circle, 0.15, 0.85, 1.5, 0.2, prism), 4, pnts));
            ASSERT_NO_FATAL_FAILURE(Damage(pnts[7], damage));
            pnts[7] = TunPntFromRowTexts(TunPntRowTexts(pnts[7]));
            TMeasSection tin, tmf;
            ASSERT_NO_FATAL_FAILURE(ReadMoved(0, 5.3, false, {}, pnts, tin, tmf));
            for (std::size_t i = 0; i < pnts.size(); ++i) {
                SCOPED_TRACE(i);
                EXPECT_EQ(tin.Points[i].PR, i == 7 ? 0.0 : prism);
                EXPECT_EQ(tin.Points[i].err_no, i == 7 ? RecalcCoordMoved : 0);
                EXPECT_EQ(tmf.Points[i].err_no, i == 7 ? RecalcCoordMoved : 0);
            }
            // 측정 파일 저장 writes what was read.
            ASSERT_EQ(WriteTMF(Path("saved.TMF"), tin.Points, tin.Target, false, 0), 1);
            TMeasSection saved;
            ASSERT_EQ(LoadTMF(Path("saved.TMF"), 0, saved), static_cast<int>(pnts.size()));
            EXPECT_EQ(saved.Points[7].PR, 0.0);
        }
}

// Fault: files of another writer rounding to 3 or 2 decimals read their rounding as radii of 0.3 to
// 1 mm on about a quarter of the points. Rounding is no prism; a prism the decimals show reads to
// them, one too small for them to show reads 0.
TEST_F(TinPrism, TheDecimalsOfTheFileBoundWhatIsARadius)
{
    const double circle = 2 * kPi * 5.3;
    const struct {
        int decimals;
        double prism, read;
    } cases[] = {
        {3, 0.0, 0.0}, {2, 0.0, 0.0}, {3, 0.03, 0.03}, {3, 0.003, 0.0}, {2, 0.1, 0.1}, {2, 0.03, 0.0},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(testing::Message() << c.decimals << " decimals, prism " << c.prism);
        std::vector<TReading> readings = AlongOutline(circle, 0.15, 0.85, 0.7, 0.0, c.prism);
        // Breaks varying, as a blasted surface has them.
        for (std::size_t i = 0; i < readings.size(); ++i)
            readings[i].Break = 0.01 + 0.37 * std::fabs(std::sin(1.7 * static_cast<double>(i)));
        std::vector<TTunPnt> pnts;
        ASSERT_NO_FATAL_FAILURE(MeasureFile(0, 5.3, false, 60.0, readings, c.decimals, pnts));
        TMeasSection tin, tmf;
        ASSERT_NO_FATAL_FAILURE(ReadMoved(0, 5.3, false, {}, pnts, tin, tmf));
        for (std::size_t i = 0; i < pnts.size(); ++i)
            EXPECT_EQ(tin.Points[i].PR, c.read) << i;
    }
}

namespace {

// The surface point (x, y) lies beside a convex corner of the outline: its nearest outline point is
// where two pieces meet.
bool BesideCorner(double x, double y)
{
    double dist = 0.0, fx = 0.0, fy = 0.0, pos = 0.0;
    if (CalcPieDist(SegL, SegR, x, y, dist, fx, fy, pos) < 0)
        return false;
    for (const TSegList *half : {&SegL, &SegR})
        for (const TSeg &s : *half)
            if (std::hypot(fx - s.SX, fy - s.SY) < 1e-9 || std::hypot(fx - s.EX, fy - s.EY) < 1e-9)
                return true;
    return false;
}

// One random file as measured: its design, readings and what was done to it.
struct TRandomFile {
    int WorkMode = 0, Decimals = 4;
    double Radius = 5.0, Spacing = 1.0, Prism = 0.0, Sta = 0.0;
    bool Cornered = false;
    TDesignMove Move;
    std::vector<TReading> Readings;
    int DamagedAt = -1;
    double Damage = 0.0;
};

class TRandom {
public:
    explicit TRandom(unsigned seed) : rng_(seed) {}
    double Uniform(double lo, double hi) { return std::uniform_real_distribution<double>(lo, hi)(rng_); }
    bool Chance(double p) { return Uniform(0, 1) < p; }

private:
    std::mt19937 rng_;
};

// A file of the range a surveyor meets; `length` of the outline measured gives the readings' places.
TRandomFile RandomFile(TRandom &r, int trial)
{
    TRandomFile f;
    f.WorkMode = trial % 3;
    f.Decimals = 2 + trial / 3 % 3;
    f.Radius = r.Uniform(3, 12);
    f.Spacing = r.Uniform(0.5, 3);
    f.Cornered = r.Chance(0.3);
    f.Prism = r.Chance(0.25) ? 0.0 : r.Uniform(0, 0.1);
    const bool shaft = f.WorkMode == 2;
    f.Sta = shaft ? r.Uniform(20, 180) : r.Uniform(20, 250);
    if (!r.Chance(0.25)) {
        const double by = std::exp(r.Uniform(std::log(1e-4), std::log(0.5))) * (r.Chance(0.5) ? 1 : -1);
        if (shaft) {
            const double a = r.Uniform(0, 2 * kPi);
            f.Move.CentreE = by * std::sin(a);
            f.Move.CentreN = by * std::cos(a);
        } else if (r.Chance(0.5)) {
            f.Move.Profile = by;
        } else {
            f.Move.Plan = by;
        }
    }
    return f;
}

void PlaceReadings(TRandom &r, TRandomFile &f, double length)
{
    const bool shaft = f.WorkMode == 2;
    for (double pos = r.Uniform(0, f.Spacing) + (shaft ? 0.0 : 0.12 * length); pos < (shaft ? 1.0 : 0.88) * length;
         pos += f.Spacing) {
        TReading g{pos, r.Chance(0.8) ? r.Uniform(0.005, 1.0) : -r.Uniform(0.005, 0.3), f.Prism,
                   f.Readings.size() % 2 ? r.Uniform(-0.4, 0.4) : 0.0};
        // A quarter at 0: half of them reflectorless readings, half moved by hand.
        if (r.Chance(0.25)) {
            g.Prism = 0.0;
            g.ByHand = r.Chance(0.5);
        }
        f.Readings.push_back(g);
    }
    if (r.Chance(0.3)) {
        f.DamagedAt = static_cast<int>(r.Uniform(0, static_cast<double>(f.Readings.size())));
        f.Damage = r.Uniform(0.01, 0.2) * (r.Chance(0.5) ? 1 : -1);
    }
}

// What the random files' points came back as.
struct TPrismTally {
    int files = 0, noPrismFiles = 0, points = 0, readings = 0, read = 0;
    int invented = 0, wrong = 0;
    int missedBelowDecimals = 0, missedFewReadings = 0, missedBesideCorner = 0, missedOther = 0;
    int damaged = 0, damagedFlaggedAsTmf = 0, damagedOntoCentre = 0, damagedOntoReading = 0;
    int shaftDistances = 0;
    double worstRadius = 0.0, worstShaftDistance = 0.0; // in steps of the file's decimals
};

} // namespace

// Random files over the range a surveyor meets: circles and cornered arches of radius 3..12 m,
// readings every 0.5..3 m of the outline with breaks of 5 mm..1 m (a fifth under-break), every
// other one off the station, prism radius 0..0.1 (a quarter of the files none; a quarter of the
// points at 0, reflectorless or moved by hand), a point of some files damaged 1..20 cm along the
// normal, 2..4 decimals, and the design moved since by 0.1 mm..0.5 m (profile, plan offset, shaft
// centre) or not at all. No radius is ever read where the file was measured without one, on a point
// at 0 or on a damaged point (unless the damage made it, to the file's rounding, a reading of the
// prism), nor a radius other than the prism's; a damaged point is flagged as the TMF's check flags
// it; a prism reading reads its radius unless its file cannot show it (the reasons counted), and in
// a shaft then has the TMF's 중심거리.
TEST_F(TinPrism, RandomFilesReadNoRadiusTheyWereNotMeasuredWith)
{
    TRandom r(20261218);
    TPrismTally t;
    for (int trial = 0; trial < 600; ++trial) {
        TRandomFile f = RandomFile(r, trial);
        SCOPED_TRACE(testing::Message() << "trial " << trial << ", mode " << f.WorkMode << ", radius " << f.Radius
                                        << (f.Cornered ? " cornered" : "") << ", spacing " << f.Spacing
                                        << ", prism " << f.Prism << ", " << f.Decimals << " decimals");
        const bool shaft = f.WorkMode == 2;
        ASSERT_NO_FATAL_FAILURE(Design(f.WorkMode, f.Radius, f.Cornered, {}));
        ASSERT_EQ(MakeSel2Meas(1, &target, f.Sta, false, shaft, Path("GX7.cfg")), Sel2MeasBuilt);
        TDesignLists lists;
        ASSERT_TRUE(TargetDesignLists(target, "", lists));
        SegL = lists.OutL;
        SegR = lists.OutR;
        double length = 0.0;
        for (const TSegList *half : {&SegL, &SegR})
            for (const TSeg &s : *half)
                length += SegLength(s);
        PlaceReadings(r, f, length);
        std::vector<TTunPnt> pnts;
        std::vector<std::pair<double, double>> centres;
        ASSERT_TRUE(Measure(f.WorkMode, target, f.Readings, pnts, &centres));
        // How far the readings' directions, from centre to surface, pin a radius apart from a shift:
        // n - |sum of directions|^2 / (points at 0 + n) over the n undamaged prism readings.
        double pinned = 0.0, sumX = 0.0, sumY = 0.0;
        int prismReadings = 0, others = 0;
        for (std::size_t i = 0; i < pnts.size(); ++i) {
            if (static_cast<int>(i) == f.DamagedAt)
                continue;
            const double p = f.Readings[i].Prism;
            if (p == 0.0) {
                ++others;
                continue;
            }
            ++prismReadings;
            sumX += (pnts[i].sect_x - centres[i].first) / p;
            sumY += (pnts[i].sect_y - centres[i].second) / p;
        }
        if (prismReadings > 0)
            pinned = prismReadings - (sumX * sumX + sumY * sumY) / (prismReadings + others);
        others += f.DamagedAt >= 0;
        const bool fewReadings = prismReadings < 3 || prismReadings <= others || pinned < 3.0;
        AsWritten(pnts, f.Decimals);
        if (f.DamagedAt >= 0) {
            ASSERT_NO_FATAL_FAILURE(Damage(pnts[f.DamagedAt], f.Damage));
            AsWritten(pnts, f.Decimals);
        }
        TMeasSection tin, tmf;
        ASSERT_NO_FATAL_FAILURE(ReadMoved(f.WorkMode, f.Radius, f.Cornered, f.Move, pnts, tin, tmf));

        const double step = std::pow(10.0, -f.Decimals);
        ++t.files;
        t.noPrismFiles += f.Prism == 0.0;
        for (std::size_t i = 0; i < pnts.size(); ++i) {
            SCOPED_TRACE(i);
            const TReading &g = f.Readings[i];
            const double read = tin.Points[i].PR;
            ++t.points;
            if (static_cast<int>(i) == f.DamagedAt) {
                ++t.damaged;
                // Where the damage leaves the surface point, to the file's rounding, on the centre or
                // a prism radius out from it, the file shows a point at 0 or a reading of the prism.
                const double out = g.Prism + f.Damage;
                const bool ontoCentre = std::fabs(out) < 3 * step;
                const bool ontoReading = !g.ByHand && f.Prism > 0.0 && std::fabs(out - f.Prism) < 3 * step;
                t.damagedOntoCentre += ontoCentre;
                t.damagedOntoReading += ontoReading && read > 0.0;
                if (read > 0.0 && !ontoReading) {
                    ++t.invented;
                    ADD_FAILURE() << "radius " << read << " on a point damaged by " << f.Damage;
                }
                if (!ontoCentre && !ontoReading) {
                    EXPECT_EQ(tin.Points[i].err_no > 100, tmf.Points[i].err_no > 100)
                        << "damaged by " << f.Damage << ": TIN " << tin.Points[i].err_no << ", TMF "
                        << tmf.Points[i].err_no;
                    t.damagedFlaggedAsTmf += (tin.Points[i].err_no > 100) == (tmf.Points[i].err_no > 100);
                }
                continue;
            }
            if (g.Prism == 0.0) {
                if (read > 0.0) {
                    ++t.invented;
                    ADD_FAILURE() << "radius " << read << " on a point at 0" << (g.ByHand ? " moved by hand" : "");
                }
                continue;
            }
            ++t.readings;
            if (read > 0.0) {
                ++t.read;
                t.worstRadius = std::max(t.worstRadius, std::fabs(read - g.Prism) / step);
                if (std::fabs(read - g.Prism) > 1.5 * step) {
                    ++t.wrong;
                    ADD_FAILURE() << "radius " << read << " for " << g.Prism;
                }
                if (shaft) {
                    ++t.shaftDistances;
                    const double off = std::fabs(tin.Points[i].rtoff - tmf.Points[i].rtoff) / step;
                    t.worstShaftDistance = std::max(t.worstShaftDistance, off);
                    EXPECT_LT(off, 3.0) << "중심거리 " << tin.Points[i].rtoff << ", the TMF's " << tmf.Points[i].rtoff;
                }
            } else if (g.Prism < 5 * step) {
                ++t.missedBelowDecimals;
            } else if (BesideCorner(pnts[i].sect_x, pnts[i].sect_y)) {
                ++t.missedBesideCorner;
            } else if (fewReadings) {
                ++t.missedFewReadings;
            } else {
                ++t.missedOther;
                ADD_FAILURE() << "prism " << g.Prism << " missed";
            }
        }
    }
    std::printf("TIN prism: %d files (%d without a prism), %d points, %d prism readings: %d read (worst %.2f steps "
                "off), %d invented, %d wrong; missed %d below the decimals, %d in files of too few readings or directions, %d "
                "beside a corner, %d other; %d damaged: %d flagged as in the TMF, %d back onto the centre, %d read "
                "as they now show a reading of the prism; shaft 중심거리 worst %.2f steps off the TMF's over %d\n",
                t.files, t.noPrismFiles, t.points, t.readings, t.read, t.worstRadius, t.invented, t.wrong,
                t.missedBelowDecimals, t.missedFewReadings, t.missedBesideCorner, t.missedOther, t.damaged,
                t.damagedFlaggedAsTmf, t.damagedOntoCentre, t.damagedOntoReading, t.worstShaftDistance,
                t.shaftDistances);
    EXPECT_EQ(t.invented + t.wrong + t.missedOther, 0);
}
