#pragma once

#include <stdexcept>
#include <string>

// A text that is not a finite number written with the expected decimal separator.
class ConversionError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

// Formats by one of the masks "0.00e+00", "0.000", "0.00" and "000"; sep is the decimal
// separator. Throws std::invalid_argument for any other mask.
std::string FormatMask(double value, const std::string& mask, char sep);

// General format: the shortest text of at most 15 significant digits that reads back as the
// value rounded to 15 digits ("1", "0.3", "1e-20", "123456789012345").
std::string FormatGeneral(double value, char sep);

// Reads a finite number written with the separator sep; anything else (empty, letters, the other
// separator, inf, nan, out of range) throws ConversionError quoting the text:
// '1.5' is not a valid floating point value
double TextToFloat(const std::string& text, char sep);
