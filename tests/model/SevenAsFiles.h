#pragma once

#include "model/JointInputs.h"
#include "model/ModelParams.h"
#include "model/Structures.h"
#include "model/UserStructure.h"

#include <memory>

// A built-in structure as a structure file describes it, by the record layout rule: the rods
// along +x (rod b of the side-by-side structures below rod a), their node places, clamps, joints
// of the structure's coupling and its load of that kind.
inline std::shared_ptr<const UserStructure> SevenAsFile(Variant variant, const ModelParams& params,
                                                        LoadKind kind,
                                                        const FixedJointInputs& inputs)
{
    const StructureDescription& d = DescriptionOf(variant);
    auto s = std::make_shared<UserStructure>();
    s->name = d.name;
    s->model.area = params.So;
    s->model.inertia = params.Jo;
    s->model.young = params.Eo;
    s->model.shear = params.Go;
    s->model.density = params.Po;
    s->model.segment = params.L / (params.kE - NodesPerRod);
    const double L = params.L;
    for (int r = 0; r < d.rodCount; ++r) {
        const RodDescription& rod = d.rods[r];
        UserRod user;
        user.name = rod.side == 0 ? "a" : "b";
        const double length = rod.lengthFactor * L;
        // Rod b starts where rod a ends in line, or at rod a's first joint beside it.
        const double x0 = r == 0             ? 0
                          : d.rodsSideBySide ? d.rods[0].nodes[d.joints[0].aNode] * L
                                             : L;
        const double y = r == 1 && d.rodsSideBySide ? -0.1 : 0;
        user.from = {x0, y, 0};
        user.to = {x0 + length, y, 0};
        for (double node : rod.nodes)
            user.nodes.push_back(node * L);
        s->rods.push_back(user);
        if (rod.clamped != ClampedEnd::None)
            s->supports.push_back({{r, rod.clamped == ClampedEnd::First ? 0 : length}, true, {}});
    }
    for (int k = 0; k < d.jointCount; ++k) {
        UserJoint joint;
        joint.a = {0, d.rods[0].nodes[d.joints[k].aNode] * L};
        joint.b = {1, d.rods[1].nodes[d.joints[k].bNode] * L};
        joint.kind = d.coupling == Coupling::Rigid   ? JointKind::Rigid
                     : d.coupling == Coupling::Hinge ? JointKind::Hinge
                                                     : JointKind::Link;
        joint.transmit = inputs.hinge;
        joint.compliances = inputs.compliances[k];
        s->joints.push_back(joint);
    }
    UserLoad load;
    load.entry = DescriptionOf(kind).loadEntry;
    load.amplitude = params.Q;
    const RodDescription& first = d.rods[0];
    const double fromClamp = params.eQ * s->model.segment;
    load.at = {0, d.load == LoadPoint::FreeEnd         ? 0
                  : first.clamped == ClampedEnd::First ? fromClamp
                                                       : first.lengthFactor * L - fromClamp};
    s->loads.push_back(load);
    return s;
}
