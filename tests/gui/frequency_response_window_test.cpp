#include "SweepFixtures.h"

#include "RecordingPrompts.h"
#include "gui/FrequencyResponseWindow.h"
#include "gui/ResponseChartView.h"
#include "model/VariantRuns.h"

#include <QChart>
#include <QCheckBox>
#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QLineSeries>
#include <QListWidget>
#include <QLocale>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTest>
#include <QXYSeries>

#include <cmath>
#include <functional>
#include <memory>
#include <new>
#include <stdexcept>

namespace {

// The runs of a structure under its default inputs, as the main window gives them.
std::function<EvaluatorFactory()> RunsOf(int variant)
{
    return [variant] {
        RunSettings s;
        s.variant = variant;
        return VariantEvaluatorFactory(s);
    };
}

// Whether every point of every curve and marker drawn is finite.
bool AllDrawnFinite(QChart* chart)
{
    for (QAbstractSeries* series : chart->series())
        for (const QPointF& p : static_cast<QXYSeries*>(series)->points())
            if (!std::isfinite(p.x()) || !std::isfinite(p.y()))
                return false;
    return true;
}

} // namespace

Q_DECLARE_METATYPE(std::function<EvaluatorFactory()>)

class FrequencyResponseWindowTest : public QObject {
    Q_OBJECT

private slots:
    // Numbers with a full stop, whatever the machine's locale.
    void initTestCase() { QLocale::setDefault(QLocale::c()); }

    void init()
    {
        prompts_.errors.clear();
        prompts_.savePath.clear();
    }

    void sweepCompletesMarksResonancesAndDraws()
    {
        FrequencyResponseWindow w(prompts_, RunsOf(VariantA), nullptr);
        w.ePoints->setText("200");
        w.Compute();
        QVERIFY(w.Busy());
        QTRY_VERIFY_WITH_TIMEOUT(!w.Busy(), 60000);
        QCOMPARE(w.Points().size(), size_t(200));
        QCOMPARE(w.Found().found.size(), size_t(3));
        QCOMPARE(w.Resonances->count(), 3);
        QVERIFY(std::fabs(w.Resonances->item(0)->text().toDouble() - 49.6253) < 1e-3);
        // Wn, Vb, Mb, Nn (the others are zero under Qn) and three resonance markers.
        QCOMPARE(w.ChartView->chart()->series().size(), 4 + 3);
        w.Shown[0]->setChecked(false);
        QCOMPARE(w.ChartView->chart()->series().size(), 3 + 3);
        QVERIFY(errors_.isEmpty());
    }

    // Under a twisting moment the three bending frequencies of "A" are listed with a note and
    // marked dotted: the load does not excite them.
    void naturalFrequenciesTheLoadDoesNotExciteAreMarked()
    {
        RunSettings s;
        s.variant = VariantA;
        s.QM = 2;
        FrequencyResponseWindow w(prompts_, [s] { return VariantEvaluatorFactory(s); }, nullptr);
        w.ePoints->setText("50");
        w.Compute();
        QTRY_VERIFY_WITH_TIMEOUT(!w.Busy(), 60000);
        QCOMPARE(w.Resonances->count(), 3);
        for (int k = 0; k < 3; ++k)
            QVERIFY(w.Resonances->item(k)->text().endsWith(QStringLiteral(" (не возбуждается)")));
        QVERIFY(w.Status->text().contains(QStringLiteral("резонансов 0")));
        int dotted = 0;
        for (QAbstractSeries* series : w.ChartView->chart()->series())
            if (auto* line = qobject_cast<QLineSeries*>(series))
                dotted += line->pen().style() == Qt::DotLine;
        QCOMPARE(dotted, 3);
        QVERIFY(errors_.isEmpty());
    }

    void cancelStopsPromptly()
    {
        FrequencyResponseWindow w(prompts_, RunsOf(VariantA3B), nullptr);
        w.ePoints->setText("100000");
        w.Compute();
        QTest::qWait(50);
        w.bCancel->click();
        QTRY_VERIFY_WITH_TIMEOUT(!w.Busy(), 5000);
        QVERIFY(w.Status->text().startsWith(QStringLiteral("Отменено")));
        QCOMPARE(w.Points().back().error, std::string(CancelledError));
        QVERIFY(w.bCompute->isEnabled());
    }

    void clickRunsTheChosenFrequency()
    {
        double chosen = -1;
        FrequencyResponseWindow w(prompts_, RunsOf(VariantA), [&](double f) { chosen = f; });
        w.resize(900, 500);
        w.show();
        QVERIFY(QTest::qWaitForWindowExposed(&w));
        w.ePoints->setText("20");
        w.Compute();
        QTRY_VERIFY_WITH_TIMEOUT(!w.Busy(), 30000);
        const QRectF area = w.ChartView->chart()->plotArea();
        const QPoint at = area.center().toPoint();
        QTest::mouseClick(w.ChartView->viewport(), Qt::LeftButton, {}, at);
        const double expected = w.ChartView->chart()->mapToValue(at).x();
        QVERIFY(std::fabs(chosen - expected) < 1e-9 * 1000);
        QVERIFY(chosen > 100 && chosen < 900);
    }

    void malformedRangeIsReportedAndNothingStarts()
    {
        FrequencyResponseWindow w(prompts_, RunsOf(VariantA), nullptr);
        w.eTo->setText("1e3x");
        w.Compute();
        QVERIFY(!w.Busy());
        QCOMPARE(errors_, QStringList{"'1e3x' is not a valid floating point value"});
        w.eTo->setText("100");
        w.ePoints->setText("2.5");
        w.Compute();
        QVERIFY(!w.Busy());
        QCOMPARE(errors_.size(), 2);
    }

    void savesTheCurvesAsCsvAndReportsAnUnwritablePath()
    {
        QTemporaryDir dir;
        QString& target = prompts_.savePath;
        target = dir.filePath("response.csv");
        FrequencyResponseWindow w(prompts_, RunsOf(VariantAB), nullptr);
        w.ePoints->setText("5");
        w.Compute();
        QTRY_VERIFY_WITH_TIMEOUT(!w.Busy(), 30000);
        QTest::keyClick(&w, Qt::Key_S, Qt::ControlModifier);
        QFile file(target);
        QVERIFY(file.open(QIODevice::ReadOnly));
        const QList<QByteArray> lines = file.readAll().split('\n');
        QCOMPARE(lines[0], QByteArray("w,Wn,Vb,Mb,Nn,Mk,Vk,Wk,Nk"));
        QCOMPARE(lines.size(), 1 + 5 + 1); // header, points, the empty text after the last newline
        QVERIFY(errors_.isEmpty());

        target = dir.filePath("missing-folder/response.csv");
        QTest::keyClick(&w, Qt::Key_S, Qt::ControlModifier);
        QCOMPARE(errors_.size(), 1);
        QVERIFY(errors_[0].contains("missing-folder/response.csv"));
        QVERIFY(!QFile::exists(target));
    }

    // Ranges at the edge of the numbers: refused with a message, or computed with every failed
    // run reported; nothing that is not finite is shown, and no failure is listed or drawn as a
    // resonance.
    void edgeRangesAreReportedNotDrawn_data()
    {
        QTest::addColumn<QString>("from");
        QTest::addColumn<QString>("to");
        QTest::addColumn<QString>("points");
        QTest::addColumn<bool>("logarithmic");
        QTest::addColumn<bool>("refused");
        QTest::newRow("log, 1e-320 to 1, 5 points") << "1e-320" << "1" << "5" << true << true;
        QTest::newRow("linear, -1e308 to 1e308, 5 points") << "-1e308" << "1e308" << "5" << false << true;
        QTest::newRow("linear, 1e200 to 1e201, 2000 points")
            << "1e200" << "1e201" << "2000" << false << false;
    }

    void edgeRangesAreReportedNotDrawn()
    {
        QFETCH(QString, from);
        QFETCH(QString, to);
        QFETCH(QString, points);
        QFETCH(bool, logarithmic);
        QFETCH(bool, refused);
        FrequencyResponseWindow w(prompts_, RunsOf(VariantA), nullptr);
        w.eFrom->setText(from);
        w.eTo->setText(to);
        w.ePoints->setText(points);
        w.cLog->setChecked(logarithmic);
        w.Compute();
        QTRY_VERIFY_WITH_TIMEOUT(!w.Busy(), 60000);

        QCOMPARE(errors_.size(), refused ? 1 : 0);
        QVERIFY(w.bCompute->isEnabled());
        QVERIFY(w.Found().found.empty());
        QVERIFY(AllDrawnFinite(w.ChartView->chart()));
        QStringList shown{w.Status->text()};
        for (int i = 0; i < w.Resonances->count(); ++i)
            shown << w.Resonances->item(i)->text();
        for (const QString& text : shown)
            QVERIFY2(!text.contains("inf") && !text.contains("nan"), qPrintable(text));
        if (!refused) {
            QCOMPARE(w.ChartView->chart()->series().size(), 0);
            QCOMPARE(w.Resonances->count(), 1);
            QVERIFY(w.Resonances->item(0)->text().contains("(Floating point overflow), точек: 2000"));
            QVERIFY(w.Status->text().contains(QStringLiteral("резонансов 0. Не рассчитано точек: 2000.")));
        }
    }

    // What stops the background computation as a whole comes to the window as a message; the
    // window is ready for the next computation.
    void workerFaultIsReportedAndTheWindowStaysUsable_data()
    {
        QTest::addColumn<std::function<EvaluatorFactory()>>("evaluators");
        QTest::addColumn<QString>("message");
        QTest::newRow("an evaluator out of memory at a point")
            << std::function<EvaluatorFactory()>([] {
                   return EvaluatorFactory([] { return std::make_unique<OutOfMemoryAt>(1500); });
               })
            << "There is not enough memory for this computation";
        QTest::newRow("the factory failing on the worker")
            << std::function<EvaluatorFactory()>([] {
                   return EvaluatorFactory([]() -> std::unique_ptr<PointEvaluator> {
                       throw std::runtime_error("no room for another evaluator");
                   });
               })
            << "no room for another evaluator";
    }

    void workerFaultIsReportedAndTheWindowStaysUsable()
    {
        QFETCH(std::function<EvaluatorFactory()>, evaluators);
        QFETCH(QString, message);
        FrequencyResponseWindow w(prompts_, evaluators, nullptr);
        w.eFrom->setText("1");
        w.eTo->setText("2000");
        w.Compute();
        QTRY_VERIFY_WITH_TIMEOUT(!w.Busy(), 30000);
        QCOMPARE(errors_, QStringList{message});
        QVERIFY(w.Points().empty());
        QCOMPARE(w.Resonances->count(), 0);
        QVERIFY(w.bCompute->isEnabled());
        QVERIFY(!w.bCancel->isEnabled());
        w.Compute();
        QTRY_VERIFY_WITH_TIMEOUT(!w.Busy(), 30000);
        QCOMPARE(errors_.size(), 2);
    }

    void aWorkerThatCannotStartIsReported()
    {
        FrequencyResponseWindow w(prompts_, RunsOf(VariantA), nullptr);
        {
            NoNewThreads noThreads;
            w.Compute();
        }
        QVERIFY(!w.Busy());
        QCOMPARE(errors_.size(), 1);
        QVERIFY2(errors_[0].startsWith("The computation could not be started: "), qPrintable(errors_[0]));
        QVERIFY(w.bCompute->isEnabled());
        QVERIFY(!w.bCancel->isEnabled());
        w.ePoints->setText("20");
        w.Compute();
        QTRY_VERIFY_WITH_TIMEOUT(!w.Busy(), 30000);
        QCOMPARE(w.Points().size(), size_t(20));
    }

private:
    RecordingPrompts prompts_;
    QStringList& errors_ = prompts_.errors;
};

QTEST_MAIN(FrequencyResponseWindowTest)
#include "frequency_response_window_test.moc"
