#include "CloseCompare.h"

#include "model/FrequencyResponse.h"
#include "model/NaturalFrequencies.h"
#include "model/StructureChains.h"
#include "model/StructureRuns.h"

#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <string>
#include <vector>

namespace {

// Structures in the beam conventions against the closed forms of Euler-Bernoulli beams, with the
// model's section: E*J = 2.1e11 * 4.5e-8 = 9450 N*m^2, rho*A = 7800 * 0.006 = 46.8 kg/m.
constexpr double EJ = 2.1e11 * 4.5e-8;
constexpr double RhoA = 7800 * 0.006;
constexpr double Pi = 3.14159265358979323846;
// Held directions: stiff springs next to the beam's own stiffness (4.5e4 N/m across a 2 m span).
constexpr double Held = 1e14;

// (beta*L)^2 * sqrt(E*J / (rho*A * L^4)), rad/s.
double BendingFrequency(double betaL, double length)
{
    return betaL * betaL * std::sqrt(EJ / (RhoA * std::pow(length, 4)));
}

// The beam conventions keep the rotary inertia rho*J and the shear flexibility 1/(G*A) of each
// segment, which lower a simply supported beam's n-th frequency by the factor
// 1 - (n*pi/L)^2 * (J/A) * (1 + E/G) / 2 to first order (Timoshenko, Vibration Problems in
// Engineering, 5.13; shear coefficient 1): 2e-5 at n = 1, 2e-4 at n = 3 for the 2 m beam.
double SimplySupportedFrequency(int n, double length)
{
    const double beta = n * Pi / length;
    const double correction = 1 - beta * beta * (4.5e-8 / 0.006) * (1 + 2.1e11 / 1.6e11) / 2;
    return BendingFrequency(n * Pi, length) * correction;
}

UserStructure Rod(double length)
{
    UserStructure s;
    s.model.conventions = Conventions::Beam;
    UserRod rod;
    rod.name = "beam";
    rod.to = {length, 0, 0};
    s.rods.push_back(rod);
    return s;
}

// The first root of 1 + cos(b)*cosh(b) + mu*b*(cos(b)*sinh(b) - sin(b)*cosh(b)) = 0, the
// cantilever of tip mass mu times its own (Blevins, Formulas for Natural Frequency and Mode
// Shape, table 8-8), by bisection.
double TipMassRoot(double mu)
{
    auto f = [mu](double b) {
        return 1 + std::cos(b) * std::cosh(b) +
               mu * b * (std::cos(b) * std::sinh(b) - std::sin(b) * std::cosh(b));
    };
    double lo = 0.1, hi = 1.8751; // below the root without mass
    for (int i = 0; i < 200; ++i) {
        const double mid = (lo + hi) / 2;
        (f(lo) * f(mid) <= 0 ? hi : lo) = mid;
    }
    return (lo + hi) / 2;
}

struct ClosedForm {
    const char* name;
    std::function<UserStructure()> structure;
    double to;                    // search range 0..to, rad/s
    std::vector<double> expected; // the bending frequencies below `to`, each of both planes
    double tolerance[2];          // relative, at refinements 1 and 4
};

// Simply supported, 2 m: (n*pi)^2 * sqrt(EJ / (rho*A*L^4)). Held along k and about k at one end.
UserStructure SimplySupported()
{
    UserStructure s = Rod(2);
    s.supports.push_back({{0, 0}, false, {Held, Held, Held, Held, 0, 0}});
    s.supports.push_back({{0, 2}, false, {0, Held, Held, 0, 0, 0}});
    return s;
}

// A cantilever of 1 m with a tip mass equal to its own.
UserStructure CantileverWithTipMass()
{
    UserStructure s = Rod(1);
    s.supports.push_back({{0, 0}, true, {}});
    s.masses.push_back({{0, 1}, RhoA * 1, {0, 0, 0}});
    return s;
}

// A support that holds some directions of a point and leaves others free (a pinned end) makes
// the compliances at low w span more digits than the solver carries: such a structure is counted
// and run from StructureCountFloor on, and at 0, and says so; one held by clamps alone from 0.
// Where it is run, at 0 and at the floor, it gives the statics alike (to the 2e-6 that the
// sweep's -1/33 N/m at w = 0 takes); just above 0 it refuses.
TEST(StructureCountFloor, APinnedStructureIsCountedAndRunFromTheFloor)
{
    const struct {
        const char* name;
        UserStructure structure;
        double floor;
    } cases[] = {{"simply supported", SimplySupported(), StructureCountFloor},
                 {"cantilever", CantileverWithTipMass(), 0}};
    for (const auto& c : cases)
        for (int refine : {1, 4}) {
            SCOPED_TRACE(std::string(c.name) + ", refinement " + std::to_string(refine));
            UserStructure loaded = c.structure;
            loaded.loads = {{{0, 0.5}, 1, 999}};
            RunSettings settings;
            settings.params.refine = refine;
            settings.structure = std::make_shared<UserStructure>(loaded);
            SweepControl control;
            const NaturalFrequencySearch found =
                FindNaturalFrequencies(0, 400, VariantEvaluatorFactory(settings), 0, control);
            EXPECT_EQ(found.countedFrom, c.floor);
            ASSERT_FALSE(found.found.empty());
            EXPECT_GT(found.found[0].w, 20.0) << "no natural frequency near 0";
            EXPECT_TRUE(found.uncounted.empty());

            StructureRuns runs(settings.structure, refine);
            const QuantityMaxima atRest = runs.Run(0).maxima;
            const QuantityMaxima atFloor = runs.Run(StructureCountFloor).maxima;
            for (int q = 0; q < 4; ++q) // Wn, Vb, Mb, Nn
                EXPECT_TRUE(IsClose(atRest[q], atFloor[q], 1e-5)) << "quantity " << q;
            if (c.floor == 0) {
                EXPECT_NO_THROW(runs.Run(1e-6));
                continue;
            }
            try {
                runs.Run(1e-6);
                ADD_FAILURE() << "ran just above 0";
            } catch (const std::invalid_argument& e) {
                EXPECT_NE(std::string(e.what()).find("Between 0 and 0.001 rad/s"),
                          std::string::npos)
                    << e.what();
            }
        }
}

class BeamClosedForms : public ::testing::TestWithParam<std::tuple<ClosedForm, int>> {};

TEST_P(BeamClosedForms, NaturalFrequencies)
{
    const auto& [c, refine] = GetParam();
    RunSettings settings;
    settings.params.refine = refine;
    settings.structure = std::make_shared<UserStructure>(c.structure());
    SweepControl control;
    // From 0, as a user searches: a pinned end's count starts at the floor (see below).
    const NaturalFrequencySearch found =
        FindNaturalFrequencies(0, c.to, VariantEvaluatorFactory(settings), 0, control);
    ASSERT_TRUE(found.counted);
    ASSERT_EQ(found.found.size(), c.expected.size());
    const double tolerance = c.tolerance[refine == 1 ? 0 : 1];
    for (size_t k = 0; k < c.expected.size(); ++k) {
        EXPECT_TRUE(IsClose(c.expected[k], found.found[k].w, tolerance)) << "mode " << k + 1;
        EXPECT_EQ(found.found[k].modes, 2) << "both bending planes of the square section";
    }
}

INSTANTIATE_TEST_SUITE_P(
    Beams, BeamClosedForms,
    ::testing::Combine(
        // Lumped masses of 80 segments per m: 4e-5 at the third mode of the 2 m beam, 1e-5 refined
        // fourfold. The tip mass: 3e-5 of rotary inertia and shear besides, not in its formula.
        ::testing::Values(ClosedForm{"simply_supported_2m",
                                     SimplySupported,
                                     400,
                                     {SimplySupportedFrequency(1, 2),
                                      SimplySupportedFrequency(2, 2),
                                      SimplySupportedFrequency(3, 2)},
                                     {5e-5, 1e-5}},
                          ClosedForm{"cantilever_1m_tip_mass_mu_1",
                                     CantileverWithTipMass,
                                     60,
                                     {BendingFrequency(TipMassRoot(1), 1)},
                                     {5e-5, 4e-5}}),
        ::testing::Values(1, 4)),
    [](const auto& info) {
        return std::string(std::get<0>(info.param).name) + "_refine_" +
               std::to_string(std::get<1>(info.param));
    });

// Two equal loads at a quarter and three quarters of the simply supported beam drive its
// symmetric modes (1, 3) and cancel on the antisymmetric one (2); in opposite phase the other way
// round. The loads' work decides, not the first load alone.
TEST(BeamLoads, LoadsThatCancelOnAModeDoNotDriveIt)
{
    for (double second : {999.0, -999.0}) {
        UserStructure s = SimplySupported();
        s.loads = {{{0, 0.5}, 1, 999}, {{0, 1.5}, 1, second}};
        RunSettings settings;
        settings.structure = std::make_shared<UserStructure>(s);
        SweepControl control;
        const NaturalFrequencySearch found =
            FindNaturalFrequencies(1, 400, VariantEvaluatorFactory(settings), 0, control);
        ASSERT_EQ(found.found.size(), 3u);
        const bool symmetric = second > 0;
        for (int k = 0; k < 3; ++k) {
            const bool driven = (k != 1) == symmetric;
            EXPECT_EQ(found.found[k].excitation,
                      driven ? Excitation::Excited : Excitation::NotExcited)
                << "mode " << k + 1 << ", second load " << second;
        }
    }
}

// A cantilever of 1 m with a mass m on springs k at its tip, loaded across at its middle: at
// w = sqrt(k/m) the absorber holds the tip still in the direction of its tuned spring.
TEST(BeamAbsorber, HoldsTheTipStillAtItsTuning)
{
    UserStructure s = Rod(1);
    s.supports.push_back({{0, 0}, true, {}});
    const double m = 5, k = 2e5;
    s.absorbers.push_back({{0, 1}, m, {1e9, k, k}});
    s.loads.push_back({{0, 0.5}, 1, 999});
    StructureRuns runs(std::make_shared<UserStructure>(s));
    for (double w : {std::sqrt(k / m), 150.0}) {
        const ResultTable table = runs.Run(w).table;
        double largest = 0;
        for (int i = 0; i < table.Rows(); ++i)
            largest = std::max(largest, std::fabs(table.col[ResWn][i]));
        const double tip = std::fabs(table.col[ResWn][table.Rows() - 1]);
        if (w == 150.0)
            EXPECT_GT(tip, 0.1 * largest) << "off its tuning the tip moves";
        else
            EXPECT_LT(tip, 1e-6 * largest);
    }
}

// The beam clamp is stiff enough: ten times stiffer changes no result by 1e-6 of its column's
// largest value (the clamp's own factor is 1e10 over one segment's stiffness).
TEST(BeamClamp, AStifferOneChangesNothing)
{
    UserStructure s = Rod(1);
    s.supports.push_back({{0, 0}, true, {}});
    s.loads.push_back({{0, 0.375}, 1, 999});
    s.loads.push_back({{0, 1}, 3, 999});
    s.loads.push_back({{0, 0.75}, 0, 999});
    UserStructure stiffer = s;
    // A second clamp on the same record adds its springs: twice; nine more make it ten times.
    for (int k = 0; k < 9; ++k)
        stiffer.supports.push_back({{0, 0}, true, {}});
    StructureRuns a(std::make_shared<UserStructure>(s));
    StructureRuns b(std::make_shared<UserStructure>(stiffer));
    for (double w : {0.0, 60.0, 1000.0}) {
        const ResultTable x = a.Run(w).table, y = b.Run(w).table;
        for (int c = ResWn; c <= ResNk; ++c) {
            double largest = 0;
            for (int i = 0; i < x.Rows(); ++i)
                largest = std::max(largest, std::fabs(x.col[c][i]));
            for (int i = 0; i < x.Rows(); ++i)
                EXPECT_LE(std::fabs(x.col[c][i] - y.col[c][i]), 1e-6 * largest)
                    << "column " << c << ", row " << i << ", w = " << w;
        }
    }
}

} // namespace
