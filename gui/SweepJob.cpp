#include "gui/SweepJob.h"

#include "gui/ErrorInWindowLanguage.h"

#include <QCoreApplication>
#include <QPointer>
#include <QTimer>

#include <algorithm>
#include <mutex>
#include <stdexcept>
#include <system_error>
#include <thread>
#include <utility>

namespace {

// Points computed between two hand-overs of a sweep: what the window holds beyond its curves.
constexpr int SweepBlock = 4096;

// The sweep of range and the search of its natural frequencies into out, on the thread that calls;
// what stops them goes into out.error. The points grow under pointsLock.
void Compute(const SweepRange& range, const SweepSource& source, SweepControl& control,
             std::mutex& pointsLock, SweepOutcome& out)
{
    try {
        // Kept as the blocks come: only what the curves and the list need.
        RunSweepInBlocks(range, source.evaluators, 0, control, SweepBlock,
                         [&](const std::vector<ResponsePoint>& block) {
                             const std::lock_guard<std::mutex> hold(pointsLock);
                             for (const ResponsePoint& p : block) {
                                 out.points.push_back(Swept(p));
                                 AddFailure(out.failures, p);
                             }
                         });
        try {
            if (!control.cancel && range.to > 0)
                out.found = source.findNaturalFrequencies(std::max(range.from, 0.0), range.to,
                                                          source.evaluators, control, range.points);
        } catch (const std::invalid_argument& error) {
            // The curves stand; say why no list.
            out.searchError = ErrorInWindowLanguage(error).toStdString();
        }
    } catch (...) {
        out.error = std::current_exception();
    }
}

} // namespace

struct SweepJob::Computation {
    SweepControl control;
    std::mutex pointsLock; // the points grow on the worker while the window draws those come
    SweepOutcome outcome;  // control.done and cancelled are set into it at the end
    std::thread thread;
};

SweepJob::SweepJob(std::function<void(int done)> progressed,
                   std::function<void(SweepOutcome& outcome)> finished)
    : progressed_(std::move(progressed)), finished_(std::move(finished)),
      progressTimer_(new QTimer(this))
{
    progressTimer_->setInterval(100);
    connect(progressTimer_, &QTimer::timeout, this, [this] {
        if (running_)
            progressed_(running_->control.done);
    });
}

SweepJob::~SweepJob()
{
    Cancel();
    for (const std::shared_ptr<Computation>& computation : retired_)
        computation->thread.join();
}

bool SweepJob::Computing(const SweepRange& range, const RunSettings& settings) const
{
    if (!running_)
        return false;
    const SweepRange& r = running_->outcome.range;
    return range.from == r.from && range.to == r.to && range.points == r.points &&
           range.logarithmic == r.logarithmic && SameRuns(settings, running_->outcome.settings);
}

void SweepJob::Start(const SweepRange& range, const SweepSource& source)
{
    auto computation = std::make_shared<Computation>();
    computation->outcome.settings = source.settings;
    computation->outcome.range = range;
    // The thread first: when the system cannot start it, everything stays as it was.
    QPointer<SweepJob> owner(this);
    try {
        computation->thread = std::thread([owner, range, source, raw = computation.get()] {
            Compute(range, source, raw->control, raw->pointsLock, raw->outcome);
            // The job may be gone by the time this is delivered; the pointer says so then.
            QMetaObject::invokeMethod(
                qApp,
                [owner, raw] {
                    if (owner)
                        owner->Finish(raw);
                },
                Qt::QueuedConnection);
        });
    } catch (const std::system_error& error) {
        throw std::runtime_error(
            QCoreApplication::translate("SweepJob", "Расчёт не удалось запустить: %1")
                .arg(QString::fromUtf8(error.what()))
                .toStdString());
    }
    Cancel();
    cancelledShows_ = false; // what the computation let go of here had computed is not shown
    running_ = std::move(computation);
    total_ = range.points;
    progressTimer_->start();
}

// The thread stops after its current point; what it computed comes when it says so.
int SweepJob::Cancel()
{
    if (!running_)
        return 0;
    running_->control.cancel = true;
    progressTimer_->stop();
    const int done = running_->control.done;
    cancelled_ = running_;
    cancelledShows_ = true;
    retired_.push_back(std::move(running_));
    return done;
}

bool SweepJob::TakeNewPoints(std::vector<SweptPoint>& points) const
{
    if (!running_)
        return false;
    const std::lock_guard<std::mutex> hold(running_->pointsLock);
    const std::vector<SweptPoint>& computed = running_->outcome.points;
    if (computed.size() <= points.size())
        return false;
    points.insert(points.end(), computed.begin() + points.size(), computed.end());
    return true;
}

void SweepJob::Finish(Computation* raw)
{
    std::shared_ptr<Computation> computation;
    if (running_.get() == raw) {
        computation = running_;
    } else {
        const auto found =
            std::find_if(retired_.begin(), retired_.end(),
                         [raw](const std::shared_ptr<Computation>& c) { return c.get() == raw; });
        if (found == retired_.end())
            return;
        computation = *found;
        retired_.erase(found);
    }
    computation->thread.join(); // it has posted its last act
    SweepOutcome& outcome = computation->outcome;
    outcome.done = computation->control.done;
    outcome.cancelled = computation->control.cancel;
    if (computation == running_) {
        running_.reset();
        progressTimer_->stop();
        finished_(outcome);
        return;
    }
    if (computation == cancelled_) {
        cancelled_.reset();
        if (cancelledShows_)
            finished_(outcome);
    }
}
