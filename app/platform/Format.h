// Numbers and dates as text, always in the C locale: files and grids hold "."
// as the decimal point whatever the user's locale (the GUI layer sets the
// process locale from the environment).
#pragma once

#include <cstdarg>
#include <optional>
#include <stdexcept>
#include <string>
#include <string_view>

// Thrown by the strict conversions; handlers catch it with everything else.
class EConvertError : public std::invalid_argument {
public:
    using std::invalid_argument::invalid_argument;
};

// Masked number text. Placeholders: "0" a digit (zero when there is none), "#"
// a digit or nothing, "." the decimal point (shown only when a digit follows
// it), "," thousands grouping of the integer part; any other character and
// text in quotes is copied as it stands. The value is taken to 15 significant
// digits first, then rounded to the shown decimals half away from zero:
//   FormatFloat("0.000", 1234.5678) == "1234.568"
//   FormatFloat("000.000", 45.6) == "045.600"
//   FormatFloat("00-00-00 00:00:00", 120305093045) == "12-03-05 09:30:45"
// A result that rounds to zero carries no sign ("0.00" for -0.001).
// Only the first section of a mask with ";" is used. An empty mask gives
// FloatToStr. A value that is not finite (NaN, an infinity) has no number text
// and gives "", as a grid shows the no-value: no grid cell or file ever holds
// "INF" or "NAN" from here. A value at the top of the double range is taken to
// the largest 15 digits that are still a double (1.79769313486231E308), never
// rounded up past it: every text of a finite value reads back as that value.
std::string FormatFloat(std::string_view mask, double value);

// The general decimal text of a double: up to 15 significant digits, no
// trailing zeros, decimal point only when needed; fixed notation for
// 1e-5 <= |value| < 1e15, otherwise "1.5E-7" / "1E15" (no "+", no leading
// exponent zeros). Zero is "0"; a value that is not finite "" (see FormatFloat).
// Callers that need fixed notation for every magnitude use FormatFloat or
// FormatC("%.Nf").
std::string FloatToStr(double value);

// printf-style formatting in the C locale ("%.4f", "%.3f,%.3f,%d", ...). It
// writes "inf" and "nan" as the C library does: a file writer checks its values
// are finite before it formats them.
std::string FormatC(const char *fmt, ...) __attribute__((format(printf, 1, 2)));
std::string FormatCV(const char *fmt, std::va_list args);

// Strict conversions: the whole text must be a number; blanks around it are
// allowed. Decimal syntax only: optional sign, digits with an optional
// decimal point (".5" and "5." count), optional exponent. No "inf", "nan",
// hexadecimal or thousands separators; a value beyond the double range fails.
bool TryStrToFloat(std::string_view text, double &value);
double StrToFloat(std::string_view text); // throws EConvertError
bool TryStrToInt(std::string_view text, int &value); // sign and digits, int range
int StrToInt(std::string_view text);               // throws EConvertError

// Lenient conversions: leading blanks, then the longest leading number (the
// syntax above); 0 when the text does not start with one. An exponent beyond
// the double range gives an infinity of the sign, as the C library does; so
// does the mark an older runtime prints for an infinity ("1.#INF", "-1.#INF00"),
// and its marks for not-a-number ("1.#IND", "1.#QNAN", "1.#SNAN", any digits
// and a point followed by "#") give NaN, never the digits before the mark.
double LeadingFloat(std::string_view text);
// The lenient reading of a number typed into a box or a grid, or stored in a
// file or the settings: as LeadingFloat, but a number that is not finite
// ("1e400", "1.#INF", "1.#IND") is no number either and reads 0, as a text
// without one does, so that such a reading never gives an infinity or NaN.
double LenientFloat(std::string_view text);
// The same reading, telling a text that starts with no number (or with one that is not finite)
// from one that reads 0: false then, and `value` is left alone.
bool TryLeadingFloat(std::string_view text, double &value);
// The lenient reading of a number in a file, refusing one that is not finite: false, and `value`
// left alone, when the leading number is beyond the double range ("1e400"), is an older runtime's
// mark ("1.#INF", "-1.#IND00", "1.#QNAN") or the text after its blanks and sign starts with "inf"
// or "nan" in any case (as the C library writes and reads them); otherwise true with the
// LeadingFloat value, 0 for a text without a number.
bool FiniteLeadingFloat(std::string_view text, double &value);
// Sign and digits only; a number beyond the int range is held at its limit.
int LeadingInt(std::string_view text);
// The number a stored setting holds, for a reader that keeps its default otherwise: the leading
// number (with `whole`, the leading whole number as LeadingInt reads it), 0 for a text without one,
// when the text's number is finite and lies within [lo, hi]; nothing when it is not finite
// ("1.#INF", "1e400", "inf", "nan"; read through its digits "1.#INF" gave 1) or lies outside.
std::optional<double> SettingNumber(std::string_view text, bool whole, double lo, double hi);

// Date and time as the class library keeps it: days since 1899-12-30, the
// fraction is the time of day.
using TDateTime = double;

struct DateTimeParts {
    int year = 1899, month = 12, day = 30;
    int hour = 0, minute = 0, second = 0, msec = 0;
};

TDateTime EncodeDateTime(const DateTimeParts &p);
DateTimeParts DecodeDateTime(TDateTime t); // to the nearest millisecond
TDateTime Now();                           // local time

// Date and time text. Tokens: "yyyy" four-digit year, "yy" two-digit year,
// "mm"/"m" month (minutes right after an hour token), "dd"/"d" day, "hh"/"h"
// hour (24 h), "nn"/"n" minute, "ss"/"s" second, "zzz"/"z" milliseconds; the
// doubled forms have leading zeros. Text in quotes and every other character
// ("-", ":", "/", " ", "_") is copied as it stands, without locale.
//   FormatDateTime("yy-mm-dd-hh-nn-ss", t) == "12-03-05-09-07-30"
//   FormatDateTime("yymmddhhnnss", t)      == "120305090730"
std::string FormatDateTime(std::string_view format, TDateTime t);
std::string FormatDateTime(std::string_view format, const DateTimeParts &p);
