#include "Tastrel.h"

#include "Messages.h"

#include <QCoreApplication>
#include <QKeyEvent>
#include <QPointer>

namespace {

struct TKeyRow {
    int qtKey;
    int virtualKey;
    std::uint32_t scan;       // scan code of the left-hand key
    std::uint32_t rightScan;  // of the right-hand key; 0x100 is the extended-key flag (bit 24 of the word)
};

constexpr std::uint32_t Extended = 0x100;

constexpr TKeyRow KeyTable[] = {
    {Qt::Key_Escape, VK_ESCAPE, 0x01, 0x01},
    {Qt::Key_Space, VK_SPACE, 0x39, 0x39},
    {Qt::Key_Control, VK_CONTROL, 0x1D, 0x1D | Extended},
    {Qt::Key_Shift, VK_SHIFT, 0x2A, 0x36},
    {Qt::Key_F5, VK_F5, 0x3F, 0x3F},
    {Qt::Key_F7, VK_F7, 0x41, 0x41},
    {Qt::Key_F9, VK_F9, 0x43, 0x43},
};

// X11 key codes of the right-hand Ctrl and Shift; elsewhere both count as left.
bool IsRightHand(const QKeyEvent& e)
{
    return e.nativeScanCode() == 105 || e.nativeScanCode() == 62;
}

class THookFilter : public QObject {
public:
    QPointer<QObject> Window;

protected:
    bool eventFilter(QObject* watched, QEvent* e) override
    {
        // A key event reaches the window first, then the focused control and its
        // parents: taking it at the window only posts it once.
        if ((e->type() == QEvent::KeyPress || e->type() == QEvent::KeyRelease) && watched->isWindowType() && Window) {
            const auto* k = static_cast<QKeyEvent*>(e);
            if (auto stroke = KeyStrokeOf(k->key(), IsRightHand(*k), e->type() == QEvent::KeyRelease, k->isAutoRepeat()))
                PostMessage(Window, WM_KEYHOOK, stroke->VirtualKey, static_cast<intptr_t>(stroke->Word));
        }
        return false;
    }
};

THookFilter* Hook = nullptr;

} // namespace

std::optional<TKeyStroke> KeyStrokeOf(int qtKey, bool right, bool released, bool repeat)
{
    for (const TKeyRow& row : KeyTable) {
        if (row.qtKey != qtKey) continue;
        std::uint32_t word = 1u | ((right ? row.rightScan : row.scan) << 16);
        if (released) word |= 0xC0000000u;
        else if (repeat) word |= 0x40000000u;
        return TKeyStroke{row.virtualKey, word};
    }
    return std::nullopt;
}

bool SetHook(QObject* window)
{
    auto* app = QCoreApplication::instance();
    if (!window || !app) return false;
    if (!Hook) {
        Hook = new THookFilter;
        app->installEventFilter(Hook);
    }
    Hook->Window = window;
    return true;
}

void FreeHook()
{
    if (!Hook) return;
    // Freed from inside a key's own handling too: off the list at once, deleted later.
    Hook->Window = nullptr;
    if (auto* app = QCoreApplication::instance()) app->removeEventFilter(Hook);
    Hook->deleteLater();
    Hook = nullptr;
}

bool HookSet() { return Hook != nullptr; }
