#pragma once

#include "model/FrequencyResponse.h"
#include "model/RunResult.h"
#include "model/StructureLayout.h"
#include "model/UserStructure.h"
#include "solver/K_SW.h"

#include <array>
#include <memory>
#include <vector>

// The runs of a structure of the user's own: one chain per rod and one per link, the file's loads
// on together, and, where rods are joined, the two passes through the joint system (every chain
// in influence mode, the joint forces, then each rod alone under its loads and joint forces).
// The result table holds one block of rows per rod, in the file's order. Every piece of working
// state is a member: one object per thread runs independently.
// Where a support holds a point stiffly in some directions and leaves it free in others, the
// free directions' compliance at low w, 1 / (inertia * w^2), swamps the held ones' as the sweep
// carries them along the rod: below about 1e-5 rad/s the count is rounding (a simply supported
// beam of 2 m then shows natural frequencies near 2e-6 rad/s, and a run at 1e-6 rad/s numbers
// that are finite but wrong). Such a structure is counted and run from this frequency on, a
// hundred times above, and at 0; no structure one builds of rods has a natural frequency below
// it (a period of 1.7 hours).
constexpr double StructureCountFloor = 1e-3; // rad/s

class StructureRuns {
public:
    // Lays the structure out at refinement `refine`; throws std::invalid_argument as
    // LayoutOfStructure does.
    explicit StructureRuns(std::shared_ptr<const UserStructure> structure, int refine = 1);

    // A run at circular frequency w (rad/s): the table, its maxima and the solved rods. Throws
    // std::invalid_argument for a w that is not finite, at w = 0 for a structure free to move as
    // a rigid body, or between 0 and CountableFrom, and the solver's FloatingPointError where it
    // breaks down.
    RunResult Run(double w);

    // The number of natural frequencies below w plus a constant of the structure, as
    // VariantRuns::CountModes; an absorber's pole is counted where it lies.
    int CountModes(double w);
    // log2 of the magnitude of the structure's determinant at the last CountModes, up to a
    // constant of the structure (VariantRuns::CountLog2Determinant).
    double CountLog2Determinant() const { return countLog2Det_; }
    // The lowest frequency its count holds at: StructureCountFloor where a support holds some
    // directions of a point and leaves others free, else 0 (PointEvaluator::CountableFrom).
    double CountableFrom() const;

    const UserStructureLayout& Layout() const { return layout_; }
    // The rod (index in the file's order) of table row `row`; -1 outside the table.
    int RodOfRow(int row) const;
    // The row and entry (Nk..Mb) of the first load; row 0, Nn where there is none.
    int LoadedRow() const;
    int LoadedEntry() const;
    // The table row of each load, in the file's order.
    std::vector<int> LoadRows() const;
    // After a run: the response at the first load, in its direction, as the table shows it.
    double DrivingPoint() const { return drivingPoint_; }

    // Loads in place of the file's, as VariantRuns::LoadField: six amplitudes per table row.
    std::vector<std::array<double, 6>> LoadField;

    K_SW Solver;

private:
    // The chains a count sweeps, and a run's first pass (a rod without joints takes no part in
    // it), kept from one to the next while the load field they carry is the same (compared, not
    // flagged; the structure itself never changes).
    struct KeptChains {
        bool valid = false;
        std::vector<std::array<double, 6>> loadField;
        JoinedChains system; // the joined structure's, or one per rod
        std::vector<ChainFacts> facts; // one per chain
    };

    Chain BuildRod(int r, bool partners) const;
    // The chains of the first pass and the joint system of a joined structure.
    JoinedChains JointChains() const;
    // The kept chains, built anew where the load field changed.
    const KeptChains& KeptChainsOfLoad();
    bool Joined() const { return !structure_->joints.empty(); }
    void CheckHeld();

    std::shared_ptr<const UserStructure> structure_;
    UserStructureLayout layout_;
    double drivingPoint_ = 0;
    double countLog2Det_ = 0;
    KeptChains kept_;
};

// The point evaluators of settings.structure (which must be set), at settings.params.refine.
// Lays the structure out once, so a structure that cannot be laid out throws
// std::invalid_argument here, before any thread starts.
EvaluatorFactory StructureEvaluatorFactory(const RunSettings& settings);
