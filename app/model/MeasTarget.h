// Measuring target of a station: which section applies, its extent and where its origin lies.
#ifndef MODEL_MEAS_TARGET_H
#define MODEL_MEAS_TARGET_H

#include "Records.h"

#include <string>

// Result codes of MakeSel2Meas.
enum : int {
    Sel2MeasBuilt = 1,
    Sel2MeasNoInterval = -1,    // no section interval holds the station (with second: none begins there)
    Sel2MeasNoSection = -2,     // the named section does not exist, or the zone section failed
    Sel2MeasNoOutline = -3,     // the section has no outline piece in this layer
    Sel2MeasNoHorizontal = -4,  // the alignment has no horizontal element
    Sel2MeasNoVertical = -5,    // the alignment has no vertical element
    Sel2MeasNoElevation = -6,   // no profile elevation at the station
    Sel2MeasSetOutFailed = -7,  // the set-out of the section origin failed
    Sel2MeasOffAlignment = -8,  // no alignment, or the station lies off the horizontal alignment
    Sel2MeasOtherFailure = -9,
};

// The target measured points belong to: the station, layer and section they were measured or read
// against, and whether that section is the second one of its station (double-section measuring:
// the offsets after a step there). Set is false for no points.
struct TGridTarget {
    bool Set = false;
    TSel2Meas Target;
    bool Second = false;
};
// One target for points: station within 0.001, layer, section and side (two unset ones are one).
bool SamePointsTarget(const TGridTarget &a, const TGridTarget &b);

// Fills `target` for `station` and `layer` (0 excavation, 1 shotcrete, 2 lining). second: the
// interval that begins at the station and the offsets after a step (double-section measuring).
// isShaft: the station is a height and no alignment is used. settingsPath: the settings file, read
// when a transition-zone section has to be built.
int MakeSel2Meas(int layer, TSel2Meas *target, double station, bool second, bool isShaft,
                 const std::string &settingsPath);
// Whether the section of a target at `sta` takes the offsets after a step there (an end of the
// offset table is one too): the second section of the station does; its only section does where
// its interval begins there, or runs on across the station where the offset table begins with a
// row that is not 0. Every other first section stands before the step.
bool TargetAfterOffsetStep(double sta, bool second);
// The axis offsets of a point at `sta` of the target at `targetSta` (second: the station's second
// section), with the target's own side of a step at its station; sta == targetSta gives the
// target's own offsets. As TOff::GetOffForTarget: 0 with both 0 outside the table.
int TargetOffsets(double sta, double targetSta, bool second, double &hOff, double &vOff);
// Whether two targets are the same but for their time of making: a target made again for its station
// and layer gives another one once the design there has changed.
bool SameTargetDesign(const TSel2Meas &a, const TSel2Meas &b);
// The design target a measured file's target is of, made for its station and layer as the design
// gives them now: the first section there, or the second one where a second section begins at the
// station (`second` says which). A file of either names its section; where both sides name the same
// section (an offset step alone), the offsets it holds tell them apart. The code of the target
// made (Sel2MeasBuilt), the first one's code below 0 when neither can be made, or
// Sel2MeasOtherFailure when the design gives the station another section than the file names.
int DesignTargetOfFile(const TSel2Meas &file, bool isShaft, const std::string &settingsPath, TSel2Meas &design,
                       bool &second);

// The text after the station of a refused target (a MakeSel2Meas code below 0); `command` names the
// command in the text of code -1.
std::string TargetFailureText(int code, const std::string &command);

#endif
