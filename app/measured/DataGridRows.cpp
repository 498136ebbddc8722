/*
 * Turns a measured point into a row of grid texts and back. The writer fills display copies first
 * and the full record from column 5 on, and the reader takes only the latter, so a column moved in
 * one must be moved in the other. The row for a reduced point starts as the ordinary row and has a
 * few cells overwritten.
 */
#include "DataGridRows.h"

#include "Format.h"
#include "ModelCommon.h"

#include <cmath>
#include <string_view>

namespace {

// `mask` and `wide` must ask for the same number of decimals, since the magnitude alone picks
// between them: 1234.5 goes through the mask, -2e15 through `wide`. Infinities and NaN also go to
// the mask.
std::string Fixed(double value, std::string_view mask, const char *wide)
{
    // The masked form keeps 15 significant digits; beyond that only the
    // exact decimal of the double reads back as itself.
    if (std::isfinite(value) && std::fabs(value) >= 1e15)
        return FormatC(wide, value);
    return FormatFloat(mask, value);
}

} // namespace

// These compare by string order and trim nothing: two blanks sort above one and count as filled,
// while a text starting with a tab counts as empty.
bool CellEmpty(const std::string &text) { return text < std::string(" "); }
bool CellFilled(const std::string &text) { return text > std::string(" "); }

std::string Fixed4(double value) { return Fixed(value, "0.0000", "%.4f"); }
std::string Fixed8(double value) { return Fixed(value, "0.00000000", "%.8f"); }

TGridRowTexts TunPntRowTexts(const TTunPnt &p)
{
    TGridRowTexts t;
    t[1] = p.rdoff == NoValue ? "" : Fixed4(p.rdoff);
    // The station decides, not the difference shown: without a station the cell stays blank
    // whatever diff_sta holds.
    t[2] = p.sta == NoValue ? "" : Fixed4(p.diff_sta);
    t[3] = Fixed4(p.sect_x);
    t[4] = Fixed4(p.z);
    t[5] = Fixed4(p.TargetSta);
    t[6] = std::to_string(p.err_no);
    t[7] = Fixed4(p.sd);
    t[8] = Fixed8(p.hzrad);
    t[9] = Fixed8(p.vrad);
    t[10] = Fixed4(p.n);
    t[11] = Fixed4(p.e);
    t[12] = Fixed4(p.z);
    t[13] = Fixed4(p.sta);
    t[14] = Fixed4(p.diff_sta);
    t[15] = Fixed4(p.rtoff);
    t[16] = Fixed4(p.elev);
    t[17] = Fixed4(p.eoff);
    t[18] = Fixed4(p.coff);
    t[19] = std::to_string(p.pie);
    t[20] = Fixed4(p.pie_dist);
    t[21] = Fixed4(p.onx);
    t[22] = Fixed4(p.ony);
    t[23] = Fixed4(p.rdoff);
    t[24] = Fixed4(p.sect_x);
    t[25] = Fixed4(p.sect_y);
    t[26] = Fixed4(p.bt_elev);
    t[27] = Fixed4(p.PH);
    t[28] = Fixed4(p.PR);
    t[29] = std::to_string(p.Which);
    return t;
}

TGridRowTexts ReducedTunPntRowTexts(const TTunPnt &p, double nominalSta)
{
    TGridRowTexts t = TunPntRowTexts(p);
    t[1] = Fixed4(p.rdoff);
    t[2] = Fixed4(p.diff_sta);
    // Column 5 is read back as TargetSta, so the nominal station takes the place of the point's
    // own target.
    t[5] = FloatToStr(nominalSta);
    t[6] = std::to_string(1);  // recomputed
    return t;
}

TTunPnt TunPntFromRowTexts(const TGridRowTexts &row)
{
    // Numbers come back as rounded in the cell: 12.34567 written with four decimals returns as
    // 12.3457.
    const auto num = [&row](int c) { return LenientFloat(row[c]); };
    TTunPnt p;
    p.TargetSta = num(5);
    p.err_no = LeadingInt(row[6]);
    p.sd = num(7);
    p.hzrad = num(8);
    p.vrad = num(9);
    p.n = num(10);
    p.e = num(11);
    p.z = num(12);
    p.sta = num(13);
    p.diff_sta = num(14);
    p.rtoff = num(15);
    p.elev = num(16);
    p.eoff = num(17);
    p.coff = num(18);
    p.pie = LeadingInt(row[19]);
    p.pie_dist = num(20);
    p.onx = num(21);
    p.ony = num(22);
    p.rdoff = num(23);
    p.sect_x = num(24);
    p.sect_y = num(25);
    p.bt_elev = num(26);
    p.PH = num(27);
    p.PR = num(28);
    p.Which = LeadingInt(row[29]);
    return p;
}
