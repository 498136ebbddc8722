// A program that knows Alinex only by its installed header and library, using it the way the main
// program does: the factory, the adders, the queries, the element objects through their pointers
// and their class records, and the text files.
#include "Alinex.h"

#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <sstream>
#include <string>

namespace {
int failures = 0;

void Check(bool ok, const char *what)
{
    if (!ok) {
        std::printf("failed: %s\n", what);
        ++failures;
    }
}
} // namespace

int main()
{
    TRoad *road = CreateTRoad();
    Check(road->AddLine(0, 0, 0, 100, 0, 100, -1), "AddLine");
    Check(road->AddCircle(100, 0, 100, 257.0796327, 100, 200, 100, -1), "AddCircle");
    Check(road->AddClothoid(300, 0, 300, 350, 2.081014, 349.921929, 200, 100, 0, 1), "AddClothoid");
    Check(road->AddLineCS(800, -5, 800, 850, -5, 850, 100, 900, 0, 900, 1057.0796327, 100, 1000, 0, 1000),
          "AddLineCS");
    Check(road->AddLineV(0, 10, 400, 14, 1), "AddLineV");
    road->CalcLength();
    Check(road->N == 4 && road->VN == 1 && road->IsCS, "counts");

    double E = 0, N = 0, dir = 0, off = 0;
    int idx = -1;
    Check(road->CalcStaCoord(50, E, N, dir, idx) == 1 && idx == 0 && std::fabs(N - 50) < 1e-9, "CalcStaCoord");
    const double sta = road->CalcStation(2, 40, off, idx);
    Check(std::fabs(sta - 40) < 1e-9 && std::fabs(off - 2) < 1e-9 && idx == 0, "CalcStation");
    Check(std::fabs(road->CalcElev(200) - 12) < 1e-9, "CalcElev");
    Check(road->GetStaPnt(150) == 1 && road->StaPnt.SegKind == KindCode("Circle"), "GetStaPnt");

    // Element objects through the pointer: their class records and virtual operations.
    THSegment *arc = road->Segs[1];
    Check(dynamic_cast<THCircle *>(arc) != nullptr && dynamic_cast<THClothoid *>(arc) == nullptr, "class records");
    Check(dynamic_cast<THLineCS *>(road->Segs[3]) != nullptr, "concentric class record");
    Check(arc->CalcStaCoord(150, E, N, dir) && std::fabs(arc->GetIOStaMult() - 1.0) < 1e-6, "element query");
    std::ostringstream record;
    arc->PrintIt(record, 4);
    Check(record.str().rfind("Circle\r\n", 0) == 0, "PrintIt");

    Check(road->GetVtxH(10.0) > 0 && !road->TmpStaPnt.empty(), "GetVtxH");
    Check(road->GetVtxV(10.0) > 0, "GetVtxV");
    Check(std::string(AlinexVersion()).rfind("Alinex", 0) == 0, "AlinexVersion");
    DeleteTRoad(road);
    if (failures == 0)
        std::printf("the installed library served the program\n");
    return failures == 0 ? EXIT_SUCCESS : EXIT_FAILURE;
}
