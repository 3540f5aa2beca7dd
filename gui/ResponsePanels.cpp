#include "gui/ResponsePanels.h"

#include "display/NumberText.h"
#include "gui/DecimalSeparator.h"
#include "gui/FrequencyResponseTexts.h"
#include "gui/NaturalFrequencyList.h"
#include "gui/NaturalFrequencyMarks.h"
#include "gui/ResponseChartView.h"

#include <QChart>
#include <QCoreApplication>
#include <QLegend>
#include <QLineSeries>
#include <QLocale>
#include <QLogValueAxis>
#include <QPainter>
#include <QPen>
#include <QVBoxLayout>
#include <QValueAxis>

#include <algorithm>
#include <cmath>

namespace {

// Panels by physical unit: the amplitude axis title and the unit of the read-out.
struct PanelDescription {
    const char* title;
    const char* unit;
};
constexpr std::array<PanelDescription, ResponsePanelCount> PanelDescriptions = {{
    {QT_TRANSLATE_NOOP("ResponsePanels", "Перемещения, м"),
     QT_TRANSLATE_NOOP("ResponsePanels", "м")},
    {QT_TRANSLATE_NOOP("ResponsePanels", "Углы, рад"), QT_TRANSLATE_NOOP("ResponsePanels", "рад")},
    {QT_TRANSLATE_NOOP("ResponsePanels", "Силы, Н"), QT_TRANSLATE_NOOP("ResponsePanels", "Н")},
    {QT_TRANSLATE_NOOP("ResponsePanels", "Моменты, Н·м"),
     QT_TRANSLATE_NOOP("ResponsePanels", "Н·м")},
}};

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

ResponsePanels::ResponsePanels(QWidget* parent) : figure_(new QWidget(parent))
{
    shown_.fill(true);
    auto* panels = new QVBoxLayout(figure_);
    panels->setContentsMargins(0, 0, 0, 0);
    panels->setSpacing(0);
    for (int p = 0; p < ResponsePanelCount; ++p) {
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
        QLogValueAxis* amplitude = new QLogValueAxis;
        amplitude->setBase(10);
        amplitude->setLabelFormat(QStringLiteral("%.0e"));
        amplitude->setTitleText(
            QCoreApplication::translate("ResponsePanels", PanelDescriptions[p].title));
        chart->addAxis(amplitude, Qt::AlignLeft);
        axes_.amplitude[p] = amplitude;
        axes_.charts[p] = chart;
        ResponseChartView* view = new ResponseChartView(chart, figure_);
        view->plotTop = p == 0 ? 18 : 6; // room for the resonances' frequencies
        // The frequency axis under the lowest; room for half a label under the others.
        view->plotBottom = p == ResponsePanelCount - 1 ? 50 : 10;
        view->setRenderHint(QPainter::Antialiasing,
                            false); // 16000 points smoothed cost more than a frame
        panels->addWidget(view, 1);
        views_[p] = view;
    }
    marks_ = std::make_unique<NaturalFrequencyMarks>(
        std::vector<QChart*>(axes_.charts.begin(), axes_.charts.end()));
    MakeFrequencyAxes(); // its ranges reach the marks
    // The labels over the first panel are placed by its pixels.
    views_[0]->Resized = [this] { marks_->Place(); };
}

ResponsePanels::~ResponsePanels() = default;

// Made anew only when the scale changes between linear and logarithmic: a new axis costs its
// panel a layout.
void ResponsePanels::MakeFrequencyAxes()
{
    const QString title = QStringLiteral("%1, %2").arg(unit_.Symbol(), unit_.Name());
    for (int p = 0; p < ResponsePanelCount; ++p) {
        QAbstractAxis*& frequency = axes_.frequency[p];
        if (frequency && (qobject_cast<QLogValueAxis*>(frequency) != nullptr) == logAxis_) {
            frequency->setTitleText(title);
            continue;
        }
        if (frequency) {
            axes_.charts[p]->removeAxis(frequency);
            delete frequency;
        }
        QAbstractAxis* axis;
        if (logAxis_) {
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
        const bool lowest = p == ResponsePanelCount - 1;
        axis->setLabelsVisible(lowest);
        axis->setTitleVisible(lowest);
        axis->setTitleText(title);
        axes_.charts[p]->addAxis(axis, Qt::AlignBottom);
        frequency = axis;
    }
}

// A linear axis gets its round tick interval before its range: laid out with the interval of
// a much narrower range it would make a tick item for every step.
void ResponsePanels::SetFrequencyRange(int panel, double lo, double hi)
{
    if (auto* linear = qobject_cast<QValueAxis*>(axes_.frequency[panel]); linear && hi > lo)
        linear->setTickInterval(NiceInterval(hi - lo));
    axes_.frequency[panel]->setRange(lo, hi);
}

// A zoom goes out no further than the range computed.
void ResponsePanels::SyncFrequencyRange(double lo, double hi)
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
    for (int p = 0; p < ResponsePanelCount; ++p)
        SetFrequencyRange(p, lo, hi);
    syncing_ = false;
    shownFrom_ = lo;
    shownTo_ = hi;
    marks_->ShowRange(lo, hi);
    if (!plotting_)
        FillCurves(); // a zoom: thinned anew for the range shown
}

void ResponsePanels::ZoomOut()
{
    if (logAxis_) {
        const double wider = std::sqrt(shownTo_ / shownFrom_);
        SyncFrequencyRange(shownFrom_ / wider, shownTo_ * wider);
    } else {
        const double half = (shownTo_ - shownFrom_) / 2;
        SyncFrequencyRange(shownFrom_ - half, shownTo_ + half);
    }
}

void ResponsePanels::ResetZoom()
{
    SyncFrequencyRange(fullFrom_, fullTo_);
}

void ResponsePanels::Plot(const std::vector<SweptPoint>& points,
                          const std::vector<NaturalFrequency>& found,
                          const std::optional<SweepRange>& coming, FrequencyUnit unit, bool logAxis)
{
    plotting_ = true;
    points_ = &points;
    unit_ = unit;
    logAxis_ = logAxis;
    // A logarithmic axis reports a range of its own when a series is attached to it; the marks
    // that range would reach went with the charts' series. The range is set below.
    syncing_ = true;
    for (QChart* chart : axes_.charts)
        chart->removeAllSeries();
    MakeFrequencyAxes();
    double xFirst = INFINITY, xLast = -INFINITY;
    for (const SweptPoint& p : points) {
        const double x = unit.ToAxis(p.w);
        if (std::isfinite(x) && (!logAxis || x > 0)) {
            xFirst = std::min(xFirst, x);
            xLast = std::max(xLast, x);
        }
    }
    curves_.Make(points, axes_, unit, logAxis, shown_);
    if (coming) { // the curves grow over the whole range of the sweep
        const double from = unit.ToAxis(coming->from);
        if (!logAxis || from > 0)
            xFirst = from;
        xLast = unit.ToAxis(coming->to);
    }
    marks_->Make(found, unit, logAxis);
    syncing_ = false;
    if (!(xFirst < xLast)) {
        xFirst = logAxis ? 1 : 0;
        xLast = unit.ToAxis(1000);
    }
    fullFrom_ = xFirst;
    fullTo_ = xLast;
    SyncFrequencyRange(xFirst, xLast);

    for (int p = 0; p < ResponsePanelCount; ++p)
        FitAmplitudeAxis(p);
    for (ResponseChartView* view : views_)
        view->LayOut();
    marks_->Place();
    plotting_ = false;
    FillCurves();
}

// Thinned to twice the columns the plot has now, so that a window made larger still shows every
// peak, and no fewer than a wide screen has (the window may not be laid out yet).
void ResponsePanels::FillCurves()
{
    curves_.Fill(shownFrom_, shownTo_,
                 2 * std::max(2000, static_cast<int>(axes_.charts[0]->plotArea().width())));
}

// The amplitude axis of a panel spans the curves shown in it.
void ResponsePanels::FitAmplitudeAxis(int panel)
{
    double lowest = INFINITY, highest = 0;
    for (int q = 0; q < 8; ++q)
        if (PanelOfQuantity(q) == panel && shown_[q] && curves_.Highest(q) > 0) {
            lowest = std::min(lowest, curves_.Lowest(q));
            highest = std::max(highest, curves_.Highest(q));
        }
    if (!(highest > 0)) {
        lowest = 1e-12;
        highest = 1;
    }
    QLogValueAxis* amplitude = axes_.amplitude[panel];
    amplitude->setRange(lowest / 2, highest * 2);
    // The markers from edge to edge of the plot, and not beyond: a figure's file may not clip.
    marks_->FitHeight(panel, lowest / 2, highest * 2);
    // A label a decade, or every few decades where more would crowd a panel's height.
    const double decades = std::log10(highest * 4 / lowest);
    amplitude->setBase(std::pow(10.0, std::max(1.0, std::ceil(decades / 5))));
}

void ResponsePanels::ShowCurve(int q, bool shown)
{
    shown_[q] = shown;
    curves_.SetVisible(q, shown);
    FitAmplitudeAxis(PanelOfQuantity(q));
}

QString ResponsePanels::ReadOut(int panel, QPointF position) const
{
    QChart* chart = axes_.charts[panel];
    // Over a natural frequency's line (within two pixels): its value, as the list has it.
    if (const NaturalFrequency* f = marks_->Near(panel, position.x(), 2))
        return QStringLiteral("%1: %2 = %3 %4%5")
            .arg(ExcitationName(f->excitation), unit_.Symbol(), LocatedText(f->w, unit_),
                 unit_.Name(), ModesText(*f));
    const double x = chart->mapToValue(position).x();
    const double step = std::fabs(chart->mapToValue(position + QPointF(1, 0)).x() - x);
    if (!points_ || points_->empty() || !std::isfinite(x) || !(step > 0))
        return {};
    // The computed point nearest the cursor's frequency, then the curve of the panel nearest
    // the cursor there.
    const double w = unit_.FromAxis(x);
    auto next = std::lower_bound(points_->begin(), points_->end(), w,
                                 [](const SweptPoint& p, double v) { return p.w < v; });
    if (next == points_->end() || (next != points_->begin() && w - (next - 1)->w < next->w - w))
        --next;
    const SweptPoint& point = *next;
    int nearest = -1;
    double distance = INFINITY;
    for (int q = 0; q < 8; ++q) {
        if (PanelOfQuantity(q) != panel || !shown_[q] || !point.ok() || !(point.maxima[q] > 0))
            continue;
        const double y = chart->mapToPosition(QPointF(unit_.ToAxis(point.w), point.maxima[q])).y();
        if (std::fabs(y - position.y()) < distance) {
            distance = std::fabs(y - position.y());
            nearest = q;
        }
    }
    const QString where =
        QStringLiteral("%1 = %2 %3")
            .arg(unit_.Symbol(), FrequencyText(point.w, unit_.FromAxis(step), unit_), unit_.Name());
    if (nearest < 0)
        return where;
    return QCoreApplication::translate("ResponsePanels", "%1 = %2 %3 при %4")
        .arg(QString::fromLatin1(QuantityNames[nearest]),
             QString::fromStdString(
                 FormatMask(point.maxima[nearest], "0.00e+00", DecimalSeparator())),
             QCoreApplication::translate("ResponsePanels", PanelDescriptions[panel].unit), where);
}

std::optional<PickedFrequency> ResponsePanels::FrequencyAt(int panel, QPointF position) const
{
    QChart* chart = axes_.charts[panel];
    const double x = chart->mapToValue(position).x();
    const double step = std::fabs(chart->mapToValue(position + QPointF(1, 0)).x() - x);
    const double w = std::max(0.0, unit_.FromAxis(x));
    if (!std::isfinite(w) || !(step > 0))
        return std::nullopt;
    return PickedFrequency{w, unit_.FromAxis(step)};
}
