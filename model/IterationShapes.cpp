#include "model/IterationShapes.h"

#include <algorithm>
#include <cmath>
#include <stdexcept>

namespace {

// The loads' work on a motion, each load's motion there weighted by its amplitude; rotations
// times `turned` (1: as they are). For one load of the largest amplitude, its motion there.
double LoadWork(const RecordRow* motion, const ModeLoads& loads, double turned)
{
    double work = 0;
    for (const ModeLoad& load : loads)
        work += load.weight * motion[load.row][load.entry] * (load.entry < 3 ? 1 : turned);
    return work;
}

// a := a + factor * b, motion, forces, table and load alike (all are linear in the solution).
void AddScaled(IterationShape& a, const IterationShape& b, double factor)
{
    for (auto m : {&IterationShape::motion, &IterationShape::forces, &IterationShape::load})
        for (size_t r = 0; r < (a.*m).size(); ++r)
            for (int c = 0; c < 6; ++c)
                (a.*m)[r][c] += factor * (b.*m)[r][c];
    for (int c = ResWn; c <= ResNk; ++c)
        for (int i = 0; i < a.Res.Rows(); ++i)
            a.Res.col[c][i] += factor * b.Res.col[c][i];
}

// Shape j := sum over k of t[j][k] * shape k.
std::vector<IterationShape> Combine(const std::vector<IterationShape>& shapes,
                                    const std::vector<std::vector<double>>& t)
{
    std::vector<IterationShape> combined;
    for (const std::vector<double>& row : t) {
        IterationShape s = shapes[0];
        AddScaled(s, shapes[0], row[0] - 1);
        for (size_t k = 1; k < shapes.size(); ++k)
            AddScaled(s, shapes[k], row[k]);
        combined.push_back(std::move(s));
    }
    return combined;
}

// The eigenvectors of the symmetric matrix a (rows of the result), largest eigenvalue first
// (cyclic Jacobi rotations; the matrices here are as small as the number of modes).
std::vector<std::vector<double>> Eigenvectors(std::vector<std::vector<double>> a)
{
    const size_t n = a.size();
    std::vector<std::vector<double>> v(n, std::vector<double>(n, 0));
    for (size_t i = 0; i < n; ++i)
        v[i][i] = 1;
    for (int sweep = 0; sweep < 50; ++sweep) {
        double off = 0, all = 0;
        for (size_t p = 0; p < n; ++p)
            for (size_t q = 0; q < n; ++q) {
                all += a[p][q] * a[p][q];
                if (p != q)
                    off += a[p][q] * a[p][q];
            }
        if (off <= 1e-30 * all)
            break;
        for (size_t p = 0; p < n; ++p)
            for (size_t q = p + 1; q < n; ++q) {
                if (a[p][q] == 0)
                    continue;
                const double theta = (a[q][q] - a[p][p]) / (2 * a[p][q]);
                const double t =
                    std::copysign(1.0, theta) / (std::fabs(theta) + std::sqrt(theta * theta + 1));
                const double c = 1 / std::sqrt(t * t + 1), s = t * c;
                for (size_t k = 0; k < n; ++k) {
                    const double akp = a[k][p], akq = a[k][q];
                    a[k][p] = c * akp - s * akq;
                    a[k][q] = s * akp + c * akq;
                }
                for (size_t k = 0; k < n; ++k) {
                    const double apk = a[p][k], aqk = a[q][k];
                    a[p][k] = c * apk - s * aqk;
                    a[q][k] = s * apk + c * aqk;
                }
                for (size_t k = 0; k < n; ++k) {
                    const double vpk = v[p][k], vqk = v[q][k];
                    v[p][k] = c * vpk - s * vqk;
                    v[q][k] = s * vpk + c * vqk;
                }
            }
    }
    std::vector<size_t> order(n);
    for (size_t i = 0; i < n; ++i)
        order[i] = i;
    std::stable_sort(order.begin(), order.end(),
                     [&](size_t x, size_t y) { return a[x][x] > a[y][y]; });
    std::vector<std::vector<double>> sorted;
    for (size_t i : order)
        sorted.push_back(v[i]);
    return sorted;
}

// The motions the picture shows (Wk, Wn, Vk, Vb), weighted by the mass: where the load drives
// none of several modes, the one that shows most comes first.
double ShownProduct(const RecordRows& a, const RecordRows& b, const RecordRows& inertias)
{
    long double sum = 0;
    for (size_t r = 0; r < a.size(); ++r)
        for (int c : {0, 1, 3, 5})
            sum += static_cast<long double>(inertias[r][c]) * a[r][c] * b[r][c];
    return static_cast<double>(sum);
}

} // namespace

double MotionMassProduct(const RecordRows& a, const RecordRows& b, const RecordRows& inertias)
{
    long double sum = 0;
    for (size_t r = 0; r < a.size(); ++r)
        for (int c = 0; c < 6; ++c)
            sum += static_cast<long double>(inertias[r][c]) * a[r][c] * b[r][c];
    return static_cast<double>(sum);
}

void DivideShape(IterationShape& a, double divisor)
{
    for (RecordRows* m : {&a.motion, &a.forces, &a.load})
        for (RecordRow& row : *m)
            for (double& x : row)
                x /= divisor;
    for (int c = ResWn; c <= ResNk; ++c)
        for (int i = 0; i < a.Res.Rows(); ++i)
            a.Res.col[c][i] /= divisor;
}

void OrthonormaliseShapes(std::vector<IterationShape>& shapes, const RecordRows& inertias)
{
    for (size_t j = 0; j < shapes.size(); ++j) {
        for (size_t k = 0; k < j; ++k)
            AddScaled(shapes[j], shapes[k],
                      -MotionMassProduct(shapes[j].motion, shapes[k].motion, inertias));
        const double norm =
            std::sqrt(MotionMassProduct(shapes[j].motion, shapes[j].motion, inertias));
        if (!(norm > 0) || !std::isfinite(norm))
            throw std::invalid_argument("The mode shapes at this frequency cannot be separated");
        DivideShape(shapes[j], norm);
    }
}

std::vector<IterationShape> ChooseModeBasis(const std::vector<IterationShape>& shapes,
                                            const RecordRows& inertias, const ModeLoads& loads)
{
    const size_t m = shapes.size();
    std::vector<double> work(m);
    double workNorm = 0;
    for (size_t j = 0; j < m; ++j) {
        work[j] = LoadWork(shapes[j].motion.data(), loads, 1);
        workNorm += work[j] * work[j];
    }
    workNorm = std::sqrt(workNorm);
    // The quadratic form whose largest direction comes first: the load's work where it does
    // any, then what the picture shows, projected on the rest.
    std::vector<std::vector<double>> shown(m, std::vector<double>(m));
    for (size_t j = 0; j < m; ++j)
        for (size_t k = 0; k < m; ++k)
            shown[j][k] = ShownProduct(shapes[j].motion, shapes[k].motion, inertias);
    std::vector<std::vector<double>> basis;
    if (workNorm > 0) {
        std::vector<double> first(m);
        for (size_t j = 0; j < m; ++j)
            first[j] = work[j] / workNorm;
        basis.push_back(first);
        // The rest: shown, with the first direction taken out on both sides.
        std::vector<std::vector<double>> projected = shown;
        std::vector<std::vector<double>> p(m, std::vector<double>(m));
        for (size_t j = 0; j < m; ++j)
            for (size_t k = 0; k < m; ++k)
                p[j][k] = (j == k ? 1 : 0) - first[j] * first[k];
        for (size_t j = 0; j < m; ++j)
            for (size_t k = 0; k < m; ++k) {
                double sum = 0;
                for (size_t a = 0; a < m; ++a)
                    for (size_t b = 0; b < m; ++b)
                        sum += p[j][a] * shown[a][b] * p[b][k];
                projected[j][k] = sum;
            }
        // Its eigenvectors, the first direction taken out (an orthonormal set spans every
        // direction, also where the form is 0 on all of them).
        for (std::vector<double> v : Eigenvectors(projected)) {
            for (const std::vector<double>& b : basis) {
                double along = 0;
                for (size_t j = 0; j < m; ++j)
                    along += v[j] * b[j];
                for (size_t j = 0; j < m; ++j)
                    v[j] -= along * b[j];
            }
            double norm = 0;
            for (double x : v)
                norm += x * x;
            norm = std::sqrt(norm);
            if (norm > 0.5 && basis.size() < m) {
                for (double& x : v)
                    x /= norm;
                basis.push_back(v);
            }
        }
    } else {
        basis = Eigenvectors(shown);
    }
    return Combine(shapes, basis);
}

double ModeLoadShare(const RecordRows& motion, const ModeLoads& loads, double length)
{
    double largest = 0;
    for (const RecordRow& row : motion)
        for (int c = 0; c < 6; ++c)
            largest = std::max(largest, std::fabs(row[c]) * (c < 3 ? 1 : length));
    const double atLoad = std::fabs(LoadWork(motion.data(), loads, length));
    return largest > 0 ? atLoad / largest : 0;
}

double LargestRecordEntry(const RecordRows& rows, double turned)
{
    double largest = 0;
    for (const RecordRow& row : rows)
        for (int c = 0; c < 6; ++c)
            largest = std::max(largest, std::fabs(row[c]) * (c < 3 ? 1 : turned));
    return largest;
}
