#pragma once

#include "model/ResultTable.h"
#include "solver/Chain.h"

#include <vector>

// What a run gives: its result table, the largest amplitude of each quantity over it, and the
// solved chains of the rods, in the order of the table's rods.
struct RunResult {
    ResultTable table;
    QuantityMaxima maxima{};
    std::vector<Chain> rods;
};
