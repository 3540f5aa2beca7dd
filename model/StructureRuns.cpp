#include "model/StructureRuns.h"

#include "model/ChainBuilders.h"
#include "model/FaultText.h"
#include "model/StructureChains.h"
#include "solver/FloatingPointError.h"

#include <algorithm>
#include <cassert>
#include <cmath>
#include <sstream>
#include <stdexcept>
#include <string>
#include <utility>

namespace {

std::string FloorText()
{
    std::ostringstream text;
    text << StructureCountFloor;
    return text.str();
}

std::string Key(const char* list, size_t i)
{
    return std::string(list) + "[" + std::to_string(i) + "]";
}

// Every point that acts on a rod lies on one of the rods and on a segment boundary of it.
template <class Item>
void CheckPoints(const std::vector<Item>& items, const char* list,
                 const UserStructureLayout& layout)
{
    for (size_t k = 0; k < items.size(); ++k) {
        const RodPoint& at = items[k].at;
        if (at.rod < 0 || static_cast<size_t>(at.rod) >= layout.rods.size())
            throw std::invalid_argument(Key(list, k) + " names rod " + std::to_string(at.rod) +
                                        ", but there are " + std::to_string(layout.rods.size()) +
                                        " rods");
        RecordAt(layout.rods[at.rod], at.x, Key(list, k));
    }
}

} // namespace

StructureRuns::StructureRuns(std::shared_ptr<const UserStructure> structure, int refine)
    : structure_(std::move(structure))
{
    if (!structure_)
        throw std::invalid_argument("No structure to run");
    layout_ = LayoutOfStructure(*structure_, refine);
    CheckPoints(structure_->supports, "supports", layout_);
    CheckPoints(structure_->masses, "masses", layout_);
    CheckPoints(structure_->absorbers, "absorbers", layout_);
    CheckPoints(structure_->loads, "loads", layout_);
}

int StructureRuns::RodOfRow(int row) const
{
    if (row < 0 || row >= layout_.rows)
        return -1;
    const auto& rods = layout_.rods;
    auto after = std::upper_bound(rods.begin(), rods.end(), row,
                                  [](int x, const UserRodLayout& rod) { return x < rod.firstRow; });
    return static_cast<int>(after - rods.begin()) - 1;
}

int StructureRuns::LoadedRow() const
{
    return structure_->loads.empty() ? 0 : LoadRows()[0];
}

std::vector<int> StructureRuns::LoadRows() const
{
    std::vector<int> rows;
    for (size_t k = 0; k < structure_->loads.size(); ++k) {
        const UserLoad& load = structure_->loads[k];
        const UserRodLayout& rod = layout_.rods[load.at.rod];
        rows.push_back(rod.firstRow + RecordAt(rod, load.at.x, Key("loads", k)));
    }
    return rows;
}

int StructureRuns::LoadedEntry() const
{
    return structure_->loads.empty() ? 1 : structure_->loads[0].entry;
}

// Rod r's chain with its joint records marked (with their partners for the influence pass) and
// its loads on: the file's, or the load field's share of the rod.
Chain StructureRuns::BuildRod(int r, bool partners) const
{
    Chain chain = BuildStructureRod(*structure_, layout_, r);
    MarkStructureJoints(chain, *structure_, layout_, r, partners);
    if (LoadField.empty())
        PutStructureLoads(chain, *structure_, layout_, r);
    else
        AddLoadField(chain, LoadField, layout_.rods[r].firstRow);
    return chain;
}

// The rods are chains 1.., the links the chains after them.
JoinedChains StructureRuns::JointChains() const
{
    const UserStructure& s = *structure_;
    const int rods = static_cast<int>(layout_.rods.size());
    JoinedChains system;
    for (int r = 0; r < rods; ++r)
        system.chains.push_back(BuildRod(r, true));
    // The joint of each joint record of each rod, by its joint number.
    std::vector<std::vector<int>> jointOf(rods);
    for (int r = 0; r < rods; ++r)
        jointOf[r].assign(layout_.rods[r].jointRecords.size(), -1);
    for (size_t j = 0; j < s.joints.size(); ++j) {
        const JointPlace& place = layout_.joints[j];
        jointOf[s.joints[j].a.rod][place.aJointNo] = static_cast<int>(j);
        jointOf[s.joints[j].b.rod][place.bJointNo] = static_cast<int>(j);
        if (place.linkChain != 0) {
            assert(place.linkChain == static_cast<int>(system.chains.size()) + 1);
            system.chains.push_back(BuildStructureLink(s, layout_, static_cast<int>(j)));
        }
        // A hinge releases its entries in the axes of point a's rod.
        if (s.joints[j].kind == JointKind::Hinge)
            system.frames.push_back({s.joints[j].a.rod + 1, place.aJointNo + 1});
    }

    // The joints that own equations are the records of the lower chain, in the order of the
    // chains and their records; a link's joints are owned by the rods, numbered below it.
    for (int r = 0; r < rods; ++r)
        for (size_t k = 0; k < jointOf[r].size(); ++k) {
            const UserJoint& joint = s.joints[jointOf[r][k]];
            const JointPlace& place = layout_.joints[jointOf[r][k]];
            const bool onA = joint.a.rod == r && place.aJointNo == static_cast<int>(k);
            const int partner =
                place.linkChain != 0 ? place.linkChain : (onA ? joint.b.rod : joint.a.rod) + 1;
            if (partner <= r + 1)
                continue;
            for (int c = 0; c < 6; ++c)
                system.transmitted.push_back(joint.kind == JointKind::Hinge ? joint.transmit[c]
                                                                            : 1);
        }
    return system;
}

const StructureRuns::KeptChains& StructureRuns::KeptChainsOfLoad()
{
    if (kept_.valid && SameBits(kept_.loadField, LoadField))
        return kept_;
    kept_.valid = false;
    if (Joined()) {
        kept_.system = JointChains();
    } else {
        kept_.system = JoinedChains{};
        for (int r = 0; r < static_cast<int>(layout_.rods.size()); ++r)
            kept_.system.chains.push_back(BuildRod(r, false));
    }
    kept_.facts.clear();
    for (const Chain& chain : kept_.system.chains)
        kept_.facts.push_back(ChainByGroups::FactsOf(chain.records));
    kept_.loadField = LoadField;
    kept_.valid = true;
    return kept_;
}

// At w = 0 a structure that nothing holds has no static solution: the count of the negative
// directions of its static stiffness (each free chain end held by the sweep's -1/33 N/m) is then
// above 0, or its elimination meets an exactly zero pivot.
void StructureRuns::CheckHeld()
{
    int free = 0;
    try {
        free = CountModes(0);
    } catch (const FloatingPointError&) {
        free = 1;
    }
    if (free > 0)
        throw FaultError({FaultId::FreeBody});
}

RunResult StructureRuns::Run(double w)
{
    if (!std::isfinite(w))
        throw std::invalid_argument("The frequency must be a finite number");
    if (w == 0)
        CheckHeld();
    else if (std::fabs(w) < CountableFrom())
        throw FaultError({FaultId::CountableFrom, {FloorText()}});
    JointForces forces;
    if (Joined()) {
        const KeptChains& chains = KeptChainsOfLoad();
        forces = Solver.SolveJoints(chains.system, w, false, &chains.facts);
    }

    RunResult result;
    const int loadedRod = structure_->loads.empty() ? -1 : structure_->loads[0].at.rod;
    for (int r = 0; r < static_cast<int>(layout_.rods.size()); ++r) {
        const UserRodLayout& rod = layout_.rods[r];
        Chain chain = BuildRod(r, false);
        for (size_t k = 0; k < rod.jointRecords.size(); ++k) {
            TElem& e = chain.records[rod.jointRecords[k]];
            std::copy(forces.loads[r][k].begin(), forces.loads[r][k].end(), e.Load);
            e.HasLoad = true;
        }
        chain = Solver.Solve(std::move(chain), w);
        AppendRod(result.table, chain.records);
        if (r == loadedRod) {
            const TElem& e = chain.records[LoadedRow() - rod.firstRow];
            const int entry = LoadedEntry();
            drivingPoint_ = entry == 1 ? -e.Disp[1] : e.Disp[entry]; // Wn is shown negated
        }
        result.rods.push_back(std::move(chain));
    }
    result.maxima = MaximaOf(result.table);
    return result;
}

double StructureRuns::CountableFrom() const
{
    for (const UserSupport& support : structure_->supports) {
        if (support.clamp)
            continue;
        bool held = false, free = false;
        for (double k : support.springs)
            (k != 0 ? held : free) = true;
        if (held && free)
            return StructureCountFloor;
    }
    return 0;
}

int StructureRuns::CountModes(double w)
{
    if (!std::isfinite(w))
        throw std::invalid_argument("The frequency must be a finite number");
    const KeptChains& chains = KeptChainsOfLoad();
    if (Joined()) {
        const JointForces forces = Solver.SolveJoints(chains.system, w, true, &chains.facts);
        countLog2Det_ = forces.log2Determinant;
        return forces.modeCount;
    }
    int count = 0;
    countLog2Det_ = 0;
    for (size_t r = 0; r < chains.system.chains.size(); ++r) {
        count += Solver.CountModes(chains.system.chains[r], w, &chains.facts[r]);
        countLog2Det_ += Solver.CountLog2Determinant();
    }
    return count;
}
