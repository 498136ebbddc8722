// Hot keys of the survey pages: the keyboard hook's message 3669 turned into the manual page's
// commands and the stop buttons of the long jobs. The hook is set while the survey page shows (and
// by the shell for its long jobs), so the keys work there without a job running.
#include "Dialogs.h"
#include "Fm1.h"

#include "Measure.h"
#include "Tastrel.h"

#include <QCoreApplication>

#include <cstdint>

namespace {

// Keystroke words the handler accepts: first presses (repeat count 1, no previous state) and the
// release of Space.
constexpr std::uint32_t EscDown = 0x00010001, SpaceUp = 0xC0390001;
constexpr std::uint32_t CtrlDownL = 0x001D0001, CtrlDownR = 0x011D0001;
constexpr std::uint32_t ShiftDownL = 0x002A0001, ShiftDownR = 0x00360001;
constexpr std::uint32_t F5Down = 0x003F0001, F9Down = 0x00430001, F7Down = 0x00410001;

struct Key {
    int vk;
    std::uint32_t word;
    bool Is(int k, std::uint32_t w) const { return vk == k && word == w; }
};

// Runs the command of `button` when the user could press it.
void Press(TButton* button, void (TF1::*command)(TObject*), TF1& f1)
{
    if (button->Enabled()) (f1.*command)(button);
}

} // namespace

void TF1::OnHookKey(TMessage& Message)
{
    if (Message.Msg != WM_KEYHOOK) return;
    const Key k{static_cast<int>(Message.WParam & 0xFF), static_cast<std::uint32_t>(Message.LParam)};
    const bool esc = k.Is(VK_ESCAPE, EscDown);
    // 1. A long job runs: Esc or Space asks it to stop, nothing else.
    if (HookJobState == 1 && (esc || k.Is(VK_SPACE, SpaceUp))) {
        HookJobState = 2;
        return;
    }
    // Under a question or any other dialog the page behind it is not the user's: keys pressed
    // there (or to answer it) only still stop a job that runs.
    const bool underDialog = DialogOpen();
    // 2.
    if (Pager1->ActivePage() != pSurvey) return;
    TPage* page = pSurv->ActivePage();
    // 3. The manual page: the first row whose key matches ends the handling.
    if (page == pSurvMan) {
        if (underDialog) return;
        struct Row {
            bool on;
            bool match;
            TButton* button;
            void (TF1::*command)(TObject*);
        };
        const Row rows[] = {
            {cbSpaceBarMeas->Checked(), k.Is(VK_SPACE, SpaceUp), btnMeas, &TF1::btnMeasClick},
            {cbCtrlReg->Checked(), k.Is(VK_CONTROL, CtrlDownL) || k.Is(VK_CONTROL, CtrlDownR), btnReg,
             &TF1::btnRegClick},
            {cbShiftSave->Checked(), k.Is(VK_SHIFT, ShiftDownL) || k.Is(VK_SHIFT, ShiftDownR), btnSave,
             &TF1::btnSaveClick},
            {true, k.Is(VK_F5, F5Down), btnMeas, &TF1::btnMeasClick},
            {true, k.Is(VK_F9, F9Down), btnReg, &TF1::btnRegClick},
            {true, k.Is(VK_F7, F7Down), btnSave, &TF1::btnSaveClick},
        };
        for (const Row& r : rows)
            if (r.on && r.match) {
                Press(r.button, r.command, *this);
                return;
            }
        return;
    }
    if (!esc) return;
    // 4. to 6. The stop buttons of the long jobs latch down. A job disables its start button
    // while it runs.
    const auto stops = [underDialog](const TButton* start) { return !underDialog || !start->Enabled(); };
    if (page == pSurvAuto) {
        if (!stops(btnAuto)) return;
        btnAutoStop->SetDown(true);
        btnAutoStop->repaint();
        btnAuto->SetCaption("자동측정");
        AutoRunning = 0;
    } else if (page == pSurvBalpa) {
        if (!stops(btnMarkingBL)) return;
        btnStopBL->SetDown(true);
        btnStopBL->repaint();
    } else if (page == pSurvData) {
        if (!stops(btnMarking)) return;
        btnStop->SetDown(true);
        btnStop->repaint();
    }
}

void TF1::WireHotKeys()
{
    // The key filter follows the survey page; a long job that set it keeps it (HookJobState).
    QObject::connect(Pager1, &QTabWidget::currentChanged, this, [this] {
        if (Pager1->ActivePage() == pSurvey)
            SetHook(this);
        else if (HookJobState == 0)
            FreeHook();
    });
}
