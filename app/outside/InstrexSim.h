// The simulated total station behind every Instrex factory, and the bench it is driven from.
//
// A reading casts a ray from the instrument's axis point (StaE, StaN, StaZ + InstHeight) along the
// pointing into the world and answers the distance of the first hit; no world, or no hit, is a
// failed reading. AutoMoveTo turns the pointing; Bench().Aim sets it by hand. The bench is one per
// library, like the instrument on its tripod: drivers come and go (each connection makes a new
// one), the pointing, the world, the scripted readings, the injected failures and the record of
// calls stay with the bench.
//
// The millisecond tick counter of the program's waits lives here too, so that a test can drive the
// simulator and the waits from one clock.
#ifndef INSTREX_SIM_H
#define INSTREX_SIM_H

#include "Instrex.h"

#include <cstdint>
#include <deque>
#include <functional>
#include <map>
#include <memory>
#include <random>
#include <string>
#include <vector>

namespace Instrex {

// ---- clock ----
// Milliseconds, wrapping at 2^32.
std::uint32_t TickCount();
// A clock of the test's own: TickCount answers `start`, then advances by `stepPerLook` at each look.
void UseManualClock(std::uint32_t start, std::uint32_t stepPerLook);
void AdvanceClock(std::uint32_t ms);
// Back to the machine's monotonic clock.
void UseSystemClock();

// ---- world ----
// A ray in world coordinates: origin (e, n, z) and a unit direction (de, dn, dz).
struct SimRay {
    double e = 0.0, n = 0.0, z = 0.0;
    double de = 0.0, dn = 0.0, dz = 0.0;
};

class SimWorld {
public:
    virtual ~SimWorld() = default;
    // Distance along the ray to the first surface it meets (> 0); false when it meets none.
    virtual bool FirstHit(const SimRay& ray, double& distance) const = 0;
};

// The plane through (e, n, z) with the normal (ne, nn, nz): the closed-form world of the tests.
class PlaneWorld : public SimWorld {
public:
    PlaneWorld(double e, double n, double z, double ne, double nn, double nz);
    bool FirstHit(const SimRay& ray, double& distance) const override;

private:
    double e_, n_, z_, ne_, nn_, nz_;
};

// Direction of a pointing: azimuth clockwise from north and zenith angle, both degrees.
SimRay RayFrom(double e, double n, double z, double hzDeg, double zenithDeg);

// ---- the bench ----
enum class SimOp {
    OpenPort, InitInstrument, MeasureSHV, GetInstInfo, SetInstHeight, GetInstHeight,
    SetTargetHeight, AutoMoveTo, SetStation, ClosePort, Delete,
};
const char* SimOpName(SimOp op);

struct SimCall {
    SimOp op;
    std::string driver;         // "Leica TC"
    std::vector<double> args;   // as passed; MeasureSHV: the three answers; OpenPort: the serial fields
    int result = 0;
};

// A reading the bench hands out instead of casting a ray.
struct SimReading {
    int result = 1;
    double sd = 0.0, hz = 0.0, v = 0.0;
};

class SimBench {
public:
    // Everything back as at start: no world, zenith angles, first face, no noise, pointing level
    // and north, no script, no failures, no calls.
    void Reset();

    std::shared_ptr<const SimWorld> World;
    bool VaZenith = true;       // the library's IsVaZenith
    bool SecondFace = false;    // readings of the second face: HZ + 180, zenith 360 - Z
    double DistanceNoise = 0.0; // standard deviation, m
    double AngleNoise = 0.0;    // standard deviation, degrees
    std::uint32_t ReadingMs = 0;  // simulated time a reading takes on the manual clock
    std::uint32_t TurnMs = 0;     // simulated time a turn takes
    // Identification text; the default names make and model and says "simulated".
    bool IdentGiven = false;
    std::string Ident;

    // Pointing, degrees: azimuth clockwise from north and zenith angle.
    double AimHz = 0.0, AimZenith = 90.0;
    void Aim(double hzDeg, double zenithDeg);

    // Called around every reading that is not refused by an injected failure.
    std::function<void()> BeforeReading, AfterReading;
    // Called after every turn that was done.
    std::function<void()> AfterTurn;

    // Readings handed out in order before any ray is cast.
    std::deque<SimReading> Scripted;
    void Script(double sd, double hz, double v, int result = 1);

    // After `after` more calls that pass, the next `times` calls of `op` fail (-1: every call).
    void Fail(SimOp op, int times = -1, int after = 0);
    // Whether this call of `op` is to fail; counts the failure down.
    bool TakeFailure(SimOp op);

    std::vector<SimCall> Calls;
    int Count(SimOp op) const;
    // The last call of `op`, or null.
    const SimCall* Last(SimOp op) const;

    void Seed(std::uint32_t seed) { rng_.seed(seed); }
    double Gauss(double sigma);

private:
    struct Failure {
        int times = 0, after = 0;
    };
    std::map<SimOp, Failure> failures_;
    std::mt19937 rng_{7};
};

SimBench& Bench();

// The simulated total station.
class SimulatedInstrument : public SurveyInstrument {
public:
    SimulatedInstrument(std::string make, std::string model);
    ~SimulatedInstrument() override;

    int OpenPort() override;
    int InitInstrument() override;
    int MeasureSHV(double& sd, double& hz, double& v) override;
    int GetInstInfo(char* buffer) override;
    int SetInstHeight(double height) override;
    double GetInstHeight() override;
    int SetTargetHeight(double height) override;
    int AutoMoveTo(double hzDms, double zenithDms, int mode) override;
    int SetStation(double e, double n, double z) override;

    std::string Make() const override { return make_; }
    std::string Model() const override { return model_; }
    bool PortOpen() const { return portOpen_; }

protected:
    void DoClosePort() override;

private:
    int Record(SimOp op, std::vector<double> args, int result);
    std::string make_, model_;
    bool portOpen_ = false;
};

} // namespace Instrex

#endif
