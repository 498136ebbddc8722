// What the print page's sources share.
#ifndef REPORTS_PRINT_COMMANDS_H
#define REPORTS_PRINT_COMMANDS_H

#include "SheetDraw.h"

#include <string>

class TF1;

// The sheet frame, its placement and the page's colours and options, for the sheet drawers.
TSheetContext PrintSheetContext(TF1 &f1);

// The date text of the station list: "yyyy-mm-dd hh:nn:ss"; a cell counts as a date when it sorts
// after "2000-01-01 00:00:00".
bool ValidPrintDate(const std::string &cell);

#endif
