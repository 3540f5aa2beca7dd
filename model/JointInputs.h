#pragma once

#include <array>

// What the coupled variants read from the user at the moment of a run: the hinge of "A+B" and the
// compliances of the elastic links. The window reads its dialogs (and may throw the error
// of a malformed field); the command line and the tests hold plain numbers.
class JointInputs {
public:
    virtual ~JointInputs() = default;

    // The hinge's six boxes in the order Nk, Nn, Nb, Mk, Mn, Mb: true = the entry is transmitted.
    virtual std::array<bool, 6> HingeBoxes() const = 0;

    // Compliance of link g (1..3) for row 1..6 (Wk, Wn, Wb, Vk, Vn, Vb).
    virtual double Compliance(int g, int row) const = 0;
};

// The hinge's six entries, in the order of HingeBoxes.
constexpr std::array<const char*, 6> HingeBoxNames = {"Nk", "Nn", "Nb", "Mk", "Mn", "Mb"};

// The hinge dialog's defaults: a ball joint, all forces transmitted, no moment.
constexpr std::array<bool, 6> DefaultHingeBoxes = {true, true, true, false, false, false};

// The compliance dialog's defaults, group by group, rows Wk, Wn, Wb, Vk, Vn, Vb.
constexpr std::array<std::array<double, 6>, 3> DefaultCompliances = {{
    {1, 0, 0, 1, 1, 1},
    {1, 0, 0, 1, 1, 1},
    {0, 0, 0, 0, 1, 1},
}};

// Joint inputs held as numbers, the dialogs' defaults until changed.
class FixedJointInputs : public JointInputs {
public:
    std::array<bool, 6> hinge = DefaultHingeBoxes;
    std::array<std::array<double, 6>, 3> compliances = DefaultCompliances;

    std::array<bool, 6> HingeBoxes() const override { return hinge; }
    double Compliance(int g, int row) const override { return compliances.at(g - 1).at(row - 1); }
};
