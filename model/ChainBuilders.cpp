#include "model/ChainBuilders.h"

#include <array>
#include <cmath>
#include <sstream>
#include <stdexcept>

namespace {

// The clamp is a set of very stiff springs to the ground: N/m along k, n, b, N*m/rad about them.
constexpr double AxialClampStiffness = 1e16;
constexpr double ClampStiffness = 1e8;

// Default compliances of a link for Wk, Wn, Wb, Vk, Vn, Vb.
constexpr double DefaultLinkCompliance[6] = {1, 0, 0, 1, 1, 1};

// Where a rod's three node records lie (the points where links or the other rod may be joined)
// and which record is clamped (-1: a free rod, held only by its links).
struct RodLayout {
    std::array<int, 3> nodes;
    int clamped;
};

RodLayout LayoutOf(int variant, int side, int b)
{
    const bool threeLinks = variant >= 6;
    if (side == 0)
        return threeLinks ? RodLayout{{9, 42, 83}, -1} : RodLayout{{41, 62, b}, 0};
    return threeLinks ? RodLayout{{1, 34, 75}, b} : RodLayout{{1, 22, 43}, b};
}

// The node records must be three distinct records of the rod and the clamp must be a segment
// record, or the lengths and masses below would not add up to the rod's.
bool Fits(const RodLayout& layout, int b)
{
    const auto& n = layout.nodes;
    return n[0] < n[1] && n[1] < n[2] && n[2] <= b && layout.clamped != n[2];
}

// Every layout fits from some b on, so the search ends.
int LeastLastIndex(int variant, int side)
{
    int b = 0;
    while (!Fits(LayoutOf(variant, side, b), b))
        ++b;
    return b;
}

void CheckRodArguments(int variant, int side, int b, double len)
{
    std::ostringstream message;
    message << "BuildRod: ";
    if (variant < 0 || variant > 6)
        message << "variant " << variant << " is not one of 0..6";
    else if (side != 0 && side != 1)
        message << "side " << side << " is neither 0 (rod a) nor 1 (rod b)";
    else if (!(len > 0) || !std::isfinite(len))
        message << "the rod length must be a positive number of metres, not " << len;
    else if (!Fits(LayoutOf(variant, side, b), b))
        message << "last record index " << b << " is too small for this rod: its node records need "
                << "at least " << LeastLastIndex(variant, side);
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

void ClearElement(K_SW& sw, int i)
{
    sw.Elems[i] = TElem{};
    sw.Elems[i].Num = i;
}

void InheritPosition(K_SW& sw, int i)
{
    for (int c = 0; c < 3; ++c)
        sw.Elems[i].Pos[c] = sw.Elems[i - 1].Pos[c];
}

void BuildRod(K_SW& sw, const ModelParams& params, int variant, int side, int b, double len)
{
    CheckRodArguments(variant, side, b, len);
    const RodLayout layout = LayoutOf(variant, side, b);

    // Three records are nodes without length or mass: b - 3 records share the length and b - 2
    // records (record 0 included) share the mass of the rod.
    const double dx = len / (b - 3);
    const double m = len * params.So * params.Po / (b - 2);

    sw.Elems.assign(b + 1, TElem{});
    int nodeCount = 0;
    for (int i = 0; i <= b; ++i) {
        ClearElement(sw, i);
        TElem& e = sw.Elems[i];
        const bool isNode = i == layout.nodes[0] || i == layout.nodes[1] || i == layout.nodes[2];
        if (isNode) {
            e.IsJoint = false;
            e.JointNo = nodeCount++;
            if (i > 0)
                InheritPosition(sw, i);
            continue;
        }
        if (i > 0) {
            e.Len = dx;
            e.Pos[0] = sw.Elems[i - 1].Pos[0] + dx;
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
        if (i == layout.clamped)
            Clamp(e);
    }
}

void BuildLink(K_SW& sw, std::int16_t p, std::int16_t k, std::int16_t q, std::int16_t k2)
{
    sw.Elems.assign(4, TElem{});

    TElem& first = sw.Elems[0];
    first.IsJoint = true;
    first.JointNo = 0;
    first.LinkChain = p;
    first.LinkJoint = k;

    ClearElement(sw, 1);
    TElem& compliance = sw.Elems[1];
    compliance.Len = -1.0; // marks the record that carries the link's compliances in Load
    for (int r = 0; r < 6; ++r)
        compliance.Load[r] = DefaultLinkCompliance[r];

    TElem& second = sw.Elems[2];
    second.IsJoint = true;
    second.JointNo = 1;
    second.LinkChain = q;
    second.LinkJoint = k2;
}
