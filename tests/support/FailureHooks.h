// What every test executable installs before its tests run: a quiet failure of
// the program or of the alignment library fails the running test, as an
// unscripted dialog does. A test that provokes one on purpose collects it with
// QuietFailureLog.
#ifndef TESTS_SUPPORT_FAILUREHOOKS_H
#define TESTS_SUPPORT_FAILUREHOOKS_H

#include "Failures.h"

#include <string>
#include <utility>
#include <vector>

void InstallTestFailureHooks();

// While one lives, quiet failures are collected in `got` (where, what)
// instead of failing the test.
class QuietFailureLog {
public:
    QuietFailureLog()
        : old_(SetQuietFailureHook(
              [this](const std::string& where, const std::string& what) { got.emplace_back(where, what); }))
    {
    }
    ~QuietFailureLog() { SetQuietFailureHook(std::move(old_)); }
    QuietFailureLog(const QuietFailureLog&) = delete;
    QuietFailureLog& operator=(const QuietFailureLog&) = delete;

    std::vector<std::pair<std::string, std::string>> got;

private:
    TQuietFailureHook old_;
};

#endif
