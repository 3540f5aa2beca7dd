#pragma once

#include "model/JointInputs.h"
#include "model/ModelParams.h"
#include "model/ResultTable.h"
#include "model/Structures.h"
#include "solver/K_SW.h"

#include <array>
#include <optional>
#include <vector>

// The runs of the seven structures: each builds the chains from the model parameters, puts the
// load on, solves (coupled structures in two passes through the joint system) and fills Res.
// A run reads the joint inputs exactly where the structure needs them, so a failing read stops it
// there. Res is replaced only by a run that completes; a failed run leaves the previous table.
// Every piece of working state is a member: one object per thread runs independently.
class VariantRuns {
public:
    // The inputs are read during every run: they must outlive this object.
    VariantRuns(const ModelParams& params, const JointInputs& inputs);
    VariantRuns(const ModelParams& params, const JointInputs&& inputs) = delete;

    // The model of the following runs; its arrays stay allocated.
    void SetModel(const ModelParams& params) { params_ = params; }

    int QM = 0;   // load kind: 0 "Qn(t)", 1 "Mb(t)", 2 "Mk(t)", 3 "Qk(t)"
    double w = 0; // circular frequency of the load, rad/s
    K_SW Solver;  // after a run: the chain built last, with its results
    ResultTable Res;

    // Loads in place of the load kind's: six amplitudes (Nk, Nn, Nb, Mk, Mn, Mb) for every data
    // row of the result table, so for every record of every rod; empty: the structure's load.
    std::vector<std::array<double, 6>> LoadField;
    // With KeepRecords set, a run also leaves the solved records of every rod in Records, in the
    // order of the table's data rows (Records[row - 1]); otherwise Records stays as it is.
    bool KeepRecords = false;
    std::vector<TElem> Records;

    // Runs variant 0..6; throws std::invalid_argument for any other index.
    void Run(int variant);

    // The number of natural frequencies of variant 0..6 below w, plus a constant of the
    // structure: differences count the natural frequencies between two frequencies. The load
    // plays no part. Costs a forward sweep for a single rod, the first pass of a run for a joined
    // structure; an exactly singular pivot raises the solver's zero-divisor error.
    int CountModes(int variant);
    // log2 of the magnitude of the structure's determinant at the last CountModes, up to a
    // constant of the structure (K_SW::CountLog2Determinant): between two counts that differ,
    // a smooth measure of the distance to the natural frequencies between them.
    double CountLog2Determinant() const { return countLog2Det_; }

    void RunSingleRod(int variant);  // "A" (0) or "B" (1)
    void RunJoinedPair(int variant); // "AB" (2), "A+B" (3) or "a1b" (4)
    void RunTwoConnectors();         // "a2b"
    void RunThreeConnectors();       // "a3b"

    // Load of the given record of the current chain := sign * the six joint-solution values from
    // index first on (Nk, Nn, Nb, Mk, Mn, Mb).
    void ApplyJointForces(int record, int sign, int first);

    // The hinge boxes into the six release flags of the joint system.
    void ReadHingeReleases();

    // The compliances of link g into the compliance record of the link chain just built.
    void ReadCompliances(int g);

private:
    void RunCoupled(const StructureLayout& layout);
    void SolveJoints(const StructureLayout& layout, int* chainModes);
    void CheckRunInputs() const;
    void PutLoad(int record);
    void PutLoads(const RodLayout& rod, std::optional<int> loadedRecord);
    void MarkJoint(int record, int jointNo);

    ModelParams params_;
    const JointInputs& inputs_;
    double countLog2Det_ = 0;
};
