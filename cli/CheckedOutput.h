#pragma once

#include <ostream>
#include <string_view>

// Writes text to out, flushed; false, with a message on err, when out failed (a full disk).
bool WriteOut(std::ostream& out, std::string_view text, std::ostream& err);
