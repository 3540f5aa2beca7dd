/*
 * Builds the listing as strings without line ends. Both public functions start with the same
 * header and take every row from one helper, so the plain and per-rod listings share their
 * columns. A value that is not finite makes the number writers throw, and no listing is returned.
 */
#include "display/ListingText.h"

#include "display/NumberText.h"
#include "display/ResultTableText.h"

#include <algorithm>

namespace {

std::string RightAligned(const std::string& text, std::size_t width) {
    // The length is tested first because width - text.size() is unsigned and would wrap for a
    // longer text; "Wn" in 15 gets 13 blanks.
    return text.size() >= width ? text : std::string(width - text.size(), ' ') + text;
}

std::string HeaderLine() {
    std::string line = RightAligned("n", 6) + RightAligned("x", 7);
    for (const char* label : {"Wn", "Vb", "Mb", "Nn", "Mk", "Vk", "Wk", "Nk"})
        line += RightAligned(label, 15);
    return line;
}

// Widths of the fields of a data line: n, x and each quantity.
constexpr std::size_t NumWidth = 6, XWidth = 9, QuantityWidth = 15;

std::string DataLine(const ResultTable& Res, int row, char sep) {
    // Room for ten fields, each its width or its text, whichever is longer.
    char line[NumWidth + XWidth + 8 * QuantityWidth + 10 * NumberTextRoom];
    char* end = WriteFixed(line, Res.col[ResNum][row], 0, 1, sep, NumWidth);
    end = WriteMask(end, Res.col[ResX][row], NumberMask::Fixed3, sep, XWidth);
    // Relies on ResWn to ResNk being eight consecutive columns in the order of the header's
    // labels.
    for (int c = ResWn; c <= ResNk; ++c)
        end = WriteMask(end, Res.col[c][row], NumberMask::Scientific2, sep, QuantityWidth);
    return std::string(line, end);
}

} // namespace

std::vector<std::string> ListingLines(const ResultTable& Res, char sep) {
    std::vector<std::string> lines{HeaderLine(), ""};
    lines.reserve(lines.size() + Res.Rows());
    for (int row = 0; row < Res.Rows(); ++row)
        lines.push_back(DataLine(Res, row, sep));
    return lines;
}

std::vector<std::string> ListingLinesByRod(const ResultTable& Res,
                                           const std::vector<std::string>& rodNames, char sep) {
    // No empty line here, since each rod's block brings its own: two rods of three rows make 1 + 6
    // + 4 = 11 lines.
    std::vector<std::string> lines{HeaderLine()};
    lines.reserve(lines.size() + Res.Rows() + 2 * Res.Rods());
    for (int r = 0; r < Res.Rods(); ++r) {
        const std::size_t number = r + 1;
        lines.push_back("");
        // With two names, r = 2 gives number 3, so the line is just "rod 3" and rodNames[2] is not
        // read.
        lines.push_back("rod " + std::to_string(number) +
                        (number <= rodNames.size() ? ": " + rodNames[r] : ""));
        for (int row = Res.RodBegin(r); row < Res.RodEnd(r); ++row)
            lines.push_back(DataLine(Res, row, sep));
    }
    return lines;
}
