/*
 * Calculates points beside a road and fills the station table, working on plain tables and not on
 * a window. Directions are azimuths in radians clockwise from north, so north goes with the cosine
 * and east with the sine. RectCornersOnRoad finds the direction square to the road and leaves the
 * geometry to RectCorners. FillStaRows builds a fresh table in passes, thinning close stations,
 * calculating coordinates and then labelling element changes, and hands it to the caller at the
 * end. StaListCsvText turns such a table into text.
 */
#include "CoordRows.h"

#include "Alinex.h"
#include "Format.h"
#include "StationList.h"
#include "StationTables.h"
#include "TRoad.h"
#include "TextCodec.h"

#include <cmath>

namespace {

constexpr double kPi = 3.14159265358979323846;

TPlanPoint Along(TPlanPoint p, double d, double b) { return {p.N + d * std::cos(b), p.E + d * std::sin(b)}; }

double Azimuth(TPlanPoint from, TPlanPoint to)
{
    // atan2 gives minus a quarter turn for a point due west; adding a full turn makes it three
    // quarters. Two equal points give 0.
    double a = std::atan2(to.E - from.E, to.N - from.N);
    return a < 0 ? a + 2 * kPi : a;
}

std::string F4(double v) { return FormatFloat("0.0000", v); }

}  // namespace

// Here a is the azimuth square to the road towards positive offsets, so a quarter turn less is the
// road's own direction. Sizes lose their sign, while the offset keeps it as its side. At an angle
// of 90 degrees and an offset of 0 or more, both modes give the same corners.
TRectCorners RectCorners(const TRectInput& in, TPlanPoint s, double a)
{
    const double w = std::fabs(in.Width), l = std::fabs(in.Length), o = in.Offset;
    const double theta = a - kPi / 2 + in.Angle;
    const double t = a - kPi / 2;
    TRectCorners r;
    r.S = s;
    if (in.Mode == rectDeflection) {
        const double sigma = o >= 0 ? 1.0 : -1.0;
        // Both width ends lie on the turned line through S, p1 towards the road: offset 10 and
        // width 4 give 8 and 12, offset -10 gives -8 and -12.
        const TPlanPoint p1 = Along(s, o - sigma * w / 2, theta), p2 = Along(s, o + sigma * w / 2, theta);
        r.M = {(p1.N + p2.N) / 2, (p1.E + p2.E) / 2};
        // The length runs along the road whatever the angle, so the shape is a parallelogram
        // unless the angle is square.
        r.A = Along(p1, l / 2, t);
        r.B = Along(p1, l / 2, t + kPi);
        r.C = Along(p2, l / 2, t + kPi);
        r.D = Along(p2, l / 2, t);
    } else {
        // The centre is set square to the road first and the turn is made about it, so the corners
        // stay square at any angle.
        r.M = Along(s, o, a);
        const TPlanPoint p1 = Along(r.M, w / 2, theta), p2 = Along(r.M, w / 2, theta + kPi);
        // The direction from P1 to P2 is known, also when the width is 0.
        const double psi = theta + kPi;
        r.D = Along(p1, l / 2, psi + kPi / 2);
        r.C = Along(p1, l / 2, psi - kPi / 2);
        r.A = Along(p2, l / 2, psi + kPi / 2);
        r.B = Along(p2, l / 2, psi - kPi / 2);
    }
    return r;
}

bool RectCornersOnRoad(TRoad& road, const TRectInput& in, TRectCorners& out)
{
    double e0, n0, e, n;
    int idx = -1;
    if (road.SetOut(in.Sta, in.Offset, e0, n0, e, n, idx) == -1) return false;
    const TPlanPoint s{n0, e0}, o{n, e};
    double a;
    // For a negative offset the two points are swapped, so that the azimuth points to the positive
    // side in either case. At offset 0 they coincide and give no direction, so a second point is
    // taken at offset 1.
    if (in.Offset > 0) a = Azimuth(s, o);
    else if (in.Offset < 0) a = Azimuth(o, s);
    else {
        double e1, n1;
        if (road.SetOut(in.Sta, 1.0, e0, n0, e1, n1, idx) == -1) return false;
        a = Azimuth(s, {n1, e1});
    }
    out = RectCorners(in, s, a);
    return true;
}

bool ElevationBelow(TRoad& road, TPlanPoint p, double& sta, double& z)
{
    double off;
    int idx = -1;
    const double s = road.CalcStation(p.E, p.N, off, idx);
    if (idx < 0 || s == ALINEX_NOVALUE) return false;
    const double elev = road.CalcElev(s);
    if (elev == ALINEX_NOVALUE) return false;
    sta = s;
    z = elev;
    return true;
}

// ---- station coordinate table ----

std::string MainPointLabel(const std::string& p, int pFlag, const std::string& c, int cFlag)
{
    // A label marks a change of element, so equal kinds give none. Line to Clothoid gives "BTC",
    // Clothoid to Circle "ETC/BC".
    if (p.empty() || c.empty() || p == c) return {};
    const bool cCircle = c == "Circle" || c == "CircleCS";
    if (p == "Circle" || p == "CircleCS") {
        if (c == "Clothoid" || c == "Sine" || c == "ClothoidCS") return "EC/BTC";
        if (c == "ClothoidPart") return cFlag == 1 ? "EC/KA" : "EC/KE";
        if (c == "Cubic" || c == "CubicCS") return "CP/SP";
        if (c == "ClothoidSub") return "EC/BCC";
        return {};
    }
    if (p == "Clothoid" || p == "Sine" || p == "ClothoidCS") {
        if (p == "Sine" && c == "CircleCS") return "ETC";
        return cCircle ? "ETC/BC" : "ETC";
    }
    if (p == "ClothoidPart") return std::string(pFlag == 1 ? "KE" : "KA") + (cCircle ? "/BC" : "");
    if (p == "Cubic") return c == "Circle" ? "PS/PC" : "PS";
    if (p == "ClothoidSub") return c == "Circle" ? "ECC/BC" : "ECC";
    if (p == "CubicCS") return cCircle ? "PS/PCC" : "PS";
    if (p == "Line" || p == "LineCS") {
        if (c == "Clothoid" || c == "Sine" || c == "ClothoidCS") return "BTC";
        if (c == "ClothoidPart") return cFlag == 1 ? "KA" : "KE";
        if (c == "Cubic" || c == "CubicCS") return "SP";
        if (c == "ClothoidSub") return "BCC";
    }
    return {};
}

void FillStaRows(TCellTable& grid, TRoad& road, const TOff& off, const TStaGridInput& in)
{
    const int cols = in.UseOff ? StaGridColsWithOffsets : StaGridCols;
    TCellTable t(cols, grid.RowCount());
    // Just the headers, the station text and the plain station are carried over, so figures of an
    // earlier calculation cannot survive in the new table.
    for (int r = 0; r < grid.RowCount(); ++r)
        for (int c = 0; c < cols; ++c)
            if (r == 0 || c == 0 || c == 11) t.SetCell(c, r, grid.Cell(c, r));
    if (in.UseOff) {
        t.SetCell(14, 0, "이격 중심 [N]");
        t.SetCell(15, 0, "이격 중심 [E]");
        t.SetCell(16, 0, "이격 중심 [Z]");
    }
    // A row whose station lies within 0.001 of the row kept above it goes; the
    // list is ascending, so one pass compares each row with the last one kept.
    {
        std::vector<int> keep{0};
        double prev = 0.0;
        int r = 1;
        for (; r < t.RowCount() && Filled(t.Cell(11, r)); ++r) {
            const double s = LenientFloat(t.Cell(11, r));
            // The size test spares the first station, which has nothing above it; a station of 0
            // would otherwise match the starting value of prev. Of 100.0000, 100.0005 and 100.0012
            // the second goes, and the third is compared with the first and stays.
            if (keep.size() > 1 && std::fabs(s - prev) < 0.001) continue;
            keep.push_back(r);
            prev = s;
        }
        for (; r < t.RowCount(); ++r) keep.push_back(r);
        TCellTable kept(cols, static_cast<int>(keep.size()));
        for (int k = 0; k < kept.RowCount(); ++k)
            for (int c = 0; c < cols; ++c) kept.SetCell(c, k, t.Cell(c, keep[static_cast<std::size_t>(k)]));
        t = std::move(kept);
    }
    if (road.Segs.empty()) {
        grid = std::move(t);
        return;
    }
    const double first = road.Segs.front()->Sta1, last = road.Segs.back()->Sta2;
    for (int r = 1; r < t.RowCount() && Filled(t.Cell(0, r)); ++r) {
        const double typed = LenientFloat(t.Cell(11, r));
        // Stations at or beyond an end are drawn 0.00001 inside it, so the lookups work strictly
        // within the road. On a road ending at 500, a typed 500 is calculated at 499.99999 and
        // still shows as 500.0000.
        const double s = typed <= first ? first + 0.00001 : typed >= last ? last - 0.00001 : typed;
        if (s != typed) t.SetCell(11, r, F4(s));
        t.SetCell(0, r, FormatSta(3, in.Style, s));
        double h = 0.0, v = 0.0;
        if (in.UseOff) off.GetOffAtSta(s, h, v, false);
        const int k = road.GetSegIndex(s);
        // The row stays in the table with its station but without coordinates.
        if (k < 0) continue;
        t.SetCell(4, r, road.Segs[static_cast<std::size_t>(k)]->Name);
        t.SetCell(9, r, std::to_string(k));
        double e0, n0, e, n, z, dir;
        if (road.CalcStaCoord(s, h, e0, n0, e, n, z, dir) < 0) continue;
        double z2 = z;
        if (road.VN > 0 && in.UseOff) {
            double h2 = 0.0, v2 = 0.0;
            off.GetOffAtSta(s, h2, v2, false);
            z2 = z + v2;
            t.SetCell(12, r, F4(h2));
            t.SetCell(13, r, F4(v2));
        }
        // Without a road elevation z2 is meaningless as well, so both elevation cells depend on
        // this flag.
        const bool hasZ = z != ALINEX_NOVALUE;
        t.SetCell(1, r, F4(n0));
        t.SetCell(2, r, F4(e0));
        if (hasZ) t.SetCell(3, r, F4(z));
        if (in.UseOff) {
            t.SetCell(14, r, F4(n));
            t.SetCell(15, r, F4(e));
            if (hasZ) t.SetCell(16, r, F4(z2));
        }
        // With offsets on, the side points are measured from the offset centre and not from the
        // road centre.
        const TPlanPoint base = in.UseOff ? TPlanPoint{n, e} : TPlanPoint{n0, e0};
        if (in.Left > 0) {
            t.SetCell(5, r, F4(base.N - in.Left * std::cos(dir)));
            t.SetCell(6, r, F4(base.E - in.Left * std::sin(dir)));
        }
        if (in.Right > 0) {
            t.SetCell(7, r, F4(base.N + in.Right * std::cos(dir)));
            t.SetCell(8, r, F4(base.E + in.Right * std::sin(dir)));
        }
    }
    // Gives 0 for a row whose column 9 holds no usable segment index, such as one skipped above.
    const auto flagOf = [&](int row) {
        const int k = LeadingInt(t.Cell(9, row));
        return Filled(t.Cell(9, row)) && k >= 0 && k < static_cast<int>(road.Segs.size())
                   ? road.Segs[static_cast<std::size_t>(k)]->DirFlag
                   : 0;
    };
    // The label goes to the row before the change: Line in row 4 and Clothoid in row 5 put "BTC"
    // in row 4. The last row has no follower and gets none.
    for (int r = 2; r < t.RowCount() && Filled(t.Cell(0, r)); ++r) {
        const std::string label = MainPointLabel(t.Cell(4, r - 1), flagOf(r - 1), t.Cell(4, r), flagOf(r));
        if (!label.empty()) t.SetCell(10, r - 1, label);
    }
    for (int r = 1; r < t.RowCount() && Filled(t.Cell(0, r)); ++r)
        if (Filled(t.Cell(10, r))) t.SetCell(4, r, t.Cell(10, r));
    grid = std::move(t);
}

std::string StaListCsvText(const TCellTable& grid, const std::vector<bool>& hidden)
{
    std::string out;
    for (int r = 0; r < grid.RowCount(); ++r) {
        std::string line;
        for (int c = 0; c < grid.ColCount(); ++c) {
            const bool isHidden = c < static_cast<int>(hidden.size()) && hidden[static_cast<std::size_t>(c)];
            if (!Filled(grid.Cell(c, 0)) || isHidden) continue;
            // A row with no station text adds no cells but still ends in a line break, so the
            // spare row at the end becomes an empty line.
            if (grid.Cell(0, r).empty()) break;
            if (c > 0) line += ",";
            line += grid.Cell(c, r);
        }
        out += Utf8ToCp949(line) + "\r\n";
    }
    return out;
}
