#pragma once

#include "solver/Real10.h"

// How many eigenvalues of a real symmetric matrix are negative, exactly zero and positive.
struct Inertia {
    int negative = 0;
    int zero = 0;
    int positive = 0;
};

// The inertia of the symmetric part (a + a^T) / 2 of the n x n matrix (n <= 6) whose row r
// starts at a + r * stride. Symmetric elimination with complete pivoting and 1 x 1 or 2 x 2
// pivots (Bunch and Parlett), after a diagonal scaling by powers of two, so that the compliances
// next to a clamp (1e-16 beside 1e-8) keep their relative accuracy. Both are congruences: by
// Sylvester's law of inertia they leave the counts unchanged. A remainder that is exactly zero
// counts as zero eigenvalues.
Inertia SymmetricInertia(const Real10* a, int n, int stride);
