// Bounding boxes of design-section pieces (section coordinates). Every box starts at (0, 0, 0, 0),
// so it always holds the section origin. Besides the box, three functions write each piece's
// SortKey: the azimuth of its start point seen from a reference point.
#ifndef MODEL_SECT_EXTENT_H
#define MODEL_SECT_EXTENT_H

#include "TSeg.h"

#include <string>

// Box of two lists; keys of both from (0, middle of the box height).
void CalcSegListExtent(TSegList &left, TSegList &right, double &minX, double &minY, double &maxX, double &maxY);
// Box of the six current-section lists; keys of SegL and SegR from the box centre.
void CalcCurSectExtent(double &minX, double &minY, double &maxX, double &maxY);
// Box of the four transition-zone lists.
void CalcChangeZoneExtent(double &minX, double &minY, double &maxX, double &maxY);

// Radius and centre of the first arc of SegL, which the print page shows in three labels.
struct TSectArcLabels {
    bool Valid = false; // false: leave the labels as they are
    double R = 0.0, CX = 0.0, CY = 0.0;
};
// Box of a named section for one layer (or -1 all); writes the keys of SegL (up to its first arc)
// and SegR, and returns what the labels are to show.
TSectArcLabels CalcSectExtent(const std::string &name, int layer, double &minX, double &minY, double &maxX,
                              double &maxY);

#endif
