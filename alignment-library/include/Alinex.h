// Alinex: alignment geometry library. Umbrella header of the public interface.
//
// Notation used throughout the library:
//   s   station (m), o offset (m, positive to the right of increasing station)
//   N,E northing and easting (m); points cross the interface as (E, N)
//   R   signed radius (m, positive for a curve turning right)
//   A   clothoid parameter (m)
//   angles in radians, azimuths clockwise from north
//
// This header and the ones it includes are the library's whole interface: libAlinex.so exports
// what they declare with ALINEX_API and nothing else.
#ifndef ALINEX_H
#define ALINEX_H

#include "AlinexExport.h"

// The value returned where nothing can be computed; callers test for exactly this value.
constexpr double ALINEX_NOVALUE = -2.2204460492503132e16;

ALINEX_API const char *AlinexVersion();

// Failures the library keeps from its caller by design (an exception inside the crossing search
// of a concentric element ends that level of the search) go to this hook when one is set, so that
// a program can record them and tests can fail on them. nullptr, the start, reports nothing.
using AlinexFailureHook = void (*)(const char *where, const char *what);
ALINEX_API void AlinexSetFailureHook(AlinexFailureHook hook);

#include "THSegment.h"
#include "TRoad.h"
#include "TVSegment.h"

#endif
