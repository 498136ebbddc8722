/*
 * Walks the global design objects in a fixed order and feeds their values into a local
 * TFingerprint, whose number depends on the order as well as on the values. Counts go in front of
 * lists, and null flags in front of the road, its elements, the sections and their pieces, so that
 * a value cannot pass for its neighbour when something is added or removed. Both public functions
 * go through AddSect, so a section counts the same way in either number. The objects are only
 * read.
 */
#include "DesignFingerprint.h"

#include "Fingerprint.h"
#include "IniProfile.h"
#include "ModelCommon.h"
#include "ModelGlobals.h"
#include "Sect.h"
#include "TRoad.h"

#include <cstring>

namespace {

void AddRoad(TFingerprint& f, const TRoad* road)
{
    f.Add(road != nullptr);
    if (!road) return;
    f.Add(road->N);
    f.Add(road->VN);
    f.Add(road->IsValid);
    f.Add(road->IsCS);
    f.Add(road->TotalLength);
    f.Add(road->TotalLengthV);
    f.Add(static_cast<int>(road->Segs.size()));
    for (const THSegment* s : road->Segs) {
        f.Add(s != nullptr);
        if (!s) continue;
        // Name is a fixed character field: strnlen stops at its NUL, so leftover bytes behind the
        // name do not change the number, and at the field's size when there is no NUL.
        f.Add(s->Name, strnlen(s->Name, sizeof s->Name));
        // Doubles go in by their bits, without a tolerance: a change in the last digit counts, and
        // 0.0 and -0.0 are two values.
        for (double v : {s->Sta1, s->Sta2, s->N1, s->E1, s->N2, s->E2, s->Azm, s->R, s->CN, s->CE, s->A, s->R2,
                         s->SubSta, s->SubSin, s->SubCos, s->SubR, s->RefR, s->BCN, s->BCE, s->ECN, s->ECE, s->IPE,
                         s->IPN, s->BCSta, s->ECSta, s->IOStaMult})
            f.Add(v);
        f.Add(s->DirFlag);
    }
    f.Add(static_cast<int>(road->VSegs.size()));
    for (const TVSegment* s : road->VSegs) {
        f.Add(s != nullptr);
        if (!s) continue;
        f.Add(s->Name, strnlen(s->Name, sizeof s->Name));
        for (double v : {s->Sta1, s->Sta2, s->Z1, s->Z2, s->G1, s->G2}) f.Add(v);
    }
}

void AddSect(TFingerprint& f, const TSect* sect)
{
    f.Add(sect != nullptr);
    if (!sect) return;
    f.Add(sect->Name);
    for (int k = 0; k < TSect::ListCount; ++k) {
        f.Add(sect->PieceCounts[k]);
        // The stored count and the real list length are separate values, so both go in; a change
        // of either one alone shows.
        f.Add(static_cast<int>(sect->PieceLists[k].size()));
        for (const auto& p : sect->PieceLists[k]) {
            f.Add(p != nullptr);
            if (p) f.Add(*p);
        }
    }
}

} // namespace

std::uint64_t DesignFingerprint(const TReduceMode& mode, const std::string& settingsPath)
{
    TFingerprint f;
    f.Add(mode.Slope);
    f.Add(mode.Shaft);
    f.Add(mode.CentreN);
    f.Add(mode.CentreE);
    AddRoad(f, Road);
    f.Add(SelTable.Count);
    bool zone = false;
    for (const auto& row : SelTable.Rows) {
        f.Add(row->StaFrom);
        f.Add(row->StaTo);
        f.Add(row->SectName);
        f.Add(row->DxfName);
        // Noted during the walk so that the settings file is read only when some row is a
        // transition zone.
        zone = zone || row->SectName == ZoneSectName;
    }
    f.Add(static_cast<int>(SectDxfList.size()));
    for (const TSelSeg& row : SectDxfList) {
        f.Add(row.SectName);
        f.Add(row.DxfName);
    }
    f.Add(OffTable.Count);
    f.Add(OffTable.PctInput);
    for (const auto& row : OffTable.Rows)
        for (double v : {row->Sta, row->HOff, row->VOff, row->VOffPct}) f.Add(v);
    f.Add(SuperElevTable.Count);
    for (const auto& row : SuperElevTable.Rows)
        for (double v : {row->Sta, row->LeftWidth, row->RightWidth, row->LeftSlope, row->RightSlope}) f.Add(v);
    f.Add(SectCount);
    f.Add(static_cast<int>(SectList.size()));
    for (const TSect* sect : SectList) AddSect(f, sect);
    // The zone's outline is sampled with the count the drawing settings give.
    if (zone) f.Add(GetPrivateProfileString("DISPLAY", "ML_VARCNT", "-1", 1024, settingsPath));
    return f.Value();
}

std::uint64_t SectionsFingerprint()
{
    TFingerprint f;
    f.Add(SectCount);
    f.Add(static_cast<int>(SectList.size()));
    for (const TSect* sect : SectList) AddSect(f, sect);
    return f.Value();
}
