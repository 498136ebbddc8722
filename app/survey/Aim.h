// Turning a motorised instrument toward a world point.
//
//   Angles go to the driver as packed D.MMSS numbers: the azimuth clockwise from north in [0, 360)
//   and the zenith angle (0 straight up, 90 level), both from the instrument's tilting axis
//   (station Z plus instrument height).
#ifndef SURVEY_AIM_H
#define SURVEY_AIM_H

class SurveyInstrument;

// Points closer than this to the tilting axis cannot be aimed at.
inline constexpr double MinAimDistance = 0.001;

// The pair of angles from the axis point (staN, staE, staZ + instHeight) to (n, e, z); false, with
// the angles untouched, when the point lies within MinAimDistance of the axis.
bool AimAngles(double staN, double staE, double staZ, double instHeight, double n, double e, double z,
               double& hzDms, double& zenithDms);

// Turns `driver` toward (n, e, z) from its own station and height: the driver's result (non-zero:
// turned), or 0 without a driver, for a point too close, or for an instrument that cannot turn
// (nothing is sent then).
int AimInstrumentAt(SurveyInstrument* driver, double n, double e, double z);

#endif
