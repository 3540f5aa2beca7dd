#include "cli/CliRuns.h"

#include "display/NumberText.h"
#include "model/VariantRuns.h"

RunSettings SettingsOf(const CliOptions& options)
{
    RunSettings s;
    s.params = options.params;
    s.variant = options.variant;
    s.QM = options.QM;
    s.joints = options.joints;
    return s;
}

std::string RunPlace(const CliOptions& options)
{
    std::string where = CliVariantNames[options.variant];
    if (options.mode == CliMode::Single)
        where += " at w = " + RoundTripText(options.w);
    return where;
}

ResultTable SingleRun(const CliOptions& options)
{
    VariantRuns runs(options.params, options.joints);
    runs.QM = options.QM;
    runs.w = options.w;
    runs.Run(options.variant);
    ComputeMaxima(runs.Res);
    return std::move(runs.Res);
}

std::vector<ResponsePoint> SweepRun(const CliOptions& options, int threads)
{
    SweepControl control;
    return RunSweep(SweepFrequencies(options.sweep), VariantEvaluatorFactory(SettingsOf(options)),
                    threads, control);
}

ResonanceSearch ResonanceRun(const CliOptions& options, int threads)
{
    const auto factory = VariantEvaluatorFactory(SettingsOf(options));
    SweepControl control;
    const auto scan = RunSweep(
        SweepFrequencies({options.sweep.from, options.sweep.to, options.scanPoints, false}),
        factory, threads, control);
    return FindResonances(scan, factory, threads, control);
}
