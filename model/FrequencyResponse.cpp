#include "model/FrequencyResponse.h"

#include "model/VariantRuns.h"
#include "solver/FloatingPointError.h"

#include <algorithm>
#include <cmath>
#include <exception>
#include <stdexcept>
#include <thread>

const std::array<const char*, 8> QuantityNames = {"Wn", "Vb", "Mb", "Nn", "Mk", "Vk", "Wk", "Nk"};

namespace {

// Column of the result table that holds the load's own direction: Qn -> Wn, Mb -> Vb,
// Mk -> Vk, Qk -> Wk.
constexpr int DrivingColumnOfQM[4] = {ResWn, ResVb, ResVk, ResWk};

// Row of the loaded record in the result table: rod "a" comes first, except in "B".
int LoadedRow(const RunSettings& s)
{
    if (s.variant == VariantB)
        return 1 + s.params.kE - s.params.eQ;
    if (s.variant == VariantA3B)
        return 1;
    return 1 + s.params.eQ;
}

class VariantEvaluator : public PointEvaluator {
public:
    explicit VariantEvaluator(const RunSettings& settings)
        : settings_(settings), runs_(settings_.params, settings_.joints)
    {
        runs_.QM = settings_.QM;
    }

    ResponsePoint Evaluate(double w) override
    {
        ResponsePoint point;
        point.w = w;
        try {
            runs_.w = w;
            runs_.Run(settings_.variant);
            ResultTable& Res = runs_.Res;
            ComputeMaxima(Res);
            for (int c = 0; c < 8; ++c)
                point.maxima[c] = Res.col[c + 1][0];
            point.drivingPoint = Res.col[DrivingColumnOfQM[settings_.QM]].at(LoadedRow(settings_));
            point.ok = true;
        } catch (const FloatingPointError& e) {
            point.error = e.what();
            point.singular = true;
        } catch (const std::exception& e) {
            point.error = e.what();
        }
        return point;
    }

    std::optional<int> CountModes(double w) override
    {
        runs_.w = w;
        return runs_.CountModes(settings_.variant);
    }

private:
    RunSettings settings_;
    VariantRuns runs_;
};

} // namespace

RunSettings SnapshotSettings(const ModelParams& params, int variant, int QM,
                             const JointInputs& inputs)
{
    RunSettings s;
    s.params = params;
    s.variant = variant;
    s.QM = QM;
    s.joints.hinge = inputs.HingeBoxes();
    const int links = variant == VariantA1B ? 1 : variant == VariantA2B ? 2 : variant == VariantA3B ? 3 : 0;
    for (int g = 1; g <= links; ++g)
        for (int row = 1; row <= 6; ++row)
            s.joints.compliances[g - 1][row - 1] = inputs.Compliance(g, row);
    return s;
}

EvaluatorFactory VariantEvaluatorFactory(const RunSettings& settings)
{
    if (settings.QM < 0 || settings.QM > 3)
        throw std::invalid_argument("The load kind must be 0 (Qn), 1 (Mb), 2 (Mk) or 3 (Qk)");
    if (settings.variant < 0 || settings.variant > 6)
        throw std::invalid_argument("The variant must be one of 0..6");
    return [settings] { return std::make_unique<VariantEvaluator>(settings); };
}

std::vector<double> SweepFrequencies(const SweepRange& r)
{
    if (!std::isfinite(r.from) || !std::isfinite(r.to))
        throw std::invalid_argument("The frequency range must be finite numbers");
    if (r.points < 1)
        throw std::invalid_argument("A sweep needs at least one point");
    if (r.from > r.to)
        throw std::invalid_argument("The range must run from the lower to the higher frequency");
    if (r.points == 1) {
        if (r.from != r.to)
            throw std::invalid_argument("A range of two different frequencies needs two points");
        return {r.from};
    }
    if (r.logarithmic && r.from <= 0)
        throw std::invalid_argument("A logarithmic sweep must start above 0");

    std::vector<double> ws(r.points);
    const int last = r.points - 1;
    for (int i = 0; i <= last; ++i) {
        const double t = static_cast<double>(i) / last;
        ws[i] = r.logarithmic ? r.from * std::pow(r.to / r.from, t) : r.from + (r.to - r.from) * t;
    }
    ws[last] = r.to; // no rounding drift at the end
    return ws;
}

void ParallelEvaluate(int count, const EvaluatorFactory& factory, int threads,
                      const SweepControl& control,
                      const std::function<void(PointEvaluator&, int)>& job)
{
    if (count <= 0)
        return;
    if (threads <= 0)
        threads = static_cast<int>(std::max(1u, std::thread::hardware_concurrency()));
    threads = std::min(threads, count);

    std::vector<std::unique_ptr<PointEvaluator>> evaluators;
    for (int t = 0; t < threads; ++t)
        evaluators.push_back(factory());
    std::atomic<int> next{0};
    auto work = [&](PointEvaluator& evaluator) {
        for (int i = next++; i < count && !control.cancel; i = next++)
            job(evaluator, i);
    };
    std::vector<std::thread> pool;
    for (int t = 1; t < threads; ++t)
        pool.emplace_back(work, std::ref(*evaluators[t]));
    work(*evaluators[0]);
    for (std::thread& t : pool)
        t.join();
}

std::vector<ResponsePoint> RunSweep(const std::vector<double>& frequencies,
                                    const EvaluatorFactory& factory, int threads,
                                    SweepControl& control)
{
    const int n = static_cast<int>(frequencies.size());
    std::vector<ResponsePoint> points(n);
    for (int i = 0; i < n; ++i) {
        points[i].w = frequencies[i];
        points[i].error = CancelledError;
    }
    ParallelEvaluate(n, factory, threads, control, [&](PointEvaluator& evaluator, int i) {
        points[i] = evaluator.Evaluate(frequencies[i]);
        ++control.done;
    });
    return points;
}
