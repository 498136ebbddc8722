// What the print page's sources share.
#ifndef REPORTS_PRINT_COMMANDS_H
#define REPORTS_PRINT_COMMANDS_H

#include "Settings.h"
#include "SheetDraw.h"

#include <optional>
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

// Each project's own title 프로젝트, kept in the section PRINTTITLE under a key made from its
// project file, so that making a sheet in one project leaves another's title as it was. Written
// with the titles whenever a sheet is made (T2 and T2FILE still hold the last one written).
inline constexpr const char *ProjectTitleSection = "PRINTTITLE";
// The key of `projectFile`'s title: "T2_" and 16 hex digits of a 64-bit hash of the file's name,
// a key the settings file holds whatever characters the name has (an INI key cannot hold "=", and
// keys match without regard to case, where file names do not).
std::string ProjectTitleKey(const std::string &projectFile);
// The title stored for `projectFile`: its own key, else T2 where T2FILE names that file (settings
// written before the titles were kept per project); nothing when neither is there.
std::optional<std::string> StoredProjectTitle(const std::string &settingsPath, const std::string &projectFile);
// Writes `title` as `projectFile`'s (nothing for no project file); false when the write failed.
bool WriteProjectTitle(const std::string &settingsPath, const std::string &projectFile, const std::string &title);

#endif
