// Station tables and their row records.
#include "StationTables.h"

#include "BinaryIO.h"
#include "Geomex.h"
#include "ModelCommon.h"
#include "TextCodec.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <span>

// Holds the station tables for sections, axis offsets and cross slopes, answers lookups by
// station, and moves rows to and from binary records. Each writer and reader pair must keep the
// same field order. FitFixedField passes a name through its fixed field, so a row in memory has
// the text a saved one would give back. The offset lookups build on each other: FirstRow picks
// where the table begins, ForEachOffStep finds its jumps, and GetOffForTarget uses both to choose
// which side of a jump GetOffAtSta reports. Lookups that interpolate expect rows in ascending
// station order.
std::string FitFixedField(const std::string &utf8, std::size_t size)
{
    return ReadFixedField(MakeFixedField(utf8, size).data(), size);
}

bool ReadNameField(BinaryReader &r, std::string &utf8, std::size_t size)
{
    std::string raw(size, '\0');
    // Size 0 is refused first, since size - 1 below would wrap around.
    if (size == 0 || !r.Bytes(std::span(reinterpret_cast<std::uint8_t *>(raw.data()), size)))
        return false;
    const std::size_t nul = raw.find('\0');
    // Text ends at the first NUL and the bytes after it are ignored. A field without one is cut
    // with a limit of size - 1, 255 for a 256-byte field, leaving room for the terminator as in a
    // written field.
    raw.resize(nul != std::string::npos ? nul : Cp949CutLength(raw, size - 1));
    utf8 = Cp949ToUtf8(raw);
    return true;
}

void WriteTSelSeg(BinaryWriter &w, const TSelSeg &row)
{
    w.F64(row.StaFrom);
    w.F64(row.StaTo);
    w.Text(row.SectName, 256);
    w.Text(row.DxfName, 256);
}

bool ReadTSelSeg(BinaryReader &r, TSelSeg &row)
{
    // Checked up front, so a record that is cut short consumes nothing.
    if (r.Remaining() < TSelSegSize)
        return false;
    TSelSeg t;
    r.F64(t.StaFrom);
    r.F64(t.StaTo);
    ReadNameField(r, t.SectName, 256);
    ReadNameField(r, t.DxfName, 256);
    // The reads above are not tested one by one; a failure in them shows here. The row is assigned
    // only after this, so a refused record leaves the caller's row as it was, though the reader
    // has moved on.
    if (r.Failed() || !SectNameFitsProject(t.SectName) || !NameFitsFiles(t.DxfName))
        return false;
    row = t;
    return true;
}

void WriteTOffSeg(BinaryWriter &w, const TOffSeg &row)
{
    for (double v : {row.Sta, row.HOff, row.VOff, row.VOffPct})
        w.F64(v);
}

bool ReadTOffSeg(BinaryReader &r, TOffSeg &row)
{
    if (r.Remaining() < TOffSegSize)
        return false;
    TOffSeg t;
    for (double *v : {&t.Sta, &t.HOff, &t.VOff, &t.VOffPct})
        r.F64(*v);
    if (r.Failed())
        return false;
    row = t;
    return true;
}

void WriteTCantSeg(BinaryWriter &w, const TCantSeg &row)
{
    // Both widths come before both slopes in the record, unlike the arguments of GetCantAtSta,
    // which go side by side.
    for (double v : {row.Sta, row.LeftWidth, row.RightWidth, row.LeftSlope, row.RightSlope})
        w.F64(v);
}

bool ReadTCantSeg(BinaryReader &r, TCantSeg &row)
{
    if (r.Remaining() < TCantSegSize)
        return false;
    TCantSeg t;
    for (double *v : {&t.Sta, &t.LeftWidth, &t.RightWidth, &t.LeftSlope, &t.RightSlope})
        r.F64(*v);
    if (r.Failed())
        return false;
    row = t;
    return true;
}

// ---- TSel

void TSel::Clear()
{
    Rows.clear();
    Count = 0;
}

bool TSel::Add(double from, double to, const std::string &name, const std::string &dxf)
{
    return AddRow(TSelSeg{from, to, name, dxf});
}

// Both names are checked before anything is stored, so false means the table is unchanged.
bool TSel::AddRow(const TSelSeg &row)
{
    if (!NameFitsFiles(row.SectName) || !NameFitsFiles(row.DxfName))
        return false;
    auto copy = std::make_unique<TSelSeg>(row);
    copy->SectName = FitFixedField(row.SectName, 256);
    copy->DxfName = FitFixedField(row.DxfName, 256);
    Rows.push_back(std::move(copy));
    Count = static_cast<int>(Rows.size());
    return true;
}

int TSel::GetSectAtSta(double sta, std::string &name, std::string &dxf, bool next) const
{
    name.clear();
    dxf.clear();
    try {
        std::size_t i = 0;
        // Both ends belong to the interval and the first match wins. With rows 0 to 100 and 100 to
        // 200, station 100 gives the first row, and only `next` reaches the second.
        while (i < Rows.size() && !(Rows[i]->StaFrom <= sta && sta <= Rows[i]->StaTo))
            ++i;
        if (i == Rows.size())
            return -1;
        name = Rows[i]->SectName;
        dxf = Rows[i]->DxfName;
        if (SortsBelowOneBlank(name))
            return -1;
        if (next) {
            const std::size_t j = i + 1;
            // Only the row directly after the match is considered, and it must start within 0.001
            // of the station. For a row starting at 100, station 99.9995 qualifies and 99.9 does
            // not.
            if (j >= Rows.size() || std::fabs(sta - Rows[j]->StaFrom) >= 0.001)
                return -1; // the outputs keep the first row's texts
            name = Rows[j]->SectName;
            dxf = Rows[j]->DxfName;
            if (SortsBelowOneBlank(name))
                return -1;
            i = j;
        }
        return static_cast<int>(i);
    } catch (...) {
        name.clear();
        dxf.clear();
        return -1;
    }
}

// The station need not lie inside the row found: for station 50, a row of that name from 100 to
// 200 gives 100. On 0, `from` keeps its value.
int TSel::FindStartByName(double sta, const std::string &name, double &from) const
{
    for (const auto &row : Rows)
        if (row->StaTo >= sta && row->SectName == name) {
            from = row->StaFrom;
            return 1;
        }
    return 0;
}

// Uses the same search as FindStartByName, so equal arguments give the two ends of one row.
int TSel::FindEndByName(double sta, const std::string &name, double &to) const
{
    for (const auto &row : Rows)
        if (row->StaTo >= sta && row->SectName == name) {
            to = row->StaTo;
            return 1;
        }
    return 0;
}

// ---- TOff

void TOff::Clear()
{
    Rows.clear();
    Count = 0;
}

void TOff::Add(double sta, double hOff, double vOff, double vOffPct) { AddRow(TOffSeg{sta, hOff, vOff, vOffPct}); }

void TOff::AddRow(const TOffSeg &row)
{
    Rows.push_back(std::make_unique<TOffSeg>(row));
    Count = static_cast<int>(Rows.size());
}

// Returns 0 for an empty table too, so callers must check for rows before using the index.
std::size_t TOff::FirstRow() const
{
    // The table begins at the typed row after the grid's automatic zero row, stepping there from
    // the nothing before it as any end does, not ramping up over that millimetre.
    if (Rows.size() < 2)
        return 0;
    const TOffSeg &zero = *Rows[0], &typed = *Rows[1];
    const double gap = typed.Sta - zero.Sta;
    // The gap must be above 0: a zero row at the same station as the next one is a typed step and
    // stays. Two zero rows are left alone as well.
    const bool automatic = zero.HOff == 0.0 && zero.VOff == 0.0 && gap > 0.0 && gap < AutoZeroRowGap &&
                           (typed.HOff != 0.0 || typed.VOff != 0.0);
    return automatic ? 1 : 0;
}

// Rows sharing a station form a step. With offsets 1.0 at 0, 1.0 at 100, 2.0 at 100 and 2.0 at
// 200, station 100 gives 1.0, or 2.0 when `last` is set. Outside the table the result is 0 with
// both offsets 0.
int TOff::GetOffAtSta(double sta, double &hOff, double &vOff, bool last) const
{
    constexpr double tol = 0.0001;
    hOff = vOff = 0.0;
    const std::size_t first = FirstRow();
    if (Rows.size() <= first || sta < Rows[first]->Sta - tol)
        return 0;
    bool found = false;
    double h = 0.0, v = 0.0;
    // Writes h and v only when both interpolations succeed, so one offset is never paired with an
    // old value of the other.
    auto interpolate = [&](const TOffSeg &a, const TOffSeg &b) {
        double x, hh, vv;
        if (!linexy(a.Sta, a.HOff, b.Sta, b.HOff, sta, 7, x, hh) || !linexy(a.Sta, a.VOff, b.Sta, b.VOff, sta, 7, x, vv))
            return false;
        h = hh;
        v = vv;
        return true;
    };
    // Works on pairs of rows, so a table with a single usable row finds nothing.
    for (std::size_t i = first + 1; i < Rows.size(); ++i) {
        const TOffSeg &prev = *Rows[i - 1], &next = *Rows[i];
        if (!found) {
            if (std::fabs(prev.Sta - sta) < tol) {
                h = prev.HOff, v = prev.VOff, found = true;
            } else if (std::fabs(next.Sta - sta) < tol) {
                h = next.HOff, v = next.VOff, found = true;
            } else if (prev.Sta < sta && sta < next.Sta && interpolate(prev, next)) {
                found = true;
            }
            if (!found)
                continue;
            if (!last)
                break;
        }
        // Asking for the last match: later rows at the same station describe the state after a
        // step and replace what was found, the following row of the same pair included.
        if (std::fabs(prev.Sta - sta) < tol)
            h = prev.HOff, v = prev.VOff;
        if (prev.Sta < sta && sta < next.Sta)
            interpolate(prev, next);
        if (std::fabs(next.Sta - sta) < tol)
            h = next.HOff, v = next.VOff;
    }
    if (!found)
        return 0;
    hOff = h;
    vOff = v;
    return 1;
}

namespace {

constexpr double kOffTol = 0.0001;

// Calls `step` with the station of every step of the table: a station whose rows leave the
// offsets other than they reach it, with none before the first row and none past the last.
template <class F> void ForEachOffStep(const std::vector<std::unique_ptr<TOffSeg>> &rows, std::size_t first, F step)
{
    const TOffSeg none;
    // i is the first and j the last row of a group at one station. Offsets 1.0 at 0, 1.0 at 100,
    // 2.0 at 100 and 2.0 at 200 give steps at 0, 100 and 200: the two ends count because the table
    // starts and stops with an offset.
    for (std::size_t i = first, j = first; i < rows.size(); i = ++j) {
        while (j + 1 < rows.size() && std::fabs(rows[j + 1]->Sta - rows[j]->Sta) < kOffTol)
            ++j;
        const TOffSeg &before = i == first ? none : *rows[i], &after = j + 1 == rows.size() ? none : *rows[j];
        if (before.HOff != after.HOff || before.VOff != after.VOff)
            step(rows[j]->Sta);
    }
}

} // namespace

int TOff::GetOffForTarget(double sta, double targetSta, bool second, double &hOff, double &vOff) const
{
    // The stretch around the target that no step breaks: a bay's points a few centimetres past its
    // end belong to the bay's axis, not to the next section's.
    double from = -std::numeric_limits<double>::infinity(), to = std::numeric_limits<double>::infinity();
    // Narrows the stretch to the nearest step on each side. A step at the target itself closes the
    // stretch before it, or opens the one after it when `second` is set. With steps at 0, 100 and
    // 200 and target 100, that is 0 to 100 or 100 to 200.
    ForEachOffStep(Rows, FirstRow(), [&](double step) {
        const bool atTarget = std::fabs(step - targetSta) < kOffTol;
        if (step < targetSta - kOffTol || (atTarget && second))
            from = std::max(from, step);
        else
            to = std::min(to, step);
    });
    // The offsets on one side of a step: beyond an end of the table there are none.
    const auto onSide = [&](double step, bool after) {
        // Runs only for a finite bound, which comes from a step, so the table has rows here.
        const TOffSeg &end = after ? *Rows.back() : *Rows[FirstRow()];
        if (std::fabs(end.Sta - step) < kOffTol) {
            hOff = vOff = 0.0;
            return 0;
        }
        return GetOffAtSta(step, hOff, vOff, after);
    };
    // Stations outside the stretch are held at its edge. For the stretch 0 to 100, station 100.05
    // gets the offsets that lead up to the step at 100; for 100 to 200, station 99.98 gets those
    // that follow it. An infinite bound holds nothing back.
    if (sta < from + kOffTol)
        return onSide(from, true);
    if (sta > to - kOffTol)
        return onSide(to, false);
    return GetOffAtSta(sta, hOff, vOff, second);
}

bool TOff::StepAt(double sta) const
{
    bool found = false;
    ForEachOffStep(Rows, FirstRow(), [&](double step) { found = found || std::fabs(step - sta) < kOffTol; });
    return found;
}

bool TOff::BeginsWithStepAt(double sta) const
{
    if (Rows.empty())
        return false;
    const TOffSeg &first = *Rows[FirstRow()];
    // StepAt is needed as well, because several rows may share the first station: 1.5 followed by
    // 0 at the same place ends where it began and is no step.
    return (first.HOff != 0.0 || first.VOff != 0.0) && std::fabs(first.Sta - sta) < kOffTol && StepAt(sta);
}

// ---- TSuperElev

void TSuperElev::Clear()
{
    Rows.clear();
    Count = 0;
}

void TSuperElev::Add(double sta, double leftWidth, double rightWidth, double leftSlope, double rightSlope)
{
    AddRow(TCantSeg{sta, leftWidth, rightWidth, leftSlope, rightSlope});
}

void TSuperElev::AddRow(const TCantSeg &row)
{
    Rows.push_back(std::make_unique<TCantSeg>(row));
    Count = static_cast<int>(Rows.size());
}

// Slopes are interpolated but widths are not: they come from the row that ends the interval. With
// slope 2 and width 3 at 0, and slope 4 and width 5 at 100, station 50 gives slope 3 and width 5.
// Past the last row the result is 0 with all outputs 0.
int TSuperElev::GetCantAtSta(double sta, double &leftWidth, double &leftSlope, double &rightWidth,
                             double &rightSlope) const
{
    leftWidth = leftSlope = rightWidth = rightSlope = 0.0;
    if (Rows.empty() || sta < Rows.front()->Sta - 0.0001)
        return 0;
    const TCantSeg &first = *Rows.front();
    // Also takes in stations up to 0.0001 before the first row, let through above.
    if (sta <= first.Sta) {
        leftWidth = first.LeftWidth;
        leftSlope = first.LeftSlope;
        rightWidth = first.RightWidth;
        rightSlope = first.RightSlope;
        return 1;
    }
    for (std::size_t i = 1; i < Rows.size(); ++i) {
        const TCantSeg &a = *Rows[i - 1], &b = *Rows[i];
        // The interval excludes its start and includes its end. Two rows at one station span
        // nothing and are skipped, so the earlier of them answers for that station.
        if (!(a.Sta < sta && sta <= b.Sta))
            continue;
        double x, ls, rs;
        if (!linexy(a.Sta, a.LeftSlope, b.Sta, b.LeftSlope, sta, 7, x, ls) ||
            !linexy(a.Sta, a.RightSlope, b.Sta, b.RightSlope, sta, 7, x, rs))
            continue;
        leftWidth = b.LeftWidth;
        rightWidth = b.RightWidth;
        leftSlope = ls;
        rightSlope = rs;
        return 1;
    }
    return 0;
}
