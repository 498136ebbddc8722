// Marking (setting out) the blast points of GridBL at the blasting station: the one point of the
// start number, or a run of rows with a pause between them; in measuring mode the marked spot is
// read once and its deviation from the design point written back into the grid.
#include "AutoRun.h"
#include "BlastPage.h"
#include "Fm1.h"
#include "Format.h"
#include "InstState.h"
#include "Instrex.h"
#include "Measure.h"
#include "ModelBinding.h"
#include "ModelGlobals.h"
#include "SurveyDraw.h"
#include "ViewFrames.h"
#include "fmFrameBox.h"

#include <QCoreApplication>

#include <algorithm>

namespace {

enum : int { ColX = 1, ColY = 2, ColDX = 3, ColDY = 4, ColSta = 5 };

// What became of one point.
enum class TMarkResult { Marked, NoPosition, NoReading, Stopped };

std::string F4(double v) { return FormatFloat("0.0000", v); }

class TBlastMarking {
public:
    TBlastMarking(TF1& f1, double station, bool withStops) : f1_(f1), sta_(station), withStops_(withStops) {}

    // The stop check of a run: pending messages first, then the latched stop button.
    bool Stopped()
    {
        if (!withStops_) return false;
        QCoreApplication::processEvents();
        return f1_.btnStopBL->Down();
    }

    TMarkResult Mark(int row)
    {
        TStringGrid& g = *f1_.GridBL;
        const double sta = sta_;
        const double x = LenientFloat(g.Cell(ColX, row)), y = LenientFloat(g.Cell(ColY, row));
        double e = 0.0, n = 0.0, z = 0.0;
        if (CalcSectNEZ(e, n, sta, x, y, z, BlastReduceMode(f1_)) != 1) return TMarkResult::NoPosition;
        if (Stopped()) return TMarkResult::Stopped;
        ShowCoordinates(f1_.lblN0, f1_.lblE0, f1_.lblZ0, n, e, z);
        for (TLabel* l : {f1_.lblN1, f1_.lblE1, f1_.lblZ1}) {
            l->SetCaption("0.0");
            l->repaint();
        }
        if (Stopped()) return TMarkResult::Stopped;
        // An instrument that cannot turn is aimed by hand at the coordinates shown.
        if (CurInstrument && CurInstrument->IsServo) AutoMoveToByNEZ(f1_, n, e, z);
        if (Stopped()) return TMarkResult::Stopped;
        if (!f1_.cbMeasureBL->Checked()) return TMarkResult::Marked;

        double sd, hz, v, hd, zd, me, mn, mz, ph, pr;
        if (SurveyAPt(f1_, 1, sd, hz, v, hd, zd, me, mn, mz, ph, pr) != 1) return TMarkResult::NoReading;
        if (Stopped()) return TMarkResult::Stopped;
        CurTunPnt.Init();
        // A spot measured here has no second-section twin: F9 must not register the last one
        // measured on 측정 beside it.
        CurTunPnt2nd.err_no = -10000;
        CurTunPnt.SetMeasured(sd, hz, v, me, mn, mz, ph, pr);
        CurTunPnt.TargetSta = sta;
        CurTunPnt.Which = f1_.rb_bl_esl->ItemIndex();
        const int reduced = ProcessAPoint(f1_, &CurTunPnt, true, false);
        ReadingReduced(f1_, true);
        if (Stopped()) return TMarkResult::Stopped;
        // The deviation needs the spot's station and section position only; a spot off the
        // outline's reach (a hole in the face) still has them. Without them the cells stay empty
        // rather than showing the reset record's zeros as a result.
        const bool placed = reduced == 1 || CurTunPnt.err_no == 3 || CurTunPnt.err_no == 4;
        g.SetCell(ColDX, row, placed ? F4(CurTunPnt.sect_x - x) : "");
        g.SetCell(ColDY, row, placed ? F4(CurTunPnt.sect_y - y) : "");
        g.SetCell(ColSta, row, placed ? F4(CurTunPnt.sta) : "");
        if (Stopped()) return TMarkResult::Stopped;
        ShowCoordinates(f1_.lblN1, f1_.lblE1, f1_.lblZ1, mn, me, mz);
        if (Stopped()) return TMarkResult::Stopped;
        const TViewContext ctx = f1_.ViewContext();
        DrawInstrumentPoint(ctx);
        DrawInstrumentToPointLine(ctx);
        if (Stopped()) return TMarkResult::Stopped;
        if (SectionFrame) {
            SectionFrame->RemoveOverlay("BL1");
            if (placed) {
                SectionFrame->AddOverlayPoint(6, clRed, CurTunPnt.sect_x, CurTunPnt.sect_y, 10, "BL1", "BL1");
                SectionFrame->AddOverlayLine(clBlue, 0, x, y, CurTunPnt.sect_x, CurTunPnt.sect_y, "BL1", "BL1");
            }
            SectionFrame->sgPaintBoxPaint();
        }
        if (Stopped()) return TMarkResult::Stopped;
        return TMarkResult::Marked;
    }

private:
    static void ShowCoordinates(TLabel* ln, TLabel* le, TLabel* lz, double n, double e, double z)
    {
        ln->SetCaption(F4(n));
        le->SetCaption(F4(e));
        lz->SetCaption(F4(z));
        for (TLabel* l : {ln, le, lz}) l->repaint();
    }

    TF1& f1_;
    double sta_;
    bool withStops_;
};

} // namespace

void TF1::btnMarkingBLClick(TObject*)
{
    // The project reset frees the driver but not the connected mark: both must be there.
    if (btnLink2->Tag() == 0 || !CurInstrument) {
        MessageBox("측량기를 연결해 주세요", "주의", WarnFlags);
        return;
    }
    // The points are placed at the station of the box: one that is no number would aim at station 0.
    double sta = 0.0;
    if (!BlastStation(*this, sta)) return;
    btnMarkingBL->SetCaption("마킹중");
    btnMarkingBL->repaint();
    btnMarkingBL->SetEnabled(false);
    btnStopBL->SetDown(false);
    btnStopBL->repaint();
    try {
        const int pause = LeadingInt(edtIncBL->Text());
        const int first = LeadingInt(edtStartNoBL->Text());
        const int last = LeadingInt(edtEndNoBL->Text());
        if (pause > 0) {
            TBlastMarking marking(*this, sta, true);
            // A row without a point (one inserted empty, or left out) is passed over at
            // once, as the file passes over it: the points below it are marked too.
            for (int row = std::max(first, 1); row <= std::min(last, GridBL->RowCount() - 1); ++row) {
                if (marking.Stopped()) break;
                if (!BlastRowHoldsPoint(*GridBL, row)) continue;
                if (marking.Stopped()) break;
                GridBL->SetCol(3);
                GridBL->SetRow(row);
                GridBL->repaint();
                if (marking.Stopped()) break;
                const TMarkResult r = marking.Mark(row);
                if (r == TMarkResult::Stopped) break;
                if (r != TMarkResult::Marked) continue;
                QCoreApplication::processEvents();
                if (btnStopBL->Down()) break;
                WaitMs(*this, pause * 1000);
            }
        } else if (BlastRowHoldsPoint(*GridBL, first)) {
            TBlastMarking marking(*this, sta, false);
            if (marking.Mark(first) == TMarkResult::NoReading) MessageBox("측정 실패!", "주의", WarnFlags);
        }
    } catch (...) {
        // A failure ends the marking; the buttons are reset below as after any end.
        btnStopBL->SetDown(false);
    }
    btnMarkingBL->SetEnabled(true);
    btnMarkingBL->SetCaption("마킹");
    btnMarkingBL->repaint();
    btnStopBL->SetDown(false);
    btnStopBL->repaint();
}

void TF1::btnStopBLClick(TObject*)
{
    if (!btnStopBL->Down()) btnStopBL->SetDown(true);
}
