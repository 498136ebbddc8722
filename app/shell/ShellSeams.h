// What start-up, the page guards and the shut-down call in subsystems that are
// not built yet. Each is a small stand-in with the real one's name and
// arguments; the subsystem that owns it replaces the body.
#ifndef SHELL_SHELLSEAMS_H
#define SHELL_SHELLSEAMS_H

#include <string>

class TF1;

// ---- section editing (defined in app/sections/SectionStations.cpp) ----
void MakeSectNameList(TF1& f1);
// False when the grids were not applied (the rows typed stay).
bool btnSelSectApplyClick(TF1& f1);
void cbDistanceInputClick(TF1& f1);
// The drawing of a section looked up in GridSectDXF (app/sections/SectionDxf.cpp).
void LoadSectDxf(TF1& f1, const std::string& name);

#endif
