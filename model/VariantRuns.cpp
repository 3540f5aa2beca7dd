#include "model/VariantRuns.h"

#include "model/ChainBuilders.h"
#include "solver/FloatingPointError.h"

#include <cassert>
#include <cmath>
#include <optional>
#include <stdexcept>
#include <string>
#include <utility>

namespace {

const char* const ComplianceLabel[6] = {"W - Ok", "W - On", "W - Ob", "V - Ok", "V - On", "V - Ob"};

} // namespace

VariantRuns::VariantRuns(const ModelParams& params, const JointInputs& inputs)
    : params_(params), inputs_(inputs)
{
}

void VariantRuns::Run(int variant)
{
    switch (variant) {
    case VariantA:
    case VariantB:
        RunSingleRod(variant);
        return;
    case VariantAB:
    case VariantAplusB:
    case VariantA1B:
        RunJoinedPair(variant);
        return;
    case VariantA2B:
        RunTwoConnectors();
        return;
    case VariantA3B:
        RunThreeConnectors();
        return;
    default:
        throw std::invalid_argument("Variant " + std::to_string(variant) + " is not one of 0..6");
    }
}

void VariantRuns::CheckRunInputs() const
{
    if (QM < 0 || QM >= LoadKindCount)
        throw std::invalid_argument("Load kind " + std::to_string(QM) +
                                    " is not one of 0 (Qn), 1 (Mb), 2 (Mk), 3 (Qk)");
    if (!std::isfinite(w))
        throw std::invalid_argument("The frequency must be a finite number");
}

void VariantRuns::PutLoad(int record)
{
    auto& elems = Solver.Elems;
    if (record < 0 || static_cast<size_t>(record) >= elems.size())
        throw std::invalid_argument("The loaded record " + std::to_string(record) +
                                    " lies outside the rod's records 0.." +
                                    std::to_string(elems.size() - 1));
    elems[record].Load[LoadKinds[QM].loadEntry] = params_.Q;
    elems[record].HasLoad = true;
}

// The structure's load on its loaded record (on the rod that has one), or the load field's share
// of the rod.
void VariantRuns::PutLoads(const RodLayout& rod, std::optional<int> loadedRecord)
{
    if (LoadField.empty()) {
        if (loadedRecord)
            PutLoad(*loadedRecord);
        return;
    }
    AddLoadField(Solver, LoadField, rod.firstRow, rod.lastIndex);
}

// A joint sits on a node record: on a segment record it would switch the segment off.
void VariantRuns::MarkJoint(int record, int jointNo)
{
    assert(record >= 0 && static_cast<size_t>(record) < Solver.Elems.size());
    TElem& e = Solver.Elems[record];
    assert(e.Mass == 0 && e.Area == 0);
    e.IsJoint = true;
    e.JointNo = jointNo;
}

void VariantRuns::RunSingleRod(int variant)
{
    if (variant != VariantA && variant != VariantB)
        throw std::invalid_argument("RunSingleRod: variant " + std::to_string(variant) +
                                    " is neither A (0) nor B (1)");
    CheckRunInputs();
    const StructureLayout layout = LayoutOf(variant, params_);
    const RodLayout& rod = layout.rods[0];
    BuildRod(Solver, params_, rod);
    PutLoads(rod, layout.loadedRecord);
    Solver.SolveChain(rod.lastIndex, 0, w);
    ResultTable table;
    CollectResults(table, Solver.Elems, 1);
    Res = std::move(table);
    if (KeepRecords)
        Records = Solver.Elems;
}

void VariantRuns::RunJoinedPair(int variant)
{
    if (variant != VariantAB && variant != VariantAplusB && variant != VariantA1B)
        throw std::invalid_argument("RunJoinedPair: variant " + std::to_string(variant) +
                                    " is not AB (2), A+B (3) or a1b (4)");
    RunCoupled(LayoutOf(variant, params_));
}

void VariantRuns::RunTwoConnectors()
{
    RunCoupled(LayoutOf(VariantA2B, params_));
}

void VariantRuns::RunThreeConnectors()
{
    RunCoupled(LayoutOf(VariantA3B, params_));
}

// The first pass and the joint system. With chainModes given, each chain's count of natural
// frequencies below w is added to it right after its influence pass.
void VariantRuns::SolveJoints(const StructureLayout& layout, int* chainModes)
{
    K_SW& sw = Solver;
    const int jointsOf[2] = {static_cast<int>(layout.rods[0].joints.size()),
                             static_cast<int>(layout.rods[1].joints.size())};

    sw.JointAct.clear();
    sw.Joints.clear();
    sw.Flex.clear();
    for (int side = 0; side < 2; ++side)
        sw.Flex.emplace_back(6 * jointsOf[side], 6 * jointsOf[side] + 1);
    for (int k = 1; k <= layout.links; ++k)
        sw.Flex.emplace_back(12, 13);

    auto solveChain = [&](int N, std::int16_t chain) {
        sw.SolveChain(N, chain, w);
        if (chainModes)
            *chainModes += sw.CountChainModes(N, w);
    };
    for (int side = 0; side < 2; ++side) {
        const RodLayout& rod = layout.rods[side];
        BuildRod(sw, params_, rod);
        for (int k = 0; k < jointsOf[side]; ++k) {
            MarkJoint(rod.joints[k], k);
            TElem& e = sw.Elems[rod.joints[k]];
            // Joined directly the rods are each other's partner; otherwise joint k + 1 meets
            // link k + 1 (chain k + 3), whose joint 1 is on rod a and joint 2 on rod b.
            e.LinkChain = static_cast<std::int16_t>(layout.links == 0 ? 2 - side : k + 3);
            e.LinkJoint = static_cast<std::int16_t>(layout.links == 0 ? 1 : side + 1);
        }
        PutLoads(rod, side == 0 ? std::optional<int>(layout.loadedRecord) : std::nullopt);
        solveChain(rod.lastIndex, sw.RegisterJoints(side + 1, side + 1));
    }
    for (int k = 1; k <= layout.links; ++k) {
        BuildLink(sw, 1, k, 2, k);
        ReadCompliances(k);
        solveChain(3, sw.RegisterJoints(k + 2, k + 2));
    }

    // Directly joined rods share one joint, registered from rod a; through links every rod joint
    // is a joint of its own, rod a's first.
    const int n = layout.links == 0 ? 1 : jointsOf[0] + jointsOf[1];
    sw.JointAct.assign(6 * static_cast<size_t>(n), 1);
    if (layout.coupling == Coupling::Hinge)
        ReadHingeReleases();
    sw.SolveJointSystem(n);
}

// First pass: every chain in influence mode, so that Flex holds how each joint moves under unit
// joint loads and under the actual load. Then the joint system gives the joint forces, and the
// second pass solves each rod alone with its joint forces applied as loads.
void VariantRuns::RunCoupled(const StructureLayout& layout)
{
    CheckRunInputs();
    SolveJoints(layout, nullptr);
    K_SW& sw = Solver;
    const int jointsOf[2] = {static_cast<int>(layout.rods[0].joints.size()),
                             static_cast<int>(layout.rods[1].joints.size())};

    ResultTable table;
    std::vector<TElem> records;
    for (int side = 0; side < 2; ++side) {
        const RodLayout& rod = layout.rods[side];
        BuildRod(sw, params_, rod);
        for (int k = 0; k < jointsOf[side]; ++k)
            MarkJoint(rod.joints[k], k);
        PutLoads(rod, side == 0 ? std::optional<int>(layout.loadedRecord) : std::nullopt);
        for (int k = 0; k < jointsOf[side]; ++k) {
            if (layout.links == 0)
                ApplyJointForces(rod.joints[k], side == 0 ? +1 : -1, 0); // rod b takes the reaction
            else
                ApplyJointForces(rod.joints[k], +1, 6 * (side * jointsOf[0] + k));
        }
        sw.SolveChain(rod.lastIndex, 0, w);
        CollectResults(table, sw.Elems, side + 1);
        if (KeepRecords)
            records.insert(records.end(), sw.Elems.begin(), sw.Elems.end());
    }
    Res = std::move(table);
    if (KeepRecords)
        Records = std::move(records);
}

int VariantRuns::CountModes(int variant)
{
    if (variant < 0 || variant >= VariantCount)
        throw std::invalid_argument("Variant " + std::to_string(variant) + " is not one of 0..6");
    CheckRunInputs();
    const StructureLayout layout = LayoutOf(variant, params_);
    if (layout.coupling == Coupling::SingleRod) {
        const RodLayout& rod = layout.rods[0];
        BuildRod(Solver, params_, rod);
        return Solver.CountChainModes(rod.lastIndex, w);
    }
    int count = 0;
    SolveJoints(layout, &count);
    return count - Solver.NegativeJointPivots();
}

void VariantRuns::ApplyJointForces(int record, int sign, int first)
{
    K_SW& sw = Solver;
    assert(record >= 0 && static_cast<size_t>(record) < sw.Elems.size());
    assert(first >= 0 && static_cast<size_t>(first) + 6 <= sw.JointSol().size());
    TElem& e = sw.Elems[record];
    for (int c = 0; c < 6; ++c)
        e.Load[c] = StoredDouble(sign * sw.JointSol()[first + c]);
    e.HasLoad = true;
}

void VariantRuns::ReadHingeReleases()
{
    assert(Solver.JointAct.size() >= 6);
    const std::array<bool, 6> boxes = inputs_.HingeBoxes();
    for (int c = 0; c < 6; ++c)
        Solver.JointAct[c] = boxes[c] ? 1 : 0;
}

void VariantRuns::ReadCompliances(int g)
{
    auto& elems = Solver.Elems;
    assert(elems.size() == 4 && elems[1].Len < 0);
    for (int row = 1; row <= 6; ++row) {
        const double value = inputs_.Compliance(g, row);
        if (!std::isfinite(value))
            throw std::invalid_argument("The compliance \"" +
                                        std::string(ComplianceLabel[row - 1]) + "\" of link " +
                                        std::to_string(g) + " is not a finite number");
        elems[1].Load[row - 1] = value;
    }
}
