// Aiming the instrument at a world point: the pair of angles against the closed form, and what the
// driver is sent.
#include "Aim.h"
#include "InstrexSim.h"

#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <numbers>

namespace {

constexpr double kPi = std::numbers::pi;
// One second of arc is 0.0001 in this packing, so the tolerance amounts to 0.00001 second.
constexpr double kAngleTol = 1e-9;  // D.MMSS

// Degrees as packed D.MMSS, computed apart from the library's conversion.
double Dms(double deg)
{
    const double d = std::floor(deg);
    // The small addend keeps a whole minute that rounding left just below its integer from being
    // floored to the minute before.
    const double m = std::floor((deg - d) * 60 + 1e-9);
    const double s = ((deg - d) * 60 - m) * 60;
    // For 233.1301 degrees this gives 233 degrees, 7 minutes and about 48.37 seconds, packed as
    // 233.074837.
    return d + m / 100 + s / 10000;
}

struct Case {
    const char* what;
    double n, e, z;  // from a station at N 100, E 200, Z 50, instrument 1.5 m high
    double hzDms, zenDms;
};

} // namespace

TEST(Aim, AnglesAgainstTheClosedForm)
{
    const double dn = -30, de = -40, dz = 12;  // south-west, above the axis
    // East goes first so that the angle runs clockwise from north; atan2 gives about -126.87 here,
    // and the full turn brings it to 233.13.
    const double az = std::atan2(de, dn) * 180 / kPi + 360;
    const double zen = std::acos(dz / std::sqrt(dn * dn + de * de + dz * dz)) * 180 / kPi;
    // Heights are relative to the instrument axis at 50 + 1.5 = 51.5, so 41.5 lies 10 m below it
    // and, 10 m to the east, gives zenith 135.
    const Case cases[] = {
        {"due north, level", 110, 200, 51.5, 0, 90},
        {"due east, 45 degrees down", 100, 210, 41.5, 90, 135},
        {"straight above", 100, 200, 60, 0, 0},
        {"south-west, above", 100 + dn, 200 + de, 51.5 + dz, Dms(az), Dms(zen)},
    };
    for (const Case& c : cases) {
        // No valid angle is -1, so an output left unwritten fails the comparison.
        double hz = -1, zd = -1;
        ASSERT_TRUE(AimAngles(100, 200, 50, 1.5, c.n, c.e, c.z, hz, zd)) << c.what;
        EXPECT_NEAR(hz, c.hzDms, kAngleTol) << c.what;
        EXPECT_NEAR(zd, c.zenDms, kAngleTol) << c.what;
    }
    double hz = -1, zd = -1;
    // Half a millimetre off in both N and Z is about 0.7 mm from the axis, too short to give a
    // direction; hz must keep its old value.
    EXPECT_FALSE(AimAngles(100, 200, 50, 1.5, 100.0005, 200, 51.5005, hz, zd)) << "within a millimetre of the axis";
    EXPECT_EQ(hz, -1);
}

TEST(Aim, TheDriverIsTurnedOnlyWhenItCanBe)
{
    Instrex::Bench().Reset();
    std::unique_ptr<SurveyInstrument, void (*)(SurveyInstrument*)> drv(CreateTLeicaTCA(), DeleteSurveyInstrument);
    drv->StaN = 100;
    drv->StaE = 200;
    drv->StaZ = 50;
    drv->InstHeight = 1.5;
    drv->IsServo = 1;

    EXPECT_NE(AimInstrumentAt(drv.get(), 100, 210, 41.5), 0);
    const Instrex::SimCall* call = Instrex::Bench().Last(Instrex::SimOp::AutoMoveTo);
    ASSERT_NE(call, nullptr);
    ASSERT_EQ(call->args.size(), 3u);
    EXPECT_NEAR(call->args[0], 90, kAngleTol);
    EXPECT_NEAR(call->args[1], 135, kAngleTol);
    EXPECT_EQ(call->args[2], 5);
    EXPECT_NEAR(Instrex::Bench().AimHz, 90, 1e-9);
    EXPECT_NEAR(Instrex::Bench().AimZenith, 135, 1e-9);

    // Taken after the successful turn, so the three refusals below must leave it unchanged.
    const int turns = Instrex::Bench().Count(Instrex::SimOp::AutoMoveTo);
    EXPECT_EQ(AimInstrumentAt(drv.get(), 100, 200, 51.5), 0) << "the axis point itself";
    drv->IsServo = 0;
    EXPECT_EQ(AimInstrumentAt(drv.get(), 100, 210, 41.5), 0) << "an instrument that cannot turn";
    EXPECT_EQ(AimInstrumentAt(nullptr, 100, 210, 41.5), 0) << "no driver";
    EXPECT_EQ(Instrex::Bench().Count(Instrex::SimOp::AutoMoveTo), turns) << "nothing sent";
    drv->IsServo = 1;
    Instrex::Bench().Fail(Instrex::SimOp::AutoMoveTo, 1);
    EXPECT_EQ(AimInstrumentAt(drv.get(), 100, 210, 41.5), 0) << "a refused turn";
    // Clears the injected failure from the shared bench before another test uses it.
    Instrex::Bench().Reset();
}
