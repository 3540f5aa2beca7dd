#pragma once

#include "model/FrequencyResponse.h"
#include "gui/FrequencyUnit.h"
#include "gui/ResponseView.h"
#include "model/NaturalFrequencies.h"

#include <QElapsedTimer>
#include <QWidget>

#include <array>
#include <exception>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <thread>
#include <vector>

class QAbstractAxis;
class QChart;
class QCheckBox;
class QLabel;
class QLineEdit;
class QLineSeries;
class QListWidget;
class QLogValueAxis;
class QProgressBar;
class QPushButton;
class QTimer;
class NaturalFrequencyMarks;
class ResponseChartView;
class UserPrompts;

// Finds the natural frequencies from..to (rad/s) of the runs, scanning at scanPoints frequencies
// where they cannot be counted.
using NaturalFrequencyFinder = std::function<NaturalFrequencySearch(
    double from, double to, const EvaluatorFactory& runs, SweepControl& control, int scanPoints)>;

// What a sweep computes: the inputs of its runs, the runs made from them and the search of their
// natural frequencies (a test may give other runs and another search).
struct SweepSource {
    RunSettings settings;
    EvaluatorFactory evaluators;
    NaturalFrequencyFinder findNaturalFrequencies = [](double from, double to, const EvaluatorFactory& runs,
                                                       SweepControl& control, int scanPoints) {
        return FindNaturalFrequencies(from, to, runs, 0, control, scanPoints);
    };
};

// The response of a structure over a range of frequencies: the largest amplitude of each quantity
// against the frequency, one panel per unit (m, rad, N, N·m) over one frequency axis, and the
// natural frequencies in the range (counted, so none is missed) marked, labelled and listed, with
// those the load does not excite told apart. It computes on all cores in the background and stays
// responsive; Cancel stops it at once.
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

    static constexpr int PanelCount = 4; // displacements, rotations, forces, moments

    QLineEdit* eFrom;
    QLineEdit* eTo;
    QLineEdit* ePoints;
    QCheckBox* cLog;      // logarithmic spacing of the points
    QCheckBox* cLogAxis;  // logarithmic frequency axis
    QCheckBox* cHz;       // frequencies in Hz instead of rad/s
    QPushButton* bCompute;
    QPushButton* bCancel;
    QProgressBar* Progress;
    QLabel* Inputs;       // the structure, load and joint values the curves belong to
    QLabel* Status;
    QLabel* ReadOut;
    std::array<QCheckBox*, 8> Shown;
    QListWidget* Resonances;
    std::array<ResponseChartView*, PanelCount> Panels;
    QWidget* Chart; // the panels together, as a figure saves them
    // Called with a natural frequency of the list (of the runs of CurveInputs()) and the number of
    // one of its modes (from 1) when that entry is selected.
    std::function<void(const NaturalFrequency& f, int mode)> ModeSelected;

    // Starts computing the range of the fields; while a computation runs, a different range or
    // other inputs cancel it and start anew.
    void Compute();
    void Cancel();
    bool Busy() const { return job_ != nullptr; }
    // A cancelled computation whose points are still to come.
    bool Cancelling() const { return cancelled_ != nullptr; }
    const std::vector<SweptPoint>& Points() const { return points_; }
    const NaturalFrequencySearch& Found() const { return found_; }
    const RunSettings& CurveInputs() const { return inputs_; }
    // The series of quantity q (0..7 as Wn ... Nk): one per unbroken stretch of the curve.
    const std::vector<QLineSeries*>& CurveSeries(int q) const { return curves_[q]; }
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
    static int PanelOf(int q);

protected:
    void keyPressEvent(QKeyEvent* event) override;
    void closeEvent(QCloseEvent* event) override;

private:
    struct Job;

    void StartCompute();
    void Finished(const std::shared_ptr<Job>& job);
    void Show(Job& job, bool cancelled);
    void ClearResult(); // nothing shown of a computation
    QString ResultNotes() const; // what the status says of the result beyond its counts
    std::shared_ptr<Job> Claim(Job* raw); // the job of this window, if it still holds it
    void ShowProgress();
    void ShowCurvesSoFar();
    void ShowList();
    void Plot();
    void MakeFrequencyAxes();
    void FillCurves();
    void ShowCurve(int q, bool shown);
    void FitAmplitudeAxis(int panel);
    void SetFrequencyRange(int panel, double lo, double hi);
    void SyncFrequencyRange(double lo, double hi);
    void ZoomOut();
    void ShowReadOut(int panel, QPointF position);
    void ChooseFrequency(int panel, QPointF position);
    FrequencyUnit Unit() const;
    double ToAxis(double w) const { return Unit().ToAxis(w); }   // rad/s to the unit shown
    double FromAxis(double x) const { return Unit().FromAxis(x); } // and back
    QString FrequencyText(double w, double step) const; // in the unit shown

    UserPrompts& prompts_;
    std::function<SweepSource()> source_;
    FrequencyChooser chooseFrequency_;
    std::array<QChart*, PanelCount> charts_{};
    std::array<QAbstractAxis*, PanelCount> axisW_{};
    std::array<QLogValueAxis*, PanelCount> axisAmplitude_{};
    std::array<std::vector<QLineSeries*>, 8> curves_;
    // A series and the stretch of points_ it draws of quantity q: points that are drawn (a run
    // that computed, an amplitude above 0), indices first..end-1.
    struct CurveStretch {
        QLineSeries* series;
        int q;
        std::size_t first, end;
    };
    std::vector<CurveStretch> stretches_;
    std::unique_ptr<NaturalFrequencyMarks> marks_;
    double shownFrom_ = 0, shownTo_ = 1; // the frequency range shown, in the axis's unit
    double fullFrom_ = 0, fullTo_ = 1;   // the range computed, as far as a zoom goes out
    bool plotting_ = false;              // Plot fills the curves once, at its end
    std::array<double, 8> lowest_{}, highest_{}; // of each curve's drawn amplitudes; 0 when none
    bool syncing_ = false;
    QTimer* progressTimer_;
    QElapsedTimer sincePartial_; // since the curves so far were last drawn
    qint64 partialCost_ = 0;     // ms that drawing them took
    std::optional<SweepRange> coming_; // the range of those points' sweep

    std::shared_ptr<Job> job_; // the running computation
    // Jobs let go at Cancel, whose threads end on their own; the last one's points are shown
    // when they come, unless another computation has started.
    std::vector<std::shared_ptr<Job>> retired_;
    std::shared_ptr<Job> cancelled_;
    int total_ = 0;
    std::vector<SweptPoint> points_;
    std::vector<FailedRuns> failures_; // of the sweep's runs, by reason
    NaturalFrequencySearch found_;
    std::string searchError_; // why the natural frequencies could not be found
    RunSettings inputs_;
    bool haveCurves_ = false;
    // The status line as the last result set it: its counts, then its notes in the unit shown.
    QString resultHead_, resultStatus_;
};
