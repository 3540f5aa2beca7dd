/*
 * Carries the relation u = A*f + b across one segment, in the direction given by dir (+1 or -1).
 * Each half moves the reference section, adds its flexibility as one lump and moves on; the kink
 * turns the frame between the halves. All steps rewrite the current relation in place, with
 * separate scratch rows for the pre-force step and the kink.
 */
#include "solver/FloatingPointError.h"
#include "solver/K_SW.h"
#include "solver/RecordTerms.h"

#include <algorithm>
#include <cmath>

// CountRecords runs the same three steps itself to count between them, so a change of order here
// has to be made there too.
void K_SW::CrossSegment(int i, int dir)
{
    HalfSegment(i, dir);
    KinkStep(i, dir);
    HalfSegment(i, dir);
}

void K_SW::HalfSegment(int i, int dir)
{
    const TElem& e = Elems[i];
    if (e.IsJoint || e.JointNo < 0 || e.Len == 0)
        return;
    Relation R = Rel();

    if (e.Len < 0) {
        // Elastic link: each half adds the full stored compliances.
        for (int r = 0; r < 6; ++r)
            R[r][r] += e.Load[r];
        return;
    }

    double s[6];
    SegmentRigidities(e, s);
    const double q = e.Len / 2;
    // The flexibility of a half sits at its middle: Len = 2 gives q = 1 and two moves of 0.5. The
    // product p*h is N0*Len/4 in both directions because dir enters twice; CountRecords relies on
    // that value for its pre-force folds.
    const double h = dir * q / 2;
    const double p = dir * e.N0;

    Transport(p, h);
    for (int r = 0; r < 6; ++r) {
        CheckDivisor(q, s[r]);
        R[r][r] += Real10(q) / s[r];
    }
    Transport(p, h);
}

// Shifts the reference section by h along k under the axial pre-force p.
void K_SW::Transport(double p, double h)
{
    Relation R = Rel();
    const int width = R.Width();

    if (p == 0) {
        // Without pre-force the general step reduces to moving the moment arms: columns first,
        // then rows.
        for (int r = 0; r < 6; ++r) {
            // Only force columns have a lever arm; the free columns take just the row step below.
            // With R[5][5] = 0.01 and h = 0.5, R[1][1] grows by 0.01 * 0.5^2 = 0.0025.
            R[r][1] -= R[r][5] * h;
            R[r][2] += R[r][4] * h;
        }
        for (int e = 0; e < width; ++e) {
            R[1][e] -= h * R[5][e];
            R[2][e] += h * R[4][e];
        }
        return;
    }

    transportRows_.Fit(1, width);
    Relation T = transportRows_[0];

    // The pre-force acts as a rotational stiffness p*h on Vn and Vb, and v and z are these
    // rotations once it is folded in. With R[4][4] = 0.01, p*h = 50 and no coupling, b is 1.5 and
    // R[4][4] becomes 0.01 / 1.5.
    const double a = static_cast<double>(1 + R[5][5] * p * h);
    const double b = static_cast<double>(1 + R[4][4] * p * h);
    const double c = static_cast<double>(R[4][5] * p * h);
    const double d = static_cast<double>(R[5][4] * p * h);

    for (int e = 0; e < width; ++e) {
        double x = static_cast<double>(R[4][e]);
        double y = static_cast<double>(R[5][e]);
        if (e == 1) {
            x = static_cast<double>(x - R[4][5] * h);
            y = static_cast<double>(y - R[5][5] * h);
        } else if (e == 2) {
            x = static_cast<double>(x + R[4][4] * h);
            y = static_cast<double>(y + R[5][4] * h);
        }
        // Solves b*v + c*z = x, d*v + a*z = y.
        CheckDivisor(d * x, b);
        const double num = y - d * x / b;
        const double den = a - d * c / b;
        CheckDivisor(num, den);
        const double z = num / den;
        const double v = (x - c * z) / b;

        double s5 = -p * z * h;
        double s4 = -p * v * h;
        if (e == 1)
            s5 -= h;
        else if (e == 2)
            s4 += h;
        // Every column reads the old columns 4 and 5 of R, so the result goes to T; written in
        // place, column 4 would already be changed when column 5 needs it.
        for (int r = 0; r < 6; ++r)
            T[r][e] = R[r][e] + R[r][4] * s4 + R[r][5] * s5;
    }
    for (int e = 0; e < width; ++e) {
        T[1][e] -= h * T[5][e];
        T[2][e] += h * T[4][e];
    }
    std::copy(T[0], T[0] + 6 * width, R[0]);
}

void K_SW::KinkStep(int i, int dir)
{
    const TElem& e = Elems[i];
    if (!e.HasKink)
        return;

    Relation R = Rel();
    const int width = R.Width();
    kinkRows_.Fit(1, width);
    Relation T = kinkRows_[0];

    // Going backwards undoes the turns, which takes the opposite order as well as negated angles,
    // since turns about different axes do not commute.
    const int axes[3] = {dir > 0 ? 0 : 2, 1, dir > 0 ? 2 : 0};
    for (int axis : axes) {
        const Real10 phi = dir > 0 ? Real10(e.Kink[axis]) : -Real10(e.Kink[axis]);
        if (phi == 0)
            continue;

        // Right product of the force columns with the inverse turn.
        const Mat3 Mi = RotMatrix(axis, phi, -1);
        for (int s = 0; s < 6; ++s) {
            for (int dd = 0; dd < 3; ++dd) {
                Real10 sumF = 0, sumM = 0;
                for (int r = 0; r < 3; ++r) {
                    sumF += R[s][r] * Mi[r][dd];
                    sumM += R[s][3 + r] * Mi[r][dd];
                }
                T[s][dd] = sumF;
                T[s][3 + dd] = sumM;
            }
            // The free columns have no force side to turn, but the left product reads its input
            // from T alone, so they are copied.
            for (int col = 6; col < width; ++col)
                T[s][col] = R[s][col];
        }

        // Left product of the kinematic rows with the turn: A -> Q*A*Q^T, free terms -> Q*b.
        const Mat3 M = RotMatrix(axis, phi, +1);
        for (int s = 0; s < 6; ++s) {
            // Displacements and rotations turn separately: s = 4 uses row 1 of M on rows 3 to 5 of
            // T.
            const int block = 3 * (s / 3);
            for (int col = 0; col < width; ++col) {
                Real10 sum = 0;
                for (int r = 0; r < 3; ++r)
                    sum += M[s % 3][r] * T[block + r][col];
                R[s][col] = sum;
            }
        }
    }
}

// Rows and columns run in the order k, n, b. The sign reaches only the sine, so -1 gives the
// transpose, which is the inverse turn.
Mat3 K_SW::RotMatrix(int axis, Real10 phi, int sign)
{
    const Real10 S = sign * std::sin(phi);
    const Real10 C = std::cos(phi);
    switch (axis) {
    case 0: // about b
        return Mat3{{{C, -S, 0}, {S, C, 0}, {0, 0, 1}}};
    case 1: // about n
        return Mat3{{{C, 0, S}, {0, 1, 0}, {-S, 0, C}}};
    case 2: // about k
        return Mat3{{{1, 0, 0}, {0, C, -S}, {0, S, C}}};
    default: // no turn
        return Mat3{{{1, 0, 0}, {0, 1, 0}, {0, 0, 1}}};
    }
}
