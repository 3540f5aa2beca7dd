#include "model/ModeShape.h"

#include <gtest/gtest.h>

#include <cmath>
#include <stdexcept>
#include <vector>

namespace {

ResultTable Table(std::vector<double> x)
{
    ResultTable Res;
    for (auto& column : Res.col)
        column.assign(x.size(), 0.0);
    Res.col[ResX] = std::move(x);
    return Res;
}

// A mode that only turns is scaled by its rotation, one that deflects by its deflection even
// where its rotations are larger numbers (rad against m), and one whose deflections are a
// millionth of its rotations over the structure's extent counts as only turning.
TEST(ModeShapeReference, TakesTheDeflectionUnlessItIsRoundingBesideTheRotation)
{
    ResultTable Res = Table({0, 0.5});
    Res.col[ResVk] = {0.1, -0.4};
    ModeNormal normal;
    EXPECT_EQ(ModeShapeReference(Res, normal), -0.4);
    EXPECT_EQ(normal, ModeNormal::Rotation);

    Res.col[ResWn] = {1e-3, 0};
    EXPECT_EQ(ModeShapeReference(Res, normal), 1e-3);
    EXPECT_EQ(normal, ModeNormal::Deflection);

    Res.col[ResWn] = {1e-8, 0}; // below 1e-6 * 0.5 m * 0.4 rad
    EXPECT_EQ(ModeShapeReference(Res, normal), -0.4);
    EXPECT_EQ(normal, ModeNormal::Rotation);
}

// Of two peaks equal to 1e-3, the first in column order, then row order, gives the sign.
TEST(ModeShapeReference, SignOfTheFirstOfEqualPeaks)
{
    ResultTable Res = Table({0, 1, 2});
    Res.col[ResWn] = {-0.9995, 0.2, 1};
    ModeNormal normal;
    EXPECT_EQ(ModeShapeReference(Res, normal), -1);
}

TEST(ModeShapeReference, RefusesAStillOrNonFiniteTable)
{
    ResultTable still = Table({0, 1});
    ModeNormal normal;
    EXPECT_THROW(ModeShapeReference(still, normal), std::invalid_argument);
    still.col[ResWn][1] = NAN;
    EXPECT_THROW(ModeShapeReference(still, normal), std::invalid_argument);
}

} // namespace
