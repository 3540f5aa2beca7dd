#include "solver/FloatingPointError.h"
#include "solver/K_SW.h"

#include <cassert>
#include <cmath>
#include <stdexcept>
#include <string>

// The joint system: six unknown forces and moments X per joint act as +X on the chain that
// registered the joint and as -X on its partner chain. Each joint owns the six equations "both
// chains move alike there", written with the chains' influence matrices from Flex.

namespace {

std::string JointName(const TJoint& J)
{
    return "Joint " + std::to_string(J.No) + " of chain " + std::to_string(J.Chain);
}

// Number of chains the two joints have in common (2 for the same pair of chains).
int SharedChains(const TJoint& a, const TJoint& b)
{
    int shared = 0;
    for (std::int16_t chain : {a.Chain, a.Other})
        if (chain == b.Chain || chain == b.Other)
            ++shared;
    return shared;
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

std::int16_t K_SW::RegisterJoints(std::int16_t flexNo, std::int16_t chain)
{
    for (const TElem& e : Elems) {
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
            if (P.Chain == J.Chain && P.Other == J.Other && &P != &J)
                throw std::invalid_argument("Chains " + std::to_string(J.Chain) + " and " +
                                            std::to_string(J.Other) +
                                            " are joined more than once; a pair of chains shares "
                                            "at most one joint");
            if (P.Chain == J.Other && P.Other == J.Chain)
                partner = &P;
        }
        if (partner == nullptr)
            throw std::invalid_argument(JointName(J) + " names chain " + std::to_string(J.Other) +
                                        " as its partner, which registered no joint with chain " +
                                        std::to_string(J.Chain));
        if (partner->No != J.OtherNo || partner->OtherNo != J.No)
            throw std::invalid_argument(
                JointName(J) + " names joint " + std::to_string(J.OtherNo) + " of chain " +
                std::to_string(J.Other) + ", but that chain registered joint " +
                std::to_string(partner->No) + " with joint " + std::to_string(partner->OtherNo) +
                " of chain " + std::to_string(J.Chain));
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

void K_SW::AssembleJoints()
{
    const int count = static_cast<int>(Joints.size());

    for (int i = 0; i < count; ++i) {
        TJoint& I = Joints[i];
        for (TJoint& J : Joints) {
            if (J.Chain == I.Other && J.Other == I.Chain) {
                I.OtherFlexIdx = J.FlexIdx;
                J.OtherFlexIdx = I.FlexIdx;
            }
        }
        I.Mirror = I.Other < I.Chain;
    }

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
        for (int j = 0; j < count; ++j) {
            const TJoint& I = Joints[i];
            const TJoint& J = Joints[j];
            if (J.Mirror)
                continue;
            const int shared = SharedChains(I, J);
            if (shared == 2) {
                DiagBlock(j);
            } else if (shared == 1 && j < i) {
                // The unknowns of j act on the shared chain with the opposite sign to those of i
                // when that chain registered one joint and is the partner of the other.
                const int s = (J.Chain == I.Other || J.Other == I.Chain) ? -1 : +1;
                CouplingBlock(j, i, s);
            }
        }
    }
}

// (A + B)*X = b_B - a_A: the motion of chain A at the joint, a_A + A*X, equals that of its
// partner B, b_B - B*X.
void K_SW::DiagBlock(int j)
{
    const TJoint& J = Joints[j];
    assert(J.OtherFlexIdx >= 0);
    const RealMatrix& A = Flex[J.FlexIdx];
    const RealMatrix& B = Flex[J.OtherFlexIdx];
    const int a = 6 * (J.No - 1);
    const int b = 6 * (J.OtherNo - 1);
    const int e = J.LastEq - 5;
    const int h = jointMat_.Cols() - 1;
    for (int r = 0; r < 6; ++r) {
        for (int c = 0; c < 6; ++c)
            jointMat_[e + r][e + c] = B[b + r][b + c] + A[a + r][a + c];
        jointMat_[e + r][h] = B[b + r][B.Cols() - 1] - A[a + r][A.Cols() - 1];
    }
}

// The motion at joint j caused by the unknowns of joint i through the chain both share, and its
// transpose: the influence matrices are symmetric (reciprocity), so the system is as well.
void K_SW::CouplingBlock(int j, int i, int s)
{
    const TJoint& J = Joints[j];
    const TJoint& I = Joints[i];
    const bool sharedIsJChain = J.Chain == I.Chain || J.Chain == I.Other;
    const std::int16_t shared = sharedIsJChain ? J.Chain : J.Other;
    const RealMatrix& S = Flex[sharedIsJChain ? J.FlexIdx : J.OtherFlexIdx];
    const int pj = 6 * ((sharedIsJChain ? J.No : J.OtherNo) - 1);
    const int pi = 6 * ((I.Chain == shared ? I.No : I.OtherNo) - 1);
    const int ej = J.LastEq - 5;
    const int ei = I.LastEq - 5;
    for (int r = 0; r < 6; ++r) {
        for (int c = 0; c < 6; ++c) {
            const Real10 value = s * S[pj + r][pi + c];
            jointMat_[ej + r][ei + c] = value;
            jointMat_[ei + c][ej + r] = value;
        }
    }
}

// Gaussian elimination without row exchange on the active equations; a released unknown is 0
// and its equation is dropped.
void K_SW::EliminateJoints(int m)
{
    assert(JointAct.size() >= static_cast<size_t>(m + 1));
    assert(jointSol_.size() >= static_cast<size_t>(m + 1));
    const int rhs = m + 1;
    for (int p = 0; p < m; ++p) {
        if (JointAct[p] != 1)
            continue;
        for (int r = p + 1; r <= m; ++r) {
            if (JointAct[r] != 1)
                continue;
            CheckDivisor(jointMat_[r][p], jointMat_[p][p]);
            const Real10 f = jointMat_[r][p] / jointMat_[p][p];
            for (int c = p; c <= rhs; ++c)
                jointMat_[r][c] -= f * jointMat_[p][c];
        }
    }
    for (int r = m; r >= 0; --r) {
        if (JointAct[r] == 0) {
            jointSol_[r] = 0;
            continue;
        }
        CheckDivisor(jointMat_[r][rhs], jointMat_[r][r]);
        jointSol_[r] = Checked(jointMat_[r][rhs] / jointMat_[r][r]);
        for (int q = r - 1; q >= 0; --q)
            jointMat_[q][rhs] -= jointSol_[r] * jointMat_[q][r];
    }
}
