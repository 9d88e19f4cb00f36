// The settings file's bytes and the number text of its lines, against independent references:
// the lines against a split made by another route, the leading number against the C library's
// strtod, and each formatter against reading its own output back.
#include <cctype>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "settings/number_text.h"
#include "settings/settings_file.h"
#include "settings/size_divisor.h"

namespace {

using namespace rc::settings;

void require(bool ok, const char* what, std::string_view detail = {}) {
    if (ok) return;
    std::fprintf(stderr, "settings_reader_fuzz: %s [%.*s]\n", what, int(detail.size() > 200 ? 200 : detail.size()),
                 detail.data());
    std::abort();
}

bool same_bits(double a, double b) { return std::memcmp(&a, &b, sizeof a) == 0; }

std::string show(double v) {
    char buf[64];
    std::snprintf(buf, sizeof buf, "%.17g", v);
    return buf;
}

// Every line end made one LF first, then the text cut at the LFs; a final LF ends the last line
// rather than starting an empty one.
std::vector<std::string> reference_lines(std::string_view bytes) {
    std::string text;
    for (std::size_t i = 0; i < bytes.size(); ++i) {
        if (bytes[i] == '\r' && i + 1 < bytes.size() && bytes[i + 1] == '\n') continue;  // the LF follows
        text += bytes[i] == '\r' ? '\n' : bytes[i];
    }
    std::vector<std::string> lines;
    std::size_t start = 0;
    while (start < text.size()) {
        const std::size_t end = text.find('\n', start);
        lines.push_back(text.substr(start, end == std::string::npos ? std::string::npos : end - start));
        if (end == std::string::npos) break;
        start = end + 1;
    }
    return lines;
}

void check_lines(std::string_view bytes) {
    const SettingsLines lines = parse_settings_text(bytes);
    const std::vector<std::string> expected = reference_lines(bytes);
    require(lines.line1.has_value() == !expected.empty(), "line 1 present exactly when the file has bytes");
    require(lines.line2.has_value() == (expected.size() >= 2), "line 2 present exactly when a second line starts");
    if (lines.line1) require(*lines.line1 == expected[0], "line 1 differs from the reference", *lines.line1);
    if (lines.line2) require(*lines.line2 == expected[1], "line 2 differs from the reference", *lines.line2);
}

// Two lines without line ends survive being written and read back, empty ones included.
void check_round_trip(std::string_view a, std::string_view b) {
    const auto strip = [](std::string_view s) {
        std::string out;
        for (char c : s)
            if (c != '\r' && c != '\n') out += c;
        return out;
    };
    const std::string l1 = strip(a), l2 = strip(b);
    const SettingsLines back = parse_settings_text(settings_text(l1, l2));
    require(back.line1 == l1 && back.line2 == l2, "settings_text does not read back", l1);
}

// strtod reads the same decimal grammar, but also hexadecimal, "inf", "nan" and more kinds of
// white space; texts that start with one of those are left to the other checks.
bool strtod_comparable(std::string_view text) {
    std::size_t i = 0;
    while (i < text.size() && (text[i] == ' ' || text[i] == '\t')) ++i;
    if (i < text.size() && std::strchr("\n\v\f\r", text[i]) != nullptr && text[i] != '\0') return false;
    if (i < text.size() && (text[i] == '+' || text[i] == '-')) ++i;
    if (i < text.size() && (std::isalpha(static_cast<unsigned char>(text[i])) != 0)) return false;
    if (i + 1 < text.size() && text[i] == '0' && (text[i + 1] == 'x' || text[i + 1] == 'X')) return false;
    return true;
}

// Decimals of a finite value's shortest form ("0.125" 3, "1e+20" 0, "1.5e-07" 8).
int fractional_digits(const std::string& shortest) {
    const std::size_t e = shortest.find('e');
    const std::string mantissa = shortest.substr(0, e);
    const std::size_t point = mantissa.find('.');
    const int decimals = point == std::string::npos ? 0 : int(mantissa.size() - point - 1);
    const int exponent = e == std::string::npos ? 0 : std::atoi(shortest.c_str() + e + 1);
    return decimals - exponent;
}

void check_formats(double v) {
    const std::string fixed = format_fixed2(v);
    const std::string number = format_number(v);
    const std::string shortest = shortest_double(v);
    if (!std::isfinite(v)) {
        require(fixed.empty() && number.empty(), "a non-finite value formats as nothing", shortest);
        require(shortest == (std::isnan(v) ? (std::signbit(v) ? "-nan" : "nan") : (v > 0 ? "inf" : "-inf")),
                "shortest form of a non-finite value", shortest);
        return;
    }

    // "#0.00": sign only on a value that does not round to zero, one or more integer digits
    // without a leading zero, exactly two decimals, within half a hundredth of the value.
    {
        std::size_t i = fixed.empty() || fixed[0] != '-' ? 0 : 1;
        const std::size_t point = fixed.find('.');
        require(point != std::string::npos && point > i && fixed.size() == point + 3, "fixed2 shape", fixed);
        for (std::size_t k = i; k < fixed.size(); ++k)
            require(k == point || std::isdigit(static_cast<unsigned char>(fixed[k])), "fixed2 digit", fixed);
        require(point - i == 1 || fixed[i] != '0', "fixed2 leading zero", fixed);
        const std::optional<double> back = parse_number(fixed);
        require(back.has_value(), "fixed2 does not read back", fixed);
        const double slack = 0.005 * (1 + 1e-12) + std::abs(v) * 4.5e-16;
        require(std::abs(*back - v) <= slack, "fixed2 off by more than half a hundredth", fixed + " for " + show(v));
        if (i == 1) require(*back != 0, "negative sign on zero", fixed);
        if (v < 0 && *back != 0) require(i == 1, "negative value lost its sign", fixed);
        // A value with at most two decimals in its shortest form is shown exactly.
        if (fractional_digits(shortest) <= 2)
            require(*back == v, "a value of two decimals is not shown exactly", fixed);
    }

    // Line 2's form: no exponent, no trailing zeros, 15 significant digits.
    {
        require(!number.empty() && number.find_first_of("eE+") == std::string::npos, "format_number shape", number);
        const std::size_t point = number.find('.');
        if (point != std::string::npos)
            require(number.back() != '0' && number.back() != '.', "format_number trailing zero", number);
        std::string digits;
        for (char c : number)
            if (std::isdigit(static_cast<unsigned char>(c))) digits += c;
        const std::size_t first = digits.find_first_not_of('0'), last = digits.find_last_not_of('0');
        require(first == std::string::npos || last - first + 1 <= 15, "format_number has more than 15 digits", number);
        // Only the largest values can round past the largest double and read back as infinite.
        const double back = leading_number(number);
        require(parse_number(number).has_value() == std::isfinite(back), "format_number reads back as a number",
                number);
        if (std::isfinite(back))
            require(std::abs(back - v) <= std::abs(v) * 5.1e-15 + 5e-324, "format_number loses more than 15 digits",
                    number + " for " + show(v));
        else
            require(std::abs(v) > 1.797693134862315e308 && std::signbit(back) == std::signbit(v),
                    "format_number overflows for a value that does not round past the largest double", number);
        if (v == std::trunc(v) && std::abs(v) < 1e15) require(back == v, "a whole number is not exact", number);
        require(number != "-0" && (number[0] != '-' || back != 0), "format_number negative zero", number);
    }

    // Shortest round trip.
    require(same_bits(leading_number(shortest), v), "shortest_double does not read back", shortest);
}

void check_number_text(std::string_view text) {
    const double lead = leading_number(text);
    const std::optional<double> whole = parse_number(text);
    if (whole) {
        require(std::isfinite(*whole), "parse_number gave a non-finite value", text);
        require(same_bits(*whole, lead), "parse_number and leading_number disagree", text);
    }
    if (strtod_comparable(text)) {
        const std::string copy(text);
        char* end = nullptr;
        const double expected = std::strtod(copy.c_str(), &end);
        const std::string detail = std::string(text) + " -> " + show(lead) + " / strtod " + show(expected);
        require(same_bits(lead, expected), "leading_number differs from strtod", detail);
        bool only_blanks_after = end != copy.c_str();
        for (const char* p = end; only_blanks_after && p != copy.c_str() + copy.size(); ++p)
            only_blanks_after = *p == ' ' || *p == '\t';
        require(whole.has_value() == (only_blanks_after && std::isfinite(expected)),
                "parse_number accepts differently from strtod", detail);
    }
    const SizeDivisor divisor = SizeDivisor::text(std::string(text));
    const std::optional<double> n = divisor.number();
    require(n.has_value() == whole.has_value() && (!n || same_bits(*n, *whole)), "size divisor's number", text);
    require(divisor.is_one() == (text == "1"), "size divisor's one", text);
    require(divisor.line_text() == text, "size divisor keeps its text", text);

    check_formats(lead);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string_view bytes(reinterpret_cast<const char*>(data), size);
    check_lines(bytes);

    const SettingsLines lines = parse_settings_text(bytes);
    if (lines.line1) check_number_text(*lines.line1);
    if (lines.line2) check_number_text(*lines.line2);

    const std::size_t split = size == 0 ? 0 : data[0] % (size + 1);
    check_round_trip(bytes.substr(0, split), bytes.substr(split));

    // Every double, subnormals and NaN payloads included, from the input's first eight bytes.
    if (size >= 8) {
        double v;
        std::memcpy(&v, data, sizeof v);
        check_formats(v);
    }
    return 0;
}
