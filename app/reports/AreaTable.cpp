// Area summary and its volumes.
#include "AreaTable.h"

#include "Format.h"
#include "ModelCommon.h"
#include "TRoad.h"
#include "TVSegment.h"

#include <algorithm>
#include <cmath>
#include <optional>

// Turns the listed files' area texts into summary rows with volumes, and measures length along a
// road's profile. BuildAreaSummary gathers one layer's rows, keeping their areas as optional
// numbers in parallel vectors, then runs VolumePass twice over the same rows. The first pass, over
// the unrolled areas, writes the station columns; the second adds the drawing-based volumes beside
// them. ProfileLength is independent of the table and has the shape of a distance function for it.
double CellNumber(const std::string &text) { return LenientFloat(text); }

namespace {

std::string Area2(double v) { return FormatFloat("0.00", v); }

// Only the exact text "-" yields no value; an empty cell reads as a real area of 0 and does enter
// the volumes.
std::optional<double> CadArea(const std::string &text)
{
    if (text == NotComputed)
        return std::nullopt;
    return CellNumber(text);
}

// One pass of volumes over two area columns: from row 1 on, the interval to the previous row.
void VolumePass(std::vector<TAreaSummaryRow> &out, const std::vector<std::optional<double>> &under,
                const std::vector<std::optional<double>> &over, int volCol, bool writeStations,
                const TStationDistance &distance)
{
    // Needs at least one row, and `under` and `over` as long as `out`; BuildAreaSummary returns
    // early on an empty list.
    double prevSta = CellNumber(out[0][sumSta]);
    double running = distance ? 0.0 : prevSta;
    double underTotal = 0.0, overTotal = 0.0;
    for (std::size_t j = 1; j < out.size(); ++j) {
        const double sta = CellNumber(out[j][sumSta]);
        // Signed: rows stay in list order, so a station lower than the one before gives a negative
        // distance and negative volumes.
        const double d = distance ? distance(prevSta, sta) : sta - prevSta;
        running += d;
        const auto volume = [&](const std::vector<std::optional<double>> &a, double &total) -> std::string {
            if (!a[j - 1] || !a[j])
                return NotComputed;
            // Areas 2.00 and 4.00 over 20 m give 60.00. The total adds the unrounded value, so it
            // can differ in the last digit from the sum of the volumes shown.
            const double v = (*a[j - 1] + *a[j]) * 0.5 * d;
            total += v;
            return Area2(v);
        };
        const std::string underVol = volume(under, underTotal);
        const std::string overVol = volume(over, overTotal);
        if (writeStations || out[j][sumRunning].empty())
            out[j][sumRunning] = FormatFloat("0.000", running);
        if (writeStations || out[j][sumDiff].empty())
            out[j][sumDiff] = FormatFloat("0.000", d);
        // The four results go to consecutive columns from `volCol`, so the order of the column
        // enum must hold.
        out[j][volCol] = underVol;
        out[j][volCol + 1] = Area2(underTotal);
        out[j][volCol + 2] = overVol;
        out[j][volCol + 3] = Area2(overTotal);
        prevSta = sta;
    }
}

} // namespace

std::vector<TAreaSummaryRow> BuildAreaSummary(const std::vector<TAreaFileRow> &rows, const std::string &layer,
                                              const TStationDistance &distance)
{
    std::vector<TAreaSummaryRow> out;
    std::vector<std::optional<double>> under, over, cadUnder, cadOver;
    for (const TAreaFileRow &r : rows) {
        if (r.Layer != layer)
            continue;
        TAreaSummaryRow s;
        s[sumSta] = r.Sta;
        s[sumLayer] = layer;
        // Pushed once per kept row, so index j means the same row in all four vectors and in
        // `out`.
        under.push_back(CellNumber(r.Under));
        over.push_back(CellNumber(r.Over));
        cadUnder.push_back(CadArea(r.CadUnder));
        cadOver.push_back(CadArea(r.CadOver));
        s[sumUnder] = Area2(*under.back());
        s[sumOver] = Area2(*over.back());
        s[sumCadUnder] = cadUnder.back() ? Area2(*cadUnder.back()) : NotComputed;
        s[sumCadOver] = cadOver.back() ? Area2(*cadOver.back()) : NotComputed;
        out.push_back(s);
    }
    if (out.empty())
        return out;
    // One kind of distance down the column: the stations themselves, or the given distance from the
    // first row (a plan station followed by inclined distances would be neither).
    out[0][sumRunning] = distance ? FormatFloat("0.000", 0.0) : out[0][sumSta];
    VolumePass(out, under, over, sumUnderVol, true, distance);
    VolumePass(out, cadUnder, cadOver, sumCadUnderVol, false, distance);
    return out;
}

double ProfileLength(TRoad &road, double s1, double s2)
{
    // NaN or infinity must not reach the sort or the chord count below.
    if (!std::isfinite(s1) || !std::isfinite(s2))
        return s2 - s1;
    if (s2 < s1)
        return -ProfileLength(road, s2, s1);
    std::vector<double> cuts{s1, s2};
    for (const TVSegment *v : road.VSegs)
        if (v)
            for (double s : {v->Sta1, v->Sta2})
                if (s > s1 && s < s2)
                    cuts.push_back(s);
    std::sort(cuts.begin(), cuts.end());
    constexpr double maxChord = 0.05;
    constexpr double maxChords = 1e6; // per element stretch: 50 km
    double length = 0.0;
    for (std::size_t i = 1; i < cuts.size(); ++i) {
        const double a = cuts[i - 1], b = cuts[i];
        // Neighbouring elements both add their shared joint, as in 0, 40, 40, 100; the empty
        // stretch is dropped here.
        if (!(b > a))
            continue;
        // The element that holds the stretch, asked directly: the road's own look-up gives a point
        // a hair past a joint to the element before it, which refuses it.
        const double mid = a + (b - a) / 2.0;
        TVSegment *element = nullptr;
        for (TVSegment *v : road.VSegs)
            if (v && v->Sta1 <= mid && mid <= v->Sta2) {
                element = v;
                break;
            }
        const auto elevation = [element](double s) {
            // The clamp keeps a rounded station from falling just outside the element.
            const double z = element ? element->CalcElev(std::clamp(s, element->Sta1, element->Sta2)) : NoValue;
            return z != NoValue && std::isfinite(z) ? std::optional<double>(z) : std::nullopt;
        };
        // A 0.12 m stretch gives 3 chords of 0.04 m. The count is capped before the cast to stay
        // within int; longer stretches get longer chords.
        const int n = static_cast<int>(std::clamp(std::ceil((b - a) / maxChord), 1.0, maxChords));
        double prevS = a;
        std::optional<double> prevZ = elevation(a);
        for (int k = 1; k <= n; ++k) {
            // The last chord ends exactly on `b`, so rounding leaves no gap before the next
            // stretch.
            const double s = k == n ? b : a + (b - a) * k / n;
            const std::optional<double> z = elevation(s);
            // A 0.04 m step rising 0.03 m adds 0.05 m.
            length += prevZ && z ? std::hypot(s - prevS, *z - *prevZ) : s - prevS;
            prevS = s;
            prevZ = z;
        }
    }
    return length;
}
