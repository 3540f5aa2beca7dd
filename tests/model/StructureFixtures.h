#pragma once

#include "model/UserStructure.h"

// A rod of the model's section from `from` to `to`.
inline UserRod Rod(const char* name, Point3 from, Point3 to)
{
    UserRod rod;
    rod.name = name;
    rod.from = from;
    rod.to = to;
    return rod;
}
