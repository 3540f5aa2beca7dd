// The listing's fast number texts against std::to_chars itself, byte for byte.
#include "display/DecimalChars.h"

#include <gtest/gtest.h>

#include <cfloat>
#include <cmath>
#include <cstdint>
#include <cstring>
#include <random>
#include <string>
#include <vector>

namespace {

struct Form {
    std::chars_format format;
    int precision;
};

// The forms the fast path writes, and two beside them that std::to_chars writes.
const Form Forms[] = {{std::chars_format::fixed, 0},      {std::chars_format::fixed, 1},
                      {std::chars_format::fixed, 2},      {std::chars_format::fixed, 3},
                      {std::chars_format::scientific, 2}, {std::chars_format::fixed, 4},
                      {std::chars_format::scientific, 3}};

std::string Expected(double value, Form form)
{
    char text[400];
    const auto r = std::to_chars(text, text + sizeof text, value, form.format, form.precision);
    return std::string(text, r.ptr);
}

std::string Actual(double value, Form form)
{
    char text[400];
    const auto r = DecimalChars(text, text + sizeof text, value, form.format, form.precision);
    EXPECT_EQ(r.ec, std::errc());
    return std::string(text, r.ptr);
}

// Every form for every value; stops at the first few differences.
void ExpectSameTexts(const std::vector<double>& values)
{
    int failures = 0;
    for (double value : values)
        for (const Form& form : Forms) {
            const std::string expected = Expected(value, form);
            const std::string actual = Actual(value, form);
            if (actual != expected && ++failures <= 10)
                ADD_FAILURE() << "value " << std::hexfloat << value << std::defaultfloat
                              << ", precision " << form.precision << ": expected " << expected
                              << ", actual " << actual;
        }
}

// Exact halves at the last digit written (each must go to the even digit), values just beside
// them, carries into a new decade, the ends of the fast ranges, zeros and the extremes.
TEST(DecimalChars, EdgesAreWrittenAsToCharsWritesThem)
{
    // Exact halves (0.125, 2.5, 1.125, 999.5 ...) and values beside them.
    const std::vector<double> halves = {0.125,  2.5,    3.5,   -2.5,  1.125, 1.375,
                                        0.0625, 0.0375, 999.5, 99.95, 9.995, 0.9995};
    // The ends of the fast ranges, 2^53 and 2^64, zeros and the extremes.
    const std::vector<double> ends = {0.0,
                                      -0.0,
                                      1e-20,
                                      9.995e-21,
                                      1e-21,
                                      1e38,
                                      9.995e37,
                                      1e39,
                                      1e40,
                                      1e22,
                                      1e23,
                                      9007199254740992.0,
                                      18446744073709551615.0,
                                      18446744073709549.0,
                                      DBL_MAX,
                                      -DBL_MAX,
                                      DBL_MIN,
                                      DBL_TRUE_MIN,
                                      1e-300};
    const std::vector<double> plain = {1e-3, -1e-3, 5e-4, -5e-4, 0.1, 0.3, 1.0 / 3, 123456.789};
    std::vector<double> values;
    for (const auto* group : {&halves, &ends, &plain})
        for (double v : *group) {
            values.push_back(v);
            values.push_back(std::nextafter(v, INFINITY));
            values.push_back(std::nextafter(v, -INFINITY));
        }
    ExpectSameTexts(values);
}

// Random doubles: any bit pattern, magnitudes spread over the listing's range, and dyadic
// fractions, which hold many exact halves.
TEST(DecimalChars, RandomValuesAreWrittenAsToCharsWritesThem)
{
    std::mt19937_64 random(20261216);
    std::vector<double> values;
    for (int i = 0; i < 100000; ++i) {
        std::uint64_t bits = random();
        double v;
        std::memcpy(&v, &bits, sizeof v);
        if (std::isfinite(v))
            values.push_back(v);
    }
    std::uniform_real_distribution<double> exponent(-22, 41), mantissa(1, 10);
    for (int i = 0; i < 100000; ++i)
        values.push_back((i % 2 ? -1 : 1) * mantissa(random) * std::pow(10.0, exponent(random)));
    for (int i = 0; i < 100000; ++i)
        values.push_back(std::ldexp(static_cast<double>(random() % (1 << 24)),
                                    -static_cast<int>(random() % 30)));
    ExpectSameTexts(values);
}

// A range too short for the fast texts is std::to_chars's to refuse.
TEST(DecimalChars, AShortRangeIsLeftToToChars)
{
    char text[4];
    const auto r = DecimalChars(text, text + sizeof text, 1234.5, std::chars_format::fixed, 3);
    EXPECT_EQ(r.ec, std::errc::value_too_large);
}

} // namespace
