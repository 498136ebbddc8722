// The 3D page's commands: the station range apply, the measured-file list and its apply, and
// the view buttons.
#include "Draw3D.h"
#include "Fm1.h"

#include "Format.h"
#include "ViewFrames.h"
#include "fmFrameBox.h"

#include "FilePaths.h"
#include "MeasTarget.h"
#include "MeasuredOpen.h"
#include "ModelCommon.h"
#include "ModelGlobals.h"
#include "SectSelect.h"
#include "TextCodec.h"

#include <algorithm>
#include <stdexcept>

namespace {

const char* const kRangeFirst = "스테이션 구간을 먼저 적용하십시요.";

// The list and data commands work on a drawing the range apply has made.
bool RangeApplied(TF1& f)
{
    if (f.gbView->Enabled()) return true;
    MessageBox(kRangeFirst, "주의", WarnFlags);
    return false;
}

void ShowWait(TF1& f)
{
    f.Panel2->SetCaption("잠시 기다려 주세요...");
    f.Panel1->raise();
    f.Panel1->SetVisible(true);
    f.Panel1->repaint();
    f.Panel2->repaint();
}

void HideWait(TF1& f) { f.Panel1->SetVisible(false); }

int ChosenLayer(const TF1& f)
{
    if (f.cbE3D->Checked()) return 0;
    if (f.cbS3D->Checked()) return 1;
    if (f.cbL3D->Checked()) return 2;
    return 1;
}

CadNavigator* Navigator3D() { return Frame3D ? Frame3D->sgPaintBox : nullptr; }

// ---- measured-section files ----

const char* const kMeasFilter = "터널측정파일 (*.tmf)|*.tmf|터널측정파일 (*.tun)|*.tun|측정원시파일 (*.tin)|*.tin";

// The reason a file's design check failed, behind its path.
std::string TargetCodeText(int r)
{
    switch (r) {
    case -1:
    case -2: return " 단면 없음";
    case -3: return " 단면 타입 없음";
    case -4: return " 평면 선형 없음";
    case -5: return " 종단 선형 없음";
    case -6: return " 종단 선형에 선택 스테이션 없음";
    case -7: return " 평면 선형에 선택 스테이션 없음";
    case -8: return " 평면 선형 없슴.";
    default: return " 단면 선택 오류";
    }
}

const char* LayerWord(int layer)
{
    switch (layer) {
    case 0: return "굴착";
    case 1: return "쇼크리트";
    case 2: return "라이닝";
    default: return nullptr;
    }
}

int MakeTarget(TF1& f, int layer, TSel2Meas& target, double station, bool next)
{
    return MakeSel2Meas(layer, &target, station, next, IsShaft != 0, f.SettingsPath);
}

// The points of a measured-section file by its extension (case ignored): TMF and TIN files set
// CurSel2Meas from the file; a TUN file gets its target made here, and is refused (false) when
// that fails or when the section it names is another. False also when the file gives no point;
// `why` then tells what no reader told (a blank or a line end in front).
bool ReadMeasFile3D(TF1& f, const std::string& path, std::vector<TTunPnt>& points, std::string& why)
{
    points.clear();
    why = "\n읽을 수 있는 측점이 없습니다.";
    const std::string ext = UpperCase(ExtractFileExt(path));
    if (ext == ".TMF") return ReadTMF(f, path, points) >= 1 && !points.empty();
    if (ext == ".TIN") return ReadTIN(f, path, points) >= 1 && !points.empty();
    if (ext != ".TUN") return false;
    int date[6] = {};
    if (ReadTUN(path, points, date) < 1 || points.empty()) return false;
    TSel2Meas target;
    if (const int code = MakeTarget(f, points[0].Which, target, points[0].TargetSta, TunIs2nd == 1); code < 0) {
        why = TargetCodeText(code);
        return false;
    }
    if (!SortsBelowOneBlank(TunSectName) && TunSectName != target.SectName) {
        why = " 단면 선택 오류";  // as a TMF file's naming another section than its station's
        return false;
    }
    std::copy(date, date + 6, target.Date);
    CurSel2Meas = target;
    return true;
}
bool ReadMeasFile3D(TF1& f, const std::string& path, std::vector<TTunPnt>& points)
{
    std::string why;
    return ReadMeasFile3D(f, path, points, why);
}

// The design target a file read by ReadMeasFile3D is of, made for its station and layer as the
// design gives them now, and whether it is the second section there (its offsets those after a
// step): a TUN file's as the file says, a TMF or TIN file's by the section and offsets of its own
// target. A MakeSel2Meas code.
int FileDesignTarget3D(TF1& f, const std::vector<TTunPnt>& points, bool tun, TSel2Meas& design, bool& second)
{
    if (!tun) return DesignTargetOfFile(CurSel2Meas, IsShaft != 0, f.SettingsPath, design, second);
    second = TunIs2nd == 1;
    return MakeTarget(f, points.front().Which, design, points.front().TargetSta, second);
}

// The design check of a listed file against its design target on its side: "" when it agrees,
// else the path and the reason.
std::string CheckMeasFile3D(TF1& f, const std::string& path, std::vector<TTunPnt>& points, bool tun)
{
    TSel2Meas local;
    bool second = false;
    const int r = FileDesignTarget3D(f, points, tun, local, second);
    if (r < 0) return path + TargetCodeText(r);
    TDesignLists design;
    if (!TargetDesignLists(local, f.SettingsPath, design)) return path + "\n단면 없슴";
    // The check reduces against the current outline.
    SegL = design.OutL;
    SegR = design.OutR;
    const std::string report = RecalcTunPnts(f, points, 0, local, second);
    return SortsBelowOneBlank(report) ? "" : path + "\n데이터 오류";
}

// The first row from row 1 whose station cell is empty; a row appended when there is none.
int FreeRow(TStringGrid& grid)
{
    for (int r = 1; r < grid.RowCount(); ++r)
        if (SortsBelowOneBlank(grid.Cell(1, r))) return r;
    grid.AddRow();
    return grid.RowCount() - 1;
}

}  // namespace

void TF1::AdvGlowButton69Click(TObject*)
{
    try {
        double start = LenientFloat(edSSta3D->Text());
        double end = LenientFloat(edESta3D->Text());
        const double interval = LenientFloat(edInc3D->Text());
        if (interval < 0.01) {
            MessageBox("스테이션 간격이 너무 좁습니다.", "주의", WarnFlags);
            return;
        }
        // The range between the two stations, whichever was typed first.
        if (start > end) std::swap(start, end);
        ShowWait(*this);
        const int layer = ChosenLayer(*this);
        CadNavigator* nav = Navigator3D();
        const bool orbit = nav && nav->OrbitShown();
        if (orbit) {
            nav->SetOrbitShown(false);
            nav->repaint();
        }
        // The navigator is hidden while the entities go in, so that it paints once at the end.
        try {
            if (!nav) throw std::runtime_error("no 3D frame");
            nav->hide();
            Frame3D->ResetDrawing();
            // A design that fails is told once: the rings meet the same fault the faces met.
            const bool designTold = !Draw3DFaces(*this, layer, start, end, interval);
            DrawSectRings3D(*this, layer, start, end, interval, !designTold);
            SetView3D(7);
            nav->show();
            gbView->SetEnabled(true);
        } catch (...) {
            // A step that fails skips the rest without a message of its own; the frame is shown
            // again all the same.
        }
        if (nav) {
            nav->show();
            if (orbit) nav->SetOrbitShown(true);
        }
        HideWait(*this);
    } catch (...) {
        MessageBox("Error - 107", "주의", WarnFlags);
    }
}

void TF1::btnTMFOpen3DClick(TObject*)
{
    try {
        if (!RangeApplied(*this)) return;
        TOpenDialog dialog;
        dialog.InitialDir = SortsBelowOneBlank(ProjectFolder) ? ProgramFolder : ProjectFolder;
        dialog.DefaultExt = "TMF";
        dialog.Filter = kMeasFilter;
        dialog.FilterIndex = 1;
        dialog.Options = ofAllowMultiSelect | ofFileMustExist;
        if (!dialog.Execute()) return;
        const std::vector<std::string> files = dialog.Files.empty() ? std::vector{dialog.FileName} : dialog.Files;
        // The measured-data page keeps its target and outline through the reading.
        SavedMeasState saved;
        int row = FreeRow(*GridSta3D);
        // Every file chosen is listed or named, with its reason, in one message after the reading:
        // a refused one never keeps a sound one out of the list.
        std::vector<std::string> refused;
        for (const std::string& path : files) {
            if (std::string refusal = ChosenFileRefusal(path, kMeasFilter); !refusal.empty()) {
                refused.push_back(refusal);
                continue;
            }
            std::vector<TTunPnt> points;
            {
                const TFileMessages said(path);
                std::string why;
                if (!ReadMeasFile3D(*this, path, points, why)) {
                    refused.push_back(said.Refusal(why));
                    continue;
                }
                said.ShowKept();
            }
            const bool tun = UpperCase(ExtractFileExt(path)) == ".TUN";
            const std::string m = CheckMeasFile3D(*this, path, points, tun);
            if (m.size() > 1)
                MessageBox(m + "\n\n데이터를 필히 확인하세요!!\n\nNEZ 데이터를 기준으로 도면에 표시!", "절대 주의",
                           WarnFlags);
            GridSta3D->SetCell(1, row, FormatFloat("0.000", CurSel2Meas.Sta));
            if (const char* word = LayerWord(CurSel2Meas.Layer)) GridSta3D->SetCell(2, row, word);
            GridSta3D->SetCell(3, row, CurSel2Meas.SectName);
            GridSta3D->SetCell(4, row, path);
            if (++row >= GridSta3D->RowCount()) GridSta3D->AddRow();
        }
        if (!refused.empty())
            MessageBox(RefusedFilesText(files.size(), refused) + "\n\n데이터를 필히 확인하세요!!", "절대 주의", WarnFlags);
    } catch (...) {
        MessageBox("Error - 106", "주의", WarnFlags);
    }
}

void TF1::btnDrawPT3DClick(TObject*)
{
    try {
        if (!RangeApplied(*this)) return;
        SavedMeasState saved;
        ShowWait(*this);
        CadNavigator* nav = Navigator3D();
        if (!nav) throw std::runtime_error("no 3D frame");
        nav->hide();
        Frame3D->DeleteLayerEntities(Layer3DData);
        AdvProgress1->SetPosition(0);
        AdvProgress1->SetVisible(true);
        const TGridRect chosen = GridSta3D->Selection();
        const int rows = GridSta3D->RowCount();
        for (int i = 1; i < rows; ++i) {
            AdvProgress1->SetPosition(i * 100 / rows);
            AdvProgress1->repaint();
            if (i < chosen.Top || i > chosen.Bottom) continue;
            const std::string path = GridSta3D->Cell(4, i);
            if (!FileExists(path)) continue;
            std::vector<TTunPnt> points;
            // A file that gives no point is left out, rather than drawn at the station of the last.
            if (!ReadMeasFile3D(*this, path, points)) continue;
            // The file's station ring and points on its side of the station.
            TSel2Meas design;
            bool second = false;
            const bool tun = UpperCase(ExtractFileExt(path)) == ".TUN";
            FileDesignTarget3D(*this, points, tun, design, second);
            DrawSectRings3D(*this, CurSel2Meas.Layer, CurSel2Meas.Sta, CurSel2Meas.Sta, 0, true, second);
            DrawMeasPoints3D(*this, points, CurSel2Meas, second, 0.001);
        }
        AdvProgress1->SetVisible(false);
        nav->show();
        nav->repaint();
        HideWait(*this);
    } catch (...) {
        MessageBox("Error - 109", "주의", WarnFlags);
    }
}

void TF1::btnClear3DClick(TObject*)
{
    try {
        if (!RangeApplied(*this)) return;
        if (Frame3D) {
            Frame3D->DeleteLayerEntities(Layer3DData);
            Frame3D->Refresh();
        }
        GridSta3D->ClearRows(1, GridSta3D->RowCount() - 1);
        GridSta3D->SetRowCount(2);
        GridSta3D->viewport()->update();
    } catch (...) {
        MessageBox("Error - 105", "주의", WarnFlags);
    }
}

void TF1::btnRotViewClick(TObject* Sender)
{
    try {
        const auto* button = dynamic_cast<const TButton*>(Sender);
        SetView3D(std::max(button ? button->Tag() : 0, 0));
    } catch (...) {
        MessageBox("Error - 104", "주의", WarnFlags);
    }
}

void TF1::SetView3D(int tag)
{
    try {
        if (!Frame3D || !Frame3D->GetCADImage()) throw std::runtime_error("no 3D drawing");
        CadNavigator* nav = Frame3D->sgPaintBox;
        if (tag == 100) {
            nav->SetOrbitShown(!nav->OrbitShown());
            Frame3D->Refresh();
        } else if (tag == 200) {
            nav->SetShowAxes(!nav->ShowAxes());
            Frame3D->Refresh();
        } else {
            Frame3D->RotateView(tag);
        }
    } catch (...) {
        MessageBox("Error - 152", "주의", WarnFlags);
    }
}
