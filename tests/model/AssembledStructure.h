#pragma once

#include "../solver/AssembledModel.h"

#include "model/StructureChains.h"
#include "model/StructureLayout.h"
#include "model/UserStructure.h"

#include <vector>

// A structure of the user's own as an independent model: its rods' records (as the runs build
// them) assembled the textbook way (AssembledModel), each rod's bodies in its own axes, the joints
// tying the motions of two rods through the turn between their axes, a link as its own chain in
// the axes of its point a's rod.

// F * R^T: R's components in F's axes.
inline AssembledModel::Mat3 TurnBetween(const JointAxes& f, const JointAxes& r)
{
    AssembledModel::Mat3 t{};
    for (int a = 0; a < 3; ++a)
        for (int b = 0; b < 3; ++b)
            for (int j = 0; j < 3; ++j)
                t[a][b] += static_cast<long double>(f[a][j]) * r[b][j];
    return t;
}

// The assembled model of the structure at refinement `refine`, at w (w != 0).
inline AssembledModel AssembledStructure(const UserStructure& s, int refine, double w)
{
    const UserStructureLayout layout = LayoutOfStructure(s, refine);
    AssembledModel model;
    std::vector<std::vector<AssembledModel::Point>> rods;
    for (int r = 0; r < static_cast<int>(s.rods.size()); ++r) {
        Chain chain = BuildStructureRod(s, layout, r);
        MarkStructureJoints(chain, s, layout, r, false);
        rods.push_back(model.AddChain(chain.records, w));
    }
    for (size_t j = 0; j < s.joints.size(); ++j) {
        const UserJoint& joint = s.joints[j];
        const JointPlace& place = layout.joints[j];
        const JointAxes& A = layout.rods[joint.a.rod].axes;
        const JointAxes& B = layout.rods[joint.b.rod].axes;
        const AssembledModel::Point& a = rods[joint.a.rod][place.aRecord];
        const AssembledModel::Point& b = rods[joint.b.rod][place.bRecord];
        if (joint.kind == JointKind::Link) {
            const auto link =
                model.AddChain(BuildStructureLink(s, layout, static_cast<int>(j)).records, w);
            for (int c = 0; c < 6; ++c) {
                model.TieTurned(link[0], a, TurnBetween(A, A), c);
                model.TieTurned(link[2], b, TurnBetween(A, B), c);
            }
            continue;
        }
        for (int c = 0; c < 6; ++c)
            if (joint.kind == JointKind::Rigid || joint.transmit[c])
                model.TieTurned(a, b, TurnBetween(A, B), c);
    }
    return model;
}
