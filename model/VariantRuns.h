#pragma once

#include "model/JointInputs.h"
#include "model/ModelParams.h"
#include "model/RunResult.h"
#include "model/Structures.h"
#include "solver/K_SW.h"

#include <array>
#include <optional>
#include <vector>

// The runs of the seven structures: each builds the chains from the model parameters, puts the
// load on, solves (coupled structures in two passes through the joint system) and returns the
// result. A run reads the joint inputs only where the structure needs them, while it builds the
// chains, so a failing read stops it before any sweep. Every piece of working state is a member:
// one object per thread runs independently.
class VariantRuns {
public:
    // The inputs are read during every run: they must outlive this object.
    VariantRuns(const ModelParams& params, const JointInputs& inputs);
    VariantRuns(const ModelParams& params, const JointInputs&& inputs) = delete;

    // The model of the following runs; its arrays stay allocated.
    void SetModel(const ModelParams& params) { params_ = params; }

    LoadKind load = LoadKind::Qn;
    double w = 0; // circular frequency of the load, rad/s
    K_SW Solver;  // the sweeps' working state

    // Loads in place of the load kind's: six amplitudes (Nk, Nn, Nb, Mk, Mn, Mb) for every
    // row of the result table, so for every record of every rod; empty: the structure's load.
    std::vector<std::array<double, 6>> LoadField;

    // Throws std::invalid_argument for a value outside the enumeration.
    RunResult Run(Variant variant);

    // The number of natural frequencies of the variant below w, plus a constant of the
    // structure: differences count the natural frequencies between two frequencies. The load
    // plays no part. Costs a forward sweep for a single rod, the first pass of a run for a joined
    // structure; an exactly singular pivot raises the solver's zero-divisor error.
    int CountModes(Variant variant);
    // log2 of the magnitude of the structure's determinant at the last CountModes, up to a
    // constant of the structure (K_SW::CountLog2Determinant): between two counts that differ,
    // a smooth measure of the distance to the natural frequencies between them.
    double CountLog2Determinant() const { return countLog2Det_; }

    RunResult RunSingleRod(Variant variant);  // "A" or "B"
    RunResult RunJoinedPair(Variant variant); // "AB", "A+B" or "a1b"
    RunResult RunTwoConnectors();             // "a2b"
    RunResult RunThreeConnectors();           // "a3b"

private:
    // The chains of a count, or of a run's first pass (the same chains), kept from one to the
    // next while what they are built of stays the same. That is compared, not flagged: the
    // model, the load and the joint inputs may each change in between.
    struct KeptChains {
        bool valid = false;
        Variant variant = Variant::A;
        ModelParams params;
        LoadKind load = LoadKind::Qn;
        std::vector<std::array<double, 6>> loadField;
        std::vector<std::array<double, 6>> compliances; // of each link, as read
        std::array<bool, 6> hinge{};                     // as read, for a hinge
        JoinedChains system; // a single rod alone; else the rods, then the links
        std::vector<ChainFacts> facts; // one per chain
    };

    RunResult RunCoupled(const StructureLayout& layout);
    // The kept chains of the variant of layout, built anew where anything they are built of
    // changed. Reads the joint inputs as a run does, and throws as it does.
    const KeptChains& ChainsOf(const StructureLayout& layout);
    bool RodsKept(Variant variant) const;
    void CheckRunInputs() const;
    Chain LoadedRod(const StructureLayout& layout, int side);
    // Rod `side` of a joined layout, its joint records naming the chains they meet.
    Chain JoinedRod(const StructureLayout& layout, int side);
    // The compliances of link g, checked finite.
    std::array<double, 6> ReadCompliances(int g) const;

    ModelParams params_;
    const JointInputs& inputs_;
    double countLog2Det_ = 0;
    KeptChains kept_;
};
