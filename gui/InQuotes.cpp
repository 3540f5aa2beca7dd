/*
 * Converts the text to UTF-8 for QuotedInput and puts the result in «».
 */
#include "gui/InQuotes.h"

#include "display/QuotedInput.h"

QString InQuotes(const QString& input)
{
    return QStringLiteral("«") + QString::fromStdString(QuotedInput(input.toStdString())) +
           QStringLiteral("»");
}
