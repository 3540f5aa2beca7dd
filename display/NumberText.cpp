/*
 * Converts doubles to text and back with a decimal separator chosen by the caller, whatever the
 * process locale. WriteFixed and WriteMask refuse non-finite values, then pass through
 * WriteToChars, which produces the digits with '.', and WriteCText, which pads them and swaps the
 * separator. FormatGeneral and FormatToStep only choose a digit count for FormatSignificant.
 * TextToFloat goes the other way: it rewrites the input into the form std::from_chars reads and
 * throws ConversionError for what does not fit.
 */
#include "display/NumberText.h"

#include "display/DecimalChars.h"
#include "display/QuotedInput.h"

#include <algorithm>
#include <cassert>
#include <charconv>
#include <cmath>
#include <cstdlib>
#include <cstring>
#include <iterator>
#include <string_view>

namespace {

// std::to_chars would write "inf" or "nan" here, which TextToFloat refuses because they hold no
// digits.
void RequireFinite(double value) {
    if (!std::isfinite(value))
        throw std::invalid_argument("a non-finite number cannot be written as text");
}

// std::to_chars writes the "C" locale's form with '.', whatever the process locale is.
std::string ToChars(double value, std::chars_format form, int precision) {
    // A fixed-point double has at most 309 integer digits; the rest is sign, point, exponent.
    std::string text(330 + precision, '\0');
    auto result = std::to_chars(text.data(), text.data() + text.size(), value, form, precision);
    text.resize(result.ptr - text.data());
    return text;
}

bool IsDigit(char c) {
    return c >= '0' && c <= '9';
}

// Writes the "C" text [first, last) of std::to_chars at dest, right-aligned in width characters:
// at least minIntDigits digits before the point (leading zeros), no minus where the mantissa
// rounded to zero (no "-0.00"), sep for the point. Returns the end of what it wrote.
char* WriteCText(char* dest, const char* first, const char* last, int minIntDigits, char sep,
                 std::size_t width) {
    // The sign is split off so that leading zeros can go between it and the digits, or so that it
    // can be dropped.
    const char* body = first + (*first == '-');
    const char* mantissaEnd = body;
    const char* point = nullptr;
    bool zeroMantissa = true;
    // Stops at 'e' so that exponent digits do not count as mantissa: "-0.00" has only zeros and
    // loses its minus, "-1.00e-20" keeps it.
    for (; mantissaEnd != last && *mantissaEnd != 'e'; ++mantissaEnd) {
        if (*mantissaEnd == '.')
            point = mantissaEnd;
        else if (*mantissaEnd != '0')
            zeroMantissa = false;
    }
    const bool minus = body != first && !zeroMantissa;
    // Without a point the integer part runs to the end of the mantissa: "7" with minIntDigits 3
    // has one digit, gets two zeros and becomes "007".
    const auto intDigits = static_cast<int>((point ? point : mantissaEnd) - body);
    const int zeros = intDigits < minIntDigits ? minIntDigits - intDigits : 0;
    const auto size = static_cast<std::size_t>(minus + zeros + (last - body));
    // A text of width characters or more gets no blanks and is written whole, never cut.
    for (std::size_t i = size; i < width; ++i)
        *dest++ = ' ';
    if (minus)
        *dest++ = '-';
    for (int i = 0; i < zeros; ++i)
        *dest++ = '0';
    std::memcpy(dest, body, static_cast<std::size_t>(last - body));
    if (point)
        dest[point - body] = sep;
    // No terminating null is written; the returned end is the caller's only measure of the length.
    return dest + (last - body);
}

// The text of std::to_chars(value, form, precision) through WriteCText; written on the stack
// where it fits, as every text of a few decimals does.
char* WriteToChars(char* dest, double value, std::chars_format form, int precision,
                   int minIntDigits, char sep, std::size_t width) {
    char stack[400];
    const auto result = DecimalChars(stack, stack + sizeof stack, value, form, precision);
    // On a buffer that is too small std::to_chars reports an error instead of writing past it; the
    // value is then formatted again on the heap, with room that grows with precision.
    if (result.ec == std::errc())
        return WriteCText(dest, stack, result.ptr, minIntDigits, sep, width);
    const std::string text = ToChars(value, form, precision);
    return WriteCText(dest, text.data(), text.data() + text.size(), minIntDigits, sep, width);
}

// Lays out the value d.ddd * 10^exponent, where digits holds the d's without a point and must not
// be empty. Digits "125" give "12500" for exponent 4, "1.25" for 0, "0.00125" for -3 and "1.25e-6"
// for -6.
std::string FormatGeneralDigits(bool negative, const std::string& digits, int exponent, char sep) {
    std::string text = negative ? "-" : "";
    if (exponent < -5 || exponent > 14) {
        text += digits[0];
        if (digits.size() > 1)
            text += sep + digits.substr(1);
        text += exponent < 0 ? "e-" : "e+";
        text += std::to_string(std::abs(exponent));
    } else if (exponent < 0) {
        text += '0';
        text += sep;
        text += std::string(-exponent - 1, '0') + digits;
    } else {
        const auto intDigits = static_cast<std::size_t>(exponent) + 1;
        if (digits.size() <= intDigits)
            text += digits + std::string(intDigits - digits.size(), '0');
        else
            text += digits.substr(0, intDigits) + sep + digits.substr(intDigits);
    }
    return text;
}

// Matches the whole mask exactly; any other spelling throws.
NumberMask MaskOf(const std::string& mask) {
    if (mask == "0.00e+00")
        return NumberMask::Scientific2;
    if (mask == "0.000")
        return NumberMask::Fixed3;
    if (mask == "0.00")
        return NumberMask::Fixed2;
    if (mask == "000")
        return NumberMask::Whole3;
    throw std::invalid_argument("unknown number format \"" + mask + "\"");
}

[[noreturn]] void ThrowNotANumber(const std::string& text,
                                  ConversionError::Fault fault = ConversionError::Fault::NotANumber) {
    throw ConversionError("'" + QuotedInput(text) + "' is not a valid floating point value", fault);
}

} // namespace

char* WriteFixed(char* dest, double value, int decimals, int minIntDigits, char sep,
                 std::size_t width) {
    // FormatFixed sends larger digit counts down a path of its own, so they do not reach these
    // limits from there.
    assert(decimals >= 0 && decimals <= MaxWrittenDigits);
    assert(minIntDigits <= MaxWrittenDigits);
    RequireFinite(value);
    return WriteToChars(dest, value, std::chars_format::fixed, decimals, minIntDigits, sep, width);
}

char* WriteMask(char* dest, double value, NumberMask mask, char sep, std::size_t width) {
    switch (mask) {
    case NumberMask::Scientific2:
        // This case does not pass through WriteFixed, so it has to check the value itself.
        RequireFinite(value);
        return WriteToChars(dest, value, std::chars_format::scientific, 2, 0, sep, width);
    case NumberMask::Fixed3:
        return WriteFixed(dest, value, 3, 1, sep, width);
    case NumberMask::Fixed2:
        return WriteFixed(dest, value, 2, 1, sep, width);
    case NumberMask::Whole3:
        break;
    }
    return WriteFixed(dest, value, 0, 3, sep, width);
}

std::string FormatFixed(double value, int decimals, int minIntDigits, char sep) {
    // Checked before the branch, because the long path below does not go through WriteFixed.
    RequireFinite(value);
    if (decimals < 0)
        throw std::invalid_argument("a negative number of decimals");
    if (decimals <= MaxWrittenDigits && minIntDigits <= MaxWrittenDigits) {
        char text[NumberTextRoom];
        return std::string(text, WriteFixed(text, value, decimals, minIntDigits, sep, 0));
    }
    // Beyond the room of WriteFixed: the text's size is found by to_chars first.
    const std::string cText = ToChars(value, std::chars_format::fixed, decimals);
    // An upper bound: the integer part has at least one digit, so fewer than minIntDigits zeros
    // are added. The resize then cuts the text to what was written.
    std::string text(cText.size() + std::max(minIntDigits, 0), '\0');
    text.resize(WriteCText(text.data(), cText.data(), cText.data() + cText.size(), minIntDigits,
                           sep, 0) -
                text.data());
    return text;
}

std::string FormatMask(double value, const std::string& mask, char sep) {
    const NumberMask m = MaskOf(mask);
    char text[NumberTextRoom];
    return std::string(text, WriteMask(text, value, m, sep, 0));
}

// Lets scientific formatting do the rounding, then takes the result apart and lays it out anew:
// 1234.5 to 3 digits is "1.23e+03", so digits "123" and exponent 3, which gives "1230".
std::string FormatSignificant(double value, int significant, char sep) {
    RequireFinite(value);
    if (significant < 1 || significant > 17)
        throw std::invalid_argument("significant digits outside 1..17");
    // Zero has no digit that would survive the trimming of zeros below; negative zero also becomes
    // "0" here.
    if (value == 0)
        return "0";
    // "-d.ddd...e+XX": the value rounded to the significant digits.
    const std::string sci = ToChars(value, std::chars_format::scientific, significant - 1);
    const bool negative = sci[0] == '-';
    const std::size_t ePos = sci.find('e');
    std::string digits;
    std::copy_if(sci.begin() + (negative ? 1 : 0), sci.begin() + ePos, std::back_inserter(digits),
                 IsDigit);
    digits.erase(digits.find_last_not_of('0') + 1);
    // Read after rounding, so a carry is already included: 9.99 to 2 digits is "1.0e+01" and
    // becomes "10".
    const int exponent = std::atoi(sci.c_str() + ePos + 1);
    // Near the largest double the 15-digit rounding lies beyond it and would not read back.
    if (exponent == 308 && digits == "179769313486232")
        digits = "179769313486231";
    return FormatGeneralDigits(negative, digits, exponent, sep);
}

std::string FormatGeneral(double value, char sep) {
    // With 15 digits 0.1 comes out as "0.1"; 17 would show the binary error,
    // "0.10000000000000001".
    return FormatSignificant(value, 15, sep);
}

std::string FormatToStep(double value, double step, char sep) {
    RequireFinite(value);
    // Written as a negation so that NaN is refused too.
    if (!(step > 0) || !std::isfinite(step))
        throw std::invalid_argument("a rounding step must be a positive number");
    // The logarithm of zero is minus infinity, which cannot be cast to int.
    if (value == 0)
        return "0";
    const int valueExponent = static_cast<int>(std::floor(std::log10(std::fabs(value))));
    const int stepExponent = static_cast<int>(std::floor(std::log10(step)));
    // Keeps the digits down to the leading decimal place of step: 1234.56 with step 0.5 has
    // exponents 3 and -1, so 5 digits and "1234.6". A value far below the step still keeps one
    // digit.
    return FormatSignificant(value, std::clamp(valueExponent - stepExponent + 1, 1, 15), sep);
}

double TextToFloat(const std::string& text, char sep) {
    const char* blanks = " \t\r\n\f\v";
    const auto first = text.find_first_not_of(blanks);
    if (first == std::string::npos)
        ThrowNotANumber(text);
    const auto last = text.find_last_not_of(blanks);
    // Not empty at this point, so reading its first character below is valid.
    const std::string_view number = std::string_view(text).substr(first, last - first + 1);

    // The number in the "C" form that std::from_chars reads: no '+', '.' as separator.
    std::string cForm;
    std::size_t i = 0;
    if (number[i] == '+' || number[i] == '-') {
        if (number[i] == '-')
            cForm += '-';
        ++i;
    }
    int mantissaDigits = 0;
    bool seenSeparator = false;
    for (; i < number.size(); ++i) {
        if (IsDigit(number[i])) {
            ++mantissaDigits;
            cForm += number[i];
        } else if (number[i] == sep && !seenSeparator) {
            seenSeparator = true;
            cForm += '.';
        } else {
            break;
        }
    }
    // ".5" and "5." pass this check, while a lone sign or separator does not.
    if (mantissaDigits == 0)
        ThrowNotANumber(text);
    if (i < number.size() && (number[i] == 'e' || number[i] == 'E')) {
        cForm += 'e';
        ++i;
        if (i < number.size() && (number[i] == '+' || number[i] == '-'))
            cForm += number[i++];
        const std::size_t exponentStart = i;
        while (i < number.size() && IsDigit(number[i]))
            cForm += number[i++];
        // For "1e" std::from_chars would read the 1 and leave the rest, so a missing exponent is
        // caught here.
        if (i == exponentStart)
            ThrowNotANumber(text);
    }
    // Catches whatever stopped the scan, such as a second separator, a blank inside the number or
    // the x of "0x10".
    if (i != number.size())
        ThrowNotANumber(text);

    // from_chars reports result_out_of_range both for overflow and for a non-zero value that
    // rounds to zero; both are outside what a double can hold.
    double value = 0;
    const auto result = std::from_chars(cForm.data(), cForm.data() + cForm.size(), value);
    if (result.ec == std::errc::result_out_of_range)
        ThrowNotANumber(text, ConversionError::Fault::OutOfRange);
    if (result.ec != std::errc() || result.ptr != cForm.data() + cForm.size())
        ThrowNotANumber(text);
    return value;
}

std::string RoundTripText(double value) {
    RequireFinite(value);
    char buffer[32];
    // Without a precision std::to_chars writes the shortest text that reads back as the same
    // double, at most 24 characters. The comparison turns -0.0 into 0.0, so "-0" is not written.
    const auto result = std::to_chars(buffer, buffer + sizeof buffer, value == 0 ? 0.0 : value);
    return std::string(buffer, result.ptr);
}
