// Test entry for the GUI-layer tests: one QApplication for the whole run.
#include "FailureHooks.h"
#include "ScriptedDialogs.h"
#include <QApplication>
#include <cstdlib>
#include <gmock/gmock.h>

int main(int argc, char **argv)
{
    // Test discovery runs the binary outside CTest's environment.
    setenv("QT_QPA_PLATFORM", "offscreen", 0);
    QApplication app(argc, argv);
    ::testing::InitGoogleMock(&argc, argv);
    // An unscripted dialog fails the test even when the code under test
    // swallows the exception the responder would otherwise throw.
    ScriptedDialogs::SetDefaultFailureHandler(
        [](const std::string &message) { ADD_FAILURE() << "unscripted dialog: " << message; });
    InstallTestFailureHooks();
    return RUN_ALL_TESTS();
}
