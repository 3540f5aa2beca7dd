#pragma once

#include <functional>
#include <optional>

// Whether the load drives a natural frequency: it does work on one of its modes (Excited) or on
// none (NotExcited); Unknown where no mode shape could be had.
enum class Excitation { Excited, NotExcited, Unknown };

// One natural frequency, or several closer than the bracket (the two bending planes of a rod
// of square section share theirs), bracketed to a relative width of RelativeWidth or less.
struct NaturalFrequency {
    double w = 0; // rad/s, the middle of the bracket
    double lo = 0, hi = 0;
    int modes = 1; // how many; 0 where a scan found the frequency and could not count
    Excitation excitation = Excitation::Unknown;
};

// The count of natural frequencies below w (plus the structure's constant) where a search
// already knows it without counting, or nothing.
using KnownCount = std::function<std::optional<int>(double w)>;
