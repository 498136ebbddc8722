// Plan and profile drawing of the current alignment.
#include "PlanProfileDraw.h"

#include "Controls.h"
#include "Failures.h"
#include "Format.h"
#include "Geomex.h"
#include "ModelGlobals.h"
#include "Settings.h"
#include "StringGrid.h"
#include "TRoad.h"
#include "fmFrameBox.h"

#include <algorithm>
#include <cmath>
#include <optional>
#include <vector>

namespace {

// Compared by exact equality in IsNoValue, so only this very double counts as "no elevation" when
// CalcElev returns it. The plan ticks then fall back to height 0, while the profile drawings leave
// the point or tick out.
constexpr double kNoValue = -2.2204460492503132e16;
constexpr const char *kFace = "Tahoma";

bool IsNoValue(double v) { return v == kNoValue; }

// The first two fields carry the drawing's x and y whatever the view: the plan puts E and N there,
// the profile station and elevation. That is why DrawOffsetPlan reads an E back from Sta and an N
// back from Z.
TPolyVertex Vtx(double x, double y) { return TPolyVertex{x, y, 0.0, 0.0}; }

void Text(TframePaintBox &f, const std::string &text, double x, double y, double z, double height, double rotation,
          TColor colour, const std::string &layer)
{
    f.AddText(text, 0, x, y, z, height, rotation, 0, kFace, colour, 0, layer);
}

// The drawings' own layer of a plan element kind.
const char *PlanLayerOfKind(int kind, TColor &colour)
{
    // Kinds 0 and 9 share the line layer and 1 and 10 the circle layer; every other number,
    // unknown ones included, is drawn as a transition. `colour` is set on each path, so callers
    // may pass it in with any value.
    switch (kind) {
    case 0:
    case 9:
        colour = LineElementColour;
        return PlanLayer::SegLine;
    case 1:
    case 10:
        colour = CircleElementColour;
        return PlanLayer::SegCircle;
    default:
        colour = TransitionColour;
        return PlanLayer::SegTrans;
    }
}

double PlanSpan(const TRoad &road)
{
    // A span of 0 tells DrawGap that there is no length to limit the point count by.
    if (road.Segs.empty())
        return 0.0;
    return std::fabs(road.Segs.back()->Sta2 - road.Segs.front()->Sta1);
}

double ProfileSpan(const TRoad &road)
{
    if (road.VSegs.empty())
        return 0.0;
    return std::fabs(road.VSegs.back()->Sta2 - road.VSegs.front()->Sta1);
}

void SetPanel(const TViewContext &ctx, int index, const std::string &text)
{
    // A missing status bar or one with too few panels is passed over, so the drawing code can
    // report without checking the view first.
    if (ctx.StatusBar && index < ctx.StatusBar->PanelCount())
        ctx.StatusBar->Panels(index).SetText(text);
}

// A grid cell counts as empty when it sorts below two blanks (unsigned bytes).
bool BelowTwoBlanks(const std::string &s)
{
    // An empty string and a single blank both sort below two blanks and count as empty; two blanks
    // or "7" do not. The bytes must be compared unsigned: the lead byte of a Korean name is 0x80
    // or more, and as a signed char it would be negative and make the name look empty.
    static const std::string two = "  ";
    return std::lexicographical_compare(s.begin(), s.end(), two.begin(), two.end(),
                                        [](char a, char b) { return static_cast<unsigned char>(a) <
                                                                    static_cast<unsigned char>(b); });
}

struct TNamedVertex {
    double x, y;
    std::string name;
};

// Rows from 1 down to the first whose name or either coordinate is empty:
// (column xCol, column yCol) as the vertex.
std::vector<TNamedVertex> ReadPolygonGrid(const TStringGrid *grid, int xCol, int yCol, bool passEmptyRows = false)
{
    std::vector<TNamedVertex> out;
    if (!grid)
        return out;
    for (int r = 1; r < grid->RowCount(); ++r) {
        const std::string name = grid->Cell(0, r), c1 = grid->Cell(1, r), c2 = grid->Cell(2, r);
        // Only a row with all three cells empty is passed over; one with, say, a name but no
        // coordinate still ends the list at the test below.
        if (passEmptyRows && BelowTwoBlanks(name) && BelowTwoBlanks(c1) && BelowTwoBlanks(c2))
            continue;
        // Emptiness is tested on the fixed columns 0 to 2, whichever of them xCol and yCol pick,
        // so swapping those two for the plan does not change which rows are read.
        if (BelowTwoBlanks(name) || BelowTwoBlanks(c1) || BelowTwoBlanks(c2))
            break;
        out.push_back({LenientFloat(grid->Cell(xCol, r)), LenientFloat(grid->Cell(yCol, r)), name});
    }
    return out;
}

std::vector<TPolyVertex> Polygon(const std::vector<TNamedVertex> &pts)
{
    std::vector<TPolyVertex> v;
    for (const auto &p : pts)
        v.push_back(Vtx(p.x, p.y));
    return v;
}

}  // namespace

// ---- settings -----------------------------------------------------------------

int ClampDecimals(int decimals) { return std::clamp(decimals, 0, 9); }

double DrawGap(double gap, double span)
{
    // Written as !(gap > 0) so that NaN is caught along with zero and negative gaps; all of these,
    // and infinity, become 1.
    if (!(gap > 0.0) || !std::isfinite(gap))
        gap = 1.0;
    // Widens the gap until the span holds MaxDrawPoints steps, which bounds the work a tiny gap on
    // a long road would cause. A span of 0 or a non-finite one leaves the gap as it is.
    if (std::isfinite(span) && span > 0.0 && span / gap > MaxDrawPoints)
        gap = span / MaxDrawPoints;
    return gap;
}

std::string NumberFormat(int decimals)
{
    // 3 gives "0.000", 0 gives "0" without a point, and 12 is cut to nine decimals. The clamp also
    // keeps a negative count from turning into a huge string length.
    decimals = ClampDecimals(decimals);
    return decimals == 0 ? std::string("0") : "0." + std::string(static_cast<std::size_t>(decimals), '0');
}

TPlanProfileSettings ReadPlanProfileSettings(const std::string &settingsPath)
{
    TPlanProfileSettings s;
    // With span 0 only an unusable setting is replaced here; the drawings call DrawGap again with
    // the real span once they know the road.
    s.Gap = DrawGap(ReadSettingFloat(settingsPath, Setting::GAP, "1"), 0.0);
    s.DecimalsPlan = ClampDecimals(ReadSettingInt(settingsPath, Setting::FP_rod, "3"));
    s.TextHeightPlan = ReadSettingFloat(settingsPath, Setting::TH_rod, "5");
    s.DecimalsProfile = ClampDecimals(ReadSettingInt(settingsPath, Setting::FP_ele, "3"));
    s.TextHeightProfile = ReadSettingFloat(settingsPath, Setting::TH_ele, "5");
    return s;
}

// ---- DMSToText ------------------------------------------------------------------

namespace {

// Shortest fixed-notation text of up to 15 significant digits.
std::string FixedGeneral(double v)
{
    // Infinity and NaN must leave before the logarithm, whose result could not be converted to
    // int.
    if (!std::isfinite(v))
        return FloatToStr(v);
    // Decimals that keep 15 significant digits after the first one.
    const double a = std::fabs(v);
    // Power of ten of the first digit: 127.30155 gives 2, hence 12 decimals and 15 significant
    // digits; 0.05 gives -2, hence 16 decimals. Zero is set apart because its logarithm is minus
    // infinity.
    const int leading = a > 0.0 ? static_cast<int>(std::floor(std::log10(a))) : 0;
    const int decimals = std::clamp(14 - leading, 0, 40);
    std::string s = FormatC("%.*f", decimals, v);
    const std::size_t dot = s.find('.');
    // Zeros are stripped only behind a decimal point, otherwise "100" would shrink to "1". When
    // nothing but zeros follows the point, the point goes too: "45.000" becomes "45".
    if (dot != std::string::npos) {
        std::size_t end = s.find_last_not_of('0');
        if (end == dot)
            --end;
        s.resize(end + 1);
    }
    // A negative zero would otherwise keep its sign.
    return s == "-0" ? std::string("0") : s;
}

}  // namespace

std::string DMSToText(double value)
{
    // The value is packed as degrees, then two digits of minutes and two of seconds behind the
    // point, with further digits as the fraction of a second. It is taken apart as text, so no
    // arithmetic can round a digit into its neighbour: 12.30155 gives "12", "30" and 15.5, shown
    // as 12°30'15.5". Magnitudes below 0.0000001 show as 0°00'00".
    std::string deg = "0", min = "00", sec = "00";
    if (std::fabs(value) >= 0.0000001) {
        const std::string s = FixedGeneral(value);
        const std::size_t dot = s.find('.');
        if (dot == std::string::npos) {
            deg = s;
        } else {
            deg = s.substr(0, dot);
            std::string d = s.substr(dot + 1);
            // Stripped zeros have to come back before the digits are cut by position: 12.3 leaves
            // "3", which must be read as "3000", 30 minutes and 0 seconds, not 3 minutes. The
            // padding also keeps both substr calls within the string.
            if (d.size() < 4)
                d.append(4 - d.size(), '0');
            min = d.substr(0, 2);
            const std::string frac = d.substr(4);
            const double secs = LenientFloat(d.substr(2, 2) + (frac.empty() ? "" : "." + frac));
            sec = FloatToStr(secs);
            // Pads the whole seconds to two digits, so 5.5 becomes "05.5".
            if (secs < 10.0)
                sec = "0" + sec;
        }
    }
    return deg + "°" + min + "'" + sec + "\"";
}

// ---- plan -------------------------------------------------------------------------

void DrawPlanAlignment(const TViewContext &ctx)
{
    try {
        TframePaintBox *f = ctx.PlanFrame;
        if (!f)
            return;
        // Cleared before the road is looked at, so a road that is missing or has no elements
        // leaves an empty plan instead of the previous alignment.
        for (const char *layer : {PlanLayer::Seg, PlanLayer::SegLine, PlanLayer::SegCircle, PlanLayer::SegTrans})
            f->DeleteLayerEntities(layer);
        TRoad *road = Road;
        if (!road || road->N < 1 || road->Segs.empty())
            return;
        const TPlanProfileSettings set = ReadPlanProfileSettings(ctx.SettingsPath);
        const double gap = DrawGap(set.Gap, PlanSpan(*road));
        const std::string fmt = NumberFormat(set.DecimalsPlan);
        const double th = set.TextHeightPlan;

        road->CalcStaList();
        int n = 0;
        // A failure while the points are computed counts as no points: the function ends quietly
        // with the layers cleared and does not reach the outer handler.
        try {
            n = road->GetVtxH(gap);
        } catch (...) {
            n = 0;
        }
        if (n < 1)
            return;
        // The points are copied out before the road's shared scratch list is emptied, and the
        // returned count is held to the list's real size so the range cannot run past its end.
        std::vector<TStaPnt> pts(road->TmpStaPnt.begin(),
                                 road->TmpStaPnt.begin() + std::min<std::size_t>(n, road->TmpStaPnt.size()));
        road->ClearTmpStaPnt();
        if (pts.size() < 2)
            return;

        // One polyline per element: the point lists give each element its own
        // start and end point, so neighbouring polylines meet.
        std::vector<TPolyVertex> list;
        int prevIdx = pts.front().SegIdx, prevKind = pts.front().SegKind;
        // Takes layer and colour from prevKind, the kind of the points already collected; by the
        // time it is called for a new element, the point at hand belongs to the next one.
        auto flush = [&] {
            TColor colour = 0;
            const char *layer = PlanLayerOfKind(prevKind, colour);
            f->AddPolyline(list, colour, 0, layer, false);
            list.clear();
        };
        for (const TStaPnt &p : pts) {
            // An element that gave a single point is not drawn alone but carried into the next
            // polyline. For element indices 0, 0, 1, 2, 2 the pieces are (0, 0) and (1, 2, 2), the
            // second in the kind of element 2.
            if (list.size() >= 2 && p.SegIdx != prevIdx)
                flush();
            list.push_back(Vtx(p.E, p.N));
            prevIdx = p.SegIdx;
            prevKind = p.SegKind;
        }
        if (list.size() >= 2)
            flush();

        // Removes the message of an earlier failed drawing; `failed` below writes to the same
        // panel.
        SetPanel(ctx, 3, "");

        // Ticks and labels at every element's start, then at the end.
        int retries = 0;
        auto failed = [&](double s) {
            SetPanel(ctx, 3, "[" + FormatFloat("0.000", s) + "] 선형 계산 이상!");
        };
        const int count = static_cast<int>(road->Segs.size());
        for (int i = 0; i < count; ++i) {
            THSegment *seg = road->Segs[static_cast<std::size_t>(i)];
            double s = seg->Sta1, E = 0, N = 0, dir = 0;
            // Where the exact start station has no coordinates, the station is moved into the
            // element by 0.00001 at a time. `retries` is not reset between elements, so the whole
            // loop shares 101 steps. When they run out, the polylines and the ticks so far stay,
            // but the remaining ticks, the end label and the zoom are left out.
            while (!seg->CalcStaCoord(s, E, N, dir)) {
                if (retries > 100) {
                    failed(s);
                    return;
                }
                s += 0.00001;
                ++retries;
            }
            double Z = road->CalcElev(s);
            if (IsNoValue(Z))
                Z = 0.0;
            // dir is an azimuth from north, so E takes the sine and N the cosine. The tick is
            // centred on the alignment point and twice StationTickHalf long; the label starts at
            // this end of it.
            const double ex = E + StationTickHalf * std::sin(dir), ny = N + StationTickHalf * std::cos(dir);
            f->AddLine(0, 0, ex, ny, Z, E - StationTickHalf * std::sin(dir), N - StationTickHalf * std::cos(dir), Z,
                       PlanLayer::Seg);
            // Labels show the element's own start station, even if the coordinates came from a
            // slightly shifted one.
            std::string label = FormatFloat(fmt, seg->Sta1);
            TColor colour = 0;
            if (i > 0) {
                const double prevEnd = road->Segs[static_cast<std::size_t>(i - 1)]->Sta2;
                // A jump in stationing is shown with the previous end in brackets: with three
                // decimals, an element starting at 105 after one ending at 100 reads
                // "105.000[100.000]". Starts up to 0.01 ahead, and ones lying behind the previous
                // end, get the plain label.
                if (seg->Sta1 - prevEnd > 0.01) {
                    label += "[" + FormatFloat(fmt, prevEnd) + "]";
                    colour = StationGapColour;
                }
            }
            Text(*f, label, ex, ny, Z, th, RADToDEG(AZMToMD(dir)), colour, PlanLayer::Seg);
        }
        THSegment *last = road->Segs.back();
        double s = last->Sta2, E = 0, N = 0, dir = 0;
        // The end tick gets a fresh allowance and steps backwards, since the element lies before
        // its end station.
        retries = 0;
        while (!last->CalcStaCoord(s, E, N, dir)) {
            if (retries > 100) {
                failed(s);
                return;
            }
            s -= 0.00001;
            ++retries;
        }
        const double ex = E + StationTickHalf * std::sin(dir), ny = N + StationTickHalf * std::cos(dir);
        f->AddLine(0, 0, ex, ny, 0, E - StationTickHalf * std::sin(dir), N - StationTickHalf * std::cos(dir), 0,
                   PlanLayer::Seg);
        Text(*f, FormatFloat(fmt, last->Sta2), ex, ny, 0, th, RADToDEG(AZMToMD(dir)), 0, PlanLayer::Seg);
        f->ZoomExtents();
    } catch (...) {
        QuietFailure("DrawPlanAlignment");
    }
}

// ---- profile ------------------------------------------------------------------------

void DrawProfileAlignment(const TViewContext &ctx)
{
    try {
        TframePaintBox *f = ctx.ProfileFrame;
        if (!f)
            return;
        // As in the plan, the old drawing goes first, so a road without a profile leaves none
        // behind.
        for (const char *layer : {PlanLayer::VLine, PlanLayer::VCurve, PlanLayer::VSeg})
            f->DeleteLayerEntities(layer);
        TRoad *road = Road;
        if (!road || road->VN < 1 || road->VSegs.empty())
            return;
        const TPlanProfileSettings set = ReadPlanProfileSettings(ctx.SettingsPath);
        const double gap = DrawGap(set.Gap, ProfileSpan(*road));
        const std::string fmt = NumberFormat(set.DecimalsProfile);
        const double th = set.TextHeightProfile;

        const int n = road->GetVtxV(gap);
        // A negative count is taken as 0 and a too large one is cut to the list, which keeps the
        // iterator range valid. The copy must be made before ClearTmpPolyVtx.
        std::vector<TPolyVertex> v(road->TmpPolyVtx.begin(),
                                   road->TmpPolyVtx.begin() +
                                       std::clamp<std::size_t>(n < 0 ? 0 : n, 0, road->TmpPolyVtx.size()));
        road->ClearTmpPolyVtx();
        if (v.size() < 2)
            return;

        // Kinds above 10000 are brought back to their base number, so 10001 is drawn like 1.
        auto kindOf = [](const TPolyVertex &p) {
            int k = static_cast<int>(p.SegKind);
            return k > 10000 ? k - 10000 : k;
        };
        // Kind 0 goes to the straight layer and 1 to the curve layer; anything else falls to VSeg
        // in colour 0, the layer the ticks use as well.
        auto layerOf = [](int kind, TColor &colour) {
            if (kind == 0) {
                colour = LineElementColour;
                return PlanLayer::VLine;
            }
            if (kind == 1) {
                colour = TransitionColour;
                return PlanLayer::VCurve;
            }
            colour = 0;
            return PlanLayer::VSeg;
        };
        std::vector<TPolyVertex> list;
        auto draw = [&](int kind) {
            TColor colour = 0;
            const char *layer = layerOf(kind, colour);
            f->AddPolyline(list, colour, 0, layer, false);
        };
        const std::size_t count = v.size();
        for (std::size_t i = 0; i < count; ++i) {
            // A piece ends where the segment index changes and also before the very last point.
            // Its last vertex is kept as the start of the next piece, otherwise the line would
            // show a gap there. For indices 0, 0, 0, 1, 1 the pieces are points 0-2, 2-3 and 3-4,
            // each in the kind of its last point.
            if (list.size() >= 2 && i > 0 &&
                (static_cast<int>(v[i].SegIdx) != static_cast<int>(v[i - 1].SegIdx) || i == count - 1)) {
                draw(kindOf(v[i - 1]));
                const TPolyVertex keep = list.back();
                list.clear();
                list.push_back(keep);
            }
            list.push_back(Vtx(v[i].Sta, v[i].Z));
        }
        if (list.size() >= 2)
            draw(kindOf(v.back()));

        // The label hangs from the lower end of the tick and is turned by -90 degrees, so it runs
        // down and away from the profile line.
        auto tick = [&](double s, double z, TColor labelColour) {
            f->AddLine(0, 0, s, z + StationTickHalf, 0, s, z - StationTickHalf, 0, PlanLayer::VSeg);
            Text(*f, FormatFloat(fmt, s), s, z - StationTickHalf, 0, th, -90.0, labelColour, PlanLayer::VSeg);
        };
        const std::size_t segs = road->VSegs.size();
        for (std::size_t i = 0; i < segs; ++i) {
            const TVSegment *seg = road->VSegs[i];
            const double a = seg->Sta1, b = seg->Sta2;
            tick(a, seg->Z1, 0);
            // Probed 0.001 past the start, because the start station itself may also be the end of
            // the segment before. A curve from 1000 to 1040 gets an extra tick at 1020, with the
            // elevation computed there.
            if (road->GetVSegType(a + 0.001) == 1) {
                const double m = a + (b - a) / 2.0;
                const double zm = road->CalcElev(m);
                if (!IsNoValue(zm))
                    tick(m, zm, CurveMiddleLabelColour);
            }
            // Other segment ends need no tick of their own, as the next segment's start tick
            // follows; only the last has none after it.
            if (i + 1 == segs)
                tick(b, seg->Z2, 0);
        }
        f->ZoomExtents();
    } catch (...) {
        QuietFailure("DrawProfileAlignment");
    }
}

// ---- axis offset line --------------------------------------------------------------

namespace {

// H and V are the offsets at the point. H is already worked into E and N, while V is added to the
// road elevation only when the profile is drawn. Row marks points standing on an offset table row;
// only those get a marker and a label.
struct TOffPoint {
    double E, N;  // moved by the horizontal offset
    double Sta, Dir, H, V;
    bool Row;
};

std::vector<TOffPoint> OffsetPoints(TRoad &road, double gap)
{
    // Each pair of neighbouring rows is sampled separately, so a row between two pairs normally
    // appears twice: as the end of one and the start of the next. The drawing functions drop the
    // repeated vertex or label.
    std::vector<TOffPoint> out;
    const int rows = static_cast<int>(OffTable.Rows.size());
    for (int j = 1; j < rows; ++j) {
        const TOffSeg &ra = *OffTable.Rows[static_cast<std::size_t>(j - 1)];
        const TOffSeg &rb = *OffTable.Rows[static_cast<std::size_t>(j)];
        // Only the first pair is skipped when its stations coincide; the next pair then supplies
        // the second row as its start.
        if (j == 1 && std::fabs(ra.Sta - rb.Sta) < 0.001)
            continue;
        const int n = road.GetVtxH(gap, ra.Sta, rb.Sta);
        std::vector<TStaPnt> pts(road.TmpStaPnt.begin(),
                                 road.TmpStaPnt.begin() +
                                     std::clamp<std::size_t>(n < 0 ? 0 : n, 0, road.TmpStaPnt.size()));
        // Starts one unit before the row, so that the first point at the row's station is not
        // taken for a repeat.
        double prev = ra.Sta - 1.0;
        const std::size_t count = pts.size();
        for (std::size_t k = 0; k < count; ++k) {
            const TStaPnt &p = pts[k];
            double h = 0, v = 0;
            bool row = false;
            // At the ends the row's own offsets are used instead of a lookup by station. Where two
            // rows share station 100 with offsets 0 and 2, the piece before ends at 0 and the
            // piece after starts at 2, which keeps the step; a lookup could give just one value
            // for both.
            if (k == 0 && std::fabs(p.Sta - ra.Sta) < 0.001) {
                h = ra.HOff;
                v = ra.VOff;
                row = true;
            } else if (k + 1 == count && std::fabs(p.Sta - rb.Sta) < 0.001) {
                h = rb.HOff;
                v = rb.VOff;
                row = true;
            } else {
                // Intermediate points closer than 0.001 to the last one kept are dropped; row
                // points are kept regardless.
                if (std::fabs(p.Sta - prev) < 0.001)
                    continue;
                OffTable.GetOffAtSta(p.Sta, h, v, false);
            }
            // The point is moved by h along the azimuth Dir: with Dir 0 and h 2, N grows by 2 and
            // E stays. A negative h moves it the opposite way.
            out.push_back({p.E + h * std::sin(p.Dir), p.N + h * std::cos(p.Dir), p.Sta, p.Dir, h, v, row});
            prev = p.Sta;
        }
        road.ClearTmpStaPnt();
    }
    return out;
}

double OffsetSpan()
{
    if (OffTable.Rows.empty())
        return 0.0;
    // Taken from the smallest and largest station, so it does not depend on the rows being in
    // order.
    double lo = OffTable.Rows.front()->Sta, hi = lo;
    for (const auto &r : OffTable.Rows) {
        lo = std::min(lo, r->Sta);
        hi = std::max(hi, r->Sta);
    }
    return hi - lo;
}

void DrawOffsetPlan(TframePaintBox &f, const std::vector<TOffPoint> &pts, const std::string &fmt, double th)
{
    // A point at the origin is a point like any other: the first point has no
    // point before it to be a repeat of.
    std::vector<TPolyVertex> line;
    for (const TOffPoint &p : pts) {
        // Sta and Z of the last vertex are its E and N here, see Vtx.
        if (!line.empty() && std::fabs(p.E - line.back().Sta) < 0.001 && std::fabs(p.N - line.back().Z) < 0.001)
            continue;
        line.push_back(Vtx(p.E, p.N));
    }
    f.AddPolyline(line, OffsetLineColour, 0, PlanLayer::OffH, false);

    const TOffPoint *prevRow = nullptr;
    for (const TOffPoint &p : pts) {
        if (!p.Row)
            continue;
        const double rotation = RADToDEG(AZMToMD(p.Dir)) + 90.0;
        const std::string text = FormatFloat(fmt, p.H);
        f.AddOverlayPoint(14, OffsetLineColour, p.E, p.N, 8, PlanLayer::OffH, PlanLayer::OffH);
        f.AddCircle(OffsetLineColour, 3, th * 0.25, p.E, p.N, 0, PlanLayer::OffH);
        bool label = true;
        double lx = p.E, ly = p.N;
        if (prevRow) {
            const bool same = std::fabs(p.E - prevRow->E) < 0.001 && std::fabs(p.N - prevRow->N) < 0.001;
            // The same place with the same offset is the shared row seen again: its label is left
            // out, though the marker is still added.
            if (same && std::fabs(p.H - prevRow->H) < 0.001) {
                label = false;
            } else if (getDist(prevRow->E, prevRow->N, p.E, p.N) < static_cast<double>(text.size()) * th) {
                const double az = getAZM(prevRow->E, prevRow->N, p.E, p.N);
                lx += 1.2 * th * std::sin(az);
                ly += 1.2 * th * std::cos(az);
            }
        }
        if (label)
            f.AddText(text, 0, lx, ly, 0, th, rotation, 0, kFace, OffsetLineColour, 0, PlanLayer::OffH);
        // Points into `pts`, which must therefore stay unchanged while the loop runs.
        prevRow = &p;
    }
    f.sgPaintBoxPaint();
    f.ZoomExtents();
}

void DrawOffsetProfile(TframePaintBox &f, TRoad &road, const std::vector<TOffPoint> &pts, const std::string &fmt,
                       double th)
{
    std::vector<TPolyVertex> line;
    for (const TOffPoint &p : pts) {
        const double z = road.CalcElev(p.Sta);
        // A station without elevation gives no vertex, so the line runs straight between its
        // neighbours.
        if (!IsNoValue(z))
            line.push_back(Vtx(p.Sta, z + p.V));
    }
    f.AddPolyline(line, OffsetLineColour, 0, PlanLayer::OffV, false);

    std::optional<std::pair<double, double>> prev;
    for (const TOffPoint &p : pts) {
        if (!p.Row)
            continue;
        const double z = road.CalcElev(p.Sta);
        if (IsNoValue(z))
            continue;
        const std::string text = FormatFloat(fmt, p.V);
        const double y = z + p.V;
        f.AddOverlayPoint(14, OffsetLineColour, p.Sta, y, 8, PlanLayer::OffV, PlanLayer::OffV);
        f.AddCircle(OffsetLineColour, 3, th * 0.25, p.Sta, y, 0, PlanLayer::OffV);
        bool label = true;
        double lx = p.Sta;
        if (prev) {
            // Compares the drawn height, elevation plus V, so a step in V at one station still
            // gets both labels.
            if (std::fabs(p.Sta - prev->first) < 0.001 && std::fabs(y - prev->second) < 0.001)
                label = false;
            else if (getDist(prev->first, prev->second, p.Sta, y) < 1.2 * th)
                lx += 1.2 * th;
        }
        if (label)
            f.AddText(text, 0, lx, y, 0, th, 90.0, 0, kFace, OffsetLineColour, 0, PlanLayer::OffV);
        prev = std::make_pair(p.Sta, y);
    }
    f.sgPaintBoxPaint();
    f.ZoomExtents();
}

}  // namespace

void DrawAxisOffsetLine(const TViewContext &ctx, int mode)
{
    try {
        // Mode 0 draws both views, 1 the plan alone and 2 the profile alone; a view without a
        // frame is left out.
        const bool plan = (mode == 0 || mode == 1) && ctx.PlanFrame;
        const bool profile = (mode == 0 || mode == 2) && ctx.ProfileFrame;
        if (plan) {
            // Row markers are overlay points and the line, circles and labels are layer entities,
            // so both have to be removed. This comes before the checks below, so an emptied offset
            // table also clears the old line.
            ctx.PlanFrame->RemoveOverlay(PlanLayer::OffH);
            ctx.PlanFrame->DeleteLayerEntities(PlanLayer::OffH);
        }
        if (profile) {
            ctx.ProfileFrame->RemoveOverlay(PlanLayer::OffV);
            ctx.ProfileFrame->DeleteLayerEntities(PlanLayer::OffV);
        }
        TRoad *road = Road;
        if (!road || road->N < 1 || road->Segs.empty() || OffTable.Rows.empty())
            return;
        // Only the profile-only mode stops here: in mode 0 a road without profile segments still
        // gets its plan line.
        if (mode == 2 && (road->VN < 1 || road->VSegs.empty()))
            return;
        const TPlanProfileSettings set = ReadPlanProfileSettings(ctx.SettingsPath);
        // The longer of the two spans is used, as the table may reach beyond the alignment and the
        // point limit must hold for both.
        const double gap = DrawGap(set.Gap, std::max(PlanSpan(*road), OffsetSpan()));
        const std::string fmt = NumberFormat(set.DecimalsPlan);
        // Both views use the plan's decimals and text height, so the profile's own settings have
        // no effect on offset labels.
        const double th = set.TextHeightPlan;

        // Computed once for both views: the plan uses the moved E and N, the profile the station
        // and V.
        const std::vector<TOffPoint> pts = OffsetPoints(*road, gap);
        if (pts.size() < 2)
            return;
        if (plan)
            DrawOffsetPlan(*ctx.PlanFrame, pts, fmt, th);
        if (profile)
            DrawOffsetProfile(*ctx.ProfileFrame, *road, pts, fmt, th);
    } catch (...) {
        QuietFailure("DrawAxisOffsetLine");
    }
}

// ---- intersection-point polygons --------------------------------------------------

void DrawPlanIPs(const TViewContext &ctx)
{
    try {
        TframePaintBox *f = ctx.PlanFrame;
        if (!f)
            return;
        const double th = ReadPlanProfileSettings(ctx.SettingsPath).TextHeightPlan;
        // Grid columns: name, N, E; the plan takes (E, N).
        const auto ips = ReadPolygonGrid(ctx.HIPGrid, 2, 1);
        // Returns before anything is deleted, so with fewer than two usable rows the polygon drawn
        // earlier stays, unlike the alignment, which is cleared first.
        if (ips.size() < 2)
            return;
        const auto arcs = ReadPolygonGrid(ctx.ArcGrid, 2, 1);
        f->DeleteLayerEntities(PlanLayer::IP);
        f->DeleteLayerEntities(PlanLayer::IPArc);
        f->AddPolyline(Polygon(ips), IPColour, 0, PlanLayer::IP, false);
        // A single arc point gives no line but still gets its name below.
        if (arcs.size() > 1)
            f->AddPolyline(Polygon(arcs), IPArcColour, 0, PlanLayer::IPArc, false);
        for (const auto &p : ips)
            Text(*f, p.name, p.x, p.y, 0, th, 0, IPColour, PlanLayer::IP);
        for (const auto &p : arcs)
            Text(*f, p.name, p.x, p.y, 0, th, 0, IPArcColour, PlanLayer::IPArc);
    } catch (...) {
        QuietFailure("DrawPlanIPs");
    }
}

void DrawProfileIPs(const TViewContext &ctx)
{
    try {
        TframePaintBox *f = ctx.ProfileFrame;
        if (!f)
            return;
        const double th = ReadPlanProfileSettings(ctx.SettingsPath).TextHeightProfile;
        // Grid columns: name, station, elevation.
        // The VIP list's apply passes over an empty row and takes the points below it; the
        // IP grids end at one, as their apply takes no IP below it.
        const auto vips = ReadPolygonGrid(ctx.VGrid, 1, 2, true);
        // As in DrawPlanIPs, too few points leave the earlier polygon in place.
        if (vips.size() < 2)
            return;
        f->DeleteLayerEntities(PlanLayer::VIP);
        f->AddPolyline(Polygon(vips), IPColour, 0, PlanLayer::VIP, false);
        for (const auto &p : vips)
            Text(*f, p.name, p.x, p.y, 0, th, 0, IPColour, PlanLayer::VIP);
    } catch (...) {
        QuietFailure("DrawProfileIPs");
    }
}
