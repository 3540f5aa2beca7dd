/*
 * Checks how doubles become text and how text becomes a double, with the decimal separator passed
 * in by the caller. The writers differ in how they choose the digits: a fixed mask, up to 15
 * significant digits, a given count of digits, or the place of a pixel step. Tables of cases pin
 * the exact strings. The reader is checked by itself, for the exact double or the kind of fault,
 * and then together with FormatGeneral, whose texts must survive being read and written again. One
 * test switches the process-wide numeric locale and has to put it back, since later tests share
 * it.
 */
#include "display/NumberText.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cfloat>
#include <clocale>
#include <cmath>
#include <limits>
#include <string>

namespace {

constexpr double Inf = std::numeric_limits<double>::infinity();
constexpr double NaN = std::numeric_limits<double>::quiet_NaN();
constexpr double DenormMin = std::numeric_limits<double>::denorm_min();

// The name becomes part of the test's name, so within one table it must be unique and hold only
// letters, digits and underscores. The same goes for the other case structs below.
struct MaskCase {
    const char* name;
    double value;
    const char* mask;
    char sep;
    const char* expected;
};

class FormatMaskTest : public testing::TestWithParam<MaskCase> {};

TEST_P(FormatMaskTest, WritesTheMaskedText) {
    const MaskCase& c = GetParam();
    // The whole text is compared, so sign, padding and exponent width count too. With mask "000"
    // the minus stands outside the three places: -5 gives "-005". With "0.00e+00" the exponent has
    // at least two digits and grows when needed, as in "1.00e-100".
    EXPECT_EQ(FormatMask(c.value, c.mask, c.sep), c.expected);
}

// Halves that are exact in binary (0.125, 1.125, 2.5) go to the even digit; 1.2345 is stored as
// 1.23449999999999993... and so rounds down.
INSTANTIATE_TEST_SUITE_P(
    Masks, FormatMaskTest,
    testing::Values(
        MaskCase{"Sci_Zero", 0.0, "0.00e+00", '.', "0.00e+00"},
        MaskCase{"Sci_NegativeZero", -0.0, "0.00e+00", ',', "0,00e+00"},
        MaskCase{"Sci_Negative", -1234.5, "0.00e+00", '.', "-1.23e+03"},
        MaskCase{"Sci_NegativeComma", -1234.5, "0.00e+00", ',', "-1,23e+03"},
        MaskCase{"Sci_ThreeDigitNegativeExponent", 1e-100, "0.00e+00", '.', "1.00e-100"},
        MaskCase{"Sci_ThreeDigitPositiveExponent", 2.5e300, "0.00e+00", ',', "2,50e+300"},
        MaskCase{"Sci_SmallExponentPadded", 0.05, "0.00e+00", '.', "5.00e-02"},
        MaskCase{"Sci_RoundingCarriesIntoExponent", 9.996, "0.00e+00", '.', "1.00e+01"},
        MaskCase{"Sci_ExactHalfToEvenDown", 1.125, "0.00e+00", '.', "1.12e+00"},
        MaskCase{"Sci_ExactHalfToEvenUp", 1.375, "0.00e+00", '.', "1.38e+00"},
        MaskCase{"Sci_Subnormal", DenormMin, "0.00e+00", '.', "4.94e-324"},
        MaskCase{"Sci_Largest", -DBL_MAX, "0.00e+00", ',', "-1,80e+308"},
        MaskCase{"Three_Zero", 0.0, "0.000", '.', "0.000"},
        MaskCase{"Three_FractionGetsLeadingZero", 0.5, "0.000", ',', "0,500"},
        MaskCase{"Three_NegativeRoundsToZeroLosesSign", -0.0001, "0.000", '.', "0.000"},
        MaskCase{"Three_BinaryBelowHalf", -1.2345, "0.000", '.', "-1.234"},
        MaskCase{"Three_RoundsUpToWhole", 82.99999, "0.000", ',', "83,000"},
        MaskCase{"Two_ExactHalfToEvenDown", 0.125, "0.00", '.', "0.12"},
        MaskCase{"Two_ExactHalfToEvenUp", 0.375, "0.00", '.', "0.38"},
        MaskCase{"Two_Comma", 1.5, "0.00", ',', "1,50"},
        MaskCase{"Two_NegativeRoundsToZeroLosesSign", -0.001, "0.00", ',', "0,00"},
        MaskCase{"Two_Large", 1e6, "0.00", '.', "1000000.00"},
        MaskCase{"Int_Padded", 83.0, "000", '.', "083"},
        MaskCase{"Int_ThreeDigits", 999.0, "000", '.', "999"},
        MaskCase{"Int_NegativePadded", -5.0, "000", '.', "-005"},
        MaskCase{"Int_Zero", 0.0, "000", ',', "000"},
        MaskCase{"Int_NegativeRoundsToZeroLosesSign", -0.4, "000", '.', "000"},
        MaskCase{"Int_FractionRounded", 82.6, "000", ',', "083"},
        MaskCase{"Int_ExactHalfToEvenDown", 2.5, "000", '.', "002"},
        MaskCase{"Int_ExactHalfToEvenUp", 3.5, "000", '.', "004"},
        MaskCase{"Int_MoreThanThreeDigits", -1234.0, "000", '.', "-1234"},
        MaskCase{"Int_Huge", 1e20, "000", '.', "100000000000000000000"}),
    [](const testing::TestParamInfo<MaskCase>& info) { return std::string(info.param.name); });

TEST(FormatMask, LargestDoubleInFixedMasksIsWrittenWhole) {
    const std::string text = FormatMask(DBL_MAX, "0.000", ',');
    // DBL_MAX is about 1.797e308, so its whole part has 309 digits; the separator and three zeros
    // add 4, and the separator stands at index 309.
    EXPECT_EQ(text.size(), 309u + 4u);
    EXPECT_EQ(text.substr(0, 6), "179769");
    EXPECT_EQ(text.substr(309), ",000");
}

TEST(FormatMask, UnknownMaskIsRejected) {
    EXPECT_THROW(FormatMask(1.0, "0.0", '.'), std::invalid_argument);
    EXPECT_THROW(FormatMask(1.0, "", '.'), std::invalid_argument);
}

TEST(NumberText, NonFiniteValuesAreNeverWritten) {
    for (double value : {Inf, -Inf, NaN}) {
        for (const char* mask : {"0.00e+00", "0.000", "0.00", "000"})
            EXPECT_THROW(FormatMask(value, mask, '.'), std::invalid_argument) << mask;
        EXPECT_THROW(FormatGeneral(value, ','), std::invalid_argument);
        EXPECT_THROW(FormatFixed(value, 0, 1, '.'), std::invalid_argument);
    }
}

struct GeneralCase {
    const char* name;
    double value;
    char sep;
    const char* expected;
};

class FormatGeneralTest : public testing::TestWithParam<GeneralCase> {};

TEST_P(FormatGeneralTest, WritesTheShortestText) {
    const GeneralCase& c = GetParam();
    EXPECT_EQ(FormatGeneral(c.value, c.sep), c.expected);
}

// At most 15 significant digits are kept and trailing zeros are dropped, so 0.1 + 0.2, stored as
// 0.30000000000000004, gives "0.3". Fixed notation runs from 0.00001 up to 15 whole digits;
// 999999999999999.9 rounds to 1e15, which has 16, and so takes the exponent form. DBL_MAX,
// 1.7976931348623157e308, would round to 1.79769313486232e+308, above the largest double, so its
// 15th digit is cut down to let TextToFloat read the text back.
INSTANTIATE_TEST_SUITE_P(
    General, FormatGeneralTest,
    testing::Values(GeneralCase{"Zero", 0.0, '.', "0"}, GeneralCase{"NegativeZero", -0.0, '.', "0"},
                    GeneralCase{"One", 1.0, ',', "1"}, GeneralCase{"Hundred", 100.0, '.', "100"},
                    GeneralCase{"Tenth", 0.3, '.', "0.3"},
                    GeneralCase{"SumRoundedTo15Digits", 0.1 + 0.2, '.', "0.3"},
                    GeneralCase{"Comma", 2.5, ',', "2,5"},
                    GeneralCase{"NegativeComma", -12.5, ',', "-12,5"},
                    GeneralCase{"Third", 1.0 / 3.0, '.', "0.333333333333333"},
                    GeneralCase{"TwoThirdsRoundedUp", 2.0 / 3.0, '.', "0.666666666666667"},
                    GeneralCase{"FifteenDigitsFixed", 123456789012345.0, '.', "123456789012345"},
                    GeneralCase{"SixteenDigitsExponent", 1234567890123456.0, ',',
                                "1,23456789012346e+15"},
                    GeneralCase{"RoundsUpToPowerOfTen", 999999999999999.9, '.', "1e+15"},
                    GeneralCase{"SmallestFixed", 0.00001, '.', "0.00001"},
                    GeneralCase{"SmallExponent", 0.000001, '.', "1e-6"},
                    GeneralCase{"TinyExponent", 1e-20, '.', "1e-20"},
                    GeneralCase{"TinyWithFraction", -1.5e-20, ',', "-1,5e-20"},
                    GeneralCase{"HugeExponent", 1e300, '.', "1e+300"},
                    GeneralCase{"Subnormal", DenormMin, '.', "4.94065645841247e-324"},
                    GeneralCase{"LargestCutToReadBack", DBL_MAX, '.', "1.79769313486231e+308"},
                    GeneralCase{"NegativeLargest", -DBL_MAX, ',', "-1,79769313486231e+308"}),
    [](const testing::TestParamInfo<GeneralCase>& info) { return std::string(info.param.name); });

struct ReadCase {
    const char* name;
    const char* text;
    char sep;
    double expected;
};

class TextToFloatAcceptTest : public testing::TestWithParam<ReadCase> {};

TEST_P(TextToFloatAcceptTest, ReadsTheNearestDouble) {
    const ReadCase& c = GetParam();
    // Equality without a tolerance: a reader that is one bit off, for 0.1 or DBL_MAX say, fails
    // here.
    EXPECT_EQ(TextToFloat(c.text, c.sep), c.expected);
}

// Blanks around the number are skipped, and digits may be absent on one side of the separator but
// not on both. A zero mantissa is zero whatever its exponent, so "0e-99999" is accepted, whereas
// "1e-400" in the table of rejected texts is out of range.
INSTANTIATE_TEST_SUITE_P(
    Accepted, TextToFloatAcceptTest,
    testing::Values(ReadCase{"Integer", "1", ',', 1.0}, ReadCase{"LeadingZeros", "007", '.', 7.0},
                    ReadCase{"Comma", "2,5", ',', 2.5}, ReadCase{"Point", "0.1", '.', 0.1},
                    ReadCase{"Negative", "-2,5", ',', -2.5}, ReadCase{"Plus", "+3", '.', 3.0},
                    ReadCase{"NoIntegerDigits", ",5", ',', 0.5},
                    ReadCase{"NoFractionDigits", "5.", '.', 5.0},
                    ReadCase{"Blanks", "  \t2,5 \r\n", ',', 2.5},
                    ReadCase{"Exponent", "1e3", '.', 1000.0},
                    ReadCase{"UpperExponentNegative", "1E-3", '.', 0.001},
                    ReadCase{"FractionAndSignedExponent", "1,5e+2", ',', 150.0},
                    ReadCase{"Largest", "1.7976931348623157e308", '.', DBL_MAX},
                    ReadCase{"SmallestSubnormal", "4,9e-324", ',', DenormMin},
                    ReadCase{"ZeroWithHugeExponent", "0e-99999", '.', 0.0}),
    [](const testing::TestParamInfo<ReadCase>& info) { return std::string(info.param.name); });

struct RejectCase {
    const char* name;
    const char* text;
    char sep;
    // Cases that leave this out expect NotANumber; the two overflows and the underflow name
    // OutOfRange.
    ConversionError::Fault fault = ConversionError::Fault::NotANumber;
};

constexpr auto OutOfRange = ConversionError::Fault::OutOfRange;

class TextToFloatRejectTest : public testing::TestWithParam<RejectCase> {};

TEST_P(TextToFloatRejectTest, RaisesConversionErrorQuotingTheText) {
    const RejectCase& c = GetParam();
    // EXPECT_THROW would not do here, because the message and the fault are read from the caught
    // object. If the call returns, FAIL reports it and leaves the test.
    try {
        TextToFloat(c.text, c.sep);
        FAIL() << "accepted '" << c.text << "'";
    } catch (const ConversionError& e) {
        // The text is quoted untouched, blanks included, and the message is the same for both
        // faults, so fault() alone tells a malformed text from a number outside the range of a
        // double.
        EXPECT_EQ(std::string(e.what()),
                  "'" + std::string(c.text) + "' is not a valid floating point value");
        EXPECT_EQ(e.fault(), c.fault);
    }
}

// The separator must be the one passed in: "1.5" with a comma is refused, not read as 1. Forms
// that strtod takes, such as "inf", "nan" and "0x10", are refused too. "-1,8e308" is well formed
// but lies just beyond -DBL_MAX, about -1.7977e308, hence OutOfRange.
INSTANTIATE_TEST_SUITE_P(
    Rejected, TextToFloatRejectTest,
    testing::Values(
        RejectCase{"Empty", "", ','}, RejectCase{"OnlyBlanks", "   ", ','},
        RejectCase{"PointWhereCommaExpected", "1.5", ','},
        RejectCase{"CommaWherePointExpected", "1,5", '.'}, RejectCase{"Letters", "abc", '.'},
        RejectCase{"TrailingLetters", "1,5 x", ','}, RejectCase{"Infinity", "inf", '.'},
        RejectCase{"NegativeInfinity", "-INF", '.'}, RejectCase{"NotANumber", "nan", '.'},
        RejectCase{"Hex", "0x10", '.'}, RejectCase{"OnlySign", "-", '.'},
        RejectCase{"DoubleSign", "++1", '.'}, RejectCase{"OnlySeparator", ",", ','},
        RejectCase{"TwoSeparators", "1,2,3", ','}, RejectCase{"InnerBlank", "1 000", '.'},
        RejectCase{"ExponentWithoutDigits", "1e", '.'},
        RejectCase{"ExponentSignWithoutDigits", "1e+", '.'},
        RejectCase{"ExponentWithoutMantissa", "e3", '.'},
        RejectCase{"FractionalExponent", "1e3.5", '.'}, RejectCase{"Overflow", "1e309", '.', OutOfRange},
        RejectCase{"NegativeOverflow", "-1,8e308", ',', OutOfRange},
        RejectCase{"Underflow", "1e-400", '.', OutOfRange}),
    [](const testing::TestParamInfo<RejectCase>& info) { return std::string(info.param.name); });

// The general format and the reader are inverses up to the 15-digit rounding: the text reads back
// within half a unit of the 15th digit, and writing that value again gives the same text.
class GeneralRoundTripTest : public testing::TestWithParam<double> {};

TEST_P(GeneralRoundTripTest, TextReadsBackAndIsStable) {
    const double value = GetParam();
    for (char sep : {'.', ','}) {
        const std::string text = FormatGeneral(value, sep);
        const double back = TextToFloat(text, sep);
        // With a mantissa near 1 the 15th digit is worth 1e-14, so rounding is off by at most
        // 5e-15 of the value; larger mantissas give less. DBL_MAX is cut, not rounded, and is off
        // by 5.7e-15 / 1.8, about 3.2e-15, which still fits. For 0.0 the bound is 0, so it must
        // read back exactly.
        EXPECT_LE(std::fabs(back - value), 5e-15 * std::fabs(value)) << text;
        EXPECT_EQ(FormatGeneral(back, sep), text);
    }
}

INSTANTIATE_TEST_SUITE_P(Values, GeneralRoundTripTest,
                         testing::Values(0.0, 1.0, -2.5, 0.1, 1.0 / 3.0, 3.141592653589793,
                                         -2.718281828459045e-7, 1e-20, 123456.789,
                                         1234567890123456.0, 999999999999999.9, DBL_MIN, DBL_MAX,
                                         -DBL_MAX));

// A process locale with a comma separator (as the GUI toolkit installs from the environment) must
// not change the texts, whose separator is always the one passed in.
TEST(NumberText, IgnoresTheProcessLocale) {
    // Copied into a string because the buffer setlocale points to may be overwritten by the next
    // call.
    const std::string previous = std::setlocale(LC_NUMERIC, nullptr);
    // The second locale is tried when the first is not installed. A failed call leaves the locale
    // as it was, so the skip has nothing to restore.
    if (!std::setlocale(LC_NUMERIC, "ru_RU.UTF-8") && !std::setlocale(LC_NUMERIC, "de_DE.UTF-8"))
        GTEST_SKIP() << "no locale with a comma separator installed";
    const std::string mask = FormatMask(-1234.5, "0.00e+00", '.');
    const std::string general = FormatGeneral(2.5, '.');
    const double read = TextToFloat("2.5", '.');
    // The results are already held in variables, so the old locale is back before the checks run.
    std::setlocale(LC_NUMERIC, previous.c_str());
    EXPECT_EQ(mask, "-1.23e+03");
    EXPECT_EQ(general, "2.5");
    EXPECT_EQ(read, 2.5);
}

} // namespace

// A value read off a picture, rounded to the place of one pixel: the digits a pixel can tell and
// no more; the text reads back within half a step.
struct StepCase {
    const char* name;
    double value;
    double step;
    const char* expected;
};

class FormatToStepTest : public testing::TestWithParam<StepCase> {};

TEST_P(FormatToStepTest, KeepsTheDigitsOfTheStep) {
    const StepCase& c = GetParam();
    const std::string text = FormatToStep(c.value, c.step, ',');
    EXPECT_EQ(text, c.expected);
    // The second bound takes over when the step is finer than a double can follow: for 499.70 and
    // a step of 1e-300 it allows about 5e-13.
    EXPECT_LE(std::fabs(TextToFloat(text, ',') - c.value), std::max(c.step, std::fabs(c.value) * 1e-15));
}

// The decimal place of the step's first digit is the last one kept: 0.03 gives hundredths, and
// 499.70 then loses its trailing zero. A step of 1e-300 asks for more than 15 significant digits
// and gets those 15; a step above the value, 1.4 for 0.3, still leaves one digit instead of 0.
INSTANTIATE_TEST_SUITE_P(
    Step, FormatToStepTest,
    testing::Values(StepCase{"ClickOnA1000RadPerSecondAxis", 499.700470688917, 1.43, "500"},
                    StepCase{"ZoomedToHundredths", 499.700470688917, 0.03, "499,7"},
                    StepCase{"FinerThanFifteenDigits", 499.700470688917, 1e-300, "499,700470688917"},
                    StepCase{"CoarserThanTheValue", 0.3, 1.4, "0,3"},
                    StepCase{"LogAxisNearOne", 1.234567, 0.004, "1,235"},
                    StepCase{"Huge", 1.234567e200, 1e197, "1,235e+200"},
                    StepCase{"Negative", -12.34, 0.1, "-12,3"}),
    [](const testing::TestParamInfo<StepCase>& info) { return std::string(info.param.name); });

// Digits are counted from the first nonzero one, not from the separator: eight of them leave five
// decimals in 860.83122 and six in 49,625314. Zero has no such digit and is written plainly as
// "0". A count of 0, a step of 0 and a NaN are refused by throwing.
TEST(FormatSignificant, RoundsToTheDigitsAsked) {
    EXPECT_EQ(FormatSignificant(860.8312175, 8, '.'), "860.83122");
    EXPECT_EQ(FormatSignificant(860.8312177, 8, '.'), "860.83122");
    EXPECT_EQ(FormatSignificant(49.62531449, 8, ','), "49,625314");
    EXPECT_EQ(FormatSignificant(0, 8, '.'), "0");
    EXPECT_THROW(FormatSignificant(1, 0, '.'), std::invalid_argument);
    EXPECT_THROW(FormatToStep(1, 0, '.'), std::invalid_argument);
    EXPECT_THROW(FormatToStep(NaN, 1, '.'), std::invalid_argument);
}
