#include "gui/DecimalSeparator.h"
#include "gui/EditField.h"
#include "gui/FrequencyResponseWindow.h"
#include "gui/RadioGroup.h"
#include "gui/Tww.h"
#include "gui/WindowPlacement.h"
#include "display/NumberText.h"

#include <QScreen>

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
        response_ = std::make_unique<FrequencyResponseWindow>(evaluators, choose, this);
        response_->setAttribute(Qt::WA_QuitOnClose, false);
        response_->ResonanceSelected = [this](double w) { ShowModeShape(w); };
        PlaceFrequencyResponse();
    }
    response_->show();
    response_->raise();
    response_->activateWindow();
}

// Beside the main window, hiding as little of it as the screen allows. Its frame is not known
// before it is first shown: the main window's frame margins stand for it.
void Tww::PlaceFrequencyResponse()
{
    const QScreen* onScreen = screen();
    if (!onScreen)
        return;
    const QSize margins = frameGeometry().size() - size();
    const QRect frame = PlaceBesideMainWindow(onScreen->availableGeometry(), frameGeometry(),
                                              response_->size() + margins);
    response_->resize(frame.size() - margins);
    response_->move(frame.topLeft());
}
