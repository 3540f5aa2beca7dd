#pragma once

#include "model/ModelParams.h"
#include "solver/K_SW.h"

#include <cstdint>

// Record i := cleared, with Num = i.
void ClearElement(K_SW& sw, int i);

// Record i takes the position of record i - 1.
void InheritPosition(K_SW& sw, int i);

// Lays out one straight rod of records 0..b and of length len (m) in sw.Elems. side 0 is the
// first rod ("a"), side 1 the second rod ("b") or the rod of variant "B"; variant is the index of
// the structure (0..6), which decides the three node records and the clamped end. Throws
// std::invalid_argument for a side or variant out of range, a length that is not a positive
// number, or a b too small to hold the rod's three node records with segments between them.
void BuildRod(K_SW& sw, const ModelParams& params, int variant, int side, int b, double len);

// Lays out the four-record chain of one elastic link: record 0 is its joint with joint k of chain
// p, record 2 its joint with joint k2 of chain q, record 1 carries the default compliances.
void BuildLink(K_SW& sw, std::int16_t p, std::int16_t k, std::int16_t q, std::int16_t k2);
