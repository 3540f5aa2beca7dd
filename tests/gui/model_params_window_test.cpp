// The model's parameters opened with F7: the next run and the picture's box use what is applied,
// an invalid field is named and keeps the value in force, the defaults come back at a button.

#include "CoreRun.h"
#include "RunningProgram.h"

#include "display/RecordingCanvas.h"
#include "gui/ModelParamsWindow.h"
#include "gui/WindowLanguage.h"
#include "model/EditableParams.h"

#include <QLabel>
#include <QLineEdit>

#include <algorithm>
#include <memory>
#include <string>

namespace {

// The texts of the picture's parameter box as the window draws it now.
std::vector<std::string> BoxTexts(MainWindow& ww)
{
    RecordingCanvas canvas;
    DrawCaption(canvas, ww.PictureInput());
    std::vector<std::string> texts;
    for (const RecordedText& text : canvas.Texts())
        texts.push_back(text.text);
    return texts;
}

bool Holds(const std::vector<std::string>& texts, const std::string& text)
{
    return std::find(texts.begin(), texts.end(), text) != texts.end();
}

} // namespace

Q_DECLARE_METATYPE(Language)

class ModelParamsWindowTest : public QObject {
    Q_OBJECT

    std::unique_ptr<RunningProgram> program;

    ModelParamsWindow& PressF7()
    {
        QTest::keyClick(&program->main, Qt::Key_F7);
        ModelParamsWindow* window = program->later.ModelParams();
        Q_ASSERT(window);
        return *window;
    }
    static void Type(ModelParamsWindow& window, int row, const QString& text)
    {
        window.Field(row)->setText(text);
    }

private slots:
    void init() { QVERIFY(StartProgram(program)); }
    void cleanup()
    {
        program.reset();
        UseLanguage(Language::Russian);
    }

    // A window of its own in front of the main window, without blocking it; each field with its
    // unit, holding the values in force.
    void F7ShowsTheValuesInForceWithTheirUnits()
    {
        MainWindow& ww = program->main;
        QCOMPARE(program->modelParamsHint->text(), QStringLiteral("F7 - Параметры модели"));
        QVERIFY(program->modelParamsHint->isVisible());
        QVERIFY(program->modelParamsHint->geometry().intersected(program->responseHint->geometry()).isEmpty());
        ModelParamsWindow& window = PressF7();
        QVERIFY(window.isVisible());
        QVERIFY(window.isWindow());
        QCOMPARE(window.parentWidget(), &ww);
        QVERIFY(!window.isModal());
        QVERIFY(QTest::qWaitForWindowExposed(&window));
        const QImage shown = window.grab().toImage();
        QVERIFY(shown.pixel(window.Field(0)->geometry().center()) != qRgb(0, 0, 0));

        const QStringList values = {"0.006", "4.5e-08", "2.1e+11", "1.6e+11", "7800", "999"};
        const QStringList units = {"м²", "м⁴", "Н/м²", "Н/м²", "кг/м³", "Н"};
        for (int i = 0; i < 6; ++i) {
            QCOMPARE(window.Field(i)->text(), values[i]);
            QCOMPARE(window.Unit(i)->text(), units[i]);
        }
        // A moment load's amplitude is in N*m, while the window is open too.
        RunningProgram::Click(program->loadSelector, 1);
        QCOMPARE(window.Unit(5)->text(), QStringLiteral("Н·м"));
        RunningProgram::Click(program->loadSelector, 3);
        QCOMPARE(window.Unit(5)->text(), QStringLiteral("Н"));
        QVERIFY(program->errors.isEmpty());
    }

    // Applying runs the main window with the values; its box shows them in its formats, and a
    // run after that keeps them. Numbers carry the locale's separator; a full stop typed is read.
    void AppliedValuesMakeTheNextRuns()
    {
        MainWindow& ww = program->main;
        LocaleScope locale(CommaLocale());
        program->KeyInEw("40", Qt::Key_Return);
        ModelParamsWindow& window = PressF7();
        QCOMPARE(window.Field(0)->text(), QStringLiteral("0,006"));
        Type(window, 0, "0,004");
        Type(window, 1, "3e-8");
        Type(window, 2, "7e10");
        Type(window, 3, "2,6e10");
        Type(window, 4, "2700");
        Type(window, 5, "12.5"); // a full stop is read as the separator too
        QTest::keyClick(window.Field(5), Qt::Key_Return); // Enter applies
        QVERIFY2(program->errors.isEmpty(), qPrintable(program->errors.join('\n')));

        ModelParams params;
        params.So = 0.004;
        params.Jo = 3e-8;
        params.Eo = 7e10;
        params.Go = 2.6e10;
        params.Po = 2700;
        params.Q = 12.5;
        QCOMPARE(ww.Inputs().params.Q, 12.5);
        QVERIFY(SameTable(ww.Results(), CoreRun(0, 40, {{}, params, 0})));
        const std::vector<std::string> box = BoxTexts(ww);
        for (const char* text : {"Qn= 012 N;", "So= 4,00e-03 m^2;", "Jo= 3,00e-08 m^4;",
                                 "Eo= 7,00e+10 N/m^2;", "Po= 2,70e+03 kg/m^3;"})
            QVERIFY2(Holds(box, text), text);

        RunningProgram::Click(program->variantSelector, 5);
        RunningProgram::Click(program->loadSelector, 2);
        QVERIFY(SameTable(ww.Results(), CoreRun(5, 40, {{}, params, 2})));
        QVERIFY(program->errors.isEmpty());
    }

    // Each bad text: the message names the field, the field gets back the value in force, and
    // nothing changes, not even the valid fields' values, until the next apply.
    void AnInvalidFieldIsNamedAndKeepsTheValueInForce_data()
    {
        QTest::addColumn<Language>("language");
        QTest::addColumn<int>("row");
        QTest::addColumn<QString>("text");
        QTest::addColumn<QString>("message");
        const Language ru = Language::Russian, en = Language::English;
        QTest::newRow("area zero") << ru << 0 << "0" << "Площадь сечения So: «0» — нужно число больше 0.";
        QTest::newRow("inertia negative") << ru << 1 << "-4.5e-8" << "Jo: «-4.5e-8» — нужно число больше 0.";
        QTest::newRow("young not a number") << ru << 2 << "abc" << "Модуль упругости Eo: «abc» — не число.";
        QTest::newRow("shear empty") << ru << 3 << "" << "Модуль сдвига Go: «» — не число.";
        QTest::newRow("shear beyond the largest double")
            << ru << 3 << "1e400" << "Модуль сдвига Go: «1e400» — число слишком велико или слишком мало по модулю.";
        QTest::newRow("density a line break") << ru << 4 << "7800\n1" << "Плотность Po: «7800\\n1» — не число.";
        QTest::newRow("amplitude with the other separator") << ru << 5 << "9,5" << "Q: «9,5»";
        QTest::newRow("amplitude negative") << ru << 5 << "-1" << "Q: «-1» — нужно число больше 0.";
        QTest::newRow("English, area zero") << en << 0 << "0" << "Cross-section area So: «0» — a number above 0 is needed.";
        QTest::newRow("English, young not a number") << en << 2 << "abc" << "Young's modulus Eo: «abc» — not a number.";
        QTest::newRow("English, shear beyond the largest double")
            << en << 3 << "1e400" << "Shear modulus Go: «1e400» — the number is too large or too small in magnitude.";
        QTest::newRow("English, density a line break") << en << 4 << "7800\n1" << "Density Po: «7800\\n1» — not a number.";
        QTest::newRow("English, amplitude negative") << en << 5 << "-1" << "Q: «-1» — a number above 0 is needed.";
    }
    void AnInvalidFieldIsNamedAndKeepsTheValueInForce()
    {
        QFETCH(Language, language);
        UseLanguage(language); // the windows made anew in it
        QVERIFY(StartProgram(program));
        QFETCH(int, row);
        QFETCH(QString, text);
        QFETCH(QString, message);
        MainWindow& ww = program->main;
        program->ClickStart();
        const ResultTable before = ww.Results();
        ModelParamsWindow& window = PressF7();
        const QString inForce = window.Field(row)->text();
        const int other = row == 2 ? 4 : 2;
        Type(window, other, "1e5");
        Type(window, row, text);
        QTest::mouseClick(window.applyButton, Qt::LeftButton);

        QCOMPARE(program->errors.size(), 1);
        QVERIFY2(program->errors[0].contains(message), qPrintable(program->errors[0]));
        QCOMPARE(window.Field(row)->text(), inForce);
        QCOMPARE(window.Field(other)->text(), QStringLiteral("1e5"));
        QCOMPARE(ww.Inputs().params.*EditableParams[row].member, ModelParams{}.*EditableParams[row].member);
        QCOMPARE(ww.Inputs().params.*EditableParams[other].member, ModelParams{}.*EditableParams[other].member);
        QVERIFY(SameTable(ww.Results(), before));
    }

    void SeveralInvalidFieldsAreNamedInOneMessage()
    {
        ModelParamsWindow& window = PressF7();
        Type(window, 0, "x");
        Type(window, 4, "-1");
        QTest::mouseClick(window.applyButton, Qt::LeftButton);
        QCOMPARE(program->errors.size(), 1);
        const QStringList lines = program->errors[0].split('\n');
        QCOMPARE(lines.size(), 2);
        QCOMPARE(lines[0], QStringLiteral("Площадь сечения So: «x» — не число."));
        QCOMPARE(lines[1], QStringLiteral("Плотность Po: «-1» — нужно число больше 0."));
    }

    // "По умолчанию" brings back the program's values and runs with them: the very results of
    // a program that never had other values.
    void DefaultsRestoreTheProgramsValues()
    {
        MainWindow& ww = program->main;
        program->KeyInEw("120", Qt::Key_Return);
        const ResultTable original = ww.Results();
        ModelParamsWindow& window = PressF7();
        Type(window, 2, "1e11");
        Type(window, 5, "5");
        QTest::mouseClick(window.applyButton, Qt::LeftButton);
        QVERIFY(!SameTable(ww.Results(), original));

        QTest::mouseClick(window.defaultsButton, Qt::LeftButton);
        QVERIFY(program->errors.isEmpty());
        QCOMPARE(window.Field(2)->text(), QStringLiteral("2.1e+11"));
        QCOMPARE(window.Field(5)->text(), QStringLiteral("999"));
        for (const EditableParam& param : EditableParams)
            QCOMPARE(ww.Inputs().params.*param.member, ModelParams{}.*param.member);
        QVERIFY(SameTable(ww.Results(), original));
    }

    // The values are applied even when the run they start fails, and that failure is reported.
    void AFailingRunStillTakesTheValues()
    {
        MainWindow& ww = program->main;
        ModelParamsWindow& window = PressF7();
        program->frequencyField->setText("x");
        Type(window, 4, "1000");
        QTest::mouseClick(window.applyButton, Qt::LeftButton);
        QCOMPARE(program->errors.size(), 1);
        QCOMPARE(program->errors[0], QStringLiteral("Частота: «x» — не число."));
        QCOMPARE(ww.Inputs().params.Po, 1000.0);
    }
};

QTEST_MAIN(ModelParamsWindowTest)
#include "model_params_window_test.moc"
