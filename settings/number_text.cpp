// Number <-> text conversions of the settings file, independent of the C locale: every conversion
// goes through std::to_chars / std::from_chars (which never look at the locale) plus plain digit
// handling on their output.
#include "settings/number_text.h"

#include <charconv>
#include <cmath>
#include <cstdint>
#include <string>
#include <system_error>

namespace rc::settings {
namespace {

bool is_blank(char c) { return c == ' ' || c == '\t'; }
bool is_digit(char c) { return c >= '0' && c <= '9'; }

// Where a number starts and ends in a text, by the grammar
//   [sign] digits [. digits] [e|E [sign] digits]   (at least one mantissa digit, either side of ".")
// The exponent is taken only when at least one digit follows the "e" and its optional sign.
struct NumberSpan {
    bool found = false;     // at least one mantissa digit
    std::size_t begin = 0;  // first character (the sign, if any)
    std::size_t end = 0;    // one past the last character taken
};

NumberSpan scan_number(std::string_view s, std::size_t i) {
    NumberSpan span;
    span.begin = i;
    const std::size_t n = s.size();
    if (i < n && (s[i] == '+' || s[i] == '-')) ++i;
    std::size_t mantissa_digits = 0;
    while (i < n && is_digit(s[i])) ++i, ++mantissa_digits;
    if (i < n && s[i] == '.') {
        std::size_t j = i + 1;
        std::size_t frac_digits = 0;
        while (j < n && is_digit(s[j])) ++j, ++frac_digits;
        // "5." takes the point; a lone "." (no digit on either side) is no number.
        if (mantissa_digits + frac_digits > 0) i = j;
        mantissa_digits += frac_digits;
    }
    if (mantissa_digits == 0) return span;  // found == false
    if (i < n && (s[i] == 'e' || s[i] == 'E')) {
        std::size_t j = i + 1;
        if (j < n && (s[j] == '+' || s[j] == '-')) ++j;
        if (j < n && is_digit(s[j])) {
            while (j < n && is_digit(s[j])) ++j;
            i = j;
        }
    }
    span.found = true;
    span.end = i;
    return span;
}

// Decimal exponent of the leading nonzero digit of a scanned number (value in [10^k, 10^(k+1))),
// saturated far outside the double range. Only called for a number with a nonzero digit.
std::int64_t leading_decimal_exponent(std::string_view num) {
    std::size_t i = 0;
    if (num[i] == '+' || num[i] == '-') ++i;
    std::int64_t int_digits = 0;  // integer digits after the leading zeros
    bool seen_nonzero = false;
    std::int64_t frac_zeros = 0;  // zeros after "." before the first nonzero digit (no int digit)
    for (; i < num.size() && is_digit(num[i]); ++i) {
        if (num[i] != '0') seen_nonzero = true;
        if (seen_nonzero) ++int_digits;
    }
    if (i < num.size() && num[i] == '.') {
        for (++i; i < num.size() && is_digit(num[i]); ++i) {
            if (seen_nonzero) continue;
            if (num[i] != '0') seen_nonzero = true;
            else ++frac_zeros;
        }
    }
    std::int64_t exp = 0;
    if (i < num.size() && (num[i] == 'e' || num[i] == 'E')) {
        ++i;
        bool neg = false;
        if (num[i] == '+' || num[i] == '-') neg = num[i++] == '-';
        for (; i < num.size() && is_digit(num[i]); ++i) {
            if (exp < 1'000'000'000'000) exp = exp * 10 + (num[i] - '0');
        }
        if (neg) exp = -exp;
    }
    return int_digits > 0 ? exp + int_digits - 1 : exp - frac_zeros - 1;
}

// Value of a text matched by scan_number. Overflow gives +/-infinity, underflow +/-0.
double convert_number(std::string_view num) {
    const bool negative = num.front() == '-';
    std::string_view body = num;
    if (body.front() == '+') body.remove_prefix(1);  // from_chars takes "-" but not "+"
    double value = 0.0;
    const auto [ptr, ec] = std::from_chars(body.data(), body.data() + body.size(), value, std::chars_format::general);
    (void)ptr;
    if (ec == std::errc::result_out_of_range) {
        // The text has a nonzero digit (an all-zero mantissa is never out of range); the value is
        // either above DBL_MAX or below the smallest subnormal, far apart: its order of magnitude
        // tells which.
        const bool overflow = leading_decimal_exponent(num) >= 0;
        const double magnitude = overflow ? HUGE_VAL : 0.0;
        return negative ? -magnitude : magnitude;
    }
    if (ec != std::errc{}) return 0.0;  // cannot happen for a scanned number
    return value;
}

// Decimal digits and exponent of a finite double rounded to `significant` digits (1..17):
// value = 0.d1 d2 ... * 10^(exponent + 1), i.e. d1 is the digit of 10^exponent.
struct Decimal {
    bool negative = false;
    std::string digits;  // no trailing zeros; "0" for zero
    int exponent = 0;
};

Decimal round_significant(double value, int significant) {
    char buf[64];
    const auto res = std::to_chars(buf, buf + sizeof buf, value, std::chars_format::scientific, significant - 1);
    const std::string_view text(buf, static_cast<std::size_t>(res.ptr - buf));  // "-d.ddde+XX"
    Decimal d;
    std::size_t i = 0;
    if (text[i] == '-') d.negative = true, ++i;
    for (; i < text.size() && text[i] != 'e'; ++i) {
        if (is_digit(text[i])) d.digits.push_back(text[i]);
    }
    ++i;  // 'e'
    const bool exp_negative = text[i] == '-';
    ++i;  // sign, always present
    int exp = 0;
    for (; i < text.size(); ++i) exp = exp * 10 + (text[i] - '0');
    d.exponent = exp_negative ? -exp : exp;
    while (d.digits.size() > 1 && d.digits.back() == '0') d.digits.pop_back();
    if (d.digits == "0") d.negative = false, d.exponent = 0;
    return d;
}

// Adds one unit in the last place to a string of decimal digits; returns true on a carry out.
bool increment_digits(std::string& digits) {
    for (std::size_t k = digits.size(); k-- > 0;) {
        if (digits[k] != '9') {
            ++digits[k];
            return false;
        }
        digits[k] = '0';
    }
    return true;
}

}  // namespace

double leading_number(std::string_view text) {
    std::size_t i = 0;
    while (i < text.size() && is_blank(text[i])) ++i;
    const NumberSpan span = scan_number(text, i);
    if (!span.found) return 0.0;
    return convert_number(text.substr(span.begin, span.end - span.begin));
}

std::optional<double> parse_number(std::string_view text) {
    std::size_t i = 0;
    while (i < text.size() && is_blank(text[i])) ++i;
    const NumberSpan span = scan_number(text, i);
    if (!span.found) return std::nullopt;
    for (std::size_t j = span.end; j < text.size(); ++j) {
        if (!is_blank(text[j])) return std::nullopt;
    }
    const double value = convert_number(text.substr(span.begin, span.end - span.begin));
    if (!std::isfinite(value)) return std::nullopt;
    return value;
}

std::string format_fixed2(double value) {
    if (!std::isfinite(value)) return {};
    // The shortest round-trip form in positional notation; for the largest doubles it is at most
    // 309 integer digits, for the smallest subnormals "0." and 324 decimals.
    char buf[512];
    const auto res = std::to_chars(buf, buf + sizeof buf, value, std::chars_format::fixed);
    if (res.ec != std::errc{}) return {};
    std::string_view text(buf, static_cast<std::size_t>(res.ptr - buf));
    const bool negative = !text.empty() && text.front() == '-';
    if (negative) text.remove_prefix(1);
    const std::size_t point = text.find('.');
    const std::string_view int_part = text.substr(0, point);
    const std::string_view frac_part = point == std::string_view::npos ? std::string_view{} : text.substr(point + 1);

    // Digits of the value in hundredths, truncated; then rounded half away from zero on the
    // third decimal (the shortest form has no hidden digits beyond the ones shown).
    std::string digits(int_part);
    for (std::size_t k = 0; k < 2; ++k) digits.push_back(k < frac_part.size() ? frac_part[k] : '0');
    if (frac_part.size() > 2 && frac_part[2] >= '5') {
        if (increment_digits(digits)) digits.insert(digits.begin(), '1');
    }
    // At least one integer digit: "0.05" has int_part "0" already; keep it that way.
    std::string out;
    const bool all_zero = digits.find_first_not_of('0') == std::string::npos;
    if (negative && !all_zero) out.push_back('-');
    out.append(digits, 0, digits.size() - 2);
    out.push_back('.');
    out.append(digits, digits.size() - 2, 2);
    return out;
}

std::string format_number(double value) {
    if (!std::isfinite(value)) return {};
    const Decimal d = round_significant(value, 15);  // like printf's %.15g / %.14e rounding
    std::string out;
    if (d.negative) out.push_back('-');
    const int n = static_cast<int>(d.digits.size());
    if (d.exponent >= 0) {
        const int int_len = d.exponent + 1;
        if (n <= int_len) {
            out.append(d.digits);
            out.append(static_cast<std::size_t>(int_len - n), '0');
        } else {
            out.append(d.digits, 0, static_cast<std::size_t>(int_len));
            out.push_back('.');
            out.append(d.digits, static_cast<std::size_t>(int_len), std::string::npos);
        }
    } else {
        out.append("0.");
        out.append(static_cast<std::size_t>(-d.exponent - 1), '0');
        out.append(d.digits);
    }
    return out;
}

// Both keep what std::to_chars gives in its shortest mode: "-0" for negative zero, "inf", "-inf"
// and "nan" for the non-finite values, and the scientific form where it is shorter ("1e+20").
std::string shortest_double(double value) {
    char buf[64];
    const auto res = std::to_chars(buf, buf + sizeof buf, value);
    return std::string(buf, res.ptr);
}

std::string shortest_float(float value) {
    char buf[64];
    const auto res = std::to_chars(buf, buf + sizeof buf, value);
    return std::string(buf, res.ptr);
}

}  // namespace rc::settings
