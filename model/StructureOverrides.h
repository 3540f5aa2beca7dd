#pragma once

#include "model/EditableParams.h"
#include "model/ModelParams.h"
#include "model/UserStructure.h"

#include <optional>

// What a command line or a batch case changes of a structure file, so that a study can vary a
// file's model without editing it.
struct StructureOverrides {
    // Replace the file's model defaults; a rod with its own value keeps it.
    SectionValues model;
    std::optional<int> loadEntry;    // every load's direction, 0..5 for Qk, Qn, Qb, Mk, Mn, Mb
    std::optional<double> amplitude; // every load's amplitude (N or N*m), the load's sign kept
};

// The model parameter `param` given the value: a section value replaces the file's default, the
// amplitude every load's.
void Override(StructureOverrides& overrides, const EditableParam& param, double value);

// The window's model parameters as overrides: each one that differs from `untouched` is given,
// as an option typed on the command line is.
StructureOverrides OverridesOf(const ModelParams& params, const ModelParams& untouched);

UserStructure WithOverrides(UserStructure structure, const StructureOverrides& overrides);

// Throws std::invalid_argument when the structure's segments, each cut into `refine` equal ones,
// come to more than MaxSegments: a run would not fit the memory a structure may take.
void CheckRefinedSize(const UserStructure& structure, int refine);
