// Design check of loaded measured points.
#include "MeasCheck.h"

#include "Format.h"
#include "MeasTarget.h"
#include "ModelCommon.h"
#include "ModelGlobals.h"

#include <algorithm>
#include <cmath>

namespace {

// Written as a negated "less than" so that a NaN on either side counts as apart instead of
// slipping through as a match.
bool Apart(double a, double b) { return !(std::fabs(a - b) < RecalcTolerance); }

} // namespace

// Tries two routes per point. The first reduces the stored coordinates and accepts the point if
// everything comes back; the second starts from the section position, computes the world position
// and reduces that. A point keeps one code only, so a later finding replaces an earlier one.
std::string RecalcTunPnts(std::vector<TTunPnt> &pnts, int level, const TSel2Meas &target, const TReduceMode &mode,
                          bool second)
{
    for (TTunPnt &p : pnts) {
        const double sta = target.Sta + p.diff_sta;
        p.err_no = 0;
        // Tests that e and n are both practically zero; z is not asked. With e = 0 and n = 0 a
        // point counts as without coordinates even at z = 85, while e = 0 and n = 200 counts as
        // having them.
        const bool hasCoords = !(std::fabs(p.e) < 0.0001 && std::fabs(p.n - p.e) < 0.0001);
        const auto takeFoot = [&](const TTunPnt &fresh) {
            if (level == 1) {
                p.pie = fresh.pie;
                p.pie_dist = fresh.pie_dist;
                p.onx = fresh.onx;
                p.ony = fresh.ony;
            }
        };
        // A reading's coordinates are its prism centre. Where they put its surface point and break
        // where the point holds them, on its station, they agree; the surface point alone cannot
        // always tell the centre (beside a concave corner two centres share one, and 4 decimals of
        // a surface point a hair from a corner tell its line badly).
        if (p.PR > 0.0 && hasCoords) {
            TTunPnt fresh;
            // The station difference is compared on this route only: the second route builds its
            // station from the stored diff_sta.
            if (ReduceWorldPoint(fresh, target, p.e, p.n, p.z, mode, second, p.PR) == 1 &&
                !Apart(fresh.sect_x, p.sect_x) && !Apart(fresh.sect_y, p.sect_y) && !Apart(fresh.rdoff, p.rdoff) &&
                !Apart(fresh.diff_sta, p.diff_sta)) {
                takeFoot(fresh);
                continue;
            }
        }
        // Otherwise from the section position: a reading's prism centre a prism radius inside the
        // surface point it holds.
        double cx = 0.0, cy = 0.0, e = 0.0, n = 0.0, z = 0.0;
        if (!PrismCentreOfSectionPoint(SegL, SegR, p.sect_x, p.sect_y, p.PR, cx, cy, p.rdoff) ||
            !CalcSectNEZ(e, n, sta, cx, cy, z, mode, TTargetSide{target.Sta, second})) {
            // Skips the rest, so at level 1 the point keeps its old coordinates and foot.
            p.err_no = RecalcNoPosition;
            continue;
        }
        if (Apart(p.e, e) || Apart(p.n, n) || Apart(p.z, z))
            p.err_no = RecalcCoordMoved;
        // A point that came without coordinates gets those of its section position.
        if (level == 1 && !hasCoords) {
            p.e = e;
            p.n = n;
            p.z = z;
        }
        TTunPnt fresh;
        if (ReduceWorldPoint(fresh, target, e, n, z, mode, second, p.PR) < 0) {
            // Carries the reduction's own status: 3 becomes 103, RecalcSectFailed. It replaces a
            // RecalcCoordMoved set above, and the foot is not taken.
            p.err_no = 100 + fresh.err_no;
            continue;
        }
        // fresh comes from the computed e, n, z, not the stored ones, so this tests the section
        // values against the design independently of the stored coordinates.
        if (Apart(fresh.sect_x, p.sect_x) || Apart(fresh.sect_y, p.sect_y) || Apart(fresh.rdoff, p.rdoff))
            p.err_no = RecalcBreakMoved;
        // Reached with a moved coordinate or break too: at level 1 the foot then belongs to the
        // current outline, whatever err_no says.
        takeFoot(fresh);
    }
    return RecalcReport(pnts);
}

// Init clears whatever fresh held, so station and layer have to be set after it and before the
// reduction. After a failure fresh.err_no holds the status RecalcTunPnts builds its code from.
int ReduceWorldPoint(TTunPnt &fresh, double targetSta, int layer, double e, double n, double z, double prismRadius,
                     bool second, const TDesignListsRef &design, const TReduceMode &mode)
{
    fresh.Init();
    fresh.TargetSta = targetSta;
    fresh.Which = layer;
    fresh.SetMeasured(0.0, 0.0, 0.0, e, n, z, 0.0, prismRadius);
    return ReducePointAgainst(&fresh, false, second, design, mode);
}

// Takes prismRadius and second in the opposite order to the overload it calls; bool and double
// convert silently, so a swap would still compile.
int ReduceWorldPoint(TTunPnt &fresh, const TSel2Meas &target, double e, double n, double z, const TReduceMode &mode,
                     bool second, double prismRadius)
{
    return ReduceWorldPoint(fresh, target.Sta, target.Layer, e, n, z, prismRadius, second,
                            {SegL, SegR, SegL_BT, SegR_BT}, mode);
}

// RecalcNoPosition (111) has no case of its own and gets the default text.
std::string RecalcCodeText(int code)
{
    switch (code) {
    case RecalcStaFailed: return "Sta. 실패";
    case RecalcElevFailed: return "ELEV 실패";
    case RecalcSectFailed: return "단면 실패";
    case RecalcBreakFailed: return "여굴 실패";
    case RecalcCoordMoved: return "좌표 오류";
    case RecalcBreakMoved: return "여굴 오류";
    default: return "계산 실패";
    }
}

std::string RecalcReport(const std::vector<TTunPnt> &pnts)
{
    std::string report;
    for (std::size_t i = 0; i < pnts.size(); ++i) {
        // Codes up to 100 are no finding of this check. With err_no 0, 112, 0, 113 the report has
        // two lines, for rows 2 and 4.
        if (pnts[i].err_no <= 100)
            continue;
        if (!report.empty())
            report += "\n";
        report += std::to_string(i + 1) + " 번째 자료 계산 이상 [" + RecalcCodeText(pnts[i].err_no) + "]";
    }
    return report;
}

std::string Sel2MeasCodeText(int code, const std::string &noInterval)
{
    switch (code) {
    // Returned as given, while the other texts start with a blank to follow the station; the
    // caller's text has to bring its own.
    case Sel2MeasNoInterval: return noInterval;
    case Sel2MeasNoSection: return " 단면이 없습니다.";
    case Sel2MeasNoOutline: return " 단면 타입이 없습니다.";
    case Sel2MeasNoHorizontal: return " 평면 선형이 없습니다.";
    case Sel2MeasNoVertical: return " 종단 선형이 없습니다.";
    case Sel2MeasNoElevation: return " 종단 선형에 선택된 스테이션이 없습니다.";
    case Sel2MeasSetOutFailed: return " 평면 선형에 선택된 스테이션이 없습니다.";
    case Sel2MeasOffAlignment: return " 평면 선형에 없습니다.";
    default: return " 단면 선택 오류";
    }
}

std::string LayerText(int layer)
{
    switch (layer) {
    case 0: return "굴착";
    case 1: return "쇼크리트";
    case 2: return "라이닝";
    default: return "";
    }
}

std::string PlaceText(double sta, int layer, bool shaft)
{
    const std::string name = LayerText(layer);
    return std::string(shaft ? "높이 " : "스테이션 ") + FormatFloat("0.000", sta) + ", " + (name.empty() ? "종류 없음" : name);
}

std::string TargetMismatchText(const std::vector<TTunPnt> &pnts, const TSel2Meas &target, bool shaft,
                               const std::string &refused)
{
    const auto belongs = [&](const TTunPnt &p) {
        // Compares the nominal station, not the measured one: for a target at 90.000 a point of
        // 90.0005 belongs and one of 90.002 does not. A NaN station never belongs.
        return std::fabs(p.TargetSta - target.Sta) <= 0.001 && p.Which == target.Layer;
    };
    const auto other = std::find_if_not(pnts.begin(), pnts.end(), belongs);
    if (other == pnts.end())
        return "";
    return "측정 대상이 측점과 다릅니다.\n\n측점: " + PlaceText(other->TargetSta, other->Which, shaft) +
           "\n측정 대상: " + PlaceText(target.Sta, target.Layer, shaft) + "\n\n" + refused;
}

namespace {

// The first point measured for another station or layer than the first point, or the end.
std::vector<TTunPnt>::const_iterator FirstOfAnotherPlace(const std::vector<TTunPnt> &pnts)
{
    // Each point is held against the first, not its neighbour, so small steps cannot add up: of
    // 90.000, 90.0008 and 90.0016 the third differs. front() is read only inside the predicate,
    // which does not run for an empty list.
    return std::find_if(pnts.begin(), pnts.end(), [&](const TTunPnt &p) {
        return !(std::fabs(p.TargetSta - pnts.front().TargetSta) <= 0.001) || p.Which != pnts.front().Which;
    });
}

} // namespace

bool PointsPlace(const std::vector<TTunPnt> &pnts, double &sta, int &layer)
{
    // On false sta and layer keep the caller's values.
    if (pnts.empty() || FirstOfAnotherPlace(pnts) != pnts.end())
        return false;
    sta = pnts.front().TargetSta;
    layer = pnts.front().Which;
    return true;
}

std::string MixedPointsText(const std::vector<TTunPnt> &pnts, bool shaft, const std::string &refused)
{
    if (pnts.empty())
        return "";
    const auto other = FirstOfAnotherPlace(pnts);
    if (other == pnts.end())
        return "";
    const std::string row = std::to_string(other - pnts.begin() + 1);
    return std::string(shaft ? "측점의 높이나" : "측점의 스테이션이나") + " 종류가 서로 다릅니다.\n\n1 번째 측점: " +
           PlaceText(pnts.front().TargetSta, pnts.front().Which, shaft) + "\n" + row +
           " 번째 측점: " + PlaceText(other->TargetSta, other->Which, shaft) + "\n\n" + refused;
}

bool PointsLieOnOutline(const std::vector<TTunPnt> &pnts, const TSegList &left, const TSegList &right)
{
    bool any = false;
    for (const TTunPnt &p : pnts) {
        if (p.pie < 0)
            continue;
        double dist = 0.0, footX = 0.0, footY = 0.0, pos = 0.0;
        // One miss decides, even after matching points: a stored break of 0.120 stands against
        // 0.1204 but not against 0.122. The negated comparison also turns away a NaN.
        if (CalcPieDist(left, right, p.sect_x, p.sect_y, dist, footX, footY, pos) < 0 || dist == NoValue ||
            !(std::fabs(dist - p.rdoff) < 0.001))
            return false;
        any = true;
    }
    return any;
}
