// Measured points in 3D: where the measured profile crosses the design outline.
#ifndef SCAN3D_MEAS3D_H
#define SCAN3D_MEAS3D_H

#include "Records.h"

// The station at which to place the crossing (cx, cy) of the design outline with the profile
// segment from Q to P (their section points). Between points of different stations it is
// interpolated by the crossing's height wZ; where Q and P stand at one height (within 1 mm) the
// height tells nothing, and the crossing's share of the way from Q to P in the section is used.
double CrossingStation(const TTunPnt &q, const TTunPnt &p, double wZ, double cx, double cy);

#endif
