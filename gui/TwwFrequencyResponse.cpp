#include "gui/DecimalSeparator.h"
#include "gui/EditField.h"
#include "gui/FrequencyResponseWindow.h"
#include "gui/RadioGroup.h"
#include "gui/Tww.h"
#include "display/NumberText.h"

void Tww::ShowFrequencyResponse()
{
    if (!response_) {
        // The inputs are read when a computation starts, as a run reads them.
        auto evaluators = [this] {
            return VariantEvaluatorFactory(
                SnapshotSettings(Model, VAB->ItemIndex(), QM->ItemIndex(), jointInputs_));
        };
        auto choose = [this](double chosen) {
            Ew->setText(QString::fromStdString(FormatGeneral(chosen, DecimalSeparator())));
            bSClick();
        };
        response_ = std::make_unique<FrequencyResponseWindow>(prompts_, evaluators, choose);
        response_->setAttribute(Qt::WA_QuitOnClose, false);
    }
    response_->show();
    response_->raise();
    response_->activateWindow();
}
