#include "gui/DecimalSeparator.h"
#include "gui/EditField.h"
#include "gui/FrequencyResponseWindow.h"
#include "gui/RadioGroup.h"
#include "gui/Tww.h"
#include "display/NumberText.h"

#include <QFontMetrics>
#include <QSignalBlocker>
#include <QSpinBox>

#include <algorithm>

void Tww::ShowFrequencyResponse()
{
    if (!response_) {
        // The inputs are read when a computation starts, as a run reads them.
        auto source = [this] {
            const RunSettings settings =
                SnapshotSettings(Model, VAB->ItemIndex(), QM->ItemIndex(), jointInputs_);
            return SweepSource{settings, VariantEvaluatorFactory(settings)};
        };
        // The main window is set to the curves' structure, load and refinement; joint values
        // changed since are not set back but told.
        auto choose = [this](const RunSettings& inputs, double w, double step) {
            const bool otherVariant = VAB->ItemIndex() != inputs.variant;
            VAB->SetItemIndex(inputs.variant);
            QM->SetItemIndex(inputs.QM);
            if (Model.refine != inputs.params.refine) {
                const QSignalBlocker quiet(Ek);
                Ek->setValue(inputs.params.refine);
                Model.refine = inputs.params.refine;
            }
            const bool same =
                SameRuns(inputs, SnapshotSettings(Model, inputs.variant, inputs.QM, jointInputs_));
            // The frequency to the digits a pixel tells, fewer if the field is too narrow.
            const int room = Ew->contentsRect().width() - 6;
            QString text;
            for (double coarser = step; coarser < 1e300; coarser *= 10) {
                text = QString::fromStdString(FormatToStep(w, coarser, DecimalSeparator()));
                if (QFontMetrics(Ew->font()).horizontalAdvance(text) <= room)
                    break;
            }
            Ew->setText(text);
            if (otherVariant)
                VABClick(); // which runs
            else
                bSClick();
            return same ? QString()
                        : QStringLiteral("Внимание: шарнир или податливости в главном окне изменены "
                                         "после расчёта кривых; главное окно считает с текущими.");
        };
        response_ = std::make_unique<FrequencyResponseWindow>(source, choose);
        response_->setAttribute(Qt::WA_QuitOnClose, false);
    }
    response_->show();
    response_->raise();
    response_->activateWindow();
}
