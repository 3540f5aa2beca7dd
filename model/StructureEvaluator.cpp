#include "model/StructureEvaluator.h"

#include "model/PointEvaluation.h"
#include "model/StructureRuns.h"

#include <cassert>
#include <memory>

namespace {

class StructureEvaluator : public PointEvaluator {
public:
    explicit StructureEvaluator(const RunSettings& settings)
        : settings_(settings), runs_(settings.structure, settings.params.refine)
    {
    }

    ResponsePoint Evaluate(double w) override
    {
        return EvaluatedPoint(w, [&](double& drivingPoint) {
            ResultTable Res = runs_.Run(w);
            drivingPoint = runs_.DrivingPoint();
            return Res;
        });
    }

    std::optional<int> CountModes(double w) override { return runs_.CountModes(w); }

    Excitation ExcitationOf(const NaturalFrequency& f) override
    {
        return ExcitationByModes(settings_, f);
    }

private:
    RunSettings settings_;
    StructureRuns runs_;
};

} // namespace

EvaluatorFactory StructureEvaluatorFactory(const RunSettings& settings)
{
    assert(settings.structure);
    StructureRuns check(settings.structure, settings.params.refine);
    (void)check;
    return [settings] { return std::make_unique<StructureEvaluator>(settings); };
}
