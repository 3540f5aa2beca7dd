#pragma once

#include "model/FrequencyResponse.h"
#include "model/NaturalFrequencies.h"

#include <QObject>

#include <exception>
#include <functional>
#include <memory>
#include <string>
#include <vector>

class QTimer;

// Finds the natural frequencies from..to (rad/s) of the runs, scanning at scanPoints frequencies
// where they cannot be counted.
using NaturalFrequencyFinder = std::function<NaturalFrequencySearch(
    double from, double to, const EvaluatorFactory& runs, SweepControl& control, int scanPoints)>;

// What a sweep computes: the inputs of its runs, the runs made from them and the search of their
// natural frequencies (a test may give other runs and another search).
struct SweepSource {
    RunSettings settings;
    EvaluatorFactory evaluators;
    NaturalFrequencyFinder findNaturalFrequencies = [](double from, double to,
                                                       const EvaluatorFactory& runs,
                                                       SweepControl& control, int scanPoints) {
        return FindNaturalFrequencies(from, to, runs, 0, control, scanPoints);
    };
};

// What a computation hands over when it is over.
struct SweepOutcome {
    RunSettings settings;
    SweepRange range;
    int done = 0;           // points computed, of range.points
    bool cancelled = false; // let go before its end
    std::vector<SweptPoint> points;
    std::vector<FailedRuns> failures; // of its runs, by reason
    NaturalFrequencySearch found;
    std::string searchError;  // why the natural frequencies could not be found
    std::exception_ptr error; // what stopped the computation
};

// A sweep and the search of its natural frequencies on a thread of their own, on all cores.
// Cancel lets go of the computation at once: its thread ends on its own within one point, and is
// joined when it has said so or when the job goes. Everything it reports comes on the thread the
// job was made on, from its event loop.
class SweepJob : public QObject {
public:
    // progressed: every 100 ms while a computation runs, with its points done so far.
    // finished: once a computation is over, with what it computed: the running one's, or the
    // last cancelled one's when none has started since (cancelled set then).
    SweepJob(std::function<void(int done)> progressed,
             std::function<void(SweepOutcome& outcome)> finished);
    ~SweepJob() override; // cancels, and waits for every thread it started
    SweepJob(const SweepJob&) = delete;
    SweepJob& operator=(const SweepJob&) = delete;

    // Starts computing range with source's runs and lets go of the computation running, whose
    // points then never come. Throws std::runtime_error when the system cannot start a thread;
    // nothing changes then.
    void Start(const SweepRange& range, const SweepSource& source);
    // Lets go of the running computation, if any; returns the points it had computed.
    int Cancel();

    bool Busy() const { return running_ != nullptr; }
    // A cancelled computation whose points are still to come.
    bool Cancelling() const { return cancelled_ != nullptr; }
    // Whether the running computation is of range with the runs of settings.
    bool Computing(const SweepRange& range, const RunSettings& settings) const;
    int Total() const { return total_; } // points of the running computation, or the last started

    // Appends to points those the running computation has computed beyond its first
    // points.size(); false when there are none.
    bool TakeNewPoints(std::vector<SweptPoint>& points) const;

private:
    struct Computation;

    void Finish(Computation* computation);

    std::function<void(int done)> progressed_;
    std::function<void(SweepOutcome& outcome)> finished_;
    QTimer* progressTimer_;
    std::shared_ptr<Computation> running_;
    // Computations let go of, whose threads are still to be joined.
    std::vector<std::shared_ptr<Computation>> retired_;
    std::shared_ptr<Computation> cancelled_; // the last one let go of, until its thread ends
    bool cancelledShows_ = false;            // it was cancelled, not replaced by a new start
    int total_ = 0;
};
