#pragma once

#include "model/VariantRuns.h"

// What the main window's run should give, made by the model core directly.
struct CoreRunInputs {
    FixedJointInputs joints;
    ModelParams params;
    int QM = 0;
};

// Res of a run of variant at frequency w.
inline ResultTable CoreRun(int variant, double w, const CoreRunInputs& in = {})
{
    VariantRuns runs(in.params, in.joints);
    runs.QM = in.QM;
    runs.w = w;
    return runs.Run(variant).table;
}

// The same element records with the same results, rod by rod.
inline bool SameTable(const ResultTable& a, const ResultTable& b)
{
    return a.col == b.col && a.rodStart == b.rodStart;
}
