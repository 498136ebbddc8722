// Splash window shown while the program starts; it closes itself on the first
// tick of its 500 ms timer, which comes once an event loop runs (the start
// dialog's included).
#ifndef SHELL_SPLASH_H
#define SHELL_SPLASH_H

#include "Controls.h"

#include <QTimer>
#include <QWidget>

#include <functional>

class TSplashForm : public QWidget {
public:
    TSplashForm();
    TImage* Image1;  // hidden
    TImage* Image2;  // shown, in front
    TLabel* lblVer;  // "8.3.9.0"
    QTimer Timer1;   // 500 ms
    void Timer1Timer();
    // Told when the splash closes, just before it frees itself.
    std::function<void()> OnClosed;

protected:
    void closeEvent(QCloseEvent* e) override;
};

// The program's version text.
inline constexpr const char* ProgramVersion = "8.3.9.0";

#endif
