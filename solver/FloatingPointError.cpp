/*
 * Maps raised floating-point flags, zero divisors and non-finite values to FloatingPointError. The
 * flags are sticky, so a calculation calls ClearFpFlags first and one test at its end covers every
 * step between.
 */
#include "solver/FloatingPointError.h"

#include <cfenv>
#include <cmath>

namespace {

const char* MessageOf(FloatingPointError::Kind kind)
{
    switch (kind) {
    case FloatingPointError::Kind::DivisionByZero:
        return "Floating point division by zero";
    case FloatingPointError::Kind::InvalidOperation:
        return "Invalid floating point operation";
    case FloatingPointError::Kind::Overflow:
        break;
    }
    return "Floating point overflow";
}

} // namespace

FloatingPointError::FloatingPointError(Kind kind, Origin origin)
    : std::runtime_error(MessageOf(kind)), kind_(kind), origin_(origin)
{
}

void RaiseZeroDivisor(long double n)
{
    // A NaN numerator counts as invalid too; 3/0 gives DivisionByZero.
    throw FloatingPointError(n == 0 || std::isnan(n) ? FloatingPointError::Kind::InvalidOperation
                                                     : FloatingPointError::Kind::DivisionByZero,
                             FloatingPointError::Origin::ZeroPivot);
}

void ClearFpFlags()
{
    std::feclearexcept(FE_DIVBYZERO | FE_INVALID | FE_OVERFLOW);
}

bool FpFlagsRaised()
{
    return std::fetestexcept(FE_DIVBYZERO | FE_INVALID | FE_OVERFLOW) != 0;
}

void RaiseOnFpFlags()
{
    // Reading leaves the flags raised, even after a throw, so later tests report them again until
    // ClearFpFlags runs.
    const int raised = std::fetestexcept(FE_DIVBYZERO | FE_INVALID | FE_OVERFLOW);
    if (raised == 0)
        return;
    if (raised & FE_DIVBYZERO)
        throw FloatingPointError(FloatingPointError::Kind::DivisionByZero);
    if (raised & FE_OVERFLOW)
        throw FloatingPointError(FloatingPointError::Kind::Overflow);
    throw FloatingPointError(FloatingPointError::Kind::InvalidOperation);
}

double StoredDouble(long double v)
{
    // NaN goes first, since the isfinite test below would report it as overflow.
    if (std::isnan(v))
        throw FloatingPointError(FloatingPointError::Kind::InvalidOperation);
    const double d = static_cast<double>(v);
    // Tested after narrowing: 1e400 can be finite as a long double yet exceeds the double range.
    if (!std::isfinite(d))
        throw FloatingPointError(FloatingPointError::Kind::Overflow);
    return d;
}
