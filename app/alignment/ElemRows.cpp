/*
 * Converts rows of cell text into elements of a TRoad and back, naming the first row that does not
 * convert. A row goes through ParseElemRow into an ElemRow and through AddElemRow into an
 * alignment. CheckElemRows has to run before ApplyElemRows when there are concentric rows, because
 * it writes the column 12 text the apply reads. ElemRowsFromRoad is the way back and writes texts
 * that ParseElemRow accepts. The reference path has its own route: ReadCSArcRows yields records,
 * and CalcCSRefArcText lays them out as a temporary alignment to pick one arc.
 */
#include "ElemRows.h"

#include "Format.h"
#include "Geomex.h"
#include "IPGeometry.h"
#include "TRoad.h"

#include <cmath>
#include <memory>
#include <numbers>

namespace {

constexpr double kPi = std::numbers::pi;
// Serves two purposes: a connecting line no longer than this is left out of the reference path,
// and two radii closer than this count as the same.
constexpr double kMinLength = 0.001;
// Longest texts the split cells hold: an ovoid's radius pair and the hidden column.
constexpr std::size_t kMaxPairText = 99;
constexpr std::size_t kMaxValuesText = 1023;

const char* const kCheck = "확인";
const char* const kCaution = "주의";
// These texts are both compared with cells and written to them, so a change here also changes
// which existing rows are recognised.
const char* const kClockwise = "시계";
const char* const kCounter = "반시계";
const char* const kIntoCurve = "접선->곡선";
const char* const kOutOfCurve = "곡선->접선";

enum class Kind { Other, Line, Circle, Clothoid, Ovoid, Cubic, Sine, Subway, CubicCS, ClothoidCS, LineCS, CircleCS };

// The cell must match a type text exactly; anything else, a trailing blank included, gives Other.
Kind KindOf(const std::string& type)
{
    static const std::pair<const char*, Kind> table[] = {
        {ElemText::Line, Kind::Line},         {ElemText::Circle, Kind::Circle},
        {ElemText::Clothoid, Kind::Clothoid}, {ElemText::Ovoid, Kind::Ovoid},
        {ElemText::Cubic, Kind::Cubic},       {ElemText::Sine, Kind::Sine},
        {ElemText::Subway, Kind::Subway},     {ElemText::CubicCS, Kind::CubicCS},
        {ElemText::ClothoidCS, Kind::ClothoidCS}, {ElemText::LineCS, Kind::LineCS},
        {ElemText::CircleCS, Kind::CircleCS},
    };
    for (const auto& [text, kind] : table)
        if (type == text) return kind;
    return Kind::Other;
}

// The ovoid is left out because its column 7 holds a pair, which ParseElemRow splits separately.
bool ReadsRadius(Kind k) { return k != Kind::Other && k != Kind::Line && k != Kind::LineCS && k != Kind::Ovoid; }
// The kinds whose columns 9 to 11 are read: parameter, azimuth and direction.
bool IsTransition(Kind k)
{
    return k == Kind::Clothoid || k == Kind::Ovoid || k == Kind::Cubic || k == Kind::Sine || k == Kind::Subway ||
           k == Kind::CubicCS || k == Kind::ClothoidCS;
}
// The kinds that need a reference arc in column 12, which CheckElemRows obtains for them.
bool IsConcentric(Kind k)
{
    return k == Kind::CubicCS || k == Kind::ClothoidCS || k == Kind::LineCS || k == Kind::CircleCS;
}
// Numbers the hidden column must hold for a kind.
std::size_t HiddenValues(Kind k) { return k == Kind::Subway ? 4 : IsConcentric(k) ? 9 : 0; }

// Parts between commas, empty parts skipped; each converted leniently.
std::vector<double> SplitNumbers(const std::string& text)
{
    std::vector<double> values;
    std::size_t pos = 0;
    // The bound includes the text's length, so a trailing comma leads to one more empty part,
    // which is skipped. As "300,,150" gives two values and not three, callers can rely only on the
    // number of values, not on the place between commas.
    while (pos <= text.size()) {
        const std::size_t comma = text.find(',', pos);
        const std::string part = text.substr(pos, comma == std::string::npos ? std::string::npos : comma - pos);
        if (!part.empty()) values.push_back(LenientFloat(part));
        if (comma == std::string::npos) break;
        pos = comma + 1;
    }
    return values;
}

struct ElemRow {
    Kind kind = Kind::Other;
    double sta1 = 0, n1 = 0, e1 = 0, sta2 = 0, n2 = 0, e2 = 0;
    double R = 0;            // signed by column 8
    double rMin = 0, rMax = 0;  // ovoid, signed
    // The azimuth is held in radians, converted from the packed cell.
    double A = 0, az = 0;
    // 1 for a transition running from tangent into curve, 0 otherwise.
    int flag = 0;
    // Stays empty unless column 12 was asked for and the kind needs it.
    std::vector<double> hidden;
};

// Every cell the row's type reads, converted; false at the first that is not
// what it must be. `withHidden` false leaves column 12 out (a concentric row
// gets it from the check).
bool ParseElemRow(const TCellTable& t, int row, ElemRow& out, bool withHidden)
{
    // Clears what an earlier row left, since fields the kind does not read are not assigned below.
    out = ElemRow();
    out.kind = KindOf(t.Cell(0, row));
    // The order follows columns 1 to 6, N before E; the adders of TRoad take E first.
    double* six[] = {&out.sta1, &out.n1, &out.e1, &out.sta2, &out.n2, &out.e2};
    for (int c = 1; c <= 6; ++c)
        if (!CellNumber(t.Cell(c, row), *six[c - 1])) return false;
    const bool clockwise = t.Cell(8, row) == kClockwise;
    if (ReadsRadius(out.kind)) {
        if (!CellNumber(t.Cell(7, row), out.R)) return false;
        // The turn column alone decides the sign and a typed sign is dropped: -500 with "시계"
        // becomes 500, and 500 with "반시계" becomes -500. Any text other than "시계" counts as
        // counterclockwise.
        out.R = clockwise ? std::fabs(out.R) : -std::fabs(out.R);
    }
    if (out.kind == Kind::Ovoid) {
        const std::string& pair = t.Cell(7, row);
        if (pair.size() > kMaxPairText) return false;
        const std::vector<double> radii = SplitNumbers(pair);
        if (radii.size() < 2) return false;
        // The two radii may be typed in either order. "300,150" gives 150 and 300, and a
        // counterclockwise row turns them into -150 and -300, so rMin is the smaller by magnitude,
        // not by value.
        out.rMin = std::fmin(std::fabs(radii[0]), std::fabs(radii[1]));
        out.rMax = std::fmax(std::fabs(radii[0]), std::fabs(radii[1]));
        if (!clockwise) {
            out.rMin = -out.rMin;
            out.rMax = -out.rMax;
        }
    }
    if (IsTransition(out.kind)) {
        double dms = 0;
        if (!CellNumber(t.Cell(9, row), out.A) || !CellNumber(t.Cell(10, row), dms)) return false;
        // The cell packs degrees, minutes and seconds, so 45.3000 means 45 degrees 30 minutes, or
        // about 0.7941 radians, and not 45.3 degrees.
        out.az = DMSToRAD(dms);
        out.flag = t.Cell(11, row) == kIntoCurve ? 1 : 0;
    }
    const std::size_t need = HiddenValues(out.kind);
    if (need > 0 && withHidden) {
        const std::string& text = t.Cell(12, row);
        if (text.size() > kMaxValuesText) return false;
        out.hidden = SplitNumbers(text);
        // AddElemRow indexes these values without a test of its own, so too few must fail here.
        // Surplus values are ignored.
        if (out.hidden.size() < need) return false;
    }
    return true;
}

// The row must have been parsed with its hidden column: subway kinds index four values and
// concentric kinds nine.
bool AddElemRow(TRoad& road, const ElemRow& r)
{
    const auto& h = r.hidden;
    switch (r.kind) {
    case Kind::Line: return road.AddLine(r.sta1, r.e1, r.n1, r.sta2, r.e2, r.n2, -1);
    case Kind::Circle: return road.AddCircle(r.sta1, r.e1, r.n1, r.sta2, r.e2, r.n2, r.R, -1);
    case Kind::Clothoid: return road.AddClothoid(r.sta1, r.e1, r.n1, r.sta2, r.e2, r.n2, r.R, r.A, r.az, r.flag);
    case Kind::Ovoid:
        return road.AddClothoidPart(r.sta1, r.e1, r.n1, r.sta2, r.e2, r.n2, r.rMin, r.rMax, r.A, r.az, r.flag);
    case Kind::Cubic: return road.AddCubic(r.sta1, r.e1, r.n1, r.sta2, r.e2, r.n2, r.R, r.A, r.az, r.flag);
    case Kind::Sine: return road.AddSine(r.sta1, r.e1, r.n1, r.sta2, r.e2, r.n2, r.R, r.A, r.az, r.flag);
    case Kind::Subway:
        return road.AddSubwayClothoid(r.sta1, r.e1, r.n1, r.sta2, r.e2, r.n2, r.R, r.A, r.az, r.flag, h[0], h[1],
                                      h[2], h[3]);
    // The reference-arc text lists N before E; the adders take E first.
    case Kind::ClothoidCS:
        // The nine values are radius, start station, N, E, end station, N, E, then N and E of the
        // intersection point. The pairs 2/3, 5/6 and 7/8 are therefore swapped in the call, while
        // stations 1 and 4 keep their order. The other concentric adders take the same sequence.
        return road.AddClothoidCS(r.sta1, r.e1, r.n1, r.sta2, r.e2, r.n2, r.R, r.A, r.az, r.flag, h[0], h[1], h[3],
                                  h[2], h[4], h[6], h[5], h[8], h[7]);
    case Kind::CubicCS:
        return road.AddCubicCS(r.sta1, r.e1, r.n1, r.sta2, r.e2, r.n2, r.R, r.A, r.az, r.flag, h[0], h[1], h[3],
                               h[2], h[4], h[6], h[5], h[8], h[7]);
    case Kind::LineCS:
        return road.AddLineCS(r.sta1, r.e1, r.n1, r.sta2, r.e2, r.n2, h[0], h[1], h[3], h[2], h[4], h[6], h[5],
                              h[8], h[7]);
    case Kind::CircleCS:
        return road.AddCircleCS(r.sta1, r.e1, r.n1, r.sta2, r.e2, r.n2, r.R, h[0], h[1], h[3], h[2], h[4], h[6],
                                h[5], h[8], h[7]);
    case Kind::Other: return true;
    }
    return true;
}

// Without a receiver the message is dropped and the caller's return value is all that tells of the
// failure.
void Tell(const TNotify& notify, std::string text, const char* caption)
{
    if (notify) notify(TNotice{std::move(text), caption, false});
}

std::string RowMessage(int row) { return RowToCheckText(row); }

using RoadPtr = std::unique_ptr<TRoad, void (*)(TRoad*)>;

}  // namespace

int ElemRowCount(const TCellTable& table)
{
    int n = 0;
    // Row 0 is the header. Counting stops at the first incomplete row, so complete rows below a
    // gap are not counted.
    for (int r = 1; r < table.RowCount(); ++r) {
        if (!Filled(table.Cell(0, r))) break;
        bool complete = true;
        for (int c = 1; c <= 6; ++c) complete = complete && Filled(table.Cell(c, r));
        if (!complete) break;
        ++n;
    }
    return n;
}

// The row after the table's rows when it, or a row below it, is typed into:
// cells typed after the start, or a type with a start. A type alone, or a
// start alone, tells nothing: the type's list shows its first item once
// opened, and the grid copies the start from the row above.
int ElemPartialRow(const TCellTable& table)
{
    // The search begins at the row that ended the count: with rows 1 and 2 complete and row 3
    // lacking its end E, it starts at row 3.
    return RowToName(table, ElemRowCount(table) + 1, [&table](int row) {
        return RowHoldsText(table, row, 4, 11) || (Filled(table.Cell(0, row)) && RowHoldsText(table, row, 1, 3));
    });
}

bool ElemColumnLocked(const std::string& type, int col)
{
    if (type == ElemText::Line || type == ElemText::LineCS) return col >= 7 && col <= 12;
    if (type == ElemText::Circle || type == ElemText::CircleCS) return col >= 9 && col <= 12;
    return false;
}

bool CheckElemRows(TCellTable& table, const TRefArcSource& refArc, const TNotify& notify)
{
    int accepted = 0;
    const int rows = ElemRowCount(table);
    // Stops at the first row that fails, leaving accepted below rows, which makes the result
    // false.
    for (int row = 1; row <= rows; ++row) {
        // A typed subway row lacks the values only the IP method computes: once its
        // stations read, that is what to say, whatever its other cells hold.
        double sta = 0;
        if (KindOf(table.Cell(0, row)) == Kind::Subway && !Filled(table.Cell(12, row)) &&
            CellNumber(table.Cell(1, row), sta) && CellNumber(table.Cell(4, row), sta)) {
            Tell(notify, "지하철 선형은 IP로 입력하세요", kCheck);
            break;
        }
        ElemRow parsed;
        // The first pass leaves column 12 out, because a concentric row may not have its text yet
        // and its stations are needed to find it.
        if (!ParseElemRow(table, row, parsed, false)) {
            Tell(notify, RowMessage(row), kCheck);
            break;
        }
        if (IsConcentric(parsed.kind)) {
            // The arc is looked up at the middle of the element: stations 100 and 160 ask for 130.
            // Without a source the text counts as empty, as if there were no reference arc.
            const std::optional<std::string> text = refArc ? refArc(parsed.sta1 + (parsed.sta2 - parsed.sta1) * 0.5)
                                                           : std::optional<std::string>(std::string());
            // No message here, because the source has already given its own.
            if (!text) break;
            if (text->empty()) {
                Tell(notify, "동심원 선형에 필요한 원곡선 IP 입력이 없습니다", kCheck);
                break;
            }
            table.SetCell(12, row, *text);
        }
        // The second pass includes column 12, so a reference text with fewer than nine values, or
        // a subway row with fewer than four, is refused before the apply.
        if (!ParseElemRow(table, row, parsed, true)) {
            Tell(notify, RowMessage(row), kCheck);
            break;
        }
        ++accepted;
    }
    // Tested only when all counted rows passed, so a failing row is named first. It also comes
    // before the test for an empty table, so a single half-typed row is named instead of being
    // reported as no input.
    if (accepted == rows && ElemPartialRow(table) > 0) {
        // The apply writes the table anew from the alignment: the row would be gone unseen.
        Tell(notify, RowMessage(ElemPartialRow(table)), kCheck);
        return false;
    }
    if (accepted == 0) {
        Tell(notify, "입력된 선형이 없습니다.", kCheck);
        return false;
    }
    return accepted == rows;
}

bool ApplyElemRows(const TCellTable& table, TRoad& road, const TNotify& notify)
{
    // The new alignment is owned here and deleted on every way out, so an early return needs no
    // clean-up and leaves the caller's road untouched.
    RoadPtr own(CreateTRoad(), DeleteTRoad);
    const int rows = ElemRowCount(table);
    for (int row = 1; row <= rows; ++row) {
        ElemRow parsed;
        // Taken before the row is added, to tell UsableElements where the row's elements begin.
        const int before = own->N;
        if (!ParseElemRow(table, row, parsed, true) || !AddElemRow(*own, parsed) ||
            !UsableElements(*own, before)) {
            Tell(notify, RowMessage(row), kCheck);
            return false;
        }
    }
    if (own->N == 0) {
        Tell(notify, "입력된 선형이 없습니다.", kCheck);
        return false;
    }
    // Reached only when every row was taken, so road never receives part of a table.
    SwapHorizontal(road, *own);
    return true;
}

TCellTable ElemRowsFromRoad(const TRoad& road)
{
    // Header, elements and one empty row: three elements make five rows.
    TCellTable t(ElemColumns, road.N + 2);
    const std::size_t count = road.Segs.size();
    for (std::size_t i = 0; i < count; ++i) {
        const THSegment* s = road.Segs[i];
        const int row = static_cast<int>(i) + 1;
        // The code is the index into types, so the two orders must agree. The literal codes
        // elsewhere follow the same order: 0 is "직선", 1 the circle and 9 "직선CS".
        const int code = KindCode(s->Name);
        static const char* const types[] = {ElemText::Line,   ElemText::Circle,     ElemText::Clothoid,
                                            ElemText::Ovoid,  ElemText::Cubic,      ElemText::Subway,
                                            ElemText::Sine,   ElemText::CubicCS,    ElemText::ClothoidCS,
                                            ElemText::LineCS, ElemText::CircleCS};
        // The row stays empty, and later elements still keep the row number of their place in the
        // alignment.
        if (code < 0) continue;
        const Kind kind = KindOf(types[code]);
        t.SetCell(0, row, types[code]);
        const double six[] = {s->Sta1, s->N1, s->E1, s->Sta2, s->N2, s->E2};
        for (int c = 1; c <= 6; ++c) t.SetCell(c, row, Decimals4(six[c - 1]));
        if (kind != Kind::Line && kind != Kind::LineCS) {
            // Splits the signed radius into turn and magnitude, the reverse of ParseElemRow. A
            // zero radius is written as clockwise.
            t.SetCell(8, row, s->R >= 0.0 ? kClockwise : kCounter);
            if (kind == Kind::Ovoid) {
                // The radius shared with the element before comes first.
                double before = -1.0;
                if (i > 0 && KindCode(road.Segs[i - 1]->Name) != 0)
                    for (std::size_t j = i; j-- > 0;) {
                        const int k = KindCode(road.Segs[j]->Name);
                        // Straight elements have no radius to share, so the walk back goes on to
                        // the nearest curved one.
                        if (k != 0 && k != 9) {
                            before = std::fabs(road.Segs[j]->R);
                            break;
                        }
                    }
                double r1 = std::fabs(s->R), r2 = std::fabs(s->R2);
                // With 300 before the ovoid and its own radii 150 and 300, the second matches, and
                // the cell reads "300,150". The order is for the reader only, as ParseElemRow
                // sorts the pair again.
                if (before >= 0.0 && std::fabs(r2 - before) <= kMinLength) std::swap(r1, r2);
                t.SetCell(7, row, FloatToStr(r1) + "," + FloatToStr(r2));
            } else {
                t.SetCell(7, row, FloatToStr(std::fabs(s->R)));
            }
        }
        if (IsTransition(kind)) {
            t.SetCell(9, row, Decimals4(s->A));
            // The stored azimuth is in radians and is turned into degrees before it is packed, the
            // reverse of the conversion in ParseElemRow.
            t.SetCell(10, row, FloatToStr(DEGToDMS(s->Azm * 180.0 / kPi, 0)));
            t.SetCell(11, row, s->DirFlag == 1 ? kIntoCurve : kOutOfCurve);
        }
        // The order is the one in which AddElemRow passes the four values on. The first two are
        // written with eight decimals, the last two with four.
        if (kind == Kind::Subway)
            t.SetCell(12, row,
                      FormatFloat("0.00000000", s->SubSin) + "," + FormatFloat("0.00000000", s->SubCos) + "," +
                          Decimals4(s->SubSta) + "," + Decimals4(s->SubR));
        if (IsConcentric(kind)) {
            std::string text;
            // Must keep the order CalcCSRefArcText writes, N before E, since AddElemRow reads both
            // texts by position.
            for (double v : {s->RefR, s->BCSta, s->BCN, s->BCE, s->ECSta, s->ECN, s->ECE, s->IPN, s->IPE})
                text += (text.empty() ? "" : ",") + Decimals4(v);
            t.SetCell(12, row, text);
        }
    }
    return t;
}

// ---- concentric reference path ----

int ArcRowCount(const TCellTable& arcs)
{
    int n = 0;
    for (int r = 1; r < arcs.RowCount(); ++r) {
        // The radius is not asked for: a point without one is a plain bend of the path.
        if (!Filled(arcs.Cell(0, r)) || !Filled(arcs.Cell(1, r)) || !Filled(arcs.Cell(2, r))) break;
        ++n;
    }
    return n;
}

// Records are appended, and the returned number is the size of the whole list, so the caller
// should pass an empty one.
int ReadCSArcRows(const TCellTable& arcs, std::vector<tagIP>& list, const TNotify& notify)
{
    const int n = ArcRowCount(arcs);
    int start = -1, end = -1;
    for (int r = 1; r <= n; ++r) {
        // A later "BP" or "EP" replaces an earlier one, so the last of each counts.
        if (arcs.Cell(0, r) == "BP") start = r;
        if (arcs.Cell(0, r) == "EP") end = r;
    }
    // "EP" must stand below "BP", which also ensures at least two records on success.
    if (start < 0 || end < 0 || end <= start) {
        Tell(notify, "BP/EP 데이터에 이상이 있습니다.", kCaution);
        return -1;
    }
    for (int r = start; r <= end; ++r) {
        tagIP rec;
        rec.Name = arcs.Cell(0, r);
        const bool arc = Filled(arcs.Cell(3, r));
        rec.Type = arc ? ElemText::Circle : ElemText::Line;
        if (!CellNumber(arcs.Cell(1, r), rec.N) || !CellNumber(arcs.Cell(2, r), rec.E) ||
            (arc && !CellNumber(arcs.Cell(3, r), rec.R))) {
            // Emptied so that the caller is not left with half a path.
            list.clear();
            Tell(notify, FormatC("%d", r) + " 번째 데이터에 이상이 있습니다.", kCaution);
            return -1;
        }
        list.push_back(std::move(rec));
    }
    return static_cast<int>(list.size());
}

std::vector<std::string> CSArcListLines(const TCellTable& arcs, const std::string& startText)
{
    const int n = ArcRowCount(arcs);
    // The third line must equal the number of lines that follow, as ArcRowsFromCSArcList reads
    // that many back. Two rows starting at 0 give "CS", "0", "2" and two point lines.
    std::vector<std::string> lines{"CS", startText, FormatC("%d", n)};
    for (int r = 1; r <= n; ++r) {
        std::string line = arcs.Cell(0, r) + "," + arcs.Cell(1, r) + "," + arcs.Cell(2, r);
        if (Filled(arcs.Cell(3, r))) line += "," + arcs.Cell(3, r);
        lines.push_back(std::move(line));
    }
    return lines;
}

std::string CalcCSRefArcText(const std::vector<tagIP>& path, double startSta, double station)
{
    if (path.size() < 2) return {};
    RoadPtr road(CreateTRoad(), DeleteTRoad);
    auto pt = [](const tagIP& r) { return TPt{r.E, r.N}; };
    // P is the end of the last element placed and s its station; both move on together with each
    // element.
    TPt P = pt(path.front());
    double s = startSta;
    auto line = [&](TPt from, TPt to) {
        const double d = getDist(from.E, from.N, to.E, to.N);
        road->AddLine(s, from.E, from.N, s + d, to.E, to.N, -1);
        s += d;
    };
    // Only interior points are visited, since a curve needs a neighbour on each side. A path of
    // two points therefore has no arc and gives an empty text.
    for (std::size_t i = 1; i + 1 < path.size(); ++i) {
        const tagIP& rec = path[i];
        const bool lastInterior = i + 2 == path.size();
        const TPt next = pt(path[i + 1]);
        if (rec.Type == ElemText::Line) {
            line(P, pt(rec));
            P = pt(rec);
            // No later pass will reach the end point, so the closing line is added with the last
            // interior point.
            if (lastInterior) line(P, next);
        } else if (rec.Type == ElemText::Circle) {
            const TSimpleCurve sc = CalcIPSimpleCurve(pt(path[i - 1]), pt(rec), next, rec.R);
            // One curve that cannot be computed voids the whole result, because the stations of
            // everything after it would depend on its length.
            if (!Usable(sc.T) || !Usable(sc.CL)) return {};
            // Where one curve begins at the end of the one before, no line of almost zero length
            // is put between them.
            if (getDist(P.E, P.N, sc.BC.E, sc.BC.N) > kMinLength) line(P, sc.BC);
            // The sign follows the element table, where a negative radius is a counterclockwise
            // turn.
            const double radius = sc.Sense > 0 ? -rec.R : rec.R;
            road->AddCircle(s, sc.BC.E, sc.BC.N, s + sc.CL, sc.EC.E, sc.EC.N, radius, -1);
            s += sc.CL;
            P = sc.EC;
            if (lastInterior && getDist(P.E, P.N, next.E, next.N) > kMinLength) line(P, next);
        }
    }
    const THSegment* chosen = nullptr;
    int k = 0, arcsSeen = 0;
    double best = 0.0;
    for (const THSegment* seg : road->Segs) {
        if (KindCode(seg->Name) != 1) continue;
        ++arcsSeen;
        // Compares middle stations: with arcs centred at 150 and 400, station 300 picks the
        // second, as 100 is less than 150. On a tie the earlier arc stays.
        const double d = std::fabs((seg->Sta1 + seg->Sta2) / 2.0 - station);
        if (!chosen || d < best) {
            chosen = seg;
            best = d;
            k = arcsSeen;
        }
    }
    if (!chosen) return {};
    double ipN = 0.0, ipE = 0.0;
    // The alignment does not hold the intersection point, so the k-th arc is matched with the k-th
    // "단곡선" record. Arcs therefore have to be added in path order.
    int seen = 0;
    for (const tagIP& rec : path)
        if (rec.Type == ElemText::Circle && ++seen == k) {
            ipN = rec.N;
            ipE = rec.E;
            break;
        }
    std::string text;
    // Nine values, as many as HiddenValues demands of a concentric row. The radius keeps its sign.
    for (double v : {chosen->R, chosen->Sta1, chosen->N1, chosen->E1, chosen->Sta2, chosen->N2, chosen->E2, ipN, ipE})
        text += (text.empty() ? "" : ",") + FormatFloat("0.000000", v);
    return text;
}

bool ArcRowsFromCSArcList(const std::vector<std::string>& lines, TCellTable& arcs, std::string& startText)
{
    if (lines.size() <= 2) return false;
    startText = lines[1];
    arcs = TCellTable(ArcColumns, 0);
    int n = 0;
    // True with a table of no rows: the start text is valid, and ShowElemGrid recognises this case
    // by the row count.
    if (!TryStrToInt(lines[2], n)) return true;
    // The count is the list's own; never more rows than lines follow it.
    const int available = static_cast<int>(lines.size()) - 3;
    // A count of 5 with three lines following becomes 3, and a negative one becomes 0, which keeps
    // the indexing below within the list.
    n = n < 0 ? 0 : n > available ? available : n;
    // Header plus rows, with at least one row below the header even when the path is empty.
    arcs.SetRowCount(n + 1 < 2 ? 2 : n + 1);
    for (int i = 0; i < n; ++i) {
        std::vector<std::string> parts;
        std::size_t pos = 0;
        const std::string& line = lines[static_cast<std::size_t>(i) + 3];
        while (true) {
            const std::size_t comma = line.find(',', pos);
            // Empty parts are kept here, unlike in SplitNumbers, because a part's position decides
            // its column.
            parts.push_back(line.substr(pos, comma == std::string::npos ? std::string::npos : comma - pos));
            if (comma == std::string::npos) break;
            pos = comma + 1;
        }
        // A line without name, N and E ends the reading; the rows before it stay in the table.
        if (parts.size() < 3) break;
        for (int c = 0; c < 3; ++c) arcs.SetCell(c, i + 1, parts[static_cast<std::size_t>(c)]);
        if (parts.size() > 3) arcs.SetCell(3, i + 1, parts[3]);
    }
    return true;
}

// ---- double-click helpers ----

std::optional<double> LineEndStation(const TCellTable& t, int row)
{
    double sta, n1, e1, n2, e2;
    if (!CellNumber(t.Cell(1, row), sta) || !CellNumber(t.Cell(2, row), n1) || !CellNumber(t.Cell(3, row), e1) ||
        !CellNumber(t.Cell(5, row), n2) || !CellNumber(t.Cell(6, row), e2))
        return std::nullopt;
    // Start station 100 with points 30 and 40 apart in N and E gives 150.
    return sta + getDist(e1, n1, e2, n2);
}

std::optional<double> ArcEndStation(const TCellTable& t, int row)
{
    double sta, n1, e1, n2, e2, R;
    if (!CellNumber(t.Cell(1, row), sta) || !CellNumber(t.Cell(2, row), n1) || !CellNumber(t.Cell(3, row), e1) ||
        !CellNumber(t.Cell(5, row), n2) || !CellNumber(t.Cell(6, row), e2) || !CellNumber(t.Cell(7, row), R))
        return std::nullopt;
    const double chord = getDist(e1, n1, e2, n2);
    // No arc of that radius spans a chord longer than its diameter.
    if (chord > 2.0 * std::fabs(R)) return std::nullopt;
    // The half angle is the arcsine of half the chord over the radius. Radius 100 and chord 100
    // give 2 * 100 * asin(0.5), about 104.72. The arcsine reaches at most a quarter turn, so this
    // is the shorter arc, never more than a half circle.
    const double length = std::fabs(2.0 * R * std::asin(chord / (2.0 * R)));
    // Radius zero with equal end points passes the chord test but divides zero by zero; the result
    // is not a number and is refused here.
    if (!std::isfinite(length)) return std::nullopt;
    return sta + length;
}
