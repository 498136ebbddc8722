// The faces model: the link rule between rings, and the rings along an axis with the sections,
// transition zones and offset jumps of the tables.
#include "scan3d_fixture.h"

#include "../model/crest_profile.h"

#include "Faces3D.h"
#include "FilePaths.h"

#include <cmath>
#include <map>
#include <set>
#include <sstream>

namespace {

std::string SettingsFile() { return JoinPath(ProgramFolder(), "GX7.cfg"); }

// ---- the link rule, on rings of labelled points: (ring, index) ----

std::vector<TPolyVertex> Ring(int r, int count)
{
    std::vector<TPolyVertex> v;
    for (int i = 0; i < count; ++i)
        v.push_back(Vertex3D(r, i, 0));
    return v;
}

std::vector<std::string> FacesOf(const T3DFaceSide &side)
{
    std::vector<std::string> out;
    side.Faces(
        [&](const T3DFace &f) {
            std::ostringstream s;
            for (const TPolyVertex &v : f)
                s << v.Sta << "," << v.Z << " ";
            out.push_back(s.str());
        },
        {}, 0);
    return out;
}

TEST(FaceLinks, RingsOfEqualAndUnequalCounts)
{
    const struct {
        const char *what;
        std::vector<int> counts;  // points of each ring in order; 0 an empty half
        std::vector<std::string> faces;
        std::size_t mostLinks;
    } cases[] = {
        {"equal", {3, 3, 3},
         {"0,0 1,0 1,1 0,1 ", "1,0 2,0 2,1 1,1 ", "0,1 1,1 1,2 0,2 ", "1,1 2,1 2,2 1,2 "}, 3},
        // Points of the previous ring beyond the current ring's last point join that last point.
        {"fewer", {3, 2}, {"0,0 1,0 1,1 0,1 ", "0,1 1,1 1,1 0,2 "}, 3},
        // Points of the current ring beyond the previous ring's count get no link, so line 2
        // starts a ring later and has a vertex less: no faces between lines 1 and 2.
        {"more", {2, 3, 3}, {"0,0 1,0 1,1 0,1 ", "1,0 2,0 2,1 1,1 "}, 3},
        {"single ring", {3}, {}, 0},
        // A half without points links nothing on either hand.
        {"empty half", {3, 0, 3}, {}, 0},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.what);
        T3DFaceSide side;
        for (std::size_t r = 1; r < c.counts.size(); ++r)
            side.Link(Ring(static_cast<int>(r - 1), c.counts[r - 1]), Ring(static_cast<int>(r), c.counts[r]));
        EXPECT_EQ(side.MostLinks(), c.mostLinks);
        EXPECT_EQ(FacesOf(side), c.faces);
    }
}

// ---- rings along the axis ----

class Faces3D : public ModelTest {
protected:
    // Faces of the layer-0 design from start to end, 4 pieces per half.
    int Build(double start, double end, double interval, const TReduceMode &mode = {})
    {
        faces.clear();
        progress.clear();
        return Build3DFaces(0, start, end, interval, 4, mode, SettingsFile(),
                            [this](const T3DFace &f) { faces.push_back(f); },
                            [this](int p) { progress.push_back(p); });
    }
    // Points a half of the ring of a section (n + 1, or n + 2 where the n steps add up to no
    // more than the half's length): each side then has one strip less.
    static std::size_t Strips(const std::string &name)
    {
        std::vector<TTunPnt> l, r;
        EXPECT_EQ(GetSectOutlineNEZ(name, 0, 0, 0, 0, 4, l, r, false, TReduceMode{}), 1);
        return r.size() - 1;
    }
    // Stations (northings on the straight alignment) the faces' corners stand at.
    std::set<double> CornerStations() const
    {
        std::set<double> s;
        for (const T3DFace &f : faces)
            for (const TPolyVertex &v : f)
                s.insert(std::round(v.Z * 1e6) / 1e6);
        return s;
    }
    std::vector<T3DFace> faces;
    std::vector<int> progress;
};

TEST_F(Faces3D, EveryCornerIsAPointOfARingAtAnAxisPoint)
{
    StraightAlignment();
    AddCircleSection("A", 0, 5.0);
    SectionRows({{0, 100, "A", ""}});
    // Three rings: each side a face per strip between rings 0-1 and 1-2.
    const std::size_t strips = Strips("A");
    ASSERT_EQ(Build(0, 10, 5), 0);
    ASSERT_EQ(faces.size(), 2 * strips * 2);
    EXPECT_EQ(CornerStations(), (std::set<double>{0, 5, 10}));
    for (const T3DFace &f : faces) {
        for (const TPolyVertex &v : f)
            EXPECT_NEAR(std::hypot(v.Sta, v.SegIdx - 10), 5.0, 1e-9);
        // Corners 0 and 3 on one ring, 1 and 2 on the next.
        EXPECT_NEAR(f[0].Z, f[3].Z, 1e-9);
        EXPECT_NEAR(f[1].Z, f[2].Z, 1e-9);
        EXPECT_NEAR(f[1].Z - f[0].Z, 5.0, 1e-9);
    }
    // The first face: the crown of rings 0 and 1, then the next point of the left half, a
    // quarter of the half (45 degrees) round from the crown.
    const double a = std::sqrt(0.5) * 5;
    const double want[4][3] = {{0, 0, 15}, {0, 5, 15}, {-a, 5, 10 + a}, {-a, 0, 10 + a}};
    for (int k = 0; k < 4; ++k) {
        EXPECT_NEAR(faces[0][k].Sta, want[k][0], 1e-9) << k;
        EXPECT_NEAR(faces[0][k].Z, want[k][1], 1e-9) << k;
        EXPECT_NEAR(faces[0][k].SegIdx, want[k][2], 1e-9) << k;
    }
    // Left side on the first half of the bar, right side on the second, a step per line.
    std::vector<int> bar;
    for (int from : {0, 50})
        for (std::size_t i = 0; i <= strips; ++i)
            bar.push_back(from + static_cast<int>(i * 50 / (strips + 1)));
    EXPECT_EQ(progress, bar);

    // A single axis point gives a ring and nothing to join it to.
    EXPECT_EQ(Build(5, 5, 5), 0);
    EXPECT_TRUE(faces.empty());
}

TEST_F(Faces3D, TheEndOfATransitionZoneHasNoRingOfItsOwn)
{
    StraightAlignment();
    AddCircleSection("A", 0, 5.0);
    AddCircleSection("B", 0, 6.0);
    SectionRows({{0, 10, "A", ""}, {10, 20, ZoneSectName, ""}, {20, 40, "B", ""}});
    // Rings at 0, 5, 10, 15 and 25, 30: the zone's ring at 15 joins B's at 25.
    ASSERT_EQ(Strips("A"), Strips("B"));
    ASSERT_EQ(Build(0, 30, 5), 0);
    EXPECT_EQ(faces.size(), 2 * Strips("A") * 5);
    EXPECT_EQ(CornerStations(), (std::set<double>{0, 5, 10, 15, 25, 30}));
}

TEST_F(Faces3D, AnOffsetJumpJoinsTheTwoRingsOfItsStation)
{
    StraightAlignment();
    AddCircleSection("A", 0, 5.0);
    AddCircleSection("B", 0, 6.0);
    SectionRows({{0, 50, "A", ""}, {50, 100, "B", ""}});
    Offsets({{0, 0, 0, 0}, {50, 0, 0, 0}, {50, 1, 0, 0}, {100, 1, 0, 0}});
    // Axis 0, 25, 50, 50, 75, 100: six rings, the second at 50 B's, 1 m to the right.
    ASSERT_EQ(Build(0, 100, 25), 0);
    EXPECT_EQ(faces.size(), 2 * Strips("A") * 5);
    int across = 0;
    for (const T3DFace &f : faces)
        if (std::fabs(f[0].Z - 50) < 1e-9 && std::fabs(f[1].Z - 50) < 1e-9) {
            ++across;
            EXPECT_NEAR(std::hypot(f[0].Sta, f[0].SegIdx - 10), 5.0, 1e-9);
            EXPECT_NEAR(std::hypot(f[1].Sta - 1, f[1].SegIdx - 10), 6.0, 1e-9);
        }
    EXPECT_EQ(across, 2 * static_cast<int>(Strips("A")));
}

TEST_F(Faces3D, AFailingRingStopsTheModelBeforeAnyFace)
{
    StraightAlignment();
    AddCircleSection("A", 0, 5.0);
    SectionRows({{0, 50, "A", ""}});
    EXPECT_EQ(Build(0, 100, 25), RingNoRow);  // 75 lies in no row
    EXPECT_TRUE(faces.empty());
    SectionRows({{0, 50, "A", ""}, {50, 100, "X", ""}});
    EXPECT_EQ(Build(0, 100, 25), RingNoSection);  // X is no registered section
    EXPECT_TRUE(faces.empty());
    EXPECT_EQ(Build3DFaces(2, 0, 40, 10, 4, {}, SettingsFile(), [](const T3DFace &) {}), RingNoSection);

    ResetModelGlobals();
    EXPECT_EQ(Build(0, 100, 25), -1);  // no alignment: nothing to draw
}

TEST_F(Faces3D, AHalfWithoutPointsGetsNoFacesAndTheOtherHalfItsOwn)
{
    StraightAlignment();
    TSegList l, r;
    CircleHalves(5.0, 0, l, r);
    AddSection("R", 0, {}, r);  // right half only
    SectionRows({{0, 100, "R", ""}});
    ASSERT_EQ(Build(0, 10, 5), 0);
    ASSERT_EQ(faces.size(), Strips("R") * 2);
    for (const T3DFace &f : faces)
        for (const TPolyVertex &v : f)
            EXPECT_GE(v.Sta, -1e-9);  // all on the right
}

// A slope tunnel rising 12 % from the alignment's start: the rings stand square to the grade, so
// the upper half of the first ring leans back before the start and the lower half of the last
// ring past the end. Those points have no place in the world and the faces they would be a
// corner of are left out; every face drawn lies on the tunnel's surface.
TEST_F(Faces3D, RingPointsOffTheAlignmentAreLeftOutOfTheFaces)
{
    // Due north from (E 1000, N 2000), stations 0 to 40, rising 12 % from 50 m.
    Road = CreateTRoad();
    ASSERT_TRUE(Road->AddLine(0, 1000, 2000, 40, 1000, 2040, -1));
    ASSERT_TRUE(Road->AddLineV(0, 50, 40, 54.8, 12));
    AddCircleSection("A", 0, 5.0);
    SectionRows({{0, 40, "A", ""}});
    TReduceMode slope;
    slope.Slope = true;
    const double beta = std::atan(0.12);
    const std::size_t strips = Strips("A");
    ASSERT_EQ(Build(0, 40, 10, slope), 0);
    // Each corner: its distance from the axis line (the circle's radius) and the station of its
    // ring, from the axis' closed form.
    std::map<std::pair<int, int>, int> facesBetween;  // (ring station, next ring station) -> faces
    for (const T3DFace &f : faces) {
        double sta[4];
        for (int k = 0; k < 4; ++k) {
            const double de = f[k].Sta - 1000, dn = f[k].Z - 2000, dz = f[k].SegIdx - 50;
            const double along = dn * std::cos(beta) + dz * std::sin(beta);
            EXPECT_NEAR(std::hypot(de, dn - along * std::cos(beta), dz - along * std::sin(beta)), 5.0, 1e-6);
            sta[k] = along * std::cos(beta);
        }
        EXPECT_NEAR(sta[0], sta[3], 1e-6);
        EXPECT_NEAR(sta[1], sta[2], 1e-6);
        ++facesBetween[{static_cast<int>(std::lround(sta[0])), static_cast<int>(std::lround(sta[1]))}];
    }
    // Whole between the inner rings; between the end rings only the half that stays on the
    // alignment is joined.
    const int whole = static_cast<int>(2 * strips);
    EXPECT_EQ(facesBetween.size(), 4u);
    EXPECT_EQ(facesBetween[std::pair(10, 20)], whole);
    EXPECT_EQ(facesBetween[std::pair(20, 30)], whole);
    for (const std::pair<int, int> &end : {std::pair(0, 10), std::pair(30, 40)}) {
        EXPECT_GE(facesBetween[end], whole / 4) << end.first;
        EXPECT_LE(facesBetween[end], whole / 2 + 2) << end.first;
    }
}

// Fault: in a slope tunnel a ring point near a joint of the profile stands over the next element,
// and the design could not place it: the rings at and beside the joints lost their upper or lower
// points and the faces about them were left out. Over the crest +12 % to -12 % over 100-160 (VIP
// 130, curve 60) and over the same sag, rings every 2.5 m with the ends of the range at the joints
// or a hair beside them are whole, every face is drawn, and each corner stands on its ring's
// circle, square to the grade at its station.
TEST_F(Faces3D, SlopeRingsAtTheJointsOfTheProfileAreWhole)
{
    TReduceMode slope;
    slope.Slope = true;
    for (const double sign : {1.0, -1.0}) {
        SCOPED_TRACE(sign > 0 ? "crest" : "sag");
        ResetModelGlobals();
        Road = CreateTRoad();
        ASSERT_TRUE(Road->AddLine(0, 1000, 2000, 300, 1000, 2300, -1));
        const CrestProfile p = CrestOverHundred(sign);
        ASSERT_NO_FATAL_FAILURE(p.AddTo(*Road, 300));
        AddCircleSection("A", 0, 5.0);
        SectionRows({{0, 300, "A", ""}});
        const std::size_t strips = Strips("A");
        for (const auto &[first, last] : {std::pair(95.0, 165.0), std::pair(99.99, 160.05), std::pair(100.05, 159.99)}) {
            SCOPED_TRACE(testing::Message() << first << " to " << last);
            // The axis points: the ends and the whole multiples of the interval between them.
            std::vector<double> rings{first};
            for (double m = 2.5 * std::floor(first / 2.5 + 1); m < last; m += 2.5)
                rings.push_back(m);
            rings.push_back(last);
            ASSERT_EQ(Build(first, last, 2.5, slope), 0);
            EXPECT_EQ(faces.size(), (rings.size() - 1) * 2 * strips);
            for (const T3DFace &f : faces) {
                std::size_t ring[4];
                for (int k = 0; k < 4; ++k) {
                    // The ring whose plane square to the grade holds the corner.
                    const double de = f[k].Sta - 1000, dn = f[k].Z - 2000, dz = f[k].SegIdx;
                    const auto across = [&](double st) {
                        return ((dn - st) + (dz - p.Z(st)) * p.G(st)) / std::hypot(1, p.G(st));
                    };
                    ring[k] = 0;
                    for (std::size_t r = 1; r < rings.size(); ++r)
                        if (std::fabs(across(rings[r])) < std::fabs(across(rings[ring[k]])))
                            ring[k] = r;
                    const double st = rings[ring[k]];
                    EXPECT_NEAR(across(st), 0.0, 1e-6) << st;
                    EXPECT_NEAR(std::hypot(de, dn - st, dz - p.Z(st)), 5.0, 1e-6) << st;
                }
                EXPECT_EQ(ring[0], ring[3]);
                EXPECT_EQ(ring[1], ring[2]);
                EXPECT_EQ(ring[1], ring[0] + 1);
            }
        }
    }
}

TEST_F(Faces3D, ShaftRingsLieLevelAboutTheCentre)
{
    AddCircleSection("A", 0, 5.0);
    SectionRows({{0, 50, "A", ""}});
    TReduceMode shaft;
    shaft.Shaft = true;
    shaft.CentreN = 1000;
    shaft.CentreE = 2000;
    ASSERT_EQ(Build(0, 10, 5, shaft), 0);
    ASSERT_EQ(faces.size(), 2 * Strips("A") * 2);
    for (const T3DFace &f : faces) {
        EXPECT_EQ(f[0].SegIdx, f[3].SegIdx);
        EXPECT_NEAR(f[1].SegIdx - f[0].SegIdx, 5.0, 1e-9);
        for (const TPolyVertex &v : f)
            EXPECT_NEAR(std::hypot(v.Sta - 2000, v.Z - 1000), 5.0, 1e-9);
    }
}

}  // namespace
