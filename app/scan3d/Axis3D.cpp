// Tunnel axis and design outlines in 3D.
#include "Axis3D.h"

#include "ChangeZone.h"
#include "Format.h"
#include "MeasTarget.h"
#include "ModelCommon.h"
#include "ModelGlobals.h"
#include "Sect.h"
#include "SectSelect.h"
#include "Settings.h"

#include <algorithm>
#include <climits>
#include <cmath>
#include <limits>
#include <optional>

namespace {

constexpr double kPi = 3.14159265358979323846;
// An arc is never cut into more vertices than this: a tiny step gives up instead of running for ever.
constexpr double kMaxArcVertices = 1.0e6;

TPolyVertex ArcPoint(const TSeg &arc, double azimuth, const TSectPlace3D &at)
{
    return PlaceSectPoint(at, arc.CX + arc.Radius * std::sin(azimuth), arc.CY + arc.Radius * std::cos(azimuth));
}

// The angular step of an arc for a step along it; 0 when there is none to take.
bool ArcStep(const TSeg &arc, double step, double &delta)
{
    if (!(step > 0.0) || !std::isfinite(step))
        return false;
    delta = std::fabs(step / arc.Radius);  // infinite for a radius of 0: no interior points
    return true;
}

// Left-half arcs that start at the crown with azimuth 0 and run down to pi or beyond start from 2 pi.
double ArcStartAzimuth(const TSeg &arc, int side)
{
    return (side < 0 && arc.SAzm == 0.0 && arc.EAzm >= kPi) ? 2.0 * kPi : arc.SAzm;
}

int SideToPoints(const TSegList &half, int side, const TSectPlace3D &at, double step, std::vector<TPolyVertex> &out)
{
    if (half.empty())
        return 1;
    try {
        for (const TSeg &s : half) {
            if (s.Kind != 0) {
                out.push_back(PlaceSectPoint(at, s.SX, s.SY));
                out.push_back(PlaceSectPoint(at, s.EX, s.EY));
                continue;
            }
            double delta = 0.0;
            if (!ArcStep(s, step, delta))
                return 0;
            const double a1 = ArcStartAzimuth(s, side), a2 = s.EAzm;
            if (std::fabs(a2 - a1) / delta > kMaxArcVertices)
                return 0;
            out.push_back(PlaceSectPoint(at, s.SX, s.SY));
            if (a1 < a2) {
                for (long k = 1; a1 + k * delta < a2; ++k)
                    out.push_back(ArcPoint(s, a1 + k * delta, at));
            } else {
                for (long k = 1; a1 - k * delta > a2; ++k)
                    out.push_back(ArcPoint(s, a1 - k * delta, at));
            }
            out.push_back(PlaceSectPoint(at, s.EX, s.EY));
        }
        return 1;
    } catch (...) {
        return 0;
    }
}

bool HasAlignment() { return Road && Road->N >= 1; }

// Section origin offsets at a station from the first row that gives them (0 without rows).
void FirstRowOffsets(double sta, double &h, double &v)
{
    h = v = 0.0;
    if (OffTable.Count > 0 && !OffTable.GetOffAtSta(sta, h, v, false))
        h = v = 0.0;
}

// Moves an alignment point sideways by h and up by v, keeping h in the record.
void ApplyOffsets(TStaPnt &p, double h, double v)
{
    p.Spare = h;
    p.E += std::sin(p.Dir) * h;
    p.N += std::cos(p.Dir) * h;
    p.Z += v;
}

// The point of an offset row, inserted before the first point past the row's station unless the
// point before that one already stands there with the row's offset.
void PlaceOffsetRow(std::vector<TStaPnt> &points, const TOffSeg &row)
{
    auto after = std::find_if(points.begin(), points.end(), [&](const TStaPnt &p) { return p.Sta > row.Sta; });
    if (after == points.end())
        return;
    if (after != points.begin()) {
        const TStaPnt &before = *(after - 1);
        if (std::fabs(before.Sta - row.Sta) < 0.0005 && std::fabs(before.Spare - row.HOff) < 0.001)
            return;
    }
    // A station the alignment cannot place (a gap between elements) gets no point: the
    // alignment's previous point would stand in for it at the wrong place.
    if (Road->GetStaPnt(row.Sta) != 1)
        return;
    TStaPnt p = Road->StaPnt;
    ApplyOffsets(p, row.HOff, row.VOff);
    points.insert(after, p);
}

// The outline pieces of the section at a station; Outline3DBuilt or the code of what is missing.
int SectPiecesAt(int layer, double station, const std::string &settingsPath, TSegList &l, TSegList &r)
{
    std::string name, dxf;
    if (SelTable.GetSectAtSta(station, name, dxf, false) < 0)
        return Outline3DNoRow;
    const int index = FindSectIndex(name, false);
    // The zone section is built at every station of the zone, its end included, so that the
    // one built last for another station never stands in for this one.
    if (index == ZoneSectIndex && !CalcChangeZoneSect(layer, station, settingsPath))
        return Outline3DNoZone;
    if (index < 0 || GetSectSegCount(index, layer, 0) < 1)
        return Outline3DNoSection;
    GetSectSegList(index, layer, 0, l, r);
    return Outline3DBuilt;
}

int PlaceHalves(const TSegList &l, const TSegList &r, const TSectPlace3D &at, double step,
                std::vector<TPolyVertex> &left, std::vector<TPolyVertex> &right)
{
    const bool ok = SideToPoints(l, -1, at, step, left) == 1 && SideToPoints(r, 1, at, step, right) == 1;
    return ok ? Outline3DBuilt : Outline3DNoHalf;
}

}  // namespace

// ---- settings ----

T3DSettings Read3DSettings(const std::string &settingsPath)
{
    T3DSettings s;
    const T3DSettings defaults;
    auto replaced = [&s](const char *key) { s.Replaced += (s.Replaced.empty() ? "" : ", ") + std::string(key); };

    // Through the settings' one reading of a number: read through its digits, "1.#INF" or "1e400"
    // gave 1 decimal and 1 piece.
    const auto number = [&](const SettingKey &key, const char *def, bool whole, double lo, double hi) {
        const std::optional<double> v = SettingNumber(ReadSetting(settingsPath, key, def), whole, lo, hi);
        if (!v) replaced(key.Key);
        return v;
    };
    constexpr double inf = std::numeric_limits<double>::infinity();
    s.Decimals = static_cast<int>(number(Setting::FP_3d, "3", true, 0, 9).value_or(defaults.Decimals));
    s.TextHeight = number(Setting::TH_3d, "-1", false, -inf, inf).value_or(defaults.TextHeight);
    s.ArcStep = number(Setting::ML_3d, "0.5", false, std::numeric_limits<double>::denorm_min(), inf)
                    .value_or(defaults.ArcStep);
    s.PiecesPerHalf =
        static_cast<int>(number(Setting::ML_3d_CNT, "150", true, 1, INT_MAX).value_or(defaults.PiecesPerHalf));
    return s;
}

// ---- placing ----

TPolyVertex PlaceSectPoint(const TSectPlace3D &at, double x, double y)
{
    if (at.Level)
        return Vertex3D(at.E + x, at.N + y, at.Z);
    return Vertex3D(at.E + std::sin(at.Dir) * x, at.N + std::cos(at.Dir) * x, at.Z + y);
}

std::vector<TPolyVertex> RingArcVertices(const TSeg &arc, int side, double step, const TSectPlace3D &at)
{
    std::vector<TPolyVertex> out;
    double delta = 0.0;
    if (!ArcStep(arc, step, delta))
        return out;
    double a1 = ArcStartAzimuth(arc, side), a2 = arc.EAzm;
    if (a1 > a2)
        std::swap(a1, a2);
    if ((a2 - a1) / delta > kMaxArcVertices)
        return out;
    const bool left = side < 0;
    out.push_back(left ? PlaceSectPoint(at, arc.EX, arc.EY) : PlaceSectPoint(at, arc.SX, arc.SY));
    for (long k = 1; a1 + k * delta < a2; ++k)
        out.push_back(ArcPoint(arc, a1 + k * delta, at));
    out.push_back(left ? PlaceSectPoint(at, arc.SX, arc.SY) : PlaceSectPoint(at, arc.EX, arc.EY));
    return out;
}

int SectSideToPoints3D(const TSegList &half, int side, double E, double N, double Z, double Dir, double step,
                       std::vector<TPolyVertex> &out)
{
    return SideToPoints(half, side, TSectPlace3D{E, N, Z, Dir, false}, step, out);
}

int ShaftSectSideToPoints3D(const TSegList &half, int side, double E, double N, double Z, double step,
                            std::vector<TPolyVertex> &out)
{
    return SideToPoints(half, side, TSectPlace3D{E, N, Z, 0.0, true}, step, out);
}

// ---- axis ----

int GetAxisPoints(std::vector<TStaPnt> &points, double start, double end, double interval, const TReduceMode &mode)
{
    if (mode.Shaft)
        return GetShaftAxisPoints(points, start, end, interval, mode.CentreN, mode.CentreE);
    if (!HasAlignment())
        return -1;
    try {
        points.clear();
        Road->GetVtxH(interval, start, end);
        double last = Road->StartSta - 1.0;
        for (const TStaPnt &q : Road->TmpStaPnt) {
            // Two elements meeting give two points at one station: one axis point.
            if (std::fabs(q.Sta - last) < 0.001)
                continue;
            TStaPnt p = q;
            double h, v;
            FirstRowOffsets(p.Sta, h, v);
            ApplyOffsets(p, h, v);
            points.push_back(p);
            last = p.Sta;
        }
        Road->ClearTmpStaPnt();

        // Offset rows inside the range get points of their own, so that a change of offset
        // shows where it is and a jump gives two points at its station.
        const auto &rows = OffTable.Rows;
        for (std::size_t j = 1; j < rows.size(); ++j) {
            const TOffSeg &prev = *rows[j - 1], &cur = *rows[j];
            if (!(prev.Sta > start))
                continue;
            PlaceOffsetRow(points, prev);
            if (cur.Sta >= end)
                break;
            PlaceOffsetRow(points, cur);
        }
        return static_cast<int>(points.size());
    } catch (...) {
        if (Road)
            Road->ClearTmpStaPnt();
        return -1;
    }
}

int GetShaftAxisPoints(std::vector<TStaPnt> &points, double start, double end, double interval, double centreN,
                       double centreE)
{
    if (!std::isfinite(start) || !std::isfinite(end))
        return -1;
    // A step that is no step would never reach the end (a start at the end needs none).
    if (start < end && (!(interval > 0.0) || !std::isfinite(interval)))
        return -1;
    try {
        points.clear();
        // Heights as multiples of the step from the start (no drift from adding up), and one that
        // lands on the end within a micrometre is the end.
        for (long k = 0;; ++k) {
            double h = start + k * interval;
            const bool lastPoint = h >= end - 1e-6;
            if (lastPoint)
                h = end;
            TStaPnt p;
            p.N = centreN;
            p.E = centreE;
            p.Z = p.Sta = h;
            points.push_back(p);
            if (lastPoint)
                break;
        }
        return static_cast<int>(points.size());
    } catch (...) {
        return -1;
    }
}

bool AxisPointOffsets(const TStaPnt &p, double &hOff, double &vOff)
{
    hOff = vOff = 0.0;
    if (OffTable.Count < 1)
        return true;
    FirstRowOffsets(p.Sta, hOff, vOff);
    if (std::fabs(hOff - p.Spare) < 0.001)
        return true;
    if (!OffTable.GetOffAtSta(p.Sta, hOff, vOff, true))
        hOff = vOff = 0.0;
    return std::fabs(hOff - p.Spare) < 0.001;
}

// ---- outline at a station ----

int GetSectOutline3D(int layer, std::vector<TPolyVertex> &left, double station, std::vector<TPolyVertex> &right,
                     const TReduceMode &mode, double step, const std::string &settingsPath)
{
    if (mode.Shaft)
        return GetShaftSectOutline3D(layer, left, station, right, mode.CentreN, mode.CentreE, step, settingsPath);
    if (!HasAlignment())
        return Outline3DNoAlignment;
    try {
        TSegList l, r;
        const int found = SectPiecesAt(layer, station, settingsPath, l, r);
        if (found != Outline3DBuilt)
            return found;
        double E = 0.0, N = 0.0, dir = 0.0;
        int idx = -1;
        // A station the alignment cannot place has no centre to stand the outline on.
        if (Road->CalcStaCoord(station, E, N, dir, idx) != 1)
            return Outline3DFailed;
        double Z = Road->CalcElev(station);
        if (std::fabs(Z - NoValue) < 0.001)
            Z = 0.0;
        // The section of the station, on its side of a step there.
        double h = 0.0, v = 0.0;
        if (OffTable.Count > 0 && !TargetOffsets(station, station, false, h, v))
            h = v = 0.0;
        const TSectPlace3D centre{E + std::sin(dir) * h, N + std::cos(dir) * h, Z + v, dir, false};
        return PlaceHalves(l, r, centre, step, left, right);
    } catch (...) {
        return Outline3DFailed;
    }
}

int GetShaftSectOutline3D(int layer, std::vector<TPolyVertex> &left, double height, std::vector<TPolyVertex> &right,
                          double centreN, double centreE, double step, const std::string &settingsPath)
{
    try {
        TSegList l, r;
        const int found = SectPiecesAt(layer, height, settingsPath, l, r);
        if (found != Outline3DBuilt)
            return found;
        return PlaceHalves(l, r, TSectPlace3D{centreE, centreN, height, 0.0, true}, step, left, right);
    } catch (...) {
        return Outline3DFailed;
    }
}
