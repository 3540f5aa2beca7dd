#pragma once

#include "solver/Chain.h"
#include "solver/ChainByGroups.h"
#include "solver/ElementRecord.h"
#include "solver/JointRecord.h"
#include "solver/Real10.h"
#include "solver/RealMatrix.h"
#include "solver/RelationRows.h"

#include <array>
#include <cstdint>
#include <optional>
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
    // A plain pass over the chain at circular frequency w (rad/s): the chain handed back with the
    // Force and Disp of every record.
    Chain Solve(Chain chain, double w);

    // The first pass of a joined structure and its joint system: chain k of the system is
    // registered with influence matrix k in its axes, swept in influence mode (and, with
    // countModes set, counted: by its pass itself where that goes by groups, else right after
    // it), then the joint system gives the joint forces. A chain without joints takes no part
    // but its count. The chains are only read: a caller may keep them for the next frequency, and
    // with them facts, one ChainByGroups::FactsOf per chain, so that no pass works them out again.
    JointForces SolveJoints(const JoinedChains& system, double w, bool countModes = false,
                            const std::vector<ChainFacts>* facts = nullptr);

    // The number of natural frequencies of the chain below w plus a constant of the chain (see
    // CountChainModes). The chain is only read; facts, where given, are its FactsOf.
    int CountModes(const Chain& chain, double w, const ChainFacts* facts = nullptr);
    // log2 of the magnitude of the determinant of the last count's eliminations, up to a constant:
    // that of the chain's dynamic stiffness, a polynomial in w^2 whose zeros are the natural
    // frequencies. Between two counts that differ by m, it falls like m * log2 of the distance to
    // the natural frequency between them. (A joined structure's: JointForces::log2Determinant.)
    double CountLog2Determinant() const { return countLog2Det_; }

    // A chain is swept by groups (ChainByGroups) wherever that applies, unless switched off
    // here; off, every chain is swept step by step, for comparing the two.
    void SweepByGroups(bool on) { byGroups_ = on; }
    struct SweepCounts {
        int byGroups = 0;
        int stepByStep = 0;
        int repeated = 0; // sweeps by groups that met a raised flag and were repeated step by step
        int countedByGroups = 0; // counts of natural frequencies (CountChainModes) by groups
    };
    // How the chains of this solver have been swept so far.
    const SweepCounts& Sweeps() const { return sweeps_; }

    // After SolveJoints: the influence matrices, one per chain, and the joint forces.
    const std::vector<RealMatrix>& InfluenceMatrices() const { return Flex; }
    // Six values per joint that owns equations, in the order of its equations.
    const std::vector<Real10>& JointSol() const { return jointSol_; }

protected:
    // The chain being swept and the joint system's state. Only the solver writes them: the
    // functions above fill them from the values they are handed, tests of single steps through a
    // derived class.
    std::vector<TElem> Elems;
    std::vector<RealMatrix> Flex; // one influence matrix per chain, 6J rows x 6J + 1 columns
    std::vector<TJoint> Joints;
    std::vector<std::uint8_t> JointAct; // 1 = transmitted, 0 = released

    // Solves records 0..N at circular frequency w (rad/s). chain >= 1 is an influence pass
    // writing Flex[chain - 1]; anything below 1 is a plain pass. With count given, a pass by
    // groups also takes the compliance part of CountChainModes' count on its way (complete only
    // then). An influence pass by groups without keepRecords leaves the records' Force and Disp
    // alone and gives the influence matrix only.
    void SolveChain(int N, int chain, double w, ChainByGroups::ComplianceCount* count = nullptr,
                    bool keepRecords = true);

    // Appends one TJoint per joint record of records, registered from `chain` with influence
    // matrix flexNo (from 1) and the chain's axes at its joints; returns flexNo.
    std::int16_t RegisterJoints(const std::vector<TElem>& records, std::int16_t flexNo,
                                std::int16_t chain, const JointAxes& axes = StructureAxes);
    // The forces and moments of n joints that own equations, into JointSol.
    void SolveJointSystem(int n);
    // After SolveJointSystem: the forces and moments (Nk, Nn, Nb, Mk, Mn, Mb) that the joint of
    // Joints[record] puts on that record's chain, in the chain's axes: +X on the registering
    // chain of the owner, -X on its partner.
    void JointLoad(int record, double load[6]) const;

    // Natural frequencies by counting. CountChainModes sweeps records 0..N forward at w and
    // returns the number of natural frequencies of the chain below w plus a constant of the
    // chain (free joints, as in an influence pass), by groups where ChainByGroups applies; the
    // running relation is left as a plain pass would leave it, or, by groups, untouched.
    // NegativeJointPivots, after SolveJointSystem, is what joining the chains takes off the sum of
    // their counts. An exactly singular pivot raises the zero-divisor error.
    int CountChainModes(int N, double w);
    int NegativeJointPivots() const;
    // log2 of the magnitude of the joint system's pivots after SolveJointSystem, up to a constant.
    double JointPivotsLog2Determinant() const;

    // The steps of a pass and the state they share: what SolveChain sets up and runs. Tests of a
    // single step reach them through a derived class; each step relies on the relations StartPass
    // has sized.

    struct PassLayout {
        bool JointMode = false;
        int LastCol = 6;
        int JointCol0 = 7;
        int ChainIdx = -1;
    };
    // Takes the layout and gives the running relation (all zero) and leftCount stored left
    // relations (each written by StoreLeft before it is read) its width.
    void StartPass(const PassLayout& layout, int leftCount);
    const PassLayout& Pass() const { return pass_; }

    // The running relation and the stored left relations of the pass.
    Relation Rel() { return rel_[0]; }
    void StoreLeft(int i);
    Relation LeftRel(int j) { return leftRel_[j]; }
    int LeftRelCount() const { return leftRel_.Count(); }

    // Segment steps; a segment is crossed as half, kink, half.
    void CrossSegment(int i, int dir);
    void HalfSegment(int i, int dir);
    void Transport(double p, double h);
    void KinkStep(int i, int dir);

    // Meets the running relation and LeftRel(j) at node j.
    void NodeSolve(int j);

    // Node physics.
    void AddAttachment(int kind, int i, double w);
    void EndRelation(int i, double w);
    void NodeMass(int i, double w);
    void NodeTerms(int i);

    // The joint system of n joints, checked and assembled but not solved.
    void AssembleJointSystem(int n);
    const RealMatrix& JointMat() const { return jointMat_; }

private:
    template <class Steps>
    friend void SweepInOrder(Steps& s, const std::vector<TElem>& elems, int N, double w);
    template <class Steps>
    friend void SweepInOrderTo(Steps& s, const std::vector<TElem>& elems, int N, double w,
                               int last);
    template <class Steps>
    friend void AddAttachments(Steps& s, const TElem& e, int i, double w);

    void CheckChain(const std::vector<TElem>& records, int N, int chain) const;
    // Whether a pass by groups applies to records 0..N (facts: their FactsOf, where known).
    bool GroupsApply(const std::vector<TElem>& records, int N, double w, int jointColumns,
                     const ChainFacts* facts) const;
    // SolveChain over records that are Elems, or that the solver only reads: then the pass keeps
    // no record's results, and a sweep step by step works on a copy of them in Elems.
    void SweepRecords(const std::vector<TElem>& records, int N, int chain, double w,
                      ChainByGroups::ComplianceCount* count, bool keepRecords,
                      const ChainFacts* facts);
    // CountChainModes over records that are Elems or that the solver only reads, as SweepRecords.
    int CountRecords(const std::vector<TElem>& records, int N, double w, const ChainFacts* facts);
    // CountChainModes of the chain just swept by SweepRecords with count: from the pass's own
    // count where it is complete, else by a sweep of its own.
    int CountSweptChain(const std::vector<TElem>& records, int N, double w,
                        const ChainByGroups::ComplianceCount& count, const ChainFacts* facts);
    // CountChainModes from a complete compliance count by groups and the records' own terms;
    // nothing where a flag was raised.
    std::optional<int> CountFromGroups(const std::vector<TElem>& records, int N, double w,
                                       const ChainByGroups::ComplianceCount& count,
                                       const ChainFacts* facts);
    void CheckJointList(int n) const;

    static Mat3 RotMatrix(int axis, Real10 phi, int sign);
    void ApplyNodeStiffness(const Mat6& K);
    // Rel := R^-1 * Rel for R = I + A*K; K given by its diagonal when diag is set.
    void FoldStiffness(const Real10* K, bool diag);

    void PairJoints();
    void AssembleJoints();
    void DiagBlock(int j);
    void CouplingBlocks(int j, int i);
    void EliminateJoints(int m);

    bool byGroups_ = true;
    SweepCounts sweeps_;
    double countLog2Det_ = 0;
    ChainByGroups chainByGroups_;

    PassLayout pass_;
    RelationRows rel_;
    RelationRows leftRel_;
    // Scratch rows, each owned by the one step that uses it.
    RelationRows transportRows_;
    RelationRows kinkRows_;
    RelationRows nodeSolveRows_;

    RealMatrix jointMat_;
    std::vector<Real10> jointSol_;
};
