#pragma once

#include "solver/FloatingPointError.h"
#include "solver/Real10.h"

// Gaussian elimination without row exchange of six equations a*x = b, for a node's 6x6 systems:
// the rows of a become upper triangular (what is left below the diagonal is not read again) and
// the `cols` right-hand columns of b change alike. A row operation with a zero factor changes
// nothing and is skipped: the decoupled directions of a rod make most of them zero. A zero pivot
// raises the solver's zero-divisor error.
inline void EliminateSix(Real10* const a[6], Real10* const b[6], int cols)
{
    for (int p = 0; p < 5; ++p) {
        for (int r = p + 1; r < 6; ++r) {
            CheckDivisor(a[r][p], a[p][p]);
            const Real10 factor = a[r][p] / a[p][p];
            if (factor == 0)
                continue;
            for (int c = p; c < 6; ++c)
                a[r][c] -= factor * a[p][c];
            for (int c = 0; c < cols; ++c)
                b[r][c] -= factor * b[p][c];
        }
    }
}
