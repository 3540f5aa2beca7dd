#include "SweepFixtures.h"

#include "model/NaturalFrequencies.h"
#include "model/NaturalModes.h"
#include "model/Structures.h"
#include "model/VariantRuns.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

namespace {

std::vector<NaturalFrequency> Found(const RunSettings& settings, double from, double to)
{
    SweepControl control;
    return FindNaturalFrequencies(from, to, VariantEvaluatorFactory(settings), 0, control).found;
}

double MassProduct(const NaturalMode& a, const NaturalMode& b)
{
    long double sum = 0;
    for (size_t r = 0; r < a.displacements.size(); ++r)
        for (int c = 0; c < 6; ++c)
            sum += static_cast<long double>(a.inertias[r][c]) * a.displacements[r][c] *
                   b.displacements[r][c];
    return static_cast<double>(sum);
}

// How far the mode is from solving the unloaded system (K - p^2*M)*u = 0, p its frequency,
// checked with the solver at another frequency w: there the structure under the loads
// (p^2 - w^2)*M*u must move exactly as u, since (K - w^2*M)*u = (p^2 - w^2)*M*u. Returns the
// largest difference over the largest motion, rotations counted over the structure's extent.
double UnloadedResidual(const RunSettings& settings, const NaturalMode& mode, double w)
{
    VariantRuns runs(settings.params, settings.joints);
    runs.w = w;
    const double factor = mode.w * mode.w - w * w;
    for (size_t r = 0; r < mode.displacements.size(); ++r) {
        std::array<double, 6> load{};
        for (int c = 0; c < 6; ++c)
            load[c] = factor * mode.inertias[r][c] * mode.displacements[r][c];
        runs.LoadField.push_back(load);
    }
    std::vector<TElem> records;
    for (const Chain& rod : runs.Run(settings.variant).rods)
        records.insert(records.end(), rod.records.begin(), rod.records.end());
    const double length = StructureExtent(mode.Res);
    double largest = 0, difference = 0;
    for (size_t r = 0; r < mode.displacements.size(); ++r)
        for (int c = 0; c < 6; ++c) {
            const double scale = c < 3 ? 1 : length;
            largest = std::max(largest, std::fabs(mode.displacements[r][c]) * scale);
            difference = std::max(difference,
                                  std::fabs(records[r].Disp[c] - mode.displacements[r][c]) * scale);
        }
    return difference / largest;
}

// A forced response just beside the natural frequency (the shape the program showed before)
// misses the unloaded system by about the relative offset, 1e-6 and more; a mode by the check's
// own uncertainty: the frequency is known to a relative 1e-9, which the loads carry over
// p^2 - w^2 = 0.51 p^2 into a residual of up to 4e-9.
constexpr double ResidualTolerance = 1e-8;
// Two natural frequencies 3.3e-11 apart leave the solver only that much room: its rounding
// (1e-18 over the distance) then reaches 1e-7.
constexpr double CloseResidualTolerance = 1e-6;

// Modes of every kind: a driven and an undriven one of a double frequency of "A", the undriven
// mode of "a3b" that a response could not show, the torsion of "a2b" driven through a link only,
// the two members of a pair 3.3e-11 apart.
TEST(NaturalModes, SolveTheUnloadedSystem)
{
    struct Case {
        const char* name;
        Variant variant;
        int qm;
        double from, to;
        double tolerance;
    };
    for (const Case& c :
         {Case{"A, bending 2", Variant::A, 0, 300, 320, ResidualTolerance},
          Case{"a3b, undriven by Qn", Variant::A3B, 0, 3275, 3276, ResidualTolerance},
          Case{"a2b, torsion through a link", Variant::A2B, 2, 70100, 70200, ResidualTolerance},
          Case{"a1b, close axial pair", Variant::A1B, 3, 24447, 24448, CloseResidualTolerance}}) {
        const RunSettings settings = StructureSettings(c.variant, c.qm);
        const std::vector<NaturalFrequency> found = Found(settings, c.from, c.to);
        ASSERT_FALSE(found.empty()) << c.name;
        for (const NaturalFrequency& f : found)
            for (const NaturalMode& mode : NaturalModesAt(settings, f))
                EXPECT_LT(UnloadedResidual(settings, mode, f.w * 0.7), c.tolerance)
                    << c.name << ", w = " << f.w << ", mode " << mode.index << " of " << mode.of;
    }
}

// The mass product of modes of different frequencies, and of the two modes of a double one,
// over the product of their norms: 0 to rounding. Also high up, where modes lie within 2 % of
// each other.
TEST(NaturalModes, AreOrthogonalWithRespectToTheMass)
{
    struct Case {
        Variant variant;
        double from, to;
    };
    for (const auto& [variant, from, to] :
         {Case{Variant::A, 0, 2500}, Case{Variant::A2B, 0, 2500}, Case{Variant::A3B, 0, 2500},
          Case{Variant::A, 200000, 270000}}) {
        const RunSettings settings = StructureSettings(variant);
        std::vector<NaturalMode> modes;
        for (const NaturalFrequency& f : Found(settings, from, to))
            for (NaturalMode& mode : NaturalModesAt(settings, f))
                modes.push_back(std::move(mode));
        ASSERT_GE(modes.size(), 4u) << DescriptionOf(variant).name;
        for (size_t i = 0; i < modes.size(); ++i)
            for (size_t j = 0; j < i; ++j) {
                const double norms =
                    std::sqrt(MassProduct(modes[i], modes[i]) * MassProduct(modes[j], modes[j]));
                EXPECT_LT(std::fabs(MassProduct(modes[i], modes[j])), 1e-9 * norms)
                    << "variant " << DescriptionOf(variant).name << ": " << modes[i].w << " ("
                    << modes[i].index << ") and " << modes[j].w << " (" << modes[j].index << ")";
            }
    }
}

// Where Wn of the data rows changes sign, as fractions of L, linearly between the rows; values
// below 1e-3 of the normalised amplitude (the clamp's springs give way a little) take no part.
std::vector<double> NodesOfWn(const ResultTable& Res, double L)
{
    std::vector<double> nodes;
    int last = -1;
    for (int i = 0; i < Res.Rows(); ++i) {
        const double v = Res.col[ResWn][i];
        if (std::fabs(v) < 1e-3)
            continue;
        if (last >= 0 && (v > 0) != (Res.col[ResWn][last] > 0)) {
            const double x0 = Res.col[ResX][last], v0 = Res.col[ResWn][last];
            const double x1 = Res.col[ResX][i];
            nodes.push_back((x0 + (x1 - x0) * v0 / (v0 - v)) / L);
        }
        last = i;
    }
    return nodes;
}

// The nodes of a cantilever's bending modes, Euler-Bernoulli, as fractions of its length from
// the clamp: none, 0.7834, then 0.5035 and 0.8677; 80 segments place a node within 0.005 L.
// Each frequency holds the two bending planes: the first mode is the one Qn drives, in the
// table's plane; the second, in the other plane, it does not drive and the table does not show.
TEST(NaturalModes, CantileverBendingModesHaveTheBeamNodes)
{
    const std::vector<std::vector<double>> beamNodes = {{}, {0.7834}, {0.5035, 0.8677}};
    const RunSettings settings = StructureSettings(Variant::A);
    const std::vector<NaturalFrequency> found = Found(settings, 0, 1000);
    ASSERT_EQ(found.size(), 3u);
    for (int m = 0; m < 3; ++m) {
        const std::vector<NaturalMode> modes = NaturalModesAt(settings, found[m]);
        ASSERT_EQ(modes.size(), 2u);
        EXPECT_EQ(modes[0].normal, ModeNormal::Deflection);
        EXPECT_GT(modes[0].loadShare, DrivenShare);
        EXPECT_LT(modes[1].loadShare, DrivenShare);
        const std::vector<double> nodes = NodesOfWn(modes[0].Res, ModelParams{}.L);
        ASSERT_EQ(nodes.size(), beamNodes[m].size()) << "mode " << m + 1;
        for (size_t k = 0; k < nodes.size(); ++k)
            EXPECT_NEAR(nodes[k], beamNodes[m][k], 0.005) << "mode " << m + 1 << ", node " << k;
        EXPECT_TRUE(modes[0].shown);
        EXPECT_FALSE(modes[1].shown);
        for (int r = 0; r < modes[1].Res.Rows(); ++r)
            EXPECT_LT(std::fabs(modes[1].Res.col[ResWn][r]), 1e-9) << "mode " << m + 1;
    }
}

// The excitation follows from the modes: a twisting moment on "a1b", whose rods lie in line,
// drives only its torsional modes, not the axial pairs or bending modes beside them (which the
// response's rounding once made look driven).
TEST(NaturalModes, ATwistingMomentOnRodsInLineDrivesOnlyTorsion)
{
    const RunSettings settings = StructureSettings(Variant::A1B, 2);
    SweepControl control;
    const NaturalFrequencySearch s =
        FindNaturalFrequencies(105000, 140000, VariantEvaluatorFactory(settings), 0, control);
    std::vector<double> driven;
    for (const NaturalFrequency& f : s.found) {
        EXPECT_NE(f.excitation, Excitation::Unknown) << f.w;
        if (f.excitation == Excitation::Excited)
            driven.push_back(f.w);
    }
    ASSERT_GE(s.found.size(), 10u);
    ASSERT_EQ(driven.size(), 2u);
    EXPECT_NEAR(driven[0], 105198.45, 0.01);
    EXPECT_NEAR(driven[1], 105200.72, 0.01);
}

// A straight rod's axial and torsional modes (single frequencies) and its bending in either
// plane (the square section's pairs) do not couple: a force across it or a moment about b drives
// every bending pair and no single mode, up to its highest frequencies, where a driven pair lies
// within 2 % of an undriven mode. The shapes shown say the same as the search.
TEST(NaturalModes, AStraightRodsBendingLoadsDriveItsBendingOnly)
{
    for (const Variant variant : {Variant::A, Variant::B})
        for (const int qm : {0, 1}) {
            const RunSettings settings = StructureSettings(variant, qm);
            SweepControl control;
            const NaturalFrequencySearch s =
                FindNaturalFrequencies(0, 400000, VariantEvaluatorFactory(settings), 0, control);
            ASSERT_EQ(s.found.size(), 88u);
            for (const NaturalFrequency& f : s.found) {
                const std::string name = std::string(DescriptionOf(variant).name) + ", load " +
                                         std::to_string(qm) + ", w = " + std::to_string(f.w);
                EXPECT_EQ(f.excitation, f.modes == 2 ? Excitation::Excited : Excitation::NotExcited)
                    << name;
                if (variant != Variant::A || qm != 1)
                    continue;
                double largest = 0;
                for (const NaturalMode& mode : NaturalModesAt(settings, f))
                    largest = std::max(largest, mode.loadShare);
                EXPECT_EQ(largest > DrivenShare, f.modes == 2) << name << ": " << largest;
            }
        }
}

// The load share the search takes (fewer steps, a nearer shift) is that of the modes shown: of
// the same side of DrivenShare, and as large to 1e-4 where the load drives the mode.
TEST(NaturalModes, TheSearchsLoadShareIsTheModesOne)
{
    for (const Variant variant : {Variant::A2B, Variant::A3B})
        for (const int qm : {0, 1, 2, 3}) {
            const RunSettings settings = StructureSettings(variant, qm);
            for (const NaturalFrequency& f : Found(settings, 0, 2500)) {
                double largest = 0;
                for (const NaturalMode& mode : NaturalModesAt(settings, f))
                    largest = std::max(largest, mode.loadShare);
                const double share = LargestLoadShare(settings, f);
                const std::string name = std::string(DescriptionOf(variant).name) + ", load " +
                                         std::to_string(qm) + ", w = " + std::to_string(f.w);
                EXPECT_EQ(share > DrivenShare, largest > DrivenShare) << name;
                if (largest > 1e-3) {
                    EXPECT_NEAR(share, largest, 1e-4 * largest) << name;
                }
            }
        }
}

TEST(NaturalModes, RefuseAFrequencyThatIsNone)
{
    NaturalFrequency f;
    f.w = 0;
    EXPECT_THROW(NaturalModesAt(StructureSettings(Variant::A), f), std::invalid_argument);
    f.w = NAN;
    EXPECT_THROW(NaturalModesAt(StructureSettings(Variant::A), f), std::invalid_argument);
    EXPECT_THROW(LargestLoadShare(StructureSettings(Variant::A), f), std::invalid_argument);
}

} // namespace
