#pragma once

#include "gui/FrequencyUnit.h"
#include "gui/NaturalFrequencyList.h"
#include "gui/ResponseCurves.h"
#include "gui/ResponseView.h"
#include "gui/SweepJob.h"

#include <QElapsedTimer>
#include <QWidget>

#include <array>
#include <functional>
#include <memory>
#include <optional>
#include <vector>

class QCheckBox;
class QLabel;
class QLineEdit;
class QLineSeries;
class QProgressBar;
class QPushButton;
class ResponseChartView;
class ResponsePanels;
class UserPrompts;

// The response of a structure over a range of frequencies: the largest amplitude of each quantity
// against the frequency, one panel per unit (m, rad, N, N·m) over one frequency axis, and the
// natural frequencies in the range (counted, so none is missed) marked, labelled and listed, with
// those the load does not excite told apart. It computes on all cores in the background and stays
// responsive; Cancel stops it at once. The window lays out and wires its range fields, the sweep
// job, the panels and the list.
class FrequencyResponseWindow : public QWidget {
public:
    // Runs the main window at w (rad/s) for the inputs of the curves, w read off the chart to
    // within `step` (rad/s); returns a note when the main window cannot run exactly those inputs.
    using FrequencyChooser =
        std::function<QString(const RunSettings& inputs, double w, double step)>;

    // source: the inputs of the current structure and their runs, taken when a computation starts
    // (may throw the conversion error of a malformed field). prompts: where errors and save paths
    // go.
    FrequencyResponseWindow(UserPrompts& prompts, std::function<SweepSource()> source,
                            FrequencyChooser chooseFrequency, QWidget* parent = nullptr);
    ~FrequencyResponseWindow() override;

    static constexpr int PanelCount = ResponsePanelCount;

    // The window's controls, as a test reaches them.
    struct Controls {
        QLineEdit* from;
        QLineEdit* to;
        QLineEdit* points;
        QCheckBox* logSpacing; // of the points
        QCheckBox* logAxis;    // of the frequency
        QCheckBox* hz;         // frequencies in Hz instead of rad/s
        QPushButton* compute;
        QPushButton* cancel;
        QProgressBar* progress;
        QLabel* inputs; // the structure, load and joint values the curves belong to
        QLabel* status;
        QLabel* readOut;
        std::array<QCheckBox*, 8> shown; // each quantity's curve
        NaturalFrequencyList* naturalFrequencies;
        std::array<ResponseChartView*, PanelCount> panels;
        QWidget* chart; // the panels together, as a figure saves them
    };
    const Controls& Ui() const { return ui_; }

    // Called with a natural frequency of the list (of the runs of CurveInputs()) and the number of
    // one of its modes (from 1) when that entry is selected.
    std::function<void(const NaturalFrequency& f, int mode)> ModeSelected;

    // Starts computing the range of the fields; while a computation runs, a different range or
    // other inputs cancel it and start anew.
    void Compute();
    void Cancel();
    bool Busy() const { return sweep_->Busy(); }
    // A cancelled computation whose points are still to come.
    bool Cancelling() const { return sweep_->Cancelling(); }
    const std::vector<SweptPoint>& Points() const { return points_; }
    const NaturalFrequencySearch& Found() const { return found_; }
    const RunSettings& CurveInputs() const { return inputs_; }
    // The series of quantity q (0..7 as Wn ... Nk): one per unbroken stretch of the curve.
    const std::vector<QLineSeries*>& CurveSeries(int q) const;
    // The curves as CSV (w and the eight maxima), asked where with the save dialog.
    void SaveCsv();
    // The panels as a figure, PNG, SVG or PDF, asked where with the save dialog.
    void SaveChart();

    // The range and the view as set now; a field that does not hold a number gives its default.
    ResponseView View() const;
    void SetView(const ResponseView& view);
    // The frequency range the curves were computed for, back whole after a zoom.
    void ResetZoom();

    // The panel of quantity q (0..7).
    static int PanelOf(int q) { return PanelOfQuantity(q); }

protected:
    void keyPressEvent(QKeyEvent* event) override;
    void closeEvent(QCloseEvent* event) override;

private:
    void MakeControls();
    void LayOut();
    void Wire();
    void StartCompute();
    void ShowProgress(int done);
    void ShowCurvesSoFar();
    void Finished(SweepOutcome& outcome);
    void ClearResult(); // nothing shown of a computation
    void ShowList();
    void Plot();
    void ChooseFrequency(int panel, QPointF position);
    FrequencyUnit Unit() const;

    UserPrompts& prompts_;
    std::function<SweepSource()> source_;
    FrequencyChooser chooseFrequency_;
    Controls ui_{};
    std::unique_ptr<ResponsePanels> panels_;
    std::unique_ptr<SweepJob> sweep_;
    QElapsedTimer sincePartial_; // since the curves so far were last drawn
    qint64 partialCost_ = 0;     // ms that drawing them took

    // What the panels and the list show: the last computation's result, or the points so far of
    // the running one over its range, coming_.
    std::optional<SweepRange> coming_;
    std::vector<SweptPoint> points_;
    std::vector<FailedRuns> failures_; // of the sweep's runs, by reason
    NaturalFrequencySearch found_;
    RunSettings inputs_;
    bool haveCurves_ = false;
    // The status line as the last result set it: its counts, then its notes in the unit shown.
    QString resultHead_, resultStatus_;
};
