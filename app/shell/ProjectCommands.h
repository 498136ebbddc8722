// The project as the main window handles it: the project file read into and
// written from the program's design and the alignment pages, the current
// project and the recent list in the settings file, the reset of the whole
// program, and the refresh of pages and views after a project came in.
#ifndef SHELL_PROJECTCOMMANDS_H
#define SHELL_PROJECTCOMMANDS_H

#include "ProjectFile.h"
#include "StringList.h"

#include <string>

class TF1;
class TStringGrid;

// ---- project file ----
// The temporary project "__Temp.tpf" in the program folder, written after
// every apply of the alignment and section pages.
std::string TemporaryProjectPath(const TF1& f1);
// Writes the design and the alignment pages to `path` ("0": the temporary
// file); 1 written, 0 not. A written project file (not the temporary one)
// becomes the current project (SetProjectFile); a failed save changes nothing.
int SaveProjectFile(TF1& f1, const std::string& path);
// Reads the file at `path` ("0": the temporary file) whole. On a refusal the
// reason is shown ("주의") and false returned; nothing of the program changes.
bool ReadProjectFile(TF1& f1, const std::string& path, TProjectData& data);
// The read project becomes the program's design and fills the alignment pages;
// the previous design objects are freed.
void InstallProject(TF1& f1, TProjectData&& data);
// The save of the Save command and of the exit question: the result told (a
// failure with its cause where the save found one: the part of the design
// holding a number that is not finite, or the file that could not be
// written), and the project counted as saved when written.
bool SaveProjectTold(TF1& f1, const std::string& file);
// ReadProjectFile, then InstallProject; 1 read, 0 refused (nothing changed).
int LoadProjectFile(TF1& f1, const std::string& path);
// The intersection-point input of the alignment pages as the file keeps it.
TProjectPages ReadProjectPages(TF1& f1);

// The read project replaces the open one: reset (when a project is open),
// install, make it current, refill the pages and head the recent list.
void OpenReadProject(TF1& f1, const std::string& file, TProjectData&& data);
// Before New or Open replaces the open project: the measured points the survey pages hold are
// offered for saving as a station change offers them; false (Cancel, or a save not made) keeps
// them and the open project. Nothing is emptied here: the reset empties both grids once the
// project is replaced.
bool PointsLetGo(TF1& f1);

// ---- current project and recent list ----
// Makes `path` the current project ("0" keeps the current one, and does
// nothing without one) and writes PROJECT FOLDER, NAME and FILE. An automatic
// run's folder taken from the project (none chosen) goes back to "the project
// folder". False when a settings write failed.
bool SetProjectFile(TF1& f1, const std::string& path);
// Appends the recent projects (PROJECT LIST1..LIST9, newest first) to `list`.
void ReadRecentProjects(TF1& f1, TStringList& list);
// ProjectFile at the head of the recent list, each file once (case-insensitive), at most nine.
void AddRecentProject(TF1& f1);
// Where New starts: the folder 터널기초데이터 in $GALLERIX_HOME when set, else in $HOME.
std::string DefaultProjectFolder();

// ---- reset and refresh ----
// Puts the program back to "no project loaded": design, instrument driver,
// tables, views and every page's fields but the instrument panel's settings
// (maker, model, correction, wait, last set-up). The current project's name stays.
void ResetProject(TF1& f1);
// Refills pages and views from the design; part -1 everything, 0 the
// alignment, 2 the offsets, 4 the superelevation, 5 the sections per station,
// 6 the section list.
void RefreshProject(TF1& f1, int part);

// ---- keyboard hook of the long jobs ----
// Sets the hook for the main window unless it is set; true when it is.
bool LoadKeyHook(TF1& f1);
// HookJobState back to 0 and the hook removed.
void UnloadKeyHook(TF1& f1);

// ---- grid block-copy mode ----
// The twenty input grids (those the pages have so far), in their order.
std::vector<TStringGrid*> BlockCopyGrids(TF1& f1);
// On: the input grids take no typing; off: they take it again.
void SetGridBlockCopy(TF1& f1, bool on);

#endif
