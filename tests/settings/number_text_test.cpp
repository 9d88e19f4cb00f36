/*
 * Tests the settings' number texts. format_number writes a double as positional, "."-separated
 * text of at most fifteen significant digits without trailing zeros. format_fixed2 writes two
 * decimals, rounding half away from zero as the shortest decimal form reads. leading_number reads
 * the longest number at the start of a text and gives zero for none, while parse_number accepts
 * only a whole text that is one finite number. shortest_double and shortest_float give text that
 * reads back to the same value, and every function must ignore the C locale.
 */
#include "settings/number_text.h"

#include <gtest/gtest.h>

#include <charconv>
#include <clocale>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <limits>
#include <random>
#include <string>

namespace rc::settings {
namespace {

constexpr double kInf = std::numeric_limits<double>::infinity();
constexpr double kNaN = std::numeric_limits<double>::quiet_NaN();

// from_chars is locale independent and must consume the whole text, so a stray character fails
// with the text shown; the value is returned so that two texts can be compared by value rather
// than by spelling.
double read_back(const std::string& text) {
    double v = 0;
    const auto res = std::from_chars(text.data(), text.data() + text.size(), v);
    EXPECT_EQ(res.ec, std::errc{}) << text;
    EXPECT_EQ(res.ptr, text.data() + text.size()) << text;
    return v;
}

// ---------------------------------------------------------------------------------------------
// format_number

TEST(FormatNumber, MenuTableLine2) {
    // The line 2 texts of the size menu, divisions done at run time.
    volatile double one = 1.0;
    EXPECT_EQ(format_number(1.0), "1");
    // 1/0.9 is 1.1111111111111112 as a double; fifteen significant digits keep 1.11111111111111,
    // and the sixteenth digit, a 1, does not round it up.
    EXPECT_EQ(format_number(one / 0.9), "1.11111111111111");
    EXPECT_EQ(format_number(one / 0.8), "1.25");
    EXPECT_EQ(format_number(one / 0.7), "1.42857142857143");
    EXPECT_EQ(format_number(one / 0.6), "1.66666666666667");
    EXPECT_EQ(format_number(2.0), "2");
    // 1/0.5 is exactly 2, so it gives the same text as 2.0.
    EXPECT_EQ(format_number(one / 0.5), "2");
    EXPECT_EQ(format_number(one / 0.4), "2.5");
    // 1/0.3 is 3.3333333333333335; cut to fifteen digits it becomes 3.33333333333333.
    EXPECT_EQ(format_number(one / 0.3), "3.33333333333333");
    EXPECT_EQ(format_number(one / 0.2), "5");
    EXPECT_EQ(format_number(one / 0.1), "10");
}

TEST(FormatNumber, PositionalFormWithoutTrailingZeros) {
    EXPECT_EQ(format_number(10.0), "10");
    EXPECT_EQ(format_number(2.5), "2.5");
    EXPECT_EQ(format_number(0.5), "0.5");
    EXPECT_EQ(format_number(100.0), "100");
    // Large values are written out in full, here 21 digits, never in exponent form.
    EXPECT_EQ(format_number(1e20), "100000000000000000000");
    EXPECT_EQ(format_number(1e15), "1000000000000000");
    // Only fifteen significant digits are kept, 123456789012346, and the places after them are
    // filled with zeros.
    EXPECT_EQ(format_number(123456789012345678.0), "123456789012346000");
    EXPECT_EQ(format_number(1e-7), "0.0000001");
    EXPECT_EQ(format_number(1.5e-5), "0.000015");
    EXPECT_EQ(format_number(0.1), "0.1");
    // 0.1 + 0.2 is 0.30000000000000004; at fifteen digits the tail rounds away, leaving 0.3.
    EXPECT_EQ(format_number(0.1 + 0.2), "0.3");
    EXPECT_EQ(format_number(1.0 / 3.0), "0.333333333333333");
    EXPECT_EQ(format_number(2.0 / 3.0), "0.666666666666667");
    // Rounding to fifteen digits can carry into a new leading digit: 999999999999999.9 becomes 1
    // followed by fifteen zeros.
    EXPECT_EQ(format_number(999999999999999.9), "1000000000000000");
    EXPECT_EQ(format_number(0.9999999999999999), "1");
}

TEST(FormatNumber, SignsAndZero) {
    EXPECT_EQ(format_number(0.0), "0");
    // Negative zero is written without a sign.
    EXPECT_EQ(format_number(-0.0), "0");
    EXPECT_EQ(format_number(-2.5), "-2.5");
    EXPECT_EQ(format_number(-10.0), "-10");
    EXPECT_EQ(format_number(-1.0 / 0.9), "-1.11111111111111");
    EXPECT_EQ(format_number(-1e-7), "-0.0000001");
}

TEST(FormatNumber, NonFiniteGivesEmpty) {
    EXPECT_EQ(format_number(kInf), "");
    EXPECT_EQ(format_number(-kInf), "");
    EXPECT_EQ(format_number(kNaN), "");
}

TEST(FormatNumber, Extremes) {
    const std::string max = format_number(std::numeric_limits<double>::max());
    // DBL_MAX has 309 integer digits; its first fifteen round to 179769313486232 and every place
    // after them is a zero.
    EXPECT_EQ(max.size(), 309u);
    EXPECT_EQ(max.substr(0, 15), "179769313486232");
    EXPECT_EQ(max.find_first_not_of('0', 15), std::string::npos);

    const std::string tiny = format_number(std::numeric_limits<double>::denorm_min());
    EXPECT_EQ(tiny.substr(0, 2), "0.");
    // denorm_min is about 4.94e-324, so 323 zeros follow "0." and its first digit sits at index 2
    // + 323 = 325.
    EXPECT_EQ(tiny.find_first_not_of('0', 2), 325u);  // first digit is that of 10^-324
    EXPECT_EQ(tiny.substr(325), "494065645841247");
}

// The digits agree with printf's %.15g (the C library rounds the exact binary value the same way);
// the text is positional and "."-separated whatever printf does.
TEST(FormatNumber, AgreesWithPrintf15g) {
    // The fixed seed repeats the same 20000 values on every run: mantissas in [1, 10) times 10^-30
    // to 10^30, every second one negated, and every seventh rounded to three decimals so that
    // short decimals occur too.
    std::mt19937_64 rng(12345);
    std::uniform_real_distribution<double> mantissa(1.0, 10.0);
    std::uniform_int_distribution<int> exponent(-30, 30);
    for (int k = 0; k < 20000; ++k) {
        double v = mantissa(rng) * std::pow(10.0, exponent(rng));
        if (k % 2) v = -v;
        if (k % 7 == 0) v = std::round(v * 1000.0) / 1000.0;
        const std::string ours = format_number(v);
        // Neither an exponent nor a comma may appear, and a text with a point ends neither in a 0
        // nor in the point itself.
        ASSERT_EQ(ours.find_first_of("eE,"), std::string::npos) << ours;
        if (ours.find('.') != std::string::npos) {
            ASSERT_NE(ours.back(), '0') << ours;
            ASSERT_NE(ours.back(), '.') << ours;
        }
        char ref[64];
        // %.14e gives fifteen significant digits, and reading both texts back compares their
        // digits whatever the spelling.
        std::snprintf(ref, sizeof ref, "%.14e", v);  // default "C" locale in the test
        ASSERT_EQ(read_back(ours), read_back(ref)) << ours << " vs " << ref;
    }
}

// ---------------------------------------------------------------------------------------------
// format_fixed2

TEST(FormatFixed2, MenuKeys) {
    volatile double one = 1.0;
    // 1/0.7 is 1.4285714285714286; its third decimal, 8, rounds the second up to 1.43.
    EXPECT_EQ(format_fixed2(one / 0.9), "1.11");
    EXPECT_EQ(format_fixed2(one / 0.8), "1.25");
    EXPECT_EQ(format_fixed2(one / 0.7), "1.43");
    EXPECT_EQ(format_fixed2(one / 0.6), "1.67");
    EXPECT_EQ(format_fixed2(2.0), "2.00");
    EXPECT_EQ(format_fixed2(one / 0.4), "2.50");
    EXPECT_EQ(format_fixed2(one / 0.3), "3.33");
    EXPECT_EQ(format_fixed2(one / 0.2), "5.00");
    EXPECT_EQ(format_fixed2(one / 0.1), "10.00");
    EXPECT_EQ(format_fixed2(1.0), "1.00");
}

TEST(FormatFixed2, HalfAwayFromZeroOnShortestForm) {
    // 1.125 is exact in binary and its half goes away from zero, giving 1.13.
    EXPECT_EQ(format_fixed2(1.125), "1.13");
    EXPECT_EQ(format_fixed2(2.675), "2.68");  // binary value is 2.67499999..., shortest is 2.675
    EXPECT_EQ(format_fixed2(0.005), "0.01");
    EXPECT_EQ(format_fixed2(0.015), "0.02");
    // As with 2.675, the decimal text 1.005 decides, so its 5 rounds up.
    EXPECT_EQ(format_fixed2(1.005), "1.01");
    EXPECT_EQ(format_fixed2(0.0049), "0.00");
    // Only the third decimal counts; 0.004999999 has a 4 there and gives 0.00.
    EXPECT_EQ(format_fixed2(0.004999999), "0.00");
    // The carry runs through every digit, turning 9.995 into 10.00.
    EXPECT_EQ(format_fixed2(9.995), "10.00");
    EXPECT_EQ(format_fixed2(99.999), "100.00");
    EXPECT_EQ(format_fixed2(1.1111111111111112), "1.11");
    EXPECT_EQ(format_fixed2(1.4285714285714286), "1.43");
    EXPECT_EQ(format_fixed2(-1.125), "-1.13");
    EXPECT_EQ(format_fixed2(-2.675), "-2.68");
}

TEST(FormatFixed2, ZeroSignsAndSmallValues) {
    EXPECT_EQ(format_fixed2(0.0), "0.00");
    EXPECT_EQ(format_fixed2(-0.0), "0.00");
    EXPECT_EQ(format_fixed2(-1.5), "-1.50");
    // A negative value that rounds to zero loses its sign, while -0.005 rounds away from zero to
    // -0.01.
    EXPECT_EQ(format_fixed2(-0.004), "0.00");
    EXPECT_EQ(format_fixed2(-0.005), "-0.01");
    EXPECT_EQ(format_fixed2(0.5), "0.50");
    EXPECT_EQ(format_fixed2(0.05), "0.05");
    EXPECT_EQ(format_fixed2(1e-7), "0.00");
    EXPECT_EQ(format_fixed2(std::numeric_limits<double>::denorm_min()), "0.00");
}

TEST(FormatFixed2, LargeValues) {
    EXPECT_EQ(format_fixed2(1234567.891), "1234567.89");
    EXPECT_EQ(format_fixed2(1e20), "100000000000000000000.00");
    const std::string max = format_fixed2(std::numeric_limits<double>::max());
    // The 309 integer digits plus ".00".
    EXPECT_EQ(max.size(), 309u + 3u);
    // Unlike format_number, the digits are not cut to fifteen: the seventeen of DBL_MAX's shortest
    // form appear.
    EXPECT_EQ(max.substr(0, 17), "17976931348623157");
    EXPECT_EQ(max.substr(max.size() - 3), ".00");
}

TEST(FormatFixed2, NonFiniteGivesEmpty) {
    EXPECT_EQ(format_fixed2(kInf), "");
    EXPECT_EQ(format_fixed2(-kInf), "");
    EXPECT_EQ(format_fixed2(kNaN), "");
}

// Every value with three decimals between -100 and 100: the third decimal decides, a 5 going away
// from zero, exactly as the decimal text reads (whatever its binary value).
TEST(FormatFixed2, ThreeDecimalGrid) {
    // Each expected text is built with integers: hundredths = (|k| + 5) / 10 rounds the magnitude
    // half up, so k = -1125 gives 113 and "-1.13", while k = -4 gives 0 and "0.00" with no sign.
    for (int k = -100000; k <= 100000; ++k) {
        const double v = k / 1000.0;
        const int mag = k < 0 ? -k : k;
        const int hundredths = (mag + 5) / 10;
        const std::string digits = std::to_string(hundredths / 100) + "." + (hundredths % 100 < 10 ? "0" : "") +
                                   std::to_string(hundredths % 100);
        const std::string expected = (k < 0 && hundredths != 0 ? "-" : "") + digits;
        ASSERT_EQ(format_fixed2(v), expected) << k;
    }
}

// ---------------------------------------------------------------------------------------------
// leading_number

TEST(LeadingNumber, ReadsTheLongestNumberAtTheStartAndZeroForNone) {
    // Reading stops at the first character that cannot continue the number; a comma is no decimal
    // separator, so "2,5" gives 2.
    EXPECT_EQ(leading_number("2.5abc"), 2.5);
    EXPECT_EQ(leading_number(" 2"), 2.0);
    EXPECT_EQ(leading_number("2,5"), 2.0);
    EXPECT_EQ(leading_number(".5"), 0.5);
    EXPECT_EQ(leading_number("abc"), 0.0);
    EXPECT_EQ(leading_number(""), 0.0);
    EXPECT_EQ(leading_number("1e308"), 1e308);
    // An exponent too large gives infinity, not zero.
    EXPECT_EQ(leading_number("1e999"), kInf);
    EXPECT_EQ(leading_number("-3"), -3.0);
    // The words nan and inf are not numbers here and give zero.
    EXPECT_EQ(leading_number("nan"), 0.0);
    EXPECT_EQ(leading_number("inf"), 0.0);
    EXPECT_EQ(leading_number("infinity"), 0.0);
}

TEST(LeadingNumber, LineTwoTexts) {
    EXPECT_EQ(leading_number("1.11111111111111"), 1.11111111111111);
    EXPECT_EQ(leading_number("1.42857142857143"), 1.42857142857143);
    EXPECT_EQ(leading_number("10"), 10.0);
    EXPECT_EQ(leading_number("1.0"), 1.0);
    EXPECT_EQ(leading_number("1,25"), 1.0);
    EXPECT_EQ(leading_number("2.5\r"), 2.5);
}

TEST(LeadingNumber, Grammar) {
    EXPECT_EQ(leading_number("\t 2.5"), 2.5);
    EXPECT_EQ(leading_number("+2.5"), 2.5);
    EXPECT_EQ(leading_number("+.5"), 0.5);
    EXPECT_EQ(leading_number("-.5"), -0.5);
    EXPECT_EQ(leading_number("5."), 5.0);
    EXPECT_EQ(leading_number("5.x"), 5.0);
    EXPECT_EQ(leading_number("."), 0.0);
    // A point with no digit on either side is no number, so the exponent after it is not read.
    EXPECT_EQ(leading_number(".e5"), 0.0);
    EXPECT_EQ(leading_number("-"), 0.0);
    EXPECT_EQ(leading_number("+"), 0.0);
    EXPECT_EQ(leading_number("- 5"), 0.0);
    EXPECT_EQ(leading_number("--5"), 0.0);
    EXPECT_EQ(leading_number("2e3"), 2000.0);
    EXPECT_EQ(leading_number("2E3"), 2000.0);
    EXPECT_EQ(leading_number("2e+3"), 2000.0);
    EXPECT_EQ(leading_number("2e-3"), 0.002);
    // An exponent marker without digits after it is left unread, and the value before it stands.
    EXPECT_EQ(leading_number("2e"), 2.0);
    EXPECT_EQ(leading_number("2e+"), 2.0);
    EXPECT_EQ(leading_number("2e-x"), 2.0);
    EXPECT_EQ(leading_number("2ex"), 2.0);
    // The exponent is an integer, so "2.5e1" reads as 25 and ".5" is left over.
    EXPECT_EQ(leading_number("2.5e1.5"), 25.0);
    EXPECT_EQ(leading_number("0x10"), 0.0);  // no hexadecimal
    EXPECT_EQ(leading_number("007"), 7.0);
    EXPECT_EQ(leading_number("1 2"), 1.0);
    EXPECT_EQ(leading_number("\n2"), 0.0);  // only space and tab are blanks
    // A NUL inside the view ends the number; the string_view carries the length past it.
    EXPECT_EQ(leading_number(std::string_view("2\0" "5", 3)), 2.0);
}

TEST(LeadingNumber, RangeEnds) {
    EXPECT_EQ(leading_number("-1e999"), -kInf);
    EXPECT_EQ(leading_number("1e99999999999999999999999"), kInf);
    // Only the value counts: 1e-7 times a huge power of ten still overflows.
    EXPECT_EQ(leading_number("0.0000001e99999999999999999999"), kInf);
    const double tiny = leading_number("1e-400");
    EXPECT_EQ(tiny, 0.0);
    // A value that underflows to zero keeps its sign.
    EXPECT_FALSE(std::signbit(tiny));
    const double neg_tiny = leading_number("-1e-400");
    EXPECT_EQ(neg_tiny, 0.0);
    EXPECT_TRUE(std::signbit(neg_tiny));
    EXPECT_EQ(leading_number("1000e-99999999999999999999"), 0.0);
    EXPECT_EQ(leading_number("0e99999"), 0.0);
    EXPECT_EQ(leading_number("1e-310"), 1e-310);  // subnormal kept
    EXPECT_EQ(leading_number("4.9e-324"), std::numeric_limits<double>::denorm_min());
    EXPECT_EQ(leading_number("1.7976931348623157e308"), std::numeric_limits<double>::max());
    // 400 digits: overflows by its length, not by an exponent.
    EXPECT_EQ(leading_number(std::string(400, '9')), kInf);
    // 400 zeros and a 1 make 1e-401, which underflows to zero.
    EXPECT_EQ(leading_number("0." + std::string(400, '0') + "1"), 0.0);
}

TEST(LeadingNumber, LongDigitStringsAreCorrectlyRounded) {
    // With 100000 digits every one must be weighed, and the result is the double nearest 10/9.
    const std::string digits = "1." + std::string(100000, '1');
    EXPECT_EQ(leading_number(digits), 1.1111111111111112);
}

// ---------------------------------------------------------------------------------------------
// parse_number

TEST(ParseNumber, WholeTextIsOneNumber) {
    EXPECT_EQ(parse_number("2.5"), 2.5);
    // Spaces and tabs around the number are allowed.
    EXPECT_EQ(parse_number(" 2 "), 2.0);
    EXPECT_EQ(parse_number("\t-3\t"), -3.0);
    EXPECT_EQ(parse_number("+.5"), 0.5);
    EXPECT_EQ(parse_number("5."), 5.0);
    EXPECT_EQ(parse_number("1e3"), 1000.0);
    EXPECT_EQ(parse_number("1E-3"), 0.001);
    EXPECT_EQ(parse_number("1.11111111111111"), 1.11111111111111);
    EXPECT_EQ(parse_number("1e308"), 1e308);
    // Underflow is accepted as zero, whereas overflow is rejected below.
    EXPECT_EQ(parse_number("1e-400"), 0.0);  // finite (underflows to zero)
}

TEST(ParseNumber, RejectsEverythingElse) {
    for (const char* bad : {"2.5abc", "2,5", "nan", "NaN", "inf", "-inf", "infinity", "", " ", ".", "-", "+", "e5",
                            ".e5", "2e", "2e+", "1 2", "0x10", "--1", "+-1", "2.5.", "1e999", "-1e999", "2\n"}) {
        EXPECT_EQ(parse_number(bad), std::nullopt) << '"' << bad << '"';
    }
    // A NUL after the number counts as trailing text.
    EXPECT_EQ(parse_number(std::string_view("2\0", 2)), std::nullopt);
}

// ---------------------------------------------------------------------------------------------
// shortest_double / shortest_float

TEST(Shortest, Double) {
    EXPECT_EQ(shortest_double(0.1), "0.1");
    EXPECT_EQ(shortest_double(2.0), "2");
    EXPECT_EQ(shortest_double(1.0 / 0.9), "1.1111111111111112");
    EXPECT_EQ(shortest_double(-2.5), "-2.5");
    EXPECT_EQ(shortest_double(0.0), "0");
    EXPECT_EQ(shortest_double(-0.0), "-0");  // kept as std::to_chars writes it
    // Unlike format_number, these use exponent form.
    EXPECT_EQ(shortest_double(1e20), "1e+20");
    EXPECT_EQ(shortest_double(kInf), "inf");
}

TEST(Shortest, Float) {
    EXPECT_EQ(shortest_float(37.5f), "37.5");
    EXPECT_EQ(shortest_float(0.1f), "0.1");
    EXPECT_EQ(shortest_float(2.0f), "2");
    // A float's third needs eight digits to come back to the same float.
    EXPECT_EQ(shortest_float(1.0f / 3.0f), "0.33333334");
}

TEST(Shortest, RoundTrips) {
    std::mt19937_64 rng(7);
    for (int k = 0; k < 20000; ++k) {
        // Random bits reinterpreted as a double cover every exponent, subnormals and both signs;
        // non-finite values are skipped.
        const std::uint64_t bits = rng();
        double d;
        std::memcpy(&d, &bits, sizeof d);
        if (!std::isfinite(d)) continue;
        ASSERT_EQ(leading_number(shortest_double(d)), d);
        float f;
        // The float is taken from the 32 bits just above the low 11 of the same draw.
        const std::uint32_t fbits = static_cast<std::uint32_t>(bits >> 11);
        std::memcpy(&f, &fbits, sizeof f);
        if (!std::isfinite(f)) continue;
        ASSERT_EQ(static_cast<float>(leading_number(shortest_float(f))), f);
    }
}

// ---------------------------------------------------------------------------------------------
// The file's round trip and the reader's key texts

TEST(SettingsNumbers, MenuRoundTrip) {
    const struct {
        double size;
        const char* key;
    } menu[] = {{0.9, "1.11"}, {0.8, "1.25"}, {0.7, "1.43"}, {0.6, "1.67"}, {0.5, "2.00"},
                {0.4, "2.50"}, {0.3, "3.33"}, {0.2, "5.00"}, {0.1, "10.00"}};
    for (const auto& m : menu) {
        volatile double one = 1.0;
        const double divisor = one / m.size;
        const std::string line2 = format_number(divisor);
        EXPECT_EQ(format_fixed2(leading_number(line2)), m.key) << m.size;
        EXPECT_EQ(parse_number(line2), leading_number(line2));
    }
    EXPECT_EQ(format_fixed2(leading_number("1")), "1.00");
    EXPECT_EQ(format_fixed2(leading_number("1.0")), "1.00");
    EXPECT_EQ(format_fixed2(leading_number("1.11")), "1.11");
    EXPECT_EQ(format_fixed2(leading_number("2.5")), "2.50");
    EXPECT_EQ(format_fixed2(leading_number("10")), "10.00");
    // Texts that read as 1 or as nothing still give a key: "1,25" gives 1.00, no number gives
    // 0.00.
    EXPECT_EQ(format_fixed2(leading_number("1,25")), "1.00");
    EXPECT_EQ(format_fixed2(leading_number("abc")), "0.00");
    EXPECT_EQ(format_fixed2(leading_number("")), "0.00");
}

// Under a locale with a decimal comma the texts still use ".".
TEST(SettingsNumbers, IgnoresTheCLocale) {
    // Installed locale names differ between systems, so several are tried and the first whose
    // decimal point is a comma is used.
    const char* names[] = {"de_DE.UTF-8", "de_DE.utf8", "fr_FR.UTF-8", "fr_FR.utf8", "ru_RU.UTF-8", "German_Germany.1252"};
    // The name is copied before any change, since a later setlocale call may overwrite the string
    // it returns.
    const std::string saved = std::setlocale(LC_ALL, nullptr);
    const char* found = nullptr;
    for (const char* name : names) {
        if (std::setlocale(LC_ALL, name) != nullptr && std::localeconv()->decimal_point[0] == ',') {
            found = name;
            break;
        }
    }
    if (found == nullptr) {
        // The locale is put back before skipping, because the skip leaves the test body and the
        // following tests would otherwise run under it.
        std::setlocale(LC_ALL, saved.c_str());
        GTEST_SKIP() << "no locale with a decimal comma installed";
    }
    const std::string number = format_number(2.5);
    const std::string fixed = format_fixed2(1.0 / 0.7);
    const double lead = leading_number("1.25");
    const auto parsed = parse_number("2.5");
    const std::string shortest = shortest_double(0.1);
    // Each result is taken under the comma locale, then the saved locale is restored before the
    // checks, so later tests run under it whatever the checks find.
    std::setlocale(LC_ALL, saved.c_str());
    EXPECT_EQ(number, "2.5");
    EXPECT_EQ(fixed, "1.43");
    EXPECT_EQ(lead, 1.25);
    EXPECT_EQ(parsed, 2.5);
    EXPECT_EQ(shortest, "0.1");
}

}  // namespace
}  // namespace rc::settings
