// The simulator's wall is kept between readings while the design it was built from stands, and
// built again after any change of it: every object of the design the wall is made of, each changed
// in a way no command has to report.
#include "../model/model_fixture.h"
#include "IniProfile.h"
#include "InstrexSim.h"
#include "TunnelWorld.h"

#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <functional>

namespace {

class WallCache : public ModelTest {
protected:
    void SetUp() override
    {
        ModelTest::SetUp();
        std::string pattern = (std::filesystem::temp_directory_path() / "wallcache-XXXXXX").string();
        ASSERT_NE(mkdtemp(pattern.data()), nullptr);
        folder = pattern;
        settings = folder + "/GX7.cfg";
        MakeDesign();
        params.Overbreak = 0.2;
        params.Wave = params.Roughness = 0.0;
        params.HalfLength = 8.0;
        target.Sta = 25;
        target.SectName = ZoneSectName;
        target.Layer = 0;
    }
    void TearDown() override
    {
        std::error_code ec;
        std::filesystem::remove_all(folder, ec);
        ModelTest::TearDown();
    }
    static void MakeDesign()
    {
        // Due north from (E 2000, N 1000), level at 50; circles "C" (r 5) to station 20 and "C2"
        // (r 5.5) from 30, with a transition zone between; bottom lines; the origin 0.3 m right.
        Road = CreateTRoad();
        ASSERT_TRUE(Road->AddLine(0, 2000, 1000, 100, 2000, 1100, -1));
        ASSERT_TRUE(Road->AddLineV(0, 50, 100, 50, 0));
        TSegList l, r, bl, br;
        BottomHalves(-3, 4, bl, br);
        CircleHalves(5, 0, l, r);
        AddSection("C", 0, l, r, bl, br);
        CircleHalves(5.5, 0, l, r);
        AddSection("C2", 0, l, r, bl, br);
        SelTable.Add(0, 20, "C", "");
        SelTable.Add(20, 30, ZoneSectName, "");
        SelTable.Add(30, 100, "C2", "");
        OffTable.Add(0, 0.3, 0, 0);
        OffTable.Add(100, 0.3, 0, 0);
        SuperElevTable.Add(0, 3.5, 3.5, 2, 2);
    }
    // Sights across the tunnel at the target's station, ahead of it and near the window's start.
    static std::vector<Instrex::SimRay> Sights(double sta)
    {
        return {Instrex::RayFrom(2000, 1000 + sta, 50.5, 90, 90), Instrex::RayFrom(2000, 1000 + sta, 49, 270, 80),
                Instrex::RayFrom(2000, 997 + sta, 51, 20, 60), Instrex::RayFrom(2000, 992.25 + sta, 50, 90, 90)};
    }
    std::string folder, settings;
    TTunnelWorldParams params;
    TSel2Meas target;
    TReduceMode mode;
};

TEST_F(WallCache, ReadingsAtOneStationOfOneDesignBuildTheWallOnce)
{
    TTunnelWorldCache cache;
    const std::uint64_t design = DesignFingerprint(mode, settings);
    for (int reading = 0; reading < 5; ++reading) {
        const TTunnelWorld* w = cache.Get(params, target, mode, settings);
        ASSERT_NE(w, nullptr);
        double d = 0;
        for (const Instrex::SimRay& ray : Sights(target.Sta)) EXPECT_TRUE(w->FirstHit(ray, d));
    }
    EXPECT_EQ(cache.Builds(), 1);
    // Building and reading changed nothing of the design (the zone's kept outline and the order
    // keys of the extent functions are no part of it).
    EXPECT_EQ(DesignFingerprint(mode, settings), design);
    // Nothing to build without a section.
    TSel2Meas none = target;
    none.SectName.clear();
    EXPECT_EQ(cache.Get(params, none, mode, settings), nullptr);
}

// Fault: the wall was kept by station, layer, section name and settings: a change of the design
// under the same target left the readings on the wall of the design before.
// A transition zone that cannot be built (no section after it) leaves its rings out of the wall
// without a message for each: the simulator's readings nearby said "후 단면이 없습니다." dozens of times.
TEST_F(WallCache, RingsTheDesignCannotGiveAreLeftOutSilently)
{
    SelTable.Clear();
    SelTable.Add(0, 20, "C", "");
    SelTable.Add(20, 30, ZoneSectName, "");
    messages.clear();
    target.Sta = 18;
    target.SectName = "C";
    const TTunnelWorld world(params, 18, 0, TReduceMode{}, settings);
    EXPECT_GT(world.RingCount(), 0);
    EXPECT_TRUE(messages.empty()) << messages.front().first;
    ModelShowMessage("after");
    EXPECT_EQ(messages.size(), 1u) << "the seam is put back";
}

TEST_F(WallCache, AnyChangeOfTheDesignBuildsTheWallOfTheNewOne)
{
    const struct {
        const char* what;
        std::function<void(TReduceMode&)> change;
        double sta = 25;  // of the target
    } cases[] = {
        {"a horizontal element's start point", [](TReduceMode&) { Road->Segs[0]->E1 += 0.001; }},
        {"a horizontal element's kind", [](TReduceMode&) { std::strcpy(Road->Segs[0]->Name, "Circle"); }},
        {"the alignment replaced by another", [](TReduceMode&) {
             DeleteTRoad(Road);
             Road = CreateTRoad();
             ASSERT_TRUE(Road->AddLine(0, 2000.5, 1000, 100, 2000.5, 1100, -1));
             ASSERT_TRUE(Road->AddLineV(0, 50, 100, 50, 0));
         }},
        {"no alignment", [](TReduceMode&) {
             DeleteTRoad(Road);
             Road = nullptr;
         }},
        {"the alignment found invalid", [](TReduceMode&) { Road->IsValid = false; }},
        {"a profile grade", [](TReduceMode&) { Road->VSegs[0]->Z2 += 0.01; }},
        {"a profile element added", [](TReduceMode&) { ASSERT_TRUE(Road->AddLineV(100, 50, 150, 50, 0)); }},
        {"a vertical offset", [](TReduceMode&) { OffTable.Rows[1]->VOff = 1.0; }},
        {"an offset row added", [](TReduceMode&) { OffTable.Add(50, 0.3, 0.2, 0); }},
        {"the offsets cleared", [](TReduceMode&) { OffTable.Clear(); }},
        {"superelevation", [](TReduceMode&) { SuperElevTable.Rows[0]->RightSlope = -2; }},
        {"an interval's end", [](TReduceMode&) { SelTable.Rows[1]->StaTo = 28; }},
        {"an interval's section", [](TReduceMode&) { SelTable.Rows[2]->SectName = "C"; }},
        {"an interval's drawing", [](TReduceMode&) { SelTable.Rows[0]->DxfName = "c.dxf"; }},
        {"the table cleared", [](TReduceMode&) { SelTable.Clear(); }},
        {"a section's piece",
         [](TReduceMode&) { SectList[0]->PieceLists[TSect::ListIndex(0, 1, 0)][0]->Radius += 0.01; }},
        {"a section's bottom line", [](TReduceMode&) { SectList[1]->ClearSegs(2, 0); }},
        {"a section renamed", [](TReduceMode&) { SectList[1]->Name = "C3"; }},
        {"a section added", [](TReduceMode&) { AddCircleSection("D", 0, 3); }},
        {"a section deleted", [](TReduceMode&) { ASSERT_TRUE(DeleteSect(0)); }},
        {"the zone's step count in the settings",
         [this](TReduceMode&) { ASSERT_TRUE(WritePrivateProfileString("DISPLAY", "ML_VARCNT", "2", settings)); }},
        // The wall's first ring (30) is the zone's last station: the zone outline the model keeps
        // from the build before is of that very station.
        {"the zone's step count, the zone's end at the window's start",
         [this](TReduceMode&) { ASSERT_TRUE(WritePrivateProfileString("DISPLAY", "ML_VARCNT", "2", settings)); },
         38},
        {"slope mode", [](TReduceMode& m) { m.Slope = true; }},
        {"shaft mode", [](TReduceMode& m) { m.Shaft = true; }},
        {"the shaft centre", [](TReduceMode& m) {
             m.Shaft = true;
             m.CentreN = 0.5;
         }},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        ResetModelGlobals();
        MakeDesign();
        std::filesystem::remove(settings);
        target.Sta = c.sta;
        TTunnelWorldCache cache;
        ASSERT_NE(cache.Get(params, target, mode, settings), nullptr);
        const std::uint64_t before = DesignFingerprint(mode, settings);
        TReduceMode changed = mode;
        c.change(changed);
        EXPECT_NE(DesignFingerprint(changed, settings), before);
        const TTunnelWorld* w = cache.Get(params, target, changed, settings);
        EXPECT_EQ(cache.Builds(), 2);
        ASSERT_NE(w, nullptr);
        // The wall served is the one the design now builds.
        ResetZoneState();
        const TTunnelWorld fresh(params, target.Sta, target.Layer, changed, settings);
        for (const Instrex::SimRay& ray : Sights(target.Sta)) {
            double got = -1, want = -1;
            EXPECT_EQ(w->FirstHit(ray, got), fresh.FirstHit(ray, want));
            EXPECT_EQ(got, want);
        }
        cache.Get(params, target, changed, settings);
        EXPECT_EQ(cache.Builds(), 2);
    }
}

}  // namespace
