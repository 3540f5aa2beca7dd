#pragma once

#include "model/FrequencyResponse.h"
#include "model/NaturalFrequencies.h"

#include <QWidget>

#include <array>
#include <exception>
#include <functional>
#include <memory>
#include <string>
#include <thread>
#include <vector>

class QChart;
class QCheckBox;
class QLabel;
class QLineEdit;
class QListWidget;
class QLogValueAxis;
class QProgressBar;
class QPushButton;
class QTimer;
class QValueAxis;
class ResponseChartView;
class UserPrompts;

// The response of the current structure over a range of frequencies: the largest amplitude of
// each quantity against the frequency on a logarithmic amplitude axis, the natural frequencies
// in the range marked and listed (counted, so none is missed), with those the load does not
// excite told apart. It computes on all cores in the background and stays responsive; Cancel stops it.
class FrequencyResponseWindow : public QWidget {
public:
    // evaluators: the runs of the current structure, made from its inputs when a computation
    // starts (may throw the conversion error of a malformed field). chooseFrequency: runs the
    // main window at w. prompts: where errors and save paths go.
    FrequencyResponseWindow(UserPrompts& prompts, std::function<EvaluatorFactory()> evaluators,
                            std::function<void(double w)> chooseFrequency,
                            QWidget* parent = nullptr);
    ~FrequencyResponseWindow() override;

    QLineEdit* eFrom;
    QLineEdit* eTo;
    QLineEdit* ePoints;
    QCheckBox* cLog;
    QPushButton* bCompute;
    QPushButton* bCancel;
    QProgressBar* Progress;
    QLabel* Status;
    QLabel* ReadOut;
    std::array<QCheckBox*, 8> Shown;
    QListWidget* Resonances;
    ResponseChartView* ChartView;
    // Called with a resonance's frequency when it is selected in the list.
    std::function<void(double w)> ResonanceSelected;

    void Compute();
    void Cancel();
    bool Busy() const { return worker_.joinable(); }
    const std::vector<ResponsePoint>& Points() const { return points_; }
    const NaturalFrequencySearch& Found() const { return found_; }
    // The curves as CSV (w and the eight maxima), asked where with the save dialog.
    void SaveCsv();

protected:
    void keyPressEvent(QKeyEvent* event) override;
    void closeEvent(QCloseEvent* event) override;

private:
    void StartCompute();
    void Finished();
    void ShowProgress();
    void Plot();
    void ShowReadOut(QPointF value);
    void StopWorker();

    UserPrompts& prompts_;
    std::function<EvaluatorFactory()> evaluators_;
    std::function<void(double)> chooseFrequency_;
    QChart* chart_;
    QValueAxis* axisW_;
    QLogValueAxis* axisAmplitude_;
    QTimer* progressTimer_;

    std::thread worker_;
    std::unique_ptr<SweepControl> control_;
    int total_ = 0;
    std::vector<ResponsePoint> points_;
    NaturalFrequencySearch found_;
    // Filled by the worker, taken over by Finished on the window's thread.
    std::vector<ResponsePoint> workerPoints_;
    NaturalFrequencySearch workerFound_;
    std::exception_ptr workerError_;  // what stopped the worker's computation
    std::string workerSearchError_;   // why the natural frequencies could not be found
};
