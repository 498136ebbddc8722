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

#include <cstring>
#include <utility>

namespace {

// The words of Qt's file list that its Korean catalogue lacks (the kinds of
// folders and drives); asked only after the catalogue.
class TFileKindsKorean : public QTranslator {
public:
    using QTranslator::QTranslator;
    bool isEmpty() const override { return false; }
    QString translate(const char* context, const char* source, const char*, int) const override
    {
        if (!context || !source || std::strcmp(context, "QAbstractFileIconProvider") != 0) return {};
        static const std::pair<const char*, const char*> words[] = {
            {"Drive", "드라이브"}, {"Folder", "폴더"}, {"File", "파일"}};
        for (const auto& [english, korean] : words)
            if (std::strcmp(source, english) == 0) return QString::fromUtf8(korean);
        return {};
    }
};

}  // namespace

QTranslator* LoadQtKorean(QCoreApplication& app)
{
    const QLocale korean(QLocale::Korean, QLocale::SouthKorea);
    // Qt's dialogs take their file kinds, sizes and dates from it. Numbers the
    // program writes never go through QLocale, and Korean writes "." anyway.
    QLocale::setDefault(korean);
    auto* translator = new QTranslator(&app);
    // The last installed is asked first: the catalogue before the few words it lacks.
    // Both go when the catalogue's translator is deleted.
    QCoreApplication::installTranslator(new TFileKindsKorean(translator));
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
