#pragma once

#include <stdexcept>

// A division by zero, an invalid operation or an overflow in the solver's arithmetic. It leaves
// the running operation at once; values stored before stay as they were.
class FloatingPointError : public std::runtime_error {
public:
    enum class Kind { DivisionByZero, InvalidOperation, Overflow };
    // How it was found: a zero divisor checked before dividing (a pivot of an elimination; its
    // kind follows the numerator), or a flag or a non-finite value the arithmetic left. Only a
    // zero pivot can mark a resonance.
    enum class Origin { ZeroPivot, Arithmetic };

    explicit FloatingPointError(Kind kind, Origin origin = Origin::Arithmetic);
    Kind kind() const { return kind_; }
    Origin origin() const { return origin_; }

private:
    Kind kind_;
    Origin origin_;
};

// Throws the error of a zero pivot, for a division n / d with d == 0: invalid operation when n is
// 0 too.
[[noreturn]] void RaiseZeroDivisor(long double n);
inline void CheckDivisor(long double n, long double d)
{
    if (d == 0)
        RaiseZeroDivisor(n);
}

// Forgets the floating-point flags raised so far in this thread.
void ClearFpFlags();

// Whether a division by zero, an invalid operation or an overflow has been met since ClearFpFlags.
bool FpFlagsRaised();

// Throws the error for the first of division by zero, overflow or invalid operation whose flag
// has been raised since ClearFpFlags.
void RaiseOnFpFlags();

// Converts a solver value to the double stored in a record or matrix, throwing instead of
// producing a non-finite number.
double StoredDouble(long double v);
