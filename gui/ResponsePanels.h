#pragma once

#include "gui/FrequencyUnit.h"
#include "gui/ResponseCurves.h"
#include "model/FrequencyResponse.h"
#include "model/NaturalFrequencies.h"

#include <QObject>
#include <QPointF>
#include <QString>

#include <array>
#include <memory>
#include <optional>
#include <vector>

class NaturalFrequencyMarks;
class QWidget;
class ResponseChartView;

// A frequency read off a panel and the width of a pixel there, both rad/s.
struct PickedFrequency {
    double w;
    double step;
};

// The panels of the frequency response, one per unit (m, rad, N, N·m) over one frequency axis:
// the curves of a sweep, its natural frequencies marked and labelled, the zoom over the
// frequency (no further out than the range computed) and the value read-out. Its axes report
// their zooms to it while it lives.
class ResponsePanels : public QObject {
public:
    // The panels together are one widget, a child of parent.
    explicit ResponsePanels(QWidget* parent);
    ~ResponsePanels() override;
    ResponsePanels(const ResponsePanels&) = delete;
    ResponsePanels& operator=(const ResponsePanels&) = delete;

    // The panels as a figure saves them.
    QWidget* Figure() const { return figure_; }
    const std::array<ResponseChartView*, ResponsePanelCount>& Views() const { return views_; }
    const ResponseCurves& Curves() const { return curves_; }

    // Draws points (in frequency order) and the natural frequencies found, frequencies in unit;
    // coming: the range of the sweep these points are the start of, which the axis spans then.
    // The points stay the caller's and must not change until the next Plot.
    void Plot(const std::vector<SweptPoint>& points, const std::vector<NaturalFrequency>& found,
              const std::optional<SweepRange>& coming, FrequencyUnit unit, bool logAxis);
    void ShowCurve(int q, bool shown);
    // Twice the frequency range shown, about its middle (on the axis's scale).
    void ZoomOut();
    // The frequency range the curves were computed for, back whole after a zoom.
    void ResetZoom();

    // What a panel shows at position (in its chart's coordinates): over a natural frequency's
    // line its value, else the curve nearest the cursor at the nearest point computed; nothing
    // where there is nothing to read.
    QString ReadOut(int panel, QPointF position) const;
    // The frequency at position of a panel; nothing where the axis gives none.
    std::optional<PickedFrequency> FrequencyAt(int panel, QPointF position) const;

private:
    void MakeFrequencyAxes();
    void SetFrequencyRange(int panel, double lo, double hi);
    void SyncFrequencyRange(double lo, double hi);
    void FitAmplitudeAxis(int panel);
    void FillCurves();

    QWidget* figure_;
    ResponseAxes axes_;
    std::array<ResponseChartView*, ResponsePanelCount> views_{};
    ResponseCurves curves_;
    std::unique_ptr<NaturalFrequencyMarks> marks_;
    const std::vector<SweptPoint>* points_ = nullptr; // those drawn
    std::array<bool, 8> shown_;                       // each quantity's curve
    FrequencyUnit unit_;
    bool logAxis_ = false;
    double shownFrom_ = 0, shownTo_ = 1; // the frequency range shown, in the axis's unit
    double fullFrom_ = 0, fullTo_ = 1;   // the range computed, as far as a zoom goes out
    bool plotting_ = false;              // Plot fills the curves once, at its end
    bool syncing_ = false;
};
