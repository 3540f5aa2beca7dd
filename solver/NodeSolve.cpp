#include "solver/FloatingPointError.h"
#include "solver/K_SW.h"
#include "solver/SixElimination.h"

#include <cassert>

// Node j closes the left relation u = A_L*f + b_L and the right one u = A_R*f_R + b_R with
// f_R = -f: (A_L + A_R)*f = b_R - b_L, for the actual loads and every unit-load case at once.
void K_SW::NodeSolve(int j)
{
    Relation R = Rel();
    Relation L = LeftRel(j);
    const int width = R.Width();
    nodeSolveRows_.Fit(1, width);
    Relation T = nodeSolveRows_[0];

    for (int r = 0; r < 6; ++r) {
        for (int c = 0; c < 6; ++c)
            T[r][c] = R[r][c] + L[r][c];
        for (int c = 6; c < width; ++c)
            T[r][c] = R[r][c] - L[r][c];
    }

    // All right-hand columns in one pass.
    Real10* const a[6] = {T[0], T[1], T[2], T[3], T[4], T[5]};
    Real10* const b[6] = {T[0] + 6, T[1] + 6, T[2] + 6, T[3] + 6, T[4] + 6, T[5] + 6};
    EliminateSix(a, b, width - 6);

    TElem& e = Elems[j];
    Real10 x[6];
    for (int p = 5; p >= 0; --p) {
        CheckDivisor(T[p][6], T[p][p]);
        x[p] = T[p][6] / T[p][p];
        RaiseOnFpFlags();
        e.Force[p] = StoredDouble(x[p]);
        for (int q = p - 1; q >= 0; --q)
            T[q][6] -= x[p] * T[q][p];
    }

    // The displacements from the right relation, with f_R = -f.
    for (int r = 0; r < 6; ++r) {
        Real10 u = R[r][6];
        for (int c = 0; c < 6; ++c)
            u -= R[r][c] * x[c];
        RaiseOnFpFlags();
        e.Disp[r] = StoredDouble(u);
    }

    if (!pass_.JointMode || !e.IsJoint)
        return;

    assert(pass_.ChainIdx >= 0 && static_cast<size_t>(pass_.ChainIdx) < Flex.size());
    RealMatrix& F = Flex[pass_.ChainIdx];
    const int K = e.JointNo;
    for (int c = pass_.JointCol0; c < width; ++c) {
        Real10 xs[6];
        for (int p = 5; p >= 0; --p) {
            CheckDivisor(T[p][c], T[p][p]);
            xs[p] = T[p][c] / T[p][p];
            if (xs[p] == 0)
                continue;
            for (int q = p - 1; q >= 0; --q)
                T[q][c] -= xs[p] * T[q][p];
        }
        Real10 u[6];
        for (int r = 0; r < 6; ++r) {
            u[r] = R[r][c];
            for (int d = 0; d < 6; ++d)
                u[r] -= R[r][d] * xs[d];
        }
        RaiseOnFpFlags();
        for (int r = 0; r < 6; ++r)
            F[6 * K + r][c - pass_.JointCol0] = u[r];
    }
    const int last = F.Cols() - 1;
    for (int r = 0; r < 6; ++r)
        F[6 * K + r][last] = e.Disp[r];
}
