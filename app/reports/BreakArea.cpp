// Break areas of a measured profile and the self-crossing check.
#include "BreakArea.h"

#include "Geomex.h"
#include "Reduction.h"
#include "SRoad.h"

#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdint>
#include <utility>

// ---- unrolled areas ----------------------------------------------------------------------------

void CalcBreakAreaPiece(double &over, double &under, double p0, double d0, double p1, double d1)
{
    over = under = 0.0;
    const double delta = p1 - p0;
    if (d0 >= 0.0 && d1 >= 0.0) {
        over = std::fabs(delta * (d0 + d1) * 0.5);
    } else if (d0 <= 0.0 && d1 <= 0.0) {
        under = std::fabs(delta * (d0 + d1) * 0.5);
    } else {
        // Opposite signs: two triangles meeting where the distance, taken as linear between the
        // samples, is zero.
        const double sum = std::fabs(d0) + std::fabs(d1);
        const double part0 = std::fabs(delta) * std::fabs(d0) / sum * std::fabs(d0) * 0.5;
        const double part1 = std::fabs(delta) * std::fabs(d1) / sum * std::fabs(d1) * 0.5;
        (d0 > 0.0 ? over : under) = part0;
        (d1 > 0.0 ? over : under) = part1;
    }
}

void CalcBreakArea(const std::vector<TTunPnt> &pnts, double &under, double &over)
{
    under = over = 0.0;
    for (std::size_t i = 1; i < pnts.size(); ++i) {
        double o = 0.0, u = 0.0;
        CalcBreakAreaPiece(o, u, pnts[i - 1].pie_dist, pnts[i - 1].rdoff, pnts[i].pie_dist, pnts[i].rdoff);
        over += o;
        under += u;
    }
}

TOutlineLoop OutlineLoopOf(const TSRoad &chain)
{
    TOutlineLoop loop;
    if (chain.Count == 0)
        return loop;
    loop.Length = chain.TotalLength;
    const TSSegment &first = *chain.Pieces.front(), &last = *chain.Pieces.back();
    loop.Closed = loop.Length > 0.0 && std::hypot(first.SX - last.EX, first.SY - last.EY) <= OutlineClosure;
    return loop;
}

TOutlineLoop OutlineLoopOf(const TSegList &left, const TSegList &right)
{
    TSRoad chain;
    BuildOutlineChain(chain, left, right);
    return OutlineLoopOf(chain);
}

void CalcBreakArea(const std::vector<TTunPnt> &pnts, double &under, double &over, const TOutlineLoop &loop)
{
    CalcBreakArea(pnts, under, over);
    if (!loop.Closed || pnts.size() < 2)
        return;
    const TTunPnt &last = pnts.back(), &first = pnts.front();
    double o = 0.0, u = 0.0;
    CalcBreakAreaPiece(o, u, last.pie_dist, last.rdoff, first.pie_dist + loop.Length, first.rdoff);
    over += o;
    under += u;
}

void SortByOutlinePosition(std::vector<TTunPnt> &pnts)
{
    std::stable_sort(pnts.begin(), pnts.end(), OutlineOrderLess);
}

// ---- progress ----------------------------------------------------------------------------------

TThrottledProgress::TThrottledProgress(TProgress &target, std::int64_t intervalMs, Clock clock)
    : target_(target), interval_(intervalMs), clock_(std::move(clock))
{
    if (!clock_)
        clock_ = [] {
            return std::chrono::duration_cast<std::chrono::milliseconds>(
                       std::chrono::steady_clock::now().time_since_epoch())
                .count();
        };
}

void TThrottledProgress::Start()
{
    passed_ = 0;
    last_ = clock_();
    target_.Start();
}

void TThrottledProgress::Step(int percent)
{
    const std::int64_t now = clock_();
    if (now - last_ < interval_)
        return;
    last_ = now;
    ++passed_;
    target_.Step(percent);
}

void TThrottledProgress::Finish() { target_.Finish(); }

// ---- crossing check ----------------------------------------------------------------------------

namespace {

// A reported meeting point this close to an end of the tested segment is that end, shared with
// the neighbour.
constexpr double SharedEndTolerance = 0.0001;

struct ProfileSeg {
    double x1, y1, x2, y2;
    double minX, minY, maxX, maxY; // box widened by the slack a meeting may lie outside it
    bool finite;
};

std::vector<ProfileSeg> ProfileSegments(const std::vector<TTunPnt> &pnts)
{
    std::vector<ProfileSeg> segs;
    if (pnts.size() < 2)
        return segs;
    segs.reserve(pnts.size() - 1);
    for (std::size_t i = 1; i < pnts.size(); ++i) {
        ProfileSeg s{pnts[i - 1].sect_x, pnts[i - 1].sect_y, pnts[i].sect_x, pnts[i].sect_y, 0, 0, 0, 0, false};
        s.finite = std::isfinite(s.x1) && std::isfinite(s.y1) && std::isfinite(s.x2) && std::isfinite(s.y2);
        if (s.finite) {
            // The meeting test allows its parameters a little outside the segments, and rounding
            // in nearly parallel pairs moves a meeting further: widening each box by a small share
            // of its own length (and a floor for very short ones) keeps every pair the test
            // could find.
            const double len = std::hypot(s.x2 - s.x1, s.y2 - s.y1);
            const double scale = std::max({std::fabs(s.x1), std::fabs(s.y1), std::fabs(s.x2), std::fabs(s.y2), 1.0});
            const double widen = 2e-3 * len + 1e-9 * scale;
            s.minX = std::min(s.x1, s.x2) - widen;
            s.maxX = std::max(s.x1, s.x2) + widen;
            s.minY = std::min(s.y1, s.y2) - widen;
            s.maxY = std::max(s.y1, s.y2) + widen;
        }
        segs.push_back(s);
    }
    return segs;
}

// Segment j tested against segment k, as the check tests an ordered pair.
bool CrossesFrom(const ProfileSeg &j, const ProfileSeg &k)
{
    double x = 0.0, y = 0.0;
    if (!LineLineIntersect(j.x1, j.y1, j.x2, j.y2, k.x1, k.y1, k.x2, k.y2, x, y))
        return false;
    if (std::fabs(x - j.x2) < SharedEndTolerance && std::fabs(y - j.y2) < SharedEndTolerance)
        return false;
    if (std::fabs(x - j.x1) < SharedEndTolerance && std::fabs(y - j.y1) < SharedEndTolerance)
        return false;
    return true;
}

bool PairCrosses(const ProfileSeg &a, const ProfileSeg &b) { return CrossesFrom(a, b) || CrossesFrom(b, a); }

bool BoxesOverlap(const ProfileSeg &a, const ProfileSeg &b)
{
    return a.minX <= b.maxX && b.minX <= a.maxX && a.minY <= b.maxY && b.minY <= a.maxY;
}

// 1, -1 or -2 by the piece indices; 0 when every point is reduced.
int ReductionState(const std::vector<TTunPnt> &pnts)
{
    const auto unreduced = std::count_if(pnts.begin(), pnts.end(), [](const TTunPnt &p) { return p.pie < 0; });
    if (unreduced == static_cast<std::ptrdiff_t>(pnts.size()))
        return ProfileNoneReduced;
    return unreduced > 0 ? ProfileSomeUnreduced : 0;
}

// Uniform grid over the segments' boxes: a segment is entered in every cell its box touches, and
// a pair is tested only in the cell that holds the lower left corner of the overlap of its two
// boxes, so each pair once. A segment far longer than the cells (a stray point) would fill too
// many of them; such segments are tested against every other instead.
class CrossGrid {
public:
    explicit CrossGrid(const std::vector<ProfileSeg> &segs) : segs_(segs) { Build(); }

    bool AnyCrossing(TProgress *progress)
    {
        const std::size_t total = entries_.size() + longOnes_.size();
        std::size_t done = 0;
        int lastPercent = -1;
        const auto step = [&](std::size_t count) {
            done += count;
            const int percent = total ? static_cast<int>(done * 100 / total) : 100;
            if (progress && percent != lastPercent) {
                lastPercent = percent;
                progress->Step(percent);
            }
        };
        for (std::size_t b = 0; b < entries_.size();) {
            std::size_t e = b;
            while (e < entries_.size() && entries_[e].first == entries_[b].first)
                ++e;
            if (CellCrosses(b, e))
                return true;
            step(e - b);
            b = e;
        }
        for (int i : longOnes_) {
            for (std::size_t k = 0; k < segs_.size(); ++k) {
                const bool otherLong = isLong_[k];
                if (static_cast<int>(k) == i || !segs_[k].finite || (otherLong && static_cast<int>(k) < i))
                    continue;
                if (BoxesOverlap(segs_[i], segs_[k]) && PairCrosses(segs_[i], segs_[k]))
                    return true;
            }
            step(1);
        }
        return false;
    }

private:
    static constexpr int MaxCellsPerSegment = 64;
    static constexpr double MaxCellsPerSide = 65536.0;

    void Build()
    {
        isLong_.assign(segs_.size(), false);
        std::vector<double> lengths;
        double minX = 0, minY = 0, maxX = 0, maxY = 0;
        bool any = false;
        for (const ProfileSeg &s : segs_) {
            if (!s.finite)
                continue;
            lengths.push_back(std::max(s.maxX - s.minX, s.maxY - s.minY));
            minX = any ? std::min(minX, s.minX) : s.minX;
            minY = any ? std::min(minY, s.minY) : s.minY;
            maxX = any ? std::max(maxX, s.maxX) : s.maxX;
            maxY = any ? std::max(maxY, s.maxY) : s.maxY;
            any = true;
        }
        if (!any)
            return;
        // Cells about twice the usual box: most segments touch one to four of them.
        std::nth_element(lengths.begin(), lengths.begin() + lengths.size() / 2, lengths.end());
        const double extent = std::max(maxX - minX, maxY - minY);
        cell_ = std::max({2.0 * lengths[lengths.size() / 2], extent / MaxCellsPerSide, 1e-300});
        const bool gridUsable = std::isfinite(cell_) && std::isfinite(extent);
        x0_ = minX;
        y0_ = minY;
        rows_ = Index((maxY - minY) / cell_) + 1;
        for (std::size_t i = 0; i < segs_.size(); ++i) {
            const ProfileSeg &s = segs_[i];
            if (!s.finite)
                continue;
            const std::uint64_t ix0 = Col(s.minX), ix1 = Col(s.maxX), iy0 = Row(s.minY), iy1 = Row(s.maxY);
            if (!gridUsable || (ix1 - ix0 + 1) * (iy1 - iy0 + 1) > MaxCellsPerSegment) {
                isLong_[i] = true;
                longOnes_.push_back(static_cast<int>(i));
                continue;
            }
            for (std::uint64_t ix = ix0; ix <= ix1; ++ix)
                for (std::uint64_t iy = iy0; iy <= iy1; ++iy)
                    entries_.emplace_back(ix * rows_ + iy, static_cast<int>(i));
        }
        std::sort(entries_.begin(), entries_.end());
    }

    std::uint64_t Col(double x) const { return Index((x - x0_) / cell_); }
    std::uint64_t Row(double y) const { return Index((y - y0_) / cell_); }
    // NaN and negatives give 0.
    static std::uint64_t Index(double v)
    {
        return static_cast<std::uint64_t>(!(v > 0.0) ? 0.0 : std::min(v, MaxCellsPerSide));
    }

    bool CellCrosses(std::size_t b, std::size_t e) const
    {
        const std::uint64_t cell = entries_[b].first;
        for (std::size_t p = b; p < e; ++p) {
            const ProfileSeg &a = segs_[entries_[p].second];
            for (std::size_t q = p + 1; q < e; ++q) {
                const ProfileSeg &c = segs_[entries_[q].second];
                if (!BoxesOverlap(a, c))
                    continue;
                if (Col(std::max(a.minX, c.minX)) * rows_ + Row(std::max(a.minY, c.minY)) != cell)
                    continue;
                if (PairCrosses(a, c))
                    return true;
            }
        }
        return false;
    }

    const std::vector<ProfileSeg> &segs_;
    std::vector<std::pair<std::uint64_t, int>> entries_; // (cell, segment)
    std::vector<int> longOnes_;
    std::vector<bool> isLong_;
    double cell_ = 1.0, x0_ = 0.0, y0_ = 0.0;
    std::uint64_t rows_ = 1;
};

} // namespace

int CheckProfileCross(const std::vector<TTunPnt> &pnts, TProgress *progress)
{
    if (const int state = ReductionState(pnts))
        return state;
    if (progress)
        progress->Start();
    const std::vector<ProfileSeg> segs = ProfileSegments(pnts);
    const bool crossed = CrossGrid(segs).AnyCrossing(progress);
    if (progress)
        progress->Finish();
    return crossed ? ProfileCrossesItself : ProfileFit;
}

int CheckProfileCrossPairwise(const std::vector<TTunPnt> &pnts)
{
    if (const int state = ReductionState(pnts))
        return state;
    const std::vector<ProfileSeg> segs = ProfileSegments(pnts);
    for (std::size_t j = 0; j < segs.size(); ++j)
        for (std::size_t k = 0; k < segs.size(); ++k)
            if (k != j && CrossesFrom(segs[j], segs[k]))
                return ProfileCrossesItself;
    return ProfileFit;
}
