#include "solver/FloatingPointError.h"
#include "solver/K_SW.h"
#include "solver/RecordTerms.h"
#include "solver/SymmetricInertia.h"

// Counting natural frequencies from the sweep's own elimination (the Sturm sequence property in
// the substructure form of Wittrick and Williams), for the compliance form of this solver.
//
// The model of a chain is discrete: masses, rotary inertias and attachments sit at points, the
// pieces between are massless. Its dynamic stiffness D(w) = K - w^2*M is symmetric and, because
// M >= 0, its eigenvalues fall as w grows; the number of negative ones, J(w), is the number of
// natural frequencies below w plus a constant (the negative springs of -1/33 N/m that stand for a
// massless free end, and any mode of zero frequency). Differences J(b) - J(a) count the natural
// frequencies in [a, b).
//
// The sweep works on u = A*f: it carries the compliance A of the part already swept. Write the
// chain in mixed form, with the displacements u of every point and the forces f of every
// flexible or rigid piece between two points as unknowns:
//
//     H = [ Kp   B^T ]   Kp: the points' own stiffness (inertia, springs, end terms)
//         [ B    -F  ]   B u - F f = 0: a piece stretches by its flexibility F times its force.
//
// Eliminating f gives D, and by Haynsworth's inertia additivity N_-(H) = N_-(D) + N_+(F) +
// N_0(F) (a zero compliance is a constraint, worth one eigenvalue of each sign). Eliminating
// instead in the order of the forward sweep (point, piece, point, ...) gives the pivots
//     point j:  A_j^-1, A_j the compliance after the point's own terms are folded in,
//     piece:    -(S*A*S^T + F), the compliance after crossing the piece (S a rigid shift or turn).
// So, with N_-(A^-1) = N_-(A) and 6 = N_+ + N_- of a regular 6 x 6 pivot, each piece with the
// point after it adds N_-(A after the point) - N_-(A before it) + N_-(F), and
//
//     J = N_-(A_0)                                  the left end with its attachments
//       + sum over inner nodes  N_-(A after the node's terms) - N_-(A before them)
//       + sum over half segments  N_-(F)            negative compliances only, normally none
//       + sum over pre-forces   the change of N_- of their fold (Transport with p != 0)
//       + sum over absorbers    one per spring whose mass-on-spring pivot AK - w^2*AM < 0
//       + N_-(A_R) + N_+(A_L + A_R) - 6             the right end node N, as NodeSolve meets it.
//
// The last line is the pivot of node N taken as the right end's own compliance A_R (pivot
// A_R^-1) followed by the last piece (pivot -(A_L + A_R), A_L the stored LeftRel(N)). Shifts and
// turns of the frame are congruences and count nothing; loads, prescribed motion and unit loads
// touch only the free columns. The formula needs every pivot regular: an exactly zero eigenvalue
// of a compliance that is counted is reported as the zero-divisor error, as a zero pivot of the
// sweep is.
//
// Several chains: D is then the chains' D side by side, each with its joints free as in the
// influence pass, and the joint system is G X = r with G = C*D^-1*C^T, assembled from the
// influence matrices (C the compatibility of the m transmitted entries, independent because every
// joint node is in one joint only; released entries are neither rows nor columns of G). For the
// bordered matrix [[D, C^T], [C, 0]], Haynsworth gives N_-(D) + N_+(G), and a null-space basis Z
// of C gives N_-(Z^T*D*Z) + m, Z^T*D*Z being the joined structure; with G regular,
// N_+(G) - m = -N_-(G), so the joined structure has J = sum of the chains' J - N_-(G), N_-(G)
// being the number of negative pivots of the joint elimination (Sylvester, as the elimination
// is a congruence of the symmetric G).

namespace {

int Negative(const Inertia& in)
{
    if (in.zero != 0)
        RaiseZeroDivisor(1);
    return in.negative;
}

int Positive(const Inertia& in)
{
    if (in.zero != 0)
        RaiseZeroDivisor(1);
    return in.positive;
}

// The inertia of the compliance block of a relation.
Inertia ComplianceInertia(Relation R)
{
    return SymmetricInertia(R[0], 6, &R[1][0] - &R[0][0]);
}

// A pre-force folds the rotational stiffness k = p*h into A at each Transport (rows and columns
// Vn, Vb, before the shift of the reference section). The change of N_-(A) across a fold with
// k on two rows is N_+(I/k + A_45) - N_+(I/k), A_45 the 2 x 2 block before the fold; since the
// block after it is A_45*(I + k*A_45)^-1, the same change reads N_+(I/k - A_45) from after.
// The fold multiplies the pivots' product by det(I + k*A_45) (before it), which is
// 1 / det(I - k*A_45) from after: up to k^2, det of the matrix counted, or its inverse.
int PreForceFold(Relation R, Real10 k, int side, PivotProduct& det)
{
    Real10 m[2][2];
    for (int r = 0; r < 2; ++r)
        for (int c = 0; c < 2; ++c)
            m[r][c] = (r == c ? 1 / k : 0) + side * R[4 + r][4 + c];
    const Inertia in = SymmetricInertia(&m[0][0], 2, 2);
    if (side > 0)
        det.Multiply(in);
    else
        det.Divide(in);
    return Positive(in) - (k > 0 ? 2 : 0);
}

// The absorber's own mass on each spring, eliminated before it is folded into the node: its
// pivot is AK - w^2*AM, formed as the attachment forms it.
int AbsorberPivots(const TElem& e, double w, PivotProduct& det)
{
    if (!e.HasAbsorber)
        return 0;
    const TAbsorber& a = e.Absorber;
    const Real10 Z = -Real10(w * w) * a.AM;
    int count = 0;
    for (double ak : {a.AK0, a.AK1, a.AK2}) {
        count += Z + ak < 0;
        det.Multiply(Z + ak);
    }
    return count;
}

} // namespace

int K_SW::CountChainModes(int N, double w)
{
    return CountRecords(Elems, N, w, nullptr);
}

int K_SW::CountRecords(const std::vector<TElem>& records, int N, double w,
                       const ChainFacts* facts)
{
    if (N < 1)
        return 0;
    CheckChain(records, N, 0);

    // Where the groups never couple, A is block diagonal and its part of the count is summed
    // group by group; the terms of the records themselves are the same either way.
    if (GroupsApply(records, N, w, 0, facts)) {
        ChainByGroups::ComplianceCount compliance;
        chainByGroups_.CountCompliance(records, N, w, compliance, facts);
        if (const std::optional<int> count = CountFromGroups(records, N, w, compliance, facts))
            return *count;
    }

    if (&records != &Elems)
        Elems = records;
    ClearFpFlags();
    StartPass(PassLayout{}, 0); // a plain pass's columns; no left relations are stored
    // The pivots' product: that of a point is the inverse of the compliance after it, that of a
    // piece minus the compliance before the next point (six rows: the sign drops out).
    PivotProduct det;
    auto point = [&](Relation R) {
        const Inertia in = ComplianceInertia(R);
        det.Divide(in);
        return Negative(in);
    };
    auto piece = [&](Relation R) {
        const Inertia in = ComplianceInertia(R);
        det.Multiply(in);
        return Negative(in);
    };

    // A node's own terms, as the sweep folds them in; loads and unit loads leave A alone.
    auto ownTerms = [&](int i) {
        const TElem& e = Elems[i];
        if (e.HasSprings)
            AddAttachment(0, i, w);
        if (e.HasMasses)
            AddAttachment(1, i, w);
        if (e.HasAbsorber)
            AddAttachment(2, i, w);
        return AbsorberPivots(e, w, det);
    };
    auto halfSegment = [&](int i) {
        const TElem& e = Elems[i];
        const bool active = !e.IsJoint && e.JointNo >= 0 && e.Len != 0;
        if (!active) {
            HalfSegment(i, +1);
            return 0;
        }
        const Real10 k = e.Len > 0 ? Real10(e.N0) * (e.Len / 4) : 0;
        int count = NegativeFlexibility(e);
        if (k != 0)
            count += PreForceFold(Rel(), k, +1, det);
        HalfSegment(i, +1);
        if (k != 0)
            count += PreForceFold(Rel(), k, -1, det);
        return count;
    };

    EndRelation(0, w);
    int count = ownTerms(0);
    count += point(Rel());
    for (int i = 1; i <= N; ++i) {
        count += halfSegment(i);
        KinkStep(i, +1);
        count += halfSegment(i);
        if (i == N)
            break;
        // A node without terms of its own is no point of the elimination: the pieces on both
        // sides of it are one piece (so a massless link whose compliance cancels the -33 of its
        // end is never a pivot).
        if (!HasOwnTerms(Elems[i], w))
            continue;
        const int before = piece(Rel());
        NodeMass(i, w);
        count += ownTerms(i);
        count += point(Rel()) - before;
    }

    // Node N: A_L is the relation carried to it, A_R the right end's own terms.
    Real10 AL[6][6];
    const Relation left = Rel();
    for (int r = 0; r < 6; ++r)
        for (int c = 0; c < 6; ++c)
            AL[r][c] = left[r][c];
    EndRelation(N, w);
    count += ownTerms(N);
    const Relation R = Rel();
    count += point(R);
    Real10 sum[6][6];
    for (int r = 0; r < 6; ++r)
        for (int c = 0; c < 6; ++c)
            sum[r][c] = AL[r][c] + R[r][c];
    const Inertia last = SymmetricInertia(&sum[0][0], 6, 6);
    det.Multiply(last);
    count += Positive(last) - 6;
    RaiseOnFpFlags();
    countLog2Det_ = det.Log2();
    return count;
}

std::optional<int> K_SW::CountFromGroups(const std::vector<TElem>& records, int N, double w,
                                         const ChainByGroups::ComplianceCount& compliance,
                                         const ChainFacts* facts)
{
    if (!compliance.complete)
        return std::nullopt;
    int count = compliance.sum;
    PivotProduct det;
    det.Multiply(compliance.det);
    if (facts) {
        count += facts->negativeFlexibilities;
        for (int i : facts->absorbers)
            count += AbsorberPivots(records[i], w, det);
    } else {
        for (int i = 0; i <= N; ++i) {
            const TElem& e = records[i];
            count += AbsorberPivots(e, w, det);
            if (i > 0 && !e.IsJoint && e.JointNo >= 0 && e.Len != 0)
                count += 2 * NegativeFlexibility(e); // once per half segment
        }
    }
    if (FpFlagsRaised())
        return std::nullopt;
    ++sweeps_.countedByGroups;
    countLog2Det_ = det.Log2();
    return count;
}

int K_SW::CountSweptChain(const std::vector<TElem>& records, int N, double w,
                          const ChainByGroups::ComplianceCount& compliance,
                          const ChainFacts* facts)
{
    if (N >= 1)
        if (const std::optional<int> count = CountFromGroups(records, N, w, compliance, facts))
            return *count;
    return CountRecords(records, N, w, facts);
}

int K_SW::NegativeJointPivots() const
{
    int count = 0;
    for (int p = 0; p < jointMat_.Rows(); ++p)
        if (p < static_cast<int>(JointAct.size()) && JointAct[p] == 1 && jointMat_[p][p] < 0)
            ++count;
    return count;
}

double K_SW::JointPivotsLog2Determinant() const
{
    PivotProduct det;
    for (int p = 0; p < jointMat_.Rows(); ++p)
        if (p < static_cast<int>(JointAct.size()) && JointAct[p] == 1)
            det.Multiply(jointMat_[p][p]);
    return det.Log2();
}
