#include "MeasStaList.h"

#include "Fm1.h"
#include "Format.h"
#include "ModelGlobals.h"
#include "Settings.h"
#include "StationList.h"
#include "TRoad.h"

#include <string>
#include <vector>

void FillMeasStaList(TF1& f1, int chainInterval, bool sectionsOnly, double startSta, double endSta, double interval)
{
    if (!Road || Road->N < 1) {
        MessageBox("선형이 없습니다.", "주의", WarnFlags);
        return;
    }
    f1.cbStaList->Clear();
    f1.cbStaList4->Clear();
    if (interval > 0 && interval < 0.001) {
        MessageBox("계산 간격이 너무 작습니다.\n 다시 입력해 주세요", "주의", WarnFlags);
        return;
    }
    std::vector<double> stations;
    MakeStaList(Road, chainInterval, stations, startSta, endSta, interval);
    const bool filter = sectionsOnly && SelTable.Count > 0;
    for (double sta : stations) {
        std::string name, dxf;
        if (filter && SelTable.GetSectAtSta(sta, name, dxf, false) < 0) continue;
        const std::string text = FormatFloat("0.000", sta);
        f1.cbStaList->AddItem(text);
        f1.cbStaList4->AddItem(text);
    }
    SettingsWriteBatch batch;
    WriteSetting(f1.SettingsPath, Setting::INC, FloatToStr(interval));
    WriteSetting(f1.SettingsPath, Setting::INCCHAIN, std::to_string(chainInterval));
    WriteSettingFlag(f1.SettingsPath, Setting::ISSELSECT, sectionsOnly);
}
