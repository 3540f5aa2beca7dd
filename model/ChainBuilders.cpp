#include "model/ChainBuilders.h"

#include <cmath>
#include <cstring>
#include <sstream>
#include <stdexcept>

namespace {

// Default compliances of a link for Wk, Wn, Wb, Vk, Vn, Vb.
constexpr double DefaultLinkCompliance[6] = {1, 0, 0, 1, 1, 1};

// The node records must be three distinct records after record 0 with at least one segment
// record among them, and the clamp must be a segment record, or the lengths and masses below
// would not add up to the rod's.
bool Fits(const RodLayout& rod)
{
    const auto& n = rod.nodes;
    const int b = rod.lastIndex;
    const bool nodesFit = 1 <= n[0] && n[0] < n[1] && n[1] < n[2] && n[2] <= b && b > NodesPerRod;
    const bool clampFits = rod.clamped == -1 || rod.clamped == 0 || rod.clamped == b;
    return nodesFit && clampFits && rod.clamped != n[2];
}

void CheckRod(const RodLayout& rod)
{
    std::ostringstream message;
    message << "BuildRod: ";
    if (!(rod.length > 0) || !std::isfinite(rod.length))
        message << "the rod length must be a positive number of metres, not " << rod.length;
    else if (!Fits(rod))
        message << "node records " << rod.nodes[0] << ", " << rod.nodes[1] << ", " << rod.nodes[2]
                << " and clamped record " << rod.clamped << " do not fit a rod of records 0.."
                << rod.lastIndex;
    else
        return;
    throw std::invalid_argument(message.str());
}

void Clamp(TElem& e)
{
    e.HasSprings = true;
    e.Springs.C0 = AxialClampStiffness;
    e.Springs.C1 = ClampStiffness;
    e.Springs.C2 = ClampStiffness;
    e.Springs.C3 = ClampStiffness;
    e.Springs.C4 = ClampStiffness;
    e.Springs.C5 = ClampStiffness;
}

} // namespace

Chain BuildRod(const ModelParams& params, const RodLayout& rod)
{
    CheckRod(rod);
    const int b = rod.lastIndex;
    const double len = rod.length;

    // Three records are nodes without length or mass: b - 3 records share the length and b - 2
    // records (record 0 included) share the mass of the rod.
    const double dx = len / (b - 3);
    const double m = len * params.So * params.Po / (b - 2);

    Chain chain;
    chain.records.reserve(b + 1);
    int nodeCount = 0;
    for (int i = 0; i <= b; ++i) {
        TElem& e = chain.Add();
        const bool isNode = i == rod.nodes[0] || i == rod.nodes[1] || i == rod.nodes[2];
        if (isNode) {
            e.IsJoint = false;
            e.JointNo = nodeCount++;
            if (i > 0) // the position of the record before
                for (int c = 0; c < 3; ++c)
                    e.Pos[c] = chain.records[i - 1].Pos[c];
            continue;
        }
        if (i > 0) {
            e.Len = dx;
            e.Pos[0] = chain.records[i - 1].Pos[0] + dx;
        }
        e.Area = params.So;
        e.E = params.Eo;
        e.G = params.Go;
        e.Jk = 2 * params.Jo; // polar moment: the sum of the two transverse ones
        e.Jb = params.Jo;
        e.Jn = params.Jo;
        e.Mass = m;
        e.RotInert[0] = m * e.Jk;
        e.RotInert[1] = m * e.Jb;
        e.RotInert[2] = m * e.Jn;
        if (i == rod.clamped)
            Clamp(e);
    }
    return chain;
}

Chain BuildLink(std::int16_t p, std::int16_t k, std::int16_t q, std::int16_t k2)
{
    Chain chain;
    chain.records.assign(4, TElem{});

    TElem& first = chain.records[0];
    first.IsJoint = true;
    first.JointNo = 0;
    first.LinkChain = p;
    first.LinkJoint = k;

    TElem& compliance = chain.records[1];
    compliance.Num = 1;
    compliance.Len = -1.0; // marks the record that carries the link's compliances in Load
    for (int r = 0; r < 6; ++r)
        compliance.Load[r] = DefaultLinkCompliance[r];

    TElem& second = chain.records[2];
    second.IsJoint = true;
    second.JointNo = 1;
    second.LinkChain = q;
    second.LinkJoint = k2;
    return chain;
}

void AddLoadField(Chain& chain, const std::vector<std::array<double, 6>>& field, int firstRow)
{
    if (static_cast<size_t>(firstRow + chain.Last()) >= field.size())
        throw std::invalid_argument("The load field has fewer rows than the structure's records");
    for (int i = 0; i <= chain.Last(); ++i) {
        const std::array<double, 6>& load = field[firstRow + i];
        TElem& e = chain.records[i];
        for (int c = 0; c < 6; ++c)
            if (load[c] != 0) {
                e.Load[c] += load[c];
                e.HasLoad = true;
            }
    }
}

bool SameBits(const std::vector<std::array<double, 6>>& a,
              const std::vector<std::array<double, 6>>& b)
{
    return a.size() == b.size() &&
           (a.empty() || std::memcmp(a.data(), b.data(), a.size() * sizeof(a[0])) == 0);
}
