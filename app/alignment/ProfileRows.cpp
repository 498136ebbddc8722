#include "ProfileRows.h"

#include "Format.h"
#include "TRoad.h"
#include "TVSegment.h"
#include "TextCodec.h"

#include <cmath>
#include <strings.h>

namespace {

bool Empty(std::string_view cell) { return SortsBelowOneBlank(cell); }
bool BlankTrimmed(std::string_view cell) { return Trim(cell).empty(); }

TProfileResult Fault(TProfileResult::TKind kind, int row, std::string text = {})
{
    return TProfileResult{kind, row, std::move(text)};
}

// Stations closer than this are one (the road leaves out a shorter element).
constexpr double kStaTol = 0.001;

struct TVip {
    double S, Z, L;
    int Row;
};

// A row of LGrid whose stations run back, in the words the VIP tab uses for a VIP's.
std::string RowStationFault(int row, const std::string& why)
{
    return std::to_string(row) + " 번째 줄에서 스테이션에 이상이 있습니다: " + why + "\n\n계산을 중단합니다.";
}

bool AllFinite(std::initializer_list<double> values)
{
    for (double v : values)
        if (!std::isfinite(v)) return false;
    return true;
}

// An element whose numbers all fit is added, and kept when the road keeps it and
// its elevations can all be computed; else the row is at fault (the road would
// drop an element with an infinite station without a word, and keep one with an
// infinite grade or elevation, or a curve whose grade difference overflows: a
// profile of -inf and NaN).
bool AddLine(TRoad& road, double s1, double z1, double s2, double z2, double g)
{
    if (!AllFinite({s1, z1, s2, z2, g})) return false;
    return !road.AddLineV(s1, z1, s2, z2, g) || road.VSegs.back()->ElevationsFinite();
}

bool AddCurve(TRoad& road, double s1, double z1, double s2, double z2, double g1, double g2)
{
    if (!AllFinite({s1, z1, s2, z2, g1, g2})) return false;
    return !road.AddCurveV(s1, z1, s2, z2, g1, g2) || road.VSegs.back()->ElevationsFinite();
}

}  // namespace

TProfileResult ProfileFromVIPRows(const TCellTable& grid, TRoad& road)
{
    std::vector<TVip> p;
    int partial = 0;
    for (int r = 1; r < grid.RowCount(); ++r) {
        // An empty row (an Insert, cells cleared) holds nothing to take, and the rows below it are typed.
        if (!RowHoldsText(grid, r, 0, 3)) continue;
        if (BlankTrimmed(grid.Cell(1, r)) || Empty(grid.Cell(2, r))) {
            partial = r;
            break;
        }
        TVip v{0, 0, 0, r};
        if (!CellNumber(grid.Cell(1, r), v.S) || !CellNumber(grid.Cell(2, r), v.Z))
            return Fault(TProfileResult::BadNumber, r);
        if (!BlankTrimmed(grid.Cell(3, r)) && !CellNumber(grid.Cell(3, r), v.L))
            return Fault(TProfileResult::BadNumber, r);
        p.push_back(v);
    }
    const std::size_t n = p.size();
    for (std::size_t i = 1; i < n; ++i)
        if (p[i].S == p[i - 1].S) return Fault(TProfileResult::SameStation, p[i].Row);
    const auto overlap = [&](std::size_t i) {
        return Fault(TProfileResult::Overlap, p[i].Row,
                     grid.Cell(0, p[i].Row) + " 에서 스테이션에 이상이 있습니다.\n\n계산을 중단합니다.");
    };
    const auto notFinite = [&](std::size_t i) { return Fault(TProfileResult::NotFinite, p[i].Row); };
    TProfileResult done;
    done.PartialRow = partial;
    if (n == 2) {
        // The second VIP below the first made a grade line running back, with no elevation at any
        // station; three VIPs out of order were refused.
        if (p[1].S < p[0].S) return overlap(1);
        if (!AddLine(road, p[0].S, p[0].Z, p[1].S, p[1].Z, (p[1].Z - p[0].Z) / (p[1].S - p[0].S) * 100.0))
            return notFinite(1);
        return done;
    }
    for (std::size_t i = 1; n > 2 && i + 1 < n; ++i) {
        const double g1 = (p[i].Z - p[i - 1].Z) / (p[i].S - p[i - 1].S);
        const double g2 = (p[i + 1].Z - p[i].Z) / (p[i + 1].S - p[i].S);
        const double b = p[i].S - p[i].L / 2;
        const double e = p[i - 1].S + p[i - 1].L / 2;
        // A VIP below the one before (a first row's negative length could hide it from b - e) or a
        // negative curve length ran the profile back.
        if (b - e < 0 || p[i].S < p[i - 1].S || p[i].L < 0) return overlap(i);
        if (!AddLine(road, e, p[i - 1].Z + p[i - 1].L / 2 * g1, b, p[i].Z - p[i].L / 2 * g1, g1 * 100.0) ||
            !AddCurve(road, b, p[i].Z - p[i].L / 2 * g1, p[i].S + p[i].L / 2, p[i].Z + p[i].L / 2 * g2, g1 * 100.0,
                      g2 * 100.0))
            return notFinite(i);
        if (i + 2 == n) {
            // A curve running past the last VIP would turn the closing line back.
            const double end = p[i].S + p[i].L / 2;
            if (p[n - 1].S - end < 0) return overlap(i);
            if (!AddLine(road, end, p[i].Z + p[i].L / 2 * g2, p[n - 1].S, p[n - 1].Z, g2 * 100.0))
                return notFinite(n - 1);
        }
    }
    return done;
}

TProfileResult ProfileFromVertRows(const TCellTable& grid, TRoad& road)
{
    TProfileResult done;
    for (int r = 1; r < grid.RowCount(); ++r) {
        const std::string& kind = grid.Cell(0, r);
        if (Empty(kind)) {
            done.PartialRow = RowToName(grid, r, [&grid](int row) { return RowHoldsText(grid, row, 3, 6); });
            break;
        }
        // Leading numbers, 0 for none; a number beyond the double range is no 0. A
        // line's grade comes from its ends, its grade cells are not read.
        const bool line = kind == VertText::Line;
        double v[7] = {};
        for (int c = 1; c <= (line ? 4 : 6); ++c)
            if (!FiniteLeadingFloat(grid.Cell(c, r), v[c])) return Fault(TProfileResult::NotFinite, r);
        const double s1 = v[1], z1 = v[2], s2 = v[3], z2 = v[4];
        const TVSegment* before = road.VSegs.empty() ? nullptr : road.VSegs.back();
        if (line) {
            if (s2 == s1) return Fault(TProfileResult::SameStation, r);
            if (!AddLine(road, s1, z1, s2, z2, (z2 - z1) / (s2 - s1) * 100.0))
                return Fault(TProfileResult::NotFinite, r);
        } else if (!AddCurve(road, s1, z1, s2, z2, v[5], v[6])) {
            return Fault(TProfileResult::NotFinite, r);
        }
        // An element the road takes running back, or starting before the one taken above it
        // ends, is no profile: its stations held no elevation, or two. What the road leaves out
        // (shorter than its station tolerance, or starting where another starts) changes nothing.
        // The message says which stations are out of order, as the VIP tab names its VIP: rows
        // typed bottom-up were refused naming the row alone, as a number typed wrong is.
        const TVSegment* taken = road.VSegs.empty() ? nullptr : road.VSegs.back();
        if (taken == before) continue;
        const auto sta = [](double s) { return FormatFloat("0.000", s); };
        if (taken->Sta2 < taken->Sta1)
            return Fault(TProfileResult::Overlap, r,
                         RowStationFault(r, "종점 Sta " + sta(taken->Sta2) + " 이 시점 Sta " + sta(taken->Sta1) +
                                                " 보다 앞섭니다."));
        if (before && before->Sta2 - taken->Sta1 >= kStaTol)
            return Fault(TProfileResult::Overlap, r,
                         RowStationFault(r, "시점 Sta " + sta(taken->Sta1) + " 이 앞 요소의 종점 Sta " +
                                                sta(before->Sta2) +
                                                " 보다 앞섭니다.\n요소는 스테이션 순서대로 한 줄에 하나씩 입력해 주세요."));
    }
    return done;
}

TCellTable VertGridRows(const TRoad& road)
{
    if (road.VN == 0 || road.VSegs.empty()) return {};
    TCellTable grid(7, static_cast<int>(road.VSegs.size()) + 2);
    int r = 1;
    for (const TVSegment* v : road.VSegs) {
        const bool line = strcasecmp(v->Name, "Line") == 0, curve = strcasecmp(v->Name, "Curve") == 0;
        if (line || curve) {
            grid.SetCell(0, r, line ? VertText::Line : VertText::Curve);
            grid.SetCell(1, r, FormatFloat("0.000", v->Sta1));
            grid.SetCell(2, r, FormatFloat("0.0000", v->Z1));
            grid.SetCell(3, r, FormatFloat("0.000", v->Sta2));
            grid.SetCell(4, r, FormatFloat("0.0000", v->Z2));
            grid.SetCell(5, r, FormatFloat("0.0000", v->G1));
            if (curve) grid.SetCell(6, r, FormatFloat("0.0000", v->G2));
        }
        ++r;
    }
    return grid;
}

std::string GradeOfRow(const TCellTable& grid, int row)
{
    const double s1 = LenientFloat(grid.Cell(1, row)), z1 = LenientFloat(grid.Cell(2, row));
    const double s2 = LenientFloat(grid.Cell(3, row)), z2 = LenientFloat(grid.Cell(4, row));
    const double g = (z2 - z1) / (s2 - s1) * 100.0;
    if (!std::isfinite(g)) return {};
    return FormatFloat("0.00", g);
}
