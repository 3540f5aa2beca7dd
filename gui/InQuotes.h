#pragma once

#include <QString>

// A user's input as a window's message quotes it: in «», shortened and with its control
// characters escaped by QuotedInput.
QString InQuotes(const QString& input);
