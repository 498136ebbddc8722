// Station text and the station list as the pages call them: the current
// alignment, and a warning when a list reached its bound.
#include "AlignmentInput.h"

#include "Dialogs.h"
#include "ModelGlobals.h"
#include "StationList.h"

int MakeStaList(TF1&, int chainInterval, std::vector<double>& list, double startSta, double endSta, double interval)
{
    const int n = MakeStaList(Road, chainInterval, list, startSta, endSta, interval);
    if (static_cast<std::size_t>(n) >= MaxStaListCount)
        MessageBox("스테이션이 너무 많습니다.\n처음 " + std::to_string(MaxStaListCount) + " 개만 만듭니다.", "주의",
                   WarnFlags);
    return n;
}

std::string FormatSta(TF1&, int decimals, int style, double station) { return FormatSta(decimals, style, station); }
