/*
 * Turns the IP grid into IPT2 text and back, prints computed IP lists as reports, and reads those
 * reports and a VIP list into a grid. The readers split the text with Lines, take fields off a
 * line with TCutter and fill a working table that replaces the caller's grid after the last line
 * has passed. Writers and readers are tied by layout: the IPT2 pair shares IPT2Columns, and the
 * report reader depends on the blanks, brackets and equals signs that TransitionReport and
 * SubwayIPReportText print. A change to a printed line therefore needs the matching change in
 * ReadReport.
 */
#include "IPFiles.h"

#include "Format.h"
#include "Geomex.h"
#include "IPGridRows.h"
#include "TextCodec.h"

#include <algorithm>
#include <cmath>
#include <optional>

namespace {

constexpr const char* kCaution = "주의";
constexpr const char* kInfo = "확인";
constexpr const char* kNotIPFile = "IP 파일이 아닙니다!!";
constexpr const char* kDamagedIPFile = "IP 파일 형태가 틀립니다.";

// An empty notify drops the message; the caller returns its failure code either way, so callers
// need no test of their own.
void Tell(const TNotify& notify, std::string text, const char* caption)
{
    if (notify) notify(TNotice{std::move(text), caption, true});
}

// The lines of a file, whole; none when a line is longer than MaxIPFileLine.
// The text after the last line end is a line when it is not empty.
std::optional<std::vector<std::string_view>> Lines(std::string_view text)
{
    // The views point into `text`, so the file's bytes must outlive them.
    std::vector<std::string_view> lines;
    std::size_t pos = 0;
    // An empty line between others is kept, but a closing line end adds none: "a\r\n\r\nb\r\n"
    // gives "a", "" and "b". The report readers stop at such an empty line.
    while (pos < text.size()) {
        std::size_t end = text.find('\n', pos);
        if (end == std::string_view::npos) end = text.size();
        std::string_view line = text.substr(pos, end - pos);
        if (!line.empty() && line.back() == '\r') line.remove_suffix(1);
        // The CR is already off here, so a line of exactly 65536 bytes followed by CR LF still
        // passes.
        if (line.size() > MaxIPFileLine) return std::nullopt;
        lines.push_back(line);
        pos = end + 1;
    }
    return lines;
}

// Fields taken off a line one after another, each with its own separators:
// leading separators are skipped, the field runs to the next separator, and
// reading goes on after it.
class TCutter {
public:
    explicit TCutter(std::string_view line) : rest_(line) {}
    // Empty fields cannot come out: with "," the text "a,,b" gives "a" and then "b", so what
    // follows moves up one place. That is why IPT2Text writes "N" for an empty cell. A returned
    // field has at least one character, which callers rely on when they look at its front().
    std::optional<std::string_view> Next(std::string_view seps)
    {
        const std::size_t start = rest_.find_first_not_of(seps);
        // Emptying the rest makes later calls return none too, whatever their separators, so a
        // caller may cut several fields in a row and test them together.
        if (start == std::string_view::npos) {
            rest_ = {};
            return std::nullopt;
        }
        const std::size_t end = rest_.find_first_of(seps, start);
        const std::string_view field = rest_.substr(start, end == std::string_view::npos ? end : end - start);
        rest_ = end == std::string_view::npos ? std::string_view() : rest_.substr(end + 1);
        return field;
    }

private:
    std::string_view rest_;
};

std::string_view LeftTrimmed(std::string_view s)
{
    const std::size_t p = s.find_first_not_of(" \t");
    return p == std::string_view::npos ? std::string_view() : s.substr(p);
}

bool StartsNoCase(std::string_view s, std::string_view prefix)
{
    return s.size() >= prefix.size() && SameText(s.substr(0, prefix.size()), prefix);
}

// A number of a file as the grid shows it: the leading number, general format;
// none for a number that is not finite, which no grid cell can carry back.
std::optional<std::string> General(std::string_view field)
{
    // Text behind the number is ignored, which lets the report reader pass a piece such as "
    // 100.0000 CL2 " cut out between two equals signs.
    double v = 0.0;
    if (!FiniteLeadingFloat(field, v)) return std::nullopt;
    return FloatToStr(v);
}

// Whether a text as typed names a number that is not finite ("1e400", "inf").
bool NonFinite(std::string_view text)
{
    double v = 0.0;
    return !FiniteLeadingFloat(text, v);
}

// The IPT2 file's refusal of a number that is not finite: the number as written (its field, without
// the blanks around it), its line (from 1) and what it is.
void TellDamaged(const TNotify& notify, std::size_t line, const std::string& what, std::string_view written)
{
    // Keeps the first word of the field: "  1e400 x" is shown as 1e400, and a field of blanks as
    // an empty pair of quotes.
    const std::size_t from = written.find_first_not_of(" \t");
    std::string_view number = from == std::string_view::npos ? std::string_view() : written.substr(from);
    number = number.substr(0, std::min(number.find_first_of(" \t"), number.size()));
    constexpr std::size_t kLongest = 40;  // a damaged line may be long: the message names its start
    std::string shown = Cp949ToUtf8(number.substr(0, kLongest));
    if (number.size() > kLongest) shown += "…";
    Tell(notify,
         std::string(kDamagedIPFile) + "\n\n" + std::to_string(line) + " 번째 줄: " + what + " \"" + shown +
             "\" 값이 숫자가 아닙니다.",
         kCaution);
}

// Writes a cell, growing the table by a row when `row` reaches its end; cells
// beyond the table's columns are dropped.
void Put(TCellTable& grid, int col, int row, std::string text)
{
    // The row is added before the column is tested, so a write to a dropped column still lengthens
    // the table.
    if (row >= grid.RowCount()) grid.SetRowCount(row + 1);
    if (col < grid.ColCount()) grid.SetCell(col, row, std::move(text));
}

// Grid columns of the IPT2 fields after name, N and E, by type word.
const std::vector<int>& IPT2Columns(int type)
{
    // The order inside each list is the order of the fields in the file, not of the grid: a
    // clothoid row has column 6 between columns 3 and 4. Writer and reader both take it from here,
    // and changing it makes existing files read into the wrong columns.
    static const std::vector<int> columns[3] = {{3, 6, 4, 5}, {3, 4}, {3, 4, 5, 6, 7, 8, 9}};
    return columns[type >= 0 && type <= 2 ? type : 0];
}

// The numbers of a report, fixed with `places` decimals; remembers whether one was not finite, for
// which no text stands: such a report is not written.
class TReportNumbers {
public:
    // Once a bad number has passed, the flag stays false, so one test of Finite() at the end
    // covers the whole report. The object has to be shared by reference, since a copy would keep a
    // flag of its own.
    std::string operator()(double v, int places)
    {
        finite_ = finite_ && std::isfinite(v);
        return FormatC("%.*f", places, v);
    }
    std::string Point(double n, double e, int places)
    {
        return "(" + (*this)(n, places) + "," + (*this)(e, places) + ")";
    }
    bool Finite() const { return finite_; }

private:
    bool finite_ = true;
};

}  // namespace

int IPRowsTaken(const TCellTable& grid)
{
    // The count is set before the "EP" test so that the "EP" row itself is included: four filled
    // rows with "EP" in row 3 give 3. A first row without both coordinates gives 0.
    int rows = 0;
    for (int r = 1; r < grid.RowCount() && Filled2(grid.Cell(1, r)) && Filled2(grid.Cell(2, r)); ++r) {
        rows = r;
        if (grid.Cell(0, r) == "EP") break;
    }
    return rows;
}

bool IPT2Text(const TCellTable& grid, int type, const std::string& startSta, std::string& out)
{
    const int rows = IPRowsTaken(grid);
    if (rows < 2) return false;
    // IPs below a row without both coordinates (an empty row inserted between
    // IPs) would be left out of the file unseen: the apply refuses such a grid,
    // and so does the file.
    if (grid.Cell(0, rows) != "EP")
        for (int r = rows + 1; r < grid.RowCount(); ++r)
            if (Filled2(grid.Cell(1, r)) && Filled2(grid.Cell(2, r))) return false;
    const std::vector<int>& cols = IPT2Columns(type);
    bool ovoid = false;
    std::string lines;
    for (int r = 1; r <= rows; ++r) {
        std::string name = grid.Cell(0, r);
        if (!Filled(name)) name = r == 1 ? "BP" : r == rows ? "EP" : "IP" + std::to_string(r);
        std::string line = name;
        std::vector<int> fields = {1, 2};
        fields.insert(fields.end(), cols.begin(), cols.end());
        for (int c : fields) {
            const std::string& cell = grid.Cell(c, r);
            if (Filled(cell) && NonFinite(cell)) return false;
            // A clothoid row with an empty column 6 becomes, for example,
            // "IP2,100,200,300,N,100,100".
            line += "," + (Filled(cell) ? cell : std::string("N"));
        }
        // One filled cell in column 6 changes the type word of the whole file to ClothoidPart.
        // ReadIPT2Text maps both words to the same type, so the column layout does not depend on
        // it.
        if (type == ipClothoid && Filled(grid.Cell(6, r))) ovoid = true;
        // A clothoid line must hold six commas, one before each field after the name. A cell typed
        // as "1,200" makes it seven and refuses the grid.
        if (name.find(',') != std::string::npos ||
            std::count(line.begin(), line.end(), ',') != static_cast<std::ptrdiff_t>(fields.size()))
            return false;
        lines += Utf8ToCp949(line) + "\r\n";
    }
    if (NonFinite(startSta)) return false;
    const char* word = type == ipCubic ? "Cubic" : type == ipSubway ? "ClothoidSub" : ovoid ? "ClothoidPart" : "Clothoid";
    // The reader finds things by position: type word on the second line, start station on the
    // third, row count on the fourth, rows from the fifth. `out` is assigned after the last check,
    // so a refused grid leaves it as it was.
    out = std::string("IPT2\r\n") + word + "\r\n" + Utf8ToCp949(startSta) + "\r\n" + std::to_string(rows) + "\r\n" +
          lines;
    return true;
}

int ReadIPT2Text(std::string_view text, TCellTable& grid, std::string& startSta, const TNotify& notify)
{
    const auto lines = Lines(text);
    if (!lines) return 0;
    // Past the last line this gives an empty view, so the header checks below need no size tests
    // of their own.
    const auto line = [&](std::size_t i) { return i < lines->size() ? (*lines)[i] : std::string_view(); };
    if (!SameText(line(0), "IPT2")) {
        Tell(notify, kNotIPFile, kCaution);
        return 0;
    }
    int type;
    if (SameText(line(1), "Clothoid") || SameText(line(1), "ClothoidPart")) type = ipClothoid;
    else if (SameText(line(1), "Cubic")) type = ipCubic;
    else if (SameText(line(1), "ClothoidSub")) type = ipSubway;
    else {
        Tell(notify, kNotIPFile, kCaution);
        return 0;
    }
    // A number that is not finite refuses the file with its message, the IP count too: read through
    // its digits, "1.#INF" or "1e400" counted one IP.
    if (NonFinite(line(3))) {
        TellDamaged(notify, 4, "IP 수", line(3));
        return 0;
    }
    const int n = LeadingInt(line(3));
    // The count must fit the lines behind the four header lines before any row is made: six lines
    // with a count of 3 leave two rows and fail. The min keeps the unsigned subtraction from
    // wrapping when the file has fewer than four lines.
    if (n <= 0 || static_cast<std::size_t>(n) > lines->size() - std::min<std::size_t>(lines->size(), 4)) return 0;
    if (NonFinite(line(2))) {
        TellDamaged(notify, 3, "시점 스테이션", line(2));
        return 0;
    }
    TCellTable out = grid;
    const std::vector<int>& cols = IPT2Columns(type);
    const std::vector<std::string>& headers = IPGridHeaders(type);
    for (int r = 1; r <= n; ++r) {
        // Row 1 is at index 4, the fifth line; messages count lines from 1 and so use at + 1.
        const std::size_t at = 3 + static_cast<std::size_t>(r);
        TCutter cut(line(at));
        const auto name = cut.Next(","), north = cut.Next(","), east = cut.Next(",");
        if (!name || !north || !east) return 0;
        // Gives back 0 so that a check can report and leave the reader in one statement.
        const auto damaged = [&](int col, std::string_view field) {
            TellDamaged(notify, at + 1, Cp949ToUtf8(*name) + " " + headers[static_cast<std::size_t>(col)], field);
            return 0;
        };
        if (NonFinite(*north)) return damaged(1, *north);
        if (NonFinite(*east)) return damaged(2, *east);
        // The end names come from the position and not from the file; a file with a single row
        // names it "BP".
        Put(out, 0, r, r == 1 ? "BP" : r == n ? "EP" : Cp949ToUtf8(*name));
        Put(out, 1, r, Cp949ToUtf8(*north));
        Put(out, 2, r, Cp949ToUtf8(*east));
        // The table started as a copy of the old grid, so the cells are blanked first; otherwise a
        // field "N", which writes nothing, would leave the earlier value standing.
        for (int c : cols) Put(out, c, r, "");
        for (int c : cols) {
            const auto field = cut.Next(",");
            if (!field) return 0;
            // The first letter alone decides, and it must be tested before the number check.
            if (field->front() == 'N') continue;
            if (NonFinite(*field)) return damaged(c, *field);
            Put(out, c, r, Cp949ToUtf8(*field));
        }
    }
    grid = std::move(out);
    startSta = Cp949ToUtf8(line(2));
    return 1;
}

// ---- reports ----

namespace {

template <class Record, class Fn>
void EachRecord(const std::vector<Record>& list, Fn fn)
{
    // A list of one record passes it as first and last at once.
    for (std::size_t i = 0; i < list.size(); ++i) fn(list[i], static_cast<int>(i) + 1, i == 0, i + 1 == list.size());
}

std::string TransitionReport(const std::vector<tagIP>& list, bool cubic)
{
    TReportNumbers F;
    const auto Point = [&F](double n, double e, int places) { return F.Point(n, e, places); };
    std::string out;
    const auto line = [&out](const std::string& s) { out += s + "\r\n"; };
    EachRecord(list, [&](const tagIP& ip, int k, bool first, bool last) {
        const std::string head = "IP" + std::to_string(k) + "  " + Point(ip.N, ip.E, 4);
        const double s = ip.Sta;
        // End points have a station on their head line and no curve. ReadReport recognises them by
        // that "STA", so the form of this line matters.
        if (first || last) {
            line(head + "   STA = " + F(s, 4));
            if (first && last && !cubic) line("   STA = " + F(s, 4));
            return;
        }
        line(head + "\t R = " + F(ip.R, 4) + "  RL = " + F(ip.RL, 4));
        // Both X values are printed from A1, since CalcRoadFromIP also takes A1 for both
        // transitions of a cubic curve.
        if (cubic)
            line("\t CL1 = " + F(ip.CL1, 4) + " X1 = " + F(ip.A1, 4) + " CL2 = " + F(ip.CL2, 4) + " X2 = " + F(ip.A1, 4));
        else {
            line("\t CL1 = " + F(ip.CL1, 4) + " A1 = " + F(ip.A1, 4) + " CL2 = " + F(ip.CL2, 4) + " A2 = " + F(ip.A2, 4));
            line("\t TL1 = " + F(ip.TL1, 4) + "  TL2 = " + F(ip.TL2, 4));
        }
        // Sta is where the curve begins, and the other stations add up the pieces: with Sta 100,
        // CL1 50, RL 80 and CL2 50 the four lines show 100, 150, 230 and 280.
        line(std::string(cubic ? "\t BTC  " : "\t BTC ") + Point(ip.BTCN, ip.BTCE, 4) + "   STA = " + F(s, 4));
        line("\t BC   " + Point(ip.BCN, ip.BCE, 4) + "   STA = " + F(s + ip.CL1, 4));
        line("\t EC   " + Point(ip.ECN, ip.ECE, 4) + "   STA = " + F(s + ip.CL1 + ip.RL, 4));
        line("\t ETC  " + Point(ip.ETCN, ip.ETCE, 4) + "   STA = " + F(s + ip.CL1 + ip.RL + ip.CL2, 4));
    });
    return F.Finite() ? out : std::string();
}

}  // namespace

std::string ClothoidIPReportText(const std::vector<tagIP>& list) { return TransitionReport(list, false); }
std::string CubicIPReportText(const std::vector<tagIP>& list) { return TransitionReport(list, true); }

std::string SubwayIPReportText(const std::vector<tagIPSub>& list)
{
    using S = tagIPSub;
    TReportNumbers F;
    const auto Point = [&F](double n, double e, int places) { return F.Point(n, e, places); };
    std::string out = "Subway\r\n";
    const auto line = [&out](const std::string& s) { out += s + "\r\n"; };
    EachRecord(list, [&](const tagIPSub& ip, int k, bool first, bool last) {
        const std::string head = "IP" + std::to_string(k) + "  " + Point(ip[S::N], ip[S::E], 3);
        if (first || last) {
            line(head + "   STA = " + F(ip[S::IPSta], 3));
            return;
        }
        line(head + "\t R = " + F(ip[S::Rv], 3) + "  RL = " + F(ip[S::RL], 3));
        line("\t CL1 = " + F(ip[S::CL1], 3) + " A1 = " + F(ip[S::A1], 3) + " CL2 = " + F(ip[S::CL2], 3) +
             " A2 = " + F(ip[S::A2], 3));
        // The head line printed Rv, this one prints REntered. When the report is read back, Rorg
        // overwrites the radius taken from the head line, so column 3 ends up with the REntered
        // value.
        line("\t Rorg = " + F(ip[S::REntered], 3) + " Cl1org = " + F(ip[S::L1], 3) + " Cl2org = " + F(ip[S::L2], 3));
        line("\t A' = " + F(ip[S::AOuter], 3) + " B = " + F(ip[S::BInner], 3) + " D = " + F(ip[S::Gauge], 3));
        // IA is held in degrees, minutes and seconds; it goes through decimal degrees and back to
        // be written with six fixed decimals.
        line("\t Sta = " + F(ip[S::IPSta], 3) + " IA = " + F(DEGToDMSFixed(DMSToDEG(ip[S::IA]), 6), 6));
        line("\t TL1 = " + F(ip[S::TL1], 3) + "  TL2 = " + F(ip[S::TL2], 3));
        line("\t BTC " + Point(ip[S::BTCN], ip[S::BTCE], 3) + "   STA = " + F(ip[S::StartSta], 3));
        line("\t BC   " + Point(ip[S::BCN], ip[S::BCE], 3) + "   STA = " + F(ip[S::BCSta], 3));
        line("\t EC   " + Point(ip[S::ECN], ip[S::ECE], 3) + "   STA = " + F(ip[S::ECSta], 3));
        line("\t ETC  " + Point(ip[S::ETCN], ip[S::ETCE], 3) + "   STA = " + F(ip[S::ETCSta], 3));
    });
    return F.Finite() ? out : std::string();
}

namespace {

enum class TReport { Clothoid, Cubic, Subway };

// An interior IP spans several lines: the one starting with "I" fills coordinates and radius and
// leaves r where it is, and the indented "C" line below fills the rest and moves r on. An end
// point has its station on the "I" line and moves r there.
int ReadReport(TReport kind, std::string_view text, TCellTable& grid, std::string& startSta, const TNotify& notify)
{
    const auto lines = Lines(text);
    if (!lines) return 0;
    const bool subway = kind == TReport::Subway;
    std::size_t i = 0;
    if (subway) {
        if (lines->empty() || !StartsNoCase((*lines)[0], "Subway")) {
            Tell(notify, "지하철 선형이 아닙니다", kInfo);
            return 0;
        }
        i = 1;
    } else if (!lines->empty() && SameText((*lines)[0], "IPT2")) {
        return ReadIPT2Text(text, grid, startSta, notify);
    }
    TCellTable out = grid;
    std::string start = startSta, lastSta;
    // A number that is not finite fails the reading as a missing one does.
    bool nonFinite = false;
    // A bad number gives an empty text and lets the scan run on; the flag is tested once, before
    // the caller's grid is replaced.
    const auto general = [&nonFinite](std::string_view field) {
        std::optional<std::string> text = General(field);
        nonFinite = nonFinite || !text;
        return text.value_or(std::string());
    };
    int r = 1;
    // An empty line ends the report. The test also guarantees that line[0] exists in the body.
    for (; i < lines->size() && !(*lines)[i].empty(); ++i) {
        const std::string_view line = (*lines)[i];
        if (line[0] == 'I') {
            TCutter cut(line);
            // Two blanks must stand before the bracket. In "IP1  (100.0000,200.0000)" the first
            // ends the tag and the second becomes the gap; with one blank the cut at "(" would
            // swallow the coordinates and the line would fail.
            const auto tag = cut.Next(" "), gap = cut.Next("("), north = cut.Next(","), east = cut.Next(")");
            if (!tag || !gap || !north || !east) return 0;
            Put(out, 1, r, general(*north));
            Put(out, 2, r, general(*east));
            if (!subway && r == 1) Put(out, 0, r, "BP");
            const auto label = cut.Next("=");
            if (!label) return 0;
            const std::string_view what = LeftTrimmed(*label);
            if (StartsNoCase(what, "STA")) {
                const auto sta = cut.Next(" ");
                if (!sta) return 0;
                if (r == 1) start = general(*sta);
                if (subway) {
                    lastSta = general(*sta);
                    Put(out, 4, r, lastSta);
                }
                ++r;
            } else if (StartsNoCase(what, "R")) {
                const auto radius = cut.Next(" ");
                if (!radius) return 0;
                Put(out, 3, r, general(*radius));
            }
            continue;
        }
        const std::string_view body = LeftTrimmed(line);
        // The other indented lines (TL1, BTC, BC, EC, ETC) hold computed results and are passed
        // over.
        if (body.empty() || body[0] != 'C') continue;
        // The letter tells the reports apart: a clothoid "C" line has "A1", a cubic one has "X1"
        // and no "A".
        const char* need = kind == TReport::Cubic ? "X" : "A";
        if (body.find(need) == std::string_view::npos) {
            Tell(notify,
                 kind == TReport::Clothoid ? "크로소이드가 아닙니다"
                 : kind == TReport::Cubic  ? "3차 포물선이 아닙니다"
                                           : "지하철 크로소이드가 아닙니다",
                 kInfo);
            return 0;
        }
        if (subway) {
            // Takes the next three lines through the shared index i, so the outer loop does not
            // see them again.
            for (int k = 0; k < 3 && i + 1 < lines->size(); ++k) {
                const std::string_view next = LeftTrimmed((*lines)[++i]);
                TCutter cut(next);
                std::vector<std::string_view> f;
                // Cutting at "=" leaves each value at the front of the piece after its name: "Rorg
                // = 300.000 Cl1org = 50.000 Cl2org = 60.000" gives four pieces with 300 in f[1]
                // and 50 in f[2]. The "Sta" line has two values and so three pieces.
                const int want = !next.empty() && next[0] == 'S' ? 3 : 4;
                for (int n = 0; n < want; ++n)
                    if (const auto field = cut.Next("=")) f.push_back(*field);
                if (next.empty()) continue;
                if (next[0] != 'R' && next[0] != 'A' && next[0] != 'S') continue;
                if (static_cast<int>(f.size()) < want) return 0;
                if (next[0] == 'R') {
                    Put(out, 3, r, general(f[1]));
                    Put(out, 5, r, general(f[2]));
                } else if (next[0] == 'A') {
                    for (int c = 0; c < 3; ++c) Put(out, 6 + c, r, general(f[1 + static_cast<std::size_t>(c)]));
                } else {
                    Put(out, 4, r, general(f[1]));
                    Put(out, 9, r, general(f[2]));
                }
            }
        } else {
            TCutter cut(body);
            std::vector<std::string_view> f;
            // "CL1 = 50.0000 A1 = 100.0000 CL2 = 50.0000 A2 = 100.0000" splits into five pieces,
            // with A1 at the front of f[2] and A2 at the front of f[4].
            for (int n = 0; n < 5; ++n)
                if (const auto field = cut.Next("=")) f.push_back(*field);
            if (f.size() < 5) return 0;
            if (kind == TReport::Clothoid) {
                Put(out, 4, r, general(f[2]));
                Put(out, 5, r, general(f[4]));
            } else {
                double x = 0.0;
                if (!FiniteLeadingFloat(f[2], x)) return 0;
                // A length of 0.0001 or less goes back as an empty cell, not as a zero.
                Put(out, 4, r, std::fabs(x) > 0.0001 ? FloatToStr(x) : std::string());
            }
        }
        Put(out, 0, r, "IP" + std::to_string(r));
        ++r;
    }
    if (nonFinite) return 0;
    if (r > 1) {
        // r stands one past the last row filled. A subway report of a single row does not get the
        // name "EP".
        if (subway) {
            Put(out, 4, r - 1, lastSta);
            if (r - 1 > 1) Put(out, 0, r - 1, "EP");
        } else if (SortsBelowTwoBlanks(out.Cell(3, r - 1))) {
            Put(out, 0, r - 1, "EP");
        }
    }
    grid = std::move(out);
    startSta = start;
    return 1;
}

}  // namespace

int ReadClothoidIPReportText(std::string_view text, TCellTable& grid, std::string& startSta, const TNotify& notify)
{
    return ReadReport(TReport::Clothoid, text, grid, startSta, notify);
}

int ReadCubicIPReportText(std::string_view text, TCellTable& grid, std::string& startSta, const TNotify& notify)
{
    return ReadReport(TReport::Cubic, text, grid, startSta, notify);
}

int ReadSubwayIPReportText(std::string_view text, TCellTable& grid, std::string& startSta, const TNotify& notify)
{
    return ReadReport(TReport::Subway, text, grid, startSta, notify);
}

int ReadVIPListText(std::string_view text, TCellTable& grid)
{
    const auto lines = Lines(text);
    if (!lines) return 0;
    // Starts from a header and one empty row instead of a copy, so rows of the old grid do not
    // survive; the header texts are carried over next.
    TCellTable out(grid.ColCount(), 2);
    for (int c = 0; c < grid.ColCount(); ++c) out.SetCell(c, 0, grid.Cell(c, 0));
    int r = 1;
    for (const std::string_view line : *lines) {
        if (line.empty()) break;
        if (line[0] != 'V') continue;
        TCutter cut(line);
        const auto tag = cut.Next(" "), gap = cut.Next("("), sta = cut.Next(","), elev = cut.Next(")");
        if (!tag || !gap || !sta || !elev) return 0;
        // A VIP without a "Curve L" label gets the length 0; a length that is not finite clears
        // the optional and fails the reading below.
        std::optional<std::string> length = "0";
        if (const auto label = cut.Next("=")) {
            if (StartsNoCase(LeftTrimmed(*label), "Curve L"))
                if (const auto value = cut.Next("=")) length = General(*value);
        }
        const std::optional<std::string> station = General(*sta), elevation = General(*elev);
        if (!station || !elevation || !length) return 0;
        Put(out, 0, r, std::to_string(r));
        Put(out, 1, r, *station);
        Put(out, 2, r, *elevation);
        Put(out, 3, r, *length);
        ++r;
        // Runs after each stored row, so r names an existing empty row. A list without any "V"
        // line still gives the header and one empty row.
        if (r >= out.RowCount()) out.SetRowCount(r + 1);
    }
    grid = std::move(out);
    return 1;
}
