/*
 * Stands in for real total stations: the factories hand out simulated drivers that differ at
 * creation only in their make and model texts. The drivers' operations meet in one shared
 * SimBench, which supplies injected failures, the aim, scripted readings or a world to measure
 * against, and which collects a record of the calls. Time comes from a second shared state, a
 * clock that can be the system's or moved by hand. Bench and clock outlive the drivers, so a
 * setting made while one driver is in use also reaches the next one.
 */
#include "Instrex.h"
#include "InstrexSim.h"

#include "Geomex.h"

#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstring>
#include <numbers>

// ---- the driver interface ----

void SurveyInstrument::ClosePort(SurveyInstrument* driver)
{
    if (driver) driver->DoClosePort();
}

bool SurveyInstrument::IsVaZenith() { return Instrex::Bench().VaZenith; }

void DeleteSurveyInstrument(SurveyInstrument* driver)
{
    if (!driver) return;
    // Recorded before the delete because Make() and Model() need the living object. The port is
    // not closed here; that is a separate ClosePort call.
    Instrex::Bench().Calls.push_back({Instrex::SimOp::Delete, driver->Make() + " " + driver->Model(), {}, 1});
    delete driver;
}

namespace {
// The caller owns the result and gives it back through DeleteSurveyInstrument. The two texts
// reappear in each recorded call and in the default identification text.
SurveyInstrument* Make(const char* make, const char* model) { return new Instrex::SimulatedInstrument(make, model); }
} // namespace

SurveyInstrument* CreateTLeicaTC() { return Make("Leica", "TC"); }
SurveyInstrument* CreateTLeicaTC600() { return Make("Leica", "TC600"); }
SurveyInstrument* CreateTLeicaTCRM() { return Make("Leica", "TCRM"); }
SurveyInstrument* CreateTLeicaTCA() { return Make("Leica", "TCA"); }
SurveyInstrument* CreateTLeicaTCR700() { return Make("Leica", "TCR700"); }
SurveyInstrument* CreateTLeicaTPS1200() { return Make("Leica", "TPS1200"); }
SurveyInstrument* CreateTLeicaMS50() { return Make("Leica", "MS50"); }
SurveyInstrument* CreateTGeodimeter600() { return Make("Geodimeter", "600"); }
SurveyInstrument* CreateTGeodi468() { return Make("Geodimeter", "468"); }
SurveyInstrument* CreateTNikon310() { return Make("Nikon", "310"); }
SurveyInstrument* CreateTNikon800() { return Make("Nikon", "800"); }
SurveyInstrument* CreateTPentaxV() { return Make("Pentax", "V"); }
SurveyInstrument* CreateTPowerSet() { return Make("Sokkia", "PowerSet"); }
SurveyInstrument* CreateTSokkiaSRX() { return Make("Sokkia", "SRX"); }
SurveyInstrument* CreateTRed2L() { return Make("Sokkia", "Red2L"); }
SurveyInstrument* CreateTTopcon701() { return Make("Topcon", "701"); }
SurveyInstrument* CreateTTopcon201() { return Make("Topcon", "201"); }
SurveyInstrument* CreateTTopcon300() { return Make("Topcon", "300"); }
SurveyInstrument* CreateTLeicaTC2000() { return Make("Leica", "TC2000"); }
SurveyInstrument* CreateTElta40() { return Make("Zeiss", "Elta40"); }
SurveyInstrument* CreateTElta13() { return Make("Zeiss", "Elta13"); }
SurveyInstrument* CreateTElta13CMS() { return Make("Zeiss", "Elta13CMS"); }
SurveyInstrument* CreateTBoifBTS() { return Make("Boif", "BTS"); }
SurveyInstrument* CreateTSouthNTS() { return Make("South", "NTS"); }
SurveyInstrument* CreateTHiTargetHTS() { return Make("HiTarget", "HTS"); }

namespace Instrex {

// ---- clock ----

namespace {
struct ClockState {
    bool manual = false;
    std::uint32_t now = 0;
    std::uint32_t step = 0;
};
ClockState& Clock()
{
    static ClockState c;
    return c;
}
} // namespace

std::uint32_t TickCount()
{
    ClockState& c = Clock();
    if (c.manual) {
        // The look returns the time before the step is added: start 100 with step 5 answers 100,
        // 105, 110. A loop waiting for a timeout therefore ends even if nothing else moves the
        // clock.
        const std::uint32_t t = c.now;
        c.now += c.step;  // unsigned: wraps at 2^32 as the machine's counter does
        return t;
    }
    const auto ms = std::chrono::duration_cast<std::chrono::milliseconds>(
        std::chrono::steady_clock::now().time_since_epoch());
    // Cut to 32 bits, so the count wraps after about 49.7 days. Only unsigned differences between
    // two looks have a meaning.
    return static_cast<std::uint32_t>(ms.count());
}

void UseManualClock(std::uint32_t start, std::uint32_t stepPerLook) { Clock() = {true, start, stepPerLook}; }

void AdvanceClock(std::uint32_t ms)
{
    // Does nothing on the system clock, so the simulated reading and turning times pass only in
    // manual mode.
    if (Clock().manual) Clock().now += ms;
}

void UseSystemClock() { Clock() = {}; }

// ---- world ----

PlaneWorld::PlaneWorld(double e, double n, double z, double ne, double nn, double nz)
    : e_(e), n_(n), z_(z), ne_(ne), nn_(nn), nz_(nz)
{
}

bool PlaneWorld::FirstHit(const SimRay& r, double& distance) const
{
    const double denom = r.de * ne_ + r.dn * nn_ + r.dz * nz_;
    // A ray parallel to the plane has no single crossing, and the division below would blow up.
    if (std::fabs(denom) < 1e-15) return false;
    // The ray direction has unit length, so t is already metres. For a plane through (10, 0, 0)
    // with normal (1, 0, 0) and a ray from the origin due east, denom is 1 and t is 10.
    const double t = ((e_ - r.e) * ne_ + (n_ - r.n) * nn_ + (z_ - r.z) * nz_) / denom;
    // Rejects planes behind or through the instrument, and NaN as well, which a plain t <= 0 would
    // let pass. The caller's distance stays untouched.
    if (!(t > 0.0)) return false;
    distance = t;
    return true;
}

SimRay RayFrom(double e, double n, double z, double hzDeg, double zenithDeg)
{
    constexpr double k = std::numbers::pi / 180.0;
    const double hz = hzDeg * k, zen = zenithDeg * k;
    // Components in the order east, north, up. Azimuth 90 with zenith 90 gives (1, 0, 0) up to
    // rounding, and zenith 0 points straight up whatever the azimuth.
    return {e, n, z, std::sin(hz) * std::sin(zen), std::cos(hz) * std::sin(zen), std::cos(zen)};
}

// ---- the bench ----

const char* SimOpName(SimOp op)
{
    switch (op) {
    case SimOp::OpenPort: return "OpenPort";
    case SimOp::InitInstrument: return "InitInstrument";
    case SimOp::MeasureSHV: return "MeasureSHV";
    case SimOp::GetInstInfo: return "GetInstInfo";
    case SimOp::SetInstHeight: return "SetInstHeight";
    case SimOp::GetInstHeight: return "GetInstHeight";
    case SimOp::SetTargetHeight: return "SetTargetHeight";
    case SimOp::AutoMoveTo: return "AutoMoveTo";
    case SimOp::SetStation: return "SetStation";
    case SimOp::ClosePort: return "ClosePort";
    case SimOp::Delete: return "Delete";
    }
    return "?";
}

// Puts back the defaults of every bench member, call list and pending failures included. The clock
// is kept outside the bench and stays as it is.
void SimBench::Reset() { *this = SimBench(); }

void SimBench::Aim(double hzDeg, double zenithDeg)
{
    AimHz = hzDeg;
    AimZenith = zenithDeg;
}

// Readings are served first in, first out, and each is used once. The result leads in the stored
// record although it comes last here.
void SimBench::Script(double sd, double hz, double v, int result) { Scripted.push_back({result, sd, hz, v}); }

// Replaces an earlier plan for the same operation instead of adding to it.
void SimBench::Fail(SimOp op, int times, int after) { failures_[op] = {times, after}; }

bool SimBench::TakeFailure(SimOp op)
{
    auto it = failures_.find(op);
    if (it == failures_.end() || it->second.times == 0) return false;
    // The calls let through are used up before failures begin: with times 2 and after 1, the first
    // call succeeds, the next two fail and later ones succeed.
    if (it->second.after > 0) {
        --it->second.after;
        return false;
    }
    // A negative times is never counted down, so the operation keeps failing until a new plan or
    // Reset.
    if (it->second.times > 0) --it->second.times;
    return true;
}

int SimBench::Count(SimOp op) const
{
    int n = 0;
    for (const SimCall& c : Calls)
        if (c.op == op) ++n;
    return n;
}

const SimCall* SimBench::Last(SimOp op) const
{
    // Searches from the newest call back. The pointer leads into Calls itself, so use it before
    // that list changes again.
    for (auto it = Calls.rbegin(); it != Calls.rend(); ++it)
        if (it->op == op) return &*it;
    return nullptr;
}

double SimBench::Gauss(double sigma)
{
    // The distribution needs a positive sigma. With zero noise nothing is drawn, so the generator
    // does not advance.
    if (!(sigma > 0.0)) return 0.0;
    return std::normal_distribution<double>(0.0, sigma)(rng_);
}

SimBench& Bench()
{
    static SimBench bench;
    return bench;
}

// ---- the simulated total station ----

SimulatedInstrument::SimulatedInstrument(std::string make, std::string model)
    : make_(std::move(make)), model_(std::move(model))
{
}

SimulatedInstrument::~SimulatedInstrument() = default;

int SimulatedInstrument::Record(SimOp op, std::vector<double> args, int result)
{
    Bench().Calls.push_back({op, make_ + " " + model_, std::move(args), result});
    return result;
}

int SimulatedInstrument::OpenPort()
{
    // Asking for a failure uses one up, so each operation asks exactly once per call.
    const int ok = Bench().TakeFailure(SimOp::OpenPort) ? 0 : 1;
    portOpen_ = ok != 0;
    return Record(SimOp::OpenPort,
                  {double(Port), double(Baud), double(DataBits), double(StopBits), double(Parity), double(Flow),
                   double(WaitTime)},
                  ok);
}

int SimulatedInstrument::InitInstrument()
{
    return Record(SimOp::InitInstrument, {}, Bench().TakeFailure(SimOp::InitInstrument) ? 0 : 1);
}

int SimulatedInstrument::MeasureSHV(double& sd, double& hz, double& v)
{
    SimBench& b = Bench();
    // An injected failure leaves before the hooks, the clock and the script, so a scripted reading
    // stays queued for the next attempt.
    if (b.TakeFailure(SimOp::MeasureSHV)) return Record(SimOp::MeasureSHV, {}, 0);
    if (b.BeforeReading) b.BeforeReading();
    AdvanceClock(b.ReadingMs);
    int ok = 0;
    // A scripted reading takes precedence over the world. Its values are written out even when its
    // result is 0, but the record then carries no values.
    if (!b.Scripted.empty()) {
        const SimReading r = b.Scripted.front();
        b.Scripted.pop_front();
        sd = r.sd;
        hz = r.hz;
        v = r.v;
        ok = r.result;
    } else if (b.World) {
        // The ray starts at the tilting axis, so both the station height and the instrument height
        // shift the result. It follows the exact aim; noise is added to the reading only.
        const SimRay ray = RayFrom(StaE, StaN, StaZ + InstHeight, b.AimHz, b.AimZenith);
        double d = 0.0;
        if (b.World->FirstHit(ray, d)) {
            double h = b.AimHz + b.Gauss(b.AngleNoise);
            double zen = b.AimZenith + b.Gauss(b.AngleNoise);
            // The same target seen in the other face: circle 30 and zenith 80 read as 210 and 280.
            if (b.SecondFace) {
                h += 180.0;
                zen = 360.0 - zen;
            }
            // fmod keeps the sign of its argument, so -10 stays -10 and needs the added turn to
            // become 350.
            h = std::fmod(h, 360.0);
            if (h < 0.0) h += 360.0;
            sd = d + b.Gauss(b.DistanceNoise);
            hz = h;
            v = b.VaZenith ? zen : 90.0 - zen;
            ok = 1;
        }
    }
    Record(SimOp::MeasureSHV, ok ? std::vector<double>{sd, hz, v} : std::vector<double>{}, ok);
    // Runs after the record is made, so the hook finds this call in Calls. It also runs when the
    // ray hit nothing.
    if (b.AfterReading) b.AfterReading();
    return ok;
}

int SimulatedInstrument::GetInstInfo(char* buffer)
{
    if (Bench().TakeFailure(SimOp::GetInstInfo)) return Record(SimOp::GetInstInfo, {}, 0);
    // The flag decides, not the text, so an empty identification can be simulated too.
    const std::string text = Bench().IdentGiven ? Bench().Ident : make_ + " " + model_ + " (simulated)";
    // Copies at most the 128 bytes of the buffer; a text that long leaves no room for the NUL, as
    // a careless driver would.
    std::memcpy(buffer, text.data(), std::min<std::size_t>(text.size(), 128));
    if (text.size() < 128) buffer[text.size()] = '\0';
    return Record(SimOp::GetInstInfo, {}, 1);
}

int SimulatedInstrument::SetInstHeight(double height)
{
    const int ok = Bench().TakeFailure(SimOp::SetInstHeight) ? 0 : 1;
    // A refused height leaves the old one in force, yet the record still shows the height that was
    // asked for.
    if (ok) InstHeight = height;
    return Record(SimOp::SetInstHeight, {height}, ok);
}

double SimulatedInstrument::GetInstHeight()
{
    Record(SimOp::GetInstHeight, {InstHeight}, 1);
    return InstHeight;
}

int SimulatedInstrument::SetTargetHeight(double height)
{
    const int ok = Bench().TakeFailure(SimOp::SetTargetHeight) ? 0 : 1;
    if (ok) TargetHeight = height;
    return Record(SimOp::SetTargetHeight, {height}, ok);
}

int SimulatedInstrument::AutoMoveTo(double hzDms, double zenithDms, int mode)
{
    SimBench& b = Bench();
    // The failure is asked for first, so a planned one is used up even when IsServo is zero.
    const int ok = (b.TakeFailure(SimOp::AutoMoveTo) || !IsServo) ? 0 : 1;
    if (ok) {
        // The bench aims in decimal degrees: a packed 90.3000 becomes 90.5. The aim belongs to the
        // bench, so it holds for the other drivers too.
        b.Aim(DMSToDEG(hzDms), DMSToDEG(zenithDms));
        AdvanceClock(b.TurnMs);
    }
    Record(SimOp::AutoMoveTo, {hzDms, zenithDms, double(mode)}, ok);
    if (ok && b.AfterTurn) b.AfterTurn();
    return ok;
}

int SimulatedInstrument::SetStation(double e, double n, double z)
{
    const int ok = Bench().TakeFailure(SimOp::SetStation) ? 0 : 1;
    if (ok) {
        // The new station moves the origin of later rays, but the aim is kept.
        StaE = e;
        StaN = n;
        StaZ = z;
    }
    return Record(SimOp::SetStation, {e, n, z}, ok);
}

void SimulatedInstrument::DoClosePort()
{
    portOpen_ = false;
    Record(SimOp::ClosePort, {}, 1);
}

} // namespace Instrex
