// Window messages between the program's windows.
//
// A sent message is a direct call of the receiver's Dispatch and has its
// result when SendMessage returns. A posted message is queued in Qt's event
// queue and reaches Dispatch when events are next processed: by the main loop,
// or inside a long job that calls QCoreApplication::processEvents().
#ifndef PLATFORM_MESSAGES_H
#define PLATFORM_MESSAGES_H

#include <QEvent>

#include <cstdint>

struct TMessage {
    unsigned Msg = 0;
    intptr_t WParam = 0;
    intptr_t LParam = 0;
    intptr_t Result = 0;
};

// Message numbers the main window handles or receives.
enum : unsigned {
    WM_NCHITTEST = 132,           // non-client hit test: which border is under the mouse
    WM_FRAME_MOUSEMOVE = 2128,    // from a drawing frame, sent
    WM_FRAME_MOUSEDOWN = 2129,    // from a drawing frame, sent
    WM_FRAME_DBLCLICK = 2130,     // from a drawing frame, sent
    WM_FRAME_MOUSEDRAG = 2138,    // from a drawing frame, sent
    WM_FRAME_RBUTTONDOWN = 2153,  // from a drawing frame, sent; nobody handles it
    WM_KEYHOOK = 3669,            // from the keyboard hook, posted
};

// Hit-test codes of WM_NCHITTEST.
enum : intptr_t {
    HTLEFT = 10,
    HTRIGHT = 11,
    HTTOP = 12,
    HTTOPLEFT = 13,
    HTTOPRIGHT = 14,
    HTBOTTOM = 15,
    HTBOTTOMLEFT = 16,
    HTBOTTOMRIGHT = 17,
};

// The screen point packed into LParam: x in the low 16 bits, y in the next,
// both signed (screens left of or above the first one give negative values).
constexpr intptr_t MakePointLParam(int x, int y)
{
    return static_cast<intptr_t>((static_cast<uint32_t>(static_cast<uint16_t>(x))) |
                                 (static_cast<uint32_t>(static_cast<uint16_t>(y)) << 16));
}
constexpr int PointLParamX(intptr_t lParam) { return static_cast<int16_t>(static_cast<uint16_t>(lParam & 0xFFFF)); }
constexpr int PointLParamY(intptr_t lParam)
{
    return static_cast<int16_t>(static_cast<uint16_t>((lParam >> 16) & 0xFFFF));
}

// A window that takes messages.
class TMessageReceiver {
public:
    virtual ~TMessageReceiver() = default;
    virtual void Dispatch(TMessage& message) = 0;
};

// Direct call; 0 when there is no receiver.
intptr_t SendMessage(TMessageReceiver* receiver, unsigned msg, intptr_t wParam, intptr_t lParam);

// The queued form of a message.
class TMessageEvent : public QEvent {
public:
    explicit TMessageEvent(const TMessage& message);
    static QEvent::Type EventType();
    TMessage Message;
};

// Queues the message for `target` (a QObject that is also a TMessageReceiver
// hands it on in its event(), see DeliverPostedMessage). False without a target.
bool PostMessage(QObject* target, unsigned msg, intptr_t wParam, intptr_t lParam);

// For event(): when `event` is a posted message, dispatches it to `receiver`
// and answers true.
bool DeliverPostedMessage(QEvent* event, TMessageReceiver& receiver);

#endif
