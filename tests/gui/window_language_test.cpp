#include "RunningProgram.h"
#include "gui/FrequencyResponseWindow.h"
#include "gui/ModelParamsWindow.h"
#include "gui/ProgramSession.h"
#include "gui/WindowLanguage.h"

#include <QAbstractAxis>
#include <QAbstractButton>
#include <QChart>
#include <QChartView>
#include <QComboBox>
#include <QGroupBox>
#include <QLineEdit>
#include <QListWidget>
#include <QRegularExpression>
#include <QSettings>
#include <QTemporaryDir>
#include <QTest>

Q_DECLARE_METATYPE(Language)

namespace {

// Every text a user reads in a window and its children, each with the name of where it stands.
QStringList TextsOf(QWidget* window)
{
    QStringList texts;
    const auto add = [&texts](const QObject* where, const QString& text) {
        if (!text.trimmed().isEmpty())
            texts << where->metaObject()->className() + (" " + where->objectName()) + ": " + text;
    };
    QList<QWidget*> widgets = window->findChildren<QWidget*>();
    widgets.prepend(window);
    for (QWidget* w : widgets) {
        add(w, w->windowTitle());
        add(w, w->toolTip());
        if (auto* label = qobject_cast<QLabel*>(w))
            add(w, label->text());
        if (auto* button = qobject_cast<QAbstractButton*>(w))
            add(w, button->text());
        if (auto* group = qobject_cast<QGroupBox*>(w))
            add(w, group->title());
        if (auto* spin = qobject_cast<QSpinBox*>(w))
            add(w, spin->prefix() + spin->suffix());
        if (auto* combo = qobject_cast<QComboBox*>(w))
            for (int i = 0; i < combo->count(); ++i)
                add(w, combo->itemText(i));
        if (auto* list = qobject_cast<QListWidget*>(w))
            for (int i = 0; i < list->count(); ++i) {
                add(w, list->item(i)->text());
                add(w, list->item(i)->toolTip());
            }
        if (auto* chart = qobject_cast<QChartView*>(w))
            for (const QAbstractAxis* axis : chart->chart()->axes())
                add(w, axis->titleText());
    }
    return texts;
}

bool Cyrillic(const QString& text)
{
    static const QRegularExpression letters(QStringLiteral("[\\x{0400}-\\x{04FF}]"));
    return text.contains(letters);
}

// The program's windows in a language, every one of them opened and filled as a user fills them:
// a run of "a2b" (the listing, F5's compliances), the frequency response computed at its default
// size, F7.
struct AllWindowsIn {
    explicit AllWindowsIn(Language language) : language(language) {}

    QList<QWidget*> Opened()
    {
        RunningProgram::Click(program.variantSelector, IndexOf(Variant::A2B));
        program.frequencyField->setText("120");
        QTest::keyClick(program.startButton, Qt::Key_Return);
        QTest::keyClick(&program.main, Qt::Key_F4);
        QTest::keyClick(&program.main, Qt::Key_F5);
        program.later.ShowModelParams();
        program.later.ShowFrequencyResponse();
        FrequencyResponseWindow& response = *program.later.FrequencyResponse();
        response.Compute();
        if (!QTest::qWaitFor([&response] { return !response.Busy(); }, 120000))
            qFatal("The frequency response did not finish");
        return {&program.main,  &program.listing, &program.compliances,
                &program.hinge, &response,        program.later.ModelParams()};
    }

    // The language for the lifetime of the object, from before its windows are made.
    struct LanguageScope {
        explicit LanguageScope(Language language) { UseLanguage(language); }
        ~LanguageScope() { UseLanguage(Language::Russian); }
    } language;
    RunningProgram program;
};

} // namespace

class WindowLanguageTest : public QObject {
    Q_OBJECT

private slots:
    // In English no window shows a Russian word; in Russian, the program's own texts, the same
    // walk finding them (so that it reads the texts at all).
    void everyWindowSpeaksTheLanguage_data()
    {
        QTest::addColumn<Language>("language");
        QTest::newRow("English") << Language::English;
        QTest::newRow("Russian") << Language::Russian;
    }
    void everyWindowSpeaksTheLanguage()
    {
        QFETCH(Language, language);
        AllWindowsIn all(language);
        const QList<QWidget*> windows = all.Opened();
        QVERIFY(all.program.errors.isEmpty());
        int cyrillic = 0;
        for (QWidget* window : windows) {
            const QStringList texts = TextsOf(window);
            QVERIFY2(texts.size() >= 2, qPrintable(window->objectName()));
            for (const QString& text : texts) {
                if (language == Language::English)
                    QVERIFY2(!Cyrillic(text), qPrintable(text));
                cyrillic += Cyrillic(text);
            }
        }
        if (language == Language::Russian)
            QVERIFY2(cyrillic > 50, qPrintable(QString::number(cyrillic)));
        QCOMPARE(all.program.later.ModelParams()->languageSelector->currentIndex(),
                 language == Language::English ? 1 : 0);
    }

    // The messages too: a frequency that is not a number, a negative one, F6's range reversed.
    void messagesSpeakTheLanguage_data()
    {
        QTest::addColumn<Language>("language");
        QTest::addColumn<QString>("start");
        QTest::newRow("English") << Language::English << "Frequency: «abc» — not a number.";
        QTest::newRow("Russian") << Language::Russian << "Частота: «abc» — не число.";
    }
    void messagesSpeakTheLanguage()
    {
        QFETCH(Language, language);
        QFETCH(QString, start);
        AllWindowsIn all(language);
        RunningProgram& program = all.program;
        program.frequencyField->setText("abc");
        QTest::keyClick(program.startButton, Qt::Key_Return);
        program.frequencyField->setText("-1");
        QTest::keyClick(program.startButton, Qt::Key_Return);
        program.later.ShowFrequencyResponse();
        FrequencyResponseWindow& response = *program.later.FrequencyResponse();
        response.Ui().from->setText("100");
        response.Ui().to->setText("10");
        response.Compute();
        QCOMPARE(program.errors.size(), 3);
        QCOMPARE(program.errors[0], start);
        for (const QString& error : program.errors)
            QVERIFY2(Cyrillic(error) == (language == Language::Russian), qPrintable(error));
    }

    // The choice in F7 is kept in the session and used at the next start; without one, or with a
    // value this program does not write, the system's language.
    void theChosenLanguageIsKept_data()
    {
        QTest::addColumn<int>("chosen"); // -1: none
        QTest::addColumn<QString>("stored");
        QTest::addColumn<Language>("next");
        QTest::newRow("none: the system's") << -1 << "" << SystemLanguage(); // first: none yet
        QTest::newRow("English chosen") << 1 << "en" << Language::English;
        QTest::newRow("Russian chosen") << 0 << "ru" << Language::Russian;
    }
    void theChosenLanguageIsKept()
    {
        QFETCH(int, chosen);
        QFETCH(QString, stored);
        QFETCH(Language, next);
        QTemporaryDir folder;
        QSettings settings(folder.filePath("session.conf"), QSettings::IniFormat);
        {
            RunningProgram program;
            ProgramSession session(program.windows);
            program.later.ShowModelParams();
            QComboBox* selector = program.later.ModelParams()->languageSelector;
            if (chosen >= 0) {
                selector->setCurrentIndex(chosen);
                emit selector->activated(chosen);
            }
            QVERIFY(session.Save(settings));
        }
        QCOMPARE(settings.value("ui/language").toString(), stored);
        QCOMPARE(SessionLanguage(settings), next);
        QCOMPARE(UsedLanguage(), Language::Russian); // counts from the next start
    }

    void aValueNotWrittenHereGivesTheSystemsLanguage()
    {
        QTemporaryDir folder;
        QSettings settings(folder.filePath("session.conf"), QSettings::IniFormat);
        for (const QVariant& value :
             {QVariant("de"), QVariant("EN"), QVariant(1), QVariant(QPoint())}) {
            settings.setValue("ui/language", value);
            QCOMPARE(SessionLanguage(settings), SystemLanguage());
        }
    }
};

QTEST_MAIN(WindowLanguageTest)
#include "window_language_test.moc"
