/*
 * Converts the offset table between three forms: typed grid cells, plain rows and the text of the
 * offset file. Both readers build a local table and move it to the caller only once everything has
 * been accepted, so a refusal leaves the caller's rows as they were. A row keeps its profile
 * offset in metres and in percent, and the flag tells which was given. The zero row that a reader
 * may put first is left out again when the table is shown.
 */
#include "OffsetRows.h"

#include "Format.h"
#include "TextCodec.h"

#include <cmath>

namespace {

constexpr const char* kHeader = "Tunnel OFFSET File";
// Only read: the writer uses the plain header and marks percent by a fourth field. Under this
// header the second field is a percent.
constexpr const char* kSlopeHeader = "Tunnel OFFSET File, Slope";
// Below this the plan offset counts as none and a percent of it means nothing.
constexpr double kNoOffset = 0.0001;
constexpr double kZeroRowGap = TOff::AutoZeroRowGap;

bool Empty(std::string_view cell) { return SortsBelowOneBlank(cell); }

// Fields of a line cut one after another at `seps`, leading separators skipped.
std::vector<std::string_view> CutFields(std::string_view line, std::string_view seps)
{
    std::vector<std::string_view> fields;
    std::size_t pos = 0;
    while (true) {
        // A run of separators counts as one, so "1,,2" gives two fields, not three, and a line of
        // separators alone gives none.
        pos = line.find_first_not_of(seps, pos);
        if (pos == std::string_view::npos) break;
        std::size_t end = line.find_first_of(seps, pos);
        if (end == std::string_view::npos) end = line.size();
        fields.push_back(line.substr(pos, end - pos));
        pos = end;
    }
    return fields;
}

bool AllFinite(const TOffRows& table)
{
    for (const TOffSeg& row : table.Rows)
        if (!std::isfinite(row.Sta) || !std::isfinite(row.HOff) || !std::isfinite(row.VOff) ||
            !std::isfinite(row.VOffPct))
            return false;
    return true;
}

}  // namespace

bool ReadOffRows(const TCellTable& grid, bool percent, TOffRows& out, int& badRow)
{
    TOffRows table;
    table.PctInput = percent ? 1 : 0;
    for (int r = 1; r < grid.RowCount(); ++r) {
        const std::string &cSta = grid.Cell(0, r), &cV = grid.Cell(1, r), &cH = grid.Cell(2, r);
        // An empty row (an Insert, cells cleared) holds nothing to take, and the rows below it are typed.
        if (!RowHoldsText(grid, r, 0, 2)) continue;
        double sta, v, plan;
        if (Empty(cSta) || Empty(cV) || Empty(cH) || !CellNumber(cSta, sta) || !CellNumber(cV, v) ||
            !CellNumber(cH, plan)) {
            badRow = r;
            return false;
        }
        // A first row at station 100 with an offset puts a zero row at 99.999, so the offset sets
        // in there and not earlier. Without an offset no row is added.
        if (table.Rows.empty() && (v != 0.0 || plan != 0.0)) table.Rows.push_back({sta - 0.001, 0.0, 0.0, 0.0});
        double metres = 0.0, pct = 0.0;
        if (percent) {
            // Plan offset -4 with 2.5 percent gives 4 * 2.5 * 0.01 = 0.1 m; the sign of the plan
            // offset plays no part. With a plan offset near zero both values stay 0.
            if (std::fabs(plan) >= kNoOffset) {
                pct = v;
                metres = std::fabs(plan) * pct * 0.01;
            }
        } else {
            metres = v;
            // The reverse: 0.1 m at plan offset -4 is 2.5 percent. With a plan offset near zero
            // the metres are kept and the percent stays 0, which avoids a division by zero.
            if (std::fabs(plan) >= kNoOffset) pct = metres / std::fabs(plan) * 100.0;
        }
        // The other unit of a finite value can still overflow; the table keeps both.
        if (!std::isfinite(metres) || !std::isfinite(pct)) {
            badRow = r;
            return false;
        }
        table.Rows.push_back({sta, plan, metres, pct});
    }
    out = std::move(table);
    return true;
}

bool StartsWithZeroRow(const TOffRows& table)
{
    // The gap is measured to the second row, so a lone zero row is never taken for the automatic
    // one.
    if (table.Rows.size() < 2) return false;
    const TOffSeg& z = table.Rows[0];
    return z.HOff == 0.0 && z.VOff == 0.0 && z.VOffPct == 0.0 && table.Rows[1].Sta - z.Sta < kZeroRowGap;
}

TCellTable OffGridRows(const TOffRows& table, bool percent)
{
    const std::size_t skip = StartsWithZeroRow(table) ? 1 : 0;
    // Five rows of which the first is automatic give 4 + 2 = 6 grid rows: header, four rows of
    // data and the empty one.
    TCellTable grid(3, static_cast<int>(table.Rows.size() - skip) + 2);
    int r = 1;
    for (std::size_t i = skip; i < table.Rows.size(); ++i, ++r) {
        const TOffSeg& row = table.Rows[i];
        grid.SetCell(0, r, FormatFloat("0.000", row.Sta));
        grid.SetCell(1, r, FormatFloat("0.000", percent ? row.VOffPct : row.VOff));
        grid.SetCell(2, r, FormatFloat("0.000", row.HOff));
    }
    return grid;
}

std::string OffFileText(const TOffRows& table)
{
    if (table.Rows.empty() || !AllFinite(table)) return {};
    std::string out = std::string(kHeader) + "\r\n" + FormatC("%.4f", table.Rows.front().Sta) + "\r\n";
    for (std::size_t i = 1; i < table.Rows.size(); ++i) {
        const TOffSeg& row = table.Rows[i];
        out += FormatC("%.4f,%.4f,%.4f", row.Sta, row.VOff, row.HOff);
        // This fourth field is what sets the percent flag again when ReadOffText reads the file,
        // since the header is the same for both units.
        if (table.PctInput == 1) out += FormatC(",%.4f", row.VOffPct);
        out += "\r\n";
    }
    return out + "END\r\n";
}

int ReadOffText(std::string_view text, TOffRows& out)
{
    // Lines whole, LF or CR LF; what follows the last line end is a line too,
    // an empty one when the file ends with a line end.
    std::vector<std::string_view> lines;
    for (std::size_t pos = 0;;) {
        std::size_t end = text.find('\n', pos);
        std::string_view line = text.substr(pos, end == std::string_view::npos ? std::string_view::npos : end - pos);
        if (!line.empty() && line.back() == '\r') line.remove_suffix(1);
        if (line.size() > MaxOffLine) return 0;
        lines.push_back(line);
        if (end == std::string_view::npos) break;
        pos = end + 1;
    }
    TOffRows table;
    // lines[0] exists even for empty text, because the loop above stores a line before it can end.
    if (SameText(lines[0], kSlopeHeader)) table.PctInput = 1;
    else if (!SameText(lines[0], kHeader)) return 0;
    const bool slopeFile = table.PctInput == 1;
    double start = 0.0;
    if (lines.size() > 1 && !FiniteLeadingFloat(lines[1], start)) return 0;
    for (std::size_t i = 2; i < lines.size(); ++i) {
        const std::string_view line = lines[i];
        // Only the first letter is looked at, and whatever follows this line is ignored.
        if (!line.empty() && (line[0] == 'E' || line[0] == 'e')) break;
        const std::vector<std::string_view> f = CutFields(line, ",");
        if (f.size() < 3) return 0;
        double sta = 0.0, second = 0.0, plan = 0.0;
        if (!FiniteLeadingFloat(f[0], sta) || !FiniteLeadingFloat(f[1], second) || !FiniteLeadingFloat(f[2], plan))
            return 0;
        double metres = second, pct = 0.0;
        if (slopeFile) {
            pct = second;
            metres = std::fabs(plan) * pct * 0.01;
        }
        // One line with a fourth field sets the flag for the whole table. The field replaces the
        // percent, while the metres keep the value from the second field.
        if (f.size() > 3) {
            table.PctInput = 1;
            if (!FiniteLeadingFloat(f[3], pct)) return 0;
        }
        // When the start station lies further than kZeroRowGap from the first data line, a zero
        // row is placed at it; otherwise the first data line opens the table.
        if (table.Rows.empty() && std::fabs(start - sta) > kZeroRowGap) table.Rows.push_back({start, 0.0, 0.0, 0.0});
        table.Rows.push_back({sta, plan, metres, pct});
    }
    // Finite numbers may still make a percent of metres beyond the double range.
    if (!AllFinite(table)) return 0;
    out = std::move(table);
    return 1;
}
