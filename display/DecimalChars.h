#pragma once

#include <charconv>

// The very bytes of std::to_chars(first, last, value, form, precision), made by plain integer
// arithmetic for the forms a listing writes by the thousand: fixed with up to 3 decimals where
// the value times 10^precision stays below 2^64, and scientific with 2 decimals from 1e-20 to
// 1e38 in magnitude. Both round to nearest on the exact binary value, an exact half to the even
// digit, as std::to_chars does. Any other value or form, and a range of fewer than 32 characters,
// is written by std::to_chars itself.
std::to_chars_result DecimalChars(char* first, char* last, double value, std::chars_format form,
                                  int precision);
