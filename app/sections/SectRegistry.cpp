// Registered design sections.
#include "SectRegistry.h"

#include "ModelCommon.h"
#include "ModelGlobals.h"
#include "Sect.h"
#include "SectGrid.h"
#include "TextCodec.h"

namespace {

// Maps a (layer, line kind) pair to a row label and back, and stores, lists and deletes section
// pieces by that pair. The label is what ties a list row to its pieces: SectListEntries writes it
// and DeleteSectPieces parses it back, so its wording must stay the same at both ends. The label
// functions take the layer first, while Count, Insert and ClearSegs take the line kind first;
// swapped arguments would still compile.
const char *const kLayerWords[] = {"굴착", "쇼크리트", "라이닝"};
const char *const kKindSuffixes[] = {"", "_표시", "_바닥"};

} // namespace

std::string SectKindLabel(int layer, int lineKind)
{
    if (layer < 0 || layer > 2 || lineKind < 0 || lineKind > 2) return {};
    return std::string(kLayerWords[layer]) + kKindSuffixes[lineKind];
}

// Compares against the labels SectKindLabel builds, so the two cannot drift apart. On false,
// `layer` and `lineKind` keep their old values.
bool ParseSectKindLabel(const std::string &label, int &layer, int &lineKind)
{
    for (int k = 0; k < 3; ++k)
        for (int l = 0; l < 3; ++l)
            if (label == SectKindLabel(l, k)) {
                layer = l;
                lineKind = k;
                return true;
            }
    return false;
}

int SectLabelLayer(const std::string &label)
{
    for (int l = 0; l < 3; ++l)
        if (label.find(kLayerWords[l]) != std::string::npos) return l;
    return -1;
}

std::string SectNameRefusal(const std::string &name)
{
    if (SortsBelowOneBlank(name)) return NoSectNameMessage;
    if (name == ZoneSectName)
        return std::string("\"") + ZoneSectName +
               "\"은(는) 구간별 단면에서 변화구간을 뜻하는 이름이라 단면 이름으로 쓸 수 없습니다.";
    // The files keep the name in CP949: it must come back whole, as it was typed.
    const std::string unwritable = SectNameFileRefusal(name);
    if (!unwritable.empty()) return QuotedName(name) + "\n" + unwritable;
    return {};
}

TStoreResult StoreSectPieces(TSect &sect, int layer, int lineKind, const TSegList &left, const TSegList &right,
                             const std::function<bool()> &replace)
{
    // Each refusal returns before the first change, so `sect` is untouched unless the result is
    // Stored.
    if (left.empty() && right.empty()) return TStoreResult::Empty;
    // A display line may be broken; the outline and the bottom line are measured against.
    if (lineKind != 1) {
        if (!CheckSegContinuity(left)) return TStoreResult::LeftGap;
        if (!CheckSegContinuity(right)) return TStoreResult::RightGap;
    }
    // Both halves count together: one left and one right piece already make 2 and ask. An empty
    // `replace` counts as a refusal.
    if (sect.Count(lineKind, layer, -1) + sect.Count(lineKind, layer, 1) >= 2) {
        if (!replace || !replace()) return TStoreResult::Declined;
        sect.ClearSegs(lineKind, layer);
    }
    for (const TSeg &p : left) sect.Insert(lineKind, -1, layer, p, -1);
    for (const TSeg &p : right) sect.Insert(lineKind, -1, layer, p, 1);
    return TStoreResult::Stored;
}

std::vector<std::vector<std::pair<std::string, std::string>>> SectListEntries()
{
    std::vector<std::vector<std::pair<std::string, std::string>>> sections;
    for (int i = 0; i < SectCount && i < static_cast<int>(SectList.size()); ++i) {
        const TSect &s = *SectList[i];
        // Added before the pieces are counted, so a section without pieces still gets an empty
        // entry and result i belongs to SectList[i].
        auto &entries = sections.emplace_back();
        for (int k = 0; k < 3; ++k)
            for (int l = 0; l < 3; ++l)
                if (s.Count(k, l, -1) + s.Count(k, l, 1) > 0) entries.emplace_back(s.Name, SectKindLabel(l, k));
    }
    return sections;
}

bool DeleteSectPieces(const std::string &name, const std::string &label)
{
    const int index = FindSectIndex(name, false);
    if (index < 0) return false;
    // Handled before the label is parsed, so the label plays no part for this name.
    if (index == ZoneSectIndex) {
        ResetZoneState();
        return true;
    }
    int layer = 0, lineKind = 0;
    if (!ParseSectKindLabel(label, layer, lineKind)) return false;
    TSect &sect = *SectList[index];
    sect.ClearSegs(lineKind, layer);
    if (sect.Recount(-1) == 0) DeleteSect(index);
    return true;
}
