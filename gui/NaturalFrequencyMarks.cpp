#include "gui/NaturalFrequencyMarks.h"

#include "display/LabelPlacement.h"
#include "display/NumberText.h"
#include "gui/DecimalSeparator.h"

#include <QChart>
#include <QFontMetricsF>
#include <QLegend>
#include <QLegendMarker>
#include <QLineSeries>
#include <QPen>
#include <QScatterSeries>

#include <cmath>

namespace {

// Rows of labels over the first panel, a line of text apart, and the room kept between two
// labels of a row (pixels).
constexpr int LabelRows = 2;
constexpr double LineHeight = 14;
constexpr double LabelGap = 6;

QColor ColourOf(Excitation e)
{
    return e == Excitation::Excited ? QColor(200, 200, 200) : QColor(120, 120, 120);
}
Qt::PenStyle LineOf(Excitation e)
{
    return e == Excitation::NotExcited ? Qt::DashDotLine : Qt::DotLine;
}

// Where labels compete for room: the resonances first, then those whose excitation is unknown.
int RankOf(Excitation e)
{
    return e == Excitation::Excited ? 0 : e == Excitation::Unknown ? 1 : 2;
}

// A series on the chart's two axes, left out of the legend.
void AddUnlisted(QChart* chart, QAbstractSeries* series)
{
    chart->addSeries(series);
    series->attachAxis(chart->axes(Qt::Horizontal).front());
    series->attachAxis(chart->axes(Qt::Vertical).front());
    chart->legend()->markers(series).front()->setVisible(false);
}

} // namespace

void NaturalFrequencyMarks::Make(const std::vector<NaturalFrequency>& found, FrequencyUnit unit,
                                 bool logAxis)
{
    marks_.clear();
    for (const NaturalFrequency& f : found) {
        const double x = unit.ToAxis(f.w);
        if (logAxis && !(x > 0))
            continue;
        Mark mark{f, x, {}, new QScatterSeries};
        for (QChart* chart : charts_) {
            auto* line = new QLineSeries; // its ends are set with the amplitude axis
            line->append(x, 1);
            line->append(x, 1);
            line->setPen(QPen(ColourOf(f.excitation), 1, LineOf(f.excitation)));
            AddUnlisted(chart, line);
            mark.lines.push_back(line);
        }
        QScatterSeries* label = mark.label;
        label->append(x, 1);
        label->setMarkerSize(1);
        label->setPen(Qt::NoPen);
        label->setBrush(Qt::NoBrush);
        label->setPointLabelsFormat(
            QString::fromStdString(FormatSignificant(x, 4, DecimalSeparator())));
        label->setPointLabelsColor(ColourOf(f.excitation));
        label->setPointLabelsClipping(false); // above the plot
        label->setPointLabelsVisible(true);
        AddUnlisted(charts_.front(), label);
        marks_.push_back(mark);
    }
}

void NaturalFrequencyMarks::FitHeight(int panel, double bottom, double top)
{
    for (const Mark& mark : marks_)
        mark.lines[panel]->replace(QList<QPointF>{{mark.x, bottom}, {mark.x, top}});
    if (panel != 0)
        return;
    bottom_ = bottom;
    top_ = top;
    Place();
}

void NaturalFrequencyMarks::ShowRange(double from, double to)
{
    from_ = from;
    to_ = to;
    for (const Mark& mark : marks_)
        for (QLineSeries* line : mark.lines)
            line->setVisible(Shown(mark));
    Place();
}

// Each label in the highest row where it keeps clear of those placed before it; a row lower is
// a line of text lower on the panel's logarithmic amplitude axis.
void NaturalFrequencyMarks::Place()
{
    if (marks_.empty())
        return;
    QChart* chart = charts_.front();
    std::vector<AxisLabel> labels;
    std::vector<const Mark*> shown;
    for (const Mark& mark : marks_) {
        if (!Shown(mark)) {
            mark.label->setVisible(false);
            continue;
        }
        const QFontMetricsF metrics(mark.label->pointLabelsFont());
        labels.push_back({chart->mapToPosition(QPointF(mark.x, top_), mark.label).x(),
                          metrics.horizontalAdvance(mark.label->pointLabelsFormat()),
                          RankOf(mark.frequency.excitation)});
        shown.push_back(&mark);
    }
    const std::vector<int> rows = PlaceLabels(labels, LabelRows, LabelGap);
    const double rowFactor =
        std::pow(top_ / bottom_, LineHeight / std::max(1.0, chart->plotArea().height()));
    for (std::size_t i = 0; i < shown.size(); ++i) {
        QScatterSeries* label = shown[i]->label;
        if (rows[i] >= 0)
            label->replace(QList<QPointF>{{shown[i]->x, top_ / std::pow(rowFactor, rows[i])}});
        label->setVisible(rows[i] >= 0);
    }
    // The labels stand above the plot, outside what their series repaint: the chart repaints whole.
    chart->update();
}

const NaturalFrequency* NaturalFrequencyMarks::Near(int panel, double x, double pixels) const
{
    const NaturalFrequency* nearest = nullptr;
    double distance = pixels;
    for (const Mark& mark : marks_) {
        if (!Shown(mark))
            continue;
        const double at =
            charts_[panel]->mapToPosition(QPointF(mark.x, top_), mark.lines[panel]).x();
        if (std::fabs(at - x) <= distance) {
            distance = std::fabs(at - x);
            nearest = &mark.frequency;
        }
    }
    return nearest;
}
