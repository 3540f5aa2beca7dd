/*
 * Turns a structure's geometry into record numbers for the solver's chains and row numbers for the
 * result table. LayoutOfStructure makes one pass over the rods for sections, axes and segments,
 * then checks the joints and numbers the links, and in a second pass over the rods places the node
 * records and assigns the rows. The order matters: node places need each rod's dx, and rows need
 * its final record count. RecordAt later maps a point on a finished rod layout to its segment
 * record. Input that cannot be laid out ends in an exception.
 */
#include "model/StructureLayout.h"

#include "model/FaultText.h"
#include "model/ModelParams.h"

#include <algorithm>
#include <cmath>
#include <sstream>
#include <stdexcept>

namespace {

// A point this close to a segment boundary (m) lies on it.
constexpr double BoundarySlack = 1e-9;

using Vec3 = std::array<double, 3>;

Vec3 Cross(const Vec3& a, const Vec3& b)
{
    return {a[1] * b[2] - a[2] * b[1], a[2] * b[0] - a[0] * b[2], a[0] * b[1] - a[1] * b[0]};
}

double Dot(const Vec3& a, const Vec3& b)
{
    return a[0] * b[0] + a[1] * b[1] + a[2] * b[2];
}

// v made square to the unit vector k and of unit length; false where nothing of it is left.
bool SquareTo(const Vec3& k, Vec3 v, Vec3& out)
{
    // Takes away the part of v along k, which must be a unit vector for this to work. With k = (1,
    // 0, 0) and v = (3, 4, 0), along is 3, (0, 4, 0) remains, and out is (0, 1, 0).
    const double along = Dot(v, k);
    for (int j = 0; j < 3; ++j)
        v[j] -= along * k[j];
    const double norm = std::sqrt(Dot(v, v));
    // Written as a negated comparison so that a NaN norm is refused too.
    if (!(norm > 1e-9))
        return false;
    for (int j = 0; j < 3; ++j)
        out[j] = v[j] / norm;
    return true;
}

std::string RodKey(int r)
{
    return "rods[" + std::to_string(r) + "]";
}

void CheckPositive(double value, const std::string& key)
{
    // NaN fails value > 0 and infinity fails isfinite, so both are refused along with 0 and
    // negative values.
    if (!(value > 0) || !std::isfinite(value)) {
        std::ostringstream message;
        message << key << " must be a positive finite number, not " << value;
        throw std::invalid_argument(message.str());
    }
}

// The boundary index of x on the rod (0 at `from`, segments at `to`).
int BoundaryAt(const UserRodLayout& rod, double x, const std::string& what)
{
    // The index stays a double until it is known to lie in 0..segments, so a huge x cannot
    // overflow the cast to int.
    const double s = std::round(x / rod.dx);
    if (std::isfinite(x) && s >= 0 && s <= rod.segments &&
        std::fabs(x - s * rod.dx) <= BoundarySlack)
        return static_cast<int>(s);
    std::ostringstream message;
    message.precision(12);
    message << what << ": x = " << x << " m is not a segment boundary of its rod (length "
            << rod.length << " m, " << rod.segments << " segments of " << rod.dx << " m)";
    // For a point inside the rod the message offers its neighbours: x = 0.3 on a 1 m rod of 4
    // segments gives 0.25 and 0.5. The min keeps the upper one from passing the rod's end.
    if (std::isfinite(x) && x >= 0 && x <= rod.length) {
        const double below = std::floor(x / rod.dx);
        message << "; the nearest are " << below * rod.dx << " and "
                << std::min(below + 1, double(rod.segments)) * rod.dx << " m";
    }
    throw std::invalid_argument(message.str());
}

const UserRodLayout& RodOf(const UserStructureLayout& layout, int rod, const std::string& what)
{
    if (rod < 0 || static_cast<size_t>(rod) >= layout.rods.size())
        throw std::invalid_argument(what + " names rod " + std::to_string(rod) +
                                    ", but there are " + std::to_string(layout.rods.size()) +
                                    " rods");
    return layout.rods[rod];
}

// A node record before it is numbered: its boundary, and the joint point it serves (-1: none).
struct NodePlace {
    int boundary;
    int joint;
    bool pointA;
};

// Lays out the node records of rod r: its own places, then one for each joint point that none of
// them serves. Records the joint numbers in `joints`.
void PlaceNodes(const UserStructure& s, int r, UserRodLayout& rod, std::vector<JointPlace>& joints)
{
    // The rod's own nodes go in first, so that the joint points below can take them before new
    // places are added.
    std::vector<NodePlace> places;
    for (size_t j = 0; j < s.rods[r].nodes.size(); ++j)
        places.push_back(
            {BoundaryAt(rod, s.rods[r].nodes[j], RodKey(r) + ".nodes[" + std::to_string(j) + "]"),
             -1, false});
    for (size_t j = 0; j < s.joints.size(); ++j)
        for (bool a : {true, false}) {
            const RodPoint& p = a ? s.joints[j].a : s.joints[j].b;
            if (p.rod != r)
                continue;
            const std::string what = "joints[" + std::to_string(j) + "]." + (a ? "a" : "b");
            const int boundary = BoundaryAt(rod, p.x, what);
            // Takes the first node at this boundary that serves no joint. Each node record serves
            // at most one joint point, so a second joint at the same x takes the next free node or
            // gets a record of its own.
            auto free = std::find_if(places.begin(), places.end(), [&](const NodePlace& n) {
                return n.boundary == boundary && n.joint < 0;
            });
            if (free != places.end()) {
                free->joint = static_cast<int>(j);
                free->pointA = a;
            } else {
                places.push_back({boundary, static_cast<int>(j), a});
            }
        }
    // The sort must be stable: places at one boundary keep the order they were added in, nodes
    // first, then added joint points in joint order.
    std::stable_sort(places.begin(), places.end(), [](const NodePlace& x, const NodePlace& y) {
        return x.boundary < y.boundary;
    });
    for (size_t p = 0; p < places.size(); ++p) {
        // The p node records before this one each shift it by one, and the 1 puts it just after
        // its segment record. Places at boundaries 2, 2 and 5 become records 3, 4 and 8.
        const int record = places[p].boundary + static_cast<int>(p) + 1;
        rod.nodeRecords.push_back(record);
        if (places[p].joint < 0)
            continue;
        JointPlace& place = joints[places[p].joint];
        // Read before the push, so the number is this record's own position in jointRecords.
        const int jointNo = static_cast<int>(rod.jointRecords.size());
        rod.jointRecords.push_back(record);
        (places[p].pointA ? place.aRecord : place.bRecord) = record;
        (places[p].pointA ? place.aJointNo : place.bJointNo) = jointNo;
    }
    rod.lastIndex = rod.segments + static_cast<int>(places.size());
}

} // namespace

int SegmentsOf(double length, double segment)
{
    CheckPositive(length, "The rod length");
    CheckPositive(segment, "The segment length");
    const double quotient = length / segment;
    const double whole = std::round(quotient);
    // The tolerance is relative, so it grows with the count. 1 m in segments of 0.3 m gives 3.33,
    // which is not near a whole number and becomes 4.
    const double segments =
        std::fabs(quotient - whole) <= 1e-9 * whole ? whole : std::ceil(quotient);
    // Tested as a double, before the cast, so an infinite or oversized quotient never reaches int.
    if (!(segments <= MaxStructureRecords))
        throw std::invalid_argument("A rod of " + std::to_string(length) + " m in segments of " +
                                    std::to_string(segment) + " m has more than " +
                                    std::to_string(MaxStructureRecords) + " segments");
    // A quotient that underflows to 0 still gives one segment.
    return std::max(1, static_cast<int>(segments));
}

JointAxes RodAxes(const UserRod& rod)
{
    Vec3 k{};
    for (int j = 0; j < 3; ++j)
        k[j] = rod.to[j] - rod.from[j];
    const double length = std::sqrt(Dot(k, k));
    // Coordinates that are NaN or infinite end here as well, as the length is then not finite.
    if (!(length > 0) || !std::isfinite(length))
        throw std::invalid_argument("The rod \"" + rod.name + "\" has no length");
    for (double& c : k)
        c /= length;
    Vec3 n{};
    if (rod.n) {
        if (!SquareTo(k, *rod.n, n))
            throw std::invalid_argument("The n axis of the rod \"" + rod.name +
                                        "\" has no length or lies along the rod");
    } else if (!SquareTo(k, Cross({0, 0, 1}, k), n)) {
        // z x k vanishes for a rod along z in either direction, so a fixed axis stands in.
        n = {1, 0, 0}; // along z
    }
    return {{k, n, Cross(k, n)}};
}

RodSection SectionOf(const UserStructure& s, const UserRod& rod)
{
    const SectionValues& v = rod.section;
    const StructureDefaults& d = s.model;
    return {v.area.value_or(d.area), v.inertia.value_or(d.inertia), v.young.value_or(d.young),
            v.shear.value_or(d.shear), v.density.value_or(d.density)};
}

UserStructureLayout LayoutOfStructure(const UserStructure& s, int refine)
{
    if (refine < 1 || refine > MaxRefinement)
        throw std::invalid_argument("The refinement must be a whole number from 1 to " +
                                    std::to_string(MaxRefinement) + ", not " +
                                    std::to_string(refine));
    if (s.rods.empty())
        throw std::invalid_argument("The structure has no rods");
    CheckPositive(s.model.segment, "model.segment");

    UserStructureLayout layout;
    // Sized up front because PlaceNodes fills each joint's entry by index, point a and point b
    // often from different rods.
    layout.joints.resize(s.joints.size());
    long long records = 0;
    for (size_t r = 0; r < s.rods.size(); ++r) {
        const UserRod& user = s.rods[r];
        const std::string key = RodKey(static_cast<int>(r));
        UserRodLayout rod;
        rod.section = SectionOf(s, user);
        CheckPositive(rod.section.area, key + ".area");
        CheckPositive(rod.section.inertia, key + ".inertia");
        CheckPositive(rod.section.young, key + ".young");
        CheckPositive(rod.section.shear, key + ".shear");
        CheckPositive(rod.section.density, key + ".density");
        rod.axes = RodAxes(user);
        double lengthSquared = 0;
        for (int j = 0; j < 3; ++j)
            lengthSquared += (user.to[j] - user.from[j]) * (user.to[j] - user.from[j]);
        rod.length = std::sqrt(lengthSquared);
        // Refined, every segment is cut into equal ones: the places stay boundaries.
        rod.segments = SegmentsOf(rod.length, s.model.segment) * refine;
        // Counts records 0..segments only; node records are added in the second pass, once they
        // are known.
        records += rod.segments + 1;
        if (records > MaxStructureRecords)
            throw FaultError({FaultId::TooManyRecords, {std::to_string(MaxStructureRecords)}});
        rod.dx = rod.length / rod.segments;
        layout.rods.push_back(rod);
    }

    // Rod indices must be checked before PlaceNodes, which skips points that are not on its rod: a
    // wrong index would pass unnoticed and leave the joint's records at 0.
    for (size_t j = 0; j < s.joints.size(); ++j) {
        const std::string key = "joints[" + std::to_string(j) + "]";
        const UserJoint& joint = s.joints[j];
        RodOf(layout, joint.a.rod, key + ".a");
        RodOf(layout, joint.b.rod, key + ".b");
        if (joint.a.rod == joint.b.rod && joint.kind != JointKind::Link)
            throw std::invalid_argument(key + " joins the rod \"" + s.rods[joint.a.rod].name +
                                        "\" to itself; join two rods, or use a link");
        // Link chains are numbered after the rods: with 3 rods the first link is chain 4, the
        // second chain 5.
        if (joint.kind == JointKind::Link)
            layout.joints[j].linkChain = static_cast<int>(s.rods.size()) + 1 + layout.links++;
    }
    int jointSets = 0;
    for (const UserJoint& joint : s.joints)
        jointSets += joint.kind == JointKind::Link ? 2 : 1;
    if (jointSets > MaxStructureJoints)
        throw FaultError({FaultId::TooManyJointSets,
                          {std::to_string(jointSets), std::to_string(MaxStructureJoints)}});
    if (s.rods.size() + layout.links > 32000)
        throw std::invalid_argument("The structure has more than 32000 rods and links");

    int row = 0;
    for (size_t r = 0; r < s.rods.size(); ++r) {
        UserRodLayout& rod = layout.rods[r];
        PlaceNodes(s, static_cast<int>(r), rod, layout.joints);
        if (records + rod.nodeRecords.size() > MaxStructureRecords)
            throw FaultError({FaultId::TooManyNodeRecords, {std::to_string(MaxStructureRecords)}});
        records += rod.nodeRecords.size();
        // Worked out in double to avoid integer overflow. A rod of 10001 records with 10 joint
        // records has 67 columns, so 670067 cells.
        const double cells = double(rod.lastIndex + 1) * (6.0 * rod.jointRecords.size() + 7);
        if (cells > MaxInfluenceCells)
            throw FaultError({FaultId::PassTooLarge,
                              {"\"" + s.rods[r].name + "\"", std::to_string(rod.lastIndex + 1),
                               std::to_string(rod.jointRecords.size())}});
        // Rods take consecutive blocks of rows: with 11 and 21 records they start at rows 0 and
        // 11, and the table has 32 rows.
        rod.firstRow = row;
        row += rod.lastIndex + 1;
    }
    layout.rows = row;
    return layout;
}

int RecordAt(const UserRodLayout& rod, double x, const std::string& what)
{
    int record = BoundaryAt(rod, x, what);
    // Relies on nodeRecords being in ascending order: each node record at or before the current
    // number pushes it up by one. With node records 3, 4 and 8, boundary 3 moves to 4, then 5, and
    // stops there.
    for (int node : rod.nodeRecords)
        if (node <= record)
            ++record;
    return record;
}
