// What the area commands share with the print pages: reading a listed measured-section file by
// its extension and the texts of a refused target.
#ifndef REPORTS_AREA_COMMANDS_H
#define REPORTS_AREA_COMMANDS_H

#include "Records.h"

#include <string>
#include <vector>

class TF1;

// Reads a listed file by its extension (case ignored): ".TMF" and ".TIN" by their readers, which
// set the measuring target and report their own failures; any other as TUN, whose target is
// built from its first point's layer and station (as second section when the file says so) and
// which is skipped, without a message, when that fails or the file names another section. The
// number of points read into `pnts` (emptied first), 0 when the file is skipped.
int ReadAreaFile(TF1 &f1, const std::string &path, std::vector<TTunPnt> &pnts, bool &isTun);

// The text after a file's path for a target that could not be built (a MakeSel2Meas code).
std::string AreaTargetErrorText(int code);

#endif
