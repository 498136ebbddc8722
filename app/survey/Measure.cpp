#include "Measure.h"

#include "DataGridRows.h"
#include "Fm1.h"
#include "Format.h"
#include "InstInfo.h"
#include "InstSetup.h"
#include "Instrument.h"
#include "InstrexSim.h"
#include "MeasGridDraw.h"
#include "AutoRun.h"
#include "Measuring.h"
#include "MeasuredGrid.h"
#include "MeasTarget.h"
#include "ModelBinding.h"
#include "ModelGlobals.h"
#include "StationBox.h"
#include "TextCodec.h"
#include "SurveyDraw.h"
#include "ViewContext.h"

#include <QCoreApplication>

#include <cmath>
#include <optional>

int AutoRunning = 0;

namespace {

void Pump() { QCoreApplication::processEvents(); }

TReadingSetup ReadingSetup()
{
    return {SurveyInstrument::IsVaZenith(), InstInfo.ISCR == 1, InstInfo.CRK};
}

std::string F4(double v) { return FormatFloat("0.0000", v); }

void Repaint(TLabel* l) { l->repaint(); }

// Measuring layer of the manual page: excavation, else lining, else shotcrete.
int PageLayer(const TF1& f1) { return f1.cbMES_E->Checked() ? 0 : f1.cbMES_L->Checked() ? 2 : 1; }
// Of the automatic page: a run starts only with one of them chosen.
int AutoPageLayer(const TF1& f1) { return f1.rbAutoE->Checked() ? 0 : f1.rbAutoL->Checked() ? 2 : 1; }

std::string F3(double v) { return FormatFloat("0.000", v); }

std::string ReductionFailureText(int status)
{
    switch (status) {
    case 1: return IsShaft ? "높이 선택 실패" : "STA 계산 실패";
    case 2: return "ELEV 계산 실패";
    case 3: return "단면 없슴";
    case 4: return "여굴량 계산 실패";
    default: return "계산 실패";
    }
}

// A design offset of the target at its station while the point has none: the offset table was
// not applied.
bool OffsetMissing(double sta, bool second, const TTunPnt& p)
{
    if (OffTable.Count <= 0) return false;
    double h = 0.0, v = 0.0;
    if (TargetOffsets(sta, sta, second, h, v) < 1) return false;
    return (std::fabs(h) > 0.0001 || std::fabs(v) > 0.0001) && std::fabs(p.eoff) < 0.0001 &&
           std::fabs(p.coff) < 0.0001;
}

// 측정 결과 (and a run's own labels of the reading) after a reading that failed: "-" in every value,
// as the page shows a break or a bottom-line height it has none of.
void ShowNoReading(TF1& f1, bool autoRun)
{
    for (TLabel* l : {f1.lblN, f1.lblE, f1.lblZ, f1.lblRealSta, f1.lblStaOff, f1.lblRealEOff, f1.lblRealCOff, f1.lblX,
                      f1.lblY, f1.lblBTH, f1.lblBTH2, f1.lblRdOff, f1.lblRdOff2})
        l->SetCaption("-");
    f1.lblRealEOff->SetHint("-");
    f1.lblRealCOff->SetHint("-");
    f1.lblRdOff->SetFontColor(clRed);
    f1.lblRdOff2->SetFontColor(RGBColor(255, 0, 255));
    if (autoRun) {
        for (TLabel* l : {f1.lblAStaDiff, f1.lblARd, f1.lblARd2}) l->SetCaption("-");
        f1.lblARd->SetFontColor(clRed);
        f1.lblARd2->SetFontColor(RGBColor(255, 0, 255));
    }
    ForgetShownReading();
}

} // namespace

void CalcHdZd(TF1&, double sd, double v, double& hd, double& zd)
{
    try {
        CalcHdZd(sd, v, ReadingSetup(), hd, zd);
    } catch (...) {
        hd = zd = 0.0;
        ShowMessage("CalcHdZd");
    }
}

int SurveyAPt(TF1& f1, int n, double& sd, double& hz, double& v, double& hd, double& zd, double& e, double& nn,
              double& z, double& ph, double& pr)
{
    try {
        if (!CurInstrument) return -1;
        double prismH = 0.0, prismR = 0.0;
        if (f1.Pager1->ActivePage() == f1.pSurvey && f1.pSurv->ActivePage() == f1.pSurvMan) {
            prismH = LenientFloat(f1.edPrismH->Text());
            prismR = LenientFloat(f1.edPrismR->Text());
        }
        TSurveyedPoint p;
        if (SurveyAPoint(*CurInstrument, n, ReadingSetup(), prismH, prismR, Pump, p) != 1) return -1;
        sd = p.sd;
        hz = p.hz;
        v = p.v;
        hd = p.hd;
        zd = p.zd;
        e = p.e;
        nn = p.n;
        z = p.z;
        ph = p.ph;
        pr = p.pr;
        return 1;
    } catch (...) {
        ShowMessage("SurveyAPt");
        return -1;
    }
}

int SHV(TF1& f1, TTunPnt& p)
{
    try {
        p.Init();
        double sd, hz, v, hd, zd, e, n, z, ph, pr;
        if (SurveyAPt(f1, 1, sd, hz, v, hd, zd, e, n, z, ph, pr) != 1) return 0;
        if (MeasLogOpen) {
            MeasLog.Write(LogRecordBlock(FormatDateTime("yymmddhhnnss", Now()), sd, hz, v, hd, zd, e, n, z));
            WaitMs(f1, 20);
        }
        p.SetMeasured(sd, hz, v, e, n, z, ph, pr);
        return 1;
    } catch (...) {
        p.Init();
        ShowMessage("SHV");
        return 0;
    }
}

void WaitMs(TF1&, int ms) { WaitTicks(ms, Instrex::TickCount, Pump); }

void ShowMeasOffsets(TF1& f1)
{
    f1.lblRealEOff->SetCaption("0.0000");
    f1.lblRealCOff->SetCaption("0.0000");
    for (TLabel* l : {f1.lblCenterOff, f1.lblEleOff, f1.lblAEle, f1.lblTEle}) l->SetHint("0.000");
    const bool second = f1.cbDblSectM->Checked() && f1.cbDblSectMView->Checked() && Sel2Meas2ndValid;
    const TTunPnt& shown = second ? CurTunPnt2nd : CurTunPnt;
    const TTunPnt& other = second ? CurTunPnt : CurTunPnt2nd;
    const TSel2Meas& otherTarget = second ? CurSel2Meas : CurSel2Meas2nd;
    f1.lblRealEOff->SetCaption(F4(shown.eoff));
    f1.lblRealCOff->SetCaption(F4(shown.coff));
    f1.lblRealEOff->SetHint(F4(other.eoff));
    f1.lblRealCOff->SetHint(F4(other.coff));
    const TSel2Meas& target = second ? CurSel2Meas2nd : CurSel2Meas;
    f1.lblCenterOff->SetCaption(FormatFloat("0.000", target.HOff));
    f1.lblEleOff->SetCaption(FormatFloat("0.000", target.VOff));
    f1.lblAEle->SetCaption(FormatFloat("0.000", target.Elev));
    f1.lblTEle->SetCaption(FormatFloat("0.000", target.CentElev));
    f1.lblCenterOff->SetHint(FormatFloat("0.000", otherTarget.HOff));
    f1.lblEleOff->SetHint(FormatFloat("0.000", otherTarget.VOff));
    f1.lblAEle->SetHint(FormatFloat("0.000", otherTarget.Elev));
    f1.lblTEle->SetHint(FormatFloat("0.000", otherTarget.CentElev));
}

int MeasurePoint(TF1& f1, int index)
{
    (void)index;
    try {
        // The driver is tested under an automatic run too: a reset may have freed it.
        if (!CurInstrument || (!AutoRunning && f1.btnLink->Caption() != "연결 해제")) {
            MessageBox("장비를 연결해 주세요!", "주의", WarnFlags);
            return -1;
        }
        // An automatic run reads its station from the data page and its layer from its own page,
        // and reports on its own labels.
        const bool autoRun = AutoRunning != 0;
        double sta = autoRun ? LenientFloat(f1.edCurSta->Hint()) : LenientFloat(f1.edMeasSta->Text());
        // A reading is the station's: a box left empty or holding no number would make it station 0's.
        if (!autoRun && !StationOfBox(f1.edMeasSta->Text(), sta)) return -1;
        const int layer = autoRun ? AutoPageLayer(f1) : PageLayer(f1);
        TLabel* msg = autoRun ? f1.lblMsgA : f1.lblMsg;
        TLabel* msg2 = autoRun ? f1.lblMsgA2nd : f1.lblMsg2nd;
        msg->SetCaption(autoRun ? "측점 측정 [ " + std::to_string(index + 1) + "/" + std::to_string(AutoPntTotal) + " ]"
                                : std::string("측점 측정"));
        msg2->SetCaption("");
        Repaint(msg);
        Repaint(msg2);

        if (SHV(f1, CurTunPnt) != 1) {
            // Nothing measured: neither point may be registered, and no value of the reading before
            // stays on show as if it were this one's.
            CurTunPnt.err_no = -10000;
            CurTunPnt2nd.err_no = -10000;
            ShowNoReading(f1, autoRun);
            if (!autoRun) {
                f1.lblMsg->SetCaption("측정 실패");
                f1.lblMsg2nd->SetCaption("");
            }
            return -1;
        }
        ReduceAndShowReading(f1, sta, layer);
        return 1;
    } catch (...) {
        ShowMessage("Error - 89");
        return -1;
    }
}

namespace {

// The reading 측정 결과 shows, as it was measured, while it shows one.
std::optional<TTunPnt> ShownReading;

bool SameReading(const TTunPnt& a, const TTunPnt& b)
{
    return a.e == b.e && a.n == b.n && a.z == b.z && a.TargetSta == b.TargetSta && a.Which == b.Which;
}

// The reduction of CurTunPnt (`ok` its result) on the page's labels, and an automatic run's.
void ShowReadingResult(TF1& f1, int ok)
{
    ShownReading = CurTunPnt;
    const bool autoRun = AutoRunning != 0;
    TLabel* msg = autoRun ? f1.lblMsgA : f1.lblMsg;
    if (!autoRun) msg->SetCaption("");
    f1.lblRealSta->SetCaption(F4(CurTunPnt.sta));
    f1.lblStaOff->SetCaption(F4(CurTunPnt.diff_sta));
    f1.lblRealEOff->SetCaption(F4(CurTunPnt.eoff));
    f1.lblRealCOff->SetCaption(F4(CurTunPnt.coff));
    f1.lblX->SetCaption(F4(CurTunPnt.sect_x));
    f1.lblY->SetCaption(F4(CurTunPnt.sect_y));
    f1.lblBTH->SetCaption(CurTunPnt.bt_elev < -9999 ? "-" : F4(CurTunPnt.bt_elev));
    if (autoRun) f1.lblAStaDiff->SetCaption(F3(CurTunPnt.diff_sta));
    f1.lblRdOff->SetCaption("-");
    f1.lblRdOff->SetFontColor(clRed);
    if (ok != 1) {
        msg->SetCaption(ReductionFailureText(CurTunPnt.err_no));
    } else {
        if (OffsetMissing(CurTunPnt.TargetSta, false, CurTunPnt)) msg->SetCaption("이격량이 없슴!");
        for (TLabel* l : {f1.lblRdOff, autoRun ? f1.lblARd : nullptr}) {
            if (!l) continue;
            l->SetCaption(F4(CurTunPnt.rdoff));
            if (CurTunPnt.rdoff > 0) l->SetFontColor(clBlue);
        }
    }
}

} // namespace

void ReduceAndShowReading(TF1& f1, double sta, int layer)
{
    const bool autoRun = AutoRunning != 0;
    TLabel* msg2 = autoRun ? f1.lblMsgA2nd : f1.lblMsg2nd;
    f1.lblMsg->SetCaption("");
    f1.lblMsg2nd->SetCaption("");
    CurTunPnt.TargetSta = sta;
    CurTunPnt.Which = layer;
    f1.lblN->SetCaption(F4(CurTunPnt.n));
    f1.lblE->SetCaption(F4(CurTunPnt.e));
    f1.lblZ->SetCaption(F4(CurTunPnt.z));
    for (TLabel* l : {f1.lblRealSta, f1.lblStaOff, f1.lblRealEOff, f1.lblRealCOff, f1.lblX, f1.lblY})
        l->SetCaption("0.0000");
    f1.lblRealEOff->SetHint("0.0000");
    f1.lblRealCOff->SetHint("0.0000");
    f1.lblBTH->SetCaption("-");
    f1.lblBTH2->SetCaption("-");
    f1.lblRdOff->SetCaption("-");
    f1.lblRdOff->SetFontColor(clRed);
    f1.lblRdOff2->SetCaption("-");
    f1.lblRdOff2->SetFontColor(RGBColor(255, 0, 255));
    f1.lblMsg2nd->SetCaption(" ");
    if (autoRun) {
        f1.lblARd->SetCaption("-");
        f1.lblARd->SetFontColor(clRed);
        f1.lblARd2->SetCaption("-");
        f1.lblARd2->SetFontColor(RGBColor(255, 0, 255));
        f1.lblMsgA2nd->SetCaption(" ");
    }

    ShowReadingResult(f1, ProcessAPoint(f1, &CurTunPnt, false, false));

    CurTunPnt2nd.Init();
    if ((f1.cbDblSectA->Checked() || f1.cbDblSectM->Checked()) && Sel2Meas2ndValid) {
        TTunPnt& p2 = CurTunPnt2nd;
        p2.err_no = -10000;
        p2.SetMeasured(CurTunPnt.sd, CurTunPnt.hzrad, CurTunPnt.vrad, CurTunPnt.e, CurTunPnt.n, CurTunPnt.z,
                       CurTunPnt.PH, CurTunPnt.PR);
        // The second point belongs to the second target and the measuring layer, so its station
        // difference and its file are right.
        p2.TargetSta = CurSel2Meas2nd.Sta;
        p2.Which = layer;
        const int ok2 = ProcessAPoint(f1, &p2, false, true);
        f1.lblRealEOff->SetHint(F4(p2.eoff));
        f1.lblRealCOff->SetHint(F4(p2.coff));
        f1.lblBTH2->SetCaption(p2.bt_elev < -9999 ? "-" : F4(p2.bt_elev));
        if (ok2 != 1) {
            msg2->SetCaption(ReductionFailureText(p2.err_no));
        } else {
            if (OffsetMissing(CurTunPnt.TargetSta, true, p2)) msg2->SetCaption("이격량이 없슴");
            for (TLabel* l : {f1.lblRdOff2, autoRun ? f1.lblARd2 : nullptr}) {
                if (!l) continue;
                l->SetCaption(F4(p2.rdoff));
                if (p2.rdoff > 0) l->SetFontColor(clLime);
            }
        }
    } else {
        CurTunPnt2nd.err_no = -10000;
    }

    ReadingReduced(f1, false);
    const TViewContext ctx = f1.ViewContext();
    DrawInstrumentPoint(ctx);
    DrawInstrumentToPointLine(ctx);
    DrawMeasuredPoint(ctx);
    if (!AutoRunning) ShowMeasOffsets(f1);
}

void ReadingSaved(bool second) { (second ? CurTunPnt2nd : CurTunPnt).err_no = -10000; }

namespace {
// The design the last reading was reduced against, and whether its offsets were looked up at its
// nominal station (a reading taken by blast marking).
std::uint64_t ReadingDesign = 0;
bool ReadingAtNominal = false;
} // namespace

void ReadingReduced(TF1& f1, bool atNominal)
{
    ReadingDesign = DesignNow(f1);
    ReadingAtNominal = atNominal;
}

namespace {

void ReduceReadingAgain(TF1& f1, bool ofThePage)
{
    if (ofThePage && !ReadingAtNominal) {
        ReduceAndShowReading(f1, CurTunPnt.TargetSta, CurTunPnt.Which);
        return;
    }
    const int ok = ProcessAPoint(f1, &CurTunPnt, ReadingAtNominal, false);
    // A reading of 측정 or of a run is the one 측정 결과 shows (blast marking shows its own): no result
    // of the design before stays there.
    if (!ReadingAtNominal) ShowReadingResult(f1, ok);
    ReadingReduced(f1, ReadingAtNominal);
}

} // namespace

void ReduceReadingAgainIfDesignChanged(TF1& f1, bool ofThePage)
{
    if (CurTunPnt.err_no < -9999 || DesignNow(f1) == ReadingDesign) return;
    ReduceReadingAgain(f1, ofThePage);
}

void ShowReadingAgainIfDesignChanged(TF1& f1, bool ofThePage)
{
    if (AutoRunning || !ShownReading || !SameReading(*ShownReading, CurTunPnt) || DesignNow(f1) == ReadingDesign)
        return;
    // A reading written to its file already is shown again, but registered no more.
    const bool saved = CurTunPnt.err_no < -9999, savedSecond = CurTunPnt2nd.err_no < -9999;
    ReduceReadingAgain(f1, ofThePage);
    if (saved) ReadingSaved(false);
    if (savedSecond) ReadingSaved(true);
}

void ForgetShownReading() { ShownReading.reset(); }

namespace {
// The target a reading belongs to: the program's where it is the reading's station and layer and
// names the section the design gives it (the one the reading was reduced against), else one made
// for them now.
TGridTarget ReadingTarget(TF1& f1, bool second)
{
    const TTunPnt& p = second ? CurTunPnt2nd : CurTunPnt;
    const TSel2Meas& program = second ? CurSel2Meas2nd : CurSel2Meas;
    TGridTarget t;
    t.Second = second;
    TSel2Meas made;
    const bool built = MakeMeasuringTarget(f1, p.Which, p.TargetSta, second, made) == Sel2MeasBuilt;
    if (program.Sta == p.TargetSta && program.Layer == p.Which && (!built || program.SectName == made.SectName)) {
        t.Set = true;
        t.Target = program;
    } else if (built) {
        t.Set = true;
        t.Target = made;
    }
    return t;
}
// Whether the grid takes a reading of `target`: its points are of that target, and still lie on its
// section as registered now (a section registered again since would mix two shapes in one file).
bool GridTakesReading(TF1& f1, bool second, const TGridTarget& target)
{
    if (!GridTakesTarget(f1, second, target, "측정 대상", "등록하지 않았습니다.")) return false;
    const TGridTarget held = GridTarget(f1, second);
    if (!held.Set) return true;
    const std::string changed =
        SectionChangedText(AllGridPoints(f1, second), held.Target, IsShaft != 0, f1.SettingsPath, "등록하지 않았습니다.");
    if (changed.empty()) return true;
    MessageBox(changed, "주의", WarnFlags);
    return false;
}
} // namespace

void RegisterPoint(TF1& f1)
{
    try {
        const bool dbl = f1.cbDblSectA->Checked() || f1.cbDblSectM->Checked();
        const bool withSecond = dbl && Sel2Meas2ndValid && CurTunPnt2nd.err_no >= -9999;
        const bool withMain = CurTunPnt.err_no >= -9999;
        // A grid holds the points of one target: a reading of another section (a second section's
        // file opened on the data page at this station) is refused, both named.
        const TGridTarget main = withMain ? ReadingTarget(f1, false) : TGridTarget{};
        const TGridTarget second = withSecond ? ReadingTarget(f1, true) : TGridTarget{};
        if (withMain && !GridTakesReading(f1, false, main)) return;
        if (withSecond && !GridTakesReading(f1, true, second)) return;
        if (withSecond) AddTunPntToGrid(f1, true, CurTunPnt2nd, second);
        if (withMain) AddTunPntToGrid(f1, false, CurTunPnt, main);
        const TViewContext ctx = f1.ViewContext();
        const bool secondView = ((f1.cbDblSectA->Checked() && f1.cbDblSectAView->Checked()) ||
                                 (f1.cbDblSectM->Checked() && f1.cbDblSectMView->Checked())) &&
                                Sel2Meas2ndValid;
        if (secondView)
            DrawDataGrid2nd(ctx);
        else
            DrawDataGrid(ctx);
    } catch (...) {
        ShowMessage("Error - 90");
    }
}
