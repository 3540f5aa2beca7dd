#pragma once

#include <cstddef>
#include <stdexcept>
#include <string>

// Number texts shown to the user, independent of the C library's locale: the decimal separator is
// always passed in. Rounding is to nearest on the exact binary value of the double, an exact half
// going to the even digit (0.125 as "0.00" is "0.12", 2.5 as "000" is "002", 3.5 is "004"). A
// result whose digits are all zero is written without a minus sign (-0.001 as "0.00" is "0.00").
// No function here writes "inf" or "nan": a non-finite value throws std::invalid_argument.

// A text that is not a finite number written with the expected decimal separator: not a number
// at all, or a number beyond what a double holds.
class ConversionError : public std::runtime_error {
public:
    enum class Fault { NotANumber, OutOfRange };
    explicit ConversionError(const std::string& what, Fault fault = Fault::NotANumber)
        : std::runtime_error(what), fault_(fault)
    {
    }
    Fault fault() const { return fault_; }

private:
    Fault fault_;
};

// Formats by one of the masks "0.00e+00", "0.000", "0.00" and "000"; sep is the decimal
// separator. Throws std::invalid_argument for any other mask.
//   "0.00e+00": one digit, separator, two decimals, 'e', the exponent's sign always written, at
//               least two exponent digits: -1234.5 -> "-1.23e+03", 1e-100 -> "1.00e-100".
//   "0.000", "0.00": fixed, at least one digit before the separator.
//   "000": rounded to a whole number, at least three digits: 83 -> "083", -5 -> "-005".
std::string FormatMask(double value, const std::string& mask, char sep);

// Fixed-point text with the given number of decimals (no separator when 0) and at least
// minIntDigits digits before the separator, padded with leading zeros.
std::string FormatFixed(double value, int decimals, int minIntDigits, char sep);

// The masks of FormatMask, for texts made by the thousand.
enum class NumberMask { Scientific2 /* "0.00e+00" */, Fixed3 /* "0.000" */, Fixed2 /* "0.00" */,
                        Whole3 /* "000" */ };

// The most decimals and leading digits WriteFixed takes.
constexpr int MaxWrittenDigits = 3;
// Room for a text of WriteMask or WriteFixed beyond its width: a sign, the 309 integer digits of
// the largest double, the separator and MaxWrittenDigits decimals.
constexpr std::size_t NumberTextRoom = 1 + 309 + 1 + MaxWrittenDigits;

// FormatMask's and FormatFixed's texts written at dest, right-aligned in at least width
// characters (blanks before a shorter text), without allocating: dest has room for
// NumberTextRoom + width characters. Each returns the end of its text. WriteFixed takes decimals
// and minIntDigits up to MaxWrittenDigits.
char* WriteMask(char* dest, double value, NumberMask mask, char sep, std::size_t width);
char* WriteFixed(char* dest, double value, int decimals, int minIntDigits, char sep,
                 std::size_t width);

// General format: the shortest text of at most 15 significant digits that reads back as the
// value rounded to 15 digits ("1", "0.3", "123456789012345"). Decimal exponents from -5 to 14 are
// written in fixed point ("0.00001"); others as mantissa, 'e', the exponent's sign and its digits
// without padding ("1e-20", "-2,5e+15"). Magnitudes whose 15-digit rounding would exceed the
// largest double are written as 1.79769313486231e+308, so that every text reads back.
std::string FormatGeneral(double value, char sep);

// FormatGeneral's form for the value rounded to `significant` digits (1..17): 860.83121766, 8
// -> "860.83122".
std::string FormatSignificant(double value, int significant, char sep);

// FormatGeneral's form for the value rounded to the decimal place of step (> 0), at least one
// significant digit and at most 15: 499.700470688917 with a step of 1.4 -> "500", with 0.03 ->
// "499.7". For a value read off a picture whose pixel is step wide.
std::string FormatToStep(double value, double step, char sep);

// The shortest text with a full stop that reads back to exactly the same double, for files
// ("0.1", "-2.5e-07"); a zero is written "0" whatever its sign. Throws std::invalid_argument
// for a value that is not finite.
std::string RoundTripText(double value);

// Reads a finite number written with the separator sep: optional sign, digits with at most one
// separator (at least one digit in all, so ",5" and "5," are read), optional exponent 'e' or 'E'
// with optional sign and digits. Blanks around the number are ignored. Anything else (empty,
// letters, the other separator, inf, nan, hex, a magnitude beyond the largest double, a non-zero
// value below the smallest one, the fault OutOfRange) throws ConversionError quoting the text
// (see QuotedInput): '1.5' is not a valid floating point value
double TextToFloat(const std::string& text, char sep);
