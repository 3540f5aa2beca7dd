#pragma once

#include "model/FrequencyResponse.h"
#include "model/NaturalFrequency.h"
#include "model/Resonances.h"

#include <string>
#include <vector>

// A part of the range where the solver could not count (it fails at every frequency tried
// there): scanned for sign changes of the response instead, which can miss a natural frequency.
struct UncountedRange {
    double from = 0, to = 0; // rad/s
    std::string reason;      // the solver's failure
};

struct NaturalFrequencySearch {
    std::vector<NaturalFrequency> found; // in frequency order
    bool counted = false;                // false: found by a scan for sign changes, which can miss
    std::string note;                    // why the scan was used where the evaluators count
    bool cancelled = false;
    int counts = 0; // evaluations of the count
    int runs = 0;   // response runs beside the natural frequencies (not those of a scan)
    std::vector<FailedRuns> failures; // runs of a scan that failed, by reason
    bool anyComputed = true;          // false: a scan in which no run computed
    // Parts of a counted search that could not be counted, in frequency order; empty where the
    // whole range was counted.
    std::vector<UncountedRange> uncounted;
    // Above from where the evaluators count only from there (CountableFrom): nothing below it is
    // listed. 0 where the count starts at from.
    double countedFrom = 0;
};

// Natural frequencies between from and to, 0 <= from <= to, by bisection on the count of natural
// frequencies below w (the evaluators' CountModes), then a few runs beside each to tell whether
// the load excites it. The natural frequencies are first located by Brent's method on the
// structure's determinant (CountLog2Determinant), kept inside its brackets by the count, so that
// the bisection takes a count only where a midpoint lies within a located one: the brackets are
// the bisection's, at a fraction of its counts, wherever the count does not change more than
// once through a natural frequency (where rounding makes it do that, inside a bracket of a few
// PairBracket, the bracket may be another of its changes). The brackets, and so the result, are
// the same on any number of threads. Counting starts at no less than to * RelativeWidth, so a
// mode below that (a rigid-body mode, at zero) is not listed. Where the evaluators cannot count,
// the response is scanned at scanPoints frequencies for sign changes instead (FindResonances),
// which misses a pole that lies between two scan points together with a zero of the response,
// and two poles closer than the scan step; the scan is also used, with a note, where the solver
// fails to count at every frequency tried near one point. Counting starts at no less than the
// evaluators' CountableFrom either, which the result gives as countedFrom. Throws std::invalid_argument for a
// wrong range or for inputs a run rejects.
NaturalFrequencySearch FindNaturalFrequencies(double from, double to,
                                              const EvaluatorFactory& factory, int threads,
                                              SweepControl& control, int scanPoints = 2000);
