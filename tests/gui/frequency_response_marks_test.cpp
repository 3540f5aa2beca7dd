// The natural frequencies on the frequency response: their marks and labels under a zoom, a new
// sweep and a change of unit, the list's headings, and Enter during a sweep.

#include "SweepFixtures.h"

#include "RecordingPrompts.h"
#include "display/NumberText.h"
#include "gui/FrequencyResponseWindow.h"
#include "gui/ResponseChartView.h"
#include "model/Structures.h"

#include <QApplication>
#include <QChart>
#include <QCheckBox>
#include <QFontMetricsF>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QLineSeries>
#include <QLocale>
#include <QLogValueAxis>
#include <QMouseEvent>
#include <QScatterSeries>
#include <QTest>
#include <QValueAxis>

#include <chrono>
#include <cmath>
#include <thread>

namespace {

constexpr double TwoPi = 6.283185307179586;

std::function<SweepSource()> RunsOf(const Variant& variant)
{
    return [&variant] {
        RunSettings s;
        s.variant = variant;
        return SweepSource{s, VariantEvaluatorFactory(s)};
    };
}

// A label written over the first panel: its text and where it stands, in pixels.
struct ShownLabel {
    QString text;
    double left, right, y;
};

// The labels of the natural frequencies, all of them and those shown.
QList<QScatterSeries*> Labels(const FrequencyResponseWindow& w)
{
    QList<QScatterSeries*> labels;
    for (QAbstractSeries* series : w.Ui().panels[0]->chart()->series())
        if (auto* label = qobject_cast<QScatterSeries*>(series))
            labels << label;
    return labels;
}
QList<ShownLabel> ShownLabels(const FrequencyResponseWindow& w)
{
    QList<ShownLabel> shown;
    for (QScatterSeries* label : Labels(w)) {
        if (!label->isVisible())
            continue;
        const QPointF at = w.Ui().panels[0]->chart()->mapToPosition(label->at(0), label);
        const double width = QFontMetricsF(label->pointLabelsFont()).horizontalAdvance(label->pointLabelsFormat());
        shown << ShownLabel{label->pointLabelsFormat(), at.x() - width / 2, at.x() + width / 2, at.y()};
    }
    return shown;
}

// The lines of the natural frequencies in a panel that are shown.
int ShownMarkers(const FrequencyResponseWindow& w, int panel)
{
    int shown = 0;
    for (QAbstractSeries* series : w.Ui().panels[panel]->chart()->series())
        if (auto* line = qobject_cast<QLineSeries*>(series))
            shown += line->isVisible() && line->count() == 2 && line->at(0).x() == line->at(1).x();
    return shown;
}

QStringList ListTexts(const QListWidget* list)
{
    QStringList texts;
    for (int i = 0; i < list->count(); ++i)
        texts << list->item(i)->text();
    return texts;
}

int ListedFrequencies(const QListWidget* list)
{
    int listed = 0;
    for (int i = 0; i < list->count(); ++i)
        listed += list->item(i)->data(Qt::UserRole).isValid();
    return listed;
}

QValueAxis* FrequencyAxis(const FrequencyResponseWindow& w, int panel)
{
    return static_cast<QValueAxis*>(w.Ui().panels[panel]->chart()->axes(Qt::Horizontal).front());
}
QAbstractAxis* AmplitudeAxis(const FrequencyResponseWindow& w, int panel)
{
    return w.Ui().panels[panel]->chart()->axes(Qt::Vertical).front();
}

// The cursor moved over a panel to pos, no button held (sent to the panel straight: QTest moves
// the system's cursor, which reaches the window later, if at all).
void MoveOver(ResponseChartView* panel, QPointF pos)
{
    QMouseEvent move(QEvent::MouseMove, pos, panel->viewport()->mapToGlobal(pos), Qt::NoButton, Qt::NoButton,
                     Qt::NoModifier);
    QApplication::sendEvent(panel->viewport(), &move);
}

// The response of PoleEvaluator, slowly: a sweep that is still running when a test acts.
class SlowPoles : public PoleEvaluator {
public:
    ResponsePoint Evaluate(double w) override
    {
        std::this_thread::sleep_for(std::chrono::microseconds(500));
        return PoleEvaluator::Evaluate(w);
    }
};

} // namespace

class FrequencyResponseMarksTest : public QObject {
    Q_OBJECT

private slots:
    void init()
    {
        QLocale::setDefault(QLocale::c());
        prompts_.errors.clear();
    }

    // "a3b" from 0 to 20000 rad/s has some thirty natural frequencies: their labels would run
    // together, so only those that fit are written, none over another, while the list keeps
    // them all. A zoom moves the labels and lines with the curves and hides those outside; the
    // cursor over a line reads out its frequency.
    void labelsAreThinnedFollowAZoomAndReadOut()
    {
        Variant variant = Variant::A3B;
        FrequencyResponseWindow w(prompts_, RunsOf(variant), nullptr);
        w.resize(1000, 760);
        w.show();
        QVERIFY(QTest::qWaitForWindowExposed(&w));
        w.Ui().to->setText("20000");
        w.Compute();
        QTRY_VERIFY_WITH_TIMEOUT(!w.Busy(), 120000);
        const std::vector<NaturalFrequency>& found = w.Found().found;
        QVERIFY2(found.size() > 25, qPrintable(QString::number(found.size())));
        QCOMPARE(ListedFrequencies(w.Ui().naturalFrequencies), int(found.size()));
        QCOMPARE(Labels(w).size(), int(found.size()));

        // Written in up to two rows, none overlapping another of its row, within the window.
        const QList<ShownLabel> shown = ShownLabels(w);
        QVERIFY2(shown.size() >= 8 && shown.size() < int(found.size()), qPrintable(QString::number(shown.size())));
        for (int i = 0; i < shown.size(); ++i) {
            QVERIFY(shown[i].left >= 0 && shown[i].right <= w.Ui().panels[0]->width());
            for (int j = i + 1; j < shown.size(); ++j)
                if (std::fabs(shown[i].y - shown[j].y) < 1)
                    QVERIFY2(shown[i].right <= shown[j].left || shown[j].right <= shown[i].left,
                             qPrintable(shown[i].text + " " + shown[j].text));
        }

        // A zoom on the highest resonance below 1000: its label over its line, at the
        // pixel the axis maps it to; the lines and labels outside the range hidden.
        const NaturalFrequency* f = nullptr;
        for (const NaturalFrequency& n : found)
            if (n.w < 1000 && n.excitation == Excitation::Excited)
                f = &n;
        QVERIFY(f);
        FrequencyAxis(w, 0)->setRange(f->w - 10, f->w + 10);
        QVERIFY(ShownMarkers(w, 1) >= 1 && ShownMarkers(w, 1) <= 2);
        const QList<ShownLabel> zoomed = ShownLabels(w);
        QCOMPARE(zoomed.size(), ShownMarkers(w, 1));
        QChart* chart = w.Ui().panels[0]->chart();
        const double at = chart->mapToPosition(QPointF(f->w, 1)).x();
        QVERIFY(at > chart->plotArea().left() && at < chart->plotArea().right());
        bool over = false;
        for (const ShownLabel& label : zoomed)
            over |= label.text == QString::fromStdString(FormatSignificant(f->w, 4, '.')) &&
                    std::fabs((label.left + label.right) / 2 - at) < 0.5;
        QVERIFY(over);

        // The cursor on the line in another panel: the frequency as the list gives it.
        ResponseChartView* panel = w.Ui().panels[2];
        const QPointF line = panel->chart()->mapToPosition(QPointF(f->w, 1));
        MoveOver(panel, QPointF(line.x(), panel->chart()->plotArea().center().y()));
        QVERIFY2(w.Ui().readOut->text().startsWith(QStringLiteral("Резонанс: w = %1 рад/с")
                                                  .arg(QString::fromStdString(FormatSignificant(f->w, 8, '.')))),
                 qPrintable(w.Ui().readOut->text()));
        QVERIFY(prompts_.errors.isEmpty());
    }

    // A new sweep, of another structure, takes away the last one's lines, labels and list at
    // once, before its own points come; also where the sweep before was cancelled.
    void aNewSweepClearsTheLastOnesMarksAtOnce_data()
    {
        QTest::addColumn<bool>("cancelFirst");
        QTest::newRow("after a finished sweep") << false;
        QTest::newRow("after a cancelled sweep") << true;
    }
    void aNewSweepClearsTheLastOnesMarksAtOnce()
    {
        QFETCH(bool, cancelFirst);
        Variant variant = Variant::A;
        FrequencyResponseWindow w(prompts_, RunsOf(variant), nullptr);
        w.Ui().points->setText("200");
        w.Compute();
        QTRY_VERIFY_WITH_TIMEOUT(!w.Busy(), 60000);
        QCOMPARE(Labels(w).size(), 3); // 49.63, 309.8, 860.8
        variant = Variant::A3B;
        w.Ui().points->setText("1000000");
        w.Compute();
        if (cancelFirst) {
            w.Cancel();
            w.Ui().points->setText("2000");
            w.Compute();
        }
        QVERIFY(w.Busy());
        QCOMPARE(Labels(w).size(), 0);
        QCOMPARE(ShownMarkers(w, 0), 0);
        QCOMPARE(ListedFrequencies(w.Ui().naturalFrequencies), 0);
        QVERIFY(w.Ui().inputs->text().startsWith(QStringLiteral("Кривые: a3b")));
        w.Cancel();
        QTRY_VERIFY_WITH_TIMEOUT(!w.Cancelling(), 60000);
    }

    // A right click zooms out by the frequency only, and no further than the range computed;
    // a double click and Home show it whole.
    void zoomOutStopsAtTheComputedRange()
    {
        Variant variant = Variant::A;
        FrequencyResponseWindow w(prompts_, RunsOf(variant), nullptr);
        w.resize(1000, 760);
        w.show();
        QVERIFY(QTest::qWaitForWindowExposed(&w));
        w.Ui().points->setText("200");
        w.Compute();
        QTRY_VERIFY_WITH_TIMEOUT(!w.Busy(), 60000);
        QCOMPARE(FrequencyAxis(w, 3)->min(), 0.0);
        QCOMPARE(FrequencyAxis(w, 3)->max(), 1000.0);
        const double bottom = static_cast<QLogValueAxis*>(AmplitudeAxis(w, 0))->min();
        ResponseChartView* panel = w.Ui().panels[0];
        const QPoint middle = panel->chart()->plotArea().center().toPoint();

        FrequencyAxis(w, 0)->setRange(400, 500); // as a drag zooms
        QTest::mouseClick(panel->viewport(), Qt::RightButton, {}, middle);
        QCOMPARE(FrequencyAxis(w, 3)->min(), 350.0);
        QCOMPARE(FrequencyAxis(w, 3)->max(), 550.0);
        for (int i = 0; i < 4; ++i)
            QTest::mouseClick(panel->viewport(), Qt::RightButton, {}, middle);
        for (int p = 0; p < w.PanelCount; ++p) {
            QCOMPARE(FrequencyAxis(w, p)->min(), 0.0);
            QCOMPARE(FrequencyAxis(w, p)->max(), 1000.0);
        }
        QCOMPARE(static_cast<QLogValueAxis*>(AmplitudeAxis(w, 0))->min(), bottom);

        FrequencyAxis(w, 0)->setRange(400, 500);
        QTest::mouseDClick(panel->viewport(), Qt::LeftButton, {}, middle);
        QCOMPARE(FrequencyAxis(w, 1)->min(), 0.0);
        QCOMPARE(FrequencyAxis(w, 1)->max(), 1000.0);

        FrequencyAxis(w, 0)->setRange(400, 500);
        QTest::keyClick(panel, Qt::Key_Home);
        QCOMPARE(FrequencyAxis(w, 2)->min(), 0.0);
        QCOMPARE(FrequencyAxis(w, 2)->max(), 1000.0);
        QCOMPARE(ShownMarkers(w, 2), 3);
        QVERIFY(prompts_.errors.isEmpty());
    }

    // "Гц" after a run: the list's heading and values, the axis, the labels and the read-out in
    // Hz (f = w / 2π); back in rad/s when unticked. A selected entry still gives rad/s.
    void hertzChangesEveryFrequencyShown()
    {
        Variant variant = Variant::A;
        FrequencyResponseWindow w(prompts_, RunsOf(variant), nullptr);
        w.resize(1000, 760);
        w.show();
        QVERIFY(QTest::qWaitForWindowExposed(&w));
        w.Ui().points->setText("200");
        w.Compute();
        QTRY_VERIFY_WITH_TIMEOUT(!w.Busy(), 60000);
        const double first = w.Found().found.front().w;
        auto expect = [&](const QString& unit, const QString& symbol, double scale) {
            QCOMPARE(w.Ui().naturalFrequencies->item(0)->text(), QStringLiteral("Резонансы, %1:").arg(unit));
            QCOMPARE(w.Ui().naturalFrequencies->item(1)->text(),
                     QString::fromStdString(FormatSignificant(first / scale, 8, '.')) + " (тонов: 2)");
            QCOMPARE(FrequencyAxis(w, 3)->titleText(), QStringLiteral("%1, %2").arg(symbol, unit));
            QCOMPARE(Labels(w).front()->pointLabelsFormat(), QString::fromStdString(FormatSignificant(first / scale, 4, '.')));
            QCOMPARE(FrequencyAxis(w, 3)->max(), 1000 / scale);
            ResponseChartView* panel = w.Ui().panels[0];
            const SweptPoint& p = w.Points()[100];
            MoveOver(panel, panel->chart()->mapToPosition(QPointF(p.w / scale, p.maxima[0])));
            QVERIFY2(w.Ui().readOut->text().contains(QStringLiteral(" при %1 = ").arg(symbol)) &&
                         w.Ui().readOut->text().endsWith(" " + unit),
                     qPrintable(w.Ui().readOut->text()));
        };
        w.Ui().hz->setChecked(true);
        expect(QStringLiteral("Гц"), QStringLiteral("f"), TwoPi);
        double selected = 0;
        w.ModeSelected = [&](const NaturalFrequency& f, int) { selected = f.w; };
        w.Ui().naturalFrequencies->setCurrentRow(1);
        QCOMPARE(selected, first);
        w.Ui().hz->setChecked(false);
        expect(QStringLiteral("рад/с"), QStringLiteral("w"), 1);
        QVERIFY(prompts_.errors.isEmpty());
    }

    // Enter in a field with a new range while a sweep runs cancels it and computes the new
    // range; the same range goes on computing, and a wrong one is refused without stopping it.
    void enterDuringASweep()
    {
        FrequencyResponseWindow w(prompts_, [] {
            return SweepSource{RunSettings{}, [] { return std::make_unique<SlowPoles>(); }};
        }, nullptr);
        w.Ui().to->setText("10");
        w.Ui().points->setText("4000");
        w.Compute();
        QVERIFY(w.Busy());
        QTest::keyClick(w.Ui().to, Qt::Key_Return); // the same range
        QCOMPARE(w.Ui().status->text(), QStringLiteral("Расчёт..."));
        QVERIFY(!w.Cancelling());
        w.Ui().to->setText("1e3x");
        QTest::keyClick(w.Ui().to, Qt::Key_Return);
        QCOMPARE(prompts_.errors, QStringList{QStringLiteral("Поле «до»: «1e3x» — не число.")});
        QVERIFY(w.Busy() && !w.Cancelling());
        w.Ui().to->setText("20");
        w.Ui().points->setText("300");
        QTest::keyClick(w.Ui().points, Qt::Key_Return);
        QVERIFY(w.Busy());
        QVERIFY(w.Cancelling());
        QTRY_VERIFY_WITH_TIMEOUT(!w.Busy() && !w.Cancelling(), 60000);
        QCOMPARE(w.Points().size(), size_t(300));
        QCOMPARE(w.Points().back().w, 20.0);
        QVERIFY(w.Ui().status->text().startsWith(QStringLiteral("Готово: 300 точек")));
        QCOMPARE(prompts_.errors.size(), 1);
    }

    // What the search could not count, and the natural frequencies whose excitation it could
    // not tell, in the list and the status line, in the unit shown.
    void uncountedPartsAndUnknownExcitationAreListed()
    {
        NaturalFrequencySearch result;
        result.counted = true;
        result.found = {{10, 10, 10, 1, Excitation::Excited},
                        {20, 20, 20, 1, Excitation::NotExcited},
                        {30, 30, 30, 2, Excitation::Unknown}};
        result.uncounted = {{40, 60, "Floating point overflow"}};
        FrequencyResponseWindow w(prompts_, [result] {
            SweepSource source{RunSettings{}, [] { return std::make_unique<PoleEvaluator>(); }};
            source.findNaturalFrequencies = [result](double, double, const EvaluatorFactory&, SweepControl&, int) {
                return result;
            };
            return source;
        }, nullptr);
        w.Ui().to->setText("100");
        w.Ui().points->setText("50");
        w.Compute();
        QTRY_VERIFY_WITH_TIMEOUT(!w.Busy(), 60000);
        const QString uncounted = QStringLiteral("Не удалось сосчитать собственные частоты от %1 до %2 %3 "
                                                 "(переполнение в арифметике с плавающей точкой): там они найдены просмотром и "
                                                 "могут быть пропущены.");
        QCOMPARE(ListTexts(w.Ui().naturalFrequencies),
                 QStringList({QStringLiteral("Резонансы, рад/с:"), "10", QStringLiteral("Не возбуждаются нагрузкой, рад/с:"),
                              "20", QStringLiteral("Возбуждение не определено, рад/с:"), QStringLiteral("30 (тонов: 2)"),
                              QStringLiteral("    тон 2 из 2"), uncounted.arg("40", "60", QStringLiteral("рад/с"))}));
        QVERIFY2(w.Ui().status->text().startsWith(QStringLiteral("Готово: 50 точек, резонансов 1.")), qPrintable(w.Ui().status->text()));
        QVERIFY(w.Ui().status->text().contains(QStringLiteral("возбуждение которых не определено: 1.")));
        QVERIFY(w.Ui().status->text().endsWith(uncounted.arg("40", "60", QStringLiteral("рад/с"))));

        w.Ui().hz->setChecked(true);
        const QString inHz = uncounted.arg(QString::fromStdString(FormatSignificant(40 / TwoPi, 6, '.')),
                                           QString::fromStdString(FormatSignificant(60 / TwoPi, 6, '.')),
                                           QStringLiteral("Гц"));
        QCOMPARE(w.Ui().naturalFrequencies->item(w.Ui().naturalFrequencies->count() - 1)->text(), inHz);
        QVERIFY2(w.Ui().status->text().endsWith(inHz), qPrintable(w.Ui().status->text()));
        QVERIFY(prompts_.errors.isEmpty());
    }

private:
    RecordingPrompts prompts_;
};

QTEST_MAIN(FrequencyResponseMarksTest)
#include "frequency_response_marks_test.moc"
