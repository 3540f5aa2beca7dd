#include "CloseCompare.h"
#include "SweepFixtures.h"

#include "model/NaturalFrequencies.h"
#include "model/Resonances.h"
#include "model/VariantRuns.h"
#include "solver/FloatingPointError.h"

#include <gtest/gtest.h>

#include <cmath>
#include <stdexcept>
#include <string>

namespace {

int CountAt(Variant variant, double w, const FixedJointInputs& joints = {})
{
    const ModelParams params;
    VariantRuns runs(params, joints);
    runs.w = w;
    return runs.CountModes(variant);
}

// ---------------------------------------------------------------------------------------------
// The count of the structures.

// The program's structures hold no mode of zero frequency and no negative spring that outweighs
// their stiffness: the count starts from 0, whatever small frequency it is taken at.
TEST(CountModes, StartsFromZeroForEveryStructure)
{
    for (Variant variant : AllVariants)
        for (double w : {1e-6, 1e-3, 1.0})
            EXPECT_EQ(CountAt(variant, w), 0) << "variant " << DescriptionOf(variant).name << ", w = " << w;
}

// Each resonance of "A", located by the sign change of its response alone, raises the count by
// one per mode: by 2 at a bending resonance (the n-plane mode the load Qn drives and the b-plane
// mode of the square section, at the same frequency) and by 1 at the axial one (load Qk). Between
// resonances the count does not move.
TEST(CountModes, StepsByOnePerModeThroughEachResonanceOfA)
{
    struct Found {
        double w;
        int modes;
    };
    std::vector<Found> resonances;
    for (auto [qm, modes] : {std::pair{0, 2}, std::pair{3, 1}}) {
        const auto factory = VariantEvaluatorFactory(StructureSettings(Variant::A, qm));
        SweepControl control;
        const auto sweep = RunSweep(SweepFrequencies({1, 9000, 900, false}), factory, 0, control);
        for (const SpectralPoint& p : FindResonances(sweep, factory, 0, control).resonances)
            resonances.push_back({p.w, modes});
    }
    std::sort(resonances.begin(), resonances.end(),
              [](const Found& a, const Found& b) { return a.w < b.w; });
    ASSERT_EQ(resonances.size(), 10u); // nine bending resonances below 9000 rad/s, one axial

    int below = 0;
    for (size_t k = 0; k < resonances.size(); ++k) {
        const double w = resonances[k].w;
        const double previous = k == 0 ? 0 : resonances[k - 1].w;
        EXPECT_EQ(CountAt(Variant::A, (previous + w) / 2), below) << "between resonances below " << w;
        EXPECT_EQ(CountAt(Variant::A, w * (1 - 1e-8)), below) << w;
        below += resonances[k].modes;
        EXPECT_EQ(CountAt(Variant::A, w * (1 + 1e-8)), below) << w;
    }
}

// "A+B" with every entry of the hinge transmitted is "AB".
TEST(CountModes, HingeTransmittingEverythingCountsAsTheRigidJoint)
{
    FixedJointInputs rigid;
    rigid.hinge = {true, true, true, true, true, true};
    for (double w = 3; w < 2e5; w *= 1.37)
        EXPECT_EQ(CountAt(Variant::AplusB, w, rigid), CountAt(Variant::AB, w)) << "w = " << w;
}

// ---------------------------------------------------------------------------------------------
// The search, on a made-up spectrum whose natural frequencies and excitation are known exactly:
// R(w) = 0.01 + sum of r / (p^2 - w^2), the count the number of p below w plus a constant.

struct Pole {
    double w;
    double residue; // 0: the load does not excite it
};

class SpectrumEvaluator : public PointEvaluator {
public:
    SpectrumEvaluator(std::vector<Pole> poles, double singularAt, bool invalid, bool failing,
                      std::pair<double, double> failingBand = {-1, -1}, bool determinant = false)
        : poles_(std::move(poles)), singularAt_(singularAt), invalid_(invalid), failing_(failing),
          failingBand_(failingBand), determinant_(determinant)
    {
    }
    ResponsePoint Evaluate(double w) override
    {
        ResponsePoint p;
        p.w = w;
        p.ok = true;
        p.drivingPoint = 0.01;
        for (const Pole& pole : poles_)
            p.drivingPoint += pole.residue / (pole.w * pole.w - w * w);
        return p;
    }
    std::optional<int> CountModes(double w) override
    {
        if (invalid_)
            throw std::invalid_argument(
                "The compliance \"W - Ok\" of link 1 is not a finite number");
        if (w == singularAt_ || failing_ || (w >= failingBand_.first && w <= failingBand_.second))
            throw FloatingPointError(FloatingPointError::Kind::DivisionByZero);
        int count = 3;
        log2Det_ = 0;
        for (const Pole& pole : poles_) {
            count += pole.w < w;
            log2Det_ += std::log2(std::fabs(pole.w * pole.w - w * w));
        }
        return count;
    }
    // That of a polynomial in w^2 with the poles as its zeros, when asked for.
    double CountLog2Determinant() const override { return determinant_ ? log2Det_ : NAN; }
    // Its modes are driven where a pole in the bracket has a residue.
    Excitation ExcitationOf(const NaturalFrequency& f, const KnownCount&) override
    {
        for (const Pole& pole : poles_)
            if (pole.w >= f.lo && pole.w <= f.hi && pole.residue != 0)
                return Excitation::Excited;
        return Excitation::NotExcited;
    }

private:
    std::vector<Pole> poles_;
    double singularAt_;
    bool invalid_;
    bool failing_;
    std::pair<double, double> failingBand_; // the count fails at every frequency in it
    bool determinant_;
    double log2Det_ = 0;
};

// A lone pole, one the load does not drive, a double one (one driven), a pair 5e-11 apart, a
// weakly driven one and one right at the end of the range.
const std::vector<Pole> Spectrum = {
    {3, 1}, {5, 1}, {5, 0}, {7, 0}, {11, 0.5}, {11 * (1 + 5e-11), 0.5}, {13, 1e-9}, {20, 1}};

struct Expected {
    double w;
    int modes;
    Excitation excitation;
};
const Expected SpectrumFound[] = {{3, 1, Excitation::Excited},
                                  {5, 2, Excitation::Excited},
                                  {7, 1, Excitation::NotExcited},
                                  {11, 1, Excitation::Excited},
                                  {11 * (1 + 5e-11), 1, Excitation::Excited},
                                  {13, 1, Excitation::Excited}};

EvaluatorFactory SpectrumFactory(double singularAt = -1, bool invalid = false, bool failing = false)
{
    return
        [=] { return std::make_unique<SpectrumEvaluator>(Spectrum, singularAt, invalid, failing); };
}

void ExpectSpectrumFound(const NaturalFrequencySearch& s)
{
    EXPECT_TRUE(s.counted);
    EXPECT_FALSE(s.cancelled);
    // The pole at 20 = TO is not below TO: its count comes only after.
    ASSERT_EQ(s.found.size(), std::size(SpectrumFound));
    for (size_t k = 0; k < s.found.size(); ++k) {
        const NaturalFrequency& f = s.found[k];
        const Expected& e = SpectrumFound[k];
        EXPECT_LE(f.lo, e.w) << k;
        EXPECT_GE(f.hi, e.w) << k;
        EXPECT_LE(f.hi - f.lo, RelativeWidth * f.hi) << k;
        EXPECT_EQ(f.w, f.lo + (f.hi - f.lo) / 2) << k;
        EXPECT_EQ(f.modes, e.modes) << "at " << e.w;
        EXPECT_EQ(f.excitation, e.excitation) << "at " << e.w;
    }
}

TEST(FindNaturalFrequencies, FindsEveryPoleOfAKnownSpectrumAndTellsTheDrivenOnes)
{
    SweepControl control;
    const NaturalFrequencySearch s = FindNaturalFrequencies(0, 20, SpectrumFactory(), 2, control);
    ExpectSpectrumFound(s);
    EXPECT_GT(s.counts, 0);
    EXPECT_GT(s.runs, 0);
}

// With a determinant the search converges on the poles and takes fewer counts, and its brackets
// are still the very ones that bisection on the count alone closes.
TEST(FindNaturalFrequencies, TheDeterminantSavesCountsAndKeepsTheBisectionsBrackets)
{
    SweepControl control;
    const NaturalFrequencySearch bisected =
        FindNaturalFrequencies(0, 20, SpectrumFactory(), 2, control);
    const NaturalFrequencySearch located = FindNaturalFrequencies(
        0, 20,
        [] {
            return std::make_unique<SpectrumEvaluator>(Spectrum, -1, false, false,
                                                       std::pair<double, double>{-1, -1}, true);
        },
        2, control);
    ExpectSpectrumFound(located);
    ASSERT_EQ(located.found.size(), bisected.found.size());
    for (size_t k = 0; k < located.found.size(); ++k) {
        EXPECT_EQ(located.found[k].lo, bisected.found[k].lo) << k;
        EXPECT_EQ(located.found[k].hi, bisected.found[k].hi) << k;
    }
    EXPECT_LT(located.counts, bisected.counts * 2 / 3); // 106 against 202
}

TEST(FindNaturalFrequencies, SameOnAnyNumberOfThreads)
{
    SweepControl control;
    const NaturalFrequencySearch one = FindNaturalFrequencies(0, 20, SpectrumFactory(), 1, control);
    const NaturalFrequencySearch four =
        FindNaturalFrequencies(0, 20, SpectrumFactory(), 4, control);
    ASSERT_EQ(one.found.size(), four.found.size());
    for (size_t k = 0; k < one.found.size(); ++k) {
        EXPECT_EQ(one.found[k].lo, four.found[k].lo);
        EXPECT_EQ(one.found[k].hi, four.found[k].hi);
    }
}

// A count that fails exactly at a frequency the search asks for (a singular pivot) is taken
// beside it.
TEST(FindNaturalFrequencies, StepsAsideFromAnExactlySingularCount)
{
    const double start = 20 * RelativeWidth;
    for (double singular : {start + (20 - start) * 4 / 16, 20.0}) {
        SweepControl control;
        ExpectSpectrumFound(FindNaturalFrequencies(0, 20, SpectrumFactory(singular), 2, control));
    }
}

// Where the count fails at every frequency tried near a point, the response is scanned instead.
TEST(FindNaturalFrequencies, ScansWithANoteWhereTheCountFailsThroughout)
{
    SweepControl control;
    const NaturalFrequencySearch s =
        FindNaturalFrequencies(0, 20, SpectrumFactory(-1, false, true), 2, control, 400);
    EXPECT_FALSE(s.counted);
    EXPECT_NE(s.note.find("cannot be counted near w = "), std::string::npos) << s.note;
    ASSERT_EQ(s.uncounted.size(), 1u); // the whole range
    EXPECT_EQ(s.uncounted[0].to, 20);
    ASSERT_GE(s.found.size(), 1u);
    EXPECT_TRUE(IsClose(3, s.found[0].w, RelativeWidth));
}

// Where the count fails throughout a band, only the band is scanned: every natural frequency on
// both sides is counted and bracketed as before, the driven pole inside the band is found by
// the scan, and the band is named as the part that could not be counted.
TEST(FindNaturalFrequencies, CountsOnBothSidesOfABandWhereTheCountFails)
{
    const std::pair<double, double> band{2.999, 3.001};
    const EvaluatorFactory factory = [band] {
        return std::make_unique<SpectrumEvaluator>(Spectrum, -1, false, false, band);
    };
    SweepControl control;
    const NaturalFrequencySearch s = FindNaturalFrequencies(0, 20, factory, 2, control, 400);
    EXPECT_TRUE(s.counted);
    EXPECT_TRUE(s.note.empty());
    ASSERT_EQ(s.uncounted.size(), 1u);
    const UncountedRange& stretch = s.uncounted[0];
    EXPECT_LT(stretch.from, band.first);
    EXPECT_GT(stretch.to, band.second);
    EXPECT_GT(stretch.from, band.first * (1 - 1e-5));
    EXPECT_LT(stretch.to, band.second * (1 + 1e-5));
    EXPECT_EQ(stretch.reason, "Floating point division by zero");
    ASSERT_EQ(s.found.size(), std::size(SpectrumFound));
    EXPECT_TRUE(IsClose(3, s.found[0].w, 1e-6));
    EXPECT_EQ(s.found[0].modes, 0); // found by the scan
    for (size_t k = 1; k < s.found.size(); ++k) {
        EXPECT_TRUE(IsClose(SpectrumFound[k].w, s.found[k].w, RelativeWidth)) << k;
        EXPECT_EQ(s.found[k].modes, SpectrumFound[k].modes) << k;
        EXPECT_EQ(s.found[k].excitation, SpectrumFound[k].excitation) << k;
    }
}

TEST(FindNaturalFrequencies, RejectsWrongRangesAndPassesOnInputErrors)
{
    SweepControl control;
    for (auto [from, to] :
         {std::pair{-1.0, 10.0}, {10.0, 5.0}, {0.0, std::nan("")}, {0.0, INFINITY}})
        EXPECT_THROW(FindNaturalFrequencies(from, to, SpectrumFactory(), 1, control),
                     std::invalid_argument)
            << from << ".." << to;
    EXPECT_TRUE(FindNaturalFrequencies(4, 4, SpectrumFactory(), 1, control).found.empty());
    EXPECT_THROW(FindNaturalFrequencies(0, 20, SpectrumFactory(-1, true), 2, control),
                 std::invalid_argument);
}

// An evaluator that cannot count: the response is scanned for sign changes.
class ResponseOnly : public PointEvaluator {
public:
    ResponsePoint Evaluate(double w) override
    {
        ResponsePoint p;
        p.w = w;
        p.ok = true;
        p.drivingPoint = 1 / (9 - w * w) + 1 / (49 - w * w);
        return p;
    }
};

TEST(FindNaturalFrequencies, ScansWhereNothingCounts)
{
    SweepControl control;
    const NaturalFrequencySearch s = FindNaturalFrequencies(
        0.1, 9.9, [] { return std::make_unique<ResponseOnly>(); }, 2, control, 50);
    EXPECT_FALSE(s.counted);
    ASSERT_EQ(s.found.size(), 2u);
    EXPECT_TRUE(IsClose(3, s.found[0].w, RelativeWidth));
    EXPECT_TRUE(IsClose(7, s.found[1].w, RelativeWidth));
    EXPECT_EQ(s.found[0].modes, 0);
}

// ---------------------------------------------------------------------------------------------
// The structures.

struct StructureCase {
    const char* name;
    Variant variant;
    double from, to;
    // Each natural frequency found, with its modes, under the first and the second load.
    int loads[2];
    std::vector<double> w;
    std::vector<int> modes;
    std::vector<Excitation> excitation[2];
};

class Structures : public ::testing::TestWithParam<StructureCase> {};

TEST_P(Structures, FindEveryNaturalFrequencyAndTellWhichTheLoadExcites)
{
    const StructureCase& c = GetParam();
    for (int l = 0; l < 2; ++l) {
        SweepControl control;
        const NaturalFrequencySearch s = FindNaturalFrequencies(
            c.from, c.to, VariantEvaluatorFactory(StructureSettings(c.variant, c.loads[l])), 0,
            control);
        ASSERT_EQ(s.found.size(), c.w.size()) << "load " << c.loads[l];
        for (size_t k = 0; k < c.w.size(); ++k) {
            const NaturalFrequency& f = s.found[k];
            EXPECT_TRUE(IsClose(c.w[k], f.w, 1e-9L)) << k;
            EXPECT_LE(f.hi - f.lo, RelativeWidth * f.hi) << k;
            EXPECT_EQ(f.modes, c.modes[k]) << f.w;
            EXPECT_EQ(f.excitation, c.excitation[l][k]) << f.w << ", load " << c.loads[l];
        }
    }
}

// A structure's evaluator with its determinant hidden: the search then bisects on the count.
class CountOnly : public PointEvaluator {
public:
    explicit CountOnly(std::unique_ptr<PointEvaluator> inner) : inner_(std::move(inner)) {}
    ResponsePoint Evaluate(double w) override { return inner_->Evaluate(w); }
    std::optional<int> CountModes(double w) override { return inner_->CountModes(w); }
    Excitation ExcitationOf(const NaturalFrequency& f, const KnownCount& known) override
    {
        return inner_->ExcitationOf(f, known);
    }

private:
    std::unique_ptr<PointEvaluator> inner_;
};

TEST_P(Structures, TheDeterminantKeepsTheBisectionsBrackets)
{
    const StructureCase& c = GetParam();
    const EvaluatorFactory factory = VariantEvaluatorFactory(StructureSettings(c.variant, 0));
    SweepControl control;
    const NaturalFrequencySearch located =
        FindNaturalFrequencies(c.from, c.to, factory, 0, control);
    const NaturalFrequencySearch bisected = FindNaturalFrequencies(
        c.from, c.to, [&] { return std::make_unique<CountOnly>(factory()); }, 0, control);
    ASSERT_EQ(located.found.size(), bisected.found.size());
    for (size_t k = 0; k < located.found.size(); ++k) {
        EXPECT_EQ(located.found[k].lo, bisected.found[k].lo) << k;
        EXPECT_EQ(located.found[k].hi, bisected.found[k].hi) << k;
        EXPECT_EQ(located.found[k].excitation, bisected.found[k].excitation) << k;
    }
    EXPECT_LT(located.counts, bisected.counts);
}

const Excitation Yes = Excitation::Excited, No = Excitation::NotExcited;

INSTANTIATE_TEST_SUITE_P(
    Variants, Structures,
    ::testing::Values(
        // The first three bending resonances of the cantilever, each shared by both planes:
        // driven by Qn, not by a twisting moment.
        StructureCase{"A_bending",
                      Variant::A,
                      0,
                      1000,
                      {0, 2},
                      {49.62532658, 309.7831133, 860.8312177},
                      {2, 2, 2},
                      {{Yes, Yes, Yes}, {No, No, No}}},
        // Two axial modes, of rod a and of rod b, 3.3e-11 apart (8e-7 rad/s): the soft link
        // couples the rods' equal third axial modes. Both are driven by Qk, neither by Qn.
        StructureCase{"a1b_close_axial_pair",
                      Variant::A1B,
                      24447,
                      24448,
                      {3, 0},
                      {24447.42001809, 24447.42001897},
                      {1, 1},
                      {{Yes, Yes}, {No, No}}},
        // The torsional mode of rod b, driven by Mk on rod a through the link's torsional
        // compliance only: weakly, but driven; Qn leaves it alone.
        StructureCase{"a2b_weakly_driven_torsion",
                      Variant::A2B,
                      69900,
                      70300,
                      {2, 0},
                      {70139.96466},
                      {1},
                      {{Yes}, {No}}}),
    [](const auto& info) { return std::string(info.param.name); });

} // namespace
