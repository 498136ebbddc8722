// View commands of the main window: what its frame-message handlers do with a
// frame's mouse text ("%.3f,%.3f,%d": drawing X, drawing Y, frame Tag) and the
// zoom, previous-view, extents, reset and display-toggle commands of its popup
// menu, acting on the active view.
//
// The main window's handlers test their own guards (first show completed for
// the messages, the six frames created for the commands) and then call these
// with the context of their controls.  Message handlers swallow every failure;
// commands show "Error - " with their tag.
#ifndef VIEWS_VIEW_COMMANDS_H
#define VIEWS_VIEW_COMMANDS_H

#include "ViewContext.h"

#include <string>

// The Tag of the frame last pressed or double-clicked: 1 plan, 2 profile,
// 3 section, 4 print sheet, 5 3D page; -1 (at start) and 33 select nothing.
extern int ActiveViewIndex;

struct TFrameMouse {
    double X = 0.0, Y = 0.0;
    int Tag = 0;
};
// The text split at its commas; X and Y read leniently, the Tag as an integer.
TFrameMouse ParseFrameMouseText(const std::string &text);

// The status-bar text for the cursor at (x, y) in the frame of that Tag
// (reads the current alignment and the work mode).  `planPoint` tells whether
// the profile station has a point on the horizontal alignment (always true
// for other Tags).
std::string FrameCursorText(double x, double y, int tag, bool *planPoint = nullptr);

// Message 2128: the cursor text into status-bar panel 0.
void FrameMouseMove(const TViewContext &ctx, const std::string &text);
// Message 2129: cursor text, active view, coordinate-find fields of the
// coordinate page, and the measured-point row picked for mouse editing.
void FrameMouseDown(const TViewContext &ctx, const std::string &text, int &selectedRow);
// Message 2138: moves the picked measured point (section view, mouse editing on).
void FrameMouseDrag(const TViewContext &ctx, const std::string &text);
// Message 2130: the frame becomes the active view and is fitted.
void FrameDblClick(const TViewContext &ctx, const std::string &text);

// The frame of ActiveViewIndex (Tags 1 to 5), or null.
TframePaintBox *ActiveViewFrame(const TViewContext &ctx);

void ZoomInActiveView(const TViewContext &ctx);        // "Error - 132"
void ZoomOutActiveView(const TViewContext &ctx);       // "Error - 133"
void PreviousViewActiveView(const TViewContext &ctx);  // "Error - 134"
void ZoomExtentsActiveView(const TViewContext &ctx);   // "Error - 135"
// Plan, profile and section only; the scale-bar length and grid step are read
// from SZ_* and INC_* at every toggle.  "Error - 135".
void ToggleNorthArrow(const TViewContext &ctx);
void ToggleScaleBar(const TViewContext &ctx);
void ToggleGrid(const TViewContext &ctx);
// Reloads a view's template drawing; on failure "Error - " + tag.
void ResetViewDrawing(TframePaintBox *frame, const std::string &errorTag);

#endif
