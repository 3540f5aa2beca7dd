#pragma once

#include "gui/TEEE.h"
#include "gui/TKnoten.h"
#include "model/JointInputs.h"

#include <cassert>

// The joint inputs of a run as the two parameter windows hold them at that moment.
class DialogJointInputs : public JointInputs {
public:
    const TKnoten* Knoten = nullptr;
    const TEEE* EEE = nullptr;

    std::array<bool, 6> HingeBoxes() const override
    {
        assert(Knoten);
        return Knoten->HingeBoxes();
    }
    double Compliance(int g, int row) const override
    {
        assert(EEE);
        return EEE->Compliance(g, row);
    }
};
