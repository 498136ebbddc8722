// What start-up, the page guards and the shut-down call in subsystems that are
// not built yet. Each is a small stand-in with the real one's name and
// arguments; the subsystem that owns it replaces the body.
#ifndef SHELL_SHELLSEAMS_H
#define SHELL_SHELLSEAMS_H

#include "Settings.h"

#include <string>

class TF1;

// ---- section editing ----
void MakeSectNameList(TF1& f1);
void btnSelSectApplyClick(TF1& f1);
void cbDistanceInputClick(TF1& f1);

// ---- project file ----
// Writes the project to `path` ("0": the temporary file); 1 written, 0 not.
// The writer is not built yet: it writes nothing and answers 0.
int SaveProjectFile(TF1& f1, const std::string& path);

// ---- project commands ----
// Makes `path` the current project ("0" keeps the current one, and does
// nothing without one) and writes PROJECT FOLDER, NAME and FILE.
// False when a settings write failed.
bool SetProjectFile(TF1& f1, const std::string& path);

#endif
