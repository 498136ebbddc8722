// Section outline grids as text.
#include "SectGrid.h"

#include "Format.h"
#include "Geomex.h"
#include "TextCodec.h"

#include <cmath>

namespace {

// Converts the text cells of one grid half to a list of pieces and back, and applies the checks
// and editing rules to those cells. ReadSectRows turns rows into pieces and ShowSectRows is its
// counterpart, both mirroring angles for the left half; SectRowToName runs the same reading to
// learn where it stops. No state is kept here: the caller passes in the tables, lists, side and
// unit, and must use the same side and unit for reading and showing. The edit helpers test their
// conditions first and return false with the cells untouched when one fails.
constexpr double kTwoPi = 6.283185307179586;

// Every number cell a reader takes must hold a number.
double Num(const TSectTable &t, int col, int row) { return StrToFloat(t.Cell(col, row)); }

// Coordinates in metres get four decimals, a tenth of a millimetre; angles get six, which in
// packed D.MMSS leaves two digits for hundredths of a second.
std::string Fixed4(double v) { return FormatFloat("0.0000", v); }
std::string Fixed6(double v) { return FormatFloat("0.000000", v); }

bool IsKind(const TSectTable &t, int row, const char *kind) { return t.Cell(scKind, row) == kind; }

} // namespace

std::string TSectTable::Cell(int col, int row) const
{
    if (row < 0 || row >= RowCount() || col < 0 || col >= SectGridCols) return {};
    return Rows[row][col];
}

void TSectTable::SetCell(int col, int row, const std::string &text)
{
    if (row < 0 || col < 0 || col >= SectGridCols) return;
    // Growing comes before the write, so a row just past the end is valid here, while a negative
    // row or a column outside the grid is ignored.
    if (row >= RowCount()) SetRowCount(row + 1);
    Rows[row][col] = text;
}

// A cell holding exactly one blank is neither filled nor empty, so one test cannot be replaced by
// the negation of the other.
bool CellFilled(const TSectTable &t, int col, int row) { return SortsAboveOneBlank(t.Cell(col, row)); }
bool CellEmpty(const TSectTable &t, int col, int row) { return SortsBelowOneBlank(t.Cell(col, row)); }

double GridAngleToRad(double angle, TAngleUnit unit) { return unit == auDMS ? DMSToRAD(angle) : DEGToRAD(angle); }
double RadToGridAngle(double rad, TAngleUnit unit)
{
    return unit == auDMS ? DEGToDMSFixed(RADToDEG(rad), 6) : RADToDEG(rad);
}

void ReadSectRows(const TSectTable &t, int side, TAngleUnit unit, TSegList &list)
{
    const bool left = side < 0;
    // The azimuth of a grid angle on this half.
    const auto azimuth = [&](double angle) {
        // On the left half a grid angle of 90 degrees becomes 2 pi - pi/2 = 3 pi/2, which points
        // to -x; on the right it stays pi/2, towards +x.
        const double a = GridAngleToRad(angle, unit);
        return left ? kTwoPi - a : a;
    };
    // A number the row needs; false for an empty cell, where the reading stops (a row still being
    // typed, or one filled in part, which the apply names).
    const auto num = [&](int col, int row, double &v) {
        if (CellEmpty(t, col, row)) return false;
        v = Num(t, col, row);
        return true;
    };
    list.clear();
    for (int r = 1; r < t.RowCount(); ++r) {
        TSeg piece;
        double radius = 0, a1 = 0, a2 = 0, x1 = 0, y1 = 0, x2 = 0, y2 = 0;
        if (IsKind(t, r, KindLineText)) {
            // The cells are taken left to right and the first empty one ends the reading, so a
            // cell after it is not converted and cannot throw.
            if (!num(scX1, r, x1) || !num(scY1, r, y1) || !num(scX2, r, x2) || !num(scY2, r, y2)) return;
            piece.SetLine(x1, y1, x2, y2);
        } else if (IsKind(t, r, KindArcText)) {
            if (!num(scRadius, r, radius)) return;
            if (CellFilled(t, scStart, r) && CellFilled(t, scEnd, r)) {
                // Two filled angles win over an interior angle in the same row, because this
                // branch is tried first.
                if (!num(scStart, r, a1) || !num(scEnd, r, a2) || !num(scX1, r, x1) || !num(scY1, r, y1)) return;
                piece.SetArc(radius, x1, y1, azimuth(a1), azimuth(a2));
            } else if (CellFilled(t, scAngle, r)) {
                double theta = 0;
                if (!num(scAngle, r, theta) || !num(scX1, r, x1) || !num(scY1, r, y1)) return;
                theta = GridAngleToRad(theta, unit);
                // The first arc starts straight up on either half. The left one uses 2 pi instead
                // of 0 so that subtracting the interior angle stays positive: 90 degrees gives an
                // end azimuth of 3 pi/2.
                a1 = left ? kTwoPi : 0.0;
                // A later arc starts at the azimuth, about its own centre, of
                // where the piece before it ends.
                if (!list.empty()) a1 = getAZM(x1, y1, list.back().EX, list.back().EY);
                // The interior angle opens counter-clockwise on the left and clockwise on the
                // right, so its sign depends on the half.
                a2 = left ? a1 - theta : a1 + theta;
                piece.SetArcEx(radius, x1, y1, a1, a2, theta);
            } else {
                return;
            }
        } else {
            return;
        }
        // Finite numbers far beyond any tunnel can still make a piece that is not (its length
        // overflows): the reading stops at its row, as at a row it cannot take.
        if (!SegFinite(piece) || !std::isfinite(SegLength(piece))) return;
        // One accepted row adds exactly one piece, so piece k comes from row k + 1; SectRowToName
        // counts on this.
        list.push_back(piece);
    }
}

void ShowSectRows(TSectTable &t, int side, TAngleUnit unit, const TSegList &list)
{
    const bool left = side < 0;
    // Row 1 survives the cut to two rows below, so it must be blanked first, or an arc shown there
    // would keep the X2 and Y2 of an earlier line. Column 0 is left alone.
    for (int r = 1; r < t.RowCount(); ++r)
        for (int c = scKind; c < SectGridCols; ++c) t.Rows[r][c].clear();
    t.SetRowCount(2);
    for (std::size_t k = 0; k < list.size(); ++k) {
        const TSeg &p = list[k];
        const int r = static_cast<int>(k) + 1;
        if (p.Kind == 1) {
            t.SetCell(scKind, r, KindLineText);
            t.SetCell(scX1, r, Fixed4(p.SX));
            t.SetCell(scY1, r, Fixed4(p.SY));
            t.SetCell(scX2, r, Fixed4(p.EX));
            t.SetCell(scY2, r, Fixed4(p.EY));
        } else {
            t.SetCell(scKind, r, KindArcText);
            t.SetCell(scRadius, r, Fixed4(p.Radius));
            t.SetCell(scX1, r, Fixed4(p.CX));
            t.SetCell(scY1, r, Fixed4(p.CY));
            if (p.AzmMode == 1) {
                // Undoes the mirroring of the reading: a left azimuth of 3 pi/2 is shown as 90
                // degrees.
                t.SetCell(scStart, r, Fixed6(RadToGridAngle(left ? kTwoPi - p.SAzm : p.SAzm, unit)));
                t.SetCell(scEnd, r, Fixed6(RadToGridAngle(left ? kTwoPi - p.EAzm : p.EAzm, unit)));
            } else {
                t.SetCell(scAngle, r, Fixed6(RadToGridAngle(p.Angle, unit)));
            }
            // A full turn is shown as no turn.
            for (int c : {scAngle, scStart, scEnd}) {
                // The comparison is made on the rounded text, so it also catches values a hair
                // off: a left start azimuth of 0 gives 2 pi - 0, shown as 0.000000, and a tiny
                // negative remainder loses its minus sign.
                const std::string &s = t.Rows[r][c];
                if (s == "360.000000" || s == "-360.000000" || s == "-0.000000") t.Rows[r][c] = "0.000000";
            }
        }
        // The table had two rows before the first piece, so three pieces end with five: the
        // header, the pieces and the empty row.
        t.AddRow();
    }
}

int SectRowToName(const TSectTable &t, int side, TAngleUnit unit)
{
    // The reading takes a piece a row until the row it stops at; where that is
    // depends on the half and the unit (a piece may overflow on one half only).
    TSegList pieces;
    ReadSectRows(t, side, unit, pieces);
    // With two pieces read the reading stopped at row 3. When all rows were read, this equals the
    // row count and the search below has nothing to visit.
    const int end = static_cast<int>(pieces.size()) + 1;
    for (int r = end; r < t.RowCount(); ++r)
        for (int c = scRadius; c < SectGridCols; ++c)
            if (CellFilled(t, c, r)) return end;
    return 0;
}

double NormalizeDegrees(double deg)
{
    if (deg >= 0) return deg;
    // The remainder keeps the sign of the dividend, so -270 stays -270 and one turn added gives
    // 90. An angle of 400 is returned unchanged and so still fails the 180-degree check.
    const double v = std::fmod(deg, 360.0);
    return v < 0 ? v + 360.0 : v;
}

bool CheckArcAngles(const TSectTable &t, TAngleUnit unit)
{
    // Packed angles must be unpacked before they are subtracted: 10.30 less 9.45 is 45 minutes, or
    // 0.75 degrees, not 0.85.
    const auto degrees = [unit](double v) { return unit == auDMS ? DMSToDEG(v) : v; };
    for (int r = 1; r < t.RowCount(); ++r) {
        if (!IsKind(t, r, KindArcText)) return true;
        double interior = 0.0;
        if (CellFilled(t, scStart, r) && CellFilled(t, scEnd, r))
            interior = degrees(Num(t, scEnd, r)) - degrees(Num(t, scStart, r));
        else if (CellFilled(t, scAngle, r))
            interior = degrees(Num(t, scAngle, r));
        else
            return true;
        // An arc passing straight up may end at a smaller angle than it starts: from 350 to 10
        // gives -340, normalized to 20, which passes.
        if (NormalizeDegrees(interior) > 180.0) return false;
    }
    return true;
}

bool CheckSegContinuity(const TSegList &list)
{
    // A hair over 0.1 m is allowed for, so that a gap typed as exactly 0.1 passes.
    constexpr double kGap = 0.1 + 1e-9;
    for (std::size_t k = 1; k < list.size(); ++k) {
        const double d = getDist(list[k - 1].EX, list[k - 1].EY, list[k].SX, list[k].SY);
        // Written as a negated comparison so that a distance that is not a number also fails. A
        // list of no piece or one piece passes.
        if (!(d <= kGap)) return false;
    }
    return true;
}

double SumSegLength(const TSegList &list)
{
    double sum = 0.0;
    // Adds the length stored in the piece, not one worked out again from its points.
    for (const TSeg &p : list) sum += p.Length;
    return sum;
}

// ---- editing rules ----

bool SectCellEditable(const TSectTable &t, int col, int row)
{
    if (IsKind(t, row, KindLineText)) return !(col == scRadius || col == scAngle || col == scStart || col == scEnd);
    if (IsKind(t, row, KindArcText)) {
        if (col == scX2 || col == scY2) return false;
        // The interior angle itself stays editable while both angles are filled; accepting one
        // goes through InteriorTyped, which empties them.
        if ((col == scStart || col == scEnd) && CellFilled(t, scAngle, row)) return false;
    }
    return true;
}

bool PrefillLineStart(TSectTable &t, int col, int row)
{
    if (row < 2 || col != scX1 || !IsKind(t, row, KindLineText) || !IsKind(t, row - 1, KindLineText)) return false;
    if (!CellEmpty(t, scX1, row) || !CellEmpty(t, scY1, row)) return false;
    // The text is copied as typed, without a conversion, so the joint has no rounding gap.
    t.SetCell(scX1, row, t.Cell(scX2, row - 1));
    t.SetCell(scY1, row, t.Cell(scY2, row - 1));
    return true;
}

bool JoinLineToAxis(TSectTable &t, int row, const TSeg &above)
{
    if (row < 2 || !IsKind(t, row, KindLineText)) return false;
    for (int c = scX1; c <= scY2; ++c)
        if (!CellEmpty(t, c, row)) return false;
    // The end comes from the piece because an arc row above has no end point in its cells. A piece
    // ending at (3.2, 1.5) gives a line from there to (0, 1.5).
    t.SetCell(scX1, row, Fixed4(above.EX));
    t.SetCell(scY1, row, Fixed4(above.EY));
    t.SetCell(scX2, row, Fixed4(0.0));
    t.SetCell(scY2, row, Fixed4(above.EY));
    return true;
}

bool AnglesToInterior(TSectTable &t, int row, TAngleUnit unit)
{
    if (!IsKind(t, row, KindArcText) || !CellFilled(t, scStart, row) || !CellFilled(t, scEnd, row) ||
        !CellEmpty(t, scAngle, row))
        return false;
    const double start = Num(t, scStart, row), end = Num(t, scEnd, row);
    // 45.30 less 10.45 in packed form is 45.5 - 10.75 = 34.75 degrees, packed again as 34.45.
    const double interior = unit == auDMS ? DEGToDMS(DMSToDEG(end) - DMSToDEG(start), 0) : end - start;
    // Tested before the first write, so the two angles are still in the row when the difference is
    // refused.
    if (!std::isfinite(interior)) return false;
    t.SetCell(scAngle, row, FloatToStr(interior));
    t.SetCell(scStart, row, "");
    t.SetCell(scEnd, row, "");
    return true;
}

bool InteriorTyped(TSectTable &t, int col, int row, const std::string &text)
{
    if (col != scAngle || row < 2 || !SortsAboveOneBlank(text)) return false;
    t.SetCell(scStart, row, "");
    t.SetCell(scEnd, row, "");
    return true;
}

// ---- default bottom lines ----

namespace {

// The first row from row 1 with an empty kind, a row added when there is none.
int TargetRow(TSectTable &t)
{
    for (int r = 1; r < t.RowCount(); ++r)
        if (CellEmpty(t, scKind, r)) return r;
    t.AddRow();
    return t.RowCount() - 1;
}

bool HasLine(const TSectTable &t, double x1, double y1, double x2, double y2)
{
    const double want[] = {x1, y1, x2, y2};
    for (int r = 1; r < t.RowCount(); ++r) {
        bool same = true;
        // The tolerance covers the rounding to four decimals: 3.14159 is written as 3.1416 and is
        // still found. Direction counts, so the same line listed from its other end is no match.
        for (int c = scX1; c <= scY2 && same; ++c)
            same = CellFilled(t, c, r) && std::fabs(LenientFloat(t.Cell(c, r)) - want[c - scX1]) <= 0.0001;
        if (same) return true;
    }
    return false;
}

void WriteLine(TSectTable &t, int row, double x1, double y1, double x2, double y2)
{
    t.SetCell(scKind, row, KindLineText);
    // The target row was chosen by its empty kind alone, so its other cells may hold text that
    // would otherwise stay beside the new line.
    t.SetCell(scRadius, row, "");
    t.SetCell(scAngle, row, "");
    t.SetCell(scX1, row, Fixed4(x1));
    t.SetCell(scY1, row, Fixed4(y1));
    t.SetCell(scX2, row, Fixed4(x2));
    t.SetCell(scY2, row, Fixed4(y2));
    t.SetCell(scStart, row, "");
    t.SetCell(scEnd, row, "");
}

} // namespace

TDefaultBottom AddDefaultBottomRows(TSectTable &left, TSectTable &right, const TSeg &lastLeft, const TSeg &lastRight)
{
    TDefaultBottom result;
    const double lx = lastLeft.EX, ly = lastLeft.EY, rx = lastRight.EX, ry = lastRight.EY;
    const double w = getDist(lx, ly, rx, ry);
    if (!IntersectLine(0.0, -w, 0.0, w, lx, ly, rx, ry)) return result;
    double cx = 0.0, cy = 0.0;
    // The crossing point is used only when the call returns 0; on both early returns the tables
    // are unchanged.
    if (ixy(0.0, -w, 0.0, w, lx, ly, rx, ry, cx, cy) != 0) return result;
    result.Crossed = true;
    const int leftRow = TargetRow(left);
    const int rightRow = TargetRow(right);
    result.LeftPresent = HasLine(left, lx, ly, cx, cy);
    // Both lines run from the outline end to the shared crossing point, so the halves meet on the
    // axis: ends at (-3, -1) and (3, -1) meet at (0, -1).
    if (!result.LeftPresent) WriteLine(left, leftRow, lx, ly, cx, cy);
    result.RightPresent = HasLine(right, rx, ry, cx, cy);
    if (!result.RightPresent) WriteLine(right, rightRow, rx, ry, cx, cy);
    return result;
}
