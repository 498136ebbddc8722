// View commands of the main window: cursor read-out, active view, coordinate
// find, mouse editing hand-off, zoom and display toggles.
#include "ViewCommands.h"

#include "Controls.h"
#include "Dialogs.h"
#include "Failures.h"
#include "Format.h"
#include "ModelGlobals.h"
#include "Settings.h"
#include "TRoad.h"
#include "fmFrameBox.h"

#include <cmath>

// Values 1 to 5 select the plan, profile, section, print and 3D frames. A mouse press or double
// click stores the tag from its text unchecked; any other value, such as the initial -1, selects
// no frame and the view commands do nothing.
int ActiveViewIndex = -1;

namespace {

// CalcStation and CalcElev results are compared with this exact value to detect that there is no
// answer.
constexpr double kNoValue = -2.2204460492503132e16;

// Road is tested first, so both checks may run with no alignment loaded.
bool HasPlan() { return Road && Road->N >= 1 && !Road->Segs.empty(); }
bool HasProfile() { return Road && Road->VN >= 1 && !Road->VSegs.empty(); }

void SetCursorText(const TViewContext &ctx, const std::string &text)
{
    if (ctx.StatusBar && ctx.StatusBar->PanelCount() > 0)
        ctx.StatusBar->Panels(0).SetText(text);
}

std::string F4(double v) { return FormatFloat("0.0000", v); }

void SetField(TEdit *e, const std::string &text)
{
    if (e)
        e->SetText(text);
}

// Plan point of a profile station on the horizontal alignment.
bool ProfilePlanPoint(double sta, double &E, double &N, int &idx)
{
    // The vertical alignment is required too, although only the horizontal one is queried. Callers
    // use E, N and idx only after a true result.
    if (!HasPlan() || !HasProfile())
        return false;
    double dir = 0;
    return Road->CalcStaCoord(sta, E, N, dir, idx) == 1;
}

const char *ElementName(int idx)
{
    // An index of -1, which callers start with, gives an empty name instead of reading outside the
    // list.
    if (!Road || idx < 0 || idx >= static_cast<int>(Road->Segs.size()))
        return "";
    return Road->Segs[static_cast<std::size_t>(idx)]->Name;
}

bool CoordFindShown(const TViewContext &ctx)
{
    return PageShown(ctx.pBaseData) && PageShown(ctx.pCoord) && PageShown(ctx.pCoordFind);
}

bool MouseEditOn(const TViewContext &ctx)
{
    return PageShown(ctx.pSurvey) && PageShown(ctx.pSurvData) && ctx.cbMouseRD && ctx.cbMouseRD->Checked();
}

void FillCoordFind(const TViewContext &ctx, const TFrameMouse &m)
{
    // All six fields are blanked first, so a lookup that stops early leaves blanks and not values
    // from the previous press.
    for (TEdit *e : {ctx.edT, ctx.edS, ctx.edO, ctx.edN, ctx.edE, ctx.edZ})
        SetField(e, "");
    if (m.Tag == 1) {
        double off = 0;
        int idx = -1;
        // HasPlan guards the Road pointer. A station other than kNoValue therefore also proves
        // that Road exists for the CalcElev call further down.
        const double sta = HasPlan() ? Road->CalcStation(m.X, m.Y, off, idx) : kNoValue;
        SetField(ctx.edN, F4(m.Y));
        SetField(ctx.edE, F4(m.X));
        // N and E are the pointer's own coordinates, so they stay filled in even when no station
        // is found.
        if (sta == kNoValue)
            return;
        SetField(ctx.edT, ElementName(idx));
        SetField(ctx.edS, F4(sta));
        SetField(ctx.edO, F4(off));
        const double z = Road->CalcElev(sta);
        if (z != kNoValue)
            SetField(ctx.edZ, F4(z));
    } else if (m.Tag == 2) {
        double E = 0, N = 0;
        int idx = -1;
        if (!ProfilePlanPoint(m.X, E, N, idx))
            return;
        SetField(ctx.edT, ElementName(idx));
        bool station = true;
        // On a slope CalcVStation only decides whether the station and elevation are shown; the
        // fields still take the pointer's x and y, not s and d.
        if (IsSlope) {
            double s = 0, d = 0;
            station = Road->CalcVStation(m.X, m.Y, s, d);
        }
        if (station) {
            SetField(ctx.edS, F4(m.X));
            SetField(ctx.edZ, F4(m.Y));
        }
        // N and E are given only when the section is neither sloped nor a shaft.
        if (!IsSlope && !IsShaft) {
            SetField(ctx.edN, F4(N));
            SetField(ctx.edE, F4(E));
        }
    }
}

// Runs f and turns any exception into a warning box carrying the tag, so nothing reaches the
// caller. The mouse handlers report through QuietFailure instead.
template <class F>
void Command(const char *errorTag, F &&f)
{
    try {
        f();
    } catch (...) {
        MessageBox(std::string("Error - ") + errorTag, "주의", WarnFlags);
    }
}

// Narrower than ActiveViewFrame: only views 1 to 3 have these toggles. The scale bar and grid
// commands rely on that limit when they index their three-entry tables.
TframePaintBox *ToggleFrame(const TViewContext &ctx)
{
    switch (ActiveViewIndex) {
    case 1:
        return ctx.PlanFrame;
    case 2:
        return ctx.ProfileFrame;
    case 3:
        return ctx.SectionFrame;
    default:
        return nullptr;
    }
}

}  // namespace

// Splits "x,y,tag": "12.5,30,2" gives X 12.5, Y 30 and Tag 2. Parts that are absent keep the
// defaults of TFrameMouse.
TFrameMouse ParseFrameMouseText(const std::string &text)
{
    TFrameMouse m;
    const std::size_t c1 = text.find(',');
    // The second search must be skipped when there is no first comma, since npos + 1 wraps to 0
    // and would restart at the beginning.
    const std::size_t c2 = c1 == std::string::npos ? std::string::npos : text.find(',', c1 + 1);
    m.X = LenientFloat(text.substr(0, c1));
    if (c1 != std::string::npos)
        m.Y = LenientFloat(text.substr(c1 + 1, c2 == std::string::npos ? std::string::npos : c2 - c1 - 1));
    if (c2 != std::string::npos)
        m.Tag = LeadingInt(text.substr(c2 + 1));
    return m;
}

// The read-out shrinks with what can be computed: plan text loses the elevation first, then the
// station. An empty result clears the panel.
std::string FrameCursorText(double x, double y, int tag, bool *planPoint)
{
    // Set before the switch because only the profile case can turn it false.
    if (planPoint)
        *planPoint = true;
    switch (tag) {
    case 1: {
        double off = 0;
        int idx = -1;
        const double sta = HasPlan() ? Road->CalcStation(x, y, off, idx) : kNoValue;
        if (sta == kNoValue)
            return FormatC("N:%.3f E:%.3f", y, x);
        const double z = Road->CalcElev(sta);
        if (z == kNoValue)
            return FormatC("N:%.3f E:%.3f   Sta:%.3f", y, x, sta);
        return FormatC("N:%.3f E:%.3f   Sta:%.3f Elev:%.3f", y, x, sta, z);
    }
    case 2: {
        double E = 0, N = 0;
        int idx = -1;
        const bool has = ProfilePlanPoint(x, E, N, idx);
        // Reported before the shaft return, so a shaft without an alignment still shows its
        // read-out while the caller learns there is no plan point.
        if (planPoint)
            *planPoint = has;
        // A vertical shaft reads its profile without the alignment.
        if (IsShaft)
            return FormatC("X:%.3f Elev:%.3f", x, y);
        if (!has)
            return "";
        if (IsSlope) {
            // On a slope s is the main station and the pointer's own x follows in brackets; with
            // no solution the text is empty.
            double s = 0, d = 0;
            if (Road->CalcVStation(x, y, s, d))
                return FormatC("Sta:%.3f [%.3f] Elev:%.3f", s, x, y);
            return "";
        }
        return FormatC("N:%.3f E:%.3f   Sta:%.3f Elev:%.3f", N, E, x, y);
    }
    case 3:
    case 4:
        return FormatC("X:%.3f Y:%.3f", x, y);
    default:
        return "";
    }
}

void FrameMouseMove(const TViewContext &ctx, const std::string &text)
{
    try {
        const TFrameMouse m = ParseFrameMouseText(text);
        SetCursorText(ctx, FrameCursorText(m.X, m.Y, m.Tag));
    } catch (...) {
        QuietFailure("FrameMouseMove");
    }
}

void FrameMouseDown(const TViewContext &ctx, const std::string &text, int &selectedRow)
{
    try {
        const TFrameMouse m = ParseFrameMouseText(text);
        bool planPoint = true;
        SetCursorText(ctx, FrameCursorText(m.X, m.Y, m.Tag, &planPoint));
        // The press makes the view active whatever the alignment holds: a
        // vertical-shaft project has no plan point for its profile.
        ActiveViewIndex = m.Tag;
        // Returning here skips both the coordinate find and the row pick, so selectedRow keeps its
        // earlier value.
        if (!planPoint)
            return;
        if (CoordFindShown(ctx))
            FillCoordFind(ctx, m);
        // Without a hit-test callback the selection becomes -1.
        if (m.Tag == 3 && MouseEditOn(ctx))
            selectedRow = ctx.HitTestDataGridPoint ? ctx.HitTestDataGridPoint(m.X, m.Y) : -1;
    } catch (...) {
        QuietFailure("FrameMouseDown");
    }
}

void FrameMouseDrag(const TViewContext &ctx, const std::string &text)
{
    try {
        const TFrameMouse m = ParseFrameMouseText(text);
        // Dragging moves a point only in the section view with mouse editing on. It changes
        // neither the read-out nor the active view.
        if (m.Tag == 3 && MouseEditOn(ctx) && ctx.MoveTunPntToMouse)
            ctx.MoveTunPntToMouse(m.X, m.Y);
    } catch (...) {
        QuietFailure("FrameMouseDrag");
    }
}

void FrameDblClick(const TViewContext &ctx, const std::string &text)
{
    try {
        // The tag must be stored before the zoom, which acts on ActiveViewIndex. A failed zoom
        // shows its own warning box, so the catch below sees only failures outside that command.
        ActiveViewIndex = ParseFrameMouseText(text).Tag;
        ZoomExtentsActiveView(ctx);
    } catch (...) {
        QuietFailure("FrameDblClick");
    }
}

TframePaintBox *ActiveViewFrame(const TViewContext &ctx)
{
    switch (ActiveViewIndex) {
    case 1:
        return ctx.PlanFrame;
    case 2:
        return ctx.ProfileFrame;
    case 3:
        return ctx.SectionFrame;
    case 4:
        return ctx.PrintFrame;
    case 5:
        return ctx.Frame3D;
    default:
        return nullptr;
    }
}

void ZoomInActiveView(const TViewContext &ctx)
{
    Command("132", [&] {
        if (TframePaintBox *f = ActiveViewFrame(ctx))
            f->sgPaintBox->ZoomRelative(2.0);
    });
}

void ZoomOutActiveView(const TViewContext &ctx)
{
    Command("133", [&] {
        // Half is the inverse of the zoom-in factor 2, so one step out cancels the scale of one
        // step in.
        if (TframePaintBox *f = ActiveViewFrame(ctx))
            f->sgPaintBox->ZoomRelative(0.5);
    });
}

void PreviousViewActiveView(const TViewContext &ctx)
{
    Command("134", [&] {
        if (TframePaintBox *f = ActiveViewFrame(ctx))
            f->sgPaintBox->ZoomBack();
    });
}

void ZoomExtentsActiveView(const TViewContext &ctx)
{
    Command("135", [&] {
        if (TframePaintBox *f = ActiveViewFrame(ctx))
            f->ZoomExtents();
    });
}

void ToggleNorthArrow(const TViewContext &ctx)
{
    Command("135", [&] {
        if (TframePaintBox *f = ToggleFrame(ctx))
            f->SetShowNorthArrow(!f->GetShowNorthArrow());
    });
}

void ToggleScaleBar(const TViewContext &ctx)
{
    Command("135", [&] {
        TframePaintBox *f = ToggleFrame(ctx);
        if (!f)
            return;
        static const SettingKey *keys[] = {&Setting::SZ_rod, &Setting::SZ_ele, &Setting::SZ_sec};
        static const char *defaults[] = {"50", "50", "1"};
        // Views 1 to 3 map to entries 0 to 2, so the profile (2) reads SZ_ele with default 50.
        // This must stay below the null test: an index of -1 would give entry -2.
        const int i = ActiveViewIndex - 1;
        // Read before the flag is flipped, so an exception here leaves the bar as it was.
        const double length = ReadSettingFloat(ctx.SettingsPath, *keys[i], defaults[i]);
        f->SetShowScaleBar(!f->GetShowScaleBar());
        f->SetScaleBarLength(length);
        f->Refresh();
    });
}

void ToggleGrid(const TViewContext &ctx)
{
    Command("135", [&] {
        TframePaintBox *f = ToggleFrame(ctx);
        if (!f)
            return;
        static const SettingKey *keys[] = {&Setting::INC_rod, &Setting::INC_ele, &Setting::INC_sec};
        static const char *defaults[] = {"100", "100", "1"};
        const int i = ActiveViewIndex - 1;
        // One step serves both directions, which makes the cells square. It is read again at each
        // toggle, so a changed setting takes effect the next time the grid is switched.
        const double step = ReadSettingFloat(ctx.SettingsPath, *keys[i], defaults[i]);
        f->SetShowGrid(!f->GetShowGrid());
        f->GridStepX = step;
        f->GridStepY = step;
        f->Refresh();
    });
}

void ResetViewDrawing(TframePaintBox *frame, const std::string &errorTag)
{
    try {
        // A null frame is ignored without a message; only an exception brings up the box with the
        // caller's tag.
        if (frame)
            frame->ResetDrawing();
    } catch (...) {
        MessageBox("Error - " + errorTag, "주의", WarnFlags);
    }
}
