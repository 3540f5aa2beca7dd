#pragma once

#include <cstdint>
#include <tuple>

// The fixed model of the main window (SI units).
struct ModelParams {
    double So = 0.006;   // cross-section area, m^2
    double Jo = 4.5e-8;  // second moment of area, m^4
    double Eo = 2.1e11;  // Young's modulus, N/m^2
    double Go = 1.6e11;  // shear modulus, N/m^2
    double Po = 7800;    // density, kg/m^3
    std::int32_t kE = 83; // last element index of the first rod
    double L = 1.0;      // length of the first rod, m
    double Q = 999.0;    // load amplitude, N or N*m
    std::int32_t eQ = 30; // loaded element of the first rod
    double dL2 = 0.9;    // a3b: the caption shows the second rod as L + dL2
    double u2 = 0.6;     // a3b: a dimension of its schematic
    // Every segment of every rod cut into this many equal ones; kE and eQ above are the values
    // of the standard division, refine = 1.
    std::int32_t refine = 1;
};

// The same model: every value equal.
inline bool operator==(const ModelParams& a, const ModelParams& b)
{
    return std::tie(a.So, a.Jo, a.Eo, a.Go, a.Po, a.kE, a.L, a.Q, a.eQ, a.dL2, a.u2, a.refine) ==
           std::tie(b.So, b.Jo, b.Eo, b.Go, b.Po, b.kE, b.L, b.Q, b.eQ, b.dL2, b.u2, b.refine);
}

constexpr int MaxRefinement = 16;
