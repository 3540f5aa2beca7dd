/*
 * Keeps the language in use apart from the one chosen for later. SessionLanguage reads the stored
 * key, UseLanguage applies a language at once, and ChooseLanguage only records a value that
 * WriteChosenLanguage stores.
 */
#include "gui/WindowLanguage.h"

#include <QCoreApplication>
#include <QLocale>
#include <QSettings>
#include <QTranslator>

namespace {

const QString LanguageKey = QStringLiteral("ui/language");

QString KeyOf(Language language)
{
    return language == Language::English ? QStringLiteral("en") : QStringLiteral("ru");
}

Language used = Language::Russian;
// While this is empty WriteChosenLanguage leaves the stored key alone, so a language taken from
// the system is not fixed in the settings.
std::optional<Language> chosen;

// Qt keeps only a pointer to an installed translator, so it must outlive the call that installs
// it.
QTranslator& Translator()
{
    static QTranslator translator;
    return translator;
}

} // namespace

Language SystemLanguage()
{
    return QLocale::system().language() == QLocale::Russian ? Language::Russian : Language::English;
}

Language SessionLanguage(const QSettings& settings)
{
    const QVariant value = settings.value(LanguageKey);
    // Only the exact strings count: "EN", a number or a missing key falls through to the system's
    // language.
    for (Language language : {Language::Russian, Language::English})
        if (value.metaType().id() == QMetaType::QString && value.toString() == KeyOf(language))
            return language;
    return SystemLanguage();
}

void WriteChosenLanguage(QSettings& settings)
{
    if (chosen)
        settings.setValue(LanguageKey, KeyOf(*chosen));
}

void UseLanguage(Language language)
{
    QTranslator& translator = Translator();
    QCoreApplication::removeTranslator(&translator);
    used = language;
    if (language == Language::Russian)
        return;
    // Built into the program: a translation that failed to load would leave the windows Russian.
    [[maybe_unused]] const bool loaded = translator.load(QStringLiteral(":/i18n/ksw_g_en.qm"));
    Q_ASSERT(loaded);
    QCoreApplication::installTranslator(&translator);
}

Language UsedLanguage()
{
    return used;
}

void ChooseLanguage(Language language)
{
    chosen = language;
}

std::optional<Language> ChosenLanguage()
{
    return chosen;
}
