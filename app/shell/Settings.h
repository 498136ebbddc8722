// The settings file "GX7.cfg" beside the program: every section and key the
// program keeps there, with the default each reading place uses and the size of
// its read buffer. There is no cache: each place reads its key when it needs it
// and writes it at once.
//
// A write that fails is never silent: it goes to the failure handler (the main
// window shows a message). Inside a SettingsWriteBatch the failures of a series
// of writes are told once, at the end of the batch.
#ifndef SHELL_SETTINGS_H
#define SHELL_SETTINGS_H

#include <cstddef>
#include <functional>
#include <optional>
#include <string>
#include <vector>

struct SettingKey {
    const char* Section;
    const char* Key;
    const char* Default;   // the default most readers use; some pass their own
    std::size_t Size;      // read buffer in bytes (value cut to Size - 1)
};

namespace Setting {
// ---- PROJECT ----
inline constexpr SettingKey FOLDER{"PROJECT", "FOLDER", "", 1024};
inline constexpr SettingKey NAME{"PROJECT", "NAME", "", 1024};
inline constexpr SettingKey FILE{"PROJECT", "FILE", "", 1024};
inline constexpr SettingKey LIST1{"PROJECT", "LIST1", "", 1024};
inline constexpr SettingKey LIST2{"PROJECT", "LIST2", "", 1024};
inline constexpr SettingKey LIST3{"PROJECT", "LIST3", "", 1024};
inline constexpr SettingKey LIST4{"PROJECT", "LIST4", "", 1024};
inline constexpr SettingKey LIST5{"PROJECT", "LIST5", "", 1024};
inline constexpr SettingKey LIST6{"PROJECT", "LIST6", "", 1024};
inline constexpr SettingKey LIST7{"PROJECT", "LIST7", "", 1024};
inline constexpr SettingKey LIST8{"PROJECT", "LIST8", "", 1024};
inline constexpr SettingKey LIST9{"PROJECT", "LIST9", "", 1024};
inline constexpr SettingKey LASTDATE{"PROJECT", "LASTDATE", "", 1024};
inline constexpr SettingKey LASTTIME{"PROJECT", "LASTTIME", "", 1024};
inline constexpr SettingKey LASTIPN{"PROJECT", "LASTIPN", "", 1024};
inline constexpr SettingKey LASTIPE{"PROJECT", "LASTIPE", "", 1024};
inline constexpr SettingKey LASTIPZ{"PROJECT", "LASTIPZ", "", 1024};
inline constexpr SettingKey LOCKINST{"PROJECT", "LOCKINST", "0", 10};

// ---- DISPLAY ---- (_rod plan, _ele profile, _sec cross-section view)
inline constexpr SettingKey NorthView_rod{"DISPLAY", "NorthView_rod", "1", 1024};
inline constexpr SettingKey NorthView_ele{"DISPLAY", "NorthView_ele", "0", 1024};
inline constexpr SettingKey NorthView_sec{"DISPLAY", "NorthView_sec", "0", 1024};
inline constexpr SettingKey ScaleBarView_rod{"DISPLAY", "ScaleBarView_rod", "1", 1024};
inline constexpr SettingKey ScaleBarView_ele{"DISPLAY", "ScaleBarView_ele", "0", 1024};
inline constexpr SettingKey ScaleBarView_sec{"DISPLAY", "ScaleBarView_sec", "0", 1024};
inline constexpr SettingKey GridView_rod{"DISPLAY", "GridView_rod", "1", 1024};
inline constexpr SettingKey GridView_ele{"DISPLAY", "GridView_ele", "0", 1024};
inline constexpr SettingKey GridView_sec{"DISPLAY", "GridView_sec", "0", 1024};
// The main window reads the lengths and steps with "0"; the scale-bar and grid
// toggles and the drawing-settings dialog pass their own defaults
// (SZ: "50", "50", "1"; INC: "100", "100", "1").
inline constexpr SettingKey SZ_rod{"DISPLAY", "SZ_rod", "0", 1024};
inline constexpr SettingKey SZ_ele{"DISPLAY", "SZ_ele", "0", 1024};
inline constexpr SettingKey SZ_sec{"DISPLAY", "SZ_sec", "0", 1024};
inline constexpr SettingKey INC_rod{"DISPLAY", "INC_rod", "0", 1024};
inline constexpr SettingKey INC_ele{"DISPLAY", "INC_ele", "0", 1024};
inline constexpr SettingKey INC_sec{"DISPLAY", "INC_sec", "0", 1024};
inline constexpr SettingKey GridSelDI{"DISPLAY", "GridSelDI", "0", 1024};
inline constexpr SettingKey PRTINT_TBM{"DISPLAY", "PRTINT_TBM", "0", 1024};
inline constexpr SettingKey GAP{"DISPLAY", "GAP", "1", 1024};
inline constexpr SettingKey FP_rod{"DISPLAY", "FP_rod", "3", 1024};
inline constexpr SettingKey FP_ele{"DISPLAY", "FP_ele", "3", 1024};
inline constexpr SettingKey FP_3d{"DISPLAY", "FP_3d", "3", 1024};
inline constexpr SettingKey TH_rod{"DISPLAY", "TH_rod", "5", 1024};
inline constexpr SettingKey TH_ele{"DISPLAY", "TH_ele", "5", 1024};
// "-1" in the 3D section drawing; "5" in its vertical-shaft variant and in the settings dialog.
inline constexpr SettingKey TH_3d{"DISPLAY", "TH_3d", "-1", 1024};
inline constexpr SettingKey ML_3d{"DISPLAY", "ML_3d", "0.5", 1024};
inline constexpr SettingKey ML_3d_CNT{"DISPLAY", "ML_3d_CNT", "150", 1024};
inline constexpr SettingKey ML_VARCNT{"DISPLAY", "ML_VARCNT", "-1", 1024};
inline constexpr SettingKey YG_NO{"DISPLAY", "YG_NO", "0", 1024};

// ---- PRINT ----
inline constexpr SettingKey T1{"PRINT", "T1", "__", 1024};
inline constexpr SettingKey T2{"PRINT", "T2", "__", 1024};
inline constexpr SettingKey T3{"PRINT", "T3", "__", 1024};
inline constexpr SettingKey T4{"PRINT", "T4", "__", 1024};
inline constexpr SettingKey T5{"PRINT", "T5", "__", 1024};
inline constexpr SettingKey STADIFFCOLOR{"PRINT", "STADIFFCOLOR", "255", 1024};
inline constexpr SettingKey YGCOLOR{"PRINT", "YGCOLOR", "0", 1024};
inline constexpr SettingKey MGCOLOR{"PRINT", "MGCOLOR", "0", 1024};
inline constexpr SettingKey TECOLOR{"PRINT", "TECOLOR", "0", 1024};
// The print page reads these two with the defaults here, the settings dialog with "0".
inline constexpr SettingKey TSCOLOR{"PRINT", "TSCOLOR", "16711680", 1024};
inline constexpr SettingKey TLCOLOR{"PRINT", "TLCOLOR", "255", 1024};
inline constexpr SettingKey CLCOLOR{"PRINT", "CLCOLOR", "0", 1024};
inline constexpr SettingKey STADIFFVIEW{"PRINT", "STADIFFVIEW", "0", 1024};
inline constexpr SettingKey DXFVIEW{"PRINT", "DXFVIEW", "0", 1024};
inline constexpr SettingKey E_VIEW{"PRINT", "E_VIEW", "0", 1024};
inline constexpr SettingKey S_VIEW{"PRINT", "S_VIEW", "0", 1024};
inline constexpr SettingKey L_VIEW{"PRINT", "L_VIEW", "0", 1024};
inline constexpr SettingKey BT_VIEW{"PRINT", "BT_VIEW", "0", 1024};
inline constexpr SettingKey AD_VIEW{"PRINT", "AD_VIEW", "0", 1024};
inline constexpr SettingKey PRTSCALE{"PRINT", "PRTSCALE", "0", 1024};
inline constexpr SettingKey PRTCX{"PRINT", "PRTCX", "0", 1024};
inline constexpr SettingKey PRTCY{"PRINT", "PRTCY", "0", 1024};
inline constexpr SettingKey PRTPTSIZERATE{"PRINT", "PRTPTSIZERATE", "100", 1024};
inline constexpr SettingKey PG_DATA_CNT{"PRINT", "PG_DATA_CNT", "28", 1024};

// ---- INSTINFO ---- (read and written by TInstInfo)
inline constexpr SettingKey MAKERNO{"INSTINFO", "MAKERNO", "0", 80};
inline constexpr SettingKey MODELNO{"INSTINFO", "MODELNO", "0", 80};
inline constexpr SettingKey MAKER{"INSTINFO", "MAKER", "Leica", 80};
inline constexpr SettingKey MODEL{"INSTINFO", "MODEL", "TC", 80};
inline constexpr SettingKey PORT{"INSTINFO", "PORT", "", 80};
inline constexpr SettingKey BAUD{"INSTINFO", "BAUD", "", 80};
inline constexpr SettingKey DATABIT{"INSTINFO", "DATABIT", "", 80};
inline constexpr SettingKey STOPBIT{"INSTINFO", "STOPBIT", "", 80};
inline constexpr SettingKey PARITY{"INSTINFO", "PARITY", "", 80};
inline constexpr SettingKey FLOW{"INSTINFO", "FLOW", "", 80};
inline constexpr SettingKey ISCR{"INSTINFO", "ISCR", "", 80};
inline constexpr SettingKey CRK{"INSTINFO", "CRK", "", 80};
inline constexpr SettingKey WAITTIME{"INSTINFO", "WAITTIME", "", 80};

// ---- SETSTALIST ----
inline constexpr SettingKey INC{"SETSTALIST", "INC", "0.0", 10};
inline constexpr SettingKey INCCHAIN{"SETSTALIST", "INCCHAIN", "20", 10};
inline constexpr SettingKey ISSELSECT{"SETSTALIST", "ISSELSECT", "1", 10};
} // namespace Setting

// Every key above, section by section.
const std::vector<SettingKey>& AllSettingKeys();
// The recent-project key of place n (1..9).
const SettingKey& RecentListKey(int n);

// The value, or the key's default (or `def`) when the file, section or key is missing.
std::string ReadSetting(const std::string& file, const SettingKey& key);
std::string ReadSetting(const std::string& file, const SettingKey& key, const std::string& def);
// The leading integer / decimal number of the value (0 when there is none). A number that is not
// finite ("1e400", "1.#INF", "inf", "nan"), or one outside [lo, hi] where a reader gives its range,
// reads as the key's default (or `def`), so that it is never used, nor written back as a number no
// reader takes. Every reader of a number in the settings file goes through these or through
// SettingNumber (Format.h), which they are built on.
int ReadSettingInt(const std::string& file, const SettingKey& key);
int ReadSettingInt(const std::string& file, const SettingKey& key, const std::string& def);
int ReadSettingInt(const std::string& file, const SettingKey& key, const std::string& def, int lo, int hi);
double ReadSettingFloat(const std::string& file, const SettingKey& key);
double ReadSettingFloat(const std::string& file, const SettingKey& key, const std::string& def);
double ReadSettingFloat(const std::string& file, const SettingKey& key, const std::string& def, double lo,
                        double hi);
// The stored text of a number as a box shows it: `def` when the text's number would not be read
// (not finite, or outside [lo, hi]; `whole` as ReadSettingInt reads it), else the text as stored.
std::string ReadSettingNumberText(const std::string& file, const SettingKey& key, const std::string& def, bool whole,
                                  double lo, double hi);

// A colour the drawing-settings dialog or the print page stored under `key`
// (0x00BBGGRR, a whole number from 0 to 0xFFFFFF); nothing when the key is
// missing or holds no such number, so that the caller keeps its own colour.
std::optional<int> ReadStoredColour(const std::string& file, const SettingKey& key);

// Writes one key; false (and the failure told) when the file could not be written.
bool WriteSetting(const std::string& file, const SettingKey& key, const std::string& value);
// Flags are "1" and "0".
bool WriteSettingFlag(const std::string& file, const SettingKey& key, bool on);

// Told of a failed write: the file and the key that was lost (inside a batch:
// the first key lost).
using SettingsFailureHandler = std::function<void(const std::string& file, const SettingKey& key)>;
// Installs the handler and returns the one it replaces. Without a handler a
// failure is written to standard error.
SettingsFailureHandler SetSettingsFailureHandler(SettingsFailureHandler handler);

// While one lives, failed writes are collected and told once when the
// outermost batch ends.
class SettingsWriteBatch {
public:
    SettingsWriteBatch();
    ~SettingsWriteBatch();
    SettingsWriteBatch(const SettingsWriteBatch&) = delete;
    SettingsWriteBatch& operator=(const SettingsWriteBatch&) = delete;
    // Writes that failed since this batch began.
    int Failures() const;

private:
    int failuresAtStart_;
};

// ---- view flags of the plan, profile and section views ----
enum class TViewKind { Plan, Profile, Section };

struct TViewFlags {
    bool NorthArrow = false;
    bool ScaleBar = false;
    bool Grid = false;
    double ScaleBarLength = 0.0;  // m; 0 lets the view choose
    double GridStep = 0.0;        // m, both grid steps
    bool operator==(const TViewFlags&) const = default;
};

// What the main window applies to a view at its show: flags >= 1 are on.
TViewFlags ReadViewFlags(const std::string& file, TViewKind view);
// What the main window writes at exit: the three flags of the view (the length
// and step belong to the drawing-settings dialog). False when a write failed.
bool WriteViewFlags(const std::string& file, TViewKind view, const TViewFlags& flags);

#endif
