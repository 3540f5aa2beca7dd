#include "gui/DecimalSeparator.h"
#include "gui/EditField.h"
#include "gui/FrequencyResponseWindow.h"
#include "gui/RadioGroup.h"
#include "gui/Tww.h"
#include "gui/WindowPlacement.h"
#include "display/NumberText.h"

#include <QFontMetrics>
#include <QScreen>
#include <QSignalBlocker>
#include <QSpinBox>

#include <stdexcept>

void Tww::ShowFrequencyResponse()
{
    if (!response_) {
        // The inputs are read when a computation starts, as a run reads them.
        auto source = [this] {
            const RunSettings settings =
                SnapshotSettings(Model, VAB->ItemIndex(), QM->ItemIndex(), jointInputs_);
            return SweepSource{settings, VariantEvaluatorFactory(settings)};
        };
        auto choose = [this](const RunSettings& inputs, double w, double step) {
            const bool same = SelectSweptInputs(inputs);
            // The frequency to the digits a pixel tells, fewer if the field is too narrow.
            const int room = Ew->contentsRect().width() - 6;
            QString text;
            for (double coarser = step; coarser < 1e300; coarser *= 10) {
                text = QString::fromStdString(FormatToStep(w, coarser, DecimalSeparator()));
                if (QFontMetrics(Ew->font()).horizontalAdvance(text) <= room)
                    break;
            }
            Ew->setText(text);
            bSClick();
            return same ? QString()
                        : QStringLiteral("Внимание: шарнир, податливости или параметры модели в "
                                         "главном окне изменены после расчёта кривых; главное окно "
                                         "считает с текущими.");
        };
        response_ = std::make_unique<FrequencyResponseWindow>(prompts_, source, choose, this);
        response_->setAttribute(Qt::WA_QuitOnClose, false);
        response_->ModeSelected = [this](const NaturalFrequency& f, int index) {
            ShowSweptModeShape(f, index);
        };
        response_->SetView(responseView_);
        response_->setObjectName("FrequencyResponse");
        if (!MoveToLaterPosition(response_.get()))
            PlaceFrequencyResponse();
    }
    response_->show();
    response_->raise();
    response_->activateWindow();
}

ResponseView Tww::FrequencyResponseView() const
{
    return response_ ? response_->View() : responseView_;
}

void Tww::SetFrequencyResponseView(const ResponseView& view)
{
    responseView_ = view;
    if (response_)
        response_->SetView(view);
}

// The selectors and the refinement are set to those of F6's curves. Joint values and model
// parameters changed since are not set back: they were typed on purpose, and the caller tells.
bool Tww::SelectSweptInputs(const RunSettings& inputs)
{
    if (VAB->ItemIndex() != inputs.variant) {
        VAB->SetItemIndex(inputs.variant);
        ShowStructureControls();
    }
    QM->SetItemIndex(inputs.QM);
    if (Model.refine != inputs.params.refine) {
        const QSignalBlocker quiet(Ek);
        Ek->setValue(inputs.params.refine);
        Model.refine = inputs.params.refine;
    }
    return SameRuns(inputs, SnapshotSettings(Model, inputs.variant, inputs.QM, jointInputs_));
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

// A natural frequency of the curves is one of the structure they were computed for: with other
// joint values or model parameters it would not be one of the main window's structure.
void Tww::ShowSweptModeShape(const NaturalFrequency& f, int index)
{
    if (!SelectSweptInputs(response_->CurveInputs()))
        throw std::invalid_argument(
            "Шарнир, податливости или параметры модели изменены после расчёта кривых: нажмите "
            "«Расчёт» в окне частотной характеристики, чтобы увидеть форму этого тона.");
    ShowModeShape(response_->CurveInputs(), f, index);
}
