// Test entry for the GUI-layer tests: one application object for the whole
// run, the program's own, so that a failure escaping an event handler is
// shown as in the program (and an unscripted box fails the test).
#include "Application.h"
#include "FailureHooks.h"
#include "ScriptedDialogs.h"

#include <cstdlib>
#include <gmock/gmock.h>

int main(int argc, char **argv)
{
    // Test discovery runs the binary outside CTest's environment.
    setenv("QT_QPA_PLATFORM", "offscreen", 0);
    TApplication app(argc, argv);
    ::testing::InitGoogleMock(&argc, argv);
    // An unscripted dialog fails the test even when the code under test
    // swallows the exception the responder would otherwise throw.
    ScriptedDialogs::SetDefaultFailureHandler(
        [](const std::string &message) { ADD_FAILURE() << "unscripted dialog: " << message; });
    InstallTestFailureHooks();
    return RUN_ALL_TESTS();
}
