/*
 * Draws a thousand random structures, sound and spoilt mixed, puts each through StructureRuns and
 * checks that it ends in finite results or an explained refusal. One generator feeds every draw,
 * so adding, dropping or reordering a draw changes all structures after it. Rods are drawn first
 * because supports, joints, masses, absorbers and loads take their points from the stored rod
 * lengths.
 */
#include "StructureFixtures.h"

#include "model/StructureRuns.h"
#include "solver/FloatingPointError.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <memory>
#include <random>
#include <stdexcept>
#include <string>

namespace {

// Structures of every kind a file can describe, drawn at random (the same on every machine) with
// the values a reader lets through and the ones it does not: every run and count either gives a
// table of finite numbers or says why, as std::invalid_argument or the solver's
// FloatingPointError. Nothing crashes, hangs or reads outside its arrays (the sanitizer build
// runs this too).
TEST(StructureRuns, AnyStructureRunsOrSaysWhy)
{
    std::mt19937 random(20270103);
    auto uniform = [&](double lo, double hi) {
        return std::uniform_real_distribution<double>(lo, hi)(random);
    };
    auto pick = [&](int n) { return std::uniform_int_distribution<int>(0, n - 1)(random); };
    const double odd[] = {0.0,
                          -1.0,
                          1e-300,
                          1e300,
                          std::numeric_limits<double>::infinity(),
                          std::numeric_limits<double>::quiet_NaN(),
                          1e16,
                          2e5};
    // The 8 is the number of entries in odd and has to change with it.
    auto value = [&](double typical) { return pick(12) == 0 ? odd[pick(8)] : typical; };

    int ran = 0, refused = 0;
    for (int k = 0; k < 1000; ++k) {
        auto s = std::make_shared<UserStructure>();
        s->model.conventions = pick(2) ? Conventions::Beam : Conventions::Program;
        // Two draws in a row keep an odd segment rare, about one structure in 120; otherwise it
        // would decide the outcome of too many.
        s->model.segment = pick(10) == 0 ? value(0.25) : 0.25;
        const int rods = 1 + pick(4);
        std::vector<double> length;
        for (int r = 0; r < rods; ++r) {
            const Point3 from = {double(pick(3)), double(pick(3)), double(pick(2))};
            Point3 to = from;
            // Moves the end along one axis by 0.25 to 1.5 m either way, so this rod has a whole
            // number of 0.25 m segments and is never of zero length.
            to[pick(3)] += 0.25 * (1 + pick(6)) * (pick(2) ? 1 : -1);
            if (pick(8) == 0)
                to = {from[0] + uniform(-1, 1), from[1] + uniform(-1, 1), from[2] + uniform(-1, 1)};
            s->rods.push_back(Rod("r", from, to));
            if (pick(6) == 0)
                s->rods.back().n = Point3{uniform(-1, 1), uniform(-1, 1), uniform(-1, 1)};
            if (pick(8) == 0)
                s->rods.back().section.area = value(0.006);
            double l = 0;
            for (int j = 0; j < 3; ++j)
                l += (to[j] - from[j]) * (to[j] - from[j]);
            length.push_back(std::sqrt(l));
        }
        // A point at a segment boundary, or now and then anywhere.
        auto point = [&]() -> RodPoint {
            // The rare draw spans -1 to rods, so it can name a rod just outside either end of the
            // list; the next line then uses a length of 1 instead of reading past the array.
            const int r = pick(20) == 0 ? pick(rods + 2) - 1 : pick(rods);
            const double l = r >= 0 && r < rods ? length[r] : 1;
            // The 1e-9 keeps rounding in the square root from adding a segment to an exact
            // multiple. A length of 0.6 m gives 2.4, so 3 segments with boundaries every 0.2 m.
            const int segments = static_cast<int>(std::ceil(l / 0.25 - 1e-9));
            const double x =
                pick(20) == 0 ? uniform(-0.5, l + 0.5) : l * pick(segments + 1) / segments;
            return {r, x};
        };
        for (int n = pick(3); n > 0; --n) {
            UserSupport support{point(), pick(2) == 0, {}};
            for (double& spring : support.springs)
                spring = pick(2) ? value(1e9) : 0;
            s->supports.push_back(support);
        }
        for (int n = pick(4); n > 0; --n) {
            UserJoint joint;
            joint.a = point();
            joint.b = point();
            joint.kind = static_cast<JointKind>(pick(3));
            // Usually moves b to the start of the next rod, wrapping from the last to the first,
            // since a rigid joint of a rod with itself is refused.
            if (joint.b.rod == joint.a.rod && rods > 1 && pick(8) != 0)
                joint.b = {(joint.a.rod + 1) % rods, 0};
            for (bool& t : joint.transmit)
                t = pick(2);
            for (double& c : joint.compliances)
                c = pick(2) ? value(1e-8) : 0;
            s->joints.push_back(joint);
        }
        for (int n = pick(3); n > 0; --n)
            s->masses.push_back({point(), value(3), {value(0.01), 0, value(0.02)}});
        for (int n = pick(3); n > 0; --n)
            s->absorbers.push_back({point(), value(2), {value(1e5), value(3e3), 0}});
        for (int n = 1 + pick(3); n > 0; --n)
            s->loads.push_back({point(), pick(6) + (pick(20) == 0 ? 6 : 0), value(999)});

        try {
            StructureRuns runs(s, 1 + pick(2) * pick(2)); // refinement 1 or 2
            // The second frequency is drawn only once the constructor has accepted the structure,
            // so a change in what it refuses also shifts every later structure.
            for (double w : {0.0, uniform(1, 3000)}) {
                // Caught per frequency, so a structure free to move, refused at 0, still gets its
                // run above 0.
                try {
                    const ResultTable table = runs.Run(w).table;
                    for (int c = ResWn; c <= ResNk; ++c)
                        for (int i = 0; i < table.Rows(); ++i)
                            ASSERT_TRUE(std::isfinite(table.col[c][i])) << "structure " << k;
                    runs.CountModes(w + 1);
                    ++ran;
                } catch (const FloatingPointError&) {
                    ++refused;
                } catch (const std::invalid_argument& e) {
                    ASSERT_GT(std::string(e.what()).size(), 10u);
                    ++refused;
                }
            }
        } catch (const std::invalid_argument& e) {
            // A refusal here counts once for the structure, while refusals inside the loop count
            // once per frequency.
            ASSERT_GT(std::string(e.what()).size(), 10u);
            ++refused;
        }
    }
    // Both kinds occur: the draw is no run of refusals alone.
    EXPECT_GT(ran, 300);
    EXPECT_GT(refused, 300);
}

} // namespace
