#pragma once

#include <QString>

#include <optional>

class ConversionError;
class QLineEdit;

// The number a text typed by the user holds, with the locale's decimal separator or with a full
// stop: a comma locale's user types either, and no field takes a digit group separator. Throws
// ConversionError for a text that is not a finite number.
double TypedNumber(const QString& text);

// The number a field holds; nothing when its text is not a number.
std::optional<double> NumberIn(const QLineEdit* field);

// The number a field holds; for a text that is not a number, throws std::invalid_argument with
// NotANumberText naming the field as `name`.
double FieldNumber(const QLineEdit* field, const QString& name);

// A frequency a field holds, rad/s: FieldNumber, and 0 or above, else std::invalid_argument
// naming the field.
double FrequencyIn(const QLineEdit* field, const QString& name);

// Writes value into the field in the locale's notation, unless the field already holds it: then
// the text the user typed stays.
void SetFieldNumber(QLineEdit* field, double value);

// What is wrong with a text that is not a number, in the window's words, quoting it:
// «Частота: «abc» — не число.»
QString NotANumberText(const QString& name, const QString& text, const ConversionError& error);
