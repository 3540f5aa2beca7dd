#include "model/NaturalModes.h"

#include "model/Resonances.h"
#include "model/StructureRuns.h"
#include "model/Structures.h"
#include "model/VariantRuns.h"
#include "solver/FloatingPointError.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <functional>
#include <optional>
#include <stdexcept>
#include <string>

namespace {

using Vector6 = std::array<double, 6>;
using Motion = std::vector<Vector6>;

// Inverse iteration: the structure is loaded by its own inertia forces M*u and solved at a
// frequency s just below the natural frequency p, which multiplies the share of a mode of
// frequency q by 1 / (q^2 - s^2). For the shapes shown, s lies as far below p as its
// neighbours allow: a relative FarthestShift where no other natural frequency lies within
// NeighbourRoom times that distance, nearer by tens where one does, and ShiftWidths bracket
// widths below p at the nearest (the search narrows the bracket of a close pair to a thousandth
// of their gap). Three steps there and six at the nearest; between, and up to six, as many more
// as it takes to tell whether the load drives the modes (ShareCheck): three steps of a
// thousandfold each leave up to 1e-9 of the start, which a driven neighbour turns into an
// undriven mode's loadShare of up to 1e-6 above 5000 rad/s.
constexpr int RoomyIterations = 3;
constexpr int NearestIterations = 6;
constexpr double FarthestShift = 1e-6;
constexpr double NeighbourRoom = 1000;
constexpr double ShiftWidths = 32;

// A load share counts as told where its bound (ShareCheck) times this lies on one side of
// DrivenShare: over the natural frequencies of the seven structures under each load below
// 400000 rad/s, the bound is at least six times the error of the share.
constexpr double ShareMargin = 2;

// Where only the load shares count (LargestLoadShare), s lies nearer, as each step takes a
// neighbour's share down by the distance of s over theirs: a relative ShareShift below the
// bracket's middle, less where a neighbour lies within NeighbourRoom times that, and
// ShareShiftWidths bracket widths at the least. The solver's rounding grows as s nears p; in
// the load share of a mode on which two loads cancel it is 1e-20 over the relative distance
// (1e-12 at ShareShift, 1e-8 at the 4e-12 of a double frequency's bracket). The room to the
// neighbours is looked for in steps of RoomStep.
constexpr double ShareShift = 1e-8;
constexpr double ShareShiftWidths = 4;
constexpr double RoomStep = 4;

// A quantity below this share of the mode's size is rounding (see ClearRounding): the solver's
// own relative error is 1e-18 over the relative distance of the shift, at most 1e-6 for the
// closest pairs.
constexpr double RoundingShare = 1e-9;

// Steps by which s moves further down where the solver meets an exactly singular pivot.
constexpr int ShiftTries = 5;

// What the inverse iteration needs of the runs of a structure, the seven's or a file's.
struct ModeRuns {
    std::function<RunResult(double w)> run; // with the load field
    std::function<int(double w)> count;     // CountModes
    std::vector<Vector6>* loadField = nullptr;
    // The loads, all acting together: the row (data row - 1) and entry (Nk..Mb) of each, and its
    // amplitude over the largest one's.
    struct Load {
        size_t row;
        int entry;
        double weight;
    };
    std::vector<Load> loads;
};
using ModeLoads = std::vector<ModeRuns::Load>;

// The loads' work on a motion, each load's motion there weighted by its amplitude; rotations
// times `turned` (1: as they are). For one load of the largest amplitude, its motion there.
double LoadWork(const Vector6* motion, const ModeLoads& loads, double turned)
{
    double work = 0;
    for (const ModeRuns::Load& load : loads)
        work += load.weight * motion[load.row][load.entry] * (load.entry < 3 ? 1 : turned);
    return work;
}

// The counts of natural frequencies below a frequency: the search's where it knows them, else
// taken with the runs, each once (nothing where the solver cannot count there).
class Counts {
public:
    Counts(const ModeRuns& runs, const KnownCount& known) : runs_(runs), known_(known) {}
    std::optional<int> Known(double w) const { return known_ ? known_(w) : std::nullopt; }
    std::optional<int> At(double w)
    {
        if (const std::optional<int> count = Known(w))
            return count;
        for (const auto& [at, count] : taken_)
            if (at == w)
                return count;
        std::optional<int> count;
        try {
            count = runs_.count(w);
        } catch (const FloatingPointError&) {
        }
        taken_.emplace_back(w, count);
        return count;
    }

private:
    const ModeRuns& runs_;
    const KnownCount& known_;
    std::vector<std::pair<double, std::optional<int>>> taken_;
};

// How far below f the shift lies, rad/s, and whether its neighbours leave it NeighbourRoom.
struct Shift {
    double distance;
    bool roomy;
};
Shift ShiftDistance(Counts& counts, const NaturalFrequency& f, double width)
{
    const Shift nearest{ShiftWidths * width, false};
    const std::optional<int> below = counts.At(f.lo);
    const std::optional<int> above = counts.At(f.hi);
    if (!below || !above)
        return nearest;
    for (double d = FarthestShift * f.w; d > nearest.distance; d /= 10) {
        const double room = NeighbourRoom * d;
        if (room >= f.w)
            continue;
        if (counts.At(f.w - room) == below && counts.At(f.w + room) == above)
            return {d, true};
    }
    return nearest;
}

// A start vector with a share of every mode: no mode is orthogonal to it, as a regular one
// (all ones) would be to the antisymmetric modes of a symmetric structure. The same numbers on
// every machine (the linear congruential generator of Park and Miller).
Motion StartVector(size_t rows, int index)
{
    std::uint64_t state = 48271u * static_cast<std::uint64_t>(index + 1);
    Motion v(rows);
    for (Vector6& row : v)
        for (double& x : row) {
            state = state * 48271u % 2147483647u;
            x = static_cast<double>(state) / 2147483647.0 - 0.5;
        }
    return v;
}

// The solved records of every rod, in the order of the table's rows.
std::vector<TElem> RecordsOf(const RunResult& result)
{
    std::vector<TElem> records;
    for (const Chain& rod : result.rods)
        records.insert(records.end(), rod.records.begin(), rod.records.end());
    return records;
}

Motion InertiasOf(const std::vector<TElem>& records)
{
    Motion inertias(records.size());
    for (size_t r = 0; r < records.size(); ++r) {
        const TElem& e = records[r];
        inertias[r] = {e.Mass, e.Mass, e.Mass, e.RotInert[0], e.RotInert[1], e.RotInert[2]};
    }
    return inertias;
}

double MassProduct(const Motion& a, const Motion& b, const Motion& inertias)
{
    long double sum = 0;
    for (size_t r = 0; r < a.size(); ++r)
        for (int c = 0; c < 6; ++c)
            sum += static_cast<long double>(inertias[r][c]) * a[r][c] * b[r][c];
    return static_cast<double>(sum);
}

// One iterate: the motion and the forces of every record and the table of the same solution;
// and the motion whose inertia forces loaded its run, where it is kept (the step that takes a
// shape u to u' at the shift s solves (K - s^2*M)*u' = M*u, so A*u' = u for A = M^-1*K - s^2).
struct Shape {
    Motion motion;
    Motion forces; // Nk, Nn, Nb, Mk, Mn, Mb
    ResultTable Res;
    Motion load;
};

// a := a + factor * b, motion, forces, table and load alike (all are linear in the solution).
void AddScaled(Shape& a, const Shape& b, double factor)
{
    for (auto m : {&Shape::motion, &Shape::forces, &Shape::load})
        for (size_t r = 0; r < (a.*m).size(); ++r)
            for (int c = 0; c < 6; ++c)
                (a.*m)[r][c] += factor * (b.*m)[r][c];
    for (int c = ResWn; c <= ResNk; ++c)
        for (int i = 0; i < a.Res.Rows(); ++i)
            a.Res.col[c][i] += factor * b.Res.col[c][i];
}

// a := a / divisor; a division, so that the value divided by itself becomes exactly 1.
void Divide(Shape& a, double divisor)
{
    for (Motion* m : {&a.motion, &a.forces, &a.load})
        for (Vector6& row : *m)
            for (double& x : row)
                x /= divisor;
    for (int c = ResWn; c <= ResNk; ++c)
        for (int i = 0; i < a.Res.Rows(); ++i)
            a.Res.col[c][i] /= divisor;
}

// Shape j := sum over k of t[j][k] * shape k.
std::vector<Shape> Combine(const std::vector<Shape>& shapes,
                           const std::vector<std::vector<double>>& t)
{
    std::vector<Shape> combined;
    for (const std::vector<double>& row : t) {
        Shape s = shapes[0];
        AddScaled(s, shapes[0], row[0] - 1);
        for (size_t k = 1; k < shapes.size(); ++k)
            AddScaled(s, shapes[k], row[k]);
        combined.push_back(std::move(s));
    }
    return combined;
}

// Gram-Schmidt with respect to the mass: the shapes become orthonormal, sum(m*a*b) = delta.
void Orthonormalise(std::vector<Shape>& shapes, const Motion& inertias)
{
    for (size_t j = 0; j < shapes.size(); ++j) {
        for (size_t k = 0; k < j; ++k)
            AddScaled(shapes[j], shapes[k],
                      -MassProduct(shapes[j].motion, shapes[k].motion, inertias));
        const double norm = std::sqrt(MassProduct(shapes[j].motion, shapes[j].motion, inertias));
        if (!(norm > 0) || !std::isfinite(norm))
            throw std::invalid_argument("The mode shapes at this frequency cannot be separated");
        Divide(shapes[j], norm);
    }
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
double ShownProduct(const Motion& a, const Motion& b, const Motion& inertias)
{
    long double sum = 0;
    for (size_t r = 0; r < a.size(); ++r)
        for (int c : {0, 1, 3, 5})
            sum += static_cast<long double>(inertias[r][c]) * a[r][c] * b[r][c];
    return static_cast<double>(sum);
}

// Chooses the basis of several modes that share a frequency: the first along the load's work
// (the mode the load drives), the others orthogonal to it, which the load then does not drive;
// within what is left, the more a mode shows in the picture the earlier it comes.
std::vector<Shape> ChooseBasis(const std::vector<Shape>& shapes, const Motion& inertias,
                               const ModeLoads& loads)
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

// The load's share of a mode: its motion at the loaded record in the load's direction against
// the mode's largest motion, rotations counted as the motion they give at the distance
// `length` (the structure's extent), so that a mode without any motion of the load's kind
// (an axial mode under a twisting moment) shows as the rounding it is. Several loads share
// their work, each weighted by its amplitude: loads that cancel on a mode do not drive it.
double LoadShare(const Motion& motion, const ModeLoads& loads, double length)
{
    double largest = 0;
    for (const Vector6& row : motion)
        for (int c = 0; c < 6; ++c)
            largest = std::max(largest, std::fabs(row[c]) * (c < 3 ? 1 : length));
    const double atLoad = std::fabs(LoadWork(motion.data(), loads, length));
    return largest > 0 ? atLoad / largest : 0;
}

// What a mode is divided by: its largest translation in any direction (else its largest
// rotation, see NormalOf), with the sign that makes the table's largest value of that kind
// positive where the table shows the mode, else the first such peak of the motion.
double Reference(const Shape& s, double extent, ModeNormal& normal, bool& shown)
{
    double translation = 0, rotation = 0;
    for (const Vector6& row : s.motion)
        for (int c = 0; c < 6; ++c)
            (c < 3 ? translation : rotation) =
                std::max(c < 3 ? translation : rotation, std::fabs(row[c]));
    if (!std::isfinite(translation) || !std::isfinite(rotation))
        throw std::invalid_argument("The mode shape holds a value that is not a finite number");
    if (translation == 0 && rotation == 0)
        throw std::invalid_argument("The structure does not move at this frequency: no mode shape");
    normal = NormalOf(translation, rotation, extent);
    const bool byRotation = normal == ModeNormal::Rotation;
    const double magnitude = byRotation ? rotation : translation;

    double inTable = 0;
    for (int i = 0; i < s.Res.Rows(); ++i)
        for (int c : {ResWn, ResWk, ResVb, ResVk})
            inTable = std::max(inTable, std::fabs(s.Res.col[c][i]) *
                                            (c == ResVb || c == ResVk ? extent : 1));
    shown = inTable > ShownShare * std::max(translation, extent * rotation);
    if (shown) {
        ModeNormal tableNormal;
        const double tableReference = ModeShapeReference(s.Res, tableNormal);
        // The table's own peak where it is the mode's largest, so that it becomes exactly 1.
        if (tableNormal == normal)
            return std::fabs(tableReference) >= magnitude * (1 - 1e-9)
                       ? tableReference
                       : std::copysign(magnitude, tableReference);
    }
    for (const Vector6& row : s.motion)
        for (int c = byRotation ? 3 : 0; c < (byRotation ? 6 : 3); ++c)
            if (std::fabs(row[c]) >= magnitude * (1 - 1e-3))
                return std::copysign(magnitude, row[c]);
    return magnitude;
}

// The largest magnitude of the rows, the last three (rotations, moments) times turned.
double LargestOf(const Motion& rows, double turned)
{
    double largest = 0;
    for (const Vector6& row : rows)
        for (int c = 0; c < 6; ++c)
            largest = std::max(largest, std::fabs(row[c]) * (c < 3 ? 1 : turned));
    return largest;
}

// A quantity of the table the mode does not move (the other bending plane's, the axial motion
// of a bending mode) holds the solver's rounding only, far below the mode's size; drawn to its
// own largest value it would be noise, so it becomes 0. The motions are measured against the
// mode's largest motion, the forces against its largest force, rotations and moments over the
// structure's extent.
void ClearRounding(Shape& s, double extent)
{
    const double motion = LargestOf(s.motion, extent);    // m
    const double force = LargestOf(s.forces, 1 / extent); // N
    const std::array<double, ResNk + 1> size = {
        0,      motion, motion / extent, force * extent, force, force * extent, motion / extent,
        motion, force}; // X, Wn, Vb, Mb, Nn, Mk, Vk, Wk, Nk
    for (int c = ResWn; c <= ResNk; ++c) {
        double largest = 0;
        for (int i = 0; i < s.Res.Rows(); ++i)
            largest = std::max(largest, std::fabs(s.Res.col[c][i]));
        if (largest <= RoundingShare * size[c])
            std::fill(s.Res.col[c].begin(), s.Res.col[c].end(), 0.0);
    }
}

std::string FrequencyText(double w)
{
    char text[32];
    std::snprintf(text, sizeof text, "%.10g", w);
    return text;
}

// Runs at a shift below a natural frequency, moved further down by `width` where the solver
// meets an exactly singular pivot, and kept there for the runs after.
class ShiftedRuns {
public:
    ShiftedRuns(const ModeRuns& runs, const NaturalFrequency& f, double distance, double width)
        : runs_(runs), w_(f.w), shift_(f.w - distance), width_(width)
    {
    }
    // A run with runs.loadField as it is. Throws std::invalid_argument where ShiftTries shifts
    // all fail.
    RunResult Run()
    {
        for (int attempt = 0;; ++attempt) {
            try {
                return runs_.run(shift_);
            } catch (const FloatingPointError& error) {
                if (attempt + 1 == ShiftTries)
                    throw std::invalid_argument("No mode shape at w = " + FrequencyText(w_) + ": " +
                                                error.what());
                shift_ -= width_;
            }
        }
    }
    // A step of the inverse iteration: the run under the inertia forces of `motion`.
    RunResult Run(const Motion& motion, const Motion& inertias)
    {
        runs_.loadField->assign(inertias.size(), {});
        for (size_t r = 0; r < inertias.size(); ++r)
            for (int c = 0; c < 6; ++c)
                (*runs_.loadField)[r][c] = inertias[r][c] * motion[r][c];
        return Run();
    }

    double Frequency() const { return shift_; } // rad/s

private:
    const ModeRuns& runs_;
    double w_, shift_, width_;
};

double BracketWidth(const NaturalFrequency& f)
{
    return f.hi > f.lo ? f.hi - f.lo : f.w * RelativeWidth;
}

// How far from f.w, rad/s, the natural frequencies next to f's lie at least, below and above;
// 0 where no count tells of more than `least`. Where the search knows f's own counts, only the
// counts it knows are taken (they cost nothing).
struct Room {
    double below = 0, above = 0;
};
Room RoomAround(Counts& counts, const NaturalFrequency& f, double least)
{
    Room room;
    if (f.modes < 1)
        return room;
    const bool searchKnows = counts.Known(f.lo) && counts.Known(f.hi);
    auto countAt = [&](double w) { return searchKnows ? counts.Known(w) : counts.At(w); };
    const std::optional<int> below = countAt(f.lo), above = countAt(f.hi);
    if (!below || !above || *above - *below != f.modes)
        return room;
    for (double r = f.w / 2; r > least && room.below == 0; r /= RoomStep)
        if (countAt(f.w - r) == below)
            room.below = r;
    for (double r = f.w / 2; r > least && room.above == 0; r /= RoomStep)
        if (countAt(f.w + r) == above)
            room.above = r;
    return room;
}

// How far each shape may still be from the modes of f, as a share of it in the mass norm, or
// infinity where the room does not tell. A shape u' with A*u' = u (see Shape) has the residual
// r = |u - t*u'| for t = (u, u') (mass products, |u'| = 1) as a mode of frequency^2 shift^2 + t;
// its part outside the modes of f is at most r over the distance of shift^2 + t from the
// squares of the other natural frequencies (Davis and Kahan), which the room bounds.
double Contamination(const std::vector<Shape>& shapes, const Motion& inertias, double shift,
                     const NaturalFrequency& f, const Room& room)
{
    if (room.below == 0 || room.above == 0)
        return INFINITY;
    const double lower = f.w - room.below, upper = f.w + room.above;
    double worst = 0;
    for (const Shape& s : shapes) {
        const double t = MassProduct(s.load, s.motion, inertias);
        long double residual = 0;
        for (size_t r = 0; r < inertias.size(); ++r)
            for (int c = 0; c < 6; ++c) {
                const long double d = s.load[r][c] - static_cast<long double>(t) * s.motion[r][c];
                residual += inertias[r][c] * d * d;
            }
        const double squared = shift * shift + t;
        const double gap = std::min(squared - lower * lower, upper * upper - squared);
        if (!(gap > 0))
            return INFINITY;
        worst = std::max(worst, static_cast<double>(std::sqrt(residual)) / gap);
    }
    return worst;
}

// Whether the load shares of the modes an iterate gives (ChooseBasis of its shapes where they
// are several) lie each on one side of DrivenShare, ShareMargin times their uncertainty away.
// A part e of the mass norm outside the modes of f moves the motion at a loaded entry of
// inertia m by e / sqrt(m) at most, so a share by e times the loads' reach over the mode's
// largest motion; a mode combined of n orthonormal shapes takes sqrt(n) times their largest e.
// The room to the neighbours is first the one given; where that does not tell, the one that
// `wider` finds (once: it may take counts).
class ShareCheck {
public:
    ShareCheck(const NaturalFrequency& f, const Room& room, std::function<Room()> wider,
               const ModeLoads& loads, const Motion& inertias, double extent)
        : f_(f), room_(room), wider_(std::move(wider)), loads_(loads), extent_(extent)
    {
        for (const ModeRuns::Load& load : loads)
            reach_ += std::fabs(load.weight) * (load.entry < 3 ? 1 : extent) /
                      std::sqrt(inertias[load.row][load.entry]);
    }
    bool Settled(const std::vector<Shape>& shapes, const Motion& inertias, double shift)
    {
        if (Told(shapes, inertias, shift))
            return true;
        if (!wider_)
            return false;
        const Room wider = wider_();
        wider_ = nullptr;
        room_.below = std::max(room_.below, wider.below);
        room_.above = std::max(room_.above, wider.above);
        return Told(shapes, inertias, shift);
    }

private:
    bool Told(const std::vector<Shape>& shapes, const Motion& inertias, double shift) const
    {
        const double e = std::sqrt(static_cast<double>(shapes.size())) *
                         Contamination(shapes, inertias, shift, f_, room_);
        if (!(e * reach_ < INFINITY))
            return false;
        bool below = true;
        for (const Shape& mode :
             shapes.size() > 1 ? ChooseBasis(shapes, inertias, loads_) : shapes) {
            const double share = LoadShare(mode.motion, loads_, extent_);
            const double uncertainty = ShareMargin * e * reach_ / LargestOf(mode.motion, extent_);
            if (share - uncertainty > DrivenShare)
                return true;
            below = below && share + uncertainty <= DrivenShare;
        }
        return below;
    }

    const NaturalFrequency& f_;
    Room room_;
    std::function<Room()> wider_;
    const ModeLoads& loads_;
    double extent_;
    double reach_ = 0;
};

// The motions (&TElem::Disp) or forces (&TElem::Force) of a run's records into rows, in the
// order of the table's rows.
void CopyResults(const RunResult& result, double (TElem::*entries)[6], Motion& rows)
{
    rows.clear();
    for (const Chain& rod : result.rods)
        for (const TElem& e : rod.records) {
            rows.emplace_back();
            std::copy(e.*entries, e.*entries + 6, rows.back().begin());
        }
}

// Steps of the inverse iteration, each shape loaded by its own inertia forces and the shapes
// made orthonormal after each, `least` of them and then on until check settles, up to
// NearestIterations in all. withTables: the shapes keep their forces and tables too.
void Iterate(ShiftedRuns& shifted, std::vector<Shape>& shapes, const Motion& inertias,
             ShareCheck& check, int least, bool withTables)
{
    for (int step = 1;; ++step) {
        for (Shape& shape : shapes) {
            shape.load = shape.motion;
            RunResult result = shifted.Run(shape.load, inertias);
            CopyResults(result, &TElem::Disp, shape.motion);
            if (withTables) {
                CopyResults(result, &TElem::Force, shape.forces);
                shape.Res = std::move(result.table);
            }
        }
        Orthonormalise(shapes, inertias);
        if (step >= least &&
            (step >= NearestIterations || check.Settled(shapes, inertias, shifted.Frequency())))
            return;
    }
}

// The modes of f through the runs.
std::vector<NaturalMode> ModesOf(const ModeRuns& runs, const NaturalFrequency& f,
                                 const KnownCount& known)
{
    const int count = std::max(f.modes, 1);

    // The first run, with the structure's own load, tells the records and so their inertias.
    const double width = BracketWidth(f);
    Counts counts(runs, known);
    const Shift distance = ShiftDistance(counts, f, width);
    ShiftedRuns shifted(runs, f, distance.distance, width);
    const RunResult first = shifted.Run();
    const Motion inertias = InertiasOf(RecordsOf(first));
    // The room ShiftDistance has seen first, as it costs no further counts.
    const double seen = distance.roomy ? NeighbourRoom * distance.distance : 0;
    ShareCheck check(
        f, {seen, seen}, [&] { return RoomAround(counts, f, 2 * distance.distance); }, runs.loads,
        inertias, StructureExtent(first.table));

    std::vector<Shape> shapes;
    for (int j = 0; j < count; ++j)
        shapes.push_back({StartVector(inertias.size(), j), {}, {}, {}});
    Iterate(shifted, shapes, inertias, check, distance.roomy ? RoomyIterations : NearestIterations,
            true);

    if (count > 1)
        shapes = ChooseBasis(shapes, inertias, runs.loads);

    std::vector<NaturalMode> modes;
    for (int j = 0; j < count; ++j) {
        Shape& s = shapes[j];
        NaturalMode mode;
        mode.w = f.w;
        mode.index = j + 1;
        mode.of = count;
        const double reference = Reference(s, StructureExtent(s.Res), mode.normal, mode.shown);
        Divide(s, reference);
        ClearRounding(s, StructureExtent(s.Res));
        mode.loadShare = LoadShare(s.motion, runs.loads, StructureExtent(s.Res));
        mode.Res = std::move(s.Res);
        mode.displacements = std::move(s.motion);
        mode.inertias = inertias;
        modes.push_back(std::move(mode));
    }
    return modes;
}

// The largest load share among the modes of f, from as few steps as Iterate allows, the
// shapes ShareShift or less below f. The inertias and the extent (m) of the structure's
// records, where still empty, are taken from a run with the structure's own load.
double LargestShareOf(const ModeRuns& runs, const NaturalFrequency& f, const KnownCount& known,
                      Motion& inertias, double& extent)
{
    const double width = BracketWidth(f);
    Counts counts(runs, known);
    const Room room = RoomAround(counts, f, 2 * ShareShiftWidths * width);
    const double distance =
        std::max(ShareShiftWidths * width,
                 std::min(ShareShift * f.w, std::min(room.below, room.above) / NeighbourRoom));
    ShiftedRuns shifted(runs, f, distance, width);
    if (inertias.empty()) {
        const RunResult first = shifted.Run();
        inertias = InertiasOf(RecordsOf(first));
        extent = StructureExtent(first.table);
    }

    std::vector<Shape> shapes;
    for (int j = 0; j < std::max(f.modes, 1); ++j)
        shapes.push_back({StartVector(inertias.size(), j), {}, {}, {}});
    ShareCheck check(f, room, {}, runs.loads, inertias, extent);
    Iterate(shifted, shapes, inertias, check, 1, false);

    if (shapes.size() > 1)
        shapes = ChooseBasis(shapes, inertias, runs.loads);
    double largest = 0;
    for (const Shape& s : shapes) {
        for (const Vector6& row : s.motion)
            for (double x : row)
                if (!std::isfinite(x))
                    throw std::invalid_argument(
                        "The mode shape holds a value that is not a finite number");
        largest = std::max(largest, LoadShare(s.motion, runs.loads, extent));
    }
    return largest;
}

// Calls use(runs) with the runs of the settings' structure, its own or one of the seven.
template <typename Use>
auto WithModeRuns(const RunSettings& settings, const NaturalFrequency& f, Use use)
{
    if (!(f.w > 0) || !std::isfinite(f.w))
        throw std::invalid_argument("A mode shape needs a natural frequency above 0");
    if (settings.structure) {
        StructureRuns runs(settings.structure, settings.params.refine);
        ModeRuns modeRuns;
        modeRuns.run = [&](double w) { return runs.Run(w); };
        modeRuns.count = [&](double w) { return runs.CountModes(w); };
        modeRuns.loadField = &runs.LoadField;
        double largest = 0;
        for (const UserLoad& load : settings.structure->loads)
            largest = std::max(largest, std::fabs(load.amplitude));
        const std::vector<int> rows = runs.LoadRows();
        for (size_t k = 0; k < rows.size(); ++k) {
            const UserLoad& load = settings.structure->loads[k];
            if (largest > 0 && std::isfinite(largest))
                modeRuns.loads.push_back(
                    {static_cast<size_t>(rows[k]), load.entry, load.amplitude / largest});
        }
        return use(modeRuns);
    }
    const StructureLayout layout = LayoutOf(settings.variant, settings.params);
    VariantRuns runs(settings.params, settings.joints);
    runs.load = settings.load;
    ModeRuns modeRuns;
    modeRuns.run = [&](double w) {
        runs.w = w;
        return runs.Run(settings.variant);
    };
    modeRuns.count = [&](double w) {
        runs.w = w;
        return runs.CountModes(settings.variant);
    };
    modeRuns.loadField = &runs.LoadField;
    modeRuns.loads = {
        {static_cast<size_t>(layout.loadedRow), DescriptionOf(settings.load).loadEntry, 1}};
    return use(modeRuns);
}

} // namespace

std::vector<NaturalMode> NaturalModesAt(const RunSettings& settings, const NaturalFrequency& f,
                                        const KnownCount& known)
{
    return WithModeRuns(settings, f, [&](const ModeRuns& runs) { return ModesOf(runs, f, known); });
}

double LoadShares::LargestAt(const NaturalFrequency& f, const KnownCount& known)
{
    return WithModeRuns(settings_, f, [&](const ModeRuns& runs) {
        return LargestShareOf(runs, f, known, inertias_, extent_);
    });
}

double LargestLoadShare(const RunSettings& settings, const NaturalFrequency& f,
                        const KnownCount& known)
{
    return LoadShares(settings).LargestAt(f, known);
}
