// The excavation outline derived from a shotcrete outline by a thickness: each
// half offset outward (a negative thickness: inward) by the thickness and cut at
// the section axis x = 0.
//
// Notation as in the model: section x to the right, y up, metres; azimuths in
// radians clockwise from +y. A half runs from the crown outward; right-half arcs
// run clockwise (end azimuth above the start), left-half arcs counter-clockwise.
//
// The offset is the true parallel curve of the pieces wherever that is made of
// lines and arcs: arcs keep their centre and change their radius, lines move
// along their normal, and joints are mended so that every point of the result
// lies at the thickness from the outline:
//   - pieces that were tangent stay joined;
//   - where the offset pieces overlap (an inner corner) both are cut at their
//     crossing;
//   - where they part at a corner of the outline, an arc of the thickness about
//     the corner joins them (growing only; a shrinking outline cannot turn that
//     way, and its pieces are extended to their crossing instead);
//   - a half that starts or ends on the axis starts or ends on it again.
// Arcs whose radius would vanish, pieces reversed by the cuts and pieces
// shorter than the section files keep (ShortestPiece) are dropped; what lies
// left of the axis (in the half's right-hand form) is cut away.
#ifndef SECTIONS_SECT_OFFSET_H
#define SECTIONS_SECT_OFFSET_H

#include "TSeg.h"

// Replaces the pieces of a half (side -1 left, +1 right) by its offset by the
// thickness t (metres, positive outward). An empty list or |t| < 0.001 leaves
// the list as it is. Arcs come back made from their azimuths (flag 1).
void OffsetSectHalf(TSegList &list, int side, double t);

// Whether a shotcrete outline can be offset.
enum class TThicknessCheck {
    Apply,       // go on
    Nothing,     // |t| < 0.001 or both halves empty: nothing to do, nothing said
    NoCrownArc,  // a half is empty or does not start with an arc
    Broken,      // a joint is off by more than 0.01 in x and also in y
};
TThicknessCheck CheckThicknessOutline(const TSegList &left, const TSegList &right, double t);

inline constexpr const char *NoCrownArcMessage = "첨단부가 호가 아니라 굴착두께 적용이 되지 않습니다.";
inline constexpr const char *BrokenOutlineMessage = "연속된 단면이 아니면 [굴착두께] 적용이 되지 않습니다.";
// Said after the shotcrete outline was refused for a gap, when the thickness was to derive the excavation.
inline constexpr const char *NoExcavationFromRefusedMessage =
    "쇼크리트 단면이 등록되지 않아 [굴착두께]로 굴착 단면을 계산하지 않았습니다.";

#endif
