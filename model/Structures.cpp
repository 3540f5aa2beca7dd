/*
 * Turns the constant structure descriptions into record indices and table rows for given model
 * parameters. LayoutOf looks up the description, derives the segments per length L from the
 * refined kE, builds the rods, stacks their rows one after another and places the load on the
 * first. The index lookups and the refinement check throw before a bad value can reach a table or
 * a layout.
 */
#include "model/Structures.h"

#include <cmath>
#include <stdexcept>
#include <string>

namespace {

// Segments over a stretch of `units` lengths L, at segmentsPerL segments per L.
int SegmentsOver(double units, int segmentsPerL)
{
    // Rounds because a product such as 1.9 * 80 may fall just short of a whole number, and
    // truncation would then lose a segment.
    return static_cast<int>(std::lround(units * segmentsPerL));
}

RodLayout RodOf(const RodDescription& rod, const ModelParams& params, int segmentsPerL)
{
    RodLayout layout;
    layout.side = rod.side;
    layout.length = rod.lengthFactor * params.L;
    // Record 0 and one record per segment, with the node records among them.
    layout.lastIndex = SegmentsOver(rod.lengthFactor, segmentsPerL) + NodesPerRod;
    // Record 0 and j earlier node records precede node j: at 80 segments per L, nodes at 0.5, 0.75
    // and 1.0 become records 41, 62 and 83.
    for (int j = 0; j < NodesPerRod; ++j)
        layout.nodes[j] = SegmentsOver(rod.nodes[j], segmentsPerL) + 1 + j;
    layout.clamped = rod.clamped == ClampedEnd::First ? 0
                     : rod.clamped == ClampedEnd::Last ? layout.lastIndex
                                                       : -1;
    return layout;
}

// The segment record that ends `segments` segments from record 0: the node records before it
// push it on.
int SegmentRecord(const RodLayout& rod, int segments)
{
    // Needs the nodes in ascending order, as each is compared with the record already pushed on:
    // with nodes 1, 22 and 43, 60 segments give 61, 62, then 63.
    int record = segments;
    for (int node : rod.nodes)
        if (node <= record)
            ++record;
    return record;
}

int LoadedRecord(const StructureDescription& d, const RodLayout& rod, const ModelParams& params)
{
    if (d.load == LoadPoint::FreeEnd)
        return 0;
    if (rod.clamped == 0)
        return SegmentRecord(rod, RefinedEQ(params));
    // The clamp is at the last record, so eQ counts back from there; an eQ beyond the rod gives a
    // negative record, which PutLoad refuses.
    const int segments = rod.lastIndex - NodesPerRod;
    return SegmentRecord(rod, segments - RefinedEQ(params));
}

int Refinement(const ModelParams& params)
{
    if (params.refine < 1 || params.refine > MaxRefinement)
        throw std::invalid_argument("The refinement must be a whole number from 1 to " +
                                    std::to_string(MaxRefinement) + ", not " +
                                    std::to_string(params.refine));
    return params.refine;
}

} // namespace

Variant VariantAt(int index)
{
    if (index < 0 || index >= VariantCount)
        throw std::invalid_argument("Variant " + std::to_string(index) + " is not one of 0.." +
                                    std::to_string(VariantCount - 1));
    return AllVariants[index];
}

LoadKind LoadKindAt(int index)
{
    if (index < 0 || index >= LoadKindCount)
        throw std::invalid_argument("Load kind " + std::to_string(index) +
                                    " is not one of 0 (Qn), 1 (Mb), 2 (Mk), 3 (Qk)");
    return AllLoadKinds[index];
}

const StructureDescription& DescriptionOf(Variant variant)
{
    // The trip through the index range-checks a value cast into the enumeration before it selects
    // an entry.
    return Structures[IndexOf(VariantAt(IndexOf(variant)))];
}

const LoadKindDescription& DescriptionOf(LoadKind load)
{
    return LoadKinds[IndexOf(LoadKindAt(IndexOf(load)))];
}

int LinkCount(Variant variant)
{
    const StructureDescription& d = DescriptionOf(variant);
    // Rods that meet directly have a joint but no link, so "AB" gives 0.
    return d.coupling == Coupling::Links ? d.jointCount : 0;
}

StructureLayout LayoutOf(Variant variant, const ModelParams& params)
{
    const StructureDescription& d = DescriptionOf(variant);
    const int segmentsPerL = RefinedKE(params) - NodesPerRod;
    StructureLayout layout;
    layout.variant = variant;
    layout.coupling = d.coupling;
    layout.links = LinkCount(variant);
    int row = 0;
    for (int r = 0; r < d.rodCount; ++r) {
        RodLayout rod = RodOf(d.rods[r], params, segmentsPerL);
        for (int k = 0; k < d.jointCount; ++k)
            rod.joints.push_back(rod.nodes[r == 0 ? d.joints[k].aNode : d.joints[k].bNode]);
        rod.firstRow = row;
        // Record 0 takes a row too: a first rod with lastIndex 83 puts the second at row 84.
        row += rod.lastIndex + 1;
        layout.rods.push_back(rod);
    }
    layout.rows = row;
    layout.loadedRecord = LoadedRecord(d, layout.rods[0], params);
    layout.loadedRow = layout.rods[0].firstRow + layout.loadedRecord;
    return layout;
}

int RefinedKE(const ModelParams& params)
{
    // Only segments multiply, the three node records do not: kE 83 at refinement 2 gives 80 * 2 +
    // 3 = 163.
    return (params.kE - NodesPerRod) * Refinement(params) + NodesPerRod;
}

int RefinedEQ(const ModelParams& params)
{
    return params.eQ * Refinement(params);
}
