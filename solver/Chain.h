#pragma once

#include "solver/ElementRecord.h"
#include "solver/JointRecord.h"
#include "solver/Real10.h"

#include <array>
#include <cstdint>
#include <vector>

// A chain as it is handed to the solver: element records 0..N, record i >= 1 carrying the segment
// from node i - 1 to node i. It is built record by record and solved as a whole; a solve hands
// it back with the Force and Disp of every record.
struct Chain {
    std::vector<TElem> records;
    // The chain's axes at its joints, in the frame the joint system works in.
    JointAxes axes = StructureAxes;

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
    // A joint's unknowns are in the axes of the chain that owns it, or, for a joint with one of
    // its ends named here, in that end's chain's axes (a hinge releases entries in the axes of a
    // chosen side).
    struct End {
        int chain = 0; // from 1
        int joint = 0; // from 1
    };
    std::vector<End> frames;
};

// What the joint system gives: six forces and moments X per joint that owns equations, in its
// order (Nk, Nn, Nb, Mk, Mn, Mb), acting as +X on the chain that owns the joint and as -X on
// its partner.
struct JointForces {
    std::vector<Real10> values;
    // The same forces as loads on each chain: per chain, per joint (in the order of its joint
    // numbers) Nk, Nn, Nb, Mk, Mn, Mb in the chain's axes, the partner's with their sign turned.
    std::vector<std::vector<std::array<double, 6>>> loads;
    // Asked for: the number of natural frequencies of the joined chains below w, plus a constant
    // of the structure.
    int modeCount = 0;
    // With the count: log2 of the magnitude of the joined structure's determinant, up to a
    // constant (the chains' counts' and the joint system's; see K_SW::CountLog2Determinant).
    double log2Determinant = 0;
};
