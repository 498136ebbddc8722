// Measured-point grid drawing, blast points and point chains.
#include "MeasGridDraw.h"

#include "Controls.h"
#include "Dialogs.h"
#include "Failures.h"
#include "Format.h"
#include "Geomex.h"
#include "ModelCommon.h"
#include "ModelGlobals.h"
#include "SectSelect.h"
#include "Reduction.h"
#include "SRoad.h"
#include "StringGrid.h"
#include "SurveyDraw.h"
#include "TRoad.h"
#include "fmFrameBox.h"

#include <algorithm>
#include <cmath>
#include <utility>

namespace {

// A cell counts as empty when it sorts below one blank (unsigned bytes).
bool BelowBlank(const std::string &s) { return s.empty() || static_cast<unsigned char>(s[0]) < ' '; }

bool HasPlanAndProfile() { return Road && Road->N >= 1 && Road->VN >= 1 && !Road->Segs.empty() && !Road->VSegs.empty(); }

const char *NameOf(bool under) { return under ? "DG_M" : "DG_Y"; }

struct TRowStyle {
    TColor colour;
    const char *name;
    bool under;
};

TRowStyle StyleOf(const TViewContext &ctx, double b)
{
    const bool under = b < 0.0;
    return {under ? UnderBreakColour(ctx) : OverBreakColour(ctx), NameOf(under), under};
}

void Mark(TframePaintBox *f, TColor colour, double x, double y, int size, const char *name)
{
    if (f)
        f->AddOverlayPoint(14, colour, x, y, size, name, name);
}

void Line(TframePaintBox *f, TColor colour, double x1, double y1, double x2, double y2, const char *name)
{
    if (f)
        f->AddOverlayLine(colour, 0, x1, y1, x2, y2, name, name);
}

void Label(TframePaintBox *f, const std::string &text, TColor colour, double x, double y, const char *name)
{
    if (f)
        f->AddOverlayText(text, colour, x, y, name, name);
}

void RemoveFromViews(const TViewContext &ctx, const char *name)
{
    for (TframePaintBox *f : {ctx.SectionFrame, ctx.PlanFrame, ctx.ProfileFrame})
        if (f)
            f->RemoveOverlay(name);
}

void PaintViews(const TViewContext &ctx)
{
    for (TframePaintBox *f : {ctx.PlanFrame, ctx.ProfileFrame, ctx.SectionFrame})
        if (f)
            f->sgPaintBoxPaint();
}

// Profile position of a point: (station, Z) in a general tunnel; in a slope
// tunnel the station of the point's section height above the profile.
bool ProfileX(double sta, double sectY, double &x)
{
    if (!IsSlope) {
        x = sta;
        return true;
    }
    double d = 0;
    return Road->CalcHSta(sta, sectY, x, d);
}

// Direction of a break label: always pointing into the section.
double LabelAngle(double fx, double fy, double x, double y, bool under)
{
    const double az = under ? getAZM(fx, fy, x, y) : getAZM(x, y, fx, fy);
    return RADToDEG(AZMToMD(az));
}

const TColor kBlack = RGBColor(0, 0, 0);

// Points registered or changed after the section was fitted bring their labels, which may
// stand out past the drawing: a view the user has not zoomed since is fitted again.
void KeepSectionFit(const TViewContext &ctx)
{
    if (ctx.SectionFrame)
        ctx.SectionFrame->KeepFit();
}

}  // namespace

std::vector<TGridPoint> ReadMeasuredGrid(const TStringGrid *grid)
{
    std::vector<TGridPoint> out;
    if (!grid)
        return out;
    for (int r = 1; r < grid->RowCount(); ++r) {
        if (BelowBlank(grid->Cell(3, r)) || BelowBlank(grid->Cell(4, r))) {
            // The blank row of "한줄 삽입" (columns 1 to 4 empty) is passed over: the points below
            // it are the grid's all the same, and the section view's DXF copy is drawn from
            // these. A row typed in part ends the rows as it always has.
            if (BelowBlank(grid->Cell(1, r)) && BelowBlank(grid->Cell(2, r)) && BelowBlank(grid->Cell(3, r)) &&
                BelowBlank(grid->Cell(4, r)))
                continue;
            break;
        }
        auto num = [&](int c) { return LenientFloat(grid->Cell(c, r)); };
        TGridPoint p;
        p.Row = r;
        p.Break = num(1);
        p.X = num(3);
        p.Y = num(25);
        p.N = num(10);
        p.E = num(11);
        p.Z = num(12);
        p.Sta = num(13);
        p.Pos = num(20);
        p.FootX = num(21);
        p.FootY = num(22);
        p.HasFoot = LeadingInt(grid->Cell(19, r)) >= 0;
        out.push_back(p);
    }
    return out;
}

bool JoinedRows(const TGridPoint *prev, const TGridPoint &cur) { return prev && prev->Row + 1 == cur.Row; }

std::vector<TBreakPiece> SplitBreakSegment(const TGridPoint &prev, const TGridPoint &cur)
{
    const double pb = prev.Break, b = cur.Break;
    if ((pb > 0 && b < 0) || (pb < 0 && b > 0)) {
        double x = 0, y = 0;
        if (CalcSectLineIntersect(SegL, SegR, prev.X, prev.Y, cur.X, cur.Y, x, y)) {
            const bool firstUnder = pb < 0;
            return {{prev.X, prev.Y, x, y, firstUnder}, {x, y, cur.X, cur.Y, !firstUnder}};
        }
        return {{prev.X, prev.Y, cur.X, cur.Y, false}};
    }
    return {{prev.X, prev.Y, cur.X, cur.Y, pb < 0 && b < 0}};
}

namespace {

// The target the main grid's points belong to: theirs, or the program's while none is known.
TSel2Meas GridDrawTarget(const TViewContext &ctx)
{
    TSel2Meas target;
    if (ctx.DataGridTarget && ctx.DataGridTarget(target))
        return target;
    return MeasTarget;
}

// An outline another page shows over the grid's points (none: both halves empty).
struct TOutline {
    const TSegList &L, &R;
};
const TSegList NoPieces;
const TOutline NoOutline{NoPieces, NoPieces};

// Whether the row's break is its distance from `outline`, to 0.001. Without an outline there is
// nothing to tell it against.
bool HoldsAgainst(const TGridPoint &p, const TOutline &outline)
{
    if (outline.L.empty() && outline.R.empty())
        return true;
    double dist = 0.0, footX = 0.0, footY = 0.0, pos = 0.0;
    return CalcPieDist(outline.L, outline.R, p.X, p.Y, dist, footX, footY, pos) >= 0 && dist != NoValue &&
           std::fabs(dist - p.Break) < 0.001;
}

// Whether the row's break holds against the outline in SegL / SegR (that of the grid's own section
// as registered now), and against the outline `shown` beside it: a section registered again since
// the point was reduced has moved the outline from under it, and its break no longer tells where it
// lies; nor does it beside an outline being edited. A row not reduced yet has no break to tell.
bool BreakHolds(const TGridPoint &p, const TOutline &shown = NoOutline)
{
    return !p.HasFoot || (HoldsAgainst(p, {SegL, SegR}) && HoldsAgainst(p, shown));
}

// A point whose break no longer holds: shown by its row number, in no break colour.
const TRowStyle StaleStyle{RGBColor(0, 0, 0), "DG_Y", false};

// How the join of two neighbouring rows is drawn: split where it crosses the outline, each piece in
// its break's colour; whole and in no break colour where either break no longer holds.
std::vector<std::pair<TBreakPiece, TRowStyle>> JoinPieces(const TViewContext &ctx, const TGridPoint &prev,
                                                          const TGridPoint &p, const TOutline &shown = NoOutline)
{
    if (!BreakHolds(prev, shown) || !BreakHolds(p, shown))
        return {{{prev.X, prev.Y, p.X, p.Y, false}, StaleStyle}};
    std::vector<std::pair<TBreakPiece, TRowStyle>> out;
    for (const TBreakPiece &piece : SplitBreakSegment(prev, p))
        out.push_back({piece, StyleOf(ctx, piece.under ? -1.0 : 1.0)});
    return out;
}

// Names of the main grid's marks: one in a shaft, one per break colour elsewhere.
std::vector<std::string> GridMarkNames()
{
    if (IsShaft)
        return {"DG"};
    return {"DG_Y", "DG_M"};
}

// The main grid's marks in the three views, row by row; a break shown only where it holds beside
// `shown` too.
void AddGridMarks(const TViewContext &ctx, const std::vector<TGridPoint> &rows, const TOutline &shown = NoOutline)
{
    // The break lines are split where they cross the outline of the grid's own section, whatever a
    // page made of the current lists since, or whichever target the program has moved to.
    TakeTargetSect(GridDrawTarget(ctx), ctx.SettingsPath);
    if (IsShaft) {
        const TGridPoint *prev = nullptr;
        for (const TGridPoint &p : rows) {
            Mark(ctx.PlanFrame, SurveyRed, p.E, p.N, 4, "DG");
            Mark(ctx.ProfileFrame, SurveyRed, p.X, p.Z, 4, "DG");
            const TColor colour = !BreakHolds(p, shown) ? StaleStyle.colour : p.Break < 0 ? SurveyMaroon : SurveyRed;
            Mark(ctx.SectionFrame, colour, p.X, p.Y, 8, "DG");
            if (JoinedRows(prev, p))
                Line(ctx.SectionFrame, SurveyRed, prev->X, prev->Y, p.X, p.Y, "DG");
            Label(ctx.SectionFrame, std::to_string(p.Row), kBlack, p.X, p.Y, "DG");
            prev = &p;
        }
        return;
    }
    const bool rowNumbers = PointLabelsAreRowNumbers(ctx);
    const TGridPoint *prev = nullptr;
    for (const TGridPoint &p : rows) {
        const bool holds = BreakHolds(p, shown);
        const TRowStyle st = holds ? StyleOf(ctx, p.Break) : StaleStyle;
        Mark(ctx.SectionFrame, st.colour, p.X, p.Y, 8, st.name);
        Mark(ctx.PlanFrame, st.colour, p.E, p.N, 4, st.name);
        double px = 0;
        if (ProfileX(p.Sta, p.Y, px))
            Mark(ctx.ProfileFrame, st.colour, px, p.Z, 4, st.name);
        if (JoinedRows(prev, p))
            for (const auto &[piece, ps] : JoinPieces(ctx, *prev, p, shown))
                Line(ctx.SectionFrame, ps.colour, piece.x1, piece.y1, piece.x2, piece.y2, ps.name);
        if (p.HasFoot && holds)
            Line(ctx.SectionFrame, st.colour, p.FootX, p.FootY, p.X, p.Y, st.name);
        if (rowNumbers || !holds) {
            Label(ctx.SectionFrame, std::to_string(p.Row), st.colour, p.X, p.Y, st.name);
        } else {
            const std::string text = FormatFloat("0.0000", p.Break);
            // Without a foot point the label points away from the section origin.
            double fx = p.HasFoot ? p.FootX : 0.0, fy = p.HasFoot ? p.FootY : 0.0;
            if (p.HasFoot && std::fabs(p.X - fx) < 0.001 && std::fabs(p.Y - fy) < 0.001) {
                // On the outline: the direction comes from a point just inside it.
                double ix = fx, iy = fy;
                if (CalcSectXY(ix, iy, p.Pos, -0.1, SegL, SegR) >= 0) {
                    fx = ix;
                    fy = iy;
                }
            }
            if (ctx.SectionFrame)
                ctx.SectionFrame->AddOverlayLineEndText(text, st.colour, fx, fy, p.X, p.Y,
                                                        LabelAngle(fx, fy, p.X, p.Y, st.under), st.name, st.name,
                                                        st.under);
        }
        prev = &p;
    }
}

// Replaces the marks of some names in the three views, repainting only where they changed.
class TViewsUpdate {
public:
    TViewsUpdate(const TViewContext &ctx, const std::vector<std::string> &names)
        : frames_{ctx.SectionFrame, ctx.PlanFrame, ctx.ProfileFrame}
    {
        for (TframePaintBox *f : frames_)
            if (f)
                f->BeginOverlayUpdate(names);
    }
    ~TViewsUpdate()
    {
        for (TframePaintBox *f : frames_)
            if (f)
                f->EndOverlayUpdate();
    }
    TViewsUpdate(const TViewsUpdate &) = delete;
    TViewsUpdate &operator=(const TViewsUpdate &) = delete;

private:
    TframePaintBox *frames_[3];
};

}  // namespace

void DrawDataGrid(const TViewContext &ctx)
{
    try {
        const std::vector<TGridPoint> rows = ReadMeasuredGrid(ctx.DataGrid);
        if (!IsShaft && !HasPlanAndProfile())
            return;
        for (const std::string &name : GridMarkNames())
            RemoveFromViews(ctx, name.c_str());
        AddGridMarks(ctx, rows);
        PaintViews(ctx);
        KeepSectionFit(ctx);
    } catch (...) {
        ShowMessage("DrawDataGrid");
    }
}

void RedrawDataGridChanges(const TViewContext &ctx)
{
    try {
        const std::vector<TGridPoint> rows = ReadMeasuredGrid(ctx.DataGrid);
        if (!IsShaft && !HasPlanAndProfile())
            return;
        TViewsUpdate update(ctx, GridMarkNames());
        AddGridMarks(ctx, rows);
    } catch (...) {
        ShowMessage("DrawDataGrid");
    }
}

void RedrawDataGridBeside(const TViewContext &ctx, const TSegList &left, const TSegList &right)
{
    TframePaintBox *f = ctx.SectionFrame;
    if (!f)
        return;
    try {
        const std::vector<std::string> names = GridMarkNames();
        const bool shown = std::any_of(f->Overlay.begin(), f->Overlay.end(), [&](const auto &e) {
            return std::find(names.begin(), names.end(), e->Name) != names.end();
        });
        if (!shown || (!IsShaft && !HasPlanAndProfile()))
            return;
        // The plan and profile show no outline of that page: their marks stay as they are.
        TViewContext section = ctx;
        section.PlanFrame = section.ProfileFrame = nullptr;
        for (const std::string &name : names)
            f->RemoveOverlay(name);
        AddGridMarks(section, ReadMeasuredGrid(ctx.DataGrid), {left, right});
        f->sgPaintBoxPaint();
    } catch (...) {
        ShowMessage("DrawDataGrid");
    }
}

void DrawDataGrid2nd(const TViewContext &ctx)
{
    try {
        const std::vector<TGridPoint> rows = ReadMeasuredGrid(ctx.DataGrid2nd);
        if (!IsShaft && !HasPlanAndProfile())
            return;
        RemoveFromViews(ctx, "DG");
        double dx = 0, dy = 0;
        if (!IsShaft)
            DoubleSectionShift(dx, dy);
        const TGridPoint *prev = nullptr;
        for (const TGridPoint &p : rows) {
            Mark(ctx.PlanFrame, SurveyMaroon, p.E, p.N, 4, "DG");
            if (IsShaft) {
                Mark(ctx.ProfileFrame, SurveyMaroon, p.X, p.Z, 4, "DG");
            } else {
                double px = 0;
                if (ProfileX(p.Sta, p.Y, px))
                    Mark(ctx.ProfileFrame, SurveyMaroon, px, p.Z, 4, "DG");
            }
            Mark(ctx.SectionFrame, SurveyMaroon, p.X + dx, p.Y + dy, 8, "DG");
            if (JoinedRows(prev, p))
                Line(ctx.SectionFrame, SurveyMaroon, prev->X + dx, prev->Y + dy, p.X + dx, p.Y + dy, "DG");
            Label(ctx.SectionFrame, std::to_string(p.Row), kBlack, p.X + dx, p.Y + dy, "DG");
            prev = &p;
        }
        PaintViews(ctx);
        KeepSectionFit(ctx);
    } catch (...) {
        ShowMessage("DrawDataGrid2nd");
    }
}

bool SectionViewShowsDataGrid(const TViewContext &ctx)
{
    if (!ctx.SectionFrame)
        return true;
    std::vector<std::pair<double, double>> marked, held;
    for (const auto &e : ctx.SectionFrame->Overlay)
        if (e->Kind == "PT" && (e->Name == "DG_Y" || e->Name == "DG_M" || e->Name == "DG"))
            marked.emplace_back(e->X[0], e->Y[0]);
    for (const TGridPoint &p : ReadMeasuredGrid(ctx.DataGrid))
        held.emplace_back(p.X, p.Y);
    std::sort(marked.begin(), marked.end());
    std::sort(held.begin(), held.end());
    return marked == held;
}

void DrawDataGridDXF(const TViewContext &ctx)
{
    TframePaintBox *f = ctx.SectionFrame;
    if (!f)
        return;
    try {
        const TSel2Meas T = GridDrawTarget(ctx);
        TakeTargetSect(T, ctx.SettingsPath);
        const double H = (std::fabs(T.MaxY - T.MinY) * 0.1 + T.MaxY) * 0.04, a = H / 2;
        f->DeleteLayerEntities("DG_Y");
        f->DeleteLayerEntities("DG_M");
        const bool rowNumbers = PointLabelsAreRowNumbers(ctx);
        const std::vector<TGridPoint> rows = ReadMeasuredGrid(ctx.DataGrid);
        const TGridPoint *prev = nullptr;
        for (const TGridPoint &p : rows) {
            const bool holds = BreakHolds(p);
            const TRowStyle st = holds ? StyleOf(ctx, p.Break) : StaleStyle;
            f->AddPoint(st.colour, 0, p.X, p.Y, 0, st.name);
            f->AddSolid(st.colour, 0, {p.X - a, p.Y + a, 0}, {p.X + a, p.Y + a, 0}, {p.X + a, p.Y - a, 0},
                        {p.X - a, p.Y - a, 0}, st.name);
            f->AddLine(st.colour, 0, p.X - a, p.Y - a, 0, p.X - a, p.Y + a, 0, st.name);
            f->AddLine(st.colour, 0, p.X + a, p.Y - a, 0, p.X + a, p.Y + a, 0, st.name);
            if (JoinedRows(prev, p))
                for (const auto &[piece, ps] : JoinPieces(ctx, *prev, p))
                    f->AddLine(ps.colour, 0, piece.x1, piece.y1, 0, piece.x2, piece.y2, 0, ps.name);
            if (rowNumbers || !holds) {
                f->AddText(std::to_string(p.Row), 0, p.X > 0 ? p.X + H / 4 : p.X - H / 4, p.Y, 0, H, 0, 0, "Tahoma",
                           st.colour, 0, st.name);
            } else {
                const double fx = p.HasFoot ? p.FootX : 0.0, fy = p.HasFoot ? p.FootY : 0.0;
                if (p.HasFoot)
                    f->AddLine(st.colour, 0, fx, fy, 0, p.X, p.Y, 0, st.name);
                f->AddLineEndTextScreen(FormatFloat("0.0000", p.Break), st.colour, fx, fy, p.X, p.Y,
                                        LabelAngle(fx, fy, p.X, p.Y, st.under), st.under, st.name);
            }
            prev = &p;
        }
        f->sgPaintBoxPaint();
    } catch (...) {
        ShowMessage("DrawDataGridDXF");
    }
}

void DrawBlastPoints(const TViewContext &ctx)
{
    try {
        // A shaft has no alignment: its points are placed about the shaft centre, as the
        // measured grids' are.
        if (!IsShaft && !HasPlanAndProfile())
            return;
        RemoveFromViews(ctx, "BL");
        TframePaintBox *s = ctx.SectionFrame;
        if (s)
            s->DeleteLayerEntities("BL");
        const double p8 = s ? s->PixelsToLength(8) : 0.0;
        // A box holding no number has no station: the points are shown on the section only, never
        // at station 0 of the plan and profile.
        double S = 0.0;
        const bool placed = ctx.edBLSta && TryLeadingFloat(ctx.edBLSta->Text(), S);
        const TStringGrid *g = ctx.GridBL;
        if (!g)
            return;
        const int current = g->Row();
        const TReduceMode mode = ProgramReduceMode(EditNumber(ctx.ed_cpt_n), EditNumber(ctx.ed_cpt_e));
        // A row without a point (one inserted empty, or left out) is passed over, as the
        // file and the marking pass over it: each point is drawn with its row's number.
        for (int r = 1; r < g->RowCount(); ++r) {
            if (BelowBlank(g->Cell(1, r)) || BelowBlank(g->Cell(2, r)))
                continue;
            const double x = LenientFloat(g->Cell(1, r)), y = LenientFloat(g->Cell(2, r));
            Mark(s, kBlack, x, y, 8, "BL");
            Label(s, std::to_string(r), kBlack, x > 0 ? x + p8 : x - 2 * p8, y, "BL");
            if (r == current)
                Mark(s, SurveyRed, x, y, 8, "BL2");
            double E = 0, N = 0, Z = 0;
            if (placed && CalcSectNEZ(E, N, S, x, y, Z, mode) == 1) {
                Mark(ctx.PlanFrame, SurveyBlue, E, N, 4, "BL");
                double px = x;
                if (IsShaft || ProfileX(S, y, px))
                    Mark(ctx.ProfileFrame, SurveyBlue, px, Z, 4, "BL");
            }
        }
        PaintViews(ctx);
    } catch (...) {
        QuietFailure("DrawBlastPoints");
    }
}

void DrawPointChain(const TViewContext &ctx, const std::vector<TTunPnt> &points, TColor colour,
                    const std::string &name)
{
    TframePaintBox *s = ctx.SectionFrame;
    if (!s)
        return;
    try {
        s->RemoveOverlay(name);
        const double p8 = s->PixelsToLength(8);
        for (std::size_t i = 0; i < points.size(); ++i) {
            const double x = points[i].sect_x, y = points[i].sect_y;
            s->AddOverlayPoint(14, colour, x, y, 8, name, name);
            s->AddOverlayText(std::to_string(i + 1), kBlack, x > 0 ? x + p8 : x - 2 * p8, y, name, name);
            if (i > 0)
                s->AddOverlayLine(colour, 0, points[i - 1].sect_x, points[i - 1].sect_y, x, y, name, name);
        }
        s->sgPaintBoxPaint();
    } catch (...) {
        QuietFailure("DrawPointChain");
    }
}
