#include "model/VariantRuns.h"

#include "model/ChainBuilders.h"
#include "solver/FloatingPointError.h"

#include <cassert>
#include <cmath>
#include <stdexcept>
#include <string>
#include <utility>

namespace {

const char* const ComplianceLabel[6] = {"W - Ok", "W - On", "W - Ob", "V - Ok", "V - On", "V - Ob"};

void PutLoad(Chain& chain, int record, int entry, double amplitude)
{
    auto& elems = chain.records;
    if (record < 0 || static_cast<size_t>(record) >= elems.size())
        throw std::invalid_argument("The loaded record " + std::to_string(record) +
                                    " lies outside the rod's records 0.." +
                                    std::to_string(elems.size() - 1));
    elems[record].Load[entry] = amplitude;
    elems[record].HasLoad = true;
}

// A joint sits on a node record: on a segment record it would switch the segment off.
void MarkJoint(Chain& chain, int record, int jointNo)
{
    assert(record >= 0 && static_cast<size_t>(record) < chain.records.size());
    TElem& e = chain.records[record];
    assert(e.Mass == 0 && e.Area == 0);
    e.IsJoint = true;
    e.JointNo = jointNo;
}

// Load of the record := sign * the six joint forces from index first on (Nk, Nn, Nb, Mk, Mn, Mb).
void ApplyJointForces(TElem& e, int sign, int first, const std::vector<Real10>& forces)
{
    assert(first >= 0 && static_cast<size_t>(first) + 6 <= forces.size());
    for (int c = 0; c < 6; ++c)
        e.Load[c] = StoredDouble(sign * forces[first + c]);
    e.HasLoad = true;
}

RunResult ResultOf(std::vector<Chain> rods)
{
    RunResult result;
    for (const Chain& rod : rods)
        AppendRod(result.table, rod.records);
    result.maxima = MaximaOf(result.table);
    result.rods = std::move(rods);
    return result;
}

} // namespace

VariantRuns::VariantRuns(const ModelParams& params, const JointInputs& inputs)
    : params_(params), inputs_(inputs)
{
}

RunResult VariantRuns::Run(Variant variant)
{
    switch (variant) {
    case Variant::A:
    case Variant::B:
        return RunSingleRod(variant);
    case Variant::AB:
    case Variant::AplusB:
    case Variant::A1B:
        return RunJoinedPair(variant);
    case Variant::A2B:
        return RunTwoConnectors();
    case Variant::A3B:
        return RunThreeConnectors();
    default:
        throw std::invalid_argument("Variant " + std::to_string(IndexOf(variant)) +
                                    " is not one of 0..6");
    }
}

void VariantRuns::CheckRunInputs() const
{
    DescriptionOf(load); // throws for a value outside the enumeration
    if (!std::isfinite(w))
        throw std::invalid_argument("The frequency must be a finite number");
}

// Rod `side` of the layout with its joint records marked and its load on: the structure's load
// on its loaded record (on the rod that has one), or the load field's share of the rod.
Chain VariantRuns::LoadedRod(const StructureLayout& layout, int side)
{
    const RodLayout& rod = layout.rods[side];
    Chain chain = BuildRod(params_, rod);
    for (size_t k = 0; k < rod.joints.size(); ++k)
        MarkJoint(chain, rod.joints[k], static_cast<int>(k));
    if (!LoadField.empty())
        AddLoadField(chain, LoadField, rod.firstRow);
    else if (side == 0)
        PutLoad(chain, layout.loadedRecord, DescriptionOf(load).loadEntry, params_.Q);
    return chain;
}

RunResult VariantRuns::RunSingleRod(Variant variant)
{
    if (variant != Variant::A && variant != Variant::B)
        throw std::invalid_argument("RunSingleRod: variant " + std::to_string(IndexOf(variant)) +
                                    " is neither A (0) nor B (1)");
    CheckRunInputs();
    const StructureLayout layout = LayoutOf(variant, params_);
    std::vector<Chain> rods;
    rods.push_back(Solver.Solve(LoadedRod(layout, 0), w));
    return ResultOf(std::move(rods));
}

RunResult VariantRuns::RunJoinedPair(Variant variant)
{
    if (variant != Variant::AB && variant != Variant::AplusB && variant != Variant::A1B)
        throw std::invalid_argument("RunJoinedPair: variant " + std::to_string(IndexOf(variant)) +
                                    " is not AB (2), A+B (3) or a1b (4)");
    return RunCoupled(LayoutOf(variant, params_));
}

RunResult VariantRuns::RunTwoConnectors()
{
    return RunCoupled(LayoutOf(Variant::A2B, params_));
}

RunResult VariantRuns::RunThreeConnectors()
{
    return RunCoupled(LayoutOf(Variant::A3B, params_));
}

bool VariantRuns::RodsKept(Variant variant) const
{
    return kept_.valid && kept_.variant == variant && kept_.params == params_ &&
           kept_.load == load && SameBits(kept_.loadField, LoadField);
}

// Rod `side` of the first pass: joined directly the rods are each other's partner; otherwise
// joint k + 1 meets link k + 1 (chain k + 3), whose joint 1 is on rod a and joint 2 on rod b.
Chain VariantRuns::JoinedRod(const StructureLayout& layout, int side)
{
    Chain chain = LoadedRod(layout, side);
    const std::vector<int>& joints = layout.rods[side].joints;
    for (size_t k = 0; k < joints.size(); ++k) {
        TElem& e = chain.records[joints[k]];
        e.LinkChain = static_cast<std::int16_t>(layout.links == 0 ? 2 - side : k + 3);
        e.LinkJoint = static_cast<std::int16_t>(layout.links == 0 ? 1 : side + 1);
    }
    return chain;
}

// A single rod's chain is the rod alone, without its load (a count reads no load). A joined
// structure's are the first pass's: the two rods (chains 1 and 2), then one chain per link
// (chains 3, 4, 5), with the joint system over them.
const VariantRuns::KeptChains& VariantRuns::ChainsOf(const StructureLayout& layout)
{
    const bool single = layout.coupling == Coupling::SingleRod;
    std::vector<Chain> rods;
    if (!RodsKept(layout.variant)) {
        if (single)
            rods.push_back(BuildRod(params_, layout.rods[0]));
        else
            for (int side = 0; side < 2; ++side)
                rods.push_back(JoinedRod(layout, side));
    }
    std::vector<std::array<double, 6>> compliances;
    for (int k = 1; k <= layout.links; ++k)
        compliances.push_back(ReadCompliances(k));
    std::array<bool, 6> hinge{};
    if (layout.coupling == Coupling::Hinge)
        hinge = inputs_.HingeBoxes();
    if (rods.empty() && SameBits(compliances, kept_.compliances) && hinge == kept_.hinge)
        return kept_;

    kept_.valid = false;
    JoinedChains& system = kept_.system;
    if (!rods.empty()) {
        system.chains = std::move(rods);
        kept_.facts.clear();
        for (const Chain& rod : system.chains)
            kept_.facts.push_back(ChainByGroups::FactsOf(rod.records));
        kept_.variant = layout.variant;
        kept_.params = params_;
        kept_.load = load;
        kept_.loadField = LoadField;
    }
    const size_t rodCount = single ? 1 : 2;
    system.chains.resize(rodCount);
    kept_.facts.resize(rodCount);
    for (int k = 1; k <= layout.links; ++k) {
        Chain link = BuildLink(1, static_cast<std::int16_t>(k), 2, static_cast<std::int16_t>(k));
        std::vector<TElem>& elems = link.records;
        assert(elems.size() == 4 && elems[1].Len < 0);
        std::copy(compliances[k - 1].begin(), compliances[k - 1].end(), elems[1].Load);
        kept_.facts.push_back(ChainByGroups::FactsOf(elems));
        system.chains.push_back(std::move(link));
    }

    // Directly joined rods share one joint, registered from rod a; through links every rod joint
    // is a joint of its own, rod a's first.
    const size_t n =
        layout.links == 0 ? 1 : layout.rods[0].joints.size() + layout.rods[1].joints.size();
    system.transmitted.assign(single ? 0 : 6 * n, 1);
    if (layout.coupling == Coupling::Hinge)
        for (int c = 0; c < 6; ++c)
            system.transmitted[c] = hinge[c] ? 1 : 0;
    kept_.compliances = std::move(compliances);
    kept_.hinge = hinge;
    kept_.valid = true;
    return kept_;
}

// First pass: every chain in influence mode, so that the solver knows how each joint moves under
// unit joint loads and under the actual load. Then the joint system gives the joint forces, and
// the second pass solves each rod alone with its joint forces applied as loads.
RunResult VariantRuns::RunCoupled(const StructureLayout& layout)
{
    CheckRunInputs();
    const KeptChains& chains = ChainsOf(layout);
    const JointForces forces = Solver.SolveJoints(chains.system, w, false, &chains.facts);
    const size_t jointsOfA = layout.rods[0].joints.size();

    std::vector<Chain> rods;
    for (int side = 0; side < 2; ++side) {
        Chain chain = LoadedRod(layout, side);
        const std::vector<int>& joints = layout.rods[side].joints;
        for (size_t k = 0; k < joints.size(); ++k) {
            TElem& e = chain.records[joints[k]];
            if (layout.links == 0)
                ApplyJointForces(e, side == 0 ? +1 : -1, 0, forces.values); // rod b: the reaction
            else
                ApplyJointForces(e, +1, static_cast<int>(6 * (side * jointsOfA + k)),
                                 forces.values);
        }
        rods.push_back(Solver.Solve(std::move(chain), w));
    }
    return ResultOf(std::move(rods));
}

int VariantRuns::CountModes(Variant variant)
{
    DescriptionOf(variant); // throws for a value outside the enumeration
    CheckRunInputs();
    const StructureLayout layout = LayoutOf(variant, params_);
    const KeptChains& chains = ChainsOf(layout);
    if (layout.coupling == Coupling::SingleRod) {
        const int count = Solver.CountModes(chains.system.chains[0], w, &chains.facts[0]);
        countLog2Det_ = Solver.CountLog2Determinant();
        return count;
    }
    const JointForces forces = Solver.SolveJoints(chains.system, w, true, &chains.facts);
    countLog2Det_ = forces.log2Determinant;
    return forces.modeCount;
}

std::array<double, 6> VariantRuns::ReadCompliances(int g) const
{
    std::array<double, 6> values;
    for (int row = 1; row <= 6; ++row) {
        const double value = inputs_.Compliance(g, row);
        if (!std::isfinite(value))
            throw std::invalid_argument("The compliance \"" +
                                        std::string(ComplianceLabel[row - 1]) + "\" of link " +
                                        std::to_string(g) + " is not a finite number");
        values[row - 1] = value;
    }
    return values;
}
