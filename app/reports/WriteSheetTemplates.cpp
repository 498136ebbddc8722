// Writes the print-sheet templates into a folder (the resources folder of the source tree when
// run by the build target "sheet-templates").
#include "CadFile.h"
#include "SheetTemplates.h"

#include <cstdio>
#include <string>

int main(int argc, char **argv)
{
    if (argc != 2) {
        std::fprintf(stderr, "usage: %s <folder>\n", argv[0]);
        return 2;
    }
    int failed = 0;
    for (TSheetKind kind : {TSheetKind::Tunnel, TSheetKind::Shield, TSheetKind::Shaft}) {
        const std::string path = std::string(argv[1]) + "/" + SheetTemplateName(kind);
        std::string error;
        if (!WriteDxfFile(MakeSheetTemplate(kind), path, {}, &error)) {
            std::fprintf(stderr, "%s: %s\n", path.c_str(), error.c_str());
            ++failed;
        }
    }
    return failed ? 1 : 0;
}
