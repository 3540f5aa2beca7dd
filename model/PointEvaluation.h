#pragma once

#include "model/FrequencyResponse.h"
#include "model/NaturalModes.h"
#include "model/ResultTable.h"

#include <functional>

// The steps every point evaluator shares.

// The point at w of a run that returns its maxima and sets the driving point; where the run
// throws, its reason (a zero pivot marked as such). std::bad_alloc is no failure of the frequency
// and passes on.
ResponsePoint EvaluatedPoint(double w,
                             const std::function<QuantityMaxima(double& drivingPoint)>& run);

// An evaluator of the runs of settings: whether the load drives a natural frequency, from the
// mode shapes of those runs.
class SettingsEvaluator : public PointEvaluator {
public:
    explicit SettingsEvaluator(const RunSettings& settings) : settings_(settings), shares_(settings)
    {
    }
    Excitation ExcitationOf(const NaturalFrequency& f, const KnownCount& known) override;

protected:
    const RunSettings settings_;

private:
    LoadShares shares_;
};
