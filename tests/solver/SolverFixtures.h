#pragma once

#include "solver/K_SW.h"

#include <cmath>
#include <utility>

// The solver with its state and the steps of a pass open, for tests of one pass or one step at a
// time.
class SteppedSolver : public K_SW {
public:
    using K_SW::CountChainModes;
    using K_SW::Elems;
    using K_SW::Flex;
    using K_SW::JointAct;
    using K_SW::JointLoad;
    using K_SW::Joints;
    using K_SW::JointPivotsLog2Determinant;
    using K_SW::NegativeJointPivots;
    using K_SW::RegisterJoints;
    using K_SW::SolveChain;
    using K_SW::SolveJointSystem;
    using K_SW::AddAttachment;
    using K_SW::AssembleJointSystem;
    using K_SW::EndRelation;
    using K_SW::HalfSegment;
    using K_SW::JointMat;
    using K_SW::KinkStep;
    using K_SW::LeftRel;
    using K_SW::LeftRelCount;
    using K_SW::NodeMass;
    using K_SW::NodeSolve;
    using K_SW::NodeTerms;
    using K_SW::Pass;
    using K_SW::PassLayout;
    using K_SW::Rel;
    using K_SW::StartPass;
    using K_SW::Transport;
};

// A plain pass layout with lastCol + 1 columns, or the influence-pass layout of chain 1 with
// jointMode set.
inline SteppedSolver::PassLayout LayoutOf(int lastCol, bool jointMode = false)
{
    SteppedSolver::PassLayout layout;
    layout.JointMode = jointMode;
    layout.LastCol = lastCol;
    layout.ChainIdx = jointMode ? 0 : -1;
    return layout;
}

// A solver whose running relation is set by hand: rows of A (columns 0..5) and free terms; the
// pass keeps one stored left relation.
inline void SetRelation(SteppedSolver& s, int lastCol, const long double A[6][6],
                        const long double* b = nullptr, bool jointMode = false)
{
    s.StartPass(LayoutOf(lastCol, jointMode), 1);
    Relation R = s.Rel();
    for (int r = 0; r < 6; ++r) {
        for (int c = 0; c < 6; ++c)
            R[r][c] = A[r][c];
        if (b)
            R[r][6] = b[r];
    }
}

// A rod segment record with the section and material of the program's model.
inline TElem RodSegment(int num, double len, double mass = 0)
{
    TElem e;
    e.Num = num;
    e.Len = len;
    e.Area = 0.006;
    e.E = 2.1e11;
    e.G = 1.6e11;
    e.Jk = 2 * 4.5e-8;
    e.Jb = 4.5e-8;
    e.Jn = 4.5e-8;
    e.Mass = mass;
    e.RotInert[0] = mass * e.Jk;
    e.RotInert[1] = mass * e.Jb;
    e.RotInert[2] = mass * e.Jn;
    return e;
}

// The clamp of the rod builder: very stiff springs to the ground.
inline void Clamp(TElem& e)
{
    e.HasSprings = true;
    e.Springs.C0 = 1e16;
    e.Springs.C1 = e.Springs.C2 = 1e8;
    e.Springs.C3 = e.Springs.C4 = e.Springs.C5 = 1e8;
}

// Records 0..n of a uniform rod of length len clamped at record 0, masses lumped as the
// builder does (n + 1 records carry len*So*Po / (n + 1)).
inline std::vector<TElem> ClampedRod(int n, double len)
{
    const double m = len * 0.006 * 7800 / (n + 1);
    std::vector<TElem> elems;
    for (int i = 0; i <= n; ++i)
        elems.push_back(RodSegment(i, i == 0 ? 0 : len / n, m));
    Clamp(elems[0]);
    return elems;
}

inline Chain ChainOf(std::vector<TElem> records)
{
    Chain chain;
    chain.records = std::move(records);
    return chain;
}

// A solver holding the chain's records, with the influence matrix of chain 1 sized for its joint
// records where it has any: ready for passes over them one at a time.
inline SteppedSolver HoldingChain(Chain chain)
{
    SteppedSolver s;
    s.Elems = std::move(chain.records);
    int joints = 0;
    for (const TElem& e : s.Elems)
        joints += e.IsJoint ? 1 : 0;
    if (joints > 0)
        s.Flex = {RealMatrix(6 * joints, 6 * joints + 1)};
    return s;
}
