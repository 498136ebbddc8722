// Geomex: angle and plane-geometry functions.
#ifndef GEOMEX_H
#define GEOMEX_H
#endif
