// Test entry for the tests without a GUI.
#include "FailureHooks.h"

#include <gmock/gmock.h>

int main(int argc, char **argv)
{
    ::testing::InitGoogleMock(&argc, argv);
    InstallTestFailureHooks();
    return RUN_ALL_TESTS();
}
