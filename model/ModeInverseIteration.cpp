#include "model/ModeInverseIteration.h"

#include "model/ModeShape.h"
#include "model/NaturalModes.h"
#include "model/Resonances.h"
#include "solver/FloatingPointError.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <optional>
#include <stdexcept>
#include <string>

namespace {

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

// Steps by which s moves further down where the solver meets an exactly singular pivot.
constexpr int ShiftTries = 5;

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
RecordRows StartVector(size_t rows, int index)
{
    std::uint64_t state = 48271u * static_cast<std::uint64_t>(index + 1);
    RecordRows v(rows);
    for (RecordRow& row : v)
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

RecordRows InertiasOf(const std::vector<TElem>& records)
{
    RecordRows inertias(records.size());
    for (size_t r = 0; r < records.size(); ++r) {
        const TElem& e = records[r];
        inertias[r] = {e.Mass, e.Mass, e.Mass, e.RotInert[0], e.RotInert[1], e.RotInert[2]};
    }
    return inertias;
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
    RunResult Run(const RecordRows& motion, const RecordRows& inertias)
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
// infinity where the room does not tell. A shape u' with A*u' = u (see IterationShape) has the
// residual r = |u - t*u'| for t = (u, u') (mass products, |u'| = 1) as a mode of frequency^2
// shift^2 + t; its part outside the modes of f is at most r over the distance of shift^2 + t from
// the squares of the other natural frequencies (Davis and Kahan), which the room bounds.
double Contamination(const std::vector<IterationShape>& shapes, const RecordRows& inertias,
                     double shift, const NaturalFrequency& f, const Room& room)
{
    if (room.below == 0 || room.above == 0)
        return INFINITY;
    const double lower = f.w - room.below, upper = f.w + room.above;
    double worst = 0;
    for (const IterationShape& s : shapes) {
        const double t = MotionMassProduct(s.load, s.motion, inertias);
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

// Whether the load shares of the modes an iterate gives (ChooseModeBasis of its shapes where they
// are several) lie each on one side of DrivenShare, ShareMargin times their uncertainty away.
// A part e of the mass norm outside the modes of f moves the motion at a loaded entry of
// inertia m by e / sqrt(m) at most, so a share by e times the loads' reach over the mode's
// largest motion; a mode combined of n orthonormal shapes takes sqrt(n) times their largest e.
// The room to the neighbours is first the one given; where that does not tell, the one that
// `wider` finds (once: it may take counts).
class ShareCheck {
public:
    ShareCheck(const NaturalFrequency& f, const Room& room, std::function<Room()> wider,
               const ModeLoads& loads, const RecordRows& inertias, double extent)
        : f_(f), room_(room), wider_(std::move(wider)), loads_(loads), extent_(extent)
    {
        for (const ModeLoad& load : loads)
            reach_ += std::fabs(load.weight) * (load.entry < 3 ? 1 : extent) /
                      std::sqrt(inertias[load.row][load.entry]);
    }
    bool Settled(const std::vector<IterationShape>& shapes, const RecordRows& inertias,
                 double shift)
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
    bool Told(const std::vector<IterationShape>& shapes, const RecordRows& inertias,
              double shift) const
    {
        const double e = std::sqrt(static_cast<double>(shapes.size())) *
                         Contamination(shapes, inertias, shift, f_, room_);
        if (!(e * reach_ < INFINITY))
            return false;
        bool below = true;
        for (const IterationShape& mode :
             shapes.size() > 1 ? ChooseModeBasis(shapes, inertias, loads_) : shapes) {
            const double share = ModeLoadShare(mode.motion, loads_, extent_);
            const double uncertainty =
                ShareMargin * e * reach_ / LargestRecordEntry(mode.motion, extent_);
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
void CopyResults(const RunResult& result, double (TElem::*entries)[6], RecordRows& rows)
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
void Iterate(ShiftedRuns& shifted, std::vector<IterationShape>& shapes, const RecordRows& inertias,
             ShareCheck& check, int least, bool withTables)
{
    for (int step = 1;; ++step) {
        for (IterationShape& shape : shapes) {
            shape.load = shape.motion;
            RunResult result = shifted.Run(shape.load, inertias);
            CopyResults(result, &TElem::Disp, shape.motion);
            if (withTables) {
                CopyResults(result, &TElem::Force, shape.forces);
                shape.Res = std::move(result.table);
            }
        }
        OrthonormaliseShapes(shapes, inertias);
        if (step >= least &&
            (step >= NearestIterations || check.Settled(shapes, inertias, shifted.Frequency())))
            return;
    }
}

} // namespace

std::vector<IterationShape> IterateModeShapes(const ModeRuns& runs, const NaturalFrequency& f,
                                              const KnownCount& known, RecordRows& inertias)
{
    // The first run, with the structure's own load, tells the records and so their inertias.
    const double width = BracketWidth(f);
    Counts counts(runs, known);
    const Shift distance = ShiftDistance(counts, f, width);
    ShiftedRuns shifted(runs, f, distance.distance, width);
    const RunResult first = shifted.Run();
    inertias = InertiasOf(RecordsOf(first));
    // The room ShiftDistance has seen first, as it costs no further counts.
    const double seen = distance.roomy ? NeighbourRoom * distance.distance : 0;
    ShareCheck check(
        f, {seen, seen}, [&] { return RoomAround(counts, f, 2 * distance.distance); }, runs.loads,
        inertias, StructureExtent(first.table));

    std::vector<IterationShape> shapes;
    for (int j = 0; j < std::max(f.modes, 1); ++j)
        shapes.push_back({StartVector(inertias.size(), j), {}, {}, {}});
    Iterate(shifted, shapes, inertias, check, distance.roomy ? RoomyIterations : NearestIterations,
            true);
    return shapes;
}

// The shapes ShareShift or less below f, from as few steps as Iterate allows.
std::vector<IterationShape> IterateShareShapes(const ModeRuns& runs, const NaturalFrequency& f,
                                               const KnownCount& known, RecordRows& inertias,
                                               double& extent)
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

    std::vector<IterationShape> shapes;
    for (int j = 0; j < std::max(f.modes, 1); ++j)
        shapes.push_back({StartVector(inertias.size(), j), {}, {}, {}});
    ShareCheck check(f, room, {}, runs.loads, inertias, extent);
    Iterate(shifted, shapes, inertias, check, 1, false);
    return shapes;
}
