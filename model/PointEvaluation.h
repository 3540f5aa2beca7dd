#pragma once

#include "model/FrequencyResponse.h"
#include "model/ResultTable.h"

#include <functional>

// The steps every point evaluator shares.

// The point at w of a run that returns its table and sets the driving point: the table's maxima,
// or, where the run throws, its reason (a zero pivot marked as such). std::bad_alloc is no
// failure of the frequency and passes on.
ResponsePoint EvaluatedPoint(double w, const std::function<ResultTable(double& drivingPoint)>& run);

// Whether the load drives the natural frequency f, from the mode shapes of the runs of settings.
Excitation ExcitationByModes(const RunSettings& settings, const NaturalFrequency& f);
