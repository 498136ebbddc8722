// The DXF drawing of a design section, shown behind the section on the survey and print pages.
#ifndef MODEL_SECT_DXF_H
#define MODEL_SECT_DXF_H

#include "CadFile.h"
#include "StationTables.h"

#include <string>
#include <vector>

struct TSectDxfLookup {
    int Row = 0;          // 1-based row of the section in the list; 0 none (the grid's hint)
    std::string Path;     // drawing file of that row
    CadLoadResult Load;   // the drawing, when it was asked for and its file exists
    bool Loaded() const { return Load.Ok(); }
};

// Looks `name` up in the section-to-drawing rows (grid order; the search stops at the first row
// without a name; names compare exactly) and, when `showDxf` is set and the row's file exists,
// reads the drawing. A missing file is skipped silently. The GUI resets the section view and
// shows Load.document, then the section is drawn over it.
TSectDxfLookup LoadSectDxf(const std::string &name, const std::vector<TSelSeg> &rows, bool showDxf);

#endif
