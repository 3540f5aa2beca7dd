#pragma once

#include "solver/ElementRecord.h"

#include <array>
#include <vector>

// The result table of the last run: ten columns of equal length. Row 0 is scratch for the
// plot's maxima and scales, rows 1..H-1 hold one element record each (first rod, then the
// second), row H is a spare row of zeros.
enum ResColumn { ResX = 0, ResWn, ResVb, ResMb, ResNn, ResMk, ResVk, ResWk, ResNk, ResNum };

struct ResultTable {
    std::array<std::vector<double>, 10> col;

    // Last row index; -1 while the table is empty.
    int H() const { return static_cast<int>(col[0].size()) - 1; }
    bool Empty() const { return col[0].empty(); }
};

// Copies the records into Res: mode 2 appends behind the previous collection, any other mode
// starts a fresh table. Appending to an empty table starts it fresh.
void CollectResults(ResultTable& Res, const std::vector<TElem>& elems, int mode);

// Row 0 of columns 1..8 := the largest absolute value of the column (row 0 of column 0 := 0).
void ComputeMaxima(ResultTable& Res);

// Row 0 of columns 1..8 := 60 / maximum where the maximum is above 0, else stays 0.
void ComputeScales(ResultTable& Res);
