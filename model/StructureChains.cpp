/*
 * Builds the record chains of a user's structure from its layout. BuildStructureRod lays down one
 * rod's segment and node records, then puts supports, masses and absorbers on them.
 * MarkStructureJoints and PutStructureLoads work on such a chain afterwards and find their records
 * through the layout, so the same layout has to serve all three. BuildStructureLink makes the
 * separate chain of a link joint. Rods are indexed from 0 here, but the chain and joint numbers
 * written for links count from 1.
 */
#include "model/StructureChains.h"

#include "model/ChainBuilders.h"

#include <cassert>
#include <stdexcept>
#include <string>
#include <vector>

namespace {

std::string Key(const char* list, size_t i)
{
    return std::string(list) + "[" + std::to_string(i) + "]";
}

// act(item, its record, its key) for each item of the list that acts on rod r.
template <class Item, class Act>
void OnRod(Chain& chain, const std::vector<Item>& items, const char* list, const UserRodLayout& rod,
           int r, Act act)
{
    // k counts through the whole list, not the items of this rod, so a key such as masses[2] names
    // the same entry whichever rod is being built.
    for (size_t k = 0; k < items.size(); ++k)
        if (items[k].at.rod == r)
            act(items[k], chain.records[RecordAt(rod, items[k].at.x, Key(list, k))], Key(list, k));
}

void AddSprings(TElem& e, const double k[6])
{
    // Adds to what is there, so several supports on one record act together, a clamp and springs
    // included.
    e.HasSprings = true;
    e.Springs.C0 += k[0];
    e.Springs.C1 += k[1];
    e.Springs.C2 += k[2];
    e.Springs.C3 += k[3];
    e.Springs.C4 += k[4];
    e.Springs.C5 += k[5];
}

void Clamp(TElem& e, const UserRodLayout& rod, Conventions conventions)
{
    if (conventions == Conventions::Program) {
        const double k[6] = {AxialClampStiffness, ClampStiffness, ClampStiffness,
                             ClampStiffness,      ClampStiffness, ClampStiffness};
        AddSprings(e, k);
        return;
    }
    const RodSection& c = rod.section;
    const double rigidity[6] = {c.young * c.area,        c.shear * c.area,    c.shear * c.area,
                                c.shear * 2 * c.inertia, c.young * c.inertia, c.young * c.inertia};
    double k[6];
    // Dividing by dx makes the clamp follow the refinement: with E*A = 2e8 N and dx = 0.1 m a
    // segment has 2e9 N/m along k, and the clamp 2e19.
    for (int d = 0; d < 6; ++d)
        k[d] = BeamClampFactor * rigidity[d] / rod.dx;
    AddSprings(e, k);
}

// Section, material and inertia of a segment record (record 0 included); `end` is true for
// the first and the last of them, which take half a segment's inertia in the beam conventions.
void SetSegmentRecord(TElem& e, const UserRodLayout& rod, Conventions conventions, bool end)
{
    const RodSection& c = rod.section;
    e.Area = c.area;
    e.E = c.young;
    e.G = c.shear;
    e.Jb = c.inertia;
    e.Jn = c.inertia;
    if (conventions == Conventions::Program) {
        e.Jk = 2 * c.inertia; // polar moment: the sum of the two transverse ones
        // Record 0 carries a share too, hence segments + 1: a 10 kg rod of 4 segments gives 5
        // records of 2 kg each.
        const double m = rod.length * c.area * c.density / (rod.segments + 1);
        e.Mass = m;
        e.RotInert[0] = m * e.Jk;
        e.RotInert[1] = m * e.Jb;
        e.RotInert[2] = m * e.Jn;
        return;
    }
    // The solver takes torsion as E * Jk: this Jk gives G * (2 * J).
    e.Jk = 2 * c.inertia * c.shear / c.young;
    // With 4 segments of 2.5 kg the records get 1.25, 2.5, 2.5, 2.5 and 1.25 kg, again 10 kg in
    // all.
    const double share = end ? 0.5 : 1.0;
    const double perLength = c.density * rod.dx * share;
    e.Mass = perLength * c.area;
    e.RotInert[0] = perLength * 2 * c.inertia;
    e.RotInert[1] = perLength * c.inertia;
    e.RotInert[2] = perLength * c.inertia;
}

} // namespace

Chain BuildStructureRod(const UserStructure& s, const UserStructureLayout& layout, int r)
{
    const UserRodLayout& rod = layout.rods[r];
    const Conventions conventions = s.model.conventions;
    Chain chain;
    chain.axes = rod.axes;
    chain.records.reserve(rod.lastIndex + 1);
    // The last segment record: the node records at the rod's end follow it.
    int lastSegmentRecord = rod.lastIndex;
    // With lastIndex 12 and node records 5, 11 and 12 this steps back over 12 and 11 and stops at
    // 10, which then takes the half share of the rod's end.
    for (auto it = rod.nodeRecords.rbegin();
         it != rod.nodeRecords.rend() && *it == lastSegmentRecord; ++it)
        --lastSegmentRecord;
    size_t node = 0;
    for (int i = 0; i <= rod.lastIndex; ++i) {
        TElem& e = chain.Add();
        // One cursor walks the node records beside the loop, so they must be in ascending order
        // without repeats; otherwise it would stick and later nodes would become segments.
        if (node < rod.nodeRecords.size() && rod.nodeRecords[node] == i) {
            e.JointNo = static_cast<int>(node++);
            if (i > 0) // the position of the record before
                for (int c = 0; c < 3; ++c)
                    e.Pos[c] = chain.records[i - 1].Pos[c];
            // A node record gets no length, section or mass of its own; the assert in
            // MarkStructureJoints relies on this.
            continue;
        }
        if (i > 0) {
            e.Len = rod.dx;
            e.Pos[0] = chain.records[i - 1].Pos[0] + rod.dx;
        }
        SetSegmentRecord(e, rod, conventions, i == 0 || i == lastSegmentRecord);
    }

    OnRod(chain, s.supports, "supports", rod, r,
          [&](const UserSupport& support, TElem& e, const std::string&) {
              if (support.clamp)
                  Clamp(e, rod, conventions);
              AddSprings(e, support.springs.data());
          });
    // Has to follow the loop above: SetSegmentRecord assigns Mass and RotInert and would overwrite
    // anything added before it.
    OnRod(chain, s.masses, "masses", rod, r,
          [](const UserMass& mass, TElem& e, const std::string&) {
              e.Mass += mass.mass;
              for (int c = 0; c < 3; ++c)
                  e.RotInert[c] += mass.rotary[c];
          });
    OnRod(chain, s.absorbers, "absorbers", rod, r,
          [](const UserAbsorber& absorber, TElem& e, const std::string& key) {
              // A record has room for the values of one absorber, and two tuned differently cannot
              // be summed into one as springs are.
              if (e.HasAbsorber)
                  throw std::invalid_argument(key + " acts where another absorber already does; "
                                                    "one absorber per point");
              e.HasAbsorber = true;
              e.Absorber.AM = absorber.mass;
              e.Absorber.AK0 = absorber.stiffness[0];
              e.Absorber.AK1 = absorber.stiffness[1];
              e.Absorber.AK2 = absorber.stiffness[2];
          });
    return chain;
}

void MarkStructureJoints(Chain& chain, const UserStructure& s, const UserStructureLayout& layout,
                         int r, bool partners)
{
    for (size_t j = 0; j < s.joints.size(); ++j) {
        const JointPlace& place = layout.joints[j];
        // Both ends are tried, without stopping at the first match, since a joint may connect two
        // points of the same rod.
        for (bool a : {true, false}) {
            const RodPoint& p = a ? s.joints[j].a : s.joints[j].b;
            if (p.rod != r)
                continue;
            TElem& e = chain.records[a ? place.aRecord : place.bRecord];
            // A segment record here would mean that the chain and the layout do not belong
            // together.
            assert(e.Mass == 0 && e.Area == 0);
            e.IsJoint = true;
            e.JointNo = a ? place.aJointNo : place.bJointNo;
            if (!partners)
                continue;
            // Without a link the two rods meet directly: if the other end is on rod 2 with joint
            // number 1, this record gets LinkChain 3 and LinkJoint 2.
            const RodPoint& other = a ? s.joints[j].b : s.joints[j].a;
            const int otherJointNo = a ? place.bJointNo : place.aJointNo;
            // A link is a chain of its own whose joint 1 is on a's rod and joint 2 on b's.
            e.LinkChain =
                static_cast<std::int16_t>(place.linkChain != 0 ? place.linkChain : other.rod + 1);
            e.LinkJoint =
                static_cast<std::int16_t>(place.linkChain != 0 ? (a ? 1 : 2) : otherJointNo + 1);
        }
    }
}

void PutStructureLoads(Chain& chain, const UserStructure& s, const UserStructureLayout& layout,
                       int r)
{
    OnRod(chain, s.loads, "loads", layout.rods[r], r,
          [](const UserLoad& load, TElem& e, const std::string& key) {
              // Checked before entry is used as an index into the six values of Load.
              if (load.entry < 0 || load.entry > 5)
                  throw std::invalid_argument(key + ".kind must be one of Qk, Qn, Qb, Mk, Mn, Mb");
              // Loads on the same record and entry sum: 100 and -40 leave 60. A second call on the
              // same chain would count them twice.
              e.Load[load.entry] += load.amplitude;
              e.HasLoad = true;
          });
}

Chain BuildStructureLink(const UserStructure& s, const UserStructureLayout& layout, int j)
{
    const UserJoint& joint = s.joints[j];
    const JointPlace& place = layout.joints[j];
    Chain chain = BuildLink(
        static_cast<std::int16_t>(joint.a.rod + 1), static_cast<std::int16_t>(place.aJointNo + 1),
        static_cast<std::int16_t>(joint.b.rod + 1), static_cast<std::int16_t>(place.bJointNo + 1));
    // The chain crosses the record once per half: the beam's compliance is half in each.
    const double share = s.model.conventions == Conventions::Beam ? 0.5 : 1.0;
    // In a link's middle record the Load entries hold compliances, not loads. For a compliance of
    // 2e-8 the two halves sum to 2e-8 in the beam conventions and to 4e-8 in the program's.
    for (int c = 0; c < 6; ++c)
        chain.records[1].Load[c] = joint.compliances[c] * share;
    chain.axes = layout.rods[joint.a.rod].axes;
    return chain;
}
