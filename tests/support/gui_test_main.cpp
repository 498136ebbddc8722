// Test entry for the GUI-layer tests: one QApplication for the whole run.
#include <QApplication>
#include <cstdlib>
#include <gmock/gmock.h>

int main(int argc, char **argv)
{
    // Test discovery runs the binary outside CTest's environment.
    setenv("QT_QPA_PLATFORM", "offscreen", 0);
    QApplication app(argc, argv);
    ::testing::InitGoogleMock(&argc, argv);
    return RUN_ALL_TESTS();
}
