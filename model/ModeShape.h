#pragma once

#include "model/ResultTable.h"

// The shape of a natural mode, read from the forced response just beside its resonance, where
// that mode dominates the response; the load then sets only its size and sign, which the
// normalisation removes.

// Relative distance of the run from the resonance: far enough for a finite response, near
// enough for the other modes to be a millionth of it.
constexpr double ModeShapeOffset = 1e-6;

// The frequency of the run that shows the mode of a resonance at w, rad/s.
constexpr double ModeShapeFrequency(double resonance) { return resonance * (1 + ModeShapeOffset); }

// The quantity whose largest amplitude the normalisation makes 1: the deflection (Wn, Wk),
// or, where the structure does not deflect (torsion alone), the rotation (Vb, Vk).
enum class ModeNormal { Deflection, Rotation };

struct ModeShape {
    double w = 0; // rad/s, of the run
    ModeNormal normal = ModeNormal::Deflection;
};

// The distance between the furthest two records of the table along the rods, m.
double StructureExtent(const ResultTable& Res);

// The kind a mode is normalised by: its deflection, unless the deflections are rounding beside
// its rotations (a mode that only turns), counted over the structure's extent (m).
ModeNormal NormalOf(double largestDeflection, double largestRotation, double extent);

// The value NormaliseModeShape divides by, and which kind it normalises; throws as it does.
double ModeShapeReference(const ResultTable& Res, ModeNormal& normal);

// Scales Wn..Nk of the data rows of Res by one factor, so that the largest magnitude among the
// deflections (else among the rotations) becomes 1, and the first of the peaks as large as it
// (to 1e-3) positive; X and the record numbers stay.
// Returns which kind it normalised. Throws std::invalid_argument when neither moves or a value
// is not finite.
ModeNormal NormaliseModeShape(ResultTable& Res);
