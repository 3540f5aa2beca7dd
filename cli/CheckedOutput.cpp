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
    ReportOutputFailure(err, errno); // errno: set by the C library when out is standard output
    return false;
}

void ReportOutputFailure(std::ostream& err, int error)
{
    err << "ksw-cli: standard output could not be written" +
               (error != 0 ? ": " + std::generic_category().message(error) : std::string()) + '\n';
}
