// The application object. Besides QApplication's work it is the last resort
// the class library gave every event handler: a failure that escapes a handler
// is shown (its text, under the program's title) and the program goes on with
// the next event, instead of unwinding through the event loop.
#ifndef PLATFORM_APPLICATION_H
#define PLATFORM_APPLICATION_H

#include <QApplication>

class TApplication : public QApplication {
public:
    TApplication(int& argc, char** argv);
    bool notify(QObject* receiver, QEvent* event) override;
};

#endif
