/*
 * Reads and writes the program's settings through the private-profile calls. Readers fetch a key's
 * text afresh on every call; the numeric ones pass it through SettingNumber and fall back to the
 * default text when that yields nothing. Writes meet in WriteSetting, which counts each failure
 * and either tells the handler at once or, while a batch is open, leaves the telling to the end of
 * the outermost batch. Handler, counter and batch state are shared by the whole process without a
 * lock, so calls must not overlap between threads.
 */
#include "Settings.h"

#include "Format.h"
#include "IniProfile.h"

#include <climits>
#include <cstdio>
#include <limits>

namespace {

// A local static is built on first use, so a handler can be installed even while other globals are
// still being initialised.
SettingsFailureHandler& Handler()
{
    static SettingsFailureHandler handler;
    return handler;
}

// Batch state: nesting depth, failures counted so far, and the first failure
// of the current outermost batch.
int batchDepth = 0;
// Grows for the life of the process and is never reset: each batch subtracts the count it started
// with, so nested batches can share it.
int failureCount = 0;
bool batchFailed = false;
std::string batchFile;
// The copy holds only the key's pointers, so the strings of a key being written must outlive the
// batch; the literals in Setting do.
SettingKey batchKey{};

void Tell(const std::string& file, const SettingKey& key)
{
    if (Handler())
        Handler()(file, key);
    else
        std::fprintf(stderr, "settings: could not write %s %s to %s\n", key.Section, key.Key, file.c_str());
}

} // namespace

const std::vector<SettingKey>& AllSettingKeys()
{
    using namespace Setting;
    // FILE needs its qualifier because the using-directive alone would leave it ambiguous with the
    // FILE of <cstdio>.
    static const std::vector<SettingKey> keys{
        FOLDER, NAME, Setting::FILE, LIST1, LIST2, LIST3, LIST4, LIST5, LIST6, LIST7, LIST8, LIST9,
        LASTDATE, LASTTIME, LASTIPN, LASTIPE, LASTIPZ, LOCKINST,
        NorthView_rod, NorthView_ele, NorthView_sec, ScaleBarView_rod, ScaleBarView_ele, ScaleBarView_sec,
        GridView_rod, GridView_ele, GridView_sec, SZ_rod, SZ_ele, SZ_sec, INC_rod, INC_ele, INC_sec,
        GridSelDI, PRTINT_TBM, GAP, FP_rod, FP_ele, FP_3d, TH_rod, TH_ele, TH_3d, ML_3d, ML_3d_CNT,
        ML_VARCNT, YG_NO,
        T1, T2, T3, T4, T5, STADIFFCOLOR, YGCOLOR, MGCOLOR, TECOLOR, TSCOLOR, TLCOLOR, CLCOLOR,
        STADIFFVIEW, DXFVIEW, E_VIEW, S_VIEW, L_VIEW, BT_VIEW, AD_VIEW, PRTSCALE, PRTCX, PRTCY,
        PRTPTSIZERATE, PG_DATA_CNT,
        MAKERNO, MODELNO, MAKER, MODEL, PORT, BAUD, DATABIT, STOPBIT, PARITY, FLOW, ISCR, CRK, WAITTIME,
        INC, INCCHAIN, ISSELSECT};
    return keys;
}

const SettingKey& RecentListKey(int n)
{
    using namespace Setting;
    static const SettingKey keys[] = {LIST1, LIST2, LIST3, LIST4, LIST5, LIST6, LIST7, LIST8, LIST9};
    // Places out of range are clamped to stay inside the array: 0 gives LIST1, 12 gives LIST9.
    if (n < 1) n = 1;
    if (n > 9) n = 9;
    return keys[n - 1];
}

std::string ReadSetting(const std::string& file, const SettingKey& key)
{
    return ReadSetting(file, key, key.Default);
}

std::string ReadSetting(const std::string& file, const SettingKey& key, const std::string& def)
{
    return GetPrivateProfileString(key.Section, key.Key, def, key.Size, file);
}

int ReadSettingInt(const std::string& file, const SettingKey& key) { return ReadSettingInt(file, key, key.Default); }
int ReadSettingInt(const std::string& file, const SettingKey& key, const std::string& def)
{
    // The int limits keep the later cast from double to int defined.
    return ReadSettingInt(file, key, def, INT_MIN, INT_MAX);
}
int ReadSettingInt(const std::string& file, const SettingKey& key, const std::string& def, int lo, int hi)
{
    // Read through its digits, "1.#INF" turned a flag on.
    const std::optional<double> v = SettingNumber(ReadSetting(file, key, def), true, lo, hi);
    // The fallback is not checked against lo and hi: with the range 0 to 10 and def "5", a stored
    // "12" gives 5, but a def of "20" would give 20.
    return v ? static_cast<int>(*v) : LeadingInt(def);
}
double ReadSettingFloat(const std::string& file, const SettingKey& key) { return ReadSettingFloat(file, key, key.Default); }
double ReadSettingFloat(const std::string& file, const SettingKey& key, const std::string& def)
{
    constexpr double inf = std::numeric_limits<double>::infinity();
    return ReadSettingFloat(file, key, def, -inf, inf);
}
double ReadSettingFloat(const std::string& file, const SettingKey& key, const std::string& def, double lo, double hi)
{
    return SettingNumber(ReadSetting(file, key, def), false, lo, hi).value_or(LenientFloat(def));
}

std::string ReadSettingNumberText(const std::string& file, const SettingKey& key, const std::string& def, bool whole,
                                  double lo, double hi)
{
    std::string text = ReadSetting(file, key, def);
    return SettingNumber(text, whole, lo, hi) ? text : def;
}

std::optional<int> ReadStoredColour(const std::string& file, const SettingKey& key)
{
    int colour = 0;
    // The key's own default is bypassed, or a missing TSCOLOR would come back as 16711680 and the
    // caller could not tell that nothing was stored. 16777215 is the highest value accepted.
    if (!TryStrToInt(ReadSetting(file, key, ""), colour) || colour < 0 || colour > 0xFFFFFF) return std::nullopt;
    return colour;
}

bool WriteSetting(const std::string& file, const SettingKey& key, const std::string& value)
{
    if (WritePrivateProfileString(key.Section, key.Key, value, file)) return true;
    ++failureCount;
    if (batchDepth > 0) {
        // Later failures in the batch only raise the count; the first file and key stay.
        if (!batchFailed) {
            batchFailed = true;
            batchFile = file;
            batchKey = key;
        }
    } else {
        Tell(file, key);
    }
    return false;
}

bool WriteSettingFlag(const std::string& file, const SettingKey& key, bool on)
{
    return WriteSetting(file, key, on ? "1" : "0");
}

SettingsFailureHandler SetSettingsFailureHandler(SettingsFailureHandler handler)
{
    // The old handler is moved out before the slot is overwritten, so a caller can put it back
    // later. Installing an empty one returns to standard error.
    SettingsFailureHandler old = std::move(Handler());
    Handler() = std::move(handler);
    return old;
}

SettingsWriteBatch::SettingsWriteBatch() : failuresAtStart_(failureCount)
{
    // Only the outermost batch clears the flag; an inner one doing so would lose a failure
    // recorded before it opened.
    if (batchDepth++ == 0) batchFailed = false;
}

SettingsWriteBatch::~SettingsWriteBatch()
{
    // With two batches nested, the inner end takes the depth from 2 to 1 and tells nothing; the
    // outer end reaches 0 and tells. The handler runs inside a destructor here, so it must not
    // throw.
    if (--batchDepth == 0 && batchFailed) {
        batchFailed = false;
        Tell(batchFile, batchKey);
    }
}

int SettingsWriteBatch::Failures() const { return failureCount - failuresAtStart_; }

namespace {

// The members are references, so they may be bound only to keys that outlive the struct, as the
// constants in Setting do, never to temporaries.
struct ViewKeys {
    const SettingKey& north;
    const SettingKey& scaleBar;
    const SettingKey& grid;
    const SettingKey& length;
    const SettingKey& step;
};

ViewKeys KeysOf(TViewKind view)
{
    using namespace Setting;
    switch (view) {
    case TViewKind::Plan:
        return {NorthView_rod, ScaleBarView_rod, GridView_rod, SZ_rod, INC_rod};
    case TViewKind::Profile:
        return {NorthView_ele, ScaleBarView_ele, GridView_ele, SZ_ele, INC_ele};
    case TViewKind::Section:
    default:
        return {NorthView_sec, ScaleBarView_sec, GridView_sec, SZ_sec, INC_sec};
    }
}

} // namespace

TViewFlags ReadViewFlags(const std::string& file, TViewKind view)
{
    const ViewKeys k = KeysOf(view);
    TViewFlags f;
    f.NorthArrow = ReadSettingInt(file, k.north) >= 1;
    f.ScaleBar = ReadSettingInt(file, k.scaleBar) >= 1;
    f.ScaleBarLength = ReadSettingFloat(file, k.length);
    f.Grid = ReadSettingInt(file, k.grid) >= 1;
    f.GridStep = ReadSettingFloat(file, k.step);
    return f;
}

bool WriteViewFlags(const std::string& file, TViewKind view, const TViewFlags& flags)
{
    const ViewKeys k = KeysOf(view);
    bool ok = WriteSettingFlag(file, k.north, flags.NorthArrow);
    // The write stands left of && so that it runs even after an earlier one failed; the other way
    // round, one failure would skip the remaining flags.
    ok = WriteSettingFlag(file, k.scaleBar, flags.ScaleBar) && ok;
    ok = WriteSettingFlag(file, k.grid, flags.Grid) && ok;
    return ok;
}
