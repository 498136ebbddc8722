// Registered design sections as the section page keeps them: the kind labels
// of the registered-section list, the names a section may have, the storing of
// one (layer, line kind) of a section and the deletion of one.
//
// Layers 0 excavation, 1 shotcrete, 2 lining; line kinds 0 outline, 1 display
// line, 2 bottom line (as in the model).
#ifndef SECTIONS_SECT_REGISTRY_H
#define SECTIONS_SECT_REGISTRY_H

#include "TSeg.h"

#include <functional>
#include <string>
#include <utility>
#include <vector>

class TSect;

// "굴착", "쇼크리트", "라이닝", followed by "_표시" for the display line and
// "_바닥" for the bottom line; "" for a layer or line kind out of range.
std::string SectKindLabel(int layer, int lineKind);
// The reverse, for the nine labels exactly; false for any other text.
bool ParseSectKindLabel(const std::string &label, int &layer, int &lineKind);
// The layer a label names by the word it contains (excavation before shotcrete
// before lining); -1 when it names none.
int SectLabelLayer(const std::string &label);

// Why a section cannot be registered under `name`; "" when it can: an empty name
// (one that sorts before a blank), the transition-zone name, which the
// section-per-station table reserves, and a name the files cannot hold whole: one
// with a character CP949 lacks, which the message names, or one longer than
// SectNameMaxBytes, whose message says the limit.
std::string SectNameRefusal(const std::string &name);
inline constexpr const char *NoSectNameMessage = "단면 이름이 없습니다.";

// What storing the pieces read from a grid pair came to.
enum class TStoreResult {
    Stored,
    Empty,     // both halves empty
    LeftGap,   // a joint of the left half is more than 0.1 m apart
    RightGap,  // the same on the right half
    Declined,  // the section held 2 or more such pieces and the replacement was declined
};
// Stores the halves as one layer and line kind of `sect`: an outline or bottom
// line must be continuous; when the section holds 2 or more pieces of that layer
// and line kind, `replace` is asked and they are deleted on true; with 0 or 1
// the new pieces are appended.
TStoreResult StoreSectPieces(TSect &sect, int layer, int lineKind, const TSegList &left, const TSegList &right,
                             const std::function<bool()> &replace);
inline constexpr const char *LeftGapMessage =
    "좌측 단면에 10cm 이상의 단면간 끊어진 곳이 있습니다.\n자동측정 및 여굴 계산에 영향을 줄 수 있습니다.!";
inline constexpr const char *RightGapMessage =
    "우측 단면에 10cm 이상의 단면간 끊어진 곳이 있습니다.\n자동측정 및 여굴 계산에 영향을 줄 수 있습니다.!";
inline constexpr const char *ReplaceSectQuestion = "단면이 있습니다. 바꾸시겠습니까 ?";

// The (name, label) of every layer and line kind the sections hold, section by
// section in list order: outlines of layers 0..2, then display lines, then
// bottom lines.
std::vector<std::vector<std::pair<std::string, std::string>>> SectListEntries();

// Deletes the pieces a list row names (both halves); a section left without a
// piece is removed from the section list. The transition-zone name empties the
// transition-zone section instead. False when nothing was named.
bool DeleteSectPieces(const std::string &name, const std::string &label);

#endif
