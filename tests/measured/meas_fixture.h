// Shared pieces of the measured-data tests: program state reset around each test, files in the
// test's own program folder, messages recorded, and little-endian bytes put together by hand from
// the file layouts.
#ifndef TESTS_MEASURED_FIXTURE_H
#define TESTS_MEASURED_FIXTURE_H

#include "FilePaths.h"
#include "InstState.h"
#include "MeasFiles.h"
#include "MeasText.h"
#include "OwnProgramFolder.h"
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
    std::vector<std::size_t> doubles;  // where each double written stands
    LeBytes &i32(std::int32_t v) { return put(&v, 4); }
    LeBytes &f64(double v)
    {
        doubles.push_back(b.size());
        return put(&v, 8);
    }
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
        for (std::size_t at : o.doubles)
            doubles.push_back(b.size() + at);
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
