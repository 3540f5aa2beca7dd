#pragma once

#include <ostream>
#include <string_view>

// Writes text to out, flushed; false, with a message on err, when out failed (a full disk).
bool WriteOut(std::ostream& out, std::string_view text, std::ostream& err);

// The message of a failed standard output, with the C library's reason when there is one (errno;
// 0: none known).
void ReportOutputFailure(std::ostream& err, int error);
