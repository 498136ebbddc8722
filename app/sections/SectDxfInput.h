// A design section taken from the polylines of a drawing layer: every segment
// (straight, or an arc by its bulge) cut at the axis x = 0 into left and right
// pieces, and each half chained from the axis outward. Drawing coordinates are
// section coordinates: x to the right of the axis looking ahead, y up, metres.
// A positive bulge turns counter-clockwise from a vertex to the next.
#ifndef SECTIONS_SECT_DXF_INPUT_H
#define SECTIONS_SECT_DXF_INPUT_H

#include "TSeg.h"

#include <string>
#include <vector>

struct TDxfVertex {
    double X = 0.0, Y = 0.0;
    double Bulge = 0.0;  // of the segment from this vertex to the next
};
// Vertices in drawing order; a closed polyline repeats its first vertex at the end.
using TDxfPolyline = std::vector<TDxfVertex>;

// The layer of each kind taken: 0 excavation "T-E", 1 shotcrete "T-S", 2 lining "T-L".
std::string SectDxfLayer(int kind);

enum class TDxfSectStatus {
    Taken,       // both halves have pieces
    NoPolyline,  // the layer holds no polyline
    NoLeft,      // nothing on the left of the axis
    NoRight,     // nothing on the right of the axis
    NoPieces,    // no piece on either side
};

// The halves of the section the polylines draw. Every segment goes, cut at the
// axis where it crosses it (an arc where it truly meets x = 0), to the half it
// lies in, whichever way the polyline runs; each half is chained from the
// axis outward through joints within 0.0001 (see ChainHalfFromAxis), so
// pieces repeated by a second polyline are taken once; an arc then runs the
// way arcs of its half turn, as the grids show it. The lists are written
// in every case; the status says whether they make a section.
TDxfSectStatus SectFromPolylines(const std::vector<TDxfPolyline> &polylines, TSegList &left, TSegList &right);

// Why nothing was taken, for each status but Taken ("" for Taken).
std::string DxfSectRefusal(TDxfSectStatus status, const std::string &layer);

#endif
