// Loading a print-sheet template into a drawing frame.
#ifndef REPORTS_SHEET_LOAD_H
#define REPORTS_SHEET_LOAD_H

#include "SheetTemplates.h"

#include <string>

class TframePaintBox;

// The template of a kind into the frame: the file of its name in the program folder, or, when
// there is none, the built-in sheet (the notice saying so comes once per kind in a run). A file
// that cannot be read as a drawing (a DWG) is refused with the reader's message: false, and the
// frame keeps what it held.
bool LoadSheetTemplate(TframePaintBox *frame, TSheetKind kind);

// The notice of a missing template.
std::string MissingSheetNotice(TSheetKind kind);
// The notices given so far are forgotten (a new run, for tests).
void ResetSheetNotices();

#endif
