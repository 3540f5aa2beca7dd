#include "gui/FrequencyResponseWindow.h"

#include "gui/DecimalSeparator.h"
#include "gui/FieldNumber.h"
#include "gui/FileExport.h"
#include "gui/NaturalFrequencyList.h"
#include "gui/NaturalFrequencyMarks.h"
#include "gui/QtColor.h"
#include "gui/ResponseChartView.h"
#include "gui/UserPrompts.h"
#include "gui/WidgetFigure.h"
#include "display/NumberText.h"
#include "display/ResponsePlot.h"
#include "display/SweepCsv.h"
#include "display/CurveEnvelope.h"
#include "model/Structures.h"

#include <QChart>
#include <QCheckBox>
#include <QCloseEvent>
#include <QCoreApplication>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QIcon>
#include <QKeyEvent>
#include <QLabel>
#include <QLegend>
#include <QLegendMarker>
#include <QLineEdit>
#include <QLineSeries>
#include <QListWidget>
#include <QLocale>
#include <QLogValueAxis>
#include <QPainter>
#include <QPen>
#include <QPixmap>
#include <QPointer>
#include <QProgressBar>
#include <QPushButton>
#include <QSignalBlocker>
#include <QTimer>
#include <QVBoxLayout>
#include <QValueAxis>

#include <algorithm>
#include <mutex>
#include <atomic>
#include <cmath>
#include <stdexcept>
#include <string>
#include <system_error>
#include <utility>

// A computation on its own thread. The window lets go of it at Cancel; the thread ends on its
// own within one point, and the window joins it later or when it closes.
struct FrequencyResponseWindow::Job {
    SweepControl control;
    RunSettings settings;
    int total = 0;
    SweepRange range;
    std::mutex pointsLock; // the points grow on the worker while the window draws those come
    std::vector<SweptPoint> points;
    std::vector<FailedRuns> failures;
    NaturalFrequencySearch found;
    std::string searchError;  // why the natural frequencies could not be found
    std::exception_ptr error; // what stopped the computation
    std::thread thread;
};

namespace {

// Points computed between two hand-overs of a sweep: what the window holds beyond its curves.
constexpr int SweepBlock = 4096;

// Panels by physical unit: the amplitude axis title and the unit of the read-out.
struct PanelDescription {
    const char* title;
    const char* unit;
};
constexpr std::array<PanelDescription, FrequencyResponseWindow::PanelCount> PanelDescriptions = {{
    {"Перемещения, м", "м"},
    {"Углы, рад", "рад"},
    {"Силы, Н", "Н"},
    {"Моменты, Н·м", "Н·м"},
}};

// The two quantities of a panel differ in colour and line style: the first keeps the main
// window's colour and is solid, the second is dashed in a colour of its own.
struct CurveStyle {
    QColor colour;
    Qt::PenStyle line;
};
CurveStyle StyleOf(int q)
{
    switch (q) {
    case 4: return {QColor(255, 255, 255), Qt::DashLine}; // Mk beside Mb
    case 5: return {QColor(255, 0, 255), Qt::DashLine};   // Vk beside Vb
    case 6: return {QColor(0, 200, 255), Qt::DashLine};   // Wk beside Wn
    case 7: return {QColor(255, 160, 0), Qt::DashLine};   // Nk beside Nn
    default: return {ToQColor(CurveColor[q]), Qt::SolidLine};
    }
}

QString Number(double value) { return QString::fromStdString(FormatGeneral(value, DecimalSeparator())); }

// Reads the field called `name`; a malformed text is reported with the field's name.
double ReadField(const QLineEdit* field, const char* name)
{
    return FieldNumber(field, QStringLiteral("Поле «%1»").arg(QString::fromUtf8(name)));
}

// What is wrong with a range, in the terms of the window's fields.
std::string RangeErrorText(const SweepRangeError& error, int points)
{
    switch (error.fault) {
    case SweepRangeError::Fault::Reversed:
        return "Поле «до»: частота должна быть больше, чем в поле «w от».";
    case SweepRangeError::Fault::LogFromNotAbove0:
        return "Поле «w от»: при лог. шаге частота должна быть больше 0.";
    case SweepRangeError::Fault::RatioTooLarge:
        return "Поле «w от»: при лог. шаге отношение «до» к «w от» слишком велико — увеличьте «w от».";
    case SweepRangeError::Fault::StepTooLarge:
        return "Поля «w от» и «до»: шаг между частотами слишком велик — сузьте диапазон.";
    case SweepRangeError::Fault::TooNarrow:
        return "Поле «точек»: диапазон слишком узок для " + std::to_string(points) +
               " различных частот — расширьте его или уменьшите число точек.";
    default:
        return std::string("Поля «w от», «до», «точек»: ") + error.what();
    }
}

// The inputs the curves belong to, in the terms of the main window and its dialogs.
QString InputsText(const RunSettings& s)
{
    const StructureDescription& structure = DescriptionOf(s.variant);
    QString text = QStringLiteral("Кривые: %1, нагрузка %2(t)")
                       .arg(QString::fromLatin1(structure.name),
                            QString::fromLatin1(DescriptionOf(s.load).name));
    if (structure.coupling == Coupling::Hinge) {
        QStringList passed;
        for (int k = 0; k < 6; ++k)
            if (s.joints.hinge[k])
                passed << QString::fromLatin1(HingeBoxNames[k]);
        text += QStringLiteral("; шарнир передаёт: %1")
                    .arg(passed.isEmpty() ? QStringLiteral("ничего") : passed.join(' '));
    }
    for (int g = 0; g < LinkCount(s.variant); ++g) {
        QStringList values;
        for (double c : s.joints.compliances[g])
            values << Number(c);
        text += QStringLiteral("; податливости %1: %2").arg(g + 1).arg(values.join(QStringLiteral("; ")));
    }
    if (s.params.refine != 1)
        text += QStringLiteral("; разбиение ×%1").arg(s.params.refine);
    return text;
}

// A round tick interval, 1, 2 or 5 times a power of ten, giving about five ticks over span.
double NiceInterval(double span)
{
    if (!(span > 0) || !std::isfinite(span))
        return 1;
    const double raw = span / 5;
    const double decade = std::pow(10.0, std::floor(std::log10(raw)));
    for (double factor : {1.0, 2.0, 5.0})
        if (factor * decade >= raw)
            return factor * decade;
    return 10 * decade;
}

} // namespace

int FrequencyResponseWindow::PanelOf(int q)
{
    static constexpr std::array<int, 8> panels = {0, 1, 3, 2, 3, 1, 0, 2}; // Wn Vb Mb Nn Mk Vk Wk Nk
    return panels.at(q);
}

FrequencyResponseWindow::FrequencyResponseWindow(UserPrompts& prompts,
                                                 std::function<SweepSource()> source,
                                                 FrequencyChooser chooseFrequency, QWidget* parent)
    : QWidget(parent, Qt::Window), prompts_(prompts), source_(std::move(source)),
      chooseFrequency_(std::move(chooseFrequency))
{
    setWindowTitle(QStringLiteral("Частотная характеристика"));
    resize(1000, 760);

    const ResponseView initial;
    eFrom = new QLineEdit(Number(initial.from), this);
    eTo = new QLineEdit(Number(initial.to), this);
    ePoints = new QLineEdit(QString::number(initial.points), this);
    cLog = new QCheckBox(QStringLiteral("лог. шаг"), this);
    cLogAxis = new QCheckBox(QStringLiteral("лог. ось"), this);
    cHz = new QCheckBox(QStringLiteral("Гц"), this);
    bCompute = new QPushButton(QStringLiteral("Расчёт"), this);
    bCancel = new QPushButton(QStringLiteral("Отмена"), this);
    bCancel->setEnabled(false);
    Progress = new QProgressBar(this);
    Inputs = new QLabel(QStringLiteral("Кривые: ещё не рассчитаны."), this);
    Inputs->setWordWrap(true);
    Status = new QLabel(this);
    Status->setWordWrap(true); // a long note must not widen the window
    ReadOut = new QLabel(this);

    auto* range = new QHBoxLayout;
    range->addWidget(new QLabel(QStringLiteral("w от"), this));
    range->addWidget(eFrom);
    range->addWidget(new QLabel(QStringLiteral("до"), this));
    range->addWidget(eTo);
    range->addWidget(new QLabel(QStringLiteral("рад/с, точек"), this));
    range->addWidget(ePoints);
    range->addWidget(cLog);
    range->addWidget(bCompute);
    range->addWidget(bCancel);
    // The progress and the axis options on a line of their own: the window fits beside the main
    // window on a common screen.
    auto* view = new QHBoxLayout;
    view->addWidget(Progress, 1);
    view->addWidget(cLogAxis);
    view->addWidget(cHz);

    Chart = new QWidget(this);
    auto* panels = new QVBoxLayout(Chart);
    panels->setContentsMargins(0, 0, 0, 0);
    panels->setSpacing(0);
    for (int p = 0; p < PanelCount; ++p) {
        QChart* chart = new QChart;
        chart->setTheme(QChart::ChartThemeDark);
        chart->setLocalizeNumbers(true);
        QLocale numbers; // the user's decimal separator, no group separator ("1000", not "1,000")
        numbers.setNumberOptions(QLocale::OmitGroupSeparator);
        chart->setLocale(numbers);
        chart->legend()->detachFromChart(); // placed beside the plot area by its view
        chart->legend()->setBackgroundVisible(false);
        chart->legend()->setLabelColor(Qt::white);
        chart->legend()->setMarkerShape(QLegend::MarkerShapeFromSeries); // shows the line style
        chart->setMargins(QMargins(4, p == 0 ? 14 : 2, 4, 2));
        axisAmplitude_[p] = new QLogValueAxis;
        axisAmplitude_[p]->setBase(10);
        axisAmplitude_[p]->setLabelFormat(QStringLiteral("%.0e"));
        axisAmplitude_[p]->setTitleText(QString::fromUtf8(PanelDescriptions[p].title));
        chart->addAxis(axisAmplitude_[p], Qt::AlignLeft);
        charts_[p] = chart;
        Panels[p] = new ResponseChartView(chart, Chart);
        Panels[p]->plotTop = p == 0 ? 18 : 6; // room for the resonances' frequencies
        // The frequency axis under the lowest; room for half a label under the others.
        Panels[p]->plotBottom = p == PanelCount - 1 ? 50 : 10;
        Panels[p]->setRenderHint(QPainter::Antialiasing, false); // 16000 points smoothed cost more than a frame
        Panels[p]->FrequencyClicked = [this, p](QPointF at) { RunHandler(prompts_, [&] { ChooseFrequency(p, at); }); };
        Panels[p]->CursorMoved = [this, p](QPointF at) { RunHandler(prompts_, [&] { ShowReadOut(p, at); }); };
        Panels[p]->ZoomedOut = [this] { RunHandler(prompts_, [this] { ZoomOut(); }); };
        Panels[p]->ZoomReset = [this] { RunHandler(prompts_, [this] { ResetZoom(); }); };
        panels->addWidget(Panels[p], 1);
    }
    marks_ = std::make_unique<NaturalFrequencyMarks>(std::vector<QChart*>(charts_.begin(), charts_.end()));
    MakeFrequencyAxes(); // its ranges reach the marks
    // The labels over the first panel are placed by its pixels.
    Panels[0]->Resized = [this] { marks_->Place(); };

    auto* side = new QVBoxLayout;
    for (int q = 0; q < 8; ++q) {
        Shown[q] = new QCheckBox(QString::fromLatin1(QuantityNames[q]), this);
        Shown[q]->setChecked(true);
        // The curve's colour and line style, as in its panel.
        QPixmap swatch(28, 14);
        swatch.fill(Qt::black);
        QPainter painter(&swatch);
        painter.setPen(QPen(StyleOf(q).colour, 2, StyleOf(q).line));
        painter.drawLine(2, 7, 26, 7);
        painter.end();
        Shown[q]->setIcon(QIcon(swatch));
        Shown[q]->setIconSize(swatch.size());
        connect(Shown[q], &QCheckBox::toggled, this,
                [this, q](bool shown) { RunHandler(prompts_, [&] { ShowCurve(q, shown); }); });
        side->addWidget(Shown[q]);
    }
    Resonances = new QListWidget(this);
    Resonances->setMinimumWidth(190);
    side->addWidget(Resonances, 1);
    connect(Resonances, &QListWidget::itemSelectionChanged, this, [this] {
        const QList<QListWidgetItem*> selected = Resonances->selectedItems();
        if (!ModeSelected || selected.size() != 1 || !selected[0]->data(FoundIndexRole).isValid())
            return;
        const int k = selected[0]->data(FoundIndexRole).toInt();
        const int mode = selected[0]->data(ModeIndexRole).toInt();
        RunHandler(prompts_, [&] { ModeSelected(found_.found.at(k), mode); });
    });

    auto* body = new QHBoxLayout;
    body->addWidget(Chart, 1);
    body->addLayout(side);
    auto* layout = new QVBoxLayout(this);
    layout->addLayout(range);
    layout->addLayout(view);
    layout->addWidget(Inputs);
    layout->addLayout(body, 1);
    auto* foot = new QHBoxLayout;
    foot->addWidget(Status, 1);
    foot->addWidget(ReadOut);
    layout->addLayout(foot);

    progressTimer_ = new QTimer(this);
    progressTimer_->setInterval(100);
    connect(progressTimer_, &QTimer::timeout, this, [this] { ShowProgress(); });
    connect(bCompute, &QPushButton::clicked, this, [this] { Compute(); });
    connect(bCancel, &QPushButton::clicked, this, [this] { Cancel(); });
    // A logarithmic spacing starts above 0: a range from 0 is moved to start three decades
    // below its end.
    connect(cLog, &QCheckBox::toggled, this, [this](bool logarithmic) {
        RunHandler(prompts_, [&] {
            if (!logarithmic || ReadField(eFrom, "w от") > 0)
                return;
            const double to = ReadField(eTo, "до");
            eFrom->setText(Number(to > 0 ? std::pow(10.0, std::floor(std::log10(to)) - 3) : 1));
            Status->setText(QStringLiteral("Лог. шаг начинается выше 0: «w от» = %1.").arg(eFrom->text()));
        });
    });
    connect(cLogAxis, &QCheckBox::toggled, this, [this] { RunHandler(prompts_, [this] { Plot(); }); });
    // Every frequency shown changes its unit: the axis, the labels, the list and the result's
    // notes (unless the status line has said something else since).
    connect(cHz, &QCheckBox::toggled, this, [this] {
        RunHandler(prompts_, [this] {
            if (!resultStatus_.isEmpty() && Status->text() == resultStatus_) {
                resultStatus_ = resultHead_ + ResultNotes();
                Status->setText(resultStatus_);
            }
            ShowList();
            Plot();
        });
    });
    Status->setText(QStringLiteral("Enter: расчёт для входных данных главного окна. Клик по графику: "
                                   "расчёт на этой частоте в главном окне. Протяжка: увеличение, "
                                   "правая кнопка: уменьшение, двойной клик или Home: весь диапазон. "
                                   "Ctrl+S: кривые в CSV, Ctrl+Shift+S: рисунок (PNG, SVG, PDF)."));
    // Tab goes through the range and "Расчёт" before the view's options.
    setTabOrder(cLog, bCompute);
    setTabOrder(bCompute, bCancel);
    setTabOrder(bCancel, cLogAxis);
    setTabOrder(cLogAxis, cHz);
    eTo->setFocus();
}

FrequencyResponseWindow::~FrequencyResponseWindow()
{
    Cancel();
    for (std::shared_ptr<Job>& job : retired_)
        job->thread.join();
}

ResponseView FrequencyResponseWindow::View() const
{
    ResponseView view;
    view.from = NumberIn(eFrom).value_or(view.from);
    view.to = NumberIn(eTo).value_or(view.to);
    try {
        view.points = SweepPointCount(NumberIn(ePoints).value_or(view.points));
    } catch (const std::invalid_argument&) {
        // not a count a sweep takes: the default stands
    }
    view.logSpacing = cLog->isChecked();
    view.logAxis = cLogAxis->isChecked();
    view.hz = cHz->isChecked();
    return view;
}

void FrequencyResponseWindow::SetView(const ResponseView& view)
{
    eFrom->setText(Number(view.from));
    eTo->setText(Number(view.to));
    ePoints->setText(QString::number(view.points));
    const QSignalBlocker quiet(cLog); // the range is set as it was, not moved
    cLog->setChecked(view.logSpacing);
    cLogAxis->setChecked(view.logAxis);
    cHz->setChecked(view.hz);
}

void FrequencyResponseWindow::Compute()
{
    RunHandler(prompts_, [this] { StartCompute(); });
}

void FrequencyResponseWindow::StartCompute()
{
    SweepRange range;
    range.from = FrequencyIn(eFrom, QStringLiteral("Поле «w от»"));
    range.to = FrequencyIn(eTo, QStringLiteral("Поле «до»"));
    try {
        range.points = SweepPointCount(ReadField(ePoints, "точек"));
    } catch (const std::invalid_argument&) {
        throw std::invalid_argument("Поле «точек»: нужно целое число от 2 до 1000000.");
    }
    range.logarithmic = cLog->isChecked();
    try {
        CheckSweepRange(range);
    } catch (const SweepRangeError& error) {
        throw std::invalid_argument(RangeErrorText(error, range.points));
    }
    const SweepSource source = source_();
    // Enter again for what is being computed goes on with it.
    if (Busy() && range.from == job_->range.from && range.to == job_->range.to &&
        range.points == job_->range.points && range.logarithmic == job_->range.logarithmic &&
        SameRuns(source.settings, job_->settings))
        return;

    auto job = std::make_shared<Job>();
    job->settings = source.settings;
    job->total = range.points;
    job->range = range;
    // The thread first: when the system cannot start it, the window stays as it was.
    QPointer<FrequencyResponseWindow> window(this);
    try {
        job->thread = std::thread([window, range, factory = source.evaluators,
                                   find = source.findNaturalFrequencies, raw = job.get()] {
            try {
                // Kept as the blocks come: only what the curves and the list need.
                RunSweepInBlocks(range, factory, 0, raw->control, SweepBlock,
                                 [raw](const std::vector<ResponsePoint>& block) {
                                     const std::lock_guard<std::mutex> hold(raw->pointsLock);
                                     for (const ResponsePoint& p : block) {
                                         raw->points.push_back(Swept(p));
                                         AddFailure(raw->failures, p);
                                     }
                                 });
                try {
                    if (!raw->control.cancel && range.to > 0)
                        raw->found = find(std::max(range.from, 0.0), range.to, factory, raw->control,
                                          range.points);
                } catch (const std::invalid_argument& error) {
                    raw->searchError = error.what(); // the curves stand; say why no list
                }
            } catch (...) {
                raw->error = std::current_exception();
            }
            // The window may be gone by the time this is delivered; the pointer says so then.
            QMetaObject::invokeMethod(
                qApp, [window, raw] {
                    if (window)
                        RunHandler(window->prompts_, [&] { window->Finished(window->Claim(raw)); });
                },
                Qt::QueuedConnection);
        });
    } catch (const std::system_error& error) {
        throw std::runtime_error(std::string("Расчёт не удалось запустить: ") + error.what());
    }
    Cancel(); // a computation that was running: its points are not shown
    job_ = std::move(job);
    total_ = job_->total;
    Progress->setRange(0, total_);
    Progress->setValue(0);
    bCompute->setEnabled(false);
    bCancel->setEnabled(true);
    Status->setText(QStringLiteral("Расчёт..."));
    progressTimer_->start();
    sincePartial_.start();
    // The last computation's curves, marks and list go at once, and the axis spans the new range.
    ClearResult();
    inputs_ = job_->settings;
    coming_ = range;
    Inputs->setText(InputsText(inputs_));
    Plot();
}

std::shared_ptr<FrequencyResponseWindow::Job> FrequencyResponseWindow::Claim(Job* raw)
{
    if (job_.get() == raw)
        return job_;
    for (const std::shared_ptr<Job>& job : retired_)
        if (job.get() == raw)
            return job;
    return nullptr;
}

// The window is idle at once: the thread stops after its current point, and what it computed
// is shown when it comes, unless another computation has started by then.
void FrequencyResponseWindow::Cancel()
{
    if (!job_)
        return;
    job_->control.cancel = true;
    progressTimer_->stop();
    Progress->setRange(0, std::max(total_, 1));
    Progress->setValue(job_->control.done);
    bCompute->setEnabled(true);
    bCancel->setEnabled(false);
    Status->setText(QStringLiteral("Отменено: %1 из %2 точек.").arg(job_->control.done).arg(total_));
    cancelled_ = job_;
    retired_.push_back(std::move(job_));
}

void FrequencyResponseWindow::ShowProgress()
{
    if (!job_)
        return;
    const int done = job_->control.done;
    if (done >= total_) {
        Progress->setRange(0, 0); // counting the natural frequencies
        Status->setText(QStringLiteral("Поиск собственных частот..."));
    } else {
        Progress->setValue(done);
    }
    if (sincePartial_.elapsed() >= std::max<qint64>(1000, 5 * partialCost_))
        ShowCurvesSoFar();
}

// A long sweep shows its curves as its points come, in frequency order: at most every second,
// and seldom enough that drawing them leaves the window free.
void FrequencyResponseWindow::ShowCurvesSoFar()
{
    sincePartial_.start();
    {
        const std::lock_guard<std::mutex> hold(job_->pointsLock);
        if (job_->points.size() == points_.size())
            return;
        points_.insert(points_.end(), job_->points.begin() + points_.size(), job_->points.end());
    }
    haveCurves_ = true;
    Plot();
    partialCost_ = sincePartial_.elapsed();
}

void FrequencyResponseWindow::Finished(const std::shared_ptr<Job>& job)
{
    if (!job)
        return;
    job->thread.join(); // it has posted its last act
    if (job == job_) {
        job_.reset();
        progressTimer_->stop();
        Progress->setRange(0, std::max(total_, 1));
        Progress->setValue(job->control.done);
        bCompute->setEnabled(true);
        bCancel->setEnabled(false);
        Show(*job, job->control.cancel);
        return;
    }
    retired_.erase(std::remove(retired_.begin(), retired_.end(), job), retired_.end());
    if (job == cancelled_) {
        cancelled_.reset();
        if (!job_)
            Show(*job, true);
    }
}

void FrequencyResponseWindow::Show(Job& job, bool cancelled)
{
    if (const std::exception_ptr error = std::exchange(job.error, nullptr)) {
        ClearResult();
        Status->setText(QStringLiteral("Расчёт прерван."));
        Plot();
        std::rethrow_exception(error);
    }
    coming_.reset();
    points_ = std::move(job.points);
    failures_ = std::move(job.failures);
    found_ = std::move(job.found);
    searchError_ = std::move(job.searchError);
    inputs_ = job.settings;
    haveCurves_ = true;
    Inputs->setText(InputsText(inputs_));
    const auto ofKind = [this](Excitation kind) {
        return std::count_if(found_.found.begin(), found_.found.end(),
                             [kind](const NaturalFrequency& f) { return f.excitation == kind; });
    };
    resultHead_ = cancelled ? QStringLiteral("Отменено: %1 из %2 точек.").arg(job.control.done).arg(job.total)
                            : QStringLiteral("Готово: %1 точек, резонансов %2.").arg(job.total).arg(ofKind(Excitation::Excited));
    if (const auto notExcited = ofKind(Excitation::NotExcited); !cancelled && notExcited > 0)
        resultHead_ += QStringLiteral(" Собственных частот, не возбуждаемых нагрузкой: %1.").arg(notExcited);
    if (const auto unknown = ofKind(Excitation::Unknown); !cancelled && unknown > 0)
        resultHead_ += QStringLiteral(" Собственных частот, возбуждение которых не определено: %1.").arg(unknown);
    int failed = 0;
    for (const FailedRuns& group : failures_)
        failed += group.count;
    if (failed > 0)
        resultHead_ += QStringLiteral(" Не рассчитано точек: %1.").arg(failed);
    if (!found_.note.empty())
        resultHead_ += QStringLiteral(" Собственные частоты не подсчитаны (%1): найдены просмотром, "
                                      "возможны пропуски.")
                           .arg(QString::fromStdString(found_.note));
    if (!searchError_.empty())
        resultHead_ += QStringLiteral(" Собственные частоты не найдены: %1")
                           .arg(QString::fromStdString(searchError_));
    resultStatus_ = resultHead_ + ResultNotes();
    Status->setText(resultStatus_);
    ShowList();
    Plot();
}

// The parts of the range whose natural frequencies could not be counted, in the unit shown.
QString FrequencyResponseWindow::ResultNotes() const
{
    QString notes;
    for (const UncountedRange& part : found_.uncounted)
        notes += ' ' + UncountedText(part, Unit());
    return notes;
}

void FrequencyResponseWindow::ClearResult()
{
    coming_.reset();
    points_.clear();
    failures_.clear();
    found_ = {};
    searchError_.clear();
    haveCurves_ = false;
    resultHead_.clear();
    resultStatus_.clear();
    ShowList();
}

FrequencyUnit FrequencyResponseWindow::Unit() const { return FrequencyUnit{cHz->isChecked()}; }

QString FrequencyResponseWindow::FrequencyText(double w, double step) const
{
    return QString::fromStdString(FormatToStep(ToAxis(w), ToAxis(step), DecimalSeparator()));
}

void FrequencyResponseWindow::ShowList() { ShowNaturalFrequencies(Resonances, found_, failures_, Unit()); }

// Made anew only when the scale changes between linear and logarithmic: a new axis costs its
// panel a layout.
void FrequencyResponseWindow::MakeFrequencyAxes()
{
    const bool logAxis = cLogAxis->isChecked();
    for (int p = 0; p < PanelCount; ++p) {
        if (axisW_[p] && (qobject_cast<QLogValueAxis*>(axisW_[p]) != nullptr) == logAxis) {
            axisW_[p]->setTitleText(QStringLiteral("%1, %2").arg(Unit().Symbol(), Unit().Name()));
            continue;
        }
        if (axisW_[p]) {
            charts_[p]->removeAxis(axisW_[p]);
            delete axisW_[p];
        }
        QAbstractAxis* axis;
        if (logAxis) {
            auto* log = new QLogValueAxis;
            log->setBase(10);
            log->setMinorTickCount(8);
            log->setMinorGridLinePen(QPen(QColor(60, 60, 60), 1)); // apart from the dotted markers
            log->setLabelFormat(QStringLiteral("%.6g"));
            connect(log, &QLogValueAxis::rangeChanged, this,
                    [this](qreal lo, qreal hi) { SyncFrequencyRange(lo, hi); });
            axis = log;
        } else {
            auto* linear = new QValueAxis;
            linear->setTickType(QValueAxis::TicksDynamic);
            linear->setTickAnchor(0);
            linear->setTickInterval(NiceInterval(linear->max() - linear->min()));
            linear->setLabelFormat(QStringLiteral("%.6g"));
            connect(linear, &QValueAxis::rangeChanged, this,
                    [this](qreal lo, qreal hi) { SyncFrequencyRange(lo, hi); });
            axis = linear;
        }
        // One frequency axis for all panels: its labels and title under the lowest.
        const bool lowest = p == PanelCount - 1;
        axis->setLabelsVisible(lowest);
        axis->setTitleVisible(lowest);
        axis->setTitleText(QStringLiteral("%1, %2").arg(Unit().Symbol(), Unit().Name()));
        charts_[p]->addAxis(axis, Qt::AlignBottom);
        axisW_[p] = axis;
    }
}

// A linear axis gets its round tick interval before its range: laid out with the interval of
// a much narrower range it would make a tick item for every step.
void FrequencyResponseWindow::SetFrequencyRange(int panel, double lo, double hi)
{
    if (auto* linear = qobject_cast<QValueAxis*>(axisW_[panel]); linear && hi > lo)
        linear->setTickInterval(NiceInterval(hi - lo));
    axisW_[panel]->setRange(lo, hi);
}

// A zoom goes out no further than the range computed.
void FrequencyResponseWindow::SyncFrequencyRange(double lo, double hi)
{
    if (syncing_)
        return;
    lo = std::max(lo, fullFrom_);
    hi = std::min(hi, fullTo_);
    if (!(lo < hi)) {
        lo = fullFrom_;
        hi = fullTo_;
    }
    syncing_ = true;
    for (int p = 0; p < PanelCount; ++p)
        SetFrequencyRange(p, lo, hi);
    syncing_ = false;
    shownFrom_ = lo;
    shownTo_ = hi;
    marks_->ShowRange(lo, hi);
    if (!plotting_)
        FillCurves(); // a zoom: thinned anew for the range shown
}

// Twice the range shown, about its middle (on the axis's scale).
void FrequencyResponseWindow::ZoomOut()
{
    if (cLogAxis->isChecked()) {
        const double wider = std::sqrt(shownTo_ / shownFrom_);
        SyncFrequencyRange(shownFrom_ / wider, shownTo_ * wider);
    } else {
        const double half = (shownTo_ - shownFrom_) / 2;
        SyncFrequencyRange(shownFrom_ - half, shownTo_ + half);
    }
}

void FrequencyResponseWindow::ResetZoom() { SyncFrequencyRange(fullFrom_, fullTo_); }

// Each curve is built off the chart and handed over whole, once its axes have their final
// ranges: a series on a chart redoes its geometry for every point added, every axis attached and
// every range set.
void FrequencyResponseWindow::Plot()
{
    stretches_.clear();
    plotting_ = true;
    for (QChart* chart : charts_)
        chart->removeAllSeries();
    MakeFrequencyAxes();
    const bool logAxis = cLogAxis->isChecked();
    double xFirst = INFINITY, xLast = -INFINITY;
    for (const SweptPoint& p : points_) {
        const double x = ToAxis(p.w);
        if (std::isfinite(x) && (!logAxis || x > 0)) {
            xFirst = std::min(xFirst, x);
            xLast = std::max(xLast, x);
        }
    }
    for (int q = 0; q < 8; ++q) {
        curves_[q].clear();
        lowest_[q] = INFINITY;
        highest_[q] = 0;
        QChart* chart = charts_[PanelOf(q)];
        const CurveStyle style = StyleOf(q);
        std::size_t first = 0; // of the stretch that ends at the point in hand
        auto handOver = [&](std::size_t end) {
            if (first == end)
                return;
            auto* series = new QLineSeries;
            series->setName(QString::fromLatin1(QuantityNames[q]));
            QPen pen(style.colour, 1, style.line);
            pen.setCosmetic(true); // the fast path of the raster engine
            series->setPen(pen);
            stretches_.push_back({series, q, first, end});
            chart->addSeries(series);
            series->attachAxis(axisW_[PanelOf(q)]);
            series->attachAxis(axisAmplitude_[PanelOf(q)]);
            // One legend entry per quantity, whatever its stretches.
            if (!curves_[q].empty())
                chart->legend()->markers(series).front()->setVisible(false);
            series->setVisible(Shown[q]->isChecked());
            curves_[q].push_back(series);
        };
        // A failed point, a zero amplitude (off the logarithmic axis) or a frequency off the
        // logarithmic frequency axis breaks the curve.
        for (std::size_t i = 0; i < points_.size(); ++i) {
            const SweptPoint& p = points_[i];
            const double a = p.maxima[q];
            const double x = ToAxis(p.w);
            if (!p.ok() || !(a > 0) || (logAxis && !(x > 0))) {
                handOver(i);
                first = i + 1;
                continue;
            }
            lowest_[q] = std::min(lowest_[q], a);
            highest_[q] = std::max(highest_[q], a);
        }
        handOver(points_.size());
    }
    if (coming_) { // the curves grow over the whole range of the sweep
        const double from = ToAxis(coming_->from);
        if (!logAxis || from > 0)
            xFirst = from;
        xLast = ToAxis(coming_->to);
    }
    marks_->Make(found_.found, Unit(), logAxis);
    if (!(xFirst < xLast)) {
        xFirst = logAxis ? 1 : 0;
        xLast = ToAxis(1000);
    }
    fullFrom_ = xFirst;
    fullTo_ = xLast;
    SyncFrequencyRange(xFirst, xLast);

    for (int p = 0; p < PanelCount; ++p)
        FitAmplitudeAxis(p);
    for (ResponseChartView* panel : Panels)
        panel->LayOut();
    marks_->Place();
    plotting_ = false;
    FillCurves();
}

// A series gets the points of its stretch that the frequency range shows, and one on each side
// for the line's way out, thinned to what the plot's pixel columns can show: a sweep of a
// million points draws as fast as one of a few thousand. Twice the columns the plot has now, so
// that a window made larger still shows every peak, and no fewer than a wide screen has (the
// window may not be laid out yet).
void FrequencyResponseWindow::FillCurves()
{
    const bool logAxis = cLogAxis->isChecked();
    const auto scale = [logAxis](double x) { return logAxis ? std::log10(x) : x; };
    const int columns = 2 * std::max(2000, static_cast<int>(charts_[0]->plotArea().width()));
    const auto below = [](const SweptPoint& p, double w) { return p.w < w; };
    const auto above = [](double w, const SweptPoint& p) { return w < p.w; };
    std::vector<double> x, y;
    for (const CurveStretch& s : stretches_) {
        const auto begin = points_.begin() + s.first, end = points_.begin() + s.end;
        auto from = std::lower_bound(begin, end, FromAxis(shownFrom_), below);
        auto to = std::upper_bound(from, end, FromAxis(shownTo_), above);
        if (from != begin)
            --from;
        if (to != end)
            ++to;
        x.clear();
        y.clear();
        for (auto p = from; p != to; ++p) {
            x.push_back(scale(ToAxis(p->w)));
            y.push_back(p->maxima[s.q]);
        }
        QList<QPointF> line;
        for (std::size_t i : EnvelopePoints(x, y, scale(shownFrom_), scale(shownTo_), columns))
            line.append(QPointF(ToAxis(from[i].w), y[i]));
        s.series->replace(line);
    }
}

// The amplitude axis of a panel spans the curves shown in it.
void FrequencyResponseWindow::FitAmplitudeAxis(int panel)
{
    double lowest = INFINITY, highest = 0;
    for (int q = 0; q < 8; ++q)
        if (PanelOf(q) == panel && Shown[q]->isChecked() && highest_[q] > 0) {
            lowest = std::min(lowest, lowest_[q]);
            highest = std::max(highest, highest_[q]);
        }
    if (!(highest > 0)) {
        lowest = 1e-12;
        highest = 1;
    }
    axisAmplitude_[panel]->setRange(lowest / 2, highest * 2);
    // The markers from edge to edge of the plot, and not beyond: a figure's file may not clip.
    marks_->FitHeight(panel, lowest / 2, highest * 2);
    // A label a decade, or every few decades where more would crowd a panel's height.
    const double decades = std::log10(highest * 4 / lowest);
    axisAmplitude_[panel]->setBase(std::pow(10.0, std::max(1.0, std::ceil(decades / 5))));
}

// Only the curve toggled changes: the others keep their series and points.
void FrequencyResponseWindow::ShowCurve(int q, bool shown)
{
    for (QLineSeries* series : curves_[q])
        series->setVisible(shown);
    FitAmplitudeAxis(PanelOf(q));
}

void FrequencyResponseWindow::ShowReadOut(int panel, QPointF position)
{
    QChart* chart = charts_[panel];
    // Over a natural frequency's line (within two pixels): its value, as the list has it.
    if (const NaturalFrequency* f = marks_->Near(panel, position.x(), 2)) {
        ReadOut->setText(QStringLiteral("%1: %2 = %3 %4%5")
                             .arg(ExcitationName(f->excitation), Unit().Symbol(), LocatedText(f->w, Unit()),
                                  Unit().Name(), ModesText(*f)));
        return;
    }
    const double x = chart->mapToValue(position).x();
    const double step = std::fabs(chart->mapToValue(position + QPointF(1, 0)).x() - x);
    if (points_.empty() || !std::isfinite(x) || !(step > 0))
        return;
    // The computed point nearest the cursor's frequency, then the curve of the panel nearest
    // the cursor there.
    const double w = FromAxis(x);
    auto next = std::lower_bound(points_.begin(), points_.end(), w,
                                 [](const SweptPoint& p, double v) { return p.w < v; });
    if (next == points_.end() || (next != points_.begin() && w - (next - 1)->w < next->w - w))
        --next;
    const SweptPoint& point = *next;
    int nearest = -1;
    double distance = INFINITY;
    for (int q = 0; q < 8; ++q) {
        if (PanelOf(q) != panel || !Shown[q]->isChecked() || !point.ok() || !(point.maxima[q] > 0))
            continue;
        const double y = chart->mapToPosition(QPointF(ToAxis(point.w), point.maxima[q])).y();
        if (std::fabs(y - position.y()) < distance) {
            distance = std::fabs(y - position.y());
            nearest = q;
        }
    }
    const QString where =
        QStringLiteral("%1 = %2 %3").arg(Unit().Symbol(), FrequencyText(point.w, FromAxis(step)), Unit().Name());
    if (nearest < 0) {
        ReadOut->setText(where);
        return;
    }
    ReadOut->setText(QStringLiteral("%1 = %2 %3 при %4")
                         .arg(QString::fromLatin1(QuantityNames[nearest]),
                              QString::fromStdString(FormatMask(point.maxima[nearest], "0.00e+00", DecimalSeparator())),
                              QString::fromUtf8(PanelDescriptions[panel].unit), where));
}

void FrequencyResponseWindow::ChooseFrequency(int panel, QPointF position)
{
    if (!haveCurves_) {
        Status->setText(QStringLiteral("Сначала «Расчёт»: клик выбирает частоту рассчитанных кривых."));
        return;
    }
    QChart* chart = charts_[panel];
    const double x = chart->mapToValue(position).x();
    const double step = std::fabs(chart->mapToValue(position + QPointF(1, 0)).x() - x);
    const double w = std::max(0.0, FromAxis(x));
    if (!std::isfinite(w) || !(step > 0) || !chooseFrequency_)
        return;
    const QString note = chooseFrequency_(inputs_, w, FromAxis(step));
    Status->setText(note.isEmpty() ? QStringLiteral("Главное окно: расчёт для этих кривых на %1 = %2 %3.")
                                         .arg(Unit().Symbol(), FrequencyText(w, FromAxis(step)), Unit().Name())
                                   : note);
}

void FrequencyResponseWindow::SaveCsv()
{
    if (points_.empty()) {
        prompts_.ReportError(QStringLiteral("Сохранять нечего: сначала нажмите «Расчёт»."));
        return;
    }
    SaveWithDialog(prompts_, this, QStringLiteral("Сохранить характеристику"),
                   QStringLiteral("frequency-response.csv"),
                   QStringLiteral("CSV (*.csv)"),
                   QByteArray::fromStdString(SweepCsvText(points_)));
}

void FrequencyResponseWindow::SaveChart()
{
    SaveWidgetFigure(prompts_, this, Chart, QStringLiteral("Сохранить рисунок характеристики"),
                     QStringLiteral("frequency-response.png"));
}

void FrequencyResponseWindow::keyPressEvent(QKeyEvent* event)
{
    if (event->matches(QKeySequence::Save)) {
        RunHandler(prompts_, [this] { SaveCsv(); });
        return;
    }
    if (event->matches(QKeySequence::SaveAs) ||
        event->keyCombination() == QKeyCombination(Qt::ControlModifier | Qt::ShiftModifier, Qt::Key_S)) {
        RunHandler(prompts_, [this] { SaveChart(); });
        return;
    }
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
    Cancel();
    QWidget::closeEvent(event);
}
