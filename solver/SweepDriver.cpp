/*
 * Runs the two-sided sweep of one chain, by groups where that applies and step by step otherwise.
 * SolveChain passes the object's own Elems to SweepRecords, which checks sizes and joint numbers,
 * fixes the column layout and tries the group solver. If that does not apply or reports failure,
 * StartPass sizes the running and stored relations and SweepInOrder calls back into this object,
 * with StoreLeft keeping the forward relation of each node.
 */
#include "solver/FloatingPointError.h"
#include "solver/K_SW.h"
#include "solver/SweepOrder.h"

#include <algorithm>
#include <cassert>
#include <stdexcept>
#include <string>

void K_SW::StartPass(const PassLayout& layout, int leftCount)
{
    pass_ = layout;
    rel_.Reset(1, layout.LastCol + 1);
    leftRel_.Fit(leftCount, layout.LastCol + 1);
}

void K_SW::StoreLeft(int i)
{
    const Relation R = Rel();
    // Copies six rows as one contiguous block, so both relations need the same row width;
    // StartPass sizes both with LastCol + 1.
    std::copy(R[0], R[0] + 6 * R.Width(), LeftRel(i)[0]);
}

// Sizes and numbering the sweep relies on; checked before anything is touched, since a wrong
// chain would otherwise read and write outside the arrays.
void K_SW::CheckChain(const std::vector<TElem>& records, int N, int chain) const
{
    if (records.size() < static_cast<size_t>(N) + 1)
        throw std::invalid_argument("The chain has " + std::to_string(records.size()) +
                                    " element records; records 0.." + std::to_string(N) +
                                    " are needed");
    if (chain < 1)
        return;
    if (static_cast<size_t>(chain) > Flex.size())
        throw std::invalid_argument("No influence matrix for chain " + std::to_string(chain));
    const RealMatrix& F = Flex[chain - 1];
    if (F.Rows() < 1 || F.Cols() < 1)
        throw std::invalid_argument("The influence matrix of chain " + std::to_string(chain) +
                                    " is empty");
    const int unitColumns = F.Cols() - 1;
    for (int i = 0; i <= N; ++i) {
        const TElem& e = records[i];
        if (!e.IsJoint)
            continue;
        // In 64 bits, 6 * K + 6 cannot wrap for a large 32-bit number and slip past the bounds
        // test. Joint 2 needs 18 rows and, with the one column left out above, 19 columns.
        const long long K = e.JointNo;
        if (K < 0 || 6 * K + 6 > F.Rows() || 6 * K + 6 > unitColumns)
            throw std::invalid_argument("Joint number " + std::to_string(K) + " of record " +
                                        std::to_string(i) +
                                        " lies outside the influence matrix of chain " +
                                        std::to_string(chain));
    }
}

bool K_SW::GroupsApply(const std::vector<TElem>& records, int N, double w, int jointColumns,
                       const ChainFacts* facts) const
{
    if (!byGroups_)
        return false;
    // The facts stand in for records and N here, so they must describe these same records.
    return facts ? ChainByGroups::Applies(*facts, w, jointColumns)
                 : ChainByGroups::Applies(records, N, w, jointColumns);
}

void K_SW::SolveChain(int N, int chain, double w, ChainByGroups::ComplianceCount* count,
                      bool keepRecords)
{
    SweepRecords(Elems, N, chain, w, count, keepRecords, nullptr);
}

void K_SW::SweepRecords(const std::vector<TElem>& records, int N, int chain, double w,
                        ChainByGroups::ComplianceCount* count, bool keepRecords,
                        const ChainFacts* facts)
{
    // Reset before the early return and the checks, so no old counts survive either.
    if (count)
        *count = ChainByGroups::ComplianceCount{};
    if (N < 1)
        return;
    CheckChain(records, N, chain);

    PassLayout layout;
    layout.JointMode = chain >= 1;
    layout.ChainIdx = chain - 1;
    // With 19 matrix columns LastCol is 24, and the relations get 25 columns.
    if (layout.JointMode)
        layout.LastCol = 6 + Flex[layout.ChainIdx].Cols() - 1;
    pass_ = layout;

    if (GroupsApply(records, N, w, layout.LastCol - 6, facts)) {
        RealMatrix* flex = layout.JointMode ? &Flex[layout.ChainIdx] : nullptr;
        if (chainByGroups_.Solve(records, N, w, flex, count, keepRecords, facts)) {
            ++sweeps_.byGroups;
            // Records that are not Elems are only read: their pass keeps no record's results.
            assert(&records == &Elems || (flex && !keepRecords));
            if (&records == &Elems)
                chainByGroups_.StoreRecords(Elems, N);
            return;
        }
        // A raised flag: step by step, the chain fails where and as it always has, after storing
        // what it always stored.
        ++sweeps_.repeated;
    }
    // A repeated chain is counted here as well as in repeated.
    ++sweeps_.stepByStep;
    // The step-by-step sweep works on Elems, so the caller's records replace its contents.
    if (&records != &Elems)
        Elems = records;
    // Floating-point flags are sticky: one raised by the group attempt would still be set here.
    ClearFpFlags();
    StartPass(layout, N + 1);
    SweepInOrder(*this, Elems, N, w);
}
