/*
 * Converts numbers and dates to text and back, with a point as the decimal sign whatever locale
 * the process runs in. Output of doubles passes through SignificantDigits, which reduces a value
 * to 15 decimal digits and an exponent; RoundDecimal, FormatFloat and FloatToStr then work on
 * digit strings and not on binary fractions. Input starts at ScanNumber, which measures the
 * number; the readers built on it differ in what they do with the rest of the text and with values
 * out of range. Dates travel between calendar fields and a day count through DaysFromCivil and
 * CivilFromDays.
 */
#include "Format.h"

#include <cerrno>
#include <charconv>
#include <chrono>
#include <climits>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <ctime>
#include <limits>
#include <locale.h>
#include <strings.h>
#include <vector>

namespace {

locale_t CLocale()
{
    // Created at first use and kept for the life of the process, because strtod_l and every
    // CLocaleScope need a live handle.
    static locale_t loc = newlocale(LC_ALL_MASK, "C", static_cast<locale_t>(0));
    return loc;
}

// Switches the calling thread to the C locale for the lifetime of the object.
class CLocaleScope {
public:
    // uselocale changes the locale of the calling thread alone and returns the previous one, which
    // the destructor puts back. The object must therefore be destroyed on the thread that made it.
    CLocaleScope() : old_(uselocale(CLocale())) {}
    ~CLocaleScope() { uselocale(old_); }
    CLocaleScope(const CLocaleScope &) = delete;
    CLocaleScope &operator=(const CLocaleScope &) = delete;

private:
    locale_t old_;
};

bool IsBlank(char c) { return c == ' ' || c == '\t' || c == '\n' || c == '\r' || c == '\v' || c == '\f'; }
bool IsDigit(char c) { return c >= '0' && c <= '9'; }

// Length of the decimal number at the start of `s` (sign, digits, point,
// exponent), 0 when there is none.
std::size_t ScanNumber(std::string_view s, bool allowFraction)
{
    std::size_t i = 0;
    if (i < s.size() && (s[i] == '+' || s[i] == '-'))
        ++i;
    std::size_t digits = 0;
    while (i < s.size() && IsDigit(s[i])) {
        ++i;
        ++digits;
    }
    if (!allowFraction)
        return digits ? i : 0;
    // The point is taken only with a digit on at least one side: "5." and ".5" both scan as 2
    // characters, while "." alone is no number.
    if (i < s.size() && s[i] == '.') {
        std::size_t j = i + 1;
        std::size_t frac = 0;
        while (j < s.size() && IsDigit(s[j])) {
            ++j;
            ++frac;
        }
        if (digits + frac > 0) {
            i = j;
            digits += frac;
        }
    }
    if (digits == 0)
        return 0;
    // The exponent joins the number only when it has digits, so "2e+5" scans as 4 characters but
    // "2em" as 1.
    if (i < s.size() && (s[i] == 'e' || s[i] == 'E')) {
        std::size_t j = i + 1;
        if (j < s.size() && (s[j] == '+' || s[j] == '-'))
            ++j;
        std::size_t k = j;
        while (k < s.size() && IsDigit(s[k]))
            ++k;
        if (k > j)
            i = k;
    }
    return i;
}

// Converts a scanned number; `overflow` is set when it lies beyond the double range.
double ConvertFloat(std::string_view number, bool &overflow)
{
    std::string buf(number);
    errno = 0;
    double v = strtod_l(buf.c_str(), nullptr, CLocale());
    // ERANGE is also set for results too small for a double; those are kept, and only an infinite
    // result counts as overflow.
    overflow = (errno == ERANGE && std::isinf(v));
    return v;
}

std::string_view TrimLeading(std::string_view s)
{
    while (!s.empty() && IsBlank(s.front()))
        s.remove_prefix(1);
    return s;
}

std::string_view TrimBlanks(std::string_view s)
{
    s = TrimLeading(s);
    while (!s.empty() && IsBlank(s.back()))
        s.remove_suffix(1);
    return s;
}

// The 15 significant digits of |v| and the decimal exponent of the first one.
void SignificantDigits(double v, std::string &digits, int &exponent)
{
    char buf[64];
    // Fourteen digits after the point make 15 in all: 0.1 gives "1.00000000000000e-01", hence
    // digits "100000000000000" and exponent -1.
    auto r = std::to_chars(buf, buf + sizeof buf, std::fabs(v), std::chars_format::scientific, 14);
    std::string_view s(buf, static_cast<std::size_t>(r.ptr - buf));
    std::size_t e = s.find('e');
    digits.clear();
    for (char c : s.substr(0, e))
        if (IsDigit(c))
            digits.push_back(c);
    exponent = std::atoi(std::string(s.substr(e + 1)).c_str());
    // Rounding to 15 digits may carry a value at the top of the double range past it, and the
    // text would read back as an infinity: the largest 15 digits that stay a double are taken.
    static constexpr std::string_view Largest = "179769313486231";
    if (exponent == 308 && std::string_view(digits) > Largest)
        digits = Largest;
}

// Adds one to a decimal digit string; may grow it by one digit.
void Increment(std::string &digits)
{
    // Carries from the right: "199" becomes "200" and "99" becomes "100". An empty string becomes
    // "1", which RoundDecimal relies on when no digit is kept.
    for (std::size_t i = digits.size(); i-- > 0;) {
        if (digits[i] != '9') {
            ++digits[i];
            return;
        }
        digits[i] = '0';
    }
    digits.insert(digits.begin(), '1');
}

// |v| (taken to 15 significant digits) rounded half away from zero to
// `decimals` decimals, as integer digits (no leading zeros, "" for none) and
// exactly `decimals` fraction digits.
void RoundDecimal(double v, int decimals, std::string &intDigits, std::string &fracDigits)
{
    // Rounds decimal digits, so a tie falls as the number is written. For 2.675 and 2 decimals the
    // digits are "267500000000000", e is 0, shift is -12 and keep is 3; "267" is followed by a 5
    // and becomes "268", which splits into "2" and "68".
    std::string s;
    int e;
    SignificantDigits(v, s, e);
    const int n = static_cast<int>(s.size()); // 15
    int shift = (e + 1) - n + decimals;      // scale of the last digit of s
    std::string scaled;
    if (shift >= 0) {
        scaled = s + std::string(static_cast<std::size_t>(shift), '0');
    } else {
        // `keep` is 0 when the first digit alone decides the rounding: 0.5 to 0 decimals gives
        // "1". Below 0 the value is too small to round up and `scaled` stays empty, so 0.04 to 0
        // decimals gives zero.
        int keep = n + shift;
        if (keep >= 0) {
            scaled = s.substr(0, static_cast<std::size_t>(keep));
            if (s[static_cast<std::size_t>(keep)] >= '5')
                Increment(scaled);
        }
    }
    std::size_t nz = scaled.find_first_not_of('0');
    scaled = (nz == std::string::npos) ? std::string() : scaled.substr(nz);
    const std::size_t d = static_cast<std::size_t>(decimals);
    // Pads so that the fraction has all its places: 0.05 with 2 decimals arrives as "5" and
    // becomes "05", leaving no integer digits.
    if (scaled.size() < d)
        scaled.insert(0, d - scaled.size(), '0');
    intDigits = scaled.substr(0, scaled.size() - d);
    fracDigits = scaled.substr(scaled.size() - d);
}

struct MaskItem {
    enum Kind { Digit0, DigitHash, Point, Literal } kind;
    std::string text; // for literals
};

} // namespace

// Cuts the mask to its first section, splits that into items, counts the placeholders, then rounds
// the value once and lays its digits over the items. A value that is not finite gives "".
std::string FormatFloat(std::string_view mask, double value)
{
    if (!std::isfinite(value))
        return {};
    std::size_t semi = std::string_view::npos;
    // Only the first section counts; a ";" inside quotes is text.
    {
        char quote = 0;
        for (std::size_t i = 0; i < mask.size(); ++i) {
            char c = mask[i];
            if (quote) {
                if (c == quote)
                    quote = 0;
            } else if (c == '"' || c == '\'') {
                quote = c;
            } else if (c == ';') {
                semi = i;
                break;
            }
        }
    }
    mask = mask.substr(0, semi);
    if (mask.empty())
        return FloatToStr(value);

    std::vector<MaskItem> items;
    bool thousands = false, seenPoint = false;
    for (std::size_t i = 0; i < mask.size(); ++i) {
        char c = mask[i];
        if (c == '"' || c == '\'') {
            std::size_t close = mask.find(c, i + 1);
            if (close == std::string_view::npos)
                close = mask.size();
            items.push_back({MaskItem::Literal, std::string(mask.substr(i + 1, close - i - 1))});
            i = close;
        } else if (c == '0') {
            items.push_back({MaskItem::Digit0, {}});
        } else if (c == '#') {
            items.push_back({MaskItem::DigitHash, {}});
        } else if (c == '.' && !seenPoint) {
            seenPoint = true;
            items.push_back({MaskItem::Point, {}});
        } else if (c == ',' && !seenPoint) {
            // A comma before the point prints nothing where it stands; it turns on grouping for
            // the whole integer part.
            thousands = true;
        } else {
            items.push_back({MaskItem::Literal, std::string(1, c)});
        }
    }

    int intPlaces = 0, minInt = 0, fracPlaces = 0, minFrac = 0;
    {
        bool afterPoint = false, firstZeroSeen = false;
        for (const MaskItem &it : items) {
            if (it.kind == MaskItem::Point) {
                afterPoint = true;
            } else if (it.kind == MaskItem::Digit0 || it.kind == MaskItem::DigitHash) {
                if (afterPoint) {
                    ++fracPlaces;
                    // Ends as the position of the last "0" after the point: ".0#0#" gives 3, so 3
                    // of its 4 places are shown even when zero.
                    if (it.kind == MaskItem::Digit0)
                        minFrac = fracPlaces;
                } else {
                    ++intPlaces;
                    if (it.kind == MaskItem::Digit0)
                        firstZeroSeen = true;
                    // From the first "0" on, each integer placeholder forces a digit, "#"
                    // included: "#0#" shows at least 2 digits.
                    if (firstZeroSeen)
                        ++minInt;
                }
            }
        }
    }

    std::string intDigits, fracDigits;
    RoundDecimal(value, fracPlaces, intDigits, fracDigits);
    // Judged after rounding, so -0.001 under "0.00" prints "0.00" without a minus sign.
    bool isZero = intDigits.empty() && fracDigits.find_first_not_of('0') == std::string::npos;
    // Fraction digits past the last "0" placeholder are shown only when not zero.
    while (static_cast<int>(fracDigits.size()) > minFrac && fracDigits.back() == '0')
        fracDigits.pop_back();
    if (static_cast<int>(intDigits.size()) < minInt)
        intDigits.insert(0, static_cast<std::size_t>(minInt) - intDigits.size(), '0');

    std::string out;
    if (value < 0 && !isZero)
        out.push_back('-');
    const int nInt = static_cast<int>(intDigits.size());
    int place = 0;     // integer placeholder index
    int fracPlace = 0; // fraction placeholder index
    bool afterPoint = false;
    auto putIntDigit = [&](int idx) {
        out.push_back(intDigits[static_cast<std::size_t>(idx)]);
        // Grouping counts from the right: in 1234567 there are 6 digits left after the "1" and 3
        // after the "4", giving "1,234,567".
        int left = nInt - 1 - idx; // digits still to come
        if (thousands && left > 0 && left % 3 == 0)
            out.push_back(',');
    };
    for (const MaskItem &it : items) {
        switch (it.kind) {
        case MaskItem::Literal:
            out += it.text;
            break;
        case MaskItem::Point:
            afterPoint = true;
            // A mask without integer placeholders still shows the integer part.
            if (intPlaces == 0)
                out += intDigits;
            // When no fraction digits are left the point goes too: 3 under "0.##" prints "3".
            if (!fracDigits.empty())
                out.push_back('.');
            break;
        case MaskItem::Digit0:
        case MaskItem::DigitHash:
            if (afterPoint) {
                if (fracPlace < static_cast<int>(fracDigits.size()))
                    out.push_back(fracDigits[static_cast<std::size_t>(fracPlace)]);
                ++fracPlace;
            } else {
                // Digits are right-aligned on the placeholders; the first
                // placeholder takes every digit that has no place of its own.
                int idx = place - (intPlaces - nInt);
                // 1234567 under "#,##0" has 4 placeholders for 7 digits, so `idx` starts at 3 and
                // the first placeholder prints 4 digits; 42 under "###0" starts at -2 and prints
                // nothing until the third placeholder.
                if (place == 0)
                    for (int k = 0; k <= idx && k < nInt; ++k)
                        putIntDigit(k);
                else if (idx >= 0)
                    putIntDigit(idx);
                ++place;
            }
            break;
        }
    }
    if (intPlaces == 0 && !seenPoint)
        out += intDigits;
    return out;
}

std::string FloatToStr(double value)
{
    if (!std::isfinite(value))
        return {};
    if (value == 0)
        return "0";
    std::string s;
    int e;
    SignificantDigits(value, s, e);
    while (s.size() > 1 && s.back() == '0')
        s.pop_back();
    std::string out = value < 0 ? "-" : "";
    // Plain notation covers exponents -5 to 14: 0.00001 stays as it is, while 0.000001 becomes
    // "1E-6" and 1e15 becomes "1E15".
    if (e >= 15 || e < -5) {
        out += s[0];
        if (s.size() > 1)
            out += "." + s.substr(1);
        out += "E" + std::to_string(e);
    } else if (e >= 0) {
        const std::size_t nInt = static_cast<std::size_t>(e) + 1;
        if (s.size() <= nInt)
            out += s + std::string(nInt - s.size(), '0');
        else
            out += s.substr(0, nInt) + "." + s.substr(nInt);
    } else {
        out += "0." + std::string(static_cast<std::size_t>(-e - 1), '0') + s;
    }
    return out;
}

std::string FormatCV(const char *fmt, std::va_list args)
{
    CLocaleScope c;
    std::va_list again;
    // The first vsnprintf uses up `args`, so a second try with a larger buffer needs its own copy,
    // ended on each way out.
    va_copy(again, args);
    char small[256];
    int n = std::vsnprintf(small, sizeof small, fmt, args);
    std::string out;
    if (n < 0) {
        va_end(again);
        return out;
    }
    if (static_cast<std::size_t>(n) < sizeof small) {
        out.assign(small, static_cast<std::size_t>(n));
    } else {
        out.resize(static_cast<std::size_t>(n) + 1);
        std::vsnprintf(out.data(), out.size(), fmt, again);
        out.resize(static_cast<std::size_t>(n));
    }
    va_end(again);
    return out;
}

std::string FormatC(const char *fmt, ...)
{
    std::va_list args;
    va_start(args, fmt);
    std::string out = FormatCV(fmt, args);
    va_end(args);
    return out;
}

bool TryStrToFloat(std::string_view text, double &value)
{
    std::string_view t = TrimBlanks(text);
    std::size_t n = ScanNumber(t, true);
    // The number must fill the whole trimmed text: " 12 " converts, "12 px" does not. On failure
    // `value` keeps what it held.
    if (n == 0 || n != t.size())
        return false;
    bool overflow = false;
    double v = ConvertFloat(t, overflow);
    if (overflow)
        return false;
    value = v;
    return true;
}

double StrToFloat(std::string_view text)
{
    double v = 0;
    if (!TryStrToFloat(text, v))
        throw EConvertError("'" + std::string(text) + "' is not a valid floating point value");
    return v;
}

bool TryStrToInt(std::string_view text, int &value)
{
    std::string_view t = TrimBlanks(text);
    std::size_t n = ScanNumber(t, false);
    if (n == 0 || n != t.size())
        return false;
    // std::from_chars takes a leading minus but not a plus.
    if (t.front() == '+')
        t.remove_prefix(1);
    int v = 0;
    auto r = std::from_chars(t.data(), t.data() + t.size(), v);
    // A number outside the range of int fails here, unlike in LeadingInt, which clamps it.
    if (r.ec != std::errc() || r.ptr != t.data() + t.size())
        return false;
    value = v;
    return true;
}

int StrToInt(std::string_view text)
{
    int v = 0;
    if (!TryStrToInt(text, v))
        throw EConvertError("'" + std::string(text) + "' is not a valid integer value");
    return v;
}

namespace {

enum class Leading { None, NotFinite, Number };

// Whether the number scanned at the start of `text` (`n` characters, ending in its point) is
// followed by the mark an older runtime prints for a value that is not finite: "1.#INF",
// "-1.#IND", "1.#QNAN", "1.#SNAN", with the digits of a precision ("1.#INF00") or cut short by
// one ("1.#J"). Such a text holds no number: read as the digits before the mark it gave 1.
bool OldNonFiniteMark(std::string_view text, std::size_t n)
{
    return n >= 2 && n < text.size() && text[n - 1] == '.' && text[n] == '#';
}

// The leading number of a text after its blanks, telling no number (`value` 0) from one that is
// not finite: beyond the double range (`value` the infinity of its sign, as the C library gives
// it) or an older runtime's mark (an infinity of its sign for "#INF", else NaN).
Leading LeadingNumber(std::string_view text, double &value)
{
    value = 0;
    text = TrimLeading(text);
    const std::size_t n = ScanNumber(text, true);
    if (n == 0)
        return Leading::None;
    if (OldNonFiniteMark(text, n)) {
        const bool infinity = text.size() >= n + 4 && strncasecmp(text.data() + n + 1, "INF", 3) == 0;
        value = !infinity ? std::numeric_limits<double>::quiet_NaN()
                : text.front() == '-' ? -std::numeric_limits<double>::infinity()
                                      : std::numeric_limits<double>::infinity();
        return Leading::NotFinite;
    }
    bool overflow = false;
    value = ConvertFloat(text.substr(0, n), overflow);
    return overflow ? Leading::NotFinite : Leading::Number;
}

} // namespace

// Passes infinities and NaN on to the caller; a text without a number gives 0.
double LeadingFloat(std::string_view text)
{
    double v = 0;
    LeadingNumber(text, v);
    return v;
}

// Turns a result that is not finite into 0, so the caller always gets a finite number.
double LenientFloat(std::string_view text)
{
    double v = 0;
    return LeadingNumber(text, v) == Leading::Number ? v : 0;
}

// Fails both for no number and for one that is not finite, leaving `value` as it was.
bool TryLeadingFloat(std::string_view text, double &value)
{
    double v = 0;
    if (LeadingNumber(text, v) != Leading::Number)
        return false;
    value = v;
    return true;
}

// No number counts as success with 0 here; only a text that stands for something not finite fails.
bool FiniteLeadingFloat(std::string_view text, double &value)
{
    std::string_view t = TrimLeading(text);
    if (!t.empty() && (t.front() == '+' || t.front() == '-'))
        t.remove_prefix(1);
    // ScanNumber finds no digits in these words, so LeadingNumber would report no number and the
    // text would pass as 0. The prefix alone decides, so "info" fails too.
    if (t.size() >= 3 && (strncasecmp(t.data(), "inf", 3) == 0 || strncasecmp(t.data(), "nan", 3) == 0))
        return false;
    double v = 0;
    if (LeadingNumber(text, v) == Leading::NotFinite)
        return false;
    value = v;
    return true;
}

int LeadingInt(std::string_view text)
{
    text = TrimLeading(text);
    std::size_t n = ScanNumber(text, false);
    if (n == 0)
        return 0;
    text = text.substr(0, n);
    bool negative = text.front() == '-';
    if (text.front() == '+' || text.front() == '-')
        text.remove_prefix(1);
    long long v = 0;
    for (char c : text) {
        v = v * 10 + (c - '0');
        // Stopping here keeps a long digit string from overflowing `v`. The limit is INT_MAX + 1
        // so that "-2147483648" comes through exact; larger magnitudes are clamped below.
        if (v > static_cast<long long>(INT_MAX) + 1)
            break;
    }
    if (negative)
        v = -v;
    if (v > INT_MAX)
        return INT_MAX;
    if (v < INT_MIN)
        return INT_MIN;
    return static_cast<int>(v);
}

// The range is tested last, on the value that will be returned: with `whole`, "3.7" is cut to 3
// first and so passes an upper limit of 3. A text without a number counts as 0 and is accepted
// when 0 lies in the range.
std::optional<double> SettingNumber(std::string_view text, bool whole, double lo, double hi)
{
    double v = 0;
    if (!FiniteLeadingFloat(text, v))
        return std::nullopt;
    if (whole)
        v = LeadingInt(text);
    if (!(v >= lo && v <= hi))
        return std::nullopt;
    return v;
}

// ---- dates -------------------------------------------------------------

namespace {

constexpr long long kMsPerDay = 86400000LL;

// Days from 1970-01-01 of a proleptic Gregorian date.
long long DaysFromCivil(long long y, unsigned m, unsigned d)
{
    // Years are counted from March, which puts the leap day at the end; January and February
    // belong to the year before.
    y -= m <= 2;
    const long long era = (y >= 0 ? y : y - 399) / 400;
    const unsigned yoe = static_cast<unsigned>(y - era * 400);
    // For 1970-01-01 `y` is 1969 by now, era 4, yoe 369 and doy 306; doe is then 135080, and 4 *
    // 146097 + 135080 - 719468 gives 0.
    const unsigned doy = (153 * (m + (m > 2 ? -3 : 9)) + 2) / 5 + d - 1;
    const unsigned doe = yoe * 365 + yoe / 4 - yoe / 100 + doy;
    return era * 146097 + static_cast<long long>(doe) - 719468;
}

// Reverses DaysFromCivil with the same years from March and eras of 400 years, or 146097 days.
void CivilFromDays(long long z, int &y, int &m, int &d)
{
    z += 719468;
    const long long era = (z >= 0 ? z : z - 146096) / 146097;
    const unsigned doe = static_cast<unsigned>(z - era * 146097);
    // Takes out the leap days before dividing by 365; otherwise late days of an era would fall
    // into the following year.
    const unsigned yoe = (doe - doe / 1460 + doe / 36524 - doe / 146096) / 365;
    const unsigned doy = doe - (365 * yoe + yoe / 4 - yoe / 100);
    const unsigned mp = (5 * doy + 2) / 153;
    d = static_cast<int>(doy - (153 * mp + 2) / 5 + 1);
    m = static_cast<int>(mp < 10 ? mp + 3 : mp - 9);
    y = static_cast<int>(static_cast<long long>(yoe) + era * 400 + (m <= 2));
}

// 1899-12-30, day 0 of TDateTime, counted from 1970-01-01.
constexpr long long kEpochOffset = -25569;

std::string Padded(int v, int width)
{
    std::string s = std::to_string(v < 0 ? -v : v);
    if (static_cast<int>(s.size()) < width)
        s.insert(0, static_cast<std::size_t>(width) - s.size(), '0');
    return v < 0 ? "-" + s : s;
}

} // namespace

// 1970-01-01 12:00 gives 25569.5. A day before day 0 has its time subtracted: 1899-12-29 06:00 is
// -1.25, so the integer part still names the day.
TDateTime EncodeDateTime(const DateTimeParts &p)
{
    long long days = DaysFromCivil(p.year, static_cast<unsigned>(p.month), static_cast<unsigned>(p.day)) - kEpochOffset;
    double time = (p.hour * 3600000.0 + p.minute * 60000.0 + p.second * 1000.0 + p.msec) / kMsPerDay;
    // Before day 0 the time of day still counts forwards from midnight.
    return days >= 0 ? static_cast<double>(days) + time : static_cast<double>(days) - time;
}

DateTimeParts DecodeDateTime(TDateTime t)
{
    double whole = std::trunc(t);
    long long days = static_cast<long long>(whole);
    // The fraction is taken without its sign, to match EncodeDateTime, and rounded to whole
    // milliseconds because a binary fraction seldom hits one exactly.
    long long ms = std::llround(std::fabs(t - whole) * kMsPerDay);
    if (ms >= kMsPerDay) {
        ms -= kMsPerDay;
        days += t >= 0 ? 1 : -1;
    }
    DateTimeParts p;
    CivilFromDays(days + kEpochOffset, p.year, p.month, p.day);
    p.hour = static_cast<int>(ms / 3600000);
    p.minute = static_cast<int>(ms / 60000 % 60);
    p.second = static_cast<int>(ms / 1000 % 60);
    p.msec = static_cast<int>(ms % 1000);
    return p;
}

TDateTime Now()
{
    auto now = std::chrono::system_clock::now();
    // Seconds and milliseconds come from the same clock reading; two readings could straddle a
    // second.
    std::time_t secs = std::chrono::system_clock::to_time_t(now);
    auto ms = std::chrono::duration_cast<std::chrono::milliseconds>(now.time_since_epoch()).count() % 1000;
    std::tm local{};
    localtime_r(&secs, &local);
    DateTimeParts p;
    p.year = local.tm_year + 1900;
    p.month = local.tm_mon + 1;
    p.day = local.tm_mday;
    p.hour = local.tm_hour;
    p.minute = local.tm_min;
    p.second = local.tm_sec;
    p.msec = static_cast<int>(ms < 0 ? ms + 1000 : ms);
    return EncodeDateTime(p);
}

// Walks the format in runs of one letter in either case; the length of a run picks the width.
// `afterHour` remembers whether the last placeholder was an hour, since "m" means the minute after
// an hour and the month elsewhere.
std::string FormatDateTime(std::string_view format, const DateTimeParts &p)
{
    std::string out;
    bool afterHour = false;
    std::size_t i = 0;
    while (i < format.size()) {
        char c = format[i];
        if (c == '"' || c == '\'') {
            std::size_t close = format.find(c, i + 1);
            if (close == std::string_view::npos)
                close = format.size();
            out.append(format.substr(i + 1, close - i - 1));
            i = close + 1;
            continue;
        }
        char lower = (c >= 'A' && c <= 'Z') ? static_cast<char>(c + 32) : c;
        std::size_t run = 1;
        while (i + run < format.size() && (format[i + run] == c || format[i + run] == lower ||
                                           format[i + run] == static_cast<char>(lower - 32)))
            ++run;
        bool wasHour = false;
        switch (lower) {
        case 'y':
            out += run <= 2 ? Padded(p.year % 100, 2) : Padded(p.year, 4);
            break;
        case 'm':
            if (afterHour)
                out += Padded(p.minute, run >= 2 ? 2 : 1);
            else
                out += Padded(p.month, run >= 2 ? 2 : 1);
            break;
        case 'd':
            out += Padded(p.day, run >= 2 ? 2 : 1);
            break;
        case 'h':
            out += Padded(p.hour, run >= 2 ? 2 : 1);
            wasHour = true;
            break;
        case 'n':
            out += Padded(p.minute, run >= 2 ? 2 : 1);
            break;
        case 's':
            out += Padded(p.second, run >= 2 ? 2 : 1);
            break;
        case 'z':
            // 7 milliseconds give "7" for "z" or "zz" and "007" from "zzz" on.
            out += Padded(p.msec, run >= 3 ? 3 : 1);
            break;
        default:
            out.append(run, c);
            i += run;
            continue; // literals keep the hour context ("hh:mm")
        }
        // A placeholder other than the hour clears the context: in "hh:mm dd.mm" the first "mm" is
        // the minute and the second the month.
        afterHour = wasHour;
        i += run;
    }
    return out;
}

std::string FormatDateTime(std::string_view format, TDateTime t)
{
    return FormatDateTime(format, DecodeDateTime(t));
}
