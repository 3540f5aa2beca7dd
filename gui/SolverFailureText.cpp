/*
 * Turns the solver's floating-point errors into translated sentences for the window. A caught
 * error is worded by its origin and kind, and the message for a failed run embeds that wording
 * after the structure's name and the frequency. Where only the error's text was kept, the kind is
 * found again by comparing texts.
 */
#include "gui/SolverFailureText.h"

#include "display/NumberText.h"
#include "gui/DecimalSeparator.h"
#include "model/Structures.h"
#include "solver/FloatingPointError.h"

#include <QCoreApplication>

QString SolverFailureText(const FloatingPointError& error)
{
    // Asked before the kind, so a zero pivot gets its own wording whatever kind the error carries.
    if (error.origin() == FloatingPointError::Origin::ZeroPivot)
        return QCoreApplication::translate(
            "SolverFailureText", "система вырождена при этой частоте (нулевой ведущий элемент)");
    switch (error.kind()) {
    case FloatingPointError::Kind::DivisionByZero:
        return QCoreApplication::translate("SolverFailureText",
                                           "деление на ноль в арифметике с плавающей точкой");
    case FloatingPointError::Kind::InvalidOperation:
        return QCoreApplication::translate("SolverFailureText",
                                           "недопустимая операция в арифметике с плавающей точкой");
    case FloatingPointError::Kind::Overflow:
        // Leaves the switch for the return below it, which also ends the function for a value
        // outside the enumerators.
        break;
    }
    return QCoreApplication::translate("SolverFailureText",
                                       "переполнение в арифметике с плавающей точкой");
}

QString FailureReasonText(const std::string& reason)
{
    using Kind = FloatingPointError::Kind;
    for (Kind kind : {Kind::DivisionByZero, Kind::InvalidOperation, Kind::Overflow}) {
        const FloatingPointError error(kind);
        // The match is exact: a reason with anything added to the solver's text is returned
        // untranslated.
        if (reason == error.what())
            return SolverFailureText(error);
    }
    return QString::fromStdString(reason);
}

QString RunFailureText(Variant variant, double w, const FloatingPointError& error)
{
    return QCoreApplication::translate("SolverFailureText",
                                       "Расчёт \"%1\" при w = %2 рад/с не удался: %3.")
        .arg(QString::fromUtf8(DescriptionOf(variant).name),
             QString::fromStdString(FormatGeneral(w, DecimalSeparator())),
             SolverFailureText(error));
}
