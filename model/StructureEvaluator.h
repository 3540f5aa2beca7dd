#pragma once

#include "model/FrequencyResponse.h"

// The point evaluators of settings.structure (which must be set), at settings.params.refine.
// Lays the structure out once, so a structure that cannot be laid out throws
// std::invalid_argument here, before any thread starts.
EvaluatorFactory StructureEvaluatorFactory(const RunSettings& settings);
