#include "gui/ResponseCurves.h"

#include "display/CurveEnvelope.h"
#include "display/ResponsePlot.h"
#include "gui/QtColor.h"

#include <QChart>
#include <QLegend>
#include <QLegendMarker>
#include <QLineSeries>
#include <QLogValueAxis>
#include <QPen>

#include <algorithm>
#include <cmath>

int PanelOfQuantity(int q)
{
    // Wn Vb Mb Nn Mk Vk Wk Nk
    static constexpr std::array<int, 8> panels = {0, 1, 3, 2, 3, 1, 0, 2};
    return panels.at(q);
}

CurveStyle StyleOf(int q)
{
    switch (q) {
    case 4:
        return {QColor(255, 255, 255), Qt::DashLine}; // Mk beside Mb
    case 5:
        return {QColor(255, 0, 255), Qt::DashLine}; // Vk beside Vb
    case 6:
        return {QColor(0, 200, 255), Qt::DashLine}; // Wk beside Wn
    case 7:
        return {QColor(255, 160, 0), Qt::DashLine}; // Nk beside Nn
    default:
        return {ToQColor(CurveColor[q]), Qt::SolidLine};
    }
}

// Each series is built off the chart and filled once its axes have their final ranges: a series
// on a chart redoes its geometry for every point added, every axis attached and every range set.
void ResponseCurves::Make(const std::vector<SweptPoint>& points, const ResponseAxes& axes,
                          FrequencyUnit unit, bool logAxis, const std::array<bool, 8>& shown)
{
    points_ = &points;
    unit_ = unit;
    logAxis_ = logAxis;
    stretches_.clear();
    for (int q = 0; q < 8; ++q) {
        series_[q].clear();
        lowest_[q] = INFINITY;
        highest_[q] = 0;
        const int panel = PanelOfQuantity(q);
        QChart* chart = axes.charts[panel];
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
            series->attachAxis(axes.frequency[panel]);
            series->attachAxis(axes.amplitude[panel]);
            // One legend entry per quantity, whatever its stretches.
            if (!series_[q].empty())
                chart->legend()->markers(series).front()->setVisible(false);
            series->setVisible(shown[q]);
            series_[q].push_back(series);
        };
        // A failed point, a zero amplitude (off the logarithmic axis) or a frequency off the
        // logarithmic frequency axis breaks the curve.
        for (std::size_t i = 0; i < points.size(); ++i) {
            const SweptPoint& p = points[i];
            const double a = p.maxima[q];
            const double x = unit.ToAxis(p.w);
            if (!p.ok() || !(a > 0) || (logAxis && !(x > 0))) {
                handOver(i);
                first = i + 1;
                continue;
            }
            lowest_[q] = std::min(lowest_[q], a);
            highest_[q] = std::max(highest_[q], a);
        }
        handOver(points.size());
    }
}

// The points shown and one on each side for the line's way out: a sweep of a million points
// draws as fast as one of a few thousand.
void ResponseCurves::Fill(double from, double to, int columns)
{
    if (!points_)
        return;
    const bool logAxis = logAxis_;
    const auto scale = [logAxis](double x) { return logAxis ? std::log10(x) : x; };
    const auto below = [](const SweptPoint& p, double w) { return p.w < w; };
    const auto above = [](double w, const SweptPoint& p) { return w < p.w; };
    std::vector<double> x, y;
    for (const Stretch& s : stretches_) {
        const auto begin = points_->begin() + s.first, end = points_->begin() + s.end;
        auto first = std::lower_bound(begin, end, unit_.FromAxis(from), below);
        auto last = std::upper_bound(first, end, unit_.FromAxis(to), above);
        if (first != begin)
            --first;
        if (last != end)
            ++last;
        x.clear();
        y.clear();
        for (auto p = first; p != last; ++p) {
            x.push_back(scale(unit_.ToAxis(p->w)));
            y.push_back(p->maxima[s.q]);
        }
        QList<QPointF> line;
        for (std::size_t i : EnvelopePoints(x, y, scale(from), scale(to), columns))
            line.append(QPointF(unit_.ToAxis(first[i].w), y[i]));
        s.series->replace(line);
    }
}

void ResponseCurves::SetVisible(int q, bool visible)
{
    for (QLineSeries* series : series_[q])
        series->setVisible(visible);
}
