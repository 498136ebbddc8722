// Design sections and the section list.
#include "Sect.h"

#include "ModelCommon.h"
#include "TextCodec.h"

#include <algorithm>

namespace {
// Layer number of the operations -> position within a side's three lists.
int LayerSlot(int layer)
{
    // Storage order differs from the layer numbers: layers 0 and 1 change places.
    switch (layer) {
    case 0: return 1; // excavation
    case 1: return 0; // shotcrete
    case 2: return 2; // lining
    default: return -1;
    }
}
// Line kind of the operations -> block of six lists.
int KindBlock(int lineKind)
{
    // Here too the order differs: bottom lines are stored before display lines, although their
    // kind number is higher.
    switch (lineKind) {
    case 0: return 0; // outline
    case 1: return 2; // display line
    case 2: return 1; // bottom line
    default: return -1;
    }
}
} // namespace

// Each block holds three lists for side -1, then three for side 1. The bottom line (kind 2) on
// side 1 in layer 0 gives 6 * 1 + 3 + 1 = 10. An unknown kind, side or layer gives -1, which must
// not be used as a subscript.
int TSect::ListIndex(int lineKind, int side, int layer)
{
    const int block = KindBlock(lineKind), slot = LayerSlot(layer);
    if (block < 0 || slot < 0 || (side != -1 && side != 1))
        return -1;
    return 6 * block + 3 * (side == 1 ? 1 : 0) + slot;
}

// PieceCounts mirrors the list sizes, so code that changes PieceLists directly needs this call
// before the counts are read.
void TSect::SyncCounts()
{
    for (int i = 0; i < ListCount; ++i)
        PieceCounts[i] = static_cast<int>(PieceLists[i].size());
}

void TSect::Clear()
{
    Name.clear();
    for (auto &l : PieceLists)
        l.clear();
    SyncCounts();
}

// -1 stands for all kinds or all layers: (0, -1) empties the six outline lists and keeps the name,
// whereas (-1, -1) goes through Clear and drops the name as well. Other values match nothing and
// still return 1.
int TSect::ClearSegs(int lineKind, int layer)
{
    if (lineKind == -1 && layer == -1) {
        Clear();
        return 1;
    }
    for (int k = 0; k < 3; ++k) {
        if (lineKind != -1 && lineKind != k)
            continue;
        for (int l = 0; l < 3; ++l) {
            if (layer != -1 && layer != l)
                continue;
            for (int side : {-1, 1}) {
                const int i = ListIndex(k, side, l);
                PieceLists[i].clear();
                PieceCounts[i] = 0;
            }
        }
    }
    return 1;
}

int TSect::Insert(int lineKind, int index, int layer, TSeg piece, int side)
{
    if (layer < 0)
        return -1;
    const int li = ListIndex(lineKind, side, layer);
    if (li < 0)
        return 1; // a side or layer out of range stores nothing, as the callers expect
    // The length is always recomputed here, so whatever the caller put into Length is ignored.
    piece.Length = SegLength(piece);
    auto &list = PieceLists[li];
    auto copy = std::make_unique<TSeg>(piece);
    if (index < 0 || index >= static_cast<int>(list.size()))
        list.push_back(std::move(copy));
    else
        list.insert(list.begin() + index, std::move(copy));
    PieceCounts[li] = static_cast<int>(list.size());
    return 1;
}

// Hands out a copy, so changing it does not alter the section. On -1 out is untouched.
int TSect::Get(int lineKind, int layer, TSeg &out, int side, int index) const
{
    const int li = ListIndex(lineKind, side, layer);
    // The index is checked against both the count and the list, because the two can differ until
    // SyncCounts runs.
    if (li < 0 || index < 0 || index >= PieceCounts[li] || index >= static_cast<int>(PieceLists[li].size()))
        return -1;
    out = *PieceLists[li][index];
    return 1;
}

// Reads the stored count without syncing; -1 marks an invalid combination, 0 an empty list.
int TSect::Count(int lineKind, int layer, int side) const
{
    const int li = ListIndex(lineKind, side, layer);
    return li < 0 ? -1 : PieceCounts[li];
}

// Only the sign of side matters, and 0 adds both: 3 pieces left and 2 right give 5. lineKind must
// be 0 to 2, as the list index is used unchecked.
int TSect::RecountKind(int lineKind, int layer, int side)
{
    SyncCounts();
    if (layer < -1 || layer > 2)
        return 0;
    int sum = 0;
    for (int l = 0; l < 3; ++l) {
        if (layer != -1 && layer != l)
            continue;
        const int left = PieceCounts[ListIndex(lineKind, -1, l)], right = PieceCounts[ListIndex(lineKind, 1, l)];
        sum += side < 0 ? left : side > 0 ? right : left + right;
    }
    return sum;
}

int TSect::InsertSeg(int index, int layer, TSeg piece, int side) { return Insert(0, index, layer, piece, side); }
int TSect::InsertBottomSeg(int index, int layer, TSeg piece, int side) { return Insert(2, index, layer, piece, side); }
int TSect::InsertDisplaySeg(int index, int layer, TSeg piece, int side) { return Insert(1, index, layer, piece, side); }
int TSect::GetSeg(int layer, TSeg &out, int side, int index) const { return Get(0, layer, out, side, index); }
int TSect::GetBottomSeg(int layer, TSeg &out, int side, int index) const { return Get(2, layer, out, side, index); }
int TSect::GetDisplaySeg(int layer, TSeg &out, int side, int index) const { return Get(1, layer, out, side, index); }
int TSect::SegCount(int layer, int side) const { return Count(0, layer, side); }
int TSect::BottomSegCount(int layer, int side) const { return Count(2, layer, side); }
int TSect::DisplaySegCount(int layer, int side) const { return Count(1, layer, side); }
int TSect::RecountOutline(int layer, int side) { return RecountKind(0, layer, side); }
int TSect::RecountBottom(int layer, int side) { return RecountKind(2, layer, side); }
int TSect::RecountDisplay(int layer, int side) { return RecountKind(1, layer, side); }

// The meaning depends on layer: 0 to 2 gives the number of pieces in that layer over all kinds and
// both sides, while -1 gives how many of the nine kind and layer pairs hold anything.
int TSect::Recount(int layer)
{
    SyncCounts();
    if (layer >= 0 && layer <= 2) {
        int sum = 0;
        for (int k = 0; k < 3; ++k)
            sum += PieceCounts[ListIndex(k, -1, layer)] + PieceCounts[ListIndex(k, 1, layer)];
        return sum;
    }
    if (layer == -1) {
        int pairs = 0;
        for (int k = 0; k < 3; ++k)
            for (int l = 0; l < 3; ++l)
                if (PieceCounts[ListIndex(k, -1, l)] + PieceCounts[ListIndex(k, 1, l)] > 0)
                    ++pairs;
        return pairs;
    }
    return 0;
}

// ---- section list

int FindSectIndex(const std::string &name, bool create)
{
    // The zone name is resolved before the list is searched, so it never creates an entry.
    if (name == ZoneSectName)
        return ZoneSectIndex;
    for (int i = 0; i < SectCount; ++i)
        if (SectList[i]->Name == name)
            return i;
    if (!create || !SectNameFitsProject(name))
        return -1;
    int pos = -1;
    // The new section goes before the first one that compares greater, which keeps a sorted list
    // sorted. Indexes from pos on move up by one, so those held elsewhere go stale.
    for (int i = 0; i < SectCount; ++i)
        if (CompareSectNames(SectList[i]->Name, name) > 0) {
            pos = i;
            break;
        }
    auto *sect = new TSect;
    // The list owns this object through a plain pointer; DeleteSect and ClearSectList free it.
    sect->Name = name;
    if (pos < 0) {
        SectList.push_back(sect);
        pos = static_cast<int>(SectList.size()) - 1;
    } else {
        SectList.insert(SectList.begin() + pos, sect);
    }
    SectCount = static_cast<int>(SectList.size());
    return pos;
}

// Pointers taken from the list are invalid afterwards.
void ClearSectList()
{
    for (TSect *s : SectList)
        delete s;
    SectList.clear();
    SectCount = 0;
}

bool DeleteSect(int index)
{
    if (index < 0 || index >= static_cast<int>(SectList.size()))
        return false;
    // The object is freed while its pointer is still in the list, as erase removes only the
    // pointer. Later sections then move down by one index.
    delete SectList[index];
    SectList.erase(SectList.begin() + index);
    SectCount = static_cast<int>(SectList.size());
    return true;
}
