/*
 * Folds stiffness concentrated at a node into the relation u = A*f + b that the sweep carries.
 * AddAttachment builds a symmetric 6 x 6 matrix from springs, masses or an absorber, and
 * FoldStiffness then solves for the new relation in place. NodeMass reaches the same fold with a
 * diagonal.
 */
#include "solver/FloatingPointError.h"
#include "solver/K_SW.h"
#include "solver/RecordTerms.h"
#include "solver/SixElimination.h"

// Rel := R^-1 * Rel with R = I + A*K, over every column: the compliance becomes (A^-1 + K)^-1
// without inverting A, which is nearly zero next to a clamp.
void K_SW::FoldStiffness(const Real10* K, bool diag)
{
    Relation Q = Rel();
    const int width = Q.Width();

    // R must be complete before Q changes, since Q is both a factor of R and the right-hand side.
    // For a single row, A = 0.5 and K = 2 give R = 2 and a new compliance of 0.25, which is 1 /
    // (1/0.5 + 2).
    Real10 R[6][6];
    for (int r = 0; r < 6; ++r) {
        for (int j = 0; j < 6; ++j) {
            Real10 sum = 0;
            if (diag) {
                sum = Q[r][j] * K[j];
            } else {
                for (int l = 0; l < 6; ++l)
                    sum += Q[r][l] * K[6 * l + j];
            }
            R[r][j] = (r == j ? 1 : 0) + sum;
        }
    }

    Real10* const a[6] = {R[0], R[1], R[2], R[3], R[4], R[5]};
    Real10* const b[6] = {Q[0], Q[1], Q[2], Q[3], Q[4], Q[5]};
    EliminateSix(a, b, width);
    for (int p = 5; p >= 0; --p) {
        // EliminateSix tests pivots 0 to 4 only; the sixth is first tested here.
        CheckDivisor(Q[p][0], R[p][p]);
        for (int c = 0; c < width; ++c)
            Q[p][c] /= R[p][p];
        for (int r = p - 1; r >= 0; --r) {
            if (R[r][p] == 0)
                continue;
            for (int c = 0; c < width; ++c)
                Q[r][c] -= R[r][p] * Q[p][c];
        }
    }
}

void K_SW::ApplyNodeStiffness(const Mat6& K)
{
    Real10 flat[36];
    for (int l = 0; l < 6; ++l)
        for (int j = 0; j < 6; ++j)
            flat[6 * l + j] = K[l][j];
    FoldStiffness(flat, false);
}

void K_SW::AddAttachment(int kind, int i, double w)
{
    AttachmentTerms terms;
    if (!AttachmentTermsOf(kind, Elems[i], w, terms))
        return;
    const double* c = terms.c;
    const double en0 = terms.en0, eb0 = terms.eb0, eb1 = terms.eb1, en2 = terms.en2;

    // Point elements along k, n, b acting at their lever arms, plus three rotational elements.
    Mat6 K{};
    const Real10 c0 = c[0], c1 = c[1], c2 = c[2];
    // The spring c0 acts on the displacement Wk - eb0*Vn + en0*Vb. With c0 = 100, en0 = 0.2 and
    // eb0 = 0, K[0][5] is 20 and K[5][5] gains 4.
    K[0][0] = c0;
    K[0][4] = K[4][0] = -Real10(eb0) * c0;
    K[0][5] = K[5][0] = Real10(en0) * c0;
    K[4][4] = c[4] + Real10(eb0) * eb0 * c0;
    K[5][5] = c[5] + Real10(en0) * en0 * c0;
    K[4][5] = K[5][4] = -Real10(en0) * eb0 * c0;
    K[1][1] = c1;
    K[1][3] = K[3][1] = Real10(eb1) * c1;
    K[2][2] = c2;
    K[2][3] = K[3][2] = -Real10(en2) * c2;
    K[3][3] = c[3] + Real10(eb1) * eb1 * c1 + Real10(en2) * en2 * c2;
    ApplyNodeStiffness(K);
}
