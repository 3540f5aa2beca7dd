#include "gui/ErrorReport.h"
#include "gui/FileExport.h"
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

#include <cmath>

namespace {

RunSettings SettingsOf(int variant)
{
    RunSettings s;
    s.variant = variant;
    return s;
}

} // namespace

class FrequencyResponseWindowTest : public QObject {
    Q_OBJECT

private slots:
    // Numbers with a full stop, whatever the machine's locale.
    void initTestCase() { QLocale::setDefault(QLocale::c()); }

    void init()
    {
        errors_.clear();
        previous_ = SetErrorReporter([this](const QString& m) { errors_ << m; });
    }
    void cleanup() { SetErrorReporter(previous_); }

    void sweepCompletesMarksResonancesAndDraws()
    {
        FrequencyResponseWindow w([] { return SettingsOf(VariantA); }, nullptr);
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
        RunSettings s = SettingsOf(VariantA);
        s.QM = 2;
        FrequencyResponseWindow w([s] { return s; }, nullptr);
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
        FrequencyResponseWindow w([] { return SettingsOf(VariantA3B); }, nullptr);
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
        FrequencyResponseWindow w([] { return SettingsOf(VariantA); }, [&](double f) { chosen = f; });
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
        FrequencyResponseWindow w([] { return SettingsOf(VariantA); }, nullptr);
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
        QString target = dir.filePath("response.csv");
        const SavePathChooser previous =
            SetSavePathChooser([&](QWidget*, const QString&, const QString&, const QString&) { return target; });
        FrequencyResponseWindow w([] { return SettingsOf(VariantAB); }, nullptr);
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
        SetSavePathChooser(previous);
    }

private:
    QStringList errors_;
    ErrorReporter previous_;
};

QTEST_MAIN(FrequencyResponseWindowTest)
#include "frequency_response_window_test.moc"
