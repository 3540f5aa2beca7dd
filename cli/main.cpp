/*
 * Passes the arguments after the program name to RunCli and returns its result.
 */
#include "cli/CliMain.h"

#include <iostream>

int main(int argc, char** argv)
{
    return RunCli(std::vector<std::string>(argv + 1, argv + argc), std::cout, std::cerr);
}
