#pragma once

#include "model/ResultTable.h"

// How a natural mode's table is scaled and what the picture tells of it.

// The quantity whose largest amplitude the normalisation makes 1: the deflection (Wn, Wk),
// or, where the structure does not deflect (torsion alone), the rotation (Vb, Vk).
enum class ModeNormal { Deflection, Rotation };

struct ModeShape {
    double w = 0; // rad/s, the natural frequency
    ModeNormal normal = ModeNormal::Deflection;
    int index = 1, of = 1; // which of the modes that share the frequency
    bool shown = true;     // false: it moves only across the picture's plane (Wb, Vn)
};

// The distance between the furthest two records of the table along the rods, m.
double StructureExtent(const ResultTable& Res);

// The kind a mode is normalised by: its deflection, unless the deflections are rounding beside
// its rotations (a mode that only turns), counted over the structure's extent (m).
ModeNormal NormalOf(double largestDeflection, double largestRotation, double extent);

// The largest magnitude among the table's deflections (Wn, Wk; else, see NormalOf, among its
// rotations Vb, Vk), with the sign of the first of its peaks as large as it (to 1e-3: a
// symmetric mode's two ends differ by rounding), columns in that order, then rows; and which
// kind it is. Throws std::invalid_argument when nothing moves or a value is not finite.
double ModeShapeReference(const ResultTable& Res, ModeNormal& normal);
