#pragma once

#include "solver/ElementRecord.h"
#include "solver/Real10.h"

#include <cstdint>
#include <vector>

// A chain as it is handed to the solver: element records 0..N, record i >= 1 carrying the segment
// from node i - 1 to node i. It is built record by record and solved as a whole; a solve hands
// it back with the Force and Disp of every record.
struct Chain {
    std::vector<TElem> records;

    // Appends a cleared record numbered by its place, and returns it.
    TElem& Add()
    {
        TElem& e = records.emplace_back();
        e.Num = static_cast<std::int32_t>(records.size() - 1);
        return e;
    }
    int Last() const { return static_cast<int>(records.size()) - 1; } // N
};

// Chains joined at their joint records: chain k of the joint system is chains[k - 1], and each
// joint record names the chain and the joint (from 1) it meets there. Every physical joint is a
// joint record on each of its two chains; the record on the lower-numbered chain owns the
// joint's six equations, and these joints are numbered in the order of their chains and records.
struct JoinedChains {
    std::vector<Chain> chains;
    // Six flags per joint that owns equations, in that order, for Nk, Nn, Nb, Mk, Mn, Mb: 1
    // transmitted, 0 released (a hinge).
    std::vector<std::uint8_t> transmitted;
};

// What the joint system gives: six forces and moments X per joint that owns equations, in its
// order (Nk, Nn, Nb, Mk, Mn, Mb), acting as +X on the chain that owns the joint and as -X on
// its partner.
struct JointForces {
    std::vector<Real10> values;
    // Asked for: the number of natural frequencies of the joined chains below w, plus a constant
    // of the structure.
    int modeCount = 0;
    // With the count: log2 of the magnitude of the joined structure's determinant, up to a
    // constant (the chains' counts' and the joint system's; see K_SW::CountLog2Determinant).
    double log2Determinant = 0;
};
