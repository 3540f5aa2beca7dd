#include "solver/K_SW.h"
#include "solver/RecordTerms.h"

#include <cassert>

// A free end carrying only its own inertia: u = f / (-m*w^2) per row.
void K_SW::EndRelation(int i, double w)
{
    rel_.Reset(1, pass_.LastCol + 1);
    Relation R = Rel();
    const TElem& e = Elems[i];
    const double w2 = w * w;
    for (int r = 0; r < 6; ++r) {
        const double d = -InertiaOf(e, r) * w2;
        // No inertia: a large finite compliance stands for the unbounded one.
        R[r][r] = d == 0 ? Real10(-33.0) : 1 / Real10(d);
    }
}

void K_SW::NodeMass(int i, double w)
{
    const TElem& e = Elems[i];
    if (w == 0 || e.IsJoint || e.JointNo < 0)
        return;
    const double w2 = w * w;
    Real10 K[6];
    for (int r = 0; r < 6; ++r)
        K[r] = -w2 * InertiaOf(e, r);
    FoldStiffness(K, true);
}

void K_SW::NodeTerms(int i)
{
    const TElem& e = Elems[i];
    Relation R = Rel();

    if (e.HasLoad) {
        // u = A*(f + Load) + b
        for (int r = 0; r < 6; ++r) {
            Real10 s = 0;
            for (int c = 0; c < 6; ++c)
                s += R[r][c] * e.Load[c];
            R[r][6] += s;
        }
    }
    if (e.HasMotion) {
        for (int r = 0; r < 6; ++r)
            R[r][6] = e.Motion[r];
    }
    if (pass_.JointMode && e.IsJoint) {
        const int base = 6 * e.JointNo + pass_.JointCol0;
        assert(base >= pass_.JointCol0 && base + 6 <= R.Width());
        for (int c = 0; c < 6; ++c)
            for (int r = 0; r < 6; ++r)
                R[r][base + c] += R[r][c];
    }
}
