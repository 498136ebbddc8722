// Program-wide objects of the model, defined in one unit so that they are constructed in this
// order (and destroyed in reverse) before and after everything that uses them.
#include "ModelGlobals.h"

#include "ModelCommon.h"
#include "SectSelect.h"
#include "TRoad.h"
#include "TextCodec.h"

#include <set>

TModelMessageHook ModelMessageHook;

void ModelShowMessage(const std::string &text, const std::string &caption)
{
    if (ModelMessageHook)
        ModelMessageHook(text, caption);
}

TModelMessagesOnce::TModelMessagesOnce() : saved_(ModelMessageHook)
{
    // With no hook there is nothing to pass on to, and calling an empty std::function would throw;
    // the hook stays empty and messages are dropped as before.
    if (!saved_)
        return;
    ModelMessageHook = [show = saved_, said = std::set<std::string>()](const std::string &text,
                                                                       const std::string &caption) mutable {
        // Only the text is remembered, so the same text under another caption is dropped too. The
        // set lives inside the hook and goes with it.
        if (said.insert(text).second)
            show(text, caption);
    };
}

// Puts back the hook found at construction. Nested objects of this kind or of TFileMessages must
// therefore end in reverse order, and a hook installed in between is lost.
TModelMessagesOnce::~TModelMessagesOnce() { ModelMessageHook = saved_; }

TFileMessages::TFileMessages(const std::string &path) : path_(path), saved_(ModelMessageHook)
{
    // The hook holds a pointer to this object, which is why the class cannot be copied and why the
    // destructor has to take the hook out again.
    ModelMessageHook = [this](const std::string &text, const std::string &caption) {
        kept_.emplace_back(text.find(path_) == std::string::npos ? path_ + "\n" + text : text, caption);
    };
}

TFileMessages::~TFileMessages() { ModelMessageHook = saved_; }

std::string TFileMessages::Refusal(const std::string &why) const
{
    if (kept_.empty())
        return path_ + why;
    std::string text;
    for (const auto &[said, caption] : kept_)
        text += (text.empty() ? "" : "\n") + said;
    return text;
}

void TFileMessages::ShowKept() const
{
    // Calls the saved hook directly: ModelShowMessage would lead back into this object's own hook,
    // which would add to kept_ while the loop walks it.
    if (saved_)
        for (const auto &[text, caption] : kept_)
            saved_(text, caption);
}

std::string QuotedName(const std::string &name)
{
    // Both ends: names that differ only in their last characters ("…-1", "…-2") stay apart, and
    // the box stays narrow enough to show the lines after the name.
    constexpr std::size_t head = 27, tail = 12;
    // Lengths here are UTF-8 bytes. Up to 40 bytes the name is shown whole, since cutting would
    // save next to nothing.
    if (name.size() <= head + tail + 1)
        return "\"" + name + "\"";
    std::size_t from = name.size() - tail;
    // Moves past continuation bytes (10xxxxxx) so that the tail starts on a whole character.
    // Fourteen Hangul syllables and a "1" are 43 bytes: the cut falls on byte 31, inside a
    // syllable, and moves to 33, leaving three syllables and the "1".
    while (from < name.size() && (static_cast<unsigned char>(name[from]) & 0xC0) == 0x80)
        ++from;
    return "\"" + name.substr(0, Utf8CutLength(name, head)) + "…" + name.substr(from) + "\"";
}

namespace {

// Turns a refusal text into a yes or no and shows it on the way; an empty text means the name is
// accepted and nothing is shown.
bool Refused(const std::string &name, const std::string &refusal)
{
    if (refusal.empty())
        return false;
    ModelShowMessage(QuotedName(name) + "\n" + refusal, "주의");
    return true;
}

std::size_t Cp949Bytes(const std::string &name) { return Utf8ToCp949(name).size(); }

// A Hangul syllable takes two bytes in CP949, so 99 bytes are given as 49 characters and 255 as
// 127.
std::string Limit(std::size_t maxBytes)
{
    return std::to_string(maxBytes) + " 바이트(한글 " + std::to_string(maxBytes / 2) + "자)";
}

// `first` when it refuses; else "" for a name of at most maxBytes, or the length refusal ending
// with the sentence that states the limit.
std::string LengthRefusal(const std::string &first, const std::string &name, std::size_t maxBytes,
                          const std::string &before, const std::string &after)
{
    // The earlier refusal goes first, so the length is measured only for a name that passed the
    // checks before it.
    if (!first.empty())
        return first;
    const std::size_t bytes = Cp949Bytes(name);
    if (bytes <= maxBytes)
        return {};
    return "단면 이름이 너무 깁니다: " + std::to_string(bytes) + " 바이트\n" + before + Limit(maxBytes) + after;
}

} // namespace

std::string NameFileRefusal(const std::string &name)
{
    if (name.find('\0') != std::string::npos)
        return "파일에 쓸 수 없는 바이트가 있습니다: 0x00";
    return Cp949Refusal(name);
}

bool NameFitsFiles(const std::string &name) { return !Refused(name, NameFileRefusal(name)); }

std::string SectNameStoredRefusal(const std::string &name)
{
    return LengthRefusal(NameFileRefusal(name), name, SectNameStoredMaxBytes, "프로젝트 파일은 단면 이름을 ",
                         "까지 담습니다.");
}

// The checks are chained: characters, then the stored limit, then the typed one. A name of 300
// bytes is told the limit of 255, one of 120 bytes passes that and is told 99.
std::string SectNameFileRefusal(const std::string &name)
{
    return LengthRefusal(SectNameStoredRefusal(name), name, SectNameMaxBytes, "단면 이름은 ", "까지 쓸 수 있습니다.");
}

std::string MeasFileNameRefusal(const std::string &name)
{
    const std::size_t bytes = Cp949Bytes(name);
    if (bytes <= SectNameMaxBytes)
        return {};
    return QuotedName(name) + "\n단면 이름이 " + std::to_string(bytes) +
           " 바이트라 측정 파일(TMF, TIN)에 넣을 수 없습니다.\n측정 파일의 단면 이름은 " + Limit(SectNameMaxBytes) +
           "까지입니다.\n점은 NEZ 파일로 저장하거나, 단면을 짧은 이름으로 다시 등록한 뒤 저장하세요.";
}

bool SectNameFitsProject(const std::string &name) { return !Refused(name, SectNameStoredRefusal(name)); }

std::string LongSectNamesMessage(const std::vector<std::string> &names)
{
    constexpr std::size_t listed = 10;
    std::string lines;
    std::size_t count = 0;
    for (const std::string &name : names) {
        const std::size_t bytes = Cp949Bytes(name);
        if (bytes <= SectNameMaxBytes)
            continue;
        // Counting goes on after the tenth name although listing stops: with 13 long names, ten
        // are listed and the line below adds the other 3.
        if (++count <= listed)
            lines += "\n" + QuotedName(name) + " (" + std::to_string(bytes) + " 바이트)";
    }
    if (count == 0)
        return {};
    if (count > listed)
        lines += "\n외 " + std::to_string(count - listed) + "개";
    return "측정 파일(TMF, TIN)에 넣을 수 없는 긴 단면 이름이 있습니다. 측정 파일의 단면 이름은 " +
           Limit(SectNameMaxBytes) + "까지입니다:\n" + lines +
           "\n\n단면은 모두 읽었습니다. 이 단면의 측정 파일을 저장하려면 단면을 짧은 이름으로 다시 등록하세요.";
}

void WarnOfLongSectNames()
{
    std::vector<std::string> names;
    for (const TSect *s : SectList)
        names.push_back(s->Name);
    const std::string text = LongSectNamesMessage(names);
    if (!text.empty())
        ModelShowMessage(text, "주의");
}

TRoad *Road = nullptr;
int IsSlope = 0;
int IsShaft = 0;

TOff OffTable;
TSel SelTable;
TSuperElev SuperElevTable;
std::vector<TSect *> SectList;
int SectCount = 0;
std::vector<TSelSeg> SectDxfList;
TSegList ZoneSegL, ZoneSegR, ZoneSegL_BT, ZoneSegR_BT;
std::string ZoneSectBefore, ZoneSectAfter;
// The layer and station the kept zone section was built for; -1 and NoValue mean that none is
// kept.
int ZoneLayer = -1;
double ZoneSta = NoValue;
TSegList SegL2nd, SegR2nd, SegL_BT2nd, SegR_BT2nd;
TTunPnt CurTunPnt2nd;
TSel2Meas MeasTarget2nd;
int MeasTarget2ndValid = 0;
TSegList SegL, SegR, SegL_BT, SegR_BT, SegL_AD, SegR_AD;
TTunPnt CurTunPnt;
TSel2Meas MeasTarget;
std::string CurSectName;
int CurSectLayer = 0;

// The pieces and the values that say what they were built for are cleared together, so that an
// emptied section is not taken for one still valid at its old layer and station.
void ResetZoneState()
{
    ZoneSegL.clear();
    ZoneSegR.clear();
    ZoneSegL_BT.clear();
    ZoneSegR_BT.clear();
    ZoneLayer = -1;
    ZoneSta = NoValue;
    ZoneSectBefore.clear();
    ZoneSectAfter.clear();
}

// Brings every object above back to its starting state. Must not run while a TModelMessagesOnce or
// TFileMessages lives, as its destructor would put the old message hook back.
void ResetModelGlobals()
{
    // Taken out first, so that nothing the steps below might say reaches the user.
    ModelMessageHook = nullptr;
    SectionViewHooks = TSectionViewHooks{};
    DeleteTRoad(Road);
    // The pointer is cleared right after the alignment is deleted, since other code tests Road for
    // null before using it.
    Road = nullptr;
    IsSlope = IsShaft = 0;
    OffTable.Clear();
    OffTable.PctInput = 0;
    SelTable.Clear();
    SuperElevTable.Clear();
    ClearSectList();
    SectDxfList.clear();
    ResetZoneState();
    for (TSegList *l : {&SegL2nd, &SegR2nd, &SegL_BT2nd, &SegR_BT2nd, &SegL, &SegR, &SegL_BT, &SegR_BT, &SegL_AD,
                        &SegR_AD})
        l->clear();
    CurTunPnt2nd.Init();
    MeasTarget2nd.Init();
    MeasTarget2ndValid = 0;
    CurTunPnt.Init();
    MeasTarget.Init();
    CurSectName.clear();
    CurSectLayer = 0;
}
