#pragma once

#include "model/FrequencyResponse.h"

#include <vector>

// A natural frequency located by the sign change of the driving-point response through
// infinity, or a zero of the response (an anti-resonance), refined to a relative bracket width
// of RelativeWidth. A run that breaks down on a zero pivot where the response changes sign (an
// exactly singular system) is itself taken as the resonance.
struct SpectralPoint {
    double w = 0; // rad/s, the middle of the final bracket
    double lo = 0, hi = 0;
    bool failedRun = false;
};

struct ResonanceSearch {
    std::vector<SpectralPoint> resonances;
    std::vector<SpectralPoint> antiResonances;
    // The frequencies, of the sweep and of the refinement, whose run failed and that are no
    // resonance: an overflow, an invalid operation, a zero pivot without a sign change.
    std::vector<FailedRuns> failures;
    bool cancelled = false;
};

constexpr double RelativeWidth = 1e-9;

// Locates the resonances and anti-resonances between the points of a computed sweep (in
// frequency order). Each bracket is refined with its own evaluator, on up to `threads` threads.
// Throws what ParallelEvaluate throws.
ResonanceSearch FindResonances(const std::vector<ResponsePoint> &sweep,
                               const EvaluatorFactory &factory, int threads, SweepControl &control);
