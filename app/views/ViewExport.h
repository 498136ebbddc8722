// The save commands of a view: a DXF file of its drawing, or a JPG picture of
// what it shows, under a name chosen in a save dialog.  The main window's menu
// handlers pick the frame and call these.
//
// Success is reported only when a file was written.  The name gets the
// extension ".DXF" or ".JPG" (replaced or appended); when that final name is
// not the one the dialog asked about and a file of that name exists, the user
// is asked before it is replaced.
#ifndef VIEWS_VIEW_EXPORT_H
#define VIEWS_VIEW_EXPORT_H

#include <functional>
#include <string>

class TframePaintBox;

// Layers on which the section view's DXF save writes the measured points for
// the time of the export.
inline constexpr const char *OverBreakDxfLayer = "DG_Y";
inline constexpr const char *UnderBreakDxfLayer = "DG_M";

// Saves the frame's drawing as DXF.  The dialog starts in `projectFolder`, or
// in the program folder when that is empty.  `addMeasuredPoints` (the section
// view) puts the measured points into the drawing on "DG_Y" and "DG_M" before
// the export; both layers are deleted again afterwards, so the view is as it
// was and no measured data is reloaded.  True when a file was written.
bool SaveViewDxf(TframePaintBox *frame, const std::string &projectFolder,
                 const std::function<void(TframePaintBox &)> &addMeasuredPoints = {});
// Saves a JPG picture of what the frame shows.  True when a file was written.
bool SaveViewJpg(TframePaintBox *frame, const std::string &projectFolder);

#endif
