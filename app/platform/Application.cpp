#include "Application.h"

#include "Dialogs.h"
#include "Failures.h"

TApplication::TApplication(int& argc, char** argv) : QApplication(argc, argv) {}

bool TApplication::notify(QObject* receiver, QEvent* event)
{
    try {
        return QApplication::notify(receiver, event);
    } catch (...) {
        try {
            ShowCurrentException();
        } catch (...) {
            // Not even the message box could be shown: at least record it.
            QuietFailure("event handler");
        }
        return false;
    }
}
