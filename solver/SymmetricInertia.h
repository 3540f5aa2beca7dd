#pragma once

#include "solver/Real10.h"

#include <cmath>

// How many eigenvalues of a real symmetric matrix are negative, exactly zero and positive, and
// its determinant, det * 2^exponent (kept apart, as compliances beside a clamp would underflow
// a product of six).
struct Inertia {
    int negative = 0;
    int zero = 0;
    int positive = 0;
    Real10 det = 1;
    int exponent = 0;
};

// The inertia of the symmetric part (a + a^T) / 2 of the n x n matrix (n <= 6) whose row r
// starts at a + r * stride. Symmetric elimination with complete pivoting and 1 x 1 or 2 x 2
// pivots (Bunch and Parlett), after a diagonal scaling by powers of two, so that the compliances
// next to a clamp (1e-16 beside 1e-8) keep their relative accuracy. Both are congruences: by
// Sylvester's law of inertia they leave the counts unchanged. A remainder that is exactly zero
// counts as zero eigenvalues, and makes the determinant zero.
Inertia SymmetricInertia(const Real10* a, int n, int stride);

// A product of determinants and pivots, as a mantissa and a power of two, so that the hundreds of
// pivots of a sweep neither overflow nor underflow; read as log2 of its magnitude.
class PivotProduct {
public:
    void Multiply(const Inertia& in) { Scale(in.det, in.exponent); }
    void Divide(const Inertia& in) { Scale(1 / in.det, -in.exponent); }
    void Multiply(Real10 x) { Scale(x, 0); }
    void Multiply(const PivotProduct& p) { Scale(p.mantissa_, p.exponent_); }
    // -infinity for a zero product.
    double Log2() const;

private:
    // Inline: a count scales by two pivots at every node.
    void Scale(Real10 x, long exponent)
    {
        mantissa_ *= x;
        exponent_ += exponent;
        // Far from the ends of Real10's range a factor of another determinant cannot leave it.
        constexpr Real10 high = 0x1p+8000L, low = 0x1p-8000L;
        const Real10 size = std::fabs(mantissa_);
        if ((size > high || size < low) && size != 0 && std::isfinite(size)) {
            int e = 0;
            mantissa_ = std::frexp(mantissa_, &e);
            exponent_ += e;
        }
    }

    Real10 mantissa_ = 1;
    long exponent_ = 0;
};
