#pragma once

#include "cli/CliOptions.h"

#include <string>

// One case of a batch: what a command line with the case's keys as options asks for, and
// whether the result table is wanted.
struct BatchCase {
    CliOptions options;
    bool table = false;
};

// Reads one line of a batch: a JSON object whose keys are the command line's options without
// "--" (but not help, version, format, output or batch), each with a string or a number as its value as
// the command line would take it (a link also as an array of six numbers); "log", "all" and
// "table" take true or false. "id", a string or a number, names the case in its result: it is
// put into id as JSON text (the string with its quotes, the number as the line writes it) as
// soon as it is read, so that an error of the line names the case too. Throws CliUsageError with
// the reason for anything else: JSON that does not read, another value, a key given twice, an
// unknown key, a value the command line refuses, or a table asked of anything but a single run.
// Quotes of the line in a message are kept short and on one line (see QuotedInput).
BatchCase ReadBatchCase(const std::string& line, std::string& id);
