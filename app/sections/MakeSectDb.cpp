// make_sectdb FOLDER: writes the stock section database items into FOLDER
// (resources/SECTDB holds what it wrote; a test keeps the two equal).
#include "FilePaths.h"
#include "SectDb.h"
#include "StockSections.h"

#include <cstdio>

int main(int argc, char **argv)
{
    if (argc != 2) {
        std::fprintf(stderr, "usage: make_sectdb FOLDER\n");
        return 2;
    }
    const std::string folder = argv[1];
    if (!ForceDirectories(folder)) {
        std::fprintf(stderr, "make_sectdb: cannot make %s\n", folder.c_str());
        return 1;
    }
    for (const TStockItem &item : StockSectionItems()) {
        const std::string path = JoinPath(folder, item.Name + SectDbExtension);
        if (WriteSectDB(path, item.Left, item.Right) != 1) {
            std::fprintf(stderr, "make_sectdb: cannot write %s\n", path.c_str());
            return 1;
        }
    }
    return 0;
}
