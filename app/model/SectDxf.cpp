// Section drawings.
#include "SectDxf.h"

#include "FilePaths.h"

// The first row with the wanted name settles the result: with the drawing switched off it returns
// Row 0, just like no match; otherwise Load holds the file read or the Missing status.
TSectDxfLookup LoadSectDxf(const std::string &name, const std::vector<TSelSeg> &rows, bool showDxf)
{
    TSectDxfLookup found;
    for (std::size_t i = 0; i < rows.size() && !rows[i].SectName.empty(); ++i) {
        if (rows[i].SectName != name)
            continue;
        if (!showDxf)
            return found;
        found.Row = static_cast<int>(i) + 1;
        found.Path = rows[i].DxfName;
        if (FileExists(found.Path))
            found.Load = LoadCadFile(found.Path);
        else
            found.Load.status = CadLoadStatus::Missing;
        return found;
    }
    return found;
}
