#include "solver/K_SW.h"

#include <utility>

// The solver's face to the model: chains come in as values, are swept in Elems and go back out
// (or are dropped, after an influence pass, whose results are the influence matrices).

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

int K_SW::CountModes(Chain chain, double w)
{
    Elems = std::move(chain.records);
    return CountChainModes(static_cast<int>(Elems.size()) - 1, w);
}

JointForces K_SW::SolveJoints(JoinedChains system, double w, bool countModes)
{
    Joints.clear();
    Flex.clear();
    std::vector<int> jointCounts;
    for (const Chain& chain : system.chains) {
        const int J = JointRecords(chain);
        jointCounts.push_back(J);
        Flex.emplace_back(6 * J, 6 * J + 1);
    }
    JointForces forces;
    std::vector<size_t> firstJoint;
    for (std::size_t k = 0; k < system.chains.size(); ++k) {
        const auto chainNo = static_cast<std::int16_t>(k + 1);
        firstJoint.push_back(Joints.size());
        if (jointCounts[k] == 0 && !countModes)
            continue; // nothing of it enters the joint system: its plain pass will do
        Elems = std::move(system.chains[k].records);
        const int N = static_cast<int>(Elems.size()) - 1;
        ChainByGroups::ComplianceCount compliance;
        // The records of an influence pass are dropped: only its influence matrix is wanted.
        if (jointCounts[k] > 0)
            SolveChain(N, RegisterJoints(chainNo, chainNo, system.chains[k].axes), w,
                       countModes ? &compliance : nullptr, false);
        if (countModes) {
            forces.modeCount +=
                jointCounts[k] > 0 ? CountSweptChain(N, w, compliance) : CountChainModes(N, w);
            forces.log2Determinant += countLog2Det_;
        }
    }
    for (const JoinedChains::End& end : system.frames)
        for (TJoint& J : Joints)
            if (J.Chain == end.chain && J.No == end.joint)
                J.Frame = true;
    JointAct = std::move(system.transmitted);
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
