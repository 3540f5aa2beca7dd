/*
 * Creates the parameter window at its first use, fills it from Model and shows it; values applied
 * there replace Model and start a run.
 */
#include "gui/ModelParamsWindow.h"
#include "gui/RadioGroup.h"
#include "gui/Tww.h"

void Tww::ShowModelParams()
{
    if (!modelParams_) {
        modelParams_ = std::make_unique<ModelParamsWindow>(prompts_, this, [this](const ModelParams& params) {
            Model = params;
            bSClick();
        });
        // The amplitude's unit follows the kind of load while the window is open.
        connect(QM, &RadioGroup::Clicked, modelParams_.get(),
                [this] { modelParams_->ShowLoadKind(QM->ItemIndex()); });
        MoveToLaterPosition(modelParams_.get());
    }
    // A window already open is not refilled, so values typed but not yet applied survive another
    // call.
    if (!modelParams_->isVisible())
        modelParams_->ShowValues(Model, QM->ItemIndex());
    modelParams_->show();
    modelParams_->raise();
    modelParams_->activateWindow();
}
