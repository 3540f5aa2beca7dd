/*
 * Holds a matrix whose size is set at run time; indexing yields a bare row pointer, so callers
 * keep both indices in range.
 */
#pragma once

#include "solver/Real10.h"

#include <cstddef>
#include <vector>

// A dense row-major matrix of Real10 with rows kept contiguous.
class RealMatrix {
public:
    RealMatrix() = default;
    RealMatrix(int rows, int cols) { Resize(rows, cols); }

    // Discards the old values even when the size stays the same; row pointers have to be taken
    // again afterwards.
    void Resize(int rows, int cols)
    {
        rows_ = rows;
        cols_ = cols;
        data_.assign(static_cast<std::size_t>(rows) * cols, Real10(0));
    }
    int Rows() const { return rows_; }
    int Cols() const { return cols_; }
    Real10* operator[](int r) { return data_.data() + static_cast<std::size_t>(r) * cols_; }
    const Real10* operator[](int r) const { return data_.data() + static_cast<std::size_t>(r) * cols_; }

private:
    int rows_ = 0;
    int cols_ = 0;
    std::vector<Real10> data_;
};
