#pragma once

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <string>

// Closeness of an actual value to an expected one in long double: within relTol of the larger
// magnitude, or within absTol (for values near zero). NaN matches only NaN and an infinity only
// the same infinity. On failure both values are printed in full.
//   EXPECT_TRUE(IsClose(expected, actual, 5e-3L, 1e-12L));
inline ::testing::AssertionResult IsClose(long double expected, long double actual,
                                          long double relTol, long double absTol = 0)
{
    auto text = [](long double v) {
        char buffer[64];
        std::snprintf(buffer, sizeof buffer, "%.21Lg", v);
        return std::string(buffer);
    };
    bool close;
    if (std::isnan(expected) || std::isnan(actual))
        close = std::isnan(expected) && std::isnan(actual);
    else if (std::isinf(expected) || std::isinf(actual))
        close = expected == actual;
    else {
        const long double difference = std::fabs(actual - expected);
        close = difference <= absTol ||
                difference <= relTol * std::max(std::fabs(expected), std::fabs(actual));
    }
    if (close)
        return ::testing::AssertionSuccess();
    return ::testing::AssertionFailure()
           << "expected " << text(expected) << ", actual " << text(actual) << ", difference "
           << text(actual - expected) << " (relative tolerance " << text(relTol) << ", absolute "
           << text(absTol) << ")";
}
