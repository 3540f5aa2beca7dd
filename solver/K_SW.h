#pragma once

#include "solver/ElementRecord.h"
#include "solver/JointRecord.h"
#include "solver/Real10.h"
#include "solver/RealMatrix.h"

#include <array>
#include <cstddef>
#include <cstdint>
#include <vector>

using Mat3 = std::array<std::array<Real10, 3>, 3>;
using Mat6 = std::array<std::array<Real10, 6>, 6>;

// The solver: one chain of element records at a time, swept from both ends, and the
// compatibility system of the joints between chains. Every piece of working state is a member,
// so independent solvers can run side by side (one per thread).
//
// The section relation u = A*f + b is kept in six rows (Wk, Wn, Wb, Vk, Vn, Vb) of LastCol + 1
// values: columns 0..5 the compliance A, column 6 the free term of the actual loads, columns
// JointCol0 + 6*K + m the free term of unit load m at joint K (influence pass only).
class K_SW {
public:
    // Six rows of one relation, stored contiguously.
    class Relation {
    public:
        Relation(Real10* data, int width) : data_(data), width_(width) {}
        Real10* operator[](int r) const { return data_ + static_cast<std::size_t>(r) * width_; }

    private:
        Real10* data_;
        int width_;
    };

    std::vector<TElem> Elems;
    std::vector<RealMatrix> Flex; // one influence matrix per chain, 6J rows x 6J + 1 columns
    std::vector<TJoint> Joints;
    RealMatrix JointMat;
    std::vector<Real10> JointSol;
    std::vector<std::uint8_t> JointAct; // 1 = transmitted, 0 = released
    bool JointMode = false;
    int LastCol = 6;
    int JointCol0 = 7;
    int ChainIdx = -1;

    // The running relation and the stored left relations of the last call.
    Relation Rel() { return Relation(rel_.data(), LastCol + 1); }
    Relation LeftRel(int j)
    {
        return Relation(leftRel_.data() + static_cast<std::size_t>(j) * 6 * (LastCol + 1), LastCol + 1);
    }
    int LeftRelCount() const { return leftCount_; }
    // Give the running relation, and count stored left relations, a width of LastCol + 1
    // columns, all zero.
    void ResetRel();
    void ResetLeftRel(int count);

    // Sweep driver: solves records 0..N at circular frequency w (rad/s). chain >= 1 is an
    // influence pass writing Flex[chain - 1]; anything below 1 is a plain pass.
    void SolveChain(int N, int chain, double w);

    // Segment steps.
    void HalfSegment(int i, int dir);
    void Transport(double p, double h);
    void KinkStep(int i, int dir);
    static Mat3 RotMatrix(int axis, Real10 phi, int sign);

    // Meets the running relation and LeftRel(j) at node j.
    void NodeSolve(int j);

    // Node physics.
    void ApplyNodeStiffness(const Mat6& K);
    void AddAttachment(int kind, int i, double w);
    static int SignOf(double x);
    void EndRelation(int i, double w);
    void NodeMass(int i, double w);
    void NodeTerms(int i);

    // Joint system.
    std::int16_t RegisterJoints(std::int16_t flexNo, std::int16_t chain);
    void SolveJointSystem(int n);
    void AssembleJoints();
    void DiagBlock(int j);
    void CouplingBlock(int j, int i, int s);
    void EliminateJoints(int m);

    // Natural frequencies by counting. CountChainModes sweeps records 0..N forward at w and
    // returns the number of natural frequencies of the chain below w plus a constant of the
    // chain (free joints, as in an influence pass); it leaves the running relation as a plain
    // pass would. NegativeJointPivots, after SolveJointSystem, is what joining the chains takes
    // off the sum of their counts. An exactly singular pivot raises the zero-divisor error.
    int CountChainModes(int N, double w);
    int NegativeJointPivots() const;

private:
    void CheckChain(int N, int chain) const;
    void CheckJointList(int n) const;
    // Rel := R^-1 * Rel for R = I + A*K; K given by its diagonal when diag is set.
    void FoldStiffness(const Real10* K, bool diag);

    std::vector<Real10> rel_;
    std::vector<Real10> leftRel_;
    std::vector<Real10> scratch_;
    int leftCount_ = 0;
};
