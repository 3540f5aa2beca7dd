#include "gui/FieldNumber.h"

#include "display/NumberText.h"
#include "gui/DecimalSeparator.h"

#include <QLineEdit>

#include <exception>

std::optional<double> NumberIn(const QLineEdit* field)
{
    try {
        return TextToFloat(field->text().toStdString(), DecimalSeparator());
    } catch (const std::exception&) {
        return std::nullopt;
    }
}
