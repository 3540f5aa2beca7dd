#pragma once

#include "model/RunSettings.h"
#include "model/VariantRuns.h"

// What the main window's run should give, made by the model core directly.
struct CoreRunInputs {
    FixedJointInputs joints;
    ModelParams params;
    int load = 0; // the load selector's item
};

// Res of a run of the inputs settings.
inline ResultTable CoreRun(const RunSettings& settings)
{
    VariantRuns runs(settings.params, settings.joints);
    runs.load = settings.load;
    runs.w = settings.w;
    return runs.Run(settings.variant).table;
}

// Res of a run of the structure of selector item `variant` at frequency w.
inline ResultTable CoreRun(int variant, double w, const CoreRunInputs& in = {})
{
    RunSettings settings;
    settings.variant = VariantAt(variant);
    settings.load = LoadKindAt(in.load);
    settings.w = w;
    settings.joints = in.joints;
    settings.params = in.params;
    return CoreRun(settings);
}

// The same element records with the same results, rod by rod.
inline bool SameTable(const ResultTable& a, const ResultTable& b)
{
    return a.col == b.col && a.rodStart == b.rodStart;
}
