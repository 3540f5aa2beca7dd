#include "gui/DecimalSeparator.h"

#include <QLocale>
#include <QString>

char DecimalSeparator()
{
    const QString point = QLocale().decimalPoint();
    // The number texts take a one-byte separator; a locale with any other keeps the full stop.
    if (point.size() == 1 && point.at(0).unicode() < 128)
        return static_cast<char>(point.at(0).unicode());
    return '.';
}
