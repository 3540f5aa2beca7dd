/*
 * Splits the bytes of a file descriptor into lines through a fixed buffer. Next consumes what lies
 * between begin_ and end_ and calls Fill once that is used up, so a line can be gathered from
 * several blocks. With a cancel flag, Fill waits in short polls before it reads.
 */
#include "cli/LineReader.h"

#include "display/QuotedInput.h"

#include <algorithm>
#include <cerrno>
#include <system_error>

#include <fcntl.h>
#include <poll.h>
#include <unistd.h>

namespace {

constexpr std::size_t BlockSize = 1 << 16;

[[noreturn]] void ThrowReadError(const std::string& name, int error)
{
    throw LineReadError(name + " could not be read: " + std::generic_category().message(error));
}

} // namespace

LineReader::LineReader(const std::string& source, const std::atomic<bool>* cancel)
    : name_(source == "-" ? "standard input" : "The file \"" + QuotedInput(source, QuotedPathLimit) + "\""), cancel_(cancel),
      buffer_(BlockSize)
{
    if (source == "-") {
        fd_ = STDIN_FILENO;
        return;
    }
    fd_ = open(source.c_str(), O_RDONLY | O_CLOEXEC);
    if (fd_ < 0)
        ThrowReadError(name_, errno);
    // Set only after a successful open, so the destructor leaves standard input open.
    owned_ = true;
}

LineReader::~LineReader()
{
    if (owned_)
        close(fd_);
}

bool LineReader::Fill()
{
    pollfd input{fd_, POLLIN, 0};
    while (cancel_) {
        if (*cancel_)
            return false;
        const int ready = poll(&input, 1, 100); // ms between looks at cancel
        if (ready > 0)
            break; // data, the end or an error: the read tells which
        // A timeout or an interrupted poll goes round again and looks at cancel.
        if (ready < 0 && errno != EINTR)
            ThrowReadError(name_, errno);
    }
    for (;;) {
        const ssize_t got = read(fd_, buffer_.data(), buffer_.size());
        if (got < 0 && errno == EINTR)
            continue;
        if (got < 0)
            ThrowReadError(name_, errno);
        begin_ = 0;
        end_ = static_cast<std::size_t>(got);
        return got > 0;
    }
}

bool LineReader::Next(std::string& line, bool& cut)
{
    line.clear();
    cut = false;
    bool any = false; // a line has begun, even an empty one
    for (;;) {
        // With "ab" and no newline before the end, this returns true once and false on the next
        // call.
        if (begin_ == end_ && !Fill())
            return any;
        any = true;
        const char* const from = buffer_.data() + begin_;
        const char* const to = buffer_.data() + end_;
        const char* const newline = std::find(from, to, '\n');
        // Cannot wrap, as line never grows past MaxLine. Once room is 0, nothing is appended but
        // bytes are still consumed up to the newline.
        const std::size_t room = MaxLine - line.size();
        const std::size_t take = std::min(static_cast<std::size_t>(newline - from), room);
        line.append(from, take);
        cut |= static_cast<std::size_t>(newline - from) > room;
        begin_ = newline == to ? end_ : static_cast<std::size_t>(newline - buffer_.data()) + 1;
        if (newline != to)
            return true;
    }
}
