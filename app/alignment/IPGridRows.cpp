/*
 * Turns the typed texts of the intersection-point grid into IP records. NormaliseIPCell gives the
 * stored text of a single cell; CheckIPRows tests the grid as a whole, rewrites radii and end
 * names in place and yields the first and last row. Those rows then bound ReadIPRows, for clothoid
 * and cubic grids, or ReadSubwayIPRows, which read cells by fixed column number and append one
 * record per row. A failure sends a notice through the caller's callback and returns -1.
 */
#include "IPGridRows.h"

#include "Format.h"
#include "Geomex.h"
#include "IPGeometry.h"

#include <cctype>
#include <cmath>
#include <string_view>

namespace {

// Notice captions; kCheck heads only the notice for an unreadable number in a subway row.
const char* const kCaution = "주의";
const char* const kCheck = "확인";
// Radii and parameters below this count as zero.
constexpr double kZero = 1e-6;
// Consecutive IPs further apart than this are a typing error.
constexpr double kMaxLeg = 10000.0;

// The cast to unsigned char matters: std::toupper is undefined for negative values, which the
// bytes of Korean names can be where char is signed.
std::string Upper(std::string s)
{
    for (char& ch : s) ch = static_cast<char>(std::toupper(static_cast<unsigned char>(ch)));
    return s;
}

// Only `a` is folded, so `b` has to be given in upper case.
bool SameIgnoringCase(const std::string& a, const char* b) { return Upper(a) == b; }

// The last column whose header is exactly `header`, or -1.
int ColumnOf(const TCellTable& grid, const char* header)
{
    // Stays -1 when the grid's type lacks the column, as "R2" does outside type 0; callers test
    // for that before using the index.
    int found = -1;
    for (int c = 0; c < grid.ColCount(); ++c)
        if (grid.Cell(c, 0) == header) found = c;
    return found;
}

void Tell(const TNotify& notify, std::string text, const char* caption, bool taskModal)
{
    // With an empty callback the text is dropped, and the caller's -1 is then the only sign of
    // failure.
    if (notify) notify(TNotice{std::move(text), caption, taskModal});
}

std::string RowText(int row, const char* tail) { return FormatC("%d", row) + tail; }

}  // namespace

const std::vector<std::string>& IPTypeItems()
{
    static const std::vector<std::string> items{"클로소이드(난형)", "3차 포물선", "지하철"};
    return items;
}

const std::vector<std::string>& IPGridHeaders(int type)
{
    // The texts are also keys: "R" and "R2" are looked up by exact match to find the radius
    // columns. The readers use fixed positions instead, so reordering a row here means changing
    // their column numbers too.
    static const std::vector<std::string> headers[3] = {
        {"IP 명", "N", "E", "R", "A1", "A2", "R2"},
        {"IP 명", "N", "E", "R", "X"},
        {"IP 명", "N", "E", "R", "IP Sta", "L 완화곡선장", "A' 외측", "B 내측", "D 궤간", "IA [dms]"},
    };
    return headers[type >= 0 && type <= 2 ? type : 0];
}

std::string NormaliseIPCell(const TCellTable& grid, int col, int row, const std::string& typed)
{
    if (row <= 0) return typed;
    if (col == 0) return row == 1 ? std::string("BP") : Upper(typed);
    const std::string& header = grid.Cell(col, 0);
    // The EP test looks at the name already in the grid, so an end row is exempt only once it is
    // named. Elsewhere "-250.5" becomes "250.5000".
    if ((header == "R" || header == "R2") && row >= 2 && grid.Cell(0, row) != "EP" && Filled(typed))
        return Decimals4(std::fabs(LenientFloat(typed)));
    return typed;
}

int CheckIPRows(TCellTable& grid, int typeIndex, int& first, int& last, const TNotify& notify)
{
    first = last = -1;
    auto refuse = [&](std::string text) {
        Tell(notify, std::move(text), kCaution, false);
        return -1;
    };
    if (typeIndex < 0) return refuse("IP 유형 선택되지 않았습니다.");
    const int rows = grid.RowCount();
    // Reads the grid on each call, so names written by SetCell further down are seen by later
    // tests.
    auto name = [&](int r) -> const std::string& { return grid.Cell(0, r); };
    auto hasNE = [&](int r) { return Filled2(grid.Cell(1, r)) && Filled2(grid.Cell(2, r)); };

    int bp = 0, ep = 0;
    for (int r = 1; r < rows; ++r) {
        if (SameIgnoringCase(name(r), "BP")) ++bp;
        if (SameIgnoringCase(name(r), "EP")) ++ep;
    }
    if (bp > 1 && !SameIgnoringCase(name(1), "BP")) return refuse("BP 데이터에 이상이 있습니다.");
    if (ep > 1) return refuse("EP 데이터가 2개 이상 있습니다.");

    for (int r = 1; r < rows; ++r)
        if (!Filled2(name(r)) && hasNE(r)) {
            // Row 1 may lack a name, because it is given "BP" further down.
            if (r >= 2) return refuse(RowText(r, " 번째 IP 이름이 없습니다"));
            break;
        }
    // Not only a named row: any row typed into without both coordinates would
    // end the IPs there unseen, and so would an empty row with IPs typed below
    // it, up to the EP row that ends them.
    const auto typed = [&](int r) { return Filled2(name(r)) || RowHoldsText(grid, r, 1, grid.ColCount() - 1); };
    // Empty rows matter only up to the EP row; after it they are ordinary unused rows.
    bool beforeEP = true;
    for (int r = 1; r < rows; ++r) {
        const bool gap = beforeEP && !typed(r) && RowToName(grid, r, typed) > 0;
        if ((typed(r) || gap) && !hasNE(r)) {
            // Row 1 without coordinates gets no message here: the search for the first row then
            // finds nothing and the closing BP / EP refusal reports it.
            if (r >= 2) return refuse(RowText(r, " 번째 N,E 값이 완전하지 않습니다"));
            break;
        }
        if (hasNE(r) && name(r) == "EP") beforeEP = false;
    }

    for (int r = 1; r < rows; ++r)
        for (int c = 3; c < grid.ColCount(); ++c)
            if (grid.Cell(c, r) == " ") grid.SetCell(c, r, "");

    const int colR = ColumnOf(grid, "R");
    const int colR2 = ColumnOf(grid, "R2");
    if (colR >= 0)
        for (int r = 1; r < rows; ++r) {
            if (!Filled(grid.Cell(colR, r))) continue;
            const double radius = std::fabs(LenientFloat(grid.Cell(colR, r)));
            // Tested before the cell is rewritten, so a refused row keeps the radius text as
            // typed. Without an R2 entry a zero radius passes here and is judged by ReadIPRows.
            if (radius < kZero && colR2 >= 0 && Filled(grid.Cell(colR2, r)))
                return refuse(name(r) + " 첫 반지름은  0.0 이 될 수 없습니다.");
            grid.SetCell(colR, r, Decimals4(radius));
        }
    if (colR2 >= 0)
        for (int r = 1; r < rows; ++r)
            if (Filled(grid.Cell(colR2, r)))
                grid.SetCell(colR2, r, Decimals4(std::fabs(LenientFloat(grid.Cell(colR2, r)))));

    // Stops at the first row without coordinates, leaving `first` at -1 if no start was met.
    for (int r = 1; r < rows && hasNE(r); ++r)
        if (!Filled2(name(r)) || name(r) == "BP") {
            first = r;
            grid.SetCell(0, r, "BP");
            break;
        }
    // The end of the grid counts as the empty row after its last filled one.
    for (int r = 1; r <= rows; ++r) {
        if (r == rows || !hasNE(r)) {
            // At least two filled rows are needed. With rows 1 to 4 filled and row 5 empty, r
            // reaches 5, and row 4 becomes the last and is named "EP".
            if (r >= 3) {
                last = r - 1;
                grid.SetCell(0, last, "EP");
            }
            break;
        }
        // A named EP ends the list even when filled rows follow it.
        if (name(r) == "EP") {
            last = r;
            break;
        }
    }

    if (first > 0 && last > 0 && first < last) {
        for (int r = first + 1; r <= last && hasNE(r); ++r) {
            // Column 1 is N and column 2 is E, while getDist takes E first. Both ends of each leg
            // are parsed, so the BP row is verified as well.
            double n0, e0, n1, e1;
            if (!CellNumber(grid.Cell(1, r - 1), n0) || !CellNumber(grid.Cell(2, r - 1), e0))
                return refuse(RowText(r - 1, " 번째 데이터에 이상이 있습니다."));
            if (!CellNumber(grid.Cell(1, r), n1) || !CellNumber(grid.Cell(2, r), e1))
                return refuse(RowText(r, " 번째 데이터에 이상이 있습니다."));
            if (getDist(e0, n0, e1, n1) > kMaxLeg) return refuse("IP간의 거리가 10KM 이상입니다.");
        }
        return 1;
    }
    // Reached when either end was not found or the BP row does not lie above the EP row.
    return refuse("BP / EP 데이터에 이상이 있습니다.");
}

int ReadIPRows(const TCellTable& grid, int type, int first, int last, std::vector<tagIP>& list,
               const TNotify& notify)
{
    auto refuse = [&](std::string text) {
        Tell(notify, std::move(text), kCaution, true);
        return -1;
    };
    for (int row = first; row <= last; ++row) {
        const std::string name = grid.Cell(0, row);
        std::string tR = grid.Cell(3, row);
        // Column 4 is A1 in a clothoid grid and X in a cubic one, so a cubic record carries its X
        // in A1.
        std::string tA1 = grid.Cell(4, row);
        std::string tA2 = type == ipClothoid ? grid.Cell(5, row) : std::string();
        std::string tR2 = type == ipClothoid ? grid.Cell(6, row) : std::string();
        const bool fR = Filled(tR), fA1 = Filled(tA1), fA2 = Filled(tA2), fR2 = Filled(tR2);
        std::string kind;
        if (type == ipClothoid) {
            const double r = std::fabs(LenientFloat(tR));
            // R2 alone does not prevent a straight, nor does R2 beside R without parameters
            // prevent a circle: the ovoid needs both radii and at least one of A1 and A2.
            if (!fR && !fA1 && !fA2) {
                kind = ElemText::Line;
            } else if (fR && !fA1 && !fA2) {
                kind = ElemText::Circle;
                if (r < kZero) return refuse(name + " 단곡선의 반지름이 0 입니다.");
            } else if (fR && fR2) {
                const double r2 = std::fabs(LenientFloat(tR2));
                kind = ElemText::Ovoid;
                if (r < kZero && r2 < kZero) return refuse(name + " 난형의 반지름이 0 입니다.");
                // One zero radius leaves a plain clothoid on the side of the other.
                if (r < kZero) {
                    if (std::string_view(tA1) < std::string_view(tA2)) {
                        tA1 = tA2;
                        tA2.clear();
                    }
                    kind = ElemText::Clothoid;
                } else if (r2 < kZero) {
                    // An empty text sorts before any other, so A1 "150" with A2 empty moves "150"
                    // to A2 and clears A1.
                    if (std::string_view(tA1) > std::string_view(tA2)) {
                        tA2 = tA1;
                        tA1.clear();
                    }
                    kind = ElemText::Clothoid;
                }
            } else if (fR) {
                kind = ElemText::Clothoid;
                if (r < kZero || (std::fabs(LenientFloat(tA1)) < kZero && std::fabs(LenientFloat(tA2)) < kZero))
                    return refuse(name + " 클로소이드 반지름/파라미터 0 입니다.");
            }
        } else {
            if (!fR && !fA1)
                kind = ElemText::Line;
            else if (fR && !fA1)
                kind = ElemText::Circle;
            else if (fR)
                kind = ElemText::Cubic;
        }
        // The kind is still empty when a parameter was typed without R. The first and last rows
        // may stay so, since no curve is formed at the ends.
        if (kind.empty() && row > first && row < last) return refuse(name + " 데이터에 이상이 있습니다.");

        tagIP rec;
        rec.Name = name;
        rec.Type = kind;
        // An empty cell is accepted and leaves the record's default; only filled text has to
        // parse.
        auto number = [&](const std::string& text, double& v) { return !Filled(text) || CellNumber(text, v); };
        if (!CellNumber(grid.Cell(1, row), rec.N) || !CellNumber(grid.Cell(2, row), rec.E) ||
            !number(tR, rec.R) || !number(tR2, rec.R2) || !number(tA1, rec.A1) || !number(tA2, rec.A2)) {
            // Only this failure empties the list; the refusals above return with the records
            // appended so far still in it.
            list.clear();
            Tell(notify, FormatC("%d", row) + " 번째" + " 데이터에 이상이 있습니다.", kCaution, false);
            return -1;
        }
        list.push_back(std::move(rec));
    }
    return static_cast<int>(list.size());
}

int ReadSubwayIPRows(const TCellTable& grid, int first, int last, std::vector<tagIPSub>& list,
                     const TNotify& notify)
{
    using F = tagIPSub;
    // Marks where this call's records begin, so that earlier ones are neither re-signed nor
    // counted.
    const std::size_t start = list.size();
    for (int row = first; row <= last; ++row) {
        // Indexed by grid column, so v[0], the name, stays unused. Blank optional cells remain 0,
        // whereas N and E must parse.
        double v[10] = {};
        bool ok = CellNumber(grid.Cell(1, row), v[1]) && CellNumber(grid.Cell(2, row), v[2]);
        for (int c = 3; ok && c <= 9; ++c)
            if (Filled(grid.Cell(c, row))) ok = CellNumber(grid.Cell(c, row), v[c]);
        if (!ok) {
            Tell(notify, FormatC("%d", row) + " 번째" + " 데이터에 이상이 있습니다.", kCheck, false);
            return -1;
        }
        // The typed sign is discarded; the turn direction decides it in the second loop.
        const double R = std::fabs(v[3]);
        const double ipSta = v[4], L = v[5], aOuter = v[6], bInner = v[7], gauge = v[8], ia = v[9];
        tagIPSub rec;
        rec[F::N] = v[1];
        rec[F::E] = v[2];
        // Without a radius there is no curve to derive, and the derived fields keep their
        // defaults.
        if (R > 0.0) {
            const TSubwayCurve s = DeriveSubwayCurve(R, L, aOuter, gauge);
            rec[F::Rv] = s.Rv;
            rec[F::CL1] = rec[F::CL2] = s.Lc;
            rec[F::A1] = rec[F::A2] = s.A;
            rec[F::Lc] = s.Lc;
            rec[F::Shift] = s.P;
        }
        rec[F::REntered] = R;
        rec[F::L1] = rec[F::L2] = L;
        rec[F::AOuter] = aOuter;
        rec[F::BInner] = bInner;
        rec[F::Gauge] = gauge;
        rec[F::IPSta] = ipSta;
        rec[F::IA] = ia;
        list.push_back(rec);
    }
    // A collinear IP counts as turning counter-clockwise.
    for (std::size_t i = start + 1; i + 1 < list.size(); ++i) {
        tagIPSub& r = list[i];
        const int c = CCW(list[i - 1][F::E], list[i - 1][F::N], r[F::E], r[F::N], list[i + 1][F::E],
                          list[i + 1][F::N]);
        if (c < 0 && r[F::Rv] < 0.0) {
            r[F::Rv] = std::fabs(r[F::Rv]);
            r[F::REntered] = std::fabs(r[F::REntered]);
        } else if (c >= 0 && r[F::Rv] >= 0.0) {
            r[F::Rv] = -std::fabs(r[F::Rv]);
            r[F::REntered] = -std::fabs(r[F::REntered]);
        }
    }
    return static_cast<int>(list.size() - start);
}
