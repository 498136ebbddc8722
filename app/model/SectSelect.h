// Section selection: piece lists of a section, piece counts, and making a section current.
#ifndef MODEL_SECT_SELECT_H
#define MODEL_SECT_SELECT_H

#include "Records.h"
#include "Reduction.h"
#include "TSeg.h"

#include <functional>
#include <string>

// Copies one line kind (0 outline, 1 display, 2 bottom) and layer (0..2) of a section into left and
// right (emptied first). ZoneSectIndex gives the zone lists whatever the layer. The number of
// pieces copied, or -1 for a negative index.
int GetSectSegList(int sectIndex, int layer, int lineKind, TSegList &left, TSegList &right);
// Pieces of both halves; layer -1 all layers, line kind -1 all kinds. -1 for a negative index,
// and for the zone when the layer is not ZoneLayer.
int GetSectSegCount(int sectIndex, int layer, int lineKind);

// Takes one line kind's pieces of a section into the current lists without drawing anything: the
// outline, display line and bottom line of `layer` into SegL/SegR, SegL_AD/SegR_AD and SegL_BT/
// SegR_BT (the zone's outline and bottom line for ZoneSectIndex). The second section's lists stay.
void TakeSectLists(int sectIndex, int layer);

// The design section a reduction at `sta` and `layer` is made against, taken into the current lists:
// the section the station table gives the station now (second: the interval that begins there, into
// SegL2nd/SegR2nd and SegL_BT2nd/SegR_BT2nd), the transition zone built at the station. Whatever a
// page did to the lists since (an editor's grids, another station's drawing) is replaced. The
// section's index, or a MakeSel2Meas code below 0 with those lists emptied.
int TakeStationSect(double sta, int layer, bool second, const std::string &settingsPath);

// The section a measuring target names, of its layer, taken into the six current lists as
// TakeSectLists does (a transition zone built at the target's station). False, the lists emptied,
// when there is no such section or the zone cannot be built.
bool TakeTargetSect(const TSel2Meas &target, const std::string &settingsPath);

// The section a measuring target names, of its layer, as registered now: outline and bottom line.
struct TDesignLists {
    TSegList OutL, OutR, BtL, BtR;
    TDesignListsRef Ref() const { return {OutL, OutR, BtL, BtR}; }
};
// Fills `out` for the target (a transition zone built at the target's station). False, `out`
// emptied, when the section is no longer registered, the zone cannot be built there, or the section
// has no outline in the target's layer.
bool TargetDesignLists(const TSel2Meas &target, const std::string &settingsPath, TDesignLists &out);

// Drawing seam of the section view. Slots: 0 outline, 1 display line, 2 bottom line, 3 outline and
// 4 bottom line of the second section; kind is the layer (0..2). The drawing frame installs these
// when it exists; until then SelectSect only fills the lists.
struct TSectionViewHooks {
    std::function<void(int kind, int slot, const TSegList &left, const TSegList &right, double dx, double dy)>
        DrawDesignSection;
    // Shows the DXF drawing assigned to a section (when there is one) under the section.
    std::function<void(const std::string &name)> LoadSectDxf;
    // Checks the layer boxes of the page on show for `layer` (-1 all) and hides unchecked layers.
    std::function<void(int layer)> SetLayerChecks;
    std::function<void()> ZoomExtents;
};
extern TSectionViewHooks SectionViewHooks;

// What the page on show asks of SelectSect; the GUI wrapper reads it from the pagers and boxes.
struct TSelectSectView {
    bool ShowDxf = false;       // survey page, or print-sheet page, with the DXF box checked
    bool SecondSection = false; // measuring page with double-section on and MeasTarget2ndValid
};

// Makes the named section current: fills SegL/SegR, SegL_AD/SegR_AD, SegL_BT/SegR_BT (and the
// second section's lists when asked), draws every layer that has pieces through the hooks, and
// records CurSectName / CurSectLayer. A name not in SectList changes nothing.
void SelectSect(const std::string &name, int layer, const TSelectSectView &view = {});

#endif
