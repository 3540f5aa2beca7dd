/*
 * Runs a frequency sweep for the range typed in and shows its curves and natural frequencies.
 * Compute checks the fields, takes the inputs from source_ and starts the SweepJob, which reports
 * back through ShowProgress and Finished; points taken on the way are drawn early and later
 * replaced by the outcome's. points_, found_, failures_ and inputs_ hold what is shown, and Plot
 * and ShowList draw from them, so they must be set or cleared first. A click on a panel goes out
 * through chooseFrequency_ with the inputs of the curves.
 */
#include "gui/FrequencyResponseWindow.h"

#include "display/SweepCsv.h"
#include "gui/FieldNumber.h"
#include "gui/FileExport.h"
#include "gui/FrequencyResponseTexts.h"
#include "gui/NaturalFrequencyList.h"
#include "gui/ResponseChartView.h"
#include "gui/ResponsePanels.h"
#include "gui/UserPrompts.h"
#include "gui/WidgetFigure.h"

#include <QCheckBox>
#include <QCloseEvent>
#include <QCoreApplication>
#include <QHBoxLayout>
#include <QIcon>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPainter>
#include <QPen>
#include <QPixmap>
#include <QProgressBar>
#include <QPushButton>
#include <QSignalBlocker>
#include <QVBoxLayout>

#include <algorithm>
#include <cmath>
#include <stdexcept>
#include <utility>

namespace {

// Reads the field called `name`; a malformed text is reported with the field's name.
double ReadField(const QLineEdit* field, const QString& name)
{
    // FieldNumber starts its message with this name: "Поле «до»: «abc» — не число."
    return FieldNumber(
        field, QCoreApplication::translate("FrequencyResponseWindow", "Поле «%1»").arg(name));
}

// A curve's colour and line style, as in its panel, for its check box.
QIcon SwatchOf(int q)
{
    QPixmap swatch(28, 14);
    swatch.fill(Qt::black);
    QPainter painter(&swatch);
    painter.setPen(QPen(StyleOf(q).colour, 2, StyleOf(q).line));
    painter.drawLine(2, 7, 26, 7);
    // The painter has to end before the pixmap it paints on is handed to the icon.
    painter.end();
    return QIcon(swatch);
}

} // namespace

// The job exists before the controls its callbacks use, so it must not be started until they are
// made. MakeControls, LayOut and Wire keep this order: LayOut places the controls of the first and
// makes the panels and curve boxes that Wire connects. Finished runs in RunHandler because it
// rethrows the sweep's error.
FrequencyResponseWindow::FrequencyResponseWindow(UserPrompts& prompts,
                                                 std::function<SweepSource()> source,
                                                 FrequencyChooser chooseFrequency, QWidget* parent)
    : QWidget(parent, Qt::Window), prompts_(prompts), source_(std::move(source)),
      chooseFrequency_(std::move(chooseFrequency)),
      sweep_(std::make_unique<SweepJob>(
          [this](int done) { ShowProgress(done); },
          [this](SweepOutcome& outcome) { RunHandler(prompts_, [&] { Finished(outcome); }); }))
{
    setWindowTitle(
        QCoreApplication::translate("FrequencyResponseWindow", "Частотная характеристика"));
    resize(1000, 760);
    MakeControls();
    LayOut();
    Wire();
    ui_.status->setText(QCoreApplication::translate(
        "FrequencyResponseWindow",
        "Enter: расчёт для входных данных главного окна. Клик по графику: "
        "расчёт на этой частоте в главном окне. Протяжка: увеличение, "
        "правая кнопка: уменьшение, двойной клик или Home: весь диапазон. "
        "Ctrl+S: кривые в CSV, Ctrl+Shift+S: рисунок (PNG, SVG, PDF)."));
    // Tab goes through the range and "Расчёт" before the view's options.
    setTabOrder(ui_.logSpacing, ui_.compute);
    setTabOrder(ui_.compute, ui_.cancel);
    setTabOrder(ui_.cancel, ui_.logAxis);
    setTabOrder(ui_.logAxis, ui_.hz);
    ui_.to->setFocus();
}

// The job is declared after the panels, so it goes first: its threads end while they stand.
FrequencyResponseWindow::~FrequencyResponseWindow() = default;

void FrequencyResponseWindow::MakeControls()
{
    // The fields start from the defaults of ResponseView, the same ones View falls back on for a
    // field it cannot read.
    const ResponseView initial;
    ui_.from = new QLineEdit(NumberText(initial.from), this);
    ui_.to = new QLineEdit(NumberText(initial.to), this);
    ui_.points = new QLineEdit(QString::number(initial.points), this);
    ui_.logSpacing =
        new QCheckBox(QCoreApplication::translate("FrequencyResponseWindow", "лог. шаг"), this);
    ui_.logAxis =
        new QCheckBox(QCoreApplication::translate("FrequencyResponseWindow", "лог. ось"), this);
    ui_.hz = new QCheckBox(QCoreApplication::translate("FrequencyResponseWindow", "Гц"), this);
    ui_.compute =
        new QPushButton(QCoreApplication::translate("FrequencyResponseWindow", "Расчёт"), this);
    ui_.cancel =
        new QPushButton(QCoreApplication::translate("FrequencyResponseWindow", "Отмена"), this);
    ui_.cancel->setEnabled(false);
    ui_.progress = new QProgressBar(this);
    ui_.inputs = new QLabel(
        QCoreApplication::translate("FrequencyResponseWindow", "Кривые: ещё не рассчитаны."), this);
    ui_.inputs->setWordWrap(true);
    ui_.status = new QLabel(this);
    ui_.status->setWordWrap(true); // a long note must not widen the window
    ui_.readOut = new QLabel(this);
}

void FrequencyResponseWindow::LayOut()
{
    auto* range = new QHBoxLayout;
    range->addWidget(
        new QLabel(QCoreApplication::translate("FrequencyResponseWindow", "w от"), this));
    range->addWidget(ui_.from);
    range->addWidget(
        new QLabel(QCoreApplication::translate("FrequencyResponseWindow", "до"), this));
    range->addWidget(ui_.to);
    range->addWidget(
        new QLabel(QCoreApplication::translate("FrequencyResponseWindow", "рад/с, точек"), this));
    range->addWidget(ui_.points);
    range->addWidget(ui_.logSpacing);
    range->addWidget(ui_.compute);
    range->addWidget(ui_.cancel);
    // The progress and the axis options on a line of their own: the window fits beside the main
    // window on a common screen.
    auto* view = new QHBoxLayout;
    view->addWidget(ui_.progress, 1);
    view->addWidget(ui_.logAxis);
    view->addWidget(ui_.hz);

    panels_ = std::make_unique<ResponsePanels>(this);
    ui_.chart = panels_->Figure();
    ui_.panels = panels_->Views();

    auto* side = new QVBoxLayout;
    // The index q ties a box to its curve: Wire passes the same q to ShowCurve. The boxes are
    // ticked before Wire connects them, so ShowCurve is not called for this first state, and the
    // panels have to start with the curves shown.
    for (int q = 0; q < 8; ++q) {
        ui_.shown[q] = new QCheckBox(QString::fromLatin1(QuantityNames[q]), this);
        ui_.shown[q]->setChecked(true);
        ui_.shown[q]->setIcon(SwatchOf(q));
        ui_.shown[q]->setIconSize(QSize(28, 14));
        side->addWidget(ui_.shown[q]);
    }
    ui_.naturalFrequencies = new NaturalFrequencyList(this);
    side->addWidget(ui_.naturalFrequencies, 1);

    auto* body = new QHBoxLayout;
    body->addWidget(ui_.chart, 1);
    body->addLayout(side);
    auto* layout = new QVBoxLayout(this);
    layout->addLayout(range);
    layout->addLayout(view);
    layout->addWidget(ui_.inputs);
    layout->addLayout(body, 1);
    auto* foot = new QHBoxLayout;
    foot->addWidget(ui_.status, 1);
    foot->addWidget(ui_.readOut);
    layout->addLayout(foot);
}

// Every handler reports what goes wrong in it through the prompts.
void FrequencyResponseWindow::Wire()
{
    for (int p = 0; p < PanelCount; ++p) {
        ResponseChartView* panel = ui_.panels[p];
        panel->FrequencyClicked = [this, p](QPointF at) {
            RunHandler(prompts_, [&] { ChooseFrequency(p, at); });
        };
        panel->CursorMoved = [this, p](QPointF at) {
            RunHandler(prompts_, [&] {
                // A null text leaves the last read-out standing; an empty one that is not null
                // would clear it.
                if (const QString text = panels_->ReadOut(p, at); !text.isNull())
                    ui_.readOut->setText(text);
            });
        };
        panel->ZoomedOut = [this] { RunHandler(prompts_, [this] { panels_->ZoomOut(); }); };
        panel->ZoomReset = [this] { RunHandler(prompts_, [this] { ResetZoom(); }); };
    }
    for (int q = 0; q < 8; ++q)
        connect(ui_.shown[q], &QCheckBox::toggled, this, [this, q](bool shown) {
            RunHandler(prompts_, [&] { panels_->ShowCurve(q, shown); });
        });
    ui_.naturalFrequencies->ModeChosen = [this](const NaturalFrequency& f, int mode) {
        // ModeSelected is tested when a mode is chosen, so it may be set after the window is made,
        // or not at all.
        if (ModeSelected)
            RunHandler(prompts_, [&] { ModeSelected(f, mode); });
    };
    connect(ui_.compute, &QPushButton::clicked, this, [this] { Compute(); });
    connect(ui_.cancel, &QPushButton::clicked, this, [this] { Cancel(); });
    // A logarithmic spacing starts above 0: a range from 0 is moved to start three decades
    // below its end.
    connect(ui_.logSpacing, &QCheckBox::toggled, this, [this](bool logarithmic) {
        // With "w от" at 0 and "до" at 500, floor(log10 500) - 3 is -1 and the range starts at
        // 0.1; without a positive end it starts at 1. A text that is not a number throws in
        // ReadField and is reported, and the box stays ticked with the field unchanged.
        RunHandler(prompts_, [&] {
            if (!logarithmic || ReadField(ui_.from, QCoreApplication::translate(
                                                        "FrequencyResponseWindow", "w от")) > 0)
                return;
            const double to =
                ReadField(ui_.to, QCoreApplication::translate("FrequencyResponseWindow", "до"));
            ui_.from->setText(
                NumberText(to > 0 ? std::pow(10.0, std::floor(std::log10(to)) - 3) : 1));
            ui_.status->setText(
                QCoreApplication::translate("FrequencyResponseWindow",
                                            "Лог. шаг начинается выше 0: «w от» = %1.")
                    .arg(ui_.from->text()));
        });
    });
    connect(ui_.logAxis, &QCheckBox::toggled, this,
            [this] { RunHandler(prompts_, [this] { Plot(); }); });
    // Every frequency shown changes its unit: the axis, the labels, the list and the result's
    // notes (unless the status line has said something else since).
    connect(ui_.hz, &QCheckBox::toggled, this, [this] {
        RunHandler(prompts_, [this] {
            // Comparing the texts keeps "Расчёт..." or the note of a click from being overwritten.
            // resultStatus_ is renewed together with the label, or the next change of unit would
            // not recognise the text as the result's.
            if (!resultStatus_.isEmpty() && ui_.status->text() == resultStatus_) {
                resultStatus_ = resultHead_ + UncountedNotes(found_, Unit());
                ui_.status->setText(resultStatus_);
            }
            ShowList();
            Plot();
        });
    });
}

const std::vector<QLineSeries*>& FrequencyResponseWindow::CurveSeries(int q) const
{
    return panels_->Curves().Series(q);
}

ResponseView FrequencyResponseWindow::View() const
{
    // A malformed field gives its default instead of an error. The two frequencies are not checked
    // further: a negative or reversed range comes back as typed, and StartCompute is where it is
    // refused.
    ResponseView view;
    view.from = NumberIn(ui_.from).value_or(view.from);
    view.to = NumberIn(ui_.to).value_or(view.to);
    try {
        view.points = SweepPointCount(NumberIn(ui_.points).value_or(view.points));
    } catch (const std::invalid_argument&) {
        // not a count a sweep takes: the default stands
    }
    view.logSpacing = ui_.logSpacing->isChecked();
    view.logAxis = ui_.logAxis->isChecked();
    view.hz = ui_.hz->isChecked();
    return view;
}

void FrequencyResponseWindow::SetView(const ResponseView& view)
{
    ui_.from->setText(NumberText(view.from));
    ui_.to->setText(NumberText(view.to));
    ui_.points->setText(QString::number(view.points));
    const QSignalBlocker quiet(ui_.logSpacing); // the range is set as it was, not moved
    ui_.logSpacing->setChecked(view.logSpacing);
    // These two may signal: a change replots the curves and, for the unit, rewrites the list as
    // well.
    ui_.logAxis->setChecked(view.logAxis);
    ui_.hz->setChecked(view.hz);
}

void FrequencyResponseWindow::Compute()
{
    // A field refused by StartCompute throws before the job or the result is touched, so the last
    // curves stay and the user just gets the message.
    RunHandler(prompts_, [this] { StartCompute(); });
}

void FrequencyResponseWindow::StartCompute()
{
    SweepRange range;
    range.from = FrequencyIn(ui_.from,
                             QCoreApplication::translate("FrequencyResponseWindow", "Поле «w от»"));
    range.to =
        FrequencyIn(ui_.to, QCoreApplication::translate("FrequencyResponseWindow", "Поле «до»"));
    try {
        range.points = SweepPointCount(
            ReadField(ui_.points, QCoreApplication::translate("FrequencyResponseWindow", "точек")));
    } catch (const std::invalid_argument&) {
        // A text that is not a number and a count that SweepPointCount refuses both arrive here as
        // invalid_argument and get the same wording.
        throw std::invalid_argument(
            QCoreApplication::translate("FrequencyResponseWindow",
                                        "Поле «точек»: нужно целое число от 2 до 1000000.")
                .toStdString());
    }
    range.logarithmic = ui_.logSpacing->isChecked();
    try {
        CheckSweepRange(range);
    } catch (const SweepRangeError& error) {
        throw std::invalid_argument(RangeErrorText(error, range.points));
    }
    // The inputs are asked for at the start of a sweep, not kept from the last one, and before
    // anything is changed: an error thrown here leaves the last result standing.
    const SweepSource source = source_();
    // Enter again for what is being computed goes on with it.
    if (sweep_->Computing(range, source.settings))
        return;
    sweep_->Start(range, source); // a computation that was running: its points are not shown
    ui_.progress->setRange(0, range.points);
    ui_.progress->setValue(0);
    ui_.compute->setEnabled(false);
    ui_.cancel->setEnabled(true);
    ui_.status->setText(QCoreApplication::translate("FrequencyResponseWindow", "Расчёт..."));
    sincePartial_.start();
    // The last computation's curves, marks and list go at once, and the axis spans the new range.
    ClearResult();
    inputs_ = source.settings;
    // Has to follow ClearResult, which resets coming_. With no points yet, this range is what Plot
    // has to go by.
    coming_ = range;
    ui_.inputs->setText(InputsText(inputs_));
    Plot();
}

// The window is idle at once; what the computation computed is shown when it comes, unless
// another computation has started by then.
void FrequencyResponseWindow::Cancel()
{
    if (!sweep_->Busy())
        return;
    // Read before the job is cancelled, while the total is still that of the running computation.
    const int total = sweep_->Total();
    const int done = sweep_->Cancel();
    // Setting a range also ends the busy display that ShowProgress may have switched on; the 1
    // keeps a total of 0 from bringing it back.
    ui_.progress->setRange(0, std::max(total, 1));
    ui_.progress->setValue(done);
    ui_.compute->setEnabled(true);
    ui_.cancel->setEnabled(false);
    ui_.status->setText(
        QCoreApplication::translate("FrequencyResponseWindow", "Отменено: %1 из %2 точек.")
            .arg(done)
            .arg(total));
}

void FrequencyResponseWindow::ShowProgress(int done)
{
    if (done >= sweep_->Total()) {
        // The points are done but the search is not, and how long it takes is unknown: with a
        // range of 0 to 0 QProgressBar shows a busy indicator instead of a share.
        ui_.progress->setRange(0, 0); // counting the natural frequencies
        ui_.status->setText(
            QCoreApplication::translate("FrequencyResponseWindow", "Поиск собственных частот..."));
    } else {
        ui_.progress->setValue(done);
    }
    // A plot that took 400 ms puts off the next until 2000 ms after it began, so drawing takes
    // about a fifth of the time at most; for one of 50 ms the 1000 ms floor decides.
    if (sincePartial_.elapsed() >= std::max<qint64>(1000, 5 * partialCost_))
        ShowCurvesSoFar();
}

// A long sweep shows its curves as its points come, in frequency order: at most every second,
// and seldom enough that drawing them leaves the window free.
void FrequencyResponseWindow::ShowCurvesSoFar()
{
    // Restarted even if no new points have come, so that the job is asked again after a pause and
    // not at the next progress call. The same clock then times the plot.
    sincePartial_.start();
    if (!sweep_->TakeNewPoints(points_))
        return;
    // From here a click picks a frequency although the sweep still runs; StartCompute has set
    // inputs_, so the click goes with the inputs of these curves.
    haveCurves_ = true;
    Plot();
    partialCost_ = sincePartial_.elapsed();
}

void FrequencyResponseWindow::Finished(SweepOutcome& outcome)
{
    // For a cancelled outcome Cancel has set the controls already, and another sweep may be using
    // them; its points are still shown below.
    if (!outcome.cancelled) { // the running computation: the window is idle now
        ui_.progress->setRange(0, std::max(outcome.range.points, 1));
        ui_.progress->setValue(outcome.done);
        ui_.compute->setEnabled(true);
        ui_.cancel->setEnabled(false);
    }
    // The display is cleared and redrawn before the rethrow, which leaves the function; the
    // RunHandler around this call then reports the error. A cancelled sweep that ended in an error
    // takes this path too.
    if (const std::exception_ptr error = std::exchange(outcome.error, nullptr)) {
        ClearResult();
        ui_.status->setText(
            QCoreApplication::translate("FrequencyResponseWindow", "Расчёт прерван."));
        Plot();
        std::rethrow_exception(error);
    }
    // Counted before the moves below, which take away the failures and natural frequencies it
    // reads.
    resultHead_ = OutcomeCountsText(outcome);
    coming_.reset();
    points_ = std::move(outcome.points);
    failures_ = std::move(outcome.failures);
    found_ = std::move(outcome.found);
    inputs_ = outcome.settings;
    haveCurves_ = true;
    ui_.inputs->setText(InputsText(inputs_));
    resultStatus_ = resultHead_ + UncountedNotes(found_, Unit());
    ui_.status->setText(resultStatus_);
    ShowList();
    Plot();
}

// Empties the data and the list but does not replot: the callers do that once they have set the
// status or the coming range, and until then the old curves stay drawn.
void FrequencyResponseWindow::ClearResult()
{
    coming_.reset();
    points_.clear();
    failures_.clear();
    found_ = {};
    haveCurves_ = false;
    resultHead_.clear();
    resultStatus_.clear();
    ShowList();
}

FrequencyUnit FrequencyResponseWindow::Unit() const
{
    return FrequencyUnit{ui_.hz->isChecked()};
}

void FrequencyResponseWindow::ShowList()
{
    ui_.naturalFrequencies->Show(found_, failures_, Unit());
}

void FrequencyResponseWindow::Plot()
{
    panels_->Plot(points_, found_.found, coming_, Unit(), ui_.logAxis->isChecked());
}

void FrequencyResponseWindow::ResetZoom()
{
    panels_->ResetZoom();
}

void FrequencyResponseWindow::ChooseFrequency(int panel, QPointF position)
{
    if (!haveCurves_) {
        ui_.status->setText(QCoreApplication::translate(
            "FrequencyResponseWindow",
            "Сначала «Расчёт»: клик выбирает частоту рассчитанных кривых."));
        return;
    }
    const std::optional<PickedFrequency> picked = panels_->FrequencyAt(panel, position);
    if (!picked || !chooseFrequency_)
        return;
    // The curves' own inputs go along, as those of the main window may have changed since the
    // sweep. An empty note means the chooser has nothing to say, and the window words the choice
    // itself, with the step deciding the digits of the frequency.
    const QString note = chooseFrequency_(inputs_, picked->w, picked->step);
    ui_.status->setText(
        note.isEmpty()
            ? QCoreApplication::translate("FrequencyResponseWindow",
                                          "Главное окно: расчёт для этих кривых на %1 = %2 %3.")
                  .arg(Unit().Symbol(), FrequencyText(picked->w, picked->step, Unit()),
                       Unit().Name())
            : note);
}

void FrequencyResponseWindow::SaveCsv()
{
    if (points_.empty()) {
        prompts_.ReportError(QCoreApplication::translate(
            "FrequencyResponseWindow", "Сохранять нечего: сначала нажмите «Расчёт»."));
        return;
    }
    // points_ may be part of a sweep, while one is running or after a cancelled one: the file then
    // holds the points received so far.
    SaveWithDialog(
        prompts_, this,
        QCoreApplication::translate("FrequencyResponseWindow", "Сохранить характеристику"),
        QStringLiteral("frequency-response.csv"), QStringLiteral("CSV (*.csv)"),
        QByteArray::fromStdString(SweepCsvText(points_)));
}

void FrequencyResponseWindow::SaveChart()
{
    SaveWidgetFigure(
        prompts_, this, ui_.chart,
        QCoreApplication::translate("FrequencyResponseWindow", "Сохранить рисунок характеристики"),
        QStringLiteral("frequency-response.png"));
}

void FrequencyResponseWindow::keyPressEvent(QKeyEvent* event)
{
    if (event->matches(QKeySequence::Save)) {
        RunHandler(prompts_, [this] { SaveCsv(); });
        return;
    }
    // Some platforms give SaveAs no standard shortcut, so Ctrl+Shift+S is also tested by itself.
    if (event->matches(QKeySequence::SaveAs) ||
        event->keyCombination() ==
            QKeyCombination(Qt::ControlModifier | Qt::ShiftModifier, Qt::Key_S)) {
        RunHandler(prompts_, [this] { SaveChart(); });
        return;
    }
    // Keys that the focused control leaves unhandled arrive here: Home in an edit field moves its
    // cursor and does not reset the zoom.
    switch (event->key()) {
    case Qt::Key_Escape:
        close();
        return;
    case Qt::Key_Return:
    case Qt::Key_Enter:
        Compute();
        return;
    case Qt::Key_Home:
        ResetZoom();
        return;
    default:
        QWidget::keyPressEvent(event);
    }
}

void FrequencyResponseWindow::closeEvent(QCloseEvent* event)
{
    // A closed widget is by default hidden, not destroyed, so without this the sweep would go on
    // unseen. With none running Cancel returns at once.
    Cancel();
    QWidget::closeEvent(event);
}
