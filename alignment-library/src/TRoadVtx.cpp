// Alinex: point lists for drawing the plan and the profile, and the library's message handler.
//
//   s station (m); plan points (E, N, Dir the right-normal azimuth); profile vertices (s, z)
#include "Alinex.h"
#include "THSegment.h"
#include "TRoad.h"

#include <atomic>
#include <cmath>
#include <vector>

namespace {
std::atomic<AlinexMessageHandler> gMessageHandler{nullptr};

// Stations a little beyond the no-value double are no elevation.
constexpr double kNoValueTol = 0.001;
// The end point of an element is searched backwards in these steps, at most this many.
constexpr double kEndBackStep = 0.00001;
constexpr int kEndBackSteps = 1000;
// Distance between a cross-slope station and a point it is not to duplicate.
constexpr double kDupTol = 0.001;
// Concentric elements are checked this far beyond their start.
constexpr double kCSProbe = 0.001;

double Elevation(TRoad &road, double s)
{
    const double z = road.CalcElev(s);
    return std::fabs(z - ALINEX_NOVALUE) < kNoValueTol ? 0.0 : z;
}

// A usable positive step: the magnitude of the caller's interval, 1.0 for zero or no number.
double Step(double interval)
{
    const double a = std::fabs(interval);
    return (a == 0.0 || !std::isfinite(a)) ? 1.0 : a;
}

// Own-shape point of a concentric element (kinds 7 to 10), or the element's ordinary point.
bool ElementPoint(THSegment *seg, int code, double s, double &E, double &N, double &dir)
{
    if (code >= 7) {
        if (auto *c = dynamic_cast<THCubicCS *>(seg))
            return c->CalcStaCoord0(s, E, N, dir) == 1;
        if (auto *c = dynamic_cast<THClothoidCS *>(seg))
            return c->CalcStaCoord0(s, E, N, dir) == 1;
        if (auto *c = dynamic_cast<THLineCS *>(seg))
            return c->CalcStaCoord0(s, E, N, dir) == 1;
        if (auto *c = dynamic_cast<THCircleCS *>(seg))
            return c->CalcStaCoord0(s, E, N, dir) == 1;
    }
    return seg->CalcStaCoord(s, E, N, dir);
}
} // namespace

AlinexMessageHandler SetAlinexMessageHandler(AlinexMessageHandler handler)
{
    return gMessageHandler.exchange(handler);
}

bool TRoad::AppendPoint(double sta, int j, bool own)
{
    THSegment *seg = Segs[static_cast<size_t>(j)];
    const int code = KindCode(seg->Name);
    double E = 0.0, N = 0.0, dir = 0.0;
    int idx = j;
    // The point belongs to element j even where a contiguous element ends at the same station, so
    // that each element's polyline starts at its own start point.
    bool ok = own ? ElementPoint(seg, code, sta, E, N, dir) : seg->CalcStaCoord(sta, E, N, dir);
    if (!ok && !own)
        ok = CalcStaCoord(sta, E, N, dir, idx) == 1;
    if (!ok || idx < 0)
        return false;
    TStaPnt p;
    p.N = N;
    p.E = E;
    p.Z = Elevation(*this, sta);
    p.Dir = dir;
    p.Sta = sta;
    p.Spare = 0.0;
    p.SegIdx = idx;
    const int k = KindCode(Segs[static_cast<size_t>(idx)]->Name);
    p.SegKind = k;
    TmpStaPnt.push_back(p);
    return true;
}

int TRoad::GetVtxH(double interval)
{
    try {
        IsValid = true;
        TmpStaPnt.clear();
        std::vector<double> X;
        for (const CXSlopeSeg *x : XSlopeL)
            X.push_back(x->Sta);
        const double step = Step(interval);
        const int n = static_cast<int>(Segs.size());
        for (int j = 0; j < n; ++j) {
            const THSegment *seg = Segs[static_cast<size_t>(j)];
            const int code = KindCode(seg->Name);
            if (code < 0)
                continue;
            const double sta1 = seg->Sta1, sta2 = seg->Sta2;
            double e, nn, d;
            int idx;
            if (IsCS && code > 6 && CalcStaCoord(sta1 + kCSProbe, e, nn, d, idx) != 1) {
                IsValid = false;
                TmpStaPnt.clear();
                if (AlinexMessageHandler h = gMessageHandler.load())
                    h("동심원 스테이션 계산에 이상이 있습니다.", "선형 오류");
                return 0;
            }
            if (!AppendPoint(sta1, j, false))
                continue;
            double last = sta1;
            const double base = std::trunc(sta1 / step) * step;
            for (long long k = 1;; ++k) {
                const double s = base + static_cast<double>(k) * step;
                if (!(s > base) && k > 1)
                    break; // the step vanishes against the station: nothing more to add
                for (double x : X) {
                    if (x > s)
                        break;
                    if (last < x && x < s && std::fabs(last - x) >= kDupTol && std::fabs(s - x) >= kDupTol &&
                        x > sta1) {
                        if (x >= sta2)
                            break;
                        if (AppendPoint(x, j, false))
                            last = x;
                    }
                }
                if (s > sta1) {
                    if (s >= sta2)
                        break;
                    if (AppendPoint(s, j, false))
                        last = s;
                }
            }
            // End point: searched back from Sta2 a bounded distance; an element without one there
            // simply ends with its last interior point.
            for (int k = 0; k <= kEndBackSteps; ++k)
                if (AppendPoint(sta2 - k * kEndBackStep, j, false))
                    break;
        }
        return static_cast<int>(TmpStaPnt.size());
    } catch (...) {
        TmpStaPnt.clear();
        return 0;
    }
}

int TRoad::RangeVtx(double interval, double from, double to, bool own)
{
    if (!IsValid)
        return 0;
    try {
        TmpStaPnt.clear();
        if (Segs.empty())
            return 0;
        const double step = Step(interval);
        int c = GetSegIndex(from), d = GetSegIndex(to);
        if (c < 0 && from < Segs.front()->Sta1) {
            c = 0;
            from = Segs.front()->Sta1;
        }
        if (d < 0 && to >= Segs.back()->Sta2) {
            d = static_cast<int>(Segs.size()) - 1;
            to = Segs.back()->Sta2;
        }
        if (c < 0 || d < 0 || d < c)
            return 0;
        bool firstPoint = true;
        for (int j = c; j <= d; ++j) {
            THSegment *seg = Segs[static_cast<size_t>(j)];
            if (KindCode(seg->Name) < 0)
                continue;
            double s = firstPoint ? from : seg->Sta1;
            firstPoint = false;
            bool lastPoint = false;
            if (s > to) {
                s = to;
                lastPoint = true;
            }
            AppendPoint(s, j, false);
            if (lastPoint)
                break;
            // Interior points: multiples of the interval, or the first point plus multiples.
            const double base = own ? s : std::trunc(s / step) * step;
            for (long long k = 1;; ++k) {
                double t = base + static_cast<double>(k) * step;
                if (!(t > base) && k > 1)
                    break;
                if (t >= seg->Sta2)
                    break;
                if (t > to) {
                    t = to;
                    lastPoint = true;
                }
                AppendPoint(t, j, own);
                if (lastPoint)
                    break;
            }
            if (lastPoint)
                break;
            s = seg->Sta2;
            if (s > to) {
                s = to;
                lastPoint = true;
            }
            AppendPoint(s, j, false);
            if (lastPoint)
                break;
        }
        return static_cast<int>(TmpStaPnt.size());
    } catch (...) {
        TmpStaPnt.clear();
        return 0;
    }
}

int TRoad::GetVtxH(double interval, double from, double to) { return RangeVtx(interval, from, to, false); }

int TRoad::GetVtxH2(double interval, double from, double to) { return RangeVtx(interval, from, to, true); }

int TRoad::GetVtxV(double interval)
{
    try {
        TmpPolyVtx.clear();
        if (VSegs.empty())
            return 0;
        const double step = Step(interval);
        auto z0 = [](double z) { return std::fabs(z - ALINEX_NOVALUE) < kNoValueTol ? 0.0 : z; };
        const int n = static_cast<int>(VSegs.size());
        for (int i = 0; i < n; ++i) {
            TVSegment *v = VSegs[static_cast<size_t>(i)];
            const bool line = (v->Name[0] == 'L' || v->Name[0] == 'l') && (v->Name[1] == 'i' || v->Name[1] == 'I') &&
                              (v->Name[2] == 'n' || v->Name[2] == 'N') && (v->Name[3] == 'e' || v->Name[3] == 'E') &&
                              v->Name[4] == '\0';
            const double c = line ? 0.0 : 1.0;
            TmpPolyVtx.push_back({v->Sta1, z0(v->Z1), static_cast<double>(i), c});
            if (!line) {
                const double base = std::trunc(v->Sta1 / step) * step;
                const double m = (v->Sta1 + v->Sta2) / 2.0;
                double s = base;
                for (long long k = 1;; ++k) {
                    if (s < m && s + step > m)
                        TmpPolyVtx.push_back({m, z0(v->CalcElev(m)), static_cast<double>(i), c + 10000.0});
                    const double next = base + static_cast<double>(k) * step;
                    if (!(next > s))
                        break;
                    s = next;
                    if (s >= v->Sta2)
                        break;
                    TmpPolyVtx.push_back({s, z0(v->CalcElev(s)), static_cast<double>(i), s == m ? c + 10000.0 : c});
                }
            }
            TmpPolyVtx.push_back({v->Sta2, z0(v->Z2), static_cast<double>(i), c});
        }
        return static_cast<int>(TmpPolyVtx.size());
    } catch (...) {
        TmpPolyVtx.clear();
        return 0;
    }
}
