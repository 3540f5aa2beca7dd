#include "gui/FrequencyResponseWindow.h"

#include "gui/DecimalSeparator.h"
#include "gui/UserPrompts.h"
#include "gui/FileExport.h"
#include "gui/ResponseChartView.h"
#include "display/SweepCsv.h"
#include "display/NumberText.h"
#include "display/ResponsePlot.h"
#include "gui/QtColor.h"

#include <QChart>
#include <QCheckBox>
#include <QCloseEvent>
#include <QIcon>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QLineSeries>
#include <QListWidget>
#include <QLogValueAxis>
#include <QPen>
#include <QPixmap>
#include <QProgressBar>
#include <QPushButton>
#include <QTimer>
#include <QVBoxLayout>
#include <QValueAxis>

#include <algorithm>
#include <cmath>
#include <stdexcept>
#include <string>
#include <system_error>
#include <utility>

namespace {

QString Text(double value) { return QString::fromStdString(FormatGeneral(value, DecimalSeparator())); }

// A natural frequency to the ten digits its location is good for (a relative width of 1e-9),
// with a note where the load does not excite it, or where that could not be told.
QString ResonanceText(const NaturalFrequency& f)
{
    QString text = QString::number(f.w, 'g', 10);
    text.replace('.', QChar(DecimalSeparator()));
    if (f.excitation == Excitation::NotExcited)
        text += QStringLiteral(" (не возбуждается)");
    else if (f.excitation == Excitation::Unknown)
        text += QStringLiteral(" (возбуждение не ясно)");
    return text;
}

// The runs that failed for one reason, as a line of the list.
QString FailureText(const FailedRuns& group)
{
    const auto frequencyText = [](double w) {
        return QString::number(w, 'g', 10).replace('.', QChar(DecimalSeparator()));
    };
    const QString where = group.lowest == group.highest
                              ? QStringLiteral("w = %1").arg(frequencyText(group.lowest))
                              : QStringLiteral("w = %1 … %2")
                                    .arg(frequencyText(group.lowest), frequencyText(group.highest));
    return QStringLiteral("%1: расчёт не удался (%2), точек: %3")
        .arg(where, QString::fromStdString(group.error))
        .arg(group.count);
}

double ReadNumber(const QLineEdit* field)
{
    return TextToFloat(field->text().toStdString(), DecimalSeparator());
}

} // namespace

FrequencyResponseWindow::FrequencyResponseWindow(UserPrompts& prompts,
                                                 std::function<EvaluatorFactory()> evaluators,
                                                 std::function<void(double)> chooseFrequency,
                                                 QWidget* parent)
    : QWidget(parent, Qt::Window), prompts_(prompts), evaluators_(std::move(evaluators)),
      chooseFrequency_(std::move(chooseFrequency))
{
    setWindowTitle(QStringLiteral("Частотная характеристика"));
    resize(980, 560);

    eFrom = new QLineEdit(Text(0), this);
    eTo = new QLineEdit(Text(1000), this);
    ePoints = new QLineEdit(QStringLiteral("2000"), this);
    cLog = new QCheckBox(QStringLiteral("лог. шаг"), this);
    bCompute = new QPushButton(QStringLiteral("Расчёт"), this);
    bCancel = new QPushButton(QStringLiteral("Отмена"), this);
    bCancel->setEnabled(false);
    Progress = new QProgressBar(this);
    Status = new QLabel(this);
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
    range->addWidget(Progress, 1);

    chart_ = new QChart;
    chart_->setTheme(QChart::ChartThemeDark);
    chart_->legend()->hide();
    axisW_ = new QValueAxis;
    axisW_->setTitleText(QStringLiteral("w, рад/с"));
    axisW_->setLabelFormat(QStringLiteral("%.6g")); // readable from 1e-300 to 1e300
    axisAmplitude_ = new QLogValueAxis;
    axisAmplitude_->setBase(10);
    axisAmplitude_->setLabelFormat(QStringLiteral("%.0e"));
    axisAmplitude_->setTitleText(QStringLiteral("наибольшая амплитуда"));
    chart_->addAxis(axisW_, Qt::AlignBottom);
    chart_->addAxis(axisAmplitude_, Qt::AlignLeft);
    ChartView = new ResponseChartView(chart_, this);
    ChartView->setRenderHint(QPainter::Antialiasing);
    ChartView->FrequencyClicked = [this](double w) {
        if (chooseFrequency_ && std::isfinite(w))
            RunHandler(prompts_, [&] { chooseFrequency_(std::max(0.0, w)); });
    };
    ChartView->CursorMoved = [this](QPointF value) { RunHandler(prompts_, [&] { ShowReadOut(value); }); };

    auto* side = new QVBoxLayout;
    for (int q = 0; q < 8; ++q) {
        Shown[q] = new QCheckBox(QString::fromLatin1(QuantityNames[q]), this);
        Shown[q]->setChecked(true);
        QPixmap swatch(14, 14);
        swatch.fill(ToQColor(CurveColor[q]));
        Shown[q]->setIcon(QIcon(swatch));
        connect(Shown[q], &QCheckBox::toggled, this, [this] { RunHandler(prompts_, [this] { Plot(); }); });
        side->addWidget(Shown[q]);
    }
    side->addWidget(new QLabel(QStringLiteral("Собственные частоты, рад/с:"), this));
    Resonances = new QListWidget(this);
    side->addWidget(Resonances, 1);
    connect(Resonances, &QListWidget::itemSelectionChanged, this, [this] {
        const QList<QListWidgetItem*> selected = Resonances->selectedItems();
        if (ResonanceSelected && selected.size() == 1 && selected[0]->data(Qt::UserRole).isValid())
            RunHandler(prompts_, [&] { ResonanceSelected(selected[0]->data(Qt::UserRole).toDouble()); });
    });

    auto* body = new QHBoxLayout;
    body->addWidget(ChartView, 1);
    body->addLayout(side);
    auto* layout = new QVBoxLayout(this);
    layout->addLayout(range);
    layout->addLayout(body, 1);
    auto* foot = new QHBoxLayout;
    foot->addWidget(Status, 1);
    foot->addWidget(ReadOut);
    layout->addLayout(foot);

    progressTimer_ = new QTimer(this);
    progressTimer_->setInterval(100);
    connect(progressTimer_, &QTimer::timeout, this, [this] { ShowProgress(); });
    connect(bCompute, &QPushButton::clicked, this, [this] { Compute(); });
    for (QLineEdit* field : {eFrom, eTo, ePoints})
        connect(field, &QLineEdit::returnPressed, this, [this] { Compute(); });
    connect(bCancel, &QPushButton::clicked, this, [this] { Cancel(); });
    Status->setText(QStringLiteral("Enter: расчёт. Клик по графику: расчёт на этой частоте в главном окне. "
                                   "Протяжка: увеличение, правая кнопка: уменьшение. Ctrl+S: CSV."));
}

FrequencyResponseWindow::~FrequencyResponseWindow() { StopWorker(); }

void FrequencyResponseWindow::StopWorker()
{
    if (!worker_.joinable())
        return;
    control_->cancel = true;
    worker_.join();
}

void FrequencyResponseWindow::Compute()
{
    RunHandler(prompts_, [this] { StartCompute(); });
}

void FrequencyResponseWindow::StartCompute()
{
    if (Busy())
        return;
    SweepRange range;
    range.from = ReadNumber(eFrom);
    range.to = ReadNumber(eTo);
    range.points = SweepPointCount(ReadNumber(ePoints));
    range.logarithmic = cLog->isChecked();
    const std::vector<double> frequencies = SweepFrequencies(range);
    const EvaluatorFactory factory = evaluators_();

    // The thread first: when the system cannot start it, the window stays as it was.
    auto control = std::make_unique<SweepControl>();
    try {
        worker_ = std::thread([this, frequencies, factory, control = control.get(), range] {
            try {
                workerPoints_ = RunSweep(frequencies, factory, 0, *control);
                workerFound_ = {};
                workerSearchError_.clear();
                try {
                    if (!control->cancel && range.to > 0)
                        workerFound_ = FindNaturalFrequencies(std::max(range.from, 0.0), range.to,
                                                              factory, 0, *control, range.points);
                } catch (const std::invalid_argument& error) {
                    workerSearchError_ = error.what(); // the sweep stands; say why no list
                }
            } catch (...) {
                workerError_ = std::current_exception();
            }
            QMetaObject::invokeMethod(this, [this] { RunHandler(prompts_, [this] { Finished(); }); },
                                      Qt::QueuedConnection);
        });
    } catch (const std::system_error& error) {
        throw std::runtime_error(std::string("The computation could not be started: ") +
                                 error.what());
    }
    control_ = std::move(control);
    total_ = static_cast<int>(frequencies.size());
    Progress->setRange(0, total_);
    Progress->setValue(0);
    bCompute->setEnabled(false);
    bCancel->setEnabled(true);
    Status->setText(QStringLiteral("Расчёт..."));
    progressTimer_->start();
}

void FrequencyResponseWindow::Cancel()
{
    if (control_)
        control_->cancel = true;
}

void FrequencyResponseWindow::ShowProgress()
{
    if (!control_)
        return;
    const int done = control_->done;
    if (done >= total_)
        Progress->setRange(0, 0); // locating the resonances
    else
        Progress->setValue(done);
}

void FrequencyResponseWindow::Finished()
{
    if (!worker_.joinable())
        return;
    worker_.join();
    progressTimer_->stop();
    const bool cancelled = control_->cancel;
    Progress->setRange(0, std::max(total_, 1));
    Progress->setValue(control_->done);
    bCompute->setEnabled(true);
    bCancel->setEnabled(false);
    points_ = std::move(workerPoints_);
    found_ = std::move(workerFound_);
    workerPoints_.clear();
    workerFound_ = {};
    if (const std::exception_ptr error = std::exchange(workerError_, nullptr)) {
        points_.clear();
        found_ = {};
        Resonances->clear();
        Status->setText(QStringLiteral("Расчёт прерван."));
        Plot();
        std::rethrow_exception(error);
    }

    Resonances->clear();
    int excited = 0;
    for (const NaturalFrequency& f : found_.found) {
        (new QListWidgetItem(ResonanceText(f), Resonances))->setData(Qt::UserRole, f.w);
        excited += f.excitation != Excitation::NotExcited;
    }
    int failed = 0;
    for (const FailedRuns& group : GroupFailures(points_)) {
        failed += group.count;
        auto* line = new QListWidgetItem(FailureText(group), Resonances);
        line->setToolTip(line->text()); // wider than the list
    }
    QString status = cancelled ? QStringLiteral("Отменено: %1 из %2 точек.").arg(control_->done).arg(total_)
                               : QStringLiteral("Готово: %1 точек, резонансов %2.")
                                     .arg(total_)
                                     .arg(excited);
    if (!cancelled && found_.found.size() > static_cast<size_t>(excited))
        status += QStringLiteral(" Собственных частот, не возбуждаемых нагрузкой: %1.")
                      .arg(found_.found.size() - excited);
    if (failed > 0)
        status += QStringLiteral(" Не рассчитано точек: %1.").arg(failed);
    if (!found_.note.empty())
        status += QStringLiteral(" Собственные частоты не подсчитаны (%1): найдены просмотром, "
                                 "возможны пропуски.")
                      .arg(QString::fromStdString(found_.note));
    if (!workerSearchError_.empty())
        status += QStringLiteral(" Собственные частоты не найдены: %1")
                      .arg(QString::fromStdString(workerSearchError_));
    Status->setText(status);
    Plot();
}

void FrequencyResponseWindow::Plot()
{
    chart_->removeAllSeries();
    double lowest = INFINITY, highest = 0;
    double wFirst = INFINITY, wLast = -INFINITY;
    auto addSeries = [this](QLineSeries* s, const QPen& pen) {
        s->setPen(pen);
        chart_->addSeries(s);
        s->attachAxis(axisW_);
        s->attachAxis(axisAmplitude_);
    };
    for (int q = 0; q < 8; ++q) {
        if (!Shown[q]->isChecked())
            continue;
        // A failed point or a zero amplitude (off the logarithmic axis) breaks the curve.
        QLineSeries* segment = nullptr;
        for (const ResponsePoint& p : points_) {
            if (std::isfinite(p.w)) {
                wFirst = std::min(wFirst, p.w);
                wLast = std::max(wLast, p.w);
            }
            const double a = p.maxima[q];
            if (!p.ok || !(a > 0)) {
                segment = nullptr;
                continue;
            }
            if (!segment) {
                segment = new QLineSeries;
                addSeries(segment, QPen(ToQColor(CurveColor[q]), 1.5));
            }
            segment->append(p.w, a);
            lowest = std::min(lowest, a);
            highest = std::max(highest, a);
        }
    }
    if (!(highest > 0)) {
        lowest = 1e-12;
        highest = 1;
    }
    if (wFirst < wLast)
        axisW_->setRange(wFirst, wLast);
    axisAmplitude_->setRange(lowest / 2, highest * 2);
    // Resonances dashed, natural frequencies the load does not excite dotted and grey.
    for (const NaturalFrequency& f : found_.found) {
        auto* marker = new QLineSeries;
        marker->append(f.w, lowest / 2);
        marker->append(f.w, highest * 2);
        const bool excited = f.excitation != Excitation::NotExcited;
        addSeries(marker, excited ? QPen(Qt::white, 1, Qt::DashLine) : QPen(Qt::gray, 1, Qt::DotLine));
    }
}

void FrequencyResponseWindow::ShowReadOut(QPointF value)
{
    if (!std::isfinite(value.x()) || !std::isfinite(value.y()))
        return;
    ReadOut->setText(QStringLiteral("w = %1 рад/с, %2").arg(Text(value.x()),
                                                          QString::fromStdString(FormatMask(value.y(), "0.00e+00", DecimalSeparator()))));
}

void FrequencyResponseWindow::SaveCsv()
{
    if (points_.empty()) {
        prompts_.ReportError(QStringLiteral("There is no frequency response to save yet: press \"Расчёт\" first"));
        return;
    }
    SaveWithDialog(prompts_, this, QStringLiteral("Сохранить характеристику"),
                   QStringLiteral("frequency-response.csv"),
                   QStringLiteral("CSV (*.csv)"),
                   QByteArray::fromStdString(SweepCsvText(points_)));
}

void FrequencyResponseWindow::keyPressEvent(QKeyEvent* event)
{
    if (event->matches(QKeySequence::Save)) {
        RunHandler(prompts_, [this] { SaveCsv(); });
        return;
    }
    if (event->key() == Qt::Key_Escape) {
        close();
        return;
    }
    QWidget::keyPressEvent(event);
}

void FrequencyResponseWindow::closeEvent(QCloseEvent* event)
{
    Cancel();
    QWidget::closeEvent(event);
}
