/*
 * Lets a usable parameter value pass silently and throws for any other, quoting the value with the
 * parameter's name and unit.
 */
#include "model/EditableParams.h"

#include <charconv>
#include <cmath>
#include <string>

void CheckParamValue(const EditableParam& param, double value)
{
    if (std::isfinite(value) && value > 0)
        return;
    char text[32];
    // to_chars writes no terminating null, so the text is taken as the range up to end.
    const auto end = std::to_chars(text, text + sizeof text, value).ptr;
    throw ModelParamError(std::string(param.name) + " must be a finite number above 0 (" +
                          param.unit + "), not " + std::string(text, end));
}
