#pragma once

#include "model/FrequencyResponse.h"
#include "model/ModeShape.h"
#include "model/NaturalFrequencies.h"
#include "model/ResultTable.h"

#include <array>
#include <vector>

// The true shapes of the natural modes at a natural frequency: solutions of the unloaded
// system, found by inverse iteration with the solver itself (the structure loaded by its own
// inertia forces at a frequency within the bracket), so that a mode the load does not excite has
// its shape as well as one it does.
struct NaturalMode {
    double w = 0;  // rad/s: the natural frequency (the middle of its bracket)
    int index = 1; // 1..of among the modes that share the frequency
    int of = 1;
    // The eight quantities of the mode, scaled so that its largest translation in any direction
    // is 1 m (where it only turns, its largest rotation 1 rad), that peak positive in the table.
    ResultTable Res;
    ModeNormal normal = ModeNormal::Deflection;
    // Whether the table's motions (Wn, Wk, Vb, Vk) show the mode: not for a mode that moves only
    // across the table's plane (Wb, Vn), as the second bending plane of a rod.
    bool shown = true;
    // Wk, Wn, Wb, Vk, Vn, Vb of every record of the rods, in the order of the table's rows, in
    // the same scale as Res; and each record's inertias (kg for the translations, kg*m^2 for
    // the rotations), so that sum(inertia * a * b) is the mass product of two modes.
    std::vector<std::array<double, 6>> displacements;
    std::vector<std::array<double, 6>> inertias;
    // The load's work on the mode: the mode's motion at the loaded record in the load's
    // direction over its largest motion of that kind (translations for a force, rotations for a
    // moment), in 0..1. A structure file's several loads: their motions weighted by their
    // amplitudes over the largest, summed.
    double loadShare = 0;
};

// The table shows a mode whose motions in it reach this share of its largest.
constexpr double ShownShare = 1e-6;

// The load drives a mode whose loadShare is above this. A mode the load cannot reach (the other
// bending plane, an axial mode under a twisting moment) shows its rounding there, up to 2e-16
// over every natural frequency of the seven structures below 5000 rad/s under each load; the
// weakest mode a load reaches through the structure shows 1e-3 there, and the torsion of "a2b"'s
// rod b, driven through a link's torsional compliance only, 4e-5. The bound lies far from both.
constexpr double DrivenShare = 1e-9;

// The modes of f, f.modes of them (at least one), orthogonal with respect to the mass. Where
// several share the frequency, the first is the one the load does the most work on, so that
// the others are the ones it does not drive. Throws std::invalid_argument for inputs a run
// rejects or where no shape can be had (the solver fails at every frequency tried in the
// bracket). The counts that known gives are not taken again.
std::vector<NaturalMode> NaturalModesAt(const RunSettings& settings, const NaturalFrequency& f,
                                        const KnownCount& known = {});

// The largest loadShare among the modes NaturalModesAt gives for f, to the precision that its
// comparison with DrivenShare needs, and so from fewer runs; throws as NaturalModesAt does.
// LoadShares does the same for one structure's frequencies one after the other: the records'
// inertias that its first call finds start the shapes of the others.
class LoadShares {
public:
    explicit LoadShares(const RunSettings& settings) : settings_(settings) {}
    double LargestAt(const NaturalFrequency& f, const KnownCount& known = {});

private:
    const RunSettings settings_;
    std::vector<std::array<double, 6>> inertias_; // kg, kg*m^2, of every record
    double extent_ = 0;                           // m
};
double LargestLoadShare(const RunSettings& settings, const NaturalFrequency& f,
                        const KnownCount& known = {});
