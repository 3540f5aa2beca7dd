#include "CloseCompare.h"

#include "solver/FloatingPointError.h"
#include "solver/SixElimination.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

constexpr int Columns = 3;
// A handful of roundings of the 64-bit significand over six well-conditioned equations.
constexpr long double SolutionTolerance = 1e-16L;

struct SixSystem {
    std::string name;
    long double a[6][6];
};

// Manufactured solutions: choose x, form b = A*x, eliminate, substitute back, compare with x.
class EliminateSixSolves : public ::testing::TestWithParam<SixSystem> {};

TEST_P(EliminateSixSolves, ManufacturedSolutionsComeBack)
{
    long double a[6][6];
    std::copy(&GetParam().a[0][0], &GetParam().a[0][0] + 36, &a[0][0]);
    long double x[6][Columns], b[6][Columns];
    for (int r = 0; r < 6; ++r)
        for (int k = 0; k < Columns; ++k)
            x[r][k] = (k == 0 ? 1.0L + r : k == 1 ? (r % 2 ? -3.5L : 0.25L) : 1e-7L * (r - 2.5L));
    for (int r = 0; r < 6; ++r)
        for (int k = 0; k < Columns; ++k) {
            b[r][k] = 0;
            for (int c = 0; c < 6; ++c)
                b[r][k] += a[r][c] * x[c][k];
        }

    Real10* const rowsA[6] = {a[0], a[1], a[2], a[3], a[4], a[5]};
    Real10* const rowsB[6] = {b[0], b[1], b[2], b[3], b[4], b[5]};
    EliminateSix(rowsA, rowsB, Columns);

    for (int k = 0; k < Columns; ++k) {
        long double solved[6];
        for (int p = 5; p >= 0; --p) {
            long double sum = b[p][k];
            for (int c = p + 1; c < 6; ++c)
                sum -= a[p][c] * solved[c];
            solved[p] = sum / a[p][p];
        }
        for (int r = 0; r < 6; ++r)
            EXPECT_TRUE(IsClose(x[r][k], solved[r], SolutionTolerance, 1e-25L))
                << "row " << r << ", column " << k;
    }
}

INSTANTIATE_TEST_SUITE_P(
    Systems, EliminateSixSolves,
    ::testing::Values(
        SixSystem{"FullyCoupled",
                  {{4, 1, -0.5, 0.2, 0.1, 0.3},
                   {0.7, 5, 0.4, -0.3, 0.2, 0.1},
                   {-0.2, 0.6, 6, 0.5, -0.4, 0.2},
                   {0.3, -0.1, 0.8, 3, 0.6, -0.5},
                   {0.1, 0.4, -0.3, 0.9, 7, 0.2},
                   {0.5, 0.2, 0.1, -0.6, 0.3, 2}}},
        // A rod's pattern: Wk and Vk alone, Wn with Vb and Wb with Vn; most factors are zero.
        SixSystem{"RodDecoupled",
                  {{2e-9, 0, 0, 0, 0, 0},
                   {0, 3e-7, 0, 0, 0, 1.5e-7},
                   {0, 0, 3e-7, 0, -1.5e-7, 0},
                   {0, 0, 0, 5e-8, 0, 0},
                   {0, 0, -1.5e-7, 0, 2e-7, 0},
                   {0, 1.5e-7, 0, 0, 0, 2e-7}}},
        // I + A*K next to a clamp: pivots of 1e8 beside entries of 1.
        SixSystem{"StiffFold",
                  {{1e8, 0.5, 0, 0, 0, 2e7},
                   {3, 1, 0.2, 0, 0, 0},
                   {0, 0.1, 1e8, 0, -4e7, 0},
                   {0, 0, 0, 2, 0, 0},
                   {0, 0, -4e7, 0, 1e8, 0.3},
                   {2e7, 0, 0, 0.1, 0.2, 1e8}}}),
    [](const ::testing::TestParamInfo<SixSystem>& info) { return info.param.name; });

// A pivot that elimination leaves exactly zero raises the zero-pivot error of the numerator's
// kind, before the right-hand columns change.
TEST(EliminateSix, ZeroPivotRaisesTheSolversError)
{
    struct Case {
        long double below; // a[1][0]: 0 makes 0 / 0
        FloatingPointError::Kind kind;
    };
    for (const Case& c : {Case{1, FloatingPointError::Kind::DivisionByZero},
                          Case{0, FloatingPointError::Kind::InvalidOperation}}) {
        long double a[6][6] = {};
        for (int r = 0; r < 6; ++r)
            a[r][r] = 1;
        a[0][0] = 0;
        a[1][0] = c.below;
        long double b[6][1] = {{1}, {2}, {3}, {4}, {5}, {6}};
        Real10* const rowsA[6] = {a[0], a[1], a[2], a[3], a[4], a[5]};
        Real10* const rowsB[6] = {b[0], b[1], b[2], b[3], b[4], b[5]};
        try {
            EliminateSix(rowsA, rowsB, 1);
            ADD_FAILURE() << "no error for a zero pivot";
        } catch (const FloatingPointError& error) {
            EXPECT_EQ(error.kind(), c.kind);
            EXPECT_EQ(error.origin(), FloatingPointError::Origin::ZeroPivot);
        }
        EXPECT_EQ(b[1][0], 2);
    }
}

} // namespace
