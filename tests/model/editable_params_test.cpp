// The editable model parameters: the check every front end uses, and the physics following them.

#include "CloseCompare.h"

#include "model/EditableParams.h"
#include "model/FrequencyResponse.h"
#include "model/Resonances.h"
#include "model/VariantRuns.h"

#include <gtest/gtest.h>

#include <cfloat>
#include <cmath>
#include <string>
#include <vector>

namespace {

TEST(CheckParamValue, TakesEveryFinitePositiveNumberAndNamesTheParameterOtherwise)
{
    for (const EditableParam& param : EditableParams) {
        SCOPED_TRACE(param.name);
        for (double good : {DBL_TRUE_MIN, DBL_MIN, 1.0, DBL_MAX})
            EXPECT_NO_THROW(CheckParamValue(param, good)) << good;
        for (double bad : {0.0, -0.0, -DBL_TRUE_MIN, -1.0, double(NAN), double(INFINITY),
                           -double(INFINITY)}) {
            try {
                CheckParamValue(param, bad);
                ADD_FAILURE() << "took " << bad;
            } catch (const ModelParamError& error) {
                const std::string message = error.what();
                EXPECT_EQ(message.rfind(std::string(param.name) + " must be a finite number above 0 (" +
                                            param.unit + "), not ",
                                        0),
                          0u)
                    << message;
            }
        }
    }
}

// Each editable parameter is a distinct member of the model, so setting one leaves the others.
TEST(EditableParams, EachNamesItsOwnMember)
{
    for (size_t i = 0; i < EditableParams.size(); ++i) {
        ModelParams params;
        params.*EditableParams[i].member = -1;
        for (size_t j = 0; j < EditableParams.size(); ++j)
            EXPECT_EQ(params.*EditableParams[j].member == -1, i == j)
                << EditableParams[i].name << " / " << EditableParams[j].name;
    }
}

// Tip deflection Wn of "A" under its static force Qn.
double TipDeflection(const ModelParams& params)
{
    const FixedJointInputs joints;
    VariantRuns runs(params, joints);
    const ResultTable Res = runs.Run(Variant::A).table;
    return Res.col[ResWn][Res.Rows() - 1];
}

struct StaticCase {
    const char* name;
    double E, J, Q; // factors on the defaults
};

class StaticTipDeflection : public ::testing::TestWithParam<StaticCase> {};

// Cantilever of length L, force P at a from the clamp: tip deflection P a^2 (3 L - a) / (6 E I)
// (any strength-of-materials text). The clamp's springs (1e8) add a part that does not follow E;
// halving the bending compliance isolates the part that does: W(E) - W(2E) = W_bending(E) / 2.
TEST_P(StaticTipDeflection, FollowsTheCantileverFormula)
{
    const StaticCase& c = GetParam();
    ModelParams params;
    params.Eo *= c.E;
    params.Jo *= c.J;
    params.Q *= c.Q;
    ModelParams stiffer = params;
    stiffer.Eo *= 2;
    const double bending = 2 * (TipDeflection(params) - TipDeflection(stiffer));

    const double L = params.L, a = params.eQ * L / 80, P = params.Q;
    const double expected = -P * a * a * (3 * L - a) / (6 * params.Eo * params.Jo);
    // Static bending of the segmented rod is exact at its nodes; only rounding and the
    // clamp's rotation spring stay.
    EXPECT_TRUE(IsClose(expected, bending, 2e-4L));

    // Linear in the load: to the last few digits.
    ModelParams heavier = params;
    heavier.Q *= 3;
    EXPECT_TRUE(IsClose(3 * TipDeflection(params), TipDeflection(heavier), 1e-12L));
}

INSTANTIATE_TEST_SUITE_P(Cases, StaticTipDeflection,
                         ::testing::Values(StaticCase{"defaults", 1, 1, 1},
                                           StaticCase{"E_times_3", 3, 1, 1},
                                           StaticCase{"E_halved", 0.5, 1, 1},
                                           StaticCase{"load_tenfold", 1, 1, 10},
                                           StaticCase{"load_and_J_and_E", 0.7, 2, 0.25}),
                         [](const auto& info) { return std::string(info.param.name); });

// The first three resonances of "A" under Qn (bending about b), scanning from 1 rad/s to `to`.
std::vector<double> FirstBendingResonances(const ModelParams& params, double to)
{
    RunSettings settings;
    settings.params = params;
    settings.variant = Variant::A;
    const EvaluatorFactory factory = VariantEvaluatorFactory(settings);
    SweepControl control;
    const auto scan = RunSweep(SweepFrequencies({1, to, 600, false}), factory, 0, control);
    std::vector<double> found;
    for (const SpectralPoint& r : FindResonances(scan, factory, 0, control).resonances)
        if (found.size() < 3)
            found.push_back(r.w);
    return found;
}

struct ScaledModel {
    const char* name;
    double E, J, rho, A, G, Q; // factors on the defaults
};

class BendingResonances : public ::testing::TestWithParam<ScaledModel> {};

// Bending frequencies of a beam are (beta_n L)^2 sqrt(E I / (rho A L^4)): every one moves by the
// factor sqrt(E I / (rho A)), whatever the load and (for a slender rod) the shear modulus. The
// clamp's springs (1e8 N/m and N*m/rad) are fixed, though: against a stiffer rod they yield more
// and hold the higher modes below the factor (mode 3 by 2.6 % at E * 3), against a softer one
// above it. So the mass side moves all three modes by the factor, the stiffness side the first.
TEST_P(BendingResonances, ScaleWithTheBeamUnit)
{
    const ScaledModel& s = GetParam();
    const ModelParams defaults;
    ModelParams scaled;
    scaled.Eo *= s.E;
    scaled.Jo *= s.J;
    scaled.Po *= s.rho;
    scaled.So *= s.A;
    scaled.Go *= s.G;
    scaled.Q *= s.Q;
    const double factor = std::sqrt(s.E * s.J / (s.rho * s.A));
    const double stiffening = s.E * s.J; // of the rod against its clamp

    static const std::vector<double> reference = FirstBendingResonances(defaults, 1000);
    ASSERT_EQ(reference.size(), 3u);
    EXPECT_NEAR(reference[0], 49.63, 0.01); // the clamped rod's first mode
    const std::vector<double> moved = FirstBendingResonances(scaled, 1000 * factor);
    ASSERT_EQ(moved.size(), 3u);
    for (int n = 0; n < 3; ++n) {
        const double ideal = reference[n] * factor;
        if (n == 0 || stiffening == 1)
            // Rotary inertia, shear and the clamp's springs: within 0.2 %.
            EXPECT_TRUE(IsClose(ideal, moved[n], 2e-3L)) << "mode " << n + 1;
        else
            EXPECT_TRUE(stiffening > 1 ? moved[n] < ideal && moved[n] > 0.95 * ideal
                                       : moved[n] > ideal && moved[n] < 1.05 * ideal)
                << "mode " << n + 1 << ": " << moved[n] << " against " << ideal;
    }
}

INSTANTIATE_TEST_SUITE_P(
    Models, BendingResonances,
    ::testing::Values(ScaledModel{"E_times_4", 4, 1, 1, 1, 1, 1},
                      ScaledModel{"E_quartered", 0.25, 1, 1, 1, 1, 1},
                      ScaledModel{"J_times_2_25", 1, 2.25, 1, 1, 1, 1},
                      ScaledModel{"density_times_4", 1, 1, 4, 1, 1, 1},
                      ScaledModel{"density_quartered", 1, 1, 0.25, 1, 1, 1},
                      ScaledModel{"area_times_4", 1, 1, 1, 4, 1, 1},
                      ScaledModel{"E_and_density_times_3", 3, 1, 3, 1, 1, 1},
                      ScaledModel{"shear_halved_and_load_tenfold", 1, 1, 1, 1, 0.5, 10}),
    [](const auto& info) { return std::string(info.param.name); });

} // namespace
