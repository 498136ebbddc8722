/*
 * Wipes the previous station mark from both views, then overlays a new one wherever the current
 * alignment yields a plan point or an elevation for the station. The two views are handled
 * independently, so one can be marked without the other.
 */
#include "StationMarker.h"

#include "Colors.h"
#include "Failures.h"
#include "Fm1.h"
#include "ModelCommon.h"
#include "ModelGlobals.h"
#include "TRoad.h"
#include "ViewFrames.h"
#include "fmFrameBox.h"

namespace {

constexpr const char* kMark = "_StaPT";
constexpr int kCross = 9;
constexpr int kSize = 30;

} // namespace

void ShowStationMarker(TF1& f1, double station)
{
    if (!Road) return;
    try {
        RemoveStaPTOverlays(f1);
        if (PlanFrame && Road->N > 0) {
            double e = 0, n = 0, dir = 0;
            int idx = -1;
            if (Road->CalcStaCoord(station, e, n, dir, idx) == 1 && idx >= 0 && idx < Road->N) {
                // The cross is sized in pixels, so the label's offset is converted to drawing
                // length at the present scale.
                const double beside = PlanFrame->PixelsToLength(kSize);
                PlanFrame->AddOverlayPoint(kCross, clRed, e, n, kSize, kMark, kMark);
                PlanFrame->AddOverlayText(Road->Segs[idx]->Name, clBlack, e + beside, n, kMark, kMark);
            }
        }
        if (ProfileFrame && Road->VN > 0) {
            const double z = Road->CalcElev(station);
            if (z != NoValue) ProfileFrame->AddOverlayPoint(kCross, clRed, station, z, kSize, kMark, kMark);
        }
        // Repainted even when nothing was added, so that the removed mark disappears.
        for (TframePaintBox* frame : {PlanFrame, ProfileFrame})
            if (frame) frame->Refresh();
    } catch (...) {
        QuietFailure("ShowStationMarker");
    }
}
