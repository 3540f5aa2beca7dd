#pragma once

#include <vector>

// A text to write centred over a point of a horizontal axis, in pixels.
struct AxisLabel {
    double at = 0;    // the centre
    double width = 0; // of the text
    int rank = 0;     // lower goes first where labels compete for room
};

// The row each label is written in (0 the top, up to rows - 1), or -1 where it does not fit:
// labels are taken by rank, then by position, and each goes to the highest row where it keeps
// `gap` pixels from every label placed before it. So the labels shown never overlap, the ones
// that rank higher are kept, and the same labels always give the same placement.
std::vector<int> PlaceLabels(const std::vector<AxisLabel>& labels, int rows, double gap);
