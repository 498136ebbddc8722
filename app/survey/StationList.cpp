/*
 * Gathers stations from several sources into one list without near duplicates. MakeStaList feeds
 * each kind in order of precedence through a TCollector, which drops a value close to one already
 * taken, and sorts only at the end.
 */
#include "StationList.h"

#include "TRoad.h"

#include <algorithm>
#include <cmath>
#include <set>

namespace {

constexpr double Near = 0.001;

class TCollector {
public:
    explicit TCollector(std::vector<double>& list) : list_(list) {}
    bool Full() const { return list_.size() >= MaxStaListCount; }
    void Add(double sta)
    {
        if (Full() || !std::isfinite(sta)) return;
        // The first taken value above sta - Near is the only one to test: with 100 taken, 100.0005
        // finds it and is dropped.
        auto it = taken_.upper_bound(sta - Near);
        if (it != taken_.end() && *it < sta + Near) return;
        taken_.insert(sta);
        list_.push_back(sta);
    }

private:
    std::vector<double>& list_;
    std::set<double> taken_;
};

} // namespace

int MakeStaList(TRoad* road, int chainInterval, std::vector<double>& list, double startSta, double endSta,
                double interval)
{
    if (!road || !road->IsValid || road->Segs.empty()) return 0;
    TCollector out(list);
    const auto onAlignment = [&](double sta) { return road->GetSegIndex(sta) >= 0; };
    for (THSegment* s : road->Segs)
        for (double sta : {s->Sta1, s->Sta2})
            if (sta >= startSta - Near && sta <= endSta + Near) out.Add(sta);
    const double last = road->Segs.back()->Sta2;
    if (chainInterval > 0) {
        // Starts at or below startSta even when trunc rounds a negative quotient up: 130 by 20
        // starts at 100, -30 by 20 at -40.
        double v = (std::trunc(startSta / chainInterval) - 1) * chainInterval, prev;
        do {
            if (v > startSta && v < endSta && onAlignment(v)) out.Add(v);
            prev = v;
            v += chainInterval;
        } while (prev < last && !out.Full());
    }
    if (onAlignment(startSta)) out.Add(startSta);
    if (onAlignment(endSta)) out.Add(endSta);
    // A zero or negative interval would never move v past the end.
    if (interval >= Near) {
        double prev = startSta;
        for (double v = startSta + interval; prev < last && v <= endSta + Near && !out.Full(); v += interval) {
            if (onAlignment(v)) out.Add(v);
            prev = v;
        }
    }
    std::sort(list.begin(), list.end());
    return static_cast<int>(list.size());
}
