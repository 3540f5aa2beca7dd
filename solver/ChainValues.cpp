#include "solver/K_SW.h"

#include <cassert>
#include <utility>

// The solver's face to the model: a chain to solve comes in as a value, is swept in Elems and goes
// back out; the chains of a first pass and of a count are only read (an influence pass's results
// are the influence matrices), swept in Elems only where they go step by step.

namespace {

int JointRecords(const Chain& chain)
{
    int joints = 0;
    for (const TElem& e : chain.records)
        joints += e.IsJoint ? 1 : 0;
    return joints;
}

// The joints that own equations: each physical joint's record on the lower-numbered chain.
int OwningJoints(const std::vector<TJoint>& joints)
{
    int owners = 0;
    for (const TJoint& J : joints)
        owners += J.Other > J.Chain ? 1 : 0;
    return owners;
}

} // namespace

Chain K_SW::Solve(Chain chain, double w)
{
    Elems = std::move(chain.records);
    SolveChain(static_cast<int>(Elems.size()) - 1, 0, w);
    chain.records = std::move(Elems);
    return chain;
}

int K_SW::CountModes(const Chain& chain, double w, const ChainFacts* facts)
{
    return CountRecords(chain.records, chain.Last(), w, facts);
}

JointForces K_SW::SolveJoints(const JoinedChains& system, double w, bool countModes,
                              const std::vector<ChainFacts>* facts)
{
    assert(!facts || facts->size() == system.chains.size());
    Joints.clear();
    // The matrices keep their storage from one system to the next.
    Flex.resize(system.chains.size());
    std::vector<int> jointCounts;
    for (std::size_t k = 0; k < system.chains.size(); ++k) {
        const int J = JointRecords(system.chains[k]);
        jointCounts.push_back(J);
        Flex[k].Resize(6 * J, 6 * J + 1);
    }
    JointForces forces;
    std::vector<size_t> firstJoint;
    for (std::size_t k = 0; k < system.chains.size(); ++k) {
        const auto chainNo = static_cast<std::int16_t>(k + 1);
        firstJoint.push_back(Joints.size());
        if (jointCounts[k] == 0 && !countModes)
            continue; // nothing of it enters the joint system: its plain pass will do
        const std::vector<TElem>& records = system.chains[k].records;
        const int N = static_cast<int>(records.size()) - 1;
        const ChainFacts* chainFacts = facts ? &(*facts)[k] : nullptr;
        ChainByGroups::ComplianceCount compliance;
        // The records of an influence pass keep nothing: only its influence matrix is wanted.
        if (jointCounts[k] > 0)
            SweepRecords(records, N,
                         RegisterJoints(records, chainNo, chainNo, system.chains[k].axes), w,
                         countModes ? &compliance : nullptr, false, chainFacts);
        if (countModes) {
            forces.modeCount += jointCounts[k] > 0
                                    ? CountSweptChain(records, N, w, compliance, chainFacts)
                                    : CountRecords(records, N, w, chainFacts);
            forces.log2Determinant += countLog2Det_;
        }
    }
    for (const JoinedChains::End& end : system.frames)
        for (TJoint& J : Joints)
            if (J.Chain == end.chain && J.No == end.joint)
                J.Frame = true;
    JointAct = system.transmitted;
    SolveJointSystem(OwningJoints(Joints));
    forces.values = JointSol();
    forces.loads.resize(system.chains.size());
    for (std::size_t k = 0; k < system.chains.size(); ++k) {
        forces.loads[k].resize(jointCounts[k]);
        for (int j = 0; j < jointCounts[k]; ++j) {
            const int record = static_cast<int>(firstJoint[k]) + j;
            JointLoad(record, forces.loads[k][Joints[record].No - 1].data());
        }
    }
    if (countModes) {
        forces.modeCount -= NegativeJointPivots();
        forces.log2Determinant += JointPivotsLog2Determinant();
    }
    return forces;
}
