// Geomex text helpers: number test and left trim.
#include "Geomex.h"

#include <gtest/gtest.h>

#include <cstring>

namespace {

// Runs the number test over tables of accepted and refused strings, then checks the left trim by
// pointer as well as by text.
TEST(GeomexText, IsNumAcceptsDecimalNumbersOnly)
{
    const char *numbers[] = {"12", "-1.5", "+3", ".5", "5.", "0", "1e3", "1.5E-3", "-2.5e+2", " 12 ", "\t7\t",
                             "412345.6789"};
    for (const char *t : numbers)
        EXPECT_TRUE(IsNum(t)) << '"' << t << '"';
    // "inf", "nan" and "0x10" are forms strtod reads, and 1e999 is well formed but too large for a
    // double.
    const char *others[] = {"", " ", "abc", "1,5", "1.2.3", "+", "-", ".", "-.", "1e", "1e+", "12abc", "1 2",
                            "0x10", "inf", "nan", "1e999", "--1", "\n"};
    for (const char *t : others)
        EXPECT_FALSE(IsNum(t)) << '"' << t << '"';
    EXPECT_FALSE(IsNum(nullptr));
}

TEST(GeomexText, LeftTrimSkipsBlanksAndTabsInPlace)
{
    // Report lines start with a tab and a blank.
    char line[] = "\t Sta = 1200.0000 ";
    char *t = LeftTrim(line);
    // The result points into the caller's own buffer, so it lives only as long as line does; the
    // trailing blank stays.
    EXPECT_EQ(t, line + 2);
    EXPECT_STREQ(t, "Sta = 1200.0000 ");

    char onlyBlanks[] = " \t  ";
    EXPECT_STREQ(LeftTrim(onlyBlanks), "");
    char none[] = "Excavation";
    EXPECT_EQ(LeftTrim(none), none);
    char carriageReturn[] = "\r x"; // only blanks and tabs are skipped
    EXPECT_EQ(LeftTrim(carriageReturn), carriageReturn);

    const char *constant = "  Lining";
    EXPECT_STREQ(LeftTrim(constant), "Lining");
    EXPECT_EQ(LeftTrim(static_cast<char *>(nullptr)), nullptr);
}

} // namespace
