#include "Alinex.h"
#include "FailureHooks.h"

#include <gtest/gtest.h>

#include <stdexcept>
#include <string>

// The library's own record of the failures it keeps from its caller.
void AlinexQuietFailure(const char *where);

TEST(AlinexLibrary, ReportsItsVersion) { EXPECT_EQ(std::string(AlinexVersion()), "Alinex 1.0"); }

// A failure the library keeps from its caller reaches the program's record
// through the hook, with its text; without a hook nothing happens.
TEST(AlinexLibrary, QuietFailuresGoToTheHook)
{
    QuietFailureLog log;
    try {
        throw std::runtime_error("no memory");
    } catch (...) {
        AlinexQuietFailure("RecurseX");
    }
    EXPECT_EQ(log.got, (std::vector<std::pair<std::string, std::string>>{{"RecurseX", "no memory"}}));
    AlinexSetFailureHook(nullptr);
    try {
        throw std::runtime_error("unseen");
    } catch (...) {
        AlinexQuietFailure("RecurseX");
    }
    EXPECT_EQ(log.got.size(), 1u);
    InstallTestFailureHooks();
}
