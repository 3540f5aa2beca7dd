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
// "--" (but not help, format, output or batch), each with a string or a number as its value as
// the command line would take it (a link also as an array of six numbers); "log" and "table"
// take true or false. Throws CliUsageError with the reason for anything else: JSON that does not
// read, another value, a key given twice, an unknown key, a value the command line refuses, or
// a table asked of anything but a single run.
BatchCase ReadBatchCase(const std::string& line);
