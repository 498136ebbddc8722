// A program folder of the test's own, for tests that write beside the program or read what is there.
#ifndef TESTS_SUPPORT_OWN_PROGRAM_FOLDER_H
#define TESTS_SUPPORT_OWN_PROGRAM_FOLDER_H

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <optional>
#include <string>

#include <stdlib.h>

// A program folder of the test's own, made below the run's (GALLERIX_HOME) and removed afterwards:
// what one test leaves there (measured files, a TIN companion, the settings, a folder standing
// where a file would go) is not there for the next, whatever order the tests run in. Declare it
// before the main window of a fixture: the window takes its paths from the folder when made.
class OwnProgramFolder {
public:
    OwnProgramFolder()
    {
        const char *run = std::getenv("GALLERIX_HOME");
        if (run)
            saved_ = run;
        std::string pattern = (run ? std::string(run) : std::filesystem::temp_directory_path().string()) +
                              "/test-XXXXXX";
        if (mkdtemp(pattern.data()))
            folder_ = pattern;
        if (!folder_.empty())
            ::setenv("GALLERIX_HOME", folder_.c_str(), 1);
        EXPECT_FALSE(folder_.empty()) << "no program folder of the test's own";
    }
    ~OwnProgramFolder()
    {
        if (saved_)
            ::setenv("GALLERIX_HOME", saved_->c_str(), 1);
        else
            ::unsetenv("GALLERIX_HOME");
        std::error_code ec;
        if (!folder_.empty())
            std::filesystem::remove_all(folder_, ec);
    }
    OwnProgramFolder(const OwnProgramFolder &) = delete;
    OwnProgramFolder &operator=(const OwnProgramFolder &) = delete;

private:
    std::optional<std::string> saved_;
    std::string folder_;
};

#endif
