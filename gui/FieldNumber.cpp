/*
 * Turns the texts of edit fields into numbers and back. TypedNumber does the parsing and throws
 * ConversionError; NumberIn makes an empty optional of that error, FieldNumber rewords it with the
 * field's name, and FrequencyIn adds a check of the sign on top of FieldNumber. SetFieldNumber
 * reads through NumberIn before it writes.
 */
#include "gui/FieldNumber.h"

#include "display/NumberText.h"
#include "gui/DecimalSeparator.h"
#include "gui/InQuotes.h"

#include <QCoreApplication>
#include <QLineEdit>

#include <stdexcept>

double TypedNumber(const QString& text)
{
    const std::string typed = text.toStdString();
    const char sep = DecimalSeparator();
    try {
        return TextToFloat(typed, sep);
    } catch (const ConversionError& error) {
        // With '.' as the separator a second try would repeat the first, and a number out of range
        // is to be reported as that, not as a malformed text. With ',' the text "1.5" fails at
        // first and the second try reads it as 1.5.
        if (sep == '.' || error.fault() == ConversionError::Fault::OutOfRange)
            throw;
        return TextToFloat(typed, '.');
    }
}

std::optional<double> NumberIn(const QLineEdit* field)
{
    try {
        return TypedNumber(field->text());
    } catch (const ConversionError&) {
        return std::nullopt;
    }
}

double FieldNumber(const QLineEdit* field, const QString& name)
{
    try {
        return TypedNumber(field->text());
    } catch (const ConversionError& error) {
        throw std::invalid_argument(NotANumberText(name, field->text(), error).toStdString());
    }
}

double FrequencyIn(const QLineEdit* field, const QString& name)
{
    const double w = FieldNumber(field, name);
    // The response depends on w^2 only: a negative frequency is a typing slip, as on the command
    // line.
    if (w < 0)
        throw std::invalid_argument(
            QCoreApplication::translate("FieldNumber",
                                        "%1: %2 — нужна частота 0 или больше (рад/с).")
                .arg(name, InQuotes(field->text()))
                .toStdString());
    return w;
}

QString NotANumberText(const QString& name, const QString& text, const ConversionError& error)
{
    const QString why = error.fault() == ConversionError::Fault::OutOfRange
                            ? QCoreApplication::translate(
                                  "FieldNumber", "число слишком велико или слишком мало по модулю.")
                            : QCoreApplication::translate("FieldNumber", "не число.");
    return QStringLiteral("%1: %2 — %3").arg(name, InQuotes(text), why);
}

void SetFieldNumber(QLineEdit* field, double value)
{
    // An empty optional is unequal to any double, so a text that cannot be read is overwritten.
    if (NumberIn(field) == value)
        return;
    field->setText(QString::fromStdString(FormatGeneral(value, DecimalSeparator())));
}
