/*
 * Checks LineReader by writing bytes to a temporary file, calling Next until it returns false, and
 * comparing the collected texts and cut flags with an expected list. Both content tests go through
 * LinesOf, which makes and removes its own file on each call, so they share no state. The error
 * test opens fixed paths directly and compares the whole exception message.
 */
#include "cli/LineReader.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <fstream>
#include <string>
#include <vector>

#include <unistd.h>

namespace {

struct Line {
    std::string text;
    bool cut;
    bool operator==(const Line& other) const { return text == other.text && cut == other.cut; }
};

// GoogleTest prints a mismatched Line through this; the size and first 40 bytes keep a line of
// MaxLine bytes from flooding the output.
std::ostream& operator<<(std::ostream& os, const Line& line)
{
    return os << (line.cut ? "cut " : "") << line.text.size() << " bytes: "
              << line.text.substr(0, 40);
}

// The lines of a file holding bytes.
std::vector<Line> LinesOf(const std::string& bytes)
{
    // mkstemp writes the chosen name over the X's, so this must be a writable array.
    char path[] = "/tmp/ksw-lines-XXXXXX";
    const int fd = mkstemp(path);
    EXPECT_GE(fd, 0);
    close(fd);
    std::ofstream(path, std::ios::binary) << bytes;
    std::vector<Line> lines;
    {
        LineReader reader(path);
        Line line;
        while (reader.Next(line.text, line.cut))
            lines.push_back(line);
    }
    std::remove(path);
    return lines;
}

TEST(LineReader, SplitsAtNewlinesOnly)
{
    using Lines = std::vector<Line>;
    EXPECT_EQ(LinesOf(""), Lines{});
    // A newline ends a line rather than separating two: "\n" gives one empty line, not two.
    EXPECT_EQ(LinesOf("\n"), (Lines{{"", false}}));
    EXPECT_EQ(LinesOf("a\n\nb"), (Lines{{"a", false}, {"", false}, {"b", false}}));
    EXPECT_EQ(LinesOf("a\r\nb\n"), (Lines{{"a\r", false}, {"b", false}}));
    // The explicit length 4 keeps the bytes after the embedded NUL.
    EXPECT_EQ(LinesOf(std::string("a\0b\n", 4)), (Lines{{std::string("a\0b", 3), false}}));
}

// Lines across the read blocks, and one beyond the longest kept: cut there, its rest skipped,
// the next line whole.
TEST(LineReader, CutsOnlyTheLineThatIsTooLong)
{
    const std::string straddling(100000, 'x');
    const std::string longest(LineReader::MaxLine, 'y');
    const std::string tooLong(3 * LineReader::MaxLine + 5, 'z');
    const auto lines = LinesOf(straddling + "\n" + longest + "\n" + tooLong + "\nnext\n" + longest);
    ASSERT_EQ(lines.size(), 5u);
    EXPECT_EQ(lines[0], (Line{straddling, false}));
    EXPECT_EQ(lines[1], (Line{longest, false}));
    EXPECT_EQ(lines[2], (Line{tooLong.substr(0, LineReader::MaxLine), true}));
    EXPECT_EQ(lines[3], (Line{"next", false}));
    EXPECT_EQ(lines[4], (Line{longest, false}));
}

TEST(LineReader, NamesTheSourceThatCannotBeRead)
{
    const struct {
        std::string source, message;
    } cases[] = {
        {"/nonexistent/cases.jsonl",
         "The file \"/nonexistent/cases.jsonl\" could not be read: No such file or directory"},
        {"/tmp", "The file \"/tmp\" could not be read: Is a directory"},
    };
    for (const auto& c : cases) {
        try {
            // On Linux a directory can be opened for reading and fails only when read, so Next
            // belongs inside the try too.
            LineReader reader(c.source);
            std::string line;
            bool cut = false;
            reader.Next(line, cut);
            ADD_FAILURE() << "no error for " << c.source;
        } catch (const LineReadError& error) {
            EXPECT_EQ(std::string(error.what()), c.message);
        }
    }
}

} // namespace
