// The 3D page's commands: the station range apply, the measured-file list and its apply, and
// the view buttons.
#include "Draw3D.h"
#include "Fm1.h"

#include "Format.h"
#include "ViewFrames.h"
#include "fmFrameBox.h"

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

}  // namespace

void TF1::AdvGlowButton69Click(TObject*)
{
    try {
        double start = LeadingFloat(edSSta3D->Text());
        double end = LeadingFloat(edESta3D->Text());
        const double interval = LeadingFloat(edInc3D->Text());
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
            Draw3DFaces(*this, layer, start, end, interval);
            DrawSectRings3D(*this, layer, start, end, interval);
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
    } catch (...) {
        MessageBox("Error - 106", "주의", WarnFlags);
    }
}

void TF1::btnDrawPT3DClick(TObject*)
{
    try {
        if (!RangeApplied(*this)) return;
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
