#include "solver/FloatingPointError.h"
#include "solver/SymmetricInertia.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstring>
#include <limits>
#include <optional>
#include <random>
#include <sstream>
#include <string>
#include <vector>

namespace {

// ---------------------------------------------------------------------------------------------
// The short paths of SymmetricInertia against the plain symmetric elimination they shortcut: the
// same inertia, the same determinant to the bit, the same error on a value that is no number.
// The reference scales by the library's ilogb and scalbn and symmetrises every entry. Its 2 x 2
// case is the elimination written out, which differs from the loop where the off-diagonal entry
// is no number: the loop then finds no off-diagonal pivot and takes a 1 x 1 one.

const Real10 referenceAlpha = (1 + std::sqrt(17.0L)) / 8;

int ReferenceScaleExponent(Real10 d)
{
    if (!std::isfinite(d))
        throw FloatingPointError(std::isnan(d) ? FloatingPointError::Kind::InvalidOperation
                                               : FloatingPointError::Kind::Overflow);
    return d == 0 ? 0 : -std::ilogb(d) / 2;
}

Inertia ReferenceTwoByTwo(const Real10* a, int stride)
{
    Inertia result;
    const int s0 = ReferenceScaleExponent(a[0]), s1 = ReferenceScaleExponent(a[stride + 1]);
    const Real10 c0 = std::scalbn(Real10(1), s0), c1 = std::scalbn(Real10(1), s1);
    result.exponent = -2 * (s0 + s1);
    const Real10 m00 = (a[0] + a[0]) / 2 * c0 * c0;
    const Real10 m11 = (a[stride + 1] + a[stride + 1]) / 2 * c1 * c1;
    const Real10 m01 = (a[1] + a[stride]) / 2 * c0 * c1;
    const int p = std::fabs(m11) > std::fabs(m00) ? 1 : 0;
    const Real10 diagMax = std::fabs(p == 1 ? m11 : m00), offMax = std::fabs(m01);
    if (diagMax == 0 && offMax == 0) {
        result.zero = 2;
        result.det = 0;
        return result;
    }
    if (diagMax >= referenceAlpha * offMax) {
        const Real10 d = p == 1 ? m11 : m00;
        ++(d < 0 ? result.negative : result.positive);
        result.det *= d;
        const Real10 rest = (p == 1 ? m00 : m11) - m01 / d * m01;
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
    result.det *= m00 * m11 - m01 * m01;
    return result;
}

Inertia ReferenceInertia(const Real10* a, int n, int stride)
{
    if (n == 2)
        return ReferenceTwoByTwo(a, stride);
    Real10 m[6][6];
    Real10 scale[6];
    Inertia result;
    for (int i = 0; i < n; ++i) {
        const int s = ReferenceScaleExponent(a[i * stride + i]);
        scale[i] = std::scalbn(Real10(1), s);
        result.exponent -= 2 * s;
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
        if (diagMax >= referenceAlpha * offMax) {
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

// What a call gives: its inertia and the ten bytes of its determinant, or the kind of its error.
struct Outcome {
    std::optional<FloatingPointError::Kind> error;
    Inertia inertia;
};

template <class F> Outcome Run(F inertiaOf)
{
    Outcome o;
    try {
        o.inertia = inertiaOf();
    } catch (const FloatingPointError& e) {
        o.error = e.kind();
    }
    return o;
}

bool SameBits(Real10 x, Real10 y)
{
    return std::memcmp(&x, &y, 10) == 0;
}

std::string Show(const std::vector<Real10>& a)
{
    std::ostringstream s;
    s << std::hexfloat;
    for (Real10 x : a)
        s << x << ' ';
    return s.str();
}

void ExpectSameAsReference(const std::vector<Real10>& a, int n, int stride)
{
    const Outcome got = Run([&] { return SymmetricInertia(a.data(), n, stride); });
    const Outcome want = Run([&] { return ReferenceInertia(a.data(), n, stride); });
    ASSERT_EQ(got.error.has_value(), want.error.has_value()) << Show(a);
    if (want.error) {
        EXPECT_EQ(*got.error, *want.error) << Show(a);
        return;
    }
    EXPECT_EQ(got.inertia.negative, want.inertia.negative) << Show(a);
    EXPECT_EQ(got.inertia.zero, want.inertia.zero) << Show(a);
    EXPECT_EQ(got.inertia.positive, want.inertia.positive) << Show(a);
    EXPECT_EQ(got.inertia.exponent, want.inertia.exponent) << Show(a);
    EXPECT_TRUE(SameBits(got.inertia.det, want.inertia.det))
        << Show(a) << "det " << std::hexfloat << got.inertia.det << " against " << want.inertia.det;
}

// Entries of every kind a block can hold: compliances of a count (exponents -60 to 60), the ends
// of the range and the edges of the shortcuts' exponent windows, subnormals, signed zeros, the
// top binade (where x + x overflows), infinities and NaNs.
class Entries {
public:
    explicit Entries(unsigned seed) : random_(seed) {}

    Real10 Any()
    {
        // 64 random bits of significand, in [1, 2).
        const Real10 significand = std::ldexp(Real10(random_() | 1ull << 63), -63);
        const Real10 sign = random_() % 2 ? -1 : 1;
        switch (random_() % 16) {
        case 0:
            return sign * 0.0L;
        case 1:
            return sign * std::numeric_limits<Real10>::denorm_min() * (random_() % 1000 + 1);
        case 2:
            return sign * std::ldexp(significand, -16446 + int(random_() % 64));
        case 3:
            return sign * std::ldexp(significand, 16383 - int(random_() % 3));
        case 4:
            return sign * std::numeric_limits<Real10>::infinity();
        case 5:
            return std::numeric_limits<Real10>::quiet_NaN();
        case 6: // the windows of a double's exponents
            return sign * std::ldexp(significand, Edge());
        case 7:
            return sign * std::ldexp(significand, int(random_() % 32768) - 16384);
        default:
            return sign * std::ldexp(significand, int(random_() % 121) - 60);
        }
    }

    // A value equal to x, its negative, one unit in the last place away from it, or any.
    Real10 Near(Real10 x)
    {
        switch (random_() % 5) {
        case 0:
            return x;
        case 1:
            return -x;
        case 2:
            return std::nextafter(x, Real10(0));
        case 3:
            return std::nextafter(x, std::numeric_limits<Real10>::infinity());
        default:
            return Any();
        }
    }

    unsigned Next() { return static_cast<unsigned>(random_()); }

private:
    int Edge()
    {
        static const int edges[] = {-2049, -2048, -2047, -2046, -2045, -2044, -1025,
                                    -1024, -1023, -1022, 1022,  1023,  1024,  1025,
                                    2044,  2045,  2046,  2047,  2048,  2049};
        return edges[random_() % (sizeof edges / sizeof edges[0])];
    }

    std::mt19937_64 random_;
};

TEST(SymmetricInertia, TwoByTwoBlocksAreTheEliminationsBitForBit)
{
    Entries entries(21);
    for (int block = 0; block < 200000; ++block) {
        // Row r of the block starts at r * stride: a block of a wider relation now and then.
        const int stride = entries.Next() % 4 == 0 ? 7 : 2;
        std::vector<Real10> a(2 * stride, 1.25L);
        a[0] = entries.Any();
        a[stride + 1] = entries.Next() % 3 == 0 ? entries.Near(a[0]) : entries.Any();
        a[1] = entries.Any();
        // Mostly symmetric to the bit, or nearly, as compliances are.
        a[stride] = entries.Near(a[1]);
        if (entries.Next() % 4 == 0) // near singular: a01^2 close to a00 * a11
            a[1] = a[stride] = std::sqrt(std::fabs(a[0] * a[stride + 1])) *
                               (entries.Next() % 2 ? 1 : -1) *
                               (1 + 0x1p-62L * (entries.Next() % 5));
        ExpectSameAsReference(a, 2, stride);
        if (HasFailure())
            return;
    }
}

// The blocks a count meets: compliance blocks of a plane beside a clamp (1e-16 to 1e-3),
// negative ones past a natural frequency, and exactly singular ones.
TEST(SymmetricInertia, TwoByTwoBlocksOfACountAreTheEliminationsBitForBit)
{
    std::mt19937 random(5);
    std::uniform_real_distribution<double> exponent(-55, -8), unit(-1, 1);
    for (int block = 0; block < 100000; ++block) {
        const Real10 d0 = std::exp2(Real10(exponent(random))) * unit(random);
        const Real10 d1 = std::exp2(Real10(exponent(random))) * unit(random);
        const Real10 off = std::sqrt(std::fabs(d0 * d1)) * unit(random) * 1.5L;
        const std::vector<Real10> a = {d0, off, block % 5 == 0 ? off : off * (1 + 0x1p-60L), d1};
        ExpectSameAsReference(a, 2, 2);
        const std::vector<Real10> singular = {d0, d0, d0, d0};
        ExpectSameAsReference(singular, 2, 2);
        if (HasFailure())
            return;
    }
}

// 1 to 6 rows, integers times powers of two with now and then an entry of any kind: the general
// elimination kept out of line, and its 2 x 2 shortcut among them.
TEST(SymmetricInertia, MatricesOfEverySizeAreTheEliminationsBitForBit)
{
    Entries entries(6);
    for (int matrix = 0; matrix < 20000; ++matrix) {
        const int n = 1 + entries.Next() % 6, stride = n + entries.Next() % 2;
        std::vector<Real10> a(n * stride);
        for (int i = 0; i < n; ++i)
            for (int j = 0; j <= i; ++j) {
                a[i * stride + j] = entries.Next() % 8 == 0
                                        ? entries.Any()
                                        : std::ldexp(Real10(entries.Next() % 2001) - 1000,
                                                     int(entries.Next() % 81) - 60);
                a[j * stride + i] = entries.Near(a[i * stride + j]);
            }
        ExpectSameAsReference(a, n, stride);
        if (HasFailure())
            return;
    }
}

} // namespace
