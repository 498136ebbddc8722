// Section selection and the current-section lists.
#include "SectSelect.h"

#include "ChangeZone.h"
#include "MeasTarget.h"
#include "ModelCommon.h"
#include "ModelGlobals.h"

// Copies the pieces of a design section into the global current lists or a caller's lists, and
// draws them when a section is selected. Names are resolved to an index with FindSectIndex on
// every call, and ZoneSectIndex leads to the shared zone lists instead of SectList. Those hold the
// zone of one station at a time, so the station and target functions run CalcChangeZoneSect before
// copying, while SelectSect shows the zone as last built. Drawing goes through SectionViewHooks
// alone, so the rest works without a view.
TSectionViewHooks SectionViewHooks;

namespace {
// An empty std::function throws when called, so each hook is tested before use.
void Draw(int kind, int slot, const TSegList &left, const TSegList &right, double dx = 0.0, double dy = 0.0)
{
    if (SectionViewHooks.DrawDesignSection)
        SectionViewHooks.DrawDesignSection(kind, slot, left, right, dx, dy);
}
} // namespace

// left and right are emptied before anything is read, so they must not be the zone lists
// themselves. Layer -1 does not mean all layers here: it copies nothing and returns 0.
int GetSectSegList(int sectIndex, int layer, int lineKind, TSegList &left, TSegList &right)
{
    left.clear();
    right.clear();
    if (sectIndex < 0)
        return -1;
    // Tested before the bound on SectCount, because the zone's index is not a position in
    // SectList.
    if (sectIndex == ZoneSectIndex) {
        if (lineKind == 0) {
            left = ZoneSegL;
            right = ZoneSegR;
        } else if (lineKind == 2) {
            left = ZoneSegL_BT;
            right = ZoneSegR_BT;
        }
        return static_cast<int>(left.size() + right.size());
    }
    if (sectIndex >= SectCount)
        return -1;
    const TSect &sect = *SectList[sectIndex];
    if (lineKind < 0 || lineKind > 2 || layer < 0 || layer > 2)
        return 0;
    for (int side : {-1, 1}) {
        TSegList &out = side < 0 ? left : right;
        const int n = sect.Count(lineKind, layer, side);
        for (int i = 0; i < n; ++i) {
            TSeg s;
            if (sect.Get(lineKind, layer, s, side, i) < 0)
                break;
            out.push_back(s);
        }
    }
    return static_cast<int>(left.size() + right.size());
}

// Callers test for a count above 0, which covers both an empty section and the -1 results.
int GetSectSegCount(int sectIndex, int layer, int lineKind)
{
    if (sectIndex < 0)
        return -1;
    if (sectIndex == ZoneSectIndex) {
        if (layer != ZoneLayer)
            return -1;
        if (lineKind == 0)
            return static_cast<int>(ZoneSegL.size() + ZoneSegR.size());
        if (lineKind == 2)
            return static_cast<int>(ZoneSegL_BT.size() + ZoneSegR_BT.size());
        return 0;
    }
    if (sectIndex >= SectCount)
        return -1;
    const TSect &sect = *SectList[sectIndex];
    int sum = 0;
    for (int k = 0; k < 3; ++k) {
        if (lineKind != -1 && lineKind != k)
            continue;
        for (int l = 0; l < 3; ++l) {
            if (layer != -1 && layer != l)
                continue;
            sum += sect.Count(k, l, -1) + sect.Count(k, l, 1);
        }
    }
    return sum;
}

// An index of -1 empties all six lists, which TakeTargetSect relies on. For the zone the display
// lists come out empty.
void TakeSectLists(int sectIndex, int layer)
{
    GetSectSegList(sectIndex, layer, 0, SegL, SegR);
    GetSectSegList(sectIndex, layer, 1, SegL_AD, SegR_AD);
    GetSectSegList(sectIndex, layer, 2, SegL_BT, SegR_BT);
}

int TakeStationSect(double sta, int layer, bool second, const std::string &settingsPath)
{
    TSegList &outL = second ? SegL2nd : SegL, &outR = second ? SegR2nd : SegR;
    TSegList &btL = second ? SegL_BT2nd : SegL_BT, &btR = second ? SegR_BT2nd : SegR_BT;
    // Emptied before the lookups, so every early return leaves no pieces of an earlier station
    // behind.
    for (TSegList *l : {&outL, &outR, &btL, &btR})
        l->clear();
    if (!second) {
        SegL_AD.clear();
        SegR_AD.clear();
    }
    std::string name, dxf;
    if (SelTable.GetSectAtSta(sta, name, dxf, second) < 0)
        return Sel2MeasNoInterval;
    const int index = FindSectIndex(name, false);
    // The zone must be built for this station before the copy below, which takes whatever the zone
    // lists hold. An ordinary section skips the build.
    if (index < 0 || (index == ZoneSectIndex && CalcChangeZoneSect(layer, sta, settingsPath) != 1))
        return Sel2MeasNoSection;
    if (second) {
        GetSectSegList(index, layer, 0, outL, outR);
        GetSectSegList(index, layer, 2, btL, btR);
    } else {
        TakeSectLists(index, layer);
    }
    return index;
}

bool TakeTargetSect(const TSel2Meas &target, const std::string &settingsPath)
{
    const int index = FindSectIndex(target.SectName, false);
    const bool usable =
        index >= 0 && (index != ZoneSectIndex || CalcChangeZoneSect(target.Layer, target.Sta, settingsPath) == 1);
    TakeSectLists(usable ? index : -1, target.Layer);
    return usable;
}

bool TargetDesignLists(const TSel2Meas &target, const std::string &settingsPath, TDesignLists &out)
{
    out = TDesignLists{};
    const int index = FindSectIndex(target.SectName, false);
    if (index < 0 || (index == ZoneSectIndex && CalcChangeZoneSect(target.Layer, target.Sta, settingsPath) != 1))
        return false;
    // A section without an outline in this layer is refused, whereas an empty bottom line is
    // accepted.
    if (GetSectSegList(index, target.Layer, 0, out.OutL, out.OutR) <= 0) {
        out = TDesignLists{};
        return false;
    }
    GetSectSegList(index, target.Layer, 2, out.BtL, out.BtR);
    return true;
}

void SelectSect(const std::string &name, int layer, const TSelectSectView &view)
{
    const int index = FindSectIndex(name, false);
    if (index < 0)
        return;
    for (TSegList *l : {&SegL, &SegR, &SegL_AD, &SegR_AD, &SegL_BT, &SegR_BT, &SegL2nd, &SegR2nd, &SegL_BT2nd,
                        &SegR_BT2nd})
        l->clear();

    if (index == ZoneSectIndex) {
        if (layer != ZoneLayer)
            return;
        SegL = ZoneSegL;
        SegR = ZoneSegR;
        SegL_BT = ZoneSegL_BT;
        SegR_BT = ZoneSegR_BT;
        Draw(ZoneLayer, 0, ZoneSegL, ZoneSegR);
        Draw(ZoneLayer, 2, ZoneSegL_BT, ZoneSegR_BT);
    } else {
        if (view.ShowDxf && SectionViewHooks.LoadSectDxf)
            SectionViewHooks.LoadSectDxf(name);
        // The second section is drawn for a single layer only, so layer -1 leaves its lists empty.
        const int second = view.SecondSection ? FindSectIndex(MeasTarget2nd.SectName, false) : -1;
        if (second >= 0 && layer >= 0) {
            // Shifts the second section by the difference of the two targets' offsets: HOff 1.5
            // against 0.5 draws it 1.0 along x.
            const double dx = MeasTarget2nd.HOff - MeasTarget.HOff;
            const double dy = MeasTarget2nd.VOff - MeasTarget.VOff;
            GetSectSegList(second, layer, 0, SegL2nd, SegR2nd);
            Draw(layer, 3, SegL2nd, SegR2nd, dx, dy);
            GetSectSegList(second, layer, 2, SegL_BT2nd, SegR_BT2nd);
            Draw(layer, 4, SegL_BT2nd, SegR_BT2nd, dx, dy);
        }
        // Rows follow the line kinds 0 outline, 1 display, 2 bottom, so kind indexes them
        // directly.
        TSegList *current[3][2] = {{&SegL, &SegR}, {&SegL_AD, &SegR_AD}, {&SegL_BT, &SegR_BT}};
        for (int kind = 0; kind < 3; ++kind)
            for (int l = 0; l < 3; ++l) {
                if (GetSectSegCount(index, l, kind) <= 0)
                    continue;
                TSegList left, right;
                GetSectSegList(index, l, kind, left, right);
                Draw(l, kind, left, right);
                // Each copy replaces the one before. With layer -1 the current lists therefore end
                // up with the highest layer that has pieces: outlines in layers 0 and 2 leave
                // layer 2 in SegL and SegR.
                if (l == layer || layer < 0)
                    GetSectSegList(index, l, kind, *current[kind][0], *current[kind][1]);
            }
    }
    if (SectionViewHooks.SetLayerChecks)
        SectionViewHooks.SetLayerChecks(layer);
    // Recorded before the zoom, so that hook already sees the new section as current.
    CurSectName = name;
    CurSectLayer = layer;
    if (SectionViewHooks.ZoomExtents)
        SectionViewHooks.ZoomExtents();
}
