#pragma once

#include "model/JointInputs.h"
#include "model/ModelParams.h"
#include "model/Structures.h"
#include "model/UserStructure.h"

#include <memory>

// The user's inputs of a run: the structure, the kind of load, the frequency, the hinge, the
// link compliances and the model parameters with the refinement. The main window edits one and
// every run copies it when it starts, so that every thread works on its own values; the session
// stores it, ksw-cli's options and the Python module's arguments are read into it.
struct RunSettings {
    Variant variant = Variant::A;
    LoadKind load = LoadKind::Qn;
    double w = 0; // circular frequency of the load, rad/s
    FixedJointInputs joints;
    ModelParams params;
    std::shared_ptr<const UserStructure> structure; // set: a structure file's; variant and QM unused
};

// Every input equal.
bool operator==(const RunSettings& a, const RunSettings& b);
inline bool operator!=(const RunSettings& a, const RunSettings& b)
{
    return !(a == b);
}
