// The 3D page's station range apply over a 1 km tunnel with rings every metre and 150 pieces
// per half outline (about 300,000 faces): the faces model alone, the whole apply into Frame3D,
// and one repaint of the 3D view. Single-threaded, on Qt's offscreen platform.
#include "Draw3D.h"
#include "Faces3D.h"
#include "FVer.h"
#include "Fm1.h"
#include "ModelGlobals.h"
#include "ScriptedDialogs.h"
#include "Sect.h"
#include "TRoad.h"
#include "ViewFrames.h"
#include "fmFrameBox.h"

#include <QApplication>

#include <benchmark/benchmark.h>

#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <memory>
#include <string>

namespace {

// Line due north for 400 m, then a right-hand curve of radius 500 m to station 1000; a 1 %
// grade; a circular shotcrete outline of radius 5 m over the whole length.
void Tunnel1km()
{
    ResetModelGlobals();
    Road = CreateTRoad();
    Road->AddLine(0, 0, 0, 400, 0, 400, -1);
    const double a = 600.0 / 500.0;
    Road->AddCircle(400, 0, 400, 1000, 500 - 500 * std::cos(a), 400 + 500 * std::sin(a), 500, -1);
    Road->AddLineV(0, 50, 1000, 60, 1);
    TSect &s = *SectList[FindSectIndex("A", true)];
    const double r = 5.0;
    const double pts[3][2] = {{0.0, r}, {r, 0.0}, {0.0, -r}};
    for (int k = 0; k < 2; ++k) {
        TSeg piece;
        MakeSectArcSeg(piece, r, 0, 0, -pts[k][0], pts[k][1], -pts[k + 1][0], pts[k + 1][1]);
        s.InsertSeg(-1, 1, piece, -1);
        MakeSectArcSeg(piece, r, 0, 0, pts[k][0], pts[k][1], pts[k + 1][0], pts[k + 1][1]);
        s.InsertSeg(-1, 1, piece, 1);
    }
    SelTable.Add(0, 1000, "A", "");
}

// The main window with the 3D page on show; made in main once the application exists.
TF1 *gWindow = nullptr;
TF1 &Window() { return *gWindow; }

void BM_FacesModel(benchmark::State &state)
{
    Tunnel1km();
    std::size_t faces = 0;
    for (auto _ : state) {
        faces = 0;
        Build3DFaces(1, 0, 1000, 1.0, 150, TReduceMode{}, "", [&](const T3DFace &) { ++faces; });
    }
    state.counters["faces"] = static_cast<double>(faces);
}
BENCHMARK(BM_FacesModel)->Unit(benchmark::kMillisecond)->Iterations(2);

void BM_RangeApply(benchmark::State &state)
{
    Tunnel1km();
    TF1 &f = Window();
    ScriptedDialogs dialogs;  // nothing may ask or tell: a failed design would
    dialogs.SetFailureHandler([&state](const std::string &m) { state.SkipWithError(m.c_str()); });
    f.edSSta3D->SetText("0");
    f.edESta3D->SetText("1000");
    f.edInc3D->SetText("1");
    for (auto _ : state)
        f.AdvGlowButton69Click();
    std::size_t faces = 0;
    for (const CadEntity &e : Frame3D->GetCADImage()->Entities)
        faces += e.layer == Layer3DFaces;
    state.counters["faces"] = static_cast<double>(faces);
    state.counters["entities"] = Frame3D->EntityCount();
}
BENCHMARK(BM_RangeApply)->Unit(benchmark::kMillisecond)->Iterations(2);

void BM_Repaint3DView(benchmark::State &state)
{
    TF1 &f = Window();
    if (!Frame3D->GetCADImage() || Frame3D->EntityCount() < 1000) {
        Tunnel1km();
        ScriptedDialogs dialogs;
        f.edSSta3D->SetText("0");
        f.edESta3D->SetText("1000");
        f.edInc3D->SetText("1");
        f.AdvGlowButton69Click();
    }
    CadNavigator &nav = *Frame3D->sgPaintBox;
    if (!nav.isVisible())
        state.SkipWithError("the 3D view is not on show");
    for (auto _ : state) {
        nav.repaint();
        benchmark::DoNotOptimize(&nav);
    }
    state.counters["width"] = nav.width();
    state.counters["height"] = nav.height();
}
BENCHMARK(BM_Repaint3DView)->Unit(benchmark::kMillisecond)->Iterations(3);

}  // namespace

int main(int argc, char **argv)
{
    // Headless, and the program folder in a fresh temporary place of its own.
    setenv("QT_QPA_PLATFORM", "offscreen", 0);
    std::string home = (std::filesystem::temp_directory_path() / "gallerix-bench-XXXXXX").string();
    if (!mkdtemp(home.data()))
        return 1;
    setenv("GALLERIX_HOME", home.c_str(), 1);
    QApplication app(argc, argv);
    {
        // The first show asks for the work mode: a general tunnel.
        ScriptedDialogs start;
        start.AnswerModal(mrNone, [](TForm &form) { dynamic_cast<TFmVer &>(form).AdvGlowButton1->UserClick(); });
        TF1 window;
        window.FormShow();
        window.resize(1366, 768);
        window.show();
        window.Pager1->SetActivePage(window.pPrint);
        window.pReport->SetActivePage(window.p3D);
        QApplication::processEvents();
        gWindow = &window;
        benchmark::Initialize(&argc, argv);
        benchmark::RunSpecifiedBenchmarks();
        benchmark::Shutdown();
        gWindow = nullptr;
        ResetModelGlobals();
    }
    std::filesystem::remove_all(home);
    return 0;
}
