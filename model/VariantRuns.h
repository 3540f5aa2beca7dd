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
    K_SW Solver;  // the sweeps' working state, handed chains as values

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
    RunResult RunCoupled(const StructureLayout& layout);
    JointForces SolveJoints(const StructureLayout& layout, bool countModes);
    void CheckRunInputs() const;
    Chain LoadedRod(const StructureLayout& layout, int side);
    void ReadCompliances(int g, Chain& link) const;

    ModelParams params_;
    const JointInputs& inputs_;
    double countLog2Det_ = 0;
};
