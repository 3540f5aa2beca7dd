/*
 * Turns an element record into what the sweep and the mode count need: attachment stiffnesses at
 * frequency w, whether a node has terms to fold, and how many compliances of a half segment are
 * negative. The functions keep no state, but their conditions must match the steps that do the
 * folding.
 */
#include "solver/RecordTerms.h"

#include "solver/Real10.h"

#include <cmath>

namespace {

int SignOf(double x)
{
    return x < 0 ? -1 : 1;
}

} // namespace

bool AttachmentTermsOf(int kind, const TElem& e, double w, AttachmentTerms& terms)
{
    const double w2 = w * w;
    double* c = terms.c;

    switch (kind) {
    case 0:
    case 1: {
        const TAttach& a = kind == 0 ? e.Springs : e.Masses;
        const double coef[6] = {a.C0, a.C1, a.C2, a.C3, a.C4, a.C5};
        for (int r = 0; r < 6; ++r)
            c[r] = kind == 0 ? coef[r] : -w2 * coef[r];
        terms.en0 = a.En0;
        terms.eb0 = a.Eb0;
        terms.eb1 = a.Eb1;
        terms.en2 = a.En2;
        return true;
    }
    case 2: {
        // The absorber mass on a spring AKg, in series: Z*AKg / (Z + AKg) with Z = -w^2*AM.
        const TAbsorber& a = e.Absorber;
        const Real10 Z = -Real10(w2) * a.AM;
        const double ak[3] = {a.AK0, a.AK1, a.AK2};
        for (int g = 0; g < 3; ++g) {
            // With AM = 2, w = 10 and AK0 = 300, Z is -200 and c[0] is -60000 / 100 = -600; with
            // AK0 = 100 it is +200. The limit keeps the quotient finite at t = 0, where SignOf
            // gives +1.
            Real10 t = Z + ak[g];
            if (std::fabs(t) < 1e-64L)
                t = SignOf(static_cast<double>(t)) * 1e-64L;
            c[g] = static_cast<double>(Z * ak[g] / t);
        }
        c[3] = c[4] = c[5] = 0;
        terms.en0 = a.En0;
        terms.eb0 = a.Eb0;
        terms.eb1 = a.Eb1;
        terms.en2 = a.En2;
        return true;
    }
    default:
        return false;
    }
}

bool HasOwnTerms(const TElem& e, double w)
{
    if (e.HasSprings || e.HasMasses || e.HasAbsorber)
        return true;
    // Must stay the condition under which NodeMass folds nothing.
    if (w == 0 || e.IsJoint || e.JointNo < 0)
        return false;
    return e.Mass != 0 || e.RotInert[0] != 0 || e.RotInert[1] != 0 || e.RotInert[2] != 0;
}

int NegativeFlexibility(const TElem& e)
{
    int count = 0;
    if (e.Len < 0) {
        for (double c : e.Load)
            count += c < 0;
        return count;
    }
    // With a positive length each compliance has the sign of its rigidity, so a negative Area*G
    // counts twice, once per shear row.
    const double s[6] = {e.Area * e.E, e.Area * e.G, e.Area * e.G,
                         e.Jk * e.E,   e.Jn * e.E,   e.Jb * e.E};
    for (double r : s)
        count += r < 0;
    return count;
}
