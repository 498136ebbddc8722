// Measured points in 3D.
#include "Meas3D.h"

#include <cmath>

// Interpolates linearly without clamping: with stations 10 and 20 at heights 0 and 4, a crossing
// at height 1 gets 12.5; coincident points give q's station.
double CrossingStation(const TTunPnt &q, const TTunPnt &p, double wZ, double cx, double cy)
{
    const double dSta = p.sta - q.sta;
    if (std::fabs(p.z - q.z) >= 0.001)
        return q.sta + (wZ - q.z) * dSta / (p.z - q.z);
    const double whole = std::hypot(p.sect_x - q.sect_x, p.sect_y - q.sect_y);
    const double share = whole > 0.0 ? std::hypot(cx - q.sect_x, cy - q.sect_y) / whole : 0.0;
    return q.sta + share * dSta;
}
