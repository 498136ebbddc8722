// The main window's side of section drawings: the list of one DXF drawing per
// section (GridSectDXF, applied into SectDxfList), the drawing shown behind a
// section, and a section taken from a drawing's polylines.
#ifndef SECTIONS_SECTION_DXF_H
#define SECTIONS_SECTION_DXF_H

#include <string>

class TF1;

// Looks the name up in column 0 of GridSectDXF (rows from 1 to the first empty
// name); with cbDXF checked the grid's hint becomes the row found and the
// section view shows the row's drawing, when its file exists. The hint is "0"
// when nothing was found.
void LoadSectDxf(TF1 &f1, const std::string &name);
// SectDxfList rebuilt from GridSectDXF, rows from 1 to the first with an empty
// name or path. A name or path the files cannot hold is told and the list
// stays as it was: false.
bool ApplySectDxfGrid(TF1 &f1);
// SectDxfList shown in GridSectDXF (full paths, 50 rows) and GridSectDXF2
// (file names, one empty row after the last).
void ShowSectDxfGrids(TF1 &f1);

inline constexpr const char *NoSectNameForDxf = "단면명을 먼저 설정해 주십시요!.";

#endif
