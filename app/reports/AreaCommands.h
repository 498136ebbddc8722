// What the area commands share with the print pages: reading a listed measured-section file by
// its extension and the texts of a refused target.
#ifndef REPORTS_AREA_COMMANDS_H
#define REPORTS_AREA_COMMANDS_H

#include "Records.h"
#include "TSeg.h"

#include <functional>
#include <string>
#include <vector>

class TF1;

// Reads a listed file by its extension (case ignored): ".TMF" and ".TIN" by their readers, which
// set the measuring target and report their own failures; any other as TUN, whose target is
// built from its first point's layer and station (as second section when the file says so) and
// which is skipped when that fails or the file names another section. A reader's message that
// does not name the file gets the file's path in front, on a line of its own. The number of points
// read into `pnts` (emptied first), 0 when the file is skipped. Given `refusal`, a skipped file's
// reasons go there (the readers' messages, else the path and why), not to the screen.
int ReadAreaFile(TF1 &f1, const std::string &path, std::vector<TTunPnt> &pnts, bool &isTun,
                 std::string *refusal = nullptr);

// The design target of a file read by ReadAreaFile (its points in `pnts`), made for its station and
// layer as the design gives them now, and whether it is the second section of its station (its
// offsets those after a step there): a TUN file's as the file says, a TMF or TIN file's by the
// section and offsets its own target holds (DesignTargetOfFile). A MakeSel2Meas code.
int AreaFileDesignTarget(TF1 &f1, const std::vector<TTunPnt> &pnts, bool isTun, TSel2Meas &design, bool &second);

// A file read by ReadAreaFile (its points in `pnts`) checked against the project's design at its
// station: its design target (AreaFileDesignTarget, `second` telling its side), that section's
// outline loaded into SegL / SegR, the points recomputed on that side. "" when it may be listed,
// else the message text after which "\n\n데이터를 필히 확인하세요!!" follows.
std::string CheckListedFile(TF1 &f1, const std::string &path, std::vector<TTunPnt> &pnts, bool isTun,
                            bool &second);

// A path's extension in capitals (".TMF").
std::string UpperExtension(const std::string &path);
// The word of a section layer: "굴착", "쇼크리트", "라이닝"; "" for another value.
std::string LayerWord(int layer);
// The file dialog's start folder: the project's, else the program's.
std::string StartFolder(const TF1 &f1);
// The open dialog for measured-section files (TMF, TUN, TIN; several, picked or typed); false when
// cancelled.
bool ChooseMeasuredFiles(const TF1 &f1, std::vector<std::string> &files);
// Each chosen file read (ReadAreaFile) and checked (CheckListedFile) in turn, the sound ones given
// to `list` with their side (CurSel2Meas their target), in the order chosen; every other one (no such file, not a
// measured-section file, refused by its reader or by the design) named with its reason in one
// "절대 주의" message after all are read (and after `listed`, which puts the list in order), so that
// a refused file never keeps a sound one out.
using TListFile = std::function<void(const std::string &path, bool second)>;
void ListChosenFiles(TF1 &f1, const std::vector<std::string> &files, const TListFile &list,
                     const std::function<void()> &listed);

// The text after a file's path for a target that could not be built (a MakeSel2Meas code).
std::string AreaTargetErrorText(int code);

#endif
