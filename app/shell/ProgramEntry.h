// The program's start: Qt's own Korean texts, the splash, the main window,
// and the last resort for a failure that nothing else caught.
#ifndef SHELL_PROGRAMENTRY_H
#define SHELL_PROGRAMENTRY_H

#include <functional>

class QCoreApplication;
class QTranslator;
class QWidget;
class TSplashForm;

// Makes Korean the locale of Qt's own dialogs and installs Qt's Korean
// translation of its own texts (the standard buttons of message boxes, the
// file and colour dialogs). The translator, or null when the translation is
// not installed: those texts then stay English.
QTranslator* LoadQtKorean(QCoreApplication& app);

// Shows `window` once the splash has had its time and closed.
void ShowAfterSplash(TSplashForm& splash, QWidget& window);

// Runs `body` and gives its result; a failure that escapes it is shown and
// gives 1, after everything `body` made has been taken down.
int RunGuarded(const std::function<int()>& body);

// The whole program; its exit code.
int RunProgram(int argc, char** argv);

#endif
