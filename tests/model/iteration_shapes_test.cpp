#include "model/IterationShapes.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <stdexcept>
#include <string>
#include <vector>

namespace {

constexpr size_t Records = 12;

// Rounding of a few dozen products of numbers of order 1.
constexpr double Rounding = 1e-12;

// Entries in -0.5..0.5, the same on every machine.
RecordRows Pseudorandom(std::uint64_t seed, double offset = 0)
{
    std::uint64_t state = seed;
    RecordRows rows(Records);
    for (RecordRow& row : rows)
        for (double& x : row) {
            state = state * 6364136223846793005u + 1442695040888963407u;
            x = static_cast<double>(state >> 11) / 9007199254740992.0 - 0.5 + offset;
        }
    return rows;
}

// Inertias of order 1, all above 0, different in every entry.
RecordRows Inertias()
{
    return Pseudorandom(7, 1.0);
}

// A shape whose forces, load and table are fixed multiples of its motion: every operation on
// shapes is linear in the solution, so it must keep these links (see Linked).
IterationShape LinkedShape(const RecordRows& motion)
{
    IterationShape s;
    s.motion = motion;
    s.forces = motion;
    s.load = motion;
    for (size_t r = 0; r < Records; ++r)
        for (int c = 0; c < 6; ++c) {
            s.forces[r][c] *= 2;
            s.load[r][c] *= -3;
        }
    for (int c = ResX; c <= ResNk; ++c)
        for (size_t r = 0; r < Records; ++r)
            s.Res.col[c].push_back(c == ResX ? r * 0.25 : c * motion[r][c % 6]);
    return s;
}

::testing::AssertionResult Linked(const IterationShape& s)
{
    for (size_t r = 0; r < Records; ++r)
        for (int c = 0; c < 6; ++c) {
            const double m = s.motion[r][c];
            if (std::fabs(s.forces[r][c] - 2 * m) > Rounding ||
                std::fabs(s.load[r][c] + 3 * m) > Rounding)
                return ::testing::AssertionFailure()
                       << "forces or load apart from the motion at record " << r << ", entry " << c;
        }
    for (int c = ResX; c <= ResNk; ++c)
        for (size_t r = 0; r < Records; ++r) {
            const double expected = c == ResX ? r * 0.25 : c * s.motion[r][c % 6];
            if (std::fabs(s.Res.col[c][r] - expected) > Rounding)
                return ::testing::AssertionFailure()
                       << "table column " << c << " apart from the motion at row " << r;
        }
    return ::testing::AssertionSuccess();
}

double Mass(const RecordRows& a, const RecordRows& b, const RecordRows& inertias)
{
    double sum = 0;
    for (size_t r = 0; r < Records; ++r)
        for (int c = 0; c < 6; ++c)
            sum += inertias[r][c] * a[r][c] * b[r][c];
    return sum;
}

void ExpectMassOrthonormal(const std::vector<IterationShape>& shapes, const RecordRows& inertias)
{
    for (size_t j = 0; j < shapes.size(); ++j)
        for (size_t k = 0; k < shapes.size(); ++k)
            EXPECT_NEAR(Mass(shapes[j].motion, shapes[k].motion, inertias), j == k ? 1 : 0,
                        Rounding)
                << "shapes " << j << " and " << k;
}

std::vector<IterationShape> Shapes(int count)
{
    std::vector<IterationShape> shapes;
    for (int j = 0; j < count; ++j)
        shapes.push_back(LinkedShape(Pseudorandom(100 + j)));
    return shapes;
}

TEST(IterationShapes, OrthonormalisingKeepsTheFirstDirectionAndEveryLink)
{
    const RecordRows inertias = Inertias();
    for (int count : {1, 2, 4}) {
        SCOPED_TRACE(std::to_string(count) + " shapes");
        std::vector<IterationShape> shapes = Shapes(count);
        const RecordRows first = shapes[0].motion;
        OrthonormaliseShapes(shapes, inertias);
        ExpectMassOrthonormal(shapes, inertias);
        for (const IterationShape& s : shapes)
            EXPECT_TRUE(Linked(s));
        // Gram-Schmidt only scales the first shape, by its mass norm.
        const double norm = std::sqrt(Mass(first, first, inertias));
        for (size_t r = 0; r < Records; ++r)
            for (int c = 0; c < 6; ++c)
                EXPECT_NEAR(shapes[0].motion[r][c] * norm, first[r][c], Rounding);
        // A shape already orthonormal stays as it is.
        const std::vector<IterationShape> before = shapes;
        OrthonormaliseShapes(shapes, inertias);
        for (size_t j = 0; j < shapes.size(); ++j)
            for (size_t r = 0; r < Records; ++r)
                for (int c = 0; c < 6; ++c)
                    EXPECT_NEAR(shapes[j].motion[r][c], before[j].motion[r][c], Rounding);
    }
}

// A still structure or an overflowed solution gives no shape to scale to a unit mass norm.
TEST(IterationShapes, ShapesWithoutANormAreRefused)
{
    const RecordRows inertias = Inertias();
    std::vector<IterationShape> still = {LinkedShape(Pseudorandom(3)),
                                         LinkedShape(RecordRows(Records))};
    EXPECT_THROW(OrthonormaliseShapes(still, inertias), std::invalid_argument);
    RecordRows infinite = Pseudorandom(3);
    infinite[4][2] = INFINITY;
    std::vector<IterationShape> overflowed = {LinkedShape(infinite)};
    EXPECT_THROW(OrthonormaliseShapes(overflowed, inertias), std::invalid_argument);
}

double Work(const RecordRows& motion, const ModeLoads& loads)
{
    double work = 0;
    for (const ModeLoad& load : loads)
        work += load.weight * motion[load.row][load.entry];
    return work;
}

// What the picture shows of a mode (Wk, Wn, Vk, Vb), weighted by the mass.
double Shown(const RecordRows& motion, const RecordRows& inertias)
{
    double sum = 0;
    for (size_t r = 0; r < Records; ++r)
        for (int c : {0, 1, 3, 5})
            sum += inertias[r][c] * motion[r][c] * motion[r][c];
    return sum;
}

// Over mass-orthonormal shapes, the load's work on a combination of unit mass norm is at most
// the norm of the works on the shapes (Cauchy-Schwarz); the first of the basis reaches it, the
// others do none, and those come in the order of what the picture shows of them.
TEST(IterationShapes, TheBasisPutsAllTheLoadsWorkOnItsFirstMode)
{
    const RecordRows inertias = Inertias();
    const std::vector<ModeLoads> loadSets = {
        {{3, 1, 1.0}},                             // one force across, Wn
        {{3, 1, 1.0}, {9, 5, -0.5}, {0, 3, 0.25}}, // a force and two moments together
        {},                                        // no load: the picture alone orders them
    };
    for (size_t l = 0; l < loadSets.size(); ++l) {
        SCOPED_TRACE("load set " + std::to_string(l));
        const ModeLoads& loads = loadSets[l];
        std::vector<IterationShape> shapes = Shapes(3);
        OrthonormaliseShapes(shapes, inertias);
        double workNorm = 0;
        for (const IterationShape& s : shapes)
            workNorm += Work(s.motion, loads) * Work(s.motion, loads);
        workNorm = std::sqrt(workNorm);

        const std::vector<IterationShape> basis = ChooseModeBasis(shapes, inertias, loads);
        ASSERT_EQ(basis.size(), shapes.size());
        ExpectMassOrthonormal(basis, inertias);
        for (const IterationShape& s : basis)
            EXPECT_TRUE(Linked(s));
        const size_t rest = loads.empty() ? 0 : 1;
        if (!loads.empty()) {
            EXPECT_NEAR(std::fabs(Work(basis[0].motion, loads)), workNorm, Rounding);
            for (size_t j = 1; j < basis.size(); ++j)
                EXPECT_NEAR(Work(basis[j].motion, loads), 0, Rounding) << "mode " << j;
        }
        for (size_t j = rest + 1; j < basis.size(); ++j)
            EXPECT_GE(Shown(basis[j - 1].motion, inertias), Shown(basis[j].motion, inertias))
                << "modes " << j - 1 << " and " << j;
    }
}

// Motions of three records: the largest translation 2 (record 1, Wn), a rotation of 0.1 (record
// 1, Vb) that counts as 0.1 * length.
RecordRows LoadShareMotion()
{
    RecordRows motion(3);
    motion[0] = {0, 0.5, 0, 0, 0, 0};
    motion[1] = {0, -2, 0, 0, 0, 0.1};
    motion[2] = {0, 0.5, 0, 0, 0, 0};
    return motion;
}

struct LoadShareCase {
    const char* name;
    ModeLoads loads;
    double length; // m
    double share;
};

TEST(IterationShapes, ALoadsShareIsItsMotionOverTheLargest)
{
    const std::vector<LoadShareCase> cases = {
        {"force where the motion is a quarter of the largest", {{0, 1, 1.0}}, 10, 0.25},
        {"force where the largest motion is a rotation's", {{0, 1, 1.0}}, 100, 0.05},
        {"moment on the rotation", {{1, 5, 1.0}}, 10, 0.5},
        {"force at the largest motion, half the largest amplitude", {{1, 1, 0.5}}, 1, 0.5},
        {"two forces that cancel", {{0, 1, 1.0}, {2, 1, -1.0}}, 10, 0},
        {"a force along a direction that does not move", {{1, 0, 1.0}}, 10, 0},
    };
    for (const LoadShareCase& c : cases)
        EXPECT_DOUBLE_EQ(ModeLoadShare(LoadShareMotion(), c.loads, c.length), c.share) << c.name;
    EXPECT_EQ(ModeLoadShare(RecordRows(3), {{0, 1, 1.0}}, 10), 0) << "a still structure";
}

} // namespace
