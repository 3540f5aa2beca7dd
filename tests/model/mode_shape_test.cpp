#include "model/FrequencyResponse.h"
#include "model/ModeShape.h"
#include "model/Resonances.h"
#include "model/Structures.h"
#include "model/VariantRuns.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <stdexcept>
#include <vector>

namespace {

// The first three resonances of a structure under the default load.
std::vector<double> FirstResonances(int variant)
{
    RunSettings settings;
    settings.variant = variant;
    const EvaluatorFactory factory = VariantEvaluatorFactory(settings);
    SweepControl control;
    const auto sweep = RunSweep(SweepFrequencies({1, 1000, 400, false}), factory, 0, control);
    const ResonanceSearch found = FindResonances(sweep, factory, 0, control);
    std::vector<double> w;
    for (const SpectralPoint& r : found.resonances)
        w.push_back(r.w);
    return w;
}

ResultTable RunAt(int variant, double w)
{
    const FixedJointInputs joints;
    VariantRuns runs(ModelParams{}, joints);
    runs.w = w;
    runs.Run(variant);
    return runs.Res;
}

// Where Wn of the data rows changes sign, as fractions of L, linearly between the rows; values
// below 1e-9 of the normalised amplitude (the clamp) take no part.
std::vector<double> NodesOfWn(const ResultTable& Res, double L)
{
    std::vector<double> nodes;
    int last = -1;
    for (int i = 1; i < Res.H(); ++i) {
        const double v = Res.col[ResWn][i];
        if (std::fabs(v) < 1e-9)
            continue;
        if (last > 0 && (v > 0) != (Res.col[ResWn][last] > 0)) {
            const double x0 = Res.col[ResX][last], v0 = Res.col[ResWn][last];
            const double x1 = Res.col[ResX][i];
            nodes.push_back((x0 + (x1 - x0) * v0 / (v0 - v)) / L);
        }
        last = i;
    }
    return nodes;
}

// The nodes of a cantilever's bending modes, Euler-Bernoulli, as fractions of its length from
// the clamp: none, 0.7834, then 0.5035 and 0.8677. 83 segments place a node within 0.005 L.
TEST(ModeShape, CantileverModesHaveTheBeamNodes)
{
    const std::vector<std::vector<double>> beamNodes = {{}, {0.7834}, {0.5035, 0.8677}};
    const std::vector<double> resonances = FirstResonances(VariantA);
    ASSERT_GE(resonances.size(), 3u);
    EXPECT_NEAR(resonances[1], 309.8, 0.5); // the second bending mode
    for (int m = 0; m < 3; ++m) {
        ResultTable Res = RunAt(VariantA, ModeShapeFrequency(resonances[m]));
        EXPECT_EQ(NormaliseModeShape(Res), ModeNormal::Deflection);
        const std::vector<double> nodes = NodesOfWn(Res, ModelParams{}.L);
        ASSERT_EQ(nodes.size(), beamNodes[m].size()) << "mode " << m + 1;
        for (size_t k = 0; k < nodes.size(); ++k)
            EXPECT_NEAR(nodes[k], beamNodes[m][k], 0.005) << "mode " << m + 1 << ", node " << k;
    }
}

// The load's size and the side of the resonance (where the response changes sign) drop out:
// below and above it, the normalised tables agree, every quantity to 1e-4 of its largest
// amplitude, and the largest deflection is +1.
TEST(ModeShape, IsTheSameOnBothSidesOfTheResonance)
{
    for (int variant : {VariantA, VariantAB, VariantA2B}) {
        const std::vector<double> resonances = FirstResonances(variant);
        ASSERT_GE(resonances.size(), 2u);
        const double w = resonances[1];
        ResultTable below = RunAt(variant, w * (1 - ModeShapeOffset));
        ResultTable above = RunAt(variant, ModeShapeFrequency(w));
        NormaliseModeShape(below);
        NormaliseModeShape(above);
        ComputeMaxima(above);
        EXPECT_EQ(std::max(above.col[ResWn][0], above.col[ResWk][0]), 1.0);
        for (int c = ResWn; c <= ResNk; ++c) {
            const double tolerance = 1e-4 * above.col[c][0]; // other modes: about 1e-6
            for (int i = 1; i <= above.H(); ++i)
                EXPECT_NEAR(below.col[c][i], above.col[c][i], tolerance)
                    << "variant " << variant << ", column " << c << ", row " << i;
        }
        EXPECT_EQ(below.col[ResX], above.col[ResX]);
    }
}

TEST(ModeShape, NormalisesRotationWhereNothingDeflectsAndRefusesAStillTable)
{
    ResultTable Res;
    for (auto& column : Res.col)
        column.assign(4, 0.0);
    Res.col[ResX] = {0, 0, 0.5, 0};
    Res.col[ResVk] = {0, 0.1, -0.4, 0};
    Res.col[ResMk] = {0, 2, 8, 0};
    EXPECT_EQ(NormaliseModeShape(Res), ModeNormal::Rotation);
    EXPECT_EQ(Res.col[ResVk], (std::vector<double>{0, -0.25, 1, 0}));
    EXPECT_EQ(Res.col[ResMk], (std::vector<double>{0, -5, -20, 0}));
    EXPECT_EQ(Res.col[ResX], (std::vector<double>{0, 0, 0.5, 0}));

    ResultTable still;
    for (auto& column : still.col)
        column.assign(4, 0.0);
    EXPECT_THROW(NormaliseModeShape(still), std::invalid_argument);
    still.col[ResWn][2] = NAN;
    EXPECT_THROW(NormaliseModeShape(still), std::invalid_argument);
}

} // namespace
