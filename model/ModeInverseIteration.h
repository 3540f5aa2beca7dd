#pragma once

#include "model/IterationShapes.h"
#include "model/NaturalFrequency.h"
#include "model/RunResult.h"

#include <functional>
#include <vector>

// What the inverse iteration needs of the runs of a structure, the seven's or a file's.
struct ModeRuns {
    std::function<RunResult(double w)> run; // with the load field
    std::function<int(double w)> count;     // CountModes
    std::vector<RecordRow>* loadField = nullptr;
    ModeLoads loads;
};

// The shapes of the modes of f (max(f.modes, 1) of them, mass-orthonormal, with their forces
// and tables) from inverse iteration as far below f as its neighbours allow, and the records'
// inertias. The counts that known gives are not taken again. Throws std::invalid_argument where
// the solver fails at every shift tried or the shapes cannot be separated.
std::vector<IterationShape> IterateModeShapes(const ModeRuns& runs, const NaturalFrequency& f,
                                              const KnownCount& known, RecordRows& inertias);

// The motions of the same shapes from as few steps as tell whether the load drives the modes,
// the shift nearer f. The inertias and the extent (m) of the structure's records, where still
// empty, are taken from a run with the structure's own load. Throws as IterateModeShapes does.
std::vector<IterationShape> IterateShareShapes(const ModeRuns& runs, const NaturalFrequency& f,
                                               const KnownCount& known, RecordRows& inertias,
                                               double& extent);
