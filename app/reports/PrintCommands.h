// What the print page's sources share.
#ifndef REPORTS_PRINT_COMMANDS_H
#define REPORTS_PRINT_COMMANDS_H

#include "Settings.h"
#include "SheetDraw.h"

#include <string>

class TF1;

// The sheet frame, its placement and the page's colours and options, for the sheet drawers.
TSheetContext PrintSheetContext(TF1 &f1);

// The date text of the station list: "yyyy-mm-dd hh:nn:ss"; a cell counts as a date when it sorts
// after "2000-01-01 00:00:00".
bool ValidPrintDate(const std::string &cell);

// Beside the title 프로젝트 (PRINT T2), the project file it was stored for: the settings are the
// program's, and a title stored in another project (or by a version that kept no such key) is not
// the open project's. Written with the titles whenever a sheet is made.
inline constexpr SettingKey PrintTitleProject{"PRINT", "T2FILE", "", 1024};

#endif
