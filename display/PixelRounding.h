#pragma once

#include <climits>
#include <cmath>
#include <stdexcept>

// Reals become pixel coordinates either by rounding to nearest, halves to the even neighbour
// (2.5 -> 2, 3.5 -> 4, -2.5 -> -2), or by truncation towards zero (-1.7 -> -1). Neither depends
// on the floating-point rounding mode. A value that is not finite or lies beyond the range of
// int cannot be a pixel: it throws std::range_error instead of wrapping around.

inline int PixelFromWhole(double whole) {
    if (!(whole >= INT_MIN && whole <= INT_MAX))
        throw std::range_error("The picture cannot be drawn: a pixel position is out of range");
    return static_cast<int>(whole);
}

inline int Round(double v) {
    double r = std::round(v); // halves away from zero
    // r - v is exact here (|r - v| <= 0.5 and r lies within a factor 2 of v), so the test for
    // a half is exact too.
    if (std::fabs(r - v) == 0.5 && std::fmod(r, 2.0) != 0)
        r -= std::copysign(1.0, v);
    return PixelFromWhole(r);
}

inline int Trunc(double v) {
    return PixelFromWhole(std::trunc(v));
}
