#pragma once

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

UserStructure WithOverrides(UserStructure structure, const StructureOverrides& overrides);

// Throws std::invalid_argument when the structure's segments, each cut into `refine` equal ones,
// come to more than MaxSegments: a run would not fit the memory a structure may take.
void CheckRefinedSize(const UserStructure& structure, int refine);
