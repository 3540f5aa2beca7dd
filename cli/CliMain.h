#pragma once

#include <ostream>
#include <string>
#include <vector>

// ksw-cli: args are the arguments after the program name. Writes the result table (or the usage)
// to out and returns 0; on a wrong command line or a failed run writes one message to err,
// nothing to out, and returns 2 or 1. A sweep writes its lines as its points are computed, block
// by block; a failed write stops it.
int RunCli(const std::vector<std::string>& args, std::ostream& out, std::ostream& err);
