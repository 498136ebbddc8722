#include "ProgramEntry.h"

#include "Alinex.h"
#include "Application.h"
#include "Dialogs.h"
#include "Failures.h"
#include "Fm1.h"
#include "Splash.h"

#include <QLibraryInfo>
#include <QLocale>
#include <QPointer>
#include <QTranslator>

QTranslator* LoadQtKorean(QCoreApplication& app)
{
    const QLocale korean(QLocale::Korean, QLocale::SouthKorea);
    // Qt's dialogs take their file kinds, sizes and dates from it. Numbers the
    // program writes never go through QLocale, and Korean writes "." anyway.
    QLocale::setDefault(korean);
    auto* translator = new QTranslator(&app);
    if (!translator->load(korean, "qtbase", "_",
                          QLibraryInfo::path(QLibraryInfo::TranslationsPath)) ||
        !QCoreApplication::installTranslator(translator)) {
        delete translator;
        return nullptr;
    }
    return translator;
}

void ShowAfterSplash(TSplashForm& splash, QWidget& window)
{
    QPointer<QWidget> shown(&window);
    splash.OnClosed = [shown] {
        if (shown) shown->show();
    };
}

int RunGuarded(const std::function<int()>& body)
{
    try {
        return body();
    } catch (...) {
        ShowCurrentException();
        return 1;
    }
}

int RunProgram(int argc, char** argv)
{
    TApplication app(argc, argv);
    // The application title: plain messages carry it as their caption.
    QApplication::setApplicationName("Gallerix V8");
    LoadQtKorean(app);
    AlinexSetFailureHook([](const char* where, const char* what) { ReportQuietFailure(where, what); });
    return RunGuarded([&app] {
        auto* splash = new TSplashForm;  // frees itself when it closes
        splash->show();
        splash->repaint();
        // The main window is made (and its creation done) under the splash,
        // and shown once the splash has had its time.
        TF1 f1;
        ShowAfterSplash(*splash, f1);
        return app.exec();
    });
}
