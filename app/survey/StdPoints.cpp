#include "StdPoints.h"

#include "Geomex.h"
#include "MeasTarget.h"
#include "ModelCommon.h"
#include "ModelGlobals.h"
#include "SRoad.h"
#include "SectSelect.h"
#include "TRoad.h"

#include <algorithm>
#include <cmath>
#include <functional>
#include <numbers>

namespace {

constexpr double kTwoPi = 2.0 * std::numbers::pi;
constexpr double kRay = 100.0;       // length of the rays and level lines cast across the outline
constexpr double kSame = 0.005;      // two points closer than this in x and in y are one
constexpr double kLimitsEqual = 0.0001;

struct TWalkPnt {
    double pos = 0.0;
    int piece = -1;
    double x = 0.0, y = 0.0;
};

// The outline from the outer end of the left half over the crown to the outer end of the right
// half. Each half is stored from the axis outward, so the left half enters reversed. Travelling
// this way an arc of the outline turns clockwise: its stored (positive) radius fits the chain.
struct TOutlineChain {
    TSRoad road;
    double leftLength = 0.0;
    double total = 0.0;
};

void AddPiece(TSRoad& road, const TSeg& s, bool reversed)
{
    const double x1 = reversed ? s.EX : s.SX, y1 = reversed ? s.EY : s.SY;
    const double x2 = reversed ? s.SX : s.EX, y2 = reversed ? s.SY : s.EY;
    if (s.Kind == 0)
        road.AddArc(x1, y1, x2, y2, s.Radius, s.CX, s.CY, -1);
    else
        road.AddLine(x1, y1, x2, y2, -1);
}

void BuildChain(TOutlineChain& c, const TSegList& left, const TSegList& right)
{
    for (auto it = left.rbegin(); it != left.rend(); ++it) AddPiece(c.road, *it, true);
    c.road.CalcStations();
    c.leftLength = c.road.TotalLength;
    for (const TSeg& s : right) AddPiece(c.road, s, false);
    c.road.CalcStations();
    c.total = c.road.TotalLength;
}

// The point at outline position p, or a millimetre or two beside it where p falls in a joint.
bool PointAt(const TSRoad& road, double p, TWalkPnt& out)
{
    for (double d : {0.0, -0.001, 0.001, -0.002, 0.002}) {
        double fx = 0.0, fy = 0.0, x = 0.0, y = 0.0;
        const int i = road.PointAtStaOffset(p + d, 0.0, fx, fy, x, y);
        if (i >= 0) {
            out = {p + d, i, x, y};
            return true;
        }
    }
    return false;
}

// Crossing of the segment from (x1, y1) to (x2, y2) with the outline nearest (x1, y1).
bool Crossing(const TSRoad& road, double x1, double y1, double x2, double y2, TWalkPnt& out)
{
    double sta = 0.0, negOff = 0.0, x = 0.0, y = 0.0;
    int idx = -1;
    if (road.IntersectSegNearest(x1, y1, x2, y2, sta, negOff, idx, x, y) != 1) return false;
    double fx = 0.0, fy = 0.0, px = 0.0, py = 0.0;
    const int piece = road.PointAtStaOffset(sta, 0.0, fx, fy, px, py);
    if (piece < 0) return false;
    out = {sta, piece, x, y};
    return true;
}

// The outline seen from the section origin in direction theta (radians from +x, counter-clockwise),
// tried also a hair to either side so that a joint on the ray does not hide it.
bool RayCrossing(const TSRoad& road, double theta, TWalkPnt& out)
{
    for (double d : {0.0, -5e-6, 5e-6, -1e-5, 1e-5}) {
        const double t = theta + d;
        if (Crossing(road, kRay * std::cos(t), kRay * std::sin(t), 0.0, 0.0, out)) return true;
    }
    return false;
}

// Outermost crossing of a level line at height y on one side (side -1 left, +1 right).
bool LevelCrossing(const TSRoad& road, double y, int side, TWalkPnt& out)
{
    for (double d : {0.0, -0.001, 0.001, -0.002, 0.002})
        if (Crossing(road, side * kRay, y + d, 0.0, y + d, out)) return true;
    return false;
}

double Norm2Pi(double a)
{
    while (a < 0.0) a += kTwoPi;
    while (a > kTwoPi) a -= kTwoPi;
    return a;
}

double DirectionOf(double x, double y)
{
    double a = AZMToMD(getAZM(0.0, 0.0, x, y));
    while (a < 0.0) a += kTwoPi;
    while (a >= kTwoPi) a -= kTwoPi;
    return a;
}

// Everything the two operations share up to the walks.
struct TStdPointsJob {
    TOutlineChain chain;
    TSegList bottomLeft, bottomRight;  // the section's bottom line, for each point's height above it
    double crown = 0.0;
    std::vector<TWalkPnt> walk1, walk2;  // from the crown toward the left end, toward the right end
};

int Prepare(const std::string& sectName, int layer, double interval, bool toEnds, TStdPointsJob& job)
{
    if (!(interval >= MinStdPntInterval) || !std::isfinite(interval)) return StdPntBadInterval;
    const int index = FindSectIndex(sectName, false);
    if (index < 0) return StdPntNoSection;
    if (index == ZoneSectIndex && ZoneLayer != layer) return StdPntNoSection;
    TSegList left, right;
    if (GetSectSegList(index, layer, 0, left, right) < 1) return StdPntNoSection;
    GetSectSegList(index, layer, 2, job.bottomLeft, job.bottomRight);
    BuildChain(job.chain, left, right);
    const TSRoad& road = job.chain.road;

    if (!left.empty() && !right.empty() && std::fabs(left.front().SX - right.front().SX) < 0.001 &&
        std::fabs(left.front().SY - right.front().SY) < 0.001) {
        job.crown = job.chain.leftLength;
    } else {
        TWalkPnt c;
        if (!RayCrossing(road, std::numbers::pi / 2.0, c)) return StdPntNoCrown;
        job.crown = c.pos;
    }

    const double total = job.chain.total;
    const double leftEnd = toEnds ? 0.0 : 0.001;
    const double rightEnd = toEnds ? total : total - 0.001;
    TWalkPnt w;
    for (double p = job.crown;;) {
        if (PointAt(road, p, w)) job.walk1.push_back(w);
        p -= interval;
        if (p < 0.0) {
            if (PointAt(road, leftEnd, w)) job.walk1.push_back(w);
            break;
        }
    }
    for (double p = job.crown;;) {
        if (PointAt(road, p, w)) job.walk2.push_back(w);
        p += interval;
        if (p > total) {
            if (PointAt(road, rightEnd, w)) job.walk2.push_back(w);
            break;
        }
    }
    return 1;
}

bool Same(const TWalkPnt& a, const TWalkPnt& b)
{
    return std::fabs(a.x - b.x) < kSame && std::fabs(a.y - b.y) < kSame;
}

// Appends unless it repeats the point appended last (or, for the last point of a closed outline,
// the first one).
void AppendUnique(std::vector<TWalkPnt>& list, const TWalkPnt& p, bool closing = false)
{
    if (!list.empty() && Same(list.back(), p)) return;
    if (closing && !list.empty() && Same(list.front(), p)) return;
    list.push_back(p);
}

void AppendWalks(const TStdPointsJob& job, const std::function<bool(const TWalkPnt&)>& keep,
                 const std::function<void(const TWalkPnt&)>& before, std::vector<TWalkPnt>& list)
{
    for (auto it = job.walk1.rbegin(); it != job.walk1.rend(); ++it) {
        before(*it);
        if (keep(*it)) AppendUnique(list, *it);
    }
    for (std::size_t i = 0; i < job.walk2.size(); ++i) {
        before(job.walk2[i]);
        if (keep(job.walk2[i])) AppendUnique(list, job.walk2[i], i + 1 == job.walk2.size());
    }
}

int Finish(const TStdPointsJob& job, const std::vector<TWalkPnt>& list, int layer, double sta, double offset,
           bool world, const TReduceMode& mode, std::vector<TTunPnt>& out)
{
    std::vector<TTunPnt> pnts;
    pnts.reserve(list.size());
    for (const TWalkPnt& w : list) {
        TTunPnt p;
        p.pie = w.piece;
        p.pie_dist = w.pos;
        p.sect_x = p.onx = w.x;
        p.sect_y = p.ony = w.y;
        if (std::fabs(offset) > 0.0001) {
            double fx = 0.0, fy = 0.0, x = 0.0, y = 0.0;
            if (job.chain.road.PointAtStaOffset(w.pos, -offset, fx, fy, x, y) >= 0) {
                p.sect_x = x;
                p.sect_y = y;
                p.onx = fx;
                p.ony = fy;
                p.rdoff = offset;  // square off the outline: the offset is the point's break
            }
        }
        // As a reading there gives it: none in a shaft, nor where the section has no bottom line.
        p.bt_elev = mode.Shaft ? NoBottomLine : CalcBTElev(job.bottomLeft, job.bottomRight, p.sect_x, p.sect_y);
        pnts.push_back(p);
    }

    if (world) {
        const auto place = [&](TTunPnt& p) {
            double e = 0.0, n = 0.0, z = 0.0;
            if (CalcSectNEZ(e, n, sta, p.sect_x, p.sect_y, z, mode) == 1) {
                p.e = e;
                p.n = n;
                p.z = z;
            }
        };
        if (mode.Shaft) {
            for (TTunPnt& p : pnts) {
                p.TargetSta = p.sta = sta;
                p.Which = layer;
                p.elev = p.eoff = p.coff = 0.0;
                p.rtoff = getDist(0.0, 0.0, p.sect_x, p.sect_y);
                place(p);
            }
        } else if (Road && Road->GetSegIndex(sta) >= 0) {
            double hOff = 0.0, vOff = 0.0;
            if (OffTable.Count > 0 && TargetOffsets(sta, sta, false, hOff, vOff) != 1) hOff = vOff = 0.0;
            const double elev = Road->VN > 0 ? Road->CalcElev(sta) : 0.0;
            for (TTunPnt& p : pnts) {
                p.TargetSta = p.sta = sta;
                p.Which = layer;
                p.elev = elev;
                p.eoff = vOff;
                p.coff = hOff;
                p.rtoff = p.sect_x + hOff;
                place(p);
            }
        }
    }
    out = std::move(pnts);
    return static_cast<int>(out.size());
}

} // namespace

int StdPointsByAngle(const std::string& sectName, int layer, double sta, double offset, double interval,
                     double startDms, double endDms, std::vector<TTunPnt>& out, bool world, const TReduceMode& mode)
{
    TStdPointsJob job;
    const int prepared = Prepare(sectName, layer, interval, false, job);
    if (prepared < 1) return prepared;

    const double a1 = Norm2Pi(DMSToRAD(startDms));
    const double a2 = Norm2Pi(DMSToRAD(endDms));
    const bool sector = std::fabs(a1 - a2) >= kLimitsEqual;
    TWalkPnt endB, startB;
    bool endPending = sector && RayCrossing(job.chain.road, a2, endB);
    bool startPending = sector && RayCrossing(job.chain.road, a1, startB);

    std::vector<TWalkPnt> list;
    const auto before = [&](const TWalkPnt& w) {
        if (endPending && w.pos > endB.pos) {
            AppendUnique(list, endB);
            endPending = false;
        }
        if (startPending && w.pos > startB.pos) {
            AppendUnique(list, startB);
            startPending = false;
        }
    };
    const auto keep = [&](const TWalkPnt& w) {
        if (!sector) return true;
        const double d = DirectionOf(w.x, w.y);
        return a1 <= d && d <= a2;
    };
    AppendWalks(job, keep, before, list);
    return Finish(job, list, layer, sta, offset, world, mode, out);
}

int StdPointsByHeight(const std::string& sectName, int layer, double sta, double offset, double interval,
                      double upper, double lower, std::vector<TTunPnt>& out, bool world, const TReduceMode& mode)
{
    if (upper < lower) return StdPntLimitsSwapped;
    TStdPointsJob job;
    const int prepared = Prepare(sectName, layer, interval, true, job);
    if (prepared < 1) return prepared;

    double highest = -1e300, lowest = 1e300;
    for (const auto* walk : {&job.walk1, &job.walk2})
        for (const TWalkPnt& w : *walk) {
            highest = std::max(highest, w.y);
            lowest = std::min(lowest, w.y);
        }
    const bool differ = std::fabs(upper - lower) >= kLimitsEqual;
    const bool useUpper = differ && upper < highest;
    const bool useLower = differ && lower > lowest;
    const TSRoad& road = job.chain.road;
    TWalkPnt upL, upR, loL, loR;
    if (useUpper && (!LevelCrossing(road, upper, -1, upL) || !LevelCrossing(road, upper, 1, upR)))
        return StdPntNoUpperCross;
    if (useLower && (!LevelCrossing(road, lower, -1, loL) || !LevelCrossing(road, lower, 1, loR)))
        return StdPntNoLowerCross;

    std::vector<TWalkPnt> list;
    if (useLower) list.push_back(loL);
    for (auto it = job.walk1.rbegin(); it != job.walk1.rend(); ++it) {
        if (useLower && it->y <= lower) continue;
        if (useUpper && it->y >= upper) break;
        AppendUnique(list, *it);
    }
    if (useUpper) {
        list.push_back(upL);
        list.push_back(upR);
    }
    for (std::size_t i = 0; i < job.walk2.size(); ++i) {
        const TWalkPnt& w = job.walk2[i];
        if (useUpper && w.y >= upper) continue;
        if (useLower && w.y <= lower) break;
        AppendUnique(list, w, i + 1 == job.walk2.size());
    }
    if (useLower) list.push_back(loR);
    return Finish(job, list, layer, sta, offset, world, mode, out);
}

std::string StdPointsResultText(int code)
{
    switch (code) {
    case 0: return "표준 측점 없음";
    case StdPntNoSection: return "단면 없음";
    case StdPntNoCrown: return "천정각 없음";
    case StdPntLimitsSwapped: return "입력 오류 [상단한계 < 하단한계]";
    case StdPntNoUpperCross: return "입력 오류 [상단한계 없음]";
    case StdPntNoLowerCross: return "입력 오류 [하단한계 없음]";
    case StdPntBadInterval: return "측정 간격을 확인하세요";
    default: return "단면계산 실패";
    }
}
