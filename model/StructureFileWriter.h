#pragma once

#include "model/UserStructure.h"

#include <string>

// The text of a structure file that describes s, in the form the reader reads: every value the
// structure holds (a rod's n and the model's defaults included), numbers to the digits that
// read back as the same double. The comments of the file s was read from are not kept.
std::string StructureFileText(const UserStructure& s);
