#pragma once

#include <atomic>
#include <cstddef>
#include <stdexcept>
#include <string>
#include <vector>

// A source of lines that could not be opened or read; the message names it (see QuotedPathLimit)
// and the reason:
// The file "cases.jsonl" could not be read: No such file or directory
class LineReadError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

// The lines of a file, or of standard input for "-", read in blocks from its file descriptor so
// that a failed read is told from the end. A line is the text before a newline, without it; a
// last line without a newline counts too.
class LineReader {
public:
    // The longest line kept whole, in bytes.
    static constexpr std::size_t MaxLine = 1 << 20;

    // A read that waits for input gives up, as at the end, once *cancel is set.
    explicit LineReader(const std::string& source, const std::atomic<bool>* cancel = nullptr);
    ~LineReader();
    LineReader(const LineReader&) = delete;
    LineReader& operator=(const LineReader&) = delete;

    // The next line into line; false at the end. A longer line than MaxLine is cut there, its
    // rest skipped, and cut set. Throws LineReadError for a failed read.
    bool Next(std::string& line, bool& cut);

private:
    bool Fill(); // false at the end

    std::string name_; // for messages
    const std::atomic<bool>* cancel_;
    int fd_ = -1;
    bool owned_ = false;
    std::vector<char> buffer_;
    std::size_t begin_ = 0, end_ = 0;
};
