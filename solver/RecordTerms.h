#pragma once

#include "solver/ElementRecord.h"

// What the steps take from an element record, shared by the sweep step by step and the sweep by
// groups, so that both compute every term alike.

// Inertia of row r: the mass for the translations, the rotary inertias for the rotations.
inline double InertiaOf(const TElem& e, int r)
{
    return r < 3 ? e.Mass : e.RotInert[r - 3];
}

// Axial, two shear, torsional and two bending rigidities of the rows Wk..Vb of a rod segment.
// Torsion is taken as Jk*E.
inline void SegmentRigidities(const TElem& e, double s[6])
{
    s[0] = e.Area * e.E;
    s[1] = s[2] = e.Area * e.G;
    s[3] = e.Jk * e.E;
    s[4] = e.Jn * e.E;
    s[5] = e.Jb * e.E;
}

// The point and rotational elements of one attachment at circular frequency w: coefficients
// c0..c5 (N/m, N*m/rad) and the lever arms that couple them to the rotations (m).
struct AttachmentTerms {
    double c[6];
    double en0, eb0, eb1, en2;
};

// Kind 0 springs, 1 added masses, 2 absorber; false for any other kind, which adds nothing.
bool AttachmentTermsOf(int kind, const TElem& e, double w, AttachmentTerms& terms);

// Whether an inner node folds anything into the relation at circular frequency w: inertia or an
// attachment. A node without is no point of the count's elimination.
bool HasOwnTerms(const TElem& e, double w);

// Negative compliances a half segment adds (normally none): a link's stored values, or the
// half length over the six rigidities of a rod segment.
int NegativeFlexibility(const TElem& e);
