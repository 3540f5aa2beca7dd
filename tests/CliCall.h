#pragma once

#include "cli/CliMain.h"

#include <sstream>
#include <string>
#include <vector>

// One ksw-cli call in this process: its exit status, standard output and standard error.
struct CliResult {
    int status;
    std::string out, err;
};

inline CliResult Cli(const std::vector<std::string>& args)
{
    std::ostringstream out, err;
    const int status = RunCli(args, out, err);
    return {status, out.str(), err.str()};
}
