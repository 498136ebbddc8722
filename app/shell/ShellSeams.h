// What start-up, the page guards and the shut-down call in subsystems that are
// not built yet. Each is a small stand-in with the real one's name and
// arguments; the subsystem that owns it replaces the body.
#ifndef SHELL_SHELLSEAMS_H
#define SHELL_SHELLSEAMS_H

#include "Settings.h"

#include <string>

class TF1;

// ---- drawing frames (drawing views) ----
// Creates the six frames and docks them into their host panels; false while
// the frame class does not exist (FramesCreated then stays 0).
bool CreateFrames(TF1& f1);
// The north arrow, scale bar and grid of a frame, and setting them.
TViewFlags GetFrameViewFlags(TF1& f1, TViewKind view);
void SetFrameViewFlags(TF1& f1, TViewKind view, const TViewFlags& flags);
// OwnerWindow of all six cleared, then each released and freed.
void ReleaseFrames(TF1& f1);
// The "_StaPT" overlays of the plan and profile removed and both refreshed.
void RemoveStaPTOverlays(TF1& f1);

// ---- section editing ----
void MakeSectNameList(TF1& f1);
void btnSelSectApplyClick(TF1& f1);
void cbDistanceInputClick(TF1& f1);

// ---- project file ----
// Writes the project to `path` ("0": the temporary file); 1 written, 0 not.
// The writer is not built yet: it writes nothing and answers 0.
int SaveProjectFile(TF1& f1, const std::string& path);

// ---- project commands ----
// Makes `path` the current project ("0" keeps the current one, and does
// nothing without one) and writes PROJECT FOLDER, NAME and FILE.
// False when a settings write failed.
bool SetProjectFile(TF1& f1, const std::string& path);

#endif
