#pragma once

#include "solver/ElementRecord.h"
#include "solver/Real10.h"
#include "solver/RealMatrix.h"
#include "solver/SymmetricInertia.h"

#include <array>
#include <vector>

// What the sweep by groups and the count read of a chain's records alone, whatever the frequency
// (ChainByGroups::FactsOf): worked out once for a chain that is swept again and again, as at
// every count of a search for natural frequencies. Valid for those records, unchanged, only.
struct ChainFacts {
    int records = 0;         // the chain's records 0..N, N = records - 1
    bool uncoupling = false; // every record keeps the groups apart and reads finite values
    bool flexFinite = false; // halfFlex formed without a raised flag
    std::vector<std::array<Real10, 6>> halfFlex; // flexibility of half of each rod segment
    bool planesAlike = false;                    // ChainByGroups::PlanesAlike
    std::vector<char> ownTerms;                  // per record: HasOwnTerms at any w != 0
    int negativeFlexibilities = 0; // NegativeFlexibility of every active segment, both halves
    std::vector<int> absorbers;    // the records with an absorber, in order
};

// The sweep of a straight chain by groups. Without a kink, an axial pre-force or an attachment
// with a lever arm, the six quantities of a section fall into four groups that never couple:
// axial (Wk, Nk), torsion (Vk, Mk), the plane of Wn and Vb, and the plane of Wb and Vn. Every
// compliance, free term and unit-load column then stays inside its group, so each group is swept
// on its own: one or two rows, holding its one or two compliance columns, its part of the free
// term and its one or two columns per joint, instead of six rows of 7 + 6J columns.
//
// Every operation left out has an operand that is zero by the structure, so every non-zero value
// is bit for bit that of the sweep step by step (a zero may differ in sign). The floating-point
// flags are not tested step by step: the sweep works in its own buffers and stores nothing when
// any flag was raised. The caller then repeats the chain step by step, which fails, or not,
// exactly where and how it always has.
class ChainByGroups {
public:
    // Whether records 0..N at circular frequency w keep the groups apart and read only finite
    // values. jointColumns: the unit-load columns of an influence pass, 0 in a plain pass.
    static bool Applies(const std::vector<TElem>& elems, int N, double w, int jointColumns);
    // The same for the records that facts were worked out of, all of them.
    static bool Applies(const ChainFacts& facts, double w, int jointColumns);
    // The facts of records 0..N of elems, N = elems.size() - 1.
    static ChainFacts FactsOf(const std::vector<TElem>& elems);

    // CountCompliance's part of the count, as a sweep takes it on its way.
    struct ComplianceCount {
        int sum = 0;
        PivotProduct det;
        // Every group counted, without a raised flag or an exactly zero eigenvalue of a counted
        // compliance; otherwise sum and det mean nothing.
        bool complete = false;
    };

    // Sweeps records 0..N (N >= 1), solving Force and Disp of each (StoreRecords puts them into
    // the records) and, in an influence pass (flex not null), storing the rows of every joint
    // record in flex. Returns false, with nothing stored, when a division by zero, an invalid
    // operation or an overflow was met. With count given, the forward half of the sweep also
    // takes CountCompliance's count into it, bit for bit the same (its compliance columns are the
    // count's): a count of the chain without a sweep of its own. An influence pass without
    // keepRecords gives the joints' rows alone: no record's Force and Disp is solved, and the
    // backward half stops at the lowest joint record. facts, where given, are FactsOf(elems).
    bool Solve(const std::vector<TElem>& elems, int N, double w, RealMatrix* flex,
               ComplianceCount* count = nullptr, bool keepRecords = true,
               const ChainFacts* facts = nullptr);
    // After a Solve that returned true: Force and Disp of records 0..N into elems, where that
    // Solve solved them.
    void StoreRecords(std::vector<TElem>& elems, int N) const;

    // The part of the count of natural frequencies that the running compliance gives (the sum
    // over A in K_SW::CountChainModes), for records 0..N that Applies to in a plain pass. A is
    // block diagonal by groups, and the inertia of a block-diagonal matrix is the sum of its
    // blocks' inertias, so the count is summed group by group, each on its one or two rows.
    // The count and the product of the same pivots go into count, complete unless a flag was
    // raised or a counted compliance had an exactly zero eigenvalue: the count step by step then
    // fails, or not, as it always has.
    void CountCompliance(const std::vector<TElem>& elems, int N, double w, ComplianceCount& count,
                         const ChainFacts* facts = nullptr);

private:
    template <int M> class Group;
    template <int M> class Tally;
    template <int M> class CountingSteps;
    // copies: how many times the group's count goes into count (2 for the plane whose twin is
    // not swept, PlanesAlike).
    template <int M>
    bool SweepGroup(const std::vector<TElem>& elems, int N, double w, int group, int joints,
                    ComplianceCount* count, int last, int copies);
    template <int M>
    bool CountGroup(const std::vector<TElem>& elems, int N, double w, int group,
                    ComplianceCount& count, int copies);
    // Whether the plane of Wb and Vn is the mirror image of that of Wn and Vb in every record
    // (equal rigidities, inertias, attachments and link compliances in both planes) and carries
    // no load or motion: its sweep is then the other plane's with the signs of Vn and Vb
    // turned, value for value (rounding is symmetric in sign), its free term zero. Read after
    // Prepare.
    static bool PlanesAlike(const std::vector<TElem>& elems, int N,
                            const std::array<Real10, 6>* halfFlex);
    // The rows of the plane of Wb and Vn in flexRows_, from those of the plane of Wn and Vb
    // (PlanesAlike): the entry of quantities r, c is the mirrored one's times the signs of both.
    void MirrorPlaneRows();
    // Points ownTerms_ at HasOwnTerms of every record, facts' at w != 0, for the count, which
    // reads it at every node of every group.
    void MarkOwnTerms(const std::vector<TElem>& elems, int N, double w, const ChainFacts* facts);
    // The flexibilities of the half segments of records 1..N into halfFlex; false when a flag was
    // raised.
    static bool HalfFlexibilities(const std::vector<TElem>& elems, int N,
                                  std::array<Real10, 6>* halfFlex);
    // Sizes the buffers and points halfFlex_ at the half segments' flexibilities, facts' or formed
    // in ownHalfFlex_; false when a flag was raised forming them.
    bool Prepare(const std::vector<TElem>& elems, int N, int joints, RealMatrix* flex,
                 const ChainFacts* facts);

    std::vector<std::array<Real10, 6>> ownHalfFlex_; // flexibility of half of each rod segment
    const std::array<Real10, 6>* halfFlex_ = nullptr; // ownHalfFlex_ or a ChainFacts' halfFlex
    std::vector<Real10> rel_;                     // the running relation of one group
    std::vector<Real10> left_;                    // its stored left relations
    std::vector<Real10> solveRows_;               // the node solve's system
    std::vector<std::array<double, 6>> force_;
    std::vector<std::array<double, 6>> disp_;
    RealMatrix flexRows_;           // the joint rows of the influence matrix, as they are solved
    std::vector<char> jointSolved_; // per joint: its rows in flexRows_ are written
    bool keepRecords_ = true;       // this sweep solves every node, not only the joints
    std::vector<char> ownOwnTerms_; // per record: HasOwnTerms, formed while counting
    const char* ownTerms_ = nullptr; // ownOwnTerms_ or a ChainFacts' ownTerms
};
