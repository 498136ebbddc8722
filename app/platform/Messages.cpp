/*
 * Hands a message to its receiver at once, or wraps it in a Qt event that the target's event()
 * later unpacks with DeliverPostedMessage.
 */
#include "Messages.h"

#include <QCoreApplication>

intptr_t SendMessage(TMessageReceiver* receiver, unsigned msg, intptr_t wParam, intptr_t lParam)
{
    if (!receiver) return 0;
    TMessage message{msg, wParam, lParam, 0};
    // Result stays 0 unless Dispatch sets it.
    receiver->Dispatch(message);
    return message.Result;
}

TMessageEvent::TMessageEvent(const TMessage& message) : QEvent(EventType()), Message(message) {}

QEvent::Type TMessageEvent::EventType()
{
    // Registered once, on first use: posting and delivery must compare the same number.
    static const auto type = static_cast<QEvent::Type>(QEvent::registerEventType());
    return type;
}

bool PostMessage(QObject* target, unsigned msg, intptr_t wParam, intptr_t lParam)
{
    if (!target) return false;
    // Qt's queue owns the event and deletes it after delivery.
    QCoreApplication::postEvent(target, new TMessageEvent(TMessage{msg, wParam, lParam, 0}));
    return true;
}

bool DeliverPostedMessage(QEvent* event, TMessageReceiver& receiver)
{
    if (event->type() != TMessageEvent::EventType()) return false;
    receiver.Dispatch(static_cast<TMessageEvent*>(event)->Message);
    return true;
}
