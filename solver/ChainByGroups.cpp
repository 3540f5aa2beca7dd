#include "solver/ChainByGroups.h"

#include "solver/FloatingPointError.h"
#include "solver/RecordTerms.h"
#include "solver/SweepOrder.h"

#include <algorithm>
#include <cassert>
#include <cmath>
#include <cstring>
#include <initializer_list>
#include <type_traits>

namespace {

// The quantities of a group (rows of the relation, and its compliance columns), in index order.
// Transport moves the arm of the first by the second: Wn -= h*Vb, Wb += h*Vn.
struct QuantityGroup {
    int index[2];
    int transport;
};

constexpr QuantityGroup Groups[4] = {{{0, 0}, 0}, {{3, 3}, 0}, {{1, 5}, -1}, {{2, 4}, +1}};
// Each plane pairs a translation with a rotation (Group<2>::InertiaOfQuantity).
static_assert(Groups[2].index[0] < 3 && Groups[2].index[1] >= 3 && Groups[3].index[0] < 3 &&
              Groups[3].index[1] >= 3);

bool AllFinite(std::initializer_list<double> values)
{
    for (double v : values)
        if (!std::isfinite(v))
            return false;
    return true;
}

bool AllFinite(const double (&values)[6])
{
    return AllFinite({values[0], values[1], values[2], values[3], values[4], values[5]});
}

// Springs or added masses without lever arms act on each quantity alone.
bool Uncoupling(const TAttach& a)
{
    return a.En0 == 0 && a.Eb0 == 0 && a.Eb1 == 0 && a.En2 == 0 &&
           AllFinite({a.C0, a.C1, a.C2, a.C3, a.C4, a.C5});
}

bool Uncoupling(const TAbsorber& a)
{
    return a.En0 == 0 && a.Eb0 == 0 && a.Eb1 == 0 && a.En2 == 0 &&
           AllFinite({a.AM, a.AK0, a.AK1, a.AK2});
}

bool Uncoupling(const TElem& e)
{
    if (e.N0 != 0)
        return false;
    if (e.HasKink && (e.Kink[0] != 0 || e.Kink[1] != 0 || e.Kink[2] != 0))
        return false;
    if (e.HasSprings && !Uncoupling(e.Springs))
        return false;
    if (e.HasMasses && !Uncoupling(e.Masses))
        return false;
    if (e.HasAbsorber && !Uncoupling(e.Absorber))
        return false;
    if (e.HasMotion && !AllFinite(e.Motion))
        return false;
    return AllFinite({e.Mass, e.RotInert[0], e.RotInert[1], e.RotInert[2], e.Len, e.Area, e.E, e.G,
                      e.Jk, e.Jn, e.Jb}) &&
           AllFinite(e.Load);
}

// Buffers keep their size from chain to chain; each value is written before it is read.
template <class T> void Grow(std::vector<T>& v, std::size_t size)
{
    if (v.size() < size)
        v.resize(size);
}

// A record whose segment is crossed as a piece of rod.
bool IsRodSegment(const TElem& e)
{
    return !e.IsJoint && e.JointNo >= 0 && e.Len > 0;
}

} // namespace

// The running relation of one group of M quantities: M rows of the columns the group can fill,
// its M compliance columns, the free term (column M) and M columns per joint (joint K from
// column M + 1 + M*K). Each step does what its counterpart step by step does to these entries,
// in the same order and with the same operands; what it leaves out only ever met a zero.
//
// A joint's columns hold zeros until the sweep passes the joint's record, and a step changes a
// zero only in its sign: the steps leave those columns alone until then (live_ spans the joint
// columns passed so far). Their zeros are read only beside the columns of the same joint from
// the other sweep, which are not zero (subtracted at the node solve, added at the joint's own
// record), so no result differs, in sign or otherwise.
template <int M> class ChainByGroups::Group {
public:
    Group(ChainByGroups& chain, const std::vector<TElem>& elems, const QuantityGroup& group,
          int joints, bool jointMode)
        : chain_(chain), elems_(elems.data()), rel_(chain.rel_.data()), left_(chain.left_.data()),
          halfFlex_(chain.halfFlex_), transport_(group.transport), joints_(joints),
          jointMode_(jointMode), width_(M + 1 + M * joints)
    {
        for (int k = 0; k < M; ++k)
            index_[k] = group.index[k];
    }

    void EndRelation(int i, double w)
    {
        std::fill(Row(0), Row(0) + M * width_, Real10(0));
        liveFirst_ = width_; // none passed
        liveEnd_ = M + 1;
        const TElem& e = elems_[i];
        const double w2 = w * w;
        for (int k = 0; k < M; ++k) {
            const double d = -InertiaOfQuantity(e, k) * w2;
            Row(k)[k] = d == 0 ? Real10(-33.0) : 1 / Real10(d);
        }
    }

    void AddAttachment(int kind, int i, double w)
    {
        AttachmentTerms terms;
        if (!AttachmentTermsOf(kind, elems_[i], w, terms))
            return;
        double K[M];
        for (int k = 0; k < M; ++k)
            K[k] = terms.c[index_[k]];
        Fold(K);
    }

    void NodeMass(int i, double w)
    {
        const TElem& e = elems_[i];
        if (w == 0 || e.IsJoint || e.JointNo < 0)
            return;
        const double w2 = w * w;
        double K[M];
        for (int k = 0; k < M; ++k)
            K[k] = -w2 * InertiaOfQuantity(e, k);
        Fold(K);
    }

    void NodeTerms(int i)
    {
        const TElem& e = elems_[i];
        if (e.HasLoad) {
            for (int k = 0; k < M; ++k) {
                Real10 s = 0;
                for (int l = 0; l < M; ++l)
                    s += Row(k)[l] * e.Load[index_[l]];
                Row(k)[M] += s;
            }
        }
        if (e.HasMotion) {
            for (int k = 0; k < M; ++k)
                Row(k)[M] = e.Motion[index_[k]];
        }
        if (jointMode_ && e.IsJoint) {
            const int base = M + 1 + M * e.JointNo;
            for (int l = 0; l < M; ++l)
                for (int k = 0; k < M; ++k)
                    Row(k)[base + l] += Row(k)[l];
            liveFirst_ = std::min(liveFirst_, base);
            liveEnd_ = std::max(liveEnd_, base + M);
        }
    }

    // Half, kink (none here), half: each half is a transport by h, the flexibility of half the
    // segment, and a transport by h again.
    void CrossSegment(int i, int dir)
    {
        const TElem& e = elems_[i];
        if (e.IsJoint || e.JointNo < 0 || e.Len == 0)
            return;
        Real10* a = Row(0);
        if (e.Len < 0) {
            // Elastic link: each half adds the full stored compliances.
            for (int half = 0; half < 2; ++half)
                for (int k = 0; k < M; ++k)
                    Row(k)[k] += e.Load[index_[k]];
            return;
        }
        const std::array<Real10, 6>& flex = halfFlex_[i];
        if constexpr (M == 1) {
            // Through locals: a store to a[0] could change flex for all the compiler knows.
            const Real10 f = flex[index_[0]];
            Real10 a0 = a[0];
            a0 += f;
            a0 += f;
            a[0] = a0;
        } else {
            const double q = e.Len / 2;
            const double h = dir * q / 2;
            const double t = transport_ * h;
            Real10* b = Row(1);
            // The entries that the transports and the flexibilities change among themselves, in
            // the order of the steps: per transport, the force columns, then the rows.
            Real10 a0 = a[0], a1 = a[1], b0 = b[0], b1 = b[1];
            auto transport = [&] {
                a0 += a1 * t;
                b0 += b1 * t;
                a0 += t * b0;
                a1 += t * b1;
            };
            for (int half = 0; half < 2; ++half) {
                transport();
                a0 += flex[index_[0]];
                b1 += flex[index_[1]];
                transport();
            }
            a[0] = a0;
            a[1] = a1;
            b[0] = b0;
            b[1] = b1;
            // In every other column the second row stays as it is, and the first row gains t
            // times it once per transport.
            ForLiveColumns(2, [&](int c) {
                const Real10 tb = t * b[c];
                Real10 v = a[c];
                v += tb;
                v += tb;
                v += tb;
                v += tb;
                a[c] = v;
            });
        }
    }

    // Only a joint's record reads the joints' columns of its stored relation (NodeSolve); any
    // other record's keeps its compliance and free term alone.
    void StoreLeft(int i)
    {
        if (jointMode_ && elems_[i].IsJoint) {
            std::copy(Row(0), Row(0) + M * width_, Left(i));
            return;
        }
        // Copied as bytes: moving 80-bit values through the FPU costs more.
        Real10* left = Left(i);
        for (int k = 0; k < M; ++k)
            std::memcpy(left + k * width_, Row(k), (M + 1) * sizeof(Real10));
    }

    // The inertia of the group's compliance block, plus that of stored left relation left when
    // left >= 0: the inertia the six-row count finds in this group's rows and columns.
    Inertia ComplianceInertia(int left)
    {
        Real10 a[M][M];
        for (int k = 0; k < M; ++k)
            for (int l = 0; l < M; ++l)
                a[k][l] = Row(k)[l] + (left >= 0 ? Left(left)[k * width_ + l] : Real10(0));
        if constexpr (M == 1) {
            Inertia in;
            ++(a[0][0] < 0 ? in.negative : a[0][0] > 0 ? in.positive : in.zero);
            in.det = a[0][0];
            return in;
        } else {
            return SymmetricInertia(&a[0][0], M, M);
        }
    }

    void NodeSolve(int j)
    {
        if (jointMode_ && elems_[j].IsJoint) {
            Real10* T = chain_.solveRows_.data();
            SolveNode(j, T, width_);
            StoreJointRows(j, T);
        } else if (chain_.keepRecords_) {
            Real10 T[M * (M + 1)];
            SolveNode(j, T, M + 1);
        }
    }

private:
    Real10* Row(int k) { return rel_ + k * width_; }

    // InertiaOf the group's quantity k, a plane's known to be its mass and a rotary inertia.
    double InertiaOfQuantity(const TElem& e, int k) const
    {
        if constexpr (M == 2)
            return k == 0 ? e.Mass : e.RotInert[index_[1] - 3];
        else
            return InertiaOf(e, index_[0]);
    }

    // Solves node j, its system in T in rows of `stride` values: every column of the relation at
    // a joint's record in an influence pass (stride width_), else the compliance and the free
    // term alone (stride M + 1).
    void SolveNode(int j, Real10* T, int stride)
    {
        const Real10* L = Left(j);
        for (int k = 0; k < M; ++k) {
            const Real10* r = Row(k);
            const Real10* l = L + k * width_;
            Real10* t = T + k * stride;
            for (int c = 0; c < M; ++c)
                t[c] = r[c] + l[c];
            for (int c = M; c < stride; ++c)
                t[c] = r[c] - l[c];
        }
        Eliminate(T, stride);

        Real10 x[M];
        BackSubstitute(T, stride, M, x);
        for (int k = 0; k < M; ++k) {
            chain_.force_[j][index_[k]] = static_cast<double>(x[k]);
            chain_.disp_[j][index_[k]] = static_cast<double>(Displacement(k, M, x));
        }
    }

    // The rows of the joint of record j in the influence matrix, from the record's solved system.
    void StoreJointRows(int j, Real10* T)
    {
        RealMatrix& F = chain_.flexRows_;
        const int K = elems_[j].JointNo;
        for (int joint = 0; joint < joints_; ++joint) {
            for (int l = 0; l < M; ++l) {
                const int c = M + 1 + M * joint + l;
                Real10 xs[M];
                BackSubstitute(T, width_, c, xs);
                for (int k = 0; k < M; ++k)
                    F[6 * K + index_[k]][6 * joint + index_[l]] = Displacement(k, c, xs);
            }
        }
        const int last = F.Cols() - 1;
        for (int k = 0; k < M; ++k)
            F[6 * K + index_[k]][last] = chain_.disp_[j][index_[k]];
        chain_.jointSolved_[K] = 1;
    }

    // f(c) for the columns from first on that a step changes: the compliance and the free term,
    // and the joints' columns from the first passed to the last.
    template <class F> void ForLiveColumns(int first, F&& f)
    {
        for (int c = first; c <= M; ++c)
            f(c);
        for (int c = liveFirst_; c < liveEnd_; ++c)
            f(c);
    }
    Real10* Left(int i) { return left_ + static_cast<std::size_t>(i) * M * width_; }

    // Rel := R^-1 * Rel for R = I + A*diag(K), by elimination without row exchange; column by
    // column, as each column's elimination and back substitution touch only that column. K comes
    // as doubles, as every stiffness is one: widened where it is used, it is the same value.
    void Fold(const double* K)
    {
        Real10* q0 = Row(0);
        const Real10 r00 = 1 + q0[0] * K[0];
        if constexpr (M == 1) {
            ForLiveColumns(0, [&](int c) { q0[c] /= r00; });
        } else {
            Real10* q1 = Row(1);
            const Real10 r01 = q0[1] * K[1];
            const Real10 r10 = q1[0] * K[0];
            Real10 r11 = 1 + q1[1] * K[1];
            const Real10 f = r10 != 0 ? r10 / r00 : Real10(0);
            if (f != 0)
                r11 -= f * r01;
            // The tests of f and r01 hold for every column: taken once, outside the loop.
            auto columns = [&](auto lower, auto upper) {
                ForLiveColumns(0, [&](int c) {
                    Real10 v0 = q0[c];
                    Real10 v1 = q1[c];
                    if constexpr (lower)
                        v1 -= f * v0;
                    v1 /= r11;
                    if constexpr (upper)
                        v0 -= r01 * v1;
                    q0[c] = v0 / r00;
                    q1[c] = v1;
                });
            };
            using Yes = std::true_type;
            using No = std::false_type;
            if (f != 0 && r01 != 0)
                columns(Yes{}, Yes{});
            else if (f != 0)
                columns(Yes{}, No{});
            else if (r01 != 0)
                columns(No{}, Yes{});
            else
                columns(No{}, No{});
        }
    }

    // Forward elimination of the node's system T (rows of stride values), its right-hand
    // columns included.
    static void Eliminate(Real10* T, int stride)
    {
        if constexpr (M == 2) {
            Real10* t0 = T;
            Real10* t1 = T + stride;
            if (t1[0] == 0)
                return;
            const Real10 f = t1[0] / t0[0];
            if (f == 0)
                return;
            for (int c = 1; c < stride; ++c)
                t1[c] -= f * t0[c];
        }
    }

    // The solution x for right-hand column c of the eliminated system T.
    static void BackSubstitute(Real10* T, int stride, int c, Real10* x)
    {
        if constexpr (M == 2) {
            Real10* t0 = T;
            const Real10* t1 = T + stride;
            x[1] = t1[c] / t1[1];
            if (x[1] != 0)
                t0[c] -= x[1] * t0[1];
        }
        x[0] = T[c] / T[0];
    }

    // Row k of column c of the running relation with the forces x put in: u = b - A*x.
    Real10 Displacement(int k, int c, const Real10* x)
    {
        Real10 u = Row(k)[c];
        for (int l = 0; l < M; ++l)
            u -= Row(k)[l] * x[l];
        return u;
    }

    ChainByGroups& chain_;
    // The records and the buffers the steps read most, which Prepare has sized before the sweep:
    // their addresses held here rather than read through chain_ at every use.
    const TElem* elems_;
    Real10* rel_;
    Real10* left_;
    const std::array<Real10, 6>* halfFlex_;
    int index_[M];
    int transport_;
    int joints_;
    bool jointMode_;
    int width_;
    int liveFirst_ = 0, liveEnd_ = 0; // the joints' columns passed, liveFirst_ <= c < liveEnd_
};

// The count's terms on one group, in the count's order (K_SW::CountChainModes). The pivot of a
// point is the inverse of the compliance after it, that of a piece minus the compliance before
// the next point; node N adds the right end's own compliance A_R and N_+(A_L + A_R) - M.
template <int M> class ChainByGroups::Tally {
public:
    explicit Tally(Group<M>& g) : g_(g) {}

    void Point() { sum_ += Take(-1, false).negative; }
    void Piece() { sum_ -= Take(-1, true).negative; }
    // Node N, with A_L stored as left relation left.
    void Close(int left)
    {
        Point();
        sum_ += Take(left, true).positive - M;
    }

    // Adds the group's part to count; false, count unchanged, where a compliance was singular.
    bool AddTo(ComplianceCount& count) const
    {
        if (!regular_)
            return false;
        count.sum += sum_;
        count.det.Multiply(pivots_);
        return true;
    }

private:
    Inertia Take(int left, bool piece)
    {
        const Inertia in = g_.ComplianceInertia(left);
        regular_ = regular_ && in.zero == 0;
        if (piece)
            pivots_.Multiply(in);
        else
            pivots_.Divide(in);
        return in;
    }

    Group<M>& g_;
    int sum_ = 0;
    PivotProduct pivots_;
    bool regular_ = true;
};

// The steps of a sweep on one group, with the count taken in the forward half where CountGroup
// takes it. The forward half carries the compliance the count carries, bit for bit: loads,
// prescribed motion and the joints' columns never enter the compliance columns, and each
// column of a fold is eliminated on its own.
template <int M> class ChainByGroups::CountingSteps {
public:
    // ownTerms: per record, whether it has terms of its own (HasOwnTerms).
    CountingSteps(Group<M>& g, const char* ownTerms, int N)
        : g_(g), tally_(g), ownTerms_(ownTerms), N_(N)
    {
    }

    void EndRelation(int i, double w)
    {
        forward_ = i == 0;
        g_.EndRelation(i, w);
    }
    void AddAttachment(int kind, int i, double w) { g_.AddAttachment(kind, i, w); }
    void NodeMass(int i, double w)
    {
        if (forward_ && ownTerms_[i])
            tally_.Piece();
        g_.NodeMass(i, w);
    }
    // A node's terms follow its attachments and leave the compliance alone: the count's point.
    void NodeTerms(int i)
    {
        if (forward_ && (i == 0 || ownTerms_[i]))
            tally_.Point();
        else if (!forward_ && i == N_)
            tally_.Close(N_); // the forward relation stays stored at node N
        g_.NodeTerms(i);
    }
    void CrossSegment(int i, int dir) { g_.CrossSegment(i, dir); }
    void StoreLeft(int i) { g_.StoreLeft(i); }
    void NodeSolve(int j) { g_.NodeSolve(j); }

    const Tally<M>& Count() const { return tally_; }

private:
    Group<M>& g_;
    Tally<M> tally_;
    const char* ownTerms_;
    int N_;
    bool forward_ = true;
};

bool ChainByGroups::Applies(const std::vector<TElem>& elems, int N, double w, int jointColumns)
{
    if (!std::isfinite(w) || jointColumns % 6 != 0)
        return false;
    for (int i = 0; i <= N; ++i)
        if (!Uncoupling(elems[i]))
            return false;
    return true;
}

bool ChainByGroups::Applies(const ChainFacts& facts, double w, int jointColumns)
{
    return std::isfinite(w) && jointColumns % 6 == 0 && facts.uncoupling;
}

ChainFacts ChainByGroups::FactsOf(const std::vector<TElem>& elems)
{
    ChainFacts facts;
    const int N = static_cast<int>(elems.size()) - 1;
    facts.records = N + 1;
    facts.uncoupling = Applies(elems, N, 0, 0);
    facts.halfFlex.resize(elems.size());
    ClearFpFlags();
    facts.flexFinite = HalfFlexibilities(elems, N, facts.halfFlex.data());
    facts.planesAlike = PlanesAlike(elems, N, facts.halfFlex.data());
    for (int i = 0; i <= N; ++i) {
        const TElem& e = elems[i];
        facts.ownTerms.push_back(HasOwnTerms(e, 1) ? 1 : 0);
        if (e.HasAbsorber)
            facts.absorbers.push_back(i);
        if (i > 0 && !e.IsJoint && e.JointNo >= 0 && e.Len != 0)
            facts.negativeFlexibilities += 2 * NegativeFlexibility(e); // once per half segment
    }
    return facts;
}

template <int M>
bool ChainByGroups::SweepGroup(const std::vector<TElem>& elems, int N, double w, int group,
                               int joints, ComplianceCount* count, int last, int copies)
{
    Group<M> g(*this, elems, Groups[group], joints, joints > 0);
    if (!count) {
        SweepInOrderTo(g, elems, N, w, last);
        return !FpFlagsRaised();
    }
    CountingSteps<M> steps(g, ownTerms_, N);
    SweepInOrderTo(steps, elems, N, w, last);
    if (FpFlagsRaised())
        return false;
    for (int copy = 0; copy < copies; ++copy)
        if (!steps.Count().AddTo(*count))
            count->complete = false;
    return true;
}

bool ChainByGroups::PlanesAlike(const std::vector<TElem>& elems, int N,
                                const std::array<Real10, 6>* halfFlex)
{
    auto alike = [](const double (&v)[6]) { return v[1] == v[2] && v[4] == v[5]; };
    for (int i = 0; i <= N; ++i) {
        const TElem& e = elems[i];
        if (e.RotInert[1] != e.RotInert[2])
            return false;
        if (IsRodSegment(e) &&
            !(halfFlex[i][1] == halfFlex[i][2] && halfFlex[i][4] == halfFlex[i][5]))
            return false;
        const bool link = !e.IsJoint && e.JointNo >= 0 && e.Len < 0;
        if (link && !alike(e.Load))
            return false;
        if (e.HasLoad && (e.Load[2] != 0 || e.Load[4] != 0))
            return false;
        if (e.HasMotion && (e.Motion[2] != 0 || e.Motion[4] != 0))
            return false;
        const TAttach* attachments[2] = {e.HasSprings ? &e.Springs : nullptr,
                                         e.HasMasses ? &e.Masses : nullptr};
        for (const TAttach* a : attachments)
            if (a && !(a->C1 == a->C2 && a->C4 == a->C5))
                return false;
        if (e.HasAbsorber && e.Absorber.AK1 != e.Absorber.AK2)
            return false;
    }
    return true;
}

void ChainByGroups::MirrorPlaneRows()
{
    // Wb and Vn from Wn and Vb, the rotation's sign turned.
    constexpr int from[6] = {0, 0, 1, 0, 5, 0};
    constexpr int sign[6] = {0, 0, 1, 0, -1, 0};
    const int last = flexRows_.Cols() - 1;
    for (std::size_t K = 0; K < jointSolved_.size(); ++K) {
        if (!jointSolved_[K])
            continue;
        for (int r : {2, 4}) {
            Real10* row = flexRows_[6 * static_cast<int>(K) + r];
            const Real10* mirrored = flexRows_[6 * static_cast<int>(K) + from[r]];
            for (int joint = 0; 6 * joint < last; ++joint)
                for (int c : {2, 4})
                    row[6 * joint + c] = sign[r] * sign[c] * mirrored[6 * joint + from[c]];
            row[last] = 0;
        }
    }
}

bool ChainByGroups::HalfFlexibilities(const std::vector<TElem>& elems, int N,
                                      std::array<Real10, 6>* halfFlex)
{
    for (int i = 1; i <= N; ++i) {
        const TElem& e = elems[i];
        if (!IsRodSegment(e))
            continue;
        double s[6];
        SegmentRigidities(e, s);
        const double q = e.Len / 2;
        for (int r = 0; r < 6; ++r)
            halfFlex[i][r] = Real10(q) / s[r];
    }
    return !FpFlagsRaised();
}

bool ChainByGroups::Prepare(const std::vector<TElem>& elems, int N, int joints, RealMatrix* flex,
                            const ChainFacts* facts)
{
    const std::size_t widest = 2 * (3 + 2 * static_cast<std::size_t>(joints));
    const std::size_t records = static_cast<std::size_t>(N) + 1;
    Grow(rel_, widest);
    Grow(solveRows_, widest);
    Grow(left_, records * widest);
    Grow(force_, records);
    Grow(disp_, records);
    if (flex) {
        flexRows_.Resize(flex->Rows(), flex->Cols());
        jointSolved_.assign(flex->Rows() / 6, 0);
    }
    if (facts) {
        assert(facts->records == N + 1);
        halfFlex_ = facts->halfFlex.data();
        return facts->flexFinite;
    }
    Grow(ownHalfFlex_, records);
    halfFlex_ = ownHalfFlex_.data();
    return HalfFlexibilities(elems, N, ownHalfFlex_.data());
}

void ChainByGroups::MarkOwnTerms(const std::vector<TElem>& elems, int N, double w,
                                 const ChainFacts* facts)
{
    if (facts && w != 0) {
        ownTerms_ = facts->ownTerms.data();
        return;
    }
    ownOwnTerms_.resize(static_cast<std::size_t>(N) + 1);
    for (int i = 0; i <= N; ++i)
        ownOwnTerms_[i] = HasOwnTerms(elems[i], w) ? 1 : 0;
    ownTerms_ = ownOwnTerms_.data();
}

bool ChainByGroups::Solve(const std::vector<TElem>& elems, int N, double w, RealMatrix* flex,
                          ComplianceCount* count, bool keepRecords, const ChainFacts* facts)
{
    const int joints = flex ? (flex->Cols() - 1) / 6 : 0;
    keepRecords_ = keepRecords || !flex;
    int last = 0;
    if (!keepRecords_) {
        last = N;
        for (int i = N; i >= 0; --i)
            if (elems[i].IsJoint)
                last = i;
    }
    ComplianceCount taken{0, PivotProduct(), true};
    if (count)
        *count = ComplianceCount{};
    ClearFpFlags();
    if (!Prepare(elems, N, joints, flex, facts))
        return false;
    // Axial, torsion, then the two planes.
    ComplianceCount* tally = count ? &taken : nullptr;
    if (count)
        MarkOwnTerms(elems, N, w, facts);
    // A count's influence pass stores no record and hands on no joint force: where the planes
    // are alike, the second is the first's mirror image.
    const bool mirror = count && !keepRecords_ && flex &&
                        (facts ? facts->planesAlike : PlanesAlike(elems, N, halfFlex_));
    if (!SweepGroup<1>(elems, N, w, 0, joints, tally, last, 1) ||
        !SweepGroup<1>(elems, N, w, 1, joints, tally, last, 1) ||
        !SweepGroup<2>(elems, N, w, 2, joints, tally, last, mirror ? 2 : 1) ||
        (!mirror && !SweepGroup<2>(elems, N, w, 3, joints, tally, last, 1)))
        return false;
    if (mirror)
        MirrorPlaneRows();
    if (count)
        *count = taken;
    if (flex) {
        for (std::size_t K = 0; K < jointSolved_.size(); ++K)
            if (jointSolved_[K])
                for (int r = 6 * static_cast<int>(K); r < 6 * static_cast<int>(K) + 6; ++r)
                    std::copy(flexRows_[r], flexRows_[r] + flex->Cols(), (*flex)[r]);
    }
    return true;
}

void ChainByGroups::StoreRecords(std::vector<TElem>& elems, int N) const
{
    // Copies of a fixed size, made in place rather than by a call.
    static_assert(sizeof(elems[0].Force) == sizeof(force_[0]) &&
                  sizeof(elems[0].Disp) == sizeof(disp_[0]));
    for (int i = 0; i <= N && keepRecords_; ++i) {
        std::memcpy(elems[i].Force, force_[i].data(), sizeof(elems[i].Force));
        std::memcpy(elems[i].Disp, disp_[i].data(), sizeof(elems[i].Disp));
    }
}

// The count's order (K_SW::CountChainModes) on one group: the left end, then per record the
// segment and, at an inner node with terms of its own, the change of N_-(A) across them; at node
// N the right end's own compliance A_R and N_+(A_L + A_R) - M.
template <int M>
bool ChainByGroups::CountGroup(const std::vector<TElem>& elems, int N, double w, int group,
                               ComplianceCount& count, int copies)
{
    Group<M> g(*this, elems, Groups[group], 0, false);
    Tally<M> tally(g);
    auto ownTerms = [&](int i) { AddAttachments(g, elems[i], i, w); };

    g.EndRelation(0, w);
    ownTerms(0);
    tally.Point();
    for (int i = 1; i <= N; ++i) {
        g.CrossSegment(i, +1);
        if (i == N || !ownTerms_[i])
            continue;
        tally.Piece();
        g.NodeMass(i, w);
        ownTerms(i);
        tally.Point();
    }
    g.StoreLeft(0);
    g.EndRelation(N, w);
    ownTerms(N);
    tally.Close(0);
    if (FpFlagsRaised())
        return false;
    for (int copy = 0; copy < copies; ++copy)
        if (!tally.AddTo(count))
            return false;
    return true;
}

void ChainByGroups::CountCompliance(const std::vector<TElem>& elems, int N, double w,
                                    ComplianceCount& count, const ChainFacts* facts)
{
    count = ComplianceCount{};
    ClearFpFlags();
    if (!Prepare(elems, N, 0, nullptr, facts))
        return;
    MarkOwnTerms(elems, N, w, facts);
    // Where the planes are alike, the second counts as the first.
    const bool mirror = facts ? facts->planesAlike : PlanesAlike(elems, N, halfFlex_);
    count.complete = CountGroup<1>(elems, N, w, 0, count, 1) &&
                     CountGroup<1>(elems, N, w, 1, count, 1) &&
                     CountGroup<2>(elems, N, w, 2, count, mirror ? 2 : 1) &&
                     (mirror || CountGroup<2>(elems, N, w, 3, count, 1));
}
