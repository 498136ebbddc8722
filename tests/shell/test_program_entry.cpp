// The program's start: the splash before the main window, Qt's own texts in
// Korean, and failures no handler caught shown instead of lost.
#include "Fm1.h"
#include "ProgramEntry.h"
#include "ScriptedDialogs.h"
#include "ShellTestSupport.h"
#include "Splash.h"

#include <QAbstractButton>
#include <QApplication>
#include <QLocale>
#include <QMessageBox>
#include <QPointer>
#include <QTranslator>
#include <gtest/gtest.h>

#include <stdexcept>

namespace {

// The splash has the screen to itself for its time: the main window, made
// under it, shows only when it closes; then the start dialog follows.
TEST(ProgramStart, TheMainWindowShowsOnlyOnceTheSplashHasClosed)
{
    OwnProgramFolder home;
    FreshSettingsFile();
    QPointer<TSplashForm> splash = new TSplashForm;
    // The test says when the 500 ms are over: on a busy machine making the window alone can take longer.
    splash->Timer1.stop();
    splash->show();
    TF1 f;
    ShowAfterSplash(*splash, f);
    QApplication::processEvents();
    EXPECT_FALSE(f.isVisible());
    EXPECT_TRUE(splash->isVisible());

    ScriptedDialogs dialogs;
    ChooseMode(dialogs, 0);
    splash->Timer1Timer();  // its 500 ms are over
    EXPECT_TRUE(f.isVisible());
    QApplication::processEvents();  // the queued first show asks for the work mode
    EXPECT_EQ(FormShown, 1);
    ResetProgramState();
}

// The standard buttons of message boxes read in Korean like the rest of the program.
TEST(ProgramStart, QtsOwnButtonsSpeakKorean)
{
    const QLocale before;
    QTranslator* korean = LoadQtKorean(*qApp);
    ASSERT_NE(korean, nullptr) << "qtbase_ko is missing: tools/deps.sh installs qt6-translations-l10n";
    QMessageBox box;
    box.setStandardButtons(QMessageBox::Yes | QMessageBox::No | QMessageBox::Ok | QMessageBox::Cancel);
    const QString yes = box.button(QMessageBox::Yes)->text(), cancel = box.button(QMessageBox::Cancel)->text();
    // The file dialog's own words, and the locale its kinds, sizes and dates are written in.
    const QString fileName = QCoreApplication::translate("QFileDialog", "File &name:");
    const QString folder = QCoreApplication::translate("QAbstractFileIconProvider", "Folder", "All other platforms");
    const QLocale locale;
    QCoreApplication::removeTranslator(korean);
    delete korean;
    QLocale::setDefault(before);
    EXPECT_TRUE(yes.startsWith(QString::fromUtf8("예"))) << yes.toStdString();
    EXPECT_TRUE(cancel.startsWith(QString::fromUtf8("취소"))) << cancel.toStdString();
    EXPECT_TRUE(fileName.startsWith(QString::fromUtf8("파일 이름"))) << fileName.toStdString();
    EXPECT_EQ(folder, QString::fromUtf8("폴더"));
    EXPECT_EQ(QCoreApplication::translate("QAbstractFileIconProvider", "Folder"), "Folder") << "gone with the catalogue";
    EXPECT_EQ(locale.language(), QLocale::Korean);
    EXPECT_EQ(locale.decimalPoint(), ".");
}

TEST(ProgramStart, AFailureThatReachesTheEntryIsShownAndEndsTheProgram)
{
    ScriptedDialogs dialogs;
    dialogs.AnswerMessage(IDOK);
    EXPECT_EQ(RunGuarded([]() -> int { throw std::runtime_error("설정 파일을 읽을 수 없습니다."); }), 1);
    ASSERT_EQ(dialogs.Calls().size(), 1u);
    EXPECT_EQ(dialogs.Calls()[0].text, "설정 파일을 읽을 수 없습니다.");
    EXPECT_EQ(RunGuarded([] { return 0; }), 0);
    EXPECT_EQ(dialogs.Calls().size(), 1u);
}

// An object whose handler fails at a user event.
class Failing : public QObject {
public:
    int delivered = 0;
    bool event(QEvent* e) override
    {
        ++delivered;
        if (e->type() == QEvent::User) throw std::runtime_error("handler failed");
        return true;
    }
};

// The application object catches what escapes a handler, shows it, and the
// program goes on with the next event.
TEST(ProgramStart, AFailureEscapingAnEventHandlerIsShownAndTheLoopGoesOn)
{
    ScriptedDialogs dialogs;
    dialogs.AnswerMessage(IDOK);
    Failing object;
    QEvent user(QEvent::User);
    EXPECT_FALSE(QCoreApplication::sendEvent(&object, &user));
    ASSERT_EQ(dialogs.Calls().size(), 1u);
    EXPECT_EQ(dialogs.Calls()[0].text, "handler failed");
    QEvent next(QEvent::Type(QEvent::User + 1));
    EXPECT_TRUE(QCoreApplication::sendEvent(&object, &next));  // the next event is delivered as ever
    EXPECT_EQ(object.delivered, 2);
}

} // namespace
