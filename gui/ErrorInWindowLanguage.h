#pragma once

#include <QString>

#include <exception>

// The reason of an error in the window's language: a fault the model words in both languages in
// the one of the windows, any other by its own text.
QString ErrorInWindowLanguage(const std::exception& error);
