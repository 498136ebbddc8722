// One drag step of mouse editing on a measured section of 500 points: the picked point put at the
// mouse, re-reduced, written back, its marks replaced, and the paint that follows (the events the
// step leaves are processed, as the program's event loop does). The point follows the mouse when
// a step stays well below a frame (16 ms). For comparison, the same step with the whole section
// view repainted.
#include "Fm1.h"
#include "FVer.h"
#include "MeasuredGrid.h"
#include "MeasTarget.h"
#include "MeasuredOpen.h"
#include "ModelGlobals.h"
#include "Reduction.h"
#include "ScriptedDialogs.h"
#include "Sect.h"
#include "SectSelect.h"
#include "TRoad.h"
#include "TSeg.h"
#include "ViewFrames.h"
#include "fmFrameBox.h"

#include <QApplication>
#include <QEvent>
#include <benchmark/benchmark.h>

#include <cmath>
#include <cstdlib>
#include <numbers>
#include <string>
#include <vector>

namespace {

constexpr double kR = 5.0;
constexpr double kSta = 100.0;
constexpr int kPoints = 500;

TF1 *Window = nullptr;

// A circle of radius kR about the section origin, registered as the shotcrete outline of "B".
void CircleSection()
{
    TSect &s = *SectList[FindSectIndex("B", true)];
    const double pts[3][2] = {{0.0, kR}, {kR, 0.0}, {0.0, -kR}};
    for (int k = 0; k < 2; ++k) {
        TSeg seg;
        MakeSectArcSeg(seg, kR, 0.0, 0.0, -pts[k][0], pts[k][1], -pts[k + 1][0], pts[k + 1][1]);
        s.InsertSeg(-1, 1, seg, -1);
        MakeSectArcSeg(seg, kR, 0.0, 0.0, pts[k][0], pts[k][1], pts[k + 1][0], pts[k + 1][1]);
        s.InsertSeg(-1, 1, seg, 1);
    }
}

// 500 points around the circle, 0.2 m out, reduced and put into the grid; the section shown.
void OpenSection(TF1 &f)
{
    Road = CreateTRoad();
    Road->AddLine(0, 0, 0, 300, 0, 300, -1);
    Road->AddLineV(0, 50, 300, 50, 0);
    CircleSection();
    SelTable.Add(0, 300, "B", "");
    MakeSel2Meas(1, &CurSel2Meas, kSta, false, false, f.SettingsPath);
    GetSectSegList(FindSectIndex("B", false), 1, 0, SegL, SegR);
    std::vector<TTunPnt> pnts;
    const TReduceMode mode = ProgramReduceMode();
    for (int i = 0; i < kPoints; ++i) {
        const double a = -2.9 + 5.8 * i / (kPoints - 1);
        TTunPnt p;
        p.TargetSta = kSta;
        p.Which = 1;
        p.SetMeasured(0, 0, 0, (kR + 0.2) * std::sin(a), kSta, 50 + (kR + 0.2) * std::cos(a), 0, 0);
        ProcessAPoint(&p, false, false, mode);
        pnts.push_back(p);
    }
    TunPntsToGrid(f, pnts, false);
    ShowMeasuredSection(f);
    f.MouseEditRow = kPoints / 2;
}

// Counts the paints of a widget.
class PaintCounter : public QObject {
public:
    int paints = 0;
    bool eventFilter(QObject *, QEvent *e) override
    {
        paints += e->type() == QEvent::Paint;
        return false;
    }
};

void DragStep(benchmark::State &state)
{
    TF1 &f = *Window;
    PaintCounter counter;
    SectionFrame->sgPaintBox->installEventFilter(&counter);
    QApplication::processEvents();
    counter.paints = 0;
    double out = 0.0;
    for (auto _ : state) {
        out = out > 0.3 ? 0.1 : out + 0.01;
        MoveTunPntToMouse(f, 0.0, kR + out);
        QApplication::processEvents();
    }
    SectionFrame->sgPaintBox->removeEventFilter(&counter);
    // One paint of the section view per step, else the step did not show the move.
    state.counters["paints"] = benchmark::Counter(counter.paints, benchmark::Counter::kAvgIterations);
}
BENCHMARK(DragStep)->Unit(benchmark::kMillisecond);

void DragStepWithFullRepaint(benchmark::State &state)
{
    TF1 &f = *Window;
    double out = 0.0;
    for (auto _ : state) {
        out = out > 0.3 ? 0.1 : out + 0.01;
        MoveTunPntToMouse(f, 0.0, kR + out);
        SectionFrame->sgPaintBox->repaint();
    }
}
BENCHMARK(DragStepWithFullRepaint)->Unit(benchmark::kMillisecond);

} // namespace

int main(int argc, char **argv)
{
    setenv("QT_QPA_PLATFORM", "offscreen", 0);
    std::string home = "/tmp/gallerix-bench.XXXXXX";
    if (!std::getenv("GALLERIX_HOME") && mkdtemp(home.data()))
        setenv("GALLERIX_HOME", home.c_str(), 1);
    QApplication app(argc, argv);
    ScriptedDialogs dialogs;
    InstallDialogs(&dialogs);
    dialogs.AnswerModal(mrNone, [](TForm &form) { dynamic_cast<TFmVer &>(form).AdvGlowButton1->UserClick(); });
    TF1 f;
    f.FormShow();
    f.ProjectFile = "bench.tpf";
    f.resize(1366, 768);
    f.show();
    QApplication::processEvents();
    Window = &f;
    // The measured-data page in front with mouse editing on, as when a user drags a point.
    f.Pager1->SetActivePage(f.pSurvey);
    f.pSurv->SetActivePage(f.pSurvData);
    f.cbMouseRD->SetChecked(true);
    QApplication::processEvents();
    OpenSection(f);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    InstallDialogs(nullptr);
    return 0;
}
