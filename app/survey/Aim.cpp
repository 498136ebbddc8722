/*
 * Converts the offset from an instrument's tilting axis to a point into packed angles and hands
 * them to the driver; AimInstrumentAt takes the station from the driver itself and sends nothing
 * unless AimAngles succeeds and the instrument is a servo.
 */
#include "Aim.h"

#include "Geomex.h"
#include "Instrex.h"

#include <algorithm>
#include <cmath>
#include <numbers>

bool AimAngles(double staN, double staE, double staZ, double instHeight, double n, double e, double z,
               double& hzDms, double& zenithDms)
{
    const double dN = n - staN, dE = e - staE, dZ = z - staZ - instHeight;
    const double d = std::sqrt(dE * dE + dN * dN + dZ * dZ);
    // Written negated so that a NaN distance is refused too.
    if (!(d >= MinAimDistance)) return false;
    constexpr double twoPi = 2.0 * std::numbers::pi;
    double az = getAZM(staE, staN, e, n);
    if (az < 0.0)
        az += twoPi;
    else if (az > twoPi)
        az -= twoPi;
    const double zenith = std::acos(std::clamp(dZ / d, -1.0, 1.0));
    hzDms = RADToDMS(az);
    // A value that packs to within 1e-6 of 360 becomes 0, which keeps the range half-open.
    if (std::fabs(hzDms - 360.0) < 1e-6) hzDms = 0.0;
    zenithDms = RADToDMS(zenith);
    return true;
}

int AimInstrumentAt(SurveyInstrument* driver, double n, double e, double z)
{
    if (!driver) return 0;
    double hz = 0.0, zen = 0.0;
    if (!AimAngles(driver->StaN, driver->StaE, driver->StaZ, driver->InstHeight, n, e, z, hz, zen)) return 0;
    if (driver->IsServo == 0) return 0;
    return driver->AutoMoveTo(hz, zen, 5);
}
