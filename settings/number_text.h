#pragma once
// Number <-> text conversions of the settings file. "." is the only decimal separator, whatever the
// user's locale, so that a file written on one machine reads the same on another.
#include <optional>
#include <string>
#include <string_view>

namespace rc::settings {

// The leading decimal number of a text: blanks skipped first, then [sign] digits [. digits]
// [e|E [sign] digits]; reading stops at the first character that cannot continue the number.
// A text that does not begin with a number gives 0. Overflow gives +/-infinity.
double leading_number(std::string_view text);

// The whole text is one number: optional blanks, [sign], digits with an optional "." (at least one
// digit), optional exponent, optional blanks; nothing else. Returns its value when finite.
std::optional<double> parse_number(std::string_view text);

// "#0.00": at least one integer digit, exactly two decimals, rounded half away from zero on the
// value's shortest decimal form (1.125 -> "1.13", 1/0.7 -> "1.43", 0 -> "0.00", -1.5 -> "-1.50"; a
// negative value that rounds to zero gives "0.00"). Non-finite values give "".
std::string format_fixed2(double value);

// Line 2 of the settings file for a number: rounded to 15 significant digits, no exponent, no
// trailing zeros, "." as separator: 10 -> "10", 2.5 -> "2.5", 1/0.9 -> "1.11111111111111",
// 1e20 -> "100000000000000000000", 1e-7 -> "0.0000001". Non-finite values give "".
std::string format_number(double value);

// Shortest text that reads back to the same double ("0.1", "1.1111111111111112", "2"), exactly as
// std::to_chars writes it: "-0" for negative zero, "1e+20" where the exponent form is shorter,
// "inf", "-inf", "nan" for the non-finite values.
std::string shortest_double(double value);
// Shortest text that reads back to the same float ("37.5", "0.1").
std::string shortest_float(float value);

}  // namespace rc::settings
