#pragma once

#include "display/Language.h"

#include <QString>

#include <optional>

class QSettings;

// The language of the windows. The texts in the sources are Russian; English comes from the
// translation built into the program. A language is used from the start of the program on: the
// windows are made in it, and a choice in F7 counts from the next start.

// Russian where the system's locale is Russian, English elsewhere.
Language SystemLanguage();

// The language of the settings' "ui/language" ("ru" or "en"), else the system's.
Language SessionLanguage(const QSettings& settings);
void WriteChosenLanguage(QSettings& settings);

// Loads the translation for the language (none for Russian) into the application; at most one
// is loaded at a time.
void UseLanguage(Language language);
Language UsedLanguage();

// The user's choice for the next start; none until one is made.
void ChooseLanguage(Language language);
std::optional<Language> ChosenLanguage();
