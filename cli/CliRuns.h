#pragma once

#include "cli/CliOptions.h"
#include "model/FrequencyResponse.h"
#include "model/NaturalFrequencies.h"
#include "model/NaturalModes.h"
#include "model/RunResult.h"

#include <vector>

// The computations a command line asks for. The sweep and the resonance search run on `threads`
// threads (0: one per core). Each throws the error of a run that fails.

// What failed, for a message: the structure, with the frequency of a single run ("A at w = 5").
std::string RunPlace(const CliOptions& options);

// The run at options.run.w.
RunResult SingleRun(const CliOptions& options);

// The frequency response over options.sweep, its part options.part of options.parts; a frequency
// whose run failed keeps its error.
std::vector<ResponsePoint> SweepRun(const CliOptions& options, int threads);

// Whether the load excites a natural frequency, as --all writes it: "excited", "not excited" or
// "unknown".
const char* ExcitationText(Excitation e);

// The natural frequencies between options.sweep.from and .to (options.scanPoints: the scan where
// they cannot be counted).
NaturalFrequencySearch ResonanceRun(const CliOptions& options, int threads);

// Relative distance from options.run.w within which --mode looks for the natural frequency.
constexpr double ModeSearchWidth = 1e-6;

// Mode options.modeIndex of the natural frequency nearest options.run.w. Throws
// std::runtime_error where there is none within ModeSearchWidth, or fewer modes.
NaturalMode ModeShapeRun(const CliOptions& options, int threads);
