#pragma once

#include "solver/K_SW.h"

#include <cmath>

// A solver whose running relation is set by hand: rows of A (columns 0..5) and free terms.
inline void SetRelation(K_SW& s, int lastCol, const long double A[6][6], const long double* b = nullptr)
{
    s.LastCol = lastCol;
    s.ResetRel();
    K_SW::Relation R = s.Rel();
    for (int r = 0; r < 6; ++r) {
        for (int c = 0; c < 6; ++c)
            R[r][c] = A[r][c];
        if (b)
            R[r][6] = b[r];
    }
}

// A rod segment record with the section and material of the program's model.
inline TElem RodSegment(int num, double len, double mass = 0)
{
    TElem e;
    e.Num = num;
    e.Len = len;
    e.Area = 0.006;
    e.E = 2.1e11;
    e.G = 1.6e11;
    e.Jk = 2 * 4.5e-8;
    e.Jb = 4.5e-8;
    e.Jn = 4.5e-8;
    e.Mass = mass;
    e.RotInert[0] = mass * e.Jk;
    e.RotInert[1] = mass * e.Jb;
    e.RotInert[2] = mass * e.Jn;
    return e;
}

// The clamp of the rod builder: very stiff springs to the ground.
inline void Clamp(TElem& e)
{
    e.HasSprings = true;
    e.Springs.C0 = 1e16;
    e.Springs.C1 = e.Springs.C2 = 1e8;
    e.Springs.C3 = e.Springs.C4 = e.Springs.C5 = 1e8;
}

// Records 0..n of a uniform rod of length len clamped at record 0, masses lumped as the
// builder does (n + 1 records carry len*So*Po / (n + 1)).
inline std::vector<TElem> ClampedRod(int n, double len)
{
    const double m = len * 0.006 * 7800 / (n + 1);
    std::vector<TElem> elems;
    for (int i = 0; i <= n; ++i)
        elems.push_back(RodSegment(i, i == 0 ? 0 : len / n, m));
    Clamp(elems[0]);
    return elems;
}
