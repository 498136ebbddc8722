#include "Format.h"

#include <clocale>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <gtest/gtest.h>
#include <limits>
#include <optional>
#include <random>
#include <string>
#include <vector>

namespace {

struct MaskCase {
    const char *mask;
    double value;
    const char *expected;
};

// Expected texts worked out by hand; ties are decimal ties of the value as
// typed (15 significant digits), rounded away from zero.
const std::vector<MaskCase> kMaskCases = {
    {"0", 0.0, "0"},
    {"0", 2.5, "3"},
    {"0", -2.5, "-3"},
    {"0", 0.4999, "0"},
    {"0", -0.4, "0"}, // rounds to zero: no sign
    {"0.0", 0.05, "0.1"},
    {"0.0", -0.05, "-0.1"},
    {"0.00", 0.125, "0.13"},
    {"0.00", -0.001, "0.00"},
    {"0.00", -0.0, "0.00"},
    {"0.00", 1.005, "1.01"}, // 1.00499999999999989... as a double, 1.005 to 15 digits
    {"0.00", 2.675, "2.68"},
    {"0.000", 1234.5678, "1234.568"},
    {"0.000", 2100000.1235, "2100000.124"},
    {"0.000", -2100000.1235, "-2100000.124"},
    {"0.000", 0.0005, "0.001"},
    {"0.000", 999.9995, "1000.000"},
    {"0.0000", 3.14159265358979, "3.1416"},
    {"0.0000", 305854852.75544989, "305854852.7555"}, // 15 digits ...7554|50 then away from zero
    {"0.0000", -2.2204460492503132e16, "-22204460492503100.0000"},
    {"0.00000", 1e-6, "0.00000"},
    {"0.000000", 123.456789012, "123.456789"},
    {"0.0000000", 0.12345675, "0.1234568"},
    {"0.00000000", 359.12345678, "359.12345678"},
    {"0.000000000", 1.0 / 3.0, "0.333333333"},
    {"0.000000000", 1e20, "100000000000000000000.000000000"},
    {"000", 45.6, "046"},
    {"000.000", 45.6, "045.600"},
    {"000.000", 0.0004, "000.000"},
    {"000.0000", 999.99999, "1000.0000"},
    {"0.##", 1.5, "1.5"},
    {"0.##", 1.0, "1"},
    {"#.##", 0.5, ".5"},
    {"#,##0.00", 1234567.891, "1,234,567.89"},
    {"#,##0", -999, "-999"},
    {"00-00-00 00:00:00", 120305093045.0, "12-03-05 09:30:45"},
    {"\"N=\"0.0", 1.25, "N=1.3"},
};

TEST(Format, FormatFloatMasks)
{
    for (const auto &c : kMaskCases) {
        SCOPED_TRACE(std::string(c.mask) + " / " + std::to_string(c.value));
        EXPECT_EQ(FormatFloat(c.mask, c.value), c.expected);
    }
    // No number text stands for a value that is not finite: it shows as the no-value does.
    EXPECT_EQ(FormatFloat("0.000", std::numeric_limits<double>::quiet_NaN()), "");
    EXPECT_EQ(FormatFloat("0.000", -std::numeric_limits<double>::infinity()), "");
    EXPECT_EQ(FormatFloat("#,##0.00", std::numeric_limits<double>::infinity()), "");
    EXPECT_EQ(FloatToStr(std::numeric_limits<double>::infinity()), "");
    EXPECT_EQ(FloatToStr(-std::numeric_limits<double>::quiet_NaN()), "");
    EXPECT_EQ(FormatFloat("", 0.1), "0.1");
}

// Away from decimal ties the masks must agree with the C library's correctly
// rounded "%.Nf", an independent implementation.
TEST(Format, FormatFloatAgreesWithPrintfAwayFromTies)
{
    const char *masks[] = {"0", "0.0", "0.00", "0.000", "0.0000", "0.00000", "0.000000", "0.0000000",
                           "0.00000000", "0.000000000"};
    std::mt19937_64 rng(20240601);
    std::uniform_real_distribution<double> mant(-1.0, 1.0);
    std::uniform_int_distribution<int> expo(-6, 9);
    int checked = 0;
    for (int i = 0; i < 20000; ++i) {
        double v = mant(rng) * std::pow(10.0, expo(rng));
        int dec = i % 10;
        double scaled = std::fabs(v) * std::pow(10.0, dec);
        double frac = scaled - std::floor(scaled);
        // Skip values whose first 15 significant digits may already sit on a
        // tie (the masks round those away from zero, printf to even or by
        // the digits beyond), and values with more than 14 digits shown.
        if (std::fabs(frac - 0.5) < scaled * 1e-15 + 1e-9 || scaled > 1e13)
            continue;
        char ref[128];
        std::snprintf(ref, sizeof ref, "%.*f", dec, v);
        std::string r = ref;
        if (r.find_first_not_of("-0.") == std::string::npos && r[0] == '-')
            r.erase(0, 1); // printf keeps the sign of a value that rounds to zero
        ASSERT_EQ(FormatFloat(masks[dec], v), r) << "value " << v;
        ++checked;
    }
    EXPECT_GT(checked, 15000);
}

TEST(Format, FloatToStrGeneral)
{
    const std::vector<std::pair<double, const char *>> cases = {
        {0.0, "0"},
        {-0.0, "0"},
        {1.0, "1"},
        {-2.5, "-2.5"},
        {0.13, "0.13"},
        {2000.0, "2000"},
        {0.1 + 0.2, "0.3"}, // 0.30000000000000004 at 15 digits
        {1.0 / 3.0, "0.333333333333333"},
        {123456789012345.0, "123456789012345"},
        {999999999999999.0, "999999999999999"},
        {1e15, "1E15"},
        {1.5e20, "1.5E20"},
        {0.00001, "0.00001"},
        {0.0000099, "9.9E-6"},
        {1.5e-7, "1.5E-7"},
        {-2.2204460492503132e16, "-2.22044604925031E16"},
        {999999999999999.9, "1E15"}, // rounding carries into the exponent
        {1234.5678, "1234.5678"},
    };
    for (const auto &[v, expected] : cases) {
        SCOPED_TRACE(expected);
        EXPECT_EQ(FloatToStr(v), expected);
    }
    // Same 15 significant digits as the C library's "%.15g".
    std::mt19937_64 rng(7);
    std::uniform_real_distribution<double> mant(-10.0, 10.0);
    std::uniform_int_distribution<int> expo(-5, 13);
    for (int i = 0; i < 5000; ++i) {
        double v = mant(rng) * std::pow(10.0, expo(rng));
        char ref[64];
        std::snprintf(ref, sizeof ref, "%.15g", v);
        double back = 0;
        ASSERT_TRUE(TryStrToFloat(FloatToStr(v), back)) << FloatToStr(v);
        ASSERT_EQ(back, std::strtod(ref, nullptr)) << "value " << ref;
    }
}

TEST(Format, StrictConversions)
{
    struct StrictCase {
        const char *text;
        bool ok;
        double value;
    };
    const std::vector<StrictCase> cases = {
        {"1.5", true, 1.5},
        {"  -2.25  ", true, -2.25},
        {"+3", true, 3},
        {".5", true, 0.5},
        {"5.", true, 5},
        {"1e3", true, 1000},
        {"-1.5E-2", true, -0.015},
        {"1e-400", true, 0},
        {"", false, 0},
        {"   ", false, 0},
        {"abc", false, 0},
        {"1.5x", false, 0},
        {"1,5", false, 0},
        {"1.2.3", false, 0},
        {"1e", false, 0},
        {"e5", false, 0},
        {".", false, 0},
        {"-", false, 0},
        {"1 2", false, 0},
        {"inf", false, 0},
        {"nan", false, 0},
        {"0x10", false, 0},
        {"1e400", false, 0},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(std::string("\"") + c.text + "\"");
        double v = 42;
        EXPECT_EQ(TryStrToFloat(c.text, v), c.ok);
        if (c.ok) {
            EXPECT_EQ(v, c.value);
            EXPECT_EQ(StrToFloat(c.text), c.value);
        } else {
            EXPECT_EQ(v, 42); // untouched
            EXPECT_THROW(StrToFloat(c.text), EConvertError);
        }
    }
    int i = 0;
    EXPECT_TRUE(TryStrToInt(" -17 ", i));
    EXPECT_EQ(i, -17);
    EXPECT_TRUE(TryStrToInt("+2147483647", i));
    EXPECT_EQ(i, 2147483647);
    EXPECT_FALSE(TryStrToInt("2147483648", i));
    EXPECT_FALSE(TryStrToInt("1.0", i));
    EXPECT_FALSE(TryStrToInt("", i));
    EXPECT_THROW(StrToInt("x"), EConvertError);
    EXPECT_EQ(StrToInt("20"), 20);
}

TEST(Format, LenientConversions)
{
    const std::vector<std::pair<const char *, double>> floats = {
        {"1.5", 1.5},
        {"  -2.5abc", -2.5},
        {"12.5.3", 12.5},
        {"1e3x", 1000},
        {"1e", 1},     // exponent without digits is not part of the number
        {"1e+", 1},
        {".5m", 0.5},
        {"3,14", 3},
        {"abc", 0},
        {"", 0},
        {"-", 0},
        {"+.e1", 0},
        {"  \t7", 7},
        {"120305093045", 120305093045.0},
    };
    for (const auto &[text, expected] : floats) {
        SCOPED_TRACE(text);
        EXPECT_EQ(LeadingFloat(text), expected);
    }
    EXPECT_TRUE(std::isinf(LeadingFloat("1e999")));
    // An older runtime's marks for a value that is not finite read as what they stand for, never
    // as the digits before the mark: "1.#INF" read as 1.
    const struct {
        const char *text;
        double sign;  // of the infinity; 0 for NaN
    } marks[] = {
        {"1.#INF", 1},  {"-1.#INF", -1}, {" +1.#INF00", 1}, {"1.#inf", 1},   {"1.#IND", 0},
        {"-1.#IND00", 0}, {"1.#QNAN", 0}, {"1.#SNAN", 0},    {"1.#J", 0},     {"1.#", 0},
    };
    for (const auto &m : marks) {
        SCOPED_TRACE(m.text);
        const double v = LeadingFloat(m.text);
        if (m.sign == 0)
            EXPECT_TRUE(std::isnan(v));
        else
            EXPECT_EQ(v, m.sign * HUGE_VAL);
        EXPECT_EQ(LenientFloat(m.text), 0);
        double kept = 7;
        EXPECT_FALSE(TryLeadingFloat(m.text, kept));
        EXPECT_FALSE(FiniteLeadingFloat(m.text, kept));
        EXPECT_EQ(kept, 7);
        EXPECT_FALSE(TryStrToFloat(m.text, kept));
    }
    // A mark needs the point right before it: these are numbers followed by other text.
    for (const auto &[text, expected] : std::vector<std::pair<const char *, double>>{
             {"1#INF", 1}, {"1.5#INF", 1.5}, {"1. #INF", 1}, {"1.e#", 1}}) {
        SCOPED_TRACE(text);
        EXPECT_EQ(LeadingFloat(text), expected);
    }
    // The lenient reading of what is typed or stored reads as LeadingFloat, but a number beyond the
    // double range is no number there: read as infinity it reached boxes, grids and files as "INF".
    for (const auto &[text, expected] : floats) {
        SCOPED_TRACE(text);
        EXPECT_EQ(LenientFloat(text), expected);
    }
    for (const char *beyond : {"1e999", "-1e309", " 1e400abc", "inf", "-nan"}) {
        SCOPED_TRACE(beyond);
        EXPECT_EQ(LenientFloat(beyond), 0);
    }
    EXPECT_EQ(LenientFloat("1.7976931348623157e308"), 1.7976931348623157e308);

    // A text that reads 0 because it holds no number is told from one that holds 0.
    const struct {
        const char *text;
        bool number;
        double value;
    } told[] = {
        {"0", true, 0},   {" 0abc", true, 0}, {"-2.5m", true, -2.5}, {".5", true, 0.5}, {"abc", false, 7},
        {"", false, 7},   {"-", false, 7},    {"+.e1", false, 7},    {"1e999", false, 7},
    };
    for (const auto &c : told) {
        SCOPED_TRACE(c.text);
        double v = 7;
        EXPECT_EQ(TryLeadingFloat(c.text, v), c.number);
        EXPECT_EQ(v, c.value);
    }

    // A file's number that must be finite: only a non-finite one is refused; a text without a
    // number still reads 0, as the lenient reading gives it.
    const struct {
        const char *text;
        bool finite;
        double value;
    } finite[] = {
        {"1e400", false, 7},   {"-1e400", false, 7}, {" +1E999x", false, 7}, {"inf", false, 7},
        {"-INF", false, 7},    {"Infinity", false, 7}, {"nan", false, 7},    {" -NaN(1)", false, 7},
        {"12.5,A", true, 12.5}, {"1e-400", true, 0},  {"abc", true, 0},      {"", true, 0},
        {"-", true, 0},        {"1.#INF", false, 7}, {"-1.#IND00", false, 7}, {"i", true, 0},
    };
    for (const auto &c : finite) {
        SCOPED_TRACE(c.text);
        double v = 7;
        EXPECT_EQ(FiniteLeadingFloat(c.text, v), c.finite);
        EXPECT_EQ(v, c.value);
    }

    const std::vector<std::pair<const char *, int>> ints = {
        {"1", 1}, {"2", 2}, {"-1", -1}, {"", 0}, {"x1", 0}, {" 150", 150}, {"3.7", 3},
        {"1e5", 1}, {"+8", 8}, {"99999999999", 2147483647}, {"-99999999999", -2147483647 - 1},
    };
    for (const auto &[text, expected] : ints) {
        SCOPED_TRACE(text);
        EXPECT_EQ(LeadingInt(text), expected);
    }
}

// A setting's number for a reader with a range: a whole number read through its digits took
// "1.#INF" and "1e400" as 1; now they, and numbers outside the range, are none (the default kept).
TEST(Format, SettingNumberIsFiniteAndInItsRange)
{
    const double inf = std::numeric_limits<double>::infinity();
    const struct {
        const char *text;
        bool whole;
        double lo, hi;
        std::optional<double> value;
    } cases[] = {
        {"1.#INF", true, 0, 9, std::nullopt},  {"1e400", true, 0, 9, std::nullopt},
        {"-1.#IND", true, -9, 9, std::nullopt}, {"inf", false, -inf, inf, std::nullopt},
        {"NaN", false, -inf, inf, std::nullopt}, {"1.#QNAN", false, -inf, inf, std::nullopt},
        {"7.9", true, 0, 9, 7},                 {"7.9", false, 0, 9, 7.9},
        {"1e5", true, 0, 9, 1},                 {"12", true, 0, 9, std::nullopt},
        {"-1", true, 0, 9, std::nullopt},       {"0", true, 0, 9, 0},
        {"9", true, 0, 9, 9},                   {"abc", true, 0, 9, 0},
        {"abc", true, 1, 9, std::nullopt},      {" 150x", true, 1, 2147483647.0, 150},
        {"0", false, 4.9e-324, inf, std::nullopt}, {"1e-300", false, 4.9e-324, inf, 1e-300},
        {"99999999999", true, -inf, inf, 2147483647},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(std::string(c.text) + (c.whole ? " whole" : ""));
        EXPECT_EQ(SettingNumber(c.text, c.whole, c.lo, c.hi), c.value);
    }
}

// Every text of a finite value reads back as a finite value, also at the top of the double range,
// where rounding to 15 digits used to carry the text past it (1.79769313486232E308 reads as inf).
TEST(Format, TextOfTheLargestDoublesReadsBackFinite)
{
    const double max = std::numeric_limits<double>::max();
    for (double v : {max, -max, std::nextafter(max, 0.0), 1.79769313486231e308, 1.7976931348623e308}) {
        SCOPED_TRACE(v);
        double back = 0;
        ASSERT_TRUE(TryStrToFloat(FloatToStr(v), back)) << FloatToStr(v);
        EXPECT_NEAR(back / v, 1.0, 1e-14);
        for (const char *mask : {"0", "0.0000", "#,##0.00"}) {
            const std::string text = FormatFloat(mask, v);
            std::string plain;
            for (char c : text)
                if (c != ',')
                    plain.push_back(c);
            ASSERT_TRUE(TryStrToFloat(plain, back)) << mask;
            EXPECT_NEAR(back / v, 1.0, 1e-14) << mask;
        }
    }
    EXPECT_EQ(FloatToStr(max), "1.79769313486231E308");
    EXPECT_EQ(FloatToStr(-1.7976931348623e308), "-1.7976931348623E308");
    EXPECT_EQ(FloatToStr(1.5e308), "1.5E308");
}

TEST(Format, FormatCUsesCLocaleSyntax)
{
    EXPECT_EQ(FormatC("%.4f", 1234.5), "1234.5000");
    EXPECT_EQ(FormatC("%.3f,%.3f,%d", 1.5, -2.25, 3), "1.500,-2.250,3");
    EXPECT_EQ(FormatC("No.%d+%.2f", 156, 3.123), "No.156+3.12");
    std::string longText(1000, 'x');
    EXPECT_EQ(FormatC("%s!", longText.c_str()), longText + "!");
}

TEST(Format, DateTimeEncodeDecode)
{
    // Day numbers from an independent date library (days since 1899-12-30).
    struct DateCase {
        DateTimeParts p;
        double serial;
    };
    const std::vector<DateCase> cases = {
        {{1899, 12, 30, 0, 0, 0, 0}, 0.0},
        {{1900, 1, 1, 0, 0, 0, 0}, 2.0},
        {{2000, 1, 1, 0, 0, 0, 0}, 36526.0},
        {{2012, 3, 5, 9, 7, 30, 0}, 40973.380208333336},
        {{2099, 12, 31, 23, 59, 59, 0}, 73050.99998842593},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.serial);
        EXPECT_NEAR(EncodeDateTime(c.p), c.serial, 1e-9); // days; 1e-9 d < 0.1 ms
        DateTimeParts d = DecodeDateTime(c.serial);
        EXPECT_EQ(d.year, c.p.year);
        EXPECT_EQ(d.month, c.p.month);
        EXPECT_EQ(d.day, c.p.day);
        EXPECT_EQ(d.hour, c.p.hour);
        EXPECT_EQ(d.minute, c.p.minute);
        EXPECT_EQ(d.second, c.p.second);
    }
    // Half a millisecond before midnight rounds into the next day.
    DateTimeParts late = DecodeDateTime(36526.0 - 0.4 / 86400000.0);
    EXPECT_EQ(late.day, 1);
    EXPECT_EQ(late.hour, 0);
    // Leap day.
    DateTimeParts leap = DecodeDateTime(EncodeDateTime({2024, 2, 29, 12, 0, 0, 0}));
    EXPECT_EQ(leap.month, 2);
    EXPECT_EQ(leap.day, 29);
    const double now = Now();
    EXPECT_GT(now, 45000.0); // after 2023
    EXPECT_LT(now, 80000.0);
}

TEST(Format, FormatDateTimePatterns)
{
    const TDateTime t = EncodeDateTime({2012, 3, 5, 9, 7, 30, 45});
    const std::vector<std::pair<const char *, const char *>> cases = {
        {"yy-mm-dd-hh-nn-ss", "12-03-05-09-07-30"},
        {"yymmddhhnnss", "120305090730"},
        {"yyyy-mm-dd", "2012-03-05"},
        {"hh:nn:ss", "09:07:30"},
        {"yymmddhh_", "12030509_"},
        {"yyyy-mm-dd hh:nn:ss", "2012-03-05 09:07:30"},
        {"yyyy-m-d h:n:s", "2012-3-5 9:7:30"},
        {"hh:mm", "09:07"}, // minutes right after an hour
        {"hh:nn:ss.zzz", "09:07:30.045"},
        {"YYYY/MM/DD", "2012/03/05"},
        {"'at' hh", "at 09"},
    };
    for (const auto &[fmt, expected] : cases) {
        SCOPED_TRACE(fmt);
        EXPECT_EQ(FormatDateTime(fmt, t), expected);
    }
    // The measuring target splits this text at "-" into six numbers.
    EXPECT_EQ(FormatDateTime("yy-mm-dd-hh-nn-ss", EncodeDateTime({2009, 12, 31, 23, 59, 59, 0})),
              "09-12-31-23-59-59");
}

// The GUI sets the process locale from the environment; numbers must keep
// their "." whatever it is. tools/deps.sh generates de_DE.UTF-8 for this
// test: without a comma locale it fails rather than pass untried.
class CommaLocale : public ::testing::Test {
protected:
    void SetUp() override
    {
        saved_ = std::setlocale(LC_ALL, nullptr);
        for (const char *name : {"de_DE.UTF-8", "de_DE.utf8", "fr_FR.UTF-8", "fr_FR.utf8", "ru_RU.UTF-8", "de_DE"})
            if (TryLocale(name))
                return;
        FAIL() << "no locale with a decimal comma is installed (tools/deps.sh generates de_DE.UTF-8)";
    }
    void TearDown() override { std::setlocale(LC_ALL, saved_.c_str()); }
    bool TryLocale(const char *name)
    {
        if (!std::setlocale(LC_ALL, name))
            return false;
        if (std::localeconv()->decimal_point[0] == ',')
            return true;
        std::setlocale(LC_ALL, saved_.c_str());
        return false;
    }
    std::string saved_;
};

TEST_F(CommaLocale, NumbersKeepTheDecimalPoint)
{
    char plain[32];
    std::snprintf(plain, sizeof plain, "%.1f", 1.5);
    ASSERT_STREQ(plain, "1,5"); // the locale is really in force

    for (const auto &c : kMaskCases) {
        SCOPED_TRACE(c.mask);
        EXPECT_EQ(FormatFloat(c.mask, c.value), c.expected);
    }
    EXPECT_EQ(FloatToStr(-2.5), "-2.5");
    EXPECT_EQ(FloatToStr(1.5e-7), "1.5E-7");
    EXPECT_EQ(FormatC("%.4f", 1234.5), "1234.5000");
    double v = 0;
    EXPECT_TRUE(TryStrToFloat("1.25", v));
    EXPECT_EQ(v, 1.25);
    EXPECT_FALSE(TryStrToFloat("1,25", v));
    EXPECT_EQ(LeadingFloat("2.5m"), 2.5);
    EXPECT_EQ(LeadingFloat("2,5"), 2.0);
}

} // namespace
