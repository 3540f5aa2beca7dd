#pragma once

#include "solver/K_SW.h"

#include <algorithm>
#include <array>
#include <cassert>
#include <cmath>
#include <map>
#include <utility>
#include <vector>

// The discrete model a chain of element records describes, assembled the textbook way as a
// stiffness matrix K and a mass matrix M over the displacements of rigid bodies, for counting
// natural frequencies independently of the sweep: N_-(K - w^2*M) by Jacobi's eigenvalue method.
//
// Each node is a rigid body with six degrees of freedom (Wk, Wn, Wb and the rotation vector
// theta about k, n, b) in its own frame; a point at offset r moves by u + theta x r. A rod
// segment is rigid except for two points at a quarter and three quarters of its length, where
// springs of twice the rigidity over the length (E*A, G*A, G*A, E*Jk, E*Jn, E*Jb) join the
// node bodies to a middle bar; its frame turns at its middle by the kink. An elastic link is two
// springs of 1/compliance in series. A free end without inertia is a spring of -1/33 to the
// ground (the sweep's compliance of -33), an axial pre-force a rotational spring of
// N0 * Len / 4 to the ground on Vn and Vb at the segment's start, quarter, half and three
// quarters. The solver's rotations are -theta, which changes no eigenvalue.
class AssembledModel {
public:
    using Mat3 = std::array<std::array<long double, 3>, 3>;
    using Row = std::vector<std::pair<int, long double>>; // sparse: degree of freedom, coefficient

    // A point of a body at offset r (body frame), its six motions seen in a frame turned by Q.
    struct Point {
        std::array<int, 6> dof;
        std::array<long double, 3> r{};
        Mat3 Q = Identity();
    };

    static Mat3 Identity() { return Mat3{{{1, 0, 0}, {0, 1, 0}, {0, 0, 1}}}; }

    Point NewBody()
    {
        Point p;
        for (int c = 0; c < 6; ++c)
            p.dof[c] = NewDof();
        return p;
    }

    int NewDof()
    {
        for (auto& row : K_)
            row.push_back(0);
        for (auto& row : M_)
            row.push_back(0);
        K_.emplace_back(K_.size() + 1, 0);
        M_.emplace_back(M_.size() + 1, 0);
        return static_cast<int>(K_.size()) - 1;
    }

    // The point moved by d along the k axis of its viewing frame.
    static Point Shifted(Point p, long double d)
    {
        for (int j = 0; j < 3; ++j)
            p.r[j] += p.Q[0][j] * d; // Q^T (d, 0, 0)
        return p;
    }

    // Motion c of the point: translations u + theta x r, then rotations, seen through Q.
    static Row Motion(const Point& p, int c)
    {
        Row row;
        const int t = c % 3;
        for (int j = 0; j < 3; ++j)
            row.push_back({p.dof[c < 3 ? j : 3 + j], p.Q[t][j]});
        if (c < 3) {
            // (theta x r)_j = sum over l of X[j][l] * theta_l
            const auto& r = p.r;
            const long double X[3][3] = {{0, r[2], -r[1]}, {-r[2], 0, r[0]}, {r[1], -r[0], 0}};
            for (int l = 0; l < 3; ++l) {
                long double coefficient = 0;
                for (int j = 0; j < 3; ++j)
                    coefficient += p.Q[t][j] * X[j][l];
                row.push_back({p.dof[3 + l], coefficient});
            }
        }
        return row;
    }

    static Row Difference(const Row& a, const Row& b)
    {
        Row d = a;
        for (auto [dof, coefficient] : b)
            d.push_back({dof, -coefficient});
        return d;
    }

    void AddStiffness(const Row& v, long double k) { Add(K_, v, k); }
    void AddMass(const Row& v, long double m) { Add(M_, v, m); }

    void Spring(const Point& a, const Point& b, const long double k[6])
    {
        for (int c = 0; c < 6; ++c)
            AddStiffness(Difference(Motion(b, c), Motion(a, c)), k[c]);
    }

    // The number of negative eigenvalues of K - w^2*M, and the smallest eigenvalue magnitude
    // relative to the largest (how far w is from an eigenvalue, against rounding).
    std::pair<int, long double> NegativeCount(double w) const
    {
        const std::vector<long double> eigen = Eigenvalues(w);
        int negative = 0;
        long double smallest = INFINITY, largest = 0;
        for (long double e : eigen) {
            negative += e < 0;
            smallest = std::min(smallest, std::fabs(e));
            largest = std::max(largest, std::fabs(e));
        }
        return {negative, smallest / largest};
    }

    // The number of negative eigenvalues of K - w^2*M by Sylvester's law of inertia: the negative
    // pivots of its symmetric elimination without exchanges, skipping what is zero (a structure's
    // matrix is nearly banded), so a model of a thousand degrees of freedom counts in a moment.
    // -1 for an exactly zero pivot: w is an eigenvalue or the count cannot tell.
    int NegativePivots(double w) const
    {
        const size_t n = K_.size();
        std::vector<std::vector<long double>> a(n, std::vector<long double>(n));
        for (size_t i = 0; i < n; ++i)
            for (size_t j = 0; j < n; ++j)
                a[i][j] = K_[i][j] - static_cast<long double>(w) * w * M_[i][j];
        int negative = 0;
        std::vector<size_t> columns;
        for (size_t k = 0; k < n; ++k) {
            const long double pivot = a[k][k];
            if (pivot == 0)
                return -1;
            negative += pivot < 0;
            columns.clear();
            for (size_t j = k + 1; j < n; ++j)
                if (a[k][j] != 0)
                    columns.push_back(j);
            for (size_t i = k + 1; i < n; ++i) {
                if (a[i][k] == 0)
                    continue;
                const long double factor = a[i][k] / pivot;
                for (size_t j : columns)
                    a[i][j] -= factor * a[k][j];
            }
        }
        return negative;
    }

    // log2 of |det(K - w^2*M)|, the product of the eigenvalues.
    long double Log2Determinant(double w) const
    {
        long double sum = 0;
        for (long double e : Eigenvalues(w))
            sum += std::log2(std::fabs(e));
        return sum;
    }

    // Adds records 0..N of a chain at frequency w (w != 0); returns each record's node point.
    std::vector<Point> AddChain(const std::vector<TElem>& elems, double w)
    {
        const int N = static_cast<int>(elems.size()) - 1;
        std::vector<Point> nodes;
        Point node = NewBody();
        AddNode(node, elems[0], true, w);
        nodes.push_back(node);
        for (int i = 1; i <= N; ++i) {
            const TElem& e = elems[i];
            const Mat3 turn = KinkOf(e);
            const bool active = !e.IsJoint && e.JointNo >= 0 && e.Len != 0;
            if (!active) {
                node.Q = Product(turn, node.Q);
            } else if (e.Len < 0) {
                long double k[6];
                for (int c = 0; c < 6; ++c)
                    k[c] = 1 / static_cast<long double>(e.Load[c]);
                Point middle = NewBody();
                Spring(node, middle, k);
                middle.Q = turn;
                node = NewBody();
                Spring(middle, node, k);
            } else {
                const long double len = e.Len, quarter = len / 4;
                const long double s[6] = {e.Area * e.E, e.Area * e.G, e.Area * e.G,
                                          e.Jk * e.E,   e.Jn * e.E,   e.Jb * e.E};
                long double k[6];
                for (int c = 0; c < 6; ++c)
                    k[c] = 2 * s[c] / len;
                const long double preForce = e.N0 * quarter;
                Point middle = NewBody();
                PreForce(node, preForce);
                Point back = middle;
                back.r[0] = -quarter;
                Spring(Shifted(node, quarter), back, k);
                PreForce(middle, preForce);
                middle.Q = turn;
                PreForce(middle, preForce);
                Point next = NewBody();
                Point front = next;
                front.r[0] = -quarter;
                Spring(Shifted(middle, quarter), front, k);
                PreForce(next, preForce);
                node = next;
            }
            AddNode(node, e, i == N, w);
            nodes.push_back(node);
        }
        return nodes;
    }

    // Ties motion c of two points together (a rigid joint entry).
    void Tie(const Point& a, const Point& b, int c)
    {
        // A tie is a constraint: b's degree of freedom is replaced by a's in every matrix entry.
        const Row ra = Motion(a, c), rb = Motion(b, c);
        int from = -1, to = -1;
        for (auto [dof, coefficient] : rb)
            if (coefficient == 1)
                from = dof;
        for (auto [dof, coefficient] : ra)
            if (coefficient == 1)
                to = dof;
        Merge(from, to);
    }

    // Ties motion c of node a to the same motion of node b, b's frame turned into a's by `turn`
    // (rows: a's axes in b's components, A*B^T for rods of axes A and B): a joint of two rods at an
    // angle. The tie substitutes one degree of freedom of the constraint by the others in every
    // matrix entry; one tied before is read as what it was substituted by, so a node may take
    // part in several joints.
    void TieTurned(const Point& a, Point b, const Mat3& turn, int c)
    {
        b.Q = Product(turn, b.Q);
        std::map<int, long double> constraint; // sum of coefficient * dof = 0
        for (auto [dof, coefficient] : Expanded(Motion(a, c)))
            constraint[dof] += coefficient;
        for (auto [dof, coefficient] : Expanded(Motion(b, c)))
            constraint[dof] -= coefficient;
        int from = -1;
        long double pivot = 0;
        for (auto [dof, coefficient] : constraint)
            if (std::fabs(coefficient) > std::fabs(pivot)) {
                from = dof;
                pivot = coefficient;
            }
        assert(from >= 0);
        Row to;
        for (auto [dof, coefficient] : constraint)
            if (dof != from && coefficient != 0)
                to.push_back({dof, -coefficient / pivot});
        Substitute(from, to);
        substituted_[from] = to;
    }

private:
    // The row with every substituted degree of freedom replaced by what it stands for.
    Row Expanded(const Row& row) const
    {
        Row out;
        for (auto [dof, coefficient] : row) {
            const auto it = substituted_.find(dof);
            if (it == substituted_.end()) {
                out.push_back({dof, coefficient});
                continue;
            }
            for (auto [other, factor] : Expanded(it->second))
                out.push_back({other, coefficient * factor});
        }
        return out;
    }

    // Degree of freedom `from` := the combination `to` of others: M := S^T*M*S, rows first.
    void Substitute(int from, const Row& to)
    {
        for (auto* A : {&K_, &M_}) {
            auto& m = *A;
            for (auto [dof, coefficient] : to)
                for (size_t j = 0; j < m.size(); ++j)
                    m[dof][j] += coefficient * m[from][j];
            std::fill(m[from].begin(), m[from].end(), 0.0L);
            for (size_t i = 0; i < m.size(); ++i) {
                for (auto [dof, coefficient] : to)
                    m[i][dof] += coefficient * m[i][from];
                m[i][from] = 0;
            }
        }
        long double largest = 0;
        for (size_t i = 0; i < K_.size(); ++i)
            largest = std::max(largest, std::fabs(K_[i][i]));
        K_[from][from] = largest;
    }

    std::vector<long double> Eigenvalues(double w) const
    {
        const size_t n = K_.size();
        std::vector<std::vector<long double>> a(n, std::vector<long double>(n));
        for (size_t i = 0; i < n; ++i)
            for (size_t j = 0; j < n; ++j)
                a[i][j] = K_[i][j] - static_cast<long double>(w) * w * M_[i][j];
        return JacobiEigenvalues(a);
    }

    static void Add(std::vector<std::vector<long double>>& A, const Row& v, long double k)
    {
        for (auto [i, a] : v)
            for (auto [j, b] : v)
                A[i][j] += k * a * b;
    }

public:
    static Mat3 Product(const Mat3& a, const Mat3& b)
    {
        Mat3 p{};
        for (int i = 0; i < 3; ++i)
            for (int j = 0; j < 3; ++j)
                for (int l = 0; l < 3; ++l)
                    p[i][j] += a[i][l] * b[l][j];
        return p;
    }

private:
    // The frame turn of a kink crossed forward: the turns by Kink[0] about b, Kink[1] about n
    // and Kink[2] about k, in this order; components in the order k, n, b.
    static Mat3 KinkOf(const TElem& e)
    {
        Mat3 turn = Identity();
        if (!e.HasKink)
            return turn;
        for (int axis = 0; axis < 3; ++axis) {
            const long double C = std::cos(static_cast<long double>(e.Kink[axis]));
            const long double S = std::sin(static_cast<long double>(e.Kink[axis]));
            const Mat3 about[3] = {Mat3{{{C, -S, 0}, {S, C, 0}, {0, 0, 1}}},
                                   Mat3{{{C, 0, S}, {0, 1, 0}, {-S, 0, C}}},
                                   Mat3{{{1, 0, 0}, {0, C, -S}, {0, S, C}}}};
            turn = Product(about[axis], turn);
        }
        return turn;
    }

    void PreForce(const Point& p, long double k)
    {
        if (k == 0)
            return;
        AddStiffness(Motion(p, 4), k);
        AddStiffness(Motion(p, 5), k);
    }

    // A node's inertia (a massless direction of an end node is the -1/33 spring) and
    // attachments: point elements at their lever arms (0, En, Eb), rotational elements, and the
    // absorber's mass on three springs.
    void AddNode(const Point& node, const TElem& e, bool end, double w)
    {
        const double inertia[6] = {e.Mass,        e.Mass,        e.Mass,
                                   e.RotInert[0], e.RotInert[1], e.RotInert[2]};
        const bool hasInertia = end || (!e.IsJoint && e.JointNo >= 0);
        for (int c = 0; c < 6; ++c) {
            if (end && -inertia[c] * w * w == 0)
                AddStiffness(Motion(node, c), -1.0L / 33);
            else if (hasInertia)
                AddMass(Motion(node, c), inertia[c]);
        }
        auto at = [&](long double n, long double b) {
            Point p = node;
            for (int j = 0; j < 3; ++j)
                p.r[j] += p.Q[1][j] * n + p.Q[2][j] * b;
            return p;
        };
        struct Element {
            Point point;
            int c;
        };
        auto elements = [&](double en0, double eb0, double eb1, double en2) {
            return std::array<Element, 3>{{{at(en0, eb0), 0}, {at(0, eb1), 1}, {at(en2, 0), 2}}};
        };
        if (e.HasSprings) {
            const TAttach& s = e.Springs;
            const double c[6] = {s.C0, s.C1, s.C2, s.C3, s.C4, s.C5};
            for (const Element& el : elements(s.En0, s.Eb0, s.Eb1, s.En2))
                AddStiffness(Motion(el.point, el.c), c[el.c]);
            for (int r = 3; r < 6; ++r)
                AddStiffness(Motion(node, r), c[r]);
        }
        if (e.HasMasses) {
            const TAttach& s = e.Masses;
            const double c[6] = {s.C0, s.C1, s.C2, s.C3, s.C4, s.C5};
            for (const Element& el : elements(s.En0, s.Eb0, s.Eb1, s.En2))
                AddMass(Motion(el.point, el.c), c[el.c]);
            for (int r = 3; r < 6; ++r)
                AddMass(Motion(node, r), c[r]);
        }
        if (e.HasAbsorber) {
            const TAbsorber& a = e.Absorber;
            const double spring[3] = {a.AK0, a.AK1, a.AK2};
            for (const Element& el : elements(a.En0, a.Eb0, a.Eb1, a.En2)) {
                const int x = NewDof();
                AddMass({{x, 1}}, a.AM);
                Row stretch = Difference({{x, 1}}, Motion(el.point, el.c));
                AddStiffness(stretch, spring[el.c]);
            }
        }
    }

    void Merge(int from, int to)
    {
        for (auto* A : {&K_, &M_}) {
            auto& m = *A;
            for (size_t j = 0; j < m.size(); ++j) {
                m[to][j] += m[from][j];
                m[from][j] = 0;
            }
            for (size_t i = 0; i < m.size(); ++i) {
                m[i][to] += m[i][from];
                m[i][from] = 0;
            }
        }
        // The emptied degree of freedom keeps one positive eigenvalue, far from zero.
        long double largest = 0;
        for (size_t i = 0; i < K_.size(); ++i)
            largest = std::max(largest, std::fabs(K_[i][i]));
        K_[from][from] = largest;
    }

    static std::vector<long double> JacobiEigenvalues(std::vector<std::vector<long double>> a)
    {
        const size_t n = a.size();
        for (int sweep = 0; sweep < 100; ++sweep) {
            long double off = 0, total = 0;
            for (size_t i = 0; i < n; ++i)
                for (size_t j = 0; j < n; ++j)
                    (i == j ? total : off) += a[i][j] * a[i][j];
            if (off <= 1e-40L * (total + off))
                break;
            for (size_t p = 0; p < n; ++p)
                for (size_t q = p + 1; q < n; ++q) {
                    if (a[p][q] == 0)
                        continue;
                    const long double theta = (a[q][q] - a[p][p]) / (2 * a[p][q]);
                    const long double t =
                        (theta >= 0 ? 1 : -1) / (std::fabs(theta) + std::sqrt(theta * theta + 1));
                    const long double c = 1 / std::sqrt(t * t + 1), s = t * c;
                    for (size_t k = 0; k < n; ++k) {
                        const long double kp = a[k][p], kq = a[k][q];
                        a[k][p] = c * kp - s * kq;
                        a[k][q] = s * kp + c * kq;
                    }
                    for (size_t k = 0; k < n; ++k) {
                        const long double pk = a[p][k], qk = a[q][k];
                        a[p][k] = c * pk - s * qk;
                        a[q][k] = s * pk + c * qk;
                    }
                }
        }
        std::vector<long double> eigen(n);
        for (size_t i = 0; i < n; ++i)
            eigen[i] = a[i][i];
        return eigen;
    }

    std::vector<std::vector<long double>> K_, M_;
    std::map<int, Row> substituted_;
};
