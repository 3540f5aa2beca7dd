#include "gui/LaterWindows.h"

#include "gui/FrequencyResponseWindow.h"
#include "gui/MainWindow.h"
#include "gui/ModelParamsWindow.h"
#include "gui/UserPrompts.h"
#include "gui/WindowPlacement.h"

#include <QCoreApplication>
#include <QScreen>

#include <stdexcept>

namespace {

void ShowWindow(QWidget* window)
{
    window->show();
    window->raise();
    window->activateWindow();
}

} // namespace

LaterWindows::LaterWindows(UserPrompts& prompts, MainWindow& main) : prompts_(prompts), main_(main)
{
    auto handle = [this](void (LaterWindows::*show)()) {
        return [this, show] { RunHandler(prompts_, [this, show] { (this->*show)(); }); };
    };
    connect(&main_, &MainWindow::FrequencyResponseAsked, this,
            handle(&LaterWindows::ShowFrequencyResponse));
    connect(&main_, &MainWindow::ModelParamsAsked, this, handle(&LaterWindows::ShowModelParams));
    // The amplitude's unit follows the kind of load while F7 is open.
    connect(&main_, &MainWindow::LoadKindChanged, this, [this] {
        if (modelParams_)
            modelParams_->ShowLoadKind(main_.Inputs().load);
    });
}

// Before the main window: a computation of F6 stops before the windows go.
LaterWindows::~LaterWindows()
{
    response_.reset();
    modelParams_.reset();
}

void LaterWindows::ShowFrequencyResponse()
{
    if (!response_) {
        // The inputs are read when a computation starts, as a run reads them.
        auto source = [this] {
            const RunSettings settings = main_.CheckedInputs();
            return SweepSource{settings, VariantEvaluatorFactory(settings)};
        };
        auto choose = [this](const RunSettings& inputs, double w, double step) {
            const bool same = main_.SelectSwept(inputs);
            main_.ComputeAt(w, step);
            return same ? QString()
                        : QCoreApplication::translate(
                              "LaterWindows",
                              "Внимание: шарнир, податливости или параметры модели в "
                              "главном окне изменены после расчёта кривых; главное окно "
                              "считает с текущими.");
        };
        response_ = std::make_unique<FrequencyResponseWindow>(prompts_, source, choose, &main_);
        response_->setAttribute(Qt::WA_QuitOnClose, false);
        response_->ModeSelected = [this](const NaturalFrequency& f, int index) {
            ShowSweptModeShape(f, index);
        };
        response_->SetView(responseView_);
        response_->setObjectName(Names[0]);
        if (!MoveToPosition(response_.get()))
            PlaceFrequencyResponse();
    }
    ShowWindow(response_.get());
}

void LaterWindows::ShowModelParams()
{
    if (!modelParams_) {
        modelParams_ = std::make_unique<ModelParamsWindow>(
            prompts_, &main_,
            [this](const ::ModelParams& params) { main_.ApplyModelParams(params); });
        modelParams_->setObjectName(Names[1]);
        MoveToPosition(modelParams_.get());
    }
    if (!modelParams_->isVisible())
        modelParams_->ShowValues(main_.Inputs().params, main_.Inputs().load);
    ShowWindow(modelParams_.get());
}

// A natural frequency of the curves is one of the structure they were computed for: with other
// joint values or model parameters it would not be one of the main window's structure.
void LaterWindows::ShowSweptModeShape(const NaturalFrequency& f, int index)
{
    if (!main_.SelectSwept(response_->CurveInputs()))
        throw std::invalid_argument(
            QCoreApplication::translate(
                "LaterWindows",
                "Шарнир, податливости или параметры модели изменены после расчёта кривых: нажмите "
                "«Расчёт» в окне частотной характеристики, чтобы увидеть форму этого тона.")
                .toStdString());
    main_.ShowModeShape(response_->CurveInputs(), f, index);
}

// Beside the main window, hiding as little of it as the screen allows. Its frame is not known
// before it is first shown: the main window's frame margins stand for it.
void LaterWindows::PlaceFrequencyResponse()
{
    const QScreen* onScreen = main_.screen();
    if (!onScreen)
        return;
    const QSize margins = main_.frameGeometry().size() - main_.size();
    const QRect frame = PlaceBesideMainWindow(onScreen->availableGeometry(), main_.frameGeometry(),
                                              response_->size() + margins);
    response_->resize(frame.size() - margins);
    response_->move(frame.topLeft());
}

ResponseView LaterWindows::FrequencyResponseView() const
{
    return response_ ? response_->View() : responseView_;
}

void LaterWindows::SetFrequencyResponseView(const ResponseView& view)
{
    responseView_ = view;
    if (response_)
        response_->SetView(view);
}

std::vector<QWidget*> LaterWindows::Made() const
{
    std::vector<QWidget*> made;
    if (response_)
        made.push_back(response_.get());
    if (modelParams_)
        made.push_back(modelParams_.get());
    return made;
}

std::map<QString, QPoint> LaterWindows::Positions() const
{
    std::map<QString, QPoint> positions = positions_;
    for (const QWidget* window : Made())
        positions[window->objectName()] = window->pos();
    return positions;
}

void LaterWindows::SetPositions(const std::map<QString, QPoint>& positions)
{
    positions_ = positions;
    for (QWidget* window : Made())
        MoveToPosition(window);
}

bool LaterWindows::MoveToPosition(QWidget* window) const
{
    const auto found = positions_.find(window->objectName());
    if (found == positions_.end())
        return false;
    window->move(OnAvailableScreen(*window, found->second));
    return true;
}
