#pragma once

#include <pybind11/pybind11.h>

#include <string>

// A case as the batch's JSON line, made of Python values, so that the batch's reader checks it
// with the command line's parser and messages (see ReadBatchCase). A bool stays true or false,
// an integer (also numpy's) a JSON integer, a finite float a JSON number that reads back to the
// same double, a float that is not finite the text Python writes for it ("nan", "inf"), which
// the command line refuses by name; a str stays a string, and a sequence (a link's six numbers)
// becomes an array. Throws CliUsageError for a key that is not a str or a value of another type.
std::string CaseLine(const pybind11::dict& keys);
