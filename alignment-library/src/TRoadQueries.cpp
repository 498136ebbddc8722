// Alinex: horizontal station and coordinate queries of TRoad.
//
//   s station (m), o offset (m, positive right of increasing station); points as (E, N)
//   Dir: right-hand normal azimuth (radians clockwise from north)
//   The chainage may have gaps: an element may start above the previous element's end.
#include "TRoad.h"

#include "Alinex.h"

#include <algorithm>
#include <cmath>
#include <vector>

namespace {
// A station this close to an element end belongs to the element.
constexpr double kSegTol = 0.0001;
// Inside a chainage gap a station belongs to the element before it, except this close to the next start.
constexpr double kGapMargin = 0.01;
} // namespace

int TRoad::AskElement(int i, double sta, double &E, double &N, double &dir)
{
    if (Segs[static_cast<size_t>(i)]->CalcStaCoord(sta, E, N, dir))
        return i;
    // The lookup gives a station up to 0.0001 past an element's end to that element, which then
    // refuses it; where the next element holds the station, that one answers.
    const size_t j = static_cast<size_t>(i) + 1;
    if (j < Segs.size() && sta > Segs[static_cast<size_t>(i)]->Sta2 &&
        (std::fabs(sta - Segs[j]->Sta1) < kSegTol || (Segs[j]->Sta1 <= sta && sta <= Segs[j]->Sta2)) &&
        Segs[j]->CalcStaCoord(sta, E, N, dir))
        return static_cast<int>(j);
    return -1;
}

int TRoad::GetSegIndex(double sta)
{
    const int n = static_cast<int>(Segs.size());
    for (int i = 0; i < n; ++i) {
        const THSegment *s = Segs[static_cast<size_t>(i)];
        if (std::fabs(sta - s->Sta1) < kSegTol || std::fabs(sta - s->Sta2) < kSegTol ||
            (s->Sta1 <= sta && sta <= s->Sta2))
            return i;
        if (sta > s->Sta2 && i + 1 < n && sta < Segs[static_cast<size_t>(i) + 1]->Sta1 - kGapMargin)
            return i;
    }
    return -1;
}

int TRoad::CalcStaCoord(double sta, double &E, double &N, double &Dir, int &idx)
{
    if (!IsValid || Segs.empty())
        return 0;
    if (sta < Segs.front()->Sta1 || sta > Segs.back()->Sta2 || std::isnan(sta))
        return 0;
    const int i = GetSegIndex(sta);
    if (i < 0) {
        E = N = Dir = 0.0;
        idx = -1;
        return 0;
    }
    const int k = AskElement(i, sta, E, N, Dir);
    idx = k;
    return k < 0 ? 0 : 1;
}

int TRoad::CalcStaCoord(double sta, double offset, double &E0, double &N0, double &E, double &N, double &Z,
                        double &Dir)
{
    if (!IsValid || Segs.empty())
        return -1;
    if (sta < Segs.front()->Sta1 || sta > Segs.back()->Sta2 || std::isnan(sta))
        return -1;
    const int i = GetSegIndex(sta);
    if (i < 0)
        return -1;
    const int k = AskElement(i, sta, E0, N0, Dir);
    if (k < 0)
        return -1;
    E = E0 + offset * std::sin(Dir);
    N = N0 + offset * std::cos(Dir);
    Z = 0.0;
    if (!VSegs.empty())
        Z = CalcElev(sta);
    return k;
}

int TRoad::SetOut(double sta, double offset, double &E0, double &N0, double &E, double &N, int &idx)
{
    if (Segs.empty())
        return -1;
    const int i = GetSegIndex(sta);
    if (i < 0)
        return -1;
    double dir = 0.0;
    const int k = AskElement(i, sta, E0, N0, dir);
    if (k < 0)
        return -1;
    E = E0 + offset * std::sin(dir);
    N = N0 + offset * std::cos(dir);
    idx = k;
    return 1;
}

double TRoad::CalcStation(double E, double N, double &offset, int &idx)
{
    if (Segs.empty())
        return -1.0;
    // The answer is the element with the smallest |offset|, the earlier one on ties. An element
    // cannot beat the best so far when the point lies farther from its start than its geometric
    // length plus that offset, so elements are asked nearest first and the far ones are skipped.
    struct Candidate {
        double bound;
        int index;
    };
    std::vector<Candidate> order;
    try {
        order.reserve(Segs.size());
        for (size_t i = 0; i < Segs.size(); ++i) {
            const THSegment *s = Segs[i];
            const double m = s->IOStaMult != 0.0 && std::isfinite(s->IOStaMult) ? std::fabs(s->IOStaMult) : 1.0;
            // The subway transition counts stations along its tangent abscissa, a little shorter than
            // the reach of its points: the margin keeps the bound safe for it.
            const double reach = std::fabs(s->Sta2 - s->Sta1) / m * 1.05 + 0.01;
            double bound = std::hypot(E - s->E1, N - s->N1) - reach - 1e-6;
            if (!std::isfinite(bound))
                bound = -INFINITY; // no safe bound: always ask
            order.push_back({bound, static_cast<int>(i)});
        }
        std::sort(order.begin(), order.end(), [](const Candidate &a, const Candidate &b) {
            return a.bound < b.bound || (a.bound == b.bound && a.index < b.index);
        });
    } catch (...) {
        order.clear(); // out of memory: ask every element in list order below
    }
    const bool ordered = order.size() == Segs.size();
    double best = ALINEX_NOVALUE;
    double bestOff = 0.0;
    int bestIdx = -1;
    for (size_t k = 0; k < Segs.size(); ++k) {
        const Candidate c = ordered ? order[k] : Candidate{-INFINITY, static_cast<int>(k)};
        if (bestIdx >= 0 && c.bound > std::fabs(bestOff))
            break;
        double off = 0.0;
        const double s = Segs[static_cast<size_t>(c.index)]->CalcSta(E, N, off);
        if (s == ALINEX_NOVALUE || !std::isfinite(s) || !std::isfinite(off))
            continue;
        const double a = std::fabs(off), b = std::fabs(bestOff);
        if (bestIdx < 0 || a < b || (a == b && c.index < bestIdx)) {
            best = s;
            bestOff = off;
            bestIdx = c.index;
        }
    }
    if (bestIdx < 0)
        return ALINEX_NOVALUE;
    offset = bestOff;
    idx = bestIdx;
    return best;
}

double TRoad::Stationing(double E, double N, double &E0, double &N0, double &offset, int &idx)
{
    if (Segs.empty())
        return ALINEX_NOVALUE;
    int i = -1;
    double off = 0.0;
    const double s = CalcStation(E, N, off, i);
    if (s == ALINEX_NOVALUE || i < 0)
        return ALINEX_NOVALUE;
    offset = off;
    idx = i;
    double dir = 0.0;
    if (!Segs[static_cast<size_t>(i)]->CalcStaCoord(s, E0, N0, dir))
        return ALINEX_NOVALUE;
    return s;
}

double TRoad::CalcStaByOffset(double sta, double dist)
{
    const int b = GetSegIndex(sta);
    if (b < 0)
        return ALINEX_NOVALUE;
    const int n = static_cast<int>(Segs.size());
    auto seg = [&](int j) { return Segs[static_cast<size_t>(j)]; };
    double c = sta + dist;
    if (seg(b)->Sta1 <= c && c <= seg(b)->Sta2)
        return c;
    if (c >= seg(b)->Sta1) {
        for (int j = b + 1; j < n; ++j) {
            c = c - seg(j - 1)->Sta2 + seg(j)->Sta1;
            if (seg(j)->Sta1 <= c && c <= seg(j)->Sta2)
                return c;
        }
    } else {
        for (int j = b - 1; j >= 0; --j) {
            c = c - seg(j + 1)->Sta1 + seg(j)->Sta2;
            if (seg(j)->Sta1 <= c && c <= seg(j)->Sta2)
                return c;
        }
    }
    return ALINEX_NOVALUE;
}

int TRoad::GetStaPnt(double sta)
{
    const int i = GetSegIndex(sta);
    if (i < 0)
        return 0;
    double E = 0.0, N = 0.0, dir = 0.0;
    const int b = AskElement(i, sta, E, N, dir);
    if (b < 0)
        return 0;
    int code = KindCode(Segs[static_cast<size_t>(b)]->Name);
    if (code < 0)
        code = 0;
    double z = CalcElev(sta);
    if (std::fabs(z - ALINEX_NOVALUE) < 0.001)
        z = 0.0;
    StaPnt.N = N;
    StaPnt.E = E;
    StaPnt.Z = z;
    StaPnt.Dir = dir;
    StaPnt.Sta = sta;
    StaPnt.Spare = 0.0;
    StaPnt.SegIdx = b;
    StaPnt.SegKind = code;
    return 1;
}

double TRoad::GetLength(double sta)
{
    if (Segs.empty())
        return 0.0;
    if (sta <= Segs.front()->Sta1)
        return Segs.front()->Sta1 - sta;
    if (sta >= Segs.back()->Sta2)
        return sta - Segs.back()->Sta2 + TotalLength;
    const int b = GetSegIndex(sta);
    if (b < 0) {
        // The last 0.01 before an element start inside a gap: measure from that element's start.
        for (size_t j = 1; j < Segs.size(); ++j)
            if (sta < Segs[j]->Sta1 && sta > Segs[j - 1]->Sta2) {
                double len = 0.0;
                for (size_t k = 0; k < j; ++k)
                    len += Segs[k]->Sta2 - Segs[k]->Sta1;
                return len;
            }
        return 0.0;
    }
    double len = 0.0;
    for (int k = 0; k < b; ++k)
        len += Segs[static_cast<size_t>(k)]->Sta2 - Segs[static_cast<size_t>(k)]->Sta1;
    return len + (sta - Segs[static_cast<size_t>(b)]->Sta1);
}

double TRoad::CalcStaDiff(double sta1, double sta2) { return GetLength(sta2) - GetLength(sta1); }

void TRoad::MinMax(double &minE, double &maxE, double &minN, double &maxN)
{
    if (Segs.empty()) {
        minE = maxE = minN = maxN = 0.0;
        return;
    }
    minE = maxE = Segs.front()->E1;
    minN = maxN = Segs.front()->N1;
    for (const THSegment *s : Segs) {
        minE = std::fmin(minE, std::fmin(s->E1, s->E2));
        maxE = std::fmax(maxE, std::fmax(s->E1, s->E2));
        minN = std::fmin(minN, std::fmin(s->N1, s->N2));
        maxN = std::fmax(maxN, std::fmax(s->N1, s->N2));
    }
}
