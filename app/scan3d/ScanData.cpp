// The scan page's data view: the scan file, a station range with the tunnel axis in the view, the
// station list, the view around a station and the station's design outline.
#include "ScanPage.h"

#include "Fm1.h"

#include "Draw3D.h"
#include "Failures.h"
#include "FilePaths.h"
#include "Format.h"
#include "ProjectCommands.h"
#include "ScanFile.h"
#include "ScanView.h"
#include "TextCodec.h"

#include <QApplication>
#include <QCoreApplication>

#include <cmath>
#include <utility>

std::string ScanFileName;
std::vector<DSPos> ScanStationIndex;

namespace {

constexpr const char* MissingScanFileText = "DB 파일이 없습니다.[2]";
constexpr const char* WaitText = "잠시 기다려 주세요... [몇분이 소요될 수 있습니다.]";

// The hourglass on the view while a load runs, whichever way it ends.
class ViewWaitCursor {
public:
    explicit ViewWaitCursor(TF1& f) : f_(f) { f_.pnlGL->setCursor(Qt::WaitCursor); }
    ~ViewWaitCursor() { f_.pnlGL->unsetCursor(); }
    ViewWaitCursor(const ViewWaitCursor&) = delete;
    ViewWaitCursor& operator=(const ViewWaitCursor&) = delete;

private:
    TF1& f_;
};

// A load: no redraw and no mouse on the view while lists are rebuilt; at the end, whichever way
// it comes, the wait panel goes and the view frames the new scene.
class ViewLoad {
public:
    explicit ViewLoad(TF1& f) : f_(f)
    {
        ScanIdleDrawing = false;
        ++ScanViewBusy;
    }
    ~ViewLoad()
    {
        --ScanViewBusy;
        try {
            f_.Panel1->SetVisible(false);
            f_.AdvProgress1->SetVisible(false);
            FinishGLLoad(f_);
        } catch (...) {
            ScanIdleDrawing = true;
        }
    }
    ViewLoad(const ViewLoad&) = delete;
    ViewLoad& operator=(const ViewLoad&) = delete;

    void ShowWaitPanel()
    {
        f_.Panel2->SetCaption(WaitText);
        f_.AdvProgress1->SetVisible(false);
        f_.AdvProgress1->SetPosition(0);
        f_.Panel1->raise();
        f_.Panel1->SetVisible(true);
        f_.Panel1->repaint();
        f_.Panel2->repaint();
    }

private:
    TF1& f_;
};

// The number an edit holds, or false. Blanks around it are allowed.
bool EditNumber(const TEdit* e, double& value)
{
    const std::string t = Trim(e->Text());
    if (t.empty()) return false;
    try {
        std::size_t used = 0;
        value = std::stod(t, &used);
        return used == t.size() && std::isfinite(value);
    } catch (...) {
        return false;
    }
}

std::string IndexRefusal(const std::string& why)
{
    if (why == "step") return "Sta.간격은 0보다 큰 숫자여야 합니다.";
    if (why == "count")
        return "스테이션이 너무 많습니다. (최대 " + std::to_string(ScanStationCap) + "개) Sta.간격을 늘려 주십시요.";
    if (why == "resolution") return "스테이션 값에 비해 Sta.간격이 너무 작아 스테이션을 나눌 수 없습니다. Sta.간격을 늘려 주십시요.";
    return "스테이션 구간이 숫자가 아닙니다.";
}

} // namespace

bool ScanAskToStop(const char* question)
{
    QCoreApplication::processEvents();
    if (HookJobState != 2) return false;
    if (MessageBox(question, "주의", MB_YESNO | WarnFlags) == IDYES) {
        HookJobState = 0;
        return true;
    }
    HookJobState = 1;
    QCoreApplication::processEvents();
    return false;
}

int ScanLayer(const TF1& f)
{
    if (f.cbGL_E->Checked()) return 0;
    if (f.cbGL_L->Checked()) return 2;
    return 1;
}

int LoadPN2Range(TF1& f, const std::string& path, double start, double end)
{
    ViewWaitCursor wait(f);
    TPN2Reader reader(path);
    if (!reader.Ok()) {
        MessageBox("스캔 파일을 읽을 수 없습니다: " + reader.Error(), "주의", WarnFlags);
        return 0;
    }
    HookJobState = 1;
    LoadKeyHook(f);
    std::vector<TGLPoint3> points;
    int r = ScanRangeFailed;
    try {
        r = ForEachScanRecord(
            reader, start, end, [&points](const DSnez& d) { points.push_back({d.E, d.N, d.Z}); },
            [] { return !ScanAskToStop("작업을 중단 할까요?"); });
    } catch (...) {
        r = ScanRangeFailed;
    }
    UnloadKeyHook(f);
    if (r == ScanRangeStopped) {
        DeleteGLListsByKey(f, 1);
        return 0;
    }
    if (r == ScanRangeFailed) ShowMessage(std::to_string(points.size() % ScanListPoints));
    // The lists are compiled from the filled array at once: nothing runs inside an open list.
    const TGLListStyle style{glpPoints, f.ColorBox1, 80, 0.0f};
    std::size_t from = 0;
    do {
        CompileGLList(f, 1, style, points, from, ScanListPoints, from == 0);
        from += ScanListPoints;
    } while (from < points.size());
    return 1;
}

bool BuildScanStationIndex(TF1& f, double start, double end, double step, double tol)
{
    std::vector<double> stations;
    std::string why;
    if (!ScanIndexStations(start, end, step, stations, why)) {
        MessageBox(IndexRefusal(why), "주의", WarnFlags);
        return false;
    }
    std::vector<DSPos> index;
    if (!BuildScanIndex(ScanFileName, stations, tol, index)) {
        // An unreadable file gives every station without points.
        index.clear();
        for (double s : stations) index.push_back({s, 0, 0});
    }
    ScanStationIndex = std::move(index);
    f.cbStation->ClearItems();
    for (const DSPos& p : ScanStationIndex)
        if (!f.cbNoSD->Checked() || p.Count > 0) f.cbStation->AddItem(FormatFloat("0.000", p.Sta));
    if (f.cbStation->Items().Count() > 0) f.cbStation->SetItemIndex(0);
    return true;
}

int FindStationComboIndex(const TF1& f, double station)
{
    const TStringList items = f.cbStation->Items();
    for (int i = 0; i < items.Count(); ++i)
        if (std::fabs(LenientFloat(items[i]) - station) < 0.001) return i;
    return -1;
}

double StationAtComboIndex(const TF1& f, int index)
{
    const TStringList items = f.cbStation->Items();
    if (items.Count() == 0) return 0.0;
    index = std::clamp(index, 0, items.Count() - 1);
    return LenientFloat(items[index]);
}

void BuildGLAxisLines(TF1& f, double start, double end)
{
    std::vector<TStaPnt> axis;
    try {
        if (GetAxisPoints(f, axis, start, end, 1.0) < 1 || axis.empty()) return;
        std::vector<TGLPoint3> points;
        points.reserve(axis.size());
        for (const TStaPnt& p : axis) points.push_back({p.E, p.N, p.Z});
        const bool restart = CountGLLists(-1) == 0;
        DeleteGLListsByKey(f, 10);
        CompileGLList(f, 10, {glpLineStrip, f.ColorBox2, 100, 0.0f}, points, 0, points.size(), restart);
    } catch (...) {
        // The view then lacks the axis; the load goes on.
        QuietFailure("BuildGLAxisLines");
    }
}

void BuildGLSectionPolygon(TF1& f, int layer, double station)
{
    std::vector<TPolyVertex> left, right;
    try {
        if (GetSectOutline3D(f, layer, left, station, right) != Outline3DBuilt) return;
        if (left.empty() && right.empty()) return;
        // Left half from its last vertex to its first, then the right half: one closed outline.
        std::vector<TGLPoint3> points;
        for (auto it = left.rbegin(); it != left.rend(); ++it) points.push_back({it->Sta, it->Z, it->SegIdx});
        for (const TPolyVertex& v : right) points.push_back({v.Sta, v.Z, v.SegIdx});
        const bool restart = CountGLLists(-1) == 0;
        CompileGLList(f, 100, {glpPolygon, f.ColorBox3, 50, 0.0f}, points, 0, points.size(), restart);
    } catch (...) {
        // The view then lacks the outline.
        QuietFailure("BuildGLSectionPolygon");
    }
}

void LoadScanNeighbourhood(TF1& f, int n, double station)
{
    ViewLoad load(f);
    ClearGLLists(f);
    load.ShowWaitPanel();
    const int i = FindStationComboIndex(f, station);
    const double from = StationAtComboIndex(f, i - n), to = StationAtComboIndex(f, i + n);
    BuildGLAxisLines(f, from, to);
    LoadPN2Range(f, ScanFileName, from, to);
}

void TF1::btnDBOpenClick(TObject*)
{
    try {
        OpenDialog1.DefaultExt = "PN2";
        OpenDialog1.Filter = "PN2 파일|*.PN2|모든 파일(*.*)|*.*";
        OpenDialog1.FilterIndex = 1;
        OpenDialog1.KeepOnlyAMatchingName();
        if (!OpenDialog1.Execute()) return;
        const std::string path = OpenDialog1.FileName;
        if (!FileExists(path)) return;
        TPN2Reader probe(path);
        if (!probe.Ok()) {
            MessageBox(FileExists(path) ? "스캔 파일이 아닙니다: " + probe.Error() : MissingScanFileText, "주의",
                       WarnFlags);
            return;
        }
        // Another file: the old file's station list and points must not be cut at its offsets.
        if (path != ScanFileName) {
            ScanStationIndex.clear();
            cbStation->ClearItems();
            DeleteGLListsByKey(*this, 1);
            DeleteGLListsByKey(*this, 200);
            ScanShownPoints.clear();  // no station is shown any more: nothing for 저장
            RenderGL(*this);
        }
        ScanFileName = path;
        double first = 0.0, last = 0.0;
        if (StaMinMax(path, first, last) == 1) {
            edSSta->SetText(FormatFloat("0.000", first));
            edESta->SetText(FormatFloat("0.000", last));
        }
        lblDBFN->SetCaption(ExtractFileName(path));
        lblDBFN->SetHint(path);
    } catch (...) {
        ShowMessage("Error - 802");
    }
}

void TF1::btnDBApplyClick(TObject*)
{
    try {
        if (ScanFileName.empty() || !FileExists(ScanFileName)) {
            MessageBox(MissingScanFileText, "주의", WarnFlags);
            return;
        }
        // Every number first: an edit that holds none is named and the view stays as it is.
        double start = 0.0, end = 0.0, step = 0.0, tol = 0.0;
        const std::pair<TEdit*, const char*> edits[] = {
            {edSSta, "시작"}, {edESta, "종료"}, {edStaInc, "Sta.간격"}, {edTol, "허용(±)"}};
        double* values[] = {&start, &end, &step, &tol};
        for (int k = 0; k < 4; ++k)
            if (!EditNumber(edits[k].first, *values[k])) {
                MessageBox(std::string("'") + edits[k].second + "' 값이 숫자가 아닙니다.", "주의", WarnFlags);
                edits[k].first->setFocus();
                return;
            }
        ViewLoad load(*this);
        ClearGLLists(*this);
        ScanShownPoints.clear();
        lblPtCnt->SetCaption("0");
        lblPtCnt->SetHint("");
        load.ShowWaitPanel();
        BuildGLAxisLines(*this, start, end);
        LoadPN2Range(*this, ScanFileName, start, end);
        if (start > end) {
            MessageBox("종료 스테이션 보다 시작 스테이션이 큽니다.", "주의", WarnFlags);
            return;
        }
        agStaList->SetEnabled(false);
        BuildScanStationIndex(*this, start, end, step, tol);
        agStaList->SetEnabled(true);
    } catch (...) {
        agStaList->SetEnabled(true);
        ShowMessage("Error - 803");
    }
}
