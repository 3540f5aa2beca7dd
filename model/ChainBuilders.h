#pragma once

#include "model/ModelParams.h"
#include "model/Structures.h"
#include "solver/K_SW.h"

#include <array>
#include <cstdint>
#include <vector>

// The clamp of the seven structures is a set of very stiff springs to the ground: N/m along k,
// then along n and b and N*m/rad about k, n, b.
constexpr double AxialClampStiffness = 1e16;
constexpr double ClampStiffness = 1e8;

// Record i := cleared, with Num = i.
void ClearElement(K_SW& sw, int i);

// Record i takes the position of record i - 1.
void InheritPosition(K_SW& sw, int i);

// Lays out one straight rod in sw.Elems: records 0..rod.lastIndex over rod.length (m), the node
// records and the clamped record where rod says. Throws std::invalid_argument for a length that
// is not a positive number, or node records that do not rise from 1 to the last record with a
// segment before them and off the clamped record.
void BuildRod(K_SW& sw, const ModelParams& params, const RodLayout& rod);

// Lays out the four-record chain of one elastic link: record 0 is its joint with joint k of chain
// p, record 2 its joint with joint k2 of chain q, record 1 carries the default compliances.
void BuildLink(K_SW& sw, std::int16_t p, std::int16_t k, std::int16_t q, std::int16_t k2);

// Adds the load field's rows firstRow..firstRow + N (data rows from 1: six amplitudes Nk..Mb per
// record) to the loads of records 0..N of the chain. Throws std::invalid_argument where the
// field has fewer rows.
void AddLoadField(K_SW& sw, const std::vector<std::array<double, 6>>& field, int firstRow, int N);
