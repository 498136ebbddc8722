// Program-wide state of the tunnel geometry model. It lives for the whole run; the objects are
// made before the main window and destroyed after it, in the order of ModelGlobals.cpp.
#ifndef MODEL_GLOBALS_H
#define MODEL_GLOBALS_H

#include "Records.h"
#include "Sect.h"
#include "StationTables.h"
#include "TSeg.h"

#include <string>
#include <vector>

class TRoad;

// The current alignment; null while none has been applied, loaded or imported. The shell creates
// and deletes it (CreateTRoad / DeleteTRoad); the model only reads it.
extern TRoad *Road;

// Work mode flags, set once after the start dialog; never both 1.
extern int IsSlope;
extern int IsShaft;

// Station tables.
extern TOff OffTable;             // offsets of the section origin by station
extern TSel SelTable;             // section per station interval ("변화구간": transition zone)
extern TSuperElev SuperElevTable; // superelevation by station
// Section-to-drawing list: SectName names a section, DxfName its drawing; stations are 0.
extern std::vector<TSelSeg> SectDxfList;

// Transition-zone state (built by CalcChangeZoneSect). Nothing built: layer -1, station NoValue,
// empty names and lists.
extern TSegList ZoneSegL, ZoneSegR, ZoneSegL_BT, ZoneSegR_BT;
extern std::string ZoneSectBefore, ZoneSectAfter;
extern int ZoneLayer;
extern double ZoneSta;
void ResetZoneState();

// Second section of a double-section measurement.
extern TSegList SegL2nd, SegR2nd, SegL_BT2nd, SegR_BT2nd;
extern TTunPnt CurTunPnt2nd;
extern TSel2Meas MeasTarget2nd;
// 1 while MeasTarget2nd has been built for the station being measured.
extern int MeasTarget2ndValid;

// Current section: outline, bottom line and display line.
extern TSegList SegL, SegR, SegL_BT, SegR_BT, SegL_AD, SegR_AD;
extern TTunPnt CurTunPnt;
extern TSel2Meas MeasTarget;

// Name and layer of the last SelectSect call that found its section.
extern std::string CurSectName;
extern int CurSectLayer;

// Puts every object above, the model's message hook and the section view's hooks back as they
// are at start: frees the alignment and the sections, empties the tables and forgets the
// current section and point.
void ResetModelGlobals();

// The survey pages call the targets by these names too.
inline TSel2Meas &CurSel2Meas = MeasTarget;
inline TSel2Meas &CurSel2Meas2nd = MeasTarget2nd;
inline int &Sel2Meas2ndValid = MeasTarget2ndValid;

#endif
