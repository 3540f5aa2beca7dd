#pragma once

#include "solver/ElementRecord.h"

#include <array>
#include <vector>

enum ResColumn { ResX = 0, ResWn, ResVb, ResMb, ResNn, ResMk, ResVk, ResWk, ResNk, ResNum };

// The largest absolute value of Wn, Vb, Mb, Nn, Mk, Vk, Wk, Nk (columns 1 to 8), in that order.
using QuantityMaxima = std::array<double, 8>;

// The result table of a run: ten columns of equal length, one row per element record, the rods'
// records one rod after the other. Rod r (from 0) holds rows RodBegin(r) .. RodEnd(r) - 1.
struct ResultTable {
    std::array<std::vector<double>, 10> col;
    std::vector<int> rodStart; // the first row of each rod

    int Rows() const { return static_cast<int>(col[0].size()); }
    bool Empty() const { return col[0].empty(); }
    int Rods() const { return static_cast<int>(rodStart.size()); }
    int RodBegin(int r) const { return rodStart[r]; }
    int RodEnd(int r) const { return r + 1 < Rods() ? rodStart[r + 1] : Rows(); }
};

// Appends the records as the rows of one more rod.
void AppendRod(ResultTable& Res, const std::vector<TElem>& records);

// The largest absolute values of the quantities over every row; 0 for an empty table.
QuantityMaxima MaximaOf(const ResultTable& Res);
