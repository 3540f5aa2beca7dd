#include "SolverFixtures.h"

#include <gtest/gtest.h>

#include <functional>

namespace {

// A view of a relation taken before its storage is sized again points into freed or rewritten
// memory; debug builds stop at its next use.
TEST(RelationViewDeathTest, AViewDoesNotOutliveItsStorage)
{
#ifdef NDEBUG
    GTEST_SKIP() << "the check is an assertion: debug builds only";
#else
    struct Case {
        const char* name;
        std::function<Relation(SteppedSolver&)> take;
        std::function<void(SteppedSolver&)> reset;
    } cases[] = {
        {"running relation across the end relation", [](SteppedSolver& s) { return s.Rel(); },
         [](SteppedSolver& s) { s.EndRelation(0, 10.0); }},
        {"stored left relation across the next pass", [](SteppedSolver& s) { return s.LeftRel(1); },
         [](SteppedSolver& s) { s.SolveChain(4, 0, 10.0); }},
        {"running relation across a wider pass", [](SteppedSolver& s) { return s.Rel(); },
         [](SteppedSolver& s) { s.StartPass(LayoutOf(18), 2); }},
    };
    for (const Case& c : cases) {
        SteppedSolver s;
        s.Elems = ClampedRod(4, 1.0);
        s.SweepByGroups(false); // the sweep that keeps its relations in six rows
        s.SolveChain(4, 0, 10.0);
        const Relation view = c.take(s);
        EXPECT_EQ(view[0][0], view[0][0]) << c.name; // alive until the reset
        c.reset(s);
        EXPECT_DEATH(view[0][0] = 1, "outlived a reset") << c.name;
    }
#endif
}

} // namespace
