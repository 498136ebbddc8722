/*
 * Runs GetPrivateProfileString and WritePrivateProfileString against a real settings file in a
 * temporary folder made afresh for each test. A test typically lays down exact bytes, makes its
 * calls, then checks the value read back. Where other lines must survive a write, the whole file
 * is compared byte for byte, so a change to blanks, line ends or spelling shows too. The later
 * tests make writes fail and check that the call says so and that what was there can still be
 * read.
 */
#include "BinaryIO.h"
#include "IniProfile.h"

#include <cstdlib>
#include <filesystem>
#include <gtest/gtest.h>
#include <string>
#include <csignal>
#include <iterator>
#include <sys/resource.h>
#include <sys/stat.h>
#include <unistd.h>
#include <vector>

namespace {

// GoogleTest builds a new fixture object for each test, so the tests share no file and may run in
// any order.
class IniProfile : public ::testing::Test {
protected:
    void SetUp() override
    {
        // mkdtemp replaces the X's in place, so this must be a writable array and not a pointer to
        // a literal.
        char tmpl[] = "/tmp/gx-ini-XXXXXX";
        ASSERT_NE(::mkdtemp(tmpl), nullptr);
        dir_ = tmpl;
        file_ = dir_ + "/GX7.cfg";
    }
    void TearDown() override { std::filesystem::remove_all(dir_); }

    // A failed ASSERT here returns from Put only; the calling test is marked failed but runs on.
    void Put(const std::string &text) { ASSERT_TRUE(SaveTextFile(file_, text)); }
    // Uses EXPECT because an ASSERT needs a function returning void; on a failed load the test
    // goes on with whatever the string holds.
    std::string Content()
    {
        std::string s;
        EXPECT_TRUE(LoadTextFile(file_, s));
        return s;
    }
    // The default "DEF" tells a missing key from one whose value is empty. The size counts a
    // terminator as a C buffer would, so 1024 allows 1023 bytes.
    std::string Get(const std::string &s, const std::string &k, const std::string &def = "DEF", std::size_t size = 1024)
    {
        return GetPrivateProfileString(s, k, def, size, file_);
    }

    // file_ is only a name after SetUp: nothing exists there until Put or a successful write
    // creates it.
    std::string dir_, file_;
};

// The blanks after "spaced value" and the second [PROJECT] are deliberate: they show that outer
// blanks are dropped and that the first of two equal sections wins.
const char *const kSettings = "; settings of the program\n"
                              "[PROJECT]\n"
                              "FILE=/home/u/터널/a.tpf\n"
                              "LIST2 = spaced value  \n"
                              "Quoted=\"  inside  \"\n"
                              "Single='x'\n"
                              "Unbalanced=\"x\n"
                              "Empty=\n"
                              "Unknown=kept\n"
                              "\n"
                              "[Display]\n"
                              "NorthView_rod=1\n"
                              "[PROJECT]\n"
                              "FILE=second section is never read\n";

TEST_F(IniProfile, ReadsValuesWithWindowsSemantics)
{
    Put(kSettings);
    struct ReadCase {
        const char *name;
        std::string section, key;
        std::string expected;
    };
    // FILE asked for under DISPLAY must give DEF although a FILE line follows further down: the
    // search ends at the next section header.
    const std::vector<ReadCase> cases = {
        {"plain utf-8 value", "PROJECT", "FILE", "/home/u/터널/a.tpf"},
        {"section and key case", "project", "file", "/home/u/터널/a.tpf"},
        {"blanks around key and value", "PROJECT", "list2", "spaced value"},
        {"one pair of quotes", "PROJECT", "QUOTED", "  inside  "},
        {"single quotes", "PROJECT", "single", "x"},
        {"unbalanced quote kept", "PROJECT", "Unbalanced", "\"x"},
        {"empty value is not the default", "PROJECT", "Empty", ""},
        {"mixed case section", "DISPLAY", "northview_ROD", "1"},
        {"missing key", "PROJECT", "LIST3", "DEF"},
        {"missing section", "PRINT", "T1", "DEF"},
        {"key of another section", "DISPLAY", "FILE", "DEF"},
        {"comment is no key", "PROJECT", "; settings of the program", "DEF"},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(Get(c.section, c.key), c.expected);
    }
}

TEST_F(IniProfile, MissingFileGivesDefaultEachRead)
{
    EXPECT_EQ(GetPrivateProfileString("INSTINFO", "MAKER", "Leica", 80, file_), "Leica");
    EXPECT_EQ(GetPrivateProfileString("INSTINFO", "MODEL", "TC", 80, file_), "TC");
    EXPECT_EQ(GetPrivateProfileString("DISPLAY", "SZ_rod", "0", 1024, file_), "0");
    // The folder itself is no settings file.
    EXPECT_EQ(GetPrivateProfileString("A", "B", "d", 1024, dir_), "d");
    // Reading must not create the file as a side effect.
    EXPECT_FALSE(std::filesystem::exists(file_));
}

TEST_F(IniProfile, CutsToBufferSizeMinusOne)
{
    // INC has 15 digits, NAME four syllables of three bytes each, and CP three characters of two
    // bytes each, so the sizes below fall both on and inside character boundaries.
    Put("[SETSTALIST]\nINC=123456789012345\nNAME=가나다라\n[P]\nCP=\xB0\xA1\xB3\xAA\xB4\xD9\n");
    EXPECT_EQ(Get("SETSTALIST", "INC", "", 10), "123456789");
    EXPECT_EQ(Get("SETSTALIST", "INC", "", 1), "");
    // The size is unsigned, so 0 minus one would wrap to a huge limit; the result must still be
    // empty.
    EXPECT_EQ(Get("SETSTALIST", "INC", "", 0), "");
    // Never half a character: 9 bytes hold three UTF-8 syllables, 8 hold two.
    EXPECT_EQ(Get("SETSTALIST", "NAME", "", 10), "가나다");
    EXPECT_EQ(Get("SETSTALIST", "NAME", "", 9), "가나");
    // A CP949 value (exchange descriptor) is cut at its own boundaries.
    EXPECT_EQ(Get("P", "CP", "", 4), "\xB0\xA1");
    // The default is cut too, after its trailing blanks are dropped.
    EXPECT_EQ(Get("SETSTALIST", "NONE", "0.0   ", 10), "0.0");
    EXPECT_EQ(Get("SETSTALIST", "NONE", "abcdefghijk", 5), "abcd");

    char buf[10];
    // The buffer overload returns the length without the terminator: 9 characters plus the null
    // fill the 10 bytes.
    std::size_t n = GetPrivateProfileString("setstalist", "inc", "", buf, sizeof buf, file_.c_str());
    EXPECT_EQ(n, 9u);
    EXPECT_STREQ(buf, "123456789");
}

TEST_F(IniProfile, WriteCreatesFileSectionAndKey)
{
    ASSERT_TRUE(WritePrivateProfileString("PROJECT", "FILE", "/p/a.tpf", file_));
    ASSERT_TRUE(WritePrivateProfileString("PROJECT", "NAME", "a", file_));
    ASSERT_TRUE(WritePrivateProfileString("DISPLAY", "GridSelDI", "0", file_));
    ASSERT_TRUE(WritePrivateProfileString("PRINT", "T1", "", file_));
    EXPECT_EQ(Content(), "[PROJECT]\nFILE=/p/a.tpf\nNAME=a\n[DISPLAY]\nGridSelDI=0\n[PRINT]\nT1=\n");
    // "T1=" is a present key with an empty value, so the default is not used.
    EXPECT_EQ(Get("PRINT", "T1"), "");
}

TEST_F(IniProfile, WritePreservesEveryOtherLine)
{
    Put(kSettings);
    // Existing key found without regard to case: replaced in place, its own
    // spelling kept; a new key goes after the last non-blank line of its
    // section; a new section goes to the end.
    ASSERT_TRUE(WritePrivateProfileString("project", "list2", "/new/b.tpf", file_));
    ASSERT_TRUE(WritePrivateProfileString("Project", "LIST3", "c", file_));
    ASSERT_TRUE(WritePrivateProfileString("DISPLAY", "GAP", "1.5", file_));
    ASSERT_TRUE(WritePrivateProfileString("SETSTALIST", "INC", "0.0", file_));
    // The replaced line also loses the blanks around its "=", and LIST3 lands before the blank
    // line that closes the first [PROJECT], not in the second one.
    EXPECT_EQ(Content(), "; settings of the program\n"
                         "[PROJECT]\n"
                         "FILE=/home/u/터널/a.tpf\n"
                         "LIST2=/new/b.tpf\n"
                         "Quoted=\"  inside  \"\n"
                         "Single='x'\n"
                         "Unbalanced=\"x\n"
                         "Empty=\n"
                         "Unknown=kept\n"
                         "LIST3=c\n"
                         "\n"
                         "[Display]\n"
                         "NorthView_rod=1\n"
                         "GAP=1.5\n"
                         "[PROJECT]\n"
                         "FILE=second section is never read\n"
                         "[SETSTALIST]\n"
                         "INC=0.0\n");
    EXPECT_EQ(Get("PROJECT", "List2"), "/new/b.tpf");
}

TEST_F(IniProfile, WriteKeepsCrLfBomAndMissingFinalNewline)
{
    Put("\xEF\xBB\xBF[A]\r\nk=1\r\n[B]\r\nx=2");
    // The byte order mark stands directly before "[A]"; unless it is skipped, the header is not
    // recognised and DEF comes back.
    EXPECT_EQ(Get("a", "K"), "1");
    // This write comes first, while "x=2" still ends the file without a newline: a CRLF has to be
    // added before "y=3", or the two would join into one line.
    ASSERT_TRUE(WritePrivateProfileString("B", "y", "3", file_));
    ASSERT_TRUE(WritePrivateProfileString("A", "K", "9", file_));
    ASSERT_TRUE(WritePrivateProfileString("C", "z", "4", file_));
    EXPECT_EQ(Content(), "\xEF\xBB\xBF[A]\r\nk=9\r\n[B]\r\nx=2\r\ny=3\r\n[C]\r\nz=4\r\n");
}

TEST_F(IniProfile, ValueRoundTrip)
{
    // Only the first "=" separates key from value, and "[" or ";" has no special meaning after it.
    // The list holds no value with outer blanks or quotes, which reading strips.
    for (std::string v : {"", "0", "Leica", "굴착 똠 터널", "a=b=c", "[not a section]", "; not a comment"}) {
        SCOPED_TRACE(v);
        ASSERT_TRUE(WritePrivateProfileString("PRINT", "T1", v, file_));
        EXPECT_EQ(Get("PRINT", "T1"), v);
    }
}

TEST_F(IniProfile, WriteRefusesWhatTheFormatCannotHold)
{
    Put("[A]\nk=1\n");
    const std::string before = Content();
    // Each refused text would read back as something else: a newline starts another line, key
    // "k=x" would give "k=x=1", read as k holding "x=1", and "[k" would look like a header.
    EXPECT_FALSE(WritePrivateProfileString("A", "k", "two\nlines", file_));
    EXPECT_FALSE(WritePrivateProfileString("A", "k=x", "1", file_));
    EXPECT_FALSE(WritePrivateProfileString("A", "", "1", file_));
    EXPECT_FALSE(WritePrivateProfileString("", "k", "1", file_));
    EXPECT_FALSE(WritePrivateProfileString("A]B", "k", "1", file_));
    EXPECT_FALSE(WritePrivateProfileString("A", "[k", "1", file_));
    EXPECT_EQ(Content(), before);
}

TEST_F(IniProfile, WriteReportsUnwritableFile)
{
    // Missing parent folders are not created; the write fails instead.
    EXPECT_FALSE(WritePrivateProfileString("A", "k", "1", dir_ + "/no/such/folder/x.cfg"));
    Put("[A]\nk=1\n");
    // A path below a plain file and a path that is a folder fail even for root.
    EXPECT_FALSE(WritePrivateProfileString("A", "k", "1", file_ + "/x.cfg"));
    EXPECT_FALSE(WritePrivateProfileString("A", "k", "1", dir_));
    EXPECT_EQ(Get("A", "k"), "1");
}

// A write that cannot complete (here: the file may not grow past 16 bytes, a
// limit root is held to as well, as a full disk holds everybody) is reported,
// and the file keeps its old content whole.
TEST_F(IniProfile, WriteThatCannotCompleteIsReportedAndKeepsTheFile)
{
    Put("[A]\nk=1\n");
    struct rlimit saved {};
    ASSERT_EQ(::getrlimit(RLIMIT_FSIZE, &saved), 0);
    // Past the limit a write fails with EFBIG instead of ending the process.
    const sighandler_t oldHandler = std::signal(SIGXFSZ, SIG_IGN);
    struct rlimit small = saved;
    // Only the soft limit is lowered, so the process may raise it again afterwards. The 8 bytes
    // already in the file fit under 16; the new content, with its 64-character value, does not.
    small.rlim_cur = 16;
    ASSERT_EQ(::setrlimit(RLIMIT_FSIZE, &small), 0);
    // The result is kept and checked only after the limit and the signal handler are restored,
    // because both apply to the whole process, including any test output sent to a file.
    const bool written = WritePrivateProfileString("A", "k", std::string(64, 'v'), file_);
    ::setrlimit(RLIMIT_FSIZE, &saved);
    std::signal(SIGXFSZ, oldHandler);
    EXPECT_FALSE(written);
    EXPECT_EQ(Get("A", "k"), "1");
    // No temporary left behind beside the file.
    EXPECT_EQ(std::distance(std::filesystem::directory_iterator(dir_), std::filesystem::directory_iterator()), 1);
}

} // namespace
