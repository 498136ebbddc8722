// Survey markers: instrument station, measured station line, shaft lines,
// measured point and sight line.
#include "SurveyDraw.h"

#include "Controls.h"
#include "Failures.h"
#include "Geomex.h"
#include "ModelGlobals.h"
#include "TRoad.h"
#include "fmFrameBox.h"

#include <algorithm>
#include <cmath>

namespace {

// CalcElev results are compared with this exact value to detect a missing elevation, so it must
// not be rounded.
constexpr double kNoValue = -2.2204460492503132e16;

// A null frame is skipped here and in the three helpers below, so callers may pass views that do
// not exist.
void Paint(TframePaintBox *f)
{
    if (f)
        f->sgPaintBoxPaint();
}

void Mark(TframePaintBox *f, int kind, TColor colour, double x, double y, int size, const char *name)
{
    if (f)
        f->AddOverlayPoint(kind, colour, x, y, size, name, name);
}

void Remove(TframePaintBox *f, const char *name)
{
    if (f)
        f->RemoveOverlay(name);
}

void EmptyLayer(TframePaintBox *f, const char *layer)
{
    if (f)
        f->DeleteLayerEntities(layer);
}

// Codes 0 and 3 upwards pass; 1, 2 and negative codes fail. On failure the callers draw only the
// plan mark, which needs just e and n.
bool StatusKnowsStation(int status) { return status == 0 || status > 2; }

}  // namespace

// Both boxes must be ticked within the same pair: the A box with the M view box does not count. A
// null check box reads as unticked.
bool DoubleSectionView(const TViewContext &ctx)
{
    auto on = [](const TCheckBox *b) { return b && b->Checked(); };
    const bool boxes = (on(ctx.cbDblSectA) && on(ctx.cbDblSectAView)) || (on(ctx.cbDblSectM) && on(ctx.cbDblSectMView));
    return boxes && MeasTarget2ndValid == 1;
}

// Added to second-section coordinates, the shift expresses them in the main section's frame. With
// HOff 1.2 for the main target and 1.5 for the second, dx is 0.3.
void DoubleSectionShift(double &dx, double &dy)
{
    dx = MeasTarget2nd.HOff - MeasTarget.HOff;
    dy = MeasTarget2nd.VOff - MeasTarget.VOff;
}

void DrawInstrumentPoint(const TViewContext &ctx)
{
    try {
        EmptyLayer(ctx.PlanFrame, "IPPT");
        EmptyLayer(ctx.ProfileFrame, "IPPT");
        if (IsShaft) {
            Remove(ctx.PlanFrame, "IPPT");
            Remove(ctx.ProfileFrame, "IPPT");
        }
        const double E = EditNumber(ctx.edipE), N = EditNumber(ctx.edipN), Z = EditNumber(ctx.edipZ);
        if (ctx.PlanFrame)
            ctx.PlanFrame->AddPoint(SurveyRed, 5, E, N, Z, "IPPT");
        Mark(ctx.PlanFrame, 8, SurveyRed, E, N, 5, "IPPT");
        bool profile = false;
        double x = 0.0;
        if (IsShaft) {
            const double cE = EditNumber(ctx.ed_cpt_e), cN = EditNumber(ctx.ed_cpt_n);
            // Distance times the sine of the azimuth leaves the easting part. With the centre at E
            // 100, N 200 and the instrument at E 103, N 204, the distance is 5, the sine 0.6 and x
            // is 3.
            x = getDist(cE, cN, E, N) * std::sin(getAZM(cE, cN, E, N));
            profile = true;
        } else if (Road) {
            // The station comes from the input field; it is not computed from E and N.
            x = EditNumber(ctx.edMeasSta);
            profile = true;
        }
        // With neither a shaft nor an alignment there is no x for the profile, so only the plan
        // shows the instrument.
        if (profile && ctx.ProfileFrame) {
            ctx.ProfileFrame->AddPoint(SurveyRed, 5, x, Z, 0, "IPPT");
            Mark(ctx.ProfileFrame, 8, SurveyRed, x, Z, 5, "IPPT");
        }
        Paint(ctx.PlanFrame);
        Paint(ctx.ProfileFrame);
    } catch (...) {
        QuietFailure("DrawInstrumentPoint");
    }
}

void DrawSurveyStationLine(const TViewContext &ctx)
{
    // A shaft has no line across the tunnel, so its reference lines replace everything below.
    if (IsShaft) {
        DrawShaftOrthoLine(ctx);
        return;
    }
    try {
        const TSel2Meas &T = MeasTarget;
        double az = 0.0;
        // A zero offset leaves no direction from the alignment point to the centre, so the azimuth
        // is taken from the alignment itself.
        if (T.HOff == 0.0) {
            if (!Road)
                return;
            double E0 = 0, N0 = 0, E = 0, N = 0, Z = 0, dir = 0;
            // Only dir is used from this call; the returned coordinates are dropped.
            Road->CalcStaCoord(T.Sta, 1.0, E0, N0, E, N, Z, dir);
            az = dir;
        } else {
            az = getAZM(T.AlignE, T.AlignN, T.CentE, T.CentN);
        }
        // The line overshoots the section by a tenth of its width at each end. MinX -4 and MaxX 6
        // give m = 1, so Ll is 5 and Lr is 7.
        const double m = std::fabs(T.MaxX - T.MinX) * 0.1;
        const double Ll = std::fabs(T.MinX) + m, Lr = std::fabs(T.MaxX) + m;
        const double zc = T.CentElev;
        EmptyLayer(ctx.PlanFrame, "SurvSta");
        EmptyLayer(ctx.ProfileFrame, "SurvSta");
        if (ctx.PlanFrame)
            ctx.PlanFrame->AddLine(SurveyRed, 0, T.CentE - Ll * std::sin(az), T.CentN - Ll * std::cos(az), zc,
                                   T.CentE + Lr * std::sin(az), T.CentN + Lr * std::cos(az), zc, "SurvSta");
        if (Road && ctx.ProfileFrame) {
            const double zb = zc + T.MinY, zt = zc + T.MaxY;
            if (!IsSlope) {
                ctx.ProfileFrame->AddLine(SurveyRed, 0, T.Sta, zb, 0, T.Sta, zt, 0, "SurvSta");
            } else {
                // In a sloped section the bottom and top fall at different stations. Their heights
                // are taken relative to the alignment elevation at T.Sta, CalcHSta gives a station
                // and height for each, and CalcElev at that new station turns the height back into
                // an elevation.
                const double e = Road->CalcElev(T.Sta);
                double sa = 0, da = 0, sb = 0, db = 0;
                // The test of e must stay first, because the heights passed to CalcHSta are
                // meaningless without an elevation. The line is drawn only if both ends are
                // solved.
                if (e != kNoValue && Road->CalcHSta(T.Sta, zb - e, sa, da) && Road->CalcHSta(T.Sta, zt - e, sb, db))
                    ctx.ProfileFrame->AddLine(SurveyRed, 0, sa, Road->CalcElev(sa) + da, 0, sb,
                                              Road->CalcElev(sb) + db, 0, "SurvSta");
            }
        }

        double WL = 0, SL = 0, WR = 0, SR = 0;
        // Without superelevation data for the station the work ends here, after the plan and
        // profile lines.
        if (!SuperElevTable.GetCantAtSta(T.Sta, WL, SL, WR, SR))
            return;
        // The section's origin is the tunnel centre, so the alignment lies at minus the offsets:
        // HOff 1.5 puts it at x = -1.5.
        const double hL = -T.HOff, vL = -T.VOff;
        // Each side runs out to its width but is cut at the section's extents. With hL -1.5, WL 4
        // and MinX -5, the end would be -5.5 and becomes -5.
        const double xL = std::max(hL - WL, T.MinX), xR = std::min(hL + WR, T.MaxX);
        // Slopes are percentages and a positive one raises the outer end on either side. Over the
        // 3.5 m from -1.5 to -5, an SL of 2 lifts the end by 0.07 above vL.
        const double yL = std::fabs(hL - xL) * 0.01 * SL + vL, yR = std::fabs(hL - xR) * 0.01 * SR + vL;
        TframePaintBox *s = ctx.SectionFrame;
        if (!s)
            return;
        s->DeleteLayerEntities("_SELine");
        s->AddLine(SurveyRed, 0, hL, vL, 0, xL, yL, 0, "_SELine");
        s->AddLine(SurveyRed, 0, hL, vL, 0, xR, yR, 0, "_SELine");
        // The upright tick marks the alignment only where it falls within the section's width; it
        // reaches 5% of that width up and down.
        if (T.MinX <= hL && hL <= T.MaxX) {
            const double t = std::fabs(T.MaxX - T.MinX) * 0.05;
            s->AddLine(SurveyRed, 0, hL, vL - t, 0, hL, vL + t, 0, "_SELine");
            // DoubleSectionView looks only at the boxes and the second target, so the page
            // condition has to be tested here.
            const bool measuringPage =
                PageShown(ctx.pSurvey) && (PageShown(ctx.pSurvMan) || PageShown(ctx.pSurvAuto));
            if (measuringPage && DoubleSectionView(ctx)) {
                double dx = 0, dy = 0;
                DoubleSectionShift(dx, dy);
                s->AddLine(SurveyRed, 0, hL + dx, vL - t + dy, 0, hL + dx, vL + t + dy, 0, "_SELine");
            }
        }
    } catch (...) {
        QuietFailure("DrawSurveyStationLine");
    }
}

void DrawShaftOrthoLine(const TViewContext &ctx)
{
    try {
        EmptyLayer(ctx.PlanFrame, "OrthoLine");
        EmptyLayer(ctx.ProfileFrame, "OrthoLine");
        EmptyLayer(ctx.ProfileFrame, "SurvStaOrtho");
        // The layers are emptied before this test, so an empty table clears the old lines, and
        // front() and back() below are never called on an empty list.
        if (SelTable.Rows.empty())
            return;
        const TSel2Meas &T = MeasTarget;
        if (ctx.ProfileFrame) {
            // The axis runs from the first row's StaFrom to the last row's StaTo, so it relies on
            // the order of the rows. Stations serve as the vertical coordinate here.
            ctx.ProfileFrame->AddLine(clBlack, 0, 0, SelTable.Rows.front()->StaFrom, 0, 0,
                                      SelTable.Rows.back()->StaTo, 0, "OrthoLine");
            ctx.ProfileFrame->AddLine(SurveyRed, 0, T.MinX, T.Sta, 0, T.MaxX, T.Sta, 0, "SurvStaOrtho");
        }
        // The radius is the largest extent in any direction: extents of -3, 4, -5 and 2 give 5.
        const double R = std::max({std::fabs(T.MinX), std::fabs(T.MaxX), std::fabs(T.MinY), std::fabs(T.MaxY)});
        const double cE = EditNumber(ctx.ed_cpt_e), cN = EditNumber(ctx.ed_cpt_n);
        if (ctx.PlanFrame) {
            ctx.PlanFrame->AddPoint(clBlack, 5, cE, cN, T.Sta, "OrthoLine");
            ctx.PlanFrame->AddCircle(clBlack, 0, R, cE, cN, T.Sta, "OrthoLine");
        }
        Mark(ctx.PlanFrame, 5, SurveyRed, cE, cN, 10, "OrthoLine");
    } catch (...) {
        QuietFailure("DrawShaftOrthoLine");
    }
}

void DrawMeasuredPoint(const TViewContext &ctx)
{
    try {
        TframePaintBox *views[] = {ctx.PlanFrame, ctx.ProfileFrame, ctx.SectionFrame};
        if (IsShaft) {
            for (TframePaintBox *f : views)
                Remove(f, "mPT");
            const TTunPnt &P = CurTunPnt;
            Mark(ctx.PlanFrame, 6, SurveyRed, P.e, P.n, 10, "mPT");
            if (StatusKnowsStation(P.err_no)) {
                Mark(ctx.ProfileFrame, 6, SurveyRed, P.sect_x, P.sta, 10, "mPT");
                Mark(ctx.SectionFrame, 6, SurveyRed, P.sect_x, P.sect_y, 10, "mPT");
            }
            // The line from (onx, ony) needs status 0, a stricter test than the one for the marks.
            if (P.err_no == 0 && ctx.SectionFrame)
                ctx.SectionFrame->AddOverlayLine(SurveyRed, 0, P.onx, P.ony, P.sect_x, P.sect_y, "mPT", "mPT");
            for (TframePaintBox *f : views)
                Paint(f);
            return;
        }
        // Both names are removed whichever section is shown, so switching between them leaves no
        // mark of the other.
        for (TframePaintBox *f : views) {
            Remove(f, "mPT");
            Remove(f, "mPT2nd");
        }
        const bool second = DoubleSectionView(ctx);
        double dx = 0, dy = 0;
        if (second)
            DoubleSectionShift(dx, dy);
        // Point, mark name and target must all come from the same section. For the main section dx
        // and dy stay 0, so the additions below change nothing.
        const TTunPnt &P = second ? CurTunPnt2nd : CurTunPnt;
        const char *name = second ? "mPT2nd" : "mPT";
        const TSel2Meas &T = second ? MeasTarget2nd : MeasTarget;
        if (ctx.DrawSectionCentreCross)
            ctx.DrawSectionCentreCross(T.MinX, T.MinY, T.MaxX, T.MaxY, dx, dy);
        if (ctx.SectionFrame)
            ctx.SectionFrame->Refresh();

        // The plan uses E and N directly, so the section shift does not apply.
        Mark(ctx.PlanFrame, 6, SurveyRed, P.e, P.n, 10, name);
        if (StatusKnowsStation(P.err_no)) {
            if (Road) {
                if (!IsSlope) {
                    Mark(ctx.ProfileFrame, 6, SurveyRed, P.sta, P.z, 10, name);
                } else {
                    double s = 0, d = 0;
                    // On a slope the mark moves to the station CalcHSta finds for the point's
                    // height, while its elevation stays P.z. If that fails, the profile gets no
                    // mark.
                    if (Road->CalcHSta(P.sta, P.sect_y, s, d))
                        Mark(ctx.ProfileFrame, 6, SurveyRed, s, P.z, 10, name);
                }
            }
            Mark(ctx.SectionFrame, 6, SurveyRed, P.sect_x + dx, P.sect_y + dy, 10, name);
        }
        if (P.err_no == 0 && ctx.SectionFrame)
            ctx.SectionFrame->AddOverlayLine(SurveyRed, 0, P.onx + dx, P.ony + dy, P.sect_x + dx, P.sect_y + dy, name,
                                             name);
        for (TframePaintBox *f : views)
            Paint(f);
    } catch (...) {
        QuietFailure("DrawMeasuredPoint");
    }
}

void DrawInstrumentToPointLine(const TViewContext &ctx)
{
    // Shafts get no sight line. The frame is known to exist after this test, so the calls below
    // use it directly.
    if (IsShaft || !ctx.PlanFrame)
        return;
    try {
        ctx.PlanFrame->RemoveOverlay("IP2PT");
        ctx.PlanFrame->AddOverlayLine(SurveyRed, 0, EditNumber(ctx.edipE), EditNumber(ctx.edipN), CurTunPnt.e,
                                      CurTunPnt.n, "IP2PT", "IP2PT");
        ctx.PlanFrame->sgPaintBoxPaint();
    } catch (...) {
        QuietFailure("DrawInstrumentToPointLine");
    }
}
