#pragma once

#include "model/FrequencyResponse.h"
#include "model/NaturalFrequencies.h"
#include "model/NaturalModes.h"
#include "model/ResultTable.h"

#include <pybind11/pybind11.h>

#include <vector>

// The results of the computations as Python dicts of NumPy arrays, keys in the order of the
// command line's CSV columns.

// {"rod": int32, "n": int32, "x": ..., "Wn": ..., ..., "Nk": ...}: one element per record, in
// the rows of ResultTableText.
pybind11::dict TableArrays(const ResultTable& Res);

// {"w": ..., "Wn": ..., ..., "Nk": ..., "error": [str, ...]}: the eight maxima NaN and the
// reason in "error" where a point's run failed, "" where it computed.
pybind11::dict SweepArrays(const std::vector<ResponsePoint>& points);

// {"w": ..., "modes": int32, "excitation": [str, ...], "complete": bool, "uncounted": [{"from",
// "to", "reason"}, ...], "note": str}: every natural frequency found where all, else only
// those the load excites, as the command line lists them; modes 0 where a scan found one and
// could not count.
pybind11::dict NaturalFrequencyArrays(const NaturalFrequencySearch& search, bool all);

// {"table": TableArrays, "w", "index", "of", "scale": "deflection" | "rotation", "driven",
// "shown"}.
pybind11::dict ModeArrays(const NaturalMode& mode);
