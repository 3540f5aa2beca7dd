#pragma once

#include "gui/FrequencyUnit.h"
#include "model/FrequencyResponse.h"

#include <QColor>

#include <array>
#include <cstddef>
#include <vector>

class QAbstractAxis;
class QChart;
class QLineSeries;
class QLogValueAxis;

constexpr int ResponsePanelCount = 4; // displacements, rotations, forces, moments

// The panel of quantity q (0..7 as Wn ... Nk).
int PanelOfQuantity(int q);

// The two quantities of a panel differ in colour and line style: the first keeps the main
// window's colour and is solid, the second is dashed in a colour of its own.
struct CurveStyle {
    QColor colour;
    Qt::PenStyle line;
};
CurveStyle StyleOf(int q);

// The panels' axes the curves are drawn on, by panel.
struct ResponseAxes {
    std::array<QChart*, ResponsePanelCount> charts{};
    std::array<QAbstractAxis*, ResponsePanelCount> frequency{};
    std::array<QLogValueAxis*, ResponsePanelCount> amplitude{};
};

// The curves of the eight quantities of a sweep, thinned to what the plot's pixel columns show.
class ResponseCurves {
public:
    // Made anew for points on the panels' charts, whose series must have been removed, with
    // frequencies in unit; each quantity visible as shown says. A curve is one series per
    // unbroken stretch of points. The points stay the caller's and must not change until the
    // next Make; the series are filled by Fill.
    void Make(const std::vector<SweptPoint>& points, const ResponseAxes& axes, FrequencyUnit unit,
              bool logAxis, const std::array<bool, 8>& shown);
    // Each series gets the points of its stretch within from..to (in the axis's unit), thinned
    // to `columns` pixel columns.
    void Fill(double from, double to, int columns);
    // Only the curve of q changes: the others keep their series and points.
    void SetVisible(int q, bool visible);

    // The series of quantity q.
    const std::vector<QLineSeries*>& Series(int q) const { return series_[q]; }
    // The span of q's drawn amplitudes; highest is 0 when none is drawn.
    double Lowest(int q) const { return lowest_[q]; }
    double Highest(int q) const { return highest_[q]; }

private:
    // A series and the stretch of points_ it draws of quantity q: points that are drawn (a run
    // that computed, an amplitude above 0), indices first..end-1.
    struct Stretch {
        QLineSeries* series;
        int q;
        std::size_t first, end;
    };

    const std::vector<SweptPoint>* points_ = nullptr;
    FrequencyUnit unit_;
    bool logAxis_ = false;
    std::array<std::vector<QLineSeries*>, 8> series_;
    std::vector<Stretch> stretches_;
    std::array<double, 8> lowest_{}, highest_{};
};
