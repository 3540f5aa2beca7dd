#pragma once

#include "cli/BatchCase.h"

#include <string>

// The result lines of a batch: one JSON object each, without the newline, numbers written as
// the shortest text that reads back to the same double.

// Each begins with the line's number and, where the line has one, its "id" (JSON text, see
// ReadBatchCase): {"line": 3, "id": "case-7", ...}.

// Runs the case, the sweep and the resonance search on one thread, and writes what it found:
//   {"line": 1, "maxima": {"Wn": ..., "Vb": ..., ... "Nk": ...}} for a single run, with
//       "table": {"columns": ["rod", "n", "x", "Wn", ...], "rows": [[1, 0, 0, ...], ...]} when asked;
//   {"line": 1, "sweep": [{"w": ..., "maxima": {...}}, {"w": ..., "error": "..."}, ...]};
//   {"line": 1, "resonances": [...]}, or with "all": {"line": 1, "natural_frequencies":
//       [{"w": ..., "modes": 2, "load": "not excited"}, ...]}; either with
//       "uncounted": [{"from": ..., "to": ..., "reason": "..."}, ...] where a stretch of the
//       range could not be counted (scanned instead), and complete then false; and with
//       "counted_from": W where the structure is counted only from W on (a pinned support);
//   {"line": 1, "mode": {"w": ..., "index": 1, "of": 2, "scaled": "deflection", "driven": true,
//       "table": {...}}} for "mode".
// Throws the error of a run that fails, saying where (see RunPlace).
std::string CaseResult(long line, const std::string& id, const BatchCase& c, bool& complete);

// {"line": 2, "error": "..."}
std::string ErrorResult(long line, const std::string& id, const std::string& message);

// The result line of the batch's line `line` that holds text: its case's result, or the error
// result where it holds no case that runs (failed then set, as where a resonance search left a
// stretch uncounted); empty for a blank line (only white space), which holds no case. Never
// throws for the line's own failure.
std::string BatchLineResult(const std::string& text, long line, bool& failed);
