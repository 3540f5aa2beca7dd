#pragma once

#include "solver/Real10.h"

#include <cassert>
#include <cstddef>
#include <cstdint>
#include <vector>

// The six rows of one section relation u = A*f + b (rows Wk, Wn, Wb, Vk, Vn, Vb), stored
// contiguously: a view into a RelationRows. A view lives until its storage is reset or refitted;
// debug builds check that at every use.
class Relation {
public:
    Real10* operator[](int r) const
    {
        assert(r >= 0 && r < 6);
        assert(*generation_ == born_ && "a view of a relation outlived a reset of its storage");
        return data_ + static_cast<std::size_t>(r) * width_;
    }
    int Width() const { return width_; }

private:
    friend class RelationRows;
    Relation(Real10* data, int width, const std::uint64_t* generation)
        : data_(data), width_(width), generation_(generation), born_(*generation)
    {
    }

    Real10* data_;
    int width_;
    const std::uint64_t* generation_;
    std::uint64_t born_;
};

// Storage of `count` relations of six rows and `width` columns each. Either sizing call ends the
// life of every view taken before it.
class RelationRows {
public:
    // Every value zero.
    void Reset(int count, int width)
    {
        data_.assign(static_cast<std::size_t>(count) * 6 * width, Real10(0));
        Sized(count, width);
    }
    // Room for the relations; their values are left to the caller to write before reading.
    void Fit(int count, int width)
    {
        const std::size_t size = static_cast<std::size_t>(count) * 6 * width;
        if (data_.size() < size)
            data_.resize(size);
        Sized(count, width);
    }
    Relation operator[](int j)
    {
        assert(j >= 0 && j < count_);
        return Relation(data_.data() + static_cast<std::size_t>(j) * 6 * width_, width_,
                        &generation_);
    }
    int Count() const { return count_; }
    int Width() const { return width_; }

private:
    void Sized(int count, int width)
    {
        count_ = count;
        width_ = width;
        ++generation_;
    }

    std::vector<Real10> data_;
    int count_ = 0;
    int width_ = 0;
    std::uint64_t generation_ = 0;
};
