#include "SweepFixtures.h"

#include "gui/SweepJob.h"
#include "model/Structures.h"

#include <QTest>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <memory>
#include <stdexcept>
#include <thread>
#include <vector>

namespace {

// The runs of PoleEvaluator, each point waiting until the gate opens.
class GatedEvaluator : public PoleEvaluator {
public:
    explicit GatedEvaluator(std::shared_ptr<std::atomic<bool>> open) : open_(std::move(open)) {}
    ResponsePoint Evaluate(double w) override
    {
        while (!*open_)
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
        return PoleEvaluator::Evaluate(w);
    }

private:
    std::shared_ptr<std::atomic<bool>> open_;
};

// A closed gate that opens when it goes: declared after a job, it lets the job's threads end
// before the job joins them.
struct Gate {
    std::shared_ptr<std::atomic<bool>> open = std::make_shared<std::atomic<bool>>(false);
    ~Gate() { *open = true; }
    EvaluatorFactory Runs() const
    {
        return [open = open] { return std::make_unique<GatedEvaluator>(open); };
    }
};

// One natural frequency, at 5 rad/s, whatever the runs: what the job hands over is what its
// search found.
NaturalFrequencySearch OneAt5(double, double, const EvaluatorFactory&, SweepControl&, int)
{
    NaturalFrequencySearch search;
    NaturalFrequency f;
    f.w = 5;
    search.found.push_back(f);
    return search;
}

SweepSource Source(EvaluatorFactory runs)
{
    SweepSource source{RunSettings{}, std::move(runs)};
    source.findNaturalFrequencies = OneAt5;
    return source;
}

EvaluatorFactory PoleRuns()
{
    return [] { return std::make_unique<PoleEvaluator>(); };
}

SweepRange Range(int points)
{
    SweepRange range;
    range.from = 0;
    range.to = 10;
    range.points = points;
    return range;
}

} // namespace

class SweepJobTest : public QObject {
    Q_OBJECT

private slots:
    void init()
    {
        outcomes_.clear();
        progress_.clear();
    }

    void aSweepFinishesOnceWithEveryPointAndItsSearch()
    {
        SweepJob job = Job();
        job.Start(Range(200), Source(PoleRuns()));
        QVERIFY(job.Busy());
        QCOMPARE(job.Total(), 200);
        QTRY_VERIFY_WITH_TIMEOUT(!job.Busy(), 30000);
        QCOMPARE(outcomes_.size(), size_t(1));
        const SweepOutcome& done = outcomes_[0];
        QVERIFY(!done.cancelled && !done.error);
        QCOMPARE(done.done, 200);
        QCOMPARE(done.points.size(), size_t(200));
        QCOMPARE(done.points.front().w, 0.0);
        QCOMPARE(done.points.back().w, 10.0);
        for (std::size_t i = 1; i < done.points.size(); ++i)
            QVERIFY(done.points[i - 1].w < done.points[i].w);
        QCOMPARE(done.found.found.size(), size_t(1));
        QCOMPARE(done.found.found[0].w, 5.0);
        QVERIFY(!job.Cancelling());
    }

    // Cancel leaves the job idle before the thread has been heard from; what the thread
    // computed comes once it ends, marked cancelled, and no progress after the cancel.
    void cancelIsIdleAtOnceAndItsPointsComeLater()
    {
        SweepJob job = Job();
        Gate gate;
        job.Start(Range(1000000), Source(gate.Runs()));
        QTRY_VERIFY_WITH_TIMEOUT(!progress_.empty(), 30000);
        for (int done : progress_)
            QVERIFY(done >= 0 && done <= 1000000);
        QCOMPARE(job.Cancel(), 0); // every thread waits at its first point
        QVERIFY(!job.Busy());
        QVERIFY(job.Cancelling());
        const std::size_t progressAtCancel = progress_.size();
        *gate.open = true;
        QTRY_VERIFY_WITH_TIMEOUT(!job.Cancelling(), 30000);
        QCOMPARE(outcomes_.size(), size_t(1));
        QVERIFY(outcomes_[0].cancelled);
        QVERIFY(outcomes_[0].done < 1000000);
        // Only the points of the blocks begun by the cancel, those not computed marked failed.
        const std::vector<SweptPoint>& points = outcomes_[0].points;
        QVERIFY(points.size() < std::size_t(1000000));
        QVERIFY(std::count_if(points.begin(), points.end(),
                              [](const SweptPoint& p) { return p.ok(); }) <= outcomes_[0].done);
        QVERIFY(outcomes_[0].found.found.empty()); // no search after a cancel
        QCOMPARE(progress_.size(), progressAtCancel);
    }

    // A start while a sweep runs lets go of it: its points never come, even when its thread
    // ends after the new sweep's.
    void aNewStartLetsGoOfTheRunningSweepForGood()
    {
        SweepJob job = Job();
        Gate gate;
        job.Start(Range(1000000), Source(gate.Runs()));
        job.Start(Range(50), Source(PoleRuns()));
        QVERIFY(job.Cancelling()); // the first one's thread is still to end
        QTRY_VERIFY_WITH_TIMEOUT(!job.Busy(), 30000);
        QCOMPARE(outcomes_.size(), size_t(1));
        QCOMPARE(outcomes_[0].range.points, 50);
        *gate.open = true;
        QTRY_VERIFY_WITH_TIMEOUT(!job.Cancelling(), 30000);
        QCOMPARE(outcomes_.size(), size_t(1));
    }

    // The same range with the same runs is the sweep running; another range or other runs are not.
    void theRunningSweepIsKnownByItsRangeAndRuns()
    {
        SweepJob job = Job();
        Gate gate;
        QVERIFY(!job.Computing(Range(100), RunSettings{}));
        job.Start(Range(100), Source(gate.Runs()));
        QVERIFY(job.Computing(Range(100), RunSettings{}));
        QVERIFY(!job.Computing(Range(101), RunSettings{}));
        SweepRange logarithmic = Range(100);
        logarithmic.from = 1;
        logarithmic.logarithmic = true;
        QVERIFY(!job.Computing(logarithmic, RunSettings{}));
        QVERIFY(!job.Computing(Range(100), StructureSettings(Variant::AB)));
    }

    // A job that goes while its sweep computes waits for its threads and reports nothing after.
    void goingWhileComputingReportsNothing()
    {
        {
            SweepJob job = Job();
            Gate gate;
            job.Start(Range(1000000), Source(gate.Runs()));
            QTRY_VERIFY_WITH_TIMEOUT(!progress_.empty(), 30000);
        }
        QTest::qWait(50); // what a thread posted at its end is delivered now, if at all
        QVERIFY(outcomes_.empty());
    }

    void aThreadThatCannotStartIsReportedAndTheJobStaysUsable()
    {
        SweepJob job = Job();
        {
            NoNewThreads noThreads;
            try {
                job.Start(Range(200), Source(PoleRuns()));
                QFAIL("started without a thread");
            } catch (const std::runtime_error& error) {
                QVERIFY2(QString::fromUtf8(error.what())
                             .startsWith(QStringLiteral("Расчёт не удалось запустить: ")),
                         error.what());
            }
        }
        QVERIFY(!job.Busy() && !job.Cancelling());
        QCOMPARE(job.Total(), 0);
        job.Start(Range(100), Source(PoleRuns()));
        QTRY_VERIFY_WITH_TIMEOUT(!job.Busy(), 30000);
        QCOMPARE(outcomes_.size(), size_t(1));
        QCOMPARE(outcomes_[0].points.size(), size_t(100));
    }

    // What stops a sweep as a whole comes as the outcome's error, not as a crash of its thread.
    void aWorkerFaultComesAsTheOutcomesError()
    {
        SweepJob job = Job();
        job.Start(Range(100), Source([]() -> std::unique_ptr<PointEvaluator> {
                      throw std::runtime_error("no room for another evaluator");
                  }));
        QTRY_VERIFY_WITH_TIMEOUT(!job.Busy(), 30000);
        QCOMPARE(outcomes_.size(), size_t(1));
        QVERIFY(outcomes_[0].error && !outcomes_[0].cancelled);
        try {
            std::rethrow_exception(outcomes_[0].error);
        } catch (const std::runtime_error& error) {
            QCOMPARE(QString::fromUtf8(error.what()),
                     QStringLiteral("no room for another evaluator"));
        }
    }

private:
    SweepJob Job()
    {
        return SweepJob([this](int done) { progress_.push_back(done); },
                        [this](SweepOutcome& outcome) { outcomes_.push_back(std::move(outcome)); });
    }

    std::vector<SweepOutcome> outcomes_;
    std::vector<int> progress_;
};

QTEST_MAIN(SweepJobTest)
#include "sweep_job_test.moc"
