/*
 * Turns raw distance and angle readings into a world point and supplies a polling wait.
 * SurveyAPoint takes readings from the driver, splits them with CalcHdZd into horizontal and
 * vertical parts, then adds the driver's station and heights. A single reading keeps the
 * instrument's own angles; several are averaged as vectors and the angles recomputed from the
 * mean.
 */
#include "Measuring.h"

#include "Geomex.h"
#include "Instrex.h"

#include <cmath>
#include <numbers>

namespace {
constexpr double DegToRad = std::numbers::pi / 180.0;
}

void CalcHdZd(double sd, double v, const TReadingSetup& setup, double& hd, double& zd)
{
    // From here on V is a zenith angle: an elevation of 10 becomes 80, so the sine gives the
    // horizontal part in both modes.
    if (!setup.zenith) v = 90.0 - v;
    const double s = std::sin(v * DegToRad), c = std::cos(v * DegToRad);
    if (!setup.correct) {
        hd = sd * s;
        zd = sd * c;
        return;
    }
    // The correction shortens and raises the sight; it is taken on the sight's own side, so the
    // signed sin V keeps a second-face point where the uncorrected reduction puts it.
    const double h = s * sd, z = sd * c;
    hd = h - z * h * (1.0 - setup.k / 2.0) / EarthRadius;
    // A level 1000 m sight with k = 0.13 is raised by 1000000 * 0.87 / 12756000, about 0.068 m.
    zd = z + h * h * (1.0 - setup.k) / (2.0 * EarthRadius);
}

int SurveyAPoint(SurveyInstrument& driver, int n, const TReadingSetup& setup, double ph, double pr,
                 const std::function<void()>& pump, TSurveyedPoint& out)
{
    double dN = 0.0, dE = 0.0;
    if (n < 2) {
        if (!driver.MeasureSHV(out.sd, out.hz, out.v)) return -1;
        if (!std::isfinite(out.sd) || !std::isfinite(out.hz) || !std::isfinite(out.v)) return -1;
        if (out.sd < 0.001) return -1;
        CalcHdZd(out.sd, out.v, setup, out.hd, out.zd);
        dN = out.hd * std::cos(out.hz * DegToRad);
        dE = out.hd * std::sin(out.hz * DegToRad);
    } else {
        // Components are summed, not angles: circle readings of 359 and 1 average to north, where
        // their plain mean would be 180.
        double sE = 0.0, sN = 0.0, sZ = 0.0, sV = 0.0;
        int counted = 0;
        for (int i = 0; i < n; ++i) {
            if (pump) pump();
            double sd = 0.0, hz = 0.0, v = 0.0;
            if (!driver.MeasureSHV(sd, hz, v)) continue;
            if (!std::isfinite(sd) || !std::isfinite(hz) || !std::isfinite(v) || !(sd > 0.01)) continue;
            double hd = 0.0, zd = 0.0;
            CalcHdZd(sd, v, setup, hd, zd);
            sE += hd * std::sin(hz * DegToRad);
            sN += hd * std::cos(hz * DegToRad);
            sZ += zd;
            sV += v;
            ++counted;
        }
        if (counted == 0) return -1;
        dE = sE / counted;
        dN = sN / counted;
        const double zd = sZ / counted;
        out.sd = std::sqrt(dE * dE + dN * dN + zd * zd);
        // Opposite sights can cancel to a zero vector, which would make the division below 0 / 0.
        if (out.sd == 0.0) return -1;
        out.hz = Geomex::getAZM(0.0, 0.0, dE, dN) / DegToRad;
        if (setup.zenith) {
            out.v = std::acos(zd / out.sd) / DegToRad;
            out.hd = out.sd * std::sin(out.v * DegToRad);
        } else {
            out.v = std::asin(zd / out.sd) / DegToRad;
            out.hd = out.sd * std::cos(out.v * DegToRad);
        }
        // acos gives only 0 to 180, so the mean raw V brings the second face back: 90 becomes 270.
        // hd is already computed and stays positive.
        if (sV / counted > 180.0) out.v = 360.0 - out.v;
        out.zd = zd;
    }
    out.z = driver.InstHeight + (out.zd - driver.TargetHeight) + driver.StaZ;
    out.n = driver.StaN + dN;
    out.e = driver.StaE + dE;
    out.ph = ph;
    out.pr = pr;
    out.z -= ph;
    // Finite readings and station can still reduce to a point that is not (a sum past the double
    // range): no point, as a failed reading.
    for (double x : {out.hd, out.zd, out.e, out.n, out.z})
        if (!std::isfinite(x)) return -1;
    return 1;
}

void WaitTicks(int ms, const std::function<std::uint32_t()>& tick, const std::function<void()>& pump)
{
    const std::uint32_t start = tick();
    if (ms <= 0) return;
    const auto wanted = static_cast<std::uint32_t>(ms);
    // From 4294967290 to 4 the unsigned difference is 10.
    while (static_cast<std::uint32_t>(tick() - start) < wanted)
        if (pump) pump();
}
