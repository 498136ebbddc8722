// The six drawing frames: created on their start panels, moved between the
// pages' host panels with their views kept, freed at shut-down; and the layer
// check boxes of the pages that show the design section.
#include "Fm1.h"

#include "Format.h"
#include "ModelBinding.h"
#include "ModelGlobals.h"
#include "THSegment.h"
#include "TRoad.h"
#include "fmFrameBox.h"

#include <QLayout>
#include <QMouseEvent>
#include <QVBoxLayout>

#include <algorithm>
#include <functional>
#include <initializer_list>

TframePaintBox* PlanFrame = nullptr;
TframePaintBox* ProfileFrame = nullptr;
TframePaintBox* SectionFrame = nullptr;
TframePaintBox* ExportFrame = nullptr;
TframePaintBox* PrintFrame = nullptr;
TframePaintBox* Frame3D = nullptr;

bool UndockAllowed = false;
int pnlR1Frame = 1, pnlR2Frame = 2, pnlR3Frame = 3;

namespace {

// The six in the order they are made and freed.
TframePaintBox** const AllFrames[] = {&PlanFrame, &ProfileFrame, &SectionFrame, &ExportFrame, &PrintFrame, &Frame3D};

// Plan, profile and section are views 1 to 3.
TframePaintBox* FrameOf(TViewKind view) { return FrameOfView(static_cast<int>(view) + 1); }

struct FrameMove {
    TframePaintBox* frame;
    TPanel* host;
};

// Saves the views of `kept`, docks each frame of `moves` into its panel, and
// restores the views of the kept frames that moved: each keeps its centre and
// its zoom relative to the width of its new panel. All moves are done before
// any view is restored, so that a panel that briefly holds two frames (a swap)
// never gives the width a frame is scaled by.
void MoveFrames(TF1& f1, std::initializer_list<TframePaintBox*> kept, std::initializer_list<FrameMove> moves)
{
    for (TframePaintBox* frame : kept)
        if (frame) frame->SaveView();
    std::vector<TframePaintBox*> moved;
    for (const FrameMove& m : moves)
        if (DockFrame(f1, m.frame, m.host)) moved.push_back(m.frame);
    // The new panels lay their frames out now, shown or not, so that the
    // widths the views are restored with are the final ones.
    for (const FrameMove& m : moves)
        if (m.host && m.host->layout()) m.host->layout()->activate();
    for (TframePaintBox* frame : moved)
        if (QLayout* l = frame->layout()) {
            l->update();
            l->activate();
        }
    for (TframePaintBox* frame : kept)
        if (frame && std::find(moved.begin(), moved.end(), frame) != moved.end()) frame->RestoreView();
}

void HAlignDocking(TF1& f1, std::initializer_list<TframePaintBox*> kept)
{
    MoveFrames(f1, kept, {{PlanFrame, f1.pnlRoad1}, {ProfileFrame, f1.pnlRoad11}});
}

void VAlignDocking(TF1& f1, std::initializer_list<TframePaintBox*> kept)
{
    MoveFrames(f1, kept, {{PlanFrame, f1.pnlRoad2}, {ProfileFrame, f1.pnlRoad22}});
}

void CoordDocking(TF1& f1, std::initializer_list<TframePaintBox*> kept)
{
    MoveFrames(f1, kept, {{PlanFrame, f1.pnlRoad3}, {ProfileFrame, f1.pnlRoad33}});
}

void SectionDocking(TF1& f1, std::initializer_list<TframePaintBox*> kept)
{
    MoveFrames(f1, kept, {{SectionFrame, f1.pnlD1}});
}

void SectStaDocking(TF1& f1, std::initializer_list<TframePaintBox*> kept)
{
    MoveFrames(f1, kept, {{PlanFrame, f1.pnlD2}, {ProfileFrame, f1.pnlRoad4}});
}

// A double click that reaches the panel itself, not one of its children.
class PanelDblClick : public QObject {
public:
    PanelDblClick(QObject* parent, TPanel* panel, std::function<void()> action)
        : QObject(parent), panel_(panel), action_(std::move(action))
    {
        panel->installEventFilter(this);
    }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        if (watched == panel_ && event->type() == QEvent::MouseButtonDblClick) {
            auto* e = static_cast<QMouseEvent*>(event);
            // A child's double click that it left unhandled travels up to
            // the panel: only the panel's own border counts.
            if (e->button() == Qt::LeftButton && !panel_->childAt(e->position().toPoint())) {
                action_();
                return true;
            }
        }
        return QObject::eventFilter(watched, event);
    }

private:
    TPanel* panel_;
    std::function<void()> action_;
};

constexpr int SurveyPanelBorder = 3;  // pixels of pnlR1 and pnlR2 left free around the frame

} // namespace

// ---- creation and release ------------------------------------------------------

bool CreateFrames(TF1& f1)
{
    // A new run of the main window: the docking state starts over.
    UndockAllowed = false;
    pnlR1Frame = 1;
    pnlR2Frame = 2;
    pnlR3Frame = 3;
    const struct {
        TframePaintBox** frame;
        TPanel* host;
        int tag;
    } start[] = {
        {&PlanFrame, f1.pnlRoad1, 1},   {&ProfileFrame, f1.pnlRoad11, 2}, {&SectionFrame, f1.pnlD1, 3},
        {&ExportFrame, f1.pnlR33, 33},  {&PrintFrame, f1.pnlP1, 4},       {&Frame3D, f1.pnl3D, 5},
    };
    for (const auto& s : start) {
        if (*s.frame) continue;
        auto* frame = new TframePaintBox();
        frame->Dock(s.host);
        frame->OwnerWindow = &f1;
        frame->SetTag(s.tag);
        *s.frame = frame;
    }
    return std::all_of(std::begin(AllFrames), std::end(AllFrames), [](TframePaintBox** f) { return *f != nullptr; });
}

void ReleaseFrames(TF1&)
{
    // The model's drawing hooks hold the section view: they go first.
    UninstallModelServices();
    ForgetSectionViewPages(nullptr);
    // Nothing may reach the main window while the frames are taken apart.
    for (TframePaintBox** f : AllFrames)
        if (*f) (*f)->OwnerWindow = nullptr;
    for (TframePaintBox** f : AllFrames)
        if (*f) (*f)->ReleaseDrawing();
    for (TframePaintBox** f : AllFrames) {
        delete *f;
        *f = nullptr;
    }
}

TViewFlags GetFrameViewFlags(TF1&, TViewKind view)
{
    TViewFlags flags;
    if (const TframePaintBox* frame = FrameOf(view)) {
        flags.NorthArrow = frame->GetShowNorthArrow();
        flags.ScaleBar = frame->GetShowScaleBar();
        flags.Grid = frame->GetShowGrid();
        flags.ScaleBarLength = frame->GetScaleBarLength();
        flags.GridStep = frame->GridStepX;
    }
    return flags;
}

void SetFrameViewFlags(TF1&, TViewKind view, const TViewFlags& flags)
{
    TframePaintBox* frame = FrameOf(view);
    if (!frame) return;
    frame->SetShowNorthArrow(flags.NorthArrow);
    frame->SetShowScaleBar(flags.ScaleBar);
    frame->SetScaleBarLength(flags.ScaleBarLength);
    frame->SetShowGrid(flags.Grid);
    frame->GridStepX = frame->GridStepY = flags.GridStep;
    frame->Refresh();
}

void RemoveStaPTOverlays(TF1&)
{
    for (TframePaintBox* frame : {PlanFrame, ProfileFrame})
        if (frame) {
            frame->RemoveOverlay("_StaPT");
            frame->Refresh();
        }
}

// ---- docking ---------------------------------------------------------------------

TframePaintBox* FrameOfView(int number)
{
    switch (number) {
    case 1:
        return PlanFrame;
    case 2:
        return ProfileFrame;
    case 3:
        return SectionFrame;
    case 4:
        return PrintFrame;
    case 5:
        return Frame3D;
    default:
        return nullptr;
    }
}

std::vector<TPanel*> HostPanels(const TF1& f1)
{
    return {f1.pnlRoad1, f1.pnlRoad11, f1.pnlRoad2, f1.pnlRoad22, f1.pnlRoad3, f1.pnlRoad33, f1.pnlD1, f1.pnlD2,
            f1.pnlRoad4, f1.pnlR1,     f1.pnlR2,     f1.pnlR3,     f1.pnlR33,   f1.pnlP1,    f1.pnl3D, f1.pnlSD};
}

bool DockFrame(TF1& f1, TframePaintBox* frame, TPanel* host)
{
    if (!frame || !host || frame->parentWidget() == host) return false;
    bool allow = true;
    const std::vector<TPanel*> hosts = HostPanels(f1);
    auto* from = dynamic_cast<TPanel*>(frame->parentWidget());
    if (from && std::find(hosts.begin(), hosts.end(), from) != hosts.end()) {
        // Announced: the panel the frame leaves lets it go this once.
        UndockAllowed = true;
        f1.pnlRoad1UnDock(from, frame, host, allow);
    }
    if (!allow) return false;
    frame->Dock(host);
    return true;
}

void MoveFrameKeepingView(TF1& f1, TframePaintBox* frame, TPanel* host) { MoveFrames(f1, {frame}, {{frame, host}}); }

void TF1::pnlRoad1UnDock(TObject*, TObject*, TObject*, bool& Allow)
{
    try {
        Allow = UndockAllowed;
        UndockAllowed = false;
    } catch (...) {
        ShowMessage("Error - 12");
    }
}

void TF1::ConnectViewDocking()
{
    // A page's OnShow: the pager shows it. The pager briefly puts its old page
    // back while it asks its guard; only the page it ends on counts.
    connect(Pager1, &QTabWidget::currentChanged, this, [this](int index) {
        if (index != Pager1->currentIndex()) return;
        if (index == pBaseData->PageIndex()) pBaseDataShow(pBaseData);
        else if (index == pSurvey->PageIndex()) pSurveyShow(pSurvey);
    });
    connect(pBaseDataEd, &QTabWidget::currentChanged, this, [this](int index) {
        // The base-data page docks for its inner page itself when it is shown.
        if (index != pBaseDataEd->currentIndex() || Pager1->ActivePage() != pBaseData) return;
        TPage* page = pBaseDataEd->Pages(index);
        if (page == pHAlign) pHAlignShow(page);
        else if (page == pVAlign) pVAlignShow(page);
        else if (page == pCoord) pCoordShow(page);
        else if (page == pSection) pSectionShow(page);
        else if (page == pSectSta) pSectStaShow(page);
    });
    // The survey panels keep a thin border free around their frame: there the
    // user double-clicks the panel itself.
    for (TPanel* panel : {pnlR1, pnlR2}) {
        auto* l = new QVBoxLayout(panel);
        l->setContentsMargins(SurveyPanelBorder, SurveyPanelBorder, SurveyPanelBorder, SurveyPanelBorder);
        l->setSpacing(0);
    }
    new PanelDblClick(this, pnlR1, [this] { pnlR1DblClick(pnlR1); });
    new PanelDblClick(this, pnlR2, [this] { pnlR2DblClick(pnlR2); });
    for (TCheckBox* box : {cbE1, cbS1, cbL1, cbAD1, cbBT1}) box->OnClick = [this](TObject* s) { cbE1Click(s); };
    for (TCheckBox* box : {cbE2, cbS2, cbL2, cbAD2, cbBT2}) box->OnClick = [this](TObject* s) { cbE2Click(s); };
    for (TCheckBox* box : {cbE3, cbS3, cbL3, cbAD3, cbBT3}) box->OnClick = [this](TObject* s) { cbE3Click(s); };
}

void TF1::pHAlignShow(TObject*)
{
    if (FramesCreated == 0) return;
    try {
        HAlignDocking(*this, {PlanFrame, ProfileFrame});
    } catch (...) {
        ShowMessage("Error - 59");
    }
}

void TF1::pVAlignShow(TObject*)
{
    if (FramesCreated == 0) return;
    try {
        VAlignDocking(*this, {PlanFrame, ProfileFrame});
    } catch (...) {
        ShowMessage("Error - 60");
    }
}

void TF1::pCoordShow(TObject*)
{
    if (FramesCreated == 0) return;
    try {
        CoordDocking(*this, {PlanFrame, ProfileFrame});
        // The station list starts as the whole alignment.
        if (pCoordEd->ActivePage() == pCoordList && Road && Road->N >= 1 && !Road->Segs.empty()) {
            edtSsta->SetText(FormatFloat("0.000", Road->Segs.front()->Sta1));
            edtEsta->SetText(FormatFloat("0.000", Road->Segs.back()->Sta2));
        }
    } catch (...) {
        ShowMessage("Error - 61");
    }
}

void TF1::pSectionShow(TObject*)
{
    if (FramesCreated == 0) return;
    try {
        SectionDocking(*this, {SectionFrame});
        if (SectionFrame) SectionFrame->lower();
    } catch (...) {
        ShowMessage("Error - 62");
    }
}

void TF1::pSectStaShow(TObject*)
{
    if (FramesCreated == 0) return;
    try {
        SectStaDocking(*this, {PlanFrame, ProfileFrame});
    } catch (...) {
        ShowMessage("Error - 63");
    }
}

void TF1::pBaseDataShow(TObject*)
{
    if (FramesCreated == 0) return;
    try {
        const auto kept = {PlanFrame, ProfileFrame, SectionFrame};
        switch (pBaseDataEd->ActivePageIndex()) {
        case 1:
            HAlignDocking(*this, kept);
            break;
        case 2:
            VAlignDocking(*this, kept);
            break;
        case 3:
            CoordDocking(*this, kept);
            break;
        case 4:
            SectionDocking(*this, kept);
            break;
        case 5:
            SectStaDocking(*this, kept);
            break;
        default:  // the project page shows no view
            break;
        }
    } catch (...) {
        ShowMessage("Error - 15");
    }
}

void TF1::pSurveyShow(TObject*)
{
    if (FramesCreated == 0) return;
    try {
        MoveFrames(*this, {PlanFrame, ProfileFrame, SectionFrame},
                   {{FrameOfView(pnlR1Frame), pnlR1}, {FrameOfView(pnlR2Frame), pnlR2},
                    {FrameOfView(pnlR3Frame), pnlR3}});
    } catch (...) {
        ShowMessage("Error - 206");
    }
}

void TF1::pnlR1DblClick(TObject*)
{
    try {
        std::swap(pnlR1Frame, pnlR3Frame);
        pSurveyShow(pnlR1);
    } catch (...) {
        ShowMessage("Error - 13");
    }
}

void TF1::pnlR2DblClick(TObject*)
{
    try {
        std::swap(pnlR2Frame, pnlR3Frame);
        pSurveyShow(pnlR2);
    } catch (...) {
        ShowMessage("Error - 14");
    }
}

// ---- layer check boxes -------------------------------------------------------------

namespace {

// The section layers by kind (excavation, shotcrete, lining) and line: outline,
// display line, bottom line.
constexpr const char* SectionLayers[3][3] = {
    {"T-E", "T-S", "T-L"},
    {"_EXA", "_SHA", "_LIA"},
    {"_EXB", "_SHB", "_LIB"},
};

struct LayerBoxes {
    TCheckBox *kinds[3], *displayLine, *bottomLine;
};

// Whether a page's boxes show a section layer: a kind's outline with its box,
// its display and bottom line with its box and the line's box.
bool LayerShown(const LayerBoxes& b, int line, int kind)
{
    if (!b.kinds[kind]->Checked()) return false;
    if (line == 1) return b.displayLine->Checked();
    if (line == 2) return b.bottomLine->Checked();
    return true;
}

// Section pages: the nine section layers follow the boxes; the other layers
// of the view stay as they are.
void ApplySectionPageLayers(const LayerBoxes& b)
{
    TframePaintBox* frame = SectionFrame;
    if (!frame) return;
    for (const auto& line : SectionLayers)
        for (const char* layer : line) frame->ShowLayer(layer, 0);
    for (int line = 0; line < 3; ++line)
        for (int kind = 0; kind < 3; ++kind)
            if (LayerShown(b, line, kind)) frame->ShowLayer(SectionLayers[line][kind], 1);
    frame->Refresh();
}

} // namespace

void TF1::cbE1Click(TObject*)
{
    try {
        ApplySectionPageLayers({{cbE1, cbS1, cbL1}, cbAD1, cbBT1});
    } catch (...) {
        ShowMessage("Error - 159");
    }
}

void TF1::cbE3Click(TObject*)
{
    try {
        ApplySectionPageLayers({{cbE3, cbS3, cbL3}, cbAD3, cbBT3});
    } catch (...) {
        ShowMessage("Error - 160");
    }
}

void TF1::cbE2Click(TObject*)
{
    try {
        TframePaintBox* frame = SectionFrame;
        if (!frame) return;
        // The survey page shows every other layer of the view again.
        frame->ShowLayer("__ALL", 1);
        const LayerBoxes b{{cbE2, cbS2, cbL2}, cbAD2, cbBT2};
        for (int line = 0; line < 3; ++line)
            for (int kind = 0; kind < 3; ++kind)
                if (!LayerShown(b, line, kind)) frame->ShowLayer(SectionLayers[line][kind], 0);
        frame->Refresh();
    } catch (...) {
        ShowMessage("Error - 139");
    }
}
