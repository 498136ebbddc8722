// The design check of loaded measured points, and the texts of the measuring-target codes.
#ifndef MEASURED_MEAS_CHECK_H
#define MEASURED_MEAS_CHECK_H

#include "Records.h"
#include "Reduction.h"

#include <string>
#include <vector>

// Status codes the check writes into err_no (0: the point agrees with the design).
enum : int {
    RecalcStaFailed = 101,     // the re-reduction failed with status 1 .. 4: 101 .. 104
    RecalcElevFailed = 102,
    RecalcSectFailed = 103,
    RecalcBreakFailed = 104,
    RecalcNoPosition = 111,    // no world position for the section position
    RecalcCoordMoved = 112,    // stored N, E or Z 0.0015 or more off the section position's
    RecalcBreakMoved = 113,    // re-reduced section x, y or break distance 0.0015 or more off
};
// The tolerance of the check, m.
inline constexpr double RecalcTolerance = 0.0015;

// Puts every point against the design: its section position (its prism centre's, for a reading with
// a prism radius) at the target station plus its station difference gives a world position, which
// must match the stored N, E, Z, and which,
// reduced afresh against the current section (SegL, SegR: the caller fills them with the target's
// section and layer), must give back the stored section position and break distance. A reading
// with a prism radius whose stored N, E, Z, reduced so, give back its section position, break and
// station difference agrees as it is. Sets each
// point's err_no; level 1 also fills a point without coordinates from its section position and
// takes the piece, position and foot point of the re-reduction. Returns the report (RecalcReport).
// second: the target is the second section of its station (its offsets after a step there).
std::string RecalcTunPnts(std::vector<TTunPnt> &pnts, int level, const TSel2Meas &target, const TReduceMode &mode,
                          bool second = false);

// `fresh` made a point of the target at a world position, with no reading but the prism radius,
// and reduced against the current section (SegL, SegR, SegL_BT, SegR_BT); the result of
// ProcessAPoint.
int ReduceWorldPoint(TTunPnt &fresh, const TSel2Meas &target, double e, double n, double z, const TReduceMode &mode,
                     bool second = false, double prismRadius = 0.0);
// The same for a point of the target at `targetSta` and `layer`, against `design`.
int ReduceWorldPoint(TTunPnt &fresh, double targetSta, int layer, double e, double n, double z, double prismRadius,
                     bool second, const TDesignListsRef &design, const TReduceMode &mode);

// One line per point whose err_no is above 100, "<n> 번째 자료 계산 이상 [<text>]", joined by line
// feeds; "" when every point agrees.
std::string RecalcReport(const std::vector<TTunPnt> &pnts);
// "Sta. 실패", "ELEV 실패", "단면 실패", "여굴 실패", "좌표 오류", "여굴 오류"; any other code
// "계산 실패".
std::string RecalcCodeText(int code);

// The text behind the station of a message for a negative MakeSel2Meas code; `noInterval` is the
// caller's own text for -1 (no section interval at the station).
std::string Sel2MeasCodeText(int code, const std::string &noInterval);

// "굴착", "쇼크리트", "라이닝" for layer 0, 1, 2; "" for any other.
std::string LayerText(int layer);

// "스테이션 90.000, 굴착": where points were measured ("높이 …" in a shaft; "종류 없음" for no layer).
std::string PlaceText(double sta, int layer, bool shaft);

// The measuring target is the program's one, and the survey pages set it for their own stations:
// the points of a measured section may only be re-reduced or saved with it while it is theirs.
// "" when every point's nominal station lies within 0.001 of the target's and its layer is the
// target's (no points: ""); otherwise the message naming the points' station and layer (the first
// point that differs) and the target's, followed by `refused` (what was not done). In a shaft the
// stations are heights.
std::string TargetMismatchText(const std::vector<TTunPnt> &pnts, const TSel2Meas &target, bool shaft,
                               const std::string &refused);

// The station (height in a shaft) and layer every point was measured for: the first point's, when
// every other nominal station lies within 0.001 of it and every layer is the same. False for no
// points and for points of more than one station or layer.
bool PointsPlace(const std::vector<TTunPnt> &pnts, double &sta, int &layer);
// For points of more than one station or layer, the message naming the first point and the first
// that differs (by their rows, counted from 1), followed by `refused`; "" otherwise.
std::string MixedPointsText(const std::vector<TTunPnt> &pnts, bool shaft, const std::string &refused);
// Whether the points keep their break distances, to 0.001, against the outline (left, right) at
// their section positions: the outline they were reduced against. Points never reduced (no piece)
// say nothing; false when no point was reduced.
bool PointsLieOnOutline(const std::vector<TTunPnt> &pnts, const TSegList &left, const TSegList &right);

#endif
