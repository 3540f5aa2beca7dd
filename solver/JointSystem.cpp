#include "solver/FloatingPointError.h"
#include "solver/K_SW.h"

#include <array>
#include <cassert>
#include <cmath>
#include <stdexcept>
#include <string>
#include <vector>

// The joint system: six unknown forces and moments X per joint act as +X on the chain that
// registered the joint and as -X on its partner chain. Each joint owns the six equations "both
// chains move alike there", written with the chains' influence matrices from Flex. X and the
// equations are in the joint's axes (TJoint::Frame); a chain whose axes differ there has its
// block turned, T*F*T^T, and its motion, T*u, so chains may meet at any angle.

namespace {

std::string JointName(const TJoint& J)
{
    return "Joint " + std::to_string(J.No) + " of chain " + std::to_string(J.Chain);
}

// A solution value as it may be stored: any raised division-by-zero, overflow or invalid-operation
// flag, or a non-finite value carried in from the influence matrices, ends the solve.
Real10 Checked(Real10 value)
{
    RaiseOnFpFlags();
    if (std::isnan(value))
        throw FloatingPointError(FloatingPointError::Kind::InvalidOperation);
    if (std::isinf(value))
        throw FloatingPointError(FloatingPointError::Kind::Overflow);
    return value;
}

} // namespace

std::int16_t K_SW::RegisterJoints(const std::vector<TElem>& records, std::int16_t flexNo,
                                  std::int16_t chain, const JointAxes& axes)
{
    for (const TElem& e : records) {
        if (!e.IsJoint)
            continue;
        TJoint J;
        J.Chain = chain;
        J.No = static_cast<std::int16_t>(e.JointNo + 1);
        J.Other = e.LinkChain;
        J.OtherNo = e.LinkJoint;
        J.Mirror = false;
        J.LastEq = 0;
        J.FlexIdx = static_cast<std::int16_t>(flexNo - 1);
        J.OtherFlexIdx = -1;
        J.Axes = axes;
        Joints.push_back(J);
    }
    return flexNo;
}

// Everything the assembly indexes by, checked before JointMat is touched: each joint has exactly
// one partner record that names it back, every joint lies inside its chain's influence matrix, and
// n and JointAct fit the number of joints that own equations.
void K_SW::CheckJointList(int n) const
{
    int owners = 0;
    for (const TJoint& J : Joints) {
        if (J.Other == J.Chain)
            throw std::invalid_argument(JointName(J) + " names its own chain as the partner");
        if (J.FlexIdx < 0 || static_cast<size_t>(J.FlexIdx) >= Flex.size())
            throw std::invalid_argument(JointName(J) + " refers to influence matrix " +
                                        std::to_string(J.FlexIdx + 1) + " of " +
                                        std::to_string(Flex.size()));
        const RealMatrix& F = Flex[J.FlexIdx];
        if (F.Rows() % 6 != 0 || F.Cols() != F.Rows() + 1)
            throw std::invalid_argument("The influence matrix of chain " + std::to_string(J.Chain) +
                                        " is " + std::to_string(F.Rows()) + " x " +
                                        std::to_string(F.Cols()) +
                                        "; a chain of J joints needs 6J rows and 6J + 1 columns");
        if (J.No < 1 || 6 * J.No > F.Rows())
            throw std::invalid_argument(JointName(J) +
                                        " lies outside the influence matrix of chain " +
                                        std::to_string(J.Chain) + ", which holds " +
                                        std::to_string(F.Rows() / 6) + " joints");

        const TJoint* partner = nullptr;
        for (const TJoint& P : Joints) {
            if (&P != &J && P.Chain == J.Chain && P.Other == J.Other && P.OtherNo == J.OtherNo)
                throw std::invalid_argument(
                    "Joints " + std::to_string(J.No) + " and " + std::to_string(P.No) +
                    " of chain " + std::to_string(J.Chain) + " both name joint " +
                    std::to_string(J.OtherNo) + " of chain " + std::to_string(J.Other));
            if (P.Chain == J.Other && P.No == J.OtherNo)
                partner = &P;
        }
        if (partner == nullptr)
            throw std::invalid_argument(JointName(J) + " names joint " + std::to_string(J.OtherNo) +
                                        " of chain " + std::to_string(J.Other) +
                                        " as its partner, which registered no such joint");
        if (partner->Other != J.Chain || partner->OtherNo != J.No)
            throw std::invalid_argument(
                JointName(J) + " names joint " + std::to_string(J.OtherNo) + " of chain " +
                std::to_string(J.Other) + ", but that joint names joint " +
                std::to_string(partner->OtherNo) + " of chain " + std::to_string(partner->Other));
        if (J.Other > J.Chain)
            ++owners;
    }
    if (n != owners)
        throw std::invalid_argument("The joint system was asked for " + std::to_string(n) +
                                    " joints, but " + std::to_string(owners) +
                                    " joints are registered");
    if (JointAct.size() != 6 * static_cast<size_t>(n))
        throw std::invalid_argument("A joint system of " + std::to_string(n) + " joints needs " +
                                    std::to_string(6 * n) + " release flags, not " +
                                    std::to_string(JointAct.size()));
    for (size_t q = 0; q < JointAct.size(); ++q)
        if (JointAct[q] > 1)
            throw std::invalid_argument("Release flag " + std::to_string(q) + " is " +
                                        std::to_string(JointAct[q]) +
                                        "; 1 transmits the entry, 0 releases it");
}

void K_SW::SolveJointSystem(int n)
{
    AssembleJointSystem(n);
    EliminateJoints(6 * n - 1);
}

void K_SW::AssembleJointSystem(int n)
{
    CheckJointList(n);
    ClearFpFlags();
    jointMat_.Resize(6 * n, 6 * n + 1);
    jointSol_.assign(6 * static_cast<size_t>(n), Real10(0));
    AssembleJoints();
}

namespace {

using Turn3 = std::array<std::array<Real10, 3>, 3>;

// Axes f * axes r^T: r's components in f's axes.
Turn3 TurnBetween(const JointAxes& f, const JointAxes& r)
{
    Turn3 t{};
    for (int a = 0; a < 3; ++a)
        for (int b = 0; b < 3; ++b)
            for (int j = 0; j < 3; ++j)
                t[a][b] += Real10(f[a][j]) * r[b][j];
    return t;
}

bool IsIdentity(const Turn3& t)
{
    for (int a = 0; a < 3; ++a)
        for (int b = 0; b < 3; ++b)
            if (t[a][b] != (a == b ? 1 : 0))
                return false;
    return true;
}

// out := s * Tr * F[p.., q..] * Tq^T, the 6 x 6 block of F at joints p and q (from 0) seen from
// the joints of records r and q; each 3 x 3 part (forces or moments against translations or
// rotations) turns alike.
void TurnedBlock(const RealMatrix& F, int p, const TJoint& r, int q, const TJoint& c, int s,
                 Real10 out[6][6])
{
    const int rp = 6 * p, cq = 6 * q;
    if (!r.Turned && !c.Turned) {
        for (int a = 0; a < 6; ++a)
            for (int b = 0; b < 6; ++b)
                out[a][b] = s * F[rp + a][cq + b];
        return;
    }
    for (int a = 0; a < 6; ++a)
        for (int b = 0; b < 6; ++b) {
            const int ba = 3 * (a / 3), bb = 3 * (b / 3);
            Real10 sum = 0;
            for (int x = 0; x < 3; ++x) {
                const Real10 tr = r.Turned ? r.Turn[a % 3][x] : Real10(a % 3 == x);
                if (tr == 0)
                    continue;
                for (int y = 0; y < 3; ++y) {
                    const Real10 tc = c.Turned ? c.Turn[b % 3][y] : Real10(b % 3 == y);
                    if (tc != 0)
                        sum += tr * F[rp + ba + x][cq + bb + y] * tc;
                }
            }
            out[a][b] = s * sum;
        }
}

// u := T*u of a record's six motions (translations and rotations turn alike).
void TurnMotion(const TJoint& r, Real10 u[6])
{
    if (!r.Turned)
        return;
    for (int block = 0; block < 6; block += 3) {
        Real10 t[3] = {0, 0, 0};
        for (int a = 0; a < 3; ++a)
            for (int x = 0; x < 3; ++x)
                t[a] += r.Turn[a][x] * u[block + x];
        for (int a = 0; a < 3; ++a)
            u[block + a] = t[a];
    }
}

// The order in which the equations are eliminated: joint by joint (its six in their order), each
// time the joint with the fewest neighbours still to go, the lowest number first among equals
// (the minimum-degree order). Two joints are neighbours where their block is not zero, or the
// elimination of a joint between them has made it so. A large frame so fills in little of its
// matrix; the seven built-in structures keep their own order (one or two joints, or two rods'
// joints joined pairwise by links, all of equal degree at every step).
std::vector<int> EliminationOrder(const RealMatrix& M, int joints)
{
    std::vector<std::vector<char>> near(joints, std::vector<char>(joints, 0));
    for (int i = 0; i < joints; ++i)
        for (int j = i + 1; j < joints; ++j)
            for (int e = 0; e < 36 && !near[i][j]; ++e)
                if (M[6 * i + e / 6][6 * j + e % 6] != 0 || M[6 * j + e % 6][6 * i + e / 6] != 0)
                    near[i][j] = near[j][i] = 1;
    std::vector<int> degree(joints, 0);
    for (int i = 0; i < joints; ++i)
        for (int j = 0; j < joints; ++j)
            degree[i] += near[i][j];
    std::vector<char> done(joints, 0);
    std::vector<int> order, neighbours;
    for (int step = 0; step < joints; ++step) {
        int next = -1;
        for (int i = 0; i < joints; ++i)
            if (!done[i] && (next < 0 || degree[i] < degree[next]))
                next = i;
        done[next] = 1;
        neighbours.clear();
        for (int j = 0; j < joints; ++j)
            if (!done[j] && near[next][j]) {
                neighbours.push_back(j);
                --degree[j];
            }
        for (int a : neighbours)
            for (int b : neighbours)
                if (a != b && !near[a][b]) {
                    near[a][b] = 1;
                    ++degree[a];
                }
        for (int e = 0; e < 6; ++e)
            order.push_back(6 * next + e);
    }
    return order;
}

} // namespace

// Pairs every record with its partner and sets each record's turn into its joint's axes.
void K_SW::PairJoints()
{
    const int count = static_cast<int>(Joints.size());
    for (int i = 0; i < count; ++i) {
        TJoint& I = Joints[i];
        for (int j = 0; j < count; ++j) {
            TJoint& J = Joints[j];
            if (J.Chain == I.Other && J.No == I.OtherNo) {
                I.OtherFlexIdx = J.FlexIdx;
                I.Partner = j;
            }
        }
        I.Mirror = I.Other < I.Chain;
    }
    for (TJoint& I : Joints) {
        const TJoint& other = Joints[I.Partner];
        const TJoint& owner = I.Mirror ? other : I;
        const TJoint& mirror = I.Mirror ? I : other;
        const TJoint& frame = mirror.Frame ? mirror : owner;
        I.Turned = false;
        if (&frame == &I)
            continue;
        I.Turn = TurnBetween(frame.Axes, I.Axes);
        I.Turned = !IsIdentity(I.Turn);
    }
}

void K_SW::AssembleJoints()
{
    PairJoints();
    const int count = static_cast<int>(Joints.size());

    int k = 0;
    for (TJoint& J : Joints) {
        if (J.Mirror)
            continue;
        ++k;
        J.LastEq = static_cast<std::uint16_t>(6 * k - 1);
    }

    for (int i = 0; i < count; ++i) {
        if (Joints[i].Mirror)
            continue;
        for (int j = 0; j <= i; ++j) {
            if (Joints[j].Mirror)
                continue;
            if (j == i)
                DiagBlock(j);
            else
                CouplingBlocks(j, i);
        }
    }
}

// (A + B)*X = b_B - a_A: the motion of chain A at the joint, a_A + A*X, equals that of its
// partner B, b_B - B*X (both turned into the joint's axes).
void K_SW::DiagBlock(int j)
{
    const TJoint& J = Joints[j];
    const TJoint& P = Joints[J.Partner];
    assert(J.OtherFlexIdx >= 0);
    const RealMatrix& A = Flex[J.FlexIdx];
    const RealMatrix& B = Flex[J.OtherFlexIdx];
    Real10 a[6][6], b[6][6];
    TurnedBlock(A, J.No - 1, J, J.No - 1, J, 1, a);
    TurnedBlock(B, J.OtherNo - 1, P, J.OtherNo - 1, P, 1, b);
    Real10 uA[6], uB[6];
    for (int r = 0; r < 6; ++r) {
        uA[r] = A[6 * (J.No - 1) + r][A.Cols() - 1];
        uB[r] = B[6 * (J.OtherNo - 1) + r][B.Cols() - 1];
    }
    TurnMotion(J, uA);
    TurnMotion(P, uB);
    const int e = J.LastEq - 5;
    const int h = jointMat_.Cols() - 1;
    for (int r = 0; r < 6; ++r) {
        for (int c = 0; c < 6; ++c)
            jointMat_[e + r][e + c] = b[r][c] + a[r][c];
        jointMat_[e + r][h] = uB[r] - uA[r];
    }
}

// The motion at joint j caused by the unknowns of joint i through each chain both share (one, or
// two for two joints between the same chains), and its transpose: the influence matrices are
// symmetric (reciprocity), so the system is as well. The unknowns act on a chain with the sign
// of their record on it, + on the registering chain, - on the partner.
void K_SW::CouplingBlocks(int j, int i)
{
    const TJoint* recordsOfJ[2] = {&Joints[j], &Joints[Joints[j].Partner]};
    const TJoint* recordsOfI[2] = {&Joints[i], &Joints[Joints[i].Partner]};
    const int ej = Joints[j].LastEq - 5;
    const int ei = Joints[i].LastEq - 5;
    bool first = true;
    for (int sj = 0; sj < 2; ++sj)
        for (int si = 0; si < 2; ++si) {
            const TJoint& rj = *recordsOfJ[sj];
            const TJoint& ri = *recordsOfI[si];
            if (rj.Chain != ri.Chain)
                continue;
            const int s = (sj == si) ? +1 : -1;
            Real10 block[6][6];
            TurnedBlock(Flex[rj.FlexIdx], rj.No - 1, rj, ri.No - 1, ri, s, block);
            for (int r = 0; r < 6; ++r)
                for (int c = 0; c < 6; ++c) {
                    const Real10 value =
                        first ? block[r][c] : jointMat_[ej + r][ei + c] + block[r][c];
                    jointMat_[ej + r][ei + c] = value;
                    jointMat_[ei + c][ej + r] = value;
                }
            first = false;
        }
}

void K_SW::JointLoad(int record, double load[6]) const
{
    assert(record >= 0 && static_cast<size_t>(record) < Joints.size());
    const TJoint& J = Joints[record];
    assert(J.Partner >= 0);
    const TJoint& owner = J.Mirror ? Joints[J.Partner] : J;
    const int first = owner.LastEq - 5;
    assert(first >= 0 && static_cast<size_t>(first) + 6 <= jointSol_.size());
    const int sign = J.Mirror ? -1 : +1;
    for (int block = 0; block < 6; block += 3)
        for (int a = 0; a < 3; ++a) {
            if (!J.Turned) {
                load[block + a] = StoredDouble(sign * jointSol_[first + block + a]);
                continue;
            }
            // The joint's forces and moments back into the chain's axes: T^T X.
            Real10 sum = 0;
            for (int x = 0; x < 3; ++x)
                sum += J.Turn[x][a] * jointSol_[first + block + x];
            load[block + a] = StoredDouble(sign * sum);
        }
}

// Gaussian elimination without row exchange on the active equations, in EliminationOrder; a
// released unknown is 0 and its equation is dropped. Joints that share no chain stay uncoupled
// until the elimination fills them in: most factors of a large structure and most entries of a
// pivot row are zero, and change nothing.
void K_SW::EliminateJoints(int m)
{
    assert(JointAct.size() >= static_cast<size_t>(m + 1));
    assert(jointSol_.size() >= static_cast<size_t>(m + 1));
    assert((m + 1) % 6 == 0);
    const int rhs = m + 1;
    const std::vector<int> order = EliminationOrder(jointMat_, (m + 1) / 6);
    std::vector<int> position(m + 1);
    for (int k = 0; k <= m; ++k)
        position[order[k]] = k;
    std::vector<int> columns;
    for (int k = 0; k < m; ++k) {
        const int p = order[k];
        if (JointAct[p] != 1)
            continue;
        // The columns still to be eliminated, and the right-hand side, where the pivot row is not
        // zero; each column is updated on its own, so their order does not matter.
        columns.clear();
        for (int q = k; q <= rhs; ++q) {
            const int c = q == rhs ? rhs : order[q];
            if (jointMat_[p][c] != 0)
                columns.push_back(c);
        }
        const Real10 pivot = jointMat_[p][p];
        // 0 / pivot is a zero factor, and raises nothing, unless the pivot is zero or not a number.
        const bool regularPivot = pivot != 0 && pivot == pivot;
        for (int j = k + 1; j <= m; ++j) {
            const int r = order[j];
            if (JointAct[r] != 1 || (regularPivot && jointMat_[r][p] == 0))
                continue;
            CheckDivisor(jointMat_[r][p], pivot);
            const Real10 f = jointMat_[r][p] / pivot;
            if (f == 0)
                continue;
            for (int c : columns)
                jointMat_[r][c] -= f * jointMat_[p][c];
        }
    }
    for (int k = m; k >= 0; --k) {
        const int r = order[k];
        if (JointAct[r] == 0) {
            jointSol_[r] = 0;
            continue;
        }
        CheckDivisor(jointMat_[r][rhs], jointMat_[r][r]);
        jointSol_[r] = Checked(jointMat_[r][rhs] / jointMat_[r][r]);
        for (int j = k - 1; j >= 0; --j)
            jointMat_[order[j]][rhs] -= jointSol_[r] * jointMat_[order[j]][r];
    }
}
