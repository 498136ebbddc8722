// Program-wide objects of the model, defined in one unit so that they are constructed in this
// order (and destroyed in reverse) before and after everything that uses them.
#include "ModelGlobals.h"

#include "ModelCommon.h"
#include "SectSelect.h"
#include "TRoad.h"
#include "TextCodec.h"

TModelMessageHook ModelMessageHook;

void ModelShowMessage(const std::string &text, const std::string &caption)
{
    if (ModelMessageHook)
        ModelMessageHook(text, caption);
}

std::string QuotedName(const std::string &name)
{
    const std::size_t cut = Utf8CutLength(name, 40);
    return "\"" + name.substr(0, cut) + (cut < name.size() ? "…" : "") + "\"";
}

namespace {

bool Refused(const std::string &name, const std::string &refusal)
{
    if (refusal.empty())
        return false;
    ModelShowMessage(QuotedName(name) + "\n" + refusal, "주의");
    return true;
}

} // namespace

bool NameFitsFiles(const std::string &name) { return !Refused(name, Cp949Refusal(name)); }

std::string SectNameFileRefusal(const std::string &name)
{
    const std::string unwritable = Cp949Refusal(name);
    if (!unwritable.empty())
        return unwritable;
    const std::size_t bytes = Utf8ToCp949(name).size();
    if (bytes <= SectNameMaxBytes)
        return {};
    return "단면 이름이 너무 깁니다: " + std::to_string(bytes) + " 바이트\n단면 이름은 " +
           std::to_string(SectNameMaxBytes) + " 바이트(한글 " + std::to_string(SectNameMaxBytes / 2) +
           "자)까지 쓸 수 있습니다.";
}

bool SectNameFitsFiles(const std::string &name) { return !Refused(name, SectNameFileRefusal(name)); }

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

void ResetModelGlobals()
{
    ModelMessageHook = nullptr;
    SectionViewHooks = TSectionViewHooks{};
    DeleteTRoad(Road);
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
