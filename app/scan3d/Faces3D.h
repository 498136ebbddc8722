// The design rings along the tunnel axis and the faces model joining them (see Axis3D.h for the
// notation). Plain functions over the model's program-wide state.
#ifndef SCAN3D_FACES3D_H
#define SCAN3D_FACES3D_H

#include "Axis3D.h"

#include <array>
#include <functional>
#include <string>
#include <vector>

// ---- the section of the ring at an axis point ----
// What stands at an axis point, and the faults that stop a ring drawing (the faces model's error
// codes; every one shows the same message to the user).
enum : int {
    RingReady = 0,
    RingNoRow = 1,       // no row of the section-per-station table covers the station
    RingNoOffsets = 2,   // the point's horizontal offset matches no offset row at its station
    RingNoSection = 6,   // not a registered section, or no outline piece of the layer
    RingNoOutline = 7,   // the outline could not be sampled
    RingNoZone = 22,     // the transition-zone section could not be built
    RingSkipped = 100,   // the end of a transition zone: the zone's own ring stands at the next row
};
// The section name for an axis point at station s. A repeated station (the second point of an
// offset jump) takes the row that starts there, else the first row that covers s. False when
// no row covers s.
bool FindRingSectRow(double s, bool repeated, std::string &name);
// Makes the named section usable at s for the layer: RingReady with its index, RingSkipped at
// the end of a transition zone, or RingNoZone / RingNoSection.
int PrepareRingSect(const std::string &name, int layer, double s, const std::string &settingsPath, int &index);

// ---- the faces model ----
using T3DFace = std::array<TPolyVertex, 4>;
// False for a ring point the design could not place in the world (its coordinates NoValue).
bool IsPlaced3D(const TPolyVertex &v);

// One side (left or right halves) of the faces model, ring by ring.
class T3DFaceSide {
public:
    // Links point i of the previous ring to point i of the current one, or to the current one's
    // last point where it has fewer; points of the current ring beyond the previous ring's count
    // get no link. An empty ring on either hand makes no links.
    void Link(const std::vector<TPolyVertex> &previous, const std::vector<TPolyVertex> &current);
    // Line i runs along the tunnel through point i of each ring: the linked previous points,
    // then the last link's current point. Between lines i and i + 1 of as many vertices m, the
    // faces (line i [j], line i [j + 1], line i+1 [j + 1], line i+1 [j]) for j < m - 1; a face
    // with a corner that is not placed (IsPlaced3D) is left out.
    // `progress` gets progressFrom + i * 50 / (most links at one ring) for each line.
    void Faces(const std::function<void(const T3DFace &)> &addFace, const std::function<void(int)> &progress,
               int progressFrom) const;
    // The most links made at one ring.
    std::size_t MostLinks() const { return mostLinks_; }
    // How many faces Faces will make at most (those with a corner not placed are counted too): the
    // room to take ahead, counted without making them.
    std::size_t FaceCount() const;

private:
    void Line(std::size_t i, std::vector<TPolyVertex> &out) const;

    std::vector<std::vector<TPolyVertex>> along_;  // the linked previous points, by index
    std::vector<TPolyVertex> last_;                // the last link's current point, by index
    std::size_t mostLinks_ = 0;
};

// Rings of `piecesPerHalf` pieces per half at the axis points from start to end every
// `interval`, joined point by point into four-cornered faces, left side first. `addFace` gets
// every face in order; `progress` (may be empty) gets 0..100 while the faces are made. The
// faces are made only once every ring stands, and `facesToCome` (may be empty) hears their number
// first, so that the drawing can make room for them at once.
// Result: 0 faces made (perhaps none, for a single ring); -1 nothing to draw (no alignment or no
// axis point); otherwise the error code of the first ring that failed (no face made).
int Build3DFaces(int layer, double start, double end, double interval, int piecesPerHalf, const TReduceMode &mode,
                 const std::string &settingsPath, const std::function<void(const T3DFace &)> &addFace,
                 const std::function<void(int)> &progress = {},
                 const std::function<void(std::size_t)> &facesToCome = {});

#endif
