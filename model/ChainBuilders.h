#pragma once

#include "model/ModelParams.h"
#include "model/Structures.h"
#include "solver/Chain.h"

#include <array>
#include <cstdint>
#include <vector>

// The clamp of the seven structures is a set of very stiff springs to the ground: N/m along k,
// then along n and b and N*m/rad about k, n, b.
constexpr double AxialClampStiffness = 1e16;
constexpr double ClampStiffness = 1e8;

// One straight rod: records 0..rod.lastIndex over rod.length (m), the node
// records and the clamped record where rod says. Throws std::invalid_argument for a length that
// is not a positive number, or node records that do not rise from 1 to the last record with a
// segment before them and off the clamped record.
Chain BuildRod(const ModelParams& params, const RodLayout& rod);

// The four-record chain of one elastic link: record 0 is its joint with joint k of chain
// p, record 2 its joint with joint k2 of chain q, record 1 carries the default compliances.
Chain BuildLink(std::int16_t p, std::int16_t k, std::int16_t q, std::int16_t k2);

// Adds the load field's rows firstRow..firstRow + N (six amplitudes Nk..Mb per record, N the
// chain's last record) to the loads of the chain's records. Throws std::invalid_argument where
// the field has fewer rows.
void AddLoadField(Chain& chain, const std::vector<std::array<double, 6>>& field, int firstRow);

// Whether two load fields (or other rows of six values) are equal bit for bit: a zero's sign,
// too, may tell in a result.
bool SameBits(const std::vector<std::array<double, 6>>& a,
              const std::vector<std::array<double, 6>>& b);
