#include "model/NaturalModes.h"

#include "model/IterationShapes.h"
#include "model/ModeInverseIteration.h"
#include "model/StructureRuns.h"
#include "model/Structures.h"
#include "model/VariantRuns.h"

#include <algorithm>
#include <cmath>
#include <stdexcept>

namespace {

// A quantity below this share of the mode's size is rounding (see ClearRounding): the solver's
// own relative error is 1e-18 over the relative distance of the shift, at most 1e-6 for the
// closest pairs.
constexpr double RoundingShare = 1e-9;

// What a mode is divided by: its largest translation in any direction (else its largest
// rotation, see NormalOf), with the sign that makes the table's largest value of that kind
// positive where the table shows the mode, else the first such peak of the motion.
double Reference(const IterationShape& s, double extent, ModeNormal& normal, bool& shown)
{
    double translation = 0, rotation = 0;
    for (const RecordRow& row : s.motion)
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
    for (const RecordRow& row : s.motion)
        for (int c = byRotation ? 3 : 0; c < (byRotation ? 6 : 3); ++c)
            if (std::fabs(row[c]) >= magnitude * (1 - 1e-3))
                return std::copysign(magnitude, row[c]);
    return magnitude;
}

// A quantity of the table the mode does not move (the other bending plane's, the axial motion
// of a bending mode) holds the solver's rounding only, far below the mode's size; drawn to its
// own largest value it would be noise, so it becomes 0. The motions are measured against the
// mode's largest motion, the forces against its largest force, rotations and moments over the
// structure's extent.
void ClearRounding(IterationShape& s, double extent)
{
    const double motion = LargestRecordEntry(s.motion, extent);    // m
    const double force = LargestRecordEntry(s.forces, 1 / extent); // N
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

// The modes of f through the runs.
std::vector<NaturalMode> ModesOf(const ModeRuns& runs, const NaturalFrequency& f,
                                 const KnownCount& known)
{
    const int count = std::max(f.modes, 1);

    RecordRows inertias;
    std::vector<IterationShape> shapes = IterateModeShapes(runs, f, known, inertias);
    if (count > 1)
        shapes = ChooseModeBasis(shapes, inertias, runs.loads);

    std::vector<NaturalMode> modes;
    for (int j = 0; j < count; ++j) {
        IterationShape& s = shapes[j];
        NaturalMode mode;
        mode.w = f.w;
        mode.index = j + 1;
        mode.of = count;
        const double reference = Reference(s, StructureExtent(s.Res), mode.normal, mode.shown);
        DivideShape(s, reference);
        ClearRounding(s, StructureExtent(s.Res));
        mode.loadShare = ModeLoadShare(s.motion, runs.loads, StructureExtent(s.Res));
        mode.Res = std::move(s.Res);
        mode.displacements = std::move(s.motion);
        mode.inertias = inertias;
        modes.push_back(std::move(mode));
    }
    return modes;
}

// The largest load share among the modes of f, from shapes that only tell the load shares.
// inertias and extent: as IterateShareShapes takes and fills them.
double LargestShareOf(const ModeRuns& runs, const NaturalFrequency& f, const KnownCount& known,
                      RecordRows& inertias, double& extent)
{
    std::vector<IterationShape> shapes = IterateShareShapes(runs, f, known, inertias, extent);
    if (shapes.size() > 1)
        shapes = ChooseModeBasis(shapes, inertias, runs.loads);
    double largest = 0;
    for (const IterationShape& s : shapes) {
        for (const RecordRow& row : s.motion)
            for (double x : row)
                if (!std::isfinite(x))
                    throw std::invalid_argument(
                        "The mode shape holds a value that is not a finite number");
        largest = std::max(largest, ModeLoadShare(s.motion, runs.loads, extent));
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
