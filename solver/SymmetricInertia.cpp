#include "solver/SymmetricInertia.h"

#include "solver/FloatingPointError.h"

#include <cassert>
#include <cmath>

Inertia SymmetricInertia(const Real10* a, int n, int stride)
{
    assert(n >= 0 && n <= 6);
    Real10 m[6][6];
    // Row and column i are scaled by 2^s_i; two products by powers of two are the one scaling by
    // 2^(s_i + s_j), exactly, while the values stay in the normal range of Real10.
    Real10 scale[6];
    for (int i = 0; i < n; ++i) {
        const Real10 d = a[i * stride + i];
        // A value that is no number has no inertia to count (and no exponent to scale by).
        if (!std::isfinite(d))
            throw FloatingPointError(std::isnan(d) ? FloatingPointError::Kind::InvalidOperation
                                                   : FloatingPointError::Kind::Overflow);
        scale[i] = std::scalbn(Real10(1), d == 0 ? 0 : -std::ilogb(d) / 2);
    }
    for (int i = 0; i < n; ++i)
        for (int j = 0; j < n; ++j)
            m[i][j] = (a[i * stride + j] + a[j * stride + i]) / 2 * scale[i] * scale[j];

    // Growth bound of the pivot choice: a 1 x 1 pivot when the largest diagonal entry is at least
    // alpha times the largest entry, else a 2 x 2 pivot on the largest off-diagonal entry, whose
    // determinant is then negative (one eigenvalue of each sign).
    const Real10 alpha = (1 + std::sqrt(17.0L)) / 8;
    int left[6];
    int count = n;
    for (int i = 0; i < n; ++i)
        left[i] = i;
    Inertia result;
    auto remove = [&](int k) {
        for (int t = 0; t < count; ++t)
            if (left[t] == k) {
                left[t] = left[--count];
                return;
            }
    };

    while (count > 0) {
        int p = left[0], r = left[0], s = left[0];
        Real10 diagMax = -1, offMax = 0;
        for (int t = 0; t < count; ++t) {
            const int i = left[t];
            if (std::fabs(m[i][i]) > diagMax) {
                diagMax = std::fabs(m[i][i]);
                p = i;
            }
            for (int u = t + 1; u < count; ++u) {
                const int j = left[u];
                if (std::fabs(m[i][j]) > offMax) {
                    offMax = std::fabs(m[i][j]);
                    r = i;
                    s = j;
                }
            }
        }
        if (diagMax == 0 && offMax == 0) {
            result.zero += count;
            break;
        }
        if (diagMax >= alpha * offMax) {
            const Real10 d = m[p][p];
            ++(d < 0 ? result.negative : result.positive);
            remove(p);
            for (int t = 0; t < count; ++t) {
                const int i = left[t];
                const Real10 f = m[i][p] / d;
                for (int u = 0; u < count; ++u)
                    m[i][left[u]] -= f * m[p][left[u]];
            }
        } else {
            const Real10 ar = m[r][r], b = m[r][s], cs = m[s][s];
            const Real10 det = ar * cs - b * b;
            ++result.negative;
            ++result.positive;
            remove(r);
            remove(s);
            for (int t = 0; t < count; ++t) {
                const int i = left[t];
                // Row i of the 2 x 2 block's columns times the block's inverse.
                const Real10 fr = (m[i][r] * cs - m[i][s] * b) / det;
                const Real10 fs = (m[i][s] * ar - m[i][r] * b) / det;
                for (int u = 0; u < count; ++u) {
                    const int j = left[u];
                    m[i][j] -= fr * m[r][j] + fs * m[s][j];
                }
            }
        }
    }
    return result;
}
