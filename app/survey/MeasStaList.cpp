/*
 * Fills the two station lists from the alignment and carries a chosen station into the measuring
 * page. The button handler offers the alignment's own ends in a dialog, turns its fields into
 * numbers and hands them to the filling function, which rebuilds both lists together and then
 * stores the interval settings. Choosing an entry copies its text to the station box before the
 * target is set.
 */
#include "MeasStaList.h"

#include "FStaLst.h"
#include "Fm1.h"
#include "Format.h"
#include "ModelGlobals.h"
#include "Settings.h"
#include "StationList.h"
#include "TRoad.h"
#include "TextCodec.h"

#include <cmath>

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
    // An interval of 0 or below passes this test and goes to MakeStaList as it is.
    if (interval > 0 && interval < 0.001) {
        MessageBox("계산 간격이 너무 작습니다.\n 다시 입력해 주세요", "주의", WarnFlags);
        return;
    }
    std::vector<double> stations;
    MakeStaList(Road, chainInterval, stations, startSta, endSta, interval);
    // With an empty section table the filter is off, so asking for sections only still lists every
    // station.
    const bool filter = sectionsOnly && SelTable.Count > 0;
    for (double sta : stations) {
        std::string name, dxf;
        // A negative result means no section at this station; the name and file it returns are not
        // used.
        if (filter && SelTable.GetSectAtSta(sta, name, dxf, false) < 0) continue;
        const std::string text = FormatFloat("0.000", sta);
        f1.cbStaList->AddItem(text);
        f1.cbStaList4->AddItem(text);
    }
    SettingsWriteBatch batch;
    // Written only once the lists are built, so a refused interval is never stored. The start and
    // end are not kept; the dialog takes them from the alignment each time.
    WriteSetting(f1.SettingsPath, Setting::INC, FloatToStr(interval));
    WriteSetting(f1.SettingsPath, Setting::INCCHAIN, std::to_string(chainInterval));
    WriteSettingFlag(f1.SettingsPath, Setting::ISSELSECT, sectionsOnly);
}

namespace {

// The dialog's fields as numbers; the caption of the first one that is none, else "".
std::string ReadStaListFields(const TFStaLst& d, double& start, double& end, double& interval, int& chain)
{
    const std::pair<const char*, TEdit*> reals[] = {
        {"시점 Sta", d.edtSsta}, {"종점 Sta", d.edtEsta}, {"Sta 간격", d.edtInterval}};
    // Must stay in the order of the fields above, as one index pairs each box with its output.
    double* out[] = {&start, &end, &interval};
    for (int i = 0; i < 3; ++i)
        if (!TryStrToFloat(Trim(reals[i].second->Text()), *out[i])) return reals[i].first;
    double c = 0.0;
    const std::string chainText = Trim(d.edtInterval2->Text());
    // The chain interval must be a whole number: 20 passes, while 20.5 differs from its floor of
    // 20 and is reported by its caption.
    if (!TryStrToFloat(chainText, c) || c != std::floor(c)) return "정체인 간격";
    chain = static_cast<int>(c);
    return "";
}

} // namespace

void TF1::btnStaListClick(TObject*)
{
    try {
        if (!Road) return;
        // Tested before the first and last segments are read for the dialog.
        if (Road->N < 1) {
            MessageBox("선형이 없습니다.", "주의", WarnFlags);
            return;
        }
        TFStaLst d(this);
        d.edtSsta->SetText(FormatFloat("0.000", Road->Segs.front()->Sta1));
        d.edtEsta->SetText(FormatFloat("0.000", Road->Segs.back()->Sta2));
        if (d.ShowModal() != mrOk) return;
        double start = 0.0, end = 0.0, interval = 0.0;
        int chain = 0;
        // A field that is no number is named; the lists stay as they were.
        const std::string bad = ReadStaListFields(d, start, end, interval, chain);
        if (!bad.empty()) {
            MessageBox(bad + " 값이 숫자가 아닙니다.", "주의", WarnFlags);
            return;
        }
        FillMeasStaList(*this, chain, d.cbSelSect->Checked(), start, end, interval);
    } catch (...) {
        ShowMessage("Error - 39");
    }
}

void TF1::cbStaListChange(TObject*)
{
    try {
        // With no entry selected the station box keeps what it holds.
        if (cbStaList->ItemIndex() < 0) return;
        edMeasSta->SetText(cbStaList->Text());
        SetMeasure();
    } catch (...) {
        ShowMessage("Error - 40");
    }
}
