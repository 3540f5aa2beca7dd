/*
 * Chooses the wording by the error's dynamic type, so a FaultError caught as its base class is
 * still recognised.
 */
#include "gui/ErrorInWindowLanguage.h"

#include "gui/WindowLanguage.h"
#include "model/FaultText.h"

QString ErrorInWindowLanguage(const std::exception& error)
{
    if (const auto* fault = dynamic_cast<const FaultError*>(&error))
        return QString::fromStdString(fault->In(UsedLanguage()));
    return QString::fromUtf8(error.what());
}
