// Alinex: horizontal station and coordinate queries of TRoad.
//
//   s station (m), o offset (m, positive right of increasing station); points as (E, N)
//   Dir: right-hand normal azimuth (radians clockwise from north)
//   The chainage may have gaps: an element may start above the previous element's end.
#include "TRoad.h"

#include "Alinex.h"
#include "AlinexFailure.h"
#include "TStationIndex.h"
#include "THStationMath.h"

#include <algorithm>
#include <cmath>
#include <typeinfo>
#include <vector>

namespace {
// A station this close to an element end belongs to the element.
constexpr double kSegTol = 0.0001;
// Inside a chainage gap a station belongs to the element before it, except this close to the next start.
constexpr double kGapMargin = 0.01;

// A disc holding every foot point whose distance an element's CalcSta answers as its offset.
// Taken from the element's geometry alone, never from its stations: the station span may differ
// from the shape's length by any multiplier (a file may carry one that does not fit, or none).
struct Reach {
    double cE = 0.0, cN = 0.0, r = 0.0;
    bool known = false; // false: no disc, the element is always asked
};

// Plain Euclidean length: hypot's care for overflow costs more than the whole bound, and an
// overflow here only makes a bound infinite, which asks the element.
double Len(double dE, double dN) { return std::sqrt(dE * dE + dN * dN); }

Reach Disc(double cE, double cN, double r)
{
    Reach d{cE, cN, r, std::isfinite(cE) && std::isfinite(cN) && std::isfinite(r)};
    return d;
}

// A transition's feet lie on its shape within `len` of its zero-curvature end (chord <= arc).
Reach FromAnchor(const THSegment &s, double len)
{
    const bool p1 = s.DirFlag == 1;
    return Disc(p1 ? s.E1 : s.E2, p1 ? s.N1 : s.N2, std::fabs(len) * (1.0 + 1e-9) + 1e-6);
}

Reach ReachOf(const THSegment &s)
{
    // The classes are told apart by the addresses of their type records: this library makes every
    // element, so an element of a library class carries this record. Any other class (of a
    // program's own) matches none and is always asked.
    const std::type_info *t = &typeid(s);
    if (t == &typeid(THLine) || t == &typeid(THLineCS)) {
        // Feet lie on the segment P1-P2 (its end normals let rounding through by 1e-7).
        return Disc(0.5 * (s.E1 + s.E2), 0.5 * (s.N1 + s.N2), 0.5 * Len(s.E2 - s.E1, s.N2 - s.N1) + 1e-6);
    }
    if (t == &typeid(THCircle) || t == &typeid(THCircleCS)) {
        // Feet lie on the circle (CE, CN, |R|), on the arc between the rays through P1 and P2 (with
        // an angular slack of 1e-6). A minor arc lies in the circle over its chord (it sees the
        // chord at an obtuse angle); any other in the whole circle.
        const double r = std::fabs(s.R);
        const double d1 = Len(s.E1 - s.CE, s.N1 - s.CN), d2 = Len(s.E2 - s.CE, s.N2 - s.CN);
        const double slack = 4e-6 * r + 1e-6;
        if (r > 0.0 && d1 > 0.0 && d2 > 0.0) {
            const double q1E = s.CE + r * (s.E1 - s.CE) / d1, q1N = s.CN + r * (s.N1 - s.CN) / d1;
            const double q2E = s.CE + r * (s.E2 - s.CE) / d2, q2N = s.CN + r * (s.N2 - s.CN) / d2;
            const double chord = Len(q2E - q1E, q2N - q1N);
            // Which side of the chord the centre lies on, turning clockwise (R > 0) or not.
            const double cross = (q2E - q1E) * (s.CN - q1N) - (q2N - q1N) * (s.CE - q1E);
            const double margin = 1e-6 * r * chord;
            if (s.R > 0.0 ? cross < -margin : cross > margin)
                return Disc(0.5 * (q1E + q2E), 0.5 * (q1N + q2N), 0.5 * chord + slack);
        }
        return Disc(s.CE, s.CN, r + slack);
    }
    if (t == &typeid(THClothoid) || t == &typeid(THClothoidCS) || t == &typeid(THSubwayClothoid)) {
        if (s.R == 0.0)
            return {};
        // The subway transition's offset is rounded to millimetres: half a millimetre more.
        const double extra = t == &typeid(THSubwayClothoid) ? 0.001 : 0.0;
        Reach d = FromAnchor(s, s.A * s.A / s.R);
        d.r += extra;
        return d;
    }
    if (t == &typeid(THCubic) || t == &typeid(THCubicCS) || t == &typeid(THSine)) {
        // Feet at abscissae 0..X with ordinates up to X^2 / (6|R|) (cubic), X^2 / (4|R|) (sine, whose
        // ordinate rises to (1/4 - 1/pi^2) X^2 / |R|).
        if (s.R == 0.0)
            return {};
        const double X = std::fabs(s.A);
        return FromAnchor(s, Len(X, X * X / (4.0 * std::fabs(s.R))));
    }
    if (t == &typeid(THClothoidPart)) {
        // Feet on the piece of the clothoid from the flatter end: its length is the span over the
        // multiplier, as the element itself measures it.
        const double m = s.IOStaMult != 0.0 && std::isfinite(s.IOStaMult) ? s.IOStaMult : 1.0;
        return FromAnchor(s, (s.Sta2 - s.Sta1) / m);
    }
    return {}; // a kind of the program's own, or the base: always asked
}

// The answer of a station search: of the elements asked, the one with the smallest |offset|, the
// earlier one on ties (so the order of asking does not matter).
struct BestStation {
    double sta = ALINEX_NOVALUE, off = 0.0;
    int idx = -1;
    void Ask(THSegment &s, int i, double E, double N)
    {
        double o = 0.0;
        const double st = s.CalcSta(E, N, o);
        Take(st, o, i);
    }
    void Take(double st, double o, int i)
    {
        if (st == ALINEX_NOVALUE || !std::isfinite(st) || !std::isfinite(o))
            return;
        const double a = std::fabs(o), b = std::fabs(off);
        if (idx < 0 || a < b || (a == b && i < idx)) {
            sta = st;
            off = o;
            idx = i;
        }
    }
    double Answer(double &offset, int &index) const
    {
        if (idx < 0)
            return ALINEX_NOVALUE;
        offset = off;
        index = idx;
        return sta;
    }
};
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
    // The answer is the element with the smallest |offset|, the earlier one on ties. An element's
    // offset is the distance from the point to a foot on its own shape, and its shape lies inside
    // its reach disc, so an element whose disc lies farther from the point than the best offset so
    // far cannot win and is not asked. Elements are asked nearest disc first, so that a close
    // answer comes early and leaves the others unasked.
    const size_t n = Segs.size();
    constexpr size_t kOnStack = 256;
    double onStack[kOnStack];
    std::vector<double> onHeap;
    double *bound = onStack;
    if (n > kOnStack) {
        try {
            onHeap.resize(n);
            bound = onHeap.data();
        } catch (...) {
            AlinexQuietFailure("CalcStation");
            bound = nullptr; // out of memory: every element is asked below
        }
    }
    for (size_t i = 0; bound != nullptr && i < n; ++i) {
        const Reach r = ReachOf(*Segs[i]);
        const double d = Len(E - r.cE, N - r.cN);
        // Rounding of the offsets and of this distance, at national-grid coordinates too.
        const double b = d - r.r - (1e-6 + 1e-9 * (d + r.r + std::fabs(E) + std::fabs(N)));
        bound[i] = r.known && std::isfinite(b) ? b : -INFINITY;
    }
    BestStation best;
    auto ask = [&](size_t i) { best.Ask(*Segs[i], static_cast<int>(i), E, N); };
    if (bound == nullptr) {
        for (size_t i = 0; i < n; ++i)
            ask(i);
    } else {
        // The nearest disc not yet asked, until none can hold a closer answer; an asked element's
        // bound becomes infinite.
        for (;;) {
            size_t k = n;
            double nearest = INFINITY;
            for (size_t i = 0; i < n; ++i)
                if (bound[i] < nearest) {
                    nearest = bound[i];
                    k = i;
                }
            if (k == n || (best.idx >= 0 && nearest > std::fabs(best.off)))
                break;
            ask(k);
            bound[k] = INFINITY;
        }
    }
    return best.Answer(offset, idx);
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

// ---- TStationIndex ----------------------------------------------------------------------------

struct TStationIndex::TPrepared {
    enum { Own, Line, Arc, Clothoid } kind = Own;
    Alinex::TLineStaValues line{};
    Alinex::TCircleStaValues arc{};
    Alinex::TClothoidStaValues clothoid{};
};

TStationIndex::TStationIndex(TRoad &road, double cellSize) : road_(&road), size_(cellSize > 0.0 ? cellSize : 25.0)
{
    discs_.reserve(road.Segs.size());
    prepared_.reserve(road.Segs.size());
    bool anchored = false;
    for (const THSegment *s : road.Segs) {
        // Only the library's own kinds themselves: a derived kind may search otherwise.
        TPrepared p;
        const std::type_info *t = &typeid(*s);
        if (t == &typeid(THLine)) {
            p.kind = TPrepared::Line;
            p.line = Alinex::LineStaValues(static_cast<const THLine &>(*s));
        } else if (t == &typeid(THCircle)) {
            p.kind = TPrepared::Arc;
            p.arc = Alinex::CircleStaValues(static_cast<const THCircle &>(*s));
        } else if (t == &typeid(THClothoid)) {
            p.kind = TPrepared::Clothoid;
            p.clothoid = Alinex::ClothoidStaValues(static_cast<const THClothoid &>(*s));
        }
        prepared_.push_back(p);
        const Reach r = ReachOf(*s);
        discs_.push_back({r.cE, r.cN, r.r, r.known});
        // The grid starts at the first disc, so that its cells' coordinates stay small.
        if (r.known && !anchored) {
            e0_ = r.cE;
            n0_ = r.cN;
            anchored = true;
        }
    }
}

TStationIndex::~TStationIndex() = default;

double TStationIndex::Ask(size_t i, double E, double N, double &offset)
{
    const THSegment &s = *road_->Segs[i];
    const TPrepared &p = prepared_[i];
    switch (p.kind) {
    case TPrepared::Line:
        return Alinex::LineSta(static_cast<const THLine &>(s), p.line, E, N, offset);
    case TPrepared::Arc:
        return Alinex::CircleSta(static_cast<const THCircle &>(s), p.arc, E, N, offset);
    case TPrepared::Clothoid:
        return Alinex::ClothoidSta(static_cast<const THClothoid &>(s), p.clothoid, E, N, offset);
    default:
        return road_->Segs[i]->CalcSta(E, N, offset);
    }
}

const TStationIndex::TCell *TStationIndex::CellAt(double E, double N)
{
    const double fe = std::floor((E - e0_) / size_), fn = std::floor((N - n0_) / size_);
    if (!(std::fabs(fe) < 1e9 && std::fabs(fn) < 1e9))
        return nullptr;
    const long long ie = static_cast<long long>(fe), in = static_cast<long long>(fn);
    const unsigned long long key = (static_cast<unsigned long long>(ie) << 32) ^ (static_cast<unsigned long long>(in) & 0xffffffffULL);
    if (last_ && key == lastKey_)
        return last_;
    auto found = cells_.find(key);
    if (found == cells_.end()) {
        if (cells_.size() >= kMaxCells)
            return nullptr;
        // For each element the least distance from any point of the cell to its disc, less the
        // rounding allowance CalcStation takes at the cell's farthest point: never more than the
        // bound CalcStation itself takes for a point of the cell.
        const double e1 = e0_ + fe * size_, e2 = e1 + size_, n1 = n0_ + fn * size_, n2 = n1 + size_;
        const double farE = std::max(std::fabs(e1), std::fabs(e2)), farN = std::max(std::fabs(n1), std::fabs(n2));
        std::vector<std::pair<double, int>> order;
        order.reserve(discs_.size());
        for (size_t i = 0; i < discs_.size(); ++i) {
            const TDisc &d = discs_[i];
            double b = -INFINITY;
            if (d.known) {
                const double dE = d.cE < e1 ? e1 - d.cE : (d.cE > e2 ? d.cE - e2 : 0.0);
                const double dN = d.cN < n1 ? n1 - d.cN : (d.cN > n2 ? d.cN - n2 : 0.0);
                const double farD = Len(std::max(std::fabs(d.cE - e1), std::fabs(d.cE - e2)),
                                        std::max(std::fabs(d.cN - n1), std::fabs(d.cN - n2)));
                const double v = Len(dE, dN) - d.r - (1e-6 + 1e-9 * (farD + d.r + farE + farN)) - 1e-9 * size_;
                if (std::isfinite(v))
                    b = v;
            }
            order.push_back({b, static_cast<int>(i)});
        }
        std::stable_sort(order.begin(), order.end(), [](const auto &a, const auto &b) { return a.first < b.first; });
        TCell cell;
        cell.bound.reserve(order.size());
        cell.index.reserve(order.size());
        for (const auto &[b, i] : order) {
            cell.bound.push_back(b);
            cell.index.push_back(i);
        }
        found = cells_.emplace(key, std::move(cell)).first;
    }
    lastKey_ = key;
    last_ = &found->second;
    return last_;
}

double TStationIndex::CalcStation(double E, double N, double &offset, int &idx)
{
    const std::vector<THSegment *> &segs = road_->Segs;
    if (segs.empty())
        return -1.0;
    const TCell *cell = discs_.size() == segs.size() ? CellAt(E, N) : nullptr;
    // Far off the grid, not a number, or more cells than kept: the plain search.
    if (!cell)
        return road_->CalcStation(E, N, offset, idx);
    // The same choice as CalcStation, the smallest |offset| and the earlier element on ties, from
    // the elements in the order of their bounds here; once a bound exceeds the best |offset|, so
    // do all the rest.
    BestStation best;
    const size_t n = cell->index.size();
    for (size_t k = 0; k < n && !(best.idx >= 0 && cell->bound[k] > std::fabs(best.off)); ++k) {
        const int i = cell->index[k];
        double o = 0.0;
        const double st = Ask(static_cast<size_t>(i), E, N, o);
        best.Take(st, o, i);
    }
    return best.Answer(offset, idx);
}
