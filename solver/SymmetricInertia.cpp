#include "solver/SymmetricInertia.h"

#include "solver/FloatingPointError.h"

#include <cassert>
#include <cmath>
#include <cstdint>
#include <cstring>
#include <limits>

namespace {

// Growth bound of the pivot choice: a 1 x 1 pivot when the largest diagonal entry is at least
// alpha times the largest entry, else a 2 x 2 pivot on the largest off-diagonal entry, whose
// determinant is then negative (one eigenvalue of each sign).
const Real10 alpha = (1 + std::sqrt(17.0L)) / 8;

// Real10 is the x87 extended format: a 64-bit significand with its integer bit, then 15 bits
// of biased exponent and the sign. Its exponent read and a power of two written directly, as
// ilogb and scalbn give them for every normal number; the library for all others.
constexpr int ExponentBias = 16383;
static_assert(sizeof(Real10) >= 10 && std::numeric_limits<Real10>::digits == 64,
              "Real10 is the x87 extended format");

int BiasedExponent(const Real10& x)
{
    std::uint16_t top = 0;
    std::memcpy(&top, reinterpret_cast<const unsigned char*>(&x) + 8, sizeof top);
    return top & 0x7fff;
}

// The exponent s of the scaling 2^s of a row and column with diagonal entry d: its square takes
// d to within a factor of 2 of 1. A value that is no number has no inertia to count (and no
// exponent to scale by): the solver's error.
int ScaleExponent(Real10 d)
{
    if (!std::isfinite(d))
        throw FloatingPointError(std::isnan(d) ? FloatingPointError::Kind::InvalidOperation
                                               : FloatingPointError::Kind::Overflow);
    if (d == 0)
        return 0;
    const int biased = BiasedExponent(d);
    const int e = biased != 0 && biased != 0x7fff ? biased - ExponentBias : std::ilogb(d);
    return -e / 2;
}

Real10 PowerOfTwo(int s)
{
    if (s <= -ExponentBias || s > ExponentBias)
        return std::scalbn(Real10(1), s);
    Real10 x = 0;
    const std::uint64_t significand = std::uint64_t(1) << 63;
    const std::uint16_t top = static_cast<std::uint16_t>(s + ExponentBias);
    std::memcpy(&x, &significand, sizeof significand);
    std::memcpy(reinterpret_cast<unsigned char*>(&x) + 8, &top, sizeof top);
    return x;
}

// A 2 x 2 matrix scaled, [m00 m01; m01 m11]: its determinant times 2^exponent is the matrix's.
struct ScaledBlock {
    Real10 m00, m11, m01;
    int exponent;
};

// Diagonal entries within 2^+-NearExponents of 1: scalings of at most 2^+-1022, powers of two a
// double holds. Compliances and stiffnesses of rods lie far inside.
constexpr int NearExponents = 2045;

Real10 NearPowerOfTwo(int s)
{
    const std::uint64_t bits = std::uint64_t(s + 1023) << 52;
    double x = 0;
    std::memcpy(&x, &bits, sizeof x);
    return x;
}

// Out of line: zeros, subnormals, the ends of the range and values that are no number are rare.
[[gnu::noinline]] ScaledBlock ScaledFar(const Real10* a, int stride)
{
    const int s0 = ScaleExponent(a[0]), s1 = ScaleExponent(a[stride + 1]);
    const Real10 c0 = PowerOfTwo(s0), c1 = PowerOfTwo(s1);
    return {(a[0] + a[0]) / 2 * c0 * c0, (a[stride + 1] + a[stride + 1]) / 2 * c1 * c1,
            (a[1] + a[stride]) / 2 * c0 * c1, -2 * (s0 + s1)};
}

ScaledBlock ScaledBlockOf(const Real10* a, int stride)
{
    const int e0 = BiasedExponent(a[0]) - ExponentBias;
    const int e1 = BiasedExponent(a[stride + 1]) - ExponentBias;
    if (unsigned(e0 + NearExponents) > 2 * NearExponents ||
        unsigned(e1 + NearExponents) > 2 * NearExponents)
        return ScaledFar(a, stride);
    const int s0 = -e0 / 2, s1 = -e1 / 2;
    const Real10 c0 = NearPowerOfTwo(s0), c1 = NearPowerOfTwo(s1);
    // Below the top binade (d + d) / 2 is d itself.
    return {a[0] * c0 * c0, a[stride + 1] * c1 * c1, (a[1] + a[stride]) / 2 * c0 * c1,
            -2 * (s0 + s1)};
}

// The general elimination below, written out for two rows: the same operations in the same
// order, so the same inertia and determinant.
Inertia TwoByTwo(const Real10* a, int stride)
{
    const ScaledBlock b = ScaledBlockOf(a, stride);
    Inertia result;
    result.exponent = b.exponent;
    const int p = std::fabs(b.m11) > std::fabs(b.m00) ? 1 : 0;
    const Real10 diagMax = std::fabs(p == 1 ? b.m11 : b.m00), offMax = std::fabs(b.m01);
    // A 1 x 1 pivot; or none when diagMax is 0, as offMax is then too (alpha > 1/2: alpha times
    // a subnormal is no zero).
    if (diagMax >= alpha * offMax) {
        if (diagMax == 0) {
            result.zero = 2;
            result.det = 0;
            return result;
        }
        const Real10 d = p == 1 ? b.m11 : b.m00;
        ++(d < 0 ? result.negative : result.positive);
        result.det *= d;
        const Real10 rest = (p == 1 ? b.m00 : b.m11) - b.m01 / d * b.m01;
        if (rest == 0) {
            ++result.zero;
            result.det = 0;
        } else {
            ++(rest < 0 ? result.negative : result.positive);
            result.det *= rest;
        }
        return result;
    }
    ++result.negative;
    ++result.positive;
    result.det *= b.m00 * b.m11 - b.m01 * b.m01;
    return result;
}

// Out of line: the frame of its matrix is not to be set up for every 2 x 2 block.
[[gnu::noinline]] Inertia Elimination(const Real10* a, int n, int stride)
{
    Real10 m[6][6];
    // Row and column i are scaled by 2^s_i; two products by powers of two are the one scaling by
    // 2^(s_i + s_j), exactly, while the values stay in the normal range of Real10.
    Real10 scale[6];
    Inertia result;
    for (int i = 0; i < n; ++i) {
        const int s = ScaleExponent(a[i * stride + i]);
        scale[i] = PowerOfTwo(s);
        result.exponent -= 2 * s; // det(S*A*S) = det(A) * 2^(2 * sum s)
    }
    for (int i = 0; i < n; ++i)
        for (int j = 0; j < n; ++j)
            m[i][j] = (a[i * stride + j] + a[j * stride + i]) / 2 * scale[i] * scale[j];

    int left[6];
    int count = n;
    for (int i = 0; i < n; ++i)
        left[i] = i;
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
            result.det = 0;
            break;
        }
        if (diagMax >= alpha * offMax) {
            const Real10 d = m[p][p];
            ++(d < 0 ? result.negative : result.positive);
            result.det *= d;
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
            result.det *= det;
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

} // namespace

Inertia SymmetricInertia(const Real10* a, int n, int stride)
{
    assert(n >= 0 && n <= 6);
    return n == 2 ? TwoByTwo(a, stride) : Elimination(a, n, stride);
}

double PivotProduct::Log2() const
{
    return static_cast<double>(std::log2(std::fabs(mantissa_)) + exponent_);
}
