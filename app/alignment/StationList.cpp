#include "StationList.h"

#include "Format.h"
#include "TRoad.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <set>

namespace {

constexpr double Near = 0.001;
constexpr double Chain = 20.0;

class TCollector {
public:
    explicit TCollector(std::vector<double>& list) : list_(list) {}
    bool Full() const { return list_.size() >= MaxStaListCount; }
    void Add(double sta)
    {
        if (Full() || !std::isfinite(sta)) return;
        auto it = taken_.upper_bound(sta - Near);
        if (it != taken_.end() && *it < sta + Near) return;
        taken_.insert(sta);
        list_.push_back(sta);
    }

private:
    std::vector<double>& list_;
    std::set<double> taken_;
};

// The whole part of a station's count of units, held to what a long long takes.
long long Whole(double value)
{
    constexpr double limit = 9.0e18;
    if (!(std::fabs(value) < limit)) return value < 0 ? -static_cast<long long>(limit) : static_cast<long long>(limit);
    return static_cast<long long>(std::trunc(value));
}

}  // namespace

std::string FormatSta(int decimals, int style, double station)
{
    // No text stands for a station that is not finite, as FormatFloat gives none.
    if (!std::isfinite(station)) return {};
    const bool known = decimals >= 0 && decimals <= 4;
    if (style == staKilo) {
        static const char* const masks[] = {"000", "000.0", "000.00", "000.000", "000.0000"};
        long long k = Whole(station * 0.001);
        double r = std::fabs(station - static_cast<double>(k) * 1000.0);
        if (std::fabs(r - 1000.0) < Near) {
            r = 0.0;
            k += station < 0 ? -1 : 1;
        }
        return std::to_string(k) + (station >= 0 ? "K+" : "K-") + FormatFloat(known ? masks[decimals] : "000.0000", r);
    }
    if (style == staChain || style == staChainRest) {
        const long long k = Whole(station / Chain);
        const double r = std::fabs(station - Chain * static_cast<double>(k));
        if (r < Near) return FormatC("No.%lld", k);
        const int places = known ? decimals : 2;
        const char sign = station >= 0 ? '+' : '-';
        if (style == staChain) return FormatC("No.%lld%c%.*f", k, sign, places, r);
        return FormatC("%c%.*f", sign, places, r);
    }
    return FormatC("%.*f", known ? decimals : 3, station);
}

int MakeStaList(TRoad* road, int chainInterval, std::vector<double>& list, double startSta, double endSta,
                double interval)
{
    if (!road || !road->IsValid || road->Segs.empty()) return 0;
    TCollector out(list);
    const auto onAlignment = [&](double sta) { return road->GetSegIndex(sta) >= 0; };
    for (THSegment* s : road->Segs)
        for (double sta : {s->Sta1, s->Sta2})
            if (sta >= startSta - Near && sta <= endSta + Near) out.Add(sta);
    const double first = road->Segs.front()->Sta1;
    const double last = road->Segs.back()->Sta2;
    if (chainInterval > 0) {
        // The first multiple looked at lies a chain before the start, or before
        // the alignment when the start lies far ahead of it.
        const double from = std::max(startSta, first);
        double v = (std::trunc(from / chainInterval) - 1) * chainInterval, prev;
        do {
            if (v > startSta && v < endSta && onAlignment(v)) out.Add(v);
            prev = v;
            v += chainInterval;
        } while (prev < last && v > prev && !out.Full());
    }
    if (onAlignment(startSta)) out.Add(startSta);
    if (onAlignment(endSta)) out.Add(endSta);
    if (interval >= Near && std::isfinite(interval)) {
        double prev = startSta;
        double v = startSta + interval;
        // Stations before the alignment are skipped in one step; the walk then
        // goes on by repeated addition from the step just before it.
        const double skip = std::floor((first - startSta) / interval) - 1;
        if (skip > 0) {
            prev = startSta + skip * interval;
            v = prev + interval;
        }
        // At very large stations an addition may no longer move the value.
        for (; prev < last && v <= endSta + Near && v > prev && !out.Full(); v += interval) {
            if (onAlignment(v)) out.Add(v);
            prev = v;
        }
    }
    std::sort(list.begin(), list.end());
    return static_cast<int>(list.size());
}
