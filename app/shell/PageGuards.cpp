// Guards of the main window's pagers and splitters.
#include "Fm1.h"

#include "ShellSeams.h"

namespace {

constexpr const char* NoProjectText = "프로젝트를 먼저 설정해 주십시요!.";
constexpr const char* MouseEditText = "[마우스 여굴량 수정] 모드입니다.";

} // namespace

bool TF1::NoProject() const
{
    // Any byte from space upward counts as a project name, so only an empty string or one of
    // control characters means none. The unsigned type matters: UTF-8 bytes of a Korean path are
    // 0x80 or more and would compare as negative in a signed char.
    for (unsigned char c : ProjectFile)
        if (c >= ' ') return false;
    return true;
}

void TF1::pBaseDataEdChanging(TObject*, int FromPage, bool& AllowChange, int ToPage)
{
    // Page changes made before the form is shown pass without checks or messages.
    if (FormShown == 0) return;
    try {
        if (NoProject()) {
            MessageBox(NoProjectText, "주의", WarnFlags);
            AllowChange = false;
            return;
        }
        if (ToPage == 5) MakeSectNameList(*this);
        if (FromPage == 5) {
            // The conditions run left to right: the apply is tried only for modified rows and a
            // Yes. Answering No lets the page change go on.
            if (GridSel->Modified() &&
                MessageBox("자료가 수정되었습니다. 적용하시겠습니까 ?", "주의", QuestionFlags) == IDYES &&
                !btnSelSectApplyClick(*this)) {
                // Refused: the page stays with the rows as typed, to be mended.
                AllowChange = false;
                return;
            }
            MakeSectNameList(*this);
            RemoveStaPTOverlays(*this);
        }
    } catch (...) {
        MessageBox("Error - 71", "주의", WarnFlags);
    }
}

void TF1::Pager1Changing(TObject*, int FromPage, bool& AllowChange, int ToPage)
{
    if (FormShown == 0) return;
    try {
        if (NoProject()) {
            MessageBox(NoProjectText, "주의", WarnFlags);
            AllowChange = false;
            return;
        }
        if (FromPage == 1 && cbMouseRD->Checked()) {
            MessageBox(MouseEditText, "주의", WarnFlags);
            AllowChange = false;
            return;
        }
        // Reached only once the change is allowed, so a refused one leaves the marker and scan
        // flag alone.
        PlaceTabMarker(ToPage);
        if (FromPage == 3) ScanPageActive = 0;
        if (ToPage == 3) ScanPageActive = 1;
    } catch (...) {
        MessageBox("Error - 72", "주의", WarnFlags);
    }
}

void TF1::pSurvChanging(TObject*, int FromPage, bool& AllowChange, int)
{
    if (FormShown == 0) return;
    try {
        // Holds the inner page while mouse editing is on, as Pager1Changing holds the outer one.
        if (Pager1->ActivePageIndex() == 1 && FromPage == 1 && cbMouseRD->Checked()) {
            MessageBox(MouseEditText, "주의", WarnFlags);
            AllowChange = false;
        }
    } catch (...) {
        MessageBox("Error - 95", "주의", WarnFlags);
    }
}

void TF1::AdvSplitter8CanResize(TObject*, int& NewSize, bool& Accept)
{
    // A size of 49 is refused and 50 passes; Accept is otherwise left as the caller set it.
    if (NewSize < 50) Accept = false;
}
