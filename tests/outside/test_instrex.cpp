// Instrex: the factories, the simulated total station on closed-form worlds, the bench's script,
// failures and record, and the shared clock.
#include "Instrex.h"
#include "InstrexSim.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <memory>
#include <numbers>

namespace {

using namespace Instrex;

// Drives the simulated instruments through the SurveyInstrument interface and checks readings,
// failures, identification text and timing. A test sets the world, aim, scripted readings or
// failures on the shared Bench(), calls a driver made by a factory, and compares the outputs with
// closed-form values or with the calls the bench recorded. The bench and the clock are global, so
// the fixture resets the bench before and after each test and puts the system clock back. Settings
// must therefore be made inside the test that needs them.
class InstrexTest : public ::testing::Test {
protected:
    void SetUp() override { Bench().Reset(); }
    void TearDown() override
    {
        // Runs even when an ASSERT has left the test early, so scripted readings, pending failures
        // or a manual clock cannot reach the next test.
        Bench().Reset();
        UseSystemClock();
    }
};

TEST_F(InstrexTest, EveryFactoryGivesTheSimulatorWithItsMakeAndModel)
{
    struct Row {
        SurveyInstrument* (*factory)();
        const char* make;
        const char* model;
    };
    const Row rows[] = {
        {CreateTLeicaTC, "Leica", "TC"},           {CreateTLeicaTC600, "Leica", "TC600"},
        {CreateTLeicaTCRM, "Leica", "TCRM"},       {CreateTLeicaTCA, "Leica", "TCA"},
        {CreateTLeicaTCR700, "Leica", "TCR700"},   {CreateTLeicaTPS1200, "Leica", "TPS1200"},
        {CreateTLeicaMS50, "Leica", "MS50"},       {CreateTGeodimeter600, "Geodimeter", "600"},
        {CreateTGeodi468, "Geodimeter", "468"},    {CreateTNikon310, "Nikon", "310"},
        {CreateTNikon800, "Nikon", "800"},         {CreateTPentaxV, "Pentax", "V"},
        {CreateTPowerSet, "Sokkia", "PowerSet"},   {CreateTSokkiaSRX, "Sokkia", "SRX"},
        {CreateTRed2L, "Sokkia", "Red2L"},         {CreateTTopcon701, "Topcon", "701"},
        {CreateTTopcon201, "Topcon", "201"},       {CreateTTopcon300, "Topcon", "300"},
        {CreateTLeicaTC2000, "Leica", "TC2000"},   {CreateTElta40, "Zeiss", "Elta40"},
        {CreateTElta13, "Zeiss", "Elta13"},        {CreateTElta13CMS, "Zeiss", "Elta13CMS"},
        {CreateTBoifBTS, "Boif", "BTS"},           {CreateTSouthNTS, "South", "NTS"},
        {CreateTHiTargetHTS, "HiTarget", "HTS"},
    };
    // A new factory needs a row above and a higher count both here and in the Delete check below.
    EXPECT_EQ(std::size(rows), 25u);
    for (const Row& r : rows) {
        SurveyInstrument* d = r.factory();
        ASSERT_NE(d, nullptr) << r.make << " " << r.model;
        EXPECT_EQ(d->Make(), r.make);
        EXPECT_EQ(d->Model(), r.model);
        EXPECT_EQ(d->IsServo, 1);
        char buffer[128] = {};
        ASSERT_EQ(d->GetInstInfo(buffer), 1);
        EXPECT_NE(std::string(buffer).find("simulated"), std::string::npos) << buffer;
        EXPECT_NE(std::string(buffer).find(r.make), std::string::npos) << buffer;
        DeleteSurveyInstrument(d);
    }
    // One recorded deletion per row. The null deletion comes after this check, so it is not part
    // of the 25.
    EXPECT_EQ(Bench().Count(SimOp::Delete), 25);
    DeleteSurveyInstrument(nullptr);
}

// A plane world seen from the axis point (1000, 2000, 50 + 1.5).
TEST_F(InstrexTest, ReadingsOnPlanesAreTheClosedFormDistances)
{
    std::unique_ptr<SurveyInstrument> d(CreateTLeicaTC());
    // East comes first, then north, then height, as the StaE check below shows. With the
    // instrument height the axis is at 50 + 1.5 = 51.5.
    ASSERT_EQ(d->SetStation(2000.0, 1000.0, 50.0), 1);
    ASSERT_EQ(d->SetInstHeight(1.5), 1);
    EXPECT_DOUBLE_EQ(d->StaE, 2000.0);
    EXPECT_DOUBLE_EQ(d->GetInstHeight(), 1.5);
    struct Case {
        const char* name;
        std::shared_ptr<const SimWorld> world;
        double hz, zen, sd;
    };
    const double c30 = std::cos(std::numbers::pi / 6);
    // Planes are given by a point and a normal, east first. The wall at east 2010 is 2010 - 2000 =
    // 10 away, and 10 / cos 30 = 11.547 when sighted 30 degrees off. The ceiling is 58.5 - 51.5 =
    // 7 above the axis. The floor is 1.5 below it, and zenith 120 looks 30 degrees down, so 1.5 /
    // sin 30 = 3.
    const Case cases[] = {
        {"wall east, level sight", std::make_shared<PlaneWorld>(2010.0, 0.0, 0.0, 1.0, 0.0, 0.0), 90.0, 90.0, 10.0},
        {"wall east, 30 deg off", std::make_shared<PlaneWorld>(2010.0, 0.0, 0.0, 1.0, 0.0, 0.0), 60.0, 90.0,
         10.0 / c30},
        {"wall east, zenith 60", std::make_shared<PlaneWorld>(2010.0, 0.0, 0.0, 1.0, 0.0, 0.0), 90.0, 60.0,
         10.0 / c30},
        {"ceiling 8.5 above the mark", std::make_shared<PlaneWorld>(0.0, 0.0, 58.5, 0.0, 0.0, -1.0), 123.0, 0.0, 7.0},
        {"floor, zenith 120", std::make_shared<PlaneWorld>(0.0, 0.0, 50.0, 0.0, 0.0, 1.0), 0.0, 120.0, 3.0},
    };
    for (const Case& c : cases) {
        Bench().World = c.world;
        Bench().Aim(c.hz, c.zen);
        double sd = 0, hz = 0, v = 0;
        ASSERT_EQ(d->MeasureSHV(sd, hz, v), 1) << c.name;
        EXPECT_NEAR(sd, c.sd, 1e-9) << c.name;
        EXPECT_NEAR(hz, c.hz, 1e-12) << c.name;
        EXPECT_NEAR(v, c.zen, 1e-12) << c.name;
    }
    // Looking away from the plane, or into no world at all, is a failed reading.
    Bench().Aim(270.0, 90.0);
    Bench().World = std::make_shared<PlaneWorld>(2010.0, 0.0, 0.0, 1.0, 0.0, 0.0);
    double sd = 0, hz = 0, v = 0;
    EXPECT_EQ(d->MeasureSHV(sd, hz, v), 0);
    Bench().World.reset();
    // Aimed east again, so that the missing world and not the direction makes this reading fail.
    Bench().Aim(90.0, 90.0);
    EXPECT_EQ(d->MeasureSHV(sd, hz, v), 0);
}

TEST_F(InstrexTest, SecondFaceAndElevationAngles)
{
    std::unique_ptr<SurveyInstrument> d(CreateTTopcon300());
    // No station is set here: the distances count from a new driver's zero station, 10 from the
    // wall.
    Bench().World = std::make_shared<PlaneWorld>(10.0, 0.0, 0.0, 1.0, 0.0, 0.0);
    Bench().Aim(90.0, 80.0);
    double sd = 0, hz = 0, v = 0;
    // The second face turns the circle by half, 90 + 180 = 270, and counts the zenith angle from
    // the other side, 360 - 80 = 280.
    Bench().SecondFace = true;
    ASSERT_EQ(d->MeasureSHV(sd, hz, v), 1);
    EXPECT_NEAR(hz, 270.0, 1e-12);
    EXPECT_NEAR(v, 280.0, 1e-12);
    Bench().SecondFace = false;
    // The flag on the bench decides what the static IsVaZenith() reports and how angles are given:
    // zenith 80 becomes elevation 90 - 80 = 10. The slope distance does not depend on it.
    Bench().VaZenith = false;
    EXPECT_FALSE(SurveyInstrument::IsVaZenith());
    ASSERT_EQ(d->MeasureSHV(sd, hz, v), 1);
    EXPECT_NEAR(v, 10.0, 1e-12);  // elevation above the horizon
    EXPECT_NEAR(sd, 10.0 / std::sin(80.0 * std::numbers::pi / 180.0), 1e-9);
}

TEST_F(InstrexTest, TurnsScriptFailuresAndTheRecordOfCalls)
{
    std::unique_ptr<SurveyInstrument> d(CreateTLeicaTCA());
    Bench().World = std::make_shared<PlaneWorld>(0.0, 0.0, 5.0, 0.0, 0.0, -1.0);
    // 45 deg 30' as D.MMSS turns the instrument there.
    ASSERT_EQ(d->AutoMoveTo(45.30, 10.0, 5), 1);
    // Read as decimal degrees, 45.30 would leave the aim at 45.3; as degrees and minutes it is 45
    // + 30 / 60 = 45.5.
    EXPECT_NEAR(Bench().AimHz, 45.5, 1e-9);
    EXPECT_NEAR(Bench().AimZenith, 10.0, 1e-9);
    // Scripted readings come first, in order, with their results.
    Bench().Script(12.5, 1.0, 2.0);
    // A reading can report success and still carry a NaN distance, so the return value alone does
    // not prove a usable value.
    Bench().Script(NAN, 3.0, 4.0, 1);
    Bench().Script(1.0, 1.0, 1.0, 0);
    double sd = 0, hz = 0, v = 0;
    ASSERT_EQ(d->MeasureSHV(sd, hz, v), 1);
    EXPECT_EQ(sd, 12.5);
    ASSERT_EQ(d->MeasureSHV(sd, hz, v), 1);
    EXPECT_TRUE(std::isnan(sd));
    EXPECT_EQ(d->MeasureSHV(sd, hz, v), 0);
    // Then the world again.
    ASSERT_EQ(d->MeasureSHV(sd, hz, v), 1);
    // The script is used up, so this reading uses the aim left by AutoMoveTo: the ceiling 5 above,
    // seen 10 degrees off the zenith, gives 5 / cos 10 = 5.077.
    EXPECT_NEAR(sd, 5.0 / std::cos(10.0 * std::numbers::pi / 180.0), 1e-9);
    // Failures per operation, counted down; -1 for ever.
    Bench().Fail(SimOp::OpenPort, 2);
    EXPECT_EQ(d->OpenPort(), 0);
    EXPECT_EQ(d->OpenPort(), 0);
    EXPECT_EQ(d->OpenPort(), 1);
    // Without a count the failure stays until the bench is reset.
    Bench().Fail(SimOp::SetStation);
    for (int i = 0; i < 3; ++i)
        EXPECT_EQ(d->SetStation(1, 2, 3), 0);
    // A refused SetStation leaves the station as it was, here still zero.
    EXPECT_DOUBLE_EQ(d->StaE, 0.0);
    // A driver that cannot turn refuses.
    d->IsServo = 0;
    EXPECT_EQ(d->AutoMoveTo(0.0, 90.0, 5), 0);
    SurveyInstrument::ClosePort(d.get());
    const SimCall* open = Bench().Last(SimOp::OpenPort);
    ASSERT_NE(open, nullptr);
    // The record keeps each call's own result: the two forced failures came before, and the last
    // OpenPort succeeded.
    EXPECT_EQ(open->result, 1);
    EXPECT_EQ(open->driver, "Leica TCA");
    EXPECT_EQ(Bench().Calls.back().op, SimOp::ClosePort);
    // Three scripted readings and one from the world; the failed one counts too.
    EXPECT_EQ(Bench().Count(SimOp::MeasureSHV), 4);
}

TEST_F(InstrexTest, IdentificationTextFillsAtMostTheBuffer)
{
    std::unique_ptr<SurveyInstrument> d(CreateTSouthNTS());
    Bench().IdentGiven = true;
    Bench().Ident = std::string(200, 'x');
    // Two bytes longer than the 128 that may be written, and filled with 'y' so that a write past
    // the limit shows.
    char buffer[130];
    std::memset(buffer, 'y', sizeof buffer);
    ASSERT_EQ(d->GetInstInfo(buffer), 1);
    // The last of the 128 bytes holds text and not a terminating zero, so a long identification
    // must not be read as a C string without a bound.
    EXPECT_EQ(buffer[127], 'x');
    EXPECT_EQ(buffer[128], 'y');  // nothing written past the 128 bytes
    Bench().Fail(SimOp::GetInstInfo, 1);
    EXPECT_EQ(d->GetInstInfo(buffer), 0);
}

TEST_F(InstrexTest, ManualClockStepsAndWraps)
{
    // Each TickCount() returns the current value and then adds the step of 8, so the third call
    // passes 2^32 and gives 0.
    UseManualClock(0xFFFFFFF0u, 8);
    EXPECT_EQ(TickCount(), 0xFFFFFFF0u);
    EXPECT_EQ(TickCount(), 0xFFFFFFF8u);
    EXPECT_EQ(TickCount(), 0u);
    AdvanceClock(100);
    // The third call left the clock at 8, and 8 + 100 = 108; this call moves it on to 116, the
    // base of the sum below.
    EXPECT_EQ(TickCount(), 108u);
    // The simulator's readings and turns take their time on it.
    std::unique_ptr<SurveyInstrument> d(CreateTLeicaTC());
    Bench().TurnMs = 1000;
    Bench().Script(1, 1, 1);
    Bench().ReadingMs = 500;
    double sd, hz, v;
    d->AutoMoveTo(0, 90, 5);
    d->MeasureSHV(sd, hz, v);
    // The turn adds 1000 and the reading 500. The match is exact, so an extra TickCount() inside
    // the simulator would break it by 8.
    EXPECT_EQ(TickCount(), 116u + 1500u);
    UseSystemClock();
    const std::uint32_t a = TickCount(), b = TickCount();
    // Unsigned subtraction gives the right gap even if the 32-bit counter wraps between the two
    // calls.
    EXPECT_LE(std::uint32_t(b - a), 1000u);
}

} // namespace
