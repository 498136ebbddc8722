// Design outlines as evenly spaced points, half by half from the crown outwards.
#ifndef MODEL_SECT_OUTLINE_H
#define MODEL_SECT_OUTLINE_H

#include "Reduction.h"
#include "Records.h"

#include <string>
#include <vector>

// Sample point: section x, section y, and the position along the half where it was found (or,
// for interpolated zone points, the station).
struct tag3d0 {
    double x = 0.0, y = 0.0, z = 0.0;
};

// n + 1 points per half (when every sample succeeds), appended to left and right. 1 when the
// section has pieces of the line kind (bottom: bottom line, else outline), -1 otherwise.
int SampleSectOutline(int sectIndex, int layer, int n, std::vector<tag3d0> &left, std::vector<tag3d0> &right,
                      bool bottom);

// The same as measured-point records carrying the world position at a station (for the 3D page).
// pie and pie_dist refer to the half. hOff, vOff: offsets of the section origin at the station.
// A point whose world position cannot be computed (a station off the alignment, or in a slope
// tunnel a point of the section square to the grade that leans out past the alignment's start or
// end) keeps its place in the list with e, n and z NoValue: see HasWorldPosition.
int GetSectOutlineNEZ(const std::string &name, int layer, double sta, double hOff, double vOff, int n,
                      std::vector<TTunPnt> &left, std::vector<TTunPnt> &right, bool bottom, const TReduceMode &mode);
// False for an outline point GetSectOutlineNEZ could not place in the world.
bool HasWorldPosition(const TTunPnt &p);

#endif
