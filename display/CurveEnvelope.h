#pragma once

#include <cstddef>
#include <vector>

// The points of a curve that its plot needs, however many it has. The curve is sampled at
// increasing x; the plot spans x0..x1 in `columns` pixel columns (x already on the axis's scale:
// the logarithm for a logarithmic axis). Within each column it keeps the first, the lowest, the
// highest and the last point, in their order, so the line drawn through them covers the same
// pixels as the line through all; a point beyond x0..x1 is a column of its own side. Returns
// the indices kept, increasing. A curve of no more than four points a column is kept whole.
std::vector<std::size_t> EnvelopePoints(const std::vector<double>& x, const std::vector<double>& y,
                                        double x0, double x1, int columns);
