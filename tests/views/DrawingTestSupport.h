// Helpers of the drawing tests: program-wide state reset around each test, a
// small alignment built through the library, the settings file, and readers of
// the frames' entities and overlay.
#pragma once

#include "FrameTestSupport.h"

#include "FilePaths.h"
#include "IniProfile.h"
#include "Model.h"
#include "TRoad.h"
#include "ViewContext.h"

#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>
#include <numbers>
#include <string>
#include <vector>

// The small alignment of the drawing tests (E, N in metres):
//   Line      0 - 100  from (0, 0) due north
//   Clothoid  100 - 150  A 100 into R 200 (turning right)
//   Circle    150 - 250  R 200
//   Line      250 - 350
// and the profile: grade 0 - 100 from 10 m at +2 %, vertical curve 100 - 200
// (+2 % to -2 %), grade 200 - 350 at -2 %.
struct SmallAlignment {
    static constexpr double kTau = 0.125;  // tangent turn of the clothoid: L^2 / (2 A^2)
    double cE = 0, cN = 0;                 // circle centre
    double endE = 0, endN = 0;             // end of the circle
    double lastE = 0, lastN = 0;           // end of the alignment
};

inline SmallAlignment BuildSmallAlignment(bool profile = true)
{
    SmallAlignment a;
    Road = CreateTRoad();
    EXPECT_TRUE(Road->AddLine(0, 0, 0, 100, 0, 100, -1));
    const double e1 = 2.08101, n1 = 149.92193;  // end of the clothoid (Fresnel integrals, A 100, L 50)
    EXPECT_TRUE(Road->AddClothoid(100, 0, 100, 150, e1, n1, 200, 100, 0, 1));
    const double R = 200;
    a.cE = e1 + R * std::sin(SmallAlignment::kTau + std::numbers::pi / 2);
    a.cN = n1 + R * std::cos(SmallAlignment::kTau + std::numbers::pi / 2);
    const double aEnd = SmallAlignment::kTau - std::numbers::pi / 2 + 100.0 / R;
    a.endE = a.cE + R * std::sin(aEnd);
    a.endN = a.cN + R * std::cos(aEnd);
    EXPECT_TRUE(Road->AddCircle(150, e1, n1, 250, a.endE, a.endN, R, -1));
    const double az = SmallAlignment::kTau + 100.0 / R;
    a.lastE = a.endE + 100 * std::sin(az);
    a.lastN = a.endN + 100 * std::cos(az);
    EXPECT_TRUE(Road->AddLine(250, a.endE, a.endN, 350, a.lastE, a.lastN, -1));
    if (profile) {
        EXPECT_TRUE(Road->AddLineV(0, 10, 100, 12, 2));
        EXPECT_TRUE(Road->AddCurveV(100, 12, 200, 12, 2, -2));
        EXPECT_TRUE(Road->AddLineV(200, 12, 350, 9, -2));
    }
    return a;
}

inline std::string SettingsFile() { return JoinPath(ProgramFolder(), "GX7.cfg"); }

inline void WriteDisplay(const std::string &key, const std::string &value)
{
    ASSERT_TRUE(WritePrivateProfileString("DISPLAY", key, value, SettingsFile()));
}

// Entities of one layer (of one kind when given).
template <class T>
std::vector<const T *> LayerEntities(const TframePaintBox &f, const std::string &layer)
{
    std::vector<const T *> out;
    for (const CadEntity &e : f.GetCADImage()->Entities)
        if (e.layer == layer)
            if (const T *t = e.As<T>())
                out.push_back(t);
    return out;
}

inline int LayerCount(const TframePaintBox &f, const std::string &layer)
{
    int n = 0;
    for (const CadEntity &e : f.GetCADImage()->Entities)
        n += e.layer == layer;
    return n;
}

inline bool LayerHasColour(const TframePaintBox &f, const std::string &layer, TColor colour)
{
    const CadLayer *l = f.GetCADImage()->FindLayer(layer);
    return l && l->colour == CadColor::FromBgr(static_cast<std::uint32_t>(colour));
}

inline std::vector<const TTmpEntity *> OverlayNamed(const TframePaintBox &f, const std::string &name)
{
    std::vector<const TTmpEntity *> out;
    for (const auto &e : f.Overlay)
        if (e->Name == name)
            out.push_back(e.get());
    return out;
}

inline QColor Q(TColor c) { return QColor(ColorRed(c), ColorGreen(c), ColorBlue(c)); }

// Fixture: state reset, and plan, profile and section views of 800 x 600 pixels.
class DrawingTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        ResetModelGlobals();
        std::filesystem::remove(SettingsFile());
        ctx.PlanFrame = plan.frame;
        ctx.ProfileFrame = profile.frame;
        ctx.SectionFrame = section.frame;
        ctx.SettingsPath = SettingsFile();
    }
    void TearDown() override { ResetModelGlobals(); }

    DockedFrame plan{800, 600, 1};
    DockedFrame profile{800, 600, 2};
    DockedFrame section{800, 600, 3};
    TViewContext ctx;
};
