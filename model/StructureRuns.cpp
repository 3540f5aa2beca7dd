#include "model/StructureRuns.h"

#include "model/ChainBuilders.h"
#include "model/StructureChains.h"
#include "solver/FloatingPointError.h"

#include <algorithm>
#include <cmath>
#include <stdexcept>
#include <string>
#include <utility>

namespace {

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
    if (row < 1 || row > layout_.rows)
        return -1;
    const auto& rods = layout_.rods;
    auto after = std::upper_bound(rods.begin(), rods.end(), row,
                                  [](int x, const UserRodLayout& rod) { return x < rod.firstRow; });
    return static_cast<int>(after - rods.begin()) - 1;
}

int StructureRuns::LoadedRow() const
{
    return structure_->loads.empty() ? 1 : LoadRows()[0];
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

void StructureRuns::BuildRod(int r, bool partners)
{
    BuildStructureRod(Solver, *structure_, layout_, r);
    MarkStructureJoints(Solver, *structure_, layout_, r, partners);
    PutLoads(r);
}

// The file's loads, or the load field's share of the rod.
void StructureRuns::PutLoads(int r)
{
    if (LoadField.empty()) {
        PutStructureLoads(Solver, *structure_, layout_, r);
        return;
    }
    AddLoadField(Solver, LoadField, layout_.rods[r].firstRow, layout_.rods[r].lastIndex);
}

// The first pass and the joint system. With count given, each chain's count of natural
// frequencies below w is added to it (a rod without joints is counted alone).
void StructureRuns::SolveJoints(double w, int* count)
{
    K_SW& sw = Solver;
    const UserStructure& s = *structure_;
    const int rods = static_cast<int>(layout_.rods.size());
    sw.JointAct.clear();
    sw.Joints.clear();
    sw.Flex.clear();
    for (const UserRodLayout& rod : layout_.rods) {
        const int rows = 6 * static_cast<int>(rod.jointRecords.size());
        sw.Flex.emplace_back(rows, rows + 1);
    }
    for (int k = 0; k < layout_.links; ++k)
        sw.Flex.emplace_back(12, 13);

    auto counted = [&](int N) {
        if (count)
            *count += sw.CountChainModes(N, w);
    };
    jointRecords_.assign(rods, {});
    for (int r = 0; r < rods; ++r) {
        const UserRodLayout& rod = layout_.rods[r];
        if (rod.jointRecords.empty() && !count)
            continue; // solved in the second pass alone
        BuildRod(r, true);
        if (rod.jointRecords.empty()) {
            counted(rod.lastIndex);
            continue;
        }
        const int first = static_cast<int>(sw.Joints.size());
        const auto chain = static_cast<std::int16_t>(r + 1);
        sw.SolveChain(rod.lastIndex, sw.RegisterJoints(chain, chain, rod.axes), w);
        counted(rod.lastIndex);
        for (size_t k = 0; k < rod.jointRecords.size(); ++k)
            jointRecords_[r].push_back(first + static_cast<int>(k));
    }
    for (size_t j = 0; j < s.joints.size(); ++j) {
        const int chain = layout_.joints[j].linkChain;
        if (chain == 0)
            continue;
        BuildStructureLink(sw, s, layout_, static_cast<int>(j));
        const auto c = static_cast<std::int16_t>(chain);
        sw.SolveChain(3, sw.RegisterJoints(c, c, layout_.rods[s.joints[j].a.rod].axes), w);
        counted(3);
    }

    // A hinge releases its entries in the axes of point a's rod; each joint that owns equations
    // (the record of the lower chain) takes its flags in the order of registration.
    std::vector<const UserJoint*> ownerJoint;
    for (size_t j = 0; j < s.joints.size(); ++j) {
        const UserJoint& joint = s.joints[j];
        const JointPlace& place = layout_.joints[j];
        if (joint.kind == JointKind::Hinge)
            sw.Joints[jointRecords_[joint.a.rod][place.aJointNo]].Frame = true;
    }
    for (const TJoint& J : sw.Joints) {
        if (J.Other < J.Chain)
            continue;
        const UserJoint* joint = nullptr;
        for (size_t j = 0; j < s.joints.size() && !joint; ++j) {
            const JointPlace& place = layout_.joints[j];
            const bool onA = s.joints[j].a.rod + 1 == J.Chain && place.aJointNo + 1 == J.No;
            const bool onB = s.joints[j].b.rod + 1 == J.Chain && place.bJointNo + 1 == J.No;
            if (onA || onB)
                joint = &s.joints[j];
        }
        ownerJoint.push_back(joint);
    }
    for (const UserJoint* joint : ownerJoint)
        for (int c = 0; c < 6; ++c)
            sw.JointAct.push_back(joint && joint->kind == JointKind::Hinge ? joint->transmit[c]
                                                                           : 1);
    sw.SolveJointSystem(static_cast<int>(ownerJoint.size()));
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
        throw std::invalid_argument(
            "The structure is free to move as a rigid body (or as a mechanism): at w = 0 nothing "
            "holds it; add supports or joints");
}

ResultTable StructureRuns::Run(double w)
{
    if (!std::isfinite(w))
        throw std::invalid_argument("The frequency must be a finite number");
    if (w == 0)
        CheckHeld();
    if (Joined())
        SolveJoints(w, nullptr);

    K_SW& sw = Solver;
    ResultTable table;
    std::vector<TElem> records;
    const int loadedRod = structure_->loads.empty() ? -1 : structure_->loads[0].at.rod;
    for (int r = 0; r < static_cast<int>(layout_.rods.size()); ++r) {
        const UserRodLayout& rod = layout_.rods[r];
        BuildRod(r, false);
        for (size_t k = 0; k < rod.jointRecords.size(); ++k) {
            TElem& e = sw.Elems[rod.jointRecords[k]];
            sw.JointLoad(jointRecords_[r][k], e.Load);
            e.HasLoad = true;
        }
        sw.SolveChain(rod.lastIndex, 0, w);
        CollectResults(table, sw.Elems, r == 0 ? 1 : 2);
        if (r == loadedRod) {
            const TElem& e = sw.Elems[LoadedRow() - rod.firstRow];
            const int entry = LoadedEntry();
            drivingPoint_ = entry == 1 ? -e.Disp[1] : e.Disp[entry]; // Wn is shown negated
        }
        if (KeepRecords)
            records.insert(records.end(), sw.Elems.begin(), sw.Elems.end());
    }
    if (KeepRecords)
        Records = std::move(records);
    return table;
}

int StructureRuns::CountModes(double w)
{
    if (!std::isfinite(w))
        throw std::invalid_argument("The frequency must be a finite number");
    int count = 0;
    if (!Joined()) {
        for (int r = 0; r < static_cast<int>(layout_.rods.size()); ++r) {
            BuildRod(r, false);
            count += Solver.CountChainModes(layout_.rods[r].lastIndex, w);
        }
        return count;
    }
    SolveJoints(w, &count);
    return count - Solver.NegativeJointPivots();
}
