// The measuring primitives on the simulator: plane worlds and scripted readings against closed forms.
#include "Instrex.h"
#include "InstrexSim.h"
#include "Measuring.h"

#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <numbers>

namespace {

using namespace Instrex;
constexpr double D = std::numbers::pi / 180.0;

class MeasuringTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        Bench().Reset();
        driver.reset(CreateTLeicaTC());
        driver->StaN = 1000.0;
        driver->StaE = 2000.0;
        driver->StaZ = 50.0;
        driver->InstHeight = 1.5;
    }
    void TearDown() override
    {
        Bench().Reset();
        UseSystemClock();
    }
    std::unique_ptr<SurveyInstrument> driver;
};

TEST(CalcHdZd, ZenithElevationAndTheCorrection)
{
    double hd = 0, zd = 0;
    CalcHdZd(100.0, 90.0, {true, false, 0.13}, hd, zd);
    EXPECT_NEAR(hd, 100.0, 1e-12);
    EXPECT_NEAR(zd, 0.0, 1e-12);
    CalcHdZd(100.0, 90.0, {true, true, 0.13}, hd, zd);
    EXPECT_NEAR(hd, 100.0, 1e-12);
    EXPECT_NEAR(zd, 100.0 * 100.0 * 0.87 / (2 * 6378000.0), 1e-12);
    // An elevation of 10 deg is a zenith angle of 80.
    double hd2 = 0, zd2 = 0;
    CalcHdZd(50.0, 10.0, {false, false, 0.13}, hd, zd);
    CalcHdZd(50.0, 80.0, {true, false, 0.13}, hd2, zd2);
    EXPECT_NEAR(hd, hd2, 1e-12);
    EXPECT_NEAR(zd, 50.0 * std::cos(80.0 * D), 1e-12);
    // Corrected, general: closed form with h = SD sin V, z = SD cos V.
    const double sd = 250.0, v = 84.0, k = 0.2, R = 6378000.0;
    const double h = sd * std::sin(v * D), z = sd * std::cos(v * D);
    CalcHdZd(sd, v, {true, true, k}, hd, zd);
    EXPECT_NEAR(hd, h - z * h * (1 - k / 2) / R, 1e-9);
    EXPECT_NEAR(zd, z + h * h * (1 - k) / (2 * R), 1e-9);
}

// Fault: the correction took |sin V|, putting a second-face point on the wrong side.
TEST(CalcHdZd, SecondFaceKeepsItsSideWithTheCorrectionOn)
{
    double hdOff = 0, zdOff = 0, hdOn = 0, zdOn = 0;
    CalcHdZd(30.0, 280.0, {true, false, 0.13}, hdOff, zdOff);
    CalcHdZd(30.0, 280.0, {true, true, 0.13}, hdOn, zdOn);
    EXPECT_LT(hdOff, 0.0);
    EXPECT_LT(hdOn, 0.0);
    EXPECT_NEAR(hdOn, hdOff, 1e-4);  // the correction is some 0.02 mm here
    EXPECT_NEAR(zdOn, zdOff, 1e-4);
}

// Station (1000, 2000, 50), instrument height 1.5: points on planes in closed form.
TEST_F(MeasuringTest, PlaneWorldGivesTheClosedFormPoints)
{
    struct Case {
        const char* name;
        bool zenith, correct;
        double ph, hz, zen;
        double planeE;  // a wall E = planeE facing west
        bool secondFace;
    };
    const Case cases[] = {
        {"level east", true, false, 0.0, 90.0, 90.0, 2010.0, false},
        {"prism height, up 30", true, false, 0.2, 90.0, 60.0, 2010.0, false},
        {"north-east, down 20", true, false, 0.0, 45.0, 110.0, 2020.0, false},
        {"elevation angles", false, false, 0.0, 70.0, 75.0, 2015.0, false},
        {"correction on", true, true, 0.0, 90.0, 80.0, 2300.0, false},
        {"second face", true, false, 0.0, 90.0, 80.0, 2010.0, true},
        {"second face, corrected", true, true, 0.0, 90.0, 80.0, 2300.0, true},
    };
    for (const Case& c : cases) {
        Bench().World = std::make_shared<PlaneWorld>(c.planeE, 0, 0, -1, 0, 0);
        Bench().VaZenith = c.zenith;
        Bench().SecondFace = c.secondFace;
        Bench().Aim(c.hz, c.zen);
        TSurveyedPoint p;
        const TReadingSetup setup{c.zenith, c.correct, 0.13};
        ASSERT_EQ(SurveyAPoint(*driver, 1, setup, c.ph, 0.05, {}, p), 1) << c.name;
        // Closed form: the sight meets the wall after (E - 2000) / (sin hz sin zen).
        const double sd = (c.planeE - 2000.0) / (std::sin(c.hz * D) * std::sin(c.zen * D));
        const double h = sd * std::sin(c.zen * D), z = sd * std::cos(c.zen * D);
        double hd = h, zd = z;
        if (c.correct) {
            hd = h - z * h * (1 - 0.065) / 6378000.0;
            zd = z + h * h * 0.87 / (2 * 6378000.0);
        }
        EXPECT_NEAR(p.sd, sd, 1e-9) << c.name;
        EXPECT_NEAR(p.n, 1000.0 + hd * std::cos(c.hz * D), 1e-6) << c.name;
        EXPECT_NEAR(p.e, 2000.0 + hd * std::sin(c.hz * D), 1e-6) << c.name;
        EXPECT_NEAR(p.z, 50.0 + 1.5 + zd - c.ph, 1e-6) << c.name;
        EXPECT_EQ(p.pr, 0.05);
    }
}

TEST_F(MeasuringTest, ScriptedReadingsAndTheirRefusals)
{
    // HZ 90, zenith 90, SD 10, prism height 0.2: N 1000, E 2010, Z 51.3.
    Bench().Script(10.0, 90.0, 90.0);
    TSurveyedPoint p;
    ASSERT_EQ(SurveyAPoint(*driver, 1, {}, 0.2, 0.0, {}, p), 1);
    EXPECT_NEAR(p.n, 1000.0, 1e-9);
    EXPECT_NEAR(p.e, 2010.0, 1e-9);
    EXPECT_NEAR(p.z, 51.3, 1e-9);
    // Target height comes off Z.
    driver->TargetHeight = 0.5;
    Bench().Script(10.0, 0.0, 90.0);
    ASSERT_EQ(SurveyAPoint(*driver, 1, {}, 0.0, 0.0, {}, p), 1);
    EXPECT_NEAR(p.z, 51.0, 1e-9);
    // Refused, too short, not finite (fault: trusted before).
    for (auto [sd, hz, v, result] : {std::tuple{10.0, 0.0, 90.0, 0}, {0.0005, 0.0, 90.0, 1}, {NAN, 0.0, 90.0, 1},
                                     {10.0, INFINITY, 90.0, 1}, {10.0, 0.0, NAN, 1}}) {
        Bench().Script(sd, hz, v, result);
        EXPECT_EQ(SurveyAPoint(*driver, 1, {}, 0.0, 0.0, {}, p), -1) << sd << " " << hz << " " << v;
    }
    // Finite readings from a finite station whose sum is not: the point went to the log and the
    // grids as infinity.
    driver->StaN = 1.7e308;
    Bench().Script(1e308, 0.0, 90.0);
    EXPECT_EQ(SurveyAPoint(*driver, 1, {}, 0.0, 0.0, {}, p), -1);
    driver->StaN = 1000.0;
    Bench().Script(1.5e308, 0.0, 45.0);  // the correction squares the distance
    EXPECT_EQ(SurveyAPoint(*driver, 1, {.zenith = true, .correct = true, .k = 0.13}, 0.0, 0.0, {}, p), -1);
    Bench().Script(10.0, 0.0, 90.0);
    EXPECT_EQ(SurveyAPoint(*driver, 1, {}, -1.7e308, 0.0, {}, p), 1) << "a prism height far off is a number still";
}

TEST_F(MeasuringTest, MeanOfNReadings)
{
    driver->TargetHeight = 0.0;
    // Two first-face readings near zenith 80 and one refused: the mean of the two.
    Bench().Script(20.0, 90.0, 80.0);
    Bench().Script(20.0, 90.0, 80.0, 0);
    Bench().Script(20.2, 90.0, 80.2);
    int pumped = 0;
    TSurveyedPoint p;
    ASSERT_EQ(SurveyAPoint(*driver, 3, {}, 0.0, 0.0, [&] { ++pumped; }, p), 1);
    EXPECT_EQ(pumped, 3);
    const double e = (20.0 * std::sin(80 * D) + 20.2 * std::sin(80.2 * D)) / 2;
    const double zd = (20.0 * std::cos(80 * D) + 20.2 * std::cos(80.2 * D)) / 2;
    EXPECT_NEAR(p.e - 2000.0, e, 1e-9);
    EXPECT_NEAR(p.zd, zd, 1e-9);
    EXPECT_NEAR(p.sd, std::hypot(e, zd), 1e-9);
    EXPECT_NEAR(p.v, std::acos(zd / p.sd) / D, 1e-9);
    EXPECT_NEAR(p.v, 80.1, 0.01);
    EXPECT_NEAR(p.hz, 90.0, 1e-9);
    // Second-face readings near 280 give V near 280.
    Bench().Script(20.0, 270.0, 280.0);
    Bench().Script(20.0, 270.0, 280.0);
    ASSERT_EQ(SurveyAPoint(*driver, 2, {}, 0.0, 0.0, {}, p), 1);
    EXPECT_NEAR(p.v, 280.0, 1e-9);
    EXPECT_NEAR(p.e, 2000.0 + 20.0 * std::sin(80 * D), 1e-9);
    // A reading of SD 0.01 is not counted, 0.0101 is.
    Bench().Script(0.01, 0.0, 90.0);
    Bench().Script(0.01, 0.0, 90.0);
    EXPECT_EQ(SurveyAPoint(*driver, 2, {}, 0.0, 0.0, {}, p), -1);
    Bench().Script(0.01, 0.0, 90.0);
    Bench().Script(0.0101, 0.0, 90.0);
    ASSERT_EQ(SurveyAPoint(*driver, 2, {}, 0.0, 0.0, {}, p), 1);
    EXPECT_NEAR(p.n - 1000.0, 0.0101, 1e-12);
}

TEST(WaitTicks, EndsAfterTheTimeAndAcrossTheWrap)
{
    for (std::uint32_t start : {0u, 0xFFFFFFF0u, 0xFFFFFFFFu}) {
        UseManualClock(start, 4);
        int looks = 0;
        WaitTicks(40, TickCount, [&] { ++looks; });
        EXPECT_EQ(looks, 9) << start;  // at +4 .. +36; +40 ends it
    }
    UseManualClock(5, 4);
    int looks = 0;
    WaitTicks(0, TickCount, [&] { ++looks; });
    WaitTicks(-3, TickCount, [&] { ++looks; });
    EXPECT_EQ(looks, 0);
    EXPECT_EQ(TickCount(), 13u);  // one look each
    UseSystemClock();
}

} // namespace
