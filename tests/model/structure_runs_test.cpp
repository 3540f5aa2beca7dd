#include "SevenAsFiles.h"

#include "model/FrequencyResponse.h"
#include "model/NaturalFrequencies.h"
#include "model/NaturalModes.h"
#include "model/StructureRuns.h"
#include "model/VariantRuns.h"

#include <gtest/gtest.h>

#include <cstring>
#include <string>

namespace {

// The seven built-in structures, described as files: every run gives the very bits of the
// built-in run, so a file reproduces them byte for byte.

bool SameBits(const ResultTable& a, const ResultTable& b)
{
    for (int c = 0; c < 10; ++c)
        if (a.col[c].size() != b.col[c].size() ||
            std::memcmp(a.col[c].data(), b.col[c].data(), a.col[c].size() * sizeof(double)) != 0)
            return false;
    return true;
}

struct SevenCase {
    int variant;
    int refine;
};

class SevenAsFiles : public ::testing::TestWithParam<SevenCase> {};

TEST_P(SevenAsFiles, RunAndCountAsTheBuiltInStructure)
{
    ModelParams params;
    params.refine = GetParam().refine;
    const int variant = GetParam().variant;
    // Not the dialogs' defaults: a hinge and links of the user's own.
    FixedJointInputs inputs;
    inputs.hinge = {true, false, true, false, true, false};
    inputs.compliances[0] = {1e-9, 2e-9, 0, 1e-7, 3e-7, 0};
    for (const FixedJointInputs& joints : {FixedJointInputs{}, inputs})
        for (int QM = 0; QM < LoadKindCount; ++QM) {
            VariantRuns builtIn(params, joints);
            builtIn.QM = QM;
            StructureRuns file(SevenAsFile(variant, params, QM, joints), params.refine);
            for (double w : {0.0, 60.0, 120.0, 995.5, 4000.0}) {
                builtIn.w = w;
                builtIn.Run(variant);
                EXPECT_TRUE(SameBits(file.Run(w), builtIn.Res)) << "QM " << QM << ", w = " << w;
                EXPECT_EQ(file.CountModes(w), builtIn.CountModes(variant)) << "w = " << w;
            }
        }
}

INSTANTIATE_TEST_SUITE_P(Seven, SevenAsFiles,
                         ::testing::Values(SevenCase{VariantA, 1}, SevenCase{VariantB, 1},
                                           SevenCase{VariantAB, 1}, SevenCase{VariantAplusB, 1},
                                           SevenCase{VariantA1B, 1}, SevenCase{VariantA2B, 1},
                                           SevenCase{VariantA3B, 1}, SevenCase{VariantA2B, 3},
                                           SevenCase{VariantA3B, 2}),
                         [](const auto& info) {
                             std::string name = DescriptionOf(info.param.variant).name;
                             for (char& c : name)
                                 if (c == '+')
                                     c = 'p';
                             return name + "_refine_" + std::to_string(info.param.refine);
                         });

// The same natural frequencies, with the same number of modes and the same excitation, and the
// same mode shapes, through the evaluators of the command line and the windows.
TEST(SevenAsFiles, FindTheSameNaturalFrequenciesAndModes)
{
    for (int variant : {VariantA3B, VariantA2B}) {
        RunSettings builtIn;
        builtIn.variant = variant;
        RunSettings file = builtIn;
        file.structure = SevenAsFile(variant, builtIn.params, builtIn.QM, builtIn.joints);
        SweepControl control;
        const NaturalFrequencySearch a =
            FindNaturalFrequencies(0, 3000, VariantEvaluatorFactory(builtIn), 0, control);
        const NaturalFrequencySearch b =
            FindNaturalFrequencies(0, 3000, VariantEvaluatorFactory(file), 0, control);
        ASSERT_TRUE(a.counted && b.counted);
        ASSERT_EQ(a.found.size(), b.found.size());
        ASSERT_FALSE(a.found.empty());
        for (size_t k = 0; k < a.found.size(); ++k) {
            EXPECT_EQ(a.found[k].w, b.found[k].w);
            EXPECT_EQ(a.found[k].modes, b.found[k].modes);
            EXPECT_EQ(a.found[k].excitation, b.found[k].excitation);
        }
        const std::vector<NaturalMode> modesA = NaturalModesAt(builtIn, a.found[0]);
        const std::vector<NaturalMode> modesB = NaturalModesAt(file, b.found[0]);
        ASSERT_EQ(modesA.size(), modesB.size());
        for (size_t m = 0; m < modesA.size(); ++m)
            EXPECT_TRUE(SameBits(modesA[m].Res, modesB[m].Res));
    }
}

} // namespace
