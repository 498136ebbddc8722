// Area summary and its volumes.
#include "AreaTable.h"

#include "Format.h"

#include <optional>

double CellNumber(const std::string &text) { return LenientFloat(text); }

namespace {

std::string Area2(double v) { return FormatFloat("0.00", v); }

std::optional<double> CadArea(const std::string &text)
{
    if (text == NotComputed)
        return std::nullopt;
    return CellNumber(text);
}

// One pass of volumes over two area columns: from row 1 on, the interval to the previous row.
void VolumePass(std::vector<TAreaSummaryRow> &out, const std::vector<std::optional<double>> &under,
                const std::vector<std::optional<double>> &over, int volCol, bool writeStations)
{
    double prevSta = CellNumber(out[0][sumSta]);
    double running = prevSta;
    double underTotal = 0.0, overTotal = 0.0;
    for (std::size_t j = 1; j < out.size(); ++j) {
        const double sta = CellNumber(out[j][sumSta]);
        const double d = sta - prevSta;
        running += d;
        const auto volume = [&](const std::vector<std::optional<double>> &a, double &total) -> std::string {
            if (!a[j - 1] || !a[j])
                return NotComputed;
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
        out[j][volCol] = underVol;
        out[j][volCol + 1] = Area2(underTotal);
        out[j][volCol + 2] = overVol;
        out[j][volCol + 3] = Area2(overTotal);
        prevSta = sta;
    }
}

} // namespace

std::vector<TAreaSummaryRow> BuildAreaSummary(const std::vector<TAreaFileRow> &rows, const std::string &layer)
{
    std::vector<TAreaSummaryRow> out;
    std::vector<std::optional<double>> under, over, cadUnder, cadOver;
    for (const TAreaFileRow &r : rows) {
        if (r.Layer != layer)
            continue;
        TAreaSummaryRow s;
        s[sumSta] = r.Sta;
        s[sumLayer] = layer;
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
    out[0][sumRunning] = out[0][sumSta];
    VolumePass(out, under, over, sumUnderVol, true);
    VolumePass(out, cadUnder, cadOver, sumCadUnderVol, false);
    return out;
}
