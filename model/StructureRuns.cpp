#include "model/StructureRuns.h"

#include "model/ChainBuilders.h"
#include "model/StructureFileReader.h"
#include "solver/FloatingPointError.h"

#include <cmath>
#include <new>
#include <stdexcept>
#include <string>

namespace {

[[noreturn]] void NotYet(const std::string& what)
{
    throw std::invalid_argument("structures with " + what + " are not computed yet");
}

// The record of boundary `segments` of a rod whose node records follow the records at nodes.
int RecordAt(const RodLayout& rod, int segments)
{
    int record = segments;
    for (int node : rod.nodes)
        if (node <= record)
            ++record;
    return record;
}

class StructureEvaluator : public PointEvaluator {
public:
    explicit StructureEvaluator(const RunSettings& settings)
        : runs_(settings.structure, settings.params.refine)
    {
    }

    ResponsePoint Evaluate(double w) override
    {
        ResponsePoint point;
        point.w = w;
        try {
            point.maxima = MaximaOf(runs_.Run(w));
            point.ok = true;
        } catch (const FloatingPointError& e) {
            point.error = e.what();
            point.zeroPivot = e.origin() == FloatingPointError::Origin::ZeroPivot;
        } catch (const std::bad_alloc&) {
            throw;
        } catch (const std::exception& e) {
            point.error = e.what();
        }
        return point;
    }

    std::optional<int> CountModes(double w) override { return runs_.CountModes(w); }

private:
    StructureRuns runs_;
};

} // namespace

StructureRuns::StructureRuns(std::shared_ptr<const UserStructure> structure, int refine)
    : structure_(std::move(structure)), refine_(refine)
{
}

void StructureRuns::Build()
{
    const UserStructure& s = *structure_;
    if (s.rods.size() != 1)
        NotYet("more than one rod");
    if (s.model.conventions != Conventions::Program)
        NotYet("the beam conventions");
    if (!s.joints.empty() || !s.masses.empty() || !s.absorbers.empty())
        NotYet("joints, masses or absorbers");
    const UserRod& rod = s.rods[0];
    if (rod.nodes.size() != 3)
        NotYet("a rod of other than three node places");
    const double length = RodLength(rod);
    const long segments = SegmentCount(length, s.model.segment);
    auto boundary = [&](double x) { return static_cast<int>(std::lround(x / length * segments)); };

    RodLayout layout;
    layout.length = length;
    layout.lastIndex = static_cast<int>(segments) * refine_ + 3;
    for (int j = 0; j < 3; ++j)
        layout.nodes[j] = boundary(rod.nodes[j]) * refine_ + 1 + j;
    for (const UserSupport& u : s.supports) {
        const bool atEnd = u.at.x == 0 || u.at.x == length;
        if (!u.clamp || !atEnd || s.supports.size() > 1)
            NotYet("supports other than one clamp at an end of the rod");
        layout.clamped = u.at.x == 0 ? 0 : layout.lastIndex;
    }
    ModelParams params;
    params.So = rod.section.area.value_or(s.model.area);
    params.Jo = rod.section.inertia.value_or(s.model.inertia);
    params.Eo = rod.section.young.value_or(s.model.young);
    params.Go = rod.section.shear.value_or(s.model.shear);
    params.Po = rod.section.density.value_or(s.model.density);
    chain_ = BuildRod(params, layout);
    for (const UserLoad& load : s.loads) {
        TElem& e =
            chain_.records[load.at.x == 0 ? 0 : RecordAt(layout, boundary(load.at.x) * refine_)];
        e.Load[load.entry] += load.amplitude;
        e.HasLoad = true;
    }
}

ResultTable StructureRuns::Run(double w)
{
    Build();
    ResultTable table;
    AppendRod(table, solver_.Solve(std::move(chain_), w).records);
    return table;
}

int StructureRuns::CountModes(double w)
{
    Build();
    return solver_.CountModes(std::move(chain_), w);
}

EvaluatorFactory StructureEvaluatorFactory(const RunSettings& settings)
{
    if (!settings.structure)
        throw std::invalid_argument("no structure to run");
    return [settings] { return std::make_unique<StructureEvaluator>(settings); };
}
