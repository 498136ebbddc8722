// The section view is one frame that several pages draw into. Each page shows its own drawing
// when it is shown, whichever page drew last: what a page drew is kept when it is left and
// brought back, zoom and marks with it, when it is shown again, while what it was drawn from is
// as it was; otherwise the page draws it again as the design gives it now.
#include "Fm1.h"

#include "AutoRun.h"
#include "BlastPage.h"
#include "DesignFingerprint.h"
#include "Fingerprint.h"
#include "MeasuredGrid.h"
#include "MeasGridDraw.h"
#include "MeasuredOpen.h"
#include "Measure.h"
#include "SectionEditing.h"
#include "SectionStations.h"
#include "StdPage.h"
#include "ViewFrames.h"
#include "fmFrameBox.h"

#include <map>
#include <optional>
#include <vector>

namespace {

// A page's drawing as it left it, and one number for what it was drawn from.
struct KeptPage {
    TKeptDrawing drawing;
    std::uint64_t source = 0;
};

struct PageDrawings {
    TPage* shown = nullptr;  // the page the view is shown for
    // The view as that page found it, to tell whether it drew.
    unsigned id = 0;
    int entities = 0;
    std::vector<TTmpEntity> marks;
    std::map<const TPage*, KeptPage> kept;
    // The drawing the scan page found: its station is drawn for itself, and the pages shown
    // after it find the view as they left it.
    std::optional<TKeptDrawing> underScan;
};

PageDrawings Pages;

// The page at the level the section view is docked at: a survey page, a base-data page, 스캔.
TPage* PageOfSectionView(const TF1& f)
{
    TPage* top = f.Pager1->ActivePage();
    if (top == f.pSurvey) return f.pSurv->ActivePage();
    if (top == f.pBaseData) return f.pBaseDataEd->ActivePage();
    return top;
}

void RememberFound(PageDrawings& s)
{
    s.id = SectionFrame->ResetCount();
    s.entities = SectionFrame->EntityCount();
    s.marks.clear();
    for (const auto& e : SectionFrame->Overlay) s.marks.push_back(*e);
}

bool DrewSinceFound(const PageDrawings& s)
{
    if (SectionFrame->ResetCount() != s.id || SectionFrame->EntityCount() != s.entities) return true;
    if (SectionFrame->Overlay.size() != s.marks.size()) return true;
    for (std::size_t i = 0; i < s.marks.size(); ++i)
        if (!(*SectionFrame->Overlay[i] == s.marks[i])) return true;
    return false;
}

// The measuring pages show one target and one grid of points: what one of them draws is the
// others' too.
bool MeasuringPage(const TF1& f, const TPage* p) { return p == f.pSurvMan || p == f.pSurvData || p == f.pSurvAuto; }

// What a page's drawing is drawn from, as one number: the design (a section registered again, a
// table applied, another project); for the section editor its registered sections and its own
// lists, which the measuring page's target fills as well.
std::uint64_t DrawingSource(TF1& f, const TPage* p)
{
    TFingerprint source;
    if (p == f.pSection) {
        source.Add(SectionsFingerprint());
        for (const auto& kind : f.SectEditLists)
            for (const TSegList& list : kind) {
                source.Add(static_cast<int>(list.size()));
                for (const TSeg& piece : list) source.Add(piece);
            }
        return source.Value();
    }
    source.Add(DesignNow(f));
    if (p == f.pSurvData) {
        // The data page draws its grid's points over their own section: a grid filled or emptied
        // elsewhere since (a reading registered on 측정, another station handed over) is drawn anew,
        // never brought back as an older drawing of points no longer there.
        const TGridTarget own = GridTarget(f, false);
        source.Add(own.Set);
        source.Add(own.Target.Sta);
        source.Add(static_cast<int>(own.Target.Layer));
        source.Add(own.Target.SectName);
        source.Add(own.Second);
        const TStringGrid* g = f.DataGrid;
        source.Add(g->RowCount());
        for (int r = 1; r < g->RowCount(); ++r)
            for (int c = 1; c < g->ColCount(); ++c) source.Add(g->Cell(c, r));
    }
    return source.Value();
}

// A page whose kept drawing is of something since changed draws its own again.
void DrawAgain(TF1& f, const TPage* p)
{
    if (p == f.pSurvMan)
        RedrawManualMeasuringView(f);
    else if (p == f.pSurvData || p == f.pSurvAuto)
        ShowMeasuredSection(f);
    else if (p == f.pSurvBalpa)
        RedrawBlastView(f);
    else if (p == f.pSurvStd)
        RedrawStdView(f);
    else if (p == f.pSection)
        RedrawSectionEditorView(f);
    else if (p == f.pSectSta)
        RedrawSectStaView(f);
    else
        SectionFrame->ResetDrawing();
}

void Keep(TF1& f, PageDrawings& s, const TPage* p, TKeptDrawing drawing)
{
    s.kept[p] = {std::move(drawing), DrawingSource(f, p)};
}

void Leave(TF1& f, PageDrawings& s)
{
    TPage* p = s.shown;
    if (p && p != f.pScan) {
        const bool drew = DrewSinceFound(s);
        if (drew || s.kept.count(p)) {
            if (std::optional<TKeptDrawing> k = SectionFrame->KeepDrawing()) {
                Keep(f, s, p, *k);
                // 측정's drawing of another station than the grid's points (a station handed over
                // from 스캔) is not the data page's: that page keeps the drawing of its points.
                const bool dataToo = p != f.pSurvMan || ManualViewIsOfTheGrid(f);
                if (drew && MeasuringPage(f, p))
                    for (const TPage* q : {f.pSurvMan, f.pSurvData, f.pSurvAuto})
                        if (q != f.pSurvData || dataToo) Keep(f, s, q, *k);
            }
        }
    }
    if (p == f.pScan && s.underScan && DrewSinceFound(s)) SectionFrame->BringBack(*s.underScan);
    s.underScan.reset();
}

void Show(TF1& f, PageDrawings& s, TPage* p)
{
    s.shown = p;
    bool again = false;
    if (p == f.pScan) {
        s.underScan = SectionFrame->KeepDrawing();
    } else if (const auto k = s.kept.find(p); k != s.kept.end()) {
        again = k->second.source != DrawingSource(f, p);
        if (again)
            s.kept.erase(k);
        else
            SectionFrame->BringBack(k->second.drawing);
    }
    RememberFound(s);
    // 측정 데이터 shows the points its grid holds: not those another page left in the view, nor a
    // drawing of points its grid has let go since (a save, a question answered 아니요).
    if (!again && p == f.pSurvData && !SectionViewShowsDataGrid(f.ViewContext())) again = true;
    if (p == f.pSurvData) AreasFollowDesign(f);
    // Drawn after the view was taken as found: what the page draws now is its own, kept when left.
    if (again) DrawAgain(f, p);
}

void PageChanged(TF1& f)
{
    if (FramesCreated == 0 || !SectionFrame) return;
    TPage* p = PageOfSectionView(f);
    if (p == Pages.shown) return;
    // A running job draws into the view as it goes: what is shown stays.
    if (AutoRunning) {
        Pages.shown = p;
        Pages.underScan.reset();
        RememberFound(Pages);
        return;
    }
    Leave(f, Pages);
    Show(f, Pages, p);
}

} // namespace

void ConnectSectionViewPages(TF1& f)
{
    // Before the pages' own show handlers, which find their drawing in the view. The pager
    // briefly puts its old page back while it asks its guard; only the page it ends on counts.
    for (TPager* pager : {f.Pager1, f.pBaseDataEd, f.pSurv})
        QObject::connect(pager, &QTabWidget::currentChanged, &f, [&f, pager](int index) {
            if (index == pager->currentIndex()) PageChanged(f);
        });
}

void KeepSectionViewFor(TF1& f1, const TPage* page)
{
    if (FramesCreated == 0 || !SectionFrame) return;
    if (std::optional<TKeptDrawing> k = SectionFrame->KeepDrawing()) Pages.kept[page] = {*k, DrawingSource(f1, page)};
}

void ForgetSectionViewPages(TF1* f)
{
    Pages = {};
    ForgetManualMeasuringView();
    ForgetStdPage(f);
    if (!f || FramesCreated == 0 || !SectionFrame) return;
    Pages.shown = PageOfSectionView(*f);
    RememberFound(Pages);
}
