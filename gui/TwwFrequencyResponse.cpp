#include "gui/DecimalSeparator.h"
#include "gui/EditField.h"
#include "gui/FrequencyResponseWindow.h"
#include "gui/RadioGroup.h"
#include "gui/Tww.h"
#include "gui/WindowPlacement.h"
#include "display/NumberText.h"

#include <QScreen>

#include <stdexcept>

namespace {

// The inputs a run reads that the user can change: the structure, the load, the refinement and
// the joint parameters.
bool SameInputs(const RunSettings& a, const RunSettings& b)
{
    return a.variant == b.variant && a.QM == b.QM && a.params.refine == b.params.refine &&
           a.joints.hinge == b.joints.hinge && a.joints.compliances == b.joints.compliances;
}

} // namespace

void Tww::ShowFrequencyResponse()
{
    if (!response_) {
        // The inputs are read when a computation starts, as a run reads them.
        auto evaluators = [this] {
            sweptInputs_ =
                SnapshotSettings(Model, VAB->ItemIndex(), QM->ItemIndex(), jointInputs_);
            return VariantEvaluatorFactory(*sweptInputs_);
        };
        auto choose = [this](double chosen) {
            Ew->setText(QString::fromStdString(FormatGeneral(chosen, DecimalSeparator())));
            bSClick();
        };
        response_ = std::make_unique<FrequencyResponseWindow>(prompts_, evaluators, choose, this);
        response_->setAttribute(Qt::WA_QuitOnClose, false);
        response_->ResonanceSelected = [this](double w) { ShowSweptModeShape(w); };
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

// A resonance of the curves shown is one of the structure they were computed for: with other
// inputs the run beside it would be a response to the load, not this mode.
void Tww::ShowSweptModeShape(double resonance)
{
    const RunSettings now =
        SnapshotSettings(Model, VAB->ItemIndex(), QM->ItemIndex(), jointInputs_);
    if (!sweptInputs_ || !SameInputs(now, *sweptInputs_))
        throw std::invalid_argument("The inputs have changed since the frequency response was "
                                    "computed: press \"Расчёт\" again to see this mode's shape");
    ShowModeShape(resonance);
}
