/*
 * Supplies the evaluators for runs of a user's structure. Each evaluator owns its StructureRuns
 * and passes frequencies on to it, with EvaluatedPoint turning exceptions into failed points.
 */
#include "model/PointEvaluation.h"
#include "model/StructureRuns.h"

#include <cassert>
#include <memory>

namespace {

class StructureEvaluator : public SettingsEvaluator {
public:
    explicit StructureEvaluator(const RunSettings& settings)
        : SettingsEvaluator(settings), runs_(settings.structure, settings.params.refine)
    {
    }

    ResponsePoint Evaluate(double w) override
    {
        return EvaluatedPoint(w, [&](double& drivingPoint) {
            // The run comes first: DrivingPoint takes no frequency and is read after Run(w).
            const QuantityMaxima maxima = runs_.Run(w).maxima;
            drivingPoint = runs_.DrivingPoint();
            return maxima;
        });
    }

    std::optional<int> CountModes(double w) override { return runs_.CountModes(w); }
    double CountLog2Determinant() const override { return runs_.CountLog2Determinant(); }
    double CountableFrom() const override { return runs_.CountableFrom(); }

private:
    StructureRuns runs_;
};

} // namespace

EvaluatorFactory StructureEvaluatorFactory(const RunSettings& settings)
{
    assert(settings.structure);
    // Built only so that an exception from the constructor reaches the caller here, before any
    // evaluator is asked for.
    StructureRuns check(settings.structure, settings.params.refine);
    (void)check;
    // Captures a copy, so the factory may outlive the caller's settings.
    return [settings] { return std::make_unique<StructureEvaluator>(settings); };
}
