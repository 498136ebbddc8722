// The exchange set of a project: the descriptor (.cpr, an INI file in CP949)
// that names the component files once as they will lie on the instrument
// ("\<storage>\<file>") and once by their full paths on the PC, the reduced
// alignment writers of the older on-board versions, and what the import reads
// back: the descriptor's PC entries, found in the descriptor's own folder, and
// the DXF block of a section-of-station file.
//
// Export names the components after the descriptor with upper-case extensions
// (".ROD", ".IPT") and import derives lower-case ones ("ipt", "vpt"), so every
// look-up in the descriptor's folder ignores the letter case.
#ifndef SHELL_PROJECTEXCHANGE_H
#define SHELL_PROJECTEXCHANGE_H

#include "StationTables.h"

#include <string>
#include <vector>

class TRoad;

// ---- export ----

// Item texts of the export dialog's lists.
const std::vector<std::string>& StorageLocations();
const std::vector<std::string>& OnBoardVersions();

// "\" + location + "\"; "\My Documents\" for an empty location.
std::string DevicePrefix(const std::string& location);

// The descriptor and the component files beside it, under its name.
struct TExportPaths {
    std::string Descriptor, Rod, Sec, Sel, Ele, Off, IPT;
};
TExportPaths ExportPathsOf(const std::string& descriptor);

// True when a section name can stand as a key of the descriptor and read back
// as itself: not empty, no "=", no line break, not beginning with "[" or ";",
// no blank at either end.
bool IsDescriptorKey(const std::string& name);

// What writing the descriptor gave: the section names left out because they
// cannot be keys, and whether every write went through.
struct TDescriptorWrite {
    bool Ok = true;
    std::vector<std::string> LeftOut;
};
// Writes the keys of the descriptor `paths.Descriptor` (created when missing;
// keys not written again stay). An empty path of `paths` writes no entry of its
// own. `sectNames` are the registered sections in list order (each name is
// written once), used only when `sectDxf` is empty.
TDescriptorWrite WriteExchangeDescriptor(const TExportPaths& paths, const std::string& location,
                                         const std::vector<std::string>& sectNames,
                                         const std::vector<TSelSeg>& sectDxf);

// True when the alignment holds a concentric element.
bool HasConcentricElement(const TRoad* road);

// The horizontal alignment file without the concentric elements and the
// concentric-arc list, the records at `decimals` decimals. False (no file
// made) without an element to write; false when the file cannot be written.
bool WriteLinearV21(const TRoad* road, const std::string& path, int decimals);

// ---- import ----

// The descriptor's project name and the full paths of the files its PC
// entries name, each looked for in the descriptor's folder by its file name;
// `Found` tells which exist (order: rod, ele, off, sec, sel).
struct TDescriptorRead {
    std::string Name;
    std::string Rod, Ele, Off, Sec, Sel;
    bool Found[5] = {false, false, false, false, false};
};
TDescriptorRead ReadExchangeDescriptor(const std::string& descriptor);

// `path` with its last three characters replaced by `ext` ("ipt", "vpt"),
// found case-insensitively in its folder; "" when no such file exists.
std::string DerivedComponent(const std::string& path, const std::string& ext);

// The existing file in `folder` named like the file-name part of `entry`
// (after the last "\" or "/", any letter case); else folder + "/" + that name.
std::string InFolder(const std::string& folder, const std::string& entry);

// The DXF block of a section-of-station file as grid rows (section, drawing
// path re-based into the file's folder), the first line per section winning.
// GaveUp: the block came after more than one end line, and the grid is to be
// left as it is; Opened false: the file could not be read.
struct TSelDxfRows {
    bool Opened = false;
    bool GaveUp = false;
    std::vector<std::pair<std::string, std::string>> Rows;
};
TSelDxfRows ReadSelDxfRows(const std::string& path);

// A section name or drawing path as a 256-byte record field holds it: cut to
// 255 CP949 bytes at a character boundary.
std::string FieldText(const std::string& text);

#endif
