// Tastrel: the keyboard hook. While set, every key event of the program that
// the key table knows is posted to the hooked window as message 3669
// (WM_KEYHOOK): WParam the virtual-key code, LParam the keystroke word. The key
// itself goes on to wherever it was going.
//
// Keystroke word: bits 0-15 repeat count (always 1), 16-23 scan code, 24 the
// extended-key flag, 30 the key was down before (auto-repeat and release), 31
// the key is being released. So Esc pressed is 0x00010001, Space released
// 0xC0390001, and a held key repeats with bit 30 set, which no hot key accepts.
//
// The hook lives in the program itself: no library is loaded from anywhere.
#ifndef OUTSIDE_TASTREL_H
#define OUTSIDE_TASTREL_H

#include <cstdint>
#include <optional>

class QObject;

// Virtual-key codes of the keys the table knows.
enum : int { VK_SHIFT = 16, VK_CONTROL = 17, VK_ESCAPE = 27, VK_SPACE = 32, VK_F5 = 116, VK_F7 = 118, VK_F9 = 120 };

struct TKeyStroke {
    int VirtualKey = 0;
    std::uint32_t Word = 0;
    bool operator==(const TKeyStroke&) const = default;
};

// The stroke of a key event: `qtKey` a Qt::Key value, `right` the right-hand
// Ctrl or Shift, `released` a release, `repeat` an auto-repeated press.
// Nothing for a key the table does not know.
std::optional<TKeyStroke> KeyStrokeOf(int qtKey, bool right, bool released, bool repeat);

// Installs the hook for `window` (a QObject that takes posted messages, see
// Messages.h); true when installed. A second call moves the hook to `window`.
bool SetHook(QObject* window);
// Removes the hook; nothing is posted afterwards.
void FreeHook();
// True while a hook is set.
bool HookSet();

#endif
