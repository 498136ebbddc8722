// Files and folders. Paths inside the system's files may come from Windows and
// carry "\": name parts are taken after the last "\" or "/".
#pragma once

#include <string>

// Where the program keeps what lives "beside the program" (settings, history,
// temporary project, SECTDB, templates): $GALLERIX_HOME when set, else the
// folder of the executable when writable, else ~/.local/share/gallerix. The
// folder is created when missing, and every file of <executable folder>/resources
// that it lacks is copied into it. No trailing separator.
std::string ProgramFolder();

// The choice behind ProgramFolder, without touching the disk beyond the
// writability test: `home` is $GALLERIX_HOME ("" when unset), `exeDir` the
// executable's folder, `userHome` $HOME.
std::string ChooseProgramFolder(const std::string &home, const std::string &exeDir, const std::string &userHome);

// Copies every file and folder of `resources` that `folder` lacks; existing
// files are left alone. False when a copy failed.
bool SeedFolder(const std::string &folder, const std::string &resources);

// Folder of the running executable ("" when unknown).
std::string ExecutableFolder();

// Name part after the last "\" or "/".
std::string ExtractFileName(const std::string &path);
// Folder part up to and including the last "\" or "/" ("" when none).
std::string ExtractFilePath(const std::string &path);
// Folder part without the trailing separator ("/" stays for the root).
std::string ExtractFileDir(const std::string &path);
// Extension of the name part with its dot ("" when none).
std::string ExtractFileExt(const std::string &path);
// Replaces the extension of the name part (or appends one); `ext` carries its
// dot, "" removes the extension.
std::string ChangeFileExt(const std::string &path, const std::string &ext);
// `folder` + "/" + `name`, without doubling a separator.
std::string JoinPath(const std::string &folder, const std::string &name);

bool FileExists(const std::string &path);      // a regular file (or a link to one)
bool DirectoryExists(const std::string &path);
bool ForceDirectories(const std::string &path); // creates the folder and its parents
bool IsWritableDirectory(const std::string &path);

// Full path of the entry of `folder` whose name equals `name` without regard
// to ASCII case (the exact name wins when both exist); "" when none.
std::string FindFileNoCase(const std::string &folder, const std::string &name);
