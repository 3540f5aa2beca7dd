#pragma once

#include "model/FrequencyResponse.h"
#include "model/ResultTable.h"
#include "model/UserStructure.h"
#include "solver/K_SW.h"

#include <memory>

// Runs of a structure file's structure. This first form computes one rod under the program's
// conventions, held by clamps at its ends, with three node places and its loads; any other
// structure is refused with a message saying so. One block of table rows per rod, in the file's
// order, record 0 at the rod's `from` end.
class StructureRuns {
public:
    // Every segment cut into `refine` equal ones (1..MaxRefinement).
    explicit StructureRuns(std::shared_ptr<const UserStructure> structure, int refine = 1);

    // The result table at w, rad/s. Throws std::invalid_argument for a structure this form does
    // not compute, the solver's FloatingPointError for a failed run.
    ResultTable Run(double w);

    // The number of natural frequencies below w plus a constant of the structure.
    int CountModes(double w);

private:
    void Build();

    std::shared_ptr<const UserStructure> structure_;
    int refine_;
    Chain chain_;
    K_SW solver_;
};

// Point evaluators over StructureRuns for the sweep and the count of natural frequencies.
EvaluatorFactory StructureEvaluatorFactory(const RunSettings& settings);
