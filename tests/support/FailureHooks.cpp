#include "FailureHooks.h"

#include "Alinex.h"

#include <gtest/gtest.h>

void InstallTestFailureHooks()
{
    SetQuietFailureHook([](const std::string& where, const std::string& what) {
        ADD_FAILURE() << "quiet failure in " << where << ": " << what;
    });
    // The library's failures take the same way, so a QuietFailureLog sees them too.
    AlinexSetFailureHook([](const char* where, const char* what) { ReportQuietFailure(where, what); });
}
