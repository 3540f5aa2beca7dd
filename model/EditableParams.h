#pragma once

#include "model/ModelParams.h"

#include <array>
#include <stdexcept>

// The model parameters a user may change: the parameter window and the command line read this
// one list for the names, the units and the check.
struct EditableParam {
    const char* name;            // as the picture's box shows it: "So"
    const char* option;          // the command line's option without "--": "area"
    const char* unit;            // "m^2"
    double ModelParams::*member; // where the value lives
};

constexpr std::array<EditableParam, 6> EditableParams = {{
    {"So", "area", "m^2", &ModelParams::So},
    {"Jo", "inertia", "m^4", &ModelParams::Jo}, // the torsional one is taken as twice it
    {"Eo", "young", "N/m^2", &ModelParams::Eo},
    {"Go", "shear", "N/m^2", &ModelParams::Go},
    {"Po", "density", "kg/m^3", &ModelParams::Po},
    {"Q", "amplitude", "N or N*m", &ModelParams::Q}, // N*m for a moment load
}};

// A value that a model parameter cannot take.
class ModelParamError : public std::invalid_argument {
public:
    using std::invalid_argument::invalid_argument;
};

// Throws ModelParamError naming the parameter when value is not a finite positive number:
// "Eo must be a finite number above 0 (N/m^2), not -2"
void CheckParamValue(const EditableParam& param, double value);
