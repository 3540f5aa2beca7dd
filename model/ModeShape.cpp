#include "model/ModeShape.h"

#include <algorithm>
#include <cmath>
#include <initializer_list>
#include <stdexcept>

namespace {

// Peaks within this fraction of the largest count as equal: the two ends of a symmetric
// structure's mode differ only by the other modes' share, about 1e-6.
constexpr double EqualPeaks = 1e-3;

// Deflections below this times the rotations times the structure's extent are the rounding of
// a mode that only turns: the solver's relative error near a natural frequency is about 1e-9.
constexpr double RoundingDeflection = 1e-6;

// The largest magnitude of the columns over every row, with the sign of
// the first value (columns in the order given, then rows) that comes within EqualPeaks of it, so
// that a mode with two equal peaks of opposite sign is turned the same way on either side of its
// resonance. 0 if all are 0, not finite if one is not.
double LargestOf(const ResultTable& Res, std::initializer_list<ResColumn> columns)
{
    double largest = 0;
    for (ResColumn c : columns)
        for (int i = 0; i < Res.Rows(); ++i) {
            const double v = Res.col[c][i];
            if (!std::isfinite(v))
                return v;
            largest = std::max(largest, std::fabs(v));
        }
    for (ResColumn c : columns)
        for (int i = 0; i < Res.Rows(); ++i)
            if (std::fabs(Res.col[c][i]) >= largest * (1 - EqualPeaks))
                return std::copysign(largest, Res.col[c][i]);
    return 0;
}

} // namespace

double ModeShapeReference(const ResultTable& Res, ModeNormal& normal)
{
    const double deflection = LargestOf(Res, {ResWn, ResWk});
    const double rotation = LargestOf(Res, {ResVb, ResVk});
    normal = NormalOf(std::fabs(deflection), std::fabs(rotation), StructureExtent(Res));
    const double reference = normal == ModeNormal::Deflection ? deflection : rotation;
    if (!std::isfinite(reference))
        throw std::invalid_argument("The mode shape holds a value that is not a finite number");
    if (reference == 0)
        throw std::invalid_argument("The structure does not move at this frequency: no mode shape");
    return reference;
}

ModeNormal NormalOf(double largestDeflection, double largestRotation, double extent)
{
    return largestDeflection <= RoundingDeflection * extent * largestRotation
               ? ModeNormal::Rotation
               : ModeNormal::Deflection;
}

double StructureExtent(const ResultTable& Res)
{
    double lo = 0, hi = 0;
    for (int i = 0; i < Res.Rows(); ++i) {
        lo = std::min(lo, Res.col[ResX][i]);
        hi = std::max(hi, Res.col[ResX][i]);
    }
    return hi - lo;
}

