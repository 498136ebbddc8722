// Shared pieces of the measured-data tests: program state reset around each test, files in the
// test's own program folder, messages recorded, and little-endian bytes put together by hand from
// the file layouts.
#ifndef TESTS_MEASURED_FIXTURE_H
#define TESTS_MEASURED_FIXTURE_H

#include "FilePaths.h"
#include "InstState.h"
#include "MeasFiles.h"
#include "MeasText.h"
#include "Model.h"
#include "TextCodec.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <optional>
#include <sstream>
#include <string>
#include <utility>
#include <vector>

// Bytes in file order, appended field by field.
struct LeBytes {
    std::string b;
    LeBytes &i32(std::int32_t v) { return put(&v, 4); }
    LeBytes &f64(double v) { return put(&v, 8); }
    // A fixed field: the bytes as given, zero-filled to `size`.
    LeBytes &field(std::string_view bytes, std::size_t size)
    {
        std::string f(bytes.substr(0, size));
        f.resize(size, '\0');
        b += f;
        return *this;
    }
    LeBytes &zeros(std::size_t n) { return field("", n); }
    LeBytes &add(const LeBytes &o)
    {
        b += o.b;
        return *this;
    }
    std::size_t size() const { return b.size(); }

private:
    LeBytes &put(const void *p, std::size_t n)
    {
        b.append(static_cast<const char *>(p), n);
        return *this;
    }
};

inline std::int32_t I32At(const std::string &b, std::size_t at)
{
    std::int32_t v;
    std::memcpy(&v, b.data() + at, 4);
    return v;
}
inline double F64At(const std::string &b, std::size_t at)
{
    double v;
    std::memcpy(&v, b.data() + at, 8);
    return v;
}

inline std::string FileBytes(const std::string &path)
{
    std::ifstream in(path, std::ios::binary);
    std::ostringstream s;
    s << in.rdbuf();
    return s.str();
}
inline void PutFile(const std::string &path, const std::string &bytes)
{
    std::ofstream(path, std::ios::binary | std::ios::trunc) << bytes;
}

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

// Every piece of program state the measured-section files read or write, back as at start.
inline void ResetMeasuredState()
{
    ResetModelGlobals();
    ResetMeasFileState();
    ResetMeasTextState();
    ResetInstState();
}

class MeasuredTest : public ::testing::Test {
protected:
    OwnProgramFolder home;

    void SetUp() override
    {
        ResetMeasuredState();
        ModelMessageHook = [this](const std::string &text, const std::string &caption) {
            messages.emplace_back(text, caption);
        };
    }
    void TearDown() override { ResetMeasuredState(); }
    static std::string Path(const std::string &name) { return JoinPath(ProgramFolder(), name); }

    std::vector<std::pair<std::string, std::string>> messages; // (text, caption)
};

#endif
