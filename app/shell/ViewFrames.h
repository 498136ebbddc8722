// The six drawing frames of the program, owned by the main window, and the
// docking that moves the three shared ones between the pages' host panels.
//
// Plan, profile and section are shown on many pages but exist once: each page,
// when shown, moves the frames it shows into its own host panels and keeps
// their view (centre, and zoom relative to the panel width). Only the program
// moves frames: every move is announced, and a host panel lets a frame go only
// on an announcement.
#ifndef SHELL_VIEWFRAMES_H
#define SHELL_VIEWFRAMES_H

#include "Settings.h"

#include <vector>

class TF1;
class TPanel;
class TPage;
class TframePaintBox;

// Tags 1, 2, 3, 33, 4, 5. Null before the main window creates them and after
// its shut-down.
extern TframePaintBox* PlanFrame;
extern TframePaintBox* ProfileFrame;
extern TframePaintBox* SectionFrame;
extern TframePaintBox* ExportFrame;  // in the hidden panel pnlR33
extern TframePaintBox* PrintFrame;
extern TframePaintBox* Frame3D;

// One-shot permission for the next frame to leave its host panel.
extern bool UndockAllowed;
// Frame shown in each survey panel: 1 plan, 2 profile, 3 section.
extern int pnlR1Frame, pnlR2Frame, pnlR3Frame;

// Creates the six frames on their start panels with the main window as their
// owner window; starts the docking state of the run. True when all exist.
bool CreateFrames(TF1& f1);
// Clears the owner window of all six (no frame sends from here on), releases
// their drawings, then frees them; the pointers become null.
void ReleaseFrames(TF1& f1);
// North arrow, scale bar (and its length) and grid (and its step) of the
// plan, profile or section frame; nothing without the frame.
TViewFlags GetFrameViewFlags(TF1& f1, TViewKind view);
void SetFrameViewFlags(TF1& f1, TViewKind view, const TViewFlags& flags);
// The "_StaPT" overlays of the plan and profile removed and both refreshed.
void RemoveStaPTOverlays(TF1& f1);

// The frame of a view number: 1 plan, 2 profile, 3 section, 4 print sheet, 5 3D (the
// numbers of the survey assignments and of the menu's export items); null for another.
TframePaintBox* FrameOfView(int number);
// Moves the frame into `host` as the program does: announced, then docked.
// False when it was there already or its host refused.
bool DockFrame(TF1& f1, TframePaintBox* frame, TPanel* host);
// Docks the frame as a page does when it is shown: its view (centre, and zoom relative to the
// panel's width) kept across the move.
void MoveFrameKeepingView(TF1& f1, TframePaintBox* frame, TPanel* host);
// Each page that draws into the section view shows its own drawing when shown: what it drew is
// kept when it is left and brought back when it is shown again while what it was drawn from (the
// design; for the section editor its sections and lists) is as it was, else the page draws it
// again (ConnectSectionViewPages, once, before the pages' own show handlers). KeepSectionViewFor keeps what the view shows as that
// page's drawing (a hand-over drawn for another page). ForgetSectionViewPages drops every kept
// drawing (a project reset); with no window, at shut-down, the page shown too.
void ConnectSectionViewPages(TF1& f1);
void KeepSectionViewFor(TF1& f1, const TPage* page);
void ForgetSectionViewPages(TF1* f1);
// The sixteen panels frames are docked into.
std::vector<TPanel*> HostPanels(const TF1& f1);

#endif
