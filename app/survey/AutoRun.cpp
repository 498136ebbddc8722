// The automatic runs: station by station (or height by height in a vertical shaft) the target, the
// section drawing, the standard points, for each point the turns and readings until one lies at
// the station within the tolerance, and the station's files.
#include "AutoRun.h"

#include "Aim.h"
#include "AutoPlan.h"
#include "FilePaths.h"
#include "Fm1.h"
#include "Format.h"
#include "InstState.h"
#include "MeasFiles.h"
#include "MeasTarget.h"
#include "Measure.h"
#include "MeasuredGrid.h"
#include "ModelCommon.h"
#include "ModelGlobals.h"
#include "Reduction.h"
#include "StdPoints.h"
#include "TextCodec.h"
#include "ViewFrames.h"
#include "fmFrameBox.h"

#include <QCoreApplication>

#include <cmath>
#include <optional>
#include <utility>

double AutoSSta = 0.0, AutoESta = 0.0, AutoISta = 0.0;
double AutoPntInc = 0.0, AutoOffset = 0.0;
double AutoStart = 0.0, AutoEnd = 0.0;
double AutoTol = 0.0;
int AutoCnt = 0;
int AutoLayer = -1;
std::string AutoFolder, AutoFileName;
int AutoPntTotal = 0;
std::function<void(const char*)> AutoStageProbe;

void ResetAutoRun()
{
    AutoSSta = AutoESta = AutoISta = AutoPntInc = AutoOffset = AutoStart = AutoEnd = AutoTol = 0.0;
    AutoCnt = 0;
    AutoLayer = -1;
    AutoFolder.clear();
    AutoFileName.clear();
    AutoPntTotal = 0;
    AutoRunning = 0;
}

namespace {

void Warn(const std::string& text) { MessageBox(text, "주의", WarnFlags); }

std::string F3(double v) { return FormatFloat("0.000", v); }
std::string F4(double v) { return FormatFloat("0.0000", v); }

void SetMsgA(TF1& f1, const std::string& text)
{
    f1.lblMsgA->SetCaption(text);
    f1.lblMsgA->repaint();
}

// The last failure text a reading of the current station showed (a station that ends without an
// accepted point tells it); emptied as each station begins.
std::string StationFailure;

void ShowFailure(TF1& f1, const std::string& text)
{
    StationFailure = text;
    SetMsgA(f1, text);
}

// What a station that ended without its file left, for the list of such stations the page keeps
// after the run: its progress text is overwritten by the next station and at the run's end.
constexpr const char* StoppedText = "측정 중지";
std::string NoPointText()
{
    return StationFailure.empty() ? std::string("측정된 측점 없음") : "측정된 측점 없음 [" + StationFailure + "]";
}

void ListNoFile(TF1& f1, double sta, const std::string& why)
{
    f1.lbAutoNoFile->AddItem(F3(sta) + "   " + why);
}

std::string Progress(const char* what, int k, int n)
{
    return std::string(what) + " [ " + std::to_string(k + 1) + "/" + std::to_string(n) + " ]";
}

TReduceMode ReduceMode(TF1& f1)
{
    TReduceMode mode;
    if (!CurrentReduceMode(f1, mode)) mode = ProgramReduceMode();
    return mode;
}

// Runs one guarded stage: a failure inside shows the stage's tag and the run goes on. False when
// the stage failed.
template <class F>
bool Stage(const char* tag, F&& body)
{
    try {
        if (AutoStageProbe) AutoStageProbe(tag);
        body();
        return true;
    } catch (...) {
        ShowMessage(tag);
        return false;
    }
}

// The stop test: pending messages first, then the stop button (and, where the run asks it, a
// cleared AutoRunning, which Esc does). Once stopped, the run stays stopped.
class TStopTest {
public:
    explicit TStopTest(TF1& f1) : f1_(f1) {}
    bool operator()(bool alsoRunning = false)
    {
        QCoreApplication::processEvents();
        if (f1_.btnAutoStop->Down() || (alsoRunning && !AutoRunning)) stopped_ = true;
        return stopped_;
    }
    bool Stopped() const { return stopped_; }

private:
    TF1& f1_;
    bool stopped_ = false;
};

void StartRun(TF1& f1)
{
    AutoRunning = 1;
    f1.btnAuto->SetCaption("측정 중...");
    f1.btnAuto->repaint();
    f1.btnAuto->SetEnabled(false);
    f1.btnAutoStop->SetDown(false);
    f1.btnAutoStop->repaint();
    f1.lbAutoNoFile->Clear();
}

void EndRun(TF1& f1)
{
    f1.btnAuto->SetEnabled(true);
    AutoRunning = 0;
    f1.btnAuto->SetCaption("자동측정");
    f1.btnAuto->repaint();
    f1.btnAutoStop->SetDown(false);
    f1.btnAutoStop->repaint();
    SetMsgA(f1, "자동 측정이 완료");
}

void ShowRunStation(TF1& f1, TStopTest& stop, double sta)
{
    f1.lblASta->SetCaption(F3(sta));
    f1.edMeasSta->SetText(F4(sta));
    f1.edCurSta->SetText(F3(sta));
    f1.edCurSta->SetHint(F4(sta));
    stop();
    f1.lblASta->repaint();
    stop();
}

// A target whose section name no station file can hold (WriteTMF refuses it): its station is
// passed over before a point is measured, as one without a section is, for its points could be
// kept in no file and the next station would empty the grid of them.
constexpr int TargetNameTooLong = -100;
int UsableTarget(int code, const TSel2Meas& target)
{
    return code >= 0 && !MeasFileNameRefusal(target.SectName).empty() ? TargetNameTooLong : code;
}

std::string MainTargetText(int code)
{
    switch (code) {
    case TargetNameTooLong: return "단면 이름이 길어 건너뜀";
    case -1: return "단면 없슴.";
    case -2:
    case -3: return "단면 없슴";
    case -4: return "평면선형 없슴";
    case -5: return "종단선형 없슴";
    case -6: return "종단-스테이션 없슴";
    case -7: return "평면-스테이션 없슴";
    case -8: return "평면선형 없슴 [8]";
    default: return "단면 선택 오류";
    }
}

std::string SecondTargetText(int code)
{
    switch (code) {
    case -1:
    case -2:
    case -3: return "단면 없슴 2";
    case -4: return "평면선형 없슴 2";
    case -5: return "종단선형 없슴 2";
    case -6: return "종단-스테이션 없슴 2";
    case -7: return "평면-스테이션 없슴 2";
    case -8: return "평면선형 없슴 2";
    case -9: return "";
    case TargetNameTooLong: return "단면 이름이 길어 건너뜀 2";
    default: return "단면 선택 오류 2";
    }
}

// 측정 데이터 names the run's station (ShowRunStation) with its target (`made`): its layer, section
// and design values beside it; none where the station has no target.
void ShowRunTarget(TF1& f1, bool made)
{
    f1.lblWhichDT->SetCaption(AutoLayer == 0 ? "굴착" : AutoLayer == 1 ? "쇼크리트" : "라이닝");
    f1.lblSectNameDT->SetCaption(made ? CurSel2Meas.SectName : "");
    const std::pair<TLabel*, double> design[] = {{f1.lblCenterOff2, CurSel2Meas.HOff},
                                                 {f1.lblEleOff2, CurSel2Meas.VOff},
                                                 {f1.lblAEle2, CurSel2Meas.Elev},
                                                 {f1.lblTEle2, CurSel2Meas.CentElev}};
    for (const auto& [label, value] : design) label->SetCaption(made ? F4(value) : "");
    // 측정's box holds the run's station too.
    ShowProgramTargetsOnMeasPage(f1, made);
}

// The standard points of the current target that can be turned to; when there is none, false
// and the text that says why, shown in lblMsgA.
bool RunStdPoints(TF1& f1, double sta, std::vector<TTunPnt>& pnts, std::string& why)
{
    const TReduceMode mode = ReduceMode(f1);
    const int n = f1.cbIsAng->Checked()
                      ? StdPointsByAngle(f1, CurSel2Meas.SectName, CurSel2Meas.Layer, sta, AutoOffset, AutoPntInc,
                                         AutoStart, AutoEnd, pnts, true)
                      : StdPointsByHeight(f1, CurSel2Meas.SectName, CurSel2Meas.Layer, sta, AutoOffset, AutoPntInc,
                                          AutoStart, AutoEnd, pnts, true);
    if (n < 1) pnts.clear();
    why = n < 1 ? StdPointsResultText(n) : std::string();
    // A point the design gives no world position (in a slope tunnel, one of a section square to
    // the grade that leans out past the alignment's start or end) has nowhere to be turned to: it
    // is left out, not aimed at the grid's origin.
    std::erase_if(pnts, [&](const TTunPnt& p) {
        double e = 0.0, nn = 0.0, z = 0.0;
        return CalcSectNEZ(e, nn, sta, p.sect_x, p.sect_y, z, mode) != 1;
    });
    if (n >= 1 && pnts.empty()) why = "표준 측점 없음 [선형 밖]";
    if (pnts.empty()) {
        SetMsgA(f1, why);
        return false;
    }
    return true;
}

void RepaintSection()
{
    if (SectionFrame) SectionFrame->update();
}

// Turns toward a standard point, up to AutoCnt times. False when stopped; `turned` says whether
// the instrument now points at it.
bool TurnToPoint(TF1& f1, TStopTest& stop, const TTunPnt& sp, bool& turned)
{
    turned = false;
    for (int i = 0; i < AutoCnt; ++i) {
        if (stop(true)) return false;
        Stage("AS-4", [&] { turned = AutoMoveToByNEZ(f1, sp.n, sp.e, sp.z) != 0; });
        if (turned) break;
    }
    return !stop(true);
}

// One standard point of a station: turn, read, and while the point lies off the station re-aim
// along the tunnel, up to AutoCnt readings; an accepted reading is registered. False when stopped.
bool MeasureStdPoint(TF1& f1, TStopTest& stop, int k, const TTunPnt& sp)
{
    if (stop(true)) return false;
    SetMsgA(f1, Progress("측점 이동", k, AutoPntTotal));
    bool turned = false;
    if (!TurnToPoint(f1, stop, sp, turned)) return false;
    if (!turned) return true;

    const TReduceMode mode = ReduceMode(f1);
    TAimCorrection correction;
    bool accepted = false;
    double x = sp.onx, y = sp.ony;
    // Across the outline the first re-aim lies on the design outline; the later ones lie on the
    // wall the last reduced reading found (the step goes half the offset across). Aimed at the
    // outline, the sight from a distant instrument meets a deep over-break off the station again
    // at every re-aim, and the readings never come within the tolerance.
    double wallOffset = 0.0;
    for (int j = 0; j < AutoCnt; ++j) {
        if (stop(true)) return false;
        int r = -1;
        Stage("AS-5", [&] {
            r = MeasurePoint(f1, k);
            // Only a reduction that computed the station gives a difference to judge.
            accepted = r == 1 && StationDifferenceKnown(CurTunPnt.err_no) && std::fabs(CurTunPnt.diff_sta) <= AutoTol;
        });
        if (accepted) break;
        RepaintSection();
        bool endAttempts = false;
        double d = 0.0;
        const bool ok = Stage("AS-6", [&] {
            if (r == -1) {
                ShowFailure(f1, "0 - 측정 실패");
                if (AutoCnt == 1) endAttempts = true;
            } else if (AutoCnt == 1) {
                endAttempts = true;
            } else {
                ShowFailure(f1, std::to_string(CurTunPnt.err_no) + " - 스테이션 찾기");
            }
            if (r == 1 && StationDifferenceKnown(CurTunPnt.err_no)) d = CurTunPnt.diff_sta;
            if (r == 1 && CurTunPnt.err_no == 0) wallOffset = 2.0 * CurTunPnt.rdoff;
            d = correction.Next(j, d);
        });
        if (stop(true)) return false;
        if (!ok || endAttempts) break;
        double reSta = sp.TargetSta;
        Stage("AS-7", [&] {
            double nx = x, ny = y;
            const double offset = j == 0 ? 0.0 : wallOffset;
            if (CalcSectXY(nx, ny, sp.pie_dist, offset / 2.0, SegL, SegR) >= 0) {
                x = nx;
                y = ny;
            }
            reSta = sp.TargetSta - d / 2.0;
        });
        if (stop(true)) return false;
        const bool turnedOk = Stage("AS-8", [&] {
            // The re-aim stands beside the target's station but is still a point of the target's
            // (first) section: never on the axis across an offset step at that station.
            const TTargetSide target{sp.TargetSta, false};
            double e = 0.0, n = 0.0, z = 0.0;
            if (CalcSectNEZ(e, n, reSta, x, y + 0.5, z, mode, target) == 1) AutoMoveToByNEZ(f1, n, e, z);
            if (CalcSectNEZ(e, n, reSta, x, y, z, mode, target) == 1) AutoMoveToByNEZ(f1, n, e, z);
        });
        if (!turnedOk) break;
    }
    if (!accepted) return true;
    if (stop(true)) return false;
    RegisterPoint(f1);
    return true;
}

// Writes the grids of the station to its file(s); each file written is listed and its grid
// emptied. A grid whose file cannot be written keeps the station's points; `told` gets the lines
// saying which file failed (and, where only the TIN companion did, that the TMF file is written).
// Empty when the files were written, else why not, for the list of stations without one.
std::string WriteStationFiles(TF1& f1, double sta, bool second, std::vector<std::string>& told)
{
    if (Trim(AutoFolder).empty()) AutoFolder = f1.ProjectFolder;
    const std::string name = AutoStationFileName(AutoFolder, AutoFileName, sta);
    const auto write = [&](const std::string& file, bool is2nd) {
        // A blank row put in while the run went on is passed over, so that no point below it is
        // left out. No one is there to answer.
        const std::vector<TTunPnt> pnts = AllGridPoints(f1, is2nd);
        if (pnts.empty()) return NoPointText();
        const int written = WriteTMF(file, pnts, is2nd ? CurSel2Meas2nd : CurSel2Meas, true, f1.WorkMode);
        if (written == 1) {
            AddRegSta(f1, file, is2nd);
            ReadingSaved(is2nd);
            ClearDataGrid(f1, is2nd);
            return std::string();
        }
        // The TMF file written whole without its companion: the companion is what failed, and the
        // TMF file is listed as every file written is. The points stay in no file all the same,
        // until a save writes both.
        const bool tin = written == TinNotWritten;
        if (tin) {
            AddRegSta(f1, file, is2nd);
            told.push_back(ChangeFileExt(file, ".TIN") + " 파일을 저장하지 못했습니다.\n" + file + " 파일은 저장했습니다.");
        } else {
            told.push_back(file + " 파일을 저장하지 못했습니다.");
            // An earlier run's listing of the file is not left naming one that is not there.
            UnlistMissingRegSta(f1, file);
        }
        return std::string(is2nd ? "이중 단면 " : "") + (tin ? "TIN 파일 저장 실패" : "파일 저장 실패");
    };
    const std::string why = write(name, false);
    if (!second) return why;
    const std::string why2 = write(SecondSectionFileName(name), true);
    return why.empty() ? why2 : why;
}

std::string PointCount(TF1& f1, bool second)
{
    return std::to_string(AllGridPoints(f1, second).size()) + "개";
}

// After the station's files: a grid still holding the station's points in no file (its file could
// not be written, or the files' stage failed) ends the run at this station, for the next one would
// empty it. The points stay as registered, so every command that would empty the grid offers them
// first; the message says where they are and how to save them. False when the run ends.
bool KeepPointsInNoFile(TF1& f1, double sta, std::optional<double> next, bool second,
                        const std::vector<std::string>& told)
{
    const bool mainKept = GridHoldsPointsInNoFile(f1, false);
    const bool secondKept = second && GridHoldsPointsInNoFile(f1, true);
    if (!mainKept && !secondKept) return true;
    const std::string unit = IsShaft ? "높이" : "스테이션";
    std::string text;
    for (const std::string& line : told) text += line + "\n";
    if (!text.empty()) text += "\n";
    if (mainKept)
        text += unit + " " + F3(sta) + "의 측점 " + PointCount(f1, false) + "는 저장되지 않은 채 측정 데이터에 남아 있습니다.\n";
    if (secondKept)
        text += std::string(mainKept ? "이중 단면의 측점 " : unit + " " + F3(sta) + "의 이중 단면 측점 ") +
                PointCount(f1, true) + (mainKept ? "도" : "는") + " 저장되지 않은 채 남아 있습니다.\n";
    if (next)
        text += "자동 측정은 이 " + unit + "에서 멈췄습니다. " + unit + " " + F3(*next) + "부터는 측정하지 않았습니다.\n";
    // The data page saves the main grid alone; F7 saves both.
    text += mainKept && !secondKept ? "측정 데이터 페이지의 [측정 파일 저장]이나 측정 페이지의 [파일 저장 [F7]]로"
                                    : "측정 페이지의 [파일 저장 [F7]]로";
    text += " 다른 이름이나 다른 폴더에 저장해 주십시오.";
    Warn(text);
    return false;
}

// The standard points of the station's target into `pnts`, with AutoPntTotal; false (and why
// there are none) when the station has none. A failure inside is the stage's: no points.
bool StationStdPoints(TF1& f1, double sta, std::vector<TTunPnt>& pnts, std::string& why)
{
    const bool ok = Stage("AS-3", [&] {
        if (RunStdPoints(f1, sta, pnts, why)) AutoPntTotal = static_cast<int>(pnts.size());
    });
    if (!ok) {
        pnts.clear();
        why = "AS-3";
    }
    return !pnts.empty();
}

// The end of a station (a height) once its target stands: its standard points, each measured by
// `measure` (false when the run was stopped), and its files. False when the run was stopped or
// ends here keeping the station's points; `next` is the station that would follow, none after
// the last; `why` as for RunStation.
bool PointsAndFiles(TF1& f1, TStopTest& stop, double sta, std::optional<double> next, bool second, std::string& why,
                    const std::function<bool(int, const TTunPnt&)>& measure)
{
    std::vector<TTunPnt> pnts;
    if (!StationStdPoints(f1, sta, pnts, why)) return true;
    why = StoppedText;
    for (std::size_t i = 0; i < pnts.size(); ++i)
        if (!measure(static_cast<int>(i), pnts[i])) return false;
    if (stop(true)) return false;
    why = "AS-8";
    std::vector<std::string> told;
    Stage("AS-8", [&] { why = WriteStationFiles(f1, sta, second, told); });
    return KeepPointsInNoFile(f1, sta, next, second, told);
}

// One station of the run; false when the run was stopped in it. `why` is left empty when the
// station's file was written, else it says why not.
bool RunStation(TF1& f1, TStopTest& stop, double sta, std::optional<double> next, bool dbl, int& code, int& code2,
                std::string& why)
{
    why = StoppedText;
    StationFailure.clear();
    Stage("AS-1", [&] {
        ShowRunStation(f1, stop, sta);
        if (stop.Stopped()) return;
        ClearDataGrid(f1, false);
        code = UsableTarget(MakeSel2Meas(AutoLayer, &CurSel2Meas, sta, false, false, f1.SettingsPath), CurSel2Meas);
        // A second target left by the 측정 page is of its station, not the run's: without double
        // sections the readings would go into the second grid against it.
        Sel2Meas2ndValid = 0;
        if (dbl) {
            ClearDataGrid(f1, true);
            code2 = UsableTarget(MakeSel2Meas(AutoLayer, &CurSel2Meas2nd, sta, true, false, f1.SettingsPath),
                                 CurSel2Meas2nd);
        }
    });
    if (stop()) return false;
    if (code < 0) {
        why = MainTargetText(code);
        SetMsgA(f1, why);
        ShowRunTarget(f1, false);
        return true;
    }
    if (dbl) {
        if (code2 < 0) {
            f1.lblMsgA2nd->SetCaption(SecondTargetText(code2));
        } else {
            Sel2Meas2ndValid = 1;
        }
    }
    if (stop()) return false;
    Stage("AS-2", [&] {
        DrawMeasTarget(f1, dbl && f1.cbDblSectAView->Checked() && Sel2Meas2ndValid);
        ShowRunTarget(f1, true);
    });
    if (stop()) return false;
    return PointsAndFiles(f1, stop, sta, next, dbl && Sel2Meas2ndValid, why,
                          [&](int i, const TTunPnt& sp) { return MeasureStdPoint(f1, stop, i, sp); });
}

// The station (height) the run measures after its k-th; none after the last.
std::optional<double> NextStation(long k, bool last)
{
    bool ignored = false;
    return last ? std::nullopt : std::optional<double>(AutoStationAt(AutoSSta, AutoESta, AutoISta, k + 1, ignored));
}

void RunStations(TF1& f1, TStopTest& stop)
{
    const bool dbl = f1.cbDblSectA->Checked();
    int code = 1, code2 = 1;
    for (long k = 0;; ++k) {
        if (AutoStageProbe) AutoStageProbe("station");
        if (stop()) return;
        bool last = false;
        const double sta = AutoStationAt(AutoSSta, AutoESta, AutoISta, k, last);
        std::string why;
        const bool goOn = RunStation(f1, stop, sta, NextStation(k, last), dbl, code, code2, why);
        if (!why.empty()) ListNoFile(f1, sta, why);
        if (!goOn || last) return;
    }
}

// ---- vertical shaft ----

std::string HeightTargetText(int code)
{
    return code == TargetNameTooLong ? MainTargetText(code) : code == Sel2MeasNoOutline ? "단면 타입 없음" : "단면 없음.";
}

// One standard point of a height: turn, read, and while the measured height lies off the wanted
// one turn halfway toward it, up to AutoCnt readings. False when stopped.
bool MeasureShaftPoint(TF1& f1, TStopTest& stop, int i, double h, const TTunPnt& sp)
{
    if (stop(true)) return false;
    SetMsgA(f1, Progress("측점 이동", i, AutoPntTotal));
    bool turned = false;
    if (!TurnToPoint(f1, stop, sp, turned)) return false;
    if (!turned) return true;
    bool accepted = false;
    for (int j = 0; j < AutoCnt; ++j) {
        if (stop(true)) return false;
        CurTunPnt.TargetSta = h;
        int r = -1;
        Stage("AS-5", [&] {
            r = MeasurePoint(f1, i);
            accepted = r == 1 && StationDifferenceKnown(CurTunPnt.err_no) && std::fabs(CurTunPnt.diff_sta) <= AutoTol;
        });
        if (accepted) break;
        const bool ok = Stage("AS-6", [&] {
            RepaintSection();
            const bool real = r == 1;
            ShowFailure(f1, std::to_string(real ? CurTunPnt.err_no : 0) + (real ? " - 높이 찾기" : " - 측정 실패"));
            // Without a reading there is no measured point to correct from: aim at the point again.
            double n = sp.n, e = sp.e, z = sp.z;
            if (real) {
                n = CurTunPnt.n;
                e = CurTunPnt.e;
                z = HalfwayHeight(CurTunPnt.z, h);
            }
            if (stop(true)) return;
            AutoMoveToByNEZ(f1, n, e, z);
        });
        if (!ok) break;
        if (stop.Stopped()) return false;
    }
    if (!accepted) return true;
    if (stop(true)) return false;
    RegisterPoint(f1);
    return true;
}

// One height of the run; as RunStation.
bool RunHeight(TF1& f1, TStopTest& stop, double h, std::optional<double> next, std::string& why)
{
    why = StoppedText;
    StationFailure.clear();
    int code = 1;
    Stage("AS-1", [&] {
        stop();
        ShowRunStation(f1, stop, h);
        if (stop.Stopped()) return;
        ClearDataGrid(f1, false);
        // The run by heights measures no second section (see RunStation).
        Sel2Meas2ndValid = 0;
        if (stop()) return;
        code = UsableTarget(MakeSel2Meas(AutoLayer, &CurSel2Meas, h, false, true, f1.SettingsPath), CurSel2Meas);
    });
    if (stop()) return false;
    if (code < 0) {
        why = HeightTargetText(code);
        SetMsgA(f1, why);
        ShowRunTarget(f1, false);
        return true;
    }
    Stage("AS-2", [&] {
        DrawMeasTarget(f1, false);
        ShowRunTarget(f1, true);
    });
    if (stop()) return false;
    return PointsAndFiles(f1, stop, h, next, false, why,
                          [&](int i, const TTunPnt& sp) { return MeasureShaftPoint(f1, stop, i, h, sp); });
}

void RunHeights(TF1& f1, TStopTest& stop)
{
    for (long k = 0;; ++k) {
        if (AutoStageProbe) AutoStageProbe("station");
        if (stop() || stop()) return;
        bool last = false;
        const double h = AutoStationAt(AutoSSta, AutoESta, AutoISta, k, last);
        std::string why;
        const bool goOn = RunHeight(f1, stop, h, NextStation(k, last), why);
        if (!why.empty()) ListNoFile(f1, h, why);
        if (!goOn || last) return;
    }
}

} // namespace

int AutoMoveToByNEZ(TF1&, double n, double e, double z)
{
    try {
        return AimInstrumentAt(CurInstrument, n, e, z);
    } catch (...) {
        ShowMessage("AutoMoveToByNEZ");
        return 0;
    }
}

int StdPointsByAngle(TF1& f1, const std::string& sectName, int layer, double sta, double offset, double interval,
                     double startDms, double endDms, std::vector<TTunPnt>& out, bool world)
{
    return StdPointsByAngle(sectName, layer, sta, offset, interval, startDms, endDms, out, world, ReduceMode(f1));
}

int StdPointsByHeight(TF1& f1, const std::string& sectName, int layer, double sta, double offset, double interval,
                      double upper, double lower, std::vector<TTunPnt>& out, bool world)
{
    return StdPointsByHeight(sectName, layer, sta, offset, interval, upper, lower, out, world, ReduceMode(f1));
}

void AutoScanning(TF1& f1)
{
    if (IsShaft) {
        AutoScanningByHeight(f1);
        return;
    }
    StartRun(f1);
    TStopTest stop(f1);
    try {
        RunStations(f1, stop);
    } catch (...) {
        ShowMessage("AutoScanning");
    }
    // Every way out leaves the page idle.
    EndRun(f1);
}

void AutoScanningByHeight(TF1& f1)
{
    StartRun(f1);
    TStopTest stop(f1);
    try {
        RunHeights(f1, stop);
    } catch (...) {
        ShowMessage("AutoScanning");
    }
    EndRun(f1);
}
