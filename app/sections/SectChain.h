// One half of a section line put in order from its axis end outward, whatever
// order its pieces came in: the section files list a half from either end, and
// a drawing's polylines may run either way.
//
// Section coordinates as in the model: x to the right of the axis, y up,
// metres; a piece's azimuths fix which arc it is (see TSeg.h), its start and
// end points the direction it is walked in.
#ifndef SECTIONS_SECT_CHAIN_H
#define SECTIONS_SECT_CHAIN_H

#include "TSeg.h"

#include <limits>

// A point this close to x = 0 lies on the axis.
inline constexpr double AxisTolerance = 0.0001;
// Pieces whose ends are closer than this are no pieces.
inline constexpr double ShortestPiece = 0.001;

// How far apart the end of one piece and the next may lie (in each
// coordinate) for the chain to go on; by default any gap: every piece is taken.
struct TChainRule {
    double JoinTolerance = std::numeric_limits<double>::infinity();
};

// The pieces of one half chained from the axis outward. The chain starts at
// the piece end on the axis lying highest (the crown of an outline); when no
// piece reaches the axis, at the end nearest to it; of pieces starting there,
// at the shortest. It goes on with the piece whose start, or else whose end,
// lies nearest to where it stands (within the rule's tolerance); a piece met
// by its end is turned round (SwapSegEnds). Pieces alike in all that are
// told apart by their shape, never by the order they came in, so that a half
// listed in either order gives one chain. Points, lengths and circles are
// compared as the section file holds them (6 decimals), so that a half read
// back from a save comes in the order it was saved in.
// Pieces shorter than ShortestPiece, and a piece repeating one already taken,
// are left out; so are pieces the chain does not reach within the tolerance.
TSegList ChainHalfFromAxis(const TSegList &pieces, const TChainRule &rule = {});

// A piece turned round: its two points exchanged, and an arc's azimuths taken
// again from its points, so that they name the same points (an arc keeping
// its azimuths would be drawn and written as the rest of its circle).
void SwapSegEnds(TSeg &piece);

// Whether the two points of an arc about (cx, cy) lie half a turn apart, as
// near as points of 6 decimals tell: either half circle joins them, so they
// do not say which way round the arc goes.
bool ArcIsHalfTurn(double cx, double cy, double sx, double sy, double ex, double ey);

// Whether an arc about (cx, cy) from (sx, sy) to (ex, ey) turns against the
// direction arcs of its half turn (clockwise on the right half, side +1,
// counter-clockwise on the left, side -1; see TSeg.h). Of the two ways round
// a half circle, the one bulging away from the axis is taken for the half's.
bool ArcTurnsAgainstSide(double cx, double cy, double sx, double sy, double ex, double ey, int side);

// An arc put the way arcs of its half turn (turned round when it turns the
// other way), its top azimuths as TopAzimuthsToSide puts them; a line is left
// alone.
void OrientArcToSide(TSeg &piece, int side);

// An arc's azimuth of exactly 0 or 2 pi (the top of its circle) made 0 on the
// right half and 2 pi on the left, as the section builders make it.
void TopAzimuthsToSide(TSeg &piece, int side);

#endif
