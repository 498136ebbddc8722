// The measured-data page's side of the measured-section files: the readers and writers with the
// main window's work mode and settings, opening a file onto the page (replacing the shown section
// or adding to it), and the design check with the page's reduction mode.
//
// An open checks everything first (the file, the add-mode station and layer, the design target,
// the sections) and changes the program only when it goes through: a refused open leaves
// CurSel2Meas, InstModelText, FileIPN..FileIPH, SegL, SegR, the grid and the page as they were.
#ifndef MEASURED_MEASURED_OPEN_H
#define MEASURED_MEASURED_OPEN_H

#include "MeasCheck.h"
#include "MeasFiles.h"
#include "MeasText.h"
#include "Records.h"

#include <string>
#include <vector>

class TF1;

// The readers and writers of MeasFiles.h and MeasText.h with the main window's work mode and
// settings file.
int ReadTMF(TF1 &f1, const std::string &fileName, std::vector<TTunPnt> &pnts);
int ReadTIN(TF1 &f1, const std::string &fileName, std::vector<TTunPnt> &pnts);
int WriteTMF(TF1 &f1, const std::string &fileName, const std::vector<TTunPnt> &pnts, const TSel2Meas &target,
             bool alsoTin);

// The design check with the reduction mode of the project (in a vertical shaft the shaft centre
// of its edits; when they hold no number every point is marked as not computed).
std::string RecalcTunPnts(TF1 &f1, std::vector<TTunPnt> &pnts, int level, const TSel2Meas &target,
                          bool second = false);
// Reduces every point against the current section, each replaced by its reduced copy whatever the
// result; the status bar says "작업 진행중...." meanwhile.
void ReduceTunPnts(TF1 &f1, std::vector<TTunPnt> &pnts);

// The save dialog (SaveDialog1) of 측정 파일 저장 in the project folder: a TMF file, a NEZ file or
// any; false when cancelled. `nez` tells the NEZ filter was chosen.
bool ChooseMeasuredSaveFile(TF1 &f1, bool &nez);

// Kinds of OpenRAWNEZ.
enum : int { OpenKindRAW = 3, OpenKindNEZ = 4, OpenKindScan = 6 };

// Opens a TMF file (with isTin a TIN file) onto the page; in add mode its points join the shown
// ones, sorted along the outline. Failures: "Error - 174".
void OpenTMF(TF1 &f1, const std::string &fileName, bool add, bool isTin);
// Opens a TUN file onto the page. Exceptions reach the caller.
void OpenTUN(TF1 &f1, const std::string &fileName, bool add);
// Opens a RAW (kind 3) or NEZ (kind 4) file at the station and layer chosen in the station dialog.
void OpenRAWNEZ(TF1 &f1, const std::string &fileName, int kind, bool add);
// The section view drawn anew: the design section of CurSel2Meas (SegL / SegR refilled), the
// centre cross over the target's box, the station line and the grid's points.
void ShowMeasuredSection(TF1 &f1);
// Opens by the file's extension in replace mode: ".TUN" OpenTUN, ".TIN" OpenTMF as TIN, any other
// OpenTMF (case ignored).
void OpenMeasuredByExtension(TF1 &f1, const std::string &fileName);

#endif
