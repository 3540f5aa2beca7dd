#include "SweepFixtures.h"

#include "RecordingPrompts.h"
#include "gui/FrequencyResponseWindow.h"
#include "gui/ResponseChartView.h"
#include "gui/WindowLanguage.h"
#include "model/VariantRuns.h"

#include <QChart>
#include <QCheckBox>
#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QLocale>
#include <QPushButton>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <QTest>
#include <QLineSeries>
#include <QPointer>
#include <QProgressBar>
#include <QSignalSpy>
#include <QValueAxis>
#include <QXYSeries>

#include <algorithm>
#include <cmath>
#include <functional>
#include <memory>
#include <new>
#include <stdexcept>
#include <thread>
#include <chrono>

namespace {

// The runs of a structure under its default inputs, as the main window gives them.
std::function<SweepSource()> RunsOf(Variant variant)
{
    return [variant] {
        RunSettings s;
        s.variant = variant;
        return SweepSource{s, VariantEvaluatorFactory(s)};
    };
}

// Other runs under the default inputs, as a test injects them.
std::function<SweepSource()> Runs(std::function<EvaluatorFactory()> evaluators)
{
    return [evaluators] { return SweepSource{RunSettings{}, evaluators()}; };
}

// The frequencies of the list's resonances, rad/s.
QList<double> ListedResonances(const QListWidget* list)
{
    QList<double> found;
    for (int i = 0; i < list->count(); ++i)
        if (list->item(i)->data(Qt::UserRole).isValid())
            found << list->item(i)->data(Qt::UserRole).toDouble();
    return found;
}

// The series drawn in all panels.
QList<QAbstractSeries*> AllSeries(const FrequencyResponseWindow& w)
{
    QList<QAbstractSeries*> all;
    for (const ResponseChartView* panel : w.Ui().panels)
        all << panel->chart()->series();
    return all;
}

// Whether every point of every curve and marker drawn is finite.
bool AllDrawnFinite(const FrequencyResponseWindow& w)
{
    for (QAbstractSeries* series : AllSeries(w))
        for (const QPointF& p : static_cast<QXYSeries*>(series)->points())
            if (!std::isfinite(p.x()) || !std::isfinite(p.y()))
                return false;
    return true;
}

// The window at its size on the screen, after a sweep of 200 points.
bool ShownAfterASweep(FrequencyResponseWindow& w)
{
    w.resize(1000, 760);
    w.show();
    if (!QTest::qWaitForWindowExposed(&w))
        return false;
    w.Ui().points->setText("200");
    w.Compute();
    return QTest::qWaitFor([&] { return !w.Busy(); }, 30000);
}

} // namespace

Q_DECLARE_METATYPE(std::function<SweepSource()>)

Q_DECLARE_METATYPE(Language)

class FrequencyResponseWindowTest : public QObject {
    Q_OBJECT

private slots:
    // Numbers with a full stop, whatever the machine's locale.
    void initTestCase() { QLocale::setDefault(QLocale::c()); }

    void init()
    {
        QLocale::setDefault(QLocale::c());
        UseLanguage(Language::Russian); // a test in English sets it
        prompts_.errors.clear();
        prompts_.savePath.clear();
    }

    void sweepCompletesMarksResonancesAndDraws()
    {
        FrequencyResponseWindow w(prompts_, RunsOf(Variant::A), nullptr);
        w.Ui().points->setText("200");
        w.Compute();
        QVERIFY(w.Busy());
        QTRY_VERIFY_WITH_TIMEOUT(!w.Busy(), 60000);
        QCOMPARE(w.Points().size(), size_t(200));
        QCOMPARE(w.Found().found.size(), size_t(3));
        const QList<double> listed = ListedResonances(w.Ui().naturalFrequencies);
        QCOMPARE(listed.size(), 3);
        QVERIFY(std::fabs(listed[0] - 49.6253) < 1e-3);
        // The resonances with the 8 digits that their location supports; the two bending planes
        // of the square section share each frequency.
        QCOMPARE(w.Ui().naturalFrequencies->item(0)->text(), QStringLiteral("Резонансы, рад/с:"));
        QCOMPARE(w.Ui().naturalFrequencies->item(1)->text(), QStringLiteral("49.625327 (тонов: 2)"));
        // Each shares it with the mode of the other plane, which can be chosen on its own.
        QCOMPARE(w.Ui().naturalFrequencies->item(2)->text(), QStringLiteral("    тон 2 из 2"));
        QCOMPARE(w.Ui().naturalFrequencies->count(), 7);
        // Wn and Wk share the panel of displacements, Vb and Vk that of rotations, Nn and Nk
        // that of forces, Mb and Mk that of moments.
        for (int q = 0; q < 8; ++q)
            QCOMPARE(FrequencyResponseWindow::PanelOf(q), QList<int>({0, 1, 3, 2, 3, 1, 0, 2})[q]);
        // Under Qn: Wn, Vb, Mb, Nn drawn (the others are zero), a marker per resonance in each
        // panel and its label in the first.
        QCOMPARE(AllSeries(w).size(), 4 + 3 * 4 + 3);
        for (int q : {0, 1, 2, 3})
            QCOMPARE(w.CurveSeries(q).size(), size_t(1));
        QVERIFY(errors_.isEmpty());
    }

    // Under a twisting moment the three bending frequencies of "A" are listed apart and marked
    // dash-dotted: the load does not excite them.
    void naturalFrequenciesTheLoadDoesNotExciteAreMarked()
    {
        FrequencyResponseWindow w(prompts_, [] {
            RunSettings s;
            s.variant = Variant::A;
            s.load = LoadKind::Mk;
            return SweepSource{s, VariantEvaluatorFactory(s)};
        }, nullptr);
        w.Ui().points->setText("50");
        w.Compute();
        QTRY_VERIFY_WITH_TIMEOUT(!w.Busy(), 60000);
        QCOMPARE(w.Ui().naturalFrequencies->item(0)->text(), QStringLiteral("Резонансы, рад/с:"));
        QCOMPARE(w.Ui().naturalFrequencies->item(1)->text(), QStringLiteral("Не возбуждаются нагрузкой, рад/с:"));
        QCOMPARE(ListedResonances(w.Ui().naturalFrequencies).size(), 3);
        QVERIFY(w.Ui().status->text().contains(QStringLiteral("резонансов 0")));
        int dashDotted = 0;
        for (QAbstractSeries* series : AllSeries(w))
            if (auto* line = qobject_cast<QLineSeries*>(series))
                dashDotted += line->pen().style() == Qt::DashDotLine;
        QCOMPARE(dashDotted, 3 * FrequencyResponseWindow::PanelCount);
        QVERIFY(errors_.isEmpty());
    }

    // Hiding a curve hides its series and nothing else: the other curves keep their series and
    // points, untouched; showing it again brings back the same series.
    void toggleTouchesOnlyItsCurve()
    {
        FrequencyResponseWindow w(prompts_, RunsOf(Variant::A), nullptr);
        w.Compute(); // the default 2000 points
        QTRY_VERIFY_WITH_TIMEOUT(!w.Busy(), 60000);
        QCOMPARE(w.CurveSeries(0).front()->count(), 2000);
        std::vector<QPointer<QLineSeries>> others;
        std::vector<std::unique_ptr<QSignalSpy>> changes;
        for (int q = 1; q < 8; ++q)
            for (QLineSeries* s : w.CurveSeries(q)) {
                others.emplace_back(s);
                changes.push_back(std::make_unique<QSignalSpy>(s, &QXYSeries::pointsReplaced));
                changes.push_back(std::make_unique<QSignalSpy>(s, &QXYSeries::pointAdded));
                changes.push_back(std::make_unique<QSignalSpy>(s, &QXYSeries::pointRemoved));
                changes.push_back(std::make_unique<QSignalSpy>(s, &QAbstractSeries::visibleChanged));
            }
        QLineSeries* wn = w.CurveSeries(0).front();
        w.Ui().shown[0]->setChecked(false);
        QVERIFY(!wn->isVisible());
        w.Ui().shown[0]->setChecked(true);
        QVERIFY(wn->isVisible());
        QCOMPARE(w.CurveSeries(0).front(), wn);
        QCOMPARE(wn->count(), 2000);
        for (const QPointer<QLineSeries>& s : others)
            QVERIFY(s);
        for (const auto& spy : changes)
            QCOMPARE(spy->count(), 0);
    }

    // A long sweep is drawn thinned to the plot's pixel columns, whatever its length; a zoom
    // draws the range it shows with every point, and the line's way out on each side.
    void aLongSweepIsThinnedAndAZoomShowsEveryPoint()
    {
        FrequencyResponseWindow w(prompts_, Runs([] {
            return EvaluatorFactory([] { return std::make_unique<PoleEvaluator>(); });
        }), nullptr);
        w.Ui().to->setText("10");
        w.Ui().points->setText("200000");
        w.Compute();
        QTRY_VERIFY_WITH_TIMEOUT(!w.Busy(), 60000);
        QCOMPARE(w.CurveSeries(0).size(), size_t(1)); // no point falls on a pole
        QLineSeries* wn = w.CurveSeries(0).front();
        QVERIFY2(wn->count() <= 4 * 4000 + 2, qPrintable(QString::number(wn->count())));

        w.Ui().panels[0]->chart()->axes(Qt::Horizontal).front()->setRange(5.0, 5.01);
        const auto in = std::count_if(w.Points().begin(), w.Points().end(),
                                      [](const SweptPoint& p) { return p.w >= 5 && p.w <= 5.01; });
        QVERIFY(in > 100);
        QCOMPARE(wn->count(), int(in) + 2);
        for (int p = 1; p < w.PanelCount; ++p) // one frequency range for all panels
            QCOMPARE(static_cast<QValueAxis*>(w.Ui().panels[p]->chart()->axes(Qt::Horizontal).front())->min(), 5.0);
        QVERIFY(errors_.isEmpty());
    }

    // A long sweep draws its curves as its points come.
    void curvesAreDrawnAsThePointsCome()
    {
        // 40000 points take about 4 s on any number of cores, the sweep's threads each taking
        // one point at a time: the window draws the points so far after 1 s.
        class Slow : public PoleEvaluator {
        public:
            ResponsePoint Evaluate(double w) override
            {
                std::this_thread::sleep_for(
                    std::chrono::microseconds(100 * std::max(1u, std::thread::hardware_concurrency())));
                return PoleEvaluator::Evaluate(w);
            }
        };
        FrequencyResponseWindow w(prompts_, Runs([] {
            return EvaluatorFactory([] { return std::make_unique<Slow>(); });
        }), nullptr);
        w.Ui().to->setText("10");
        w.Ui().points->setText("40000");
        w.Compute();
        QTRY_VERIFY_WITH_TIMEOUT(!w.Points().empty(), 20000);
        QVERIFY(w.Busy());
        QVERIFY(w.Points().size() < size_t(40000));
        QVERIFY(!w.CurveSeries(0).empty());
        QCOMPARE(w.Points().front().w, 0.0); // in frequency order, from the start
        w.Cancel();
        QTRY_VERIFY_WITH_TIMEOUT(!w.Cancelling(), 20000);
        QVERIFY(errors_.isEmpty());
    }

    void cancelStopsPromptly()
    {
        FrequencyResponseWindow w(prompts_, RunsOf(Variant::A3B), nullptr);
        w.Ui().points->setText("1000000");
        w.Compute();
        QTRY_VERIFY_WITH_TIMEOUT(w.Ui().progress->value() > 20, 60000);
        w.Ui().cancel->click();
        // Idle at once, before the thread has even been heard from.
        QVERIFY(!w.Busy());
        QVERIFY(w.Ui().compute->isEnabled());
        QVERIFY(!w.Ui().cancel->isEnabled());
        QVERIFY(w.Ui().status->text().startsWith(QStringLiteral("Отменено")));
        // What it computed comes after, drawn.
        QTRY_VERIFY_WITH_TIMEOUT(!w.Points().empty(), 5000);
        // Only the blocks begun before the cancel are kept, whole blocks of 4096 points (the last
        // one's points after the cancel not computed, unless the cancel came between two blocks).
        QVERIFY(w.Points().size() < size_t(100000));
        QCOMPARE(w.Points().size() % 4096, size_t(0));
        QVERIFY(w.Ui().status->text().startsWith(QStringLiteral("Отменено")));
        QVERIFY2(!w.CurveSeries(0).empty(), qPrintable(w.Ui().status->text()));
    }

    void clickRunsTheChosenFrequency()
    {
        double chosen = -1, step = -1;
        RunSettings clicked;
        Variant variant = Variant::A;
        FrequencyResponseWindow w(
            prompts_, [&] { return RunsOf(variant)(); },
            [&](const RunSettings& inputs, double f, double pixel) {
                clicked = inputs;
                chosen = f;
                step = pixel;
                return QString();
            });
        w.resize(900, 500);
        w.show();
        QVERIFY(QTest::qWaitForWindowExposed(&w));
        w.Ui().points->setText("20");
        w.Compute();
        QTRY_VERIFY_WITH_TIMEOUT(!w.Busy(), 30000);
        variant = Variant::A2B; // changed in the main window after the sweep
        QVERIFY(w.Ui().inputs->text().startsWith(QStringLiteral("Кривые: A, нагрузка Qn(t)")));
        ResponseChartView* panel = w.Ui().panels[1];
        const QPoint at = panel->chart()->plotArea().center().toPoint();
        QTest::mouseClick(panel->viewport(), Qt::LeftButton, {}, at);
        const double expected = panel->chart()->mapToValue(at).x();
        QVERIFY(std::fabs(chosen - expected) < 1e-9 * 1000);
        QVERIFY(chosen > 100 && chosen < 900);
        // One pixel of a 1000 rad/s axis some hundreds of pixels wide.
        QVERIFY2(step > 0.5 && step < 5, qPrintable(QString::number(step)));
        QVERIFY(clicked.variant == Variant::A); // the curves' inputs, not the main window's now
    }

    void malformedRangeIsReportedAndNothingStarts_data()
    {
        QTest::addColumn<Language>("language");
        QTest::addColumn<QStringList>("messages");
        QTest::newRow("Russian") << Language::Russian
                                 << QStringList({"Поле «до»: «1e3x» — не число.",
                                                 "Поле «точек»: нужно целое число от 2 до 1000000.",
                                                 "Поле «до»: частота должна быть больше, чем в поле «w от»."});
        QTest::newRow("English") << Language::English
                                 << QStringList({"Field “to”: «1e3x» — not a number.",
                                                 "Field “points”: a whole number from 2 to 1000000 is needed.",
                                                 "Field “to”: the frequency must be larger than in the field “w from”."});
    }
    void malformedRangeIsReportedAndNothingStarts()
    {
        QFETCH(Language, language);
        QFETCH(QStringList, messages);
        UseLanguage(language);
        FrequencyResponseWindow w(prompts_, RunsOf(Variant::A), nullptr);
        w.Ui().to->setText("1e3x");
        w.Compute();
        QVERIFY(!w.Busy());
        w.Ui().to->setText("100");
        w.Ui().points->setText("2.5");
        w.Compute();
        w.Ui().points->setText("20");
        w.Ui().from->setText("200");
        w.Compute();
        w.Ui().from->setText("0");
        w.Ui().logSpacing->setChecked(true); // moves "w от" above 0
        w.Compute();
        QVERIFY(w.Busy());
        QCOMPARE(w.Ui().from->text(), QStringLiteral("0.1"));
        QTRY_VERIFY_WITH_TIMEOUT(!w.Busy(), 30000);
        QCOMPARE(errors_, messages);
    }

    void savesTheCurvesAsCsvAndReportsAnUnwritablePath()
    {
        QTemporaryDir dir;
        QString& target = prompts_.savePath;
        target = dir.filePath("response.csv");
        FrequencyResponseWindow w(prompts_, RunsOf(Variant::AB), nullptr);
        w.Ui().points->setText("5");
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

    // In a comma locale every number the window writes has a comma; the read-out over a panel
    // names the curve nearest the cursor, its value with its unit and the frequency to a pixel.
    void commaLocaleAndTheReadOut()
    {
        QLocale::setDefault(QLocale(QLocale::Russian, QLocale::Russia));
        FrequencyResponseWindow w(prompts_, RunsOf(Variant::A), nullptr);
        QVERIFY(ShownAfterASweep(w));
        QCOMPARE(w.Ui().naturalFrequencies->item(1)->text(), QStringLiteral("49,625327 (тонов: 2)"));
        for (const ResponseChartView* panel : w.Ui().panels)
            QCOMPARE(panel->chart()->locale().decimalPoint(), QStringLiteral(","));

        // Over the Wn curve of the displacements' panel, at its 100th point.
        ResponseChartView* panel = w.Ui().panels[0];
        const SweptPoint& p = w.Points()[100];
        const QPoint at = panel->chart()->mapToPosition(QPointF(p.w, p.maxima[0])).toPoint();
        QTest::mouseMove(panel->viewport(), at);
        const QString readOut = w.Ui().readOut->text();
        QVERIFY2(QRegularExpression(QStringLiteral("^Wn = \\d,\\d\\de-0\\d м при w = \\d+(,\\d+)? рад/с$"))
                     .match(readOut)
                     .hasMatch(),
                 qPrintable(readOut));
        QVERIFY(errors_.isEmpty());
    }

    // The frequency axis turns logarithmic and back over curves computed from 0, with the
    // window on the screen: the point at 0 leaves the logarithmic axis, the rest is drawn.
    void theFrequencyScaleChangesOverShownCurves()
    {
        FrequencyResponseWindow w(prompts_, RunsOf(Variant::A), nullptr);
        QVERIFY(ShownAfterASweep(w));
        const int drawn = w.CurveSeries(0).front()->count();
        w.Ui().logAxis->setChecked(true);
        QVERIFY(!w.grab().isNull());
        QVERIFY(AllDrawnFinite(w));
        QCOMPARE(w.CurveSeries(0).front()->count(), drawn - 1);
        w.Ui().logAxis->setChecked(false);
        QVERIFY(!w.grab().isNull());
        QCOMPARE(w.CurveSeries(0).front()->count(), drawn);
        QVERIFY(errors_.isEmpty());
    }

    // Ctrl+Shift+S: the panels as a vector figure, their texts kept as text.
    void savesTheChartAsAFigure()
    {
        QTemporaryDir dir;
        prompts_.savePath = dir.filePath("response.svg");
        FrequencyResponseWindow w(prompts_, RunsOf(Variant::A), nullptr);
        QVERIFY(ShownAfterASweep(w));
        QTest::keyClick(&w, Qt::Key_S, Qt::ControlModifier | Qt::ShiftModifier);
        QFile file(prompts_.savePath);
        QVERIFY(file.open(QIODevice::ReadOnly));
        const QString svg = QString::fromUtf8(file.readAll());
        QVERIFY(svg.startsWith("<?xml") && svg.contains("<svg"));
        for (const char* title : {"Перемещения, м", "Углы, рад", "Силы, Н", "Моменты, Н·м"})
            QVERIFY2(svg.contains(QString::fromUtf8(title)), title);
        QVERIFY(svg.contains(QStringLiteral("49.63"))); // a resonance's label
        QVERIFY(errors_.isEmpty());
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
        FrequencyResponseWindow w(prompts_, RunsOf(Variant::A), nullptr);
        w.Ui().from->setText(from);
        w.Ui().to->setText(to);
        w.Ui().points->setText(points);
        w.Ui().logSpacing->setChecked(logarithmic);
        w.Compute();
        QTRY_VERIFY_WITH_TIMEOUT(!w.Busy(), 60000);

        QCOMPARE(errors_.size(), refused ? 1 : 0);
        QVERIFY(w.Ui().compute->isEnabled());
        QVERIFY(w.Found().found.empty());
        QVERIFY(AllDrawnFinite(w));
        QStringList shown{w.Ui().status->text()};
        for (int i = 0; i < w.Ui().naturalFrequencies->count(); ++i)
            shown << w.Ui().naturalFrequencies->item(i)->text();
        for (const QString& text : shown)
            QVERIFY2(!text.contains("inf") && !text.contains("nan"), qPrintable(text));
        if (!refused) {
            QCOMPARE(AllSeries(w).size(), 0);
            // The heading, the range that could not be counted, and the failure.
            QCOMPARE(w.Ui().naturalFrequencies->count(), 3);
            QVERIFY(w.Ui().naturalFrequencies->item(1)->text().startsWith(
                QStringLiteral("Не удалось сосчитать собственные частоты")));
            QVERIFY(w.Ui().naturalFrequencies->item(2)->text().contains(QStringLiteral("(переполнение в арифметике с плавающей точкой), точек: 2000")));
            QVERIFY(w.Ui().status->text().contains(QStringLiteral("резонансов 0. Не рассчитано точек: 2000.")));
        }
    }

    // What stops the background computation as a whole comes to the window as a message; the
    // window is ready for the next computation.
    void workerFaultIsReportedAndTheWindowStaysUsable_data()
    {
        QTest::addColumn<std::function<SweepSource()>>("evaluators");
        QTest::addColumn<QString>("message");
        QTest::newRow("an evaluator out of memory at a point")
            << Runs([] {
                   return EvaluatorFactory([] { return std::make_unique<OutOfMemoryAt>(1500); });
               })
            << "Для этого расчёта не хватает памяти.";
        QTest::newRow("the factory failing on the worker")
            << Runs([] {
                   return EvaluatorFactory([]() -> std::unique_ptr<PointEvaluator> {
                       throw std::runtime_error("no room for another evaluator");
                   });
               })
            << "no room for another evaluator";
    }

    void workerFaultIsReportedAndTheWindowStaysUsable()
    {
        QFETCH(std::function<SweepSource()>, evaluators);
        QFETCH(QString, message);
        FrequencyResponseWindow w(prompts_, evaluators, nullptr);
        w.Ui().from->setText("1");
        w.Ui().to->setText("2000");
        w.Compute();
        QTRY_VERIFY_WITH_TIMEOUT(!w.Busy(), 30000);
        QCOMPARE(errors_, QStringList{message});
        QVERIFY(w.Points().empty());
        QVERIFY(ListedResonances(w.Ui().naturalFrequencies).isEmpty());
        QVERIFY(w.Ui().compute->isEnabled());
        QVERIFY(!w.Ui().cancel->isEnabled());
        w.Compute();
        QTRY_VERIFY_WITH_TIMEOUT(!w.Busy(), 30000);
        QCOMPARE(errors_.size(), 2);
    }

    void aWorkerThatCannotStartIsReported()
    {
        FrequencyResponseWindow w(prompts_, RunsOf(Variant::A), nullptr);
        {
            NoNewThreads noThreads;
            w.Compute();
        }
        QVERIFY(!w.Busy());
        QCOMPARE(errors_.size(), 1);
        QVERIFY2(errors_[0].startsWith(QStringLiteral("Расчёт не удалось запустить: ")), qPrintable(errors_[0]));
        QVERIFY(w.Ui().compute->isEnabled());
        QVERIFY(!w.Ui().cancel->isEnabled());
        w.Ui().points->setText("20");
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
