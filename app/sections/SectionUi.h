// What every handler of the section pages shares: the guard that turns any
// failure into the handler's own message, the warning box, and the section
// view as the editing commands draw on it.
#ifndef SECTIONS_SECTION_UI_H
#define SECTIONS_SECTION_UI_H

#include "DesignSection.h"

#include <functional>
#include <string>

class TF1;

namespace SectionUi {

// Runs `work`; any failure shows `failure` ("주의").
void Guarded(const char *failure, const std::function<void()> &work);
// A warning box with the caption "주의".
void Warn(const std::string &text);
// A box that only informs, with its caption.
void Inform(const std::string &text, const std::string &caption);

// The window's open dialog in the project folder with this filter (and "모든
// 파일"); the file chosen, or "" when cancelled.
std::string AskFileToOpen(TF1 &f, const std::string &filter);

// The centre cross of the section view as the window asks for it.
TCentreCrossOptions CrossOptions(const TF1 &f);
// The centre cross of the section view for a section's bounding box; the
// next ZoomSectionView fits the view around it.
void DrawCross(TF1 &f, double minX, double minY, double maxX, double maxY);
// The centre cross for the bounding box of the page's six piece lists.
void CrossForEditorLists(TF1 &f);
// A line kind of the page's lists drawn on its editing layer ("_DEDIT",
// "_AEDIT", "_BEDIT"), replacing what the layer held. After the outline, the
// measured points the view shows are drawn again beside it
// (ShowGridPointsBesideEditor).
void DrawEditLayer(TF1 &f, int lineKind);
// Where the section view shows the measured-data grid's points (the page drew
// over 측정 데이터's drawing), they keep a break only where it holds against
// the outline this page drew into that drawing and against their own section
// as registered now; the others are drawn by their row numbers, without a
// break. Called after the outline is drawn and after a registration.
void ShowGridPointsBesideEditor(TF1 &f);
// The section view fitted to its drawing (nothing before the frames exist).
// The cross keeps a margin of so many pixels around its box: drawn at the
// scale of the view before, a view zoomed far out would draw it so large that
// the section shrank to a few pixels. A cross drawn by DrawCross since the
// last fit is therefore drawn again at the scale of the drawing without it.
void ZoomSectionView(TF1 &f);

} // namespace SectionUi

#endif
