#include "ScanStationWork.h"

#include "ChangeZone.h"
#include "Format.h"
#include "MeasTarget.h"
#include "ModelCommon.h"
#include "ModelGlobals.h"
#include "Reduction.h"
#include "Sect.h"
#include "SectSelect.h"

#include <algorithm>
#include <cmath>

namespace {

constexpr double NoLimit = 0.0001;

bool Taken(const TTunPnt &p) { return p.err_no <= 0; }
bool RightHalf(const TTunPnt &p) { return p.sect_x >= 0.0; }

bool BeyondLimits(const TTunPnt &p, const TScanFilter &f)
{
    if (f.OverLimit > NoLimit && p.rdoff > 0.0 && p.rdoff > f.OverLimit) return true;
    if (f.UnderLimit > NoLimit && p.rdoff < 0.0 && -p.rdoff > f.UnderLimit) return true;
    return false;
}

int Kind(double rd) { return rd > 0.0 ? 1 : (rd < 0.0 ? -1 : 0); }

// One half walked from the centre line outward (`order` holds its indices in that order):
// a point is dropped only when it lies within the spacing of the last kept one and the next
// point is of the same kind; the outermost point is always kept.
std::vector<bool> ThinHalf(const std::vector<TTunPnt> &pts, const std::vector<std::size_t> &order, double spacing)
{
    std::vector<bool> keep(order.size(), false);
    if (order.empty()) return keep;
    double last = 0.0;
    for (std::size_t k = 0; k + 1 < order.size(); ++k) {
        const TTunPnt &p = pts[order[k]], &next = pts[order[k + 1]];
        const bool drop = k > 0 && spacing > NoLimit && std::fabs(last - p.pie_dist) < spacing &&
                          Kind(p.rdoff) == Kind(next.rdoff);
        if (!drop) {
            keep[k] = true;
            last = p.pie_dist;
        }
    }
    keep.back() = true;
    return keep;
}

} // namespace

void FilterScanPoints(int count, std::vector<TTunPnt> &points, const TScanFilter &filter)
{
    const std::size_t n = std::min(points.size(), static_cast<std::size_t>(std::max(count, 0)));
    // Stage 1: the halves within the limits, in ascending outline position.
    std::vector<TTunPnt> left, right;
    for (std::size_t i = 0; i < n; ++i) {
        const TTunPnt &p = points[i];
        if (!Taken(p) || BeyondLimits(p, filter)) continue;
        (RightHalf(p) ? right : left).push_back(p);
    }
    // Stage 2: each half thinned from the centre line outward. The left half's points run
    // outward in descending order, the right half's in ascending order.
    std::vector<std::size_t> leftOrder(left.size()), rightOrder(right.size());
    for (std::size_t i = 0; i < left.size(); ++i) leftOrder[i] = left.size() - 1 - i;
    for (std::size_t i = 0; i < right.size(); ++i) rightOrder[i] = i;
    const std::vector<bool> keepLeft = ThinHalf(left, leftOrder, filter.Spacing);
    const std::vector<bool> keepRight = ThinHalf(right, rightOrder, filter.Spacing);
    std::vector<TTunPnt> out;
    out.reserve(left.size() + right.size());
    for (std::size_t i = left.size(); i-- > 0;)
        if (keepLeft[i]) out.push_back(left[leftOrder[i]]);
    for (std::size_t i = 0; i < right.size(); ++i)
        if (keepRight[i]) out.push_back(right[i]);
    points = std::move(out);
}

int PrepareScanStationPoints(const TScanPrepInput &in, TSel2Meas &target, std::vector<TTunPnt> &points,
                             std::string &sectName)
{
    std::string name, dxf;
    if (SelTable.GetSectAtSta(in.Station, name, dxf, false) < 0) return ScanPrepNoSection;
    sectName = name;
    if (MakeSel2Meas(in.Layer, &target, in.Station, false, in.Mode.Shaft, in.SettingsPath) < 0)
        return ScanPrepNoTarget;
    target.SetDateTimeNow();
    points.clear();
    const std::int64_t pos = in.Index ? FindScanStationPos(*in.Index, in.Station) : 0;
    if (ReadScanStationPoints(in.ScanFile, pos, points, in.Tolerance, in.Station) <= 0) {
        points.clear();
        return ScanPrepNoData;
    }
    target.SetDateTimeNow();
    const int index = FindSectIndex(target.SectName, false);
    if (index == ZoneSectIndex && !CalcChangeZoneSect(target.Layer, target.Sta, in.SettingsPath))
        return ScanPrepNoZone;
    // The whole section: the bottom line gives each point its height above it.
    TakeSectLists(index, target.Layer);
    for (TTunPnt &p : points) {
        p.TargetSta = in.Station;
        p.Which = in.Layer;
    }
    for (TTunPnt &p : points) ProcessAPoint(&p, false, false, in.Mode);
    std::sort(points.begin(), points.end(), OutlineOrderLess);
    return ScanPrepared;
}

std::string ScanStationFileName(const std::string &folder, const std::string &prefix, double station)
{
    // Split at the decimal point of the three-decimal text, so the integer part keeps its sign
    // also for -0.25.
    const std::string text = FormatFloat("0.000", station);
    const std::size_t dot = text.find('.');
    const std::string whole = dot == std::string::npos ? text : text.substr(0, dot);
    const std::string frac = dot == std::string::npos ? "000" : text.substr(dot + 1);
    std::string path = folder;
    if (!path.empty() && path.back() != '/') path += '/';
    return path + prefix + "_" + whole + "_" + frac + ".TMF";
}
