#include "cli/CheckedOutput.h"

#include <cerrno>
#include <string>
#include <system_error>

bool WriteOut(std::ostream& out, std::string_view text, std::ostream& err)
{
    errno = 0;
    out << text << std::flush;
    if (out)
        return true;
    const int error = errno; // set by the C library when out is standard output
    err << "ksw-cli: standard output could not be written" +
               (error != 0 ? ": " + std::generic_category().message(error) : std::string()) + '\n';
    return false;
}
