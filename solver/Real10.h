#pragma once

#include <limits>

// The solver's extended real: every value of its relations and systems is kept in it.
using Real10 = long double;

static_assert(std::numeric_limits<Real10>::digits >= 64,
              "Real10 needs at least the 64-bit significand of the x87 extended format");
static_assert(std::numeric_limits<Real10>::max_exponent >= 16384,
              "Real10 needs at least the 15-bit exponent of the x87 extended format");
